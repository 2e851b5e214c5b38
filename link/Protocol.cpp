#include "link/Protocol.h"

#include "app/Logger.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "link/ChangeCommands.h"
#include "link/HIDInterface.h"
#include "link/RecordSizeLog.h"

#include <QDebug>
#include <QtEndian>
#include <algorithm>
#include <utility>

namespace {
void appendLittleEndian16(QByteArray &message, quint16 value)
{
    message.append(char(value & 0xFF));
    message.append(char(value >> 8));
}

void appendLittleEndian32(QByteArray &message, quint32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        message.append(char((value >> shift) & 0xFF));
}
} // namespace

Protocol::Protocol(HIDInterface *interface, QObject *parent)
    : QObject(parent), m_operationOffset(0), m_identifierOffset(1), m_payloadOffset(3)
{
    registerMetaTypes();
    connect(&m_answerCheck, &QTimer::timeout, this, &Protocol::checkAnswers);
    for (const QString &line : recordSizeLog()) {
        qDebug().noquote() << line;
        logInfo(this, line);
    }
    if (interface) {
        logTrace(this, QStringLiteral("Setting interface"));
        m_interface = interface;
        // Answers on their way when the link changes never come.
        connect(interface, &HIDInterface::connected, this, &Protocol::forgetUnansweredKeepAlives);
        connect(interface, &HIDInterface::disconnected, this,
                &Protocol::forgetUnansweredKeepAlives);
        // Blocks read badly from one device say nothing of the next one's.
        connect(interface, &HIDInterface::connected, this, &Protocol::forgetUnreadBlocks);
        connect(interface, &HIDInterface::disconnected, this, &Protocol::forgetUnreadBlocks);
        // Told from the writer's task; answered after the sender's call, as a refusal is.
        connect(interface, &HIDInterface::messageLost, this, &Protocol::onMessageLost,
                Qt::QueuedConnection);
        // Before the messages that follow it: a keep-alive's answer must not be counted first.
        connect(interface, &HIDInterface::messageDamaged, this, &Protocol::onMessageDamaged);
    }
}

Protocol::~Protocol() = default;

Protocol::SenderScope::SenderScope(Protocol *protocol, const PendingWrites::Sender &sender)
    : m_protocol(protocol)
{
    if (!protocol)
        return;
    m_previous = protocol->m_sender;
    protocol->m_sender = sender;
}

Protocol::SenderScope::~SenderScope()
{
    if (m_protocol)
        m_protocol->m_sender = m_previous;
}

void Protocol::setDeviceLayoutSource(std::function<DeviceLayout()> source)
{
    m_layoutSource = std::move(source);
}

void Protocol::setChangePermission(std::function<bool()> mayChange)
{
    m_mayChange = std::move(mayChange);
}

void Protocol::setCommandCheck(CommandCheck check)
{
    m_commandCheck = std::move(check);
}

