/*
 * Keeps the object record as a raw s_ExtMemDataObject and exposes its name, number, delays and
 * arming flags at fixed offsets. A block from Protocol::objectData is accepted only with
 * criticalVersion 1, and then emits settingsUpdated. Once the block has been read and Overmind
 * knows a minimum take delay, a take delay below that minimum on a device with energy-saving
 * sensors is raised and stored. An AutoWrite grants each raise and can hold it back while a
 * partition is armed. AutoWrite's due signal runs the check again with the current values.
 */
#include "pages/settings/ObjectSettings.h"

#include "app/AutoWrite.h"
#include "app/Logger.h"
#include "app/MessageBoxU.h"
#include "app/Overmind.h"
#include "link/Protocol.h"
#include "pages/settings/SettingsFields.h"

using namespace SettingsFields;

namespace {
// The name takes 64 bytes from offset 0, and its CRC is a dword at 64.
constexpr int NameSize = 64;
constexpr int NameCrcOffset = 64;
// The number is a dword at 72; the alarm, take and auto-take delays are words at 108, 110 and 114;
// bits 0..4 of byte 132 are the arming flags.
constexpr int NumberOffset = 72;
constexpr int AlarmDelayOffset = 108;
constexpr int TakeDelayOffset = 110;
constexpr int AutoTakeOffset = 114;
constexpr int FlagsByte = 132;
// This is the full quint32 range, the bound for numbers read from a file.
constexpr quint32 MaxNumber = 0xFFFFFFFFu;
} // namespace

ObjectSettings::ObjectSettings(Protocol *protocol, QObject *parent)
    : QObject(parent), Storable(protocol),
      m_takeDelayRaise(new AutoWrite(QStringLiteral("take delay raised to the radio work interval"),
                                     _MenuConfigWriteObject, AutoWrite::AnyId, this))
{
    m_takeDelayRaise->setProtocol(protocol);
    // The object block is one of the settings a partition armed locks: a raise the lock held
    // back goes once the lock ends within the session.
    m_takeDelayRaise->holdWhileLocked();
    connect(m_takeDelayRaise, &AutoWrite::due, this, &ObjectSettings::raiseTakeDelayIfDue);
    // The record is zeroed before the four version bytes are set to 1, as in the other settings
    // blocks.
    std::memset(&m_data, 0, sizeof(m_data));
    logDebug(this, QStringLiteral("Created"));
    std::memset(bytes() + VersionOffset, 1, 4);
    if (protocol)
        connect(protocol, &Protocol::objectData, this, &ObjectSettings::objectDataReceived,
                Qt::UniqueConnection);
}

void ObjectSettings::objectDataReceived(const s_ExtMemDataObject &block)
{
    // A block of any other version is dropped, and both the record and m_blockRead stay as they
    // were.
    if (block.criticalVersion != 1) {
        logWarning(this, QStringLiteral("Wrong object settings received"));
        return;
    }
    logDebug(this, QStringLiteral("Settings updated"));
    m_data = block;
    // The read is marked before the decision, which needs it.
    m_blockRead = true;
    emit settingsUpdated();
    decideTakeDelayRaise();
}

// Decided once, when the read has brought both the object block and the radio interval:
// never on the echo of a later save, nor for a viewed file.
void ObjectSettings::decideTakeDelayRaise()
{
    Overmind *overmind = Overmind::instance();
    // A minimum of 0 means the radio interval is not known yet. Nothing here clears
    // m_raiseDecided, so the decision is taken once per object.
    if (m_raiseDecided || !m_blockRead || !overmind || overmind->minimumTakeDelay() == 0)
        return;
    m_raiseDecided = true;
    raiseTakeDelayIfDue();
}

// With the values as they are now: a raise held back by the lock may have become needless.
void ObjectSettings::raiseTakeDelayIfDue()
{
    Overmind *overmind = Overmind::instance();
    if (overmind && !overmind->isViewingMode() && mayRaiseTakeDelay())
        raiseTakeDelay();
}

void ObjectSettings::raiseTakeDelay()
{
    // Reached only from raiseTakeDelayIfDue, which has already checked that Overmind exists.
    const quint16 minimum = Overmind::instance()->minimumTakeDelay();
    // setTakeDelay also emits updateTakeDelay with the new value.
    setTakeDelay(minimum);
    // Told once the device took it: a refusal reads the record back, so the page shows what the
    // device kept, and the refusal is the only word.
    storeThen([minimum] {
        MessageBoxU::information(
            tr("Since one of the sensors has power-saving mode enabled, the minimum arm delay "
               "should be equal to the sensor polling period. The value has been increased to "
               "%1 seconds.")
                .arg(minimum),
            tr("Object"));
    });
    emit settingsUpdated();
    Overmind::instance()->setMinimumTakeDelay();
    logDebug(this, QStringLiteral("Take delay raised to the work interval"));
}

