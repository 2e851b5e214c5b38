/*
 * Holds the device's event journal as a two-level Qt item model and runs the read that fills it.
 * Top-level rows are kept sorted by event number, largest first; report entries are kept per
 * parent event number and shown as that row's children. The read starts with readAllJournal, takes
 * the ring's tail in journalTail, then takes cells one by one in eventLoaded, moving a cursor down
 * the ring until every cell has arrived. One single-shot timer, checkReadProgress, asks again for
 * the tail or from the cursor when nothing was heard, and gives up after StallRetries requests in
 * a row.
 */
#include "journal/Journal.h"

#include "app/Logger.h"
#include "app/ModalAnswerer.h"
#include "app/Overmind.h"
#include "journal/JournalInfoDialog.h"
#include "link/Crc.h"
#include "link/Protocol.h"
#include "pages/settings/DeviceSettings.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {
// The CRC covers the first 244 bytes of the entry body.
constexpr int CrcCovered = 244;
constexpr int UserNameAt = 16;
constexpr int UserNameSize = 96;
constexpr int BodyAt = 112;
constexpr int SourceAt = 239;

// Two BCD digits of the word: units in the 4 bits at shift, tens in the bits above them cut by
// tensMask; a byte 0x59 at shift 8 with mask 0x7 gives 10*5+9 = 59.
quint32 bcd(quint32 word, int shift, quint32 tensMask)
{
    return 10 * ((word >> (shift + 4)) & tensMask) + ((word >> shift) & 0xF);
}
} // namespace

// Year digits sit in bits 16..23 and count from 2000, month in bits 8..15 and day in bits 0..7;
// digits out of range give an invalid QDate.
QDate dateFromRtc(quint32 word)
{
    const int year = 2000 + int(bcd(word, 16, 0xF));
    const int month = int(bcd(word, 8, 0x1));
    const int day = int(bcd(word, 0, 0x3));
    return QDate(year, month, day);
}

// Hours sit in bits 16..23, minutes in bits 8..15 and seconds in bits 0..7; 0x00235959 gives
// 23:59:59, and out-of-range digits give an invalid QTime.
QTime timeFromRtc(quint32 word)
{
    return QTime(int(bcd(word, 16, 0x3)), int(bcd(word, 8, 0x7)), int(bcd(word, 0, 0x7)), 0);
}

Journal::Journal(Protocol *protocol, QObject *parent) : QAbstractItemModel(parent)
{
    m_protocol = protocol;
    // One bit per ring cell index: eventLoaded tests and sets these to drop cells that come twice.
    m_rows.reserve(65535);
    m_delivered.resize(65536);
    m_readTimer.setSingleShot(true);
    connect(&m_readTimer, &QTimer::timeout, this, &Journal::checkReadProgress);
    if (m_protocol) {
        // A unique connection keeps a repeated connect of the same pair from delivering each entry
        // twice.
        connect(m_protocol, &Protocol::journalEntry, this, &Journal::eventLoaded,
                Qt::UniqueConnection);
        connect(m_protocol, &Protocol::journalTail, this, &Journal::journalTail,
                Qt::UniqueConnection);
        connect(m_protocol, &Protocol::journalReadComplete, this, &Journal::journalReadComplete,
                Qt::UniqueConnection);
        connect(m_protocol, &Protocol::journalReadRefused, this, &Journal::onReadRefused,
                Qt::UniqueConnection);
    }
}

// ---- model shape ----

QModelIndex Journal::index(int row, int column, const QModelIndex &parent) const
{
    // hasIndex checks the row against rowCount(parent), so a child index is made only for a row
    // the parent has.
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    if (!parent.isValid())
        return createIndex(row, column, TopLevelId);
    // A child index carries its parent's row as the internal id; top-level ones carry TopLevelId.
    if (parent.internalId() == TopLevelId && parent.row() < m_rows.size())
        return createIndex(row, column, quintptr(parent.row()));
    return QModelIndex();
}

QModelIndex Journal::parent(const QModelIndex &index) const
{
    if (!index.isValid() || index.internalId() == TopLevelId)
        return QModelIndex();
    // The child's internal id is the parent's row, which gives the parent back directly.
    return createIndex(int(index.internalId()), 0, TopLevelId);
}

