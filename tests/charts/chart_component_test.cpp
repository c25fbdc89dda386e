// The chart component: arrow shapes, null points, axis ranges and inversion,
// inactive series, date labels, zoom, and the copy and print outputs.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QFontMetricsF>
#include <QWheelEvent>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include "chart_component.h"

#include <cmath>
#include <limits>
#include "dates.h"
#include "format_settings.h"
#include "test_helpers.h"

namespace {

const QSize Size(600, 400);

// A bare chart: no title, legend or bevels, so the plot area is easy to reason about.
class ChartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Chart.Legend.Visible = false;
        Chart.Title.Visible = false;
        Chart.BevelOuter = TChartBevel::None;
        Chart.DesignSize = Size;
    }

    void Layout() { Chart.CalculateLayout(QRectF(QPointF(0, 0), Size)); }

    // How many pixels of `image` within `rect` have exactly `color`.
    static int CountColor(const QImage &image, const QColor &color, QRect rect = {})
    {
        if (rect.isNull())
            rect = image.rect();
        int count = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (image.pixelColor(x, y).rgb() == color.rgb())
                    ++count;
        return count;
    }

    TChart Chart;
};

}  // namespace

TEST(ArrowShapeTest, BodyHalfAsWideAsHeadAndHeadCutToLength)
{
    struct Case {
        QPointF From, To;
        double Width, Height;
        QPolygonF Expected;
    };
    const Case cases[] = {
        // Pointing right: body 10 wide (±5), head 20 wide (±10) and 10 long.
        {{0, 0}, {100, 0}, 20, 10,
         QPolygonF({{0, 5}, {90, 5}, {90, 10}, {100, 0}, {90, -10}, {90, -5}, {0, -5}})},
        // Pointing down, shorter than its head: the head takes the whole length.
        {{10, 10}, {10, 16}, 8, 20,
         QPolygonF({{8, 10}, {8, 10}, {6, 10}, {10, 16}, {14, 10}, {12, 10}, {12, 10}})},
        // A band as the section chart draws it: 75 wide, a 1-pixel head.
        {{50, 0}, {50, 200}, 75, 1,
         QPolygonF({{31.25, 0}, {31.25, 199}, {12.5, 199}, {50, 200}, {87.5, 199}, {68.75, 199}, {68.75, 0}})},
    };
    for (const Case &c : cases) {
        const QPolygonF shape = TArrowSeries::ArrowShape(c.From, c.To, c.Width, c.Height);
        ASSERT_EQ(shape.size(), c.Expected.size());
        for (int i = 0; i < shape.size(); ++i) {
            EXPECT_NEAR(shape[i].x(), c.Expected[i].x(), 1e-9) << "point " << i;
            EXPECT_NEAR(shape[i].y(), c.Expected[i].y(), 1e-9) << "point " << i;
        }
    }
    EXPECT_TRUE(TArrowSeries::ArrowShape({5, 5}, {5, 5}, 20, 10).isEmpty());
    // An end that maps to no pixel gives no shape rather than one of NaNs.
    for (const double bad : {std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_TRUE(TArrowSeries::ArrowShape({5, 5}, {5, bad}, 20, 10).isEmpty()) << bad;
}

TEST_F(ChartTest, ArrowsFollowTheAxesAndAZeroLengthArrowDrawsOnlyItsMark)
{
    Chart.BottomAxis.SetMinMax(0, 100);
    Chart.LeftAxis.Inverted = true;
    auto *arrows = Chart.AddSeries<TArrowSeries>();
    arrows->ArrowWidth = 40;
    arrows->ArrowHeight = 1;
    arrows->Dark3D = false;
    arrows->Pen = QPen(Qt::NoPen);
    arrows->AddArrow(25, 0, 25, 10, QString(), QColor(0, 200, 0));
    arrows->AddArrow(75, 20, 75, 20, QStringLiteral("WWWW"), QColor(200, 0, 0));
    arrows->Marks.Font.Color = QColor(0, 0, 255);
    Layout();

    // Inverted depth axis: 0 at the top, 20 at the bottom.
    EXPECT_DOUBLE_EQ(Chart.LeftAxis.CalcMinimum(), 0);
    EXPECT_DOUBLE_EQ(Chart.LeftAxis.CalcMaximum(), 20);
    EXPECT_LT(Chart.LeftAxis.CalcPosValue(0), Chart.LeftAxis.CalcPosValue(20));
    const QPolygonF band = arrows->ArrowPolygon(0);
    ASSERT_EQ(band.size(), 7);
    const double x = Chart.BottomAxis.CalcPosValue(25);
    EXPECT_DOUBLE_EQ(std::abs(band[0].x() - x), 10);  // the body: half the head's 40
    EXPECT_DOUBLE_EQ(std::abs(band[2].x() - x), 20);
    EXPECT_DOUBLE_EQ(band[0].y(), Chart.LeftAxis.CalcPosValue(0));
    EXPECT_DOUBLE_EQ(band[3].y(), Chart.LeftAxis.CalcPosValue(10));
    EXPECT_TRUE(arrows->ArrowPolygon(1).isEmpty());

    const QImage image = Chart.ToImage(Size);
    const QPointF middle = (band[0] + band[6]) / 2 + QPointF(0, 30);
    EXPECT_EQ(image.pixelColor(middle.toPoint()).rgb(), QColor(0, 200, 0).rgb());
    // The zero-length arrow: no fill anywhere, its mark above its start.
    EXPECT_EQ(CountColor(image, QColor(200, 0, 0)), 0);
    const QPointF start = arrows->PointPos(1);
    EXPECT_GT(CountColor(image, QColor(0, 0, 255), QRect(start.toPoint() - QPoint(30, 20), QSize(60, 20))), 0);
}

TEST_F(ChartTest, PointerBrushIsTiledOverTheArrow)
{
    QPixmap tile(4, 4);
    tile.fill(QColor(10, 20, 30));
    Chart.BottomAxis.SetMinMax(0, 100);
    auto *arrows = Chart.AddSeries<TArrowSeries>();
    arrows->ArrowWidth = 60;
    arrows->Dark3D = false;
    arrows->PointerBrush = tile;
    arrows->Marks.Visible = false;
    arrows->AddArrow(50, 0, 50, 10, QString(), QColor(255, 0, 0));
    Layout();
    const QImage image = Chart.ToImage(Size);
    const QPolygonF band = arrows->ArrowPolygon(0);
    const QPoint inside = ((band[0] + band[6]) / 2 + QPointF(0, -40)).toPoint();
    EXPECT_EQ(image.pixelColor(inside).rgb(), QColor(10, 20, 30).rgb());
    EXPECT_EQ(CountColor(image, QColor(255, 0, 0)), 0);

    // The vector copy carries the picture too.
    QSvgRenderer svg(Chart.ToSvg(Size));
    QImage fromSvg(Size, QImage::Format_ARGB32);
    fromSvg.fill(Qt::white);
    QPainter painter(&fromSvg);
    svg.render(&painter);
    painter.end();
    EXPECT_EQ(fromSvg.pixelColor(inside).rgb(), QColor(10, 20, 30).rgb());
}

// Zoomed far in, a band reaches thousands of pixels past the plot: only the
// part that shows is tiled (each tile is a picture of its own in the SVG).
TEST_F(ChartTest, TiledBandFarPastThePlotTilesOnlyWhatShows)
{
    QPixmap tile(32, 32);
    tile.fill(QColor(10, 20, 30));
    Chart.BottomAxis.SetMinMax(0, 100);
    Chart.LeftAxis.SetMinMax(0, 1);
    auto *arrows = Chart.AddSeries<TArrowSeries>();
    arrows->ArrowWidth = 75;
    arrows->Dark3D = false;
    arrows->PointerBrush = tile;
    arrows->Marks.Visible = false;
    arrows->AddArrow(50, 0, 50, 1000, QString(), QColor(255, 0, 0));
    const QByteArray svg = Chart.ToSvg(Size);
    EXPECT_LT(svg.count("<image"), 20);
    const QPoint inside = (arrows->PointPos(0) + QPointF(5, -100)).toPoint();  // the band runs up
    EXPECT_EQ(Chart.ToImage(Size).pixelColor(inside).rgb(), QColor(10, 20, 30).rgb());
}

// A value of no size (NaN, infinite) is not drawn and leaves the axis ranges
// to the others.
TEST_F(ChartTest, NonFiniteValuesLeaveTheRangeToTheOthers)
{
    const double inf = std::numeric_limits<double>::infinity();
    auto *arrows = Chart.AddSeries<TArrowSeries>();
    arrows->AddArrow(20, 0, 20, 10, QString());
    arrows->AddArrow(40, 10, 40, inf, QString());
    arrows->AddArrow(60, std::nan(""), 60, 5, QString());
    auto *line = Chart.AddSeries<TLineSeries>();
    line->VertAxis = TAxisKind::Right;
    line->AddXY(10, 1);
    line->AddXY(30, -inf);
    line->AddXY(50, 3);
    Layout();
    EXPECT_EQ(Chart.LeftAxis.CalcMinimum(), 0);
    EXPECT_EQ(Chart.LeftAxis.CalcMaximum(), 10);
    EXPECT_EQ(Chart.RightAxis.CalcMinimum(), 1);
    EXPECT_EQ(Chart.RightAxis.CalcMaximum(), 3);
    EXPECT_EQ(arrows->ArrowPolygon(0).size(), 7);
    EXPECT_TRUE(arrows->ArrowPolygon(1).isEmpty());
    EXPECT_TRUE(arrows->ArrowPolygon(2).isEmpty());
    EXPECT_FALSE(Chart.ToImage(Size).isNull());
}

TEST_F(ChartTest, NullPointsBreakTheLineAndLeaveTheRange)
{
    auto *line = Chart.AddSeries<TLineSeries>();
    line->SeriesColor = QColor(0, 0, 160);
    line->Pointer.Visible = false;
    line->LineWidth = 3;
    // Added out of order: the series keeps ascending x.
    line->AddXY(5, 5);
    line->AddXY(1, 1);
    line->AddXY(2, 2);
    line->AddXY(3, 1000, QString(), ChartColorNone());
    line->AddXY(4, 4);
    line->AddXY(6, 6);
    ASSERT_EQ(line->Count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(line->XValue(i), i + 1);
    EXPECT_TRUE(line->IsNull(2));
    EXPECT_EQ(line->MaxYValue(), 1000);  // all points count here

    Layout();
    // The null point's y does not stretch the axis.
    EXPECT_EQ(Chart.LeftAxis.CalcMaximum(), 6);
    EXPECT_EQ(Chart.LeftAxis.CalcMinimum(), 1);
    const QList<QPolygonF> runs = line->LineRuns();
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[0].size(), 2);
    EXPECT_EQ(runs[1].size(), 3);

    const QImage image = Chart.ToImage(Size);
    // Nothing drawn between x 2 and 4, where the null point stands.
    const int x2 = int(Chart.BottomAxis.CalcPosValue(2.2)), x4 = int(Chart.BottomAxis.CalcPosValue(3.8));
    const QRect gap(QPoint(x2, int(Chart.ChartRect().top())), QPoint(x4, int(Chart.ChartRect().bottom())));
    EXPECT_EQ(CountColor(image, line->SeriesColor, gap), 0);
    // Drawn on both sides of it.
    const QPointF mid = (runs[1][0] + runs[1][1]) / 2;
    EXPECT_GT(CountColor(image, line->SeriesColor, QRect(mid.toPoint() - QPoint(2, 2), QSize(5, 5))), 0);
}

TEST_F(ChartTest, InactiveSeriesAreNotDrawnNorCounted)
{
    auto *left = Chart.AddSeries<TLineSeries>();
    left->SeriesColor = QColor(0, 150, 0);
    left->AddXY(0, 0);
    left->AddXY(10, 10);
    auto *right = Chart.AddSeries<TLineSeries>();
    right->VertAxis = TAxisKind::Right;
    right->SeriesColor = QColor(150, 0, 150);
    right->AddXY(0, 500);
    right->AddXY(20, 700);
    Chart.Legend.Visible = true;

    Layout();
    EXPECT_EQ(Chart.BottomAxis.CalcMaximum(), 20);
    EXPECT_EQ(Chart.RightAxis.CalcMinimum(), 500);
    EXPECT_EQ(Chart.LegendItems().size(), 2);
    EXPECT_GT(CountColor(Chart.ToImage(Size), right->SeriesColor), 0);

    right->SetActive(false);
    Layout();
    EXPECT_EQ(Chart.BottomAxis.CalcMaximum(), 10);
    EXPECT_FALSE(Chart.RightAxis.InUse());
    ASSERT_EQ(Chart.LegendItems().size(), 1);
    EXPECT_EQ(Chart.LegendItems()[0].first, left);
    EXPECT_EQ(CountColor(Chart.ToImage(Size), right->SeriesColor), 0);
    EXPECT_GT(CountColor(Chart.ToImage(Size), left->SeriesColor), 0);
}

TEST_F(ChartTest, FixedAndInvertedAxesAndUndoZoom)
{
    auto *line = Chart.AddSeries<TLineSeries>();
    line->AddXY(10, 50);
    line->AddXY(30, 150);
    Chart.BottomAxis.SetMinMax(0, 100);
    Layout();
    const QRectF plot = Chart.ChartRect();
    EXPECT_DOUBLE_EQ(Chart.BottomAxis.CalcPosValue(0), plot.left());
    EXPECT_DOUBLE_EQ(Chart.BottomAxis.CalcPosValue(100), plot.right());
    EXPECT_EQ(Chart.LeftAxis.CalcMinimum(), 50);
    EXPECT_EQ(Chart.LeftAxis.CalcMaximum(), 150);
    const double low = Chart.LeftAxis.CalcPosValue(50), high = Chart.LeftAxis.CalcPosValue(150);
    EXPECT_GT(low, high);  // upwards

    Chart.LeftAxis.Inverted = true;
    Chart.BottomAxis.Inverted = true;
    Layout();
    EXPECT_DOUBLE_EQ(Chart.LeftAxis.CalcPosValue(50), high);
    EXPECT_DOUBLE_EQ(Chart.LeftAxis.CalcPosValue(150), low);
    EXPECT_DOUBLE_EQ(Chart.BottomAxis.CalcPosValue(100), plot.left());
    EXPECT_DOUBLE_EQ(Chart.LeftAxis.CalcPosPoint(Chart.LeftAxis.CalcPosValue(80)), 80);

    // Zoom to a part of the plot, then back.
    Chart.ZoomRect(QRectF(plot.center(), plot.bottomRight()));
    Layout();
    EXPECT_TRUE(Chart.Zoomed());
    EXPECT_NEAR(Chart.BottomAxis.CalcMaximum(), 50, 1e-6);
    EXPECT_NEAR(Chart.BottomAxis.CalcMinimum(), 0, 1e-6);
    Chart.UndoZoom();
    Layout();
    EXPECT_FALSE(Chart.Zoomed());
    EXPECT_EQ(Chart.BottomAxis.CalcMaximum(), 100);
    EXPECT_EQ(Chart.LeftAxis.CalcMaximum(), 150);
}

TEST_F(ChartTest, DateAxisLabelsFollowTheRange)
{
    // A short date with a two-digit year: the labels write the year in full.
    // The step itself depends on how wide the labels are in the font at hand,
    // so each case checks the label form, not which tick comes first.
    TFormatSettings settings;
    settings.ShortDateFormat = QStringLiteral("dd/mm/yy");
    settings.DateSeparator = QLatin1Char('/');
    const TFormatSettingsGuard pinned(settings);
    Chart.BottomAxis.DateTime = true;
    auto *line = Chart.AddSeries<TLineSeries>();
    struct Case {
        TDateTime From, To;
        QStringList LabelLines; // the pattern of each line of a label
        // Within a day the second line, the date, stands only where the day changes.
        bool DateWhereItChanges = false;
    };
    const Case cases[] = {
        {EncodeDate(2001, 1, 1), EncodeDate(2011, 1, 1), {QStringLiteral("yyyy")}},
        {EncodeDate(2008, 6, 15), EncodeDate(2009, 6, 15), {QStringLiteral("mm/yyyy")}},
        {EncodeDate(2009, 6, 1), EncodeDate(2009, 6, 8), {QStringLiteral("dd/mm/yyyy")}},
        {EncodeDateTime(2008, 5, 10, 8, 0), EncodeDateTime(2008, 5, 10, 14, 0),
         {QStringLiteral("hh:nn"), QStringLiteral("dd/mm/yyyy")}, true},
        {EncodeDateTime(2008, 5, 10, 21, 0), EncodeDateTime(2008, 5, 11, 3, 0),
         {QStringLiteral("hh:nn"), QStringLiteral("dd/mm/yyyy")}, true},
    };
    for (const Case &c : cases) {
        line->Clear();
        line->AddXY(c.From, 1);
        line->AddXY(c.To, 2);
        Layout();
        const QList<TAxisTick> &ticks = Chart.BottomAxis.Ticks();
        const std::string name = c.LabelLines.join(QLatin1Char(' ')).toStdString();
        ASSERT_GE(ticks.size(), 3) << name;
        int dated = 0;
        for (int i = 0; i < ticks.size(); ++i) {
            const TAxisTick &tick = ticks[i];
            QStringList expected;
            for (const QString &pattern : c.LabelLines)
                expected << FormatDateTime(pattern, tick.Value);
            const bool newDay = i == 0 || std::floor(ticks[i - 1].Value) != std::floor(tick.Value);
            if (c.DateWhereItChanges && !newDay)
                expected.removeLast();
            dated += expected.size() > 1 ? 1 : 0;
            EXPECT_EQ(tick.Label, expected.join(QLatin1Char('\n'))) << name << " tick " << i;
        }
        if (c.DateWhereItChanges) {
            EXPECT_EQ(dated, std::floor(ticks.last().Value) > std::floor(ticks.first().Value) ? 2 : 1) << name;
        }
        EXPECT_GE(ticks.first().Value, c.From - 1e-9);
        for (int i = 1; i < ticks.size(); ++i)
            EXPECT_GT(ticks[i].Pos, ticks[i - 1].Pos);
        EXPECT_LE(ticks.last().Value, c.To + 1e-9);
    }

    // A date before the year 1 has no calendar month: the month and year
    // ticks start at the first one there is.
    line->Clear();
    line->AddXY(-700000, 1);
    line->AddXY(EncodeDate(2009, 6, 1), 2);
    ASSERT_NO_THROW(Layout());
    ASSERT_FALSE(Chart.BottomAxis.Ticks().isEmpty());
    EXPECT_GE(Chart.BottomAxis.Ticks().first().Value, EncodeDate(1, 1, 1));
}

TEST_F(ChartTest, CopyPutsSvgAndPngOnTheClipboard)
{
    Chart.Title.Visible = true;
    Chart.Title.Text = {QStringLiteral("Δοκιμή")};
    auto *line = Chart.AddSeries<TLineSeries>();
    line->SeriesColor = QColor(200, 0, 0);
    line->AddXY(1, 1);
    line->AddXY(2, 3);
    QGuiApplication::clipboard()->clear();

    Chart.CopyToClipboard();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat(QStringLiteral("image/svg+xml")));
    ASSERT_TRUE(data->hasFormat(QStringLiteral("image/png")));
    QSvgRenderer svg(data->data(QStringLiteral("image/svg+xml")));
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBoxF(), QRectF(QPointF(0, 0), Size));
    EXPECT_TRUE(QString::fromUtf8(data->data(QStringLiteral("image/svg+xml"))).contains(QStringLiteral("Δοκιμή")));
    // The picture at twice the screen's pixels, whether or not it was shown.
    const QImage png = QImage::fromData(data->data(QStringLiteral("image/png")), "PNG");
    ASSERT_EQ(png.size(), Size * 2);
    EXPECT_GT(CountColor(png, line->SeriesColor), 0);

    // The vector picture draws the same line.
    QImage fromSvg(Size, QImage::Format_ARGB32);
    fromSvg.fill(Qt::white);
    QPainter painter(&fromSvg);
    svg.render(&painter);
    painter.end();
    EXPECT_GT(CountColor(fromSvg, line->SeriesColor), 0);
}

