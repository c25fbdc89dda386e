#include "command_guard.h"

#include "dialogs.h"
#include "errors.h"

#include <QApplication>
#include <QCursor>
#include <new>

bool RunCommand(const std::function<void()> &command)
{
    QString message;
    try {
        command();
        return true;
    } catch (const EError &e) {
        message = e.message();
    } catch (const std::bad_alloc &) {
        message = QStringLiteral("Out of memory");
    } catch (const std::exception &e) {
        message = QString::fromLocal8Bit(e.what());
    }
    // The box is shown outside the handler, once every guard of the command
    // (cursor, decimal separator) has been unwound.
    Dialogs().Message(message, TMessageIcon::Error, TMessageButtons::Ok);
    return false;
}

THourglass::THourglass()
{
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

THourglass::~THourglass()
{
    QApplication::restoreOverrideCursor();
}
