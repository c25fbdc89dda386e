// The undo history: sequences of edits through the real fields, editors and
// series commands, each undone back to the start and redone to the end, with
// the document's bytes, the unsaved-changes mark, the menu texts and the
// grids' selection checked at every step.

#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUndoStack>
#include <functional>

#include "app_fixture.h"
#include "dates.h"
#include "editor_grid.h"
#include "frm_geological_section.h"
#include "frm_manometrics.h"
#include "frm_pumpings.h"

// Declared ahead so that the callables in TEditCase can take the fixture by reference before the
// class is defined below.
class UndoTest;

namespace {

// One user edit in a sequence. Prepare runs before the grids' selection is recorded as the state
// before the step, so a row picked there is what undo must select again. Run must push exactly one
// step onto the history and change the saved bytes.
struct TEditCase {
    // Shown only through SCOPED_TRACE, so a failed check names the case it came from.
    const char *Name;
    // The step the edit leaves at the top of the history: "Αναίρεση: " + Step.
    const char *Step;
    // What the user does first that is no step (selecting a row); may be empty.
    std::function<void(UndoTest &)> Prepare;
    // The test checks right after this that the history grew by one, the undo item names Step, and
    // the document's bytes differ from before.
    std::function<void(UndoTest &)> Run;
};

} // namespace

// Re-exports the base fixture's helpers as public so that the lambdas in the case tables, which
// are not members, can reach them through an UndoTest reference.
class UndoTest : public MainFormTest {
public:
    using MainFormTest::Dialogs;
    using MainFormTest::Edit;
    using MainFormTest::Form;
    using MainFormTest::PathOf;
    using MainFormTest::Pick;
    using MainFormTest::Trigger;

    QAction *UndoItem() const { return Form->Action(QStringLiteral("mnuUndo")); }
    QAction *RedoItem() const { return Form->Action(QStringLiteral("mnuRedo")); }
    // Equality of these serialized bytes is how every test here decides that two document states
    // match, so state that SaveToBytes does not write cannot be seen by these checks.
    QByteArray Bytes() const { return Form->Document().SaveToBytes(); }

    void Type(const char *name, const QString &text)
    {
        // A null result means no field has that name, and the assertion prints the name. Being in
        // a void helper, ASSERT_NE only returns from Type, and the calling test goes on.
        QWidget *field = dynamic_cast<QWidget *>(Form->Document().FindDataComponent(QString::fromLatin1(name)));
        ASSERT_NE(field, nullptr) << name;
        // Only a line edit has its text selected so the typing replaces it. Any other field gets
        // the keys at its cursor.
        if (auto *edit = qobject_cast<QLineEdit *>(field))
            edit->selectAll();
        // Each field is a visit of its own.
        field->setFocus();
        QTest::keyClicks(field, text);
    }

    // Looks the button up by object name among the page's children and clicks it with the mouse,
    // so the same click path runs as for a user.
    void Click(QWidget *page, const char *button)
    {
        auto *widget = page->findChild<QPushButton *>(QString::fromLatin1(button));
        ASSERT_NE(widget, nullptr) << button;
        QTest::mouseClick(widget, Qt::LeftButton);
    }

    // Rows are counted from 1 here, so row 1 is model row 0, and column 1 is the cell that gets
    // clicked.
    void ClickRow(TEditorGrid *grid, int row)
    {
        // A cell scrolled out of view has a rect outside the viewport, and a click there would
        // miss the row.
        grid->scrollTo(grid->model()->index(row - 1, 1));
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }

    void AddGeoLayer(const QString &depth)
    {
        Edit(QStringLiteral("edtSectionLayerDepth"))->setText(depth);
        // The description carries the depth, so each added layer has a text of its own.
        Edit(QStringLiteral("edtSectionLayerDescr"))->setText(QStringLiteral("άμμος ") + depth);
        Click(Form->FrmGeologicalSection, "btnAddGeoLayer");
    }

