/*
 * Converts the device's BCD calendar words to a UTC QDateTime and back, and carries the clock
 * settings of the device block to and from JSON. Incoming words are decoded only when they differ
 * from the last pair. fromJson edits the block in place, recomputes its CRC and sends the whole
 * block unless the application is in viewing mode.
 */
#include "pages/settings/DateTimeSettings.h"

#include "app/Logger.h"
#include "app/Overmind.h"
#include "link/Protocol.h"
#include "pages/settings/DeviceSettings.h"
#include "pages/settings/SettingsFields.h"

#include <limits>

using namespace SettingsFields;

namespace {
constexpr int NtpSize = 32;
constexpr int TzOffset = 32;
// Byte offsets in the device block of the time source and of the flag byte that holds the network
// timezone and daylight bits.
constexpr int SourceByte = 76;
constexpr int FlagsByte = 77;

// Reads one BCD pair: the units nibble at shift and the tens nibble above it, trimmed by tensMask.
// For word 0x230000, shift 16 and mask 0x3, tens is 2, units is 3, and the result is 23.
int digits(quint32 word, int shift, quint32 tensMask)
{
    return int(((word >> (shift + 4)) & tensMask) * 10 + ((word >> shift) & 0xF));
}

// Packs 0 to 99 as two BCD digits, so 47 becomes 0x47.
quint32 bcd(int value)
{
    return quint32((value / 10) << 4 | (value % 10));
}
} // namespace

DateTimeSettings::DateTimeSettings(Protocol *protocol, QObject *parent)
    : QObject(parent), Storable(protocol)
{
    logDebug(this, QStringLiteral("Created"));
}

QDateTime DateTimeSettings::decode(quint32 dateWord, quint32 timeWord)
{
    // Each tens mask fits its field, so the weekday bits above the month are never read;
    // impossible digits give an invalid result.
    const QDate date(2000 + digits(dateWord, 16, 0xF), digits(dateWord, 8, 0x1),
                     digits(dateWord, 0, 0x3));
    const QTime time(digits(timeWord, 16, 0x3), digits(timeWord, 8, 0x7), digits(timeWord, 0, 0x7));
    return QDateTime(date, time, Qt::UTC);
}

quint32 DateTimeSettings::encodeDate(const QDate &date)
{
    // The weekday (1 for Monday to 7) goes at bit 13; only the last two year digits are kept, so
    // 2024 becomes 0x24 at bit 16.
    return quint32(date.dayOfWeek()) << 13 | bcd(date.year() % 100) << 16 | bcd(date.month()) << 8 |
           bcd(date.day());
}

quint32 DateTimeSettings::encodeTime(const QTime &time)
{
    return bcd(time.hour()) << 16 | bcd(time.minute()) << 8 | bcd(time.second());
}

void DateTimeSettings::updateDateTime(quint32 dateWord, quint32 timeWord)
{
    logDebug(this, QStringLiteral("Updated"));
    if (holdsWords(dateWord, timeWord))
        return;
    m_dateWord = dateWord;
    m_timeWord = timeWord;
    m_dateTime = decode(dateWord, timeWord);
    logDebug(this, QStringLiteral("Updated: %1").arg(m_dateTime.isValid() ? 1 : 0));
    emit dateTimeUpdated();
}

void DateTimeSettings::writeToDevice()
{
    logDebug(this, QStringLiteral("Saving settings"));
    const QDateTime utc = m_dateTime.toUTC();
    u_DateSTM32F4xx date;
    u_TimeSTM32F4xx time;
    date.value = encodeDate(utc.date());
    time.value = encodeTime(utc.time());
    if (protocol())
        protocol()->writeDateTime(date, time);
}

void DateTimeSettings::onWriteRefused(const WriteRefusal &refusal)
{
    Storable::onWriteRefused(refusal);
    // Only a refused clock write is passed on to the page; other refusals end in the base
    // handling.
    if (refusal.operation == _MenuConfigWriteDateTime)
        emit clockRefused();
}

QJsonValue DateTimeSettings::toJson() const
{
    QJsonObject section;
    if (!m_device)
        return section;
    const quint8 *block = device();
    section.insert(QStringLiteral("timeSource"), int(block[SourceByte]));
    section.insert(QStringLiteral("UseNetworkTz"), int(bit(block, FlagsByte, 2)));
    section.insert(QStringLiteral("UseNetworkDaylight"), int(bit(block, FlagsByte, 3)));
    section.insert(QStringLiteral("NTPServer"), text(block, NtpSize));
    section.insert(QStringLiteral("tzOffset"), qFromLittleEndian<qint32>(block + TzOffset));
    section.insert(QStringLiteral("settingsVersion"),
                   settingsVersionToJson(word(block, VersionOffset)));
    return section;
}

bool DateTimeSettings::fromJson(const QJsonValue &value, int formatVersion)
{
    if (!m_device)
        return false;
    if (!value.isObject()) {
        logWarning(this, QStringLiteral("Section \"DateTime\" is not an object, nothing read"));
        return false;
    }
    const QJsonObject section = value.toObject();
    quint8 *block = device();
    // Other format versions leave the block untouched, yet it is still checksummed and sent below.
    if (formatVersion == 1 || formatVersion == 2) {
        const QString sourceKey =
            formatVersion == 2 ? QStringLiteral("timeSource") : QStringLiteral("TimeSource");
        // The presence of UseNetworkTime alone, whatever its value, selects source 0 and overrides
        // the source key.
        if (section.contains(QStringLiteral("UseNetworkTime"))) {
            block[SourceByte] = 0;
        } else if (section.contains(sourceKey)) {
            block[SourceByte] = quint8(integer(section.value(sourceKey)) & 0xFF);
        }
        if (section.contains(QStringLiteral("UseNetworkTz")))
            setBit(block, FlagsByte, 2,
                   integer(section.value(QStringLiteral("UseNetworkTz"))) == 1);
        if (section.contains(QStringLiteral("UseNetworkDaylight")))
            setBit(block, FlagsByte, 3,
                   integer(section.value(QStringLiteral("UseNetworkDaylight"))) == 1);
        const QString tzKey =
            formatVersion == 2 ? QStringLiteral("tzOffset") : QStringLiteral("timezone");
        // Held to the field instead of wrapping; the zone's own range is the record's check.
        qToLittleEndian<qint32>(
            qint32(fitted(this, section, tzKey, std::numeric_limits<qint32>::min(),
                          std::numeric_limits<qint32>::max())),
            block + TzOffset);
        DeviceSettings::keepInRange(*m_device, this);
        // Only a checked record goes on: the server's receiver writes it to the device.
        if (formatVersion == 2)
            emit updateNtpServer(section.value(QStringLiteral("NTPServer")).toString());
        else if (integer(section.value(QStringLiteral("TimeSource"))) == 1)
            emit updateNtpServer(section.value(QStringLiteral("NTP")).toString());
    }
    emit dateTimeUpdated();
    Overmind *overmind = Overmind::instance();
    // Without an Overmind instance the block is still sent; in viewing mode only the block in
    // memory changes.
    if (!overmind || !overmind->isViewingMode()) {
        logDebug(this, QStringLiteral("Saving settings"));
        // The CRC covers the bytes before CrcOffset, so it must follow every edit above.
        putDword(block, CrcOffset, crc32Stm(block, CrcOffset));
        if (protocol())
            protocol()->writeDeviceData(*m_device);
    }
    return true;
}

void DateTimeSettings::resetToDefault()
{
    logDebug(this, QStringLiteral("Reset date and time settings to default"));
    resetOnDevice(ResetDateTime);
}
