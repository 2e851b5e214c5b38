/*
 * Unit tests for Partition, checking how device status words become a state and text, which
 * messages arming, reset and write-back put on a ProtocolLink, and how names, numbers, masks, JSON
 * and sensors behave. Every test that talks to the device shares one Overmind and one connected
 * ProtocolLink, made once for the whole run. The link's captured commands are cleared before each
 * test. Tests with a null protocol exercise only local state. The default-name tests also depend
 * on a child QTimer that Partition starts when it receives an unnamed record.
 */
#include "RadioLink.h"
#include "RadioReports.h"

#include "app/Overmind.h"
#include "link/Crc.h"
#include "link/Protocol.h"
#include "radio/Partition.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <memory>

namespace {
// Builds a status record for setStatus; the memset first zeroes every field these arguments do not
// set, so the tests never carry stack garbage into the partition.
s_PartitionStatus status(quint16 mainState, quint16 currentState, quint8 qualifier = 0,
                         quint8 configurable = 0)
{
    s_PartitionStatus s;
    std::memset(&s, 0, sizeof(s));
    s.mainState = mainState;
    s.currentState = currentState;
    s.qualifier = qualifier;
    s.configurationAllowed = configurable;
    return s;
}

// Reads four payload bytes at an offset in host byte order; memcpy avoids an unaligned load at
// offsets such as 150 or 508.
quint32 wordAt(const QByteArray &bytes, int offset)
{
    quint32 value = 0;
    std::memcpy(&value, bytes.constData() + offset, sizeof(value));
    return value;
}

// Takes the first QTimer child of the partition, which the tests treat as the default-name timer;
// findChild gives nullptr if there is none, and the callers dereference it unchecked.
QTimer *defaultNameTimer(Partition &partition)
{
    return partition.findChild<QTimer *>();
}

// Expected 64-byte name field: the UTF-8 bytes, one NUL, then 0xFF padding. For "Hall" that is 4
// bytes, a NUL and 59 bytes of 0xFF.
QByteArray filledName(const QByteArray &utf8)
{
    QByteArray field = utf8 + '\0';
    return field + QByteArray(64 - field.size(), char(0xFF));
}
} // namespace

