// TChart's output beyond the screen: print, SVG, image and the clipboard.
#include "chart_component.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPageLayout>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QScreen>
#include <QPrinter>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

#include "errors.h"

// The widget's own size is used only once it has been shown or resized and is at least 50 by 50.
// Otherwise DesignSize is used, so a widget shown at 30 by 200 still prints at 600 by 400.
QSize TChart::PictureSize() const
{
    // A chart not yet laid out (never shown) paints at its design size.
    if (testAttribute(Qt::WA_WState_Visible) || testAttribute(Qt::WA_Resized))
        if (width() >= 50 && height() >= 50)
            return size();
    return DesignSize;
}

void TChart::Print(QPrinter &printer)
{
    QPainter painter;
    // A printer that cannot be started throws before anything is drawn.
    if (!painter.begin(&printer))
        throw EError(QStringLiteral("Η εκτύπωση δεν ήταν δυνατή"));
    // The page less its margins, in the printer's pixels, drawn at 96 dpi.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    // Logical pixels are mapped to printer pixels. On a 600 dpi printer the scale is 6.25, so a
    // paint rect 4800 printer pixels wide is 768 logical pixels wide.
    const double scale = printer.resolution() / 96.0;
    QRectF target(0, 0, page.width() / scale, page.height() / scale);
    // The picture's aspect ratio is kept inside the page, placed at its top left. For example,
    // 600x400 into a 768x1100 target becomes 768x512.
    if (PrintProportional) {
        QSizeF picture = PictureSize();
        picture.scale(target.size(), Qt::KeepAspectRatio);
        target = QRectF(QPointF(0, 0), picture);
    }
    painter.scale(scale, scale);
    Draw(painter, target);
    painter.end();
    // The last layout now belongs to the printer's rect, so the widget's kept picture is marked
    // stale and the next paint lays it out again for the widget.
    Invalidate();
}

QByteArray TChart::ToSvg(QSize size)
{
    if (size.isEmpty())
        size = PictureSize();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    // The view box equals the size, so one SVG unit is one logical pixel at the 96 dpi set below.
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(96);
    generator.setTitle(Title.Text.join(QLatin1Char(' ')).trimmed());
    QPainter painter(&generator);
    Draw(painter, QRectF(QPointF(0, 0), size));
    painter.end();
    Invalidate();
    return buffer.data();
}

QImage TChart::ToImage(QSize size, double scale)
{
    if (size.isEmpty())
        size = PictureSize();
    // The image has size times scale device pixels, while the scaled painter lets Draw keep
    // working in logical pixels. For example, 600x400 at scale 2 gives 1200x800.
    QImage image((QSizeF(size) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised, so the background is filled first.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    Draw(painter, QRectF(QPointF(0, 0), size));
    painter.end();
    Invalidate();
    return image;
}

QByteArray TChart::ToPdf(QSize size, const QPageSize &pageSize, bool fitPage)
{
    // Unlike ToSvg and ToImage, an empty size falls back to the copy size, never to the widget's
    // current size.
    if (size.isEmpty())
        size = CopySize();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(Title.Text.join(QLatin1Char(' ')).simplified());
    writer.setCreator(QStringLiteral("Stratavel"));
    writer.setResolution(1200);
    // A fitted page uses the given size with 12 mm margins. Otherwise the page is the picture's
    // size in points: 600x400 logical pixels gives 450x300 points, with no margins.
    if (fitPage) {
        writer.setPageSize(pageSize.isValid() ? pageSize : QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    } else {
        // A page of the picture's own size, 96 logical pixels to the inch.
        writer.setPageSize(QPageSize(QSizeF(size) * 72.0 / 96.0, QPageSize::Point, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    }
    QPainter painter;
    if (!painter.begin(&writer))
        throw EError(QStringLiteral("Δεν ήταν δυνατή η δημιουργία του PDF"));
    // The paint rect is measured in the writer's 1200-per-inch pixels.
    const QRectF page = writer.pageLayout().paintRectPixels(writer.resolution());
    // The default of 12.5 draws the picture at its natural size. Fitting replaces it: on A4 less
    // 24 mm (about 8787 by 12898 pixels), a 600x400 picture gets min(14.65, 32.2) = 14.65, so it
    // fills the width.
    double scale = writer.resolution() / 96.0;
    if (fitPage)
        scale = std::min(page.width() / size.width(), page.height() / size.height());
    // Centred across the page, at its top.
    painter.translate((page.width() - size.width() * scale) / 2, 0);
    painter.scale(scale, scale);
    Draw(painter, QRectF(QPointF(0, 0), size));
    painter.end();
    Invalidate();
    return buffer.data();
}

void TChart::ExportToFile(const QString &fileName, QSize size, double dpi)
{
    // The suffix is lower-cased, so ".PDF" and ".pdf" choose the same form.
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    QByteArray bytes;
    if (suffix == QLatin1String("pdf")) {
        // With no size given, the PDF fits an A4 page. With a size given, the page takes the
        // picture's own size.
        bytes = ToPdf(size.isEmpty() ? CopySize() : size, QPageSize(QPageSize::A4), size.isEmpty());
    } else if (suffix == QLatin1String("svg")) {
        bytes = ToSvg(size.isEmpty() ? CopySize() : size);
    } else if (suffix == QLatin1String("png")) {
        // The check is written so that a NaN dpi fails too.
        if (!(dpi >= 10 && dpi <= 2400))
            throw EError(QStringLiteral("Μη έγκυρη ανάλυση: %1 dpi").arg(dpi));
        // Logical pixels become PNG pixels at dpi/96. For example, 300 dpi gives 3.125, so 600x400
        // becomes 1875x1250.
        const QImage image = ToImage(size.isEmpty() ? CopySize() : size, dpi / 96.0);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImage stamped = image;
        // The resolution is stored in dots per metre: 300 dpi is lround(11811.02) = 11811.
        stamped.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        stamped.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
        stamped.save(&buffer, "PNG");
    } else {
        throw EError(QStringLiteral("Άγνωστος τύπος αρχείου \"%1\": PDF, SVG ή PNG").arg(fileName));
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves an existing file as it was.
    QSaveFile file(fileName);
    // A short write counts as a failure, just like a failed open or commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EError(QStringLiteral("Δεν ήταν δυνατή η εγγραφή του αρχείου %1: %2").arg(fileName, file.errorString()));
}

QMimeData *TChart::CreateMimeData()
{
    // The returned object is new; CopyToClipboard hands it to the clipboard, which takes ownership
    // of it.
    auto *data = new QMimeData;
    data->setData(QStringLiteral("image/svg+xml"), ToSvg(CopySize()));
    double ratio = 1;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        ratio = screen->devicePixelRatio();
    // The PNG scale is twice the primary screen's pixel ratio, but never below 2. A ratio of 1.5
    // gives 3.
    const QImage image = ToImage(CopySize(), std::max(2.0, 2 * ratio));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    data->setData(QStringLiteral("image/png"), png);
    data->setImageData(image);
    return data;
}

void TChart::CopyToClipboard()
{
    QGuiApplication::clipboard()->setMimeData(CreateMimeData());
}
