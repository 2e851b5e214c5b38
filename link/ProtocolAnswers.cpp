// Answer dispatch of Protocol: every message the device sends becomes one typed signal.
#include "link/Protocol.h"

#include "app/Logger.h"
#include "app/MessageBoxU.h"
#include "app/Overmind.h"
#include "link/Crc.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTime>
#include <QtEndian>

#include <cstring>

namespace {
// Messages this many bytes or longer are not hex-dumped in the trace; only a note that they are
// too big is logged.
constexpr int messageDumpLimit = 256;
// The commit text is read from at most this many bytes of the payload and stops earlier at a NUL.
constexpr int commitTextLength = 8;
// The pop-up text starts this many bytes into the payload.
constexpr int popupTextOffset = 2;
// A titles answer whose identifier equals this value is also logged as "Realtime titles received";
// every titles answer is still emitted.
constexpr quint16 realtimeTitlesComplete = 63;

// Checks a record against its own CRC-32. It covers every byte before the crc32 field and compares
// the result with the field's little-endian value. Each Record used here must have a crc32 member,
// and only the bytes in front of it are checked.
template <typename Record> bool crcIntact(const Record &record)
{
    constexpr quint32 covered = offsetof(Record, crc32);
    const auto *bytes = reinterpret_cast<const uchar *>(&record);
    return crc32Stm(bytes, covered) == qFromLittleEndian<quint32>(bytes + covered);
}

// Wall-clock time with milliseconds, used only in the qDebug lines of firmware updates.
QString timeNow()
{
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"));
}
} // namespace

// The 16-bit little-endian identifier from the header. Callers must have checked that the message
// is at least as long as the header.
quint16 Protocol::identifier(const QByteArray &message) const
{
    return qFromLittleEndian<quint16>(message.constData() + m_identifierOffset);
}

// The layout source set by setDeviceLayoutSource comes first, then the Overmind singleton's device
// description. With neither, a zero layout results: version 0 and execution 0. Version 0 makes
// isFirmwareOlderThan12 true and isMajorVersion1 false. The layout is read anew on every call, so
// each answer follows the device as it is now.
DeviceLayout Protocol::deviceLayout() const
{
    if (m_layoutSource)
        return m_layoutSource();
    if (Overmind *overmind = Overmind::instance()) {
        const DeviceInfo &info = overmind->deviceInfo();
        return DeviceLayout{quint16(info.version()), info.execution()};
    }
    return DeviceLayout();
}

// True for any version whose major byte is 1. For example, 0x0105 (1.5) is true, while 0x0200 and
// 0x00FF are false.
bool Protocol::isMajorVersion1() const
{
    const quint16 version = deviceLayout().version;
    return version >= 0x0100 && version <= 0x01FF;
}

// True below version 1.2. For example, 0x0101 is true and 0x0102 is false; every 0.x version is
// also true.
bool Protocol::isFirmwareOlderThan12() const
{
    return deviceLayout().version < 0x0102;
}

// Counts only the bytes after the header. A payload longer than `size` passes, with the extra
// bytes ignored. A shorter one is logged with the operation as two hex digits and refused.
bool Protocol::hasPayload(const QByteArray &message, int size)
{
    const int available = message.size() - m_payloadOffset;
    if (available >= size)
        return true;
    logWarning(this, tr("Answer 0x%1 dropped: %2 bytes of payload, %3 expected")
                         .arg(quint8(message.at(m_operationOffset)), 2, 16, QLatin1Char('0'))
                         .arg(available)
                         .arg(size));
    return false;
}

// Copies the payload's first sizeof(Record) bytes raw into the record. On a short payload the
// record is left untouched and false is returned, so callers must not use it then.
template <typename Record> bool Protocol::take(const QByteArray &message, Record &record)
{
    if (!hasPayload(message, int(sizeof(Record))))
        return false;
    std::memcpy(&record, message.constData() + m_payloadOffset, sizeof(Record));
    return true;
}

// Returns true only when the payload is long enough and its CRC holds. Success removes the block
// from m_unreadBlocks. Any failure adds it, and blockUnreadable is emitted only on the first
// failure, so a block that keeps arriving broken is reported once until it reads well again.
template <typename Record>
bool Protocol::takeVerified(quint8 type, quint16 id, const QByteArray &message, Record &record,
                            const QString &brokenText)
{
    // The key is the read operation and identifier, the same pair that isBlockUnread and
    // damagedBlocks look up.
    const QPair<quint8, quint16> key(type, id);
    // A block cut short arrived as surely as a damaged one, and holds no more of the device's.
    const bool whole = take(message, record);
    if (whole && crcIntact(record)) {
        m_unreadBlocks.remove(key);
        return true;
    }
    // A short payload was already logged by hasPayload, so brokenText is logged only for a
    // complete block whose CRC failed.
    if (whole)
        logWarning(this, brokenText);
    // Blanks handed on would be shown as the device's values and saved over them.
    if (!m_unreadBlocks.contains(key)) {
        m_unreadBlocks.insert(key);
        emit blockUnreadable(type, id);
    }
    return false;
}

