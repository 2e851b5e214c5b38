/*
 * Drives HIDInterface and its writer through LinkFixture, with faults injected on either side of
 * the link. Each test activates the link, sends messages as host or device, and waits with QTRY
 * checks because the writer and reader run asynchronously. The checks use the device's received
 * messages, the host reports it saw, the fixture log and the messageLost and partTransmitted
 * signals. Together the tests show that a failed message is dropped whole while the next one still
 * passes. They also show that a stopped writer can be replaced without reusing a message counter,
 * and that an unplugged device can be plugged back and used again.
 */
#include <QSignalSpy>
#include <QTest>

#include "link/HIDWriter.h"
#include "tests/link/LinkFixture.h"

namespace {
// How queuedMessagesGoOutWhenTheConnectionEnds ends the connection: destroying the interface while
// active or after deactivate, or closing the connection after deactivate.
enum Ending
{
    DestroyedActive,
    DestroyedSettling,
    ClosedSettling,
};

// Which failure the device side injects before one message in
// faultIsLoggedAndTheNextMessagePasses.
enum Fault
{
    StartFails,
    CheckFails,
    NoAcknowledgement,
    BrokenCrc,
    PartsOutOfOrder,
};
} // namespace
// Lets QTest store these enums in data columns and QFETCH read them back.
Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Ending)

