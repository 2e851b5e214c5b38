/*
 * Drives login and configuration loading end to end against a simulated device through
 * RadioSession. The tests check the commands the device receives, the state of Overmind and
 * Loader, and the modal boxes that ModalRecorder answers. Intervals holds shared timing values:
 * init resets them before every test, and single tests shorten the loader watchdog or lengthen its
 * start delay to produce stalls, retries and unplugs at chosen moments. The helpers read the
 * device's command log: one counts the controller's own firmware reads, the other takes the 16-bit
 * id from a command.
 */
#include "app/Intervals.h"
#include "app/Loader.h"
#include "app/LoginWidget.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/Ui_MainWindow.h"
#include "sim/SimulatedSetup.h"
#include "support/ModalRecorder.h"
#include "support/RadioSession.h"

#include <QAction>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {
// Milliseconds allowed for each condition that waits on the simulated device.
constexpr int DeviceTimeout = 30000;

// The controller's own firmware-information reads; the update page's carry a device number.
int controllerFirmwareReads(SimCommunicator &device)
{
    // Only three-byte 0x34 commands are counted, so longer ones carrying a device number are left
    // out.
    int count = 0;
    for (const QByteArray &command : device.commandsOf(0x34))
        if (command.size() == 3)
            ++count;
    return count;
}

quint16 idOf(const QByteArray &command)
{
    // Bytes 1 and 2, low byte first: 0x10 then 0x00 give 16.
    return quint16(quint8(command.at(1)) | (quint8(command.at(2)) << 8));
}
} // namespace

