/*
 * A Qt test suite that drives the wireless, Ethernet and GSM settings objects against one
 * simulated device reached through a shared ProtocolLink. initTestCase opens the link once for the
 * whole run. Each test gets a fresh LogCapture through init and cleanup. A typical test loads a
 * patterned block through settings(recordOf<...>()), or a JSON section through fromJson, and then
 * checks accessors, raw bytes from bytesOf(data()) or the block the device stored through
 * written(). The device keeps its records and command log between tests, so tests clear what they
 * count and wait for a later marker command before trusting the log.
 */
#include "CommsLink.h"

#include "link/Protocol.h"
#include "pages/comms/EthernetSettings.h"
#include "pages/comms/GSMSettings.h"
#include "pages/comms/WirelessSettings.h"
#include "sim/LogCapture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include <memory>

namespace {
// Timeout in milliseconds for every wait on the simulated device, so each QTRY or qWaitFor gets up
// to thirty seconds before the check fails.
constexpr int DeviceTimeout = 30000;

// Builds a deterministic block whose byte i is (i*7 + seed) masked to 8 bits, so neighbouring
// bytes differ and a cleared or moved byte shows up in a comparison; for seed 3, bytes 0..2 are 3,
// 10, 17, and byte 37 is (259+3)&0xFF = 6.
QByteArray patternBlock(int size, int seed)
{
    // Starts zero-filled so the size is fixed before the loop writes each index.
    QByteArray block(size, '\0');
    for (int i = 0; i < size; ++i)
        block[i] = char((i * 7 + seed) & 0xFF);
    return block;
}

// Text that is not valid JSON, or whose top level is not an object, yields an empty QJsonObject,
// because QJsonDocument::object() returns an empty object in that case.
QJsonObject jsonObject(const char *text)
{
    return QJsonDocument::fromJson(text).object();
}
} // namespace

// The three communication settings objects: their blocks as the device receives them,
// their accessors and their configuration-file sections.
class TestCommsSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProtocolLink> m_link;
    // Created in init and dropped in cleanup, so contains and count see only messages logged
    // during the current test.
    std::unique_ptr<LogCapture> m_log;

    // Both accessors go through m_link, which initTestCase must have created first.
    Protocol *protocol() { return m_link->protocol(); }
    SimCommunicator &device() { return m_link->communicator(); }

    // Writes the object and waits until the device has stored the block it sent.
    template <typename Object> QByteArray written(Object &object, quint8 readOperation)
    {
        // Clearing the record first lets the wait below tell a fresh write from a block left by an
        // earlier test; without it the poll would succeed at once.
        device().setRecord(readOperation, 0, QByteArray());
        object.writeToDevice();
        // On timeout an empty array is returned, so the caller's size comparison fails instead of
        // reading a stale record.
        if (!QTest::qWaitFor([&] { return !device().record(readOperation, 0).isEmpty(); },
                             DeviceTimeout))
            return QByteArray();
        return device().record(readOperation, 0);
    }

