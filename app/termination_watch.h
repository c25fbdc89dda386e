#pragma once
// SIGTERM and SIGHUP (a logout, a shutdown, a closed terminal) reach the
// program as a Qt signal on its event loop: the handler only writes a byte
// into a socket pair, and a socket notifier reads it there, where saving a
// recovery copy is safe.

#include <QObject>

class QSocketNotifier;

class TTerminationWatch : public QObject {
    Q_OBJECT
public:
    explicit TTerminationWatch(QObject *parent = nullptr);
    ~TTerminationWatch() override;

Q_SIGNALS:
    void Terminated(int signal);

private:
    QSocketNotifier *FNotifier = nullptr;
};
