/*
 * In a thread of its own, reads with a ReadWaitMs timeout, queues each report and emits
 * dataReceived, until stop() or a failed read, which emits stopped. A paused thread stops reading
 * and blocks until stop(). start() joins a task that has ended and begins a fresh one.
 */
#include "link/HIDReader.h"

#include <QByteArray>

#include "app/Logger.h"
#include "link/HidBackend.h"
#include "link/ReportQueue.h"
#include "platform/Platform.h"

HIDReader::HIDReader(HidHandle *device, ReportQueue *queue, QObject *parent)
    : QObject(parent), m_device(device), m_queue(queue)
{
    logTrace(this, QStringLiteral("Created"));
}

HIDReader::~HIDReader()
{
    stop();
}

void HIDReader::start()
{
    if (m_task.joinable())
        m_task.join();
    m_stop.store(false);
    m_pause.store(false);
    m_running.store(true);
    m_task = std::thread([this] { run(); });
}

void HIDReader::pause()
{
    m_pause.store(true);
}

void HIDReader::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_pauseMutex);
        // The exchange makes a second stop(), such as the destructor's, return at once; the lock
        // keeps the notify from slipping between a paused task's check and its wait.
        if (m_stop.exchange(true))
            return;
    }
    m_stopped.notify_all();
    if (m_task.joinable())
        m_task.join();
}

void HIDReader::waitWhilePaused()
{
    std::unique_lock<std::mutex> lock(m_pauseMutex);
    m_stopped.wait(lock, [this] { return m_stop.load(); });
}

void HIDReader::run()
{
    Platform::nameThisThread("hid-reader");
    logTrace(this, QStringLiteral("Listening to HID device"));
    unsigned char buffer[65] = {};
    while (!m_stop.load()) {
        if (m_pause.load()) {
            waitWhilePaused();
            continue;
        }
        const int count =
            HidBackend::instance()->readTimeout(m_device, buffer, sizeof buffer, ReadWaitMs);
        if (count > 0) {
            const QByteArray report(reinterpret_cast<const char *>(buffer), count);
            m_queue->push(report);
            logTrace(this, QString::fromLatin1(report.toHex()));
            emit dataReceived();
        } else if (count < 0) {
            logWarning(this, QStringLiteral("Read failed!"));
            // Cleared before stopped is emitted, so a receiver already sees isRunning() false.
            m_running.store(false);
            emit stopped();
            return;
        }
    }
    m_running.store(false);
}
