// The unsaved-changes mark and title, the save prompt with each answer, and
// the New, Open, Save, Save as, close and command-line open commands.

#include <QPlainTextEdit>
#include <QTabWidget>

#include "app_fixture.h"
#include "page_form.h"

namespace {

// The save prompt is compared word for word against each shown message.
const QString Prompt = QStringLiteral("Αλλαγές έχουν πραγματοποιηθεί, θέλετε να αποθηκεύσετε τις αλλαγές;");

// Builds the expected number-field error with the rejected text placed between its two fixed
// parts; for "1,2x" that text sits between them unchanged.
QString NumericMessage(const QString &text)
{
    return QStringLiteral("Το πεδίο αυτό πρέπει να έχει αριθμητικές τιμές ή να είναι κενό. Η τιμή: ") + text
        + QStringLiteral(" δεν είναι αποδεκτή, διορθώστε και ξαναπροσπαθήστε να αποθηκεύσετε");
}

} // namespace

TEST_F(MainFormTest, UserEditsMarkTheDocumentButBackspaceInAPickListDoesNot)
{
    QTest::keyClicks(Edit(QStringLiteral("edtServiceDepartment")), QStringLiteral("Dept 4"));
    EXPECT_TRUE(Form->Modified());
    // The mark shows in the title as a trailing " (*)".
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Stratavel  -  (*)"));

    // Choosing an item with the keyboard marks the document.
    Form->SetModified(false);
    TPickListField *service = Pick(QStringLiteral("cmbService"));
    ASSERT_GT(service->count(), 2) << "the lookup tables fill the pick lists";
    // With no choice made, Down selects the first item, index 0.
    QTest::keyClick(service, Qt::Key_Down);
    EXPECT_EQ(service->ItemIndex(), 0);
    EXPECT_TRUE(Form->Modified());

    // Backspace and Delete clear a choice and mark nothing, on every page
    // that has the key handler.
    for (const char *name : {"cmbService", "cmbWTAquifer", "cmbRockType", "cmbPumpGradient", "cmbManArtesian"}) {
        for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete}) {
            SCOPED_TRACE(name);
            TPickListField *pick = Pick(QString::fromLatin1(name));
            // A choice is made first so there is something to clear. The mark is reset afterwards
            // so that only the key's own effect is measured.
            pick->SetItemIndex(1);
            Form->SetModified(false);
            QTest::keyClick(pick, key);
            EXPECT_EQ(pick->ItemIndex(), -1);
            EXPECT_FALSE(Form->Modified());
            // With the mark cleared, the title drops back to its base form.
            EXPECT_EQ(Form->windowTitle(), QStringLiteral("Stratavel  - "));
        }
    }

    // Editor inputs and memos: only the memo counts.
    QTest::keyClicks(Edit(QStringLiteral("edtSectionLayerDepth")), QStringLiteral("12"));
    QTest::keyClicks(Edit(QStringLiteral("edtPumpTimeFrom")), QStringLiteral("3"));
    EXPECT_FALSE(Form->Modified());
    // The memo is found through the document and cast to its widget type, so that key presses
    // reach it.
    QTest::keyClicks(dynamic_cast<QPlainTextEdit *>(Form->Document().FindDataComponent(QStringLiteral("edtOpinion"))),
                     QStringLiteral("ok"));
    EXPECT_TRUE(Form->Modified());
}

TEST_F(MainFormTest, SaveOfANewDocumentAsksForANameAndCancelChangesNothing)
{
    Edit(QStringLiteral("edtMapX"))->setText(QStringLiteral("1.5"));
    // An empty entry in the file queue stands for the user cancelling the file dialog.
    Dialogs.Files.enqueue(std::nullopt);
    Trigger("mnuSave");
    ASSERT_EQ(Dialogs.FileDialogs.size(), 1);
    const TFileDialogOptions &options = Dialogs.FileDialogs[0];
    EXPECT_EQ(options.Title, QStringLiteral("Save as..."));
    // The filter lists description and pattern pairs, each part separated by "|".
    EXPECT_EQ(options.Filter, QStringLiteral("Borehole data files (*.bhd)|*.bhd|All files (*.*)|*.*"));
    EXPECT_EQ(options.DefaultExt, QStringLiteral("bhd"));
    EXPECT_TRUE(options.OverwritePrompt);
    EXPECT_TRUE(Form->Modified());
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Stratavel  -  (*)"));
    EXPECT_TRUE(Form->FileName().isEmpty());
    EXPECT_TRUE(Dialogs.Messages.isEmpty());
}