int Journal::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_rows.size();
    if (parent.internalId() != TopLevelId || parent.row() >= m_rows.size())
        return 0;
    // Children are found through the parent's event number, not its row, so they survive the row
    // moving when newer entries are inserted above it.
    const auto children = m_children.constFind(eventNumber(m_rows.at(parent.row()).entry));
    return children == m_children.constEnd() ? 0 : children->size();
}

int Journal::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

// The pointer points into m_rows or m_children and is good only until the next insert or clear.
const Journal::Row *Journal::rowAt(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    if (index.internalId() == TopLevelId)
        return index.row() < m_rows.size() ? &m_rows.at(index.row()) : nullptr;
    const int parentRow = int(index.internalId());
    if (parentRow >= m_rows.size())
        return nullptr;
    const auto children = m_children.constFind(eventNumber(m_rows.at(parentRow).entry));
    if (children == m_children.constEnd() || index.row() >= children->size())
        return nullptr;
    return &children->at(index.row());
}

QVariant Journal::data(const QModelIndex &index, int role) const
{
    const Row *row = rowAt(index);
    if (!row)
        return QVariant();
    const s_FullJournalEventIsp2 &entry = row->entry;
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0:
            // The device counts from 0; the column shows it from 1.
            return QString::number(quint32(eventNumber(entry) + 1));
        case 1:
            return dateText(entry);
        case 2:
            return timeText(entry);
        case 3:
            return sourceText(entry);
        case 4:
            return descriptionText(entry);
        default:
            return QVariant();
        }
    }
    if (role == Qt::ToolTipRole)
        return infoText(entry);
    // One text with every column, for matching a row as a whole.
    if (role == Qt::UserRole)
        return QStringLiteral("%1 %2 %3 %4 %5")
            .arg(eventNumber(entry))
            .arg(dateText(entry), timeText(entry), sourceText(entry), descriptionText(entry));
    return QVariant();
}

QVariant Journal::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        switch (section) {
        case 0:
            return tr("Num");
        case 1:
            return tr("Date");
        case 2:
            return tr("Time");
        case 3:
            return tr("Source");
        case 4:
            return tr("Description");
        default:
            break;
        }
    }
    return QAbstractItemModel::headerData(section, orientation, role);
}

// ---- entry fields ----

quint32 Journal::eventNumber(const s_FullJournalEventIsp2 &entry)
{
    return qFromLittleEndian<quint32>(entry.body);
}

quint8 Journal::sourceCode(const s_FullJournalEventIsp2 &entry)
{
    return entry.body[SourceAt];
}

const quint8 *Journal::body(const s_FullJournalEventIsp2 &entry)
{
    return entry.body + BodyAt;
}

QString Journal::fieldText(const quint8 *field, int size)
{
    // The field ends at its first NUL byte, or at size bytes when it has none.
    const auto *end = static_cast<const quint8 *>(std::memchr(field, 0, size_t(size)));
    const int length = end ? int(end - field) : size;
    return QString::fromUtf8(reinterpret_cast<const char *>(field), length);
}

QString Journal::userName(const s_FullJournalEventIsp2 &entry)
{
    return fieldText(entry.body + UserNameAt, UserNameSize);
}

QDateTime Journal::eventDateTime(const s_FullJournalEventIsp2 &entry)
{
    const QDate date = dateFromRtc(qFromLittleEndian<quint32>(entry.body + 12));
    const QTime time = timeFromRtc(qFromLittleEndian<quint32>(entry.body + 8));
    // A date or time the device filled with bad digits gives a null QDateTime, so dateText and
    // timeText are empty for that entry.
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    int offset = 0;
    if (Overmind *overmind = Overmind::instance())
        if (DeviceSettings *settings = overmind->deviceSettings())
            offset = settings->tzOffset();
    // The offset is in seconds and comes from the device settings, so shown times follow the
    // device's zone rather than the PC's.
    return QDateTime(date, time, Qt::UTC).toOffsetFromUtc(offset);
}

QString Journal::dateText(const s_FullJournalEventIsp2 &entry)
{
    return eventDateTime(entry).toString(QStringLiteral("dd.MM.yyyy"));
}

QString Journal::timeText(const s_FullJournalEventIsp2 &entry)
{
    return eventDateTime(entry).toString(QStringLiteral("hh:mm:ss"));
}

