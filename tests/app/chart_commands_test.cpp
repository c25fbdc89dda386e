// The chart commands of the main window: copying and printing the section
// chart and the time series graph, whichever page is visible.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPrinter>
#include <QSvgRenderer>
#include <QTabWidget>

#include "app_fixture.h"
#include "chart_component.h"
#include "dates.h"
#include "frm_borehole_chart.h"
#include "frm_timeseries_graph.h"

namespace {

class ChartCommandsTest : public MainFormTest {
protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        // The first page is the one showing; the chart pages were never shown.
        Form->PAGE_GEO->setCurrentIndex(0);
        QGuiApplication::clipboard()->clear();
    }

    void AddManometric(int count)
    {
        TTSeries &series = Form->Document().FManometricSeries;
        for (int i = 0; i < count; ++i)
            series.Items(series.AddDate(EncodeDateTime(2010, 1, 1 + i, 9, 0))).Value1 = 30 + i;
    }

    void PrintToPdf(const QString &name)
    {
        Form->Printer().setOutputFormat(QPrinter::PdfFormat);
        Form->Printer().setOutputFileName(PathOf(name));
    }

    static void ExpectChartOnClipboard()
    {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(QSvgRenderer(data->data(QStringLiteral("image/svg+xml"))).isValid());
        EXPECT_FALSE(QImage::fromData(data->data(QStringLiteral("image/png")), "PNG").isNull());
    }

    bool IsPdf(const QString &name) const { return ReadFile(PathOf(name)).startsWith("%PDF"); }

    TChart *Graph() const { return Form->FrmTimeseriesGraph->ChartTimeseries; }
};

}  // namespace

TEST_F(ChartCommandsTest, ChartItemsAreEnabled)
{
    for (const char *name : {"mnuPrintChart", "mnuPrinTimeseriesGraph", "mnuCopyChart", "mnuCopyTimeseriesGraph"})
        EXPECT_TRUE(Form->Action(QString::fromLatin1(name))->isEnabled()) << name;
}

TEST_F(ChartCommandsTest, CopyTimeseriesGraphRedrawsFromTheDocumentFirst)
{
    AddManometric(5);
    Trigger("mnuCopyTimeseriesGraph");
    EXPECT_TRUE(Dialogs.Messages.isEmpty()) << Dialogs.LastMessage().toStdString();
    EXPECT_EQ(Graph()->Series(3)->Count(), 5);
    ExpectChartOnClipboard();
}

TEST_F(ChartCommandsTest, PrintTimeseriesGraphAfterTheDialogIsConfirmed)
{
    AddManometric(4);
    PrintToPdf(QStringLiteral("graph.pdf"));
    Dialogs.PrintAnswers.enqueue(true);
    Trigger("mnuPrinTimeseriesGraph");
    EXPECT_EQ(Dialogs.PrintDialogs, 1);
    EXPECT_TRUE(Dialogs.Messages.isEmpty()) << Dialogs.LastMessage().toStdString();
    EXPECT_EQ(Graph()->Series(3)->Count(), 4);
    EXPECT_TRUE(IsPdf(QStringLiteral("graph.pdf")));
}

TEST_F(ChartCommandsTest, CancelledGraphPrintNeitherPrintsNorRedraws)
{
    AddManometric(3);
    PrintToPdf(QStringLiteral("graph.pdf"));
    Dialogs.PrintAnswers.enqueue(false);
    Trigger("mnuPrinTimeseriesGraph");
    EXPECT_EQ(Dialogs.PrintDialogs, 1);
    EXPECT_EQ(Graph()->Series(3)->Count(), 0);
    EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("graph.pdf"))));
}

TEST_F(ChartCommandsTest, SectionChartCommandsUseTheSectionPage)
{
    TGeoLayer layer;
    layer.BaseDepth = 10;
    Form->Document().FGeoLayers.Add(layer);
    Trigger("mnuCopyChart");
    EXPECT_TRUE(Dialogs.Messages.isEmpty()) << Dialogs.LastMessage().toStdString();
    // Rebuilt although never shown: at least the layer's band and the captions.
    EXPECT_GT(Form->FrmBoreholeChart->Chart->SeriesCount(), 4);
    ExpectChartOnClipboard();

    PrintToPdf(QStringLiteral("section.pdf"));
    Dialogs.PrintAnswers.enqueue(false);
    Trigger("mnuPrintChart");
    EXPECT_EQ(Dialogs.PrintDialogs, 1);
    EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("section.pdf"))));

    Dialogs.PrintAnswers.enqueue(true);
    Trigger("mnuPrintChart");
    EXPECT_EQ(Dialogs.PrintDialogs, 2);
    EXPECT_TRUE(IsPdf(QStringLiteral("section.pdf")));
}
