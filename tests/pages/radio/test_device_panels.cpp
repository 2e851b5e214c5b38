#include "DeviceFixtures.h"

#include "app/DeviceInfo.h"
#include "app/Overmind.h"
#include "pages/radio/ClimateHints.h"
#include "pages/radio/OutputSettingsWidget.h"
#include "pages/radio/PartitionSelectionWidget.h"
#include "pages/radio/SensorKeychainSettingsWidget.h"
#include "pages/radio/SensorRelaySettingsWidget.h"
#include "pages/radio/SensorSettingsWidget.h"
#include "pages/radio/SensorVTISettingsWidget.h"
#include "pages/settings/ObjectSettings.h"
#include "pages/users/UserModel.h"
#include "propertyeditor/QtEnumPropertyManager.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"
#include "radio/UnknownCode.h"
#include "support/ModalRecorder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <cstring>
#include <memory>

Q_DECLARE_METATYPE(QList<int>)

namespace {
using Bytes = QList<int>; // {offset, value, offset, value, ...}

u_RFDevPrivateSettings area(const Bytes &bytes)
{
    u_RFDevPrivateSettings a;
    std::memset(&a, 0, sizeof(a));
    for (int i = 0; i + 1 < bytes.size(); i += 2)
        a.raw[bytes[i]] = quint8(bytes[i + 1]);
    return a;
}

void setStatus(const Sensor::SPtr &device, int fwMajor, int fwMinor, int hwMajor, int hwMinor,
               bool inTouch = true)
{
    s_SensorIntData status = device->status();
    status.firmwareMajor = quint8(fwMajor);
    status.firmwareMinor = quint8(fwMinor);
    status.hardwareMajor = quint8(hwMajor);
    status.hardwareMinor = quint8(hwMinor);
    status.flags = inTouch ? 0 : (1u << 6);
    device->updateStatus(&status);
}

void putInt16(u_RFDevPrivateSettings &a, int offset, qint16 value)
{
    std::memcpy(a.raw + offset, &value, sizeof(value));
}

qint16 int16At(const u_RFDevPrivateSettings &a, int offset)
{
    qint16 value;
    std::memcpy(&value, a.raw + offset, sizeof(value));
    return value;
}

quint32 uint32At(const u_RFDevPrivateSettings &a, int offset)
{
    quint32 value;
    std::memcpy(&value, a.raw + offset, sizeof(value));
    return value;
}

// A dialog bound to a device; the panel is saved on its own so nothing is stored.
struct Dialog
{
    QPointer<SensorSettingsWidget> widget = new SensorSettingsWidget();
    Sensor::SPtr device;

    Dialog(int type, const u_RFDevPrivateSettings &settings, int partition = 1)
        : device(makeDevice(5, type, 0, partition, 2))
    {
        device->setPrivateSettings(settings);
    }
    ~Dialog() { delete widget; }
    void bind() { widget->setSensor(device); }
    template <typename T> T *find(const char *name) const
    {
        // The output editors reuse some names; the panel's own controls come first.
        if (SensorPrivateSettingsWidget *panel = widget->panel())
            if (T *found = panel->findChild<T *>(QLatin1String(name)))
                return found;
        return widget->findChild<T *>(QLatin1String(name));
    }
    QComboBox *combo(const char *name) const { return find<QComboBox>(name); }
    QCheckBox *check(const char *name) const { return find<QCheckBox>(name); }
    u_RFDevPrivateSettings save()
    {
        widget->panel()->saveSettings();
        return device->privateSettings();
    }
};

QByteArray block(const u_RFDevPrivateSettings &a, int from, int count)
{
    return QByteArray(reinterpret_cast<const char *>(a.raw) + from, count);
}

QByteArray modeBytes(const s_OutputModeSett &mode)
{
    return QByteArray(reinterpret_cast<const char *>(&mode), int(sizeof(mode)));
}
} // namespace

class TestDevicePanels : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModalRecorder> boxes;

