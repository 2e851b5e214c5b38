#pragma once

#include "app/RecordFields.h"
#include "app/Storable.h"
#include "link/SettingsBlocks.h"

#include <QObject>

// The communicator's general device block: the clock settings the date and time page edits
// and the device options (closed-case configuration, repeated events).
class DeviceSettings : public QObject, public Storable
{
    Q_OBJECT
public:
    // How the record's bytes divide into fields.
    static RecordFields recordFields();
    static constexpr int NtpServerSize = 32;
    // Offsets beyond a day either way are no time zone.
    static constexpr int MaxTzOffset = 86400;
    static constexpr quint8 ManualTimeSource = 2;
    static constexpr quint8 LastTimeSource = 3;
    // The bytes of the option flags.
    static constexpr int Flags1 = 77;
    static constexpr int Flags2 = 78;

    // The one range check of the record's ranged fields: a file's values are held by it before
    // they are stored, a device's record is read through it (tzOffset(), timeSource()).
    static qint32 heldTzOffset(qint32 offset);
    // The offset a record's bytes hold, held to its range; 0 for no record.
    static qint32 tzOffsetIn(const QByteArray &record);
    static quint8 heldTimeSource(quint8 source);
    // Holds the record's ranged fields to their ranges, logging each value it changes.
    static void keepInRange(s_ExtMemDataDevice &record, QObject *logger);

    explicit DeviceSettings(Protocol *protocol, QObject *parent = nullptr);

    void writeToDevice() override;
    QJsonValue toJson() const override;
    bool fromJson(const QJsonValue &value, int formatVersion) override;
    QString jsonKey() const override { return QStringLiteral("Device"); }

    // The held record; the date and time object edits its clock fields in place.
    s_ExtMemDataDevice *data() { return &m_data; }
    const s_ExtMemDataDevice &record() const { return m_data; }

    QString ntpServer() const;
    // Into the record only, never written from here.
    void putNtpServer(const QString &server);
    // Device times are stored as UTC and shown at this offset (seconds), held to its range.
    int tzOffset() const;
    void setTzOffset(int seconds);
    bool useGsmTime() const;
    bool useNtpTime() const;
    bool useManualTime() const;
    void setUseGsmTime(bool on);
    void setUseNtpTime(bool on);
    void setUseManualTime(bool on);
    // Held to the known sources: an unknown one reads as manual time.
    quint8 timeSource() const;
    bool useNetworkTz() const;
    void setUseNetworkTz(bool on);
    bool useNetworkDaylight() const;
    void setUseNetworkDaylight(bool on);
    bool lowPowerMode() const;
    void setLowPowerMode(bool on);
    bool allowConfigWithClosedCase() const;
    void setAllowConfigWithClosedCase(bool on);
    bool duplicateTakeEvt() const;
    void setDuplicateTakeEvt(bool on);
    bool duplicateTakeEvtForOutDev() const;
    void setDuplicateTakeEvtForOutDev(bool on);
    bool duplicateAlarmFromSameSensEvt() const;
    void setDuplicateAlarmFromSameSensEvt(bool on);
    bool duplicateAlarmFromSamePartEvt() const;
    void setDuplicateAlarmFromSamePartEvt(bool on);
    bool duplicateFireFromSameSensEvt() const;
    void setDuplicateFireFromSameSensEvt(bool on);
    bool duplicateFireFromSamePartEvt() const;
    void setDuplicateFireFromSamePartEvt(bool on);
    bool asyncOutputsMode() const;

    void resetToDefault();

signals:
    void settingsUpdated();
    void readSettings();

public slots:
    void settings(const s_ExtMemDataDevice &block);
    // As the receiver of a signal (a file's server), the record is written at once.
    void setNtpServer(const QString &text);

private:
    quint8 *bytes() { return reinterpret_cast<quint8 *>(&m_data); }
    const quint8 *bytes() const { return reinterpret_cast<const quint8 *>(&m_data); }

    s_ExtMemDataDevice m_data;
};
