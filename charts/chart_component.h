#pragma once
// Our own small chart component, painted with QPainter. A TChart is a widget
// that paints itself, and can paint the same picture on any QPainter target
// (printer, SVG generator, image). It owns its series: arrow series (one
// filled arrow per item, with a label by its start) and line series (points
// against date-time x values, with null points that break the line).
//
// Everything is laid out in logical pixels at 96 dpi. Draw() scales fonts and
// sizes by itself, so a print or an SVG shows the same picture as the screen.
// The layout of the last Draw() (or CalculateLayout()) stays available, so
// callers and tests can read back where things were drawn.

#include <QColor>
#include <QFont>
#include <QList>
#include <QMargins>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class QMimeData;
class QPainter;
class QPrinter;
class TChart;

// Point colours of AddXY/AddArrow: automatic takes the series colour; none
// makes a null point that is neither drawn nor joined to its neighbours.
QColor ChartColorAuto();   // an invalid QColor
QColor ChartColorNone();   // transparent
bool IsChartColorNone(const QColor &color);

// A Windows-style colour number (red in the low byte) as a QColor:
// 14935784 is red 232, green 230, blue 227.
QColor ColorFromNumber(int bgr);

enum class TChartBevel { None, Raised, Lowered };

struct TChartFontSpec {
    QString Name = QStringLiteral("Arial");
    int Size = 8;  // points at 96 dpi
    QColor Color = Qt::black;
    bool Bold = false;
    QFont Font() const;  // sized in pixels, so it scales with the painter
};

struct TChartTitle {
    QStringList Text;  // one entry per line; empty lines keep their height
    TChartFontSpec Font{QStringLiteral("Arial"), 10, Qt::blue, false};
    bool Visible = true;
};

enum class TLegendAlignment { Top, Bottom, Left, Right };

struct TChartLegend {
    bool Visible = true;
    TLegendAlignment Alignment = TLegendAlignment::Right;
    TChartFontSpec Font;
};

struct TChartGrid {
    bool Visible = true;
    QPen Pen = QPen(QColor(176, 176, 176), 1, Qt::DotLine);
    // Grid lines half-way between labels instead of on them.
    bool Centered = false;
};

enum class TAxisKind { Left, Right, Top, Bottom, Depth };

// Layout of one tick: value and position in pixels.
struct TAxisTick {
    double Value = 0;   // axis units (date-times for a date-time axis)
    double Pos = 0;     // pixels along the axis
    QString Label;
};

class TChartAxis {
public:
    explicit TChartAxis(TChart *chart, TAxisKind kind);

    TAxisKind Kind() const { return FKind; }
    bool Horizontal() const { return FKind == TAxisKind::Bottom || FKind == TAxisKind::Top; }

    // Automatic: the range follows the data of the active series on this
    // axis; otherwise Minimum to Maximum.
    bool Automatic = true;
    double Minimum = 0;
    double Maximum = 0;
    void SetMinMax(double minimum, double maximum);  // fixed range
    // Inverted: the minimum at the top (vertical) or right (horizontal).
    bool Inverted = false;
    // Visible: labels, ticks and title are drawn.
    bool Visible = true;
    bool AxisLineVisible = true;
    TChartGrid Grid;
    QString TitleCaption;
    TChartFontSpec TitleFont{QStringLiteral("Arial"), 9, Qt::black, true};
    TChartFontSpec LabelsFont;
    // Values are date-times (days from 30 December 1899); labels are dates.
    bool DateTime = false;

    // --- Read back after Draw() or CalculateLayout() ---
    // The range in use (automatic, fixed or zoomed).
    double CalcMinimum() const { return FMin; }
    double CalcMaximum() const { return FMax; }
    // Pixel coordinate of `value`: x for horizontal axes, y for vertical ones.
    double CalcPosValue(double value) const;
    // Axis value at pixel coordinate `pos`.
    double CalcPosPoint(double pos) const;
    const QList<TAxisTick> &Ticks() const { return FTicks; }
    // True when some active series is drawn against this axis.
    bool InUse() const { return FInUse; }

private:
    friend class TChart;
    double Linear(double value) const;     // date-times on the continuous day count
    double Unlinear(double linear) const;
    void SetRange(double min, double max);
    void SetPixels(double start, double end);
    void MakeTicks();
    QString ValueLabel(double value, double step) const;

