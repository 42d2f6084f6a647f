#pragma once
// Running the event loop from a test while something happens elsewhere (a
// pseudo-terminal, the simulated processor's thread, posted messages).
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <functional>

namespace testsupport {

// Runs events until `done` holds; false when `timeoutMs` passed first. A
// short pause between rounds lets other threads and the line move on.
inline bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 3000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(300);
    }
    return true;
}

// Runs events for `ms` milliseconds.
inline void PumpFor(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace testsupport
