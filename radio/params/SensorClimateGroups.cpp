// Groups of the thermo-hygrometer and the CO sensor: current values, references and the
// event bands with their thresholds and hysteresis.
#include "radio/Sensor.h"
#include "radio/params/SensorValueRoutines.h"

#include <cmath>

namespace {
using R = SensorValueRoutines;
using Node = SensorProperty;

// Settings byte whose bits switch the max and min temperature events (bits 0 and 1), the max and
// min humidity events (2 and 3) and the max CO event (4); refreshBand reads the same offset
// straight from a raw record.
constexpr int EventFlagsByte = 142;

// Device fields hold signed hundredths of a unit: a raw 2150 reads 21.5 and a raw -1000 reads
// -10.0.
double hundredths(qint16 raw)
{
    return raw / 100.0;
}

// The settings word is reinterpreted as signed before scaling, so 0xFC18 becomes -1000 and reads
// -10.0 rather than 645.04.
double settingsValue(const Sensor &device, int offset)
{
    return hundredths(qint16(R::settingsWord(device, offset)));
}

// Same conversion for the status record, which carries the measured values at offsets 0, 4 and 16.
double statusValue(const Sensor &device, int offset)
{
    return hundredths(qint16(R::statusWord(device, offset)));
}

bool eventBit(const Sensor &device, int bit)
{
    return R::settingsByte(device, EventFlagsByte) & (1u << bit);
}

// Stores hundredths of a unit; the editor keeps values within the row's limits, anything
// else (a value from elsewhere) is held to them rather than wrapped into the 16-bit field.
void storeHundredths(Sensor &device, int offset, double value, double minimum, double maximum)
{
    // A NaN or infinity has no integer in hundredths, so it is dropped and nothing is stored.
    if (!std::isfinite(value))
        return;
    // Clamped to the row's limits, e.g. 70 with limits -10..55 is stored as 55, i.e. 5500.
    const double held = std::min(std::max(value, minimum), maximum);
    // Rounded to the nearest hundredth, so 21.456 becomes 2146; a negative value keeps its
    // two's-complement bits through qint16 and then quint16.
    R::setSettingsWord(device, offset, quint16(qint16(std::lround(held * 100.0))));
    device.store();
}

Node referenceNode(Sensor &device, const QString &tag, const QString &suffix, int offset,
                   double minimum, double maximum)
{
    // Both lambdas keep a raw pointer to the device, so the node must not outlive the Sensor that
    // built it.
    Sensor *self = &device;
    return Node::real(
        tag, Sensor::tr("Reference"), suffix,
        [self, offset] { return QVariant(settingsValue(*self, offset)); },
        [self, offset, minimum, maximum](const QVariant &value) {
            storeHundredths(*self, offset, value.toDouble(), minimum, maximum);
        },
        minimum, maximum);
}

// Thresholds and hysteresis hold whole units only.
Node wholeUnitNode(Sensor &device, const QString &tag, const QString &caption,
                   const QString &suffix, int offset, double minimum, double maximum, bool enabled)
{
    Sensor *self = &device;
    Node node = Node::real(
        tag, caption, suffix, [self, offset] { return QVariant(settingsValue(*self, offset)); },
        [self, offset, minimum, maximum](const QVariant &value) {
            // Whole units only: 24.6 becomes 25 and is stored as 2500, after storeHundredths has
            // clamped it.
            const double units = value.toDouble();
            if (std::isfinite(units))
                storeHundredths(*self, offset, std::round(units), minimum, maximum);
        },
        minimum, maximum);
    // The enabled state is taken once, from the event bit read at build time; refreshBand changes
    // it later from a record.
    node.enabled = enabled;
    return node;
}

Node eventNode(Sensor &device, const QString &tag, const QString &caption, int bit)
{
    Sensor *self = &device;
    return Node::boolean(
        tag, caption, [self, bit] { return QVariant(eventBit(*self, bit)); },
        [self, bit](const QVariant &value) {
            // Read-modify-write of the shared flags byte, so the other events keep their bits:
            // flags 0b00101 with bit 1 switched on become 0b00111.
            quint8 flags = R::settingsByte(*self, EventFlagsByte);
            if (value.toBool())
                flags = quint8(flags | (1u << bit));
            else
                flags = quint8(flags & ~(1u << bit));
            R::setSettingsByte(*self, EventFlagsByte, flags);
            self->store();
        },
        {Sensor::tr("Off"), Sensor::tr("On")});
}

Node currentNode(Sensor &device, const QString &tag, const QString &suffix, int offset)
{
    Sensor *self = &device;
    return Node::readOnlyReal(tag, Sensor::tr("Current"), suffix,
                              [self, offset] { return QVariant(statusValue(*self, offset)); });
}

// Event groups start with expanded cleared; the value groups keep whatever Node::group sets.
Node eventsGroup(const QString &tag, const QString &caption, std::vector<Node> children)
{
    Node group = Node::group(tag, caption, std::move(children));
    group.expanded = 0;
    return group;
}

// One event band with two edges: the tags used to find its nodes, the flag bits, the settings
// offsets of both thresholds and the hysteresis, and the whole-unit range lowEnd..highEnd. Its
// offsets and bits must match those the matching events-group method passes to eventNode and
// wholeUnitNode.
struct Band
{
    const char *group;
    const char *maxThreshold;
    const char *minThreshold;
    const char *hysteresis;
    int maxBit;
    int minBit;
    int maxOffset;
    int minOffset;
    int hysteresisOffset;
    int lowEnd;
    int highEnd;
};

// Matches temperatureEventsGroup: bits 0 and 1, offsets 120, 122 and 124, range -10..55.
const Band temperatureBand{"vti_temperature_group",
                           "max_temperature_threshold",
                           "min_temperature_threshold",
                           "tempHysteresis",
                           0,
                           1,
                           120,
                           122,
                           124,
                           -10,
                           55};
// Matches humidityEventsGroup: bits 2 and 3, offsets 128, 130 and 132, range 10..90. CO has only a
// max edge, so it has no band to keep apart.
const Band humidityBand{"vti_humidity_group",
                        "max_humidity_threshold",
                        "min_humidity_threshold",
                        "humidityHysteresis",
                        2,
                        3,
                        128,
                        130,
                        132,
                        10,
                        90};
} // namespace

