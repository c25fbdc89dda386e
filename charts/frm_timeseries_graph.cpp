/*
 * Shows the borehole's measurements as one of two charts in a stack: a date-time chart of the
 * pumping and piezometric series, or a pumping-test chart with logarithmic time in minutes. The
 * constructor builds both charts, their series, the check boxes, the buttons and the layout.
 * RebuildGraph refills the four time-series lines from PumpingSeries and ManometricSeries and then
 * calls RebuildPumpingTest, which derives drawdown and discharge from the same pumping records.
 * The series check boxes switch series on and off by their Tag. The view check box switches the
 * stack and rebuilds. Every user action goes through RunCommand.
 */
#include "frm_timeseries_graph.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "chart_file_export.h"
#include "command_guard.h"
#include "dates.h"
#include "errors.h"
#include "values.h"

TFrmTimeseriesGraph::TFrmTimeseriesGraph(QWidget *parent)
    : TPageForm(QStringLiteral("TFrmTimeseriesGraph"), TChangeTracking::None, parent)
{
    ChartTimeseries = new TChart(this);
    ChartTimeseries->setObjectName(QStringLiteral("ChartTimeseries"));
    ChartTimeseries->DesignSize = QSize(921, 553);
    ChartTimeseries->SetColor(Qt::white);
    ChartTimeseries->BevelOuter = TChartBevel::None;
    ChartTimeseries->BevelInner = TChartBevel::None;
    ChartTimeseries->PrintProportional = true;
    ChartTimeseries->Title.Text = {QStringLiteral("Χρονοσειρές αντλήσεων και πιεζομετρήσεων")};
    ChartTimeseries->Title.Font = {QStringLiteral("Arial"), 12, QColor(0, 0, 128), true};
    ChartTimeseries->Legend.Visible = true;
    ChartTimeseries->Legend.Alignment = TLegendAlignment::Top;
    ChartTimeseries->Legend.Font.Size = 9;
    ChartTimeseries->LeftAxis.TitleCaption = QStringLiteral("Στάθμη (m)");
    ChartTimeseries->RightAxis.TitleCaption = QStringLiteral("Χρόνος από - Παροχή (l/s)");
    ChartTimeseries->BottomAxis.DateTime = true;
    for (TChartAxis *axis : {&ChartTimeseries->LeftAxis, &ChartTimeseries->RightAxis, &ChartTimeseries->BottomAxis,
                             &ChartTimeseries->TopAxis}) {
        axis->Automatic = true;
        axis->Inverted = false;
        axis->LabelsFont.Size = 9;
    }

    // The series are part of the page: a rebuild only replaces their points.
    Series1 = AddLineSeries(QStringLiteral("Αντλήσεις - Χρόνος από"), TAxisKind::Right, QColor(0, 128, 0),
                            TPointerStyle::Rectangle);
    Series2 = AddLineSeries(QStringLiteral("Αντλήσεις - Στάθμη (m)"), TAxisKind::Left, QColor(0, 0, 128),
                            TPointerStyle::Triangle);
    Series3 = AddLineSeries(QStringLiteral("Αντλήσεις - παροχή (l/s)"), TAxisKind::Right, ColorFromNumber(4210816),
                            TPointerStyle::Star);
    Series4 = AddLineSeries(QStringLiteral("Πιεζομετρία - Στάθμη (m)"), TAxisKind::Left, Qt::black,
                            TPointerStyle::Cross);

    chkShowPumpFromTime = AddCheckBox("chkShowPumpFromTime", QStringLiteral("Αντλήσεις - χρόνος από"), 0);
    chkPumpingLevel = AddCheckBox("chkPumpingLevel", QStringLiteral("Αντλήσεις - στάθμη"), 1);
    chkPumpingDischarge = AddCheckBox("chkPumpingDischarge", QStringLiteral("Αντλήσεις παροχή"), 2);
    chkManLevel = AddCheckBox("chkManLevel", QStringLiteral("Πιεζομετρία - στάθμη"), 3);

    ChartPumpingTest = new TChart(this);
    ChartPumpingTest->setObjectName(QStringLiteral("ChartPumpingTest"));
    ChartPumpingTest->DesignSize = QSize(921, 553);
    ChartPumpingTest->BevelOuter = TChartBevel::None;
    ChartPumpingTest->Title.Text = {QStringLiteral("Δοκιμή άντλησης")};
    ChartPumpingTest->Title.Font = {QStringLiteral("Arial"), 12, QColor(0, 0, 128), true};
    ChartPumpingTest->Legend.Alignment = TLegendAlignment::Top;
    ChartPumpingTest->Legend.Font.Size = 9;
    ChartPumpingTest->BottomAxis.Logarithmic = true;
    ChartPumpingTest->BottomAxis.TitleCaption = QStringLiteral("Χρόνος από την έναρξη (min)");
    // Drawdown grows downwards, as the water level falls.
    ChartPumpingTest->LeftAxis.Inverted = true;
    ChartPumpingTest->LeftAxis.TitleCaption = QStringLiteral("Πτώση στάθμης (m)");
    ChartPumpingTest->RightAxis.TitleCaption = QStringLiteral("Παροχή (l/s)");
    ChartPumpingTest->BottomAxis.Grid.Pen = QPen(QColor(176, 176, 176), 1, Qt::DotLine);
    for (TChartAxis *axis : {&ChartPumpingTest->LeftAxis, &ChartPumpingTest->RightAxis, &ChartPumpingTest->BottomAxis})
        axis->LabelsFont.Size = 9;
    // The test chart's series are added directly because AddLineSeries always adds to
    // ChartTimeseries.
    const auto addTestSeries = [this](const QString &title, TAxisKind axis, const QColor &color, TPointerStyle style) {
        auto *series = ChartPumpingTest->AddSeries<TLineSeries>();
        series->Title = title;
        series->VertAxis = axis;
        series->SeriesColor = color;
        series->Pointer.Style = style;
        series->Marks.Visible = false;
        return series;
    };
    DrawdownSeries = addTestSeries(QStringLiteral("Πτώση στάθμης (m)"), TAxisKind::Left, QColor(0, 0, 128),
                                   TPointerStyle::Triangle);
    DischargeSeries = addTestSeries(QStringLiteral("Παροχή (l/s)"), TAxisKind::Right, ColorFromNumber(4210816),
                                    TPointerStyle::Star);

    chkPumpingTestView = new QCheckBox(QStringLiteral("Δοκιμή άντλησης (λογαριθμικός χρόνος)"), this);
    chkPumpingTestView->setObjectName(QStringLiteral("chkPumpingTestView"));
    // Switching the view rebuilds both charts, so the chart brought forward shows the current
    // records.
    connect(chkPumpingTestView, &QCheckBox::toggled, this, [this](bool on) {
        RunCommand([this, on] {
            FStack->setCurrentWidget(on ? ChartPumpingTest : ChartTimeseries);
            RebuildGraph();
        });
    });
    // Undoes the zoom only on the chart being shown, not on the one hidden in the stack.
    btnResetZoom = CommandButton(this, QStringLiteral("btnResetZoom"), QStringLiteral("Επαναφορά ζουμ"),
                                 [this] { ShownChart()->UndoZoom(); });
    btnResetZoom->setToolTip(QStringLiteral("Όλη η χρονοσειρά. Ζουμ: σύρσιμο με το αριστερό πλήκτρο ή Ctrl+ροδέλα· "
                                            "μετακίνηση: σύρσιμο με το μεσαίο πλήκτρο"));
    btnExportGraph = CommandButton(this, QStringLiteral("btnExportGraph"), QStringLiteral("Εξαγωγή σε αρχείο..."),
                                   [this] { btnExportGraphClick(); });

    // The chart fills the page; the check boxes stand in one row below it.
    FStack = new QStackedWidget(this);
    FStack->addWidget(ChartTimeseries);
    FStack->addWidget(ChartPumpingTest);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(FStack, 1);
    auto *boxes = new QHBoxLayout;
    boxes->setSpacing(24);
    // FCheckBoxes holds the boxes in the order AddCheckBox was called, so the row reads in tag
    // order. chkPumpingTestView is not among them and sits in the tool row.
    for (QCheckBox *box : FCheckBoxes)
        boxes->addWidget(box);
    boxes->addStretch(1);
    layout->addLayout(boxes);
    auto *tools = new QHBoxLayout;
    tools->addWidget(chkPumpingTestView);
    tools->addStretch(1);
    tools->addWidget(btnResetZoom);
    tools->addWidget(btnExportGraph);
    layout->addLayout(tools);
}