    void NewPumpRecord(int day)
    {
        // The record's date comes from the day alone, so two calls with the same day ask for the
        // same time, and the second is refused (see the test of failed commands).
        Form->FrmPumpings->findChild<QDateEdit *>(QStringLiteral("dtpPumpDate"))->setDate(QDate(2010, 3, day));
        Click(Form->FrmPumpings, "btnNewPumpRecord");
    }

    // A time series file of three daily values.
    QString SeriesFile()
    {
        TTSeries series;
        for (int i = 0; i < 3; ++i)
            series.Items(series.AddDate(EncodeDateTime(2011, 5, 1 + i, 8, 0, 0, 0))).Value1 = 10.5 + i;
        const QString file = PathOf(QStringLiteral("levels.txt"));
        series.ExportToFile(file, 1);
        return file;
    }

protected:
    void SetUp() override
    {
        MainFormTest::SetUp();
        // The key clicks and focus changes that split typing into steps only take effect in the
        // active window, so the setup waits until the window is active.
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }

    // Starts from a saved document with some of everything in it.
    void OpenStartDocument()
    {
        // Clears the mark first so that New finds no unsaved changes to ask about.
        Form->SetModified(false);
        Form->mnuNewClick();
        // These changes go straight into the document store, not through the history. Saving and
        // reopening them below turns them into a clean start with an empty history.
        TDocumentStore &document = Form->Document();
        Edit(QStringLiteral("edtBoreholeName"))->setText(QStringLiteral("Γ7"));
        Pick(QStringLiteral("cmbService"))->SetItemIndex(2);
        Pick(QStringLiteral("cmbWTAquifer"))->SetItemIndex(1);
        for (double depth : {4.0, 9.5}) {
            TGeoLayer layer;
            layer.BaseDepth = depth;
            layer.Description = QStringLiteral("άργιλος");
            document.FGeoLayers.Add(layer);
        }
        for (int day = 1; day <= 2; ++day)
            document.FManometricSeries.Items(document.FManometricSeries.AddDate(EncodeDateTime(2009, 1, day, 12, 0, 0, 0)))
                .Value1 = 3.25 * day;
        const QString file = PathOf(QStringLiteral("start.bhd"));
        document.SaveToFile(file);
        // Cleared again so that opening does not ask about the direct edits made above.
        Form->SetModified(false);
        Form->OpenDocument(file);
        ASSERT_FALSE(Form->Modified());
        ASSERT_EQ(Form->UndoStack().count(), 0);
    }
};

