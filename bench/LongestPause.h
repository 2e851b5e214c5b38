#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <ctime>

namespace Bench {

inline double ms(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// CPU time of the calling thread: tells the program's own work from time the scheduler of a
// busy machine gave to other processes.
inline qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// CPU time the whole process used, in seconds.
inline double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The GUI thread's pauses, fed by every tick of a zero-interval timer: the longest gap between
// two ticks, how many gaps were longer than a frame, and the most CPU time the thread itself
// spent between two ticks.
struct TurnMeter
{
    QElapsedTimer gap;
    qint64 longestPauseMs = 0;
    int longPauses = 0;
    qint64 cpuAtTick = 0;
    qint64 longestBusyNs = 0;

    // The pause this tick ended, or -1 for the first tick.
    qint64 tick()
    {
        const qint64 cpu = threadCpuNs();
        const bool started = gap.isValid();
        if (started)
            longestBusyNs = std::max(longestBusyNs, cpu - cpuAtTick);
        cpuAtTick = cpu;
        if (!started) {
            gap.start();
            return -1;
        }
        const qint64 pause = gap.restart();
        longPauses += pause > 16;
        longestPauseMs = std::max(longestPauseMs, pause);
        return pause;
    }
};

// The longest gap between turns of the event loop while `work` runs and the loop settles.
template <typename Work> double longestPause(QApplication &app, Work work, int settleMs = 300)
{
    double longest = 0;
    QElapsedTimer gap;
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&gap, &longest] {
        longest = std::max(longest, ms(gap));
        gap.restart();
    });
    gap.start();
    ticker.start();
    QTimer::singleShot(0, [work] { work(); });
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < settleMs)
        app.processEvents(QEventLoop::AllEvents, 5);
    ticker.stop();
    return longest;
}

} // namespace Bench