Sensor::SensorProperty Sensor::temperatureGroup()
{
    const QString suffix = tr(" ℃");
    return Node::group(
        QStringLiteral("temperature"), tr("Temperature"),
        {currentNode(*this, QStringLiteral("temperature_feedback"), suffix, 0),
         referenceNode(*this, QStringLiteral("temperature_reference"), suffix, 126, -10.0, 55.0)});
}

Sensor::SensorProperty Sensor::humidityGroup()
{
    const QString suffix = tr(" %");
    return Node::group(
        QStringLiteral("humidity"), tr("Humidity"),
        {currentNode(*this, QStringLiteral("humidity_feedback"), suffix, 4),
         referenceNode(*this, QStringLiteral("humidity_reference"), suffix, 134, 10.0, 90.0)});
}

Sensor::SensorProperty Sensor::coGroup()
{
    const QString suffix = tr(" ppm");
    return Node::group(
        QStringLiteral("co"), tr("CO"),
        {currentNode(*this, QStringLiteral("co_feedback"), suffix, 16),
         referenceNode(*this, QStringLiteral("co_reference"), suffix, 140, 5.0, 90.0)});
}

// The threshold nodes are enabled from the event bits as they stand now; the hysteresis is enabled
// when either edge is on.
Sensor::SensorProperty Sensor::temperatureEventsGroup()
{
    const QString suffix = tr(" ℃");
    const bool maxOn = eventBit(*this, 0);
    const bool minOn = eventBit(*this, 1);
    return eventsGroup(
        QStringLiteral("vti_temperature_group"), tr("▶ Temperature events"),
        {eventNode(*this, QStringLiteral("max_temperature_event_enable"), tr("Max temp event"), 0),
         wholeUnitNode(*this, QStringLiteral("max_temperature_threshold"), tr("Max temp threshold"),
                       suffix, 120, -10.0, 55.0, maxOn),
         eventNode(*this, QStringLiteral("min_temperature_event_enable"), tr("Min temp event"), 1),
         wholeUnitNode(*this, QStringLiteral("min_temperature_threshold"), tr("Min temp threshold"),
                       suffix, 122, -10.0, 55.0, minOn),
         wholeUnitNode(*this, QStringLiteral("tempHysteresis"), tr("Temperature hysteresis"),
                       suffix, 124, 1.0, 20.0, maxOn || minOn)});
}

Sensor::SensorProperty Sensor::humidityEventsGroup()
{
    const QString suffix = tr(" %");
    const bool maxOn = eventBit(*this, 2);
    const bool minOn = eventBit(*this, 3);
    return eventsGroup(
        QStringLiteral("vti_humidity_group"), tr("▶ Humidity events"),
        {eventNode(*this, QStringLiteral("max_humidity_event_enable"), tr("Max humidity event"), 2),
         wholeUnitNode(*this, QStringLiteral("max_humidity_threshold"),
                       tr("Max humidity threshold"), suffix, 128, 10.0, 90.0, maxOn),
         eventNode(*this, QStringLiteral("min_humidity_event_enable"), tr("Min humidity event"), 3),
         wholeUnitNode(*this, QStringLiteral("min_humidity_threshold"),
                       tr("Min humidity threshold"), suffix, 130, 10.0, 90.0, minOn),
         wholeUnitNode(*this, QStringLiteral("humidityHysteresis"), tr("Humidity hysteresis"),
                       suffix, 132, 1.0, 20.0, maxOn || minOn)});
}