TEST_F(ChartTest, PrintsToAPdfFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto *line = Chart.AddSeries<TLineSeries>();
    line->AddXY(1, 1);
    line->AddXY(2, 3);
    // A4 portrait less 10 mm margins, drawn at 96 dpi: about 718 x 1047.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                                      QPageLayout::Millimeter));
    const struct {
        bool Proportional;
        QSizeF Picture;
    } cases[] = {{true, QSizeF(718, 718 * 400.0 / 600)}, {false, QSizeF(718, 1047)}};
    for (const auto &c : cases) {
        Chart.PrintProportional = c.Proportional;
        printer.setOutputFileName(folder.filePath(QStringLiteral("chart%1.pdf").arg(c.Proportional)));
        Chart.Print(printer);
        // The layout of the print: the plot area ends near the picture's corner.
        EXPECT_NEAR(Chart.ChartRect().right(), c.Picture.width() - 30, 25) << c.Proportional;
        EXPECT_NEAR(Chart.ChartRect().bottom(), c.Picture.height() - 30, 25) << c.Proportional;
        QFile pdf(printer.outputFileName());
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        EXPECT_TRUE(bytes.startsWith("%PDF"));
        EXPECT_GT(bytes.size(), 1000);
    }
}

TEST_F(ChartTest, MouseDragZoomsInAndBackOut)
{
    auto *line = Chart.AddSeries<TLineSeries>();
    line->AddXY(0, 0);
    line->AddXY(100, 100);
    Chart.resize(Size);
    Chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Chart));
    Layout();
    const QRect plot = Chart.ChartRect().toRect();
    const QPoint from = plot.topLeft() + QPoint(plot.width() / 4, plot.height() / 4);
    const QPoint to = plot.center();

    QTest::mousePress(&Chart, Qt::LeftButton, {}, from);
    QTest::mouseRelease(&Chart, Qt::LeftButton, {}, to);
    Layout();
    EXPECT_TRUE(Chart.Zoomed());
    EXPECT_GT(Chart.BottomAxis.CalcMinimum(), 20);
    EXPECT_LT(Chart.BottomAxis.CalcMaximum(), 55);

    // Up and left: back to the whole range.
    QTest::mousePress(&Chart, Qt::LeftButton, {}, to);
    QTest::mouseRelease(&Chart, Qt::LeftButton, {}, from);
    Layout();
    EXPECT_FALSE(Chart.Zoomed());
    EXPECT_EQ(Chart.BottomAxis.CalcMaximum(), 100);
}