// Names a block for the user by the name of the write that changes it. Read operations missing
// from the table map to write 0 through QHash::value's default. Numbered kinds are shown counting
// from one, so sensor id 0 reads as "… 1". Partitions keep their id as is, and single blocks get
// the name alone.
QString Protocol::blockSubject(quint8 readOperation, quint16 id)
{
    // Both full sensor data and full loop data map to the write of their settings block, so a
    // refusal of either names that block.
    static const QHash<quint8, quint8> writes = {
        {_MenuConfigReadSensor, _MenuConfigWriteSensor},
        {_MenuDataReadFullSensorData, _MenuConfigWriteSensor},
        {_MenuConfigReadPartition, _MenuConfigWritePartition},
        {_MenuConfigReadOutput, _MenuConfigWriteOutput},
        {_MenuConfigReadIButton, _MenuConfigWriteIButton},
        {_MenuConfigReadBeeper, _MenuConfigWriteBeeper},
        {_MenuConfigReadLeds, _MenuConfigWriteLeds},
        {_MenuConfigReadObject, _MenuConfigWriteObject},
        {_MenuConfigReadDevice, _MenuConfigWriteDevice},
        {_MenuConfigReadWireless, _MenuConfigWriteWireless},
        {_MenuConfigReadLoop, _MenuConfigWriteLoop},
        {_MenuConfigReadGSM, _MenuConfigWriteGSM},
        {_MenuConfigReadIButtonIndication, _MenuConfigWriteIButtonIndication},
        {_MenuConfigReadDirection, _MenuConfigWriteDirection},
        {_MenuConfigReadUser, _MenuConfigWriteUser},
        {_MenuConfigReadEthernet, _MenuConfigWriteEthernet},
        {_MenuConfigReadOutGroup, _MenuConfigWriteOutGroup},
        {_MenuConfigReadDebug, _MenuConfigWriteDebug},
        {_MenuDataReadFullLoopData, _MenuConfigWriteLoop},
    };
    const quint8 write = writes.value(readOperation);
    const QString what = PendingWrites::describe(write);
    switch (readOperation) {
    case _MenuConfigReadSensor:
    case _MenuDataReadFullSensorData:
    case _MenuConfigReadOutput:
    case _MenuConfigReadIButton:
    case _MenuConfigReadDirection:
    case _MenuConfigReadUser:
    case _MenuConfigReadOutGroup:
        return QStringLiteral("%1 %2").arg(what).arg(id + 1);
    case _MenuConfigReadPartition:
        return QStringLiteral("%1 %2").arg(what).arg(id);
    default:
        return what;
    }
}

// Returns an empty string when `offset` lies at or past the end. A maxLength of -1 takes the rest
// of the message. The text stops at the first NUL if there is one and is decoded as UTF-8.
QString Protocol::textFrom(const QByteArray &message, int offset, int maxLength) const
{
    if (offset >= message.size())
        return QString();
    QByteArray text = message.mid(offset, maxLength);
    const int end = text.indexOf('\0');
    if (end >= 0)
        text.truncate(end);
    return QString::fromUtf8(text);
}

// Entry point for every message from the transport. The message is logged, checked to be at least
// as long as the header, and then passed to dispatch with its operation byte and identifier.
void Protocol::onMessageReceived(const QByteArray &message)
{
    if (message.isEmpty()) {
        logWarning(this, tr("Empty message dropped"));
        return;
    }
    const quint8 type = quint8(message.at(m_operationOffset));
    logTrace(this, QStringLiteral("Packet type: %1").arg(type));
    // Supply status answers are left out of the hex trace; every other message shorter than
    // messageDumpLimit is dumped in full.
    if (message.size() >= messageDumpLimit)
        logTrace(this, QStringLiteral("Message too big to display"));
    else if (type != _MenuDataReadSupplyStatus)
        logTrace(this, QString::fromLatin1(message.toHex()));
    // This check must come before identifier() and any payload offset are used, since both read
    // inside the header.
    if (message.size() < m_payloadOffset) {
        logWarning(this, tr("Answer 0x%1 dropped: %2 bytes, shorter than the message header")
                             .arg(type, 2, 16, QLatin1Char('0'))
                             .arg(message.size()));
        return;
    }
    dispatch(type, identifier(message), message);
}

