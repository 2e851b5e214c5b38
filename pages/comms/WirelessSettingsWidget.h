#pragma once

#include "app/BaseSettingsWidget.h"

#include <QPointer>
#include <QTimer>

class AutoWrite;
class WirelessSettings;
class QCheckBox;
class QComboBox;
class QLabel;
class QMovie;
class QPushButton;
class QRadioButton;
class SpinBoxWithValidator;

// The page of the radio channel: channel group, best or manual channel, automatic change,
// loss detection time and enrolment time, the best-channel scan and the noise measurement.
class WirelessSettingsWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    static constexpr int ScanTimeoutMs = 600000;

    explicit WirelessSettingsWidget(QWidget *parent = nullptr);

    void setSettings(WirelessSettings *settings);
    WirelessSettings *settings() const;

    bool hasChanges() override;
    void saveSettings() override;
    void updateWidget() override;

    bool isScanning() const { return m_scanTimer.isActive(); }
    bool isSearchDue() const { return m_searchDelay.isActive(); }
    QTimer &scanTimer() { return m_scanTimer; }
    QTimer &searchDelay() { return m_searchDelay; }
    // Seconds of connection interval to the "minutes" text of the loss detection time.
    static QString intervalText(int seconds);

public slots:
    void settingsUpdated();
    void onUseBestChannelOn();
    void onStatusUpdated();
    void connected();
    void disconnected();
    void onChannelGroupChanged(int index);
    void channelGroupChange(int group);
    void findBestChannel();
    void offBestChannel();
    void launchLoadAnalysis();

protected:
    QByteArray recordBytes() const override;
    void setRecordBytes(const QByteArray &bytes) override;
    void applyControls() override;

private:
    void setupUi();
    void setupHints();
    void setAccessibleNames();
    bool isChannelInList(int channel) const;
    void endScan();
    void showBestChannel();
    void onScanTimeout();
    void onSearchRefused(quint16 code);
    void followChannelMode();
    void showAutoSelect();
    void askGroupChange(int index);
    void takeGroup(int group);
    void keepStoredGroup();
    bool listShowsGroup(int group) const;
    static int intervalSeconds(const QString &text);
    void showStoredChannel();
    void saveBestChannelIfDue();
    // The take delay and its least value after a saved work interval.
    void followWorkInterval(quint16 interval);
    // Whether the Save being made is followed by a channel search once the device took it.
    bool searchFollowsSave();

    QPointer<WirelessSettings> m_settings;
    QTimer m_scanTimer;
    // The search starts a moment after it is asked for.
    static constexpr int SearchDelayMs = 1000;
    QTimer m_searchDelay;
    QMovie *m_movie = nullptr;
    QLabel *m_currentChannel = nullptr;
    QComboBox *m_group = nullptr;
    QCheckBox *m_autoSelect = nullptr;
    // Automatic channel change as the record holds it or the user ticked it: the box shows it
    // in the best-channel mode only, and Save writes it in either mode.
    bool m_autoChoice = false;
    // The channel is the user's only as it came with a group the user took, not as chosen.
    bool m_channelTakenWithGroup = false;
    QRadioButton *m_bestSelect = nullptr;
    QLabel *m_bestChannelTitle = nullptr;
    QLabel *m_bestChannel = nullptr;
    QPushButton *m_chooseBest = nullptr;
    QRadioButton *m_manualSelect = nullptr;
    QComboBox *m_channel = nullptr;
    QComboBox *m_interval = nullptr;
    SpinBoxWithValidator *m_configTime = nullptr;
    QPushButton *m_launch = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_reset = nullptr;
    AutoWrite *m_bestChannelWrite;
};
