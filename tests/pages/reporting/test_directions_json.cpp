/*
 * Checks how DirectionSettings writes its table to a JSON section with toJson and reads one back
 * with fromJson for file versions 1 and 2. fromJson emits settingsUpdated once for each direction
 * it accepts. Expected blocks come from carriedOnly, which zeroes every byte the file does not
 * carry and reseals the checksum, and whole blocks are compared byte for byte through bytes. Small
 * JSON helpers read one channel's "settings" object or write a changed one back. The cases are:
 * round trips of values the form would not allow, refusal of malformed values per direction with a
 * warning naming the key, version-1 parsing of phones, test times and receiver URLs, and viewing
 * mode keeping refused entries as the file holds them.
 */
#include "app/Overmind.h"
#include "link/Crc.h"
#include "pages/reporting/DirectionSettings.h"
#include "sim/SimDirections.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <cstring>
#include <functional>

namespace {
// Zeroes any field by its own sizeof, so it works on arrays and scalars alike.
template <typename T> void clear(T &field)
{
    std::memset(&field, 0, sizeof(field));
}

// The block as the file carries it: every byte the file does not hold is zero.
s_ExtMemDataGSMDirection carriedOnly(s_ExtMemDataGSMDirection record)
{
    // The unnamed tails and the filter's gaps are not in the file, so the read block holds zero
    // there.
    clear(record.unused996);
    clear(record.reserved);
    clear(record.end);
    eventFilter_t &filter = record.settings.filter;
    clear(filter.unused16);
    clear(filter.unused60);
    clear(filter.unused86);
    // Each channel is rebuilt from a zeroed block. Fields shared by all types are copied first,
    // then only the current type's own fields.
    for (s_channelGSMsett &channel : record.settings.channels) {
        s_channelGSMsett kept;
        clear(kept);
        kept.type = channel.type;
        kept.channelUserId = channel.channelUserId;
        kept.timeoutOnError = channel.timeoutOnError;
        std::memcpy(kept.test.times, channel.test.times, sizeof(kept.test.times));
        kept.test.weekDays = channel.test.weekDays;
        kept.test.interval = channel.test.interval;
        kept.test.testType = channel.test.testType;
        kept.test.testWhen = channel.test.testWhen;
        // Only bit 0 of the test options survives the file.
        kept.test.options = channel.test.options & 0x01;
        kept.test.periodMode = channel.test.periodMode;
        // Type 1 keeps its number and the low three option bits, type 2 its number, type 3 its
        // number and dial attempts. Types 4 and 5 keep the dc09 receiver fields with the low four
        // option bits, and only type 4 keeps the key. Any other type keeps no parameters.
        switch (channel.type) {
        case 1:
            kept.userSms.phone = channel.userSms.phone;
            kept.userSms.options = channel.userSms.options & 0x07;
            break;
        case 2:
            kept.quenor.phone = channel.quenor.phone;
            break;
        case 3:
            kept.call.phone = channel.call.phone;
            kept.call.dialAttempts = channel.call.dialAttempts;
            break;
        case 4:
        case 5:
            std::memcpy(kept.dc09.address, channel.dc09.address, sizeof(kept.dc09.address));
            kept.dc09.receiver = channel.dc09.receiver;
            kept.dc09.linkChannel = channel.dc09.linkChannel;
            kept.dc09.sendAttempts = channel.dc09.sendAttempts;
            kept.dc09.port = channel.dc09.port;
            kept.dc09.answerTimeout = channel.dc09.answerTimeout;
            kept.dc09.options = channel.dc09.options & 0x0F;
            if (channel.type == 4)
                std::memcpy(kept.dc09.key, channel.dc09.key, sizeof(kept.dc09.key));
            break;
        default:
            break;
        }
        channel = kept;
    }
    // The reader stores both versions as 1, as the received-block check also expects.
    record.compatibleVersion = 1;
    record.criticalVersion = 1;
    // Sealed last, after every other byte is settled; callers that change the name afterwards must
    // reseal.
    record.crc32 = crc32Stm(&record, 1532);
    return record;
}

QByteArray bytes(const s_ExtMemDataGSMDirection &record)
{
    // The raw copy lets QCOMPARE show the differing bytes of two whole blocks.
    return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof(record)));
}

using HeldEdit = std::function<void(DirectionSettings::Table &)>;

// Holds every simulated direction keyed by its index, SimDirections::Count entries in all (11, as
// the tests below expect).
DirectionSettings::Table largeConfiguration()
{
    DirectionSettings::Table table;
    for (int i = 0; i < SimDirections::Count; ++i)
        table.insert(i, SimDirections::direction(i));
    return table;
}