// Counts the block for the full-configuration read first. Then echoes of writes that a newer write
// will overwrite are passed over, and everything else goes to the four dispatchers in turn.
void Protocol::dispatch(quint8 type, quint16 id, const QByteArray &message)
{
    // The payload view does not copy the message's bytes, so it must not outlive `message`.
    const QByteArray payload = QByteArray::fromRawData(message.constData() + m_payloadOffset,
                                                       message.size() - m_payloadOffset);
    // This comes before the echo check, so a passed-over echo still counts as arrived in the read
    // of the whole configuration.
    noteBlockArrival(type, id);
    if (m_writeEchoes.isSuperseded(type, id, payload)) {
        logDebug(this,
                 QStringLiteral("Echo of block 0x%1 (id = %2) passed over: a newer write follows")
                     .arg(type, 2, 16, QLatin1Char('0'))
                     .arg(id));
        // The copy gives receivers bytes of their own rather than the raw view into `message`.
        emit echoPassedOver(type, id, QByteArray(payload.constData(), payload.size()));
        return;
    }
    // Each dispatcher returns true once it owns the operation, even when the payload was too short
    // to use. The next one is tried only on false, so an operation is handled by at most one.
    if (dispatchStatus(type, id, message) || dispatchSettings(type, id, message) ||
        dispatchJournalAndFirmware(type, id, message) || dispatchOther(type, id, message))
        return;
    qDebug().noquote() << QStringLiteral("Unknown packet: %1").arg(type);
    logTrace(this, QStringLiteral("Unknown packet: %1").arg(type));
}

// Status answers: live state of the device and its parts.
bool Protocol::dispatchStatus(quint8 type, quint16 id, const QByteArray &message)
{
    switch (type) {
    case _UsbLogin:
        if (hasPayload(message, 2)) {
            const auto *payload =
                reinterpret_cast<const quint8 *>(message.constData()) + m_payloadOffset;
            // The first payload byte is the user number and the second the access type. A login
            // answer always reports LOGIN_OK; refused logins come as error answers instead.
            emit loginStatus(LOGIN_OK, payload[0], payload[1]);
        }
        return true;
    case _UsbLogout:
        // The identifier is handed on as the index of the login the device asks for.
        emit loginRequired(id);
        return true;
    case _MenuDataReadSensorStatus: {
        s_SensorIntData record;
        if (take(message, record)) {
            logDebug(this, QStringLiteral("Sensor status received id:%1").arg(id));
            emit sensorStatus(id, record);
        }
        return true;
    }
    case _MenuDataReadPartitionStatus: {
        s_PartitionStatus record;
        if (take(message, record)) {
            logDebug(this, QStringLiteral("Partition status received id:%1").arg(id));
            emit partitionStatus(id, record);
        }
        return true;
    }
    case _MenuDataReadOutputStatus: {
        s_OutputStatus record;
        if (take(message, record)) {
            logDebug(this, QStringLiteral("Output status received"));
            emit outputStatus(id, record);
        }
        return true;
    }
    case _MenuDataReadWirelessStatus: {
        s_WirelessStatus record;
        if (take(message, record)) {
            emit wirelessStatus(record);
            // Bit 0 of the status flags is also reported as whether adding sensors is enabled.
            emit addSensorsStatus(record.flags & 0x01);
        }
        return true;
    }
    case _MenuDataReadSupplyStatus:
        handleSupplyStatus(message);
        return true;
    case _MenuDataReadDeviceStatus: {
        s_DeviceStatus record;
        if (take(message, record)) {
            logDebug(this, QStringLiteral("Device status received"));
            emit deviceStatus(record);
        }
        return true;
    }
    case _MenuConfigReadDateTime: {
        // Date and time arrive back to back in one payload; the local struct mirrors that order so
        // a single take reads both.
        struct
        {
            u_DateSTM32F4xx date;
            u_TimeSTM32F4xx time;
        } clock;
        if (take(message, clock)) {
            logDebug(this, QStringLiteral("DateTime data received"));
            emit dateTimeData(clock.date, clock.time);
        }
        return true;
    }
    case _MenuDataReadFullSensorData: {
        // A damaged or short report would leave the radio device out of the list without a
        // word; an empty place (no serial number) is no radio device at all.
        s_FullSensorData record{};
        // The record is zero-initialised and filled only when the payload is complete, so the
        // serial number test below never reads stale bytes.
        const bool whole = message.size() - m_payloadOffset >= int(sizeof(record));
        if (whole)
            std::memcpy(&record, message.constData() + m_payloadOffset, sizeof(record));
        logDebug(this, QStringLiteral("Sensor full data received id:%1").arg(id));
        // A complete report with serial number 0 is an empty place. It is emitted without a CRC
        // check and leaves the unread set as it was. Any other report, including a short one, goes
        // through takeVerified, which copies the record again and emits only on an intact CRC.
        if ((whole && record.status.serialNumber == 0) ||
            takeVerified(type, id, message, record,
                         QStringLiteral("Sensor full data: #%1 broken").arg(id)))
            emit sensorFullData(id, record);
        return true;
    }
    case _MenuDataReadLoopStatus: {
        s_LoopStatus record;
        if (take(message, record)) {
            logDebug(this, QStringLiteral("Loop status received"));
            emit loopStatus(record);
        }
        return true;
    }
    case _MenuDataReadFullLoopData: {
        s_FullLoopData record;
        logDebug(this, QStringLiteral("Full loop data received"));
        // A damaged or short report would file the loop on a partition the device never gave it.
        if (takeVerified(type, id, message, record, QStringLiteral("Loop full data broken")))
            emit loopFullData(record);
        // The loop settings block is asked for after every full loop report, whether or not that
        // report was intact.
        sendToDevice(_MenuConfigReadLoop);
        return true;
    }
    // Both layouts are refused unless the payload holds at least sizeof(GSMStatus_t). The
    // firmware's major version then decides which layout the same bytes are read as, and which
    // signal carries them.
    case _MenuDataReadGSMStatus: {
        if (!hasPayload(message, int(sizeof(GSMStatus_t))))
            return true;
        logDebug(this, QStringLiteral("GSM status received"));
        if (isMajorVersion1()) {
            GSMStatusOld_t record;
            take(message, record);
            emit gsmStatusOld(record);
        } else {
            GSMStatus_t record;
            take(message, record);
            emit gsmStatus(record);
        }
        return true;
    }
    case _MenuDataReadSimCardStatus:
        handleSimCardStatus(id, message);
        return true;
    case _MenuDataReadChannelStatus:
        handleChannelStatus(message);
        return true;
    case _MenuDataReadFullHalvorData: {
        s_FullHalvorDevData record;
        if (take(message, record)) {
            qDebug() << "case _MenuDataReadFullHalvorData";
            emit receivedFullHalvorDevData(record);
        }
        return true;
    }
    // Owned so that it does not fall through to "Unknown packet"; nothing is emitted.
    case _MenuDataReserved19:
        return true;
    default:
        return false;
    }
}

