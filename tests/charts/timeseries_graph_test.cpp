// The time series graph page: rebuilding from the document's series, null
// points for missing values, the check boxes, and the example document's graph.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QPrinter>

#include "dates.h"
#include "document_store.h"
#include "frm_timeseries_graph.h"
#include "headless_fields.h"
#include "test_helpers.h"

namespace {

class TimeseriesGraphTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Page is built before SetUp runs. It reads the series through these pointers, so each
        // rebuild sees records added afterwards.
        Page.PumpingSeries = &Pumping;
        Page.ManometricSeries = &Manometric;
    }

    // A record at 10:00 on day `day` of June 2009.
    static TTSeriesRec &AddRecord(TTSeries &series, int day, double v1, double v2 = NullNumber,
                                  double v3 = NullNumber)
    {
        // AddDate returns the new record's index. The values are written through the returned
        // reference, and any value left out stays NullNumber.
        TTSeriesRec &rec = series.Items(series.AddDate(EncodeDateTime(2009, 6, day, 10, 0)));
        rec.Value1 = v1;
        rec.Value2 = v2;
        rec.Value3 = v3;
        return rec;
    }

    // The cast yields null for a series that is not a line series. The tests dereference the
    // result directly.
    TLineSeries *Line(int index) const { return dynamic_cast<TLineSeries *>(Page.ChartTimeseries->Series(index)); }

    TTSeries Pumping;
    TTSeries Manometric;
    TFrmTimeseriesGraph Page;
};

}  // namespace

TEST_F(TimeseriesGraphTest, FixedCaptionsSeriesAndCheckBoxes)
{
    TChart *chart = Page.ChartTimeseries;
    EXPECT_EQ(chart->Title.Text, QStringList{QStringLiteral("Χρονοσειρές αντλήσεων και πιεζομετρήσεων")});
    EXPECT_EQ(chart->LeftAxis.TitleCaption, QStringLiteral("Στάθμη (m)"));
    EXPECT_EQ(chart->RightAxis.TitleCaption, QStringLiteral("Χρόνος από - Παροχή (l/s)"));
    EXPECT_TRUE(chart->BottomAxis.DateTime);
    EXPECT_TRUE(chart->Legend.Visible);
    EXPECT_EQ(chart->Legend.Alignment, TLegendAlignment::Top);

    struct Expected {
        const char *Box;
        QString Caption;
        QString Title;
        TAxisKind Axis;
        QColor Color;
        TPointerStyle Pointer;
    };
    const Expected expected[] = {
        {"chkShowPumpFromTime", QStringLiteral("Αντλήσεις - χρόνος από"), QStringLiteral("Αντλήσεις - Χρόνος από"),
         TAxisKind::Right, QColor(0, 128, 0), TPointerStyle::Rectangle},
        {"chkPumpingLevel", QStringLiteral("Αντλήσεις - στάθμη"), QStringLiteral("Αντλήσεις - Στάθμη (m)"),
         TAxisKind::Left, QColor(0, 0, 128), TPointerStyle::Triangle},
        {"chkPumpingDischarge", QStringLiteral("Αντλήσεις παροχή"), QStringLiteral("Αντλήσεις - παροχή (l/s)"),
         TAxisKind::Right, QColor(128, 64, 64), TPointerStyle::Star},
        {"chkManLevel", QStringLiteral("Πιεζομετρία - στάθμη"), QStringLiteral("Πιεζομετρία - Στάθμη (m)"),
         TAxisKind::Left, QColor(0, 0, 0), TPointerStyle::Cross},
    };
    ASSERT_EQ(chart->SeriesCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const Expected &e = expected[i];
        auto *box = Page.findChild<QCheckBox *>(QString::fromLatin1(e.Box));
        ASSERT_NE(box, nullptr) << e.Box;
        EXPECT_EQ(box->text(), e.Caption);
        // The Tag property ties each box to the series at the same index, so the boxes must stay
        // in the order of the lines.
        EXPECT_EQ(box->property("Tag").toInt(), i);
        EXPECT_TRUE(box->isChecked());
        EXPECT_EQ(Line(i)->Title, e.Title);
        EXPECT_EQ(Line(i)->VertAxis, e.Axis);
        EXPECT_EQ(Line(i)->SeriesColor, e.Color);
        EXPECT_EQ(Line(i)->Pointer.Style, e.Pointer);
        EXPECT_TRUE(Line(i)->Pointer.Visible);
        EXPECT_FALSE(Line(i)->Marks.Visible);
    }
}

