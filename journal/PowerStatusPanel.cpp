/*
 * Base for the power panels. A subclass builds group boxes with addGroup, addPair and
 * addMainSourceLine, which record each value label in m_labels under its object name, and then
 * calls setReadings with its table of readings. Each statusUpdated from the attached PowerStatus
 * rewrites every reading's label from that source's bytes at its offset, then the main source
 * line, the temperature and, when present, the sync time. In viewing mode, and on disconnect, the
 * labels are blanked instead.
 */
#include "journal/PowerStatusPanel.h"

#include "app/DeviceTexts.h"
#include "app/EventNames.h"
#include "app/Overmind.h"
#include "journal/PowerPanelTexts.h"
#include "journal/PowerStatus.h"
#include "journal/PowerSupplyFields.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

using namespace PowerPanelTexts;
using PowerSupplyFields::codeAt;
using PowerSupplyFields::floatAt;

PowerStatusPanel::PowerStatusPanel(QWidget *parent) : QWidget(parent)
{
    // Without an Overmind at construction nothing clears the labels on connect or disconnect.
    if (Overmind *overmind = Overmind::instance()) {
        connect(overmind, &Overmind::connected, this, &PowerStatusPanel::onConnected);
        // What a device reported is no reading once it is gone, nor of the next device.
        connect(overmind, &Overmind::disconnected, this, &PowerStatusPanel::clearReadings);
    }
}

void PowerStatusPanel::setReadings(const QVector<Reading> &readings, const QString &invalid)
{
    // Every label named in the readings must be registered through addPair before statusUpdated
    // runs, since label() gives null for an unknown name.
    m_readings = readings;
    m_invalid = invalid;
}

std::pair<QGroupBox *, QGridLayout *>
PowerStatusPanel::addGroup(QWidget *owner, const QString &title, const char *name)
{
    auto *group = new QGroupBox(title, owner);
    group->setObjectName(QLatin1String(name));
    auto *grid = new QGridLayout(group);
    grid->setVerticalSpacing(2);
    return std::make_pair(group, grid);
}

void PowerStatusPanel::addPair(QGroupBox *group, QGridLayout *grid, int row, int column,
                               const QString &caption, const char *name, const QString &initial)
{
    // A second insert under the same name replaces the first in the hash; the earlier label stays
    // in its layout but is no longer updated or cleared.
    m_labels.insert(QLatin1String(name),
                    PowerPanelTexts::addPair(group, grid, row, column, caption, name, initial));
}

void PowerStatusPanel::addMainSourceLine(QGroupBox *group, QGridLayout *grid,
                                         const QString &initial)
{
    QLabel *source = valueLabel(group, "lblMainPowerSource", initial);
    m_labels.insert(QStringLiteral("lblMainPowerSource"), source);
    // The line spans both columns of row 0, so the caller starts its pairs at row 1.
    grid->addWidget(source, 0, 0, 1, 2);
}

QLabel *PowerStatusPanel::label(const char *name) const
{
    // An unknown name gives a null pointer.
    return m_labels.value(QLatin1String(name));
}

void PowerStatusPanel::setPowerStatus(PowerStatus *status)
{
    // Cutting the old status's connections keeps its updates from reaching this panel; m_status is
    // a QPointer, so it reads null once the status object is destroyed.
    if (m_status)
        disconnect(m_status, nullptr, this, nullptr);
    m_status = status;
    if (status)
        connect(status, &PowerStatus::statusUpdated, this, &PowerStatusPanel::statusUpdated);
}

PowerStatus *PowerStatusPanel::powerStatus() const
{
    return m_status;
}

QString PowerStatusPanel::readingText(const Reading &reading) const
{
    // reading.source picks which source's copy the offset reads from.
    const quint8 *bytes = m_status->sourceBytes(reading.source);
    if (reading.shown == Shown::Event)
        return powerEventName(codeAt(bytes, reading.at));
    float value = floatAt(bytes, reading.at);
    if (reading.shown == Shown::WholePercent)
        return QStringLiteral("%1%").arg(wholePercent(value));
    // The negated test also turns NaN into 0.
    if (reading.shown == Shown::PositiveNumber && !(value > 0.0f))
        value = 0.0f;
    // For example, scale 1000, 0 decimals and "%1 mA" turn 0.25 into "250 mA".
    return reading.pattern.arg(fixed(value * reading.scale, reading.decimals));
}

void PowerStatusPanel::statusUpdated()
{
    Overmind *overmind = Overmind::instance();
    // A viewing-mode update writes no values; it blanks the labels instead.
    if (overmind && overmind->isViewingMode()) {
        onConnected();
        return;
    }
    if (!m_status)
        return;
    for (const Reading &reading : qAsConst(m_readings))
        label(reading.label)->setText(readingText(reading));
    label("lblMainPowerSource")
        ->setText(mainSourceLine(m_status->mainSourceText(), m_status->mainSourceVoltage()));
    label("lblTemperature")->setText(temperatureText(m_status->temperature(), m_invalid));
    // With no sync time, the label keeps what it last showed.
    if (m_status->hasSyncTime())
        label("lblTimeSync")->setText(timeText(m_status->syncDateTime()));
}

void PowerStatusPanel::onConnected()
{
    Overmind *overmind = Overmind::instance();
    // A live connection leaves the labels until the next update overwrites them.
    if (!overmind || !overmind->isViewingMode())
        return;
    // A file holds no reading of the supplies, nor the clock's or the link's: none from the
    // session before stays either.
    clearReadings();
}

void PowerStatusPanel::clearReadings()
{
    // Every registered label is blanked, status, case and main-source labels included, not only
    // those in m_readings.
    for (QLabel *reading : qAsConst(m_labels))
        reading->setText(noReadingText());
}
