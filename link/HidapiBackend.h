#pragma once

#include <hidapi.h>

#include <mutex>

#include "link/HidBackend.h"

// The hidapi functions the backend calls; tests put stand-ins in their place.
struct HidapiCalls
{
    int (*init)();
    int (*exit)();
    hid_device_info *(*enumerate)(unsigned short vendorId, unsigned short productId);
    void (*freeEnumeration)(hid_device_info *records);
    hid_device *(*open)(unsigned short vendorId, unsigned short productId,
                        const wchar_t *serialNumber);
    void (*close)(hid_device *device);
    int (*productString)(hid_device *device, wchar_t *text, std::size_t maxLength);
    int (*setNonBlocking)(hid_device *device, int nonBlocking);
    int (*readTimeout)(hid_device *device, unsigned char *data, std::size_t length,
                       int milliseconds);
    int (*write)(hid_device *device, const unsigned char *data, std::size_t length);
    const wchar_t *(*error)(hid_device *device);

    // The library itself.
    static HidapiCalls library();
};

// The production backend: hidapi, over hidraw on Linux and the HID API on Windows.
// hidapi 0.13 keeps one error text per device and frees it in every read and write, on
// whichever thread: a read beside a write or beside the error query may free the text twice
// or under the reader of it. So every call on a device is serialised, reads too, and a read
// never waits inside the library while holding the device: it asks without waiting and
// waits outside, briefly while the device is answering writes, otherwise until a write or
// its time is up. Enumeration, opening and closing are serialised process-wide.
class HidapiBackend : public HidBackend
{
public:
    // How long after a write the device counts as answering: reads then look every
    // millisecond. Past it, an unasked report waits for the end of the read's wait.
    static constexpr int AnsweringMs = 250;

    explicit HidapiBackend(const HidapiCalls &calls = HidapiCalls::library());
    ~HidapiBackend() override;

    QVector<HidDeviceInfo> enumerate(ushort vendorId, ushort productId) override;
    HidHandle *open(ushort vendorId, ushort productId, const wchar_t *serialNumber) override;
    void close(HidHandle *device) override;
    int productString(HidHandle *device, wchar_t *text, std::size_t maxLength) override;
    int setNonBlocking(HidHandle *device, bool nonBlocking) override;
    int read(HidHandle *device, unsigned char *data, std::size_t length) override;
    int readTimeout(HidHandle *device, unsigned char *data, std::size_t length,
                    int milliseconds) override;
    int writeVoDelay(HidHandle *device, const unsigned char *data, std::size_t length,
                     unsigned char *context) override;
    int writeCheckAck(HidHandle *device, unsigned char *context) override;
    // The failure of the last write, as the library named it when it failed.
    QString errorText(HidHandle *device) override;

private:
    const HidapiCalls m_calls;
    std::mutex m_libraryMutex;
};
