/*
 * Gives the parameter tree bounds-checked access to a device's settings and status records: single
 * bytes, and little-endian words built from them. It also turns those bytes into the captions,
 * list positions and colours that the tree's groups show. Every word helper goes through
 * settingsByte, setSettingsByte or statusByte, so each one keeps the same offset limits. Each
 * colour routine returns its colour through noted, so the device records the colour before the
 * caller gets it. byteEnumeration ties a settings byte to an enumeration: its getter maps the
 * stored code to a list position, and its setter writes the byte and then has the device store it.
 */
#include "radio/params/SensorValueRoutines.h"

#include "app/DeviceInfo.h"
#include "app/Overmind.h"
#include "radio/DeviceTypes.h"
#include "radio/Sensor.h"
#include "radio/params/SensorFields.h"

#include <QCoreApplication>
#include <QDebug>
#include <cstring>
#include <limits>

// NoColour is transparent rather than an invalid colour, so a row given it shows whatever lies
// beneath.
const QColor SensorValueRoutines::AlarmColour = QColor(249, 183, 189);
const QColor SensorValueRoutines::WarningColour = QColor(255, 234, 173);
const QColor SensorValueRoutines::BlueColour = QColor(200, 200, 250);
const QColor SensorValueRoutines::NoColour = QColor(Qt::transparent);

namespace {
// Byte counts of the settings and status records. Every offset check below compares against these,
// so an offset equal to the size is already out of range.
constexpr int SettingsSize = int(sizeof(s_ExtMemDataSensor));
constexpr int StatusSize = int(sizeof(s_SensorIntData));

// Views a record as raw bytes so that offsets from layout tables can index it directly. The
// non-const overload serves the setters. Status is only read, so it has only a const view.
const quint8 *settingsBytes(const Sensor &device)
{
    return reinterpret_cast<const quint8 *>(device.settingsData());
}

quint8 *settingsBytes(Sensor &device)
{
    return reinterpret_cast<quint8 *>(device.settingsData());
}

const quint8 *statusBytes(const Sensor &device)
{
    return reinterpret_cast<const quint8 *>(device.statusData());
}
} // namespace

// Negative offsets and offsets past the record read as 0, without touching memory outside it.
quint8 SensorValueRoutines::settingsByte(const Sensor &device, int offset)
{
    return offset >= 0 && offset < SettingsSize ? settingsBytes(device)[offset] : 0;
}

// Low byte first: 0x34 at the offset and 0x12 after it give 0x1234. A word starting on the last
// byte keeps only its low half, because the high byte reads 0.
quint16 SensorValueRoutines::settingsWord(const Sensor &device, int offset)
{
    return quint16(settingsByte(device, offset) | (settingsByte(device, offset + 1) << 8));
}

// A write outside the record is dropped without any signal.
void SensorValueRoutines::setSettingsByte(Sensor &device, int offset, quint8 value)
{
    if (offset >= 0 && offset < SettingsSize)
        settingsBytes(device)[offset] = value;
}

// Writes the low byte first, matching settingsWord. Each half is checked on its own, so a word at
// the last byte writes only its low half.
void SensorValueRoutines::setSettingsWord(Sensor &device, int offset, quint16 value)
{
    setSettingsByte(device, offset, quint8(value & 0xFF));
    setSettingsByte(device, offset + 1, quint8(value >> 8));
}

quint8 SensorValueRoutines::statusByte(const Sensor &device, int offset)
{
    return offset >= 0 && offset < StatusSize ? statusBytes(device)[offset] : 0;
}

quint16 SensorValueRoutines::statusWord(const Sensor &device, int offset)
{
    return quint16(statusByte(device, offset) | (statusByte(device, offset + 1) << 8));
}

// Reads the flags field directly rather than through statusByte, so there is no offset check here.
quint32 SensorValueRoutines::statusFlags(const Sensor &device)
{
    return device.statusData()->flags;
}

// lastIndexOf gives -1 when nothing matches, and that case becomes the unlisted position. Example:
// in {0,5,5}, the value 5 gives 2, and the value 7 gives the unlisted position of 7.
int SensorValueRoutines::lastPosition(const QVector<int> &list, int value)
{
    const int position = list.lastIndexOf(value);
    return position < 0 ? SensorProperty::unlistedPosition(value) : position;
}

