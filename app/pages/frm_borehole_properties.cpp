/*
 * Builds the general-data page in two columns of labelled fields. The left column takes one field
 * per row, and the right column puts pairs of fields on a row. All places are set first, then
 * CreatePlacedFields creates the widgets, and only then is the remarks memo given its height.
 */
#include "frm_borehole_properties.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>

TFrmBoreholeProperties::TFrmBoreholeProperties(QWidget *parent)
    : TDataEntryPage(QStringLiteral("TFrmBoreholeProperties"), TChangeTracking::EditsPickListsMemos, parent)
{
    // The construction column gets more room: its pairs share a row.
    auto *columns = new QHBoxLayout(this);
    // The left and right boxes share the width 9 to 10, so the construction side is slightly
    // wider.
    columns->setContentsMargins(4, 4, 4, 4);
    columns->setSpacing(16);
    auto *leftBox = new QWidget(this);
    auto *rightBox = new QWidget(this);
    columns->addWidget(leftBox, 9);
    columns->addWidget(rightBox, 10);

    // Label, field, second label, second field: pairs share a row.
    QGridLayout *left = NewGrid(leftBox);
    QGridLayout *right = NewGrid(rightBox);
    // In both grids, columns 1 and 3 hold fields while 0 and 2 hold labels. Stretching only the
    // field columns lets the fields take the spare width and keeps the labels at their natural
    // size.
    for (QGridLayout *grid : {left, right}) {
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(3, 1);
    }

    // Who owns the borehole, where it is and what it serves.
    const char *const leftRows[] = {"cmbService",     "edtServiceDepartment", "cmbNetwork",       "cmbSubcategory",
                                    "edtMunicipality", "cmbPrefecture",       "edtPosition",      "edtServiceID",
                                    "edtBoreholeName", "edtAdminRegion",      "cmbWaterDivision", "cmbBasin",
                                    "edtSubBasin",     "edtGeographicalDivision", "cmbGWUse",     "cmbLandUse",
                                    "cmbSpringFlow",   "cmbSpringType",       "cmbAqInfo",        "edtDatabaseID",
                                    "edtMiscDBInfo"};
    int row = 0;
    // Each left-hand field spans columns 1 to 3, so it is as wide as a pair on the right-hand
    // side. After the 21 names, row equals 21.
    for (const char *name : leftRows)
        Place(QString::fromLatin1(name), left, row++, 0, 3);
    // The empty row after the last field takes the spare height and keeps the fields packed at the
    // top.
    left->setRowStretch(row, 1);

    // Map position, then how it was built.
    Place(QStringLiteral("edtGYSMap"), right, 0, 0);
    Place(QStringLiteral("edtMapScale"), right, 0, 2);
    Place(QStringLiteral("edtMapX"), right, 1, 0);
    Place(QStringLiteral("edtMapY"), right, 1, 2);
    Place(QStringLiteral("edtAltitude"), right, 2, 0);
    Place(QStringLiteral("edtAltReper"), right, 2, 2);
    // Single fields on the right span 3 columns, so they end where the second field of a pair
    // ends.
    Place(QStringLiteral("edtDrillManufacurer"), right, 3, 0, 3);
    Place(QStringLiteral("edtDrillOperator"), right, 4, 0, 3);
    Place(QStringLiteral("cmbDrillType"), right, 5, 0, 3);
    Place(QStringLiteral("edtDrillConstructionBegin"), right, 6, 0);
    Place(QStringLiteral("edtDrillConstructionEnd"), right, 6, 2);
    Place(QStringLiteral("edtGeologist"), right, 7, 0, 3);
    Place(QStringLiteral("cmbManometricPipeType"), right, 8, 0, 3);
    Place(QStringLiteral("edtManometricPipeLength"), right, 9, 0, 3);
    Place(QStringLiteral("edtManometricPipeDiameter"), right, 10, 0, 3);
    Place(QStringLiteral("cmbDrillConcrete"), right, 11, 0, 3);
    Place(QStringLiteral("edtConcreteDepthFrom"), right, 12, 0);
    Place(QStringLiteral("edtConcreteDepthTo"), right, 12, 2);
    Place(QStringLiteral("cmbDrillHasGravel"), right, 13, 0, 3);
    Place(QStringLiteral("edtGravelFilterVolume"), right, 14, 0, 3);
    Place(QStringLiteral("edtGravelFilterGrainFrom"), right, 15, 0, 3);
    Place(QStringLiteral("edtGravelFilterGrainTo"), right, 16, 0, 3);
    Place(QStringLiteral("cmbDrillElectricProbe"), right, 17, 0, 3);
    Place(QStringLiteral("cmbDrillEnclosurePipe"), right, 18, 0, 3);
    Place(QStringLiteral("cmbDrillDevelopment"), right, 19, 0, 3);
    // The remarks take what height is left.
    Place(QStringLiteral("edtGeneralInformation"), right, 20, 0, 3);
    // Row 20 holds the memo, so the stretch goes to it rather than leaving an empty gap.
    right->setRowStretch(20, 1);

    CreatePlacedFields();

    // The memo exists only after CreatePlacedFields, so this lookup must come after that call.
    auto *memo = FieldAs<QPlainTextEdit>(QStringLiteral("edtGeneralInformation"));
    // The minimum is three text lines plus 12 pixels of frame. With a line spacing of 16 that
    // gives 60 pixels.
    memo->setMinimumHeight(memo->fontMetrics().lineSpacing() * 3 + 12);
}
