/*
 * Checks how a PartitionModel reads and writes its JSON configuration. This covers device objects,
 * partitions, the loop section and local outputs, in two layouts: format 2 with separate sections,
 * and format 1 with devices nested inside their partitions. A model is filled either from
 * SimRadioConfiguration's simulated answers or from JSON text. The tests compare raw block bytes
 * at given offsets, or the bytes a file carries, before and after a round trip. Most tests turn on
 * viewing mode on the Overmind that init creates before reading a file, and write JSON with single
 * quotes that json() turns into valid JSON.
 */
#include "app/ConfigFile.h"
#include "app/DeviceTypeNames.h"
#include "app/Overmind.h"
#include "radio/LocalOut.h"
#include "radio/Loop.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"
#include "radio/SensorFileObject.h"
#include "sim/LogCapture.h"
#include "sim/SimRadioConfiguration.h"
#include "support/ModalRecorder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <memory>

namespace {
using Config = SimRadioConfiguration;

// Copies a record's bytes from offset from up to, but not including, offset to; from 0 and to 64
// gives 64 bytes.
template <typename Record> QByteArray bytesOf(const Record &record, int from, int to)
{
    return QByteArray(reinterpret_cast<const char *>(&record) + from, to - from);
}

// The bytes of a device's block that a configuration file carries: the name and the
// settings; the name check and everything from byte 312 on are the device's own.
QByteArray carriedBytes(const s_ExtMemDataSensor &block)
{
    return bytesOf(block, 0, 64) + bytesOf(block, 72, 312);
}

// JSON written with single quotes, which read better inside C++ strings.
QByteArray json(const char *text)
{
    return QByteArray(text).replace('\'', '"');
}

QJsonObject parse(const QByteArray &text)
{
    // Text that does not parse gives an empty object, not an error.
    return QJsonDocument::fromJson(text).object();
}

// Fills a model the way the device's answers do.
void feedSimulatedConfiguration(PartitionModel &model)
{
    // Partitions are fed first, each status before its block. Then each simulated device gets its
    // report followed by the settings block for the same id. The loop and outputs 0 and 1 come
    // last.
    for (int i = 0; i < Config::PartitionCount; ++i) {
        model.setPartitionStatus(quint16(i), Config::partitionStatus(i));
        model.setPartitionData(quint16(i), Config::partitionBlock(i));
    }
    for (const Config::Device &device : Config::devices()) {
        model.setFullSensorData(quint16(device.id), Config::sensorReport(device));
        model.setSensorData(quint16(device.id), Config::sensorBlock(device));
    }
    model.setFullLoopData(Config::loopReport());
    model.setLoopData(Config::loopBlock());
    for (int index = 0; index < 2; ++index)
        model.setOutData(quint16(index), Config::outputBlock(index));
}

void readFormat2(PartitionModel &model, const QJsonObject &document)
{
    // Reads the four format-2 sections under their keys, telling fromJson that the format is 2.
    model.fromJson(document.value("Partition"), 2);
    model.loadSensorsFromJson(document.value("Sensors"));
    model.loadLoopFromJson(document.value("Loop"));
    model.loadLocalOutsFromJson(document.value("Output"));
}
} // namespace

