// The menu "Χρονοσειρές" (clear, import, export of each column) and the
// routing of the copy-table, printer, help and about commands.

#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QGuiApplication>
#include <QUrl>

#include "about_info.h"
#include "app_fixture.h"
#include "dates.h"
#include "editor_grid.h"
#include "frm_geological_section.h"
#include "frm_manometrics.h"
#include "frm_pumpings.h"
#include "stratavel_application.h"

namespace {

// The whole question is compared word for word after each import command, so any change to the
// form's wording must be made here too.
const QString ImportQuestion = QStringLiteral("Θέλετε να εισάγετε χρονοσειρά; Υπάρχουσες εγγραφές με ίδιες ημ/ες "
                                              "εγγραφών που θα εισαχθούν, θα αντικατασταθούν από τις νέες τιμές.");
// The form shows this question before clearing a series; a No keeps the series as it was.
const QString ClearQuestion = QStringLiteral("Είστε σίγουροι για την διαγραφή της χρονοσειράς;");

// Each case pairs the import menu item with the export item for the same column. Pumping chooses
// the series through Series(). ValueIndex is the 1-based column that must come back with its
// values after a round trip; every other column must come back null.
struct TColumnCase {
    const char *ImportItem;
    const char *ExportItem;
    bool Pumping;
    int ValueIndex;
};

// Three pumping columns (1 to 3) and the manometric level as column 1. Each case opens two file
// dialogs, a save for the export and an open for the import, so the four cases account for the 8
// dialogs counted later.
const TColumnCase Columns[] = {
    {"mnuTimeseriesImportPumpingTimefrom", "mnuExportTimesFrom", true, 1},
    {"mnuTimeseriesImportPumpingDepth", "mnuExportPumpLevel", true, 2},
    {"mnuTimeseriesImportPumpingDischarge", "mnuExportPumpDischarge", true, 3},
    {"mnuTimeseriesImportManometricLevel", "mnuExportManTimeseries", false, 1},
};

} // namespace

// Stands in for the desktop's opener of files.
class TUrlCatcher : public QObject {
    Q_OBJECT
public:
    // Each URL handed to Open, in the order it arrived.
    QList<QUrl> Urls;
    // Q_INVOKABLE so that QDesktopServices::setUrlHandler can call it by the name "Open".
    Q_INVOKABLE void Open(const QUrl &url) { Urls << url; }
};

class SeriesMenuTest : public MainFormTest {
protected:
    // Returns a reference into the form's own document, so changes made here are the ones the menu
    // commands see.
    TTSeries &Series(bool pumping)
    {
        return pumping ? Form->Document().FPumpingSeries : Form->Document().FManometricSeries;
    }

    // Three records a day apart, each column with its own values.
    void Fill(TTSeries &series)
    {
        // Dates 23, 24 and 25 June 2009 at 10:00. Value1 is 1.5, 2.5, 3.5; Value2 is 20.25, 21.25,
        // 22.25; Value3 is 4.75, null, 6.75. The null in the middle record checks how a missing
        // value is exported and imported.
        for (int i = 0; i < 3; ++i) {
            // AddDate returns the index of the record it placed, and Items gives that record to
            // fill.
            TTSeriesRec &rec = series.Items(series.AddDate(EncodeDateTime(2009, 6, 23 + i, 10, 0, 0, 0)));
            rec.Value1 = 1.5 + i;
            rec.Value2 = 20.25 + i;
            rec.Value3 = i == 1 ? NullNumber : 4.75 + i;
            rec.Code = i;
            rec.Comment = QStringLiteral("σχόλιο");
        }
    }
};

