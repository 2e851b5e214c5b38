/*
 * Tests ConfigFile: loading a file into a JSON object, reading its format version, saving, key
 * access, and the file name taken from its path. The loadResults rows fix the load results: 0 when
 * the file loads, -1 when it is missing, -2 when it is empty or not valid JSON. Each test builds
 * its own ConfigFile, and most use a QTemporaryDir, so no test depends on another. On platforms
 * other than Windows, a lowered file-size limit makes a large write fail, which checks that a
 * failed save leaves the existing file unchanged.
 */
#include "app/ConfigFile.h"
#include "app/FileNumber.h"
#include "app/Storable.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

#ifndef Q_OS_WIN
#include <csignal>
#include <sys/resource.h>
#endif

namespace {
// QVERIFY returns from the enclosing function when it fails, so this helper must return void. A
// failed open marks the calling test as failed, and nothing is written.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Returns an empty array when the file cannot be opened, so a missing file compares equal to empty
// content.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

#ifndef Q_OS_WIN
// Lowers the file-size limit for this process so the next large write fails, as a full
// disk would. Windows has no such limit.
class FileSizeLimit
{
public:
    // SIGXFSZ is ignored so that going past the limit makes the write return an error instead of
    // ending the test process. Only the soft limit changes; the hard limit stays as it was saved.
    explicit FileSizeLimit(rlim_t bytes)
    {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Restores the saved limits so that writes after the scope ends are not cut short.
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }

private:
    rlimit m_saved{};
};
#endif
} // namespace

class TestConfigFile : public QObject
{
    Q_OBJECT
private slots:
    // result is what load returns for the second file, and keys is how many top-level members the
    // loaded object then holds.
    void loadResults_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("create");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("keys");
        QTest::newRow("object") << QByteArray(R"({"Version":"2.0","Beeper":{}})") << true << 0 << 2;
        // A valid document whose top level is an array still loads with result 0, but it leaves an
        // empty object.
        QTest::newRow("array top level") << QByteArray("[1,2,3]") << true << 0 << 0;
        QTest::newRow("empty file") << QByteArray() << true << -2 << 0;
        QTest::newRow("broken json") << QByteArray(R"({"Version":)") << true << -2 << 0;
        QTest::newRow("missing file") << QByteArray() << false << -1 << 0;
    }
    void loadResults()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, create);
        QFETCH(int, result);
        QFETCH(int, keys);
        QTemporaryDir dir;
        const QString earlier = dir.filePath("earlier.cfg");
        writeFile(earlier, R"({"Old":1})");
        const QString path = dir.filePath("file.cfg");
        if (create)
            writeFile(path, content);

        ConfigFile config;
        // Loading another file first sets a known path, so a failed second load can show that this
        // path is kept.
        QCOMPARE(config.load(earlier), 0);
        QCOMPARE(config.load(path), result);
        QCOMPARE(config.object().size(), keys);
        // A failed load empties the document but keeps the previous path.
        QCOMPARE(config.path(), result == 0 ? path : earlier);
    }

    // Words above the signed 64-bit range written as exact numbers keep every bit; a
    // double's print, as older files hold, reads as that double.
    void wideWordsReadExactly_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<quint64>("word");
        QTest::newRow("bit 63 and low bits")
            << QByteArray("9223372041149681542") << Q_UINT64_C(9223372041149681542);
        QTest::newRow("all ones") << QByteArray("18446744073709551615") << ~quint64(0);
        QTest::newRow("just above the signed range")
            << QByteArray("9223372036854775808") << (Q_UINT64_C(1) << 63);
        QTest::newRow("older file's rounded all ones")
            << QByteArray("18446744073709552000") << ~quint64(0);
        // The expected word is the C++ conversion of the same printed value read as a double.
        QTest::newRow("older file's rounded word")
            << QByteArray("11889503016258110000") << quint64(11889503016258110000.0);
        QTest::newRow("signed range")
            << QByteArray("9223372036854775807") << Q_UINT64_C(9223372036854775807);
    }
    void wideWordsReadExactly()
    {
        QFETCH(QByteArray, text);
        QFETCH(quint64, word);
        QTemporaryDir dir;
        const QString path = dir.filePath("wide.cfg");
        // The same digits are written four ways: as the second element of array W, as the text T,
        // after "0." as the fraction F, and negated as Neg. Only the value in W goes through
        // FileNumber::word.
        writeFile(path, "{\"Version\": \"2.0\", \"W\": [1, " + text + "], \"T\": \"" + text +
                            "\", \"F\": 0." + text + ", \"Neg\":-" + text + "}");
        ConfigFile config;
        QCOMPARE(config.load(path), 0);
        QCOMPARE(FileNumber::word(config.value("W").toArray().at(1)), word);
        // Texts, fractions and negative numbers stay as they were.
        QCOMPARE(config.value("T").toString(), QString::fromLatin1(text));
        QVERIFY(config.value("F").isDouble());
        QVERIFY(config.value("Neg").toDouble() < 0);
    }

    void formatVersion_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("format");
        // The version text must match exactly. "2.0" gives 2 and "1.02" gives 1, while a number,
        // "2.00" or no Version key gives 0.
        QTest::newRow("2.0") << QByteArray(R"({"Version":"2.0"})") << 2;
        QTest::newRow("1.02") << QByteArray(R"({"Version":"1.02"})") << 1;
        QTest::newRow("number") << QByteArray(R"({"Version":2.0})") << 0;
        QTest::newRow("2.00 text") << QByteArray(R"({"Version":"2.00"})") << 0;
        QTest::newRow("none") << QByteArray("{}") << 0;
    }
    void formatVersion()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, format);
        ConfigFile config;
        config.setObject(QJsonDocument::fromJson(json).object());
        QCOMPARE(config.formatVersion(), format);
    }

    void saveThenLoadGivesSameDocumentAndBytes()
    {
        QTemporaryDir dir;
        ConfigFile config;
        config.setObject(QJsonObject{{"Version", "2.0"},
                                     {"Sensors", QJsonArray{QJsonObject{{"id", 3}}}},
                                     {"Beeper", QJsonObject{{"x", 1}}}});
        // Two saves of one object must give identical bytes, so the output does not change between
        // writes.
        QVERIFY(config.save(dir.filePath("a.cfg")));
        QVERIFY(config.save(dir.filePath("b.cfg")));
        QCOMPARE(readFile(dir.filePath("a.cfg")), readFile(dir.filePath("b.cfg")));
        ConfigFile loaded;
        QCOMPARE(loaded.load(dir.filePath("a.cfg")), 0);
        QCOMPARE(loaded.object(), config.object());
        // A newline followed by four spaces and a quote shows that members are written indented,
        // not compact.
        QVERIFY(readFile(dir.filePath("a.cfg")).contains("\n    \""));
    }

    void failedSaveKeepsExistingFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("site.cfg");
        const QByteArray original = R"({"Version":"2.0","Object":{"a":1}})";
        writeFile(path, original);

        ConfigFile config;
        QJsonArray large;
        // 2000 entries of this size go well past the 1024-byte limit set below.
        for (int i = 0; i < 2000; ++i)
            large.append(QJsonObject{{"id", i}, {"name", "device"}});
        config.setObject(QJsonObject{{"Sensors", large}});
