#include "journal/AssertLogView.h"

#include "app/EditRights.h"
#include "app/FileChooser.h"
#include "app/Logger.h"
#include "app/MessageBoxU.h"
#include "app/Overmind.h"
#include "journal/CodePageText.h"
#include "journal/Journal.h"
#include "link/Crc.h"
#include "link/Protocol.h"
#include "pages/settings/DeviceSettings.h"
#include "radio/UnknownCode.h"

#include <QDir>
#include <QGridLayout>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QTimer>
#include <QtEndian>

#include <cstring>

namespace {
// Lines streaming in are written at most this often: each write replaces the whole file.
constexpr int ExportWriteDelayMs = 200;
// A read's stream is over once no entry has come for this long.
constexpr int ReadQuietMs = 1000;
constexpr int PayloadAt = 6;
constexpr int PayloadSize = 46;

const char *const FaultNames[] = {
    "APPLICATION_MALLOC_FAILED_HOOK",
    "STACK_OVERFLOW_HOOK",
    "HARD_FAULT",
    "FREE_RTOS",
    "DRIVER_GSM_MCU_SLEEP",
    "DRIVER_GSM_TRANSMIT",
    "DRIVER_GSM_FAIL_POWER_SWITCH",
    "DRIVER_GSM_SIMCARD_SWITCH",
    "DRIVER_GSM_POWER_UNEXPECTED_CHANGE",
    "DRIVER_GSM_TX_FAIL",
    "GSM_AT_WITH_STRANGE_RESPONSE",
    "GSM_AT_WITH_STRANGE_RESPONSE2",
    "GSM_TRANSMIT_IN_DATA_MODE",
    "GSM_SET_SLEEP_STATE",
    "GSM_SET_SLEEP_STATE2",
    "GSM_CHECK_BUFFER_AFTER_SLEEP",
    "GSM_CHECK_BUFFER_AFTER_SLEEP2",
    "GSM_ATWITHRESPONSE_COMMAND_SEND",
    "GSM_ATWITHRESPONSE_COMMAND_SEND2",
    "USB_HANDLER_UNSUPPORT_OPERATION_EP1",
    "USB_HANDLER_UNSUPPORT_OPERATION_EP2",
    "UsbTxEp1_ISR_MUTEX_BUSY",
    "UsbTxEp1_RTOS_MUTEX_BUSY",
    "UsbTxEp2_RTOS_MUTEX_BUSY",
    "UsbTxEp3_RTOS_MUTEX_BUSY",
    "BEEPER_EVENT_NOT_SUPPORT",
    "OUT_ZERO_HANDLE_PTR",
    "OUT_INDEX_NOT_SUPPORT",
    "RF_DEV_TX_COMM_WRONG_DATA_SIZE",
    "RF_DEV_TX_DATA_WRONG_DATA_SIZE",
    "RF_DEV_TX_COMM_QUEUE_OVF",
    "RF_DEV_TX_DATA_QUEUE_OVF",
    "RF_DEV_TX_ACK_QUEUE_OVF",
    "RF_DEV_RX_ACK_QUEUE_OVF",
    "RF_DEV_INDEX_ERROR",
    "RF_SENSOR_INT_DATA_CRC_ERROR",
    "RF_PACKET_TYPE_ERROR",
    "RTC_DIVIDER_ERROR",
    "EXT_MEM_MAP_SIZE_ERROR",
    "ENCR_INT_BUF_DATA_SIZE_ERROR",
    "OUT_QUEUE_OVF",
    "OUT_TACTIC_TYPE_ERROR",
    "OUT_EVENT_TYPE_ERROR",
    "KEY_ACCESS_TYPE_ERROR",
    "JOURNAL_EVT_WR_CRC_CHECK_ERR",
    "JOURNAL_EVT_ACK_INDEX_ERR",
    "PARTITION_ZONE_TYPE_ERR",
    "PARTITION_NOT_USED_ZEVENT",
    "PARTITION_NOT_SUPPORTED_ZEVENT",
    "PARTITION_INDEX_ERR",
    "PART_TAKE_SOURCE_NOT_SUPPORT",
    "TASK_CREATE_ERROR",
    "KEYCHAIN_CTRL_COMM_ERROR",
    "MK1_FIRMWARE_UPDATE_ERROR",
    "RF_FW_DATA_SEND_ACK_ERROR",
    "RF_FW_DATA_SEND_BLOCK_ERROR",
    "RF_FW_SIZE_ERROR",
    "RF_FW_DEV_NOT_RECEIVE_FW_BEGIN",
    "RF_SMK_TRAIN_STATE_ERROR",
    "RF_SENS_SEND_SETT_ERROR",
    "RF_DEV_TYPE_ERROR",
    "RF_OUT_SETT_ERROR",
    "RF_REGULAR_PACK_ERROR",
    "ASSERT_SIMPLE_TEXT",
    "USER_SMS_UNSUPPORTED_SENSOR_EVENT",
    "USER_SMS_UNSUPPORTED_PARTITION_EVENT",
    "USER_SMS_UNSUPPORTED_POWER_SUPPLY_EVENT",
    "USER_SMS_UNSUPPORTED_SYSTEM_EVENT",
    "QUENOR3_SMS_UNSUPPORTED_SENSOR_EVENT",
    "QUENOR3_SMS_UNSUPPORTED_PARTITION_EVENT",
    "QUENOR3_SMS_UNSUPPORTED_POWER_SUPPLY_EVENT",
    "QUENOR3_SMS_UNSUPPORTED_SYSTEM_EVENT",
    "BLOK_STATE_CONTROL_TASKS_ERROR",
    "GSM_FAIL_TIME_SYNC",
    "EVENT_MANAGER_STRANGE_TEST_STATE",
    "GSM_CHANNEL_TEST_LOST_SEMAPHORE",
    "GSM_CHANNEL_TEST_LOST_SEMAPHORE2",
    "GSM_CHANNEL_TEST_NO_SUCH_TEST",
    "GSM_CHANNEL_TEST_LOST_EVENT",
    "GSM_CHANNEL_TEST_FAIL_INDEPENDENT_TEST",
    "CRON_FAIL_ALLOCATE_NEW_TIMER",
    "EVENT_MANAGER_CHANNEL_DIRECTION_STATUS_FAIL",
    "EVENT_MANAGER_CHANNEL_ACTIVE_DIRECTION_FAIL",
    "EVENT_MANAGER_CHANNEL_BRAKE_CHANNEL_ID",
    "GSM_CHANNEL_CALL_ARRAY_FAIL",
    "GSM_CHANNEL_SMS_ARRAY_FAIL",
    "GMS_CHANNEL_CALL_STRANGE_TYPE",
    "GSM_CHANNEL_LOST_CALL_STATE",
    "GSM_CHANNEL_DOUBLE_CALL",
    "GSM_CHANNEL_DUPLICATE_EVENTS",
    "GSM_CHANNEL_NO_SUCH_EVENT_TYPE",
    "GSM_CHANNEL_NO_SUCH_SMS_EVENT_TYPE",
    "GSM_DEBUG_CALL",
    "RF_DEV_TX_COMM_ERR",
    "RF_DEV_TX_DATA_ERR",
    "GSM_CHANNEL_LOST_EVENT",
    "GSM_CHANNEL_BREAKED_EVENT",
    "STACK_OVERFLOW_CHECK",
    "POTENTIAL_TASK_STACK_OVERFLOW",
    "MALLOC_TEST",
    "HALVOR",
    "HALVOR_QUEUE_OVF",
    "IK_ALARM_TEST",
    "CRITICAL_NESTING",
    "READ_DECR_SETT",
    "WRITE_DECR_SETT",
    "MENU_CONFIG_READ",
    "MENU_CONFIG_WRITE",
    "MENU_CONFIG_WRITE_COORD_DATA",
    "CALL_STACK_MSP",
    "CALL_STACK_PSP",
    "TASK_FREE_STACK",
    "CONFIG_ASSERT",
    "SNPRINTF_CHECKER",
    "STRLEN_CHECKER",
    "FREE_SPACE_CHECKER",
    "SOFT_WATCHDOG",
    "GSM_CALL_STACK",
    "SLEEP_SEM_ERROR",
    "SIM_SLEEP_SEM_ERROR",
    "SLEEP_SEM_ERROR2",
    "COORDINATOR_FAILURE",
    "USB_ERROR1",
    "USB_ERROR2",
    "USB_ERROR3",
    "USB_ERROR4",
    "COORD_RX_STACK",
    "COORD_TX_STACK",
    "SIM_RX_STACK",
    "SIM_TX_STACK",
    "MEMORY_MONITOR",
    "V_PORT_FREE",
    "SMS_SENDER_ADDR",
    "SMS_MESS_TEXT",
    "SMS_MESS_TEXT_UTF16",
    "SMS_MESS_TEXT_bytes",
    "SMS_MESS_PDU",
    "SMS_MESS_ENCODED",
    "BATTERY_DATA",
};
static_assert(std::size(FaultNames) == 139, "139 fault names");

QString numberItem(quint32 value)
{
    return QStringLiteral("0x%1 (%2)").arg(value, 0, 16).arg(value);
}

// Items of `width` bytes; a count claiming more than the payload holds is cut to what fits.
template <typename T> QStringList items(const quint8 *payload, int count, int room)
{
    QStringList texts;
    const int fit = qMin(count, room / int(sizeof(T)));
    for (int i = 0; i < fit; ++i)
        texts.append(numberItem(quint32(qFromLittleEndian<T>(payload + i * int(sizeof(T))))));
    return texts;
}
// Replaces the file with the text; the error, or nothing once the text is there.
QString saveText(const QString &path, const QByteArray &text)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit())
        return QString();
    return file.errorString();
}
} // namespace

