#include "pages/radio/SensorPrivateSettingsWidget.h"

#include "app/DeviceTexts.h"
#include "app/Overmind.h"

SensorPrivateSettingsWidget::SensorPrivateSettingsWidget(QWidget *parent) : QWidget(parent) {}

QString SensorPrivateSettingsWidget::readingText(const QString &text)
{
    Overmind *overmind = Overmind::instance();
    return overmind && overmind->isViewingMode() ? noReadingText() : text;
}

void SensorPrivateSettingsWidget::setSensor(Sensor::SPtr sensor)
{
    if (device)
        disconnect(device.get(), &Sensor::statusUpdated, this,
                   &SensorPrivateSettingsWidget::onSensorStatusUpdated);
    if (sensor)
        connect(sensor.get(), &Sensor::statusUpdated, this,
                &SensorPrivateSettingsWidget::onSensorStatusUpdated);
    device = std::move(sensor);
}
