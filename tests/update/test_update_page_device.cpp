#include "app/FileChooser.h"
#include "app/Intervals.h"
#include "app/Logger.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/Ui_MainWindow.h"
#include "journal/Journal.h"
#include "journal/JournalWidget.h"
#include "link/HIDInterface.h"
#include "link/Protocol.h"
#include "link/ProtocolTypes.h"
#include "radio/PartitionModel.h"
#include "sim/DmiaWriter.h"
#include "sim/SimCommunicator.h"
#include "sim/SimFirmware.h"
#include "sim/SimJournal.h"
#include "sim/SimPartitions.h"
#include "support/ModalRecorder.h"
#include "support/RadioSession.h"
#include "support/RussianScreen.h"
#include "support/TestFolder.h"
#include "update/DMIA.h"
#include "update/OnlineUpdateSetup.h"
#include "update/OnlineUpdateWidget.h"
#include "update/UpdateManager.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextEdit>
#include <QtEndian>
#include <QtTest>
#include <cstring>
#include <memory>

namespace {
constexpr int DeviceTimeout = 60000;
constexpr quint16 RepeaterId = 12; // type 30, hardware 1.2, in the simulated configuration

void saveScreenshot(QWidget *widget, const QString &name)
{
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    QFile::remove(path);
    QVERIFY(widget->grab().save(path, "PNG"));
}

struct Session : RadioSession
{
    Session() : RadioSession(true) {}

    OnlineUpdateWidget *page() { return ui()->onlineUpdateWidget; }
    template <typename T> T *child(const char *name)
    {
        return page()->findChild<T *>(QLatin1String(name));
    }
    QString status() { return child<QLabel>("lblStatus")->text(); }
    QString log() { return child<QTextEdit>("teNotify")->toPlainText(); }
    QStandardItemModel *parts() { return page()->partsModel(); }
    QStandardItemModel *devices() { return page()->deviceModel(); }
    bool journalFree()
    {
        // Its own state: a disconnected window disables the whole tab as well.
        return !ui()->journalWidget->findChild<QPushButton *>("pbReadAll")
                    ->testAttribute(Qt::WA_ForceDisabled);
    }
    bool idle()
    {
        return child<QPushButton>("pbStop")->isHidden() &&
               !child<QPushButton>("pbUpdate")->isHidden() &&
               child<QPushButton>("pbOpen")->isEnabled() && !overmind()->isUpdating() &&
               journalFree();
    }

    // Logged in with the update page shown and the parts read.
    bool logInAndLoad(int partRows = 6)
    {
        if (!logIn())
            return false;
        clickTab(ui()->tabUpdate);
        // The readout chain: Core first, then the other parts, all their answers in.
        return QTest::qWaitFor(
            [this, partRows] { return parts()->rowCount() >= partRows && headers().settled(); },
            DeviceTimeout);
    }

    void openFiles(const QStringList &files)
    {
        FileChooser::setHandler([files](const FileChooser::Request &) { return files; });
        child<QPushButton>("pbOpen")->click();
        FileChooser::clearHandler();
    }

    int partRow(const QString &name)
    {
        for (int row = 0; row < parts()->rowCount(); ++row)
            if (parts()->item(row, 1)->text() == name)
                return row;
        return -1;
    }
    void tickPart(const QString &name)
    {
        parts()->item(partRow(name), 0)->setCheckState(Qt::Checked);
    }
    int deviceRow(int id)
    {
        for (int row = 0; row < devices()->rowCount(); ++row)
            if (devices()->item(row, 0)->text().startsWith(QString::number(id + 1) + ". "))
                return row;
        return -1;
    }
    void update() { child<QPushButton>("pbUpdate")->click(); }
    // Until the returned guard goes, the device leaves the first report after each erase
    // unacknowledged, so the upload stalls where Stop can end it.
    std::unique_ptr<QObject> stallUploadAfterErase()
    {
        auto guard = std::make_unique<QObject>();
        SimDevice &device = sim.device();
        QObject::connect(
            &sim.communicator(), &SimCommunicator::commandReceived, guard.get(),
            [&device](const QByteArray &command) {
                if (quint8(command.at(0)) == 0xC2)
                    device.withholdAcks(1);
            },
            Qt::DirectConnection);
        return guard;
    }
};

// The page's texts as the program shows them, translated.
QString pageText(const char *text)
{
    return OnlineUpdateWidget::tr(text);
}

// What a text shows before its first argument.
QString leading(const QString &text)
{
    return text.section(QStringLiteral("%1"), 0, 0);
}

QStringList fittingFiles(const QString &name)
{
    return SimFirmware::writeFittingContainers(TestFolder::path(name));
}

s_fw_info infoOf(const QByteArray &record)
{
    s_fw_info info{};
    std::memcpy(&info, record.constData(), qMin(sizeof(info), size_t(record.size())));
    return info;
}

QByteArray imageOf(const QString &file)
{
    return DMIA::readAll(file, false).first()->image;
}

// A radio-device container for devices of this type.
QString radioContainer(const QString &name, quint16 type, quint16 hardware, quint16 version,
                       int imageSize = 4 * 1024)
{
    DmiaWriter radio;
    radio.deviceType = type;
    radio.hardwareVersion = hardware;
    radio.firmwareVersion = version;
    radio.deviceLine =
        QStringLiteral("Device: Tarvo, HW: %1.%2").arg(hardware >> 8).arg(hardware & 0xFF);
    radio.blocks = DmiaWriter::image(0x2000, imageSize, 48, 5);
    const QString folder = TestFolder::path(name);
    QDir().mkpath(folder);
    return DmiaWriter::write(folder + QStringLiteral("/radio.dmia"), {radio.container()});
}

// A web container for the communicator's web part.
QString webContainer(const QString &name)
{
    DmiaWriter web;
    web.deviceType = 59;
    web.hardwareVersion = SimFirmware::Hardware;
    web.firmwareVersion = 0x0102;
    web.rawLines = {"<html>", "<body>site</body>", "</html>"};
    const QString folder = TestFolder::path(name);
    QDir().mkpath(folder);
    return DmiaWriter::write(folder + QStringLiteral("/web.dmia"), {web.container()});
}

// Writes to the web part (its opening or its image) among the commands.
int webWrites(const SimCommunicator &device)
{
    int count = 0;
    for (const QByteArray &command : device.commandsOf(_FwWrite))
        if (command.size() >= 3 && qFromLittleEndian<quint16>(command.constData() + 1) == 20)
            ++count;
    return count;
}

// What the page does after an update road has ended.
enum class AfterRoad
{
    WebRefusedThenCore, // the web opening refused; the Core updated at once, Web unticked
    FailedPartUnticked, // the same, the user unticking the failed Web row by keyboard
    DonePartLeftOut,    // Web updated; the Core updated next, the done Web row still ticked
    FailedStatusLocked, // an erase refused, then the settings locked and unlocked
    RunningLocked,      // the settings locked and unlocked while the erase is awaited
    RadioThenCoreBusy,  // a radio device repeated its final report; the Core then refused busy
    PairThenCore,       // Core and Bootloader, the erase refused; then a radio device and the Core
    PairThenBootloader, // the same; then a radio device and the Bootloader
    DeviceEraseRefused, // a radio device's erase refused; Update pressed again
    JournalRead,        // the Core ticked, then the event journal read; Update pressed after it
};

// A main-device container of this kind for the simulated hardware.
QByteArray mainContainer(quint16 kind, quint16 version, int seed)
{
    DmiaWriter writer;
    writer.deviceType = kind;
    writer.hardwareVersion = SimFirmware::Hardware;
    writer.firmwareVersion = version;
    if (kind == 59)
        writer.rawLines = {"<html>", "<body>site</body>", "</html>"};
    else
        writer.blocks = DmiaWriter::image(0x2000, 8 * 1024, 48, seed);
    return writer.container();
}

QByteArray headerAndLinesOf(const QString &file)
{
    const DMIA::SPtr dmia = DMIA::readAll(file, false).first();
    QByteArray data = dmia->header();
    for (const QByteArray &line : dmia->lines())
        data += line;
    return data;
}
} // namespace

