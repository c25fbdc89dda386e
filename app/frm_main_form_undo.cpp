// The main window's undo history: one QUndoStack for every change to the
// document. A step knows the state before and after it (a field's value, or
// the shared copies of the lists and series) and puts it back into the
// document store; the grids and fields then show what the store holds. The
// unsaved-changes mark is the stack's clean state.

#include "frm_main_form.h"

#include <QAction>
#include <QApplication>
#include <QUndoStack>

#include "editor_grid.h"
#include "field_widgets.h"
#include "frm_geological_section.h"
#include "frm_manometrics.h"
#include "frm_pumpings.h"
#include "recovery_store.h"

namespace {

// Steps of one kind of field change; typing in one field during one visit
// merges into one step.
constexpr int TypingStepId = 1;

} // namespace

class TFieldStep : public QUndoCommand {
public:
    TFieldStep(TFrmMainForm &form, TDataField &field, TFieldValue before, TFieldValue after, bool typing, int visit,
               const QString &name)
        : QUndoCommand(name), FForm(form), FField(field), FBefore(std::move(before)), FAfter(std::move(after)),
          FTyping(typing), FVisit(visit)
    {
    }

    int id() const override { return FTyping ? TypingStepId : -1; }

    bool mergeWith(const QUndoCommand *other) override
    {
        const auto *step = static_cast<const TFieldStep *>(other);
        if (&step->FField != &FField || step->FVisit != FVisit)
            return false;
        FAfter = step->FAfter;
        return true;
    }

    void undo() override { FForm.ApplyFieldValue(FField, FBefore); }
    void redo() override
    {
        // Pushed once the field already holds its new value.
        if (FDone) {
            FDone = false;
            return;
        }
        FForm.ApplyFieldValue(FField, FAfter);
    }

private:
    TFrmMainForm &FForm;
    TDataField &FField;
    TFieldValue FBefore;
    TFieldValue FAfter;
    bool FTyping;
    int FVisit;
    bool FDone = true;
};

class TPartsStep : public QUndoCommand {
public:
    TPartsStep(TFrmMainForm &form, TDocumentParts before, TDocumentParts after, TGridSelections selectedBefore,
               TGridSelections selectedAfter, const QString &name)
        : QUndoCommand(name), FForm(form), FBefore(std::move(before)), FAfter(std::move(after)),
          FSelectedBefore(selectedBefore), FSelectedAfter(selectedAfter)
    {
    }

    void undo() override { FForm.ApplyParts(FBefore, FSelectedBefore); }
    void redo() override
    {
        if (FDone) {
            FDone = false;
            return;
        }
        FForm.ApplyParts(FAfter, FSelectedAfter);
    }

private:
    TFrmMainForm &FForm;
    TDocumentParts FBefore;
    TDocumentParts FAfter;
    TGridSelections FSelectedBefore;
    TGridSelections FSelectedAfter;
    bool FDone = true;
};

namespace {

const QString UndoCaption = QStringLiteral("Αναίρεση");
const QString RedoCaption = QStringLiteral("Επανάληψη");

// What one item of each list or series is called in a step's name.
QString ItemNoun(TDocumentPart part)
{
    switch (part) {
    case GeoPart: return QStringLiteral("στρώματος");
    case PipePart: return QStringLiteral("σωλήνωσης");
    case AquiferPart: return QStringLiteral("υδροφορέα");
    case DrillDescPart: return QStringLiteral("περιγραφής διάτρησης");
    case ManometricPart:
    case PumpingPart:
    case PartCount: break;
    }
    return QStringLiteral("εγγραφής");
}

// While it lives, changes to the fields are the program's own.
struct TApplying {
    explicit TApplying(int &count) : Count(count) { ++Count; }
    ~TApplying() { --Count; }
    int &Count;
};

} // namespace

void TFrmMainForm::CreateUndoStack()
{
    FUndoStack = new QUndoStack(this);
    connect(FUndoStack, &QUndoStack::cleanChanged, this, [this](bool clean) {
        FModified = !clean;
        // Back at the saved state: nothing left to recover.
        if (clean && FRecovery)
            FRecovery->Remove();
        RefreshTitle();
    });
    QAction *undo = Action(QStringLiteral("mnuUndo"));
    QAction *redo = Action(QStringLiteral("mnuRedo"));
    const auto refresh = [this, undo, redo] {
        undo->setEnabled(FUndoStack->canUndo());
        undo->setText(FUndoStack->canUndo() ? UndoCaption + QStringLiteral(": ") + FUndoStack->undoText() : UndoCaption);
        redo->setEnabled(FUndoStack->canRedo());
        redo->setText(FUndoStack->canRedo() ? RedoCaption + QStringLiteral(": ") + FUndoStack->redoText() : RedoCaption);
    };
    connect(FUndoStack, &QUndoStack::indexChanged, this, refresh);
    connect(FUndoStack, &QUndoStack::cleanChanged, this, refresh);
    refresh();
    // Typing in one field is one step until the focus moves.
    FFocusConnection = connect(qApp, &QApplication::focusChanged, this, [this] { ++FFieldVisit; });
}

void TFrmMainForm::mnuUndoClick()
{
    ++FFieldVisit;
    FUndoStack->undo();
}

void TFrmMainForm::mnuRedoClick()
{
    ++FFieldVisit;
    FUndoStack->redo();
}

void TFrmMainForm::PushStep(QUndoCommand *step, bool marks)
{
    const bool wasClean = FUndoStack->isClean();
    FUndoStack->push(step);
    // A change that leaves the mark as it was counts as saved when it was.
    if (!marks && wasClean)
        FUndoStack->setClean();
}

