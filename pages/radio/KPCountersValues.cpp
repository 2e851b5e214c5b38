#include "pages/radio/KPCountersValues.h"

#include "app/ExactExpression.h"
#include "pages/radio/CounterConversion.h"
#include "radio/params/SensorFields.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace {
// The readings as the dialog binds them: the meters' volumes in litres, their serial numbers,
// then the litres per impulse, which the dialog converts by and never changes.
constexpr int VolumesAt = 0;
constexpr int SerialsAt = 16;
constexpr int WeightAt = 32;
constexpr int ReadingsSize = 40;

RecordFields readingsFields()
{
    return RecordFields{{VolumesAt, 8, RecordFields::Value},
                        {VolumesAt + 8, 8, RecordFields::Value},
                        {SerialsAt, 8, RecordFields::Value},
                        {SerialsAt + 8, 8, RecordFields::Value},
                        {WeightAt, 8, RecordFields::Reserved}};
}

quint64 wordAt(const QByteArray &readings, int offset)
{
    return qFromLittleEndian<quint64>(readings.constData() + offset);
}

double weightOf(const QByteArray &readings)
{
    double weight = 0;
    std::memcpy(&weight, readings.constData() + WeightAt, sizeof(weight));
    return weight;
}

bool isWeighted(double weight)
{
    return std::isfinite(weight) && weight > 0;
}

QByteArray readingsOf(quint64 volume1, quint64 volume2, quint64 serial1, quint64 serial2,
                      double weight)
{
    QByteArray readings(ReadingsSize, '\0');
    qToLittleEndian(volume1, readings.data() + VolumesAt);
    qToLittleEndian(volume2, readings.data() + VolumesAt + 8);
    qToLittleEndian(serial1, readings.data() + SerialsAt);
    qToLittleEndian(serial2, readings.data() + SerialsAt + 8);
    std::memcpy(readings.data() + WeightAt, &weight, sizeof(weight));
    return readings;
}

// A serial as typed: digits only, at most 13 of them; none reads as 0.
quint64 serialNumber(const QString &text)
{
    bool ok = false;
    const quint64 value = text.toULongLong(&ok, 10);
    return ok ? value : 0;
}

QString serialText(quint64 serial)
{
    return QStringLiteral("%1").arg(serial, 13, 10, QLatin1Char('0'));
}
} // namespace

KPCountersValues::KPCountersValues(quint32 counter1, quint32 counter2, quint32 unused1,
                                   quint32 unused2, double weight, const QString &serial1,
                                   const QString &serial2, QWidget *parent)
    : CountersDialog(parent)
{
    Q_UNUSED(unused1)
    Q_UNUSED(unused2)
    const QByteArray readings =
        readingsOf(counter1, counter2, serialNumber(serial1), serialNumber(serial2), weight);
    build([readings] { return readings; }, nullptr);
}

KPCountersValues::KPCountersValues(Sensor *device, QWidget *parent) : CountersDialog(parent)
{
    namespace F = SensorFields;
    const QPointer<Sensor> watched(device);
    build(
        [watched] {
            if (!watched)
                return QByteArray();
            const Sensor &valve = *watched;
            return readingsOf(F::status<quint64>(valve, 0), F::status<quint64>(valve, 8),
                              F::settings<quint64>(valve, 152), F::settings<quint64>(valve, 160),
                              double(F::settings<quint32>(valve, 140)));
        },
        device);
}

