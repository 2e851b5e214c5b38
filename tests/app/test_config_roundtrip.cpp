/*
 * Qt Test cases check that configuration files survive reading and writing. A file from the older
 * writer is viewed and saved again without losing values, and viewing a file and storing its
 * sections leaves that file as it was. A refused value ends in one critical summary with no
 * restart, and a file saved from one simulated device and loaded into a factory-fresh one must
 * reproduce its records outside known byte ranges. The anonymous helpers compare JSON trees path
 * by path and return only the first difference, so a failing QCOMPARE prints one path such as
 * /Users/2/name. Every test first sets ModalRecorder replies so that boxes answer without a user,
 * and works in a QTemporaryDir so that saved files vanish with it.
 */
#include "app/BaseSettingsWidget.h"
#include "app/FileNumber.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/StartUp.h"
#include "app/Storable.h"
#include "pages/radio/PartitionCommandLinkButton.h"
#include "pages/radio/PartitionWidget.h"
#include "pages/reporting/DirectionSettings.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"
#include "sim/SimFullWidth.h"
#include "support/DeviceRecords.h"
#include "support/ModalRecorder.h"
#include "support/RadioSession.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Milliseconds that QTRY_VERIFY_WITH_TIMEOUT polls before failing, two minutes in all.
constexpr int Timeout = 120000;

using RecordKey = DeviceRecords::Key;
using Records = DeviceRecords::Map;

// Returns an empty object both when the file cannot be opened and when its content is not a JSON
// object, since object() of such a document is empty; callers test isEmpty to catch both.
QJsonObject readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

void answerChooserAndDialogs(ModalRecorder &boxes)
{
    // The chooser applies every section; a viewed file opens in the current window.
    boxes.reply = [](const ModalAnswerer::Request &request) {
        // Returning 0 picks the first choice of a chooser or dialog; every other box, message
        // boxes included, is answered with Ok.
        if (request.kind == "chooser" || request.kind == "dialog")
            return 0;
        return int(QMessageBox::Ok);
    };
}

// The first place where the two values differ, or an empty text.
QString difference(const QJsonValue &a, const QJsonValue &b, const QString &path)
{
    // Types are compared first, so 1 and "1" differ here, printed with their QJsonValue::Type
    // numbers, e.g. ": type 2 against 3" for a double against a string.
    if (a.type() != b.type())
        return path + QStringLiteral(": type %1 against %2").arg(a.type()).arg(b.type());
    if (a.isObject()) {
        const QJsonObject x = a.toObject();
        const QJsonObject y = b.toObject();
        // Both key lists are merged and deduplicated so that a key held by only one side is found
        // whichever side holds it; keys() is sorted, so x's keys come alphabetically and y-only
        // keys after them.
        QStringList keys = x.keys() + y.keys();
        keys.removeDuplicates();
        for (const QString &key : qAsConst(keys)) {
            if (!x.contains(key) || !y.contains(key))
                return path + "/" + key + QStringLiteral(": only in one");
            const QString inner = difference(x.value(key), y.value(key), path + "/" + key);
            if (!inner.isEmpty())
                return inner;
        }
        return QString();
    }
    if (a.isArray()) {
        const QJsonArray x = a.toArray();
        const QJsonArray y = b.toArray();
        // Lengths are checked before any element, so one inserted element is reported as a size
        // mismatch rather than as a run of shifted elements.
        if (x.size() != y.size())
            return path + QStringLiteral(": %1 elements against %2").arg(x.size()).arg(y.size());
        for (int i = 0; i < x.size(); ++i) {
            const QString inner = difference(x.at(i), y.at(i), path + QStringLiteral("/%1").arg(i));
            if (!inner.isEmpty())
                return inner;
        }
        return QString();
    }
    // Scalars are wrapped in a one-element array because a QJsonDocument holds only an array or an
    // object, so the message reads like "[5] against [6]".
    if (a != b)
        return path + QStringLiteral(": %1 against %2")
                          .arg(QString::fromUtf8(
                              QJsonDocument(QJsonArray{a}).toJson(QJsonDocument::Compact)))
                          .arg(QString::fromUtf8(
                              QJsonDocument(QJsonArray{b}).toJson(QJsonDocument::Compact)));
    return QString();
}

