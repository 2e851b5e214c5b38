/*
 * Holds the communicator's network record as one raw byte block and maps each field to text,
 * numbers or flags at fixed offsets. Getters read the bytes in place and setters write them in
 * place, with no signal. A record from the device replaces the whole block through settings(), and
 * writeToDevice seals the block with its checksum and sends it whole. toJson writes one key layout
 * and fromJson reads two, then stores the result unless a file is being viewed. Storing the MAC
 * alone first reads the record again and waits for the answer, so the write goes over the device's
 * current fields.
 */
#include "pages/comms/EthernetSettings.h"

#include "app/ExactExpression.h"
#include "app/Logger.h"
#include "app/Overmind.h"
#include "app/WriteGate.h"
#include "link/AnswerWait.h"
#include "link/Protocol.h"
#include "pages/comms/RecordBytes.h"
#include "pages/comms/SectionValues.h"
#include "pages/settings/SettingsFields.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {
// Byte offsets into the block. IPv4 fields are four bytes in network order and IPv6 fields
// sixteen. The local IPv6 field at 28 is followed by a reserved span (44–59) before the global one
// at 60; the later IPv6 fields then step by 16.
constexpr int MacOffset = 0;
constexpr int MacSize = 6;
constexpr int Ipv4AddressOffset = 8;
constexpr int SubnetMaskOffset = 12;
constexpr int GatewayOffset = 16;
constexpr int PreferredDnsOffset = 20;
constexpr int AlternativeDnsOffset = 24;
constexpr int Ipv6LocalOffset = 28;
constexpr int Ipv6GlobalOffset = 60;
constexpr int Ipv6RouterOffset = 76;
constexpr int Ipv6PreferredDnsOffset = 92;
constexpr int Ipv6AlternativeDnsOffset = 108;
constexpr int Ipv6Size = 16;
constexpr int HostnameOffset = 128;
constexpr int HostnameSize = 32;
// Fixed-size text fields follow the flags byte. The password runs from 194 to byte 258, where the
// reserved span up to the version word begins.
constexpr int WifiNameOffset = 162;
constexpr int WifiNameSize = 32;
constexpr int WifiPasswordOffset = 194;
constexpr int WifiPasswordSize = 64;
// The version word and the checksum sit at the end of the block; writeToDevice writes the checksum
// after every other byte is final.
constexpr int VersionOffset = 1018;
constexpr int CrcOffset = 1020;

// Bit numbers inside the flags byte at FlagsOffset. Bit 6 has no name, and no accessor in this
// file reads or sets it.
enum FlagBit
{
    DhcpClientBit = 0,
    DhcpServerBit = 1,
    Dhcpv6Bit = 2,
    SlaacBit = 3,
    PlainHttpBit = 4,
    RemoteDevBit = 5,
    DataSaveBit = 7,
};

// Ties the header's mask 0x0F to bits 0–3. If a bit number moves, the build stops rather than
// letting recordFields and the page's GPRS set-aside work on a stale mask.
static_assert(EthernetSettings::AddressModeBits == ((1 << DhcpClientBit) | (1 << DhcpServerBit) |
                                                    (1 << Dhcpv6Bit) | (1 << SlaacBit)),
              "the address mode is these four flags");

// Formats six bytes as lower-case, two-digit, colon-separated hex: bytes 0A 1B 2C 3D 4E 5F give
// "0a:1b:2c:3d:4e:5f". The caller must supply at least six bytes.
QString macText(const quint8 *mac)
{
    return QString::asprintf("%02x:%02x:%02x:%02x:%02x:%02x", mac[0], mac[1], mac[2], mac[3],
                             mac[4], mac[5]);
}

// Collapses the key's whole number to 0 or 1, so 5 and -1 both turn the flag on.
int jsonFlag(const QJsonObject &section, const char *key)
{
    return SectionValues::wholeNumber(section.value(QLatin1String(key))) != 0 ? 1 : 0;
}
} // namespace

