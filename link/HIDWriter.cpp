/*
 * write() puts each message on a queue, headed by its number, and a thread of its own takes the
 * messages in order. sendMessage appends the CRC-16, split cuts the result into reports, and each
 * report is written and then polled for its acknowledgement. A message that fails, or is cut short
 * by stopping, comes back through messageLost with its number. stop() ends the task after the
 * current report; finish() lets the task empty the queue until DrainLimitMs passes. m_unsent
 * counts messages handed over and not yet done, and isIdle reads it.
 */
#include "link/HIDWriter.h"

#include <QDebug>
#include <QtEndian>

#include <chrono>

#include "app/Logger.h"
#include "link/Crc.h"
#include "link/HidBackend.h"
#include "platform/Platform.h"

HIDWriter::HIDWriter(HidHandle *device, QObject *parent, quint8 firstCounter)
    : QObject(parent), m_device(device), m_counter(firstCounter)
{
    m_task = std::thread([this] { run(); });
}

HIDWriter::~HIDWriter()
{
    if (!m_stop.load())
        stop();
    m_queue.clear();
}

// The number travels in front of the message through the queue, so the two never part.
void HIDWriter::write(const QByteArray &message, quint64 number)
{
    // The item is 8 bytes of number, little-endian, then the message: number 1 gives 01 followed
    // by seven zero bytes, then the message bytes.
    QByteArray item(int(sizeof(number)), '\0');
    qToLittleEndian(number, item.data());
    item.append(message);
    // Counted before it is queued, so the count already includes the message when the task takes
    // it.
    ++m_unsent;
    m_queue.push(item);
}

HIDWriter::Numbered HIDWriter::unpacked(const QByteArray &item)
{
    Numbered numbered;
    if (item.size() < int(sizeof(numbered.number)))
        return numbered;
    numbered.number = qFromLittleEndian<quint64>(item.constData());
    numbered.message = item.mid(int(sizeof(numbered.number)));
    return numbered;
}

void HIDWriter::setPayloadSize(int size)
{
    if (size < 1 || size > MaxPayloadSize) {
        logWarning(this, QStringLiteral("Payload size %1 refused: it must be 1..%2")
                             .arg(size)
                             .arg(MaxPayloadSize));
        return;
    }
    m_payloadSize.store(size);
    qDebug() << "HIDWriter::setPayloadSize payloadSize =" << size;
}

void HIDWriter::stop()
{
    m_stop.store(true);
    endTask();
}

void HIDWriter::finish()
{
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(DrainLimitMs);
    // Kept as a tick count so it fits in an atomic the task can read. It is stored before
    // m_draining is set, so stopping() never pairs draining with the initial deadline of 0.
    m_drainDeadline.store(deadline.time_since_epoch().count());
    m_draining.store(true);
    endTask();
    // Set only after the task has ended, so it does not cut the drain short; the destructor then
    // skips stop().
    m_stop.store(true);
}

void HIDWriter::endTask()
{
    m_queue.wake();
    if (m_task.joinable())
        m_task.join();
}

bool HIDWriter::stopping() const
{
    if (m_stop.load())
        return true;
    if (!m_draining.load())
        return false;
    // Past the deadline a draining writer behaves as stopped: the message in progress is abandoned
    // after its current report.
    return std::chrono::steady_clock::now().time_since_epoch().count() > m_drainDeadline.load();
}

bool HIDWriter::isBusy() const
{
    return !m_queue.isEmpty() && m_busy.load();
}

qint64 HIDWriter::reportCount(qint64 messageSize, int payloadSize)
{
    if (messageSize <= 0 || payloadSize < 1 || payloadSize > MaxPayloadSize)
        return 0;
    // Ceiling division: 121 bytes at 60 per report take 3 reports, 120 bytes take 2.
    return (messageSize + payloadSize - 1) / payloadSize;
}

