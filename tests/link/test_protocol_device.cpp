#include "AnswerBuilder.h"
#include "ProtocolFixture.h"
#include "SignalLog.h"

#include "link/AnswerWait.h"
#include "link/Crc.h"

#include "sim/LogCapture.h"

#include <QMutex>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QtEndian>

namespace {
QByteArray bytesOf(const QVariant &value)
{
    return SignalLog::bytesOf(value);
}

template <typename Record> Record recordFrom(const QByteArray &bytes)
{
    Record record;
    memcpy(&record, bytes.constData(), sizeof(Record));
    return record;
}
} // namespace

// The protocol against the simulated communicator through the real transport.
class TestProtocolDevice : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<ProtocolFixture> m_link;

    Protocol &protocol() { return *m_link->protocol; }
    SimCommunicator &device() { return m_link->communicator; }

private slots:
    void initTestCase()
    {
        Logger::registerMetaType();
        Protocol::registerMetaTypes();
    }

    // One link for the whole run, as in the program; each test starts with a clean record
    // of commands.
    void init()
    {
        if (!m_link) {
            m_link = std::make_unique<ProtocolFixture>();
            QVERIFY(m_link->activate());
        }
        device().clearCommands();
    }

    void cleanupTestCase() { m_link.reset(); }

    void loginAnswer()
    {
        device().setCredentials("admin", QString::fromUtf8("пароль"), 4, 2);
        QSignalSpy status(&protocol(), &Protocol::loginStatus);

        protocol().login("admin", QString::fromUtf8("пароль"));
        QTRY_COMPARE_WITH_TIMEOUT(status.count(), 1, 30000);
        QCOMPARE(status.at(0).at(0).value<LoginStatus_t>(), LOGIN_OK);
        QCOMPARE(status.at(0).at(1).value<quint8>(), quint8(4));
        QCOMPARE(status.at(0).at(2).value<quint8>(), quint8(2));

        protocol().login("admin", "wrong");
        QTRY_COMPARE_WITH_TIMEOUT(status.count(), 2, 30000);
        QCOMPARE(status.at(1).at(0).value<LoginStatus_t>(), LOGIN_FAILED);
        QCOMPARE(status.at(1).at(1).value<quint8>(), quint8(255));
        QCOMPARE(status.at(1).at(2).value<quint8>(), quint8(0));
    }

    // The password never appears in the log or on the debug output.
    void passwordStaysOutOfTheLogs()
    {
        LogCapture log;
        QStringList debugOutput;
        static QStringList *sink = nullptr;
        static QMutex sinkLock;
        sink = &debugOutput;
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &text) {
                QMutexLocker locker(&sinkLock);
                *sink << text;
            });
        QSignalSpy status(&protocol(), &Protocol::loginStatus);
        protocol().login("operator", "Secret-42");
        QTRY_COMPARE_WITH_TIMEOUT(status.count(), 1, 30000);
        qInstallMessageHandler(previous);

        QVERIFY(debugOutput.contains("User authorization operator (***)"));
        for (const QString &text : debugOutput)
            QVERIFY2(!text.contains("Secret-42"), qPrintable(text));
        bool inHex = false;
        for (const QString &text : log.lines()) {
            QVERIFY2(!text.contains("Secret-42"), qPrintable(text));
            inHex = inHex || text.contains(QByteArray("Secret-42").toHex());
        }
        // Nor in the transport's trace of the reports, as hexadecimal.
        QVERIFY(!inHex);
    }

    // A keep-alive counts as answered once its own answer, or a refusal of it, is in;
    // answers to other commands do not count, and one that never comes holds it back.
    void keepAlivesAreAnsweredInOrder()
    {
        const quint64 first = protocol().sendKeepAlive();
        device().failNext(0x50, SimCommunicator::ErrParameter);
        const quint64 refused = protocol().sendKeepAlive();
        QVERIFY(refused > first);
        QTRY_VERIFY_WITH_TIMEOUT(protocol().isKeepAliveAnswered(refused), 30000);
        QVERIFY(protocol().isKeepAliveAnswered(first));

        device().script(0x50, {});
        const quint64 silent = protocol().sendKeepAlive();
        // A step waiting on the silent answer is dropped with it, and a later answer does not
        // run it in the new session.
        int stepsRun = 0;
        AnswerWait wait;
        QVERIFY(wait.start(&protocol(), [&stepsRun] { ++stepsRun; }));
        QSignalSpy info(&protocol(), &Protocol::firmwareVersion);
        protocol().readFirmwareVersion(16);
        QTRY_COMPARE_WITH_TIMEOUT(info.count(), 1, 30000);
        QVERIFY(!protocol().isKeepAliveAnswered(silent));
        QVERIFY(wait.isWaiting());
        // A new login starts on a link where nothing older is on its way.
        QSignalSpy status(&protocol(), &Protocol::loginStatus);
        protocol().login("admin", "vorte");
        QVERIFY(protocol().isKeepAliveAnswered(silent));
        QVERIFY(!wait.isWaiting());
        QTRY_COMPARE_WITH_TIMEOUT(status.count(), 1, 30000);
        device().script(0x50, {SimCommunicator::message(0x50, 0)});
        const quint64 next = protocol().sendKeepAlive();
        QTRY_VERIFY_WITH_TIMEOUT(protocol().isKeepAliveAnswered(next), 30000);
        QCOMPARE(stepsRun, 0);

        // Answered, the step runs once.
        QVERIFY(wait.start(&protocol(), [&stepsRun] { ++stepsRun; }));
        QTRY_COMPARE_WITH_TIMEOUT(stepsRun, 1, 30000);
        QVERIFY(!wait.isWaiting());
    }

    // A keep-alive the device never answered, or the link lost: the answers after it speak
    // only for what was sent before their own keep-alive. A refusal still comes after the
    // keep-alive sent ahead of its write, and the count catches up with the device; an
    // older answer coming after a write does not answer that write.
    void keepAliveAnswersSpeakForTheirOwn_data()
    {
        QTest::addColumn<int>("missed");
        QTest::addColumn<bool>("refused");
        QTest::newRow("device silent on one, a write refused") << 0 << true;
        QTest::newRow("one the link failed to write, a write refused") << 1 << true;
        QTest::newRow("one never acknowledged, a write refused") << 2 << true;
        QTest::newRow("one the link failed to write, nothing refused") << 1 << false;
        QTest::newRow("device silent, an older one answered after a write") << 3 << false;
    }
    void keepAliveAnswersSpeakForTheirOwn()
    {
        QFETCH(int, missed);
        QFETCH(bool, refused);
        // Each row on a link where nothing older is on its way.
        QSignalSpy status(&protocol(), &Protocol::loginStatus);
        protocol().login("admin", "vorte");
        QTRY_COMPARE_WITH_TIMEOUT(status.count(), 1, 30000);
        // Short only where the device is silent: elsewhere a slow answer is no fault.
        const int limit = PendingWrites::answerLimitMs;
        if (missed == 3)
            PendingWrites::answerLimitMs = 1500;
        const auto restore = qScopeGuard([this, limit] {
            PendingWrites::answerLimitMs = limit;
            device().unsilence(_SendRequestExtendLogout);
            device().unsilence(_MenuConfigWriteEthernet);
        });
        QSignalSpy lost(m_link->hid.get(), &HIDInterface::messageLost);
        if (missed == 1 || missed == 2)
            m_link->device.faultNextMessageOf(_SendRequestExtendLogout,
                                              missed == 1 ? SimDevice::LinkFault::FailedWrite
                                                          : SimDevice::LinkFault::NoAcknowledgement,
                                              0);
        else
            device().silence(_SendRequestExtendLogout);
        const int sent = device().commandsOf(_SendRequestExtendLogout).size();
        protocol().sendKeepAlive();
        if (missed == 1 || missed == 2)
            QTRY_COMPARE_WITH_TIMEOUT(lost.count(), 1, 30000);
        else
            QTRY_VERIFY_WITH_TIMEOUT(device().commandsOf(_SendRequestExtendLogout).size() > sent,
                                     30000);
        if (missed == 0)
            device().unsilence(_SendRequestExtendLogout);
        if (missed == 3)
            device().silence(_MenuConfigWriteEthernet);
        if (refused)
            device().failNext(_MenuConfigWriteEthernet, SimCommunicator::ErrParameter);

        const quint64 before = protocol().sendKeepAlive();
        bool beforeAnsweredAtRefusal = false;
        QSignalSpy told(&protocol(), &Protocol::writeRefused);
        const QMetaObject::Connection atRefusal = connect(
            &protocol(), &Protocol::writeRefused, this, [this, &beforeAnsweredAtRefusal, before] {
                beforeAnsweredAtRefusal = protocol().isKeepAliveAnswered(before);
            });
        const auto unhook = qScopeGuard([atRefusal] { disconnect(atRefusal); });
        if (refused || missed == 3)
            protocol().sendToDevice(_MenuConfigWriteEthernet, quint16(0), quint16(0));
        const quint64 after = protocol().sendKeepAlive();
        if (missed == 3) {
            QTRY_VERIFY_WITH_TIMEOUT(
                device().commandsOf(_SendRequestExtendLogout).size() > sent + 2, 30000);
            // The device answers the first keep-alive only now, and then nothing.
            device().send(SimCommunicator::message(_SendRequestExtendLogout, 0));
            QTRY_COMPARE_WITH_TIMEOUT(told.count(), 1, 30000);
            QCOMPARE(told.at(0).at(1).value<quint16>(), quint16(Protocol::noAnswer));
            QVERIFY(!protocol().isKeepAliveAnswered(after));
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(protocol().isKeepAliveAnswered(after), 30000);
        QCOMPARE(told.count(), refused ? 1 : 0);
        QVERIFY(!refused || beforeAnsweredAtRefusal);
    }

    // Two writes alike of one block: the link loses the second before the device answered the
    // first or the keep-alive between them. The loss is told of its own write, the one sent
    // after the second keep-alive, not of the first one alike, which the device may still refuse.
    void alikeWritesToldApart()
    {
        QSignalSpy status(&protocol(), &Protocol::loginStatus);
        protocol().login("admin", "vorte");
        QTRY_COMPARE_WITH_TIMEOUT(status.count(), 1, 30000);
        QObject owner;
        QList<WriteRefusal> refusals;
        PendingWrites::Sender sender;
        sender.object = &owner;
        sender.onRefused = [&refusals](const WriteRefusal &refusal) { refusals << refusal; };
        device().silence(_MenuConfigWriteDevice);
        device().silence(_SendRequestExtendLogout);
        const auto restore = qScopeGuard([this] {
            device().unsilence(_MenuConfigWriteDevice);
            device().unsilence(_SendRequestExtendLogout);
        });
        m_link->device.faultNextMessageOf(_MenuConfigWriteDevice, SimDevice::LinkFault::FailedWrite,
                                          0, 1);
        const auto record = recordFrom<s_ExtMemDataDevice>(SimCommunicator::makeBlock(256, 4));
        quint64 second = 0;
        {
            const Protocol::SenderScope scope(&protocol(), sender);
            protocol().sendKeepAlive();
            protocol().writeDeviceData(record);
            second = protocol().sendKeepAlive();
            protocol().writeDeviceData(record);
        }
        QTRY_COMPARE_WITH_TIMEOUT(refusals.size(), 1, 30000);
        QCOMPARE(refusals.at(0).code, quint16(Protocol::linkLost));
        QCOMPARE(refusals.at(0).lostSentAfter, qint64(second));
    }

    void firmwareInformation()
    {
        QSignalSpy info(&protocol(), &Protocol::firmwareVersion);
        protocol().readFirmwareVersion(16);
        QTRY_COMPARE_WITH_TIMEOUT(info.count(), 1, 30000);
        QCOMPARE(info.at(0).at(0).value<quint16>(), quint16(16));
        const s_fw_info record = info.at(0).at(1).value<s_fw_info>();
        QCOMPARE(bytesOf(info.at(0).at(1)), device().record(0x34, 16));
        QCOMPARE(record.version, quint16(0x0203));
        QCOMPARE(record.deviceType, quint16(40));
        QCOMPARE(device().commands().last().toHex(), QByteArray("341000"));
    }

    void firmwareInformationRefused()
    {
        device().failNext(0x34, 81);
        QSignalSpy info(&protocol(), &Protocol::firmwareVersion);
        protocol().readFirmwareVersion(16);
        QTRY_COMPARE_WITH_TIMEOUT(info.count(), 1, 30000);
        QCOMPARE(bytesOf(info.at(0).at(1)), QByteArray(88, '\0'));
    }

    void settingsBlocksWrittenAndEchoed()
    {
        SignalLog log(&protocol());
        const QByteArray deviceBlock = SimCommunicator::makeBlock(256, 1);
        const QByteArray user = SimCommunicator::makeBlock(512, 2);
        const QByteArray direction = SimCommunicator::makeBlock(1536, 3);

        protocol().writeDeviceData(recordFrom<s_ExtMemDataDevice>(deviceBlock));
        protocol().writeUserSettings(5, recordFrom<s_ExtMemDataUser>(user), true);
        protocol().writeDirection(0x0102, recordFrom<s_ExtMemDataGSMDirection>(direction), false);

        QTRY_COMPARE_WITH_TIMEOUT(log.entries.size(), 3, 30000);
        QCOMPARE(log.summary(), (QStringList{"deviceData(rec)", "userSettings(5,rec)",
                                             "directionSettings(2,rec)"}));
        QCOMPARE(bytesOf(log.entries.at(0).args.at(0)), deviceBlock);
        QCOMPARE(bytesOf(log.entries.at(1).args.at(1)), user);
        QCOMPARE(bytesOf(log.entries.at(2).args.at(1)), direction);
        QCOMPARE(device().record(0x2B, 0), deviceBlock);

        // Read back later, the device gives what it stored.
        log.clear();
        protocol().readDeviceData();
        QTRY_COMPARE_WITH_TIMEOUT(log.summary(), QStringList{"deviceData(rec)"}, 30000);
        QCOMPARE(bytesOf(log.entries.at(0).args.at(0)), deviceBlock);
    }

    // Echoes come back in order: while a newer write of a block is on its way, the echo of
    // an older one would put back values the user has changed since.
    void onlyTheNewestWriteIsEchoed_data()
    {
        QTest::addColumn<bool>("firstRefused");
        QTest::newRow("two writes") << false;
        QTest::newRow("refused, then two writes") << true;
    }
    void onlyTheNewestWriteIsEchoed()
    {
        QFETCH(bool, firstRefused);
        SignalLog log(&protocol());
        QByteArray broken = SimCommunicator::makeBlock(256, 5);
        broken[10] = char(broken.at(10) + 1);
        const QByteArray older = SimCommunicator::makeBlock(256, 6);
        const QByteArray newer = SimCommunicator::makeBlock(256, 7);
        if (firstRefused)
            protocol().writeDeviceData(recordFrom<s_ExtMemDataDevice>(broken));
        protocol().writeDeviceData(recordFrom<s_ExtMemDataDevice>(older));
        protocol().writeDeviceData(recordFrom<s_ExtMemDataDevice>(newer));
        const auto shown = [&log] {
            QList<QByteArray> blocks;
            for (const SignalLog::Entry &entry : qAsConst(log.entries))
                if (entry.name == "deviceData")
                    blocks << bytesOf(entry.args.at(0));
            return blocks;
        };
        QTRY_COMPARE_WITH_TIMEOUT(device().record(0x2B, 0), newer, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(shown(), QList<QByteArray>{newer}, 30000);
        if (firstRefused)
            QVERIFY(log.summary().join(' ').contains("writeRefused(117,"));

        // Nothing waits any more: a read answer is shown as it comes.
        log.clear();
        protocol().readDeviceData();
        QTRY_COMPARE_WITH_TIMEOUT(log.summary(), QStringList{"deviceData(rec)"}, 30000);
        QCOMPARE(bytesOf(log.entries.at(0).args.at(0)), newer);
    }

    void brokenBlockRefusedByTheDevice()
    {
        QByteArray block = SimCommunicator::makeBlock(256, 4);
        block[10] = char(block.at(10) + 1);
        const QByteArray before = device().record(0x2B, 0);
        LogCapture log;
        protocol().writeDeviceData(recordFrom<s_ExtMemDataDevice>(block));
        const QString expected = "[E]: Error while operation 0x75: " +
                                 Protocol::firmwareUpdateErrorString(SimCommunicator::ErrCrc);
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(expected), 30000);
        QCOMPARE(device().record(0x2B, 0), before);
    }

    void rebootLeavesAndReturns()
    {
        QSignalSpy gone(m_link->hid.get(), &HIDInterface::disconnected);
        QSignalSpy back(m_link->hid.get(), &HIDInterface::connected);
        protocol().reboot();
        QTRY_COMPARE_WITH_TIMEOUT(device().reboots(), 1, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(gone.count() >= 1, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(back.count() >= 1, 30000);
        QVERIFY(m_link->activate());

        // The device answers again once it is back.
        QSignalSpy info(&protocol(), &Protocol::firmwareVersion);
        protocol().readFirmwareVersion(16);
        QTRY_COMPARE_WITH_TIMEOUT(info.count(), 1, 30000);
    }

    // The full configuration read: blocks, a progress answer after each, completion.
    void fullConfigurationRead()
    {
        device().clearRecords();
        device().setRecord(0x28, 0, SimCommunicator::makeBlock(256, 5));
        device().setRecord(0x24, 3, SimCommunicator::makeBlock(512, 6));
        device().setRecord(0x31, 1, SimCommunicator::makeBlock(1536, 7));
        SignalLog log(&protocol());
        QSignalSpy complete(&protocol(), &Protocol::settingsReadComplete);

        protocol().readAllSettings();
        QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 30000);

        QCOMPARE(log.summary(),
                 (QStringList{"beeperData(rec)", "settingsReadProgress(rec)", "sensorData(3,rec)",
                              "settingsReadProgress(rec)", "directionSettings(1,rec)",
                              "settingsReadProgress(rec)", "settingsReadComplete()",
                              "journalReadComplete(0)"}));
        const auto last = log.entries.at(5).args.at(0).value<s_DeviceLoadProgress>();
        QCOMPARE(last.sent, quint16(3));
        QCOMPARE(last.total, quint16(3));
        QCOMPARE(bytesOf(log.entries.at(2).args.at(1)), device().record(0x24, 3));
    }

    // After the full loop report the protocol asks for the loop's settings block itself, also
    // when the report is damaged: that one is reported unread, never handed on.
    void fullLoopReportRequestsTheLoopBlock_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("intact") << false;
        QTest::newRow("damaged") << true;
    }

    void fullLoopReportRequestsTheLoopBlock()
    {
        QFETCH(bool, damaged);
        QByteArray report = SimCommunicator::makeBlock(168, 8);
        if (damaged)
            report[0] = char(report.at(0) ^ 1);
        device().setRecord(0x13, 0, report);
        device().setRecord(0x2D, 0, SimCommunicator::makeBlock(256, 9));
        SignalLog log(&protocol());

        protocol().readLoopFullData();
        const QString first = damaged ? "blockUnreadable(19,0)" : "loopFullData(rec)";
        QTRY_COMPARE_WITH_TIMEOUT(log.summary(), (QStringList{first, "loopData(rec)"}), 30000);
        if (!damaged)
            QCOMPARE(bytesOf(log.entries.at(0).args.at(0)), report);
        QCOMPARE(device().commands().size(), 2);
        QCOMPARE(device().commands().at(0).toHex(), QByteArray("130000"));
        QCOMPARE(device().commands().at(1).toHex(), QByteArray("2d0000"));
    }

    // A journal entry the device keeps failing is asked for a bounded number of times.
    void journalRetriesEnd()
    {
        device().failNext(0x32, 0x57, 100);
        QSignalSpy entries(&protocol(), &Protocol::journalEntry);
        protocol().readJournal(12);
        QTRY_COMPARE_WITH_TIMEOUT(entries.count(), 1, 30000);
        QCOMPARE(bytesOf(entries.at(0).at(1)), QByteArray(256, '\0'));
        QCOMPARE(device().commandsOf(0x32).size(), 1 + Protocol::journalRetryLimit);
        for (const QByteArray &command : device().commandsOf(0x32))
            QCOMPARE(command.toHex(), QByteArray("320c00"));
    }

    void journalRetrySucceeds()
    {
        // Journal entries are sealed at byte 244.
        const QByteArray entry = AnswerBuilder::sealed(256, 244, 10);
        device().setRecord(0x32, 12, entry);
        device().failNext(0x32, 0x53, 2);
        QSignalSpy entries(&protocol(), &Protocol::journalEntry);
        protocol().readJournal(12);
        QTRY_COMPARE_WITH_TIMEOUT(entries.count(), 1, 30000);
        QCOMPARE(bytesOf(entries.at(0).at(1)), entry);
        QCOMPARE(device().commandsOf(0x32).size(), 3);
    }

    // Stopping an update replaces the writer: what was still queued is dropped and the
    // stop command is the first message of the new writer.
    void stopUpdateDropsTheQueue()
    {
        // One message first, so the abandoned image does not carry the counter (0) of the
        // new writer's first message: the device would glue the two together.
        QSignalSpy keepAlive(m_link->hid.get(), &HIDInterface::messageReceived);
        protocol().sendToDevice(_SendRequestExtendLogout);
        QTRY_COMPARE_WITH_TIMEOUT(keepAlive.count(), 1, 30000);
        m_link->device.setAckPolls(50);
        const QByteArray image(60 * 200, '\x5a'); // 200 reports, slow to acknowledge
        for (int i = 0; i < 5; ++i)
            protocol().writeFirmware(quint16(i), image);
        protocol().stopSensorUpdate();
        m_link->device.setAckPolls(0);

        QTRY_VERIFY_WITH_TIMEOUT(!device().commandsOf(0xC1).isEmpty(), 30000);
        QCOMPARE(device().commands().last().toHex(), QByteArray("c10000"));
        QVERIFY(device().commandsOf(0xBF).size() < 5);
    }

    // A user who may not edit changes nothing: every command that changes the device is
    // kept back and reported, arming, reads and the session's own commands still go.
    void changesNeedEditRights_data()
    {
        QTest::addColumn<quint8>("operation");
        QTest::addColumn<bool>("kept");
        const QList<quint8> kept = {0x02, 0x53, 0x64, 0x6E, 0x6F, 0x70, 0x74, 0x75, 0x76,
                                    0x77, 0x78, 0x79, 0x7A, 0x7C, 0x7D, 0x7E, 0x7F, 0x80,
                                    0x81, 0x82, 0x96, 0x97, 0x98, 0x9A, 0xAA, 0xAB, 0xAC,
                                    0xB4, 0xB5, 0xBF, 0xC0, 0xC1, 0xC2, 0xC9, 0xD3, 0xD4,
                                    0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDC};
        const QList<quint8> sent = {0x06, 0x0A, 0x0B, 0x14, 0x15, 0x16, 0x25, 0x2E,
                                    0x32, 0x34, 0x35, 0x50, 0x51, 0x52, 0x54, 0xCC};
        for (quint8 operation : kept)
            QTest::addRow("kept %02x", operation) << operation << true;
        for (quint8 operation : sent)
            QTest::addRow("sent %02x", operation) << operation << false;
    }

    void changesNeedEditRights()
    {
        QFETCH(quint8, operation);
        QFETCH(bool, kept);
        protocol().setChangePermission([] { return false; });
        QSignalSpy refused(&protocol(), &Protocol::changeRefused);
        QSignalSpy answered(&protocol(), &Protocol::writeRefused);
        QSignalSpy erased(&protocol(), &Protocol::flashErased);
        LogCapture log;
        QObject waiting;
        int senderTold = 0;
        PendingWrites::Sender sender;
        sender.object = &waiting;
        sender.onRefused = [&senderTold](const WriteRefusal &refusal) {
            senderTold += refusal.code == Protocol::noEditRights ? 1 : 0;
        };

        {
            const Protocol::SenderScope scope(&protocol(), sender);
            protocol().sendToDevice(e_ID_OPER(operation), 1, 0);
        }
        // The keep-alive after it tells when everything sent has arrived. Counted, since the
        // row of the keep-alive itself sends two: one still on its way would otherwise
        // arrive during the next row and end that row's wait before its own command.
        protocol().sendToDevice(_SendRequestExtendLogout);
        const int keepAlives = !kept && operation == _SendRequestExtendLogout ? 2 : 1;
        QTRY_COMPARE_WITH_TIMEOUT(device().commandsOf(_SendRequestExtendLogout).size(), keepAlives,
                                  30000);
        protocol().setChangePermission(nullptr);

        QCOMPARE(device().commandsOf(operation).isEmpty(), kept);
        QCOMPARE(refused.count(), kept ? 1 : 0);
        if (kept)
            QCOMPARE(refused.at(0).at(0).value<quint8>(), operation);

        // A command kept back is answered as a refusal, so whoever waits for it stops.
        const QString gateText = Protocol::firmwareUpdateErrorString(Protocol::noEditRights);
        const QString answerLine =
            QStringLiteral("Error while operation 0x%1: %2").arg(operation, 0, 16).arg(gateText);
        if (kept)
            QTRY_VERIFY_WITH_TIMEOUT(log.contains(answerLine), 30000);
        else
            QVERIFY(!log.contains(gateText));
        const bool refusable = kept && PendingWrites::isRefusable(operation);
        int gateRefusals = 0;
        for (const QList<QVariant> &signal : answered)
            gateRefusals += signal.at(1).value<quint16>() == Protocol::noEditRights ? 1 : 0;
        QCOMPARE(gateRefusals, refusable ? 1 : 0);
        QCOMPARE(senderTold, refusable ? 1 : 0);
        QCOMPARE(erased.count(), kept && operation == _FwEraseFlash ? 1 : 0);
        if (!erased.isEmpty())
            QCOMPARE(erased.at(0).at(0).value<e_m_err>(), Protocol::noEditRights);
    }

    void changesGoForAUserWhoMayEdit()
    {
        protocol().setChangePermission([] { return true; });
        QSignalSpy refused(&protocol(), &Protocol::changeRefused);
        const QByteArray beeper = SimCommunicator::makeBlock(int(sizeof(s_ExtMemDataBeeper)), 4);

        protocol().sendToDevice(_MenuConfigWriteBeeper, 0,
                                reinterpret_cast<const quint8 *>(beeper.constData()),
                                beeper.size());
        protocol().setChangePermission(nullptr);

        QTRY_COMPARE_WITH_TIMEOUT(device().record(_MenuConfigReadBeeper, 0), beeper, 30000);
        QCOMPARE(refused.count(), 0);
    }

    void sizeLogThenInterface()
    {
        // Only this thread's lines of the protocol: the transport's tasks log meanwhile.
        QStringList own;
        QObject::connect(&m_link->logger, &Logger::message, this,
                         [&own](const QString &name, logLevel_t, const QString &text) {
                             if (QThread::currentThread() == qApp->thread() &&
                                 name == QLatin1String("Protocol"))
                                 own << text;
                         });
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
        Protocol second(m_link->hid.get());
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(own.size(), 93);
        QCOMPARE(own.at(0), QString("[I]: struct sizes:"));
        QCOMPARE(own.at(91), QString("[I]: s_ExtMemDataOutGroup: 256"));
        QCOMPARE(own.at(92), QString("[T]: Setting interface"));
    }
};

QTEST_MAIN(TestProtocolDevice)
#include "test_protocol_device.moc"
