/*
 * Qt Test cases for Loop, a sensor built from the loop report that makeLoopReport returns for
 * index 3. Each case builds a fresh Loop through makeLoop and checks one area: numbering,
 * resistance text, state text, name storage with its CRC, bell locking by zone type, the property
 * tree and JSON import. initTestCase creates one Overmind and initialises its device info before
 * any case runs, and cleanupTestCase destroys it. The three numbers differ for report 3: id() is
 * 101, the display prefix is 126 and the JSON id is 125.
 */
#include "RadioReports.h"

#include "app/Overmind.h"
#include "link/Crc.h"
#include "radio/Loop.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <cstring>
#include <memory>

namespace {
// Builds loop report 3 with the given zone type and name. The report is a local, so the pointer
// handed to Loop only lives through the constructor call.
std::unique_ptr<Loop> makeLoop(quint16 zoneType = 2, const QByteArray &name = QByteArray())
{
    const s_FullLoopData report = makeLoopReport(3, zoneType, name);
    return std::make_unique<Loop>(&report);
}

// Expected image of the 64-byte name field: the UTF-8 bytes followed by zeros up to 64. For
// example, "Old" gives 3 bytes and 61 zeros.
QByteArray zeroFilled(const QByteArray &utf8)
{
    return utf8 + QByteArray(64 - utf8.size(), '\0');
}
} // namespace

