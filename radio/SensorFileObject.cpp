/*
 * Converts radio device records to and from the JSON objects of a saved file. Per-type tables of
 * Field entries say where each value sits in a device's private settings area and how it is
 * encoded. fieldsOf picks the table by device type, and writeFields and readFields walk it through
 * fieldToJson and fieldFromJson. privateSettingsToJson adds messages, valve extras and output
 * records, while reportFromJson and reportFromJsonV102 rebuild a full report and seal it with
 * finishReport. Loop and output blocks are rebuilt on their own, with their JSON keys switched on
 * formatVersion 1.
 */
#include "radio/SensorFileObject.h"

#include "app/FileNumber.h"
#include "app/Storable.h"
#include "link/Crc.h"
#include "radio/DeviceTypes.h"
#include "radio/NameField.h"
#include "radio/Sensor.h"

#include <QJsonArray>
#include <QVersionNumber>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>

namespace {
// Decides both how many bytes a field takes in the area and what JSON number stands for them.
enum class Kind
{
    Byte,
    Bit,
    U16,
    S16,
    U32,    // written as an unsigned number
    Mask32, // written as a signed 32-bit number
    Milli,  // 32-bit, written times 1000
    Float,
    U64,
};

// One entry of a type table: the JSON key, the byte offset into the area, the encoding and, for
// Kind::Bit only, the bit within that byte.
struct Field
{
    const char *key;
    int offset;
    Kind kind;
    int bit;
};

// Shorthands that keep each table entry short; bit stays 0 whenever the kind is not Bit.
constexpr Field byteAt(const char *key, int offset)
{
    return {key, offset, Kind::Byte, 0};
}
constexpr Field bitOf(const char *key, int offset, int bit)
{
    return {key, offset, Kind::Bit, bit};
}
constexpr Field of(const char *key, int offset, Kind kind)
{
    return {key, offset, kind, 0};
}

// Offsets are bytes into the private area: the three S16 thresholds take two bytes each (0, 2, 4),
// and caseOpenCheck is bit 0 of byte 8.
const Field type2Fields[] = {
    of("tempHysteresis", 0, Kind::S16),   of("minTempThreshold", 2, Kind::S16),
    of("maxTempThreshold", 4, Kind::S16), of("tempEvtMode", 6, Kind::U16),
    bitOf("caseOpenCheck", 8, 0),         byteAt("classFireAlarm", 9),
    byteAt("fireAlarmTemperature", 10),
};
// Both flags share byte 0 as bits 0 and 1, and byte 1 is skipped before Mode at 2.
const Field type4Fields[] = {bitOf("EnableSabotage", 0, 0), bitOf("Legacy", 0, 1),
                             of("Mode", 2, Kind::U16)};
const Field type5Fields[] = {bitOf("caseOpenCheck", 0, 0)};
// Shared by types 6, 18 and 26 (see fieldsOf).
const Field motionFields[] = {byteAt("EnergySaveMode", 0), byteAt("Sensitivity", 1),
                              byteAt("Test", 2)};
// The five event enables share byte 22 as bits 0 to 4; reading one back changes only its own bit.
const Field climateFields[] = {
    of("maxTempThreshold", 0, Kind::S16),
    of("minTempThreshold", 2, Kind::S16),
    of("tempHysteresis", 4, Kind::S16),
    of("TemperatureRef", 6, Kind::S16),
    of("maxHumidityThreshold", 8, Kind::S16),
    of("minHumidityThreshold", 10, Kind::S16),
    of("humidityHysteresis", 12, Kind::S16),
    of("HumidityRef", 14, Kind::S16),
    of("maxCOThreshold", 16, Kind::S16),
    of("COHysteresis", 18, Kind::S16),
    of("CORef", 20, Kind::S16),
    bitOf("maxTempEvtEn", 22, 0),
    bitOf("minTempEvtEn", 22, 1),
    bitOf("maxHumidityEvtEn", 22, 2),
    bitOf("minHumidityEvtEn", 22, 3),
    bitOf("maxCOEvtEn", 22, 4),
};
// ControlledPartitions is Mask32, so a mask with its top bit set, such as 0x80000000, is written
// as -2147483648.
const Field keypadFields[] = {
    of("ControlledPartitions", 0, Kind::Mask32),
    byteAt("Button1SecondModeOutGroup", 4),
    byteAt("Button2SecondModeOutGroup", 5),
    bitOf("LawTakeOn", 6, 0),
    bitOf("LawTakeOff", 6, 1),
    bitOf("PermitDisSirenInUsedPart", 6, 2),
    byteAt("UserID", 7),
    byteAt("SilentAlarmMode", 8),
};
// The two Milli fields are written times 1000: a stored 5 appears as 5000, and reading truncates
// the division, so 5999 comes back as 5.
const Field meterFields[] = {
    of("ColdWaterVolumeM3ToPulse", 0, Kind::Milli),
    of("HotWaterVolumeM3ToPulse", 4, Kind::Milli),
    of("highFreqPulsePrice", 8, Kind::U32),
    byteAt("ASRSensorsConfig", 12),
    byteAt("WaterSensorType", 13),
    byteAt("WaterSensor2Type", 14),
    byteAt("StabilizatorMode", 15),
    byteAt("WaterSensorPollPeriod", 16),
};
// Six flags packed into bits 0 to 5 of byte 0, with byte 1 skipped before the two limits.
const Field tiltFields[] = {
    bitOf("EnableAccel", 0, 0),
    bitOf("EnableTilt", 0, 1),
    bitOf("EnableFix", 0, 2),
    bitOf("EnergySaveMode", 0, 3),
    bitOf("FixateCurrentState", 0, 4),
    bitOf("EnableDryReed", 0, 5),
    byteAt("MaxAngle", 2),
    byteAt("MaxAccel", 3),
};
// The single float is clamped to the float range on reading; NaN or infinity becomes 0.
const Field pulseFields[] = {of("WaterVolumeM3ToPulse", 0, Kind::Float)};
const Field beamFields[] = {
    bitOf("DetectionRange", 0, 0), bitOf("DetectionTime", 0, 1), bitOf("BlackBodyModFilter", 0, 2),
    bitOf("ActiveMode", 0, 3),     bitOf("Attention_1", 0, 4),   bitOf("Attention_2", 0, 5),
};
// Only bit 5 of byte 0, the same place the tilt table gives EnableDryReed.
const Field reedFields[] = {bitOf("EnableDryReed", 0, 5)};
const Field outdoorFields[] = {
    byteAt("TEST_IK", 0),        byteAt("FAR_ZONE_ENABLE", 1), byteAt("NEAR_ZONE_ENABLE", 2),
    byteAt("LEVEL_FAR_ZONE", 3), byteAt("LEVEL_NEAR_ZONE", 4), bitOf("EnergySaveMode", 5, 0),
};
// Type 57 also keeps one output record from offset 0 (outputCount gives 1), and readOutputs writes
// that record after these fields are read.
const Field powerRelayFields[] = {byteAt("overcurrentThreshold", 96),
                                  byteAt("undervoltageThreshold", 97),
                                  byteAt("overvoltageThreshold", 98)};
// The 64 message words go from offset 8 up to 8 + 64 × 2 = 136, where breakMessageByTakeOff
// follows; they are handled by writeMessages and readMessages.
const Field messengerFields[] = {byteAt("liftOffProtectEnable", 0),
                                 of("EnableEvents", 4, Kind::U32),
                                 byteAt("breakMessageByTakeOff", 136)};
// The entries are not in offset order. Bytes 0 to 18 hold usedDzSensors and serviceTime, which
// writeValveExtras and readValveExtras handle.
const Field valveFields[] = {
    byteAt("dzLoopBreakControl", 26),   byteAt("valve1InitialState", 27),
    byteAt("valve2InitialState", 28),   byteAt("waterCounterPollPeriod", 25),
    byteAt("waterCounterType", 24),     of("waterInVolumeLToPulse", 20, Kind::U32),
    of("countr1Serial", 32, Kind::U64), of("countr2Serial", 40, Kind::U64),
};

// Offsets here are into one s_OutputModeSett, not into the area; outputsToJson and readOutput
// apply them to a copied record.
const Field outputFields[] = {
    of("Mode", 88, Kind::U16),
    of("TakeOnMask", 0, Kind::Mask32),
    of("TakeOffMask", 4, Kind::Mask32),
    of("NotTakeMask", 8, Kind::Mask32),
    of("FireMask", 12, Kind::Mask32),
    of("AlarmMask", 16, Kind::Mask32),
    of("WaterLeakage", 20, Kind::Mask32),
    of("EnableEvents", 40, Kind::Mask32),
    of("SelectedPartitions", 44, Kind::Mask32),
    byteAt("tactic", 48),
    bitOf("OutEventsToJournal", 49, 0),
    of("Hyst", 56, Kind::U16),
    of("IntTempRef", 58, Kind::S16),
    of("RefSensAddr", 60, Kind::U16),
    of("FeedbackSensAddr", 62, Kind::U16),
    bitOf("InversionOut", 64, 0),
    of("EnableMask", 72, Kind::Mask32),
    of("DisableMask", 76, Kind::Mask32),
    byteAt("OutGroupNumber", 80),
    bitOf("AllowSmsControl", 81, 0),
    bitOf("AllowCallControl", 81, 1),
    bitOf("AllowKeychainControl", 81, 2),
};

// A table's start and length; {nullptr, 0} makes the read and write loops do nothing.
struct FieldList
{
    const Field *begin;
    int count;
};

// Takes the count from the array type, so it always matches the table.
template <int N> FieldList listOf(const Field (&fields)[N])
{
    return {fields, N};
}

// Several types share one table. Any other type gets an empty list, so only its messages, valve
// extras or outputs travel through the file.
FieldList fieldsOf(int type)
{
    switch (type) {
    case 2:
        return listOf(type2Fields);
    case 4:
        return listOf(type4Fields);
    case 5:
        return listOf(type5Fields);
    case 6:
    case 18:
    case 26:
        return listOf(motionFields);
    case 10:
    case 31:
        return listOf(climateFields);
    case 11:
        return listOf(keypadFields);
    case 13:
        return listOf(meterFields);
    case 16:
    case 24:
        return listOf(tiltFields);
    case 19:
        return listOf(pulseFields);
    case 21:
    case 22:
        return listOf(beamFields);
    case 25:
        return listOf(reedFields);
    case 27:
    case 28:
        return listOf(outdoorFields);
    case 57:
        return listOf(powerRelayFields);
    case 65:
        return listOf(messengerFields);
    case DeviceType::ValveController:
        return listOf(valveFields);
    default:
        return {nullptr, 0};
    }
}

// Number of s_OutputModeSett records placed back to back from offset 0 of the area; type 7 has
// two, the second starting at OutputSize.
int outputCount(int type)
{
    switch (type) {
    case 7:
    case 14:
    case 15:
    case 23:
        return 2;
    case 20:
    case 49:
    case 50:
    case 57:
    case 69:
        return 1;
    default:
        return 0;
    }
}

constexpr int OutputSize = int(sizeof(s_OutputModeSett));
// Mode value of an unused output slot: such slots are left out of the file and are what
// readOutputs fills every slot with first.
constexpr quint16 AbsentOutputMode = 0xFFFF;
// Type 65 keeps 64 16-bit message words starting at byte 8 of its area.
constexpr int MessageCount = 64;
constexpr int MessagesOffset = 8;
// The valve controller's two 64-bit usedDzSensors entries at offsets 0 and 8.
constexpr int UsedDzSensorsCount = 2;

// memcpy lets offsets be unaligned for T; bytes are taken in host order.
template <typename T> T load(const quint8 *area, int offset)
{
    T value;
    std::memcpy(&value, area + offset, sizeof(T));
    return value;
}

// Same as load: an unaligned write in host byte order.
template <typename T> void put(quint8 *area, int offset, T value)
{
    std::memcpy(area + offset, &value, sizeof(T));
}

// A number of the file as a double that a 64-bit integer can take without overflow.
qint64 clampedWhole(double number)
{
    // NaN and the infinities become 0.
    if (!std::isfinite(number))
        return 0;
    // Truncates toward zero, so -2.7 becomes -2.
    number = std::trunc(number);
    // 9.2e18 is just under 2^63 (about 9.223e18), so the cast below is always defined; larger
    // magnitudes give 0 rather than the nearest limit.
    if (number >= 9.2e18 || number <= -9.2e18)
        return 0;
    return qint64(number);
}

// Encodes one field per its kind; the returned number is what fieldFromJson takes back.
QJsonValue fieldToJson(const quint8 *area, const Field &field)
{
    switch (field.kind) {
    case Kind::Byte:
        return int(area[field.offset]);
    case Kind::Bit:
        // A bit is written as the integer 0 or 1; flag() accepts that as well as true or false.
        return (area[field.offset] >> field.bit) & 1;
    case Kind::U16:
        return int(load<quint16>(area, field.offset));
    case Kind::S16:
        return int(load<qint16>(area, field.offset));
    case Kind::U32:
        // Widened to 64 bits so 0xFFFFFFFF is written as 4294967295, not -1.
        return qint64(load<quint32>(area, field.offset));
    case Kind::Mask32:
        return qint32(load<quint32>(area, field.offset));
    case Kind::Milli:
        // Widened before the multiplication, so 4294967295 × 1000 does not overflow 32 bits.
        return qint64(load<quint32>(area, field.offset)) * 1000;
    case Kind::Float:
        return double(load<float>(area, field.offset));
    case Kind::U64:
        return FileNumber::of(load<quint64>(area, field.offset));
    }
    // Only reached for a kind outside the enum, giving a null value.
    return QJsonValue();
}

// A key missing from the object reads as 0 (or false), so absent keys zero their field; a Bit
// entry touches only its own bit.
void fieldFromJson(quint8 *area, const Field &field, const QJsonValue &value)
{
    switch (field.kind) {
    case Kind::Byte:
        area[field.offset] = quint8(value.toInt());
        break;
    case Kind::Bit: {
        const quint8 mask = quint8(1u << field.bit);
        area[field.offset] = SensorFileObject::flag(value) ? (area[field.offset] | mask)
                                                           : (area[field.offset] & ~mask);
        break;
    }
    case Kind::U16:
    // One write serves both: the cast to 16 bits keeps two's complement, so -5 is stored as 0xFFFB
    // and S16 reads it back as -5; wider numbers wrap.
    case Kind::S16:
        put(area, field.offset, quint16(value.toInt()));
        break;
    case Kind::U32:
    case Kind::Mask32:
        // The cast keeps the low 32 bits, so the signed form Mask32 writes, such as -1, returns to
        // 0xFFFFFFFF once wholeNumber yields that number.
        put(area, field.offset, quint32(SensorFileObject::wholeNumber(value)));
        break;
    case Kind::Milli:
        // Divides by 1000 and truncates: 2500 becomes 2.
        put(area, field.offset, quint32(clampedWhole(value.toDouble() / 1000.0)));
        break;
    case Kind::Float: {
        const double number = value.toDouble();
        const double limit = double(std::numeric_limits<float>::max());
        // Clamped to ±FLT_MAX so the narrowing to float stays finite; non-finite input stores 0.
        put(area, field.offset, float(std::isfinite(number) ? qBound(-limit, number, limit) : 0.0));
        break;
    }
    case Kind::U64:
        put(area, field.offset, FileNumber::word(value));
        break;
    }
}

// One key per table entry.
void writeFields(QJsonObject &object, const quint8 *area, FieldList fields)
{
    for (int i = 0; i < fields.count; ++i)
        object.insert(QLatin1String(fields.begin[i].key), fieldToJson(area, fields.begin[i]));
}

// Every entry is written whether or not the object has its key, as fieldFromJson describes.
void readFields(quint8 *area, FieldList fields, const QJsonObject &object)
{
    for (int i = 0; i < fields.count; ++i)
        fieldFromJson(area, fields.begin[i], object.value(QLatin1String(fields.begin[i].key)));
}

// Each record is copied out of the area before its fields are read, since the area need not be
// aligned for the struct. Absent slots are skipped, so the array can have gaps, and each element
// carries its id.
QJsonArray outputsToJson(int type, const quint8 *area)
{
    QJsonArray outs;
    for (int index = 0; index < outputCount(type); ++index) {
        s_OutputModeSett output;
        std::memcpy(&output, area + index * OutputSize, sizeof(output));
        if (output.Mode == AbsentOutputMode)
            continue;
        QJsonObject object;
        // The output's own reference, also while a climate device feeds it: the file holds
        // the record as it is, and reads back the same.
        writeFields(object, reinterpret_cast<const quint8 *>(&output), listOf(outputFields));
        object.insert(QStringLiteral("id"), index);
        outs.append(object);
    }
    return outs;
}

// All 64 words are written, zeros included.
void writeMessages(QJsonObject &object, const quint8 *area)
{
    QJsonArray messages;
    for (int k = 0; k < MessageCount; ++k)
        messages.append(int(load<quint16>(area, MessagesOffset + 2 * k)));
    object.insert(QStringLiteral("messages"), messages);
}

// The service day is the byte at 18 and the minute the 16-bit word at 16; the two sensor serials
// are the 64-bit words at 0 and 8.
void writeValveExtras(QJsonObject &object, const quint8 *area)
{
    object.insert(QStringLiteral("serviceTime"),
                  QJsonObject{{QStringLiteral("day"), int(area[18])},
                              {QStringLiteral("minute"), int(load<quint16>(area, 16))}});
    object.insert(
        QStringLiteral("usedDzSensors"),
        QJsonArray{FileNumber::of(load<quint64>(area, 0)), FileNumber::of(load<quint64>(area, 8))});
}

// Every slot is first marked absent and then filled from "outs".
void readOutputs(int type, quint8 *area, const QJsonObject &sensorObject)
{
    const int count = outputCount(type);
    // An output the writer left out was absent on the device.
    for (int index = 0; index < count; ++index) {
        s_OutputModeSett absent;
        std::memset(&absent, 0, sizeof(absent));
        absent.Mode = AbsentOutputMode;
        std::memcpy(area + index * OutputSize, &absent, sizeof(absent));
    }
    const QJsonArray outs = sensorObject.value(QLatin1String("outs")).toArray();
    for (int position = 0; position < outs.size(); ++position) {
        const QJsonObject element = outs.at(position).toObject();
        // Older files may leave out the id: the position stands for it.
        const QJsonValue idValue = element.value(QLatin1String("id"));
        const qint64 index =
            idValue.isUndefined() ? position : SensorFileObject::wholeNumber(idValue);
        // Negative or too-large ids are dropped; for a duplicate id, the later element wins.
        if (index < 0 || index >= count)
            continue;
        // readOutput zeroes the record first, so an element without "Mode" gets Mode 0 rather than
        // the absent value.
        const s_OutputModeSett output = SensorFileObject::readOutput(element);
        std::memcpy(area + index * OutputSize, &output, sizeof(output));
    }
}

// A missing serviceTime gives zeros; usedDzSensors entries past the second are ignored, and
// missing ones leave the zero readPrivateSettings put there.
void readValveExtras(quint8 *area, const QJsonObject &sensorObject)
{
    const QJsonObject service = sensorObject.value(QLatin1String("serviceTime")).toObject();
    area[18] = quint8(service.value(QLatin1String("day")).toInt());
    put(area, 16, quint16(service.value(QLatin1String("minute")).toInt()));
    const QJsonArray used = sensorObject.value(QLatin1String("usedDzSensors")).toArray();
    for (int i = 0; i < UsedDzSensorsCount && i < used.size(); ++i)
        put(area, 8 * i, FileNumber::word(used.at(i)));
}

// Entries beyond 64 are ignored; missing ones stay zero.
void readMessages(quint8 *area, const QJsonObject &sensorObject)
{
    const QJsonArray messages = sensorObject.value(QLatin1String("messages")).toArray();
    for (int k = 0; k < MessageCount && k < messages.size(); ++k)
        put(area, MessagesOffset + 2 * k, quint16(messages.at(k).toInt()));
}

// A missing or zero version becomes 1, which putVersion stores as major 0, minor 1.
quint16 versionOrOne(const QJsonValue &value)
{
    const quint16 version = quint16(value.toInt());
    return version == 0 ? 1 : version;
}

// High byte major, low byte minor: 287 (0x011F) gives 1 and 31.
void putVersion(quint8 &major, quint8 &minor, quint16 version)
{
    major = quint8(version >> 8);
    minor = quint8(version & 0xFF);
}

// Marks the device out of contact with only its serial known, and seals the report.
void finishReport(s_FullSensorData &report)
{
    // Replaces all other status flags with bit 6 alone; the serial is the only status value taken
    // from the settings.
    report.status.flags = 1u << 6;
    report.status.serialNumber = report.settings.dwSerial;
    // The name checksum covers the whole name field and goes into the first four bytes of
    // reserved64.
    const quint32 nameCrc = crc32Stm(report.name, NameFieldSize);
    std::memcpy(report.reserved64, &nameCrc, sizeof(nameCrc));
    // Computed last, over every byte before crc32, so it covers the status, the name checksum and
    // all settings written above.
    report.crc32 = crc32Stm(&report, offsetof(s_FullSensorData, crc32));
}

// Unlike putRadioName, the text is taken by utf8Prefix without escaping, and 0 is passed where
// putRadioName passes 0xFF.
void putPlainName(quint8 *field, const QString &name)
{
    fillNameField(field, utf8Prefix(name, NameFieldTextBytes), 0);
}
} // namespace

