/*
 * Declares the debug page. It shows the test-server switch from a DebugSettings record and a MAC
 * field, whose text is compared and saved apart from that record.
 */
#pragma once

#include "app/BaseSettingsWidget.h"

#include <QPointer>

class DebugSettings;
class QCheckBox;
class QLineEdit;
class QPushButton;

// The debug page: the test-server switch and the MAC address.
class DebugSettingsWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    explicit DebugSettingsWidget(QWidget *parent = nullptr);

    void setSettings(DebugSettings *settings);
    DebugSettings *settings() const;

    bool hasChanges() override;
    void updateWidget() override;
    void saveSettings() override;

protected:
    QByteArray recordBytes() const override;
    void setRecordBytes(const QByteArray &bytes) override;
    void applyControls() override;

private:
    void connected();
    void askReset();
    void resetMac();
    void storeMacAddress();
    bool macChanged() const;

    // A QPointer, so a deleted settings object reads as null and the methods that check it do
    // nothing.
    QPointer<DebugSettings> m_settings;
    QCheckBox *m_testServer;
    QLineEdit *m_mac;
    QPushButton *m_resetMac;
    QPushButton *m_save;
    QPushButton *m_reset;
    // The MAC the device holds, as last shown.
    QString m_shownMac;
};
