/*
 * Qt Test cases for the application's dialogs. MessageDialog and MessageBoxU are answered through
 * a ModalRecorder, which replies to each modal request and keeps what it was shown in `seen`.
 * AboutDialog is checked for its typed key sequences, for closing on Esc and Enter, and for its
 * version and build texts.
 */
#include "app/AboutDialog.h"
#include "app/MessageBoxU.h"
#include "app/MessageDialog.h"
#include "app/Overmind.h"
#include "support/ModalRecorder.h"

#include <QLabel>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

class TestDialogs : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the recorder's answer and the result exec() must return. An answer past the
    // three buttons (7) comes back as -1, the same as a closed box.
    void messageDialogReturnsButtonPosition_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("result");
        QTest::newRow("second") << 1 << 1;
        QTest::newRow("closed") << -1 << -1;
        QTest::newRow("out of range") << 7 << -1;
    }
    void messageDialogReturnsButtonPosition()
    {
        QFETCH(int, answer);
        QFETCH(int, result);
        // While the recorder lives it answers every modal box, so exec() returns without a user.
        ModalRecorder boxes;
        boxes.reply = [answer](const ModalAnswerer::Request &) { return answer; };
        MessageDialog dialog;
        dialog.setTitle("Viewing cofiguration file");
        dialog.setText("Continue?");
        dialog.addButton("In the current window");
        dialog.addButton("In a new window");
        dialog.addButton("Cancel");
        QCOMPARE(dialog.exec(), result);
        // The buttons reach the box in the order they were added, so answer 1 is "In a new
        // window".
        QCOMPARE(boxes.seen.at(0).buttons,
                 (QStringList{"In the current window", "In a new window", "Cancel"}));
    }

    void questionReturnsPressedButton()
    {
        ModalRecorder boxes;
        boxes.reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::No); };
        QCOMPARE(MessageBoxU::question("Sure?", "Attention", QMessageBox::Yes | QMessageBox::No),
                 QMessageBox::No);
        QCOMPARE(boxes.seen.at(0).title, QString("Attention"));
        QCOMPARE(boxes.seen.at(0).standardButtons, int(QMessageBox::Yes | QMessageBox::No));
    }

    void aboutKeySequences()
    {
        // The Overmind lets the test read debug mode, which the sequences turn on and off.
        Overmind overmind;
        AboutDialog about;
        QSignalSpy show(&about, &AboutDialog::showDebugTab);
        QSignalSpy hide(&about, &AboutDialog::hideDebugTab);
        QTest::keyClicks(&about, "x71946283");
        QCOMPARE(show.count(), 1);
        QVERIFY(overmind.isDebugMode());
        QTest::keyClicks(&about, "71946283");
        QCOMPARE(show.count(), 2);
        QTest::keyClicks(&about, "7194x6283");
        QCOMPARE(show.count(), 2);
        // A sequence begun in one box may end in the next.
        QTest::keyClicks(&about, "0517");
        AboutDialog second;
        QSignalSpy hideSecond(&second, &AboutDialog::hideDebugTab);
        // Only the second box emits hideDebugTab here; the first box's spy stays at 0.
        QTest::keyClicks(&second, "9362");
        QCOMPARE(hideSecond.count(), 1);
        QVERIFY(!overmind.isDebugMode());
        QCOMPARE(hide.count(), 0);
    }

    // The box reads keys for its service sequences, yet closes on Esc and Enter like any box.
    void aboutClosesOnEscapeAndEnter_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    void aboutClosesOnEscapeAndEnter()
    {
        QFETCH(int, key);
        AboutDialog about;
        about.show();
        // Waiting until the window is exposed lets the key reach a shown box.
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        QTest::keyClick(&about, Qt::Key(key));
        QVERIFY(!about.isVisible());
    }

    void aboutTexts()
    {
        QCOMPARE(AboutDialog::buildText(), QString("5265 "));
        QCOMPARE(AboutDialog::buildDateText("Apr  4 2026"), QString("Sat Apr 4 2026"));
        AboutDialog about;
        QCOMPARE(about.findChild<QLabel *>("lblVersion")->text(), QString("1.3"));
        // The program's locale names the day and month, not the system's (English here).
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        const QString russian = AboutDialog::buildDateText("Apr  4 2026");
        // The default locale is restored before the compare, so a failure does not leave Russian
        // set for later tests.
        QLocale::setDefault(previous);
        QCOMPARE(russian, QString("сб апр. 4 2026"));
    }
};

QTEST_MAIN(TestDialogs)
#include "test_dialogs.moc"
