#pragma once

#include "app/Storable.h"
#include "radio/OutputRecords.h"
#include "radio/SensorRecords.h"
#include "radio/params/SensorProperty.h"

#include <QByteArray>
#include <QColor>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QVersionNumber>
#include <functional>
#include <memory>
#include <vector>

class AnswerWait;
class Partition;
class PartitionModel;

// One radio device enrolled in the communicator: its settings block and status record,
// every question the pages ask about it, and the write-back of its settings.
class Sensor : public QObject, public Storable
{
    Q_OBJECT
public:
    using SPtr = std::shared_ptr<Sensor>;
    using SensorProperty = ::SensorProperty;

    enum class MainPowerState
    {
        FAIL = 0,
        OK = 1,
        ABSENCE = 2
    };
    Q_ENUM(MainPowerState)
    enum class ReservePowerState
    {
        FAIL = 0,
        OK = 1,
        NOT_SUPPORTED = -1
    };
    Q_ENUM(ReservePowerState)

    struct ColourFlags
    {
        bool red = false;
        bool yellow = false;
        bool grey = false;
    };

    // Colours the parameter tree marks values with.
    static const QColor RedColour;
    static const QColor YellowColour;
    static const QColor GreyColour;

    // Builds a device from its full report; nothing is written to the device.
    Sensor(uchar id, const s_FullSensorData *report, QObject *parent = nullptr);
    ~Sensor() override;

    uchar id() const { return m_id; }

    virtual int type() const;
    virtual QString typeName() const;
    virtual bool bellEnabled() const;
    virtual void setBellEnabled(bool enabled);
    // Where the bell's flag sits in recordBytes().
    virtual int bellFlagsOffset() const;
    virtual QString displayName() const;
    // The number the device's card and name show; the list sorts by it.
    virtual int displayNumber() const { return int(m_id) + 1; }
    virtual bool setName(const QString &name);
    virtual quint16 zoneType() const;
    virtual void setZoneType(quint16 zoneType);
    virtual bool isReadOnly() const;
    virtual bool isInTouch() const;
    virtual uchar partition() const;
    // The partition the communicator holds the device in, as its last record from it says:
    // a move sent keeps it until the device confirms the new record.
    uchar devicePartition() const { return m_devicePartition; }
    // A move by the user, which may ask about energy saving; false when the move may not go
    // on after the question (the device stays listed where it was).
    bool setPartition(uchar partition);
    // Filing the device where loading puts it: never asks.
    virtual void placeInPartition(uchar partition);
    virtual bool isEnabled() const;
    virtual void setEnabled(bool enabled);
    virtual bool isAlarm() const;
    virtual bool isFault() const;
    virtual bool isFire() const;
    virtual bool isManualFireAlarm() const;
    virtual bool isCaseOpen() const;
    virtual bool isWaterLeak() const;
    virtual QString toolTip() const;
    virtual quint16 stateCode() const;
    virtual QString stateText() const;
    virtual SensorProperty properties() const;
    // The device's own tree, for a view that keeps its rows mapped to the nodes while it
    // holds the device; nodes are never added or removed after construction.
    virtual SensorProperty &propertyTree() { return m_root; }

