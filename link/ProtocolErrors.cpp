// Error answers of Protocol: the device's 0xF0 answer and the texts of its error codes.
#include "link/Protocol.h"

#include "app/Logger.h"
#include "app/MessageBoxU.h"
#include "link/DeviceErrorTexts.h"

#include <QDebug>
#include <QtEndian>

namespace {
// Device error codes the protocol reacts to.
enum DeviceError : e_m_err
{
    ErrFirmwareWriteAddress = 27,
    ErrChecksum = 68,
    ErrWrongLogin = 75,
    ErrPasswordRequired = 76,
    ErrAccessLevel = 77,
    ErrJournalEventEmpty = 79,
    ErrCoordinatorOff = 80,
    ErrDecrypt = 83,
    ErrMutexTimeout = 87,
    ErrSensorLimit = 90,
    ErrPartitionSettings = 93,
    ErrPartitionNumberTaken = 94,
    ErrPartitionNameTaken = 96,
    ErrSettingsMemoryEmpty = 104,
    ErrUserCrc = 3000,
};

bool isQuietFirmwareError(e_m_err code)
{
    return code >= 26 && code <= 35;
}

const char accessDeniedText[] = "Недостаточно прав для совершения данной операции!";
} // namespace

QString Protocol::firmwareUpdateErrorString(e_m_err in_code)
{
    if (in_code == noEditRights)
        return tr("You may not change the device's settings: this needs a user with edit "
                  "rights. Nothing was sent to the device.");
    if (in_code == commandClosed)
        return tr("The partition is closed for configuration. Nothing was sent to the device.");
    if (in_code == linkLost)
        return tr("The connection failed while the settings were being sent, so the device "
                  "did not receive them whole. The device keeps its previous settings.");
    if (in_code == noAnswer)
        return tr("The device did not answer in time, so it is not known whether it took the "
                  "settings. Check the connection and read the settings again.");
    if (in_code == unreadBlock)
        return tr("The device's values of these settings could not be read (the block came "
                  "damaged or did not arrive), so nothing was written over them. Read the "
                  "settings again.");
    const QString text = deviceErrorText(in_code);
    if (!text.isEmpty())
        return text;
    return tr("Unknow error 0x%1").arg(in_code, 2, 16, QLatin1Char('0'));
}

