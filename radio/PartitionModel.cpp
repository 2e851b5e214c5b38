/*
 * Keeps the communicator's security areas together with the radio devices, the loop and the two
 * local outputs, and files each device under the area its record names. Device answers arrive
 * through the Protocol signals connected in the constructor; the handlers check ids and checksums,
 * create or update the objects, then move them between the partition lists through fileByRecord,
 * while m_allDevices lists every filed device. Configuration files come in through fromJson and
 * the load*FromJson methods. Outside viewing mode these first ask the device to delete its current
 * devices (recorded in m_pendingDeletions so those answers are swallowed) and then write the
 * file's records; in viewing mode they only build objects, and storeFileObject puts edited objects
 * back into the viewed document. Count changes go out through announceSensorCount, which a bulk
 * load can hold back and announce once.
 */
#include "radio/PartitionModel.h"

#include "app/DeviceInfo.h"
#include "app/Logger.h"
#include "app/Overmind.h"
#include "link/Crc.h"
#include "link/Protocol.h"
#include "radio/DeviceTypes.h"
#include "radio/LocalOut.h"
#include "radio/Loop.h"
#include "radio/NameField.h"
#include "radio/Partition.h"
#include "radio/SensorFileObject.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonArray>
#include <QTimer>
#include <QtEndian>
#include <cstring>
#include <utility>

namespace {
// The number a file gives the executive devices: partitionTarget maps it to slot 0, and while
// viewing the constructor gives it to slot 0 before any file is read.
constexpr int ExecutiveDevicesFileId = 17;
constexpr int ValveControllerType = DeviceType::ValveController;
// Wait before selectionReset is emitted after onResetSensor has dropped a device and asked for it
// again.
constexpr int SelectionResetDelayMs = 100;
// The device type pulsePrices and keepPulsePrice treat as a pulse counter, and the byte offset in
// its private settings where a little-endian 32-bit price is read and written.
constexpr int PulseCounterType = 13;
constexpr int PulsePriceAt = 8;

// Types for which setFullSensorData reports energy saving, and only when the new device's
// energySavingMode() is nonzero.
bool signalsEnergySaving(int type)
{
    return type == 6 || type == 16 || type == 18 || type == 24 || type == 26;
}

// Without a controller this is 0, so isKnownDeviceId rejects every id and sensor() returns the
// loop for any id.
int maxSensors()
{
    Overmind *overmind = Overmind::instance();
    return overmind ? overmind->deviceInfo().maxSensors() : 0;
}

// The record is zero-filled first, so any field the object does not give stays zero, and the name
// checksum is computed over the whole written field. v1 picks the older key names. The settings
// version is split into bytes: 0x0203 gives a compatibleVersion of 3 and a criticalVersion of 2.
s_ExtMemDataPartition partitionRecord(const QJsonObject &object, bool v1)
{
    s_ExtMemDataPartition record;
    std::memset(&record, 0, sizeof(record));
    SensorFileObject::putRadioName(record.name,
                                   object.value(QLatin1String(v1 ? "Name" : "name")).toString());
    record.nameCrc = crc32Stm(record.name, NameFieldSize);
    // Each flag key that reads as true contributes its bit, every other key contributes 0, and the
    // bits are ORed into one flags byte.
    const auto bit = [&object](const char *key, quint8 flag) {
        return SensorFileObject::flag(object.value(QLatin1String(key))) ? flag : quint8(0);
    };
    record.settings.flags =
        quint8(bit(v1 ? "AutoTake" : "AutoTakeFromNotTakeEn", PartitionFlag::AutoTakeFromNotTaken) |
               bit(v1 ? "AutoTakeAlarm" : "AutoTakeFromAlarmEn", PartitionFlag::AutoTakeFromAlarm) |
               bit(v1 ? "TakeDelay" : "TakeDelayEn", PartitionFlag::TakeDelay));
    record.settings.ControlPartitions =
        quint32(SensorFileObject::wholeNumber(object.value(QLatin1String("ControlPartitions"))));
    record.settings.num = quint16(object.value(QLatin1String(v1 ? "Number" : "num")).toInt());
    const quint16 version = settingsVersionFromJson(object.value(QLatin1String("settingsVersion")));
    record.compatibleVersion = quint8(version & 0xFF);
    record.criticalVersion = quint8(version >> 8);
    return record;
}
} // namespace

// Slot 0 is made with kind 0 (the executive devices) and every other slot with kind 1. The two
// groupings take the indexes one and two past the last slot, so partition() never returns them.
// Without a controller the count is 0 and only the groupings exist.
PartitionModel::PartitionModel(Protocol *protocol, QObject *parent)
    : QObject(parent), Storable(protocol)
{
    Overmind *overmind = Overmind::instance();
    m_partitionCount = overmind ? overmind->deviceInfo().partitionCount() : 0;
    connectProtocol(protocol);
    connectController();
    // Watched partitions have their sensorRemoved connected to removeSensor, so a device a page
    // drops from one leaves the model too.
    for (int i = 0; i < m_partitionCount; ++i)
        m_partitions.push_back(makePartition(i, i == 0 ? 0 : 1, 0, true));
    // Viewing a file, the executive devices carry their file number until the file gives another.
    if (isViewingMode() && !m_partitions.empty())
        m_partitions.front()->setNumber(ExecutiveDevicesFileId);
    m_allDevices = makePartition(m_partitionCount, 0, 1, true);
    // The integrated security system's devices: nothing fills them.
    m_halvorDevices = makePartition(m_partitionCount + 1, 0, 1, false);
}

PartitionModel::~PartitionModel()
{
    // The partitions outlive this model in the hands of pages; they must not call back.
    for (const auto &partition : m_partitions)
        disconnect(partition.get(), nullptr, this, nullptr);
    disconnect(m_allDevices.get(), nullptr, this, nullptr);
}