void Protocol::registerMetaTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<e_m_err>("e_m_err");
        qRegisterMetaType<quint8>("userAccessType_t");
        qRegisterMetaType<quint8>("rssiTestMode_t");
        qRegisterMetaType<LoginStatus_t>("LoginStatus_t");
        qRegisterMetaType<e_defaultSettResetParam>("e_defaultSettResetParam");
        qRegisterMetaType<s_SimcardControl>("s_SimcardControl");
        qRegisterMetaType<s_ExtMemDataSensor>("s_ExtMemDataSensor");
        qRegisterMetaType<s_ExtMemDataPartition>("s_ExtMemDataPartition");
        qRegisterMetaType<s_ExtMemDataUser>("s_ExtMemDataUser");
        qRegisterMetaType<s_ExtMemDataIButton>("s_ExtMemDataIButton");
        qRegisterMetaType<s_ExtMemDataIButtonConfig>("s_ExtMemDataIButtonConfig");
        qRegisterMetaType<s_ExtMemDataBeeper>("s_ExtMemDataBeeper");
        qRegisterMetaType<s_ExtMemDataLeds>("s_ExtMemDataLeds");
        qRegisterMetaType<s_ExtMemDataObject>("s_ExtMemDataObject");
        qRegisterMetaType<s_ExtMemDataDevice>("s_ExtMemDataDevice");
        qRegisterMetaType<s_ExtMemDataWireless>("s_ExtMemDataWireless");
        qRegisterMetaType<s_ExtMemDataLoop>("s_ExtMemDataLoop");
        qRegisterMetaType<s_ExtMemDataDebug>("s_ExtMemDataDebug");
        qRegisterMetaType<s_ExtMemDataOutGroup>("s_ExtMemDataOutGroup");
        qRegisterMetaType<s_ExtMemDataOutput>("s_ExtMemDataOutput");
        qRegisterMetaType<s_ExtMemDataGSM>("s_ExtMemDataGSM");
        qRegisterMetaType<s_ExtMemDataEth>("s_ExtMemDataEth");
        qRegisterMetaType<s_ExtMemDataGSMDirection>("s_ExtMemDataGSMDirection");
        qRegisterMetaType<s_fw_info>("s_fw_info");
        qRegisterMetaType<s_DeviceStatus>("s_DeviceStatus");
        qRegisterMetaType<s_SettingsVersions>("s_SettingsVersions");
        qRegisterMetaType<s_DeviceLoadProgress>("s_DeviceLoadProgress");
        qRegisterMetaType<s_FW_UPDATE_STATUS>("s_FW_UPDATE_STATUS");
        qRegisterMetaType<EventSenderStatus>("EventSenderStatus");
        qRegisterMetaType<s_WirelessStatus>("s_WirelessStatus");
        qRegisterMetaType<s_FullSensorData>("s_FullSensorData");
        qRegisterMetaType<s_FullLoopData>("s_FullLoopData");
        qRegisterMetaType<s_FullJournalEventIsp2>("s_FullJournalEventIsp2");
        qRegisterMetaType<s_FullDebugJournalEvent>("s_FullDebugJournalEvent");
        qRegisterMetaType<u_DateSTM32F4xx>("u_DateSTM32F4xx");
        qRegisterMetaType<u_TimeSTM32F4xx>("u_TimeSTM32F4xx");
        qRegisterMetaType<s_SimcardStatus>("s_SimcardStatus");
        qRegisterMetaType<s_SensorIntData>("s_SensorIntData");
        qRegisterMetaType<s_PartitionStatus>("s_PartitionStatus");
        qRegisterMetaType<s_OutputStatus>("s_OutputStatus");
        qRegisterMetaType<s_EventsOutMode>("s_EventsOutMode");
        qRegisterMetaType<s_LoopStatus>("s_LoopStatus");
        qRegisterMetaType<s_FullHalvorDevData>("s_FullHalvorDevData");
        qRegisterMetaType<s_OutGroups>("s_OutGroups");
        qRegisterMetaType<GSMStatus_t>("GSMStatus_t");
        qRegisterMetaType<GSMStatusOld_t>("GSMStatusOld_t");
        qRegisterMetaType<s_GSMSimCard>("s_GSMSimCard");
        qRegisterMetaType<s_GSMSimCardOld>("s_GSMSimCardOld");
        qRegisterMetaType<MacAddr>("MacAddr");
        qRegisterMetaType<s_rssiTestAnswer>("s_rssiTestAnswer");
        qRegisterMetaType<s_SupplyAndChargerIsp0>("s_SupplyAndChargerIsp0");
        qRegisterMetaType<s_SupplyAndChargerIsp1>("s_SupplyAndChargerIsp1");
        qRegisterMetaType<s_SupplyAndChargerIsp2>("s_SupplyAndChargerIsp2");
        qRegisterMetaType<s_UsbRealtimeDataRead>("s_UsbRealtimeDataRead");
        qRegisterMetaType<s_UsbTxRtmDataTypesTable>("s_UsbTxRtmDataTypesTable");
        qRegisterMetaType<s_UsbTxRtmTitles>("s_UsbTxRtmTitles");
        qRegisterMetaType<s_SensEEPromData>("s_SensEEPromData");
        return true;
    }();
    Q_UNUSED(registered);
}

// ---- Message building ----------------------------------------------------------------------

QByteArray Protocol::header(e_ID_OPER operId, quint16 index16) const
{
    QByteArray message;
    message.append(char(operId));
    appendLittleEndian16(message, index16);
    return message;
}

bool Protocol::permitsChanges() const
{
    return !m_mayChange || m_mayChange();
}

// Decided as the command leaves, whichever road sent it: the rights first, then what the
// command changes.
e_m_err Protocol::keptBackCode(const QByteArray &message)
{
    const quint8 operation = quint8(message.at(0));
    // Arming is no change of the settings: the check weighs the user's own arming rights.
    const bool arming = operation == _UsbTakeOnPartition || operation == _UsbTakeOffPartition;
    if (!arming && !ChangeCommands::contains(operation))
        return 0;
    if (!arming && !permitsChanges()) {
        logWarning(this, QStringLiteral("Command 0x%1 not sent: the user may not change settings")
                             .arg(operation, 2, 16, QLatin1Char('0')));
        emit changeRefused(operation, firmwareUpdateErrorString(noEditRights));
        return noEditRights;
    }
    if (!m_commandCheck || message.size() < 3)
        return 0;
    const quint16 id = qFromLittleEndian<quint16>(message.constData() + 1);
    const QString reason = m_commandCheck(operation, id, message.mid(3));
    if (reason.isEmpty())
        return 0;
    logWarning(this, QStringLiteral("Command 0x%1 for %2 not sent: %3")
                         .arg(operation, 2, 16, QLatin1Char('0'))
                         .arg(id)
                         .arg(reason));
    emit changeRefused(operation, reason);
    return commandClosed;
}

// A block whose reading failed its checksum holds no values of the device's: a write of it
// would put the program's blanks over what the device keeps. A configuration file written
// in whole brings values of its own.
bool Protocol::writesUnreadBlock(quint8 operation, quint16 id) const
{
    const quint8 read = WriteEchoes::blockRead(operation);
    if (read == 0 || !isBlockUnread(read, id))
        return false;
    const Overmind *overmind = Overmind::instance();
    return !(overmind && overmind->isConfigWriteRunning());
}

bool Protocol::isBlockUnread(quint8 readOperation, quint16 id) const
{
    const QPair<quint8, quint16> key(readOperation, id);
    if (m_unreadBlocks.contains(key))
        return true;
    if (m_fullRead.blocks.contains(key))
        return false;
    // A whole read says nothing of a block it never carries: one not answered is unread.
    return !m_fullRead.whole || comesOnlyOnItsOwn(readOperation);
}