EthernetSettings::EthernetSettings(Protocol *protocol, QObject *parent)
    : QObject(parent), Storable(protocol), m_macWait(new AnswerWait(this))
{
    // Zeroes every byte, padding included, so a field that no record or file sets goes out as
    // zero. The two version fields are set to 1 only after this clear, which would otherwise wipe
    // them.
    std::memset(&m_data, 0, sizeof(m_data));
    std::memset(&m_defaultMac, 0, sizeof(m_defaultMac));
    m_data.compatibleVersion = 1;
    m_data.criticalVersion = 1;
    logDebug(this, QStringLiteral("Created"));
    // Without a protocol the object still works on its block, but no record, default MAC or
    // verification code ever arrives.
    if (protocol) {
        connect(protocol, &Protocol::settingsEthernet, this, &EthernetSettings::settings);
        connect(protocol, &Protocol::defaultMACAddress, this, &EthernetSettings::setDefaultMac);
        connect(protocol, &Protocol::configGetVerifyCode, this,
                &EthernetSettings::configGetVerifyCode);
    }
}

EthernetSettings::~EthernetSettings() = default;

void EthernetSettings::settings(const s_ExtMemDataEth &block)
{
    logTrace(this, QStringLiteral("Settings updated"));
    // The whole block is replaced. Marking it arrived is what lets a pending
    // storeMacOverTheRecordRead write over it. Both signals follow the copy, so listeners read the
    // new bytes.
    m_data = block;
    m_recordArrived = true;
    emit settingsUpdated();
    emit macAddressUpdated(macAddress());
}

void EthernetSettings::setDefaultMac(const MacAddr &address)
{
    // The device's own MAC is kept apart from the block; hasDefaultMac reports it as unknown while
    // every byte is still zero.
    m_defaultMac = address;
    emit defaultMACupdate();
}

void EthernetSettings::verifyCodeRequest()
{
    // The code comes back through Protocol::configGetVerifyCode, which the constructor forwards as
    // this object's signal. Without a protocol nothing is sent.
    if (protocol())
        protocol()->sendToDevice(_MenuConfigGetVerifyCode);
}

void EthernetSettings::writeToDevice()
{
    logDebug(this, QStringLiteral("Sending settings to device"));
    quint8 *block = bytes();
    // Both four-byte spans lie in the reserved range after the Wi-Fi password (258 up to the
    // version word), so they always go out as zero whatever the block held.
    std::memset(block + 258, 0, 4);
    std::memset(block + 264, 0, 4);
    // Sealing comes after every other byte is final, so the checksum written at CrcOffset matches
    // the bytes that are sent.
    SettingsFields::seal(block, CrcOffset);
    // The block is sent whole, sizeof(m_data) bytes, not field by field.
    if (protocol())
        protocol()->sendToDevice(_MenuConfigWriteEthernet, block, int(sizeof(m_data)));
}

void EthernetSettings::resetToDefaults()
{
    logDebug(this, QStringLiteral("Reset Ethernet settings to default"));
    // The reset runs on the device. The block here changes only when the device sends its record
    // again.
    resetOnDevice(ResetEthernet);
}

QString EthernetSettings::macAddress() const
{
    return macText(bytes() + MacOffset);
}

void EthernetSettings::setMacAddress(const QString &text)
{
    // An empty text leaves the current MAC untouched.
    if (text.isEmpty())
        return;
    // Compiled once and shared by all calls. Each of the six groups may be one or two hex digits,
    // so "a:b:c:d:e:f" stores 0a:0b:0c:0d:0e:0f.
    static const QRegularExpression pattern(exactExpression(QStringLiteral(
        "^([0-9A-Fa-f]{1,2}):([0-9A-Fa-f]{1,2}):([0-9A-Fa-f]{1,2}):([0-9A-Fa-f]{1,2}):"
        "([0-9A-Fa-f]{1,2}):([0-9A-Fa-f]{1,2})$")));
    const QRegularExpressionMatch match = pattern.match(text);
    quint8 *mac = bytes() + MacOffset;
    // A text that does not match writes zero to all six bytes rather than keeping the old MAC.
    for (int i = 0; i < MacSize; ++i)
        mac[i] = match.hasMatch() ? quint8(match.captured(i + 1).toUInt(nullptr, 16)) : 0;
}

