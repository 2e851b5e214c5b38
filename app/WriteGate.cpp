#include "app/WriteGate.h"

#include "app/EditRights.h"
#include "app/Overmind.h"
#include "link/Protocol.h"
#include "pages/users/UserModel.h"
#include "pages/users/UserSettings.h"
#include "radio/LocalOut.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"

#include <QtEndian>

#include <cstddef>

namespace {
PartitionModel *model()
{
    Overmind *overmind = Overmind::instance();
    return overmind && !overmind->isViewingMode() ? overmind->partitionModel() : nullptr;
}

// Commands that carry a radio device's identifier.
bool addressesRadioDevice(quint8 operation)
{
    switch (operation) {
    case _MenuConfigSetRetranslator:
    case _MenuConfigWriteSensor:
    case _MenuConfigWriteSensorForced:
    case _MenuConfigDeleteSensor:
    case _MenuDataSensorCommand16A:
    case _MenuDataSensorCommand16B:
    case _MenuDataSensorCommand8:
    case _MenuDataSensorCommand:
        return true;
    default:
        return false;
    }
}

// Writes and commands that change a device the program lists; a deletion may name any number.
bool changesListedDevice(quint8 operation)
{
    switch (operation) {
    case _MenuConfigSetRetranslator:
    case _MenuConfigWriteSensor:
    case _MenuDataSensorCommand16A:
    case _MenuDataSensorCommand16B:
    case _MenuDataSensorCommand8:
    case _MenuDataSensorCommand:
        return true;
    default:
        return false;
    }
}

bool isTakePartition(quint8 operation)
{
    return operation == _UsbTakeOnPartition || operation == _UsbTakeOffPartition;
}

bool isRadioDeviceId(quint16 id)
{
    Overmind *overmind = Overmind::instance();
    return overmind && id < overmind->deviceInfo().maxSensors();
}

// A reset of a block the settings pages or the directions page show. A partition's reset
// answers to its partition, and the factory reset is not a page's.
bool resetsLockedBlock(quint16 id)
{
    switch (id) {
    case ResetObject:
    case ResetDateTime:
    case ResetDevice:
    case ResetLeds:
    case ResetBeeper:
    case ResetEthernet:
    case ResetWireless:
    case ResetGSM:
    case ResetDirection:
    case ResetIButtonIndication:
    case ResetDebug:
        return true;
    default:
        return false;
    }
}

bool isWriteInRunning()
{
    Overmind *overmind = Overmind::instance();
    return overmind && overmind->isConfigWriteRunning();
}

// What the program locks while a partition is armed, its pages greyed: the directions, the
// users and keys, every settings page's reset and the radio channel's search, asked anew at the
// send as a question, a window or the search's delay may outlast the lock. A write-in's users
// and keys answer to the write-in's own rule.
bool changesLockedSettings(quint8 operation, quint16 id)
{
    switch (operation) {
    case _MenuConfigWriteDirection:
    case _MenuConfigResetTranslations:
    case _MenuConfigBestChannelSearch:
        return true;
    case _MenuConfigWriteUser:
    case _MenuConfigDeleteUser:
    case _MenuConfigWriteIButton:
    case _MenuConfigDeleteIButton:
        return !isWriteInRunning();
    case _MenuConfigResetSettings:
        return resetsLockedBlock(id);
    default:
        return false;
    }
}

// A new PIN for the SIM card, set or given with the PUK: the GSM block keeps the card's PIN
// and follows it, which the settings lock would refuse once the card has taken it.
bool setsCardPin(quint8 operation, const QByteArray &payload)
{
    if (operation != _SimControlStatus || payload.isEmpty())
        return false;
    const quint8 command = quint8(payload.at(0));
    return command == SimSetNewPin || command == SimUnlockWithPuk;
}

// The blocks the settings pages write, which the lock greys with them.
bool writesSettingsBlock(quint8 operation)
{
    switch (operation) {
    case _MenuConfigWriteObject:
    case _MenuConfigWriteDevice:
    case _MenuConfigWriteLeds:
    case _MenuConfigWriteBeeper:
    case _MenuConfigWriteEthernet:
    case _MenuConfigWriteWireless:
    case _MenuConfigWriteGSM:
    case _MenuConfigWriteDebug:
    case _MenuConfigWriteOutGroup:
    case _MenuConfigWriteIButtonIndication:
        return true;
    default:
        return false;
    }
}

// The partition the device puts newly enrolled radio devices into, as last named to it; -1
// until a page names one. All devices names its own slot: they join partition 1.
int enrolmentTarget = -1;
constexpr int AllDevicesTarget = 1;

constexpr int RecordPartitionAt =
    int(offsetof(s_ExtMemDataSensor, settings) + offsetof(s_SensorSettings, common) +
        offsetof(s_SensorCommonSettings, Partition));
} // namespace

