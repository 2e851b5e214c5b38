#include "link/HidapiBackend.h"

#include <chrono>
#include <condition_variable>

#include "link/HidWriteAck.h"

namespace {

using Clock = std::chrono::steady_clock;

class HidapiHandle : public HidHandle
{
public:
    explicit HidapiHandle(hid_device *device) : device(device) {}

    hid_device *const device;
    // Held for every library call on the device.
    std::mutex mutex;
    QString writeError; // guarded by mutex

    // A waiting read wakes when a write has gone out: its answer is due.
    std::mutex writesMutex;
    std::condition_variable wroteOne;
    quint64 writes = 0;          // guarded by writesMutex
    Clock::time_point lastWrite; // guarded by writesMutex
};

HidapiHandle *handleOf(HidHandle *device)
{
    return static_cast<HidapiHandle *>(device);
}

QString fromWide(const wchar_t *text)
{
    return text ? QString::fromWCharArray(text) : QString();
}

HidDeviceInfo copyOf(const hid_device_info &record)
{
    HidDeviceInfo info;
    info.path = QString::fromLocal8Bit(record.path);
    info.vendorId = record.vendor_id;
    info.productId = record.product_id;
    info.hasSerialNumber = record.serial_number != nullptr;
    info.serialNumber = fromWide(record.serial_number);
    info.releaseNumber = record.release_number;
    info.manufacturer = fromWide(record.manufacturer_string);
    info.product = fromWide(record.product_string);
    info.usagePage = record.usage_page;
    info.usage = record.usage;
    info.interfaceNumber = record.interface_number;
    return info;
}

} // namespace

HidapiCalls HidapiCalls::library()
{
    HidapiCalls calls;
    calls.init = hid_init;
    calls.exit = hid_exit;
    calls.enumerate = hid_enumerate;
    calls.freeEnumeration = hid_free_enumeration;
    calls.open = hid_open;
    calls.close = hid_close;
    calls.productString = hid_get_product_string;
    calls.setNonBlocking = hid_set_nonblocking;
    calls.readTimeout = hid_read_timeout;
    calls.write = hid_write;
    calls.error = hid_error;
    return calls;
}

HidapiBackend::HidapiBackend(const HidapiCalls &calls) : m_calls(calls)
{
    m_calls.init();
}

HidapiBackend::~HidapiBackend()
{
    m_calls.exit();
}

QVector<HidDeviceInfo> HidapiBackend::enumerate(ushort vendorId, ushort productId)
{
    std::lock_guard<std::mutex> lock(m_libraryMutex);
    QVector<HidDeviceInfo> records;
    hid_device_info *first = m_calls.enumerate(vendorId, productId);
    for (hid_device_info *record = first; record; record = record->next)
        records.append(copyOf(*record));
    m_calls.freeEnumeration(first);
    return records;
}

HidHandle *HidapiBackend::open(ushort vendorId, ushort productId, const wchar_t *serialNumber)
{
    std::lock_guard<std::mutex> lock(m_libraryMutex);
    hid_device *device = m_calls.open(vendorId, productId, serialNumber);
    return device ? new HidapiHandle(device) : nullptr;
}

void HidapiBackend::close(HidHandle *device)
{
    if (!device)
        return;
    std::lock_guard<std::mutex> lock(m_libraryMutex);
    m_calls.close(handleOf(device)->device);
    delete device;
}

int HidapiBackend::productString(HidHandle *device, wchar_t *text, std::size_t maxLength)
{
    HidapiHandle *handle = handleOf(device);
    std::lock_guard<std::mutex> lock(handle->mutex);
    return m_calls.productString(handle->device, text, maxLength);
}

int HidapiBackend::setNonBlocking(HidHandle *device, bool nonBlocking)
{
    HidapiHandle *handle = handleOf(device);
    std::lock_guard<std::mutex> lock(handle->mutex);
    return m_calls.setNonBlocking(handle->device, nonBlocking ? 1 : 0);
}

int HidapiBackend::read(HidHandle *device, unsigned char *data, std::size_t length)
{
    HidapiHandle *handle = handleOf(device);
    std::lock_guard<std::mutex> lock(handle->mutex);
    return m_calls.readTimeout(handle->device, data, length, 0);
}

int HidapiBackend::readTimeout(HidHandle *device, unsigned char *data, std::size_t length,
                               int milliseconds)
{
    HidapiHandle *handle = handleOf(device);
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        const int count = read(device, data, length);
        if (count != 0)
            return count;
        const Clock::time_point now = Clock::now();
        if (now >= deadline)
            return 0;
        std::unique_lock<std::mutex> lock(handle->writesMutex);
        if (now - handle->lastWrite < std::chrono::milliseconds(AnsweringMs)) {
            handle->wroteOne.wait_until(lock,
                                        std::min(deadline, now + std::chrono::milliseconds(1)));
        } else {
            const quint64 seen = handle->writes;
            handle->wroteOne.wait_until(lock, deadline, [&] { return handle->writes != seen; });
        }
    }
}

int HidapiBackend::writeVoDelay(HidHandle *device, const unsigned char *data, std::size_t length,
                                unsigned char *context)
{
    HidapiHandle *handle = handleOf(device);
    int result;
    {
        std::lock_guard<std::mutex> lock(handle->mutex);
        result =
            hid_write_vo_delay(handle->device, data, length, context, m_calls.write, m_calls.error);
        // Taken now: the next read would drop the library's text.
        handle->writeError = result == -1 ? fromWide(m_calls.error(handle->device)) : QString();
    }
    {
        std::lock_guard<std::mutex> lock(handle->writesMutex);
        ++handle->writes;
        handle->lastWrite = Clock::now();
    }
    handle->wroteOne.notify_all();
    return result;
}

int HidapiBackend::writeCheckAck(HidHandle *device, unsigned char *context)
{
    HidapiHandle *handle = handleOf(device);
    std::lock_guard<std::mutex> lock(handle->mutex);
    return hid_write_check_ack(handle->device, context);
}

QString HidapiBackend::errorText(HidHandle *device)
{
    HidapiHandle *handle = handleOf(device);
    std::lock_guard<std::mutex> lock(handle->mutex);
    return handle->writeError;
}
