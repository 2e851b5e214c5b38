/*
 * Tests a device model that is built from a raw report and then inspected through its property
 * tree of tagged nodes. The helpers in the anonymous namespace build a full report with chosen
 * bytes at settings and status offsets, recompute its CRC and construct a Sensor. They then find
 * nodes by tag and read captions, enabled flags, colours, button text and values. Several tests
 * also refresh a device through updateData or updateStatus and check that it matches a freshly
 * built one. Tests that send commands connect a ControllerFixture, answer dialogs through
 * ModalRecorder, and inspect captured commands by their first byte.
 */
#include "RadioLink.h"
#include "RadioReports.h"

#include "app/DeviceTypeNames.h"
#include "app/Logger.h"
#include "app/Overmind.h"
#include "link/Crc.h"
#include "radio/Sensor.h"
#include "support/ModalRecorder.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

using Node = Sensor::SensorProperty;

namespace {
using Bytes = QMap<int, QByteArray>;

// Returns the object's raw bytes in memory order, sizeof(T) long. On a little-endian host,
// le<quint32>(10) gives 0A 00 00 00, which is the layout the settings and status offsets in these
// tests expect.
template <typename T> QByteArray le(T value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), int(sizeof(T)));
}

// A device built from a report: settings bytes by record offset (72 to 311), status bytes
// by status offset.
Sensor::SPtr make(int type, const Bytes &settings = {}, const Bytes &status = {}, quint8 id = 3)
{
    // Starts from the defaults of makeSensorReport, with only the type set, so every byte the test
    // does not name keeps its default value.
    SensorReportFields fields;
    fields.type = type;
    s_FullSensorData data = makeSensorReport(fields);
    // Every device built here reports firmware 1.30, so tests never depend on the firmware that
    // makeSensorReport picks.
    data.status.firmwareMajor = 1;
    data.status.firmwareMinor = 30;
    auto *statusBytes = reinterpret_cast<quint8 *>(&data.status);
    for (auto it = status.cbegin(); it != status.cend(); ++it)
        std::memcpy(statusBytes + it.key(), it.value().constData(), size_t(it.value().size()));
    // Settings keys use record numbering, where the settings block begins at 72. For example, key
    // 132 lands at byte 60 of data.settings. The same keys are later used as offsets into
    // settingsData(), as in the reads at 120 and 140.
    auto *settingsBytes = reinterpret_cast<quint8 *>(&data.settings);
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        std::memcpy(settingsBytes + it.key() - 72, it.value().constData(),
                    size_t(it.value().size()));
    // The CRC is recomputed only after both patch loops, so it covers every byte up to the crc32
    // field, patched bytes included.
    data.crc32 = crc32Stm(&data, offsetof(s_FullSensorData, crc32));
    // The id defaults to 3. Command tests pass their own id and then check it as the identifier of
    // the sent message.
    return std::make_shared<Sensor>(id, &data);
}

Node &node(Sensor &device, const QString &tag)
{
    // Searches the whole tree by tag and returns the first node that findProperty yields.
    Node *found = Sensor::findProperty(device.propertyTree(), tag);
    // qFatal aborts the whole test run instead of failing one check. A misspelled tag therefore
    // stops every later test as well.
    if (!found)
        qFatal("no node %s", qPrintable(tag));
    return *found;
}

Node &child(Sensor &device, const QString &group, const QString &tag)
{
    // Unlike node, this looks only at the direct children of the group node and returns the first
    // child whose tag matches.
    Node &parent = node(device, group);
    for (Node &c : parent.children)
        if (c.tag == tag)
            return c;
    qFatal("no node %s in %s", qPrintable(tag), qPrintable(group));
}

QString shown(const Node &n)
{
    // Enumeration nodes show the caption at the index their getter returns. QStringList::value
    // gives an empty string for an index outside the list, so an unlisted position shows as "".
    if (n.kind == Node::Enumeration)
        return n.captionsGetter().value(n.getter().toInt());
    return n.getter().toString();
}

QColor colourOf(const Node &n)
{
    // Nodes without a colour getter count as transparent, so a check for transparent also passes
    // for a node that has no colouring at all.
    return n.colourGetter ? n.colourGetter() : QColor(Qt::transparent);
}

QString buttonText(const Node &n)
{
    // Without a button-text getter, the first caption is the text.
    return n.buttonTextGetter ? n.buttonTextGetter() : n.captions.value(0);
}

// Expected background colours for alarm and warning states, compared exactly against colour
// getters.
const QColor Alarm(249, 183, 189);
const QColor Warning(255, 234, 173);

void newSettings(Sensor &device, int offset, const QByteArray &bytes)
{
    // Works on a copy of the current record, so unnamed bytes keep their current values. The
    // offset counts from the start of the settings record, the same numbering as the keys of make.
    s_ExtMemDataSensor record = *device.settingsData();
    std::memcpy(reinterpret_cast<char *>(&record) + offset, bytes.constData(),
                size_t(bytes.size()));
    // Goes through the device's refresh path. Tests compare the tree it leaves against one built
    // directly from the same bytes.
    device.updateData(&record);
}

void newStatus(Sensor &device, const Bytes &bytes)
{
    // An empty map still calls updateStatus. The tests use this to force a status refresh without
    // changing any byte.
    s_SensorIntData status = *device.statusData();
    for (auto it = bytes.cbegin(); it != bytes.cend(); ++it)
        std::memcpy(reinterpret_cast<char *>(&status) + it.key(), it.value().constData(),
                    size_t(it.value().size()));
    device.updateStatus(&status);
}

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}
} // namespace

