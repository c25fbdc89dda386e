// TChart: series list, axes, zoom, layout, drawing, and the widget's events.
#include "chart_component.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QWheelEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "errors.h"

using namespace ChartText;

namespace {

// Owns the chart's series and its five axes, and turns them into a picture inside a widget. Draw
// first calls CalculateLayout, which computes each axis range with ComputeRanges and then carves
// the title, the legend and the axis room out of the given rectangle. It then paints, in fixed
// layers: background, bevels, title, legend, back wall, grids, band fills, series, axes and
// finally marks. paintEvent keeps the picture in a pixmap until Invalidate marks it stale. Mouse
// and wheel handlers store a zoom pair on each axis, and ComputeRanges prefers that pair over a
// fixed or automatic range; they read pixel mappings left by the last layout, so they rely on an
// earlier Draw.
constexpr double TickLength = 4;
// CalculateLayout uses both constants to reserve room and DrawAxis uses them to place labels, so
// the measured room and the drawn labels agree only while both use these same values.
constexpr double LabelGap = 3;

}  // namespace

TChart::TChart(QWidget *parent) : QWidget(parent)
{
    // paintEvent copies a pixmap that covers the whole widget, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    DepthAxis.Visible = false;
}

TChart::~TChart() = default;

void TChart::AddSeries(std::unique_ptr<TChartSeries> series)
{
    // The series must be non-null and already bound to this chart; the chart takes ownership.
    Assert(series && series->ParentChart() == this, "chart");
    FSeries.push_back(std::move(series));
    Invalidate();
}

void TChart::RemoveAllSeries()
{
    // FLegendItems holds raw pointers into the series, so it is emptied together with them rather
    // than waiting for the next layout.
    FSeries.clear();
    FLegendItems.clear();
    Invalidate();
}

TChartAxis &TChart::Axis(TAxisKind kind)
{
    switch (kind) {
    case TAxisKind::Left: return LeftAxis;
    case TAxisKind::Right: return RightAxis;
    case TAxisKind::Top: return TopAxis;
    case TAxisKind::Bottom: return BottomAxis;
    case TAxisKind::Depth: return DepthAxis;
    }
    // Reached only for a value outside the enumerators; it keeps the function returning a
    // reference on every path.
    return LeftAxis;
}

const TChartAxis &TChart::Axis(TAxisKind kind) const
{
    // The const_cast only picks the member through the shared switch; nothing is modified.
    return const_cast<TChart *>(this)->Axis(kind);
}

void TChart::SetColor(const QColor &color)
{
    FColor = color;
    Invalidate();
}

void TChart::Invalidate()
{
    // The next paintEvent sees the flag and redraws the whole chart into the cache; update() only
    // schedules that paint.
    FCacheValid = false;
    update();
}

void TChart::Repaint()
{
    // Does not paint at once: like Invalidate, it only marks the cache stale and schedules a
    // paint.
    Invalidate();
}

void TChart::UndoZoom()
{
    // All five axes are reset, the depth axis included, although the zoom and pan handlers set
    // only the four outer ones.
    for (TChartAxis *axis : {&LeftAxis, &RightAxis, &TopAxis, &BottomAxis, &DepthAxis})
        axis->FZoom.reset();
    Invalidate();
}

bool TChart::Zoomed() const
{
    // The depth axis is not consulted, since no zoom handler sets it.
    return LeftAxis.FZoom || RightAxis.FZoom || TopAxis.FZoom || BottomAxis.FZoom;
}

void TChart::ZoomRect(const QRectF &pixels)
{
    // A drag made up or to the left still yields a positive width and height.
    const QRectF r = pixels.normalized();
    for (TChartAxis *axis : {&LeftAxis, &RightAxis, &TopAxis, &BottomAxis}) {
        double a, b;
        if (axis->Horizontal()) {
            // CalcPosPoint uses the pixel span from the last layout. Vertical axes run from bottom
            // to top, and inverted axes run backwards, so a > b is normal and is swapped below.
            a = axis->CalcPosPoint(r.left());
            b = axis->CalcPosPoint(r.right());
        } else {
            a = axis->CalcPosPoint(r.top());
            b = axis->CalcPosPoint(r.bottom());
        }
        if (a > b)
            std::swap(a, b);
        // An empty span, for example when CalcPosPoint returns FMin on an axis without pixel
        // length, leaves that axis's zoom unchanged.
        if (b > a)
            axis->FZoom = std::make_pair(a, b);
    }
    Invalidate();
}

void TChart::ZoomAbout(const QPointF &centre, double factor)
{
    // Rejects zero, negative and NaN factors. A factor below 1 zooms in and one above 1 zooms out.
    if (!(factor > 0))
        return;
    for (TChartAxis *axis : {&LeftAxis, &RightAxis, &TopAxis, &BottomAxis}) {
        const double pos = axis->Horizontal() ? centre.x() : centre.y();
        // The value under the pointer stays fixed. Working on the linear scale makes logarithmic
        // and date axes zoom evenly on screen.
        const double at = axis->Linear(axis->CalcPosPoint(pos));
        const double lo = axis->Linear(axis->CalcMinimum()), hi = axis->Linear(axis->CalcMaximum());
        // Example: range 0..10, pointer at 5, factor 0.8 gives a = 5 - 4 = 1 and b = 5 + 4 = 9.
        const double a = at + (lo - at) * factor, b = at + (hi - at) * factor;
        // The isfinite checks drop results that go through NaN, such as Linear of a non-positive
        // value on a logarithmic axis.
        if (std::isfinite(a) && std::isfinite(b) && b > a)
            axis->FZoom = std::make_pair(axis->Unlinear(a), axis->Unlinear(b));
    }
    Invalidate();
}