TChart *TFrmTimeseriesGraph::ShownChart() const
{
    // Reads the check box rather than the stack. The toggled handler keeps the two in step.
    return chkPumpingTestView->isChecked() ? ChartPumpingTest : ChartTimeseries;
}

void TFrmTimeseriesGraph::btnExportGraphClick()
{
    // Rebuilds first so the exported file matches the current records even if they changed since
    // the page was shown.
    RebuildGraph();
    ExportChartToFile(*ShownChart(), QStringLiteral("graph.pdf"), 300);
}

void TFrmTimeseriesGraph::RebuildPumpingTest()
{
    DrawdownSeries->Clear();
    DischargeSeries->Clear();
    // With no pumping series or no records, both test series stay empty after the Clear calls
    // above.
    if (!PumpingSeries || PumpingSeries->Count() == 0)
        return;
    // Time in minutes since the first record, drawdown from the first level
    // measured; the first instant itself has no place on a logarithmic axis.
    const TDateTime start = PumpingSeries->Items(0).Date;
    double firstLevel = NullNumber;
    for (int i = 0; i < PumpingSeries->Count(); ++i) {
        const TTSeriesRec &rec = PumpingSeries->Items(i);
        // The baseline is taken before the minutes filter, so the record at the start instant
        // still supplies the first level even though it is not plotted. Example: a 10:00 level of
        // 10.0 and a 10:30 level of 12.5 give the point (30, 2.5).
        if (firstLevel == NullNumber && rec.Value2 != NullNumber)
            firstLevel = rec.Value2;
        const double minutes = DiffInSeconds(rec.Date, start) / 60.0;
        // Written as a negation so that zero, negative offsets from records earlier than the
        // first, and NaN are all skipped.
        if (!(minutes > 0))
            continue;
        if (rec.Value2 != NullNumber)
            DrawdownSeries->AddXY(minutes, rec.Value2 - firstLevel);
        else
            DrawdownSeries->AddXY(minutes, 0, QString(), ChartColorNone());
        if (rec.Value3 != NullNumber)
            DischargeSeries->AddXY(minutes, rec.Value3);
        else
            DischargeSeries->AddXY(minutes, 0, QString(), ChartColorNone());
    }
}

