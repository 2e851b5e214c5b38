/*
 * Implements the temperature, humidity and CO control forms on one shared
 * OutputSettingsWidgetGeneral; each subclass only chooses which status offset and which device
 * types give its feedback reading. A record is loaded by filling the feedback list first, then the
 * other controls, then the reading. What the form composes right after that is kept as
 * m_untouched. modeSettings writes the controls back into m_settings, scaling the boxes to
 * hundredths, and isEdited compares the result with that snapshot byte for byte.
 */
#include "pages/radio/OutputSettingsWidgetTemperature.h"

#include "app/Overmind.h"
#include "pages/radio/MaskEditWidget.h"
#include "pages/radio/OutputHints.h"
#include "pages/radio/OutputSettingsWidgetGeneral.h"
#include "radio/PartitionModel.h"

#include <QGridLayout>
#include <algorithm>
#include <cstring>

namespace {
// Offsets of the readings, in hundredths, in a radio device's status record.
constexpr int StatusTemperature = 0;
constexpr int StatusHumidity = 4;
constexpr int StatusCo = 16;

double hundredths(const quint8 *bytes)
{
    // The two bytes are copied in host byte order into a signed word, so a word of -1234 gives
    // -12.34.
    qint16 word;
    std::memcpy(&word, bytes, sizeof(word));
    return word / 100.0;
}

double ownTemperature()
{
    Overmind *overmind = Overmind::instance();
    // 0.0 when there is no Overmind instance.
    return overmind ? overmind->temperature() : 0.0;
}
} // namespace

OutputSettingsWidgetTemperature::OutputSettingsWidgetTemperature(QWidget *parent)
    : OutputSettingsWidgetTemperature(
          Kind{OutModeTempControl, 0, -10, 55, OutputHints::temperature()}, parent)
{
    setObjectName(QStringLiteral("TemperatureMode"));
}

OutputSettingsWidgetTemperature::OutputSettingsWidgetTemperature(const Kind &kind, QWidget *parent)
    : BaseSettingsWidget(parent), m_general(new OutputSettingsWidgetGeneral(this)),
      m_kind(kind.sensorKind), m_mode(kind.mode)
{
    // Zeroed so both blocks hold defined bytes for the byte-wise comparison in isEdited before any
    // record is loaded.
    std::memset(&m_settings, 0, sizeof(m_settings));
    std::memset(&m_untouched, 0, sizeof(m_untouched));
    resize(400, 200);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_general, 0, 0);
    m_general->setHints(kind.hints);
    m_general->setReferenceRange(kind.referenceMinimum, kind.referenceMaximum);
    connect(m_general, &OutputSettingsWidgetGeneral::feedbackSensorChanged, this,
            &OutputSettingsWidgetTemperature::onFeedbackSensorChanged);
}

double OutputSettingsWidgetTemperature::statusValue(const Sensor &device, int offset)
{
    // offset is a byte offset into the raw status data, which is read as hundredths.
    return hundredths(device.status().privateData.raw + offset);
}

void OutputSettingsWidgetTemperature::loadControls(const s_OutputModeSett &settings)
{
    m_settings = settings;
    // In another mode these bytes are not this form's settings: what the form cannot show of
    // them is no value to keep, and the form shows, and Save writes, what it can.
    const bool stored = settings.Mode == m_mode;
    m_general->setInverted(settings.inversionFlags & OutputFlag::InversionOut);
    // Record values are hundredths: a Hyst of 150 shows as 1.5, and an IntTempRef of -1050 shows
    // as -10.5.
    m_general->setHysteresis(settings.Hyst / 100.0, stored);
    // The output's own reference, the one Save writes, whichever device feeds it.
    m_general->setReference(settings.IntTempRef / 100.0, stored);
    m_general->setMask(settings.EnableMask);
}

Sensor::SPtr OutputSettingsWidgetTemperature::feedbackDevice(std::initializer_list<int> types) const
{
    const quint16 number = m_general->feedbackSensor();
    Overmind *overmind = Overmind::instance();
    PartitionModel *model = overmind ? overmind->partitionModel() : nullptr;
    // The own-sensor entry and a missing model give no device, and so does a device whose type is
    // not listed.
    if (number == OutputSettingsWidgetGeneral::OwnSensor || !model)
        return nullptr;
    const Sensor::SPtr device = model->sensor(number);
    if (!device || std::find(types.begin(), types.end(), device->type()) == types.end())
        return nullptr;
    return device;
}

void OutputSettingsWidgetTemperature::showFeedbackValue(double value, bool read)
{
    Overmind *overmind = Overmind::instance();
    if (read && overmind && overmind->isViewingMode())
        m_general->showNoFeedbackValue();
    else
        m_general->setFeedbackValue(value);
}

