/*
 * Shows and sets the three counts of a pulse counter as cubic metres, working on a 24-byte
 * readings block: three little-endian 32-bit counts at offsets 0, 4 and 8, then their three
 * weights at 12, 16 and 20. One constructor packs fixed values into that block; the other reads it
 * from a Sensor's status and settings each time it is asked. build lays out the rows and hands the
 * block to the RecordBinding through three callbacks. held supplies the block, showReadings turns
 * its counts into box values, and composeReadings writes the boxes back as counts over a given
 * block. On accept, report emits the three counts of the block to save.
 */
#include "pages/radio/ASRCountersValues.h"

#include "pages/radio/CounterConversion.h"
#include "radio/params/SensorFields.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QtEndian>

namespace {
// The readings as the dialog binds them: the three counts in impulses, then the three weights
// in litres per impulse, which the dialog shows by and never changes.
constexpr int Counters = 3;
constexpr int WeightsAt = 4 * Counters;
constexpr int ReadingsSize = 2 * WeightsAt;

RecordFields readingsFields()
{
    RecordFields fields;
    for (int k = 0; k < Counters; ++k)
        fields.add(4 * k, 4, RecordFields::Value);
    // Only the counts are marked as values. The weights take one reserved field of 12 bytes, so
    // the binding treats them as data the dialog does not edit.
    return fields.add(WeightsAt, WeightsAt, RecordFields::Reserved);
}

quint32 wordAt(const QByteArray &readings, int offset)
{
    // Reads four bytes from the offset on. Callers first check that the block is 24 bytes, so
    // offsets up to 20 stay in range.
    return qFromLittleEndian<quint32>(readings.constData() + offset);
}

QByteArray readingsOf(const quint32 (&counts)[Counters], const quint32 (&weights)[Counters])
{
    // Zero-filled, so the block is 24 bytes whatever the inputs.
    QByteArray readings(ReadingsSize, '\0');
    for (int k = 0; k < Counters; ++k) {
        qToLittleEndian(counts[k], readings.data() + 4 * k);
        qToLittleEndian(weights[k], readings.data() + WeightsAt + 4 * k);
    }
    return readings;
}
} // namespace

ASRCountersValues::ASRCountersValues(int deviceType, quint32 counter1, quint32 counter2,
                                     quint32 counter3, quint32 unused, quint32 weight1,
                                     quint32 weight2, quint32 weight3, int countingMode,
                                     QWidget *parent)
    : CountersDialog(parent)
{
    Q_UNUSED(unused)
    const QByteArray readings =
        readingsOf({counter1, counter2, counter3}, {weight1, weight2, weight3});
    // The lambda holds its own copy of the block, and with no device nothing is followed: the
    // dialog shows these values until it closes.
    build(
        deviceType, countingMode, [readings] { return readings; }, nullptr);
}

ASRCountersValues::ASRCountersValues(Sensor *device, QWidget *parent) : CountersDialog(parent)
{
    namespace F = SensorFields;
    // The held callback runs later, each time the binding asks. A device deleted meanwhile leaves
    // the pointer null and yields an empty block, which showReadings and composeReadings reject by
    // its size.
    const QPointer<Sensor> watched(device);
    const auto held = [watched] {
        if (!watched)
            return QByteArray();
        const Sensor &counter = *watched;
        return readingsOf({F::status<quint32>(counter, 24), F::status<quint32>(counter, 28),
                           F::status<quint32>(counter, 32)},
                          {F::settings<quint32>(counter, 120), F::settings<quint32>(counter, 124),
                           F::settings<quint32>(counter, 128)});
    };
    // Without a device, type and counting mode are both 0, so only counter 1 is shown.
    build(device ? device->type() : 0, device ? F::settings<quint8>(*device, 132) : 0, held,
          device);
}

void ASRCountersValues::build(int deviceType, int countingMode,
                              const std::function<QByteArray()> &held, Sensor *device)
{
    setObjectName(QStringLiteral("ASRCountersValues"));
    setWindowTitle(tr("ASR counters impulses"));
    resize(230, 180);
    setMaximumSize(230, 180);

    mainLayout()->addWidget(new QLabel(tr("Set ASR counters impulses"), this));
    auto *form = new QFormLayout;
    const QString captions[3] = {tr("Counter 1 m³:"), tr("Counter 2 m³:"), tr("Counter 3:")};
    QLabel *labels[3];
    QDoubleSpinBox *boxes[3];
    for (int k = 0; k < Counters; ++k) {
        labels[k] = new QLabel(captions[k], this);
        labels[k]->setObjectName(QStringLiteral("lblC%1").arg(k + 1));
        // Boxes are created in row order, so box(k + 1) is the box of row k.
        boxes[k] = addValueBox(999999.99);
        boxes[k]->setSingleStep(1.0);
        form->addRow(labels[k], boxes[k]);
    }
    mainLayout()->addLayout(form);
    addButtons({tr("Ok"), tr("Cancel")});

    bool shown[3] = {true, false, false};
    // Counter 1 alone by default. For device type 13, counting mode 3 shows counter 3 alone, and
    // any other mode shows counters 1 and 2.
    if (deviceType == 13) {
        if (countingMode == 3)
            shown[0] = false, shown[2] = true;
        else
            shown[1] = true;
    }
    for (int k = 0; k < Counters; ++k) {
        labels[k]->setVisible(shown[k]);
        boxes[k]->setVisible(shown[k]);
    }

    RecordBinding::Surface surface;
    surface.held = held;
    surface.show = [this](const QByteArray &readings) { showReadings(readings); };
    surface.compose = [this](const QByteArray &base) { return composeReadings(base); };
    bindReadings(readingsFields(), surface, device);
}

void ASRCountersValues::showReadings(const QByteArray &readings)
{
    // A block of another size, such as the empty one of a deleted device, leaves the boxes as they
    // are.
    if (readings.size() != ReadingsSize)
        return;
    for (int k = 0; k < Counters; ++k) {
        const double weight = wordAt(readings, WeightsAt + 4 * k);
        box(k + 1)->setValue(CounterConversion::cubicMetres(wordAt(readings, 4 * k), weight));
        // Without a weight no reading converts back: the count stays as it is.
        box(k + 1)->setEnabled(weight > 0);
    }
}

QByteArray ASRCountersValues::composeReadings(QByteArray readings) const
{
    if (readings.size() != ReadingsSize)
        return readings;
    for (int k = 0; k < Counters; ++k) {
        // Each count comes from its box value in cubic metres, its own weight and the count
        // already in the block; the weights themselves are left untouched.
        const quint32 count =
            CounterConversion::impulses(box(k + 1)->value(), wordAt(readings, WeightsAt + 4 * k),
                                        true, wordAt(readings, 4 * k));
        qToLittleEndian(count, readings.data() + 4 * k);
    }
    return readings;
}

bool ASRCountersValues::isCountEdited()
{
    // Compares only the first 12 bytes, the counts, so a weight changing on the device is not
    // taken as an edit.
    return binding()->differsFromShown(0, WeightsAt);
}

// Every count, hidden rows included: the user's over the device's of this moment. The caller
// sends no counts at all unless a reading was edited: those last reported may be behind the
// meter's.
void ASRCountersValues::report()
{
    const QByteArray readings = binding()->toSave();
    // An empty or short block emits nothing.
    if (readings.size() != ReadingsSize)
        return;
    emit updateValues(wordAt(readings, 0), wordAt(readings, 4), wordAt(readings, 8));
}
