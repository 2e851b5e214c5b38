#include "link/HIDConnection.h"

#include <vector>

#include "app/Logger.h"
#include "link/Crc.h"
#include "link/HIDPing.h"
#include "link/HIDReader.h"
#include "link/HIDWriter.h"
#include "link/HidBackend.h"

namespace {
constexpr int ReportHeaderSize = 5;
constexpr int CrcSize = 2;
constexpr int ShortLogLimit = 256;
constexpr int LoggedPrefix = 10;
} // namespace

HIDConnection::HIDConnection(const HidDeviceInfo &device, ushort pid, ushort vid)
    : m_productId(pid), m_vendorId(vid), m_lock(device.serialNumber), m_deviceInfo(device)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(ReaderPauseMs);
    connect(&m_settle, &QTimer::timeout, this, [this] { finishDeactivation(m_probeAfterSettle); });
}

HIDConnection::~HIDConnection()
{
    stopProbe();
    stopInputOutput();
    closeDevice();
    m_lock.release();
}

void HIDConnection::open()
{
    if (m_state == NoState || m_state == Opened || m_state == Deactivated)
        enterOpened();
}

void HIDConnection::activate()
{
    if (m_state == Opened || m_state == Deactivated)
        enterActive();
}

void HIDConnection::deactivate()
{
    if (m_state == Active)
        enterDeactivated(true);
}

void HIDConnection::close()
{
    enterClosed();
}

bool HIDConnection::isFree() const
{
    // Still held while a deactivation settles: the lock is ours, not another copy's.
    if (m_state == Active || m_lock.isHeld())
        return true;
    return !m_lock.isHeldElsewhere();
}

void HIDConnection::send(const QByteArray &message, quint64 number)
{
    if (m_state == Active && m_writer)
        m_writer->write(message, number);
}

bool HIDConnection::isWriterBusy() const
{
    return m_writer && m_writer->isBusy();
}

bool HIDConnection::isWriterIdle() const
{
    return !m_writer || m_writer->isIdle();
}

void HIDConnection::createWriter()
{
    // A writer runs only beside the reader of an active connection.
    if (m_writer || !m_device || m_state != Active)
        return;
    m_writer = new HIDWriter(m_device, this, m_nextWriterCounter);
    m_writer->setPayloadSize(m_payloadSize);
    watchWriter();
}

void HIDConnection::watchWriter()
{
    connect(m_writer, &HIDWriter::partTransmitted, this, &HIDConnection::partTransmitted);
    // Passed on from the writer's task at once: told later, the connection may no longer be
    // wired to anything.
    connect(m_writer, &HIDWriter::messageLost, this, &HIDConnection::messageLost,
            Qt::DirectConnection);
}

void HIDConnection::stopWriter()
{
    retireWriter(false);
}

void HIDConnection::retireWriter(bool sendQueued)
{
    if (!m_writer)
        return;
    if (sendQueued)
        m_writer->finish();
    else
        m_writer->stop();
    m_nextWriterCounter = m_writer->nextCounter();
    // What never went out is lost as surely as a message cut off in the middle.
    for (const HIDWriter::Numbered &unsent : m_writer->takeUnsent())
        emit messageLost(unsent.message, unsent.number);
    delete m_writer;
    m_writer = nullptr;
}

void HIDConnection::setPayloadSize(int size)
{
    if (size < 1 || size > HIDWriter::MaxPayloadSize) {
        logWarning(this, QStringLiteral("Payload size %1 refused: it must be 1..%2")
                             .arg(size)
                             .arg(HIDWriter::MaxPayloadSize));
        return;
    }
    m_payloadSize = size;
    if (m_writer)
        m_writer->setPayloadSize(size);
}

void HIDConnection::onReaderStopped()
{
    // A probe that failed on its way out may report again after the connection closed.
    if (m_state == Closed)
        return;
    if (m_state == Active)
        enterDeactivated(false);
    enterClosed();
    emit disconnected(this);
}

// ---- states ----

void HIDConnection::enterOpened()
{
    const QString serial = m_deviceInfo.serialNumber;
    if (serial.size() > MaxSerialLength) {
        m_state = Closed;
        return;
    }
    endSettle();
    stopProbe();
    closeDevice();

    std::vector<wchar_t> wideSerial(MaxSerialLength + 1, L'\0');
    serial.toWCharArray(wideSerial.data());
    HidBackend *backend = HidBackend::instance();
    HidHandle *device = backend->open(m_vendorId, m_productId, wideSerial.data());
    if (!device) {
        m_state = Closed;
        return;
    }
    std::vector<wchar_t> product(ProductStringLength, L'\0');
    if (backend->productString(device, product.data(), product.size()) != 0) {
        // Nothing may probe or use a device we cannot even name.
        logWarning(
            this, QStringLiteral("Product string of %1 cannot be read; device closed").arg(serial));
        backend->close(device);
        m_state = Closed;
        return;
    }
    backend->setNonBlocking(device, true);
    m_device = device;
    m_state = Opened;
    startProbe();
    emit connected();
}

void HIDConnection::enterActive()
{
    endSettle();
    if (!isFree() || !m_lock.acquire()) {
        // Another copy of the program uses the device: stay as we are.
        m_state = Opened;
        return;
    }
    stopProbe();
    m_reader = new HIDReader(m_device, &m_receivedReports, this);
    // Each activation starts a fresh run of message counters.
    m_nextWriterCounter = 0;
    m_writer = new HIDWriter(m_device, this);
    watchForRemoval(m_reader, &HIDReader::stopped);
    connect(m_reader, &HIDReader::dataReceived, this, &HIDConnection::onDataReceived,
            Qt::DirectConnection);
    watchWriter();
    m_reader->start();
    m_state = Active;
}