// Partitions are shared pointers, so pages can keep one after the model goes.
std::shared_ptr<Partition> PartitionModel::makePartition(int index, int kind, int aggregate,
                                                         bool watched)
{
    auto partition = std::make_shared<Partition>(protocol(), index, kind, aggregate);
    if (watched)
        connect(partition.get(), &Partition::sensorRemoved, this, &PartitionModel::removeSensor);
    return partition;
}

// With no link no device answers reach the model; only file reads fill it.
void PartitionModel::connectProtocol(Protocol *link)
{
    if (!link)
        return;
    connect(link, &Protocol::partitionData, this, &PartitionModel::setPartitionData);
    connect(link, &Protocol::partitionStatus, this, &PartitionModel::setPartitionStatus);
    connect(link, &Protocol::sensorData, this, &PartitionModel::setSensorData);
    connect(link, &Protocol::sensorFullData, this, &PartitionModel::setFullSensorData);
    connect(link, &Protocol::sensorStatus, this, &PartitionModel::setSensorStatus);
    connect(link, &Protocol::loopFullData, this, &PartitionModel::setFullLoopData);
    connect(link, &Protocol::loopData, this, &PartitionModel::setLoopData);
    connect(link, &Protocol::loopStatus, this, &PartitionModel::setLoopStatus);
    connect(link, &Protocol::outputData, this, &PartitionModel::setOutData);
    connect(link, &Protocol::outputStatus, this, &PartitionModel::setOutStatus);
    connect(link, &Protocol::outputTactic, this, &PartitionModel::setOutTactic);
    connect(link, &Protocol::sensorDelete, this, &PartitionModel::onSensorDeletedExternally);
    connect(link, &Protocol::receivedFullHalvorDevData, this,
            &PartitionModel::setFullHalvorDevData);
}

void PartitionModel::connectController()
{
    Overmind *overmind = Overmind::instance();
    if (!overmind)
        return;
    // A lost connection empties the model through onDisconnect.
    connect(overmind, &Overmind::disconnected, this, &PartitionModel::onDisconnect);
    // The controller re-emits the device signals the other parts of the program watch.
    connect(this, &PartitionModel::newSensorConnected, overmind, &Overmind::newSensorConnected);
    connect(this, &PartitionModel::sensorGotInTouch, overmind, &Overmind::sensorGotInTouch);
    connect(this, &PartitionModel::sensorLost, overmind, &Overmind::sensorLost);
}

bool PartitionModel::isViewingMode()
{
    Overmind *overmind = Overmind::instance();
    return overmind && overmind->isViewingMode();
}

// ---- accessors ----

Partition *PartitionModel::partition(int number) const
{
    // Only real slots are returned, 0 to count-1; the groupings and any index out of range give
    // null.
    return number >= 0 && number < int(m_partitions.size()) ? m_partitions[size_t(number)].get()
                                                            : nullptr;
}

std::shared_ptr<LocalOut> PartitionModel::localOut(int index) const
{
    // Only outputs 0 and 1 exist; any other index is logged and gives null.
    if (index < 0 || index > 1) {
        logWarning(const_cast<PartitionModel *>(this),
                   QStringLiteral("Local out index out of range: %1").arg(index));
        return nullptr;
    }
    return m_localOuts[size_t(index)];
}

// Sums the slot lists only, so a device whose record names no slot, seen only among all devices,
// is not counted.
int PartitionModel::sensorCount() const
{
    int count = 0;
    for (const auto &partition : m_partitions)
        count += partition->sensorCount();
    return count;
}

Sensor::SPtr PartitionModel::sensor(int id) const
{
    // Ids at or above maxSensors stand for the loop; below that m_sensors is searched, and null
    // comes back when nothing matches.
    if (id >= maxSensors())
        return m_loop;
    for (const Sensor::SPtr &device : m_sensors)
        if (device->id() == id)
            return device;
    return nullptr;
}

Sensor::SPtr PartitionModel::sensorBySerial(quint32 serial) const
{
    // The first listed device with that serial wins; the loop and outputs are not searched.
    for (const Sensor::SPtr &device : m_sensors)
        if (device->serialNumber() == serial)
            return device;
    return nullptr;
}

QStringList PartitionModel::partitionNames(bool skipFirst) const
{
    QStringList names;
    // Names come from each slot's jsonKey; skipFirst leaves out slot 0, the executive devices.
    for (int i = skipFirst ? 1 : 0; i < m_partitionCount; ++i)
        names << m_partitions[size_t(i)]->jsonKey();
    return names;
}

void PartitionModel::moveSensor(uchar partition, Sensor *device)
{
    Partition *target = this->partition(partition);
    if (!target) {
        logWarning(this, QStringLiteral("No partition %1 to move a device to").arg(int(partition)));
        return;
    }
    Sensor::SPtr listed;
    // Only a device that m_sensors lists is found here, so a loop or output pointer leaves
    // everything as it was.
    for (const Sensor::SPtr &candidate : qAsConst(m_sensors)) {
        if (candidate.get() == device) {
            listed = candidate;
            break;
        }
    }
    if (!listed)
        return;
    // Filing only: whoever moved the device writes its record, or the viewed file, once.
    target->addSensor(listed);
    m_allDevices->addSensor(listed);
}

// ---- answers of the device ----

bool PartitionModel::isKnownDeviceId(int id) const
{
    // Ids below maxSensors; with no controller no id is known.
    return id >= 0 && id < maxSensors();
}

bool PartitionModel::isValidAnswerId(quint16 id, const char *what)
{
    // Device ids are one byte; a wider one must not fold onto another device.
    if (id <= 0xFF)
        return true;
    logWarning(this, QStringLiteral("%1 for id %2 ignored").arg(QLatin1String(what)).arg(id));
    return false;
}

// Records for ids outside the slots are dropped.
void PartitionModel::setPartitionData(quint16 id, const s_ExtMemDataPartition &data)
{
    if (Partition *target = partition(id))
        target->setData(&data);
}

