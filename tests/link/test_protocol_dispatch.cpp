/*
 * Drives Protocol::onMessageReceived with raw device answers and checks what comes out: the
 * signals fired, as summarised by SignalLog, the record the first signal carries, the lines the
 * Logger receives and the firmware file written to disk. init gives each test function a fresh
 * Logger and Protocol. The Protocol asks a lambda for the DeviceLayout on every answer, so a test
 * picks the firmware version and execution by setting m_layout before sending. Three data tables
 * cover answer dispatch, settings-block integrity and log text. The remaining functions check
 * debug output, the firmware read-back file and the layout taken from Overmind's device
 * description when no source is set.
 */
#include "AnswerBuilder.h"
#include "SignalLog.h"

#include "app/Logger.h"
#include "app/Overmind.h"
#include "link/Protocol.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

using namespace AnswerBuilder;

namespace {
// Old channel layout (firmware before 1.2) turned into the 136-byte record by hand.
QByteArray oldChannelStatus()
{
    // 88 bytes: ten 8-byte channel entries in bytes 0..79, a 6-byte tail at 80..85 and two spare
    // bytes; only the tail is fixed, so its new place in the record can be traced.
    QByteArray payload = pattern(88, 4);
    payload.replace(80, 6, QByteArray::fromHex("010002000304"));
    return payload;
}

QByteArray convertedOldChannelStatus()
{
    const QByteArray old = oldChannelStatus();
    // The converted record starts as 136 zero bytes and the old fields are copied into it, so
    // every byte not written below must read back as zero.
    QByteArray record(136, '\0');
    // Each 8-byte entry is widened to a 12-byte slot at i*12, leaving four zero bytes after it;
    // entry 9, old bytes 72..79, lands at record bytes 108..115.
    for (int i = 0; i < 10; ++i)
        record.replace(i * 12, 8, old.mid(i * 8, 8));
    // The tail goes to 128..133, past the ten slots, which end at 119, so bytes 120..127 and
    // 134..135 stay zero.
    record.replace(128, 6, QByteArray::fromHex("010002000304"));
    return record;
}

QByteArray wideChannelStatus()
{
    // 208 bytes with a fixed 14-byte tail at 192..205, so the test can see where the tail ends up
    // in the record.
    QByteArray payload = pattern(208, 6);
    payload.replace(192, 14,
                    QByteArray::fromHex("11223344"
                                        "55667788"
                                        "9900"
                                        "aabb"
                                        "cc"
                                        "dd"));
    return payload;
}

QByteArray convertedWideChannelStatus()
{
    QByteArray record(136, '\0');
    // Only the first 120 bytes carry over unchanged, so payload bytes 120..191 have no place in
    // the record.
    record.replace(0, 120, wideChannelStatus().left(120));
    // Unlike the old layout, the tail follows straight on at 120..133, and bytes 134 and 135 stay
    // zero.
    record.replace(120, 14,
                   QByteArray::fromHex("11223344"
                                       "55667788"
                                       "9900"
                                       "aabb"
                                       "cc"
                                       "dd"));
    return record;
}

QByteArray wirelessStatus(quint8 flags)
{
    // The flags go in byte 24 of the 36-byte status; the rows use 0x03 and 0x02, which differ only
    // in bit 0, and expect enrolment on and off respectively.
    QByteArray payload = pattern(36, 2);
    payload[24] = char(flags);
    return payload;
}
} // namespace

// QTest runs each private slot as a test and calls init and cleanup around every test function and
// every data row.
class TestProtocolDispatch : public QObject
{
    Q_OBJECT
private:
    // Both are recreated by init; the spies listen on this Logger for the lines the Protocol
    // writes.
    Logger *m_logger = nullptr;
    Protocol *m_protocol = nullptr;
    // Returned by the layout source each time the Protocol asks, so assigning it mid-test changes
    // the layout used for the next answer.
    DeviceLayout m_layout;

    // Keeps only the texts at one level, reading the level from argument 1 and the text from
    // argument 2 of each recorded Logger::message call.
    QStringList linesAt(const QSignalSpy &spy, logLevel_t level) const
    {
        QStringList lines;
        for (const QList<QVariant> &args : spy)
            if (args.at(1).value<logLevel_t>() == level)
                lines << args.at(2).toString();
        return lines;
    }

