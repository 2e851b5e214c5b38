/*
 * Qt test suite that builds synthetic reports for output, climate, key fob and keypad device types
 * and checks the property rows each resulting Sensor shows: the displayed text, enabled flags,
 * encoded settings bytes, write counts and reactions to controller signals. A Build describes one
 * device, and report packs it into an s_FullSensorData. The device comes from make, as a
 * standalone Sensor, or from Controller::enrol, through a PartitionModel. find and shown read rows
 * as the view does, and WriteCounter counts writes from Logger lines. withBytes patches a copy of
 * the stored record so it can be fed back through updateData as a following device record.
 * initTestCase must run first, because WriteCounter connects to Logger::instance().
 */
#include "RadioReports.h"

#include "app/DeviceTypeNames.h"
#include "app/Logger.h"
#include "app/Overmind.h"
#include "link/Crc.h"
#include "pages/users/UserModel.h"
#include "pages/users/UserSettings.h"
#include "propertyeditor/QtEnumPropertyManager.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"
#include "radio/Sensor.h"
#include "radio/UnknownCode.h"
#include "radio/params/SensorControlEnums.h"
#include "radio/params/SensorValueRoutines.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>

using Node = Sensor::SensorProperty;
using R = SensorValueRoutines;

namespace {
using Bytes = QMap<int, int>;

// Description of one device report; the defaults are partition 1, zone type 1, firmware 1.10 and
// hardware 1.2.
struct Build
{
    Build(int type = 4) : type(type) {}

    int type;
    quint16 partition = 1;
    quint16 zone = 1;
    // report reads at(0) and at(1), so each version vector needs at least two entries.
    QVector<int> firmware{1, 10}; // major, minor
    QVector<int> hardware{1, 2};
    // Keys are byte offsets into data.status. They are applied after the version fields, so a key
    // on one of those offsets overrides it.
    Bytes statusBytes;
    Bytes settingsBytes; // by settings offset, 72 to 311
};

// Fills the common fields through makeSensorReport, then overrides the version bytes, then applies
// the raw byte overlays, and computes the checksum last so it covers every change.
s_FullSensorData report(const Build &build)
{
    SensorReportFields fields;
    fields.type = build.type;
    fields.partition = build.partition;
    fields.zoneType = build.zone;
    s_FullSensorData data = makeSensorReport(fields);
    data.status.firmwareMajor = quint8(build.firmware.at(0));
    data.status.firmwareMinor = quint8(build.firmware.at(1));
    data.status.hardwareMajor = quint8(build.hardware.at(0));
    data.status.hardwareMinor = quint8(build.hardware.at(1));
    // Status overlays are written raw, with no range check on the key.
    auto *status = reinterpret_cast<quint8 *>(&data.status);
    for (auto it = build.statusBytes.cbegin(); it != build.statusBytes.cend(); ++it)
        status[it.key()] = quint8(it.value());
    // Settings keys are shifted by 72, so the key 113 lands on byte 41 of data.settings.
    // R::settingsByte and withBytes use the unshifted numbering.
    auto *settings = reinterpret_cast<quint8 *>(&data.settings);
    for (auto it = build.settingsBytes.cbegin(); it != build.settingsBytes.cend(); ++it)
        settings[it.key() - 72] = quint8(it.value());
    // The CRC spans every byte before the crc32 member. Computing it before the overlays would
    // leave a checksum that does not match the report's content.
    data.crc32 = crc32Stm(&data, offsetof(s_FullSensorData, crc32));
    return data;
}

// A controller with partitions and an empty user table, as after a login.
struct Controller
{
    // The controller state every enrolled device and user-table test relies on.
    Overmind overmind;
    Controller()
    {
        // Device info and settings objects are created before any device is enrolled, so the model
        // and the user table exist.
        overmind.deviceInfo().init(0, 0, 0, 0);
        overmind.createSettingsObjects(true);
        // Sixteen output groups; the button second-mode list expects 17 captions, one for each
        // group plus "Off".
        overmind.setOutputGroupCount(16);
    }
    PartitionModel *model() { return overmind.partitionModel(); }
    // A device enrolled through the model, as the device's report makes it.
    Sensor::SPtr enrol(const Build &build, quint16 id = 5)
    {
        // The model builds the device from the report under the given id; the sensor is then read
        // back from the model, and tests check it is non-null.
        model()->setFullSensorData(id, report(build));
        return model()->sensor(id);
    }
    UserSettings *addUser(quint8 id, const QString &name)
    {
        // A user with no parent, handed to the user table; addUser's result is returned as is.
        auto *user = new UserSettings(nullptr, id);
        user->setName(name);
        return overmind.userModel()->addUser(user);
    }
};

// A device outside any model: no partition, user table or controller signals unless a Controller
// already exists.
Sensor::SPtr make(const Build &build)
{
    const s_FullSensorData data = report(build);
    return std::make_shared<Sensor>(3, &data);
}

// Searches the whole property tree by tag. Tests use a null result to prove a row is absent.
Node *find(Sensor &device, const QString &tag)
{
    return Sensor::findProperty(device.propertyTree(), tag);
}

// Renders a row as the view does: an enumeration maps its position to a caption, and any other
// kind uses the getter's text.
QString shown(const Node &node)
{
    if (node.kind == Node::Enumeration) {
        // A code the list lacks is named by its number, as the view names it.
        const int position = node.getter().toInt();
        if (Node::isUnlisted(position))
            return UnknownCode::caption(Node::unlistedCode(position));
        // QStringList::value returns an empty string past the end, which is why a siren mode of 4
        // shows "".
        return node.captionsGetter().value(position);
    }
    return node.getter().toString();
}

// Counts the records a device writes, by the line every write logs.
class WriteCounter : public QObject
{
public:
    // Connects to the current Logger, which initTestCase guarantees. Creating the counter after
    // setup keeps enrolment writes out of the count.
    WriteCounter()
    {
        connect(Logger::instance(), &Logger::message, this,
                [this](const QString &, logLevel_t, const QString &text) {
                    // Only lines with this prefix count, one per record write.
                    if (text.startsWith(QLatin1String("Writing settings id:")))
                        ++writes;
                });
    }
    int writes = 0;
};

// Copies the stored record and patches bytes by their offset in the whole record, with no 72
// shift. The device is unchanged until the copy is passed to updateData.
s_ExtMemDataSensor withBytes(const Sensor &device, const Bytes &bytes)
{
    s_ExtMemDataSensor record = *device.settingsData();
    auto *raw = reinterpret_cast<quint8 *>(&record);
    for (auto it = bytes.cbegin(); it != bytes.cend(); ++it)
        raw[it.key()] = quint8(it.value());
    return record;
}
} // namespace

