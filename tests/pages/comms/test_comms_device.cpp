/*
 * Logs in through CommsSession, opens a communications page and checks its widgets against records
 * held by session.device(). After that it changes fields, presses Save or another button and polls
 * the device's records and command history with QTRY checks. A ModalRecorder held in boxes is made
 * fresh for each test; it answers every message box through its reply function and keeps what was
 * shown for later checks. The device side can refuse the next command of an operation through
 * failNext, or push its own messages through send. The helpers here find windows, read command
 * identifiers and build SIM status messages.
 */
#include "CommsLink.h"
#include "CommsSession.h"

#include "app/FileChooser.h"
#include "app/Intervals.h"
#include "app/LineCopyWidget.h"
#include "link/Protocol.h"
#include "pages/comms/ChannelLoadAnalysis.h"
#include "pages/comms/EthernetSettingsWidget.h"
#include "pages/comms/GSMSettingsWidget.h"
#include "pages/comms/GSMStatusWidget.h"
#include "pages/comms/SendSMSDialog.h"
#include "pages/comms/SimPinDialog.h"
#include "pages/comms/WirelessSettingsWidget.h"
#include "sim/LogCapture.h"
#include "sim/SimulatedSetup.h"
#include "support/ModalRecorder.h"
#include "support/RussianScreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>
#include <QtCharts/QLineSeries>

#include <memory>

namespace {
// Returns the first visible top-level widget of the type, or null. Opened dialogs and windows are
// found this way because they are not children of the page.
template <typename Widget> Widget *topLevel()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<Widget *>(widget))
            if (found->isVisible())
                return found;
    return nullptr;
}

// Reads the identifier from command bytes 1 and 2, low byte first. For bytes op, 0x07, 0x00 this
// gives 7.
quint16 idOf(const QByteArray &command)
{
    return quint16(quint8(command.at(1)) | (quint8(command.at(2)) << 8));
}

// True if any recorded box, in any position, had exactly this title.
bool sawTitle(const ModalRecorder &boxes, const QString &title)
{
    for (const auto &request : boxes.seen)
        if (request.title == title)
            return true;
    return false;
}

// Builds an 8-byte status with event, SIM, PIN tries and PUK tries in the first four bytes and
// zeros after, sent by the device under type 0xD4.
QByteArray simStatus(quint8 event, quint8 sim, quint8 pinTries, quint8 pukTries)
{
    QByteArray status(8, '\0');
    status[0] = char(event);
    status[1] = char(sim);
    status[2] = char(pinTries);
    status[3] = char(pukTries);
    return SimCommunicator::message(0xD4, 0, status);
}
} // namespace

// The three communication pages against the simulated communicator through the real
// transport: what they show after login, what Save leaves in the device, the errors,
// resets, scans, the noise window, balance, test SMS and a SIM PIN round.
class TestCommsDevice : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModalRecorder> boxes;

