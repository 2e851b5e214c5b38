/*
 * Tests the login dialog and the helpers around it: scrambling of the stored password, the input
 * filters of the login and password fields, the credentials kept in QSettings across shows, and
 * the handling of login results. It also checks the keyboard-layout helpers, the loader
 * percentage, the settings-version warning and the device clock check in Overmind. Each test
 * starts from empty default QSettings, because the remembered login and password live there and
 * would carry over between tests. Message boxes are caught by ModalRecorder, so no test waits on a
 * modal dialog.
 */
#include "app/KeyboardLayoutWatcher.h"
#include "app/Loader.h"
#include "app/LoginWidget.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "link/Records.h"
#include "pages/settings/DateTimeSettings.h"
#include "support/ModalRecorder.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

namespace {
// Packs a date into BCD bytes, year less 2000 high, then month, then day: bcdDate(2026, 12, 31)
// gives 0x26, 0x12 and 0x31, so 0x261231.
quint32 bcdDate(int year, int month, int day)
{
    auto bcd = [](int v) { return quint32((v / 10) << 4 | (v % 10)); };
    return bcd(year - 2000) << 16 | bcd(month) << 8 | bcd(day);
}

// Same BCD packing for a time of day: bcdTime(23, 59, 50) gives 0x235950.
quint32 bcdTime(int hour, int minute, int second)
{
    auto bcd = [](int v) { return quint32((v / 10) << 4 | (v % 10)); };
    return bcd(hour) << 16 | bcd(minute) << 8 | bcd(second);
}
} // namespace

class TestLoginWidget : public QObject
{
    Q_OBJECT
private slots:
    // Clears the default settings so a login or password remembered by one test never fills the
    // fields of the next.
    void init() { QSettings().clear(); }

