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
//
// This header is the one to include: it brings in the support, axis and
// series headers. The chart's print and export members are in chart_export.cpp.

#include <QColor>
#include <QList>
#include <QMargins>
#include <QPageLayout>
#include <QPageSize>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

#include "chart_axis.h"
#include "chart_series.h"
#include "chart_support.h"

class QMimeData;
class QPainter;
class QPrinter;

enum class TChartBevel { None, Raised, Lowered };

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

    // Redraws the widget: the picture kept between paints is made anew.
    void Repaint();
    // Every axis takes its automatic or fixed range again.
    void UndoZoom();
    bool Zoomed() const;
    // Zooms to the given ranges of the bottom and left axes (the other axes
    // follow proportionally), as the mouse does.
    void ZoomRect(const QRectF &pixels);
    // Zooms every axis by `factor` (below 1 zooms in) about the pixel point
    // `centre`, which keeps its values.
    void ZoomAbout(const QPointF &centre, double factor);
    // Moves the view by `pixels`, as the middle mouse button drags it.
    void Pan(const QPointF &pixels);
    // Mouse panning and Ctrl+wheel zoom; on by default with AllowZoom.
    bool AllowPan = true;

    // Lays out the chart for `rect` (logical pixels) without drawing.
    void CalculateLayout(const QRectF &rect);
    // Paints the whole chart into `rect` of `painter`; `rect` is in logical
    // 96-dpi pixels of the painter's current coordinates.
    void Draw(QPainter &painter, const QRectF &rect);
    // The plot area of the last layout.
    QRectF ChartRect() const { return FChartRect; }
    // What the series may draw on: the plot area and the room for pointers
    // on its edges, within the chart.
    QRectF SeriesClip() const { return FSeriesClip; }
    // The title lines of the last layout: long lines wrapped at blanks.
    QStringList TitleLines() const { return FTitleLines; }
    // Legend entries of the last layout: the series and the rect of its row.
    QList<std::pair<const TChartSeries *, QRectF>> LegendItems() const { return FLegendItems; }

    // Prints on `printer` over its page less margins; the printer is expected
    // to be set up (the print dialog ran).
    void Print(QPrinter &printer);
    // The picture as SVG, and as an image of `size` logical pixels (the
    // widget's size when empty).
    QByteArray ToSvg(QSize size = {});
    QImage ToImage(QSize size = {}, double scale = 1.0);
    // A vector PDF of one page: `pageSize` (A4 when invalid) with the picture
    // of `size` logical pixels scaled to fit inside its margins; with
    // `fitPage` false, a page of the picture's own size.
    QByteArray ToPdf(QSize size = {}, const QPageSize &pageSize = QPageSize(QPageSize::A4), bool fitPage = true);
    // Writes the picture to `fileName`, the form chosen by its extension
    // (.pdf, .svg, .png); `size` in logical pixels (the copy size when
    // empty), `dpi` the resolution of a PNG (96 gives one pixel per logical
    // pixel). A PDF fits an A4 page unless a size is given. Throws on failure.
    void ExportToFile(const QString &fileName, QSize size = {}, double dpi = 300);
    // The size of copies and exports: the design size, whether or not the
    // chart was ever shown, so the same document always gives the same picture.
    QSize CopySize() const { return DesignSize; }
    // image/svg+xml and image/png (and Qt's image) in one clipboard entry;
    // the PNG at twice the screen's resolution at least.
    QMimeData *CreateMimeData();
    void CopyToClipboard();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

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
    void DrawFills(QPainter &painter) const;

    std::vector<std::unique_ptr<TChartSeries>> FSeries;
    QColor FColor = Qt::white;
    QRectF FChartRect;
    QRectF FSeriesClip;
    QRectF FTitleRect;
    QStringList FTitleLines;
    QFont FTitleFont;
    // The widget's picture, drawn once and shown again until something changes.
    QPixmap FCache;
    bool FCacheValid = false;
    void Invalidate();
    QRectF FLegendRect;
    QList<std::pair<const TChartSeries *, QRectF>> FLegendItems;
    // Mouse zoom in progress.
    bool FDragging = false;
    QPoint FDragFrom, FDragTo;
    bool FPanning = false;
    QPointF FPanFrom;
};
