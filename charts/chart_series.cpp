// TChartSeries, TArrowSeries and TLineSeries: points, extents and drawing.
#include "chart_series.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "chart_component.h"

using namespace ChartText;

namespace {

QPointF Perpendicular(const QPointF &unit)
{
    return QPointF(-unit.y(), unit.x());
}

}  // namespace

// ---------------------------------------------------------------------------
// Series

TChartSeries::TChartSeries(TChart *chart) : FChart(chart) {}

void TChartSeries::SetActive(bool value)
{
    if (FActive == value)
        return;
    FActive = value;
    Changed();
}

void TChartSeries::Changed()
{
    if (FChart)
        FChart->update();
}

double TChartSeries::MaxYValue() const
{
    if (FY.empty())
        return 0;
    return *std::max_element(FY.begin(), FY.end());
}

bool TChartSeries::Extent(double &minX, double &maxX, double &minY, double &maxY) const
{
    bool any = false;
    for (int i = 0; i < Count(); ++i) {
        // A NaN or infinite value has no place on an axis.
        if (IsNull(i) || !std::isfinite(FX[i]) || !std::isfinite(FY[i]))
            continue;
        if (!any) {
            minX = maxX = FX[i];
            minY = maxY = FY[i];
            any = true;
        } else {
            minX = std::min(minX, FX[i]);
            maxX = std::max(maxX, FX[i]);
            minY = std::min(minY, FY[i]);
            maxY = std::max(maxY, FY[i]);
        }
    }
    return any;
}

void TChartSeries::Clear()
{
    FX.clear();
    FY.clear();
    FLabel.clear();
    FColor.clear();
    Changed();
}

int TChartSeries::InsertPoint(double x, double y, const QString &label, const QColor &color, bool keepSorted)
{
    int at = Count();
    if (keepSorted)
        at = int(std::upper_bound(FX.begin(), FX.end(), x) - FX.begin());
    FX.insert(FX.begin() + at, x);
    FY.insert(FY.begin() + at, y);
    FLabel.insert(at, label);
    FColor.insert(at, color);
    Changed();
    return at;
}

QColor TChartSeries::ColorOf(int index) const
{
    const QColor color = FColor.at(index);
    return color.isValid() ? color : SeriesColor;
}

const TChartAxis &TChartSeries::XAxis() const
{
    return FChart->Axis(HorizAxis);
}

const TChartAxis &TChartSeries::YAxis() const
{
    return FChart->Axis(VertAxis);
}

QPointF TChartSeries::PointPos(int index) const
{
    return QPointF(XAxis().CalcPosValue(FX.at(index)), YAxis().CalcPosValue(FY.at(index)));
}

void TChartSeries::DrawMarks(QPainter &painter) const
{
    if (!Marks.Visible)
        return;
    const QFont font = Marks.Font.Font();
    painter.setFont(font);
    painter.setPen(Marks.Font.Color);
    const QRectF plot = FChart->ChartRect().adjusted(-1, -1, 1, 1);
    const double height = LineHeight(font);
    for (int i = 0; i < Count(); ++i) {
        if (IsNull(i))
            continue;
        const QPointF at = PointPos(i);
        if (!plot.contains(at))
            continue;
        const QString text = FLabel.at(i).isEmpty() ? QString::number(FY[i]) : FLabel.at(i);
        const double width = TextWidth(font, text);
        painter.drawText(QRectF(at.x() - width / 2, at.y() - height - 2, width + 1, height),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, text);
    }
}

void TChartSeries::DrawLegendSymbol(QPainter &painter, const QRectF &rect) const
{
    painter.fillRect(rect, SeriesColor);
}

// ---------------------------------------------------------------------------
// Arrow series

TArrowSeries::TArrowSeries(TChart *chart) : TChartSeries(chart) {}

int TArrowSeries::AddArrow(double x0, double y0, double x1, double y1, const QString &label, const QColor &color)
{
    const int at = InsertPoint(x0, y0, label, color, false);
    FX1.insert(FX1.begin() + at, x1);
    FY1.insert(FY1.begin() + at, y1);
    return at;
}

double TArrowSeries::MaxYValue() const
{
    double result = TChartSeries::MaxYValue();
    for (double y : FY1)
        result = std::max(result, y);
    return result;
}

bool TArrowSeries::Extent(double &minX, double &maxX, double &minY, double &maxY) const
{
    bool any = TChartSeries::Extent(minX, maxX, minY, maxY);
    for (int i = 0; i < Count(); ++i) {
        if (IsNull(i) || !std::isfinite(FX1[i]) || !std::isfinite(FY1[i]))
            continue;
        if (!any) {
            minX = maxX = FX1[i];
            minY = maxY = FY1[i];
            any = true;
            continue;
        }
        minX = std::min(minX, FX1[i]);
        maxX = std::max(maxX, FX1[i]);
        minY = std::min(minY, FY1[i]);
        maxY = std::max(maxY, FY1[i]);
    }
    return any;
}

