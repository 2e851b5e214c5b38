#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace Platform {

void nameThisThread(const char *name)
{
#ifdef __APPLE__
    pthread_setname_np(name);
#else
    pthread_setname_np(pthread_self(), name);
#endif
}

#ifdef __linux__
namespace {
// The kernel's default slack of 50 us would add a twentieth to every millisecond waited.
constexpr unsigned long FineSlackNs = 1000;
constexpr unsigned long DefaultSlackNs = 0; // 0 restores the thread's default slack
} // namespace

FineSleeps::FineSleeps()
{
    prctl(PR_SET_TIMERSLACK, FineSlackNs);
}

FineSleeps::~FineSleeps()
{
    prctl(PR_SET_TIMERSLACK, DefaultSlackNs);
}
#else
FineSleeps::FineSleeps() = default;
FineSleeps::~FineSleeps() = default;
#endif

QString keyboardLayoutName()
{
    return QString();
}

namespace {
QString lockFilePath(const QString &serialNumber)
{
    QString directory = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (directory.isEmpty())
        directory = QDir::tempPath();
    return QDir(directory).filePath(QStringLiteral("korvel-device-%1.lock").arg(serialNumber));
}

// An exclusive open-file-description lock on the whole file: it belongs to the open file,
// not to the process, so two holders in one process exclude each other as well.
struct flock wholeFile(short type)
{
    struct flock range = {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = 0;
    range.l_len = 0;
    return range;
}

int openLockFile(const QString &serialNumber)
{
    const QByteArray path = QFile::encodeName(lockFilePath(serialNumber));
    // Close-on-exec: a program started by this one must not inherit the lock.
    return ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}
} // namespace

LockHandle acquireDeviceLock(const QString &serialNumber)
{
    const int fd = openLockFile(serialNumber);
    if (fd < 0)
        return NoLock;
    struct flock range = wholeFile(F_WRLCK);
    int result;
    do {
        result = ::fcntl(fd, F_OFD_SETLK, &range);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        ::close(fd);
        return NoLock;
    }
    return fd;
}

void releaseDeviceLock(LockHandle lock)
{
    if (lock != NoLock)
        ::close(int(lock));
}

bool isDeviceLockHeld(const QString &serialNumber)
{
    const int fd = openLockFile(serialNumber);
    if (fd < 0)
        return true;
    // Only asks: a probe that took even a shared lock for a moment would make another
    // copy's acquire fail at that moment.
    struct flock range = wholeFile(F_WRLCK);
    const int result = ::fcntl(fd, F_OFD_GETLK, &range);
    ::close(fd);
    return result != 0 || range.l_type != F_UNLCK;
}

} // namespace Platform