    void writeToDevice() override;
    // Makes `change` in the held record and writes it, as the user asked in a window of this
    // device. Once the device was deleted elsewhere it still goes to the write gate, which
    // refuses it for the emptied slot or a newcomer there and tells the user. While its own
    // deletion waits for the answer nothing goes and the change is put back; false then.
    bool writeAsked(const std::function<void()> &change);
    // Readies a settings block for the device: its name check, versions and checksum. The
    // reserved words stay as they are: a write changes only what the user changed.
    static void sealForWrite(s_ExtMemDataSensor &record);
    // Once the device is told to forget this device, nothing is written for it any more.
    void markDeleted() { m_deleted = true; }
    // Asks the device to forget this device. Nothing is written for it while the answer is
    // due; a refusal lets it be written again, a confirmation takes it out of the model.
    void deleteOnDevice();
    // No confirmation came: the device still holds it.
    void onDeletionUnconfirmed();
    bool isDeleted() const { return m_deleted; }
    // What the user is told of a change refused while the deletion waits for its answer.
    static QString deletionRefusal();
    QJsonValue toJson() const override;
    bool fromJson(const QJsonValue &value, int formatVersion) override;
    QString jsonKey() const override;
    QString refusalName() const override { return jsonKey(); }
    void onWriteRefused(const WriteRefusal &refusal) override;
    // Viewing a file, the device is an entry of the radio sections, never a section named
    // after it: those sections are stored instead.
    bool store() override;
    // Stores `record` as the device's settings block; a save that fails leaves the device
    // holding what it held, so no later save of the viewed file writes the edit unasked.
    bool storeRecord(const QByteArray &record);
    // The per-type "sensor" member of the device's file object.
    QJsonObject privateSettingsToJson() const;

    // The settings block the device window edits, and its quiet replacement (no signal,
    // no write): a form composes a block from it and puts back what it merged.
    virtual QByteArray recordBytes() const;
    virtual void setRecordBytes(const QByteArray &bytes);
    // The fields of that block; `privateArea` holds those of the device type's own area.
    virtual RecordFields recordFields(const RecordFields &privateArea) const;

    // Plain accessors. What the status record gives is a reading of the device's (see below).
    s_ExtMemDataSensor *settingsData() { return &m_settings; }
    const s_ExtMemDataSensor *settingsData() const { return &m_settings; }
    s_SensorIntData *statusData()
    {
        noteReading();
        return &m_status;
    }
    const s_SensorIntData *statusData() const
    {
        noteReading();
        return &m_status;
    }
    s_SensorIntData status() const
    {
        noteReading();
        return m_status;
    }
    // Readings taken so far of what the device reported. A view tells by it, row by row, a value
    // the device reported from one the settings give: a file holds settings, never readings.
    // The serial number and the versions, which a file keeps too, and whether the device is in
    // touch are not counted.
    quint64 readingsTaken() const { return m_readingsTaken; }
    s_SensorCommonSettings commonSettings() const { return m_settings.settings.common; }
    u_RFDevPrivateSettings privateSettings() const { return m_settings.settings.privateSettings; }
    void setPrivateSettings(const u_RFDevPrivateSettings &settings);
    void setLeakSensorMask(const quint8 (&mask)[16]);
    void setServiceTime(quint32 serviceTime);
    quint16 ledMode() const;
    void setLedMode(quint16 mode);
    // The whole byte for the byte types, 0 or 1 for the bit types, 255 without one.
    int energySavingMode() const;
    // Where a type keeps its energy saving: a whole byte or one bit of the private area;
    // offset -1 for a type without one.
    struct EnergySavingField
    {
        int offset = -1;
        quint8 mask = 0;
    };
    static EnergySavingField energySavingField(int type);
    // energySavingMode() of `area` for `type`.
    static int energySavingOf(int type, const u_RFDevPrivateSettings &area);
    quint32 serialNumber() const;
    QString serialNumberText() const;
    int rssi() const;
    QString rssiText() const;
    quint16 supplyVoltage() const;
    QString voltageText() const;
    bool isCableBroken() const;
    ColourFlags colourFlags() const { return m_colours; }
    static SensorProperty *findProperty(SensorProperty &node, const QString &tag);

