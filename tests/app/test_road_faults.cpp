#include "app/ConfigFile.h"
#include "app/ConfigWriteTimes.h"
#include "app/EditRights.h"
#include "app/FactoryResetWidget.h"
#include "app/FileChooser.h"
#include "app/Intervals.h"
#include "app/LoginWidget.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/Ui_MainWindow.h"
#include "app/WaitForm.h"
#include "journal/Journal.h"
#include "journal/JournalWidget.h"
#include "link/PendingWrites.h"
#include "link/Protocol.h"
#include "link/ProtocolTypes.h"
#include "pages/comms/GSMSettingsWidget.h"
#include "pages/comms/GSMStatusWidget.h"
#include "pages/comms/SendSMSDialog.h"
#include "pages/comms/SimPinDialog.h"
#include "pages/comms/WirelessSettingsWidget.h"
#include "pages/radio/AddSensorsList.h"
#include "pages/radio/PartitionCommandLinkButton.h"
#include "pages/radio/PartitionWidget.h"
#include "radio/PartitionModel.h"
#include "radio/Sensor.h"
#include "sim/SimComms.h"
#include "sim/SimCommunicator.h"
#include "sim/SimFirmware.h"
#include "sim/SimJournal.h"
#include "sim/SimPartitions.h"
#include "sim/SimRadioAnswers.h"
#include "sim/SimulatedSetup.h"
#include "support/ModalRecorder.h"
#include "support/RadioSession.h"
#include "update/OnlineUpdateWidget.h"
#include "update/UpdateManager.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

// Every road of several steps against every fault it can meet: each row drives the road
// against the simulated communicator and checks the one message, the window's end state,
// what the device and the stored settings hold, and that the next road works. A new road
// joins as rows of this table.
namespace {
constexpr int DeviceTimeout = 60000;
constexpr quint16 CaseOpen = 88;
constexpr quint16 DoorId = 0; // a magnetic contact in partition 1 of the realistic radio

enum class Road
{
    WriteIn,
    FactoryReset,
    FirmwareUpload,
    RadioUpdate,
    Login,
    Deletion,
    FileSave,
    // The SIM card and radio roads.
    PinChange,
    Puk,
    TestSms,
    Enrolment,
    ChannelSearch,
    // Reads and files.
    JournalRead,
    FileView,
};

enum class Fault
{
    Refusal,
    Gate,
    Silence,
    Unplug,
    SessionEndedFirst,
    SessionEndedMiddle,
    SessionEndedLast,
    OtherVersion,   // a radio device reports 100 % and keeps its version
    ReloginRefused, // the device ends the session and refuses the login that follows
    ReloginSilent,  // the device ends the session and never answers the login that follows
    // Faults of reads and files.
    SessionEnded,   // the device ends the session at the road's first command
    DamagedFile,    // not a configuration file at all
    UnreadableFile, // the file cannot be opened
    BrokenSections, // a configuration file some of whose sections are of the wrong shape
};
} // namespace

Q_DECLARE_METATYPE(Road)
Q_DECLARE_METATYPE(Fault)

namespace {

QString overmindText(const char *text)
{
    return QCoreApplication::translate("Overmind", text);
}

QString gateText()
{
    return Protocol::firmwareUpdateErrorString(Protocol::noEditRights);
}

QString summaryHead()
{
    return overmindText("The device did not take the whole configuration. It was not "
                        "restarted; check the settings after the next login.\n\n%1")
        .arg(QString());
}

QString reloginFailedHead()
{
    return overmindText("Could not log in again while writing the configuration. Log in and "
                        "check the settings.");
}

// The messages the user saw: the write-in's choice of sections and the window's offer to
// view a file while no device is plugged are questions of their own.
QList<ModalAnswerer::Request> messages(const ModalRecorder &boxes)
{
    QList<ModalAnswerer::Request> shown;
    for (const ModalAnswerer::Request &box : boxes.seen)
        if (box.kind != QLatin1String("chooser") && box.kind != QLatin1String("question"))
            shown << box;
    return shown;
}

// The program logged in with "Remember" ticked, as the user or as one without edit rights.
struct Session : RadioSession
{
    QTemporaryDir dir;
    QString file;
    ModalRecorder boxes;
    QVariantMap remembered;

    explicit Session(bool mayEdit, bool realisticRadio = false) : RadioSession(realisticRadio)
    {
        FileChooser::setHandler([](const FileChooser::Request &) { return QStringList(); });
        boxes.reply = [](const ModalAnswerer::Request &request) {
            return request.kind == "chooser" ? 0 : int(QMessageBox::Ok);
        };
        if (!mayEdit)
            device().setCredentials(SimulatedSetup::Login, SimulatedSetup::Password, 1, 1);
        QSettings settings;
        settings.setValue("rememberpassword", true);
        settings.setValue("lastlogin", SimulatedSetup::Login);
        settings.setValue("password",
                          LoginWidget::encrypt(SimulatedSetup::Password, SimulatedSetup::Login));
    }
    ~Session() { FileChooser::clearHandler(); }

    bool start()
    {
        window()->show();
        if (!waitForLoginDialog())
            return false;
        overmind()->loginWidget()->findChild<QCheckBox *>("cbRememberPassword")->setChecked(true);
        if (!logInAndLoad())
            return false;
        remembered = credentials();
        if (!remembered.value("rememberpassword").toBool())
            return false;
        file = dir.filePath("site.cfg");
        const bool saved = overmind()->onSaveSettings(file);
        boxes.seen.clear();
        return saved;
    }

    static QVariantMap credentials()
    {
        QSettings settings;
        return {{"lastlogin", settings.value("lastlogin")},
                {"password", settings.value("password")},
                {"rememberpassword", settings.value("rememberpassword")}};
    }

    int blockWrites()
    {
        int count = 0;
        for (const QByteArray &command : device().commands())
            count += SimCommunicator::isBlockWrite(quint8(command.at(0))) ? 1 : 0;
        return count;
    }

    FactoryResetWidget *resetWindow()
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *window = qobject_cast<FactoryResetWidget *>(widget))
                return window;
        return nullptr;
    }

    // ---- the update page ----
    OnlineUpdateWidget *updatePage() { return ui()->onlineUpdateWidget; }
    QString updateStatus() { return updatePage()->findChild<QLabel *>("lblStatus")->text(); }
    bool updateIdle()
    {
        return updatePage()->findChild<QPushButton *>("pbStop")->isHidden() &&
               !overmind()->isUpdating();
    }
    void openFirmware()
    {
        const QStringList files = SimFirmware::writeFittingContainers(dir.filePath("firmware"));
        FileChooser::setHandler([files](const FileChooser::Request &) { return files; });
        updatePage()->findChild<QPushButton *>("pbOpen")->click();
        FileChooser::setHandler([](const FileChooser::Request &) { return QStringList(); });
    }
    void tickCore()
    {
        QStandardItemModel *parts = updatePage()->partsModel();
        for (int row = 0; row < parts->rowCount(); ++row)
            if (parts->item(row, 1)->text() == OnlineUpdateWidget::tr("Core"))
                parts->item(row, 0)->setCheckState(Qt::Checked);
    }
    QStandardItem *radioRow(int column)
    {
        QStandardItemModel *devices = updatePage()->deviceModel();
        for (int row = 0; row < devices->rowCount(); ++row)
            if (devices->item(row, 0)->text().startsWith(
                    QString::number(SimFirmware::RadioDeviceId + 1) + ". "))
                return devices->item(row, column);
        return nullptr;
    }

    // Whole write-in of the saved file; true when it ended.
    bool writeIn()
    {
        overmind()->onLoadSettings(file);
        return QTest::qWaitFor([this] { return !overmind()->isConfigWriteRunning(); },
                               DeviceTimeout);
    }
};

// How many blocks a clean write-in of the installation sends.
int blocksOfACleanWriteIn()
{
    Session session(true);
    if (!session.start())
        return -1;
    session.device().clearCommands();
    if (!session.writeIn())
        return -1;
    return session.blockWrites();
}

// A SIM control answer as the device sends it.
QByteArray simStatus(quint8 event, quint8 sim, quint8 pinTries, quint8 pukTries)
{
    QByteArray status(8, '\0');
    status[0] = char(event);
    status[1] = char(sim);
    status[2] = char(pinTries);
    status[3] = char(pukTries);
    return SimCommunicator::message(_SimControlStatus, 0, status);
}

// The visible top-level window of the kind, if any.
template <typename Window> Window *shownWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Window *>(widget))
            if (window->isVisible())
                return window;
    return nullptr;
}

// Where the GSM block keeps SIM 1's PIN.
constexpr int Sim1PinAt = 232;
} // namespace