void PartitionModel::setPartitionStatus(quint16 id, const s_PartitionStatus &status)
{
    Partition *target = partition(id);
    if (!target)
        return;
    // After the new state is stored, every slot including slot 0 is scanned, stopping at the first
    // armed one, and the result goes to the executive devices, which close for configuration while
    // anything is armed.
    target->setStatus(&status);
    bool armed = false;
    for (int index = 0; index < partitionCount() && !armed; ++index)
        if (Partition *slot = partition(index))
            armed = Partition::isArmedState(slot->mainState());
    if (Partition *executive = partition(0))
        executive->setPartitionArmed(armed);
}

// Ids wider than a byte are refused first; an id with no device object is dropped silently.
void PartitionModel::setSensorData(quint16 id, const s_ExtMemDataSensor &data)
{
    if (!isValidAnswerId(id, "Sensor data"))
        return;
    Sensor::SPtr device = sensor(id);
    if (!device)
        return;
    // A block that failed its check arrives zero-filled; it must not wipe the device.
    if (data.crc32 != crc32Stm(&data, s_ExtMemDataSensor::crcOffset)) {
        logWarning(this, QStringLiteral("Broken settings of sensor %1 ignored").arg(id));
        return;
    }
    device->updateData(&data);
    // A move confirmed by the device: the held record already named the new partition.
    fileByRecord(device);
}

// The name checksum is recomputed from the copied name so the updated block matches its new name.
void PartitionModel::refreshSensor(const Sensor::SPtr &device, const s_FullSensorData &data)
{
    // The report carries the name and bytes 72..311; everything else of the held
    // block stays as the device last sent it.
    s_ExtMemDataSensor block = *device->settingsData();
    std::memcpy(block.name, data.name, sizeof(block.name));
    block.nameCrc = crc32Stm(block.name, NameFieldSize);
    block.settings = data.settings;
    device->updateData(&block);
}

// Path of every full device report, from the device or from a file. It rejects a broken checksum
// or a zero serial, then an id out of range. A known device whose partition word changed is
// dropped when its zone type is 7; otherwise it is refreshed in place and re-filed. Example:
// device 4 in partition 2 reported in partition 3 with zone type 1 keeps its object, moves to slot
// 3, takes the new status and is announced again through newSensorConnected.
void PartitionModel::setFullSensorData(quint16 id, const s_FullSensorData &data)
{
    logTrace(this, QStringLiteral("Full sensor data received"));
    logTrace(this, QStringLiteral("Sensor id: %1 type: %2  part: %3")
                       .arg(id)
                       .arg(int(data.settings.bType))
                       .arg(int(data.settings.common.Partition)));
    // The checksum covers every byte before the crc32 field.
    const quint32 crc = crc32Stm(&data, offsetof(s_FullSensorData, crc32));
    if (crc != data.crc32 || data.status.serialNumber == 0) {
        logWarning(this, QStringLiteral("Sensor CRC is broken"));
        return;
    }
    if (!isKnownDeviceId(id)) {
        logWarning(this, QStringLiteral("Sensor id %1 out of range ignored").arg(id));
        return;
    }
    const quint16 partitionWord = data.settings.common.Partition;
    Sensor::SPtr device = sensor(id);
    // Compared with the partition word the held record had before this report.
    const bool refiled =
        device && device->settingsData()->settings.common.Partition != partitionWord;
    if (refiled && data.settings.common.ZoneType == 7) {
        removeSensor(device);
        logTrace(this, QStringLiteral("Sensor's partition changed. Removing"));
        device.reset();
    }
    // A device the communicator re-filed keeps its object: the windows open on it follow
    // the record and write it where the device holds it now.
    if (device) {
        refreshSensor(device, data);
        fileByRecord(device);
        setSensorStatus(id, data.status);
        if (refiled)
            emit newSensorConnected(device);
        return;
    }
    // A report with zone type 7 never creates a device, so one dropped above stays gone.
    if (data.settings.common.ZoneType == 7)
        return;
    logTrace(this, QStringLiteral("New sensor added"));
    // Announced before it is filed and listed, so the receivers see it before any count update.
    device = std::make_shared<Sensor>(uchar(id), &data);
    emit newSensorConnected(device);
    emit sensorJoined(device);
    // A device whose partition is gone is still shown among all devices; its record stays
    // as the device holds it until the user moves it.
    if (Partition *target = partition(partitionWord))
        target->addSensor(device);
    m_allDevices->addSensor(device);
    m_sensors.append(device);
    announceSensorCount();
    // Checked on the new object's values, once for each device created.
    if (signalsEnergySaving(device->type()) && device->energySavingMode() != 0)
        emit sensorWithEnergySaveFound();
}

void PartitionModel::setSensorStatus(quint16 id, const s_SensorIntData &status)
{
    // Ids wider than a byte are refused; an id with no device is dropped.
    if (!isValidAnswerId(id, "Sensor status"))
        return;
    Sensor::SPtr device = sensor(id);
    if (!device)
        return;
    // The transitions are judged against the device's touch state before updateStatus applies the
    // new flags, so a signal goes out only when this status differs from the held one.
    const bool lostNow = status.flags & SensorFlag::Lost;
    if (device->isInTouch() && lostNow) {
        logDebug(this, tr("%1. %2 lost").arg(id).arg(device->typeName()));
        emit sensorLost(device);
    } else if (!device->isInTouch() && !lostNow) {
        logDebug(this, tr("%1. %2 got in touch").arg(id).arg(device->typeName()));
        emit sensorGotInTouch(device);
    }
    device->updateStatus(&status);
}

// While m_takingOut is set, removeSensor returns at once, so a removal the old partition announces
// during the move does not drop the device from the model.
void PartitionModel::takeOutForMove(Partition *from, const Sensor::SPtr &device)
{
    if (!from || !device)
        return;
    m_takingOut = true;
    from->removeSensor(device, false);
    m_takingOut = false;
}