// Settings blocks, verified by their CRC-32 before they are handed on.
bool Protocol::dispatchSettings(quint8 type, quint16 id, const QByteArray &message)
{
    switch (type) {
    case _MenuConfigReadSensor: {
        s_ExtMemDataSensor record;
        // The receipt is logged only for a payload of full length; a short one has already been
        // logged by hasPayload.
        if (hasPayload(message, int(sizeof(record))))
            logDebug(this, QStringLiteral("Sensor data received id:%1").arg(id));
        if (takeVerified(type, id, message, record,
                         QStringLiteral("Sensor data: #%1 broken").arg(id)))
            emit sensorData(id, record);
        return true;
    }
    case _MenuConfigReadPartition: {
        s_ExtMemDataPartition record;
        if (hasPayload(message, int(sizeof(record))))
            logDebug(this, QStringLiteral("Partition data received"));
        if (takeVerified(type, id, message, record,
                         QStringLiteral("Partition data: #%1 broken").arg(id)))
            emit partitionData(id, record);
        return true;
    }
    case _MenuConfigReadOutput: {
        s_ExtMemDataOutput record;
        if (takeVerified(type, id, message, record, QStringLiteral("Output data broken"))) {
            logDebug(this, QStringLiteral("Output data received"));
            emit outputData(id, record);
        }
        return true;
    }
    case _MenuConfigReadIButton: {
        s_ExtMemDataIButton record;
        if (takeVerified(type, id, message, record, QStringLiteral("IButton data broken"))) {
            logDebug(this, QStringLiteral("IButton data received"));
            emit iButtonData(id, record);
        }
        return true;
    }
    case _MenuConfigReadBeeper: {
        s_ExtMemDataBeeper record;
        if (takeVerified(type, id, message, record, QStringLiteral("Beeper data broken"))) {
            logDebug(this, QStringLiteral("Beeper data received"));
            emit beeperData(record);
        }
        return true;
    }
    case _MenuConfigReadLeds: {
        s_ExtMemDataLeds record;
        if (takeVerified(type, id, message, record, QStringLiteral("Leds data broken"))) {
            logDebug(this, QStringLiteral("Leds data received"));
            emit ledsData(record);
        }
        return true;
    }
    case _MenuConfigReadObject: {
        s_ExtMemDataObject record;
        if (takeVerified(type, id, message, record, QStringLiteral("Object data broken"))) {
            logDebug(this, QStringLiteral("Object data received"));
            emit objectData(record);
        }
        return true;
    }
    case _MenuConfigReadDevice: {
        s_ExtMemDataDevice record;
        if (takeVerified(type, id, message, record, QStringLiteral("Device data broken"))) {
            logDebug(this, QStringLiteral("Device data received"));
            emit deviceData(record);
        }
        return true;
    }
    case _MenuConfigReadWireless: {
        s_ExtMemDataWireless record;
        if (takeVerified(type, id, message, record, QStringLiteral("Wireless data broken"))) {
            logDebug(this, QStringLiteral("Wireless data received"));
            emit wirelessData(record);
        }
        return true;
    }
    case _MenuConfigReadLoop: {
        s_ExtMemDataLoop record;
        if (takeVerified(type, id, message, record, QStringLiteral("Loop data broken"))) {
            logDebug(this, QStringLiteral("Loop data received"));
            emit loopData(record);
        }
        return true;
    }
    case _MenuConfigReadGSM: {
        s_ExtMemDataGSM record;
        if (takeVerified(type, id, message, record, QStringLiteral("GSM data broken"))) {
            logDebug(this, QStringLiteral("GSM data received"));
            emit gsmData(record);
        }
        return true;
    }
    case _MenuConfigReadUser: {
        s_ExtMemDataUser record;
        if (takeVerified(type, id, message, record, QStringLiteral("User settings broken"))) {
            logTrace(this, QStringLiteral("User %1 settings").arg(id));
            emit userSettings(id, record);
        }
        return true;
    }
    case _MenuConfigReadChannel:
        logError(this, QStringLiteral("Packet _MenuConfigReadChannel currently not support!"));
        return true;
    case _MenuConfigReadDirection: {
        // A broken direction is not handed on at all.
        s_ExtMemDataGSMDirection record;
        if (takeVerified(type, id, message, record,
                         QStringLiteral("GSM Direction settings broken"))) {
            logTrace(this, QStringLiteral("Direction settings: %1").arg(id));
            // Only the low byte of the identifier is handed on as the direction number.
            emit directionSettings(quint8(id & 0xFF), record);
        }
        return true;
    }
    case _MenuConfigReadIButtonIndication: {
        s_ExtMemDataIButtonConfig record;
        if (takeVerified(type, id, message, record,
                         QStringLiteral("IButtonIndication data broken"))) {
            logDebug(this, QStringLiteral("IButtonIndication data received"));
            emit ibuttonConfigData(record);
        }
        return true;
    }
    case _MenuConfigReadEthernet: {
        s_ExtMemDataEth record;
        if (takeVerified(type, id, message, record, QStringLiteral("Ethernet data broken")))
            emit settingsEthernet(record);
        return true;
    }
    case _MenuConfigReadDebug: {
        s_ExtMemDataDebug record;
        if (takeVerified(type, id, message, record, QStringLiteral("Debug data broken")))
            emit debugSettings(record);
        return true;
    }
    case _MenuConfigReadOutGroup: {
        s_ExtMemDataOutGroup record;
        if (takeVerified(type, id, message, record, QStringLiteral("Output group data broken")))
            emit outGroupSettings(id, record);
        return true;
    }
    case _MenuConfigGetSupportedSettingsVersions: {
        s_SettingsVersions record;
        if (take(message, record)) {
            logDebug(this, QStringLiteral("_MenuConfigGetSupportedSettingsVersions"));
            emit settingsVersionsReveived(record);
        }
        return true;
    }
    // Closing the full read's bookkeeping comes before the signals, so their receivers already see
    // isFullReadWhole and blocksNotArrived in their final state. journalReadComplete(0) is emitted
    // along with it.
    case _MenuConfigReadComplete:
        endFullRead();
        emit settingsReadComplete();
        emit journalReadComplete(0);
        return true;
    // The progress signal is emitted whenever the answer is long enough. The full read's
    // bookkeeping is touched only while that read runs.
    case _MenuConfigReadProgress: {
        s_DeviceLoadProgress record;
        if (take(message, record)) {
            if (m_fullRead.reading) {
                // The announced count only grows: it keeps the largest total reported during the
                // read.
                m_fullRead.announced = qMax(m_fullRead.announced, int(record.total));
                // Marks the read as having brought something, as a block arriving does.
                m_fullRead.answered = true;
            }
            emit settingsReadProgress(record);
            logDebug(this,
                     QStringLiteral("Loading status: %1 %2").arg(record.sent).arg(record.total));
        }
        return true;
    }
    default:
        return false;
    }
}

