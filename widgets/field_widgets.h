#pragma once
// The data fields of the pages: an edit box, a pick list and a memo that the
// document reads and writes through TDataField. Each carries its name (the Qt
// object name) and its Tag, and calls the handlers its page was given.

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>

#include "data_field.h"

using TChangeHandler = std::function<void()>;
class TPickListField;
using TKeyHandler = std::function<void(TPickListField &field, int key)>;

class TEditField : public QLineEdit, public TDataField {
    Q_OBJECT
public:
    TEditField(const QString &name, int tag, QWidget *parent = nullptr);

    QString Name() const override { return objectName(); }
    TFieldKind Kind() const override { return TFieldKind::Edit; }
    int Tag() const override { return FTag; }
    QString Text() const override { return text(); }
    void SetText(const QString &text) override { setText(text); }

    // Runs on every change of the text, by the user or by the program.
    void SetOnChange(TChangeHandler handler) { FOnChange = std::move(handler); }

protected:
    bool event(QEvent *event) override;

private:
    int FTag;
    TChangeHandler FOnChange;
};

// A drop-down list whose text cannot be typed. A stored position outside its
// items shows no choice but is kept until the user picks or clears.
class TPickListField : public QComboBox, public TDataField {
    Q_OBJECT
public:
    TPickListField(const QString &name, int tag, QWidget *parent = nullptr);

    QString Name() const override { return objectName(); }
    TFieldKind Kind() const override { return TFieldKind::PickList; }
    int Tag() const override { return FTag; }
    QString Text() const override { return currentText(); }
    void SetText(const QString &) override {}
    int ItemIndex() const override;
    void SetItemIndex(int index) override;
    QStringList Items() const override;
    // Replaces the items and clears the choice.
    void SetItems(const QStringList &items) override;

    // Runs when the user chooses an item; never when the program sets one.
    void SetOnChange(TChangeHandler handler) { FOnChange = std::move(handler); }
    // Runs on every key pressed in the list.
    void SetOnKeyDown(TKeyHandler handler) { FOnKeyDown = std::move(handler); }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    int FTag;
    int FStoredIndex = -1; // the position as stored, also when out of range
    TChangeHandler FOnChange;
    TKeyHandler FOnKeyDown;
};

class TMemoField : public QPlainTextEdit, public TDataField {
    Q_OBJECT
public:
    TMemoField(const QString &name, int tag, QWidget *parent = nullptr);

    QString Name() const override { return objectName(); }
    TFieldKind Kind() const override { return TFieldKind::Memo; }
    int Tag() const override { return FTag; }
    QString Text() const override { return toPlainText(); }
    // Assigning the text it already holds changes nothing and runs no handler.
    void SetText(const QString &text) override;

    void SetOnChange(TChangeHandler handler) { FOnChange = std::move(handler); }

protected:
    bool event(QEvent *event) override;

private:
    int FTag;
    TChangeHandler FOnChange;
};

// True for the keys of the window's undo and redo (Ctrl+Z, Ctrl+Shift+Z,
// Ctrl+Y): the text fields leave them to the window, whose history holds
// every change of the document, instead of undoing only their own text.
bool IsHistoryKey(const QKeyEvent &event);