class TestGroupsOutputClimateKeypad : public QObject
{
    Q_OBJECT
    std::unique_ptr<Logger> logger;

private slots:
    // Registers type names and makes sure a Logger exists; the test only owns one it created
    // itself.
    void initTestCase()
    {
        initDeviceTypeNames();
        if (!Logger::instance())
            logger = std::make_unique<Logger>();
    }

    // Each row gives a device type, settings and status overlays, a row tag, and the exact text
    // shown expects.
    void outputRowsShowDeviceValues_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<Bytes>("settings");
        QTest::addColumn<Bytes>("status");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("text");
        // An empty overlay keeps the bytes makeSensorReport produced.
        const Bytes none;
        QTest::newRow("siren light mode") << 7 << Bytes{{208, 1}} << none << "Light"
                                          << "Standard Events Handle";
        QTest::newRow("siren mode above 3 has no caption")
            << 7 << Bytes{{208, 4}} << none << "Light"
            << "";
        // The same status byte 8 value 2 reads as On for the siren (type 7) but Off for relay
        // output 1 (type 14).
        QTest::newRow("siren: any state but 0 is on") << 7 << none << Bytes{{8, 2}} << "outState"
                                                      << "On";
        QTest::newRow("relay: only 1 is on") << 14 << none << Bytes{{8, 2}} << "outState1"
                                             << "Off";
        // 0xFF in both bytes 304 and 305 makes the second mode row empty.
        QTest::newRow("absent output has no mode")
            << 15 << Bytes{{304, 0xFF}, {305, 0xFF}} << none << "mode2"
            << "";
        QTest::newRow("second output shorted") << 23 << none << Bytes{{20, 3}} << "outState2"
                                               << "Fault short circuit";
        QTest::newRow("output fault 0 is no text") << 23 << none << none << "outState"
                                                   << "";
        QTest::newRow("annunciator fault none") << 20 << none << none << "Fault_state"
                                                << "Fault none";
        QTest::newRow("annunciator fault unknown") << 69 << none << Bytes{{4, 6}} << "Fault_state"
                                                   << "Fault unknown";
        QTest::newRow("annunciator event") << 49 << none << Bytes{{0, 8}} << "current_output_event"
                                           << QString::fromUtf8("Раздел снят");
        // Words are split little-endian, with the low byte first. The expected texts divide
        // voltage and current by 100 (22980 to 229.8, 1234 to 12.34) and power by 10 (995 to
        // 99.5).
        QTest::newRow("socket voltage")
            << 57 << none << Bytes{{16, 22980 & 0xFF}, {17, 22980 >> 8}} << "voltage"
            << "229.8";
        QTest::newRow("socket current")
            << 57 << none << Bytes{{18, 1234 & 0xFF}, {19, 1234 >> 8}} << "current"
            << "12.34";
        QTest::newRow("socket power")
            << 57 << none << Bytes{{20, 995 & 0xFF}, {21, 995 >> 8}} << "active_power"
            << "99.5";
        QTest::newRow("socket state") << 57 << none << Bytes{{22, 6}} << "rozetka_state"
                                      << QString::fromUtf8("Включена кнопкой");
        // State 12 is expected to still resolve to a listed caption, not to UnknownCode.
        QTest::newRow("socket state beyond the list")
            << 57 << none << Bytes{{22, 12}} << "rozetka_state"
            << "Load is disabled";
        // The circuit status depends on the mode byte 113 as well as status byte 36. Mode 1 yields
        // "Not active", while mode 3 with byte 96 set yields the state text.
        QTest::newRow("circuit not active")
            << 14 << Bytes{{113, 1}} << Bytes{{36, 1}} << "kc_status"
            << "Not active";
        QTest::newRow("circuit state")
            << 14 << Bytes{{113, 3}, {96, 1}} << Bytes{{36, 4}} << "kc_status"
            << "High resistnace";
    }
    // A standalone device per row; the QVERIFY stops the comparison before a missing row is
    // dereferenced.
    void outputRowsShowDeviceValues()
    {
        QFETCH(int, type);
        QFETCH(Bytes, settings);
        QFETCH(Bytes, status);
        QFETCH(QString, tag);
        QFETCH(QString, text);
        Build build{type};
        build.settingsBytes = settings;
        build.statusBytes = status;
        Sensor::SPtr device = make(build);
        Node *node = find(*device, tag);
        QVERIFY(node);
        QCOMPARE(shown(*node), text);
    }

    // A relay module at hardware 2.0 in button mode (113 = 1), enrolled in partition 0, is
    // switched to circuit mode and back.
    void relayModuleMovesWithItsMode()
    {
        Controller controller;
        Build build{14};
        build.partition = 0;
        build.hardware = {2, 0};
        build.settingsBytes[113] = 1;
        Sensor::SPtr relay = controller.enrol(build);
        QVERIFY(relay);
        // Counting starts after enrolment, so only edits made below are counted.
        WriteCounter counter;
        // Built in button mode: the circuit rows stay disabled whatever the mode becomes.
        for (const char *tag : {"kc_status", "kcPartition", "kcZoneType"})
            QCOMPARE(find(*relay, QLatin1String(tag))->enabled, 0);
        // These setters run while the rows are disabled; the following check proves they write
        // nothing.
        Node *partitionNode = find(*relay, QStringLiteral("kcPartition"));
        Node *zone = find(*relay, QStringLiteral("kcZoneType"));
        partitionNode->setter(3);
        zone->setter(5);
        QCOMPARE(counter.writes, 0);
        // Before the move, the partition list's first caption is "Executive devices".
        QCOMPARE(partitionNode->captionsGetter().first(), QStringLiteral("Executive devices"));

        Node *mode = find(*relay, QStringLiteral("kcMode"));
        mode->setter(1); // the stored mode: nothing to send
        QCOMPARE(counter.writes, 0);
        // Position 2 is "Kc mode". It stores code 3, sets zone type 2 and partition 1 in one
        // write, and the model moves the same object from partition 0 to partition 1.
        mode->setter(2);
        QCOMPARE(int(R::settingsByte(*relay, 113)), 3);
        QCOMPARE(int(relay->zoneType()), 2);
        QCOMPARE(int(relay->partition()), 1);
        QCOMPARE(counter.writes, 1);
        QCOMPARE(controller.model()->sensor(5), relay); // moved, not deleted
        QVERIFY(controller.model()->partition(1)->sensors().contains(relay));
        QVERIFY(!controller.model()->partition(0)->sensors().contains(relay));
        QCOMPARE(shown(*mode), QStringLiteral("Kc mode"));
        // Once the module is in a partition, the list starts at "1".
        QCOMPARE(partitionNode->captionsGetter().first(), QStringLiteral("1"));
        QCOMPARE(shown(*partitionNode), QStringLiteral("1"));

        // In circuit mode the partition and zone type are the user's.
        partitionNode->setter(partitionNode->valuesGetter().at(2));
        QCOMPARE(int(relay->partition()), 3);
        zone->setter(zone->valuesGetter().at(3));
        QCOMPARE(int(relay->zoneType()), 5);
        QCOMPARE(counter.writes, 3);

        // Mode 0 returns the module to partition 0 and clears byte 113, in a fourth write, while
        // the model keeps the same object.
        mode->setter(0);
        QCOMPARE(int(relay->partition()), 0);
        QCOMPARE(int(R::settingsByte(*relay, 113)), 0);
        QCOMPARE(counter.writes, 4);
        QCOMPARE(controller.model()->sensor(5), relay);
    }

    // The list's third place is the circuit code 3: a stored 2 is no place of the list, and
    // picking "Kc mode" over it writes the circuit code.
    void relayModuleShowsItsStoredMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("writes"); // when "Kc mode" is picked
        QTest::newRow("off") << 0 << "Off" << 1;
        QTest::newRow("button mode") << 1 << "Button mode" << 1;
        // A stored 2 shows as UnknownCode's caption for 2.
        QTest::newRow("unused mode 2") << 2 << UnknownCode::caption(2) << 1;
        // A module already in circuit mode needs no write when "Kc mode" is picked again.
        QTest::newRow("circuit") << 3 << "Kc mode" << 0;
    }
    void relayModuleShowsItsStoredMode()
    {
        QFETCH(int, mode);
        Controller controller;
        // Hardware 2.0 in partition 1; only the stored mode differs between rows.
        Build build{14};
        build.partition = 1;
        build.hardware = {2, 0};
        build.settingsBytes[113] = mode;
        Sensor::SPtr relay = controller.enrol(build);
        Node *node = find(*relay, QStringLiteral("kcMode"));
        QTEST(shown(*node), "text");
        WriteCounter counter;
        // Position 2 in every row; the byte must end at 3 whatever was stored.
        node->setter(2);
        QTEST(counter.writes, "writes");
        QCOMPARE(int(R::settingsByte(*relay, 113)), 3);
    }

    // A relay module below hardware 2.0 shows its input mode as text; reading it, as the
    // view does, and the records that follow neither move nor write the module.
    void oldRelayModuleStaysWhereItIs_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("partition");
        QTest::addColumn<QString>("text");
        QTest::newRow("circuit in partition 0") << 3 << 0 << "Kc mode";
        QTest::newRow("button mode in a partition") << 1 << 4 << "Button mode";
        // Unlike the newer module, the old one shows a stored 2 as "Unknown", not as UnknownCode's
        // caption.
        QTest::newRow("unused mode 2") << 2 << 4 << "Unknown";
    }
    void oldRelayModuleStaysWhereItIs()
    {
        QFETCH(int, mode);
        QFETCH(int, partition);
        QFETCH(QString, text);
        Controller controller;
        // Hardware keeps the default 1.2, below the 2.0 the movable module uses.
        Build build{14};
        build.partition = quint16(partition);
        build.settingsBytes[113] = mode;
        Sensor::SPtr relay = controller.enrol(build);
        // Zone type is captured before any reading, so the checks below compare against enrolment.
        const quint16 zoneType = relay->zoneType();
        WriteCounter counter;
        QCOMPARE(shown(*find(*relay, QStringLiteral("kcMode"))), text);
        // Status and settings are fed back unchanged, as the device's following records would
        // arrive.
        const s_SensorIntData status = relay->status();
        relay->updateStatus(&status);
        const s_ExtMemDataSensor record = *relay->settingsData();
        relay->updateData(&record);
        // A second read after the records; it must also not move or write the module.
        shown(*find(*relay, QStringLiteral("kcMode")));
        QCOMPARE(int(relay->partition()), partition);
        QCOMPARE(relay->zoneType(), zoneType);
        QCOMPARE(counter.writes, 0);
        QCOMPARE(controller.model()->sensor(5), relay);
        // The module must still be listed in the partition it was enrolled in.
        QVERIFY(controller.model()->partition(uchar(partition))->sensors().contains(relay));
    }

    void relayPowerRowsFollowTheSupply()
    {
        Build build{14};
        // Settings byte 112 set to 1 keeps the supply rows in their direct order.
        build.settingsBytes[112] = 1;
        build.statusBytes[92] = 0x08; // 2.056 V: no mains
        build.statusBytes[93] = 0x08;
        Sensor::SPtr relay = make(build);
        Node *mainState = find(*relay, QStringLiteral("main_power_stat"));
        Node *reserveState = find(*relay, QStringLiteral("reserve_power_state"));
        // Feeding the stored record back refreshes the rows from it.
        const s_ExtMemDataSensor first = *relay->settingsData();
        relay->updateData(&first);
        QCOMPARE(mainState->captionsGetter(), (QStringList{"Fail", "Ok", "Absense"}));
        QCOMPARE(mainState->getter().toInt(), int(relay->mainPowerState()));
        QCOMPARE(reserveState->getter().toInt(), int(relay->reservePowerState()));
        // Byte 112 cleared swaps the rows: the main row reads the reserve state and the reserve
        // row reads the main state, and the main captions change to "Not controlled".
        const s_ExtMemDataSensor swapped = withBytes(*relay, {{112, 0}});
        relay->updateData(&swapped);
        QCOMPARE(mainState->captionsGetter(), (QStringList{"Fail", "Not controlled", "Absense"}));
        QCOMPARE(mainState->getter().toInt(), int(relay->reservePowerState()));
        QCOMPARE(reserveState->getter().toInt(), int(relay->mainPowerState()));
    }

    void annunciatorSettingsAreStored()
    {
        // Annunciator type 50, standalone.
        Sensor::SPtr board = make({50});
        WriteCounter counter;
        Node *brightness = find(*board, QStringLiteral("Brightness"));
        // Position 2 stores 2 at byte 217 and is shown as "Max".
        brightness->setter(brightness->valuesGetter().at(2));
        QCOMPARE(int(R::settingsByte(*board, 217)), 2);
        QCOMPARE(shown(*brightness), QStringLiteral("Max"));
        Node *liftOff = find(*board, QStringLiteral("lift_off_state"));
        liftOff->setter(true);
        QCOMPARE(int(R::settingsByte(*board, 216)), 1);
        liftOff->setter(false);
        QCOMPARE(int(R::settingsByte(*board, 216)), 0);
        // Three setter calls make three writes, even though the last one only restores byte 216.
        QCOMPARE(counter.writes, 3);
    }

    // With the controller in viewing mode, each configure button must still exist and accept a
    // press.
    void configureButtonsOpenNothingInViewingMode()
    {
        Controller controller;
        controller.overmind.setViewingMode(true);
        for (int type : {7, 14, 20}) {
            Sensor::SPtr device = make({type});
            Node *button = find(*device, QStringLiteral("output_settings"));
            // The tag differs by type, so both spellings are tried.
            if (!button)
                button = find(*device, QStringLiteral("output_setting"));
            QVERIFY(button);
            QCOMPARE(button->kind, Node::ActionButton);
            QCOMPARE(button->captions, QStringList{"To configure"});
            button->setter(true); // no window, no dialog, no crash
        }
    }

    // Expected limits: lower = minimum + hysteresis and upper = maximum − hysteresis, e.g. 40+5=45
    // and 60−5=55. Where upper leaves the range, as 12−5=7 below humidity's 10, the row expects
    // 11, one inside the edge; temperature −8−3=−11 gives −9. A lower of 20+3=23 stays, while
    // 54+3=57 is cut to 54. With only one edge or no edge set, the full range is expected: −10..55
    // for temperature, 10..90 for humidity.
    void climateBandsNarrow_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("hysteresis");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::newRow("humidity band")
            << "vti_humidity_group" << 0x0C << 60 << 40 << 5 << 45.0 << 55.0;
        QTest::newRow("humidity upper raised")
            << "vti_humidity_group" << 0x0C << 12 << 40 << 5 << 45.0 << 11.0;
        QTest::newRow("temperature upper raised")
            << "vti_temperature_group" << 0x03 << -8 << 20 << 3 << 23.0 << -9.0;
        QTest::newRow("temperature lower cut")
            << "vti_temperature_group" << 0x03 << 50 << 54 << 3 << 54.0 << 47.0;
        QTest::newRow("one edge: full range")
            << "vti_temperature_group" << 0x01 << 30 << 20 << 3 << -10.0 << 55.0;
        QTest::newRow("no edge: full range")
            << "vti_humidity_group" << 0x00 << 60 << 40 << 5 << 10.0 << 90.0;
    }
    void climateBandsNarrow()
    {
        QFETCH(QString, group);
        QFETCH(int, flags);
        QFETCH(int, maximum);
        QFETCH(int, minimum);
        QFETCH(int, hysteresis);
        QFETCH(double, lower);
        QFETCH(double, upper);
        const bool humidity = group.contains(QLatin1String("humidity"));
        // Maximum, minimum and hysteresis are signed words at base, base+2 and base+4.
        const int base = humidity ? 128 : 120;
        const QString maxTag = humidity ? "max_humidity_threshold" : "max_temperature_threshold";
        const QString minTag = humidity ? "min_humidity_threshold" : "min_temperature_threshold";
        const QString hystTag = humidity ? "humidityHysteresis" : "tempHysteresis";
        Sensor::SPtr device = make({31});
        // A band narrowed before: the next record decides the limits anew.
        const s_ExtMemDataSensor narrow =
            withBytes(*device, {{142, 0x0F}, {base, 5000 & 0xFF}, {base + 1, 5000 >> 8}});
        device->updateData(&narrow);
        Bytes bytes{{142, flags}};
        for (auto [offset, units] :
             {std::pair<int, int>{base, maximum}, {base + 2, minimum}, {base + 4, hysteresis}}) {
            const quint16 raw = quint16(qint16(units * 100 + 37)); // hundredths are dropped
            bytes[offset] = raw & 0xFF;
            bytes[offset + 1] = raw >> 8;
        }
        // The spy starts after the first record, so only signals caused by the second one are
        // recorded.
        QSignalSpy ranges(device.get(), &Sensor::rangesUpdated);
        const s_ExtMemDataSensor record = withBytes(*device, bytes);
        device->updateData(&record);
        QList<QVariant> signal;
        // The last emission for this group wins; its first two arguments are the lower and upper
        // limits.
        for (const QList<QVariant> &emitted : ranges) {
            if (emitted.at(2).toString() == group)
                signal = emitted;
        }
        QCOMPARE(signal.value(0).toDouble(), lower);
        QCOMPARE(signal.value(1).toDouble(), upper);
        Node *groupNode = find(*device, group);
        Node *maxNode = Sensor::findProperty(*groupNode, maxTag);
        Node *minNode = Sensor::findProperty(*groupNode, minTag);
        // Each threshold is bounded by the other's derived limit: the minimum may not exceed
        // upper, and the maximum may not go below lower.
        QCOMPARE(minNode->maximum, upper);
        QCOMPARE(maxNode->minimum, lower);
        // Edge bits in byte 142: 0x01/0x02 for temperature maximum/minimum, 0x04/0x08 for
        // humidity.
        const int maxBit = humidity ? 0x04 : 0x01;
        const int minBit = humidity ? 0x08 : 0x02;
        QCOMPARE(maxNode->enabled, int(bool(flags & maxBit)));
        QCOMPARE(minNode->enabled, int(bool(flags & minBit)));
        // Hysteresis is expected enabled whenever any flag in the record is set.
        QCOMPARE(Sensor::findProperty(*groupNode, hystTag)->enabled, int(flags != 0));
    }

    // Values are stored as signed hundredths. References keep them (21.3 to 2130, −5.5 to −550),
    // while thresholds and hysteresis round to whole units first (25.5 to 2600, 25.4 to 2500, −7.5
    // to −800, 3.6 to 400).
    void climateValuesAreEncoded_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("offset");
        QTest::addColumn<double>("entered");
        QTest::addColumn<int>("stored");
        QTest::newRow("negative reference") << "temperature_reference" << 126 << -5.5 << -550;
        QTest::newRow("reference keeps hundredths") << "humidity_reference" << 134 << 21.3 << 2130;
        QTest::newRow("threshold half rounds up")
            << "max_humidity_threshold" << 128 << 25.5 << 2600;
        QTest::newRow("threshold rounds down") << "max_humidity_threshold" << 128 << 25.4 << 2500;
        QTest::newRow("negative threshold") << "min_temperature_threshold" << 122 << -7.5 << -800;
        QTest::newRow("hysteresis") << "COHysteresis" << 138 << 3.6 << 400;
        QTest::newRow("CO reference") << "co_reference" << 140 << 12.25 << 1225;
    }
    void climateValuesAreEncoded()
    {
        QFETCH(QString, tag);
        QFETCH(int, offset);
        QFETCH(double, entered);
        QFETCH(int, stored);
        Sensor::SPtr device = make({31});
        Node *node = find(*device, tag);
        QVERIFY(node);
        WriteCounter counter;
        node->setter(entered);
        // The word is read as signed so negative entries compare correctly.
        QCOMPARE(int(qint16(R::settingsWord(*device, offset))), stored);
        // The getter reads the stored word back, so rounding shows in the row.
        QCOMPARE(node->getter().toDouble(), stored / 100.0);
        QCOMPARE(counter.writes, 1);
        // A value that is no number is not stored at all.
        node->setter(std::nan(""));
        QCOMPARE(int(qint16(R::settingsWord(*device, offset))), stored);
        QCOMPARE(counter.writes, 1);
    }

    void climateEventsSetTheirBitOnly()
    {
        // Type 10 with byte 142 at 0xE0: no CO row, a collapsed humidity group and disabled
        // humidity thresholds.
        Build build{10};
        build.settingsBytes[142] = 0xE0;
        Sensor::SPtr device = make(build);
        QVERIFY(!find(*device, QStringLiteral("co")));
        QCOMPARE(find(*device, QStringLiteral("vti_humidity_group"))->expanded, 0);
        QCOMPARE(find(*device, QStringLiteral("max_humidity_threshold"))->enabled, 0);
        find(*device, QStringLiteral("min_humidity_event_enable"))->setter(true);
        // Only bit 0x08 is added: 0xE0 | 0x08 = 0xE8.
        QCOMPARE(int(R::settingsByte(*device, 142)), 0xE8);
        // Enabling follows the device's next record, not the edit.
        QCOMPARE(find(*device, QStringLiteral("min_humidity_threshold"))->enabled, 0);
        const s_ExtMemDataSensor record = *device->settingsData();
        device->updateData(&record);
        QCOMPARE(find(*device, QStringLiteral("min_humidity_threshold"))->enabled, 1);
        QCOMPARE(find(*device, QStringLiteral("humidityHysteresis"))->enabled, 1);
        find(*device, QStringLiteral("min_humidity_event_enable"))->setter(false);
        // Clearing removes just 0x08 again, leaving the other bits as stored.
        QCOMPARE(int(R::settingsByte(*device, 142)), 0xE0);
    }

    void buttonSecondModesFollowOutputGroupNames_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("key fob") << 11;
        QTest::newRow("keypad") << 73;
    }
    void buttonSecondModesFollowOutputGroupNames()
    {
        QFETCH(int, type);
        Controller controller;
        Build build{type};
        // 0xFF means no second mode and shows "Off"; group index 4 shows "5".
        build.settingsBytes[124] = 0xFF;
        build.settingsBytes[125] = 4;
        build.settingsBytes[127] = 2; // the fob belongs to a user
        Sensor::SPtr device = make(build);
        Node *first = find(*device, QStringLiteral("Button1SecondMode"));
        Node *second = find(*device, QStringLiteral("Button2SecondMode"));
        QCOMPARE(shown(*first), QStringLiteral("Off"));
        QCOMPARE(shown(*second), QStringLiteral("5"));
        QCOMPARE(first->captionsGetter().size(), 17);
        WriteCounter counter;
        // Position 0 is "Off", stored as 0xFF, and position n stores n − 1, so position 5 stores
        // 4.
        first->setter(first->valuesGetter().at(5));
        QCOMPARE(int(R::settingsByte(*device, 124)), 4);
        second->setter(second->valuesGetter().at(0));
        QCOMPARE(int(R::settingsByte(*device, 125)), 0xFF);
        QCOMPARE(counter.writes, 2);

        // Naming group 4 changes nothing until the names-ready signal triggers one reload.
        controller.overmind.setOutputGroupName(4, QStringLiteral("Gate"));
        QSignalSpy reloads(device.get(), &Sensor::reloadProperties);
        emit controller.overmind.readyGroupOutputsNames();
        QCOMPARE(reloads.count(), 1);
        const QStringList captions = first->captionsGetter();
        // Captions become "number. name", with an empty name after the dot; both buttons share the
        // same list.
        QCOMPARE(captions.value(5), QStringLiteral("5. Gate"));
        QCOMPARE(captions.value(3), QStringLiteral("3. "));
        QCOMPARE(shown(*first), QStringLiteral("5. Gate"));
        QCOMPARE(second->captionsGetter(), captions);
        // A raw 3 passed straight to the setter stores 2, following the same shift.
        first->setter(3);
        QCOMPARE(int(R::settingsByte(*device, 124)), 2);
    }

    void takingOffTheLawClearsThePermissionInOneWrite()
    {
        Build build{11};
        // Bits in byte 126, as the expected values show: 0x01 LawTakeOn, 0x02 LawTakeOff, 0x04 the
        // siren permission.
        build.settingsBytes[126] = 0x07;
        build.settingsBytes[127] = 0;
        Sensor::SPtr fob = make(build);
        Node *permit = find(*fob, QStringLiteral("PermitDisSirenInUsedPart"));
        QCOMPARE(permit->enabled, 1);
        WriteCounter counter;
        find(*fob, QStringLiteral("LawTakeOff"))->setter(false);
        // Clearing LawTakeOff also clears the permission, 0x07 to 0x01, in a single write.
        QCOMPARE(int(R::settingsByte(*fob, 126)), 0x01);
        QCOMPARE(counter.writes, 1);
        // The device's record without the law leaves the permission without a setter.
        const s_ExtMemDataSensor record = *fob->settingsData();
        fob->updateData(&record);
        QVERIFY(!permit->setter);
        find(*fob, QStringLiteral("LawTakeOn"))->setter(false);
        QCOMPARE(int(R::settingsByte(*fob, 126)), 0x00);
        // A record with the law bit back restores the setter, and the permission then sets 0x04:
        // 0x02 | 0x04 = 0x06.
        const s_ExtMemDataSensor lawOn = withBytes(*fob, {{126, 0x02}});
        fob->updateData(&lawOn);
        QVERIFY(permit->setter);
        permit->setter(true);
        QCOMPARE(int(R::settingsByte(*fob, 126)), 0x06);
    }

    // A fob with no user (0xFF) enables only its User row, before and after a record.
    void keyFobWithoutUserOffersOnlyTheUser()
    {
        Controller controller;
        controller.addUser(0, QStringLiteral("Anna"));
        Build build{11};
        build.settingsBytes[127] = 0xFF;
        Sensor::SPtr fob = make(build);
        Node *group = find(*fob, QStringLiteral("Keychain_group"));
        // True only when every child's enabled flag equals whether its tag is "User".
        const auto onlyUserEnabled = [group] {
            for (const Node &child : group->children) {
                if (child.enabled != int(child.tag == QLatin1String("User")))
                    return false;
            }
            return true;
        };
        QVERIFY(onlyUserEnabled());
        Node *user = find(*fob, QStringLiteral("User"));
        // Before any record the list holds just an empty caption and no values.
        QCOMPARE(user->captionsGetter(), QStringList{QString()});
        QVERIFY(user->valuesGetter().isEmpty());
        const s_ExtMemDataSensor record = *fob->settingsData();
        fob->updateData(&record);
        QVERIFY(onlyUserEnabled());
        // After the record the list gains Anna. The empty entry has value −1, and the getter
        // returns position 0, that empty entry.
        QCOMPARE(user->captionsGetter(), (QStringList{QString(), "Anna"}));
        QCOMPARE(user->valuesGetter(), (QVector<int>{-1, 0}));
        QCOMPARE(user->getter().toInt(), 0);
        // The setter takes list values: 0 stores user id 0, and −1 stores 0xFF.
        user->setter(0);
        QCOMPARE(int(R::settingsByte(*fob, 127)), 0);
        user->setter(-1);
        QCOMPARE(int(R::settingsByte(*fob, 127)), 0xFF);
    }

    void keyFobUsersFollowTheUserTable()
    {
        Controller controller;
        controller.addUser(0, QStringLiteral("Anna"));
        // A nameless user is offered as "User #" followed by id + 1, here "User #2".
        controller.addUser(1, QString());
        Build build{11};
        build.settingsBytes[127] = 1;
        Sensor::SPtr fob = make(build);
        Node *user = find(*fob, QStringLiteral("User"));
        QSignalSpy reloads(fob.get(), &Sensor::reloadProperties);
        // The controller's ready signal makes the fob rebuild its list once.
        emit controller.overmind.ready();
        QCOMPARE(reloads.count(), 1);
        QCOMPARE(user->captionsGetter(), (QStringList{"Anna", "User #2"}));
        QCOMPARE(shown(*user), QStringLiteral("User #2"));

        controller.addUser(2, QStringLiteral("Boris")); // the table announces the new user
        QCOMPARE(reloads.count(), 2);
        QCOMPARE(user->captionsGetter(), (QStringList{"Anna", "User #2", "Boris"}));
        QCOMPARE(user->valuesGetter(), (QVector<int>{0, 1, 2}));
        QCOMPARE(shown(*user), QStringLiteral("User #2"));

        UserModel *users = controller.overmind.userModel();
        // Removing user 1 reloads the list without him; the stored byte keeps 1 until another user
        // is picked.
        QVERIFY(users->removeUsers({users->index(1, 0)}));
        QVERIFY(!users->userById(1));
        QCOMPARE(reloads.count(), 3);
        QCOMPARE(user->valuesGetter(), (QVector<int>{0, 2}));
        // The stored user is gone from the table: he shows as his number, not as Anna, whom
        // the list then still offers to be chosen.
        QCOMPARE(shown(*user), UnknownCode::caption(1));
        QCOMPARE(int(R::settingsByte(*fob, 127)), 1);
        // Picking the first remaining value stores Anna's id 0, and she is shown again.
        user->setter(user->valuesGetter().at(0));
        QCOMPARE(int(R::settingsByte(*fob, 127)), 0);
        QCOMPARE(shown(*user), QStringLiteral("Anna"));

        // The keypad has no user to offer.
        Sensor::SPtr keypad = make({73});
        QVERIFY(!find(*keypad, QStringLiteral("User")));
    }

    // A user the device reports, new or with another name, is offered as the table shows him.
    void keyFobUsersFollowTheDevicesUsers_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("a user added on the device")
            << 2 << "Vera" << QStringList{"Anna", "Boris", "Vera"};
        QTest::newRow("a user renamed on the device") << 1 << "Vera" << QStringList{"Anna", "Vera"};
        QTest::newRow("the same user re-sent") << 1 << "Boris" << QStringList{"Anna", "Boris"};
    }

    void keyFobUsersFollowTheDevicesUsers()
    {
        QFETCH(int, id);
        QFETCH(QString, name);
        QFETCH(QStringList, offered);
        Controller controller;
        controller.addUser(0, QStringLiteral("Anna"));
        controller.addUser(1, QStringLiteral("Boris"));
        Build build{11};
        build.settingsBytes[127] = 1;
        Sensor::SPtr fob = make(build);
        Node *user = find(*fob, QStringLiteral("User"));
        emit controller.overmind.ready();
        QCOMPARE(user->captionsGetter(), (QStringList{"Anna", "Boris"}));

        // Builds the record a device would send for this id and name, then delivers it to the user
        // table as if received.
        UserSettings reported(nullptr, quint8(id));
        reported.setName(name);
        reported.writeToDevice();
        controller.overmind.userModel()->userSettings(quint16(id), reported.record());
        QCOMPARE(controller.overmind.userModel()->userById(quint8(id))->name(), name);
        QCOMPARE(user->captionsGetter(), offered);
        // The fob stores user 1, so it shows the second offered name.
        QCOMPARE(shown(*user), offered.at(1));
    }

    void keyFobUsersWithoutUserTable()
    {
        // An Overmind without settings objects, so there is no user table or partition
        // description.
        Overmind overmind; // no settings objects yet
        Build build{11};
        build.settingsBytes[127] = 0xFF;
        Sensor::SPtr fob = make(build);
        // Refreshing the fob's rows with no user table must leave the lists empty and the getter
        // at 0.
        fob->updateKeychainPropertyData();
        Node *user = find(*fob, QStringLiteral("User"));
        QVERIFY(user->captionsGetter().isEmpty());
        QVERIFY(user->valuesGetter().isEmpty());
        QCOMPARE(user->getter().toInt(), 0);
        // Nor does a fob have partitions to manage without a device description.
        QVERIFY(find(*fob, QStringLiteral("Keychain_Partition_group"))->children.empty());
    }

    void silentAlarmSetterFollowsFirmware_data()
    {
        // Columns: whether the setter exists when the device is built, after a settings record,
        // and after a status record.
        QTest::addColumn<QVector<int>>("firmware");
        QTest::addColumn<bool>("built");
        QTest::addColumn<bool>("fullRefresh");
        QTest::addColumn<bool>("userRefresh");
        // Mend: each gate compares (major, minor) as one version, so 0.1 is below 1.1 and
        // 2.0 is past 1.2.
        QTest::newRow("0.0") << QVector<int>{0, 0} << false << false << false;
        QTest::newRow("0.1") << QVector<int>{0, 1} << false << false << false;
        QTest::newRow("0.9") << QVector<int>{0, 9} << false << false << false;
        QTest::newRow("1.0") << QVector<int>{1, 0} << false << false << false;
        QTest::newRow("1.1") << QVector<int>{1, 1} << false << true << true;
        QTest::newRow("1.2") << QVector<int>{1, 2} << true << true << true;
        QTest::newRow("2.0") << QVector<int>{2, 0} << true << true << true;
        QTest::newRow("2.1") << QVector<int>{2, 1} << true << true << true;
        QTest::newRow("2.2") << QVector<int>{2, 2} << true << true << true;
    }
    void silentAlarmSetterFollowsFirmware()
    {
        QFETCH(QVector<int>, firmware);
        QFETCH(bool, built);
        QFETCH(bool, fullRefresh);
        QFETCH(bool, userRefresh);
        Build build{11};
        build.firmware = firmware;
        build.settingsBytes[127] = 1;
        Sensor::SPtr fob = make(build);
        Node *silent = find(*fob, QStringLiteral("SilentAlarmMode"));
        QCOMPARE(bool(silent->setter), built);
        const s_ExtMemDataSensor record = *fob->settingsData();
        fob->updateData(&record);
        QCOMPARE(bool(silent->setter), fullRefresh);
        // The setter is cleared so the status record alone has to rebuild it.
        silent->setter = nullptr;
        const s_SensorIntData status = fob->status();
        fob->updateStatus(&status);
        QCOMPARE(bool(silent->setter), userRefresh);
        if (silent->setter) {
            // SilentAlarmHold10 stores 1 at byte 128, and a value that is no number stores 0.
            silent->setter(QVariant::fromValue(SilentAlarmHold10));
            QCOMPARE(int(R::settingsByte(*fob, 128)), 1);
            silent->setter(QStringLiteral("no number"));
            QCOMPARE(int(R::settingsByte(*fob, 128)), 0);
        }
    }

    void keypadSilentAlarmConverts()
    {
        Build build{73};
        build.settingsBytes[126] = 7; // no known gesture: shown as its number
        Sensor::SPtr keypad = make(build);
        Node *silent = find(*keypad, QStringLiteral("SilentAlarmMode"));
        QCOMPARE(shown(*silent), UnknownCode::caption(7));
        // Position 1 replaces the unknown code with "One click".
        silent->setter(1);
        QCOMPARE(shown(*silent), QStringLiteral("One click"));
        // Both the QuietAlarmDoubleClick value and an out-of-list 9 are expected to store 0 at
        // byte 126.
        silent->setter(QVariant::fromValue(QuietAlarmDoubleClick));
        QCOMPARE(int(R::settingsByte(*keypad, 126)), 0);
        silent->setter(9);
        QCOMPARE(int(R::settingsByte(*keypad, 126)), 0);
    }

    // Sixteen rows, each toggling one bit of the 32-bit mask in bytes 120..123: row i toggles bit
    // i + 1.
    void managedPartitionsToggleTheirBit()
    {
        Controller controller;
        Build build{73};
        build.settingsBytes[120] = 0x01; // bit 0 is never touched
        build.settingsBytes[123] = 0x80; // nor are bits above 16
        Sensor::SPtr keypad = make(build);
        Node *group = find(*keypad, QStringLiteral("Keyboard_Partition_group"));
        QCOMPARE(int(group->children.size()), 16);
        QCOMPARE(group->expanded, 0);
        const QStringList names = controller.model()->partitionNames(false);
        Node &seventh = group->children.at(6);
        // Rows take partition names starting at index 1, so row 6 is names.at(7).
        QCOMPARE(seventh.tag, names.at(7));
        QCOMPARE(seventh.caption, names.at(7));
        QCOMPARE(seventh.getter().toBool(), false);
        seventh.setter(true);
        const auto mask = [&keypad] {
            return quint32(R::settingsWord(*keypad, 120)) | quint32(R::settingsWord(*keypad, 122))
                                                                << 16;
        };
        // Setting row 6 adds bit 7 to the preserved bits 0 and 31: 0x01 | 0x80 | 0x80000000.
        QCOMPARE(mask(), 0x80000081u);
        QCOMPARE(seventh.getter().toBool(), true);
        seventh.setter(false);
        QCOMPARE(mask(), 0x80000001u);
    }

    // Devices removed from the model and released must not receive any later controller or
    // user-table signal.
    void deletedKeyFobIsLeftAlone()
    {
        Controller controller;
        Build build{11};
        build.settingsBytes[127] = 0;
        Sensor::SPtr fob = controller.enrol(build, 7);
        Sensor::SPtr keypad = controller.enrol(Build{73}, 8);
        QVERIFY(fob && keypad);
        controller.model()->removeSensor(fob);
        controller.model()->removeSensor(keypad);
        QVERIFY(!controller.model()->sensor(7));
        // Dropping the test's references leaves no owner the test knows of.
        fob.reset();
        keypad.reset();
        // Every signal the groups listened to: none may reach the freed devices.
        controller.addUser(2, QStringLiteral("Late"));
        emit controller.overmind.userModel()->signalUpdateSettings();
        emit controller.overmind.ready();
        controller.overmind.setOutputGroupName(0, QStringLiteral("Hall"));
        emit controller.overmind.readyGroupOutputsNames();
        // The model must still enrol a new device after all those signals.
        controller.enrol(Build{4}, 9);
        QVERIFY(controller.model()->sensor(9));
    }
};

// Generates main for the test class; the moc include is needed because Q_OBJECT is declared in
// this file.
QTEST_MAIN(TestGroupsOutputClimateKeypad)
#include "test_groups_output_climate_keypad.moc"
