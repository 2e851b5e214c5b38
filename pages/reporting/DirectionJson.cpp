/*
 * Turns a direction record (its name, version bytes, three channel blocks and event filter) into a
 * JSON object, and fills a record back from either of two file layouts. Writing runs from toJson
 * through channelToJson to settingsToJson, testToJson and filterToJson. Reading starts at read,
 * which picks keys by m_version (1 is the flat older layout, any other the nested "sett" one) and
 * fills each channel block in place through a ChannelSettings wrapper. Every field reader gives 0
 * or empty for a bad value and calls refuse, which keeps only the first bad key for badField to
 * name to the user.
 */
#include "pages/reporting/DirectionJson.h"

#include "app/AddressPatterns.h"
#include "app/ExactExpression.h"
#include "app/FileNumber.h"
#include "pages/reporting/ChannelSettings.h"
#include "pages/reporting/DirectionSettings.h"

#include <QHash>
#include <QJsonArray>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QStringList>
#include <QUrl>
#include <cmath>

namespace {
// Filter key names, used by the writer, by readFilter and by fieldLabel, so a refused filter key
// always finds its label.
const QString Partition = QStringLiteral("eventFilterPartitionEventMask");
const QString Zone = QStringLiteral("eventFilterZoneEventMask");
const QString Partitions = QStringLiteral("eventFilterPartitions");
const QString Power = QStringLiteral("eventFilterPowerMask");
const QString System = QStringLiteral("eventFilterSysEventMask");
const QString Out = QStringLiteral("eventFilterOutMask");
const QString Login = QStringLiteral("eventFilterLoginEventMask");
const QString Firmware = QStringLiteral("eventFilterFWEventMask");
const QString Transmitted = QStringLiteral("eventFilterTransmittedEvent");
const QString Gsm = QStringLiteral("eventFilterGSM");

// Upper bounds handed to number(); a value past the bound is refused and read as 0.
constexpr quint64 U8 = 0xFF;
constexpr quint64 U16 = 0xFFFF;
constexpr quint64 U32 = 0xFFFFFFFFu;
constexpr int SecondsPerDay = 24 * 60 * 60;

// Only the older layout uses this. Seconds are wrapped to one day, e.g. 90000 gives 90000 % 86400
// = 3600, that is 01:00.
QTime afterMidnight(quint64 seconds)
{
    return QTime(0, 0).addSecs(int(seconds % SecondsPerDay));
}

// A 32-bit field is written as signed, so 0xFFFFFFFF goes out as -1; word32 accepts both the
// signed and the unsigned range, so either form reads back to the same bits.
QJsonValue signed32(quint32 value)
{
    return qint32(value);
}
} // namespace

QJsonObject DirectionJson::toJson(int index, const s_ExtMemDataGSMDirection &record)
{
    // A record with no stored name is written under the default name of its index, which is also
    // what read stores for an empty name.
    QString name = DirectionSettings::nameOf(record);
    if (name.isEmpty())
        name = DirectionSettings::defaultName(index, false);
    // All three channel blocks are written, each tagged with its position 0 to 2.
    QJsonArray channels;
    for (int i = 0; i < 3; ++i)
        channels.append(channelToJson(record.settings.channels[i], i));
    return QJsonObject{
        {QStringLiteral("id"), index},
        {QStringLiteral("directionName"), name},
        {QStringLiteral("sett"),
         QJsonObject{{QStringLiteral("channelGSM"), channels},
                     {QStringLiteral("filter"), filterToJson(record.settings.filter)}}},
        {QStringLiteral("settingsVersion"),
         QJsonObject{{QStringLiteral("compatible"), record.compatibleVersion},
                     {QStringLiteral("critical"), record.criticalVersion}}},
    };
}

