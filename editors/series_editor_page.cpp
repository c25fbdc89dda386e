/*
 * Supplies the parts common to the measurement-series pages. The constructor creates the page's
 * catalogue fields. BuildSeriesEditor then creates the grid and the two pickers of a new record,
 * and wires a TSeriesEditor with callbacks back into the page. The page's grid and buttons call
 * the protected steps, which forward to that editor. PlaceSeriesGroups lays the page out around
 * the grid. The series is reached through a pointer to the page's own series member, read at each
 * use, so a series that the main window sets after construction is still seen.
 */
#include "series_editor_page.h"

#include <QDateEdit>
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

TSeriesEditorPage::TSeriesEditorPage(const QString &formName, const char *module, QWidget *parent)
    : TPageForm(formName, TChangeTracking::EditsOnly, parent), FModule(module),
      FEditor(std::make_unique<TSeriesEditor>())
{
    // Every catalogue field whose form is this page's name is created here, in catalogue order and
    // parented to the page. Edit, PickList, Widget and Label later look these fields up by name.
    for (const TFieldInfo &info : FieldCatalogue())
        if (info.Form == formName)
            CreateField(info.Name, this);
}

TSeriesEditorPage::~TSeriesEditorPage() = default;

void TSeriesEditorPage::BuildSeriesEditor(TSeriesPageParts parts)
{
    // The button names are kept because CreateChangeButton and PlaceSeriesGroups read them later.
    // Those two must therefore run after this call.
    FSeries = parts.Series;
    FNewButton = parts.NewButton;
    FRemoveButton = parts.RemoveButton;
    FChangeButton = parts.ChangeButton;

    FGrid = new TEditorGrid(
        parts.GridName, parts.Titles, parts.Widths,
        [this] {
            const TTSeries *series = Series();
            return series ? series->Count() : 0;
        },
        [this, cell = std::move(parts.Cell)](int item, int column) -> QString {
            const TTSeriesRec &r = Series()->Items(item);
            return column == 0 ? RecordDateText(r.Date) : cell(r, column);
        },
        this);
    FDate = CreateDatePicker(parts.DateName, this);
    FTime = CreateTimePicker(parts.TimeName, this);

    TSeriesEditor &editor = *FEditor;
    editor.Grid = FGrid;
    editor.Module = FModule;
    // The editor receives functions rather than values, so it always works on the series that is
    // set at the moment of the call.
    editor.Series = [this] { return Series(); };
    editor.NewInstant = [this] { return NewRecordInstant(); };
    editor.Modified = [this] { Modified(); };
    editor.ReadInputs = std::move(parts.ReadInputs);
    editor.LoadInputs = std::move(parts.LoadInputs);

    // A grid row click runs RowClick inside RunCommand, the same guard under which the buttons run
    // their steps.
    connect(FGrid, &TEditorGrid::RowClicked, this, [this] { RunCommand([this] { RowClick(); }); });
}

TTSeries *TSeriesEditorPage::Series() const
{
    // The result is null when BuildSeriesEditor has not run yet or when the page's series member
    // is still null.
    return FSeries ? *FSeries : nullptr;
}

void TSeriesEditorPage::Modified()
{
    // The page reports only that a change happened, always as true; without a handler the report
    // is dropped.
    if (OnModified)
        OnModified(true);
}

TDateTime TSeriesEditorPage::NewRecordInstant() const { return PickedInstant(FDate, FTime); }
void TSeriesEditorPage::RefreshGrid() { FGrid->Refill(); }
void TSeriesEditorPage::CopyGrid() { CopyGridToClipboard(*FGrid); }
void TSeriesEditorPage::RowClick() { FEditor->RowClick(); }
void TSeriesEditorPage::NewRecord() { FEditor->New(); }
void TSeriesEditorPage::RemoveRecord() { FEditor->Remove(); }
void TSeriesEditorPage::ChangeRecord() { FEditor->Change(); }

TEditField *TSeriesEditorPage::Edit(const char *name) const
{
    return RequiredField<TEditField>(QString::fromLatin1(name), FModule);
}

TPickListField *TSeriesEditorPage::PickList(const char *name) const
{
    return RequiredField<TPickListField>(QString::fromLatin1(name), FModule);
}

QWidget *TSeriesEditorPage::Widget(const char *name) const { return FieldWidget(QString::fromLatin1(name)); }
QLabel *TSeriesEditorPage::Label(const char *name) const { return FieldLabel(QString::fromLatin1(name)); }

QPushButton *TSeriesEditorPage::CreateChangeButton(QWidget *parent)
{
    return CommandButton(parent, QString::fromLatin1(FChangeButton), QStringLiteral("Τροποποίηση"), [this] { ChangeRecord(); });
}

void TSeriesEditorPage::PlaceSeriesGroups(QLayout *left, int leftStretch, const QString &gridCaption, int rightStretch)
{
    auto *data = new QGroupBox(gridCaption, this);
    auto *d = new QVBoxLayout(data);
    d->setContentsMargins(6, 6, 6, 6);
    d->addWidget(FGrid);
    // The minimum width is the grid's full width, so the layout cannot squeeze the columns
    // narrower than their set widths.
    FGrid->setMinimumWidth(FGrid->FullWidth());

    auto *newRemove = new QGroupBox(QStringLiteral("Εγγραφή"), this);
    auto *n = new QHBoxLayout(newRemove);
    n->addWidget(CommandButton(newRemove, QString::fromLatin1(FNewButton), QStringLiteral("Νέα εγγραφή στην ημ/α:"),
                               [this] { NewRecord(); }));
    n->addWidget(FDate);
    n->addWidget(FTime);
    n->addStretch(1);
    n->addWidget(CommandButton(newRemove, QString::fromLatin1(FRemoveButton),
                               QStringLiteral("Αφαίρεση επιλεγμένης εγγραφής"), [this] { RemoveRecord(); }));

    auto *right = new QVBoxLayout;
    right->addWidget(data, 1);
    right->addWidget(newRemove);
    // The outer layout is installed on the page itself. `left` comes first and the grid column
    // second, each with its stretch factor.
    auto *page = new QHBoxLayout(this);
    page->setContentsMargins(6, 6, 6, 6);
    page->setSpacing(6);
    page->addLayout(left, leftStretch);
    page->addLayout(right, rightStretch);
}