class TestRoadFaults : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Intervals::keepAliveMs = 300;
        Intervals::loaderWatchdogMs = 180000;
    }

    void roadEndsInTheTruth_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<Fault>("fault");
        const struct
        {
            const char *name;
            Road road;
            QList<QPair<const char *, Fault>> faults;
        } roads[] = {
            {"write-in",
             Road::WriteIn,
             {{"refusal", Fault::Refusal},
              {"gate", Fault::Gate},
              {"silence", Fault::Silence},
              {"unplug", Fault::Unplug},
              {"session ended at the first block", Fault::SessionEndedFirst},
              {"session ended at a middle block", Fault::SessionEndedMiddle},
              {"session ended at the last block", Fault::SessionEndedLast},
              {"relogin refused", Fault::ReloginRefused},
              {"relogin unanswered", Fault::ReloginSilent}}},
            {"factory reset",
             Road::FactoryReset,
             {{"refusal", Fault::Refusal},
              {"gate", Fault::Gate},
              {"silence", Fault::Silence},
              {"unplug", Fault::Unplug}}},
            {"firmware upload",
             Road::FirmwareUpload,
             {{"refusal", Fault::Refusal}, {"silence", Fault::Silence}, {"unplug", Fault::Unplug}}},
            {"radio-device update",
             Road::RadioUpdate,
             {{"refusal", Fault::Refusal},
              {"other version", Fault::OtherVersion},
              {"silence", Fault::Silence},
              {"unplug", Fault::Unplug}}},
            {"login",
             Road::Login,
             {{"refusal", Fault::Refusal},
              {"silence", Fault::Silence},
              {"unplug", Fault::Unplug},
              {"session ended", Fault::SessionEnded}}},
            {"deletion",
             Road::Deletion,
             {{"refusal", Fault::Refusal},
              {"gate", Fault::Gate},
              {"silence", Fault::Silence},
              {"unplug", Fault::Unplug}}},
            {"file save", Road::FileSave, {{"refusal", Fault::Refusal}}},
            // The SIM card and radio roads.
            {"SIM PIN change",
             Road::PinChange,
             {{"refusal", Fault::Refusal},
              {"gate", Fault::Gate},
              {"silence", Fault::Silence},
              {"unplug", Fault::Unplug}}},
            {"PUK",
             Road::Puk,
             {{"refusal", Fault::Refusal},
              {"gate", Fault::Gate},
              {"silence", Fault::Silence},
              {"unplug", Fault::Unplug}}},
            {"test SMS",
             Road::TestSms,
             {{"refusal", Fault::Refusal}, {"gate", Fault::Gate}, {"unplug", Fault::Unplug}}},
            {"enrolment",
             Road::Enrolment,
             {{"refusal", Fault::Refusal}, {"gate", Fault::Gate}, {"unplug", Fault::Unplug}}},
            {"channel search",
             Road::ChannelSearch,
             {{"refusal", Fault::Refusal},
              {"gate", Fault::Gate},
              {"silence", Fault::Silence},
              {"unplug", Fault::Unplug}}},
            {"journal read",
             Road::JournalRead,
             {{"refusal", Fault::Refusal},
              {"silence", Fault::Silence},
              {"unplug", Fault::Unplug},
              {"session ended", Fault::SessionEnded}}},
            {"file view",
             Road::FileView,
             {{"damaged file", Fault::DamagedFile},
              {"unreadable file", Fault::UnreadableFile},
              {"broken sections", Fault::BrokenSections}}},
        };
        // CTest runs the table in shards of a process each (KORVEL_SHARD "index/count"), so a
        // new row joins one without a change to the build; without it every row runs.
        const QStringList shard = qEnvironmentVariable("KORVEL_SHARD").split('/');
        const int shardIndex = shard.size() == 2 ? shard.at(0).toInt() : 0;
        const int shardCount = shard.size() == 2 ? qMax(1, shard.at(1).toInt()) : 1;
        int row = 0;
        for (const auto &road : roads)
            for (const auto &fault : road.faults)
                if (row++ % shardCount == shardIndex)
                    QTest::addRow("%s, %s", road.name, fault.first) << road.road << fault.second;
    }

    void roadEndsInTheTruth()
    {
        QFETCH(Road, road);
        QFETCH(Fault, fault);
        switch (road) {
        case Road::WriteIn:
            writeIn(fault);
            break;
        case Road::FactoryReset:
            factoryReset(fault);
            break;
        case Road::FirmwareUpload:
            firmwareUpload(fault);
            break;
        case Road::RadioUpdate:
            radioUpdate(fault);
            break;
        case Road::Login:
            login(fault);
            break;
        case Road::Deletion:
            deletion(fault);
            break;
        case Road::FileSave:
            fileSave(fault);
            break;
        // The SIM card and radio roads.
        case Road::PinChange:
        case Road::Puk:
            simCode(road, fault);
            break;
        case Road::TestSms:
            testSms(fault);
            break;
        case Road::Enrolment:
            enrolment(fault);
            break;
        case Road::ChannelSearch:
            channelSearch(fault);
            break;
        case Road::JournalRead:
            journalRead(fault);
            break;
        case Road::FileView:
            fileView(fault);
            break;
        }
    }