    // Adds one answers row. An empty record means the record is not compared, and the layout is
    // version 0x0200 with execution 0 unless the row gives others.
    static void row(const char *name, const QByteArray &message, const QStringList &expected,
                    const QByteArray &record = QByteArray(), int version = 0x0200,
                    int execution = 0)
    {
        QTest::newRow(name) << message << version << execution << expected << record;
    }

private slots:
    void initTestCase()
    {
        // Registering once lets the signal arguments travel in QVariant, so the spies and
        // SignalLog can store them and value<logLevel_t>() can read the level back.
        Logger::registerMetaType();
        Protocol::registerMetaTypes();
    }

    void init()
    {
        m_logger = new Logger(this);
        // The size log of every construction would drown the test output.
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
        m_protocol = new Protocol(nullptr, this);
        // Clearing the rules lets later debug output through again. The ignoreMessage checks below
        // depend on it, because an expected message that never appears fails the test.
        QLoggingCategory::setFilterRules(QString());
        // The test object outlives each test function, so a layout set by an earlier test is reset
        // here.
        m_layout = DeviceLayout();
        // The lambda reads m_layout when called, not when registered, so a value a test sets after
        // init is what the Protocol sees.
        m_protocol->setDeviceLayoutSource([this] { return m_layout; });
    }

    void cleanup()
    {
        // Fresh objects for each test function keep Protocol state, such as unread-block marks,
        // from leaking between rows.
        delete m_protocol;
        delete m_logger;
    }

    void answers_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("execution");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QByteArray>("record");

