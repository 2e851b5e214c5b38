/*
 * Checks that Sensor, Loop, LocalOut and Partition objects seal their settings blocks before a
 * write and that the simulated device stores exactly those bytes. Each test builds an object from
 * a synthetic report, changes a setting or calls writeToDevice, then waits for the SimCommunicator
 * to hold a record keyed by a record code and an identifier. That record is compared byte for byte
 * with the object's own block. Further cases cover when a partition move writes, the order of
 * writes after an energy-saving confirmation, and valve command payloads.
 */
#include "RadioLink.h"
#include "RadioReports.h"

#include "app/Overmind.h"
#include "link/Crc.h"
#include "link/Protocol.h"
#include "radio/LocalOut.h"
#include "radio/Loop.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"
#include "radio/Sensor.h"
#include "support/ModalRecorder.h"

#include <QMessageBox>
#include <QTest>
#include <cstddef>
#include <cstring>
#include <memory>

namespace {
template <typename Block> QByteArray bytesOf(const Block &block)
{
    // Copies the raw object representation, padding included, so comparisons cover every byte the
    // device receives.
    return QByteArray(reinterpret_cast<const char *>(&block), int(sizeof(block)));
}

quint32 wordAt(const QByteArray &bytes, int offset)
{
    quint32 value = 0;
    // memcpy reads a possibly unaligned 32-bit word in host byte order; the caller must keep
    // offset + 4 within the array.
    std::memcpy(&value, bytes.constData() + offset, sizeof(value));
    return value;
}

// The trailer the device checks: both version bytes 1 and the CRC-32 of what precedes it.
void verifyTrailer(const QByteArray &block)
{
    // For a block of N bytes the CRC sits at N-4..N-1, the two version bytes at N-6..N-5, and the
    // CRC covers bytes 0..N-5, version bytes included.
    const int crcAt = block.size() - 4;
    QCOMPARE(block.mid(crcAt - 2, 2), QByteArray::fromHex("0101"));
    QCOMPARE(wordAt(block, crcAt), crc32Stm(block.constData(), quint32(crcAt)));
}

s_FullSensorData junkReport(int type, quint16 partition)
{
    SensorReportFields fields;
    fields.type = type;
    fields.partition = partition;
    fields.name = "Hall";
    s_FullSensorData report = makeSensorReport(fields);
    // A non-zero pattern in the report's reserved bytes, so a result that only matches zero-filled
    // memory does not pass.
    std::memset(report.reserved64, 0x77, sizeof(report.reserved64));
    return report;
}
} // namespace

// Every test that uses ControllerFixture waits with QTRY_* because the simulated device stores
// writes asynchronously.
class TestWriteBack : public QObject
{
    Q_OBJECT
private slots:
    // Without a protocol the objects still seal their blocks; the simulated communicator
    // accepts exactly those blocks.
    void sealedBlocksAreAcceptedByTheDevice()
    {
        const s_FullSensorData report = junkReport(4, 1);
        Sensor sensor(7, &report);
        s_ExtMemDataSensor *block = sensor.settingsData();
        // Markers in reserved fields must come through writeToDevice unchanged; compatibleVersion
        // is set to 3, yet verifyTrailer still expects both version bytes to be 1.
        block->reserved68 = 0xDEADBEEF;
        block->reserved312 = 0xDEADBEEF;
        block->compatibleVersion = 3;
        std::memset(block->reserved316, 0x42, sizeof(block->reserved316));
        sensor.setZoneType(3);
        sensor.writeToDevice();
        const QByteArray sensorBytes = bytesOf(*block);
        QCOMPARE(wordAt(sensorBytes, 68), 0xDEADBEEFu);
        QCOMPARE(wordAt(sensorBytes, 312), 0xDEADBEEFu);
        QCOMPARE(sensorBytes.mid(316, 190), QByteArray(190, 0x42));
        // Zone type 3 is stored as a little-endian 16-bit value at offset 98, giving bytes 03 00.
        QCOMPARE(sensorBytes.mid(98, 2), QByteArray::fromHex("0300"));
        verifyTrailer(sensorBytes);

        const s_FullLoopData loopReport = makeLoopReport(1, 2, "Porch");
        Loop loop(&loopReport);
        loop.writeToDevice();
        const QByteArray loopBytes = bytesOf(loop.loopData());
        verifyTrailer(loopBytes);

        LocalOut out(1);
        out.outputData()->reserved68 = 0xDEADBEEF;
        out.outputData()->reserved168 = 0xDEADBEEF;
        out.setName(QStringLiteral("Pump"));
        out.writeToDevice();
        const QByteArray outBytes = bytesOf(*out.outputData());
        QCOMPARE(wordAt(outBytes, 68), 0xDEADBEEFu);
        QCOMPARE(wordAt(outBytes, 168), 0xDEADBEEFu);
        verifyTrailer(outBytes);

        ProtocolLink link;
        QVERIFY(link.connect());
        // The blocks are sent through a fresh protocol, so this only passes if writeToDevice
        // already sealed them without one.
        link.protocol()->writeSensorData(7, *block);
        link.protocol()->writeLoopData(loop.loopData());
        link.protocol()->writeOutputData(1, *out.outputData());
        SimCommunicator &device = link.communicator();
        // The output block is sent last, so its record is the one waited on before all three
        // records are read.
        QTRY_VERIFY(device.hasRecord(0x26, 1));
        // Sensor records are keyed by the sensor number (7), outputs by their number (1), and the
        // loop record by 0.
        QCOMPARE(device.record(0x24, 7), sensorBytes);
        QCOMPARE(device.record(0x2D, 0), loopBytes);
        QCOMPARE(device.record(0x26, 1), outBytes);
    }

