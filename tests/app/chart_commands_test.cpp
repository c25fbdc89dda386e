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
        // The chart pages were never shown, so every command below must rebuild its chart itself.
        MainFormTest::SetUp();
        // The first page is the one showing; the chart pages were never shown.
        Form->PAGE_GEO->setCurrentIndex(0);
        // Cleared so that a chart found on the clipboard can only come from this test's copy.
        QGuiApplication::clipboard()->clear();
    }

    void AddManometric(int count)
    {
        // Adds count readings one day apart at 09:00 from 1 January 2010, with values 30, 31 and
        // so on.
        TTSeries &series = Form->Document().FManometricSeries;
        for (int i = 0; i < count; ++i)
            series.Items(series.AddDate(EncodeDateTime(2010, 1, 1 + i, 9, 0))).Value1 = 30 + i;
    }

    void PrintToPdf(const QString &name)
    {
        // Sends printing to a PDF file, so a confirmed print leaves a file that IsPdf can check.
        Form->Printer().setOutputFormat(QPrinter::PdfFormat);
        Form->Printer().setOutputFileName(PathOf(name));
    }

    static void ExpectChartOnClipboard()
    {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        // A copy puts both a valid SVG and a readable PNG on the clipboard.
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
    // Series 3 of the graph holds the 5 readings only if the copy redrew the graph from the
    // document first.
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
    // Cancelling the print dialog leaves series 3 empty and writes no PDF.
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

// Another document (or a new one) shows all of itself: the zoom of the
// charts goes with the old one, so copies and prints show the new data.
TEST_F(ChartCommandsTest, NewAndOpenResetTheChartsZoom)
{
    AddManometric(5);
    // Both charts are laid out at fixed sizes so that the zoom rectangles fall inside their plot
    // areas.
    Form->FrmTimeseriesGraph->RebuildGraph();
    Graph()->CalculateLayout(QRectF(0, 0, 921, 553));
    Graph()->ZoomRect(Graph()->ChartRect().adjusted(100, 50, -300, -100));
    Form->FrmBoreholeChart->Chart->CalculateLayout(QRectF(0, 0, 529, 601));
    Form->FrmBoreholeChart->Chart->ZoomRect(QRectF(100, 100, 200, 200));
    ASSERT_TRUE(Graph()->Zoomed());
    Trigger("mnuNew");
    EXPECT_FALSE(Graph()->Zoomed());
    EXPECT_FALSE(Form->FrmBoreholeChart->Chart->Zoomed());

    Graph()->ZoomRect(QRectF(100, 100, 200, 200));
    ASSERT_TRUE(Graph()->Zoomed());
    Dialogs.Files.enqueue(QStringLiteral(STRATAVEL_SOURCE_DIR "/data/examples/borehole.bhd"));
    Trigger("mnuOpen");
    EXPECT_TRUE(Dialogs.Messages.isEmpty()) << Dialogs.LastMessage().toStdString();
    // Opening a document also resets the zoom, not just New.
    EXPECT_FALSE(Graph()->Zoomed());
}

TEST_F(ChartCommandsTest, ExportWritesTheChartsToFilesOfTheChosenKind)
{
    AddManometric(5);
    struct Case {
        const char *Item;
        const char *File;
        QByteArray Start;
    };
    for (const Case &c : {Case{"mnuExportChart", "section.pdf", "%PDF"}, Case{"mnuExportChart", "section.svg", "<?xml"},
                          Case{"mnuExportTimeseriesGraph", "graph.png", "\x89PNG"},
                          Case{"mnuExportTimeseriesGraph", "graph.svg", "<?xml"}}) {
        // The kind of file follows from the extension of the chosen name. Each file must start
        // with that format's signature.
        Dialogs.Files.enqueue(PathOf(QString::fromLatin1(c.File)));
        Trigger(c.Item);
        EXPECT_TRUE(Dialogs.Messages.isEmpty()) << c.File << ": " << Dialogs.LastMessage().toStdString();
        EXPECT_TRUE(ReadFile(PathOf(QString::fromLatin1(c.File))).startsWith(c.Start)) << c.File;
    }
    // A PNG at 300 dpi: the graph's design size times 300/96.
    const QImage png(PathOf(QStringLiteral("graph.png")));
    // For example, 921 by 553 times 300/96 is 2878.125 by 1728.125, which rounds to 2878 by 1728
    // pixels.
    EXPECT_EQ(png.size(), (QSizeF(921, 553) * 300.0 / 96.0).toSize());
    // Cancelled: no file.
    Dialogs.Files.enqueue(std::nullopt);
    Trigger("mnuExportChart");
    EXPECT_TRUE(Dialogs.Messages.isEmpty());
}
