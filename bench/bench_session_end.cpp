// The device ends the session of the logged-in program, five times over: the longest pause of
// the GUI thread from the device's logout until the login dialog is back, as the median of the
// repetitions, with the machine's own longest stall beside it.
#include "LongestPause.h"
#include "app/Intervals.h"
#include "app/Logger.h"
#include "app/LoginWidget.h"
#include "app/Overmind.h"
#include "link/ProtocolTypes.h"
#include "sim/SimCommunicator.h"
#include "support/ModalRecorder.h"
#include "support/RadioSession.h"

#include <QLoggingCategory>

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
    Intervals::keepAliveMs = 600000;
    RadioSession session;
    Overmind *overmind = session.overmind();
    QVector<Bench::Repetition> runs;
    for (int i = 0; i < Repetitions; ++i) {
        if (!session.logInAndLoad()) {
            std::puts("error: no login");
            return 1;
        }
        const quint16 user = quint16(overmind->currentUserId());
        runs.append(Bench::measure(
            [&session, user] { session.device().send(SimCommunicator::message(_UsbLogout, user)); },
            [overmind] {
                return overmind->loginWidget() && overmind->loginWidget()->isVisible();
            }));
        if (!runs.last().finished) {
            std::puts("error: the login dialog did not come back");
            return 1;
        }
    }
    Bench::report(QStringLiteral("session ended by the device"), runs);
    return 0;
}
