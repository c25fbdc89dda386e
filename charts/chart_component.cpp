#include "chart_component.h"

#include <QBuffer>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <limits>

#include "dates.h"
#include "errors.h"
#include "format_settings.h"

namespace {

constexpr double TickLength = 4;
constexpr double LabelGap = 3;

double LineHeight(const QFont &font)
{
    return QFontMetricsF(font).height();
}

double TextWidth(const QFont &font, const QString &text)
{
    double width = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        width = std::max(width, QFontMetricsF(font).horizontalAdvance(line));
    return width;
}

int TextLines(const QString &text)
{
    return int(text.count(QLatin1Char('\n'))) + 1;
}

// Day steps of a date-time axis, smallest first. Months and years are
// counted on the calendar, the others on the continuous day count.
struct TDateStep {
    double Days;     // approximate length, for choosing
    int Months;      // calendar months (0 for fixed steps)
    const char *Format;
};

const TDateStep DateSteps[] = {
    {1.0 / 1440, 0, "t"},   {2.0 / 1440, 0, "t"},   {5.0 / 1440, 0, "t"},  {10.0 / 1440, 0, "t"},
    {15.0 / 1440, 0, "t"},  {30.0 / 1440, 0, "t"},  {1.0 / 24, 0, "t"},    {2.0 / 24, 0, "t"},
    {3.0 / 24, 0, "t"},     {6.0 / 24, 0, "t"},     {12.0 / 24, 0, "t"},   {1, 0, "d"},
    {2, 0, "d"},            {7, 0, "d"},            {14, 0, "d"},          {30.44, 1, "m"},
    {61, 2, "m"},           {91.3, 3, "m"},         {182.6, 6, "m"},       {365.25, 12, "y"},
    {730.5, 24, "y"},       {1826, 60, "y"},        {3652, 120, "y"},      {7305, 240, "y"},
    {18262, 600, "y"},      {36525, 1200, "y"},
};

// The user's short date, with the year in full: a graph may span centuries.
QString ShortDatePattern()
{
    QString pattern = FormatSettings().ShortDateFormat;
    if (!pattern.contains(QStringLiteral("yyyy")))
        pattern.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return pattern;
}

QString DateLabel(TDateTime value, char format)
{
    switch (format) {
    case 't':
        return FormatDateTime(ShortDatePattern(), value) + QLatin1Char('\n')
               + FormatDateTime(QStringLiteral("hh:nn"), value);
    case 'd':
        return FormatDateTime(ShortDatePattern(), value);
    case 'm':
        return FormatDateTime(QStringLiteral("mm/yyyy"), value);
    default:
        return FormatDateTime(QStringLiteral("yyyy"), value);
    }
}

QPointF Perpendicular(const QPointF &unit)
{
    return QPointF(-unit.y(), unit.x());
}

}  // namespace

QColor ChartColorAuto()
{
    return QColor();
}

QColor ChartColorNone()
{
    return QColor(Qt::transparent);
}

bool IsChartColorNone(const QColor &color)
{
    return color.isValid() && color.alpha() == 0;
}