    QVersionNumber firmwareVersion() const;
    QString firmwareVersionText() const;
    QVersionNumber hardwareVersion() const;
    QString hardwareVersionText() const;
    MainPowerState mainPowerState() const;
    ReservePowerState reservePowerState() const;
    QString reservePowerStateText() const;
    QString statusToolTip() const;
    QString parentName() const;
    void sendValveCommand(uchar valve, int valveState);
    // Asks before a new litres per impulse resets the counters; Ok writes it.
    void confirmLitresPerImpulse(quint32 chosen);
    // The user switches energy saving on: asked about the take delay first. Yes runs
    // `switchOn`, the device's change ending in its save, once the device took the partition's
    // take delay the answer turned on (at once when it turned none on); a take delay refused or
    // lost switches nothing on. False for No and for an abandoned question, which run nothing:
    // the session ended while the question was open, or the device's own write is no longer let
    // through (the user told why); then *abandoned is set.
    bool switchEnergySavingOn(const std::function<void()> &switchOn, bool *abandoned = nullptr);
    // The property view's energy-saving switch; `set` puts the value into the record. Switching
    // on is saved as switchEnergySavingOn() runs it; switching off at once.
    void storeEnergySaving(bool on, const std::function<void(bool)> &set);
    void updateKcPartition();
    static void setPropertyEnabled(SensorProperty &root, const QString &tag,
                                   const QString &groupTag, bool enabled);
    static void applyToProperty(SensorProperty &root, const QString &tag, const QString &groupTag,
                                const std::function<void(SensorProperty &)> &apply);
    void refreshCaseOpenCheck(SensorProperty &root);
    void noteColour(const QColor &colour);
    void setTactic(const s_EventsOutMode &tactic);

    // Taking new records from the device.
    void updateData(const s_ExtMemDataSensor *block);
    void updateStatus(const s_SensorIntData *status);
    void moveToPartition(uchar partition);

signals:
    void updateState(bool state, QString propTag);
    void readData();
    void writeData(s_ExtMemDataSensor data);
    void statusUpdated();
    void dataUpdated();
    void tacticUpdated(s_EventsOutMode s);
    void reloadProperties();
    void rangesUpdated(double minThreshold, double maxThreshold, QString tag);
    void buttonTextUpdate(QString tag, QString text);

public slots:
    void updateKeychainPropertyData();
    void updateKeyboardPropertyData();
    void partitionStatusChange();

protected:
    // Base of the loop and the local outputs, which fill their own records.
    Sensor();

    // The device's views hear when its partition opens or closes for configuration.
    void followPartition();
    // Files the device in `partition` and saves a move.
    void fileInPartition(uchar partition);
    QByteArray heldState() const override;
    void putBack(const QByteArray &state) override;

    // Every reading of what the device reports passes here.
    void noteReading() const { ++m_readingsTaken; }

    // The tree of the device type; the device-specific groups come with the type tables.
    virtual void buildPropertyTree();
    void clearColourFlags() { m_colours = ColourFlags(); }
    static PartitionModel *model();
    static bool isViewingMode();
    // The chime node is editable only for the zone types where a chime makes sense.
    void refreshBellNode();
    // The rows' locks and limits follow the held record; no value changes.
    void followRecord();
    void runDataRefresh(const s_ExtMemDataSensor &record);
    void runStatusRefresh();
    // The groups of the device types, after the power group.
    std::vector<SensorProperty> buildTypeGroups();

    // Groups of the fire, intrusion and contact detectors.
    SensorProperty dipGroup();
    SensorProperty iprGroup();
    SensorProperty ipGroup();
    SensorProperty flarexGroup();
    SensorProperty ikGroup();
    SensorProperty draskGroup();
    SensorProperty stGroup();
    SensorProperty dzGroup();
    SensorProperty ktGroup();
    SensorProperty smkGroup();
    SensorProperty shiftAccelerometerGroup();
    SensorProperty shiftIsp1AccelerometerGroup();
    SensorProperty shiftGerconGroup();
    SensorProperty shiftAccelerometerNodes(const QString &tag);
    SensorProperty::Setter thresholdSetter(int offset);
    void refreshShiftLimits(SensorProperty &root, const QString &groupTag,
                            const s_ExtMemDataSensor &record);

