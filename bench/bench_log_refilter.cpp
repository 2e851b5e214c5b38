// Re-filtering a log of 100 000 lines, five times over: how long the rebuild takes, how long the
// GUI thread is held by refilter() itself and the longest pause of the GUI event loop while the
// rebuild runs (medians, the machine's own longest stall beside the pause).
#include "LongestPause.h"
#include "app/Logger.h"
#include "app/LoggerFilter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>

namespace {
constexpr int Lines = 100000;
const char *const modules[] = {"Loader", "Protocol", "HIDReader", "PartitionModel"};

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}
} // namespace

int main(int argc, char *argv[])
{
    Logger::registerMetaType();
    QCoreApplication app(argc, argv);
    LoggerFilter filter;

    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < Lines; ++i) {
        filter.onMessage(QLatin1String(modules[i % 4]), logLevel_t(i % 5),
                         QStringLiteral("[I]: line %1 of the benchmark log").arg(i));
    }
    const qint64 appendNs = clock.nsecsElapsed();
    filter.setFilter({"Loader", "Protocol", "HIDReader"}, {LogError, LogWarning, LogInfo});

    int readyLines = 0;
    bool ready = false;
    QObject::connect(&filter, &LoggerFilter::textLogReady, [&](const QString &text) {
        readyLines = text.count(QLatin1Char('\n'));
        ready = true;
    });
    QVector<Bench::Repetition> rebuilds;
    QVector<double> callMs;
    QVector<double> rebuildMs;
    for (int i = 0; i < 5; ++i) {
        ready = false;
        rebuilds.append(Bench::measure(
            [&] {
                clock.restart();
                filter.refilter();
                callMs.append(ms(clock.nsecsElapsed()));
            },
            [&] {
                if (ready && rebuildMs.size() < callMs.size())
                    rebuildMs.append(ms(clock.nsecsElapsed()));
                return ready;
            },
            0));
    }

    std::printf("append_100000_lines_ms: %.2f\n", ms(appendNs));
    std::printf("refilter_call_ms (median): %.3f\n", Bench::median(callMs));
    std::printf("refilter_100000_lines_ms (median): %.2f\n", Bench::median(rebuildMs));
    std::printf("refilter_lines_kept: %d\n", readyLines);
    Bench::report(QStringLiteral("gui during refilter"), rebuilds);
    return readyLines > 0 ? 0 : 1;
}