TEST_F(MainFormTest, SaveAsNamesTheDocumentAndSaveWritesToThatName)
{
    Edit(QStringLiteral("edtBoreholeName"))->setText(QStringLiteral("Γ1"));
    // A name without extension takes the default one.
    Dialogs.Files.enqueue(PathOf(QStringLiteral("first")));
    Trigger("mnuSaveAs");
    const QString saved = PathOf(QStringLiteral("first.bhd"));
    EXPECT_EQ(Form->FileName(), saved);
    EXPECT_FALSE(Form->Modified());
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Stratavel  - first.bhd"));
    // The file stores each field as key="value".
    EXPECT_TRUE(ReadFile(saved).contains("boreholename=\"Γ1\""));

    // Save goes to the current file without a dialog; the save dialog then
    // starts with that name.
    Edit(QStringLiteral("edtBoreholeName"))->setText(QStringLiteral("Γ2"));
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Stratavel  - first.bhd (*)"));
    Trigger("mnuSave");
    // The dialog count is still 1, so Save wrote to the known name without asking.
    EXPECT_EQ(Dialogs.FileDialogs.size(), 1);
    EXPECT_TRUE(ReadFile(saved).contains("boreholename=\"Γ2\""));
    EXPECT_FALSE(Form->Modified());

    Dialogs.Files.enqueue(std::nullopt);
    Trigger("mnuSaveAs");
    ASSERT_EQ(Dialogs.FileDialogs.size(), 2);
    // The second Save as dialog opens on the current file name, and cancelling it keeps that name.
    EXPECT_EQ(Dialogs.FileDialogs[1].FileName, saved);
    EXPECT_EQ(Form->FileName(), saved);
}

TEST_F(MainFormTest, ANumberFieldWithTextOnAHiddenPageBlocksTheSave)
{
    // Two bad fields: the earlier form in the document's order is reported.
    Edit(QStringLiteral("edtWTPH"))->setText(QStringLiteral("επτά"));
    // edtSupplChemAg sits on page 3 and edtWTPH on page 7. The check runs in document order, so
    // the page 3 field is reported first even though page 0 is showing.
    Edit(QStringLiteral("edtSupplChemAg"))->setText(QStringLiteral("1,2x"));
    ASSERT_EQ(Form->PAGE_GEO->currentIndex(), 0);
    Dialogs.Files.enqueue(PathOf(QStringLiteral("blocked.bhd")));
    Trigger("mnuSaveAs");

    ASSERT_EQ(Dialogs.Messages.size(), 1);
    EXPECT_EQ(Dialogs.LastMessage(), NumericMessage(QStringLiteral("1,2x")));
    EXPECT_EQ(Dialogs.Messages[0].Icon, TMessageIcon::Error);
    // A blocked save switches to the bad field's page and gives that field focus. No file is
    // written, no name is taken and the mark stays.
    EXPECT_EQ(Form->PAGE_GEO->currentIndex(), 3);
    EXPECT_EQ(Form->focusWidget(), Edit(QStringLiteral("edtSupplChemAg")));
    EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("blocked.bhd"))));
    EXPECT_TRUE(Form->FileName().isEmpty());
    EXPECT_TRUE(Form->Modified());

    // With the first fixed, the water point page is next; the current page
    // is not where the search starts.
    Edit(QStringLiteral("edtSupplChemAg"))->setText(QStringLiteral("1.25"));
    Dialogs.Files.enqueue(PathOf(QStringLiteral("blocked.bhd")));
    Trigger("mnuSaveAs");
    EXPECT_EQ(Dialogs.LastMessage(), NumericMessage(QStringLiteral("επτά")));
    // The check starts again from the beginning, not from page 3, where the last error left the
    // view.
    EXPECT_EQ(Form->PAGE_GEO->currentIndex(), 7);
    EXPECT_EQ(Form->focusWidget(), Edit(QStringLiteral("edtWTPH")));
    EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("blocked.bhd"))));
}