TEditorGrid *TFrmMainForm::PartGrid(TDocumentPart part) const
{
    switch (part) {
    case GeoPart: return FrmGeologicalSection->grdGeologicalSection;
    case PipePart: return FrmGeologicalSection->grdPiping;
    case AquiferPart: return FrmGeologicalSection->grdAquifers;
    case DrillDescPart: return FrmGeologicalSection->grdDrillingDesc;
    case ManometricPart: return FrmManometrics->SeriesGrid();
    case PumpingPart: return FrmPumpings->SeriesGrid();
    case PartCount: break;
    }
    return nullptr;
}

TGridSelections TFrmMainForm::GridSelections() const
{
    TGridSelections selections{};
    for (int p = 0; p < PartCount; ++p)
        selections[size_t(p)] = PartGrid(TDocumentPart(p))->Selection().Top;
    return selections;
}

void TFrmMainForm::RebaseHistory()
{
    FBaseFields.clear();
    for (const TDataField *field : FDocument.FDataComponents)
        FBaseFields.insert(field, FieldValue(*field));
    FBaseParts = CaptureParts(FDocument);
    FBaseSelections = GridSelections();
    ++FFieldVisit;
    FUndoStack->clear();
}

void TFrmMainForm::edtServiceDepartmentChange(TDataField &field)
{
    // The program's own changes (load, clear, undo) are no steps; their
    // callers set the mark.
    if (FApplying)
        return;
    const TFieldValue after = FieldValue(field);
    const TFieldValue before = FBaseFields.value(&field, after);
    FBaseFields.insert(&field, after);
    const bool typing = field.Kind() != TFieldKind::PickList;
    PushStep(new TFieldStep(*this, field, before, after, typing, FFieldVisit,
                            typing ? QStringLiteral("αλλαγή πεδίου") : QStringLiteral("επιλογή από λίστα")),
             true);
}

void TFrmMainForm::cmbServiceKeyDown(TPickListField &field, int key)
{
    if (key != Qt::Key_Backspace && key != Qt::Key_Delete)
        return;
    const int before = field.ItemIndex();
    field.SetItemIndex(-1);
    // Clearing a choice does not mark the document, but it is a step of the
    // history when the list is one the document keeps.
    if (FApplying || field.Tag() != 0 || before == -1)
        return;
    FBaseFields.insert(&field, FieldValue(field));
    PushStep(new TFieldStep(*this, field, {QString(), before}, {QString(), -1}, false, FFieldVisit,
                            QStringLiteral("καθαρισμός επιλογής")),
             false);
}

void TFrmMainForm::RecordPartsStep(const QString &name, bool marks)
{
    TDocumentParts after = CaptureParts(FDocument, &FBaseParts);
    bool changed = false;
    for (int p = 0; p < PartCount; ++p)
        changed = changed || !after.Shares(FBaseParts, TDocumentPart(p));
    // Nothing to take back, and nothing to mark.
    if (!changed && !marks)
        return;
    const TGridSelections selected = GridSelections();
    auto *step = new TPartsStep(*this, FBaseParts, after, FBaseSelections, selected, name);
    FBaseParts = std::move(after);
    FBaseSelections = selected;
    ++FFieldVisit;
    PushStep(step, marks);
}

void TFrmMainForm::EditorChanged(TDocumentPart first, TDocumentPart last, bool value)
{
    if (!value) {
        SetModified(false);
        return;
    }
    // The step is named after the part that changed and how its count moved.
    const TDocumentParts after = CaptureParts(FDocument, &FBaseParts);
    TDocumentPart changed = first;
    bool found = false;
    for (int p = first; p <= last && !found; ++p)
        if (!after.Shares(FBaseParts, TDocumentPart(p))) {
            changed = TDocumentPart(p);
            found = true;
        }
    const int was = FBaseParts.Count(changed);
    const int now = after.Count(changed);
    const QString verb = now > was   ? QStringLiteral("προσθήκη ")
                         : now < was ? QStringLiteral("διαγραφή ")
                                     : QStringLiteral("αλλαγή ");
    RecordPartsStep(verb + ItemNoun(changed), true);
}

void TFrmMainForm::ApplyFieldValue(TDataField &field, const TFieldValue &value)
{
    {
        TApplying applying(FApplying);
        SetFieldValue(field, value);
    }
    FBaseFields.insert(&field, value);
    ++FFieldVisit;
    if (auto *widget = dynamic_cast<QWidget *>(&field))
        if (const int page = PageIndexOf(widget); page >= 0)
            ActivatePage(page);
}

void TFrmMainForm::ApplyParts(const TDocumentParts &parts, const TGridSelections &selections)
{
    TApplying applying(FApplying);
    const std::array<bool, PartCount> written = ::ApplyParts(FDocument, parts, FBaseParts);
    FBaseParts = parts;
    const std::function<void()> *notify[PartCount] = {
        &FDocument.OnGeoLayersChanged,        &FDocument.OnPipeLayersChanged,       &FDocument.OnAquiferLayersChanged,
        &FDocument.OnDrillDescLayersChanged, &FDocument.OnManometricSeriesChanged, &FDocument.OnPumpingSeriesChanged};
    for (int p = 0; p < PartCount; ++p)
        if (written[size_t(p)] && *notify[p])
            (*notify[p])();
    for (int p = 0; p < PartCount; ++p) {
        TEditorGrid *grid = PartGrid(TDocumentPart(p));
        const int row = std::min(selections[size_t(p)], grid->RowCount() - 1);
        grid->SetSelection(GridRowRect(row));
        // The editor's inputs show the layer or record selected again.
        if (written[size_t(p)] && row > 0)
            Q_EMIT grid->RowClicked();
    }
    FBaseSelections = GridSelections();
    ++FFieldVisit;
}
