#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QHash>
#include <QMetaEnum>
#include <QPair>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QVector>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

namespace Bench {

inline double ms(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// CPU time the whole process used, in seconds.
inline double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The machine's own stalls: while it lives, a loop on a thread of its own notes the longest gap
// between two of its turns. The host stops running threads now and then, idle or not; a GUI pause
// no longer than the stall beside it says nothing about the program.
class Witness
{
public:
    Witness() : m_loop([this] { run(); }) {}
    ~Witness() { stop(); }
    Witness(const Witness &) = delete;
    Witness &operator=(const Witness &) = delete;

    // Ends the loop; the longest stall it saw.
    double stop()
    {
        m_stop = true;
        if (m_loop.joinable())
            m_loop.join();
        return m_longestNs / 1e6;
    }

private:
    void run()
    {
        using Clock = std::chrono::steady_clock;
        Clock::time_point last = Clock::now();
        while (!m_stop.load(std::memory_order_relaxed)) {
            const Clock::time_point now = Clock::now();
            m_longestNs = std::max(
                m_longestNs,
                qint64(std::chrono::duration_cast<std::chrono::nanoseconds>(now - last).count()));
            last = now;
        }
    }

    std::atomic<bool> m_stop{false};
    qint64 m_longestNs = 0; // read only after the join
    std::thread m_loop;
};

// An application that times every event the GUI thread's loop hands out, by the kind of event:
// the receiver's class and the event's type. Events sent from inside the handling of another
// count as part of that one.
class TimedApplication : public QApplication
{
public:
    using Kind = QPair<const char *, int>;

    TimedApplication(int &argc, char **argv) : QApplication(argc, argv) {}

    static TimedApplication *instance()
    {
        return dynamic_cast<TimedApplication *>(QCoreApplication::instance());
    }

    void startTiming()
    {
        m_longestNs.clear();
        m_timing = true;
    }
    // The longest handling of each kind of event since startTiming(), in milliseconds.
    QHash<QString, double> stopTiming()
    {
        m_timing = false;
        QHash<QString, double> byKind;
        const QMetaEnum types = QMetaEnum::fromType<QEvent::Type>();
        for (auto it = m_longestNs.cbegin(); it != m_longestNs.cend(); ++it) {
            const char *type = types.valueToKey(it.key().second);
            const QString name =
                QString::fromLatin1(it.key().first) + QLatin1Char(' ') +
                (type ? QString::fromLatin1(type) : QString::number(it.key().second));
            byKind[name] = std::max(byKind.value(name), it.value() / 1e6);
        }
        return byKind;
    }

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (!m_timing || m_depth > 0 || QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        // Taken before the handling: the receiver may not outlive it.
        const Kind kind(receiver->metaObject()->className(), int(event->type()));
        QElapsedTimer handling;
        handling.start();
        ++m_depth;
        const bool result = QApplication::notify(receiver, event);
        --m_depth;
        qint64 &longest = m_longestNs[kind];
        longest = std::max(longest, handling.nsecsElapsed());
        return result;
    }

private:
    bool m_timing = false;
    int m_depth = 0;
    QHash<Kind, qint64> m_longestNs;
};

// One run of a measured operation.
struct Repetition
{
    double longestPauseMs = 0;
    double machineStallMs = 0;
    QHash<QString, double> longestByKind;
    bool finished = false;
};

// Starts `work` from the event loop and turns the loop until `done()` holds, then `settleMs`
// more: the longest gap between two turns of the loop, the witness's longest stall meanwhile
// and, in a TimedApplication, the longest handling of each kind of event. The loop turns as the
// program's own does; a test wait would sleep between its passes and count the sleep.
template <typename Work, typename Done>
Repetition measure(Work work, Done done, int settleMs = 300, int timeoutMs = 600000)
{
    Repetition run;
    TimedApplication *timed = TimedApplication::instance();
    QEventLoop loop;
    QElapsedTimer gap;
    QTimer ticker;
    QTimer settle;
    settle.setSingleShot(true);
    settle.setInterval(settleMs);
    QObject::connect(&settle, &QTimer::timeout, &loop, &QEventLoop::quit);
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        run.longestPauseMs = std::max(run.longestPauseMs, ms(gap));
        gap.restart();
        if (!run.finished && done()) {
            run.finished = true;
            settle.start();
        }
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (timed)
        timed->startTiming();
    Witness witness;
    gap.start();
    ticker.start();
    QTimer::singleShot(0, &loop, [&work] { work(); });
    loop.exec();
    ticker.stop();
    run.machineStallMs = witness.stop();
    if (timed)
        run.longestByKind = timed->stopTiming();
    return run;
}

// `times` repetitions of an operation that is over once its own work and what it posted have
// run: `before` readies each repetition outside the measurement.
template <typename Before, typename Work>
QVector<Repetition> repeat(int times, Before before, Work work, int settleMs = 300)
{
    QVector<Repetition> runs;
    for (int i = 0; i < times; ++i) {
        before();
        runs.append(measure(
            work, [] { return true; }, settleMs));
    }
    return runs;
}

inline double median(QVector<double> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const int middle = values.size() / 2;
    return values.size() % 2 ? values.at(middle) : (values.at(middle - 1) + values.at(middle)) / 2;
}

// Prints "name: value" lines for the repetitions of one operation: the median of their longest
// GUI pauses with the median of the machine's stalls beside it and, for a long operation, the
// median longest pause of each kind of event (the longest kinds first), so that a stall landing
// on one repetition does not count.
inline void report(const QString &what, const QVector<Repetition> &runs, bool byKind = false,
                   int kinds = 8)
{
    QVector<double> pauses;
    QVector<double> stalls;
    QStringList names;
    int unfinished = 0;
    for (const Repetition &run : runs) {
        pauses.append(run.longestPauseMs);
        stalls.append(run.machineStallMs);
        unfinished += !run.finished;
        for (auto it = run.longestByKind.cbegin(); it != run.longestByKind.cend(); ++it)
            if (!names.contains(it.key()))
                names.append(it.key());
    }
    const QByteArray name = what.toUtf8();
    std::printf("%s repetitions: %d\n", name.constData(), int(runs.size()));
    if (unfinished)
        std::printf("%s unfinished repetitions: %d\n", name.constData(), unfinished);
    std::printf("%s longest GUI pause ms (median): %.1f\n", name.constData(), median(pauses));
    std::printf("%s machine stall ms (median): %.1f\n", name.constData(), median(stalls));
    if (!byKind)
        return;
    QVector<QPair<double, QString>> medians;
    for (const QString &kind : qAsConst(names)) {
        QVector<double> values;
        for (const Repetition &run : runs)
            values.append(run.longestByKind.value(kind));
        medians.append({median(values), kind});
    }
    std::sort(medians.begin(), medians.end(),
              [](const auto &a, const auto &b) { return a.first > b.first; });
    for (int i = 0; i < std::min(kinds, int(medians.size())); ++i)
        std::printf("%s longest pause ms (median) by %s: %.1f\n", name.constData(),
                    medians.at(i).second.toUtf8().constData(), medians.at(i).first);
}

} // namespace Bench