void OutputSettingsWidgetTemperature::showValuesAtLoad(int feedbackAt)
{
    // The communicator's own temperature is a reading of the live session.
    double feedback = ownTemperature();
    bool read = true;
    Overmind *overmind = Overmind::instance();
    PartitionModel *model = overmind ? overmind->partitionModel() : nullptr;
    const quint16 number = m_general->feedbackSensor();
    // Any entry without a device here, including the own-sensor entry, keeps the communicator's
    // temperature in the box.
    const Sensor::SPtr device =
        number != OutputSettingsWidgetGeneral::OwnSensor && model && number < 256
            ? model->sensor(number)
            : nullptr;
    // A missing device, or one of a type that cannot feed this form, shows no reading of its own.
    if (device && device->type() != 9 &&
        OutputSettingsWidgetGeneral::fitsKind(device->type(), m_kind)) {
        // For a device, read is true only when fetching its status advanced its readingsTaken
        // count.
        const quint64 before = device->readingsTaken();
        feedback = statusValue(*device, feedbackAt);
        read = device->readingsTaken() != before;
    }
    showFeedbackValue(feedback, read);
}

void OutputSettingsWidgetTemperature::showLiveValues(std::initializer_list<int> types,
                                                     int feedbackAt)
{
    const Sensor::SPtr device = feedbackDevice(types);
    // With no fitting device, the box keeps showing what it showed before.
    if (!device)
        return;
    const quint64 before = device->readingsTaken();
    const double value = statusValue(*device, feedbackAt);
    showFeedbackValue(value, device->readingsTaken() != before);
}

void OutputSettingsWidgetTemperature::setModeSettings(const s_OutputModeSett &settings)
{
    // The list is filled first because the reading and modeSettings take the device from it.
    m_general->fillFeedbackSensors(settings.FeedbackSensAddr, m_kind, settings.Mode == m_mode);
    loadControls(settings);
    showFeedbackReading();
    // The snapshot is what the form composes, not the incoming record, so values the boxes cannot
    // hold as given do not count as an edit.
    m_untouched = modeSettings();
}

void OutputSettingsWidgetTemperature::followModeSettings(const s_OutputModeSett &shown,
                                                         const s_OutputModeSett &held)
{
    // shown feeds the list's current entry, and held tells which device the output keeps, counted
    // as its own only when held is in this mode.
    m_general->followFeedbackSensors(shown.FeedbackSensAddr, m_kind, shown.Mode == m_mode,
                                     held.FeedbackSensAddr, held.Mode == m_mode);
    loadControls(shown);
    showFeedbackReading();
    m_untouched = modeSettings();
}

bool OutputSettingsWidgetTemperature::isEdited()
{
    const s_OutputModeSett now = modeSettings();
    // Fields this form does not edit come from m_settings in both blocks, so they match unless a
    // fill changed them.
    return std::memcmp(&now, &m_untouched, sizeof(now)) != 0;
}

void OutputSettingsWidgetTemperature::showFeedbackReading()
{
    showValuesAtLoad(StatusTemperature);
}

void OutputSettingsWidgetTemperature::refreshLiveValues()
{
    // Live refresh covers these two types only, so a device of another type that fits kind 0 keeps
    // the value shown at load.
    showLiveValues({10, 31}, StatusTemperature);
}

s_OutputModeSett OutputSettingsWidgetTemperature::modeSettings()
{
    m_settings.FeedbackSensAddr = m_general->feedbackSensor();
    // The getters return tenths, so times 10 gives hundredths: 1.5 becomes 15 and then 150, and
    // -10.5 becomes -1050.
    m_settings.Hyst = quint16(m_general->hysteresis() * 10);
    m_settings.IntTempRef = qint16(m_general->reference() * 10);
    // Only the InversionOut bit is rewritten; the other flag bits keep the record's values.
    m_settings.inversionFlags = quint8((m_settings.inversionFlags & ~OutputFlag::InversionOut) |
                                       (m_general->isInverted() ? OutputFlag::InversionOut : 0));
    m_settings.EnableMask = m_general->mask();
    return m_settings;
}

void OutputSettingsWidgetTemperature::setVolumeVisible(bool visible)
{
    m_general->maskEditor()->setVolumeVisible(visible);
}

void OutputSettingsWidgetTemperature::onFeedbackSensorChanged()
{
    // Only the reading follows the device picked: the user's other fields stay as they are.
    showFeedbackReading();
}

OutputSettingsWidgetHumidity::OutputSettingsWidgetHumidity(QWidget *parent)
    : OutputSettingsWidgetTemperature(
          Kind{OutModeHumidityControl, 2, 10, 90, OutputHints::humidity()}, parent)
{
    setObjectName(QStringLiteral("HumidityMode"));
}

void OutputSettingsWidgetHumidity::showFeedbackReading()
{
    showValuesAtLoad(StatusHumidity);
}

void OutputSettingsWidgetHumidity::refreshLiveValues()
{
    showLiveValues({10, 31}, StatusHumidity);
}

OutputSettingsWidgetCO::OutputSettingsWidgetCO(QWidget *parent)
    : OutputSettingsWidgetTemperature(Kind{OutModeCoControl, 3, 5, 90, OutputHints::co()}, parent)
{
    setObjectName(QStringLiteral("COMode"));
}

void OutputSettingsWidgetCO::showFeedbackReading()
{
    // No reading of an earlier device stays beside one that gives none.
    showFeedbackValue(0.0, true);
    showLiveValues({31}, StatusCo);
}

void OutputSettingsWidgetCO::refreshLiveValues()
{
    showLiveValues({31}, StatusCo);
}
