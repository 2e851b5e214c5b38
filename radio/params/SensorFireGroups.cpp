// Groups of the fire detectors: smoke, call point, heat and flame.
#include "radio/Sensor.h"
#include "radio/params/SensorOptionLists.h"
#include "radio/params/SensorValueRoutines.h"

#include <QVersionNumber>
#include <limits>

namespace {
using R = SensorValueRoutines;
using Node = Sensor::SensorProperty;

const QVector<int> FireClassCodes{0, 1, 2, 3, 9, 10, 11, 12, 13, 19};
const QVector<int> TemperatureModes{0, 1, 2, 3};
// Offsets into the device settings record. The three threshold words hold signed hundredths of a
// degree, the mode is a word, and the class and alarm temperature are single bytes.
constexpr int HysteresisOffset = 120;
constexpr int MinThresholdOffset = 122;
constexpr int MaxThresholdOffset = 124;
constexpr int TemperatureModeOffset = 126;
constexpr int FireClassOffset = 129;
constexpr int FireTemperatureOffset = 130;
// The Flarex switches are one byte of bits at this offset, and bit n is read and written by
// flameBit and setFlameBit.
constexpr int FlameBitsOffset = 120;

// The class and alarm-temperature rows are built and refreshed only for firmware 1.31 or later.
bool hasFireClass(const Sensor &device)
{
    return device.firmwareVersion() >= QVersionNumber(1, 31);
}

// The fire-alarm temperature a fixed class prescribes; 0 for a custom class or no class.
int classTemperature(int code)
{
    // Only codes 0–3 and 10–13 prescribe a temperature. For example, 12 % 10 = 2 and 12 ≤ 13 give
    // 70, and 10 gives 60 like 0 does. Code 19 falls to the default and gives 0, and so does 9,
    // which leaves the stored temperature alone.
    switch (code % 10) {
    case 0:
        return code > 13 ? 0 : 60;
    case 1:
        return code > 13 ? 0 : 65;
    case 2:
        return code > 13 ? 0 : 70;
    case 3:
        return code > 13 ? 0 : 80;
    default:
        return 0;
    }
}

int wholeDegrees(const Sensor &device, int offset)
{
    // The cast to qint16 keeps negative readings, and the division truncates toward zero. For
    // example, 0xF060 (−4000) gives −40, and 2599 gives 25.
    return qint16(R::settingsWord(device, offset)) / 100;
}

// The view keeps edits within the row's limits; anything else must not overflow the field.
quint16 hundredths(const QVariant &value)
{
    // Whole degrees become hundredths in 64 bits, so no product can overflow before clamping. For
    // example, 25 becomes 2500, and −30 becomes −3000, which is stored as the word 62536. A value
    // of 400 becomes 40000, which clamps to 32767.
    const qint64 scaled = qint64(value.toInt()) * 100;
    return quint16(qint16(qBound<qint64>(std::numeric_limits<qint16>::min(), scaled,
                                         std::numeric_limits<qint16>::max())));
}

// True when the stored mode word equals either argument. Callers use modes 1 and 3 to allow the
// maximum and modes 2 and 3 to allow the minimum, so mode 3 allows both.
bool mode(const Sensor &device, int a, int b)
{
    const int m = R::settingsWord(device, TemperatureModeOffset);
    return m == a || m == b;
}

bool flameBit(const Sensor &device, int bit)
{
    return (R::settingsByte(device, FlameBitsOffset) >> bit) & 1;
}

void setFlameBit(Sensor &device, int bit, bool on)
{
    // Read-modify-write changes one bit and leaves the other five switches as they were. Each
    // change is stored at once.
    const quint8 byte = R::settingsByte(device, FlameBitsOffset);
    R::setSettingsByte(device, FlameBitsOffset,
                       on ? quint8(byte | (1u << bit)) : quint8(byte & ~(1u << bit)));
    device.store();
}
} // namespace

