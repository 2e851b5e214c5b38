/*
 * Keeps one user's device record as raw bytes and reads and writes its fields at fixed offsets:
 * numbers are little-endian and texts are zero-terminated UTF-8. The setters change only the
 * in-memory record. writeToDevice then stamps the settings version, clears two reserved spans,
 * recomputes the checksum and hands the whole record to Protocol; a refused write comes back
 * through onWriteRefused. toJson and fromJson move the same bytes to and from the file form, and
 * both format readers start from a zeroed record, so absent keys leave zeros. Key and key fob
 * ownership is looked up in the models Overmind holds.
 */
#include "pages/users/UserSettings.h"

#include "app/DeviceInfo.h"
#include "app/FileNumber.h"
#include "app/Logger.h"
#include "app/Overmind.h"
#include "link/Crc.h"
#include "link/Protocol.h"
#include "pages/users/IButtonModel.h"
#include "pages/users/IButtonSettings.h"
#include "radio/PartitionModel.h"
#include "radio/Sensor.h"

#include <QDebug>
#include <QJsonArray>
#include <QtEndian>
#include <cstring>

namespace {
// The sensor type number of a key fob, and the byte of its private settings that holds the owning
// user's id; keychainsText and isOwnerOfAKey match on both.
constexpr int KeyFobType = 11;
constexpr int KeyFobOwnerByte = 7;
// The highest call control group setCallControlGroup accepts: 0 through 16 are stored, and so is
// NoCallGroup.
constexpr int MaxCallGroup = 16;

// The longest prefix of the UTF-8 bytes that fits and does not end inside a character.
int utf8Cut(const QByteArray &utf8, int limit)
{
    // Text that fits is kept whole, so the byte at limit is read only when it exists.
    if (utf8.size() <= limit)
        return utf8.size();
    int cut = limit;
    // The byte just past the prefix is tested: a continuation byte (10xxxxxx) there means the
    // prefix would end mid-character, so the cut steps back. For "aé" (bytes 61 C3 A9) and limit
    // 2, byte 2 is A9, so the cut becomes 1 and only "a" is kept.
    while (cut > 0 && (quint8(utf8.at(cut)) & 0xC0) == 0x80)
        --cut;
    return cut;
}

// A word of the user record from the file; users' words were never written signed, so a
// negative or rounded-up number reads as 0.
quint64 wordFromJson(const QJsonValue &value)
{
    const double number = value.toDouble();
    // Only a number within the range of an unsigned 64-bit word passes; a negative, too large or
    // NaN value fails the comparison and yields 0. Values that are not numbers go to
    // FileNumber::word unchanged.
    if (value.isDouble() && !(number >= 0 && number < 18446744073709551616.0))
        return 0;
    return FileNumber::word(value);
}
} // namespace

UserSettings::UserSettings(Protocol *protocol, quint8 id, const s_ExtMemDataUser &record,
                           QObject *parent)
    : QObject(parent), Storable(protocol), m_id(id), m_record(record)
{
    // Every new object is stamped with version 1 in both version bytes, overwriting whatever the
    // passed record held there.
    setSettingsVersion(1);
}

s_ExtMemDataUser UserSettings::zeroRecord()
{
    s_ExtMemDataUser record;
    // memset clears padding and every field, so a fresh user has empty texts, phone 0, no flags
    // and call group 0.
    std::memset(&record, 0, sizeof record);
    return record;
}

void UserSettings::copyToCharField(const QString &text, quint8 *field, int size)
{
    // The field is cleared first, so bytes of a longer earlier text never trail the new one.
    std::memset(field, 0, size_t(size));
    const QByteArray utf8 = text.toUtf8();
    // For the 96-byte name field, a 100-byte text keeps at most its first 95 bytes, fewer if byte
    // 95 falls inside a character.
    std::memcpy(field, utf8.constData(), size_t(utf8Cut(utf8, size - 1)));
}

void UserSettings::setArrivedRecord(const s_ExtMemDataUser &record)
{
    m_record = record;
    // The flag is set before the signal, so slots connected to recordArrived already see
    // isHeldByDevice as true.
    m_heldByDevice = true;
    emit recordArrived();
}

void UserSettings::onWriteRefused(const WriteRefusal &refusal)
{
    // The signal goes out before Storable's own handling of the refusal.
    emit writeRefused();
    Storable::onWriteRefused(refusal);
}

