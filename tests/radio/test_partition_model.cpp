/*
 * Drives a PartitionModel the way radio reports do and checks where each device ends up. Each test
 * gets a fresh Overmind and model from init, then feeds them full sensor reports, status records,
 * settings blocks, loop data and output data through the model's setters. Results are read back
 * through the model's lookups and through its signals, captured by QSignalSpy. Reports come from
 * makeSensorReport and a SensorReportFields, so a test sets only the fields it cares about.
 * Warnings are read through LogCapture and polled with QTRY_VERIFY, so a log line that arrives
 * later still counts.
 */
#include "RadioReports.h"

#include "app/DeviceTypeNames.h"
#include "app/Overmind.h"
#include "link/Crc.h"
#include "radio/LocalOut.h"
#include "radio/Loop.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"
#include "sim/LogCapture.h"
#include "support/ModalRecorder.h"

#include <QSignalSpy>
#include <QTest>
#include <cstring>
#include <memory>

namespace {
// Builds a full sensor report with the given type, partition, serial and name. The serial defaults
// to 1234, the same serial that status() puts in its records, so reports and status records made
// with the defaults refer to the same device.
s_FullSensorData report(int type, quint16 partition, quint32 serial = 1234,
                        const QByteArray &name = "Hall")
{
    SensorReportFields fields;
    fields.type = type;
    fields.partition = partition;
    fields.serial = serial;
    fields.name = name;
    return makeSensorReport(fields);
}

// Returns a status record whose fields are all zeroed except the serial, 1234, and the Lost flag
// when lost is true. The memset keeps leftover stack bytes from reaching the model as flags or
// values.
s_SensorIntData status(bool lost)
{
    s_SensorIntData record;
    std::memset(&record, 0, sizeof(record));
    record.serialNumber = 1234;
    record.flags = lost ? quint32(SensorFlag::Lost) : 0u;
    return record;
}

// True only when the partition exists and its list holds the device. A null partition, such as
// partition(17) returns, gives false instead of a crash.
bool lists(Partition *partition, const Sensor::SPtr &device)
{
    return partition && partition->sensors().contains(device);
}
} // namespace

class TestPartitionModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initDeviceTypeNames(); }

    // Each test starts from a new Overmind whose device info is set to zeros, and a model with no
    // parent, so nothing filed by one test is seen by the next.
    void init()
    {
        m_overmind = std::make_unique<Overmind>();
        m_overmind->deviceInfo().init(0, 0, 0, 0);
        m_model = std::make_unique<PartitionModel>(nullptr);
    }

    void cleanup()
    {
        // The model is dropped before the Overmind, the reverse of the order init created them in.
        m_model.reset();
        m_overmind.reset();
    }

    // Before any report the model holds 17 partitions indexed 0 to 16, where 0 holds the executive
    // devices and 17 already returns null. The aggregate all-devices partition sits at index 17
    // and the other one at 18, outside that range. partitionNames(true) gives 16 names beginning
    // with partition 1, so partition 0 is left out.
    void startsWithPartitionsOnly()
    {
        QCOMPARE(m_model->partitionCount(), 17);
        QVERIFY(m_model->partition(0)->isExecutiveDevices());
        QVERIFY(m_model->partition(16));
        QVERIFY(!m_model->partition(17));
        QVERIFY(m_model->allDevicesPartition()->isAggregate());
        QCOMPARE(m_model->allDevicesPartition()->index(), 17);
        QCOMPARE(m_model->halvorDevicesPartition()->index(), 18);
        const QStringList names = m_model->partitionNames(true);
        QCOMPARE(names.size(), 16);
        QCOMPARE(names.first(), m_model->partition(1)->jsonKey());
        QCOMPARE(m_model->sensorCount(), 0);
        QVERIFY(!m_model->loop());
    }

    // Each row is a report the model must turn down. The warning column holds the log text
    // expected; an empty one skips the log check.
    void refusedReports_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("breakCrc");
        QTest::addColumn<quint32>("serial");
        QTest::addColumn<quint16>("zoneType");
        QTest::addColumn<QString>("warning");
        QTest::newRow("bad CRC") << 3 << true << 1234u << quint16(2) << "Sensor CRC is broken";
        // A zero serial is refused with the same log text as a broken CRC.
        QTest::newRow("serial 0") << 3 << false << 0u << quint16(2) << "Sensor CRC is broken";
        // Id 100 is already refused, so valid device ids stay below it.
        QTest::newRow("id at the device limit")
            << 100 << false << 1234u << quint16(2) << "out of range";
        // Id 259 is not folded to 3 by dropping its high byte; it is refused as a whole.
        QTest::newRow("16-bit id") << 259 << false << 1234u << quint16(2) << "out of range";
        // Zone type 7 is refused, and no log text is checked for it.
        QTest::newRow("zone type 7") << 3 << false << 1234u << quint16(7) << QString();
    }

    void refusedReports()
    {
        QFETCH(int, id);
        QFETCH(bool, breakCrc);
        QFETCH(quint32, serial);
        QFETCH(quint16, zoneType);
        QFETCH(QString, warning);
        LogCapture log;
        QSignalSpy created(m_model.get(), &PartitionModel::newSensorConnected);
        SensorReportFields fields;
        fields.serial = serial;
        fields.zoneType = zoneType;
        s_FullSensorData data = makeSensorReport(fields);
        // Flipping one bit of the stored CRC is enough to fail the check.
        if (breakCrc)
            data.crc32 ^= 1;
        // Whatever the reason, a refused report creates no device, fires no newSensorConnected and
        // leaves the all-devices list empty.
        m_model->setFullSensorData(quint16(id), data);
        QCOMPARE(created.count(), 0);
        QVERIFY(m_model->sensors().isEmpty());
        QCOMPARE(m_model->allDevicesPartition()->sensorCount(), 0);
        if (!warning.isEmpty())
            QTRY_VERIFY(log.contains(warning));
    }

    void newDeviceIsFiledWhereItsReportSays()
    {
        QSignalSpy created(m_model.get(), &PartitionModel::newSensorConnected);
        QSignalSpy energy(m_model.get(), &PartitionModel::sensorWithEnergySaveFound);
        s_FullSensorData motion = report(6, 3);
        // The first private settings byte is set, then the CRC is recomputed over the first 420
        // bytes so the report still passes. With this report the test expects one
        // sensorWithEnergySaveFound beside the creation signal.
        motion.settings.privateSettings.raw[0] = 1;
        motion.crc32 = crc32Stm(&motion, 420);
        ModalRecorder boxes;
        m_model->setFullSensorData(5, motion);
        QCOMPARE(created.count(), 1);
        QCOMPARE(energy.count(), 1);
        // The one report makes the device reachable four ways: by id 5, in partition 3, in the
        // all-devices list, and by its serial 1234.
        const Sensor::SPtr device = m_model->sensor(5);
        QVERIFY(device);
        QVERIFY(lists(m_model->partition(3), device));
        QVERIFY(lists(m_model->allDevicesPartition(), device));
        QCOMPARE(m_model->sensorBySerial(1234), device);
        QCOMPARE(m_model->sensorCount(), 1);

        // A partition beyond the device's: shown among all devices, its record untouched.
        m_model->setFullSensorData(6, report(4, 17, 99));
        const Sensor::SPtr outside = m_model->sensor(6);
        QVERIFY(outside);
        QVERIFY(lists(m_model->allDevicesPartition(), outside));
        QCOMPARE(outside->partition(), uchar(17));
        QCOMPARE(m_model->sensors().size(), 2);
        // sensors() holds both devices while sensorCount() stays at 1, so a device filed outside
        // partitions 0 to 16 is not counted.
        QCOMPARE(m_model->sensorCount(), 1);
        // A refresh keeps it there.
        m_model->setFullSensorData(6, report(4, 17, 99));
        QVERIFY(lists(m_model->allDevicesPartition(), outside));
    }

    // A device the communicator files in another partition (a move made at a keypad) keeps
    // its object, so the windows open on it write it where it is now; it leaves the old
    // partition's list for the new one's and is announced again for the enrolment list. Filed
    // anew as "no device", it leaves.
    void partitionChangeKeepsTheDevice()
    {
        m_model->setFullSensorData(4, report(4, 3));
        const Sensor::SPtr device = m_model->sensor(4);
        QVERIFY(device);
        QSignalSpy removed(m_model.get(), &PartitionModel::sensorRemoved);
        // The spy on partition 3 checks that the old list announces the device leaving, while the
        // model-level removal signal must stay silent.
        QSignalSpy left(m_model->partition(3), &Partition::sensorRemoved);
        QSignalSpy created(m_model.get(), &PartitionModel::newSensorConnected);
        m_model->setFullSensorData(4, report(4, 5, 1234, "Moved"));
        QCOMPARE(m_model->sensor(4), device);
        QCOMPARE(device->partition(), uchar(5));
        QCOMPARE(device->jsonKey(), QStringLiteral("Moved"));
        QVERIFY(!device->isDeleted());
        QVERIFY(!lists(m_model->partition(3), device));
        QVERIFY(lists(m_model->partition(5), device));
        QVERIFY(lists(m_model->allDevicesPartition(), device));
        QCOMPARE(m_model->sensors().size(), 1);
        QCOMPARE(removed.count(), 0);
        QCOMPARE(left.count(), 1);
        QCOMPARE(created.count(), 1);

        // A report with zone type 7 counts as no device, so the device is dropped even though the
        // report names partition 6. It leaves partition 5 and the all-devices list, and the model
        // is empty again.
        SensorReportFields none;
        none.partition = 6;
        none.zoneType = 7;
        m_model->setFullSensorData(4, makeSensorReport(none));
        QVERIFY(!m_model->sensor(4));
        QVERIFY(!lists(m_model->partition(5), device));
        QVERIFY(!lists(m_model->allDevicesPartition(), device));
        QVERIFY(m_model->sensors().isEmpty());
    }

    // A refresh keeps the held block's bytes that a full report does not carry.
    void refreshKeepsTheHeldBlock()
    {
        m_model->setFullSensorData(2, report(4, 1, 1234, "Hall"));
        const Sensor::SPtr device = m_model->sensor(2);
        // The test copies the held block, fills its reserved316 bytes with 0x5A and sets both
        // version bytes to 1. It then recomputes the CRC up to crcOffset so setSensorData accepts
        // the block.
        s_ExtMemDataSensor block = *device->settingsData();
        std::memset(block.reserved316, 0x5A, sizeof(block.reserved316));
        block.compatibleVersion = 1;
        block.criticalVersion = 1;
        block.crc32 = crc32Stm(&block, s_ExtMemDataSensor::crcOffset);
        m_model->setSensorData(2, block);
        QCOMPARE(device->settingsData()->reserved316[0], quint8(0x5A));

        m_model->setFullSensorData(2, report(4, 1, 1234, "Door"));
        QCOMPARE(m_model->sensor(2), device);
        // After the new report, byte 189 of reserved316 still holds 0x5A and the version byte is
        // still 1, while the name has changed. nameCrc is recomputed over the 64 new name bytes.
        const s_ExtMemDataSensor &held = *device->settingsData();
        QCOMPARE(device->jsonKey(), QStringLiteral("Door"));
        QCOMPARE(held.reserved316[189], quint8(0x5A));
        QCOMPARE(held.compatibleVersion, quint8(1));
        QCOMPARE(held.nameCrc, crc32Stm(held.name, 64));
    }

    void brokenBlockDoesNotWipeTheDevice()
    {
        // An all-zero block fails the model's check. The device keeps its type 4, and a "Broken
        // settings" warning is logged.
        m_model->setFullSensorData(2, report(4, 1));
        const Sensor::SPtr device = m_model->sensor(2);
        s_ExtMemDataSensor zeros;
        std::memset(&zeros, 0, sizeof(zeros));
        LogCapture log;
        m_model->setSensorData(2, zeros);
        QCOMPARE(device->type(), 4);
        QTRY_VERIFY(log.contains("Broken settings"));
    }

    void contactLostAndRegainedSignalOnce()
    {
        m_model->setFullSensorData(1, report(4, 1));
        QSignalSpy lost(m_model.get(), &PartitionModel::sensorLost);
        QSignalSpy back(m_model.get(), &PartitionModel::sensorGotInTouch);
        // Of the five states only changes signal: lost on the first and fifth records and regained
        // on the third. The repeated second and fourth records add nothing, which gives the counts
        // 2 and 1.
        for (bool state : {true, true, false, false, true})
            m_model->setSensorStatus(1, status(state));
        QCOMPARE(lost.count(), 2);
        QCOMPARE(back.count(), 1);
        // A 16-bit id does not reach device 1.
        m_model->setSensorStatus(257, status(false));
        QCOMPARE(back.count(), 1);
        // Device 1 is still lost, since the record for id 257 was not applied to it.
        QVERIFY(!m_model->sensor(1)->isInTouch());
    }

    void deletionAndDisconnection()
    {
        m_model->setFullSensorData(1, report(4, 1, 11));
        m_model->setFullSensorData(2, report(4, 2, 12));
        // Device 3 is filed in partition 40, beyond the 16, yet it can still be deleted by its id.
        m_model->setFullSensorData(3, report(4, 40, 13));
        s_OutputStatus outStatus;
        std::memset(&outStatus, 0, sizeof(outStatus));
        // An output block for output 1 and a loop are added so the effect of onDisconnect on each
        // can be checked.
        m_model->setOutData(1, s_ExtMemDataOutput());
        m_model->setOutStatus(1, outStatus);
        m_model->setFullLoopData(makeLoopReport(2, 2, "Loop"));

        // As with status records, id 257 does not reach device 1.
        m_model->onSensorDeletedExternally(1 + 256);
        QVERIFY(m_model->sensor(1));
        m_model->onSensorDeletedExternally(1);
        QVERIFY(!m_model->sensor(1));
        // Checks that no null entry is left behind in partition 1's list after the deletion.
        QVERIFY(!lists(m_model->partition(1), nullptr));
        m_model->onSensorDeletedExternally(3);
        QVERIFY(!m_model->sensor(3));

        // Disconnecting drops every device and the loop and empties the partitions. Local output 1
        // stays, still listed in partition 0.
        m_model->onDisconnect();
        QVERIFY(m_model->sensors().isEmpty());
        QVERIFY(!m_model->loop());
        QCOMPARE(m_model->partition(2)->sensorCount(), 0);
        const std::shared_ptr<LocalOut> out = m_model->localOut(1);
        QVERIFY(out);
        QVERIFY(m_model->partition(0)->sensors().contains(out));
    }

    void loopIsFiledAndMoved()
    {
        // The loop report names partition 30.
        m_model->setFullLoopData(makeLoopReport(30, 2, "Loop"));
        const Sensor::SPtr loop = m_model->loop();
        QVERIFY(loop);
        // A partition the device does not have: shown among all devices, its record untouched,
        // and its state keeps it there.
        QVERIFY(lists(m_model->allDevicesPartition(), loop));
        s_LoopStatus loopStatus;
        std::memset(&loopStatus, 0, sizeof(loopStatus));
        m_model->setLoopStatus(loopStatus);
        // Loop status must not file the loop into any of the 17 partitions; the index in the
        // message names the one that fails.
        for (int index = 0; index < m_model->partitionCount(); ++index)
            QVERIFY2(!lists(m_model->partition(index), loop), qPrintable(QString::number(index)));
        QCOMPARE(int(loop->partition()), 30);
        // The loop answers to id 100, the first id refused for devices, while id 99 finds nothing.
        QCOMPARE(m_model->sensor(100), loop);
        QCOMPARE(m_model->sensor(99), Sensor::SPtr());

        // A loop report naming a real partition replaces the loop object. The new object is filed
        // in partition 4, and the old one leaves the all-devices list.
        m_model->setFullLoopData(makeLoopReport(4, 2, "Loop"));
        QVERIFY(m_model->loop() != loop);
        QVERIFY(lists(m_model->partition(4), m_model->loop()));
        QVERIFY(!lists(m_model->partition(1), loop));
        QVERIFY(!lists(m_model->allDevicesPartition(), loop));
    }

    void localOutputsAndRangeChecks()
    {
        QSignalSpy counts(m_model.get(), &PartitionModel::sensorCountUpdate);
        s_OutputStatus outStatus;
        std::memset(&outStatus, 0, sizeof(outStatus));
        outStatus.outputState = 1;
        m_model->setOutStatus(1, outStatus);
        // A status for an output that has no block changes no count and creates nothing.
        QCOMPARE(counts.count(), 0);
        // Known by its state alone the output is not listed; its block lists it with that state.
        QVERIFY(!m_model->localOut(1));
        m_model->setOutData(1, s_ExtMemDataOutput());
        // The block creates output 1, fires sensorCountUpdate once and lists the output in
        // partition 0 and the all-devices list. The outputState 1 from the earlier status is kept.
        // Output 0 never got a block, so it stays absent.
        QCOMPARE(counts.count(), 1);
        QVERIFY(m_model->localOut(1));
        QVERIFY(!m_model->localOut(0));
        QVERIFY(lists(m_model->partition(0), m_model->localOut(1)));
        QVERIFY(lists(m_model->allDevicesPartition(), m_model->localOut(1)));
        QCOMPARE(m_model->localOut(1)->outputStatus().outputState, quint8(1));

        LogCapture log;
        // Output index 2 is out of range: no output is created and "out of range" is logged.
        m_model->setOutData(2, s_ExtMemDataOutput());
        QVERIFY(!m_model->localOut(2));
        QTRY_VERIFY(log.contains("out of range"));

        m_model->setFullSensorData(4, report(4, 3));
        // Moving device 4 to partition 40 is refused with "No partition 40". sensorCount() stays
        // 2, counting device 4 and output 1.
        m_model->moveSensor(40, m_model->sensor(4).get());
        QCOMPARE(m_model->sensorCount(), 2);
        QTRY_VERIFY(log.contains("No partition 40"));
    }

    void deviceResetAsksForItsReportAgain()
    {
        m_model->setFullSensorData(4, report(4, 3));
        QSignalSpy reset(m_model.get(), &PartitionModel::selectionReset);
        // onResetSensor drops device 4 at once, but selectionReset comes later, so the spy waits
        // on the event loop for it.
        m_model->onResetSensor(4);
        QVERIFY(!m_model->sensor(4));
        QVERIFY(reset.wait());
    }

private:
    std::unique_ptr<Overmind> m_overmind;
    std::unique_ptr<PartitionModel> m_model;
};

QTEST_MAIN(TestPartitionModel)
#include "test_partition_model.moc"
