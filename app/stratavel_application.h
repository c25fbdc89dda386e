#pragma once
// The program's application object. Every command runs inside the command
// guard; this is the last resort for an error that escapes an event handler
// anyway: on the GUI thread it is shown like any other error instead of
// ending the program.

#include <QApplication>
#include <exception>

class TStratavelApplication : public QApplication {
    Q_OBJECT
public:
    TStratavelApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

// Shows the message of `error` in an error box, like the command guard does.
void ReportUncaughtError(std::exception_ptr error);
