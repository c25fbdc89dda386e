#pragma once
// The grid every editor page shows its list or series in. Row 0 is the header
// (the column titles); row r >= 1 shows item r - 1 of the list, read from the
// list itself when the row is painted, so a refill costs the same for ten
// items as for a hundred thousand. Column 0 is the fixed column (row number
// or date). The view selects whole rows and is never edited in place.
//
// Grid rows as the editors count them map onto the view as: row 0 = the
// horizontal header, row r = view row r - 1. An empty grid has only its header
// and no selected item (selection Top 0).

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>
#include <functional>

// A selection rectangle in grid rows and columns, both ends inclusive.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool operator==(const TGridRect &) const = default;
};

// The rectangle that selects one whole row: Left = Right = 1, Top = Bottom = row.
TGridRect GridRowRect(int row);

// Reads the cells of a grid from the list it shows.
class TEditorGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using TCountFunction = std::function<int()>;
    using TCellFunction = std::function<QString(int item, int column)>;

    TEditorGridModel(const QStringList &titles, TCountFunction count, TCellFunction cell, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Takes the list's current item count and drops everything shown before.
    void Reset();
    const QStringList &Titles() const { return FTitles; }
    // The text of item `item` in `column`, as the list holds it now.
    QString Cell(int item, int column) const;

private:
    QStringList FTitles;
    TCountFunction FCount;
    TCellFunction FCell;
    int FRows = 0;
};

class TEditorGrid : public QTableView {
    Q_OBJECT
public:
    // `widths`: the pixel width of each column, one per title.
    TEditorGrid(const QString &name, const QStringList &titles, const QList<int> &widths,
                TEditorGridModel::TCountFunction count, TEditorGridModel::TCellFunction cell,
                QWidget *parent = nullptr);

    // Rows including the header: item count + 1.
    int RowCount() const;
    int ColCount() const;
    // The text of cell (column, row); row 0 holds the titles.
    QString Cells(int column, int row) const;
    // The width that shows every column without a horizontal scroll bar.
    int FullWidth() const;

    // Shows the list as it is now: the header row and one row per item. The
    // selection goes to row 1 (none when the list is empty) and the view back
    // to its top, whatever was selected or shown before.
    void Refill();

    // The selection as grid rows: Top 0 when no item is selected.
    TGridRect Selection() const;
    // Selects row `rect.Top` (0: no item). Neither scrolls nor raises RowClicked.
    void SetSelection(const TGridRect &rect);

    TEditorGridModel *GridModel() const { return FModel; }

Q_SIGNALS:
    // The user selected a row with the mouse or the keyboard.
    void RowClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;

private:
    void SelectViewRow(int viewRow);
    TEditorGridModel *FModel;
    bool FQuiet = false; // selection set by the program: no RowClicked
};

// Puts the cells of columns Left..Right, rows Top..Bottom on the clipboard as
// plain text: a tab between cells, CR LF after every row.
void CopyGridRectToClipboard(const TEditorGrid &grid, int left, int right, int top, int bottom);
// The whole grid, header row and fixed column included.
void CopyGridToClipboard(const TEditorGrid &grid);
// The text that CopyGridRectToClipboard puts on the clipboard.
QString GridRectText(const TEditorGrid &grid, int left, int right, int top, int bottom);