Q_DECLARE_METATYPE(AfterRoad)

// The update page against the simulated communicator through the real transport.
class TestUpdatePageDevice : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModalRecorder> boxes;

private slots:
    void initTestCase() { Logger::registerMetaType(); }
    void init()
    {
        Intervals::keepAliveMs = 600000;
        QSettings().clear();
        boxes = std::make_unique<ModalRecorder>();
    }
    void cleanup()
    {
        FileChooser::clearHandler();
        boxes.reset();
    }

    void loadsAndUpdatesTheCore();
    void coreWithBootloaderUploadsBothImages();
    void radioDeviceIsUpdatedFromTheHeldFirmware();
    void failuresLeaveThePageIdle();
    void repeaterTakesNewerHardwareFirmwareOnce();
    void heldFirmwareThatNeverFitsEndsTheRun();
    void lteUploadCompletesAfterStop();
    void oversizeImageIsRefusedBeforeTheErase();
    void repeatedFinalReportLeavesTheNextDeviceAlone();
    void roadEndLeavesNothingBehind_data();
    void roadEndLeavesNothingBehind();
    void lteCoreRowRunsOnlyItsCore_data();
    void lteCoreRowRunsOnlyItsCore();
    void partRowAfterRefusedReadout_data();
    void partRowAfterRefusedReadout();
    void progressBeyondAHundredIsNoResult_data();
    void progressBeyondAHundredIsNoResult();
    void loadKeepsTheDeviceState_data();
    void loadKeepsTheDeviceState();
};

void TestUpdatePageDevice::loadsAndUpdatesTheCore()
{
    Session session;
    QVERIFY(session.logInAndLoad());
    // The bootloader answers the login's own readout first, the core is put on top.
    QCOMPARE(session.parts()->item(0, 1)->text(), pageText("Core"));
    QCOMPARE(session.parts()->item(1, 1)->text(), pageText("Bootloader"));
    QCOMPARE(session.parts()->item(0, 2)->text().left(4), QStringLiteral("1.04"));

    const QStringList files = fittingFiles("core");
    session.openFiles(files);
    QCOMPARE(session.status(), pageText("%1 firmwares loaded from file").arg(3));
    const auto coreLoaded = session.parts()->item(0, 4)->data(Qt::UserRole + 1).value<pDMIA>();
    QVERIFY(coreLoaded);
    QCOMPARE(coreLoaded->deviceType(), quint8(SimFirmware::CoreType));
    QCOMPARE(session.parts()->item(1, 4)->data(Qt::UserRole + 1).value<pDMIA>()->deviceType(),
             quint8(SimFirmware::BootloaderType));
    const int vibration = session.deviceRow(SimFirmware::RadioDeviceId);
    QVERIFY(vibration >= 0);
    QVERIFY(session.devices()->item(vibration, 4)->isEnabled());
    QVERIFY(session.devices()
                ->item(vibration, 4)
                ->text()
                .startsWith(pageText("hw %1.%2, ").arg("1", "02") +
                            pageText("fw %1.%2 (%3 %4)").arg("1", "21").section(" (", 0, 0)));
    saveScreenshot(session.page(), "update_page_loaded.png");
    // Build dates name the weekday in Russian too, whatever the system's language.
    VERIFY_RUSSIAN_ONLY(session.page());
    // The messages' box says what it is, as the lists beside it do.
    auto *notifyCaption = session.child<QLabel>("lblNotify");
    QVERIFY(notifyCaption && notifyCaption->isVisible());
    QCOMPARE(notifyCaption->buddy(), session.child<QTextEdit>("teNotify"));
    QCOMPARE(notifyCaption->text(), pageText("Update log:"));

    // Idle, the progress bar is no empty box; it shows while the upload runs.
    auto *progress = session.child<QProgressBar>("pbProgress");
    QVERIFY(!progress->isVisible());
    bool shownRunning = false;
    QObject::connect(progress, &QProgressBar::valueChanged, progress, [&](int value) {
        if (value > 0 && progress->isVisible())
            shownRunning = true;
    });

    session.sim.firmware().setInstalledVersion(15, 0x0105);
    session.tickPart(pageText("Core"));
    QVERIFY(session.child<QPushButton>("pbUpdate")->isEnabled());
    session.update();
    QVERIFY(!session.journalFree());
    QTRY_COMPARE_WITH_TIMEOUT(session.status(), pageText("Update complete"), DeviceTimeout);
    QCOMPARE(session.sim.firmware().erases(0), 1);
    QCOMPARE(session.sim.firmware().written(0), imageOf(files.at(0)));
    QCOMPARE(session.sim.firmware().installs(4), 1);
    QTRY_COMPARE_WITH_TIMEOUT(session.parts()->item(0, 2)->text().left(4), QStringLiteral("1.05"),
                              DeviceTimeout);
    QVERIFY(session.idle());
    QVERIFY(shownRunning);
    QCOMPARE(progress->isVisible(), progress->value() > 0);

    // A new load without a core container leaves nothing of the earlier one to tick.
    session.openFiles({files.at(2)});
    QVERIFY(!session.parts()->item(0, 4)->data(Qt::UserRole + 1).value<pDMIA>());
    session.child<QPushButton>("pbOnlyDeprecated")->click();
    QCOMPARE(session.parts()->item(0, 0)->checkState(), Qt::Unchecked);
}

