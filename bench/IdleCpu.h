#pragma once
// A measurement for the benchmarks: the CPU a program uses while it sits
// on the event loop, for the whole process and for the calling (user
// interface) thread alone.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <sys/resource.h>

namespace testsupport {

struct IdleCpu {
    double cpuSeconds = 0.0;     // the whole process
    double threadSeconds = 0.0;  // the calling thread
    double wallSeconds = 0.0;
    double ProcessPercent() const { return wallSeconds > 0 ? 100.0 * cpuSeconds / wallSeconds : 0.0; }
    double ThreadPercent() const { return wallSeconds > 0 ? 100.0 * threadSeconds / wallSeconds : 0.0; }
};

// Runs the event loop for `ms` milliseconds and says what it cost.
inline IdleCpu MeasureIdleCpu(int ms)
{
    const auto cpuSeconds = [](int who) {
        rusage usage{};
        getrusage(who, &usage);
        return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    };
    const double before = cpuSeconds(RUSAGE_SELF);
    const double threadBefore = cpuSeconds(RUSAGE_THREAD);
    QElapsedTimer wall;
    wall.start();
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    IdleCpu result;
    result.cpuSeconds = cpuSeconds(RUSAGE_SELF) - before;
    result.threadSeconds = cpuSeconds(RUSAGE_THREAD) - threadBefore;
    result.wallSeconds = static_cast<double>(wall.elapsed()) / 1000.0;
    return result;
}

}  // namespace testsupport