QJsonObject DirectionJson::channelToJson(const s_channelGSMsett &block, int position)
{
    // The wrapper is built on a local copy, so the const record is never handed to it; it is only
    // read from here.
    s_channelGSMsett copy = block;
    const ChannelSettings channel(&copy);
    return QJsonObject{
        {QStringLiteral("channelType"), channel.type()},
        {QStringLiteral("num"), position},
        {QStringLiteral("channelUserId"), channel.userId()},
        {QStringLiteral("settings"), settingsToJson(channel)},
        {QStringLiteral("test"), testToJson(channel)},
    };
}

QJsonObject DirectionJson::settingsToJson(const ChannelSettings &channel)
{
    // Every type's fields are written whatever the channel's type is, while readSettingsV2 reads
    // back only those of the type. The key is written as the hex of its bytes, the form
    // encryptionKey accepts.
    return QJsonObject{
        {QStringLiteral("telephoneNumberSMS"),
         FileNumber::of(channel.phoneNumberValue(ChannelUserSms))},
        {QStringLiteral("date"), int(channel.sendDate())},
        {QStringLiteral("language"), int(channel.language())},
        {QStringLiteral("time"), int(channel.sendTime())},
        {QStringLiteral("telephoneNumberQUENOR3"),
         FileNumber::of(channel.phoneNumberValue(ChannelQuenorSms))},
        {QStringLiteral("telephoneNumberCALL"),
         FileNumber::of(channel.phoneNumberValue(ChannelCall))},
        {QStringLiteral("numberDialAttemptsCALL"), channel.dialAttempts()},
        {QStringLiteral("hostname"), channel.hostText()},
        {QStringLiteral("port"), channel.port()},
        {QStringLiteral("linkChannel"), channel.linkChannel()},
        {QStringLiteral("sendAttempts"), channel.sendAttempts()},
        {QStringLiteral("answerWaitTimeoutSec"), channel.answerWaitTimeout()},
        {QStringLiteral("encrypt"), int(channel.encrypt())},
        {QStringLiteral("receiver"), signed32(channel.receiver())},
        {QStringLiteral("holdConnected"), int(channel.holdConnected())},
        {QStringLiteral("useDNS"), int(channel.useDns())},
        {QStringLiteral("timestamp"), int(channel.timestamp())},
        {QStringLiteral("EncryptCode"), QString::fromLatin1(channel.encryptionKey().toHex())},
        {QStringLiteral("timeoutOnError"), qint64(channel.timeoutOnErrorSeconds())},
    };
}

QJsonObject DirectionJson::testToJson(const ChannelSettings &channel)
{
    // Test times are written as the raw stored minutes, one array entry per slot.
    QJsonArray minutes;
    for (quint16 minute : channel.testTimeMinutes())
        minutes.append(minute);
    return QJsonObject{
        {QStringLiteral("type"), channel.testType()},
        {QStringLiteral("testPeriodMode"), int(channel.testPeriodMode())},
        {QStringLiteral("enable"), int(channel.testEnabled())},
        {QStringLiteral("channelsTestMode"), int(channel.channelsTestMode())},
        {QStringLiteral("time"), qint64(channel.testIntervalSeconds())},
        {QStringLiteral("weekDays"), channel.testWeekDays()},
        {QStringLiteral("taskType"), channel.taskType()},
        {QStringLiteral("timeMin"), minutes},
    };
}

QJsonObject DirectionJson::filterToJson(const eventFilter_t &filter)
{
    // The two 64-bit masks go through FileNumber::of like the phone numbers and are read back by
    // readWord; the 32-bit ones are written signed.
    return QJsonObject{
        {Partition, FileNumber::of(filter.partitionEvents)},
        {Zone, FileNumber::of(filter.zoneEvents)},
        {Partitions, signed32(filter.partitions)},
        {Power, signed32(filter.powerEvents)},
        {System, signed32(filter.systemEvents)},
        {Out, filter.outEvents},
        {Login, filter.loginEvents},
        {Firmware, filter.firmwareEvents},
        {Transmitted, filter.transmittedEvent},
        {Gsm, filter.gsmEvents},
    };
}