bool Protocol::comesOnlyOnItsOwn(quint8 readOperation)
{
    return readOperation == _MenuConfigReadOutGroup;
}

QList<QPair<quint8, quint16>> Protocol::damagedBlocks() const
{
    QList<QPair<quint8, quint16>> blocks = m_unreadBlocks.values();
    std::sort(blocks.begin(), blocks.end());
    return blocks;
}

int Protocol::blocksNotArrived() const
{
    return m_fullRead.whole ? 0 : qMax(0, m_fullRead.announced - blocksOfTheRead());
}

bool Protocol::isReadingAllSettings() const
{
    return m_fullRead.reading;
}

bool Protocol::arrivedInTheRead(quint8 readOperation, quint16 id) const
{
    return m_fullRead.whole || m_fullRead.inRead.contains(qMakePair(readOperation, id));
}

void Protocol::forgetUnreadBlocks()
{
    m_unreadBlocks.clear();
    m_fullRead = FullRead();
}

// A damaged block of a kind the whole read carried, which did not come in it, is no longer
// the device's: nothing is left to read again.
void Protocol::forgetBlocksGoneFromTheRead()
{
    QSet<quint8> carried;
    for (const auto &key : qAsConst(m_fullRead.inRead))
        carried.insert(key.first);
    for (auto it = m_unreadBlocks.begin(); it != m_unreadBlocks.end();) {
        if (carried.contains(it->first) && !m_fullRead.inRead.contains(*it))
            it = m_unreadBlocks.erase(it);
        else
            ++it;
    }
}

// Counted whatever their checksum: a damaged block arrived, and is kept back on its own.
void Protocol::noteBlockArrival(quint8 type, quint16 id)
{
    const bool settingsBlock =
        (type >= _MenuConfigReadSensor && type <= _MenuConfigReadDirection) ||
        type == _MenuConfigReadIButtonIndication ||
        (type >= _MenuConfigReadEthernet && type <= _MenuConfigReadHalvor);
    if (!settingsBlock)
        return;
    m_fullRead.blocks.insert(qMakePair(type, id));
    m_pendingWrites.answeredBy(type, id);
    if (m_fullRead.reading) {
        m_fullRead.inRead.insert(qMakePair(type, id));
        m_fullRead.answered = m_fullRead.answered || !comesOnlyOnItsOwn(type);
    }
}

// Refused, or passed over by the device: the blocks the last read brought intact are still
// the device's, and the next read is asked for anew. Before any read ended, none is held.
void Protocol::abandonFullRead()
{
    if (!m_fullRead.reading)
        return;
    logWarning(this, QStringLiteral("Settings read brought nothing"));
    if (!m_fullRead.answered && m_readBefore.ended) {
        // Blocks read on their own meanwhile stay as they came.
        const QSet<QPair<quint8, quint16>> since = m_fullRead.blocks;
        m_fullRead = m_readBefore;
        m_fullRead.blocks.unite(since);
    }
    m_fullRead.reading = false;
}

// Each block once: a record the device sends again of its own during the read would otherwise
// stand for a block the read lost. A block the read never carries is none of its.
int Protocol::blocksOfTheRead() const
{
    int count = 0;
    for (const auto &key : qAsConst(m_fullRead.inRead))
        if (!comesOnlyOnItsOwn(key.first))
            ++count;
    return count;
}

void Protocol::noteBlockHeldEmpty(quint8 readOperation, quint16 id)
{
    const QPair<quint8, quint16> key(readOperation, id);
    m_unreadBlocks.remove(key);
    m_fullRead.blocks.insert(key);
}

void Protocol::endFullRead()
{
    if (!m_fullRead.reading)
        return;
    m_fullRead.reading = false;
    m_fullRead.ended = true;
    const int arrived = blocksOfTheRead();
    m_fullRead.whole = arrived >= m_fullRead.announced;
    if (m_fullRead.whole) {
        forgetBlocksGoneFromTheRead();
        return;
    }
    logWarning(this, QStringLiteral("Settings read ended with %1 of %2 blocks")
                         .arg(arrived)
                         .arg(m_fullRead.announced));
    emit fullReadIncomplete(arrived, m_fullRead.announced);
}

bool Protocol::send(const QByteArray &message)
{
    const e_m_err keptBack = message.isEmpty() ? 0 : keptBackCode(message);
    if (message.size() >= 3) {
        const quint8 operation = quint8(message.at(0));
        const quint16 id = qFromLittleEndian<quint16>(message.constData() + 1);
        if (PendingWrites::isRefusable(operation)) {
            m_pendingWrites.add(operation, id, m_sender);
            ++m_refusableWritesSent;
        }
        if (keptBack != 0) {
            refuseUnsent(operation, id, keptBack);
            return false;
        }
        if (writesUnreadBlock(operation, id)) {
            logWarning(this, QStringLiteral("Block write 0x%1 (id = %2) not sent: the block was "
                                            "not read intact")
                                 .arg(operation, 2, 16, QLatin1Char('0'))
                                 .arg(id));
            refuseUnsent(operation, id, unreadBlock);
            return false;
        }
        if (isKeptOffTheLink(operation)) {
            logWarning(this, QStringLiteral("Command 0x%1 (id = %2) not sent: the link is not "
                                            "active")
                                 .arg(operation, 2, 16, QLatin1Char('0'))
                                 .arg(id));
            ++m_keptOffTheLink;
            refuseUnsent(operation, id, linkLost);
            return false;
        }
        m_writeEchoes.written(operation, id, message.mid(3));
        if (operation == _SendRequestExtendLogout)
            countKeepAliveSent();
    }
    if (keptBack != 0 || !m_interface)
        return false;
    const quint64 number = m_interface->send(message);
    if (message.size() >= 3 && PendingWrites::awaitsAnswer(quint8(message.at(0)))) {
        m_pendingWrites.awaitAnswer(message, number, m_keepAlivesSent);
        if (!m_answerCheck.isActive())
            m_answerCheck.start(qMax(20, PendingWrites::answerLimitMs / 4));
    }
    return true;
}

