#include "stratavel_application.h"

#include <QThread>

#include "command_guard.h"
#include "dialogs.h"

TStratavelApplication::TStratavelApplication(int &argc, char **argv) : QApplication(argc, argv)
{
}

bool TStratavelApplication::notify(QObject *receiver, QEvent *event)
{
    // Other threads have no message box to show it in.
    if (QThread::currentThread() != thread())
        return QApplication::notify(receiver, event);
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportUncaughtError(std::current_exception());
    }
    return false;
}

void ReportUncaughtError(std::exception_ptr error)
{
    static bool reporting = false;
    // An error raised while its box is up is not shown on top of it.
    if (reporting)
        return;
    reporting = true;
    try {
        RunCommand([&error] { std::rethrow_exception(error); });
    } catch (...) {
        Dialogs().Message(QStringLiteral("Unknown error"), TMessageIcon::Error, TMessageButtons::Ok);
    }
    reporting = false;
}
