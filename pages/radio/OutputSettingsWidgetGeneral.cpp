/*
 * Builds the controls shared by the three control forms and converts between them and record
 * units: the boxes hold tenths-precision values that the getters return times ten, and the
 * feedback list holds device numbers as item data. fillList rebuilds the list from the partition
 * model, filtered by sensor kind, and a stored device the list lacks is shown through
 * UnshownValues under StoredRole. m_kind, m_record, m_held and m_picked record how the list was
 * last filled and whether the user chose the current entry. followDevices uses them on each
 * device-list change and does nothing until fillFeedbackSensors or followFeedbackSensors has run.
 */
#include "pages/radio/OutputSettingsWidgetGeneral.h"

#include "app/DecimalSpinBox.h"
#include "app/DeviceTexts.h"
#include "app/DoubleSpinBoxWithValidator.h"
#include "app/MessageBoxU.h"
#include "app/Overmind.h"
#include "pages/radio/DeviceListWatch.h"
#include "pages/radio/MaskEditWidget.h"
#include "pages/radio/OutputHints.h"
#include "pages/radio/UnshownValues.h"
#include "radio/PartitionModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

OutputSettingsWidgetGeneral::OutputSettingsWidgetGeneral(QWidget *parent) : QWidget(parent)
{
    buildForm();
    // The watcher is parented to the form, so it lives as long as the form does.
    connect(new DeviceListWatch(this), &DeviceListWatch::changed, this,
            &OutputSettingsWidgetGeneral::followDevices);
}

void OutputSettingsWidgetGeneral::buildForm()
{
    setObjectName(QStringLiteral("general"));
    resize(360, 240);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);

    auto *group = new QGroupBox(tr("Time and volume"), this);
    group->setObjectName(QStringLiteral("gbTimeAndVolume"));
    m_mask = new MaskEditWidget(group);
    m_mask->setObjectName(QStringLiteral("maskWidget"));
    (new QVBoxLayout(group))->addWidget(m_mask);
    grid->addWidget(group, 0, 0, 1, 4);

    m_inverted = new QCheckBox(this);
    m_inverted->setObjectName(QStringLiteral("cbInversionOut"));
    m_feedbackSensor = new QComboBox(this);
    m_feedbackSensor->setObjectName(QStringLiteral("cbFeedbackSensor"));
    m_feedbackSensor->setMinimumWidth(200);
    m_feedbackSensor->setMaxCount(126);
    m_reference = new DecimalSpinBox(this);
    m_reference->setObjectName(QStringLiteral("sbRefValue"));
    m_reference->setDecimals(1);
    m_reference->setSingleStep(0.1);
    m_hysteresis = new DecimalSpinBox(this);
    m_hysteresis->setObjectName(QStringLiteral("sbHysteresis"));
    m_hysteresis->setDecimals(1);
    m_hysteresis->setRange(1.0, 20.0);
    m_feedbackValue = new DoubleSpinBoxWithValidator(this);
    m_feedbackValue->setObjectName(QStringLiteral("sbFeedbackValue"));
    m_feedbackValue->setReadOnly(true);
    m_feedbackValue->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_feedbackValue->setDecimals(1);
    // The signed hundredths of a 16-bit word, so sub-zero readings show as they are.
    m_feedbackValue->setRange(-327.68, 327.67);

    m_invertHint = OutputHints::makeIcon(this, QStringLiteral("lblInvertControlHint"));
    m_sensorHint = OutputHints::makeIcon(this, QStringLiteral("lblFeedbackSensorHint"));
    m_referenceHint = OutputHints::makeIcon(this, QStringLiteral("lblRefHint"));
    m_hysteresisHint = OutputHints::makeIcon(this, QStringLiteral("lblHysteresisHint"));
    m_feedbackHint = OutputHints::makeIcon(this, QStringLiteral("lblFeedbackHint"));

    // Each row puts its caption in column 0, its control over columns 1 and 2, and its help icon
    // in column 3; grid row 4 is left empty.
    const auto addRow = [this, grid](int row, const QString &caption, QWidget *control,
                                     QLabel *hint) {
        auto *label = new QLabel(caption, this);
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row, 1, 1, 2);
        grid->addWidget(hint, row, 3);
    };
    addRow(1, tr("Invert control"), m_inverted, m_invertHint);
    addRow(2, tr("Feedback sensor:"), m_feedbackSensor, m_sensorHint);
    addRow(3, tr("Reference value:"), m_reference, m_referenceHint);
    addRow(5, tr("Hysteresis:"), m_hysteresis, m_hysteresisHint);
    addRow(6, tr("Feedback value:"), m_feedbackValue, m_feedbackHint);
}

void OutputSettingsWidgetGeneral::setInverted(bool inverted)
{
    m_inverted->setChecked(inverted);
}