class TestLoginRoad : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Tests change these shared statics, so they are reset before each test. A watchdog of
        // 180000 ms does not fire unless a test shortens it.
        Intervals::keepAliveMs = 300;
        Intervals::loaderDelayMs = 100;
        Intervals::loaderWatchdogMs = 180000;
    }

    void rightPasswordLogsInAndReadsTheConfiguration()
    {
        ModalRecorder boxes; // the radio devices may ask about energy saving
        RadioSession session;
        QVERIFY(session.waitForLoginDialog());
        QSignalSpy ready(session.overmind(), &Overmind::ready);
        // Credentials that the simulated device accepts.
        session.enterCredentials("admin", "vorte");

        QTRY_VERIFY_WITH_TIMEOUT(!session.device().commandsOf(0x34).isEmpty(), DeviceTimeout);
        QCOMPARE(session.device().commandsOf(0x01).size(), 1);
        // The first firmware read asks for id 16, the record that another test replaces with its
        // own firmware data.
        QCOMPARE(idOf(session.device().commandsOf(0x34).first()), quint16(16));
        QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->registry().isEmpty(), DeviceTimeout);
        // The configuration is read exactly once.
        QTRY_COMPARE_WITH_TIMEOUT(session.device().commandsOf(0x23).size(), 1, DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 60000);
        QVERIFY(session.overmind()->isSettingsLoaded());
        // Logged in as user 0 with edit rights.
        QCOMPARE(session.overmind()->currentUserId(), 0);
        QVERIFY(session.overmind()->canEdit());
        QCOMPARE(session.overmind()->deviceInfo().version(), 0x0104);
        QTRY_VERIFY_WITH_TIMEOUT(!session.device().commandsOf(0x50).isEmpty(), DeviceTimeout);
        // The login dialog is hidden once the load is done.
        QVERIFY(!session.overmind()->loginWidget()->isVisible());
    }

    void wrongPasswordKeepsTheDialog()
    {
        ModalRecorder boxes; // the radio devices may ask about energy saving
        RadioSession session;
        QVERIFY(session.waitForLoginDialog());
        session.enterCredentials("admin", "wrong");
        auto *password = session.overmind()->loginWidget()->findChild<QLineEdit *>("lePassword");
        // A failed login is reported through the placeholder, translated as the program shows it,
        // and the typed password is cleared.
        QTRY_COMPARE_WITH_TIMEOUT(password->placeholderText(),
                                  QCoreApplication::translate("LoginWidget", "Wrong password"),
                                  DeviceTimeout);
        QVERIFY(password->text().isEmpty());
        QVERIFY(session.overmind()->loginWidget()->isVisible());
        // After a refused login, no firmware read is sent.
        QVERIFY(session.device().commandsOf(0x34).isEmpty());
    }

    void stalledLoadAsksAndRetrySendsTheReadAgain()
    {
        // A 400 ms watchdog turns the silent device into a stalled load quickly.
        Intervals::loaderWatchdogMs = 400;
        ModalRecorder boxes;
        int questions = 0;
        // Only the load-failure box counts as a question: the first is answered Retry, any later
        // one Cancel, and all other boxes Ok.
        boxes.reply = [&questions](const ModalAnswerer::Request &request) {
            // Translated when asked: the translation is installed by the program's start.
            if (request.text !=
                QCoreApplication::translate("Loader", "Failed to load configuration"))
                return int(QMessageBox::Ok);
            return ++questions == 1 ? int(QMessageBox::Retry) : int(QMessageBox::Cancel);
        };
        RadioSession session;
        session.device().script(0x23, {}); // the device never streams the configuration
        QVERIFY(session.waitForLoginDialog());
        session.enterCredentials("admin", "vorte");
        // Two configuration reads: the first one and the one sent for Retry.
        QTRY_COMPARE_WITH_TIMEOUT(session.device().commandsOf(0x23).size(), 2, DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(questions, 2, DeviceTimeout);

        // After Cancel, no loader is current any more.
        QTRY_VERIFY(!Loader::current());
        QVERIFY(!session.overmind()->isSettingsLoaded());
        // Cancelled: the window leaves its loading look and the tabs are the user's again.
        QTRY_VERIFY(session.window()->statusBar()->currentMessage().isEmpty());
        for (const QProgressBar *progress : session.window()->findChildren<QProgressBar *>())
            QVERIFY(!progress->isVisible());
        QTabWidget *tabs = session.ui()->twMain;
        for (QWidget *tab : {session.ui()->tabSettings, session.ui()->tabPartitions})
            QVERIFY(tabs->isTabEnabled(tabs->indexOf(tab)));
        QVERIFY(session.ui()->actionDisconnect->isEnabled());
    }

    void unplugDuringTheLoadLeavesNoQuestion()
    {
        // Longer than the test: the loader stopped by the unplug is what keeps it from asking.
        Intervals::loaderWatchdogMs = 600000;
        ModalRecorder boxes;
        RadioSession session;
        session.device().script(0x23, {});
        QVERIFY(session.waitForLoginDialog());
        QSignalSpy disconnected(session.overmind(), &Overmind::disconnected);
        session.enterCredentials("admin", "vorte");
        QTRY_COMPARE_WITH_TIMEOUT(session.device().commandsOf(0x23).size(), 1, DeviceTimeout);
        QVERIFY(Loader::current() && Loader::current()->isReading());
        // Unplugged while the loader is reading the configuration.
        session.sim.unplug();
        QTRY_VERIFY_WITH_TIMEOUT(disconnected.count() >= 1, DeviceTimeout);
        // The loader is either gone or no longer reading.
        QVERIFY(!Loader::current() || !Loader::current()->isReading());
        // The window's start-up offer may come up once the device is gone; the loader
        // must not ask.
        QVERIFY(
            !boxes.sawText(QCoreApplication::translate("Loader", "Failed to load configuration")));
        // Logged out, and the user id is back to -1.
        QVERIFY(!session.overmind()->isLoggedIn());
        QCOMPARE(session.overmind()->currentUserId(), -1);
    }

    // A loader replaced while its retry question is open is gone when the answer comes: it
    // neither reads again nor asks again; the new one reads on its own.
    void loaderReplacedWhileAskingStopsThere()
    {
        Intervals::loaderWatchdogMs = 400;
        ModalRecorder boxes;
        RadioSession session;
        int questions = 0;
        QPointer<Loader> first;
        // On the first question, the current loader is remembered and a replacement is created
        // before Retry is answered. Any later question gets Cancel.
        boxes.reply = [&](const ModalAnswerer::Request &request) {
            if (request.text !=
                QCoreApplication::translate("Loader", "Failed to load configuration"))
                return int(QMessageBox::Ok);
            if (++questions == 1) {
                first = Loader::current();
                Loader::create(Intervals::loaderDelayMs, session.overmind()->protocol());
                // As the question's own event loop would: the replaced loader is deleted.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                return int(QMessageBox::Retry);
            }
            return int(QMessageBox::Cancel);
        };
        session.device().script(0x23, {}); // the device never streams the configuration
        QVERIFY(session.waitForLoginDialog());
        session.enterCredentials("admin", "vorte");
        QTRY_COMPARE_WITH_TIMEOUT(questions, 2, DeviceTimeout);
        QTRY_VERIFY(!Loader::current());
        // The QPointer is null, so the replaced loader was deleted.
        QVERIFY(!first);
        QVERIFY(session.settle());
        // Two reads: one from each loader, and none for the Retry answered to the deleted loader.
        QCOMPARE(session.device().commandsOf(0x23).size(), 2);
        // Still two questions after settling: the replaced loader asked no more.
        QCOMPARE(questions, 2);
    }

    // An unplug within the loader's start delay: the read never starts, so no progress and
    // no question come later.
    void unplugBeforeTheLoadStartsLeavesItUnstarted()
    {
        // A 5 s start delay leaves time to unplug before the read begins.
        Intervals::loaderDelayMs = 5000;
        Intervals::loaderWatchdogMs = 400;
        ModalRecorder boxes;
        RadioSession session;
        QVERIFY(session.waitForLoginDialog());
        QSignalSpy disconnected(session.overmind(), &Overmind::disconnected);
        session.enterCredentials("admin", "vorte");
        QTRY_VERIFY_WITH_TIMEOUT(Loader::current(), DeviceTimeout);
        QPointer<Loader> loader = Loader::current();
        QSignalSpy started(loader.data(), &Loader::started);
        // Due after the loader's own start: by then a start it still had would have run.
        bool startWasDue = false;
        // Fires at 5500 ms, 10% after the loader's own start would be due.
        QTimer::singleShot(Intervals::loaderDelayMs * 11 / 10, Qt::PreciseTimer,
                           [&startWasDue] { startWasDue = true; });
        session.sim.unplug();
        QTRY_VERIFY_WITH_TIMEOUT(disconnected.count() >= 1, DeviceTimeout);
        QVERIFY(session.device().commandsOf(0x23).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(startWasDue, DeviceTimeout);
        // Started never fired, and no watchdog is left running.
        QCOMPARE(started.count(), 0);
        QVERIFY(!loader || !loader->isWatchdogActive());
        QVERIFY(session.device().commandsOf(0x23).isEmpty());
        QVERIFY(
            !boxes.sawText(QCoreApplication::translate("Loader", "Failed to load configuration")));
        // Restored here as well as by init.
        Intervals::loaderDelayMs = 100;
    }

    void unprogrammedFirmwareAnswerIsAskedForAFewTimes()
    {
        ModalRecorder boxes; // the radio devices may ask about energy saving
        RadioSession session;
        // A copy of the simulated firmware record with bytes 62–63 and 72–75 set to 0xFF.
        // setRecord makes the device answer id 16 with it.
        QByteArray blank = SimulatedSetup::firmwareInfo();
        for (int i = 62; i < 64; ++i)
            blank[i] = char(0xFF);
        for (int i = 72; i < 76; ++i)
            blank[i] = char(0xFF);
        session.device().setRecord(0x34, 16, blank);
        QVERIFY(session.waitForLoginDialog());
        session.enterCredentials("admin", "vorte");
        // The first read plus firmwareRetryLimit repeats.
        const int expected = 1 + Intervals::firmwareRetryLimit;
        QTRY_COMPARE_WITH_TIMEOUT(controllerFirmwareReads(session.device()), expected,
                                  DeviceTimeout);
        // After a pause, the count must not have grown: no read beyond the limit.
        QTest::qWait(500);
        QCOMPARE(controllerFirmwareReads(session.device()), expected);
    }

    // After a reboot the login comes back as the main window's dialog, over it and centred
    // on it, never as a window of its own behind it.
    void loginAfterARebootOpensOverTheMainWindow()
    {
        ModalRecorder boxes;
        RadioSession session;
        // Logs in and waits for the configuration load to finish.
        QVERIFY(session.logInAndLoad());
        MainWindow *main = session.window();
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        LoginWidget *first = session.overmind()->loginWidget();
        // The first login dialog still exists but is hidden after login.
        QVERIFY(first && !first->isVisible());
        // "Device → Reboot", as the user chooses it.
        QTRY_VERIFY_WITH_TIMEOUT(main->form()->actionRestart->isEnabled(), DeviceTimeout);
        main->form()->actionRestart->trigger();
        // After the reboot, a visible login dialog is awaited.
        QTRY_VERIFY_WITH_TIMEOUT(session.overmind()->loginWidget() &&
                                     session.overmind()->loginWidget()->isVisible(),
                                 DeviceTimeout);
        LoginWidget *again = session.overmind()->loginWidget();
        // The dialog is a top-level dialog window parented to the main window, with its centre
        // inside the main window's frame.
        QCOMPARE(again->parentWidget(), static_cast<QWidget *>(main));
        QVERIFY(again->isWindow());
        QVERIFY(again->windowFlags() & Qt::Dialog);
        QVERIFY(main->frameGeometry().contains(again->frameGeometry().center()));
    }

    void oneLoginDialogAndOneHandlerPerLogin()
    {
        ModalRecorder boxes; // the radio devices may ask about energy saving
        RadioSession session;
        QVERIFY(session.waitForLoginDialog());
        LoginWidget *dialog = session.overmind()->loginWidget();
        // Connecting and showing the login again reuses the same dialog, which is not a child of
        // Overmind.
        session.overmind()->onConnect();
        session.overmind()->showLoginWidget();
        QCOMPARE(session.overmind()->loginWidget(), dialog);
        QCOMPARE(session.overmind()->findChildren<LoginWidget *>().size(), 0);
        QSignalSpy loggedIn(session.overmind(), &Overmind::loginSuccessful);
        session.enterCredentials("admin", "vorte");
        QTRY_COMPARE_WITH_TIMEOUT(loggedIn.count(), 1, DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(controllerFirmwareReads(session.device()), 1, DeviceTimeout);
        // A pause in which a duplicate handler would add a second login or firmware read.
        QTest::qWait(300);
        QCOMPARE(loggedIn.count(), 1);
        QCOMPARE(controllerFirmwareReads(session.device()), 1);
    }

    void deviceHeldByAnotherProcess()
    {
        QProcess holder;
        // Starts the helper with the device's serial and waits for its first output before going
        // on.
        holder.start(QStringLiteral(LOCK_HOLDER_PATH), {SimulatedSetup::serial()});
        QVERIFY(holder.waitForStarted());
        QVERIFY(holder.waitForReadyRead(30000));

        ModalRecorder boxes;
        RadioSession session;
        QTRY_VERIFY_WITH_TIMEOUT(session.overmind()->hasDevices(), DeviceTimeout);
        // Authorization is refused while the helper runs, with the box telling that the device is
        // already connected.
        QVERIFY(!session.overmind()->onAuthorize());
        QVERIFY(boxes.sawText(QCoreApplication::translate(
            "Overmind",
            "The device is already connected. You can't connect to the device twice.")));
        QVERIFY(!session.overmind()->loginWidget() ||
                !session.overmind()->loginWidget()->isVisible());

        // The holder is expected to exit once its input is closed. After that, authorization and
        // login succeed.
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(30000));
        QVERIFY(session.overmind()->onAuthorize());
        QVERIFY(session.waitForLoginDialog());
        session.enterCredentials("admin", "vorte");
        QTRY_VERIFY_WITH_TIMEOUT(session.overmind()->isLoggedIn(), DeviceTimeout);
    }
};

QTEST_MAIN(TestLoginRoad)
#include "test_login_road.moc"
