/*
 * Qt implementation of the dialog layer, and the switch for replacing it. Dialogs returns the
 * object installed with SetDialogs, or a static TQtDialogs when none is. Each TQtDialogs method
 * runs a modal Qt dialog, parented to the active window, and maps the outcome back. Message boxes
 * go through the ToQt/FromQt translations and RunBox; file dialogs go through Configure and
 * QtFileFilter. Cancelling gives std::nullopt or false.
 */
#include "dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace {

// Not owned: SetDialogs only stores the pointer, so the caller keeps the object alive while it is
// installed. The return value lets the caller restore the previous one.
TDialogs *installed = nullptr;

// May be null when no window of the application is active; the dialog then opens without a parent.
QWidget *Owner() { return QApplication::activeWindow(); }

QMessageBox::Icon ToQt(TMessageIcon icon)
{
    switch (icon) {
    case TMessageIcon::Information: return QMessageBox::Information;
    case TMessageIcon::Warning: return QMessageBox::Warning;
    case TMessageIcon::Error: return QMessageBox::Critical;
    case TMessageIcon::Question: return QMessageBox::Question;
    case TMessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToQt(TMessageButtons buttons)
{
    switch (buttons) {
    case TMessageButtons::YesNo:
    // RestoreDiscard reuses Yes and No underneath; RunBox gives them other captions.
    case TMessageButtons::RestoreDiscard: return QMessageBox::Yes | QMessageBox::No;
    case TMessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case TMessageButtons::Ok: break;
    }
    return QMessageBox::Ok;
}

TAnswer FromQt(int button, TMessageButtons buttons)
{
    switch (button) {
    case QMessageBox::Yes: return TAnswer::Yes;
    case QMessageBox::No: return TAnswer::No;
    case QMessageBox::Cancel: return TAnswer::Cancel;
    case QMessageBox::Ok: return TAnswer::Ok;
    default: break;
    }
    // The box was closed without a button: its escape answer.
    switch (buttons) {
    // A YesNo box closed with no button answers No. A RestoreDiscard box answers Cancel, although
    // it shows no Cancel button.
    case TMessageButtons::YesNo: return TAnswer::No;
    case TMessageButtons::YesNoCancel:
    case TMessageButtons::RestoreDiscard: return TAnswer::Cancel;
    case TMessageButtons::Ok: break;
    }
    return TAnswer::Ok;
}

TAnswer RunBox(QMessageBox &box, TMessageButtons buttons)
{
    // The application display name titles the box, with a fixed name when that is empty.
    box.setWindowTitle(QApplication::applicationDisplayName().isEmpty() ? QStringLiteral("Stratavel")
                                                                        : QApplication::applicationDisplayName());
    // The escape buttons match FromQt's fallbacks: Cancel for YesNoCancel and No for YesNo.
    // RestoreDiscard sets no escape button; instead its Yes and No buttons get fixed captions.
    if (buttons == TMessageButtons::YesNoCancel)
        box.setEscapeButton(QMessageBox::Cancel);
    else if (buttons == TMessageButtons::YesNo)
        box.setEscapeButton(QMessageBox::No);
    else if (buttons == TMessageButtons::RestoreDiscard) {
        box.button(QMessageBox::Yes)->setText(QStringLiteral("Επαναφορά"));
        box.button(QMessageBox::No)->setText(QStringLiteral("Απόρριψη"));
    }
    return FromQt(box.exec(), buttons);
}

void Configure(QFileDialog &dialog, const TFileDialogOptions &options)
{
    dialog.setWindowTitle(options.Title);
    dialog.setNameFilter(QtFileFilter(options.Filter));
    // The default suffix and the initial file are set only when given, leaving Qt's defaults
    // otherwise.
    if (!options.DefaultExt.isEmpty())
        dialog.setDefaultSuffix(options.DefaultExt);
    if (!options.FileName.isEmpty())
        dialog.selectFile(options.FileName);
}

} // namespace

TDialogs &Dialogs()
{
    static TQtDialogs qtDialogs;
    // The static object is built on first call. An installed object, while set, is returned
    // instead every time.
    return installed ? *installed : qtDialogs;
}

TDialogs *SetDialogs(TDialogs *dialogs)
{
    TDialogs *previous = installed;
    installed = dialogs;
    return previous;
}

QString QtFileFilter(const QString &filter)
{
    // Parts pair up as description and patterns: "Text files (*.txt)|*.txt;*.csv|All files|*.*"
    // becomes "Text files (*.txt *.csv);;All files (*)". A trailing part without a partner is
    // dropped.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // "All files (*.*)" must match names without a dot too.
        if (patterns.trimmed() == QLatin1String("*.*") || patterns.trimmed() == QLatin1String("*.*."))
            patterns = QStringLiteral("*");
        // Qt reads the patterns from the last parentheses, so a description
        // that already shows them loses that part first.
        QString description = parts[i].trimmed();
        // The '(' must come after position 0, so a description that is only "(...)" is kept whole.
        if (description.endsWith(QLatin1Char(')')) && description.lastIndexOf(QLatin1Char('(')) > 0)
            description = description.left(description.lastIndexOf(QLatin1Char('('))).trimmed();
        out << description + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

QString WithDefaultExtension(const QString &fileName, const QString &defaultExt)
{
    // The suffix is the text after the last dot, so "data.csv" stays while "data" becomes
    // "data.tsv" with default "tsv". A name ending in a dot has an empty suffix and gains a second
    // dot.
    if (defaultExt.isEmpty() || !QFileInfo(fileName).suffix().isEmpty())
        return fileName;
    return fileName + QLatin1Char('.') + defaultExt;
}

TAnswer TQtDialogs::Message(const QString &text, TMessageIcon icon, TMessageButtons buttons)
{
    QMessageBox box(ToQt(icon), QString(), text, ToQt(buttons), Owner());
    return RunBox(box, buttons);
}

TAnswer TQtDialogs::MessageWithCheckBox(const QString &text, TMessageIcon icon, TMessageButtons buttons,
                                        const QString &checkBoxCaption, bool &checked)
{
    QMessageBox box(ToQt(icon), QString(), text, ToQt(buttons), Owner());
    // The box owns the check box through its parent. Its state is read after exec, while the box
    // still exists, and written back to checked whatever the answer.
    auto *check = new QCheckBox(checkBoxCaption, &box);
    check->setChecked(checked);
    box.setCheckBox(check);
    const TAnswer answer = RunBox(box, buttons);
    checked = check->isChecked();
    return answer;
}

std::optional<QString> TQtDialogs::OpenFile(const TFileDialogOptions &options)
{
    QFileDialog dialog(Owner());
    Configure(dialog, options);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The chosen file need not exist: a new name opens as an empty document.
    dialog.setFileMode(QFileDialog::AnyFile);
    // Cancel or an empty selection gives nullopt; otherwise the first selected path is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QString> TQtDialogs::SaveFile(const TFileDialogOptions &options)
{
    QFileDialog dialog(Owner());
    Configure(dialog, options);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt asks before overwriting unless told not to, so the option is the negation of
    // OverwritePrompt.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.OverwritePrompt);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

bool TQtDialogs::Print(QPrinter &printer)
{
    // The dialog writes the chosen settings into printer; the result is true only when it is
    // accepted.
    QPrintDialog dialog(&printer, Owner());
    return dialog.exec() == QDialog::Accepted;
}

bool TQtDialogs::PrinterSetup(QPrinter &printer)
{
    QPageSetupDialog dialog(&printer, Owner());
    return dialog.exec() == QDialog::Accepted;
}

std::optional<QColor> TQtDialogs::Color(const QColor &initial)
{
    // getColor returns an invalid colour when cancelled, which becomes nullopt.
    const QColor chosen = QColorDialog::getColor(initial, Owner());
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}