namespace {

// Each case types into a different field, so no two cases share a visit and each leaves a step of
// its own.
const TEditCase FieldEdits[] = {
    {"text field", "αλλαγή πεδίου", {}, [](UndoTest &t) { t.Type("edtServiceDepartment", QStringLiteral("Dept 4")); }},
    {"numeric field", "αλλαγή πεδίου", {}, [](UndoTest &t) { t.Type("edtMapX", QStringLiteral("123")); }},
    {"memo", "αλλαγή πεδίου", {}, [](UndoTest &t) { t.Type("edtGeneralInformation", QStringLiteral("two lines")); }},
    {"pick chosen", "επιλογή από λίστα", {},
     [](UndoTest &t) {
         TPickListField *pick = t.Pick(QStringLiteral("cmbService"));
         pick->setFocus();
         // The start document set this pick to index 2, so there is an item above to move to.
         QTest::keyClick(pick, Qt::Key_Up);
     }},
    {"pick cleared", "καθαρισμός επιλογής", {},
     [](UndoTest &t) { QTest::keyClick(t.Pick(QStringLiteral("cmbWTAquifer")), Qt::Key_Delete); }},
};

// The cases run in order on one document, so the rows that Prepare clicks are counted after the
// earlier cases have run.
const TEditCase LayerEdits[] = {
    {"layer added", "προσθήκη στρώματος", {}, [](UndoTest &t) { t.AddGeoLayer(QStringLiteral("6")); }},
    {"layer changed", "αλλαγή στρώματος",
     [](UndoTest &t) { t.ClickRow(t.Form->FrmGeologicalSection->grdGeologicalSection, 1); },
     [](UndoTest &t) {
         t.Edit(QStringLiteral("edtSectionLayerDepth"))->setText(QStringLiteral("12"));
         t.Click(t.Form->FrmGeologicalSection, "btnChangeGeoLayer");
     }},
    {"layer removed", "διαγραφή στρώματος",
     [](UndoTest &t) { t.ClickRow(t.Form->FrmGeologicalSection->grdGeologicalSection, 2); },
     [](UndoTest &t) {
         t.Click(t.Form->FrmGeologicalSection, "btnRemoveGeoLayer");
     }},
    {"aquifer added", "προσθήκη υδροφορέα", {},
     [](UndoTest &t) {
         // Aquifers have their own depth field and button, apart from the geological layers.
         t.Edit(QStringLiteral("edtAquiferDepth"))->setText(QStringLiteral("30"));
         t.Click(t.Form->FrmGeologicalSection, "btnAddAquiferLayer");
     }},
};

// The second record's day comes before the first record's day, so it is placed ahead of a row that
// already exists. The import fills the manometric series, not the pumping one.
const TEditCase SeriesEdits[] = {
    {"record added", "προσθήκη εγγραφής", {}, [](UndoTest &t) { t.NewPumpRecord(5); }},
    {"second record added", "προσθήκη εγγραφής", {}, [](UndoTest &t) { t.NewPumpRecord(2); }},
    {"record changed", "αλλαγή εγγραφής", [](UndoTest &t) { t.ClickRow(t.Form->FrmPumpings->grdPumping, 2); },
     [](UndoTest &t) {
         t.Edit(QStringLiteral("edtPumpLevelDepth"))->setText(QStringLiteral("17"));
         t.Click(t.Form->FrmPumpings, "btnPumpRecordChange");
     }},
    {"series imported", "εισαγωγή χρονοσειράς", {},
     [](UndoTest &t) {
         // The dialog fakes consume these queues in order. The question is answered Yes, and the
         // file chooser returns the generated series file.
         t.Dialogs.Answers.enqueue(TAnswer::Yes);
         t.Dialogs.Files.enqueue(t.SeriesFile());
         t.Trigger("mnuTimeseriesImportManometricLevel");
     }},
    {"record removed", "διαγραφή εγγραφής", [](UndoTest &t) { t.ClickRow(t.Form->FrmPumpings->grdPumping, 1); },
     [](UndoTest &t) {
         t.Click(t.Form->FrmPumpings, "btnRemovePumpRecord");
     }},
    {"series cleared", "διαγραφή χρονοσειράς", {},
     [](UndoTest &t) {
         t.Dialogs.Answers.enqueue(TAnswer::Yes);
         t.Trigger("mnuClearManTimeseries");
     }},
};

// A half-open range [Begin, End) over one of the case tables.
struct TSequence {
    const char *Name;
    const TEditCase *Begin;
    const TEditCase *End;
};

// Each sequence runs on a freshly opened start document.
const TSequence Sequences[] = {
    {"fields", std::begin(FieldEdits), std::end(FieldEdits)},
    {"layers", std::begin(LayerEdits), std::end(LayerEdits)},
    {"series", std::begin(SeriesEdits), std::end(SeriesEdits)},
};

} // namespace

