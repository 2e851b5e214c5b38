#pragma once

#include <QString>

#include <cstdint>

// Everything the program asks of the operating system directly. Platform.h is the only
// interface; PlatformPosix.cpp and PlatformWindows.cpp implement it, and the build takes
// the one that fits. No other source of the program includes a system header.
namespace Platform {

// Names the calling thread as debuggers and the system's tools show it.
void nameThisThread(const char *name);

// While one lives, sleeps of the calling thread end within about a millisecond of their
// due time instead of the system's coarser default.
class FineSleeps
{
public:
    FineSleeps();
    ~FineSleeps();
    FineSleeps(const FineSleeps &) = delete;
    FineSleeps &operator=(const FineSleeps &) = delete;
};

// The name of the keyboard layout active in the calling thread, eight hexadecimal digits
// ("00000409"); empty where the system names no layouts, and the input method's language
// has to stand in for it.
QString keyboardLayoutName();

// The lock of one device, known by its serial number to every running copy of the program
// in the user's session. The system drops it when its holder exits, however it exits.
using LockHandle = std::intptr_t;
constexpr LockHandle NoLock = -1;

// Takes the lock without waiting; NoLock when it is held, by this process too, or cannot be
// made. The serial number has been checked to be hexadecimal digits only.
LockHandle acquireDeviceLock(const QString &serialNumber);
void releaseDeviceLock(LockHandle lock);
// True when anyone holds the lock, this process included; only asks, takes nothing.
bool isDeviceLockHeld(const QString &serialNumber);

} // namespace Platform
