#pragma once

#include "app/RecordFields.h"
#include "app/Storable.h"
#include "link/Records.h"
#include "link/SettingsBlocks.h"
#include "pages/radio/ShownRecord.h"

#include <QObject>

// The communicator's network interface: MAC address, host name, IPv4 and IPv6 addresses,
// connection channel, address-mode flags and remote management, with the device's own
// (default) MAC address and its verification code.
class AnswerWait;

class EthernetSettings : public QObject, public Storable
{
    Q_OBJECT
public:
    // How the record's bytes divide into fields.
    static RecordFields recordFields();
    // Where the record keeps the link channel (two bytes).
    static constexpr int LinkChannelOffset = 126;
    // The byte of the address-mode and service flags, and the flags that together make the
    // page's address mode: one pick sets them all, so they go to the device together.
    static constexpr int FlagsOffset = 160;
    static constexpr quint8 AddressModeBits = 0x0F;
    enum AddressMode
    {
        AutomaticMode = 0,
        ServerMode = 1,
        ManualMode = 2,
    };
    // The mode the flags show: any client flag makes it automatic, which wins over the server.
    static int addressModeOf(quint8 flags);
    explicit EthernetSettings(Protocol *protocol, QObject *parent = nullptr);
    ~EthernetSettings() override;

    void writeToDevice() override;
    QJsonValue toJson() const override;
    bool fromJson(const QJsonValue &value, int formatVersion) override;
    QString jsonKey() const override { return QStringLiteral("Ethernet"); }

    void resetToDefaults();

    QString macAddress() const;
    // Six hexadecimal pairs separated by colons; an empty text changes nothing and any
    // other text that does not scan gives the all-zero address.
    void setMacAddress(const QString &text);
    // Writes the MAC alone: over the record the device holds now, read again first, so no
    // other field goes back to what an older reading held. A viewed file takes it at once.
    // A record that does not come again, or the settings lock meanwhile, writes nothing.
    void storeMacAddress(const QString &text);
    // Whether the device announced its own MAC: all zero until it does.
    bool hasDefaultMac() const;
    QString defaultMacAddress() const;
    quint32 defaultMacNumber() const;

    QString ipv4Address() const;
    QString subnetMask() const;
    QString defaultGateway() const;
    QString preferredDns() const;
    QString alternativeDns() const;
    // Each returns whether the text was an address; otherwise the field becomes 0.
    bool setIpv4Address(const QString &text);
    bool setSubnetMask(const QString &text);
    bool setDefaultGateway(const QString &text);
    bool setPreferredDns(const QString &text);
    bool setAlternativeDns(const QString &text);

    QString ipv6LocalAddress() const;
    QString ipv6GlobalAddress() const;
    QString ipv6PreferredDns() const;
    QString ipv6AlternativeDns() const;
    // Each returns whether the text was an address; otherwise the field becomes "::".
    bool setIpv6LocalAddress(const QString &text);
    bool setIpv6GlobalAddress(const QString &text);
    bool setIpv6PreferredDns(const QString &text);
    bool setIpv6AlternativeDns(const QString &text);

    QString hostname() const;
    void setHostname(const QString &text);
    QString wifiName() const;
    void setWifiName(const QString &text);
    QString wifiPassword() const;
    void setWifiPassword(const QString &text);

    quint8 linkChannel() const;
    void setLinkChannel(int channel);

    bool dhcpClient() const;
    void setDhcpClient(bool on);
    bool dhcpServer() const;
    void setDhcpServer(bool on);
    bool dhcpv6() const;
    void setDhcpv6(bool on);
    bool slaac() const;
    void setSlaac(bool on);
    bool remoteDev() const;
    void setRemoteDev(bool on);
    bool dataSaveMode() const;
    void setDataSaveMode(bool on);

    // The page's address mode: 0 automatic, 1 DHCP server, 2 manual.
    int radioButtonStatus() const { return m_radioButtonStatus; }
    void setRadioButtonStatus(int status) { m_radioButtonStatus = status; }

    const s_ExtMemDataEth &data() const { return m_data; }
    // The record itself, for a page that composes into it and puts it back without a signal.
    s_ExtMemDataEth &data() { return m_data; }

    // Address texts as the block stores them.
    static QString ipv6AddrToString(const quint8 *address);
    // An IPv6 text (no IPv4 text, no zone) to 16 bytes in network order.
    static bool ipv6StringToAddr(const QString &text, quint8 *address);
    static bool isIpv6Text(const QString &text);
    // The zero-padded texts of the block: each is written whole or not at all.

signals:
    void readSettings();
    void settingsUpdated();
    void macAddressUpdated(QString address);
    void defaultMACupdate();
    void configGetVerifyCode(quint32 verifyCode);

public slots:
    void verifyCodeRequest();
    void settings(const s_ExtMemDataEth &block);
    void setDefaultMac(const MacAddr &address);

private:
    quint8 *bytes() { return reinterpret_cast<quint8 *>(&m_data); }
    const quint8 *bytes() const { return reinterpret_cast<const quint8 *>(&m_data); }
    QString ipv4At(int offset) const;
    bool setIpv4At(int offset, const QString &text);
    QString ipv6At(int offset) const;
    bool setIpv6At(int offset, const QString &text);
    bool flag(int bitNumber) const;
    void setFlag(int bitNumber, bool on);
    void takeMac(const QJsonObject &section);
    void readVersion2(const QJsonObject &section);
    void readVersion1(const QJsonObject &section);
    void readIpv6(const QJsonObject &section, const QString &key, int offset);
    void storeMacOverTheRecordRead(const QString &text);

    s_ExtMemDataEth m_data;
    MacAddr m_defaultMac;
    int m_radioButtonStatus = 0;
    AnswerWait *m_macWait = nullptr;
    bool m_recordArrived = false; // an intact record came since the MAC's read was sent
};
