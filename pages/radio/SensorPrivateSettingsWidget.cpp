/*
 * Gives the per-type panels shared pieces: binding a device so its status updates reach
 * onSensorStatusUpdated, showing a reading only outside file viewing mode, and making two
 * checkboxes disable each other.
 */
#include "pages/radio/SensorPrivateSettingsWidget.h"

#include "app/DeviceTexts.h"
#include "app/Overmind.h"

#include <QCheckBox>

SensorPrivateSettingsWidget::SensorPrivateSettingsWidget(QWidget *parent) : QWidget(parent) {}

QString SensorPrivateSettingsWidget::readingText(const QString &text)
{
    Overmind *overmind = Overmind::instance();
    return overmind && overmind->isViewingMode() ? noReadingText() : text;
}

void SensorPrivateSettingsWidget::keepApart(QCheckBox *test, QCheckBox *saving)
{
    connect(test, &QCheckBox::toggled, saving, [saving](bool on) { saving->setEnabled(!on); });
    connect(saving, &QCheckBox::toggled, test, [test](bool on) { test->setEnabled(!on); });
    // Sets the starting state by hand, since toggled fires only on later changes.
    saving->setEnabled(!test->isChecked());
    test->setEnabled(!saving->isChecked());
}

void SensorPrivateSettingsWidget::setSensor(Sensor::SPtr sensor)
{
    // Drops the old device's connection first, so rebinding never leaves two devices updating one
    // panel.
    if (device)
        disconnect(device.get(), &Sensor::statusUpdated, this,
                   &SensorPrivateSettingsWidget::onSensorStatusUpdated);
    if (sensor)
        connect(sensor.get(), &Sensor::statusUpdated, this,
                &SensorPrivateSettingsWidget::onSensorStatusUpdated);
    device = std::move(sensor);
}