void OutputSettingsWidgetGeneral::setHysteresis(double value, bool stored)
{
    if (stored)
        UnshownValues::showValue(m_hysteresis, value);
    else
        UnshownValues::showInRange(m_hysteresis, value);
}

void OutputSettingsWidgetGeneral::setReference(double value, bool stored)
{
    if (stored)
        UnshownValues::showValue(m_reference, value);
    else
        UnshownValues::showInRange(m_reference, value);
}

void OutputSettingsWidgetGeneral::setReferenceRange(double minimum, double maximum)
{
    m_reference->setRange(minimum, maximum);
}

void OutputSettingsWidgetGeneral::setFeedbackValue(double value)
{
    // A reading at the box's lowest value is a reading too.
    m_feedbackValue->setSpecialValueText(QString());
    m_feedbackValue->setValue(value);
}

void OutputSettingsWidgetGeneral::showNoFeedbackValue()
{
    // A spin box shows its special value text when its value equals the minimum, so parking the
    // value at -327.68 shows the no-reading text instead of a number.
    m_feedbackValue->setSpecialValueText(noReadingText());
    m_feedbackValue->setValue(m_feedbackValue->minimum());
}

void OutputSettingsWidgetGeneral::setMask(quint32 mask)
{
    m_mask->setMask(mask);
}

bool OutputSettingsWidgetGeneral::isInverted() const
{
    return m_inverted->isChecked();
}

int OutputSettingsWidgetGeneral::hysteresis() const
{
    // Truncated, not rounded: a box value of 1.5 returns 15, and a negative value truncates toward
    // zero.
    return int(std::trunc(m_hysteresis->value() * 10));
}

int OutputSettingsWidgetGeneral::reference() const
{
    return int(std::trunc(m_reference->value() * 10));
}

quint16 OutputSettingsWidgetGeneral::feedbackSensor() const
{
    // Precedence: a stored device shown through UnshownValues comes first, then the held device
    // when the list is empty, then the current entry's number; a missing or non-numeric entry
    // gives 0.
    const QVariant held = m_feedbackSensor->currentData(UnshownValues::StoredRole);
    if (held.isValid())
        return quint16(held.toUInt());
    // A list with no device to offer still stands for the output's own, when it holds one.
    if (m_feedbackSensor->count() == 0)
        return m_held >= 0 ? quint16(m_held) : 0;
    bool valid = false;
    const int device = m_feedbackSensor->currentData().toInt(&valid);
    return valid ? quint16(device) : 0;
}

quint32 OutputSettingsWidgetGeneral::mask() const
{
    return m_mask->mask();
}

bool OutputSettingsWidgetGeneral::fitsKind(int type, int kind)
{
    // Each higher kind accepts a subset of the types accepted by the kind below it, and unknown
    // kinds accept none.
    switch (kind) {
    case 0:
    case 1:
        return type == 2 || type == 10 || type == 31;
    case 2:
        return type == 10 || type == 31;
    case 3:
        return type == 31;
    default:
        return false;
    }
}

void OutputSettingsWidgetGeneral::fillFeedbackSensors(quint16 selected, int kind, bool stored)
{
    // A fresh fill: the record's device is held only when the record is in this form's mode, and
    // nothing counts as picked.
    m_kind = kind;
    m_record = selected;
    m_held = stored ? int(selected) : -1;
    m_picked = false;
    fillList(selected, kind, stored);
}

void OutputSettingsWidgetGeneral::followFeedbackSensors(quint16 selected, int kind, bool stored,
                                                        quint16 held, bool heldStored)
{
    // The shown value is the user's pick over the device's: the one the output holds stays
    // apart, so a pick that is gone later still gives way to it.
    const bool picked = m_picked && m_kind == kind && feedbackSensor() == selected;
    m_kind = kind;
    m_record = held;
    m_held = heldStored ? int(held) : -1;
    // A pick of 12 over a held 7 stays a pick; if the newer record holds 12 itself, it is no
    // longer a pick.
    m_picked = picked && int(selected) != m_held;
    fillList(selected, kind, stored);
}