private slots:
    void initTestCase()
    {
        // Registration happens before the link exists and before any test logs, because log
        // entries arrive queued, as the later processEvents calls rely on.
        Logger::registerMetaType();
        m_link = std::make_unique<ProtocolLink>();
        // One connection serves every test; if it fails, no later test has a device, so the case
        // stops here.
        QVERIFY(m_link->connect());
    }

    // The link lives from initTestCase until here, so records and commands on the device carry
    // over between tests.
    void cleanupTestCase() { m_link.reset(); }

    void init() { m_log = std::make_unique<LogCapture>(); }

    // Dropping the capture keeps this test's messages out of the next test's counts.
    void cleanup() { m_log.reset(); }

    // ---- radio channel ----

    void wirelessWriteClearsReservedBytesAndSeals()
    {
        WirelessSettings settings(nullptr);
        const QByteArray received = patternBlock(256, 3);
        settings.settings(recordOf<s_ExtMemDataWireless>(received));
        // Only this object has a protocol, so only its writeToDevice through written() reaches the
        // simulated device.
        WirelessSettings sender(protocol());
        sender.settings(recordOf<s_ExtMemDataWireless>(received));
        // 0x2C is the read operation whose record receives the 256-byte wireless block.
        const QByteArray block = written(sender, 0x2C);
        QCOMPARE(block.size(), 256);
        QVERIFY(crcIsValid(block));
        // These six positions come back zero whatever the pattern held; for example, received byte
        // 31 was (217+3)&0xFF = 220.
        for (int i : {0, 31, 38, 53, 56, 75})
            QCOMPARE(quint8(block[i]), quint8(0));
        // Byte 54 keeps only the bits of mask 0xC1; for seed 3, received[54] is (378+3)&0xFF = 125
        // = 0x7D, so the block holds 0x7D & 0xC1 = 0x41.
        QCOMPARE(quint8(block[54]), quint8(received[54] & 0xC1));
        // Bytes 76 through 249, and 32 through 35 on the next line, pass through unchanged.
        QCOMPARE(block.mid(76, 174), received.mid(76, 174));
        QCOMPARE(block.mid(32, 4), received.mid(32, 4));
        // Bytes 250 and 251 both end as 1 whatever the pattern held there.
        QCOMPARE(quint8(block[250]), quint8(1));
        QCOMPARE(quint8(block[251]), quint8(1));
        // The object keeps what it sent.
        QCOMPARE(bytesOf(sender.data()), block);
    }

    // Reading the channel leaves the record as stored; only setting one past the device's
    // channels clears it.
    void wirelessChannelOutsideTheDeviceIsKept_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("byteAfterSet");
        // Channel 9 reads back as 9, and setting it again leaves the byte as 9.
        QTest::newRow("9") << 9 << 9 << 9;
        // Channel 10 reads back as 10 although setting it clears byte 32 to 0, so loading and
        // reading do not check the range.
        QTest::newRow("10") << 10 << 10 << 0;
        // The stored byte is 0x80|12 = 140; the channel reads as 12 with bit 7 masked off, and
        // setting 12 clears the channel bits but keeps bit 7, giving 0x80.
        QTest::newRow("12 with auto change") << (0x80 | 12) << 12 << 0x80;
        // 0x80|3 = 131 stays 131 after setting 3, because 3 is within range.
        QTest::newRow("3 with auto change") << (0x80 | 3) << 3 << (0x80 | 3);
    }

    void wirelessChannelOutsideTheDeviceIsKept()
    {
        QFETCH(int, stored);
        QFETCH(int, channel);
        QFETCH(int, byteAfterSet);
        WirelessSettings settings(nullptr);
        QByteArray block(256, '\0');
        // Per the rows, byte 32 holds the channel in its low bits and the auto change flag in bit
        // 7.
        block[32] = char(stored);
        settings.settings(recordOf<s_ExtMemDataWireless>(block));
        QCOMPARE(int(settings.channel()), channel);
        // Loading and reading leave byte 32 exactly as stored.
        QCOMPARE(int(bytesOf(settings.data()).at(32) & 0xFF), stored);
        // The setter gets the value with bit 7 stripped; for example, 140 & 0x7F = 12.
        settings.setChannel(quint8(stored & 0x7F));
        QCOMPARE(int(bytesOf(settings.data()).at(32) & 0xFF), byteAfterSet);
    }

    void wirelessNewBlockAsksForTheStatusOnce()
    {
        // Answers to earlier writes must not reach this object: wait for a later answer.
        protocol()->readGSMStatus();
        // The error logged for operation 0x14 is that later answer, and the object is built only
        // after it appears.
        QTRY_VERIFY_WITH_TIMEOUT(m_log->contains(QStringLiteral("Error while operation 0x14")),
                                 DeviceTimeout);
        WirelessSettings settings(protocol());
        // The command log is cleared after construction, so only the commands caused by the new
        // block and the marker below are counted.
        device().clearCommands();
        // Emitting the protocol's wirelessData signal delivers a block to the object without a
        // device round trip.
        emit protocol()->wirelessData(recordOf<s_ExtMemDataWireless>(patternBlock(256, 1)));
        // This second readGSMStatus is the end marker: once its 0x14 command is on the device, any
        // command the block caused has already arrived.
        protocol()->readGSMStatus();
        QTRY_VERIFY_WITH_TIMEOUT(!device().commandsOf(0x14).isEmpty(), DeviceTimeout);
        // Exactly one 0x0D command plus the marker means the block led to a single status request
        // and nothing else.
        QCOMPARE(device().commandsOf(0x0D).size(), 1);
        QCOMPARE(device().commands().size(), 2);
    }

    void wirelessSectionRoundTrip()
    {
        WirelessSettings source(nullptr);
        source.setChannel(6);
        source.setAutoSwitch(true);
        source.setChannelGroup(2);
        source.setConfigEnableTime(600);
        source.setConnectionInterval(90);
        source.setUseBestChannel(true);
        // 255 is the top of the byte range and must survive the section unchanged.
        source.setBestChannel(255);
        const QJsonObject section = source.toJson().toObject();
        QCOMPARE(section.value("bestChannel").toInt(), 255);
        // The auto switch flag is written as the number 1, not as a JSON boolean.
        QCOMPARE(section.value("ChannelAutoSwitch").toInt(), 1);
        WirelessSettings copy(protocol());
        // The section passes through JSON text and back, so only what text can carry is compared;
        // 2 is the format version.
        QVERIFY(
            copy.fromJson(QJsonDocument::fromJson(QJsonDocument(section).toJson()).object(), 2));
        // Loading into an object that has a protocol sends a 0x76 command, and the test waits
        // until the device has its payload.
        QTRY_VERIFY_WITH_TIMEOUT(!lastPayload(device(), 0x76).isEmpty(), DeviceTimeout);
        const QByteArray a = bytesOf(source.data());
        const QByteArray b = bytesOf(copy.data());
        // Only bytes 32 to 37, bit 0 of byte 54 and byte 55 are compared; the rest of the copy's
        // block may differ.
        QCOMPARE(b.mid(32, 6), a.mid(32, 6));
        QCOMPARE(b.at(54) & 1, a.at(54) & 1);
        QCOMPARE(b.at(55), a.at(55));
    }

    void wirelessVersion1Fixture()
    {
        WirelessSettings settings(nullptr);
        // These presets cover values that format 1 does not carry, so the checks below can show
        // they survive the load.
        settings.setChannelGroup(3);
        settings.setBestChannel(6);
        settings.setAutoSwitch(true);
        // At version 1 the keys are the older names configTime, wirelessChannel and workInterval;
        // ChannelsGroup and bestChannel appear in the text but are ignored, as the last checks
        // show.
        QVERIFY(settings.fromJson(
            jsonObject(R"({"configTime": 300, "wirelessChannel": 7, "workInterval": 120,
                           "useBestChannel": 1, "ChannelsGroup": 1, "bestChannel": 2})"),
            1));
        QCOMPARE(int(settings.configEnableTime()), 300);
        QCOMPARE(int(settings.channel()), 7);
        QCOMPARE(int(settings.connectionInterval()), 120);
        QCOMPARE(settings.useBestChannel(), 1);
        // Not carried by the older format.
        QCOMPARE(int(settings.channelGroup()), 3);
        QCOMPARE(int(settings.bestChannel()), 6);
        QVERIFY(settings.autoSwitch());
    }

    // Values that do not fit are clamped or refused with a warning, never wrapped.
    void wirelessFileValuesThatDoNotFit_data()
    {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("enableTime");
        QTest::addColumn<int>("interval");
        // 70000 does not fit 16 bits and is clamped to 65535 rather than wrapped to 70000 - 65536
        // = 4464.
        QTest::newRow("interval 70000")
            << QByteArray(R"({"CC430Channel":2,"ChannelsGroup":0,"ConnectionIntervalSec":70000,
                             "ConfigEnableTimeSec":120})")
            << 2 << 2 << 0 << 120 << 65535;
        // A negative enable time becomes 0.
        QTest::newRow("negative enable time")
            << QByteArray(R"({"CC430Channel":2,"ChannelsGroup":0,"ConfigEnableTimeSec":-5,
                             "ConnectionIntervalSec":60})")
            << 2 << 2 << 0 << 0 << 60;
        // Channel 12 is refused and the preset 4 stays, while the group and both times still load.
        QTest::newRow("channel 12")
            << QByteArray(R"({"CC430Channel":12,"ChannelsGroup":1,"ConfigEnableTimeSec":60,
                             "ConnectionIntervalSec":60})")
            << 2 << 4 << 1 << 60 << 60;
        // Group 4 is refused, so the preset group 2 stays.
        QTest::newRow("group 4")
            << QByteArray(R"({"CC430Channel":1,"ChannelsGroup":4,"ConfigEnableTimeSec":60,
                             "ConnectionIntervalSec":60})")
            << 2 << 1 << 2 << 60 << 60;
        // At version 1, channel 10 is refused and leaves 4, the group is not carried so 2 stays,
        // and 100000 clamps to 65535.
        QTest::newRow("old channel 10")
            << QByteArray(R"({"wirelessChannel":10,"configTime":90,"workInterval":100000})") << 1
            << 4 << 2 << 90 << 65535;
    }

    void wirelessFileValuesThatDoNotFit()
    {
        QFETCH(QByteArray, section);
        QFETCH(int, version);
        QFETCH(int, channel);
        QFETCH(int, group);
        QFETCH(int, enableTime);
        QFETCH(int, interval);
        WirelessSettings settings(nullptr);
        // The presets 4 and 2 are what a refused channel or group leaves in place.
        settings.setChannel(4);
        settings.setChannelGroup(2);
        // fromJson still returns true when a value is refused; only the warning reports it.
        QVERIFY(settings.fromJson(QJsonDocument::fromJson(section).object(), version));
        QCOMPARE(int(settings.channel()), channel);
        QCOMPARE(int(settings.channelGroup()), group);
        QCOMPARE(int(settings.configEnableTime()), enableTime);
        QCOMPARE(int(settings.connectionInterval()), interval);
        QCoreApplication::processEvents(); // the log arrives queued
        // Each row holds at least one clamped or refused value, so at least one warning-tagged
        // line must appear.
        QVERIFY(m_log->count(QStringLiteral("[W]")) >= 1);
    }

    // ---- Ethernet ----

    void macTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        // Hex digits are stored in lower case.
        QTest::newRow("mixed case") << "00:1a:2B:3c:4D:5e"
                                    << "00:1a:2b:3c:4d:5e";
        // Single-digit groups are padded to two digits.
        QTest::newRow("single digits") << "1:2:3:a:b:c"
                                       << "01:02:03:0a:0b:0c";
        // Any text that fails the format, even by one trailing blank, clears the address to all
        // zeros rather than keeping the old one.
        QTest::newRow("trailing blank") << "00:1a:2B:3c:4D:5e "
                                        << "00:00:00:00:00:00";
        QTest::newRow("five numbers") << "00:1a:2B:3c:4D"
                                      << "00:00:00:00:00:00";
        QTest::newRow("three digits") << "100:1a:2B:3c:4D:5e"
                                      << "00:00:00:00:00:00";
        // Empty text is the only input here that leaves the previous address in place.
        QTest::newRow("empty keeps") << ""
                                     << "11:22:33:44:55:66";
    }

    void macTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        EthernetSettings settings(nullptr);
        // The preset lets the empty row show the old value kept and the invalid rows show it
        // replaced by zeros.
        settings.setMacAddress(QStringLiteral("11:22:33:44:55:66"));
        settings.setMacAddress(text);
        QCOMPARE(settings.macAddress(), stored);
    }

    void ipv6Texts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("shown");
        // When two zero runs have equal length, the first is compressed: 1:0:0:2:0:0:3:4 becomes
        // 1::2:0:0:3:4.
        QTest::newRow("first of equal runs") << "1:0:0:2:0:0:3:4" << true << "1::2:0:0:3:4";
        // A single zero group is shown as 0 and never replaced by ::.
        QTest::newRow("single zero group") << "1:0:2:3:4:5:6:7" << true << "1:0:2:3:4:5:6:7";
        QTest::newRow("all zero") << "::" << true << "::";
        QTest::newRow("trailing gap") << "1::" << true << "1::";
        QTest::newRow("leading gap") << "::1" << true << "::1";
        // A gap that stands for one group is shown expanded, so 1:2:3:4:5:6:7:: reads back as
        // 1:2:3:4:5:6:7:0.
        QTest::newRow("gap of one group at the end")
            << "1:2:3:4:5:6:7::" << true << "1:2:3:4:5:6:7:0";
        QTest::newRow("gap before the last") << "1:2:3:4:5:6::7" << true << "1:2:3:4:5:6:0:7";
        // Output is lower case with leading zeros dropped.
        QTest::newRow("link local") << "FE80::0001" << true << "fe80::1";
        // The run of three zeros wins over the single zero in group 2.
        QTest::newRow("longest run wins") << "1:0:2:0:0:0:3:4" << true << "1:0:2::3:4";
        // For every invalid text the setter returns false and stores all zeros, shown as "::", not
        // the preset 2001:db8::7.
        QTest::newRow("three groups") << "1:2:3" << false << "::";
        QTest::newRow("nine groups") << "1:2:3:4:5:6:7:8:9" << false << "::";
        QTest::newRow("group above ffff") << "10000::1" << false << "::";
        QTest::newRow("stray character") << "1:2:x3::4" << false << "::";
        QTest::newRow("two gaps") << "1::2::3" << false << "::";
        // Dotted IPv4 text and a zone suffix are both rejected.
        QTest::newRow("IPv4 text") << "10.0.0.1" << false << "::";
        QTest::newRow("zone") << "fe80::1%eth0" << false << "::";
        QTest::newRow("empty") << "" << false << "::";
    }

    void ipv6Texts()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, shown);
        EthernetSettings settings(nullptr);
        settings.setIpv6GlobalAddress(QStringLiteral("2001:db8::7"));
        QCOMPARE(settings.setIpv6GlobalAddress(text), valid);
        // The static check and the setter agree on every row.
        QCOMPARE(EthernetSettings::isIpv6Text(text), valid);
        QCOMPARE(settings.ipv6GlobalAddress(), shown);
    }

    void ipv4Texts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("address") << "192.168.1.20"
                                 << "192.168.1.20" << QByteArray::fromHex("c0a80114");
        QTest::newRow("zero") << "0.0.0.0"
                              << "0.0.0.0" << QByteArray(4, '\0');
        QTest::newRow("not an address") << "300.1.1.1"
                                        << "0.0.0.0" << QByteArray(4, '\0');
        QTest::newRow("empty") << ""
                               << "0.0.0.0" << QByteArray(4, '\0');
    }

    void ipv4Texts()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(QByteArray, bytes);
        EthernetSettings settings(nullptr);
        settings.setSubnetMask(text);
        QCOMPARE(settings.subnetMask(), shown);
        // The subnet mask occupies bytes 12 to 15 of the block.
        QCOMPARE(bytesOf(settings.data()).mid(12, 4), bytes);
    }

    void ethernetWriteClearsReservedBytesAndSeals()
    {
        EthernetSettings settings(protocol());
        const QByteArray received = patternBlock(1024, 9);
        settings.settings(recordOf<s_ExtMemDataEth>(received));
        // 0x3D is the read operation whose record receives the 1024-byte Ethernet block.
        const QByteArray block = written(settings, 0x3D);
        QCOMPARE(block.size(), 1024);
        QVERIFY(crcIsValid(block));
        // Bytes 258 to 261 and 264 to 267 are zeroed, 0 to 257 and 268 to 1017 are kept, and 262
        // to 263 are not checked.
        QCOMPARE(block.mid(258, 4), QByteArray(4, '\0'));
        QCOMPARE(block.mid(264, 4), QByteArray(4, '\0'));
        QCOMPARE(block.mid(0, 258), received.mid(0, 258));
        QCOMPARE(block.mid(268, 750), received.mid(268, 750));
        // Bytes 1018 and 1019 end as 1, six bytes before the end, just as bytes 250 and 251 do in
        // the 256-byte wireless block.
        QCOMPARE(quint8(block[1018]), quint8(1));
        QCOMPARE(quint8(block[1019]), quint8(1));
    }

    // Texts are cut to their field without splitting a character.
    void ethernetTextFields_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        const QString latin40 = QString(40, QLatin1Char('h'));
        const QString cyrillic = QString(20, QChar(0x044F));
        // 40 Latin letters are cut to 32, the byte size of the host name field.
        QTest::newRow("host name of 40") << 0 << latin40 << latin40.left(32);
        // U+044F takes two bytes, so 16 of them fill the 32 bytes.
        QTest::newRow("host name in Cyrillic") << 0 << cyrillic << cyrillic.left(16);
        // "a" plus 15 letters is 1 + 30 = 31 bytes; a 16th letter would make 33, so the cut stops
        // at 31 rather than splitting a character.
        QTest::newRow("odd cut") << 0 << ("a" + cyrillic) << ("a" + cyrillic.left(15));
        QTest::newRow("network name") << 1 << ("a" + cyrillic) << ("a" + cyrillic.left(15));
        // The pass phrase field is larger: "b" plus 31 letters is 63 bytes, and a 32nd letter
        // would make 65.
        QTest::newRow("pass phrase")
            << 2 << ("b" + QString(40, QChar(0x044F))) << ("b" + QString(31, QChar(0x044F)));
        // The emoji is a four-byte surrogate pair; 30 + 4 = 34 exceeds 32, so it is dropped whole
        // rather than leaving half a pair.
        QTest::newRow("surrogate pair")
            << 0 << (QString(30, 'x') + QString::fromUtf8("😀")) << QString(30, 'x');
    }

    void ethernetTextFields()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        EthernetSettings settings(nullptr);
        QString shown;
        if (field == 0) {
            settings.setHostname(text);
            shown = settings.hostname();
        } else if (field == 1) {
            settings.setWifiName(text);
            shown = settings.wifiName();
        } else {
            settings.setWifiPassword(text);
            shown = settings.wifiPassword();
        }
        QCOMPARE(shown, stored);
    }

    void ethernetFlags_data()
    {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("flags");
        // At version 2, seven number-valued keys set bits 0 to 5 and bit 7, giving 0xBF; bit 6
        // stays clear.
        QTest::newRow("v2 all") << QByteArray(R"({"dhcp_client_en":1,"dhcp_server_en":1,
            "dhcpv6_en":1,"slaac_en":1,"remote_dev":1,"dis_https":1,"data_save_mode":1})")
                                << 2 << 0xBF;
        // JSON true where version 2 expects a number counts as 0, and the absent data_save_mode
        // clears the preset bit 7, leaving 0.
        QTest::newRow("v2 true is not a number") << QByteArray(R"({"remote_dev":true})") << 2 << 0;
        // At version 1, six boolean keys set bits 0 to 5, and the preset bit 7 stays because
        // version 1 has no such key: 0x3F | 0x80 = 0xBF.
        QTest::newRow("v1 all") << QByteArray(R"({"auto_dhcp":true,"use_as_server":true,
            "auto_dhcp_v6":true,"auto_slaac_v6":true,"remote_manage":true,"connect_http":true})")
                                << 1 << (0x3F | 0x80);
        // A number where version 1 expects a boolean counts as false, leaving only the preset bit
        // 7.
        QTest::newRow("v1 number is not a boolean")
            << QByteArray(R"({"auto_dhcp":1})") << 1 << 0x80;
    }

    void ethernetFlags()
    {
        QFETCH(QByteArray, section);
        QFETCH(int, version);
        QFETCH(int, flags);
        EthernetSettings settings(nullptr);
        settings.setDataSaveMode(true); // bit 7: only version 2 carries it
        QVERIFY(settings.fromJson(QJsonDocument::fromJson(section).object(), version));
        // The flags sit in byte 160 of the block.
        QCOMPARE(int(quint8(bytesOf(settings.data()).at(160))), flags);
    }

    void ethernetSectionRoundTrip()
    {
        EthernetSettings source(nullptr);
        source.setHostname(QStringLiteral("korvelhall"));
        source.setLinkChannel(3);
        source.setIpv4Address(QStringLiteral("10.1.2.3"));
        source.setSubnetMask(QStringLiteral("255.255.255.0"));
        source.setDefaultGateway(QStringLiteral("10.1.2.1"));
        source.setPreferredDns(QStringLiteral("8.8.8.8"));
        source.setAlternativeDns(QStringLiteral("1.1.1.1"));
        source.setIpv6LocalAddress(QStringLiteral("fe80::1"));
        source.setIpv6GlobalAddress(QStringLiteral("2001:db8:0:1::20"));
        source.setIpv6PreferredDns(QStringLiteral("2001:4860:4860::8888"));
        source.setIpv6AlternativeDns(QStringLiteral("2606:4700:4700::1111"));
        source.setDhcpServer(true);
        source.setRemoteDev(true);
        source.setDataSaveMode(true);
        const QJsonObject section =
            QJsonDocument::fromJson(QJsonDocument(source.toJson().toObject()).toJson()).object();
        EthernetSettings copy(nullptr);
        QVERIFY(copy.fromJson(section, 2));
        const QByteArray a = bytesOf(source.data());
        const QByteArray b = bytesOf(copy.data());
        // Only these ranges are compared: 8 to 27, 28 to 43, 60 to 75, 92 to 123 and 126 to 160.
        QCOMPARE(b.mid(8, 20), a.mid(8, 20));
        QCOMPARE(b.mid(28, 16), a.mid(28, 16));
        QCOMPARE(b.mid(60, 16), a.mid(60, 16));
        QCOMPARE(b.mid(92, 32), a.mid(92, 32));
        QCOMPARE(b.mid(126, 35), a.mid(126, 35));
    }

    void ethernetFileAddressesThatAreNotAddresses()
    {
        EthernetSettings settings(nullptr);
        // The invalid local address is refused and logged while the valid global address still
        // loads, and fromJson still returns true.
        QVERIFY(settings.fromJson(jsonObject(R"({"ipv6LocAddr":"fe80::zz",
            "ipv6GlobalAddr":"2001:db8::5", "dnsServerList":[{"dnsServerList":"9.9.9.9"}]})"),
                                  2));
        QCOMPARE(settings.ipv6LocalAddress(), QStringLiteral("::"));
        QCOMPARE(settings.ipv6GlobalAddress(), QStringLiteral("2001:db8::5"));
        QCoreApplication::processEvents(); // the log arrives queued
        // The warning quotes the rejected text.
        QVERIFY(m_log->contains(QStringLiteral("fe80::zz")));
        // One DNS entry changes neither server.
        QCOMPARE(settings.preferredDns(), QStringLiteral("0.0.0.0"));
    }

    // ---- GSM ----

    void gsmWriteClearsReservedBitsAndBytes()
    {
        GSMSettings settings(protocol());
        QByteArray received = patternBlock(1024, 5);
        // Setting byte 480 to 0xFF sets every bit, so the write mask shows: 0xFF becomes 0xB7,
        // with bits 3 and 6 cleared.
        received[480] = char(0xFF);
        settings.settings(recordOf<s_ExtMemDataGSM>(received));
        // 0x2E is the read operation whose record receives the 1024-byte GSM block.
        const QByteArray block = written(settings, 0x2E);
        QCOMPARE(block.size(), 1024);
        QVERIFY(crcIsValid(block));
        QCOMPARE(quint8(block[480]), quint8(0xB7));
        // Zeroed: 0 to 7, 476 to 477, 481 and 512 to 515; kept: 8 to 475, 482 to 511 and 516 to
        // 1017; bytes 478 to 479 are not checked.
        QCOMPARE(block.mid(0, 8), QByteArray(8, '\0'));
        QCOMPARE(block.mid(476, 2), QByteArray(2, '\0'));
        QCOMPARE(quint8(block[481]), quint8(0));
        QCOMPARE(block.mid(512, 4), QByteArray(4, '\0'));
        QCOMPARE(block.mid(8, 468), received.mid(8, 468));
        QCOMPARE(block.mid(482, 30), received.mid(482, 30));
        QCOMPARE(block.mid(516, 502), received.mid(516, 502));
    }

    void gsmTextFits_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fits");
        // The APN holds 50 bytes, so 51 is refused while 25 two-byte Cyrillic letters, 50 bytes,
        // fit.
        QTest::newRow("APN of 50") << int(GSMSettings::Apn) << QString(50, 'a') << true;
        QTest::newRow("APN of 51") << int(GSMSettings::Apn) << QString(51, 'a') << false;
        QTest::newRow("25 Cyrillic letters")
            << int(GSMSettings::Apn) << QString(25, QChar(0x0431)) << true;
        // U+2116 takes three bytes: 16 of them are 48 bytes and fit, 17 are 51 bytes and do not.
        QTest::newRow("17 numero signs")
            << int(GSMSettings::Password) << QString(17, QChar(0x2116)) << false;
        QTest::newRow("16 numero signs")
            << int(GSMSettings::Password) << QString(16, QChar(0x2116)) << true;
        // A PIN of 9 digits fits and 10 does not.
        QTest::newRow("PIN of 9") << int(GSMSettings::Pin) << QString(9, '1') << true;
        QTest::newRow("PIN of 10") << int(GSMSettings::Pin) << QString(10, '1') << false;
        QTest::newRow("USSD of 31") << int(GSMSettings::UssdRequest) << QString(31, '#') << true;
    }

    void gsmTextFits()
    {
        QFETCH(int, field);
        QFETCH(QString, text);
        QFETCH(bool, fits);
        const auto simField = GSMSettings::SimField(field);
        GSMSettings settings(nullptr);
        // The preset "1234" on SIM 1 lets a refused text show the old value kept.
        settings.setSimText(1, simField, QStringLiteral("1234"));
        QCOMPARE(GSMSettings::fits(simField, text), fits);
        // setSimText returns whether it stored the text, matching the static fits check.
        QCOMPARE(settings.setSimText(1, simField, text), fits);
        QCOMPARE(settings.simText(1, simField), fits ? text : QStringLiteral("1234"));
        // SIM 0 is untouched by writes to SIM 1 and reads back empty.
        QCOMPARE(settings.simText(0, simField), QString());
    }

    void gsmSectionRoundTrip()
    {
        GSMSettings source(nullptr);
        source.setGsmEnabled(true);
        source.setGprsEnabled(true);
        source.setReserveSim(true);
        source.setTransmitEnabled(true);
        // A negative threshold must come back as -5 in the section, so the value is signed.
        source.setBalanceThreshold(-5);
        source.setSimText(0, GSMSettings::Apn, QStringLiteral("internet.op.ru"));
        source.setSimText(0, GSMSettings::Pin, QStringLiteral("1234"));
        source.setSimText(0, GSMSettings::UssdRequest, QStringLiteral("*100#"));
        source.setSimText(1, GSMSettings::Username, QStringLiteral("gdata"));
        source.setSimText(1, GSMSettings::Password, QStringLiteral("gd№1"));
        const QJsonObject section =
            QJsonDocument::fromJson(QJsonDocument(source.toJson().toObject()).toJson()).object();
        QCOMPARE(section.value("BalanceBelow").toInt(), -5);
        GSMSettings copy(nullptr);
        QVERIFY(copy.fromJson(section, 2));
        const QByteArray a = bytesOf(source.data());
        const QByteArray b = bytesOf(copy.data());
        // Only bytes 8 to 475 and 478 to 480 are compared.
        QCOMPARE(b.mid(8, 468), a.mid(8, 468));
        QCOMPARE(b.mid(478, 3), a.mid(478, 3));
    }

    void gsmVersion1Fixture()
    {
        GSMSettings settings(nullptr);
        // At version 1 the flags are booleans, so EnableTransmit given as the number 1 reads as
        // false; the SIM array gives SIM 0 first and SIM 1 second.
        QVERIFY(settings.fromJson(jsonObject(R"({"Enable": true, "GPRS": true,
            "UseReserveSim": false, "RedirectUssd": true, "EnableTransmit": 1,
            "BalanceBelow": 30, "SIM": [{"APN": "a1", "UssdBalanceRequest": "*102#"},
                                        {"PIN": "4321"}]})"),
                                  1));
        QVERIFY(settings.gsmEnabled());
        QVERIFY(settings.gprsEnabled());
        QVERIFY(!settings.reserveSim());
        QVERIFY(settings.ussdEnabled());
        QVERIFY(!settings.transmitEnabled());
        QCOMPARE(settings.balanceThreshold(), qint16(30));
        QCOMPARE(settings.simText(0, GSMSettings::UssdRequest), QStringLiteral("*102#"));
        QCOMPARE(settings.simText(1, GSMSettings::Pin), QStringLiteral("4321"));
    }

    void gsmFileValuesThatDoNotFit_data()
    {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<int>("threshold");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("warned");
        // -5 fits the signed 16-bit threshold and loads without a warning.
        QTest::newRow("-5") << QByteArray(R"({"BalanceBelow": -5})") << -5 << "keep" << false;
        // 70000 clamps to 32767 and -70000 clamps to -32768, each with a warning.
        QTest::newRow("70000") << QByteArray(R"({"BalanceBelow": 70000})") << 32767 << "keep"
                               << true;
        QTest::newRow("-70000") << QByteArray(R"({"BalanceBelow": -70000})") << -32768 << "keep"
                                << true;
        // A password too long for its field is refused with a warning, and the preset "keep" stays
        // on SIM 0.
        QTest::newRow("over-long password")
            << QByteArray(R"({"sim":[{"Password":"№№№№№№№№№№№№№№№№№"},{}]})") << 0 << "keep"
            << true;
        // A sim array with one entry is ignored without a warning, so SIM 0 keeps "keep" even
        // though the entry holds another password.
        QTest::newRow("single sim entry")
            << QByteArray(R"({"sim":[{"Password":"other"}]})") << 0 << "keep" << false;
    }

    void gsmFileValuesThatDoNotFit()
    {
        QFETCH(QByteArray, section);
        QFETCH(int, threshold);
        QFETCH(QString, password);
        QFETCH(bool, warned);
        GSMSettings settings(nullptr);
        settings.setSimText(0, GSMSettings::Password, QStringLiteral("keep"));
        QVERIFY(settings.fromJson(QJsonDocument::fromJson(section).object(), 2));
        QCOMPARE(int(settings.balanceThreshold()), threshold);
        QCOMPARE(settings.simText(0, GSMSettings::Password), password);
        QCoreApplication::processEvents(); // the log arrives queued
        // The comparison works both ways, so rows that fit must log no warning at all.
        QCOMPARE(m_log->count(QStringLiteral("[W]")) > 0, warned);
    }

    // ---- all three ----

    void sectionOfTheWrongShapeChangesNothing_data()
    {
        QTest::addColumn<QJsonValue>("value");
        // An array, a string and an undefined value must each be refused by all three objects.
        QTest::newRow("array") << QJsonValue(QJsonArray{1, 2});
        QTest::newRow("text") << QJsonValue(QStringLiteral("GSM"));
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined);
    }

    void sectionOfTheWrongShapeChangesNothing()
    {
        QFETCH(QJsonValue, value);
        WirelessSettings wireless(protocol());
        GSMSettings gsm(protocol());
        EthernetSettings ethernet(protocol());
        wireless.settings(recordOf<s_ExtMemDataWireless>(patternBlock(256, 2)));
        gsm.settings(recordOf<s_ExtMemDataGSM>(patternBlock(1024, 2)));
        ethernet.settings(recordOf<s_ExtMemDataEth>(patternBlock(1024, 2)));
        // The test waits until loading the blocks has produced a 0x0D command, then clears the
        // log, so the final checks count only what fromJson causes.
        QTRY_VERIFY_WITH_TIMEOUT(!device().commandsOf(0x0D).isEmpty(), DeviceTimeout);
        device().clearCommands();
        const QByteArray before =
            bytesOf(wireless.data()) + bytesOf(gsm.data()) + bytesOf(ethernet.data());
        // Two versions times three objects gives six refusals, matching the six "is not an object"
        // messages below.
        for (int version : {1, 2}) {
            QVERIFY(!wireless.fromJson(value, version));
            QVERIFY(!gsm.fromJson(value, version));
            QVERIFY(!ethernet.fromJson(value, version));
        }
        // The three blocks, joined, are unchanged byte for byte.
        QCOMPARE(bytesOf(wireless.data()) + bytesOf(gsm.data()) + bytesOf(ethernet.data()), before);
        QCoreApplication::processEvents(); // the log arrives queued
        QCOMPARE(m_log->count(QStringLiteral("is not an object")), 6);
        // Commands arrive in order: once a later marker is in, nothing written came before.
        protocol()->readGSMStatus();
        QTRY_VERIFY_WITH_TIMEOUT(!device().commandsOf(0x14).isEmpty(), DeviceTimeout);
        // No 0x76, 0x78 or 0x7E command reached the device; 0x76 is the command a successful
        // wireless load sent in the round trip test.
        QVERIFY(device().commandsOf(0x76).isEmpty());
        QVERIFY(device().commandsOf(0x78).isEmpty());
        QVERIFY(device().commandsOf(0x7E).isEmpty());
    }
};

// QTEST_MAIN creates the application object that the event-loop waits and queued log messages
// need, then runs the private slots in the order they are declared.
QTEST_MAIN(TestCommsSettings)
#include "test_comms_settings.moc"