void UserSettings::setSettingsVersion(quint8 version)
{
    // Both version bytes get the same value.
    bytes()[CompatibleAt] = version;
    bytes()[CriticalAt] = version;
}

QString UserSettings::fieldText(int at, int size) const
{
    const char *field = reinterpret_cast<const char *>(bytes() + at);
    // qstrnlen stops at the first zero or after size bytes, so a field filled to its end without a
    // terminator still reads only its own bytes.
    return QString::fromUtf8(field, int(qstrnlen(field, uint(size))));
}

quint64 UserSettings::word64(int at) const
{
    return qFromLittleEndian<quint64>(bytes() + at);
}

void UserSettings::setWord64(int at, quint64 value)
{
    qToLittleEndian(value, bytes() + at);
}

void UserSettings::setFlag(quint8 bit, bool on)
{
    // Only the given bit of the single flags byte changes; the others keep their values.
    if (on)
        bytes()[FlagsAt] |= bit;
    else
        bytes()[FlagsAt] &= quint8(~bit);
}

QString UserSettings::name() const
{
    return fieldText(NameAt, NameSize);
}

QString UserSettings::login() const
{
    return fieldText(LoginAt, LoginSize);
}

QString UserSettings::password() const
{
    return fieldText(PasswordAt, PasswordSize);
}

bool UserSettings::hasPassword() const
{
    // Only the first byte is tested: an empty text leaves it zero.
    return bytes()[PasswordAt] != 0;
}

quint64 UserSettings::phoneNumber() const
{
    // Below 100 the record reads as no phone.
    const quint64 phone = word64(PhoneAt);
    // A stored 42, for example, reads as 0, and phoneText then gives an empty string.
    return phone < 100 ? 0 : phone;
}

quint64 UserSettings::phoneNumberOf(const QString &text, bool *ok)
{
    bool read = false;
    // The trimmed text is read as a signed 64-bit number and stored as unsigned. Text that does
    // not parse, such as "12a" or an empty string, gives 0 with ok false; " 12345 " gives 12345.
    const qint64 value = text.trimmed().toLongLong(&read);
    if (ok)
        *ok = read;
    return read ? quint64(value) : 0;
}

QString UserSettings::phoneText() const
{
    const quint64 phone = phoneNumber();
    if (phone == 0)
        return QString();
    const QString digits = QString::number(phone);
    // Five or more digits get a leading plus: 12345 reads "+12345", while 1234 stays "1234".
    return digits.size() >= 5 ? QLatin1Char('+') + digits : digits;
}

QString UserSettings::smsPasswordText() const
{
    return hasSmsPassword() ? QString::number(word64(SmsPasswordAt)) : QString();
}

bool UserSettings::hasSmsPassword() const
{
    // All bits set marks no SMS password; any other value, 0 included, counts as one and is shown
    // as decimal digits.
    return word64(SmsPasswordAt) != NoSmsPassword;
}

quint16 UserSettings::smsControlGroups() const
{
    return qFromLittleEndian<quint16>(bytes() + SmsGroupsAt);
}

quint32 UserSettings::partitions() const
{
    return qFromLittleEndian<quint32>(bytes() + PartitionsAt);
}

QString UserSettings::keysText() const
{
    Overmind *overmind = Overmind::instance();
    const IButtonModel *keys = overmind ? overmind->iButtonModel() : nullptr;
    QStringList rows;
    // The loop runs only when the key model exists. Each row whose user column holds this id adds
    // its 1-based row number, so rows 0 and 2 give "Keys ##: 1, 3".
    for (int row = 0; keys && row < keys->rowCount(); ++row)
        if (keys->index(row, IButtonModel::UserColumn).data(Qt::UserRole).toUInt() == m_id)
            rows << QString::number(row + 1);
    if (rows.isEmpty())
        return tr("No keys assigned");
    return tr("Keys ##: %1").arg(rows.join(QStringLiteral(", ")));
}

QString UserSettings::keychainsText() const
{
    Overmind *overmind = Overmind::instance();
    PartitionModel *partitions = overmind ? overmind->partitionModel() : nullptr;
    if (!partitions)
        return QString();
    QString numbers;
    // Sensor slots are scanned up to the device's maximum, and each key fob whose owner byte
    // equals this id adds its 1-based slot number after a space.
    for (int index = 0; index < overmind->deviceInfo().maxSensors(); ++index) {
        const Sensor::SPtr device = partitions->sensor(index);
        if (device && device->type() == KeyFobType &&
            device->privateSettings().raw[KeyFobOwnerByte] == m_id)
            numbers += QLatin1Char(' ') + QString::number(index + 1);
    }
    if (numbers.isEmpty())
        return tr("No keychains assigned");
    return tr("Keychains ##: ") + numbers;
}