void OutputSettingsWidgetGeneral::fillList(quint16 selected, int kind, bool stored)
{
    // Cuts every connection from the box's signals, so clearing and refilling notify no one. Only
    // the lambda at the end is connected again, and any other receiver of the box is cut too.
    disconnect(m_feedbackSensor, nullptr, nullptr, nullptr);
    m_feedbackSensor->clear();
    m_feedbackSensor->setEditable(false);
    int current = -1;
    // The communicator's own sensor is offered only for kind 0, always as entry 0 with data
    // OwnSensor.
    if (kind == 0)
        m_feedbackSensor->addItem(tr("Korvel GSM R int sens"), int(OwnSensor));
    if (selected == OwnSensor && kind == 0)
        current = 0;
    Overmind *overmind = Overmind::instance();
    PartitionModel *model = overmind ? overmind->partitionModel() : nullptr;
    const int limit = overmind ? overmind->deviceInfo().maxSensors() : 0;
    // Without an Overmind or a model the loop is skipped, leaving at most the own-sensor entry.
    for (int number = 0; model && number < limit; ++number) {
        const Sensor::SPtr device = model->sensor(number);
        if (!device || !fitsKind(device->type(), kind))
            continue;
        m_feedbackSensor->addItem(device->displayName(), number);
        if (number == selected)
            current = m_feedbackSensor->count() - 1;
    }
    const bool empty = m_feedbackSensor->count() == 0;
    if (empty) {
        m_feedbackSensor->setEditable(true);
        m_feedbackSensor->setEditText(tr("Please connect Pellan to the system"));
    } else if (current >= 0 || selected == OwnSensor || !stored) {
        m_feedbackSensor->setCurrentIndex(qMax(current, 0));
    } else {
        // A device the list lacks stays the output's, named as it is, until the user picks one.
        const Sensor::SPtr held = model && selected < 256 ? model->sensor(selected) : nullptr;
        UnshownValues::showData(m_feedbackSensor, selected, held ? held->displayName() : QString());
    }
    // The reference, hysteresis and feedback boxes are usable only while there is a device to
    // pick.
    m_feedbackSensor->setEnabled(!empty);
    m_reference->setEnabled(!empty);
    m_hysteresis->setEnabled(!empty);
    m_feedbackValue->setEnabled(!empty);
    connect(m_feedbackSensor, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) {
                // Choosing the unshown stored entry is not a user pick, while choosing any listed
                // entry is; the signal carries the device number either way.
                const QVariant held = m_feedbackSensor->itemData(index, UnshownValues::StoredRole);
                m_picked = !held.isValid();
                emit feedbackSensorChanged(
                    held.isValid() ? held.toInt() : m_feedbackSensor->itemData(index).toInt());
            });
}

// The devices listed now; the chosen one stays chosen. The output's own device stays, named as
// it was, even when it is gone or the list has no device left. A device the user picked that is
// gone gives way to the output's own, and the user is told: Save never writes a device that is
// no more, nor one nobody chose. A first entry nobody picked that is gone gives way to the next.
void OutputSettingsWidgetGeneral::followDevices()
{
    // Before the first fill there is no kind to filter by.
    if (m_kind < 0)
        return;
    if (m_feedbackSensor->count() == 0) {
        // An empty list is refilled around the held device, kept as stored, or around 0 as
        // unstored.
        fillList(m_held >= 0 ? quint16(m_held) : 0, m_kind, m_held >= 0);
        return;
    }
    const quint16 chosen = feedbackSensor();
    const QString name = m_feedbackSensor->currentText();
    Overmind *overmind = Overmind::instance();
    PartitionModel *model = overmind ? overmind->partitionModel() : nullptr;
    // The current device counts as gone when it is a radio device other than the held one and the
    // model no longer has it; the held device never counts as gone, so it stays shown.
    const bool gone = chosen != OwnSensor && int(chosen) != m_held && model && chosen < 256 &&
                      !model->sensor(chosen);
    if (gone && m_picked) {
        // The record's device, also in a form of a mode the output is not in yet.
        m_held = m_record;
        m_picked = false;
        fillList(m_record, m_kind, true);
        const QString text = tr("The radio device %1 chosen as the feedback sensor is no longer "
                                "registered in the communicator: the output keeps the one it "
                                "holds.")
                                 .arg(name);
        // Deferred to the event loop, so the modal box opens after the refill has finished and
        // this handler has returned.
        QTimer::singleShot(0, this,
                           [text] { MessageBoxU::warning(text, MessageBoxU::tr("Warning")); });
        return;
    }
    if (gone) {
        // Refilled as unstored around 0, which selects device 0 if it is listed and entry 0
        // otherwise.
        fillList(0, m_kind, false);
        return;
    }
    // The choice stays as it is: no one is told of a change.
    const QSignalBlocker quiet(m_feedbackSensor);
    fillList(chosen, m_kind, true);
    // An unshown stored entry gets back the text it had before the refill, since the model may no
    // longer name it.
    if (m_feedbackSensor->currentData(UnshownValues::StoredRole).isValid())
        m_feedbackSensor->setItemText(m_feedbackSensor->currentIndex(), name);
}

void OutputSettingsWidgetGeneral::setHints(const QStringList &hints)
{
    // Anything but exactly five hints is ignored.
    if (hints.size() != 5)
        return;
    // Hints map in this order, which differs from the order of the rows on the form: invert,
    // hysteresis, reference, sensor, feedback.
    const QList<QLabel *> icons{m_invertHint, m_hysteresisHint, m_referenceHint, m_sensorHint,
                                m_feedbackHint};
    for (int i = 0; i < icons.size(); ++i)
        icons[i]->setProperty("Hint", hints[i]);
}