// The image after the core is the Bootloader row's, wherever that row stands.
void TestUpdatePageDevice::coreWithBootloaderUploadsBothImages()
{
    Session session;
    QVERIFY(session.logInAndLoad());
    // The rows in another order: the Bootloader answer arrives last, behind the Radio row.
    session.page()->clear();
    session.page()->onFwVersionUpdated(15, infoOf(session.sim.communicator().record(0x34, 15)));
    QTRY_VERIFY_WITH_TIMEOUT(session.parts()->rowCount() >= 5, DeviceTimeout);
    session.page()->onFwVersionUpdated(16, infoOf(session.sim.communicator().record(0x34, 16)));
    QCOMPARE(session.parts()->item(1, 1)->text(), pageText("Radio"));
    QCOMPARE(session.partRow(pageText("Bootloader")), 5);
    const QStringList files = fittingFiles("both");
    session.openFiles(files);
    session.tickPart(pageText("Core"));
    session.tickPart(pageText("Bootloader"));
    session.update();
    QTRY_COMPARE_WITH_TIMEOUT(session.status(), pageText("Update complete"), DeviceTimeout);
    QCOMPARE(session.sim.firmware().written(0), imageOf(files.at(0)));
    QCOMPARE(session.sim.firmware().written(19), imageOf(files.at(1)));
    QVERIFY(session.sim.firmware().written(2).isEmpty());
    QVERIFY(session.idle());
}

void TestUpdatePageDevice::radioDeviceIsUpdatedFromTheHeldFirmware()
{
    Session session;
    QVERIFY(session.logInAndLoad());
    const QStringList files = fittingFiles("radio");
    const int row = session.deviceRow(SimFirmware::RadioDeviceId);
    // The same container twice: listed once, offered twice in the row's choice.
    session.openFiles({files.at(2), files.at(2)});
    QCOMPARE(session.page()->firmwareListModel()->rowCount(), 1);
    QCOMPARE(session.devices()->item(row, 4)->data(Qt::UserRole).toStringList().size(), 2);
    auto *view = session.child<QTableView>("tvUpdate");
    const QModelIndex choice = session.devices()->index(row, 4);
    view->scrollTo(choice);
    view->edit(choice);
    auto *combo = view->findChild<QComboBox *>();
    QVERIFY(combo);
    QCOMPARE(combo->count(), 2);
    saveScreenshot(session.page(), "update_page_loaded_choice.png");
    QTest::keyClick(combo, Qt::Key_Escape);

    session.openFiles(files);
    session.devices()->item(row, 0)->setCheckState(Qt::Checked);
    session.update();
    // The device first takes the firmware as identifier 3, then reads it back as 13.
    QTRY_VERIFY_WITH_TIMEOUT(!session.sim.firmware().written(3).isEmpty(), DeviceTimeout);
    QCOMPARE(session.sim.firmware().written(3), headerAndLinesOf(files.at(2)));
    QTRY_VERIFY_WITH_TIMEOUT(
        session.devices()->item(row, 3)->text().startsWith(leading(pageText("Progress: %1%"))),
        DeviceTimeout);
    saveScreenshot(session.page(), "update_page_mid_upload.png");
    QTRY_COMPARE_WITH_TIMEOUT(session.devices()->item(row, 3)->text(),
                              pageText("Update completed successfully"), DeviceTimeout);
    QCOMPARE(session.devices()->item(row, 2)->text(), QStringLiteral("1.21"));
    QCOMPARE(session.devices()->item(row, 0)->background().color(),
             OnlineUpdateWidget::SucceededColor);
    QTRY_COMPARE_WITH_TIMEOUT(session.status(), pageText("Update complete"), DeviceTimeout);
    QVERIFY(session.idle());
    QVERIFY(session.child<QLabel>("lblLoadedFirm")->text().contains("1.21"));
    saveScreenshot(session.page(), "update_page_radio_device_updated.png");
}