void TChart::Pan(const QPointF &pixels)
{
    for (TChartAxis *axis : {&LeftAxis, &RightAxis, &TopAxis, &BottomAxis}) {
        const double d = axis->Horizontal() ? pixels.x() : pixels.y();
        // Any reference pixel gives the same shift on a linear scale; the plot centre keeps it
        // inside the mapped span.
        const double origin = axis->Horizontal() ? FChartRect.center().x() : FChartRect.center().y();
        // The values move with the mouse: the value under origin + d goes to origin.
        const double shift = axis->Linear(axis->CalcPosPoint(origin - d)) - axis->Linear(axis->CalcPosPoint(origin));
        const double lo = axis->Linear(axis->CalcMinimum()) + shift, hi = axis->Linear(axis->CalcMaximum()) + shift;
        // An axis with no shift, such as a horizontal axis during a purely vertical move, keeps
        // its automatic or fixed range instead of gaining a zoom pair.
        if (std::isfinite(lo) && std::isfinite(hi) && hi > lo && shift != 0)
            axis->FZoom = std::make_pair(axis->Unlinear(lo), axis->Unlinear(hi));
    }
    Invalidate();
}

bool TChart::AxisShown(const TChartAxis &axis) const
{
    // The depth axis is never drawn, whatever its Visible flag says.
    if (!axis.Visible || axis.Kind() == TAxisKind::Depth)
        return false;
    // A fixed axis is drawn even with no series on it; an automatic one only
    // when something is drawn against it: no labels, no title either.
    return (axis.InUse() && (axis.FHasData || axis.FZoom)) || !axis.Automatic;
}

double TChart::PointerPad() const
{
    // Pad is the larger pointer dimension plus 2 px, over active line series with visible
    // pointers. Layout uses it to inset automatic axes, and Draw widens the series clip by it.
    double pad = 0;
    for (const auto &series : FSeries) {
        const auto *line = dynamic_cast<const TLineSeries *>(series.get());
        if (line && line->Active() && line->Pointer.Visible)
            pad = std::max(pad, double(std::max(line->Pointer.HorizSize, line->Pointer.VertSize)) + 2);
    }
    return pad;
}

double TChart::MarksPad() const
{
    // Thousands of bands share one font: it is measured once.
    double pad = 0;
    // Only the previously measured font is remembered: a run of bands with one font is measured
    // once, but alternating fonts are measured again each time.
    QString lastName;
    int lastSize = -1;
    bool lastBold = false;
    for (const auto &series : FSeries)
        if (series->Active() && series->Marks.Visible && dynamic_cast<const TArrowSeries *>(series.get())) {
            const TChartFontSpec &font = series->Marks.Font;
            if (font.Size == lastSize && font.Bold == lastBold && font.Name == lastName)
                continue;
            lastName = font.Name;
            lastSize = font.Size;
            lastBold = font.Bold;
            // The pad is one line of the mark font plus 3 px, taken over arrow series with visible
            // marks.
            pad = std::max(pad, LineHeight(font.Font()) + 3);
        }
    return pad;
}