void TArrowSeries::Clear()
{
    FX1.clear();
    FY1.clear();
    TChartSeries::Clear();
}

QPolygonF TArrowSeries::ArrowShape(const QPointF &from, const QPointF &to, double width, double height)
{
    const QPointF delta = to - from;
    const double length = std::hypot(delta.x(), delta.y());
    // Also no shape for an end off every axis (NaN or infinite).
    if (!(length >= 0.5) || !std::isfinite(length))
        return {};
    const QPointF unit = delta / length;
    const QPointF side = Perpendicular(unit);
    const double head = std::clamp(height, 0.0, length);
    const QPointF neck = to - unit * head;
    const double bodyHalf = width / 4;   // the body is half as wide as the head
    const double headHalf = width / 2;
    return QPolygonF({from + side * bodyHalf, neck + side * bodyHalf, neck + side * headHalf, to,
                      neck - side * headHalf, neck - side * bodyHalf, from - side * bodyHalf});
}

QPolygonF TArrowSeries::ArrowPolygon(int index) const
{
    const QPointF from = PointPos(index);
    const QPointF to(XAxis().CalcPosValue(FX1.at(index)), YAxis().CalcPosValue(FY1.at(index)));
    return ArrowShape(from, to, ArrowWidth, ArrowHeight);
}

