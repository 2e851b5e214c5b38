/*
 * Simulates one device on the bus at report level: host reports are reassembled into messages,
 * checked against their CRC-16 and handed to a handler in the object's thread, while answers are
 * split into 65-byte reports. Each report is [3][message counter][part index LE, 0xFFFF for the
 * last][payload length][payload], padded with zeros. All state is guarded by the bus's lock: the
 * setters take it themselves, and the Locked methods are called by the bus with it held. The
 * counts set by the fault setters are used up one report or message at a time.
 */
#include "sim/SimDevice.h"

#include <QMetaObject>

#include "link/Crc.h"
#include "sim/SimBus.h"

namespace {
constexpr int ReportSize = 65;
constexpr int HeaderSize = 5;
constexpr quint16 LastPart = 0xFFFF;

// Pads short reports with zeros and cuts longer ones, so every report is 65 bytes.
QByteArray padded(QByteArray report)
{
    if (report.size() < ReportSize)
        report.append(QByteArray(ReportSize - report.size(), '\0'));
    return report.left(ReportSize);
}
} // namespace

SimDevice::SimDevice(const QString &serial, const QString &product, ushort productId,
                     QObject *parent)
    : QObject(parent), m_serial(serial), m_product(product), m_productId(productId)
{
}

SimDevice::~SimDevice()
{
    // The bus pointer is read under the lock and unplug is called after the lock is released.
    SimBus *bus = nullptr;
    {
        std::lock_guard<std::mutex> guard(SimBus::lock());
        bus = m_bus;
    }
    if (bus)
        bus->unplug(this);
}

bool SimDevice::isPlugged() const
{
    std::lock_guard<std::mutex> guard(SimBus::lock());
    return m_bus != nullptr;
}

void SimDevice::setMessageHandler(std::function<void(const QByteArray &)> handler)
{
    std::lock_guard<std::mutex> guard(SimBus::lock());
    m_handler = std::move(handler);
}

void SimDevice::sendMessage(const QByteArray &message)
{
    std::lock_guard<std::mutex> guard(SimBus::lock());
    if (!m_bus)
        return;
    const QList<QByteArray> reports = frameLocked(message);
    int sent = 0;
    for (const QByteArray &report : reports) {
        // With the setting at n, only the first n reports are queued before the unplug: n = 1 and
        // a three-report answer leave one report queued; the setting is used once and reset to -1.
        if (m_unplugDuringMessage >= 0 && sent == m_unplugDuringMessage)
            break;
        m_bus->queueToHostLocked(this, report);
        ++sent;
    }
    if (m_unplugDuringMessage >= 0) {
        m_unplugDuringMessage = -1;
        m_bus->unplugLocked(this);
    }
}

void SimDevice::sendReport(const QByteArray &report)
{
    std::lock_guard<std::mutex> guard(SimBus::lock());
    if (m_bus)
        m_bus->queueToHostLocked(this, padded(report));
}

void SimDevice::setPayloadSize(int size)
{
    std::lock_guard<std::mutex> guard(SimBus::lock());
    // Capped so that the five header bytes and the payload fit in one report: at most 60.
    m_payloadSize = qBound(1, size, ReportSize - HeaderSize);
}

void SimDevice::setAckPolls(int polls)
{
    std::lock_guard<std::mutex> guard(SimBus::lock());
    m_ackPolls = qBound(0, polls, 255);
}

void SimDevice::failStartCalls(int reports)
{
    std::lock_guard<std::mutex> guard(SimBus::lock());
    m_startFailures = reports;
}

void SimDevice::failChecks(int reports)
{
    std::lock_guard<std::mutex> guard(SimBus::lock());
    m_checkFailures = reports;
}

void SimDevice::withholdAcks(int reports)
{
    std::lock_guard<std::mutex> guard(SimBus::lock());
    m_withheldAcks = reports;
}

void SimDevice::breakCrcOfNextMessages(int messages)
{
    std::lock_guard<std::mutex> guard(SimBus::lock());
    m_brokenCrcMessages = messages;
}

void SimDevice::reorderNextMessages(int messages)
{
    std::lock_guard<std::mutex> guard(SimBus::lock());
    m_reorderedMessages = messages;
}

void SimDevice::unplugAfterHostReports(int reports)
{
    std::lock_guard<std::mutex> guard(SimBus::lock());
    m_unplugAfterHostReports = reports;
}

void SimDevice::unplugDuringNextMessage(int reportsSent)
{
    std::lock_guard<std::mutex> guard(SimBus::lock());
    m_unplugDuringMessage = reportsSent;
}