namespace {

// Pixels whose colour differs by more than `tolerance` in some channel.
int DifferentPixels(const QImage &a, const QImage &b, int tolerance = 80)
{
    int count = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) > tolerance || std::abs(p.green() - q.green()) > tolerance
                || std::abs(p.blue() - q.blue()) > tolerance)
                ++count;
        }
    return count;
}

QImage RenderSvg(const QByteArray &svg, QSize size)
{
    QSvgRenderer renderer(svg);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

}  // namespace

// Zoomed in, lines and patterned bands reach far past the plot: the SVG keeps
// them inside it as the PNG does, and shows the same picture.
TEST_F(ChartTest, SvgLooksLikeThePictureWhenZoomed)
{
    Chart.Title.Visible = true;
    Chart.Title.Text = {QStringLiteral("Title over the plot")};
    Chart.Legend.Visible = true;
    Chart.Legend.Alignment = TLegendAlignment::Top;
    QImage tileImage(32, 32, QImage::Format_ARGB32);
    tileImage.fill(Qt::transparent);
    for (int i = 0; i < 32; ++i) {
        tileImage.setPixelColor(i, i, QColor(200, 40, 40));
        tileImage.setPixelColor(i, 16, QColor(40, 40, 200));
    }
    auto *bands = Chart.AddSeries<TArrowSeries>();
    bands->Title = QStringLiteral("bands");
    bands->ArrowWidth = 75;
    bands->Dark3D = false;
    bands->Marks.Visible = false;
    bands->PointerBrush = QPixmap::fromImage(tileImage);
    for (int i = 0; i < 10; ++i)
        bands->AddArrow(20 + i * 7, i * 10.0, 20 + i * 7, i * 10.0 + 37, QString());
    auto *line = Chart.AddSeries<TLineSeries>();
    line->Title = QStringLiteral("line");
    line->SeriesColor = QColor(0, 150, 0);
    line->LineWidth = 2;
    line->Marks.Visible = false;
    for (int i = 0; i <= 200; ++i)
        line->AddXY(i / 2.0, 50 + 60 * std::sin(i / 7.0));
    Layout();
    const QRectF plot = Chart.ChartRect();
    Chart.ZoomRect(QRectF(plot.center() - QPointF(60, 40), plot.center() + QPointF(60, 40)));
    ASSERT_TRUE(Chart.Zoomed());

    const QImage png = Chart.ToImage(Size);
    const QImage svg = RenderSvg(Chart.ToSvg(Size), Size);
    EXPECT_LT(DifferentPixels(png, svg), Size.width() * Size.height() / 200);
    // Nothing of the line or the bands over the title (the legend shows their symbols).
    ASSERT_FALSE(Chart.LegendItems().isEmpty());
    const QRect above(0, 0, Size.width(), int(Chart.LegendItems().first().second.top()) - 4);
    EXPECT_EQ(CountColor(svg, QColor(0, 150, 0), above), 0);
    EXPECT_EQ(CountColor(svg, QColor(200, 40, 40), above), 0);
    // One picture of the fills in the SVG, however many bands and tiles.
    EXPECT_EQ(Chart.ToSvg(Size).count("<image"), 1);
}