    // The rows cover a password longer than its login, so the key has to repeat, a multi-byte
    // UTF-8 character, and an empty password.
    void scrambling_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("login");
        QTest::newRow("key repeats") << "longpassword1"
                                     << "ab";
        QTest::newRow("punctuation") << "p@ss_№1"
                                     << "admin";
        QTest::newRow("empty password") << ""
                                        << "admin";
    }
    void scrambling()
    {
        QFETCH(QString, password);
        QFETCH(QString, login);
        const QString stored = LoginWidget::encrypt(password, login);
        // The scrambled text must decode to exactly as many bytes as the UTF-8 password; for
        // "p@ss_№1" that is nine bytes, not seven, because № takes three bytes in UTF-8.
        QCOMPARE(QByteArray::fromBase64(stored.toLatin1()).size(), password.toUtf8().size());
        // Decrypting with the same login must give the password back, the empty one included.
        QCOMPARE(LoginWidget::decrypt(stored, login), password);
    }

    void scramblingIsXorWithTheRepeatedLogin()
    {
        // 'a'^'a' = 0, 'b'^'b' = 0, 'c'^'a' = 2
        QCOMPARE(LoginWidget::encrypt("abc", "ab"),
                 QString::fromLatin1(QByteArray("\0\0\2", 3).toBase64()));
    }

    // The login field drops upper-case letters and keeps at most 63 characters; the password field
    // drops spaces, slashes, backslashes and double quotes.
    void fieldsRefuseWhatTheDeviceCannotTake()
    {
        LoginWidget dialog;
        auto *login = dialog.findChild<QLineEdit *>("leLogin");
        auto *password = dialog.findChild<QLineEdit *>("lePassword");
        QTest::keyClicks(login, "AdMin");
        // "AdMin" loses A and M, leaving "din".
        QCOMPARE(login->text(), QString("din"));
        QTest::keyClicks(password, "a b/c\\d\"e");
        QCOMPARE(password->text(), QString("abcde"));
        login->clear();
        QTest::keyClicks(login, QString(70, 'x'));
        QCOMPARE(login->text().size(), 63);
    }

    // The forgot-password button is enabled only while the login field holds some text.
    void forgotButtonFollowsTheLogin()
    {
        LoginWidget dialog;
        auto *login = dialog.findChild<QLineEdit *>("leLogin");
        auto *forgot = dialog.findChild<QPushButton *>("pbForgotPassword");
        login->setText("a");
        QVERIFY(forgot->isEnabled());
        login->clear();
        QVERIFY(!forgot->isEnabled());
    }

    void rememberedCredentials()
    {
        Overmind overmind;
        LoginWidget dialog;
        auto *login = dialog.findChild<QLineEdit *>("leLogin");
        auto *password = dialog.findChild<QLineEdit *>("lePassword");
        auto *remember = dialog.findChild<QCheckBox *>("cbRememberPassword");
        dialog.show();
        login->setText("installer");
        password->setText("s3cret!");
        remember->setChecked(true);
        QSignalSpy success(&dialog, &LoginWidget::loginSuccess);
        // A first argument of 0 is a success here; the third becomes the access level, and the
        // dialog hides itself and emits loginSuccess once.
        dialog.onLoginResult(0, 4, 2);
        QCOMPARE(success.count(), 1);
        QCOMPARE(dialog.accessLevel(), 2);
        QVERIFY(!dialog.isVisible());
        QSettings settings;
        // With remember ticked, the login goes to "lastlogin" in plain text and the password is
        // stored scrambled with the login as key.
        QCOMPARE(settings.value("lastlogin").toString(), QString("installer"));
        QCOMPARE(settings.value("password").toString(),
                 LoginWidget::encrypt("s3cret!", "installer"));

        login->clear();
        password->clear();
        // Showing the dialog again fills both fields from the settings, decrypting the stored
        // password.
        dialog.show();
        QCOMPARE(login->text(), QString("installer"));
        QCOMPARE(password->text(), QString("s3cret!"));

        // The factory password is kept in plain text and shown as it is.
        settings.setValue("password", "vorte");
        dialog.hide();
        dialog.show();
        QCOMPARE(password->text(), QString("vorte"));

        // Unticking remember and logging in again removes both keys, so the next show leaves the
        // login empty and the box unticked.
        remember->setChecked(false);
        dialog.onLoginResult(0, 4, 2);
        QVERIFY(!settings.contains("lastlogin"));
        QVERIFY(!settings.contains("password"));
        dialog.show();
        QVERIFY(login->text().isEmpty());
        QVERIFY(!remember->isChecked());
    }

    void emptyLoginWithRememberStoresNoPassword()
    {
        Overmind overmind;
        LoginWidget dialog;
        dialog.findChild<QLineEdit *>("lePassword")->setText("abc");
        dialog.findChild<QCheckBox *>("cbRememberPassword")->setChecked(true);
        // The login field is left empty here, so nothing is stored as the password, yet the
        // remember choice itself is still saved as true.
        dialog.onLoginResult(0, 0, 2);
        QSettings settings;
        QVERIFY(!settings.contains("password"));
        QVERIFY(settings.value("rememberpassword").toBool());
    }

    void failedAndDeniedLogins()
    {
        Overmind overmind;
        ModalRecorder boxes;
        LoginWidget dialog;
        auto *password = dialog.findChild<QLineEdit *>("lePassword");
        password->setText("bad");
        QSignalSpy success(&dialog, &LoginWidget::loginSuccess);
        // A first argument of 1 clears the password field and puts the wrong-password hint in its
        // placeholder, with no message box.
        dialog.onLoginResult(1, 0, 2);
        QVERIFY(password->text().isEmpty());
        QCOMPARE(password->placeholderText(), LoginWidget::tr("Wrong password"));
        // An access level of 0 is refused with an "Access denied" warning, and loginSuccess is
        // never emitted by either call.
        dialog.onLoginResult(0, 0, 0);
        QCOMPARE(boxes.count("warning"), 1);
        QCOMPARE(boxes.seen.at(0).title, LoginWidget::tr("Access denied"));
        QCOMPARE(success.count(), 0);
    }

    // Layout names map to short codes; the rows show that the first two digits do not affect the
    // result and that a name with no known mapping gives "unknown".
    void keyboardLayouts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("code");
        QTest::newRow("russian") << "00000419"
                                 << "ru";
        QTest::newRow("russian typewriter") << "00010419"
                                            << "ru";
        QTest::newRow("first two digits ignored") << "F0000409"
                                                  << "us";
        QTest::newRow("dvorak") << "00010409"
                                << "dv";
        QTest::newRow("unknown") << "00000499"
                                 << "unknown";
    }
    void keyboardLayouts()
    {
        QFETCH(QString, name);
        QFETCH(QString, code);
        QCOMPARE(KeyboardLayoutWatcher::layoutCode(name), code);
    }

    void inputLocalesMapToLayoutNames()
    {
        // The reverse mapping turns an input locale into its eight-digit layout name.
        QCOMPARE(KeyboardLayoutWatcher::layoutName(QLocale(QLocale::Russian, QLocale::Russia)),
                 QString("00000419"));
        QCOMPARE(
            KeyboardLayoutWatcher::layoutName(QLocale(QLocale::English, QLocale::UnitedKingdom)),
            QString("00000809"));
        QCOMPARE(
            KeyboardLayoutWatcher::layoutName(QLocale(QLocale::English, QLocale::UnitedStates)),
            QString("00000409"));
    }

    // The dialog stays alive between log-ins and watches the layout only while shown.
    void layoutShownWhileTheDialogIsShown()
    {
        // The expected label text is worked out from the layout active when the test runs, so the
        // test does not depend on the machine's layout.
        const QString current =
            KeyboardLayoutWatcher::layoutCode(KeyboardLayoutWatcher::currentLayoutName());
        LoginWidget dialog;
        auto *label = dialog.findChild<QLabel *>("lblKeyboardLayout");
        QVERIFY(label);
        dialog.show();
        // QTRY_COMPARE is used because the label may be filled after the show event, and the
        // second show checks the dialog picks the layout up again after being hidden.
        QTRY_COMPARE(label->text(), current);
        dialog.hide();
        dialog.show();
        QTRY_COMPARE(label->text(), current);
    }

    void loadPercent_data()
    {
        QTest::addColumn<int>("done");
        QTest::addColumn<int>("total");
        QTest::addColumn<unsigned>("percent");
        // The percentage is truncated: 3 * 100 / 7 is 42.86, expected as 42; a total of 0 gives 0
        // rather than a division by zero.
        QTest::newRow("3 of 7") << 3 << 7 << 42u;
        QTest::newRow("7 of 7") << 7 << 7 << 100u;
        QTest::newRow("total 0") << 5 << 0 << 0u;
    }
    void loadPercent()
    {
        QFETCH(int, done);
        QFETCH(int, total);
        QFETCH(unsigned, percent);
        QCOMPARE(Loader::percent(quint16(done), quint16(total)), percent);
    }

    void settingsVersionWarning()
    {
        Overmind overmind;
        ModalRecorder boxes;
        // With every second element set to 1 all entries agree and no box appears; changing one
        // entry's second element makes exactly one warning naming that section.
        s_SettingsVersions versions{};
        for (auto &pair : versions.versions)
            pair[1] = 1;
        overmind.checkSettingsVersions(versions);
        QCOMPARE(boxes.seen.size(), 0);
        versions.versions[3][1] = 2; // byte 7: iButton
        overmind.checkSettingsVersions(versions);
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen.at(0).text,
                 Overmind::tr("Compatibility errors found in:\n%1").arg(Overmind::tr("iButton")));
    }

    void deviceClockCheckUsesWholeDateTimes()
    {
        ModalRecorder boxes;
        Overmind overmind;
        MainWindow window;
        overmind.setMainWindow(&window);
        overmind.createSettingsObjects(true);
        // The device time is built from the current UTC time, so each offset below is measured
        // from the same moment.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        auto check = [&](const QDateTime &device) {
            u_DateSTM32F4xx date{};
            u_TimeSTM32F4xx time{};
            date.value = bcdDate(device.date().year(), device.date().month(), device.date().day());
            time.value =
                bcdTime(device.time().hour(), device.time().minute(), device.time().second());
            overmind.checkDeviceTime(date, time);
        };
        // Three seconds behind is within tolerance and raises no box, while 130 seconds behind
        // raises one.
        check(now.addSecs(-3));
        QCOMPARE(boxes.seen.size(), 0);
        check(now.addSecs(-3)); // the same words are not compared again
        check(now.addSecs(-130));
        QCOMPARE(boxes.seen.size(), 1);
        check(now.addDays(-1).addSecs(10)); // a day behind is wrong even at the same hour
        QCOMPARE(boxes.seen.size(), 2);
        // DateTimeSettings::decode reads the BCD words back as a UTC date and time, so 0x261231
        // with 0x235950 becomes 2026-12-31 23:59:50.
        QVERIFY(DateTimeSettings::decode(bcdDate(2026, 12, 31), bcdTime(23, 59, 50)) ==
                QDateTime(QDate(2026, 12, 31), QTime(23, 59, 50), Qt::UTC));
    }
};

QTEST_MAIN(TestLoginWidget)
#include "test_login_widget.moc"
