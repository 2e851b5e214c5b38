/*
 * Reads and writes one packed channel block through a pointer to it, reaching the phone number by
 * byte offset and memcpy according to the channel type. When the parent is a DirectionSettings
 * that knows this channel's offset, bookkeeping calls (set-aside bits, claims, user marks) go to
 * it with the channel's offset added; otherwise they are handled on the block alone or skipped.
 * Phone numbers are stored as 64-bit integers, DC09 addresses as four IPv4 bytes or a UTF-8 host
 * name chosen by useDns, and test times as minute counts in fixed slots.
 */
#include "pages/reporting/ChannelSettings.h"

#include "app/AddressPatterns.h"
#include "app/ExactExpression.h"
#include "app/Logger.h"
#include "app/Overmind.h"
#include "pages/reporting/DirectionSettings.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <cstddef>
#include <cstring>

namespace {
// Marks an unused test-time slot: testTimeMinutes skips it and setTestTimeMinutes pads the unused
// slots with it.
constexpr quint16 FreeSlot = 0xFFFF;
constexpr quint32 SecondsPerDay = 24 * 60 * 60;
} // namespace

ChannelSettings::ChannelSettings(s_channelGSMsett *block, QObject *parent)
    : QObject(parent), m_block(block)
{
}

// Only a type other than ChannelDisabled asks the direction settings to rebind channels; Overmind
// or its direction settings may be absent, and then nothing is rebound.
void ChannelSettings::setType(quint8 type)
{
    m_block->type = type;
    Overmind *overmind = Overmind::instance();
    if (type != ChannelDisabled && overmind && overmind->directionSettings())
        overmind->directionSettings()->bindChannels();
}

namespace {
// The parent counts only if it holds this channel at a known offset (offsetOf >= 0); any other
// parent means the channel works on its own block.
DirectionSettings *directionOf(const ChannelSettings *channel)
{
    auto *direction = qobject_cast<DirectionSettings *>(channel->parent());
    return direction && direction->offsetOf(channel) >= 0 ? direction : nullptr;
}
} // namespace

// offset is relative to this block; the direction gets it shifted by the channel's own offset.
ShownRecord::Aside ChannelSettings::setAside(int offset, quint8 bits) const
{
    if (DirectionSettings *direction = directionOf(this))
        return direction->setAside(direction->offsetOf(this) + offset, bits);
    return ShownRecord().aside(ShownRecord::bytesOf(*m_block), offset, bits);
}

quint8 ChannelSettings::takeBack(const ShownRecord::Aside &aside) const
{
    if (DirectionSettings *direction = directionOf(this))
        return direction->takeBack(aside);
    // Without a direction, the value is taken back against an empty byte array.
    return ShownRecord().takeBack(QByteArray(), aside);
}

// Without a direction there is nothing to claim in, so the call does nothing.
void ChannelSettings::claim(int offset, int size)
{
    if (DirectionSettings *direction = directionOf(this))
        direction->claim(direction->offsetOf(this) + offset, size);
}

// A channel without a direction always answers true.
bool ChannelSettings::isBehindUsersChannelOff() const
{
    const DirectionSettings *direction = directionOf(this);
    return !direction || direction->isBehindUsersChannelOff(this);
}

// The marks cover exactly this channel's byte range inside the direction's record.
ChannelSettings::Moment ChannelSettings::moment() const
{
    Moment moment;
    moment.block = *m_block;
    if (DirectionSettings *direction = directionOf(this))
        moment.marks = direction->marks(direction->offsetOf(this), int(sizeof(s_channelGSMsett)));
    return moment;
}

// The direction merges its marks onto the snapshot bytes before they replace the block.
void ChannelSettings::restore(const Moment &moment)
{
    QByteArray bytes = ShownRecord::bytesOf(moment.block);
    if (DirectionSettings *direction = directionOf(this))
        bytes = direction->putBack(moment.marks, bytes);
    ShownRecord::copyInto(*m_block, bytes);
}

// Only bits the user touched are compared; if the touched mask does not match the block's size (as
// with no direction), every bit counts. Example: mask 0x0F, now 0x12, other 0x32: the XOR 0x20 has
// no touched bit, so they match.
bool ChannelSettings::holdsUsersAs(const s_channelGSMsett &other) const
{
    const QByteArray users = moment().marks.touched;
    const QByteArray now = ShownRecord::bytesOf(*m_block);
    const QByteArray then = ShownRecord::bytesOf(other);
    for (int at = 0; at < now.size(); ++at) {
        const char mask = users.size() == now.size() ? users.at(at) : char(0xFF);
        if ((now.at(at) ^ then.at(at)) & mask)
            return false;
    }
    return true;
}