qint64 SensorFileObject::wholeNumber(const QJsonValue &value)
{
    return FileNumber::whole(value);
}

// A bool is taken as is; any other value uses the lowest bit of its integer, so 2 reads false, 3
// true, and a missing key false.
bool SensorFileObject::flag(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    return value.toInt() & 1;
}

void SensorFileObject::putRadioName(quint8 *field, const QString &name)
{
    fillNameField(field, escapedUtf8Prefix(name, NameFieldTextBytes), 0xFF);
}

// The private area comes from the device's held settings block.
QJsonObject SensorFileObject::privateSettingsToJson(const Sensor &device)
{
    const int type = device.type();
    const quint8 *area = device.settingsData()->settings.privateSettings.raw;
    QJsonObject object;
    // For this type the common fields go into the "sensor" object too, where readCommonSettings
    // looks for them.
    if (type == DeviceType::KeyContactModule) {
        const s_SensorCommonSettings &common = device.settingsData()->settings.common;
        object.insert(QStringLiteral("kcMode"), int(common.ZoneType));
        object.insert(QStringLiteral("kcPartition"), int(common.Partition));
        object.insert(QStringLiteral("inputOperatingMode"), int(common.inputOperatingMode));
        object.insert(QStringLiteral("mainPowerSupply"), int(common.mainPowerSupply));
    }
    writeFields(object, area, fieldsOf(type));
    // For type 2 below firmware 1.31 the table's values are overwritten with 0 and 60, whatever
    // the bytes hold.
    if (type == 2 && device.firmwareVersion() < QVersionNumber(1, 31)) {
        // Older firmware has no fire class; the file carries the factory values.
        object.insert(QStringLiteral("classFireAlarm"), 0);
        object.insert(QStringLiteral("fireAlarmTemperature"), 60);
    }
    if (type == 65)
        writeMessages(object, area);
    if (type == DeviceType::ValveController)
        writeValveExtras(object, area);
    // "outs" is left out entirely when no slot is in use or the type has none.
    const QJsonArray outs = outputsToJson(type, area);
    if (!outs.isEmpty())
        object.insert(QStringLiteral("outs"), outs);
    return object;
}