    // The same objects writing through the controller's own protocol.
    void sensorWritesThroughTheController()
    {
        ControllerFixture controller;
        QVERIFY(controller.connect());
        controller.overmind().deviceInfo().init(0, 0, 0, 0);
        const s_FullSensorData report = junkReport(4, 1);
        Sensor sensor(7, &report);
        sensor.setName(QStringLiteral("a\"b"));
        sensor.writeToDevice();
        SimCommunicator &device = controller.communicator();
        QTRY_VERIFY(device.hasRecord(0x24, 7));
        const QList<QByteArray> writes = device.commandsOf(0x6E);
        // The single setName plus writeToDevice must produce exactly one 0x6E command, not one per
        // change.
        QCOMPARE(writes.size(), 1);
        const SentMessage sent = splitMessage(writes.first());
        QCOMPARE(sent.identifier, quint16(7));
        QCOMPARE(sent.payload, bytesOf(*sensor.settingsData()));
        // The quote is stored escaped with a backslash, so the four characters a\"b plus the
        // terminating NUL fill the first five bytes.
        QCOMPARE(sent.payload.left(5), QByteArray("a\\\"b\0", 5));
        verifyTrailer(sent.payload);
    }

    void movingASensorWritesOnlyOnAChange()
    {
        ControllerFixture controller;
        QVERIFY(controller.connect());
        controller.overmind().deviceInfo().init(0, 0, 0, 0);
        const s_FullSensorData report = junkReport(4, 1);
        Sensor sensor(3, &report);
        // The report already places the sensor in partition 1, so this call sends nothing; only
        // the move to 5 writes, which is why one 0x6E command is expected.
        sensor.setPartition(1);
        sensor.setPartition(5);
        SimCommunicator &device = controller.communicator();
        QTRY_VERIFY(device.hasRecord(0x24, 3));
        QCOMPARE(device.commandsOf(0x6E).size(), 1);
        // Partition 5 appears little-endian at offset 96 of the stored record as 05 00.
        QCOMPARE(device.record(0x24, 3).mid(96, 2), QByteArray::fromHex("0500"));
    }

    void loopOutputAndPartitionWriteThroughTheController()
    {
        ControllerFixture controller;
        QVERIFY(controller.connect());
        Overmind &overmind = controller.overmind();
        overmind.deviceInfo().init(0, 0, 0, 0);
        const s_FullLoopData loopReport = makeLoopReport(1, 2, "Porch");
        Loop loop(&loopReport);
        loop.setName(QStringLiteral("Gate"));
        loop.writeToDevice();
        LocalOut out(0);
        out.setName(QStringLiteral("Siren"));
        out.writeToDevice();
        Partition partition(overmind.protocol(), 4, 1, 0);
        partition.setName(QStringLiteral("Office"));
        partition.writeToDevice();

        SimCommunicator &device = controller.communicator();
        QTRY_VERIFY(device.hasRecord(0x25, 4));
        QTRY_VERIFY(device.hasRecord(0x2D, 0));
        QTRY_VERIFY(device.hasRecord(0x26, 0));
        QCOMPARE(device.record(0x2D, 0), bytesOf(loop.loopData()));
        QCOMPARE(device.record(0x26, 0), bytesOf(*out.outputData()));
        QCOMPARE(device.record(0x25, 4), bytesOf(partition.data()));
        // The first 0x77 and 0x70 commands both address identifier 0, matching the loop and output
        // numbered 0 here.
        QCOMPARE(splitMessage(device.commandsOf(0x77).first()).identifier, quint16(0));
        QCOMPARE(splitMessage(device.commandsOf(0x70).first()).identifier, quint16(0));
    }

