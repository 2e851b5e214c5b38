/*
 * Holds the beeper record as raw bytes and reads or writes its fields at fixed offsets. Whole
 * records arrive through the protocol's beeperData signal, and writeToDevice sends the record
 * back. Each setter changes only the held bytes. writeToDevice first zeroes the reserved ranges
 * and seals the block, then sends it. fromJson fills the fields from a saved section and then
 * stores unless viewing mode is on, and recordFields describes the same byte layout that the
 * accessors use.
 */
#include "pages/settings/BeeperSettings.h"

#include "app/Logger.h"
#include "app/Overmind.h"
#include "link/Protocol.h"
#include "pages/settings/SettingsFields.h"

using namespace SettingsFields;

namespace {
// Byte offsets into the record. recordFields lists the same offsets, and bytes 0 to 3 hold the
// event mask.
constexpr int EventVolume = 20;
constexpr int AlarmVolume = 22;
constexpr int AlarmTime = 24;
constexpr int SwitchByte = 34;
} // namespace

BeeperSettings::BeeperSettings(Protocol *protocol, QObject *parent)
    : QObject(parent), Storable(protocol)
{
    std::memset(&m_data, 0, sizeof(m_data));
    logDebug(this, QStringLiteral("Created"));
    // After the record is zeroed, each of the four bytes at VersionOffset is set to 1, so a record
    // never received from the device still carries that value there.
    std::memset(bytes() + VersionOffset, 1, 4);
    if (protocol)
        connect(protocol, &Protocol::beeperData, this, &BeeperSettings::settings,
                Qt::UniqueConnection);
}

void BeeperSettings::settings(const s_ExtMemDataBeeper &block)
{
    logDebug(this, QStringLiteral("Settings updated"));
    // The whole block replaces the held record, so setter changes not yet sent to the device are
    // lost.
    m_data = block;
    emit settingsUpdated();
}

void BeeperSettings::writeToDevice()
{
    logDebug(this, QStringLiteral("Sending settings to device"));
    quint8 *block = bytes();
    // The zeroed ranges match the Reserved entries of recordFields: 4 to 19 is the 16 bytes from
    // offset 4 up to EventVolume, and 26 to 33 is the 8 bytes up to SwitchByte. Reserved bytes
    // therefore go out cleared whatever the record held.
    zero(block, 4, 19);
    zero(block, 26, 33);
    zero(block, 36, 37);
    zero(block, 40, 43);
    seal(block);
    if (protocol())
        protocol()->sendToDevice(_MenuConfigWriteBeeper, 0, block, int(sizeof(m_data)));
}

quint32 BeeperSettings::enabledEvents() const
{
    return dword(bytes(), 0);
}
void BeeperSettings::setEnabledEvents(quint32 mask)
{
    putDword(bytes(), 0, mask);
}
quint16 BeeperSettings::beepEventVolume() const
{
    return word(bytes(), EventVolume);
}
void BeeperSettings::setBeepEventVolume(quint16 volume)
{
    putWord(bytes(), EventVolume, volume);
}
quint16 BeeperSettings::beepAlarmVolume() const
{
    return word(bytes(), AlarmVolume);
}
void BeeperSettings::setBeepAlarmVolume(quint16 volume)
{
    putWord(bytes(), AlarmVolume, volume);
}
quint16 BeeperSettings::alarmEventTimeSec() const
{
    return word(bytes(), AlarmTime);
}
void BeeperSettings::setAlarmEventTimeSec(quint16 seconds)
{
    putWord(bytes(), AlarmTime, seconds);
}
bool BeeperSettings::enableIntBeeper() const
{
    return bit(bytes(), SwitchByte, 0);
}
void BeeperSettings::setEnableIntBeeper(bool on)
{
    setBit(bytes(), SwitchByte, 0, on);
}

QJsonValue BeeperSettings::toJson() const
{
    QJsonObject section;
    section.insert(QStringLiteral("BeepEventVolume"), beepEventVolume());
    section.insert(QStringLiteral("BeepAlarmVolume"), beepAlarmVolume());
    // The mask is stored signed, so a mask with bit 31 set, 0x80000000, is written as -2147483648.
    // fromJson accepts that range and its quint32 cast restores 0x80000000.
    section.insert(QStringLiteral("EnabledEvents"), qint32(enabledEvents()));
    section.insert(QStringLiteral("AlarmEventTimeSec"), alarmEventTimeSec());
    section.insert(QStringLiteral("EnableIntBeeper"), int(enableIntBeeper()));
    section.insert(QStringLiteral("settingsVersion"),
                   settingsVersionToJson(word(bytes(), VersionOffset)));
    return section;
}

bool BeeperSettings::fromJson(const QJsonValue &value, int formatVersion)
{
    if (!value.isObject()) {
        logWarning(this, QStringLiteral("Section \"Beeper\" is not an object, nothing read"));
        return false;
    }
    const QJsonObject section = value.toObject();
    // Any other format version reads no field, yet the section still counts as read: the signal is
    // emitted and the unchanged record is stored.
    if (formatVersion == 1 || formatVersion == 2) {
        setBeepEventVolume(fittedWord(this, section, QStringLiteral("BeepEventVolume")));
        setBeepAlarmVolume(fittedWord(this, section, QStringLiteral("BeepAlarmVolume")));
        setAlarmEventTimeSec(fittedWord(this, section, QStringLiteral("AlarmEventTimeSec")));
        // Written as a signed 32-bit number: all 32 bits come back.
        setEnabledEvents(quint32(
            fitted(this, section, QStringLiteral("EnabledEvents"), -2147483648LL, 4294967295LL)));
        const QJsonValue beeper = section.value(QStringLiteral("EnableIntBeeper"));
        // Version 2 keeps the switch as a number of which only bit 0 counts, so 3 reads as on and
        // 2 as off. Version 1 keeps a boolean, and toBool turns any non-boolean value into off.
        setEnableIntBeeper(formatVersion == 2 ? (integer(beeper) & 1) != 0 : beeper.toBool(false));
    }
    emit settingsUpdated();
    Overmind *overmind = Overmind::instance();
    // The store call runs unless viewing mode is on, and it also runs when there is no Overmind
    // instance.
    if (!overmind || !overmind->isViewingMode())
        store();
    return true;
}

void BeeperSettings::resetToDefault()
{
    logDebug(this, QStringLiteral("Reset beeper settings to default"));
    resetOnDevice(ResetBeeper);
}

RecordFields BeeperSettings::recordFields()
{
    using F = RecordFields;
    RecordFields fields{
        {0, 4, F::Flags},           {4, EventVolume - 4, F::Reserved},
        {EventVolume, 2, F::Value}, {AlarmVolume, 2, F::Value},
        {AlarmTime, 2, F::Value},   {26, SwitchByte - 26, F::Reserved},
        {SwitchByte, 1, F::Flags},  {SwitchByte + 1, VersionOffset - SwitchByte - 1, F::Reserved}};
    return fields.addBlockEnd(BlockSize);
}
