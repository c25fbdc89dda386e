/*
 * Typed tests run the same checks on the pumping and the manometric page, each editing a TTSeries
 * attached by pointer. A traits struct per page maps the shared steps to that page's members,
 * control names, assertion module and number of value columns. The tests click New, Remove and
 * Change and check the series, grid rows, selection, OnModified count and TScriptedDialogs
 * messages. AddRecord goes around the page, adding to the series and then refreshing so the grid
 * catches up. Page-specific tests follow for all-or-nothing Change, comma decimals, codes beyond
 * the pick list and clipboard copies.
 */
#include <gtest/gtest.h>

#include <QDateEdit>
#include <QTimeEdit>

#include "dates.h"
#include "errors.h"
#include "editor_test_helpers.h"
#include "format_settings.h"
#include "frm_manometrics.h"
#include "frm_pumpings.h"
#include "scripted_dialogs.h"
#include "test_helpers.h"
#include "values.h"

namespace {

// Maps the shared test steps onto the pumping page's members and control names.
struct PumpingPage {
    using Page = TFrmPumpings;
    static void Attach(Page &page, TTSeries *series) { page.PumpingSeries = series; }
    static TEditorGrid *Grid(Page &page) { return page.grdPumping; }
    static QDateEdit *Date(Page &page) { return page.dtpPumpDate; }
    static QTimeEdit *Time(Page &page) { return page.dtpPumpTime; }
    static void Refresh(Page &page) { page.RefreshPumpings(); }
    static constexpr const char *New = "btnNewPumpRecord";
    static constexpr const char *Remove = "btnRemovePumpRecord";
    static constexpr const char *Change = "btnPumpRecordChange";
    static constexpr const char *Input = "edtPumpTimeFrom";
    static constexpr const char *PickList = "cmbPumpGradient";
    static constexpr const char *Module = "frmpumps";
    // Value cells after the date in a grid row: time from, level, discharge and gradient here;
    // level, artesian and comments on the manometric page.
    static constexpr int ValueColumns = 4;
};

struct ManometricPage {
    using Page = TFrmManometrics;
    static void Attach(Page &page, TTSeries *series) { page.ManometricSeries = series; }
    static TEditorGrid *Grid(Page &page) { return page.grdManometric; }
    static QDateEdit *Date(Page &page) { return page.dtpManDate; }
    static QTimeEdit *Time(Page &page) { return page.dtpManTime; }
    static void Refresh(Page &page) { page.RefreshManometrics(); }
    static constexpr const char *New = "btnNewManRecord";
    static constexpr const char *Remove = "btnRemoveManRecord";
    static constexpr const char *Change = "btnManRecordChange";
    static constexpr const char *Input = "edtManLevel";
    static constexpr const char *PickList = "cmbManArtesian";
    static constexpr const char *Module = "frmmanmt";
    static constexpr int ValueColumns = 3;
};

template <class Traits>
struct SeriesPageFixture : ::testing::Test {
    // Declared before Page, so the series outlives the page that points to it.
    TTSeries Series;
    typename Traits::Page Page;
    TScriptedDialogs Dialogs;
    int Modified = 0;