    void energySavingYesStoresThePartitionThenTheDevice()
    {
        ControllerFixture controller;
        QVERIFY(controller.connect());
        Overmind &overmind = controller.overmind();
        overmind.deviceInfo().init(0, 0, 0, 0);
        overmind.createSettingsObjects(true);
        // A stored minimum of 30 above a current take delay of 10, so accepting the question must
        // raise the delay to 30.
        overmind.storeMinimumTakeDelay(30);
        overmind.setTakeDelay(10);
        s_FullSensorData report = junkReport(6, 2);
        report.settings.privateSettings.raw[0] = 1; // energy saving on
        // The changed private byte is folded back into the checksum, computed over every byte
        // before crc32.
        report.crc32 = crc32Stm(&report, offsetof(s_FullSensorData, crc32));
        // Listed as the device reported it: a write for a device the program does not list
        // is kept back.
        PartitionModel *partitions = overmind.partitionModel();
        QVERIFY(partitions);
        partitions->setFullSensorData(5, report);
        QVERIFY(partitions->sensor(5));
        Sensor &sensor = *partitions->sensor(5);
        ModalRecorder boxes;
        // Answers Yes to every modal box raised while the recorder exists.
        boxes.reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Yes); };
        sensor.setPartition(3);
        QCOMPARE(boxes.count(QStringLiteral("question")), 1);
        QCOMPARE(overmind.takeDelay(), quint16(30));

        SimCommunicator &device = controller.communicator();
        QTRY_VERIFY(device.hasRecord(0x24, 5));
        QList<quint8> order;
        // Only 0x6E and 0x6F commands are kept, in the order sent; 0x6F must precede the 0x6E that
        // the sensor write produces.
        for (const QByteArray &command : device.commands()) {
            const quint8 operation = quint8(command.at(0));
            if (operation == 0x6E || operation == 0x6F)
                order.append(operation);
        }
        QCOMPARE(order, QList<quint8>({0x6F, 0x6E}));
        // The take delay goes on in the partition the device moves to, not the one it leaves.
        const QByteArray partition = device.record(0x25, 3);
        QVERIFY(partition.size() > 150);
        QCOMPARE(quint8(partition.at(150)) & 0x04, 0x04);
        // The partition being left (2) gets no record at all.
        QVERIFY(!device.hasRecord(0x25, 2));
        QCOMPARE(device.record(0x24, 5).mid(96, 2), QByteArray::fromHex("0300"));
    }

    void valveCommands_data()
    {
        // Each payload is 8 bytes: byte 1 is the valve index and byte 2 is 1 to open or 0 to
        // close, as each row name states; for example valve 1 in state 9 gives 00 01 01 00 00 00
        // 00 00.
        QTest::addColumn<int>("valve");
        QTest::addColumn<int>("state");
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("opening: open") << 0 << 4 << QByteArray::fromHex("0000010000000000");
        QTest::newRow("open: close") << 1 << 2 << QByteArray::fromHex("0001000000000000");
        QTest::newRow("break while closing: close")
            << 0 << 6 << QByteArray::fromHex("0000000000000000");
        QTest::newRow("jamming while closing: close")
            << 1 << 8 << QByteArray::fromHex("0001000000000000");
        QTest::newRow("disabled: open") << 1 << 9 << QByteArray::fromHex("0001010000000000");
    }
    void valveCommands()
    {
        QFETCH(int, valve);
        QFETCH(int, state);
        QFETCH(QByteArray, payload);
        ControllerFixture controller;
        QVERIFY(controller.connect());
        // Report type 66, unlike the 4 and 6 used in the other tests.
        const s_FullSensorData report = junkReport(66, 1);
        Sensor sensor(9, &report);
        sensor.sendValveCommand(uchar(valve), state);
        SimCommunicator &device = controller.communicator();
        // Waits until exactly one 0xD9 command has arrived, then checks it carries sensor number 9
        // as identifier.
        QTRY_COMPARE(device.commandsOf(0xD9).size(), 1);
        const SentMessage sent = splitMessage(device.commandsOf(0xD9).first());
        QCOMPARE(sent.identifier, quint16(9));
        QCOMPARE(sent.payload, payload);
    }
};

QTEST_MAIN(TestWriteBack)
#include "test_write_back.moc"
