/*
 * Declares the settings page for an IButtonConfig, which it holds through a QPointer, so the page
 * sees null once that object is deleted. The base page drives it through hasChanges, updateWidget
 * and saveSettings, and copies the record raw through recordBytes and setRecordBytes, while
 * applyControls writes the controls' choices into the record.
 */
#pragma once

#include "app/BaseSettingsWidget.h"

#include <QPointer>

class IButtonConfig;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

// The page of the card-reader LEDs: mode, inversion and the partitions shown.
class IButtonConfigWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    explicit IButtonConfigWidget(QWidget *parent = nullptr);

    void setSettings(IButtonConfig *settings);
    IButtonConfig *settings() const;

    bool hasChanges() override;
    void updateWidget() override;
    void saveSettings() override;

public slots:
    void onReady();

protected:
    QByteArray recordBytes() const override;
    void setRecordBytes(const QByteArray &bytes) override;
    void applyControls() override;

private:
    quint32 shownPartitions() const;

    QPointer<IButtonConfig> m_settings;
    QGroupBox *m_group;
    QComboBox *m_mode;
    QCheckBox *m_invert;
    QComboBox *m_partitions;
    QPushButton *m_save;
    QPushButton *m_reset;
    bool m_partitionsReady = false;
    void showPartitionNames();
};