// A write with no answer past the limit is first followed by a keep-alive, unless one went
// after it already; the device answers in order, so a keep-alive unanswered as well past the
// limit means the write was not taken.
void Protocol::checkAnswers()
{
    if (!m_pendingWrites.restartUnprobed(m_keepAlivesSent).isEmpty())
        sendKeepAlive();
    quint64 keepAlivesBefore = 0;
    const QList<PendingWrites::Key> unanswered = m_pendingWrites.takeUnanswered(keepAlivesBefore);
    giveUpWrites(unanswered, keepAlivesBefore);
    // Silent on the write, the device answers no keep-alive sent after it: the write's word
    // tells of them too.
    if (!unanswered.isEmpty() && m_pendingWrites.takeKeepAlivesFrom(keepAlivesBefore + 1))
        emit keepAlivesGivenUp(keepAlivesBefore + 1);
    giveUpUnansweredKeepAlives();
    if (!m_pendingWrites.isWaiting())
        m_answerCheck.stop();
}

// Their senders and the user hear that it is not known whether the device took them.
void Protocol::giveUpWrites(const QList<PendingWrites::Key> &writes, quint64 keepAlivesBefore)
{
    for (const PendingWrites::Key &write : writes) {
        logWarning(this, QStringLiteral("Command 0x%1 (id = %2) not answered")
                             .arg(write.first, 2, 16, QLatin1Char('0'))
                             .arg(write.second));
        quint8 record[errorRecordSize] = {write.first, 0};
        qToLittleEndian<quint16>(noAnswer, record + 2);
        qToLittleEndian<quint16>(write.second, record + 4);
        parseErrorMessage(record);
    }
    if (!writes.isEmpty())
        emit writesGivenUp(keepAlivesBefore);
}

// A message that failed its check may have been the refusal of any write still awaited: the
// answer to a keep-alive after them no longer tells that they were taken.
void Protocol::onMessageDamaged()
{
    quint64 keepAlivesBefore = 0;
    const QList<PendingWrites::Key> awaited = m_pendingWrites.takeAll(keepAlivesBefore);
    giveUpWrites(awaited, keepAlivesBefore);
}

// A keep-alive waited on past the limit: the device answers nothing, or the link loses what
// asks it. The user is told once, as of a write unanswered.
void Protocol::giveUpUnansweredKeepAlives()
{
    quint64 first = 0;
    if (!m_pendingWrites.takeUnansweredKeepAlives(first))
        return;
    logWarning(this, QStringLiteral("Keep-alive %1 not answered").arg(first));
    emit writeRefused(_SendRequestExtendLogout, noAnswer, 0,
                      PendingWrites::describe(_SendRequestExtendLogout),
                      firmwareUpdateErrorString(noAnswer));
    emit keepAlivesGivenUp(first);
}

// A link that is not active takes nothing: the device ended the session, or a login waits. A
// write someone waits to hear of fails there as one the link lost; what the program sends of
// itself meanwhile (a page hidden) goes unsaid.
bool Protocol::isKeptOffTheLink(quint8 operation) const
{
    return m_interface && !m_interface->isActive() && m_sender.object &&
           PendingWrites::isToldWhenLost(operation);
}

// A command kept back is answered as the device answers a refusal, after the sender's call
// returns, so whatever waits for its answer ends the same way.
void Protocol::refuseUnreadWrite(quint8 operation, quint16 id)
{
    if (PendingWrites::isRefusable(operation))
        m_pendingWrites.add(operation, id, m_sender);
    refuseUnsent(operation, id, unreadBlock);
}

void Protocol::refuseUnsent(quint8 operation, quint16 id, e_m_err code)
{
    QMetaObject::invokeMethod(
        this,
        [this, operation, id, code] {
            quint8 record[errorRecordSize] = {operation, 0};
            qToLittleEndian<quint16>(code, record + 2);
            qToLittleEndian<quint16>(id, record + 4);
            parseErrorMessage(record);
        },
        Qt::QueuedConnection);
}

