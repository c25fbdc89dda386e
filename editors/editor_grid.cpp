/*
 * Shows a list as a read-only table that pulls its text from two callbacks: the count function
 * gives the number of items and the cell function gives the text of one item and column. The model
 * stores the row count only in Reset, so the owner calls Refill after changing its list, and Cell
 * checks the live count for reads in between. Cells, Selection and SetSelection use grid rows in
 * which row 0 holds the titles, so list item i is grid row i + 1, while model and view rows start
 * at 0. RowClicked reports row changes, and FQuiet holds it back while code moves the selection.
 */
#include "editor_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

TGridRect GridRowRect(int row)
{
    // Column 1 is the first data column, since column 0 is drawn like a header.
    return TGridRect{1, row, 1, row};
}

// ---------------------------------------------------------------------------

TEditorGridModel::TEditorGridModel(const QStringList &titles, TCountFunction count, TCellFunction cell,
                                   QObject *parent)
    : QAbstractTableModel(parent), FTitles(titles), FCount(std::move(count)), FCell(std::move(cell))
{
}

int TEditorGridModel::rowCount(const QModelIndex &parent) const
{
    // Items under a valid parent have no children. Returning the stored FRows instead of FCount()
    // means the row count changes only inside a model reset.
    return parent.isValid() ? 0 : FRows;
}

int TEditorGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(FTitles.size());
}

QString TEditorGridModel::Cell(int item, int column) const
{
    // A list changed behind the grid's back shows nothing rather than reading
    // past its end; the next refill puts the rows in step again.
    if (item < 0 || item >= FCount() || column < 0 || column >= FTitles.size())
        return QString();
    return FCell(item, column);
}

QVariant TEditorGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (role == Qt::DisplayRole)
        return Cell(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    return QVariant();
}

QVariant TEditorGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < FTitles.size())
        return FTitles[section];
    if (orientation == Qt::Horizontal && role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    return QVariant();
}

Qt::ItemFlags TEditorGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // ItemIsEditable is left out, so cells cannot be edited in the view.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void TEditorGridModel::Reset()
{
    beginResetModel();
    // The count is read inside the reset so that views see the new row count together with the new
    // data.
    FRows = FCount();
    endResetModel();
}

// ---------------------------------------------------------------------------

namespace {

// Column 0 is drawn like the header, also on the selected row.
class TFixedColumnDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == 0) {
            // Selection and focus are removed so column 0 keeps its button colours when its row is
            // selected.
            option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
            option->backgroundBrush = option->palette.brush(QPalette::Button);
            option->palette.setBrush(QPalette::Text, option->palette.brush(QPalette::ButtonText));
        }
    }
};

} // namespace

TEditorGrid::TEditorGrid(const QString &name, const QStringList &titles, const QList<int> &widths,
                         TEditorGridModel::TCountFunction count, TEditorGridModel::TCellFunction cell, QWidget *parent)
    : QTableView(parent), FModel(new TEditorGridModel(titles, std::move(count), std::move(cell), this))
{
    setObjectName(name);
    setModel(FModel);
    setItemDelegate(new TFixedColumnDelegate(this));
    // Selections are always whole, single rows, and edit triggers are off.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);

    QHeaderView *rows = verticalHeader();
    rows->hide();
    // Fixed row heights keep a refill of many rows cheap.
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(fontMetrics().height() + 5);

    QHeaderView *columns = horizontalHeader();
    columns->setSectionsClickable(false);
    columns->setHighlightSections(false);
    columns->setStretchLastSection(false);
    columns->setMinimumSectionSize(16);
    columns->setSectionResizeMode(QHeaderView::Interactive);
    // The agreed widths, widened where the title would not fit in this font.
    const QFontMetrics titleMetrics(columns->font());
    // Extra widths or extra titles are ignored, and columns without a given width keep the
    // default.
    for (int i = 0; i < widths.size() && i < titles.size(); ++i)
        columns->resizeSection(i, std::max(widths[i], titleMetrics.horizontalAdvance(titles[i]) + 12));

    // Keyboard and mouse moves both emit here. Refill and SetSelection set FQuiet, so selections
    // made by code do not look like clicks.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &) {
                if (!FQuiet && current.isValid())
                    Q_EMIT RowClicked();
            });
}