QString differenceButTimestamp(QJsonObject a, QJsonObject b)
{
    // Only the top-level Timestamp is dropped, from copies taken by value, because each save
    // writes a new one; a nested Timestamp is still compared.
    a.remove("Timestamp");
    b.remove("Timestamp");
    return difference(a, b, QString());
}

// A viewed file gone through as a user would: every page saved, every section stored.
void saveEveryPage(RadioSession &session)
{
    // Order matters: settings widgets save first, then each partition page's pbSave is clicked if
    // present and enabled, then every registered Storable writes its section.
    for (BaseSettingsWidget *page : session.window()->findChildren<BaseSettingsWidget *>())
        page->saveSettings();
    for (QWidget *page : session.window()->partitionPages()) {
        auto *save = page->findChild<QPushButton *>("pbSave");
        if (save && save->isEnabled())
            save->click();
    }
    // The registry is walked through a local map, so the loop does not depend on the overmind's
    // own map while store() runs.
    const QMap<QString, Storable *> registry = session.overmind()->registry();
    for (Storable *object : registry)
        object->store();
}

bool logInToFullWidth(RadioSession &session)
{
    // The simulated full-width configuration is installed on the device before logInAndLoad, so
    // that the load sees it; the result is whether login and loading succeeded.
    SimFullWidth::install(session.device());
    return session.logInAndLoad();
}

// A file written by the program before 64-bit values were written exactly, from the
// simulated full-width configuration; trimmed to a few devices, users and keys.
QString olderFile()
{
    // The test-data macro must expand to a string literal, which is joined with the file name at
    // compile time.
    return QStringLiteral(KORVEL_TEST_DATA "/older-site.cfg");
}

bool isExecutiveCaption(const QString &name)
{
    // The caption is matched in English and in Russian, so a file saved under either language
    // counts.
    return name == "Executive devices" || name == QString::fromUtf8("Исполнительные устройства");
}

bool writeJson(const QString &path, const QJsonObject &object)
{
    QFile file(path);
    // Fails when the file cannot be opened or nothing is written; the JSON is written indented,
    // not compact.
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(object).toJson()) > 0;
}

QJsonArray withoutId(const QJsonArray &array, int id)
{
    // An element without an id reads as 0 through toInt's default, so withoutId(array, 0) also
    // drops elements lacking an id.
    QJsonArray kept;
    for (const QJsonValue &element : array)
        if (element.toObject().value("id").toInt() != id)
            kept.append(element);
    return kept;
}

QJsonObject elementWithId(const QJsonArray &array, int id)
{
    // Returns the first match only; an empty object means no element has that id, and id 0 also
    // matches an element with no id.
    for (const QJsonValue &element : array)
        if (element.toObject().value("id").toInt() == id)
            return element.toObject();
    return QJsonObject();
}

// Numbers as the older writer put them and as they are written now compare by value.
QJsonValue byValue(const QJsonValue &value)
{
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            *it = byValue(*it);
        return object;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (int i = 0; i < array.size(); ++i)
            array[i] = byValue(array.at(i));
        return array;
    }
    // A double becomes its decimal text when FileNumber::readWord accepts it, e.g. 5 becomes "5";
    // a string is replaced only when it already equals that exact text, so "05" or "" stays as it
    // was and still differs.
    quint64 word = 0;
    if (value.isDouble() && FileNumber::readWord(value, word))
        return QString::number(word);
    if (value.isString() && !value.toString().isEmpty() && FileNumber::readWord(value, word) &&
        value.toString() == QString::number(word))
        return QString::number(word);
    return value;
}