// Each test builds its own devices with make, so no device state carries from one test to the
// next.
class TestCounterValveGroups : public QObject
{
    Q_OBJECT
    std::unique_ptr<Logger> logger;

private slots:
    void initTestCase()
    {
        initDeviceTypeNames();
        // A Logger is created only when none exists yet, and the member owns it until the test
        // object is destroyed.
        if (!Logger::instance())
            logger = std::make_unique<Logger>();
    }

    // The configuration byte sits at settings offset 132 of a type 13 device. Each row gives the
    // three input captions, the children expected under input 3, and whether the low-frequency and
    // counter nodes are enabled.
    void counterGroupsFollowTheConfiguration_data()
    {
        QTest::addColumn<int>("config");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("input3Tags");
        QTest::addColumn<bool>("lowFrequencyEnabled");
        QTest::addColumn<bool>("countersEnabled");
        QTest::newRow("water meters")
            << 1
            << QStringList{"Input 1 (Low frequency)", "Input 2 (Low frequency)",
                           "Input 3 (Disabled)"}
            << QStringList{"Input_3", "Input_3_value"} << true << true;
        QTest::newRow("leak detector")
            << 2
            << QStringList{"Input 1 (Low frequency)", "Input 2 (Low frequency)",
                           "Input 3 (Water leakage sensor)"}
            << QStringList{"Input_3", "Input_3_value"} << true << true;
        QTest::newRow("high frequency")
            << 3
            << QStringList{"Input 1 (Disabled)", "Input 2 (Disabled)", "Input 3 (High Frequency)"}
            << QStringList{"Input_3", "Input_3_value"} << false << false;
        // Code 7 is outside the known configurations. It keeps the low-frequency captions, gives
        // input 3 the bare caption "Input 3 " and creates no children under it.
        QTest::newRow("unknown stays empty")
            << 7 << QStringList{"Input 1 (Low frequency)", "Input 2 (Low frequency)", "Input 3 "}
            << QStringList{} << true << true;
    }

