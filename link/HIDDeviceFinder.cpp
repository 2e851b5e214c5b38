/*
 * Runs a background thread that enumerates HID devices for each product id every ScanPeriodMs and
 * emits newDeviceConnected once for each serial number it has not seen. m_mutex guards m_stop,
 * m_knownSerials and m_forgetCount, which the GUI thread and the scan thread share. A condition
 * variable lets the destructor wake the sleeping thread. forget lets a serial be announced again.
 */
#include "link/HIDDeviceFinder.h"

#include <chrono>

#include "app/Logger.h"
#include "link/HidBackend.h"
#include "platform/Platform.h"

HIDDeviceFinder::HIDDeviceFinder(QObject *parent) : QObject(parent)
{
    // HidDeviceInfo is registered so the signal, emitted from the scan thread, can be queued to
    // receivers in other threads.
    qRegisterMetaType<HidDeviceInfo>("HidDeviceInfo");
    logDebug(this, QStringLiteral("Created"));
}

HIDDeviceFinder::~HIDDeviceFinder()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The flag is set under the mutex before the notify, so the wait predicate sees it and
        // join returns.
        m_stop = true;
    }
    m_wakeUp.notify_all();
    if (m_task.joinable())
        m_task.join();
}

void HIDDeviceFinder::init()
{
    // A second call while the thread runs does nothing.
    if (m_task.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = false;
    }
    m_task = std::thread([this] { run(); });
}

void HIDDeviceFinder::onDisableFindTimer()
{
    // Only logs under the lock; no scan state changes.
    std::lock_guard<std::mutex> lock(m_mutex);
    logDebug(this, tr("Disable HID device find timer"));
}

void HIDDeviceFinder::onEnableFindTimer()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    logDebug(this, tr("Enable HID device find timer"));
}

void HIDDeviceFinder::forget(const QString &serial)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_knownSerials.removeOne(serial);
    // A scan that enumerated before the device went away must not announce it again.
    ++m_forgetCount;
}

bool HIDDeviceFinder::isValidSerialNumber(const QString &serial)
{
    if (serial.isEmpty())
        return false;
    for (const QChar c : serial) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    }
    bool ok = false;
    // After the digit check, this rejects hex strings too large for qlonglong, e.g. seventeen
    // digits.
    serial.toLongLong(&ok, 16);
    return ok;
}

void HIDDeviceFinder::run()
{
    Platform::nameThisThread("hid-finder");
    for (;;) {
        for (const ushort productId : ProductIds)
            scan(VendorId, productId);
        std::unique_lock<std::mutex> lock(m_mutex);
        // Returns early when stop is set; otherwise a timeout starts the next scan.
        if (m_wakeUp.wait_for(lock, std::chrono::milliseconds(ScanPeriodMs),
                              [this] { return m_stop; }))
            return;
    }
}

void HIDDeviceFinder::scan(ushort vendorId, ushort productId)
{
    quint64 forgetCountBefore;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The count is read before enumerating, so a forget during enumeration can be detected.
        forgetCountBefore = m_forgetCount;
    }
    const QVector<HidDeviceInfo> records = HidBackend::instance()->enumerate(vendorId, productId);
    for (const HidDeviceInfo &record : records) {
        // Records like this are logged and skipped on every scan while the device stays plugged.
        if (!record.hasSerialNumber || !isValidSerialNumber(record.serialNumber)) {
            logError(this, tr("Device hang, please reconnect."));
            continue;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        // A forget during this scan abandons the rest of it, and the next period enumerates
        // afresh.
        if (m_stop || m_forgetCount != forgetCountBefore)
            return;
        if (m_knownSerials.contains(record.serialNumber))
            continue;
        logDebug(this, tr("New device connected: %1").arg(record.serialNumber));
        logDebug(this, tr("VID: %1  PID: %2").arg(record.vendorId).arg(record.productId));
        logDebug(this, tr("Manufacturer: %1").arg(record.manufacturer));
        logDebug(this, tr("Product: %1").arg(record.product));
        emit newDeviceConnected(record, productId, vendorId);
        // The serial is recorded under the lock, so later scans skip it until forget removes it.
        m_knownSerials.append(record.serialNumber);
    }
}
