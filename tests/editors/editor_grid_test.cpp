/*
 * Tests TEditorGrid, which pulls its row count and cell texts from two callbacks over the
 * fixture's Rows and shows them under a title row 0. The tests cover clipboard copies of a
 * rectangle or of the whole grid, and the empty grid that keeps only its title row and selects row
 * 0. They also check that Refill resets the selection to row 1 and scrolls to the top, while
 * SetSelection neither scrolls nor emits RowClicked. After a change to Rows, Refill must be called
 * before the grid shows it; cells read past a list that shrank without one come back empty.
 */
#include <gtest/gtest.h>

#include <QScrollBar>

#include "editor_grid.h"
#include "editor_test_helpers.h"
#include "test_helpers.h"

namespace {

// A grid over a plain vector of rows; column 0 is the row number.
struct GridFixture : ::testing::Test {
    QList<QStringList> Rows;
    // The arguments are the name, the column titles, the column widths, a row-count callback and a
    // cell callback taking a 0-based item and a column; column 0 shows item + 1.
    TEditorGrid Grid{QStringLiteral("grdTest"),
                     {QStringLiteral("Α/Α"), QStringLiteral("B"), QStringLiteral("C")},
                     {34, 60, 60},
                     [this] { return int(Rows.size()); },
                     [this](int item, int column) {
                         return column == 0 ? QString::number(item + 1) : Rows[item][column - 1];
                     }};
};

TEST_F(GridFixture, CopiesTheRectangleWithTabsAndCrLfAfterEveryRow)
{
    Rows = {{QStringLiteral("2"), QStringLiteral("3")}, {QStringLiteral("5"), QStringLiteral("6")}};
    Grid.Refill();
    // The outputs below show the arguments as left, right, top, bottom: here columns 0 to 2 of
    // rows 1 and 2.
    CopyGridRectToClipboard(Grid, 0, 2, 1, 2);
    // Cells are joined by tabs, and every row, the last one included, ends in CRLF.
    EXPECT_EQ(ClipboardText(), QStringLiteral("1\t2\t3\r\n2\t5\t6\r\n"));

    // The whole-grid copy puts the title row first.
    CopyGridToClipboard(Grid);
    EXPECT_EQ(ClipboardText(), QStringLiteral("Α/Α\tB\tC\r\n1\t2\t3\r\n2\t5\t6\r\n"));

    // Degenerate rectangles: no rows at all, or rows without cells.
    CopyGridRectToClipboard(Grid, 0, 2, 2, 1);
    // Bottom above top gives no rows, so the text is empty.
    EXPECT_EQ(ClipboardText(), QString());
    // Right left of left still yields rows 0 and 1, each as a bare CRLF.
    CopyGridRectToClipboard(Grid, 2, 1, 0, 1);
    EXPECT_EQ(ClipboardText(), QStringLiteral("\r\n\r\n"));
}

TEST_F(GridFixture, EmptyGridCopiesItsTitlesAndHasNoSelectedItem)
{
    Rows = {{QStringLiteral("x"), QStringLiteral("y")}};
    Grid.Refill();
    // With one data row, Refill selects row 1.
    EXPECT_EQ(Grid.Selection().Top, 1);
    Rows.clear();
    Grid.Refill();
    // With no data the title row remains, and selection top 0 means no item is selected.
    EXPECT_EQ(Grid.RowCount(), 1);
    EXPECT_EQ(Grid.Selection().Top, 0);
    CopyGridToClipboard(Grid);
    EXPECT_EQ(ClipboardText(), QStringLiteral("Α/Α\tB\tC\r\n"));
}

TEST_F(GridFixture, RefillSelectsRowOneAndScrollsToTopWhileRowSelectionDoesNotScroll)
{
    // 500 rows in a 200x150 grid are enough to need scrolling.
    for (int i = 0; i < 500; ++i)
        Rows.append({QString::number(i), QString()});
    Grid.resize(200, 150);
    Grid.show();
    Grid.Refill();
    int clicks = 0;
    QObject::connect(&Grid, &TEditorGrid::RowClicked, [&] { ++clicks; });

    // Selecting from code moves the selection to row 400 but leaves the scroll bar and the click
    // count alone.
    Grid.SetSelection(GridRowRect(400));
    EXPECT_EQ(Grid.Selection().Top, 400);
    EXPECT_EQ(Grid.verticalScrollBar()->value(), 0);
    EXPECT_EQ(clicks, 0);

    // Scrolled to the bottom, Refill must still bring the view back to 0 and select row 1 without
    // a click signal.
    Grid.verticalScrollBar()->setValue(Grid.verticalScrollBar()->maximum());
    Grid.Refill();
    EXPECT_EQ(Grid.Selection().Top, 1);
    EXPECT_EQ(Grid.verticalScrollBar()->value(), 0);
    EXPECT_EQ(clicks, 0);

    // The user's keyboard moves do count as row clicks.
    Grid.setFocus();
    // Key down moves row 1 to row 2 and emits RowClicked once.
    QTest::keyClick(&Grid, Qt::Key_Down);
    EXPECT_EQ(Grid.Selection().Top, 2);
    EXPECT_EQ(clicks, 1);
    // So does a click on the row that is already selected.
    ClickRow(&Grid, 2);
    EXPECT_EQ(clicks, 2);
}

TEST_F(GridFixture, ShowsNothingBeyondAListThatShrankBehindItsBack)
{
    Rows = {{QStringLiteral("a"), QStringLiteral("b")}, {QStringLiteral("c"), QStringLiteral("d")}};
    Grid.Refill();
    Rows.removeLast();
    // Rows now holds one item. Grid row 2 (model row 1, since ClickRow maps grid row r to model
    // row r-1) reads as empty through both Cells and the model instead of indexing past the list.
    EXPECT_EQ(Grid.Cells(1, 2), QString());
    EXPECT_EQ(Grid.model()->data(Grid.model()->index(1, 1)).toString(), QString());
}

TEST(GridRowRect, SelectsColumnOneOfTheRow)
{
    // A one-cell rectangle at column 1 of row 7.
    EXPECT_EQ(GridRowRect(7), (TGridRect{1, 7, 1, 7}));
}

} // namespace
