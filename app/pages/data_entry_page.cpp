/*
 * Lays catalogue fields out on grids by name and then creates them in catalogue order, with small
 * layout helpers for the pages. A page first calls Place or PlaceBare for each of its fields and
 * then calls CreatePlacedFields once. FPlaces is filled by the first step and read by the second,
 * and FLabels is filled during creation. Widgets and labels exist only after that call, so
 * SetFieldWidth, LabelOf and AlignFirstColumns are used after it.
 */
#include "data_entry_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "errors.h"
#include "field_catalogue.h"

void TDataEntryPage::Place(const QString &name, QGridLayout *grid, int row, int column, int fieldSpan)
{
    // Each name gets exactly one place; the count check at the end of CreatePlacedFields relies on
    // that.
    Assert(!FPlaces.contains(name), "frmmain");
    FPlaces.insert(name, TPlace{grid, row, column, fieldSpan, true});
}

void TDataEntryPage::PlaceBare(const QString &name, QGridLayout *grid, int row, int column)
{
    Assert(!FPlaces.contains(name), "frmmain");
    FPlaces.insert(name, TPlace{grid, row, column, 1, false});
}

void TDataEntryPage::CreatePlacedFields()
{
    int created = 0;
    // Creation follows the catalogue, so the order of the Place calls never changes the order of
    // the components.
    for (const TFieldInfo &info : FieldCatalogue()) {
        if (info.Form != FormName())
            continue;
        const auto place = FPlaces.constFind(info.Name);
        Assert(place != FPlaces.constEnd(), "frmmain");
        QGridLayout *grid = place->Grid;
        // The field's parent is the widget that owns the grid, so it lives inside that group box
        // or panel.
        QWidget *field = CreateField(info.Name, grid->parentWidget());
        if (place->Labelled) {
            QLabel *label = CatalogueLabel(info.Name, field);
            FLabels.insert(info.Name, label);
            // A memo's caption stands at its top line.
            const bool tall = info.Kind == TFieldKind::Memo;
            grid->addWidget(label, place->Row, place->Column, tall ? Qt::AlignTop | Qt::AlignLeft : Qt::Alignment());
            grid->addWidget(field, place->Row, place->Column + 1, 1, place->FieldSpan);
        } else if (info.Kind == TFieldKind::Edit) {
            // A table cell stands under the middle of its column caption.
            grid->addWidget(field, place->Row, place->Column, Qt::AlignHCenter);
        } else {
            grid->addWidget(field, place->Row, place->Column);
        }
        ++created;
    }
    // Every place must have been used. A place whose name this form's catalogue lacks leaves the
    // count short, for example 21 places against 20 matching catalogue entries.
    Assert(created == FPlaces.size(), "frmmain");
}

QGroupBox *TDataEntryPage::NewGroup(const QString &title, QWidget *parent)
{
    return new QGroupBox(title, parent);
}

QGridLayout *TDataEntryPage::NewGrid(QWidget *parent)
{
    auto *grid = new QGridLayout(parent);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    return grid;
}

QLabel *TDataEntryPage::NewCaption(const QString &text, QWidget *parent, Qt::Alignment alignment)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(alignment);
    return label;
}

void TDataEntryPage::SetFieldWidth(const QString &name, int width)
{
    // Only line edits are resized; a name that is a combo box or memo is left as it is.
    if (auto *edit = dynamic_cast<QLineEdit *>(Field(name)))
        edit->setFixedWidth(width);
}

void TDataEntryPage::AlignFirstColumns(const QList<QGridLayout *> &grids)
{
    int width = 0;
    // A row whose column 0 holds no widget is skipped. Captions and field labels both count toward
    // the width.
    for (QGridLayout *grid : grids)
        for (int row = 0; row < grid->rowCount(); ++row)
            if (QLayoutItem *item = grid->itemAtPosition(row, 0); item && item->widget())
                width = qMax(width, item->widget()->sizeHint().width());
    // The same minimum goes to every grid, so the widest label of any one grid sets the start of
    // the fields in all of them.
    for (QGridLayout *grid : grids)
        grid->setColumnMinimumWidth(0, width);
}
