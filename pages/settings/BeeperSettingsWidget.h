/*
 * Declares the sound indication settings page. It edits a BeeperSettings object through a guarded
 * pointer and shows its switch, beep time, two volume sliders and event check boxes. It uses
 * BaseSettingsWidget's record-bytes and apply hooks for change tracking and saving.
 */
#pragma once

#include "app/BaseSettingsWidget.h"

#include <QPointer>

class BeeperSettings;
class QCheckBox;
class QPushButton;
class QSlider;
class SpinBoxWithValidator;

// The page of the sound indication: switch, volumes, alarm sound time and linked events.
class BeeperSettingsWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    explicit BeeperSettingsWidget(QWidget *parent = nullptr);

    void setSettings(BeeperSettings *settings);
    BeeperSettings *settings() const;

    bool hasChanges() override;
    void updateWidget() override { settingsUpdated(); }

public slots:
    void settingsUpdated();
    void saveSettings() override;
    void enableChanged(bool on);
    void connected();
    void disconnected();
    void settingsReset();

protected:
    QByteArray recordBytes() const override;
    void setRecordBytes(const QByteArray &bytes) override;
    void applyControls() override;

private:
    // Ties one event check box to the bit it stands for.
    struct EventBox
    {
        int bit;
        QCheckBox *box;
    };

    // Becomes null if the settings object is destroyed.
    QPointer<BeeperSettings> m_settings;
    QWidget *m_body;
    QCheckBox *m_enable;
    SpinBoxWithValidator *m_beepTime;
    QSlider *m_eventVolume;
    QSlider *m_alarmVolume;
    QList<EventBox> m_events;
    QPushButton *m_save;
    QPushButton *m_reset;
};