// A command the link lost is one the device never took: a write's sender, or one that would
// otherwise take the next keep-alive's answer for its success, hears of it as of a refusal.
// Other commands lost are only logged; their roads have limits of their own.
void Protocol::onMessageLost(const QByteArray &message, quint64 number)
{
    if (message.size() < 3)
        return;
    const quint8 operation = quint8(message.at(0));
    const quint16 id = qFromLittleEndian<quint16>(message.constData() + 1);
    if (operation == _SendRequestExtendLogout)
        countLostKeepAlive();
    if (!PendingWrites::isToldWhenLost(operation)) {
        logWarning(this, QStringLiteral("Command 0x%1 (id = %2) did not reach the device")
                             .arg(operation, 2, 16, QLatin1Char('0'))
                             .arg(id));
        return;
    }
    quint64 sentAfter = 0;
    m_lostWriteSentAfter = m_pendingWrites.takeLost(number, sentAfter) ? qint64(sentAfter) : -1;
    quint8 record[errorRecordSize] = {operation, 0};
    qToLittleEndian<quint16>(linkLost, record + 2);
    qToLittleEndian<quint16>(id, record + 4);
    parseErrorMessage(record);
    const qint64 lostSentAfter = std::exchange(m_lostWriteSentAfter, -1);
    if (lostSentAfter >= 0)
        emit writesGivenUp(quint64(lostSentAfter));
}

bool Protocol::sendToDevice(e_ID_OPER operId)
{
    return send(header(operId, 0));
}

bool Protocol::sendToDevice(e_ID_OPER operId, quint16 index16)
{
    return send(header(operId, index16));
}

bool Protocol::sendToDevice(e_ID_OPER operId, quint16 index16, quint16 in_flag3)
{
    QByteArray message = header(operId, index16);
    appendLittleEndian16(message, in_flag3);
    return send(message);
}

bool Protocol::sendToDevice(e_ID_OPER operId, const quint8 *in_pData, int in_sz)
{
    return sendToDevice(operId, 0, in_pData, in_sz);
}

bool Protocol::sendToDevice(e_ID_OPER operId, quint16 index16, const quint8 *in_pData, int in_sz)
{
    QByteArray message = header(operId, index16);
    if (in_pData && in_sz > 0)
        message.append(reinterpret_cast<const char *>(in_pData), in_sz);
    return send(message);
}

// ---- Plain requests ------------------------------------------------------------------------

void Protocol::readAllSettings()
{
    qDebug() << "readAllSettings. _MenuConfigReadAllSettings";
    m_writeEchoes.clear();
    if (!m_fullRead.reading)
        m_readBefore = m_fullRead;
    // A damaged block stays unread until it comes intact: the whole read may not carry it.
    // What came of a block the read never carries stays as it came.
    QSet<QPair<quint8, quint16>> ownReads;
    for (const auto &key : qAsConst(m_fullRead.blocks))
        if (comesOnlyOnItsOwn(key.first))
            ownReads.insert(key);
    m_fullRead = FullRead();
    m_fullRead.blocks = ownReads;
    m_fullRead.reading = true;
    m_fullRead.whole = false;
    m_fullRead.keepAlivesBefore = m_keepAlivesSent;
    sendToDevice(_MenuConfigReadAllSettings);
}

void Protocol::readSensorStatus(quint16 id)
{
    sendToDevice(_MenuDataReadSensorStatus, id);
}
void Protocol::readSensorData(quint16 id)
{
    sendToDevice(_MenuConfigReadSensor, id);
}
void Protocol::readSensorFullData(quint16 id)
{
    sendToDevice(_MenuDataReadFullSensorData, id);
}
void Protocol::deleteSensor(quint16 id)
{
    sendToDevice(_MenuConfigDeleteSensor, id);
}
void Protocol::readPartitionStatus(quint16 id)
{
    sendToDevice(_MenuDataReadPartitionStatus, id);
}
void Protocol::readPartitionData(quint16 id)
{
    sendToDevice(_MenuConfigReadPartition, id);
}
void Protocol::readOutputStatus(quint16 id)
{
    sendToDevice(_MenuDataReadOutputStatus, id);
}
void Protocol::readOutputData(quint16 id)
{
    sendToDevice(_MenuConfigReadOutput, id);
}
void Protocol::readIButtonData(quint16 id)
{
    sendToDevice(_MenuConfigReadIButton, id);
}
void Protocol::deleteIButton(quint16 id)
{
    sendToDevice(_MenuConfigDeleteIButton, id);
}
void Protocol::readUserSettings(quint16 id)
{
    sendToDevice(_MenuConfigReadUser, id);
}
void Protocol::deleteUser(quint16 id)
{
    sendToDevice(_MenuConfigDeleteUser, id);
}
void Protocol::readDirection(quint16 id)
{
    sendToDevice(_MenuConfigReadDirection, id);
}
void Protocol::deleteDirection(quint16 id)
{
    sendToDevice(_MenuConfigDeleteDirection, id);
}
void Protocol::readLoopFullData()
{
    sendToDevice(_MenuDataReadFullLoopData);
}
void Protocol::readBeeperData()
{
    sendToDevice(_MenuConfigReadBeeper);
}
void Protocol::readLedsData()
{
    sendToDevice(_MenuConfigReadLeds);
}
void Protocol::readObjectData()
{
    sendToDevice(_MenuConfigReadObject);
}

void Protocol::readEthernetData()
{
    if (!m_blockStatusReading)
        sendToDevice(_MenuConfigReadEthernet);
}