void EthernetSettings::storeMacAddress(const QString &text)
{
    const Overmind *overmind = Overmind::instance();
    // Offline, or while a file is viewed, there is no device record to read again, so the MAC goes
    // straight into the block and is stored.
    if (!protocol() || (overmind && overmind->isViewingMode())) {
        setMacAddress(text);
        store();
        return;
    }
    // The device answers in order: once the wait is answered, the record read is here, or
    // it never comes.
    m_recordArrived = false;
    // The arrival flag was cleared before this read, so only a record that comes in answer to it
    // can set the flag again.
    protocol()->readEthernetData();
    // The text is captured by value. The callback runs once the wait is answered and decides from
    // m_recordArrived whether the record came.
    m_macWait->start(protocol(), [this, text] { storeMacOverTheRecordRead(text); });
}

// Over a record that did not come again the MAC would put back what the device changed since;
// the lock may have come while it was read. Either way nothing goes, and the user is told once.
void EthernetSettings::storeMacOverTheRecordRead(const QString &text)
{
    // Checked only after the read, since the lock may have been set while the record was on its
    // way. An empty text means the write is allowed.
    const QString locked = WriteGate::settingsBlockRefusal(_MenuConfigWriteEthernet);
    // Both conditions must hold: no lock, and a fresh record to write the MAC over.
    if (locked.isEmpty() && m_recordArrived) {
        setMacAddress(text);
        store();
        return;
    }
    emit macAddressUpdated(macAddress()); // the one the device still holds
    // A lock is reported through the controller when there is one; the refusal path below is then
    // skipped, so the user is told only once.
    if (!locked.isEmpty()) {
        if (Overmind *overmind = Overmind::instance())
            overmind->tellRefusal(locked);
        return;
    }
    // The scope is held until the function returns, across the refuseUnreadWrite call, so that
    // refusal is routed to this object.
    const Protocol::SenderScope scope = refusalsComeHere();
    protocol()->refuseUnreadWrite(_MenuConfigWriteEthernet, 0);
}

bool EthernetSettings::hasDefaultMac() const
{
    // True when any byte of the announced MAC is non-zero. The constructor zeroes it, so the
    // result is false until setDefaultMac runs with a non-zero address.
    return std::any_of(std::begin(m_defaultMac.bytes), std::end(m_defaultMac.bytes),
                       [](quint8 byte) { return byte != 0; });
}

QString EthernetSettings::defaultMacAddress() const
{
    return macText(m_defaultMac.bytes);
}

quint32 EthernetSettings::defaultMacNumber() const
{
    // Packs the last three bytes big-endian into the low 24 bits and drops the first three:
    // 00:11:22:33:44:55 gives 0x334455.
    return quint32(m_defaultMac.bytes[3]) << 16 | quint32(m_defaultMac.bytes[4]) << 8 |
           m_defaultMac.bytes[5];
}

QString EthernetSettings::ipv4At(int offset) const
{
    const quint32 address = qFromBigEndian<quint32>(bytes() + offset);
    return address == 0 ? QStringLiteral("0.0.0.0") : QHostAddress(address).toString();
}

bool EthernetSettings::setIpv4At(int offset, const QString &text)
{
    bool ok = false;
    // Any text QHostAddress cannot read as IPv4 writes 0, so a bad entry clears the old address.
    // The return value tells the caller which of the two happened.
    const quint32 address = QHostAddress(text).toIPv4Address(&ok);
    qToBigEndian<quint32>(ok ? address : 0, bytes() + offset);
    return ok;
}

