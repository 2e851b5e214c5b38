#include "app/ConfigWriteTimes.h"
#include "app/FileChooser.h"
#include "app/Intervals.h"
#include "app/Logger.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/WaitForm.h"
#include "link/PendingWrites.h"
#include "link/Protocol.h"
#include "link/ProtocolTypes.h"
#include "pages/users/UserSettings.h"
#include "sim/LogCapture.h"
#include "sim/SimCommunicator.h"
#include "support/DeviceRecords.h"
#include "support/ModalRecorder.h"
#include "support/RadioSession.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageBox>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <algorithm>

namespace {
constexpr int DeviceTimeout = 30000;

quint16 idOf(const QByteArray &command)
{
    return quint16(quint8(command.at(1)) | (quint8(command.at(2)) << 8));
}

QString writeConfig(const QTemporaryDir &dir, const QString &name, const QJsonObject &object)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QJsonDocument(object).toJson());
    return path;
}

QJsonObject currentFormatFile(int userId)
{
    const QJsonObject version{{"compatible", 1}, {"critical", 1}};
    return QJsonObject{
        {"Version", "2.0"},
        {"Timestamp", 1700000000},
        {"Execution", 0},
        {"Modification", 0},
        {"SerialNumber", "0"},
        {"Beeper", QJsonObject{{"settingsVersion", version}}},
        {"Object", QJsonObject{{"settingsVersion", version}}},
        {"Ethernet", QJsonObject{{"settingsVersion", version}}},
        {"Users", QJsonArray{QJsonObject{{"userName", "admin"}, {"settings", 1}, {"id", userId}}}},
    };
}

QJsonObject olderFormatFile(int userId = 0)
{
    return QJsonObject{
        {"Version", "1.02"},
        {"Datetime", "12.03.2019 10:00"},
        {"BeeperSettings", QJsonObject{{"Volume", 1}}},
        {"UserSettings",
         QJsonObject{{"Users", QJsonArray{QJsonObject{
                                   {"Name", "admin"}, {"Id", userId}, {"IsAdmin", true}}}}}},
    };
}

// The program logged in to a simulated communicator, with a folder for its files.
struct Session : RadioSession
{
    QTemporaryDir dir;

    // File choices the program asks for, each cancelled.
    QStringList fileDialogs;

    explicit Session(bool realisticRadio = false) : RadioSession(realisticRadio)
    {
        FileChooser::setHandler([this](const FileChooser::Request &request) {
            fileDialogs << request.caption;
            return QStringList();
        });
    }
    ~Session() { FileChooser::clearHandler(); }
};

// Times of the write-in's stages, from the moment the write-in starts.
struct StageClock
{
    QElapsedTimer clock;
    QMap<QString, qint64> stages;
    QObject context;

    StageClock()
    {
        clock.start();
        QObject::connect(Logger::instance(), &Logger::message, &context,
                         [this](const QString &, logLevel_t, const QString &text) {
                             if (text.startsWith("Configuration write: "))
                                 stages.insert(text.mid(21), clock.elapsed());
                         });
    }
};

void answerChooserWithApply(ModalRecorder &boxes)
{
    boxes.reply = [](const ModalAnswerer::Request &request) {
        return request.kind == "chooser" ? 0 : int(QMessageBox::Ok);
    };
}

// One row for each format of the configuration file.
void addFormatRows()
{
    QTest::addColumn<bool>("olderFormat");
    QTest::newRow("current format") << false;
    QTest::newRow("older format") << true;
}

// The whole configuration of the simulated installation saved into a file, and the device
// then made factory-fresh: a write-in of the file has every record to bring back.
struct FreshDevice
{
    QString path;
    DeviceRecords::Map saved; // what the file stands for
    DeviceRecords::Map fresh; // what the device holds before the write-in

    bool prepare(Session &session)
    {
        path = session.dir.filePath("site.cfg");
        if (!session.overmind()->onSaveSettings(path))
            return false;
        saved = DeviceRecords::snapshot(session.device());
        // A radio block the device never announced is no device of the program's.
        for (auto it = saved.begin(); it != saved.end();)
            it = it.key().first == _MenuConfigReadSensor &&
                         !session.device().hasRecord(0x11, it.key().second)
                     ? saved.erase(it)
                     : it + 1;
        DeviceRecords::makeFactoryFresh(session.device(), saved);
        fresh = DeviceRecords::snapshot(session.device());
        return true;
    }
    int count(quint8 readOperation) const
    {
        int records = 0;
        for (auto it = saved.cbegin(); it != saved.cend(); ++it)
            records += it.key().first == readOperation ? 1 : 0;
        return records;
    }
};

// The identifier of the file's key numbered from 1.
QString keyId(int key)
{
    return QStringLiteral("%1").arg(key, 12, 16, QLatin1Char('0')).toUpper();
}

QString summaryHead()
{
    return QCoreApplication::translate("Overmind",
                                       "The device did not take the whole configuration. It was "
                                       "not restarted; check the settings after the next "
                                       "login.\n\n%1")
        .arg(QString());
}

QString usersLeftOut(bool notAList)
{
    return notAList
               ? QCoreApplication::translate(
                     "Overmind", "The section \"Users\" is not a list: it was not written.")
               : QCoreApplication::translate("Overmind", "The section \"Users\" does not hold the "
                                                         "logged-in user: it was not written.");
}

// The text of the one critical box shown, empty when there was none or more.
QString onlyCritical(const ModalRecorder &boxes)
{
    if (boxes.count("critical") != 1)
        return QString();
    for (const ModalAnswerer::Request &box : boxes.seen)
        if (box.kind == QLatin1String("critical"))
            return box.text;
    return QString();
}

// The users the device holds, by id.
QMap<quint16, QByteArray> deviceUsers(const SimCommunicator &device)
{
    QMap<quint16, QByteArray> users;
    for (quint16 id = 0; id < 64; ++id)
        if (device.hasRecord(_MenuConfigReadUser, id))
            users.insert(id, device.record(_MenuConfigReadUser, id));
    return users;
}

// The program's whole configuration saved as a file, with other users.
QJsonObject wholeConfiguration(Session &session, const QJsonValue &users)
{
    const QString path = session.dir.filePath("whole.cfg");
    if (!session.overmind()->onSaveSettings(path))
        return QJsonObject();
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    object.insert("Users", users);
    return object;
}
} // namespace

