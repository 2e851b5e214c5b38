/*
 * Keeps the LEDs record as a raw s_ExtMemDataLeds and reads or writes its fields at fixed byte
 * offsets. A record the device sends arrives through Protocol::ledsData in settings(), which
 * replaces the whole record and emits settingsUpdated. writeToDevice clears the reserved bytes,
 * seals the block and sends it, and the JSON methods map the same accessors to a file section.
 * recordFields gives the byte layout that the LEDs page binds to.
 */
#include "pages/settings/LedsSettings.h"

#include "app/Logger.h"
#include "app/Overmind.h"
#include "link/Protocol.h"
#include "pages/settings/SettingsFields.h"

using namespace SettingsFields;

namespace {
// Bit 0 of byte 24 is the master switch, and indicator n keeps its function at byte 24 + 2n, so
// indicators 1 to 4 sit at bytes 26, 28, 30 and 32.
constexpr int SwitchByte = 24;
// The three detector mode bytes 35, 36 and 37 follow the two reserved bytes 33 and 34.
constexpr int AlarmMode = 35;
constexpr int FireMode = 36;
constexpr int TechnologyMode = 37;
} // namespace

LedsSettings::LedsSettings(Protocol *protocol, QObject *parent)
    : QObject(parent), Storable(protocol)
{
    // The record is zeroed before the version bytes are set, so every field of a record the device
    // has not sent yet reads 0.
    std::memset(&m_data, 0, sizeof(m_data));
    logDebug(this, QStringLiteral("Created"));
    // Each of the four bytes at VersionOffset becomes 1, so toJson reports a non-zero settings
    // version even before any read.
    std::memset(bytes() + VersionOffset, 1, 4);
    // With no protocol the record is only kept locally, and writeToDevice likewise skips the send.
    if (protocol)
        connect(protocol, &Protocol::ledsData, this, &LedsSettings::settings, Qt::UniqueConnection);
}

void LedsSettings::settings(const s_ExtMemDataLeds &block)
{
    logDebug(this, QStringLiteral("Settings updated"));
    // The whole block is replaced, the version bytes included.
    m_data = block;
    emit settingsUpdated();
}

void LedsSettings::writeToDevice()
{
    logDebug(this, QStringLiteral("Sending settings to device"));
    quint8 *block = bytes();
    // The reserved ranges are cleared before seal runs, so whatever seal writes from the block
    // already sees them cleared.
    zero(block, 0, 23);
    // These are the bytes between the indicator functions (25, 27, 29, 31) and byte 33 after the
    // last one.
    for (int at : {25, 27, 29, 31, 33})
        block[at] = 0;
    zero(block, 38, 46);
    zero(block, 48, 51);
    seal(block);
    if (protocol())
        protocol()->sendToDevice(_MenuConfigWriteLeds, block, int(sizeof(m_data)));
}

bool LedsSettings::ledsEnabled() const
{
    return bit(bytes(), SwitchByte, 0);
}
void LedsSettings::setLedsEnabled(bool on)
{
    setBit(bytes(), SwitchByte, 0, on);
}

quint8 LedsSettings::ledFunction(int led) const
{
    // Indicator numbers outside 1..4 read as 0. For example, indicator 3 reads byte 24 + 6 = 30.
    return led >= 1 && led <= 4 ? bytes()[SwitchByte + 2 * led] : 0;
}

void LedsSettings::setLedFunction(int led, quint8 code)
{
    // An out-of-range indicator number is ignored without notice.
    if (led >= 1 && led <= 4)
        bytes()[SwitchByte + 2 * led] = code;
}

quint8 LedsSettings::globalAlarmSensorsLedMode() const
{
    return bytes()[AlarmMode];
}
void LedsSettings::setGlobalAlarmSensorsLedMode(quint8 mode)
{
    bytes()[AlarmMode] = mode;
}
quint8 LedsSettings::globalFireSensorsLedMode() const
{
    return bytes()[FireMode];
}
void LedsSettings::setGlobalFireSensorsLedMode(quint8 mode)
{
    bytes()[FireMode] = mode;
}
quint8 LedsSettings::globalTechnologySensorsLedMode() const
{
    return bytes()[TechnologyMode];
}
void LedsSettings::setGlobalTechnologySensorsLedMode(quint8 mode)
{
    bytes()[TechnologyMode] = mode;
}

