/*
 * Builds the supplementary data page: a chemistry group across the top, and below it the pumping
 * data beside a table of hydrogeological parameters. Element fields are named by adding a chemical
 * symbol to a fixed prefix. Parameter fields are named by a letter plus pumpCoef, pumpExp, retCoef
 * or retExp. Every field is placed first and created by CreatePlacedFields, after which the
 * numeric boxes are narrowed and the element labels are right-aligned.
 */
#include "frm_supplementary_info.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "field_catalogue.h"

namespace {
// The width in pixels of each element box; the parameter cells get 8 pixels more.
constexpr int NumberWidth = 72;
}

TFrmSupplementaryInfo::TFrmSupplementaryInfo(QWidget *parent)
    : TDataEntryPage(QStringLiteral("TFrmSupplementaryInfo"), TChangeTracking::EditsPickListsMemos, parent)
{
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->setSpacing(6);
    auto *lower = new QHBoxLayout;
    lower->setSpacing(8);

    // Chemistry across the page: the elements in a compact table of eight
    // symbol columns, the general measurements below them.
    QGroupBox *chemistry = NewGroup(QStringLiteral("Χημική Ανάλυση   "), this);
    page->addWidget(chemistry);
    page->addLayout(lower);
    // The stretch under the lower row keeps both parts at the top of the page.
    page->addStretch(1);
    auto *chemistryLayout = new QVBoxLayout(chemistry);
    chemistryLayout->setContentsMargins(4, 2, 4, 4);
    chemistryLayout->setSpacing(2);
    chemistryLayout->addWidget(NewCaption(QStringLiteral("(περιεκτικότητες σε ppm)"), chemistry));
    auto *elementsBox = new QWidget(chemistry);
    auto *generalBox = new QWidget(chemistry);
    chemistryLayout->addWidget(elementsBox);
    chemistryLayout->addWidget(generalBox);
    QGridLayout *elements = NewGrid(elementsBox);
    QGridLayout *general = NewGrid(generalBox);

    static const char *const symbols[] = {"Ag", "Al", "As", "Ca", "Cd", "Cl", "CO2", "CO3", "Cr", "Cu", "F",
                                          "Fe", "H2S", "HCO3", "Hg", "K", "Mg", "Mn", "Na", "NaCl", "NH4", "Ni",
                                          "NO2", "NO3", "Pb", "PH", "PO4", "SAR", "SiO2", "SO4", "Zn"};
    constexpr int rowsPerColumn = 4;
    QStringList chemistryNumbers;
    int index = 0;
    for (const char *symbol : symbols) {
        const QString name = QStringLiteral("edtSupplChem") + QString::fromLatin1(symbol);
        // The elements fill columns of four rows each. For example, index 30 goes to row 2 with
        // its label in column 14 and its field in column 15. The 31 symbols use 8 label and field
        // pairs, which is columns 0 to 15.
        Place(name, elements, index % rowsPerColumn, 2 * (index / rowsPerColumn));
        chemistryNumbers << name;
        ++index;
    }
    // Only the label columns 0, 2, ..., 14 stretch, so the spare width opens up before each symbol
    // and not inside the boxes.
    for (int column = 0; column < 16; column += 2)
        elements->setColumnStretch(column, 1);

    // The general measurements sit as three label and field pairs per row across two rows.
    Place(QStringLiteral("edtSupplChemClass"), general, 0, 0);
    Place(QStringLiteral("edtSupplOxPotential"), general, 0, 2);
    Place(QStringLiteral("edtSupplElConductivity"), general, 0, 4);
    Place(QStringLiteral("edtSupplElTemperature"), general, 1, 0);
    Place(QStringLiteral("edtSupplElDryRemain"), general, 1, 2);
    Place(QStringLiteral("edtSupplElHardness"), general, 1, 4);
    for (int column : {1, 3, 5})
        general->setColumnStretch(column, 1);

    // The pumping.
    QGroupBox *pumping = NewGroup(QStringLiteral("Στοιχεία Άντλησης"), this);
    lower->addWidget(pumping, 1);
    QGridLayout *pumpingGrid = NewGrid(pumping);
    const char *const pumpingRows[] = {"edtSupplPumpingDate", "edtSupplHydrostaticLevel", "edtSupplPumpDischarge",
                                       "edtSupplPumpingDuration", "edtSupplPumpDepth", "edtSupplPumpLevel"};
    int row = 0;
    for (const char *name : pumpingRows)
        Place(QString::fromLatin1(name), pumpingGrid, row++, 0);
    pumpingGrid->setColumnStretch(1, 1);
    // With six rows, the empty row 6 takes the spare height.
    pumpingGrid->setRowStretch(row, 1);

    // The parameters: one row per parameter; pumping and recovery, each with
    // its coefficient and exponent.
    QGroupBox *parameters = NewGroup(QStringLiteral("Υδρογεωλογικές παράμετροι"), this);
    lower->addWidget(parameters, 1);
    QGridLayout *table = NewGrid(parameters);
    const Qt::Alignment centred = Qt::AlignCenter;
    // Each heading spans two columns: pumping over columns 1 and 2, recovery over 3 and 4.
    table->addWidget(NewCaption(QStringLiteral("ΑΝΤΛΗΣΗ:"), parameters, centred), 0, 1, 1, 2);
    table->addWidget(NewCaption(QStringLiteral("ΕΠΑΝΑΦΟΡΑ:"), parameters, centred), 0, 3, 1, 2);
    for (int column = 0; column < 2; ++column) {
        table->addWidget(NewCaption(QStringLiteral("Συντελεστής"), parameters, centred), 1, 1 + 2 * column);
        table->addWidget(NewCaption(QStringLiteral("Εκθέτης"), parameters, centred), 1, 2 + 2 * column);
    }
    QStringList tableNumbers;
    row = 2;
    for (const char *letter : {"T", "S", "R", "K"}) {
        const QString base = QStringLiteral("edtSuppl") + QString::fromLatin1(letter);
        // The row caption is the SubGroup text of the row's pumping coefficient field.
        table->addWidget(NewCaption(FindFieldInfo(base + QStringLiteral("pumpCoef"))->SubGroup, parameters), row, 0);
        const QString names[] = {base + QStringLiteral("pumpCoef"), base + QStringLiteral("pumpExp"),
                                 base + QStringLiteral("retCoef"), base + QStringLiteral("retExp")};
        for (int column = 0; column < 4; ++column) {
            // The order of names puts coefficient and exponent under the headers of columns 1 to
            // 4.
            PlaceBare(names[column], table, row, 1 + column);
            tableNumbers << names[column];
        }
        ++row;
    }
    table->setColumnStretch(0, 1);
    // Rows 2 to 5 hold the four parameters, and row 6 takes the spare height.
    table->setRowStretch(row, 1);

    CreatePlacedFields();

    // Each symbol hugs its box; the room left goes between the pairs.
    for (const QString &name : chemistryNumbers) {
        SetFieldWidth(name, NumberWidth);
        // Labels created by Place exist only after CreatePlacedFields, so LabelOf is called here
        // and not earlier.
        LabelOf(name)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    for (const QString &name : tableNumbers)
        SetFieldWidth(name, NumberWidth + 8);
}