QString Journal::infoText(const s_FullJournalEventIsp2 &entry)
{
    return sourceText(entry) + QLatin1Char('\n') + tr("Data ") + dateText(entry) +
           QLatin1Char(' ') + timeText(entry) + QLatin1Char('\n') +
           QStringLiteral("____________________________\n\n") + descriptionText(entry);
}

QString Journal::eventInfoText(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return QString();
    return infoText(m_rows.at(row).entry);
}

namespace {
void runInfoDialog(const QString &text)
{
    JournalInfoDialog dialog(text);
    // While ModalAnswerer is active, the request is answered in place of running the dialog.
    if (ModalAnswerer::isActive()) {
        ModalAnswerer::Request request;
        request.kind = QStringLiteral("dialog");
        request.title = dialog.windowTitle();
        request.text = text;
        ModalAnswerer::answer(request);
        return;
    }
    // The dialog is registered before exec so the controller knows it is open.
    if (Overmind *overmind = Overmind::instance())
        overmind->registerDialog(&dialog);
    dialog.exec();
}
} // namespace

void Journal::showEventInfo(int row)
{
    const QString text = eventInfoText(row);
    // eventInfoText is empty only for a row out of range, so this is the range check.
    if (!text.isEmpty())
        runInfoDialog(text);
}

void Journal::showEventInfo(const QModelIndex &index)
{
    if (const Row *row = rowAt(index))
        runInfoDialog(infoText(row->entry));
}

QString Journal::eventText(EventIdx idx, int number)
{
    Overmind *overmind = Overmind::instance();
    const Journal *journal = overmind ? overmind->journal() : nullptr;
    if (!journal)
        return QString();
    // Only top-level rows are searched, and the first one with this cell index is used; number is
    // the caller's and is shown from 1.
    for (const Row &row : journal->m_rows) {
        if (row.idx != idx)
            continue;
        return QStringLiteral("№%1 [%2 %3]   %4   %5")
            .arg(number + 1)
            .arg(dateText(row.entry), timeText(row.entry), sourceText(row.entry),
                 descriptionText(row.entry));
    }
    return QString();
}

// ---- reading ----

// The read runs from here: a device that never tells its tail ends it like a stalled stream.
void Journal::readAllJournal()
{
    // Clearing the list also clears the delivered bits and count, so nothing of an earlier read
    // counts toward this one.
    m_ringSize = FullRingSize;
    clearList();
    m_awaitingTail = true;
    // Late tails are taken again: only the first tail after a retry marks the later ones stale.
    m_tailsStale = false;
    m_stallRetries = 0;
    m_heard = false;
    // If no tail comes, checkReadProgress asks for it again on each timeout.
    m_readTimer.start(m_stallTimeoutMs);
    if (!m_reading) {
        m_reading = true;
        emit loadingStarted();
    }
}

void Journal::journalTail(EventIdx tail)
{
    if (m_tailsStale) {
        logDebug(this, QStringLiteral("A late journal tail ignored"));
        return;
    }
    // A tail that answers after a retry may be followed by answers to the earlier requests: once
    // this one is taken, those are ignored until the next readAllJournal.
    m_tailsStale = m_awaitingTail && m_stallRetries > 0;
    m_lastIndex = EventIdx(tail - 1);
    logDebug(this, QStringLiteral("Journal tail received"));
    m_tail = tail;
    m_awaitingTail = false;
    // A tail restarts the count, so cells from before it are read again.
    m_delivered.fill(false);
    m_arrived = 0;
    // The cursor is the next cell the read expects: the one below the tail, the top of the
    // ring for a tail of 0, whatever an earlier read left.
    m_cursor = (tail == 0 ? m_ringSize : quint32(tail)) - 1;
    m_stallRetries = 0;
    m_heard = false;
    if (!m_reading) {
        m_reading = true;
        emit loadingStarted();
    }
    m_readTimer.start(m_stallTimeoutMs);
    if (m_protocol)
        m_protocol->readJournalFromIndex(tail);
}

void Journal::load()
{
    // Entries that arrive without a read get the shorter LoadWaitMs wait; a timer already running
    // is left as it is.
    if (!m_readTimer.isActive())
        m_readTimer.start(LoadWaitMs);
    m_heard = false;
    m_reading = true;
    emit loadingStarted();
}

void Journal::journalReadComplete(EventIdx)
{
    logDebug(this, QStringLiteral("Journal read complete"));
    finishReading();
}