    // Refreshers of the device types' groups.
    void refreshIpProperties(SensorProperty &root, const s_ExtMemDataSensor &record);
    void refreshSmkProperties(SensorProperty &root);
    void refreshInfraredProperties(SensorProperty &root);
    void refreshTemperatureEvents(SensorProperty &root, const s_ExtMemDataSensor &record);
    void refreshHumidityEvents(SensorProperty &root, const s_ExtMemDataSensor &record);
    void refreshKeychainProperties(SensorProperty &root, const s_ExtMemDataSensor &record);
    void refreshAsrProperties(SensorProperty &root, const s_ExtMemDataSensor &record);
    void refreshRmProperties(SensorProperty &root);
    void refreshShiftAccelerometer(SensorProperty &root, const s_ExtMemDataSensor &record);
    void refreshShiftIsp1Accelerometer(SensorProperty &root, const s_ExtMemDataSensor &record);
    void refreshDraskProperties(SensorProperty &root, const s_ExtMemDataSensor &record);
    void refreshStProperties(SensorProperty &root);
    void refreshKeychainUsers(SensorProperty &root);
    void refreshKpProperties(SensorProperty &root);

    // Output, climate, keypad and key fob groups.
    SensorProperty sirenGroup();
    SensorProperty rmOutGroup();
    SensorProperty rmKcGroup();
    SensorProperty spOutGroup();
    SensorProperty ostGroup();
    SensorProperty ost24Group();
    SensorProperty rozetkaGroup();
    SensorProperty temperatureGroup();
    SensorProperty humidityGroup();
    SensorProperty coGroup();
    SensorProperty temperatureEventsGroup();
    SensorProperty humidityEventsGroup();
    SensorProperty coEventsGroup();
    SensorProperty keyboardPartitionGroup();
    SensorProperty keychainPartitionGroup();
    SensorProperty keyboardGroup();
    SensorProperty keychainGroup();
    void refreshKeyboardProperties(SensorProperty &root, const s_ExtMemDataSensor &record);
    void fillUserProperty(SensorProperty &node);
    void fillUserPropertyWithNone(SensorProperty &node);
    // Counter and valve controller groups (types 13, 19, 56 and 66).
    SensorProperty asrGroup();
    SensorProperty asrInput1Group();
    SensorProperty asrInput2Group();
    SensorProperty asrInput3Group();
    SensorProperty asrInputGroup(int input);
    SensorProperty asr1Group();
    SensorProperty asrIsp1Group();
    SensorProperty kpPowerGroup();
    SensorProperty kpCountersGroup();
    SensorProperty kpGroup();
    SensorProperty kpTapsGroup();
    void sendPulseCounterValues();
    void sendValveCounterValues();
    // The model's owning pointer to this device; null when the model does not hold it.
    SPtr listedSelf() const;
    // This device's settings window, opened by the partition page on screen when it lists the
    // device, as a double click on its card would.
    void openSettingsWindow();

    uchar m_id = 0;
    SensorProperty m_root;

private:
    void sendSettings();
    // A write while the deletion is on its way: nothing goes, and the user is told once.
    void refuseWhileDeleting();
    // Lists the device where its record puts it, on every page.
    void fileWhereRecordSays();
    Partition *ownPartition() const;
    // The take-delay question, as switchEnergySavingOn() asks it; a Yes runs `afterTaken` once
    // the device took the partition's take delay, or at once when none was turned on. `into`:
    // the partition the device is moved to, whose take delay it asks about; its own when
    // negative.
    bool askEnergySaving(bool *abandoned, int into, const std::function<void()> &afterTaken);
    void onUpdateState(bool state, const QString &tag);
    // The valve counts go once the serials' record has its answer.
    void sendValveCounts();
    static void zeroRecords(s_ExtMemDataSensor &settings, s_SensorIntData &status);

    s_SensorIntData m_status;
    s_ExtMemDataSensor m_settings;
    ColourFlags m_colours;
    bool m_deleted = false;
    uchar m_devicePartition = 0;
    QMetaObject::Connection m_partitionWatch;
    mutable quint64 m_readingsTaken = 0;
    // Counts deletions asked for: the limit of an earlier, refused one is none of a later one.
    quint32 m_deletionRound = 0;
    // The valve counts to send once their record is answered; dropped when the record is
    // refused or lost.
    QByteArray m_valveCounts;
    AnswerWait *m_valveCountsWait = nullptr; // made for the first counts sent
};

Q_DECLARE_METATYPE(Sensor::SPtr)