    TChart *FChart;
    TAxisKind FKind;
    double FMin = 0, FMax = 1;             // range in axis units
    double FStart = 0, FEnd = 1;           // pixels of FMin's side and FMax's side before inversion
    bool FInUse = false;
    bool FHasData = false;
    std::optional<std::pair<double, double>> FZoom;
    QList<TAxisTick> FTicks;
};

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
    bool IsNull(int index) const { return IsChartColorNone(FColor.at(index)); }
    // The largest y of all points, null points included; 0 for an empty series.
    virtual double MaxYValue() const;
    // The smallest and largest x and y of the points that count for the axes
    // (null points do not; arrows count both ends). False when none counts.
    virtual bool Extent(double &minX, double &maxX, double &minY, double &maxY) const;
    virtual void Clear();

    // Drawing; called by the chart with its layout in place.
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

class TChart : public QWidget {
    Q_OBJECT
public:
    explicit TChart(QWidget *parent = nullptr);
    ~TChart() override;

    // Series list. The chart owns its series; RemoveAllSeries frees them.
    int SeriesCount() const { return int(FSeries.size()); }
    TChartSeries *Series(int index) const { return FSeries.at(index).get(); }
    template <class T> T *AddSeries()
    {
        auto series = std::make_unique<T>(this);
        T *raw = series.get();
        AddSeries(std::move(series));
        return raw;
    }
    void AddSeries(std::unique_ptr<TChartSeries> series);
    void RemoveAllSeries();

    TChartTitle Title;
    TChartLegend Legend;
    TChartAxis LeftAxis{this, TAxisKind::Left};
    TChartAxis RightAxis{this, TAxisKind::Right};
    TChartAxis TopAxis{this, TAxisKind::Top};
    TChartAxis BottomAxis{this, TAxisKind::Bottom};
    // The depth axis of a 3D view. The chart is drawn flat: Visible only says
    // whether the depth axis would be shown, it adds nothing to the picture.
    TChartAxis DepthAxis{this, TAxisKind::Depth};
    TChartAxis &Axis(TAxisKind kind);
    const TChartAxis &Axis(TAxisKind kind) const;

    // Background of the whole chart.
    QColor Color() const { return FColor; }
    void SetColor(const QColor &color);
    // Fill of the plot area; invalid draws none, so the background shows.
    QColor BackWallColor;
    bool Border = false;                       // a frame line round the chart
    TChartBevel BevelOuter = TChartBevel::Raised;
    TChartBevel BevelInner = TChartBevel::None;
    QMargins Margins{8, 8, 8, 8};              // pixels around everything
    // Printing keeps the widget's aspect ratio only when true.
    bool PrintProportional = true;
    // The size the chart asks for in a layout, and paints at for copies and
    // proportional prints while it has not been laid out.
    QSize DesignSize{600, 400};
    // Mouse zoom: drag right and down over the plot to zoom, left or up to undo.
    bool AllowZoom = true;

    // Redraws the widget.
    void Repaint();
    // Every axis takes its automatic or fixed range again.
    void UndoZoom();
    bool Zoomed() const;
    // Zooms to the given ranges of the bottom and left axes (the other axes
    // follow proportionally), as the mouse does.
    void ZoomRect(const QRectF &pixels);

    // Lays out the chart for `rect` (logical pixels) without drawing.
    void CalculateLayout(const QRectF &rect);
    // Paints the whole chart into `rect` of `painter`; `rect` is in logical
    // 96-dpi pixels of the painter's current coordinates.
    void Draw(QPainter &painter, const QRectF &rect);
    // The plot area of the last layout.
    QRectF ChartRect() const { return FChartRect; }
    // Legend entries of the last layout: the series and the rect of its row.
    QList<std::pair<const TChartSeries *, QRectF>> LegendItems() const { return FLegendItems; }

    // Prints on `printer` over its page less margins; the printer is expected
    // to be set up (the print dialog ran).
    void Print(QPrinter &printer);
    // The picture as SVG, and as an image of `size` logical pixels (the
    // widget's size when empty).
    QByteArray ToSvg(QSize size = {});
    QImage ToImage(QSize size = {}, double scale = 1.0);
    // image/svg+xml and image/png (and Qt's image) in one clipboard entry.
    QMimeData *CreateMimeData();
    void CopyToClipboard();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    friend class TChartSeries;
    QSize PictureSize() const;
    void ComputeRanges();
    bool AxisShown(const TChartAxis &axis) const;
    double PointerPad() const;
    double MarksPad() const;
    void DrawAxis(QPainter &painter, const TChartAxis &axis);
    void DrawGrid(QPainter &painter, const TChartAxis &axis);
    void DrawLegend(QPainter &painter);
    void DrawBevels(QPainter &painter, const QRectF &rect);

    std::vector<std::unique_ptr<TChartSeries>> FSeries;
    QColor FColor = Qt::white;
    QRectF FChartRect;
    QRectF FTitleRect;
    QRectF FLegendRect;
    QList<std::pair<const TChartSeries *, QRectF>> FLegendItems;
    // Mouse zoom in progress.
    bool FDragging = false;
    QPoint FDragFrom, FDragTo;
};