TEST_F(MainFormTest, AFailedSaveKeepsTheOldFileTheNameAndTheMark)
{
    const QString saved = PathOf(QStringLiteral("kept.bhd"));
    Edit(QStringLiteral("edtPosition"))->setText(QStringLiteral("Άνω"));
    Dialogs.Files.enqueue(saved);
    Trigger("mnuSaveAs");
    const QByteArray before = ReadFile(saved);
    ASSERT_FALSE(before.isEmpty());

    // A folder under a plain file cannot be written to, even by root.
    Edit(QStringLiteral("edtPosition"))->setText(QStringLiteral("Κάτω"));
    // The path goes through kept.bhd as if it were a folder, so the write must fail.
    Dialogs.Files.enqueue(saved + QStringLiteral("/inside.bhd"));
    Trigger("mnuSaveAs");
    ASSERT_EQ(Dialogs.Messages.size(), 1);
    EXPECT_EQ(Dialogs.Messages[0].Icon, TMessageIcon::Error);
    EXPECT_EQ(Form->FileName(), saved);
    EXPECT_TRUE(Form->Modified());
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Stratavel  - kept.bhd (*)"));
    // The old file's bytes are unchanged, so the failed write did not touch it.
    EXPECT_EQ(ReadFile(saved), before);
}

TEST_F(MainFormTest, NewAsksFirstAndThenEmptiesEveryPage)
{
    Edit(QStringLiteral("edtMunicipality"))->setText(QStringLiteral("Άργος"));
    Pick(QStringLiteral("cmbService"))->SetItemIndex(2);
    // Filling a layer list, a pumping date and a non-first page lets the New below show that every
    // part is reset.
    Form->Document().FGeoLayers.Add(TGeoLayer{12.5, 0, 0, 0, 0, 0, QStringLiteral("άμμος")});
    Form->Document().FPumpingSeries.AddDate(40000);
    Form->PAGE_GEO->setCurrentIndex(5);
    Dialogs.Files.enqueue(PathOf(QStringLiteral("named.bhd")));
    // Saving gives the document a name. The edit that follows marks it again, so New has to ask.
    Form->btnSaveAsClick();
    Edit(QStringLiteral("edtMunicipality"))->setText(QStringLiteral("Ναύπλιο"));

    // Cancel keeps everything.
    Dialogs.Answers.enqueue(TAnswer::Cancel);
    Trigger("mnuNew");
    ASSERT_EQ(Dialogs.Messages.size(), 1);
    EXPECT_EQ(Dialogs.Messages[0].Text, Prompt);
    EXPECT_EQ(Dialogs.Messages[0].Icon, TMessageIcon::Question);
    // The prompt is a question offering Yes, No and Cancel.
    EXPECT_EQ(Dialogs.Messages[0].Buttons, TMessageButtons::YesNoCancel);
    EXPECT_EQ(Edit(QStringLiteral("edtMunicipality"))->text(), QStringLiteral("Ναύπλιο"));
    EXPECT_TRUE(Form->Modified());

    // No drops the changes.
    Dialogs.Answers.enqueue(TAnswer::No);
    // This is the second message, the prompt answered No.
    Trigger("mnuNew");
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Stratavel  - "));
    EXPECT_FALSE(Form->Modified());
    EXPECT_TRUE(Form->FileName().isEmpty());
    EXPECT_EQ(Form->PAGE_GEO->currentIndex(), 0);
    // Every data component loses its text and its choice. The pick lists keep their items, which
    // are checked below.
    for (TDataField *field : Form->Document().FDataComponents) {
        SCOPED_TRACE(field->Name().toStdString());
        EXPECT_TRUE(field->Text().isEmpty());
        EXPECT_EQ(field->ItemIndex(), -1);
    }
    EXPECT_EQ(Form->Document().FGeoLayers.Count(), 0);
    EXPECT_EQ(Form->Document().FPumpingSeries.Count(), 0);
    EXPECT_FALSE(Pick(QStringLiteral("cmbService"))->Items().isEmpty()) << "items stay";

    // An unmodified document is dropped without a question.
    Trigger("mnuNew");
    // The count stays at 2: the cancelled prompt and the prompt answered No. No third question is
    // shown.
    EXPECT_EQ(Dialogs.Messages.size(), 2);
}

