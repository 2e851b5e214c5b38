/*
 * Drives HIDInterface against a simulated bus to check how devices are found, announced, lost and
 * switched between. Discovery bundles the bus, two simulated devices, and signal spies created
 * right after the interface. Each test plugs devices, starts the interface, and counts connected,
 * disconnected, findAnyDevices, lostDeviceConnect and listUpdated. Scans run without being called,
 * so tests wait on counts with 30-second timeouts, and they use waitForScans where they must show
 * that something did not happen. The first device announced becomes current through connected,
 * while a second one is only reported through findAnyDevices.
 */
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "link/HIDConnection.h"
#include "link/HIDInterface.h"
#include "sim/LogCapture.h"
#include "sim/SimBus.h"
#include "sim/SimDevice.h"

// Registering the list type, here and in initTestCase, lets QSignalSpy store the argument of
// listUpdated so it can be read back with value.
Q_DECLARE_METATYPE(QList<connect_info>)

namespace {
const QString ProductA = QStringLiteral("Korvel-GSM R");
const QString ProductB = QStringLiteral("Korvel-GSM R LTE");

// Two whole scans after now: anything a scan would announce has been announced.
void waitForScans(const SimBus &bus)
{
    const int target = bus.enumerationCount() + 4;
    QTRY_VERIFY_WITH_TIMEOUT(bus.enumerationCount() >= target, 30000);
    QCoreApplication::processEvents(); // deliver the announcements those scans queued
}

HIDConnection *connectionOf(const HIDInterface &hid, const QString &serial)
{
    // Linear search by serial number; it returns nullptr when no connection has that serial.
    for (HIDConnection *connection : hid.connections()) {
        if (connection->serialNumber() == serial)
            return connection;
    }
    return nullptr;
}

struct Discovery
{
    // a and b have distinct serials and products. The third argument differs as well, and the log
    // line checked in oneDeviceIsAnnouncedOnce shows a's 0x5710 in decimal.
    Discovery()
        : a(QStringLiteral("0000A001"), ProductA, 0x5710),
          b(QStringLiteral("0000B002"), ProductB, 0x9005)
    {
    }
    void start()
    {
        // Each spy is made right after the interface, before any wait lets the event loop run, so
        // the signals delivered through the loop are all counted.
        hid = std::make_unique<HIDInterface>();
        connected = std::make_unique<QSignalSpy>(hid.get(), &HIDInterface::connected);
        disconnected = std::make_unique<QSignalSpy>(hid.get(), &HIDInterface::disconnected);
        findAny = std::make_unique<QSignalSpy>(hid.get(), &HIDInterface::findAnyDevices);
        lost = std::make_unique<QSignalSpy>(hid.get(), &HIDInterface::lostDeviceConnect);
        listUpdated = std::make_unique<QSignalSpy>(hid.get(), &HIDInterface::listUpdated);
    }
    // Plugs a, then b, and waits until both have connections.
    bool startWithTwo()
    {
        bus.plug(&a);
        start();
        // Waiting for a's announcement before plugging b keeps a first in the device list and
        // current.
        if (!QTest::qWaitFor([this] { return connected->size() == 1; }, 30000))
            return false;
        bus.plug(&b);
        return QTest::qWaitFor([this] { return hid->connections().size() == 2; }, 30000);
    }
    // The spies go before the interface they watch, and the interface goes before the members
    // declared ahead of it. So the bus and devices still exist while it shuts down, and the log
    // capture is destroyed last.
    ~Discovery()
    {
        connected.reset();
        disconnected.reset();
        findAny.reset();
        lost.reset();
        listUpdated.reset();
        hid.reset();
    }

    LogCapture log;
    SimBus bus;
    SimDevice a;
    SimDevice b;
    std::unique_ptr<HIDInterface> hid;
    std::unique_ptr<QSignalSpy> connected, disconnected, findAny, lost, listUpdated;
};
} // namespace