QString EthernetSettings::ipv4Address() const
{
    return ipv4At(Ipv4AddressOffset);
}
QString EthernetSettings::subnetMask() const
{
    return ipv4At(SubnetMaskOffset);
}
QString EthernetSettings::defaultGateway() const
{
    return ipv4At(GatewayOffset);
}
QString EthernetSettings::preferredDns() const
{
    return ipv4At(PreferredDnsOffset);
}
QString EthernetSettings::alternativeDns() const
{
    return ipv4At(AlternativeDnsOffset);
}
bool EthernetSettings::setIpv4Address(const QString &text)
{
    return setIpv4At(Ipv4AddressOffset, text);
}
bool EthernetSettings::setSubnetMask(const QString &text)
{
    return setIpv4At(SubnetMaskOffset, text);
}
bool EthernetSettings::setDefaultGateway(const QString &text)
{
    return setIpv4At(GatewayOffset, text);
}
bool EthernetSettings::setPreferredDns(const QString &text)
{
    return setIpv4At(PreferredDnsOffset, text);
}
bool EthernetSettings::setAlternativeDns(const QString &text)
{
    return setIpv4At(AlternativeDnsOffset, text);
}

// RFC 5952 form without a dotted IPv4 tail: the first longest run of two or more zero
// groups becomes "::".
QString EthernetSettings::ipv6AddrToString(const quint8 *address)
{
    // The bytes pair up big-endian into eight 16-bit groups.
    quint16 groups[8];
    for (int i = 0; i < 8; ++i)
        groups[i] = quint16(address[2 * i] << 8 | address[2 * i + 1]);
    int runStart = -1;
    // With the best length starting at 1, a lone zero group never becomes "::"; only runs of two
    // or more do. The strict > in the loop keeps the first of two equal runs.
    int runLength = 1;
    for (int start = 0; start < 8; ++start) {
        int length = 0;
        while (start + length < 8 && groups[start + length] == 0)
            ++length;
        if (length > runLength) {
            runStart = start;
            runLength = length;
        }
    }
    QString text;
    // Worked example: groups 2001, db8, 0, 0, 0, 0, 0, 1 give a run at 2 of length 5. The loop
    // writes "2001:" and "db8:", then ":" and jumps to group 7, giving "2001:db8::1".
    for (int i = 0; i < 8; ++i) {
        if (i == runStart) {
            // At group 0 both colons are needed. Elsewhere the previous group already ended with
            // one, and a run that reaches group 7 leaves the text ending in "::".
            text += QLatin1String(i == 0 ? "::" : ":");
            i += runLength - 1;
            continue;
        }
        text += QString::number(groups[i], 16);
        if (i < 7)
            text += QLatin1Char(':');
    }
    return text;
}

bool EthernetSettings::isIpv6Text(const QString &text)
{
    // A scratch buffer: only the success of the parse matters here.
    quint8 address[Ipv6Size];
    return ipv6StringToAddr(text, address);
}

bool EthernetSettings::ipv6StringToAddr(const QString &text, quint8 *address)
{
    // The output is zeroed first, so every rejected text leaves "::" in the field.
    std::memset(address, 0, Ipv6Size);
    const QString trimmed = text.trimmed();
    // Rejects surrounding whitespace, any zone suffix and any text without a colon. This rules out
    // plain IPv4 text before QHostAddress sees it.
    if (trimmed != text || text.contains(QLatin1Char('%')) || !text.contains(QLatin1Char(':')))
        return false;
    QHostAddress parsed;
    // An address that QHostAddress reads but classes as IPv4 is refused as well.
    if (!parsed.setAddress(text) || parsed.protocol() != QAbstractSocket::IPv6Protocol)
        return false;
    const Q_IPV6ADDR value = parsed.toIPv6Address();
    // Q_IPV6ADDR already holds the bytes in network order, so they are copied unchanged.
    std::memcpy(address, value.c, Ipv6Size);
    return true;
}