TEST_F(TimeseriesGraphTest, MissingValuesBecomeNullPointsAtTheColumnMean)
{
    AddRecord(Pumping, 1, 10, 40, 8);
    AddRecord(Pumping, 2, NullNumber, 42, NullNumber);  // only the level
    AddRecord(Pumping, 3, 30, 47, 12);
    AddRecord(Manometric, 5, NullNumber);
    AddRecord(Manometric, 6, 35.5);
    Page.RebuildGraph();

    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Line(i)->Count(), 3) << i;
    const TDateTime day2 = EncodeDateTime(2009, 6, 2, 10, 0);
    // The record with the level only: a drawn point on the level line, null
    // points at the means of their columns on the other two.
    EXPECT_EQ(Line(1)->XValue(1), day2);
    EXPECT_EQ(Line(1)->YValue(1), 42);
    EXPECT_FALSE(Line(1)->IsNull(1));
    EXPECT_TRUE(Line(0)->IsNull(1));
    // A missing value becomes a null point at the mean of that column's present values. Here (10 +
    // 30) / 2 = 20 and (8 + 12) / 2 = 10. A column with one present value, 35.5, puts its null at
    // 35.5.
    EXPECT_EQ(Line(0)->YValue(1), 20);   // mean of 10 and 30
    EXPECT_EQ(Line(0)->XValue(1), day2);
    EXPECT_TRUE(Line(2)->IsNull(1));
    EXPECT_EQ(Line(2)->YValue(1), 10);   // mean of 8 and 12
    EXPECT_EQ(Line(3)->Count(), 2);
    EXPECT_TRUE(Line(3)->IsNull(0));
    EXPECT_EQ(Line(3)->YValue(0), 35.5);
    EXPECT_FALSE(Line(3)->IsNull(1));

    // The null point breaks the line in two single points: nothing joins them.
    Page.ChartTimeseries->CalculateLayout(QRectF(0, 0, 921, 553));
    EXPECT_EQ(Line(0)->LineRuns().size(), 2);
    EXPECT_EQ(Line(0)->PointerPositions().size(), 2);
    EXPECT_EQ(Line(1)->LineRuns().size(), 1);

    // A rebuild replaces the points.
    Pumping.Delete(2);
    Page.RebuildGraph();
    EXPECT_EQ(Line(1)->Count(), 2);
    EXPECT_EQ(Line(0)->YValue(1), 10);
}

TEST_F(TimeseriesGraphTest, AllNullColumnAndEmptySeries)
{
    Page.RebuildGraph();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Line(i)->Count(), 0);
    Page.ChartTimeseries->CalculateLayout(QRectF(0, 0, 921, 553));
    // The legend lists all four lines even when they have no points.
    EXPECT_EQ(Page.ChartTimeseries->LegendItems().size(), 4);

    AddRecord(Pumping, 1, NullNumber, 40);
    AddRecord(Pumping, 2, NullNumber, 41);
    Page.RebuildGraph();
    ASSERT_EQ(Line(0)->Count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(Line(0)->IsNull(i));
        // A column with no present values has no mean. Its nulls are placed at 0, and nothing of
        // the line is drawn.
        EXPECT_EQ(Line(0)->YValue(i), 0);
    }
    Page.ChartTimeseries->CalculateLayout(QRectF(0, 0, 921, 553));
    EXPECT_TRUE(Line(0)->LineRuns().isEmpty());
    EXPECT_TRUE(Line(0)->PointerPositions().isEmpty());
}

