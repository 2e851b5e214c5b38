/*
 * Checks that a lock per serial number lets only one holder use a device. A helper program started
 * through QProcess takes the lock for Serial. While it holds it, HIDInterface can open the
 * simulated device but cannot activate it or send through it; once the helper exits or is killed,
 * the interface can do both. Two DeviceLock objects in one process also exclude each other, and
 * serial numbers that cannot name a file can never be acquired.
 */
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "link/DeviceLock.h"
#include "link/HIDConnection.h"
#include "link/HIDInterface.h"
#include "sim/LogCapture.h"
#include "sim/SimBus.h"
#include "sim/SimDevice.h"

namespace {
const QString Serial = QStringLiteral("00C0FFEE");

// Another copy of the program: a separate process holding the lock of Serial.
bool startHolder(QProcess &holder)
{
    // LOCK_HOLDER_PATH comes from the build. The helper must print held once it owns the lock, and
    // it gets 30 seconds to do so; a failed start, no output, or any other line returns false.
    holder.start(QStringLiteral(LOCK_HOLDER_PATH), {Serial});
    if (!holder.waitForStarted())
        return false;
    if (!holder.waitForReadyRead(30000))
        return false;
    return holder.readLine().trimmed() == "held";
}
} // namespace

class TestDeviceLock : public QObject
{
    Q_OBJECT
private slots:
    void heldByAnotherProcess_data()
    {
        QTest::addColumn<bool>("killed");
        QTest::newRow("holder exits") << false;
        QTest::newRow("holder is killed") << true;
    }
    void heldByAnotherProcess()
    {
        QFETCH(bool, killed);
        LogCapture log;
        SimBus bus;
        SimDevice device(Serial, QStringLiteral("Korvel-GSM R"));
        bus.plug(&device);
        QProcess holder;
        QVERIFY(startHolder(holder));

        auto hid = std::make_unique<HIDInterface>();
        QTRY_VERIFY(hid->currentConnection());
        // The connection is found and opened, but with the lock held elsewhere the interface
        // reports itself unavailable and activate has no effect.
        QVERIFY(!hid->isAvailable());
        hid->activate();
        QVERIFY(!hid->isActive());
        QCOMPARE(hid->currentConnection()->stateCode(), int(HIDConnection::Opened));
        // This message is dropped: the device later counts exactly one message, the one sent after
        // the lock is free.
        hid->send(QByteArray("not sent"));

        // Both endings must free the lock. Closing its input must let the helper end by itself,
        // while killing it gives the helper no chance to release the lock on its own.
        if (killed) {
            holder.kill();
        } else {
            holder.closeWriteChannel();
        }
        QVERIFY(holder.waitForFinished(30000));

        QVERIFY(hid->isAvailable());
        hid->activate();
        QVERIFY(hid->isActive());
        hid->send(QByteArray("sent"));
        QTRY_COMPARE(device.receivedMessages().size(), 1);
        QCOMPARE(device.receivedMessages().first(), QByteArray("sent"));

        // While we hold it, a second copy cannot take it.
        QProcess second;
        // The helper must exit with code 1 here, since the lock is now ours.
        second.start(QStringLiteral(LOCK_HOLDER_PATH), {Serial});
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitCode(), 1);

        // Deactivating returns at once; the lock stays ours, and the device available to us,
        // until the reader has settled and input and output have stopped.
        hid->deactivate();
        QVERIFY(!hid->isActive());
        // A fresh DeviceLock object counts the lock as held elsewhere even within this process, as
        // lockFollowsItsOwner shows.
        QVERIFY(DeviceLock(Serial).isHeldElsewhere());
        QVERIFY(hid->isAvailable());
        // The release must follow within 30 seconds, once the settling finishes.
        QTRY_VERIFY_WITH_TIMEOUT(!DeviceLock(Serial).isHeldElsewhere(), 30000);
    }

    void lockFollowsItsOwner()
    {
        // Both objects name the same serial in one process: the lock belongs to the object that
        // acquired it, not to the process.
        DeviceLock first(Serial);
        DeviceLock second(Serial);
        QVERIFY(!first.isHeldElsewhere());
        QVERIFY(first.acquire());
        QVERIFY(second.isHeldElsewhere());
        QVERIFY(!second.acquire());
        first.release();
        QVERIFY(!second.isHeldElsewhere());
        QVERIFY(second.acquire());
    }

    void serialNumberMustNameAFile_data()
    {
        QTest::addColumn<QString>("serial");
        // An empty string, a relative path with .. parts and a 64-character string are all
        // refused: each is reported as held elsewhere and is never acquired.
        QTest::newRow("empty") << QString();
        QTest::newRow("path") << QStringLiteral("../../etc/x");
        QTest::newRow("64 digits") << QString(64, QLatin1Char('A'));
    }
    void serialNumberMustNameAFile()
    {
        QFETCH(QString, serial);
        DeviceLock lock(serial);
        QVERIFY(lock.isHeldElsewhere());
        QVERIFY(!lock.acquire());
    }
};

QTEST_MAIN(TestDeviceLock)
#include "test_device_lock.moc"
