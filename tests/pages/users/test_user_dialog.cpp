/*
 * Drives UserAddDialog through Qt Test to check how it validates, normalizes and saves a user's
 * settings in add, edit and view modes. DialogFixture builds an Overmind whose user model holds
 * users 0 and 1, opens one dialog on a UserSettings object and feeds it scripted Steps. Check
 * boxes and combo boxes are set directly, while line edits get real key events through typeText.
 * Each test reads the result back from the dialog's widgets, the accepted and cancelled signals,
 * the texts ModalRecorder collected, or the UserSettings the dialog wrote. Several tests rewrite a
 * user record in the model while the dialog is open, to see the dialog react to the model's data
 * at that moment rather than at opening.
 */
#include "app/ContentAwareLineEdit.h"
#include "app/Overmind.h"
#include "pages/users/UserAddDialog.h"
#include "pages/users/UserModel.h"
#include "support/ModalRecorder.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <cstring>

namespace {

// QTest types Latin-1 only; other letters go in as key events that carry their text.
void typeText(QWidget *widget, const QString &text)
{
    // Code points below 0x80 go through keyClick, so everything from 0x80 up, the upper half of
    // Latin-1 included, takes the key event path that carries the character as text.
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, c.toLatin1());
        } else {
            // With Key_unknown and the character as the event text, the line edit inserts that
            // text itself; a press and a release are both sent so the widget sees one whole
            // keystroke.
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        }
    }
}
// One scripted edit: apply finds the control by its object name and reads the input according to
// the control's type.
struct Step
{
    // Object name; a check box takes "1" or "0", a combo box the row, "-" empties a line edit.
    QString control;
    QString input;
};
using Steps = QList<Step>;

// Expected messages go through UserAddDialog's translation context, so the tests compare against
// the text the dialog itself produces under the installed translator, or the source text when none
// is installed.
QString dialogText(const char *text)
{
    return UserAddDialog::tr(text);
}

// The record is read only after writeToDevice has run on the user, and every user these tests put
// into the model passes through here first.
s_ExtMemDataUser sealed(UserSettings &user)
{
    user.writeToDevice();
    return user.record();
}
} // namespace
// Registers the list type with the meta-type system, which QTest::addColumn<Steps> and QFETCH need
// to keep it in the test data table.
Q_DECLARE_METATYPE(Steps)

// A controller whose user table holds an administrator 0, "Ivan" (login ivan, phone
// +79031112233) and the user under test, number 5.
struct DialogFixture
{
    // Declared first, so it is destroyed last among the fields; the destructor body deletes the
    // dialog before any field goes, so the dialog never outlives the model it reads.
    Overmind overmind;
    // Its seen list holds message texts raised while the fixture lives; tests expect it empty on a
    // silent save and one entry on a refusal.
    ModalRecorder boxes;
    // The user handed to the most recent open call.
    UserSettings *edited = nullptr;
    // Guarded pointer: it turns null once the dialog is destroyed, which is how tests see the
    // dialog close itself after a save or a cancel.
    QPointer<UserAddDialog> dialog;

    DialogFixture()
    {
        // Device information and the settings objects are set up before any user is written into
        // the model.
        overmind.deviceInfo().init(0, 0, 0, 0);
        overmind.createSettingsObjects(true);
        // User 0 gets administrator rights, a login and a password; user 1 gets the name, login
        // and phone that the uniqueness rows of the tests collide with.
        UserSettings admin(nullptr, 0);
        admin.setName("Administrator");
        admin.setLogin("admin");
        admin.setPasswordText("vorte");
        admin.setPhone("79161234567");
        admin.setAdmin(true);
        users()->userSettings(0, sealed(admin));
        UserSettings ivan(nullptr, 1);
        ivan.setName("Ivan");
        ivan.setLogin("ivan");
        ivan.setPhone("79031112233");
        users()->userSettings(1, sealed(ivan));
    }

    // If the dialog already deleted itself the pointer is null and the delete does nothing.
    ~DialogFixture() { delete dialog.data(); }

    // Users live in the Overmind's model; every test reads and writes them through it.
    UserModel *users() { return overmind.userModel(); }

    // Returns the model's own object for that id, not the local argument, so a dialog opened on it
    // works on the user the model holds.
    UserSettings *addStored(UserSettings &user)
    {
        users()->userSettings(user.id(), sealed(user));
        return users()->userById(user.id());
    }

    // Shown without exec, so the test keeps control and drives the dialog while it is open; the
    // fixture's destructor deletes it if it has not deleted itself.
    UserAddDialog *open(UserSettings *user, int mode)
    {
        edited = user;
        dialog = new UserAddDialog(user, mode);
        dialog->show();
        return dialog;
    }

    // Searches all descendants by object name and returns null when no child of that type has the
    // name.
    template <typename T> T *child(const QString &name) { return dialog->findChild<T *>(name); }
    ContentAwareLineEdit *edit(const QString &name) { return child<ContentAwareLineEdit>(name); }
    QPushButton *ok() { return child<QPushButton>("pbOk"); }

    // Check box, then combo box, then line edit: the first type with a child of that name wins, so
    // a name must not be shared across these types.
    void apply(const Steps &steps)
    {
        for (const Step &step : steps) {
            if (auto *box = child<QCheckBox>(step.control)) {
                // Any input other than "1" unchecks.
                box->setChecked(step.input == "1");
                continue;
            }
            if (auto *combo = child<QComboBox>(step.control)) {
                // The input is the row number; text that is no number converts to row 0.
                combo->setCurrentIndex(step.input.toInt());
                continue;
            }
            ContentAwareLineEdit *line = edit(step.control);
            // A name that matches no control fails the test with that name; the failure returns
            // from apply only, so callers that go on check for it afterwards.
            QVERIFY2(line, qPrintable(step.control));
            // The edit is focused so the keys land as a user's typing would.
            line->setFocus();
            if (step.input == "-") {
                // Select all plus Backspace clears through a key event, so the dialog's edit
                // handling runs as for a user rather than for a setText.
                line->selectAll();
                QTest::keyClick(line, Qt::Key_Backspace);
            } else {
                // Typing inserts at the cursor, so a filled field is extended, not replaced; rows
                // that need a fresh value send "-" first.
                typeText(line, step.input);
            }
        }
    }

