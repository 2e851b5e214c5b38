#pragma once

#include "app/BaseSettingsWidget.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

class DateTimeSettings;
class DeviceSettings;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

// The page of the device clock: running device time, time source, NTP server, time zone and
// a manual time to set.
class DateTimeSettingsWidget : public BaseSettingsWidget
{
    Q_OBJECT
public:
    explicit DateTimeSettingsWidget(QWidget *parent = nullptr);

    void setDateTimeSettings(DateTimeSettings *settings);
    void setDeviceSettings(DeviceSettings *settings);
    DateTimeSettings *dateTimeSettings() const;
    DeviceSettings *deviceSettings() const;

    bool hasChanges() override;
    void updateWidget() override;

    // Seconds east of UTC named by a time-zone text ("UTC+03:00 (...)", "UTC−05:00").
    static int offsetOfText(const QString &text);

public slots:
    void settingsUpdated();
    void deviceSettingsUpdated();
    void saveSettings() override;
    void incTime();
    void connected();
    void disconnected();
    void settingsReset();

protected:
    QByteArray recordBytes() const override;
    void setRecordBytes(const QByteArray &bytes) override;
    void applyControls() override;
    void showEvent(QShowEvent *event) override;

private:
    void askForClockWhenShown();
    void showClock();

    // What the page holds at Save, to be written whatever record arrives before the store.
    struct TimeChoices
    {
        int tzOffset = 0;
        bool useNetworkTz = false;
        bool useNetworkDaylight = false;
        QString ntpServer;
        bool useNtp = false;
        bool useGsm = false;
        bool useManual = false;
        void applyTo(DeviceSettings &device) const;
    };

    TimeChoices choices() const;
    void selectZone(int offset);
    int zoneEntry(int offset);
    int selectedOffset() const;
    void writeClock(int offset);
    void onClockRefused();
    void dropTypedClock();
    void showManualClock();
    void showManualNoReading();
    void leaveManualNoReading();

    QPointer<DateTimeSettings> m_dateTime;
    QPointer<DeviceSettings> m_device;
    QTimer m_clock;
    QDateTimeEdit *m_current;
    QRadioButton *m_useGsm;
    QCheckBox *m_networkTz;
    QCheckBox *m_networkDst;
    QRadioButton *m_useNtp;
    QLineEdit *m_ntpServer;
    QRadioButton *m_useManual;
    QDateTimeEdit *m_manual;
    QToolButton *m_setCurrent;
    QComboBox *m_timezone;
    QPushButton *m_save;
    QPushButton *m_reset;
    int m_zoneEntries = 0;
    // Set by a login: the device's clock is read once the page is in sight.
    bool m_clockWanted = false;
    // The user set the manual time (typed, picked or "set current time") since the last save.
    bool m_clockSetByUser = false;
    // The time the user set as the last Save wrote it, until the device refuses it.
    QDateTime m_clockSent;
    // The page itself is showing a time in the manual field.
    bool m_showingClock = false;
    // The device's clock as last read, in UTC, and the time since: the shown running time
    // only counts timer ticks, which a busy or sleeping computer skips.
    QDateTime m_clockReading;
    QElapsedTimer m_sinceReading;
    // The reading a clock written replaced, until the device takes or refuses it.
    QDateTime m_readingBeforeWrite;
    QElapsedTimer m_sinceBeforeWrite;
    // A clock written replaced the reading (none, when there was none).
    bool m_readingReplaced = false;
};