TEST_F(SeriesMenuTest, ClearAsksAndEmptiesOnlyItsSeriesWithoutMarking)
{
    Fill(Form->Document().FPumpingSeries);
    Fill(Form->Document().FManometricSeries);
    Form->FrmPumpings->RefreshPumpings();
    Form->FrmManometrics->RefreshManometrics();

    // No keeps all three pumping records.
    Dialogs.Answers.enqueue(TAnswer::No);
    Trigger("mnuClearPumpingTimeseries");
    EXPECT_EQ(Dialogs.LastMessage(), ClearQuestion);
    EXPECT_EQ(Dialogs.Messages.last().Buttons, TMessageButtons::YesNo);
    EXPECT_EQ(Form->Document().FPumpingSeries.Count(), 3);

    Dialogs.Answers.enqueue(TAnswer::Yes);
    Trigger("mnuClearPumpingTimeseries");
    EXPECT_EQ(Form->Document().FPumpingSeries.Count(), 0);
    // The grid's row count is one more than the record count, as the import test checks, so 1
    // means the grid now shows no records.
    EXPECT_EQ(Form->FrmPumpings->grdPumping->RowCount(), 1) << "the grid was refreshed";
    EXPECT_EQ(Form->Document().FManometricSeries.Count(), 3);
    // Clearing does not mark the document as modified, so the close at the end needs no queued
    // answer.
    EXPECT_FALSE(Form->Modified());

    Dialogs.Answers.enqueue(TAnswer::Yes);
    Trigger("mnuClearManTimeseries");
    EXPECT_EQ(Form->Document().FManometricSeries.Count(), 0);
    EXPECT_EQ(Form->FrmManometrics->grdManometric->RowCount(), 1);
    EXPECT_FALSE(Form->Modified());
    EXPECT_TRUE(Form->close()) << "no save prompt after clearing";
}

TEST_F(SeriesMenuTest, EachColumnGoesOutAndComesBackIntoItsOwnColumn)
{
    for (const TColumnCase &c : Columns) {
        SCOPED_TRACE(c.ExportItem);
        TTSeries &series = Series(c.Pumping);
        series.Clear();
        Fill(series);
        // Cleared so that the check after the export proves the export itself marks nothing.
        Form->SetModified(false);
        const QString file = PathOf(QString::fromLatin1(c.ExportItem) + QStringLiteral(".txt"));

        // The scripted file dialog returns the queued path instead of asking.
        Dialogs.Files.enqueue(file);
        Trigger(c.ExportItem);
        ASSERT_TRUE(QFile::exists(file));
        EXPECT_TRUE(Dialogs.Messages.isEmpty()) << "no question before an export";
        EXPECT_FALSE(Form->Modified());

        // Back into an emptied series: one record per exported one, the other
        // columns null.
        series.Clear();
        // Yes answers the import question; only then is the queued file dialog used.
        Dialogs.Answers.enqueue(TAnswer::Yes);
        Dialogs.Files.enqueue(file);
        Trigger(c.ImportItem);
        ASSERT_EQ(Dialogs.Messages.size(), 1);
        EXPECT_EQ(Dialogs.Messages[0].Text, ImportQuestion);
        Dialogs.Messages.clear();
        ASSERT_EQ(series.Count(), 3);
        for (int i = 0; i < 3; ++i) {
            const TTSeriesRec &rec = series.Items(i);
            EXPECT_EQ(DiffInSeconds(rec.Date, EncodeDateTime(2009, 6, 23 + i, 10, 0, 0, 0)), 0);
            // Indexed by column - 1. For the middle record (i == 1), Value3 is expected to stay
            // null.
            const double expected[] = {1.5 + i, 20.25 + i, i == 1 ? NullNumber : 4.75 + i};
            for (int column = 1; column <= 3; ++column) {
                if (column == c.ValueIndex)
                    EXPECT_DOUBLE_EQ(rec.Value(column), expected[column - 1]) << column;
                else
                    EXPECT_EQ(rec.Value(column), NullNumber) << column;
            }
            // Import does not carry codes: every imported record gets -1, whatever the exported
            // codes were.
            EXPECT_EQ(rec.Code, -1);
        }
        EXPECT_TRUE(Form->Modified());
        // No file name yet, and "(*)" marks the modified document.
        EXPECT_EQ(Form->windowTitle(), QStringLiteral("Stratavel  -  (*)"));
        // Both grids show the series as they now are.
        EXPECT_EQ(Form->FrmPumpings->grdPumping->RowCount(), Form->Document().FPumpingSeries.Count() + 1);
        EXPECT_EQ(Form->FrmManometrics->grdManometric->RowCount(), Form->Document().FManometricSeries.Count() + 1);
    }

    // The dialogs and the names they keep.
    ASSERT_EQ(Dialogs.FileDialogs.size(), 8);
    // [0] and [1] are the first case's save and open dialogs. In [2] and [3], the second case's
    // dialogs, both start with the first case's file name, so each kind of dialog keeps the last
    // name chosen in it.
    const TFileDialogOptions &save = Dialogs.FileDialogs[0];
    EXPECT_EQ(save.Title, QStringLiteral("Save timeseries as..."));
    // The save filter ends in an extra "." and the open filter does not; both are compared
    // exactly.
    EXPECT_EQ(save.Filter, QStringLiteral("All files (*.*)|*.*."));
    EXPECT_TRUE(save.DefaultExt.isEmpty());
    EXPECT_TRUE(save.OverwritePrompt);
    EXPECT_TRUE(save.FileName.isEmpty());
    const TFileDialogOptions &open = Dialogs.FileDialogs[1];
    EXPECT_EQ(open.Title, QStringLiteral("Open time series file..."));
    EXPECT_EQ(open.Filter, QStringLiteral("All files (*.*)|*.*"));
    EXPECT_TRUE(open.DefaultExt.isEmpty());
    EXPECT_EQ(Dialogs.FileDialogs[2].FileName, PathOf(QStringLiteral("mnuExportTimesFrom.txt")));
    EXPECT_EQ(Dialogs.FileDialogs[3].FileName, PathOf(QStringLiteral("mnuExportTimesFrom.txt")));
}

