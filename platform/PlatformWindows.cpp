#include "platform/Platform.h"

#include <windows.h>

#include <mmsystem.h>

#include <string>

namespace Platform {

void nameThisThread(const char *name)
{
    // SetThreadDescription exists from Windows 10 1607 on; older systems go without names.
    using SetDescription = HRESULT(WINAPI *)(HANDLE, PCWSTR);
    static const auto setDescription = reinterpret_cast<SetDescription>(reinterpret_cast<void *>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetThreadDescription")));
    if (!setDescription)
        return;
    const std::wstring wide = QString::fromUtf8(name).toStdWString();
    setDescription(GetCurrentThread(), wide.c_str());
}

// The system's timer ticks every 15.6 ms by default: a writer that waits a millisecond per
// report would wait sixteen. The finer tick is asked for only while a writer runs.
FineSleeps::FineSleeps()
{
    timeBeginPeriod(1);
}

FineSleeps::~FineSleeps()
{
    timeEndPeriod(1);
}

QString keyboardLayoutName()
{
    char name[KL_NAMELENGTH] = {};
    if (!GetKeyboardLayoutNameA(name))
        return QString();
    return QString::fromLatin1(name);
}

namespace {
// The bare serial number names the event, without a namespace prefix: the lock is shared
// by the copies of the program in one logon session.
std::wstring eventName(const QString &serialNumber)
{
    return serialNumber.toStdWString();
}
} // namespace

LockHandle acquireDeviceLock(const QString &serialNumber)
{
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, eventName(serialNumber).c_str());
    if (!event)
        return NoLock;
    // The event existed already: another holder, in this process or another, has the lock.
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(event);
        return NoLock;
    }
    return reinterpret_cast<LockHandle>(event);
}

void releaseDeviceLock(LockHandle lock)
{
    if (lock != NoLock)
        CloseHandle(reinterpret_cast<HANDLE>(lock));
}

bool isDeviceLockHeld(const QString &serialNumber)
{
    // Asks for no more than to wait on it and query it: enough to learn that it exists.
    constexpr DWORD QueryAndWait = STANDARD_RIGHTS_REQUIRED | SYNCHRONIZE | 0x0001;
    HANDLE event = OpenEventW(QueryAndWait, FALSE, eventName(serialNumber).c_str());
    if (event) {
        CloseHandle(event);
        return true;
    }
    // An event that exists but may not be opened (another user's) is held all the same.
    return GetLastError() != ERROR_FILE_NOT_FOUND;
}

} // namespace Platform