QList<QByteArray> HIDWriter::split(const QByteArray &message, quint8 counter, int payloadSize)
{
    QList<QByteArray> reports;
    const qint64 parts = reportCount(message.size(), payloadSize);
    // Beyond MaxParts the 16-bit index would run out, so nothing is produced.
    if (parts < 1 || parts > MaxParts)
        return reports;

    int offset = 0;
    quint16 index = 0;
    // Each report is ReportId, counter, index low byte and high byte, payload length, then the
    // payload. The strict comparison leaves 1..payloadSize bytes for the last part: 120 bytes at
    // 60 give one part indexed 0 and a last part of 60.
    while (message.size() - offset > payloadSize) {
        QByteArray report;
        report.reserve(ReportSize);
        report.append(char(ReportId));
        report.append(char(counter));
        report.append(char(index & 0xFF));
        report.append(char(index >> 8));
        report.append(char(payloadSize));
        report.append(message.constData() + offset, payloadSize);
        reports.append(report);
        offset += payloadSize;
        ++index;
    }
    const int rest = message.size() - offset;
    QByteArray last;
    last.reserve(ReportSize);
    last.append(char(ReportId));
    last.append(char(counter));
    last.append(char(0xFF));
    last.append(char(0xFF));
    last.append(char(rest));
    last.append(message.constData() + offset, rest);
    reports.append(last);
    return reports;
}

void HIDWriter::run()
{
    Platform::nameThisThread("hid-writer");
    // Every report waits at least a millisecond; the system's default timer granularity
    // would add to each wait, and so to every upload.
    const Platform::FineSleeps fineSleeps;
    for (;;) {
        // m_busy is cleared only when the queue is empty as the task goes to take the next item,
        // and it is set again once takeNext returns.
        m_busy.store(!m_queue.isEmpty());
        Numbered next;
        const bool taken = takeNext(next);
        m_busy.store(true);
        // Checked after taking, so a message taken as the task ends is reported as lost instead of
        // vanishing.
        if (stopping()) {
            if (taken)
                emit messageLost(next.message, next.number);
            return;
        }
        if (taken) {
            if (!sendMessage(next.message))
                emit messageLost(next.message, next.number);
            else
                settleAfter(next.message);
            --m_unsent;
        } else if (m_draining.load()) {
            return;
        }
    }
}

