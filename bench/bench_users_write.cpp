// Writes 64 users through the real transport to the simulated device, five times over, and
// reports how the write keeps its pace and the pauses of the event loop during the write: the
// median of the writes' longest pauses with the machine's own longest stall beside it and, the
// write being long, the median longest pause of each kind of event handled.
#include "LongestPause.h"
#include "app/Logger.h"
#include "app/Overmind.h"
#include "link/HIDInterface.h"
#include "link/Protocol.h"
#include "pages/users/UserModel.h"
#include "sim/SimBus.h"
#include "sim/SimCommunicator.h"
#include "sim/SimDevice.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {
constexpr int Users = 64;
constexpr int Repetitions = 5;

s_ExtMemDataUser sealedRecord(quint8 id)
{
    UserSettings user(nullptr, id);
    user.setName(QStringLiteral("Bench user %1").arg(id));
    user.setLogin(QStringLiteral("bench%1").arg(id));
    user.setPhone(QString::number(79000000000ull + id));
    user.writeToDevice();
    return user.record();
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Bench::TimedApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    Logger logger;
    Logger::registerMetaType();
    SimBus bus;
    SimDevice device(QStringLiteral("00BE0C12"), QStringLiteral("Korvel-GSM R"));
    SimCommunicator communicator(&bus, &device);
    bus.plug(&device);
    HIDInterface hid;
    if (!QTest::qWaitFor([&] { return hid.currentConnection() != nullptr; }, 10000))
        return 1;
    hid.activate();
    if (!hid.isActive())
        return 1;
    Protocol protocol(&hid);
    QObject::connect(&hid, &HIDInterface::messageReceived, &protocol, &Protocol::onMessageReceived);
    Overmind overmind;
    overmind.deviceInfo().init(0, 0, 0, 0);
    UserModel model(&protocol);
    for (int id = 0; id < Users; ++id)
        model.userSettings(quint8(id), sealedRecord(quint8(id)));

    bool finished = false;
    QObject::connect(&model, &UserModel::writeAllFinished, [&finished] { finished = true; });
    QVector<Bench::Repetition> writes;
    QVector<double> paces;
    for (int i = 0; i < Repetitions; ++i) {
        finished = false;
        communicator.clearCommands();
        QElapsedTimer clock;
        // Until the last user has reached the device.
        writes.append(Bench::measure(
            [&clock, &model] {
                clock.start();
                model.writeAllToDevice();
            },
            [&] { return finished && communicator.commandsOf(0x79).size() == Users; }, 0, 60000));
        if (!writes.last().finished)
            return 1;
        paces.append(double(clock.elapsed()) / (Users * UserModel::WritePaceMs));
    }
    std::printf("pace ratio (median): %.3f\n", Bench::median(paces));
    Bench::report(QStringLiteral("users write"), writes, true);
    return 0;
}