void SimDevice::faultNextMessageOf(quint8 operation, LinkFault fault, int part, int passing)
{
    std::lock_guard<std::mutex> guard(SimBus::lock());
    m_faultOperation = operation;
    m_fault = fault;
    // Negative part and passing counts are read as 0; tracking is reset and m_faultEvery cleared,
    // so this call replaces any earlier fault.
    m_faultPart = qMax(0, part);
    m_faultPassing = qMax(0, passing);
    m_faultEvery = false;
    m_inFaultedMessage = false;
    m_inPassingMessage = false;
    m_faultedMessageReports = 0;
}

bool SimDevice::chosenForFaultLocked(const QByteArray &report)
{
    if (m_faultOperation < 0 || report.size() <= HeaderSize)
        return false;
    const quint16 part = quint16(quint8(report.at(2)) | (quint8(report.at(3)) << 8));
    // A message starts at part 0, or at a last part while no message is being followed, which is a
    // message of one report.
    const bool starts =
        part == 0 || (part == LastPart && !m_inFaultedMessage && !m_inPassingMessage);
    if (starts) {
        // The operation is the first payload byte, right after the header.
        m_inFaultedMessage = quint8(report.at(HeaderSize)) == quint8(m_faultOperation);
        // A matching message is let through while passing messages remain, and the count drops by
        // one.
        m_inPassingMessage = m_inFaultedMessage && m_faultPassing > 0;
        if (m_inPassingMessage) {
            --m_faultPassing;
            m_inFaultedMessage = false;
        }
        m_faultedMessageReports = 0;
    }
    if (part == LastPart)
        m_inPassingMessage = false;
    if (!m_inFaultedMessage)
        return false;
    // Reports of the faulted message are counted from 0: with part 1 and passing 1, the first
    // matching message passes and report 1 of the second is chosen.
    const bool chosen = m_faultedMessageReports++ == m_faultPart;
    // A message that ends before reaching the part meets no fault, and the fault stays armed for
    // the next message of the operation.
    if (part == LastPart)
        m_inFaultedMessage = false;
    if (chosen) {
        // Once chosen, a one-off fault is disarmed; faultEveryMessageOf keeps it armed.
        if (!m_faultEvery)
            m_faultOperation = -1;
        m_inFaultedMessage = false;
    }
    return chosen;
}

void SimDevice::faultEveryMessageOf(quint8 operation, LinkFault fault, int part)
{
    // faultNextMessageOf takes the lock itself and clears m_faultEvery, so the flag is set
    // afterwards under a second lock.
    faultNextMessageOf(operation, fault, part);
    std::lock_guard<std::mutex> guard(SimBus::lock());
    m_faultEvery = true;
}

void SimDevice::failOpen(bool fail)
{
    std::lock_guard<std::mutex> guard(SimBus::lock());
    m_failOpen = fail;
}

void SimDevice::failProductString(bool fail)
{
    std::lock_guard<std::mutex> guard(SimBus::lock());
    m_failProductString = fail;
}

void SimDevice::setInterfaceCount(int count)
{
    std::lock_guard<std::mutex> guard(SimBus::lock());
    m_interfaceCount = qMax(1, count);
}

QList<QByteArray> SimDevice::hostReports() const
{
    std::lock_guard<std::mutex> guard(SimBus::lock());
    return m_hostReports;
}

QList<QByteArray> SimDevice::receivedMessages() const
{
    std::lock_guard<std::mutex> guard(SimBus::lock());
    return m_receivedMessages;
}

int SimDevice::brokenMessages() const
{
    std::lock_guard<std::mutex> guard(SimBus::lock());
    return m_brokenMessages;
}

void SimDevice::clearRecords()
{
    std::lock_guard<std::mutex> guard(SimBus::lock());
    m_hostReports.clear();
    m_receivedMessages.clear();
    m_brokenMessages = 0;
}

SimDevice::Outcome SimDevice::takeHostReportLocked(const QByteArray &report, bool &unplugNow)
{
    // Every report is recorded, lost ones included.
    m_hostReports.append(report);
    Outcome outcome = Outcome::Accepted;
    const LinkFault fault = m_fault;
    // The chosen report of a faulted message bypasses the check and acknowledgement counts and the
    // unplug countdown.
    if (chosenForFaultLocked(report)) {
        if (fault == LinkFault::FailedWrite)
            return Outcome::Lost;
        if (fault == LinkFault::NoAcknowledgement)
            return Outcome::NeverAcknowledged;
        // An Unplug fault lets the report through to reassembly before the device goes.
        assembleLocked(report);
        unplugNow = true;
        return outcome;
    }
    // Check failures are used up before withheld acknowledgements; a report lost either way never
    // reaches reassembly, so its message breaks at the next part.
    if (m_checkFailures > 0) {
        --m_checkFailures;
        outcome = Outcome::Lost;
    } else if (m_withheldAcks > 0) {
        --m_withheldAcks;
        outcome = Outcome::NeverAcknowledged;
    } else {
        assembleLocked(report);
    }
    // Counts every report that met no chosen fault, lost ones included, and unplugs when it
    // reaches 0.
    if (m_unplugAfterHostReports > 0 && --m_unplugAfterHostReports == 0)
        unplugNow = true;
    return outcome;
}

