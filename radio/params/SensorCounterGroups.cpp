/*
 * Builds the property nodes of the pulse-counter devices: a settings group for the inputs'
 * configuration, one group per input with pulse count, volume and line state, a third input that
 * becomes a leak or high-frequency node, and two simpler counter groups. Each node reads and
 * writes the device's settings and status records through lambdas that hold a raw Sensor pointer.
 * Which nodes are enabled, and the captions, depend on the input configuration byte and on each
 * input's sensor type; the build methods apply these rules once, and refreshAsrProperties applies
 * them again from a given record to an existing tree. sendPulseCounterValues takes counter values
 * from a dialog and sends them to the device.
 */
#include "app/Overmind.h"
#include "link/Protocol.h"
#include "radio/PartitionModel.h"
#include "radio/Sensor.h"
#include "radio/params/SensorFields.h"
#include "radio/params/SensorValueRoutines.h"

#include <QPointer>
#include <cmath>

namespace {
using R = SensorValueRoutines;
namespace F = SensorFields;

// Configuration byte: stored 1, 2 and 3 match the three configCaptions in order, and 3 is the
// high-frequency mode that most of the code tests for.
constexpr int InputConfig = 132;
// Bit 16 of the status flags marks a water leak on input 3.
constexpr quint32 WaterLeakFlag = 1u << 16;

int inputConfig(const Sensor &device)
{
    return F::settings<quint8>(device, InputConfig);
}

// Type 0 (Relay) and type 1 (NAMUR) each have five line-state captions; any other type gets an
// empty list.
QStringList lineStates(int sensorType)
{
    if (sensorType == 0)
        return {Sensor::tr("None"), Sensor::tr("Short circuit"), Sensor::tr("Low res"),
                Sensor::tr("High res"), Sensor::tr("Open circuit")};
    if (sensorType == 1)
        return {Sensor::tr("None"), Sensor::tr("Closed"), Sensor::tr("Low res"),
                Sensor::tr("High res"), Sensor::tr("Unclosed")};
    return {};
}

QStringList litresCaptions()
{
    return {Sensor::tr("1 l/pulse"), Sensor::tr("10 l/pulse"), Sensor::tr("100 l/pulse"),
            Sensor::tr("1000 l/pulse")};
}

const QVector<int> &litresValues()
{
    // Built on first use and returned by reference, so the getters share one list.
    static const QVector<int> values{1, 10, 100, 1000};
    return values;
}

Sensor::SensorProperty litresPerPulse(Sensor &device, const QString &caption, int offset)
{
    Sensor *self = &device;
    return Sensor::SensorProperty::enumeration(
        offset == 120 ? QStringLiteral("WaterIn1VolumeLToPulse")
                      : QStringLiteral("WaterIn2VolumeLToPulse"),
        caption,
        [self, offset] {
            // A stored 10 litres per pulse is place 1 of {1, 10, 100, 1000}.
            return QVariant(R::listPosition(litresValues(), F::settings<quint32>(*self, offset)));
        },
        [self, offset](const QVariant &value) {
            // The received number is stored as litres per pulse, so it must be one of litresValues
            // rather than a caption's position.
            F::setSettings<quint32>(*self, offset, quint32(value.toInt()));
            self->store();
        },
        &litresCaptions, [] { return litresValues(); });
}

QString volumeText(quint64 litres)
{
    // 12345 litres shows as "12.345 m³".
    return QString::number(double(litres) / 1000.0, 'f', 3) + Sensor::tr(" m³");
}

Sensor::SensorProperty *childByTag(Sensor::SensorProperty *group, const QString &tag)
{
    // Only direct children are searched; a null group gives null, so chained lookups need no
    // checks of their own.
    if (!group)
        return nullptr;
    for (Sensor::SensorProperty &child : group->children)
        if (child.tag == tag)
            return &child;
    return nullptr;
}

void enableNode(Sensor::SensorProperty *node, bool enabled)
{
    // Ignores null, so the refresh code can pass lookups that found nothing.
    if (node)
        node->enabled = enabled ? 1 : 0;
}

struct InputFields
{
    int sensorType; // settings offset
    int impulses;   // status offsets
    int volume;
    int lineState;
};

InputFields inputFields(int input)
{
    // Input 1 maps to settings 133 and status 24, 0 and 36; every other input number gets input
    // 2's fields.
    return input == 1 ? InputFields{133, 24, 0, 36} : InputFields{134, 28, 8, 37};
}

QString inputCaption(int input, bool disabled)
{
    if (input == 1)
        return disabled ? Sensor::tr("Input 1 (Disabled)") : Sensor::tr("Input 1 (Low frequency)");
    // Every input other than 1 gets input 2's caption.
    return disabled ? Sensor::tr("Input 2 (Disabled)") : Sensor::tr("Input 2 (Low frequency)");
}

// Rewrites an existing node in place, so the same node can switch from a leak node to a counter on
// refresh.
void makeHighFrequencyNode(Sensor &device, Sensor::SensorProperty &node)
{
    Sensor *self = &device;
    node.caption = Sensor::tr("High frequency counter");
    node.getter = [self] {
        // Empty unless the configuration is high frequency; the pulse count is at status offset
        // 32.
        if (inputConfig(*self) != 3)
            return QVariant(QString());
        return QVariant(QStringLiteral("%1 %2").arg(QString::number(F::status<quint32>(*self, 32)),
                                                    Sensor::tr("pulses")));
    };
    // The colour is cleared so that a previous leak colour does not stay.
    node.colourGetter = nullptr;
}

void makeLeakNode(Sensor &device, Sensor::SensorProperty &node)
{
    Sensor *self = &device;
    node.caption = Sensor::tr("Water leakage sensor");
    node.getter = [self] {
        const bool leak = R::statusFlags(*self) & WaterLeakFlag;
        return QVariant(leak ? Sensor::tr("Water leakage") : Sensor::tr("No water leakage"));
    };
    node.colourGetter = [self] {
        const bool leak = R::statusFlags(*self) & WaterLeakFlag;
        return R::noted(*self, leak ? R::AlarmColour : R::NoColour);
    };
}
} // namespace

