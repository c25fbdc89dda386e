/*
 * Implements the three data-field widgets: a line edit, a non-editable combo box and a plain-text
 * memo. Each takes its catalogue name as object name and forwards its change signal to an optional
 * handler that its page may set after construction. The edit and the memo refuse the undo and redo
 * keys so that the window's shortcuts get them. The pick list keeps the stored position apart from
 * the shown one, so a position beyond its items survives a round trip.
 */
#include "field_widgets.h"

#include <QKeyEvent>
#include <limits>

TEditField::TEditField(const QString &name, int tag, QWidget *parent)
    : QLineEdit(parent), FTag(tag)
{
    setObjectName(name);
    // Qt's default cap of 32767 characters would cut a long document text
    // short without a word on the next save.
    setMaxLength(std::numeric_limits<int>::max());
    // The handler is looked up on each signal, so one set later still runs; textChanged also fires
    // when the program calls setText.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (FOnChange)
            FOnChange();
    });
}

bool IsHistoryKey(const QKeyEvent &event)
{
    const QKeyCombination combination = event.keyCombination();
    // The platform's Undo and Redo bindings are checked first; the explicit combinations catch
    // these keys where the platform maps them differently.
    return event.matches(QKeySequence::Undo) || event.matches(QKeySequence::Redo)
        || combination == QKeyCombination(Qt::ControlModifier, Qt::Key_Z)
        || combination == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)
        || combination == QKeyCombination(Qt::ControlModifier, Qt::Key_Y);
}

bool TEditField::event(QEvent *event)
{
    // An ignored ShortcutOverride lets the window's shortcut fire; returning true on KeyPress
    // keeps QLineEdit from running its own undo.
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
        && IsHistoryKey(*static_cast<QKeyEvent *>(event))) {
        event->ignore();
        return true;
    }
    return QLineEdit::event(event);
}

TPickListField::TPickListField(const QString &name, int tag, QWidget *parent)
    : QComboBox(parent), FTag(tag)
{
    setObjectName(name);
    setEditable(false);
    // Long Greek items must not widen the page.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    // activated is emitted only for user choices, not for setCurrentIndex, so SetItemIndex never
    // runs the handler.
    connect(this, &QComboBox::activated, this, [this](int index) {
        FStoredIndex = index;
        if (FOnChange)
            FOnChange();
    });
}

// Example: stored position 5 in a three-item list shows no choice (currentIndex -1), so 5 is
// returned.
int TPickListField::ItemIndex() const
{
    // What the user sees wins, unless the list shows no choice for a stored
    // position it does not have.
    if (currentIndex() >= 0)
        return currentIndex();
    return FStoredIndex;
}

void TPickListField::SetItemIndex(int index)
{
    FStoredIndex = index < 0 ? -1 : index;
    // Any negative index becomes -1; an index past the last item clears the shown choice while
    // FStoredIndex keeps it.
    setCurrentIndex(index >= 0 && index < count() ? index : -1);
}

QStringList TPickListField::Items() const
{
    QStringList items;
    items.reserve(count());
    for (int i = 0; i < count(); ++i)
        items << itemText(i);
    return items;
}

void TPickListField::SetItems(const QStringList &items)
{
    clear();
    addItems(items);
    SetItemIndex(-1);
}

void TPickListField::keyPressEvent(QKeyEvent *event)
{
    // The handler sees the key before the combo box acts on it.
    if (FOnKeyDown)
        FOnKeyDown(*this, event->key());
    QComboBox::keyPressEvent(event);
}

TMemoField::TMemoField(const QString &name, int tag, QWidget *parent)
    : QPlainTextEdit(parent), FTag(tag)
{
    setObjectName(name);
    // The window's history takes the place of the memo's own.
    setUndoRedoEnabled(false);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (FOnChange)
            FOnChange();
    });
}

bool TMemoField::event(QEvent *event)
{
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)
        && IsHistoryKey(*static_cast<QKeyEvent *>(event))) {
        event->ignore();
        return true;
    }
    return QPlainTextEdit::event(event);
}

void TMemoField::SetText(const QString &text)
{
    // The comparison avoids a textChanged signal, and so a change handler call, when the text is
    // unchanged.
    if (text != toPlainText())
        setPlainText(text);
}