void Protocol::parseErrorMessage(const quint8 *record)
{
    const quint8 operation = record[0];
    const e_m_err code = qFromLittleEndian<quint16>(record + 2);
    const quint16 id = qFromLittleEndian<quint16>(record + 4);
    const QString text = firmwareUpdateErrorString(code);
    // An empty cell is where the journal ends: every full read meets one, it is no fault.
    const bool journalEnd = operation == _MenuDataReadJournal && code == ErrJournalEventEmpty;
    if (!journalEnd)
        logError(this,
                 QStringLiteral("Error while operation 0x%1: %2").arg(operation, 0, 16).arg(text));
    if (operation == _SendRequestExtendLogout)
        countKeepAliveAnswer(); // a refusal answers it just as well

    switch (operation) {
    case _MenuDataReadJournal:
        handleJournalReadError(code, id);
        break;
    case _MenuDataReadJournalTail:
    case _MenuDataReadJournalFromIndex:
        if (code != ErrWrongLogin)
            handleOtherOperationError(code, text);
        emit journalReadRefused(code);
        break;
    case _MenuConfigWritePartition:
        // Shown once, with the partition it was about, by whoever hears of the refusal.
        break;
    case _FwWrite:
        emit writeFirmwareCodeError(code);
        // A command kept back is explained by whoever heard of changeRefused, one the link
        // lost by the road it ends.
        if (!isQuietFirmwareError(code) && !isKeptBack(code) && !isLostOnLink(code))
            MessageBoxU::warning(text, tr("Error fw update"));
        break;
    case _MenuConfigReadFwHeader: {
        qDebug() << "case _MenuConfigReadFwHeader: in Protocol::parseErrorMessage";
        s_fw_info empty{};
        emit firmwareVersion(id, empty);
        break;
    }
    case _MenuConfigReadUser:
        if (code == ErrUserCrc)
            logError(this, QStringLiteral("Проблема с CRC"));
        // An empty slot: the device holds no user there, whatever the program listed.
        if (code == ErrSettingsMemoryEmpty)
            emit userSlotEmpty(id);
        break;
    case _MenuConfigWriteUser:
        logError(this, tr("Error writing user from configuration"));
        break;
    case _UsbTakeOnPartition:
    case _UsbTakeOffPartition:
        if (code == ErrAccessLevel)
            logError(this, QString::fromUtf8(accessDeniedText));
        break;
    case _MenuConfigWriteIButton:
        break;
    case _MenuConfigGetSupportedSettingsVersions:
        logError(this, QStringLiteral("Error while _MenuConfigGetSupportedSettingsVersions"));
        break;
    case _FwEraseFlash:
        // A refusal answers the erase as well as its own answer would.
        emit writeFirmwareCodeError(code);
        emit flashErased(code);
        break;
    case _MenuDataSendTestSMS:
        // Nothing answers a test SMS that went out: a refusal is the only word on it.
        emit testSmsRefused(code);
        break;
    case _SimControlStatus:
        // The card hears nothing of a refused request: no status of it follows.
        emit simControlRefused(code);
        break;
    case _MenuDataClearDebugJournal:
        if (code != ErrWrongLogin)
            handleOtherOperationError(code, text);
        // A refusal answers the erase as well as its own answer would.
        emit debugJournalErased(code);
        break;
    case _MenuDataReadDebugJournal:
        if (code != ErrWrongLogin)
            handleOtherOperationError(code, text);
        emit debugJournalRefused(code);
        break;
    case _MenuConfigBestChannelSearch:
        // The search's only answer is the radio block it ends with: none follows a refusal.
        emit bestChannelSearchRefused(code);
        break;
    case _MenuConfigEnableSensorAdding:
        // Not delivered, it changed nothing: its sender shows again what the device does, and
        // the user is told as of any write not delivered.
        if (isLostOnLink(code))
            break;
        if (code != ErrWrongLogin)
            handleOtherOperationError(code, text);
        // The enrolment stays as the device had it: closed for every page.
        if (code != ErrSensorLimit)
            emit addSensorsStatus(false);
        emit enrolmentRefused(code);
        break;
    case _FwUpdate:
    case _FwStopUpdate:
    case _FwUpdateStatus:
        emit writeFirmwareCodeError(code);
        break;
    case _MenuConfigReadAllSettings:
        // Nothing of the read follows: what the last read brought stays.
        abandonFullRead();
        if (code == ErrWrongLogin)
            break;
        handleOtherOperationError(code, text);
        // A device asking for the password leads to the login; the loader's question would
        // stand beside it.
        if (code != ErrPasswordRequired)
            emit fullReadRefused(code);
        break;
    case _MenuConfigReadOutGroup:
        // The device holds no record of the group: a write puts nothing of its own over it.
        if (code == ErrSettingsMemoryEmpty)
            noteBlockHeldEmpty(operation, id);
        if (code != ErrWrongLogin)
            handleOtherOperationError(code, text);
        break;
    case _MenuConfigReadIButton:
    case _MenuConfigReadSensor:
        // An empty slot: the device holds no key (radio device) there, as after its deletion.
        if (code == ErrSettingsMemoryEmpty) {
            if (operation == _MenuConfigReadIButton)
                emit iButtonDelete(id);
            else
                emit sensorDelete(id);
            break;
        }
        [[fallthrough]];
    default:
        // Only a login's own refusal answers a login.
        if (code != ErrWrongLogin || operation == _UsbLogin)
            handleOtherOperationError(code, text);
        break;
    }
    if (PendingWrites::isRefusable(operation))
        routeRefusal(operation, code, id, text);
    if (code == ErrWrongLogin && operation != _UsbLogin)
        emit sessionEnded(operation);
}

// One refusal, one report: the sender that still waits restores what the device holds,
// and whoever listens tells the user once.
void Protocol::routeRefusal(quint8 operation, e_m_err code, quint16 id, const QString &text)
{
    ++m_refusalsTold;
    const PendingWrites::Sender sender = m_pendingWrites.take(operation, id);
    // A command kept back awaits no echo.
    if (!isKeptBack(code) && code != unreadBlock)
        m_writeEchoes.refused(operation, id);
    WriteRefusal refusal;
    refusal.operation = operation;
    refusal.code = code;
    refusal.id = id;
    refusal.deviceText = text;
    const QString what = PendingWrites::describe(operation);
    refusal.subject =
        sender.name.isEmpty() ? what : QStringLiteral("%1 \"%2\"").arg(what, sender.name);
    if (code == linkLost)
        refusal.lostSentAfter = m_lostWriteSentAfter;
    refusal.senderTold = sender.object && sender.onRefused;
    if (refusal.senderTold)
        sender.onRefused(refusal);
    if (refusal.senderTold && sender.tellsTheUser)
        return;
    // The page that asked for the enrolment tells the device's own refusal of it.
    const bool devicesWord = !isLostOnLink(code) && !isKeptBack(code);
    if (operation == _MenuConfigEnableSensorAdding && devicesWord)
        return;
    emit writeRefused(operation, code, id, refusal.subject, text);
}

