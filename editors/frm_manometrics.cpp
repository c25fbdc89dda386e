/*
 * Builds the manometric page. It takes the record inputs (level, artesian pick list, comments)
 * from the page's catalogue fields and gives the series editor the grid columns and the mapping
 * between those inputs and a series record. It then places the general fields and the record
 * inputs in a left column beside the grid. BuildSeriesEditor has to run before BuildLayout,
 * because the layout places the grid, the pickers and the change button that it creates.
 */
#include "frm_manometrics.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor_grid.h"
#include "editor_support.h"
#include "values.h"

TFrmManometrics::TFrmManometrics(QWidget *parent)
    : TSeriesEditorPage(QStringLiteral("TFrmManometrics"), "frmmanmt", parent)
{
    TEditField *level = Edit("edtManLevel");
    TEditField *comments = Edit("edtManComments");
    TPickListField *artesian = PickList("cmbManArtesian");

    TSeriesPageParts parts;
    parts.Series = &ManometricSeries;
    parts.GridName = QStringLiteral("grdManometric");
    parts.Titles = {QStringLiteral("Ημ/α"), QStringLiteral("Στάθμη (m)"), QStringLiteral("Αρτεσιανή"),
                    QStringLiteral("Σχόλια")};
    parts.Widths = {124, 60, 51, 280};
    // The base page fills column 0 with the record date, so this switch covers only columns 1 to
    // 3. The artesian column shows the pick list's text for the stored code, not the code itself.
    parts.Cell = [artesian](const TTSeriesRec &r, int column) -> QString {
        switch (column) {
        case 1: return NumberToText(r.Value1);
        case 2: return PickListItem(artesian, r.Code);
        case 3: return r.Comment;
        }
        return QString();
    };
    parts.DateName = QStringLiteral("dtpManDate");
    parts.TimeName = QStringLiteral("dtpManTime");
    // The fields used here must match those that Cell shows and LoadInputs fills: Value1 is the
    // level, Code is the artesian choice and Comment is the comment.
    parts.ReadInputs = [=](TTSeriesRec &r) {
        r.Value1 = TextToNumber(level->text());
        r.Code = PickedCode(artesian, r.Code);
        r.Comment = comments->text();
    };
    parts.LoadInputs = [=](const TTSeriesRec &r) {
        level->setText(NumberToText(r.Value1));
        artesian->SetItemIndex(r.Code);
        comments->setText(r.Comment);
    };
    parts.NewButton = "btnNewManRecord";
    parts.RemoveButton = "btnRemoveManRecord";
    parts.ChangeButton = "btnManRecordChange";
    BuildSeriesEditor(std::move(parts));
    // These accessors return what BuildSeriesEditor created, so they are read only after that
    // call; before it they are null.
    grdManometric = SeriesGrid();
    dtpManDate = DatePicker();
    dtpManTime = TimePicker();

    BuildLayout();
}

void TFrmManometrics::BuildLayout()
{
    // General fields of the measuring point, each box right of its label.
    auto *general = new QGroupBox(QStringLiteral("Στοιχεία Πιεζομετρικών"), this);
    auto *g = new QGridLayout(general);
    int row = 0;
    // Each general field takes one row, with its label in column 0 and its box in column 1; the
    // five fields fill rows 0 to 4.
    for (const char *name : {"edtManPoint", "edtManPosition", "edtManMap", "edtManHeight", "edtManReper"}) {
        g->addWidget(Label(name), row, 0);
        g->addWidget(Widget(name), row, 1);
        ++row;
    }
    // The empty row after the last field takes the spare height, which keeps the fields packed at
    // the top of the group.
    g->setRowStretch(row, 1);
    g->setColumnStretch(1, 1);

    // The record inputs.
    auto *record = new QGroupBox(QStringLiteral("Δεδομένα εγγραφής"), this);
    auto *r = new QGridLayout(record);
    r->addWidget(Label("edtManLevel"), 0, 0);
    // Level and artesian span columns 1 and 2, and comments spans columns 1 to 3. The change
    // button sits in column 3 of the first row, beside the level.
    r->addWidget(Widget("edtManLevel"), 0, 1, 1, 2);
    r->addWidget(Label("cmbManArtesian"), 1, 0);
    r->addWidget(Widget("cmbManArtesian"), 1, 1, 1, 2);
    r->addWidget(Label("edtManComments"), 2, 0);
    r->addWidget(Widget("edtManComments"), 2, 1, 1, 3);
    r->addWidget(CreateChangeButton(record), 0, 3);
    r->setColumnStretch(1, 1);
    r->setColumnStretch(2, 1);

    // Groups of 362 x 247 (top) and 385 x 118 (bottom) on the left,
    // 545 x 538 and 542 x 61 on the right.
    auto *left = new QVBoxLayout;
    left->addWidget(general);
    left->addStretch(1);
    left->addWidget(record);
    // The stretch factors 385 and 545 are the widths of the left and right groups, so the two
    // columns share the page width in that proportion.
    PlaceSeriesGroups(left, 385, QStringLiteral("Δεδομένα  Πιεζομετρικών Φορτίων"), 545);
}
