/*
 * Drives the sensor settings dialog through Qt Test data-driven cases. Each test builds a device
 * with makeDevice and binds it to a fresh SensorSettingsWidget through the Dialog holder. It then
 * changes controls or feeds new device records through updateData, and checks what the controls
 * show and what Save or the binding's toSave writes. A ModalRecorder made in init and dropped in
 * cleanup answers and counts message boxes. Tests needing the user list, the partition page or
 * link refusals first build an Overmind or a ControllerFixture, since those come from them.
 */
#include "DeviceFixtures.h"

#include "RadioLink.h"
#include "app/ContentAwareLineEdit.h"
#include "app/DeviceInfo.h"
#include "app/Overmind.h"
#include "link/Crc.h"
#include "link/Protocol.h"
#include "pages/radio/OutputSettingsWidget.h"
#include "pages/radio/PartitionCommandLinkButton.h"
#include "pages/radio/PartitionWidget.h"
#include "pages/radio/SensorItemModel.h"
#include "pages/radio/SensorKeychainSettingsWidget.h"
#include "pages/radio/SensorPrivateSettingsWidget.h"
#include "pages/radio/SensorRelaySettingsWidget.h"
#include "pages/radio/SensorSettingsWidget.h"
#include "pages/users/UserModel.h"
#include "radio/LocalOut.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"
#include "radio/UnknownCode.h"
#include "sim/LogCapture.h"
#include "sim/SimCommunicator.h"
#include "support/ModalRecorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <memory>

namespace {
// Collects the item texts in index order, so a whole list is checked with one QCOMPARE; an empty
// combo gives an empty list.
QStringList entries(QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// Collects the tab captions in index order, for the same single comparison of the whole tab row.
QStringList tabTexts(QTabWidget *tabs)
{
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    return texts;
}

// A dialog that the test closes or that closes itself; QPointer tells which.
struct Dialog
{
    // Created without a parent, so only this holder or the widget's own close deletes it. The
    // QPointer turns null once the widget is deleted, which the saving tests wait for with
    // QTRY_VERIFY(!dialog.widget).
    QPointer<SensorSettingsWidget> widget = new SensorSettingsWidget();

    // Deleting through a null QPointer does nothing, so a dialog that already closed itself is not
    // deleted a second time.
    ~Dialog() { delete widget; }
    // Searches all descendants by object name and type; findChild gives null when nothing matches.
    template <typename T> T *find(const char *name) const
    {
        return widget->findChild<T *>(QLatin1String(name));
    }
    // The zone combo and the bell box are the controls most rows touch, hence the short accessors.
    QComboBox *zones() const { return find<QComboBox>("cbZoneType"); }
    QCheckBox *bell() const { return find<QCheckBox>("cbBellMode"); }
    // Found by type rather than by object name; the relay tests use it for device types whose
    // panel is the relay one.
    SensorRelaySettingsWidget *relay() const
    {
        return widget->findChild<SensorRelaySettingsWidget *>();
    }
};

// A panel that counts what the contract calls on it.
class ProbePanel : public SensorPrivateSettingsWidget
{
public:
    // Counts onSensorStatusUpdated calls; panelFollowsItsBoundDevice compares it after each status
    // update to learn which device the panel listens to.
    int statusCalls = 0;
    // Empty overrides: the probe only has to be constructible and bindable, since saving and
    // refreshing are not under test here.
    void saveSettings() override {}
    void updateWidget() override {}
    void onSensorStatusUpdated() override { ++statusCalls; }
};
} // namespace

// Each private slot is a Qt Test function, and a slot ending in _data fills the table that the
// slot of the same name reads with QFETCH and QTEST, once per row. The boxes member records every
// modal box opened during a row and answers it.
class TestSensorSettingsDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModalRecorder> boxes;

private slots:
    // Runs before every test function and every data row, so box counts from one row never carry
    // into the next.
    void init() { boxes = std::make_unique<ModalRecorder>(); }
    // Drops the recorder after each row, before the next init makes a new one.
    void cleanup() { boxes.reset(); }

    // Columns: the device type; the zone and input operating mode stored before opening; the zone
    // captions expected, empty meaning the list is hidden; whether that list is enabled; whether
    // the LED and bell controls show; and the zone and bell the device holds after Save.
    void zoneControls_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("storedZone");
        QTest::addColumn<int>("inputMode");
        QTest::addColumn<QStringList>("zones"); // empty: the zone controls are hidden
        QTest::addColumn<bool>("zoneEnabled");
        QTest::addColumn<bool>("ledShown");
        QTest::addColumn<bool>("bellShown");
        QTest::addColumn<int>("savedZone");
        QTest::addColumn<bool>("savedBell");