AssertLogView::AssertLogView(QWidget *parent)
    : QWidget(parent),
      m_read(new QPushButton(QIcon(QStringLiteral(":/images/debug.png")), tr("Read log"), this)),
      m_erase(new QPushButton(QIcon(QStringLiteral(":/images/clear.png")), tr("Erase log"), this)),
      m_pane(new QPlainTextEdit(this)), m_exportWrite(new QTimer(this)), m_readEnd(new QTimer(this))
{
    setObjectName(QStringLiteral("AssertLogView"));
    resize(600, 300);
    setWindowTitle(tr("Form"));
    m_read->setObjectName(QStringLiteral("pbRead"));
    m_read->setMinimumWidth(200);
    m_erase->setObjectName(QStringLiteral("pbErase"));
    EditRights::markChanging(m_erase);
    m_erase->setMinimumWidth(200);
    m_pane->setObjectName(QStringLiteral("ptLog"));
    m_pane->setReadOnly(true);
    auto *grid = new QGridLayout(this);
    grid->addWidget(m_read, 0, 0);
    grid->addWidget(m_erase, 0, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    grid->addWidget(m_pane, 1, 0, 1, 3);

    m_exportWrite->setSingleShot(true);
    m_exportWrite->setInterval(ExportWriteDelayMs);
    connect(m_exportWrite, &QTimer::timeout, this, &AssertLogView::writeExport);
    m_readEnd->setSingleShot(true);
    m_readEnd->setInterval(ReadQuietMs);
    connect(m_readEnd, &QTimer::timeout, this, &AssertLogView::onStreamEnded);
    connect(m_readWait, &AnswerWait::givenUp, this, &AssertLogView::onReadGivenUp);
    connect(m_read, &QPushButton::clicked, this, &AssertLogView::readLog);
    connect(m_erase, &QPushButton::clicked, this, &AssertLogView::eraseLog);
    if (Overmind *overmind = Overmind::instance()) {
        connect(overmind, &Overmind::connected, this, &AssertLogView::rebind);
        connect(overmind, &Overmind::disconnected, this, &AssertLogView::onSessionEnded);
    }
    rebind();
}

// The lines not yet written go into the files, with no box at the window's end.
AssertLogView::~AssertLogView()
{
    if (m_exporting && m_exportWrite->isActive())
        for (const QString &path : qAsConst(m_exportPaths))
            saveText(path, m_exportText);
}

void AssertLogView::rebind()
{
    disconnect(m_binding);
    disconnect(m_erasedBinding);
    disconnect(m_emptyBinding);
    disconnect(m_refusedBinding);
    disconnect(m_forgottenBinding);
    Overmind *overmind = Overmind::instance();
    if (!overmind || !overmind->protocol())
        return;
    Protocol *link = overmind->protocol();
    m_binding =
        connect(link, &Protocol::debugJournalEntry, this, &AssertLogView::debugEntryReceived);
    m_erasedBinding = connect(link, &Protocol::debugJournalErased, this,
                              [this](e_m_err code) { onErased(quint16(code)); });
    m_emptyBinding =
        connect(link, &Protocol::debugJournalEmpty, this, &AssertLogView::onJournalEmpty);
    m_refusedBinding = connect(link, &Protocol::debugJournalRefused, this,
                               [this](e_m_err code) { onReadRefused(quint16(code)); });
    // What was on its way when the link changed never comes: the read ends as with the session.
    m_forgottenBinding =
        connect(link, &Protocol::keepAlivesForgotten, this, &AssertLogView::onSessionEnded);
}

// A press while the journal streams would start a second stream: the button is off then.
void AssertLogView::readLog()
{
    if (m_streaming)
        return;
    m_tellRead = true;
    startRead();
}

bool AssertLogView::startRead()
{
    // The controller builds its protocol after the window: bind to the one in use now.
    rebind();
    m_replacePane = true;
    m_damagedEntries.clear();
    m_readEnd->stop();
    Overmind *overmind = Overmind::instance();
    Protocol *link = overmind ? overmind->protocol() : nullptr;
    if (!link)
        return false;
    link->readDebugJournal(0);
    setStreaming(true);
    if (m_readWait->start(link, [this] { m_readEnd->start(); }))
        return true;
    // Nothing could reach the device: an export still tells it got nothing; the read leaves the
    // word to the link.
    if (m_exportAwaited) {
        m_readEnd->start();
    } else {
        m_tellRead = false;
        onStreamEnded();
    }
    return true;
}

void AssertLogView::setStreaming(bool streaming)
{
    m_streaming = streaming;
    m_read->setEnabled(!streaming);
}

// The read's one outcome: its exports', or the read's own when "Read log" asked for it.
void AssertLogView::onStreamEnded()
{
    m_readWait->cancel();
    m_readEnd->stop();
    setStreaming(false);
    const bool tellRead = m_tellRead;
    m_tellRead = false;
    if (m_exportAwaited)
        tellExportOutcome();
    else if (tellRead)
        tellReadOutcome();
}

// The link gave up on the device's answer and told the user: the read ends with what came,
// with no word of its own.
void AssertLogView::onReadGivenUp()
{
    m_tellRead = false;
    onStreamEnded();
}

// A read that brought no intact entry is told, and the pane keeps what it showed; one that
// brought some damaged among intact ones says how many of each.
void AssertLogView::tellReadOutcome()
{
    QSet<quint16> damaged = m_damagedEntries;
    if (m_replacePane) {
        MessageBoxU::warning(damaged.isEmpty()
                                 ? tr("The device sent no debug journal entries.")
                                 : tr("The debug journal could not be read: the device sent its "
                                      "entries damaged."),
                             tr("Error"));
        return;
    }
    // What the pane shows is this read's own: an entry damaged once and intact later is read.
    damaged.subtract(m_shownEntries);
    if (damaged.isEmpty())
        return;
    MessageBoxU::warning(tr("Debug journal entries read: %1. Entries the device sent damaged and "
                            "not shown: %2.")
                             .arg(m_shownEntries.size())
                             .arg(damaged.size()),
                         tr("Error"));
}

// The device's answer that it holds no entry is the journal as it is now, and the read's end.
void AssertLogView::onJournalEmpty()
{
    if (m_replacePane)
        clearPane();
    if (m_streaming)
        onStreamEnded();
}

// A refused read, or export, brings no entry: the refusal is its outcome, the pane and the
// user's files stay as they were.
void AssertLogView::onReadRefused(quint16 code)
{
    m_readWait->cancel();
    m_readEnd->stop();
    setStreaming(false);
    m_tellRead = false;
    m_replacePane = false;
    if (m_exportAwaited) {
        m_exportAwaited = false;
        m_exportWrite->stop();
        m_exporting = false;
        m_exportPaths.clear();
    }
    // A command kept back for want of rights is explained by the rights message already.
    if (Protocol::isKeptBack(code))
        return;
    MessageBoxU::warning(tr("The device refused to send the debug journal.\n%1")
                             .arg(Protocol::firmwareUpdateErrorString(code)),
                         tr("Error"));
}

void AssertLogView::clearPane()
{
    m_replacePane = false;
    m_pane->clear();
    m_shownEntries.clear();
    m_readText.clear();
}

// The pane shows the journal erased only once the device says it is.
void AssertLogView::eraseLog()
{
    rebind();
    Overmind *overmind = Overmind::instance();
    if (!overmind || !overmind->protocol())
        return;
    m_erasePending = true;
    overmind->protocol()->clearDebugJournal();
    m_eraseWait->start(overmind->protocol(), [this] { onEraseAnswered(); });
}

void AssertLogView::onEraseAnswered()
{
    if (!m_erasePending)
        return;
    m_erasePending = false;
    MessageBoxU::warning(tr("The device did not answer the erase of the debug journal: it is "
                            "not known whether the journal was erased."),
                         tr("Error"));
}

void AssertLogView::onErased(quint16 code)
{
    if (!m_erasePending)
        return;
    m_erasePending = false;
    if (code == 0) {
        m_pane->clear();
        return;
    }
    // A command kept back for want of rights is explained by the rights message already.
    if (Protocol::isKeptBack(code))
        return;
    MessageBoxU::warning(tr("The device did not erase the debug journal.\n%1")
                             .arg(Protocol::firmwareUpdateErrorString(code)),
                         tr("Error"));
}

// Each file holds every intact entry; nothing replaces the user's file when none came intact.
void AssertLogView::tellExportOutcome()
{
    if (m_exportWrite->isActive())
        writeExport();
    m_exportAwaited = false;
    m_exporting = false;
    const bool received = !m_exportText.isEmpty();
    const int saved = received ? m_shownEntries.size() : 0;
    QSet<quint16> damaged = m_damagedEntries;
    if (received)
        damaged.subtract(m_shownEntries);
    const QStringList paths = std::exchange(m_exportPaths, QStringList());
    for (const QString &path : paths)
        emit exportAnswered(path, saved, damaged.size());
}

// An export the session's end cut off keeps what had arrived, and takes nothing from the
// next session.
void AssertLogView::onSessionEnded()
{
    const bool cut = m_exportAwaited;
    m_exportAwaited = false;
    m_tellRead = false;
    m_readWait->cancel();
    m_readEnd->stop();
    setStreaming(false);
    if (m_exportWrite->isActive())
        writeExport();
    m_exporting = false;
    const QStringList paths = std::exchange(m_exportPaths, QStringList());
    if (cut)
        for (const QString &path : paths)
            emit exportCut(path, !m_exportText.isEmpty());
}

// Replaces the chosen files with the lines received so far; a file that fails leaves the
// export.
void AssertLogView::writeExport()
{
    m_exportWrite->stop();
    for (const QString &path : QStringList(m_exportPaths)) {
        const QString error = saveText(path, m_exportText);
        if (error.isEmpty())
            continue;
        m_exportPaths.removeOne(path);
        tellExportFailed(path, error);
    }
    if (!m_exportPaths.isEmpty())
        return;
    m_exporting = false;
    m_exportAwaited = false;
}

void AssertLogView::tellExportFailed(const QString &path, const QString &error)
{
    logError(this, QStringLiteral("Debug journal export failed: %1: %2").arg(path, error));
    MessageBoxU::critical(tr("The debug journal could not be saved to %1: %2")
                              .arg(QDir::toNativeSeparators(path), error),
                          tr("Error"));
}

// Lines still waiting to be written go into the files before the export ends.
void AssertLogView::endExport()
{
    if (m_exportWrite->isActive())
        writeExport();
    m_exporting = false;
}

QString AssertLogView::faultName(quint16 code)
{
    if (code < std::size(FaultNames))
        return QString::fromLatin1(FaultNames[code]);
    return UnknownCode::caption(code);
}

QString AssertLogView::payloadText(const s_FullDebugJournalEvent &entry)
{
    const quint8 *payload = entry.body + PayloadAt;
    const int count = entry.body[5];
    const QLatin1String separator(", ");
    switch (entry.body[4]) {
    case 0:
        return codePageText(reinterpret_cast<const char *>(payload), PayloadSize);
    case 1:
        return items<quint8>(payload, count, PayloadSize).join(separator);
    case 2:
        return items<quint16>(payload, count, PayloadSize).join(separator);
    case 3:
        return items<quint32>(payload, count, PayloadSize).join(separator);
    case 4: {
        const int values = qMin(count, PayloadSize / 4);
        const int textAt = 4 * values;
        const QString text = Journal::fieldText(payload + textAt, PayloadSize - textAt);
        return text + QStringLiteral(":    ") +
               items<quint32>(payload, values, PayloadSize).join(separator);
    }
    case 5: {
        QStringList texts;
        const int fit = qMin(count, PayloadSize / 4);
        for (int i = 0; i < fit; ++i) {
            float value;
            std::memcpy(&value, payload + 4 * i, sizeof value);
            texts.append(QString::number(double(value), 'g', 6));
        }
        return texts.join(separator);
    }
    default:
        return QString();
    }
}

QString AssertLogView::entryLine(const s_FullDebugJournalEvent &entry)
{
    const QTime time = timeFromRtc(qFromLittleEndian<quint32>(entry.body + 52));
    const QDate date = dateFromRtc(qFromLittleEndian<quint32>(entry.body + 56));
    int offset = 0;
    if (Overmind *overmind = Overmind::instance())
        if (DeviceSettings *settings = overmind->deviceSettings())
            offset = settings->tzOffset();
    // Device times are UTC: the PC's own zone and its summer time play no part. Day and month
    // names come from the program's locale, not the system's.
    const QDateTime stamp = QDateTime(date, time, Qt::UTC).toOffsetFromUtc(offset);
    return QStringLiteral("%1. %2 > %3 : %4")
        .arg(QString::number(qFromLittleEndian<quint16>(entry.body)),
             QLocale().toString(stamp, QStringLiteral("ddd dd MMM yy hh:mm:ss")),
             faultName(qFromLittleEndian<quint16>(entry.body + 2)), payloadText(entry));
}

void AssertLogView::debugEntryReceived(quint16 index, const s_FullDebugJournalEvent &entry)
{
    const bool last = index >= LastExportedIndex;
    if (m_readEnd->isActive())
        m_readEnd->start();
    // A damaged entry is no line of the journal: only an intact one replaces what the pane
    // showed.
    if (crc32Stm(entry.body, 60) != entry.crc32) {
        logDebug(this, QStringLiteral("Debug event crc wrong"));
        m_damagedEntries.insert(index);
        if (last)
            endExport();
        return;
    }
    if (m_replacePane)
        clearPane();
    logDebug(this, QStringLiteral("Event: %1, type: %2, datatype: %3, datacount: %4")
                       .arg(index)
                       .arg(qFromLittleEndian<quint16>(entry.body + 2))
                       .arg(entry.body[4])
                       .arg(entry.body[5]));
    const QString line = entryLine(entry);
    // The last entry of an export still belongs in its file.
    if (m_shownEntries.contains(index)) {
        if (last)
            endExport();
        return;
    }
    m_shownEntries.insert(index);
    m_pane->appendPlainText(line);
    m_readText += line.toUtf8() + "\r\n";
    // The file holds each entry once, as the pane does.
    if (m_exporting) {
        m_exportText += line.toUtf8() + "\r\n";
        // The export stays open for later entries; what has arrived goes on disk meanwhile.
        if (!m_exportWrite->isActive())
            m_exportWrite->start();
        if (last)
            endExport();
    }
}

QString AssertLogView::saveDebugJournal()
{
    const QStringList documents =
        QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        return QString();
    // The proposed file name is the user's to see and keep: Russian like the rest.
    QString path = FileChooser::saveFileName(
        this, tr("Save debug journal"), documents.first() + QLatin1Char('/') + tr("Debug journal"),
        tr("Text (*.txt)"));
    if (!path.isEmpty() && !path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        path += QLatin1String(".txt");
    if (!path.isEmpty()) {
        // A file that cannot be written is told now; the file itself stays as it is.
        QSaveFile probe(path);
        if (!probe.open(QIODevice::WriteOnly)) {
            tellExportFailed(path, probe.errorString());
            return QString();
        }
        probe.cancelWriting();
    }
    if (m_streaming) {
        joinExport(path);
        return path;
    }
    endExport();
    m_exportPaths.clear();
    m_exportText.clear();
    if (!path.isEmpty())
        m_exportPaths.append(path);
    m_exporting = !path.isEmpty();
    m_exportAwaited = m_exporting;
    m_tellRead = false;
    if (!startRead())
        m_exportAwaited = false;
    return path;
}

// An export asked while the journal streams takes the lines this read has shown, then the
// rest as they come: the device is not asked a second time.
void AssertLogView::joinExport(const QString &path)
{
    if (path.isEmpty() || m_exportPaths.contains(path))
        return;
    if (m_exportPaths.isEmpty()) {
        m_exportText = m_replacePane ? QByteArray() : m_readText;
        m_exporting = true;
    }
    m_exportPaths.append(path);
    m_exportAwaited = true;
    if (!m_exportText.isEmpty() && !m_exportWrite->isActive())
        m_exportWrite->start();
}
