/*
 * Holds the device record: the NTP server name, the time-zone offset, the time source and two
 * bytes of option flags. A record from the protocol is kept byte for byte, so a save writes back
 * the bytes the user left alone. The accessors clamp the offset and turn an unknown source into
 * manual time. The JSON section carries the option flags and the settings version. Reading it sets
 * the flags, signals settingsUpdated and, outside viewing mode, stores the record.
 */
#include "pages/settings/DeviceSettings.h"

#include "app/Logger.h"
#include "app/Overmind.h"
#include "link/Protocol.h"
#include "pages/settings/SettingsFields.h"

using namespace SettingsFields;

namespace {
// Byte offsets in the record: the time-zone offset is a little-endian 32-bit count of seconds
// starting at byte 32, and the time source is the single byte 76.
constexpr int TzOffset = 32;
constexpr int SourceByte = 76;
constexpr int Flags1 = DeviceSettings::Flags1;
constexpr int Flags2 = DeviceSettings::Flags2;

// True only when an Overmind instance exists and is in viewing mode; with no instance, the record
// counts as live.
bool viewing()
{
    Overmind *overmind = Overmind::instance();
    return overmind && overmind->isViewingMode();
}

// One option: its JSON key, plus the byte and bit of the record that hold it.
struct FlagKey
{
    const char *key;
    int byte;
    int bit;
};

// The options of the "Device" section in the order they are written.
const FlagKey OptionKeys[] = {
    {"AllowConfigurationWithCloseCase", Flags1, 1},
    {"LowPowerMode", Flags1, 0},
    {"EnDuplicateTakeEvt", Flags1, 4},
    {"EnDuplicateTakeEvtForOutDev", Flags1, 5},
    {"EnDuplicateAlarmFromSamePartEvt", Flags1, 7},
    {"EnDuplicateAlarmFromSameSensEvt", Flags1, 6},
    {"EnDuplicateFireFromSamePartEvt", Flags2, 1},
    {"EnDuplicateFireFromSameSensEvt", Flags2, 0},
    {"EnAsyncOutputsMode", Flags2, 2},
};
} // namespace

DeviceSettings::DeviceSettings(Protocol *protocol, QObject *parent)
    : QObject(parent), Storable(protocol)
{
    std::memset(&m_data, 0, sizeof(m_data));
    std::memset(bytes() + VersionOffset, 1, 4);
    logDebug(this, QStringLiteral("Created"));
    if (protocol)
        connect(protocol, &Protocol::deviceData, this, &DeviceSettings::settings,
                Qt::UniqueConnection);
}

// Clamps the offset to plus or minus MaxTzOffset: a value past either bound becomes that bound,
// and a value inside is unchanged.
qint32 DeviceSettings::heldTzOffset(qint32 offset)
{
    return qBound(-MaxTzOffset, offset, MaxTzOffset);
}

// Reads the offset from raw record bytes; a buffer of any size other than the record gives 0. For
// example, the bytes 10 0E 00 00 at byte 32 read as 3600 seconds.
qint32 DeviceSettings::tzOffsetIn(const QByteArray &record)
{
    if (record.size() != int(sizeof(s_ExtMemDataDevice)))
        return 0;
    return heldTzOffset(qFromLittleEndian<qint32>(record.constData() + TzOffset));
}

// Any byte above LastTimeSource reads as ManualTimeSource; known sources pass through unchanged.
quint8 DeviceSettings::heldTimeSource(quint8 source)
{
    return source > LastTimeSource ? ManualTimeSource : source;
}

// Rewrites an out-of-range offset or an unknown source in place with its held value, logging a
// warning for each; a record already in range is not touched.
void DeviceSettings::keepInRange(s_ExtMemDataDevice &record, QObject *logger)
{
    auto *block = reinterpret_cast<quint8 *>(&record);
    const qint32 offset = qFromLittleEndian<qint32>(block + TzOffset);
    const qint32 kept = heldTzOffset(offset);
    if (kept != offset) {
        logWarning(logger, QStringLiteral("Time zone offset %1 s is out of range, held to %2 s")
                               .arg(offset)
                               .arg(kept));
        qToLittleEndian<qint32>(kept, block + TzOffset);
    }
    const quint8 source = block[SourceByte];
    if (heldTimeSource(source) != source) {
        logWarning(logger,
                   QStringLiteral("Time source %1 is unknown, manual time assumed").arg(source));
        block[SourceByte] = heldTimeSource(source);
    }
}