QJsonValue LedsSettings::toJson() const
{
    QJsonObject section;
    for (int led = 1; led <= 4; ++led)
        section.insert(QStringLiteral("Led%1Function").arg(led), ledFunction(led));
    // The switch is written as 0 or 1, which the version 2 reader takes back by its bit 0.
    section.insert(QStringLiteral("LedsEnable"), int(ledsEnabled()));
    section.insert(QStringLiteral("GlobalAlarmSensorsLedEnDis"), globalAlarmSensorsLedMode());
    section.insert(QStringLiteral("GlobalFireSensorsLedEnDis"), globalFireSensorsLedMode());
    section.insert(QStringLiteral("GlobalTechnologySensorsLedEnDis"),
                   globalTechnologySensorsLedMode());
    section.insert(QStringLiteral("settingsVersion"),
                   settingsVersionToJson(word(bytes(), VersionOffset)));
    return section;
}

bool LedsSettings::fromJson(const QJsonValue &value, int formatVersion)
{
    if (!value.isObject()) {
        logWarning(this, QStringLiteral("Section \"Leds\" is not an object, nothing read"));
        return false;
    }
    const QJsonObject section = value.toObject();
    // Any other format version reads no keys, yet it still emits settingsUpdated, stores and
    // returns true.
    if (formatVersion == 1 || formatVersion == 2) {
        auto byteOf = [this, &section](const QString &key) {
            // fitted is given the range 0..255, so each value becomes one byte.
            return quint8(fitted(this, section, key, 0, 255));
        };
        for (int led = 1; led <= 4; ++led)
            setLedFunction(led, byteOf(QStringLiteral("Led%1Function").arg(led)));
        setGlobalAlarmSensorsLedMode(byteOf(QStringLiteral("GlobalAlarmSensorsLedEnDis")));
        setGlobalFireSensorsLedMode(byteOf(QStringLiteral("GlobalFireSensorsLedEnDis")));
        setGlobalTechnologySensorsLedMode(
            byteOf(QStringLiteral("GlobalTechnologySensorsLedEnDis")));
        const QJsonValue enable = section.value(QStringLiteral("LedsEnable"));
        // Version 2 takes bit 0 of a number, so 3 enables and 2 disables. Version 1 takes a JSON
        // bool, and anything else counts as false.
        setLedsEnabled(formatVersion == 2 ? (integer(enable) & 1) != 0 : enable.toBool(false));
    }
    emit settingsUpdated();
    Overmind *overmind = Overmind::instance();
    // In viewing mode the imported values stay in memory only. Without an Overmind instance they
    // are stored.
    if (!overmind || !overmind->isViewingMode())
        store();
    return true;
}

void LedsSettings::resetToDefaults()
{
    logDebug(this, QStringLiteral("Reset leds settings to default"));
    // The local record is left as it is; the reset is handed entirely to resetOnDevice.
    resetOnDevice(ResetLeds);
}

RecordFields LedsSettings::recordFields()
{
    using F = RecordFields;
    // The layout is traced as follows. Bytes 0..23 are reserved and byte 24 holds flags. Then each
    // indicator adds a reserved byte at 2n + 23 and a value byte at 2n + 24, so indicator 1 gives
    // 25 reserved and 26 value.
    RecordFields fields{{0, SwitchByte, F::Reserved}, {SwitchByte, 1, F::Flags}};
    for (int led = 1; led <= 4; ++led)
        fields.add(SwitchByte + 2 * led - 1, 1, F::Reserved).add(SwitchByte + 2 * led, 1, F::Value);
    // The length 35 - 24 - 9 = 2 covers bytes 33 and 34.
    fields.add(SwitchByte + 9, AlarmMode - SwitchByte - 9, F::Reserved);
    fields.add(AlarmMode, 1, F::Value).add(FireMode, 1, F::Value).add(TechnologyMode, 1, F::Value);
    // Everything from byte 38 up to the version bytes is reserved.
    fields.add(TechnologyMode + 1, VersionOffset - TechnologyMode - 1, F::Reserved);
    return fields.addBlockEnd(BlockSize);
}
