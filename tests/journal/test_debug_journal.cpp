/*
 * Checks how AssertLogView turns debug-journal records into text and how it exports them to a
 * file. The helpers build s_FullDebugJournalEvent records from the bytes SimJournal::debugEntry
 * produces, so every case starts from the record layout the simulated device sends. init gives
 * each test a fresh ModalRecorder and an Overmind with its settings objects, which the time-zone
 * cases need. Export tests install a FileChooser handler that answers the save dialog, feed
 * entries through debugEntryReceived, then read the written file back. cleanup removes that
 * handler before anything else, because the handlers capture the test's locals by reference.
 */
#include "JournalFixtures.h"

#include "app/FileChooser.h"
#include "app/Overmind.h"
#include "journal/AssertLogView.h"
#include "pages/settings/DeviceSettings.h"
#include "support/ModalRecorder.h"
#include "support/RussianScreen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace journaltest;

namespace {
// Copies the first sizeof(s_FullDebugJournalEvent) bytes of the buffer into a record, so the
// buffer must hold at least one whole record.
s_FullDebugJournalEvent debugRecord(const QByteArray &bytes)
{
    s_FullDebugJournalEvent entry;
    std::memcpy(&entry, bytes.constData(), sizeof entry);
    return entry;
}

// The default time is the one the lines cases expect to see at offset 0.
s_FullDebugJournalEvent debugEntry(quint16 number, quint16 fault, quint8 type, quint8 count,
                                   const QByteArray &payload,
                                   const QDateTime &at = utc(2024, 3, 15, 12, 34, 56))
{
    return debugRecord(SimJournal::debugEntry(number, fault, type, count, payload, at));
}

// Builds the expected text for a run of identical values joined by ", ", the separator payloadText
// puts between values; repeated(2, "2") gives "2, 2".
QString repeated(int times, const char *item)
{
    QStringList items;
    for (int i = 0; i < times; ++i)
        items.append(QString::fromLatin1(item));
    return items.join(QStringLiteral(", "));
}

// Appends each float's in-memory bytes, so the payload is in host byte order. Eleven floats make
// 44 bytes.
QByteArray floats(std::initializer_list<float> values)
{
    QByteArray bytes;
    for (float value : values)
        bytes.append(reinterpret_cast<const char *>(&value), sizeof value);
    return bytes;
}
} // namespace

class TestDebugJournal : public QObject
{
    Q_OBJECT

    std::unique_ptr<Overmind> overmind;
    std::unique_ptr<ModalRecorder> boxes;
    QTemporaryDir folder;

private slots:
    // createSettingsObjects must run before the lines tests, which call
    // deviceSettings()->setTzOffset.
    void init()
    {
        boxes = std::make_unique<ModalRecorder>();
        overmind = std::make_unique<Overmind>();
        overmind->deviceInfo().initForExecution(0, 0, 256, 256);
        overmind->createSettingsObjects(true);
    }
    // The handler goes first so it cannot be called once the test's captured locals are gone.
    void cleanup()
    {
        FileChooser::clearHandler();
        overmind.reset();
        boxes.reset();
    }