QColor ColorFromNumber(int bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QFont TChartFontSpec::Font() const
{
    QFont font(Name);
    // Points at 96 dpi, as pixels: the painter's transform then scales text
    // like everything else on a printer or an enlarged image.
    font.setPixelSize(std::max(1, int(std::lround(Size * 96.0 / 72.0))));
    font.setBold(Bold);
    return font;
}

// ---------------------------------------------------------------------------
// Axis

TChartAxis::TChartAxis(TChart *chart, TAxisKind kind) : FChart(chart), FKind(kind)
{
    // One grid per direction is enough; the opposite axes start without.
    Grid.Visible = kind == TAxisKind::Left || kind == TAxisKind::Bottom;
}

void TChartAxis::SetMinMax(double minimum, double maximum)
{
    Automatic = false;
    Minimum = minimum;
    Maximum = maximum;
}

double TChartAxis::Linear(double value) const
{
    return DateTime ? ContinuousDays(value) : value;
}

double TChartAxis::Unlinear(double linear) const
{
    return DateTime ? FromContinuousDays(linear) : linear;
}

void TChartAxis::SetRange(double min, double max)
{
    if (min > max)
        std::swap(min, max);
    if (!(max > min)) {
        // One value only: a range round it, a day wide on a date axis.
        const double half = DateTime ? 1.0 : (min == 0 ? 1.0 : std::abs(min) * 0.1);
        if (DateTime) {
            min = FromContinuousDays(ContinuousDays(min) - half);
            max = FromContinuousDays(ContinuousDays(max) + half);
        } else {
            min -= half;
            max += half;
        }
    }
    FMin = min;
    FMax = max;
}

void TChartAxis::SetPixels(double start, double end)
{
    FStart = start;
    FEnd = end;
}

double TChartAxis::CalcPosValue(double value) const
{
    const double lmin = Linear(FMin), lmax = Linear(FMax);
    const double t = (Linear(value) - lmin) / (lmax - lmin);
    double from = FStart, to = FEnd;
    if (Inverted)
        std::swap(from, to);
    return from + t * (to - from);
}

double TChartAxis::CalcPosPoint(double pos) const
{
    double from = FStart, to = FEnd;
    if (Inverted)
        std::swap(from, to);
    if (to == from)
        return FMin;
    const double t = (pos - from) / (to - from);
    const double lmin = Linear(FMin), lmax = Linear(FMax);
    return Unlinear(lmin + t * (lmax - lmin));
}

QString TChartAxis::ValueLabel(double value, double step) const
{
    const int decimals = std::clamp(int(-std::floor(std::log10(step) + 1e-9)), 0, 10);
    if (std::abs(value) < step * 1e-6)
        value = 0;
    QString text = QString::number(value, 'f', decimals);
    return text.replace(QLatin1Char('.'), FormatSettings().DecimalSeparator);
}

void TChartAxis::MakeTicks()
{
    FTicks.clear();
    if (!FHasData && Automatic && !FZoom)
        return;
    const QFont font = LabelsFont.Font();
    const double length = std::abs(FEnd - FStart);
    const double lmin = Linear(FMin), lmax = Linear(FMax);
    const double range = lmax - lmin;
    if (length < 1 || !(range > 0))
        return;

    if (DateTime) {
        // The smallest step whose labels do not run into each other.
        const TDateStep *chosen = &DateSteps[std::size(DateSteps) - 1];
        for (const TDateStep &step : DateSteps) {
            const QString sample = DateLabel(FromContinuousDays(lmin), step.Format[0]);
            const double spacing = Horizontal() ? TextWidth(font, sample) + 14
                                                : LineHeight(font) * TextLines(sample) + 10;
            if (range / step.Days * spacing <= length) {
                chosen = &step;
                break;
            }
        }
        const char format = chosen->Format[0];
        auto add = [&](double linear) {
            if (linear < lmin - 1e-9 || linear > lmax + 1e-9)
                return;
            const TDateTime value = FromContinuousDays(linear);
            FTicks.append({value, CalcPosValue(value), DateLabel(value, format)});
        };
        if (chosen->Months > 0) {
            int year, month, day;
            DecodeDate(FromContinuousDays(std::floor(lmin)), year, month, day);
            int index = year * 12 + (month - 1);
            index -= index % chosen->Months;
            for (int guard = 0; guard < 10000; ++guard, index += chosen->Months) {
                if (index / 12 > 9999)
                    break;
                const double linear = ContinuousDays(EncodeDate(index / 12, index % 12 + 1, 1));
                if (linear > lmax + 1e-9)
                    break;
                add(linear);
            }
        } else {
            const double step = chosen->Days;
            // Whole minutes avoid drift in the labels.
            const double first = std::ceil(lmin / step - 1e-9) * step;
            for (int i = 0; i < 10000; ++i) {
                const double linear = std::round((first + i * step) * 1440.0) / 1440.0;
                if (linear > lmax + 1e-9)
                    break;
                add(linear);
            }
        }
        return;
    }

    const double spacing = Horizontal() ? std::max(TextWidth(font, ValueLabel(FMin, range / 10)),
                                                   TextWidth(font, ValueLabel(FMax, range / 10))) + 16
                                        : LineHeight(font) * 2;
    const double wanted = std::max(1.0, length / spacing);
    const double raw = range / wanted;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double step = magnitude * 10;
    for (const double nice : {1.0, 2.0, 5.0, 10.0})
        if (nice * magnitude >= raw) {
            step = nice * magnitude;
            break;
        }
    const double first = std::ceil(lmin / step - 1e-9) * step;
    for (int i = 0; i < 1000; ++i) {
        const double value = first + i * step;
        if (value > lmax + step * 1e-9)
            break;
        FTicks.append({value, CalcPosValue(value), ValueLabel(value, step)});
    }
}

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
        if (IsNull(i))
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
        if (IsNull(i))
            continue;
        minX = std::min(minX, FX1[i]);
        maxX = std::max(maxX, FX1[i]);
        minY = std::min(minY, FY1[i]);
        maxY = std::max(maxY, FY1[i]);
        any = true;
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
    if (length < 0.5)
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
            painter.fillPath(path, BrushBackColor);
            painter.save();
            painter.setClipPath(path, Qt::IntersectClip);
            painter.drawTiledPixmap(path.boundingRect(), PointerBrush);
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

// ---------------------------------------------------------------------------
// Chart

TChart::TChart(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    DepthAxis.Visible = false;
}

TChart::~TChart() = default;

void TChart::AddSeries(std::unique_ptr<TChartSeries> series)
{
    Assert(series && series->ParentChart() == this, "chart");
    FSeries.push_back(std::move(series));
    update();
}

void TChart::RemoveAllSeries()
{
    FSeries.clear();
    FLegendItems.clear();
    update();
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
    return LeftAxis;
}

const TChartAxis &TChart::Axis(TAxisKind kind) const
{
    return const_cast<TChart *>(this)->Axis(kind);
}

void TChart::SetColor(const QColor &color)
{
    FColor = color;
    update();
}

void TChart::Repaint()
{
    update();
}

void TChart::UndoZoom()
{
    for (TChartAxis *axis : {&LeftAxis, &RightAxis, &TopAxis, &BottomAxis, &DepthAxis})
        axis->FZoom.reset();
    update();
}

bool TChart::Zoomed() const
{
    return LeftAxis.FZoom || RightAxis.FZoom || TopAxis.FZoom || BottomAxis.FZoom;
}

void TChart::ZoomRect(const QRectF &pixels)
{
    const QRectF r = pixels.normalized();
    for (TChartAxis *axis : {&LeftAxis, &RightAxis, &TopAxis, &BottomAxis}) {
        double a, b;
        if (axis->Horizontal()) {
            a = axis->CalcPosPoint(r.left());
            b = axis->CalcPosPoint(r.right());
        } else {
            a = axis->CalcPosPoint(r.top());
            b = axis->CalcPosPoint(r.bottom());
        }
        if (a > b)
            std::swap(a, b);
        if (b > a)
            axis->FZoom = std::make_pair(a, b);
    }
    update();
}

bool TChart::AxisShown(const TChartAxis &axis) const
{
    if (!axis.Visible || axis.Kind() == TAxisKind::Depth)
        return false;
    // A fixed axis is drawn even with no series on it; an automatic one only
    // when something is drawn against it.
    return axis.InUse() || !axis.Automatic;
}

double TChart::PointerPad() const
{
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
    double pad = 0;
    for (const auto &series : FSeries)
        if (series->Active() && series->Marks.Visible && dynamic_cast<const TArrowSeries *>(series.get()))
            pad = std::max(pad, LineHeight(series->Marks.Font.Font()) + 3);
    return pad;
}

void TChart::ComputeRanges()
{
    for (TChartAxis *axis : {&LeftAxis, &RightAxis, &TopAxis, &BottomAxis, &DepthAxis}) {
        const bool horizontal = axis->Horizontal();
        double lo = 0, hi = 0;
        bool any = false, used = false;
        for (const auto &series : FSeries) {
            if (!series->Active())
                continue;
            if ((horizontal ? series->HorizAxis : series->VertAxis) != axis->Kind())
                continue;
            used = true;
            double minX, maxX, minY, maxY;
            if (!series->Extent(minX, maxX, minY, maxY))
                continue;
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
        axis->FInUse = used;
        axis->FHasData = any;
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
    ComputeRanges();
    QRectF inner = rect.marginsRemoved(QMarginsF(Margins));
    const double bevel = (BevelOuter != TChartBevel::None ? 1 : 0) + (BevelInner != TChartBevel::None ? 2 : 0)
                         + (Border ? 1 : 0);
    inner.adjust(bevel, bevel, -bevel, -bevel);

    // Title lines on top.
    FTitleRect = QRectF();
    if (Title.Visible && !Title.Text.isEmpty()) {
        const double height = LineHeight(Title.Font.Font()) * Title.Text.size();
        FTitleRect = QRectF(inner.left(), inner.top(), inner.width(), height);
        inner.setTop(inner.top() + height + 4);
    }

    // Legend: one entry per active series.
    FLegendItems.clear();
    FLegendRect = QRectF();
    if (Legend.Visible) {
        const QFont font = Legend.Font.Font();
        const double lineHeight = LineHeight(font) + 2;
        const double symbol = 22;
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
                const double height = rows.size() * lineHeight + 6;
                const double top = Legend.Alignment == TLegendAlignment::Top ? inner.top() : inner.bottom() - height;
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
                if (Legend.Alignment == TLegendAlignment::Top)
                    inner.setTop(inner.top() + height + 6);
                else
                    inner.setBottom(inner.bottom() - height - 6);
            } else {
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
        return TickLength + LabelGap + LineHeight(axis.LabelsFont.Font()) * lines + titleHeight(axis) + 2;
    };
    double bottomRoom = horizontalRoom(BottomAxis);
    double topRoom = horizontalRoom(TopAxis);
    auto verticalRoom = [&](TChartAxis &axis, double length) {
        if (!AxisShown(axis))
            return 0.0;
        axis.SetPixels(0, length);
        axis.MakeTicks();
        double widest = 0;
        const QFont font = axis.LabelsFont.Font();
        for (const TAxisTick &tick : axis.Ticks())
            widest = std::max(widest, TextWidth(font, tick.Label));
        return TickLength + LabelGap + widest + titleHeight(axis) + 4;
    };
    const double verticalLength = std::max(1.0, inner.height() - bottomRoom - topRoom);
    const double leftRoom = verticalRoom(LeftAxis, verticalLength);
    const double rightRoom = verticalRoom(RightAxis, verticalLength);
    // Half a label's width at either end of the bottom axis, so end labels fit.
    const double endRoom = AxisShown(BottomAxis) || AxisShown(TopAxis) ? 18 : 0;

    QRectF plot(inner.left() + std::max(leftRoom, endRoom), inner.top() + std::max(topRoom, MarksPad() > 0 ? 0.0 : 4.0),
                0, 0);
    plot.setRight(inner.right() - std::max(rightRoom, endRoom));
    plot.setBottom(inner.bottom() - bottomRoom);
    if (plot.width() < 1)
        plot.setWidth(1);
    if (plot.height() < 1)
        plot.setHeight(1);
    FChartRect = plot;

    // Automatic axes keep their pointers and arrow marks inside the plot area.
    const double pointerPad = PointerPad();
    const double marksPad = MarksPad();
    for (TChartAxis *axis : {&LeftAxis, &RightAxis, &TopAxis, &BottomAxis, &DepthAxis}) {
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
            }
            axis->SetPixels(plot.bottom() - lowPad, plot.top() + highPad);
        }
        axis->MakeTicks();
    }
}

void TChart::DrawBevels(QPainter &painter, const QRectF &rect)
{
    auto bevel = [&](const QRectF &r, TChartBevel kind) {
        if (kind == TChartBevel::None)
            return;
        const QColor light = kind == TChartBevel::Raised ? QColor(Qt::white) : QColor(128, 128, 128);
        const QColor dark = kind == TChartBevel::Raised ? QColor(128, 128, 128) : QColor(Qt::white);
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
    if (FLegendItems.isEmpty())
        return;
    painter.setPen(QPen(QColor(128, 128, 128), 1));
    painter.setBrush(Qt::white);
    painter.drawRect(FLegendRect.adjusted(0.5, 0.5, -0.5, -0.5));
    const QFont font = Legend.Font.Font();
    painter.setFont(font);
    for (const auto &[series, box] : FLegendItems) {
        const QRectF symbol(box.left() + 6, box.center().y() - 4, 22, 8);
        painter.save();
        series->DrawLegendSymbol(painter, symbol);
        painter.restore();
        painter.setPen(Legend.Font.Color);
        painter.drawText(QRectF(symbol.right() + 6, box.top(), box.right() - symbol.right() - 6, box.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, series->Title);
    }
}

void TChart::Draw(QPainter &painter, const QRectF &rect)
{
    CalculateLayout(rect);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setClipRect(rect);
    painter.fillRect(rect, FColor);
    DrawBevels(painter, rect);

    if (!FTitleRect.isNull()) {
        const QFont font = Title.Font.Font();
        const double height = LineHeight(font);
        painter.setFont(font);
        painter.setPen(Title.Font.Color);
        for (int i = 0; i < Title.Text.size(); ++i)
            painter.drawText(QRectF(FTitleRect.left(), FTitleRect.top() + i * height, FTitleRect.width(), height),
                             Qt::AlignCenter | Qt::TextDontClip, Title.Text[i]);
    }
    DrawLegend(painter);

    if (BackWallColor.isValid())
        painter.fillRect(FChartRect, BackWallColor);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const TChartAxis *axis : {&LeftAxis, &RightAxis, &TopAxis, &BottomAxis})
        DrawGrid(painter, *axis);
    painter.setRenderHint(QPainter::Antialiasing, true);

    // Series inside the plot area, with room for pointers on its edges.
    const double pad = PointerPad();
    painter.save();
    painter.setClipRect(FChartRect.adjusted(-pad, -pad, pad, pad).intersected(rect));
    for (const auto &series : FSeries)
        if (series->Active()) {
            painter.save();
            series->Draw(painter);
            painter.restore();
        }
    painter.restore();

    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const TChartAxis *axis : {&LeftAxis, &RightAxis, &TopAxis, &BottomAxis})
        DrawAxis(painter, *axis);
    painter.setRenderHint(QPainter::Antialiasing, true);

    for (const auto &series : FSeries)
        if (series->Active()) {
            painter.save();
            series->DrawMarks(painter);
            painter.restore();
        }
    painter.restore();
}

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
    update();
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
    update();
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
    update();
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
    QPainter painter(this);
    Draw(painter, QRectF(rect()));
    if (FDragging) {
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(FDragFrom, FDragTo).normalized());
    }
}

void TChart::mousePressEvent(QMouseEvent *event)
{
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
    QWidget::mouseMoveEvent(event);
}

void TChart::mouseReleaseEvent(QMouseEvent *event)
{
    if (FDragging && event->button() == Qt::LeftButton) {
        FDragging = false;
        FDragTo = event->position().toPoint();
        const QPoint delta = FDragTo - FDragFrom;
        // Right and down zooms in; a drag the other way restores the ranges.
        if (delta.x() > 3 && delta.y() > 3)
            ZoomRect(QRectF(FDragFrom, FDragTo));
        else if (delta.x() < -3 || delta.y() < -3)
            UndoZoom();
        update();
    }
    QWidget::mouseReleaseEvent(event);
}