// The first refusal wins: later bad keys are ignored, so badField always names the first field
// that failed. Whether it came from inside a test object is kept with it, because the label
// depends on it.
void DirectionJson::refuse(const QString &key)
{
    if (!m_badKey.isEmpty())
        return;
    m_badKey = key;
    m_badInTest = m_readingTest;
}

QString DirectionJson::badField() const
{
    return fieldLabel(m_badKey, m_badInTest);
}

QString DirectionJson::fieldLabel(const QString &key, bool inTest)
{
    // Keys inside a test object mean other fields than the same keys in settings ("time" is the
    // testing interval here but the send-event time there), hence a table of their own.
    static const QHash<QString, const char *> testLabels = {
        {QStringLiteral("enable"), QT_TR_NOOP("Channel testing")},
        {QStringLiteral("channelsTestMode"), QT_TR_NOOP("Test when")},
        {QStringLiteral("type"), QT_TR_NOOP("Testing mode")},
        {QStringLiteral("testPeriodMode"), QT_TR_NOOP("Test schedule")},
        {QStringLiteral("time"), QT_TR_NOOP("Testing interval")},
        {QStringLiteral("weekDays"), QT_TR_NOOP("Test days")},
        {QStringLiteral("timeMin"), QT_TR_NOOP("Test times")},
    };
    // Both layouts' keys are listed; several map to one label, e.g. "useDNS" and "hostname" both
    // to the address field, since the user edits them in one place.
    static const QHash<QString, const char *> labels = {
        {QStringLiteral("directionName"), QT_TR_NOOP("Direction name")},
        {QStringLiteral("title"), QT_TR_NOOP("Direction name")},
        {QStringLiteral("version"), QT_TR_NOOP("Settings version")},
        {QStringLiteral("channelGSM"), QT_TR_NOOP("Channels")},
        {QStringLiteral("channels"), QT_TR_NOOP("Channels")},
        {QStringLiteral("settings"), QT_TR_NOOP("Channel settings")},
        {QStringLiteral("channelType"), QT_TR_NOOP("Notification type")},
        {QStringLiteral("channelUserId"), QT_TR_NOOP("Current user")},
        {QStringLiteral("userId"), QT_TR_NOOP("Current user")},
        {QStringLiteral("telephoneNumberSMS"), QT_TR_NOOP("Phone number")},
        {QStringLiteral("telephoneNumberQUENOR3"), QT_TR_NOOP("Phone number")},
        {QStringLiteral("telephoneNumberCALL"), QT_TR_NOOP("Phone number")},
        {QStringLiteral("phoneNumber"), QT_TR_NOOP("Phone number")},
        {QStringLiteral("time"), QT_TR_NOOP("Send event time")},
        {QStringLiteral("userSmsEnSendEventTime"), QT_TR_NOOP("Send event time")},
        {QStringLiteral("date"), QT_TR_NOOP("Send event date")},
        {QStringLiteral("userSmsEnSendEventDate"), QT_TR_NOOP("Send event date")},
        {QStringLiteral("language"), QT_TR_NOOP("Language")},
        {QStringLiteral("lang"), QT_TR_NOOP("Language")},
        {QStringLiteral("numberDialAttemptsCALL"), QT_TR_NOOP("Retries count")},
        {QStringLiteral("numberDialAttempts"), QT_TR_NOOP("Retries count")},
        {QStringLiteral("dialAttempts"), QT_TR_NOOP("Retries count")},
        {QStringLiteral("hostname"), QT_TR_NOOP("Address (IP or URL)")},
        {QStringLiteral("useDNS"), QT_TR_NOOP("Address (IP or URL)")},
        {QStringLiteral("url"), QT_TR_NOOP("Address (IP or URL)")},
        {QStringLiteral("port"), QT_TR_NOOP("Port")},
        {QStringLiteral("linkChannel"), QT_TR_NOOP("Channel")},
        {QStringLiteral("dc09ConnType"), QT_TR_NOOP("Channel")},
        {QStringLiteral("sendAttempts"), QT_TR_NOOP("Send attempts")},
        {QStringLiteral("dc09SendAttempts"), QT_TR_NOOP("Send attempts")},
        {QStringLiteral("answerWaitTimeoutSec"), QT_TR_NOOP("Answer timeout")},
        {QStringLiteral("dc09Timeout"), QT_TR_NOOP("Answer timeout")},
        {QStringLiteral("encrypt"), QT_TR_NOOP("Encryption")},
        {QStringLiteral("dc09Encrypt"), QT_TR_NOOP("Encryption")},
        {QStringLiteral("EncryptCode"), QT_TR_NOOP("Encryption key")},
        {QStringLiteral("dc09EncryptionKey"), QT_TR_NOOP("Encryption key")},
        {QStringLiteral("receiver"), QT_TR_NOOP("Receiver number")},
        {QStringLiteral("holdConnected"), QT_TR_NOOP("Keep the connection")},
        {QStringLiteral("timestamp"), QT_TR_NOOP("Event time stamp")},
        {QStringLiteral("timeoutOnError"), QT_TR_NOOP("Timeout on error")},
        {QStringLiteral("testingEnable"), QT_TR_NOOP("Channel testing")},
        {QStringLiteral("testWhen"), QT_TR_NOOP("Test when")},
        {QStringLiteral("testingType"), QT_TR_NOOP("Testing mode")},
        {QStringLiteral("testMode"), QT_TR_NOOP("Test schedule")},
        {QStringLiteral("testingInterval"), QT_TR_NOOP("Testing interval")},
        {QStringLiteral("testScheduleDays"), QT_TR_NOOP("Test days")},
        {QStringLiteral("testScheduleTimes"), QT_TR_NOOP("Test times")},
        {Partition, QT_TR_NOOP("Partition events")},
        {Zone, QT_TR_NOOP("Sensor events")},
        {Partitions, QT_TR_NOOP("Partitions")},
        {Power, QT_TR_NOOP("Power events")},
        {System, QT_TR_NOOP("System events")},
        {Out, QT_TR_NOOP("Out events")},
        {Login, QT_TR_NOOP("Other events")},
        {Firmware, QT_TR_NOOP("Other events")},
        {Transmitted, QT_TR_NOOP("Other events")},
        {Gsm, QT_TR_NOOP("Other events")},
    };
    // A key in neither table comes back as the key itself. The texts are only marked by QT_TR_NOOP
    // and are translated here, at lookup.
    const char *label = (inTest ? testLabels : labels).value(key);
    return label ? tr(label) : key;
}

