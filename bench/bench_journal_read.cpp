// The whole simulated journal read through the real transport, paced like a full-speed USB
// interrupt endpoint (one report per millisecond each way), five times over. Prints the time and
// the ratio to the link floor, and the pauses of the GUI thread: the median of the reads'
// longest pauses with the machine's own longest stall beside it and, the read being long, the
// median longest pause of each kind of event handled.
#include "LongestPause.h"
#include "app/Intervals.h"
#include "app/Logger.h"
#include "app/LoginWidget.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/StartUp.h"
#include "app/Ui_MainWindow.h"
#include "journal/Journal.h"
#include "journal/JournalWidget.h"
#include "sim/SimJournal.h"
#include "sim/SimulatedSetup.h"
#include "support/ModalRecorder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {
constexpr int Repetitions = 5;
}

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Logger::registerMetaType();
    Bench::TimedApplication app(argc, argv);
    ModalRecorder boxes;
    SimulatedSetup sim;
    StartUp startUp;
    startUp.begin({});
    Overmind *overmind = startUp.overmind();
    if (!QTest::qWaitFor(
            [&] { return overmind->loginWidget() && overmind->loginWidget()->isVisible(); },
            30000)) {
        std::puts("error: no login dialog");
        return 1;
    }
    Intervals::keepAliveMs = 600000;
    LoginWidget *dialog = overmind->loginWidget();
    dialog->findChild<QLineEdit *>("leLogin")->setText(SimulatedSetup::Login);
    dialog->findChild<QLineEdit *>("lePassword")->setText(SimulatedSetup::Password);
    bool ready = false;
    QObject::connect(overmind, &Overmind::ready, [&] { ready = true; });
    QTest::mouseClick(dialog->findChild<QPushButton *>("pbLogin"), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return ready && overmind->isSettingsLoaded(); }, 600000)) {
        std::puts("error: no login");
        return 1;
    }
    // The device streams as fast as the link takes it; the link sets the pace.
    SimJournal::of(sim.communicator())->setPace(64);
    sim.bus().setReportInterval(std::chrono::milliseconds(1));

    Journal *journal = overmind->journal();
    bool finished = false;
    QObject::connect(journal, &Journal::loadingFinished, [&finished] { finished = true; });
    auto *button = startUp.window()->form()->journalWidget->findChild<QPushButton *>("pbReadAll");
    QVector<Bench::Repetition> reads;
    QVector<double> readMs;
    int deviceReports = 0;
    int floorMs = 0;
    for (int i = 0; i < Repetitions; ++i) {
        finished = false;
        const int hostAtStart = sim.device().hostReports().size();
        const int deviceAtStart = sim.bus().reportsToHost();
        QElapsedTimer clock;
        reads.append(Bench::measure(
            [&clock, button] {
                clock.start();
                button->click();
            },
            [&finished] { return finished; }, 0));
        readMs.append(double(clock.elapsed()));
        if (!reads.last().finished) {
            std::puts("error: the read did not finish");
            return 1;
        }
        const int hostReports = sim.device().hostReports().size() - hostAtStart;
        deviceReports = sim.bus().reportsToHost() - deviceAtStart;
        floorMs = qMax(hostReports, deviceReports);
    }
    const double elapsed = Bench::median(readMs);
    std::printf("journal rows: %d\n", journal->rowCount());
    std::printf("journal read ms (median): %.0f\n", elapsed);
    std::printf("reports from device: %d\n", deviceReports);
    std::printf("link floor ms: %d\n", floorMs);
    std::printf("floor ratio: %.3f\n", floorMs > 0 ? elapsed / floorMs : 0.0);
    Bench::report(QStringLiteral("journal read"), reads, true);
    return 0;
}