// The keys of `older` keep their values in `newer`; keys the newer writer adds do not count.
QString lostFrom(const QJsonValue &older, const QJsonValue &newer, const QString &path)
{
    if (older.isObject() && newer.isObject()) {
        const QJsonObject x = older.toObject();
        const QJsonObject y = newer.toObject();
        for (auto it = x.constBegin(); it != x.constEnd(); ++it) {
            if (!y.contains(it.key()))
                return path + "/" + it.key() + QStringLiteral(": missing");
            const QString inner = lostFrom(it.value(), y.value(it.key()), path + "/" + it.key());
            if (!inner.isEmpty())
                return inner;
        }
        return QString();
    }
    // Arrays of unequal length fall through to difference, which reports both sizes; equal-length
    // arrays are checked element by element with the same one-sided rule.
    if (older.isArray() && newer.isArray() && older.toArray().size() == newer.toArray().size()) {
        for (int i = 0; i < older.toArray().size(); ++i) {
            const QString inner = lostFrom(older.toArray().at(i), newer.toArray().at(i),
                                           path + QStringLiteral("/%1").arg(i));
            if (!inner.isEmpty())
                return inner;
        }
        return QString();
    }
    // Scalars, and an object or array facing another type, are compared exactly.
    return difference(older, newer, path);
}

// The program started without a device, viewing one file.
struct Viewer
{
    StartUp startUp;

    explicit Viewer(const QString &path)
    {
        // startUp is begun with no arguments before viewConfigFile, since overmind() is taken from
        // it; the tests then check isViewingMode.
        startUp.begin({});
        overmind()->viewConfigFile({path});
    }
    Overmind *overmind() { return startUp.overmind(); }
    PartitionModel *model() { return overmind()->partitionModel(); }
};

struct ByteRange
{
    // A closed span of byte offsets inside one record, with a label for reading.
    int from;
    int to; // inclusive
    const char *what;
};

// Bytes of the records that the configuration file does not carry.
QList<ByteRange> notCarried(const RecordKey &key)
{
    // Ranges are chosen by the first part of the key; the second part matters only for 0x25, where
    // index 0 gets the ranges.
    switch (key.first) {
    case 0x25:
        // An empty name has no filler in the file: the executive devices' partition.
        if (key.second == 0)
            return {{1, 63, "filler after an empty partition name"}, {96, 99, "its name CRC"}};
        return {};
    case 0x27:
        return {{12, 23, "reserved after the key id"},
                {28, 35, "reserved"},
                {38, 45, "reserved"},
                {47, 249, "reserved"}};
    case 0x31:
        return {{996, 1529, "the device's own bytes after the configurator's fields"}};
    case 0x3E:
        // For a 256-byte record this covers every byte before the last four, so nothing in it is
        // compared.
        return {{0, 251, "the debug settings: the file has no section for them"}};
    default:
        return {};
    }
}

QString recordDifference(const RecordKey &key, const QByteArray &expected, const QByteArray &got)
{
    // A size mismatch is reported before any byte; a key absent from the second snapshot arrives
    // as an empty array and shows as "0 bytes against" the expected size.
    if (got.size() != expected.size())
        return QStringLiteral("record %1/%2: %3 bytes against %4")
            .arg(key.first, 2, 16)
            .arg(key.second)
            .arg(got.size())
            .arg(expected.size());
    const QList<ByteRange> skipped = notCarried(key);
    // The last four bytes are never compared; every earlier byte must match unless it lies in a
    // notCarried range.
    const int crcAt = expected.size() - 4;
    for (int i = 0; i < crcAt; ++i) {
        if (got.at(i) == expected.at(i))
            continue;
        bool carried = true;
        for (const ByteRange &range : skipped)
            if (i >= range.from && i <= range.to)
                carried = false;
        // Only the first differing compared byte is reported, both values in hex, e.g. "byte 30 is
        // 1f, was 20".
        if (carried)
            return QStringLiteral("record %1/%2: byte %3 is %4, was %5")
                .arg(key.first, 2, 16)
                .arg(key.second)
                .arg(i)
                .arg(quint8(got.at(i)), 2, 16)
                .arg(quint8(expected.at(i)), 2, 16);
    }
    return QString();
}
} // namespace