// aside.offset is direction-relative, so the channel's offset is subtracted; a result outside this
// block is ignored. Only aside.bits change: byte 0xA5, bits 0x0F, value 0x03 gives 0xA3.
void ChannelSettings::putBack(const ShownRecord::Aside &aside)
{
    if (!aside.isSet())
        return;
    const DirectionSettings *direction = directionOf(this);
    const int at = aside.offset - (direction ? direction->offsetOf(this) : 0);
    if (at < 0 || at >= int(sizeof(s_channelGSMsett)))
        return;
    const quint8 value = takeBack(aside);
    QByteArray bytes = ShownRecord::bytesOf(*m_block);
    bytes[at] = char((quint8(bytes.at(at)) & ~aside.bits) | (value & aside.bits));
    ShownRecord::copyInto(*m_block, bytes);
}

// Fields of a packed block are copied, never reached through a typed pointer.
int ChannelSettings::phoneOffset(quint8 type)
{
    switch (type) {
    case ChannelUserSms:
        return offsetof(s_channelGSMsett, userSms.phone);
    case ChannelQuenorSms:
        return offsetof(s_channelGSMsett, quenor.phone);
    case ChannelCall:
        return offsetof(s_channelGSMsett, call.phone);
    case ChannelVoiceCall:
        return offsetof(s_channelGSMsett, voice.phone);
    default:
        return -1;
    }
}

// Types without a phone field give 0, which phoneText shows as an empty string.
quint64 ChannelSettings::phoneNumberValue(quint8 type) const
{
    const int offset = phoneOffset(type);
    quint64 value = 0;
    if (offset >= 0)
        std::memcpy(&value, reinterpret_cast<const char *>(m_block) + offset, sizeof(value));
    return value;
}

// More than three digits gain a leading '+': 79001234567 shows as "+79001234567", while 112 stays
// "112".
QString ChannelSettings::phoneText(quint64 value)
{
    if (value == 0)
        return QString();
    const QString digits = QString::number(value);
    return digits.size() > 3 ? QLatin1Char('+') + digits : digits;
}

QString ChannelSettings::phoneNumber(quint8 type) const
{
    return phoneText(phoneNumberValue(type));
}

// One leading '+' is dropped before parsing; empty text or a number too large for 64 bits fails
// toULongLong and returns false without touching value.
bool ChannelSettings::phoneValueOf(const QString &text, quint64 *value)
{
    const QString digits = text.startsWith(QLatin1Char('+')) ? text.mid(1) : text;
    bool ok = false;
    const quint64 number = digits.toULongLong(&ok, 10);
    // toULongLong takes blanks and signs around the digits; the device wants digits only.
    static const QRegularExpression onlyDigits(exactExpression(QStringLiteral("^[0-9]+$")));
    if (!ok || !onlyDigits.match(digits).hasMatch())
        return false;
    *value = number;
    return true;
}

// Empty text clears the stored number to 0 but is still logged; unparsable text returns false and
// leaves the block as it was.
bool ChannelSettings::setPhoneNumber(const QString &text)
{
    if (text.isEmpty()) {
        logWarning(this, QStringLiteral("Phone number string has incorrect format: %1").arg(text));
        return setPhoneNumberValue(0);
    }
    quint64 value = 0;
    if (!storedPhoneValue(text, &value)) {
        const QString digits = text.startsWith(QLatin1Char('+')) ? text.mid(1) : text;
        logWarning(this,
                   QStringLiteral("Phone number string has incorrect format: %1").arg(digits));
        return false;
    }
    return setPhoneNumberValue(value);
}

// Only numbers written without '+' are converted by internationalForm; a '+' keeps them as typed.
bool ChannelSettings::storedPhoneValue(const QString &text, quint64 *value)
{
    if (!phoneValueOf(text, value))
        return false;
    if (!text.startsWith(QLatin1Char('+')))
        *value = internationalForm(*value);
    return true;
}

// Eleven-digit numbers starting with 8 lose 10^10: 89001234567 becomes 79001234567; all others
// pass unchanged.
quint64 ChannelSettings::internationalForm(quint64 value)
{
    constexpr quint64 first = 80000000000ULL;
    constexpr quint64 last = 89999999999ULL;
    constexpr quint64 shift = 10000000000ULL; // 8... -> 7...
    return value >= first && value <= last ? value - shift : value;
}

