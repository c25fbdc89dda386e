/*
 * Draws a fixed-size cross-section of a shaft well or a borehole in soil, with a diameter mark
 * over the mouth and vertical dimensions for the full depth and for the dry and the wet part of
 * the hole.
 */
#include "water_point_sketch.h"

#include <QPainter>

TWaterPointSketch::TWaterPointSketch(TKind kind, QWidget *parent) : QWidget(parent), FKind(kind)
{
    setFixedSize(sizeHint());
}

namespace {

// A vertical dimension from y1 to y2 at x, its caption beside it.
void Dimension(QPainter &p, int x, int y1, int y2, const QString &caption, bool captionLeft)
{
    p.drawLine(x, y1, x, y2);
    // Ticks 6 px wide close each end, and the caption box sits 3 px clear of the line on the side
    // that captionLeft picks.
    p.drawLine(x - 3, y1, x + 3, y1);
    p.drawLine(x - 3, y2, x + 3, y2);
    const int middle = (y1 + y2) / 2;
    const QRect box = captionLeft ? QRect(x - 24, middle - 8, 21, 16) : QRect(x + 3, middle - 8, 22, 16);
    p.drawText(box, (captionLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, caption);
}

} // namespace

void TWaterPointSketch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QFont font = p.font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    p.setFont(font);

    const bool shaft = FKind == TKind::Shaft;
    // With the fixed 92×132 size, bottom is 126, so the hole runs 104 px below ground and holds
    // water from y 58 down.
    const int ground = 22, water = 58, bottom = height() - 6, centre = 44;
    // A shaft's hole is 26 px wide (x 31 to 56) and a borehole's is 10 px wide (x 39 to 48).
    const int halfWidth = shaft ? 13 : 5;
    const QRect hole(centre - halfWidth, ground, 2 * halfWidth, bottom - ground);
    const QColor ink = palette().color(QPalette::WindowText);
    QColor soil = palette().color(QPalette::Mid);
    soil.setAlpha(70);

    p.fillRect(QRect(0, ground, width(), bottom - ground + 6), soil);
    p.fillRect(hole, palette().color(QPalette::Base));
    p.fillRect(QRect(hole.left(), water, hole.width(), bottom - water), QColor(120, 170, 230));
    p.setPen(ink);
    p.drawLine(0, ground, width() - 1, ground);
    p.drawRect(hole.adjusted(0, 0, 0, -1));

    // The diameter above the mouth.
    p.drawLine(hole.left(), 12, hole.right(), 12);
    p.drawLine(hole.left(), 9, hole.left(), 15);
    p.drawLine(hole.right(), 9, hole.right(), 15);
    p.drawText(QRect(hole.right() + 4, 4, 20, 16), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Δ"));

    Dimension(p, hole.left() - 8, ground, bottom - 1, shaft ? QStringLiteral("Βφ") : QStringLiteral("βγ"), true);
    // At x 63 this stays to the right of either hole, since a shaft's right edge is at 56.
    const int right = centre + 19;
    Dimension(p, right, ground, water, QStringLiteral("Βυ"), false);
    Dimension(p, right, water, bottom - 1, QStringLiteral("Συ"), false);
}