class TestConfigRoundTrip : public QObject
{
    Q_OBJECT
private slots:
    // Views a copy of the older file, saves it to a new file, and checks that every key of the
    // older file, adjusted for two differences, keeps its value in the new file.
    void olderFileReadsAsBefore()
    {
        ModalRecorder boxes;
        answerChooserAndDialogs(boxes);
        QTemporaryDir dir;
        const QString viewed = dir.filePath("older.cfg");
        QVERIFY(QFile::copy(olderFile(), viewed));
        // The copy gets owner read and write, whatever the permissions of the data file it came
        // from.
        QFile::setPermissions(viewed, QFile::ReadOwner | QFile::WriteOwner);
        // Expected values are read from the untouched data file, not from the viewed copy, which
        // viewing can write to.
        QJsonObject older = readJson(olderFile());
        QVERIFY(!older.isEmpty());
        Viewer viewer(viewed);
        QVERIFY(viewer.overmind()->isViewingMode());
        const QString again = dir.filePath("again.cfg");
        QVERIFY(viewer.overmind()->onSaveSettings(again));

        // The older writer stored the executive devices' caption as that partition's name.
        QJsonArray partitions = older.value("Partition").toArray();
        for (int i = 0; i < partitions.size(); ++i) {
            QJsonObject partition = partitions.at(i).toObject();
            if (isExecutiveCaption(partition.value("name").toString()))
                partition.insert("name", QString());
            // Each element is written back because at() returns a copy, and editing that copy
            // leaves the array unchanged.
            partitions[i] = partition;
        }
        older.insert("Partition", partitions);
        // The rights shown beside a user's "settings" are derived from it; the older writer
        // rounded "settings" and lost them there, and the reader takes "settings" only.
        QJsonArray users = older.value("Users").toArray();
        for (int i = 0; i < users.size(); ++i) {
            QJsonObject user = users.at(i).toObject();
            user.remove("userPartitionTakeOn");
            user.remove("userPartitionTakeOff");
            users[i] = user;
        }
        older.insert("Users", users);
        // Timestamp is removed from the older side only: lostFrom ignores keys found only in the
        // newer file, so the new timestamp needs no removal.
        older.remove("Timestamp");
        // byValue on both sides lets a number stored as a double match the same number now written
        // as text.
        QCOMPARE(lostFrom(byValue(older), byValue(readJson(again)), QString()), QString());
    }

    void viewingKeepsTheFile_data()
    {
        // Each row names one way viewing could alter the file; every row builds the same modified
        // file and runs its own branch.
        QTest::addColumn<QString>("fault");
        QTest::newRow("MAC zeroed") << "mac";
        QTest::newRow("serial number replaced") << "serial";
        QTest::newRow("settings versions zeroed") << "versions";
        QTest::newRow("radio device stored as a section") << "device key";
        QTest::newRow("partition page locked") << "partition page";
        QTest::newRow("phantom direction") << "direction";
        QTest::newRow("executive caption stored as a name") << "executive name";
    }