// Callers pass a section that has at least one entry.
QJsonObject firstDirection(const QJsonValue &section)
{
    return section.toArray().first().toObject();
}

// Reads sett.channelGSM[channel].settings; a missing level gives an empty object rather than an
// error.
QJsonObject channelSettings(const QJsonObject &direction, int channel)
{
    return direction["sett"]["channelGSM"].toArray().at(channel)["settings"].toObject();
}

// QJson values are copies, so each level is changed and then assigned back from the inside out;
// skipping a step would lose the edit. The result is a QJsonValue so it can go straight into a
// QJsonArray.
QJsonValue withChannelSettings(QJsonObject direction, int channel, const QJsonObject &settings)
{
    QJsonObject sett = direction["sett"].toObject();
    QJsonArray channels = sett["channelGSM"].toArray();
    QJsonObject object = channels.at(channel).toObject();
    object["settings"] = settings;
    channels[channel] = object;
    sett["channelGSM"] = channels;
    direction["sett"] = sett;
    return direction;
}

// A direction of a version-1 file whose main channel is the one given.
QJsonObject versionOneDirection(const QJsonObject &channel)
{
    // Version 1 uses "index", "title" and "channels" where version 2 uses "id", "directionName"
    // and "sett".
    return QJsonObject{
        {"index", 3}, {"title", "Пульт"}, {"version", 1}, {"channels", QJsonArray{channel}}};
}

// What a version-1 channel was read as: its number or receiver, and its test times.
QString readAs(s_channelGSMsett block)
{
    // ChannelSettings wraps a pointer to the by-value copy, so reading never touches the caller's
    // record.
    const ChannelSettings channel(&block);
    QStringList read;
    // Types from ChannelUserSms to ChannelCall are read as that type's phone number; every other
    // type is read as host:port.
    if (channel.type() >= ChannelUserSms && channel.type() <= ChannelCall)
        read << QStringLiteral("phone %1").arg(channel.phoneNumberValue(channel.type()));
    else
        read << QStringLiteral("%1:%2").arg(channel.host()).arg(channel.port());
    // Times are listed only when testing is on; an empty list still yields "times " with a
    // trailing blank, which the "no test times" row expects.
    if (channel.testEnabled()) {
        QStringList minutes;
        for (quint16 minute : channel.testTimeMinutes())
            minutes << QString::number(minute);
        read << QStringLiteral("times ") + minutes.join(QLatin1Char(','));
    }
    return read.join(QLatin1Char(' '));
}
} // namespace

// Registers HeldEdit so it can travel in a QTest column.
Q_DECLARE_METATYPE(HeldEdit)

class TestDirectionsJson : public QObject
{
    Q_OBJECT

    std::unique_ptr<Overmind> m_overmind;

private slots:
    // Runs before every test function and data row, so viewing mode set in hostile does not leak.
    void init()
    {
        m_overmind = std::make_unique<Overmind>();
        m_overmind->deviceInfo().initForExecution(0, 0, 256, 256);
    }
    void cleanup() { m_overmind.reset(); }

