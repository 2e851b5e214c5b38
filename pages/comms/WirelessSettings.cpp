/*
 * Holds the wireless settings record as a byte image in m_data and the last wireless status in
 * m_status, both filled from the protocol's wirelessData and wirelessStatus signals. Each record
 * received replaces m_data, marks the status unread and asks the device for a fresh status, whose
 * arrival sets m_statusRead again. Getters and setters reach single fields through bytes() at
 * fixed offsets. writeToDevice clears reserved ranges, seals the record and sends it whole, and
 * the same fields are exported to and imported from JSON.
 */
#include "pages/comms/WirelessSettings.h"

#include "app/Logger.h"
#include "app/Overmind.h"
#include "link/Protocol.h"
#include "pages/comms/RecordBytes.h"
#include "pages/comms/SectionValues.h"
#include "pages/settings/SettingsFields.h"

#include <cstring>

namespace {
// Byte offsets in the record: the two 16-bit times sit next to each other at 34 and 36, and the
// version word and the seal sit at 250 and 252.
constexpr int ConfigTimeOffset = 34;
constexpr int IntervalOffset = 36;
constexpr int BestModeByte = 54;
constexpr int BestChannelByte = 55;
constexpr int VersionOffset = 250;
constexpr int CrcOffset = 252;
constexpr int StatusChannelByte = 25;
// The channel byte holds the channel number in its low seven bits and the automatic switch in bit
// 7; KeptBestModeBits are bits 0, 6 and 7 of the best-mode byte.
constexpr quint8 ChannelBits = 0x7F;
constexpr quint8 AutoSwitchBit = 0x80;
constexpr quint8 KeptBestModeBits = 0xC1;
} // namespace

WirelessSettings::WirelessSettings(Protocol *protocol, QObject *parent)
    : QObject(parent), Storable(protocol)
{
    // Both records start zeroed, so before any data arrives the channel, group and times read 0;
    // only the two version fields are set to 1.
    std::memset(&m_data, 0, sizeof(m_data));
    std::memset(&m_status, 0, sizeof(m_status));
    m_data.compatibleVersion = 1;
    m_data.criticalVersion = 1;
    logDebug(this, QStringLiteral("Created"));
    if (protocol) {
        connect(protocol, &Protocol::wirelessData, this, &WirelessSettings::settings);
        connect(protocol, &Protocol::wirelessStatus, this,
                &WirelessSettings::onWirelessStatusUpdated);
    }
}

WirelessSettings::~WirelessSettings() = default;

int WirelessSettings::radioChannelCount()
{
    Overmind *overmind = Overmind::instance();
    // Without an Overmind instance, ten channels are assumed, matching channels 0 to 9 in
    // groupChannels.
    return overmind ? overmind->deviceInfo().radioChannelCount() : 10;
}

QList<int> WirelessSettings::groupChannels(int group)
{
    // Group 0 is channels 0 to 3. Groups 1 to 3 take every third channel starting at their own
    // number, so group 2 is 2, 5 and 8, and channels 1 to 3 each lie in two groups. Any other
    // group has no channels.
    switch (group) {
    case 0:
        return {0, 1, 2, 3};
    case 1:
        return {1, 4, 7};
    case 2:
        return {2, 5, 8};
    case 3:
        return {3, 6, 9};
    default:
        return {};
    }
}

void WirelessSettings::settings(const s_ExtMemDataWireless &block)
{
    logTrace(this, QStringLiteral("Settings updated"));
    m_data = block;
    // A written record moves the device to its best channel: only the status read after the
    // record tells the channel it works on now.
    m_statusRead = false;
    emit settingsUpdated();
    if (protocol())
        protocol()->readWirelessStatus();
}

void WirelessSettings::onWirelessStatusUpdated(const s_WirelessStatus &status)
{
    logTrace(this, QStringLiteral("Status updated"));
    m_status = status;
    // From here on currentChannel reports the channel the device gave after its last record.
    m_statusRead = true;
    emit statusUpdated();
}

void WirelessSettings::writeToDevice()
{
    logDebug(this, QStringLiteral("Sending settings to device"));
    quint8 *block = bytes();
    // Only bits 0, 6 and 7 of the best-mode byte survive; then bytes 0 to 31, 38 to 53 and 56 to
    // 75 are zeroed. Sealing comes after the clearing, so it sees the record as it will be sent.
    block[BestModeByte] &= KeptBestModeBits;
    std::memset(block, 0, 32);
    std::memset(block + 38, 0, 16);
    std::memset(block + 56, 0, 20);
    SettingsFields::seal(block, CrcOffset);
    // Without a protocol, the record is still cleared and sealed in m_data, but nothing is sent.
    if (protocol())
        protocol()->sendToDevice(_MenuConfigWriteWireless, block, int(sizeof(m_data)));
}

