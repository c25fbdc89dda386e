#pragma once
// Shared by the editor tests: finding a page's controls by name and driving
// them with real input events.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTest>

#include "editor_grid.h"
#include "field_widgets.h"

template <class T>
T *Child(QWidget *page, const char *name)
{
    T *child = page->findChild<T *>(QString::fromLatin1(name));
    if (!child)
        ADD_FAILURE() << "no control named " << name;
    return child;
}

inline void Click(QWidget *page, const char *button)
{
    QTest::mouseClick(Child<QPushButton>(page, button), Qt::LeftButton);
}

// Clicks grid row `row` (1-based, as the editors count it) with the mouse.
inline void ClickRow(TEditorGrid *grid, int row)
{
    grid->scrollTo(grid->model()->index(row - 1, 1));
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

inline QString ClipboardText()
{
    return QApplication::clipboard()->text();
}

// The cells of grid row `row` from column 1 on, joined by "|".
inline QString RowText(const TEditorGrid *grid, int row)
{
    QStringList cells;
    for (int column = 0; column < grid->ColCount(); ++column)
        cells << grid->Cells(column, row);
    return cells.join(QLatin1Char('|'));
}
