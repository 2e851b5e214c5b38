#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "app/KeyboardLayoutWatcher.h"
#include "platform/Platform.h"

namespace {
// A serial number of this run's own, so that runs side by side do not meet.
QString ownSerial()
{
    return QStringLiteral("7E57%1")
        .arg(QCoreApplication::applicationPid(), 8, 16, QLatin1Char('0'))
        .toUpper();
}

// Another copy of the program holding the lock of a serial number until its input closes.
bool startHolder(QProcess &holder, const QString &serial)
{
    holder.start(QStringLiteral(LOCK_HOLDER_PATH), {serial});
    if (!holder.waitForStarted())
        return false;
    if (!holder.waitForReadyRead(30000))
        return false;
    return holder.readLine().trimmed() == "held";
}

// Exit code of a second copy that tries to take the lock: 0 took it, 1 was refused.
int secondCopyTakes(const QString &serial)
{
    QProcess second;
    second.start(QStringLiteral(LOCK_HOLDER_PATH), {serial});
    second.closeWriteChannel();
    if (!second.waitForFinished(30000))
        return -1;
    return second.exitCode();
}
} // namespace

class TestPlatform : public QObject
{
    Q_OBJECT
private slots:
    // Held in this process: a second taker here and a second copy of the program are both
    // refused; released, the next one gets it.
    void lockHeldHereRefusesEveryOtherTaker()
    {
        const QString serial = ownSerial();
        QVERIFY(!Platform::isDeviceLockHeld(serial));
        const Platform::LockHandle first = Platform::acquireDeviceLock(serial);
        QVERIFY(first != Platform::NoLock);
        QVERIFY(Platform::isDeviceLockHeld(serial));
        QCOMPARE(Platform::acquireDeviceLock(serial), Platform::NoLock);
        QCOMPARE(secondCopyTakes(serial), 1);
        // Other serial numbers are other locks.
        const QString other = serial + QStringLiteral("1");
        QVERIFY(!Platform::isDeviceLockHeld(other));
        QCOMPARE(secondCopyTakes(other), 0);

        Platform::releaseDeviceLock(first);
        QVERIFY(!Platform::isDeviceLockHeld(serial));
        const Platform::LockHandle again = Platform::acquireDeviceLock(serial);
        QVERIFY(again != Platform::NoLock);
        Platform::releaseDeviceLock(again);
        QCOMPARE(secondCopyTakes(serial), 0);
    }

    // Held by another copy: refused here until that copy ends, however it ends.
    void lockHeldElsewhereIsRefusedUntilItsHolderEnds_data()
    {
        QTest::addColumn<bool>("killed");
        QTest::newRow("holder exits") << false;
        QTest::newRow("holder is killed") << true;
    }
    void lockHeldElsewhereIsRefusedUntilItsHolderEnds()
    {
        QFETCH(bool, killed);
        const QString serial = ownSerial();
        QProcess holder;
        QVERIFY(startHolder(holder, serial));
        QVERIFY(Platform::isDeviceLockHeld(serial));
        QCOMPARE(Platform::acquireDeviceLock(serial), Platform::NoLock);

        if (killed)
            holder.kill();
        else
            holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(30000));
        QVERIFY(!Platform::isDeviceLockHeld(serial));
        const Platform::LockHandle lock = Platform::acquireDeviceLock(serial);
        QVERIFY(lock != Platform::NoLock);
        Platform::releaseDeviceLock(lock);
    }

    // Windows names the layout itself; elsewhere the input method's language stands in.
    // Either way the watcher gets a name its table can look up.
    void keyboardLayoutName()
    {
        const QString systemName = Platform::keyboardLayoutName();
        const QRegularExpression layoutName(QStringLiteral("^[0-9A-F]{8}$"));
#ifdef Q_OS_WIN
        QVERIFY2(layoutName.match(systemName).hasMatch(), qPrintable(systemName));
        QCOMPARE(KeyboardLayoutWatcher::currentLayoutName(), systemName);
#else
        QVERIFY(systemName.isEmpty());
#endif
        const QString name = KeyboardLayoutWatcher::currentLayoutName();
        QVERIFY2(layoutName.match(name).hasMatch(), qPrintable(name));
    }
};

QTEST_MAIN(TestPlatform)
#include "test_platform.moc"