    // Values the device may hold that the form would not let the user type: the file gives
    // back what the device held.
    void largeConfigurationRoundTrip_data()
    {
        QTest::addColumn<HeldEdit>("edit");
        QTest::newRow("as the simulator holds") << HeldEdit([](DirectionSettings::Table &) {});
        QTest::newRow("test times past the day") << HeldEdit([](DirectionSettings::Table &held) {
            // 1440 minutes is a whole day and 1500 is past it; the other values fill the remaining
            // slots with the highest numbers a quint16 holds.
            const quint16 times[8] = {1440, 1500, 630, 0xFFFE, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
            std::memcpy(held[0].settings.channels[0].test.times, times, sizeof(times));
        });
        QTest::newRow("phones of 19 and 20 digits, none held (all ones)")
            << HeldEdit([](DirectionSettings::Table &held) {
                   // 10^18 has 19 digits and 12345678901234567890 has 20; all ones is the largest
                   // quint64.
                   held[2].settings.channels[0].userSms.phone = 1000000000000000000ULL;
                   held[2].settings.channels[1].call.phone = 12345678901234567890ULL;
                   held[3].settings.channels[0].quenor.phone = ~quint64(0);
               });
        QTest::newRow("phones from 8 and 11 digits")
            << HeldEdit([](DirectionSettings::Table &held) {
                   // Leading 8s are kept as stored here; only the version-1 reader turns
                   // 89161234567 into 79161234567.
                   held[2].settings.channels[0].userSms.phone = 84912345678ULL;
                   held[2].settings.channels[1].call.phone = 89161234567ULL;
                   held[3].settings.channels[0].quenor.phone = 80000000000ULL;
               });
        // A name fills the field without an ending zero; the flag may stand over no name.
        QTest::newRow("host name of 32 bytes") << HeldEdit([](DirectionSettings::Table &held) {
            // 32 characters fill the 32-byte field with no terminating zero.
            const QByteArray name("receiver-0123456789.example.net0");
            s_channelGSMsett &main = held[0].settings.channels[0];
            static_assert(sizeof(main.dc09.address) == 32, "the whole field");
            std::memcpy(main.dc09.address, name.constData(), 32);
            main.dc09.options |= Dc09Option::HostName;
        });
        // The host-name flag is set over an all-zero address field.
        QTest::newRow("host name flag over an empty field")
            << HeldEdit([](DirectionSettings::Table &held) {
                   s_channelGSMsett &main = held[0].settings.channels[0];
                   std::memset(main.dc09.address, 0, sizeof(main.dc09.address));
                   main.dc09.options |= Dc09Option::HostName;
               });
        QTest::newRow("time on error and test interval of a day and more")
            << HeldEdit([](DirectionSettings::Table &held) {
                   // timeoutOnError at its quint32 maximum and intervals of 86400 s and more must
                   // come back unchanged.
                   held[0].settings.channels[0].timeoutOnError = 0xFFFFFFFFu;
                   held[0].settings.channels[0].test.interval = 90000;
                   held[2].settings.channels[1].timeoutOnError = 86400;
                   held[2].settings.channels[1].test.interval = 86400;
               });
    }
    // Bytes the file does not carry come back as zero: the unnamed bytes, the filter's
    // gaps, the parameters of the other channel types and the task type.
    void largeConfigurationRoundTrip()
    {
        QFETCH(HeldEdit, edit);
        DirectionSettings::Table held = largeConfiguration();
        edit(held);
        DirectionSettings written(nullptr);
        written.setDirections(held);
        const QJsonValue section = written.toJson();
        // All 11 directions are written in index order, so entry 10 carries id 10.
        QCOMPARE(section.toArray().size(), 11);
        QCOMPARE(section.toArray().at(10)["id"].toInt(), 10);
        // Direction 9 is written under the default name built from its index plus one.
        QCOMPARE(section.toArray().at(9)["directionName"].toString(),
                 QStringLiteral("Direction #10"));
        // The main channel's hostname key holds the host and port joined by a colon.
        QCOMPARE(channelSettings(section.toArray().at(1).toObject(), 0)["hostname"].toString(),
                 QStringLiteral("cms.shield-security.net:5001"));

        DirectionSettings read(nullptr);
        QSignalSpy updated(&read, &DirectionSettings::settingsUpdated);
        QVERIFY(read.fromJson(section, 2));
        // One settingsUpdated per direction read.
        QCOMPARE(updated.count(), 11);
        for (int i = 0; i < SimDirections::Count; ++i) {
            s_ExtMemDataGSMDirection expected = carriedOnly(held.value(i));
            // Direction 9 had no stored name, so the import stores the default it was written
            // with; putName changes bytes, so the block is resealed below.
            if (i == 9) // written under its default name
                DirectionSettings::putName(expected, QStringLiteral("Direction #10"));
            expected.crc32 = crc32Stm(&expected, 1532);
            QCOMPARE(bytes(read.directions().value(i)), bytes(expected));
        }
    }

    void emptyAndNonArraySections()
    {
        DirectionSettings settings(nullptr);
        settings.setDirections(largeConfiguration());
        QSignalSpy started(&settings, &DirectionSettings::loadingStarted);
        // An empty section is refused.
        QVERIFY(!settings.fromJson(QJsonArray(), 2));
        // In version 2, an object where the array belongs is only warned about and fromJson
        // returns true; in version 1 it returns false. In both cases no loading starts, the 11
        // directions stay, and no write flag is raised.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("not an array"));
        QVERIFY(settings.fromJson(QJsonObject{{"id", 1}}, 2));
        QVERIFY(!settings.fromJson(QJsonObject{{"index", 1}}, 1));
        QCOMPARE(started.count(), 0);
        QCOMPARE(settings.directions().size(), 11);
        QCOMPARE(settings.writeFlag(), quint8(0));
    }

    // Directions 0, 1 and 5: each keeps its channels and is written.
    void sparseIndexes()
    {
        DirectionSettings written(nullptr);
        for (int i : {0, 1, 5})
            written.updateSettings(quint8(i), SimDirections::direction(i));
        const QJsonArray section = written.toJson().toArray();
        QCOMPARE(section.size(), 3);
        QCOMPARE(section.at(2)["id"].toInt(), 5);

        DirectionSettings read(nullptr);
        QSignalSpy updated(&read, &DirectionSettings::settingsUpdated);
        QVERIFY(read.fromJson(section, 2));
        QCOMPARE(updated.count(), 3);
        // The third signal's first argument is the direction index 5, not the position 2.
        QCOMPARE(updated.at(2).at(0).toInt(), 5);
        QCOMPARE(int(read.directions().value(5).settings.channels[0].type), 4);
        QCOMPARE(DirectionSettings::nameOf(read.directions().value(5)),
                 SimDirections::directionName(5));
    }

    // The form edits the current record: after an import it is the current index's block.
    void currentRecordFollowsTheImport()
    {
        DirectionSettings settings(nullptr);
        settings.setDirections(largeConfiguration());
        settings.setDataPointer(2);
        DirectionSettings other(nullptr);
        other.setDirections(largeConfiguration());
        QVERIFY(settings.fromJson(other.toJson(), 2));
        // The current index moves from 2 to 10, the last direction imported, and currentRecord
        // must be that table entry's bytes.
        QCOMPARE(int(settings.currentIndex()), 10);
        QCOMPARE(bytes(settings.currentRecord()), bytes(settings.directions().value(10)));
        QCOMPARE(settings.currentName(), SimDirections::directionName(10));
    }

    void dialAttemptsKeys_data()
    {
        QTest::addColumn<QString>("key");
        // The writer uses numberDialAttemptsCALL, and the reader also accepts the shorter key.
        QTest::newRow("as written") << "numberDialAttemptsCALL";
        QTest::newRow("older files") << "numberDialAttempts";
    }
    void dialAttemptsKeys()
    {
        DirectionSettings written(nullptr);
        written.updateSettings(0, SimDirections::direction(4)); // phone call, 3 attempts
        QJsonObject direction = firstDirection(written.toJson());
        QJsonObject settings = channelSettings(direction, 0);
        // The exported key is removed and replaced by 7 under the row's key, so the value read
        // must come from that key.
        QCOMPARE(settings["numberDialAttemptsCALL"].toInt(), 3);
        settings.remove("numberDialAttemptsCALL");
        QFETCH(QString, key);
        settings[key] = 7;
        DirectionSettings read(nullptr);
        QVERIFY(read.fromJson(QJsonArray{withChannelSettings(direction, 0, settings)}, 2));
        QCOMPARE(int(read.directions().value(0).settings.channels[0].call.dialAttempts), 7);
    }

    // Each row changes one direction of a valid export of all 11. It gives the direction index the
    // warning must name (-1 when the index itself is refused) and the key the warning must name.
    void hostile_data()
    {
        QTest::addColumn<QJsonValue>("direction");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("key");

        DirectionSettings source(nullptr);
        source.setDirections(largeConfiguration());
        const QJsonArray all = source.toJson().toArray();
        // edited copies one exported direction and applies a lambda to it; setting replaces a
        // single key in one channel's settings.
        auto edited = [&](int index, const std::function<void(QJsonObject &)> &edit) {
            QJsonObject direction = all.at(index).toObject();
            edit(direction);
            return QJsonValue(direction);
        };
        auto setting = [&](int index, int channel, const char *key, const QJsonValue &value) {
            QJsonObject direction = all.at(index).toObject();
            QJsonObject settings = channelSettings(direction, channel);
            settings[key] = value;
            return withChannelSettings(direction, channel, settings);
        };
        // 70000 exceeds 16 bits, -1 is negative, and "3061" is text where a number is expected.
        QTest::newRow("port 70000") << setting(0, 0, "port", 70000) << 0 << "port";
        QTest::newRow("negative port") << setting(1, 0, "port", -1) << 1 << "port";
        QTest::newRow("port as text") << setting(1, 0, "port", "3061") << 1 << "port";
        QTest::newRow("host name as number") << setting(1, 0, "hostname", 12) << 1 << "hostname";
        // 300 does not fit the one-byte user id.
        QTest::newRow("user 300") << edited(2, [](QJsonObject &d) {
            QJsonObject sett = d["sett"].toObject();
            QJsonArray channels = sett["channelGSM"].toArray();
            QJsonObject main = channels.at(0).toObject();
            main["channelUserId"] = 300;
            channels[0] = main;
            sett["channelGSM"] = channels;
            d["sett"] = sett;
        }) << 2 << "channelUserId";
        QTest::newRow("type 9") << edited(3, [](QJsonObject &d) {
            QJsonObject sett = d["sett"].toObject();
            QJsonArray channels = sett["channelGSM"].toArray();
            QJsonObject main = channels.at(0).toObject();
            main["channelType"] = 9;
            channels[0] = main;
            sett["channelGSM"] = channels;
            d["sett"] = sett;
        }) << 3 << "channelType";
        // The first reserve has no settings object at all.
        QTest::newRow("no settings") << edited(4, [](QJsonObject &d) {
            QJsonObject sett = d["sett"].toObject();
            QJsonArray channels = sett["channelGSM"].toArray();
            QJsonObject reserve = channels.at(1).toObject();
            reserve.remove("settings");
            channels[1] = reserve;
            sett["channelGSM"] = channels;
            d["sett"] = sett;
        }) << 4 << "settings";
        // A negative number given as a double and 2^64 given as text both lie outside quint64.
        QTest::newRow("negative phone")
            << setting(2, 0, "telephoneNumberSMS", -79161234567.0) << 2 << "telephoneNumberSMS";
        QTest::newRow("phone past 64 bits")
            << setting(3, 0, "telephoneNumberQUENOR3", "18446744073709551616") << 3
            << "telephoneNumberQUENOR3";
        QTest::newRow("test time past 16 bits") << edited(5, [](QJsonObject &d) {
            QJsonObject sett = d["sett"].toObject();
            QJsonArray channels = sett["channelGSM"].toArray();
            QJsonObject main = channels.at(0).toObject();
            QJsonObject test = main["test"].toObject();
            // 65536 is one past the largest quint16.
            test["timeMin"] = QJsonArray{600, 65536};
            main["test"] = test;
            channels[0] = main;
            sett["channelGSM"] = channels;
            d["sett"] = sett;
        }) << 5 << "timeMin";
        // With no "sett" object, the warning names channelGSM, the first value the reader misses.
        QTest::newRow("no channels")
            << edited(5, [](QJsonObject &d) { d.remove("sett"); }) << 5 << "channelGSM";
        QTest::newRow("huge mask") << edited(7, [](QJsonObject &d) {
            QJsonObject sett = d["sett"].toObject();
            QJsonObject filter = sett["filter"].toObject();
            // 1e30 is far beyond any integer mask.
            filter["eventFilterOutMask"] = 1e30;
            sett["filter"] = filter;
            d["sett"] = sett;
        }) << 7 << "eventFilterOutMask";
        QTest::newRow("name as number")
            << edited(8, [](QJsonObject &d) { d["directionName"] = 5; }) << 8 << "directionName";
        // Any other text would be read as another key.
        QTest::newRow("key with a letter past f")
            << setting(0, 0, "EncryptCode", "00112233445566778899aabbccddeeZZ") << 0
            << "EncryptCode";
        // 31 hex digits cannot form whole bytes, and 20 bytes exceed the 16-byte key field.
        QTest::newRow("key of 31 digits")
            << setting(0, 0, "EncryptCode", "00112233445566778899aabbccddeef") << 0
            << "EncryptCode";
        QTest::newRow("key of 20 bytes")
            << setting(0, 0, "EncryptCode", "00112233445566778899aabbccddeeff00112233") << 0
            << "EncryptCode";
        // The receiver as the flag tells the device to read it, or another one.
        auto receiver = [&](int index, const QString &host, bool useDns) {
            QJsonObject direction = all.at(index).toObject();
            QJsonObject settings = channelSettings(direction, 0);
            settings["hostname"] = host;
            settings["useDNS"] = int(useDns);
            return withChannelSettings(direction, 0, settings);
        };
        // 33 ASCII bytes, and 17 two-byte letters (34 bytes), both exceed the 32-byte address
        // field.
        QTest::newRow("host name of 33 bytes")
            << receiver(1, QString(33, QLatin1Char('r')) + ":5000", true) << 1 << "hostname";
        QTest::newRow("host name of 17 two-byte letters")
            << receiver(1, QString(17, QChar(0x0436)) + ":5000", true) << 1 << "hostname";
        // A name under useDNS 0 and an address under useDNS 1 are both refused, as is 300, which
        // no address octet can hold.
        QTest::newRow("host name under the address flag")
            << receiver(1, "recv.example:5000", false) << 1 << "hostname";
        QTest::newRow("address under the host name flag")
            << receiver(0, "10.1.2.3", true) << 0 << "hostname";
        QTest::newRow("numbers no address has under the address flag")
            << receiver(0, "10.1.2.300", false) << 0 << "hostname";
        // Ids 300 and 11 lie outside 0 to 10, so the index itself is refused, with no key.
        QTest::newRow("index 300") << edited(0, [](QJsonObject &d) { d["id"] = 300; }) << -1 << "";
        QTest::newRow("index 11") << edited(0, [](QJsonObject &d) { d["id"] = 11; }) << -1 << "";
    }
    // A refused direction keeps the block held before, is not written, and the import
    // reports the failure; the other directions are read.
    void hostile()
    {
        QFETCH(QJsonValue, direction);
        QFETCH(int, index);
        QFETCH(QString, key);
        DirectionSettings settings(nullptr);
        // Each held block is marked with 0x5A in unused996 so any write by the import would show
        // in the byte comparison.
        DirectionSettings::Table held = largeConfiguration();
        for (auto it = held.begin(); it != held.end(); ++it)
            std::memset(it->unused996, 0x5A, 8); // marks what the import must not touch
        settings.setDirections(held);
        QSignalSpy updated(&settings, &DirectionSettings::settingsUpdated);
        // The expected warning names the direction and the key; refused indexes give a different
        // message.
        if (index >= 0)
            QTest::ignoreMessage(
                QtWarningMsg,
                QRegularExpression(
                    QStringLiteral("direction %1: value of \"%2\"").arg(index).arg(key)));
        else
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("direction index .* refused"));
        // A valid direction 6 follows the bad entry. fromJson returns false, but direction 6 is
        // still read: it gets exactly one settingsUpdated, and every other block keeps its marked
        // bytes.
        DirectionSettings one(nullptr);
        one.updateSettings(6, SimDirections::direction(6));
        const QJsonValue good = one.toJson().toArray().first();
        QVERIFY(!settings.fromJson(QJsonArray{direction, good}, 2));
        QCOMPARE(updated.count(), 1);
        QCOMPARE(updated.first().at(0).toInt(), 6);
        for (int i = 0; i < SimDirections::Count; ++i)
            if (i != 6)
                QCOMPARE(bytes(settings.directions().value(i)), bytes(held.value(i)));

        // A viewed file holds nothing beneath a refused entry: it is kept as the file holds it,
        // so a save of the section gives it back, and it is no direction to show or edit.
        m_overmind->setViewingMode(true);
        DirectionSettings viewed(nullptr);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(index >= 0 ? "direction .*value of"
                                                                         : "index .* refused"));
        // The viewed section gives back both entries as they stood. The refused index is reported
        // as unread while 6 is not; rows with a refused index have no direction to ask about.
        QVERIFY(!viewed.fromJson(QJsonArray{direction, good}, 2));
        const QJsonArray kept = viewed.toJson().toArray();
        QCOMPARE(kept.size(), 2);
        QVERIFY(kept.contains(direction));
        QVERIFY(kept.contains(good));
        if (index >= 0)
            QVERIFY(viewed.isUnread(index));
        QVERIFY(!viewed.isUnread(6));
    }

    void longNameIsCutBetweenLetters()
    {
        DirectionSettings source(nullptr);
        source.updateSettings(0, SimDirections::direction(0));
        QJsonObject direction = firstDirection(source.toJson());
        // 50 two-byte letters take 100 bytes; the 63 usable bytes of the name field hold 31 whole
        // letters.
        direction["directionName"] = QString(50, QChar(0x0416)); // 100 bytes
        DirectionSettings read(nullptr);
        QVERIFY(read.fromJson(QJsonArray{direction}, 2));
        QCOMPARE(DirectionSettings::nameOf(read.directions().value(0)), QString(31, QChar(0x0416)));
    }

    // A version-1 value the reader cannot read is refused, as version 2's are: the direction
    // keeps the block held before. Values it can read are taken.
    void versionOneChannelValues_data()
    {
        QTest::addColumn<QJsonObject>("channel");
        QTest::addColumn<QString>("refused"); // the key, or empty when the direction is taken
        QTest::addColumn<QString>("read");
        // Builds a version-1 channel of the given type (SMS by default) with only a phone number.
        auto sms = [](const QString &phone, int type = 1) {
            return QJsonObject{{"channelType", type}, {"phoneNumber", phone}};
        };
        // In these rows a leading plus is dropped, and a national number starting with 8 is read
        // with 7 in its place; a number with a plus that starts with 8 keeps its digits.
        QTest::newRow("phone") << sms("+79161234567") << ""
                               << "phone 79161234567";
        QTest::newRow("national phone") << sms("89161234567") << ""
                                        << "phone 79161234567";
        QTest::newRow("foreign phone from 8") << sms("+84912345678") << ""
                                              << "phone 84912345678";
        // Blanks, brackets, words and 21 digits (one past quint64's 20) are all refused, for SMS,
        // call and Quenor types alike.
        QTest::newRow("phone with blanks") << sms("+7 916 123 45 67") << "phoneNumber"
                                           << "";
        QTest::newRow("phone with brackets") << sms("8 (916) 123-45-67") << "phoneNumber"
                                             << "";
        QTest::newRow("phone as a word") << sms("owner") << "phoneNumber"
                                         << "";
        QTest::newRow("phone of 21 digits") << sms("123456789012345678901") << "phoneNumber"
                                            << "";
        QTest::newRow("call number with blanks") << sms("+7 916 123 45 67", 3) << "phoneNumber"
                                                 << "";
        QTest::newRow("Quenor number as a word") << sms("guard", 2) << "phoneNumber"
                                                 << "";

        auto tested = [](const QString &times) {
            return QJsonObject{{"channelType", 1},
                               {"phoneNumber", "+79161234567"},
                               {"testingEnable", 1},
                               {"testScheduleTimes", times}};
        };
        // Times read as minutes after midnight: 09:00 is 540 and 18:00 is 1080.
        QTest::newRow("test times") << tested("09:00,18:00") << ""
                                    << "phone 79161234567 times 540,1080";
        QTest::newRow("no test times") << tested("") << ""
                                       << "phone 79161234567 times ";
        // An hour of 25, a word, a blank after the comma and an empty item between commas are each
        // refused.
        QTest::newRow("test hour past the day") << tested("09:00,25:00") << "testScheduleTimes"
                                                << "";
        QTest::newRow("test time as a word") << tested("09:00,noon") << "testScheduleTimes"
                                             << "";
        QTest::newRow("test time after a blank") << tested("09:00, 18:00") << "testScheduleTimes"
                                                 << "";
        QTest::newRow("empty test time") << tested("09:00,,18:00") << "testScheduleTimes"
                                         << "";

        auto receiver = [](const QString &url) {
            return QJsonObject{{"channelType", 4}, {"url", url}};
        };
        QTest::newRow("address and port") << receiver("10.0.0.5:3061") << ""
                                          << "10.0.0.5:3061";
        // A leading "//" is dropped before host and port are read.
        QTest::newRow("name and port") << receiver("//recv.example.com:3061") << ""
                                       << "recv.example.com:3061";
        // A blank in the name, a port above 65535, port 0, a word as port and a missing host are
        // refused.
        QTest::newRow("a blank in the name") << receiver("recv example.com:3061") << "url"
                                             << "";
        QTest::newRow("port past 65535") << receiver("10.0.0.5:70000") << "url"
                                         << "";
        QTest::newRow("port 0") << receiver("10.0.0.5:0") << "url"
                                << "";
        QTest::newRow("port as a word") << receiver("10.0.0.5:dc") << "url"
                                        << "";
        QTest::newRow("port without host") << receiver("//:3061") << "url"
                                           << "";
    }
    void versionOneChannelValues()
    {
        QFETCH(QJsonObject, channel);
        QFETCH(QString, refused);
        QFETCH(QString, read);
        DirectionSettings settings(nullptr);
        settings.setDirections(largeConfiguration());
        // Direction 3 is kept before the import, to show that a refused file leaves it byte for
        // byte.
        const QByteArray held = bytes(settings.directions().value(3));
        if (!refused.isEmpty())
            QTest::ignoreMessage(
                QtWarningMsg,
                QRegularExpression(QStringLiteral("direction 3: value of \"%1\"").arg(refused)));
        // The version-1 direction carries index 3; its acceptance must match whether the row
        // expects a refusal.
        const bool taken = settings.fromJson(QJsonArray{versionOneDirection(channel)}, 1);
        QCOMPARE(taken, refused.isEmpty());
        const s_ExtMemDataGSMDirection record = settings.directions().value(3);
        if (taken)
            QCOMPARE(readAs(record.settings.channels[0]), read);
        else
            QCOMPARE(bytes(record), held);
    }

    void versionOneFile()
    {
        const QJsonObject sms{{"channelType", 1},
                              {"userId", 2},
                              {"phoneNumber", "89161234567"},
                              {"userSmsEnSendEventTime", 1},
                              {"userSmsEnSendEventDate", 0},
                              {"timeoutOnError", 90000},
                              {"testingEnable", 1},
                              {"testWhen", 5},
                              {"testingType", 1},
                              {"testMode", 1},
                              {"testingInterval", 3600},
                              {"testScheduleDays", 0x11},
                              {"testScheduleTimes", "08:00,20:00"},
                              {"lang", 1}};
        const QJsonObject dc09{
            {"channelType", 4},         {"testingEnable", 0},
            {"testingType", 3},         {"testScheduleTimes", "10:00"},
            {"url", "//10.0.0.5:5000"}, {"dc09ConnType", 2},
            {"dc09SendAttempts", 4},    {"dc09Timeout", 25},
            {"dc09Encrypt", true},      {"dc09EncryptionKey", "00112233445566778899aabbccddeeff"}};
        const QJsonObject direction{{"index", 3},
                                    {"title", "Пульт"},
                                    {"version", 1},
                                    {"channels", QJsonArray{sms, dc09}},
                                    {"eventFilterPartitionEventMask", "4398046511103"},
                                    {"eventFilterZoneEventMask", "12"},
                                    {"eventFilterPartitions", 131074},
                                    {"eventFilterPowerMask", 6}};
        DirectionSettings settings(nullptr);
        QVERIFY(settings.fromJson(QJsonArray{direction}, 1));
        // A version-1 import raises no write flag.
        QCOMPARE(settings.writeFlag(), quint8(0));
        const s_ExtMemDataGSMDirection record = settings.directions().value(3);
        QCOMPARE(DirectionSettings::nameOf(record), QStringLiteral("Пульт"));
        // Masks given as decimal strings are read as 64-bit values; 4398046511103 is 2^42 - 1.
        QCOMPARE(record.settings.filter.partitionEvents, quint64(4398046511103ULL));
        QCOMPARE(record.settings.filter.zoneEvents, quint64(12));
        QCOMPARE(record.settings.filter.partitions, quint32(131074));
        const s_channelGSMsett &first = record.settings.channels[0];
        // 89161234567 in the file is stored as 79161234567.
        QCOMPARE(first.userSms.phone, quint64(79161234567ULL));
        QCOMPARE(int(first.channelUserId), 2);
        // The row expects options 0x03 from the event time, date and language keys given.
        QCOMPARE(int(first.userSms.options), 0x03);
        // A timeoutOnError of 90000 in the file is expected to be stored as 3600.
        QCOMPARE(first.timeoutOnError, quint32(3600));
        // Copied because ChannelSettings takes a non-const pointer; 08:00 and 20:00 read as 480
        // and 1200.
        s_channelGSMsett firstCopy = first;
        QCOMPARE(ChannelSettings(&firstCopy).testTimeMinutes(), (QList<quint16>{480, 1200}));
        // testWhen 5 in the file is expected to be stored as 1.
        QCOMPARE(int(first.test.testWhen), 1);
        QCOMPARE(int(first.test.weekDays), 0x11);
        const s_channelGSMsett &second = record.settings.channels[1];
        QCOMPARE(int(second.test.testType), 0); // testing off: the test keys are not read
        QCOMPARE(int(second.test.weekDays), 0);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(second.dc09.address), 4),
                 QByteArray::fromHex("0a000005"));
        QCOMPARE(int(second.dc09.port), 5000);
        // dc09ConnType 2 lands in linkChannel, and the 32-hex-digit key fills the 16-byte key
        // field.
        QCOMPARE(int(second.dc09.linkChannel), 2);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(second.dc09.key), 16),
                 QByteArray::fromHex("00112233445566778899aabbccddeeff"));
        const s_channelGSMsett &third = record.settings.channels[2];
        // The file has no third channel, so the expected values are user 255 and port 1.
        QCOMPARE(int(third.channelUserId), 255);
        QCOMPARE(int(third.dc09.port), 1);
    }
};

// Supplies main and runs every private slot; the moc include is needed because the QObject class
// is declared in this .cpp.
QTEST_MAIN(TestDirectionsJson)
#include "test_directions_json.moc"
