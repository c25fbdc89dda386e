#include "frm_timeseries_graph.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "command_guard.h"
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

    // The chart fills the page; the check boxes stand in one row below it.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(ChartTimeseries, 1);
    auto *boxes = new QHBoxLayout;
    boxes->setSpacing(24);
    for (QCheckBox *box : FCheckBoxes)
        boxes->addWidget(box);
    boxes->addStretch(1);
    layout->addLayout(boxes);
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
    box->setProperty("Tag", tag);
    box->setChecked(true);
    connect(box, &QCheckBox::toggled, this, [this, box] { RunCommand([this, box] { chkShowPumpFromTimeClick(box); }); });
    FCheckBoxes.append(box);
    return box;
}

void TFrmTimeseriesGraph::chkShowPumpFromTimeClick(QCheckBox *sender)
{
    const int tag = sender->property("Tag").toInt();
    Assert(tag >= 0 && tag < ChartTimeseries->SeriesCount(), "frmtsgraph");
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
        const double m1 = PumpingSeries->Mean(1);
        const double m2 = PumpingSeries->Mean(2);
        const double m3 = PumpingSeries->Mean(3);
        for (int i = 0; i < PumpingSeries->Count(); ++i) {
            const TTSeriesRec &rec = PumpingSeries->Items(i);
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
}