// Only listed devices are filed. The device is taken out of every slot except the one its record
// names, added to that slot if missing, and kept among all devices. When the record names no slot
// it ends up only among all devices.
void PartitionModel::fileByRecord(const Sensor::SPtr &device)
{
    if (!device || !m_sensors.contains(device))
        return;
    Partition *target = partition(device->partition());
    for (const auto &other : m_partitions)
        if (other.get() != target && other->sensors().contains(device))
            takeOutForMove(other.get(), device);
    if (target && !target->sensors().contains(device))
        target->addSensor(device);
    m_allDevices->addSensor(device);
}

// Reached directly and through every watched partition's sensorRemoved. During takeOutForMove it
// does nothing. Otherwise the device leaves all devices and the slot its record names; the loop
// clears m_loop, any other device leaves m_sensors. Then sensorRemoved and the count go out.
void PartitionModel::removeSensor(Sensor::SPtr device)
{
    if (!device || m_takingOut)
        return;
    m_allDevices->removeSensor(device, false);
    Partition *owner = partition(device->partition());
    if (device == m_loop) {
        if (owner)
            owner->removeSensor(device, false);
        m_loop.reset();
    } else {
        if (owner)
            owner->removeSensor(device, false);
        m_sensors.removeAll(device);
    }
    emit sensorRemoved(device);
    announceSensorCount();
}

// Ids wider than a byte are refused.
void PartitionModel::onSensorDeletedExternally(quint16 id)
{
    if (!isValidAnswerId(id, "Sensor deletion"))
        return;
    // The answer to a deletion a write-in asked for: the old object is gone already
    // and the id may name the device the file brought.
    if (m_pendingDeletions.remove(id))
        return;
    Sensor::SPtr device = isKnownDeviceId(id) ? sensor(id) : nullptr;
    if (device) {
        // Marked first: the views letting go of it must not write it any more.
        device->markDeleted();
        // Removed from every slot, not only the one the record names, in case the lists and the
        // record differ.
        for (const auto &owner : m_partitions)
            owner->removeSensor(device, false);
        // A device filed in no partition is only in the list.
        if (m_sensors.contains(device))
            removeSensor(device);
    }
    // Announced even when no object was known for the id.
    announceSensorCount();
    if (isViewingMode())
        removeDeviceFromFile(id);
}

// Ids wider than a byte are ignored. The device is dropped at once; the fresh full report is asked
// for on the next turn of the event loop, and selectionReset follows after SelectionResetDelayMs.
void PartitionModel::onResetSensor(uint id)
{
    if (id > 0xFF)
        return;
    onSensorDeletedExternally(quint16(id));
    QTimer::singleShot(0, this, [this, id] {
        if (Protocol *link = protocol())
            link->readSensorFullData(quint16(id));
    });
    QTimer::singleShot(SelectionResetDelayMs, this, &PartitionModel::selectionReset);
}

void PartitionModel::onDisconnect()
{
    // Statuses held for outputs whose data never came are dropped, so a later connection does not
    // apply them.
    m_heldOutStatus = {};
    // Iterates over a copy, since removeSensor takes devices out of m_sensors.
    const QList<Sensor::SPtr> devices = m_sensors;
    for (const Sensor::SPtr &device : devices) {
        if (Partition *owner = partition(device->partition()))
            owner->removeSensor(device, false);
        // Devices outside every partition leave as well.
        if (m_sensors.contains(device))
            removeSensor(device);
    }
    // The loop is taken from a local copy, since removing it clears m_loop.
    if (Sensor::SPtr loop = m_loop) {
        if (Partition *owner = partition(loop->partition()))
            owner->removeSensor(loop, false);
        if (m_loop)
            removeSensor(loop);
    }
    announceSensorCount();
}

// A loop report whose partition word differs from the held loop's drops the held loop first, so a
// new object is built and filed under the new page; otherwise the held one is updated in place.
void PartitionModel::setFullLoopData(const s_FullLoopData &data)
{
    const quint16 partitionWord = data.loop.settings.Partition;
    // m_loop is only ever set from the Loop built below, so the cast holds.
    if (m_loop && static_cast<Loop *>(m_loop.get())->loopData().settings.Partition != partitionWord)
        removeSensor(m_loop);
    if (m_loop) {
        static_cast<Loop *>(m_loop.get())->setFullData(&data);
    } else {
        m_loop = std::make_shared<Loop>(&data);
        Sensor::SPtr loop = m_loop;
        // A loop whose partition has no page is shown among all devices only, as a radio
        // device is: its record stays as the device holds it until the user moves it.
        if (Partition *target = loopPage())
            target->addSensor(loop);
        m_allDevices->addSensor(loop);
    }
    announceSensorCount();
}

void PartitionModel::setLoopData(const s_ExtMemDataLoop &data)
{
    // Loop records that come before a full loop report are dropped.
    if (m_loop)
        static_cast<Loop *>(m_loop.get())->setData(&data);
}

// The status also files the loop into its page if it is missing there, for example when that
// page's list was emptied.
void PartitionModel::setLoopStatus(const s_LoopStatus &status)
{
    if (!m_loop)
        return;
    Sensor::SPtr loop = m_loop;
    Partition *owner = loopPage();
    if (owner && !owner->sensors().contains(loop))
        owner->addSensor(loop);
    static_cast<Loop *>(loop.get())->setStatus(&status);
}

Partition *PartitionModel::loopPage() const
{
    if (!m_loop)
        return nullptr;
    // The loop record's partition word is used as a slot index; outside the slots the result is
    // null.
    return partition(static_cast<const Loop *>(m_loop.get())->loopData().settings.Partition);
}