// A missing or null field is 0 and not refused. Otherwise the value is refused, and read as 0,
// when it is unreadable, negative or above max; e.g. with max U16, 70000 is refused.
quint64 DirectionJson::number(const QJsonObject &object, const QString &key, quint64 max)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return 0;
    // Only a field wider than 53 bits is ever written as text.
    const bool textAllowed = max > quint64(FileNumber::ExactLimit);
    qint64 number = 0;
    if ((value.isString() && !textAllowed) || !FileNumber::read(value, number) || number < 0 ||
        quint64(number) > max) {
        refuse(key);
        return 0;
    }
    return quint64(number);
}

// Missing or null gives 0 without refusal. A sign is looked for in both forms, text or number, and
// any negative value is refused before readWord is tried.
quint64 DirectionJson::phone(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return 0;
    const bool negative = value.isString() ? value.toString().trimmed().startsWith(QLatin1Char('-'))
                                           : value.toDouble() < 0;
    quint64 phone = 0;
    if (negative || !FileNumber::readWord(value, phone)) {
        refuse(key);
        return 0;
    }
    return phone;
}

// Only a JSON number is taken. The range covers both signed and unsigned 32-bit values, and the
// cast through qint64 keeps the bits, e.g. -1 becomes 0xFFFFFFFF; a fraction is cut toward zero.
quint32 DirectionJson::word32(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return 0;
    const double number = value.toDouble();
    // The negated comparison also refuses NaN, which fails both bounds.
    if (!value.isDouble() || !(number >= -2147483648.0 && number <= 4294967295.0)) {
        refuse(key);
        return 0;
    }
    return quint32(qint64(number));
}

