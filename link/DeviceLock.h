#pragma once

#include <QString>

#include "platform/Platform.h"

// The lock that lets one running copy of the program use a device at a time, named after
// the device's serial number (the system's side is in Platform). Its holder's exit drops
// it, however the holder exits, and it can be tested without being taken.
class DeviceLock
{
public:
    explicit DeviceLock(const QString &serialNumber);
    ~DeviceLock();
    DeviceLock(const DeviceLock &) = delete;
    DeviceLock &operator=(const DeviceLock &) = delete;

    // True when another holder has the lock; takes nothing. A serial number that
    // cannot name a lock counts as held.
    bool isHeldElsewhere() const;
    // Takes the lock without waiting; false when someone else holds it.
    bool acquire();
    void release();
    bool isHeld() const { return m_lock != Platform::NoLock; }

    // Serial numbers are hexadecimal digits, so they are safe in a file or event name.
    static bool isValidSerialNumber(const QString &serialNumber);

private:
    QString m_serialNumber;
    Platform::LockHandle m_lock = Platform::NoLock;
};