class TestConfigWriteIn : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Logger::registerMetaType(); }

    void init()
    {
        Intervals::keepAliveMs = 300;
        Intervals::loaderWatchdogMs = 180000;
    }

    void stagesRunInTurnAndTheDeviceRestarts_data() { addFormatRows(); }

    void stagesRunInTurnAndTheDeviceRestarts()
    {
        QFETCH(bool, olderFormat);
        Session session;
        // The update page's readout of the firmware parts, one part per answer, and the GSM
        // page's first status follow the login; on a loaded machine either could fall after
        // the restart this test expects last.
        QVERIFY(session.logInAndLoad());
        const QString path = writeConfig(session.dir, "site.cfg",
                                         olderFormat ? olderFormatFile() : currentFormatFile(0));
        ModalRecorder boxes;
        answerChooserWithApply(boxes);
        QTRY_VERIFY_WITH_TIMEOUT(!session.device().commandsOf(0x16).isEmpty(), DeviceTimeout);
        QSignalSpy rebooted(&session.device(), &SimCommunicator::rebooted);
        session.device().clearCommands();
        StageClock clock;

        session.overmind()->onLoadSettings(path);
        QVERIFY(session.overmind()->isConfigWriteRunning());
        QVERIFY(session.overmind()->waitForm()->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(rebooted.count(), 1, DeviceTimeout);

        QCOMPARE(clock.stages.contains("stage 2"), olderFormat);
        QVERIFY(clock.stages.contains("stage 3"));
        // Lower bounds only: a loaded machine may run the stages late, never early.
        const qint64 first = clock.stages.value("stage 1");
        if (olderFormat)
            QVERIFY(clock.stages.value("stage 2") - first >= ConfigWriteTimes::usersStageMs - 20);
        QVERIFY(clock.stages.value("stage 3") - first >= ConfigWriteTimes::secondPassMs - 20);

        const QList<QByteArray> reboots = session.device().commandsOf(0xD3);
        QCOMPARE(reboots.size(), 1);
        QCOMPARE(idOf(reboots.first()), quint16(0xABCD));
        QCOMPARE(session.device().commands().last(), reboots.first());
        QVERIFY(!session.overmind()->isConfigWriteRunning());
        QVERIFY(!session.overmind()->waitForm()->isVisible());
        QCOMPARE(boxes.count("critical"), 0);

        // The device comes back; the next login rebuilds every settings object.
        QSignalSpy rebuilt(session.overmind(), &Overmind::endInitSettings);
        QVERIFY(session.logIn());
        QVERIFY(rebuilt.count() >= 1);
        QVERIFY(session.overmind()->isSettingsLoaded());
    }

    // The device refuses one block of each kind written first: the write-in ends with one
    // summary naming each refused block with the device's text, and the device is not
    // restarted as after a write-in that went through.
    void refusedBlocksAreSummedUpAtTheEnd()
    {
        Session session;
        QVERIFY(session.logIn());
        QJsonObject file = currentFormatFile(0);
        file.insert("Users",
                    QJsonArray{QJsonObject{{"userName", "admin"}, {"settings", 1}, {"id", 0}},
                               QJsonObject{{"userName", "guard"}, {"settings", 1}, {"id", 3}}});
        const QString path = writeConfig(session.dir, "site.cfg", file);
        ModalRecorder boxes;
        answerChooserWithApply(boxes);
        const QList<QPair<quint8, quint16>> refused = {{_MenuConfigWriteBeeper, 78},
                                                       {_MenuConfigWriteObject, 102},
                                                       {_MenuConfigWriteUser, 3005}};
        for (const auto &block : refused)
            session.device().failNext(block.first, block.second);
        LogCapture log;

        session.overmind()->onLoadSettings(path);
        QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isConfigWriteRunning(), DeviceTimeout);

        QCOMPARE(boxes.count("critical"), 1);
        QCOMPARE(boxes.count("warning"), 0);
        const QString summary = boxes.seen.last().text;
        for (const auto &block : refused) {
            QVERIFY2(summary.contains(PendingWrites::describe(block.first)), qPrintable(summary));
            QVERIFY2(summary.contains(Protocol::firmwareUpdateErrorString(block.second)),
                     qPrintable(summary));
        }
        QVERIFY(summary.contains(QStringLiteral("guard")));
        QVERIFY(!log.contains(QStringLiteral("Writing settings done. Restarting")));
        QCOMPARE(session.device().commandsOf(0xD3).size(), 0);
        QVERIFY(!session.overmind()->waitForm()->isVisible());
    }

    // Users and keys of the file the device cannot take are left out, each named in the
    // summary; the rest are written, and the device is not restarted. An older-format file
    // carries its keys inside its users.
    void recordsLeftOutAreNamedInTheSummary_data()
    {
        QTest::addColumn<bool>("older");
        QTest::addColumn<QJsonArray>("users");
        QTest::addColumn<int>("keys");
        QTest::addColumn<QStringList>("told"); // user's names, or key's identifiers
        QTest::addColumn<int>("usersWritten");
        QTest::addColumn<int>("keysWritten");
        QTest::addColumn<QJsonArray>("moreKeys"); // after the keys, in the file's words
        // The file's keys the device holds afterwards, as it would hold them, and any key of
        // the device's own it keeps; checked where given.
        QTest::addColumn<QStringList>("held");
        // Older format: where a keys section of the file's own holds the keys in place of the
        // first user, as "file key.member"; empty where the first user carries them. With no
        // users, the file has no users section.
        QTest::addColumn<QString>("ownSection");
        const QJsonObject admin{{"userName", "admin"}, {"settings", 1}, {"id", 0}};
        const QJsonObject guard{{"userName", "guard"}, {"settings", 1}, {"id", 3}};
        QTest::newRow("a user's number given twice")
            << false << QJsonArray{admin, guard, QJsonObject{{"userName", "Carl"}, {"id", 3}}} << 0
            << QStringList{"user Carl 4"} << 2 << 0 << QJsonArray() << QStringList() << QString();
        QTest::newRow("a user beyond the device's users")
            << false << QJsonArray{admin, QJsonObject{{"userName", "Dan"}, {"id", 200}}} << 0
            << QStringList{"beyond Dan 201"} << 1 << 0 << QJsonArray() << QStringList()
            << QString();
        // Elements that would read as user 0 and go over the logged-in administrator.
        QTest::newRow("a user without a number")
            << false << QJsonArray{QJsonObject{{"userName", "Eve"}, {"settings", 1}}, admin} << 0
            << QStringList{"numberless Eve 1"} << 1 << 0 << QJsonArray() << QStringList()
            << QString();
        QTest::newRow("a user numbered by a text")
            << false << QJsonArray{admin, QJsonObject{{"userName", "Fay"}, {"id", "3"}}} << 0
            << QStringList{"numberless Fay 2"} << 1 << 0 << QJsonArray() << QStringList()
            << QString();
        QTest::newRow("elements that are no user")
            << false << QJsonArray{"junk", admin, QJsonValue::Null} << 0
            << QStringList{"entry 1", "entry 3"} << 1 << 0 << QJsonArray() << QStringList()
            << QString();
        QTest::newRow("keys beyond the table")
            << false << QJsonArray{admin} << 66 << QStringList{"key 65", "key 66"} << 1 << 64
            << QJsonArray() << QStringList() << QString();
        // What the key window refuses typed, the file's keys do not bring in, in either format.
        const auto key = [](const QJsonValue &id, const QJsonValue &law = QJsonValue::Undefined,
                            const QJsonValue &owner = 0) {
            QJsonObject object{{"id_hex", id}, {"control_p_mask", 1}};
            if (!law.isUndefined())
                object.insert("AccessLaw", law);
            if (!owner.isUndefined())
                object.insert("UserID", owner);
            return object;
        };
        const auto oldKey = [](const QJsonValue &id, const QJsonValue &law = QJsonValue::Undefined,
                               const QJsonValue &owner = 0) {
            QJsonObject object{{"Id", id}, {"Partitions", 2}};
            if (!law.isUndefined())
                object.insert("Permissions", law);
            if (!owner.isUndefined())
                object.insert("UserId", owner);
            return object;
        };
        const QJsonObject oldAdmin{{"Name", "admin"}, {"Id", 0}, {"IsAdmin", true}};
        const QJsonObject oldGuard{{"Name", "guard"}, {"Id", 3}};
        QTest::newRow("key identifiers that are none")
            << false << QJsonArray{admin} << 2
            << QStringList{"keyid zz-not-hex 3", "keyid 12345 4", "keyid  5", "keyid  6",
                           "keyid 1234567890ABC 7"}
            << 1 << 2
            << QJsonArray{key("zz-not-hex"), key(12345), key(""), key(QJsonValue::Undefined),
                          key("1234567890ABC")}
            << QStringList{keyId(1), keyId(2)} << QString();
        QTest::newRow("older format, key identifiers that are none")
            << true << QJsonArray{oldAdmin} << 1
            << QStringList{"keyid ZZ-NOT-HEX 2", "keyid 12345 3", "keyid  4", "keyid  5",
                           "keyid 1234567890ABCDEF 6"}
            << 1 << 2 << QJsonArray{oldKey("ZZ-NOT-HEX"),
                                    oldKey(12345),
                                    oldKey(""),
                                    oldKey(QJsonValue::Undefined),
                                    oldKey("1234567890ABCDEF"),
                                    oldKey("ab")}
            << QStringList{keyId(1), "AB"} << QString();
        QTest::newRow("key identifiers of zeros")
            << false << QJsonArray{admin} << 0
            << QStringList{"keyzero 000000000000 1", "keyzero 0 2", "keyzero 00 4"} << 1 << 2
            << QJsonArray{key("000000000000"), key("0"), key("0000000000A0"), key("00"), key("AB")}
            << QStringList{"0000000000A0", "AB"} << QString();
        QTest::newRow("older format, key identifiers of zeros")
            << true << QJsonArray{oldAdmin} << 0
            << QStringList{"keyzero 000000000000 1", "keyzero 0 2", "keyzero 00 4"} << 1 << 2
            << QJsonArray{oldKey("000000000000"), oldKey("0"), oldKey("0000000000A0"), oldKey("00"),
                          oldKey("AB")}
            << QStringList{"0000000000A0", "AB"} << QString();
        QTest::newRow("a key identifier given twice")
            << false << QJsonArray{admin} << 2 << QStringList{"keytwice 1 3", "keytwice 0002 4"}
            << 1 << 3 << QJsonArray{key("1"), key("0002"), key("ab")}
            << QStringList{keyId(1), keyId(2), "AB"} << QString();
        QTest::newRow("older format, a key identifier given twice")
            << true << QJsonArray{oldAdmin} << 0 << QStringList{"keytwice 00AB 2", "keytwice ab 3"}
            << 1 << 2 << QJsonArray{oldKey("AB"), oldKey("00AB"), oldKey("ab"), oldKey("AC")}
            << QStringList{"AB", "AC"} << QString();
        QTest::newRow("entries that are no key")
            << false << QJsonArray{admin} << 1
            << QStringList{"keyentry 2 iButton", "keyentry 3 iButton"} << 1 << 1
            << QJsonArray{QJsonValue::Null, "junk"} << QStringList{keyId(1)} << QString();
        QTest::newRow("older format, entries that are no key")
            << true << QJsonArray{oldAdmin} << 1
            << QStringList{"keyentry 2 Keys", "keyentry 3 Keys"} << 1 << 1
            << QJsonArray{QJsonValue::Null, "junk"} << QStringList{keyId(1)} << QString();
        // Each user's keys are counted apart, and a refused one is found by its user.
        QJsonObject carryingGuard = oldGuard;
        carryingGuard.insert("Keys", QJsonArray{oldKey("ac", 1, 3), "junk", oldKey("AE", 1, 3)});
        QTest::newRow("older format, keys carried by two users")
            << true << QJsonArray{oldAdmin, carryingGuard} << 0
            << QStringList{"guard: keytwice AC 1", "guard: keyentry 2 Keys"} << 2 << 3
            << QJsonArray{oldKey("AC"), oldKey("AD")} << QStringList{"AC", "AD", "AE"} << QString();
        QTest::newRow("access laws out of range")
            << false << QJsonArray{admin} << 0
            << QStringList{"keylaw AB 1 6", "keylaw AC 2 -1", "keylaw AA 6 99"} << 1 << 3
            << QJsonArray{key("AB", 6), key("AC", -1), key("AD", 0),
                          key("AE"),    key("AF", 5),  key("AA", 99)}
            << QStringList{"AD", "AE", "AF"} << QString();
        QTest::newRow("older format, access laws out of range")
            << true << QJsonArray{oldAdmin} << 0
            << QStringList{"keylaw AB 1 6", "keylaw AC 2 -1", "keylaw AA 6 99"} << 1 << 3
            << QJsonArray{oldKey("AB", 6), oldKey("AC", -1), oldKey("AD", 0),
                          oldKey("AE"),    oldKey("AF", 5),  oldKey("AA", 99)}
            << QStringList{"AD", "AE", "AF"} << QString();
        // A key goes to a user the file or the device holds, or to nobody; not to a stranger.
        QTest::newRow("key owners none of the users")
            << false << QJsonArray{admin, guard} << 0
            << QStringList{"keyowner AB 1 10", "keyowner AF 5 3"} << 2 << 3
            << QJsonArray{key("AB", 1, 9), key("AC", 1, 3), key("AD", 1, 255),
                          key("AE", 1, QJsonValue::Undefined), key("AF", 1, 2)}
            << QStringList{"AC", "AD", "AE"} << QString();
        QTest::newRow("older format, key owners none of the users")
            << true << QJsonArray{oldAdmin, oldGuard} << 0
            << QStringList{"keyowner AB 1 10", "keyowner AF 5 3"} << 2 << 3
            << QJsonArray{oldKey("AB", 1, 9), oldKey("AC", 1, 3), oldKey("AD", 1, 255),
                          oldKey("AE", 1, QJsonValue::Undefined), oldKey("AF", 1, 2)}
            << QStringList{"AC", "AD", "AE"} << QString();
        // An owner no user number can be is not cut down to one: 256 is not the administrator.
        // A byte written signed, as older files did, is still read: -1 is nobody.
        QTest::newRow("key owners beyond any user number")
            << false << QJsonArray{admin, guard} << 0
            << QStringList{"keyrange CAFE 1 256", "keyrange CAFF 2 259", "keyrange CB00 3 -129",
                           "keyrange CB01 4 x"}
            << 2 << 3 << QJsonArray{key("CAFE", 1, 256), key("CAFF", 1, 259), key("CB00", 1, -129),
                                    key("CB01", 1, "x"), key("CB02", 1, 255), key("CB03", 1, "3"),
                                    key("CB04", 1, -1)}
            << QStringList{"CB02", "CB03", "CB04"} << QString();
        QTest::newRow("older format, key owners beyond any user number")
            << true << QJsonArray{oldAdmin, oldGuard} << 0
            << QStringList{"keyrange CAFE 1 256", "keyrange CAFF 2 259", "keyrange CB00 3 -129",
                           "keyrange CB01 4 x"}
            << 2 << 3
            << QJsonArray{oldKey("CAFE", 1, 256), oldKey("CAFF", 1, 259), oldKey("CB00", 1, -129),
                          oldKey("CB01", 1, "x"), oldKey("CB02", 1, 255), oldKey("CB03", 1, "3"),
                          oldKey("CB04", 1, -1)}
            << QStringList{"CB02", "CB03", "CB04"} << QString();
        // The device's own keys: 0000183A6B2F of user 0, deleted with him, 000017F4C210 of
        // user 1 and 00001A2B9E01 of user 2, which stay. A whole key table of the current
        // format takes a held identifier's place; an older file's key beside those that stay
        // would hold it twice.
        const QJsonObject ivan{{"userName", "Ivan"}, {"settings", 1}, {"id", 1}};
        const QJsonObject oldIvan{{"Name", "Ivan"}, {"Id", 1}};
        QTest::newRow("keys the device holds")
            << false << QJsonArray{admin, ivan} << 0 << QStringList{"keyrange CAFE 3 256"} << 2 << 2
            << QJsonArray{key("000017F4C210", 1, 1), key("0000183A6B2F", 1, 0), key("CAFE", 1, 256)}
            << QStringList{"000017F4C210", "0000183A6B2F"} << QString();
        QTest::newRow("older format, keys the device holds")
            << true << QJsonArray{oldAdmin, oldIvan} << 0
            << QStringList{"keyheld 000017F4C210 1", "keyheld 17F4C210 2", "keyheld 00001A2B9E01 3"}
            << 2 << 1
            << QJsonArray{oldKey("000017F4C210", 1, 1), oldKey("17F4C210", 1, 1),
                          oldKey("00001A2B9E01", 1, 1), oldKey("0000183A6B2F", 1, 0)}
            << QStringList{"000017F4C210", "00001A2B9E01", "0000183A6B2F"} << QString();
        // The older format's keys in a section of their own, as the key table reads them.
        QTest::newRow("older format, keys in a section of their own")
            << true << QJsonArray{oldAdmin, oldGuard} << 1
            << QStringList{"keyzero 0 2", "keyowner AF 4 3"} << 2 << 2
            << QJsonArray{oldKey("0"), oldKey("AC", 1, 3), oldKey("AF", 1, 2)}
            << QStringList{keyId(1), "AC"} << QString("iButtonSettings.IButtons");
        // Keys the users carry and a keys section of its own both go: the section's are read
        // beside those the users brought, not over them.
        QJsonObject carryingAdmin = oldAdmin;
        carryingAdmin.insert("Keys", QJsonArray{oldKey("CA", 1, 0)});
        QTest::newRow("older format, keys carried and in a section of their own")
            << true << QJsonArray{carryingAdmin, oldGuard} << 1
            << QStringList{"keyrange CAFE 3 256"} << 2 << 3
            << QJsonArray{oldKey("AC", 1, 3), oldKey("CAFE", 1, 256)}
            << QStringList{keyId(1), "AC", "CA"} << QString("iButtonSettings.IButtons");
        QTest::newRow("older format, a keys section holding no keys")
            << true << QJsonArray{oldAdmin} << 1 << QStringList{"shape"} << 1 << 0 << QJsonArray()
            << QStringList() << QString("iButton.Keys");
        // With no users read in, the device's keys of no owner or of user 0 give way to the
        // section's as they would to the users': 0000170C88E1 has no owner, Ivan's stays.
        QTest::newRow("older format, a keys section and no users")
            << true << QJsonArray() << 0 << QStringList{"keyheld 000017F4C210 2"} << 0 << 2
            << QJsonArray{oldKey("0000170C88E1", 3, 0), oldKey("000017F4C210", 1, 1),
                          oldKey("AB", 1, 0)}
            << QStringList{"0000170C88E1", "000017F4C210", "AB"}
            << QString("iButtonSettings.IButtons");
        // A user's keys given as one key, as a keys section may be, or as no key at all.
        QJsonObject guardWithOneKey = oldGuard;
        guardWithOneKey.insert("Keys", oldKey("CE", 1, 3));
        QJsonObject ivanWithText = oldIvan;
        ivanWithText.insert("Keys", "junk");
        QTest::newRow("older format, keys carried as no list")
            << true << QJsonArray{oldAdmin, guardWithOneKey, ivanWithText} << 0
            << QStringList{"keyzero 0 1", "Ivan: keyentry 1 Keys"} << 3 << 1
            << QJsonArray{oldKey("0")} << QStringList{"CE"} << QString();
        // Beside the device's keys of other users, which stay, the table has room for 51.
        QTest::newRow("older format, carried keys beyond the table")
            << true << QJsonArray{oldAdmin} << 52 << QStringList{"key 52"} << 1 << 51
            << QJsonArray() << QStringList() << QString();
        // A byte written signed other than -1 is no user; told as the file writes it.
        QTest::newRow("a key owner written as a signed byte")
            << false << QJsonArray{admin} << 0 << QStringList{"keysigned CD 1 -2"} << 1 << 1
            << QJsonArray{key("CD", 1, -2), key("CE", 1, -1)} << QStringList{"CE"} << QString();
        QTest::newRow("older format, a key owner written as a signed byte")
            << true << QJsonArray{oldAdmin} << 0 << QStringList{"keysigned CD 1 -2"} << 1 << 1
            << QJsonArray{oldKey("CD", 1, -2), oldKey("CE", 1, -1)} << QStringList{"CE"}
            << QString();
        // A key of the device the section names and the write-in refuses stays as the device
        // holds it; a section of which no key is taken takes no key of the device away.
        QTest::newRow("a refused key the device holds")
            << false << QJsonArray{admin, ivan} << 0 << QStringList{"keylaw 000017F4C210 1 6"} << 2
            << 1 << QJsonArray{key("000017F4C210", 6, 1), key("AB", 1, 1)}
            << QStringList{"000017F4C210", "AB"} << QString();
        // A file filling the table: the device's copy of the key it refuses gives way to the
        // last of the file's keys, and is told as deleted.
        QStringList fullTable;
        for (int key = 1; key <= 64; ++key)
            fullTable << keyId(key);
        QTest::newRow("a refused key the device holds, the file's keys filling the table")
            << false << QJsonArray{admin, ivan} << 64
            << QStringList{"keylaw 000017F4C210 65 6", "keygone 000017F4C210"} << 2 << 64
            << QJsonArray{key("000017F4C210", 6, 1)} << fullTable << QString();
        QTest::newRow("a keys section of no key taken")
            << false << QJsonArray{admin, ivan} << 0 << QStringList{"keyentry 1 iButton"} << 2 << 0
            << QJsonArray{"junk"} << QStringList{"000017F4C210", "00001A2B9E01"} << QString();
    }

    void recordsLeftOutAreNamedInTheSummary()
    {
        QFETCH(bool, older);
        QFETCH(QJsonArray, users);
        QFETCH(int, keys);
        QFETCH(QStringList, told);
        QFETCH(int, usersWritten);
        QFETCH(int, keysWritten);
        QFETCH(QJsonArray, moreKeys);
        QFETCH(QStringList, held);
        QFETCH(QString, ownSection);
        Session session;
        QVERIFY(session.logIn());
        const QString idKey = older ? "Id" : "id_hex";
        QJsonArray keyArray;
        for (int key = 1; key <= keys; ++key)
            keyArray.append(older ? QJsonObject{{"Id", keyId(key)},
                                                {"Permissions", 1},
                                                {"Partitions", 2},
                                                {"UserId", 0}}
                                  : QJsonObject{{"id_hex", keyId(key)},
                                                {"AccessLaw", 1},
                                                {"control_p_mask", 1},
                                                {"UserID", 0}});
        for (const QJsonValue &key : moreKeys)
            keyArray.append(key);
        QJsonObject file;
        if (older) {
            file = olderFormatFile();
            if (users.isEmpty()) {
                file.remove("UserSettings");
                file.insert(ownSection.section('.', 0, 0),
                            QJsonObject{{ownSection.section('.', 1), keyArray}});
            } else if (ownSection.isEmpty()) {
                // The keys ride in the file's first user.
                QJsonObject first = users.first().toObject();
                first.insert("Keys", keyArray);
                users.replace(0, first);
            } else {
                file.insert(ownSection.section('.', 0, 0),
                            QJsonObject{{ownSection.section('.', 1), keyArray}});
            }
            if (!users.isEmpty())
                file.insert("UserSettings", QJsonObject{{"Users", users}});
        } else {
            file = currentFormatFile(0);
            file.insert("Users", users);
            if (!keyArray.isEmpty())
                file.insert("iButton", keyArray);
        }
        const QString path = writeConfig(session.dir, "site.cfg", file);
        ModalRecorder boxes;
        answerChooserWithApply(boxes);
        session.device().clearCommands();

        session.overmind()->onLoadSettings(path);
        QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isConfigWriteRunning(), DeviceTimeout);

        // An older file's keys ride in its first user, unless the item names another.
        const QString firstUser =
            users.isEmpty() ? QString() : users.first().toObject().value("Name").toString();
        const QStringList carried{"keyentry", "keyid",    "keyzero",  "keytwice",  "keyheld",
                                  "keylaw",   "keyrange", "keyowner", "keysigned", "key"};
        QStringList lines;
        for (const QString &item : told) {
            QStringList part = item.split(' ');
            QString carrier = firstUser;
            if (part.first().endsWith(':'))
                carrier = part.takeFirst().chopped(1);
            QString line;
            if (part.first() == "user")
                line = QCoreApplication::translate("UserModel",
                                                   "User \"%1\" was not written: number %2 is "
                                                   "given to another user of the file.")
                           .arg(part.at(1), part.at(2));
            else if (part.first() == "numberless")
                line = QCoreApplication::translate("UserModel",
                                                   "User \"%1\" (entry %2 of the section) was "
                                                   "not written: it has no number.")
                           .arg(part.at(1), part.at(2));
            else if (part.first() == "entry")
                line = QCoreApplication::translate("UserModel",
                                                   "Entry %1 of the section \"Users\" is no "
                                                   "user: it was not written.")
                           .arg(part.at(1));
            else if (part.first() == "keyentry")
                line = QCoreApplication::translate("IButtonModel",
                                                   "Entry %1 of the section \"%2\" is no key: it "
                                                   "was not written.")
                           .arg(part.at(1), part.at(2));
            else if (part.first() == "keyid")
                line = QCoreApplication::translate("IButtonModel",
                                                   "Key \"%1\" (entry %2 of the section) was "
                                                   "not written: it is no key identifier of up "
                                                   "to 12 hexadecimal digits.")
                           .arg(part.at(1), part.at(2));
            else if (part.first() == "keyzero")
                line = QCoreApplication::translate("IButtonModel",
                                                   "Key %1 (entry %2 of the section) was not "
                                                   "written: a key's identifier may not be 0.")
                           .arg(part.at(1), part.at(2));
            else if (part.first() == "keytwice")
                line = QCoreApplication::translate("IButtonModel",
                                                   "Key %1 (entry %2 of the section) was not "
                                                   "written: an earlier key of the file has the "
                                                   "same identifier.")
                           .arg(part.at(1).toUpper(), part.at(2));
            else if (part.first() == "keylaw")
                line = QCoreApplication::translate("IButtonModel",
                                                   "Key %1 (entry %2 of the section) was not "
                                                   "written: its access law %3 is none of the "
                                                   "device's.")
                           .arg(part.at(1), part.at(2), part.at(3));
            else if (part.first() == "keyowner")
                line = QCoreApplication::translate("IButtonModel",
                                                   "Key %1 (entry %2 of the section) was not "
                                                   "written: its owner, user %3, is neither in "
                                                   "the file nor on the device.")
                           .arg(part.at(1), part.at(2), part.at(3));
            else if (part.first() == "keysigned")
                line = QCoreApplication::translate("IButtonModel",
                                                   "Key %1 (entry %2 of the section) was not "
                                                   "written: its owner %3 is neither in the file "
                                                   "nor on the device.")
                           .arg(part.at(1), part.at(2), part.at(3));
            else if (part.first() == "keyheld")
                line = QCoreApplication::translate("IButtonModel",
                                                   "Key %1 (entry %2 of the section) was not "
                                                   "written: the device already holds a key "
                                                   "with this identifier.")
                           .arg(part.at(1), part.at(2));
            else if (part.first() == "keygone")
                line = QCoreApplication::translate("IButtonModel",
                                                   "Key %1 was deleted from the device: the "
                                                   "file's keys need its place in the key table.")
                           .arg(part.at(1));
            else if (part.first() == "keyrange")
                line = QCoreApplication::translate("IButtonModel",
                                                   "Key %1 (entry %2 of the section) was not "
                                                   "written: its owner %3 is no user number.")
                           .arg(part.at(1), part.at(2), part.at(3));
            else if (part.first() == "shape")
                line = QCoreApplication::translate("Overmind",
                                                   "The section \"iButton\" has the wrong shape: "
                                                   "it was not written.");
            else if (part.first() == "beyond")
                line = QCoreApplication::translate("UserModel",
                                                   "User \"%1\" was not written: number %2 is "
                                                   "beyond the device's users.")
                           .arg(part.at(1), part.at(2));
            else
                line = QCoreApplication::translate("IButtonModel",
                                                   "Key %1 was not written: the key table holds "
                                                   "no more than %2 keys.")
                           .arg(keyId(part.at(1).toInt()))
                           .arg(64);
            if (older && ownSection.isEmpty() && carried.contains(part.first()))
                line = QCoreApplication::translate("IButtonModel", "Keys of user \"%1\": %2")
                           .arg(carrier, line);
            lines << line;
        }
        QCOMPARE(onlyCritical(boxes), summaryHead() + lines.join('\n'));
        QCOMPARE(session.device().reboots(), 0);
        QCOMPARE(session.device().commandsOf(_MenuConfigWriteUser).size(), usersWritten);
        QCOMPARE(session.device().commandsOf(_MenuConfigWriteIButton).size(), keysWritten);
        if (held.isEmpty())
            return;
        // The device's own keys of other users may stay; of the file's keys, only those taken.
        QSet<QString> fileForms;
        for (const QJsonValue &key : keyArray)
            fileForms.insert(key.toObject().value(idKey).toString().toUpper().left(12));
        for (const QJsonValue &user : users) {
            const QJsonValue carried = user.toObject().value("Keys");
            const QJsonArray carriedKeys =
                carried.isArray() ? carried.toArray() : QJsonArray{carried};
            for (const QJsonValue &key : carriedKeys)
                fileForms.insert(key.toObject().value(idKey).toString().toUpper().left(12));
        }
        for (const QString &key : qAsConst(held))
            fileForms.insert(key);
        QStringList holds;
        for (quint16 slot = 0; slot < 64; ++slot) {
            if (!session.device().hasRecord(_MenuConfigReadIButton, slot))
                continue;
            const QByteArray block = session.device().record(_MenuConfigReadIButton, slot);
            const QString id =
                QString::fromLatin1(block.constData(), int(qstrnlen(block.constData(), 12)));
            if (fileForms.contains(id))
                holds << id;
        }
        holds.sort();
        held.sort();
        QCOMPARE(holds, held);
    }

    // While the file's users go out one by one, the device sends a record of one still
    // queued (re-sent, or an answer late on the link): the file's user is written all the
    // same, and the write-in ends as a clean one.
    void deviceRecordDuringTheUsersQueueIsNotWritten_data()
    {
        QTest::addColumn<int>("id");
        QTest::newRow("the logged-in user, written last") << 0;
        QTest::newRow("a user queued late") << 11;
    }

    void deviceRecordDuringTheUsersQueueIsNotWritten()
    {
        QFETCH(int, id);
        Session session;
        QVERIFY(session.logIn());
        QJsonArray users;
        for (int user = 0; user < 12; ++user)
            users.append(QJsonObject{{"userName", QStringLiteral("File user %1").arg(user)},
                                     {"userLogin", QStringLiteral("user%1").arg(user)},
                                     {"settings", 1},
                                     {"id", user}});
        QJsonObject file = currentFormatFile(0);
        file.insert("Users", users);
        const QString path = writeConfig(session.dir, "site.cfg", file);
        ModalRecorder boxes;
        answerChooserWithApply(boxes);
        UserSettings old(nullptr, quint8(id));
        old.setName("Device's own");
        old.writeToDevice();
        const QByteArray record(reinterpret_cast<const char *>(&old.record()),
                                int(sizeof(s_ExtMemDataUser)));
        SimCommunicator &device = session.device();
        device.clearCommands();
        bool sent = false;
        QObject::connect(
            &device, &SimCommunicator::commandReceived, &device, [&](const QByteArray &command) {
                if (sent || quint8(command.at(0)) != _MenuConfigWriteUser ||
                    device.commandsOf(_MenuConfigWriteUser).size() < 3)
                    return;
                sent = true;
                device.send(SimCommunicator::message(_MenuConfigReadUser, quint16(id), record));
            });

        session.overmind()->onLoadSettings(path);
        QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isConfigWriteRunning(), DeviceTimeout);

        QVERIFY(sent);
        const QByteArray held = device.record(_MenuConfigReadUser, quint16(id));
        QCOMPARE(QString::fromUtf8(held.left(96).constData()),
                 QStringLiteral("File user %1").arg(id));
        // The restart goes out once the write-in has ended.
        QTRY_COMPARE_WITH_TIMEOUT(device.reboots(), 1, DeviceTimeout);
        QCOMPARE(boxes.count("critical"), 0);
    }

    // The device takes every block it does not refuse and says nothing of it: a refusal of
    // the first, a middle or the last block of each kind, the last of the whole write-in
    // included, ends in the one summary, and the device is not restarted. With nothing
    // refused the device is restarted.
    void refusedBlockEndsInTheSummary_data()
    {
        QTest::addColumn<quint8>("operation");
        QTest::addColumn<quint8>("readOperation");
        QTest::addColumn<int>("position"); // 0 the first, 1 a middle, 2 the last block
        QTest::newRow("nothing refused") << quint8(0) << quint8(0) << 0;
        const struct
        {
            const char *name;
            quint8 write;
            quint8 read;
        } kinds[] = {{"user", _MenuConfigWriteUser, _MenuConfigReadUser},
                     {"key", _MenuConfigWriteIButton, _MenuConfigReadIButton},
                     {"direction", _MenuConfigWriteDirection, _MenuConfigReadDirection},
                     {"radio device", _MenuConfigWriteSensor, _MenuConfigReadSensor}};
        const char *positions[] = {"first", "middle", "last"};
        for (const auto &kind : kinds)
            for (int position = 0; position < 3; ++position)
                QTest::addRow("%s %s", kind.name, positions[position])
                    << kind.write << kind.read << position;
        QTest::newRow("beeper") << quint8(_MenuConfigWriteBeeper) << quint8(_MenuConfigReadBeeper)
                                << 0;
        QTest::newRow("Ethernet") << quint8(_MenuConfigWriteEthernet)
                                  << quint8(_MenuConfigReadEthernet) << 0;
    }

    void refusedBlockEndsInTheSummary()
    {
        QFETCH(quint8, operation);
        QFETCH(quint8, readOperation);
        QFETCH(int, position);
        ModalRecorder boxes;
        answerChooserWithApply(boxes);
        Session session(true);
        QVERIFY(session.logInAndLoad());
        QVERIFY(session.disarmTakenPartitions());
        FreshDevice device;
        QVERIFY(device.prepare(session));
        const int total = device.count(readOperation);
        const int nth = position == 0 ? 1 : position == 1 ? (total + 1) / 2 : total;
        // Some radio devices go out twice: their last write is the one that counts.
        const bool radio = operation == _MenuConfigWriteSensor;
        if (radio && position == 2)
            session.device().failLastBefore(operation, SimCommunicator::ErrParameter,
                                            _MenuConfigWriteLoop);
        else if (operation)
            session.device().failNth(operation, SimCommunicator::ErrParameter, nth);
        session.device().clearCommands();
        boxes.seen.clear();

        session.overmind()->onLoadSettings(device.path);
        QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isConfigWriteRunning(), DeviceTimeout);

        const DeviceRecords::Map held = DeviceRecords::snapshot(session.device());
        if (!operation) {
            QTRY_COMPARE_WITH_TIMEOUT(session.device().reboots(), 1, DeviceTimeout);
            QCOMPARE(boxes.count("critical"), 0);
            QStringList missing;
            for (const DeviceRecords::Key &key : device.saved.keys())
                if (!held.contains(key))
                    missing << QString("%1/%2").arg(key.first, 0, 16).arg(key.second);
            QCOMPARE(missing.join(' '), QString());
            return;
        }
        const QString summary = onlyCritical(boxes);
        QVERIFY2(summary.startsWith(summaryHead()), qPrintable(summary));
        const QStringList lines = summary.mid(summaryHead().size()).split('\n');
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines.first().startsWith(PendingWrites::describe(operation)),
                 qPrintable(lines.first()));
        QVERIFY2(lines.first().endsWith(
                     Protocol::firmwareUpdateErrorString(SimCommunicator::ErrParameter)),
                 qPrintable(lines.first()));
        QCOMPARE(boxes.count("warning"), 0);
        QCOMPARE(session.device().reboots(), 0);
        QVERIFY(session.device().commandsOf(0xD3).isEmpty());

        // The refused block is as the fresh device had it; every other block of its kind
        // was written.
        const QList<QByteArray> writes = session.device().commandsOf(operation);
        const int refusedAt = radio && position == 2 ? writes.size() - 1 : nth - 1;
        const DeviceRecords::Key refused(readOperation, idOf(writes.at(refusedAt)));
        const bool writtenAgain = std::any_of(
            writes.cbegin() + refusedAt + 1, writes.cend(),
            [&refused](const QByteArray &write) { return idOf(write) == refused.second; });
        // A block written again afterwards holds the later write.
        if (writtenAgain)
            QVERIFY(held.value(refused) != device.fresh.value(refused));
        else
            QCOMPARE(held.value(refused), device.fresh.value(refused));
        for (auto it = device.saved.cbegin(); it != device.saved.cend(); ++it)
            if (it.key().first == readOperation && it.key() != refused)
                QVERIFY2(held.value(it.key()) != device.fresh.value(it.key()),
                         qPrintable(QString::number(it.key().second)));
    }

    // A device that stops answering: the write-in ends once the limit has passed, says so
    // and does not restart the device.
    void silentDeviceEndsTheWriteAtTheLimit()
    {
        Session session;
        QVERIFY(session.logIn());
        const QString path = writeConfig(session.dir, "site.cfg", currentFormatFile(0));
        ModalRecorder boxes;
        answerChooserWithApply(boxes);
        const int saved = ConfigWriteTimes::drainLimitMs;
        ConfigWriteTimes::drainLimitMs = 500;
        session.device().script(0x50, {});
        session.overmind()->onLoadSettings(path);
        QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isConfigWriteRunning(), DeviceTimeout);
        ConfigWriteTimes::drainLimitMs = saved;
        QCOMPARE(onlyCritical(boxes),
                 QCoreApplication::translate("Overmind",
                                             "The device did not take the configuration. It was "
                                             "not restarted; check the settings after the next "
                                             "login."));
        QCOMPARE(session.device().reboots(), 0);
        QVERIFY(!session.overmind()->waitForm()->isVisible());
    }

    // The device ends the session in the middle of the write-in: the program logs in again
    // as the user who logged in, and the write-in goes on to its summary.
    void sessionEndedByTheDeviceLogsInAgainAsTheSameUser()
    {
        Session session;
        session.device().setCredentials("operator", SimulatedSetup::Password, 0, 3);
        session.window()->show();
        QVERIFY(session.waitForLoginDialog());
        QSignalSpy ready(session.overmind(), &Overmind::ready);
        session.enterCredentials("operator", SimulatedSetup::Password);
        QTRY_VERIFY_WITH_TIMEOUT(ready.count() > 0, DeviceTimeout);
        const QString path = writeConfig(session.dir, "site.cfg", currentFormatFile(0));
        ModalRecorder boxes;
        answerChooserWithApply(boxes);
        session.device().failNth(_MenuConfigWriteBeeper, SimCommunicator::ErrWrongLogin, 1);
        session.device().clearCommands();
        LogCapture log;

        session.overmind()->onLoadSettings(path);
        QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isConfigWriteRunning(), DeviceTimeout);

        const QList<QByteArray> logins = session.device().commandsOf(0x01);
        QCOMPARE(logins.size(), 1);
        QCOMPARE(logins.first().mid(3, 8), QByteArray("operator"));
        QCOMPARE(logins.first().at(11), '\0');
        QVERIFY(!log.contains(SimulatedSetup::Password));
        QVERIFY(session.overmind()->isLoggedIn());
        // The block the ended session refused is the one problem; the rest went through.
        const QString summary = onlyCritical(boxes);
        QVERIFY2(summary.startsWith(summaryHead()), qPrintable(summary));
        QVERIFY(summary.contains(PendingWrites::describe(_MenuConfigWriteBeeper)));
        QCOMPARE(session.device().commandsOf(_MenuConfigWriteEthernet).size(), 1);
        QCOMPARE(session.device().reboots(), 0);
    }

    // Users that would lock the logged-in user out are left out and said so; every other
    // section is written, radio devices included, and the device is not restarted. An
    // element of no number does not stand for him.
    void usersWithoutTheLoggedInUserAreLeftOut_data()
    {
        QTest::addColumn<QJsonValue>("first");
        QTest::newRow("only another user") << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("and a text") << QJsonValue(QStringLiteral("junk"));
        QTest::newRow("and an empty object") << QJsonValue(QJsonObject());
    }

    void usersWithoutTheLoggedInUserAreLeftOut()
    {
        QFETCH(QJsonValue, first);
        ModalRecorder boxes;
        answerChooserWithApply(boxes);
        Session session(true);
        QVERIFY(session.logInAndLoad());
        QVERIFY(session.disarmTakenPartitions());
        QJsonArray section{QJsonObject{{"userName", "guard"}, {"settings", 1}, {"id", 3}}};
        if (!first.isUndefined())
            section.prepend(first);
        const QJsonObject file = wholeConfiguration(session, section);
        QVERIFY(file.contains("Sensors") && file.contains("Ethernet"));
        const QString path = writeConfig(session.dir, "site.cfg", file);
        const QMap<quint16, QByteArray> users = deviceUsers(session.device());
        session.device().clearCommands();
        boxes.seen.clear();

        session.overmind()->onLoadSettings(path);
        QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isConfigWriteRunning(), DeviceTimeout);

        QCOMPARE(onlyCritical(boxes), summaryHead() + usersLeftOut(false));
        QCOMPARE(session.device().reboots(), 0);
        QCOMPARE(deviceUsers(session.device()), users);
        QVERIFY(session.device().commandsOf(_MenuConfigDeleteUser).isEmpty());
        QVERIFY(session.device().commandsOf(_MenuConfigWriteUser).isEmpty());
        QVERIFY(!session.device().commandsOf(_MenuConfigWriteSensor).isEmpty());
        QCOMPARE(session.device().commandsOf(_MenuConfigWriteEthernet).size(), 1);
        QCOMPARE(session.device().commandsOf(_MenuConfigWriteDirection).size(),
                 file.value("Directions").toArray().size());
    }

    // A users section that is no list reaches the write-in only past the chooser, which
    // asks for an administrator: each stage leaves it out and goes on with the rest.
    void usersThatAreNoListAreLeftOut_data() { addFormatRows(); }

    void usersThatAreNoListAreLeftOut()
    {
        QFETCH(bool, olderFormat);
        Session session;
        QVERIFY(session.logIn());
        ConfigFile document;
        QJsonObject file = olderFormat ? olderFormatFile() : currentFormatFile(0);
        file.insert("Users", QJsonObject{{"userName", "admin"}, {"id", 0}});
        document.setObject(file);
        const QMap<quint16, QByteArray> users = deviceUsers(session.device());
        session.device().clearCommands();
        LogCapture log;

        // True: the later stages follow, and no file is asked for again.
        if (olderFormat)
            QVERIFY(session.overmind()->writeConfigUsers(document));
        else
            QVERIFY(session.overmind()->writeConfigToDevice(document));
        QVERIFY(session.settle());

        QVERIFY(log.contains("The section \"Users\" is not a list: it was not written"));
        QCOMPARE(deviceUsers(session.device()), users);
        QVERIFY(session.device().commandsOf(_MenuConfigDeleteUser).isEmpty());
        QVERIFY(session.device().commandsOf(_MenuConfigWriteUser).isEmpty());
    }

    // A settings word with bit 63 set, written in the file as an exact number, reaches the
    // device whole.
    void wideSettingsWordReachesTheDeviceWhole()
    {
        Session session;
        QVERIFY(session.logIn());
        const quint64 word = Q_UINT64_C(9223372041149681542);
        QJsonObject file = currentFormatFile(0);
        // The word's bit 0 is clear: the chooser wants an administrator besides.
        file.insert("Users",
                    QJsonArray{QJsonObject{{"userName", "admin"}, {"settings", "wide"}, {"id", 0}},
                               QJsonObject{{"userName", "boss"}, {"settings", 1}, {"id", 1}}});
        QByteArray text = QJsonDocument(file).toJson();
        text.replace("\"wide\"", QByteArray::number(word));
        const QString path = session.dir.filePath("wide.cfg");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(text) == text.size());
        out.close();
        ModalRecorder boxes;
        answerChooserWithApply(boxes);

        session.overmind()->onLoadSettings(path);
        QTRY_COMPARE_WITH_TIMEOUT(session.device().reboots(), 1, DeviceTimeout);
        const QByteArray record = session.device().record(_MenuConfigReadUser, 0);
        QCOMPARE(qFromLittleEndian<quint64>(record.constData() + UserSettings::FlagsAt), word);
    }

    void unplugDuringTheWriteEndsItCleanly()
    {
        Session session;
        QVERIFY(session.logIn());
        const QString path = writeConfig(session.dir, "site.cfg", currentFormatFile(0));
        ModalRecorder boxes;
        answerChooserWithApply(boxes);
        StageClock clock;
        session.overmind()->onLoadSettings(path);
        QVERIFY(session.overmind()->isConfigWriteRunning());
        session.sim.unplug();
        QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isConfigWriteRunning(), DeviceTimeout);
        QVERIFY(!session.overmind()->waitForm()->isVisible());
        QCOMPARE(boxes.count("critical"), 1);
        // On a slow machine the window's start-up offer to open a file, which comes a second
        // after it opens, finds the device unplugged too and is asked after the error.
        const auto critical =
            std::find_if(boxes.seen.cbegin(), boxes.seen.cend(),
                         [](const auto &box) { return box.kind == QLatin1String("critical"); });
        QCOMPARE(critical->text,
                 QCoreApplication::translate(
                     "Overmind", "The device was disconnected while the configuration was being "
                                 "written. Connect it again, log in and check the settings."));
        // The second stage never runs against the missing device.
        QTest::qWait(ConfigWriteTimes::secondPassMs + 200);
        QVERIFY(!clock.stages.contains("stage 3"));
        QCOMPARE(session.device().commandsOf(0xD3).size(), 0);

        session.sim.plug();
        QSignalSpy rebuilt(session.overmind(), &Overmind::endInitSettings);
        QVERIFY(session.logIn());
        QVERIFY(rebuilt.count() >= 1);
    }

    void olderFileWithoutTheCurrentUserStopsBeforeTheRestart()
    {
        Session session;
        QVERIFY(session.logIn());
        const QString path = writeConfig(session.dir, "old.cfg", olderFormatFile(5));
        ModalRecorder boxes;
        answerChooserWithApply(boxes);
        QList<bool> writeRunningAtReload;
        QObject context;
        QObject::connect(session.overmind(), &Overmind::reloadConfigFile, &context, [&] {
            writeRunningAtReload << session.overmind()->isConfigWriteRunning();
        });
        StageClock clock;
        session.overmind()->onLoadSettings(path);
        QTRY_VERIFY_WITH_TIMEOUT(clock.stages.contains("stage 3"), DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isConfigWriteRunning(), DeviceTimeout);
        // The file is asked for again once, after the write-in and its summary.
        QCOMPARE(writeRunningAtReload, QList<bool>{false});
        QCOMPARE(session.fileDialogs.size(), 1);
        QVERIFY(!session.overmind()->waitForm()->isVisible());
        QCOMPARE(onlyCritical(boxes), summaryHead() + usersLeftOut(false));
        QCOMPARE(session.device().commandsOf(0xD3).size(), 0);
    }

    // The device ends the session and refuses the login as the current user: the write-in
    // ends with that one message, runs no later stage, does not restart the device, and the
    // window offers the next login.
    void failedLoginAgainEndsTheWrite()
    {
        Session session;
        QVERIFY(session.logIn());
        const QString path = writeConfig(session.dir, "site.cfg", currentFormatFile(0));
        ModalRecorder boxes;
        answerChooserWithApply(boxes);
        StageClock clock;
        // Under load the second pass may come due before the session ends: only one begun
        // after it would be a fault.
        qint64 sessionEndedAt = -1;
        QObject::connect(Logger::instance(), &Logger::message, &clock.context,
                         [&](const QString &, logLevel_t, const QString &text) {
                             if (sessionEndedAt < 0 &&
                                 text.contains("The device ended the session while writing"))
                                 sessionEndedAt = clock.clock.elapsed();
                         });
        session.device().endSessionAt(_MenuConfigWriteBeeper);
        session.device().failNext(0x01, SimCommunicator::ErrWrongLogin);
        session.overmind()->onLoadSettings(path);
        QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isConfigWriteRunning(), DeviceTimeout);
        // The blocks the ended session refused are still named, the first one first.
        const QString head = QCoreApplication::translate(
            "Overmind", "Could not log in again while writing the configuration. Log in and "
                        "check the settings.");
        const QString text = onlyCritical(boxes);
        QVERIFY2(text.startsWith(head + "\n\n" + PendingWrites::describe(_MenuConfigWriteBeeper) +
                                 ": " + Protocol::firmwareUpdateErrorString(e_m_err(75)) + "\n"),
                 qPrintable(text));
        QVERIFY(!session.overmind()->waitForm()->isVisible());
        QVERIFY(!session.overmind()->isLoggedIn());
        QTest::qWait(ConfigWriteTimes::secondPassMs + 200);
        QVERIFY(sessionEndedAt >= 0);
        QVERIFY2(!clock.stages.contains("stage 3") ||
                     clock.stages.value("stage 3") < sessionEndedAt,
                 qPrintable(QString("stage 3 at %1 ms, the session ended at %2 ms")
                                .arg(clock.stages.value("stage 3"))
                                .arg(sessionEndedAt)));
        QCOMPARE(session.device().commandsOf(0xD3).size(), 0);
        QCOMPARE(boxes.count("critical"), 1);
    }

    // The wait for a command to leave runs on the window's own event loop: the call returns
    // at once, nothing queued runs inside it, and the limit is still kept.
    void waitForACommandThatNeverLeavesGivesUp()
    {
        LogCapture log;
        Overmind overmind;
        const int saved = ConfigWriteTimes::transmitLimitMs;
        ConfigWriteTimes::transmitLimitMs = 50;
        bool queuedRan = false;
        QTimer::singleShot(0, &overmind, [&queuedRan] { queuedRan = true; });
        bool ran = false;
        overmind.waitFor([&ran] { ran = true; });
        ConfigWriteTimes::transmitLimitMs = saved;
        QVERIFY(ran);
        QVERIFY(!queuedRan);
        QVERIFY(!log.contains("Gave up waiting"));
        QTRY_VERIFY(log.contains("Gave up waiting for the command to be sent"));
        QVERIFY(queuedRan);
    }

    void chooserCancelledWritesNothing()
    {
        Session session;
        QVERIFY(session.logIn());
        const QString path = writeConfig(session.dir, "site.cfg", currentFormatFile(0));
        ModalRecorder boxes;
        boxes.reply = [](const ModalAnswerer::Request &) { return 1; };
        session.device().clearCommands();
        session.overmind()->onLoadSettings(path);
        QCOMPARE(boxes.count("chooser"), 1);
        QVERIFY(!session.overmind()->isConfigWriteRunning());
        QVERIFY(!session.overmind()->waitForm());
        QCOMPARE(session.device().commandsOf(0xD3).size(), 0);
    }
};

QTEST_MAIN(TestConfigWriteIn)
#include "test_config_writein.moc"
