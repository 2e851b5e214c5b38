#include "radio/Partition.h"

#include "app/AutoWrite.h"
#include "app/DeviceInfo.h"
#include "app/EventNames.h"
#include "app/Overmind.h"
#include "link/Crc.h"
#include "link/Protocol.h"
#include "radio/NameField.h"
#include "radio/PartitionModel.h"

#include <QJsonObject>
#include <cstring>

namespace {
// States in which the main state tells more than the current one.
bool currentStateDefersToMain(quint16 current)
{
    return current == 0 || current == 5 || current == 8 || current == 22;
}

// The one reason the program names a partition on its own.
constexpr quint64 UnnamedCause = 0;
} // namespace

Partition::Partition(Protocol *writer, int index, int kind, int aggregate, QObject *parent)
    : QObject(parent), Storable(writer), m_index(index), m_kind(kind), m_aggregate(aggregate),
      m_defaultNameTimer(this),
      m_defaultNameWrite(new AutoWrite(QStringLiteral("default name of partition %1").arg(index),
                                       _MenuConfigWritePartition, index, this))
{
    m_defaultNameWrite->setProtocol(writer);
    std::memset(&m_settings, 0, sizeof(m_settings));
    std::memset(&m_status, 0, sizeof(m_status));
    m_settings.compatibleVersion = 1;
    m_settings.criticalVersion = 1;
    noteUnnumbered();
    qRegisterMetaType<s_ExtMemDataPartition>("s_ExtMemDataPartition");
    qRegisterMetaType<Sensor::SPtr>("Sensor::SPtr");
    m_defaultNameTimer.setSingleShot(true);
    connect(&m_defaultNameTimer, &QTimer::timeout, this, &Partition::applyDefaultName);
}

Partition::~Partition()
{
    m_devices.clear();
}

int Partition::partitionCount()
{
    Overmind *overmind = Overmind::instance();
    return overmind ? overmind->deviceInfo().partitionCount() : 0;
}

bool Partition::isViewingMode()
{
    Overmind *overmind = Overmind::instance();
    return overmind && overmind->isViewingMode();
}

bool Partition::isConfigurable() const
{
    return isAggregate() || (m_status.configurationAllowed != 0 && !isClosedByArming());
}

bool Partition::isKnownClosed() const
{
    return isClosedByArming() || (m_statusReceived && !isConfigurable());
}

// The executive devices slot is the one numbered 17; a viewed file is never armed.
bool Partition::isClosedByArming() const
{
    return m_partitionArmed && isExecutiveDevices() && m_settings.settings.num == 17 &&
           !isViewingMode();
}

void Partition::setPartitionArmed(bool armed)
{
    if (m_partitionArmed == armed)
        return;
    m_partitionArmed = armed;
    // Its windows and pages follow as they follow its own state.
    emit statusUpdated();
}

bool Partition::isArmedState(quint16 mainState)
{
    return mainState == 16 || mainState == 21 || mainState == 6;
}

// A security area without a number shows its slot's number, the same whichever page or reader
// looks at it first; the record keeps what the device holds until the user sets a number.
quint16 Partition::number() const
{
    const quint16 value = m_settings.settings.num;
    if (m_numberedBySlot)
        return quint16(m_index);
    return value == 0xFFFF ? 0 : value;
}

void Partition::setNumber(quint16 number)
{
    m_numberedBySlot = false;
    m_settings.settings.num = number;
}

void Partition::setRecord(const s_ExtMemDataPartition &record)
{
    m_settings = record;
    noteUnnumbered();
}

void Partition::noteUnnumbered()
{
    const quint16 value = m_settings.settings.num;
    m_numberedBySlot = m_kind == 1 && (value == 0 || value == 0xFFFF);
}

quint32 Partition::controlPartitions() const
{
    const quint32 mask = m_settings.settings.ControlPartitions;
    const int count = partitionCount();
    const quint64 limit = count >= 0 && count < 64 ? (quint64(1) << count) : ~quint64(0);
    return quint64(mask) > limit ? 0 : mask;
}

void Partition::setControlPartitions(quint32 mask)
{
    m_settings.settings.ControlPartitions = mask;
}

void Partition::setFlag(quint8 flag, bool on)
{
    quint8 &flags = m_settings.settings.flags;
    flags = on ? (flags | flag) : (flags & ~flag);
}

bool Partition::autoTakeFromNotTaken() const
{
    return m_settings.settings.flags & PartitionFlag::AutoTakeFromNotTaken;
}

void Partition::setAutoTakeFromNotTaken(bool on)
{
    setFlag(PartitionFlag::AutoTakeFromNotTaken, on);
}

bool Partition::autoTakeFromAlarm() const
{
    return m_settings.settings.flags & PartitionFlag::AutoTakeFromAlarm;
}

