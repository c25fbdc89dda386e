#pragma once
// Every message box and file, print and colour dialog of the program goes
// through TDialogs, so that tests can script the user's answers. The program
// installs TQtDialogs; tests install a scripted double.

#include <QColor>
#include <QString>
#include <optional>

class QPrinter;
class QWidget;

enum class TMessageIcon { None, Information, Warning, Error, Question };
// RestoreDiscard: Yes is "Επαναφορά", No is "Απόρριψη".
enum class TMessageButtons { Ok, YesNo, YesNoCancel, RestoreDiscard };
// Closing a box counts as its last button: Ok, No or Cancel; closing a
// Restore / Discard box answers Cancel (neither).
enum class TAnswer { Ok, Yes, No, Cancel };

struct TFileDialogOptions {
    QString Title;
    // Pairs of description and patterns, "|"-separated:
    // "Borehole data files (*.bhd)|*.bhd|All files (*.*)|*.*".
    QString Filter;
    QString DefaultExt;       // without the dot; empty for none
    QString FileName;         // the name the dialog starts with
    bool OverwritePrompt = false;
};

class TDialogs {
public:
    virtual ~TDialogs() = default;
    virtual TAnswer Message(const QString &text, TMessageIcon icon, TMessageButtons buttons) = 0;
    // A message with a check box below it; `checked` carries the box's state
    // in and out.
    virtual TAnswer MessageWithCheckBox(const QString &text, TMessageIcon icon, TMessageButtons buttons,
                                        const QString &checkBoxCaption, bool &checked) = 0;
    // The chosen file, or nothing when the user cancels.
    virtual std::optional<QString> OpenFile(const TFileDialogOptions &options) = 0;
    virtual std::optional<QString> SaveFile(const TFileDialogOptions &options) = 0;
    // True when the user confirms; the printer then holds the choices made.
    virtual bool Print(QPrinter &printer) = 0;
    virtual bool PrinterSetup(QPrinter &printer) = 0;
    virtual std::optional<QColor> Color(const QColor &initial) = 0;
};

// The dialogs in use; TQtDialogs unless a test installed its own.
TDialogs &Dialogs();
// Installs `dialogs` (not owned) and returns the previous one; nullptr goes
// back to the Qt dialogs.
TDialogs *SetDialogs(TDialogs *dialogs);

// The real dialogs, owned by the active window.
class TQtDialogs : public TDialogs {
public:
    TAnswer Message(const QString &text, TMessageIcon icon, TMessageButtons buttons) override;
    TAnswer MessageWithCheckBox(const QString &text, TMessageIcon icon, TMessageButtons buttons,
                                const QString &checkBoxCaption, bool &checked) override;
    std::optional<QString> OpenFile(const TFileDialogOptions &options) override;
    std::optional<QString> SaveFile(const TFileDialogOptions &options) override;
    bool Print(QPrinter &printer) override;
    bool PrinterSetup(QPrinter &printer) override;
    std::optional<QColor> Color(const QColor &initial) override;
};

// "A (*.a)|*.a|B|*.*" in the form QFileDialog takes: "A (*.a);;B (*.*)".
QString QtFileFilter(const QString &filter);
// The file name with `defaultExt` appended when it has no extension.
QString WithDefaultExtension(const QString &fileName, const QString &defaultExt);