    void viewingKeepsTheFile()
    {
        QFETCH(QString, fault);
        ModalRecorder boxes;
        answerChooserAndDialogs(boxes);
        QTemporaryDir dir;
        QJsonObject file = readJson(olderFile());
        const QJsonObject beeper = file.value("Beeper").toObject();
        QJsonArray sensors = file.value("Sensors").toArray();
        // The first sensor is renamed "Beeper", the same text as the Beeper section's key, and
        // direction 1 is removed, leaving a gap for the direction branch.
        QJsonObject renamed = sensors.at(0).toObject();
        renamed.insert("name", "Beeper");
        sensors[0] = renamed;
        file.insert("Sensors", sensors);
        file.insert("Directions", withoutId(file.value("Directions").toArray(), 1));
        const QString path = dir.filePath("viewed.cfg");
        QVERIFY(writeJson(path, file));
        Viewer viewer(path);
        QVERIFY(viewer.overmind()->isViewingMode());
        QVERIFY(viewer.model());
        // Both sections are looked up by name in the registry, and the directions one must cast to
        // DirectionSettings.
        Storable *ethernet = viewer.overmind()->registry().value("Ethernet");
        auto *directions =
            dynamic_cast<DirectionSettings *>(viewer.overmind()->registry().value("Directions"));
        QVERIFY(ethernet && directions);

        if (fault == "mac") {
            // Storing Ethernet alone must keep the file's MAC, and that MAC must not be all zeros,
            // or a zeroed result would be indistinguishable from it.
            ethernet->store();
            QCOMPARE(readJson(path).value("Ethernet").toObject().value("macAddr"),
                     file.value("Ethernet").toObject().value("macAddr"));
            QVERIFY(file.value("Ethernet").toObject().value("macAddr") != "00:00:00:00:00:00");
        } else if (fault == "serial") {
            const QString again = dir.filePath("again.cfg");
            // Saving to a second file must keep the identity keys exactly as the viewed file holds
            // them.
            QVERIFY(viewer.overmind()->onSaveSettings(again));
            for (const char *key : {"SerialNumber", "Execution", "Modification", "Version"})
                QCOMPARE(readJson(again).value(key), file.value(key));
        } else if (fault == "versions") {
            const QString again = dir.filePath("again.cfg");
            QVERIFY(viewer.overmind()->onSaveSettings(again));
            const QJsonObject saved = readJson(again);
            // Every element of these three sections must carry settingsVersion {compatible 1,
            // critical 1}; the isEmpty check keeps an empty section from passing vacuously.
            for (const char *section : {"Partition", "Output", "Users"}) {
                const QJsonArray elements = saved.value(section).toArray();
                QVERIFY(!elements.isEmpty());
                for (const QJsonValue &element : elements)
                    QCOMPARE(element.toObject().value("settingsVersion"),
                             QJsonValue(QJsonObject{{"compatible", 1}, {"critical", 1}}));
            }
        } else if (fault == "device key") {
            // Storing the sensor named "Beeper" must touch only its own element: the Beeper
            // section keeps its contents and the file gains or loses no top-level key.
            const int id = renamed.value("id").toInt();
            Sensor::SPtr device = viewer.model()->sensor(id);
            QVERIFY(device);
            QVERIFY(device->store());
            const QJsonObject saved = readJson(path);
            QCOMPARE(saved.value("Beeper").toObject(), beeper);
            QCOMPARE(saved.keys(), file.keys());
            QCOMPARE(elementWithId(saved.value("Sensors").toArray(), id).value("name"),
                     QJsonValue("Beeper"));
        } else if (fault == "partition page") {
            // The page taken is the first PartitionWidget whose name field and save button are
            // both visible within it.
            PartitionWidget *page = nullptr;
            for (QWidget *widget : viewer.startUp.window()->partitionPages()) {
                auto *candidate = qobject_cast<PartitionWidget *>(widget);
                if (candidate &&
                    candidate->findChild<QLineEdit *>("leName")->isVisibleTo(candidate) &&
                    candidate->findChild<QPushButton *>("pbSave")->isVisibleTo(candidate)) {
                    page = candidate;
                    break;
                }
            }
            QVERIFY(page);
            // Save is polled up to Timeout until enabled; the name field and reset must then be
            // enabled too, so the page is editable in viewing mode.
            QTRY_VERIFY_WITH_TIMEOUT(page->findChild<QPushButton *>("pbSave")->isEnabled(),
                                     Timeout);
            QVERIFY(page->findChild<QLineEdit *>("leName")->isEnabled());
            QVERIFY(page->findChild<QPushButton *>("pbReset")->isEnabled());
        } else if (fault == "direction") {
            // setDataPointer is called with 1 and then 0 before store; the saved Directions must
            // keep the file's count and hold no element with id 1.
            directions->setDataPointer(1);
            directions->setDataPointer(0);
            QVERIFY(directions->store());
            const QJsonArray saved = readJson(path).value("Directions").toArray();
            QCOMPARE(saved.size(), file.value("Directions").toArray().size());
            QVERIFY(elementWithId(saved, 1).isEmpty());
        } else if (fault == "executive name") {
            // First confirms that the data file stores the caption as partition 0's name; storing
            // partition 0 must then write a name that is the caption in neither language.
            QVERIFY(isExecutiveCaption(
                elementWithId(file.value("Partition").toArray(), 0).value("name").toString()));
            QVERIFY(viewer.model()->partition(0)->store());
            const QJsonObject executive =
                elementWithId(readJson(path).value("Partition").toArray(), 0);
            QVERIFY(!executive.isEmpty());
            QVERIFY(!isExecutiveCaption(executive.value("name").toString()));
        }
    }