    SeriesPageFixture()
    {
        Traits::Attach(Page, &Series);
        // OnModified(true) adds 1 and OnModified(false) adds 100.
        Page.OnModified = [this](bool value) { Modified += value ? 1 : 100; };
        Pick(Traits::PickList)->SetItems({QStringLiteral("Α"), QStringLiteral("Β")});
        Page.resize(955, 645);
        Page.show();
    }
    TEditorGrid *Grid() { return Traits::Grid(Page); }
    TEditField *Edit(const char *name) { return Child<TEditField>(&Page, name); }
    TPickListField *Pick(const char *name) { return Child<TPickListField>(&Page, name); }
    // Sets the date and time pickers that New reads.
    void Pickers(QDate date, QTime time)
    {
        Traits::Date(Page)->setDate(date);
        Traits::Time(Page)->setTime(time);
    }
    // Adds to June 2009 straight through the series and refreshes the grid; OnModified is not
    // called, so Modified counts only actions done through the page.
    void AddRecord(int day, int hour, int minute = 0)
    {
        Series.AddDate(EncodeDateTime(2009, 6, day, hour, minute));
        Traits::Refresh(Page);
    }
    // The date cell followed by empty value cells.
    static QString EmptyRow(const QString &date) { return date + QString(Traits::ValueColumns, QLatin1Char('|')); }
};

using SeriesPages = ::testing::Types<PumpingPage, ManometricPage>;
TYPED_TEST_SUITE(SeriesPageFixture, SeriesPages);

TYPED_TEST(SeriesPageFixture, PickersStartAtTheAgreedDateAndShowNoSeconds)
{
    // The pickers start at 23 June 2009 00:00, and the time format has no seconds field.
    EXPECT_EQ(TypeParam::Date(this->Page)->date(), QDate(2009, 6, 23));
    EXPECT_EQ(TypeParam::Time(this->Page)->time(), QTime(0, 0));
    EXPECT_FALSE(TypeParam::Time(this->Page)->displayFormat().contains(QLatin1Char('s')));
}

TYPED_TEST(SeriesPageFixture, NewInsertsAtItsPlaceSelectsItAndEmptiesTheInputs)
{
    this->AddRecord(23, 10);
    this->AddRecord(23, 12);
    this->Edit(TypeParam::Input)->setText(QStringLiteral("5"));
    this->Pick(TypeParam::PickList)->SetItemIndex(1);
    this->Pickers(QDate(2009, 6, 23), QTime(11, 0));
    // 11:00 goes between 10:00 and 12:00, at index 1 and grid row 2. The new record holds only
    // null values, and New empties the inputs it read.
    Click(&this->Page, TypeParam::New);

    ASSERT_EQ(this->Series.Count(), 3);
    EXPECT_EQ(this->Series[1].Date, EncodeDateTime(2009, 6, 23, 11, 0));
    EXPECT_EQ(this->Grid()->Selection().Top, 2);
    EXPECT_EQ(RowText(this->Grid(), 2), this->EmptyRow(QStringLiteral("2009/06/23 11:00")));
    EXPECT_EQ(this->Edit(TypeParam::Input)->text(), QString());
    EXPECT_EQ(this->Pick(TypeParam::PickList)->ItemIndex(), -1);
    EXPECT_EQ(this->Modified, 1);
}

TYPED_TEST(SeriesPageFixture, NewAtAMinuteAlreadyTakenShowsTheDuplicateMessage)
{
    this->Pickers(QDate(2009, 6, 23), QTime(10, 0));
    Click(&this->Page, TypeParam::New);
    // Seconds the picker may hold never reach the record.
    this->Pickers(QDate(2009, 6, 23), QTime(10, 0, 40));
    // 10:00:40 meets the existing 10:00 record, because the seconds are dropped before AddDate.
    Click(&this->Page, TypeParam::New);
    const TDateTime taken = EncodeDateTime(2009, 6, 23, 10, 0);
    EXPECT_EQ(this->Dialogs.LastMessage(), DuplicateRecordMessage(taken));
    EXPECT_TRUE(this->Dialogs.LastMessage().startsWith(QStringLiteral("Η εγγραφή με ημ/α: ")));
    ASSERT_EQ(this->Series.Count(), 1);
    EXPECT_EQ(this->Series[0].Date, taken);
    // Only the first New called OnModified.
    EXPECT_EQ(this->Modified, 1);
}

TYPED_TEST(SeriesPageFixture, RemoveSelectsTheNextRecordAndTheLastRemovalLeavesTheHeader)
{
    this->AddRecord(1, 0);
    this->AddRecord(2, 0);
    this->AddRecord(3, 0);
    ClickRow(this->Grid(), 1);
    // Removing row 1 selects the record that follows, the 2 June one, now in row 1.
    Click(&this->Page, TypeParam::Remove);
    EXPECT_EQ(this->Grid()->Selection().Top, 1);
    EXPECT_EQ(this->Series[0].Date, EncodeDate(2009, 6, 2));
    ClickRow(this->Grid(), 2);
    Click(&this->Page, TypeParam::Remove);
    // Row 2 was the last row, so the new last row, 1, is selected.
    EXPECT_EQ(this->Grid()->Selection().Top, 1);

    this->Edit(TypeParam::Input)->setText(QStringLiteral("3"));
    // Removing the only record leaves the title row and keeps the typed input.
    Click(&this->Page, TypeParam::Remove);
    EXPECT_EQ(this->Series.Count(), 0);
    EXPECT_EQ(this->Grid()->RowCount(), 1);
    EXPECT_EQ(this->Grid()->Selection().Top, 0);
    EXPECT_EQ(this->Edit(TypeParam::Input)->text(), QStringLiteral("3"));
    EXPECT_EQ(this->Modified, 3);

    Click(&this->Page, TypeParam::Change);
    Click(&this->Page, TypeParam::Remove);
    // With the series empty, Change and Remove do nothing.
    EXPECT_EQ(this->Modified, 3);
    EXPECT_TRUE(this->Dialogs.Messages.isEmpty());
}

TYPED_TEST(SeriesPageFixture, ChangeWithoutEditingMarksModifiedAndKeepsTheRow)
{
    this->AddRecord(1, 0);
    this->AddRecord(2, 0);
    ClickRow(this->Grid(), 2);
    // An unedited Change still calls OnModified(true) once and keeps its row selected.
    Click(&this->Page, TypeParam::Change);
    EXPECT_EQ(this->Modified, 1);
    EXPECT_EQ(this->Grid()->Selection().Top, 2);
}

TYPED_TEST(SeriesPageFixture, ASeriesChangedBehindTheGridIsAnAssertion)
{
    this->AddRecord(1, 0);
    // After a Clear the grid must be refreshed: here AddRecord's refresh makes it agree again, but
    // the second Clear is not followed by one.
    this->Series.Clear();
    this->AddRecord(1, 0); // refreshed: fine again
    this->Series.Clear();  // not refreshed
    Click(&this->Page, TypeParam::Change);
    // The message is the EAssertionFailed of the page's own module name, and OnModified is not
    // called.
    EXPECT_EQ(this->Dialogs.LastMessage(), EAssertionFailed(QString::fromLatin1(TypeParam::Module)).message());
    EXPECT_EQ(this->Modified, 0);
}

TYPED_TEST(SeriesPageFixture, OnlyTheGeneralFieldsMarkTheDocumentChanged)
{
    int changes = 0;
    this->Page.HookChangeHandlers([&] { ++changes; });
    // The record inputs are not document fields, so the hooked callback stays at 0, while one key
    // in a general field counts once.
    QTest::keyClicks(this->Edit(TypeParam::Input), QStringLiteral("12"));
    EXPECT_EQ(changes, 0);
    const char *general = std::is_same_v<TypeParam, PumpingPage> ? "edtPumpSheetCode" : "edtManHeight";
    QTest::keyClicks(this->Edit(general), QStringLiteral("1"));
    EXPECT_EQ(changes, 1);
}

// ---------------------------------------------------------------------------

using PumpingFixture = SeriesPageFixture<PumpingPage>;

TEST_F(PumpingFixture, ChangeStoresAllValuesOrNoneWhenOneIsBad)
{
    AddRecord(23, 10);
    ClickRow(Grid(), 1);
    Edit("edtPumpTimeFrom")->setText(QStringLiteral("15"));
    Edit("edtPumpLevelDepth")->setText(QStringLiteral("-3.25"));
    Edit("edtPumpDischarge")->setText(QStringLiteral("2.5"));
    Pick("cmbPumpGradient")->SetItemIndex(1);
    Click(&Page, "btnPumpRecordChange");
    // Date, time from 15, level -3.25, discharge 2.5, gradient Β.
    EXPECT_EQ(RowText(Grid(), 1), QStringLiteral("2009/06/23 10:00|15|-3.25|2.5|Β"));

    Edit("edtPumpTimeFrom")->setText(QString());
    Edit("edtPumpLevelDepth")->setText(QStringLiteral("7"));
    Edit("edtPumpDischarge")->setText(QStringLiteral("2.5.1"));
    Click(&Page, "btnPumpRecordChange");
    // The empty time and the level 7 convert, but the discharge fails, so none of the three is
    // stored.
    EXPECT_EQ(Dialogs.LastMessage(), QStringLiteral("'2.5.1' is not a valid floating point value"));
    // Nothing of the failed Change is stored.
    EXPECT_EQ(Series[0].Value1, 15);
    EXPECT_EQ(Series[0].Value2, -3.25);
    EXPECT_EQ(Series[0].Value3, 2.5);
    EXPECT_EQ(Series[0].Code, 1);
    // Only the first Change called OnModified.
    EXPECT_EQ(Modified, 1);
    EXPECT_EQ(RowText(Grid(), 1), QStringLiteral("2009/06/23 10:00|15|-3.25|2.5|Β"));

    Edit("edtPumpLevelDepth")->setText(QString());
    Edit("edtPumpDischarge")->setText(QString());
    Pick("cmbPumpGradient")->SetItemIndex(-1);
    Click(&Page, "btnPumpRecordChange");
    // Empty inputs and no gradient store nulls and -1, shown as empty cells.
    EXPECT_EQ(RowText(Grid(), 1), QStringLiteral("2009/06/23 10:00||||"));
}

TEST_F(PumpingFixture, CommaLocaleReadsAndShowsTheLocaleSeparators)
{
    TFormatSettings comma = FormatSettings();
    comma.DecimalSeparator = QLatin1Char(',');
    comma.DateSeparator = QLatin1Char('.');
    // Comma decimals and a '.' date separator for reading and display.
    TFormatSettingsGuard guard(comma);
    AddRecord(23, 10);
    Edit("edtPumpDischarge")->setText(QStringLiteral("2,5"));
    Click(&Page, "btnPumpRecordChange");
    EXPECT_EQ(Series[0].Value3, 2.5);
    // The grid shows the date with '.' and the value with ','.
    EXPECT_EQ(RowText(Grid(), 1), QStringLiteral("2009.06.23 10:00|||2,5|"));
}

TEST_F(PumpingFixture, GradientCodesBeyondThePickListShowEmpty)
{
    Series.AddDate(EncodeDate(2009, 1, 1));
    // Code 5 lies beyond the two items of the gradient list.
    Series[0].Code = 5;
    Page.RefreshPumpings();
    EXPECT_EQ(RowText(Grid(), 1), QStringLiteral("2009/01/01 00:00||||"));
    ClickRow(Grid(), 1);
    EXPECT_EQ(Pick("cmbPumpGradient")->currentIndex(), -1);

    // The unseen code belongs to the record it was loaded from: after a
    // refresh selects an earlier record, Change stores what the list shows.
    Series.AddDate(EncodeDate(2008, 1, 1));
    Page.RefreshPumpings();
    ASSERT_EQ(Grid()->Selection().Top, 1);
    Click(&Page, "btnPumpRecordChange");
    EXPECT_EQ(Series[0].Code, -1);
    ClickRow(Grid(), 2);
    Click(&Page, "btnPumpRecordChange");
    // Clicking row 2 loads the code-5 record again, so its Change keeps 5.
    EXPECT_EQ(Series[1].Code, 5);
}

TEST_F(PumpingFixture, CopiesTitlesAndRecordsDateFirst)
{
    AddRecord(23, 10);
    AddRecord(23, 10, 30);
    Series[1].Value3 = 1.5;
    Page.CopyPumpingGrid();
    // Titles first, then date-first rows, with empty cells for null values.
    EXPECT_EQ(ClipboardText(), QStringLiteral("Ημ/α αναφοράς\tΧρόνος από\tΣτάθμη (m)\tΠαροχή (l/s)\tΒαθμίδα\r\n"
                                              "2009/06/23 10:00\t\t\t\t\r\n"
                                              "2009/06/23 10:30\t\t\t1.5\t\r\n"));
}

using ManometricFixture = SeriesPageFixture<ManometricPage>;

TEST_F(ManometricFixture, ChangeStoresLevelCodeAndCommentAndABadLevelChangesNothing)
{
    AddRecord(1, 8);
    Edit("edtManLevel")->setText(QStringLiteral("12.5"));
    Pick("cmbManArtesian")->SetItemIndex(0);
    Edit("edtManComments")->setText(QStringLiteral("πηγή [α] = $"));
    Click(&Page, "btnManRecordChange");
    EXPECT_EQ(Series[0].Value1, 12.5);
    EXPECT_EQ(Series[0].Code, 0);
    EXPECT_EQ(Series[0].Comment, QStringLiteral("πηγή [α] = $"));
    // The manometric Change leaves Value2 at its null value.
    EXPECT_EQ(Series[0].Value2, NullNumber);

    Edit("edtManLevel")->setText(QStringLiteral("x"));
    Edit("edtManComments")->setText(QStringLiteral("άλλο"));
    Click(&Page, "btnManRecordChange");
    EXPECT_EQ(Dialogs.LastMessage(), QStringLiteral("'x' is not a valid floating point value"));
    // The bad level also keeps the new comment from being stored.
    EXPECT_EQ(Series[0].Comment, QStringLiteral("πηγή [α] = $"));
    EXPECT_EQ(Modified, 1);

    Page.CopyManometricGrid();
    // Date, level, artesian name and comment, with the comment copied as typed.
    EXPECT_EQ(ClipboardText(), QStringLiteral("Ημ/α\tΣτάθμη (m)\tΑρτεσιανή\tΣχόλια\r\n"
                                              "2009/06/01 08:00\t12.5\tΑ\tπηγή [α] = $\r\n"));
}

} // namespace