void Partition::setAutoTakeFromAlarm(bool on)
{
    setFlag(PartitionFlag::AutoTakeFromAlarm, on);
}

bool Partition::takeDelayEnabled() const
{
    return m_settings.settings.flags & PartitionFlag::TakeDelay;
}

void Partition::setTakeDelayEnabled(bool on)
{
    setFlag(PartitionFlag::TakeDelay, on);
}

bool Partition::storeTakeDelayOnThen(const std::function<void()> &afterTaken)
{
    setTakeDelayEnabled(true);
    if (!afterTaken)
        return store();
    const bool stored = storeThen(afterTaken);
    m_takeDelaySave = lastSaveAwaited();
    return stored;
}

bool Partition::runOnceTakeDelayTaken(const std::function<void()> &step)
{
    // Switched off again by a later save, the take delay is not waited for.
    return m_takeDelaySave != 0 && takeDelayEnabled() && runAlsoWhenTaken(m_takeDelaySave, step);
}

quint16 Partition::state() const
{
    const quint16 current = m_status.currentState;
    return currentStateDefersToMain(current) ? m_status.mainState : current;
}

QString Partition::stateText() const
{
    quint16 code = m_status.currentState;
    if (currentStateDefersToMain(code)) {
        code = m_status.mainState;
        if (code == 8 && (m_status.qualifier & 0x03))
            code = 1;
    }
    return partitionEventName(code);
}

bool Partition::setName(const QString &name)
{
    if (m_kind != 1)
        return false;
    writeName(m_settings, name);
    return true;
}

void Partition::writeName(s_ExtMemDataPartition &record, const QString &name)
{
    // A name that fills the field is kept one byte shorter than the device allows, as
    // the device's own menus expect.
    const int fullLength = escapeName(name).toUtf8().size();
    static_assert(NameTextBytes == NameFieldTextBytes - 1, "one byte short of the field");
    const int limit = fullLength >= NameFieldTextBytes ? NameTextBytes : NameFieldTextBytes;
    fillNameField(record.name, escapedUtf8Prefix(name, limit), 0xFF);
    record.nameCrc = crc32Stm(record.name, NameFieldSize);
}

QString Partition::defaultName() const
{
    return tr("Partition # %1").arg(m_index, 2, 10, QLatin1Char('0'));
}

void Partition::setData(const s_ExtMemDataPartition *block)
{
    const bool wasClosedByArming = isClosedByArming();
    m_settings = *block;
    noteUnnumbered();
    // Only a security area takes a name: for the others the default name would be refused
    // and the unnamed record written again with every answer.
    // A viewed file is written only on the user's action: it keeps its empty name.
    if (m_settings.name[0] == 0 && m_kind == 1 && !m_defaultNameWrite->isSpent(UnnamedCause) &&
        !isViewingMode())
        m_defaultNameTimer.start((m_index + 10) * 100);
    emit updated();
    if (isClosedByArming() != wasClosedByArming)
        emit statusUpdated();
}

void Partition::applyDefaultName()
{
    // A name that arrived while the timer ran is the device's and stays. The name is
    // offered once: a refused one comes back unnamed and must not start the round again.
    // Nor into a partition closed for configuration: the gate would refuse what nobody asked.
    if (m_settings.name[0] != 0 || m_kind != 1 || isViewingMode() || isKnownClosed() ||
        !m_defaultNameWrite->claim(UnnamedCause) || !setName(defaultName()))
        return;
    setNumber(quint16(m_index));
    store();
}

bool Partition::isOpenForMoves() const
{
    const quint16 current = state();
    return !m_statusReceived || current == 8 || current == 5;
}

void Partition::setStatus(const s_PartitionStatus *status)
{
    m_status = *status;
    m_statusReceived = true;
    emit statusUpdated();
}

void Partition::setLocked(bool lock)
{
    Protocol *link = protocol();
    if (!link)
        return;
    const Protocol::SenderScope scope = refusalsComeHere();
    if (isLeftByDisarmOnly() || !lock)
        link->unlockPartition(quint8(m_index));
    else
        link->lockPartition(quint8(m_index));
}

bool Partition::isLeftByDisarmOnly() const
{
    const quint16 current = state();
    return current == 17 || current == 21;
}

void Partition::resetSettings()
{
    const Protocol::SenderScope scope = refusalsComeHere();
    Overmind *overmind = Overmind::instance();
    if (overmind && overmind->isViewingMode()) {
        resetInFile();
        return;
    }
    if (Protocol *link = protocol())
        link->resetSettings(ResetPartition, quint16(m_index));
    // The device's defaults control no partition; a file's reset holds that already and, refused,
    // must not leave it in memory.
    setControlPartitions(0);
}