// The raise is the program's own write: only with an energy-saving device known and the
// work interval read, once for each pair of values.
bool ObjectSettings::mayRaiseTakeDelay()
{
    Overmind *overmind = Overmind::instance();
    if (!overmind || !overmind->hasEnergySavingSensors())
        return false;
    const quint16 minimum = overmind->minimumTakeDelay();
    if (minimum == 0 || takeDelay() >= minimum)
        return false;
    // The claim key puts the take delay above the minimum: a delay of 10 with a minimum of 30
    // gives (10 << 16) | 30 = 655390.
    return m_takeDelayRaise->claim((quint64(takeDelay()) << 16) | minimum);
}

void ObjectSettings::writeToDevice()
{
    logDebug(this, QStringLiteral("Sending settings to device"));
    quint8 *block = bytes();
    // Bytes 68..71, reserved after the name CRC, and bytes 144..147 are cleared before seal runs.
    zero(block, 144, 147);
    zero(block, 68, 71);
    seal(block);
    if (protocol())
        protocol()->sendToDevice(_MenuConfigWriteObject, block, int(sizeof(m_data)));
}

QString ObjectSettings::name() const
{
    return text(bytes(), NameSize);
}

int ObjectSettings::setName(const QString &name)
{
    // With no bytes left the name is refused, the record is untouched, and the result is 0.
    // Otherwise the result is left + 1, so success never returns 0.
    const int left = Overmind::utf8BytesLeft(name);
    if (left == 0)
        return 0;
    const QByteArray utf8 = name.toUtf8();
    quint8 *block = bytes();
    // The whole 64-byte name area is cleared first, so a shorter name leaves none of the old bytes
    // behind, and the CRC covers all 64 bytes.
    zero(block, 0, NameSize - 1);
    std::memcpy(block, utf8.constData(), size_t(utf8.size()));
    putDword(block, NameCrcOffset, crc32Stm(block, NameSize));
    return left + 1;
}

quint32 ObjectSettings::number() const
{
    return dword(bytes(), NumberOffset);
}

void ObjectSettings::setNumber(quint32 number)
{
    putDword(bytes(), NumberOffset, number);
}

quint16 ObjectSettings::takeDelay() const
{
    return word(bytes(), TakeDelayOffset);
}

void ObjectSettings::setTakeDelay(quint16 seconds)
{
    putWord(bytes(), TakeDelayOffset, seconds);
    // Of the delays, only the take delay announces a change.
    emit updateTakeDelay(seconds);
}

quint16 ObjectSettings::alarmDelay() const
{
    return word(bytes(), AlarmDelayOffset);
}

void ObjectSettings::setAlarmDelay(quint16 seconds)
{
    putWord(bytes(), AlarmDelayOffset, seconds);
}

quint16 ObjectSettings::autoTakeDelay() const
{
    return word(bytes(), AutoTakeOffset);
}

void ObjectSettings::setAutoTakeDelay(quint16 seconds)
{
    putWord(bytes(), AutoTakeOffset, seconds);
}

bool ObjectSettings::flag(int bitNumber) const
{
    return bit(bytes(), FlagsByte, bitNumber);
}

void ObjectSettings::setFlag(int bitNumber, bool on)
{
    setBit(bytes(), FlagsByte, bitNumber, on);
}

bool ObjectSettings::alarmOnLostSensor() const
{
    return flag(0);
}
void ObjectSettings::setAlarmOnLostSensor(bool on)
{
    setFlag(0, on);
}
bool ObjectSettings::takeWithLostSensors() const
{
    return flag(1);
}
void ObjectSettings::setTakeWithLostSensors(bool on)
{
    setFlag(1, on);
}
bool ObjectSettings::takeWithAlarmSensors() const
{
    return flag(2);
}
void ObjectSettings::setTakeWithAlarmSensors(bool on)
{
    setFlag(2, on);
}
bool ObjectSettings::takeWithFailedSensors() const
{
    return flag(3);
}
void ObjectSettings::setTakeWithFailedSensors(bool on)
{
    setFlag(3, on);
}
bool ObjectSettings::forceTakeWithAlarmSensors() const
{
    return flag(4);
}
void ObjectSettings::setForceTakeWithAlarmSensors(bool on)
{
    setFlag(4, on);
}

void ObjectSettings::setMinimumTakeDelay(int seconds)
{
    emit updateMinimumTakeDelay(seconds);
}

QJsonValue ObjectSettings::toJson() const
{
    QJsonObject section;
    section.insert(QStringLiteral("TimeForEnterSec"), alarmDelay());
    section.insert(QStringLiteral("TimeForAutoTake"), autoTakeDelay());
    section.insert(QStringLiteral("TimeForExitSec"), takeDelay());
    section.insert(QStringLiteral("name"), name());
    // QJsonValue has no unsigned 32-bit type, and a double holds every quint32 exactly.
    section.insert(QStringLiteral("num"), double(number()));
    section.insert(QStringLiteral("AlarmIfTakedSensorLostEn"), int(alarmOnLostSensor()));
    section.insert(QStringLiteral("TakeIfSensorInAlarmEn"), int(takeWithAlarmSensors()));
    section.insert(QStringLiteral("TakeIfSensorLostEn"), int(takeWithLostSensors()));
    section.insert(QStringLiteral("ForceTakeIfSensorInAlarmEn"), int(forceTakeWithAlarmSensors()));
    section.insert(QStringLiteral("TakeIfSensorInFailEn"), int(takeWithFailedSensors()));
    section.insert(QStringLiteral("settingsVersion"),
                   settingsVersionToJson(word(bytes(), VersionOffset)));
    return section;
}

