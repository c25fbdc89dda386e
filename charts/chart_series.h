#pragma once
// The series a TChart draws: the TChartSeries base with its points, arrow
// series and line series.

#include <QColor>
#include <QList>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

#include "chart_axis.h"
#include "chart_support.h"

class QPainter;
class TChart;

struct TSeriesMarks {
    bool Visible = true;
    TChartFontSpec Font;
};

class TChartSeries {
public:
    explicit TChartSeries(TChart *chart);
    virtual ~TChartSeries() = default;
    TChartSeries(const TChartSeries &) = delete;
    TChartSeries &operator=(const TChartSeries &) = delete;

    TChart *ParentChart() const { return FChart; }

    QString Title;
    // An inactive series is neither drawn nor counted in axis ranges or the legend.
    bool Active() const { return FActive; }
    void SetActive(bool value);
    TSeriesMarks Marks;
    // The series colour: lines, legend and points of automatic colour.
    QColor SeriesColor = Qt::red;
    // The axes this series is drawn against.
    TAxisKind HorizAxis = TAxisKind::Bottom;
    TAxisKind VertAxis = TAxisKind::Left;

    int Count() const { return int(FX.size()); }
    double XValue(int index) const { return FX.at(index); }
    double YValue(int index) const { return FY.at(index); }
    QString Label(int index) const { return FLabel.at(index); }
    // The colour given when the point was added (ChartColorAuto() for automatic).
    QColor PointColor(int index) const { return FColor.at(index); }
    bool IsNull(int index) const { return FNull[size_t(index)] != 0; }
    // The largest y of all points, null points included; 0 for an empty series.
    virtual double MaxYValue() const;
    // The smallest and largest x and y of the points that count for the axes
    // (null points do not; arrows count both ends). False when none counts.
    virtual bool Extent(double &minX, double &maxX, double &minY, double &maxY) const;
    virtual void Clear();

    // Drawing; called by the chart with its layout in place. The fills of
    // every series go first (DrawFill), then their lines and outlines (Draw),
    // each kept inside the chart's series clip by geometry rather than by the
    // painter's clip, which vector outputs do not all keep.
    virtual void DrawFill(QPainter &) const {}
    // True when DrawFill paints pictures (the SVG copy takes them as one image).
    virtual bool HasPictureFill() const { return false; }
    virtual void Draw(QPainter &painter) const = 0;
    // Each point's label (its y when the label is empty) centred over the
    // point, just above it; an arrow's over its start. Points outside the
    // plot area show no mark.
    virtual void DrawMarks(QPainter &painter) const;
    virtual void DrawLegendSymbol(QPainter &painter, const QRectF &rect) const;
    // Pixel point of item `index` (its start for arrows), from the last layout.
    QPointF PointPos(int index) const;

protected:
    QColor ColorOf(int index) const;  // the point's colour, automatic resolved
    const TChartAxis &XAxis() const;
    const TChartAxis &YAxis() const;
    void Changed();
    int InsertPoint(double x, double y, const QString &label, const QColor &color, bool keepSorted);

    TChart *FChart;
    bool FActive = true;
    std::vector<double> FX, FY;
    QStringList FLabel;
    QList<QColor> FColor;
    std::vector<char> FNull;  // the points of colour none, looked up on every paint
};

class TArrowSeries : public TChartSeries {
public:
    explicit TArrowSeries(TChart *chart);

    // One arrow from (x0, y0) to (x1, y1), axis units. Returns its index.
    int AddArrow(double x0, double y0, double x1, double y1, const QString &label,
                 const QColor &color = ChartColorAuto());
    double EndXValue(int index) const { return FX1.at(index); }
    double EndYValue(int index) const { return FY1.at(index); }

    int ArrowWidth = 4;    // head width, pixels; the body is half as wide
    int ArrowHeight = 4;   // head length, pixels, cut to the arrow's length
    bool Dark3D = true;    // shades the head darker than the body
    // Tiled over the arrow's filled area when not null; the background under
    // its transparent parts is BrushBackColor.
    QPixmap PointerBrush;
    QColor BrushBackColor = Qt::white;
    QPen Pen = QPen(Qt::black, 1);

    // The arrow's outline in pixels from the last layout: empty for an arrow
    // of length 0, else body and head as one polygon from start to end.
    QPolygonF ArrowPolygon(int index) const;
    // The same shape for pixel points; `width` and `height` as ArrowWidth/Height.
    static QPolygonF ArrowShape(const QPointF &from, const QPointF &to, double width, double height);

    double MaxYValue() const override;
    bool Extent(double &minX, double &maxX, double &minY, double &maxY) const override;
    void Clear() override;
    void DrawFill(QPainter &painter) const override;
    bool HasPictureFill() const override { return !PointerBrush.isNull(); }
    void Draw(QPainter &painter) const override;
    void DrawLegendSymbol(QPainter &painter, const QRectF &rect) const override;

private:
    std::vector<double> FX1, FY1;
};

enum class TPointerStyle { Rectangle, Circle, Triangle, DownTriangle, Cross, DiagCross, Star, Diamond };

struct TSeriesPointer {
    bool Visible = true;
    TPointerStyle Style = TPointerStyle::Rectangle;
    int HorizSize = 2;  // half width, pixels
    int VertSize = 2;   // half height, pixels
};

class TLineSeries : public TChartSeries {
public:
    explicit TLineSeries(TChart *chart);

    // Adds (x, y), keeping points in ascending x (an equal x goes after the
    // ones already there). Returns the point's index.
    int AddXY(double x, double y, const QString &label = QString(), const QColor &color = ChartColorAuto());

    TSeriesPointer Pointer;
    int LineWidth = 1;

    // Pixel polylines of the last layout: each run of consecutive drawn
    // points; a null point ends a run. A run of one point has no line.
    QList<QPolygonF> LineRuns() const;
    // Pixel centres of the pointers drawn (null points have none).
    QList<QPointF> PointerPositions() const;

    bool Extent(double &minX, double &maxX, double &minY, double &maxY) const override;
    void Draw(QPainter &painter) const override;
    void DrawLegendSymbol(QPainter &painter, const QRectF &rect) const override;
    static void DrawPointer(QPainter &painter, TPointerStyle style, const QPointF &centre, double halfWidth,
                            double halfHeight, const QColor &color);
};

// Cuts the segment a-b to `rect`; false when nothing of it lies inside.
bool ClipSegment(QPointF &a, QPointF &b, const QRectF &rect);
