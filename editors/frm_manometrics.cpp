#include "frm_manometrics.h"

#include <QDateEdit>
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
const char *const Module = "frmmanmt";
const QString PageFormName = QStringLiteral("TFrmManometrics");
} // namespace

TFrmManometrics::TFrmManometrics(QWidget *parent)
    : TPageForm(PageFormName, TChangeTracking::EditsOnly, parent), FEditor(std::make_unique<TSeriesEditor>())
{
    for (const TFieldInfo &info : FieldCatalogue())
        if (info.Form == PageFormName)
            CreateField(info.Name, this);

    TEditField *level = Edit("edtManLevel");
    TEditField *comments = Edit("edtManComments");
    auto *artesian = FieldAs<TPickListField>(QStringLiteral("cmbManArtesian"));
    Assert(artesian != nullptr, Module);

    grdManometric = new TEditorGrid(
        QStringLiteral("grdManometric"),
        {QStringLiteral("Ημ/α"), QStringLiteral("Στάθμη (m)"), QStringLiteral("Αρτεσιανή"), QStringLiteral("Σχόλια")},
        {124, 60, 51, 280}, [this] { return ManometricSeries ? ManometricSeries->Count() : 0; },
        [this, artesian](int item, int column) -> QString {
            const TTSeriesRec &r = ManometricSeries->Items(item);
            switch (column) {
            case 0: return RecordDateText(r.Date);
            case 1: return NumberToText(r.Value1);
            case 2: return PickListItem(artesian, r.Code);
            case 3: return r.Comment;
            }
            return QString();
        },
        this);
    dtpManDate = CreateDatePicker(QStringLiteral("dtpManDate"), this);
    dtpManTime = CreateTimePicker(QStringLiteral("dtpManTime"), this);

    TSeriesEditor &editor = *FEditor;
    editor.Grid = grdManometric;
    editor.Module = Module;
    editor.Series = [this] { return ManometricSeries; };
    editor.NewInstant = [this] { return NewRecordInstant(); };
    editor.Modified = [this] { Modified(); };
    editor.ReadInputs = [=](TTSeriesRec &r) {
        r.Value1 = TextToNumber(level->text());
        r.Code = PickedCode(artesian, r.Code);
        r.Comment = comments->text();
    };
    editor.LoadInputs = [=](const TTSeriesRec &r) {
        level->setText(NumberToText(r.Value1));
        artesian->SetItemIndex(r.Code);
        comments->setText(r.Comment);
    };

    connect(grdManometric, &TEditorGrid::RowClicked, this, [this] { RunCommand([this] { grdManometricClick(); }); });
    BuildLayout();
}

TFrmManometrics::~TFrmManometrics() = default;

TEditField *TFrmManometrics::Edit(const char *name) const
{
    return RequiredField<TEditField>(QString::fromLatin1(name), Module);
}

void TFrmManometrics::BuildLayout()
{
    const auto widget = [this](const char *name) { return FieldWidget(QString::fromLatin1(name)); };
    const auto label = [this](const char *name) { return FieldLabel(QString::fromLatin1(name)); };
    const auto button = [this](QWidget *parent, const char *name, const QString &caption, void (TFrmManometrics::*handler)()) {
        return CommandButton(parent, QString::fromLatin1(name), caption, [this, handler] { (this->*handler)(); });
    };

    // General fields of the measuring point, each box right of its label.
    auto *general = new QGroupBox(QStringLiteral("Στοιχεία Πιεζομετρικών"), this);
    auto *g = new QGridLayout(general);
    int row = 0;
    for (const char *name : {"edtManPoint", "edtManPosition", "edtManMap", "edtManHeight", "edtManReper"}) {
        g->addWidget(label(name), row, 0);
        g->addWidget(widget(name), row, 1);
        ++row;
    }
    g->setRowStretch(row, 1);
    g->setColumnStretch(1, 1);

    // The record inputs.
    auto *record = new QGroupBox(QStringLiteral("Δεδομένα εγγραφής"), this);
    auto *r = new QGridLayout(record);
    r->addWidget(label("edtManLevel"), 0, 0);
    r->addWidget(widget("edtManLevel"), 0, 1, 1, 2);
    r->addWidget(label("cmbManArtesian"), 1, 0);
    r->addWidget(widget("cmbManArtesian"), 1, 1, 1, 2);
    r->addWidget(label("edtManComments"), 2, 0);
    r->addWidget(widget("edtManComments"), 2, 1, 1, 3);
    r->addWidget(button(record, "btnManRecordChange", QStringLiteral("Τροποποίηση"), &TFrmManometrics::btnManRecordChangeClick), 0, 3);
    r->setColumnStretch(1, 1);
    r->setColumnStretch(2, 1);

    // The grid.
    auto *data = new QGroupBox(QStringLiteral("Δεδομένα  Πιεζομετρικών Φορτίων"), this);
    auto *d = new QVBoxLayout(data);
    d->setContentsMargins(6, 6, 6, 6);
    d->addWidget(grdManometric);
    grdManometric->setMinimumWidth(grdManometric->FullWidth());

    // New and remove.
    auto *newRemove = new QGroupBox(QStringLiteral("Εγγραφή"), this);
    auto *n = new QHBoxLayout(newRemove);
    n->addWidget(button(newRemove, "btnNewManRecord", QStringLiteral("Νέα εγγραφή στην ημ/α:"), &TFrmManometrics::btnNewManRecordClick));
    n->addWidget(dtpManDate);
    n->addWidget(dtpManTime);
    n->addStretch(1);
    n->addWidget(button(newRemove, "btnRemoveManRecord", QStringLiteral("Αφαίρεση επιλεγμένης εγγραφής"), &TFrmManometrics::btnRemoveManRecordClick));

    // Groups of 362 x 247 (top) and 385 x 118 (bottom) on the left,
    // 545 x 538 and 542 x 61 on the right.
    auto *left = new QVBoxLayout;
    left->addWidget(general);
    left->addStretch(1);
    left->addWidget(record);
    auto *right = new QVBoxLayout;
    right->addWidget(data, 1);
    right->addWidget(newRemove);
    auto *page = new QHBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->setSpacing(6);
    page->addLayout(left, 385);
    page->addLayout(right, 545);
}

void TFrmManometrics::Modified()
{
    if (OnModified)
        OnModified(true);
}

TDateTime TFrmManometrics::NewRecordInstant() const { return PickedInstant(dtpManDate, dtpManTime); }
void TFrmManometrics::RefreshManometrics() { grdManometric->Refill(); }
void TFrmManometrics::CopyManometricGrid() { CopyGridToClipboard(*grdManometric); }
void TFrmManometrics::grdManometricClick() { FEditor->RowClick(); }
void TFrmManometrics::btnNewManRecordClick() { FEditor->New(); }
void TFrmManometrics::btnRemoveManRecordClick() { FEditor->Remove(); }
void TFrmManometrics::btnManRecordChangeClick() { FEditor->Change(); }
