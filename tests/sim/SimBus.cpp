/*
 * Simulates a HID transport for tests and installs itself as the HID backend while it exists.
 * SimDevice objects plugged into the bus appear in enumerate, and open gives each caller its own
 * Handle. Host writes pass through writeVoDelay to the device, which decides whether a report is
 * accepted, lost or never acknowledged; the outcome is stored in the caller's context bytes, which
 * writeCheckAck later polls. Device-to-host reports are copied into every handle open on that
 * device with a paced due time and taken out by readLocked. All buses share one static mutex and
 * one condition variable, which guard every device, handle and counter here.
 */
#include "sim/SimBus.h"

#include <QByteArray>
#include <QScopeGuard>

#include <chrono>
#include <cstring>
#include <deque>

#include "sim/SimDevice.h"

namespace {
// Returned by writeCheckAck as the acknowledged length once a pending write completes.
constexpr int ReportSize = 65;

// Kept in context[0]; the values start at 1, so a zeroed context, like Lost, falls to
// writeCheckAck's default and reads as -2.
enum AckState : unsigned char
{
    Pending = 1,
    Lost = 2,
    NeverAcknowledged = 3,
};
} // namespace

class SimBus::Handle : public HidHandle
{
public:
    // Set to null when the device is unplugged; the handle stays listed until close.
    SimDevice *device = nullptr;
    // input and due run in step: due[i] is when input[i] may be read.
    std::deque<QByteArray> input;
    bool dead = false;
    bool nonBlocking = false;
    QString error;
    // When each queued report reaches the host: one per interval, like USB frames.
    std::deque<std::chrono::steady_clock::time_point> due;
    // The slot given to the last queued report; the epoch default lets the first report be due at
    // once.
    std::chrono::steady_clock::time_point lastDue{};
};

std::mutex &SimBus::lock()
{
    // A function-local static, shared by every SimBus instance and created on first use.
    static std::mutex mutex;
    return mutex;
}

std::condition_variable &SimBus::readable()
{
    static std::condition_variable condition;
    return condition;
}

SimBus::SimBus()
{
    // The destructor uninstalls the backend before tearing down devices and handles.
    HidBackend::install(this);
}

SimBus::~SimBus()
{
    HidBackend::install(nullptr);
    std::lock_guard<std::mutex> guard(lock());
    // Devices outlive the bus, so their back pointers are cleared; plug can then attach them to
    // another bus.
    for (SimDevice *device : qAsConst(m_devices))
        device->m_bus = nullptr;
    m_devices.clear();
    qDeleteAll(m_handles);
    m_handles.clear();
}

void SimBus::plug(SimDevice *device)
{
    std::lock_guard<std::mutex> guard(lock());
    // A device already on this or another bus is left as it is.
    if (device->m_bus)
        return;
    device->m_bus = this;
    // A device that comes back starts from a clean slate, like after a USB reset.
    device->m_collecting = false;
    device->m_buffer.clear();
    device->m_counter = 0;
    m_devices.append(device);
}

void SimBus::unplug(SimDevice *device)
{
    std::lock_guard<std::mutex> guard(lock());
    unplugLocked(device);
}

void SimBus::unplugLocked(SimDevice *device)
{
    // Only a device plugged into this bus is removed; a second unplug does nothing.
    if (device->m_bus != this)
        return;
    device->m_bus = nullptr;
    m_devices.removeOne(device);
    for (Handle *handle : qAsConst(m_handles)) {
        if (handle->device == device) {
            handle->device = nullptr;
            // Reads on this handle return what is still queued, then -1; the notify below wakes
            // readers blocked on it.
            handle->dead = true;
        }
    }
    readable().notify_all();
}

void SimBus::addStrayRecord(const HidDeviceInfo &record)
{
    std::lock_guard<std::mutex> guard(lock());
    // Stray records show up in matching enumerations but can never be opened, since open only
    // searches plugged devices.
    m_strayRecords.append(record);
}

int SimBus::openHandleCount(const SimDevice *device) const
{
    std::lock_guard<std::mutex> guard(lock());
    int count = 0;
    for (const Handle *handle : m_handles)
        count += handle->device == device ? 1 : 0;
    return count;
}

int SimBus::enumerationCount() const
{
    std::lock_guard<std::mutex> guard(lock());
    return m_enumerations;
}