// Journals and firmware.
bool Protocol::dispatchJournalAndFirmware(quint8 type, quint16 id, const QByteArray &message)
{
    switch (type) {
    case _MenuDataReadDebugJournal: {
        // An answer with no payload bytes at all means the journal is empty. A payload that is
        // present but short is dropped by take instead.
        if (message.size() <= m_payloadOffset) {
            logDebug(this, QStringLiteral("Debug journal empty"));
            emit debugJournalEmpty();
            return true;
        }
        s_FullDebugJournalEvent record;
        if (take(message, record)) {
            logDebug(this, QStringLiteral("Debug event received"));
            emit debugJournalEntry(id, record);
        }
        return true;
    }
    case _MenuDataReadJournal:
        handleJournalEntry(id, message);
        return true;
    case _MenuConfigReadFwHeader: {
        s_fw_info record;
        if (take(message, record)) {
            logInfo(this,
                    QStringLiteral("FW header received: ") + QString::fromLatin1(message.toHex()));
            emit firmwareVersion(id, record);
        }
        return true;
    }
    case _MenuDataReadJournalTail:
        logDebug(this, QStringLiteral("Journal tail ptr received"));
        emit journalTail(id);
        return true;
    case _MenuDataJournalReadComplete:
        logDebug(this, QStringLiteral("Journal reading complete"));
        emit journalReadComplete(id);
        return true;
    // All three answers carry a 16-bit little-endian result code and differ only in the signal
    // that carries it. A short payload emits nothing.
    case _MenuDataClearJournal:
    case _MenuDataClearDebugJournal:
    case _FwEraseFlash: {
        quint16 code = 0;
        if (!take(message, code))
            return true;
        // Converts from the device's little-endian order to the host's order; on a little-endian
        // host it changes nothing.
        code = qFromLittleEndian(code);
        if (type == _MenuDataClearJournal)
            emit journalErased(code);
        else if (type == _MenuDataClearDebugJournal)
            emit debugJournalErased(code);
        else
            emit flashErased(code);
        return true;
    }
    case _FwRead:
        handleFirmwareReadBack(message);
        return true;
    case _FwUpdateStatus:
        handleUpdateStatus(message);
        return true;
    default:
        return false;
    }
}