void PartitionModel::setOutData(quint16 id, const s_ExtMemDataOutput &data)
{
    // Only outputs 0 and 1 exist.
    if (id > 1) {
        logWarning(this, QStringLiteral("Output data for id %1 ignored").arg(id));
        return;
    }
    const bool existed = m_localOuts[id] != nullptr;
    if (existed) {
        m_localOuts[id]->setData(&data);
    } else {
        // The record goes in before the output is filed, so pages see it complete.
        std::shared_ptr<LocalOut> created = std::make_shared<LocalOut>(int(id));
        created->setData(&data);
        // A status that arrived before this block is applied now and then dropped.
        if (m_heldOutStatus[id])
            created->setStatus(&*m_heldOutStatus[id]);
        m_heldOutStatus[id].reset();
        m_localOuts[id] = created;
        // Every output is filed under slot 0, the executive devices, whatever its record holds.
        if (Partition *executive = partition(0))
            executive->addSensor(created);
        m_allDevices->addSensor(created);
    }
    announceSensorCount();
}

// An output is listed only once its settings block came, as a radio device is: one known by
// its state alone would be written, or saved to a file, with blanks for settings never read.
void PartitionModel::setOutStatus(quint16 id, const s_OutputStatus &status)
{
    // Ids other than 0 and 1 are dropped; for an output not yet made only the latest status is
    // held.
    if (id > 1)
        return;
    if (LocalOut *output = m_localOuts[id].get())
        output->setStatus(&status);
    else
        m_heldOutStatus[id] = status;
}

void PartitionModel::setOutTactic(quint16 id, const s_EventsOutMode &tactic)
{
    if (id > 1) {
        qDebug() << "Illigal local out id =" << id;
        return;
    }
    // A tactic for an output not yet made is dropped, not held.
    if (LocalOut *output = m_localOuts[id].get())
        output->setTactic(tactic);
}

// Reports for the integrated security system's devices are accepted and discarded.
void PartitionModel::setFullHalvorDevData(const s_FullHalvorDevData &) {}

// ---- configuration file ----

QJsonValue PartitionModel::toJson() const
{
    // Only real slots are written; the groupings are left out. Loop appears only while a loop
    // exists, and Output only when at least one output exists.
    QJsonArray partitions;
    for (const auto &partition : m_partitions)
        partitions.append(partition->toJson());
    QJsonArray devices;
    for (const Sensor::SPtr &device : m_sensors)
        devices.append(device->toJson());
    QJsonObject object{{QStringLiteral("Partition"), partitions},
                       {QStringLiteral("Sensors"), devices}};
    if (m_loop)
        object.insert(QStringLiteral("Loop"), m_loop->toJson());
    QJsonArray outputs;
    for (const auto &output : m_localOuts)
        if (output)
            outputs.append(output->toJson());
    if (!outputs.isEmpty())
        object.insert(QStringLiteral("Output"), outputs);
    return object;
}

bool PartitionModel::storeDeviceToFile(const Sensor *device)
{
    // Viewing only. The loop's JSON is an array whose first element is what the file's Loop
    // section holds.
    if (device == m_loop.get()) {
        // The viewer takes the loop from the section's first object.
        const auto first = [](const QJsonObject &, int position) { return position == 0; };
        return storeFileObject(QStringLiteral("Loop"), first, device->toJson().toArray().first());
    }
    for (const auto &output : m_localOuts) {
        if (output.get() != device)
            continue;
        const qint64 index = output->index();
        // An output replaces the object of the Output section whose id equals its index.
        const auto own = [index](const QJsonObject &object, int) {
            return SensorFileObject::wholeNumber(object.value(QLatin1String("id"))) == index;
        };
        return storeFileObject(QStringLiteral("Output"), own, device->toJson());
    }
    // A device the model no longer lists has no object of its own in the file.
    if (sensor(device->id()).get() != device)
        return true;
    // Replaces the last Sensors object showing this id, the one the viewer takes.
    return storeFileObject(QStringLiteral("Sensors"), showsDevice(device->id()), device->toJson());
}

bool PartitionModel::storePartitionToFile(const Partition *stored)
{
    // All devices and the like are the model's own lists, not partitions of the file.
    if (partition(stored->index()) != stored)
        return true;
    return storeFileObject(jsonKey(), showsPartition(stored->index()), stored->toJson());
}

// The viewer reads every object of an id in turn: the last one it takes is the device shown.
ViewedFileSection::Match PartitionModel::showsDevice(int id)
{
    // An object counts when it parses as a report, has this id and has a nonzero serial; the
    // caller takes the last such object.
    return [id](const QJsonObject &object, int) {
        s_FullSensorData report;
        int objectId = -1;
        return SensorFileObject::reportFromJson(object, report, objectId) && objectId == id &&
               report.settings.dwSerial != 0;
    };
}

ViewedFileSection::Match PartitionModel::showsPartition(int index) const
{
    return [this, index](const QJsonObject &object, int) {
        // id is preferred over num; both go through partitionTarget, so an object numbered 17
        // matches slot 0.
        const QLatin1String id =
            object.contains(QLatin1String("id")) ? QLatin1String("id") : QLatin1String("num");
        return partitionTarget(object.value(id)) == index;
    };
}

bool PartitionModel::storeFileObject(const QString &section,
                                     const ViewedFileSection::Match &isShown,
                                     const QJsonValue &object)
{
    Overmind *overmind = Overmind::instance();
    // False without a controller, or when the viewed file has no such section.
    if (!overmind || !fileHolds(section))
        return false;
    ViewedFileSection objects(section, overmind->configDocument().value(section));
    objects.put(objects.lastIndexOf(isShown), object.toObject());
    // Only the changed section is handed to storeSections.
    return storeSections(QJsonObject{{section, objects.value()}});
}

void PartitionModel::removeDeviceFromFile(int id)
{
    Overmind *overmind = Overmind::instance();
    const QString section = QStringLiteral("Sensors");
    if (!overmind)
        return;
    ViewedFileSection objects(section, overmind->configDocument().value(section));
    // Only the shown object, the last match, is removed; earlier objects with the same id stay in
    // the section.
    const int shown = objects.lastIndexOf(showsDevice(id));
    if (shown < 0)
        return;
    objects.remove(shown);
    storeSections(QJsonObject{{section, objects.value()}});
}

