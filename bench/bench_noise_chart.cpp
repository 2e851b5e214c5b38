// A twenty-minute noise measurement replayed: 1200 answers of 55 samples (one in ten with a
// spike) go through Protocol, one every 10 ms, into the noise window shown offscreen, five times
// over. Prints the time per answer, the points drawn and the pauses of the event loop: the
// median of the replays' longest stalls with the machine's own longest stall beside it and,
// the replay being long, the median longest pause of each kind of event handled.
#include "LongestPause.h"
#include "app/Logger.h"
#include "link/Protocol.h"
#include "pages/comms/ChannelLoadAnalysis.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTextStream>
#include <QTimer>
#include <QtCharts/QLineSeries>
#include <QtMath>

#include <memory>

namespace {
constexpr int Answers = 1200;
constexpr int Repetitions = 5;
constexpr int IntervalMs = 10;
constexpr qint64 DeviceSecondMs = 1000;

QByteArray noiseAnswer(int index)
{
    QByteArray message(3 + 61, '\0');
    message[0] = char(0xCC);
    message[1] = char(0xFF);
    message[3] = 2;
    message[6] = 55;
    message[8] = char(0xFF);
    for (int i = 0; i < 55; ++i) {
        int level = -100 + int(3 * qSin((index * 55 + i) * 0.31));
        if (index % 10 == 0 && i == 30)
            level = -55;
        message[9 + i] = char(qint8(level));
    }
    return message;
}
} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    Bench::TimedApplication app(argc, argv);
    Logger logger;
    logger.setLevel(0);
    qint64 deviceClock = 1700000000000;
    ChannelLoadAnalysis::setClock([&deviceClock] { return deviceClock; });
    Protocol protocol(nullptr);
    std::unique_ptr<ChannelLoadAnalysis> window;

    int sent = 0;
    qint64 handlingNs = 0;
    QElapsedTimer handling;
    QTimer feeder;
    feeder.setInterval(IntervalMs);
    QObject::connect(&feeder, &QTimer::timeout, [&] {
        deviceClock += DeviceSecondMs;
        handling.start();
        protocol.onMessageReceived(noiseAnswer(sent++ % Answers));
        handlingNs += handling.nsecsElapsed();
        if (sent % Answers == 0)
            feeder.stop();
    });
    // Each replay goes into a window of its own, as each measurement the user starts does.
    QVector<Bench::Repetition> replays;
    int points = 0;
    for (int round = 0; round < Repetitions; ++round) {
        window = std::make_unique<ChannelLoadAnalysis>();
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        QObject::connect(&protocol, &Protocol::sensorRadioAnalysis, window.get(),
                         &ChannelLoadAnalysis::sensorRadioAnalysis);
        window->show();
        const int end = (round + 1) * Answers;
        replays.append(
            Bench::measure([&feeder] { feeder.start(); }, [&sent, end] { return sent >= end; }, 0));
        points = window->series()->count();
        window.reset();
    }

    QTextStream out(stdout);
    out << "ms per answer: " << QString::number(handlingNs / 1e6 / sent, 'f', 3) << '\n';
    out << "points: " << points << '\n';
    out.flush();
    Bench::report(QStringLiteral("noise replay"), replays, true);
    return 0;
}