Sensor::SensorProperty Sensor::asrGroup()
{
    Sensor *self = this;
    // Read once; which settings are enabled is fixed here until refreshAsrProperties runs.
    const int config = inputConfig(*this);
    const bool highFrequency = config == 3;

    const QStringList configCaptions{tr("Low frequency (water meters)"),
                                     tr("Low frequency meter and leak detector"),
                                     tr("High frequency")};
    SensorProperty sensorsConfig = SensorProperty::enumeration(
        QStringLiteral("sensors_config"), tr("Sensors config"),
        [self] {
            const int stored = inputConfig(*self);
            // A configuration outside the list is no low-frequency one: it reads "unknown (n)"
            // as in the device window.
            return QVariant(stored >= 1 && stored <= 3 ? stored - 1
                                                       : SensorProperty::unlistedPosition(stored));
        },
        [self](const QVariant &value) {
            // Only the three captions' positions mean anything to the device.
            const int position = value.toInt();
            // Place 1 is stored as 2; anything outside 0..2 is dropped without a store.
            if (position < 0 || position > 2)
                return;
            F::setSettings<quint8>(*self, InputConfig, quint8(position + 1));
            self->store();
        },
        [configCaptions] { return configCaptions; },
        [] {
            return QVector<int>{0, 1, 2, 3};
        });

    const QStringList sensorTypes{tr("Relay"), tr("NAMUR")};
    SensorProperty type1 = R::byteEnumeration(*this, QStringLiteral("Water_sensor_type_1"),
                                              tr("Water sensor 1 type"), 133, sensorTypes, {0, 1});
    SensorProperty type2 = R::byteEnumeration(*this, QStringLiteral("Water_sensor_type_2"),
                                              tr("Water sensor 2 type"), 134, sensorTypes, {0, 1});
    SensorProperty poll = R::byteEnumeration(*this, QStringLiteral("Water_sensor_poll_period"),
                                             tr("Measure frequency"), 136,
                                             {tr("300 pulses/hour"), tr("500 pulses/hour"),
                                              tr("3000 pulses/hour"), tr("5000 pulses/hour")},
                                             {0, 1, 2, 3});
    poll.colourGetter = [self] {
        const int period = F::settings<quint8>(*self, 136);
        // Periods 2 and 3 (3000 and 5000 pulses per hour) take the warning colour.
        return R::noted(*self, period == 2 || period == 3 ? R::WarningColour : R::NoColour);
    };
    SensorProperty litres1 = litresPerPulse(*this, tr("Water sensor 1 liter per impulse"), 120);
    SensorProperty litres2 = litresPerPulse(*this, tr("Water sensor 2 liter per impulse"), 124);

    // Prices are stored in thousandths: 1000 shows as "1" and 10 as "0.01", matching the division
    // by 1000 in asrInput3Group.
    const QVector<int> priceValues{1000, 100, 10, 1};
    SensorProperty price = SensorProperty::enumeration(
        QStringLiteral("highFreqPulsePrice"), tr("High frequency pulse price"),
        [self, priceValues] {
            return QVariant(R::listPosition(priceValues, F::settings<quint32>(*self, 128)));
        },
        [self](const QVariant &value) {
            const double price = value.toDouble();
            // NaN, negative or over-range values are dropped, since converting them to quint32
            // would be undefined; a fraction is truncated.
            if (!std::isfinite(price) || price < 0 || price > 4294967295.0)
                return;
            F::setSettings<quint32>(*self, 128, quint32(price));
            self->store();
        },
        [] {
            return QStringList{QStringLiteral("1"), QStringLiteral("0.1"), QStringLiteral("0.01"),
                               QStringLiteral("0.001")};
        },
        [priceValues] { return priceValues; });

    SensorProperty setCounters = SensorProperty::actionButton(
        QStringLiteral("setAsrCounter"), tr("Set counters values"),
        tr("Install", "ASRButtonSetAsrCounter"), [self](const QVariant &) {
            if (isViewingMode())
                return;
            self->sendPulseCounterValues();
        });

    // Low-frequency settings and the high-frequency price are never enabled together.
    for (SensorProperty *node : {&type1, &type2, &poll, &litres1, &litres2})
        node->enabled = highFrequency ? 0 : 1;
    price.enabled = highFrequency ? 1 : 0;

    return SensorProperty::group(
        QStringLiteral("ASR_group"), tr("ASR"),
        {sensorsConfig, type1, type2, poll, litres1, litres2, price, setCounters});
}