        // Built by hand rather than with message(): type 0x01 comes first, and the expected
        // loginStatus(0,5,2) shows how the remaining bytes are read.
        row("login 01 00 00 05 02", QByteArray::fromHex("0100000502"), {"loginStatus(0,5,2)"});
        row("debug journal entry", message(0x04, 3, pattern(64)), {"debugJournalEntry(3,rec)"},
            pattern(64));
        row("login required", message(0x05, 9), {"loginRequired(9)"});
        row("sensor status", message(0x0A, 4, pattern(104)), {"sensorStatus(4,rec)"}, pattern(104));
        row("partition status", message(0x0B, 2, pattern(8)), {"partitionStatus(2,rec)"},
            pattern(8));
        row("output status", message(0x0C, 1, pattern(16)), {"outputStatus(1,rec)"}, pattern(16));
        // Bit 0 of the flags also fires addSensorsStatus, after wirelessStatus; only this row
        // compares the record.
        row("wireless status, enrolment on", message(0x0D, 0, wirelessStatus(0x03)),
            {"wirelessStatus(rec)", "addSensorsStatus(true)"}, wirelessStatus(0x03));
        row("wireless status, enrolment off", message(0x0D, 0, wirelessStatus(0x02)),
            {"wirelessStatus(rec)", "addSensorsStatus(false)"});
        // The execution picks the supply layout: 0 takes a 48-byte record, 1 and 2 both take 92
        // bytes but fire different signals, and execution 3 fires nothing.
        row("supply execution 0", message(0x0E, 0, pattern(48)), {"supplyStatusIsp0(rec)"},
            pattern(48), 0x0200, 0);
        row("supply execution 1", message(0x0E, 0, pattern(92)), {"supplyStatusIsp1(rec)"},
            pattern(92), 0x0200, 1);
        row("supply execution 2", message(0x0E, 0, pattern(92)), {"supplyStatusIsp2(rec)"},
            pattern(92), 0x0200, 2);
        row("supply unknown execution", message(0x0E, 0, pattern(92)), {}, {}, 0x0200, 3);
        row("device status", message(0x0F, 0, pattern(40)), {"deviceStatus(rec)"}, pattern(40));
        // The signal carries two records; only the first, the leading four payload bytes, is
        // compared.
        row("date and time", message(0x10, 0, QByteArray::fromHex("2601250912304500")),
            {"dateTimeData(rec,rec)"}, QByteArray::fromHex("26012509"));
        // Settings-like blocks report damage as blockUnreadable(type,index), with the type in
        // decimal: 0x11 becomes 17.
        row("sensor full data", message(0x11, 6, block(424)), {"sensorFullData(6,rec)"},
            block(424));
        row("sensor full data broken: unread", message(0x11, 6, broken(block(424))),
            {"blockUnreadable(17,6)"});
        row("loop status", message(0x12, 0, pattern(24)), {"loopStatus(rec)"}, pattern(24));
        row("full loop data", message(0x13, 0, sealed(168, 164)), {"loopFullData(rec)"},
            sealed(168, 164));
        row("full loop data broken: unread", message(0x13, 0, broken(sealed(168, 164))),
            {"blockUnreadable(19,0)"});
        // The same 48-byte GSM payload is read with the old layout under version 0x0105 and the
        // current one under 0x0200.
        row("GSM status, version 1.5", message(0x14, 0, pattern(48)), {"gsmStatusOld(rec)"},
            pattern(48), 0x0105);
        row("GSM status, version 2.0", message(0x14, 0, pattern(48)), {"gsmStatus(rec)"},
            pattern(48), 0x0200);
        // Version 1 reads a 72-byte SIM record and version 2 a 96-byte one, so 72 bytes under
        // version 2 are too short and fire nothing.
        row("SIM card, version 1", message(0x16, 1, pattern(72)), {"updateGSMSimCardOld(1,rec)"},
            pattern(72), 0x0101);
        row("SIM card, version 2", message(0x16, 1, pattern(96)), {"updateGSMSimCard(1,rec)"},
            pattern(96), 0x0200);
        row("SIM card, version 2 with the short layout", message(0x16, 1, pattern(72)), {}, {},
            0x0200);
        // Channel status follows version and execution together: firmware 0x0101 is converted from
        // the 88-byte layout, execution 1 passes 136 bytes through, execution 2 is converted from
        // 208 bytes, and execution 4 is dropped.
        row("channel status, firmware 1.1", message(0x17, 0, oldChannelStatus()),
            {"channelStatus(rec)"}, convertedOldChannelStatus(), 0x0101, 0);
        row("channel status, execution 1", message(0x17, 0, pattern(136)), {"channelStatus(rec)"},
            pattern(136), 0x0102, 1);
        row("channel status, execution 2", message(0x17, 0, wideChannelStatus()),
            {"channelStatus(rec)"}, convertedWideChannelStatus(), 0x0300, 2);
        row("channel status, unknown execution", message(0x17, 0, pattern(208)), {}, {}, 0x0300, 4);
        row("Halvor full data", message(0x18, 0, pattern(1792)), {"receivedFullHalvorDevData(rec)"},
            pattern(1792));
        row("type 0x19 ignored", message(0x19, 0, pattern(10)), {});
        row("user settings", message(0x2F, 5, block(512)), {"userSettings(5,rec)"}, block(512));
        row("user settings broken: unread", message(0x2F, 5, broken(block(512))),
            {"blockUnreadable(47,5)"});
        row("read channel not supported", message(0x30, 0, pattern(4)), {});
        // The index argument is 0x0103, but the signal carries 3, so only its low byte counts.
        row("direction", message(0x31, 0x0103, block(1536)), {"directionSettings(3,rec)"},
            block(1536));
        row("direction broken: unread", message(0x31, 3, broken(block(1536))),
            {"blockUnreadable(49,3)"});
        row("journal entry", message(0x32, 12, sealed(256, 244)), {"journalEntry(12,rec)"},
            sealed(256, 244));
        // Unlike the settings blocks, a broken journal entry is still signalled, with 256 zero
        // bytes in place of the data.
        row("journal entry broken: zeros", message(0x32, 12, broken(sealed(256, 244))),
            {"journalEntry(12,rec)"}, QByteArray(256, '\0'));
        row("firmware information", message(0x34, 16, pattern(88)), {"firmwareVersion(16,rec)"},
            pattern(88));
        row("journal tail", message(0x35, 812), {"journalTail(812)"});
        row("journal read complete", message(0x37, 99), {"journalReadComplete(99)"});
        // Finishing the settings read also reports the journal read as complete, with count 0, and
        // in that order.
        row("settings read complete", message(0x38, 0),
            {"settingsReadComplete()", "journalReadComplete(0)"});
        row("read progress", message(0x39, 0, QByteArray::fromHex("05000c00")),
            {"settingsReadProgress(rec)"}, QByteArray::fromHex("05000c00"));
        row("realtime data", message(0x3A, 0, pattern(256)), {"RealtimeDataReceived(rec)"},
            pattern(256));
        row("realtime titles", message(0x3B, 62, pattern(33)), {"RealtimeTitleReceived(rec)"},
            pattern(33));
        row("realtime data types", message(0x3C, 0, pattern(64)),
            {"RealtimeDataTypesTableReceived(rec)"}, pattern(64));
        row("Ethernet", message(0x3D, 0, block(1024)), {"settingsEthernet(rec)"}, block(1024));
        row("Ethernet broken: unread", message(0x3D, 0, broken(block(1024))),
            {"blockUnreadable(61,0)"});
        row("debug settings", message(0x3E, 0, block(256)), {"debugSettings(rec)"}, block(256));
        row("debug settings broken: unread", message(0x3E, 0, broken(block(256))),
            {"blockUnreadable(62,0)"});
        row("output group settings", message(0x3F, 7, block(256)), {"outGroupSettings(7,rec)"},
            block(256));
        row("output group settings broken: unread", message(0x3F, 7, broken(block(256))),
            {"blockUnreadable(63,7)"});
        row("Halvor read", message(0x40, 0, pattern(3)), {});
        row("output group status", message(0x41, 2, pattern(8)), {"outGroupStatus(2,rec)"},
            pattern(8));
        // The commit text stops at the first zero byte, after 8 bytes or at the message end,
        // whichever comes first, as these three rows show.
        row("commit number cut at zero", message(0x4D, 0, QByteArray("1a2b\0zzz", 8)),
            {"CurrentFwCommitNumReceived(\"1a2b\")"});
        row("commit number at most 8 bytes", message(0x4D, 0, "0123456789"),
            {"CurrentFwCommitNumReceived(\"01234567\")"});
        row("commit number cut at the message end", message(0x4D, 0, "12"),
            {"CurrentFwCommitNumReceived(\"12\")"});
        row("keep-alive echo", message(0x50, 0), {});
        row("take on echo", message(0x51, 0), {});
        row("take off echo", message(0x52, 0), {});
        row("settings versions", message(0x54, 0, pattern(64)), {"settingsVersionsReveived(rec)"},
            pattern(64));
        row("MAC address", message(0x55, 0, QByteArray::fromHex("0a1b2c3d4e5f")),
            {"defaultMACAddress(rec)"}, QByteArray::fromHex("0a1b2c3d4e5f"));
        row("write output group echo", message(0x81, 0), {});
        row("write Halvor echo", message(0x82, 0), {});
        row("key deleted", message(0x96, 11), {"iButtonDelete(11)"});
        row("sensor deleted", message(0x97, 12), {"sensorDelete(12)"});
        // The 16-bit little-endian count 0x0104 comes out as 260.
        row("journal erased", message(0xAA, 0, le16(0x0104)), {"journalErased(260)"});
        row("debug journal erased", message(0xAB, 0, le16(0)), {"debugJournalErased(0)"});
        row("enrolment allowed", message(0xB4, 1), {"addSensorsStatus(true)"});
        row("enrolment stopped", message(0xB4, 0), {"addSensorsStatus(false)"});
        row("flash erased", message(0xC2, 0, le16(26)), {"flashErased(26)"});
        row("update status", message(0xC3, 0, QByteArray::fromHex("0400640000ff0000")),
            {"updateStatus(rec)"}, QByteArray::fromHex("0400640000ff0000"));
        row("device text line", message(0xC8, 0, QByteArray("boot ok\0", 8)), {});
        // The expected record starts with 0xAB, the high byte of the index argument, followed by
        // the 9 payload bytes, so the record begins one byte before the payload.
        row("sensor EEPROM from message byte 2", message(0xCA, 0xAB00, pattern(9)),
            {"readSensorEeprom(rec)"}, QByteArray(1, char(0xAB)) + pattern(9));
        row("radio analysis", message(0xCC, 0, pattern(61)), {"sensorRadioAnalysis(rec)"},
            pattern(61));
        row("SIM control status", message(0xD4, 0, pattern(8)), {"simControlStatus(rec)"},
            pattern(8));
        // 0x12345678 is read back as 305419896.
        row("verify code", message(0xD5, 0, le32(0x12345678)), {"configGetVerifyCode(305419896)"});
        row("output tactic", message(0xDA, 1, pattern(56)), {"outputTactic(1,rec)"}, pattern(56));
        row("broken packet report", message(0xF1, 0), {});
        row("unknown type 0x00", message(0x00, 0, pattern(10)), {});
        row("unknown type 0xF2", message(0xF2, 0, pattern(10)), {});