    // Save as the mouse does: the window must take the edit without a word and close.
    void saveByOk()
    {
        // click() on a disabled button does nothing, so the test fails plainly here first.
        QVERIFY(ok()->isEnabled());
        ok()->click();
        // value(0) yields an empty entry when nothing was seen, so the failure text can be built
        // in either case.
        QVERIFY2(boxes.seen.isEmpty(), qPrintable(boxes.seen.value(0).text));
        // QTRY_VERIFY runs the event loop while it waits, which lets a deferred deletion of the
        // dialog complete.
        QTRY_VERIFY(!dialog);
    }

    void saveShot(const QString &name)
    {
        // Paths are relative to the working directory of the test run; whether the image was saved
        // is not checked.
        QDir().mkpath(QStringLiteral("screenshots"));
        dialog->grab().save(QStringLiteral("screenshots/%1.png").arg(name));
    }
};

// Each private slot is one test; a slot with the _data suffix fills the rows that the slot of the
// same name without it runs once each, every run on a fresh fixture.
class TestUserDialog : public QObject
{
    Q_OBJECT
private slots:
    // Inputs typed into a new user's dialog: the warning of one field and the OK button.
    void newUserInputs_data()
    {
        // Each row: the steps to type, the field read afterwards, its expected text and warning,
        // and whether Ok is enabled then.
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<bool>("okEnabled");
        // U+0436 takes two bytes in UTF-8, so 47 of them make 94 bytes and a 48th would make 96.
        const QString cyrillic47(47, QChar(0x0436));
        // U+2116 takes three bytes in UTF-8: 21 of them make 63 bytes, and a 22nd would make 66.
        const QString numero21(21, QChar(0x2116));
        // A new user 5 opens with the name "User #6" already filled in and Ok enabled, with
        // nothing typed.
        QTest::newRow("acceptable at once") << Steps{} << "leUsername"
                                            << "User #6"
                                            << "" << true;
        QTest::newRow("empty name")
            << Steps{{"leUsername", "-"}} << "leUsername"
            << "" << dialogText("The Username field must not be empty") << false;
        QTest::newRow("name taken")
            << Steps{{"leUsername", "-"}, {"leUsername", "Ivan"}} << "leUsername"
            << "Ivan" << dialogText("The entered name is already taken.") << false;
        // The 48th letter would bring the name to 96 bytes; the field keeps the 47 letters, 94
        // bytes, and stays acceptable.
        QTest::newRow("name of 96 bytes loses its last letter")
            << Steps{{"leUsername", "-"}, {"leUsername", cyrillic47 + QChar(0x0436)}}
            << "leUsername" << cyrillic47 << "" << true;
        // Three letters are refused, while four, in the rows below, pass the length check.
        QTest::newRow("login of 3")
            << Steps{{"leLogin", "abc"}} << "leLogin"
            << "abc" << dialogText("Login must be longer than 4 symbols.") << false;
        QTest::newRow("login taken") << Steps{{"leLogin", "ivan"}} << "leLogin"
                                     << "ivan" << dialogText("Login must be unique.") << false;
        // With a login given, the missing password is the warning shown, on the password field.
        QTest::newRow("login of 4 needs a password")
            << Steps{{"leLogin", "anna"}} << "lePassword"
            << "" << dialogText("You must enter a password.") << false;
        QTest::newRow("password of 3")
            << Steps{{"leLogin", "anna"}, {"lePassword", "abc"}, {"lePasswordRepeat", "abc"}}
            << "lePassword"
            << "abc" << dialogText("Password must be longer than 4 symbols.") << false;
        QTest::newRow("password mismatch")
            << Steps{{"leLogin", "anna"}, {"lePassword", "abcd"}, {"lePasswordRepeat", "abce"}}
            << "lePasswordRepeat"
            << "abce" << dialogText("Password mismatch.") << false;
        QTest::newRow("login and password of 4")
            << Steps{{"leLogin", "anna"}, {"lePassword", "abcd"}, {"lePasswordRepeat", "abcd"}}
            << "lePasswordRepeat"
            << "abcd"
            << "" << true;
        // The password field keeps 21 of the 22 letters, 63 bytes, and the repeat field typed with
        // 21 matches it.
        QTest::newRow("password keeps within 63 bytes")
            << Steps{{"leLogin", "anna"},
                     {"lePassword", numero21 + QChar(0x2116)},
                     {"lePasswordRepeat", numero21}}
            << "lePassword" << numero21 << "" << true;
        // The leading 8 of an 11-digit number is rewritten as +7 in the field itself.
        QTest::newRow("phone with 8 becomes +7")
            << Steps{{"lePhoneNumber", "89161112233"}} << "lePhoneNumber"
            << "+79161112233"
            << "" << true;
        QTest::newRow("phone without + gets one")
            << Steps{{"lePhoneNumber", "380501234567"}} << "lePhoneNumber"
            << "+380501234567"
            << "" << true;
        // The record keeps a number: one below 100 would read back as no phone.
        QTest::newRow("phone the record reads as none")
            << Steps{{"lePhoneNumber", "081"}} << "lePhoneNumber"
            << "081" << dialogText("Invalid phone number.") << false;
        // Nor a leading zero: "+0792..." would be written as +792..., another user's number.
        QTest::newRow("phone with a leading zero")
            << Steps{{"lePhoneNumber", "079031112233"}} << "lePhoneNumber"
            << "079031112233" << dialogText("A phone number cannot begin with 0.") << false;
        QTest::newRow("phone with + and a leading zero")
            << Steps{{"lePhoneNumber", "+0380501234567"}} << "lePhoneNumber"
            << "+0380501234567" << dialogText("A phone number cannot begin with 0.") << false;
        // Three digits are accepted and left without a "+".
        QTest::newRow("phone of three digits") << Steps{{"lePhoneNumber", "112"}} << "lePhoneNumber"
                                               << "112"
                                               << "" << true;
        // The same digits as user 1's stored phone, so the warning names the conflict and Ok stays
        // disabled.
        QTest::newRow("phone of another user")
            << Steps{{"lePhoneNumber", "+79031112233"}} << "lePhoneNumber"
            << "+79031112233"
            << dialogText("This phone number is already in use by another user.\nEnter another.")
            << false;
        // Checking the box alone turns the empty phone field into an error.
        QTest::newRow("Quenor3 without phone")
            << Steps{{"cbQuenor3", "1"}} << "lePhoneNumber"
            << "" << dialogText("The phone number field is required for the Quenor3.") << false;
        QTest::newRow("redirect without phone")
            << Steps{{"cbOperatorMessageRedirect", "1"}} << "lePhoneNumber"
            << "" << dialogText("The phone number field is required for the selected settings.")
            << false;
        QTest::newRow("admin without login")
            << Steps{{"cbAdmin", "1"}} << "leLogin"
            << ""
            << dialogText("For a user with administrator rights, the login field is required.")
            << false;
        // Four characters are refused; five pass, as the next rows show.
        QTest::newRow("SMS password of 4")
            << Steps{{"leSMSPassword", "1234"}} << "leSMSPassword"
            << "1234" << dialogText("SMS password must be longer than 5 symbols.") << false;
        // A matching SMS password with no phone moves the warning onto the phone field.
        QTest::newRow("SMS password needs a phone")
            << Steps{{"leSMSPassword", "12345"}, {"leSMSPasswordRepeat", "12345"}}
            << "lePhoneNumber"
            << "" << dialogText("The phone number field is required for control through SMS.")
            << false;
        QTest::newRow("SMS password with phone") << Steps{{"lePhoneNumber", "+79990001122"},
                                                          {"leSMSPassword", "12345"},
                                                          {"leSMSPasswordRepeat", "12345"}}
                                                 << "leSMSPasswordRepeat"
                                                 << "12345"
                                                 << "" << true;
    }