void TChart::ComputeRanges()
{
    // Each series' extent once, for all the axes: a series of a million
    // points or a section of thousands of bands is read through once.
    struct TExtent {
        bool Any = false;
        double MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
    };
    // Kept index for index with FSeries; inactive series keep Any false and are skipped by every
    // axis.
    std::vector<TExtent> extents(FSeries.size());
    for (size_t k = 0; k < FSeries.size(); ++k)
        if (FSeries[k]->Active()) {
            TExtent &e = extents[k];
            // Extent gives false when the series has nothing to measure; that series then adds
            // nothing to non-logarithmic axes.
            e.Any = FSeries[k]->Extent(e.MinX, e.MaxX, e.MinY, e.MaxY);
        }
    for (TChartAxis *axis : {&LeftAxis, &RightAxis, &TopAxis, &BottomAxis, &DepthAxis}) {
        const bool horizontal = axis->Horizontal();
        double lo = 0, hi = 0;
        bool any = false, used = false;
        for (size_t k = 0; k < FSeries.size(); ++k) {
            const auto &series = FSeries[k];
            if (!series->Active())
                continue;
            // Horizontal axes match a series' HorizAxis kind and all others its VertAxis kind.
            if ((horizontal ? series->HorizAxis : series->VertAxis) != axis->Kind())
                continue;
            used = true;
            double minX, maxX, minY, maxY;
            // The point values are scanned here because a precomputed extent may include zero or
            // negative values, which have no logarithm.
            if (axis->Logarithmic) {
                // Only positive values have a place on a logarithmic axis.
                bool found = false;
                for (int i = 0; i < series->Count(); ++i) {
                    const double v = horizontal ? series->XValue(i) : series->YValue(i);
                    if (series->IsNull(i) || !(v > 0) || !std::isfinite(v))
                        continue;
                    if (!found) {
                        minX = maxX = minY = maxY = v;
                        found = true;
                    }
                    minX = minY = std::min(minX, v);
                    maxX = maxY = std::max(maxX, v);
                }
                if (!found)
                    continue;
            } else if (extents[k].Any) {
                minX = extents[k].MinX;
                maxX = extents[k].MaxX;
                minY = extents[k].MinY;
                maxY = extents[k].MaxY;
            } else {
                continue;
            }
            // The pair matching the axis direction is used.
            const double a = horizontal ? minX : minY, b = horizontal ? maxX : maxY;
            // Date-time values compare on the continuous day count.
            const double la = axis->Linear(a), lb = axis->Linear(b);
            if (!any) {
                lo = la;
                hi = lb;
                any = true;
            } else {
                lo = std::min(lo, la);
                hi = std::max(hi, lb);
            }
        }
        // FInUse is set when any active series is attached, even without data; FHasData only when
        // some value was counted. AxisShown and MakeTicks test both.
        axis->FInUse = used;
        axis->FHasData = any;
        // Precedence: zoom pair, then fixed Minimum..Maximum, then the data, then 0..1. SetRange
        // swaps a reversed pair and widens a single value into a range.
        if (axis->FZoom)
            axis->SetRange(axis->FZoom->first, axis->FZoom->second);
        else if (!axis->Automatic)
            axis->SetRange(axis->Minimum, axis->Maximum);
        else if (any)
            axis->SetRange(axis->Unlinear(lo), axis->Unlinear(hi));
        else
            axis->SetRange(0, 1);
    }
}

