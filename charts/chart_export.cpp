// TChart's output beyond the screen: print, SVG, image and the clipboard.
#include "chart_component.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QSvgGenerator>

#include "errors.h"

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
    if (!painter.begin(&printer))
        throw EError(QStringLiteral("Η εκτύπωση δεν ήταν δυνατή"));
    // The page less its margins, in the printer's pixels, drawn at 96 dpi.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    const double scale = printer.resolution() / 96.0;
    QRectF target(0, 0, page.width() / scale, page.height() / scale);
    if (PrintProportional) {
        QSizeF picture = PictureSize();
        picture.scale(target.size(), Qt::KeepAspectRatio);
        target = QRectF(QPointF(0, 0), picture);
    }
    painter.scale(scale, scale);
    Draw(painter, target);
    painter.end();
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
    QImage image((QSizeF(size) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    Draw(painter, QRectF(QPointF(0, 0), size));
    painter.end();
    Invalidate();
    return image;
}

QMimeData *TChart::CreateMimeData()
{
    auto *data = new QMimeData;
    data->setData(QStringLiteral("image/svg+xml"), ToSvg());
    const QImage image = ToImage();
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