void WirelessSettings::resetToDefaults()
{
    logDebug(this, QStringLiteral("Reset radio settings to default"));
    resetOnDevice(ResetWireless);
}

// As stored, even past the channels the device has: the page shows such a channel as it is and
// only a user's choice replaces it.
quint8 WirelessSettings::channel() const
{
    return bytes()[ChannelByte] & ChannelBits;
}

void WirelessSettings::setChannel(quint8 channel)
{
    quint8 &byte = bytes()[ChannelByte];
    // The automatic-switch bit is kept and only the low seven bits of the argument are used; a
    // channel at or past radioChannelCount leaves channel 0. With ten channels and the switch on,
    // setChannel(12) first makes 0x8C, then the mask leaves 0x80.
    byte = quint8((byte & AutoSwitchBit) | (channel & ChannelBits));
    if ((channel & ChannelBits) >= radioChannelCount())
        byte &= AutoSwitchBit;
}

bool WirelessSettings::autoSwitch() const
{
    return bytes()[ChannelByte] & AutoSwitchBit;
}

void WirelessSettings::setAutoSwitch(bool on)
{
    // Bit 7 is AutoSwitchBit, the bit autoSwitch reads.
    RecordBytes::setBit(bytes()[ChannelByte], 7, on);
}

quint8 WirelessSettings::channelGroup() const
{
    return bytes()[GroupByte];
}

void WirelessSettings::setChannelGroup(quint8 group)
{
    bytes()[GroupByte] = group;
}

quint16 WirelessSettings::configEnableTime() const
{
    return RecordBytes::word(bytes(), ConfigTimeOffset);
}

void WirelessSettings::setConfigEnableTime(quint16 seconds)
{
    RecordBytes::putWord(bytes(), ConfigTimeOffset, seconds);
}

quint16 WirelessSettings::connectionInterval() const
{
    return RecordBytes::word(bytes(), IntervalOffset);
}

quint16 WirelessSettings::connectionIntervalIn(const QByteArray &record)
{
    // A record of the wrong size yields 0, so a malformed record reads the same as a zero
    // interval.
    if (record.size() != int(sizeof(s_ExtMemDataWireless)))
        return 0;
    return RecordBytes::word(reinterpret_cast<const quint8 *>(record.constData()), IntervalOffset);
}

void WirelessSettings::setConnectionInterval(quint16 seconds)
{
    RecordBytes::putWord(bytes(), IntervalOffset, seconds);
}

int WirelessSettings::useBestChannel() const
{
    // Returns the bit as 0 or 1 rather than as bool, which is how toJson writes it.
    return bytes()[BestModeByte] & 1;
}

void WirelessSettings::setUseBestChannel(bool on)
{
    RecordBytes::setBit(bytes()[BestModeByte], 0, on);
}

quint8 WirelessSettings::bestChannel() const
{
    return bytes()[BestChannelByte];
}

void WirelessSettings::setBestChannel(quint8 channel)
{
    bytes()[BestChannelByte] = channel;
}

quint8 WirelessSettings::currentChannel() const
{
    // Byte 25 of the raw status. It reads 0 before any status arrives; after a new record it still
    // holds the previous status's value until the fresh one comes.
    return reinterpret_cast<const quint8 *>(&m_status)[StatusChannelByte];
}

QJsonValue WirelessSettings::toJson() const
{
    const quint8 *block = bytes();
    QJsonObject section;
    section.insert(QStringLiteral("CC430Channel"), block[ChannelByte] & ChannelBits);
    section.insert(QStringLiteral("ChannelsGroup"), block[GroupByte]);
    section.insert(QStringLiteral("ChannelAutoSwitch"), autoSwitch() ? 1 : 0);
    section.insert(QStringLiteral("bestChannel"), block[BestChannelByte]);
    section.insert(QStringLiteral("useBestChannel"), useBestChannel());
    section.insert(QStringLiteral("ConfigEnableTimeSec"), configEnableTime());
    section.insert(QStringLiteral("ConnectionIntervalSec"), connectionInterval());
    section.insert(QStringLiteral("settingsVersion"),
                   settingsVersionToJson(RecordBytes::word(block, VersionOffset)));
    return section;
}

bool WirelessSettings::fromJson(const QJsonValue &value, int formatVersion)
{
    if (!value.isObject()) {
        logWarning(
            this,
            tr("The section \"%1\" is not an object; nothing is read from it").arg(jsonKey()));
        return false;
    }
    // Formats 2 and 1 use different key names. Any other format reads nothing, yet still emits
    // settingsUpdated, stores and returns true.
    if (formatVersion == 2)
        readVersion2(value.toObject());
    else if (formatVersion == 1)
        readVersion1(value.toObject());
    emit settingsUpdated();
    Overmind *overmind = Overmind::instance();
    // In viewing mode the values change only in memory; without an Overmind instance they are
    // stored.
    if (!overmind || !overmind->isViewingMode())
        store();
    return true;
}