bool PartitionModel::fromJson(const QJsonValue &value, int formatVersion)
{
    // Format 1 is read only from the Partition key of an object. Both branches return true, even
    // when nothing was read.
    if (formatVersion == 1) {
        const QJsonValue partitions = value.toObject().value(QLatin1String("Partition"));
        if (partitions.isArray())
            readPartitionsV1(partitions.toArray());
        return true;
    }
    // A file rewritten by an older viewer nests the sections under "Partition".
    QJsonValue partitions = value;
    if (value.isObject())
        partitions = value.toObject().value(QLatin1String("Partition"));
    if (partitions.isArray())
        readPartitionsV2(partitions.toArray());
    return true;
}

// With four partitions: 17 gives 0, 3 gives 3, and 4 or -1 give -1.
int PartitionModel::partitionTarget(const QJsonValue &id) const
{
    const qint64 number = SensorFileObject::wholeNumber(id);
    if (number == ExecutiveDevicesFileId)
        return 0;
    if (number >= 0 && number < m_partitionCount)
        return int(number);
    return -1;
}

// Older files carry the executive devices' caption as that partition's name.
s_ExtMemDataPartition PartitionModel::withoutExecutiveCaption(int target,
                                                              s_ExtMemDataPartition record)
{
    // Applies only to slot 0, when its unescaped name equals the executive devices' caption in
    // either language. The name is cleared and its checksum recomputed.
    if (target != 0 ||
        !Partition::isExecutiveDevicesCaption(unescapeName(nameFieldText(record.name))))
        return record;
    SensorFileObject::putRadioName(record.name, QString());
    record.nameCrc = crc32Stm(record.name, NameFieldSize);
    return record;
}

// Outside viewing the record is also saved to the device and pages are told; in viewing mode it is
// only held.
void PartitionModel::applyPartitionRecord(int target, const s_ExtMemDataPartition &record)
{
    Partition *destination = partition(target);
    if (!destination)
        return;
    destination->setData(&record);
    if (!isViewingMode()) {
        destination->store();
        emit destination->updated();
    }
}

// Entries with a target of -1 are logged and skipped; the rest go to their slot with the executive
// caption removed from slot 0.
void PartitionModel::readPartitionsV2(const QJsonArray &partitions)
{
    for (const QJsonValue &element : partitions) {
        const QJsonObject object = element.toObject();
        const s_ExtMemDataPartition record = partitionRecord(object, false);
        const QJsonValue id = object.contains(QLatin1String("id"))
                                  ? object.value(QLatin1String("id"))
                                  : object.value(QLatin1String("num"));
        const int target = partitionTarget(id);
        if (target < 0) {
            logWarning(this, QStringLiteral("Partition of the file out of range ignored"));
            continue;
        }
        applyPartitionRecord(target, withoutExecutiveCaption(target, record));
    }
}

// The old devices are dropped before any of the file's arrive. Each partition's nested devices are
// read before its number is checked, so those of an unknown partition still come in. Outside
// viewing every listed device is then written in list order.
void PartitionModel::readPartitionsV1(const QJsonArray &partitions)
{
    dropDevicesForWriteIn();
    for (const QJsonValue &element : partitions) {
        const QJsonObject object = element.toObject();
        const s_ExtMemDataPartition record = partitionRecord(object, true);
        const QJsonValue id = object.contains(QLatin1String("id"))
                                  ? object.value(QLatin1String("id"))
                                  : object.value(QLatin1String("Number"));
        const QJsonArray devices = object.value(QLatin1String("Sensors")).toArray();
        if (!devices.isEmpty())
            logDebug(this, tr("%1 devices from JSON file in partition %2")
                               .arg(devices.size())
                               .arg(SensorFileObject::wholeNumber(id)));
        readV102Sensors(devices);
        const int target = partitionTarget(id);
        if (target < 0) {
            logWarning(this, QStringLiteral("Partition of the file out of range ignored"));
            continue;
        }
        applyPartitionRecord(target, record);
    }
    if (isViewingMode())
        return;
    logTrace(this, QStringLiteral("Saving sensors"));
    const QList<Sensor::SPtr> devices = m_sensors;
    for (const Sensor::SPtr &device : devices) {
        logTrace(this, QStringLiteral("Saving sensor: %1").arg(device->displayName()));
        device->writeToDevice();
    }
}

// A Type of Loop goes to the loop, 0 to the local outputs, and anything else is read as a radio
// device.
void PartitionModel::readV102Sensors(const QJsonArray &objects)
{
    for (const QJsonValue &element : objects) {
        const QJsonObject object = element.toObject();
        const int type = object.value(QLatin1String("Type")).toInt();
        if (type == DeviceType::Loop)
            readV102Loop(object);
        else if (type == 0)
            readV102LocalOuts(object);
        else
            parseJsonObjV102(object);
    }
}

// Viewing builds the loop from the file. Otherwise loopForWriteIn makes sure a loop exists, the
// file's settings are applied, and the loop is saved only when they were taken.
void PartitionModel::readV102Loop(const QJsonObject &object)
{
    if (isViewingMode()) {
        logDebug(this, QStringLiteral("Loop creating"));
        setFullLoopData(SensorFileObject::loopReportFromJson(object, 1));
        return;
    }
    const Sensor::SPtr loop = loopForWriteIn(object, 1);
    logDebug(this, QStringLiteral("Loop updating"));
    if (loop->fromJson(object, 1)) {
        loop->store();
        emit loop->dataUpdated();
    }
}

