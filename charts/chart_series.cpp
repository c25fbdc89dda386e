// TChartSeries, TArrowSeries and TLineSeries: points, extents and drawing.
#include "chart_series.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "chart_component.h"

using namespace ChartText;

namespace {

// Turns a unit vector by a quarter turn: (1,0) becomes (0,1).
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
    // Setting the same value again does not invalidate the chart's picture.
    if (FActive == value)
        return;
    FActive = value;
    Changed();
}

void TChartSeries::Changed()
{
    // A series without a chart only changes its own data.
    if (FChart)
        FChart->Invalidate();
}

// Unlike Extent, this counts null and non-finite values too; an empty series gives 0.
double TChartSeries::MaxYValue() const
{
    if (FY.empty())
        return 0;
    return *std::max_element(FY.begin(), FY.end());
}

bool TChartSeries::Extent(double &minX, double &maxX, double &minY, double &maxY) const
{
    // The first usable point seeds all four bounds. When the result is false, the outputs are left
    // untouched.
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
    FNull.clear();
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
    // All five arrays grow in step at the same index. A point whose colour IsChartColorNone
    // accepts becomes a null point, which breaks lines and is never drawn.
    FNull.insert(FNull.begin() + at, IsChartColorNone(color) ? 1 : 0);
    Changed();
    return at;
}

QColor TChartSeries::ColorOf(int index) const
{
    const QColor color = FColor.at(index);
    // An invalid per-point colour falls back to the series colour.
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
    // Both coordinates go through the series' own axes, so a series on the right or top axis uses
    // those scales.
    return QPointF(XAxis().CalcPosValue(FX.at(index)), YAxis().CalcPosValue(FY.at(index)));
}

