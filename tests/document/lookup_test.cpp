/*
 * Tests LoadLookupTables, which fills pick-list items from an ini-style file whose sections are
 * named after the fields, and LookupTablesFileName, which chooses the per-user copy of that file
 * before the one beside the program.
 */
#include <QCoreApplication>
#include <QDir>

#include "document_fixture.h"
#include "genutils.h"
#include "lookup_tables.h"
#include "test_helpers.h"

TEST(LookupTables, FillsPickListsByName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("LookupTables.ini"));
    // Each line of a section becomes one item: the trimmed text before "=", or an empty item when
    // a line has no "=". Section names match the field names without their prefix, ignoring ASCII
    // case.
    WriteAll(path, "\xEF\xBB\xBF; pick lists\r\n"
                   "[rocktype]\r\n"
                   "Άμμος=1\r\n"
                   "  Άργιλος  =  x\r\n"
                   "Χωρίς ίσον\r\n"
                   "Άμμος\r\n"
                   "[Service]\n"
                   "ΥΠΑΑΤ\n"
                   "ΙΓΜΕ=\n"
                   "[NoSuchList]\n"
                   "a=b\n"
                   "[SERVICE]\n"
                   "Άλλο=1\n"
                   "[\xC5\xBF" "pringFlow]\n" // a long s: names match by ASCII case only
                   "Πηγή=1\n");
    THeadlessDocument doc;
    // Loading the items resets a selected index to -1.
    doc.Field("cmbRockType").SetItemIndex(2);
    // A field with no section in the file keeps the items it had.
    doc.Field("cmbNetwork").SetItems({QStringLiteral("κρατείται")});
    LoadLookupTables(doc.Store.FDataComponents, path);
    EXPECT_EQ(doc.Field("cmbRockType").Items(),
              QStringList({QStringLiteral("Άμμος"), QStringLiteral("Άργιλος"), QString(), QString()}));
    EXPECT_EQ(doc.Field("cmbRockType").ItemIndex(), -1);
    // A repeated section gives the keys of its first occurrence.
    EXPECT_EQ(doc.Field("cmbService").Items(), QStringList({QString(), QStringLiteral("ΙΓΜΕ")}));
    EXPECT_EQ(doc.Field("cmbNetwork").Items(), QStringList({QStringLiteral("κρατείται")}));
    EXPECT_TRUE(doc.Field("cmbSpringFlow").Items().isEmpty());

    // A stored code shows the item at its position.
    doc.Store.LoadFromBytes("[lookupvalues]\nservice=1\n");
    EXPECT_EQ(doc.Field("cmbService").Text(), QStringLiteral("ΙΓΜΕ"));

    // A missing file fills nothing.
    LoadLookupTables(doc.Store.FDataComponents, dir.filePath(QStringLiteral("none.ini")));
    EXPECT_EQ(doc.Field("cmbService").Items().size(), 2);
}

TEST(LookupTables, SearchesThePerUserFolderFirst)
{
    QTemporaryDir home;
    const QByteArray savedHome = qgetenv("HOME");
    // Pointing HOME at a temporary folder moves the per-user data folder under it, so the test
    // never touches the real one.
    qputenv("HOME", home.path().toUtf8());
    const QString userFolder = GetSpecialFolderPath(CSIDL_APPDATA);
    ASSERT_TRUE(userFolder.startsWith(home.path())) << userFolder.toStdString();

    const QString besideProgram = QCoreApplication::applicationDirPath() + QStringLiteral("/LookupTables.ini");
    // Until a per-user file exists, the file beside the program is chosen when there is one.
    if (QFileInfo::exists(besideProgram)) {
        EXPECT_EQ(LookupTablesFileName(), besideProgram);
    }

    const QString userFile = userFolder + QStringLiteral("/Tevra/Stratavel/LookupTables.ini");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(userFile).path()));
    WriteAll(userFile, "[Basin]\nΑλιάκμων=1\n");
    // Once the per-user file exists it is chosen, and LoadLookupTables without a path reads it.
    EXPECT_EQ(LookupTablesFileName(), userFile);
    THeadlessDocument doc;
    LoadLookupTables(doc.Store.FDataComponents);
    EXPECT_EQ(doc.Field("cmbBasin").Items(), QStringList({QStringLiteral("Αλιάκμων")}));

    // Restores the original HOME for the tests that follow.
    qputenv("HOME", savedHome);
}
