/*
 * Edits one 32-bit output pattern. Bits 0..7 hold a count and bits 8..9 index StepMs; bit 10 is
 * the end state, bits 11..14 the volume, bit 15 modulation, and bits 16..31 the sequence. The
 * controls write into m_mask through recalcMask, and the time slider goes through
 * timeSliderChanged first. setMask fills the controls with their signals blocked. The raw field
 * parses whole values into setMask, with m_rawEditing keeping its text, and restores the pattern's
 * text on focus out.
 */
#include "pages/radio/MaskEditWidget.h"

#include "app/BitfieldWidget.h"
#include "app/EditWatch.h"
#include "app/ExactExpression.h"
#include "app/Logger.h"
#include "app/ShownTextValidator.h"
#include "pages/radio/OutputHints.h"
#include "pages/radio/OutputMaskTimeEdit.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSlider>

namespace {
// The range constants are where each step ends: 256×125 = 32000, 32000 + 224×1000 = 256000, and
// 256000 + 224×8000 = 2048000 ms.
constexpr int StepMs[4] = {125, 1000, 8000, 32000};
constexpr int Range125Ms = 32000;
constexpr int Range1s = 256000;
constexpr int Range8s = 2048000;
constexpr quint32 DurationBits = 0x3FF;
constexpr quint32 EndStateBit = 1u << 10;
constexpr quint32 VolumeBits = 0xFu << 11;
constexpr quint32 ModulationBit = 1u << 15;
// 2:16:00 is 8160000 ms, which gives slider position (8160000−2048000)/32000 + 704 = 895 and count
// 255 at the 32 s step, the largest eight bits hold.
const QTime MaxTime(2, 16, 0);
} // namespace

MaskEditWidget::MaskEditWidget(QWidget *parent) : BaseSettingsWidget(parent)
{
    buildForm();
    connect(m_bits, &BitfieldWidget::bitsChanged, this, &MaskEditWidget::recalcMask);
    connect(m_endState, &QCheckBox::toggled, this, &MaskEditWidget::recalcMask);
    connect(m_modulation, &QCheckBox::toggled, this, &MaskEditWidget::recalcMask);
    connect(m_timeSlider, &QSlider::valueChanged, this, &MaskEditWidget::timeSliderChanged);
    connect(m_volume, &QSlider::valueChanged, this, &MaskEditWidget::recalcMask);
    connect(m_raw, &QLineEdit::textEdited, this, &MaskEditWidget::rawMaskEdited);
    // The time edit's arrows move the slider, so each press follows the slider's uneven steps, and
    // timeSliderChanged then sets the time.
    connect(m_time, &OutputMaskTimeEdit::stepRequested, m_timeSlider,
            [this](int steps) { m_timeSlider->setValue(m_timeSlider->value() + steps); });
    // Whole is what the field takes as a pattern, nothing else.
    ShownTextValidator::attach(
        m_raw, new QRegularExpressionValidator(
                   exactExpression(QStringLiteral("(?:0x)?[0-9a-fA-F]{8}")), m_raw));
    m_raw->setProperty(EditWatch::TakesWholeText, true);
    // The filter catches focus-out on the raw field.
    m_raw->installEventFilter(this);
}

// A raw value left unfinished is no value: the field shows the pattern again.
bool MaskEditWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Rewriting from m_mask drops a partly typed value, which rawMaskEdited never took.
    if (watched == m_raw && event->type() == QEvent::FocusOut)
        showRaw();
    return BaseSettingsWidget::eventFilter(watched, event);
}