// Missing or null gives 0; past that, any range check is readWord's.
quint64 DirectionJson::mask64(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return 0;
    quint64 mask = 0;
    if (!FileNumber::readWord(value, mask))
        refuse(key);
    return mask;
}

// A value present but not a string is refused, and then toString() gives an empty string.
QString DirectionJson::text(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return QString();
    if (!value.isString())
        refuse(key);
    return value.toString();
}

// fromHex skips what is not a digit and shifts an odd count: such a text is another key.
QByteArray DirectionJson::encryptionKey(const QJsonObject &object, const QString &key)
{
    // Whole hex pairs only, 0 to 16 bytes; an empty text matches and gives an empty key.
    static const QRegularExpression hexBytes(
        exactExpression(QStringLiteral("^([0-9A-Fa-f]{2}){0,16}$")));
    const QString digits = text(object, key);
    if (!hexBytes.match(digits).hasMatch()) {
        refuse(key);
        return QByteArray();
    }
    return QByteArray::fromHex(digits.toLatin1());
}

// A JSON true or false is taken as it is; any other value must be a number up to U32, any nonzero
// one counting as true.
bool DirectionJson::boolean(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (value.isBool())
        return value.toBool();
    return number(object, key, U32) != 0;
}

// The older layout calls the position "index", the newer "id"; either must fit in a byte.
int DirectionJson::index(const QJsonObject &direction)
{
    const QString key = m_version == 1 ? QStringLiteral("index") : QStringLiteral("id");
    return int(number(direction, key, U8));
}

bool DirectionJson::read(const QJsonObject &direction, int index, s_ExtMemDataGSMDirection &block)
{
    const bool v1 = m_version == 1;
    const QJsonObject sett = direction.value(QStringLiteral("sett")).toObject();
    // For the older layout only what readFilter sets changes in the record's filter; for the newer
    // one the filter is zeroed first, so whatever readFilter leaves alone ends up zero.
    eventFilter_t filter = block.settings.filter;
    if (!v1)
        filter = eventFilter_t{};
    // The older layout keeps filter keys at the direction's top level, the newer one in
    // "sett"."filter".
    readFilter(v1 ? direction : sett.value(QStringLiteral("filter")).toObject(), filter);
    block.settings.filter = filter;

    // An empty or missing name is replaced by the default for the index, as toJson does.
    QString name = text(direction, v1 ? QStringLiteral("title") : QStringLiteral("directionName"));
    if (name.isEmpty())
        name = DirectionSettings::defaultName(index, false);
    DirectionSettings::putName(block, name);
    // The older layout carries the critical version; for the newer one it is set to 1. The
    // compatible version is left as the record held it.
    block.criticalVersion =
        v1 ? quint8(number(direction, QStringLiteral("version"), U8)) : quint8(1);

    const QJsonValue channels =
        v1 ? direction.value(QStringLiteral("channels")) : sett.value(QStringLiteral("channelGSM"));
    // After a refusal the list reads as empty: at() past the end gives an undefined value, whose
    // object is empty, so each channel is read from an empty object.
    if (!channels.isArray())
        refuse(v1 ? QStringLiteral("channels") : QStringLiteral("channelGSM"));
    const QJsonArray list = channels.toArray();
    for (int j = 0; j < 3; ++j) {
        // Each block is written in place through its wrapper, so fields a reader skips keep what
        // the record held.
        ChannelSettings channel(&block.settings.channels[j]);
        const QJsonObject object = list.at(j).toObject();
        if (v1)
            readChannelV1(object, channel);
        else
            readChannelV2(object, channel);
    }
    return ok();
}