bool UserSettings::isOwnerOfAKey(quint8 id)
{
    Overmind *overmind = Overmind::instance();
    if (!overmind)
        return false;
    // Keys are checked first and key fobs second; the first match ends the search. Without
    // Overmind the answer is false.
    if (const IButtonModel *keys = overmind->iButtonModel())
        for (int row = 0; row < keys->count(); ++row)
            if (keys->keyAt(quint8(row))->userId() == id)
                return true;
    PartitionModel *partitions = overmind->partitionModel();
    for (int index = 0; partitions && index < overmind->deviceInfo().maxSensors(); ++index) {
        const Sensor::SPtr device = partitions->sensor(index);
        if (device && device->type() == KeyFobType &&
            device->privateSettings().raw[KeyFobOwnerByte] == id)
            return true;
    }
    return false;
}

void UserSettings::setCallControlGroup(int group)
{
    // Values outside 0..16, other than 255, are ignored and the old group stays; 17 or -1 changes
    // nothing.
    if (group == NoCallGroup || (group >= 0 && group <= MaxCallGroup))
        bytes()[CallGroupAt] = quint8(group);
}

void UserSettings::setSmsControlGroups(quint16 mask)
{
    qToLittleEndian(mask, bytes() + SmsGroupsAt);
}

void UserSettings::setPartitions(quint32 mask)
{
    qToLittleEndian(mask, bytes() + PartitionsAt);
}

int UserSettings::setTextField(const QString &text, int at, int size)
{
    copyToCharField(text, bytes() + at, size);
    // Returns the field size minus the text's UTF-8 length, floored at 0. A 60-byte login in the
    // 64-byte field returns 4, and 63 bytes return 1; 64 or more return 0 because the copy kept at
    // most 63.
    return qMax(0, size - text.toUtf8().size());
}

int UserSettings::setName(const QString &name)
{
    const int used = name.toUtf8().size();
    copyToCharField(name, bytes() + NameAt, NameSize);
    // A 95-byte name fills the field exactly, leaving room for its terminator, and is not cut, so
    // 1 is returned instead of 0. Names of 96 bytes or more are cut and return 0, and a 90-byte
    // name returns 5.
    if (used == NameSize - 1)
        return 1;
    return qMax(0, NameSize - 1 - used);
}

int UserSettings::setLogin(const QString &login)
{
    return setTextField(login, LoginAt, LoginSize);
}

int UserSettings::setPasswordText(const QString &password)
{
    return setTextField(password, PasswordAt, PasswordSize);
}

bool UserSettings::setPassword(const QString &password)
{
    // Fewer than 64 characters are stored as plain text and return false. toJson writes the whole
    // 64-byte field as 128 hex digits, so a password it wrote comes back through the decoding path
    // below.
    if (password.size() < PasswordSize) {
        setPasswordText(password);
        return false;
    }
    // fromHex skips characters that are not hex digits, and at most 64 decoded bytes are kept; the
    // field is zeroed first, so a shorter result is followed by zeros.
    const QByteArray decoded = QByteArray::fromHex(password.toLatin1()).left(PasswordSize);
    std::memset(bytes() + PasswordAt, 0, PasswordSize);
    std::memcpy(bytes() + PasswordAt, decoded.constData(), size_t(decoded.size()));
    return true;
}

bool UserSettings::setPhone(const QString &phone)
{
    bool ok = false;
    // The number is stored even when the text fails to parse, so a bad text clears the phone to 0.
    setWord64(PhoneAt, phoneNumberOf(phone, &ok));
    return ok;
}

bool UserSettings::setSmsPassword(const QString &smsPassword)
{
    // An empty text stores the all-ones marker, so hasSmsPassword turns false. A non-numeric text
    // leaves the old value and returns false.
    if (smsPassword.isEmpty()) {
        setWord64(SmsPasswordAt, NoSmsPassword);
        return true;
    }
    bool ok = false;
    const quint64 value = smsPassword.toULongLong(&ok);
    if (ok)
        setWord64(SmsPasswordAt, value);
    return ok;
}

