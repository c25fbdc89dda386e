#include "frm_pumpings.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include "command_guard.h"
#include "editor_grid.h"
#include "editor_support.h"
#include "field_catalogue.h"
#include "values.h"

namespace {
const char *const Module = "frmpumps";
const QString PageFormName = QStringLiteral("TFrmPumpings");
} // namespace

TFrmPumpings::TFrmPumpings(QWidget *parent)
    : TPageForm(PageFormName, TChangeTracking::EditsOnly, parent), FEditor(std::make_unique<TSeriesEditor>())
{
    for (const TFieldInfo &info : FieldCatalogue())
        if (info.Form == PageFormName)
            CreateField(info.Name, this);

    TEditField *timeFrom = Edit("edtPumpTimeFrom");
    TEditField *levelDepth = Edit("edtPumpLevelDepth");
    TEditField *discharge = Edit("edtPumpDischarge");
    auto *gradient = FieldAs<TPickListField>(QStringLiteral("cmbPumpGradient"));
    Assert(gradient != nullptr, Module);

    grdPumping = new TEditorGrid(
        QStringLiteral("grdPumping"),
        {QStringLiteral("Ημ/α αναφοράς"), QStringLiteral("Χρόνος από"), QStringLiteral("Στάθμη (m)"),
         QStringLiteral("Παροχή (l/s)"), QStringLiteral("Βαθμίδα")},
        {185, 82, 105, 102, 77}, [this] { return PumpingSeries ? PumpingSeries->Count() : 0; },
        [this, gradient](int item, int column) -> QString {
            const TTSeriesRec &r = PumpingSeries->Items(item);
            switch (column) {
            case 0: return RecordDateText(r.Date);
            case 1: return NumberToText(r.Value1);
            case 2: return NumberToText(r.Value2);
            case 3: return NumberToText(r.Value3);
            case 4: return PickListItem(gradient, r.Code);
            }
            return QString();
        },
        this);
    dtpPumpDate = CreateDatePicker(QStringLiteral("dtpPumpDate"), this);
    dtpPumpTime = CreateTimePicker(QStringLiteral("dtpPumpTime"), this);

    TSeriesEditor &editor = *FEditor;
    editor.Grid = grdPumping;
    editor.Module = Module;
    editor.Series = [this] { return PumpingSeries; };
    editor.NewInstant = [this] { return NewRecordInstant(); };
    editor.Modified = [this] { Modified(); };
    editor.ReadInputs = [=](TTSeriesRec &r) {
        r.Value1 = TextToNumber(timeFrom->text());
        r.Value2 = TextToNumber(levelDepth->text());
        r.Value3 = TextToNumber(discharge->text());
        r.Code = PickedCode(gradient, r.Code);
    };
    editor.LoadInputs = [=](const TTSeriesRec &r) {
        timeFrom->setText(NumberToText(r.Value1));
        levelDepth->setText(NumberToText(r.Value2));
        discharge->setText(NumberToText(r.Value3));
        gradient->SetItemIndex(r.Code);
    };

    connect(grdPumping, &TEditorGrid::RowClicked, this, [this] { RunCommand([this] { grdPumpingClick(); }); });
    BuildLayout();
}

TFrmPumpings::~TFrmPumpings() = default;

TEditField *TFrmPumpings::Edit(const char *name) const
{
    return RequiredField<TEditField>(QString::fromLatin1(name), Module);
}