// A channel the device does not have would silently become channel 1; keep the current one.
bool WirelessSettings::readChannel(const QJsonValue &value, const QString &key)
{
    const qint64 channel = SectionValues::wholeNumber(value);
    // With ten channels, 10 or -1 is logged and refused, and the channel byte stays untouched.
    if (channel < 0 || channel >= radioChannelCount()) {
        logWarning(this, tr("\"%1\": channel %2 does not exist; the current channel is kept")
                             .arg(key)
                             .arg(channel));
        return false;
    }
    setChannel(quint8(channel));
    return true;
}

// Values beyond 16 bits are clamped rather than wrapped, so 70000 s does not become 4464 s.
void WirelessSettings::readWord(const QJsonValue &value, const QString &key, int offset)
{
    const qint64 number = SectionValues::wholeNumber(value);
    // A negative number is stored as 0 and logged, just as 70000 is stored as 65535.
    const qint64 stored = SectionValues::clamped(number, 0, 0xFFFF);
    if (stored != number)
        logWarning(this, tr("\"%1\": %2 is out of range; %3 is stored instead")
                             .arg(key)
                             .arg(number)
                             .arg(stored));
    RecordBytes::putWord(bytes(), offset, quint16(stored));
}

void WirelessSettings::readVersion2(const QJsonObject &section)
{
    const QString channelKey = QStringLiteral("CC430Channel");
    readChannel(section.value(channelKey), channelKey);
    const qint64 group = SectionValues::wholeNumber(section.value(QStringLiteral("ChannelsGroup")));
    if (group < 0 || group >= GroupCount)
        logWarning(
            this,
            tr("\"ChannelsGroup\": group %1 does not exist; the current group is kept").arg(group));
    else
        setChannelGroup(quint8(group));
    // Only the lowest bit of the number counts, so 2 turns the switch off and 3 turns it on.
    setAutoSwitch(SectionValues::wholeNumber(section.value(QStringLiteral("ChannelAutoSwitch"))) &
                  1);
    const qint64 best = SectionValues::wholeNumber(section.value(QStringLiteral("bestChannel")));
    // The best channel is only checked to fit in a byte, not against radioChannelCount.
    if (best < 0 || best > 0xFF)
        logWarning(this,
                   tr("\"bestChannel\": %1 is out of range; the current value is kept").arg(best));
    else
        setBestChannel(quint8(best));
    setUseBestChannel(SectionValues::wholeNumber(section.value(QStringLiteral("useBestChannel"))) &
                      1);
    readWord(section.value(QStringLiteral("ConfigEnableTimeSec")),
             QStringLiteral("ConfigEnableTimeSec"), ConfigTimeOffset);
    readWord(section.value(QStringLiteral("ConnectionIntervalSec")),
             QStringLiteral("ConnectionIntervalSec"), IntervalOffset);
}

void WirelessSettings::readVersion1(const QJsonObject &section)
{
    // Format 1 names the fields differently and carries no group, automatic switch or best
    // channel, so those keep their current values.
    readWord(section.value(QStringLiteral("configTime")), QStringLiteral("configTime"),
             ConfigTimeOffset);
    const QString channelKey = QStringLiteral("wirelessChannel");
    readChannel(section.value(channelKey), channelKey);
    readWord(section.value(QStringLiteral("workInterval")), QStringLiteral("workInterval"),
             IntervalOffset);
    setUseBestChannel(SectionValues::wholeNumber(section.value(QStringLiteral("useBestChannel"))) &
                      1);
}

// The reserved spans come from the offsets: 38 to 53 lies between the interval and the best-mode
// byte, and 56 runs up to the version word at 250, which is 194 bytes.
RecordFields WirelessSettings::recordFields()
{
    using F = RecordFields;
    // The channel's number shares its byte with the automatic switch, the best-channel mode
    // its byte with bits the device keeps.
    return RecordFields{{0, ChannelByte, F::Reserved},
                        {ChannelByte, 1, F::Value, ChannelBits},
                        {ChannelByte, 1, F::Flags, AutoSwitchBit},
                        {GroupByte, 1, F::Value},
                        {ConfigTimeOffset, 2, F::Value},
                        {IntervalOffset, 2, F::Value},
                        {IntervalOffset + 2, BestModeByte - IntervalOffset - 2, F::Reserved},
                        {BestModeByte, 1, F::Flags, 0x01},
                        {BestModeByte, 1, F::Reserved, 0xFE},
                        {BestChannelByte, 1, F::Value},
                        {BestChannelByte + 1, VersionOffset - BestChannelByte - 1, F::Reserved}}
        .addBlockEnd(int(sizeof(s_ExtMemDataWireless)));
}