class TestDiscovery : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qRegisterMetaType<QList<connect_info>>("QList<connect_info>"); }

    void oneDeviceIsAnnouncedOnce_data()
    {
        QTest::addColumn<int>("interfaces");
        QTest::newRow("one interface") << 1;
        QTest::newRow("three interfaces, one serial number") << 3;
    }
    void oneDeviceIsAnnouncedOnce()
    {
        QFETCH(int, interfaces);
        Discovery d;
        // Even with three interfaces under one serial number, the interface must make one
        // connection and one announcement.
        d.a.setInterfaceCount(interfaces);
        d.bus.plug(&d.a);
        d.start();
        QTRY_COMPARE_WITH_TIMEOUT(d.connected->size(), 1, 30000);
        // More scans run before the counts are checked, so a late duplicate would be counted.
        waitForScans(d.bus);

        QCOMPARE(d.connected->size(), 1);
        QCOMPARE(d.findAny->size(), 0);
        QCOMPARE(d.hid->connections().size(), 1);
        QVERIFY(d.hid->hasDevices());
        const QList<connect_info> list = d.hid->deviceList();
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().product, ProductA);
        QCOMPARE(list.first().serial, d.a.serial());
        QCOMPARE(d.hid->currentConnection()->stateCode(), int(HIDConnection::Opened));
        QCOMPARE(d.log.count(QStringLiteral("New device connected: 0000A001")), 1);
        // The log gives the ids in decimal: 22288 is 0x5710.
        QVERIFY(d.log.contains(QStringLiteral("VID: 1155  PID: 22288")));
    }

    void secondDeviceGivesFindAnyDevices()
    {
        Discovery d;
        QVERIFY(d.startWithTwo());
        // b is reported through findAnyDevices and its connected signal is not forwarded, yet it
        // is opened too.
        QTRY_COMPARE_WITH_TIMEOUT(d.findAny->size(), 1, 30000);
        QCOMPARE(d.connected->size(), 1); // the second one's is not forwarded
        const QList<connect_info> list = d.hid->deviceList();
        QCOMPARE(list.size(), 2);
        // The list keeps the plug order: a, then b.
        QCOMPARE(list.at(0).serial, d.a.serial());
        QCOMPARE(list.at(1).serial, d.b.serial());
        QCOMPARE(list.at(1).product, ProductB);
        QCOMPARE(d.hid->currentConnection()->serialNumber(), d.a.serial());
        QCOMPARE(connectionOf(*d.hid, d.b.serial())->stateCode(), int(HIDConnection::Opened));
    }

    void brokenSerialNumberIsSkipped_data()
    {
        QTest::addColumn<bool>("hasSerial");
        QTest::addColumn<QString>("serial");
        QTest::newRow("no serial number") << false << QString();
        QTest::newRow("empty") << true << QString();
        QTest::newRow("not hexadecimal") << true << QStringLiteral("12G4");
        QTest::newRow("sign") << true << QStringLiteral("-1234");
        // Seventeen hex digits starting with 1 need 65 bits.
        QTest::newRow("too big for 64 bits") << true << QStringLiteral("1FFFFFFFFFFFFFFFF");
    }
    void brokenSerialNumberIsSkipped()
    {
        QFETCH(bool, hasSerial);
        QFETCH(QString, serial);
        Discovery d;
        // A raw enumeration record with a's product id but no usable serial; no SimDevice stands
        // behind it.
        HidDeviceInfo stray;
        stray.vendorId = 0x0483;
        stray.productId = 0x5710;
        stray.hasSerialNumber = hasSerial;
        stray.serialNumber = serial;
        d.bus.addStrayRecord(stray);
        d.start();
        waitForScans(d.bus);
        // The message must repeat over later scans, and the record must never become a device.
        QTRY_VERIFY_WITH_TIMEOUT(d.log.count(QStringLiteral("Device hang, please reconnect.")) >= 2,
                                 30000);
        QVERIFY(!d.hid->hasDevices());
        QCOMPARE(d.connected->size(), 0);
    }

    void unplugCurrentOfTwo()
    {
        Discovery d;
        QVERIFY(d.startWithTwo());
        // Unplugging the current device leaves no current connection: lost, disconnected and
        // listUpdated each fire once, and the list carries only b.
        d.bus.unplug(&d.a);
        QTRY_COMPARE_WITH_TIMEOUT(d.lost->size(), 1, 30000);
        QCOMPARE(d.lost->first().first().toString(), d.a.serial());
        QCOMPARE(d.disconnected->size(), 1);
        QCOMPARE(d.listUpdated->size(), 1);
        const auto remaining = d.listUpdated->first().first().value<QList<connect_info>>();
        QCOMPARE(remaining.size(), 1);
        QCOMPARE(remaining.first().serial, d.b.serial());
        QVERIFY(!d.hid->currentConnection());

        // The remaining device becomes current when asked for, and is opened again.
        QVERIFY(d.hid->isAvailable());
        QCOMPARE(d.hid->currentConnection()->serialNumber(), d.b.serial());
        // Reopening b is announced, so connected has fired twice.
        QCOMPARE(d.connected->size(), 2);

        // Plugged back, the lost device is announced anew.
        d.bus.plug(&d.a);
        // The returning device is appended after b and reported through findAnyDevices, since b is
        // current.
        QTRY_COMPARE_WITH_TIMEOUT(d.hid->connections().size(), 2, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(d.findAny->size(), 2, 30000);
        QCOMPARE(d.hid->deviceList().at(1).serial, d.a.serial());
    }

    void unplugNonCurrent()
    {
        Discovery d;
        QVERIFY(d.startWithTwo());
        QPointer<HIDConnection> lostConnection = connectionOf(*d.hid, d.b.serial());
        d.bus.unplug(&d.b);
        QTRY_COMPARE_WITH_TIMEOUT(d.lost->size(), 1, 30000);
        QCOMPARE(d.lost->first().first().toString(), d.b.serial());
        QCOMPARE(d.listUpdated->size(), 1);
        // Losing a device that is not current emits no disconnected, and a stays current.
        QCOMPARE(d.disconnected->size(), 0);
        QCOMPARE(d.hid->currentConnection()->serialNumber(), d.a.serial());
        QTRY_VERIFY_WITH_TIMEOUT(lostConnection.isNull(),
                                 30000); // deleted later, not inside its own signal
    }

    void unplugActiveDevice()
    {
        Discovery d;
        d.bus.plug(&d.a);
        d.start();
        QTRY_COMPARE_WITH_TIMEOUT(d.connected->size(), 1, 30000);
        // While active, the reader is running, so the loss also shows as a failed read, logged as
        // Read failed!, and the handle must be closed afterwards.
        d.hid->activate();
        QVERIFY(d.hid->isActive());
        d.bus.unplug(&d.a);
        QTRY_COMPARE_WITH_TIMEOUT(d.lost->size(), 1, 30000);
        QCOMPARE(d.disconnected->size(), 1);
        QVERIFY(!d.hid->hasDevices());
        QVERIFY(!d.hid->isActive());
        QVERIFY(!d.hid->isAvailable());
        QTRY_VERIFY_WITH_TIMEOUT(d.log.contains(QStringLiteral("Read failed!")), 30000);
        QCOMPARE(d.bus.openHandleCount(&d.a), 0);
    }

    // Whatever watches a device nobody uses, its loss is heard: the probe of a device only
    // opened, and the probe that takes over from a paused reader once a deactivation has
    // settled, which finds the device already gone at its first look.
    void unplugOfAnUnusedDeviceIsHeard_data()
    {
        QTest::addColumn<bool>("usedBefore");
        QTest::newRow("opened, never used") << false;
        QTest::newRow("unplugged while a deactivation settles") << true;
    }
    void unplugOfAnUnusedDeviceIsHeard()
    {
        QFETCH(bool, usedBefore);
        Discovery d;
        d.bus.plug(&d.a);
        d.start();
        QTRY_COMPARE_WITH_TIMEOUT(d.connected->size(), 1, 30000);
        if (usedBefore) {
            d.hid->activate();
            QVERIFY(d.hid->isActive());
            d.hid->deactivate();
            // The reader has parked: nothing reads the device until the probe starts.
            QTRY_COMPARE_WITH_TIMEOUT(d.bus.readsInProgress(), 0, 30000);
        }
        d.bus.unplug(&d.a);
        QTRY_COMPARE_WITH_TIMEOUT(d.lost->size(), 1, 30000);
        QCOMPARE(d.lost->first().first().toString(), d.a.serial());
        QCOMPARE(d.disconnected->size(), 1);
        QVERIFY(!d.hid->hasDevices());
        // Either way, the handle is closed once the loss is heard.
        QCOMPARE(d.bus.openHandleCount(&d.a), 0);

        // Plugged back, it is announced and opened anew.
        d.bus.plug(&d.a);
        QTRY_COMPARE_WITH_TIMEOUT(d.connected->size(), 2, 30000);
        QVERIFY(d.hid->hasDevices());
    }

    void deviceThatCannotBeUsedStaysClosed_data()
    {
        QTest::addColumn<bool>("openFails");
        QTest::newRow("open fails") << true;
        QTest::newRow("product string unreadable") << false;
    }
    void deviceThatCannotBeUsedStaysClosed()
    {
        QFETCH(bool, openFails);
        Discovery d;
        // Either the open fails, or it succeeds but the product string cannot be read; both cases
        // must leave no open handle.
        if (openFails)
            d.a.failOpen(true);
        else
            d.a.failProductString(true);
        d.bus.plug(&d.a);
        d.start();
        QTRY_COMPARE_WITH_TIMEOUT(d.hid->connections().size(), 1, 30000);
        waitForScans(d.bus);
        // There is still one connection after more scans: the unusable device is kept closed and
        // unannounced, and no duplicate appears.
        QCOMPARE(d.hid->connections().size(), 1);
        QCOMPARE(d.hid->currentConnection()->stateCode(), int(HIDConnection::Closed));
        QCOMPARE(d.connected->size(), 0);
        QCOMPARE(d.bus.openHandleCount(&d.a), 0);
        d.hid->activate();
        // activate on a closed connection does nothing.
        QVERIFY(!d.hid->isActive());
    }

    void nothingIsSentUnlessActive()
    {
        Discovery d;
        d.bus.plug(&d.a);
        d.start();
        QTRY_COMPARE_WITH_TIMEOUT(d.connected->size(), 1, 30000);
        // Sending while the device is only opened drops the message without occupying the writer.
        d.hid->setPayloadSize(59);
        d.hid->send(QByteArray("dropped"));
        QVERIFY(!d.hid->isWriterBusy());
        d.hid->activate();
        d.hid->send(QByteArray("sent"));
        QTRY_COMPARE_WITH_TIMEOUT(d.a.receivedMessages().size(), 1, 30000);
        QCOMPARE(d.a.receivedMessages().first(), QByteArray("sent"));
    }

    void reactivationStartsAFreshWriter()
    {
        Discovery d;
        d.bus.plug(&d.a);
        d.start();
        QTRY_COMPARE_WITH_TIMEOUT(d.connected->size(), 1, 30000);
        d.hid->activate();
        // With payload size 59, each 100-byte message needs more than one report, and both
        // messages must arrive before deactivating.
        d.hid->setPayloadSize(59);
        d.hid->send(QByteArray(100, 'a'));
        d.hid->send(QByteArray(100, 'b'));
        QTRY_COMPARE_WITH_TIMEOUT(d.a.receivedMessages().size(), 2, 30000);
        d.hid->deactivate();
        QCOMPARE(d.hid->currentConnection()->stateCode(), int(HIDConnection::Deactivated));
        // Clearing the records makes hostReports begin with the first report of the new writer.
        d.a.clearRecords();

        d.hid->activate();
        QVERIFY(d.hid->isActive());
        d.hid->send(QByteArray(100, 'c'));
        QTRY_COMPARE_WITH_TIMEOUT(d.a.receivedMessages().size(), 1, 30000);
        const QByteArray first = d.a.hostReports().first();
        QCOMPARE(int(quint8(first.at(1))), 0);  // counter starts again
        QCOMPARE(int(quint8(first.at(4))), 60); // payload size too
    }

    void selectingAnotherDeviceDeactivatesTheFirst()
    {
        Discovery d;
        QVERIFY(d.startWithTwo());
        d.hid->activate();
        QVERIFY(d.hid->isActive());
        HIDConnection *first = d.hid->currentConnection();

        // An unknown serial is refused, and the current connection stays as it was.
        QVERIFY(!d.hid->selectDevice(QStringLiteral("FFFF")));
        QCOMPARE(d.hid->currentConnection(), first);
        // Selecting b deactivates a and reopens b, which counts as a second connected.
        QVERIFY(d.hid->selectDevice(d.b.serial()));
        QCOMPARE(first->stateCode(), int(HIDConnection::Deactivated));
        QCOMPARE(d.hid->currentConnection()->serialNumber(), d.b.serial());
        QCOMPARE(d.connected->size(), 2); // reopening the new current one announces it

        d.hid->activate();
        QVERIFY(d.hid->isActive());
        QSignalSpy received(d.hid.get(), &HIDInterface::messageReceived);
        d.a.sendMessage(QByteArray("from a"));
        d.b.sendMessage(QByteArray("from b"));
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 30000);
        // The extra wait gives a's message time to arrive if it were forwarded; only b's message
        // may be delivered.
        QTest::qWait(100);
        QCOMPARE(received.size(), 1);
        QCOMPARE(received.first().first().toByteArray(), QByteArray("from b"));
    }
};

QTEST_MAIN(TestDiscovery)
#include "test_discovery.moc"