QString EthernetSettings::ipv6At(int offset) const
{
    return ipv6AddrToString(bytes() + offset);
}

bool EthernetSettings::setIpv6At(int offset, const QString &text)
{
    return ipv6StringToAddr(text, bytes() + offset);
}

QString EthernetSettings::ipv6LocalAddress() const
{
    return ipv6At(Ipv6LocalOffset);
}
QString EthernetSettings::ipv6GlobalAddress() const
{
    return ipv6At(Ipv6GlobalOffset);
}
QString EthernetSettings::ipv6PreferredDns() const
{
    return ipv6At(Ipv6PreferredDnsOffset);
}
QString EthernetSettings::ipv6AlternativeDns() const
{
    return ipv6At(Ipv6AlternativeDnsOffset);
}
bool EthernetSettings::setIpv6LocalAddress(const QString &text)
{
    return setIpv6At(Ipv6LocalOffset, text);
}
bool EthernetSettings::setIpv6GlobalAddress(const QString &text)
{
    return setIpv6At(Ipv6GlobalOffset, text);
}
bool EthernetSettings::setIpv6PreferredDns(const QString &text)
{
    return setIpv6At(Ipv6PreferredDnsOffset, text);
}
bool EthernetSettings::setIpv6AlternativeDns(const QString &text)
{
    return setIpv6At(Ipv6AlternativeDnsOffset, text);
}

QString EthernetSettings::hostname() const
{
    // Fixed-size text fields go through RecordBytes at their sizes: host name 32 bytes, Wi-Fi name
    // 32, password 64.
    return RecordBytes::fieldText(bytes() + HostnameOffset, HostnameSize);
}
void EthernetSettings::setHostname(const QString &text)
{
    RecordBytes::putFieldText(bytes() + HostnameOffset, HostnameSize, text);
}
QString EthernetSettings::wifiName() const
{
    return RecordBytes::fieldText(bytes() + WifiNameOffset, WifiNameSize);
}
void EthernetSettings::setWifiName(const QString &text)
{
    RecordBytes::putFieldText(bytes() + WifiNameOffset, WifiNameSize, text);
}
QString EthernetSettings::wifiPassword() const
{
    return RecordBytes::fieldText(bytes() + WifiPasswordOffset, WifiPasswordSize);
}
void EthernetSettings::setWifiPassword(const QString &text)
{
    RecordBytes::putFieldText(bytes() + WifiPasswordOffset, WifiPasswordSize, text);
}

quint8 EthernetSettings::linkChannel() const
{
    // Reads only the first of the two channel bytes. setLinkChannel writes the channel as a 16-bit
    // word through RecordBytes::putWord.
    return bytes()[LinkChannelOffset];
}

void EthernetSettings::setLinkChannel(int channel)
{
    RecordBytes::putWord(bytes(), LinkChannelOffset, quint16(channel & 0xFF));
}

bool EthernetSettings::flag(int bitNumber) const
{
    // Every named flag lives in the single byte at FlagsOffset and is addressed by its bit number
    // from FlagBit.
    return RecordBytes::bit(bytes()[FlagsOffset], bitNumber);
}
void EthernetSettings::setFlag(int bitNumber, bool on)
{
    RecordBytes::setBit(bytes()[FlagsOffset], bitNumber, on);
}
int EthernetSettings::addressModeOf(quint8 flags)
{
    // Any of DHCP client, DHCPv6 or SLAAC gives automatic mode even with the server bit set. Only
    // the server bit alone gives server mode. For example, 0x02 gives ServerMode, 0x03 gives
    // AutomaticMode and 0x00 gives ManualMode.
    constexpr quint8 automatic = (1 << DhcpClientBit) | (1 << Dhcpv6Bit) | (1 << SlaacBit);
    if (flags & automatic)
        return AutomaticMode;
    return flags & (1 << DhcpServerBit) ? ServerMode : ManualMode;
}

