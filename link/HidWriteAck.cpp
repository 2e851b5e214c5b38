#include "link/HidWriteAck.h"

#include <cwchar>

namespace {
enum WriteOutcome : unsigned char
{
    NotStarted = 0,
    Written = 1,
    Failed = 2,
};

// hidapi 0.13's Windows backend answers -1 for a write the system completed at once,
// without waiting, and names no error for it: hid_error still says "Success". Every real
// failure, on either backend, leaves its own text.
bool completedAtOnce(hid_device *device, HidErrorCall error)
{
    const wchar_t *text = error(device);
    return text && std::wcscmp(text, L"Success") == 0;
}
} // namespace

int hid_write_vo_delay(hid_device *device, const unsigned char *data, std::size_t length,
                       unsigned char *context, HidWriteCall write, HidErrorCall error)
{
    context[0] = NotStarted;
    const int written = write(device, data, length);
    if (written < 0) {
        if (!completedAtOnce(device, error))
            return -1;
        context[0] = Written;
        return 0;
    }
    // A short write leaves the report incomplete: the device never sees it. Windows pads a
    // report to the device's longest output report and counts the padding as written.
    context[0] = std::size_t(written) >= length ? Written : Failed;
    return 0;
}

int hid_write_check_ack(hid_device *, unsigned char *context)
{
    return context[0] == Written ? 1 : -2;
}