    // type picks how payload bytes are read and count how many values to print. In these rows type
    // 1 reads bytes, 2 reads 16-bit words, 3 reads unsigned 32-bit values, 4 reads 32-bit values
    // followed by text, 5 reads floats and 0 reads code-page text. Type 9 prints nothing.
    void payloads_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("count");
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("text");
        QTest::newRow("bytes") << 1 << 2 << QByteArray("\x1f\x07", 2) << "0x1f (31), 0x7 (7)";
        QTest::newRow("no bytes") << 1 << 0 << QByteArray("\x1f", 1) << "";
        // Words are little-endian: bytes ef be read as 0xbeef, which is 48879.
        QTest::newRow("words") << 2 << 2 << QByteArray("\xef\xbe\x00\x02", 4)
                               << "0xbeef (48879), 0x200 (512)";
        QTest::newRow("unsigned 32")
            << 3 << 1 << QByteArray("\xff\xff\xff\xff", 4) << "0xffffffff (4294967295)";
        // With type 4 the text comes after the values in the payload, yet it is printed first,
        // ahead of ":    ".
        QTest::newRow("text and values")
            << 4 << 1 << QByteArray("\x0a\0\0\0abc", 7) << "abc:    0xa (10)";
        // A count of 0 still prints the text and its separator.
        QTest::newRow("text, no values") << 4 << 0 << QByteArray("abc") << "abc:    ";
        QTest::newRow("floats") << 5 << 2 << floats({1.5f, -0.25f}) << "1.5, -0.25";
        QTest::newRow("code page text") << 0 << 0 << QByteArray::fromHex("d1e1eee9") << "Сбой";
        // Text with no terminator stops at the payload's end, at 46 characters.
        QTest::newRow("text filling the payload")
            << 0 << 0 << QByteArray(46, 'z') << QString(46, 'z');
        QTest::newRow("type 9") << 9 << 3 << QByteArray("\x01\x02\x03", 3) << "";
        // Counts that claim more than the 46 payload bytes hold show what fits.
        QTest::newRow("255 bytes") << 1 << 255 << QByteArray(46, '\x01') << repeated(46, "0x1 (1)");
        // 46 bytes hold 23 words, so a count of 255 is cut to 23. Each word is 0x0101, which is
        // 257.
        QTest::newRow("255 words")
            << 2 << 255 << QByteArray(46, '\x01') << repeated(23, "0x101 (257)");
        // 11 floats fill 44 of the 46 bytes, so the output stops after 11 values.
        QTest::newRow("255 floats")
            << 5 << 255 << floats({2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}) << repeated(11, "2");
        // 11 four-byte values take 44 bytes. The 2 bytes left over become the text printed before
        // the colon.
        QTest::newRow("255 values before a text")
            << 4 << 255 << QByteArray(46, '\x01')
            << QStringLiteral("\x01\x01:    ") + repeated(11, "0x1010101 (16843009)");
    }
    // quint8 keeps 255 in range. The number and fault passed here do not appear in payloadText's
    // output.
    void payloads()
    {
        QFETCH(int, type);
        QFETCH(int, count);
        QFETCH(QByteArray, payload);
        const auto entry = debugEntry(1, 2, quint8(type), quint8(count), payload);
        QTEST(AssertLogView::payloadText(entry), "text");
    }

    // offset is in seconds and goes to setTzOffset. The entry's stored time is UTC.
    void lines_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("line");
        QTest::newRow("UTC") << 0 << 2
                             << "7. Fri 15 Mar 24 12:34:56 > HARD_FAULT : 0x1f (31), 0x7 (7)";
        // 12 * 3600 = 43200 s moves 12:34:56 to 00:34:56 on the next day, so the weekday and day
        // change as well.
        QTest::newRow("+3 h, crossing midnight")
            << 12 * 3600 << 138 << "7. Sat 16 Mar 24 00:34:56 > BATTERY_DATA : 0x1f (31), 0x7 (7)";
        // A fault code with no name is printed as "Unknown (code)".
        QTest::newRow("unknown fault") << 0 << 139
                                       << "7. Fri 15 Mar 24 12:34:56 > Unknown (139) : 0x1f (31), "
                                          "0x7 (7)";
    }
    void lines()
    {
        QFETCH(int, offset);
        QFETCH(int, fault);
        overmind->deviceSettings()->setTzOffset(offset);
        const auto entry = debugEntry(7, quint16(fault), 1, 2, QByteArray("\x1f\x07", 2));
        QTEST(AssertLogView::entryLine(entry), "line");
    }
    // Day and month names follow the program's locale, not the system's (English here).
    void linesNameDaysInTheProgramsLocale()
    {
        overmind->deviceSettings()->setTzOffset(0);
        const auto entry = debugEntry(7, 2, 1, 2, QByteArray("\x1f\x07", 2));
        // QLocale::setDefault affects every QLocale created later in the process, so the old
        // default is saved here. It is restored before QCOMPARE, because a failing compare would
        // return early and leave the Russian default for the tests that follow.
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        const QString line = AssertLogView::entryLine(entry);
        QLocale::setDefault(previous);
        QCOMPARE(line, QString("7. пт 15 мар. 24 12:34:56 > HARD_FAULT : 0x1f (31), 0x7 (7)"));
    }

    // The entry from index 1023 on is the export's last: written, then the file closes.
    void exportEndsAtIndex1023()
    {
        // The handler answers with the path only when the request has a caption. The name has no
        // suffix, so saveDebugJournal adds ".txt" and returns the full name.
        AssertLogView view;
        const QString path = folder.filePath(QStringLiteral("debug"));
        FileChooser::setHandler([&](const FileChooser::Request &request) {
            return QStringList{request.caption.isEmpty() ? QString() : path};
        });
        QCOMPARE(view.saveDebugJournal(), path + ".txt");
        QVERIFY(view.isExporting());
        // Index 1022 arrives while the export is running, so it goes to the file.
        view.debugEntryReceived(1022, debugEntry(1022, 1, 1, 1, QByteArray("\x05", 1)));
        // Entries are on disk while the export still waits for more.
        const auto onDisk = [&path] {
            QFile early(path + ".txt");
            return early.open(QIODevice::ReadOnly) ? early.readAll() : QByteArray();
        };
        // Polled because the write may not happen at once. The file already holds this line before
        // the export ends.
        QTRY_VERIFY(onDisk().startsWith("1022. "));
        // One flipped CRC bit. The file checked below holds only 1022 and 1023, so this entry is
        // not written.
        s_FullDebugJournalEvent broken = debugEntry(5, 1, 1, 1, QByteArray("\x05", 1));
        broken.crc32 ^= 1;
        view.debugEntryReceived(5, broken);
        // Receiving index 1023 writes that entry and then ends the export, as isExporting shows on
        // the next line.
        view.debugEntryReceived(1023, debugEntry(1023, 1, 1, 1, QByteArray("\x06", 1)));
        QVERIFY(!view.isExporting());
        // Index 1024 arrives after the export has closed. It reaches the pane but not the file.
        view.debugEntryReceived(1024, debugEntry(1024, 1, 1, 1, QByteArray("\x07", 1)));

        QFile file(path + ".txt");
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Lines end in "\r\n", so each piece keeps a trailing '\r', and splitting on '\n' leaves
        // an empty last piece. Three pieces therefore mean two written lines.
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.at(0).startsWith("1022. ") && lines.at(0).endsWith("0x5 (5)\r"));
        QVERIFY(lines.at(1).startsWith("1023. ") && lines.at(1).endsWith("0x6 (6)\r"));
        QCOMPARE(lines.at(2), QByteArray());
        const QString pane = view.findChild<QPlainTextEdit *>("ptLog")->toPlainText();
        // Two newlines mean three lines in the pane, the last of them being 1024.
        QCOMPARE(pane.count('\n'), 2);
        QVERIFY(pane.contains(QStringLiteral("1024. ")));
    }

    // "Read log" pressed again: the pane shows the journal the device streams, each entry
    // once, also when the device answers both presses.
    void readAgainShowsEachEntryOnce_data()
    {
        QTest::addColumn<bool>("beforeTheAnswer");
        QTest::newRow("pressed twice before the answer") << true;
        QTest::newRow("pressed again after the answer") << false;
    }

    // In both orders the stream of indices 0 to 2 is delivered twice. The pane must still show
    // exactly three lines, in index order.
    void readAgainShowsEachEntryOnce()
    {
        QFETCH(bool, beforeTheAnswer);
        AssertLogView view;
        auto *read = view.findChild<QPushButton *>(QStringLiteral("pbRead"));
        auto *pane = view.findChild<QPlainTextEdit *>(QStringLiteral("ptLog"));
        QVERIFY(read && pane);
        // Sends indices 0, 1 and 2, each with a one-byte payload of index + 1.
        const auto stream = [&view] {
            for (quint16 index = 0; index < 3; ++index)
                view.debugEntryReceived(index,
                                        debugEntry(index, 1, 1, 1, QByteArray(1, char(index + 1))));
        };
        read->click();
        if (beforeTheAnswer)
            read->click();
        stream();
        if (!beforeTheAnswer)
            read->click();
        stream();
        const QStringList lines = pane->toPlainText().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 3);
        for (int index = 0; index < 3; ++index)
            QVERIFY2(lines.at(index).startsWith(QStringLiteral("%1. ").arg(index)),
                     qPrintable(lines.at(index)));
    }

    // The save dialog asks in Russian: its title, the file name it proposes and its filter.
    void exportAsksInRussian()
    {
        // The Russian translation stays loaded while russian is alive. The isLoaded check stops
        // the text comparisons from running against untranslated strings.
        RussianScreen russian;
        QVERIFY(russian.isLoaded());
        AssertLogView view;
        FileChooser::Request asked;
        // Returning an empty list acts as a cancelled dialog, so saveDebugJournal returns an empty
        // name and nothing is exported.
        FileChooser::setHandler([&](const FileChooser::Request &request) {
            asked = request;
            return QStringList();
        });
        QCOMPARE(view.saveDebugJournal(), QString());
        QCOMPARE(asked.caption, QString("Сохранить журнал отладки"));
        // The proposed file name is the last part of the request's directory.
        QCOMPARE(QFileInfo(asked.directory).fileName(), QString("Журнал отладки"));
        QCOMPARE(asked.filter, QString("Текст (*.txt)"));
    }

    void exportNames_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("written");
        // A ".txt" suffix is matched regardless of case and kept as given. Any other suffix gets
        // ".txt" appended.
        QTest::newRow("upper-case suffix") << "log.TXT"
                                           << "log.TXT";
        QTest::newRow("other suffix") << "log.csv"
                                      << "log.csv.txt";
    }
    void exportNames()
    {
        QFETCH(QString, answer);
        QFETCH(QString, written);
        AssertLogView view;
        FileChooser::setHandler(
            [&](const FileChooser::Request &) { return QStringList{folder.filePath(answer)}; });
        QCOMPARE(view.saveDebugJournal(), folder.filePath(written));
        // The file is checked after one entry arrives, polled because the write may come later.
        view.debugEntryReceived(1, debugEntry(1, 1, 1, 1, QByteArray("\x05", 1)));
        QTRY_VERIFY(QFile::exists(folder.filePath(written)));
    }

    // A file that cannot be opened is reported, and no name is given back to announce.
    void exportFailureIsReported()
    {
        AssertLogView view;
        // The directories in this path do not exist, so opening the file fails.
        const QString path = folder.filePath(QStringLiteral("no/such/dir/debug.txt"));
        FileChooser::setHandler([&](const FileChooser::Request &) { return QStringList{path}; });
        QCOMPARE(view.saveDebugJournal(), QString());
        // Exactly one critical box must be recorded, and the export must not be left running.
        QCOMPARE(boxes->count(QStringLiteral("critical")), 1);
        QVERIFY(!view.isExporting());
    }
};

JOURNAL_TEST_MAIN(TestDebugJournal)
#include "test_debug_journal.moc"
