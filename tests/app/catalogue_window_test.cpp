// The catalogue window of the main window: choosing a catalogue, filtering as
// the user types, opening a document by double click through the normal open
// path, and the catalogue id in the database-code field.

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include "app_fixture.h"
#include "catalogue_builder.h"
#include "catalogue_dialog.h"

namespace {

// Types `text` key by key; QTest::keyClicks knows only ASCII keys.
void Type(QWidget *widget, const QString &text)
{
    // Key code 0 with the character as the event text lets the line edit insert Greek letters, as
    // a real keyboard would.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

class CatalogueWindowTest : public MainFormTest {
protected:
    void SetUp() override
    {
        // Two example documents are copied into a folder and catalogued. Exactly 2 must be added,
        // or the filter counts below mean nothing.
        MainFormTest::SetUp();
        QDir().mkpath(PathOf(QStringLiteral("network")));
        for (const char *name : {"borehole.bhd", "spring.bhd"})
            QFile::copy(QStringLiteral(STRATAVEL_SOURCE_DIR "/data/examples/") + QString::fromLatin1(name),
                        PathOf(QStringLiteral("network/") + QString::fromLatin1(name)));
        Catalogue = PathOf(QStringLiteral("network.sqlite"));
        TCatalogueDatabase db(Catalogue);
        TCatalogueBuildOptions o;
        o.Folders = {PathOf(QStringLiteral("network"))};
        o.LookupFile = QStringLiteral(STRATAVEL_SOURCE_DIR "/data/LookupTables.ini");
        ASSERT_EQ(BuildCatalogue(db, o).Added, 2);
        // Canonical path, the form the catalogue is queried with and the form FileName is compared
        // against after the open.
        Borehole = QFileInfo(PathOf(QStringLiteral("network/borehole.bhd"))).canonicalFilePath();
        BoreholeId = *db.IdOfPath(Borehole);
    }

    TCatalogueDialog *OpenWindow()
    {
        // The queued path answers the file dialog that the menu item shows to choose a catalogue.
        Dialogs.Files.enqueue(Catalogue);
        Trigger("mnuCatalogue");
        return Form->CatalogueDialog();
    }

    void DoubleClick(TCatalogueDialog *w, int row)
    {
        QTableView *grid = w->grdDocuments;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        // The cell in column 1 of the row must be on screen, or the clicks would land elsewhere.
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        ASSERT_TRUE(grid->viewport()->rect().contains(cell.center())) << "the row is on screen";
        // A first click selects, the second (within the double-click time) opens.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

    QString Catalogue, Borehole;
    qint64 BoreholeId = 0;
};

TEST_F(CatalogueWindowTest, FiltersAsTheUserTypesIgnoringCaseAndAccents)
{
    TCatalogueDialog *w = OpenWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(Dialogs.FileDialogs.size(), 1);
    EXPECT_EQ(Dialogs.FileDialogs[0].Title, QStringLiteral("Κατάλογος γεωτρήσεων"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->RowCount(), 2);
    EXPECT_EQ(w->lblCount->text(), QStringLiteral("2 από 2 έγγραφα"));

    const struct {
        const char *Typed;
        int Rows;
        const char *Path;
    } cases[] = {
        {"ΓΘ-127", 1, "borehole.bhd"},          // code
        {"κεφαλοβρυσο", 1, "spring.bhd"},       // name, without accents
        {"ΘΕΣΣΑΛΟΝΙΚΗΣ", 1, "borehole.bhd"},    // prefecture
        {"ανθεμ γ3", 1, "borehole.bhd"},        // basin and a word of the name
        {"δεν υπάρχει", 0, nullptr},
        {"", 2, nullptr},
    };
    // The filter is cleared before each case, so every case filters from empty. The last case
    // types nothing and gets both rows back.
    for (const auto &c : cases) {
        w->edtFilter->clear();
        Type(w->edtFilter, QString::fromUtf8(c.Typed));
        EXPECT_EQ(w->RowCount(), c.Rows) << c.Typed;
        if (c.Path && w->RowCount() == 1) {
            EXPECT_TRUE(w->PathAt(0).endsWith(QString::fromLatin1(c.Path))) << c.Typed;
        }
    }
}

TEST_F(CatalogueWindowTest, DoubleClickOpensThroughTheSavePromptAndShowsTheCatalogueId)
{
    TCatalogueDialog *w = OpenWindow();
    ASSERT_NE(w, nullptr);
    Type(w->edtFilter, QStringLiteral("ΓΘ-127"));
    ASSERT_EQ(w->RowCount(), 1);

    Edit(QStringLiteral("edtBoreholeName"))->setText(QStringLiteral("αλλαγή"));
    ASSERT_TRUE(Form->Modified());
    // The edit makes the document modified, so opening must ask first. Cancel leaves the name and
    // the unnamed document as they were.
    Dialogs.Answers.enqueue(TAnswer::Cancel);
    DoubleClick(w, 0);
    EXPECT_EQ(Dialogs.LastMessage(), QStringLiteral("Αλλαγές έχουν πραγματοποιηθεί, θέλετε να αποθηκεύσετε τις αλλαγές;"));
    EXPECT_TRUE(Form->FileName().isEmpty()) << "Cancel keeps the document";
    EXPECT_EQ(Edit(QStringLiteral("edtBoreholeName"))->text(), QStringLiteral("αλλαγή"));

    // No drops the edit and opens the catalogued file. The id field shows the file's catalogue id
    // and cannot be edited.
    Dialogs.Answers.enqueue(TAnswer::No);
    DoubleClick(w, 0);
    EXPECT_EQ(Form->FileName(), Borehole);
    EXPECT_FALSE(Form->Modified());
    EXPECT_EQ(Edit(QStringLiteral("edtBoreholeName"))->text(), QStringLiteral("Γεώτρηση Νέας Ραιδεστού Γ3"));
    TEditField *id = Edit(QStringLiteral("edtDatabaseID"));
    EXPECT_EQ(id->text(), QString::number(BoreholeId));
    EXPECT_FALSE(id->isEnabled());
    // Screenshots are taken only when this variable names a folder. Afterwards the filter is typed
    // again so row 0 is the borehole once more.
    const QString shots = qEnvironmentVariable("STRATAVEL_SHOTS_DIR");
    if (!shots.isEmpty()) {
        QDir().mkpath(shots);
        w->edtFilter->clear();
        w->grab().save(shots + QStringLiteral("/catalogue-window.png"));
        Form->show();
        Form->grab().save(shots + QStringLiteral("/catalogue-id-general-page.png"));
        Type(w->edtFilter, QStringLiteral("ΓΘ-127"));
    }

    // Shown, never saved; and gone for a document outside the catalogue.
    Dialogs.Files.enqueue(PathOf(QStringLiteral("copy.bhd")));
    Trigger("mnuSaveAs");
    // Save As writes no database id, and the copy is outside the catalogue, so the field empties;
    // New also leaves it empty.
    EXPECT_FALSE(ReadFile(PathOf(QStringLiteral("copy.bhd"))).toLower().contains("databaseid"));
    EXPECT_TRUE(id->text().isEmpty());
    Trigger("mnuNew");
    EXPECT_TRUE(id->text().isEmpty());

    // A catalogued file that is gone since: the open path's own message.
    QFile::remove(Borehole);
    // The row still lists the removed file, and the open path reports it as missing.
    DoubleClick(w, 0);
    EXPECT_EQ(Dialogs.LastMessage(), QStringLiteral("Το αρχείο: ") + Borehole + QStringLiteral(" δεν υπάρχει"));
}

TEST_F(CatalogueWindowTest, ACatalogueThatCannotBeOpenedShowsWhy)
{
    // Text long enough to be read as a file header, yet not a database. The error names the cause
    // and no window is left open.
    WriteFile(PathOf(QStringLiteral("bad.sqlite")), "not a database at all, just text that is long enough.............");
    Dialogs.Files.enqueue(PathOf(QStringLiteral("bad.sqlite")));
    Trigger("mnuCatalogue");
    EXPECT_TRUE(Dialogs.LastMessage().contains(QStringLiteral("not an SQLite database"))) << Dialogs.LastMessage().toStdString();
    EXPECT_EQ(Form->CatalogueDialog(), nullptr);
}

} // namespace
