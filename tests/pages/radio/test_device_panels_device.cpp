/*
 * Drives the sensor settings dialog against a simulated radio device and checks what the device
 * ends up holding. One Session is logged in and loaded for the whole test case. Its helpers read
 * the block the device holds for a sensor, treating it as absent unless its CRC checks out, and
 * count the write commands sent to one id. Dialog opens a SensorSettingsWidget for one sensor and
 * wires the link's tactic answers into it; its helpers find panel controls, pick list entries,
 * rename, and push a tactic answer nobody asked for. Each test changes controls, presses Save or
 * "Fix now", or pushes status reports, then waits on the device's commands and held bytes.
 */
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "link/Crc.h"
#include "link/Protocol.h"
#include "pages/radio/OutputSettingsWidget.h"
#include "pages/radio/SensorPrivateSettingsWidget.h"
#include "pages/radio/SensorRelaySettingsWidget.h"
#include "pages/radio/SensorSettingsWidget.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"
#include "sim/SimControlDevices.h"
#include "sim/SimPanelDevices.h"
#include "sim/SimRadioConfiguration.h"
#include "sim/SimRadioStates.h"
#include "support/ModalRecorder.h"
#include "support/RadioSession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <cstring>
#include <functional>
#include <memory>

namespace {
// Upper bound, in milliseconds, for every wait on the simulated device.
constexpr int DeviceTimeout = 60000;
constexpr quint8 OpWriteSensor = 0x6E;
constexpr quint8 OpSensorBlock = 0x24;
// Start of the private settings area inside the held block; heldByte adds the private byte index
// to it, so private byte 6 is block byte 126.
constexpr int PrivateOffset = 120;
constexpr quint8 OpOutputTactic = 0xDA;

struct Session : RadioSession
{
    // The settings block the simulated device holds, empty when its CRC is wrong.
    QByteArray heldBlock(quint16 id)
    {
        // The raw block the simulated device holds for this id under the sensor-block code.
        const QByteArray block = device().record(OpSensorBlock, id);
        // A block of any other size cannot be laid over s_ExtMemDataSensor, so it counts as not
        // held.
        if (block.size() != int(sizeof(s_ExtMemDataSensor)))
            return {};
        s_ExtMemDataSensor record;
        // Copied into a local struct rather than cast in place, so the byte array's alignment does
        // not matter.
        std::memcpy(&record, block.constData(), sizeof(record));
        // The CRC covers the record up to crcOffset; on a mismatch the record counts as not yet
        // sealed and the block as not held.
        if (record.crc32 != crc32Stm(&record, s_ExtMemDataSensor::crcOffset))
            return {};
        return block;
    }
    int heldByte(quint16 id, int privateByte)
    {
        const QByteArray block = heldBlock(id);
        // -1 stands for no sealed block and never equals a byte value, so a QTRY_COMPARE against
        // it keeps waiting instead of passing on a stale record.
        return block.isEmpty() ? -1 : quint8(block.at(PrivateOffset + privateByte));
    }
    int writes(quint16 id)
    {
        int count = 0;
        // The id is read little-endian from bytes 1 and 2, so a write for sensor 5 starts 6E 05
        // 00; commands of three bytes or fewer carry nothing after the id and are skipped.
        for (const QByteArray &command : device().commandsOf(OpWriteSensor))
            if (command.size() > 3 &&
                quint16(quint8(command.at(1)) | quint8(command.at(2)) << 8) == id)
                ++count;
        // Callers compare this count before and after an action, so only the increase matters.
        return count;
    }
};

struct Dialog
{
    // QPointer turns null once the widget is deleted, which is how the tests see that Save closed
    // the dialog.
    QPointer<SensorSettingsWidget> widget;
    Session &session;