bool EthernetSettings::dhcpClient() const
{
    return flag(DhcpClientBit);
}
void EthernetSettings::setDhcpClient(bool on)
{
    setFlag(DhcpClientBit, on);
}
bool EthernetSettings::dhcpServer() const
{
    return flag(DhcpServerBit);
}
void EthernetSettings::setDhcpServer(bool on)
{
    setFlag(DhcpServerBit, on);
}
bool EthernetSettings::dhcpv6() const
{
    return flag(Dhcpv6Bit);
}
void EthernetSettings::setDhcpv6(bool on)
{
    setFlag(Dhcpv6Bit, on);
}
bool EthernetSettings::slaac() const
{
    return flag(SlaacBit);
}
void EthernetSettings::setSlaac(bool on)
{
    setFlag(SlaacBit, on);
}
bool EthernetSettings::remoteDev() const
{
    return flag(RemoteDevBit);
}
void EthernetSettings::setRemoteDev(bool on)
{
    setFlag(RemoteDevBit, on);
}
bool EthernetSettings::dataSaveMode() const
{
    return flag(DataSaveBit);
}
void EthernetSettings::setDataSaveMode(bool on)
{
    setFlag(DataSaveBit, on);
}

QJsonValue EthernetSettings::toJson() const
{
    // Writes the key layout that readVersion2 reads. Flags go out as the numbers 0 or 1.
    QJsonObject section;
    section.insert(QStringLiteral("macAddr"), macAddress());
    section.insert(QStringLiteral("hostname"), hostname());
    section.insert(QStringLiteral("CycloneLinkChannel"), linkChannel());
    section.insert(QStringLiteral("addr"), ipv4Address());
    section.insert(QStringLiteral("subnetMask"), subnetMask());
    section.insert(QStringLiteral("defaultGateway"), defaultGateway());
    // The two DNS servers go out as a two-element array of one-key objects, in the shape
    // readVersion2 expects.
    section.insert(QStringLiteral("dnsServerList"),
                   QJsonArray{QJsonObject{{QStringLiteral("dnsServerList"), preferredDns()}},
                              QJsonObject{{QStringLiteral("dnsServerList"), alternativeDns()}}});
    section.insert(QStringLiteral("ipv6LocAddr"), ipv6LocalAddress());
    section.insert(QStringLiteral("ipv6GlobalAddr"), ipv6GlobalAddress());
    section.insert(QStringLiteral("ipv6DefRoutAddr"), ipv6At(Ipv6RouterOffset));
    section.insert(QStringLiteral("ipv6PDNSAddr"), ipv6PreferredDns());
    section.insert(QStringLiteral("ipv6SDNSAddr"), ipv6AlternativeDns());
    section.insert(QStringLiteral("dhcp_client_en"), int(dhcpClient()));
    section.insert(QStringLiteral("dhcp_server_en"), int(dhcpServer()));
    section.insert(QStringLiteral("dhcpv6_en"), int(dhcpv6()));
    section.insert(QStringLiteral("slaac_en"), int(slaac()));
    section.insert(QStringLiteral("remote_dev"), int(remoteDev()));
    section.insert(QStringLiteral("dis_https"), int(flag(PlainHttpBit)));
    section.insert(QStringLiteral("data_save_mode"), int(dataSaveMode()));
    // The version word is passed through settingsVersionToJson rather than written as a bare
    // number.
    section.insert(QStringLiteral("settingsVersion"),
                   settingsVersionToJson(RecordBytes::word(bytes(), VersionOffset)));
    return section;
}

// The MAC in use is the device's own: a file never carries one over, and a device whose own
// MAC is unknown keeps the one it has. Viewing a file, the file's MAC is the one kept.
void EthernetSettings::takeMac(const QJsonObject &section)
{
    Overmind *overmind = Overmind::instance();
    if (overmind && overmind->isViewingMode()) {
        const QString text = section.value(QStringLiteral("macAddr")).toString();
        // An empty or absent file MAC leaves the block's MAC as it is.
        if (!text.isEmpty())
            setMacAddress(text);
        return;
    }
    // Off viewing, a known device MAC replaces whatever the block held. With none known, the
    // block's MAC stays.
    if (hasDefaultMac())
        setMacAddress(defaultMacAddress());
}

