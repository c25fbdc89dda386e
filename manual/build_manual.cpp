// Builds the user manual, a PDF, from its Markdown source:
//   stratavel_build_manual SOURCE.md IMAGES_DIR OUTPUT.pdf
// Pictures are looked up relative to IMAGES_DIR and shrunk to the text width;
// every chapter starts a new page. Text is set in DejaVu, which
// has the Greek letters.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlock>
#include <QColor>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QUrl>
#include <algorithm>
#include <cstdio>

namespace {

// Text width of an A4 page with the 2 cm margins of QTextDocument::print, in
// the document's 96 dpi pixels.
constexpr double MaxImageWidth = (21.0 - 4.0) / 2.54 * 96.0 - 8;

void FitImages(QTextDocument &document, const QString &imagesDir, QStringList &missing)
{
    struct TImage {
        int Position;
        int Length;
        QTextImageFormat Format;
    };
    QList<TImage> images;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().isValid() && it.fragment().charFormat().isImageFormat())
                images.append({it.fragment().position(), it.fragment().length(),
                               it.fragment().charFormat().toImageFormat()});
    for (TImage &entry : images) {
        const QString fileName = QDir(imagesDir).filePath(entry.Format.name());
        const QImage image(fileName);
        if (image.isNull()) {
            missing << fileName;
            continue;
        }
        document.addResource(QTextDocument::ImageResource, QUrl(entry.Format.name()), image);
        const double scale = std::min(1.0, MaxImageWidth / image.width());
        entry.Format.setWidth(image.width() * scale);
        entry.Format.setHeight(image.height() * scale);
        QTextCursor cursor(&document);
        cursor.setPosition(entry.Position);
        cursor.setPosition(entry.Position + entry.Length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(entry.Format);
    }
}

bool HoldsImage(const QTextBlock &block)
{
    for (auto it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat())
            return true;
    return false;
}

// Every chapter starts a page, and so does a section that opens with a
// picture, so that no heading is left alone at the foot of a page.
void SetPageBreaksAndShading(QTextDocument &document)
{
    bool first = true;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        const int level = format.headingLevel();
        const QTextBlock previous = block.previous();
        const bool afterChapter = previous.isValid() && previous.blockFormat().headingLevel() == 1;
        if (level == 1 && !first)
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        else if (level == 2 && !afterChapter && block.next().isValid() && HoldsImage(block.next()))
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        // Examples of files and commands stand on a light background.
        if (format.hasProperty(QTextFormat::BlockCodeLanguage))
            format.setBackground(QColor(0xee, 0xf1, 0xf4));
        if (level == 1)
            first = false;
        QTextCursor(block).setBlockFormat(format);
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: stratavel_build_manual SOURCE.md IMAGES_DIR OUTPUT.pdf\n");
        return 2;
    }
    QFile source(args[1]);
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot read\n", qPrintable(args[1]));
        return 1;
    }

    QTextDocument document;
    QFont font(QStringLiteral("DejaVu Sans"), 10);
    document.setDefaultFont(font);
    document.setMarkdown(QString::fromUtf8(source.readAll()));
    QStringList missing;
    FitImages(document, args[2], missing);
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "missing pictures: %s\n", qPrintable(missing.join(QStringLiteral(", "))));
        return 1;
    }
    SetPageBreaksAndShading(document);

    const QString temporary = args[3] + QStringLiteral(".part");
    {
        QPdfWriter writer(temporary);
        writer.setTitle(QStringLiteral("Stratavel: Εγχειρίδιο χρήσης"));
        writer.setCreator(QStringLiteral("Stratavel"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(300);
        document.print(&writer);
    }
    QFile::remove(args[3]);
    if (!QFile::rename(temporary, args[3])) {
        std::fprintf(stderr, "%s: cannot write\n", qPrintable(args[3]));
        return 1;
    }
    return 0;
}