void DirectionJson::readFilter(const QJsonObject &object, eventFilter_t &filter)
{
    filter.partitionEvents = mask64(object, Partition);
    filter.zoneEvents = mask64(object, Zone);
    filter.partitions = word32(object, Partitions);
    filter.powerEvents = word32(object, Power);
    filter.systemEvents = word32(object, System);
    filter.outEvents = quint16(number(object, Out, U16));
    filter.loginEvents = quint16(number(object, Login, U16));
    filter.firmwareEvents = quint16(number(object, Firmware, U16));
    filter.transmittedEvent = quint16(number(object, Transmitted, U16));
    filter.gsmEvents = quint16(number(object, Gsm, U16));
}

void DirectionJson::readChannelV1(const QJsonObject &object, ChannelSettings &channel)
{
    // Type and user id go straight into the block. The type is capped at ChannelVoiceCall, and a
    // missing user id becomes 255.
    auto &block = *const_cast<s_channelGSMsett *>(channel.block());
    block.type = quint8(number(object, QStringLiteral("channelType"), ChannelVoiceCall));
    block.channelUserId = object.contains(QStringLiteral("userId"))
                              ? quint8(number(object, QStringLiteral("userId"), U8))
                              : quint8(255);
    const QString phone = text(object, QStringLiteral("phoneNumber"));
    // The phone text is parsed by the channel itself; text it rejects is refused, while an empty
    // text leaves the stored number alone.
    if (!phone.isEmpty() && !channel.setPhoneNumber(phone))
        refuse(QStringLiteral("phoneNumber"));
    channel.setDialAttempts(int(number(object, QStringLiteral("dialAttempts"), U16)));
    // Send time and date, like the language below, are read only for a user SMS channel.
    if (channel.type() == ChannelUserSms) {
        channel.setSendTime(boolean(object, QStringLiteral("userSmsEnSendEventTime")));
        channel.setSendDate(boolean(object, QStringLiteral("userSmsEnSendEventDate")));
    }
    channel.setTimeoutOnError(afterMidnight(number(object, QStringLiteral("timeoutOnError"), U32)));
    // The test fields are read only when testing is enabled with exactly 1; any other value turns
    // testing off and leaves them as they were.
    const bool testing = number(object, QStringLiteral("testingEnable"), U32) == 1;
    channel.setTestEnabled(testing);
    if (testing) {
        channel.setChannelsTestMode(number(object, QStringLiteral("testWhen"), U32) != 0);
        channel.setTestType(quint8(number(object, QStringLiteral("testingType"), U8)));
        channel.setTestPeriodMode(number(object, QStringLiteral("testMode"), U32) != 0);
        channel.setTestInterval(
            afterMidnight(number(object, QStringLiteral("testingInterval"), U32)));
        channel.setTestWeekDays(quint8(number(object, QStringLiteral("testScheduleDays"), U8)));
        readTestTimesV1(text(object, QStringLiteral("testScheduleTimes")), channel);
    }
    if (channel.type() == ChannelUserSms)
        channel.setLanguage(boolean(object, QStringLiteral("lang")));
    const QString url = text(object, QStringLiteral("url"));
    if (url.isEmpty()) {
        // With no address only the port changes, to 1; the stored host stays.
        channel.setPort(1);
    } else {
        const QUrl parsed(url.contains(QLatin1String("//")) ? url : QStringLiteral("//") + url);
        const QString host = parsed.host();
        // QUrl gives no host for a name it cannot parse, and no port for one past 65535.
        const bool readable = parsed.isValid() && !host.isEmpty() && parsed.port() != 0;
        if (!readable || (AddressPatterns::decimalAddress(host).isEmpty() && !isHostName(host)))
            refuse(QStringLiteral("url"));
        // The host is stored even after a refusal, so the refused text is the one held.
        channel.setHost(host, quint16(parsed.port(65535)));
    }
    channel.setLinkChannel(quint8(number(object, QStringLiteral("dc09ConnType"), U8)));
    channel.setSendAttempts(quint8(number(object, QStringLiteral("dc09SendAttempts"), U8)));
    channel.setAnswerWaitTimeout(quint8(number(object, QStringLiteral("dc09Timeout"), U8)));
    const bool encrypted = boolean(object, QStringLiteral("dc09Encrypt"));
    channel.setEncrypt(encrypted);
    if (encrypted)
        channel.setEncryptionKey(encryptionKey(object, QStringLiteral("dc09EncryptionKey")));
}