void KPCountersValues::build(const std::function<QByteArray()> &held, Sensor *device)
{
    setObjectName(QStringLiteral("KPCountersValues"));
    setWindowTitle(tr("KP counters impulses"));
    resize(360, 300);

    mainLayout()->addWidget(new QLabel(tr("Set KP counters impulses"), this));
    auto *values = new QFormLayout;
    const QString captions[2] = {tr("Counter 1 m³"), tr("Counter 2 m³")};
    for (int k = 0; k < 2; ++k)
        values->addRow(captions[k], addValueBox(4294967.28));
    mainLayout()->addLayout(values);
    mainLayout()->addWidget(new QLabel(tr("Set KP counters serial numbers"), this));
    auto *serials = new QFormLayout;
    const QString serialCaptions[2] = {tr("Counter 1"), tr("Counter 2")};
    for (int k = 0; k < 2; ++k) {
        m_serials[k] = new QLineEdit(this);
        m_serials[k]->setObjectName(QStringLiteral("leSerial%1").arg(k + 1));
        m_serials[k]->setMaxLength(13);
        m_serials[k]->setValidator(new QRegularExpressionValidator(
            exactExpression(QStringLiteral("[0-9]{0,13}")), m_serials[k]));
        serials->addRow(serialCaptions[k], m_serials[k]);
    }
    mainLayout()->addLayout(serials);
    addButtons({tr("Ok"), tr("Cancel")});

    RecordBinding::Surface surface;
    surface.held = held;
    surface.show = [this](const QByteArray &readings) { showReadings(readings); };
    surface.compose = [this](const QByteArray &base) { return composeReadings(base); };
    bindReadings(readingsFields(), surface, device);
}

QLineEdit *KPCountersValues::serial(int counter) const
{
    return counter >= 1 && counter <= 2 ? m_serials[counter - 1] : nullptr;
}

void KPCountersValues::showReadings(const QByteArray &readings)
{
    if (readings.size() != ReadingsSize)
        return;
    const double weight = weightOf(readings);
    const bool weighted = isWeighted(weight);
    for (int k = 0; k < 2; ++k) {
        // The device reports litres; the meters count impulses of the weight.
        box(k + 1)->setSingleStep(weighted ? weight * 0.001 : 0.001);
        box(k + 1)->setValue(double(wordAt(readings, VolumesAt + 8 * k)) / 1000.0);
        box(k + 1)->setEnabled(weighted);
        // A serial longer than the field shows cut; left alone it goes back whole.
        m_serials[k]->setText(serialText(wordAt(readings, SerialsAt + 8 * k)));
    }
}

QByteArray KPCountersValues::composeReadings(QByteArray readings) const
{
    if (readings.size() != ReadingsSize)
        return readings;
    const bool weighted = isWeighted(weightOf(readings));
    for (int k = 0; k < 2; ++k) {
        if (weighted)
            qToLittleEndian(quint64(std::llround(box(k + 1)->value() * 1000.0)),
                            readings.data() + VolumesAt + 8 * k);
        qToLittleEndian(serialNumber(m_serials[k]->text()), readings.data() + SerialsAt + 8 * k);
    }
    return readings;
}

bool KPCountersValues::isCountEdited()
{
    return binding()->differsFromShown(VolumesAt, 16);
}

// The user's readings and serials over the device's of this moment. A reading the user left
// goes as the count nearest to what the device holds; the caller sends no counts at all
// unless a reading was edited. A serial is no count: it goes as the field shows it, the
// user's also when typed back to the one shown at opening. A field showing the device's serial
// of this moment sends it whole, though the field may show it cut.
void KPCountersValues::report()
{
    const QByteArray readings = binding()->toSave();
    if (readings.size() != ReadingsSize)
        return;
    const QByteArray held = binding()->held();
    const QByteArray &serialsHeld = held.size() == ReadingsSize ? held : readings;
    const double weight = weightOf(readings);
    quint32 counts[2];
    QString serials[2];
    for (int k = 0; k < 2; ++k) {
        const quint64 litres = wordAt(readings, VolumesAt + 8 * k);
        counts[k] = isWeighted(weight) ? CounterConversion::impulses(double(litres) / 1000.0,
                                                                     weight, true, quint32(litres))
                                       : quint32(litres);
        const int serialAt = SerialsAt + 8 * k;
        const QString heldSerial = serialText(wordAt(serialsHeld, serialAt));
        const QString shown = m_serials[k]->text();
        serials[k] = shown == heldSerial.left(m_serials[k]->maxLength()) ? heldSerial : shown;
    }
    emit updateValues(counts[0], counts[1], serials[0], serials[1]);
}
