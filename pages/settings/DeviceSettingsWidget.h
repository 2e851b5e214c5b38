/*
 * Declares the device options page, which shows a DeviceSettings record's closed-case and
 * repetition flags as check boxes and stores them through the base class's apply and compare
 * steps.
 */
#pragma once

#include "app/BaseSettingsWidget.h"

#include <QPointer>

class DeviceSettings;
class QCheckBox;
class QPushButton;

// The page of the device options: closed-case configuration and the repeated events.
class DeviceSettingsWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    explicit DeviceSettingsWidget(QWidget *parent = nullptr);

    void setSettings(DeviceSettings *settings);
    DeviceSettings *settings() const;

    bool hasChanges() override;
    void updateWidget() override { settingsUpdated(); }

signals:
    void updateSettings();

public slots:
    void settingsUpdated();
    void saveSettings() override;
    void connected();
    void disconnected();
    void onResetSettings();

protected:
    QByteArray recordBytes() const override;
    void setRecordBytes(const QByteArray &bytes) override;
    void applyControls() override;

private:
    QCheckBox *box(const char *name) const;

    // A QPointer reads null once the settings object is deleted, and the methods' null checks rely
    // on that.
    QPointer<DeviceSettings> m_settings;
    QPushButton *m_save;
    QPushButton *m_reset;
};