// A type without a phone field writes nothing yet still reports success.
bool ChannelSettings::setPhoneNumberValue(quint64 value)
{
    const int offset = phoneOffset(type());
    if (offset >= 0)
        std::memcpy(reinterpret_cast<char *>(m_block) + offset, &value, sizeof(value));
    return true;
}

int ChannelSettings::dialAttempts() const
{
    if (type() == ChannelCall)
        return m_block->call.dialAttempts;
    if (type() == ChannelVoiceCall)
        return m_block->voice.dialAttempts;
    return 0;
}

// The value is cast to each field's width: 16 bits for calls, 8 bits for voice calls; other types
// ignore it.
bool ChannelSettings::setDialAttempts(int attempts)
{
    if (type() == ChannelCall)
        m_block->call.dialAttempts = quint16(attempts);
    else if (type() == ChannelVoiceCall)
        m_block->voice.dialAttempts = quint8(attempts);
    return true;
}

// Only user-SMS channels carry these option bits; any other type logs refusal and returns false
// unchanged.
bool ChannelSettings::setSmsOption(quint8 bit, bool on, const char *refusal)
{
    if (type() != ChannelUserSms) {
        logWarning(this, QString::fromLatin1(refusal));
        return false;
    }
    if (on)
        m_block->userSms.options |= bit;
    else
        m_block->userSms.options &= quint8(~bit);
    return true;
}

bool ChannelSettings::setLanguage(bool english)
{
    return setSmsOption(0x01, english, "Language setting is not supported on this direction type");
}

bool ChannelSettings::setSendTime(bool on)
{
    return setSmsOption(0x02, on, "Sending time is not supported on this direction type");
}

bool ChannelSettings::setSendDate(bool on)
{
    return setSmsOption(0x04, on, "Sending date is not supported on this direction type");
}

void ChannelSettings::setOption(quint8 bit, bool on)
{
    if (on)
        m_block->dc09.options |= bit;
    else
        m_block->dc09.options &= quint8(~bit);
}

// In DNS mode the name runs to the first zero byte, or fills the whole field if none; otherwise
// the first four bytes are read as an IPv4 address, most significant first.
QString ChannelSettings::host() const
{
    const auto *address = m_block->dc09.address;
    if (useDns()) {
        const void *zero = std::memchr(address, 0, sizeof(m_block->dc09.address));
        const int length = zero ? int(static_cast<const quint8 *>(zero) - address)
                                : int(sizeof(m_block->dc09.address));
        // Written as UTF-8, so read as UTF-8: the name shown is the name written.
        return QString::fromUtf8(reinterpret_cast<const char *>(address), length);
    }
    const quint32 ip = (quint32(address[0]) << 24) | (quint32(address[1]) << 16) |
                       (quint32(address[2]) << 8) | quint32(address[3]);
    return QHostAddress(ip).toString();
}

// The port goes into the URL only in DNS mode.
QUrl ChannelSettings::hostUrl() const
{
    QUrl url;
    url.setHost(host());
    if (useDns())
        url.setPort(port());
    return url;
}

QString ChannelSettings::hostText() const
{
    return useDns() ? QStringLiteral("%1:%2").arg(host()).arg(port()) : host();
}

// The field is zeroed first, so a shorter name leaves zero bytes after it; a name is cut to the
// field's size in bytes.
void ChannelSettings::setHost(const QString &text, quint16 port)
{
    QString plain = text;
    plain.remove(QStringLiteral("//"));
    auto &address = m_block->dc09.address;
    std::memset(address, 0, sizeof(address));
    // Read in decimal as shown: a leading zero is no octal. Numbers no address can have stay
    // as written, for the save check to refuse, rather than become another address.
    const QString decimal = AddressPatterns::decimalAddress(plain);
    if (!decimal.isEmpty()) {
        const quint32 ip = QHostAddress(decimal).toIPv4Address();
        address[0] = quint8(ip >> 24);
        address[1] = quint8(ip >> 16);
        address[2] = quint8(ip >> 8);
        address[3] = quint8(ip);
        setUseDns(false);
    } else {
        const QByteArray name = text.toUtf8().left(int(sizeof(address)));
        std::memcpy(address, name.constData(), size_t(name.size()));
        setUseDns(true);
    }
    setPort(port);
}

bool ChannelSettings::hasReceiverAddress() const
{
    const QString shown = host();
    return !shown.isEmpty() && shown != QLatin1String("0.0.0.0");
}