bool Protocol::dispatchOther(quint8 type, quint16 id, const QByteArray &message)
{
    switch (type) {
    case _UsbRealtimeData: {
        s_UsbRealtimeDataRead record;
        if (take(message, record))
            emit RealtimeDataReceived(record);
        return true;
    }
    case _UsbRealtimeTitles: {
        s_UsbTxRtmTitles record;
        if (take(message, record)) {
            if (id == realtimeTitlesComplete)
                logInfo(this, QStringLiteral("Realtime titles received"));
            emit RealtimeTitleReceived(record);
        }
        return true;
    }
    case _UsbRealtimeDataTypesTable: {
        s_UsbTxRtmDataTypesTable record;
        if (take(message, record)) {
            logInfo(this, QStringLiteral("Realtime data types table received"));
            emit RealtimeDataTypesTableReceived(record);
        }
        return true;
    }
    case _MenuConfigReadHalvor:
        qDebug() << "case _MenuConfigReadHalvor";
        return true;
    case _MenuDataReadOutGroupStatus: {
        s_OutGroups record;
        if (take(message, record))
            emit outGroupStatus(id, record);
        return true;
    }
    case _UsbPopupMessage:
        showPopupMessage(message);
        return true;
    case _UsbCurrentFwCommitNum:
        emit CurrentFwCommitNumReceived(textFrom(message, m_payloadOffset, commitTextLength));
        return true;
    case _SendRequestExtendLogout:
        logDebug(this, QStringLiteral("_SendRequestExtendLogout received"));
        // The device's answer to a keep-alive. Counting it marks every command sent before that
        // keep-alive as answered.
        countKeepAliveAnswer();
        return true;
    case _UsbTakeOnPartition:
        logDebug(this, QStringLiteral("_UsbTakeOnPartition"));
        return true;
    case _UsbTakeOffPartition:
        logDebug(this, QStringLiteral("_UsbTakeOffPartition"));
        return true;
    case _MenuConfigDefaultMacAddress: {
        MacAddr record;
        if (take(message, record))
            emit defaultMACAddress(record);
        return true;
    }
    case _MenuConfigWriteOutGroup:
        qDebug() << "case _MenuConfigWriteOutGroup";
        return true;
    case _MenuConfigWriteHalvor:
        qDebug() << "case _MenuConfigWriteHalvor";
        return true;
    case _MenuConfigDeleteIButton:
        logDebug(this, QStringLiteral("IButton (id = %1) was deleted").arg(id));
        emit iButtonDelete(id);
        return true;
    case _MenuConfigDeleteSensor:
        logDebug(this, QStringLiteral("Sensor was deleted by external command id: %1").arg(id));
        emit sensorDelete(id);
        return true;
    // The identifier is nonzero when enrolment was opened and 0 when it was stopped.
    case _MenuConfigEnableSensorAdding:
        // The answer repeats the request: 1 allowed the enrolment, 0 stopped it.
        emit addSensorsStatus(id != 0);
        return true;
    case _UsbDeviceText:
        logDebug(this, textFrom(message, m_payloadOffset));
        return true;
    // Unlike other answers, this record is read from byte 2 of the message rather than from the
    // payload offset.
    case _MenuDataSensorEeprom: {
        // The record starts inside the header: the identifier's high byte comes first.
        constexpr int eepromOffset = 2;
        // hasPayload counts from the payload offset. The record's end, eepromOffset + sizeof, is
        // therefore converted to a length past that offset before checking.
        if (!hasPayload(message, eepromOffset + int(sizeof(s_SensEEPromData)) - m_payloadOffset))
            return true;
        s_SensEEPromData record;
        std::memcpy(&record, message.constData() + eepromOffset, sizeof(record));
        emit readSensorEeprom(record);
        return true;
    }
    case _MenuDataRssiTest: {
        s_rssiTestAnswer record;
        if (take(message, record))
            emit sensorRadioAnalysis(record);
        return true;
    }
    case _SimControlStatus: {
        s_SimcardStatus record;
        if (take(message, record)) {
            logDebug(this, QStringLiteral("SIM Status received"));
            qDebug() << "_SimControlStatus s.event =" << int(record.event);
            emit simControlStatus(record);
        }
        return true;
    }
    case _MenuConfigGetVerifyCode: {
        quint32 code = 0;
        if (take(message, code))
            emit configGetVerifyCode(qFromLittleEndian(code));
        return true;
    }
    // The request is counted as answered before the payload is checked, so even a short answer
    // settles it.
    case _MenuDataOutputTactic: {
        s_EventsOutMode record;
        // The preset's own answer: its request is answered.
        countAnswerOf(_MenuDataOutputTactic, id);
        if (take(message, record))
            emit outputTactic(id, record);
        return true;
    }
    // The error record is errorRecordSize bytes long. Byte 0 is the refused operation and bytes
    // 4-5 its little-endian identifier. The refused command is counted as answered before
    // parseErrorMessage reports the refusal, so waiting keep-alives and pending writes see it
    // settled first.
    case _UsbErrorAnswer:
        if (hasPayload(message, errorRecordSize)) {
            const auto *record =
                reinterpret_cast<const quint8 *>(message.constData() + m_payloadOffset);
            countAnswerOf(record[0], qFromLittleEndian<quint16>(record + 4));
            parseErrorMessage(record);
        }
        return true;
    case _UsbBrokenPacket:
        logError(this, QStringLiteral("Board received broken packet"));
        return true;
    default:
        return false;
    }
}