void DeviceSettings::settings(const s_ExtMemDataDevice &block)
{
    logDebug(this, QStringLiteral("Settings updated"));
    // Held as the device stores it, so that a save writes back what the user left alone; the
    // accessors give every reader the values in range. The check on a copy logs what is not.
    m_data = block;
    s_ExtMemDataDevice checked = block;
    keepInRange(checked, this);
    emit settingsUpdated();
}

void DeviceSettings::writeToDevice()
{
    logDebug(this, QStringLiteral("Saving settings"));
    quint8 *block = bytes();
    // Before sealing, the reserved spans 36–75 and 79–99 are cleared, matching the reserved fields
    // in recordFields.
    zero(block, 36, 75);
    zero(block, 79, 99);
    seal(block);
    if (protocol())
        protocol()->writeDeviceData(m_data);
}

QString DeviceSettings::ntpServer() const
{
    return text(bytes(), NtpServerSize);
}

void DeviceSettings::putNtpServer(const QString &server)
{
    // The whole field is cleared before the copy, so a shorter name leaves no tail of the previous
    // one.
    const QByteArray fitted = fittedText(this, server, NtpServerSize, QStringLiteral("NTP server"));
    zero(bytes(), 0, NtpServerSize - 1);
    std::memcpy(bytes(), fitted.constData(), size_t(fitted.size()));
}

void DeviceSettings::setNtpServer(const QString &server)
{
    putNtpServer(server);
    // A file read while only viewing it never reaches a device.
    if (sender() && !viewing())
        writeToDevice();
}

int DeviceSettings::tzOffset() const
{
    return heldTzOffset(qFromLittleEndian<qint32>(bytes() + TzOffset));
}

void DeviceSettings::setTzOffset(int seconds)
{
    // Stores the seconds as given, without clamping; only tzOffset() holds them in range when they
    // are read.
    qToLittleEndian<qint32>(seconds, bytes() + TzOffset);
}

quint8 DeviceSettings::timeSource() const
{
    return heldTimeSource(bytes()[SourceByte]);
}
bool DeviceSettings::useGsmTime() const
{
    return timeSource() == 0;
}
bool DeviceSettings::useNtpTime() const
{
    return timeSource() == 1;
}
bool DeviceSettings::useManualTime() const
{
    return timeSource() == 2;
}

// A false argument leaves the source byte as it is; only the setter switched on picks the source:
// 0 for GSM, 1 for NTP, 2 for manual.
void DeviceSettings::setUseGsmTime(bool on)
{
    if (on)
        bytes()[SourceByte] = 0;
}

void DeviceSettings::setUseNtpTime(bool on)
{
    if (on)
        bytes()[SourceByte] = 1;
}

void DeviceSettings::setUseManualTime(bool on)
{
    if (on)
        bytes()[SourceByte] = 2;
}