void Journal::eventLoaded(EventIdx idx, const s_FullJournalEventIsp2 &entry)
{
    m_heard = true;
    // A cell asked for again after a stall may come twice: it counts and shows once.
    if (m_delivered.testBit(idx)) {
        logError(this, QStringLiteral("The message is duplicated id = %1").arg(idx));
        return;
    }
    m_delivered.setBit(idx);
    const quint32 crc = crc32Stm(entry.body, CrcCovered);
    if (crc == entry.crc32) {
        logDebug(this, QStringLiteral("Journal event loaded.  idx=%1  EventId=%2")
                           .arg(idx)
                           .arg(eventNumber(entry)));
        // Report entries go under the row whose event number they name; the rest become top-level
        // rows.
        if (sourceCode(entry) == SourceReport)
            insertChild(idx, entry);
        else
            insertTopLevel(idx, entry);
    } else {
        logDebug(this, QStringLiteral("Journal event CRC wrong: idx=%1").arg(idx));
    }

    // The cursor moves down one cell per arrival and wraps from 0 to the top of the ring.
    m_cursor = (m_cursor == 0 ? m_ringSize : m_cursor) - 1;
    // The read is whole once every cell of the ring has come, the oldest included.
    ++m_arrived;
    // Truncation keeps this below 100 until m_arrived equals the ring size, so only the ring's
    // last cell finishes the read.
    const int percent = int(double(m_arrived) / double(m_ringSize) * 100.0);
    emit loadingProgress(percent);
    if (m_reading) {
        // The timer is not restarted per entry: m_heard marks the activity and checkReadProgress
        // rearms on it, so one timeout covers the whole period.
        m_stallRetries = 0;
        if (!m_readTimer.isActive())
            m_readTimer.start(m_stallTimeoutMs);
    }
    if (percent == 100) {
        logDebug(this, QStringLiteral("Journal read 100%"));
        finishReading();
    }
}

void Journal::insertTopLevel(EventIdx idx, const s_FullJournalEventIsp2 &entry)
{
    // The first entry arriving outside a read marks loading as started; cell 0 does not.
    if (m_rows.isEmpty() && idx != 0 && !m_reading) {
        if (!m_readTimer.isActive())
            m_readTimer.start(LoadWaitMs);
        m_reading = true;
        emit loadingStarted();
    }
    if (!m_rows.isEmpty()) {
        // A cell equal to the last inserted is dropped at once; above m_lastIndex the whole list
        // is searched for it.
        if (m_rows.constLast().idx == idx) {
            logError(this, QStringLiteral("The message is duplicated id = %1").arg(idx));
            return;
        }
        if (idx > m_lastIndex) {
            for (const Row &row : qAsConst(m_rows)) {
                if (row.idx == idx) {
                    logError(this,
                             QStringLiteral("The new message is duplicated id = %1").arg(idx));
                    return;
                }
            }
        }
    }
    const quint32 number = eventNumber(entry);
    // Rows run from the largest number down; an equal number goes in front of its peers.
    const auto at =
        std::lower_bound(m_rows.begin(), m_rows.end(), number, [](const Row &row, quint32 value) {
            // With a greater-than test, lower_bound gives the first row not larger than the new
            // number: with [9, 7, 7, 3], a new 7 goes to position 1, before both 7s.
            return eventNumber(row.entry) > value;
        });
    const int position = int(at - m_rows.begin());
    beginInsertRows(QModelIndex(), position, position);
    m_rows.insert(position, Row{idx, entry});
    endInsertRows();
    emit dataChanged(index(position, 0), index(position, ColumnCount - 1));
    logFailedLogin(entry);
}