QString WriteGate::rightsRefusal()
{
    return EditRights::mayChangeDevice()
               ? QString()
               : Protocol::firmwareUpdateErrorString(Protocol::noEditRights);
}

QString WriteGate::partitionRefusal(int index)
{
    PartitionModel *partitions = model();
    Partition *slot = partitions ? partitions->partition(index) : nullptr;
    if (!slot || !slot->isKnownClosed())
        return QString();
    if (slot->isClosedByArming())
        return tr("\"%1\" are closed for configuration while a partition is armed: disarm it "
                  "to change them. Nothing was sent to the device.")
            .arg(slot->jsonKey());
    return tr("The partition \"%1\" is closed for configuration: disarm it to change it or its "
              "radio devices. Nothing was sent to the device.")
        .arg(slot->jsonKey());
}

// A write-in hands its writes over stage by stage, its users one at a time: what it hands over
// while a partition is taken, or after it stopped at one, is held back.
QString WriteGate::writeInRefusal()
{
    Overmind *overmind = Overmind::instance();
    return overmind ? overmind->writeInRefusal() : QString();
}

QString WriteGate::settingsRefusal()
{
    Overmind *overmind = Overmind::instance();
    if (!overmind || overmind->isViewingMode() || overmind->isSettingsUnlocked())
        return QString();
    return tr("Changing settings is only available when all sections are untaken. Nothing was "
              "sent to the device.");
}

QString WriteGate::settingsBlockRefusal(quint8 operation)
{
    return writesSettingsBlock(operation) ? settingsRefusal() : QString();
}

QString WriteGate::armingRefusal(int index, bool takeOff)
{
    Overmind *overmind = Overmind::instance();
    UserModel *users = overmind && !overmind->isViewingMode() ? overmind->userModel() : nullptr;
    if (!users)
        return QString();
    // Read at the moment asked: an administrator may have changed the user's record meanwhile.
    const UserSettings *user = users->userById(quint8(overmind->currentUserId()));
    const bool right = user && (takeOff ? user->canTakeOff() : user->canTakeOn());
    if (right && ((user->partitions() >> (index % 32)) & 1))
        return QString();
    PartitionModel *partitions = model();
    const Partition *slot = partitions ? partitions->partition(index) : nullptr;
    const QString name = slot ? slot->jsonKey() : QString::number(index);
    return takeOff ? tr("You may not disarm the partition \"%1\". Nothing was sent to the device.")
                         .arg(name)
                   : tr("You may not arm the partition \"%1\". Nothing was sent to the device.")
                         .arg(name);
}

// Every partition the command's mask names.
QString WriteGate::takePartitionRefusal(bool takeOff, const QByteArray &payload)
{
    if (payload.size() < 4)
        return QString();
    const quint32 mask = qFromLittleEndian<quint32>(payload.constData());
    for (int index = 0; index < 32; ++index) {
        const QString refusal = (mask >> index) & 1 ? armingRefusal(index, takeOff) : QString();
        if (!refusal.isEmpty())
            return refusal;
    }
    return QString();
}