// The whole area is zeroed first, so bytes outside every table read back as 0.
void SensorFileObject::readPrivateSettings(int type, u_RFDevPrivateSettings &area,
                                           const QJsonObject &sensorObject)
{
    std::memset(&area, 0, sizeof(area));
    quint8 *bytes = area.raw;
    readFields(bytes, fieldsOf(type), sensorObject);
    // Without the key, readFields wrote 0; 60 is put in its place.
    if (type == 2 && !sensorObject.contains(QLatin1String("fireAlarmTemperature")))
        bytes[10] = 60;
    if (type == 65)
        readMessages(bytes, sensorObject);
    if (type == DeviceType::ValveController)
        readValveExtras(bytes, sensorObject);
    // Outputs go last, so their slots from offset 0 take precedence over any bytes the steps above
    // wrote there.
    readOutputs(type, bytes, sensorObject);
}

// Only KeyContactModule takes common fields from here; for others `common` is left as the caller
// filled it.
void SensorFileObject::readCommonSettings(int type, s_SensorCommonSettings &common,
                                          const QJsonObject &sensorObject)
{
    if (type != DeviceType::KeyContactModule)
        return;
    common.ZoneType = quint16(sensorObject.value(QLatin1String("kcMode")).toInt());
    common.Partition = quint16(sensorObject.value(QLatin1String("kcPartition")).toInt());
    common.inputOperatingMode =
        quint8(sensorObject.value(QLatin1String("inputOperatingMode")).toInt());
    // Any nonzero value stores 1.
    common.mainPowerSupply = sensorObject.value(QLatin1String("mainPowerSupply")).toInt() ? 1 : 0;
}