void TChart::CalculateLayout(const QRectF &rect)
{
    // Each block below takes its room from `inner` in turn, so title, legend and axes must keep
    // this order.
    ComputeRanges();
    QRectF inner = rect.marginsRemoved(QMarginsF(Margins));
    // Mirrors DrawBevels: 1 px for the border, 1 for the outer bevel, and 2 for the inner bevel,
    // which is drawn one pixel further in.
    const double bevel = (BevelOuter != TChartBevel::None ? 1 : 0) + (BevelInner != TChartBevel::None ? 2 : 0)
                         + (Border ? 1 : 0);
    inner.adjust(bevel, bevel, -bevel, -bevel);

    // Title lines on top.
    FTitleRect = QRectF();
    FTitleLines.clear();
    if (Title.Visible && !Title.Text.isEmpty()) {
        // A line wider than the chart wraps at its blanks; a word that still
        // does not fit makes the whole title smaller, down to 6 points.
        FTitleFont = Title.Font.Font();
        // Each pass rewraps and then shrinks the font by 10%. The loop stops when the widest line
        // fits, when the pixel size is 8 or less, or after eight passes.
        for (int pass = 0; pass < 8; ++pass) {
            FTitleLines = WrapLines(FTitleFont, Title.Text, inner.width() - 4);
            double widest = 0;
            for (const QString &line : FTitleLines)
                widest = std::max(widest, TextWidth(FTitleFont, line));
            if (widest <= inner.width() - 4 || FTitleFont.pixelSize() <= 8)
                break;
            // Example: 20 px goes to 18, then 16, 14, 12, 10, 9 and 8.
            FTitleFont.setPixelSize(std::max(8, int(FTitleFont.pixelSize() * 0.9)));
        }
        const double height = LineHeight(FTitleFont) * FTitleLines.size();
        FTitleRect = QRectF(inner.left(), inner.top(), inner.width(), height);
        // A 4 px gap separates the title from what follows.
        inner.setTop(inner.top() + height + 4);
    }

    // Legend: one entry per active series.
    FLegendItems.clear();
    FLegendRect = QRectF();
    if (Legend.Visible) {
        const QFont font = Legend.Font.Font();
        const double lineHeight = LineHeight(font) + 2;
        const double symbol = 22;
        // Entry width is the 22 px symbol, a 6 px gap, the title text, and 14 px of trailing
        // space, matching the positions used in DrawLegend.
        QList<std::pair<const TChartSeries *, double>> entries;
        for (const auto &series : FSeries)
            if (series->Active())
                entries.append({series.get(), symbol + 6 + TextWidth(font, series->Title) + 14});
        if (!entries.isEmpty()) {
            if (Legend.Alignment == TLegendAlignment::Top || Legend.Alignment == TLegendAlignment::Bottom) {
                // Rows of entries, centred, wrapped at the chart's width.
                QList<QList<std::pair<const TChartSeries *, double>>> rows(1);
                double rowWidth = 0;
                for (const auto &entry : entries) {
                    // A row breaks before an entry that would pass the inner width less 8 px. The
                    // first entry of a row always goes in, even when it alone is wider.
                    if (!rows.last().isEmpty() && rowWidth + entry.second > inner.width() - 8) {
                        rows.append(QList<std::pair<const TChartSeries *, double>>());
                        rowWidth = 0;
                    }
                    rows.last().append(entry);
                    rowWidth += entry.second;
                }
                double widest = 0;
                for (const auto &row : rows) {
                    double w = 0;
                    for (const auto &entry : row)
                        w += entry.second;
                    widest = std::max(widest, w);
                }
                // The height has 3 px of margin above and below the rows.
                const double height = rows.size() * lineHeight + 6;
                const double top = Legend.Alignment == TLegendAlignment::Top ? inner.top() : inner.bottom() - height;
                // The frame is sized to the widest row plus 4 px each side; each row is then
                // centred on its own.
                FLegendRect = QRectF(inner.center().x() - (widest + 8) / 2, top, widest + 8, height);
                for (int r = 0; r < rows.size(); ++r) {
                    double w = 0;
                    for (const auto &entry : rows[r])
                        w += entry.second;
                    double x = inner.center().x() - w / 2;
                    for (const auto &entry : rows[r]) {
                        FLegendItems.append({entry.first, QRectF(x, top + 3 + r * lineHeight, entry.second, lineHeight)});
                        x += entry.second;
                    }
                }
                // The plot loses the legend height plus a 6 px gap on that side.
                if (Legend.Alignment == TLegendAlignment::Top)
                    inner.setTop(inner.top() + height + 6);
                else
                    inner.setBottom(inner.bottom() - height - 6);
            } else {
                // Side legends use a single column, and their height is not limited to the room
                // available.
                double widest = 0;
                for (const auto &entry : entries)
                    widest = std::max(widest, entry.second);
                const double height = entries.size() * lineHeight + 6;
                const double left = Legend.Alignment == TLegendAlignment::Left ? inner.left()
                                                                                : inner.right() - widest - 8;
                FLegendRect = QRectF(left, inner.top(), widest + 8, height);
                for (int i = 0; i < entries.size(); ++i)
                    FLegendItems.append({entries[i].first, QRectF(left + 4, inner.top() + 3 + i * lineHeight,
                                                                  entries[i].second, lineHeight)});
                // Width lost is the widest entry plus 8 px of frame plus a 6 px gap.
                if (Legend.Alignment == TLegendAlignment::Left)
                    inner.setLeft(inner.left() + widest + 14);
                else
                    inner.setRight(inner.right() - widest - 14);
            }
        }
    }

    // Room for the axes: labels, ticks and titles outside the plot area.
    // Vertical labels are measured on a first set of ticks over the room left.
    auto titleHeight = [](const TChartAxis &axis) {
        return axis.TitleCaption.isEmpty() ? 0.0 : LineHeight(axis.TitleFont.Font()) + 4;
    };
    // Ticks are made over the full inner width before the side room is known. Only their line
    // count is used here; final ticks come later.
    auto horizontalRoom = [&](TChartAxis &axis) {
        if (!AxisShown(axis))
            return 0.0;
        // Date labels over sub-day steps take two lines: measure a first set
        // of ticks over the width at hand.
        axis.SetPixels(inner.left(), inner.right());
        axis.MakeTicks();
        int lines = 1;
        for (const TAxisTick &tick : axis.Ticks())
            lines = std::max(lines, TextLines(tick.Label));
        // Example: 4 + 3 + two label lines of 15 px + a 19 px title + 2 gives 58 px.
        return TickLength + LabelGap + LineHeight(axis.LabelsFont.Font()) * lines + titleHeight(axis) + 2;
    };
    double bottomRoom = horizontalRoom(BottomAxis);
    double topRoom = horizontalRoom(TopAxis);
    auto verticalRoom = [&](TChartAxis &axis, double length) {
        if (!AxisShown(axis))
            return 0.0;
        // The tick count depends on the length, so the widest label is measured on the height left
        // after the top and bottom room.
        axis.SetPixels(0, length);
        axis.MakeTicks();
        double widest = 0;
        const QFont font = axis.LabelsFont.Font();
        for (const TAxisTick &tick : axis.Ticks())
            widest = std::max(widest, TextWidth(font, tick.Label));
        return TickLength + LabelGap + widest + titleHeight(axis) + 4;
    };
    // Kept at least 1 px, since MakeTicks makes no ticks below one pixel of length.
    const double verticalLength = std::max(1.0, inner.height() - bottomRoom - topRoom);
    const double leftRoom = verticalRoom(LeftAxis, verticalLength);
    const double rightRoom = verticalRoom(RightAxis, verticalLength);
    // Half a label's width at either end of the bottom axis, so end labels fit.
    const double endRoom = AxisShown(BottomAxis) || AxisShown(TopAxis) ? 18 : 0;

    // Without a top axis the plot keeps a 4 px top gap, unless marks are present; those are padded
    // per axis below.
    QRectF plot(inner.left() + std::max(leftRoom, endRoom), inner.top() + std::max(topRoom, MarksPad() > 0 ? 0.0 : 4.0),
                0, 0);
    plot.setRight(inner.right() - std::max(rightRoom, endRoom));
    plot.setBottom(inner.bottom() - bottomRoom);
    // At least one pixel each way keeps the value-to-pixel mapping from dividing by zero.
    if (plot.width() < 1)
        plot.setWidth(1);
    if (plot.height() < 1)
        plot.setHeight(1);
    FChartRect = plot;

    // Automatic axes keep their pointers and arrow marks inside the plot area.
    const double pointerPad = PointerPad();
    const double marksPad = MarksPad();
    // Each axis gets its final pixel span here, and its ticks are rebuilt, since the count and
    // positions depend on that span.
    for (TChartAxis *axis : {&LeftAxis, &RightAxis, &TopAxis, &BottomAxis, &DepthAxis}) {
        // Only automatic, unzoomed axes are padded; fixed and zoomed ranges map exactly onto the
        // plot edges.
        const bool automatic = axis->Automatic && !axis->FZoom;
        if (axis->Horizontal()) {
            const double pad = automatic ? pointerPad : 0;
            axis->SetPixels(plot.left() + pad, plot.right() - pad);
        } else {
            double lowPad = automatic ? pointerPad : 0;   // at the minimum
            double highPad = lowPad;                       // at the maximum
            if (automatic) {
                // Marks stand above their points: room at the top edge.
                (axis->Inverted ? lowPad : highPad) = std::max(axis->Inverted ? lowPad : highPad, marksPad);
                highPad = std::max(highPad, axis->MaxEndPad);
            }
            // FStart is the bottom and FEnd the top, so values rise upwards unless Inverted swaps
            // them in CalcPosValue.
            axis->SetPixels(plot.bottom() - lowPad, plot.top() + highPad);
        }
        axis->MakeTicks();
    }
}