void UserSettings::writeToDevice()
{
    logDebug(this,
             QStringLiteral("Saving user settings user id: %1 login: %2").arg(m_id).arg(login()));
    // The version is stamped and the reserved bytes cleared before the checksum, because the
    // checksum covers every byte before CrcAt and any later change would leave it stale.
    setSettingsVersion(1);
    // Bytes 244..247 stay: they are the top of the settings word, which files carry whole.
    std::memset(bytes() + 252, 0, 4);
    // Two four-byte spans inside the reserved areas, 252..255 and 272..275, are zeroed before
    // every write.
    std::memset(bytes() + 272, 0, 4);
    // The checksum covers bytes 0..507, the version bytes included.
    m_record.crc32 = crc32Stm(bytes(), CrcAt);
    // The scope object lives until return, so the write call below is made while the scope from
    // refusalsComeHere is in force.
    const Protocol::SenderScope scope = refusalsComeHere();
    if (protocol())
        protocol()->writeUserSettings(m_id, m_record, m_writeFlag);
}

void UserSettings::deleteFromDevice()
{
    logTrace(this, QStringLiteral("Deleting user"));
    // Without a protocol nothing is sent.
    if (protocol())
        protocol()->deleteUser(m_id);
}

QJsonValue UserSettings::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("id"), int(m_id));
    // Every user written this way is marked as used with 1.
    object.insert(QStringLiteral("used"), 1);
    // jsonKey gives the fallback label for an empty name, so an unnamed user is written with that
    // label as his name.
    object.insert(QStringLiteral("userName"), jsonKey());
    object.insert(QStringLiteral("userLogin"), login());
    object.insert(QStringLiteral("userPhonePassword"), smsPasswordText());
    // Numbers below 100 are no phone: written as 0, as the text form shows nothing.
    const quint64 phone = word64(PhoneAt);
    object.insert(QStringLiteral("phone"), FileNumber::of(phone < 100 ? quint64(0) : phone));
    object.insert(QStringLiteral("userPartitionTakeOn"), canTakeOn() ? 1 : 0);
    object.insert(QStringLiteral("userPartitionTakeOff"), canTakeOff() ? 1 : 0);
    object.insert(QStringLiteral("partitions"), FileNumber::of(quint64(partitions())));
    // The settings word spans bytes 240..247: flags, call group, SMS groups and four bytes carried
    // whole, so format 2 holds all of them in one number.
    object.insert(QStringLiteral("settings"), FileNumber::of(word64(FlagsAt)));
    const QByteArray passwordField(reinterpret_cast<const char *>(bytes() + PasswordAt),
                                   PasswordSize);
    // The full 64-byte field goes out as 128 hex digits, zeros included. When the first byte is
    // zero, an empty string is written instead.
    object.insert(QStringLiteral("userPassword"),
                  hasPassword() ? QString::fromLatin1(passwordField.toHex()) : QString());
    object.insert(QStringLiteral("settingsVersion"),
                  settingsVersionToJson(quint16(bytes()[CompatibleAt] | bytes()[CriticalAt] << 8)));
    return object;
}

bool UserSettings::fromJson(const QJsonValue &value, int formatVersion)
{
    const QJsonObject object = value.toObject();
    // Only formats 1 and 2 are read; any other leaves the user unchanged, and true is returned in
    // every case.
    if (formatVersion == 2)
        readFormat2(object);
    else if (formatVersion == 1)
        readFormat1(object);
    return true;
}

void UserSettings::readFormat2(const QJsonObject &object)
{
    // Starting from zeros clears the previous user's bytes and makes keys absent from the object
    // read as zero.
    m_record = zeroRecord();
    m_id = quint8(object.value(QStringLiteral("id")).toInt());
    setName(object.value(QStringLiteral("userName")).toString());
    const QString login = object.value(QStringLiteral("userLogin")).toString();
    // An empty login leaves the field zeroed.
    if (!login.isEmpty())
        setLogin(login);
    // The number goes through text so that it is stored exactly as setPhone stores a typed phone.
    // A value above the signed 64-bit range fails to parse and stores 0.
    setPhone(QString::number(wordFromJson(object.value(QStringLiteral("phone")))));
    setSmsPassword(object.value(QStringLiteral("userPhonePassword")).toString());
    // Only the low 32 bits of the file's number are kept.
    setPartitions(quint32(wordFromJson(object.value(QStringLiteral("partitions")))));
    if (object.contains(QStringLiteral("userPassword")))
        setPassword(object.value(QStringLiteral("userPassword")).toString());
    else
        setPasswordText(QString());
    // This single number covers bytes 240..247, so it sets flags, call group and SMS groups
    // together.
    setWord64(FlagsAt, wordFromJson(object.value(QStringLiteral("settings"))));
    const quint16 version =
        settingsVersionFromJson(object.value(QStringLiteral("settingsVersion")));
    bytes()[CompatibleAt] = quint8(version & 0xFF);
    bytes()[CriticalAt] = quint8(version >> 8);
}