TEST_F(MainFormTest, PromptAnsweredYesSavesFirst)
{
    const QString saved = PathOf(QStringLiteral("yes.bhd"));
    Dialogs.Files.enqueue(saved);
    Form->btnSaveAsClick();
    Edit(QStringLiteral("edtGeologist"))->setText(QStringLiteral("Παππάς"));
    Dialogs.Answers.enqueue(TAnswer::Yes);
    Trigger("mnuNew");
    // Yes saved to the current name before New emptied the fields.
    EXPECT_TRUE(ReadFile(saved).contains("geologist=\"Παππάς\""));
    EXPECT_TRUE(Edit(QStringLiteral("edtGeologist"))->text().isEmpty());
    EXPECT_FALSE(Form->Modified());

    // New dropped the name, so Yes asks for one; a save that then fails its
    // check ends the New and nothing is lost.
    Edit(QStringLiteral("edtAltitude"))->setText(QStringLiteral("ψηλά"));
    Dialogs.Answers.enqueue(TAnswer::Yes);
    Dialogs.Files.enqueue(PathOf(QStringLiteral("never.bhd")));
    Trigger("mnuNew");
    // The save runs its number check before writing. The failure shows its error, and New stops
    // with the typed value still there.
    EXPECT_EQ(Dialogs.LastMessage(), NumericMessage(QStringLiteral("ψηλά")));
    EXPECT_EQ(Edit(QStringLiteral("edtAltitude"))->text(), QStringLiteral("ψηλά"));
    EXPECT_TRUE(Form->Modified());
    EXPECT_FALSE(QFile::exists(PathOf(QStringLiteral("never.bhd"))));
}

TEST_F(MainFormTest, ClosingAsksOnlyWhenModifiedAndEachAnswerDoesItsPart)
{
    // close() returns whether the window really closed.
    EXPECT_TRUE(Form->close()) << "an unmodified document closes without a question";
    EXPECT_TRUE(Dialogs.Messages.isEmpty());

    Form->SetModified(true);
    Dialogs.Answers.enqueue(TAnswer::Cancel);
    EXPECT_FALSE(Form->close());
    EXPECT_EQ(Dialogs.LastMessage(), Prompt);

    // Yes on a document without a name asks for one; cancelling keeps it open.
    Dialogs.Answers.enqueue(TAnswer::Yes);
    // Yes leads to Save as because the document has no name. Cancelling that dialog cancels the
    // close.
    Dialogs.Files.enqueue(std::nullopt);
    EXPECT_FALSE(Form->close());
    EXPECT_TRUE(Form->Modified());

    Dialogs.Answers.enqueue(TAnswer::Yes);
    Dialogs.Files.enqueue(PathOf(QStringLiteral("closing.bhd")));
    EXPECT_TRUE(Form->close());
    EXPECT_TRUE(QFile::exists(PathOf(QStringLiteral("closing.bhd"))));

    // The window is shown again because the close above hid it, so the visibility check after Exit
    // means something.
    Form->show();
    Form->SetModified(true);
    Dialogs.Answers.enqueue(TAnswer::No);
    Trigger("mnuExit");
    EXPECT_FALSE(Form->isVisible());
    // Four prompts in all: Cancel, Yes with the dialog cancelled, Yes with a name, and No on Exit.
    EXPECT_EQ(Dialogs.Messages.size(), 4);
}

TEST_F(MainFormTest, OpenReadsTheChosenFileOnTheFirstPage)
{
    const QString path = PathOf(QStringLiteral("open.bhd"));
    Edit(QStringLiteral("edtServiceID"))->setText(QStringLiteral("Κ-17"));
    Edit(QStringLiteral("edtWTCoordX"))->setText(QStringLiteral("350.25"));
    Pick(QStringLiteral("cmbBasin"))->SetItemIndex(1);
    Form->Document().FAquiferLayers.Add(TAquiferLayer{30, 1});
    Dialogs.Files.enqueue(path);
    Form->btnSaveAsClick();
    Dialogs.Answers.enqueue(TAnswer::No);
    Form->mnuNewClick();
    // Page 8 is chosen so the test can check that Open returns to the first page.
    Form->PAGE_GEO->setCurrentIndex(8);

    Dialogs.Files.enqueue(path);
    Trigger("mnuOpen");
    const TFileDialogOptions &options = Dialogs.FileDialogs.last();
    EXPECT_EQ(options.Title, QStringLiteral("Open file..."));
    EXPECT_EQ(options.Filter, QStringLiteral("Borehole data files (*.bhd)|*.bhd|All files (*.*)|*.*"));
    EXPECT_EQ(options.DefaultExt, QStringLiteral("bhd"));
    // Unlike Save as, the Open dialog starts with no file name.
    EXPECT_TRUE(options.FileName.isEmpty());
    EXPECT_EQ(Edit(QStringLiteral("edtServiceID"))->text(), QStringLiteral("Κ-17"));
    EXPECT_EQ(Edit(QStringLiteral("edtWTCoordX"))->text(), QStringLiteral("350.25"));
    EXPECT_EQ(Pick(QStringLiteral("cmbBasin"))->ItemIndex(), 1);
    EXPECT_EQ(Form->Document().FAquiferLayers.Count(), 1);
    EXPECT_EQ(Form->PAGE_GEO->currentIndex(), 0);
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Stratavel  - open.bhd"));
    EXPECT_FALSE(Form->Modified());
    // No message, so opening needed no prompt and raised no error.
    EXPECT_TRUE(Dialogs.Messages.isEmpty());

    // A name that does not exist opens as an empty document bearing it.
    Dialogs.Files.enqueue(PathOf(QStringLiteral("fresh.bhd")));
    Trigger("mnuOpen");
    EXPECT_TRUE(Edit(QStringLiteral("edtServiceID"))->text().isEmpty());
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Stratavel  - fresh.bhd"));
}