void DirectionJson::readTestTimesV1(const QString &text, ChannelSettings &channel)
{
    // E.g. "08:00,20:30" gives two times. The first bad part stops the read before setTestTimes,
    // so the channel keeps its earlier times.
    QList<QTime> times;
    // No text is no times; each part of a text is a time, or the list is refused.
    const QStringList parts = text.isEmpty() ? QStringList() : text.split(QLatin1Char(','));
    for (const QString &part : parts) {
        const QTime time = QTime::fromString(part, QStringLiteral("hh:mm"));
        if (!time.isValid()) {
            refuse(QStringLiteral("testScheduleTimes"));
            return;
        }
        times.append(time);
    }
    channel.setTestTimes(times);
}

void DirectionJson::readChannelV2(const QJsonObject &object, ChannelSettings &channel)
{
    // As in the older layout, the type is capped and a missing user id becomes 255.
    auto &block = *const_cast<s_channelGSMsett *>(channel.block());
    block.type = quint8(number(object, QStringLiteral("channelType"), ChannelVoiceCall));
    block.channelUserId = object.contains(QStringLiteral("channelUserId"))
                              ? quint8(number(object, QStringLiteral("channelUserId"), U8))
                              : quint8(255);
    const QJsonValue settings = object.value(QStringLiteral("settings"));
    // Without a settings object neither settings nor test fields are read; the block keeps them.
    if (!settings.isObject()) {
        refuse(QStringLiteral("settings"));
        return;
    }
    readSettingsV2(settings.toObject(), channel);
    readTestV2(object.value(QStringLiteral("test")).toObject(), channel);
}

void DirectionJson::readSettingsV2(const QJsonObject &settings, ChannelSettings &channel)
{
    // The device's seconds as they were written, a day or more included.
    channel.setTimeoutOnErrorSeconds(
        quint32(number(settings, QStringLiteral("timeoutOnError"), U32)));
    // Only the keys of the channel's own type are read; fields of other types keep what the block
    // held. A type not listed here reads only the timeout.
    switch (channel.type()) {
    case ChannelUserSms:
        channel.setPhoneNumberValue(phone(settings, QStringLiteral("telephoneNumberSMS")));
        channel.setSendDate(boolean(settings, QStringLiteral("date")));
        channel.setLanguage(boolean(settings, QStringLiteral("language")));
        channel.setSendTime(boolean(settings, QStringLiteral("time")));
        break;
    case ChannelQuenorSms:
        channel.setPhoneNumberValue(phone(settings, QStringLiteral("telephoneNumberQUENOR3")));
        break;
    case ChannelCall: {
        channel.setPhoneNumberValue(phone(settings, QStringLiteral("telephoneNumberCALL")));
        // Written under the first key; files of older programs carry the second.
        const QString attempts = settings.contains(QStringLiteral("numberDialAttemptsCALL"))
                                     ? QStringLiteral("numberDialAttemptsCALL")
                                     : QStringLiteral("numberDialAttempts");
        channel.setDialAttempts(int(number(settings, attempts, U16)));
        break;
    }
    case ChannelDc09:
    case ChannelSurGard: {
        readHostV2(settings, channel);
        channel.setLinkChannel(quint8(number(settings, QStringLiteral("linkChannel"), U8)));
        channel.setSendAttempts(quint8(number(settings, QStringLiteral("sendAttempts"), U8)));
        channel.setAnswerWaitTimeout(
            quint8(number(settings, QStringLiteral("answerWaitTimeoutSec"), U8)));
        channel.setEncrypt(boolean(settings, QStringLiteral("encrypt")));
        channel.setReceiver(word32(settings, QStringLiteral("receiver")));
        channel.setHoldConnected(boolean(settings, QStringLiteral("holdConnected")));
        channel.setTimestamp(boolean(settings, QStringLiteral("timestamp")));
        // Only a DC09 channel reads a key; a SurGard one keeps the key it held.
        if (channel.type() == ChannelDc09)
            channel.setEncryptionKey(encryptionKey(settings, QStringLiteral("EncryptCode")));
        break;
    }
    default:
        break;
    }
}