// The network time-zone and daylight switches are bits 2 and 3 of Flags1, beside the option bits
// listed in OptionKeys.
bool DeviceSettings::useNetworkTz() const
{
    return bit(bytes(), Flags1, 2);
}
void DeviceSettings::setUseNetworkTz(bool on)
{
    setBit(bytes(), Flags1, 2, on);
}
bool DeviceSettings::useNetworkDaylight() const
{
    return bit(bytes(), Flags1, 3);
}
void DeviceSettings::setUseNetworkDaylight(bool on)
{
    setBit(bytes(), Flags1, 3, on);
}
bool DeviceSettings::lowPowerMode() const
{
    return bit(bytes(), Flags1, 0);
}
void DeviceSettings::setLowPowerMode(bool on)
{
    setBit(bytes(), Flags1, 0, on);
}
bool DeviceSettings::allowConfigWithClosedCase() const
{
    return bit(bytes(), Flags1, 1);
}
void DeviceSettings::setAllowConfigWithClosedCase(bool on)
{
    setBit(bytes(), Flags1, 1, on);
}
bool DeviceSettings::duplicateTakeEvt() const
{
    return bit(bytes(), Flags1, 4);
}
void DeviceSettings::setDuplicateTakeEvt(bool on)
{
    setBit(bytes(), Flags1, 4, on);
}
bool DeviceSettings::duplicateTakeEvtForOutDev() const
{
    return bit(bytes(), Flags1, 5);
}
void DeviceSettings::setDuplicateTakeEvtForOutDev(bool on)
{
    setBit(bytes(), Flags1, 5, on);
}
bool DeviceSettings::duplicateAlarmFromSameSensEvt() const
{
    return bit(bytes(), Flags1, 6);
}
void DeviceSettings::setDuplicateAlarmFromSameSensEvt(bool on)
{
    setBit(bytes(), Flags1, 6, on);
}
bool DeviceSettings::duplicateAlarmFromSamePartEvt() const
{
    return bit(bytes(), Flags1, 7);
}
void DeviceSettings::setDuplicateAlarmFromSamePartEvt(bool on)
{
    setBit(bytes(), Flags1, 7, on);
}
bool DeviceSettings::duplicateFireFromSameSensEvt() const
{
    return bit(bytes(), Flags2, 0);
}
void DeviceSettings::setDuplicateFireFromSameSensEvt(bool on)
{
    setBit(bytes(), Flags2, 0, on);
}
bool DeviceSettings::duplicateFireFromSamePartEvt() const
{
    return bit(bytes(), Flags2, 1);
}
void DeviceSettings::setDuplicateFireFromSamePartEvt(bool on)
{
    setBit(bytes(), Flags2, 1, on);
}
bool DeviceSettings::asyncOutputsMode() const
{
    return bit(bytes(), Flags2, 2);
}

QJsonValue DeviceSettings::toJson() const
{
    QJsonObject section;
    // Each option becomes 0 or 1 under its key, plus the settings version taken from the word at
    // VersionOffset.
    for (const FlagKey &flag : OptionKeys)
        section.insert(QLatin1String(flag.key), int(bit(bytes(), flag.byte, flag.bit)));
    section.insert(QStringLiteral("settingsVersion"),
                   settingsVersionToJson(word(bytes(), VersionOffset)));
    return section;
}

bool DeviceSettings::fromJson(const QJsonValue &value, int formatVersion)
{
    if (!value.isObject()) {
        logWarning(this, QStringLiteral("Section \"Device\" is not an object, nothing read"));
        return false;
    }
    const QJsonObject section = value.toObject();
    // Version 2 holds numbers. The closed-case option is on for any nonzero value, while every
    // other option takes only the low bit. So a value of 2 turns the closed-case option on but any
    // other option off.
    if (formatVersion == 2) {
        for (const FlagKey &flag : OptionKeys) {
            const qint64 number = integer(section.value(QLatin1String(flag.key)));
            const bool on = flag.byte == Flags1 && flag.bit == 1 ? number != 0 : (number & 1);
            setBit(bytes(), flag.byte, flag.bit, on);
        }
    } else if (formatVersion == 1) {
        // Version 1 holds booleans, and a missing or non-boolean key reads as off.
        // EnAsyncOutputsMode is skipped, so it keeps its current bit.
        for (const FlagKey &flag : OptionKeys) {
            if (flag.byte == Flags2 && flag.bit == 2)
                continue;
            setBit(bytes(), flag.byte, flag.bit,
                   section.value(QLatin1String(flag.key)).toBool(false));
        }
    }
    // Any other version changes no bit, yet the record is still signalled and stored.
    emit settingsUpdated();
    if (!viewing())
        store();
    return true;
}

void DeviceSettings::resetToDefault()
{
    logDebug(this, QStringLiteral("Reset device settings to default"));
    resetOnDevice(ResetDevice);
}

RecordFields DeviceSettings::recordFields()
{
    using F = RecordFields;
    // Bytes 0 to NtpServerSize−1 hold the server text. Then come the four offset bytes, 40
    // reserved bytes at 36–75, the source byte, the two flag bytes, and reserved bytes up to the
    // version.
    RecordFields fields{{0, NtpServerSize, F::Text},
                        {TzOffset, 4, F::Value},
                        {36, SourceByte - 36, F::Reserved},
                        {SourceByte, 1, F::Value},
                        {Flags1, 1, F::Flags},
                        {Flags2, 1, F::Flags},
                        {79, VersionOffset - 79, F::Reserved}};
    return fields.addBlockEnd(BlockSize);
}