TEST_F(MainFormTest, OpenWhileModifiedAsksAndCancelKeepsTheDocument)
{
    Edit(QStringLiteral("edtPosition"))->setText(QStringLiteral("Λόφος"));
    Dialogs.Answers.enqueue(TAnswer::Cancel);
    Trigger("mnuOpen");
    EXPECT_EQ(Dialogs.LastMessage(), Prompt);
    // Cancel on the prompt ends Open before any file dialog is shown.
    EXPECT_TRUE(Dialogs.FileDialogs.isEmpty());
    EXPECT_EQ(Edit(QStringLiteral("edtPosition"))->text(), QStringLiteral("Λόφος"));
    EXPECT_TRUE(Form->Modified());
}

TEST_F(MainFormTest, AnUnreadableFileLeavesThePreviousDocumentItsNameAndItsMark)
{
    const QString good = PathOf(QStringLiteral("good.bhd"));
    Edit(QStringLiteral("edtPosition"))->setText(QStringLiteral("Πρώτη"));
    Form->Document().FGeoLayers.Add(TGeoLayer{5, 1, 1, 1, 1, 1, QString()});
    Dialogs.Files.enqueue(good);
    Form->btnSaveAsClick();
    Edit(QStringLiteral("edtPosition"))->setText(QStringLiteral("Δεύτερη"));

    const QString bad = PathOf(QStringLiteral("bad.bhd"));
    // The section row's first "$"-separated value is text where the good layer above stores a
    // number, so reading this file fails.
    WriteFile(bad, "[textvalues]\r\nposition=\"Άλλη\"\r\n\r\n[geologicalsection]\r\nLine0=abc$1$1$1$1$1$\"\"\r\n");
    Dialogs.Answers.enqueue(TAnswer::No);
    Dialogs.Files.enqueue(bad);
    Trigger("mnuOpen");
    // Two messages: the prompt answered No, then the read error.
    ASSERT_EQ(Dialogs.Messages.size(), 2);
    EXPECT_EQ(Dialogs.Messages[1].Icon, TMessageIcon::Error);
    EXPECT_EQ(Edit(QStringLiteral("edtPosition"))->text(), QStringLiteral("Δεύτερη"));
    EXPECT_EQ(Form->Document().FGeoLayers.Count(), 1);
    EXPECT_EQ(Form->FileName(), good);
    EXPECT_TRUE(Form->Modified());
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Stratavel  - good.bhd (*)"));
    // The busy cursor set during reading must be removed on the failure path too.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the hourglass is gone";
}