QVector<HidDeviceInfo> SimBus::enumerate(ushort vendorId, ushort productId)
{
    std::lock_guard<std::mutex> guard(lock());
    // Counted on every call, even one that matches nothing.
    ++m_enumerations;
    QVector<HidDeviceInfo> records;
    for (const SimDevice *device : qAsConst(m_devices)) {
        if (device->VendorId != vendorId || device->productId() != productId)
            continue;
        // One record per interface: a device with serial A and two interfaces gives /sim/A/0 and
        // /sim/A/1.
        for (int interface = 0; interface < device->m_interfaceCount; ++interface) {
            HidDeviceInfo record;
            record.path = QStringLiteral("/sim/%1/%2").arg(device->serial()).arg(interface);
            record.vendorId = vendorId;
            record.productId = productId;
            record.serialNumber = device->serial();
            record.hasSerialNumber = true;
            record.manufacturer = QStringLiteral("Simulated");
            record.product = device->product();
            record.interfaceNumber = interface;
            records.append(record);
        }
    }
    for (const HidDeviceInfo &record : qAsConst(m_strayRecords)) {
        if (record.vendorId == vendorId && record.productId == productId)
            records.append(record);
    }
    return records;
}

HidHandle *SimBus::open(ushort vendorId, ushort productId, const wchar_t *serialNumber)
{
    const QString serial = QString::fromWCharArray(serialNumber);
    std::lock_guard<std::mutex> guard(lock());
    // The interface is ignored: the first plugged device with matching vendor, product and serial
    // is opened, and each open gets a separate handle.
    for (SimDevice *device : qAsConst(m_devices)) {
        if (device->VendorId != vendorId || device->productId() != productId ||
            device->serial() != serial)
            continue;
        if (device->m_failOpen)
            return nullptr;
        auto *handle = new Handle;
        handle->device = device;
        m_handles.append(handle);
        return handle;
    }
    return nullptr;
}

void SimBus::close(HidHandle *device)
{
    std::lock_guard<std::mutex> guard(lock());
    auto *handle = static_cast<Handle *>(device);
    // Handles this bus does not list, such as ones already closed, are not deleted.
    if (m_handles.removeOne(handle))
        delete handle;
}

int SimBus::productString(HidHandle *device, wchar_t *text, std::size_t maxLength)
{
    std::lock_guard<std::mutex> guard(lock());
    auto *handle = static_cast<Handle *>(device);
    if (!handle->device || handle->device->m_failProductString || maxLength == 0) {
        handle->error = QStringLiteral("product string unavailable");
        return -1;
    }
    // Leaves room for the terminator: with maxLength 4 the product "Panel" is written as "Pan"
    // plus L'\0'.
    const QString product = handle->device->product().left(int(maxLength) - 1);
    const int written = product.toWCharArray(text);
    text[written] = L'\0';
    return 0;
}

int SimBus::setNonBlocking(HidHandle *device, bool nonBlocking)
{
    std::lock_guard<std::mutex> guard(lock());
    static_cast<Handle *>(device)->nonBlocking = nonBlocking;
    return 0;
}

int SimBus::read(HidHandle *device, unsigned char *data, std::size_t length)
{
    auto *handle = static_cast<Handle *>(device);
    std::unique_lock<std::mutex> guard(lock());
    // Non-blocking handles poll once (0 ms); blocking handles wait without limit (-1).
    return readLocked(guard, handle, data, length, handle->nonBlocking ? 0 : -1);
}

int SimBus::readTimeout(HidHandle *device, unsigned char *data, std::size_t length,
                        int milliseconds)
{
    std::unique_lock<std::mutex> guard(lock());
    return readLocked(guard, static_cast<Handle *>(device), data, length, milliseconds);
}

int SimBus::readLocked(std::unique_lock<std::mutex> &guard, Handle *handle, unsigned char *data,
                       std::size_t length, int milliseconds)
{
    using Clock = std::chrono::steady_clock;
    // Counted under the lock, which the waits below give up and take back.
    ++m_readsInProgress;
    // Runs on every return path so the count never stays raised.
    const auto done = qScopeGuard([this] { --m_readsInProgress; });
    auto ready = [handle] {
        // A dead handle counts as ready even with queued reports not yet due.
        return handle->dead || (!handle->input.empty() && Clock::now() >= handle->due.front());
    };
    // Without input wait for it; with input held back by pacing, wait for its turn.
    const auto deadline = milliseconds < 0 ? Clock::time_point::max()
                                           : Clock::now() + std::chrono::milliseconds(milliseconds);
    // A timeout of 0 never waits; the loop also absorbs spurious wake-ups by checking again.
    while (milliseconds != 0 && !ready() && Clock::now() < deadline) {
        // With nothing queued, wait for a notify; with a queued report, wake at its due time or
        // the deadline, whichever comes first.
        if (handle->input.empty() && milliseconds < 0)
            readable().wait(guard);
        else if (handle->input.empty())
            readable().wait_until(guard, deadline);
        else
            readable().wait_until(guard, std::min(deadline, handle->due.front()));
    }
    if (!ready())
        return 0;

    // Queued reports come before the unplug error, so data queued before an unplug is still
    // delivered.
    if (!handle->input.empty()) {
        const QByteArray report = handle->input.front();
        handle->input.pop_front();
        handle->due.pop_front();
        ++m_reportsToHost;
        // Excess bytes are dropped: a 65-byte report read into 64 bytes gives 64, and the last
        // byte is lost.
        const std::size_t count = qMin<std::size_t>(length, std::size_t(report.size()));
        memcpy(data, report.constData(), count);
        return int(count);
    }
    if (handle->dead) {
        handle->error = QStringLiteral("device unplugged");
        return -1;
    }
    return 0;
}