void MaskEditWidget::buildForm()
{
    setObjectName(QStringLiteral("MaskEditWidget"));
    resize(348, 200);
    setMouseTracking(true);
    auto *grid = new QGridLayout(this);

    auto *timeLabel = new QLabel(tr("Time:"), this);
    timeLabel->setObjectName(QStringLiteral("lblTime"));
    m_time = new OutputMaskTimeEdit(this);
    m_time->setObjectName(QStringLiteral("teTime"));
    m_time->setDisplayFormat(QStringLiteral("H:mm:ss.zzz"));
    m_time->setMaximumTime(MaxTime);
    m_time->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    m_timeSlider = new QSlider(Qt::Horizontal, this);
    m_timeSlider->setObjectName(QStringLiteral("hsTime"));
    m_timeSlider->setRange(0, msToPosition(MaxTime.msecsSinceStartOfDay()));

    m_volumeLabel = new QLabel(tr("Volume:"), this);
    m_volumeLabel->setObjectName(QStringLiteral("lblVolume"));
    m_volume = new QSlider(Qt::Horizontal, this);
    m_volume->setObjectName(QStringLiteral("hsVolume"));
    // 0..15 is exactly the four volume bits 11..14.
    m_volume->setRange(0, 15);
    m_volume->setPageStep(3);

    m_endState = new QCheckBox(tr("End state"), this);
    m_endState->setObjectName(QStringLiteral("cbEndState"));
    m_modulation = new QCheckBox(tr("Modulation"), this);
    m_modulation->setObjectName(QStringLiteral("cbModulation"));
    m_modulation->setLayoutDirection(Qt::LeftToRight);
    m_modulationHint =
        OutputHints::makeIcon(this, QStringLiteral("lbModulation"), OutputHints::modulation());

    auto *maskLabel = new QLabel(tr("Mask:"), this);
    maskLabel->setObjectName(QStringLiteral("lblMask"));
    m_bits = new BitfieldWidget(this);
    m_bits->setObjectName(QStringLiteral("bitsWidget"));
    // The 16 cells are bits 16..31 of the pattern.
    m_bits->setCount(16);
    m_bits->setColumnCount(16);
    m_bits->setCellWidth(10);
    m_bits->setCellHeight(10);

    auto *rawLabel = new QLabel(tr("Raw data:"), this);
    rawLabel->setObjectName(QStringLiteral("lblRawData"));
    m_raw = new QLineEdit(this);
    m_raw->setObjectName(QStringLiteral("leRaw"));

    grid->addWidget(timeLabel, 0, 0);
    grid->addWidget(m_time, 0, 1, 1, 4);
    grid->addWidget(OutputHints::makeIcon(this, QStringLiteral("lbTime"), OutputHints::maskTime()),
                    0, 5);
    grid->addWidget(m_timeSlider, 1, 1, 1, 4);
    grid->addWidget(m_volumeLabel, 2, 0);
    grid->addWidget(m_volume, 2, 1, 1, 4);
    grid->addWidget(m_endState, 3, 4);
    grid->addWidget(
        OutputHints::makeIcon(this, QStringLiteral("lbEndState"), OutputHints::endState()), 3, 5);
    grid->addWidget(m_modulation, 4, 4);
    grid->addWidget(m_modulationHint, 4, 5);
    grid->addWidget(maskLabel, 5, 0);
    grid->addWidget(m_bits, 5, 2, 1, 3);
    grid->addWidget(
        OutputHints::makeIcon(this, QStringLiteral("lbBitsWidget"), OutputHints::maskBits()), 5, 5);
    grid->addWidget(rawLabel, 6, 0);
    grid->addWidget(m_raw, 6, 1, 1, 5);
    setTabOrder(m_time, m_timeSlider);
    setTabOrder(m_timeSlider, m_volume);
    setTabOrder(m_volume, m_modulation);
    setTabOrder(m_modulation, m_bits);
    setTabOrder(m_bits, m_raw);
}

int MaskEditWidget::positionToMs(int position)
{
    // The piecewise inverse of msToPosition: for example, position 300 gives (300−224)×1000 =
    // 76000 ms.
    if (position <= 256)
        return position * 125;
    if (position <= 480)
        return (position - 224) * 1000;
    if (position <= 704)
        return (position - 448) * 8000;
    return (position - 640) * 32000;
}

int MaskEditWidget::msToPosition(int ms)
{
    // Division truncates, so a time between steps maps down: 76500 ms gives position 300.
    if (ms <= Range125Ms)
        return ms / 125;
    if (ms <= Range1s)
        return (ms - Range125Ms) / 1000 + 256;
    if (ms <= Range8s)
        return (ms - Range1s) / 8000 + 480;
    return (ms - Range8s) / 32000 + 704;
}

quint32 MaskEditWidget::encodeDuration(int ms)
{
    // The smallest step whose range holds ms is chosen, and the count is ms divided by that step,
    // truncated: 40000 ms gives step 1 and count 40, which is 0x128.
    int step = 0;
    if (ms >= Range8s)
        step = 3;
    else if (ms >= Range1s)
        step = 2;
    else if (ms >= Range125Ms)
        step = 1;
    return quint32(step) << 8 | quint32(ms / StepMs[step]);
}