private:
    void writeIn(Fault fault)
    {
        int lastBlock = 0;
        if (fault == Fault::SessionEndedLast) {
            lastBlock = blocksOfACleanWriteIn();
            QVERIFY(lastBlock > 2);
        }
        Session session(fault != Fault::Gate);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        const int savedDrain = ConfigWriteTimes::drainLimitMs;
        switch (fault) {
        case Fault::Refusal:
            device.failNext(_MenuConfigWriteBeeper, SimCommunicator::ErrParameter);
            break;
        case Fault::Silence:
            ConfigWriteTimes::drainLimitMs = 500;
            device.script(_SendRequestExtendLogout, {});
            break;
        case Fault::SessionEndedFirst:
            device.endSessionAtBlock(1);
            break;
        case Fault::SessionEndedMiddle:
            device.endSessionAtBlock(3);
            break;
        case Fault::SessionEndedLast:
            device.endSessionAtBlock(lastBlock);
            break;
        case Fault::ReloginRefused:
            device.endSessionAtBlock(1);
            device.failNext(_UsbLogin, SimCommunicator::ErrWrongLogin);
            break;
        case Fault::ReloginSilent:
            ConfigWriteTimes::drainLimitMs = 500;
            device.endSessionAtBlock(1);
            device.script(_UsbLogin, {});
            break;
        default:
            break;
        }
        if (fault == Fault::ReloginRefused) {
            // The user reads the failed login's box while the device still answers the blocks
            // sent before it.
            Protocol *protocol = session.overmind()->protocol();
            session.boxes.reply = [protocol](const ModalAnswerer::Request &request) {
                if (request.text.startsWith(reloginFailedHead())) {
                    const quint64 last = protocol->sendKeepAlive();
                    const bool answered = QTest::qWaitFor(
                        [protocol, last] { return protocol->isKeepAliveAnswered(last); },
                        DeviceTimeout);
                    Q_UNUSED(answered) // the count of boxes tells
                }
                return request.kind == "chooser" ? 0 : int(QMessageBox::Ok);
            };
        }
        device.clearCommands();
        QSignalSpy loginSuccess(session.overmind()->loginWidget(), &LoginWidget::loginSuccess);

        session.overmind()->onLoadSettings(session.file);
        if (fault == Fault::Unplug)
            session.sim.unplug();
        QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isConfigWriteRunning(), DeviceTimeout);
        ConfigWriteTimes::drainLimitMs = savedDrain;
        device.unscript(_SendRequestExtendLogout);
        device.unscript(_UsbLogin);
        const bool sessionLost = fault == Fault::Unplug || fault == Fault::ReloginRefused ||
                                 fault == Fault::ReloginSilent;
        if (!sessionLost)
            QVERIFY(session.settle());

        // One message, naming what failed.
        const QList<ModalAnswerer::Request> shown = messages(session.boxes);
        QCOMPARE(shown.size(), 1);
        const QString text = shown.first().text;
        switch (fault) {
        case Fault::Refusal:
            QVERIFY2(text.startsWith(summaryHead()), qPrintable(text));
            QVERIFY(text.contains(PendingWrites::describe(_MenuConfigWriteBeeper)));
            break;
        case Fault::Gate:
            QCOMPARE(text, gateText());
            QCOMPARE(session.blockWrites(), 0);
            break;
        case Fault::Silence:
            QCOMPARE(text, overmindText("The device did not take the configuration. It was not "
                                        "restarted; check the settings after the next login."));
            break;
        case Fault::ReloginSilent:
            QVERIFY2(text.startsWith(overmindText("The device did not take the configuration. It "
                                                  "was not restarted; check the settings after "
                                                  "the next login.")),
                     qPrintable(text));
            QVERIFY(!session.overmind()->isLoggedIn());
            break;
        case Fault::Unplug:
            QCOMPARE(text, overmindText("The device was disconnected while the configuration "
                                        "was being written. Connect it again, log in and check "
                                        "the settings."));
            break;
        case Fault::ReloginRefused:
            // The blocks refused after the write-in ended open no box of their own.
            QVERIFY2(text.startsWith(reloginFailedHead()), qPrintable(text));
            QVERIFY(device.isSessionEnded());
            break;
        default: {
            // Every block the ended session refused is named; the rest went through after
            // one login as the same user.
            QVERIFY2(text.startsWith(summaryHead()), qPrintable(text));
            const QStringList lines = text.mid(summaryHead().size()).split('\n');
            QVERIFY(!lines.isEmpty());
            QCOMPARE(device.commandsOf(_UsbLogin).size(), 1);
            QVERIFY(!device.isSessionEnded());
            break;
        }
        }
        // Nothing called a success: no restart.
        QCOMPARE(device.reboots(), 0);
        QCOMPARE(device.commandsOf(_UsbReboot).size(), 0);
        // The window is closable and shows the truth.
        QVERIFY(!session.overmind()->waitForm() || !session.overmind()->waitForm()->isVisible());
        QVERIFY(!session.overmind()->loginWidget()->isVisible() || sessionLost);
        QCOMPARE(loginSuccess.count(), 0);
        if (!sessionLost) {
            QVERIFY(session.overmind()->isLoggedIn());
            QVERIFY(session.ui()->twMain->isEnabled());
            QVERIFY(session.window()->windowTitle() !=
                    QCoreApplication::translate("MainWindow", "The device not connected!"));
        }
        // The remembered credentials are as the user left them.
        QCOMPARE(Session::credentials(), session.remembered);

        // The next road works.
        session.boxes.seen.clear();
        device.clearCommands();
        if (fault == Fault::Unplug)
            session.sim.plug();
        if (sessionLost) {
            // The window offers the next login.
            QTRY_VERIFY_WITH_TIMEOUT(session.ui()->actionConnect->isEnabled(), DeviceTimeout);
            session.ui()->actionConnect->trigger();
            QVERIFY(session.logIn());
        }
        QVERIFY(session.writeIn());
        if (fault == Fault::Gate) {
            // Each attempt gets its explanation.
            QCOMPARE(messages(session.boxes).size(), 1);
            QCOMPARE(messages(session.boxes).first().text, gateText());
            QCOMPARE(session.blockWrites(), 0);
            return;
        }
        QCOMPARE(messages(session.boxes).size(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(device.reboots(), 1, DeviceTimeout);
    }

    void factoryReset(Fault fault)
    {
        Session session(fault != Fault::Gate);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        if (fault == Fault::Refusal)
            device.failNext(_MenuConfigResetSettings, CaseOpen);
        device.clearCommands();
        // The action a user without edit rights cannot reach; the window reached anyway is
        // answered by the gate.
        QCOMPARE(session.ui()->actionResetToDefault->isEnabled(), fault != Fault::Gate);
        session.overmind()->showFactoryResetWidget();
        FactoryResetWidget *window = session.resetWindow();
        QVERIFY(window);
        const int savedLimit = Intervals::factoryResetLimitMs;
        if (fault == Fault::Silence || fault == Fault::Unplug)
            Intervals::factoryResetLimitMs = 1000;
        QTest::mouseClick(window->findChild<QPushButton *>("pbConfirm"), Qt::LeftButton);
        Intervals::factoryResetLimitMs = savedLimit;
        if (fault == Fault::Unplug) {
            // Unplugged once the reset is out, as a device that restarts and stays away.
            QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_MenuConfigResetSettings).size(), 1,
                                      DeviceTimeout);
            session.sim.unplug();
        }

        QTRY_VERIFY_WITH_TIMEOUT(!window->isRunning(), DeviceTimeout);
        QString reason = fault == Fault::Gate
                             ? gateText()
                             : Protocol::firmwareUpdateErrorString(e_m_err(CaseOpen));
        if (fault == Fault::Silence || fault == Fault::Unplug)
            reason = QCoreApplication::translate(
                "FactoryResetWidget", "The device did not come back after the factory reset. "
                                      "Check the device, connect it again and log in.");
        QCOMPARE(window->findChild<QLabel *>("label")->text(), reason);
        QTRY_COMPARE(messages(session.boxes).size(), 1);
        QVERIFY(messages(session.boxes).first().text.contains(reason));
        QCOMPARE(device.commandsOf(_MenuConfigResetSettings).size(), fault == Fault::Gate ? 0 : 1);
        QVERIFY(!window->findChild<QPushButton *>("pbCancel")->isHidden());
        QVERIFY(window->close());
        // Nothing was reset: the remembered credentials stay, also when the login dialog
        // comes back.
        session.overmind()->hideFactoryResetWidget();
        QCOMPARE(Session::credentials(), session.remembered);

        // The next road works: for the user who may edit the reset goes out and the window
        // waits for the device; the other user is told again.
        session.boxes.seen.clear();
        if (fault == Fault::Unplug) {
            session.sim.plug();
            QVERIFY(session.logIn());
            device.clearCommands();
        }
        const int resetsBefore = device.commandsOf(_MenuConfigResetSettings).size();
        session.overmind()->showFactoryResetWidget();
        QTest::mouseClick(window->findChild<QPushButton *>("pbConfirm"), Qt::LeftButton);
        if (fault == Fault::Gate) {
            QTRY_VERIFY_WITH_TIMEOUT(!window->isRunning(), DeviceTimeout);
            QTRY_COMPARE(messages(session.boxes).size(), 1);
            QVERIFY(window->close());
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_MenuConfigResetSettings).size(),
                                      resetsBefore + 1, DeviceTimeout);
            QVERIFY(session.settle());
            QVERIFY(window->isRunning());
            QCOMPARE(messages(session.boxes).size(), 0);
        }
        delete window;
    }

    // The main device's firmware: a refused erase writes nothing, leaves the page idle and
    // says so; the next upload goes through. (A user without edit rights has no Update: the
    // part cannot be ticked and the button stays disabled; the erase the gate keeps back is
    // answered at the protocol.)
    void firmwareUpload(Fault fault)
    {
        if (fault != Fault::Refusal)
            return firmwareUploadCut(fault);
        Session session(true);
        QVERIFY(session.start());
        SimFirmware &firmware = session.sim.firmware();
        firmware.setEraseCode(26);
        session.openFirmware();
        session.tickCore();
        session.updatePage()->findChild<QPushButton *>("pbUpdate")->click();

        QTRY_COMPARE_WITH_TIMEOUT(session.updateStatus(),
                                  OnlineUpdateWidget::tr("Flash erase failed"), DeviceTimeout);
        QVERIFY(session.updateIdle());
        QVERIFY(firmware.written(0).isEmpty());
        QCOMPARE(firmware.installs(4), 0);
        QCOMPARE(messages(session.boxes).size(), 0);

        // The next road works.
        firmware.setEraseCode(0);
        session.openFirmware();
        session.tickCore();
        session.updatePage()->findChild<QPushButton *>("pbUpdate")->click();
        QTRY_COMPARE_WITH_TIMEOUT(session.updateStatus(), OnlineUpdateWidget::tr("Update complete"),
                                  DeviceTimeout);
        QCOMPARE(firmware.installs(4), 1);
    }

    // An erase the device leaves unanswered ends as failed within its limit; an upload cut
    // off by an unplug leaves the page idle. Nothing is installed, and the next upload goes
    // through.
    void firmwareUploadCut(Fault fault)
    {
        Session session(true);
        QVERIFY(session.start());
        SimFirmware &firmware = session.sim.firmware();
        SimCommunicator &device = session.device();
        if (fault == Fault::Silence)
            device.script(_FwEraseFlash, {});
        else
            QObject::connect(&device, &SimCommunicator::commandReceived, &device,
                             [&session](const QByteArray &command) {
                                 if (quint8(command.at(0)) == _FwWrite &&
                                     session.sim.device().isPlugged())
                                     session.sim.unplug();
                             });
        session.openFirmware();
        session.tickCore();
        session.updatePage()->findChild<QPushButton *>("pbUpdate")->click();

        if (fault == Fault::Silence)
            QTRY_COMPARE_WITH_TIMEOUT(session.updateStatus(),
                                      OnlineUpdateWidget::tr("Flash erase failed"), DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(session.updateIdle(), DeviceTimeout);
        QCOMPARE(firmware.installs(4), 0);
        QCOMPARE(messages(session.boxes).size(), 0);
        QCOMPARE(Session::credentials(), session.remembered);
        device.unscript(_FwEraseFlash);
        QObject::disconnect(&device, &SimCommunicator::commandReceived, &device, nullptr);

        // The next road works.
        if (fault == Fault::Unplug) {
            QVERIFY(!session.overmind()->isLoggedIn());
            session.sim.plug();
            QVERIFY(session.logInAndLoad());
        }
        session.openFirmware();
        session.tickCore();
        session.updatePage()->findChild<QPushButton *>("pbUpdate")->click();
        QTRY_COMPARE_WITH_TIMEOUT(session.updateStatus(), OnlineUpdateWidget::tr("Update complete"),
                                  DeviceTimeout);
        QCOMPARE(firmware.installs(4), 1);
        QCOMPARE(messages(session.boxes).size(), 0);
    }

    // A radio device that fails, keeps its version or falls silent leaves the queue as
    // failed, is not started again, and the next update works.
    void radioUpdate(Fault fault)
    {
        if (fault == Fault::Unplug)
            return radioUpdateUnplugged();
        Session session(true, true);
        QVERIFY(session.start());
        SimFirmware &firmware = session.sim.firmware();
        const int savedLimit = UpdateManager::silenceLimitMs;
        UpdateManager::silenceLimitMs = 1000;
        firmware.setRadioRun(fault == Fault::Refusal ? SimFirmware::RadioRun::FailsUnstarted
                             : fault == Fault::OtherVersion
                                 ? SimFirmware::RadioRun::OtherVersionUnstarted
                                 : SimFirmware::RadioRun::Silent);
        session.openFirmware();
        QStandardItem *check = session.radioRow(0);
        QVERIFY(check);
        check->setCheckState(Qt::Checked);
        session.updatePage()->onUpdateClicked();

        QTRY_COMPARE_WITH_TIMEOUT(session.radioRow(3)->text(),
                                  OnlineUpdateWidget::tr("Update failed"), DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(session.updateIdle(), DeviceTimeout);
        // The run's end says a device failed, not that all went well.
        QCOMPARE(session.updateStatus(),
                 OnlineUpdateWidget::tr("Update finished; devices that failed: %1").arg(1));
        QCOMPARE(firmware.radioUpdates(SimFirmware::RadioDeviceId), 1);
        QVERIFY(!session.radioRow(0)->isEnabled());
        QCOMPARE(messages(session.boxes).size(), 0);
        UpdateManager::silenceLimitMs = savedLimit;

        // The next road works.
        firmware.setRadioRun(SimFirmware::RadioRun::Normal);
        session.updatePage()->onDeselectAll();
        session.radioRow(0)->setCheckState(Qt::Checked);
        session.updatePage()->onUpdateClicked();
        QTRY_COMPARE_WITH_TIMEOUT(session.radioRow(3)->text(),
                                  OnlineUpdateWidget::tr("Update completed successfully"),
                                  DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(session.updateStatus(), OnlineUpdateWidget::tr("Update complete"),
                                  DeviceTimeout);
        QCOMPARE(firmware.radioUpdates(SimFirmware::RadioDeviceId), 2);
    }
    // An unplug in the middle of a radio device's update ends the run: the page is idle and
    // says nothing went well; after the next login the update runs again.
    void radioUpdateUnplugged()
    {
        Session session(true, true);
        QVERIFY(session.start());
        SimFirmware &firmware = session.sim.firmware();
        SimCommunicator &device = session.device();
        QObject::connect(&device, &SimCommunicator::commandReceived, &device,
                         [&session, &device](const QByteArray &command) {
                             if (quint8(command.at(0)) == _FwUpdate &&
                                 session.sim.device().isPlugged())
                                 QTimer::singleShot(0, &device, [&session] {
                                     if (session.sim.device().isPlugged())
                                         session.sim.unplug();
                                 });
                         });
        session.openFirmware();
        session.radioRow(0)->setCheckState(Qt::Checked);
        session.updatePage()->onUpdateClicked();

        QTRY_VERIFY_WITH_TIMEOUT(!session.sim.device().isPlugged(), DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(session.updateIdle(), DeviceTimeout);
        QVERIFY(!session.overmind()->isLoggedIn());
        QVERIFY(session.updateStatus() != OnlineUpdateWidget::tr("Update complete"));
        QCOMPARE(messages(session.boxes).size(), 0);
        QCOMPARE(Session::credentials(), session.remembered);
        QObject::disconnect(&device, &SimCommunicator::commandReceived, &device, nullptr);

        // The next road works.
        session.sim.plug();
        QVERIFY(session.logInAndLoad());
        const int before = firmware.radioUpdates(SimFirmware::RadioDeviceId);
        session.openFirmware();
        session.radioRow(0)->setCheckState(Qt::Checked);
        session.updatePage()->onUpdateClicked();
        QTRY_COMPARE_WITH_TIMEOUT(session.radioRow(3)->text(),
                                  OnlineUpdateWidget::tr("Update completed successfully"),
                                  DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(session.updateStatus(), OnlineUpdateWidget::tr("Update complete"),
                                  DeviceTimeout);
        QCOMPARE(firmware.radioUpdates(SimFirmware::RadioDeviceId), before + 1);
        QCOMPARE(messages(session.boxes).size(), 0);
    }

    // A refused password keeps the dialog with its reason, stores nothing over the
    // remembered credentials, and the right password logs in next.
    void login(Fault fault)
    {
        if (fault != Fault::Refusal)
            return loginFails(fault);
        Session session(true);
        session.window()->show();
        QVERIFY(session.waitForLoginDialog());
        LoginWidget *dialog = session.overmind()->loginWidget();
        dialog->findChild<QCheckBox *>("cbRememberPassword")->setChecked(true);
        const QVariantMap remembered = Session::credentials();
        session.enterCredentials(SimulatedSetup::Login, "wrong");

        auto *password = dialog->findChild<QLineEdit *>("lePassword");
        QTRY_COMPARE_WITH_TIMEOUT(password->placeholderText(),
                                  QCoreApplication::translate("LoginWidget", "Wrong password"),
                                  DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY(dialog->isVisible());
        QVERIFY(!session.overmind()->isLoggedIn());
        QCOMPARE(messages(session.boxes).size(), 0);
        QCOMPARE(Session::credentials(), remembered);

        // The next road works.
        QVERIFY(session.logInAndLoad());
        QCOMPARE(Session::credentials().value("password"),
                 QVariant(LoginWidget::encrypt(SimulatedSetup::Password, SimulatedSetup::Login)));
    }

    // A login the device leaves unanswered is told once and may be tried again; one cut off by
    // an unplug leaves the window disconnected; a session the device ends brings the dialog
    // back. The remembered credentials stay in every case and the next login works.
    void loginFails(Fault fault)
    {
        Session session(true);
        SimCommunicator &device = session.device();
        if (fault == Fault::SessionEnded) {
            QVERIFY(session.start());
            device.send(SimCommunicator::message(_UsbLogout, 0));
            QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isLoggedIn(), DeviceTimeout);
            QVERIFY(session.waitForLoginDialog());
            QCOMPARE(messages(session.boxes).size(), 0);
            QCOMPARE(Session::credentials(), session.remembered);
            QVERIFY(session.logInAndLoad());
            QCOMPARE(Session::credentials(), session.remembered);
            return;
        }
        session.window()->show();
        QVERIFY(session.waitForLoginDialog());
        LoginWidget *dialog = session.overmind()->loginWidget();
        dialog->findChild<QCheckBox *>("cbRememberPassword")->setChecked(true);
        const QVariantMap remembered = Session::credentials();
        const int savedLimit = Intervals::loginAnswerLimitMs;
        Intervals::loginAnswerLimitMs = 1000;
        device.script(_UsbLogin, {});
        session.enterCredentials(SimulatedSetup::Login, SimulatedSetup::Password);
        Intervals::loginAnswerLimitMs = savedLimit;
        if (fault == Fault::Unplug) {
            session.sim.unplug();
            QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), DeviceTimeout);
            QCOMPARE(session.window()->windowTitle(),
                     QCoreApplication::translate("MainWindow", "The device not connected!"));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), 1, DeviceTimeout);
            QCOMPARE(messages(session.boxes).first().text,
                     QCoreApplication::translate("LoginWidget",
                                                 "The device did not answer the login. Check "
                                                 "the connection and try again."));
            QVERIFY(dialog->isVisible());
            QCOMPARE(dialog->findChild<QLineEdit *>("lePassword")->text(),
                     QString(SimulatedSetup::Password));
        }
        device.unscript(_UsbLogin);
        QVERIFY(!session.overmind()->isLoggedIn());
        QCOMPARE(Session::credentials(), remembered);
        QCOMPARE(messages(session.boxes).size(), fault == Fault::Silence ? 1 : 0);

        // The next road works.
        session.boxes.seen.clear();
        if (fault == Fault::Unplug)
            session.sim.plug();
        QVERIFY(session.logInAndLoad());
        QCOMPARE(messages(session.boxes).size(), 0);
        QCOMPARE(Session::credentials().value("password"),
                 QVariant(LoginWidget::encrypt(SimulatedSetup::Password, SimulatedSetup::Login)));
    }

    // A refused deletion leaves the device in the program and writable, names the deletion
    // once; the gate keeps the button off and answers a deletion reached anyway; the next
    // deletion goes through.
    void deletion(Fault fault)
    {
        if (fault == Fault::Silence || fault == Fault::Unplug)
            return deletionUnanswered(fault);
        Session session(fault != Fault::Gate, true);
        QVERIFY(session.start());
        // The deletion's question is answered yes.
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            return request.kind == "question" ? int(QMessageBox::Yes) : int(QMessageBox::Ok);
        };
        SimCommunicator &device = session.device();
        PartitionModel *model = session.overmind()->partitionModel();
        const Sensor::SPtr door = model->sensor(DoorId);
        QVERIFY(door);
        // Without edit rights the card is not picked; the page shows still.
        PartitionWidget *page =
            fault == Fault::Gate ? session.showPage(1) : session.clickDevice(1, DoorId);
        QVERIFY(page);
        auto *deleteButton = page->findChild<QPushButton *>("pbDeleteSelectedSensors");
        QCOMPARE(deleteButton->isEnabled(), fault != Fault::Gate);
        device.clearCommands();
        session.boxes.seen.clear();
        const int savedLimit = Intervals::deletionLimitMs;
        const auto restoreLimit =
            qScopeGuard([savedLimit] { Intervals::deletionLimitMs = savedLimit; });
        bool pastRefusedLimit = false;
        QObject limitMark; // gone before the flag, so its timer never outlives it
        if (fault == Fault::Refusal) {
            device.failNext(_MenuConfigDeleteSensor, SimCommunicator::ErrParameter);
            Intervals::deletionLimitMs = 3000;
            page->deleteSelectedSensors();
            // Started after the deletion's own limit, with the same length: it ends after it.
            QTimer::singleShot(Intervals::deletionLimitMs, &limitMark,
                               [&pastRefusedLimit] { pastRefusedLimit = true; });
            Intervals::deletionLimitMs = savedLimit;
        } else {
            // Reached without the button, the deletion is answered by the gate.
            door->deleteOnDevice();
        }
        const QString reason =
            fault == Fault::Gate
                ? gateText()
                : Protocol::firmwareUpdateErrorString(e_m_err(SimCommunicator::ErrParameter));
        QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
        QVERIFY(session.settle());
        const QList<ModalAnswerer::Request> shown = messages(session.boxes);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().text.contains(reason), qPrintable(shown.first().text));
        if (fault == Fault::Refusal)
            QVERIFY(shown.first().text.contains(PendingWrites::describe(_MenuConfigDeleteSensor)));
        QCOMPARE(device.commandsOf(_MenuConfigDeleteSensor).size(), fault == Fault::Gate ? 0 : 1);
        // The device stays, shown and writable.
        QCOMPARE(model->sensor(DoorId), door);
        QVERIFY(!door->isDeleted());
        QCOMPARE(Session::credentials(), session.remembered);
        if (fault == Fault::Gate)
            return;

        // The next road works, and the refused deletion's limit is none of it: held by the
        // device past that limit, the next deletion is still awaited and then taken.
        session.boxes.seen.clear();
        device.clearCommands();
        auto *answers = device.findChild<SimRadioAnswers *>();
        QVERIFY(answers);
        answers->setDeletionSilent(true);
        page = session.clickDevice(1, DoorId);
        page->deleteSelectedSensors();
        QTRY_VERIFY_WITH_TIMEOUT(pastRefusedLimit, DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY(door->isDeleted());
        QCOMPARE(messages(session.boxes).size(), 0);
        answers->setDeletionSilent(false);
        answers->deleteDevice(DoorId);
        QTRY_VERIFY_WITH_TIMEOUT(!model->sensor(DoorId), DeviceTimeout);
        QCOMPARE(device.commandsOf(_MenuConfigDeleteSensor).size(), 1);
        QCOMPARE(messages(session.boxes).size(), 0);
    }
    // A deletion the device never confirms is named once its limit passes and the device stays
    // writable; one cut off by an unplug tells nothing, as the next login reads the device
    // again. The next deletion goes through.
    void deletionUnanswered(Fault fault)
    {
        Session session(true, true);
        QVERIFY(session.start());
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            return request.kind == "question" ? int(QMessageBox::Yes) : int(QMessageBox::Ok);
        };
        SimCommunicator &device = session.device();
        auto *answers = device.findChild<SimRadioAnswers *>();
        QVERIFY(answers);
        answers->setDeletionSilent(true);
        PartitionModel *model = session.overmind()->partitionModel();
        const Sensor::SPtr door = model->sensor(DoorId);
        QVERIFY(door);
        PartitionWidget *page = session.clickDevice(1, DoorId);
        QVERIFY(page);
        session.boxes.seen.clear();
        const int savedLimit = Intervals::deletionLimitMs;
        Intervals::deletionLimitMs = 1000;
        page->deleteSelectedSensors();
        Intervals::deletionLimitMs = savedLimit;
        QVERIFY(door->isDeleted());
        QTRY_VERIFY_WITH_TIMEOUT(!device.commandsOf(_MenuConfigDeleteSensor).isEmpty(),
                                 DeviceTimeout);
        if (fault == Fault::Unplug) {
            session.sim.unplug();
            QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isLoggedIn(), DeviceTimeout);
            QTRY_VERIFY_WITH_TIMEOUT(!door->isDeleted() ||
                                         session.overmind()->partitionModel() != model ||
                                         model->sensor(DoorId) != door,
                                     DeviceTimeout);
            QCOMPARE(messages(session.boxes).size(), 0);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!door->isDeleted(), DeviceTimeout);
            const QList<ModalAnswerer::Request> shown = messages(session.boxes);
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first().text, QCoreApplication::translate(
                                             "Sensor", "The device did not confirm the deletion of "
                                                       "\"%1\"; it stays in the configuration.")
                                             .arg(door->jsonKey()));
            // Still shown and written again on the next save.
            QCOMPARE(model->sensor(DoorId), door);
            device.clearCommands();
            QVERIFY(door->store());
            QTRY_VERIFY_WITH_TIMEOUT(!device.commandsOf(_MenuConfigWriteSensor).isEmpty(),
                                     DeviceTimeout);
        }
        QCOMPARE(Session::credentials(), session.remembered);
        answers->setDeletionSilent(false);

        // The next road works.
        session.boxes.seen.clear();
        if (fault == Fault::Unplug) {
            session.sim.plug();
            QVERIFY(session.logInAndLoad());
            model = session.overmind()->partitionModel();
        }
        device.clearCommands();
        page = session.clickDevice(1, DoorId);
        QVERIFY(page);
        page->deleteSelectedSensors();
        QTRY_VERIFY_WITH_TIMEOUT(!model->sensor(DoorId), DeviceTimeout);
        QCOMPARE(device.commandsOf(_MenuConfigDeleteSensor).size(), 1);
        QCOMPARE(messages(session.boxes).size(), 0);
    }

    // A file the folder refuses is reported as not written, the file saved before stays
    // whole, the session goes on and the next save writes.
    void fileSave(Fault fault)
    {
        QCOMPARE(fault, Fault::Refusal);
        Session session(true);
        QVERIFY(session.start());
        QFile saved(session.file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray before = saved.readAll();
        saved.close();
        QVERIFY(!before.isEmpty());
        // A folder where the file should go: nothing can be written there.
        const QString refused = session.dir.filePath("taken");
        QVERIFY(QDir(session.dir.path()).mkdir("taken"));
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            return request.kind == "chooser" ? 0 : int(QMessageBox::Ok);
        };

        QVERIFY(!session.overmind()->onSaveSettings(refused));
        const QList<ModalAnswerer::Request> shown = messages(session.boxes);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().text, overmindText("Can not write file."));
        QVERIFY(QFileInfo(refused).isDir());
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), before);
        saved.close();
        QVERIFY(session.overmind()->isLoggedIn());
        QVERIFY(session.ui()->twMain->isEnabled());
        QCOMPARE(Session::credentials(), session.remembered);

        // The next road works.
        session.boxes.seen.clear();
        const QString next = session.dir.filePath("next.cfg");
        QVERIFY(session.overmind()->onSaveSettings(next));
        QCOMPARE(messages(session.boxes).size(), 0);
        QVERIFY(settingsIn(next).contains("Version"));
        QCOMPARE(settingsIn(next), settingsIn(session.file));
    }

    // A journal read the device refuses, never starts, stops streaming or ends with the session
    // ends with one message naming the journal, the page idle and empty, and the next read
    // brings the whole journal.
    void journalRead(Fault fault)
    {
        Session session(true, true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        session.ui()->twMain->setCurrentWidget(session.ui()->tabJournal);
        JournalWidget *page = session.ui()->journalWidget;
        auto *readAll = page->findChild<QPushButton *>("pbReadAll");
        auto *progress = page->findChild<QProgressBar *>("pbLoadingProgress");
        QTRY_VERIFY_WITH_TIMEOUT(readAll->isEnabled(), DeviceTimeout);
        Journal *journal = session.overmind()->journal();
        journal->setStallTimeoutMs(500);
        QSignalSpy finished(journal, &Journal::loadingFinished);
        switch (fault) {
        case Fault::Refusal:
            device.failNext(_MenuDataReadJournalTail, SimCommunicator::ErrParameter);
            break;
        case Fault::Silence:
            SimJournal::of(device)->setTailSilent(true);
            break;
        case Fault::SessionEnded:
            device.endSessionAt(_MenuDataReadJournalTail);
            break;
        case Fault::Unplug:
            QObject::connect(journal, &Journal::loadingProgress, &device, [&session](int percent) {
                if (percent >= 20 && session.sim.device().isPlugged())
                    session.sim.unplug();
            });
            break;
        default:
            QFAIL("no such fault on this road");
        }
        device.clearCommands();

        QTest::mouseClick(readAll, Qt::LeftButton);
        if (fault == Fault::SessionEnded) {
            // The device refuses what was asked and says the session is over.
            QTRY_VERIFY_WITH_TIMEOUT(device.isSessionEnded(), DeviceTimeout);
            device.send(SimCommunicator::message(_UsbLogout, 0));
        }
        QTRY_VERIFY_WITH_TIMEOUT(finished.count() > 0, DeviceTimeout);
        SimJournal::of(device)->setTailSilent(false);
        QVERIFY(!journal->isReading());
        const QList<ModalAnswerer::Request> shown = messages(session.boxes);
        QCOMPARE(shown.size(), 1);
        const auto refused = [](quint16 code) {
            return QCoreApplication::translate("Journal",
                                               "The device refused to send the journal; the "
                                               "journal read was not completed.\n%1")
                .arg(Protocol::firmwareUpdateErrorString(code));
        };
        switch (fault) {
        case Fault::Refusal:
            QCOMPARE(shown.first().text, refused(SimCommunicator::ErrParameter));
            break;
        case Fault::Silence:
            // The tail is asked for again a few times before the read gives up.
            QCOMPARE(device.commandsOf(_MenuDataReadJournalTail).size(), 1 + Journal::StallRetries);
            QCOMPARE(shown.first().text,
                     QCoreApplication::translate(
                         "Journal", "The device stopped sending the journal; the journal read "
                                    "was not completed. Please read it again."));
            break;
        case Fault::SessionEnded:
            QCOMPARE(shown.first().text, refused(SimCommunicator::ErrWrongLogin));
            break;
        default:
            QCOMPARE(shown.first().text,
                     QCoreApplication::translate("JournalWidget",
                                                 "The device was disconnected; the journal "
                                                 "read was not completed."));
            break;
        }
        // The page is idle and nothing stored.
        QVERIFY(!progress->isVisible());
        if (fault == Fault::Refusal || fault == Fault::Silence) {
            QVERIFY(readAll->isEnabled());
            QCOMPARE(journal->rowCount(), 0);
        }
        QCOMPARE(Session::credentials(), session.remembered);
        if (fault == Fault::Silence) {
            // A tail the device sends after the read gave up starts no read of its own: the
            // user was told it failed, and the page stays idle.
            device.clearCommands();
            device.send(SimCommunicator::message(_MenuDataReadJournalTail, 5));
            QVERIFY(session.settle());
            QVERIFY(!journal->isReading());
            QCOMPARE(finished.count(), 1);
            QCOMPARE(device.commandsOf(_MenuDataReadJournalFromIndex).size(), 0);
            QCOMPARE(journal->rowCount(), 0);
            QCOMPARE(messages(session.boxes).size(), 1);
        }

        // The next road works.
        session.boxes.seen.clear();
        if (fault == Fault::Unplug)
            session.sim.plug();
        if (fault == Fault::Unplug || fault == Fault::SessionEnded) {
            QVERIFY(session.logIn());
            session.ui()->twMain->setCurrentWidget(session.ui()->tabJournal);
        }
        journal = session.overmind()->journal();
        QSignalSpy done(journal, &Journal::loadingFinished);
        QTRY_VERIFY_WITH_TIMEOUT(readAll->isEnabled(), DeviceTimeout);
        QTest::mouseClick(readAll, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(done.count() > 0, DeviceTimeout);
        const SimJournal *ring = SimJournal::of(device);
        QCOMPARE(journal->rowCount(), ring->sealedCount() - ring->reportCount());
        QCOMPARE(messages(session.boxes).size(), 0);
    }

    // A file that cannot be viewed is named in one message and changes nothing: the session
    // goes on and no file is written; one whose sections are partly broken is viewed and not
    // rewritten by itself. The next file is viewed.
    void fileView(Fault fault)
    {
        Session session(true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        // Viewing in this window, giving up the device.
        session.boxes.reply = [](const ModalAnswerer::Request &request) {
            if (request.kind == "dialog")
                return 0;
            return request.kind == "question" ? int(QMessageBox::Yes) : int(QMessageBox::Ok);
        };
        QString path = session.dir.filePath("viewed.cfg");
        QByteArray contents;
        switch (fault) {
        case Fault::DamagedFile:
            contents = "{\"Version\": \"2.0\", \"Sensors\": [";
            break;
        case Fault::UnreadableFile:
            // A folder where the file should be: it opens as no file.
            path = session.dir.filePath("folder.cfg");
            QVERIFY(QDir(session.dir.path()).mkdir("folder.cfg"));
            break;
        default: {
            QJsonObject settings = settingsIn(session.file);
            settings.insert("Sensors", "not a list");
            settings.insert("Users", 17);
            settings.insert("GSM", QJsonArray{1, 2});
            contents = QJsonDocument(settings).toJson();
            break;
        }
        }
        if (!contents.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(contents), qint64(contents.size()));
        }
        device.clearCommands();

        session.overmind()->viewConfigFile({path});
        if (fault != Fault::BrokenSections)
            QVERIFY(session.settle());
        const QList<ModalAnswerer::Request> shown = told(session.boxes);
        if (fault == Fault::BrokenSections) {
            // The readable rest is viewed; the broken sections are named.
            QVERIFY(session.overmind()->isViewingMode());
            QCOMPARE(session.overmind()->configDocument().path(), path);
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first().text,
                     overmindText("These sections of the file could not be read and are not "
                                  "shown:\n%1")
                         .arg("GSM\nUsers\nSensors"));
            QVERIFY(session.ui()->twMain->isEnabled());
        } else {
            QCOMPARE(shown.size(), 1);
            QCOMPARE(shown.first().text,
                     overmindText(fault == Fault::DamagedFile
                                      ? "The configuration file contains errors in Json format."
                                      : "Failed to open the file."));
            // Nothing changed: the session goes on, nothing was written anywhere.
            QVERIFY(!session.overmind()->isViewingMode());
            QVERIFY(session.overmind()->isLoggedIn());
            QVERIFY(session.ui()->twMain->isEnabled());
            QCOMPARE(session.blockWrites(), 0);
        }
        if (!contents.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), contents);
        }
        QCOMPARE(Session::credentials(), session.remembered);

        // The next road works.
        session.boxes.seen.clear();
        const QString next = session.dir.filePath("next.cfg");
        QVERIFY(QFile::copy(session.file, next));
        session.overmind()->viewConfigFile({next});
        QTRY_VERIFY_WITH_TIMEOUT(session.overmind()->isViewingMode(), DeviceTimeout);
        QCOMPARE(session.overmind()->configDocument().path(), next);
        QCOMPARE(told(session.boxes).size(), 0);
        QCOMPARE(settingsIn(next), settingsIn(session.file));
    }

    // The messages, without the offer to view a file in this window or another.
    static QList<ModalAnswerer::Request> told(const ModalRecorder &boxes)
    {
        QList<ModalAnswerer::Request> shown = messages(boxes);
        shown.erase(std::remove_if(shown.begin(), shown.end(),
                                   [](const ModalAnswerer::Request &box) {
                                       return box.kind == QLatin1String("dialog");
                                   }),
                    shown.end());
        return shown;
    }

    // A saved file's settings, without the moment it was saved.
    static QJsonObject settingsIn(const QString &path)
    {
        ConfigFile document;
        document.load(path);
        QJsonObject settings = document.object();
        settings.remove("Timestamp");
        return settings;
    }

    // ---- the SIM card and radio roads ----

    // Opens the dialog's page of the road, enters the new PIN (and the PUK) and sends them.
    // Without edit rights the dialog offers no fields and its Send stays off: the request is
    // reached anyway, for the gate to answer.
    void sendSimCode(Session &session, Road road, const QString &pin)
    {
        GSMSettingsWidget *page = session.ui()->gsmSettingsWidget;
        SimPinDialog *dialog = page->pinDialog();
        if (road == Road::PinChange)
            page->changeSimPin(0);
        else
            session.device().send(simStatus(16, 0, 0, 10)); // the card asks for its PUK
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), DeviceTimeout);
        const bool change = road == Road::PinChange;
        const QList<QPair<const char *, QString>> fields =
            change ? QList<QPair<const char *, QString>>{{"leNewPinCodeSet", pin},
                                                         {"leNewPinCodeRepeat", pin}}
                   : QList<QPair<const char *, QString>>{
                         {"lePukCode", QString::fromLatin1(SimComms::Puk)}, {"leNewPinCode", pin}};
        auto *send = dialog->findChild<QPushButton *>(change ? "pbSetNewPin" : "pbSendPuk");
        if (EditRights::mayChangeDevice()) {
            for (const auto &field : fields) {
                auto *edit = dialog->findChild<QLineEdit *>(field.first);
                edit->clear();
                QTest::keyClicks(edit, field.second);
            }
            QVERIFY(send->isEnabled());
            QTest::mouseClick(send, Qt::LeftButton);
        } else {
            QVERIFY(!send->isEnabled());
            for (const auto &field : fields)
                dialog->findChild<QLineEdit *>(field.first)->setText(field.second);
            if (change)
                dialog->sendChangePinCode();
            else
                dialog->sendPukCode();
        }
        QVERIFY(!dialog->isVisible());
    }

    // A new PIN, set or after the PUK, reaches the GSM block only once the card confirmed it:
    // a refused, kept back, unanswered or unplugged request leaves the block, the page and the
    // card as they were, says once what failed, and the same request then goes through.
    void simCode(Road road, Fault fault)
    {
        const int savedLimit = SimPinDialog::answerLimitMs;
        SimPinDialog::answerLimitMs = 1000;
        const auto restoreLimit =
            qScopeGuard([savedLimit] { SimPinDialog::answerLimitMs = savedLimit; });
        Session session(fault != Fault::Gate);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        SimComms &comms = *SimComms::of(device);
        GSMSettingsWidget *page = session.ui()->gsmSettingsWidget;
        auto *shownPin = page->findChild<QLineEdit *>("leSim1PIN");
        const QByteArray block = device.record(_MenuConfigReadGSM, 0);
        const QString cardPin = comms.pin(0);
        QCOMPARE(shownPin->text(), cardPin);
        if (fault == Fault::Refusal)
            device.failNext(_SimControlStatus, SimCommunicator::ErrParameter);
        else if (fault == Fault::Silence || fault == Fault::Unplug)
            device.silence(_SimControlStatus);
        device.clearCommands();

        sendSimCode(session, road, "5678");
        if (QTest::currentTestFailed())
            return;
        if (fault == Fault::Unplug) {
            QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_SimControlStatus).size(), 1,
                                      DeviceTimeout);
            session.sim.unplug();
            QTRY_VERIFY_WITH_TIMEOUT(!page->isEnabled(), DeviceTimeout);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
            QVERIFY(session.settle());
            const QList<ModalAnswerer::Request> shown = messages(session.boxes);
            QCOMPARE(shown.size(), 1);
            const QString expected =
                fault == Fault::Gate ? gateText()
                : fault == Fault::Refusal
                    ? GSMSettingsWidget::tr("The device refused the SIM card request.\n%1")
                          .arg(Protocol::firmwareUpdateErrorString(SimCommunicator::ErrParameter))
                    : SimPinDialog::tr("The SIM card has not answered the request. The PIN "
                                       "stored in the settings stays as it was until the card "
                                       "confirms the new one.");
            QCOMPARE(shown.first().text, expected);
        }
        // Nothing stored that the card did not take; the page can be left.
        QCOMPARE(device.commandsOf(_SimControlStatus).size(), fault == Fault::Gate ? 0 : 1);
        QCOMPARE(device.commandsOf(_MenuConfigWriteGSM).size(), 0);
        QCOMPARE(device.record(_MenuConfigReadGSM, 0), block);
        QCOMPARE(comms.pin(0), cardPin);
        QCOMPARE(shownPin->text(), cardPin);
        QVERIFY(!page->isLocked());
        QCOMPARE(Session::credentials(), session.remembered);
        device.unsilence(_SimControlStatus);
        QString nextPin = QStringLiteral("5678");
        if (fault == Fault::Silence) {
            // The card's word after the limit is still its word: the card holds the new PIN
            // now, so the block takes it and the dialog tells the success, with no other box.
            device.send(simStatus(road == Road::PinChange ? 8 : 7, 0, 3, 10));
            QTRY_COMPARE_WITH_TIMEOUT(device.record(_MenuConfigReadGSM, 0).mid(Sim1PinAt, 5),
                                      QByteArray("5678\0", 5), DeviceTimeout);
            QCOMPARE(shownPin->text(), QStringLiteral("5678"));
            QVERIFY(page->pinDialog()->isVisible());
            QVERIFY(session.settle());
            QCOMPARE(messages(session.boxes).size(), 1);
            page->pinDialog()->close();
            nextPin = QStringLiteral("2468");
        }

        // The next road works.
        session.boxes.seen.clear();
        if (fault == Fault::Unplug) {
            session.sim.plug();
            QVERIFY(session.logIn());
            // A late confirmation of the cut request stores nothing.
            device.send(simStatus(road == Road::PinChange ? 8 : 7, 0, 3, 10));
            QVERIFY(session.settle());
            page->pinDialog()->close();
            QCOMPARE(device.record(_MenuConfigReadGSM, 0), block);
            QCOMPARE(messages(session.boxes).size(), 0);
        }
        sendSimCode(session, road, nextPin);
        if (QTest::currentTestFailed())
            return;
        if (fault == Fault::Gate) {
            QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), 1, DeviceTimeout);
            QCOMPARE(messages(session.boxes).first().text, gateText());
            QCOMPARE(device.record(_MenuConfigReadGSM, 0), block);
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(device.record(_MenuConfigReadGSM, 0).mid(Sim1PinAt, 5),
                                  nextPin.toLatin1() + '\0', DeviceTimeout);
        QCOMPARE(comms.pin(0), nextPin);
        QCOMPARE(shownPin->text(), nextPin);
        QVERIFY(session.settle());
        QCOMPARE(messages(session.boxes).size(), 0);
    }

    // Send, which a user without edit rights does not have: the SMS is sent anyway.
    static void sendSms(SendSMSDialog *dialog, Fault fault)
    {
        auto *send = dialog->findChild<QPushButton *>("pbSend");
        QCOMPARE(send->isEnabled(), fault != Fault::Gate);
        if (fault == Fault::Gate)
            dialog->onSend();
        else
            QTest::mouseClick(send, Qt::LeftButton);
    }

    // A test SMS is called sent only once the device took it: a refused or kept back one is
    // told once as not sent, an unplug claims nothing; the next one goes out.
    void testSms(Fault fault)
    {
        Session session(fault != Fault::Gate);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        GSMStatusWidget *panel = session.ui()->gsmStatusWidget;
        session.ui()->twMain->setCurrentIndex(0);
        auto *button = panel->findChild<QPushButton *>("pbTestSMS");
        const auto openDialog = [&]() -> SendSMSDialog * {
            panel->sendRequest();
            if (!QTest::qWaitFor(
                    [panel] {
                        return panel->findChild<QLabel *>("lblPower")->text() ==
                               GSMStatusWidget::tr("On");
                    },
                    DeviceTimeout))
                return nullptr;
            // A user without edit rights has no button: the dialog is reached anyway.
            if (button->isEnabled() != (fault != Fault::Gate))
                return nullptr;
            if (fault == Fault::Gate)
                panel->showTestSMSDialog();
            else
                QTest::mouseClick(button, Qt::LeftButton);
            SendSMSDialog *dialog = shownWindow<SendSMSDialog>();
            if (dialog) {
                dialog->findChild<QLineEdit *>("lePhoneNumber")->setText("+79161234567");
                dialog->findChild<QPlainTextEdit *>("pteMessage")->setPlainText("Test");
            }
            return dialog;
        };
        SendSMSDialog *dialog = openDialog();
        QVERIFY(dialog);
        if (fault == Fault::Refusal)
            device.failNext(_MenuDataSendTestSMS, SimCommunicator::ErrParameter);
        else if (fault == Fault::Unplug)
            device.script(_SendRequestExtendLogout, {}); // the SMS's fate never comes back
        device.clearCommands();
        const QString sent = GSMStatusWidget::tr("Test SMS has been send.");

        sendSms(dialog, fault);
        if (QTest::currentTestFailed())
            return;
        if (fault == Fault::Unplug) {
            QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_MenuDataSendTestSMS).size(), 1,
                                      DeviceTimeout);
            session.sim.unplug();
            QTRY_VERIFY_WITH_TIMEOUT(!shownWindow<SendSMSDialog>(), DeviceTimeout);
            device.unscript(_SendRequestExtendLogout);
            for (const ModalAnswerer::Request &box : messages(session.boxes))
                QVERIFY(box.text != sent);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
            QVERIFY(session.settle());
            const QList<ModalAnswerer::Request> shown = messages(session.boxes);
            QCOMPARE(shown.size(), 1);
            QCOMPARE(
                shown.first().text,
                fault == Fault::Gate
                    ? gateText()
                    : GSMStatusWidget::tr("The device did not send the test SMS.\n%1")
                          .arg(Protocol::firmwareUpdateErrorString(SimCommunicator::ErrParameter)));
            QCOMPARE(device.commandsOf(_MenuDataSendTestSMS).size(), fault == Fault::Gate ? 0 : 1);
            QVERIFY(dialog->close());
        }
        QCOMPARE(Session::credentials(), session.remembered);

        // The next road works.
        session.boxes.seen.clear();
        device.clearCommands();
        if (fault == Fault::Unplug) {
            session.sim.plug();
            QVERIFY(session.logIn());
        }
        dialog = openDialog();
        QVERIFY(dialog);
        sendSms(dialog, fault);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), 1, DeviceTimeout);
        QCOMPARE(messages(session.boxes).first().text, fault == Fault::Gate ? gateText() : sent);
        QCOMPARE(device.commandsOf(_MenuDataSendTestSMS).size(), fault == Fault::Gate ? 0 : 1);
        QVERIFY(dialog->close());
    }

    // A refused or kept back enrolment closes its list and unticks the button with one
    // message; an unplug ends it; the next enrolment opens on the device and stops again.
    void enrolment(Fault fault)
    {
        Session session(fault != Fault::Gate, true);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        SimPartitions &partitions = *SimPartitions::of(device);
        PartitionWidget *page = session.showPage(1);
        QVERIFY(page);
        // The stop requests of the pages hidden on the way are answered first.
        QVERIFY(session.settle());
        auto *allow = page->findChild<QPushButton *>("pbAllowAddSensors");
        if (fault == Fault::Refusal)
            device.failNext(_MenuConfigEnableSensorAdding, SimCommunicator::ErrParameter);
        device.clearCommands();
        if (fault == Fault::Gate) {
            QVERIFY(!allow->isEnabled());
            page->onAllowAddClicked(true); // reached without the button
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(allow->isEnabled(), DeviceTimeout);
            QTest::mouseClick(allow, Qt::LeftButton);
        }
        if (fault == Fault::Unplug) {
            QTRY_VERIFY_WITH_TIMEOUT(partitions.isEnrolling(), DeviceTimeout);
            session.sim.unplug();
            QTRY_VERIFY_WITH_TIMEOUT(!page->isEnabled() || !page->isVisible(), DeviceTimeout);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
            QVERIFY(session.settle());
            const QList<ModalAnswerer::Request> shown = messages(session.boxes);
            QCOMPARE(shown.size(), 1);
            QCOMPARE(
                shown.first().text,
                fault == Fault::Gate
                    ? gateText()
                    : PartitionWidget::tr("The device did not allow adding radio devices.\n%1")
                          .arg(Protocol::firmwareUpdateErrorString(SimCommunicator::ErrParameter)));
            QVERIFY(!partitions.isEnrolling());
            QCOMPARE(device.commandsOf(_MenuConfigEnableSensorAdding).size(),
                     fault == Fault::Gate ? 0 : 1);
        }
        // Nothing looks open that the device did not open.
        QVERIFY(!allow->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(!shownWindow<AddSensorsList>(), DeviceTimeout);
        QCOMPARE(Session::credentials(), session.remembered);

        // The next road works.
        session.boxes.seen.clear();
        device.clearCommands();
        if (fault == Fault::Unplug) {
            session.sim.plug();
            QVERIFY(session.logIn());
            page = session.showPage(1);
            QVERIFY(session.settle());
            allow = page->findChild<QPushButton *>("pbAllowAddSensors");
        }
        if (fault == Fault::Gate) {
            page->onAllowAddClicked(true);
            QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), 1, DeviceTimeout);
            QCOMPARE(messages(session.boxes).first().text, gateText());
            QTRY_VERIFY_WITH_TIMEOUT(!shownWindow<AddSensorsList>(), DeviceTimeout);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(allow->isEnabled(), DeviceTimeout);
        QTest::mouseClick(allow, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(partitions.isEnrolling(), DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(allow->isChecked() && shownWindow<AddSensorsList>(),
                                 DeviceTimeout);
        QTest::mouseClick(allow, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!partitions.isEnrolling(), DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!shownWindow<AddSensorsList>(), DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(messages(session.boxes).size(), 0);
    }

    // A refused, kept back or unanswered search ends the page's scan with one message and
    // leaves the radio block as it was; an unplug ends the scan; the next search finds the
    // best channel.
    void channelSearch(Fault fault)
    {
        Session session(fault != Fault::Gate);
        QVERIFY(session.start());
        SimCommunicator &device = session.device();
        SimComms &comms = *SimComms::of(device);
        WirelessSettingsWidget *page = session.ui()->wirelessSettingsWidget;
        session.ui()->twMain->setCurrentWidget(session.ui()->tabSettings);
        session.ui()->swSettings->setCurrentWidget(page);
        auto *search = page->findChild<QPushButton *>("pbChooseBestChannel");
        auto *best = page->findChild<QLabel *>("lblBestChannelNumb");
        const QByteArray block = device.record(_MenuConfigReadWireless, 0);
        comms.setScanDelayMs(100);
        if (fault == Fault::Silence || fault == Fault::Unplug)
            device.silence(_MenuConfigBestChannelSearch);
        if (fault == Fault::Silence)
            page->scanTimer().setInterval(1000);
        if (fault == Fault::Refusal)
            device.failNext(_MenuConfigBestChannelSearch, SimCommunicator::ErrParameter);
        device.clearCommands();
        if (fault == Fault::Gate) {
            QVERIFY(!search->isEnabled());
            page->findBestChannel(); // reached without the button
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(search->isEnabled(), DeviceTimeout);
            QTest::mouseClick(search, Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_MenuConfigBestChannelSearch).size(), 1,
                                      DeviceTimeout);
        }
        if (fault == Fault::Unplug) {
            QVERIFY(page->isScanning());
            session.sim.unplug();
            QTRY_VERIFY_WITH_TIMEOUT(!page->isScanning(), DeviceTimeout);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!messages(session.boxes).isEmpty(), DeviceTimeout);
            QVERIFY(session.settle());
            const QList<ModalAnswerer::Request> shown = messages(session.boxes);
            QCOMPARE(shown.size(), 1);
            const QString expected =
                fault == Fault::Gate ? gateText()
                : fault == Fault::Refusal
                    ? WirelessSettingsWidget::tr(
                          "The device did not search for the best radio channel.\n%1")
                          .arg(Protocol::firmwareUpdateErrorString(SimCommunicator::ErrParameter))
                    : WirelessSettingsWidget::tr("The device did not report the best radio "
                                                 "channel. Start the search again.");
            QCOMPARE(shown.first().text, expected);
            QVERIFY(!page->isScanning());
            QCOMPARE(best->text(), WirelessSettingsWidget::tr("Undefined"));
            QCOMPARE(search->isEnabled(), fault != Fault::Gate);
            QCOMPARE(device.commandsOf(_MenuConfigBestChannelSearch).size(),
                     fault == Fault::Gate ? 0 : 1);
        }
        page->scanTimer().setInterval(WirelessSettingsWidget::ScanTimeoutMs);
        device.unsilence(_MenuConfigBestChannelSearch);
        QCOMPARE(device.record(_MenuConfigReadWireless, 0), block);
        QVERIFY(!page->isLocked());
        QCOMPARE(Session::credentials(), session.remembered);

        // The next road works.
        session.boxes.seen.clear();
        device.clearCommands();
        if (fault == Fault::Unplug) {
            session.sim.plug();
            QVERIFY(session.logIn());
            session.ui()->twMain->setCurrentWidget(session.ui()->tabSettings);
            session.ui()->swSettings->setCurrentWidget(page);
        }
        if (fault == Fault::Gate) {
            page->findBestChannel();
            QTRY_COMPARE_WITH_TIMEOUT(messages(session.boxes).size(), 1, DeviceTimeout);
            QCOMPARE(messages(session.boxes).first().text, gateText());
            QVERIFY(!page->isScanning());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(search->isEnabled(), DeviceTimeout);
        QTest::mouseClick(search, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(_MenuConfigBestChannelSearch).size(), 1,
                                  DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isScanning(), DeviceTimeout);
        QCOMPARE(best->text(), QString::number(SimComms::BestChannel + 1));
        QVERIFY(session.settle());
        QCOMPARE(messages(session.boxes).size(), 0);
    }
};

QTEST_MAIN(TestRoadFaults)
#include "test_road_faults.moc"