#ifndef Q_OS_WIN
        {
            // The inner scope ends the limit before the file is read back and before the later
            // saves.
            FileSizeLimit limit(1024);
            QVERIFY(!config.save(path));
        }
        // The original bytes are still there, so a save that fails partway leaves the existing
        // file as it was.
        QCOMPARE(readFile(path), original);
#endif
        // One save fails because the parent folder does not exist, and the other because the
        // target is a directory.
        QVERIFY(!config.save(dir.filePath("missing-folder/x.cfg")));
        QVERIFY(!config.save(dir.path()));
        QCOMPARE(readFile(path), original);
    }

    void keyAccess()
    {
        ConfigFile config;
        config.setObject(QJsonObject{{"Beeper", QJsonObject{{"a", 1}}}});
        // A missing key reads as an empty object, not as an undefined value.
        QCOMPARE(config.value("Missing"), QJsonValue(QJsonObject()));
        config.setIfPresent("Missing", 5);
        QVERIFY(!config.contains("Missing"));
        // An existing key takes the new value even when its type changes, here from an object to
        // an integer.
        config.setIfPresent("Beeper", 7);
        QCOMPARE(config.value("Beeper").toInt(), 7);
        config.setPath("keep");
        // clear empties the document but keeps the path.
        config.clear();
        QVERIFY(config.object().isEmpty());
        QCOMPARE(config.path(), QString("keep"));
    }

    void fileName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("slashes") << "D:/configs/site.cfg"
                                 << "site.cfg";
        QTest::newRow("bare") << "site.cfg"
                              << "site.cfg";
        // Only forward slashes separate folders here, so a path with backslashes comes back whole.
        QTest::newRow("backslashes") << "D:\\configs\\site.cfg"
                                     << "D:\\configs\\site.cfg";
        QTest::newRow("empty") << ""
                               << "";
    }
    void fileName()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        ConfigFile config;
        config.setPath(path);
        QCOMPARE(config.fileName(), name);
    }

    void settingsVersion()
    {
        // 0x0201 gives critical 2 from the high byte and compatible 1 from the low byte; 0 gives
        // zero for both.
        QCOMPARE(settingsVersionToJson(0x0201), (QJsonObject{{"compatible", 1}, {"critical", 2}}));
        QCOMPARE(settingsVersionToJson(0), (QJsonObject{{"compatible", 0}, {"critical", 0}}));
    }
};

QTEST_GUILESS_MAIN(TestConfigFile)
#include "test_config_file.moc"