class TestPartition : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Overmind is created before the link and its device info initialised, and cleanupTestCase
        // destroys them in the reverse order.
        m_overmind = std::make_unique<Overmind>();
        m_overmind->deviceInfo().init(0, 0, 0, 0);
        m_link = std::make_unique<ProtocolLink>();
        QVERIFY(m_link->connect());
    }
    void cleanupTestCase()
    {
        m_link.reset();
        m_overmind.reset();
    }
    // Empties the captured commands so each test counts only the messages it causes.
    void init() { m_link->clear(); }

    void stateText_data()
    {
        QTest::addColumn<int>("mainState");
        QTest::addColumn<int>("currentState");
        QTest::addColumn<int>("qualifier");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");
        // Qualifier bit 0 or bit 1 with main state 8 gives the fault text while the state stays 8.
        // Bit 2 is ignored, and current state 7 replaces the main state outright.
        QTest::newRow("qualified disarmed reads as fault")
            << 8 << 5 << 0x02 << 8 << QString::fromUtf8("Неисправность");
        QTest::newRow("qualifier bit 0")
            << 8 << 0 << 0x01 << 8 << QString::fromUtf8("Неисправность");
        QTest::newRow("qualifier ignored above bit 1")
            << 8 << 22 << 0x04 << 8 << QString::fromUtf8("Раздел снят");
        QTest::newRow("current state 7 stands")
            << 8 << 7 << 0x03 << 7 << QString::fromUtf8("Ожидание квитанции");
        QTest::newRow("armed") << 16 << 0 << 0 << 16 << QString::fromUtf8("Раздел взят");
        QTest::newRow("nothing yet") << 0 << 0 << 0 << 0 << QString();
        QTest::newRow("unknown main state")
            << 2 << 8 << 0 << 2 << QStringLiteral("Unknown partition event: 2");
    }
    void stateText()
    {
        QFETCH(int, mainState);
        QFETCH(int, currentState);
        QFETCH(int, qualifier);
        QFETCH(int, state);
        QFETCH(QString, text);
        // A null protocol is enough here, because setStatus only updates local state and emits
        // statusUpdated exactly once.
        Partition partition(nullptr, 1, 1, 0);
        const s_PartitionStatus s =
            status(quint16(mainState), quint16(currentState), quint8(qualifier));
        QSignalSpy updated(&partition, &Partition::statusUpdated);
        partition.setStatus(&s);
        QCOMPARE(updated.count(), 1);
        QCOMPARE(int(partition.state()), state);
        QCOMPARE(partition.stateText(), text);
    }

    void armingCommands_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("mainState");
        QTest::addColumn<int>("currentState");
        QTest::addColumn<bool>("lock");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("arm 5") << 5 << 8 << 0 << true << QByteArray::fromHex("51000020000000");
        QTest::newRow("disarm 5") << 5 << 16 << 0 << false << QByteArray::fromHex("52000020000000");
        // While current state 21 or 17 is shown, a lock request sends the disarm operation rather
        // than arm. The last row puts the alarm in the main state with a different current state
        // and still expects disarm.
        QTest::newRow("arm during alarm disarms")
            << 5 << 16 << 21 << true << QByteArray::fromHex("52000020000000");
        QTest::newRow("arm during entry alarm disarms")
            << 1 << 16 << 17 << true << QByteArray::fromHex("52000002000000");
        QTest::newRow("main alarm behind a deferring state")
            << 16 << 21 << 5 << true << QByteArray::fromHex("52000000000100");
    }
    void armingCommands()
    {
        QFETCH(int, index);
        QFETCH(int, mainState);
        QFETCH(int, currentState);
        QFETCH(bool, lock);
        QFETCH(QByteArray, message);
        ProtocolLink &link = *m_link;
        Partition partition(link.protocol(), index, 1, 0);
        const s_PartitionStatus s = status(quint16(mainState), quint16(currentState));
        partition.setStatus(&s);
        partition.setLocked(lock);
        // Commands go out asynchronously, so QTRY_COMPARE keeps the event loop running until the
        // single expected message has been captured.
        QTRY_COMPARE(link.commands().size(), 1);
        QCOMPARE(link.commands().first(), message);
    }

    void resetAsksTheDeviceForDefaults()
    {
        ProtocolLink &link = *m_link;
        Partition partition(link.protocol(), 4, 1, 0);
        partition.resetSettings();
        QTRY_COMPARE(link.commands().size(), 1);
        QCOMPARE(link.commands().first(), QByteArray::fromHex("0209000400"));
    }

    void writeBack()
    {
        ProtocolLink &link = *m_link;
        Partition partition(link.protocol(), 3, 1, 0);
        s_ExtMemDataPartition block;
        // Filling the block with 0x5A makes any byte the partition rewrites stand out against the
        // bytes it passes through.
        std::memset(&block, 0x5A, sizeof(block));
        block.compatibleVersion = 7;
        block.criticalVersion = 9;
        partition.setData(&block);
        QVERIFY(partition.setName(QStringLiteral("Hall")));
        partition.setNumber(3);
        partition.setTakeDelayEnabled(true);
        partition.setAutoTakeFromAlarm(false);
        partition.writeToDevice();

        QTRY_COMPARE(link.commands().size(), 1);
        const SentMessage sent = splitMessage(link.commands().first());
        // The write is operation 0x6F addressed by the partition index 3, carrying the whole
        // 512-byte record.
        QCOMPARE(sent.operation, quint8(0x6F));
        QCOMPARE(sent.identifier, quint16(3));
        QCOMPARE(sent.payload.size(), 512);
        QCOMPARE(sent.payload.left(64), filledName("Hall"));
        // The word at 96 must be the CRC of the 64 name bytes, and the words at 100 and 152 must
        // now read zero.
        QCOMPARE(wordAt(sent.payload, 96), crc32Stm(sent.payload.constData(), 64));
        QCOMPARE(wordAt(sent.payload, 100), quint32(0));
        QCOMPARE(wordAt(sent.payload, 152), quint32(0));
        QCOMPARE(sent.payload.mid(140, 2), QByteArray::fromHex("0300"));
        // Bit 0x02 is cleared and bit 0x04 set on the fill: 0x5A & ~0x02 = 0x58, then | 0x04 =
        // 0x5C.
        QCOMPARE(quint8(sent.payload.at(150)), quint8((0x5A & ~0x02) | 0x04));
        // Bytes the program does not know go back as they came.
        QCOMPARE(sent.payload.mid(104, 16), QByteArray(16, 0x5A));
        QCOMPARE(sent.payload.mid(168, 338), QByteArray(338, 0x5A));
        // Bytes 506 and 507 are rewritten to 01 01. The trailing word at 508 is the CRC of all
        // bytes before it.
        QCOMPARE(sent.payload.mid(506, 2), QByteArray::fromHex("0101"));
        QCOMPARE(wordAt(sent.payload, 508), crc32Stm(sent.payload.constData(), 508));
    }

    void unnamedPartitionGetsItsDefaultName()
    {
        ProtocolLink &link = *m_link;
        Partition partition(link.protocol(), 3, 1, 0);
        s_ExtMemDataPartition block;
        // An all-zero block has no name, so setData emits updated once and only arms the delayed
        // default-name write.
        std::memset(&block, 0, sizeof(block));
        QSignalSpy updated(&partition, &Partition::updated);
        partition.setData(&block);
        QCOMPARE(updated.count(), 1);
        QVERIFY(link.commands().isEmpty());

        // The write happens only later, from the timer. Up to ten seconds are allowed, and it
        // carries "Partition # 03" with number 3, both taken from index 3.
        QTRY_COMPARE_WITH_TIMEOUT(link.commands().size(), 1, 10000);
        const SentMessage sent = splitMessage(link.commands().first());
        QCOMPARE(sent.operation, quint8(0x6F));
        QCOMPARE(sent.payload.left(64), filledName("Partition # 03"));
        QCOMPARE(sent.payload.mid(140, 2), QByteArray::fromHex("0300"));
        QCOMPARE(partition.jsonKey(), QStringLiteral("Partition # 03"));
        QCOMPARE(partition.number(), quint16(3));
    }

    // The device sends a refused name's record back unnamed: offering the name again would
    // bring a new refusal and a new box every round, for ever.
    void refusedDefaultNameIsWrittenOnce_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("partition armed") << 95;
        QTest::newRow("access level") << 77;
        QTest::newRow("duplicate number") << 94;
    }
    void refusedDefaultNameIsWrittenOnce()
    {
        QFETCH(int, code);
        ProtocolLink &link = *m_link;
        // Makes the next three 0x6F writes fail with the row's code. This test consumes one of
        // them.
        link.communicator().failNext(0x6F, quint16(code), 3);
        Partition partition(link.protocol(), 3, 1, 0);
        QSignalSpy refused(link.protocol(), &Protocol::writeRefused);
        s_ExtMemDataPartition block;
        std::memset(&block, 0, sizeof(block));
        partition.setData(&block);
        QTRY_COMPARE_WITH_TIMEOUT(refused.count(), 1, 10000);
        // The record comes back still unnamed after the refusal, and this second setData must not
        // start the timer again. Only one 0x6F write may ever exist.
        partition.setData(&block);
        QVERIFY(!defaultNameTimer(partition)->isActive());
        QCOMPARE(link.communicator().commandsOf(0x6F).size(), 1);
        // The refusal reads the record back; that read must not arrive during the next test.
        QTRY_COMPARE_WITH_TIMEOUT(link.communicator().commandsOf(_MenuConfigReadPartition).size(),
                                  1, 10000);
        // The two refusals the device still holds must not reach the next test.
        link.communicator().failNext(0x6F, 0, 0);
    }

    void defaultNameTimerDiesWithThePartition()
    {
        ProtocolLink &link = *m_link;
        auto partition = std::make_unique<Partition>(link.protocol(), 0, 1, 0);
        s_ExtMemDataPartition block;
        std::memset(&block, 0, sizeof(block));
        partition->setData(&block);
        // QPointer turns null when the timer object is destroyed, which is how the test sees the
        // child timer die with its parent.
        const QPointer<QTimer> timer = defaultNameTimer(*partition);
        QVERIFY(timer && timer->isActive());
        partition.reset();
        // Gone with its partition, so it can never write a name for it.
        QVERIFY(timer.isNull());
        QVERIFY(link.commands().isEmpty());
    }

    void nameArrivingMeanwhileIsKept()
    {
        ProtocolLink &link = *m_link;
        Partition partition(link.protocol(), 0, 1, 0);
        s_ExtMemDataPartition block;
        std::memset(&block, 0, sizeof(block));
        partition.setData(&block);
        // A record with a name arrives before the timer fires. The partition must drop the pending
        // default-name write and keep "Garage".
        std::memcpy(block.name, "Garage", 7);
        partition.setData(&block);
        QTest::qWait(1500);
        QVERIFY(link.commands().isEmpty());
        QCOMPARE(partition.jsonKey(), QStringLiteral("Garage"));
    }

    void defaultNameOnlyWhereANameIsKept_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("aggregate");
        QTest::addColumn<bool>("named");
        // Only index 1 with kind 1 and no aggregate starts the timer. Kind 0 and the aggregate
        // partition 17 never do.
        QTest::newRow("partition") << 1 << 1 << 0 << true;
        QTest::newRow("executive devices") << 0 << 0 << 0 << false;
        QTest::newRow("all devices") << 17 << 0 << 1 << false;
    }
    void defaultNameOnlyWhereANameIsKept()
    {
        QFETCH(int, index);
        QFETCH(int, kind);
        QFETCH(int, aggregate);
        QFETCH(bool, named);
        Partition partition(m_link->protocol(), index, kind, aggregate);
        s_ExtMemDataPartition block;
        std::memset(&block, 0, sizeof(block));
        partition.setData(&block);
        QCOMPARE(defaultNameTimer(partition)->isActive(), named);
    }

    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("readBack");
        // Each Ж takes two UTF-8 bytes, so 40 of them are 80 bytes. The field keeps at most 62
        // bytes and cuts on character boundaries: 31 Ж make 62 bytes, while "a" plus 30 Ж make 61,
        // because a 31st Ж would need 63.
        const QString cyrillic = QString::fromUtf8("Ж").repeated(40);
        const QString mixed = QLatin1Char('a') + cyrillic;
        QTest::newRow("short") << "Hall" << filledName("Hall") << "Hall";
        // A quote is stored escaped as backslash-quote but reads back unescaped through jsonKey.
        QTest::newRow("escaped") << "x\"y" << filledName("x\\\"y") << "x\"y";
        QTest::newRow("40 cyrillic to 62 bytes")
            << cyrillic << filledName(cyrillic.left(31).toUtf8()) << cyrillic.left(31);
        QTest::newRow("letter and 40 cyrillic to 61 bytes")
            << mixed << filledName(mixed.left(31).toUtf8()) << mixed.left(31);
        QTest::newRow("62 bytes fit")
            << QString(62, QLatin1Char('p')) << filledName(QByteArray(62, 'p'))
            << QString(62, QLatin1Char('p'));
        // 63 ASCII bytes are cut to 62, leaving room for the NUL and one 0xFF pad byte.
        QTest::newRow("63 bytes keep 62")
            << QString(63, QLatin1Char('p')) << filledName(QByteArray(62, 'p'))
            << QString(62, QLatin1Char('p'));
    }
    void names()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, field);
        QFETCH(QString, readBack);
        Partition partition(nullptr, 2, 1, 0);
        QVERIFY(partition.setName(name));
        QCOMPARE(fieldBytes(partition.data().name), field);
        // setName also refreshes nameCrc over the full 64-byte field.
        QCOMPARE(partition.data().nameCrc, crc32Stm(partition.data().name, 64));
        QCOMPARE(partition.jsonKey(), readBack);
    }

    void onlyRealPartitionsTakeNames()
    {
        // Index 0 with kind 0 is the executive-devices partition. Indices 17 and 18 with aggregate
        // 1 are aggregates, whose fixed names come from jsonKey.
        Partition executive(nullptr, 0, 0, 0);
        Partition all(nullptr, 17, 0, 1);
        Partition halvor(nullptr, 18, 0, 1);
        QVERIFY(!executive.setName(QStringLiteral("X")));
        QVERIFY(!all.setName(QStringLiteral("X")));
        // A refused setName leaves the name field all zero.
        QCOMPARE(fieldBytes(executive.data().name), QByteArray(64, '\0'));
        QCOMPARE(executive.jsonKey(), QStringLiteral("Executive devices"));
        QCOMPARE(all.jsonKey(), QStringLiteral("All Devices"));
        QCOMPARE(halvor.jsonKey(), QStringLiteral("Halvor devices"));
        QVERIFY(executive.isExecutiveDevices() && !all.isExecutiveDevices());
        // The aggregate counts as configurable and the executive partition does not.
        QVERIFY(all.isConfigurable() && !executive.isConfigurable());
    }

    void fullFieldDropsItsLastCharacter()
    {
        Partition partition(nullptr, 4, 1, 0);
        s_ExtMemDataPartition block;
        std::memset(&block, 0, sizeof(block));
        // A field of 64 'k' bytes with no terminator reads back as 63 characters, so the last byte
        // is always treated as the end.
        std::memset(block.name, 'k', sizeof(block.name));
        partition.setData(&block);
        QCOMPARE(partition.jsonKey(), QString(63, QLatin1Char('k')));
    }

    void controlMaskLimit_data()
    {
        QTest::addColumn<quint32>("mask");
        QTest::addColumn<quint32>("read");
        // 0x20000 is the highest accepted bit. A mask with 0x40000 reads back as 0 as a whole, not
        // just with that bit cleared.
        QTest::newRow("beyond the partitions") << quint32(0x40000) << quint32(0);
        QTest::newRow("at the limit") << quint32(0x20000) << quint32(0x20000);
        QTest::newRow("partitions 1 and 3") << quint32(0x0A) << quint32(0x0A);
    }
    void controlMaskLimit()
    {
        QFETCH(quint32, mask);
        QFETCH(quint32, read);
        Partition partition(nullptr, 1, 1, 0);
        partition.setControlPartitions(mask);
        QCOMPARE(partition.controlPartitions(), read);
    }

    void numberAndJson()
    {
        Partition partition(nullptr, 6, 1, 0);
        // 0xFFFF is not kept as a number and reads back as 0.
        partition.setNumber(0xFFFF);
        QCOMPARE(partition.number(), quint16(0));
        partition.setNumber(12);
        partition.setAutoTakeFromNotTaken(true);
        partition.setControlPartitions(0x8000);
        const QJsonObject json = partition.toJson().toObject();
        QCOMPARE(json.value("id").toInt(), 6);
        QCOMPARE(json.value("used").toInt(), 1);
        // Without a protocol no name is written, yet the JSON name is still the default built from
        // index 6.
        QCOMPARE(json.value("name").toString(), QStringLiteral("Partition # 06"));
        QCOMPARE(json.value("AutoTakeFromNotTakeEn").toInt(), 1);
        QCOMPARE(json.value("AutoTakeFromAlarmEn").toInt(), 0);
        QCOMPARE(json.value("TakeDelayEn").toInt(), 0);
        QCOMPARE(json.value("ControlPartitions").toInt(), 0x8000);
        QCOMPARE(json.value("num").toInt(), 12);
        // The compatible settings version in the JSON reads 1 for a partition that was never given
        // a record.
        QCOMPARE(json.value("settingsVersion").toObject().value("compatible").toInt(), 1);
    }

    void devices()
    {
        Partition partition(nullptr, 2, 1, 0);
        Partition all(nullptr, 17, 0, 1);
        SensorReportFields fields;
        fields.partition = 7;
        const s_FullSensorData report = makeSensorReport(fields);
        auto device = std::make_shared<Sensor>(0, &report);
        QSignalSpy added(&partition, &Partition::sensorAdded);
        QSignalSpy removed(&partition, &Partition::sensorRemoved);

        // Adding to the aggregate leaves the sensor's own partition number at 7.
        all.addSensor(device);
        QCOMPARE(device->partition(), uchar(7)); // an aggregate owns nothing
        partition.addSensor(device);
        // A second add of the same sensor is ignored: one sensorAdded signal and one sensor
        // counted.
        partition.addSensor(device);
        QCOMPARE(added.count(), 1);
        QCOMPARE(partition.sensorCount(), 1);
        QCOMPARE(device->partition(), uchar(2));

        Sensor other(1, &report);
        // Removing a sensor that was never added returns an empty pointer and emits nothing.
        QVERIFY(!partition.removeSensor(&other, false));
        QCOMPARE(removed.count(), 0);
        // Passing true returns the sensor without emitting sensorRemoved. Passing false below
        // emits it once.
        QCOMPARE(partition.removeSensor(device.get(), true), device);
        QCOMPARE(removed.count(), 0);
        partition.addSensor(device);
        QCOMPARE(partition.removeSensor(device, false), device);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(partition.sensorCount(), 0);
    }

private:
    // Shared by every test through the link's protocol, so it must outlive each Partition made in
    // a test.
    std::unique_ptr<Overmind> m_overmind;
    // The connected link whose protocol the partitions use. It captures the commands the tests
    // inspect and fakes device refusals through its communicator.
    std::unique_ptr<ProtocolLink> m_link;
};

// Expands to a main that runs every private slot of TestPartition in turn, including the
// data-driven rows.
QTEST_MAIN(TestPartition)
#include "test_partition.moc"