// Viewing takes each Outs element with index 0 or 1. Otherwise both output slots are tried with
// the same object, and localOutForWriteIn picks each output's own element.
void PartitionModel::readV102LocalOuts(const QJsonObject &object)
{
    const QJsonValue outs = object.value(QLatin1String("Outs"));
    if (isViewingMode()) {
        logDebug(this, QStringLiteral("Local outs creating"));
        for (const QJsonValue &element : outs.toArray()) {
            const QJsonObject output = element.toObject();
            const qint64 index =
                SensorFileObject::wholeNumber(output.value(QLatin1String("index")));
            if (index == 0 || index == 1)
                setOutData(quint16(index), SensorFileObject::outputBlockFromJson(output, 1));
        }
        return;
    }
    logDebug(this, QStringLiteral("Local outs updating"));
    // Each output takes its own element of the list; both are written.
    for (int id = 0; id < int(m_localOuts.size()); ++id) {
        const std::shared_ptr<LocalOut> output = localOutForWriteIn(id, object, 1);
        if (output && output->fromJson(object, 1)) {
            output->store();
            emit output->dataUpdated();
        }
    }
}

// Outside viewing and with a link, each device is marked deleted, its deletion is asked, and its
// id is recorded so onSensorDeletedExternally swallows the answer. In both modes the device then
// leaves the model.
void PartitionModel::dropDevicesForWriteIn()
{
    // The old objects leave before the file's devices arrive under the same ids.
    const QList<Sensor::SPtr> devices = m_sensors;
    for (const Sensor::SPtr &device : devices) {
        if (!isViewingMode()) {
            if (Protocol *link = protocol()) {
                device->markDeleted();
                link->deleteSensor(device->id());
                m_pendingDeletions.insert(device->id());
            }
        }
        removeSensor(device);
    }
    // removeSensor has already emptied the list; clearing again leaves it empty whatever was left.
    m_sensors.clear();
    dropUnlistedDevicesForWriteIn();
}

// A radio device whose report came damaged is not listed, yet the device holds it: the file
// replaces it as it does the listed ones.
void PartitionModel::dropUnlistedDevicesForWriteIn()
{
    Protocol *link = isViewingMode() ? nullptr : protocol();
    if (!link)
        return;
    QSet<int> asked;
    for (const QPair<quint8, quint16> &block : link->damagedBlocks()) {
        const int id = block.second;
        if (block.first != _MenuDataReadFullSensorData || !isKnownDeviceId(id) ||
            m_pendingDeletions.contains(id) || asked.contains(id))
            continue;
        asked.insert(id);
        link->deleteSensor(quint16(id));
        m_pendingDeletions.insert(id);
    }
}

// A parse that fails is skipped; a parsed report takes the same path and checks as a report from
// the device.
void PartitionModel::parseSensorJsonObj(const QJsonObject &object)
{
    s_FullSensorData report;
    int id = 0;
    if (!SensorFileObject::reportFromJson(object, report, id))
        return;
    if (!isKnownDeviceId(id)) {
        logWarning(this, QStringLiteral("Sensor id %1 of the file out of range ignored").arg(id));
        return;
    }
    setFullSensorData(quint16(id), report);
}

void PartitionModel::parseJsonObjV102(const QJsonObject &object)
{
    s_FullSensorData report;
    int id = 0;
    // Only the id range is checked here; setFullSensorData then applies its checksum and serial
    // checks.
    SensorFileObject::reportFromJsonV102(object, report, id);
    if (!isKnownDeviceId(id)) {
        logWarning(this, QStringLiteral("Sensor id %1 of the file out of range ignored").arg(id));
        return;
    }
    setFullSensorData(quint16(id), report);
}

void PartitionModel::parsePrivateSettings(int type, u_RFDevPrivateSettings *area,
                                          const QJsonObject &sensorObject, quint16)
{
    // Nothing happens on a null area.
    if (area)
        SensorFileObject::readPrivateSettings(type, *area, sensorObject);
}

void PartitionModel::parseCommonSettings(int type, s_SensorCommonSettings *common,
                                         const QJsonObject &sensorObject)
{
    // Nothing happens on a null common block.
    if (common)
        SensorFileObject::readCommonSettings(type, *common, sensorObject);
}

s_OutputModeSett PartitionModel::outputSett(const QJsonObject &output)
{
    return SensorFileObject::readOutput(output);
}

void PartitionModel::announceSensorCount()
{
    // While held, the change is only noted; loadSensorsFromJson emits once after the load.
    if (m_countHeld)
        m_countChanged = true;
    else
        emit sensorCountUpdate();
}

// A non-array value gives false and changes nothing.
bool PartitionModel::loadSensorsFromJson(const QJsonValue &value)
{
    if (!value.isArray())
        return false;
    // Prices are read before the old devices go, since keepPulsePrice needs them afterwards.
    const QHash<int, quint32> prices = pulsePrices();
    // Every page counts the devices once the file's are all in, not once per device.
    m_countHeld = true;
    dropDevicesForWriteIn();
    for (const QJsonValue &element : value.toArray()) {
        parseSensorJsonObj(element.toObject());
        keepPulsePrice(element.toObject(), prices);
    }
    m_countHeld = false;
    // std::exchange clears the note while reading it, so a later load starts from false.
    if (std::exchange(m_countChanged, false))
        emit sensorCountUpdate();
    // Outside viewing the new devices are written with detectors first.
    if (!isViewingMode())
        writeDevicesDetectorsFirst();
    return true;
}

// Maps each listed pulse counter's id to the price at PulsePriceAt.
QHash<int, quint32> PartitionModel::pulsePrices() const
{
    QHash<int, quint32> prices;
    for (const Sensor::SPtr &device : m_sensors)
        if (device->type() == PulseCounterType)
            prices.insert(device->id(),
                          qFromLittleEndian<quint32>(device->privateSettings().raw + PulsePriceAt));
    return prices;
}

// Older files have no key for a pulse counter's price: the device keeps the one it has.
void PartitionModel::keepPulsePrice(const QJsonObject &object, const QHash<int, quint32> &prices)
{
    // The key is looked up under the object's sensor member. Example: old device 5 held price 250
    // and the file's object with id 5 lacks the key; the new device 5 then gets 250 written back
    // at bytes 8 to 11 of its private settings.
    if (object.value(QLatin1String("sensor"))
            .toObject()
            .contains(QLatin1String("highFreqPulsePrice")))
        return;
    const int id = int(SensorFileObject::wholeNumber(object.value(QLatin1String("id"))));
    const Sensor::SPtr device = sensor(id);
    if (!device || device->type() != PulseCounterType || !prices.contains(id))
        return;
    u_RFDevPrivateSettings area = device->privateSettings();
    qToLittleEndian<quint32>(prices.value(id), area.raw + PulsePriceAt);
    device->setPrivateSettings(area);
}