void Sensor::sendPulseCounterValues()
{
    // The dialog runs its own event loop; the device may leave meanwhile.
    const Sensor::SPtr keep = listedSelf();
    Overmind *overmind = Overmind::instance();
    if (!overmind)
        return;
    QPointer<Sensor> alive(this);
    const QByteArray block = overmind->showPulseCountersDialog(this);
    // A block of any size but 16 bytes, or whose byte 12 is 0xFF, is not sent.
    if (!alive || block.size() != 16 || quint8(block.at(12)) == 0xFF)
        return;
    const Protocol::SenderScope scope = refusalsComeHere();
    if (Protocol *link = overmind->protocol())
        link->sendToDevice(_MenuDataSensorCommand16A, m_id,
                           reinterpret_cast<const quint8 *>(block.constData()), block.size());
}

Sensor::SensorProperty Sensor::asrInputGroup(int input)
{
    Sensor *self = this;
    const InputFields fields = inputFields(input);
    // Sensor type and configuration are read once, when the group is built.
    const int sensorType = F::settings<quint8>(*this, fields.sensorType);
    const int config = inputConfig(*this);

    SensorProperty counter = SensorProperty::readOnlyInteger(
        QStringLiteral("counter"), tr("Impulses"), QString(),
        [self, fields] { return QVariant(F::status<quint32>(*self, fields.impulses)); });
    SensorProperty value =
        SensorProperty::readOnlyString(QStringLiteral("value"), tr("Value"), [self, fields] {
            return QVariant(volumeText(F::status<quint64>(*self, fields.volume)));
        });
    SensorProperty state = SensorProperty::readOnlyEnumeration(
        QStringLiteral("status"), tr("Status"),
        [self, fields] { return QVariant(int(F::status<quint8>(*self, fields.lineState))); },
        lineStates(sensorType));
    state.colourGetter = [self, fields] {
        const bool fault = F::status<quint8>(*self, fields.lineState) != 0;
        return R::noted(*self, fault ? R::WarningColour : R::NoColour);
    };

    // The sensor type is applied first and the configuration then overrides it: NAMUR with
    // configuration 2 ends with counter, value and state all enabled.
    QString caption = inputCaption(input, false);
    if (sensorType == 0) {
        state.enabled = 0;
    } else if (sensorType == 1) {
        counter.enabled = 0;
        value.enabled = 0;
        state.enabled = config != 3 ? 1 : 0;
    }
    if (config == 1 || config == 2) {
        counter.enabled = 1;
        value.enabled = 1;
    } else if (config == 3) {
        counter.enabled = 0;
        value.enabled = 0;
        // High frequency disables the counter and value whatever the type, and the caption says
        // so.
        caption = inputCaption(input, true);
    }
    return SensorProperty::group(input == 1 ? QStringLiteral("ASR_input_1")
                                            : QStringLiteral("ASR_input_2"),
                                 caption, {counter, value, state});
}