// A name made only of digits and dots was refused as a decimal address by setHost, so it names no
// reachable host.
bool ChannelSettings::holdsNoAddress() const
{
    return useDns() && AddressPatterns::isNumbersAndDots(host());
}

// fromRawData copies nothing: the array reads the block's bytes directly and is only valid while
// the block is.
QByteArray ChannelSettings::encryptionKey() const
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(m_block->dc09.key),
                                   int(sizeof(m_block->dc09.key)));
}

// A shorter key is padded with zeros, a longer one truncated to the field.
void ChannelSettings::setEncryptionKey(const QByteArray &key)
{
    auto &stored = m_block->dc09.key;
    std::memset(stored, 0, sizeof(stored));
    std::memcpy(stored, key.constData(), size_t(qMin(key.size(), int(sizeof(stored)))));
}

void ChannelSettings::setTestEnabled(bool on)
{
    if (on)
        m_block->test.options |= 0x01;
    else
        m_block->test.options &= quint8(~0x01);
}

// A day or more has no time of day and yields an invalid QTime; secondsOf turns an invalid time
// back into 0.
QTime ChannelSettings::timeOfDay(quint32 seconds)
{
    if (seconds >= SecondsPerDay)
        return QTime();
    return QTime(0, 0).addSecs(int(seconds));
}

quint32 ChannelSettings::secondsOf(const QTime &time)
{
    return time.isValid() ? quint32(QTime(0, 0).secsTo(time)) : 0;
}

// The slots are copied out first, as the packed block's fields are elsewhere.
QList<quint16> ChannelSettings::testTimeMinutes() const
{
    quint16 stored[MaxTestTimes];
    std::memcpy(stored, m_block->test.times, sizeof(stored));
    QList<quint16> minutes;
    for (quint16 slot : stored)
        if (slot != FreeSlot)
            minutes.append(slot);
    return minutes;
}

// addSecs wraps past midnight, so a stored 1500 minutes shows as 01:00.
QList<QTime> ChannelSettings::testTimes() const
{
    QList<QTime> times;
    for (quint16 minutes : testTimeMinutes())
        times.append(QTime(0, 0).addSecs(int(minutes) * 60));
    return times;
}

// Times beyond MaxTestTimes are dropped; missing ones become free slots.
void ChannelSettings::setTestTimeMinutes(const QList<quint16> &minutes)
{
    quint16 stored[MaxTestTimes];
    for (int i = 0; i < MaxTestTimes; ++i)
        stored[i] = i < minutes.size() ? minutes.at(i) : FreeSlot;
    std::memcpy(m_block->test.times, stored, sizeof(stored));
}

namespace {
constexpr int HoursPerDay = 24;

// The hour a stored test time falls in, as testTimes() shows it.
int hourOf(quint16 minutes)
{
    // Wraps like testTimes: 1500 minutes gives hour 25 % 24 = 1.
    return (minutes / 60) % HoursPerDay;
}
} // namespace

QBitArray ChannelSettings::testHours() const
{
    QBitArray hours(HoursPerDay);
    for (quint16 minutes : testTimeMinutes())
        hours.setBit(hourOf(minutes));
    return hours;
}

// Times whose hour stays set are kept; each newly set hour gets hh:00 inserted after the kept
// times of earlier or equal hours. Example: stored 09:30 and 14:15, hours 9, 12, 14 set: the
// result is 09:30, 12:00, 14:15. Too many times returns false with nothing written.
bool ChannelSettings::setTestHours(const QBitArray &hours)
{
    const auto isSet = [&hours](int hour) { return hour < hours.size() && hours.testBit(hour); };
    // The hours left alone keep their times in the order stored: a grid set back as it was
    // gives back the same slots.
    QList<quint16> minutes;
    for (quint16 time : testTimeMinutes())
        if (isSet(hourOf(time)))
            minutes.append(time);
    const QBitArray held = testHours();
    for (int hour = 0; hour < HoursPerDay; ++hour) {
        if (!isSet(hour) || held.testBit(hour))
            continue;
        int at = 0;
        while (at < minutes.size() && hourOf(minutes.at(at)) <= hour)
            ++at;
        minutes.insert(at, quint16(hour * 60));
    }
    if (minutes.size() > MaxTestTimes)
        return false;
    setTestTimeMinutes(minutes);
    return true;
}

// Seconds are dropped and an invalid time becomes minute 0.
void ChannelSettings::setTestTimes(const QList<QTime> &times)
{
    QList<quint16> minutes;
    for (const QTime &time : times)
        minutes.append(quint16(secondsOf(time) / 60));
    setTestTimeMinutes(minutes);
}
