// Renders an SVG icon as the PNG sizes of an icon theme:
//   stratavel_render_icons SOURCE.svg OUTDIR CONTEXT/NAME SIZE...
// writes OUTDIR/<size>x<size>/CONTEXT/NAME.png for each size.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // At least one size must follow the source, the output folder and the name.
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: stratavel_render_icons SOURCE.svg OUTDIR CONTEXT/NAME SIZE...\n");
        return 2;
    }
    // Loaded once and drawn again for every size.
    QSvgRenderer renderer(args[1]);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "%s: not a valid SVG picture\n", qPrintable(args[1]));
        return 1;
    }
    for (const QString &sizeText : args.mid(4)) {
        // toInt gives 0 for text that is not a number, so "abc", "0" and "-16" are all refused;
        // sizes earlier in the list are already written.
        const int size = sizeText.toInt();
        if (size <= 0) {
            std::fprintf(stderr, "bad size '%s'\n", qPrintable(sizeText));
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, size, size));
        painter.end();
        // The size fills both %2 places: 48, folder out and name apps/x give out/48x48/apps/x.png.
        const QString fileName = QStringLiteral("%1/%2x%2/%3.png").arg(args[2]).arg(size).arg(args[3]);
        // Stops at the first size it cannot write and returns 1.
        if (!QDir().mkpath(QFileInfo(fileName).absolutePath()) || !image.save(fileName, "PNG")) {
            std::fprintf(stderr, "%s: cannot write\n", qPrintable(fileName));
            return 1;
        }
    }
    return 0;
}
