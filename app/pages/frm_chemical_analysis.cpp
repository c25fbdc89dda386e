/*
 * Builds the chemical analysis page as stacked group boxes: census and water character at the top,
 * an anion table and a cation table, then various measurements beside the probable salts, and the
 * opinion last. Labelled fields go on through Place, and table cells go on through PlaceBare next
 * to captions taken from the field catalogue. The numeric fields are collected in compactNumbers
 * while they are placed, and are narrowed to one width after CreatePlacedFields has created them.
 */
#include "frm_chemical_analysis.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "field_catalogue.h"

namespace {
// The width in pixels given to each numeric box named in compactNumbers.
constexpr int NumberWidth = 76;
}

TFrmChemicalAnalysis::TFrmChemicalAnalysis(QWidget *parent)
    : TDataEntryPage(QStringLiteral("TFrmChemicalAnalysis"), TChangeTracking::EditsPickListsMemos, parent)
{
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    page->setSpacing(4);
    // This list collects numeric field names during placement. Their widgets do not exist until
    // CreatePlacedFields, so they are resized only afterwards.
    QStringList compactNumbers;

    // This helper creates a group box, adds it to the given box layout and returns it.
    auto group = [&](const QString &title, QWidget *parentWidget, QBoxLayout *into) {
        QGroupBox *box = NewGroup(title, parentWidget);
        into->addWidget(box);
        return box;
    };
    // This helper places labelled fields one per row from firstRow, with labels in column 0 and
    // fields in column 1. It then stretches column 1 so the fields take the spare width.
    auto rows = [&](QGridLayout *grid, std::initializer_list<const char *> names, int firstRow = 0) {
        int row = firstRow;
        for (const char *name : names)
            Place(QString::fromLatin1(name), grid, row++, 0);
        grid->setColumnStretch(1, 1);
    };

    // The sample and the character of the water.
    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    page->addLayout(top);
    QGroupBox *census = group(QStringLiteral("Απογραφή"), this, top);
    rows(NewGrid(census), {"edtChemaCensusNumber", "edtChemaRegisterNumber1", "edtChemaRegisterNumber2",
                           "edtChemaOrigin", "edtChemaSamplingRegion", "edtChemaSamplingDate", "edtChemaAnalysisDate"});
    auto *character = new QVBoxLayout;
    character->setSpacing(4);
    top->addLayout(character);
    QGroupBox *water = group(QStringLiteral("Χαρακτηριστικά ύδατος"), this, character);
    rows(NewGrid(water), {"edtChemaClarity", "edtChemaOdour", "edtChemaFlavour", "edtChemaPH",
                          "edtChemaElectricConductivity", "edtChemaMicroMhos"});
    QGroupBox *hardness = group(QStringLiteral("Σκληρότης εις Γερμανικούς Βαθμούς"), this, character);
    QGridLayout *hardnessGrid = NewGrid(hardness);
    // The three hardness values share one row as label and field pairs at columns 0 and 1, 2 and
    // 3, and 4 and 5.
    Place(QStringLiteral("edtChemaHardnessTemp"), hardnessGrid, 0, 0);
    Place(QStringLiteral("edtChemaPermanent"), hardnessGrid, 0, 2);
    Place(QStringLiteral("edtChemaTotal"), hardnessGrid, 0, 4);
    for (int column : {1, 3, 5})
        hardnessGrid->setColumnStretch(column, 1);
    // The stretch keeps both groups at the top of the right-hand side when the census group is
    // taller.
    character->addStretch(1);
    // The census and the character column get equal widths.
    top->setStretch(0, 1);
    top->setStretch(1, 1);

    // Anions and cations side by side: a row per ion, milliequivalents and
    // milligrams per litre in two columns.
    QGroupBox *ions = group(QStringLiteral("Ανιόντα- Κατιόντα"), this, page);
    auto *ionsLayout = new QVBoxLayout(ions);
    ionsLayout->setContentsMargins(4, 2, 4, 4);
    ionsLayout->setSpacing(2);
    auto *ionTables = new QHBoxLayout;
    ionTables->setSpacing(8);
    ionsLayout->addLayout(ionTables);
    struct TIonRow {
        const char *Eq;
        const char *Gr;
    };
    // Both column captions come from the Column text of the first row's two fields, so every row
    // of a table is expected to share those headers. Each row caption is the Label of its
    // milliequivalent field.
    auto ionTable = [&](const QString &title, std::initializer_list<TIonRow> ionRows) {
        QGroupBox *box = group(title, ions, ionTables);
        QGridLayout *grid = NewGrid(box);
        const TFieldInfo *first = FindFieldInfo(QString::fromLatin1(ionRows.begin()->Eq));
        const TFieldInfo *second = FindFieldInfo(QString::fromLatin1(ionRows.begin()->Gr));
        grid->addWidget(NewCaption(first->Column, box, Qt::AlignCenter), 0, 1);
        grid->addWidget(NewCaption(second->Column, box, Qt::AlignCenter), 0, 2);
        int row = 1;
        for (const TIonRow &ion : ionRows) {
            grid->addWidget(NewCaption(FindFieldInfo(QString::fromLatin1(ion.Eq))->Label, box), row, 0);
            // The cells are bare because the row caption added above already names the ion. The
            // milliequivalent goes in column 1 and milligrams per litre in column 2.
            PlaceBare(QString::fromLatin1(ion.Eq), grid, row, 1);
            PlaceBare(QString::fromLatin1(ion.Gr), grid, row, 2);
            compactNumbers << QString::fromLatin1(ion.Eq) << QString::fromLatin1(ion.Gr);
            ++row;
        }
        // Column 0 takes the spare width, so the two number columns stay compact at the right.
        grid->setColumnStretch(0, 1);
    };
    ionTable(QStringLiteral("Ανιόντα"), {{"edtChemaEqCl", "edtChemaGrCl"},
                                          {"edtChemaEqCO3", "edtChemaGrCO3"},
                                          {"edtChemaEqHCO3", "edtChemaGrHCO3"},
                                          {"edtChemaEqSO4", "edtChemaGrSO4"},
                                          {"edtChemaEqNO3", "edtChemaGrNO3"},
                                          {"edtChemaEqNO2", "edtChemaGrNO2"},
                                          {"edtChemaEqTotalAnion", "edtChemaGrTotalAnion"}});
    ionTable(QStringLiteral("Κατιόντα"), {{"edtChemaEqCa", "edtChemaGrCa"},
                                           {"edtChemaEqMg", "edtChemaGrMg"},
                                           {"edtChemaEqNa", "edtChemaGrNa"},
                                           {"edtChemaEqK", "edtChemaGrK"},
                                           {"edtChemaEqFe", "edtChemaGrFe"},
                                           {"edtChemaEqNH4", "edtChemaGrNH4"},
                                           {"edtChemaEqTotalCation", "edtChemaGrTotalCation"}});
    auto *ionTotalBox = new QWidget(ions);
    ionsLayout->addWidget(ionTotalBox);
    QGridLayout *ionTotal = NewGrid(ionTotalBox);
    Place(QStringLiteral("edtChemaGrTotalAnionCation"), ionTotal, 0, 0);
    // Column 2 is empty and takes the spare width, which keeps the grand total's label and field
    // at the left.
    ionTotal->setColumnStretch(2, 1);
    compactNumbers << QStringLiteral("edtChemaGrTotalAnionCation");

    // Other measurements and the probable salts.
    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(8);
    page->addLayout(bottom);
    QGroupBox *various = group(QStringLiteral("Διάφορα"), this, bottom);
    QGridLayout *variousGrid = NewGrid(various);
    // This is the header over the value column, placed in row 0. That is why the rows below start
    // at 1.
    variousGrid->addWidget(NewCaption(FindFieldInfo(QStringLiteral("edtChemaFreeCO2"))->Column, various, Qt::AlignCenter),
                           0, 1);
    rows(variousGrid, {"edtChemaTotalSaltElectrometric", "edtChemaFreeCO2", "edtChemaFreeHS", "edtChemaSilicaAcid",
                       "edtChemaResidualNa", "edtChemaAlcalicDegree", "edtChemaSAR", "edtChemaCharacterisation"},
         1);
    // The eight rows occupy rows 1 to 8, and the empty row 9 takes the spare height.
    variousGrid->setRowStretch(9, 1);

    QGroupBox *salts = group(QStringLiteral("Πιθανή σύστασις αλάτων είς χιλιοστοϊσοδύναμα/λίτρον"), this, bottom);
    QGridLayout *saltGrid = NewGrid(salts);
    static const char *const saltNames[] = {
        "edtChemaEqCaHCO32", "edtChemaEqMgHCO32", "edtChemaEqFEHCO32", "edtChemaEqNaHCO3", "edtChemaEqKHCO3",
        "edtChemaEqCaSO4",   "edtChemaEqMgSO4",   "edtChemaEqNa2SO4",  "edtChemaEqNaBr",   "edtChemaEqK2SO4",
        "edtChemaEqCaCl2",   "edtChemaEqMgCl2",   "edtChemaEqNaCl",    "edtChemaEqNaJ",    "edtChemaKCl",
        "edtChemaEqCANO32",  "edtChemaEqMgNO32",  "edtChemaEqNaNO3",   "edtChemaEqKNO3",   "edtChemaEqCaCO3"};
    constexpr int saltsPerRow = 3;
    int index = 0;
    for (const char *name : saltNames) {
        // Salts fill three label and field pairs per row. For example, index 7 goes to row 2 with
        // its label in column 2 and its field in column 3.
        Place(QString::fromLatin1(name), saltGrid, index / saltsPerRow, 2 * (index % saltsPerRow));
        compactNumbers << QString::fromLatin1(name);
        ++index;
    }
    // This rounds up to the first free row. With 20 salts, (20 + 2) / 3 is 7, while rows 0 to 6
    // hold the salts.
    const int totalRow = (index + saltsPerRow - 1) / saltsPerRow;
    Place(QStringLiteral("edtChemaEqSaltTotal"), saltGrid, totalRow, 0);
    // The salt group field spans columns 3 to 5 and is left out of compactNumbers, so it keeps its
    // full width.
    Place(QStringLiteral("edtChemaEqSaltGroup"), saltGrid, totalRow, 2, 3);
    compactNumbers << QStringLiteral("edtChemaEqSaltTotal");
    saltGrid->setRowStretch(totalRow + 1, 1);
    // Column 5 is the last field column, so the spare width goes there.
    saltGrid->setColumnStretch(5, 1);

    // The opinion.
    QGroupBox *opinion = group(QStringLiteral("Γνωμάτευσις"), this, page);
    QGridLayout *opinionGrid = NewGrid(opinion);
    // The opinion memo is placed bare, since the group's title already captions it.
    PlaceBare(QStringLiteral("edtOpinion"), opinionGrid, 0, 0);
    page->addStretch(1);

    CreatePlacedFields();

    // SetFieldWidth changes only line edits, so any name in the list that is another kind of
    // widget keeps its width.
    for (const QString &name : compactNumbers)
        SetFieldWidth(name, NumberWidth);
    auto *memo = FieldAs<QPlainTextEdit>(QStringLiteral("edtOpinion"));
    // The opinion gets a fixed height of four text lines plus 12 pixels, so it does not grow with
    // the page.
    memo->setFixedHeight(memo->fontMetrics().lineSpacing() * 4 + 12);
}