// Starts from all zeros, so every key missing from `output` leaves its field 0.
s_OutputModeSett SensorFileObject::readOutput(const QJsonObject &output)
{
    s_OutputModeSett settings;
    std::memset(&settings, 0, sizeof(settings));
    readFields(reinterpret_cast<quint8 *>(&settings), listOf(outputFields), output);
    return settings;
}

// The report is zeroed and `id` is set before the type check, so both are set even when false is
// returned. A missing bType reads as 0 and is refused, as is a loop.
bool SensorFileObject::reportFromJson(const QJsonObject &object, s_FullSensorData &report, int &id)
{
    const int type = object.value(QLatin1String("bType")).toInt();
    std::memset(&report, 0, sizeof(report));
    id = int(wholeNumber(object.value(QLatin1String("id"))));
    if (type == 0 || type == DeviceType::Loop)
        return false;
    putRadioName(report.name, object.value(QLatin1String("name")).toString());
    s_SensorSettings &s = report.settings;
    // Only the bell and enable bits of the common flags come from the file.
    s.common.flags = quint8(
        (flag(object.value(QLatin1String("BellEnable"))) ? SensorSettingFlag::BellEnable : 0) |
        (flag(object.value(QLatin1String("Enable"))) ? SensorSettingFlag::Enable : 0));
    s.common.LedMode = quint16(object.value(QLatin1String("LedMode")).toInt());
    s.common.Partition = quint16(object.value(QLatin1String("Partition")).toInt());
    s.common.ZoneType = quint16(object.value(QLatin1String("ZoneType")).toInt());
    s.bType = quint8(type);
    s.dwSerial = quint32(wholeNumber(object.value(QLatin1String("dwSerial"))));
    s.networkDeviceType = quint8(object.value(QLatin1String("networkDeviceType")).toInt());
    putVersion(s.hardwareMajor, s.hardwareMinor,
               versionOrOne(object.value(QLatin1String("HardwareVersion"))));
    putVersion(s.firmwareMajor, s.firmwareMinor,
               versionOrOne(object.value(QLatin1String("FirmwareVersion"))));
    // The private area is filled before the common fields; finishReport runs last because its
    // checksums cover everything above.
    const QJsonObject sensorObject = object.value(QLatin1String("sensor")).toObject();
    readPrivateSettings(type, s.privateSettings, sensorObject);
    readCommonSettings(type, s.common, sensorObject);
    finishReport(report);
    return true;
}

