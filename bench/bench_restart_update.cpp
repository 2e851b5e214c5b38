// A restart asked for while an update runs, answered Yes, five times over: the longest pause of
// the GUI thread from the click until the device has taken the reboot and gone, as the median of
// the repetitions, with the machine's own longest stall beside it.
#include "LongestPause.h"
#include "app/Intervals.h"
#include "app/Logger.h"
#include "app/MainWindow.h"
#include "app/ModalAnswerer.h"
#include "app/Overmind.h"
#include "link/HIDInterface.h"
#include "link/ProtocolTypes.h"
#include "sim/SimCommunicator.h"
#include "support/ModalRecorder.h"
#include "support/RadioSession.h"

#include <QLoggingCategory>
#include <QMessageBox>

#include <cstdio>

namespace {
constexpr int Repetitions = 5;
}

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Logger::registerMetaType();
    Bench::TimedApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    ModalRecorder boxes;
    boxes.reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Yes); };
    Intervals::keepAliveMs = 600000;
    RadioSession session;
    Overmind *overmind = session.overmind();
    QVector<Bench::Repetition> runs;
    for (int i = 0; i < Repetitions; ++i) {
        if (!session.logInAndLoad()) {
            std::puts("error: no login");
            return 1;
        }
        overmind->setUpdating(true);
        const int reboots = session.device().commandsOf(_UsbReboot).size();
        runs.append(Bench::measure([&session] { session.window()->restartDevice(); },
                                   [&session, overmind, reboots] {
                                       return session.device().commandsOf(_UsbReboot).size() >
                                                  reboots &&
                                              !overmind->hidInterface()->isActive();
                                   }));
        overmind->setUpdating(false);
        if (!runs.last().finished) {
            std::puts("error: the device was not restarted");
            return 1;
        }
    }
    Bench::report(QStringLiteral("restart during an update"), runs);
    return 0;
}
