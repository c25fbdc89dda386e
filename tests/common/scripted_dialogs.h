#pragma once
// A TDialogs double for GUI tests: it answers from queues the test fills and
// records every message and dialog it was asked to show. Installed for the
// lifetime of the object. An unexpected dialog fails the test.

#include <gtest/gtest.h>

#include <QColor>
#include <QList>
#include <QPrinter>
#include <QQueue>
#include <QString>
#include <optional>

#include "dialogs.h"

class TScriptedDialogs : public TDialogs {
public:
    struct TShownMessage {
        QString Text;
        TMessageIcon Icon;
        TMessageButtons Buttons;
    };

    TScriptedDialogs() { FPrevious = SetDialogs(this); }
    ~TScriptedDialogs() override { SetDialogs(FPrevious); }

    // What the user answers, in order.
    QQueue<TAnswer> Answers;
    QQueue<bool> CheckBoxStates;             // the check box as the user leaves it
    QQueue<std::optional<QString>> Files;    // open and save dialogs
    QQueue<bool> PrintAnswers;
    QQueue<std::optional<QColor>> Colors;

    // What was shown.
    QList<TShownMessage> Messages;
    QList<TFileDialogOptions> FileDialogs;
    int PrintDialogs = 0;
    int PrinterSetupDialogs = 0;

    QString LastMessage() const { return Messages.isEmpty() ? QString() : Messages.last().Text; }

    TAnswer Message(const QString &text, TMessageIcon icon, TMessageButtons buttons) override
    {
        Messages.append({text, icon, buttons});
        if (buttons == TMessageButtons::Ok)
            return TAnswer::Ok;
        if (Answers.isEmpty()) {
            ADD_FAILURE() << "unexpected question: " << text.toStdString();
            return buttons == TMessageButtons::YesNo ? TAnswer::No : TAnswer::Cancel;
        }
        return Answers.dequeue();
    }

    TAnswer MessageWithCheckBox(const QString &text, TMessageIcon icon, TMessageButtons buttons,
                                const QString &, bool &checked) override
    {
        const TAnswer answer = Message(text, icon, buttons);
        if (!CheckBoxStates.isEmpty())
            checked = CheckBoxStates.dequeue();
        return answer;
    }

    std::optional<QString> OpenFile(const TFileDialogOptions &options) override { return NextFile(options); }
    std::optional<QString> SaveFile(const TFileDialogOptions &options) override { return NextFile(options); }

    bool Print(QPrinter &) override
    {
        ++PrintDialogs;
        return PrintAnswers.isEmpty() ? false : PrintAnswers.dequeue();
    }

    bool PrinterSetup(QPrinter &) override
    {
        ++PrinterSetupDialogs;
        return PrintAnswers.isEmpty() ? false : PrintAnswers.dequeue();
    }

    std::optional<QColor> Color(const QColor &) override
    {
        return Colors.isEmpty() ? std::nullopt : Colors.dequeue();
    }

private:
    std::optional<QString> NextFile(const TFileDialogOptions &options)
    {
        FileDialogs.append(options);
        if (Files.isEmpty()) {
            ADD_FAILURE() << "unexpected file dialog: " << options.Title.toStdString();
            return std::nullopt;
        }
        return Files.dequeue();
    }

    TDialogs *FPrevious = nullptr;
};
