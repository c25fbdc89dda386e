/*
 * Builds the water point page inside one outer group with two columns. On the left are census,
 * position, quality and the fields of the whole point. On the right are the point's parameters
 * next to two sketches, and a table of seasonal depth and discharge. All fields are placed, then
 * created by CreatePlacedFields, and only then are the table boxes narrowed and the left-hand
 * label columns aligned.
 */
#include "frm_water_table.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "field_catalogue.h"
#include "water_point_sketch.h"

namespace {
// The width in pixels of each depth or discharge box in the seasonal table.
constexpr int NumberWidth = 90;
}

TFrmWaterTable::TFrmWaterTable(QWidget *parent)
    : TDataEntryPage(QStringLiteral("TFrmWaterTable"), TChangeTracking::EditsPickListsMemos, parent)
{
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    QGroupBox *outer = NewGroup(QStringLiteral("Σημείο Ύδατος"), this);
    page->addWidget(outer);
    // The stretch under the outer group keeps it at the top of the page.
    page->addStretch(1);

    auto *columns = new QHBoxLayout(outer);
    columns->setContentsMargins(6, 4, 6, 6);
    columns->setSpacing(8);
    auto *leftColumn = new QVBoxLayout;
    auto *rightColumn = new QVBoxLayout;
    leftColumn->setSpacing(4);
    rightColumn->setSpacing(4);
    // The left and right columns share the width 4 to 5.
    columns->addLayout(leftColumn, 4);
    columns->addLayout(rightColumn, 5);

    // This helper makes a titled group inside the outer group and returns its grid, with field
    // column 1 stretched.
    auto group = [&](const QString &title, QVBoxLayout *column) {
        QGroupBox *box = NewGroup(title, outer);
        column->addWidget(box);
        QGridLayout *grid = NewGrid(box);
        grid->setColumnStretch(1, 1);
        return grid;
    };
    auto rows = [&](QGridLayout *grid, std::initializer_list<const char *> names) {
        int row = 0;
        for (const char *name : names)
            Place(QString::fromLatin1(name), grid, row++, 0);
    };

    QGridLayout *census = group(QStringLiteral("Απογραφή"), leftColumn);
    rows(census, {"edtWTCencusNumber", "edtWTDate"});
    QGridLayout *position = group(QStringLiteral("Γεωγραφική Θέση Σημείου"), leftColumn);
    rows(position,
         {"edtWTReferenceMap", "edtWTRegion", "edtWTReferenceSquare", "edtWTCoordX", "edtWTCoordY", "edtWTOwner"});
    QGridLayout *quality = group(QStringLiteral("Ποιότης Ύδατος"), leftColumn);
    rows(quality, {"edtWTPH", "edtWTTotalHardness", "edtWTElectricalConductivity", "edtWTTotalSalt"});

    // The fields that belong to the water point as a whole.
    auto *directBox = new QWidget(outer);
    leftColumn->addWidget(directBox);
    leftColumn->addStretch(1);
    QGridLayout *direct = NewGrid(directBox);
    // The panel has no frame of its own, so its margins are set separately from the groups'
    // margins.
    direct->setContentsMargins(6, 6, 6, 0);
    Place(QStringLiteral("cmbWTWaterUse"), direct, 0, 0, 3);
    Place(QStringLiteral("cmbWTAquifer"), direct, 1, 0, 3);
    Place(QStringLiteral("edtWTThA"), direct, 2, 0);
    Place(QStringLiteral("edtWTThY"), direct, 2, 2);
    direct->setColumnStretch(1, 1);
    direct->setColumnStretch(3, 1);

    // Kind of point: the parameters beside the two sketches that explain them.
    QGridLayout *kind = group(QStringLiteral("Είδος σημείου και υδρολογικαί παράμετροι τούτου"), rightColumn);
    rows(kind, {"edtWTSeaLevel", "edtWTAbsoluteHeight", "edtWTManometricLevel", "edtWTSpringType", "edtWTWatherDepth",
                "edtWTShaftDepth", "edtWTBoreholeDepth", "edtWTWaterColumn", "edtWTDiameter", "edtWTDischarge"});
    auto *sketches = new QWidget(kind->parentWidget());
    auto *sketchLayout = new QGridLayout(sketches);
    sketchLayout->setContentsMargins(8, 0, 0, 0);
    sketchLayout->setVerticalSpacing(2);
    sketchLayout->addWidget(new TWaterPointSketch(TWaterPointSketch::TKind::Shaft, sketches), 0, 0, Qt::AlignHCenter);
    sketchLayout->addWidget(NewCaption(QStringLiteral("ΦΡΕΑΡ"), sketches, Qt::AlignCenter), 1, 0);
    sketchLayout->addWidget(new TWaterPointSketch(TWaterPointSketch::TKind::Borehole, sketches), 2, 0, Qt::AlignHCenter);
    sketchLayout->addWidget(NewCaption(QStringLiteral("ΓΕΩΤΡΗΣΙΣ"), sketches, Qt::AlignCenter), 3, 0);
    // The sketch panel spans the ten parameter rows in column 2 and stays at the top.
    kind->addWidget(sketches, 0, 2, 10, 1, Qt::AlignTop);
    // This clears the stretch that the group helper set on the field column.
    kind->setColumnStretch(1, 0);

    // Seasonal changes: a month per row, depth and discharge per column.
    QGroupBox *changes = NewGroup(QStringLiteral("Διακυμάνσεις h (πσ) και (π)"), outer);
    rightColumn->addWidget(changes);
    rightColumn->addStretch(1);
    QGridLayout *table = NewGrid(changes);
    const char *const months[][2] = {{"edtWTDecemberDepth", "edtWTDecemberDischarge"},
                                     {"edtWTMarchDepth", "edtWTMarchDischarge"},
                                     {"edtWTAugustDepth", "edtWTAugustDischarge"}};
    const QString units[] = {QStringLiteral("m"), QStringLiteral("m³/h")};
    for (int column = 0; column < 2; ++column) {
        // The column headers are the Column texts of the first month's fields; each header's unit
        // shows only as a tooltip.
        QLabel *header = NewCaption(FindFieldInfo(QString::fromLatin1(months[0][column]))->Column, changes, Qt::AlignCenter);
        header->setToolTip(units[column]);
        table->addWidget(header, 0, 1 + column);
    }
    int row = 1;
    QStringList tableNumbers;
    for (const auto &month : months) {
        const TFieldInfo *info = FindFieldInfo(QString::fromLatin1(month[0]));
        // Each row caption is the Label of that month's depth field.
        table->addWidget(NewCaption(info->Label, changes), row, 0);
        for (int column = 0; column < 2; ++column) {
            PlaceBare(QString::fromLatin1(month[column]), table, row, 1 + column);
            tableNumbers << QString::fromLatin1(month[column]);
        }
        ++row;
    }
    // The empty column 3 takes the spare width and keeps the table's numbers at the left.
    table->setColumnStretch(3, 1);

    CreatePlacedFields();

    for (const QString &name : tableNumbers)
        SetFieldWidth(name, NumberWidth);
    // This must follow CreatePlacedFields, since the labels in column 0 are added only then. The
    // parameter group is not included, so its labels keep their own width.
    AlignFirstColumns({census, position, quality, direct});
}