class TestRadioFile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initDeviceTypeNames(); }

    void init()
    {
        // Each test gets a fresh Overmind with its settings objects; tests that need the session
        // model take it from partitionModel().
        m_overmind = std::make_unique<Overmind>();
        m_overmind->deviceInfo().init(0, 0, 0, 0);
        m_overmind->createSettingsObjects(true);
    }

    void cleanup() { m_overmind.reset(); }

    // A model built from the simulated device, saved as a format-2 file and viewed in a
    // fresh model, holds the same records.
    void savedFileViewsAsTheDevice()
    {
        ModalRecorder boxes;
        PartitionModel *device = m_overmind->partitionModel();
        feedSimulatedConfiguration(*device);
        // Every simulated device must become a device of the model.
        QCOMPARE(device->sensors().size(), Config::devices().size());

        // Before saving, the test keeps each device's carried bytes by id and the set of types
        // present. It also keeps the loop's 64 name bytes and 72 settings bytes, and each output's
        // bytes 0 to 64 and 72 to 168.
        QHash<int, QByteArray> blocks;
        QSet<int> types;
        for (const Sensor::SPtr &sensor : device->sensors()) {
            blocks.insert(sensor->id(), carriedBytes(*sensor->settingsData()));
            types.insert(sensor->type());
        }
        const auto *loop = static_cast<Loop *>(device->loop().get());
        const QByteArray loopName = bytesOf(loop->loopData(), 0, 64);
        const QByteArray loopSettings = bytesOf(loop->loopData().settings, 0, 72);
        QByteArray outputs[2];
        for (int i = 0; i < 2; ++i) {
            const s_ExtMemDataOutput &block = *device->localOut(i)->outputData();
            outputs[i] = bytesOf(block, 0, 64) + bytesOf(block, 72, 168);
        }
        QStringList partitionNames = device->partitionNames(true);

        QTemporaryDir dir;
        const QString path = dir.filePath("radio.json");
        ConfigFile saved;
        // The saved file holds the model's JSON plus a Version of "2.0".
        QJsonObject document = device->toJson().toObject();
        document.insert("Version", "2.0");
        saved.setObject(document);
        QVERIFY(saved.save(path));

        ConfigFile file;
        QCOMPARE(file.load(path), int(ConfigFile::Loaded));
        // Viewing mode is switched on before the file is read into a new model with no parent.
        m_overmind->setViewingMode(true);
        PartitionModel viewed(nullptr);
        readFormat2(viewed, file.object());

        QCOMPARE(viewed.sensors().size(), blocks.size());
        for (const Sensor::SPtr &sensor : viewed.sensors()) {
            const QByteArray expected = blocks.value(sensor->id());
            const QByteArray actual = carriedBytes(*sensor->settingsData());
            // On a mismatch both byte strings are logged in hex first, so the failing device's
            // differing bytes can be read from the output.
            if (actual != expected)
                qWarning() << "device" << sensor->id() << "type" << sensor->type() << "\n"
                           << expected.toHex() << "\n"
                           << actual.toHex();
            QCOMPARE(actual, expected);
            // Devices read from a file are not in touch.
            QVERIFY(!sensor->isInTouch());
        }
        // The simulated set must include types 65, 66 and 19, so the round trip covers the message
        // lists, large masks and fractional volumes that the rows below test one by one.
        QVERIFY(types.contains(65) && types.contains(66) && types.contains(19));

        const auto *viewedLoop = static_cast<Loop *>(viewed.loop().get());
        QVERIFY(viewedLoop);
        QCOMPARE(bytesOf(viewedLoop->loopData(), 0, 64), loopName);
        QCOMPARE(bytesOf(viewedLoop->loopData().settings, 0, 72), loopSettings);
        for (int i = 0; i < 2; ++i) {
            const s_ExtMemDataOutput &block = *viewed.localOut(i)->outputData();
            QCOMPARE(bytesOf(block, 0, 64) + bytesOf(block, 72, 168), outputs[i]);
        }
        QCOMPARE(viewed.partitionNames(true), partitionNames);
        QCOMPARE(viewed.partition(3)->takeDelayEnabled(), device->partition(3)->takeDelayEnabled());
        // Partition 1's control mask is compared with a fixed value rather than with the source
        // model.
        QCOMPARE(viewed.partition(1)->controlPartitions(), quint32(0x06));
    }

    void deviceObjectsReadAsWritten_data()
    {
        QTest::addColumn<QByteArray>("object");
        QTest::addColumn<int>("offset"); // in the block; -1: no device
        QTest::addColumn<QByteArray>("bytes");
        // Type 0, a missing serial and id 100 each leave the model without a device.
        QTest::newRow("empty slot")
            << (json("{'id':1,'bType':0,'dwSerial':5}")) << -1 << QByteArray();
        QTest::newRow("no serial") << (json("{'id':1,'bType':4}")) << -1 << QByteArray();
        QTest::newRow("id beyond the device")
            << (json("{'id':100,'bType':4,'dwSerial':5}")) << -1 << QByteArray();
        // A hardware version of 0 in the file is stored as 1, two little-endian bytes at offset
        // 76.
        QTest::newRow("hardware 0 reads as 1")
            << (json("{'id':1,'bType':4,'dwSerial':5,'HardwareVersion':0}")) << 76
            << QByteArray::fromHex("0100");
        // 4000000000 does not fit a signed 32-bit value. It is 0xEE6B2800, stored little-endian as
        // 00 28 6b ee at offset 72.
        QTest::newRow("unsigned serial") << (json("{'id':1,'bType':4,'dwSerial':4000000000}")) << 72
                                         << QByteArray::fromHex("00286bee");
        // An empty settings object still yields a default at offset 129, nine bytes past the 120
        // that the other settings rows start from.
        QTest::newRow("fire temperature default")
            << (json("{'id':1,'bType':2,'dwSerial':5,'sensor':{}}")) << 120 + 9
            << QByteArray::fromHex("003c");
        // The file value 5000 is stored as 5 in four little-endian bytes, a factor of 1000 between
        // file and block.
        QTest::newRow("water meter in litres")
            << (json("{'id':1,'bType':13,'dwSerial':5,'sensor':{'ColdWaterVolumeM3ToPulse':5000}}"))
            << 120 << QByteArray::fromHex("05000000");
        // 4294967295, the largest unsigned 32-bit value, arrives as ffffffff.
        QTest::newRow("unsigned mask")
            << (json(
                   "{'id':1,'bType':11,'dwSerial':5,'sensor':{'ControlledPartitions':4294967295}}"))
            << 120 << QByteArray::fromHex("ffffffff");
        // 0.5 is kept as a float: its IEEE 754 pattern 0x3F000000, stored little-endian as 00 00
        // 00 3f.
        QTest::newRow("fractional pulse volume")
            << (json("{'id':1,'bType':19,'dwSerial':5,'sensor':{'WaterVolumeM3ToPulse':0.5}}"))
            << 120 << QByteArray::fromHex("0000003f");
        // Each message is a 16-bit value: 258 is 0x0102, stored as 02 01, and 65535 is stored as
        // ff ff.
        QTest::newRow("messages")
            << (json("{'id':1,'bType':65,'dwSerial':5,'sensor':{'messages':[258,65535]}}"))
            << 120 + 8 << QByteArray::fromHex("0201ffff");
        // 8589934592 is 2 to the 33rd, held in a 64-bit mask at offset 128 as 00 00 00 00 02 00 00
        // 00, so the bits above 32 survive.
        QTest::newRow("large leak mask")
            << (json("{'id':1,'bType':66,'dwSerial':5,'sensor':{'usedDzSensors':[0,8589934592]}}"))
            << 120 + 8 << QByteArray::fromHex("0000000002000000");
        // Output 0 was absent when written: the element names output 1.
        QTest::newRow("output placed by its id")
            << (json("{'id':1,'bType':7,'dwSerial':5,'sensor':{'outs':[{'id':1,'Mode':2}]}}"))
            << 120 + 88 << QByteArray::fromHex("ffff");
        // Output entries lie 96 bytes apart. The same object puts mode 2 at 120+96+88, in the
        // second entry, while the first entry's bytes at 88 keep ffff.
        QTest::newRow("output 1 mode")
            << (json("{'id':1,'bType':7,'dwSerial':5,'sensor':{'outs':[{'id':1,'Mode':2}]}}"))
            << 120 + 96 + 88 << QByteArray::fromHex("0200");
        // A one-shot request is no setting: the device would take a new reference position.
        QTest::newRow("tilt fix request dropped")
            << (json("{'id':1,'bType':16,'dwSerial':5,'sensor':{'EnableTilt':1,"
                     "'FixateCurrentState':1}}"))
            << 120 << QByteArray::fromHex("02");
        // After json() the name text is A\"\\, which JSON reads as A"\. The block stores it with
        // its backslashes, followed by a zero and ff, seven bytes in all.
        QTest::newRow("name kept escaped")
            << (json("{'id':1,'bType':4,'dwSerial':5,'name':'A\\'\\\\'}")) << 0
            << QByteArray("A\\\"\\\\\0\xff", 7);
        // A climate device feeds the output: the file carries the output's own reference, not
        // the climate device's, so the output reads back as it was.
        QTest::newRow("output reference beside its climate device")
            << (json("[{'id':1,'bType':23,'dwSerial':5,'sensor':{'outs':[{'id':0,'Mode':5,"
                     "'IntTempRef':500,'RefSensAddr':2,'FeedbackSensAddr':2}]}},"
                     "{'id':2,'bType':31,'dwSerial':6,'sensor':{'CORef':3960,'HumidityRef':4000,"
                     "'TemperatureRef':2200}}]"))
            << 120 + 58 << QByteArray::fromHex("f401");
        // -550 is 0xFDDA as a signed 16-bit value and is stored as da fd at offset 178, the same
        // place as the 500 in the row above.
        QTest::newRow("temperature reference beside its climate device")
            << (json("[{'id':1,'bType':57,'dwSerial':5,'sensor':{'outs':[{'id':0,'Mode':3,"
                     "'IntTempRef':-550,'RefSensAddr':2,'FeedbackSensAddr':2}]}},"
                     "{'id':2,'bType':31,'dwSerial':6,'sensor':{'TemperatureRef':2200}}]"))
            << 120 + 58 << QByteArray::fromHex("dafd");
    }

    void deviceObjectsReadAsWritten()
    {
        QFETCH(QByteArray, object);
        QFETCH(int, offset);
        QFETCH(QByteArray, bytes);
        LogCapture log;
        m_overmind->setViewingMode(true);
        // The session's model: a device writes itself looking at its neighbours there.
        PartitionModel &model = *m_overmind->partitionModel();
        // A row may add the devices the first one refers to; device 1 is checked.
        const QJsonDocument parsed = QJsonDocument::fromJson(object);
        // A row holding a single object is wrapped in an array, so both shapes go through
        // loadSensorsFromJson.
        const QJsonArray objects = parsed.isArray() ? parsed.array() : QJsonArray{parsed.object()};
        QVERIFY(!objects.first().toObject().isEmpty());
        QVERIFY(model.loadSensorsFromJson(objects));
        const Sensor::SPtr sensor = model.sensor(1);
        // A negative offset means the row expects no device at all.
        if (offset < 0) {
            QVERIFY(model.sensors().isEmpty());
            return;
        }
        QVERIFY(sensor);
        const auto *block = reinterpret_cast<const char *>(sensor->settingsData());
        // Bytes are compared as hex so a failure prints readable values.
        QCOMPARE(QByteArray(block + offset, bytes.size()).toHex(), bytes.toHex());
        // What is read writes back the same way.
        QJsonArray written;
        for (const Sensor::SPtr &device : model.sensors())
            written.append(device->toJson());
        // Each device's toJson output, including any neighbours device 1 refers to, is loaded into
        // a second model before device 1's carried bytes are compared.
        PartitionModel again(nullptr);
        QVERIFY(again.loadSensorsFromJson(written));
        QCOMPARE(carriedBytes(*again.sensor(1)->settingsData()),
                 carriedBytes(*sensor->settingsData()));
    }

    void zeroSerialIsRefusedWithAWarning()
    {
        LogCapture log;
        m_overmind->setViewingMode(true);
        PartitionModel model(nullptr);
        // A single JSON object with serial 0 meets the same rule as a radio report, with the same
        // log text.
        model.parseSensorJsonObj(parse(json("{'id':1,'bType':4,'dwSerial':0}")));
        QVERIFY(model.sensors().isEmpty());
        QTRY_VERIFY(log.contains("Sensor CRC is broken"));
    }

    void partitionTargets()
    {
        m_overmind->setViewingMode(true);
        PartitionModel model(nullptr);
        // Id 17 lands on partition 0 and sets its number to 3. An object without an id is placed
        // by its num, 4. Ids 20 and 257 match no partition, and 257 is not folded to 1. Id 1 takes
        // its name and TakeDelayEn.
        model.fromJson(QJsonArray{parse(json("{'id':17,'name':'Exec','num':3}")),
                                  parse(json("{'name':'By number','num':4}")),
                                  parse(json("{'id':20,'name':'Too far'}")),
                                  parse(json("{'id':257,'name':'Folded'}")),
                                  parse(json("{'id':1,'name':'Office','TakeDelayEn':1}"))},
                       2);
        QCOMPARE(model.partition(0)->number(), quint16(3));
        QCOMPARE(model.partition(4)->jsonKey(), QStringLiteral("By number"));
        QCOMPARE(model.partition(1)->jsonKey(), QStringLiteral("Office"));
        QVERIFY(model.partition(1)->takeDelayEnabled());
        // Neither dropped name may appear in any partition from 2 on.
        for (int i = 2; i < model.partitionCount(); ++i)
            QVERIFY(model.partition(i)->jsonKey() != QStringLiteral("Too far") &&
                    model.partition(i)->jsonKey() != QStringLiteral("Folded"));
    }

    void loopAndOutputSections()
    {
        m_overmind->setViewingMode(true);
        PartitionModel model(nullptr);
        // The loop section must be an array with an element: a bare object and an empty array are
        // both refused. An output section given as a bare object is refused too.
        QVERIFY(!model.loadLoopFromJson(parse(json("{'name':'Loop'}"))));
        QVERIFY(!model.loadLoopFromJson(QJsonArray()));
        QVERIFY(!model.loop());
        QVERIFY(!model.loadLocalOutsFromJson(parse(json("{'id':0}"))));

        // The element's Partition value, 3, files the loop in partition 3.
        QVERIFY(model.loadLoopFromJson(QJsonArray{
            parse(json("{'id':125,'name':'Door','Enable':1,'Partition':3,'ZoneType':2}"))}));
        QVERIFY(model.loop());
        QCOMPARE(model.loop()->jsonKey(), QStringLiteral("Door"));
        QVERIFY(model.partition(3)->sensors().contains(model.loop()));

        // The only element names output 1; output 0 stays away.
        QVERIFY(model.loadLocalOutsFromJson(
            QJsonArray{parse(json("{'id':1,'name':'Pump','Mode':3,'IntTempRef':-7,'Ref':9}"))}));
        QVERIFY(!model.localOut(0));
        QVERIFY(model.localOut(1));
        // With both IntTempRef and Ref given, IntTempRef wins: the output holds -7, not 9.
        QCOMPARE(model.localOut(1)->outputData()->mode.IntTempRef, qint16(-7));
        QCOMPARE(model.localOut(1)->jsonKey(), QStringLiteral("Pump"));
        // Given alone, Ref fills IntTempRef, so output 0 reads 9.
        QVERIFY(model.loadLocalOutsFromJson(QJsonArray{parse(json("{'id':0,'Ref':9}"))}));
        QCOMPARE(model.localOut(0)->outputData()->mode.IntTempRef, qint16(9));
    }

    void energySavingInTheFile()
    {
        // Builds a two-element devices array where only the second element names EnergySaveMode;
        // the first has an empty sensor object.
        const auto with = [](int mode) {
            return QJsonArray{parse(json("{'sensor':{}}")),
                              QJsonObject{{"sensor", QJsonObject{{"EnergySaveMode", mode}}}}};
        };
        // Only mode 1 counts as energy saving; 2, 0 and a null value do not, so the check is on
        // the value and not on the key being present.
        QVERIFY(PartitionModel::jsonHasEnergySaveSensor(with(1)));
        QVERIFY(!PartitionModel::jsonHasEnergySaveSensor(with(2)));
        QVERIFY(!PartitionModel::jsonHasEnergySaveSensor(with(0)));
        QVERIFY(!PartitionModel::jsonHasEnergySaveSensor(QJsonValue()));
    }

    void format1FileViewsWithDevicesLoopAndOutputs()
    {
        ModalRecorder boxes;
        m_overmind->setViewingMode(true);
        PartitionModel model(nullptr);
        // Format 1 nests devices in each partition's Sensors list. Type 1 entries become devices,
        // the Type 0 entry carries the outputs, and Type 9 becomes the loop.
        const QJsonObject document = parse(json(
            "{'Partition':["
            "{'Name':'Executive','Number':0,'id':0,'Sensors':["
            "{'Type':1,'Id':7,'Label':'Relay','Partition':0,'ZoneType':1,"
            "'CoordDatabType':7,'CoordDatabdwSerial':70,'CoordDatabSWVer':258,"
            "'ExtraData':'AQAAAAIAAAA='},"
            "{'Type':0,'Outs':[{'index':0,'Name':'Siren','Mode':1,'OutMaskFireMask':-1,'Ref':4},"
            "{'index':1,'Name':'Pump','Mode':3}]}]},"
            "{'Name':'Office','Number':1,'AutoTake':true,'TakeDelay':true,'Sensors':["
            "{'Type':1,'Id':2,'Label':'Door','Bell':true,'Enabled':true,'Partition':1,"
            "'ZoneType':2,'CoordDatabType':4,'CoordDatabdwSerial':20},"
            "{'Type':9,'Name':'Loop','Bell':true,'Enabled':true,'Partition':1,'ZoneType':2}]}]}"));
        // fromJson is told that the format is 1.
        QVERIFY(model.fromJson(document, 1));

        // Only the two Type 1 entries count as devices; the loop and the outputs are kept apart.
        QCOMPARE(model.sensors().size(), 2);
        const Sensor::SPtr door = model.sensor(2);
        QVERIFY(door);
        QCOMPARE(door->jsonKey(), QStringLiteral("Door"));
        QVERIFY(door->bellEnabled() && door->isEnabled());
        QVERIFY(model.partition(1)->sensors().contains(door));
        const Sensor::SPtr relay = model.sensor(7);
        // The relay's type comes from CoordDatabType, 7, and its ExtraData fills the private
        // settings, with byte 4 expected to be 2.
        QCOMPARE(relay->type(), 7);
        QCOMPARE(relay->settingsData()->settings.privateSettings.raw[4], quint8(2));
        // SWVer 258 is 0x0102, and its high byte, 1, is the expected major firmware version.
        QCOMPARE(relay->settingsData()->settings.firmwareMajor, quint8(1));
        QVERIFY(model.partition(0)->sensors().contains(relay));

        QVERIFY(model.loop());
        QCOMPARE(model.loop()->jsonKey(), QStringLiteral("Loop"));
        QVERIFY(model.loop()->bellEnabled());
        QVERIFY(model.localOut(0) && model.localOut(1));
        // OutMaskFireMask -1 becomes all bits set, and Ref 4 fills IntTempRef.
        QCOMPARE(model.localOut(0)->outputData()->mode.FireMask, 0xFFFFFFFFu);
        QCOMPARE(model.localOut(0)->outputData()->mode.IntTempRef, qint16(4));
        QCOMPARE(model.localOut(1)->jsonKey(), QStringLiteral("Pump"));

        QCOMPARE(model.partition(1)->jsonKey(), QStringLiteral("Office"));
        // The partition's AutoTake and TakeDelay booleans come back through autoTakeFromNotTaken
        // and takeDelayEnabled.
        QVERIFY(model.partition(1)->autoTakeFromNotTaken());
        QVERIFY(model.partition(1)->takeDelayEnabled());
    }

private:
    std::unique_ptr<Overmind> m_overmind;
};

QTEST_MAIN(TestRadioFile)
#include "test_radio_file.moc"