        // Saved untouched, the zone and the bell stay as stored whether the dialog shows,
        // hides or cannot list them.
        QTest::newRow("2 fire only")
            << 2 << 5 << 0 << QStringList{"Fire"} << false << true << false << 5 << true;
        // Type 14 hides the zone list under input modes 2 and 3 alike; the next row checks that
        // mode 3 still saves the stored zone 6 unchanged.
        QTest::newRow("14 input 2")
            << 14 << 6 << 2 << QStringList{} << true << true << false << 6 << true;
        QTest::newRow("14 input 3 keeps the zone")
            << 14 << 6 << 3 << QStringList{} << true << true << false << 6 << true;
        // Zone 1 is not in type 66's list, so the combo gains an entry of its own captioned
        // Unknown (1). That keeps the stored value selected and saved back as 1.
        QTest::newRow("66 leak only, stored zone listed as its own")
            << 66 << 1 << 0 << QStringList{"Leak", "Unknown (1)"} << true << false << false << 1
            << true;
        QTest::newRow("13 no zone")
            << 13 << 6 << 0 << QStringList{} << true << true << false << 6 << true;
        QTest::newRow("19 no zone")
            << 19 << 6 << 0 << QStringList{} << true << true << false << 6 << true;
        QTest::newRow("56 no zone")
            << 56 << 6 << 0 << QStringList{} << true << true << false << 6 << true;
        // Type 32 lists zones but hides the bell, yet Save still leaves the stored bell set.
        QTest::newRow("32 bell hidden") << 32 << 2 << 0 << QStringList{"Security", "Alarm"} << true
                                        << true << false << 2 << true;
        QTest::newRow("4 security") << 4 << 2 << 0 << QStringList{"Security", "Alarm", "Enter"}
                                    << true << true << true << 2 << true;
        // Stored zone 5 is outside type 4's three allowed zones and is appended after them as
        // Unknown (5) rather than replaced.
        QTest::newRow("4 disallowed stored zone listed as its own")
            << 4 << 5 << 0 << QStringList{"Security", "Alarm", "Enter", "Unknown (5)"} << true
            << true << true << 5 << true;
        QTest::newRow("12 every zone but leak")
            << 12 << 4 << 0 << QStringList{"Security", "Alarm", "Enter", "Fire"} << true << true
            << true << 4 << true;
        QTest::newRow("9 no led") << 9 << 6 << 0
                                  << QStringList{"Security", "Alarm", "Enter", "Fire", "Leak"}
                                  << true << false << true << 6 << true;
        // Type 11 shows neither zone list nor LED mode; the test hides its keychain panel before
        // saving, below.
        QTest::newRow("11 no led, not a sensor")
            << 11 << 1 << 0 << QStringList{} << true << false << false << 1 << true;
    }
    // Every row stores bell on and LED mode 2 before opening. So the LED combo must sit at index 1
    // whatever the type. Since nothing is touched, zone, bell and LED mode must read back as
    // stored after Save.
    void zoneControls()
    {
        QFETCH(int, type);
        QFETCH(int, storedZone);
        QFETCH(int, inputMode);
        QFETCH(QStringList, zones);
        QFETCH(bool, zoneEnabled);
        QFETCH(bool, ledShown);
        QFETCH(bool, bellShown);
        QFETCH(int, savedZone);
        QFETCH(bool, savedBell);

        const Sensor::SPtr device = makeDevice(3, type, 0, 1, storedZone);
        // Written straight into the record before setSensor, so the dialog reads this input mode
        // when it opens.
        device->settingsData()->settings.common.inputOperatingMode = quint8(inputMode);
        device->setBellEnabled(true);
        device->setLedMode(2);
        Dialog dialog;
        dialog.widget->setSensor(device);
        QCOMPARE(dialog.find<QLabel>("lblSensorType")->text(), device->typeName());
        // isHidden is used rather than isVisible because the dialog is never shown, and Qt reports
        // every child of an unshown window as not visible. isHidden reflects only an explicit
        // hide.
        QCOMPARE(!dialog.zones()->isHidden(), !zones.isEmpty());
        QCOMPARE(!dialog.find<QLabel>("lblZoneType")->isHidden(), !zones.isEmpty());
        if (!zones.isEmpty()) {
            QCOMPARE(entries(dialog.zones()), zones);
            QCOMPARE(dialog.zones()->isEnabled(), zoneEnabled);
        }
        QCOMPARE(!dialog.find<QComboBox>("cbLedMode")->isHidden(), ledShown);
        QCOMPARE(!dialog.find<QLabel>("lblLedMode")->isHidden(), ledShown);
        // Index is mode minus one: ledModeShowsTheStoredValue picks index 1 and saves 2.
        QCOMPARE(dialog.find<QComboBox>("cbLedMode")->currentIndex(), 1);
        QCOMPARE(!dialog.bell()->isHidden(), bellShown);

        // The key fob's owner is not this test's business.
        if (type == 11)
            dialog.widget->findChild<SensorKeychainSettingsWidget *>()->hide();
        // For type 11 the keychain panel was hidden first. keyFobWithoutOwnerIsNotSaved shows that
        // a shown panel with no owner chosen refuses Save with a warning and keeps the dialog
        // open.
        dialog.widget->saveSettings();
        // QTRY_VERIFY processes events while it polls, which lets a deletion queued by Save run.
        QTRY_VERIFY(!dialog.widget);
        QCOMPARE(int(device->zoneType()), savedZone);
        QCOMPARE(device->bellEnabled(), savedBell);
        // LED mode 2 was never touched, so it is written back as stored.
        QCOMPARE(device->ledMode(), quint16(2));
    }

    // A box another choice closes and clears: the bell under a zone without one, "Disable
    // siren" under "Take off" cleared. Opened again it shows what the user set in it, or the
    // device's bit where the user left it, which then follows the device; Save writes the same.
    void closedBoxKeepsTheUsersChoice_data()
    {
        // Columns: device type, stored zone, the dependent bit stored before opening, the steps
        // applied one by one, and whether the box ends ticked (shown) and enabled (open). Steps:
        // tick and untick set the box, "zone X" picks a zone, "take off" toggles the Take off box,
        // and "arrives ..." feeds a device record.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("zone");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("open");

        // Splits on commas without trimming, so step words must sit between commas with no spaces.
        const auto steps = [](const char *text) {
            return QString::fromLatin1(text).split(QLatin1Char(','));
        };
        QTest::newRow("bell unticked, then Enter")
            << 4 << 2 << true << steps("untick,zone Enter") << false << true;
        // For type 4, Alarm closes and clears the bell. Going back to Security reopens it with the
        // user's untick rather than the stored tick.
        QTest::newRow("bell unticked, Alarm and back")
            << 4 << 2 << true << steps("untick,zone Alarm,zone Security") << false << true;
        QTest::newRow("bell ticked, Alarm then Enter")
            << 4 << 2 << false << steps("tick,zone Alarm,zone Enter") << true << true;
        // The row ends under Alarm, so the box stays closed and shows cleared although the user's
        // untick is kept for later.
        QTest::newRow("bell unticked, Alarm, back and Alarm again")
            << 4 << 2 << true << steps("untick,zone Alarm,zone Security,zone Alarm") << false
            << false;
        // Left untouched by the user, the reopened box shows the device's stored bit again.
        QTest::newRow("bell left, Alarm and back")
            << 4 << 2 << true << steps("zone Alarm,zone Security") << true << true;
        // The device clears its bell while the box is closed. Back under Security the box shows
        // the device's new bit, because the user never set it.
        QTest::newRow("bell left, Alarm, device clears its bell, back")
            << 4 << 2 << true << steps("zone Alarm,arrives off,zone Security") << false << true;
        QTest::newRow("bell left, Alarm and back, then device clears its bell")
            << 4 << 2 << true << steps("zone Alarm,zone Security,arrives off") << false << true;
        // The user's untick outranks a record setting the bell again: back under Security the box
        // still shows unticked.
        QTest::newRow("bell unticked, Alarm, device sets its bell again, back")
            << 4 << 2 << true << steps("untick,zone Alarm,arrives on,zone Security") << false
            << true;
        // Stored under the zone the row label calls Alarm, the box opens closed. Picking Security
        // opens it showing the stored bit.
        QTest::newRow("stored under Alarm, Security picked")
            << 4 << 3 << true << steps("zone Security") << true << true;
        // Key fob rows: setBit always stores Take off set, so the first "take off" toggle clears
        // it and closes the box, and the second sets it again.
        QTest::newRow("siren ticked, take off there and back")
            << 11 << 1 << false << steps("tick,take off,take off") << true << true;
        QTest::newRow("siren left, take off there and back")
            << 11 << 1 << true << steps("take off,take off") << true << true;
        QTest::newRow("siren left, take off there and back, then device clears it")
            << 11 << 1 << true << steps("take off,take off,arrives off") << false << true;
        // A single toggle leaves Take off cleared, so the siren box ends closed and unticked.
        QTest::newRow("siren left, take off cleared")
            << 11 << 1 << true << steps("take off") << false << false;
        // The device's record closes the box, and opens it again or the user does.
        QTest::newRow("bell unticked, device's Alarm")
            << 4 << 2 << true << steps("untick,arrives zone Alarm") << false << false;
        QTest::newRow("bell unticked, device's Alarm, back")
            << 4 << 2 << true << steps("untick,arrives zone Alarm,zone Security") << false << true;
        QTest::newRow("bell ticked, device's Alarm, back")
            << 4 << 2 << false << steps("tick,arrives zone Alarm,zone Security") << true << true;
        QTest::newRow("bell unticked, device's Alarm and back")
            << 4 << 2 << true << steps("untick,arrives zone Alarm,arrives zone Security") << false
            << true;
        QTest::newRow("bell left, device's Alarm, back")
            << 4 << 2 << true << steps("arrives zone Alarm,zone Security") << true << true;
        // A record clearing Take off closes the box and clears what it shows, even over the user's
        // tick.
        QTest::newRow("siren ticked, device clears take off")
            << 11 << 1 << false << steps("tick,arrives take off cleared") << false << false;
        // The user setting Take off again reopens the box, which then shows the user's own tick
        // from before the record.
        QTest::newRow("siren ticked, device clears take off, user ticks it")
            << 11 << 1 << false << steps("tick,arrives take off cleared,take off") << true << true;
        QTest::newRow("siren unticked, device clears take off, user ticks it")
            << 11 << 1 << true << steps("untick,arrives take off cleared,take off") << false
            << true;
        // Repeating the same record neither reopens the box nor changes what it shows.
        QTest::newRow("siren left, device clears take off, same record again")
            << 11 << 1 << true << steps("arrives take off cleared,arrives again") << false << false;
        // A record setting Take off again reopens the box with the user's untick, not with the
        // device's stored bit.
        QTest::newRow("siren unticked, device clears take off and sets it")
            << 11 << 1 << true << steps("untick,arrives take off cleared,arrives take off set")
            << false << true;
    }
    // LawByte, TakeOff and DisableSiren locate the key fob's Disable siren bit and the Take off
    // bit beside it in the private settings bytes. For other types the dependent bit is the
    // BellEnable flag of the common settings.
    void closedBoxKeepsTheUsersChoice()
    {
        QFETCH(int, type);
        QFETCH(int, zone);
        QFETCH(bool, stored);
        QFETCH(QStringList, steps);
        constexpr int LawByte = 6;
        constexpr quint8 TakeOff = 0x02;
        constexpr quint8 DisableSiren = 0x04;
        const bool siren = type == 11;
        const Sensor::SPtr device = makeDevice(3, type, 0, 1, zone);
        // The dependent bit in a record: the bell, or "Disable siren" beside "Take off".
        const auto setBit = [siren](s_ExtMemDataSensor &record, bool on) {
            quint8 &bits =
                siren ? record.settings.privateSettings.raw[LawByte] : record.settings.common.flags;
            const quint8 bit = siren ? DisableSiren : quint8(SensorSettingFlag::BellEnable);
            bits = quint8((bits & ~bit) | (on ? bit : 0) | (siren ? TakeOff : 0));
        };
        // Reads the same bit back; it is used on the record toSave returns and on the device's own
        // record.
        const auto bitOf = [siren](const s_ExtMemDataSensor &record) {
            return siren ? (record.settings.privateSettings.raw[LawByte] & DisableSiren) != 0
                         : (record.settings.common.flags & SensorSettingFlag::BellEnable) != 0;
        };
        // Stored through setBit before the dialog opens, so the box starts from the row's stored
        // value.
        setBit(*device->settingsData(), stored);
        Dialog dialog;
        dialog.widget->setSensor(device);
        QCheckBox *box = siren ? dialog.find<QCheckBox>("cbDisableSiren") : dialog.bell();
        auto *takeOff = dialog.find<QCheckBox>("cbTakeOff");
        // Each step its own event, as the user makes them.
        for (const QString &step : steps) {
            // Checked first: ticking a disabled box is not something a user can do, so a row may
            // only tick or untick while the box is open.
            if (step == QLatin1String("tick") || step == QLatin1String("untick")) {
                QVERIFY(box->isEnabled());
                box->setChecked(step == QLatin1String("tick"));
            } else if (step.startsWith(QLatin1String("zone "))) {
                // findText gives -1 for a caption not in the list, and setCurrentIndex(-1) clears
                // the combo instead of failing. Step captions must therefore match the list
                // exactly.
                dialog.zones()->setCurrentIndex(dialog.zones()->findText(step.mid(5)));
            } else if (step == QLatin1String("take off")) {
                // toggle flips the current state, so consecutive "take off" steps alternate
                // between clearing and setting it.
                takeOff->toggle();
            } else if (step.startsWith(QLatin1String("arrives zone "))) {
                // Copies the device's current record and changes only ZoneType to the item data
                // behind caption X. The record thus carries the zone's code, as a device record
                // would, and updateData hands it to the device as new.
                s_ExtMemDataSensor arrived = *device->settingsData();
                arrived.settings.common.ZoneType = quint8(
                    dialog.zones()->itemData(dialog.zones()->findText(step.mid(13))).toInt());
                device->updateData(&arrived);
            } else if (step == QLatin1String("arrives again")) {
                s_ExtMemDataSensor arrived = *device->settingsData();
                device->updateData(&arrived);
            } else if (step.startsWith(QLatin1String("arrives take off "))) {
                // Sets or clears only Take off in a copy of the record, leaving Disable siren as
                // the device holds it.
                s_ExtMemDataSensor arrived = *device->settingsData();
                quint8 &law = arrived.settings.privateSettings.raw[LawByte];
                law = quint8(step.endsWith(QLatin1String("set")) ? law | TakeOff : law & ~TakeOff);
                device->updateData(&arrived);
            } else if (step.startsWith(QLatin1String("arrives "))) {
                s_ExtMemDataSensor arrived = *device->settingsData();
                setBit(arrived, step.endsWith(QLatin1String("on")));
                device->updateData(&arrived);
            } else {
                // An unrecognised step word fails the row instead of being skipped.
                QFAIL(qPrintable(step));
            }
            // Lets queued reactions run before the next step, so each step is its own event as
            // when a user makes them.
            QCoreApplication::processEvents();
        }
        // QTEST compares against the named column of the current row.
        QTEST(box->isChecked(), "shown");
        QTEST(box->isEnabled(), "open");
        s_ExtMemDataSensor written;
        // toSave gives the bytes Save would write. The size check runs before memcpy, so only a
        // full record is copied.
        const QByteArray record = dialog.widget->binding()->toSave();
        QCOMPARE(record.size(), int(sizeof written));
        std::memcpy(&written, record.constData(), sizeof written);
        // A box the device's record closed, left by the user, writes the bit the device holds.
        const bool left =
            !steps.contains(QStringLiteral("tick")) && !steps.contains(QStringLiteral("untick"));
        // Example: "siren left, device clears take off, same record again" ends closed, left and
        // on a record. The written bit is then the device's set bit, though the box shows it
        // cleared. Every other row writes what the box shows.
        const bool closedByRecord =
            !box->isEnabled() && left && steps.last().startsWith(QLatin1String("arrives"));
        QCOMPARE(bitOf(written),
                 closedByRecord ? bitOf(*device->settingsData()) : box->isChecked());
        // Key fob rows stop at toSave, because a fob with no owner chosen is not saved, as
        // keyFobWithoutOwnerIsNotSaved shows.
        if (!siren) {
            dialog.widget->saveSettings();
            QTRY_VERIFY(!dialog.widget);
            // Save must store on the device exactly the bell and zone that toSave produced.
            QCOMPARE(device->bellEnabled(), bitOf(written));
            QCOMPARE(device->zoneType(), written.settings.common.ZoneType);
        }
    }

    // A key fob stored with "Take off" clear and "Disable siren" set shows the box closed and
    // ticked; a record followed while the box stays closed shows the bit the device holds and
    // Save writes it, as when the record is shown afresh.
    void closedSirenFollowsTheDevice_data()
    {
        // button is XORed into the button 1 byte of the arriving record: 0 leaves it, 1 changes
        // it. siren tells whether that record keeps Disable siren set.
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("siren");
        QTest::newRow("same record again") << 0 << true;
        QTest::newRow("button 1 group changed") << 1 << true;
        QTest::newRow("device clears the siren") << 0 << false;
    }
    void closedSirenFollowsTheDevice()
    {
        QFETCH(int, button);
        QFETCH(bool, siren);
        constexpr int LawByte = 6;
        constexpr int Button1Byte = 4;
        constexpr quint8 TakeOff = 0x02;
        constexpr quint8 DisableSiren = 0x04;
        const Sensor::SPtr device = makeDevice(3, 11, 0, 1, 1);
        quint8 &law = device->settingsData()->settings.privateSettings.raw[LawByte];
        // Take off clear with Disable siren set: the box opens disabled yet ticked.
        law = quint8((law & ~TakeOff) | DisableSiren);
        Dialog dialog;
        dialog.widget->setSensor(device);
        auto *box = dialog.find<QCheckBox>("cbDisableSiren");
        QVERIFY(!box->isEnabled());
        QVERIFY(box->isChecked());
        s_ExtMemDataSensor arrived = *device->settingsData();
        quint8 *raw = arrived.settings.privateSettings.raw;
        // XOR with 0 leaves the byte alone, so that row delivers a record equal to the stored one.
        raw[Button1Byte] = quint8(raw[Button1Byte] ^ button);
        raw[LawByte] = quint8(siren ? raw[LawByte] : raw[LawByte] & ~DisableSiren);
        device->updateData(&arrived);
        QCoreApplication::processEvents();
        QVERIFY(!box->isEnabled());
        QCOMPARE(box->isChecked(), siren);
        // Following the device's record is not a user's change, so the binding still reports none.
        QVERIFY(!dialog.widget->binding()->isChanged());
        s_ExtMemDataSensor written;
        const QByteArray record = dialog.widget->binding()->toSave();
        QCOMPARE(record.size(), int(sizeof written));
        std::memcpy(&written, record.constData(), sizeof written);
        // Save writes Disable siren as the device now holds it, the same as opening the dialog on
        // that record afresh.
        QCOMPARE((written.settings.privateSettings.raw[LawByte] & DisableSiren) != 0, siren);
    }

    // Type 6 stored with LED mode 0: the test changes the enabled flag and the name and checks
    // what Save stores and seals.
    void savedRecord()
    {
        const Sensor::SPtr device = makeDevice(5, 6, 0, 1, 2);
        device->setLedMode(0);
        Dialog dialog;
        dialog.widget->setSensor(device);
        // A mode the list lacks is shown as its own entry.
        QCOMPARE(dialog.find<QComboBox>("cbLedMode")->currentText(), UnknownCode::caption(0));
        // Unticking and renaming make the record differ from the stored one, so Save has to write
        // and reseal it.
        dialog.find<QCheckBox>("cbEnabled")->setChecked(false);
        dialog.find<ContentAwareLineEdit>("leName")->setText(QStringLiteral("Прихожая"));
        dialog.widget->saveSettings();
        QCOMPARE(device->jsonKey(), QStringLiteral("Прихожая"));
        QVERIFY(!device->isEnabled());
        // The mode nobody picked goes back as stored.
        QCOMPARE(device->ledMode(), quint16(0));
        // Stored: the record is sealed for the device.
        const s_ExtMemDataSensor *record = device->settingsData();
        // Both seals are recomputed here with crc32Stm: crc32 over the record's first crcOffset
        // bytes, and nameCrc over the 64-byte name. A stale seal after the name or enabled change
        // fails one of them.
        QCOMPARE(record->crc32, crc32Stm(record, s_ExtMemDataSensor::crcOffset));
        QCOMPARE(record->nameCrc, crc32Stm(record->name, 64));
    }

    // Every stored LED mode shows, a mode without an entry as "unknown (n)" like everywhere
    // else, and is written back
    // unless the user picks another.
    void ledModeShowsTheStoredValue_data()
    {
        // picked is the combo index the user chooses, with -1 meaning untouched; saved is the mode
        // the device holds after Save.
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("picked");
        QTest::addColumn<int>("saved");
        QTest::newRow("auto") << 1 << "Auto" << -1 << 1;
        QTest::newRow("always off") << 3 << "Always off" << -1 << 3;
        // Modes 0 and 9 fall outside the three listed ones, so each gets its own Unknown entry and
        // is saved unchanged.
        QTest::newRow("zero") << 0 << "Unknown (0)" << -1 << 0;
        QTest::newRow("beyond the list") << 9 << "Unknown (9)" << -1 << 9;
        // Index 1 of the listed modes is mode 2, so picking it over Unknown (0) saves 2.
        QTest::newRow("zero, then always on picked") << 0 << "Unknown (0)" << 1 << 2;
    }
    // Opens on the stored mode, optionally picks another, saves, then binds the same device again
    // to count the list's entries.
    void ledModeShowsTheStoredValue()
    {
        QFETCH(int, stored);
        QFETCH(int, picked);
        const Sensor::SPtr device = makeDevice(5, 6, 0, 1, 2);
        device->setLedMode(quint16(stored));
        Dialog dialog;
        dialog.widget->setSensor(device);
        auto *combo = dialog.find<QComboBox>("cbLedMode");
        QTEST(combo->currentText(), "shown");
        if (picked >= 0)
            combo->setCurrentIndex(picked);
        dialog.widget->saveSettings();
        QTEST(int(device->ledMode()), "saved");
        // Shown again, the list holds no leftover entry of its own.
        dialog.widget->setSensor(device);
        // Three entries when the saved mode is 1 to 3, four when an Unknown entry is needed.
        // Example: stored 0, picked index 1, saved 2 gives 3, so the earlier Unknown (0) entry
        // does not remain.
        QCOMPARE(combo->count(), device->ledMode() >= 1 && device->ledMode() <= 3 ? 3 : 4);
    }

    // The name field takes at most 63 characters, rejects control characters and also limits the
    // encoded length.
    void nameEdit()
    {
        Dialog dialog;
        dialog.widget->setSensor(makeDevice(1, 4));
        auto *name = dialog.find<ContentAwareLineEdit>("leName");
        QCOMPARE(name->maxLength(), 63);
        // validate takes the cursor position by reference; 0 is passed throughout, as no case
        // depends on it.
        int position = 0;
        QString text = QStringLiteral("Дверь №2 (склад)");
        QCOMPARE(name->validator()->validate(text, position), QValidator::Acceptable);
        text = QStringLiteral("tab\there");
        QCOMPARE(name->validator()->validate(text, position), QValidator::Invalid);
        // 64 Latin letters exceed maxLength 63, and the validator answers Invalid, not
        // Intermediate.
        text = QString(64, QLatin1Char('a'));
        QCOMPARE(name->validator()->validate(text, position), QValidator::Invalid);
        // 32 Cyrillic letters are 64 bytes: too long for the field.
        QVERIFY(name->check(QString(31, QChar(0x0416))));
        QVERIFY(!name->check(QString(32, QChar(0x0416))));
    }

    // Each type maps to the object name of the only private panel it should show, with an empty
    // name meaning none. Rows are named by type number.
    void panelByType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("panel");
        const QList<QPair<int, QString>> cases = {
            {7, "relaySettings"}, {69, "relaySettings"}, {11, "keychainSettings"},
            {13, "asrSettings"},  {26, "ikSettings"},    {24, "shiftSettings"},
            {5, "DipSettings"},   {2, "ipSettings"},     {31, "vtiSettings"},
            {28, "draskWidget"},  {33, "mirelSettings"}, {21, "flarexSettings"},
            {4, "smkSettings"},   {12, QString()},       {0, QString()},
            {73, QString()},
        };
        for (const auto &c : cases)
            QTest::newRow(qPrintable(QString::number(c.first))) << c.first << c.second;
    }
    // Every panel is created whatever the type; the dialog hides all but the chosen one and hands
    // it the device.
    void panelByType()
    {
        QFETCH(int, type);
        QFETCH(QString, panel);
        const Sensor::SPtr device = makeDevice(1, type);
        Dialog dialog;
        dialog.widget->setSensor(device);
        QStringList shown;
        // isHidden again, since the dialog is never shown on screen.
        for (auto *child : dialog.widget->findChildren<SensorPrivateSettingsWidget *>())
            if (!child->isHidden())
                shown << child->objectName();
        QCOMPARE(shown, panel.isEmpty() ? QStringList() : QStringList{panel});
        // panel() must return that same visible panel, or null when the type has none.
        QCOMPARE(dialog.widget->panel() ? dialog.widget->panel()->objectName() : QString(), panel);
        if (dialog.widget->panel())
            QCOMPARE(dialog.widget->panel()->sensor(), device);
        // Twelve panels always exist, one per distinct object name in the table above.
        QCOMPARE(dialog.widget->findChildren<SensorPrivateSettingsWidget *>().size(), 12);
    }

    // Columns: the output tab captions, whether each output's volume control shows, and the extra
    // control modes each output gains.
    void relayTabs_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<bool>("volume0");
        QTest::addColumn<bool>("volume1");
        QTest::addColumn<QStringList>("modes0");
        QTest::addColumn<QStringList>("modes1");
        // The three extra modes, in the order addedModes reports them for outputs that gain all of
        // them.
        const QStringList all{"Temp control", "Humidity control", "CO control"};
        QTest::newRow("7") << 7 << QStringList{"Light", "Sound"} << false << true << QStringList{}
                           << QStringList{};
        QTest::newRow("14") << 14 << QStringList{"Out 1", "Out 2"} << false << false << all << all;
        QTest::newRow("20") << 20 << QStringList{"Display"} << false << true << QStringList{}
                            << QStringList{};
        QTest::newRow("57") << 57 << QStringList{"Out"} << false << true << all << QStringList{};
    }
    // Checks the relay panel's layout per type, then how tactic answers are routed to outputs.
    void relayTabs()
    {
        QFETCH(int, type);
        QFETCH(QStringList, tabs);
        QFETCH(bool, volume0);
        QFETCH(bool, volume1);
        QFETCH(QStringList, modes0);
        QFETCH(QStringList, modes1);
        Dialog dialog;
        dialog.widget->setSensor(makeDevice(1, type));
        SensorRelaySettingsWidget *relay = dialog.relay();
        QCOMPARE(tabTexts(relay->tabs()), tabs);
        QCOMPARE(relay->isVolumeVisible(0), volume0);
        QCOMPARE(relay->isVolumeVisible(1), volume1);
        QCOMPARE(relay->addedModes(0), modes0);
        QCOMPARE(relay->addedModes(1), modes1);
        // A tactic answer goes only to the output that asked for it, whichever tab shows when
        // it arrives; one nobody asked for, or one for another output, goes nowhere.
        s_EventsOutMode tactic{};
        // No preset was pressed yet, so answers for output 0 and for the out-of-range 200 reach no
        // output and lastTacticOutput stays -1.
        dialog.widget->onOutputTactic(0, tactic);
        dialog.widget->onOutputTactic(200, tactic);
        QCOMPARE(relay->lastTacticOutput(), -1);
        // Only types with two outputs: output 1 asks while its tab shows, and the answer still
        // reaches it after switching back to tab 0. An answer for output 0, which did not ask, is
        // dropped.
        if (tabs.size() > 1) {
            relay->tabs()->setCurrentIndex(1);
            relay->editor(1)->modeCombo()->setCurrentIndex(1);
            relay->editor(1)->findChild<QPushButton *>("pbTacticsSiren")->click();
            dialog.widget->onOutputTactic(0, tactic);
            QCOMPARE(relay->lastTacticOutput(), -1);
            relay->tabs()->setCurrentIndex(0);
            dialog.widget->onOutputTactic(1, tactic);
            QCOMPARE(relay->lastTacticOutput(), 1);
        }
        // Two presets pressed before the first answer: the second answer is the output's too,
        // so the preset pressed last is the one shown.
        OutputSettingsWidget *first = relay->editor(0);
        // As elsewhere, mode index 1 is chosen before presets are pressed.
        first->modeCombo()->setCurrentIndex(1);
        first->findChild<QPushButton *>("pbTacticsLamp")->click();
        first->findChild<QPushButton *>("pbTacticsSiren")->click();
        // The first answer is taken, yet output 0 must still wait for the second, which belongs to
        // the Siren press.
        QVERIFY(first->takeTacticAnswer(0, tactic));
        QVERIFY2(first->awaitsTactic(0), "the answer to the preset pressed last is not awaited");
        QVERIFY(first->takeTacticAnswer(0, tactic));
        QVERIFY(!first->awaitsTactic(0));
    }

    // Presets pressed one after another, their answers coming in any turn: the output ends
    // on the answer to the preset pressed last, whole (checked button, patterns and type
    // byte), and every answer is taken. Type 7 names no preset. A press the link keeps back
    // (a user who may not change settings) gets no answer and is told in a box of its own.
    // A press the device refuses gets its refusal instead of an answer, told in a box too;
    // when it was the last, the output shows what the latest press the device took brought.
    void presetAnswersInAnyTurn_data()
    {
        // pressed holds indexes into buttons below. refused and deviceRefused hold positions among
        // the presses that the link keeps back or the device rejects. answers holds the types fed
        // through answerOf. checked is the object name of the button expected checked, empty for
        // none, with shownType and warnings the expected tactic type and warning count.
        QTest::addColumn<QList<int>>("pressed");
        QTest::addColumn<QList<int>>("refused");       // places in the presses, from 0
        QTest::addColumn<QList<int>>("deviceRefused"); // places in the presses, from 0
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("insideBox");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<int>("shownType");
        QTest::addColumn<int>("warnings");
        const QList<int> none;
        QTest::newRow("answers in turn") << QList<int>{1, 3} << none << none << QList<int>{1, 3}
                                         << false << "pbTacticsSiren" << 3 << 0;
        QTest::newRow("earlier press answered late")
            << QList<int>{1, 3} << none << none << QList<int>{3, 1} << false << "pbTacticsSiren"
            << 3 << 0;
        QTest::newRow("three presses, the first answered last")
            << QList<int>{1, 3, 2} << none << none << QList<int>{3, 2, 1} << false
            << "pbTacticsBatteryLamp" << 2 << 0;
        // With insideBox set, every answer still pending is delivered from within any box the
        // recorder is asked to answer.
        QTest::newRow("earlier press answered with no preset, the last answer while told")
            << QList<int>{1, 3} << none << none << QList<int>{7, 3} << true << "pbTacticsSiren" << 3
            << 0;
        QTest::newRow("last press answered with no preset")
            << QList<int>{1, 3} << none << none << QList<int>{1, 7} << false << "" << 7 << 1;
        QTest::newRow("last press answered first with no preset, the earlier press after it")
            << QList<int>{1, 3} << none << none << QList<int>{7, 1} << false << "" << 7 << 1;
        QTest::newRow("three presses, the last answered with no preset")
            << QList<int>{1, 3, 2} << none << none << QList<int>{7, 3, 1} << false << "" << 7 << 1;
        QTest::newRow("three presses, a middle one answered with no preset")
            << QList<int>{1, 3, 2} << none << none << QList<int>{2, 7, 1} << false
            << "pbTacticsBatteryLamp" << 2 << 0;
        // Press 0 is kept back by the link and press 1 is answered with type 7, which names no
        // preset. Two warnings follow, and the output shows type 7 with no button checked.
        QTest::newRow("a refused press, then one answered with no preset")
            << QList<int>{1, 3} << QList<int>{0} << none << QList<int>{7} << false << "" << 7 << 2;
        // The last press is kept back, so the output shows the Lamp answer to the earlier press,
        // with one warning for the refusal.
        QTest::newRow("a refused last press, the earlier one answered")
            << QList<int>{1, 3} << QList<int>{1} << none << QList<int>{1} << false
            << "pbTacticsLamp" << 1 << 1;
        QTest::newRow("the device refuses the first press, the second answered with no preset")
            << QList<int>{1, 3} << none << QList<int>{0} << QList<int>{7} << false << "" << 7 << 2;
        QTest::newRow("the device refuses the last press, the first answered with no preset")
            << QList<int>{1, 3} << none << QList<int>{1} << QList<int>{7} << false << "" << 7 << 2;
        QTest::newRow("the device refuses the last press, the earlier one answered")
            << QList<int>{1, 3} << none << QList<int>{1} << QList<int>{1} << false
            << "pbTacticsLamp" << 1 << 1;
        QTest::newRow("the device refuses the last of three, the earlier two answered")
            << QList<int>{1, 3, 2} << none << QList<int>{2} << QList<int>{1, 3} << false
            << "pbTacticsSiren" << 3 << 1;
        // Press 2 is kept back and press 1 rejected by the device, so only the Lamp press is
        // answered, and both refusals are told.
        QTest::newRow("one press kept back, one refused by the device, one answered")
            << QList<int>{1, 3, 2} << QList<int>{2} << QList<int>{1} << QList<int>{1} << false
            << "pbTacticsLamp" << 1 << 2;
    }

    // Each row replays the same presses for every order the answers can arrive in, and expects one
    // outcome.
    void presetAnswersInAnyTurn()
    {
        QFETCH(QList<int>, pressed);
        QFETCH(QList<int>, refused);
        QFETCH(QList<int>, deviceRefused);
        QFETCH(QList<int>, answers);
        QFETCH(bool, insideBox);
        QFETCH(QString, checked);
        QFETCH(int, shownType);
        QFETCH(int, warnings);
        // Indexed by the values in pressed: 1 is the lamp preset, 2 the battery lamp, 3 the siren.
        static const char *const buttons[] = {"pbTacticsDefault", "pbTacticsLamp",
                                              "pbTacticsBatteryLamp", "pbTacticsSiren",
                                              "pbTacticsDiscrete"};
        // The command whose sends the simulated communicator counts and can be made to fail.
        constexpr quint8 presetRequest = 0xDA;
        // Each type's answer has patterns of its own.
        const auto answerOf = [](int type) {
            s_EventsOutMode answer{};
            for (int at = 24; at < 40; ++at)
                answer.raw[at] = quint8(0x10 * type + at);
            answer.raw[48] = quint8(type);
            return answer;
        };
        // Renders the checked button, the 16 bytes from offset 24 as hex, the type and the warning
        // count as one string. Applied to both the expected answer and the editor's mode block, a
        // failing row shows every difference in one comparison.
        const auto outcome = [](const QString &button, const char *patterns, int type,
                                int boxCount) {
            return QStringLiteral("button '%1', patterns %2, type %3, %4 warnings")
                .arg(button, QByteArray(patterns + 24, 16).toHex())
                .arg(type)
                .arg(boxCount);
        };
        // For type 7 the expected patterns are those of the type 7 answer itself, which the output
        // is to keep.
        const QString expected = outcome(
            checked, reinterpret_cast<const char *>(answerOf(shownType).raw), shownType, warnings);
        // Refusals need the link, whose rights the test sets press by press, and the device.
        bool mayChange = true;
        std::unique_ptr<ControllerFixture> controller;
        // Rows without refusals run with no link at all, so sent stays 0 and no press waits for
        // the device.
        if (!refused.isEmpty() || !deviceRefused.isEmpty()) {
            controller = std::make_unique<ControllerFixture>();
            QVERIFY(controller->connect());
            controller->overmind().deviceInfo().init(0, 0, 0, 0);
            controller->overmind().protocol()->setChangePermission(
                [&mayChange] { return mayChange; });
        }
        LogCapture log;
        // The outcome is the same in every turn the answers may come in.
        std::sort(answers.begin(), answers.end());
        do {
            // The recorder and log live through the whole row, so each order starts them empty.
            boxes->seen.clear();
            boxes->reply = nullptr;
            log.clear();
            // A fresh dialog for each order, deleted at the end of the pass.
            Dialog dialog;
            dialog.widget->setSensor(makeDevice(1, 7));
            OutputSettingsWidget *editor = dialog.relay()->editor(0);
            editor->modeCombo()->setCurrentIndex(1);
            for (int at = 0; at < pressed.size(); ++at) {
                // Rights are set before the click, so the link decides on this very press.
                mayChange = !refused.contains(at);
                const int sent =
                    controller ? controller->communicator().commandsOf(presetRequest).size() : 0;
                // failNext makes the simulated device answer the next preset request with
                // ErrParameter.
                if (deviceRefused.contains(at))
                    controller->communicator().failNext(presetRequest,
                                                        SimCommunicator::ErrParameter);
                editor->findChild<QPushButton *>(QLatin1String(buttons[pressed.at(at)]))->click();
                // The device has the press before the next one is pressed.
                if (controller && mayChange)
                    QTRY_COMPARE(controller->communicator().commandsOf(presetRequest).size(),
                                 sent + 1);
            }
            mayChange = true;
            // Every refusal is in before the answers.
            QTRY_COMPARE(log.count(QStringLiteral("Error while operation 0xda")),
                         refused.size() + deviceRefused.size());
            QList<int> pending = answers;
            const auto answerNext = [&] {
                dialog.widget->onOutputTactic(0, answerOf(pending.takeFirst()));
            };
            // The device's next answers arrive while the box of "Tactic is not defined" is
            // open.
            boxes->reply = [&](const ModalAnswerer::Request &) {
                while (insideBox && !pending.isEmpty())
                    answerNext();
                return int(QMessageBox::Ok);
            };
            // Before each answer the output must still be waiting for one, so no answer is fed to
            // an output that expects none.
            while (!pending.isEmpty()) {
                QVERIFY(editor->awaitsTactic(0));
                answerNext();
            }
            QVERIFY(!editor->awaitsTactic(0));
            QCoreApplication::processEvents();
            QString shownButton;
            // Names of checked buttons are concatenated, so two checked buttons would show as one
            // joined name and fail the comparison.
            for (QPushButton *button : editor->findChildren<QPushButton *>())
                if (button->isChecked())
                    shownButton += button->objectName();
            const s_OutputModeSett block = editor->modeSettings();
            // The answer order prefixes both sides, so a failure names the order that produced it.
            QString turn = QStringLiteral("answers");
            for (int type : answers)
                turn += QLatin1Char(' ') + QString::number(type);
            QCOMPARE(turn + ": " +
                         outcome(shownButton, reinterpret_cast<const char *>(&block),
                                 int(block.tactic), boxes->count("warning")),
                     turn + ": " + expected);
        } while (std::next_permutation(answers.begin(), answers.end()));
    }

    // A standalone relay panel with two tabs: calls naming output 2 or -1 must leave both outputs
    // alone.
    void relayOperationsIgnoreOtherOutputs()
    {
        SensorRelaySettingsWidget relay;
        relay.removeSecondOutput(2);
        QCOMPARE(relay.tabs()->count(), 2);
        // Output 2 does not exist, so no mode is added anywhere and addedModes(2) stays empty.
        relay.addTempMode(2);
        relay.setVolumeVisible(-1, false);
        QVERIFY(relay.addedModes(2).isEmpty());
        relay.addTempMode(1);
        relay.addTempHumidityModes(1);
        // Output 1 lists the added modes in the order the calls added them.
        QCOMPARE(relay.addedModes(1), QStringList({"Temp control", "Humidity control"}));
    }

    // Escape closes the dialog and discards the typed name, leaving the stored record byte for
    // byte as before.
    void escapeClosesWithoutSaving()
    {
        const Sensor::SPtr device = makeDevice(1, 4, 0, 1, 2);
        // The first 512 bytes of the device's record are kept, to compare after the dialog has
        // gone.
        const QByteArray before(reinterpret_cast<const char *>(device->settingsData()), 512);
        Dialog dialog;
        dialog.widget->setSensor(device);
        dialog.widget->show();
        dialog.find<ContentAwareLineEdit>("leName")->setText("Changed");
        // An ordinary key press must not close the dialog; only Escape does below.
        QTest::keyClick(dialog.widget, Qt::Key_A);
        QVERIFY(dialog.widget);
        QTest::keyClick(dialog.widget, Qt::Key_Escape);
        QTRY_VERIFY(!dialog.widget);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(device->settingsData()), 512), before);
    }

    // Clicking Save on a key fob with no owner chosen shows one warning, keeps the dialog open and
    // stores nothing.
    void keyFobWithoutOwnerIsNotSaved()
    {
        const Sensor::SPtr device = makeDevice(1, 11, 0, 1, 1);
        const QByteArray before(reinterpret_cast<const char *>(device->settingsData()), 512);
        Dialog dialog;
        dialog.widget->setSensor(device);
        dialog.find<ContentAwareLineEdit>("leName")->setText("Changed");
        QTest::mouseClick(dialog.find<QPushButton>("pbSave"), Qt::LeftButton);
        QCOMPARE(boxes->count("warning"), 1);
        QCOMPARE(boxes->seen.first().title, QStringLiteral("Settings not saved"));
        QCOMPARE(boxes->seen.first().text, QStringLiteral("Please select a user from the list"));
        QVERIFY(dialog.widget);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(device->settingsData()), 512), before);
    }

    // The fob's owner comes from the user list; the panel follows later settings.
    void keyFobOwner()
    {
        // Users 1 and 3 are sealed and given to the model; the unnamed user 1 appears as "User
        // #2".
        Overmind overmind;
        overmind.deviceInfo().init(0, 0, 0, 0);
        overmind.createSettingsObjects(true);
        UserModel *users = overmind.userModel();
        QVERIFY(users);
        for (int id : {1, 3}) {
            UserSettings user(nullptr, quint8(id));
            user.setName(id == 3 ? QStringLiteral("Иван") : QString());
            user.writeToDevice(); // seals the record; without a link nothing is sent
            users->userSettings(quint8(id), user.record());
        }
        const Sensor::SPtr device = makeDevice(1, 11, 0, 1, 1);
        u_RFDevPrivateSettings settings = device->privateSettings();
        // raw[7] names the owner by user id, so 3 selects the user named Иван; raw[0] is checked
        // again after Save.
        settings.raw[0] = 0x06;
        settings.raw[7] = 3;
        device->setPrivateSettings(settings);
        Dialog dialog;
        dialog.widget->setSensor(device);
        auto *owner = dialog.find<QComboBox>("cbUser");
        QCOMPARE(entries(owner), QStringList({"User #2", "Иван"}));
        QCOMPARE(owner->currentText(), QStringLiteral("Иван"));

        // New settings naming a user that does not exist: nobody is chosen.
        s_ExtMemDataSensor block = *device->settingsData();
        // Id 9 is not in the user list, so the combo selects nothing and Save warns while the
        // dialog stays open.
        block.settings.privateSettings.raw[7] = 9;
        device->updateData(&block);
        QCOMPARE(owner->currentIndex(), -1);
        dialog.widget->saveSettings();
        QCOMPARE(boxes->count("warning"), 1);
        QVERIFY(dialog.widget);

        // Index 0 is user 1, which Save writes to raw[7]. raw[0] comes back as set at the start.
        owner->setCurrentIndex(0);
        dialog.widget->saveSettings();
        QTRY_VERIFY(!dialog.widget);
        QCOMPARE(int(device->privateSettings().raw[7]), 1);
        QCOMPARE(int(device->privateSettings().raw[0]), 0x06);
    }

    // Tilt control ticked, the fix button's echo brings the device's record with tilt on and
    // a new acceleration sensitivity, tilt unticked again: Save writes tilt off, and the
    // sensitivity the user never touched follows the device on screen and in the record.
    void tiltSetBackAfterAnEchoIsWritten()
    {
        // Type 16: the tilt box and the acceleration sensitivity combo follow bit 0x02 of raw[0]
        // and raw[3], as the checks below show.
        const Sensor::SPtr device = makeDevice(1, 16);
        Dialog dialog;
        dialog.widget->setSensor(device);
        auto *tilt = dialog.find<QCheckBox>("cbEnableTilt");
        auto *accel = dialog.find<QComboBox>("cbAccelSensitivity");
        QVERIFY(!tilt->isChecked());
        tilt->setChecked(true);

        s_ExtMemDataSensor echo = *device->settingsData();
        echo.settings.privateSettings.raw[0] |= 0x02;
        echo.settings.privateSettings.raw[3] = 2;
        device->updateData(&echo);
        // The echo agrees with the user's tick, and the untouched sensitivity follows the device
        // to index 2.
        QVERIFY(tilt->isChecked());
        QCOMPARE(accel->currentIndex(), 2);

        tilt->setChecked(false);
        // Unticking matches the value at opening but differs from the echoed record, so the dialog
        // still reports a change.
        QVERIFY(dialog.widget->hasChanges());
        dialog.widget->saveSettings();
        QTRY_VERIFY(!dialog.widget);
        QCOMPARE(device->privateSettings().raw[0] & 0x02, 0);
        QCOMPARE(int(device->privateSettings().raw[3]), 2);
    }

    // The user renames a key fob while the device gets a new owner: the owner follows the
    // device, the name stays the user's, and Save writes both so.
    void keyFobOwnerFollowsTheDeviceWhileTheNameIsEdited()
    {
        // Users 1 and 3 are sealed with no names; the owner combo carries each user's id as item
        // data.
        Overmind overmind;
        overmind.deviceInfo().init(0, 0, 0, 0);
        overmind.createSettingsObjects(true);
        for (int id : {1, 3}) {
            UserSettings user(nullptr, quint8(id));
            user.writeToDevice();
            overmind.userModel()->userSettings(quint8(id), user.record());
        }
        const Sensor::SPtr device = makeDevice(1, 11);
        u_RFDevPrivateSettings settings = device->privateSettings();
        settings.raw[7] = 1;
        device->setPrivateSettings(settings);
        Dialog dialog;
        dialog.widget->setSensor(device);
        auto *owner = dialog.find<QComboBox>("cbUser");
        auto *name = dialog.find<ContentAwareLineEdit>("leName");
        // raw[7] = 1 selects user 1 on opening.
        QCOMPARE(owner->currentData().toInt(), 1);
        name->setText(QStringLiteral("Брелок"));

        s_ExtMemDataSensor moved = *device->settingsData();
        moved.settings.privateSettings.raw[7] = 3;
        // The record moves the owner to 3: the combo follows it while the typed name stays
        // untouched.
        device->updateData(&moved);
        QCOMPARE(owner->currentData().toInt(), 3);
        QCOMPARE(name->text(), QStringLiteral("Брелок"));

        dialog.widget->saveSettings();
        QTRY_VERIFY(!dialog.widget);
        QCOMPARE(int(device->privateSettings().raw[7]), 3);
        QCOMPARE(device->jsonKey(), QStringLiteral("Брелок"));
    }

    // The device's record arrives with its name emptied: an untouched name field shows it
    // empty, as Save then keeps it; a name the user typed stays.
    void emptiedNameArrives_data()
    {
        // typed is what the user types over the name before the emptied record arrives, with empty
        // meaning untouched; shown is the name expected on screen and after Save.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("untouched") << QString() << QString();
        QTest::newRow("typed") << QStringLiteral("12") << QStringLiteral("12");
    }
    void emptiedNameArrives()
    {
        QFETCH(QString, typed);
        const Sensor::SPtr device = makeDevice(1, 12);
        device->setName(QStringLiteral("Склад"));
        Dialog dialog;
        dialog.widget->setSensor(device);
        auto *name = dialog.find<ContentAwareLineEdit>("leName");
        QCOMPARE(name->text(), QStringLiteral("Склад"));
        // Selecting all first makes the typed keys replace the stored name instead of extending
        // it.
        if (!typed.isEmpty()) {
            name->selectAll();
            QTest::keyClicks(name, typed);
            QCoreApplication::processEvents();
        }
        s_ExtMemDataSensor emptied = *device->settingsData();
        // Zeroes the whole name field of the record the device then receives.
        std::memset(emptied.name, 0, sizeof(emptied.name));
        device->updateData(&emptied);
        QTEST(name->text(), "shown");
        dialog.widget->saveSettings();
        QTRY_VERIFY(!dialog.widget);
        // Save stores whatever the field shows, an empty name or the typed one.
        QTEST(device->jsonKey(), "shown");
    }

    // The page opens the dialog for radio devices of a partition open for configuration;
    // the local outputs are not its business.
    void partitionPageOpensTheDialog()
    {
        // Partition 2 holds one radio device and one local output, and the page lists both.
        Overmind overmind;
        overmind.deviceInfo().init(0, 0, 0, 0);
        overmind.createSettingsObjects(true);
        Partition *partition = overmind.partitionModel()->partition(2);
        const Sensor::SPtr device = makeDevice(1, 4, 0, 2);
        partition->addSensor(device);
        partition->addSensor(std::make_shared<LocalOut>(0));
        PartitionWidget page(partition, nullptr);
        SensorItemModel *model = page.sensorModel();
        QCOMPARE(model->rowCount(), 2);
        const QModelIndex radio = model->indexOf(device.get());
        // The local output takes whichever row the radio device does not.
        const QModelIndex output = model->index(radio.row() == 0 ? 1 : 0, 0);

        // The partition's status does not yet allow configuration, so no dialog opens.
        page.openSensorSettings(radio);
        QVERIFY(!page.findChild<SensorSettingsWidget *>());
        // A zeroed status with only configurationAllowed set opens the partition for
        // configuration.
        s_PartitionStatus open;
        std::memset(&open, 0, sizeof(open));
        open.configurationAllowed = 1;
        partition->setStatus(&open);
        // Local outputs never get the dialog, even in an open partition.
        page.openSensorSettings(output);
        QVERIFY(!page.findChild<SensorSettingsWidget *>());
        page.openSensorSettings(radio);
        auto *dialog = page.findChild<SensorSettingsWidget *>();
        QVERIFY(dialog);
        QCOMPARE(dialog->sensor(), device);
        // Created as a child of the page yet shown as a window of its own.
        QVERIFY(dialog->isWindow());
        // It closes with the device's connection.
        QPointer<SensorSettingsWidget> held(dialog);
        // The connection's disconnected signal closes the dialog, which QPointer sees as null.
        emit overmind.disconnected();
        QTRY_VERIFY(!held);
    }

    // Save stores into the viewed file, so it is there as when connected.
    void viewingModeSaves()
    {
        // In viewing mode Save stays enabled; the dialog is window-modal and deletes itself when
        // closed.
        Overmind overmind;
        overmind.setViewingMode(true);
        const Sensor::SPtr device = makeDevice(1, 4);
        Dialog dialog;
        dialog.widget->setSensor(device);
        auto *save = dialog.find<QPushButton>("pbSave");
        QVERIFY(save->isEnabled());
        QCOMPARE(dialog.widget->windowModality(), Qt::WindowModal);
        QVERIFY(dialog.widget->testAttribute(Qt::WA_DeleteOnClose));
        QTest::mouseClick(dialog.find<QPushButton>("pbClose"), Qt::LeftButton);
        QTRY_VERIFY(!dialog.widget);
    }

    // A panel follows the status of the device it is bound to, and only of that one.
    void panelFollowsItsBoundDevice()
    {
        // Two devices of the same type: the probe panel is bound to one, then rebound to the
        // other.
        const Sensor::SPtr first = makeDevice(1, 4);
        const Sensor::SPtr second = makeDevice(2, 4);
        ProbePanel panel;
        panel.setSensor(first);
        s_SensorIntData status = first->status();
        // Feeding a device its own status counts as a status update for a panel bound to it.
        first->updateStatus(&status);
        QCOMPARE(panel.statusCalls, 1);
        panel.setSensor(second);
        // After rebinding, updates from the first device must no longer reach the panel.
        first->updateStatus(&status);
        QCOMPARE(panel.statusCalls, 1);
        second->updateStatus(&status);
        QCOMPARE(panel.statusCalls, 2);
        QCOMPARE(panel.sensor(), second);
        // The panel keeps no reference to its former device, so the test holds the only one.
        QCOMPARE(first.use_count(), 1L);
    }
};

// QTEST_MAIN builds the application and runs every test slot. The .moc include is needed because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestSensorSettingsDialog)
#include "test_sensor_settings_dialog.moc"