TEST_F(UndoTest, EverySequenceUndoesToTheOpenedBytesAndRedoesToEachStep)
{
    for (const TSequence &sequence : Sequences) {
        SCOPED_TRACE(sequence.Name);
        OpenStartDocument();
        EXPECT_FALSE(UndoItem()->isEnabled());
        EXPECT_EQ(UndoItem()->text(), QStringLiteral("Αναίρεση"));
        EXPECT_FALSE(RedoItem()->isEnabled());

        // bytes[0] is the opened document, and bytes[i] is the state after i edits. With the five
        // field edits, bytes ends with 6 entries.
        QList<QByteArray> bytes{Bytes()};
        QList<TGridSelections> before; // the grids just before each step
        QList<TGridSelections> after;  // and just after it
        QStringList steps;
        // The top selected row of each of the six grids, recorded before and after each edit and
        // compared after undo and redo.
        const auto selectedRows = [this] {
            return TGridSelections{Form->FrmGeologicalSection->grdGeologicalSection->Selection().Top,
                                   Form->FrmGeologicalSection->grdPiping->Selection().Top,
                                   Form->FrmGeologicalSection->grdAquifers->Selection().Top,
                                   Form->FrmGeologicalSection->grdDrillingDesc->Selection().Top,
                                   Form->FrmManometrics->grdManometric->Selection().Top,
                                   Form->FrmPumpings->grdPumping->Selection().Top};
        };
        for (const TEditCase *edit = sequence.Begin; edit != sequence.End; ++edit) {
            SCOPED_TRACE(edit->Name);
            if (edit->Prepare)
                edit->Prepare(*this);
            before << selectedRows();
            edit->Run(*this);
            // Only a confirming question may have been shown. Any other message means the edit was
            // refused, and the message is printed.
            ASSERT_TRUE(Dialogs.Messages.isEmpty() || Dialogs.Messages.last().Icon == TMessageIcon::Question)
                << Dialogs.LastMessage().toStdString();
            // bytes still lacks this edit's entry, so its size equals the number of edits run so
            // far. After the first edit, one entry must match one step.
            EXPECT_EQ(Form->UndoStack().count(), bytes.size()) << "one step per edit";
            EXPECT_EQ(UndoItem()->text(), QStringLiteral("Αναίρεση: ") + QString::fromUtf8(edit->Step));
            EXPECT_TRUE(UndoItem()->isEnabled());
            EXPECT_TRUE(Form->Modified());
            // If an edit left the bytes unchanged, the undo and redo checks below could not tell
            // the states apart.
            EXPECT_NE(Bytes(), bytes.last()) << "the edit changed the document";
            bytes << Bytes();
            after << selectedRows();
            steps << QString::fromUtf8(edit->Step);
        }
        // Back to the start, one step at a time.
        for (qsizetype k = bytes.size() - 2; k >= 0; --k) {
            SCOPED_TRACE(k);
            Trigger("mnuUndo");
            EXPECT_EQ(Bytes(), bytes[k]);
            // Only the opened state, k == 0, is the clean point.
            EXPECT_EQ(Form->Modified(), k != 0);
            EXPECT_EQ(Form->windowTitle().endsWith(QStringLiteral(" (*)")), k != 0);
            EXPECT_EQ(RedoItem()->text(), QStringLiteral("Επανάληψη: ") + steps[k]);
            // The grids select what they selected before the step.
            EXPECT_EQ(selectedRows(), before[k]);
        }
        EXPECT_FALSE(UndoItem()->isEnabled());
        // With the mark gone, the title shows only the program and the opened file's name.
        EXPECT_EQ(Form->windowTitle(), QStringLiteral("Stratavel  - start.bhd"));
        // And forward again to the end.
        for (qsizetype k = 1; k < bytes.size(); ++k) {
            SCOPED_TRACE(k);
            Trigger("mnuRedo");
            EXPECT_EQ(Bytes(), bytes[k]);
            EXPECT_TRUE(Form->Modified());
            EXPECT_EQ(selectedRows(), after[k - 1]);
        }
        EXPECT_FALSE(RedoItem()->isEnabled());
        EXPECT_EQ(RedoItem()->text(), QStringLiteral("Επανάληψη"));
        // Clears the mark and the message log so that the next sequence opens its start document
        // without a prompt, and the check after each edit sees only that sequence's messages.
        Form->SetModified(false);
        Dialogs.Messages.clear();
    }
}

