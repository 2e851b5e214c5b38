/*
 * Wraps a platform lock named by a device serial number. The serial is validated before any
 * platform call, and the destructor releases whatever is still held. A handle equal to NoLock
 * means nothing is held, so acquire on a held lock returns true and release on a free one does
 * nothing.
 */
#include "link/DeviceLock.h"

namespace {
constexpr int MaxSerialLength = 63;
} // namespace

DeviceLock::DeviceLock(const QString &serialNumber) : m_serialNumber(serialNumber) {}

DeviceLock::~DeviceLock()
{
    release();
}

bool DeviceLock::isValidSerialNumber(const QString &serialNumber)
{
    // Accepts 1 to 63 characters.
    if (serialNumber.isEmpty() || serialNumber.size() > MaxSerialLength)
        return false;
    for (const QChar c : serialNumber) {
        const bool hexDigit = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                              (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
                              (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
        if (!hexDigit)
            return false;
    }
    return true;
}

bool DeviceLock::isHeldElsewhere() const
{
    if (!isValidSerialNumber(m_serialNumber))
        return true;
    return Platform::isDeviceLockHeld(m_serialNumber);
}

bool DeviceLock::acquire()
{
    if (isHeld())
        return true;
    if (!isValidSerialNumber(m_serialNumber))
        return false;
    m_lock = Platform::acquireDeviceLock(m_serialNumber);
    return isHeld();
}

void DeviceLock::release()
{
    if (!isHeld())
        return;
    Platform::releaseDeviceLock(m_lock);
    // The handle is reset so that a second release, or the destructor, does not free the lock
    // again.
    m_lock = Platform::NoLock;
}