TEST_F(SeriesMenuTest, ImportReplacesOnlyItsColumnOfMatchingDates)
{
    TTSeries &series = Form->Document().FPumpingSeries;
    Fill(series);
    const QString file = PathOf(QStringLiteral("discharge.txt"));
    Dialogs.Files.enqueue(file);
    // Tag 2 exports the pumping discharge column, Value3. The values checked below (4.75 and 6.75)
    // are the ones Fill put in that column.
    Form->mnuExportManTimeseriesClick(2);
    // Shift the series by a day: two dates match, one is new.
    series.Clear();
    // New dates 24 to 26 June. Value1 is 101 to 103, Value3 is 201 to 203, Code is 7. The file
    // holds 23 to 25 June.
    for (int i = 1; i < 4; ++i) {
        TTSeriesRec &rec = series.Items(series.AddDate(EncodeDateTime(2009, 6, 23 + i, 10, 0, 0, 0)));
        rec.Value1 = 100 + i;
        rec.Value3 = 200 + i;
        rec.Code = 7;
    }
    Dialogs.Answers.enqueue(TAnswer::Yes);
    Dialogs.Files.enqueue(file);
    Trigger("mnuTimeseriesImportPumpingDischarge");
    // Four records: 23 June comes only from the file, 24 and 25 June match the file, and 26 June
    // is kept as it was.
    ASSERT_EQ(series.Count(), 4);
    // The new 23 June record gets only the imported column; its other columns are null.
    EXPECT_EQ(series.Items(0).Value3, 4.75);
    EXPECT_EQ(series.Items(0).Value1, NullNumber);
    // The file's 24 June record has a null discharge, and that null overwrites 201. Value1 and
    // Code of the matched record stay.
    EXPECT_EQ(series.Items(1).Value3, NullNumber) << "a null record empties the column";
    EXPECT_EQ(series.Items(1).Value1, 101);
    EXPECT_EQ(series.Items(1).Code, 7);
    EXPECT_EQ(series.Items(2).Value3, 6.75);
    EXPECT_EQ(series.Items(2).Value1, 102);
    // 26 June is not in the file, so its 203 stays.
    EXPECT_EQ(series.Items(3).Value3, 203);
}