    Dialog(Session &owner, quint16 id) : session(owner)
    {
        // Parented to the session's main window, so it is shown as that window's child.
        widget = new SensorSettingsWidget(session.startUp.window());
        widget->setSensor(session.overmind()->partitionModel()->sensor(id));
        // Every tactic answer of the link reaches the window, as the partition page wires it.
        QObject::connect(session.overmind()->protocol(), &Protocol::outputTactic, widget.data(),
                         &SensorSettingsWidget::onOutputTactic);
        widget->show();
    }
    // Deleting a null QPointer does nothing, so a dialog that Save already closed is not deleted
    // twice.
    ~Dialog() { delete widget; }
    template <typename T> T *find(const char *name) const
    {
        // Searches only the panel built for the sensor's type; null when no panel was built.
        return widget->panel() ? widget->panel()->findChild<T *>(QLatin1String(name)) : nullptr;
    }
    OutputSettingsWidget *editor(int output) const
    {
        // The relay settings widget keeps one editor per output, indexed from 0.
        return widget->findChild<SensorRelaySettingsWidget *>()->editor(output);
    }
    void pick(const char *name, int index) const
    {
        QComboBox *combo = find<QComboBox>(name);
        combo->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which only fires on a user choice; emitting it
        // makes the widget react as it would to a real pick.
        emit combo->activated(index);
    }
    void rename() const
    {
        auto *name = widget->findChild<QLineEdit *>("leName");
        // Appending a character makes the name differ from the stored one, so the dialog has a
        // change to save.
        name->setText(name->text() + QLatin1Char('X'));
    }
    // A tactic answer no editor of this window asked for: a closed window's or another's.
    void answerUnasked(quint16 output) const
    {
        // The spy is set up before sending, so an answer that arrives quickly is not missed.
        QSignalSpy arrived(session.overmind()->protocol(), &Protocol::outputTactic);
        QByteArray tactic(int(sizeof(s_EventsOutMode)), '\0');
        // Each byte differs from the next, so an output that adopted this payload would show it in
        // the saved record.
        for (int i = 0; i < tactic.size(); ++i)
            tactic[i] = char(0x11 + i);
        session.device().send(SimCommunicator::message(OpOutputTactic, output, tactic));
        // The dialog's slot was connected first and runs first, so it has handled the answer by
        // the time the spy sees it.
        QVERIFY(arrived.wait(DeviceTimeout));
    }
};

using Change = std::function<void(Dialog &)>;
} // namespace

// Lets the std::function type travel through a QTest data column.
Q_DECLARE_METATYPE(Change)

class TestDevicePanelsDevice : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModalRecorder> boxes;
    // Created once for the whole test case, so held records and write counts carry over from one
    // test row to the next.
    std::unique_ptr<Session> session;