void Protocol::readDeviceData()
{
    sendToDevice(_MenuConfigReadDevice);
}
void Protocol::readWirelessData()
{
    sendToDevice(_MenuConfigReadWireless);
}
void Protocol::readWirelessStatus()
{
    sendToDevice(_MenuDataReadWirelessStatus);
}
void Protocol::readDateTime()
{
    sendToDevice(_MenuConfigReadDateTime);
}
void Protocol::readDebugData()
{
    sendToDevice(_MenuConfigReadDebug);
}
void Protocol::readGSMSettings()
{
    sendToDevice(_MenuConfigReadGSM);
}
void Protocol::readGSMStatus()
{
    sendToDevice(_MenuDataReadGSMStatus);
}
void Protocol::balanceRequest(quint16 sim_num)
{
    sendToDevice(_MenuDataBalanceRequest, sim_num);
}
void Protocol::enableConfig(bool enable)
{
    sendToDevice(_MenuConfigEnableSensorAdding, enable ? 1 : 0);
}
void Protocol::setPartitionForNewSensors(quint16 partition)
{
    sendToDevice(_MenuConfigSetPartitionForNewSensors, partition);
}
void Protocol::enableIButtonAdding(bool enable)
{
    sendToDevice(_MenuConfigEnableIButtonAdding, enable ? 1 : 0);
}
void Protocol::readJournal(quint16 id)
{
    sendToDevice(_MenuDataReadJournal, id);
}
void Protocol::readJournalFromIndex(quint16 id)
{
    sendToDevice(_MenuDataReadJournalFromIndex, id);
}
void Protocol::readJournalTail()
{
    sendToDevice(_MenuDataReadJournalTail);
}
void Protocol::clearJournal()
{
    sendToDevice(_MenuDataClearJournal);
}
void Protocol::resetTranslations()
{
    sendToDevice(_MenuConfigResetTranslations);
}
void Protocol::readDebugJournal(quint16 id)
{
    sendToDevice(_MenuDataReadDebugJournal, id);
}
void Protocol::clearDebugJournal()
{
    sendToDevice(_MenuDataClearDebugJournal);
}
void Protocol::readFirmware(quint16 id)
{
    sendToDevice(_FwRead, id);
}

void Protocol::eraseFlash(quint16 id)
{
    logStep(tr("Start of flash erasing"));
    sendToDevice(_FwEraseFlash, id);
}

void Protocol::readFirmwareVersion(quint16 id)
{
    qDebug() << "send _MenuConfigReadFwHeader id=" << id;
    sendToDevice(_MenuConfigReadFwHeader, id);
}

void Protocol::readFirmwareVersion(quint16 id, quint16 sensId)
{
    sendToDevice(_MenuConfigReadFwHeader, id, sensId);
}

void Protocol::resetSettings(e_defaultSettResetParam parameter)
{
    sendToDevice(_MenuConfigResetSettings, quint16(parameter));
}

void Protocol::resetSettings(e_defaultSettResetParam parameter, quint16 index)
{
    sendToDevice(_MenuConfigResetSettings, quint16(parameter), index);
}

void Protocol::factoryReset()
{
    resetSettings(ResetAll);
}
void Protocol::logout()
{
    sendToDevice(_UsbLogout);
}
void Protocol::disableLogout()
{
    sendToDevice(_UsbDisableLogout);
}

// ---- Firmware ------------------------------------------------------------------------------

void Protocol::logStep(const QString &text)
{
    logDebug(this, text);
    qDebug().noquote() << text;
}

void Protocol::updateCore()
{
    logStep(tr("Update core"));
    sendToDevice(_FwUpdate, FwUpdateCore);
}

void Protocol::updateBootLoader()
{
    logStep(tr("Update boot loader"));
    sendToDevice(_FwUpdate, FwUpdateBootLoader);
}

void Protocol::updateRadio()
{
    logDebug(this, tr("Update radio"));
    qDebug().noquote() << tr("Update radio") + QLatin1Char(' ');
    sendToDevice(_FwUpdate, FwUpdateRadio);
}

void Protocol::updateSensor(quint16 id)
{
    sendToDevice(_FwUpdate, FwUpdateSensor, id);
}

void Protocol::stopSensorUpdate()
{
    logStep(tr("Stop updating"));
    // A fresh writer makes the stop command the first message the device sees.
    if (m_interface) {
        m_interface->stopWriter();
        m_interface->restartWriter();
    }
    sendToDevice(_FwStopUpdate);
}

void Protocol::writeFirmware(quint16 id, const QByteArray &data)
{
    if (data.isEmpty()) {
        logStep(tr("Initialization of writing Web"));
    } else {
        logStep(tr("Start of firmware (e_FwId=%1) writing").arg(id));
        qDebug() << "data.size() =" << data.size();
    }
    send(header(_FwWrite, id) + data);
}

void Protocol::updateWeb(const QByteArray &data)
{
    logStep(tr("Update Web"));
    send(header(_FwUpdate, FwUpdateWeb) + data);
}

void Protocol::setRetranslatorForSensor(quint16 sensid, quint16 retransId)
{
    sendToDevice(_MenuConfigSetRetranslator, sensid, retransId);
}

// ---- Record writes -------------------------------------------------------------------------

void Protocol::writeSensorData(quint16 id, const s_ExtMemDataSensor &s)
{
    sendToDevice(_MenuConfigWriteSensor, id, reinterpret_cast<const quint8 *>(&s), sizeof(s));
}

void Protocol::writeSensorDataForced(quint16 id, const s_ExtMemDataSensor &s)
{
    sendToDevice(_MenuConfigWriteSensorForced, id, reinterpret_cast<const quint8 *>(&s), sizeof(s));
}