void SimDevice::assembleLocked(const QByteArray &report)
{
    // Too short to hold a header: counted broken, and any message being collected is dropped.
    if (report.size() < HeaderSize) {
        ++m_brokenMessages;
        m_collecting = false;
        return;
    }
    const auto *bytes = reinterpret_cast<const quint8 *>(report.constData());
    const quint8 counter = bytes[1];
    const quint16 part = quint16(bytes[2] | (bytes[3] << 8));
    // The stated length is clamped to the bytes the report holds.
    const int length = qMin<int>(bytes[4], report.size() - HeaderSize);
    const QByteArray payload = report.mid(HeaderSize, length);

    if (part == 0) {
        if (m_collecting)
            ++m_brokenMessages; // the previous message never got its last part
        m_buffer = payload;
        m_collectingCounter = counter;
        m_nextPart = 1;
        m_collecting = true;
        return;
    }
    if (part == LastPart) {
        // A last part carrying the counter of the message being collected ends it; otherwise it is
        // taken as a message of one report on its own.
        if (m_collecting && counter == m_collectingCounter) {
            m_buffer.append(payload);
        } else {
            if (m_collecting)
                ++m_brokenMessages;
            m_buffer = payload;
        }
        m_collecting = false;
        // The last two bytes are the CRC-16 of the bytes before them, low byte first.
        if (m_buffer.size() < 2) {
            ++m_brokenMessages;
            return;
        }
        const QByteArray message = m_buffer.left(m_buffer.size() - 2);
        const auto *tail =
            reinterpret_cast<const quint8 *>(m_buffer.constData()) + m_buffer.size() - 2;
        if (crc16Of(message) != quint16(tail[0] | (tail[1] << 8))) {
            ++m_brokenMessages;
            return;
        }
        deliverLocked(message);
        return;
    }
    // A middle part is kept only in order and with the same counter; any other drops the message
    // and counts it broken, and its later middle parts are ignored until a part 0 or a last part.
    if (m_collecting && counter == m_collectingCounter && part == m_nextPart) {
        m_buffer.append(payload);
        ++m_nextPart;
        return;
    }
    if (m_collecting)
        ++m_brokenMessages;
    m_collecting = false;
}

void SimDevice::deliverLocked(const QByteArray &message)
{
    m_receivedMessages.append(message);
    QMetaObject::invokeMethod(
        this,
        [this, message] {
            // The handler is copied under the lock and called after it is released, in this
            // object's thread, so it may call sendMessage, which takes the same non-recursive
            // mutex; it runs before messageReceived is emitted.
            std::function<void(const QByteArray &)> handler;
            {
                std::lock_guard<std::mutex> guard(SimBus::lock());
                handler = m_handler;
            }
            if (handler)
                handler(message);
            emit messageReceived(message);
        },
        Qt::QueuedConnection);
}

QList<QByteArray> SimDevice::frameLocked(const QByteArray &message)
{
    QByteArray data = message;
    // The CRC-16 goes at the end of the message; flipping bits of the last byte breaks it.
    crc16Append(data);
    if (m_brokenCrcMessages > 0) {
        --m_brokenCrcMessages;
        data[data.size() - 1] = char(data.at(data.size() - 1) ^ 0x5A);
    }
    // One counter value per message, wrapping after 255.
    const quint8 counter = m_counter++;
    QList<QByteArray> reports;
    // A 100-byte message plus its CRC is 102 bytes: part 0 carries 60 and the last part, index
    // 0xFFFF, carries 42. A message that fits one report is sent as a single last part, and an
    // empty one still sends its two CRC bytes.
    for (int offset = 0, part = 0; offset < data.size(); offset += m_payloadSize, ++part) {
        const int length = qMin(m_payloadSize, data.size() - offset);
        const bool last = offset + length >= data.size();
        const quint16 index = last ? LastPart : quint16(part);
        QByteArray report;
        report.append(char(3));
        report.append(char(counter));
        report.append(char(index & 0xFF));
        report.append(char(index >> 8));
        report.append(char(length));
        report.append(data.mid(offset, length));
        reports.append(padded(report));
    }
    // With three or more reports the second and third swap places; two reports swap with each
    // other.
    if (m_reorderedMessages > 0) {
        --m_reorderedMessages;
        if (reports.size() >= 3)
            reports.swapItemsAt(1, 2);
        else if (reports.size() == 2)
            reports.swapItemsAt(0, 1);
    }
    return reports;
}