void TFrmPumpings::BuildLayout()
{
    const auto widget = [this](const char *name) { return FieldWidget(QString::fromLatin1(name)); };
    const auto label = [this](const char *name) { return FieldLabel(QString::fromLatin1(name)); };
    const auto button = [this](QWidget *parent, const char *name, const QString &caption, void (TFrmPumpings::*handler)()) {
        return CommandButton(parent, QString::fromLatin1(name), caption, [this, handler] { (this->*handler)(); });
    };

    // General fields of the pumping test, top to bottom.
    auto *general = new QGroupBox(QStringLiteral("Στοιχεία Άντλησης "), this);
    auto *g = new QGridLayout(general);
    int row = 0;
    const auto beside = [&](const char *name) {
        g->addWidget(label(name), row, 0);
        g->addWidget(widget(name), row, 1, 1, 3);
        ++row;
    };
    const auto above = [&](const char *name) {
        g->addWidget(label(name), row++, 0, 1, 4);
        g->addWidget(widget(name), row++, 0, 1, 4);
    };
    beside("edtPumpSheetCode");
    beside("edtPumpPumpCode");
    above("edtPumpDepthMeasOrigin");
    beside("edtPumpRegion");
    // Start and end share one line.
    auto *startEnd = new QHBoxLayout;
    startEnd->addWidget(label("edtPumpStart"));
    startEnd->addWidget(widget("edtPumpStart"), 1);
    startEnd->addWidget(label("edtPumpEnd"));
    startEnd->addWidget(widget("edtPumpEnd"), 1);
    g->addLayout(startEnd, row++, 0, 1, 4);
    above("edtPumpDischargeMeasMode");
    beside("edtPumpDepthLevel");
    beside("edtPumpReper");
    beside("edtPumpPumpDepth");
    beside("edtPumpPipeDiameter");
    beside("edtPumpPumpType");
    g->setRowStretch(row, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    // The record inputs.
    auto *record = new QGroupBox(QStringLiteral("Δεδομένα εγγραφής"), this);
    auto *r = new QFormLayout(record);
    for (const char *name : {"edtPumpTimeFrom", "edtPumpLevelDepth", "edtPumpDischarge", "cmbPumpGradient"})
        r->addRow(label(name), widget(name));
    auto *changeRow = new QHBoxLayout;
    changeRow->addStretch(1);
    changeRow->addWidget(button(record, "btnPumpRecordChange", QStringLiteral("Τροποποίηση"), &TFrmPumpings::btnPumpRecordChangeClick));
    r->addRow(changeRow);

    // The grid.
    auto *data = new QGroupBox(QStringLiteral(" Δεδομένα Άντλησης  "), this);
    auto *d = new QVBoxLayout(data);
    d->setContentsMargins(6, 6, 6, 6);
    d->addWidget(grdPumping);
    grdPumping->setMinimumWidth(grdPumping->FullWidth());

    // New and remove.
    auto *newRemove = new QGroupBox(QStringLiteral("Εγγραφή"), this);
    auto *n = new QHBoxLayout(newRemove);
    n->addWidget(button(newRemove, "btnNewPumpRecord", QStringLiteral("Νέα εγγραφή στην ημ/α:"), &TFrmPumpings::btnNewPumpRecordClick));
    n->addWidget(dtpPumpDate);
    n->addWidget(dtpPumpTime);
    n->addStretch(1);
    n->addWidget(button(newRemove, "btnRemovePumpRecord", QStringLiteral("Αφαίρεση επιλεγμένης εγγραφής"), &TFrmPumpings::btnRemovePumpRecordClick));

    // Groups of 321 x 401 and 325 x 199 on the left, 593 x 540 and 593 x 61 on the right.
    auto *left = new QVBoxLayout;
    left->addWidget(general, 401);
    left->addWidget(record, 199);
    auto *right = new QVBoxLayout;
    right->addWidget(data, 1);
    right->addWidget(newRemove);
    auto *page = new QHBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->setSpacing(6);
    page->addLayout(left, 325);
    page->addLayout(right, 593);
}

void TFrmPumpings::Modified()
{
    if (OnModified)
        OnModified(true);
}

TDateTime TFrmPumpings::NewRecordInstant() const { return PickedInstant(dtpPumpDate, dtpPumpTime); }
void TFrmPumpings::RefreshPumpings() { grdPumping->Refill(); }
void TFrmPumpings::CopyPumpingGrid() { CopyGridToClipboard(*grdPumping); }
void TFrmPumpings::grdPumpingClick() { FEditor->RowClick(); }
void TFrmPumpings::btnNewPumpRecordClick() { FEditor->New(); }
void TFrmPumpings::btnRemovePumpRecordClick() { FEditor->Remove(); }
void TFrmPumpings::btnPumpRecordChangeClick() { FEditor->Change(); }