class TestTransportFaults : public QObject
{
    Q_OBJECT
private slots:
    // Host-side faults log the write error and a line saying 2 of the message's 3 reports were not
    // sent. The no-acknowledgement case also logs the wait timeout. Device-side faults log only
    // the reader's complaint.
    void faultIsLoggedAndTheNextMessagePasses_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QStringList>("logLines");
        QTest::newRow("start call fails")
            << StartFails
            << QStringList{"write error: simulated start failure",
                           "Message abandoned: 2 of 3 reports not sent"};
        QTest::newRow("check fails") << CheckFails
                                     << QStringList{"write error: simulated write failure",
                                                    "Message abandoned: 2 of 3 reports not sent"};
        QTest::newRow("no acknowledgement")
            << NoAcknowledgement
            << QStringList{"hidFreeze wait timeout over",
                           "write error: simulated missing acknowledgement",
                           "Message abandoned: 2 of 3 reports not sent"};
        QTest::newRow("broken CRC from the device")
            << BrokenCrc << QStringList{"broken crc. Expected: "};
        QTest::newRow("parts out of order from the device")
            << PartsOutOfOrder << QStringList{"wrong message part received"};
    }
    // A single injected fault must cost only the message it hits. The interface stays active and
    // the next message is delivered whole.
    void faultIsLoggedAndTheNextMessagePasses()
    {
        QFETCH(Fault, fault);
        QFETCH(QStringList, logLines);
        LinkFixture link;
        QVERIFY(link.activate());
        // A 150-byte message needs three reports. Each report carries 60 bytes and the CRC adds 2,
        // so 152 bytes take three reports.
        const QByteArray threeReports = patterned(150);
        QList<QByteArray> lost;
        QObject context;
        // Queued, so messageLost is delivered through the event loop and has to be awaited with
        // QTRY.
        QObject::connect(
            link.hid.get(), &HIDInterface::messageLost, &context,
            [&lost](const QByteArray &message) { lost << message; }, Qt::QueuedConnection);

        // Each fault is armed for one call or one message only, so "next" runs without it.
        switch (fault) {
        case StartFails:
            link.device.failStartCalls(1);
            break;
        case CheckFails:
            link.device.failChecks(1);
            break;
        case NoAcknowledgement:
            link.device.withholdAcks(1);
            break;
        case BrokenCrc:
            link.device.breakCrcOfNextMessages(1);
            break;
        case PartsOutOfOrder:
            link.device.reorderNextMessages(1);
            break;
        }
        // The CRC and ordering faults corrupt what the device sends, so the host must drop that
        // message and deliver only "next".
        if (fault == BrokenCrc || fault == PartsOutOfOrder) {
            link.device.sendMessage(threeReports);
            link.device.sendMessage(QByteArray("next"));
            QTRY_COMPARE_WITH_TIMEOUT(link.received->size(), 1, 30000);
            QCOMPARE(link.received->first().first().toByteArray(), QByteArray("next"));
        } else {
            link.hid->send(threeReports);
            link.hid->send(QByteArray("next"));
            QTRY_COMPARE_WITH_TIMEOUT(link.device.receivedMessages().size(), 1, 30000);
            QCOMPARE(link.device.receivedMessages().first(), QByteArray("next"));
            // Nothing of the failed message went out after its failed report.
            const int expectedReports = fault == StartFails ? 1 : 2;
            // The count includes the report of "next". With a failed start none of the broken
            // message's reports is seen; otherwise only its first one is.
            QCOMPARE(link.hostReports().size(), expectedReports);
            // The message is told lost, once, and the next one is not.
            QTRY_COMPARE_WITH_TIMEOUT(lost, QList<QByteArray>{threeReports}, 30000);
        }
        // The log is written from the transport side, so each line is polled for until the
        // timeout.
        for (const QString &line : logLines)
            QTRY_VERIFY2_WITH_TIMEOUT(link.log.contains(line), qPrintable(line), 30000);
        // A fault in one message must not deactivate the interface.
        QVERIFY(link.hid->isActive());
    }

    // An acknowledgement that takes 20 polls must still count as success, not as a write error.
    void lateAcknowledgementIsWaitedFor()
    {
        LinkFixture link;
        QVERIFY(link.activate());
        link.device.setAckPolls(20);
        link.hid->send(patterned(200));
        QTRY_COMPARE_WITH_TIMEOUT(link.device.receivedMessages().size(), 1, 30000);
        QCOMPARE(link.device.receivedMessages().first(), patterned(200));
        QVERIFY(!link.log.contains(QStringLiteral("write error")));
    }

    // partTransmitted reports the sent count and the total after every 100 reports and once at the
    // end.
    void progressIsReportedEveryHundredReports()
    {
        LinkFixture link;
        QVERIFY(link.activate());
        QSignalSpy progress(link.hid.get(), &HIDInterface::partTransmitted);
        // 250 × 60 − 2 bytes plus the 2-byte CRC fill exactly 250 reports of 60 bytes.
        link.hid->send(patterned(250 * 60 - 2)); // 250 reports with the CRC
        // Three emissions: at 100, at 200, and the final one at 250 of 250.
        QTRY_COMPARE_WITH_TIMEOUT(progress.size(), 3, 30000);
        QCOMPARE(progress.at(0), (QList<QVariant>{100, 250}));
        QCOMPARE(progress.at(1), (QList<QVariant>{200, 250}));
        QCOMPARE(progress.at(2), (QList<QVariant>{250, 250}));
    }

    // stopWriter must abandon the message in progress and everything queued behind it. The
    // interface drops sends until restartWriter gives it a new writer.
    void stoppedWriterDropsTheRestAndCanBeReplaced()
    {
        LinkFixture link;
        QVERIFY(link.activate());
        QList<QByteArray> lost;
        QObject context;
        QObject::connect(
            link.hid.get(), &HIDInterface::messageLost, &context,
            [&lost](const QByteArray &message) { lost << message; }, Qt::QueuedConnection);
        // Five polls per acknowledgement slow the writer, so the large message is still going out
        // when it is stopped.
        link.device.setAckPolls(5);
        link.hid->send(QByteArray("counter 0"));
        // 2000 × 60 bytes plus the CRC need 2001 reports, far more than can go out before the
        // stop.
        link.hid->send(patterned(2000 * 60)); // counter 1, about 12 s of reports
        link.hid->send(QByteArray("queued behind"));
        QTRY_VERIFY_WITH_TIMEOUT(link.hostReports().size() >= 3, 30000);
        QVERIFY(link.hid->isWriterBusy());
        // Stops mid-message. The counts taken straight after must not grow later.
        link.hid->stopWriter();
        const int written = link.hostReports().size();
        // The large message alone would need 2001 reports, so fewer than 2000 proves it was cut
        // off.
        QVERIFY(written < 2000);
        QVERIFY(!link.hid->isWriterBusy());
        // The message cut off and the one queued behind it are told lost.
        QTRY_COMPARE_WITH_TIMEOUT(lost, (QList<QByteArray>{patterned(2000 * 60), "queued behind"}),
                                  30000);
        // Sent with no writer. Since the device ends up with exactly two messages, this one never
        // reaches it.
        link.hid->send(QByteArray("dropped: no writer"));

        link.hid->restartWriter();
        link.hid->send(QByteArray("after restart"));
        QTRY_COMPARE_WITH_TIMEOUT(link.device.receivedMessages().size(), 2, 30000);
        QCOMPARE(link.device.receivedMessages().last(), QByteArray("after restart"));
        // Only the single report of "after restart" was added after the stop, so nothing from the
        // stopped writer went out afterwards.
        QCOMPARE(link.hostReports().size(), written + 1);
        // The abandoned message had counter 1: the new writer goes on after it.
        QCOMPARE(int(quint8(link.hostReports().last().at(1))), 2);
    }

    // The device appends a message with the counter of an unfinished one to it, so a
    // replacement writer that started again at 0 would lose this command.
    void restartedWriterDoesNotRepeatTheAbandonedCounter()
    {
        LinkFixture link;
        QVERIFY(link.activate());
        link.device.setAckPolls(5);
        link.hid->send(patterned(2000 * 60)); // counter 0, abandoned
        QTRY_VERIFY_WITH_TIMEOUT(link.hostReports().size() >= 3, 30000);
        link.hid->stopWriter();
        link.hid->restartWriter();
        link.hid->send(QByteArray::fromHex("c10000"));
        QTRY_COMPARE_WITH_TIMEOUT(link.device.receivedMessages().size(), 1, 30000);
        QCOMPARE(link.device.receivedMessages().first(), QByteArray::fromHex("c10000"));
        // Byte 1 of a report carries the message counter. The abandoned message used 0, so the
        // replacement starts at 1.
        QCOMPARE(int(quint8(link.hostReports().last().at(1))), 1);
    }

    // The window queues a logout as it closes; the connection ends right after, and what
    // was queued still reaches the device, in order, and nothing is sent after it.
    void queuedMessagesGoOutWhenTheConnectionEnds_data()
    {
        QTest::addColumn<Ending>("ending");
        QTest::newRow("destroyed while active") << DestroyedActive;
        QTest::newRow("destroyed while settling") << DestroyedSettling;
        QTest::newRow("closed while settling") << ClosedSettling;
    }
    // Three messages take 3 + 1 + 1 = 5 reports, and all of them must reach the device in order,
    // whichever way the connection ends.
    void queuedMessagesGoOutWhenTheConnectionEnds()
    {
        QFETCH(Ending, ending);
        LinkFixture link;
        QVERIFY(link.activate());
        // Slow acknowledgements keep the messages queued behind the first one.
        link.device.setAckPolls(5);
        const QByteArray logout = QByteArray::fromHex("0200");
        const QList<QByteArray> sent{patterned(150), QByteArray("queued"), logout};
        for (const QByteArray &message : sent)
            link.hid->send(message);
        // The settling cases deactivate first; DestroyedActive tears the interface down while it
        // is still active.
        if (ending != DestroyedActive)
            link.hid->deactivate();
        // Either the connection is closed under the interface or the interface itself is destroyed
        // through the fixture's owning pointer.
        if (ending == ClosedSettling)
            link.hid->currentConnection()->close();
        else
            link.hid.reset();

        QTRY_COMPARE_WITH_TIMEOUT(link.device.receivedMessages().size(), sent.size(), 30000);
        QCOMPARE(link.device.receivedMessages(), sent);
        // Exactly the five reports of the three messages; nothing is sent after the logout.
        QCOMPARE(link.hostReports().size(), 5);
        QVERIFY(!link.log.contains(QStringLiteral("Message abandoned")));
    }

    // The spy exists before activation, so it catches the loss from this session only.
    void unplugWhileTheHostSends()
    {
        LinkFixture link;
        QSignalSpy lost(link.hid.get(), &HIDInterface::lostDeviceConnect);
        QVERIFY(link.activate());
        // With 300 bytes making six reports, the device vanishes after two. Only those two were
        // seen, and the interface signals the lost device.
        link.device.unplugAfterHostReports(2);
        link.hid->send(patterned(300)); // 6 reports
        QTRY_COMPARE_WITH_TIMEOUT(lost.size(), 1, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(link.log.contains(QStringLiteral("write error: device unplugged")),
                                 30000);
        // Either the reader or the writer may notice the unplug first, so either line is accepted.
        QVERIFY(link.log.contains(QStringLiteral("Read failed!")) ||
                link.log.contains(QStringLiteral("Message abandoned")));
        QCOMPARE(link.hostReports().size(), 2);

        // Plugging the same device back into the bus and activating again must give a working
        // link.
        link.bus.plug(&link.device);
        QVERIFY(link.activate());
        link.hid->send(QByteArray("again"));
        QTRY_COMPARE_WITH_TIMEOUT(link.device.receivedMessages().size(), 1, 30000);
        QCOMPARE(link.device.receivedMessages().first(), QByteArray("again"));
    }

    // The device drops out partway through its own message, so the host must deliver none of it
    // and log the failed read.
    void unplugWhileTheDeviceAnswers()
    {
        LinkFixture link;
        QSignalSpy lost(link.hid.get(), &HIDInterface::lostDeviceConnect);
        QVERIFY(link.activate());
        link.device.unplugDuringNextMessage(2);
        link.device.sendMessage(patterned(300));
        QTRY_COMPARE_WITH_TIMEOUT(lost.size(), 1, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(link.log.contains(QStringLiteral("Read failed!")), 30000);
        // No partial message is handed on.
        QCOMPARE(link.received->size(), 0);

        link.bus.plug(&link.device);
        QVERIFY(link.activate());
        link.device.sendMessage(QByteArray("again"));
        QTRY_COMPARE_WITH_TIMEOUT(link.received->size(), 1, 30000);
        QCOMPARE(link.received->first().first().toByteArray(), QByteArray("again"));
    }
};

// Generates the test main, with an application object for the event loop the QTRY waits rely on.
QTEST_MAIN(TestTransportFaults)
#include "test_transport_faults.moc"