// Each way an update can fail ends with the page idle and the journal free, and the next
// update still works.
void TestUpdatePageDevice::failuresLeaveThePageIdle()
{
    Session session;
    QVERIFY(session.logInAndLoad());
    const QStringList files = fittingFiles("faults");
    SimFirmware &firmware = session.sim.firmware();

    // A damaged container: the reader's own message in the box, nothing loaded.
    const QString damaged = TestFolder::path(QStringLiteral("faults")) + "/damaged.dmia";
    {
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Device: Core, HW: 1.0\nAAAA\n");
    }
    session.openFiles({damaged});
    QCOMPARE(boxes->count("critical"), 1);
    QCOMPARE(boxes->seen.last().text, DMIA::tr("Header crc is broken"));
    QCOMPARE(session.status(), pageText("%1 firmwares loaded from file").arg(0));
    QVERIFY(session.idle());

    // Nothing ticked: nothing is sent and the journal stays free.
    session.page()->onUpdateClicked();
    QCOMPARE(session.status(), pageText("Current firmware not found"));
    QVERIFY(session.idle());

    // A refused erase writes nothing.
    session.openFiles(files);
    firmware.setEraseCode(26);
    session.tickPart(pageText("Core"));
    session.update();
    QTRY_COMPARE_WITH_TIMEOUT(session.status(), pageText("Flash erase failed"), DeviceTimeout);
    QVERIFY(firmware.written(0).isEmpty());
    QVERIFY(session.idle());
    firmware.setEraseCode(0);

    // The device reports the install as failed.
    session.openFiles(files);
    firmware.setInstallFails(true);
    session.tickPart(pageText("Core"));
    session.update();
    QTRY_COMPARE_WITH_TIMEOUT(boxes->count("warning"), 1, DeviceTimeout);
    QCOMPARE(boxes->seen.last().text, pageText("Update failed"));
    QVERIFY(session.idle());
    firmware.setInstallFails(false);

    // The communicator stays busy: three retries, then the device update is aborted.
    session.openFiles(files);
    session.sim.communicator().failNext(0xC0, 31, 4);
    const int row = session.deviceRow(SimFirmware::RadioDeviceId);
    session.devices()->item(row, 0)->setCheckState(Qt::Checked);
    session.update();
    QTRY_VERIFY_WITH_TIMEOUT(
        session.devices()->item(row, 3)->text().startsWith(leading(pageText("Error occurred: %1"))),
        DeviceTimeout);
    QCOMPARE(session.log().count(leading(UpdateManager::tr("Attempt %1 to start the update"))), 3);
    QTRY_VERIFY_WITH_TIMEOUT(!session.sim.communicator().commandsOf(0xC1).isEmpty(), DeviceTimeout);
    QVERIFY(session.idle());

    // The device stops acknowledging in the middle of the upload; Stop ends the wait.
    session.openFiles(files);
    auto guard = session.stallUploadAfterErase();
    session.tickPart(pageText("Core"));
    session.update();
    QTRY_VERIFY_WITH_TIMEOUT(session.child<QPushButton>("pbStop")->isEnabled(), DeviceTimeout);
    guard.reset();
    session.child<QPushButton>("pbStop")->click();
    QTRY_VERIFY_WITH_TIMEOUT(session.idle(), DeviceTimeout);
    QCOMPARE(session.sim.firmware().installs(4), 1);

    // The next update works.
    session.openFiles(files);
    session.tickPart(pageText("Core"));
    session.update();
    QTRY_COMPARE_WITH_TIMEOUT(session.status(), pageText("Update complete"), DeviceTimeout);
    QVERIFY(session.idle());

    // An unplug in the middle clears the page and its update, and the labels of the device
    // that went show their captions alone.
    const QStringList captions = {pageText("Korvel GSM"), pageText("Version:"),
                                  pageText("Execution:"), pageText("Modification:"),
                                  pageText("Serial number:")};
    const auto deviceLabels = [&session] {
        QStringList texts;
        for (const char *name :
             {"lblType", "lblVersion", "lblExecution", "lblModification", "lblSerial"})
            texts << session.child<QLabel>(name)->text();
        return texts;
    };
    QVERIFY(deviceLabels().at(1).startsWith(leading(pageText("Version: <b>%1.%2</b>"))));
    QVERIFY(deviceLabels() != captions);
    session.openFiles(files);
    session.tickPart(pageText("Core"));
    session.update();
    session.sim.unplug();
    QTRY_VERIFY_WITH_TIMEOUT(session.parts()->rowCount() == 0, DeviceTimeout);
    QVERIFY(!session.overmind()->isUpdating());
    QVERIFY(session.journalFree());
    QCOMPARE(deviceLabels(), captions);
}