TEST_F(SeriesMenuTest, NoToTheImportQuestionOpensNoDialog)
{
    Dialogs.Answers.enqueue(TAnswer::No);
    Trigger("mnuTimeseriesImportManometricLevel");
    EXPECT_EQ(Dialogs.LastMessage(), ImportQuestion);
    EXPECT_TRUE(Dialogs.FileDialogs.isEmpty());
    EXPECT_FALSE(Form->Modified());
}

TEST_F(SeriesMenuTest, AFailedImportChangesNothing)
{
    Fill(Form->Document().FManometricSeries);
    const QString file = PathOf(QStringLiteral("broken.txt"));
    // The header lines are followed by one data line whose date cannot be read.
    WriteFile(file, "Version=2\r\nTitle=x\r\n\r\nnot a date,1.5,\r\n");
    Dialogs.Answers.enqueue(TAnswer::Yes);
    Dialogs.Files.enqueue(file);
    Trigger("mnuTimeseriesImportManometricLevel");
    // Two messages: the import question first, then the error.
    ASSERT_EQ(Dialogs.Messages.size(), 2);
    EXPECT_EQ(Dialogs.Messages[1].Icon, TMessageIcon::Error);
    EXPECT_EQ(Form->Document().FManometricSeries.Count(), 3);
    // Still Fill's first value: the failed file left no partial change.
    EXPECT_EQ(Form->Document().FManometricSeries.Items(0).Value1, 1.5);
    EXPECT_FALSE(Form->Modified());
}

TEST_F(SeriesMenuTest, AnUnknownSeriesTagIsAProgrammingError)
{
    // Tag 4 is outside the tags the handler accepts, so it raises EAssertionFailed with this exact
    // text.
    Dialogs.Files.enqueue(PathOf(QStringLiteral("x.txt")));
    EXPECT_EQ(MessageOf<EAssertionFailed>([this] { Form->mnuExportManTimeseriesClick(4); }),
              QStringLiteral("Assertion failure (frmmain)"));
}

TEST_F(MainFormTest, EachCopyTableItemCopiesItsOwnGrid)
{
    TDocumentStore &doc = Form->Document();
    // One record in each table, so every grid has two rows: one more than its record count.
    doc.FGeoLayers.Add(TGeoLayer{10, 0, 0, 0, 0, 0, QStringLiteral("άργιλος")});
    doc.FPipeLayers.Add(TPipeLayer{20, 150, 5, 1, 0, 0});
    doc.FAquiferLayers.Add(TAquiferLayer{30, 0});
    doc.FDrillDescLayers.Add(TDrillDescLayer{40, 200, NullNumber, NullNumber});
    doc.FPumpingSeries.AddDate(EncodeDateTime(2009, 6, 23, 10, 0, 0, 0));
    doc.FManometricSeries.AddDate(EncodeDateTime(2010, 1, 2, 3, 4, 0, 0));
    // Lets the grids refresh from the document before anything is copied.
    doc.NotifyAllChanged();

    const struct {
        const char *Item;
        TEditorGrid *Grid;
    } cases[] = {
        {"mnuCopyGSectionGrid", Form->FrmGeologicalSection->grdGeologicalSection},
        {"mnuCopyAquifersGrid", Form->FrmGeologicalSection->grdAquifers},
        {"mnuCopyPipingGrid", Form->FrmGeologicalSection->grdPiping},
        {"mnuCopyDescGrid", Form->FrmGeologicalSection->grdDrillingDesc},
        {"mnuCopyPumpingTsGrid", Form->FrmPumpings->grdPumping},
        {"mnuCopyManometricTsGrid", Form->FrmManometrics->grdManometric},
    };
    QStringList seen;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Item);
        // A command that copied nothing would leave "before", which fails the checks below.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        Trigger(c.Item);
        const QString text = QGuiApplication::clipboard()->text();
        ASSERT_EQ(c.Grid->RowCount(), 2);
        // Columns 0 to the last and rows 0 to 1 make two lines, each ending in CRLF.
        EXPECT_EQ(text, GridRectText(*c.Grid, 0, c.Grid->ColCount() - 1, 0, 1));
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
        EXPECT_EQ(text.count(QStringLiteral("\r\n")), 2);
        // Each copied text must differ from every earlier one, which shows that each item copies
        // its own grid.
        EXPECT_FALSE(seen.contains(text)) << "each item copies a different grid";
        seen << text;
    }
    EXPECT_TRUE(Dialogs.Messages.isEmpty());
    // Tag 6 is refused in the same way as the series tag.
    EXPECT_EQ(MessageOf<EAssertionFailed>([this] { Form->mnuCopyGSectionGridClick(6); }),
              QStringLiteral("Assertion failure (frmmain)"));
}