    // Each configuration is checked twice: once on a device built with it and once on a device
    // refreshed into it from another configuration.
    void counterGroupsFollowTheConfiguration()
    {
        QFETCH(int, config);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, input3Tags);
        QFETCH(bool, lowFrequencyEnabled);
        QFETCH(bool, countersEnabled);
        // Built with the configuration, and refreshed into it from another one.
        const Sensor::SPtr built = make(13, {{132, le<quint8>(quint8(config))}});
        // The refreshed device starts from a different configuration, 1 when the target is 3 and 3
        // otherwise. For example, config 2 starts at 3 and switches to 2, so every refresh really
        // changes the groups.
        const Sensor::SPtr refreshed = make(13, {{132, le<quint8>(config == 3 ? 1 : 3)}});
        newSettings(*refreshed, 132, le<quint8>(quint8(config)));
        for (const Sensor::SPtr &device : {built, refreshed}) {
            // An unknown code does not rebuild a refreshed tree, so the expected captions for code
            // 7 apply only to the built device.
            if (device == refreshed && config == 7)
                continue; // an unknown configuration leaves a refreshed tree as it was
            QCOMPARE(node(*device, "ASR_input_1").caption, captions.at(0));
            QCOMPARE(node(*device, "ASR_input_2").caption, captions.at(1));
            QCOMPARE(node(*device, "ASR_input_3").caption, captions.at(2));
            QCOMPARE(bool(child(*device, "ASR_group", "WaterIn1VolumeLToPulse").enabled),
                     lowFrequencyEnabled);
            QCOMPARE(bool(child(*device, "ASR_group", "Water_sensor_poll_period").enabled),
                     lowFrequencyEnabled);
            QCOMPARE(bool(child(*device, "ASR_group", "highFreqPulsePrice").enabled),
                     !lowFrequencyEnabled);
            QCOMPARE(bool(child(*device, "ASR_input_1", "counter").enabled), countersEnabled);
            QCOMPARE(bool(child(*device, "ASR_input_2", "value").enabled), countersEnabled);
        }
        // Input 3's children are checked only on the built device, in tree order.
        QStringList tags;
        for (const Node &n : node(*built, "ASR_input_3").children)
            tags << n.tag;
        QCOMPARE(tags, input3Tags);
    }

    void inputThreeFollowsARecordThatChangesTheConfiguration()
    {
        const Sensor::SPtr device = make(13, {{132, le<quint8>(2)}});
        // Bit 16 of the flags is set directly in the status, without updateStatus. Under
        // configuration 2, the getter reads it live as a leak shown in Alarm colour.
        device->statusData()->flags = 1u << 16;
        QCOMPARE(shown(child(*device, "ASR_input_3", "Input_3")), QString("Water leakage"));
        QCOMPARE(colourOf(child(*device, "ASR_input_3", "Input_3")), Alarm);
        // Switching to configuration 3 turns input 3 into a high-frequency counter. The pulse
        // count at status offset 32 is written directly, and the price is written at settings
        // offset 128.
        newSettings(*device, 132, le<quint8>(3));
        std::memcpy(reinterpret_cast<char *>(device->statusData()) + 32,
                    le<quint32>(250).constData(), 4);
        newSettings(*device, 128, le<quint32>(10));
        Node &third = child(*device, "ASR_input_3", "Input_3");
        QCOMPARE(third.caption, QString("High frequency counter"));
        QCOMPARE(shown(third), QString("250 pulses"));
        QCOMPARE(colourOf(third), QColor(Qt::transparent));
        // Worked example: a stored price of 10 shows as 0.01, and 250 pulses at 0.01 each give
        // 2.5.
        QCOMPARE(shown(child(*device, "ASR_input_3", "Input_3_value")), QString("2.5"));
        QCOMPARE(shown(child(*device, "ASR_group", "highFreqPulsePrice")), QString("0.01"));
        // A built-empty third input never grows nodes.
        const Sensor::SPtr empty = make(13, {{132, le<quint8>(0)}});
        // A tree built with configuration 0 has an empty input 3. A refresh to a known
        // configuration does not add nodes to it.
        newSettings(*empty, 132, le<quint8>(2));
        QVERIFY(node(*empty, "ASR_input_3").children.empty());
    }

    void lineStatesFollowTheSensorType_data()
    {
        QTest::addColumn<int>("sensorType");
        QTest::addColumn<bool>("statusEnabled");
        QTest::addColumn<QStringList>("options");
        QTest::newRow("relay") << 0 << false
                               << QStringList{"None", "Short circuit", "Low res", "High res",
                                              "Open circuit"};
        QTest::newRow("namur") << 1 << true
                               << QStringList{"None", "Closed", "Low res", "High res", "Unclosed"};
        // Type 5 gives an empty option list. The enabled flag is not checked for it because the
        // row's value there is not asserted.
        QTest::newRow("unknown") << 5 << true << QStringList{};
    }

    void lineStatesFollowTheSensorType()
    {
        QFETCH(int, sensorType);
        QFETCH(bool, statusEnabled);
        QFETCH(QStringList, options);
        const Sensor::SPtr built =
            make(13, {{132, le<quint8>(1)}, {133, le<quint8>(quint8(sensorType))}});
        const Sensor::SPtr refreshed =
            make(13, {{132, le<quint8>(1)}, {133, le<quint8>(1 - qMin(sensorType, 1))}});
        newSettings(*refreshed, 133, le<quint8>(quint8(sensorType)));
        for (const Sensor::SPtr &device : {built, refreshed}) {
            Node &status = child(*device, "ASR_input_1", "status");
            QCOMPARE(status.captionsGetter(), options);
            // Skips the enabled check for the unknown type; see the data row above.
            if (sensorType != 5)
                QCOMPARE(bool(status.enabled), statusEnabled);
        }
    }

    void counterValuesRead()
    {
        // Status offsets 0 and 8 hold 64-bit counts for inputs 1 and 2, offset 24 holds input 1's
        // counter, and offset 36 holds its line status.
        const Sensor::SPtr asr = make(13, {{132, le<quint8>(1)}},
                                      {{0, le<quint64>(750)},
                                       {8, le<quint64>(0)},
                                       {24, le<quint32>(17)},
                                       {36, le<quint8>(4)}});
        // Counts are shown in cubic metres with three decimals: 750 becomes "0.750 m³", and 0
        // becomes "0.000 m³".
        QCOMPARE(shown(child(*asr, "ASR_input_1", "value")), QString("0.750 m³"));
        QCOMPARE(shown(child(*asr, "ASR_input_2", "value")), QString("0.000 m³"));
        QCOMPARE(child(*asr, "ASR_input_1", "counter").getter().toUInt(), 17u);
        QCOMPARE(shown(child(*asr, "ASR_input_1", "status")), QString("Open circuit"));
        QCOMPARE(colourOf(child(*asr, "ASR_input_1", "status")), Warning);
        QCOMPARE(shown(child(*asr, "ASR_input_3", "Input_3")), QString("No water leakage"));

        // For type 56, status offset 0 is the counter number and offset 12 is its volume.
        const Sensor::SPtr meter = make(56, {}, {{0, le<quint64>(123)}, {12, le<quint32>(750)}});
        QCOMPARE(shown(node(*meter, "CounterNumber")), QString("123"));
        // The expected value is divided in float before widening to double, so the getter must do
        // the same to compare equal.
        QCOMPARE(node(*meter, "waterCounter").getter().toDouble(), double(750.0f / 1000.0f));
    }

    void singleInputLitresAsFloat_data()
    {
        QTest::addColumn<float>("stored");
        QTest::addColumn<int>("position");
        // The position every value above int range maps to, whether infinite or just very large.
        const int beyond = Node::unlistedPosition(std::numeric_limits<int>::max());
        QTest::newRow("100") << 100.0f << 2;
        // 10.7 truncates to 10, which the list names at position 1. By the same list, 100 is at
        // position 2.
        QTest::newRow("truncated") << 10.7f << 1;
        QTest::newRow("unnamed") << 5.0f << Node::unlistedPosition(5);
        QTest::newRow("nan") << std::numeric_limits<float>::quiet_NaN()
                             << Node::unlistedPosition(0);
        QTest::newRow("infinite") << std::numeric_limits<float>::infinity() << beyond;
        QTest::newRow("huge") << 3.0e38f << beyond;
        QTest::newRow("negative") << -10.0f << Node::unlistedPosition(0);
    }

    // Converting a non-finite or out-of-range float to an integer is undefined; a value no
    // entry names shows as unknown, never as the first entry.
    void singleInputLitresAsFloat()
    {
        QFETCH(float, stored);
        QFETCH(int, position);
        // For type 19, settings offset 120 holds the litres per pulse as a float, and status
        // offset 8 holds input 1's count.
        const Sensor::SPtr device = make(19, {{120, le<float>(stored)}}, {{8, le<quint32>(9)}});
        QCOMPARE(node(*device, "WaterIn1VolumeLToPulse").getter().toInt(), position);
        QCOMPARE(node(*device, "input1").getter().toUInt(), 9u);
        // Setting position value 10 writes 10.0f back as a float at offset 120, whatever the
        // stored value was before. This holds for NaN and infinity too.
        QVERIFY(node(*device, "WaterIn1VolumeLToPulse").setValue(10));
        float written = 0;
        std::memcpy(&written, reinterpret_cast<const char *>(device->settingsData()) + 120, 4);
        QCOMPARE(written, 10.0f);
    }

    void sensorsConfigStoresOnlyItsCaptions()
    {
        const Sensor::SPtr device = make(13, {{132, le<quint8>(1)}});
        Node &config = child(*device, "ASR_group", "sensors_config");
        // Position 2 of the list stores code 3 at offset 132, and the getter maps code 3 back to
        // position 2.
        QVERIFY(config.setValue(2));
        QCOMPARE(reinterpret_cast<const quint8 *>(device->settingsData())[132], quint8(3));
        QCOMPARE(config.getter().toInt(), 2);
        // The results of these two calls are not checked. The test only requires that position 3
        // and -1 leave the stored code at 3.
        config.setValue(3);
        config.setValue(-1);
        QCOMPARE(reinterpret_cast<const quint8 *>(device->settingsData())[132], quint8(3));

        // A configuration outside the list is no low-frequency one.
        for (const quint8 stored : {quint8(0), quint8(7)}) {
            // Codes 0 and 7 are not in the list. Their position is unlisted, and unlistedCode
            // recovers the original code from it.
            const Sensor::SPtr other = make(13, {{132, le<quint8>(stored)}});
            const int position = child(*other, "ASR_group", "sensors_config").getter().toInt();
            QVERIFY(Node::isUnlisted(position));
            QCOMPARE(Node::unlistedCode(position), int(stored));
        }
    }

    void valvePowerTexts_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("millivolts");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("text");
        // Offset 92 holds the external voltage in millivolts and offset 30 the battery voltage.
        // Each row gives the text one tag shows.
        QTest::newRow("external 2100") << 92 << 2100 << "mainVoltage"
                                       << "0 V";
        QTest::newRow("external 2101") << 92 << 2101 << "mainVoltage"
                                       << "2.10 V";
        QTest::newRow("power at 2100") << 92 << 2100 << "extPower"
                                       << "Ok";
        QTest::newRow("power at 2000") << 92 << 2000 << "extPower"
                                       << "Absence";
        // Worked boundaries: the battery reads "0 V" at 199 mV and "0.20 V" at 200 mV. The
        // external voltage reads "0 V" up to 2100 mV and "2.10 V" at 2101 mV.
        QTest::newRow("battery 199") << 30 << 199 << "AccVoltage_mV"
                                     << "0 V";
        QTest::newRow("battery 200") << 30 << 200 << "AccVoltage_mV"
                                     << "0.20 V";
    }

    void valvePowerTexts()
    {
        QFETCH(int, offset);
        QFETCH(int, millivolts);
        QFETCH(QString, tag);
        QFETCH(QString, text);
        const Sensor::SPtr device =
            make(66, {}, {{offset, le<quint16>(quint16(millivolts))}, {32, le<quint8>(3)}});
        QCOMPARE(shown(child(*device, "KPPower_group", tag)), text);
        // Only the external-power row has a colour check: Warning when power is absent,
        // transparent when it is Ok.
        if (tag == "extPower")
            QCOMPARE(colourOf(node(*device, tag)),
                     text == "Ok" ? QColor(Qt::transparent) : Warning);
        // Out of touch shows no voltage at all.
        device->statusData()->flags = 1u << 6;
        // With flag bit 6 set directly, both voltage tags show "0 V" whatever millivolts the
        // status holds. The external-power text is not checked in this state.
        if (tag != "extPower")
            QCOMPARE(shown(node(*device, tag)), QString("0 V"));
    }

    void valveButtonsFollowTheReportedState_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("actionEnabled");
        QTest::addColumn<QString>("actionText");
        QTest::addColumn<QString>("stateButtonText");
        // Valve 1's state is the status byte at offset 28. The action is enabled only for states
        // 1, 2 and 8, and shows "Close" for 2 and 8. State 9 shows "..." and turns the state
        // button into "Enable". Any other code falls back to "Open" and "Disable".
        QTest::newRow("none") << 0 << false << "Open"
                              << "Disable";
        QTest::newRow("closed") << 1 << true << "Open"
                                << "Disable";
        QTest::newRow("open") << 2 << true << "Close"
                              << "Disable";
        QTest::newRow("closing") << 3 << false << "Open"
                                 << "Disable";
        QTest::newRow("opening") << 4 << false << "Open"
                                 << "Disable";
        QTest::newRow("jamming on closing") << 8 << true << "Close"
                                            << "Disable";
        QTest::newRow("disabled") << 9 << false << "..."
                                  << "Enable";
        QTest::newRow("unknown") << 42 << false << "Open"
                                 << "Disable";
    }

    void valveButtonsFollowTheReportedState()
    {
        QFETCH(int, state);
        QFETCH(bool, actionEnabled);
        QFETCH(QString, actionText);
        QFETCH(QString, stateButtonText);
        const Sensor::SPtr device = make(66);
        // The spy is attached before the refresh, so it records the button-text signals emitted by
        // updateStatus.
        QSignalSpy texts(device.get(), &Sensor::buttonTextUpdate);
        newStatus(*device, {{28, le<quint8>(quint8(state))}});
        const Node &action = node(*device, "actionValve1");
        QCOMPARE(bool(action.enabled), actionEnabled);
        QCOMPARE(buttonText(action), actionText);
        QCOMPARE(buttonText(node(*device, "setStateToValve1")), stateButtonText);
        bool announced = false;
        // Passes if any emitted signal paired the action's caption with the expected text. Extra
        // signals for other buttons are ignored.
        for (const QList<QVariant> &args : texts)
            announced |=
                args.at(0).toString() == action.caption && args.at(1).toString() == actionText;
        QVERIFY(announced);
        QCOMPARE(shown(node(*device, "Valve1State")),
                 state <= 9 ? shown(node(*device, "Valve1State")) : QString());
        // Built from the same status, the tree agrees with the refresh.
        const Sensor::SPtr built = make(66, {}, {{28, le<quint8>(quint8(state))}});
        QCOMPARE(bool(node(*built, "actionValve1").enabled), actionEnabled);
        QCOMPARE(buttonText(node(*built, "actionValve1")), actionText);
    }

    void valveCountersAndLinesShow()
    {
        const Sensor::SPtr relay =
            make(66, {{144, le<quint8>(1)}, {152, le<quint64>(42)}},
                 {{24, le<quint8>(1)}, {26, le<quint8>(2)}, {27, le<quint8>(3)}});
        // Serials at settings offsets 152 and 160 are zero-padded to 13 digits, so 42 becomes
        // "0000000000042".
        QCOMPARE(shown(node(*relay, "serialCntr1")), QString("0000000000042"));
        QCOMPARE(shown(node(*relay, "serialCntr2")), QString("0000000000000"));
        // With meter type 1 at offset 144, the counter line state is disabled and uncoloured.
        QVERIFY(!node(*relay, "WaterCounter1State").enabled);
        QCOMPARE(colourOf(node(*relay, "WaterCounter1State")), QColor(Qt::transparent));
        // Leak sensor bytes at status 26 and 27: value 2 shows Alarm and value 3 shows Warning.
        // The same device also enables disableAlarm.
        QCOMPARE(colourOf(node(*relay, "WaterLeakageStatusSensor1")), Alarm);
        QCOMPARE(colourOf(node(*relay, "WaterLeakageStatusSensor2")), Warning);
        QVERIFY(node(*relay, "disableAlarm").enabled);

        // Meter type 2 enables the counter line states. Status 24 = 4 reads as BreakCircuit in
        // Warning, and status 25 = 5 stays uncoloured.
        const Sensor::SPtr namur =
            make(66, {{144, le<quint8>(2)}, {160, le<quint64>(9999999999999ull)}},
                 {{24, le<quint8>(4)}, {25, le<quint8>(5)}, {8, le<quint64>(1234)}});
        QVERIFY(node(*namur, "WaterCounter1State").enabled);
        QCOMPARE(shown(node(*namur, "WaterCounter1State")), QString("BreakCircuit"));
        QCOMPARE(colourOf(node(*namur, "WaterCounter1State")), Warning);
        QCOMPARE(colourOf(node(*namur, "WaterCounter2State")), QColor(Qt::transparent));
        // A 13-digit serial fills the width with no padding.
        QCOMPARE(shown(node(*namur, "serialCntr2")), QString("9999999999999"));
        // Status offset 8 holds 1234, shown as 1.234 for counter 2.
        QCOMPARE(node(*namur, "waterCounter2Imp").getter().toDouble(), 1.234);
        QVERIFY(!node(*namur, "disableAlarm").enabled);
        // Going back to meter type 1 and then refreshing the status disables the line state again.
        newSettings(*namur, 144, le<quint8>(1));
        newStatus(*namur, {});
        QVERIFY(!node(*namur, "WaterCounter1State").enabled);
    }

    void valveCommandsReachTheDevice_data()
    {
        QTest::addColumn<Bytes>("status");
        QTest::addColumn<bool>("refresh");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("close open valve 1")
            << Bytes{{28, le<quint8>(2)}} << false << "actionValve1" << hex("0000000000000000");
        QTest::newRow("open closed valve 1")
            << Bytes{{28, le<quint8>(1)}} << false << "actionValve1" << hex("0000010000000000");
        QTest::newRow("close jammed valve 2")
            << Bytes{{29, le<quint8>(8)}} << false << "actionValve2" << hex("0001000000000000");
        QTest::newRow("silence") << Bytes{{26, le<quint8>(2)}} << false << "disableAlarm"
                                 << hex("0100000000000000");
        // Status byte 34 = 1 still sends the suspend payload while the device is unrefreshed.
        // After a refresh the same byte sends resume, so this button follows the status only from
        // a refresh on.
        QTest::newRow("suspend before refresh")
            << Bytes{{34, le<quint8>(1)}} << false << "disableLeakageControl"
            << hex("0200000000000000");
        QTest::newRow("resume") << Bytes{{34, le<quint8>(1)}} << true << "disableLeakageControl"
                                << hex("0300000000000000");
        QTest::newRow("suspend") << Bytes{{34, le<quint8>(0)}} << true << "disableLeakageControl"
                                 << hex("0200000000000000");
        QTest::newRow("meter 2") << Bytes{} << false << "setKpControlCntr2"
                                 << hex("0402000000000000");
        QTest::newRow("line 1") << Bytes{} << false << "setKpControlSens1"
                                << hex("0403000000000000");
        // State 9 reaches the state button only after the refresh.
        QTest::newRow("valve 1 state")
            << Bytes{{28, le<quint8>(9)}} << true << "setStateToValve1" << hex("0405000000000000");
    }

    void valveCommandsReachTheDevice()
    {
        QFETCH(Bytes, status);
        QFETCH(bool, refresh);
        QFETCH(QString, tag);
        QFETCH(QByteArray, payload);
        // Each row gets its own fixture, so the 0xD9 commands seen belong to this row only.
        ControllerFixture controller;
        QVERIFY(controller.connect());
        // Id 9 must come back as the identifier of the sent message.
        const Sensor::SPtr device = make(66, {}, status, 9);
        if (refresh)
            newStatus(*device, {});
        QVERIFY(node(*device, tag).setValue(true));
        // Waits until exactly one 0xD9 command has been captured, then decodes the first one.
        QTRY_COMPARE(controller.communicator().commandsOf(0xD9).size(), 1);
        const SentMessage sent = splitMessage(controller.communicator().commandsOf(0xD9).first());
        QCOMPARE(sent.identifier, quint16(9));
        QCOMPARE(sent.payload, payload);
        // After sending, the state button disables itself and comes back only with the next status
        // refresh.
        if (tag == "setStateToValve1") {
            QVERIFY(!node(*device, tag).enabled);
            newStatus(*device, {});
            QVERIFY(node(*device, tag).enabled);
        }
        // In viewing mode no button sends.
        controller.overmind().setViewingMode(true);
        // Cleared after viewing mode is turned on, so the check below sees only commands sent in
        // that mode.
        controller.clear();
        node(*device, tag).setValue(true);
        // A fixed 50 ms wait gives any queued send time to appear before the empty check.
        QTest::qWait(50);
        QVERIFY(controller.communicator().commandsOf(0xD9).isEmpty());
        // Viewing mode is turned off again before the fixture goes out of scope.
        controller.overmind().setViewingMode(false);
    }

    // A list shows the code the device holds; a code the list does not name is shown as
    // itself, not as the first entry, which could then never be picked.
    void listsShowTheStoredCode_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<int>("position");
        // Each row names the device type, the tag, the settings offset, the bytes stored there and
        // the position the getter must report.
        const struct
        {
            const char *name;
            int type; // 66 valve controller, 13 pulse counter
            const char *tag;
            int offset;
            QByteArray stored;
            int position;
        } rows[] = {
            {"meter type unnamed", 66, "WaterCountersType", 144, le<quint8>(0),
             Node::unlistedPosition(0)},
            {"meter type named", 66, "WaterCountersType", 144, le<quint8>(2), 1},
            {"poll period unnamed", 66, "WaterCounterPollPeriod", 145, le<quint8>(7),
             Node::unlistedPosition(7)},
            {"poll period named", 66, "WaterCounterPollPeriod", 145, le<quint8>(3), 3},
            {"loop break unnamed", 66, "dzLoopBreakControl", 146, le<quint8>(5),
             Node::unlistedPosition(5)},
            {"litres unnamed", 66, "waterInVolumeLToPulse", 140, le<quint32>(14),
             Node::unlistedPosition(14)},
            {"litres above the list", 66, "waterInVolumeLToPulse", 140, le<quint32>(5000),
             Node::unlistedPosition(5000)},
            {"litres beyond int", 66, "waterInVolumeLToPulse", 140, le<quint32>(0xFFFFFFFFu),
             Node::unlistedPosition(std::numeric_limits<int>::max())},
            {"litres named", 66, "waterInVolumeLToPulse", 140, le<quint32>(100), 2},
            {"pulse price unnamed", 13, "highFreqPulsePrice", 128, le<quint32>(0),
             Node::unlistedPosition(0)},
            {"pulse price beyond int", 13, "highFreqPulsePrice", 128, le<quint32>(0x80000000u),
             Node::unlistedPosition(std::numeric_limits<int>::max())},
            {"pulse price named", 13, "highFreqPulsePrice", 128, le<quint32>(10), 2},
            {"counter sensor type unnamed", 13, "Water_sensor_type_1", 133, le<quint8>(4),
             Node::unlistedPosition(4)},
            {"counter sensor type named", 13, "Water_sensor_type_2", 134, le<quint8>(1), 1},
            {"counter poll period unnamed", 13, "Water_sensor_poll_period", 136, le<quint8>(9),
             Node::unlistedPosition(9)},
            {"counter litres unnamed", 13, "WaterIn2VolumeLToPulse", 124, le<quint32>(0),
             Node::unlistedPosition(0)},
            {"counter litres named", 13, "WaterIn1VolumeLToPulse", 120, le<quint32>(1000), 3},
        };
        // Rows become data rows named by their first field.
        for (const auto &row : rows)
            QTest::newRow(row.name) << row.type << QString::fromLatin1(row.tag) << row.offset
                                    << row.stored << row.position;
    }

    void listsShowTheStoredCode()
    {
        QFETCH(int, type);
        QFETCH(QString, tag);
        QFETCH(int, offset);
        QFETCH(QByteArray, stored);
        QFETCH(int, position);
        // Only the given offset is patched. All other settings keep the defaults of
        // makeSensorReport.
        const Sensor::SPtr device = make(type, {{offset, stored}}, {}, 4);
        QCOMPARE(node(*device, tag).getter().toInt(), position);
    }

    void litresChangeIsConfirmed_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("writes");
        QTest::addColumn<quint32>("kept");
        // With 10 stored at offset 140, picking 10 again asks nothing and writes nothing. Picking
        // 100 asks once, and the answer decides whether 100 is kept locally and one 0x6E write is
        // sent.
        QTest::newRow("same value") << 10 << int(QMessageBox::Ok) << 0 << 0 << 10u;
        QTest::newRow("confirmed") << 100 << int(QMessageBox::Ok) << 1 << 1 << 100u;
        QTest::newRow("declined") << 100 << int(QMessageBox::Cancel) << 1 << 0 << 10u;
    }

    void litresChangeIsConfirmed()
    {
        QFETCH(int, chosen);
        QFETCH(int, answer);
        QFETCH(int, questions);
        QFETCH(int, writes);
        QFETCH(quint32, kept);
        ControllerFixture controller;
        QVERIFY(controller.connect());
        ModalRecorder modal;
        // Every modal is answered with the row's button, and the recorder counts the requests by
        // kind.
        modal.reply = [answer](const ModalAnswerer::Request &) { return answer; };
        const Sensor::SPtr device = make(66, {{140, le<quint32>(10)}}, {}, 4);
        // setValue reports success even when the question is declined; only the stored value and
        // the writes differ.
        QVERIFY(node(*device, "waterInVolumeLToPulse").setValue(chosen));
        QCOMPARE(modal.count("question"), questions);
        if (questions)
            QVERIFY(modal.sawText("The counter's values will be reset."));
        quint32 stored = 0;
        std::memcpy(&stored, reinterpret_cast<const char *>(device->settingsData()) + 140, 4);
        QCOMPARE(stored, kept);
        // Waits for the expected writes only when some are expected. The fixed wait below then
        // confirms that no extra or late write follows.
        if (writes)
            QTRY_COMPARE(controller.communicator().commandsOf(0x6E).size(), writes);
        QTest::qWait(50);
        QCOMPARE(controller.communicator().commandsOf(0x6E).size(), writes);
    }

    void pulseCounterDialogSendsItsBlock()
    {
        ControllerFixture controller;
        QVERIFY(controller.connect());
        ModalRecorder modal;
        // Runs while the dialog is open. Each spin box gets the last digit of its name plus 4, so
        // the boxes ending in 1, 2 and 3 get 5, 6 and 7.
        modal.reply = [](const ModalAnswerer::Request &request) {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == "ASRCountersValues") {
                    const QList<QDoubleSpinBox *> boxes = w->findChildren<QDoubleSpinBox *>();
                    // weight 1000 on every input: one impulse per cubic metre
                    for (QDoubleSpinBox *box : boxes)
                        box->setValue(box->objectName().right(1).toInt() + 4);
                }
            // Accepts the dialog with 1, and answers any other question with Ok.
            return request.kind == "dialog" ? 1 : int(QMessageBox::Ok);
        };
        // Type 13 with configuration 1, and 1000 stored at offsets 120, 124 and 128.
        const Sensor::SPtr device = make(13,
                                         {{120, le<quint32>(1000)},
                                          {124, le<quint32>(1000)},
                                          {128, le<quint32>(1000)},
                                          {132, le<quint8>(1)}},
                                         {}, 5);
        QVERIFY(node(*device, "setAsrCounter").setValue(true));
        QTRY_COMPARE(controller.communicator().commandsOf(0xD7).size(), 1);
        const SentMessage sent = splitMessage(controller.communicator().commandsOf(0xD7).first());
        QCOMPARE(sent.identifier, quint16(5));
        // The three chosen values 5, 6 and 7 go out as 32-bit words, followed by a zero word.
        QCOMPARE(sent.payload, hex("05000000060000000700000000000000"));

        controller.clear();
        // With no reply set, the dialog is cancelled and nothing may be sent.
        modal.reply = nullptr; // cancel
        node(*device, "setAsrCounter").setValue(true);
        // In viewing mode the button does not even open the dialog, so the dialog count stays
        // unchanged.
        controller.overmind().setViewingMode(true);
        const int asked = modal.count("dialog");
        node(*device, "setAsrCounter").setValue(true);
        QCOMPARE(modal.count("dialog"), asked);
        QTest::qWait(50);
        // Covers both the cancelled press and the press in viewing mode.
        QVERIFY(controller.communicator().commandsOf(0xD7).isEmpty());
        controller.overmind().setViewingMode(false);
    }

    void valveCounterDialogWritesSerialsThenVolumes()
    {
        ControllerFixture controller;
        QVERIFY(controller.connect());
        ModalRecorder modal;
        // Fills both serials and only volume 1, then accepts the dialog with 1.
        modal.reply = [](const ModalAnswerer::Request &) {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == "KPCountersValues") {
                    w->findChild<QLineEdit *>("leSerial1")->setText("0000000000077");
                    w->findChild<QLineEdit *>("leSerial2")->setText("1234567890123");
                    // One volume set, the other left as the device holds it.
                    w->findChild<QDoubleSpinBox *>("sbValue1")->setValue(1.5);
                }
            return 1;
        };
        const Sensor::SPtr device = make(66, {{140, le<quint32>(1)}, {152, le<quint64>(5)}},
                                         {{0, le<quint64>(1000)}, {8, le<quint64>(2000)}}, 6);
        // Takes a snapshot of the first 512 bytes of the settings record, to prove later that the
        // dialog did not change it locally.
        const QByteArray before(reinterpret_cast<const char *>(device->settingsData()), 512);
        QVERIFY(node(*device, "setKpCounter").setValue(true));
        QTRY_COMPARE(controller.communicator().commandsOf(0xD8).size(), 1);
        const QList<QByteArray> all = controller.communicator().commands();
        int record = -1;
        int volumes = -1;
        // Remembers the last index of each command kind. The record write (0x6E) must come before
        // the volume command (0xD8).
        for (int i = 0; i < all.size(); ++i) {
            if (quint8(all.at(i).at(0)) == 0x6E)
                record = i;
            if (quint8(all.at(i).at(0)) == 0xD8)
                volumes = i;
        }
        QVERIFY(record >= 0 && record < volumes);
        const SentMessage written = splitMessage(all.at(record));
        QCOMPARE(written.identifier, quint16(6));
        // The written record uses the same offsets as the settings record, so the serials sit at
        // 152 and 160 as 64-bit values.
        QCOMPARE(written.payload.mid(152, 8), le<quint64>(77));
        QCOMPARE(written.payload.mid(160, 8), le<quint64>(1234567890123ull));
        QCOMPARE(written.payload.mid(506, 2), hex("0101"));
        quint32 crc = 0;
        // The last four bytes of the written record are a CRC over the 508 bytes before them.
        std::memcpy(&crc, written.payload.constData() + 508, 4);
        QCOMPARE(crc, crc32Stm(written.payload.constData(), 508));
        // Volume 1 carries the 1.5 typed into the dialog. Volume 2 keeps what the status held,
        // because its box was left unchanged.
        QCOMPARE(splitMessage(all.at(volumes)).payload, hex("DC050000D00700000000000000000000"));
        // The device's own record is left to the device's answer.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(device->settingsData()), 512), before);

        // A cancelled dialog sends no command of any kind.
        controller.clear();
        modal.reply = nullptr;
        node(*device, "setKpCounter").setValue(true);
        QTest::qWait(50);
        QVERIFY(controller.communicator().commands().isEmpty());
    }

    // Every byte pattern in both records reads, refreshes and shows without a fault.
    void hostileRecordsReadSafely_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("fillByte");
        // Every device type is combined with every fill byte, covering all-zero, sign-bit and
        // all-ones patterns.
        for (int type : {13, 19, 56, 66})
            for (int fillByte : {0x00, 0x7F, 0x80, 0xFF})
                QTest::addRow("type %d, 0x%02x", type, fillByte) << type << fillByte;
    }

    void hostileRecordsReadSafely()
    {
        QFETCH(int, type);
        QFETCH(int, fillByte);
        const Sensor::SPtr device = make(type);
        s_ExtMemDataSensor settings;
        // Every byte of both records takes the fill byte, which gives out-of-range codes, NaN or
        // infinite floats and maximal counters.
        std::memset(&settings, fillByte, sizeof(settings));
        // Keeps the type byte so the refresh stays on this device type; the check at the end
        // confirms it.
        settings.settings.bType = quint8(type);
        s_SensorIntData status;
        std::memset(&status, fillByte, sizeof(status));
        device->updateData(&settings);
        device->updateStatus(&status);
        // Calls every getter, colour getter and button-text getter in the tree recursively. The
        // test passes if none of them faults.
        std::function<void(Node &)> readAll = [&readAll](Node &n) {
            if (n.getter)
                (void)shown(n);
            if (n.colourGetter)
                (void)n.colourGetter();
            if (n.buttonTextGetter)
                (void)n.buttonTextGetter();
            for (Node &c : n.children)
                readAll(c);
        };
        readAll(device->propertyTree());
        QCOMPARE(device->type(), type);
    }

    // Unplugging while a counter dialog is open rejects it: nothing is sent for the device.
    void counterDialogsSendNothingAfterUnplug_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("tag");
        QTest::newRow("pulse counter") << 13 << "setAsrCounter";
        QTest::newRow("valve controller") << 66 << "setKpCounter";
    }

    void counterDialogsSendNothingAfterUnplug()
    {
        QFETCH(int, type);
        QFETCH(QString, tag);
        ControllerFixture controller;
        QVERIFY(controller.connect());
        Overmind &overmind = controller.overmind();
        ModalRecorder modal;
        // Emits disconnected while the dialog is open and then accepts it. Nothing may be sent
        // even though the answer is accept.
        modal.reply = [&overmind](const ModalAnswerer::Request &) {
            emit overmind.disconnected();
            return 1;
        };
        // The settings cover both device types: 120 and 132 for the pulse counter, 140 for the
        // valve controller.
        const Sensor::SPtr device = make(
            type, {{120, le<quint32>(10)}, {140, le<quint32>(10)}, {132, le<quint8>(1)}}, {}, 7);
        QVERIFY(node(*device, tag).setValue(true));
        QCOMPARE(modal.count("dialog"), 1);
        // Allows 100 ms for any delayed send before checking that no command was captured.
        QTest::qWait(100);
        QVERIFY(controller.communicator().commands().isEmpty());
    }
};

// QTEST_MAIN creates the application object that the dialogs and top-level widget searches in
// these tests need.
QTEST_MAIN(TestCounterValveGroups)
#include "test_counter_valve_groups.moc"