        // A payload below its record size fires no signal, except for settings blocks, which are
        // marked unreadable as if broken.
        row("short: login answer of 1 byte", message(0x01, 0, "\x05"), {});
        // Cut short, a settings block holds no more of the device's than a damaged one.
        row("short: sensor block of 511 bytes", message(0x24, 1, block(512).left(511)),
            {"blockUnreadable(36,1)"});
        row("short: user settings of 504 bytes", message(0x2F, 5, block(512).left(504)),
            {"blockUnreadable(47,5)"});
        row("short: full radio-device report", message(0x11, 6, block(424).left(420)),
            {"blockUnreadable(17,6)"});
        row("short: full loop report", message(0x13, 0, sealed(168, 164).left(160)),
            {"blockUnreadable(19,0)"});
        row("short: error answer of 5 bytes", message(0xF0, 0, pattern(5)), {});
        // Two bytes fall short of a full header and an empty message has none; both must be
        // ignored without a signal.
        row("short: header only", QByteArray::fromHex("2400"), {});
        row("short: empty message", QByteArray(), {});
        // The EEPROM record needs 9 payload bytes and firmware information needs 88, so 8 and 87
        // bytes fire nothing.
        row("short: sensor EEPROM", message(0xCA, 0, pattern(8)), {});
        row("short: firmware information", message(0x34, 16, pattern(87)), {});
        // A longer payload still yields only the record size: 8 of the 20 partition bytes.
        row("longer answers use their record's size", message(0x0B, 2, pattern(20)),
            {"partitionStatus(2,rec)"}, pattern(8));
    }

    void answers()
    {
        QFETCH(QByteArray, message);
        QFETCH(int, version);
        QFETCH(int, execution);
        QFETCH(QStringList, expected);
        QFETCH(QByteArray, record);
        // Setting the layout here fixes the layout this row's answer is read with, since the
        // source returns m_layout.
        m_layout.version = quint16(version);
        m_layout.execution = execution;
        // SignalLog is attached before the call so that it records every signal this one answer
        // fires.
        SignalLog log(m_protocol);

        m_protocol->onMessageReceived(message);

        QCOMPARE(log.summary(), expected);
        // Rows with an empty record check only which signals fired; comparing as hex makes a
        // mismatch readable in the failure text.
        if (!record.isEmpty())
            QCOMPARE(log.firstRecord().toHex(), record.toHex());
    }

    void settingsBlocks_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("signal");
        QTest::addColumn<QString>("brokenLine");

        // Each row gives the operation type, the block size in bytes, the signal a good block
        // fires for index 7, and the warning for a broken one. Types whose signal carries no index
        // are still sent with index 7.
        QTest::newRow("sensor") << 0x24 << 512 << "sensorData(7,rec)"
                                << "Sensor data: #7 broken";
        QTest::newRow("partition") << 0x25 << 512 << "partitionData(7,rec)"
                                   << "Partition data: #7 broken";
        QTest::newRow("output") << 0x26 << 1024 << "outputData(7,rec)"
                                << "Output data broken";
        QTest::newRow("key") << 0x27 << 256 << "iButtonData(7,rec)"
                             << "IButton data broken";
        QTest::newRow("beeper") << 0x28 << 256 << "beeperData(rec)"
                                << "Beeper data broken";
        QTest::newRow("leds") << 0x29 << 256 << "ledsData(rec)"
                              << "Leds data broken";
        QTest::newRow("object") << 0x2A << 256 << "objectData(rec)"
                                << "Object data broken";
        QTest::newRow("device") << 0x2B << 256 << "deviceData(rec)"
                                << "Device data broken";
        QTest::newRow("wireless") << 0x2C << 256 << "wirelessData(rec)"
                                  << "Wireless data broken";
        QTest::newRow("loop") << 0x2D << 256 << "loopData(rec)"
                              << "Loop data broken";
        QTest::newRow("GSM") << 0x2E << 1024 << "gsmData(rec)"
                             << "GSM data broken";
        QTest::newRow("card reader") << 0x33 << 256 << "ibuttonConfigData(rec)"
                                     << "IButtonIndication data broken";
    }

    // A good block is handed on as it came; a broken one is logged and not handed on: the
    // block is marked unread, told once, until it comes intact again.
    void settingsBlocks()
    {
        QFETCH(int, type);
        QFETCH(int, size);
        QFETCH(QString, signal);
        QFETCH(QString, brokenLine);
        SignalLog log(m_protocol);
        QSignalSpy lines(m_logger, &Logger::message);

        m_protocol->onMessageReceived(message(quint8(type), 7, block(size)));
        QCOMPARE(log.summary(), QStringList{signal});
        QCOMPARE(log.firstRecord(), block(size));
        QVERIFY(linesAt(lines, LogWarning).isEmpty());
        // A good block leaves no unread mark for its type and index.
        QVERIFY(!m_protocol->isBlockUnread(quint8(type), 7));

        // The type is printed in decimal, so 0x24 becomes 36.
        const QString unreadable = QStringLiteral("blockUnreadable(%1,7)").arg(type);
        // Two broken copies in a row: the warning is logged both times but blockUnreadable fires
        // only the first time, and the mark stays on index 7 alone.
        for (int time = 0; time < 2; ++time) {
            log.clear();
            lines.clear();
            m_protocol->onMessageReceived(message(quint8(type), 7, broken(block(size))));
            QCOMPARE(log.summary(), time == 0 ? QStringList{unreadable} : QStringList());
            QCOMPARE(linesAt(lines, LogWarning), QStringList{"[W]: " + brokenLine});
            QVERIFY(m_protocol->isBlockUnread(quint8(type), 7));
            QVERIFY(!m_protocol->isBlockUnread(quint8(type), 8));
        }

        log.clear();
        // An intact copy clears the mark and is passed on again.
        m_protocol->onMessageReceived(message(quint8(type), 7, block(size)));
        QCOMPARE(log.summary(), QStringList{signal});
        QVERIFY(!m_protocol->isBlockUnread(quint8(type), 7));
    }

    void logLines_data()
    {
        // Each row lists lines that must appear among the Logger's texts and lines that must not;
        // any other lines are allowed.
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QStringList>("contains");
        QTest::addColumn<QStringList>("absent");

        QTest::newRow("unknown 0")
            << message(0x00, 0) << QStringList{"[T]: Unknown packet: 0"} << QStringList{};
        QTest::newRow("unknown 242")
            << message(0xF2, 0) << QStringList{"[T]: Packet type: 242", "[T]: Unknown packet: 242"}
            << QStringList{};
        QTest::newRow("hex dump") << QByteArray::fromHex("0100000502")
                                  << QStringList{"[T]: Packet type: 1", "[T]: 0100000502"}
                                  << QStringList{};
        // 297 payload bytes make the 300-byte message the row is named for, which is logged as too
        // big instead of being dumped as hex.
        QTest::newRow("300 bytes not dumped")
            << message(0x3D, 0, pattern(297)) << QStringList{"[T]: Message too big to display"}
            << QStringList{};
        // Supply status still logs its type, but its hex dump is left out.
        QTest::newRow("supply status not dumped")
            << message(0x0E, 0, pattern(48)) << QStringList{"[T]: Packet type: 14"}
            << QStringList{"[T]: " + QString::fromLatin1(message(0x0E, 0, pattern(48)).toHex())};
        // Titles with index 62 log no 'received' line; index 63 does.
        QTest::newRow("titles 62") << message(0x3B, 62, pattern(33)) << QStringList{}
                                   << QStringList{"[I]: Realtime titles received"};
        QTest::newRow("titles 63") << message(0x3B, 63, pattern(33))
                                   << QStringList{"[I]: Realtime titles received"} << QStringList{};
        QTest::newRow("progress") << message(0x39, 0, QByteArray::fromHex("05000c00"))
                                  << QStringList{"Loading status: 5 12"} << QStringList{};
        QTest::newRow("channel read")
            << message(0x30, 0)
            << QStringList{"[E]: Packet _MenuConfigReadChannel currently not support!"}
            << QStringList{};
        QTest::newRow("broken packet")
            << message(0xF1, 0) << QStringList{"[E]: Board received broken packet"}
            << QStringList{};
        QTest::newRow("device text bounded by the message")
            << message(0xC8, 0, "no terminator") << QStringList{"no terminator"} << QStringList{};
        QTest::newRow("direction broken")
            << message(0x31, 3, broken(block(1536)))
            << QStringList{"[W]: GSM Direction settings broken"} << QStringList{};
        QTest::newRow("firmware header")
            << message(0x34, 16, QByteArray(88, '\x0a'))
            << QStringList{"[I]: FW header received: " +
                           QString::fromLatin1(message(0x34, 16, QByteArray(88, '\x0a')).toHex())}
            << QStringList{};
        // The warning names the type in hex and sets the payload size against the 512 bytes a
        // sensor block needs.
        QTest::newRow("short answer names operation and sizes")
            << message(0x24, 1, pattern(100))
            << QStringList{"[W]: Answer 0x24 dropped: 100 bytes of payload, 512 expected"}
            << QStringList{};
        // Execution 4 comes from the layout that logLines sets for every row.
        QTest::newRow("channel status of unknown execution")
            << message(0x17, 0, pattern(208))
            << QStringList{"[W]: Channel status ignored: no layout for execution 4"}
            << QStringList{};
    }

    void logLines()
    {
        QFETCH(QByteArray, message);
        QFETCH(QStringList, contains);
        QFETCH(QStringList, absent);
        // One layout serves all rows: version 0x0300 with execution 4, which has no channel-status
        // layout.
        m_layout = {0x0300, 4};
        QSignalSpy spy(m_logger, &Logger::message);

        m_protocol->onMessageReceived(message);

        QStringList lines;
        // Lines of every level are gathered, and the whole list is printed when a check fails.
        for (const QList<QVariant> &args : spy)
            lines << args.at(2).toString();
        for (const QString &line : contains)
            QVERIFY2(lines.contains(line), qPrintable(lines.join('\n')));
        for (const QString &line : absent)
            QVERIFY2(!lines.contains(line), qPrintable(lines.join('\n')));
    }

    void updateStatusDebugOutput()
    {
        // ignoreMessage both hides the debug line and requires it. The pattern accepts any clock
        // time with milliseconds because the line carries the current time.
        QTest::ignoreMessage(
            QtDebugMsg,
            QRegularExpression("^Update device 1 started \\d\\d:\\d\\d:\\d\\d\\.\\d{3}$"));
        // An update status whose first byte is 0x01 is reported as device 1 starting; one starting
        // with 0x04 is reported as the update completing.
        m_protocol->onMessageReceived(message(0xC3, 0, QByteArray::fromHex("0100000000000000")));
        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression("^Update complete \\d\\d:\\d\\d:\\d\\d\\.\\d{3}$"));
        m_protocol->onMessageReceived(message(0xC3, 0, QByteArray::fromHex("04006400ffff0000")));
    }

    // The read-back image lands in the program's own data location, written whole.
    void firmwareReadBack()
    {
        const QString path = Protocol::firmwareReadBackPath();
        // The path must lie under the application's writable data location.
        QVERIFY(path.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
        // Removing any leftover file ensures that what is read back below was written by this
        // call.
        QFile::remove(path);
        QSignalSpy lines(m_logger, &Logger::message);
        const QByteArray image = pattern(5000, 3);

        m_protocol->onMessageReceived(message(0xBE, 2, image));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), image);
        // The success line is the last one logged, and it names the same path.
        QCOMPARE(lines.last().at(2).toString(), "[T]: Firmware had been written to " + path);
    }

    void firmwareReadBackFailureIsReported()
    {
        const QString path = Protocol::firmwareReadBackPath();
        QFile::remove(path);
        QVERIFY(QDir().mkpath(path)); // a directory where the file should go
        QSignalSpy lines(m_logger, &Logger::message);

        // Opening a directory as the file fails, so the write has to report an error.
        m_protocol->onMessageReceived(message(0xBE, 2, pattern(100)));

        // The directory is removed before the checks, because a failing check returns early and
        // would otherwise leave it behind for the next run.
        QVERIFY(QDir().rmdir(path));
        const QStringList errors = linesAt(lines, LogError);
        // Exactly one error line is expected, and no success line anywhere.
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().startsWith("[E]: Firmware could not be written to " + path),
                 qPrintable(errors.first()));
        for (const QList<QVariant> &line : lines)
            QVERIFY(!line.at(2).toString().contains("had been written"));
    }

    // Single bytes go to the debug output as numbers, not as characters.
    void debugOutputOfByteValues()
    {
        // 0x42 is an unknown type and is printed as 66.
        QTest::ignoreMessage(QtDebugMsg, "Unknown packet: 66");
        m_protocol->onMessageReceived(message(0x42, 0));
        // 'A' is the first payload byte and prints as 65, its character code.
        QTest::ignoreMessage(QtDebugMsg, "_SimControlStatus s.event = 65");
        m_protocol->onMessageReceived(message(0xD4, 0, QByteArray("A234567", 8)));
    }

    // Without a layout source the controller's device description decides.
    void layoutFromTheDeviceDescription()
    {
        // Overmind on the stack holds the device description that this Protocol, built without a
        // layout source, falls back to.
        Overmind overmind;
        Protocol protocol(nullptr);
        SignalLog log(&protocol);
        // Execution 1 with version 0x0105 gives the old GSM layout and supply layout 1; execution
        // 2 with 0x0200 gives the current GSM layout and supply layout 2, as the summary expects.
        overmind.deviceInfo().initForExecution(1, 0, 256, 0x0105);
        protocol.onMessageReceived(message(0x14, 0, pattern(48)));
        protocol.onMessageReceived(message(0x0E, 0, pattern(92)));
        overmind.deviceInfo().initForExecution(2, 0, 256, 0x0200);
        protocol.onMessageReceived(message(0x14, 0, pattern(48)));
        protocol.onMessageReceived(message(0x0E, 0, pattern(92)));
        // The extra parentheses keep the commas inside the braces from splitting the QCOMPARE
        // macro's arguments.
        QCOMPARE(log.summary(), (QStringList{"gsmStatusOld(rec)", "supplyStatusIsp1(rec)",
                                             "gsmStatus(rec)", "supplyStatusIsp2(rec)"}));
    }

    // Whatever the device sends, the layout choice is made per answer from the source.
    void layoutFollowsTheDeviceAtOnce()
    {
        SignalLog log(m_protocol);
        // Changing m_layout between two identical answers switches the GSM layout at once, with
        // nothing else done between them.
        m_layout = {0x0105, 0};
        m_protocol->onMessageReceived(message(0x14, 0, pattern(48)));
        m_layout = {0x0200, 0};
        m_protocol->onMessageReceived(message(0x14, 0, pattern(48)));
        QCOMPARE(log.summary(), (QStringList{"gsmStatusOld(rec)", "gsmStatus(rec)"}));
    }
};

// QTEST_MAIN supplies main(), which creates the application object before the test slots run.
QTEST_MAIN(TestProtocolDispatch)
#include "test_protocol_dispatch.moc"
