/*
 * Declares the settings page for the protected object. It binds to an ObjectSettings record and a
 * WirelessSettings source through guarded pointers, fills its controls from them, writes edits
 * back through the base page's record hooks, and follows the take delay's pushed values and
 * minimum through its slots.
 */
#pragma once

#include "app/BaseSettingsWidget.h"

#include <QPointer>

class ContentAwareLineEdit;
class ObjectSettings;
class QCheckBox;
class QPushButton;
class QRegularExpressionValidator;
class QSpinBox;
class SpinBoxWithValidator;
class WirelessSettings;

// The page of the protected object: name, number, delays and arming rules; the take delay
// follows the controller and offers nothing below the minimum it pushes.
class ObjectSettingsWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    explicit ObjectSettingsWidget(QWidget *parent = nullptr);

    void setSettings(ObjectSettings *settings);
    // Another name for setSettings, with the same effect.
    void setSettingsObject(ObjectSettings *settings) { setSettings(settings); }
    ObjectSettings *settingsObject() const;
    void setWirelessSettings(WirelessSettings *settings);

    bool hasChanges() override;
    void updateWidget() override;

    QSpinBox *takeDelayBox() const;
    // Exposes the reset button, whose click handler setSettings replaces each time it binds a
    // record.
    QPushButton *resetButton() const { return m_reset; }

public slots:
    void objectSettingsUpdated();
    void wirelessSettingsUpdated();
    void saveSettings() override;
    void connected();
    void disconnected();
    void onTakeDelayUpdated(quint16 seconds);
    void onMinimumTakeDelayUpdated(int seconds);

protected:
    QByteArray recordBytes() const override;
    void setRecordBytes(const QByteArray &bytes) override;
    void applyControls() override;

private:
    void shareTakeDelay();
    void showFlags();

    // Becomes null when the record object is destroyed, and every method that checks m_settings
    // relies on that.
    QPointer<ObjectSettings> m_settings;
    // Must be set for hasChanges to report anything.
    QPointer<WirelessSettings> m_wirelessSettings;
    // Shared by the three delay boxes and parented to the page.
    QRegularExpressionValidator *m_delayValidator;
    ContentAwareLineEdit *m_name;
    SpinBoxWithValidator *m_number;
    SpinBoxWithValidator *m_takeDelay;
    SpinBoxWithValidator *m_alarmDelay;
    SpinBoxWithValidator *m_autoTakeDelay;
    QCheckBox *m_alarmOnLost;
    QCheckBox *m_takeWithLost;
    // Sits in the grid but is hidden. It still carries the record's flag.
    QCheckBox *m_takeWithAlarm;
    QCheckBox *m_takeWhenFailed;
    QCheckBox *m_forceTakeWithAlarm;
    QPushButton *m_save;
    QPushButton *m_reset;
};