TLineSeries *TFrmTimeseriesGraph::AddLineSeries(const QString &title, TAxisKind axis, const QColor &color,
                                                TPointerStyle pointer)
{
    auto *series = ChartTimeseries->AddSeries<TLineSeries>();
    series->Title = title;
    series->VertAxis = axis;
    series->HorizAxis = TAxisKind::Bottom;
    series->SeriesColor = color;
    series->Pointer.Visible = true;
    series->Pointer.Style = pointer;
    series->Pointer.HorizSize = 2;
    series->Pointer.VertSize = 2;
    series->Marks.Visible = false;
    return series;
}

QCheckBox *TFrmTimeseriesGraph::AddCheckBox(const char *name, const QString &caption, int tag)
{
    auto *box = new QCheckBox(caption, this);
    box->setObjectName(QString::fromLatin1(name));
    // The Tag is both the series index and the key chkShowPumpFromTimeClick reads back.
    box->setProperty("Tag", tag);
    // Checked before the signal is connected, so building the page fires no command.
    box->setChecked(true);
    connect(box, &QCheckBox::toggled, this, [this, box] { RunCommand([this, box] { chkShowPumpFromTimeClick(box); }); });
    FCheckBoxes.append(box);
    return box;
}

void TFrmTimeseriesGraph::chkShowPumpFromTimeClick(QCheckBox *sender)
{
    const int tag = sender->property("Tag").toInt();
    // Guards the Tag against the series count; a box added without a matching series fails here.
    Assert(tag >= 0 && tag < ChartTimeseries->SeriesCount(), "frmtsgraph");
    // Only hides or shows the series; its points stay, so the next rebuild keeps the choice.
    ChartTimeseries->Series(tag)->SetActive(sender->isChecked());
}

void TFrmTimeseriesGraph::RebuildGraph()
{
    for (TLineSeries *series : {Series1, Series2, Series3, Series4})
        series->Clear();

    // A missing value is a null point: it is not drawn and breaks the line.
    // It stands at its column's mean so that it lies among the other values.
    auto add = [](TLineSeries *series, TDateTime date, double value, double mean) {
        if (value != NullNumber)
            series->AddXY(date, value, QString(), ChartColorAuto());
        else
            series->AddXY(date, mean, QString(), ChartColorNone());
    };
    if (PumpingSeries) {
        // Means are taken once per column before the loop, not once per record. Mean's index picks
        // the column: 1, 2 and 3 match Value1, Value2 and Value3.
        const double m1 = PumpingSeries->Mean(1);
        const double m2 = PumpingSeries->Mean(2);
        const double m3 = PumpingSeries->Mean(3);
        for (int i = 0; i < PumpingSeries->Count(); ++i) {
            const TTSeriesRec &rec = PumpingSeries->Items(i);
            // Each record adds a point, missing or not, to each of the three pumping lines, so
            // they keep equal counts and shared dates.
            add(Series3, rec.Date, rec.Value3, m3);
            add(Series2, rec.Date, rec.Value2, m2);
            add(Series1, rec.Date, rec.Value1, m1);
        }
    }
    if (ManometricSeries) {
        const double mm = ManometricSeries->Mean(1);
        for (int i = 0; i < ManometricSeries->Count(); ++i) {
            const TTSeriesRec &rec = ManometricSeries->Items(i);
            add(Series4, rec.Date, rec.Value1, mm);
        }
    }
    ChartTimeseries->Repaint();
    // Runs on every rebuild, even while the time-series chart is shown, so switching views needs
    // no separate refresh.
    RebuildPumpingTest();
}
