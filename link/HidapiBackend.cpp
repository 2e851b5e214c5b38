/*
 * Adapts the hidapi C calls, reached through a table of function pointers, to the HidBackend
 * interface. Each opened device becomes a HidapiHandle that holds a reading and a writing
 * hid_device, and every later call casts the opaque HidHandle back and locks the mutex of the
 * handle it uses. Enumeration, opening and closing share one backend-wide mutex. Library setup
 * runs in the constructor and teardown in the destructor, so every other call must fall within the
 * backend's lifetime. A write's error text is copied into the handle while the writer mutex is
 * still held, so errorText returns that copy and not the library's own text.
 */
#include "link/HidapiBackend.h"

#include <cwchar>

#include "link/HidWriteAck.h"

namespace {

// One device opened twice: the reading task uses one handle, the writing task the other.
// Each mutex is held for every library call on its handle, so that a call from outside
// the two tasks (the product string, the blocking mode) never meets theirs.
class HidapiHandle : public HidHandle
{
public:
    // Both pointers must be non-null. The handle then owns them, and close() closes both before
    // deleting the handle.
    HidapiHandle(hid_device *reader, hid_device *writer) : reader(reader), writer(writer) {}

    hid_device *const reader;
    hid_device *const writer;
    std::mutex readerMutex;
    std::mutex writerMutex;
    // Empty after a write that did not fail; only writeVoDelay sets it.
    QString writeError; // guarded by writerMutex
};

// Precondition: device came from open() on an HidapiBackend. The static_cast does no check.
HidapiHandle *handleOf(HidHandle *device)
{
    return static_cast<HidapiHandle *>(device);
}

QString fromWide(const wchar_t *text)
{
    // A null library string, such as a missing serial number, becomes a null QString rather than
    // an empty one.
    return text ? QString::fromWCharArray(text) : QString();
}

HidDeviceInfo copyOf(const hid_device_info &record)
{
    HidDeviceInfo info;
    // The path is decoded with the local 8-bit codec for display. open() does not use this text:
    // it takes the raw bytes again from a fresh enumeration.
    info.path = QString::fromLocal8Bit(record.path);
    info.vendorId = record.vendor_id;
    info.productId = record.product_id;
    // Kept apart from serialNumber because fromWide turns both a missing serial and an empty one
    // into a QString that isEmpty().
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

// Binds each pointer to the hidapi function of the same role. writeVoDelay passes write and error
// on to hid_write_vo_delay, so replacing them changes those writes too.
HidapiCalls HidapiCalls::library()
{
    HidapiCalls calls;
    calls.init = hid_init;
    calls.exit = hid_exit;
    calls.enumerate = hid_enumerate;
    calls.freeEnumeration = hid_free_enumeration;
    calls.openPath = hid_open_path;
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
    // Each record is copied into an owned HidDeviceInfo before the list is freed, so nothing
    // returned points into library memory.
    std::lock_guard<std::mutex> lock(m_libraryMutex);
    QVector<HidDeviceInfo> records;
    hid_device_info *first = m_calls.enumerate(vendorId, productId);
    for (hid_device_info *record = first; record; record = record->next)
        records.append(copyOf(*record));
    m_calls.freeEnumeration(first);
    return records;
}

// Takes no lock of its own; open() calls it with m_libraryMutex held.
QByteArray HidapiBackend::pathOf(ushort vendorId, ushort productId, const wchar_t *serialNumber)
{
    QByteArray path;
    hid_device_info *first = m_calls.enumerate(vendorId, productId);
    for (hid_device_info *record = first; record; record = record->next) {
        // Rechecked so that only records with exactly these ids count. For example, with productId
        // 0 the enumeration may list every product, yet none is picked here unless its own id is
        // 0.
        if (record->vendor_id != vendorId || record->product_id != productId)
            continue;
        // When a serial is asked for, a record without one is skipped. When none is asked for, the
        // first matching record is taken whatever its serial.
        if (serialNumber &&
            (!record->serial_number || std::wcscmp(serialNumber, record->serial_number) != 0))
            continue;
        // The path is copied into the QByteArray here, before freeEnumeration releases the record.
        path = record->path;
        break;
    }
    m_calls.freeEnumeration(first);
    return path;
}

HidHandle *HidapiBackend::open(ushort vendorId, ushort productId, const wchar_t *serialNumber)
{
    std::lock_guard<std::mutex> lock(m_libraryMutex);
    const QByteArray path = pathOf(vendorId, productId, serialNumber);
    if (path.isEmpty())
        return nullptr;
    hid_device *reader = m_calls.openPath(path.constData());
    if (!reader)
        return nullptr;
    // The second open on the same path gives the writing handle. If it fails, the reader is closed
    // so that no half-built handle is returned.
    hid_device *writer = m_calls.openPath(path.constData());
    if (!writer) {
        m_calls.close(reader);
        return nullptr;
    }
    return new HidapiHandle(reader, writer);
}

void HidapiBackend::close(HidHandle *device)
{
    if (!device)
        return;
    HidapiHandle *handle = handleOf(device);
    // Locked only after the null check. Both library handles are closed under the lock before the
    // wrapper and its mutexes are destroyed.
    std::lock_guard<std::mutex> lock(m_libraryMutex);
    m_calls.close(handle->reader);
    m_calls.close(handle->writer);
    delete handle;
}

int HidapiBackend::productString(HidHandle *device, wchar_t *text, std::size_t maxLength)
{
    HidapiHandle *handle = handleOf(device);
    // Asked on the writing handle under writerMutex, so it never waits behind a read that may
    // block inside the library.
    std::lock_guard<std::mutex> lock(handle->writerMutex);
    return m_calls.productString(handle->writer, text, maxLength);
}

int HidapiBackend::setNonBlocking(HidHandle *device, bool nonBlocking)
{
    HidapiHandle *handle = handleOf(device);
    // Only the reading handle's mode changes; writes on the other handle keep theirs.
    std::lock_guard<std::mutex> lock(handle->readerMutex);
    return m_calls.setNonBlocking(handle->reader, nonBlocking ? 1 : 0);
}

int HidapiBackend::read(HidHandle *device, unsigned char *data, std::size_t length)
{
    // With a timeout of 0, hid_read_timeout returns at once, giving 0 when no report is waiting.
    return readTimeout(device, data, length, 0);
}

int HidapiBackend::readTimeout(HidHandle *device, unsigned char *data, std::size_t length,
                               int milliseconds)
{
    HidapiHandle *handle = handleOf(device);
    // The reader mutex stays held for the whole timeout, so a setNonBlocking call from another
    // thread waits until this read returns.
    std::lock_guard<std::mutex> lock(handle->readerMutex);
    return m_calls.readTimeout(handle->reader, data, length, milliseconds);
}

int HidapiBackend::writeVoDelay(HidHandle *device, const unsigned char *data, std::size_t length,
                                unsigned char *context)
{
    HidapiHandle *handle = handleOf(device);
    std::lock_guard<std::mutex> lock(handle->writerMutex);
    const int result =
        hid_write_vo_delay(handle->writer, data, length, context, m_calls.write, m_calls.error);
    // Copied before writerMutex is released, since the next write on this handle may free the
    // library's text. Any result other than -1 clears the stored error.
    handle->writeError = result == -1 ? fromWide(m_calls.error(handle->writer)) : QString();
    return result;
}

int HidapiBackend::writeCheckAck(HidHandle *device, unsigned char *context)
{
    HidapiHandle *handle = handleOf(device);
    std::lock_guard<std::mutex> lock(handle->writerMutex);
    // Reads the acknowledgement state that writeVoDelay left in context. Both run under
    // writerMutex, so a check never interleaves with a write on the same handle.
    return hid_write_check_ack(handle->writer, context);
}

QString HidapiBackend::errorText(HidHandle *device)
{
    HidapiHandle *handle = handleOf(device);
    std::lock_guard<std::mutex> lock(handle->writerMutex);
    // Returns a copy made under the lock, so the text stays valid after the mutex is released.
    return handle->writeError;
}
