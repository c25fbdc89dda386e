/*
 * Shows a catalogue's documents in a sortable table and narrows it as the user types. A
 * QStandardItemModel holds the rows, and TCatalogueFilterModel filters them on a folded search
 * text stored on each row's first cell. Show loads the rows from one database query. Typing in the
 * filter updates the words and the count. Enter in the target box emits CatalogueChosen, and a
 * double click emits DocumentChosen with the path of that shown row.
 */
#include "catalogue_dialog.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Extra data on each row's first item: folded search text, document path and catalogue id.
constexpr int SearchRole = Qt::UserRole + 1;
constexpr int PathRole = Qt::UserRole + 2;
constexpr int IdRole = Qt::UserRole + 3;

} // namespace

void TCatalogueFilterModel::SetWords(const QString &text)
{
    // The filter is folded the same way as the rows' search text, then split on spaces with
    // empties dropped; an empty filter gives no words and passes every row.
    FWords = FoldForSearch(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    invalidateFilter();
}

bool TCatalogueFilterModel::filterAcceptsRow(int row, const QModelIndex &parent) const
{
    const QString text = sourceModel()->index(row, 0, parent).data(SearchRole).toString();
    // Each word must appear somewhere, in any order: filter "ab cd" passes text holding both and
    // rejects text holding only one.
    for (const QString &word : FWords)
        if (!text.contains(word))
            return false;
    return true;
}

TCatalogueDialog::TCatalogueDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCatalogue"));
    setWindowTitle(QStringLiteral("Κατάλογος γεωτρήσεων"));
    setModal(false);
    resize(820, 480);

    auto *layout = new QVBoxLayout(this);
    edtTarget = new QLineEdit(this);
    edtTarget->setObjectName(QStringLiteral("edtTarget"));
    edtTarget->setToolTip(QStringLiteral("Αρχείο καταλόγου ή postgresql://…, Enter για άνοιγμα"));
    layout->addWidget(edtTarget);
    edtFilter = new QLineEdit(this);
    edtFilter->setObjectName(QStringLiteral("edtFilter"));
    edtFilter->setPlaceholderText(QStringLiteral("Αναζήτηση: κωδικός, όνομα, νομός, λεκάνη"));
    edtFilter->setClearButtonEnabled(true);
    layout->addWidget(edtFilter);

    FModel = new QStandardItemModel(0, 6, this);
    FModel->setHorizontalHeaderLabels({QStringLiteral("Κωδικός"), QStringLiteral("Όνομα"), QStringLiteral("Νομός"),
                                       QStringLiteral("Λεκάνη"), QStringLiteral("Βάθος (m)"), QStringLiteral("Αρχείο")});
    FFilter = new TCatalogueFilterModel(this);
    FFilter->setSourceModel(FModel);
    grdDocuments = new QTableView(this);
    grdDocuments->setObjectName(QStringLiteral("grdDocuments"));
    grdDocuments->setModel(FFilter);
    grdDocuments->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdDocuments->setSelectionMode(QAbstractItemView::SingleSelection);
    grdDocuments->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDocuments->setSortingEnabled(true);
    grdDocuments->verticalHeader()->hide();
    grdDocuments->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grdDocuments, 1);
    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    layout->addWidget(lblCount);

    connect(edtFilter, &QLineEdit::textChanged, this, [this](const QString &text) {
        FFilter->SetWords(text);
        UpdateCount();
    });
    connect(edtTarget, &QLineEdit::returnPressed, this, [this] { Q_EMIT CatalogueChosen(edtTarget->text().trimmed()); });
    connect(grdDocuments, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { Q_EMIT DocumentChosen(PathAt(index.row())); });
}

void TCatalogueDialog::Show(TCatalogueDatabase &db)
{
    // The row fields are read by position, so indexes 0–8 below follow this list's order.
    const TCatalogueDatabase::TResult r =
        db.Query({QStringLiteral("id"), QStringLiteral("serviceid"), QStringLiteral("boreholename"),
                  QStringLiteral("prefecture_text"), QStringLiteral("basin_text"), QStringLiteral("total_depth"),
                  QStringLiteral("path"), QStringLiteral("status"), QStringLiteral("message")},
                 {});
    edtTarget->setText(db.Target());
    // Old rows are removed before the new count is set, so no row from an earlier catalogue
    // remains.
    FModel->removeRows(0, FModel->rowCount());
    FModel->setRowCount(int(r.Rows.size()));
    for (int i = 0; i < r.Rows.size(); ++i) {
        const auto &row = r.Rows[i];
        const bool ok = row[7].toString() == QLatin1String("ok");
        // A row whose status is not "ok" shows its message in parentheses where the name would be;
        // a null depth shows empty.
        const QStringList texts{row[1].toString(), ok ? row[2].toString() : QStringLiteral("(") + row[8].toString() + QLatin1Char(')'),
                                row[3].toString(), row[4].toString(),
                                row[5].isNull() ? QString() : QLocale().toString(row[5].toDouble(), 'g', 10),
                                row[6].toString()};
        for (int c = 0; c < texts.size(); ++c) {
            auto *item = new QStandardItem(texts[c]);
            // Depths sort as numbers.
            if (c == 4 && !row[5].isNull())
                item->setData(row[5].toDouble(), Qt::DisplayRole);
            FModel->setItem(i, c, item);
        }
        QStandardItem *first = FModel->item(i, 0);
        // Built from the shown texts, so a failed row is found by its message, not by a name.
        first->setData(FoldForSearch(QStringList{texts[0], texts[1], texts[2], texts[3]}.join(QLatin1Char(' '))), SearchRole);
        first->setData(row[6].toString(), PathRole);
        first->setData(row[0].toLongLong(), IdRole);
    }
    grdDocuments->sortByColumn(0, Qt::AscendingOrder);
    grdDocuments->resizeColumnsToContents();
    UpdateCount();
}

QString TCatalogueDialog::PathAt(int row) const
{
    // The row counts in the proxy, as shown after filtering and sorting, not in the model.
    return FFilter->index(row, 0).data(PathRole).toString();
}

qint64 TCatalogueDialog::IdAt(int row) const
{
    return FFilter->index(row, 0).data(IdRole).toLongLong();
}

int TCatalogueDialog::RowCount() const { return FFilter->rowCount(); }

void TCatalogueDialog::UpdateCount()
{
    // Shown rows against all rows loaded.
    lblCount->setText(QStringLiteral("%1 από %2 έγγραφα").arg(FFilter->rowCount()).arg(FModel->rowCount()));
}