void TChart::DrawBevels(QPainter &painter, const QRectF &rect)
{
    // Raised bevels are light at top and left and dark at bottom and right; lowered bevels swap
    // the two colours.
    auto bevel = [&](const QRectF &r, TChartBevel kind) {
        if (kind == TChartBevel::None)
            return;
        const QColor light = kind == TChartBevel::Raised ? QColor(Qt::white) : QColor(128, 128, 128);
        const QColor dark = kind == TChartBevel::Raised ? QColor(128, 128, 128) : QColor(Qt::white);
        // Half-pixel insets put the one-pixel lines on pixel centres.
        const QRectF e = r.adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(light, 1));
        painter.drawLine(e.topLeft(), e.topRight());
        painter.drawLine(e.topLeft(), e.bottomLeft());
        painter.setPen(QPen(dark, 1));
        painter.drawLine(e.bottomLeft(), e.bottomRight());
        painter.drawLine(e.topRight(), e.bottomRight());
    };
    QRectF r = rect;
    if (Border) {
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
        // Each frame uses one pixel. The inner bevel is drawn one pixel further in, which gives
        // the 2 px counted in CalculateLayout.
        r.adjust(1, 1, -1, -1);
    }
    if (BevelOuter != TChartBevel::None) {
        bevel(r, BevelOuter);
        r.adjust(1, 1, -1, -1);
    }
    if (BevelInner != TChartBevel::None)
        bevel(r.adjusted(1, 1, -1, -1), BevelInner);
}

void TChart::DrawGrid(QPainter &painter, const TChartAxis &axis)
{
    if (!AxisShown(axis) || !axis.Grid.Visible || axis.Ticks().isEmpty())
        return;
    painter.setPen(axis.Grid.Pen);
    QList<double> positions;
    const auto &ticks = axis.Ticks();
    // Centred grids use midpoints plus half a step beyond each end, the step taken from the first
    // pair. Example: ticks at 100, 140 and 180 give 80, 120, 160 and 200.
    if (axis.Grid.Centered) {
        for (int i = 1; i < ticks.size(); ++i)
            positions.append((ticks[i - 1].Pos + ticks[i].Pos) / 2);
        if (ticks.size() >= 2) {
            const double step = ticks[1].Pos - ticks[0].Pos;
            positions.prepend(ticks.first().Pos - step / 2);
            positions.append(ticks.last().Pos + step / 2);
        }
    } else {
        for (const TAxisTick &tick : ticks)
            positions.append(tick.Pos);
    }
    const QRectF plot = FChartRect;
    for (double pos : positions) {
        if (axis.Horizontal()) {
            // Lines within half a pixel of the plot edge, or outside it, are skipped, so they
            // neither overdraw the axis line nor leave the plot.
            if (pos > plot.left() + 0.5 && pos < plot.right() - 0.5)
                painter.drawLine(QPointF(pos, plot.top()), QPointF(pos, plot.bottom()));
        } else if (pos > plot.top() + 0.5 && pos < plot.bottom() - 0.5) {
            painter.drawLine(QPointF(plot.left(), pos), QPointF(plot.right(), pos));
        }
    }
}