QString WriteGate::deviceRefusal(const Sensor &device)
{
    const QString rights = rightsRefusal();
    if (!rights.isEmpty())
        return rights;
    return partitionRefusal(device.partition());
}

QString WriteGate::moveRefusal(const Sensor &device, int target)
{
    const QString refusal = deviceRefusal(device);
    return refusal.isEmpty() ? partitionRefusal(target) : refusal;
}

QString WriteGate::recordRefusal(const Sensor &device, int target)
{
    const QString rights = rightsRefusal();
    if (!rights.isEmpty())
        return rights;
    if (device.isDeleted())
        return Sensor::deletionRefusal();
    // Where the communicator holds it, where the program files it, and where it goes.
    for (const int index : {int(device.devicePartition()), int(device.partition()), target}) {
        const QString refusal = index >= 0 ? partitionRefusal(index) : QString();
        if (!refusal.isEmpty())
            return refusal;
    }
    return QString();
}

// A window left open when the session ended still offers its command: nothing it sends goes
// to the device outside a session. A viewed file changes no device and is left alone.
QString WriteGate::sessionRefusal()
{
    Overmind *overmind = Overmind::instance();
    if (!overmind || overmind->isViewingMode() || overmind->isLoggedIn())
        return QString();
    if (!overmind->hasDevices())
        return tr("The link to the communicator is lost. Nothing was sent to the device.");
    return tr("No session with the communicator is open: log in first. Nothing was sent to the "
              "device.");
}

// A window or question opened before holds a device the program no longer lists, or a copy
// of a record a new login read anew. A lost link is told as such.
QString WriteGate::notListedRefusal(quint16 id, bool readAnew)
{
    Overmind *overmind = Overmind::instance();
    if (overmind && !overmind->isLoggedIn())
        return tr("The link to the communicator is lost. Nothing was sent to the device.");
    if (readAnew)
        return tr("The radio device %1 was read anew from the communicator after this change "
                  "began. Nothing was sent to the device.")
            .arg(id + 1);
    return tr("The radio device %1 is no longer registered in the communicator. Nothing was "
              "sent to the device.")
        .arg(id + 1);
}

// The sender is a device object of this number other than the one the program lists: one of
// a session that ended, which a new login read anew.
bool WriteGate::sentByAnotherObject(const Sensor &listed)
{
    Overmind *overmind = Overmind::instance();
    Protocol *link = overmind ? overmind->protocol() : nullptr;
    const auto *sender = dynamic_cast<const Sensor *>(link ? link->currentSender() : nullptr);
    return sender && sender != &listed && sender->id() == listed.id();
}

QString WriteGate::goneDeviceRefusal(quint16 id)
{
    return tr("The radio device %1 chosen in this window is no longer registered in the "
              "communicator. Nothing was sent to the device.")
        .arg(id + 1);
}

// A repeater chosen in a window opened before it was deleted.
QString WriteGate::repeaterRefusal(const QByteArray &payload)
{
    PartitionModel *partitions = model();
    if (!partitions || payload.size() < 2)
        return QString();
    const quint16 target = qFromLittleEndian<quint16>(payload.constData());
    return isRadioDeviceId(target) && !partitions->sensor(target) ? goneDeviceRefusal(target)
                                                                  : QString();
}

QString WriteGate::sensorCommandRefusal(quint8 operation, quint16 id, const QByteArray &payload)
{
    PartitionModel *partitions = model();
    if (!partitions)
        return QString();
    const Sensor::SPtr device = partitions->sensor(id);
    const bool changesDevice = isRadioDeviceId(id) && changesListedDevice(operation);
    // A window opened before its device was deleted would fill the emptied slot again.
    if (!device && changesDevice)
        return notListedRefusal(id, false);
    // The loop answers to the identifiers above the radio devices; it is not written so.
    if (!device || device == partitions->loop())
        return QString();
    if (changesDevice && sentByAnotherObject(*device))
        return notListedRefusal(id, true);
    // Whichever road asks: the device the user is deleting takes no change meanwhile.
    if (changesDevice && device->isDeleted())
        return Sensor::deletionRefusal();
    // Where the communicator holds the device, which a move sent has not changed yet.
    const QString refusal = partitionRefusal(device->devicePartition());
    if (!refusal.isEmpty())
        return refusal;
    if (operation == _MenuConfigSetRetranslator)
        return repeaterRefusal(payload);
    const bool record =
        operation == _MenuConfigWriteSensor || operation == _MenuConfigWriteSensorForced;
    if (!record || payload.size() <= RecordPartitionAt)
        return QString();
    return partitionRefusal(quint8(payload.at(RecordPartitionAt)));
}