// The device takes the next message only a moment after it set its clock: a record sent
// right behind the clock would not be applied.
void HIDWriter::settleAfter(const QByteArray &message)
{
    if (message.isEmpty() || quint8(message.at(0)) != ClockOperation)
        return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ClockSettleMs);
    // Slept in 5 ms steps, so a stop is noticed within about that time rather than after the whole
    // settle time.
    while (!stopping() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// While draining, nothing more is waited for: the queue as it stands is all there is to send.
bool HIDWriter::takeNext(Numbered &next)
{
    QByteArray item;
    const bool taken = m_draining.load() ? m_queue.tryPop(item) : m_queue.waitAndPop(item);
    if (taken)
        next = unpacked(item);
    return taken;
}

QList<HIDWriter::Numbered> HIDWriter::takeUnsent()
{
    QList<Numbered> unsent;
    QByteArray item;
    while (m_queue.tryPop(item))
        unsent.append(unpacked(item));
    return unsent;
}

// True when every report of the message was written and acknowledged.
bool HIDWriter::sendMessage(QByteArray message)
{
    if (!m_device) {
        logError(this, QStringLiteral("Write error. Device not connected: "));
        return false;
    }
    // Checked before the CRC is appended; the flag hides every report's payload in the trace.
    const bool secret = !message.isEmpty() && quint8(message.at(0)) == LoginOperation;
    crc16Append(message);
    const int payload = m_payloadSize.load();
    const QList<QByteArray> reports = split(message, m_counter.load(), payload);
    if (reports.isEmpty()) {
        logError(this, QStringLiteral("Message of %1 bytes refused: it needs more than %2 reports")
                           .arg(message.size())
                           .arg(MaxParts));
        return false;
    }
    // The counter advances only for a message that was split; being 8-bit, it wraps from 255 to 0.
    ++m_counter;
    logTrace(this, QStringLiteral("Sending message, packets count: %1").arg(reports.size()));

    const int total = reports.size();
    int done = 0;
    for (const QByteArray &report : reports) {
        const bool written = sendReport(report, secret);
        ++done;
        if (!written) {
            // The device drops a message with a gap in its parts, so the rest is useless.
            if (done < total) {
                logError(this, QStringLiteral("Message abandoned: %1 of %2 reports not sent")
                                   .arg(total - done)
                                   .arg(total));
            }
            return false;
        }
        // Progress is reported every 100 reports and at the end: 250 reports give 100, 200 and 250
        // of 250.
        if (done % 100 == 0 || done == total)
            emit partTransmitted(done, total);
        if (stopping() && done < total) {
            logError(this, QStringLiteral("Message abandoned: %1 of %2 reports not sent")
                               .arg(total - done)
                               .arg(total));
            return false;
        }
    }
    return true;
}

bool HIDWriter::sendReport(QByteArray report, bool secret)
{
    // The first poll's millisecond counts from here, so preparing the report is not added
    // to it; right after an acknowledgement it counts from when that poll was due, so the
    // wake-up delay of every poll is not added to every report either.
    const auto now = std::chrono::steady_clock::now();
    // With an acknowledged poll due at T and this call at T plus 0.3 ms, the first poll comes at T
    // plus 1 ms; at T plus 2 ms it counts from now instead.
    const auto started = now - m_paceFrom < std::chrono::milliseconds(1) ? m_paceFrom : now;
    report.append(QByteArray(ReportSize - report.size(), '\0'));
    if (secret) {
        logTrace(this, QStringLiteral("writing: %1 (login payload hidden) size: %2")
                           .arg(QString::fromLatin1(report.left(HeaderSize).toHex()))
                           .arg(ReportSize));
    } else {
        logTrace(this, QStringLiteral("writing: %1 size: %2")
                           .arg(QString::fromLatin1(report.toHex()))
                           .arg(ReportSize));
    }

    unsigned char context[HidWriteContextSize] = {};
    // Reset for each report, so every report gets the full AckPolls polls.
    m_attemptsLeft = AckPolls;
    const auto *data = reinterpret_cast<const unsigned char *>(report.constData());
    if (HidBackend::instance()->writeVoDelay(m_device, data, ReportSize, context) == -1) {
        logWriteError();
        return false;
    }
    return waitForAcknowledgement(context, started);
}

bool HIDWriter::waitForAcknowledgement(unsigned char *context,
                                       std::chrono::steady_clock::time_point started)
{
    int result = -1;
    auto pollAt = started + std::chrono::milliseconds(1);
    while (m_attemptsLeft > 0 && !stopping()) {
        const auto due = pollAt;
        std::this_thread::sleep_until(due);
        // The next poll counts from after this wake-up, so polls are at least 1 ms apart and
        // AckPolls polls span at least about two seconds.
        pollAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(1);
        result = HidBackend::instance()->writeCheckAck(m_device, context);
        --m_attemptsLeft;
        if (result != -1) {
            m_paceFrom = due;
            break;
        }
    }
    // Still -1 after all polls means the device never answered; when stopping ended the polling,
    // no freeze is reported.
    if (result == -1) {
        if (stopping())
            return false;
        emit hidFreeze();
        qDebug() << "hidFreeze wait timeout over";
        logError(this, QStringLiteral("hidFreeze wait timeout over"));
        logWriteError();
        return false;
    }
    if (result == -2) {
        logWriteError();
        return false;
    }
    return true;
}

void HIDWriter::logWriteError()
{
    logError(this, QStringLiteral("write error: ") + HidBackend::instance()->errorText(m_device));
}