void TChart::DrawAxis(QPainter &painter, const TChartAxis &axis)
{
    if (!AxisShown(axis))
        return;
    const QRectF plot = FChartRect;
    const QFont font = axis.LabelsFont.Font();
    const double lineHeight = LineHeight(font);
    const QPen axisPen(Qt::black, 1);
    painter.setFont(font);
    // The title is placed beyond the farthest label, so the ticks must be drawn first.
    double labelExtent = 0;  // how far the labels reach from the axis line

    switch (axis.Kind()) {
    case TAxisKind::Left:
    case TAxisKind::Right: {
        const bool left = axis.Kind() == TAxisKind::Left;
        const double x = left ? plot.left() : plot.right();
        if (axis.AxisLineVisible) {
            painter.setPen(axisPen);
            painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        }
        for (const TAxisTick &tick : axis.Ticks()) {
            painter.setPen(axisPen);
            painter.drawLine(QPointF(x, tick.Pos), QPointF(left ? x - TickLength : x + TickLength, tick.Pos));
            const double width = TextWidth(font, tick.Label);
            labelExtent = std::max(labelExtent, width);
            // Left labels end LabelGap past the tick and are right-aligned; right labels start
            // there. Both are centred vertically on the tick.
            const QRectF box = left ? QRectF(x - TickLength - LabelGap - width, tick.Pos - lineHeight / 2, width,
                                             lineHeight)
                                    : QRectF(x + TickLength + LabelGap, tick.Pos - lineHeight / 2, width, lineHeight);
            painter.setPen(axis.LabelsFont.Color);
            painter.drawText(box, (left ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextDontClip,
                             tick.Label);
        }
        if (!axis.TitleCaption.isEmpty()) {
            const QFont titleFont = axis.TitleFont.Font();
            const double titleHeight = LineHeight(titleFont);
            const double offset = TickLength + LabelGap + labelExtent + 4;
            painter.save();
            painter.setFont(titleFont);
            painter.setPen(axis.TitleFont.Color);
            // Left reads upwards, right reads downwards.
            if (left) {
                // The origin moves to a point beside the plot's vertical centre before rotating;
                // the text box below then spans the plot height, centred on that origin.
                painter.translate(x - offset - titleHeight, plot.center().y());
                painter.rotate(-90);
            } else {
                painter.translate(x + offset + titleHeight, plot.center().y());
                painter.rotate(90);
            }
            painter.drawText(QRectF(-plot.height() / 2, 0, plot.height(), titleHeight),
                             Qt::AlignCenter | Qt::TextDontClip, axis.TitleCaption);
            painter.restore();
        }
        break;
    }
    case TAxisKind::Bottom:
    case TAxisKind::Top: {
        const bool bottom = axis.Kind() == TAxisKind::Bottom;
        const double y = bottom ? plot.bottom() : plot.top();
        if (axis.AxisLineVisible) {
            painter.setPen(axisPen);
            painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        }
        for (const TAxisTick &tick : axis.Ticks()) {
            painter.setPen(axisPen);
            painter.drawLine(QPointF(tick.Pos, y), QPointF(tick.Pos, bottom ? y + TickLength : y - TickLength));
            const double width = TextWidth(font, tick.Label);
            const double height = lineHeight * TextLines(tick.Label);
            labelExtent = std::max(labelExtent, height);
            // The label is centred on the tick with 1 px of slack each side. Top-axis labels grow
            // upwards from the tick, bottom-axis labels downwards.
            const QRectF box(tick.Pos - width / 2 - 1, bottom ? y + TickLength + LabelGap
                                                              : y - TickLength - LabelGap - height,
                             width + 2, height);
            painter.setPen(axis.LabelsFont.Color);
            painter.drawText(box, Qt::AlignHCenter | (bottom ? Qt::AlignTop : Qt::AlignBottom) | Qt::TextDontClip,
                             tick.Label);
        }
        if (!axis.TitleCaption.isEmpty()) {
            const QFont titleFont = axis.TitleFont.Font();
            const double titleHeight = LineHeight(titleFont);
            // A title keeps its place even when there are no ticks, because at least one label
            // line is counted.
            const double offset = TickLength + LabelGap + std::max(labelExtent, lineHeight) + 3;
            painter.setFont(titleFont);
            painter.setPen(axis.TitleFont.Color);
            const QRectF box(plot.left(), bottom ? y + offset : y - offset - titleHeight, plot.width(), titleHeight);
            painter.drawText(box, Qt::AlignCenter | Qt::TextDontClip, axis.TitleCaption);
        }
        break;
    }
    case TAxisKind::Depth:
        break;
    }
}

void TChart::DrawLegend(QPainter &painter)
{
    // The list is empty when the legend is hidden or no series is active.
    if (FLegendItems.isEmpty())
        return;
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(FLegendRect.adjusted(0.5, 0.5, -0.5, -0.5));
    const QFont font = Legend.Font.Font();
    painter.setFont(font);
    for (const auto &[series, box] : FLegendItems) {
        // Symbol size and offset match the 22 px and 6 px reserved per entry in CalculateLayout.
        const QRectF symbol(box.left() + 6, box.center().y() - 4, 22, 8);
        // Save and restore keep whatever pen and brush the series sets from reaching the legend
        // text.
        painter.save();
        series->DrawLegendSymbol(painter, symbol);
        painter.restore();
        painter.setPen(Legend.Font.Color);
        painter.drawText(QRectF(symbol.right() + 6, box.top(), box.right() - symbol.right() - 6, box.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, series->Title);
    }
}

void TChart::DrawFills(QPainter &painter) const
{
    // A deep well has many bands thinner than a pixel: a run of them one
    // under the other with the same picture is filled as one rectangle (the
    // pictures lie on one grid, so the run looks as its bands would). Their
    // heads, under a pixel high, add nothing that shows.
    struct TRun {
        const TArrowSeries *First = nullptr;
        QRectF Body;
        double EndValue = 0;
    } run;
    // The run's union is filled with the back colour and then the pattern brush over it, clipped
    // to the series area; the run is then cleared.
    const auto flush = [&] {
        if (run.First) {
            const QRectF body = run.Body & FSeriesClip;
            if (!body.isEmpty()) {
                painter.fillRect(body, run.First->BrushBackColor);
                painter.fillRect(body, QBrush(run.First->PointerBrush));
            }
        }
        run = TRun();
    };
    for (const auto &series : FSeries) {
        if (!series->Active())
            continue;
        const auto *band = dynamic_cast<const TArrowSeries *>(series.get());
        bool thin = false;
        QRectF body;
        // Only a single, non-null, vertical band (same start and end X) with a picture brush and
        // without Dark3D can join a run.
        if (band && band->Count() == 1 && !band->IsNull(0) && !band->PointerBrush.isNull() && !band->Dark3D
            && band->XValue(0) == band->EndXValue(0)) {
            const TChartAxis &xAxis = Axis(band->HorizAxis), &yAxis = Axis(band->VertAxis);
            const double x = xAxis.CalcPosValue(band->XValue(0));
            const double y0 = yAxis.CalcPosValue(band->YValue(0)), y1 = yAxis.CalcPosValue(band->EndYValue(0));
            // The body is half the arrow width wide: a quarter each side of x.
            const double half = band->ArrowWidth / 4.0;
            body = QRectF(QPointF(x - half, std::min(y0, y1)), QPointF(x + half, std::max(y0, y1)));
            // Only bodies less than one pixel high are merged; taller ones are drawn normally.
            thin = std::isfinite(body.height()) && body.height() > 0 && body.height() < 1;
        }
        // A band joins only with the same X, width, picture, back colour, and a start that exactly
        // equals the previous end. Example: 100–100.2 then 100.2–100.5 join.
        if (thin && run.First && run.First->XValue(0) == band->XValue(0) && run.First->ArrowWidth == band->ArrowWidth
            && run.First->PointerBrush.cacheKey() == band->PointerBrush.cacheKey()
            && run.First->BrushBackColor == band->BrushBackColor && run.EndValue == band->YValue(0)) {
            run.Body = run.Body.united(body);
            run.EndValue = band->EndYValue(0);
            continue;
        }
        // A pending run is filled before any other series draws, so the stacking order of the
        // series is kept.
        flush();
        if (thin) {
            run.First = band;
            run.Body = body;
            run.EndValue = band->EndYValue(0);
            continue;
        }
        series->DrawFill(painter);
    }
    // The last run is filled after the loop.
    flush();
}

void TChart::Draw(QPainter &painter, const QRectF &rect)
{
    // The layout is recomputed on every draw, so ticks, CalcPosValue and zoom read back the state
    // of the last rectangle drawn.
    CalculateLayout(rect);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setClipRect(rect);
    painter.fillRect(rect, FColor);
    DrawBevels(painter, rect);

    if (!FTitleRect.isNull()) {
        const double height = LineHeight(FTitleFont);
        painter.setFont(FTitleFont);
        painter.setPen(Title.Font.Color);
        for (int i = 0; i < FTitleLines.size(); ++i)
            painter.drawText(QRectF(FTitleRect.left(), FTitleRect.top() + i * height, FTitleRect.width(), height),
                             Qt::AlignCenter | Qt::TextDontClip, FTitleLines[i]);
    }
    DrawLegend(painter);

    if (BackWallColor.isValid())
        painter.fillRect(FChartRect, BackWallColor);
    // Grid lines are drawn without antialiasing so that thin lines are not blurred across two
    // pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const TChartAxis *axis : {&LeftAxis, &RightAxis, &TopAxis, &BottomAxis})
        DrawGrid(painter, *axis);
    painter.setRenderHint(QPainter::Antialiasing, true);

    // Series inside the plot area, with room for pointers on its edges. The
    // series keep to it by geometry, so every output shows the same picture.
    const double pad = PointerPad();
    // Stored in a member because the flush step in DrawFills clips merged runs to the same
    // rectangle.
    FSeriesClip = FChartRect.adjusted(-pad, -pad, pad, pad).intersected(rect);
    painter.save();
    painter.setClipRect(FSeriesClip);
    bool pictures = false;
    for (const auto &series : FSeries)
        pictures = pictures || (series->Active() && series->HasPictureFill());
    // Only the SVG paint engine takes the raster path for picture fills.
    const bool vector = painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::SVG;
    if (pictures && vector) {
        // SVG has no clip nor tiled fill that every reader keeps: the filled
        // bands go in as one picture of the plot area at twice the resolution,
        // the lines and texts over it stay vectors.
        const double scale = 2;
        // expandedTo keeps the image at least 1×1 when the clip rectangle is empty.
        QImage fills((FSeriesClip.size() * scale).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        fills.fill(Qt::transparent);
        QPainter fillPainter(&fills);
        fillPainter.setRenderHint(QPainter::Antialiasing, true);
        fillPainter.scale(scale, scale);
        // Series draw in chart coordinates; the scale and the offset place them into the image.
        fillPainter.translate(-FSeriesClip.topLeft());
        DrawFills(fillPainter);
        fillPainter.end();
        // The image is drawn into the clip rectangle, which scales it back to half size.
        painter.drawImage(FSeriesClip, fills);
    } else {
        DrawFills(painter);
    }
    // Lines and points go over the fills.
    for (const auto &series : FSeries)
        if (series->Active())
            series->Draw(painter);
    painter.restore();

    // Axes are drawn after the series, outside the series clip, so they cover anything drawn in
    // the padding.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const TChartAxis *axis : {&LeftAxis, &RightAxis, &TopAxis, &BottomAxis})
        DrawAxis(painter, *axis);
    painter.setRenderHint(QPainter::Antialiasing, true);

    // No save and restore per series: each sets what it draws with, and a
    // vector output would write a group for every one of thousands of bands.
    for (const auto &series : FSeries)
        if (series->Active())
            series->DrawMarks(painter);
    painter.restore();
}
QSize TChart::sizeHint() const
{
    return DesignSize;
}

QSize TChart::minimumSizeHint() const
{
    return QSize(200, 150);
}

void TChart::paintEvent(QPaintEvent *)
{
    // The picture is drawn once and shown again until the chart changes or
    // the widget takes another size: repaints of a big section cost a copy.
    const double ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // The cache is rebuilt when it is stale or the size or ratio changed. Example: a 400×300
    // widget at ratio 1.5 needs a 600×450 pixmap.
    if (!FCacheValid || FCache.size() != pixels || FCache.devicePixelRatio() != ratio) {
        FCache = QPixmap(pixels);
        FCache.setDevicePixelRatio(ratio);
        QPainter cache(&FCache);
        // Drawn in logical coordinates; the pixmap's device pixel ratio scales them.
        Draw(cache, QRectF(rect()));
        cache.end();
        FCacheValid = true;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, FCache);
    // The drag frame is painted over the cached picture without invalidating it, so a drag in
    // progress costs only a pixmap copy.
    if (FDragging) {
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(FDragFrom, FDragTo).normalized());
    }
}

void TChart::mousePressEvent(QMouseEvent *event)
{
    // Middle button starts a pan and left button a zoom drag, each only when it begins inside the
    // plot.
    if (AllowPan && event->button() == Qt::MiddleButton && FChartRect.contains(event->position())) {
        FPanning = true;
        FPanFrom = event->position();
        setCursor(Qt::ClosedHandCursor);
    }
    if (AllowZoom && event->button() == Qt::LeftButton && FChartRect.contains(event->position())) {
        FDragging = true;
        FDragFrom = FDragTo = event->position().toPoint();
    }
    QWidget::mousePressEvent(event);
}

void TChart::mouseMoveEvent(QMouseEvent *event)
{
    if (FDragging) {
        FDragTo = event->position().toPoint();
        update();
    }
    if (FPanning) {
        // Only the motion since the last event is applied, because FPanFrom moves along. Each move
        // invalidates, so the chart redraws per move.
        Pan(event->position() - FPanFrom);
        FPanFrom = event->position();
    }
    QWidget::mouseMoveEvent(event);
}

void TChart::mouseReleaseEvent(QMouseEvent *event)
{
    if (FDragging && event->button() == Qt::LeftButton) {
        FDragging = false;
        FDragTo = event->position().toPoint();
        // Example: a delta of (2, 50) does nothing, (10, 10) zooms, and (-5, 10) undoes the zoom.
        const QPoint delta = FDragTo - FDragFrom;
        // Right and down zooms in; a drag the other way restores the ranges.
        if (delta.x() > 3 && delta.y() > 3)
            ZoomRect(QRectF(FDragFrom, FDragTo));
        else if (delta.x() < -3 || delta.y() < -3)
            UndoZoom();
        update();
    }
    if (FPanning && event->button() == Qt::MiddleButton) {
        FPanning = false;
        unsetCursor();
    }
    QWidget::mouseReleaseEvent(event);
}

void TChart::wheelEvent(QWheelEvent *event)
{
    // Ctrl+wheel zooms about the pointer; the plain wheel scrolls the page.
    if (AllowPan && (event->modifiers() & Qt::ControlModifier) && FChartRect.contains(event->position())) {
        // Wheel deltas come in eighths of a degree, 120 per notch. One notch forward gives 0.8
        // (zoom in); one back gives 1.25.
        const double steps = event->angleDelta().y() / 120.0;
        if (steps != 0)
            ZoomAbout(event->position(), std::pow(0.8, steps));
        // Accepting stops the event from reaching the parent, so the page does not scroll while
        // zooming.
        event->accept();
        return;
    }
    QWidget::wheelEvent(event);
}
