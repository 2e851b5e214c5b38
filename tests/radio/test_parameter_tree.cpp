/*
 * Qt Test cases for the property tree that Sensor builds from a full sensor report. They cover
 * which groups and nodes appear for each device type and version, how enumeration nodes map stored
 * codes to list positions, how texts and colours follow power, case and status bytes, and how
 * setters write back into the settings record. Build collects the inputs of a report; report turns
 * it into s_FullSensorData with raw byte overrides and a fresh CRC, and make wraps that in a
 * Sensor with id 3. Cases look nodes up with find and read them through shown and colourOf, which
 * use the node's own getters. initTestCase registers the type names and makes sure a Logger
 * instance exists before any device is built.
 */
#include "RadioReports.h"

#include "app/DeviceTypeNames.h"
#include "app/Logger.h"
#include "app/Overmind.h"
#include "link/Crc.h"
#include "propertyeditor/QtEnumPropertyManager.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"
#include "radio/Sensor.h"
#include "radio/UnknownCode.h"
#include "radio/params/SensorValueRoutines.h"

#include <QSignalSpy>
#include <QTest>
#include <cstddef>
#include <cstring>
#include <memory>

using Node = Sensor::SensorProperty;
using R = SensorValueRoutines;

namespace {
using Bytes = QMap<int, int>;

// Inputs for one sensor report. The defaults are type 4, zone type 2, no flags, 3300 mV, firmware
// 1.10 and hardware 1.0. Braced forms such as {4} or {4, 3} go through the constructor.
struct Build
{
    Build(int type = 4, quint16 zone = 2) : type(type), zone(zone) {}

    int type;
    quint16 zone;
    quint32 flags = 0;
    quint16 millivolts = 3300;
    // report reads indices 0 and 1, so both vectors need at least two entries.
    QVector<int> firmware{1, 10}; // major, minor
    QVector<int> hardware{1, 0};
    // Raw overrides keyed by byte offset into the status struct. They are applied after the
    // version fields, so they can overwrite them.
    Bytes statusBytes;
    Bytes settingsBytes; // by settings offset, 72 to 311: the part a report carries
};

// Steps run in a fixed order: fill the report fields, stamp the versions, apply the raw status
// bytes, apply the settings bytes, then recompute the CRC. The CRC must come last, or the
// overrides would leave a report whose CRC no longer matches its bytes.
s_FullSensorData report(const Build &build)
{
    SensorReportFields fields;
    fields.type = build.type;
    fields.zoneType = build.zone;
    fields.flags = build.flags;
    fields.supplyMillivolts = build.millivolts;
    s_FullSensorData data = makeSensorReport(fields);
    data.status.firmwareMajor = quint8(build.firmware.at(0));
    data.status.firmwareMinor = quint8(build.firmware.at(1));
    data.status.hardwareMajor = quint8(build.hardware.at(0));
    data.status.hardwareMinor = quint8(build.hardware.at(1));
    auto *status = reinterpret_cast<quint8 *>(&data.status);
    for (auto it = build.statusBytes.cbegin(); it != build.statusBytes.cend(); ++it)
        status[it.key()] = quint8(it.value());
    auto *settings = reinterpret_cast<quint8 *>(&data.settings);
    for (auto it = build.settingsBytes.cbegin(); it != build.settingsBytes.cend(); ++it)
        settings[it.key() - 72] = quint8(it.value());
    // The CRC covers every byte of the report before the crc32 member.
    data.crc32 = crc32Stm(&data, offsetof(s_FullSensorData, crc32));
    return data;
}

Sensor::SPtr make(const Build &build)
{
    const s_FullSensorData data = report(build);
    // Every device in these cases has id 3, which is also the id in the log texts checked in
    // refreshSignalsAndLogOrder.
    return std::make_shared<Sensor>(3, &data);
}

// Returns the tags of the direct children in order, so comparisons also check the order.
QStringList childTags(const Node &group)
{
    QStringList tags;
    for (const Node &child : group.children)
        tags << child.tag;
    return tags;
}

// Searches the device's own tree from propertyTree(), so setters and enabled changes made through
// the returned pointer act on that device.
Node *find(Sensor &device, const QString &tag)
{
    return Sensor::findProperty(device.propertyTree(), tag);
}

// A node's value as the view shows it: enumerations by caption.
QString shown(const Node &node)
{
    // An enumeration getter returns a list position, not a stored code.
    if (node.kind == Node::Enumeration) {
        // A code the list lacks is named by its number, as the view names it.
        const int position = node.getter().toInt();
        if (Node::isUnlisted(position))
            return UnknownCode::caption(Node::unlistedCode(position));
        // QStringList::value gives an empty string for a position outside the list.
        return node.captionsGetter().value(position);
    }
    // Any other kind is shown as its getter's value converted to text.
    return node.getter().toString();
}

QColor colourOf(const Node &node)
{
    // A node without a colour getter counts as transparent, which is what the rows expecting no
    // colour compare against.
    return node.colourGetter ? node.colourGetter() : QColor(Qt::transparent);
}
} // namespace