bool EthernetSettings::fromJson(const QJsonValue &value, int formatVersion)
{
    // Anything but an object leaves the block untouched and reports failure.
    if (!value.isObject()) {
        logWarning(
            this,
            tr("The section \"%1\" is not an object; nothing is read from it").arg(jsonKey()));
        return false;
    }
    // The MAC is settled before the other fields. A format number other than 1 or 2 reads no
    // further fields but still signals and stores.
    takeMac(value.toObject());
    if (formatVersion == 2)
        readVersion2(value.toObject());
    else if (formatVersion == 1)
        readVersion1(value.toObject());
    emit settingsUpdated();
    Overmind *overmind = Overmind::instance();
    // While a file is viewed, the result stays in memory. Otherwise store() is called.
    if (!overmind || !overmind->isViewingMode())
        store();
    return true;
}

void EthernetSettings::readIpv6(const QJsonObject &section, const QString &key, int offset)
{
    const QString text = section.value(key).toString();
    // An empty or absent key clears the field to all zero bytes, which reads back as "::".
    if (text.isEmpty()) {
        std::memset(bytes() + offset, 0, Ipv6Size);
        return;
    }
    // A failed parse has already zeroed the field, so the stored value is "::", as the warning
    // says.
    if (!setIpv6At(offset, text))
        logWarning(
            this,
            tr("\"%1\": \"%2\" is not an IPv6 address; \"::\" is stored instead").arg(key, text));
}

void EthernetSettings::readVersion2(const QJsonObject &section)
{
    setHostname(section.value(QStringLiteral("hostname")).toString());
    // Only the low byte of the number is kept: 258 becomes 2.
    setLinkChannel(int(
        SectionValues::wholeNumber(section.value(QStringLiteral("CycloneLinkChannel"))) & 0xFF));
    // A missing or unreadable IPv4 text stores 0 through setIpv4At.
    setIpv4Address(section.value(QStringLiteral("addr")).toString());
    setSubnetMask(section.value(QStringLiteral("subnetMask")).toString());
    setDefaultGateway(section.value(QStringLiteral("defaultGateway")).toString());
    const QJsonArray dns = section.value(QStringLiteral("dnsServerList")).toArray();
    // With fewer than two array entries, both DNS servers keep their current values. An entry
    // without the key gives an empty text, which clears that server to 0.
    if (dns.size() >= 2) {
        const QString key = QStringLiteral("dnsServerList");
        setPreferredDns(dns.at(0).toObject().value(key).toString());
        setAlternativeDns(dns.at(1).toObject().value(key).toString());
    }
    readIpv6(section, QStringLiteral("ipv6LocAddr"), Ipv6LocalOffset);
    readIpv6(section, QStringLiteral("ipv6GlobalAddr"), Ipv6GlobalOffset);
    readIpv6(section, QStringLiteral("ipv6PDNSAddr"), Ipv6PreferredDnsOffset);
    readIpv6(section, QStringLiteral("ipv6SDNSAddr"), Ipv6AlternativeDnsOffset);
    // Each flag is set from jsonFlag's 0 or 1, so any non-zero number in the file turns it on.
    setDhcpClient(jsonFlag(section, "dhcp_client_en"));
    setDhcpServer(jsonFlag(section, "dhcp_server_en"));
    setDhcpv6(jsonFlag(section, "dhcpv6_en"));
    setSlaac(jsonFlag(section, "slaac_en"));
    setRemoteDev(jsonFlag(section, "remote_dev"));
    setFlag(PlainHttpBit, jsonFlag(section, "dis_https"));
    setDataSaveMode(jsonFlag(section, "data_save_mode"));
}