// A repeater of hardware 1.2 or later takes any firmware from 1.3 on: the firmware loaded for
// it is the one it is updated from, not loaded again.
void TestUpdatePageDevice::repeaterTakesNewerHardwareFirmwareOnce()
{
    Session session;
    QVERIFY(session.logInAndLoad());
    const int row = session.deviceRow(RepeaterId);
    QVERIFY(row >= 0);
    session.openFiles({radioContainer("repeater", 30, 0x0200, 0x0104)});
    QVERIFY(session.devices()->item(row, 4)->isEnabled());
    session.devices()->item(row, 0)->setCheckState(Qt::Checked);
    session.update();
    QTRY_COMPARE_WITH_TIMEOUT(session.devices()->item(row, 3)->text(),
                              OnlineUpdateWidget::tr("Update completed successfully"),
                              DeviceTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(session.status(), OnlineUpdateWidget::tr("Update complete"),
                              DeviceTimeout);
    QCOMPARE(session.sim.firmware().erases(3), 1);
    QCOMPARE(session.sim.firmware().radioUpdates(RepeaterId), 1);
    QVERIFY(session.idle());
}

// The communicator keeps reporting firmware the device cannot take: the device fails once the
// container was loaded for it, and the run ends instead of loading it again.
void TestUpdatePageDevice::heldFirmwareThatNeverFitsEndsTheRun()
{
    Session session;
    session.sim.communicator().setRecord(0x34, 13, SimFirmware::partInfo(4, 0x0102, 0x0100, 1));
    session.sim.firmware().setKeepsHeldFirmware(true);
    QVERIFY(session.logInAndLoad());
    const int row = session.deviceRow(SimFirmware::RadioDeviceId);
    session.openFiles(fittingFiles("stale"));
    session.devices()->item(row, 0)->setCheckState(Qt::Checked);
    session.update();
    // The run ends saying that its device failed.
    QTRY_COMPARE_WITH_TIMEOUT(
        session.status(), OnlineUpdateWidget::tr("Update finished; devices that failed: %1").arg(1),
        DeviceTimeout);
    QCOMPARE(session.devices()->item(row, 3)->text(), OnlineUpdateWidget::tr("Update failed"));
    QCOMPARE(session.sim.firmware().erases(3), 1);
    QCOMPARE(session.sim.firmware().radioUpdates(SimFirmware::RadioDeviceId), 0);
    QVERIFY(session.idle());
}

// The LTE communicator takes 59 payload bytes per report; a stop recreates the writer, which
// keeps that size, so the next upload is counted and completed.
void TestUpdatePageDevice::lteUploadCompletesAfterStop()
{
    Session session;
    QByteArray board = session.sim.communicator().record(0x34, 16);
    board[58] = char(47);
    session.sim.communicator().setRecord(0x34, 16, board);
    session.sim.device().setPayloadSize(59);
    QVERIFY(session.logInAndLoad(3));
    QTRY_COMPARE_WITH_TIMEOUT(session.child<QLabel>("lblType")->text(),
                              OnlineUpdateWidget::tr("Korvel LTE"), DeviceTimeout);
    const int row = session.deviceRow(SimFirmware::RadioDeviceId);
    const QStringList files = fittingFiles("lte");
    session.openFiles(files);

    // The device stops acknowledging in the middle of the upload; Stop ends it.
    SimDevice &device = session.sim.device();
    auto guard = session.stallUploadAfterErase();
    session.devices()->item(row, 0)->setCheckState(Qt::Checked);
    session.update();
    QTRY_VERIFY_WITH_TIMEOUT(session.child<QPushButton>("pbStop")->isEnabled(), DeviceTimeout);
    guard.reset();
    session.child<QPushButton>("pbStop")->click();
    QTRY_VERIFY_WITH_TIMEOUT(session.idle(), DeviceTimeout);

    device.clearRecords();
    session.openFiles(files);
    session.devices()->item(row, 0)->setCheckState(Qt::Checked);
    session.update();
    QTRY_COMPARE_WITH_TIMEOUT(session.devices()->item(row, 3)->text(),
                              OnlineUpdateWidget::tr("Update completed successfully"),
                              DeviceTimeout);
    QCOMPARE(session.sim.firmware().written(3), headerAndLinesOf(files.at(2)));
    for (const QByteArray &report : device.hostReports())
        QVERIFY(quint8(report.at(4)) <= 59);
    QTRY_COMPARE_WITH_TIMEOUT(session.status(), OnlineUpdateWidget::tr("Update complete"),
                              DeviceTimeout);
    QVERIFY(session.idle());
}

// An image needing more reports than one message may have is refused with a box naming it,
// before the flash is erased.
void TestUpdatePageDevice::oversizeImageIsRefusedBeforeTheErase()
{
    Session session;
    QVERIFY(session.logInAndLoad());
    const int row = session.deviceRow(SimFirmware::RadioDeviceId);
    const QString file = radioContainer("oversize", SimFirmware::RadioDeviceType,
                                        SimFirmware::RadioDeviceHardware, 0x0116, 4 * 1024 * 1024);
    session.openFiles({file});
    session.devices()->item(row, 0)->setCheckState(Qt::Checked);
    session.update();
    QCOMPARE(boxes->count("critical"), 1);
    const QString size = QString::number(headerAndLinesOf(file).size());
    QVERIFY2(boxes->seen.last().text.contains(size), qPrintable(boxes->seen.last().text));
    QCOMPARE(session.status(), boxes->seen.last().text);
    QVERIFY(session.idle());
    QCOMPARE(session.sim.firmware().erases(3), 0);
}

// A device repeating its final report is checked once; the next device is updated normally.
void TestUpdatePageDevice::repeatedFinalReportLeavesTheNextDeviceAlone()
{
    Session session;
    QVERIFY(session.logInAndLoad());
    session.sim.firmware().setRepeatsFinalReport(true);
    // Devices 0 and 29 are both of type 4 with hardware 1.2.
    const int first = session.deviceRow(0);
    const int second = session.deviceRow(29);
    session.openFiles({radioContainer("repeat", 4, 0x0102, 0x0121)});
    session.devices()->item(first, 0)->setCheckState(Qt::Checked);
    session.devices()->item(second, 0)->setCheckState(Qt::Checked);
    session.update();
    QTRY_COMPARE_WITH_TIMEOUT(session.status(), OnlineUpdateWidget::tr("Update complete"),
                              3 * DeviceTimeout);
    QCOMPARE(session.devices()->item(first, 3)->text(),
             OnlineUpdateWidget::tr("Update completed successfully"));
    QCOMPARE(session.devices()->item(second, 3)->text(),
             OnlineUpdateWidget::tr("Update completed successfully"));
    QCOMPARE(session.sim.firmware().radioUpdates(0), 1);
    QCOMPARE(session.sim.firmware().radioUpdates(29), 1);
    QCOMPARE(session.sim.firmware().erases(3), 1);
    QVERIFY(session.idle());
}

void TestUpdatePageDevice::roadEndLeavesNothingBehind_data()
{
    QTest::addColumn<AfterRoad>("after");
    QTest::newRow("web opening refused, the Core updated at once") << AfterRoad::WebRefusedThenCore;
    QTest::newRow("web opening refused, its row unticked, the Core updated")
        << AfterRoad::FailedPartUnticked;
    QTest::newRow("web updated, then the Core alone") << AfterRoad::DonePartLeftOut;
    QTest::newRow("erase refused, settings locked and unlocked") << AfterRoad::FailedStatusLocked;
    QTest::newRow("settings locked and unlocked while the erase waits") << AfterRoad::RunningLocked;
    QTest::newRow("radio update with a repeated final report, then the Core refused busy")
        << AfterRoad::RadioThenCoreBusy;
    QTest::newRow("Core and Bootloader failed, then a radio device and the Core")
        << AfterRoad::PairThenCore;
    QTest::newRow("Core and Bootloader failed, then a radio device and the Bootloader")
        << AfterRoad::PairThenBootloader;
    QTest::newRow("radio device's erase refused, Update pressed again")
        << AfterRoad::DeviceEraseRefused;
    QTest::newRow("the Core ticked, the event journal read, then Update") << AfterRoad::JournalRead;
}

// What an ended road scheduled never acts in the next one; the rows it failed are the user's
// again, and Update runs exactly what is shown ticked and enabled; the lock's words never
// leave an empty or false status behind.
void TestUpdatePageDevice::roadEndLeavesNothingBehind()
{
    QFETCH(AfterRoad, after);
    Session session;
    QVERIFY(session.logInAndLoad());
    SimFirmware &firmware = session.sim.firmware();
    SimCommunicator &device = session.sim.communicator();
    QStringList files = fittingFiles("after");
    files << webContainer("after");
    session.openFiles(files);
    auto *parts = session.child<QTableView>("tvMasters");
    QStandardItem *web = session.parts()->item(session.partRow(pageText("Web")), 0);
    QStandardItem *core = session.parts()->item(session.partRow(pageText("Core")), 0);
    QVERIFY(web->isEnabled() && core->isEnabled());
    // Space on the cell, as the user ticks and unticks by keyboard.
    const auto toggle = [parts](QStandardItem *item) {
        parts->setFocus();
        parts->setCurrentIndex(item->index());
        QTest::keyClick(parts, Qt::Key_Space);
    };
    const auto locked = [&session](bool lock) { session.overmind()->setSettingsLocked(lock); };

    if (after == AfterRoad::FailedStatusLocked) {
        firmware.setEraseCode(26);
        toggle(core);
        session.update();
        QTRY_COMPARE_WITH_TIMEOUT(session.status(), pageText("Flash erase failed"), DeviceTimeout);
        QVERIFY(session.idle());
        locked(true);
        QCOMPARE(session.status(),
                 pageText("Changing settings is only available when all sections are untaken"));
        locked(false);
        QCOMPARE(session.status(), pageText("Flash erase failed"));
        return;
    }
    if (after == AfterRoad::RunningLocked) {
        device.silence(_FwEraseFlash);
        toggle(core);
        session.update();
        QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_FwEraseFlash).size(), 1, DeviceTimeout);
        const QString running = session.status();
        locked(true);
        QVERIFY(session.page()->isEnabled());
        locked(false);
        QCOMPARE(session.status(), running);
        device.unsilence(_FwEraseFlash);
        device.send(SimCommunicator::message(_FwEraseFlash, 0, QByteArray(2, '\0')));
        QTRY_COMPARE_WITH_TIMEOUT(session.status(), pageText("Update complete"), DeviceTimeout);
        return;
    }
    if (after == AfterRoad::RadioThenCoreBusy) {
        firmware.setRepeatsFinalReport(true);
        const int radio = session.deviceRow(SimFirmware::RadioDeviceId);
        session.devices()->item(radio, 0)->setCheckState(Qt::Checked);
        session.update();
        QTRY_COMPARE_WITH_TIMEOUT(session.status(), pageText("Update complete"), DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(session.idle(), DeviceTimeout);
        QVERIFY(session.page()->updateManager()->isIdle());
        // At once the Core, its image refused: another update is running in the device.
        toggle(core);
        QCOMPARE(core->checkState(), Qt::Checked);
        device.failNext(_FwWrite, UpdateManager::BusyCode);
        session.update();
        QTRY_VERIFY_WITH_TIMEOUT(session.idle(), DeviceTimeout);
        const QString refused =
            Protocol::firmwareUpdateErrorString(e_m_err(UpdateManager::BusyCode)) +
            pageText(" Code: %1").arg(UpdateManager::BusyCode);
        QCOMPARE(session.status(), refused);
        QVERIFY(firmware.written(0).isEmpty());
        QCOMPARE(firmware.installs(4), 0);
        QVERIFY(
            !session.log().contains(leading(UpdateManager::tr("Attempt %1 to start the update"))));
        return;
    }
    auto *update = session.child<QPushButton>("pbUpdate");
    const int radio = session.deviceRow(SimFirmware::RadioDeviceId);
    QStandardItem *radioTick = session.devices()->item(radio, 0);
    if (after == AfterRoad::DeviceEraseRefused) {
        firmware.setEraseCode(26);
        radioTick->setCheckState(Qt::Checked);
        session.update();
        QTRY_COMPARE_WITH_TIMEOUT(session.status(), pageText("Flash erase failed"), DeviceTimeout);
        QVERIFY(session.idle());
        // Still ticked and enabled: Update runs it again.
        QVERIFY(radioTick->isEnabled() && radioTick->checkState() == Qt::Checked);
        QVERIFY(update->isEnabled());
        firmware.setEraseCode(0);
        session.update();
        QTRY_COMPARE_WITH_TIMEOUT(session.devices()->item(radio, 3)->text(),
                                  pageText("Update completed successfully"), DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(session.status(), pageText("Update complete"), DeviceTimeout);
        QCOMPARE(firmware.radioUpdates(SimFirmware::RadioDeviceId), 1);
        return;
    }
    if (after == AfterRoad::JournalRead) {
        toggle(core);
        QVERIFY(update->isEnabled());
        SimJournal::of(device)->fill(40);
        QSignalSpy read(session.overmind()->journal(), &Journal::loadingFinished);
        auto *readAll = session.ui()->journalWidget->findChild<QPushButton *>("pbReadAll");
        QTRY_VERIFY_WITH_TIMEOUT(readAll->isEnabled(), DeviceTimeout);
        readAll->click();
        QTRY_VERIFY_WITH_TIMEOUT(read.count() > 0, DeviceTimeout);
        QVERIFY(session.settle());
        // The read is over: the page is the user's again, its ticks as they were.
        QCOMPARE(core->checkState(), Qt::Checked);
        QVERIFY(update->isEnabled());
        QVERIFY(session.child<QPushButton>("pbSelectAll")->isEnabled());
        session.update();
        QTRY_COMPARE_WITH_TIMEOUT(firmware.installs(4), 1, DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(session.status(), pageText("Update complete"), DeviceTimeout);
        return;
    }
    if (after == AfterRoad::PairThenCore || after == AfterRoad::PairThenBootloader) {
        QStandardItem *boot = session.parts()->item(session.partRow(pageText("Bootloader")), 0);
        firmware.setEraseCode(26);
        toggle(core);
        toggle(boot);
        session.update();
        QTRY_COMPARE_WITH_TIMEOUT(session.status(), pageText("Flash erase failed"), DeviceTimeout);
        QVERIFY(session.idle());
        QVERIFY(update->isEnabled());
        firmware.setEraseCode(0);
        // The next road takes a radio device first, then one part of the pair alone: what the
        // failed road chose for the pair has no say in it.
        const bool coreNext = after == AfterRoad::PairThenCore;
        toggle(coreNext ? boot : core);
        QCOMPARE(core->checkState(), coreNext ? Qt::Checked : Qt::Unchecked);
        QCOMPARE(boot->checkState(), coreNext ? Qt::Unchecked : Qt::Checked);
        radioTick->setCheckState(Qt::Checked);
        session.update();
        QTRY_COMPARE_WITH_TIMEOUT(session.status(), pageText("Update complete"), DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(session.idle(), DeviceTimeout);
        QCOMPARE(firmware.radioUpdates(SimFirmware::RadioDeviceId), 1);
        QCOMPARE(firmware.installs(4), int(coreNext));
        QCOMPARE(firmware.erases(19), int(!coreNext));
        QCOMPARE(firmware.written(19).isEmpty(), coreNext);
        QCOMPARE(firmware.installs(6), int(!coreNext));
        return;
    }

    // The first road: Web alone, refused at its opening write or done.
    toggle(web);
    QCOMPARE(web->checkState(), Qt::Checked);
    if (after != AfterRoad::DonePartLeftOut)
        device.failNext(_FwWrite, 26);
    session.update();
    if (after == AfterRoad::DonePartLeftOut) {
        QTRY_COMPARE_WITH_TIMEOUT(session.status(), pageText("Update complete"), DeviceTimeout);
        QCOMPARE(firmware.installs(0x16), 1);
        QTRY_COMPARE_WITH_TIMEOUT(web->background().color(), OnlineUpdateWidget::SucceededColor,
                                  DeviceTimeout);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!device.commandsOf(_FwWrite).isEmpty(), DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(session.idle(), DeviceTimeout);
        QCOMPARE(web->background().color(), OnlineUpdateWidget::FailedColor);
    }

    // The next road at once: the Core alone, its erase held so that the road still runs
    // past the moment the first road's image would have followed its opening.
    device.clearCommands();
    const int webInstalls = firmware.installs(0x16);
    if (after == AfterRoad::WebRefusedThenCore)
        session.child<QPushButton>("pbDeselectAll")->click();
    else if (after == AfterRoad::FailedPartUnticked) {
        // The failed row is the user's again.
        QVERIFY(web->isEnabled());
        toggle(web);
    }
    toggle(core);
    QCOMPARE(core->checkState(), Qt::Checked);
    QVERIFY(web->checkState() == Qt::Unchecked || !web->isEnabled());
    device.silence(_FwEraseFlash);
    session.update();
    // A tick of the erase's progress every 150 ms: past the moment the first road's image
    // would follow its opening, 2 s after that road began; such an image would go out ahead
    // of the Core's.
    QTRY_VERIFY_WITH_TIMEOUT(session.child<QProgressBar>("pbProgress")->value() >= 15,
                             DeviceTimeout);
    device.unsilence(_FwEraseFlash);
    device.send(SimCommunicator::message(_FwEraseFlash, 0, QByteArray(2, '\0')));
    QTRY_COMPARE_WITH_TIMEOUT(firmware.installs(4), 1, DeviceTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(session.idle(), DeviceTimeout);
    QCOMPARE(session.status(), pageText("Update complete"));
    QCOMPARE(firmware.installs(0x16), webInstalls);
    QCOMPARE(webWrites(device), 0);
    QCOMPARE(firmware.written(0), imageOf(files.at(0)));
}

void TestUpdatePageDevice::loadKeepsTheDeviceState_data()
{
    QTest::addColumn<int>("mainState");
    QTest::addColumn<bool>("locked");
    QTest::newRow("partition taken") << 16 << true;
    QTest::newRow("partition in alarm") << 21 << true;
    QTest::newRow("partition free") << 8 << false;
}

// A radio device's row shows its device's state whatever is loaded: a locked one is not
// offered for the update by a load, a free one is.
void TestUpdatePageDevice::loadKeepsTheDeviceState()
{
    QFETCH(int, mainState);
    QFETCH(bool, locked);
    Session session;
    QVERIFY(session.logInAndLoad());
    const int row = session.deviceRow(SimFirmware::RadioDeviceId);
    const Sensor::SPtr sensor =
        session.overmind()->partitionModel()->sensor(SimFirmware::RadioDeviceId);
    QVERIFY(row >= 0 && sensor);
    SimPartitions::of(session.device())->pushStatus(sensor->devicePartition(), quint16(mainState));
    const QString state = locked ? pageText("Locked") : pageText("Connected");
    QTRY_COMPARE_WITH_TIMEOUT(session.devices()->item(row, 3)->text(), state, DeviceTimeout);
    QStandardItem *tick = session.devices()->item(row, 0);
    // Twice: the second load clears what the first one published.
    const QStringList files = fittingFiles("state");
    for (int load = 0; load < 2; ++load) {
        session.openFiles(files);
        QCOMPARE(session.devices()->item(row, 3)->text(), state);
        QCOMPARE(tick->isEnabled(), !locked);
    }
    session.child<QPushButton>("pbSelectAll")->click();
    QCOMPARE(tick->checkState(), locked ? Qt::Unchecked : Qt::Checked);
}

QTEST_MAIN(TestUpdatePageDevice)

void TestUpdatePageDevice::lteCoreRowRunsOnlyItsCore_data()
{
    QTest::addColumn<bool>("withCore");
    QTest::addColumn<quint16>("otherKind");
    QTest::newRow("bootloader after the core") << true << quint16(47);
    QTest::newRow("radio module after the core") << true << quint16(39);
    QTest::newRow("full flash image after the core") << true << quint16(61);
    QTest::newRow("web data after the core") << true << quint16(59);
    QTest::newRow("bootloader alone") << false << quint16(47);
    QTest::newRow("full flash image alone") << false << quint16(61);
}

// An LTE communicator whose core reports kind 36: its Core row holds the core image alone,
// whatever else the file brings, and ticked it erases, writes and installs the core once.
void TestUpdatePageDevice::lteCoreRowRunsOnlyItsCore()
{
    QFETCH(bool, withCore);
    QFETCH(quint16, otherKind);
    Session session;
    QByteArray board = session.sim.communicator().record(0x34, 16);
    board[58] = char(47);
    session.sim.communicator().setRecord(0x34, 16, board);
    session.sim.communicator().setRecord(
        0x34, 15, SimFirmware::partInfo(36, SimFirmware::Hardware, 0x0104, 310));
    session.sim.device().setPayloadSize(59);
    QVERIFY(session.logInAndLoad(3));
    const QString folder = TestFolder::path("lte-core");
    QDir().mkpath(folder);
    QList<QByteArray> containers;
    if (withCore)
        containers << mainContainer(36, 0x0105, 3);
    containers << mainContainer(otherKind, 0x0102, 4);
    session.openFiles({DmiaWriter::write(folder + "/parts.dmia", containers)});

    const int core = session.partRow(pageText("Core"));
    QVERIFY(core >= 0);
    const pDMIA held = session.parts()->item(core, 4)->data(Qt::UserRole + 1).value<pDMIA>();
    if (!withCore) {
        QVERIFY(!held);
        QVERIFY(!session.parts()->item(core, 0)->isEnabled());
        return;
    }
    QVERIFY(held);
    QCOMPARE(held->deviceType(), quint8(36));

    SimFirmware &firmware = session.sim.firmware();
    firmware.setInstalledVersion(15, 0x0105);
    session.tickPart(pageText("Core"));
    session.update();
    QTRY_COMPARE_WITH_TIMEOUT(session.status(), pageText("Update complete"), DeviceTimeout);
    QVERIFY(session.idle());
    QCOMPARE(firmware.erases(0), 1);
    QCOMPARE(firmware.installs(4), 1);
    QCOMPARE(firmware.erases(19) + firmware.erases(2), 0);
    QCOMPARE(firmware.installs(6) + firmware.installs(8) + firmware.installs(0x16), 0);
    QVERIFY(firmware.written(21).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(session.parts()->item(core, 1)->background().color(),
                              OnlineUpdateWidget::SucceededColor, DeviceTimeout);
}

void TestUpdatePageDevice::partRowAfterRefusedReadout_data()
{
    QTest::addColumn<int>("refused");
    QTest::newRow("every read answered") << 0;
    QTest::newRow("the first two reads refused") << 2;
}

// The device refuses the first version reads (busy at login); the page asks again. A row made
// from a refused read holds the part the device then reports, the part containers are matched
// against, as a row read at once does.
void TestUpdatePageDevice::partRowAfterRefusedReadout()
{
    QFETCH(int, refused);
    Session session;
    if (refused > 0)
        session.sim.communicator().failNext(0x34, 87, refused);
    QVERIFY(session.logInAndLoad());
    const struct
    {
        const char *name;
        quint16 id;
    } parts[] = {{"Core", 15}, {"Bootloader", 16}};
    for (const auto &part : parts) {
        const int row = session.partRow(pageText(part.name));
        QVERIFY(row >= 0);
        QTRY_VERIFY_WITH_TIMEOUT(
            !session.parts()->item(row, 2)->text().startsWith(pageText("No information")),
            DeviceTimeout);
        const s_fw_info held = session.parts()->item(row, 1)->data(Qt::UserRole).value<s_fw_info>();
        const s_fw_info reported = infoOf(session.sim.communicator().record(0x34, part.id));
        QVERIFY(reported.deviceType != 0);
        QCOMPARE(int(held.deviceType), int(reported.deviceType));
        QCOMPARE(int(held.hardwareVersion), int(reported.hardwareVersion));
    }
}

void TestUpdatePageDevice::progressBeyondAHundredIsNoResult_data()
{
    QTest::addColumn<quint16>("progress");
    QTest::addColumn<bool>("updating");
    QTest::newRow("103 while nothing updates") << quint16(103) << false;
    QTest::newRow("102 while nothing updates") << quint16(102) << false;
    QTest::newRow("65535 while nothing updates") << quint16(0xFFFF) << false;
    QTest::newRow("101 from the device being updated") << quint16(101) << true;
    QTest::newRow("102 from the device being updated") << quint16(102) << true;
}

// Above 100 the values of a row's status are results; a device reporting such a progress
// finishes no row, whether or not it updates.
void TestUpdatePageDevice::progressBeyondAHundredIsNoResult()
{
    QFETCH(quint16, progress);
    QFETCH(bool, updating);
    Session session;
    QVERIFY(session.logInAndLoad());
    const quint16 id = SimFirmware::RadioDeviceId;
    const int row = session.deviceRow(id);
    QVERIFY(row >= 0);
    const QStringList files = fittingFiles("beyond");
    session.openFiles(files);
    QStandardItem *check = session.devices()->item(row, 0);
    QVERIFY(check->isEnabled());
    SimCommunicator &device = session.sim.communicator();
    const auto report = [&device](quint16 percent, quint16 number) {
        QByteArray status(8, '\0');
        qToLittleEndian<quint16>(percent, status.data() + 2);
        qToLittleEndian<quint16>(number, status.data() + 4);
        device.send(SimCommunicator::message(0xC3, 0, status));
    };

    if (!updating) {
        const QStringList before = {check->text(), session.devices()->item(row, 2)->text(),
                                    session.devices()->item(row, 3)->text()};
        report(progress, id);
        QVERIFY(session.settle());
        QCOMPARE(QStringList({check->text(), session.devices()->item(row, 2)->text(),
                              session.devices()->item(row, 3)->text()}),
                 before);
        QVERIFY(check->isEnabled());
        QCOMPARE(check->background().style(), Qt::NoBrush);
        return;
    }

    // The odd report comes as the device takes the order to update.
    QObject::connect(&device, &SimCommunicator::commandReceived, &device,
                     [&](const QByteArray &command) {
                         if (command.size() >= 3 && quint8(command.at(0)) == 0xC0 &&
                             qFromLittleEndian<quint16>(command.constData() + 1) == 9)
                             report(progress, id);
                     });
    check->setCheckState(Qt::Checked);
    session.update();
    QTRY_VERIFY_WITH_TIMEOUT(session.idle(), 3 * DeviceTimeout);
    QCOMPARE(session.status(), pageText("Update complete"));
    QCOMPARE(session.devices()->item(row, 3)->text(), pageText("Update completed successfully"));
    QCOMPARE(session.sim.firmware().radioUpdates(id), 1);
}

#include "test_update_page_device.moc"
