// The communicator's core image uploaded from the update page through the real transport to
// the simulated communicator, the link paced at one report per millisecond, five times over.
// Prints the upload time against the link floor and the pauses of the GUI thread during the
// upload: the median of the uploads' longest pauses with the machine's own longest stall beside
// it and, the upload being long, the median longest pause of each kind of event handled.
#include "LongestPause.h"
#include "app/FileChooser.h"
#include "app/Intervals.h"
#include "app/Logger.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/Ui_MainWindow.h"
#include "sim/DmiaWriter.h"
#include "sim/SimBus.h"
#include "sim/SimCommunicator.h"
#include "sim/SimDevice.h"
#include "sim/SimFirmware.h"
#include "sim/SimulatedSetup.h"
#include "support/ModalRecorder.h"
#include "support/RadioSession.h"
#include "update/OnlineUpdateWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <cstdio>

namespace {
constexpr int ImageSize = 1024 * 1024;

constexpr int Repetitions = 5;

// Each upload brings a version above the one the last installed.
QString writeCoreContainer(const QString &folder, quint16 version)
{
    DmiaWriter core;
    core.deviceType = SimFirmware::CoreType;
    core.hardwareVersion = SimFirmware::Hardware;
    core.firmwareVersion = version;
    core.wideAddresses = true;
    core.blocks = DmiaWriter::image(0x08000000, ImageSize, 64, 1);
    return DmiaWriter::write(folder + QStringLiteral("/core.dmia"), {core.container()});
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Logger::registerMetaType();
    Bench::TimedApplication app(argc, argv);
    QTemporaryDir folder;
    ModalRecorder boxes;
    Intervals::keepAliveMs = 600000;
    RadioSession session;
    SimulatedSetup &sim = session.sim;
    if (!session.logInAndLoad()) {
        std::puts("error: no login");
        return 1;
    }
    OnlineUpdateWidget *page = session.window()->form()->onlineUpdateWidget;
    if (!QTest::qWaitFor([&] { return page->partsModel()->rowCount() >= 6; }, 60000)) {
        std::puts("error: no firmware readout");
        return 1;
    }
    sim.bus().setReportInterval(std::chrono::milliseconds(1));
    // The upload runs from the erase answer to the device's receipt of the whole message.
    std::atomic<qint64> startNs{-1};
    std::atomic<qint64> endNs{-1};
    std::atomic<int> reportsAtStart{0};
    QElapsedTimer clock;
    clock.start();
    QObject::connect(
        &sim.communicator(), &SimCommunicator::commandReceived, &app,
        [&](const QByteArray &command) {
            const quint8 operation = quint8(command.at(0));
            if (operation == 0xC2 && startNs < 0) {
                reportsAtStart = sim.device().hostReports().size();
                startNs = clock.nsecsElapsed();
            } else if (operation == 0xBF && startNs >= 0 && endNs < 0) {
                endNs = clock.nsecsElapsed();
            }
        },
        Qt::DirectConnection);
    auto idle = [page, &session] {
        return page->findChild<QPushButton *>("pbOpen")->isEnabled() &&
               !page->findChild<QPushButton *>("pbUpdate")->isHidden() &&
               !session.overmind()->isUpdating();
    };

    QVector<Bench::Repetition> uploads;
    QVector<double> uploadMs;
    int reports = 0;
    for (int i = 0; i < Repetitions; ++i) {
        if (!QTest::qWaitFor(idle, 120000)) {
            std::puts("error: the update page did not come back");
            return 1;
        }
        const QString file = writeCoreContainer(folder.path(), quint16(0x0200 + i));
        FileChooser::setHandler([file](const FileChooser::Request &) { return QStringList{file}; });
        page->findChild<QPushButton *>("pbOpen")->click();
        FileChooser::clearHandler();
        page->partsModel()->item(0, 0)->setCheckState(Qt::Checked);
        startNs = -1;
        endNs = -1;
        uploads.append(
            Bench::measure([page] { page->findChild<QPushButton *>("pbUpdate")->click(); },
                           [&endNs] { return endNs >= 0; }, 0, 1200000));
        if (!uploads.last().finished) {
            std::puts("error: the upload did not finish");
            return 1;
        }
        reports = sim.device().hostReports().size() - reportsAtStart;
        uploadMs.append(double(endNs - startNs) / 1e6);
    }
    const double elapsedMs = Bench::median(uploadMs);
    std::printf("image bytes: %d\n", ImageSize);
    std::printf("upload reports: %d\n", reports);
    std::printf("upload ms (median): %.0f\n", elapsedMs);
    std::printf("floor ratio: %.3f\n", reports > 0 ? elapsedMs / reports : 0.0);
    Bench::report(QStringLiteral("upload"), uploads, true);
    return 0;
}