TEST_F(UndoTest, TypingInOneFieldIsOneStepPerVisitAndSavingMakesTheCleanPoint)
{
    // The new document has no file yet, so saving asks for a name, and the queue supplies it.
    Dialogs.Files.enqueue(PathOf(QStringLiteral("visits.bhd")));
    Trigger("mnuSave");
    const QByteArray saved = Bytes();
    Type("edtBoreholeName", QStringLiteral("G1"));
    // Keys sent to the field that still has the focus continue the same visit. "G1" then "23"
    // makes "G123" in a single step.
    QTest::keyClicks(Edit(QStringLiteral("edtBoreholeName")), QStringLiteral("23"));
    EXPECT_EQ(Form->UndoStack().count(), 1);
    Type("edtServiceDepartment", QStringLiteral("x"));
    Type("edtBoreholeName", QStringLiteral("G9"));
    EXPECT_EQ(Form->UndoStack().count(), 3) << "a new visit is a new step";

    Trigger("mnuSave");
    EXPECT_FALSE(Form->Modified());
    const QByteArray second = Bytes();
    // Undoes the third step, the second visit to the name field, so the name goes back to the text
    // of the first visit.
    Trigger("mnuUndo");
    EXPECT_TRUE(Form->Modified()) << "undoing past the save marks the document";
    EXPECT_EQ(Edit(QStringLiteral("edtBoreholeName"))->text(), QStringLiteral("G123"));
    Trigger("mnuRedo");
    EXPECT_FALSE(Form->Modified());
    EXPECT_EQ(Bytes(), second);
    // Three undos remove every step and reach the bytes of the first save. The clean point,
    // though, is the later save.
    for (int i = 0; i < 3; ++i)
        Trigger("mnuUndo");
    EXPECT_EQ(Bytes(), saved);
    EXPECT_TRUE(Form->Modified()) << "only the last save is clean";
}

TEST_F(UndoTest, NewAndOpenStartAFreshHistoryAndFailedCommandsLeaveNoStep)
{
    Type("edtBoreholeName", QStringLiteral("G1"));
    // Typing set the mark, so New asks about the unsaved changes. Answering No discards them.
    Dialogs.Answers.enqueue(TAnswer::No);
    Trigger("mnuNew");
    EXPECT_EQ(Form->UndoStack().count(), 0);
    EXPECT_FALSE(UndoItem()->isEnabled());

    // Refused inputs and a refused file change nothing and leave no step.
    Edit(QStringLiteral("edtSectionLayerDepth"))->setText(QStringLiteral("abc"));
    Click(Form->FrmGeologicalSection, "btnAddGeoLayer");
    NewPumpRecord(4);
    NewPumpRecord(4);
    EXPECT_EQ(Form->UndoStack().count(), 1) << "the second record of the same minute was refused";
    const QString broken = PathOf(QStringLiteral("broken.txt"));
    WriteFile(broken, "not a time series\n");
    Dialogs.Answers.enqueue(TAnswer::Yes);
    Dialogs.Files.enqueue(broken);
    Trigger("mnuTimeseriesImportPumpingDepth");
    EXPECT_EQ(Form->UndoStack().count(), 1);

    const QString file = PathOf(QStringLiteral("other.bhd"));
    // Written straight to the file, outside the history. The pump record step still leaves the
    // document marked, so Open asks below, and No drops it.
    Form->Document().SaveToFile(file);
    Dialogs.Answers.enqueue(TAnswer::No);
    Dialogs.Files.enqueue(file);
    Trigger("mnuOpen");
    EXPECT_EQ(Form->UndoStack().count(), 0);
    EXPECT_FALSE(Form->Modified());
}

TEST_F(UndoTest, ClearingAPickOrASeriesKeepsTheMarkAsItWasButCanBeUndone)
{
    OpenStartDocument();
    const QByteArray opened = Bytes();
    // Backspace clears the pick that the start document set to index 2.
    QTest::keyClick(Pick(QStringLiteral("cmbService")), Qt::Key_Backspace);
    Dialogs.Answers.enqueue(TAnswer::Yes);
    Trigger("mnuClearManTimeseries");
    // Neither clear sets the mark, yet both are steps in the history. The state after them
    // therefore counts as the saved one, and undoing back to the opened bytes sets the mark.
    EXPECT_FALSE(Form->Modified());
    EXPECT_EQ(Form->UndoStack().count(), 2);
    Trigger("mnuUndo");
    Trigger("mnuUndo");
    EXPECT_EQ(Bytes(), opened);
    EXPECT_EQ(Pick(QStringLiteral("cmbService"))->ItemIndex(), 2);
    EXPECT_EQ(Form->FrmManometrics->grdManometric->RowCount(), 3);
    EXPECT_TRUE(Form->Modified()) << "the document now differs from the state counted as saved";
}
