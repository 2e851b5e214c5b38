#pragma once

#include "app/Storable.h"
#include "radio/PartitionRecords.h"
#include "radio/Sensor.h"

#include <QList>
#include <QObject>
#include <QTimer>

#include <functional>

class AutoWrite;

// One security area of the communicator, or one of the groupings shown like one: the
// executive devices, all devices and the devices of the integrated security system.
class Partition : public QObject, public Storable
{
    Q_OBJECT
public:
    Partition(Protocol *writer, int index, int kind, int aggregate, QObject *parent = nullptr);
    ~Partition() override;

    int index() const { return m_index; }
    int kind() const { return m_kind; }
    bool isAggregate() const { return m_aggregate != 0; }
    bool isExecutiveDevices() const { return m_kind != 1 && !isAggregate(); }
    bool isConfigurable() const;
    // Known closed for configuration: its state was reported and forbids it, or it is the
    // executive devices and another partition is armed. A partition whose state never came (a
    // model rebuilt from a file the device took) is for the device to judge.
    bool isKnownClosed() const;
    // The executive devices are closed for configuration while any partition is armed.
    bool isClosedByArming() const;
    // The model tells the executive devices whether some partition is armed.
    void setPartitionArmed(bool armed);
    // The states that count as armed for the executive devices.
    static bool isArmedState(quint16 mainState);

    quint16 number() const;
    void setNumber(quint16 number);
    quint32 controlPartitions() const;
    void setControlPartitions(quint32 mask);
    bool autoTakeFromNotTaken() const;
    void setAutoTakeFromNotTaken(bool on);
    bool autoTakeFromAlarm() const;
    void setAutoTakeFromAlarm(bool on);
    bool takeDelayEnabled() const;
    void setTakeDelayEnabled(bool on);
    // Switches the take delay on and saves the record; `afterTaken` runs once the device took
    // it. Until then the take delay is not the device's: what needs it waits for that save
    // (runOnceTakeDelayTaken). False when the save did not go.
    bool storeTakeDelayOnThen(const std::function<void()> &afterTaken);
    // Runs `step` once the device took the take delay storeTakeDelayOnThen() switched on, never
    // when it refused it. False, and nothing runs, while no such save waits: the take delay is
    // then as the device holds it.
    bool runOnceTakeDelayTaken(const std::function<void()> &step);

    quint16 mainState() const { return m_status.mainState; }
    quint16 state() const;
    // Devices may be moved in while the partition is disarmed, or before the device has
    // reported its state at all, as in a viewed file.
    bool isOpenForMoves() const;
    QString stateText() const;

    bool setName(const QString &name);
    void setData(const s_ExtMemDataPartition *block);
    // The record a form composed, taken as it is: nothing is announced.
    void setRecord(const s_ExtMemDataPartition &record);
    // Writes the name into the record's name field and its checksum, as the device keeps it.
    static void writeName(s_ExtMemDataPartition &record, const QString &name);
    // The most bytes of an escaped name writeName keeps whole: one short of the field's text.
    static constexpr int NameTextBytes = 62;
    void setStatus(const s_PartitionStatus *status);
    void setLocked(bool lock);
    // A state the device leaves only by a disarm, whatever the lock shows: its click disarms.
    bool isLeftByDisarmOnly() const;
    void resetSettings();

    const s_ExtMemDataPartition &data() const { return m_settings; }
    const s_PartitionStatus &status() const { return m_status; }

    void addSensor(Sensor::SPtr device);
    Sensor::SPtr removeSensor(Sensor *device, bool silent);
    Sensor::SPtr removeSensor(const Sensor::SPtr &device, bool silent);
    QList<Sensor::SPtr> sensors() const { return m_devices; }
    int sensorCount() const { return m_devices.size(); }

    void writeToDevice() override;
    QJsonValue toJson() const override;
    bool fromJson(const QJsonValue &value, int formatVersion) override;
    QString jsonKey() const override;
    QString refusalName() const override { return jsonKey(); }
    void onWriteRefused(const WriteRefusal &refusal) override;
    QByteArray heldState() const override;
    void putBack(const QByteArray &state) override;
    // Viewing a file, the partition is an entry of the partition section, never a section
    // named after it: that section is stored instead.
    bool store() override;
    void resetInFile();
    // The name field as stored, without a default in its place.
    QString storedName() const;
    // Whether the text is the executive devices' caption in either language of the program.
    static bool isExecutiveDevicesCaption(const QString &name);

signals:
    void updated();
    void statusUpdated();
    void updateConfigData();
    void writePartitionData(s_ExtMemDataPartition s);
    void sensorAdded(Sensor::SPtr device);
    void sensorRemoved(Sensor::SPtr device);

private:
    QString defaultName() const;
    // A security area the record gives no number shows its slot's number.
    void noteUnnumbered();
    void applyDefaultName();
    void setFlag(quint8 flag, bool on);
    static int partitionCount();
    static bool isViewingMode();

    int m_index;
    s_ExtMemDataPartition m_settings;
    bool m_numberedBySlot = false;
    s_PartitionStatus m_status;
    bool m_statusReceived = false;
    bool m_partitionArmed = false;
    QList<Sensor::SPtr> m_devices;
    int m_kind;
    int m_aggregate;
    // A child of the partition, so it can never fire on a deleted one.
    QTimer m_defaultNameTimer;
    AutoWrite *m_defaultNameWrite;
    quint64 m_takeDelaySave = 0; // the save switching the take delay on, while it waits
};