TEST_F(ChartTest, PanAndWheelZoomKeepThePointUnderTheMouse)
{
    auto *line = Chart.AddSeries<TLineSeries>();
    line->AddXY(0, 0);
    line->AddXY(100, 200);
    Chart.resize(Size);
    Chart.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Chart));
    Layout();
    const QPointF at = Chart.ChartRect().center() + QPointF(40, 30);
    const double x = Chart.BottomAxis.CalcPosPoint(at.x()), y = Chart.LeftAxis.CalcPosPoint(at.y());
    QWheelEvent wheel(at, Chart.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&Chart, &wheel);
    Layout();
    ASSERT_TRUE(Chart.Zoomed());
    EXPECT_LT(Chart.BottomAxis.CalcMaximum() - Chart.BottomAxis.CalcMinimum(), 100 * 0.85);
    EXPECT_NEAR(Chart.BottomAxis.CalcPosPoint(at.x()), x, 0.5);
    EXPECT_NEAR(Chart.LeftAxis.CalcPosPoint(at.y()), y, 1);

    // The middle button drags the values along with the mouse.
    const double before = Chart.BottomAxis.CalcMinimum();
    const double perPixel = (Chart.BottomAxis.CalcMaximum() - before) / Chart.ChartRect().width();
    QTest::mousePress(&Chart, Qt::MiddleButton, {}, at.toPoint());
    QTest::mouseMove(&Chart, (at + QPointF(50, 0)).toPoint());
    QTest::mouseRelease(&Chart, Qt::MiddleButton, {}, (at + QPointF(50, 0)).toPoint());
    Layout();
    EXPECT_NEAR(Chart.BottomAxis.CalcMinimum(), before - 50 * perPixel, perPixel);
    Chart.UndoZoom();
    EXPECT_FALSE(Chart.Zoomed());
}