class TestLoop : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The ids and numbers asserted in numbers() are the ones this device info setup produces.
        m_overmind = std::make_unique<Overmind>();
        m_overmind->deviceInfo().init(0, 0, 0, 0);
    }
    void cleanupTestCase() { m_overmind.reset(); }

    void numbers()
    {
        std::unique_ptr<Loop> loop = makeLoop();
        QCOMPARE(int(loop->id()), 101);
        QCOMPARE(loop->displayName(), QStringLiteral("126. Loop"));
        QCOMPARE(loop->type(), 9);
        QCOMPARE(loop->typeName(), QStringLiteral("Loop"));
        QCOMPARE(loop->partition(), uchar(3));
        QVERIFY(loop->isInTouch());
        QVERIFY(!loop->isFault() && !loop->isFire() && !loop->isWaterLeak());
        // toJson yields an array, and the fields sit in its first object.
        const QJsonObject json = loop->toJson().toArray().first().toObject();
        QCOMPARE(json.value("id").toInt(), 125);
        QCOMPARE(json.value("Partition").toInt(), 3);
        QCOMPARE(json.value("ZoneType").toInt(), 2);

        // A non-empty name takes the place of the default "Loop" in the display name and also
        // becomes the JSON key.
        std::unique_ptr<Loop> named = makeLoop(2, "Porch");
        QCOMPARE(named->displayName(), QStringLiteral("126. Porch"));
        QCOMPARE(named->jsonKey(), QStringLiteral("Porch"));
    }

    void idFollowsTheDeviceLimit()
    {
        // The same report 3 gives id 51 instead of 101 once the device info is set up with
        // initForExecution(2, 0, 0, 0). So id() depends on the device info present when the loop
        // is made.
        Overmind overmind;
        overmind.deviceInfo().initForExecution(2, 0, 0, 0);
        QCOMPARE(int(makeLoop()->id()), 51);
    }

    void resistance_data()
    {
        QTest::addColumn<float>("ohms");
        QTest::addColumn<QString>("text");
        // Rows around the 50000 ohm limit: above it the text is the infinity sign, and at it the
        // text is "50.00 kOhm". Ohms are shown as kOhm with two decimals, so 4700 gives 4.70 and 1
        // gives 0.00, while 0.5 takes the separate "0 kOhm" short case.
        QTest::newRow("open") << 50000.5f << QString::fromUtf8("∞");
        QTest::newRow("at the limit") << 50000.0f << "50.00 kOhm";
        QTest::newRow("short") << 0.5f << "0 kOhm";
        QTest::newRow("4.7k") << 4700.0f << "4.70 kOhm";
        QTest::newRow("1 ohm") << 1.0f << "0.00 kOhm";
    }
    void resistance()
    {
        QFETCH(float, ohms);
        QFETCH(QString, text);
        std::unique_ptr<Loop> loop = makeLoop();
        s_LoopStatus status = loop->loopStatus();
        status.resistance = ohms;
        // Each setStatus call must emit statusUpdated exactly once.
        QSignalSpy updated(loop.get(), &Sensor::statusUpdated);
        loop->setStatus(&status);
        QCOMPARE(updated.count(), 1);
        QCOMPARE(loop->resistanceText(), text);
    }

    void stateAndAlarm()
    {
        std::unique_ptr<Loop> loop = makeLoop();
        s_LoopStatus status = loop->loopStatus();
        // State 12 gives the loop's own normal text, yet with these flags the test still expects
        // isAlarm to be true.
        status.state = 12;
        status.flags = 0x10;
        loop->setStatus(&status);
        QCOMPARE(loop->stateText(), QString::fromUtf8("ШС в норме"));
        // The tooltip is three empty lines followed by the state text.
        QCOMPARE(loop->toolTip(), QString::fromUtf8("\n\n\nШС в норме"));
        QVERIFY(loop->isAlarm());
        status.state = 6; // the loop has no texts of its own for fire
        loop->setStatus(&status);
        QCOMPARE(loop->stateText(), QString::fromUtf8("Пожар!"));
    }

    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("taken");
        // Names are accepted up to 63 UTF-8 bytes. The Cyrillic letter takes two bytes, so 31 of
        // them (62 bytes) pass and 32 (64 bytes) fail. Quotes are stored as given.
        QTest::newRow("63 bytes") << QString(63, QLatin1Char('l')) << true;
        QTest::newRow("64 bytes") << QString(64, QLatin1Char('l')) << false;
        QTest::newRow("31 cyrillic, 62 bytes") << QString::fromUtf8("Ш").repeated(31) << true;
        QTest::newRow("32 cyrillic, 64 bytes") << QString::fromUtf8("Ш").repeated(32) << false;
        QTest::newRow("quotes unescaped") << "a\"b" << true;
    }
    void names()
    {
        QFETCH(QString, name);
        QFETCH(bool, taken);
        std::unique_ptr<Loop> loop = makeLoop(2, "Old");
        // A rejected name returns false and leaves the stored name "Old" untouched.
        QCOMPARE(loop->setName(name), taken);
        const s_ExtMemDataLoop &block = loop->loopData();
        const QByteArray expected = zeroFilled(taken ? name.toUtf8() : QByteArray("Old"));
        QCOMPARE(fieldBytes(block.name), expected);
        QCOMPARE(loop->jsonKey(), taken ? name : QStringLiteral("Old"));
        // The name CRC is crc32Stm over all 64 bytes of the field, zero padding included. It is
        // only checked when the name was taken.
        if (taken)
            QCOMPARE(block.nameCrc, crc32Stm(block.name, 64));
    }

    void bellFollowsTheZoneType_data()
    {
        QTest::addColumn<int>("zoneType");
        QTest::addColumn<bool>("editable");
        // Among these rows, only zone types 3 and 5 lock the bell node.
        QTest::newRow("security") << 2 << true;
        QTest::newRow("alarm") << 3 << false;
        QTest::newRow("enter") << 4 << true;
        QTest::newRow("fire") << 5 << false;
    }
    void bellFollowsTheZoneType()
    {
        QFETCH(int, zoneType);
        QFETCH(bool, editable);
        std::unique_ptr<Loop> loop = makeLoop(2);
        s_ExtMemDataLoop block = loop->loopData();
        block.settings.ZoneType = quint16(zoneType);
        // The bellEnabled and isEnabled checks at the end rely on these stored flags.
        block.settings.flags = 0x03;
        QSignalSpy updated(loop.get(), &Sensor::dataUpdated);
        // setData must emit dataUpdated exactly once.
        loop->setData(&block);
        QCOMPARE(updated.count(), 1);
        Sensor::SensorProperty tree = loop->properties();
        Sensor::SensorProperty *bell = Sensor::findProperty(tree, QStringLiteral("bell_mode"));
        QVERIFY(bell);
        // An editable node carries a setter, and a locked node has an empty one.
        QCOMPARE(bool(bell->setter), editable);
        // A zone without a bell locks the node and keeps the stored bit.
        QVERIFY(loop->bellEnabled());
        QVERIFY(loop->isEnabled());
    }

    void tree()
    {
        std::unique_ptr<Loop> loop = makeLoop(4, "Porch");
        Sensor::SensorProperty tree = loop->properties();
        QCOMPARE(tree.tag, QStringLiteral("root"));
        Sensor::SensorProperty *zone = Sensor::findProperty(tree, QStringLiteral("zone_type"));
        QVERIFY(zone);
        // A loop offers all five zone types. The node's value is the position of the stored code
        // in this list, so zone type 4 reads as 2.
        QCOMPARE(zone->captionsGetter(),
                 QStringList({"Security", "Alarm", "Enter", "Fire", "Water"}));
        QCOMPARE(zone->value().toInt(), 2); // "Enter" is the third choice
        QCOMPARE(Sensor::findProperty(tree, QStringLiteral("partition"))->value().toInt(), 3);
        QCOMPARE(Sensor::findProperty(tree, QStringLiteral("type"))->value().toString(),
                 QStringLiteral("Loop"));
        Sensor::SensorProperty *name = Sensor::findProperty(tree, QStringLiteral("name"));
        QCOMPARE(name->value().toString(), QStringLiteral("Porch"));
        // The name editor's pattern allows at most 63 characters.
        QVERIFY(name->regExp.endsWith(QStringLiteral("{0,63}$")));
        QVERIFY(Sensor::findProperty(tree, QStringLiteral("resistance")));
        // A loop's tree has a resistance node and no energy_saving node.
        QVERIFY(!Sensor::findProperty(tree, QStringLiteral("energy_saving")));
    }

    void fromJson_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("partition");
        QTest::addColumn<int>("zoneType");
        QTest::addColumn<bool>("bell");
        QTest::addColumn<bool>("enabled");
        // Format 2 is an array holding one object with a lowercase "name" key and integer flags.
        // Format 1 is a single object with "Name" and boolean "Bell" and "Enabled".
        QTest::newRow("format 2") << QJsonValue(QJsonArray{QJsonObject{{"name", "Gate"},
                                                                       {"BellEnable", 1},
                                                                       {"Enable", 0},
                                                                       {"Partition", 5},
                                                                       {"ZoneType", 4}}})
                                  << 2 << true << "Gate" << 5 << 4 << true << false;
        // An empty format-2 array is rejected and everything stays as built: name "Old", partition
        // 3, zone type 2 and a name CRC of 0.
        QTest::newRow("format 2 empty")
            << QJsonValue(QJsonArray()) << 2 << false << "Old" << 3 << 2 << false << false;
        QTest::newRow("format 1") << QJsonValue(QJsonObject{{"Name", "Yard"},
                                                            {"Bell", false},
                                                            {"Enabled", true},
                                                            {"Partition", 2},
                                                            {"ZoneType", 3}})
                                  << 1 << true << "Yard" << 2 << 3 << false << true;
        // Forty of these letters make 80 UTF-8 bytes. The import cuts the name to 31 characters
        // (62 bytes) instead of splitting a character, and any key missing from the object comes
        // out as 0 or false.
        const QString longName = QString::fromUtf8("Ы").repeated(40);
        QTest::newRow("long name from a file is cut at a character")
            << QJsonValue(QJsonArray{QJsonObject{{"name", longName}}}) << 2 << true
            << longName.left(31) << 0 << 0 << false << false;
    }
    void fromJson()
    {
        QFETCH(QJsonValue, value);
        QFETCH(int, format);
        QFETCH(bool, taken);
        QFETCH(QString, name);
        QFETCH(int, partition);
        QFETCH(int, zoneType);
        QFETCH(bool, bell);
        QFETCH(bool, enabled);
        std::unique_ptr<Loop> loop = makeLoop(2, "Old");
        QCOMPARE(loop->fromJson(value, format), taken);
        QCOMPARE(loop->jsonKey(), name);
        QCOMPARE(int(loop->partition()), partition);
        QCOMPARE(int(loop->zoneType()), zoneType);
        QCOMPARE(loop->bellEnabled(), bell);
        QCOMPARE(loop->isEnabled(), enabled);
        // An accepted import recomputes the CRC over the 64-byte field. A rejected one leaves the
        // built report's 0.
        QCOMPARE(loop->loopData().nameCrc, taken ? crc32Stm(loop->loopData().name, 64) : 0u);
    }

private:
    // Lives from initTestCase to cleanupTestCase, so every case runs with this Overmind and its
    // device info.
    std::unique_ptr<Overmind> m_overmind;
};

QTEST_MAIN(TestLoop)
#include "test_loop.moc"
