/*
 * Drives the communication pages against a simulated communicator: the radio channel page, the GSM
 * page with its SIM PIN dialog, the GSM status panel, the test SMS dialog and the Ethernet page.
 * One ControllerFixture connects once for the whole run and supplies the Overmind, its Protocol
 * and the SimCommunicator. Each case builds its own settings object and widget and drives them by
 * clicks, keys or direct calls. It then reads the commands the device recorded, by command code.
 * Every case starts with a fresh ModalRecorder and an empty command list. Cases that send call
 * settle() before counting, so no late command is missed or carried into the next case.
 */
#include "CommsLink.h"

#include "app/DeviceTexts.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/Ui_MainWindow.h"
#include "link/Crc.h"
#include "link/Protocol.h"
#include "pages/comms/ChangeChannelGroup.h"
#include "pages/comms/EthernetSettings.h"
#include "pages/comms/EthernetSettingsWidget.h"
#include "pages/comms/GSMSettings.h"
#include "pages/comms/GSMSettingsWidget.h"
#include "pages/comms/GSMStatusWidget.h"
#include "pages/comms/SendSMSDialog.h"
#include "pages/comms/SimAPNValidator.h"
#include "pages/comms/SimPinDialog.h"
#include "pages/comms/WirelessSettings.h"
#include "pages/comms/WirelessSettingsWidget.h"
#include "pages/users/UserModel.h"
#include "pages/users/UserSettings.h"
#include "support/ModalRecorder.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QtEndian>

#include <memory>

namespace {
// Upper bound in milliseconds for the QTRY waits on answers and scans. The macros poll and return
// as soon as the condition holds, so the bound only matters when something never arrives.
constexpr int Timeout = 30000;
// Command code counted when the status panel asks a card's balance; newerModuleStatus expects
// exactly one of these per real click.
constexpr quint8 BalanceRequest = 0x15;

// Returns the first visible top-level widget of the given type, or null when none is shown. This
// reaches dialogs a page opens by itself, such as ChangeChannelGroup and SimPinDialog, to which
// the test holds no pointer. A hidden instance is passed over, so a dialog closed in an earlier
// step does not count.
template <typename Widget> Widget *visibleTopLevel()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<Widget *>(widget))
            if (found->isVisible())
                return found;
    return nullptr;
}

// Builds a SIM status answer: the record is zeroed, the event code goes in, and data bytes 0 to 2
// carry the card number, the PIN tries left and the PUK tries left. The default of 10 PUK tries is
// what the PUK rows of the PIN dialog expect to see on their label.
s_SimcardStatus simStatus(quint8 event, quint8 sim, quint8 pinTries = 3, quint8 pukTries = 10)
{
    s_SimcardStatus status;
    // Zeroed first, so every byte past the three set below reads 0.
    std::memset(&status, 0, sizeof(status));
    status.event = event;
    status.data[0] = sim;
    status.data[1] = pinTries;
    status.data[2] = pukTries;
    return status;
}

// Makes a zero-filled record of any type that has a bytes array, then sets the listed index and
// value pairs. Each value is cut to its low 8 bits, and each index must lie inside the array.
// Example: filled<GSMStatus_t>({{2, 7}}) gives an all-zero status except byte 2, which holds 7.
template <typename Record> Record filled(std::initializer_list<std::pair<int, int>> bytes)
{
    Record record;
    std::memset(&record, 0, sizeof(record));
    for (const auto &entry : bytes)
        record.bytes[entry.first] = quint8(entry.second);
    return record;
}
} // namespace

// The communication pages, dialogs and the status panel of a main window whose controller
// talks to the simulated communicator.
class TestCommsPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<ControllerFixture> m_controller;
    // Recreated in init and dropped in cleanup, so the boxes seen and any reply a case sets never
    // reach another case.
    std::unique_ptr<ModalRecorder> m_boxes;

    Ui_MainWindow *ui() { return m_controller->overmind().mainWindow()->form(); }
    // Settings objects built on this protocol send through the fixture's connected link, and their
    // commands show up in device().
    Protocol *protocol() { return m_controller->overmind().protocol(); }
    SimCommunicator &device() { return m_controller->communicator(); }

    // Sends a marker and waits for its answer: every command sent before it has arrived and
    // its answer has been handled, so no echo is left to reach the next case.
    void settle()
    {
        // The wait is tied to this marker, which is sent after everything before it, rather than
        // to any keep-alive answer.
        const quint64 marker = protocol()->sendKeepAlive();
        QTRY_VERIFY_WITH_TIMEOUT(protocol()->isKeepAliveAnswered(marker), Timeout);
    }

