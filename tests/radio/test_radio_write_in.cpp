/*
 * Drives a controller against a simulated radio device. It checks that logging in fills the
 * partition model with every simulated partition, sensor, loop and local output, and that loading
 * a file writes it into the device in the right order. The write-in tests load JSON into the
 * PartitionModel, then read back the commands the SimCommunicator recorded. Each command is split
 * with splitMessage, and the tests compare operation codes, identifiers and order, as well as the
 * Saving log lines LogCapture collects. Each test builds its own session or fixture, so no device
 * or model state passes between tests.
 */
#include "RadioLink.h"

#include "app/DeviceTypeNames.h"
#include "app/Intervals.h"
#include "app/Overmind.h"
#include "link/Protocol.h"
#include "radio/LocalOut.h"
#include "radio/Loop.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"
#include "radio/SensorFileObject.h"
#include "sim/LogCapture.h"
#include "sim/SimRadioConfiguration.h"
#include "support/ModalRecorder.h"
#include "support/RadioSession.h"

#include <QHash>
#include <QJsonArray>
#include <QTest>
#include <cstring>

namespace {
using Config = SimRadioConfiguration;
// Upper bound in milliseconds for every wait on the simulated device; qWaitFor and the QTRY macros
// return as soon as their condition holds.
constexpr int DeviceTimeout = 30000;

// fromUtf8 on a raw pointer stops at the first NUL, and left(64) keeps that search inside the
// 64-byte name field, so "Gate" followed by a NUL and filler gives just "Gate".
QString blockName(const QByteArray &block)
{
    return QString::fromUtf8(block.left(64).constData());
}

// Takes the object by value, so the array entry it came from stays unchanged until the caller
// stores the result back, as the partitions[2] = ... lines do.
QJsonObject withName(QJsonObject object, const QString &name)
{
    object.insert("name", name);
    return object;
}

// The whole radio configuration of the simulated device in the controller's model.
bool waitForRadioModel(PartitionModel *model)
{
    // Polls until the model holds one sensor per simulated device plus the loop and both local
    // outputs; a null model makes it wait the full DeviceTimeout and then return false.
    return QTest::qWaitFor(
        [model] {
            return model && model->sensors().size() == Config::devices().size() && model->loop() &&
                   model->localOut(0) && model->localOut(1);
        },
        DeviceTimeout);
}
// The controller connected to the simulated device, its settings objects made.
bool prepare(ControllerFixture &controller)
{
    // On a failed connect nothing else is built, and the caller's QVERIFY stops the test.
    if (!controller.connect())
        return false;
    controller.overmind().deviceInfo().init(0, 0, 0, 0);
    controller.overmind().createSettingsObjects(true);
    return true;
}
} // namespace

class TestRadioWriteIn : public QObject
{
    Q_OBJECT
private slots:
    // Registers device type names once, before any test slot runs.
    void initTestCase() { initDeviceTypeNames(); }

    void loginFillsTheModelFromTheFullRead()
    {
        // Intervals::keepAliveMs is not restored afterwards, so the 300 ms value also holds for
        // the tests that run after this one in the same process.
        Intervals::keepAliveMs = 300;
        ModalRecorder boxes;
        RadioSession session(true);
        QVERIFY(session.logIn());
        Overmind *overmind = session.overmind();
        // The full read is given 60 s, twice DeviceTimeout.
        QTRY_VERIFY_WITH_TIMEOUT(overmind->isSettingsLoaded(), 60000);

        PartitionModel *model = overmind->partitionModel();
        QVERIFY(waitForRadioModel(model));
        // Partition 0 is skipped; every other partition must carry its simulated name.
        for (int i = 1; i < Config::PartitionCount; ++i)
            QCOMPARE(model->partition(i)->jsonKey(), Config::partitionName(i));
        for (const Config::Device &expected : Config::devices()) {
            const Sensor::SPtr device = model->sensor(expected.id);
            QVERIFY(device);
            QCOMPARE(device->type(), expected.type);
            // The model keeps at most the first 63 characters of each simulated name.
            QCOMPARE(device->jsonKey(), expected.name.left(63));
            QVERIFY(model->partition(expected.partition)->sensors().contains(device));
            // The settings block followed the announcement.
            const s_ExtMemDataSensor block = Config::sensorBlock(expected);
            // Compares the whole stored settings block byte for byte with the block the simulator
            // serves, so any field lost or altered on the way fails here.
            QCOMPARE(std::memcmp(device->settingsData(), &block, sizeof(block)), 0);
        }
        QCOMPARE(model->loop()->jsonKey(), QString::fromUtf8("Шлейф двери"));
        QCOMPARE(model->localOut(0)->jsonKey(), QString::fromUtf8("Сирена"));
        QCOMPARE(model->localOut(1)->outputStatus().faultState, quint16(3));
        // Simulated device 4 must show as out of touch.
        QVERIFY(!model->sensor(4)->isInTouch());
    }