// Reads objects with Id, Label, ExtraData and CoordData keys. Here the private area comes whole
// from base64 ExtraData: longer data is cut to the area's size and shorter data leaves the rest
// zero. Versions get no default of 1, and no type is refused.
void SensorFileObject::reportFromJsonV102(const QJsonObject &object, s_FullSensorData &report,
                                          int &id)
{
    std::memset(&report, 0, sizeof(report));
    id = int(wholeNumber(object.value(QLatin1String("Id"))));
    putRadioName(report.name, object.value(QLatin1String("Label")).toString());
    s_SensorSettings &s = report.settings;
    s.common.flags =
        quint8((flag(object.value(QLatin1String("Bell"))) ? SensorSettingFlag::BellEnable : 0) |
               (flag(object.value(QLatin1String("Enabled"))) ? SensorSettingFlag::Enable : 0));
    s.common.LedMode = quint16(object.value(QLatin1String("LED")).toInt());
    s.common.Partition = quint16(object.value(QLatin1String("Partition")).toInt());
    s.common.ZoneType = quint16(object.value(QLatin1String("ZoneType")).toInt());
    const QByteArray extra =
        QByteArray::fromBase64(object.value(QLatin1String("ExtraData")).toString().toLatin1());
    std::memcpy(s.privateSettings.raw, extra.constData(),
                size_t(qMin(extra.size(), int(sizeof(s.privateSettings.raw)))));
    s.bType = quint8(object.value(QLatin1String("CoordDatabType")).toInt());
    s.networkDeviceType = quint8(object.value(QLatin1String("CoordDatanetworkDeviceType")).toInt());
    putVersion(s.hardwareMajor, s.hardwareMinor,
               quint16(object.value(QLatin1String("CoordDatabHWVer")).toInt()));
    putVersion(s.firmwareMajor, s.firmwareMinor,
               quint16(object.value(QLatin1String("CoordDatabSWVer")).toInt()));
    s.dwSerial = quint32(wholeNumber(object.value(QLatin1String("CoordDatabdwSerial"))));
    finishReport(report);
}

