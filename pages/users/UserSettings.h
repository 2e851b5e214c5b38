#pragma once

#include "app/RecordFields.h"
#include "app/Storable.h"
#include "link/SettingsBlocks.h"

#include <QJsonObject>
#include <QObject>

// One user of the communicator: its 512-byte record, written to and deleted on the
// device, and its object in the "Users" section of the configuration file.
class UserSettings : public QObject, public Storable
{
    Q_OBJECT
public:
    // How the record's bytes divide into fields.
    static RecordFields recordFields();
    // Byte offsets inside the record.
    enum Field
    {
        NameAt = 0,
        NameSize = 96,
        LoginAt = 96,
        LoginSize = 64,
        PasswordAt = 160,
        PasswordSize = 64,
        PhoneAt = 224,
        SmsPasswordAt = 232,
        FlagsAt = 240,
        CallGroupAt = 241,
        SmsGroupsAt = 242,
        PartitionsAt = 248,
        CompatibleAt = 506,
        CriticalAt = 507,
        CrcAt = 508
    };
    enum Flag
    {
        AdminFlag = 0x01,
        TakeOnFlag = 0x02,
        TakeOffFlag = 0x04,
        DtmfPasswordFlag = 0x08,
        RedirectFlag = 0x10,
        Quenor3Flag = 0x20,
        RemoteControlFlag = 0x40,
        ExtraNotificationsFlag = 0x80
    };
    static constexpr quint8 NoCallGroup = 255;
    static constexpr quint64 NoSmsPassword = ~quint64(0);

    UserSettings(Protocol *protocol, quint8 id, const s_ExtMemDataUser &record = zeroRecord(),
                 QObject *parent = nullptr);

    static s_ExtMemDataUser zeroRecord();
    // Fills the field with zeros and copies the UTF-8 text, cut at a character boundary
    // so that the last byte stays zero.
    static void copyToCharField(const QString &text, quint8 *field, int size);

    const s_ExtMemDataUser &record() const { return m_record; }
    void setRecord(const s_ExtMemDataUser &record) { m_record = record; }
    // The record as the device sent it; an open dialog of the user follows it.
    void setArrivedRecord(const s_ExtMemDataUser &record);
    quint8 id() const { return m_id; }
    void setId(quint8 id) { m_id = id; }
    bool writeFlag() const { return m_writeFlag; }
    void setWriteFlag(bool flag) { m_writeFlag = flag; }
    void setSettingsVersion(quint8 version);

    QString name() const;
    QString login() const;
    QString password() const;
    bool hasPassword() const;
    QString phoneText() const;
    // The number the record holds, 0 for a user without a phone.
    quint64 phoneNumber() const;
    // The number setPhone stores for a text; two texts name one phone when these agree.
    static quint64 phoneNumberOf(const QString &text, bool *ok = nullptr);
    QString smsPasswordText() const;
    bool hasSmsPassword() const;
    bool isAdmin() const { return flag(AdminFlag); }
    bool canTakeOn() const { return flag(TakeOnFlag); }
    bool canTakeOff() const { return flag(TakeOffFlag); }
    bool redirectOperatorMessages() const { return flag(RedirectFlag); }
    bool isQuenor3() const { return flag(Quenor3Flag); }
    bool allowRemoteControl() const { return flag(RemoteControlFlag); }
    bool allowExtraNotifications() const { return flag(ExtraNotificationsFlag); }
    quint8 callControlGroup() const { return bytes()[CallGroupAt]; }
    quint16 smsControlGroups() const;
    quint32 partitions() const;
    QString keysText() const;
    QString keychainsText() const;
    // A key or key fob the program holds names user `id` as its owner.
    static bool isOwnerOfAKey(quint8 id);

    void setAdmin(bool on) { setFlag(AdminFlag, on); }
    void setCanTakeOn(bool on) { setFlag(TakeOnFlag, on); }
    void setCanTakeOff(bool on) { setFlag(TakeOffFlag, on); }
    void setRedirectOperatorMessages(bool on) { setFlag(RedirectFlag, on); }
    void setQuenor3(bool on) { setFlag(Quenor3Flag, on); }
    void setAllowRemoteControl(bool on) { setFlag(RemoteControlFlag, on); }
    void setAllowExtraNotifications(bool on) { setFlag(ExtraNotificationsFlag, on); }
    void setCallControlGroup(int group);
    void setSmsControlGroups(quint16 mask);
    void setPartitions(quint32 mask);

    // Each returns the UTF-8 bytes still free in its field; 0 means the text was cut.
    int setName(const QString &name);
    int setLogin(const QString &login);
    int setPasswordText(const QString &password);
    // The file form: 64 or more characters are hexadecimal bytes. True for that form.
    bool setPassword(const QString &password);
    bool setPhone(const QString &phone);
    bool setSmsPassword(const QString &smsPassword);

    void writeToDevice() override;
    void deleteFromDevice();
    QJsonValue toJson() const override;
    bool fromJson(const QJsonValue &value, int formatVersion) override;
    QString jsonKey() const override;
    QString refusalName() const override { return jsonKey(); }
    // A record of the user came from the device.
    bool isHeldByDevice() const { return m_heldByDevice; }

signals:
    void recordArrived();
    // The device refused a write of the user, or the link lost it.
    void writeRefused();

protected:
    void onWriteRefused(const WriteRefusal &refusal) override;

private:
    quint8 *bytes() { return reinterpret_cast<quint8 *>(&m_record); }
    const quint8 *bytes() const { return reinterpret_cast<const quint8 *>(&m_record); }
    QString fieldText(int at, int size) const;
    quint64 word64(int at) const;
    void setWord64(int at, quint64 value);
    bool flag(quint8 bit) const { return (bytes()[FlagsAt] & bit) != 0; }
    void setFlag(quint8 bit, bool on);
    void setFlagFromJson(const QJsonObject &object, const char *key, quint8 bit);
    int setTextField(const QString &text, int at, int size);
    void readFormat2(const QJsonObject &object);
    void readFormat1(const QJsonObject &object);

    quint8 m_id;
    s_ExtMemDataUser m_record;
    bool m_writeFlag = false;
    bool m_heldByDevice = false;
};