Sensor::SensorProperty Sensor::dipGroup()
{
    // The getters capture this raw pointer, so the returned nodes must not be used after the
    // sensor is destroyed.
    Sensor *self = this;
    Node fire = Node::readOnlyEnumeration(
        QStringLiteral("Fire"), tr("Fire", "dip sensor"),
        [self] { return QVariant(R::statusFlags(*self) & SensorFlag::Fire ? 1 : 0); },
        &SensorOptionLists::fireStates);
    // The row colour is the alarm colour while the fire flag is set and no colour otherwise,
    // passed through R::noted.
    fire.colourGetter = [self] {
        return R::noted(*self,
                        R::statusFlags(*self) & SensorFlag::Fire ? R::AlarmColour : R::NoColour);
    };
    Node dust = Node::readOnlyInteger(QStringLiteral("Dust"), tr("Dust"), QStringLiteral(" %"),
                                      [self] { return QVariant(int(R::statusWord(*self, 0))); });
    // The status word holds thousandths. For example, 2500 is shown as 2.5 with one decimal.
    Node smoke = Node::readOnlyReal(QStringLiteral("Smoke"), tr("Smoke"), tr(" dBm"),
                                    [self] { return QVariant(R::statusWord(*self, 2) / 1000.0); });
    smoke.decimals = 1;
    Node error = Node::readOnlyEnumeration(
        QStringLiteral("dipError"), tr("Sensor error", "dip sensor"),
        [self] {
            // Word 4 is the low half and word 6 the high half. For example, 0x0005 and 0x0001
            // combine to 65541.
            const quint32 code =
                quint32(R::statusWord(*self, 4)) | (quint32(R::statusWord(*self, 6)) << 16);
            // A code too wide for a position shows no text.
            return code > quint32(std::numeric_limits<int>::max()) ? QVariant()
                                                                   : QVariant(int(code));
        },
        &SensorOptionLists::smokeChamberErrors);
    return Node::group(QStringLiteral("dip_group"), tr("DIP"), {fire, dust, smoke, error});
}

Sensor::SensorProperty Sensor::iprGroup()
{
    Sensor *self = this;
    // Both rows share this getter, so the status and the button always show the same flag, each
    // with its own captions.
    const auto pressed = [self] {
        return QVariant(R::statusFlags(*self) & SensorFlag::ManualFireAlarm ? 1 : 0);
    };
    Node status = Node::readOnlyEnumeration(QStringLiteral("status"), tr("Status", "IPR"), pressed,
                                            QStringList{tr("Normal", "IPR"), tr("Fire", "IPR")});
    status.colourGetter = [self] {
        return R::noted(*self, R::statusFlags(*self) & SensorFlag::ManualFireAlarm ? R::AlarmColour
                                                                                   : R::NoColour);
    };
    Node button = Node::readOnlyEnumeration(QStringLiteral("button"), tr("Button"), pressed,
                                            &SensorOptionLists::buttonStates);
    return Node::group(QStringLiteral("ipr_group"), tr("Button", "IPR"), {status, button});
}

