#pragma once
// TDataEntryPage: a page form whose catalogue fields are placed on grids first
// and then created in catalogue order, so the page's component order (which is
// the order of the keys in the document file) never depends on where a field
// stands on screen.

#include <QHash>
#include <QString>

#include "page_form.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QLayout;

class TDataEntryPage : public TPageForm {
    Q_OBJECT
public:
    using TPageForm::TPageForm;

protected:
    // The field `name` with its catalogue label: the label at (row, column),
    // the field at (row, column + 1) spanning `fieldSpan` columns.
    void Place(const QString &name, QGridLayout *grid, int row, int column, int fieldSpan = 1);
    // The field alone, for tables whose row and column captions stand apart.
    void PlaceBare(const QString &name, QGridLayout *grid, int row, int column);
    // Creates every placed field, walking the catalogue of this form. A
    // catalogue field without a place, or a place for a field this form does
    // not have, is a programming error.
    void CreatePlacedFields();

    // Layout helpers shared by the pages.
    static QGroupBox *NewGroup(const QString &title, QWidget *parent);
    // A compact grid owned by `parent`.
    static QGridLayout *NewGrid(QWidget *parent);
    // A caption that is not a field label (table headers, notes).
    static QLabel *NewCaption(const QString &text, QWidget *parent, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    // Numeric boxes of tables share one width.
    void SetFieldWidth(const QString &name, int width);
    // The label created for the placed field `name`, or nullptr.
    QLabel *LabelOf(const QString &name) const { return FLabels.value(name); }
    // Gives the first column of every grid the width of the widest of them,
    // so that fields of stacked groups start at one line.
    static void AlignFirstColumns(const QList<QGridLayout *> &grids);

private:
    struct TPlace {
        QGridLayout *Grid = nullptr;
        int Row = 0;
        int Column = 0;
        int FieldSpan = 1;
        bool Labelled = true;
    };
    QHash<QString, TPlace> FPlaces;
    QHash<QString, QLabel *> FLabels;
};