void EthernetSettings::readVersion1(const QJsonObject &section)
{
    // The older layout uses other key names and JSON booleans instead of numbers. It has no
    // data-save key, so that flag keeps its current value.
    setHostname(section.value(QStringLiteral("server_name")).toString());
    setLinkChannel(int(
        SectionValues::wholeNumber(section.value(QStringLiteral("CycloneLinkChannel"))) & 0xFF));
    setIpv4Address(section.value(QStringLiteral("ipv4_address")).toString());
    setSubnetMask(section.value(QStringLiteral("sub_mask")).toString());
    setDefaultGateway(section.value(QStringLiteral("gate_way")).toString());
    setPreferredDns(section.value(QStringLiteral("pref_dns")).toString());
    setAlternativeDns(section.value(QStringLiteral("alter_dns")).toString());
    readIpv6(section, QStringLiteral("local_ipv6"), Ipv6LocalOffset);
    readIpv6(section, QStringLiteral("global_ipv6"), Ipv6GlobalOffset);
    readIpv6(section, QStringLiteral("pref_dns_v6"), Ipv6PreferredDnsOffset);
    readIpv6(section, QStringLiteral("alter_dns_v6"), Ipv6AlternativeDnsOffset);
    setDhcpClient(section.value(QStringLiteral("auto_dhcp")).toBool());
    setDhcpServer(section.value(QStringLiteral("use_as_server")).toBool());
    setDhcpv6(section.value(QStringLiteral("auto_dhcp_v6")).toBool());
    setSlaac(section.value(QStringLiteral("auto_slaac_v6")).toBool());
    setRemoteDev(section.value(QStringLiteral("remote_manage")).toBool());
    setFlag(PlainHttpBit, section.value(QStringLiteral("connect_http")).toBool());
    // Only this layout sets the page's address mode. The value is clamped to 0–2 so it always
    // names one of the three radio buttons.
    m_radioButtonStatus = int(SectionValues::clamped(
        SectionValues::wholeNumber(section.value(QStringLiteral("radio_button_status"))), 0, 2));
}

RecordFields EthernetSettings::recordFields()
{
    using F = RecordFields;
    // Lists every byte range of the block in order: values, texts and reserved gaps (6–7, 44–59,
    // 124–125, 161, and 258 up to the version word).
    RecordFields fields{{MacOffset, MacSize, F::Value}, {MacSize, 2, F::Reserved}};
    for (int at : {Ipv4AddressOffset, SubnetMaskOffset, GatewayOffset, PreferredDnsOffset,
                   AlternativeDnsOffset})
        fields.add(at, 4, F::Value);
    fields.add(Ipv6LocalOffset, Ipv6Size, F::Value).add(44, 16, F::Reserved);
    for (int at :
         {Ipv6GlobalOffset, Ipv6RouterOffset, Ipv6PreferredDnsOffset, Ipv6AlternativeDnsOffset})
        fields.add(at, Ipv6Size, F::Value);
    fields.add(124, 2, F::Reserved).add(LinkChannelOffset, 2, F::Value);
    fields.add(HostnameOffset, HostnameSize, F::Text)
        .add({FlagsOffset, 1, F::Value, AddressModeBits})
        .add({FlagsOffset, 1, F::Flags, quint8(~AddressModeBits)});
    fields.add(FlagsOffset + 1, 1, F::Reserved);
    fields.add(WifiNameOffset, WifiNameSize, F::Text)
        .add(WifiPasswordOffset, WifiPasswordSize, F::Text);
    fields.add(WifiPasswordOffset + WifiPasswordSize,
               VersionOffset - WifiPasswordOffset - WifiPasswordSize, F::Reserved);
    // addBlockEnd closes the list at the struct's size, after the reserved span that ends at
    // VersionOffset.
    return fields.addBlockEnd(int(sizeof(s_ExtMemDataEth)));
}