class TestParameterTree : public QObject
{
    Q_OBJECT
    std::unique_ptr<Logger> logger;

private slots:
    void initTestCase()
    {
        // Type names are registered once before any device is built. A Logger is created only when
        // none exists yet, and the test object then owns it.
        initDeviceTypeNames();
        if (!Logger::instance())
            logger = std::make_unique<Logger>();
    }

    void rootGroupsFollowTheType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("rootTags");
        QTest::addColumn<QStringList>("powerTags");
        // In every row the root starts with general and main. pwrGroup comes third unless the type
        // replaces it, as the socket and the valve controller do, and any extra groups follow the
        // base ones.
        const QStringList base{"general", "main", "pwrGroup"};
        QTest::newRow("no reserve source")
            << 6 << base + QStringList{"ik_group"} << QStringList{"pwrGroup", "main_voltage"};
        QTest::newRow("with reserve source")
            << 2 << base + QStringList{"ip_group"}
            << QStringList{"pwrGroup", "main_voltage", "reserve_power_state"};
        // Type 12 gets only the base groups.
        QTest::newRow("unknown code falls back")
            << 12 << base << QStringList{"pwrGroup", "main_voltage"};
        QTest::newRow("key fob") << 11
                                 << (base +
                                     QStringList{"Keychain_Partition_group", "Keychain_group"})
                                 << QStringList{"pwrGroup", "main_voltage"};
        QTest::newRow("relay module") << 14 << (base + QStringList{"RM_out", "RM_kc"})
                                      << QStringList{"main_power_supply", "main_power_stat",
                                                     "main_voltage", "reserve_power_state"};
        QTest::newRow("mains relay")
            << 15 << (base + QStringList{"RM_out"})
            << QStringList{"main_power_stat", "main_voltage", "reserve_power_state"};
        QTest::newRow("accumulator")
            << 49 << (base + QStringList{"ost_group", "ost24_group"})
            << QStringList{"accum_state", "main_voltage", "reserve_power_state"};
        // The repeater adds no group of its own, but its power group lists reserve_power_state
        // first and adds an accumulator voltage.
        QTest::newRow("repeater accumulator")
            << 30 << base
            << QStringList{"reserve_power_state", "main_voltage", "accum_state", "accum_voltage"};
        // An empty power list means the third root child is not checked. The valve controller's
        // third child is KPPower_group, which holds its own power nodes.
        QTest::newRow("socket has no power group")
            << 57 << QStringList{"general", "main", "rozetka_group"} << QStringList();
        QTest::newRow("valve controller brings its own")
            << 66 << QStringList{"general",          "main",     "KPPower_group",
                                 "KPCounters_group", "KP_group", "KPTaps_group"}
            << QStringList{"mainVoltage", "extPower", "AccState", "AccVoltage_mV"};
    }
    void rootGroupsFollowTheType()
    {
        QFETCH(int, type);
        QFETCH(QStringList, rootTags);
        QFETCH(QStringList, powerTags);
        Sensor::SPtr device = make({type});
        const Node root = device->properties();
        // A Sensor root has an empty tag and the caption "root", while a Loop's root carries
        // "root" as its tag.
        QCOMPARE(root.tag, QString());
        QCOMPARE(root.caption, QStringLiteral("root"));
        QCOMPARE(childTags(root), rootTags);
        // The general group's children are the same, in the same order, for every row.
        QCOMPARE(childTags(root.children.at(0)),
                 (QStringList{"partition", "parent", "setRetranslator", "serial", "type", "name",
                              "rssi"}));
        // The third root child is pwrGroup in most rows and KPPower_group for the valve
        // controller.
        if (!powerTags.isEmpty())
            QCOMPARE(childTags(root.children.at(2)), powerTags);
        // The group is found by its tag, never its first child of the same tag.
        if (Node *power = find(*device, QStringLiteral("pwrGroup")))
            QCOMPARE(power->kind, Node::Group);
    }

    void mainGroupFollowsTypeAndVersions_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVector<int>>("hardware");
        QTest::addColumn<QStringList>("tags");
        const QVector<int> hw1{1, 0};
        // Type 4 offers a zone choice and a bell. Type 13 has a single zone type, so no zone_type
        // node appears. Type 2 adds the case-open check, and type 20 gains the wall nodes only
        // from hardware 3.0, so 2.9 is not enough.
        QTest::newRow("contact") << 4 << hw1
                                 << QStringList{"sensorEnabled", "zone_type", "Hull_status",
                                                "indication", "bell_mode"};
        QTest::newRow("one zone type, no choice")
            << 13 << hw1 << QStringList{"sensorEnabled", "Hull_status", "indication"};
        QTest::newRow("heat detector, case check")
            << 2 << hw1
            << QStringList{"sensorEnabled", "min_case_Open_Check", "Hull_status", "indication"};
        QTest::newRow("display below 3.0")
            << 20 << QVector<int>{2, 9} << QStringList{"sensorEnabled"};
        QTest::newRow("display from 3.0")
            << 20 << QVector<int>{3, 0}
            << QStringList{"sensorEnabled", "wallControl", "wallCase_status"};
        QTest::newRow("outdoor siren")
            << 69 << hw1 << QStringList{"sensorEnabled", "wallControl", "wallCase_status"};
        QTest::newRow("glass break: no indication, no bell")
            << 32 << hw1 << QStringList{"sensorEnabled", "zone_type", "Hull_status"};
        QTest::newRow("valve controller: no indication")
            << 66 << hw1 << QStringList{"sensorEnabled", "Hull_status"};
        QTest::newRow("key fob") << 11 << hw1 << QStringList{"sensorEnabled"};
        QTest::newRow("alarm and fire")
            << 21 << hw1 << QStringList{"sensorEnabled", "zone_type", "Hull_status", "indication"};
    }
    void mainGroupFollowsTypeAndVersions()
    {
        QFETCH(int, type);
        QFETCH(QVector<int>, hardware);
        QFETCH(QStringList, tags);
        // Build{type} keeps the default zone type 2.
        Build build{type};
        build.hardware = hardware;
        Sensor::SPtr device = make(build);
        QCOMPARE(childTags(*find(*device, QStringLiteral("main"))), tags);
    }

    void zoneTypeChoiceStoresTheCode_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QVector<int>>("codes");
        // Each row pairs the captions with the stored codes behind them. For type 21, "Alarm"
        // stores 3 and "Fire" stores 5.
        QTest::newRow("alarm and fire") << 21 << QStringList{"Alarm", "Fire"} << QVector<int>{3, 5};
        QTest::newRow("security types")
            << 4 << QStringList{"Security", "Alarm", "Enter"} << QVector<int>{2, 3, 4};
        QTest::newRow("every kind")
            << 9 << QStringList{"Security", "Alarm", "Enter", "Fire", "Water"}
            << QVector<int>{2, 3, 4, 5, 6};
    }
    void zoneTypeChoiceStoresTheCode()
    {
        QFETCH(int, type);
        QFETCH(QStringList, captions);
        QFETCH(QVector<int>, codes);
        // Zone type 0 is outside all three lists, so the first read goes through the unlisted
        // position.
        Sensor::SPtr device = make({type, 0});
        Node *zone = find(*device, QStringLiteral("zone_type"));
        QVERIFY(zone);
        QCOMPARE(zone->captionsGetter(), captions);
        QCOMPARE(zone->valuesGetter().size(), codes.size());
        // A stored code the list lacks is shown as that code, never as the first caption.
        QCOMPARE(zone->getter().toInt(), Node::unlistedPosition(device->zoneType()));
        // Walks the positions from last to first, so each setter call moves the stored code. For
        // type 21, position 1 stores 5, then position 0 stores 3.
        for (int position = codes.size() - 1; position >= 0; --position) {
            zone->setter(zone->valuesGetter().at(position));
            QCOMPARE(int(device->zoneType()), codes.at(position));
            QCOMPARE(zone->getter().toInt(), position);
        }
        // The loop ends with codes.first() stored, and a value one past the list must leave it
        // there.
        zone->setter(codes.size());
        QCOMPARE(int(device->zoneType()), codes.first());
    }

    void indicationMapsCodesToPositions_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("caption");
        // The device window's captions; a code outside them is an entry of its own.
        QTest::newRow("0 unknown") << 0 << "Unknown (0)";
        QTest::newRow("1") << 1 << "Auto";
        QTest::newRow("2") << 2 << "Always on";
        QTest::newRow("3") << 3 << "Always off";
        QTest::newRow("4 unknown") << 4 << "Unknown (4)";
    }
    void indicationMapsCodesToPositions()
    {
        QFETCH(int, stored);
        QFETCH(QString, caption);
        Sensor::SPtr device = make({4});
        // Writes the stored code directly, without going through the node.
        device->setLedMode(quint16(stored));
        Node *indication = find(*device, QStringLiteral("indication"));
        QCOMPARE(shown(*indication), caption);
        // Position 2, "Always off", stores code 3: each listed position p stores code p + 1.
        indication->setter(2);
        QCOMPARE(int(device->ledMode()), 3);
        indication->setter(3); // a value without a caption stores nothing
        QCOMPARE(int(device->ledMode()), 3);
    }

    void caseOpenCheckFollowsFirmware_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QVector<int>>("firmware");
        QTest::addColumn<bool>("enabled");
        // Type 5 keeps the check at settings offset 120 and type 2 at offset 128. The check is
        // enabled from firmware 1.29 up, so 1.28 is off while 1.29 and 2.0 are on.
        QTest::newRow("5 at 1.28") << 5 << 120 << QVector<int>{1, 28} << false;
        QTest::newRow("5 at 1.29") << 5 << 120 << QVector<int>{1, 29} << true;
        QTest::newRow("2 at 2.0") << 2 << 128 << QVector<int>{2, 0} << true;
        QTest::newRow("2 at 1.28") << 2 << 128 << QVector<int>{1, 28} << false;
    }
    void caseOpenCheckFollowsFirmware()
    {
        QFETCH(int, type);
        QFETCH(int, offset);
        QFETCH(QVector<int>, firmware);
        QFETCH(bool, enabled);
        Build build{type};
        build.firmware = firmware;
        // 0xF0 fills the upper bits, so the test can show that the setter turns 0xF0 into 0xF1 and
        // touches only bit 0.
        build.settingsBytes[offset] = 0xF0;
        Sensor::SPtr device = make(build);
        Node *check = find(*device, QStringLiteral("min_case_Open_Check"));
        QCOMPARE(check->enabled, int(enabled));
        check->setter(true);
        QCOMPARE(int(R::settingsByte(*device, offset)), 0xF1); // only bit 0 changes
        QCOMPARE(check->getter().toBool(), true);

        // A new status re-reads the firmware.
        Build older = build;
        // Moves the firmware to the other side of the 1.29 threshold and keeps the same settings
        // bytes.
        older.firmware = enabled ? QVector<int>{1, 28} : QVector<int>{1, 29};
        const s_FullSensorData next = report(older);
        // The check pointer taken before this call is read again afterwards, so the test relies on
        // updateStatus adjusting the existing node in place.
        device->updateStatus(&next.status);
        QCOMPARE(check->enabled, int(!enabled));
    }

    void powerGroupsAtTheirThresholds_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("millivolts");
        QTest::addColumn<quint32>("flags");
        QTest::addColumn<Bytes>("statusBytes");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        const QColor none(Qt::transparent);
        const QColor warning = R::WarningColour;
        const quint32 lost = 1u << 6;
        const quint32 mainFault = 1u << 2;
        const quint32 reserveFault = 1u << 1;
        const Bytes noBytes;
        // The main supply threshold is 2100 mV. At 2050 mV the group reads "Absence" in the
        // warning colour with the voltage shown as "0 V"; at 2100 mV it reads "Ok" and "2.10 V".
        // The lost flag also gives "Absence" and "0 V", but with no colour.
        QTest::newRow("below 2.1 V") << 4 << 2050 << 0u << noBytes << "pwrGroup"
                                     << "Absence" << warning;
        QTest::newRow("below 2.1 V voltage") << 4 << 2050 << 0u << noBytes << "main_voltage"
                                             << "0 V" << none;
        QTest::newRow("at 2.1 V") << 4 << 2100 << 0u << noBytes << "pwrGroup"
                                  << "Ok" << none;
        QTest::newRow("at 2.1 V voltage") << 4 << 2100 << 0u << noBytes << "main_voltage"
                                          << "2.10 V" << none;
        QTest::newRow("lost") << 4 << 3300 << lost << noBytes << "pwrGroup"
                              << "Absence" << none;
        QTest::newRow("lost voltage") << 4 << 3300 << lost << noBytes << "main_voltage"
                                      << "0 V" << none;
        QTest::newRow("main fault") << 4 << 3300 << mainFault << noBytes << "pwrGroup"
                                    << "Fail" << warning;
        QTest::newRow("reserve ok") << 2 << 3300 << 0u << noBytes << "reserve_power_state"
                                    << "Ok" << none;
        QTest::newRow("reserve fault")
            << 2 << 3300 << reserveFault << noBytes << "reserve_power_state"
            << "Fail" << warning;
        // A key fob words it "Absent" and still shows its 2.05 V. With the lost flag it stays
        // "Ok".
        QTest::newRow("key fob low") << 11 << 2050 << 0u << noBytes << "pwrGroup"
                                     << "Absent" << warning;
        QTest::newRow("key fob low voltage") << 11 << 2050 << 0u << noBytes << "main_voltage"
                                             << "2.05 V" << none;
        QTest::newRow("key fob lost") << 11 << 3300 << lost << noBytes << "pwrGroup"
                                      << "Ok" << none;
        QTest::newRow("mains relay absent has no caption")
            << 15 << 2000 << 0u << noBytes << "main_power_stat"
            << "" << warning;
        QTest::newRow("mains relay ok") << 15 << 3300 << 0u << noBytes << "main_power_stat"
                                        << "Ok" << none;
        // Each type reads its state from its own status byte: the accumulator at 16, type 50 at
        // 17, and the repeater at 4 and 5.
        QTest::newRow("accumulator charging") << 49 << 3300 << 0u << Bytes{{16, 2}} << "accum_state"
                                              << "Charging" << none;
        QTest::newRow("accumulator power high")
            << 50 << 3300 << 0u << Bytes{{17, 3}} << "reserve_power_state"
            << "Power high" << none;
        QTest::newRow("repeater charging") << 30 << 3300 << 0u << Bytes{{4, 2}} << "accum_state"
                                           << "Charging" << none;
        QTest::newRow("repeater low voltage") << 30 << 3300 << 0u << Bytes{{4, 1}} << "accum_state"
                                              << "Low voltage" << warning;
        QTest::newRow("repeater norm power")
            << 30 << 3300 << 0u << Bytes{{5, 1}} << "reserve_power_state"
            << "Power norm" << none;
        QTest::newRow("repeater low power")
            << 30 << 3300 << 0u << Bytes{{5, 2}} << "reserve_power_state"
            << "Power low" << warning;
        // Status bytes 2 and 3 hold the millivolts low byte first. 0x03E8 is 1000 and shows "0 V",
        // while 0x03E9 is 1001 and shows "1.00 V", so the voltage is shown only above 1000 mV.
        QTest::newRow("accumulator at 1000 mV")
            << 30 << 3300 << 0u << Bytes{{2, 0xE8}, {3, 0x03}} << "accum_voltage"
            << "0 V" << none;
        QTest::newRow("accumulator at 1001 mV")
            << 30 << 3300 << 0u << Bytes{{2, 0xE9}, {3, 0x03}} << "accum_voltage"
            << "1.00 V" << none;
    }
    void powerGroupsAtTheirThresholds()
    {
        QFETCH(int, type);
        QFETCH(int, millivolts);
        QFETCH(quint32, flags);
        QFETCH(Bytes, statusBytes);
        QFETCH(QString, tag);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        Build build{type};
        build.millivolts = quint16(millivolts);
        build.flags = flags;
        build.statusBytes = statusBytes;
        Sensor::SPtr device = make(build);
        Node *power = find(*device, QStringLiteral("pwrGroup"));
        QVERIFY(power);
        Node *node = nullptr;
        // The group's first child is itself tagged pwrGroup and carries the summary text. Keeping
        // the first match picks that child and never a later node with the same tag.
        for (Node &child : power->children) {
            if (child.tag == tag && !node)
                node = &child;
        }
        QVERIFY(node);
        QCOMPARE(shown(*node), text);
        QCOMPARE(colourOf(*node), colour);
        // yellow is expected exactly when the warning colour came back, so reading the colour is
        // what raises the flag.
        QCOMPARE(device->colourFlags().yellow, colour == R::WarningColour);
    }

    void relayModuleSupplyChoice()
    {
        Build build{14};
        // Settings byte 112 picks the supply: 0 shows "Power battery", and the setter for "Power
        // external" writes 1.
        build.settingsBytes[112] = 0;
        build.flags = 1u << 1; // reserve fault: read as the main state on battery
        Sensor::SPtr device = make(build);
        Node *supply = find(*device, QStringLiteral("main_power_supply"));
        QCOMPARE(supply->captionsGetter(), (QStringList{"Power battery", "Power external"}));
        QCOMPARE(supply->getter().toInt(), 0);
        Node *state = find(*device, QStringLiteral("main_power_stat"));
        // The state getter returns a ReservePowerState value as an int.
        QCOMPARE(state->getter().toInt(), int(Sensor::ReservePowerState::FAIL));
        QCOMPARE(colourOf(*state), R::WarningColour);
        supply->setter(supply->valuesGetter().at(1));
        QCOMPARE(int(R::settingsByte(*device, 112)), 1);
        QCOMPARE(supply->getter().toInt(), 1);
        // The colour reads the byte at every call; the getters were chosen at build time.
        QCOMPARE(colourOf(*state), QColor(Qt::transparent));
    }

    void caseColourFollowsTheZoneTable_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QColor>("colour");
        // The colour of an open case follows the type's zone table: the alarm colour for type 4,
        // none for type 29 and the warning colour for type 3.
        QTest::newRow("security type open") << 4 << true << R::AlarmColour;
        QTest::newRow("security type closed") << 4 << false << QColor(Qt::transparent);
        QTest::newRow("leak type open") << 29 << true << QColor(Qt::transparent);
        QTest::newRow("fire type open") << 3 << true << R::WarningColour;
    }
    void caseColourFollowsTheZoneTable()
    {
        QFETCH(int, type);
        QFETCH(bool, open);
        QFETCH(QColor, colour);
        Build build{type};
        // Bit 3 of the flags is what the case node reads as open.
        build.flags = open ? (1u << 3) : 0;
        Sensor::SPtr device = make(build);
        Node *hull = find(*device, QStringLiteral("Hull_status"));
        QCOMPARE(shown(*hull),
                 open ? QStringLiteral("Case is open") : QStringLiteral("Case is close"));
        QCOMPARE(colourOf(*hull), colour);
        QCOMPARE(device->colourFlags().red, colour == R::AlarmColour);
        // Each new record forgets the flags until the colours are asked again.
        const s_SensorIntData status = device->status();
        // Feeding back the same status record is enough to clear both flags.
        device->updateStatus(&status);
        QVERIFY(!device->colourFlags().red && !device->colourFlags().yellow);
    }

    void wallAndCaseStates()
    {
        Build build{69};
        // Status byte 21 set to 3 reports both the wall detached and the case opened.
        build.statusBytes[21] = 3;
        Sensor::SPtr device = make(build);
        Node *wall = find(*device, QStringLiteral("wallCase_status"));
        QCOMPARE(shown(*wall), QStringLiteral("Wall detached, case opened"));
        QCOMPARE(colourOf(*wall), R::WarningColour);
        Node *control = find(*device, QStringLiteral("wallControl"));
        // Any non-zero value in byte 216 reads as true. The setter writes plain 0 or 1, so the
        // stored 7 is not kept.
        R::setSettingsByte(*device, 216, 7);
        QCOMPARE(control->getter().toBool(), true);
        control->setter(false);
        QCOMPARE(int(R::settingsByte(*device, 216)), 0);
        control->setter(true);
        QCOMPARE(int(R::settingsByte(*device, 216)), 1);
    }

    // Without a connection a setter changes only the record in memory.
    void setterStampsTheRecord()
    {
        Sensor::SPtr device = make({4});
        // The name is stored exactly as given, quotes included, and becomes the JSON key.
        find(*device, QStringLiteral("name"))->setter(QStringLiteral("Hall \"2\""));
        QCOMPARE(device->jsonKey(), QStringLiteral("Hall \"2\""));
        const s_ExtMemDataSensor *record = device->settingsData();
        // Setting a node also stamps the record with compatible and critical versions of 1 and a
        // zero reserved68.
        QCOMPARE(int(record->compatibleVersion), 1);
        QCOMPARE(int(record->criticalVersion), 1);
        QCOMPARE(record->reserved68, 0u);
        find(*device, QStringLiteral("sensorEnabled"))->setter(false);
        QVERIFY(!device->isEnabled());
        QVERIFY(find(*device, QStringLiteral("name"))->regExp.endsWith(QStringLiteral("{0,63}$")));
    }

    void bellSetterFollowsZoneTypeOfNewRecords()
    {
        // Zone type 2 starts with an editable bell.
        Sensor::SPtr device = make({4, 2});
        Node *bell = find(*device, QStringLiteral("bell_mode"));
        QVERIFY(bell->setter);
        bell->setter(true);
        QVERIFY(device->bellEnabled());

        s_ExtMemDataSensor record = *device->settingsData();
        record.settings.common.ZoneType = 3;
        // Switching the record to zone type 3 empties the setter on the same node pointer.
        device->updateData(&record);
        QVERIFY(!bell->setter);
        // The node is locked; the stored bit stays as the device holds it.
        QVERIFY(device->bellEnabled());

        record.settings.common.ZoneType = 4;
        // Clearing bit 0 of the common flags is what turns bellEnabled off once zone type 4
        // restores the setter.
        record.settings.common.flags &= ~1u;
        device->updateData(&record);
        QVERIFY(bell->setter);
        QVERIFY(!device->bellEnabled());

        // A device created with zone type 3 starts with the bell locked.
        Sensor::SPtr alarm = make({4, 3});
        QVERIFY(!find(*alarm, QStringLiteral("bell_mode"))->setter);
    }

    void refreshSignalsAndLogOrder()
    {
        Sensor::SPtr device = make({5});
        QStringList order;
        QObject scope; // the log connection must end with this test
        // Only the update lines are kept, so other log messages do not disturb the order.
        connect(Logger::instance(), &Logger::message, &scope,
                [&order](const QString &, logLevel_t, const QString &text) {
                    if (text.contains(QLatin1String("updated id")))
                        order << text;
                });
        connect(device.get(), &Sensor::dataUpdated, this, [&order] { order << "dataUpdated"; });
        connect(device.get(), &Sensor::statusUpdated, this, [&order] { order << "statusUpdated"; });
        const s_ExtMemDataSensor record = *device->settingsData();
        device->updateData(&record);
        const s_SensorIntData status = device->status();
        device->updateStatus(&status);
        // dataUpdated is emitted before the data log line, while statusUpdated is emitted only
        // after the status log line.
        QCOMPARE(order, (QStringList{"dataUpdated", "Data updated id: 3", "Status updated id: 3",
                                     "statusUpdated"}));
    }

    void treeOperations()
    {
        Sensor::SPtr device = make({4});
        const Node before = device->properties();
        // Takes the node's tag, then the tag of the group that must contain it. The value copy
        // made before this call keeps its old enabled state.
        Sensor::setPropertyEnabled(device->propertyTree(), QStringLiteral("indication"),
                                   QStringLiteral("main"), false);
        QCOMPARE(find(*device, QStringLiteral("indication"))->enabled, 0);
        Node copy = before;
        QCOMPARE(Sensor::findProperty(copy, QStringLiteral("indication"))->enabled, 1);
        // A node outside the named group is left alone.
        Sensor::setPropertyEnabled(device->propertyTree(), QStringLiteral("name"),
                                   QStringLiteral("main"), false);
        QCOMPARE(find(*device, QStringLiteral("name"))->enabled, 1);
        // applyToProperty calls the function only when both the node tag and the group tag match.
        // Of the three calls below, only the first matches.
        int calls = 0;
        const auto count = [&calls](Node &) { ++calls; };
        Sensor::applyToProperty(device->propertyTree(), QStringLiteral("name"),
                                QStringLiteral("general"), count);
        Sensor::applyToProperty(device->propertyTree(), QStringLiteral("name"),
                                QStringLiteral("nothing"), count);
        Sensor::applyToProperty(device->propertyTree(), QStringLiteral("nothing"),
                                QStringLiteral("general"), count);
        QCOMPARE(calls, 1);
    }

    void coEventsEnableTheirRows()
    {
        Build build{31};
        // With settings byte 142 at zero, the threshold row starts disabled.
        build.settingsBytes[142] = 0;
        Sensor::SPtr device = make(build);
        QCOMPARE(find(*device, QStringLiteral("max_co_threshold"))->enabled, 0);
        s_ExtMemDataSensor record = *device->settingsData();
        // The private settings start at settings offset 120, so byte 142 is raw index 22. Bit 4
        // there enables both the threshold and the hysteresis rows.
        record.settings.privateSettings.raw[142 - 120] = 1u << 4;
        device->updateData(&record);
        QCOMPARE(find(*device, QStringLiteral("max_co_threshold"))->enabled, 1);
        QCOMPARE(find(*device, QStringLiteral("COHysteresis"))->enabled, 1);
    }

    void statusTextsAndLists_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("fault");
        // Fault codes 1 and 5 have texts; 0 and 6 give an empty string.
        QTest::newRow("0") << 0 << "";
        QTest::newRow("1") << 1 << "No fault";
        QTest::newRow("5") << 5 << "Fault open circuit";
        QTest::newRow("6") << 6 << "";
    }
    void statusTextsAndLists()
    {
        QFETCH(int, code);
        QFETCH(QString, fault);
        Build build{14};
        // The test writes the code both into the status byte and into the settings byte that
        // output 1 reads. Output 0 is left at zero and must give no fault text.
        build.statusBytes[4 + 16] = code;
        build.settingsBytes[208 + 96] = quint8(code);
        Sensor::SPtr device = make(build);
        QCOMPARE(R::outputFaultText(*device, 1), fault);
        QCOMPARE(R::outputFaultText(*device, 0), QString());
        // The mode text is empty for codes above 5.
        QCOMPARE(R::outputModeText(*device, 1).isEmpty(), code > 5);
    }

    void relayPartitionList()
    {
        Overmind overmind;
        overmind.deviceInfo().init(0, 0, 0, 0);
        // The caption count is compared against the number of partition slots in the device info
        // set up just above.
        const int slotCount = overmind.deviceInfo().partitionIndices().size();
        QVERIFY(slotCount > 1);
        Build build{14};
        // With byte 113 at 2, the list has one caption per slot and starts with "Executive
        // devices". With 3, that first entry is gone and the list starts at "1".
        build.settingsBytes[113] = 2;
        Sensor::SPtr device = make(build);
        QStringList captions = R::relayPartitionCaptions(*device);
        QCOMPARE(captions.size(), slotCount);
        QCOMPARE(captions.first(), QStringLiteral("Executive devices"));
        R::setSettingsByte(*device, 113, 3);
        captions = R::relayPartitionCaptions(*device);
        QCOMPARE(captions.size(), slotCount - 1);
        QCOMPARE(captions.first(), QStringLiteral("1"));
    }

    // The old partition's pages learn of the move; the model keeps the device.
    void moveToPartitionAnnouncesAndKeepsTheDevice()
    {
        Overmind overmind;
        overmind.deviceInfo().init(0, 0, 0, 0);
        overmind.createSettingsObjects(true);
        PartitionModel *model = overmind.partitionModel();
        const s_FullSensorData data = report({4});
        // Registers the report under id 3, so model->sensor(3) returns the device the model built
        // from it.
        model->setFullSensorData(3, data);
        Sensor::SPtr device = model->sensor(3);
        QVERIFY(device);
        Partition *from = model->partition(device->partition());
        QSignalSpy removed(from, &Partition::sensorRemoved);
        QSignalSpy deleted(model, &PartitionModel::sensorRemoved);

        // Moving to the current partition does nothing and emits no signal.
        device->moveToPartition(device->partition());
        QCOMPARE(removed.count(), 0);

        // A real move emits sensorRemoved once on the old partition, but not on the model. The
        // model still maps id 3 to the same device object.
        device->moveToPartition(4);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(deleted.count(), 0);
        QCOMPARE(int(device->partition()), 4);
        QCOMPARE(model->sensor(3), device);
        QVERIFY(model->partition(4)->sensors().contains(device));
        QVERIFY(!from->sensors().contains(device));
        // The model still deletes a device its partition drops on its own.
        from = model->partition(4);
        // When a partition removes the device itself, the model emits sensorRemoved and forgets id
        // 3.
        from->removeSensor(device, false);
        QVERIFY(deleted.count() > 0);
        QVERIFY(!model->sensor(3));
    }
};

QTEST_MAIN(TestParameterTree)
#include "test_parameter_tree.moc"
