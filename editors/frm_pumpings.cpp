/*
 * Builds the pumping-test page. It maps the four record inputs (time from start, level depth,
 * discharge, gradient pick list) onto a series record's Value1, Value2, Value3 and Code. It gives
 * that mapping and the grid columns to the series editor of the base page. It then lays out the
 * general fields and the record inputs on the left of the grid. The editor is built first, because
 * the layout places the grid, the pickers and the change button that BuildSeriesEditor creates.
 */
#include "frm_pumpings.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor_grid.h"
#include "editor_support.h"
#include "values.h"

TFrmPumpings::TFrmPumpings(QWidget *parent) : TSeriesEditorPage(QStringLiteral("TFrmPumpings"), "frmpumps", parent)
{
    TEditField *timeFrom = Edit("edtPumpTimeFrom");
    TEditField *levelDepth = Edit("edtPumpLevelDepth");
    TEditField *discharge = Edit("edtPumpDischarge");
    TPickListField *gradient = PickList("cmbPumpGradient");

    TSeriesPageParts parts;
    parts.Series = &PumpingSeries;
    parts.GridName = QStringLiteral("grdPumping");
    parts.Titles = {QStringLiteral("Ημ/α αναφοράς"), QStringLiteral("Χρόνος από"), QStringLiteral("Στάθμη (m)"),
                    QStringLiteral("Παροχή (l/s)"), QStringLiteral("Βαθμίδα")};
    parts.Widths = {185, 82, 105, 102, 77};
    // Column 0, the reference date, comes from the base page. Columns 1 to 3 show the three values
    // as numbers, and column 4 shows the gradient pick list's text for the stored code.
    parts.Cell = [gradient](const TTSeriesRec &r, int column) -> QString {
        switch (column) {
        case 1: return NumberToText(r.Value1);
        case 2: return NumberToText(r.Value2);
        case 3: return NumberToText(r.Value3);
        case 4: return PickListItem(gradient, r.Code);
        }
        return QString();
    };
    parts.DateName = QStringLiteral("dtpPumpDate");
    parts.TimeName = QStringLiteral("dtpPumpTime");
    // The order here must stay in step with Cell and LoadInputs: Value1 is the time from start,
    // Value2 the level depth and Value3 the discharge. Swapping one of them would show and store
    // the values under the wrong column.
    parts.ReadInputs = [=](TTSeriesRec &r) {
        r.Value1 = TextToNumber(timeFrom->text());
        r.Value2 = TextToNumber(levelDepth->text());
        r.Value3 = TextToNumber(discharge->text());
        r.Code = PickedCode(gradient, r.Code);
    };
    parts.LoadInputs = [=](const TTSeriesRec &r) {
        timeFrom->setText(NumberToText(r.Value1));
        levelDepth->setText(NumberToText(r.Value2));
        discharge->setText(NumberToText(r.Value3));
        gradient->SetItemIndex(r.Code);
    };
    parts.NewButton = "btnNewPumpRecord";
    parts.RemoveButton = "btnRemovePumpRecord";
    parts.ChangeButton = "btnPumpRecordChange";
    BuildSeriesEditor(std::move(parts));
    // The grid and the pickers exist only after BuildSeriesEditor, so these assignments must
    // follow it.
    grdPumping = SeriesGrid();
    dtpPumpDate = DatePicker();
    dtpPumpTime = TimePicker();

    BuildLayout();
}

void TFrmPumpings::BuildLayout()
{
    // General fields of the pumping test, top to bottom.
    auto *general = new QGroupBox(QStringLiteral("Στοιχεία Άντλησης "), this);
    auto *g = new QGridLayout(general);
    int row = 0;
    // The beside helper puts the label in column 0 and the box across columns 1 to 3 on one row.
    // The above helper puts the label on one full-width row and the box on the next. Traced
    // through the calls below: the sheet code and pump code take rows 0 and 1, the depth origin
    // rows 2 and 3, the region row 4, start and end row 5, the measuring mode rows 6 and 7, and
    // the last five fields rows 8 to 12.
    const auto beside = [&](const char *name) {
        g->addWidget(Label(name), row, 0);
        g->addWidget(Widget(name), row, 1, 1, 3);
        ++row;
    };
    const auto above = [&](const char *name) {
        g->addWidget(Label(name), row++, 0, 1, 4);
        g->addWidget(Widget(name), row++, 0, 1, 4);
    };
    beside("edtPumpSheetCode");
    beside("edtPumpPumpCode");
    above("edtPumpDepthMeasOrigin");
    beside("edtPumpRegion");
    // Start and end share one line.
    auto *startEnd = new QHBoxLayout;
    startEnd->addWidget(Label("edtPumpStart"));
    startEnd->addWidget(Widget("edtPumpStart"), 1);
    startEnd->addWidget(Label("edtPumpEnd"));
    startEnd->addWidget(Widget("edtPumpEnd"), 1);
    // The start and end pair is one nested layout that takes a single grid row across all four
    // columns.
    g->addLayout(startEnd, row++, 0, 1, 4);
    above("edtPumpDischargeMeasMode");
    beside("edtPumpDepthLevel");
    beside("edtPumpReper");
    beside("edtPumpPumpDepth");
    beside("edtPumpPipeDiameter");
    beside("edtPumpPumpType");
    // Row 13, after the last field, absorbs the spare height. Columns 1 and 3 share the spare
    // width.
    g->setRowStretch(row, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    // The record inputs.
    auto *record = new QGroupBox(QStringLiteral("Δεδομένα εγγραφής"), this);
    auto *r = new QFormLayout(record);
    for (const char *name : {"edtPumpTimeFrom", "edtPumpLevelDepth", "edtPumpDischarge", "cmbPumpGradient"})
        r->addRow(Label(name), Widget(name));
    // The stretch pushes the change button to the right edge of the form.
    auto *changeRow = new QHBoxLayout;
    changeRow->addStretch(1);
    changeRow->addWidget(CreateChangeButton(record));
    r->addRow(changeRow);

    // Groups of 321 x 401 and 325 x 199 on the left, 593 x 540 and 593 x 61 on the right.
    auto *left = new QVBoxLayout;
    // The stretch factors 401 and 199 are the heights of the two groups, so the left column
    // divides its height in that ratio.
    left->addWidget(general, 401);
    left->addWidget(record, 199);
    PlaceSeriesGroups(left, 325, QStringLiteral(" Δεδομένα Άντλησης  "), 593);
}