// A value outside int's range cannot match any code, so the search is skipped; a value above int's
// maximum is clamped to that maximum. Unlike lastPosition, the first match wins: codes {1,1,2}
// with stored 1 give 0.
int SensorValueRoutines::listPosition(const QVector<int> &codes, qint64 stored)
{
    const bool fits =
        stored >= std::numeric_limits<int>::min() && stored <= std::numeric_limits<int>::max();
    const int position = fits ? codes.indexOf(int(stored)) : -1;
    return position >= 0 ? position
                         : SensorProperty::unlistedPosition(
                               int(qMin<qint64>(stored, std::numeric_limits<int>::max())));
}

SensorProperty SensorValueRoutines::byteEnumeration(Sensor &device, const QString &tag,
                                                    const QString &caption, int offset,
                                                    const QStringList &captions,
                                                    const QVector<int> &codes)
{
    // The lambdas keep a raw pointer to the device, so the returned property must not outlive it.
    Sensor *self = &device;
    return SensorProperty::enumeration(
        tag, caption,
        [self, offset, codes] {
            // The getter reads the byte fresh on each call and reports a list position, not the
            // code.
            return QVariant(listPosition(codes, SensorFields::settings<quint8>(*self, offset)));
        },
        [self, offset](const QVariant &value) {
            // Writes the low byte of the value's int at the offset, then asks the device to store.
            SensorFields::setSettings<quint8>(*self, offset, quint8(value.toInt()));
            self->store();
        },
        [captions] { return captions; }, [codes] { return codes; });
}

// Gives {0, 1, ..., count-1}; a count of zero or less gives an empty list.
QVector<int> SensorValueRoutines::positions(int count)
{
    QVector<int> list;
    for (int i = 0; i < count; ++i)
        list << i;
    return list;
}

// Each output has a 16-byte status block starting at 4, so output 0 reads the word at 4 and output
// 1 the word at 20. Codes outside 1 to 5 give an empty string.
QString SensorValueRoutines::outputFaultText(const Sensor &device, int output)
{
    switch (statusWord(device, 4 + 16 * output)) {
    case 1:
        return Sensor::tr("No fault");
    case 2:
        return Sensor::tr("Fault overload");
    case 3:
        return Sensor::tr("Fault short circuit");
    case 4:
        return Sensor::tr("Fault low voltage");
    case 5:
        return Sensor::tr("Fault open circuit");
    default:
        return QString();
    }
}

// Output settings blocks start at 208 and are 96 bytes apart: output 0 is at 208, output 1 at 304.
// An unknown mode gives an empty string.
QString SensorValueRoutines::outputModeText(const Sensor &device, int output)
{
    switch (settingsWord(device, 208 + 96 * output)) {
    case 0:
        return Sensor::tr("Disable");
    case 1:
        return Sensor::tr("Standard Events Handle");
    case 2:
        return Sensor::tr("Ext Control");
    case 3:
        return Sensor::tr("Temp Control");
    case 4:
        return Sensor::tr("Humidity Control");
    case 5:
        return Sensor::tr("CO Control");
    default:
        return QString();
    }
}

// Shared by the magnet loop and relay input texts. Any code outside 1 to 5, including 0, shows
// Unknown.
QString SensorValueRoutines::loopCodeText(quint16 code)
{
    switch (code) {
    case 1:
        return Sensor::tr("Short circuit");
    case 2:
        return Sensor::tr("Small resistance");
    case 3:
        return Sensor::tr("Normal", "smk");
    case 4:
        return Sensor::tr("High resistnace");
    case 5:
        return Sensor::tr("Break cable");
    default:
        return Sensor::tr("Unknown");
    }
}

// A zero word at settings offset 122 shows Off without reading the status at all.
QString SensorValueRoutines::magnetLoopStateText(const Sensor &device)
{
    if (settingsWord(device, 122) == 0)
        return Sensor::tr("Off");
    return loopCodeText(statusWord(device, 4));
}

// Settings byte 113 below 2 shows Not active; only higher values read the loop code in status word
// 36.
QString SensorValueRoutines::relayInputStateText(const Sensor &device)
{
    if (settingsByte(device, 113) < 2)
        return Sensor::tr("Not active");
    return loopCodeText(statusWord(device, 36));
}

// Value 2 has no caption of its own and shows Unknown, as does any value above 3.
QString SensorValueRoutines::relayInputModeText(const Sensor &device)
{
    const int mode = settingsByte(device, 113);
    switch (mode) {
    case 0:
        return Sensor::tr("Off", "RM_kc");
    case 1:
        return Sensor::tr("Button mode", "RM_kc");
    case 3:
        return Sensor::tr("Kc mode", "RM_kc");
    default:
        return Sensor::tr("Unknown", "RM_kc");
    }
}