TEST_F(MainFormTest, PrinterHelpAndAboutCommands)
{
    // Printer set-up: the window's own printer, kept for the run.
    Dialogs.PrintAnswers.enqueue(true);
    // The queued true accepts the scripted printer dialog.
    Trigger("mnuPrinterSetup");
    EXPECT_EQ(Dialogs.PrinterSetupDialogs, 1);
    // Printer() gives back the same object on every call.
    EXPECT_EQ(&Form->Printer(), &Form->Printer());

    // Help hands the manual beside the program to the desktop, without a
    // message when it is missing.
    TUrlCatcher catcher;
    // File URLs go to the catcher's Open until the handler is unset straight after the command.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "Open");
    Trigger("mnuHelpHelp");
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(catcher.Urls.size(), 1);
    EXPECT_EQ(catcher.Urls[0], QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + QStringLiteral("/Stratavel.pdf")));
    EXPECT_TRUE(Dialogs.Messages.isEmpty());

    // The about box opens modally over the window; OK closes and releases it.
    QString aboutCaption;
    // With a delay of 0 the timer runs inside the about box's modal loop. If no about form exists
    // at that moment, the caption stays empty and the check below fails.
    QTimer::singleShot(0, Form.get(), [this, &aboutCaption] {
        TAboutInfo &about = *Form->AboutDialog;
        if (!about.aform)
            return;
        aboutCaption = about.aform->windowTitle();
        EXPECT_EQ(QApplication::activeModalWidget(), about.aform);
        EXPECT_EQ(about.aform->parentWidget(), Form.get());
        QTest::mouseClick(about.BtnCloseForm, Qt::LeftButton);
    });
    Trigger("mnuAbout");
    EXPECT_EQ(aboutCaption, QStringLiteral("About: Stratavel"));
    // Closing releases the form, so the pointer is null afterwards.
    EXPECT_EQ(Form->AboutDialog->aform, nullptr);
    EXPECT_FALSE(Form->AboutDialog->BigImage.isNull()) << "the picture is built in";
    EXPECT_TRUE(Dialogs.Messages.isEmpty());
}

TEST(UncaughtErrorTest, AnErrorThatEscapesAHandlerIsShownLikeACommandError)
{
    // Both reports below are expected as messages in this local TScriptedDialogs.
    TScriptedDialogs dialogs;
    ReportUncaughtError(std::make_exception_ptr(EConvertError(QStringLiteral("κακή τιμή"))));
    // A thrown value that is not an error object is shown as "Unknown error".
    ReportUncaughtError(std::make_exception_ptr(42));
    ASSERT_EQ(dialogs.Messages.size(), 2);
    EXPECT_EQ(dialogs.Messages[0].Text, QStringLiteral("κακή τιμή"));
    EXPECT_EQ(dialogs.Messages[0].Icon, TMessageIcon::Error);
    EXPECT_EQ(dialogs.Messages[1].Text, QStringLiteral("Unknown error"));
}

#include "series_and_clipboard_test.moc"