void Protocol::writePartitionData(quint16 id, const s_ExtMemDataPartition &s)
{
    sendToDevice(_MenuConfigWritePartition, id, reinterpret_cast<const quint8 *>(&s), sizeof(s));
}

void Protocol::writeOutputData(quint16 id, const s_ExtMemDataOutput &s)
{
    sendToDevice(_MenuConfigWriteOutput, id, reinterpret_cast<const quint8 *>(&s), sizeof(s));
}

void Protocol::writeIButtonData(quint16 id, const s_ExtMemDataIButton &s)
{
    sendToDevice(_MenuConfigWriteIButton, id, reinterpret_cast<const quint8 *>(&s), sizeof(s));
}

void Protocol::sendFlagged(e_ID_OPER operId, quint16 id, quint32 flag, const void *record, int size)
{
    QByteArray message = header(operId, id);
    message.append(static_cast<const char *>(record), size);
    appendLittleEndian32(message, flag);
    appendLittleEndian32(message, 0);
    send(message);
}

void Protocol::writeUserSettings(quint16 id, const s_ExtMemDataUser &s, bool isFromFile)
{
    sendFlagged(_MenuConfigWriteUser, id, isFromFile ? 1 : 0, &s, sizeof(s));
}

void Protocol::writeDirection(quint16 id, const s_ExtMemDataGSMDirection &s, bool isFromFile)
{
    sendFlagged(_MenuConfigWriteDirection, id, isFromFile ? 1 : 0, &s, sizeof(s));
}

void Protocol::writeLoopData(const s_ExtMemDataLoop &s)
{
    sendToDevice(_MenuConfigWriteLoop, reinterpret_cast<const quint8 *>(&s), sizeof(s));
}

void Protocol::writeDeviceData(const s_ExtMemDataDevice &s)
{
    sendToDevice(_MenuConfigWriteDevice, reinterpret_cast<const quint8 *>(&s), sizeof(s));
}

void Protocol::writeDebugData(const s_ExtMemDataDebug &s)
{
    sendToDevice(_MenuConfigWriteDebug, reinterpret_cast<const quint8 *>(&s), sizeof(s));
}

void Protocol::writeDateTime(const u_DateSTM32F4xx &d, const u_TimeSTM32F4xx &t)
{
    QByteArray message = header(_MenuConfigWriteDateTime, 0);
    appendLittleEndian32(message, d.value);
    appendLittleEndian32(message, t.value);
    send(message);
}

bool Protocol::takenByTheLink(const Protocol *link, const std::function<void()> &save)
{
    const quint64 keptOff = link ? link->m_keptOffTheLink : 0;
    save();
    return !link || link->m_keptOffTheLink == keptOff;
}

// ---- Commands with layouts of their own ----------------------------------------------------

quint64 Protocol::sendKeepAlive()
{
    sendToDevice(_SendRequestExtendLogout);
    return m_keepAlivesSent;
}

quint64 Protocol::sendAwaitedKeepAlive(quint64 lost)
{
    const quint64 number = sendKeepAlive();
    if (isKeepAliveAnswered(number))
        return number;
    m_pendingWrites.awaitKeepAlive(number, lost);
    if (!m_answerCheck.isActive())
        m_answerCheck.start(qMax(20, PendingWrites::answerLimitMs / 4));
    return number;
}

void Protocol::stopAwaitingKeepAlive(quint64 number)
{
    m_pendingWrites.stopAwaitingKeepAlive(number);
}

// Only what reaches an active link can be answered.
void Protocol::countKeepAliveSent()
{
    if (m_interface && m_interface->isActive()) {
        ++m_keepAlivesSent;
        return;
    }
    m_keepAlivesSettled = m_keepAlivesAnswered = ++m_keepAlivesSent;
    m_pendingWrites.answeredUpTo(m_keepAlivesSent);
}

// What was on its way when the link changed is lost, and told so by the link itself.
void Protocol::forgetUnansweredKeepAlives()
{
    m_keepAlivesSettled = m_keepAlivesAnswered = m_keepAlivesSent;
    m_keepAlivesLost = 0;
    m_pendingWrites.forgetAnswers();
    emit keepAlivesForgotten();
}

// An answer carries no number: it is taken for the oldest keep-alive still waiting, which
// claims no more than the device has answered. Were an older one lost, the count stays behind
// until an answer that tells its place, or the link's word on the loss, catches it up.
void Protocol::countKeepAliveAnswer()
{
    if (m_keepAlivesSettled < m_keepAlivesSent)
        countAnsweredUpTo(m_keepAlivesSettled + 1);
    settleLostKeepAlives();
}

// The device answers in order: an answer or a refusal of a command sent after `keepAlivesSent`
// keep-alives comes after each of them was answered or lost.
void Protocol::countAnswerOf(quint8 operation, quint16 id)
{
    quint64 keepAlivesSent = 0;
    if (!m_pendingWrites.takeRefused(operation, id, keepAlivesSent) ||
        keepAlivesSent <= m_keepAlivesAnswered)
        return;
    // The lost ones among those passed over are no longer waited for.
    if (keepAlivesSent > m_keepAlivesSettled) {
        const quint64 passed = keepAlivesSent - m_keepAlivesSettled;
        m_keepAlivesLost = m_keepAlivesLost > passed ? m_keepAlivesLost - passed : 0;
    }
    countAnsweredUpTo(keepAlivesSent);
}