// Without an Overmind instance or any partitions, the empty list returns before the mode is
// checked. Otherwise mode 3 drops the first entry, and every other mode renames it. Example:
// indices 0,1,2 give "1","2" in mode 3, and "Executive devices","1","2" otherwise.
QStringList SensorValueRoutines::relayPartitionCaptions(const Sensor &device)
{
    Overmind *overmind = Overmind::instance();
    QStringList captions;
    if (overmind) {
        for (int index : overmind->deviceInfo().partitionIndices())
            captions << QString::number(index);
    }
    if (captions.isEmpty())
        return captions;
    if (settingsByte(device, 113) == 3)
        captions.removeFirst();
    else
        captions.first() = Sensor::tr("Executive devices");
    return captions;
}

// The five named types come first and each code follows as its number, so caption i (for i >= 5)
// is codes[i-5].
QStringList SensorValueRoutines::relayZoneTypeCaptions(const QVector<int> &codes)
{
    QStringList captions = {Sensor::tr("SecurityZoneType"), Sensor::tr("AlarmingZoneType"),
                            Sensor::tr("EnterZoneType"), Sensor::tr("FireZoneType"),
                            Sensor::tr("WaterLeakage")};
    for (int code : codes)
        captions << QString::number(code);
    return captions;
}

// Lets callers note the colour and return it in one expression.
QColor SensorValueRoutines::noted(Sensor &device, const QColor &colour)
{
    device.noteColour(colour);
    return colour;
}

// States 0, 2 and 3 map to blue, alarm and warning; state 1 and any other state get no colour.
QColor SensorValueRoutines::channelStateColour(Sensor &device, int state)
{
    switch (state) {
    case 0:
        return noted(device, BlueColour);
    case 2:
        return noted(device, AlarmColour);
    case 3:
        return noted(device, WarningColour);
    default:
        return noted(device, NoColour);
    }
}

// The order of checks matters. A type allowed as a security zone shows an open case as an alarm,
// and this is decided before types 29, 53 and 55, which never colour the case. Every other type
// shows an open case as a warning.
QColor SensorValueRoutines::caseColour(Sensor &device)
{
    const bool open = statusFlags(device) & SensorFlag::CaseOpen;
    const int type = device.type();
    if (isZoneTypeAllowed(type, ZoneSecurity))
        return noted(device, open ? AlarmColour : NoColour);
    if (type == 29 || type == 53 || type == 55)
        return noted(device, NoColour);
    return noted(device, open ? WarningColour : NoColour);
}

// With settings byte 112 equal to 1, low voltage or a main supply fault gives a warning. Otherwise
// only the reserve power state counts, and anything but OK is a warning.
QColor SensorValueRoutines::relayMainPowerColour(Sensor &device)
{
    if (settingsByte(device, 112) == 1) {
        const bool warn = isVoltageLow(device) || isMainSupplyFault(device);
        return noted(device, warn ? WarningColour : NoColour);
    }
    const bool ok = device.reservePowerState() == Sensor::ReservePowerState::OK;
    return noted(device, ok ? NoColour : WarningColour);
}

// "No user" is the list's empty entry (-1) when it has one. A user the table does not hold
// shows as his number: taken for the first user, he could not be chosen.
int SensorValueRoutines::userPosition(const Sensor &device, const QVector<int> &userIds)
{
    // Settings byte 127 holds the owner id. For 0xFF, qMax turns lastIndexOf's -1 into position 0
    // when the list has no -1 entry.
    const int stored = settingsByte(device, 127);
    if (stored == 0xFF)
        return qMax(0, userIds.lastIndexOf(-1));
    return lastPosition(userIds, stored);
}

// Looks for the last 0 id; a list without one also gives position 0.
int SensorValueRoutines::noUserPosition(const QVector<int> &userIds)
{
    return qMax(0, userIds.lastIndexOf(0));
}

bool SensorValueRoutines::isVoltageLow(const Sensor &device)
{
    // Divides by 1000 before comparing: 2099 gives 2.099 and counts as low, while 2100 gives 2.1
    // and does not.
    return device.supplyVoltage() / 1000.0 < 2.1;
}

bool SensorValueRoutines::isMainSupplyFault(const Sensor &device)
{
    return statusFlags(device) & SensorFlag::MainFailed;
}

bool SensorValueRoutines::isLost(const Sensor &device)
{
    return statusFlags(device) & SensorFlag::Lost;
}