// Firmware goes in only while the settings may change: the lock holds every erase, image and
// install, a radio device's also by its partition. A stop only stops, and always goes.
QString WriteGate::firmwareRefusal(quint8 operation, quint16 id, const QByteArray &payload)
{
    PartitionModel *partitions = model();
    if (operation == _FwUpdate && id == FwUpdateSensor && partitions && payload.size() >= 2) {
        const Sensor::SPtr device =
            partitions->sensor(qFromLittleEndian<quint16>(payload.constData()));
        const QString refusal = device ? partitionRefusal(device->devicePartition()) : QString();
        if (!refusal.isEmpty())
            return refusal;
    }
    return settingsRefusal();
}

// Enrolment is opened only into a partition open for configuration; its stop always goes.
QString WriteGate::enrolmentRefusal(quint16 id)
{
    PartitionModel *partitions = model();
    if (id == 0 || !partitions || enrolmentTarget < 0)
        return QString();
    const Partition *allDevices = partitions->allDevicesPartition();
    const bool intoAllDevices = allDevices && allDevices->index() == enrolmentTarget;
    return partitionRefusal(intoAllDevices ? AllDevicesTarget : enrolmentTarget);
}

QString WriteGate::sendRefusal(quint8 operation, quint16 id, const QByteArray &payload)
{
    const QString session = sessionRefusal();
    if (!session.isEmpty())
        return session;
    // Arming asks the user's own arming rights, not the right to edit.
    const QString rights = isTakePartition(operation) ? QString() : rightsRefusal();
    return rights.isEmpty() ? commandRefusal(operation, id, payload) : rights;
}

QString WriteGate::commandRefusal(quint8 operation, quint16 id, const QByteArray &payload)
{
    if (operation == _MenuConfigSetPartitionForNewSensors)
        enrolmentTarget = id;
    if (operation == _MenuConfigEnableSensorAdding)
        return enrolmentRefusal(id);
    if (isTakePartition(operation))
        return takePartitionRefusal(operation == _UsbTakeOffPartition, payload);
    const QString writeIn = writeInRefusal();
    if (!writeIn.isEmpty())
        return writeIn;
    if (addressesRadioDevice(operation))
        return sensorCommandRefusal(operation, id, payload);
    if (changesLockedSettings(operation, id) || writesSettingsBlock(operation) ||
        setsCardPin(operation, payload))
        return settingsRefusal();
    if (operation == _FwEraseFlash || operation == _FwWrite || operation == _FwUpdate)
        return firmwareRefusal(operation, id, payload);
    PartitionModel *partitions = model();
    if (!partitions)
        return QString();
    switch (operation) {
    case _MenuConfigWritePartition:
        return partitionRefusal(id);
    case _MenuConfigResetSettings:
        if (id != ResetPartition || payload.size() < 2)
            return QString();
        return partitionRefusal(qFromLittleEndian<quint16>(payload.constData()));
    case _MenuConfigWriteLoop:
        return partitions->loop() ? partitionRefusal(partitions->loop()->partition()) : QString();
    case _MenuConfigWriteOutput: {
        const std::shared_ptr<LocalOut> output = partitions->localOut(id);
        return output ? partitionRefusal(output->partition()) : QString();
    }
    default:
        return QString();
    }
}