    // Saves from the simulated device, views that file, saves every page and section, then saves
    // again; both the new file and the viewed file must match the first save outside Timestamp.
    void viewedFileSavedAgainChangesNothingButTheTimestamp()
    {
        ModalRecorder boxes;
        answerChooserAndDialogs(boxes);
        RadioSession session;
        QTemporaryDir dir;
        QVERIFY(logInToFullWidth(session));
        const QString first = dir.filePath("first.cfg");
        QVERIFY(session.overmind()->onSaveSettings(first));
        const QJsonObject saved = readJson(first);
        // The first save must hold one Sensors element per simulated radio device.
        QCOMPARE(saved.value("Sensors").toArray().size(), SimFullWidth::RadioDeviceCount);

        const QString viewed = dir.filePath("viewed.cfg");
        QVERIFY(QFile::copy(first, viewed));
        session.overmind()->viewConfigFile({viewed});
        // The session is logged in when viewing starts, so viewing mode is polled up to Timeout
        // rather than checked once.
        QTRY_VERIFY_WITH_TIMEOUT(session.overmind()->isViewingMode(), Timeout);
        saveEveryPage(session);
        const QString again = dir.filePath("again.cfg");
        QVERIFY(session.overmind()->onSaveSettings(again));

        QCOMPARE(differenceButTimestamp(readJson(again), saved), QString());
        QCOMPARE(differenceButTimestamp(readJson(viewed), saved), QString());
    }

    // The summary names the value refused by the words of the form, not by the file's key;
    // the same key names another field in a channel's test.
    void refusedValueEndsInTheWriteInSummary_data()
    {
        QTest::addColumn<QString>("part"); // "filter", or a channel's "settings" or "test"
        QTest::addColumn<int>("channel");  // the DC-09 main channel or the SMS reserve
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("field"); // as the summary names it
        // Each row puts one value the form refuses: a word for a number, a port above 65535, a
        // word for a flag, and an interval of 5e9, above the 32-bit maximum 4294967295.
        QTest::newRow("zone mask as a word") << "filter" << 0 << "eventFilterZoneEventMask"
                                             << QJsonValue("not a number") << "Sensor events";
        QTest::newRow("receiver port past 65535")
            << "settings" << 0 << "port" << QJsonValue(70000) << "Port";
        QTest::newRow("event time flag as a word")
            << "settings" << 1 << "time" << QJsonValue("yes") << "Send event time";
        QTest::newRow("test interval past 32 bits")
            << "test" << 0 << "time" << QJsonValue(5e9) << "Testing interval";
    }

