/*
 * In a thread of its own, reads one report from the device and drops it, then waits PeriodMs,
 * until it is destroyed or a read returns -1, which emits disconnected and ends the thread.
 */
#include "link/HIDPing.h"

#include <chrono>

#include "link/HidBackend.h"
#include "platform/Platform.h"

HIDPing::HIDPing(HidHandle *device) : m_device(device) {}

HIDPing::~HIDPing()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wakeUp.notify_all();
    if (m_task.joinable())
        m_task.join();
}

void HIDPing::start()
{
    if (!m_task.joinable())
        m_task = std::thread([this] { run(); });
}

void HIDPing::run()
{
    Platform::nameThisThread("hid-ping");
    unsigned char buffer[65] = {};
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stop) {
        // Unlocked while reading, so the destructor can set m_stop without waiting for the read.
        lock.unlock();
        const int result = HidBackend::instance()->read(m_device, buffer, sizeof buffer);
        lock.lock();
        if (result == -1) {
            emit disconnected();
            return;
        }
        m_wakeUp.wait_for(lock, std::chrono::milliseconds(PeriodMs), [this] { return m_stop; });
    }
}