TEST_F(TimeseriesGraphTest, CheckBoxesHideLinesThroughRebuilds)
{
    AddRecord(Manometric, 1, 30);
    AddRecord(Pumping, 1, 0, 40, 8);
    Page.RebuildGraph();
    Page.chkManLevel->click();
    // Unchecking a box makes its line inactive.
    EXPECT_FALSE(Line(3)->Active());
    Page.chkPumpingDischarge->click();
    EXPECT_FALSE(Line(2)->Active());
    EXPECT_TRUE(Line(0)->Active());
    EXPECT_TRUE(Line(1)->Active());

    Page.RebuildGraph();
    EXPECT_FALSE(Line(3)->Active());
    EXPECT_FALSE(Page.chkManLevel->isChecked());
    EXPECT_EQ(Line(3)->Count(), 1);
    Page.ChartTimeseries->CalculateLayout(QRectF(0, 0, 921, 553));
    // Only the two active lines appear in the legend.
    EXPECT_EQ(Page.ChartTimeseries->LegendItems().size(), 2);

    Page.chkManLevel->click();
    EXPECT_TRUE(Line(3)->Active());
}

TEST_F(TimeseriesGraphTest, RendersExampleDocument)
{
    THeadlessFieldSet fields;
    TDocumentStore document;
    document.FDataComponents = fields.Fields();
    document.LoadFromFile(QStringLiteral(STRATAVEL_SOURCE_DIR "/data/examples/borehole.bhd"));
    ASSERT_GT(document.FPumpingSeries.Count(), 0);
    ASSERT_GT(document.FManometricSeries.Count(), 0);
    Page.PumpingSeries = &document.FPumpingSeries;
    Page.ManometricSeries = &document.FManometricSeries;
    Page.RebuildGraph();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Line(i)->Count(), document.FPumpingSeries.Count());
    EXPECT_EQ(Line(3)->Count(), document.FManometricSeries.Count());

    const QImage image = Page.ChartTimeseries->ToImage(QSize(921, 553));
    EXPECT_EQ(image.size(), QSize(921, 553));
    // The manometric line is drawn in its colour, black (grey where smoothed).
    const QRect plot = Page.ChartTimeseries->ChartRect().toRect();
    int black = 0;
    // The plot is scanned 2 pixels in from each edge to skip its frame. A pixel counts when its
    // three channels are equal and below 100, so grey smoothing around the black line is counted
    // too.
    for (int y = plot.top() + 2; y < plot.bottom() - 2; ++y)
        for (int x = plot.left() + 2; x < plot.right() - 2; ++x)
        {
            const QColor c = image.pixelColor(x, y);
            black += c.red() == c.green() && c.green() == c.blue() && c.red() < 100;
        }
    EXPECT_GT(black, 100);
    // Pictures for a person to look at, when asked for.
    const QByteArray shots = qgetenv("STRATAVEL_SHOTS_DIR");
    if (!shots.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(shots));
        image.save(QString::fromLocal8Bit(shots) + QStringLiteral("/timeseries_graph.png"));
        Page.resize(932, 606);
        Page.grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/timeseries_page.png"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageOrientation(QPageLayout::Landscape);
        printer.setOutputFileName(QString::fromLocal8Bit(shots) + QStringLiteral("/timeseries_graph.pdf"));
        Page.ChartTimeseries->Print(printer);
        // The pumping test, zoomed to its day.
        Page.ChartTimeseries->BottomAxis.Automatic = false;
        Page.ChartTimeseries->BottomAxis.Minimum = document.FPumpingSeries.Items(0).Date;
        Page.ChartTimeseries->BottomAxis.Maximum = document.FPumpingSeries.Last().Date;
        Page.chkManLevel->setChecked(false);
        Page.ChartTimeseries->ToImage(QSize(921, 553))
            .save(QString::fromLocal8Bit(shots) + QStringLiteral("/timeseries_pumping.png"));
    }
}