// The device's execution picks one of three supply layouts and the signal that carries it. A
// supply status from any other execution is dropped without a log entry.
void Protocol::handleSupplyStatus(const QByteArray &message)
{
    switch (deviceLayout().execution) {
    case 0: {
        s_SupplyAndChargerIsp0 record;
        if (take(message, record))
            emit supplyStatusIsp0(record);
        break;
    }
    case 1: {
        s_SupplyAndChargerIsp1 record;
        if (take(message, record))
            emit supplyStatusIsp1(record);
        break;
    }
    case 2: {
        s_SupplyAndChargerIsp2 record;
        if (take(message, record))
            emit supplyStatusIsp2(record);
        break;
    }
    default:
        break;
    }
}

// Major version 1 firmware sends the older SIM card layout, and every other version the current
// one; each has its own signal.
void Protocol::handleSimCardStatus(quint16 id, const QByteArray &message)
{
    if (isMajorVersion1()) {
        s_GSMSimCardOld record;
        if (take(message, record)) {
            logDebug(this, QStringLiteral("GSM SimCard status received"));
            emit updateGSMSimCardOld(id, record);
        }
        return;
    }
    s_GSMSimCard record;
    if (take(message, record)) {
        logDebug(this, QStringLiteral("GSM SimCard status received"));
        emit updateGSMSimCard(id, record);
    }
}

