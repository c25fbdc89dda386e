/*
 * Checks the field catalogue: how many fields it has of each kind and Tag, that names are unique
 * ignoring case and carry the prefix for their kind, the order of forms and form pages, and how
 * keys derive from names. The catalogue is read only through FieldCatalogue, FindFieldInfo,
 * FormCatalogue and FieldKey, so each test sees the same fixed list.
 */
#include <QSet>

#include "field_catalogue.h"
#include "test_helpers.h"

TEST(FieldCatalogue, CountsByKindAndTag)
{
    int text = 0, numeric = 0, pickLists = 0, memos = 0, inputs = 0, editorPickLists = 0;
    for (const TFieldInfo &f : FieldCatalogue()) {
        // Every field must fit one of six Kind and Tag pairs. 49+158+20+2+18+10 = 257, the
        // catalogue's size, so no field reaches the failure branch.
        if (f.Kind == TFieldKind::Edit && f.Tag == 0) ++text;
        else if (f.Kind == TFieldKind::Edit && f.Tag == 1) ++numeric;
        else if (f.Kind == TFieldKind::Edit && f.Tag == 2) ++inputs;
        else if (f.Kind == TFieldKind::PickList && f.Tag == 0) ++pickLists;
        else if (f.Kind == TFieldKind::PickList && f.Tag == 1) ++editorPickLists;
        else if (f.Kind == TFieldKind::Memo && f.Tag == 0) ++memos;
        else ADD_FAILURE() << f.Name.toStdString() << " has an unexpected kind and Tag";
    }
    EXPECT_EQ(text, 49);
    EXPECT_EQ(numeric, 158);
    EXPECT_EQ(pickLists, 20);
    EXPECT_EQ(memos, 2);
    EXPECT_EQ(inputs, 18);
    EXPECT_EQ(editorPickLists, 10);
    EXPECT_EQ(FieldCatalogue().size(), 257);
}

TEST(FieldCatalogue, NamesAreUniqueAndPrefixedByKind)
{
    QSet<QString> seen;
    for (const TFieldInfo &f : FieldCatalogue()) {
        // Names are compared lower-cased, so two names that differ only in case count as
        // duplicates.
        EXPECT_FALSE(seen.contains(f.Name.toLower())) << f.Name.toStdString();
        seen.insert(f.Name.toLower());
        EXPECT_TRUE(f.Name.startsWith(f.Kind == TFieldKind::PickList ? QStringLiteral("cmb") : QStringLiteral("edt")))
            << f.Name.toStdString();
        EXPECT_FALSE(f.Form.isEmpty());
    }
    // Keys derive from these spellings, so they must stay as they are.
    for (const char *name : {"edtDrillManufacurer", "edtWTCencusNumber", "edtWTWatherDepth", "edtChemaAlcalicDegree",
                             "edtChemaEqFEHCO32", "edtChemaEqCANO32", "edtChemaKCl"})
        EXPECT_NE(FindFieldInfo(QString::fromLatin1(name)), nullptr) << name;
}

TEST(FieldCatalogue, OrderOfFormsAndKeys)
{
    const QVector<TFieldInfo> &c = FieldCatalogue();
    EXPECT_EQ(c.first().Name, QStringLiteral("cmbService"));
    EXPECT_EQ(c.last().Name, QStringLiteral("edtOpinion"));
    QStringList forms;
    // Runs of the same form collapse to one entry. With each form listed once, the expected list
    // also proves that each form's fields sit together.
    for (const TFieldInfo &f : c)
        if (forms.isEmpty() || forms.last() != f.Form)
            forms.append(f.Form);
    EXPECT_EQ(forms, QStringList({"TFrmBoreholeProperties", "TFrmGeologicalSection", "TFrmSupplementaryInfo",
                                  "TFrmPumpings", "TFrmManometrics", "TFrmWaterTable", "TFrmChemicalAnalysis"}));
    QStringList pages;
    for (const TFormInfo &f : FormCatalogue())
        pages.append(QString::number(f.PageIndex));
    // Page indices are not ascending: the last form listed is on page 6, after the forms on pages
    // 7 and 8.
    EXPECT_EQ(pages.join(QLatin1Char(',')), QStringLiteral("0,1,2,3,4,5,7,8,6"));

    // A key is the name without its three-letter prefix, lower-cased: cmbService gives service and
    // edtMapX gives mapx.
    EXPECT_EQ(FieldKey(QStringLiteral("cmbService")), QStringLiteral("service"));
    EXPECT_EQ(FieldKey(QStringLiteral("edtMapX")), QStringLiteral("mapx"));
    // The all-capitals spelling still finds the field, so lookup by name ignores case.
    const TFieldInfo *db = FindFieldInfo(QStringLiteral("EDTDATABASEID"));
    ASSERT_NE(db, nullptr);
    // Tag 2 is the group counted as inputs in the first test, and this field is disabled.
    EXPECT_EQ(db->Tag, 2);
    EXPECT_FALSE(db->Enabled);
}