// A keep-alive the link lost is never answered: once as many are waiting as were lost, none
// of them will be.
void Protocol::countLostKeepAlive()
{
    m_keepAlivesLost = qMin(m_keepAlivesLost + 1, m_keepAlivesSent - m_keepAlivesSettled);
    settleLostKeepAlives();
}

// Lost, they are waited for no more, and answer nothing: what went before them may still be
// refused.
void Protocol::settleLostKeepAlives()
{
    if (m_keepAlivesLost == 0 || m_keepAlivesSent - m_keepAlivesSettled > m_keepAlivesLost)
        return;
    m_keepAlivesLost = 0;
    m_keepAlivesSettled = m_keepAlivesSent;
    emit keepAlivesLost(m_keepAlivesSent);
}

void Protocol::countAnsweredUpTo(quint64 number)
{
    m_keepAlivesAnswered = qMax(m_keepAlivesAnswered, number);
    m_keepAlivesSettled = qMax(m_keepAlivesSettled, number);
    m_pendingWrites.answeredUpTo(number);
    // A keep-alive sent after the read is answered after the read's first answer: with none
    // come, the device passed the read over.
    if (m_fullRead.reading && !m_fullRead.answered && number > m_fullRead.keepAlivesBefore)
        abandonFullRead();
    emit keepAliveAnswered(number);
}

void Protocol::login(const QString &username, const QString &password)
{
    // The password stays out of every log: only the login is shown.
    qDebug().noquote() << tr("User authorization %1 (%2)").arg(username, QStringLiteral("***"));
    // A login follows every activation of the link, which drops what was on its way.
    forgetUnansweredKeepAlives();
    sendLoginBlock(username, password, false);
}

void Protocol::loginAgain(const QString &username, const QString &password)
{
    qDebug().noquote() << tr("User authorization %1 (%2)").arg(username, QStringLiteral("***"));
    sendLoginBlock(username, password, false);
}

void Protocol::forgotPassword(const QString &username)
{
    sendLoginBlock(username, QString(), true);
}

void Protocol::sendLoginBlock(const QString &username, const QString &password, bool forgotten)
{
    QByteArray block(loginBlockSize, '\0');
    const QByteArray name = username.toUtf8().left(loginFieldSize);
    block.replace(0, name.size(), name);
    if (!forgotten) {
        const QByteArray secret = password.toUtf8().left(loginFieldSize);
        block.replace(loginFieldSize, secret.size(), secret);
    }
    block[2 * loginFieldSize] = forgotten ? 1 : 0;
    send(header(_UsbLogin, 0) + block);
}

void Protocol::reboot()
{
    sendToDevice(_UsbReboot, 0xABCD);
}

void Protocol::sendTakePartition(bool takeOn, quint32 mask)
{
    QByteArray message = header(takeOn ? _UsbTakeOnPartition : _UsbTakeOffPartition, 0);
    appendLittleEndian32(message, mask);
    send(message);
}

void Protocol::lockPartition(quint8 id)
{
    sendTakePartition(true, quint32(1) << (id % 32));
}

void Protocol::unlockPartition(quint8 id)
{
    sendTakePartition(false, quint32(1) << (id % 32));
}

void Protocol::sendTestSMS(const QString &number, const QString &message)
{
    // The number field is always 16 bytes, so the text starts at the same place
    // whatever the number's length.
    QByteArray numberField = number.toUtf8().left(smsNumberFieldSize);
    numberField.append(QByteArray(smsNumberFieldSize - numberField.size(), '\0'));
    QByteArray packet = header(_MenuDataSendTestSMS, 0);
    packet.append(numberField);
    packet.append(message.toUtf8());
    packet.append('\0');
    send(packet);
}

void Protocol::sendSimControl(const s_SimcardControl &s)
{
    qDebug() << "send s_SimcardControl command =" << int(s.command);
    sendToDevice(_SimControlStatus, reinterpret_cast<const quint8 *>(&s), sizeof(s));
}

void Protocol::rssiTestStart(rssiTestMode_t mode, quint16 id, bool state)
{
    s_rssiTestRequest request{};
    request.mode = mode;
    request.flags = state ? 1 : 0;
    sendToDevice(_MenuDataRssiTest, id, reinterpret_cast<const quint8 *>(&request),
                 sizeof(request));
    showStatus(state ? tr("Radio analysis (mode %1) started for device %2").arg(mode).arg(id + 1)
                     : tr("Radio analysis (mode %1) stopped for device %2").arg(mode).arg(id + 1));
}

// The main window's status bar, when there is a main window that shows messages.
void Protocol::showStatus(const QString &text)
{
    Overmind *overmind = Overmind::instance();
    QObject *window = overmind ? static_cast<QObject *>(overmind->mainWindow()) : nullptr;
    if (!window)
        return;
    const QByteArray slot = QMetaObject::normalizedSignature("onMessageReceived(QString)");
    if (window->metaObject()->indexOfMethod(slot.constData()) >= 0)
        QMetaObject::invokeMethod(window, "onMessageReceived", Q_ARG(QString, text));
}

void Protocol::rssiTestStart(rssiTestMode_t mode, quint16 id)
{
    rssiTestStart(mode, id, true);
}

void Protocol::setBlockStatusReading(bool state)
{
    m_blockStatusReading = state;
}