void UserSettings::setFlagFromJson(const QJsonObject &object, const char *key, quint8 bit)
{
    setFlag(bit, object.value(QLatin1String(key)).toBool());
}

void UserSettings::readFormat1(const QJsonObject &object)
{
    m_record = zeroRecord();
    m_id = quint8(object.value(QStringLiteral("Id")).toInt());
    setName(object.value(QStringLiteral("Name")).toString());
    const QString login = object.value(QStringLiteral("Login")).toString();
    if (!login.isEmpty())
        setLogin(login);
    const QString phone = object.value(QStringLiteral("Phone")).toString();
    setPhone(phone);
    // Without a phone, the SMS password is set to the all-ones marker whatever the file holds.
    if (phone.isEmpty())
        setSmsPassword(QString());
    else
        setSmsPassword(object.value(QStringLiteral("smsPassword")).toString());
    // toInt gives 0 for a missing or non-integer value, so such a file leaves the user in no
    // partition.
    setPartitions(quint32(object.value(QStringLiteral("Partitions")).toInt()));
    setFlagFromJson(object, "IsAdmin", AdminFlag);
    setFlagFromJson(object, "IsQuenor3", Quenor3Flag);
    if (object.contains(QStringLiteral("Password")))
        setPassword(object.value(QStringLiteral("Password")).toString());
    else
        setPasswordText(QString());
    setFlagFromJson(object, "TakeOff", TakeOffFlag);
    setFlagFromJson(object, "TakeOn", TakeOnFlag);
    setFlagFromJson(object, "DTMFPasswordRequired", DtmfPasswordFlag);
    setFlagFromJson(object, "operatorMessRedirect", RedirectFlag);
    setFlagFromJson(object, "extraNotifications", ExtraNotificationsFlag);
    setSmsControlGroups(quint16(object.value(QStringLiteral("smsControlGroups")).toInt()));
    // An out-of-range group is ignored, leaving the 0 from the zeroed record; a missing key also
    // reads as group 0.
    setCallControlGroup(object.value(QStringLiteral("callControlGroup")).toInt());
    setFlagFromJson(object, "allowRemoteControl", RemoteControlFlag);
    // His "Keys" the user table reads once every user of the file is in (UserModel::fromJson).
    qDebug().noquote() << jsonKey() << "add from JSON";
}

QString UserSettings::jsonKey() const
{
    const QString text = name();
    // Ids count from 0 and labels from 1, so user 0 without a name is "User #1".
    return text.isEmpty() ? tr("User #%1").arg(m_id + 1) : text;
}

// Each entry gives an offset, a length and a kind. Phone and SMS password are eight bytes each,
// the Reserved spans are 244..247 and 252..505, and addBlockEnd closes the list at the record's
// size.
RecordFields UserSettings::recordFields()
{
    using F = RecordFields;
    // Bytes 244..247 are the top of the settings word: the device's, carried whole.
    return RecordFields{{NameAt, NameSize, F::Text},
                        {LoginAt, LoginSize, F::Text},
                        {PasswordAt, PasswordSize, F::Text},
                        {PhoneAt, SmsPasswordAt - PhoneAt, F::Value},
                        {SmsPasswordAt, FlagsAt - SmsPasswordAt, F::Value},
                        {FlagsAt, 1, F::Flags},
                        {CallGroupAt, 1, F::Value},
                        {SmsGroupsAt, 2, F::Flags},
                        {244, PartitionsAt - 244, F::Reserved},
                        {PartitionsAt, 4, F::Flags},
                        {252, CompatibleAt - 252, F::Reserved}}
        .addBlockEnd(int(sizeof(s_ExtMemDataUser)));
}
