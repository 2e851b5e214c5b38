/*
 * Declares the Sensor for the communicator's wired loop. It holds two records: the 256-byte
 * settings block, which setData replaces and writeToDevice sends, and the status, which setStatus
 * replaces. The constructor and setFullData fill both from a full report. The display number and
 * the configuration-file id are class constants, not taken from the device's id.
 */
#pragma once

#include "radio/LoopRecords.h"
#include "radio/Sensor.h"

// The communicator's own wired zone, shown among the radio devices as device type 9.
class Loop : public Sensor
{
    Q_OBJECT
public:
    // Number shown for the loop whatever its id, and its id in configuration files.
    static constexpr int DisplayNumber = 126;
    // toJson writes this as "id". It is one less than DisplayNumber, so the two cannot be swapped.
    static constexpr int JsonId = 125;

    // report is dereferenced at once, so it must not be null.
    explicit Loop(const s_FullLoopData *report, QObject *parent = nullptr);
    ~Loop() override;

    void setFullData(const s_FullLoopData *report);
    void setData(const s_ExtMemDataLoop *block);
    void setStatus(const s_LoopStatus *status);
    QString resistanceText() const;

    // Unlike loopStatus, reading the settings does not call noteReading.
    const s_ExtMemDataLoop &loopData() const { return m_loopSettings; }
    QByteArray recordBytes() const override;
    void setRecordBytes(const QByteArray &bytes) override;
    RecordFields recordFields(const RecordFields &privateArea) const override;
    const s_LoopStatus &loopStatus() const
    {
        noteReading();
        return m_loopStatus;
    }

    int type() const override;
    QString typeName() const override;
    bool bellEnabled() const override;
    void setBellEnabled(bool enabled) override;
    // The bell flag sits 132 bytes into the settings block.
    int bellFlagsOffset() const override;
    QString displayName() const override;
    int displayNumber() const override { return DisplayNumber; }
    bool setName(const QString &name) override;
    quint16 zoneType() const override;
    void setZoneType(quint16 zoneType) override;
    bool isInTouch() const override;
    uchar partition() const override;
    void placeInPartition(uchar partition) override;
    bool isEnabled() const override;
    void setEnabled(bool enabled) override;
    bool isAlarm() const override;
    QString toolTip() const override;
    quint16 stateCode() const override;
    QString stateText() const override;

    void writeToDevice() override;
    QJsonValue toJson() const override;
    bool fromJson(const QJsonValue &value, int formatVersion) override;
    QString jsonKey() const override;

protected:
    void buildPropertyTree() override;

private:
    void takeReport(const s_FullLoopData *report);
    void storeName(const QByteArray &utf8);
    void setFlag(quint8 flag, bool on);
    // Static, so the property tree's lambdas can call it without this.
    static QList<int> zoneChoices();

    s_ExtMemDataLoop m_loopSettings;
    s_LoopStatus m_loopStatus;
};