// CO has a single max edge on bit 4, and both its threshold (136) and hysteresis (138) follow that
// bit.
Sensor::SensorProperty Sensor::coEventsGroup()
{
    const QString suffix = tr(" ppm");
    const bool on = eventBit(*this, 4);
    return eventsGroup(
        QStringLiteral("vti_co_group"), tr("▶ CO events"),
        {eventNode(*this, QStringLiteral("max_co_event_enable"), tr("MaxCO event"), 4),
         wholeUnitNode(*this, QStringLiteral("max_co_threshold"), tr("Max CO threshold"), suffix,
                       136, 5.0, 90.0, on),
         wholeUnitNode(*this, QStringLiteral("COHysteresis"), tr("CO hysteresis"), suffix, 138, 1.0,
                       20.0, on)});
}

namespace {
// Keeps the band at least one hysteresis wide while both edges are on; otherwise both
// thresholds get the full range back, so a view built later from the nodes is not left
// with limits of a band that no longer exists.
void refreshBand(Sensor &device, SensorProperty &root, const s_ExtMemDataSensor &record,
                 const Band &band)
{
    const QString groupTag = QString::fromLatin1(band.group);
    // Device types that lack this group or its thresholds leave the tree untouched.
    SensorProperty *group = Sensor::findProperty(root, groupTag);
    if (!group)
        return;
    SensorProperty *maxNode = Sensor::findProperty(*group, QString::fromLatin1(band.maxThreshold));
    SensorProperty *minNode = Sensor::findProperty(*group, QString::fromLatin1(band.minThreshold));
    if (!maxNode || !minNode)
        return;

    // Values come from the record passed in, not from the device, and the offsets count from the
    // start of the whole record.
    const auto *bytes = reinterpret_cast<const quint8 *>(&record);
    const auto field = [bytes](int offset) {
        // Two bytes assembled little-endian and read as signed: 0x18, 0xFC gives 0xFC18, i.e.
        // -1000.
        return int(qint16(quint16(bytes[offset] | (bytes[offset + 1] << 8))));
    };
    const quint8 flags = bytes[EventFlagsByte];
    const bool maxOn = flags & (1u << band.maxBit);
    const bool minOn = flags & (1u << band.minBit);
    maxNode->enabled = maxOn;
    minNode->enabled = minOn;
    Sensor::setPropertyEnabled(root, QString::fromLatin1(band.hysteresis), groupTag,
                               maxOn || minOn);

    // Unless both edges are on, there is nothing to keep apart, so each threshold gets the full
    // band again.
    if (!(maxOn && minOn)) {
        minNode->maximum = band.highEnd;
        maxNode->minimum = band.lowEnd;
        emit device.rangesUpdated(band.lowEnd, band.highEnd, groupTag);
        return;
    }
    // Integer division truncates toward zero: 2550 / 100 is 25 and -150 / 100 is -1.
    const int hysteresis = field(band.hysteresisOffset) / 100;
    // Max 30, min 20 and hysteresis 2 give upper 28 and lower 22, so the min threshold stays at
    // least one hysteresis below the max, and the max at least one hysteresis above the min.
    int upper = field(band.maxOffset) / 100 - hysteresis;
    int lower = field(band.minOffset) / 100 + hysteresis;
    // The min threshold keeps at least one value: max -10 with hysteresis 5 gives upper -15, which
    // is raised to -9.
    if (upper <= band.lowEnd)
        upper = band.lowEnd + 1;
    else if (upper >= band.highEnd)
        upper = band.highEnd;
    // Likewise the max threshold: min 55 with hysteresis 5 gives lower 60, which is lowered to 54.
    if (lower >= band.highEnd)
        lower = band.highEnd - 1;
    else if (lower <= band.lowEnd)
        lower = band.lowEnd;
    // Only the inner limits move; minNode's minimum and maxNode's maximum keep the limits set when
    // the nodes were built.
    minNode->maximum = upper;
    maxNode->minimum = lower;
    // Listeners get the new pair and the group tag, so an existing view can follow without being
    // rebuilt.
    emit device.rangesUpdated(lower, upper, groupTag);
}
} // namespace

void Sensor::refreshTemperatureEvents(SensorProperty &root, const s_ExtMemDataSensor &record)
{
    refreshBand(*this, root, record, temperatureBand);
}

void Sensor::refreshHumidityEvents(SensorProperty &root, const s_ExtMemDataSensor &record)
{
    refreshBand(*this, root, record, humidityBand);
}