int TEditorGrid::FullWidth() const
{
    // Header length, plus the frame on both sides, plus room for a vertical scroll bar.
    return horizontalHeader()->length() + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
}

int TEditorGrid::RowCount() const
{
    // The extra row is the title row, which is grid row 0.
    return FModel->rowCount() + 1;
}

int TEditorGrid::ColCount() const
{
    return FModel->columnCount();
}

QString TEditorGrid::Cells(int column, int row) const
{
    // Row 0 returns the titles, matching the grid coordinates used everywhere else. For example,
    // grid row 3 reads list item 2.
    if (row == 0)
        return column >= 0 && column < FModel->Titles().size() ? FModel->Titles()[column] : QString();
    if (row < 0 || row >= RowCount())
        return QString();
    return FModel->Cell(row - 1, column);
}

void TEditorGrid::Refill()
{
    // Quiet stays on through the reset and the reselection of row 0, so a refill does not emit
    // RowClicked.
    FQuiet = true;
    FModel->Reset();
    if (FModel->rowCount() > 0)
        SelectViewRow(0);
    scrollToTop();
    FQuiet = false;
}

TGridRect TEditorGrid::Selection() const
{
    const QModelIndex current = currentIndex();
    // With no current cell, the result is row 0, the title row, which stands for no data row.
    const int top = current.isValid() ? current.row() + 1 : 0;
    const int column = current.isValid() ? current.column() : 0;
    return TGridRect{column, top, column, top};
}

void TEditorGrid::SetSelection(const TGridRect &rect)
{
    FQuiet = true;
    const bool scrolls = hasAutoScroll();
    setAutoScroll(false); // selecting from code leaves the view where it is
    // A Top outside 1..rowCount clears the current index instead, so passing 0 leaves no row
    // selected.
    if (rect.Top >= 1 && rect.Top <= FModel->rowCount())
        SelectViewRow(rect.Top - 1);
    else
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    setAutoScroll(scrolls);
    FQuiet = false;
}

void TEditorGrid::SelectViewRow(int viewRow)
{
    // The first non-fixed column, as a row selection shows it.
    const int column = FModel->columnCount() > 1 ? 1 : 0;
    // The Rows flag widens the selection to the whole row while the current index stays in one
    // column.
    selectionModel()->setCurrentIndex(FModel->index(viewRow, column),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TEditorGrid::mousePressEvent(QMouseEvent *event)
{
    // The row is read before the base handler runs, because that handler moves the current index.
    const int before = currentIndex().row();
    QTableView::mousePressEvent(event);
    // A click on the row already selected loads it again, like any row click.
    const QModelIndex at = indexAt(event->position().toPoint());
    // Only a click on the same row emits here; a click on another row already emitted through
    // currentRowChanged.
    if (event->button() == Qt::LeftButton && at.isValid() && at.row() == before && currentIndex().row() == before)
        Q_EMIT RowClicked();
}

QItemSelectionModel::SelectionFlags TEditorGrid::selectionCommand(const QModelIndex &index, const QEvent *event) const
{
    // One row is always selected while there are rows: Ctrl+click does not
    // leave the grid without a selection.
    QItemSelectionModel::SelectionFlags flags = QTableView::selectionCommand(index, event);
    // Deselect or Toggle becomes a plain row selection, so the current row stays selected.
    if (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        flags = QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return flags;
}

// ---------------------------------------------------------------------------

QString GridRectText(const TEditorGrid &grid, int left, int right, int top, int bottom)
{
    QString text;
    // Cells are separated by tabs and each row ends in CR LF. For example, two rows of two cells
    // give a, tab, b, CR LF, c, tab, d, CR LF.
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            if (column > left)
                text += QLatin1Char('\t');
            text += grid.Cells(column, row);
        }
        text += QLatin1String("\r\n");
    }
    return text;
}

void CopyGridRectToClipboard(const TEditorGrid &grid, int left, int right, int top, int bottom)
{
    QApplication::clipboard()->setText(GridRectText(grid, left, right, top, bottom));
}

void CopyGridToClipboard(const TEditorGrid &grid)
{
    // The range starts at row 0, so the copy includes the title row.
    CopyGridRectToClipboard(grid, 0, grid.ColCount() - 1, 0, grid.RowCount() - 1);
}
