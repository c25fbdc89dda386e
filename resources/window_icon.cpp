/*
 * Draws the built-in SVG resource into a QIcon that holds one transparent, antialiased pixmap for
 * each of seven square sizes from 16 to 256 pixels.
 */
#include "window_icon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

QIcon StratavelIcon()
{
    QSvgRenderer renderer(QStringLiteral(":/icons/stratavel.svg"));
    QIcon icon;
    // An unreadable resource gives an empty icon rather than an error.
    if (!renderer.isValid())
        return icon;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, size, size));
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