void Journal::insertChild(EventIdx idx, const s_FullJournalEventIsp2 &entry)
{
    // The parent's event number is the first 4 bytes of the entry's body.
    const quint32 parentNumber = qFromLittleEndian<quint32>(body(entry));
    // Indexing creates the parent's list when this is its first child.
    QVector<Row> &children = m_children[parentNumber];
    if (!children.isEmpty()) {
        if (children.constLast().idx == idx) {
            logError(this, QStringLiteral("The message is duplicated id = %1").arg(idx));
            return;
        }
        if (idx > m_lastIndex) {
            for (const Row &row : qAsConst(children)) {
                if (row.idx == idx) {
                    logError(this,
                             QStringLiteral("The new message is duplicated id = %1").arg(idx));
                    return;
                }
            }
        }
    }
    const int childRow = children.size();
    int parentRow = -1;
    for (int row = 0; row < m_rows.size(); ++row) {
        if (eventNumber(m_rows.at(row).entry) == parentNumber) {
            parentRow = row;
            break;
        }
    }
    // With no parent row yet, the child is stored with no model signals; rowCount finds it by
    // number once the parent row is inserted.
    if (parentRow < 0) {
        children.append(Row{idx, entry});
        return;
    }
    // The new child is the last of the parent's list, so its row is the old size.
    beginInsertRows(index(parentRow, 0), childRow, childRow);
    children.append(Row{idx, entry});
    endInsertRows();
}

// The warning goes to the log once, when the entry arrives, not at every repaint.
void Journal::logFailedLogin(const s_FullJournalEventIsp2 &entry)
{
    constexpr quint8 SourceAuth = 10;
    constexpr quint8 LoginFailed = 4;
    // Source 10 with first body byte 4 is the failed login that goes to the log.
    if (sourceCode(entry) == SourceAuth && body(entry)[0] == LoginFailed)
        logWarning(this, describeAuthEvent(entry));
}

void Journal::finishReading()
{
    m_readTimer.stop();
    m_awaitingTail = false;
    // loadingFinished is sent once per read: a second finish finds m_reading already false.
    if (!m_reading)
        return;
    m_reading = false;
    emit loadingFinished();
}

void Journal::checkReadProgress()
{
    if (!m_reading)
        return;
    // Entries came since the last timeout: the read goes on and the retry count is left to
    // eventLoaded.
    if (m_heard) {
        m_heard = false;
        m_readTimer.start(m_stallTimeoutMs);
        return;
    }
    if (m_awaitingTail && m_stallRetries < StallRetries && m_protocol) {
        ++m_stallRetries;
        logWarning(this, QStringLiteral("No journal tail, asking again (%1 of %2)")
                             .arg(m_stallRetries)
                             .arg(StallRetries));
        m_readTimer.start(m_stallTimeoutMs);
        m_protocol->readJournalTail();
        return;
    }
    if (!m_awaitingTail && m_stallRetries < StallRetries && m_protocol) {
        ++m_stallRetries;
        // The request names the cell above the one expected, as journalTail does with the tail; a
        // cursor at the top of the ring gives 0, which is sent as the ring size.
        const EventIdx from = EventIdx((m_cursor + 1) % m_ringSize);
        logWarning(this, QStringLiteral("Journal read stalled, asking again from idx=%1 (%2 of %3)")
                             .arg(from)
                             .arg(m_stallRetries)
                             .arg(StallRetries));
        m_readTimer.start(m_stallTimeoutMs);
        m_protocol->readJournalFromIndex(from == 0 ? EventIdx(m_ringSize) : from);
        return;
    }
    // StallRetries requests in a row brought nothing: the read fails.
    abortReading(tr("The device stopped sending the journal; the journal read was not completed. "
                    "Please read it again."));
}

void Journal::onReadRefused(quint16 code)
{
    abortReading(tr("The device refused to send the journal; the journal read was not "
                    "completed.\n%1")
                     .arg(Protocol::firmwareUpdateErrorString(code)));
}

void Journal::abortReading(const QString &message)
{
    // A tail still awaited may answer later; it is ignored rather than restarting a read that has
    // failed.
    if (m_awaitingTail)
        m_tailsStale = true;
    m_awaitingTail = false;
    // Nothing is told when no read is running.
    if (!m_reading)
        return;
    logError(this, message);
    emit loadingFailed(message);
    finishReading();
}

void Journal::clearList()
{
    m_delivered.fill(false);
    m_arrived = 0;
    if (!m_rows.isEmpty()) {
        beginRemoveRows(QModelIndex(), 0, m_rows.size() - 1);
        m_rows.clear();
        // Children are dropped inside the removal bracket, so views never see them without their
        // parents.
        m_children.clear();
        endRemoveRows();
    } else {
        m_children.clear();
    }
}

void Journal::clear()
{
    // The local list is dropped at once, without waiting for the device's answer.
    if (m_protocol)
        m_protocol->clearJournal();
    clearList();
}