void TChartSeries::DrawMarks(QPainter &painter) const
{
    if (!Marks.Visible)
        return;
    const QFont font = Marks.Font.Font();
    painter.setFont(font);
    painter.setPen(Marks.Font.Color);
    // The plot is widened by a pixel, so points lying exactly on its edge still get a mark.
    const QRectF plot = FChart->ChartRect().adjusted(-1, -1, 1, 1);
    const double height = LineHeight(font);
    for (int i = 0; i < Count(); ++i) {
        if (IsNull(i))
            continue;
        const QPointF at = PointPos(i);
        if (!plot.contains(at))
            continue;
        // An empty label shows the y value itself.
        const QString text = FLabel.at(i).isEmpty() ? QString::number(FY[i]) : FLabel.at(i);
        const double width = TextWidth(font, text);
        // The text is centred on the point's x and sits 2 pixels above it.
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
    // Arrows are not sorted, so the index returned for the start also indexes FX1 and FY1.
    const int at = InsertPoint(x0, y0, label, color, false);
    FX1.insert(FX1.begin() + at, x1);
    FY1.insert(FY1.begin() + at, y1);
    return at;
}

double TArrowSeries::MaxYValue() const
{
    // The arrow ends count too, so an arrow rising from 0 to 5 gives 5.
    double result = TChartSeries::MaxYValue();
    for (double y : FY1)
        result = std::max(result, y);
    return result;
}

bool TArrowSeries::Extent(double &minX, double &maxX, double &minY, double &maxY) const
{
    // The ends are added after the starts. An arrow whose start is not finite still contributes
    // its finite end.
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
    // The end arrays are emptied before the base clears the rest and calls Changed.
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
    // Shorter arrows returned no shape above, so length here is finite and at least 0.5.
    const QPointF unit = delta / length;
    const QPointF side = Perpendicular(unit);
    // The head never exceeds the arrow: a 6-pixel arrow with ArrowHeight 10 is all head and its
    // neck lies on the start.
    const double head = std::clamp(height, 0.0, length);
    const QPointF neck = to - unit * head;
    const double bodyHalf = width / 4;   // the body is half as wide as the head
    const double headHalf = width / 2;
    // For example, from (0,0) to (100,0) with width 20 and height 10 gives (0,5), (90,5), (90,10),
    // (100,0), (90,-10), (90,-5), (0,-5).
    return QPolygonF({from + side * bodyHalf, neck + side * bodyHalf, neck + side * headHalf, to,
                      neck - side * headHalf, neck - side * bodyHalf, from - side * bodyHalf});
}

QPolygonF TArrowSeries::ArrowPolygon(int index) const
{
    const QPointF from = PointPos(index);
    const QPointF to(XAxis().CalcPosValue(FX1.at(index)), YAxis().CalcPosValue(FY1.at(index)));
    // The end goes through the same axes as the start from PointPos.
    return ArrowShape(from, to, ArrowWidth, ArrowHeight);
}

void TArrowSeries::DrawFill(QPainter &painter) const
{
    // SeriesClip, not ChartRect, so arrows may reach into the pointer room at the plot's edges.
    const QRectF clip = FChart->SeriesClip();
    for (int i = 0; i < Count(); ++i) {
        if (IsNull(i))
            continue;
        const QPolygonF shape = ArrowPolygon(i);
        if (shape.isEmpty())
            continue;
        const QRectF bounds = shape.boundingRect();
        // Only what shows is drawn: zoomed in, most bands lie off the plot.
        if (!bounds.intersects(clip))
            continue;
        const QBrush fill = PointerBrush.isNull() ? QBrush(ColorOf(i)) : QBrush(PointerBrush);
        // a and d are the two tail corners, b and c the two neck corners. The test holds exactly
        // when the arrow runs straight up or down, since the side vector is then horizontal.
        const QPointF &a = shape[0], &b = shape[1], &c = shape[5], &d = shape[6];
        if (a.x() == b.x() && c.x() == d.x() && a.y() == d.y() && b.y() == c.y()) {
            // An upright band (the section's): its body is a rectangle, filled
            // as one, and its head a strip at most a pixel high.
            const QRectF body = QRectF(a, c).normalized() & clip;
            if (!body.isEmpty()) {
                // A picture brush is laid over BrushBackColor, so the band's ground colour is the
                // same on every output.
                if (!PointerBrush.isNull())
                    painter.fillRect(body, BrushBackColor);
                painter.fillRect(body, fill);
            }
            QPainterPath head;
            head.addPolygon(QPolygonF({shape[1], shape[2], shape[3], shape[4], shape[5]}));
            head.closeSubpath();
            // Heads under a quarter pixel high are skipped, and the path intersection is only
            // computed when the head reaches past the clip.
            if (head.boundingRect().height() >= 0.25 && head.boundingRect().intersects(clip)) {
                if (!clip.contains(head.boundingRect())) {
                    QPainterPath area;
                    area.addRect(clip);
                    head = head.intersected(area);
                }
                if (!PointerBrush.isNull())
                    painter.fillPath(head, BrushBackColor);
                painter.fillPath(head, fill);
            }
            continue;
        }
        // Slanted arrows are filled as one clipped outline.
        QPainterPath path;
        path.addPolygon(shape);
        path.closeSubpath();
        if (!clip.contains(bounds)) {
            QPainterPath area;
            area.addRect(clip);
            path = path.intersected(area);
        }
        if (!PointerBrush.isNull()) {
            // The pictures line up on one grid over the whole chart, so a
            // column of layers of one kind reads as one continuous pattern
            // and no band starts with a cut tile of its own.
            painter.fillPath(path, BrushBackColor);
            painter.fillPath(path, QBrush(PointerBrush));
        } else {
            painter.fillPath(path, ColorOf(i));
        }
        // Only the triangle of wings and tip is darkened, not the neck strip.
        if (Dark3D) {
            // Shade the head: points 1..5 of the outline are neck, wing, tip, wing, neck.
            QPainterPath head;
            head.addPolygon(QPolygonF({shape[2], shape[3], shape[4]}));
            head.closeSubpath();
            if (!clip.contains(head.boundingRect())) {
                QPainterPath area;
                area.addRect(clip);
                head = head.intersected(area);
            }
            // The shade is black at alpha 70 of 255, laid over the fill.
            painter.fillPath(head, QColor(0, 0, 0, 70));
        }
    }
}

// Only outlines are drawn here; fills come from DrawFill.
void TArrowSeries::Draw(QPainter &painter) const
{
    const QRectF clip = FChart->SeriesClip();
    for (int i = 0; i < Count(); ++i) {
        if (IsNull(i))
            continue;
        const QPolygonF shape = ArrowPolygon(i);
        if (shape.isEmpty() || !shape.boundingRect().intersects(clip))
            continue;
        // The outline is never heavier than a quarter of the band: thin
        // layers stay their picture instead of turning into black lines.
        const QPointF from = PointPos(i);
        const QPointF to(XAxis().CalcPosValue(FX1.at(i)), YAxis().CalcPosValue(FY1.at(i)));
        const double length = std::hypot(to.x() - from.x(), to.y() - from.y());
        QPen pen = Pen;
        // A zero (cosmetic) pen width counts as 1, and the width is capped at a quarter of the
        // arrow's length: a 2-pixel arrow gets at most 0.5.
        const double width = std::min(pen.widthF() > 0 ? pen.widthF() : 1.0, length / 4);
        // Arrows under about 0.6 pixels long get no outline at all.
        if (width < 0.15)
            continue;
        pen.setWidthF(width);
        painter.setPen(pen);
        // Every edge, including the closing one from the last point back to the first, is clipped
        // on its own, so the outline stops at the clip edge.
        for (int k = 0; k < shape.size(); ++k) {
            QPointF a = shape[k], b = shape[(k + 1) % shape.size()];
            if (ClipSegment(a, b, clip))
                painter.drawLine(a, b);
        }
    }
}

// The symbol shows the same fill as the arrows, framed with the series pen.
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
    // Points stay sorted by x, which LineRuns, ThinRun and the run colour indexing rely on.
    return InsertPoint(x, y, label, color, true);
}