TEST_F(MainFormTest, AFileThatIsNotADocumentIsRefusedAndNeverOverwritten)
{
    Edit(QStringLiteral("edtPosition"))->setText(QStringLiteral("Πρώτη"));
    // With the mark cleared, Open asks nothing, so the first message is the refusal.
    Form->SetModified(false);

    // A time series file without the .bhd extension: opened as typed, refused.
    const QString series = PathOf(QStringLiteral("level.txt"));
    // Starts with a UTF-8 byte order mark and a Version header line, which is not the document's
    // format.
    const QByteArray seriesBytes = "\xEF\xBB\xBFVersion=2\r\nTitle=level\r\n\r\n2008-05-17 08:00,12.5,\r\n";
    WriteFile(series, seriesBytes);
    Dialogs.Files.enqueue(series);
    Trigger("mnuOpen");
    ASSERT_EQ(Dialogs.Messages.size(), 1);
    EXPECT_EQ(Dialogs.Messages[0].Icon, TMessageIcon::Error);
    EXPECT_TRUE(Dialogs.LastMessage().startsWith(QStringLiteral("Το αρχείο: ") + series + QStringLiteral(" δεν είναι έγγραφο γεώτρησης")))
        << Dialogs.LastMessage().toStdString();
    EXPECT_EQ(Edit(QStringLiteral("edtPosition"))->text(), QStringLiteral("Πρώτη"));
    EXPECT_TRUE(Form->FileName().isEmpty());
    // The typed name is used exactly as given; no ".bhd" is added and the file is left unchanged.
    EXPECT_FALSE(QFile::exists(series + QStringLiteral(".bhd")));
    EXPECT_EQ(ReadFile(series), seriesBytes);

    // An older document in the Greek code page opens once the user agrees,
    // marked as changed, and is saved in UTF-8.
    const QString greek = PathOf(QStringLiteral("old.bhd"));
    QByteArray ansi = "[textvalues]\r\nposition=\"";
    // The terminating zero of the u"" literal is skipped by the if below.
    for (const char16_t c : u"Λόφος")
        if (c)
            ansi += char(0xC1 + (c - u'Α')); // Greek capitals and small letters sit in order from 0xC1
    WriteFile(greek, ansi + "\"\r\n");
    Dialogs.Answers.enqueue(TAnswer::No);
    Dialogs.Files.enqueue(greek);
    Trigger("mnuOpen");
    // A document in the older code page is opened only after a Yes/No question. Answering No
    // leaves the current document and its missing name in place.
    EXPECT_EQ(Dialogs.Messages.last().Buttons, TMessageButtons::YesNo);
    EXPECT_EQ(Edit(QStringLiteral("edtPosition"))->text(), QStringLiteral("Πρώτη"));
    EXPECT_TRUE(Form->FileName().isEmpty());

    Dialogs.Answers.enqueue(TAnswer::Yes);
    Dialogs.Files.enqueue(greek);
    Trigger("mnuOpen");
    EXPECT_EQ(Edit(QStringLiteral("edtPosition"))->text(), QStringLiteral("Λόφος"));
    EXPECT_EQ(Form->FileName(), greek);
    // The text is converted on reading, so the document is marked as changed. Saving then rewrites
    // the file in UTF-8.
    EXPECT_TRUE(Form->Modified());
    Trigger("mnuSave");
    EXPECT_TRUE(ReadFile(greek).contains(QStringLiteral("position=\"Λόφος\"").toUtf8()));
}

TEST_F(MainFormTest, CommandLineDocumentOpensWhenTheWindowIsShown)
{
    const QString path = PathOf(QStringLiteral("cmdline.bhd"));
    WriteFile(path, "[textvalues]\r\nboreholename=\"Πηγή Α\"\r\n\r\n");
    // Only the first command-line document is opened. The second does not exist, yet no message
    // appears.
    TFrmMainForm window({path, QStringLiteral("ignored.bhd")});
    window.PAGE_GEO->setCurrentIndex(4);
    window.show();
    // The document is opened only after show, once the event loop runs, and the page shown is
    // reset from 4 to 0.
    QCoreApplication::processEvents();
    EXPECT_TRUE(Dialogs.Messages.isEmpty());
    EXPECT_EQ(dynamic_cast<TEditField *>(window.Document().FindDataComponent(QStringLiteral("edtBoreholeName")))->text(),
              QStringLiteral("Πηγή Α"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Stratavel  - cmdline.bhd"));
    EXPECT_EQ(window.PAGE_GEO->currentIndex(), 0);
    EXPECT_FALSE(window.Modified());

    // Shown again: nothing is opened a second time.
    window.hide();
    window.show();
    QCoreApplication::processEvents();
    // No second message appears because the document is opened only on the first show.
    EXPECT_TRUE(Dialogs.Messages.isEmpty());
}

TEST_F(MainFormTest, AMissingCommandLineDocumentGivesItsMessageAndAnEmptyWindow)
{
    const QString path = PathOf(QStringLiteral("missing.bhd"));
    TFrmMainForm window({path});
    window.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(Dialogs.Messages.size(), 1);
    // Unlike a missing name chosen through Open, a missing command-line document is reported as an
    // error. The window stays empty and unnamed.
    EXPECT_EQ(Dialogs.Messages[0].Text, QStringLiteral("Το αρχείο: ") + path + QStringLiteral(" δεν υπάρχει"));
    EXPECT_EQ(Dialogs.Messages[0].Icon, TMessageIcon::Error);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Stratavel  - "));
    EXPECT_TRUE(window.FileName().isEmpty());
}