void Partition::onWriteRefused(const WriteRefusal &refusal)
{
    Protocol *link = protocol();
    if (!link)
        return;
    switch (refusal.operation) {
    case _UsbTakeOnPartition:
    case _UsbTakeOffPartition:
        // The lock shows the state last reported until the device tells it anew.
        emit statusUpdated();
        link->readPartitionStatus(quint16(m_index));
        break;
    case _MenuConfigResetSettings:
        link->readPartitionData(quint16(m_index));
        break;
    default:
        Storable::onWriteRefused(refusal);
        break;
    }
}

// Viewing a file, the factory settings go into the file: what the device would hold after
// its reset and the default name it then gets.
void Partition::resetInFile()
{
    if (!keepIfStored([this] {
            std::memset(&m_settings, 0, sizeof(m_settings));
            m_settings.compatibleVersion = 1;
            m_settings.criticalVersion = 1;
            setName(defaultName());
            setNumber(quint16(m_index));
            store();
        }))
        return;
    emit updated();
}

QByteArray Partition::heldState() const
{
    QByteArray state(reinterpret_cast<const char *>(&m_settings), int(sizeof(m_settings)));
    state.append(char(m_numberedBySlot));
    return state;
}

void Partition::putBack(const QByteArray &state)
{
    if (state.size() != int(sizeof(m_settings)) + 1)
        return;
    std::memcpy(&m_settings, state.constData(), sizeof(m_settings));
    m_numberedBySlot = state.back() != 0;
    emit updated();
}

void Partition::addSensor(Sensor::SPtr device)
{
    if (!device || m_devices.contains(device))
        return;
    m_devices.append(device);
    emit sensorAdded(device);
    if (!isAggregate())
        device->placeInPartition(uchar(m_index));
}

Sensor::SPtr Partition::removeSensor(Sensor *device, bool silent)
{
    Sensor::SPtr removed;
    for (int i = m_devices.size() - 1; i >= 0; --i) {
        if (m_devices.at(i).get() == device) {
            removed = m_devices.at(i);
            m_devices.removeAt(i);
        }
    }
    if (removed && !silent)
        emit sensorRemoved(removed);
    return removed;
}

Sensor::SPtr Partition::removeSensor(const Sensor::SPtr &device, bool silent)
{
    return removeSensor(device.get(), silent);
}

void Partition::writeToDevice()
{
    m_settings.reserved100 = 0;
    m_settings.settings.reserved32 = 0;
    m_settings.compatibleVersion = 1;
    m_settings.criticalVersion = 1;
    m_settings.crc32 = crc32Stm(&m_settings, s_ExtMemDataPartition::crcOffset);
    const Protocol::SenderScope scope = refusalsComeHere();
    if (Protocol *link = protocol())
        link->writePartitionData(quint16(m_index), m_settings);
    if (isViewingMode())
        emit updated();
}

QJsonValue Partition::toJson() const
{
    const quint16 version =
        quint16(m_settings.compatibleVersion | (m_settings.criticalVersion << 8));
    return QJsonObject{
        {QStringLiteral("id"), m_index},
        {QStringLiteral("used"), 1},
        // The executive devices' caption is the program's, in its language: never a name.
        {QStringLiteral("name"), isExecutiveDevices() ? storedName() : jsonKey()},
        {QStringLiteral("AutoTakeFromNotTakeEn"), autoTakeFromNotTaken() ? 1 : 0},
        {QStringLiteral("AutoTakeFromAlarmEn"), autoTakeFromAlarm() ? 1 : 0},
        {QStringLiteral("TakeDelayEn"), takeDelayEnabled() ? 1 : 0},
        {QStringLiteral("ControlPartitions"), qint32(controlPartitions())},
        {QStringLiteral("num"), int(number())},
        {QStringLiteral("settingsVersion"), settingsVersionToJson(version)},
    };
}

bool Partition::fromJson(const QJsonValue &, int)
{
    return true;
}

bool Partition::store()
{
    Overmind *overmind = Overmind::instance();
    if (!overmind || !overmind->isViewingMode())
        return Storable::store();
    PartitionModel *model = overmind->partitionModel();
    return model && model->storePartitionToFile(this);
}

QString Partition::storedName() const
{
    QString name = nameFieldText(m_settings.name);
    if (name.size() == NameFieldSize)
        name.chop(1);
    return unescapeName(name);
}

bool Partition::isExecutiveDevicesCaption(const QString &name)
{
    return name == QLatin1String("Executive devices") || name == tr("Executive devices") ||
           name == QString::fromUtf8("Исполнительные устройства");
}

QString Partition::jsonKey() const
{
    if (m_kind == 1) {
        const QString name = storedName();
        return name.isEmpty() ? defaultName() : name;
    }
    if (!isAggregate())
        return tr("Executive devices");
    return m_index == partitionCount() ? tr("All Devices") : tr("Halvor devices");
}