private slots:
    // Connects once for all cases; a failed connection stops the run here instead of failing every
    // case.
    void initTestCase()
    {
        m_controller = std::make_unique<ControllerFixture>();
        QVERIFY(m_controller->connect());
    }

    void cleanupTestCase() { m_controller.reset(); }

    // Each case starts at firmware version 0x0104 with no recorded commands. newerModuleStatus
    // changes the version, and this puts it back for the cases after it.
    void init()
    {
        m_boxes = std::make_unique<ModalRecorder>();
        m_controller->overmind().deviceInfo().setVersion(0x0104);
        device().clearCommands();
    }

    void cleanup() { m_boxes.reset(); }

    // ---- radio channel page ----

    void intervalTexts_data()
    {
        // In the rows, the text shown is the seconds divided by 20: 30 gives 1.5, 90 gives 4.5 and
        // 300 gives 15.
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("30") << 30 << "1.5";
        QTest::newRow("60") << 60 << "3";
        QTest::newRow("90") << 90 << "4.5";
        QTest::newRow("120") << 120 << "6";
        QTest::newRow("300") << 300 << "15";
    }

    void intervalTexts()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        // Russian writes a decimal comma, so expecting "1.5" checks that the text ignores the
        // default locale. The default is set back to C at the end.
        QLocale::setDefault(QLocale(QLocale::Russian));
        QCOMPARE(WirelessSettingsWidget::intervalText(seconds), text);
        WirelessSettings settings(nullptr);
        settings.setConnectionInterval(quint16(seconds));
        settings.setConfigEnableTime(300);
        WirelessSettingsWidget page;
        page.setSettings(&settings);
        // Showing the record must select the matching entry without counting as an edit. Saving
        // must then give back the same seconds, so the text and the stored value round-trip.
        page.settingsUpdated();
        QCOMPARE(page.findChild<QComboBox *>("cbInterval")->currentText(), text);
        QVERIFY(!page.hasChanges());
        page.saveSettings();
        QCOMPARE(int(settings.connectionInterval()), seconds);
        QLocale::setDefault(QLocale::c());
    }

    // The device works on channel 3 of group 1; the user asks for group 3, whose list offers
    // channels 3, 6 and 9. A record may arrive while the question is open or after the answer,
    // the same or with the device moved to channel 2 (group 1 still). Save writes the group and
    // channel shown: a declined group is no edit of the user's and its channel follows the
    // device; the channel taken with a group stays the user's.
    void groupQuestion_data()
    {
        // A key of 0 means a mouse click on the named button, and an empty button closes the
        // window instead. recordArrives is empty, "asking" or "answered". movedTo is the channel,
        // counted from 0, that the arriving record carries, or -1 to leave it as it is. The last
        // three columns are the group, the channel list and the channel expected afterwards.
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("recordArrives");
        QTest::addColumn<int>("movedTo");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("channels");
        QTest::addColumn<QString>("channel");
        // The channel lists of group 1 and group 3 as the page shows them on a device with ten
        // channels.
        const QStringList first{"1", "2", "3", "4"};
        const QStringList third{"3", "6", "9"};
        QTest::newRow("yes") << "pbYes" << 0 << "" << -1 << "3" << third << "3";
        QTest::newRow("no") << "pbNo" << 0 << "" << -1 << "1" << first << "3";
        QTest::newRow("cancel") << "pbCancel" << 0 << "" << -1 << "1" << first << "3";
        QTest::newRow("window closed") << "" << 0 << "" << -1 << "1" << first << "3";
        // The record refills the list under the question for the group asked about.
        QTest::newRow("yes, a record arriving")
            << "pbYes" << 0 << "asking" << -1 << "3" << third << "3";
        QTest::newRow("no, a record arriving")
            << "pbNo" << 0 << "asking" << -1 << "1" << first << "3";
        QTest::newRow("cancel, a record arriving")
            << "pbCancel" << 0 << "asking" << -1 << "1" << first << "3";
        QTest::newRow("no, the channel moving meanwhile")
            << "pbNo" << 0 << "asking" << 1 << "1" << first << "2";
        QTest::newRow("cancel, the channel moving meanwhile")
            << "pbCancel" << 0 << "asking" << 1 << "1" << first << "2";
        // With Escape the named button only takes the focus; the key answers, and the expected
        // result is that of No.
        QTest::newRow("Escape, the channel moving meanwhile")
            << "pbNo" << int(Qt::Key_Escape) << "asking" << 1 << "1" << first << "2";
        QTest::newRow("yes, the channel moving meanwhile")
            << "pbYes" << 0 << "asking" << 1 << "3" << third << "3";
        QTest::newRow("yes, the channel moving after")
            << "pbYes" << 0 << "answered" << 1 << "3" << third << "3";
        QTest::newRow("no, the channel moving after")
            << "pbNo" << 0 << "answered" << 1 << "1" << first << "2";
        // Answered by keyboard as by mouse.
        QTest::newRow("Return on No")
            << "pbNo" << int(Qt::Key_Return) << "" << -1 << "1" << first << "3";
        QTest::newRow("Enter on Yes")
            << "pbYes" << int(Qt::Key_Enter) << "" << -1 << "3" << third << "3";
        QTest::newRow("Escape") << "pbNo" << int(Qt::Key_Escape) << "" << -1 << "1" << first << "3";
    }

    void groupQuestion()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(QString, recordArrives);
        QFETCH(int, movedTo);
        QFETCH(QString, group);
        QFETCH(QStringList, channels);
        QFETCH(QString, channel);
        // A device with ten radio channels, so that the channels of a group can be chosen.
        DeviceInfo &info = m_controller->overmind().deviceInfo();
        // The device info is copied and put back when the scope guard runs. This also happens when
        // a check fails and returns early, so later cases keep the device they had.
        const DeviceInfo before = info;
        const auto restore = qScopeGuard([&info, before] { info = before; });
        info.init(0, 0, 0, before.version());
        WirelessSettings settings(protocol());
        // Byte 32 holds the channel, counted from 0, in its low 7 bits and the automatic-change
        // flag in bit 7, as a later test states. A value of 2 puts the device on channel 3 of
        // group 1.
        s_ExtMemDataWireless stored = settings.data();
        stored.body[32] = 2;
        settings.settings(stored);
        WirelessSettingsWidget page;
        page.setSettings(&settings);
        page.connected();
        page.settingsUpdated();
        // Feeds a newer record from the device. With movedTo at 1, a stored byte of 0x82 becomes
        // 0x81 and a byte of 2 becomes 1. The channel moves from 3 to 2 while bit 7 is kept.
        const auto recordArrive = [&settings, movedTo] {
            s_ExtMemDataWireless block = settings.data();
            if (movedTo >= 0)
                block.body[32] = quint8((block.body[32] & 0x80) | movedTo);
            settings.settings(block);
        };
        auto *groups = page.findChild<QComboBox *>("cbChannelsGroup");
        // Picking group 3 opens the ChangeChannelGroup question at once; it is found among the
        // visible top-level windows.
        groups->setCurrentText("3");
        ChangeChannelGroup *question = visibleTopLevel<ChangeChannelGroup>();
        QVERIFY(question);
        if (recordArrives == QLatin1String("asking"))
            recordArrive();
        // Only the plain mouse Yes row saves a picture, so one image of the question is left
        // beside the test binary.
        if (button == QLatin1String("pbYes") && recordArrives.isEmpty() && key == 0)
            QVERIFY(saveScreenshot(question));
        if (button.isEmpty()) {
            question->close();
        } else if (key != 0) {
            auto *focused = question->findChild<QPushButton *>(button);
            focused->setFocus();
            // The key goes to the focused button; Return and Enter press it as a click would.
            QTest::keyClick(focused, Qt::Key(key));
        } else {
            question->findChild<QPushButton *>(button)->click();
        }
        // A record after the answer must not undo a group that was taken. After a declined group,
        // the channel follows the device.
        if (recordArrives == QLatin1String("answered"))
            recordArrive();
        QCOMPARE(groups->currentText(), group);
        auto *list = page.findChild<QComboBox *>("cbWirelessChannel");
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->itemText(i);
        QCOMPARE(shown, channels);
        QCOMPARE(list->currentText(), channel);
        // The window may close only after the answer's handler returns, so this waits for it.
        QTRY_VERIFY(!visibleTopLevel<ChangeChannelGroup>());
        // Only a taken group counts as an edit; a declined or closed question leaves the page
        // unchanged, whatever channel the device moved to.
        QCOMPARE(page.hasChanges(), group != QLatin1String("1"));
        device().clearCommands();
        page.saveSettings();
        settle();
        // Byte 33 holds the group and byte 32 the channel, both counted from 0, with bit 7 of byte
        // 32 masked off. For the yes row, byte 33 is 2 and the low bits of byte 32 are 2, which is
        // group 3, channel 3.
        const QByteArray written = lastPayload(device(), 0x76);
        QCOMPARE(int(quint8(written.at(33))) + 1, group.toInt());
        QCOMPARE((quint8(written.at(32)) & 0x7F) + 1, channel.toInt());
    }

    // Renders the widget with grab() and writes it as a PNG beside the test binary; returns false
    // when the file cannot be written.
    bool saveScreenshot(QWidget *widget)
    {
        const QString path =
            QDir(QCoreApplication::applicationDirPath()).filePath("comms-group-question.png");
        return widget->grab().save(path, "PNG");
    }

    void bestChannelIsShownOnlyInsideTheGroup_data()
    {
        // best is the stored best channel counted from 0, with 255 meaning none, so 2 is shown as
        // channel 3. A value of 4 would be channel 5, which the row places outside the group the
        // page shows. Such a channel is shown as Undefined, as is no channel at all.
        QTest::addColumn<int>("best");
        QTest::addColumn<QString>("shown");
        QTest::newRow("in the group") << 2 << "3";
        QTest::newRow("outside the group") << 4 << WirelessSettingsWidget::tr("Undefined");
        QTest::newRow("none") << 255 << WirelessSettingsWidget::tr("Undefined");
    }

    void bestChannelIsShownOnlyInsideTheGroup()
    {
        QFETCH(int, best);
        QFETCH(QString, shown);
        WirelessSettings settings(nullptr);
        settings.setBestChannel(quint8(best));
        WirelessSettingsWidget page;
        page.setSettings(&settings);
        page.settingsUpdated();
        QCOMPARE(page.findChild<QLabel *>("lblBestChannelNumb")->text(), shown);
    }

    // Nothing raises the signal yet; the page's answer to it is ready.
    void radioModeQuestion_data()
    {
        // answer is the index the recorded box returns: 0 starts a scan, 1 changes the mode and -1
        // is a closed box. useBest and best are what the record holds afterwards.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("scanning");
        QTest::addColumn<int>("useBest");
        QTest::addColumn<int>("best");
        // The record keeps the device's best channel until the device reports another.
        QTest::newRow("start scan") << 0 << true << 1 << 2;
        QTest::newRow("change mode") << 1 << false << 0 << 255;
        QTest::newRow("closed") << -1 << false << 1 << 2;
    }

    void radioModeQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, scanning);
        QFETCH(int, useBest);
        QFETCH(int, best);
        WirelessSettings settings(protocol());
        settings.setUseBestChannel(true);
        settings.setBestChannel(2);
        WirelessSettingsWidget page;
        page.setSettings(&settings);
        // Every modal box the page opens gets this answer without being shown, and is logged in
        // seen.
        m_boxes->reply = [answer](const ModalAnswerer::Request &) { return answer; };
        // Emitted by hand in this thread, so the page has handled it before the next line checks
        // the box count.
        emit settings.useBestChannelOn();
        QCOMPARE(m_boxes->seen.size(), 1);
        QCOMPARE(m_boxes->seen.first().title, WirelessSettingsWidget::tr("Radio mode"));
        QCOMPARE(page.isScanning(), scanning);
        QCOMPARE(settings.useBestChannel(), useBest);
        QCOMPARE(int(settings.bestChannel()), best);
        settle();
        // A scan request goes out only when the answer starts a scan, and the record is written
        // only when the mode changes; a closed box sends neither.
        QCOMPARE(device().commandsOf(0xD6).size(), scanning ? 1 : 0);
        QCOMPARE(device().commandsOf(0x76).size(), answer == 1 ? 1 : 0);
    }

    // Writing the record moves the device to its best channel. The page does it on its own
    // only once the status, really read, tells the channels differ, and once for each pair:
    // not against the zeros of an unread status, nor again after its own echo.
    void bestChannelIsWrittenOnceTheStatusSaysSo()
    {
        WirelessSettings settings(protocol());
        settings.setUseBestChannel(true);
        settings.setBestChannel(2);
        settings.setConfigEnableTime(0); // outside the page's range: goes back as held
        WirelessSettingsWidget page;
        page.setSettings(&settings);
        page.connected();
        page.settingsUpdated();
        // With no status read yet there is nothing to compare, so showing the record writes
        // nothing.
        settle();
        QCOMPARE(device().commandsOf(0x76).size(), 0);

        s_WirelessStatus status;
        std::memset(&status, 0, sizeof(status)); // current channel (byte 25): 0
        // Current channel 0 against best channel 2: the channels differ, so one write follows.
        settings.onWirelessStatusUpdated(status);
        settle();
        QCOMPARE(device().commandsOf(0x76).size(), 1);
        // Bytes 34 and 35 carry the config enable time in little-endian; it goes back as the 0
        // held, not as a value moved into the page's range.
        QCOMPARE(quint16(qFromLittleEndian<quint16>(lastPayload(device(), 0x76).constData() + 34)),
                 quint16(0));
        // The echo and the status read after it tell the same pair.
        page.settingsUpdated();
        settings.onWirelessStatusUpdated(status);
        settle();
        // The same pair, 0 and 2, again: nothing new to write.
        QCOMPARE(device().commandsOf(0x76).size(), 1);
        // The device moved elsewhere, not to the best channel: a new cause.
        reinterpret_cast<quint8 *>(&status)[25] = 1;
        settings.onWirelessStatusUpdated(status);
        settle();
        QCOMPARE(device().commandsOf(0x76).size(), 2);
        // On the best channel there is nothing to do.
        reinterpret_cast<quint8 *>(&status)[25] = 2;
        settings.onWirelessStatusUpdated(status);
        settle();
        QCOMPARE(device().commandsOf(0x76).size(), 2);
        // The automatic write asks the user nothing.
        QVERIFY(m_boxes->seen.isEmpty());
    }

    // Automatic channel change belongs to the best-channel mode: outside it the box is greyed
    // and clear, as a channel chosen by hand is never changed, while the stored bit is kept, so
    // choosing a mode changes no other setting. Save writes the mode the page shows and the
    // bit as stored. While the status tells the device is off its best channel and the record
    // arrives again, only a device stored in the best-channel mode gets its record back
    // unasked, as it holds it: a mode the user picked waits for Save. A tick the manual mode
    // then greyed and cleared is no longer shown, so it is not written either.
    void channelOptionsNeverContradict_data()
    {
        // best and automatic are the stored mode and bit 7. click lists the buttons to click in
        // order. enabled is whether the automatic box should be usable afterwards, which is
        // whether the best-channel mode is shown. offBest feeds a status off the best channel and
        // then the record again.
        QTest::addColumn<bool>("best");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<QString>("click");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("offBest");
        QTest::newRow("manual as stored") << false << true << "" << false << false;
        QTest::newRow("best as stored") << true << true << "" << true << false;
        QTest::newRow("best, manual chosen") << true << true << "rbManualSelect" << false << false;
        QTest::newRow("manual, best chosen") << false << true << "rbBestSelect" << true << false;
        QTest::newRow("best without automatic change, manual chosen")
            << true << false << "rbManualSelect" << false << false;
        QTest::newRow("manual without automatic change, best chosen")
            << false << false << "rbBestSelect" << true << false;
        QTest::newRow("manual, best chosen, off the best channel, record again")
            << false << true << "rbBestSelect" << true << true;
        QTest::newRow("best, manual chosen, off the best channel, record again")
            << true << true << "rbManualSelect" << false << true;
        QTest::newRow("best as stored, off the best channel, record again")
            << true << true << "" << true << true;
        QTest::newRow("best without automatic change, ticked, manual chosen")
            << true << false << "cbAutoSelect,rbManualSelect" << false << false;
        QTest::newRow("best with automatic change, unticked, manual chosen")
            << true << true << "cbAutoSelect,rbManualSelect" << false << false;
    }
    void channelOptionsNeverContradict()
    {
        QFETCH(bool, best);
        QFETCH(bool, automatic);
        QFETCH(QString, click);
        QFETCH(bool, enabled);
        QFETCH(bool, offBest);
        WirelessSettings settings(protocol());
        settings.setAutoSwitch(automatic);
        settings.setUseBestChannel(best);
        settings.setBestChannel(2);
        settings.setConfigEnableTime(120);
        settings.setConnectionInterval(90);
        WirelessSettingsWidget page;
        page.setSettings(&settings);
        page.connected();
        page.settingsUpdated();
        // Qt::SkipEmptyParts makes an empty click list click nothing.
        for (const QString &name : click.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            auto *button = page.findChild<QAbstractButton *>(name);
            const bool was = button->isChecked();
            // Clicked near the left edge, on the indicator, rather than in the middle of a wide
            // widget. A checkbox must toggle, while a radio button that is already on may stay on.
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
            QVERIFY(button->isChecked() != was || qobject_cast<QRadioButton *>(button));
        }
        if (offBest) {
            s_WirelessStatus status;
            std::memset(&status, 0, sizeof(status)); // current channel (byte 25): 0, best 2
            settings.onWirelessStatusUpdated(status);
            // Raised by hand as the device's record arriving again after the status.
            emit settings.settingsUpdated();
            settle();
            const QList<QByteArray> unasked = device().commandsOf(0x76);
            QCOMPARE(unasked.size(), best ? 1 : 0);
            if (best) // the record as the device holds it: mode bit 0 of byte 54
                QCOMPARE(quint8(lastPayload(device(), 0x76).at(54)) & 1, 1);
        }
        auto *autoBox = page.findChild<QCheckBox *>("cbAutoSelect");
        // For the row "best without automatic change, ticked, manual chosen", the tick goes on and
        // manual then clears and greys it; the save below writes bit 7 as 0, the stored value. In
        // "best with automatic change, unticked, manual chosen", the save writes 0x80.
        QCOMPARE(autoBox->isChecked(), automatic && enabled);
        QCOMPARE(autoBox->isEnabled(), enabled);
        // The channel list is usable exactly when manual is chosen.
        QCOMPARE(page.findChild<QComboBox *>("cbWirelessChannel")->isEnabled(),
                 page.findChild<QRadioButton *>("rbManualSelect")->isChecked());
        // Each row with a click expects an edit, and each row without one expects none.
        QCOMPARE(page.hasChanges(), !click.isEmpty());
        page.saveSettings();
        settle();
        // The automatic change is bit 7 of the channel byte (channel 0 here), the mode bit 0
        // of byte 54.
        QCOMPARE(int(quint8(lastPayload(device(), 0x76).at(32))), automatic ? 0x80 : 0x00);
        QCOMPARE(quint8(lastPayload(device(), 0x76).at(54)) & 1, enabled ? 1 : 0);
        QVERIFY(!page.hasChanges());
        // The echo of the save is no cause to write again: the status read before the save
        // does not tell the channel the device moved to with it.
        settle();
        // One write comes from the save, plus the unasked write in the rows stored in best mode
        // and off the best channel.
        QCOMPARE(device().commandsOf(0x76).size(), (best && offBest ? 1 : 0) + 1);
    }

    void saveInBestModeWithoutABestChannelStartsAScan()
    {
        WirelessSettings settings(protocol());
        settings.setUseBestChannel(true);
        // 255 marks no best channel.
        settings.setBestChannel(255);
        WirelessSettingsWidget page;
        page.setSettings(&settings);
        page.connected();
        page.settingsUpdated();
        // Saving in best mode with no best channel starts a scan. While it runs, the label reads
        // the scan text and the choose button is off.
        page.saveSettings();
        QTRY_VERIFY_WITH_TIMEOUT(page.isScanning(), Timeout);
        QCOMPARE(page.findChild<QLabel *>("lblBestChannel")->text(),
                 WirelessSettingsWidget::tr("Channel Scan :"));
        QVERIFY(!page.findChild<QPushButton *>("pbChooseBestChannel")->isEnabled());
        // A 1 ms interval makes the scan time out at once. With no answer from the device the best
        // channel stays Undefined, and the button comes back.
        page.scanTimer().setInterval(1);
        page.scanTimer().start();
        QTRY_VERIFY(!page.isScanning());
        QCOMPARE(page.findChild<QLabel *>("lblBestChannelNumb")->text(),
                 WirelessSettingsWidget::tr("Undefined"));
        QVERIFY(page.findChild<QPushButton *>("pbChooseBestChannel")->isEnabled());
    }

    // The page shows no best channel while a scan runs and after one the device never ended;
    // a save meanwhile writes the best channel the device holds, not that 255.
    void saveDuringAScanKeepsTheHeldBestChannel_data()
    {
        QTest::addColumn<bool>("timedOut");
        QTest::newRow("scanning") << false;
        QTest::newRow("scan timed out") << true;
    }
    void saveDuringAScanKeepsTheHeldBestChannel()
    {
        QFETCH(bool, timedOut);
        WirelessSettings settings(protocol());
        settings.setUseBestChannel(true);
        settings.setBestChannel(2);
        WirelessSettingsWidget page;
        page.setSettings(&settings);
        page.connected();
        page.settingsUpdated();
        // Starting a scan makes the page show no best channel, the 255 the comment above speaks
        // of.
        page.findBestChannel();
        QVERIFY(page.isScanning());
        if (timedOut) {
            page.scanTimer().setInterval(1);
            page.scanTimer().start();
            QTRY_VERIFY(!page.isScanning());
        }
        // The time is typed as a user would, so the save has a real edit to write; processEvents
        // delivers anything the typing queued before the save runs.
        auto *time = page.findChild<QSpinBox *>("sbConfigTime");
        time->setFocus();
        time->selectAll();
        QTest::keyClicks(time, "200");
        QCoreApplication::processEvents();
        page.saveSettings();
        settle();
        // Byte 55 holds the best channel and byte 34 the low byte of the config time: the 2
        // survives the scan, and 200 is the typed value.
        QCOMPARE(int(quint8(lastPayload(device(), 0x76).at(55))), 2);
        QCOMPARE(int(quint8(lastPayload(device(), 0x76).at(34))), 200);
    }

    // The block that ends a channel scan is shown as any block: the fields the user left
    // follow the device, the one the user set stays; the page showing the values from before
    // the scan made the next look at it say what the device no longer holds.
    void blockEndingAScanIsShown_data()
    {
        QTest::addColumn<bool>("scanning");
        QTest::addColumn<bool>("editTime");
        QTest::newRow("scanning, untouched") << true << false;
        QTest::newRow("scanning, time set") << true << true;
        QTest::newRow("idle, time set") << false << true;
    }
    void blockEndingAScanIsShown()
    {
        QFETCH(bool, scanning);
        QFETCH(bool, editTime);
        WirelessSettings settings(protocol());
        settings.setUseBestChannel(true);
        settings.setBestChannel(1);
        settings.setConfigEnableTime(300);
        settings.setConnectionInterval(90);
        WirelessSettingsWidget page;
        page.setSettings(&settings);
        page.connected();
        page.settingsUpdated();
        if (scanning)
            page.findBestChannel();
        QCOMPARE(page.isScanning(), scanning);
        auto *time = page.findChild<QSpinBox *>("sbConfigTime");
        if (editTime) {
            time->setFocus();
            time->selectAll();
            QTest::keyClicks(time, "200");
            QCoreApplication::processEvents();
        }
        s_ExtMemDataWireless block = settings.data();
        // 400 seconds split in little-endian over bytes 34 and 35, giving 0x90 and 0x01.
        block.body[34] = quint8(400 & 0xFF);
        block.body[35] = quint8(400 >> 8);
        block.body[36] = 120; // "6" minutes
        // Best channel 3, counted from 0, is shown as "4".
        block.body[55] = 3;
        settings.settings(block);
        // The arriving block ends the scan.
        QVERIFY(!page.isScanning());
        QCOMPARE(page.findChild<QComboBox *>("cbInterval")->currentText(), QStringLiteral("6"));
        // The spin box keeps the user's 200 and otherwise follows the device's 400; only a kept
        // edit leaves the page changed.
        QCOMPARE(time->value(), editTime ? 200 : 400);
        QCOMPARE(page.findChild<QLabel *>("lblBestChannelNumb")->text(), QStringLiteral("4"));
        QCOMPARE(page.hasChanges(), editTime);
    }

    // ---- GSM page ----

    void apnValidation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        // Empty text is allowed. A trailing dot is Intermediate because more text can still make
        // it valid, while a leading dot, two dots or a dash before a dot never can. 50 characters
        // is the longest accepted.
        QTest::newRow("empty") << "" << int(QValidator::Acceptable);
        QTest::newRow("two words") << "internet.op" << int(QValidator::Acceptable);
        QTest::newRow("with dash") << "m2m-op.ru" << int(QValidator::Acceptable);
        QTest::newRow("trailing dot") << "internet." << int(QValidator::Intermediate);
        QTest::newRow("leading dot") << ".internet" << int(QValidator::Invalid);
        QTest::newRow("two dots") << "a..b" << int(QValidator::Invalid);
        QTest::newRow("dash by dot") << "a-.b" << int(QValidator::Invalid);
        QTest::newRow("51 characters") << QString(51, 'a') << int(QValidator::Invalid);
        QTest::newRow("50 characters") << QString(50, 'a') << int(QValidator::Acceptable);
        QTest::newRow("blank") << "a b" << int(QValidator::Invalid);
        QTest::newRow("Cyrillic") << QString(3, QChar(0x0431)) << int(QValidator::Invalid);
    }

    void apnValidation()
    {
        QFETCH(QString, text);
        QFETCH(int, state);
        SimAPNValidator validator;
        // validate takes the text and the cursor by reference; neither is read back here.
        int position = 0;
        QCOMPARE(int(validator.validate(text, position)), state);
    }

    // A value shown as the device holds it never locks the page: an empty SIM 2 PIN after a
    // reset to defaults or a stored APN the checker refuses leave Save on and the page free
    // to leave. What the user types is judged and locks the page until it is mended.
    void onlyTypedValuesLockTheGsmPage_data()
    {
        QTest::addColumn<QString>("storedApn");
        QTest::addColumn<QString>("storedPin2");
        QTest::newRow("empty SIM 2 PIN") << "internet"
                                         << "";
        QTest::newRow("refused stored APN") << "a..b"
                                            << "1234";
    }

    void onlyTypedValuesLockTheGsmPage()
    {
        QFETCH(QString, storedApn);
        QFETCH(QString, storedPin2);
        GSMSettings settings(protocol());
        settings.setGsmEnabled(true);
        settings.setReserveSim(true);
        settings.setSimText(0, GSMSettings::Pin, QStringLiteral("1111"));
        settings.setSimText(0, GSMSettings::Apn, storedApn);
        settings.setSimText(1, GSMSettings::Pin, storedPin2);
        GSMSettingsWidget page;
        page.setSettings(&settings);
        page.setEnabled(true);
        page.connected();
        // Stored values are shown as held: neither the empty SIM 2 PIN nor an APN the validator
        // refuses disables Save or locks the page.
        page.settingsUpdated();
        auto *save = page.findChild<QPushButton *>("pbSave");
        QVERIFY(save->isEnabled());
        QVERIFY(!page.isLocked());

        // Another field the user changes is saved as usual.
        auto *ussd = page.findChild<QLineEdit *>("leSim1USSD");
        ussd->setText(QStringLiteral("*102#"));
        QVERIFY(save->isEnabled());
        QVERIFY(!page.isLocked());
        // Puts the USSD field back to the stored text before the APN checks.
        ussd->setText(settings.simText(0, GSMSettings::UssdRequest));

        auto *apn = page.findChild<QLineEdit *>("leSim1APN");
        // A leading dot is Invalid for the APN validator, so the typed text locks the page and
        // disables Save.
        apn->setText(QStringLiteral(".bad"));
        QVERIFY(!save->isEnabled());
        QVERIFY(page.isLocked());
        apn->setText(QStringLiteral("internet.op"));
        QVERIFY(save->isEnabled());
        auto *pin = page.findChild<QLineEdit *>("leSim1PIN");
        // Two digits are too short for a PIN and lock the page as well.
        pin->setText(QStringLiteral("12"));
        QVERIFY(page.isLocked());
        pin->setText(QStringLiteral("1111"));
        // Restoring both stored values unlocks the page, even with the refused stored APN, since
        // it is shown as held again.
        apn->setText(storedApn);
        QVERIFY(save->isEnabled());
        QVERIFY(!page.isLocked());

        page.setSettings(nullptr);
    }

    void ussdPattern_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        // A request ending in *# is Acceptable; *100# is only Intermediate under this pattern, and
        // a letter is Invalid.
        QTest::newRow("*100*#") << "*100*#" << int(QValidator::Acceptable);
        QTest::newRow("*100#") << "*100#" << int(QValidator::Intermediate);
        QTest::newRow("*102*1*3#") << "*102*1*3#" << int(QValidator::Acceptable);
        QTest::newRow("letters") << "*10a#" << int(QValidator::Invalid);
    }

    void ussdPattern()
    {
        QFETCH(QString, text);
        QFETCH(int, state);
        GSMSettingsWidget page;
        // This is the validator installed on the page's own SIM 1 USSD field.
        const QValidator *validator = page.findChild<QLineEdit *>("leSim1USSD")->validator();
        int position = 0;
        QCOMPARE(int(validator->validate(text, position)), state);
    }

    void pinDialogFollowsTheAnswers_data()
    {
        // event is the SIM status code as the row names read it: 6 accepted, 8 changed, 12 wrong
        // PIN, 16 and 17 PUK needed, 18 new PIN asked and 9 PIN switched on. shown is what
        // showStatus returns, and page and text are the stack page and the text on its label.
        QTest::addColumn<int>("event");
        QTest::addColumn<int>("sim");
        QTest::addColumn<int>("pinTries");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("text");
        // The card the window serves, counted from 0: SIM 1 for 0, SIM 2 for any other number.
        QTest::addColumn<int>("card");
        QTest::newRow("accepted") << 6 << 0 << 3 << true << int(SimPinDialog::SuccessPage)
                                  << SimPinDialog::tr("PIN-code accepted!") << 0;
        QTest::newRow("changed") << 8 << 1 << 3 << true << int(SimPinDialog::SuccessPage)
                                 << SimPinDialog::tr("PIN-code changed successfully!") << 1;
        QTest::newRow("wrong PIN")
            << 12 << 0 << 3 << true << int(SimPinDialog::PinPage) << "3" << 0;
        QTest::newRow("no PIN tries")
            << 12 << 1 << 0 << true << int(SimPinDialog::PukPage) << "10" << 1;
        QTest::newRow("PUK needed")
            << 17 << 0 << 0 << true << int(SimPinDialog::PukPage) << "10" << 0;
        QTest::newRow("new PIN") << 18 << 0 << 3 << true << int(SimPinDialog::NewPinPage) << ""
                                 << 0;
        QTest::newRow("PIN on") << 9 << 0 << 3 << false << int(SimPinDialog::SuccessPage) << ""
                                << 0;
        // Card numbers 7 and 255 both serve SIM 2.
        QTest::newRow("wrong PIN, a card number past the two")
            << 12 << 7 << 3 << true << int(SimPinDialog::PinPage) << "3" << 1;
        QTest::newRow("PUK needed, card number 255")
            << 16 << 255 << 0 << true << int(SimPinDialog::PukPage) << "10" << 1;
    }

    void pinDialogFollowsTheAnswers()
    {
        QFETCH(int, event);
        QFETCH(int, sim);
        QFETCH(int, pinTries);
        QFETCH(bool, shown);
        QFETCH(int, page);
        QFETCH(QString, text);
        QFETCH(int, card);
        SimPinDialog dialog;
        // Codes typed in the window before, its Send ready, as a window closed unsent leaves it:
        // the window opened anew offers none of them.
        const QList<QLineEdit *> codes = dialog.findChildren<QLineEdit *>();
        // Typing into every field first checks that a status clears all of them and turns every
        // Send button but pbOk off.
        for (QLineEdit *code : codes)
            QTest::keyClicks(code, "5678");
        QCOMPARE(dialog.showStatus(simStatus(quint8(event), quint8(sim), quint8(pinTries))), shown);
        for (QLineEdit *code : codes)
            QVERIFY2(code->text().isEmpty(), qPrintable(code->objectName()));
        for (const QPushButton *send : dialog.findChildren<QPushButton *>())
            QVERIFY2(!send->isEnabled() || send->objectName() == "pbOk",
                     qPrintable(send->objectName()));
        QCOMPARE(dialog.findChild<QLabel *>("lblSimCard")->text(),
                 SimPinDialog::tr("SIM card %1").arg(card + 1));
        // What the window sends next goes to that card.
        QCOMPARE(dialog.simCard(), card);
        QCOMPARE(dialog.findChild<QStackedWidget *>()->currentIndex(), page);
        // Looked up by the page number. The new PIN page has no label whose text is checked, hence
        // the null.
        const char *labels[] = {"lblPinChangeSuccess", "lblPinTriesLeft", nullptr,
                                "lblPukTriesLeft"};
        if (!text.isEmpty() && labels[page])
            QCOMPARE(dialog.findChild<QLabel *>(labels[page])->text(), text);
        // A later accepted answer does not change the title set for a new PIN.
        if (event == 18) {
            QCOMPARE(dialog.windowTitle(), SimPinDialog::tr("Set new PIN-Code"));
            dialog.showStatus(simStatus(6, 0));
            QCOMPARE(dialog.windowTitle(), SimPinDialog::tr("Set new PIN-Code"));
        }
    }

    // Send follows both fields on every edit: a new PIN cut to three digits disables it.
    void pukPageSendFollowsBothFields()
    {
        SimPinDialog dialog;
        // Event 16 with no PIN tries left opens the PUK page.
        dialog.showStatus(simStatus(16, 0, 0, 10));
        auto *send = dialog.findChild<QPushButton *>("pbSendPuk");
        auto *puk = dialog.findChild<QLineEdit *>("lePukCode");
        auto *pin = dialog.findChild<QLineEdit *>("leNewPinCode");
        // A four-digit PIN alone is not enough; a ten-digit PUK then enables Send.
        QTest::keyClicks(pin, "4321");
        QVERIFY(!send->isEnabled());
        QTest::keyClicks(puk, "1234567890");
        QVERIFY(send->isEnabled());
        // Backspace cuts the PIN to three digits, which disables Send; one more digit brings it
        // back to four.
        QTest::keyClick(pin, Qt::Key_Backspace);
        QVERIFY(!send->isEnabled());
        QTest::keyClicks(pin, "9");
        QVERIFY(send->isEnabled());
        // Home followed by eight Deletes leaves two of the ten PUK digits, which is too few.
        QTest::keyClick(puk, Qt::Key_Home);
        for (int i = 0; i < 8; ++i)
            QTest::keyClick(puk, Qt::Key_Delete);
        QVERIFY(!send->isEnabled());
    }

    void simControlRequests_data()
    {
        // Each request is 26 bytes: the command, the card, a 10-byte PIN field and a 14-byte PUK
        // field, each padded with zeros. For "ten-digit PUK" that is 04 01, then "5678" and 6
        // zeros, then "1234567890" and 4 zeros.
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("sim");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QString>("puk");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("switch on") << 0 << 1 << ""
                                   << "" << (QByteArray::fromHex("0001") + QByteArray(24, 0));
        QTest::newRow("enter PIN")
            << 3 << 1 << "1234"
            << "" << (QByteArray::fromHex("0301") + "1234" + QByteArray(20, 0));
        QTest::newRow("ten-digit PUK") << 4 << 1 << "5678"
                                       << "1234567890"
                                       << (QByteArray::fromHex("0401") + "5678" + QByteArray(6, 0) +
                                           "1234567890" + QByteArray(4, 0));
        QTest::newRow("SIM 1") << 5 << 0 << ""
                               << "" << (QByteArray::fromHex("0500") + QByteArray(24, 0));
        // No number past the two cards reaches the device.
        QTest::newRow("a card number past the two")
            << 3 << 7 << "1234"
            << "" << (QByteArray::fromHex("0301") + "1234" + QByteArray(20, 0));
    }

    void simControlRequests()
    {
        QFETCH(int, command);
        QFETCH(int, sim);
        QFETCH(QString, pin);
        QFETCH(QString, puk);
        QFETCH(QByteArray, bytes);
        QCOMPARE(bytesOf(SimPinDialog::request(quint8(command), sim, pin, puk)), bytes);
    }

    // Without an older-format status the toggle follows the card's last SIM control answer.
    void pinToggleFollowsTheLastAnswerOfNewerDevices()
    {
        GSMSettingsWidget widget;
        GSMSettingsWidget *page = &widget;
        page->setEnabled(true);
        auto *toggle = page->findChild<QPushButton *>("pbSim2TogglePIN");
        // Event 9 on card 1 means the PIN is on. SIM 2's toggle offers Disable and its change
        // button turns on, while SIM 1's stays off.
        page->simPinStatusUpdated(simStatus(9, 1));
        QCOMPARE(toggle->text(), GSMSettingsWidget::tr("Disable PIN"));
        QVERIFY(page->findChild<QPushButton *>("pbSim2ChangePIN")->isEnabled());
        QVERIFY(!page->findChild<QPushButton *>("pbSim1ChangePIN")->isEnabled());
        // Each press sends one SIM control command whose bytes 3 and 4 are the command and the
        // card, as in simControlRequests: 01 01 disables the PIN on SIM 2, and 00 01 enables it.
        toggle->click();
        page->simPinStatusUpdated(simStatus(10, 1));
        QCOMPARE(toggle->text(), GSMSettingsWidget::tr("Enable PIN"));
        toggle->click();
        settle();
        const QList<QByteArray> sent = device().commandsOf(0xD4);
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[0].mid(3, 2), QByteArray::fromHex("0101"));
        QCOMPARE(sent[1].mid(3, 2), QByteArray::fromHex("0001"));
        // Hides the page's PIN dialog in case the presses showed it, so no visible one reaches a
        // later visibleTopLevel search.
        page->pinDialog()->hide();
    }

    void pinToggleDoesWhatItsLabelSays_data()
    {
        QTest::addColumn<int>("olderStatusPin"); // byte 1 of SIM 1's older status; -1: none came
        QTest::addColumn<int>("answer");         // the card's SIM control event; -1: none came
        QTest::addColumn<bool>("newSession");    // a login follows what came
        QTest::addColumn<bool>("disables");
        // With nothing read yet, the label defaults to Disable PIN.
        QTest::newRow("nothing read yet") << -1 << -1 << false << true;
        QTest::newRow("older status: PIN on") << 1 << -1 << false << true;
        QTest::newRow("older status: PIN off") << 0 << -1 << false << false;
        QTest::newRow("older status PIN on, then the card switched it off")
            << 1 << 10 << false << false;
        QTest::newRow("older status PIN off, then the card switched it on")
            << 0 << 9 << false << true;
        QTest::newRow("the card's answer: PIN on") << -1 << 9 << false << true;
        QTest::newRow("older status PIN off, of the session before") << 0 << -1 << true << true;
        QTest::newRow("older status PIN on, of the session before") << 1 << -1 << true << true;
        QTest::newRow("the card's answer PIN off, of the session before")
            << -1 << 10 << true << true;
    }

    // A press sends what the button says, whatever told the card's state; what a session
    // before was told of its card says nothing of the next one's: its buttons wait for the
    // module's status of this session.
    void pinToggleDoesWhatItsLabelSays()
    {
        QFETCH(int, olderStatusPin);
        QFETCH(int, answer);
        QFETCH(bool, newSession);
        QFETCH(bool, disables);
        GSMSettingsWidget page;
        page.setEnabled(true);
        if (olderStatusPin >= 0)
            page.gsmStatusOldUpdated(filled<GSMStatusOld_t>({{0, 0x01}, {1, olderStatusPin}}));
        if (answer >= 0)
            page.simPinStatusUpdated(simStatus(quint8(answer), 0));
        auto *toggle = page.findChild<QPushButton *>("pbSim1TogglePIN");
        if (newSession) {
            // A new session greys all four PIN buttons until this session's module status arrives.
            // A status whose byte 2 is 0 enables them again with the default label.
            page.connected();
            for (const char *name :
                 {"pbSim1TogglePIN", "pbSim2TogglePIN", "pbSim1ChangePIN", "pbSim2ChangePIN"})
                QVERIFY2(!page.findChild<QPushButton *>(name)->isEnabledTo(&page), name);
            page.gsmStatusUpdated(filled<GSMStatus_t>({{2, 0}}));
        }
        QCOMPARE(toggle->text(), disables ? GSMSettingsWidget::tr("Disable PIN")
                                          : GSMSettingsWidget::tr("Enable PIN"));
        QVERIFY(toggle->isEnabledTo(&page));
        toggle->click();
        settle();
        const QList<QByteArray> sent = device().commandsOf(0xD4);
        QCOMPARE(sent.size(), 1);
        // Disable sends command 01 and enable sends 00, both for card 0.
        QCOMPARE(sent.first().mid(3, 2), QByteArray::fromHex(disables ? "0100" : "0000"));
        page.pinDialog()->hide();
    }

    void olderStatusDecidesThePinButtons()
    {
        GSMSettingsWidget page;
        // Flags of 0x03 set bit 1, which makes SIM 2 the active card as olderModuleStatus reads
        // it. The PIN buttons serve that card only, and a PIN state of 1 makes the label Disable.
        page.gsmStatusOldUpdated(filled<GSMStatusOld_t>({{0, 0x03}, {1, 1}}));
        QVERIFY(page.findChild<QPushButton *>("pbSim2TogglePIN")->isEnabledTo(&page));
        QVERIFY(!page.findChild<QPushButton *>("pbSim1TogglePIN")->isEnabledTo(&page));
        QVERIFY(page.findChild<QPushButton *>("pbSim2ChangePIN")->isEnabledTo(&page));
        QCOMPARE(page.findChild<QPushButton *>("pbSim2TogglePIN")->text(),
                 GSMSettingsWidget::tr("Disable PIN"));
        // A newer status whose byte 2 is 7, rather than the 0 that enables the buttons in the case
        // above, greys all four.
        page.gsmStatusUpdated(filled<GSMStatus_t>({{2, 7}}));
        for (const char *name :
             {"pbSim1TogglePIN", "pbSim2TogglePIN", "pbSim1ChangePIN", "pbSim2ChangePIN"})
            QVERIFY2(!page.findChild<QPushButton *>(name)->isEnabledTo(&page), name);
    }

    void newPinReachesTheGsmBlock_data()
    {
        // event opens the dialog's new PIN page (18) or PUK page (16). answer is the card's next
        // status: 8 and 6 confirm, 12 and 17 refuse.
        QTest::addColumn<int>("event");
        QTest::addColumn<int>("sim");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("answer"); // the card's status after the request
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("typed"); // typed into the page's PIN field before
        QTest::newRow("changed, SIM 2") << 18 << 1 << "pbSetNewPin" << 8 << true << "";
        QTest::newRow("change refused, SIM 2") << 18 << 1 << "pbSetNewPin" << 12 << false << "";
        QTest::newRow("set with the PUK, SIM 1") << 16 << 0 << "pbSendPuk" << 6 << true << "";
        QTest::newRow("PUK refused, SIM 1") << 16 << 0 << "pbSendPuk" << 17 << false << "";
        QTest::newRow("changed over a typed PIN, SIM 1")
            << 18 << 0 << "pbSetNewPin" << 8 << true << "5555";
        QTest::newRow("refused, a typed PIN stays, SIM 2")
            << 18 << 1 << "pbSetNewPin" << 12 << false << "5555";
        // Return in the last field sends as the page's Send button does.
        QTest::newRow("changed by Return, SIM 2") << 18 << 1 << "Return" << 8 << true << "";
        QTest::newRow("set with the PUK by Return, SIM 1")
            << 16 << 0 << "Return" << 6 << true << "";
    }

    // The dialog's new PIN is written into the GSM block and shown once the card confirms
    // it, as the device's: a later record moves it, and a Save does not bring the old one
    // back; a PIN the card refused never reaches the block. The page's other edits stay the
    // user's.
    void newPinReachesTheGsmBlock()
    {
        QFETCH(int, event);
        QFETCH(int, sim);
        QFETCH(QString, button);
        QFETCH(int, answer);
        QFETCH(bool, stored);
        QFETCH(QString, typed);
        GSMSettings settings(protocol());
        settings.setSimText(0, GSMSettings::Pin, QStringLiteral("1111"));
        settings.setSimText(1, GSMSettings::Pin, QStringLiteral("2222"));
        GSMSettingsWidget page;
        page.setSettings(&settings);
        page.setEnabled(true);
        page.settingsUpdated();
        // The USSD edit stands for the page's other edits, which must survive everything below.
        auto *apn = page.findChild<QLineEdit *>("leSim1USSD");
        QVERIFY(apn);
        apn->setText(QStringLiteral("*102#"));
        auto *pinEdit = page.findChild<QLineEdit *>(sim == 0 ? "leSim1PIN" : "leSim2PIN");
        if (!typed.isEmpty())
            pinEdit->setText(typed);
        // The 0x78 writes so far, so that only the ones this case causes are counted.
        const int writes = device().commandsOf(0x78).size();

        // With no PIN tries left, the page opens its SIM PIN dialog by itself.
        page.simPinStatusUpdated(simStatus(quint8(event), quint8(sim), 0, 10));
        SimPinDialog *dialog = visibleTopLevel<SimPinDialog>();
        QVERIFY(dialog);
        QLineEdit *last = nullptr;
        if (event == 18) {
            QTest::keyClicks(dialog->findChild<QLineEdit *>("leNewPinCodeSet"), "4321");
            last = dialog->findChild<QLineEdit *>("leNewPinCodeRepeat");
        } else {
            QTest::keyClicks(dialog->findChild<QLineEdit *>("lePukCode"), "12345678");
            last = dialog->findChild<QLineEdit *>("leNewPinCode");
        }
        // The last field gets the same 4321, so Send or Return has matching values.
        QTest::keyClicks(last, "4321");
        if (button == QLatin1String("Return"))
            QTest::keyClick(last, Qt::Key_Return);
        else
            dialog->findChild<QPushButton *>(button)->click();
        // Sending alone changes nothing in the block: the new PIN waits for the card's answer.
        const QString before = sim == 0 ? QStringLiteral("1111") : QStringLiteral("2222");
        QCOMPARE(settings.simText(sim, GSMSettings::Pin), before);

        // When the card confirms, the block takes 4321 for this card only, the field shows it even
        // over a typed 5555, and one 0x78 write follows. When it refuses, the block keeps the old
        // PIN and a typed field keeps its text.
        page.simPinStatusUpdated(simStatus(quint8(answer), quint8(sim), 2, 10));
        const QString held = stored ? QStringLiteral("4321") : before;
        QCOMPARE(settings.simText(sim, GSMSettings::Pin), held);
        QCOMPARE(settings.simText(1 - sim, GSMSettings::Pin),
                 sim == 0 ? QStringLiteral("2222") : QStringLiteral("1111"));
        QCOMPARE(pinEdit->text(), stored || typed.isEmpty() ? held : typed);
        QCOMPARE(apn->text(), QStringLiteral("*102#"));
        if (stored)
            QTRY_COMPARE_WITH_TIMEOUT(device().commandsOf(0x78).size(), writes + 1, Timeout);
        settle();
        QCOMPARE(device().commandsOf(0x78).size(), writes + (stored ? 1 : 0));

        // The device's record then brings another PIN: a PIN the user did not type follows.
        GSMSettings arrived(nullptr);
        arrived.data() = settings.data();
        arrived.setSimText(sim, GSMSettings::Pin, QStringLiteral("9999"));
        settings.settings(arrived.data());
        QCOMPARE(pinEdit->text(), stored || typed.isEmpty() ? QStringLiteral("9999") : typed);
        QCOMPARE(apn->text(), QStringLiteral("*102#"));
        if (QWidget *shown = visibleTopLevel<SimPinDialog>())
            shown->close();
        page.setSettings(nullptr);
    }

    // A text that passes its pattern but does not fit its field refuses the save.
    void overLongPasswordIsMarkedAndNotSaved()
    {
        GSMSettings settings(protocol());
        settings.setGsmEnabled(true);
        settings.setSimText(0, GSMSettings::Password, QStringLiteral("old"));
        GSMSettingsWidget widget;
        GSMSettingsWidget *page = &widget;
        page->setSettings(&settings);
        page->setEnabled(true);
        page->settingsUpdated();
        page->findChild<QLineEdit *>("leSim1PIN")->setText("1234");
        auto *password = page->findChild<QLineEdit *>("leSim1Password");
        // 17 copies of one non-Latin character pass the field's pattern but do not fit its size,
        // and the field turns red at once.
        password->setText(QString(17, QChar(0x2116)));
        QVERIFY(password->styleSheet().contains("red"));
        // Save refuses with one warning that names the password, keeps the old value and sends no
        // 0x78 write.
        page->findChild<QPushButton *>("pbSave")->click();
        QCOMPARE(m_boxes->count("warning"), 1);
        QVERIFY(m_boxes->seen.first().text.contains(GSMSettingsWidget::tr("Password")));
        QCOMPARE(settings.simText(0, GSMSettings::Password), QStringLiteral("old"));
        settle();
        QVERIFY(device().commandsOf(0x78).isEmpty());
        // One character less fits: the mark goes away and Save stores the value.
        password->setText(QString(16, QChar(0x2116)));
        QVERIFY(!password->styleSheet().contains("red"));
        page->findChild<QPushButton *>("pbSave")->click();
        QCOMPARE(settings.simText(0, GSMSettings::Password), QString(16, QChar(0x2116)));
        page->setSettings(nullptr);
    }

    void enableRuleGreysOutTheGroups()
    {
        GSMSettings settings(nullptr);
        settings.setReserveSim(true);
        GSMSettingsWidget page;
        page.setSettings(&settings);
        m_controller->overmind().setViewingMode(true); // may edit
        page.settingsUpdated();
        auto *sim1 = page.findChild<QGroupBox *>("gbSim1");
        auto *sim2 = page.findChild<QGroupBox *>("gbSim2");
        // With GSM off, both SIM groups and GPRS are greyed, while the GSM box stays usable so it
        // can be turned back on.
        QVERIFY(!sim1->isEnabledTo(&page));
        page.findChild<QCheckBox *>("cbEnableGSM")->setChecked(true);
        QVERIFY(sim1->isEnabledTo(&page));
        QVERIFY(sim2->isEnabledTo(&page));
        QVERIFY(page.findChild<QCheckBox *>("cbEnableGPRS")->isEnabledTo(&page));
        page.findChild<QCheckBox *>("cbEnableGSM")->setChecked(false);
        QVERIFY(!sim1->isEnabledTo(&page) && !sim2->isEnabledTo(&page));
        QVERIFY(!page.findChild<QCheckBox *>("cbEnableGPRS")->isEnabledTo(&page));
        QVERIFY(page.findChild<QCheckBox *>("cbEnableGSM")->isEnabledTo(&page));
        // Viewing mode is turned back off for the cases after.
        m_controller->overmind().setViewingMode(false);
    }

    // ---- GSM status panel ----

    void stateTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("network");
        QTest::addColumn<QString>("gprs");
        QTest::addColumn<QString>("technology");
        // Code 9 matches no known state and falls back to Unknown in all three texts; code 0 has
        // no technology text.
        QTest::newRow("0") << 0 << "No carrier"
                           << "Disconnected"
                           << "";
        QTest::newRow("1") << 1 << "Home network"
                           << "Connected"
                           << "(GSM)";
        QTest::newRow("3") << 3 << "Network registration denied"
                           << "Connection denied"
                           << "(EDGE)";
        QTest::newRow("5") << 5 << "Roaming"
                           << "Roaming"
                           << "(LTE)";
        QTest::newRow("9") << 9 << "Unknown"
                           << "Unknown"
                           << "(Unknown)";
    }

    void stateTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, network);
        QFETCH(QString, gprs);
        QFETCH(QString, technology);
        QCOMPARE(GSMStatusWidget::networkStateText(code), network);
        QCOMPARE(GSMStatusWidget::gprsStateText(code), gprs);
        QCOMPARE(GSMStatusWidget::technologyText(code), technology);
    }

    void signalPictures_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("text");
        // Bands by dBm in the rows: -128 is no signal, -81 is low, -80 to -71 medium, -70 to -61
        // good and -60 high; each row sits on a band's edge.
        QTest::newRow("-128") << -128 << "no_connection.png" << GSMStatusWidget::tr("No signal");
        QTest::newRow("-81") << -81 << "low_connect.png"
                             << "-81 dBm";
        QTest::newRow("-80") << -80 << "medium_connect.png"
                             << "-80 dBm";
        QTest::newRow("-75") << -75 << "medium_connect.png"
                             << "-75 dBm";
        QTest::newRow("-71") << -71 << "medium_connect.png"
                             << "-71 dBm";
        QTest::newRow("-70") << -70 << "good_connect.png"
                             << "-70 dBm";
        QTest::newRow("-61") << -61 << "good_connect.png"
                             << "-61 dBm";
        QTest::newRow("-60") << -60 << "high_connect.png"
                             << "-60 dBm";
    }

    void signalPictures()
    {
        QFETCH(int, level);
        QFETCH(QString, picture);
        QFETCH(QString, text);
        const QString path = GSMStatusWidget::signalPicture(qint8(level));
        QVERIFY(path.endsWith(picture));
        // The picture must also exist at the returned path, not just carry the expected name.
        QVERIFY(QFile::exists(path));
        QCOMPARE(GSMStatusWidget::signalText(qint8(level)), text);
    }

    void newerModuleStatus()
    {
        // A newer version, for which the card records carry the radio state.
        m_controller->overmind().deviceInfo().setVersion(0x0201);
        GSMStatusWidget panel;
        // The status makes SIM 2 active. Its button is off and SIM 1's offers the switch, and the
        // panel sends command 0x16 once, with 1 in byte 1.
        panel.gsmStatus(filled<GSMStatus_t>({{0, 1}, {2, 1}, {8, 0x39}, {9, 0x30}}));
        QCOMPARE(panel.findChild<QLabel *>("lblActive")->text(),
                 GSMStatusWidget::tr("SIM %1").arg(2));
        QCOMPARE(panel.findChild<QLabel *>("lblIMEI")->text(), "12345");
        QVERIFY(panel.findChild<QPushButton *>("pbSim1SetActive")->isEnabled());
        QVERIFY(!panel.findChild<QPushButton *>("pbSim2SetActive")->isEnabled());
        QVERIFY(panel.findChild<QGroupBox *>("gbSIM2")->isEnabled());
        settle();
        QCOMPARE(device().commandsOf(0x16).size(), 1);
        QCOMPARE(quint8(device().commandsOf(0x16).first().at(1)), quint8(1));

        // 0xB5 read as a signed byte is -75, shown as "-75 dBm". The operator name sits at byte 8
        // and the balance text at byte 48.
        s_GSMSimCard card = filled<s_GSMSimCard>({{80, 1}, {82, 0xB5}, {83, 5}, {84, 1}, {85, 5}});
        std::memcpy(card.bytes + 8, "Tellam", 6);
        std::memcpy(card.bytes + 48, "12.5", 4);
        panel.updateSimCard(1, card);
        QCOMPARE(panel.findChild<QLabel *>("lblOperatorSim2")->text(), "Tellam");
        QCOMPARE(panel.findChild<QLabel *>("lblBalance2")->text(),
                 GSMStatusWidget::tr("Expenses:"));
        QCOMPARE(panel.findChild<QLabel *>("lblSignalSim2")->text(), "-75 dBm");
        QCOMPARE(panel.findChild<QLabel *>("lblNetworkSim2")->text(),
                 GSMStatusWidget::networkStateText(5) + " " + GSMStatusWidget::technologyText(5));
        auto *balance = panel.findChild<QPushButton *>("pbRequstBalance2");
        QVERIFY(balance->isEnabled());
        // A press the user takes back by releasing off the button asks nothing; a click asks.
        device().clearCommands();
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // The button is pressed, dragged to (-10, -10) off the button and released there, so it
        // comes up without a click and nothing is asked. The click after it asks once.
        QTest::mousePress(balance, Qt::LeftButton);
        const QPoint off(-10, -10);
        QMouseEvent drag(QEvent::MouseMove, off, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(balance, &drag);
        QMouseEvent release(QEvent::MouseButtonRelease, off, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(balance, &release);
        QVERIFY(!balance->isDown());
        QTest::mouseClick(balance, Qt::LeftButton);
        settle();
        QCOMPARE(device().commandsOf(BalanceRequest).size(), 1);
        // An empty operator name leaves nothing to ask the balance of.
        panel.updateSimCard(1, filled<s_GSMSimCard>({}));
        QVERIFY(!panel.findChild<QPushButton *>("pbRequstBalance2")->isEnabled());
        // Firmware below 2.0 carries no radio state in the card record.
        m_controller->overmind().deviceInfo().setVersion(0x0005);
        panel.updateSimCard(0, card);
        QCOMPARE(panel.findChild<QLabel *>("lblOperatorSim1")->text(), "Tellam");
        // The same card record, read at version 0x0005, still shows the operator but leaves SIM
        // 1's signal label empty.
        QCOMPARE(panel.findChild<QLabel *>("lblSignalSim1")->text(), QString());
        // A new session shows none of the readings of the one before until it reads its own.
        panel.onConnect();
        // noReadingText() is the placeholder every cleared label shows.
        for (const char *label : {"lblActive", "lblIMEI", "lblOperatorSim1", "lblOperatorSim2",
                                  "lblNetworkSim2", "lblSignalSim2"})
            QCOMPARE(panel.findChild<QLabel *>(QLatin1String(label))->text(), noReadingText());
    }

    void olderModuleStatus_data()
    {
        // flags is byte 0 of the older status. In the rows, 0x08 is the no-power row and enables
        // nothing, 0x01 enables SIM 1 and 0x09 both cards. 0x0B while searching, with network code
        // 2, enables nothing.
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("network");
        QTest::addColumn<bool>("sim1");
        QTest::addColumn<bool>("sim2");
        QTest::addColumn<bool>("testSms");
        QTest::newRow("searching") << 0x0B << 2 << false << false << false;
        QTest::newRow("roaming, no second card") << 0x01 << 5 << true << false << true;
        QTest::newRow("home, both cards") << 0x09 << 1 << true << true << true;
        QTest::newRow("home, no power") << 0x08 << 1 << false << false << false;
    }

    void olderModuleStatus()
    {
        QFETCH(int, flags);
        QFETCH(int, network);
        QFETCH(bool, sim1);
        QFETCH(bool, sim2);
        QFETCH(bool, testSms);
        GSMStatusWidget panel;
        // Byte 2 of 0x80, read as a signed byte, is -128, the No signal level from signalPictures.
        panel.gsmStatusOld(
            filled<GSMStatusOld_t>({{0, flags}, {2, 0x80}, {3, network}, {4, 1}, {7, 0}}));
        QCOMPARE(panel.findChild<QGroupBox *>("gbSIM1")->isEnabled(), sim1);
        QCOMPARE(panel.findChild<QGroupBox *>("gbSIM2")->isEnabled(), sim2);
        QCOMPARE(panel.findChild<QPushButton *>("pbTestSMS")->isEnabled(), testSms);
        // Bit 1 of the flags picks the active card, whose labels carry the signal and network
        // texts.
        const QString active = (flags & 0x02) ? "2" : "1";
        QCOMPARE(panel.findChild<QLabel *>("lblSignalSim" + active)->text(),
                 GSMStatusWidget::tr("No signal"));
        // The older status has no technology, so the network text ends in a bare space.
        QCOMPARE(panel.findChild<QLabel *>("lblNetworkSim" + active)->text(),
                 GSMStatusWidget::networkStateText(network) + " ");
    }

    // ---- test SMS dialog ----

    // One cut at a character boundary, however large the paste, of what the paste put in
    // only: the message around it stays, and so does the cursor's place in it.
    void overLongMessageIsCutOnce_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("held"); // the message before the paste
        QTest::addColumn<int>("at");       // where the paste went in
        // 600 Latin letters keep 512 and 300 Cyrillic letters keep 256. 200 emoji keep their first
        // 256 UTF-16 units, which is 128 whole pairs, with none split.
        QTest::newRow("600 Latin") << QString(600, 'a') << QString(512, 'a') << QString() << 0;
        QTest::newRow("300 Cyrillic")
            << QString(300, QChar(0x0436)) << QString(256, QChar(0x0436)) << QString() << 0;
        const QString smile = QString::fromUtf8("😀");
        QString smiles;
        for (int i = 0; i < 200; ++i)
            smiles += smile;
        QTest::newRow("surrogate pairs") << smiles << smiles.left(256) << QString() << 0;
        QTest::newRow("large paste") << QString(200000, 'z') << QString(512, 'z') << QString() << 0;
        // A full 512-letter message takes no more: the "b" pasted at position 0 is dropped and the
        // text is unchanged.
        const QString full = QString(511, 'a') + QLatin1Char('z');
        QTest::newRow("letter at the start of a full message") << "b" << full << full << 0;
        // In a 501-character message with 10 Cyrillic letters pasted at 500, five of them stay,
        // placed before the "z".
        QTest::newRow("Cyrillic in the middle of a message")
            << QString(10, QChar(0x0436)) << QString(500, 'a') + QString(5, QChar(0x0436)) + "z"
            << QString(500, 'a') + "z" << 500;
    }

    void overLongMessageIsCutOnce()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, kept);
        QFETCH(QString, held);
        QFETCH(int, at);
        SendSMSDialog dialog;
        auto *message = dialog.findChild<QPlainTextEdit *>("pteMessage");
        auto *error = dialog.findChild<QLabel *>("lblError");
        message->setPlainText(held);
        QTextCursor cursor = message->textCursor();
        cursor.setPosition(at);
        message->setTextCursor(cursor);
        message->insertPlainText(pasted);
        QCOMPARE(message->toPlainText(), kept);
        // The cursor ends just after the kept part of the paste. For the middle row, that is 506
        // kept characters minus the 1 after the paste, which gives 505.
        QCOMPARE(message->textCursor().position(), kept.size() - (held.size() - at));
        QCOMPARE(error->text(), SendSMSDialog::tr("Maximum message length reached"));
        QVERIFY(error->styleSheet().contains("red"));
        // Removing one character frees room and clears the error text.
        message->moveCursor(QTextCursor::End);
        QTest::keyClick(message, Qt::Key_Backspace);
        QCOMPARE(error->text(), QString());
    }

    void phoneNumberAndSending()
    {
        // Clears the number and message the dialog remembers, so it opens empty.
        QSettings(QStringLiteral("Ardanet"), QStringLiteral("Velmis")).clear();
        SendSMSDialog dialog;
        auto *phone = dialog.findChild<QLineEdit *>("lePhoneNumber");
        auto *send = dialog.findChild<QPushButton *>("pbSend");
        // Two digits are not yet a number, so Send stays off.
        QTest::keyClicks(phone, "89");
        QVERIFY(!send->isEnabled());
        QTest::keyClicks(phone, "16");
        QCOMPARE(phone->text(), "8916");
        QVERIFY(!send->isEnabled()); // no text yet
        // The fifth digit turns the leading 8 into +7: "8916" plus "1" becomes "+79161", and the
        // cursor stays at the end, position 6.
        QTest::keyClicks(phone, "1");
        QCOMPARE(phone->text(), "+79161");
        QCOMPARE(phone->cursorPosition(), 6);
        // Separators typed after the digits are dropped.
        QTest::keyClicks(phone, "- (");
        QCOMPARE(phone->text(), "+79161");
        dialog.findChild<QPlainTextEdit *>("pteMessage")->setPlainText("Ping");
        QVERIFY(send->isEnabled());
        QSignalSpy sent(&dialog, &SendSMSDialog::send);
        send->click();
        // The signal carries the digits without the plus, then the message.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().at(0).toString(), "79161");
        QCOMPARE(sent.first().at(1).toString(), "Ping");
        // A new dialog opens with the number and the text of the last send.
        SendSMSDialog next;
        QCOMPARE(next.findChild<QLineEdit *>("lePhoneNumber")->text(), "+79161");
        QCOMPARE(next.findChild<QPlainTextEdit *>("pteMessage")->toPlainText(), "Ping");
    }

    // A number as people write it arrives the same typed or pasted: separators dropped, the
    // digits kept; a text with no number in it is refused whole either way.
    void phoneNumberTypedOrPasted_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("blanks and dashes") << "+7 912 345-67-89"
                                           << "+79123456789";
        QTest::newRow("brackets") << "+7 (912) 345-67-89"
                                  << "+79123456789";
        QTest::newRow("dots, a leading 8") << "8.912.345.67.89"
                                           << "+79123456789";
        QTest::newRow("digits only") << "89123456789"
                                     << "+79123456789";
        QTest::newRow("no number") << "call me"
                                   << "";
    }

    void phoneNumberTypedOrPasted()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QSettings(QStringLiteral("Ardanet"), QStringLiteral("Velmis")).clear();
        SendSMSDialog typedInto;
        auto *typed = typedInto.findChild<QLineEdit *>("lePhoneNumber");
        QTest::keyClicks(typed, input);
        SendSMSDialog pastedInto;
        auto *pasted = pastedInto.findChild<QLineEdit *>("lePhoneNumber");
        // Ctrl+V pastes the same text into a second dialog, so typing and pasting are held to the
        // same rules.
        QApplication::clipboard()->setText(input);
        QTest::keyClick(pasted, Qt::Key_V, Qt::ControlModifier);
        // A leading 8 becomes +7 both ways, so "8.912.345.67.89" becomes "+79123456789"; "call me"
        // has no digits and leaves the field empty.
        QCOMPARE(pasted->text(), expected);
        QCOMPARE(typed->text(), expected);
    }

    // Send follows both texts, whichever changed last: a number cleared before the text is
    // edited, or a text emptied after the number, sends nothing.
    void sendNeedsANumberAndAText_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("both") << "+79161234567"
                              << "Ping" << true;
        QTest::newRow("number cleared") << ""
                                        << "Ping" << false;
        QTest::newRow("number too short") << "91"
                                          << "Ping" << false;
        QTest::newRow("text emptied") << "+79161234567"
                                      << "" << false;
    }

    void sendNeedsANumberAndAText()
    {
        QFETCH(QString, number);
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        // Each row runs twice, once with the number set last and once with the text set last, so
        // Send must follow whichever field changed.
        for (const bool numberLast : {false, true}) {
            // Stores a valid number and message for the dialog to open with, so Send starts on and
            // each row must turn it off where it expects.
            QSettings settings(QStringLiteral("Ardanet"), QStringLiteral("Velmis"));
            settings.setValue("lastTestSMSNumber", "+79160000000");
            settings.setValue("lastTestSMSMessage", "Earlier");
            SendSMSDialog dialog;
            auto *phone = dialog.findChild<QLineEdit *>("lePhoneNumber");
            auto *message = dialog.findChild<QPlainTextEdit *>("pteMessage");
            auto *send = dialog.findChild<QPushButton *>("pbSend");
            QVERIFY(send->isEnabled()); // the remembered ones are both valid
            if (numberLast) {
                message->setPlainText(text);
                phone->setText(number);
            } else {
                phone->setText(number);
                message->setPlainText(text);
            }
            QVERIFY2(send->isEnabled() == enabled, numberLast ? "number last" : "text last");
        }
        // Clears what this case stored, for the cases after.
        QSettings(QStringLiteral("Ardanet"), QStringLiteral("Velmis")).clear();
    }

    // ---- Ethernet page ----

    // Execution 1 has no Ethernet block: the page offers nothing and touches nothing.
    void ethernetPageWithoutSettingsIsInert()
    {
        EthernetSettingsWidget page;
        page.connected();
        // No settings were given, so the page stays disabled, reports no edit, and its save and
        // reset do nothing and ask nothing.
        QVERIFY(!page.isEnabled());
        QVERIFY(!page.hasChanges());
        page.saveSettings();
        page.onResetSettings();
        QVERIFY(m_boxes->seen.isEmpty());
        // Storing a MAC address through the Overmind sends no 0x7E command while no Ethernet block
        // is held.
        m_controller->overmind().storeMacAddress(QStringLiteral("00:11:22:33:44:55"));
        settle();
        QVERIFY(device().commandsOf(0x7E).isEmpty());
    }

    void addressModes_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<int>("flagsAfter");
        QTest::addColumn<bool>("maskEnabled");
        // Showing the record picks the mode and leaves the flags as stored.
        QTest::newRow("server") << 0x02 << "rbUseAsServer" << 0x02 << false;
        QTest::newRow("DHCP") << 0x01 << "rbUseAutomatically" << 0x01 << false;
        QTest::newRow("SLAAC with server") << 0x0A << "rbUseAutomatically" << 0x0A << false;
        QTest::newRow("manual") << 0x20 << "rbUseAsManual" << 0x20 << true;
    }

    void addressModes()
    {
        QFETCH(int, flags);
        QFETCH(QString, checked);
        QFETCH(int, flagsAfter);
        QFETCH(bool, maskEnabled);
        // Viewing a file that holds the section: may edit.
        m_controller->overmind().configDocument().setObject({{"Ethernet", QJsonObject()}});
        m_controller->overmind().setViewingMode(true);
        // A zeroed 1024-byte block with only byte 160, the address flags, set.
        QByteArray block(1024, '\0');
        block[160] = char(flags);
        EthernetSettings settings(nullptr);
        settings.settings(recordOf<s_ExtMemDataEth>(block));
        EthernetSettingsWidget page;
        page.setSettings(&settings);
        QVERIFY(page.findChild<QRadioButton *>(checked)->isChecked());
        // Showing the record must not rewrite byte 160: 0x0A stays 0x0A even though it shows as
        // automatic.
        QCOMPARE(int(quint8(bytesOf(settings.data()).at(160))), flagsAfter);
        // The mask is editable only in manual mode, while the IPv4 address field is editable in
        // every row.
        QCOMPARE(page.findChild<QLineEdit *>("leSubMask")->isEnabledTo(&page), maskEnabled);
        QVERIFY(page.findChild<QLineEdit *>("leIPV4adr")->isEnabledTo(&page));
        m_controller->overmind().setViewingMode(false);
        m_controller->overmind().configDocument().clear();
    }

    // Over GPRS the device cannot be a server: the mode is offered only off GPRS, whatever comes
    // last, a record or the page's connected state. A viewed file shows its record before the
    // page is connected; after a login the record arrives later. The first record of a row is
    // the one the page is bound to, each later one arrives as a newer record.
    void serverModeOfferedOnlyOffGprs_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("offered");
        QTest::newRow("GPRS shown, then connected") << QStringList{"GPRS", "connected"} << false;
        QTest::newRow("connected, then GPRS arrives")
            << QStringList{"Ethernet", "connected", "GPRS"} << false;
        QTest::newRow("GPRS arrives again after connected")
            << QStringList{"GPRS", "connected", "GPRS"} << false;
        QTest::newRow("GPRS arrives, then connected again")
            << QStringList{"Ethernet", "connected", "GPRS", "connected"} << false;
        QTest::newRow("Ethernet shown, then connected")
            << QStringList{"Ethernet", "connected"} << true;
        QTest::newRow("automatic channel shown, then connected")
            << QStringList{"Auto", "connected"} << true;
        QTest::newRow("Ethernet arrives after GPRS and connected")
            << QStringList{"GPRS", "connected", "Ethernet"} << true;
    }

    void serverModeOfferedOnlyOffGprs()
    {
        QFETCH(QStringList, steps);
        QFETCH(bool, offered);
        // The link channel values stored at LinkChannelOffset, keyed by the names the steps use.
        const QHash<QString, int> channels = {{"Auto", 1}, {"Ethernet", 2}, {"GPRS", 3}};
        // Viewing a file that holds the section: Save can keep the server mode.
        m_controller->overmind().configDocument().setObject({{"Ethernet", QJsonObject()}});
        m_controller->overmind().setViewingMode(true);
        // The guard undoes viewing mode and the document even when a check fails and returns
        // early.
        const auto restore = qScopeGuard([this] {
            m_controller->overmind().setViewingMode(false);
            m_controller->overmind().configDocument().clear();
        });
        EthernetSettings settings(nullptr);
        EthernetSettingsWidget page;
        for (const QString &step : qAsConst(steps)) {
            if (step == QLatin1String("connected")) {
                page.connected();
                continue;
            }
            QByteArray block(1024, '\0');
            block[EthernetSettings::LinkChannelOffset] = char(channels.value(step));
            block[160] = 0x01; // the DHCP client: the record holds no server mode
            settings.settings(recordOf<s_ExtMemDataEth>(block));
            page.setSettings(&settings);
        }
        auto *channel = page.findChild<QComboBox *>("cbNetworkConnectionChannel");
        // The combo shows the channel of the last record: the last step, or the one before it when
        // the row ends on connected.
        QCOMPARE(channel->currentText(), steps.last() == QLatin1String("connected")
                                             ? steps.at(steps.size() - 2)
                                             : steps.last());
        QVERIFY(page.isEnabled());
        // The server radio and its label are enabled only when that channel is not GPRS; Auto
        // counts as off GPRS.
        QCOMPARE(page.findChild<QRadioButton *>("rbUseAsServer")->isEnabled(), offered);
        QCOMPARE(page.findChild<QLabel *>("lbUseAsServer")->isEnabled(), offered);
        QVERIFY(page.findChild<QRadioButton *>("rbUseAutomatically")->isChecked());
        QVERIFY(!page.hasChanges());
    }

    // Invalid IPv6 text is marked like IPv4 text and nothing is saved.
    void invalidAddressesAreMarkedAndNothingSaved_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("IPv6 of three groups") << "leLocalIPV6"
                                              << "1:2:3";
        QTest::newRow("IPv6 with a stray letter") << "leAltDNSV6"
                                                  << "2001:db8::x1";
        QTest::newRow("IPv4 with a leading zero") << "leGateway"
                                                  << "01.2.3.4";
        QTest::newRow("empty IPv4") << "lePrefDNS"
                                    << "";
    }

    void invalidAddressesAreMarkedAndNothingSaved()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        EthernetSettings settings(protocol());
        settings.setHostname(QStringLiteral("before"));
        EthernetSettingsWidget page;
        page.setSettings(&settings);
        // A valid edit elsewhere shows that the refusal blocks the whole save, not only the bad
        // field.
        page.findChild<QLineEdit *>("leServerName")->setText("after");
        auto *edit = page.findChild<QLineEdit *>(field);
        edit->setText(text);
        page.onSaveSettings();
        QCOMPARE(m_boxes->count("warning"), 1);
        QCOMPARE(m_boxes->seen.first().title, EthernetSettingsWidget::tr("Data is not correct"));
        QVERIFY(edit->styleSheet().contains("pink"));
        QCOMPARE(settings.hostname(), QStringLiteral("before"));
        settle();
        QVERIFY(device().commandsOf(0x7E).isEmpty());
        // "::1" is accepted and the mark turns back to white.
        edit->setText("::1");
        QVERIFY(edit->styleSheet().contains("white"));
    }

    // Only a known administrator phone allows remote management; no user 0 means none.
    void remoteManagementNeedsTheAdministratorsPhone_data()
    {
        QTest::addColumn<int>("userId");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("kept");
        QTest::newRow("administrator with phone") << 0 << "+79161234567" << true;
        QTest::newRow("administrator without phone") << 0 << "" << false;
        QTest::newRow("no user 0") << 3 << "+79161234567" << false;
    }

    void remoteManagementNeedsTheAdministratorsPhone()
    {
        QFETCH(int, userId);
        QFETCH(QString, phone);
        QFETCH(bool, kept);
        Overmind &overmind = m_controller->overmind();
        // Builds the Overmind's settings objects, among them the user model used below.
        overmind.createSettingsObjects(false);
        // The user arrives as the device's record, so it keeps its id.
        UserSettings user(nullptr, quint8(userId));
        user.setPhone(phone);
        s_ExtMemDataUser record = user.record();
        auto *bytes = reinterpret_cast<quint8 *>(&record);
        // The CRC-32 of the bytes before CrcAt goes into CrcAt in little-endian, so the record
        // carries its checksum as one read from the device would.
        qToLittleEndian<quint32>(crc32Stm(bytes, UserSettings::CrcAt), bytes + UserSettings::CrcAt);
        overmind.userModel()->userSettings(quint8(userId), record);
        // The model now holds a user under this id; in the row with id 3 there is no user 0.
        QVERIFY(overmind.userModel()->userById(quint8(userId)));
        EthernetSettingsWidget page;
        auto *remote = page.findChild<QCheckBox *>("cbRemoteManag");
        // A load or a refresh shows the stored value and asks nothing.
        remote->setChecked(true);
        QVERIFY(remote->isChecked());
        QCOMPARE(m_boxes->count("warning"), 0);
        // The user's click asks: the box toggles, then tells of the click.
        emit remote->clicked(true);
        QCOMPARE(remote->isChecked(), kept);
        QCOMPARE(m_boxes->count("warning"), kept ? 0 : 1);
    }
};

// Creates the QApplication the widgets need and runs every private slot as a case, with each _data
// slot supplying the rows for its case.
QTEST_MAIN(TestCommsPages)
#include "test_comms_pages.moc"