// Every layout is converted into the one EventSenderStatus that is emitted. Firmware older than
// 1.2 uses the old layout. Newer firmware uses the direct layout on executions 0 and 1 and the
// wide layout on execution 2. Any other execution is logged and dropped.
void Protocol::handleChannelStatus(const QByteArray &message)
{
    // Zero-initialised, so fields that a layout does not carry stay 0. For example, value120 and
    // value124 are never filled from the old layout.
    EventSenderStatus status{};
    if (isFirmwareOlderThan12()) {
        s_EventSenderStatusOld old;
        if (!take(message, old))
            return;
        // The old layout holds ten channels, copied one at a time. Its scalar fields sit at other
        // positions and are moved across by name.
        for (int i = 0; i < 10; ++i)
            std::memcpy(&status.channels[i], &old.channels[i], sizeof(old.channels[i]));
        status.value128 = old.value80;
        status.value130 = old.value82;
        status.value132 = old.value84;
        status.value133 = old.value85;
    } else {
        const int execution = deviceLayout().execution;
        if (execution == 0 || execution == 1) {
            if (!take(message, status))
                return;
        } else if (execution == 2) {
            s_EventSenderStatusIsp2 wide;
            if (!take(message, wide))
                return;
            // The wide layout's channel array fills all of status.channels in one copy; its later
            // scalar fields map onto the narrower ones below.
            std::memcpy(status.channels, wide.channels, sizeof(status.channels));
            status.value120 = wide.value192;
            status.value124 = wide.value196;
            status.value128 = wide.value200;
            status.value130 = wide.value202;
            status.value132 = wide.value204;
            status.value133 = wide.value205;
        } else {
            logWarning(this,
                       tr("Channel status ignored: no layout for execution %1").arg(execution));
            return;
        }
    }
    emit channelStatus(status);
}

// Journal entries are handed on even when damaged, so the reader's sequence does not stall.
void Protocol::handleJournalEntry(quint16 id, const QByteArray &message)
{
    s_FullJournalEventIsp2 record;
    if (!take(message, record))
        return;
    // Any entry that arrives whole ends the retries counted for its id, whether or not its CRC
    // holds.
    m_journalRetries.remove(id);
    logDebug(this, QStringLiteral("Journal event received id: %1").arg(id));
    if (!crcIntact(record)) {
        logWarning(this, QStringLiteral("Journal event broken id: %1").arg(id));
        // A broken entry is zeroed rather than dropped. The receiver gets an all-zero record in
        // its place under the same id.
        std::memset(&record, 0, sizeof(record));
    }
    emit journalEntry(id, record);
}

void Protocol::handleUpdateStatus(const QByteArray &message)
{
    s_FW_UPDATE_STATUS record;
    if (!take(message, record))
        return;
    logTrace(this, QStringLiteral("Update status"));
    if (record.state == FW_UPDATE_COMPLETE) {
        logInfo(this, QStringLiteral("Update complete"));
        qDebug().noquote() << tr("Update complete %1").arg(timeNow());
    } else if (record.state == FW_UPDATE_STARTED) {
        logInfo(this, QStringLiteral("Update started"));
        // The device number is shown counting from one.
        qDebug().noquote()
            << tr("Update device %1 started %2").arg(int(record.device) + 1).arg(timeNow());
    }
    emit updateStatus(record);
}

// The firmware image read back is kept in the application's writable data folder under a fixed
// file name, replaced on every read.
QString Protocol::firmwareReadBackPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/read_firmware.bin");
}

// The whole payload is written as the image. The folder is created first if needed.
void Protocol::handleFirmwareReadBack(const QByteArray &message)
{
    logTrace(this, QStringLiteral("Firmware read finished"));
    const QString path = firmwareReadBackPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and replaces the target only on commit. A failed or
    // short write therefore leaves any earlier image in place.
    QSaveFile file(path);
    // Success needs the file opened, every payload byte written and the commit done; if any step
    // fails the later ones are skipped.
    const bool written =
        file.open(QIODevice::WriteOnly) &&
        file.write(message.constData() + m_payloadOffset, message.size() - m_payloadOffset) ==
            message.size() - m_payloadOffset &&
        file.commit();
    if (written)
        logTrace(this, QStringLiteral("Firmware had been written to %1").arg(path));
    else
        logError(this, tr("Firmware could not be written to %1: %2").arg(path, file.errorString()));
}

// The identifier selects the title: 0 for plain text, 1 for a balance request answer, any other
// value for an unknown kind. The text starts popupTextOffset bytes into the payload and ends at
// the first NUL or the message's end.
void Protocol::showPopupMessage(const QByteArray &message)
{
    const quint16 kind = identifier(message);
    const QString text = textFrom(message, m_payloadOffset + popupTextOffset);
    QString title;
    if (kind == 0)
        title = tr("Pop-up Usb message simple text");
    else if (kind == 1)
        title = tr("Balance request answer");
    else
        title = tr("Unknown pop-up Usb message");
    MessageBoxU::warning(text, title);
}