void TArrowSeries::Draw(QPainter &painter) const
{
    for (int i = 0; i < Count(); ++i) {
        if (IsNull(i))
            continue;
        const QPolygonF shape = ArrowPolygon(i);
        if (shape.isEmpty())
            continue;
        QPainterPath path;
        path.addPolygon(shape);
        path.closeSubpath();
        if (!PointerBrush.isNull()) {
            // Tiles drawn one by one under a clip rather than a pattern brush,
            // which the SVG output would drop; they start at the arrow's corner.
            // Only the part that shows is tiled: zoomed far in, a band may
            // reach far past the plot, and each tile is a picture in an SVG.
            painter.fillPath(path, BrushBackColor);
            painter.save();
            painter.setClipPath(path, Qt::IntersectClip);
            const QRectF bounds = path.boundingRect();
            const QRectF area = bounds & painter.clipBoundingRect();
            if (!area.isEmpty()) {
                const QSizeF tile = PointerBrush.deviceIndependentSize();
                const QPointF offset(std::fmod(area.left() - bounds.left(), tile.width()),
                                     std::fmod(area.top() - bounds.top(), tile.height()));
                painter.drawTiledPixmap(area, PointerBrush, offset);
            }
            painter.restore();
        } else {
            painter.fillPath(path, ColorOf(i));
        }
        if (Dark3D) {
            // Shade the head: points 1..5 of the outline are neck, wing, tip, wing, neck.
            QPainterPath head;
            head.addPolygon(QPolygonF({shape[2], shape[3], shape[4]}));
            head.closeSubpath();
            painter.fillPath(head, QColor(0, 0, 0, 70));
        }
        painter.setPen(Pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(shape);
    }
}

void TArrowSeries::DrawLegendSymbol(QPainter &painter, const QRectF &rect) const
{
    if (!PointerBrush.isNull()) {
        painter.fillRect(rect, BrushBackColor);
        painter.fillRect(rect, QBrush(PointerBrush));
    } else {
        painter.fillRect(rect, SeriesColor);
    }
    painter.setPen(Pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect);
}

// ---------------------------------------------------------------------------
// Line series

TLineSeries::TLineSeries(TChart *chart) : TChartSeries(chart) {}

int TLineSeries::AddXY(double x, double y, const QString &label, const QColor &color)
{
    return InsertPoint(x, y, label, color, true);
}

bool TLineSeries::Extent(double &minX, double &maxX, double &minY, double &maxY) const
{
    return TChartSeries::Extent(minX, maxX, minY, maxY);
}

QList<QPolygonF> TLineSeries::LineRuns() const
{
    QList<QPolygonF> runs;
    QPolygonF run;
    for (int i = 0; i < Count(); ++i) {
        if (IsNull(i)) {
            if (!run.isEmpty())
                runs.append(run);
            run.clear();
            continue;
        }
        run.append(PointPos(i));
    }
    if (!run.isEmpty())
        runs.append(run);
    return runs;
}

QList<QPointF> TLineSeries::PointerPositions() const
{
    QList<QPointF> result;
    if (!Pointer.Visible)
        return result;
    for (int i = 0; i < Count(); ++i)
        if (!IsNull(i))
            result.append(PointPos(i));
    return result;
}

void TLineSeries::DrawPointer(QPainter &painter, TPointerStyle style, const QPointF &c, double hw, double hh,
                              const QColor &color)
{
    const QRectF box(c.x() - hw, c.y() - hh, 2 * hw, 2 * hh);
    QPen pen(color.darker(140), 1);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(color);
    switch (style) {
    case TPointerStyle::Rectangle:
        painter.drawRect(box);
        break;
    case TPointerStyle::Circle:
        painter.drawEllipse(box);
        break;
    case TPointerStyle::Triangle:
        painter.drawPolygon(QPolygonF({QPointF(c.x(), box.top()), box.bottomRight(), box.bottomLeft()}));
        break;
    case TPointerStyle::DownTriangle:
        painter.drawPolygon(QPolygonF({box.topLeft(), box.topRight(), QPointF(c.x(), box.bottom())}));
        break;
    case TPointerStyle::Diamond:
        painter.drawPolygon(QPolygonF({QPointF(c.x(), box.top()), QPointF(box.right(), c.y()),
                                       QPointF(c.x(), box.bottom()), QPointF(box.left(), c.y())}));
        break;
    case TPointerStyle::Cross:
        painter.setPen(QPen(color, 1));
        painter.drawLine(QPointF(box.left(), c.y()), QPointF(box.right(), c.y()));
        painter.drawLine(QPointF(c.x(), box.top()), QPointF(c.x(), box.bottom()));
        break;
    case TPointerStyle::DiagCross:
        painter.setPen(QPen(color, 1));
        painter.drawLine(box.topLeft(), box.bottomRight());
        painter.drawLine(box.bottomLeft(), box.topRight());
        break;
    case TPointerStyle::Star:
        painter.setPen(QPen(color, 1));
        painter.drawLine(QPointF(box.left(), c.y()), QPointF(box.right(), c.y()));
        painter.drawLine(QPointF(c.x(), box.top()), QPointF(c.x(), box.bottom()));
        painter.drawLine(box.topLeft(), box.bottomRight());
        painter.drawLine(box.bottomLeft(), box.topRight());
        break;
    }
}

namespace {

// Long runs are thinned to what a pixel column can show: its first, lowest,
// highest and last point, in their order. The picture stays the same.
QPolygonF ThinRun(const QPolygonF &run)
{
    const int n = int(run.size());
    if (n < 64)
        return run;
    QPolygonF out;
    int i = 0;
    while (i < n) {
        const double column = std::floor(run[i].x());
        int j = i, lo = i, hi = i;
        while (j < n && std::floor(run[j].x()) == column) {
            if (run[j].y() < run[lo].y())
                lo = j;
            if (run[j].y() > run[hi].y())
                hi = j;
            ++j;
        }
        int last = -1;
        for (const int k : {i, std::min(lo, hi), std::max(lo, hi), j - 1})
            if (k > last) {
                out.append(run[k]);
                last = k;
            }
        i = j;
    }
    return out;
}

}  // namespace

void TLineSeries::Draw(QPainter &painter) const
{
    // Runs of drawn points; a null point ends a run, so nothing joins it.
    // A segment takes the colour of the point it leads to.
    painter.setBrush(Qt::NoBrush);
    QPolygonF run;
    QColor runColor;
    bool oneColor = true;
    auto flush = [&](int end) {
        if (run.size() >= 2) {
            QPen pen(runColor, LineWidth);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            if (oneColor) {
                painter.setPen(pen);
                painter.drawPolyline(ThinRun(run));
            } else {
                const int first = end - int(run.size());
                for (int k = 1; k < run.size(); ++k) {
                    pen.setColor(ColorOf(first + k));
                    painter.setPen(pen);
                    painter.drawLine(run[k - 1], run[k]);
                }
            }
        }
        run.clear();
        oneColor = true;
    };
    for (int i = 0; i < Count(); ++i) {
        if (IsNull(i)) {
            flush(i);
            continue;
        }
        const QColor color = ColorOf(i);
        if (run.isEmpty())
            runColor = color;
        else if (color != runColor)
            oneColor = false;
        run.append(PointPos(i));
    }
    flush(Count());

    if (!Pointer.Visible)
        return;
    // A pointer of the series colour on a pixel that already has one adds
    // nothing to the picture: dense series draw each pixel's pointer once.
    const QRect area = FChart->ChartRect().toAlignedRect().adjusted(-16, -16, 16, 16);
    std::vector<bool> drawn(size_t(std::max(0, area.width()) * std::max(0, area.height())), false);
    for (int i = 0; i < Count(); ++i) {
        if (IsNull(i))
            continue;
        const QPointF at = PointPos(i);
        const QColor color = ColorOf(i);
        const QPoint pixel = at.toPoint();
        if (color == SeriesColor && area.contains(pixel)) {
            const size_t cell = size_t(pixel.y() - area.top()) * size_t(area.width()) + size_t(pixel.x() - area.left());
            if (drawn[cell])
                continue;
            drawn[cell] = true;
        }
        DrawPointer(painter, Pointer.Style, at, Pointer.HorizSize, Pointer.VertSize, color);
    }
}

void TLineSeries::DrawLegendSymbol(QPainter &painter, const QRectF &rect) const
{
    painter.setPen(QPen(SeriesColor, LineWidth));
    const double y = rect.center().y();
    painter.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
    if (Pointer.Visible)
        DrawPointer(painter, Pointer.Style, rect.center(), std::max(Pointer.HorizSize, 3),
                    std::max(Pointer.VertSize, 3), SeriesColor);
}