int SimBus::writeVoDelay(HidHandle *device, const unsigned char *data, std::size_t length,
                         unsigned char *context)
{
    std::lock_guard<std::mutex> guard(lock());
    auto *handle = static_cast<Handle *>(device);
    if (handle->dead || !handle->device) {
        handle->error = QStringLiteral("device unplugged");
        return -1;
    }
    SimDevice *target = handle->device;
    // Each remaining start failure fails one write without the report reaching the device.
    if (target->m_startFailures > 0) {
        --target->m_startFailures;
        handle->error = QStringLiteral("simulated start failure");
        return -1;
    }
    const QByteArray report(reinterpret_cast<const char *>(data), int(length));
    bool unplugNow = false;
    // The device may ask to be unplugged; that happens only after the outcome is stored in the
    // context.
    switch (target->takeHostReportLocked(report, unplugNow)) {
    case SimDevice::Outcome::Accepted: {
        context[0] = Pending;
        // The number of extra polls that return -1 before success, capped so it fits in one byte.
        context[1] = quint8(qMin(target->m_ackPolls, 255));
        // With pacing the acknowledgement waits for the report's slot on the link.
        const auto now = std::chrono::steady_clock::now();
        // Acknowledgements are spaced bus-wide: with a 1 ms interval, two writes at the same
        // moment are acknowledged at now and now + 1 ms.
        const auto ackAt = std::max(now, m_lastHostAck + m_reportInterval);
        m_lastHostAck = ackAt;
        const qint64 ticks = ackAt.time_since_epoch().count();
        // The due time occupies context bytes 4..11, so the context must hold at least 12 bytes.
        memcpy(context + 4, &ticks, sizeof ticks);
        break;
    }
    case SimDevice::Outcome::Lost:
        context[0] = Lost;
        handle->error = QStringLiteral("simulated write failure");
        break;
    case SimDevice::Outcome::NeverAcknowledged:
        context[0] = NeverAcknowledged;
        handle->error = QStringLiteral("simulated missing acknowledgement");
        break;
    }
    if (unplugNow)
        unplugLocked(target);
    // Lost and unacknowledged writes still return 0 here; they only fail when writeCheckAck is
    // polled.
    return 0;
}

int SimBus::writeCheckAck(HidHandle *, unsigned char *context)
{
    std::lock_guard<std::mutex> guard(lock());
    switch (context[0]) {
    case Pending: {
        qint64 ticks = 0;
        memcpy(&ticks, context + 4, sizeof ticks);
        const std::chrono::steady_clock::time_point ackAt{
            std::chrono::steady_clock::duration(ticks)};
        // Before the due time the write still reads as pending (-1).
        if (std::chrono::steady_clock::now() < ackAt)
            return -1;
        // With ackPolls 2 and the due time passed, polls return -1, -1, then 65.
        if (context[1] > 0) {
            --context[1];
            return -1;
        }
        return ReportSize;
    }
    case NeverAcknowledged:
        return -1;
    default:
        return -2;
    }
}

QString SimBus::errorText(HidHandle *device)
{
    std::lock_guard<std::mutex> guard(lock());
    return static_cast<Handle *>(device)->error;
}

void SimBus::queueToHostLocked(SimDevice *device, const QByteArray &report)
{
    // Callers must already hold the lock; each handle open on the device gets its own copy and its
    // own slot.
    for (Handle *handle : qAsConst(m_handles)) {
        if (handle->device == device) {
            handle->input.push_back(report);
            const auto due =
                std::max(std::chrono::steady_clock::now(), handle->lastDue + m_reportInterval);
            handle->due.push_back(due);
            handle->lastDue = due;
        }
    }
    readable().notify_all();
}

void SimBus::setReportInterval(std::chrono::microseconds interval)
{
    std::lock_guard<std::mutex> guard(lock());
    // Applies only to slots given from now on; reports already queued keep their due times.
    m_reportInterval = interval;
}

int SimBus::reportsToHost() const
{
    std::lock_guard<std::mutex> guard(lock());
    return m_reportsToHost;
}

int SimBus::readsInProgress() const
{
    // Lets a test see whether a reader is still blocked inside readLocked.
    std::lock_guard<std::mutex> guard(lock());
    return m_readsInProgress;
}