Sensor::SensorProperty Sensor::asrInput1Group()
{
    return asrInputGroup(1);
}

Sensor::SensorProperty Sensor::asrInput2Group()
{
    return asrInputGroup(2);
}

Sensor::SensorProperty Sensor::asrInput3Group()
{
    Sensor *self = this;
    const int config = inputConfig(*this);
    SensorProperty input3 =
        SensorProperty::readOnlyString(QStringLiteral("Input_3"), QString(), nullptr);
    SensorProperty value =
        SensorProperty::readOnlyString(QStringLiteral("Input_3_value"), tr("Value"), [self] {
            if (inputConfig(*self) != 3)
                return QVariant(QString());
            // Pulses times the stored price in thousandths: 2000 pulses at a stored 10 give 20.
            const double amount = double(F::status<quint32>(*self, 32)) *
                                  double(F::settings<quint32>(*self, 128)) / 1000.0;
            // Shown with up to six significant digits.
            return QVariant(QString::number(amount, 'g', 6));
        });
    QString suffix;
    switch (config) {
    case 3:
        makeHighFrequencyNode(*this, input3);
        suffix = tr("(High Frequency)");
        break;
    case 2:
        makeLeakNode(*this, input3);
        // With a leak detector on input 3 there is no pulse value to show.
        value.enabled = 0;
        suffix = tr("(Water leakage sensor)");
        break;
    case 1:
        makeLeakNode(*this, input3);
        input3.enabled = 0;
        value.enabled = 0;
        suffix = tr("(Disabled)");
        break;
    default:
        // Without a known configuration the group stays empty for the device's life.
        return SensorProperty::group(QStringLiteral("ASR_input_3"), tr("Input 3 "), {});
    }
    return SensorProperty::group(QStringLiteral("ASR_input_3"), tr("Input 3 ") + suffix,
                                 {input3, value});
}

Sensor::SensorProperty Sensor::asr1Group()
{
    Sensor *self = this;
    SensorProperty litres = SensorProperty::enumeration(
        QStringLiteral("WaterIn1VolumeLToPulse"), tr("Water sensor liter per impulse"),
        [self] {
            // Read as a float; a NaN gives the place of -1, which matches no option.
            const float stored = F::settings<float>(*self, 120);
            // A value the device should never hold matches no option and shows as unknown;
            // converting a non-finite or huge one to an integer would be undefined.
            if (std::isnan(stored))
                return QVariant(R::listPosition(litresValues(), -1));
            // Infinities and huge values clamp to the ends; the cast truncates, so 10.7 reads as
            // 10.
            const double bounded = qBound(-1.0, double(stored), 4294967295.0);
            return QVariant(R::listPosition(litresValues(), qint64(bounded)));
        },
        [self](const QVariant &value) {
            // The received number is stored as a float.
            F::setSettings<float>(*self, 120, float(value.toInt()));
            self->store();
        },
        &litresCaptions, [] { return litresValues(); });
    SensorProperty impulses =
        SensorProperty::readOnlyInteger(QStringLiteral("input1"), tr("Impulses"), QString(),
                                        [self] { return QVariant(F::status<quint32>(*self, 8)); });
    return SensorProperty::group(QStringLiteral("ASR1_group"), tr("Input 1"), {litres, impulses});
}