// formatVersion 1 uses capitalised or differently named keys. Only the partition, zone type, two
// flags and name are filled; the rest stays zero, and no checksum is computed.
s_FullLoopData SensorFileObject::loopReportFromJson(const QJsonObject &object, int formatVersion)
{
    const bool v1 = formatVersion == 1;
    s_FullLoopData report;
    std::memset(&report, 0, sizeof(report));
    s_LoopSettings &s = report.loop.settings;
    s.Partition = quint16(object.value(QLatin1String("Partition")).toInt());
    s.ZoneType = quint16(object.value(QLatin1String("ZoneType")).toInt());
    const bool bell = flag(object.value(QLatin1String(v1 ? "Bell" : "BellEnable")));
    const bool enabled = flag(object.value(QLatin1String(v1 ? "Enabled" : "Enable")));
    s.flags = quint8((bell ? SensorSettingFlag::BellEnable : 0) |
                     (enabled ? SensorSettingFlag::Enable : 0));
    putPlainName(report.name, object.value(QLatin1String(v1 ? "Name" : "name")).toString());
    return report;
}

s_ExtMemDataOutput SensorFileObject::outputBlockFromJson(const QJsonObject &object,
                                                         int formatVersion)
{
    const bool v1 = formatVersion == 1;
    // Picks the version 1 key or the later one for fields whose name changed.
    const auto key = [v1](const char *v2Key, const char *v1Key) {
        return QLatin1String(v1 ? v1Key : v2Key);
    };
    s_ExtMemDataOutput block;
    std::memset(&block, 0, sizeof(block));
    putPlainName(block.name, object.value(key("name", "Name")).toString());
    // Computed after the name is written, over the whole field including padding.
    block.nameCrc = crc32Stm(block.name, NameFieldSize);
    s_OutputModeSett &m = block.mode;
    const auto mask = [&object](QLatin1String name) {
        return quint32(wholeNumber(object.value(name)));
    };
    m.TakeOnMask = mask(key("TakeOnMask", "OutMaskTakeOnMask"));
    m.TakeOffMask = mask(key("TakeOffMask", "OutMaskTakeOffMask"));
    m.NotTakeMask = mask(key("NotTakeMask", "OutMaskNotTakeMask"));
    m.FireMask = mask(key("FireMask", "OutMaskFireMask"));
    m.AlarmMask = mask(key("AlarmMask", "OutMaskAlarmMask"));
    m.WaterLeakage = mask(key("WaterLeakage", "OutMaskWaterLeakage"));
    m.EnableEvents = mask(QLatin1String("EnableEvents"));
    m.SelectedPartitions = mask(QLatin1String("SelectedPartitions"));
    // Version 1 objects leave tactic at 0.
    if (!v1)
        m.tactic = quint8(object.value(QLatin1String("tactic")).toInt());
    m.journalFlags = flag(object.value(QLatin1String("OutEventsToJournal")))
                         ? OutputFlag::OutEventsToJournal
                         : 0;
    m.Hyst = quint16(object.value(QLatin1String("Hyst")).toInt());
    // The writer names the reference "IntTempRef"; older files call it "Ref".
    const QJsonValue reference = !v1 && object.contains(QLatin1String("IntTempRef"))
                                     ? object.value(QLatin1String("IntTempRef"))
                                     : object.value(QLatin1String("Ref"));
    m.IntTempRef = qint16(reference.toInt());
    m.RefSensAddr = quint16(object.value(QLatin1String("RefSensAddr")).toInt());
    m.FeedbackSensAddr = quint16(object.value(QLatin1String("FeedbackSensAddr")).toInt());
    m.inversionFlags =
        flag(object.value(QLatin1String("InversionOut"))) ? OutputFlag::InversionOut : 0;
    m.EnableMask = mask(key("EnableMask", "Enable"));
    m.DisableMask = mask(key("DisableMask", "Disable"));
    m.OutGroupNumber = quint8(object.value(QLatin1String("OutGroupNumber")).toInt());
    m.controlFlags = quint8(
        (flag(object.value(QLatin1String("AllowSmsControl"))) ? OutputFlag::AllowSmsControl : 0) |
        (flag(object.value(QLatin1String("AllowCallControl"))) ? OutputFlag::AllowCallControl : 0) |
        (flag(object.value(QLatin1String("AllowKeychainControl")))
             ? OutputFlag::AllowKeychainControl
             : 0));
    m.Mode = quint16(object.value(QLatin1String("Mode")).toInt());
    const quint16 version = settingsVersionFromJson(object.value(QLatin1String("settingsVersion")));
    // The low byte of the settings version is the compatible version and the high byte the
    // critical one.
    block.compatibleVersion = quint8(version & 0xFF);
    block.criticalVersion = quint8(version >> 8);
    return block;
}
