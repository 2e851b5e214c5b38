/*
 * Checks UserSettings, the in-memory copy of one user's fixed-size device record, through its
 * setters, its JSON forms and the raw bytes of record(). Each test builds a UserSettings with a
 * null parent and a user number, changes it through setters or fromJson, and reads it back through
 * getters, toJson or the bytes. fromJson takes a format number: 1 is read with the older
 * capitalised keys, 2 with the current keys, and 3 changes nothing. writeToDevice is checked for
 * the bytes it fills in before a record is sent.
 */
#include "link/Crc.h"
#include "pages/users/UserSettings.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QtEndian>

namespace {
// Views the record returned by record() as raw bytes, so tests can check offsets such as FlagsAt
// and PasswordAt directly.
const quint8 *bytesOf(const UserSettings &user)
{
    return reinterpret_cast<const quint8 *>(&user.record());
}

// Copies size bytes starting at offset at, so fields of two records can be compared with QCOMPARE
// and printed on mismatch.
QByteArray field(const UserSettings &user, int at, int size)
{
    return QByteArray(reinterpret_cast<const char *>(bytesOf(user)) + at, size);
}

// toJson returns a QJsonValue; the tests read it as an object holding the current-format keys.
QJsonObject jsonOf(const UserSettings &user)
{
    return user.toJson().toObject();
}
} // namespace