private slots:
    void init() { boxes = std::make_unique<ModalRecorder>(); }
    void cleanup() { boxes.reset(); }

    // Output blocks: both editors for two-output types, the first alone otherwise.
    void relayBlocks_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("tabs");
        QTest::addColumn<bool>("secondShown");
        QTest::newRow("7") << 7 << 2 << true;
        QTest::newRow("14") << 14 << 2 << true;
        QTest::newRow("23") << 23 << 2 << true;
        QTest::newRow("20") << 20 << 1 << false;
        QTest::newRow("50") << 50 << 1 << false;
        QTest::newRow("57") << 57 << 1 << false;
    }
    void relayBlocks()
    {
        QFETCH(int, type);
        QFETCH(int, tabs);
        QFETCH(bool, secondShown);
        // Mode 1 (standard control) on both outputs, a mask in each.
        u_RFDevPrivateSettings stored = area({88, 1, 4, 0x11, 184, 1, 100, 0x22});
        if (type == 57) {
            stored.raw[96] = 10; // thresholds where the second block would be
            stored.raw[97] = 20;
            stored.raw[98] = 30;
            stored.raw[100] = 0;
        }
        Dialog dialog(type, stored);
        dialog.bind();
        auto *relay = dialog.widget->findChild<SensorRelaySettingsWidget *>();
        QCOMPARE(relay->tabs()->count(), tabs);
        const u_RFDevPrivateSettings first = dialog.save();
        relay->tabs()->setCurrentIndex(tabs - 1);
        const u_RFDevPrivateSettings again = dialog.save();
        QCOMPARE(block(again, 0, 192), block(first, 0, 192));
        QCOMPARE(block(first, 0, 96), modeBytes(relay->editor(0)->modeSettings()));
        // Mend: behind a single output the stored bytes (the power relay's thresholds
        // among them) are kept, not zeroed.
        if (secondShown)
            QCOMPARE(block(first, 96, 96), modeBytes(relay->editor(1)->modeSettings()));
        else
            QCOMPARE(block(first, 96, 96), block(stored, 96, 96));
    }

    // A tactic preset changes the editors only: the device object keeps its record until
    // Save, so a window closed without saving leaves nothing for the device's next write.
    void relayPresetLeavesTheDeviceObject()
    {
        Dialog dialog(14, area({88, 1, 184, 1}));
        dialog.bind();
        const QByteArray before = dialog.device->recordBytes();
        auto *relay = dialog.widget->findChild<SensorRelaySettingsWidget *>();
        relay->editor(1)->modeCombo()->setCurrentIndex(0);
        emit relay->editor(1)->saveWidgetSettings();
        QCOMPARE(dialog.device->recordBytes(), before);
        QVERIFY(dialog.widget);
        QCOMPARE(relay->editor(0)->modeCombo()->count(), 6);
    }

    void keyFobLaw_data()
    {
        QTest::addColumn<int>("law");
        QTest::addColumn<int>("fwMajor");
        QTest::addColumn<int>("fwMinor");
        QTest::addColumn<bool>("sirenEnabled");
        QTest::addColumn<bool>("sirenChecked");
        QTest::addColumn<bool>("silentEnabled");
        QTest::newRow("take off, siren, 1.2") << 0x07 << 1 << 2 << true << true << true;
        // Mend: the firmware gate compares (major, minor) as one version; 2.0 and 2.1 are
        // past 1.2.
        QTest::newRow("siren without take off, 2.1") << 0x04 << 2 << 1 << false << true << true;
        QTest::newRow("nothing, 2.0") << 0x00 << 2 << 0 << false << false << true;
        QTest::newRow("nothing, 1.1") << 0x00 << 1 << 1 << false << false << false;
        QTest::newRow("nothing, 0.9") << 0x00 << 0 << 9 << false << false << false;
        QTest::newRow("not reported") << 0x02 << 0 << 0 << true << false << false;
    }
    void keyFobLaw()
    {
        QFETCH(int, law);
        QFETCH(int, fwMajor);
        QFETCH(int, fwMinor);
        QFETCH(bool, sirenEnabled);
        QFETCH(bool, sirenChecked);
        QFETCH(bool, silentEnabled);
        Overmind overmind; // names the output groups
        Dialog dialog(11, area({6, law, 8, 1, 4, 2, 5, 20}));
        setStatus(dialog.device, fwMajor, fwMinor, 1, 0);
        dialog.bind();
        QCheckBox *siren = dialog.check("cbDisableSiren");
        QCOMPARE(siren->isEnabled(), sirenEnabled);
        QCOMPARE(siren->isChecked(), sirenChecked);
        QCOMPARE(dialog.combo("cbSilentAlarmMode")->isEnabled(), silentEnabled);
        QCOMPARE(dialog.combo("cbSilentAlarmMode")->currentIndex(), 1);
        QCOMPARE(dialog.combo("cbButton1OutputGroup")->currentIndex(), 3);
        // Group 20 is not in the list: shown as its own entry, numbered as the list numbers.
        QCOMPARE(dialog.combo("cbButton2OutputGroup")->currentText(), QStringLiteral("21"));
        const u_RFDevPrivateSettings saved = dialog.save();
        QCOMPARE(int(saved.raw[6]), law);
        QCOMPARE(int(saved.raw[8]), 1);
        QCOMPARE(int(saved.raw[4]), 2);
        QCOMPARE(int(saved.raw[5]), 20);

        // Take off cleared: siren cleared and disabled; checked again: enabled, and as the
        // device holds it, the user having left it.
        const bool heldSiren = law & 0x04;
        dialog.check("cbTakeOff")->setChecked(true);
        dialog.check("cbTakeOff")->setChecked(false);
        QVERIFY(!siren->isEnabled());
        QVERIFY(!siren->isChecked());
        dialog.check("cbTakeOff")->setChecked(true);
        QVERIFY(siren->isEnabled());
        QCOMPARE(siren->isChecked(), heldSiren);

        dialog.combo("cbButton1OutputGroup")->setCurrentIndex(0);
        dialog.combo("cbButton2OutputGroup")->setCurrentIndex(3);
        const u_RFDevPrivateSettings picked = dialog.save();
        QCOMPARE(int(picked.raw[4]), 255);
        QCOMPARE(int(picked.raw[5]), 2);
        QCOMPARE(bool(picked.raw[6] & 0x04), heldSiren);
    }

    // Mend: a silent-alarm mode the combo cannot show is written back, not as 255.
    void keyFobUnlistedSilentMode()
    {
        Dialog dialog(11, area({8, 3}));
        dialog.bind();
        QCOMPARE(dialog.combo("cbSilentAlarmMode")->currentText(), UnknownCode::caption(3));
        QCOMPARE(int(dialog.save().raw[8]), 3);
    }

    // A stored code a combo does not list reads "unknown (n)" as in the property list, not
    // as an empty box; saving writes it back until the user picks an entry, and picking the
    // unknown entry again takes the stored code back.
    void unlistedCodeReadsUnknown_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("property");
        QTest::newRow("dual-zone far sensitivity 0") << 27 << 3 << 0 << "cbFarSensitivity"
                                                     << "far_sensitivity";
        QTest::newRow("dual-zone near sensitivity 9") << 28 << 4 << 9 << "cbNearSensitivity"
                                                      << "near_sensitivity";
        QTest::newRow("key fob silent alarm") << 11 << 8 << 3 << "cbSilentAlarmMode" << QString();
        QTest::newRow("tilt sensitivity") << 16 << 2 << 200 << "cbTiltSensitivity" << QString();
    }
    void unlistedCodeReadsUnknown()
    {
        QFETCH(int, type);
        QFETCH(int, offset);
        QFETCH(int, code);
        QFETCH(QString, control);
        QFETCH(QString, property);
        // Both zones on, so the sensitivity combos are in use.
        Dialog dialog(type, area({1, 1, 2, 1, offset, code}));
        dialog.bind();
        QComboBox *combo = dialog.combo(control.toLatin1().constData());
        QVERIFY(combo);
        QCOMPARE(combo->currentText(), UnknownCode::caption(code));
        if (!property.isEmpty()) {
            const Sensor::SensorProperty *node =
                Sensor::findProperty(dialog.device->propertyTree(), property);
            QVERIFY(node);
            const int position = node->getter().toInt();
            QVERIFY(Sensor::SensorProperty::isUnlisted(position));
            QCOMPARE(UnknownCode::caption(Sensor::SensorProperty::unlistedCode(position)),
                     combo->currentText());
        }
        QCOMPARE(int(dialog.save().raw[offset]), code);

        combo->setCurrentIndex(0);
        emit combo->activated(0);
        QVERIFY(int(dialog.save().raw[offset]) != code);
        const int own = combo->count() - 1;
        combo->setCurrentIndex(own);
        emit combo->activated(own);
        QCOMPARE(int(dialog.save().raw[offset]), code);

        // Showing the record again leaves one unknown entry, not one more per showing.
        const int entries = combo->count();
        dialog.bind();
        QCOMPARE(combo->count(), entries);
        QCOMPARE(combo->currentText(), UnknownCode::caption(code));
    }

    // Mend: the owner is chosen by id; two users with one name keep their own fobs.
    void keyFobOwnerById()
    {
        Overmind overmind;
        overmind.deviceInfo().init(0, 0, 0, 0);
        overmind.createSettingsObjects(true);
        UserModel *users = overmind.userModel();
        for (int id : {2, 5}) {
            UserSettings user(nullptr, quint8(id));
            user.setName(QStringLiteral("Охрана"));
            user.writeToDevice();
            users->userSettings(quint8(id), user.record());
        }
        Dialog dialog(11, area({7, 5, 0, 0x06}));
        dialog.bind();
        QComboBox *owner = dialog.combo("cbUser");
        QCOMPARE(owner->count(), 2);
        QCOMPARE(owner->currentIndex(), 1);
        QCOMPARE(int(dialog.save().raw[7]), 5);
        QCOMPARE(dialog.find<PartitionSelectionWidget>("partitions")->partitionsMask(), 0x06u);

        // No owner: the dialog refuses to save.
        Dialog orphan(11, area({7, 40}));
        orphan.bind();
        QCOMPARE(orphan.combo("cbUser")->currentIndex(), -1);
        orphan.widget->saveSettings();
        QCOMPARE(boxes->count("warning"), 1);
        QVERIFY(orphan.widget);
        QCOMPARE(int(orphan.device->privateSettings().raw[7]), 40);
    }

    void climate_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("10") << 10;
        QTest::newRow("31") << 31;
    }
    void climate()
    {
        QFETCH(int, type);
        u_RFDevPrivateSettings stored = area({22, 0x12});
        putInt16(stored, 0, 2347);  // max temp
        putInt16(stored, 2, -3000); // min temp below range
        putInt16(stored, 4, 150);   // temp hysteresis
        putInt16(stored, 6, 2150);  // temp reference
        putInt16(stored, 8, 9500);  // max humidity above range
        putInt16(stored, 10, 2000);
        putInt16(stored, 12, 500);
        putInt16(stored, 14, 4500);
        putInt16(stored, 16, 4000); // max CO
        putInt16(stored, 18, 300);
        putInt16(stored, 20, 3000);
        Dialog dialog(type, stored);
        dialog.bind();
        const bool co = type == 31;
        for (const char *name : {"leCO", "dsbSupportingCO", "cbMaxCOEvent", "dsbMaxCOEvent",
                                 "dsbCOEventHysteresis", "lblCOBasicHint", "lblCOSupportingHint",
                                 "lblMaxCOEventHint", "lblCOEventHysteresisHint"})
            QVERIFY2(dialog.find<QWidget>(name)->isVisibleTo(dialog.widget) == co, name);
        // Bit 1 min temp, bit 4 max CO.
        QVERIFY(!dialog.find<QDoubleSpinBox>("dsbMaxTempEvent")->isEnabled());
        QVERIFY(dialog.find<QDoubleSpinBox>("dsbMinTempEvent")->isEnabled());
        QVERIFY(dialog.find<QDoubleSpinBox>("dsbTempEventHysteresis")->isEnabled());
        QVERIFY(!dialog.find<QDoubleSpinBox>("dsbHumidityEventHysteresis")->isEnabled());
        QVERIFY(dialog.find<QDoubleSpinBox>("dsbCOEventHysteresis")->isEnabled());
        QVERIFY(dialog.find<QDoubleSpinBox>("dsbSupportingHumidity")->isEnabled());
        dialog.check("cbMinTempEvent")->setChecked(false);
        QVERIFY(!dialog.find<QDoubleSpinBox>("dsbTempEventHysteresis")->isEnabled());

        const u_RFDevPrivateSettings saved = dialog.save();
        // Untouched values go back as stored: rounded for showing, or outside the range.
        QCOMPARE(int16At(saved, 0), qint16(2350)); // shown as 23.5
        QCOMPARE(dialog.find<QDoubleSpinBox>("dsbMinTempEvent")->value(), -30.0);
        QCOMPARE(int16At(saved, 2), qint16(-3000));
        QCOMPARE(int16At(saved, 4), qint16(150));
        QCOMPARE(int16At(saved, 8), qint16(9500));
        QCOMPARE(int16At(saved, 16), qint16(4000)); // hidden for type 10, still saved
        QCOMPARE(int16At(saved, 20), qint16(3000));
        QCOMPARE(int(saved.raw[22]), 0x10);
        QCOMPARE(block(saved, 23, 169), QByteArray(169, '\0'));

        // A value the user enters obeys the box's own range again.
        auto *minTemp = dialog.find<QDoubleSpinBox>("dsbMinTempEvent");
        minTemp->stepUp();
        QCOMPARE(minTemp->minimum(), -10.0);
        QCOMPARE(minTemp->value(), -10.0);
    }

    // Pushed status changes the live values only.
    void climateLiveValues()
    {
        Dialog dialog(31, area({22, 0x01}));
        dialog.bind();
        auto *maxTemp = dialog.find<QDoubleSpinBox>("dsbMaxTempEvent");
        maxTemp->setValue(33.0);
        s_SensorIntData status = dialog.device->status();
        putInt16(*reinterpret_cast<u_RFDevPrivateSettings *>(status.privateData.raw), 0, 2345);
        std::memcpy(status.privateData.raw + 4, "\x32\xf4", 2);  // -3022 hundredths
        std::memcpy(status.privateData.raw + 16, "\xce\xff", 2); // -50
        dialog.device->updateStatus(&status);
        QCOMPARE(dialog.find<QLineEdit>("leTemperature")->text(), QStringLiteral("23,5"));
        QCOMPARE(dialog.find<QLineEdit>("leHumidity")->text(), QStringLiteral("-30,2"));
        QCOMPARE(dialog.find<QLineEdit>("leCO")->text(), QStringLiteral("-0,5"));
        QCOMPARE(maxTemp->value(), 33.0);
        QVERIFY(dialog.check("cbMaxTempEvent")->isChecked());
    }

    // The hint icons carry the one copy of the help texts; the help line follows the mouse.
    void climateHints()
    {
        Dialog dialog(31, area({}));
        dialog.bind();
        dialog.widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.widget));
        QCOMPARE(ClimateHints::iconNames().size(), 14);
        for (const QString &name : ClimateHints::iconNames()) {
            auto *icon = dialog.widget->findChild<QLabel *>(name);
            QVERIFY2(icon, qPrintable(name));
            QCOMPARE(icon->property("Hint").toString(), ClimateHints::text(name));
            QVERIFY(ClimateHints::text(name).startsWith(QStringLiteral("<strong>")));
        }
        QVERIFY(ClimateHints::text(QStringLiteral("lblMaxCOEventHint"))
                    .contains(QStringLiteral("Событие превышения уровня CO")));
        auto *panel = dialog.widget->findChild<SensorVTISettingsWidget *>();
        auto *help = dialog.find<QLabel>("lbContextHelp");
        auto *icon = dialog.find<QLabel>("lblTempBasicHint");
        QTest::mouseMove(icon, icon->rect().center());
        QTRY_COMPARE(help->text(), ClimateHints::text(QStringLiteral("lblTempBasicHint")));
        dialog.widget->grab().save(QStringLiteral("device_panel_hint.png"));
        QTest::mouseMove(panel, QPoint(panel->width() - 2, 2));
        QTRY_VERIFY(help->text().isEmpty());
        // Over a control without help the line is cleared too.
        QTest::mouseMove(icon, icon->rect().center());
        QTRY_VERIFY(!help->text().isEmpty());
        auto *spin = dialog.find<QDoubleSpinBox>("dsbSupportingTemp");
        QTest::mouseMove(spin, spin->rect().center());
        QTRY_VERIFY(help->text().isEmpty());
    }

    void counterAdapter_data()
    {
        QTest::addColumn<Bytes>("stored");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("scale1");
        QTest::addColumn<QString>("price");
        QTest::addColumn<Bytes>("saved"); // offset, value pairs of single bytes
        QTest::addColumn<quint32>("litres1");
        QTest::addColumn<quint32>("savedPrice");
        QTest::newRow("low frequency, 100 l, 0.01")
            << Bytes{0, 100, 8, 10, 12, 1, 13, 1, 14, 0, 15, 1, 16, 1} << 0 << "100 l/pulse"
            << "0.01" << Bytes{12, 1, 13, 1, 14, 0, 15, 1, 16, 1} << 100u << 10u;
        QTest::newRow("mode 0 reads unknown, saves 0")
            << Bytes{0, 1, 9, 3, 8, 232, 12, 0} << 3 << "1 l/pulse"
            << "1" << Bytes{12, 0} << 1u << 1000u;
        QTest::newRow("high frequency, unlisted values kept")
            << Bytes{0, 7, 8, 5, 12, 3, 13, 4, 16, 2} << 2 << "Unknown (7)"
            << "Unknown (5)" << Bytes{12, 3, 13, 4, 16, 2} << 7u << 5u;
        QTest::newRow("frequency 9 kept") << Bytes{0, 10, 12, 2, 16, 9} << 1 << "10 l/pulse"
                                          << "Unknown (0)" << Bytes{12, 2, 16, 9} << 10u << 0u;
    }
    void counterAdapter()
    {
        QFETCH(Bytes, stored);
        QFETCH(int, mode);
        QFETCH(QString, scale1);
        QFETCH(QString, price);
        QFETCH(Bytes, saved);
        QFETCH(quint32, litres1);
        QFETCH(quint32, savedPrice);
        Dialog dialog(13, area(stored));
        dialog.bind();
        QCOMPARE(dialog.combo("cbMode")->currentIndex(), mode);
        QCOMPARE(dialog.combo("cbScaleFactor1")->currentText(), scale1);
        QCOMPARE(dialog.combo("cbScaleFactor3")->currentText(), price);
        const bool high = mode == 2;
        QCOMPARE(dialog.combo("cbFreq")->isEnabled(), !high);
        QCOMPARE(dialog.combo("cbType1")->isEnabled(), !high);
        QCOMPARE(dialog.combo("cbScaleFactor1")->isEnabled(), !high);
        QCOMPARE(dialog.combo("cbScaleFactor3")->isEnabled(), high);
        const u_RFDevPrivateSettings out = dialog.save();
        for (int i = 0; i + 1 < saved.size(); i += 2)
            QCOMPARE(int(out.raw[saved[i]]), saved[i + 1]);
        QCOMPARE(uint32At(out, 0), litres1);
        QCOMPARE(uint32At(out, 8), savedPrice);
        QCOMPARE(int(dialog.device->zoneType()), 1);
    }

    // Switching to high frequency and back restores the controls with their items; a pick
    // replaces a kept value. A frequency the list lacks shows what Save writes, whatever is
    // typed into the list or switched around it.
    void counterAdapterModeSwitch()
    {
        Dialog dialog(13, area({0, 100, 12, 1, 13, 1, 16, 3}));
        dialog.bind();
        QComboBox *freq = dialog.combo("cbFreq");
        QCOMPARE(freq->currentText(), QStringLiteral("5000 pph"));
        QTest::keyClick(freq, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(freq, QStringLiteral("7000"));
        QTest::keyClick(freq, Qt::Key_Return);
        QCOMPARE(freq->currentText(), QStringLiteral("5000 pph"));
        QCOMPARE(int(dialog.save().raw[16]), 3);
        QComboBox *mode = dialog.combo("cbMode");
        mode->setCurrentIndex(2);
        QVERIFY(!dialog.combo("cbType1")->isEnabled());
        QCOMPARE(dialog.combo("cbType1")->currentText(), QStringLiteral("Not available"));
        mode->setCurrentIndex(0);
        QVERIFY(dialog.combo("cbType1")->isEnabled());
        QCOMPARE(dialog.combo("cbType1")->currentText(), QStringLiteral("NAMUR"));
        QCOMPARE(freq->currentText(), QStringLiteral("5000 pph"));
        QCOMPARE(int(dialog.save().raw[16]), 3);
        freq->setCurrentIndex(1);
        emit freq->activated(1);
        QCOMPARE(int(dialog.save().raw[16]), 1);
    }

    // A record arriving with a price or a litre count the lists lack shows it as a value of
    // its own, not the item the window showed before, and Save writes it back as it is.
    void counterAdapterFollowsAnUnlistedValue()
    {
        Dialog dialog(13, area({0, 10, 8, 100, 12, 3}));
        dialog.bind();
        QCOMPARE(dialog.combo("cbScaleFactor1")->currentText(), QStringLiteral("10 l/pulse"));
        QCOMPARE(dialog.combo("cbScaleFactor3")->currentText(), QStringLiteral("0.1"));
        s_ExtMemDataSensor moved = *dialog.device->settingsData();
        moved.settings.privateSettings.raw[0] = 0;
        moved.settings.privateSettings.raw[8] = 0;
        dialog.device->updateData(&moved);
        QCOMPARE(dialog.combo("cbScaleFactor1")->currentText(), QStringLiteral("Unknown (0)"));
        QCOMPARE(dialog.combo("cbScaleFactor3")->currentText(), QStringLiteral("Unknown (0)"));
        const u_RFDevPrivateSettings out = dialog.save();
        QCOMPARE(uint32At(out, 0), 0u);
        QCOMPARE(uint32At(out, 8), 0u);
    }

    void tilt_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<Bytes>("stored");
        QTest::addColumn<bool>("accelEnabled");
        QTest::addColumn<bool>("tiltEnabled");
        QTest::addColumn<Bytes>("saved");
        QTest::newRow("16 all on")
            << 16 << Bytes{0, 0x2F, 2, 7, 3, 0} << true << true << Bytes{0, 0x2F, 1, 0, 2, 7, 3, 0};
        QTest::newRow("24 dry reed hidden, kept")
            << 24 << Bytes{0, 0x22, 2, 2, 3, 5} << false << true << Bytes{0, 0x22, 2, 2, 3, 5};
        QTest::newRow("fix request not repeated")
            << 16 << Bytes{0, 0x11, 1, 9, 3, 1} << true << false << Bytes{0, 0x01, 1, 9, 3, 1};
        QTest::newRow("sensitivity 8 and 200 kept")
            << 16 << Bytes{0, 0x03, 2, 8, 3, 200} << true << true << Bytes{0, 0x03, 2, 8, 3, 200};
    }
    void tilt()
    {
        QFETCH(int, type);
        QFETCH(Bytes, stored);
        QFETCH(bool, accelEnabled);
        QFETCH(bool, tiltEnabled);
        QFETCH(Bytes, saved);
        Dialog dialog(type, area(stored));
        dialog.bind();
        QCOMPARE(dialog.check("cbEnableDryReed")->isVisibleTo(dialog.widget), type == 16);
        QCOMPARE(dialog.combo("cbAccelSensitivity")->isEnabled(), accelEnabled);
        QCOMPARE(dialog.combo("cbTiltSensitivity")->isEnabled(), tiltEnabled);
        const u_RFDevPrivateSettings out = dialog.save();
        for (int i = 0; i + 1 < saved.size(); i += 2)
            QCOMPARE(int(out.raw[saved[i]]), saved[i + 1]);
        // Clearing acceleration disables its combo at once; the index is still saved.
        dialog.check("cbEnableAccel")->setChecked(false);
        QVERIFY(!dialog.combo("cbAccelSensitivity")->isEnabled());
        QCOMPARE(dialog.save().raw[3], out.raw[3]);
    }

    // Mend: "Fix now" is one-shot; the device object does not keep the request, nor the tick
    // the user has not saved, which the panel still shows.
    void tiltFixNow()
    {
        Dialog dialog(16, area({0, 0x01, 2, 3}));
        setStatus(dialog.device, 1, 5, 1, 0, false);
        dialog.bind();
        auto *fix = dialog.find<QPushButton>("pbFixNow");
        QVERIFY(!fix->isEnabled());
        setStatus(dialog.device, 1, 5, 1, 0, true);
        dialog.widget->onSensorDataUpdated();
        QVERIFY(fix->isEnabled());
        dialog.check("cbEnableTilt")->setChecked(true);
        fix->click();
        QVERIFY(dialog.widget);
        QCOMPARE(int(dialog.device->privateSettings().raw[0]), 0x01);
        QVERIFY(dialog.check("cbEnableTilt")->isChecked());
    }

    // Mend: a file being viewed has no device to send "Fix now" to.
    void tiltFixNowNotInViewingMode()
    {
        Overmind overmind;
        overmind.setViewingMode(true);
        Dialog dialog(16, area({0, 0x03}));
        setStatus(dialog.device, 1, 5, 1, 0, true);
        dialog.bind();
        auto *fix = dialog.find<QPushButton>("pbFixNow");
        QVERIFY(!fix->isEnabled());
        QMetaObject::invokeMethod(dialog.widget->panel(), "fixNow");
        QCOMPARE(int(dialog.device->privateSettings().raw[0]), 0x03);
    }

    void heat_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("fwMinor");
        QTest::addColumn<bool>("maxEnabled");
        QTest::addColumn<bool>("minEnabled");
        QTest::addColumn<bool>("hystEnabled");
        QTest::addColumn<bool>("caseShown");
        QTest::addColumn<int>("savedCase");
        // Mend: without a case check on this firmware the stored bit is kept, not cleared.
        QTest::newRow("mode 0, 1.28") << 0 << 28 << false << false << false << false << 1;
        QTest::newRow("high, 1.29") << 1 << 29 << true << false << true << true << 1;
        QTest::newRow("low") << 2 << 29 << false << true << true << true << 1;
        QTest::newRow("both") << 3 << 30 << true << true << true << true << 1;
        QTest::newRow("mode 7 kept") << 7 << 29 << false << false << false << true << 1;
    }
    void heat()
    {
        QFETCH(int, mode);
        QFETCH(int, fwMinor);
        QFETCH(bool, maxEnabled);
        QFETCH(bool, minEnabled);
        QFETCH(bool, hystEnabled);
        QFETCH(bool, caseShown);
        QFETCH(int, savedCase);
        u_RFDevPrivateSettings stored = area({6, mode, 8, 1, 9, 2, 10, 60});
        putInt16(stored, 0, 200);
        putInt16(stored, 2, -1000);
        putInt16(stored, 4, 4500);
        Dialog dialog(2, stored);
        setStatus(dialog.device, 1, fwMinor, 1, 0);
        s_SensorIntData status = dialog.device->status();
        std::memcpy(status.privateData.raw, "\x2e\x09", 2); // 2350
        dialog.device->updateStatus(&status);
        dialog.bind();
        QCOMPARE(dialog.find<QLineEdit>("leTemp")->text(), QStringLiteral("23.5"));
        QCOMPARE(dialog.find<QDoubleSpinBox>("dsbMaxTempTh")->isEnabled(), maxEnabled);
        QCOMPARE(dialog.find<QDoubleSpinBox>("dsbMinTempTh")->isEnabled(), minEnabled);
        QCOMPARE(dialog.find<QDoubleSpinBox>("dsbTempHyst")->isEnabled(), hystEnabled);
        QCOMPARE(dialog.check("cbCaseOpenCheck")->isVisibleTo(dialog.widget), caseShown);
        dialog.find<QDoubleSpinBox>("dsbMaxTempTh")->setValue(23.47);
        const u_RFDevPrivateSettings out = dialog.save();
        QCOMPARE(int16At(out, 4), qint16(2340));
        QCOMPARE(int16At(out, 2), qint16(-1000));
        QCOMPARE(int16At(out, 0), qint16(200));
        QCOMPARE(int(out.raw[6]), mode);
        QCOMPARE(int(out.raw[8]), savedCase);
        // Mend: the fire-alarm class and temperature survive.
        QCOMPARE(int(out.raw[9]), 2);
        QCOMPARE(int(out.raw[10]), 60);
    }

    void infrared_data()
    {
        QTest::addColumn<Bytes>("stored");
        QTest::addColumn<int>("slider");
        QTest::addColumn<Bytes>("saved");
        QTest::newRow("sensitivity 4 at the left")
            << Bytes{1, 4, 2, 1} << 0 << Bytes{0, 0, 1, 4, 2, 1};
        QTest::newRow("sensitivity 1 at the right")
            << Bytes{0, 1, 1, 1} << 3 << Bytes{0, 1, 1, 1, 2, 0};
        // Off the scale: shown beyond its end, as held, and kept.
        QTest::newRow("sensitivity 0 beyond the right") << Bytes{1, 0} << 4 << Bytes{1, 0};
        QTest::newRow("sensitivity 9 beyond the left") << Bytes{1, 9} << -5 << Bytes{1, 9};
    }
    void infrared()
    {
        QFETCH(Bytes, stored);
        QFETCH(int, slider);
        QFETCH(Bytes, saved);
        Dialog dialog(6, area(stored));
        dialog.bind();
        QCOMPARE(dialog.find<QSlider>("hsSensitivity")->value(), slider);
        const u_RFDevPrivateSettings out = dialog.save();
        for (int i = 0; i + 1 < saved.size(); i += 2)
            QCOMPARE(int(out.raw[saved[i]]), saved[i + 1]);
    }

    // The energy-saving question belongs to the user's tick: agreed turns the partition's
    // take delay on, refused saves energy saving off while the box stays checked. Stored on
    // and left alone, the save asks nothing and keeps it on. The user also renamed the
    // device; its record, arriving again while the question is open, changes neither. A
    // partition whose take delay is on still asks while the delay is below the work interval:
    // agreed raises it. Stored on and switched off, nothing is asked and the object's take
    // delay floor is worked out again, as the property view's switch-off does.
    void energySavingQuestion_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("storedOn");
        QTest::addColumn<bool>("agree");
        QTest::addColumn<bool>("resent");
        QTest::addColumn<bool>("shortDelay"); // take delay on, below the work interval
        QTest::addColumn<QString>("press");   // how the box is ticked: mouse, key or in code
        QTest::addColumn<bool>("untick");     // stored on, the user switches it off
        QTest::newRow("infrared agreed")
            << 6 << false << true << false << false << QString() << false;
        QTest::newRow("infrared refused")
            << 6 << false << false << false << false << QString() << false;
        QTest::newRow("tilt agreed") << 16 << false << true << false << false << QString() << false;
        QTest::newRow("tilt refused")
            << 16 << false << false << false << false << QString() << false;
        QTest::newRow("infrared stored on")
            << 6 << true << false << false << false << QString() << false;
        QTest::newRow("tilt stored on")
            << 16 << true << false << false << false << QString() << false;
        QTest::newRow("infrared agreed, record re-sent meanwhile")
            << 6 << false << true << true << false << QString() << false;
        QTest::newRow("infrared refused, record re-sent meanwhile")
            << 6 << false << false << true << false << QString() << false;
        QTest::newRow("tilt agreed, record re-sent meanwhile")
            << 16 << false << true << true << false << QString() << false;
        QTest::newRow("infrared agreed, take delay on but short")
            << 6 << false << true << false << true << QString() << false;
        QTest::newRow("tilt refused, take delay on but short")
            << 16 << false << false << false << true << QString() << false;
        QTest::newRow("dual-zone agreed, mouse")
            << 27 << false << true << false << false << "mouse" << false;
        QTest::newRow("dual-zone refused, mouse")
            << 28 << false << false << false << false << "mouse" << false;
        QTest::newRow("dual-zone agreed, keyboard")
            << 28 << false << true << false << false << "key" << false;
        QTest::newRow("dual-zone refused, record re-sent meanwhile, keyboard")
            << 27 << false << false << true << false << "key" << false;
        QTest::newRow("dual-zone stored on")
            << 27 << true << false << false << false << QString() << false;
        QTest::newRow("dual-zone agreed, take delay on but short")
            << 27 << false << true << false << true << "mouse" << false;
        QTest::newRow("infrared switched off")
            << 6 << true << false << false << false << "key" << true;
        QTest::newRow("tilt switched off")
            << 16 << true << false << false << false << QString() << true;
        QTest::newRow("dual-zone switched off")
            << 28 << true << false << false << false << "mouse" << true;
    }
    void energySavingQuestion()
    {
        QFETCH(int, type);
        QFETCH(bool, storedOn);
        QFETCH(bool, agree);
        QFETCH(bool, resent);
        QFETCH(bool, shortDelay);
        QFETCH(QString, press);
        QFETCH(bool, untick);
        constexpr quint16 WorkInterval = 60;
        constexpr quint16 ShortDelay = 30;
        Overmind overmind;
        overmind.deviceInfo().init(0, 0, 0, 0);
        overmind.createSettingsObjects(true);
        if (shortDelay) {
            overmind.storeMinimumTakeDelay(WorkInterval);
            overmind.setTakeDelay(ShortDelay);
        }
        Partition *partition = overmind.partitionModel()->partition(2);
        partition->setTakeDelayEnabled(shortDelay);
        const bool infrared = type == 6;
        const bool dualZone = type == 27 || type == 28;
        // The dual-zone record keeps its other bits beside power saving.
        const u_RFDevPrivateSettings offArea = dualZone ? area({1, 1, 5, 0x40}) : area({});
        const u_RFDevPrivateSettings onArea = infrared   ? area({0, 1})
                                              : dualZone ? area({1, 1, 5, 0x41})
                                                         : area({0, 0x08});
        Dialog dialog(type, offArea, 2);
        partition->addSensor(dialog.device);
        if (storedOn)
            dialog.device->setPrivateSettings(onArea);
        dialog.bind();
        // Enrolment may already have asked; only the save's question counts here.
        boxes->seen.clear();
        partition->setTakeDelayEnabled(shortDelay);
        const s_ExtMemDataSensor held = *dialog.device->settingsData();
        boxes->reply = [&](const ModalAnswerer::Request &) {
            if (resent)
                dialog.device->updateData(&held);
            return agree ? QMessageBox::Yes : QMessageBox::No;
        };
        const QString heldName = dialog.device->jsonKey();
        auto *name = dialog.find<QLineEdit>("leName");
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Hall 2"));
        QCheckBox *box = dialog.check(infrared   ? "chbEnergySavingMode"
                                      : dualZone ? "cbPowersave"
                                                 : "cbEnergySavingMode");
        QSignalSpy floor(overmind.findChild<ObjectSettings *>(),
                         &ObjectSettings::updateMinimumTakeDelay);
        if (press.isEmpty()) {
            box->setChecked(!untick);
        } else {
            dialog.widget->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.widget));
            // On the indicator: a wide box takes clicks on its indicator and text only.
            if (press == QLatin1String("mouse"))
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
            else
                QTest::keyClick(box, Qt::Key_Space);
            QVERIFY(box->isChecked() != storedOn);
        }
        dialog.widget->saveSettings();
        const u_RFDevPrivateSettings out = dialog.device->privateSettings();
        const bool on = infrared   ? out.raw[0] == 1
                        : dualZone ? (out.raw[5] & 0x01) != 0
                                   : (out.raw[0] & 0x08) != 0;
        if (dualZone)
            QCOMPARE(int(out.raw[5] & ~0x01), 0x40);
        QCOMPARE(box->isChecked(), !untick);
        // Agreed, the record waits until the device took the partition's take delay: with no
        // device here none is taken, so nothing is saved yet and the window keeps the input.
        const bool waits = agree && !storedOn && !untick;
        QCOMPARE(dialog.device->jsonKey(), waits ? heldName : QStringLiteral("Hall 2"));
        if (untick) {
            QCOMPARE(boxes->count("question"), 0);
            QVERIFY(!on);
            QVERIFY(!floor.isEmpty());
            QCOMPARE(floor.last().first().toInt(), 5);
            return;
        }
        if (storedOn) {
            QCOMPARE(boxes->count("question"), 0);
            QVERIFY(on);
            return;
        }
        QCOMPARE(boxes->count("question"), 1);
        QCOMPARE(boxes->seen.first().title, QStringLiteral("Take delay"));
        QCOMPARE(partition->takeDelayEnabled(), agree || shortDelay);
        QVERIFY(!on);
        if (shortDelay)
            QCOMPARE(overmind.takeDelay(), agree ? WorkInterval : ShortDelay);
    }

    // Test mode and energy saving exclude each other as in the property view: while the record
    // or the user ticks one, the other cannot be ticked.
    void testModeExcludesEnergySaving_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<Bytes>("stored");
        QTest::addColumn<QString>("held"); // the box ticked by the record
        QTest::addColumn<QString>("other");
        QTest::addColumn<Bytes>("saved"); // once the user swapped them
        QTest::newRow("infrared, test held") << 6 << Bytes{2, 1} << "chbTestIK"
                                             << "chbEnergySavingMode" << Bytes{0, 1, 2, 0};
        QTest::newRow("infrared, energy saving held") << 18 << Bytes{0, 1} << "chbEnergySavingMode"
                                                      << "chbTestIK" << Bytes{0, 0, 2, 1};
        // A byte beyond 1 reads as on, as in the property view.
        QTest::newRow("infrared, energy saving held as 2")
            << 26 << Bytes{0, 2} << "chbEnergySavingMode"
            << "chbTestIK" << Bytes{0, 0, 2, 1};
        QTest::newRow("infrared, test held as 2") << 6 << Bytes{2, 2} << "chbTestIK"
                                                  << "chbEnergySavingMode" << Bytes{0, 1, 2, 0};
        QTest::newRow("dual-zone, test held") << 27 << Bytes{0, 1, 1, 1, 5, 0x40} << "cbTest"
                                              << "cbPowersave" << Bytes{0, 0, 5, 0x41};
        QTest::newRow("dual-zone, power save held") << 28 << Bytes{1, 1, 5, 0x41} << "cbPowersave"
                                                    << "cbTest" << Bytes{0, 1, 5, 0x40};
    }
    void testModeExcludesEnergySaving()
    {
        QFETCH(int, type);
        QFETCH(Bytes, stored);
        QFETCH(QString, held);
        QFETCH(QString, other);
        QFETCH(Bytes, saved);
        Dialog dialog(type, area(stored));
        dialog.bind();
        dialog.widget->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.widget));
        QCheckBox *ticked = dialog.check(held.toLatin1().constData());
        QCheckBox *locked = dialog.check(other.toLatin1().constData());
        QVERIFY(ticked->isChecked() && !locked->isChecked());
        QVERIFY(!locked->isEnabled());
        QTest::keyClick(locked, Qt::Key_Space);
        QVERIFY(!locked->isChecked());
        QTest::keyClick(ticked, Qt::Key_Space);
        QVERIFY(locked->isEnabled());
        QTest::keyClick(locked, Qt::Key_Space);
        QVERIFY(locked->isChecked());
        QVERIFY(!ticked->isEnabled());
        const u_RFDevPrivateSettings out = dialog.save();
        for (int i = 0; i + 1 < saved.size(); i += 2)
            QCOMPARE(int(out.raw[saved[i]]), saved[i + 1]);
    }

    void magneticContact_data()
    {
        QTest::addColumn<int>("hwMajor");
        QTest::addColumn<int>("storedMode");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("savedMode");
        QTest::addColumn<int>("entries");
        // Without the loop-only mode a stored 1 is shown as it is and kept.
        QTest::newRow("1.x mode 1 kept") << 1 << 1 << UnknownCode::caption(1) << 1 << 3;
        QTest::newRow("2.0 mode 1") << 2 << 1 << "Loop" << 1 << 3;
        QTest::newRow("1.x mode 0") << 1 << 0 << "Dry reed switch" << 0 << 2;
        // An unlisted mode gets the combo's own entry.
        QTest::newRow("2.0 mode 4 kept") << 2 << 4 << UnknownCode::caption(4) << 4 << 4;
        QTest::newRow("1.x mode 3 kept") << 1 << 3 << UnknownCode::caption(3) << 3 << 3;
    }
    void magneticContact()
    {
        QFETCH(int, hwMajor);
        QFETCH(int, storedMode);
        QFETCH(QString, shown);
        QFETCH(int, savedMode);
        QFETCH(int, entries);
        Dialog dialog(4, area({0, 0x03, 2, storedMode}));
        setStatus(dialog.device, 1, 0, hwMajor, 0);
        dialog.bind();
        dialog.widget->onSensorDataUpdated();
        dialog.widget->onSensorDataUpdated();
        QCOMPARE(dialog.combo("cbSMKMode")->count(), entries);
        QCOMPARE(dialog.combo("cbSMKMode")->currentText(), shown);
        QVERIFY(dialog.check("cbSabotage")->isChecked());
        const u_RFDevPrivateSettings out = dialog.save();
        QCOMPARE(int(out.raw[2]) | int(out.raw[3]) << 8, savedMode);
        // Mend: the hidden "Legacy" bit stays.
        QCOMPARE(int(out.raw[0]), 0x03);
    }

    // Stored records full of bits and bytes the panel does not show: an untouched save gives
    // the record back byte for byte, and one changed control changes only its own field.
    void keepsWhatItDoesNotShow_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<Bytes>("stored");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("value");
        QTest::addColumn<Bytes>("changed");
        const Bytes flame{0, 0xC2};
        QTest::newRow("flame untouched") << 21 << flame << QString() << 0 << Bytes{};
        QTest::newRow("flame, filter and attention bits off, untouched")
            << 22 << Bytes{0, 0x01} << QString() << 0 << Bytes{};
        QTest::newRow("flame range") << 21 << flame << "cbRange" << 1 << Bytes{0, 0xC3};
        QTest::newRow("flame speed") << 22 << flame << "cbSpeed" << 0 << Bytes{0, 0xC0};
        QTest::newRow("flame all bits on, range long")
            << 21 << Bytes{0, 0xFF} << "cbRange" << 0 << Bytes{0, 0xFE};
        // Test byte 2 and level 9 have no control of their own.
        const Bytes dual{0, 2, 1, 1, 2, 0, 3, 9, 4, 2, 5, 0xF0};
        QTest::newRow("dual-zone untouched") << 27 << dual << QString() << 0 << Bytes{};
        QTest::newRow("dual-zone power save") << 28 << dual << "cbPowersave" << 1 << Bytes{5, 0xF1};
        QTest::newRow("dual-zone test off") << 27 << dual << "cbTest" << 0 << Bytes{0, 0};
        QTest::newRow("dual-zone near sensitivity")
            << 27 << Bytes{0, 0, 1, 1, 2, 1, 3, 9, 4, 2, 5, 0x80} << "cbNearSensitivity" << 3
            << Bytes{4, 4};
        QTest::newRow("dual-zone near on") << 27 << Bytes{0, 0, 1, 1, 2, 0, 3, 9, 4, 2, 5, 0x80}
                                           << "cbNearZone" << 1 << Bytes{2, 1};
        // Both zones off: shown and written back as held, until the user ticks one.
        const Bytes bothOff{0, 1, 1, 0, 2, 0, 5, 0x81};
        QTest::newRow("dual-zone both off, untouched")
            << 27 << bothOff << QString() << 0 << Bytes{};
        QTest::newRow("dual-zone both off, far ticked")
            << 28 << bothOff << "cbFarZone" << 1 << Bytes{1, 1};
        const Bytes tilt{0, 0xC5, 2, 3, 3, 1};
        QTest::newRow("tilt untouched") << 16 << tilt << QString() << 0 << Bytes{};
        QTest::newRow("tilt enable tilt") << 16 << tilt << "cbEnableTilt" << 1 << Bytes{0, 0xC7};
        QTest::newRow("tilt sensitivity") << 24 << tilt << "cbTiltSensitivity" << 5 << Bytes{2, 5};
        const Bytes infrared{0, 0, 1, 2, 2, 1};
        QTest::newRow("infrared untouched") << 6 << infrared << QString() << 0 << Bytes{};
        QTest::newRow("infrared test off") << 18 << infrared << "chbTestIK" << 0 << Bytes{2, 0};
        QTest::newRow("infrared energy saving 2, untouched")
            << 6 << Bytes{0, 2, 1, 2, 2, 0} << QString() << 0 << Bytes{};
        QTest::newRow("infrared energy saving 2 off")
            << 26 << Bytes{0, 2, 1, 2, 2, 0} << "chbEnergySavingMode" << 0 << Bytes{0, 0};
        const Bytes contact{0, 0xF3, 2, 2, 3, 0};
        QTest::newRow("contact untouched") << 4 << contact << QString() << 0 << Bytes{};
        QTest::newRow("contact sabotage off")
            << 4 << contact << "cbSabotage" << 0 << Bytes{0, 0xF2};
        QTest::newRow("indoor detector untouched")
            << 5 << Bytes{0, 0xF2} << QString() << 0 << Bytes{};
    }
    void keepsWhatItDoesNotShow()
    {
        QFETCH(int, type);
        QFETCH(Bytes, stored);
        QFETCH(QString, control);
        QFETCH(int, value);
        QFETCH(Bytes, changed);
        u_RFDevPrivateSettings record;
        for (int i = 0; i < 192; ++i)
            record.raw[i] = quint8(i * 7 + 3);
        for (int i = 0; i + 1 < stored.size(); i += 2)
            record.raw[stored[i]] = quint8(stored[i + 1]);
        Dialog dialog(type, record);
        dialog.bind();
        // Loading alone changes nothing in the device object.
        QCOMPARE(block(dialog.device->privateSettings(), 0, 192), block(record, 0, 192));
        if (QComboBox *combo = dialog.combo(control.toLatin1().constData())) {
            combo->setCurrentIndex(value);
            emit combo->activated(value);
        } else if (QCheckBox *box = dialog.check(control.toLatin1().constData())) {
            box->setChecked(value != 0);
        } else {
            QVERIFY(control.isEmpty());
        }
        u_RFDevPrivateSettings expected = record;
        for (int i = 0; i + 1 < changed.size(); i += 2)
            expected.raw[changed[i]] = quint8(changed[i + 1]);
        QCOMPARE(block(dialog.save(), 0, 192), block(expected, 0, 192));
    }

    // Both zones off loads as held; test and power-save mode are shown as stored, and the
    // user cannot switch the last zone off.
    void dualZoneBothOff()
    {
        Dialog dialog(27, area({0, 1, 5, 0x01}));
        dialog.bind();
        QVERIFY(!dialog.check("cbNearZone")->isChecked());
        QVERIFY(!dialog.check("cbFarZone")->isChecked());
        QVERIFY(!dialog.combo("cbNearSensitivity")->isEnabled());
        QVERIFY(dialog.check("cbTest")->isChecked());
        QVERIFY(dialog.check("cbPowersave")->isChecked());
        dialog.check("cbNearZone")->setChecked(true);
        dialog.check("cbNearZone")->setChecked(false);
        QVERIFY(dialog.check("cbFarZone")->isChecked());
        const u_RFDevPrivateSettings out = dialog.save();
        QCOMPARE(int(out.raw[0]), 1);
        QCOMPARE(int(out.raw[1]), 1);
        QCOMPARE(int(out.raw[2]), 0);
        QCOMPARE(int(out.raw[5]), 1);
    }

    void flame_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("byte0");
        QTest::newRow("long slow") << 0 << 0 << 0x00;
        QTest::newRow("short fast") << 1 << 1 << 0x03;
        QTest::newRow("short slow") << 1 << 0 << 0x01;
    }
    // Mend: the filter, mode and attention bits and bytes 1..191 are the property view's;
    // the panel changes range and speed only.
    void flame()
    {
        QFETCH(int, range);
        QFETCH(int, speed);
        QFETCH(int, byte0);
        const u_RFDevPrivateSettings stored = area({0, 0x02, 5, 7});
        Dialog dialog(21, stored);
        dialog.bind();
        QCOMPARE(dialog.combo("cbSpeed")->currentIndex(), 1);
        dialog.combo("cbRange")->setCurrentIndex(range);
        dialog.combo("cbSpeed")->setCurrentIndex(speed);
        const u_RFDevPrivateSettings out = dialog.save();
        QCOMPARE(int(out.raw[0]), byte0);
        QCOMPARE(block(out, 1, 191), block(stored, 1, 191));
    }

    // Type 33 stores nothing, so its choice is not offered: an edit would be lost at the save.
    void sensitivityOfType33StoresNothing()
    {
        const u_RFDevPrivateSettings stored = area({0, 7, 1, 3});
        Dialog dialog(33, stored);
        dialog.bind();
        QVERIFY(!dialog.combo("cbSensitivity")->isEnabled());
        dialog.combo("cbSensitivity")->setCurrentIndex(2);
        QCOMPARE(block(dialog.save(), 0, 192), block(stored, 0, 192));
    }

    // What a panel saves survives the device's object in a format-2 file and shows the same.
    void survivesTheConfigurationFile_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<Bytes>("stored");
        for (int type : {14, 57, 7, 20}) // both outputs in standard control
            QTest::newRow(qPrintable(QString::number(type)))
                << type << Bytes{88, 1, 4, 0x21, 184, 1, 100, 0x12, 97, 20};
        QTest::newRow("11") << 11 << Bytes{0, 0x06, 4, 3, 5, 255, 6, 0x07, 7, 2, 8, 1};
        QTest::newRow("31") << 31 << Bytes{0, 0x2E, 1, 0x09, 6, 0x34, 7, 0x08, 22, 0x1F};
        QTest::newRow("10") << 10 << Bytes{8, 0x88, 9, 0x13, 22, 0x04};
        QTest::newRow("13") << 13 << Bytes{0, 100, 4, 10, 12, 2, 13, 1, 15, 1, 16, 1};
        QTest::newRow("16") << 16 << Bytes{0, 0x2B, 2, 5, 3, 6};
        QTest::newRow("2") << 2 << Bytes{0, 200, 4, 0x94, 5, 0x11, 6, 3, 8, 1, 9, 2, 10, 60};
        QTest::newRow("6") << 6 << Bytes{1, 3, 2, 1};
        QTest::newRow("4") << 4 << Bytes{0, 0x03, 2, 2};
        QTest::newRow("27") << 27 << Bytes{0, 1, 1, 1, 2, 1, 3, 2, 4, 3, 5, 1};
        QTest::newRow("21") << 21 << Bytes{0, 0x3F};
    }
    void survivesTheConfigurationFile()
    {
        QFETCH(int, type);
        QFETCH(Bytes, stored);
        Overmind overmind;
        overmind.deviceInfo().init(0, 0, 0, 0);
        Dialog dialog(type, area(stored));
        // From 1.31 on the file carries the heat detector's fire class.
        setStatus(dialog.device, 1, 31, 2, 0);
        dialog.bind();
        const u_RFDevPrivateSettings saved = dialog.save();

        PartitionModel fresh(nullptr);
        QVERIFY(fresh.loadSensorsFromJson(QJsonArray{dialog.device->toJson()}));
        const Sensor::SPtr read = fresh.sensor(dialog.device->id());
        QVERIFY(read);
        setStatus(read, 1, 31, 2, 0);
        Dialog again(type, read->privateSettings());
        again.device = read;
        again.bind();
        u_RFDevPrivateSettings shown = again.save();
        if (type == 13) // the pulse price has no key in the file
            std::memcpy(shown.raw + 8, saved.raw + 8, 4);
        // Behind a single output the file carries the power relay's thresholds only; the
        // panel keeps the rest as stored but the file has no key for it.
        if (type == 20 || type == 57) {
            const int carried = type == 57 ? 99 : 96;
            std::memcpy(shown.raw + carried, saved.raw + carried, size_t(192 - carried));
        }
        QCOMPARE(block(shown, 0, 192).toHex(), block(saved, 0, 192).toHex());
    }

    // One screenshot per panel type; type 31 with its CO row.
    void screenshots()
    {
        Overmind overmind; // names the output groups
        overmind.deviceInfo().init(0, 0, 0, 0);
        for (int type : {7, 14, 57, 11, 31, 10, 13, 16, 2, 6, 4, 27, 21, 33}) {
            Dialog dialog(type, area({0, 1, 6, 0x03, 7, 0, 12, 1}));
            setStatus(dialog.device, 1, 29, 2, 0);
            dialog.bind();
            dialog.widget->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog.widget));
            // The offscreen screen is small; grab the dialog at the size it asks for.
            dialog.widget->resize(dialog.widget->sizeHint().expandedTo(dialog.widget->size()));
            QVERIFY(dialog.widget->grab().save(QStringLiteral("device_panel_%1.png").arg(type)));
        }
    }
};

QTEST_MAIN(TestDevicePanels)
#include "test_device_panels.moc"