Sensor::SensorProperty Sensor::ipGroup()
{
    Sensor *self = this;
    const QString degrees = QStringLiteral(" \u2103");
    std::vector<Node> children;
    // The current temperature comes from status word 0 in signed hundredths, truncated to whole
    // degrees.
    children.push_back(
        Node::readOnlyInteger(QStringLiteral("Temperature"), tr("Temperature"), degrees,
                              [self] { return QVariant(qint16(R::statusWord(*self, 0)) / 100); }));

    // The class and alarm-temperature rows exist only on newer firmware. refreshIpProperties also
    // finds them missing on older firmware and stops there.
    const bool withClass = hasFireClass(*this);
    if (withClass) {
        children.push_back(Node::enumeration(
            QStringLiteral("classFireAlarm"), tr("Detector class"),
            [self] {
                // The stored class code is turned into its position in FireClassCodes, and that
                // list is also the row's value list.
                return QVariant(
                    R::lastPosition(FireClassCodes, R::settingsByte(*self, FireClassOffset)));
            },
            [self](const QVariant &value) {
                const int code = value.toInt();
                // For example, choosing code 12 writes 12 to the class byte and 70 to the
                // temperature byte, then stores once. Choosing 9 or 19 writes only the class.
                R::setSettingsByte(*self, FireClassOffset, quint8(code));
                // A fixed class prescribes its alarm temperature: both go in the one record.
                if (const int prescribed = classTemperature(code))
                    R::setSettingsByte(*self, FireTemperatureOffset, quint8(prescribed));
                self->store();
            },
            &SensorOptionLists::fireClasses, [] { return FireClassCodes; }));
        children.push_back(Node::integer(
            QStringLiteral("fireAlarmTemperature"), tr("Fire Alarm threshold"), degrees,
            [self] { return QVariant(int(R::settingsByte(*self, FireTemperatureOffset))); },
            [self](const QVariant &value) {
                // The row offers 51 to 85 degrees, and the value is written as a single unsigned
                // byte.
                R::setSettingsByte(*self, FireTemperatureOffset, quint8(value.toInt()));
                self->store();
            },
            51, 85));
    }

    children.push_back(Node::enumeration(
        QStringLiteral("temperature_event_mode"), tr("Notification mode"),
        [self] {
            return QVariant(
                R::lastPosition(TemperatureModes, R::settingsWord(*self, TemperatureModeOffset)));
        },
        [self](const QVariant &value) {
            // The mode is stored as a full word. Changing it does not rebuild the threshold
            // setters; refreshIpProperties does that.
            R::setSettingsWord(*self, TemperatureModeOffset, quint16(value.toInt()));
            self->store();
        },
        &SensorOptionLists::temperatureEventModes, [] { return TemperatureModes; }));

    Node maximum = Node::integer(
        QStringLiteral("max_temperature_threshold"), tr("Max temp threshold"), degrees,
        [self] { return QVariant(wholeDegrees(*self, MaxThresholdOffset)); },
        thresholdSetter(MaxThresholdOffset), -30, 55);
    // Outside modes 1 and 3 the maximum is read-only because it has no setter. The same rule is
    // applied again in refreshIpProperties.
    if (!mode(*this, 1, 3))
        maximum.setter = nullptr;
    Node minimum = Node::integer(
        QStringLiteral("min_temperature_threshold"), tr("Min  temp threshold"), degrees,
        [self] { return QVariant(wholeDegrees(*self, MinThresholdOffset)); },
        thresholdSetter(MinThresholdOffset), -30, 55);
    if (!mode(*this, 2, 3))
        minimum.setter = nullptr;
    Node hysteresis = Node::integer(
        QStringLiteral("tempHysteresis"), tr("Temperature Hysteresis"), degrees,
        [self] { return QVariant(wholeDegrees(*self, HysteresisOffset)); },
        thresholdSetter(HysteresisOffset), 1, 20);
    // Mode 0 disables the hysteresis row. refreshIpProperties re-applies this after the mode
    // changes.
    hysteresis.enabled = R::settingsWord(*this, TemperatureModeOffset) != 0;
    children.push_back(maximum);
    children.push_back(minimum);
    children.push_back(hysteresis);

    children.push_back(Node::readOnlyEnumeration(
        QStringLiteral("ipError"), tr("Sensor error", "ip sensor"),
        [self] { return QVariant(int(qint8(R::statusByte(*self, 3))) + 65); },
        &SensorOptionLists::thermistorErrors));
    return Node::group(QStringLiteral("ip_group"), tr("IP"), std::move(children));
}

Sensor::SensorProperty::Setter Sensor::thresholdSetter(int offset)
{
    Sensor *self = this;
    // Each call makes a new setter bound to one offset. The tree build and refreshIpProperties
    // both install setters from here, so the two paths behave the same.
    return [self, offset](const QVariant &value) {
        R::setSettingsWord(*self, offset, hundredths(value));
        self->store();
    };
}