void HIDConnection::enterDeactivated(bool probe)
{
    m_state = Deactivated;
    if (m_reader) {
        m_reader->pause();
        // A reader whose read failed has nothing left to settle.
        if (m_reader->isRunning()) {
            m_probeAfterSettle = probe;
            m_settle.start();
            return;
        }
    }
    finishDeactivation(probe);
}

void HIDConnection::enterClosed()
{
    stopProbe();
    // Closing does not wait: the reader is paused and input and output stop at once.
    endSettle();
    if (m_reader)
        m_reader->pause();
    stopInputOutput();
    closeDevice();
    m_lock.release();
    m_state = Closed;
}

// ---- steps shared by the states ----

// A state entered while a deactivation settles ends the settling first: nothing may reopen,
// lock or close the device under a running reader and writer.
void HIDConnection::endSettle()
{
    if (m_settle.isActive())
        finishDeactivation(false);
}

void HIDConnection::finishDeactivation(bool probe)
{
    m_settle.stop();
    stopInputOutput();
    m_lock.release();
    if (probe)
        startProbe();
}

void HIDConnection::stopInputOutput()
{
    if (m_reader) {
        ++m_watcherGeneration;
        m_reader->stop();
        delete m_reader;
        m_reader = nullptr;
    }
    // What was handed over still goes out, e.g. the logout sent as the window closes.
    retireWriter(true);
}

void HIDConnection::startProbe()
{
    if (m_probe || !m_device)
        return;
    m_probe = new HIDPing(m_device);
    // Watched before it reads: a device already gone fails the very first read.
    watchForRemoval(m_probe, &HIDPing::disconnected);
    m_probe->start();
}

void HIDConnection::stopProbe()
{
    if (m_probe)
        ++m_watcherGeneration;
    delete m_probe;
    m_probe = nullptr;
}

void HIDConnection::closeDevice()
{
    if (!m_device)
        return;
    HidBackend::instance()->close(m_device);
    m_device = nullptr;
}

template <typename Watcher, typename Signal>
void HIDConnection::watchForRemoval(Watcher *watcher, Signal removed)
{
    // The report comes queued from the watcher's thread and may arrive after that
    // watcher has been replaced, e.g. by the reader of a fresh activation; only the
    // current watcher's report counts.
    const quint64 generation = ++m_watcherGeneration;
    connect(watcher, removed, this, [this, generation] {
        if (generation == m_watcherGeneration)
            onReaderStopped();
    });
}

// ---- reassembly, in the reader's thread ----

void HIDConnection::onDataReceived()
{
    QByteArray report;
    while (m_receivedReports.tryPop(report)) {
        if (report.size() < ReportHeaderSize) {
            logWarning(this, QStringLiteral("report of %1 bytes dropped: shorter than its header")
                                 .arg(report.size()));
            continue;
        }
        const auto *bytes = reinterpret_cast<const quint8 *>(report.constData());
        const quint8 counter = bytes[1];
        const quint16 index = quint16(bytes[2] | (bytes[3] << 8));
        const int length = qMin<int>(bytes[4], report.size() - ReportHeaderSize);
        const QByteArray payload = report.mid(ReportHeaderSize, length);

        if (index == 0) {
            m_messageBuffer.clear();
            m_messageCounter = counter;
            m_lastPartIndex = 0;
            m_messageBuffer.append(payload);
        } else if (index == HIDWriter::LastPartIndex) {
            if (counter != m_messageCounter) {
                m_messageBuffer.clear();
                m_messageCounter = counter;
            }
            m_messageBuffer.append(payload);
            m_lastPartIndex = HIDWriter::LastPartIndex;
            checkMessage();
        } else if (counter == m_messageCounter && int(index) == int(m_lastPartIndex) + 1) {
            m_lastPartIndex = index;
            m_messageBuffer.append(payload);
        } else {
            logWarning(this, QStringLiteral("wrong message part received"));
            m_messageBuffer.clear();
            return;
        }
    }
}

void HIDConnection::checkMessage()
{
    if (m_messageBuffer.size() < CrcSize) {
        logWarning(this, QStringLiteral("broken message: %1 bytes, shorter than its CRC")
                             .arg(m_messageBuffer.size()));
        m_messageBuffer.clear();
        emit messageDamaged();
        return;
    }
    const int size = m_messageBuffer.size() - CrcSize;
    const auto *tail = reinterpret_cast<const quint8 *>(m_messageBuffer.constData() + size);
    const quint16 received = quint16(tail[0] | (tail[1] << 8));
    const QByteArray message = m_messageBuffer.left(size);
    m_messageBuffer.clear();
    const quint16 computed = crc16Of(message);

    if (received == computed) {
        if (message.size() < ShortLogLimit) {
            logTrace(this,
                     QStringLiteral("message received: ") + QString::fromLatin1(message.toHex()));
        } else {
            logTrace(this, QStringLiteral("message received: too long to display"));
            logTrace(this, QString::fromLatin1(message.left(LoggedPrefix).toHex()));
        }
        emit messageReceived(message);
        return;
    }
    if (message.size() < ShortLogLimit)
        logTrace(this, QString::fromLatin1(message.toHex()));
    logWarning(this, QStringLiteral("broken crc. Expected: %2 received: %1")
                         .arg(received, 0, 16)
                         .arg(computed, 0, 16));
    emit messageDamaged();
}
