#pragma once
// TSeriesEditorPage: a page of general fields and the editor of one
// measurement series (the pumping and manometric pages). It creates the
// page's catalogue fields; BuildSeriesEditor adds the grid, the two pickers
// of a new record and the new / change / remove steps. A record is created
// at the picked date and time with every value empty; its values are typed
// into the record inputs and stored with the change button. The page brings
// its columns, how its inputs map onto a record, and its layout. The series
// belongs to the main window.

#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

#include "page_form.h"
#include "tseries.h"

class QDateEdit;
class QLabel;
class QLayout;
class QPushButton;
class QTimeEdit;
class TEditorGrid;
struct TSeriesEditor;

class TSeriesEditorPage : public TPageForm {
    Q_OBJECT
public:
    ~TSeriesEditorPage() override;

    std::function<void(bool)> OnModified;

    // The instant of a new record: the picked date at the picked time.
    TDateTime NewRecordInstant() const;
    // The grid of the series.
    TEditorGrid *SeriesGrid() const { return FGrid; }

protected:
    // What one series page names and shows.
    struct TSeriesPageParts {
        // The page's own series pointer, read at every use (the main window
        // sets it after construction).
        TTSeries *const *Series = nullptr;
        QString GridName;
        // Column 0 is the record date; Cell gives the text of the others.
        QStringList Titles;
        QList<int> Widths;
        std::function<QString(const TTSeriesRec &, int column)> Cell;
        QString DateName;
        QString TimeName;
        // Writes the inputs into a record, each field right after its conversion.
        std::function<void(TTSeriesRec &)> ReadInputs;
        std::function<void(const TTSeriesRec &)> LoadInputs;
        const char *NewButton = "";
        const char *RemoveButton = "";
        const char *ChangeButton = "";
    };

    // Creates the catalogue fields of `formName`; `module` names the page in
    // its assertion failures.
    TSeriesEditorPage(const QString &formName, const char *module, QWidget *parent);
    // Creates the grid and the pickers, in that order, and wires the editor.
    void BuildSeriesEditor(TSeriesPageParts parts);

    QDateEdit *DatePicker() const { return FDate; }
    QTimeEdit *TimePicker() const { return FTime; }

    // The steps behind the page's grid and buttons (they raise).
    void RefreshGrid();
    void CopyGrid();
    void RowClick();
    void NewRecord();
    void RemoveRecord();
    void ChangeRecord();

    // The page's field `name`; a page without it fails with the page's module.
    TEditField *Edit(const char *name) const;
    TPickListField *PickList(const char *name) const;
    QWidget *Widget(const char *name) const;
    QLabel *Label(const char *name) const;
    // The change button of the record inputs.
    QPushButton *CreateChangeButton(QWidget *parent);
    // Adds the grid's group (captioned `gridCaption`) over the new / remove
    // group on the right of `left`, and lays the page out as the two columns.
    void PlaceSeriesGroups(QLayout *left, int leftStretch, const QString &gridCaption, int rightStretch);

private:
    const char *FModule;
    TTSeries *const *FSeries = nullptr;
    const char *FNewButton = "";
    const char *FRemoveButton = "";
    const char *FChangeButton = "";
    std::unique_ptr<TSeriesEditor> FEditor;
    TEditorGrid *FGrid = nullptr;
    QDateEdit *FDate = nullptr;
    QTimeEdit *FTime = nullptr;
    TTSeries *Series() const;
    void Modified();
};