    void refusedValueEndsInTheWriteInSummary()
    {
        QFETCH(QString, part);
        QFETCH(int, channel);
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(QString, field);
        ModalRecorder boxes;
        answerChooserAndDialogs(boxes);
        RadioSession session;
        QTemporaryDir dir;
        QVERIFY(session.logInAndLoad());
        // The first direction of the older file is the base; only the chosen key, in filter or in
        // channelGSM[channel].part, is replaced, so exactly one value is refused.
        QJsonObject direction =
            readJson(olderFile()).value("Directions").toArray().at(0).toObject();
        QJsonObject settings = direction.value("sett").toObject();
        if (part == "filter") {
            QJsonObject filter = settings.value("filter").toObject();
            filter.insert(key, value);
            settings.insert("filter", filter);
        } else {
            QJsonArray channels = settings.value("channelGSM").toArray();
            QJsonObject object = channels.at(channel).toObject();
            QJsonObject values = object.value(part).toObject();
            values.insert(key, value);
            object.insert(part, values);
            channels[channel] = object;
            settings.insert("channelGSM", channels);
        }
        direction.insert("sett", settings);
        // A minimal file holding only header keys and the one direction; every other section is
        // absent.
        const QJsonObject file{{"Version", "2.0"},    {"Timestamp", 1700000000},
                               {"Execution", 0},      {"Modification", 1},
                               {"SerialNumber", "0"}, {"Directions", QJsonArray{direction}}};
        const QString path = dir.filePath("refused.cfg");
        QVERIFY(writeJson(path, file));
        // Commands are cleared so that commandsOf later sees only what this load sent.
        session.device().clearCommands();
        session.overmind()->onLoadSettings(path);
        QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->isConfigWriteRunning(), Timeout);
        // The expected texts are built through translate in the DirectionSettings, DirectionJson
        // and Overmind contexts, so they match whichever translation is loaded; the field goes
        // through DirectionJson, giving the form's words rather than the key.
        const QString refusal =
            QCoreApplication::translate(
                "DirectionSettings",
                "Direction %1: the value of \"%2\" was refused, the direction was not written.")
                .arg(1)
                .arg(QCoreApplication::translate("DirectionJson", field.toUtf8().constData()));
        const QString summary =
            QCoreApplication::translate("Overmind",
                                        "The device did not take the whole configuration. It was "
                                        "not restarted; check the settings after the next "
                                        "login.\n\n%1")
                .arg(refusal);
        // On failure the text of the first box seen is printed. Exactly one critical box, no
        // reboot and no 0x7C command must follow the refusal.
        QVERIFY2(boxes.sawText(summary), qPrintable(boxes.seen.value(0).text));
        QCOMPARE(boxes.count("critical"), 1);
        QCOMPARE(session.device().reboots(), 0);
        QVERIFY(session.device().commandsOf(0x7C).isEmpty());
    }

    void fileWrittenIntoAFreshDeviceHoldsTheFirstDevicesRecords()
    {
        ModalRecorder boxes;
        answerChooserAndDialogs(boxes);
        RadioSession session;
        QTemporaryDir dir;
        QVERIFY(logInToFullWidth(session));
        QVERIFY(session.disarmTakenPartitions());
        const QString path = dir.filePath("site.cfg");
        QVERIFY(session.overmind()->onSaveSettings(path));
        // The snapshot taken after saving is the reference; it must hold more than 228 records
        // (100 + 64 + 64).
        const Records first = DeviceRecords::snapshot(session.device());
        QVERIFY(first.size() > 100 + 64 + 64);

        // After the reset, the boxes already seen are cleared before loading, so the counts below
        // reflect only the load.
        DeviceRecords::makeFactoryFresh(session.device(), first);
        boxes.seen.clear();
        session.overmind()->onLoadSettings(path);
        // A reboot marks the end of the write; no critical or warning box may have shown during
        // it.
        QTRY_VERIFY_WITH_TIMEOUT(session.device().reboots() > 0, Timeout);
        QCOMPARE(boxes.count("critical"), 0);
        QCOMPARE(boxes.count("warning"), 0);

        const Records written = DeviceRecords::snapshot(session.device());
        QStringList faults;
        // Every reference record is compared and all faults are joined, so a failure lists each
        // differing record, one per line, rather than only the first.
        for (auto it = first.cbegin(); it != first.cend(); ++it) {
            const QString fault = recordDifference(it.key(), it.value(), written.value(it.key()));
            if (!fault.isEmpty())
                faults.append(fault);
        }
        QCOMPARE(faults.join('\n'), QString());
        // Written radio devices are announced at the next full read.
        for (auto it = first.cbegin(); it != first.cend(); ++it)
            if (it.key().first == 0x24)
                QVERIFY(session.device().hasRecord(0x11, it.key().second));
    }
};

// QTEST_MAIN supplies main with the application object the widget-based tests need; the moc
// include compiles the Q_OBJECT test class declared in this file.
QTEST_MAIN(TestConfigRoundTrip)
#include "test_config_roundtrip.moc"