// Two passes: every device except slot 0 devices and valve controllers, then those held back.
void PartitionModel::writeDevicesDetectorsFirst()
{
    logTrace(this, QStringLiteral("Saving sensors"));
    QList<Sensor::SPtr> heldBack;
    for (const Sensor::SPtr &device : qAsConst(m_sensors)) {
        // Executive devices and valve controllers refer to detectors: they go last.
        if (device->partition() == 0 || device->type() == ValveControllerType) {
            heldBack.append(device);
            continue;
        }
        logTrace(this, QStringLiteral("Saving sensor: %1").arg(device->displayName()));
        device->writeToDevice();
    }
    if (!m_sensors.isEmpty())
        logDebug(this, tr("%1 devices from JSON file").arg(m_sensors.size()));
    for (const Sensor::SPtr &device : qAsConst(heldBack)) {
        logTrace(this, QStringLiteral("Saving Executable sensor: %1").arg(device->displayName()));
        qDebug() << "id" << device->id() << "radioAddress";
        device->writeToDevice();
    }
    logDebug(this, tr("%1 Executable devices from JSON file").arg(heldBack.size()));
}

bool PartitionModel::loadLoopFromJson(const QJsonValue &value)
{
    // A non-array or empty value gives false.
    if (!value.isArray() || value.toArray().isEmpty())
        return false;
    if (isViewingMode()) {
        logDebug(this, QStringLiteral("Loop creating from JSON"));
        const QJsonValue first = value.toArray().first();
        if (!first.isObject())
            return false;
        setFullLoopData(SensorFileObject::loopReportFromJson(first.toObject(), 2));
        return true;
    }
    const QJsonValue first = value.toArray().first();
    // Without a loop the first element must be an object to build one from; with a loop it is not
    // read.
    if (!m_loop && !first.isObject())
        return false;
    // The value's shape tells its format, whatever the firmware.
    const Sensor::SPtr loop = loopForWriteIn(first.toObject(), 2);
    // The loop is given the whole array, not only its first element.
    if (loop->fromJson(value, 2)) {
        loop->store();
        emit loop->dataUpdated();
    }
    return true;
}

// The loop or an output the program holds no record of (it came damaged or never came) is the
// device's all the same: the file's record is whole, so the object is made from it and written
// as the others are.
Sensor::SPtr PartitionModel::loopForWriteIn(const QJsonObject &object, int format)
{
    // setFullLoopData always sets m_loop when none exists, so the result is never null.
    if (!m_loop)
        setFullLoopData(SensorFileObject::loopReportFromJson(object, format));
    return m_loop;
}

std::shared_ptr<LocalOut> PartitionModel::localOutForWriteIn(int id, const QJsonObject &object,
                                                             int format)
{
    // An output the model already holds is returned as it is and the object is not read.
    if (m_localOuts[size_t(id)])
        return m_localOuts[size_t(id)];
    QJsonObject own = object;
    if (format == 1) {
        // An older file lists both outputs in one object; one it does not hold stays unwritten.
        own = QJsonObject();
        for (const QJsonValue &element : object.value(QLatin1String("Outs")).toArray())
            if (element.toObject().value(QLatin1String("index")).toInt() == id)
                own = element.toObject();
        // Example: Outs holds only an element with index 0, so for id 1 nothing is made and null
        // comes back.
        if (own.isEmpty())
            return nullptr;
    }
    // setOutData makes the output, files it under slot 0 and applies any held status.
    setOutData(quint16(id), SensorFileObject::outputBlockFromJson(own, format));
    return m_localOuts[size_t(id)];
}

bool PartitionModel::loadLocalOutsFromJson(const QJsonValue &value)
{
    if (!value.isArray())
        return false;
    const QJsonArray elements = value.toArray();
    // Viewing: ids other than 0 and 1 are logged and skipped, and each of the rest builds its
    // output's block.
    if (isViewingMode()) {
        logDebug(this, QStringLiteral("Local outs creating from JSON"));
        for (const QJsonValue &element : elements) {
            const QJsonObject object = element.toObject();
            const qint64 id = SensorFileObject::wholeNumber(object.value(QLatin1String("id")));
            if (id != 0 && id != 1) {
                logWarning(this, QStringLiteral("Local out %1 of the file ignored").arg(id));
                continue;
            }
            setOutData(quint16(id), SensorFileObject::outputBlockFromJson(object, 2));
        }
        return true;
    }
    for (const QJsonValue &element : elements) {
        if (!element.isObject())
            continue;
        const QJsonObject object = element.toObject();
        const qint64 id = SensorFileObject::wholeNumber(object.value(QLatin1String("id")));
        if (id != 0 && id != 1)
            continue;
        // An object with an Outs array is read in the older format, whatever the file's own
        // version.
        const int format = object.value(QLatin1String("Outs")).isArray() ? 1 : 2;
        const std::shared_ptr<LocalOut> output = localOutForWriteIn(int(id), object, format);
        if (output && output->fromJson(object, format)) {
            output->store();
            emit output->dataUpdated();
        }
    }
    return true;
}

// A value that is not an array reads as empty and gives false; only an EnergySaveMode of exactly 1
// under sensor counts.
bool PartitionModel::jsonHasEnergySaveSensor(const QJsonValue &value)
{
    for (const QJsonValue &element : value.toArray()) {
        const QJsonObject sensorObject =
            element.toObject().value(QLatin1String("sensor")).toObject();
        if (sensorObject.value(QLatin1String("EnergySaveMode")).toInt() == 1)
            return true;
    }
    return false;
}