bool TLineSeries::Extent(double &minX, double &maxX, double &minY, double &maxY) const
{
    return TChartSeries::Extent(minX, maxX, minY, maxY);
}

QList<QPolygonF> TLineSeries::LineRuns() const
{
    // Each run of non-null points becomes one polyline, and nulls only split runs: P0, null, null,
    // P3, P4 gives [P0] and [P3,P4]. A single point forms a run of one.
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
    // With pointers hidden, no positions are reported.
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
    // hw and hh are half sizes, so the box is 2hw by 2hh around c.
    const QRectF box(c.x() - hw, c.y() - hh, 2 * hw, 2 * hh);
    // Filled shapes get an outline of the colour darkened by the factor 140, with mitred corners.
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
        // Line-only styles use the plain colour at one pixel.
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
    // Runs under 64 points are drawn as they are.
    if (n < 64)
        return run;
    QPolygonF out;
    int i = 0;
    while (i < n) {
        const double column = std::floor(run[i].x());
        int j = i, lo = i, hi = i;
        // A column is the points with the same floor(x) that follow one another. A column met
        // again later starts a new group.
        while (j < n && std::floor(run[j].x()) == column) {
            if (run[j].y() < run[lo].y())
                lo = j;
            if (run[j].y() > run[hi].y())
                hi = j;
            ++j;
        }
        int last = -1;
        // For example, a column of indices 10..14 with the least y at 12 and the greatest at 11
        // keeps 10, 11, 12, 14. The k > last test drops repeats when lo or hi is also the first or
        // last point.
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

bool ClipSegment(QPointF &a, QPointF &b, const QRectF &rect)
{
    // Liang-Barsky: the part of a-b between the rect's four edges.
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    // The four pairs are the left, right, top and bottom edges. For a=(-10,5), b=(10,5) and a rect
    // from 0 to 20 wide, the left edge gives t = -10/-20 = 0.5, so a moves to (0,5).
    const double q[4] = {a.x() - rect.left(), rect.right() - a.x(), a.y() - rect.top(), rect.bottom() - a.y()};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            // A segment parallel to an edge and outside it is rejected outright.
            if (q[k] < 0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        // Entering after leaving means the segment misses the rect, and a and b are left
        // unchanged.
        if (t0 > t1)
            return false;
    }
    // Both new ends are computed from the original a, since a may be overwritten below.
    const QPointF from = a;
    if (t1 < 1)
        b = QPointF(from.x() + t1 * dx, from.y() + t1 * dy);
    if (t0 > 0)
        a = QPointF(from.x() + t0 * dx, from.y() + t0 * dy);
    return true;
}

namespace {

// A run cut to the clip rect: the polylines of its parts inside.
QList<QPolygonF> ClipRun(const QPolygonF &run, const QRectF &clip)
{
    QList<QPolygonF> parts;
    // A run wholly inside the clip is returned unchanged.
    if (clip.contains(run.boundingRect())) {
        parts.append(run);
        return parts;
    }
    QPolygonF part;
    for (int k = 1; k < run.size(); ++k) {
        QPointF a = run[k - 1], b = run[k];
        // A segment wholly outside closes the part collected so far.
        if (!ClipSegment(a, b, clip)) {
            if (part.size() >= 2)
                parts.append(part);
            part.clear();
            continue;
        }
        // When the start was moved onto an edge, the line re-entered the rect, so a new part
        // begins there.
        if (!part.isEmpty() && part.last() != a) {
            if (part.size() >= 2)
                parts.append(part);
            part.clear();
        }
        if (part.isEmpty())
            part.append(a);
        part.append(b);
        // When the end was cut, the line leaves the rect here, so the part is closed.
        if (b != run[k]) {
            parts.append(part);
            part.clear();
        }
    }
    if (part.size() >= 2)
        parts.append(part);
    return parts;
}

}  // namespace

void TLineSeries::Draw(QPainter &painter) const
{
    // Lines are clipped to the plot, while pointers may use the wider SeriesClip.
    const QRectF clip = FChart->SeriesClip();
    const QRectF plot = FChart->ChartRect();
    // Runs of drawn points; a null point ends a run, so nothing joins it.
    // A segment takes the colour of the point it leads to.
    painter.setBrush(Qt::NoBrush);
    QPolygonF run;
    QColor runColor;
    bool oneColor = true;
    // end is the index just past the run, so first is the index of its first point. For a run of
    // points 4, 5, 6 flushed at 7, first is 4 and segment 1 takes the colour of point 5.
    auto flush = [&](int end) {
        if (run.size() >= 2) {
            QPen pen(runColor, LineWidth);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            if (oneColor) {
                painter.setPen(pen);
                // Only one-colour runs are thinned, since thinning drops points whose colours the
                // segments would need.
                for (const QPolygonF &part : ClipRun(ThinRun(run), plot))
                    painter.drawPolyline(part);
            } else {
                const int first = end - int(run.size());
                for (int k = 1; k < run.size(); ++k) {
                    QPointF a = run[k - 1], b = run[k];
                    if (!ClipSegment(a, b, plot))
                        continue;
                    pen.setColor(ColorOf(first + k));
                    painter.setPen(pen);
                    painter.drawLine(a, b);
                }
            }
        }
        run.clear();
        oneColor = true;
    };
    // Pixel positions once, for the lines and the pointers.
    std::vector<QPointF> positions(static_cast<size_t>(Count()));
    for (int i = 0; i < Count(); ++i)
        if (!IsNull(i))
            positions[size_t(i)] = PointPos(i);
    for (int i = 0; i < Count(); ++i) {
        if (IsNull(i)) {
            flush(i);
            continue;
        }
        const QPointF at = positions[size_t(i)];
        if (!std::isfinite(at.x()) || !std::isfinite(at.y())) {
            flush(i);  // off a logarithmic axis
            continue;
        }
        const QColor color = ColorOf(i);
        if (run.isEmpty())
            runColor = color;
        else if (color != runColor)
            oneColor = false;
        run.append(at);
    }
    flush(Count());

    // A point with no drawn neighbour has no line to show it: its pointer is
    // drawn larger, so a single record is seen.
    auto lone = [&](int i) {
        const bool before = i > 0 && !IsNull(i - 1);
        const bool after = i + 1 < Count() && !IsNull(i + 1);
        return !before && !after;
    };
    if (!Pointer.Visible) {
        for (int i = 0; i < Count(); ++i)
            if (!IsNull(i) && lone(i)) {
                const QPointF at = positions[size_t(i)];
                // A lone point is drawn only if its whole 8x8 circle lies inside the clip.
                if (clip.contains(QRectF(at.x() - 4, at.y() - 4, 8, 8)))
                    DrawPointer(painter, TPointerStyle::Circle, at, 4, 4, ColorOf(i));
            }
        return;
    }
    // A pointer of the series colour on a pixel that already has one adds
    // nothing to the picture: dense series draw each pixel's pointer once.
    // Pointers are drawn whole or not at all, the same on every output.
    const QRect area = FChart->ChartRect().toAlignedRect().adjusted(-16, -16, 16, 16);
    std::vector<bool> drawn(size_t(std::max(0, area.width()) * std::max(0, area.height())), false);
    for (int i = 0; i < Count(); ++i) {
        if (IsNull(i))
            continue;
        const QPointF at = positions[size_t(i)];
        const bool single = lone(i);
        // A lone point's pointer has a half size of at least 4.
        const double hw = single ? std::max(Pointer.HorizSize, 4) : Pointer.HorizSize;
        const double hh = single ? std::max(Pointer.VertSize, 4) : Pointer.VertSize;
        if (!clip.contains(QRectF(at.x() - hw, at.y() - hh, 2 * hw, 2 * hh)))
            continue;
        const QColor color = ColorOf(i);
        const QPoint pixel = at.toPoint();
        // Only pointers of the series colour are deduplicated; per-point colours and lone points
        // are always drawn. Flags are row-major: in an area at (-16,-16) that is 632 wide, pixel
        // (10,20) is cell 36*632+26 = 22778.
        if (!single && color == SeriesColor && area.contains(pixel)) {
            const size_t cell = size_t(pixel.y() - area.top()) * size_t(area.width()) + size_t(pixel.x() - area.left());
            if (drawn[cell])
                continue;
            drawn[cell] = true;
        }
        DrawPointer(painter, Pointer.Style, at, hw, hh, color);
    }
}

void TLineSeries::DrawLegendSymbol(QPainter &painter, const QRectF &rect) const
{
    painter.setPen(QPen(SeriesColor, LineWidth));
    // The line crosses the symbol's middle, and its pointer has a half size of at least 3, so it
    // stays visible at small pointer sizes.
    const double y = rect.center().y();
    painter.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
    if (Pointer.Visible)
        DrawPointer(painter, Pointer.Style, rect.center(), std::max(Pointer.HorizSize, 3),
                    std::max(Pointer.VertSize, 3), SeriesColor);
}