// The flag tells the device how to read the field: a name under the address flag, an address
// under the name flag or a name cut to fit would each send to another receiver.
void DirectionJson::readHostV2(const QJsonObject &settings, ChannelSettings &channel)
{
    // The host is still stored after a refusal, with the port read separately.
    QString host = text(settings, QStringLiteral("hostname"));
    // A name is written with its port.
    const int colon = host.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0)
        host.truncate(colon);
    const bool useDns = boolean(settings, QStringLiteral("useDNS"));
    // Under the name flag the text must pass isHostName; under the address flag it must be empty
    // or a decimal address.
    const bool fits = useDns ? isHostName(host)
                             : host.isEmpty() || !AddressPatterns::decimalAddress(host).isEmpty();
    if (!fits)
        refuse(QStringLiteral("hostname"));
    channel.setHost(host, quint16(number(settings, QStringLiteral("port"), U16)));
    channel.setUseDns(useDns);
}

// A name must fit the address field in UTF-8 bytes, and text of numbers and dots alone is not
// taken as a name, so such text has to pass as a decimal address instead.
bool DirectionJson::isHostName(const QString &host)
{
    return host.toUtf8().size() <= int(sizeof(channelGSMGPRSDC9_t::address)) &&
           !AddressPatterns::isNumbersAndDots(host);
}

void DirectionJson::readTestV2(const QJsonObject &test, ChannelSettings &channel)
{
    // For this scope refusals are labelled from the test table; the rollback restores the flag on
    // every return.
    const QScopedValueRollback<bool> testing(m_readingTest, true);
    // Testing is on only for exactly 1, as in the older layout.
    channel.setTestEnabled(number(test, QStringLiteral("enable"), U32) == 1);
    channel.setChannelsTestMode(number(test, QStringLiteral("channelsTestMode"), U32) != 0);
    channel.setTestType(quint8(number(test, QStringLiteral("type"), U8)));
    channel.setTestPeriodMode(number(test, QStringLiteral("testPeriodMode"), U32) != 0);
    channel.setTestIntervalSeconds(quint32(number(test, QStringLiteral("time"), U32)));
    channel.setTestWeekDays(quint8(number(test, QStringLiteral("weekDays"), U8)));
    const QJsonValue minutes = test.value(QStringLiteral("timeMin"));
    // A missing list means no times; a value that is not an array is refused and read as empty.
    if (!minutes.isUndefined() && !minutes.isArray())
        refuse(QStringLiteral("timeMin"));
    QList<quint16> slotList;
    const QJsonArray list = minutes.toArray();
    // Entries past MaxTestTimes are dropped without refusal.
    for (int i = 0; i < list.size() && i < ChannelSettings::MaxTestTimes; ++i) {
        // Each entry is wrapped in an object so number() checks it; a bad entry refuses "timeMin"
        // and is stored as 0, e.g. [480, 1260] gives slots 480 and 1260.
        const QJsonObject holder{{QStringLiteral("timeMin"), list.at(i)}};
        // The device keeps minutes past the day too: every stored slot reads back.
        slotList.append(quint16(number(holder, QStringLiteral("timeMin"), U16)));
    }
    channel.setTestTimeMinutes(slotList);
}