// A record alone shows as a mark large enough to see; an axis with nothing
// drawn on it shows neither labels nor its title.
TEST_F(ChartTest, LonePointIsSeenAndAnEmptyAxisHasNoTitle)
{
    Chart.RightAxis.TitleCaption = QStringLiteral("RIGHT AXIS TITLE");
    auto *left = Chart.AddSeries<TLineSeries>();
    left->SeriesColor = QColor(0, 0, 200);
    left->Marks.Visible = false;
    left->AddXY(10, 5);
    auto *right = Chart.AddSeries<TLineSeries>();
    right->VertAxis = TAxisKind::Right;
    right->AddXY(10, 0, QString(), ChartColorNone());
    const QImage image = Chart.ToImage(Size);
    const QPointF at = left->PointPos(0);
    EXPECT_GE(CountColor(image, QColor(0, 0, 200), QRect(at.toPoint() - QPoint(6, 6), QSize(13, 13))), 36);
    const int edge = int(Chart.ChartRect().right()) + 2;
    const QImage withoutRight = image.copy(QRect(edge, 0, Size.width() - edge, Size.height()));
    EXPECT_EQ(CountColor(withoutRight, Qt::black), 0);
}

TEST_F(ChartTest, LongTitleWrapsInsideTheChart)
{
    Chart.Title.Visible = true;
    Chart.Title.Text = {QString(QStringLiteral("word ")).repeated(60).trimmed()};
    Layout();
    const QStringList lines = Chart.TitleLines();
    EXPECT_GT(lines.size(), 1);
    EXPECT_EQ(lines.join(QLatin1Char(' ')), Chart.Title.Text.first());
    const QFontMetricsF metrics(Chart.Title.Font.Font());
    for (const QString &line : lines)
        EXPECT_LE(metrics.horizontalAdvance(line), Size.width());
}