bool ObjectSettings::fromJson(const QJsonValue &value, int formatVersion)
{
    if (!value.isObject()) {
        logWarning(this, QStringLiteral("Section \"Object\" is not an object, nothing read"));
        return false;
    }
    const QJsonObject section = value.toObject();
    // A name from a file that does not fit is cut at a character, not dropped.
    auto readName = [this, &section](const QString &key) {
        // The name is cut to 63 bytes, so byte 63 of the cleared name area stays zero.
        const QByteArray fitted = fittedText(this, section.value(key).toString(), NameSize - 1,
                                             QStringLiteral("Object name"));
        setName(QString::fromUtf8(fitted));
    };
    // The two versions use different keys and read flags differently: version 2 takes bit 0 of a
    // number, and version 1 takes a JSON bool that defaults to false.
    if (formatVersion == 2) {
        setAlarmDelay(fittedWord(this, section, QStringLiteral("TimeForEnterSec")));
        setAutoTakeDelay(fittedWord(this, section, QStringLiteral("TimeForAutoTake")));
        setTakeDelay(fittedWord(this, section, QStringLiteral("TimeForExitSec")));
        readName(QStringLiteral("name"));
        // fitted is given the range 0..MaxNumber before the value is narrowed to quint32.
        setNumber(quint32(fitted(this, section, QStringLiteral("num"), 0, MaxNumber)));
        auto flagOf = [&section](const char *key) {
            return (integer(section.value(QLatin1String(key))) & 1) != 0;
        };
        setAlarmOnLostSensor(flagOf("AlarmIfTakedSensorLostEn"));
        setTakeWithLostSensors(flagOf("TakeIfSensorLostEn"));
        setTakeWithAlarmSensors(flagOf("TakeIfSensorInAlarmEn"));
        setTakeWithFailedSensors(flagOf("TakeIfSensorInFailEn"));
        setForceTakeWithAlarmSensors(flagOf("ForceTakeIfSensorInAlarmEn"));
    } else if (formatVersion == 1) {
        setAlarmDelay(fittedWord(this, section, QStringLiteral("alarmDelay")));
        setAutoTakeDelay(fittedWord(this, section, QStringLiteral("autoTakeDelay")));
        setTakeDelay(fittedWord(this, section, QStringLiteral("takeDelay")));
        setNumber(quint32(fitted(this, section, QStringLiteral("number"), 0, MaxNumber)));
        readName(QStringLiteral("settingsName"));
        auto flagOf = [&section](const char *key) {
            return section.value(QLatin1String(key)).toBool(false);
        };
        setAlarmOnLostSensor(flagOf("alarmOnLostSensor"));
        setTakeWithAlarmSensors(flagOf("takeWithAlarmSensors"));
        setTakeWithLostSensors(flagOf("takeWithLostSensors"));
        setForceTakeWithAlarmSensors(flagOf("forceTakeWithAlarmSensors"));
        // Only this version 1 key keeps the spelling of the version 2 key.
        setTakeWithFailedSensors(flagOf("takeIfSensorInFailEn"));
    }
    // Any other format version reads nothing, yet it still emits, stores and returns true.
    emit settingsUpdated();
    Overmind *overmind = Overmind::instance();
    // In viewing mode the values stay in memory; without Overmind they are stored.
    if (!overmind || !overmind->isViewingMode())
        store();
    return true;
}

void ObjectSettings::resetToDefaults()
{
    logDebug(this, QStringLiteral("Reset object settings to default"));
    resetOnDevice(ResetObject);
}

RecordFields ObjectSettings::recordFields()
{
    using F = RecordFields;
    // The text field spans bytes 0..67, the name with its CRC. Bytes 68..71 are the reserved ones
    // writeToDevice clears, and 76..107, 112..113 and 116..131 are also reserved.
    RecordFields fields{{0, NameSize + 4, F::Text},
                        {68, 4, F::Reserved},
                        {NumberOffset, 4, F::Value},
                        {76, AlarmDelayOffset - 76, F::Reserved},
                        {AlarmDelayOffset, 2, F::Value},
                        {TakeDelayOffset, 2, F::Value},
                        {112, 2, F::Reserved},
                        {AutoTakeOffset, 2, F::Value},
                        {116, FlagsByte - 116, F::Reserved},
                        {FlagsByte, 1, F::Flags}};
    // Everything from byte 133 up to the version bytes is reserved.
    return fields.add(FlagsByte + 1, VersionOffset - FlagsByte - 1, F::Reserved)
        .addBlockEnd(BlockSize);
}