Sensor::SensorProperty Sensor::asrIsp1Group()
{
    Sensor *self = this;
    SensorProperty number = SensorProperty::readOnlyString(
        QStringLiteral("CounterNumber"), tr("Counter number"),
        [self] { return QVariant(QString::number(F::status<quint64>(*self, 0))); });
    SensorProperty volume = SensorProperty::readOnlyReal(
        QStringLiteral("waterCounter"), tr("Water counter m³"), tr(" m³"), [self] {
            // The count at status offset 12 divided by 1000: 12345 shows as 12.345.
            const float cubic = float(F::status<quint32>(*self, 12)) / 1000.0f;
            return QVariant(double(cubic));
        });
    volume.decimals = 3;
    return SensorProperty::group(QStringLiteral("ASR_isp1_group"), tr("Water counter"),
                                 {number, volume});
}

void Sensor::refreshAsrProperties(SensorProperty &root, const s_ExtMemDataSensor &record)
{
    SensorProperty *input1 = findProperty(root, QStringLiteral("ASR_input_1"));
    SensorProperty *input2 = findProperty(root, QStringLiteral("ASR_input_2"));
    SensorProperty *input3 = findProperty(root, QStringLiteral("ASR_input_3"));
    // All three input groups must be present, or nothing is changed.
    if (!input1 || !input2 || !input3)
        return;
    const auto *bytes = reinterpret_cast<const quint8 *>(&record);
    const int config = bytes[InputConfig];

    // Captions change only for a known configuration; other values leave the old ones.
    if (config >= 1 && config <= 3) {
        input1->caption = inputCaption(1, config == 3);
        input2->caption = inputCaption(2, config == 3);
        input3->caption = tr("Input 3 ") + (config == 3   ? tr("(High Frequency)")
                                            : config == 2 ? tr("(Water leakage sensor)")
                                                          : tr("(Disabled)"));
    }

    if (SensorProperty *asr = findProperty(root, QStringLiteral("ASR_group"))) {
        for (const char *tag :
             {"Water_sensor_type_1", "Water_sensor_type_2", "Water_sensor_poll_period",
              "WaterIn1VolumeLToPulse", "WaterIn2VolumeLToPulse"})
            enableNode(childByTag(asr, QLatin1String(tag)), config != 3);
        enableNode(childByTag(asr, QStringLiteral("highFreqPulsePrice")), config == 3);
    }

    // Counters are looked up once because both the per-input loop and the switch below set them;
    // the switch runs last, so with configuration 3 a relay input's counter ends disabled.
    SensorProperty *counter1 = childByTag(input1, QStringLiteral("counter"));
    SensorProperty *counter2 = childByTag(input2, QStringLiteral("counter"));
    enableNode(childByTag(input1, QStringLiteral("value")), config != 3);
    enableNode(childByTag(input2, QStringLiteral("value")), config != 3);
    for (int input : {1, 2}) {
        SensorProperty *group = input == 1 ? input1 : input2;
        // Types other than 0 and 1 leave the nodes' enabled state as it was.
        const int sensorType = bytes[inputFields(input).sensorType];
        SensorProperty *state = childByTag(group, QStringLiteral("status"));
        SensorProperty *counter = input == 1 ? counter1 : counter2;
        if (sensorType == 0) {
            enableNode(state, false);
            enableNode(counter, true);
        } else if (sensorType == 1) {
            enableNode(state, config != 3);
            enableNode(counter, false);
        }
        if (state) {
            const QStringList captions = lineStates(sensorType);
            // The state captions follow the record's sensor type; an unknown type gets an empty
            // list.
            state->captionsGetter = [captions] { return captions; };
        }
    }

    SensorProperty *third = childByTag(input3, QStringLiteral("Input_3"));
    SensorProperty *thirdValue = childByTag(input3, QStringLiteral("Input_3_value"));
    // A group built with an unknown configuration has no children, so nothing more is done.
    if (!third || !thirdValue)
        return;
    switch (config) {
    case 3:
        enableNode(third, true);
        enableNode(thirdValue, true);
        makeHighFrequencyNode(*this, *third);
        enableNode(counter1, false);
        enableNode(counter2, false);
        break;
    case 2:
        enableNode(thirdValue, false);
        enableNode(third, true);
        makeLeakNode(*this, *third);
        enableNode(counter1, true);
        enableNode(counter2, true);
        break;
    case 1:
        enableNode(third, false);
        // Configuration 1 only disables the input 3 nodes; the third node keeps the getter it had
        // before.
        enableNode(thirdValue, false);
        enableNode(counter1, true);
        enableNode(counter2, true);
        break;
    default:
        break;
    }
}