class TestUserSettings : public QObject
{
    Q_OBJECT
private slots:
    // Rows pair the text given to setPhone with what phoneText shows and the number toJson writes
    // under "phone": 99 and "12a" leave no phone (empty text, 0), 100 shows without a plus, 12345
    // with one, and surrounding spaces and a leading plus are dropped.
    void phoneTexts_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("json");
        QTest::newRow("99: none") << "99"
                                  << "" << 0.0;
        QTest::newRow("100: three digits") << "100"
                                           << "100" << 100.0;
        QTest::newRow("12345: plus") << "12345"
                                     << "+12345" << 12345.0;
        QTest::newRow("with plus") << " +79161234567 "
                                   << "+79161234567" << 79161234567.0;
        QTest::newRow("not a number") << "12a"
                                      << "" << 0.0;
    }

    void phoneTexts()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QFETCH(double, json);
        UserSettings user(nullptr, 1);
        user.setPhone(stored);
        QCOMPARE(user.phoneText(), shown);
        // The current format writes the phone as a JSON number; 79161234567 is below 2^53, so a
        // double holds it exactly and the comparison is exact.
        QCOMPARE(jsonOf(user).value("phone").toDouble(), json);
    }

    // setSmsPassword accepts an empty text, which leaves no SMS password, and digits, and refuses
    // other text.
    void smsPasswordForms()
    {
        UserSettings user(nullptr, 1);
        QVERIFY(user.setSmsPassword(QString()));
        QVERIFY(!user.hasSmsPassword());
        QCOMPARE(user.smsPasswordText(), QString());
        QCOMPARE(jsonOf(user).value("userPhonePassword").toString(), QString());

        QVERIFY(user.setSmsPassword("54321"));
        QCOMPARE(user.smsPasswordText(), QString("54321"));
        // Refused because "12x" is not all digits, and the earlier 54321 stays.
        QVERIFY(!user.setSmsPassword("12x"));
        QCOMPARE(user.smsPasswordText(), QString("54321"));

        // A cleared record keeps 0 when the file's text is no number.
        QJsonObject object{{"id", 1}, {"userPhonePassword", "abc"}};
        user.fromJson(object, 2);
        QVERIFY(user.hasSmsPassword());
        QCOMPARE(user.smsPasswordText(), QString("0"));
    }

    // The 64-byte password field goes to JSON as 128 hexadecimal digits, two per byte, including
    // the zero bytes after the text.
    void passwordTravelsAsHexadecimal()
    {
        UserSettings user(nullptr, 2);
        user.setPasswordText("abc");
        const QString hex = jsonOf(user).value("userPassword").toString();
        QCOMPARE(hex.size(), 128);
        // 'a', 'b' and 'c' are bytes 0x61, 0x62 and 0x63, giving 616263; the other 61 bytes are
        // zero, giving 122 zeros.
        QCOMPARE(hex, QString("616263") + QString(122, '0'));

        UserSettings copy(nullptr, 0);
        // Hexadecimal of the full length is taken as the raw bytes, so the copy's field matches
        // byte for byte and reads back as abc.
        QVERIFY(copy.setPassword(hex));
        QCOMPARE(field(copy, UserSettings::PasswordAt, 64),
                 field(user, UserSettings::PasswordAt, 64));
        QCOMPARE(copy.password(), QString("abc"));
        // Text that is not such hexadecimal makes setPassword return false, yet the text itself is
        // stored as the password.
        QVERIFY(!copy.setPassword("plain"));
        QCOMPARE(copy.password(), QString("plain"));
        // An empty text clears the password, and a cleared password is written as an empty string
        // rather than 128 zeros.
        copy.setPasswordText(QString());
        QVERIFY(!copy.hasPassword());
        QCOMPARE(jsonOf(copy).value("userPassword").toString(), QString());
    }

    // Texts are cut where a character ends, and the result says that they were cut.
    void textFieldLimits_data()
    {
        // field picks the setter, text is what it gets, stored is what the getter returns and left
        // is the setter's result; every row whose text is cut expects 0.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("left");
        // Sizes are UTF-8 bytes: 'n' takes one, U+0436 two and U+2116 three, so 47 Cyrillic
        // letters are 94 bytes and 21 numero signs 63.
        const QString latin95(95, 'n');
        const QString cyrillic47(47, QChar(0x0436));
        const QString numero21(21, QChar(0x2116));
        QTest::newRow("name 95 bytes") << "name" << latin95 << latin95 << 1;
        // One byte over the 95-byte name limit drops the last character and returns 0.
        QTest::newRow("name 96 bytes") << "name" << latin95 + "x" << latin95 << 0;
        QTest::newRow("name 94 bytes") << "name" << QString(94, 'n') << QString(94, 'n') << 1;
        QTest::newRow("name short") << "name"
                                    << "Ivan"
                                    << "Ivan" << 91;
        // 48 two-byte letters are 96 bytes, over 95, so the whole last letter goes and 94 bytes
        // remain.
        QTest::newRow("name 96 Cyrillic bytes")
            << "name" << cyrillic47 + QChar(0x0436) << cyrillic47 << 0;
        // Login and password hold at most 63 bytes, so 64 letters are cut to 63.
        QTest::newRow("login 63 bytes") << "login" << QString(63, 'l') << QString(63, 'l') << 1;
        QTest::newRow("login 64 bytes") << "login" << QString(64, 'l') << QString(63, 'l') << 0;
        QTest::newRow("password 63 bytes of numero") << "password" << numero21 << numero21 << 1;
        QTest::newRow("password 66 bytes of numero")
            << "password" << numero21 + QChar(0x2116) << numero21 << 0;
        // 62 bytes plus a three-byte character make 65; no part of that character may be kept, so
        // only the 62 letters remain.
        QTest::newRow("password cut inside a character")
            << "password" << QString(62, 'p') + QChar(0x2116) << QString(62, 'p') << 0;
    }

    void textFieldLimits()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QFETCH(int, left);
        UserSettings user(nullptr, 3);
        int result = -1;
        QString back;
        if (field == "name") {
            result = user.setName(text);
            back = user.name();
        } else if (field == "login") {
            result = user.setLogin(text);
            back = user.login();
        } else {
            result = user.setPasswordText(text);
            back = user.password();
        }
        QCOMPARE(back, stored);
        QCOMPARE(result, left);
        // A cut inside a UTF-8 sequence would decode to U+FFFD; no row may produce one.
        QVERIFY(!back.contains(QChar::ReplacementCharacter));
    }

    // User number 0 with no name: jsonKey falls back to the translated "User #%1" with the number
    // plus one.
    void unnamedUserKeepsItsNumberAsName()
    {
        UserSettings user(nullptr, 0);
        QCOMPARE(user.jsonKey(), UserSettings::tr("User #%1").arg(1));
        UserSettings copy(nullptr, 9);
        // The fallback is written to JSON as the name, so the copy made with number 9 reads back
        // number 0 and that text as its stored name.
        copy.fromJson(user.toJson(), 2);
        QCOMPARE(copy.id(), quint8(0));
        QCOMPARE(copy.name(), UserSettings::tr("User #%1").arg(1));
    }

    // Each row sets its group after 7; 0 to 16 and 255 are stored, and a refused value leaves 7 in
    // place.
    void callControlGroupLimits_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("stored");
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("16") << 16 << 16;
        QTest::newRow("17 ignored") << 17 << 7;
        QTest::newRow("255") << 255 << 255;
        QTest::newRow("-1 ignored") << -1 << 7;
    }

    void callControlGroupLimits()
    {
        QFETCH(int, group);
        QFETCH(int, stored);
        UserSettings user(nullptr, 1);
        user.setCallControlGroup(7);
        user.setCallControlGroup(group);
        QCOMPARE(int(user.callControlGroup()), stored);
    }

    // The file's own format: every right comes from "settings", the take flags are only
    // written for readers of the file.
    void currentFormatRoundTrip()
    {
        // Sets every field the current format writes, including a Cyrillic name, a partition mask
        // beyond 16 bits and the admin and take-off rights.
        UserSettings user(nullptr, 5);
        user.setName("Мария");
        user.setLogin("maria");
        user.setPasswordText("Secret_1");
        user.setPhone("79031112233");
        user.setSmsPassword("24680");
        user.setAdmin(true);
        user.setCanTakeOff(true);
        user.setQuenor3(true);
        user.setAllowExtraNotifications(true);
        user.setCallControlGroup(4);
        user.setSmsControlGroups(0x8001);
        user.setPartitions(0x0001FFFE);
        const QJsonObject json = jsonOf(user);
        // Take-on is written as 0 because setCanTakeOn was never called, take-off as 1 from
        // setCanTakeOff, and "used" as 1.
        QCOMPARE(json.value("userPartitionTakeOn").toInt(), 0);
        QCOMPARE(json.value("userPartitionTakeOff").toInt(), 1);
        QCOMPARE(json.value("used").toInt(), 1);

        UserSettings copy(nullptr, 0);
        QVERIFY(copy.fromJson(json, 2));
        // Only bytes 0 to 505 are compared, so the bytes from 506 on, which writeToDevice fills
        // in, play no part.
        copy.setSettingsVersion(1);
        QCOMPARE(copy.id(), quint8(5));
        QCOMPARE(field(copy, 0, 506), field(user, 0, 506));

        // The written take-on flag alone does not grant the right, since fromJson takes rights
        // from "settings".
        QJsonObject takeOnOnlyByFlag = json;
        takeOnOnlyByFlag.insert("userPartitionTakeOn", 1);
        copy.fromJson(takeOnOnlyByFlag, 2);
        QVERIFY(!copy.canTakeOn());
    }

    void olderFormatImport()
    {
        // Format 1 keys start with capitals, give the phone with its plus and the flags as JSON
        // booleans, and hold no password.
        const QJsonObject object{{"Id", 7},
                                 {"Name", "Guard"},
                                 {"Login", "guard"},
                                 {"Phone", "+79161234567"},
                                 {"smsPassword", "12345"},
                                 {"Partitions", 6},
                                 {"IsAdmin", true},
                                 {"IsQuenor3", false},
                                 {"TakeOn", true},
                                 {"TakeOff", true},
                                 {"DTMFPasswordRequired", true},
                                 {"operatorMessRedirect", true},
                                 {"extraNotifications", false},
                                 {"smsControlGroups", 0x0102},
                                 {"callControlGroup", 3},
                                 {"allowRemoteControl", true}};
        UserSettings user(nullptr, 0);
        QVERIFY(user.fromJson(object, 1));
        QCOMPARE(user.id(), quint8(7));
        QCOMPARE(user.jsonKey(), QString("Guard"));
        QCOMPARE(user.login(), QString("guard"));
        QCOMPARE(user.phoneText(), QString("+79161234567"));
        QCOMPARE(user.smsPasswordText(), QString("12345"));
        QCOMPARE(user.partitions(), quint32(6));
        // The byte at FlagsAt is compared as a whole, so a flag landing on a different bit fails
        // here.
        QCOMPARE(int(bytesOf(user)[UserSettings::FlagsAt]),
                 0x01 | 0x02 | 0x04 | 0x08 | 0x10 | 0x40);
        QCOMPARE(user.smsControlGroups(), quint16(0x0102));
        QCOMPARE(int(user.callControlGroup()), 3);
        QVERIFY(!user.hasPassword());
    }

    // Values are read by their JSON type only; a value of another type reads as missing.
    void strictJsonTypes_data()
    {
        // Each row starts from a user named Before with admin set; format 1 rows use the older
        // keys, format 2 rows the current ones.
        QTest::addColumn<int>("format");
        QTest::addColumn<QJsonObject>("object");
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("smsPassword");
        // IsAdmin as the number 1 reads as missing, so admin ends false, while the phone and SMS
        // password given as text are taken.
        QTest::newRow("older: flag as number")
            << 1 << QJsonObject{{"IsAdmin", 1}, {"Phone", "12345"}, {"smsPassword", "11111"}}
            << false << "+12345" << true;
        // A phone given as a JSON number reads as missing in format 1, so no phone is shown, and
        // this row also expects no SMS password.
        QTest::newRow("older: phone as number")
            << 1 << QJsonObject{{"IsAdmin", true}, {"Phone", 12345}, {"smsPassword", "11111"}}
            << true << "" << false;
        // 64-bit words beyond 53 bits are written as their decimal digits: text is read too.
        QTest::newRow("current: phone as text")
            << 2 << QJsonObject{{"phone", "79161234567"}, {"settings", 1}} << true << "+79161234567"
            << false;
        // Both "phone" and "settings" are read from text or number; "settings" 1 gives admin in
        // these rows.
        QTest::newRow("current: settings as text")
            << 2 << QJsonObject{{"phone", 12345}, {"settings", "1"}} << true << "+12345" << false;
        // Text that is not decimal digits reads as missing, for the phone and for "settings"
        // alike.
        QTest::newRow("current: phone as other text")
            << 2 << QJsonObject{{"phone", "abc"}, {"settings", "x1"}} << false << "" << false;
        QTest::newRow("empty object") << 2 << QJsonObject() << false << "" << false;
    }

    void strictJsonTypes()
    {
        QFETCH(int, format);
        QFETCH(QJsonObject, object);
        QFETCH(bool, admin);
        QFETCH(QString, phone);
        QFETCH(bool, smsPassword);
        UserSettings user(nullptr, 4);
        user.setName("Before");
        user.setAdmin(true);
        user.fromJson(object, format);
        QCOMPARE(user.isAdmin(), admin);
        QCOMPARE(user.phoneText(), phone);
        QCOMPARE(user.hasSmsPassword(), smsPassword);
        // Every row ends with an empty name: Before does not survive fromJson even when the object
        // holds no name.
        QCOMPARE(user.name(), QString());
    }

    // Numbers that do not fit the record read as 0 instead of an undefined conversion.
    void hostileNumbers_data()
    {
        // Each value goes to both "settings" and "partitions": -1 lies below the range, 1e300 far
        // above it, and 2^64 one past the largest 64-bit word.
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("negative") << QJsonValue(-1.0);
        QTest::newRow("huge") << QJsonValue(1e300);
        QTest::newRow("2^64") << QJsonValue(18446744073709551616.0);
    }

    void hostileNumbers()
    {
        QFETCH(QJsonValue, value);
        UserSettings user(nullptr, 1);
        user.fromJson(QJsonObject{{"settings", value}, {"partitions", value}}, 2);
        // All three rows expect no flag bits, call-control group 0 and no partitions.
        QCOMPARE(int(bytesOf(user)[UserSettings::FlagsAt]), 0);
        QCOMPARE(int(user.callControlGroup()), 0);
        QCOMPARE(user.partitions(), quint32(0));
    }

    void unknownFormatChangesNothing()
    {
        UserSettings user(nullptr, 6);
        user.setName("Kept");
        // Format 3 is not read: fromJson still returns true, and the id and name set before stay.
        QVERIFY(user.fromJson(QJsonObject{{"id", 1}, {"userName", "Other"}}, 3));
        QCOMPARE(user.id(), quint8(6));
        QCOMPARE(user.name(), QString("Kept"));
    }

    void writeSealsTheRecord()
    {
        // Fills all 512 bytes with i*7+1 truncated to 8 bits, so bytes writeToDevice leaves alone
        // can be told from ones it writes.
        s_ExtMemDataUser record = UserSettings::zeroRecord();
        auto *raw = reinterpret_cast<quint8 *>(&record);
        for (int i = 0; i < 512; ++i)
            raw[i] = quint8(i * 7 + 1);
        UserSettings user(nullptr, 3, record);
        user.writeToDevice();
        const quint8 *bytes = bytesOf(user);
        // The 32-bit words at 252 and 272 are zeroed before sending.
        for (int at : {252, 272})
            QCOMPARE(qFromLittleEndian<quint32>(bytes + at), quint32(0));
        // The settings word goes whole, its top half too.
        QCOMPARE(user.toJson().toObject().value("settings").toString(),
                 QString::number(qFromLittleEndian<quint64>(raw + UserSettings::FlagsAt)));
        // Bytes 506 and 507 are set to 1, and crc32Stm over bytes 0 to 507 is stored little-endian
        // in bytes 508 to 511.
        QCOMPARE(int(bytes[506]), 1);
        QCOMPARE(int(bytes[507]), 1);
        QCOMPARE(qFromLittleEndian<quint32>(bytes + 508), crc32Stm(bytes, 508));
        // Reserved bytes the device owns travel unchanged.
        QCOMPARE(int(bytes[256]), int(quint8(256 * 7 + 1)));
        QCOMPARE(int(bytes[400]), int(quint8(400 * 7 + 1)));
    }
};

QTEST_MAIN(TestUserSettings)
#include "test_user_settings.moc"