Sensor::SensorProperty Sensor::flarexGroup()
{
    Sensor *self = this;
    // A two-value enumeration on one flame bit. Only the low bit of the chosen value is written.
    const auto bitEnumeration = [self](const QString &tag, const QString &caption, int bit,
                                       SensorProperty::CaptionsGetter captions) {
        return Node::enumeration(
            tag, caption, [self, bit] { return QVariant(flameBit(*self, bit) ? 1 : 0); },
            [self, bit](const QVariant &value) { setFlameBit(*self, bit, value.toInt() & 1); },
            std::move(captions),
            [] {
                return QVector<int>{0, 1};
            });
    };
    const auto bitSwitch = [self](const QString &tag, const QString &caption, int bit) {
        return Node::boolean(
            tag, caption, [self, bit] { return QVariant(flameBit(*self, bit) ? 1 : 0); },
            [self, bit](const QVariant &value) { setFlameBit(*self, bit, value.toBool()); },
            {tr("Off"), tr("On")});
    };
    // Bits 0–5 of the flame byte map in order to range, time, filter, active mode, UV attention
    // and IK attention.
    return Node::group(
        QStringLiteral("flarex_group"), tr("Flarex609"),
        {bitEnumeration(QStringLiteral("detection_range"), tr("Detection range"), 0,
                        &SensorOptionLists::flameDetectionRanges),
         bitEnumeration(QStringLiteral("detection_time"), tr("Detection time "), 1,
                        &SensorOptionLists::flameDetectionTimes),
         bitSwitch(QStringLiteral("black_body_mod_filter"), tr("Black body mod filter"), 2),
         bitSwitch(QStringLiteral("active_mode"), tr("Active mode"), 3),
         bitSwitch(QStringLiteral("Attention_1"), tr("Attention UV"), 4),
         bitSwitch(QStringLiteral("Attention_2"), tr("Attention IK"), 5)});
}

void Sensor::refreshIpProperties(SensorProperty &root, const s_ExtMemDataSensor &)
{
    // The record is already the device's own, so its fields are read from the device.
    SensorProperty *group = findProperty(root, QStringLiteral("ip_group"));
    // Without the IP group nothing is refreshed, including the case-open row in "main".
    if (!group)
        return;
    SensorProperty *modeNode = findProperty(*group, QStringLiteral("temperature_event_mode"));
    SensorProperty *minimum = findProperty(*group, QStringLiteral("min_temperature_threshold"));
    SensorProperty *maximum = findProperty(*group, QStringLiteral("max_temperature_threshold"));
    if (modeNode && minimum && maximum) {
        // Setters are rebuilt from the current mode, so a mode change takes effect here rather
        // than at build time.
        minimum->setter = mode(*this, 2, 3) ? thresholdSetter(MinThresholdOffset) : nullptr;
        maximum->setter = mode(*this, 1, 3) ? thresholdSetter(MaxThresholdOffset) : nullptr;
        const qint16 h = qint16(wholeDegrees(*this, HysteresisOffset));
        // Each threshold limits the other by the hysteresis. For example, max 40, min 10 and
        // hysteresis 5 give a minimum of at most 35 and a maximum of at least 15. With max −20 and
        // hysteresis 5, upper is −25, which is raised to −9.
        qint16 upper = qint16(wholeDegrees(*this, MaxThresholdOffset) - h);
        qint16 lower = qint16(wholeDegrees(*this, MinThresholdOffset) + h);
        if (upper <= -10)
            upper = -9;
        if (upper >= 55)
            upper = 55;
        if (lower >= 55)
            lower = 54;
        else if (lower <= -10)
            lower = -10;
        minimum->maximum = upper;
        maximum->minimum = lower;
        // Listeners get the same clamped bounds that were set on the two rows.
        emit rangesUpdated(lower, upper, QStringLiteral("ip_group"));
    }
    // The case-open check is enabled only for firmware strictly above 1.28.
    setPropertyEnabled(root, QStringLiteral("min_case_Open_Check"), QStringLiteral("main"),
                       firmwareVersion() > QVersionNumber(1, 28));
    setPropertyEnabled(root, QStringLiteral("tempHysteresis"), QStringLiteral("ip_group"),
                       R::settingsWord(*this, TemperatureModeOffset) != 0);

    SensorProperty *fireClass = findProperty(*group, QStringLiteral("classFireAlarm"));
    SensorProperty *temperature = findProperty(*group, QStringLiteral("fireAlarmTemperature"));
    // Without the class rows or on older firmware, the class handling below is skipped.
    if (!fireClass || !temperature || !hasFireClass(*this))
        return;
    const int code = R::settingsByte(*this, FireClassOffset);
    // Codes 9 and 19 are the custom classes and the only ones whose alarm temperature can be
    // edited here.
    const bool custom = code == 9 || code == 19;
    temperature->enabled = custom;
    // The row shows what the device holds: only the user's choice of a class sets the
    // temperature it prescribes.
}
