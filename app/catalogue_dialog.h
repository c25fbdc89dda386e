#pragma once
// The catalogue window: every document of a catalogue in a table, filtered as
// the user types (code, name, prefecture, basin; case and accents ignored).
// A double click asks the main window to open that document. It stays open
// beside the main window.

#include <QDialog>
#include <QSortFilterProxyModel>

#include "catalogue_database.h"

class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;

// Rows pass when every word of the filter is found in their search text.
class TCatalogueFilterModel : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    void SetWords(const QString &text);

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override;

private:
    QStringList FWords;
};

class TCatalogueDialog : public QDialog {
    Q_OBJECT
public:
    explicit TCatalogueDialog(QWidget *parent = nullptr);

    // Shows the documents of `db`.
    void Show(TCatalogueDatabase &db);
    // The path and catalogue id of a row of the table as shown.
    QString PathAt(int row) const;
    qint64 IdAt(int row) const;
    int RowCount() const;

    QLineEdit *edtTarget = nullptr;
    QLineEdit *edtFilter = nullptr;
    QTableView *grdDocuments = nullptr;
    QLabel *lblCount = nullptr;

Q_SIGNALS:
    // The user double-clicked a document.
    void DocumentChosen(const QString &path);
    // The user asked for another catalogue (typed into the target box).
    void CatalogueChosen(const QString &target);

private:
    void UpdateCount();

    QStandardItemModel *FModel = nullptr;
    TCatalogueFilterModel *FFilter = nullptr;
};