    void newUserInputs()
    {
        QFETCH(Steps, steps);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, warning);
        QFETCH(bool, okEnabled);
        // A fresh fixture for each row, so no row sees another's model changes.
        DialogFixture f;
        // A local user that is not in the model; AddMode writes into this object on save.
        UserSettings user(nullptr, 5);
        f.open(&user, UserAddDialog::AddMode);
        // The partitions combo starts at its "Not selected" entry for a new user.
        QCOMPARE(f.child<QComboBox>("cbPartitions")->currentText(), QString("Not selected"));
        f.apply(steps);
        // The text is compared after the dialog's own rewriting, such as the +7 prefix or a
        // dropped last letter.
        QCOMPARE(f.edit(field)->text(), text);
        QCOMPARE(f.edit(field)->warning(), warning);
        QCOMPARE(f.ok()->isEnabled(), okEnabled);
    }

    // Mend: a pasted number is compared with the other users' as the number the device keeps,
    // so 8... and a number without "+" are the +7... number they stand for, and a "+" before
    // a short number is no other number.
    void pastedPhoneOfAnotherUser_data()
    {
        // pasted goes in as one insert; held is written as user 1's phone before the dialog opens.
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("held");          // Ivan's phone
        QTest::addColumn<bool>("changedMeanwhile"); // Ivan's phone changes after the opening
        // The stored form without "+", which the dialog shows as +79031112233.
        const QString ivan = "79031112233";
        QTest::newRow("with 8") << "89031112233" << ivan << false;
        QTest::newRow("without +") << "79031112233" << ivan << false;
        QTest::newRow("as shown") << "+79031112233" << ivan << false;
        // Separators are dropped as typing drops them, not the whole number.
        QTest::newRow("with separators") << "+7 (903) 111-22-33" << ivan << false;
        QTest::newRow("with 8 and dots") << "8.903.111.22.33" << ivan << false;
        // User 1 holds the other number at opening and +79990001122 only after it, so the check
        // must read the model when the paste happens.
        QTest::newRow("his phone since the window opened") << "+79990001122" << ivan << true;
        // A short number is shown without "+" and written without it when typed with one.
        QTest::newRow("short, as shown") << "100"
                                         << "100" << false;
        // "+100" stays in the field as pasted, yet it is compared as 100, user 1's phone.
        QTest::newRow("short, with +") << "+100"
                                       << "100" << false;
        QTest::newRow("four digits, with +") << "+1234"
                                             << "1234" << false;
    }
    void pastedPhoneOfAnotherUser()
    {
        QFETCH(QString, pasted);
        QFETCH(QString, held);
        QFETCH(bool, changedMeanwhile);
        DialogFixture f;
        // Copies user 1's whole record before changing the phone, so the name and login written by
        // the fixture stay as they were.
        const auto setIvansPhone = [&f](const QString &phone) {
            UserSettings ivan(nullptr, 1);
            ivan.setRecord(f.users()->userById(1)->record());
            ivan.setPhone(phone);
            f.users()->userSettings(1, sealed(ivan));
        };
        setIvansPhone(held);
        UserSettings user(nullptr, 5);
        f.open(&user, UserAddDialog::AddMode);
        // Rewritten after open, so a list of phones taken at opening would not contain the new
        // one.
        if (changedMeanwhile)
            setIvansPhone("79990001122");
        ContentAwareLineEdit *phone = f.edit("lePhoneNumber");
        phone->setFocus();
        // insert() puts the whole string in at once at the cursor, the way a paste arrives,
        // instead of one character at a time.
        phone->insert(pasted);
        // Only spaces, dots, parentheses and hyphens are removed from what was pasted:
        // "8.903.111.22.33" becomes "89031112233", keeping its 8, and "+7 (903) 111-22-33" becomes
        // "+79031112233".
        QCOMPARE(phone->text(), QString(pasted).remove(QRegularExpression("[ .()-]")));
        QCOMPARE(
            phone->warning(),
            dialogText("This phone number is already in use by another user.\nEnter another."));
        QVERIFY(!f.ok()->isEnabled());
    }

    // Return, on the window or in a field, and keypad Enter alike save the window.
    void newUserIsSavedAsTyped_data()
    {
        QTest::addColumn<QString>("field"); // empty: the key goes to the window
        QTest::addColumn<int>("key");
        QTest::newRow("Return on the window") << QString() << int(Qt::Key_Return);
        QTest::newRow("Return in the phone field") << "lePhoneNumber" << int(Qt::Key_Return);
        QTest::newRow("keypad Enter in the phone field") << "lePhoneNumber" << int(Qt::Key_Enter);
        QTest::newRow("keypad Enter on the window") << QString() << int(Qt::Key_Enter);
    }
    void newUserIsSavedAsTyped()
    {
        QFETCH(QString, field);
        QFETCH(int, key);
        DialogFixture f;
        UserSettings user(nullptr, 5);
        f.open(&user, UserAddDialog::AddMode);
        // The spies are attached before any key is sent, so a signal emitted during the key
        // handling is counted.
        QSignalSpy accepted(f.dialog.data(), &UserAddDialog::accepted);
        QSignalSpy cancelled(f.dialog.data(), &UserAddDialog::cancelled);
        // The name is cleared and retyped in Cyrillic, which typeText sends as text-carrying key
        // events; the phone is typed in its 8 form.
        f.apply({{"leUsername", "-"},
                 {"leUsername", "Анна"},
                 {"leLogin", "anna"},
                 {"lePassword", "Pa$s"},
                 {"lePasswordRepeat", "Pa$s"},
                 {"lePhoneNumber", "89161112233"},
                 {"cbCanTakeOn", "1"}});
        // The image is taken before the key, while the dialog is still open.
        f.saveShot("user_dialog_add");
        QVERIFY(f.ok()->isEnabled());
        QWidget *target = field.isEmpty() ? static_cast<QWidget *>(f.dialog.data()) : f.edit(field);
        // Keypad Enter is sent with KeypadModifier, as a keypad produces it.
        QTest::keyClick(target, Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        // accepted is counted right after the key event, so it is emitted while the key is
        // handled; only the deletion is waited for below.
        QCOMPARE(accepted.count(), 1);
        QCOMPARE(cancelled.count(), 0);
        QTRY_VERIFY(!f.dialog);
        // The values land in the local user object the dialog was opened on.
        QCOMPARE(user.name(), QString("Анна"));
        QCOMPARE(user.login(), QString("anna"));
        QCOMPARE(user.password(), QString("Pa$s"));
        // Typed as 89161112233 and read back with the +7 the field showed.
        QCOMPARE(user.phoneText(), QString("+79161112233"));
        QVERIFY(user.canTakeOn());
        // No SMS password was typed, so none is set.
        QVERIFY(!user.hasSmsPassword());
        // The untouched call control row is group 1.
        QCOMPARE(int(user.callControlGroup()), 0);
        QCOMPARE(user.smsControlGroups(), quint16(0));
    }

    void okRefusesShortTextsAndMissingPhone_data()
    {
        // These rows call onOkClicked directly, past the disabled Ok button, to read the text of
        // the single message box the save raises.
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<QString>("message");
        QTest::newRow("login of 3")
            << Steps{{"leLogin", "abc"}}
            << dialogText("The %1 cannot be less than 4 characters.").arg(dialogText("username"));
        QTest::newRow("Quenor3 and redirect without phone")
            << Steps{{"cbQuenor3", "1"}, {"cbOperatorMessageRedirect", "1"}}
            << dialogText("Quenor mode can't be enabled.") + "\n" +
                   dialogText("Redirect operator messages can't be enabled.") + "\n" +
                   dialogText("\nYou must enter a phone number.");
    }

    void okRefusesShortTextsAndMissingPhone()
    {
        QFETCH(Steps, steps);
        QFETCH(QString, message);
        DialogFixture f;
        UserSettings user(nullptr, 5);
        f.open(&user, UserAddDialog::AddMode);
        QSignalSpy accepted(f.dialog.data(), &UserAddDialog::accepted);
        f.apply(steps);
        // Called as a slot, not through the button, because Ok is disabled while these warnings
        // stand.
        f.dialog->onOkClicked();
        // Exactly one box, even with two refusals in the second row.
        QCOMPARE(f.boxes.seen.size(), 1);
        QCOMPARE(f.boxes.seen.first().text, message);
        QCOMPARE(accepted.count(), 0);
        QVERIFY(f.dialog && f.dialog->isVisible());
        // The login stays empty, so nothing typed was written into the user.
        QCOMPARE(user.login(), QString());
    }

    // Another window took the phone or the name while this one was open: the save, by any
    // key or by Ok, checks against the users as they are then, refuses and tells why.
    void saveChecksTheUsersAsTheyAreThen_data()
    {
        // stored true means the dialog edits user 5 held in the model; false means a local new
        // user.
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key"); // 0: Ok clicked
        QTest::addColumn<QString>("warning");
        const QString phoneTaken =
            dialogText("This phone number is already in use by another user.\nEnter another.");
        const QString nameTaken = dialogText("The entered name is already taken.");
        const int enter = Qt::Key_Return;
        QTest::newRow("new user, phone, Return") << false << "lePhoneNumber" << enter << phoneTaken;
        QTest::newRow("new user, phone, keypad Enter")
            << false << "lePhoneNumber" << int(Qt::Key_Enter) << phoneTaken;
        QTest::newRow("new user, phone, Ok") << false << "lePhoneNumber" << 0 << phoneTaken;
        QTest::newRow("new user, name, Return") << false << "leUsername" << enter << nameTaken;
        QTest::newRow("stored user, phone, Return")
            << true << "lePhoneNumber" << enter << phoneTaken;
        QTest::newRow("stored user, name, Return") << true << "leUsername" << enter << nameTaken;
    }
    void saveChecksTheUsersAsTheyAreThen()
    {
        QFETCH(bool, stored);
        QFETCH(QString, field);
        QFETCH(int, key);
        QFETCH(QString, warning);
        DialogFixture f;
        UserSettings added(nullptr, 5);
        UserSettings *user = &added;
        // The stored case goes through addStored, so the dialog edits the model's object, in
        // EditMode.
        if (stored) {
            UserSettings olga(nullptr, 5);
            olga.setName("Olga");
            olga.setPhone("79265554433");
            user = f.addStored(olga);
        }
        f.open(user, stored ? UserAddDialog::EditMode : UserAddDialog::AddMode);
        QSignalSpy accepted(f.dialog.data(), &UserAddDialog::accepted);
        // Name and phone are cleared and retyped so both differ from everything in the model at
        // this point, and Ok is enabled.
        f.apply({{"leUsername", "-"},
                 {"leUsername", "Masha"},
                 {"lePhoneNumber", "-"},
                 {"lePhoneNumber", "79990001122"}});
        QVERIFY(f.ok()->isEnabled());
        // Meanwhile another window saves user 7 with this phone, or this name.
        UserSettings other(nullptr, 7);
        // User 7 takes only the value under test; its other value differs from the typed one, so
        // exactly one conflict arises.
        other.setName(field == "leUsername" ? "Masha" : "Pyotr");
        other.setPhone(field == "lePhoneNumber" ? "79990001122" : "79170000007");
        // Written after the dialog validated its fields, so only the check made at save time can
        // see the conflict.
        f.users()->userSettings(7, sealed(other));

        ContentAwareLineEdit *edit = f.edit(field);
        edit->setFocus();
        // key 0 selects a mouse click on Ok instead of a key.
        if (key)
            QTest::keyClick(edit, Qt::Key(key),
                            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        else
            QTest::mouseClick(f.ok(), Qt::LeftButton);
        // Lets any queued handling of the key or the click run before the checks.
        QCoreApplication::processEvents();
        QCOMPARE(accepted.count(), 0);
        QVERIFY(f.dialog && f.dialog->isVisible());
        QCOMPARE(edit->warning(), warning);
        // The same text shows on the field and in the dialog's warning label.
        QCOMPARE(f.child<QLabel>("lblWarning")->text(), warning);
        // Ok is disabled again once the conflict is found.
        QVERIFY(!f.ok()->isEnabled());
        // The refused save leaves the user as it was: the stored user keeps its name and phone,
        // the new one stays empty.
        QCOMPARE(user->name(), QString(stored ? "Olga" : ""));
        QCOMPARE(user->phoneText(), QString(stored ? "+79265554433" : ""));
    }

    void unchangedEditKeepsOkDisabled()
    {
        DialogFixture f;
        // Group 16 and partitions 0x00100005 are set through setters; the partitions value has
        // bits 0, 2 and 20 set.
        UserSettings stored(nullptr, 5);
        stored.setName("Olga");
        stored.setLogin("olga");
        stored.setPasswordText("secret");
        stored.setPhone("79265554433");
        stored.setCanTakeOn(true);
        stored.setCallControlGroup(16);
        stored.setPartitions(0x00100005);
        UserSettings *user = f.addStored(stored);
        f.open(user, UserAddDialog::EditMode);
        f.saveShot("user_dialog_edit");
        QCOMPARE(f.dialog->windowTitle(), dialogText("Edit user"));
        // The stored password is not shown; eight asterisks fill the field.
        QCOMPARE(f.edit("lePassword")->text(), QString("********"));
        // Group 16 shows at row 0.
        QCOMPARE(f.child<QComboBox>("cbCallControlGroup")->currentIndex(), 0);
        // Of the three partition bits, the combo shows only "02".
        QCOMPARE(f.child<QComboBox>("cbPartitions")->currentText(), QString("02"));
        // Nothing has changed yet, so Ok is disabled.
        QVERIFY(!f.ok()->isEnabled());
        f.apply({{"cbCanTakeOff", "1"}});
        QVERIFY(f.ok()->isEnabled());
        // Unchecking returns to the stored state and disables Ok again, so Ok follows the
        // difference from the stored user, not whether anything was touched.
        f.apply({{"cbCanTakeOff", "0"}});
        QVERIFY(!f.ok()->isEnabled());

        // Saved: group 16 and partition bits 0 and 20, which the dialog cannot show, go back
        // as stored.
        f.apply({{"cbAllowRemoteControl", "1"}});
        // A plain click; the checks below read the model's user after it.
        f.ok()->click();
        QCOMPARE(int(user->callControlGroup()), 16);
        QCOMPARE(user->partitions(), quint32(0x00100005));
        // The asterisks shown are not saved as the password.
        QCOMPARE(user->password(), QString("secret"));
        QVERIFY(user->allowRemoteControl());
    }

    // Numbers the dialog cannot show (group 16 shown as "Off", phone 42 shown empty) are
    // replaced whole by what the user picks or types, never mixed with them bit by bit.
    void pickedNumbersReplaceUnshownOnes_data()
    {
        // pickedRow 0 leaves the combo at the row the stored group shows; rows 4 and 2 save groups
        // 3 and 1.
        QTest::addColumn<int>("storedGroup");
        QTest::addColumn<int>("pickedRow");
        QTest::addColumn<int>("savedGroup");
        QTest::addColumn<QString>("typedPhone");
        QTest::addColumn<QString>("savedPhone");
        // Picking row 4 must store 3 whole; 16 merged with 3 bit by bit would give 19.
        QTest::newRow("group 3 over 16") << 16 << 4 << 3 << QString() << QString("+79265554433");
        // Likewise 254 merged with 1 would give 255; the saved group is 1.
        QTest::newRow("group 1 over 254") << 254 << 2 << 1 << QString() << QString("+79265554433");
        // Stored phone 42 shows as an empty field; the typed number replaces it and the group
        // stays 16.
        QTest::newRow("phone over one of two digits")
            << 16 << 0 << 16 << QString("79161112233") << QString("+79161112233");
    }
    void pickedNumbersReplaceUnshownOnes()
    {
        QFETCH(int, storedGroup);
        QFETCH(int, pickedRow);
        QFETCH(int, savedGroup);
        QFETCH(QString, typedPhone);
        QFETCH(QString, savedPhone);
        DialogFixture f;
        UserSettings stored(nullptr, 5);
        stored.setName("Olga");
        stored.setLogin("olga");
        stored.setPasswordText("secret");
        // Phone 42 only in the row that types a phone; the other rows keep a full number, which is
        // saved back unchanged.
        stored.setPhone(typedPhone.isEmpty() ? "79265554433" : "42");
        s_ExtMemDataUser record = stored.record();
        // Writes the group byte straight into the record at CallGroupAt, so a value such as 254
        // gets in without going through setCallControlGroup.
        reinterpret_cast<quint8 *>(&record)[UserSettings::CallGroupAt] = quint8(storedGroup);
        stored.setRecord(record);
        UserSettings *user = f.addStored(stored);
        f.open(user, UserAddDialog::EditMode);
        // Both stored groups show at row 0.
        QCOMPARE(f.child<QComboBox>("cbCallControlGroup")->currentIndex(), 0);
        if (pickedRow > 0)
            f.child<QComboBox>("cbCallControlGroup")->setCurrentIndex(pickedRow);
        if (!typedPhone.isEmpty()) {
            QCOMPARE(f.edit("lePhoneNumber")->text(), QString());
            f.apply({{"lePhoneNumber", typedPhone}});
        }
        f.saveByOk();
        // A failed QVERIFY inside saveByOk returns only from saveByOk, so the test stops here
        // itself.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(int(user->callControlGroup()), savedGroup);
        QCOMPARE(user->phoneText(), savedPhone);
    }

    // A record of the user arriving while the dialog is open: every field the user has not
    // changed follows it on screen, a field the user changed (set back included) keeps the
    // user's value, and Ok stores both so.
    void arrivingRecordFollowsUntouchedFields_data()
    {
        // edits are the user's changes before the record arrives; name, phone, takeOn and groupRow
        // are what must show, and be saved, after it.
        QTest::addColumn<Steps>("edits");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("takeOn");
        QTest::addColumn<int>("groupRow");
        // With no edits every field follows the arriving record; row 2 is where group 1 shows.
        QTest::newRow("nothing changed") << Steps{} << "Olga P"
                                         << "+79265550000" << false << 2;
        QTest::newRow("name typed")
            << Steps{{"leUsername", "-"}, {"leUsername", "Masha"}} << "Masha"
            << "+79265550000" << false << 2;
        QTest::newRow("phone typed")
            << Steps{{"lePhoneNumber", "-"}, {"lePhoneNumber", "79161230000"}} << "Olga P"
            << "+79161230000" << false << 2;
        // The box ends as stored, yet it was touched, so it stays checked while the arriving
        // record turns it off.
        QTest::newRow("take on set back")
            << Steps{{"cbCanTakeOn", "0"}, {"cbCanTakeOn", "1"}} << "Olga P"
            << "+79265550000" << true << 2;
        // Row 4, once picked, stays and saves group 3.
        QTest::newRow("call group picked") << Steps{{"cbCallControlGroup", "4"}} << "Olga P"
                                           << "+79265550000" << false << 4;
    }
    void arrivingRecordFollowsUntouchedFields()
    {
        QFETCH(Steps, edits);
        QFETCH(QString, name);
        QFETCH(QString, phone);
        QFETCH(bool, takeOn);
        QFETCH(int, groupRow);
        DialogFixture f;
        UserSettings stored(nullptr, 5);
        stored.setName("Olga");
        stored.setLogin("olga");
        stored.setPasswordText("secret");
        stored.setPhone("79265554433");
        stored.setCanTakeOn(true);
        // Group 0 is stored; the arriving record sets group 1.
        stored.setCallControlGroup(0);
        UserSettings *user = f.addStored(stored);
        f.open(user, UserAddDialog::EditMode);
        // One edit at a time, as the user makes them.
        for (const Step &step : edits) {
            f.apply({step});
            // Each edit gets an event pass before the next, so the dialog handles them one by one.
            QCoreApplication::processEvents();
        }

        UserSettings moved(nullptr, 5);
        // Starts from the model's current record, so every field not set below, the password
        // included, carries over.
        moved.setRecord(user->record());
        moved.setName("Olga P");
        moved.setLogin("olgap");
        moved.setPhone("79265550000");
        moved.setCanTakeOn(false);
        moved.setCallControlGroup(1);
        moved.setAllowRemoteControl(true);
        // Writing into the model is the arrival the open dialog must follow.
        f.users()->userSettings(5, sealed(moved));

        QCOMPARE(f.edit("leUsername")->text(), name);
        // No row touches the login, so it follows the arriving record in every row.
        QCOMPARE(f.edit("leLogin")->text(), QString("olgap"));
        // The arriving record keeps the same password, so the asterisks stay.
        QCOMPARE(f.edit("lePassword")->text(), QString("********"));
        QCOMPARE(f.child<QCheckBox>("cbCanTakeOn")->isChecked(), takeOn);
        QVERIFY(f.child<QCheckBox>("cbAllowRemoteControl")->isChecked());
        QCOMPARE(f.child<QComboBox>("cbCallControlGroup")->currentIndex(), groupRow);
        // Without edits nothing is saved: the phone is checked on screen and the save is skipped.
        if (edits.isEmpty()) {
            QCOMPARE(f.edit("lePhoneNumber")->text(), phone);
            // Following the device is no change of the user's.
            QVERIFY(!f.ok()->isEnabled());
            return;
        }
        f.saveByOk();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(user->name(), name);
        QCOMPARE(user->login(), QString("olgap"));
        // The arriving record kept the password, and the asterisks were not saved over it.
        QCOMPARE(user->password(), QString("secret"));
        QCOMPARE(user->phoneText(), phone);
        QCOMPARE(user->canTakeOn(), takeOn);
        QVERIFY(user->allowRemoteControl());
        // Combo rows are one above the saved group: row 2 saves 1, row 4 saves 3.
        QCOMPARE(int(user->callControlGroup()), groupRow - 1);
    }

    void removingOnePlaceholderCharacterAsksForNewSecrets()
    {
        DialogFixture f;
        UserSettings stored(nullptr, 5);
        stored.setName("Olga");
        stored.setLogin("olga");
        stored.setPasswordText("secret");
        stored.setPhone("79265554433");
        // An SMS password is stored too, so its field also shows asterisks.
        stored.setSmsPassword("13579");
        UserSettings *user = f.addStored(stored);
        f.open(user, UserAddDialog::EditMode);
        ContentAwareLineEdit *password = f.edit("lePassword");
        password->setFocus();
        // Cursor to the end without selecting, so the Backspace deletes a single asterisk.
        password->end(false);
        QTest::keyClick(password, Qt::Key_Backspace);
        // One Backspace empties the whole field instead of leaving seven asterisks, and the repeat
        // field empties with it.
        QCOMPARE(password->text(), QString());
        QCOMPARE(f.edit("lePasswordRepeat")->text(), QString());
        QCOMPARE(password->warning(), dialogText("You must enter a password."));

        ContentAwareLineEdit *sms = f.edit("leSMSPassword");
        sms->setFocus();
        sms->end(false);
        QTest::keyClick(sms, Qt::Key_Backspace);
        // The SMS password and its repeat field behave the same way.
        QCOMPARE(sms->text(), QString());
        QCOMPARE(f.edit("leSMSPasswordRepeat")->text(), QString());
    }

    // A user with a password: the fields show a stand-in for it. A new password typed or
    // pasted into them, wherever the cursor stands, is saved as the user gave it.
    void newPasswordReplacesTheShownOne_data()
    {
        // before is applied first; then each listed field is typed with the same text, and cursor
        // and paste choose how.
        QTest::addColumn<Steps>("before");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<int>("cursor"); // -1: at the end
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("saved");
        const QStringList both{"lePassword", "lePasswordRepeat"};
        // In every typing row the saved password is exactly the typed text, with no asterisks
        // around it.
        QTest::newRow("typed after it") << Steps{} << both << -1 << false << "Secret12";
        QTest::newRow("typed before it") << Steps{} << both << 0 << false << "Secret12";
        // Cursor at 3 puts the typed text between the third and fourth asterisks.
        QTest::newRow("typed inside it") << Steps{} << both << 3 << false << "Secret12";
        QTest::newRow("pasted after it") << Steps{} << both << -1 << true << "Secret12";
        // The repeat field is typed before the password field, with the same result.
        QTest::newRow("repeat typed first")
            << Steps{} << QStringList{"lePasswordRepeat", "lePassword"} << -1 << false
            << "Secret12";
        // Only the phone changes, so Ok has something to save and the stored password comes back
        // unchanged.
        QTest::newRow("left alone")
            << Steps{{"lePhoneNumber", "-"}, {"lePhoneNumber", "+79265550000"}} << QStringList{}
            << -1 << false << "secret";
    }
    void newPasswordReplacesTheShownOne()
    {
        QFETCH(Steps, before);
        QFETCH(QStringList, fields);
        QFETCH(int, cursor);
        QFETCH(bool, paste);
        QFETCH(QString, saved);
        DialogFixture f;
        UserSettings stored(nullptr, 5);
        stored.setName("Olga");
        stored.setLogin("olga");
        stored.setPasswordText("secret");
        stored.setPhone("79265554433");
        UserSettings *user = f.addStored(stored);
        f.open(user, UserAddDialog::EditMode);
        f.apply(before);
        for (const QString &field : fields) {
            ContentAwareLineEdit *edit = f.edit(field);
            edit->setFocus();
            // cursor -1 puts the cursor after the last character shown.
            edit->setCursorPosition(cursor < 0 ? edit->text().size() : cursor);
            if (paste) {
                // The clipboard is set anew for each field before Ctrl+V.
                QApplication::clipboard()->setText("Secret12");
                QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            } else {
                typeText(edit, "Secret12");
            }
        }
        f.saveByOk();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(user->password(), saved);
    }

    // A name at the record's room: a letter typed past it is taken back, never a letter the
    // user left; a longer name the device sends shows whole and is saved as edited.
    void nameKeepsWhatTheUserLeft_data()
    {
        // held is the stored name; arrived, when set, is written into the model after opening;
        // then the cursor is placed, backspaces pressed and typed entered.
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("arrived"); // empty: none arrives
        QTest::addColumn<int>("cursor");      // -1: at the end
        QTest::addColumn<int>("backspaces");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        // U+0416 takes two bytes in UTF-8: 47 letters make 94 bytes.
        const QString cyrillic94(47, QChar(0x0416));
        // 46 letters U+0416 and one U+042F, 47 letters and 94 bytes, so a letter lost from the end
        // would show.
        const QString endsYa = QString(46, QChar(0x0416)) + QChar(0x042F);
        // 54 one-byte characters: fewer bytes than 94 but more letters than 47.
        const QString latin = "Maria Ivanovna Petrova-Vodkina of the north building 7";
        // A two-byte letter at position 10 would make 96 bytes; it is taken back and the held
        // name, its last letter included, stays.
        QTest::newRow("Cyrillic letter typed in the middle of 94 bytes")
            << endsYa << QString() << 10 << 0 << QString(QChar(0x0411)) << endsYa;
        // A one-byte letter makes 95 bytes, which fits, so it stays where it was typed.
        QTest::newRow("Latin letter typed in the middle of 94 Cyrillic bytes")
            << endsYa << QString() << 10 << 0 << "b" << endsYa.left(10) + "b" + endsYa.mid(10);
        QTest::newRow("longer Latin name arrives over 94 Cyrillic bytes")
            << cyrillic94 << latin << -1 << 0 << QString() << latin;
        // One Backspace at the end removes the final "7" and "8" takes its place.
        QTest::newRow("longer Latin name arrives, its last letter replaced")
            << cyrillic94 << latin << -1 << 1 << "8" << latin.left(latin.size() - 1) + "8";
    }
    void nameKeepsWhatTheUserLeft()
    {
        QFETCH(QString, held);
        QFETCH(QString, arrived);
        QFETCH(int, cursor);
        QFETCH(int, backspaces);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        DialogFixture f;
        UserSettings stored(nullptr, 5);
        stored.setName(held);
        stored.setPhone("79265554433");
        UserSettings *user = f.addStored(stored);
        f.open(user, UserAddDialog::EditMode);
        ContentAwareLineEdit *name = f.edit("leUsername");
        QCOMPARE(name->text(), held);
        // An empty arrived means no record arrives.
        if (!arrived.isEmpty()) {
            UserSettings moved(nullptr, 5);
            moved.setRecord(user->record());
            moved.setName(arrived);
            f.users()->userSettings(5, sealed(moved));
            // The arriving name replaces the shown one in full.
            QCOMPARE(name->text(), arrived);
        }
        name->setFocus();
        name->setCursorPosition(cursor < 0 ? name->text().size() : cursor);
        for (int i = 0; i < backspaces; ++i)
            QTest::keyClick(name, Qt::Key_Backspace);
        typeText(name, typed);
        // Checked before saving, so any cut made by the field shows here.
        QCOMPARE(name->text(), saved);
        // A phone typed too, so there is a change to save also where the name has none.
        f.apply({{"lePhoneNumber", "-"}, {"lePhoneNumber", "79161230000"}});
        f.saveByOk();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(user->name(), saved);
    }

    // A stored name longer than the box takes shows cut at once: that is no edit of the
    // user's, so Ok stays disabled and a name arriving from the device replaces it.
    void overlongStoredNameIsNoEdit()
    {
        DialogFixture f;
        UserSettings stored(nullptr, 5);
        stored.setLogin("olga");
        stored.setPasswordText("secret");
        stored.setPhone("79265554433");
        s_ExtMemDataUser record = stored.record();
        // Every one of the first NameSize bytes of the record, where the name is held, is set to
        // 0xFF, bypassing setName.
        std::memset(&record, 0xFF, UserSettings::NameSize);
        stored.setRecord(record);
        UserSettings *user = f.addStored(stored);
        f.open(user, UserAddDialog::EditMode);
        // Lets any queued handling after opening run before Ok is checked.
        QCoreApplication::processEvents();
        // The shown name's UTF-8 is shorter than NameSize bytes.
        QVERIFY(f.edit("leUsername")->text().toUtf8().size() < UserSettings::NameSize);
        // Showing the name cut did not enable Ok.
        QVERIFY(!f.ok()->isEnabled());

        UserSettings moved(nullptr, 5);
        moved.setRecord(user->record());
        moved.setName("Olga");
        // An arriving name replaces the cut one, since the user never edited it, and Ok stays
        // disabled.
        f.users()->userSettings(5, sealed(moved));
        QCOMPARE(f.edit("leUsername")->text(), QString("Olga"));
        QVERIFY(!f.ok()->isEnabled());
    }

    // Deleted with its parent while a line edit holds the focus: the edit losing the focus
    // reaches no half-destroyed dialog.
    void deletedWithAFocusedEdit()
    {
        DialogFixture f;
        // User 1 is the model's own object, opened for editing.
        f.open(f.users()->userById(1), UserAddDialog::EditMode);
        // Focus only reaches widgets of the active window, so the dialog is activated and awaited
        // before the edit is focused.
        QApplication::setActiveWindow(f.dialog);
        QVERIFY(QTest::qWaitForWindowActive(f.dialog));
        f.edit("lePhoneNumber")->setFocus();
        QTRY_VERIFY(f.edit("lePhoneNumber")->hasFocus());
        // Deleted directly with the edit still focused; the test passes when this returns and the
        // guarded pointer is null.
        delete f.dialog.data();
        QVERIFY(!f.dialog);
    }

    // The user goes from the list while the dialog shows it, with an edit typed and the focus
    // in a line edit: the dialog closes without reaching the deleted user and accepts nothing.
    void userDeletedWhileOpen()
    {
        DialogFixture f;
        UserSettings stored(nullptr, 5);
        stored.setName("Olga");
        stored.setLogin("olga");
        stored.setPhone("79265554433");
        // The record goes into the model, and the pointer is then taken from the model, whose
        // removal deletes it.
        f.addStored(stored);
        UserSettings *user = f.users()->userById(5);
        f.open(user, UserAddDialog::EditMode);
        QApplication::setActiveWindow(f.dialog);
        QVERIFY(QTest::qWaitForWindowActive(f.dialog));
        // A typed, unsaved edit, so there is a change the dialog could try to write.
        f.apply({{"leUsername", "-"}, {"leUsername", "Masha"}});
        QTRY_VERIFY(f.edit("leUsername")->hasFocus());
        QSignalSpy accepted(f.dialog.data(), &UserAddDialog::accepted);
        // UserSettings is a QObject, so this guarded pointer turns null when the model deletes the
        // user.
        const QPointer<UserSettings> gone(user);

        const int row = f.users()->users().indexOf(user);
        // removeUsers takes model indexes; the row is the user's place in the model's list.
        QVERIFY(f.users()->removeUsers({f.users()->index(row, 0)}));
        // Deletion may happen later in the event loop, so both checks retry.
        QTRY_VERIFY(!gone);
        QTRY_VERIFY(!f.dialog);
        QCOMPARE(accepted.count(), 0);
        // No message box either.
        QVERIFY2(f.boxes.seen.isEmpty(), qPrintable(f.boxes.seen.value(0).text));
    }

    void userZeroKeepsItsAdministratorRight()
    {
        DialogFixture f;
        // User 0 is the administrator the fixture created.
        f.open(f.users()->userById(0), UserAddDialog::EditMode);
        // Its admin box is checked and cannot be changed.
        QVERIFY(!f.child<QCheckBox>("cbAdmin")->isEnabled());
        QVERIFY(f.child<QCheckBox>("cbAdmin")->isChecked());
    }

    void viewModeShowsEverythingAndSavesNothing()
    {
        DialogFixture f;
        // View mode on user 1, whose stored values must show formatted.
        UserAddDialog *dialog = f.open(f.users()->userById(1), UserAddDialog::ViewMode);
        f.saveShot("user_dialog_view");
        QSignalSpy accepted(dialog, &UserAddDialog::accepted);
        // Ok is hidden and Cancel reads Close.
        QVERIFY(!f.ok()->isVisible());
        QCOMPARE(f.child<QPushButton>("pbCancel")->text(), dialogText("Close"));
        QCOMPARE(f.edit("leUsername")->text(), QString("Ivan"));
        // Stored without "+", shown with it.
        QCOMPARE(f.edit("lePhoneNumber")->text(), QString("+79031112233"));
        QVERIFY(f.edit("leLogin")->isReadOnly());
        QCheckBox *admin = f.child<QCheckBox>("cbAdmin");
        // A click on the admin box of a non-administrator leaves it unchecked.
        QTest::mouseClick(admin, Qt::LeftButton);
        QVERIFY(!admin->isChecked());
        // Return on the window accepts nothing in this mode.
        QTest::keyClick(dialog, Qt::Key_Return);
        QCOMPARE(accepted.count(), 0);
    }

    void pastingAnIllegalNameIsReported()
    {
        DialogFixture f;
        UserSettings user(nullptr, 5);
        f.open(&user, UserAddDialog::AddMode);
        ContentAwareLineEdit *name = f.edit("leUsername");
        name->setFocus();
        // A tab character in the clipboard text.
        QApplication::clipboard()->setText("Tab\there");
        QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
        // One box reports the block, and the field keeps the default name.
        QCOMPARE(f.boxes.seen.size(), 1);
        QCOMPARE(f.boxes.seen.first().text, dialogText("Input of illegal characters is blocked."));
        QCOMPARE(name->text(), QString("User #6"));
    }

    void closingWithoutOkCancels()
    {
        DialogFixture f;
        UserSettings user(nullptr, 5);
        f.open(&user, UserAddDialog::AddMode);
        QSignalSpy cancelled(f.dialog.data(), &UserAddDialog::cancelled);
        // Cancel emits cancelled once and the dialog deletes itself.
        f.child<QPushButton>("pbCancel")->click();
        QCOMPARE(cancelled.count(), 1);
        QTRY_VERIFY(!f.dialog);
    }
};

// QTEST_MAIN supplies main with a QApplication, which the widgets and the clipboard need; the moc
// include follows because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestUserDialog)
#include "test_user_dialog.moc"
