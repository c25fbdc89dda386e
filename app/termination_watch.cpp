/*
 * Turns SIGTERM and SIGHUP into the Terminated signal through one process-wide socket pair: the
 * handler writes the signal number as a byte on one end, and the notifier reads it from the other.
 */
#include "termination_watch.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int Pair[2] = {-1, -1};

extern "C" void OnTerminationSignal(int signal)
{
    // Only async-signal-safe calls here.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(Pair[0], &byte, 1);
    // errno is put back because the write can change it under the code that the signal
    // interrupted.
    errno = saved;
}

} // namespace

TTerminationWatch::TTerminationWatch(QObject *parent) : QObject(parent)
{
    // The pair is made once per process, and a later watch reuses it.
    if (Pair[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, Pair) != 0)
        return;
    FNotifier = new QSocketNotifier(Pair[1], QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, [this] {
        unsigned char byte = 0;
        if (::read(Pair[1], &byte, 1) == 1)
            Q_EMIT Terminated(byte);
    });
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes interrupted system calls instead of failing them with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

TTerminationWatch::~TTerminationWatch()
{
    signal(SIGTERM, SIG_DFL);
    signal(SIGHUP, SIG_DFL);
}
