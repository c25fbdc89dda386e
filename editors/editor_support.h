#pragma once
// What the three editor pages share: number and code conversions between the
// inputs and the records, the date and time pickers, and the add / change /
// remove steps of a layer list and of a measurement series.

#include <QString>
#include <algorithm>
#include <functional>
#include <memory>

#include "dates.h"
#include "editor_grid.h"
#include "errors.h"
#include "layers.h"
#include "tseries.h"

class QDateEdit;
class QTimeEdit;
class QWidget;
class TPickListField;

// A required number: the text must be a number; the empty text is refused
// with "'' is not a valid floating point value".
double RequiredNumber(const QString &text);

// The item of `pick` at `code`; empty for -1 or a position beyond its items.
QString PickListItem(const TPickListField *pick, int code);

// The code to store from `pick`: the position it shows, -1 when it shows
// none. A code beyond its items, which the list holds unseen after a row was
// loaded, goes back only into the item that already has it (`own`: the item's
// code before the change, -1 for a new item), never into another one.
int PickedCode(const TPickListField *pick, int own);

// A record date as the series grids show it: "yyyy/mm/dd hh:nn" in the
// locale's separators, no seconds.
QString RecordDateText(TDateTime date);

// The pickers of a new record: a calendar date starting at 23 June 2009, and
// a time of day to the minute starting at 00:00, both in the locale's format.
QDateEdit *CreateDatePicker(const QString &name, QWidget *parent);
QTimeEdit *CreateTimePicker(const QString &name, QWidget *parent);
// The picked date at the picked time of day (whole minutes).
TDateTime PickedInstant(const QDateEdit *date, const QTimeEdit *time);

// The row-click, add, change and remove steps of one layer list and its grid.
template <class T>
struct TLayerEditor {
    TEditorGrid *Grid = nullptr;
    std::function<TLayerList<T> *()> List;
    // Writes the inputs into a layer, each field right after its conversion;
    // `adding`: the layer is new (see PickedCode).
    std::function<void(T &, bool adding)> ReadInputs;
    std::function<void(const T &)> LoadInputs;
    std::function<void()> Modified;
    const char *Module = "";

    TLayerList<T> &Layers() const
    {
        TLayerList<T> *list = List();
        Assert(list != nullptr, Module);
        return *list;
    }

    void RowClick()
    {
        const int i = Grid->Selection().Top - 1;
        if (i < 0)
            return;
        TLayerList<T> &list = Layers();
        Assert(i < list.Count(), Module);
        LoadInputs(*list.Items(i));
    }

    void Add()
    {
        TLayerList<T> &list = Layers();
        auto layer = std::make_unique<T>();
        ReadInputs(*layer, true); // a failed conversion frees the new layer
        const T *added = layer.get();
        list.Add(std::move(layer));
        list.Sort();
        const int i = list.IndexOf(added);
        Grid->Refill();
        Grid->SetSelection(GridRowRect(i + 1));
        // Reported last: whoever listens sees the list and its selection as they end up.
        Modified();
    }

    void Change()
    {
        int i = Grid->Selection().Top - 1;
        if (i < 0)
            return;
        TLayerList<T> &list = Layers();
        Assert(i < list.Count(), Module);
        T *layer = list.Items(i);
        // Every input is converted before anything is stored: a failure
        // leaves the layer, and the list's depth order, as they were.
        T changed = *layer;
        ReadInputs(changed, false);
        *layer = changed;
        list.Sort();
        i = list.IndexOf(layer);
        Grid->Refill();
        Grid->SetSelection(GridRowRect(i + 1));
        // Reported last: whoever listens sees the list and its selection as they end up.
        Modified();
    }

    void Remove()
    {
        TLayerList<T> &list = Layers();
        if (list.Count() == 0)
            return;
        const int r = Grid->Selection().Top;
        const int i = r - 1;
        Assert(i >= 0 && i < list.Count(), Module);
        list.Delete(i);
        Grid->Refill();
        Grid->SetSelection(GridRowRect(std::min(r, list.Count())));
        Modified();
        RowClick();
    }
};

// The row-click, new, change and remove steps of one measurement series.
struct TSeriesEditor {
    TEditorGrid *Grid = nullptr;
    std::function<TTSeries *()> Series;
    std::function<TDateTime()> NewInstant;
    // Writes the inputs into a record, each field right after its conversion.
    std::function<void(TTSeriesRec &)> ReadInputs;
    std::function<void(const TTSeriesRec &)> LoadInputs;
    std::function<void()> Modified;
    const char *Module = "";

    TTSeries &Records() const;
    void RowClick();
    void New();
    void Change();
    void Remove();
};
