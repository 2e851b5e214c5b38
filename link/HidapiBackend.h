#pragma once

#include <QByteArray>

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
    hid_device *(*openPath)(const char *path);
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
// hidapi 0.13 keeps one error text per opened device and frees it in every read and write,
// on whichever thread: a read beside a write on one device may free the text twice. So a
// device is opened twice on its path, one handle for the reading task and one for the
// writing task: a read waits inside the library for as long as it likes while writes go
// out beside it, and each handle's text is only ever touched by its own task. Both hidraw
// and Windows give every opened handle its own copy of the input reports; the writing
// handle's copies are never read and are dropped once its buffer is full. Enumeration,
// opening and closing are serialised process-wide.
class HidapiBackend : public HidBackend
{
public:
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
    // The path hid_open would take: the first record of the identity with that serial
    // number (the first of the identity without one); empty when there is none.
    QByteArray pathOf(ushort vendorId, ushort productId, const wchar_t *serialNumber);

    const HidapiCalls m_calls;
    std::mutex m_libraryMutex;
};