    // A file may carry the tilt detector's one-shot request to fix its position: the
    // write-in must not make the device take a new reference position.
    void writeInSendsNoFixRequest()
    {
        ModalRecorder boxes;
        ControllerFixture controller;
        QVERIFY(prepare(controller));
        Overmind &overmind = controller.overmind();
        SimCommunicator &device = controller.communicator();
        // FixateCurrentState set to 1 is the request in the file that must not reach the device.
        const QJsonObject tilt{
            {"id", 7},
            {"name", "Tilt"},
            {"bType", 16},
            {"dwSerial", 998},
            {"Partition", 1},
            {"ZoneType", 2},
            {"Enable", 1},
            {"sensor", QJsonObject{{"EnableTilt", 1}, {"FixateCurrentState", 1}}}};
        // Cleared so that only commands caused by the load below are counted.
        device.clearCommands();
        QVERIFY(overmind.partitionModel()->loadSensorsFromJson(QJsonArray{tilt}));
        // Exactly one 0x6E command is expected for the one file device; the ordering test below
        // counts this code as a device write.
        QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(0x6E).size(), 1, DeviceTimeout);
        const SentMessage sent = splitMessage(device.commandsOf(0x6E).first());
        QCOMPARE(sent.identifier, quint16(7));
        // The only check on the record's content is this one byte at payload offset 120.
        QCOMPARE(quint8(sent.payload.at(120)), quint8(0x02));
    }

    // A file written into the device: the old devices are deleted first, then the file's
    // detectors are written before its executive devices, and the device ends up holding
    // exactly the file's radio configuration.
    void writeInDeletesFirstAndWritesDetectorsBeforeExecutiveDevices()
    {
        ModalRecorder boxes;
        LogCapture log;
        ControllerFixture controller;
        QVERIFY(prepare(controller));
        Overmind &overmind = controller.overmind();
        PartitionModel *model = overmind.partitionModel();
        SimCommunicator &device = controller.communicator();
        // The simulator gets its standard configuration, and a full read loads it into the model
        // before the file is built from it.
        Config::install(device);
        overmind.protocol()->readAllSettings();
        QVERIFY(waitForRadioModel(model));
        // Devices show before their settings blocks arrive, and a block not yet read is
        // never written: the file goes in once the read is whole.
        QTRY_VERIFY_WITH_TIMEOUT(overmind.protocol()->isFullReadWhole(), DeviceTimeout);

        // The file is made from the model's own JSON, so every field other than the changes below
        // matches what the device already holds.
        const QJsonObject sections = model->toJson().toObject();
        QJsonArray sensors;
        QHash<int, QJsonObject> fileDevices;
        for (const QJsonValue &value : sections.value("Sensors").toArray()) {
            QJsonObject object = value.toObject();
            const int id = object.value("id").toInt();
            // Devices 4 and 5 are left out of the file, so after the write-in the device must no
            // longer hold them.
            if (id == 4 || id == 5)
                continue;
            if (id == 0)
                object = withName(object, "Front door");
            sensors.append(object);
            fileDevices.insert(id, object);
        }
        // A device absent before: partition 2 and type 4 make it a detector under the executive
        // rule used further down, so it must be written before any executive device.
        QJsonObject added{{"id", 40},        {"name", "New"},          {"bType", 4},
                          {"dwSerial", 999}, {"Partition", 2},         {"ZoneType", 2},
                          {"Enable", 1},     {"sensor", QJsonObject()}};
        sensors.append(added);
        fileDevices.insert(40, added);
        QJsonArray partitions = sections.value("Partition").toArray();
        // The partition, loop and output are each renamed so that the device records checked at
        // the end show whether their writes landed.
        partitions[2] = withName(partitions[2].toObject(), "Stock");
        QJsonArray loops = sections.value("Loop").toArray();
        loops[0] = withName(loops[0].toObject(), "Gate");
        QJsonArray outputs = sections.value("Output").toArray();
        outputs[0] = withName(outputs[0].toObject(), "Horn");

        // Cleared after the full read so that the command list holds only the write-in.
        device.clearCommands();
        model->fromJson(partitions, 2);
        QVERIFY(model->loadSensorsFromJson(sensors));
        QVERIFY(model->loadLoopFromJson(loops));
        QVERIFY(model->loadLocalOutsFromJson(outputs));

        // Waits for one write per file device and for the other command codes to reach their
        // counts, so the order checks below see the complete list.
        QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(0x6E).size(), fileDevices.size(),
                                  DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(0x70).size(), 2, DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(0x77).size(), 1, DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(0x6F).size(), Config::PartitionCount,
                                  DeviceTimeout);

        // Deletions of every old device come before the first write.
        const QList<QByteArray> commands = device.commands();
        // The starting values let the check pass when one kind is absent: with no deletion
        // lastDeletion stays -1, and with no write firstWrite stays past the end.
        int lastDeletion = -1;
        int firstWrite = commands.size();
        QList<int> deleted;
        QList<int> writeOrder;
        for (int i = 0; i < commands.size(); ++i) {
            const SentMessage sent = splitMessage(commands.at(i));
            if (sent.operation == 0x97) {
                lastDeletion = i;
                deleted << sent.identifier;
            } else if (sent.operation == 0x6E) {
                firstWrite = qMin(firstWrite, i);
                writeOrder << sent.identifier;
            }
        }
        QVERIFY(lastDeletion < firstWrite);
        // There is one deletion per simulated device, including those the file writes back, so the
        // whole old configuration is cleared, not only the dropped devices.
        QCOMPARE(deleted.size(), Config::devices().size());

        bool executiveSeen = false;
        for (int id : writeOrder) {
            const QJsonObject object = fileDevices.value(id);
            // The test's rule for an executive device is partition 0 or type 66; every other file
            // device counts as a detector.
            const bool executive =
                object.value("Partition").toInt() == 0 || object.value("bType").toInt() == 66;
            // Fails, naming the device id, if a detector is written after an executive device.
            QVERIFY2(!(executiveSeen && !executive), qPrintable(QString::number(id)));
            executiveSeen = executiveSeen || executive;
        }
        // Keeps the loop above from passing trivially: at least one executive device must have
        // been written.
        QVERIFY(executiveSeen);
        // The same order is checked in the log; "Saving sensor: " does not occur inside "Saving
        // Executable sensor: ", so each line counts for one kind only.
        QTRY_VERIFY(log.contains("Saving Executable sensor"));
        const QStringList lines = log.lines();
        int lastDetector = -1;
        int firstExecutive = lines.size();
        for (int i = 0; i < lines.size(); ++i) {
            if (lines.at(i).contains("Saving sensor: "))
                lastDetector = i;
            if (lines.at(i).contains("Saving Executable sensor: "))
                firstExecutive = qMin(firstExecutive, i);
        }
        QVERIFY(lastDetector < firstExecutive);

        // The device now holds the file's devices and nothing else.
        for (auto it = fileDevices.cbegin(); it != fileDevices.cend(); ++it) {
            // Waits until the device holds a record for this id before comparing.
            QTRY_VERIFY(!device.record(0x24, quint16(it.key())).isEmpty());
            s_FullSensorData report;
            int id = 0;
            // Converts the file entry into the record it describes; the id output is not checked
            // here.
            QVERIFY(SensorFileObject::reportFromJson(it.value(), report, id));
            const QByteArray held = device.record(0x24, quint16(it.key()));
            // Only the 64-byte name and the 240 settings bytes from offset 72 are compared; bytes
            // 64 to 71 of the held record are not.
            QCOMPARE(held.left(64), QByteArray(reinterpret_cast<const char *>(report.name), 64));
            QCOMPARE(held.mid(72, 240),
                     QByteArray(reinterpret_cast<const char *>(&report.settings), 240));
        }
        // The devices left out of the file are gone from the device.
        QVERIFY(device.record(0x24, 4).isEmpty());
        QVERIFY(device.record(0x24, 5).isEmpty());
        // Device 0 and the records under codes 0x2D, 0x26 and 0x25 must carry the device, loop,
        // output and partition names set in the file.
        QCOMPARE(blockName(device.record(0x24, 0)), QStringLiteral("Front door"));
        QCOMPARE(blockName(device.record(0x2D, 0)), QStringLiteral("Gate"));
        QCOMPARE(blockName(device.record(0x26, 0)), QStringLiteral("Horn"));
        QCOMPARE(blockName(device.record(0x25, 2)), QStringLiteral("Stock"));

        // The device's deletion answers do not take the file's devices away again.
        QTRY_COMPARE_WITH_TIMEOUT(log.count("Sensor was deleted by external command"),
                                  Config::devices().size(), DeviceTimeout);
        // Exactly the file's devices remain in the model, with device 0 under its new name.
        QCOMPARE(model->sensors().size(), fileDevices.size());
        QCOMPARE(model->sensor(0)->jsonKey(), QStringLiteral("Front door"));
        QCOMPARE(model->allDevicesPartition()->sensorCount(), fileDevices.size() + 1 + 2);
    }
};

// Generates main(), which creates the application object QtTest needs and runs the slots in
// declaration order.
QTEST_MAIN(TestRadioWriteIn)
#include "test_radio_write_in.moc"