int MaskEditWidget::durationMs(quint32 mask)
{
    // For example, 0x128 gives 40 × StepMs[1] = 40000 ms.
    return int(mask & 0xFF) * StepMs[(mask >> 8) & 0x3];
}

void MaskEditWidget::blockControls(bool block)
{
    // Without blocking, each control written by setMask would run recalcMask or timeSliderChanged
    // on half-set controls and could recode the stored duration.
    for (QObject *control : std::initializer_list<QObject *>{m_endState, m_modulation, m_time,
                                                             m_timeSlider, m_volume, m_raw})
        control->blockSignals(block);
}

void MaskEditWidget::setMask(quint32 mask)
{
    blockControls(true);
    m_mask = mask;
    // This is kept so timeSliderChanged can restore this exact coding.
    m_shownDuration = mask & DurationBits;
    m_endState->setChecked(mask & EndStateBit);
    m_modulation->setChecked(mask & ModulationBit);
    m_volume->setValue(int((mask & VolumeBits) >> 11));
    m_bits->setFromUInt64(mask >> 16);
    m_time->setTime(QTime(0, 0).addMSecs(durationMs(mask)));
    // Because the slider's signals are blocked, this does not snap the time or recode the
    // duration.
    m_timeSlider->setValue(msToPosition(m_time->time().msecsSinceStartOfDay()));
    // While the user types, the raw field keeps their text instead of being reformatted.
    if (!m_rawEditing)
        showRaw();
    blockControls(false);
}

void MaskEditWidget::setVolumeVisible(bool visible)
{
    m_volumeLabel->setVisible(visible);
    m_volume->setVisible(visible);
    // Modulation hides with the volume, but its bit stays in the mask as set.
    m_modulation->setVisible(visible);
    m_modulationHint->setVisible(visible);
}

void MaskEditWidget::showRaw()
{
    // The output is always "0x" plus eight hex digits, which the field's validator and
    // rawMaskEdited accept.
    m_raw->setText(QStringLiteral("0x%1").arg(m_mask, 8, 16, QLatin1Char('0')));
}

// The duration bits stay as stored until the user moves the time: a stored step may be larger
// than the one the program would pick for the same time, and a flag edit must not recode it.
void MaskEditWidget::recalcMask()
{
    // Only the duration bits carry over; bits 10..31 are rebuilt entirely from the controls.
    quint32 mask = m_mask & DurationBits;
    if (m_endState->isChecked())
        mask |= EndStateBit;
    if (m_modulation->isChecked())
        mask |= ModulationBit;
    mask |= quint32(m_bits->toUInt64() & 0xFFFF) << 16;
    mask |= (quint32(m_volume->value()) << 11) & VolumeBits;
    m_mask = mask;
    if (!m_rawEditing)
        showRaw();
}

void MaskEditWidget::timeSliderChanged()
{
    // Say a stored 0x105 is 5 × 1000 = 5000 ms. encodeDuration(5000) would give 0x028, but sliding
    // back to 5000 ms restores 0x105.
    const int ms = positionToMs(m_timeSlider->value());
    m_time->setTime(QTime(0, 0).addMSecs(ms));
    // Moved back to the time shown last, the coding shown with it comes back.
    const quint32 duration =
        ms == durationMs(m_shownDuration) ? m_shownDuration : encodeDuration(ms) & DurationBits;
    m_mask = (m_mask & ~DurationBits) | duration;
    recalcMask();
}

void MaskEditWidget::timeEditChanged()
{
    // When the position changes, timeSliderChanged runs and snaps the time to the slider's step:
    // 40500 ms becomes position 264, then 40000 ms.
    m_timeSlider->setValue(msToPosition(m_time->time().msecsSinceStartOfDay()));
}

void MaskEditWidget::rawMaskEdited()
{
    // Only a whole value is a pattern: one being typed or erased is not yet the user's.
    static const QRegularExpression number(
        exactExpression(QStringLiteral("^(?:0x)?([0-9a-fA-F]{8})$")));
    // This flag stops setMask and recalcMask from rewriting the text being typed.
    m_rawEditing = true;
    const QRegularExpressionMatch match = number.match(m_raw->text());
    if (match.hasMatch())
        setMask(match.captured(1).toUInt(nullptr, 16));
    else
        logError(this, QStringLiteral("Bad mask"));
    m_rawEditing = false;
}
