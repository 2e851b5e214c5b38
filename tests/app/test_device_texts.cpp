/*
 * Exercises the program's text helpers with Qt Test: the device type name table, serial number
 * text and its reverse, version and phone number text, the UTF-8 byte budget kept on names in a
 * QLineEdit and a QPlainTextEdit, the checked mask of a combo box, output group names, the IP
 * channel budget and the limits DeviceInfo takes for an execution. Each data-driven check pairs a
 * _data slot that declares columns and rows with a slot of the same name that reads one row at a
 * time through QFETCH. The limit checks drive real widgets with key events, so their results
 * depend on the order in which edits, signals and the limit run.
 */
#include "app/DeviceInfo.h"
#include "app/DeviceTexts.h"
#include "app/DeviceTypeNames.h"
#include "app/Overmind.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>

#include <QTest>

class TestDeviceTexts : public QObject
{
    Q_OBJECT
private slots:
    void deviceTypeNames_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << QString("Korvel GSM - радиоканальный модуль");
        QTest::newRow("2") << 2 << QString("Tarvo-T02");
        QTest::newRow("8") << 8 << QString("Korvel GSM Р исп. 0 Основной модуль");
        // Codes 17, 33 and 60 have no name in the table, so an empty QString is expected for them.
        QTest::newRow("17 empty") << 17 << QString();
        QTest::newRow("33 empty") << 33 << QString();
        QTest::newRow("35") << 35 << QString("Korvel GSM Р исп. 1 Основной модуль");
        QTest::newRow("57") << 57 << QString("Tarvo-T57");
        QTest::newRow("60 empty") << 60 << QString();
        QTest::newRow("66") << 66 << QString("Tarvo-T66");
        QTest::newRow("68") << 68 << QString("Korvel LTE исп. 01 Радиоканальный модуль СС1310");
        QTest::newRow("73") << 73 << QString("Tarvo-T73");
    }
    void deviceTypeNames()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        initDeviceTypeNames();
        // Indexes the global table directly, so every code listed in the rows must lie inside it.
        QCOMPARE(::deviceTypeNames[code], name);
    }

    void serialNumbers_data()
    {
        QTest::addColumn<quint32>("number");
        QTest::addColumn<QString>("text");
        // The text is 80000000 plus the low 24 bits of the number: 0x12345 is 74565, giving
        // 80074565.
        QTest::newRow("0") << 0u << "80000000";
        QTest::newRow("1") << 1u << "80000001";
        QTest::newRow("0x12345") << 0x12345u << "80074565";
        // 0xABFFFFFF keeps 0xFFFFFF = 16777215, and 80000000 + 16777215 = 96777215, the highest
        // text a device can have.
        QTest::newRow("top byte ignored") << 0xABFFFFFFu << "96777215";
    }
    void serialNumbers()
    {
        QFETCH(quint32, number);
        QFETCH(QString, text);
        QCOMPARE(serialNumberText(number), text);
        // Shown back as the device's number, as the other tabs show it.
        QCOMPARE(shownSerialNumber(text), QString::number(number & 0xFFFFFFu));
    }

    // Texts that are no serial number of a device stay as they are.
    void shownSerialNumberKeepsOtherTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("no device") << "0";
        // Lies below 80000000, so it holds no device number.
        QTest::newRow("below the base") << "79999999";
        // One past 80000000 + 2^24 - 1, so it holds no 24-bit number.
        QTest::newRow("beyond 24 bits") << "96777216";
        QTest::newRow("not a number") << "8151428x";
    }
    void shownSerialNumberKeepsOtherTexts()
    {
        QFETCH(QString, text);
        QCOMPARE(shownSerialNumber(text), text);
    }

    void versions()
    {
        // The minor part is padded to two digits: 1 and 5 give 1.05, and a QVersionNumber with no
        // minor part counts it as 0.
        QCOMPARE(versionText(1, 5), QString("1.05"));
        QCOMPARE(versionText(1, 12), QString("1.12"));
        QCOMPARE(versionText(2, 0), QString("2.00"));
        QCOMPARE(versionNumberText(QVersionNumber(1, 3)), QString("1.03"));
        QCOMPARE(versionNumberText(QVersionNumber(2)), QString("2.00"));
    }

    void phoneNumbers_data()
    {
        QTest::addColumn<QString>("in");
        QTest::addColumn<QString>("out");
        // An eleven-digit number led by 8 or 7 gets +7 in front of its other ten digits; a number
        // that already has a plus, or is short, is left as it is.
        QTest::newRow("8 prefix") << "89161234567"
                                  << "+79161234567";
        QTest::newRow("7 prefix") << "79161234567"
                                  << "+79161234567";
        QTest::newRow("plus stays") << "+7916"
                                    << "+7916";
        QTest::newRow("short") << "1234"
                               << "1234";
    }
    void phoneNumbers()
    {
        QFETCH(QString, in);
        QFETCH(QString, out);
        QCOMPARE(normalizePhoneNumber(in), out);
    }

    void utf8BytesLeft_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("left");
        // The room is 63 bytes: an empty name leaves all of it, and 21 Cyrillic letters of two
        // UTF-8 bytes each use 42, leaving 21.
        QTest::newRow("empty") << QString() << 63;
        QTest::newRow("62 ascii") << QString(62, 'a') << 1;
        QTest::newRow("63 ascii") << QString(63, 'a') << 1;
        // A name past the room reports 0 rather than a negative count.
        QTest::newRow("64 ascii") << QString(64, 'a') << 0;
        QTest::newRow("21 cyrillic") << QString(21, QChar(0x0416)) << 21;
    }
    void utf8BytesLeft()
    {
        QFETCH(QString, text);
        QFETCH(int, left);
        QCOMPARE(Overmind::utf8BytesLeft(text), left);
    }

    void limitUtf8Length()
    {
        QLineEdit edit("abc");
        edit.setCursorPosition(2);
        // A text that fits returns true and leaves both the text and the cursor untouched.
        QVERIFY(Overmind::limitUtf8Length(edit.text(), &edit));
        QCOMPARE(edit.text(), QString("abc"));
        QCOMPARE(edit.cursorPosition(), 2);
        const QString cyrillic(10, QChar(0x0416)); // 20 bytes: 43 more bytes may follow
        QVERIFY(Overmind::limitUtf8Length(cyrillic, &edit));
        // 64 bytes exceed the room, and with no widget to act on, the call reports false even for
        // a one-letter text.
        QVERIFY(!Overmind::limitUtf8Length(QString(64, 'a'), &edit));
        QVERIFY(!Overmind::limitUtf8Length("x", nullptr));

        // After a long Cyrillic name typed, a longer Latin name the program puts in is
        // shown whole.
        edit.clear();
        // textEdited fires only for user edits, so the limit here runs on typed keys and not on
        // the setText below.
        QObject::connect(&edit, &QLineEdit::textEdited, &edit,
                         [&edit](const QString &text) { Overmind::limitUtf8Length(text, &edit); });
        for (int i = 0; i < 40; ++i)
            QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString(QChar(0x0416)),
                                Qt::NoModifier);
        // Each letter is two bytes, so 31 of them make 62; a 32nd would reach 64 and is taken
        // back, as are the rest of the 40.
        QCOMPARE(edit.text(), QString(31, QChar(0x0416)));
        const QString latin = QStringLiteral("Warehouse north gate and loading dock 2");
        // The 39-letter text would be cut if typing had left a 31-letter cap on the line, since no
        // limit runs on setText.
        edit.setText(latin);
        QCOMPARE(edit.text(), latin);
    }

    // A name typed or pasted into, in a line or in a text box: the limit takes back only what
    // the edit put in, from its end, never a letter that was there before, and the cursor
    // stays before the letters that followed it; a name over the room stays as it was.
    void limitUtf8LengthTakesBackOnlyTheEdit_data()
    {
        QTest::addColumn<QString>("held");
        QTest::addColumn<int>("room");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("fits");
        const QChar zhe(0x0416);
        const QString over = QString(31, zhe) + QLatin1Char('a'); // 63 bytes, room 62
        const QString full(31, zhe);                              // 62 bytes
        // Over the room, an added letter is taken back and the call still reports false, since
        // what remains is the held name that did not fit.
        QTest::newRow("letter typed in the middle of a name over the room")
            << over << 62 << 5 << "b" << false << over << false;
        QTest::newRow("letter typed at the end of a name over the room")
            << over << 62 << -1 << "b" << false << over << false;
        QTest::newRow("two-byte letter typed in the middle of a name over the room")
            << over << 62 << 5 << QString(zhe) << false << over << false;
        // At exactly 62 bytes any added letter, even a one-byte one, is taken back and the name
        // still fits, so true.
        QTest::newRow("letter typed in the middle of a name at the room")
            << full << 62 << 5 << "b" << false << full << true;
        QTest::newRow("letter typed at the end of a name at the room")
            << full << 62 << -1 << "b" << false << full << true;
        QTest::newRow("pasted into a name over the room")
            << over << 62 << 5 << "xyz" << true << over << false;
        QTest::newRow("pasted past the room at the end")
            << "abc" << 63 << -1 << QString(40, zhe) << true << "abc" + QString(30, zhe) << true;
        QTest::newRow("pasted past the room in the middle")
            << QString(20, 'a') << 63 << 10 << QString(30, zhe) << true
            << QString(10, 'a') + QString(21, zhe) + QString(10, 'a') << true;
        QTest::newRow("typed past the room one letter after another")
            << QString(60, 'a') << 63 << -1 << QString(3, zhe) << false << QString(60, 'a') + zhe
            << true;
        QTest::newRow("letter typed at the start of a name at the room")
            << full << 62 << 0 << "b" << false << full << true;
    }
    void limitUtf8LengthTakesBackOnlyTheEdit()
    {
        QFETCH(QString, held);
        QFETCH(int, room);
        QFETCH(int, cursor);
        QFETCH(QString, typed);
        QFETCH(bool, pasted);
        QFETCH(QString, shown);
        QFETCH(bool, fits);
        // A cursor of -1 in the rows stands for the end of the held name.
        const int at = cursor < 0 ? held.size() : cursor;
        // Each letter goes in as a key click carrying only its text, which the widget inserts as
        // if typed, so the limit runs once per letter.
        const auto type = [&typed](QWidget *field) {
            for (const QChar letter : typed)
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(letter),
                                    Qt::NoModifier);
        };
        QLineEdit edit;
        bool fitted = true;
        // Connected before setText, so the held name itself goes through the limit, which must
        // leave a name over the room as it is; fitted keeps the last call's answer.
        QObject::connect(&edit, &QLineEdit::textChanged, &edit, [&](const QString &text) {
            fitted = Overmind::limitUtf8Length(text, &edit, room);
        });
        edit.setText(held);
        edit.setCursorPosition(at);
        if (pasted)
            edit.insert(typed);
        else
            type(&edit);
        QCOMPARE(edit.text(), shown);
        QCOMPARE(fitted, fits);
        // The cursor must sit just before the letters that followed the insertion point: for the
        // middle paste, 41 - (20 - 10) = 31.
        QCOMPARE(edit.cursorPosition(), shown.size() - (held.size() - at));

        // The same rows run on a text box, whose overload reads the text from the box; here the
        // slot is connected after the held name is set and fitted is reset, so only the edit is
        // judged.
        QPlainTextEdit box;
        box.setPlainText(held);
        fitted = true;
        QObject::connect(&box, &QPlainTextEdit::textChanged, &box,
                         [&] { fitted = Overmind::limitUtf8Length(&box, room); });
        QTextCursor place = box.textCursor();
        place.setPosition(at);
        box.setTextCursor(place);
        if (pasted)
            box.insertPlainText(typed);
        else
            type(&box);
        QCOMPARE(box.toPlainText(), shown);
        QCOMPARE(fitted, fits);
        QCOMPARE(box.textCursor().position(), shown.size() - (held.size() - at));
    }

    void checkedMaskAndOutputGroups()
    {
        QComboBox box;
        auto *model = new QStandardItemModel(&box);
        for (int i = 0; i < 16; ++i) {
            auto *item = new QStandardItem(QString::number(i + 1));
            // Items 1, 3 and 16 are checked, which set bits 0, 2 and 15: 0x0001 + 0x0004 + 0x8000
            // = 0x8005.
            item->setCheckState(i == 0 || i == 2 || i == 15 ? Qt::Checked : Qt::Unchecked);
            model->appendRow(item);
        }
        box.setModel(model);
        QCOMPARE(Overmind::checkedMask(&box), quint16(0x8005));

        Overmind overmind;
        overmind.setOutputGroupCount(16);
        // Group numbers are zero-based: with 16 groups, 16 is out of range, so its name is dropped
        // and reads back empty.
        overmind.setOutputGroupName(1, "Gate");
        overmind.setOutputGroupName(16, "ignored");
        QCOMPARE(overmind.outputGroupName(1), QString("Gate"));
        QCOMPARE(overmind.outputGroupName(16), QString());
        QComboBox groups;
        overmind.fillOutputGroupCombo(&groups);
        QCOMPARE(groups.count(), 16);
        // Each combo entry is the group's index plus one, a dot and its name, so index 1 reads 2.
        // Gate.
        QCOMPARE(groups.itemText(1), QString("2. Gate"));
    }

    void ipChannelBudget()
    {
        Overmind overmind;
        // Counts are kept per first argument and added up; 1 and 2 still leave a free channel.
        overmind.changeIpChannelCount(0, 1);
        overmind.changeIpChannelCount(1, 2);
        QVERIFY(overmind.hasFreeIpChannel());
        // Taking the 2 back and adding the same again gives 2 and 2, which leave none.
        overmind.changeIpChannelCount(1, -2);
        overmind.changeIpChannelCount(0, 1);
        overmind.changeIpChannelCount(1, 2);
        QVERIFY(!overmind.hasFreeIpChannel());
    }

    void deviceInfoLimits()
    {
        DeviceInfo info;
        // A fresh DeviceInfo starts at execution 3.
        QCOMPARE(info.execution(), 3);
        info.initForExecution(2, 4, 256, 256);
        QCOMPARE(info.maxSensors(), 50);
        QCOMPARE(info.partitionCount(), 17);
        info.initForExecution(5, 1, 256, 256);
        QCOMPARE(info.execution(), 5);
        QCOMPARE(info.maxSensors(), 50); // an unknown execution keeps the limits
        // init with these arguments sets the execution to 0 and the sensor limit to 100.
        info.init(1, 2, 0x0102, 0x0103);
        QCOMPARE(info.execution(), 0);
        QCOMPARE(info.maxSensors(), 100);
        // Partition 6 counts as taken and 7 as free, asked of the class without any object.
        QVERIFY(DeviceInfo::isPartitionTaken(6));
        QVERIFY(!DeviceInfo::isPartitionTaken(7));
        // Bits of the second word are numbered from 64: its bit 63 becomes 127, after bits 0 and 2
        // of the first.
        QCOMPARE(bitNumbers(0x5, quint64(1) << 63), (QList<int>{0, 2, 127}));
    }
};

// QTEST_MAIN supplies main and runs every private slot; the moc include builds the meta-object for
// the class declared in this file, which Q_OBJECT needs to link.
QTEST_MAIN(TestDeviceTexts)
#include "test_device_texts.moc"