private slots:
    // Runs before each test. It lengthens the keep-alive interval to 600000 ms, empties the stored
    // application settings and installs a new box recorder.
    void init()
    {
        Intervals::keepAliveMs = 600000;
        QSettings(QStringLiteral("Ardanet"), QStringLiteral("Velmis")).clear();
        boxes = std::make_unique<ModalRecorder>();
    }

    // Clears any file chooser handler a test installed and drops the recorder, so its reply
    // function does not reach the next test.
    void cleanup()
    {
        FileChooser::clearHandler();
        boxes.reset();
    }

    // Walks the radio page through load, Save, a refused save, reset and a best-channel scan, all
    // in one session.
    void radioChannelPageAgainstTheDevice()
    {
        CommsSession session;
        QVERIFY(session.logInAndLoad());
        WirelessSettingsWidget *page = session.ui()->wirelessSettingsWidget;
        session.openSettingsPage(page);
        auto *interval = page->findChild<QComboBox *>("cbInterval");
        // The page stays disabled until its data has arrived, so the values are checked only after
        // that.
        QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled(), SessionTimeout);
        QCOMPARE(page->findChild<QComboBox *>("cbChannelsGroup")->currentText(), "1");
        QCOMPARE(page->findChild<QComboBox *>("cbWirelessChannel")->currentText(), "3");
        QCOMPARE(interval->currentText(), "4.5");
        QCOMPARE(page->findChild<QSpinBox *>("sbConfigTime")->value(), 300);
        QTRY_COMPARE_WITH_TIMEOUT(page->findChild<QLabel *>("lblCurrentChannel")->text(), "3",
                                  SessionTimeout);
        QVERIFY(saveScreenshot(session.window(), "comms-radio-page.png"));
        VERIFY_RUSSIAN_ONLY(session.window());

        // Save: the device holds the new interval in a sealed block.
        interval->setCurrentText("6");
        QVERIFY(page->hasChanges());
        QTest::mouseClick(page->findChild<QPushButton *>("pbSave"), Qt::LeftButton);
        // Save is done once byte 36 of record 0x2C holds 120, and the record must still pass its
        // CRC check.
        QTRY_COMPARE_WITH_TIMEOUT(quint8(session.device().record(0x2C, 0).at(36)), quint8(120),
                                  SessionTimeout);
        QVERIFY(crcIsValid(session.device().record(0x2C, 0)));
        QTRY_VERIFY_WITH_TIMEOUT(!page->hasChanges(), SessionTimeout);

        // A refused save is logged and shown once with the device's text; the page then
        // shows what the device kept.
        LogCapture log;
        const int boxesBefore = boxes->seen.size();
        // Only the next 0x76 command is refused with ErrCrc; later writes are accepted.
        session.device().failNext(0x76, SimCommunicator::ErrCrc);
        interval->setCurrentText("4.5");
        QVERIFY(page->hasChanges());
        QTest::mouseClick(page->findChild<QPushButton *>("pbSave"), Qt::LeftButton);
        const QString refusal = Protocol::firmwareUpdateErrorString(SimCommunicator::ErrCrc);
        QTRY_VERIFY_WITH_TIMEOUT(
            log.contains(QStringLiteral("Error while operation 0x76: ") + refusal), SessionTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(boxes->seen.size(), boxesBefore + 1, SessionTimeout);
        QVERIFY(boxes->seen.last().text.contains(refusal));
        // After the refusal the page shows the device's kept value "6" again and has no unsaved
        // changes, and the record is unchanged.
        QTRY_COMPARE_WITH_TIMEOUT(interval->currentText(), QStringLiteral("6"), SessionTimeout);
        QVERIFY(!page->hasChanges());
        QCOMPARE(quint8(session.device().record(0x2C, 0).at(36)), quint8(120));

        // Reset asks and then sends the reset of the radio block.
        boxes->reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Yes); };
        // The recorder answers Yes, so the confirmation leads straight to command 0x02.
        QTest::mouseClick(page->findChild<QPushButton *>("pbReset"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!session.device().commandsOf(0x02).isEmpty(), SessionTimeout);
        // The radio page's reset uses identifier 7, while the Ethernet page's uses 6.
        QCOMPARE(idOf(session.device().commandsOf(0x02).last()), quint16(7));

        // A scan ends with the device's block and its best channel.
        session.comms().setScanDelayMs(100);
        // Best-channel mode must be selected before the scan button starts a scan. The scan delay
        // was set to 100 ms so the scanning state can be seen.
        QTest::mouseClick(page->findChild<QRadioButton *>("rbBestSelect"), Qt::LeftButton);
        QTest::mouseClick(page->findChild<QPushButton *>("pbChooseBestChannel"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(page->isScanning(), SessionTimeout);
        QCOMPARE(page->findChild<QLabel *>("lblBestChannel")->text(),
                 WirelessSettingsWidget::tr("Channel Scan :"));
        QTRY_VERIFY_WITH_TIMEOUT(!page->isScanning(), SessionTimeout);
        QCOMPARE(page->findChild<QLabel *>("lblBestChannelNumb")->text(), "4");
        // A single scan command 0xD6, and the page then shows channel 4.
        QCOMPARE(session.device().commandsOf(0xD6).size(), 1);
    }

    // The device has not moved to its best channel yet: the page writes the record once for
    // a user who may edit, and never for one who may not.
    void bestChannelIsWrittenOnlyForAnEditor_data()
    {
        QTest::addColumn<int>("accessLevel");
        QTest::addColumn<int>("writes");
        QTest::newRow("editor") << 2 << 1;
        QTest::newRow("read-only user") << 1 << 0;
    }
    // The block marks best-channel mode with a best channel, while holdRadioChannel(0) keeps the
    // device on the first channel, shown as "1". Only a user with access level 2 writes the
    // record, exactly once.
    void bestChannelIsWrittenOnlyForAnEditor()
    {
        QFETCH(int, accessLevel);
        QFETCH(int, writes);
        CommsSession session;
        session.device().setCredentials(SimulatedSetup::Login, SimulatedSetup::Password, 0,
                                        quint8(accessLevel));
        QByteArray block = SimComms::wirelessBlock();
        block[54] = 1; // best-channel mode
        block[55] = 2; // best channel 3
        session.device().setRecord(0x2C, 0, SimCommunicator::sealBlock(block));
        // Keeps the device from moving, so the page sees a mismatch between the current and the
        // best channel.
        session.comms().holdRadioChannel(0);
        QVERIFY(session.logInAndLoad());
        auto *current = session.ui()->wirelessSettingsWidget->findChild<QLabel *>(
            QStringLiteral("lblCurrentChannel"));
        QTRY_COMPARE_WITH_TIMEOUT(current->text(), QStringLiteral("1"), SessionTimeout);
        // The status is read again after the write's echo.
        QTRY_VERIFY_WITH_TIMEOUT(session.device().commandsOf(0x0D).size() > writes, SessionTimeout);
        QVERIFY(session.settle());
        // Checked only after the session settles, so a late write would still be counted.
        QCOMPARE(session.device().commandsOf(0x76).size(), writes);
        // No message box may appear, for either access level.
        QVERIFY2(boxes->seen.isEmpty(), qPrintable(boxes->seen.value(0).text));
    }

    // The noise window must start a measurement, plot at least 20 points at a 20 ms interval, and
    // stop the measurement when closed.
    void noiseWindowRunsAgainstTheDevice()
    {
        CommsSession session;
        QVERIFY(session.logInAndLoad());
        WirelessSettingsWidget *page = session.ui()->wirelessSettingsWidget;
        session.openSettingsPage(page);
        session.comms().setNoiseIntervalMs(20);
        QTRY_VERIFY_WITH_TIMEOUT(
            page->findChild<QPushButton *>("pbLaunchLoadAnalysis")->isEnabled(), SessionTimeout);
        QTest::mouseClick(page->findChild<QPushButton *>("pbLaunchLoadAnalysis"), Qt::LeftButton);
        ChannelLoadAnalysis *window = topLevel<ChannelLoadAnalysis>();
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(session.comms().isMeasuringNoise(), SessionTimeout);
        // At a 20 ms interval, 20 points arrive in under a second of measuring.
        QTRY_VERIFY_WITH_TIMEOUT(window->series()->count() >= 20, SessionTimeout);
        QVERIFY(saveScreenshot(window, "comms-noise-window.png"));
        window->close();
        QTRY_VERIFY_WITH_TIMEOUT(!session.comms().isMeasuringNoise(), SessionTimeout);
        // Closing the window must send a 0xCC command whose payload is 0200.
        const QByteArray stop = lastPayload(session.device(), 0xCC);
        QCOMPARE(stop, QByteArray::fromHex("0200"));
    }

    // Covers GSM settings load and save, the status panel, balance, test SMS with its refusal, SIM
    // request refusal and a full PIN/PUK round.
    void gsmPageStatusPanelAndPinRound()
    {
        CommsSession session;
        QVERIFY(session.logInAndLoad());
        GSMSettingsWidget *page = session.ui()->gsmSettingsWidget;
        session.openSettingsPage(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled(), SessionTimeout);
        auto *apn = page->findChild<QLineEdit *>("leSim1APN");
        QCOMPARE(apn->text(), "internet.northwave.net");
        QCOMPARE(page->findChild<QLineEdit *>("leSim2USSD")->text(), "*102#");
        QVERIFY(page->findChild<QCheckBox *>("cbEnableGSM")->isChecked());
        QVERIFY(saveScreenshot(session.window(), "comms-gsm-page.png"));
        VERIFY_RUSSIAN_ONLY(session.window());

        apn->setText("inet.nw");
        QTest::mouseClick(page->findChild<QPushButton *>("pbSave"), Qt::LeftButton);
        // The APN field occupies bytes 8 to 15 of record 0x2E. "inet.nw" takes 7 of them and a
        // zero fills the eighth.
        QTRY_COMPARE_WITH_TIMEOUT(session.device().record(0x2E, 0).mid(8, 8),
                                  QByteArray("inet.nw\0", 8), SessionTimeout);
        QVERIFY(crcIsValid(session.device().record(0x2E, 0)));

        // The status panel follows the older records of firmware 1.4.
        GSMStatusWidget *panel = session.ui()->gsmStatusWidget;
        // Shows the main tab, where the status panel lives.
        session.ui()->twMain->setCurrentIndex(0);
        // The panel's own request may have gone out before the firmware version was known.
        panel->sendRequest();
        auto *power = panel->findChild<QLabel *>("lblPower");
        QTRY_COMPARE_WITH_TIMEOUT(power->text(), GSMStatusWidget::tr("On"), SessionTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(panel->findChild<QLabel *>("lblOperatorSim1")->text(),
                                  "Northwave", SessionTimeout);
        QCOMPARE(panel->findChild<QLabel *>("lblNetworkSim1")->text(),
                 QCoreApplication::translate("QObject", "Home network") + " " +
                     QCoreApplication::translate("QObject", "(EDGE)"));
        QVERIFY(saveScreenshot(panel, "comms-gsm-status.png"));
        VERIFY_RUSSIAN_ONLY(panel, {QStringLiteral("Northwave")});

        // The balance answer arrives as a pop-up message, shown in a box titled "Balance request
        // answer".
        QTest::mouseClick(panel->findChild<QPushButton *>("pbRequstBalance1"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(sawTitle(*boxes, Protocol::tr("Balance request answer")),
                                 SessionTimeout);

        // A test SMS reaches the device.
        auto *testSms = panel->findChild<QPushButton *>("pbTestSMS");
        // The test SMS button is enabled only once the panel is ready.
        QTRY_VERIFY_WITH_TIMEOUT(testSms->isEnabled(), SessionTimeout);
        QTest::mouseClick(testSms, Qt::LeftButton);
        SendSMSDialog *dialog = topLevel<SendSMSDialog>();
        QVERIFY(dialog);
        // A dialog of the main window, titled as its button, not a stray window.
        QCOMPARE(dialog->window(), dialog);
        // The dialog must be a separate window whose parent is the main window.
        QCOMPARE(dialog->parentWidget(), session.window());
        QCOMPARE(dialog->windowTitle(), SendSMSDialog::tr("Test SMS"));
        VERIFY_RUSSIAN_ONLY(dialog);
        dialog->findChild<QLineEdit *>("lePhoneNumber")->setText("+79161234567");
        dialog->findChild<QPlainTextEdit *>("pteMessage")->setPlainText("Test");
        QVERIFY(saveScreenshot(dialog, "comms-test-sms.png"));
        QTest::mouseClick(dialog->findChild<QPushButton *>("pbSend"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!session.device().commandsOf(0xC9).isEmpty(), SessionTimeout);
        // The payload is the number's 11 digits without the '+', 5 zero bytes to fill 16 bytes,
        // then "Test" with its terminating zero.
        QCOMPARE(lastPayload(session.device(), 0xC9),
                 QByteArray("79161234567") + QByteArray(5, '\0') + QByteArray("Test", 5));
        // Told sent once the device has taken it.
        QTRY_VERIFY_WITH_TIMEOUT(boxes->sawText(GSMStatusWidget::tr("Test SMS has been send.")),
                                 SessionTimeout);
        // A test SMS the device refuses is told as refused, with the device's reason.
        const QString refused =
            GSMStatusWidget::tr("The device did not send the test SMS.\n%1")
                .arg(Protocol::firmwareUpdateErrorString(SimCommunicator::ErrParameter));
        // Ensures the refusal text is new, so the check after the refused send cannot pass on an
        // earlier box.
        QVERIFY(!boxes->sawText(refused));
        // Only this next 0xC9 is refused, with ErrParameter, and the box gives that code's text.
        session.device().failNext(0xC9, SimCommunicator::ErrParameter);
        QTest::mouseClick(dialog->findChild<QPushButton *>("pbSend"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(boxes->sawText(refused), SessionTimeout);
        dialog->close();

        // PIN protection off, then a wrong PIN three times, the PUK and a new PIN.
        session.openSettingsPage(page);
        auto *toggle = page->findChild<QPushButton *>("pbSim1TogglePIN");
        QTRY_VERIFY_WITH_TIMEOUT(toggle->isEnabled(), SessionTimeout);
        QTest::mouseClick(toggle, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(toggle->text(), GSMSettingsWidget::tr("Enable PIN"),
                                  SessionTimeout);
        QVERIFY(!session.comms().pinEnabled(0));
        // A SIM card request the device refuses is told, with the device's reason.
        session.device().failNext(0xD4, SimCommunicator::ErrParameter);
        // The refused 0xD4 leaves PIN protection off, as pinEnabled confirms afterwards.
        QTest::mouseClick(toggle, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(
            boxes->sawText(
                GSMSettingsWidget::tr("The device refused the SIM card request.\n%1")
                    .arg(Protocol::firmwareUpdateErrorString(SimCommunicator::ErrParameter))),
            SessionTimeout);
        QVERIFY(!session.comms().pinEnabled(0));

        SimPinDialog *pinDialog = page->pinDialog();
        // The device pushes a status with event 12, SIM 0, 3 PIN tries and 10 PUK tries, and the
        // page opens the PIN dialog by itself.
        session.device().send(simStatus(12, 0, 3, 10));
        QTRY_VERIFY_WITH_TIMEOUT(pinDialog->isVisible(), SessionTimeout);
        auto *pages = pinDialog->findChild<QStackedWidget *>();
        auto *pinTries = pinDialog->findChild<QLabel *>("lblPinTriesLeft");
        // Each wrong PIN lowers the shown tries from 3 to 2 to 1 while the dialog stays on the PIN
        // page.
        for (const char *tries : {"3", "2", "1"}) {
            QTRY_COMPARE_WITH_TIMEOUT(pinTries->text(), QString(tries), SessionTimeout);
            QCOMPARE(pages->currentIndex(), int(SimPinDialog::PinPage));
            auto *pin = pinDialog->findChild<QLineEdit *>("lePinCode");
            pin->clear();
            QTest::keyClicks(pin, "0000");
            QTest::mouseClick(pinDialog->findChild<QPushButton *>("pbSendPin"), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(pinDialog->isVisible(), SessionTimeout);
        }
        // After the third wrong PIN the dialog moves to the PUK page and shows 10 PUK tries.
        QTRY_COMPARE_WITH_TIMEOUT(pages->currentIndex(), int(SimPinDialog::PukPage),
                                  SessionTimeout);
        QCOMPARE(pinDialog->findChild<QLabel *>("lblPukTriesLeft")->text(), "10");
        QVERIFY(saveScreenshot(pinDialog, "comms-pin-dialog.png"));
        VERIFY_RUSSIAN_ONLY(pinDialog);
        QTest::keyClicks(pinDialog->findChild<QLineEdit *>("lePukCode"), SimComms::Puk);
        QTest::keyClicks(pinDialog->findChild<QLineEdit *>("leNewPinCode"), "4321");
        QTest::mouseClick(pinDialog->findChild<QPushButton *>("pbSendPuk"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(pages->currentIndex(), int(SimPinDialog::SuccessPage),
                                  SessionTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(pinDialog->isVisible(), SessionTimeout);
        QCOMPARE(pinDialog->findChild<QLabel *>("lblPinChangeSuccess")->text(),
                 SimPinDialog::tr("PIN-code accepted!"));
        // The PUK round sets SIM 0's PIN to the new value on the device side.
        QCOMPARE(session.comms().pin(0), "4321");
        pinDialog->close();
    }

    // Checks the Ethernet page's loaded fields, a save that offers a reboot, the verification code
    // and the reset.
    void ethernetPageAgainstTheDevice()
    {
        CommsSession session;
        QVERIFY(session.logInAndLoad());
        EthernetSettingsWidget *page = session.ui()->ethernetSettingsWidget;
        session.openSettingsPage(page);
        QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled(), SessionTimeout);
        QCOMPARE(page->findChild<QLineEdit *>("leIPV4adr")->text(), "192.168.1.10");
        QCOMPARE(page->findChild<QLineEdit *>("leServerName")->text(), "korvelhall");
        QCOMPARE(page->findChild<QLineEdit *>("leGlobaIPV6")->text(), "2001:db8:0:1::10");
        QTRY_COMPARE_WITH_TIMEOUT(page->findChild<QLineEdit *>("leDefaultMAC")->text(),
                                  "02:a0:c4:17:1b:2e", SessionTimeout);
        QVERIFY(page->findChild<QRadioButton *>("rbUseAutomatically")->isChecked());
        QVERIFY(saveScreenshot(session.window(), "comms-ethernet-page.png"));
        VERIFY_RUSSIAN_ONLY(session.window());

        page->findChild<QLineEdit *>("leServerName")->setText("korvelbase");
        // Declining the reboot offer leaves the session running while the saved record is
        // inspected.
        boxes->reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::No); };
        QTest::mouseClick(page->findChild<QPushButton *>("pbSave"), Qt::LeftButton);
        // The restart is offered once the device took the settings.
        QTRY_VERIFY_WITH_TIMEOUT(boxes->sawText(EthernetSettingsWidget::tr(
                                     "A reboot is required to apply the settings. Do you want "
                                     "to reload?")),
                                 SessionTimeout);
        // The server name sits at offset 128 of record 0x3D. The 11 bytes compared are
        // "korvelbase" and its zero.
        QCOMPARE(session.device().record(0x3D, 0).mid(128, 11), QByteArray("korvelbase\0", 11));
        QVERIFY(crcIsValid(session.device().record(0x3D, 0)));

        // The code arrives in a LineCopyWidget created under the page, so the test waits for that
        // widget to appear.
        QTest::mouseClick(page->findChild<QPushButton *>("pbGetVerifyCode"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(page->findChild<LineCopyWidget *>(), SessionTimeout);
        auto *code = page->findChild<LineCopyWidget *>()->findChild<QLineEdit *>("leText");
        QCOMPARE(code->text(), QString::number(SimComms::VerifyCode));

        boxes->reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Yes); };
        QTest::mouseClick(page->findChild<QPushButton *>("pbReset"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!session.device().commandsOf(0x02).isEmpty(), SessionTimeout);
        // The Ethernet page's reset sends command 0x02 with identifier 6.
        QCOMPARE(idOf(session.device().commandsOf(0x02).last()), quint16(6));
    }
};

// Generates the main that runs the class under a QApplication, which the widgets need.
QTEST_MAIN(TestCommsDevice)
#include "test_comms_device.moc"
