/*
 * Tests the form field widgets and dialog helpers. It checks that a pick list keeps a stored
 * position it has no item for until the user picks one, that pick-list change handlers run only on
 * user choices while edit and memo handlers run whenever the text changes, how filter strings and
 * default extensions are converted for Qt file dialogs, and that RunCommand shows a failing
 * command's error through the scripted dialogs and restores the cursor.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QSignalSpy>
#include <QTest>

#include "command_guard.h"
#include "dialogs.h"
#include "errors.h"
#include "field_widgets.h"
#include "scripted_dialogs.h"
#include "test_helpers.h"

TEST(PickListField, KeepsAStoredPositionItDoesNotHaveUntilTheUserChooses)
{
    TPickListField pick(QStringLiteral("cmbService"), 0);
    pick.SetItems({QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_EQ(pick.ItemIndex(), -1);

    // Position 7 is past the two items, so nothing is shown, yet ItemIndex keeps returning 7 until
    // it is cleared, changed or the items are replaced.
    pick.SetItemIndex(7); // a code from a longer lookup file
    EXPECT_EQ(pick.currentIndex(), -1) << "shows no choice";
    EXPECT_EQ(pick.ItemIndex(), 7) << "but is written back unchanged";

    pick.SetItemIndex(1);
    EXPECT_EQ(pick.ItemIndex(), 1);
    EXPECT_EQ(pick.Text(), QStringLiteral("b"));

    pick.SetItemIndex(7);
    pick.SetItemIndex(-1); // cleared
    EXPECT_EQ(pick.ItemIndex(), -1);

    pick.SetItemIndex(7);
    pick.SetItems({QStringLiteral("x")}); // new items clear the choice
    EXPECT_EQ(pick.ItemIndex(), -1);
}

TEST(PickListField, ChangeHandlerRunsOnUserChoiceOnlyAndKeysReachTheKeyHandler)
{
    TPickListField pick(QStringLiteral("cmbService"), 0);
    pick.SetItems({QStringLiteral("a"), QStringLiteral("b")});
    int changes = 0;
    QList<int> keys;
    pick.SetOnChange([&] { ++changes; });
    pick.SetOnKeyDown([&](TPickListField &field, int key) {
        keys << key;
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace)
            field.SetItemIndex(-1);
    });

    pick.SetItemIndex(1);
    EXPECT_EQ(changes, 0) << "setting a position from code is not a user change";

    // Emitting activated stands for a user's choice, which is the only thing that runs the change
    // handler.
    Q_EMIT pick.activated(0);
    EXPECT_EQ(changes, 1);

    pick.SetItemIndex(5);
    // The key handler clears the position through SetItemIndex(-1), which is a code path, so the
    // change count stays at 1.
    QTest::keyClick(&pick, Qt::Key_Delete);
    EXPECT_EQ(pick.ItemIndex(), -1);
    EXPECT_EQ(keys, QList<int>{Qt::Key_Delete});
    EXPECT_EQ(changes, 1) << "clearing by key runs no change handler";
}

TEST(EditAndMemoFields, ChangeHandlerRunsWhenTheTextChanges)
{
    TEditField edit(QStringLiteral("edtMapX"), 1);
    TMemoField memo(QStringLiteral("edtOpinion"), 0);
    int editChanges = 0, memoChanges = 0;
    edit.SetOnChange([&] { ++editChanges; });
    memo.SetOnChange([&] { ++memoChanges; });

    // Setting the same text twice fires once and typing "3" fires again, giving 2. Unlike the pick
    // list, a text set from code does run the handler.
    edit.SetText(QStringLiteral("12"));
    edit.SetText(QStringLiteral("12"));
    QTest::keyClicks(&edit, QStringLiteral("3"));
    EXPECT_EQ(editChanges, 2);
    EXPECT_EQ(edit.Text(), QStringLiteral("123"));

    memo.SetText(QStringLiteral("line"));
    memo.SetText(QStringLiteral("line"));
    EXPECT_EQ(memoChanges, 1);
    EXPECT_EQ(memo.Name(), QStringLiteral("edtOpinion"));
    EXPECT_EQ(memo.Kind(), TFieldKind::Memo);

    // A document text is kept whole, however long.
    const QString longText(40000, QLatin1Char('x'));
    edit.SetText(longText);
    EXPECT_EQ(edit.Text(), longText);
}

TEST(FileDialogs, FiltersAndDefaultExtension)
{
    // Each "description|pattern" pair becomes one entry, the entries are joined with ";;", and
    // "*.*" becomes "*".
    EXPECT_EQ(QtFileFilter(QStringLiteral("Borehole data files (*.bhd)|*.bhd|All files (*.*)|*.*")),
              QStringLiteral("Borehole data files (*.bhd);;All files (*)"));
    // An extension is added only when the name has none, and an empty default leaves the name as
    // given.
    EXPECT_EQ(WithDefaultExtension(QStringLiteral("/tmp/well"), QStringLiteral("bhd")), QStringLiteral("/tmp/well.bhd"));
    EXPECT_EQ(WithDefaultExtension(QStringLiteral("/tmp/well.txt"), QStringLiteral("bhd")), QStringLiteral("/tmp/well.txt"));
    EXPECT_EQ(WithDefaultExtension(QStringLiteral("/tmp/well"), QString()), QStringLiteral("/tmp/well"));
}

TEST(RunCommand, ShowsTheErrorAndRestoresTheCursor)
{
    TScriptedDialogs dialogs;
    // The hourglass is destroyed while the exception unwinds. RunCommand then catches the error,
    // shows its message with an error icon and returns false.
    const bool finished = RunCommand([] {
        THourglass hourglass;
        throw EConvertError(QStringLiteral("'x' is not a valid floating point value"));
    });
    EXPECT_FALSE(finished);
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_EQ(dialogs.LastMessage(), QStringLiteral("'x' is not a valid floating point value"));
    EXPECT_EQ(dialogs.Messages.first().Icon, TMessageIcon::Error);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A command that finishes returns true and adds no message.
    EXPECT_TRUE(RunCommand([] {}));
    EXPECT_EQ(dialogs.Messages.size(), 1);
}