private slots:
    void initTestCase()
    {
        // Created before the session, so any message box raised during login and loading is
        // recorded.
        boxes = std::make_unique<ModalRecorder>();
        session = std::make_unique<Session>();
        // Installed before logging in, so the load reads this configuration.
        SimRadioConfiguration::install(session->device());
        QVERIFY(session->logInAndLoad());
    }
    void cleanupTestCase()
    {
        // Torn down in reverse order of creation, while the recorder can still catch boxes raised
        // on shutdown.
        session.reset();
        boxes.reset();
    }

    // For a device of each panel type: a control changed in the dialog and saved reaches the
    // simulated device as a sealed record.
    void savedThroughTheDevice_data()
    {
        // The sensor id, the change applied in the dialog, the index into the private area, and
        // the byte value the device must hold there after Save.
        QTest::addColumn<int>("id");
        QTest::addColumn<Change>("change");
        QTest::addColumn<int>("privateByte");
        QTest::addColumn<int>("expected");
        QTest::newRow("4 sabotage off, legacy kept")
            << 0 << Change([](Dialog &d) { d.find<QCheckBox>("cbSabotage")->setChecked(false); })
            << 0 << 0x02;
        QTest::newRow("6 test mode")
            << 1 << Change([](Dialog &d) { d.find<QCheckBox>("chbTestIK")->setChecked(true); }) << 2
            << 1;
        QTest::newRow("2 event mode")
            << 2 << Change([](Dialog &d) { d.pick("cbEvtMode", 3); }) << 6 << 3;
        QTest::newRow("16 fix on arm")
            << 5 << Change([](Dialog &d) { d.find<QCheckBox>("cbEnableFix")->setChecked(true); })
            << 0 << 0x2F;
        // Mend: the filter, mode and attention bits stay as stored (0x14), not forced on.
        QTest::newRow("21 short range")
            << 6 << Change([](Dialog &d) { d.pick("cbRange", 1); }) << 0 << 0x15;
        QTest::newRow("27 test off")
            << 7 << Change([](Dialog &d) { d.find<QCheckBox>("cbTest")->setChecked(false); }) << 0
            << 0;
        // A user is picked only when the list has no selection, so a list that already has one is
        // left as it is.
        QTest::newRow("11 take on off") << 8 << Change([](Dialog &d) {
            d.find<QCheckBox>("cbTakeOn")->setChecked(false);
            if (d.find<QComboBox>("cbUser")->currentIndex() < 0)
                d.pick("cbUser", 0);
        }) << 6 << 0x04;
        QTest::newRow("13 frequency picked")
            << 9 << Change([](Dialog &d) { d.pick("cbFreq", 0); }) << 16 << 0;
        QTest::newRow("13 stabiliser kept")
            << 9 << Change([](Dialog &d) { d.pick("cbType1", 0); }) << 15 << 1;
        QTest::newRow("14 first output standard")
            << 10 << Change([](Dialog &d) { d.editor(0)->modeCombo()->setCurrentIndex(1); }) << 88
            << 1;
        // An answer the window never asked for changes no output: Save of a rename keeps both.
        QTest::newRow("14 rename under an unasked tactic for the tab shown")
            << 10 << Change([](Dialog &d) {
                   d.rename();
                   d.answerUnasked(0);
               })
            << 0 << 0x34;
        QTest::newRow("14 rename under an unasked tactic for the second tab shown")
            << 10 << Change([](Dialog &d) {
                   d.widget->findChild<SensorRelaySettingsWidget *>()->tabs()->setCurrentIndex(1);
                   d.rename();
                   d.answerUnasked(1);
               })
            << 96 << 0x10;
        QTest::newRow("7 sound output off")
            << 11 << Change([](Dialog &d) { d.editor(1)->modeCombo()->setCurrentIndex(0); }) << 184
            << 0;
        QTest::newRow("57 thresholds kept")
            << 21 << Change([](Dialog &d) { d.editor(0)->modeCombo()->setCurrentIndex(1); }) << 97
            << 20;
        QTest::newRow("31 reference") << 30 << Change([](Dialog &d) {
            d.find<QDoubleSpinBox>("dsbSupportingTemp")->setValue(25.0);
        }) << 7 << 0x09; // 2500 = 0x09C4
        QTest::newRow("10 humidity reference") << 33 << Change([](Dialog &d) {
            d.find<QDoubleSpinBox>("dsbSupportingHumidity")->setValue(50.0);
        }) << 14 << 0x88; // 5000 = 0x1388
        // No control is touched; Save must still write once, and byte 0 is held as 0.
        QTest::newRow("33 stores nothing") << 19 << Change([](Dialog &) {}) << 0 << 0;
        QTest::newRow("23 second output off")
            << int(SimControlDevices::TwoOutputId)
            << Change([](Dialog &d) { d.editor(1)->modeCombo()->setCurrentIndex(0); }) << 184 << 0;
        QTest::newRow("28 near level max") << SimPanelDevices::DualZoneId << Change([](Dialog &d) {
            d.find<QCheckBox>("cbNearZone")->setChecked(true);
            d.pick("cbNearSensitivity", 0);
        }) << 4 << 1;
        QTest::newRow("50 display off")
            << int(SimControlDevices::Annunciator24Id)
            << Change([](Dialog &d) { d.editor(0)->modeCombo()->setCurrentIndex(0); }) << 88 << 0;
    }
    void savedThroughTheDevice()
    {
        QFETCH(int, id);
        QFETCH(Change, change);
        QFETCH(int, privateByte);
        QFETCH(int, expected);
        // Counted before the dialog opens, so only the write caused by Save is counted.
        const int before = session->writes(quint16(id));
        Dialog dialog(*session, quint16(id));
        // A null panel would mean this sensor's type has no panel, and every find would return
        // null.
        QVERIFY(dialog.widget->panel());
        change(dialog);
        QTest::mouseClick(dialog.widget->findChild<QPushButton *>("pbSave"), Qt::LeftButton);
        // Save closes and deletes the widget, and the QPointer turns null.
        QTRY_VERIFY(!dialog.widget);
        // Exactly one more write: Save sends one record, whatever the number of controls changed.
        QTRY_COMPARE_WITH_TIMEOUT(session->writes(quint16(id)), before + 1, DeviceTimeout);
        // heldByte stays at -1 until the written block's CRC checks out, so this also waits for
        // the device to store it.
        QTRY_COMPARE(session->heldByte(quint16(id), privateByte), expected);
    }

    // Pushed readings change the live values and leave the edited ones alone.
    void climateFollowsPushedStatus()
    {
        Dialog dialog(*session, SimPanelDevices::IndoorClimateId);
        auto *reference = dialog.find<QDoubleSpinBox>("dsbSupportingCO");
        // Set before the push, so the push must leave this edited value alone.
        reference->setValue(42.0);
        // Readings are in hundredths: 2345 shows as "23,5" with one decimal, 5010 as "50,1" and
        // 1750 as "17,5".
        SimPanelDevices::pushClimate(session->device(), SimPanelDevices::IndoorClimateId, 2345,
                                     5010, 1750);
        // Only the first field is waited for; the other two are checked once it has changed.
        QTRY_COMPARE(dialog.find<QLineEdit>("leTemperature")->text(), QStringLiteral("23,5"));
        QCOMPARE(dialog.find<QLineEdit>("leHumidity")->text(), QStringLiteral("50,1"));
        QCOMPARE(dialog.find<QLineEdit>("leCO")->text(), QStringLiteral("17,5"));
        QCOMPARE(reference->value(), 42.0);
        dialog.widget->resize(dialog.widget->sizeHint());
        // Written to the working directory; no check reads the image.
        dialog.widget->grab().save(QStringLiteral("device_panels_climate_31.png"));
    }

    // "Fix now" writes at once the fix bit on the record the device holds, and the dialog
    // stays open. A box the user changed and did not save stays shown and unsaved: it is not
    // written, Close leaves the device without it, and nothing is asked (energy saving in a
    // partition without take delay asks at Save).
    void fixNowWritesAtOnce_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("bit");
        QTest::addColumn<bool>("takeDelay");
        // Bit 0 makes the clearing step below do nothing, and the empty box name skips the click.
        QTest::newRow("nothing changed") << QString() << 0 << true;
        QTest::newRow("tilt control ticked, unsaved")
            << QStringLiteral("cbEnableTilt") << 0x02 << true;
        QTest::newRow("energy saving ticked, unsaved, partition without take delay")
            << QStringLiteral("cbEnergySavingMode") << 0x08 << false;
    }
    void fixNowWritesAtOnce()
    {
        QFETCH(QString, box);
        QFETCH(int, bit);
        QFETCH(bool, takeDelay);
        constexpr quint16 id = 5;
        // Fix is bit 0x10 of private byte 0.
        constexpr int Fix = 0x10;
        const Sensor::SPtr device = session->overmind()->partitionModel()->sensor(id);
        QVERIFY(device);
        // The device holds the box clear, so the user ticks it.
        if (session->heldByte(id, 0) & bit) {
            u_RFDevPrivateSettings area = device->privateSettings();
            area.raw[0] &= quint8(~bit);
            device->setPrivateSettings(area);
            // Writes the cleared byte through the program, so the dialog opens with the box
            // unticked.
            device->writeToDevice();
            QTRY_COMPARE_WITH_TIMEOUT(session->heldByte(id, 0) & bit, 0, DeviceTimeout);
        }
        Partition *partition =
            session->overmind()->partitionModel()->partition(device->partition());
        QVERIFY(partition);
        const bool delayBefore = partition->takeDelayEnabled();
        partition->setTakeDelayEnabled(takeDelay);
        // Restores the partition's take delay on every exit, a failed check included.
        const auto restore = qScopeGuard([&] { partition->setTakeDelayEnabled(delayBefore); });
        // Private byte 0 without the fix bit: Fix now must add only that bit, so a held 0x05 must
        // become 0x15, without the box's unsaved bit.
        const int held = session->heldByte(id, 0) & ~Fix;
        // Taken after the clearing write, so that write is not counted.
        const int before = session->writes(id);
        Dialog dialog(*session, id);
        if (!box.isEmpty()) {
            auto *check = dialog.find<QCheckBox>(box.toLatin1().constData());
            QVERIFY(check && check->isEnabled() && !check->isChecked());
            check->click();
            QVERIFY(check->isChecked());
        }
        // The ticked state of every check box in the panel, in findChildren order, used to compare
        // the panel before and after Fix now.
        const auto shown = [&dialog] {
            QList<bool> ticked;
            for (const QCheckBox *check : dialog.widget->panel()->findChildren<QCheckBox *>())
                ticked << check->isChecked();
            return ticked;
        };
        const QList<bool> edited = shown();
        // Cleared so that only boxes raised from here on count.
        boxes->seen.clear();
        auto *fix = dialog.find<QPushButton>("pbFixNow");
        QVERIFY(fix->isEnabled());
        fix->click();
        QTRY_COMPARE_WITH_TIMEOUT(session->writes(id), before + 1, DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(session->heldByte(id, 0), held | Fix, DeviceTimeout);
        // Lets pending traffic finish before checking that no box was raised.
        QVERIFY(session->settle());
        QVERIFY2(boxes->seen.isEmpty(), qPrintable(boxes->seen.value(0).text));
        QVERIFY(dialog.widget);
        QCOMPARE(shown(), edited);
        // The dialog reports changes only when a box was clicked; Fix now clears none of them.
        QCOMPARE(dialog.widget->hasChanges(), !box.isEmpty());
        // The program's copy of byte 0 still lacks both the fix bit and the unsaved box.
        QCOMPARE(int(device->privateSettings().raw[0]), held);

        // Closed without Save: the device keeps what it held.
        dialog.widget->close();
        // Close may delete the widget or only hide it; both are accepted.
        QTRY_VERIFY(!dialog.widget || !dialog.widget->isVisible());
        QVERIFY(session->settle());
        // Still only Fix now's write: closing saved nothing.
        QCOMPARE(session->writes(id), before + 1);
        QCOMPARE(session->heldByte(id, 0) & ~Fix, held);
        QVERIFY(boxes->seen.isEmpty());
    }

    // "Fix now" is offered while the device is in touch, following its status reports while
    // the window is open; asked of a device out of touch, it writes nothing.
    void fixNowFollowsTheTouch_data()
    {
        QTest::addColumn<bool>("lostAtOpening");
        QTest::addColumn<QList<bool>>("reports"); // in touch or not, one per status report
        // Each row gives the touch state at opening and then one pushed report per entry.
        QTest::newRow("lost while open") << false << QList<bool>{false};
        QTest::newRow("found while open") << true << QList<bool>{true};
        QTest::newRow("lost and found again while open") << false << QList<bool>{false, true};
    }
    void fixNowFollowsTheTouch()
    {
        QFETCH(bool, lostAtOpening);
        QFETCH(QList<bool>, reports);
        constexpr quint16 id = 5;
        const Sensor::SPtr device = session->overmind()->partitionModel()->sensor(id);
        QVERIFY(device);
        // Takes the status the device holds, sets or clears Lost, pushes it, and returns whether
        // the program's sensor matched within the timeout.
        const auto report = [&](bool inTouch) {
            s_SensorIntData status = SimRadioStates::heldStatus(session->device(), id);
            if (inTouch)
                status.flags &= ~quint32(SensorFlag::Lost);
            else
                status.flags |= SensorFlag::Lost;
            SimRadioStates::pushStatus(session->device(), id, status);
            return QTest::qWaitFor([&] { return device->isInTouch() == inTouch; }, DeviceTimeout);
        };
        // Reports the device back in touch on exit, so later tests find it reachable; the result
        // is ignored.
        const auto backInTouch = qScopeGuard([&] { (void)report(true); });
        if (lostAtOpening)
            QVERIFY(report(false));
        Dialog dialog(*session, id);
        auto *fix = dialog.find<QPushButton>("pbFixNow");
        QVERIFY(fix);
        // The button's state at opening follows the touch state.
        QCOMPARE(fix->isEnabled(), !lostAtOpening);
        for (const bool inTouch : qAsConst(reports)) {
            QVERIFY(report(inTouch));
            QCOMPARE(fix->isEnabled(), inTouch);
            if (inTouch)
                continue;
            const int before = session->writes(id);
            // The slot is invoked directly because a disabled button cannot be clicked, so the
            // check covers the slot itself.
            QVERIFY(QMetaObject::invokeMethod(dialog.widget->panel(), "fixNow"));
            QVERIFY(session->settle());
            QCOMPARE(session->writes(id), before);
        }
    }
};

// Builds the application object and runs every private slot as a test.
QTEST_MAIN(TestDevicePanelsDevice)
#include "test_device_panels_device.moc"