void Protocol::readBackRefused(const WriteRefusal &refusal)
{
    static const QHash<quint16, e_ID_OPER> resetReads = {
        {ResetObject, _MenuConfigReadObject},
        {ResetDateTime, _MenuConfigReadDateTime},
        {ResetDevice, _MenuConfigReadDevice},
        {ResetLeds, _MenuConfigReadLeds},
        {ResetBeeper, _MenuConfigReadBeeper},
        {ResetEthernet, _MenuConfigReadEthernet},
        {ResetWireless, _MenuConfigReadWireless},
        {ResetGSM, _MenuConfigReadGSM},
        {ResetIButtonIndication, _MenuConfigReadIButtonIndication},
        {ResetDebug, _MenuConfigReadDebug},
    };
    // A refused key, user or radio device is read back too: the device may hold none there
    // (a write-in deleted it first), and a slot answered empty takes it out of the program.
    static const QHash<quint8, e_ID_OPER> blockReads = {
        {_MenuConfigWriteDateTime, _MenuConfigReadDateTime},
        {_MenuConfigWriteSensor, _MenuConfigReadSensor},
        {_MenuConfigWriteSensorForced, _MenuConfigReadSensor},
        {_MenuConfigWritePartition, _MenuConfigReadPartition},
        {_MenuConfigWriteOutput, _MenuConfigReadOutput},
        {_MenuConfigWriteIButton, _MenuConfigReadIButton},
        {_MenuConfigWriteBeeper, _MenuConfigReadBeeper},
        {_MenuConfigWriteLeds, _MenuConfigReadLeds},
        {_MenuConfigWriteObject, _MenuConfigReadObject},
        {_MenuConfigWriteDevice, _MenuConfigReadDevice},
        {_MenuConfigWriteWireless, _MenuConfigReadWireless},
        {_MenuConfigWriteLoop, _MenuDataReadFullLoopData},
        {_MenuConfigWriteGSM, _MenuConfigReadGSM},
        {_MenuConfigWriteUser, _MenuConfigReadUser},
        {_MenuConfigDeleteUser, _MenuConfigReadUser},
        {_MenuConfigWriteIButtonIndication, _MenuConfigReadIButtonIndication},
        {_MenuConfigWriteDirection, _MenuConfigReadDirection},
        {_MenuConfigDeleteDirection, _MenuConfigReadDirection},
        {_MenuConfigWriteEthernet, _MenuConfigReadEthernet},
        {_MenuConfigWriteDebug, _MenuConfigReadDebug},
        {_MenuConfigWriteOutGroup, _MenuConfigReadOutGroup},
        {_MenuConfigWriteHalvor, _MenuConfigReadHalvor},
    };
    if (refusal.operation == _MenuConfigResetSettings) {
        const auto read = resetReads.constFind(refusal.id);
        if (read != resetReads.constEnd())
            sendToDevice(*read);
        return;
    }
    const auto read = blockReads.constFind(refusal.operation);
    if (read != blockReads.constEnd())
        sendToDevice(*read, refusal.id);
}

void Protocol::handleJournalReadError(e_m_err code, quint16 id)
{
    switch (code) {
    case ErrMutexTimeout:
        logWarning(this, QStringLiteral("Mutex timeout error. Journal id: %1").arg(id));
        retryJournalEntry(id);
        break;
    case ErrDecrypt:
        logWarning(this, QStringLiteral("Decrypt journal data error. Journal id: %1").arg(id));
        retryJournalEntry(id);
        break;
    case ErrChecksum:
        logWarning(this, QStringLiteral("CRC Error. Journal id: %1").arg(id));
        deliverEmptyJournalEntry(id);
        break;
    case ErrJournalEventEmpty:
        logWarning(this, QStringLiteral("Journal event empty. Journal id: %1").arg(id));
        deliverEmptyJournalEntry(id);
        break;
    default:
        logWarning(this,
                   QStringLiteral("Unknown journal read error. Journal id: %1  error code: %2")
                       .arg(id)
                       .arg(code));
        break;
    }
}

void Protocol::retryJournalEntry(quint16 id)
{
    // A device that keeps failing must not hold the journal reader in a loop.
    int &attempts = m_journalRetries[id];
    if (attempts >= journalRetryLimit) {
        logWarning(this, tr("Journal entry %1 still unreadable after %2 attempts")
                             .arg(id)
                             .arg(journalRetryLimit));
        deliverEmptyJournalEntry(id);
        return;
    }
    ++attempts;
    readJournal(id);
}

void Protocol::deliverEmptyJournalEntry(quint16 id)
{
    m_journalRetries.remove(id);
    s_FullJournalEventIsp2 empty{};
    emit journalEntry(id, empty);
}

void Protocol::handleOtherOperationError(e_m_err code, const QString &text)
{
    switch (code) {
    case ErrWrongLogin:
        emit loginStatus(LOGIN_FAILED, 255, 0);
        break;
    case ErrPasswordRequired:
        logError(this, QStringLiteral("Требуется ввод пароля"));
        emit loginRequired(-1);
        break;
    case ErrAccessLevel:
        logError(this, QString::fromUtf8(accessDeniedText));
        break;
    case ErrCoordinatorOff:
        logError(this, QStringLiteral("Ошибка возникает при попытке отправки команд в выключенный "
                                      "координатор (например команду разрешения конфигурирования "
                                      "датчиков)"));
        break;
    case ErrSensorLimit:
        logError(this, QStringLiteral("Ошибка достигнуто максимальное количество датчиков"));
        emit addSensorsStatus(false);
        break;
    case ErrFirmwareWriteAddress:
        logError(this, text);
        emit writeFirmwareCodeError(ErrFirmwareWriteAddress);
        break;
    case ErrSettingsMemoryEmpty:
        logError(this, text);
        emit memEmptyError(text);
        break;
    default:
        logError(this, text);
        break;
    }
}
