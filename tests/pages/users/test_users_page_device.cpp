/*
 * Drives the users page of the main window against a simulated communicator and checks both what
 * the page sends and what the device then holds. Session, built on RadioSession, logs in, shows
 * the users tab and finds the page's table, buttons and UserAddDialog windows by object name. The
 * ModalRecorder made in init answers every message box through its reply function and records it
 * in seen. Commands are read back from the simulated device by operation code, with idOf and
 * writeFlagOf taking the user number and write flag out of a command. The tests cover listing,
 * adding, editing and deleting users, broken and refused answers, the 64-user limit, a file
 * written in, read-only access and placeholder secrets.
 */
#include "app/ContentAwareLineEdit.h"
#include "app/Intervals.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/Ui_MainWindow.h"
#include "link/SettingsBlocks.h"
#include "pages/users/IButtonModel.h"
#include "pages/users/IButtonsWidget.h"
#include "pages/users/UserAddDialog.h"
#include "pages/users/UserModel.h"
#include "pages/users/UsersWidget.h"
#include "sim/LogCapture.h"
#include "sim/SimUsers.h"
#include "sim/SimulatedSetup.h"
#include "support/ModalRecorder.h"
#include "support/RadioSession.h"
#include "support/RussianScreen.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

// QTest types Latin-1 only; other letters go in as key events that carry their text.
void typeText(QWidget *widget, const QString &text)
{
    // Each character goes separately: ASCII through keyClick, anything else as a press and release
    // of Qt::Key_unknown carrying the character as its text, so Cyrillic names can be typed.
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
        }
    }
}
// Upper bound in milliseconds for waits on the simulated device; QTRY checks and qWaitFor return
// as soon as their condition holds.
constexpr int DeviceTimeout = 60000;
// Operation codes, the first byte of each command the device receives; OpReadUser also keys the
// records the device holds.
constexpr quint8 OpWriteUser = 0x79;
constexpr quint8 OpDeleteUser = 0x98;
constexpr quint8 OpReadUser = 0x2F;

// The user number is the 16-bit little-endian word right after the operation byte.
quint16 idOf(const QByteArray &command)
{
    return qFromLittleEndian<quint16>(command.constData() + 1);
}

// The 32-bit word after the operation byte, the 2-byte user number and the 512-byte record; a
// single write carries 0, a file write-in 1.
quint32 writeFlagOf(const QByteArray &command)
{
    return qFromLittleEndian<quint32>(command.constData() + 3 + 512);
}

// Looks the text up in UsersWidget's translation context, so the expected text matches a
// translated page.
QString pageText(const char *text)
{
    return UsersWidget::tr(text);
}

// A record named "Filler id" and passed through writeToDevice, so it carries the seal and CRC of a
// sent record; tests use it for users the device reports on its own.
s_ExtMemDataUser sealed(quint8 id)
{
    UserSettings user(nullptr, id);
    user.setName(QStringLiteral("Filler %1").arg(id));
    user.writeToDevice();
    return user.record();
}

// The program logged in to the simulated communicator, showing the users page.
struct Session : RadioSession
{
    UsersWidget *page() { return ui()->usersWidget; }
    QTableView *table() { return page()->findChild<QTableView *>("tvUsers"); }
    QPushButton *addButton() { return page()->findChild<QPushButton *>("pbAddUser"); }
    QPushButton *deleteButton() { return page()->findChild<QPushButton *>("pbDeleteSelected"); }
    UserModel *users() { return overmind()->userModel(); }

    // Logged in with the users page shown.
    bool logInAndLoad()
    {
        if (!logIn())
            return false;
        // logIn leaves the tab alone; the users tab is made current so the page's table is shown.
        ui()->twMain->setCurrentWidget(ui()->tabUsers);
        return true;
    }

    UserAddDialog *openDialog()
    {
        // Waits up to five seconds for a visible UserAddDialog among the top-level widgets;
        // returns nullptr when none appears.
        UserAddDialog *dialog = nullptr;
        (void)QTest::qWaitFor(
            [&dialog] {
                for (QWidget *widget : QApplication::topLevelWidgets())
                    if (auto *found = qobject_cast<UserAddDialog *>(widget))
                        if (found->isVisible())
                            dialog = found;
                return dialog != nullptr;
            },
            5000);
        return dialog;
    }

    int rowOf(int id)
    {
        const QAbstractItemModel *shown = table()->model();
        for (int row = 0; row < shown->rowCount(); ++row)
            if (shown->index(row, 0).data().toInt() == id + 1)
                return row;
        return -1;
    }

    void select(const QList<int> &ids)
    {
        // Earlier selections are cleared so each call selects whole rows of exactly the given
        // users.
        table()->clearSelection();
        for (int id : ids)
            table()->selectionModel()->select(table()->model()->index(rowOf(id), 0),
                                              QItemSelectionModel::Select |
                                                  QItemSelectionModel::Rows);
    }

    void type(UserAddDialog *dialog, const char *field, const QString &text)
    {
        auto *edit = dialog->findChild<ContentAwareLineEdit *>(QLatin1String(field));
        edit->setFocus();
        // Select all and Backspace empty the field through key events before the new text is
        // typed.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        typeText(edit, text);
    }

    // A new user saved through the page's window; the device keeps its answer back.
    bool addUserUnanswered()
    {
        // The device takes the write but sends no answer, so the new user stays listed while
        // waiting for one.
        device().silence(OpWriteUser);
        QTest::mouseClick(addButton(), Qt::LeftButton);
        UserAddDialog *dialog = openDialog();
        if (!dialog)
            return false;
        dialog->findChild<QPushButton *>("pbOk")->click();
        // Done once exactly one user write has reached the device.
        return QTest::qWaitFor([this] { return device().commandsOf(OpWriteUser).size() == 1; },
                               DeviceTimeout);
    }
};

void saveScreenshot(QWidget *widget, const QString &name)
{
    // Screenshots go to a screenshots folder under the working directory, created when missing.
    QDir().mkpath(QStringLiteral("screenshots"));
    QVERIFY(widget->grab().save(QStringLiteral("screenshots/%1.png").arg(name)));
}

// The words of the simulated users' names and logins, which are data, not texts of the program.
QStringList simulatedUserWords()
{
    // Names are split into words and logins taken whole, to be passed to VERIFY_RUSSIAN_ONLY as
    // allowed words.
    QStringList words;
    for (const SimUsers::User &user : SimUsers::users())
        words << user.name.split(' ') << user.login;
    return words;
}
} // namespace

class TestUsersPageDevice : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModalRecorder> boxes;

private slots:
    void init()
    {
        // Ten minutes between keep-alives, longer than any wait in these tests.
        Intervals::keepAliveMs = 600000;
        // Clears the stored application settings, including the last login, so each test starts
        // from none.
        QSettings(QStringLiteral("Ardanet"), QStringLiteral("Velmis")).clear();
        // A fresh recorder per test; cleanup drops it so one test's answers and seen boxes do not
        // reach the next.
        boxes = std::make_unique<ModalRecorder>();
    }

    void cleanup() { boxes.reset(); }

    void pageListsTheDeviceUsers()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        const QList<SimUsers::User> &simulated = SimUsers::users();
        // The list fills as answers arrive, so the count is awaited rather than read at once.
        QTRY_COMPARE(session.table()->model()->rowCount(), simulated.size());
        for (const SimUsers::User &user : simulated) {
            const int row = session.rowOf(user.id);
            QVERIFY(row >= 0);
            // A user without a name is listed as "User #" with his number plus one, as
            // UserSettings gives it.
            const QString name =
                user.name.isEmpty() ? UserSettings::tr("User #%1").arg(user.id + 1) : user.name;
            QCOMPARE(session.table()->model()->index(row, 1).data().toString(), name);
            QCOMPARE(session.table()->model()->index(row, 2).data().toString(), user.login);
        }
        QVERIFY(session.addButton()->isEnabled());
        saveScreenshot(session.startUp.window(), "users_page");
        VERIFY_RUSSIAN_ONLY(session.startUp.window(), simulatedUserWords());

        // Numbers sort as numbers, names by code unit.
        session.table()->sortByColumn(0, Qt::AscendingOrder);
        // Sorted as numbers, row 2 shows 3 and row 10 shows 11; sorted as text, row 2 would show
        // 11.
        QCOMPARE(session.table()->model()->index(2, 0).data().toInt(), 3);
        QCOMPARE(session.table()->model()->index(10, 0).data().toInt(), 11);
        session.table()->sortByColumn(1, Qt::AscendingOrder);
        QCOMPARE(session.table()->model()->index(0, 1).data().toString(), QString("Administrator"));

        // A click extends the login; Tab walks the rows.
        session.device().clearCommands();
        const QRect cell = session.table()->visualRect(session.table()->model()->index(1, 1));
        QTest::mouseClick(session.table()->viewport(), Qt::LeftButton, {}, cell.center());
        QTRY_COMPARE(session.device().commandsOf(0x50).size(), 1);
        QCOMPARE(session.table()->currentIndex().row(), 1);
        // Tab moves the current index one row down instead of leaving the table.
        QTest::keyClick(session.table(), Qt::Key_Tab);
        QCOMPARE(session.table()->currentIndex().row(), 2);

        // The logged-in user (0) cannot be deleted.
        session.select({0});
        QVERIFY(!session.deleteButton()->isEnabled());
        session.select({5});
        QVERIFY(session.deleteButton()->isEnabled());

        // With settings locked the whole page is disabled and its label gives the reason;
        // unlocking enables it again.
        session.overmind()->setSettingsLocked(true);
        QVERIFY(!session.page()->isEnabled());
        QCOMPARE(session.page()->findChild<QLabel *>("lblMessage")->text(),
                 pageText("Changing settings is only available when all sections are untaken"));
        session.overmind()->setSettingsLocked(false);
        QVERIFY(session.page()->isEnabled());
    }

    // Add, edit and delete reach the simulated device, which then holds exactly that.
    void addEditAndDeleteReachTheDevice()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        QTRY_COMPARE(session.users()->rowCount(), SimUsers::users().size());
        // Commands from loading are dropped so only the add, edit and delete are counted.
        session.device().clearCommands();

        QTest::mouseClick(session.addButton(), Qt::LeftButton);
        UserAddDialog *dialog = session.openDialog();
        QVERIFY(dialog);
        session.type(dialog, "leUsername", "Petr Novikov");
        session.type(dialog, "leLogin", "petr");
        session.type(dialog, "lePassword", "Petr_2025");
        session.type(dialog, "lePasswordRepeat", "Petr_2025");
        session.type(dialog, "lePhoneNumber", "89001234567");
        dialog->findChild<QPushButton *>("pbOk")->click();
        QTRY_COMPARE(session.device().commandsOf(OpWriteUser).size(), 1);
        const QByteArray added = session.device().commandsOf(OpWriteUser).first();
        // The new user is written under number 11, and a single write carries write flag 0.
        QCOMPARE(int(idOf(added)), 11);
        QCOMPARE(writeFlagOf(added), quint32(0));
        QVERIFY(session.device().hasRecord(OpReadUser, 11));
        const QByteArray held = session.device().record(OpReadUser, 11);
        // The device record holds the name in bytes 0 to 95, the login in 96 to 159, the password
        // in 160 to 223 and the phone as a 64-bit number at 224.
        QCOMPARE(SimUsers::fieldText(held, 0, 96), QString("Petr Novikov"));
        QCOMPARE(SimUsers::fieldText(held, 96, 64), QString("petr"));
        QCOMPARE(SimUsers::fieldText(held, 160, 64), QString("Petr_2025"));
        // The phone typed as 89001234567 is stored as 79001234567: the leading 8 becomes 7.
        QCOMPARE(SimUsers::word64(held, 224), quint64(79001234567ull));
        // The page makes the new user current; column 0 shows 12, his number 11 plus one.
        QCOMPARE(session.table()->currentIndex().data().toInt(), 12);
        QTRY_COMPARE(session.users()->rowCount(), SimUsers::users().size() + 1);

        // Edit Maria's phone.
        session.device().clearCommands();
        session.table()->setCurrentIndex(session.table()->model()->index(session.rowOf(2), 1));
        emit session.table()->activated(session.table()->currentIndex());
        dialog = session.openDialog();
        QVERIFY(dialog);
        session.type(dialog, "lePhoneNumber", "34600000001");
        dialog->findChild<QPushButton *>("pbOk")->click();
        QTRY_COMPARE(session.device().commandsOf(OpWriteUser).size(), 1);
        // The edit rewrites user 2 alone, with the new phone and the login kept.
        QCOMPARE(int(idOf(session.device().commandsOf(OpWriteUser).first())), 2);
        QCOMPARE(SimUsers::word64(session.device().record(OpReadUser, 2), 224),
                 quint64(34600000001ull));
        QCOMPARE(SimUsers::fieldText(session.device().record(OpReadUser, 2), 96, 64),
                 QString("maria"));

        // Delete user 6.
        boxes->reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Yes); };
        session.select({6});
        QTest::mouseClick(session.deleteButton(), Qt::LeftButton);
        QTRY_COMPARE(session.device().commandsOf(OpDeleteUser).size(), 1);
        QCOMPARE(int(idOf(session.device().commandsOf(OpDeleteUser).first())), 6);
        // The model no longer holds user 6 once the delete has gone out; the device's record is
        // awaited separately.
        QVERIFY(!session.users()->userById(6));
        QTRY_VERIFY(!session.device().hasRecord(OpReadUser, 6));
    }

    void brokenAnswerAndErrorAnswer()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        QTRY_COMPARE(session.users()->rowCount(), SimUsers::users().size());
        LogCapture log;
        const QString before = session.users()->userById(2)->jsonKey();
        // The device sends user 2's record in a form the program rejects: it is logged, and the
        // list and user 2's name stay as they were.
        SimUsers::sendBroken(session.device(), 2);
        QTRY_VERIFY(log.contains("User settings broken"));
        QCOMPARE(session.users()->rowCount(), SimUsers::users().size());
        QCOMPARE(session.users()->userById(2)->jsonKey(), before);

        boxes->seen.clear();
        // The next user write is answered with a CRC error; the page shows one warning naming the
        // user and no critical box.
        session.device().failNext(OpWriteUser, SimCommunicator::ErrCrc);
        session.users()->userById(2)->writeToDevice();
        QTRY_COMPARE(boxes->count("warning"), 1);
        QCOMPARE(boxes->count("critical"), 0);
        QVERIFY(boxes->seen.last().text.contains(before));
    }

    void deleteRules()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        QTRY_COMPARE(session.users()->rowCount(), SimUsers::users().size());
        session.device().clearCommands();

        // A selection holding the first row does nothing at all.
        session.select({0, 5});
        session.page()->deleteSelected();
        QVERIFY(boxes->seen.isEmpty());

        // Seven names: five shown and the rest counted. Cancel deletes nothing.
        boxes->reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Cancel); };
        session.select({1, 2, 3, 4, 5, 7, 9});
        session.page()->deleteSelected();
        QCOMPARE(boxes->seen.size(), 1);
        // Seven selected and five names listed, so the text counts 7 - 5 = 2 more users.
        QVERIFY(boxes->seen.first().text.contains(pageText("\nand %1 more users?\n").arg(2)));
        // Cancel sent nothing: the list still holds every simulated user.
        QCOMPARE(session.users()->rowCount(), SimUsers::users().size());

        // Every administrator selected (user 0 is made an ordinary user for this).
        boxes->seen.clear();
        // With user 0 no longer an administrator, users 6 and 8 are the administrators left, so
        // deleting both is refused with a message.
        session.users()->userById(0)->setAdmin(false);
        session.select({6, 8});
        session.page()->deleteSelected();
        QCOMPARE(boxes->seen.size(), 1);
        QCOMPARE(boxes->seen.first().text, pageText("Can not delete all admins"));
        session.users()->userById(0)->setAdmin(true);

        // The user of the last login: Cancel keeps, Yes twice deletes and disconnects.
        QSettings(QStringLiteral("Ardanet"), QStringLiteral("Velmis"))
            .setValue(QStringLiteral("lastlogin"), QStringLiteral("maria"));
        // The page asks for the disconnection; the device stays so the deletion is seen.
        QObject::disconnect(session.page(), &UsersWidget::forceDisconnect, nullptr, nullptr);
        // Counts forceDisconnect now that nothing else receives it.
        QSignalSpy forced(session.page(), &UsersWidget::forceDisconnect);
        boxes->seen.clear();
        session.select({2});
        // With Cancel as the answer, user 2 stays and no disconnection is asked for.
        session.page()->deleteSelected();
        QCOMPARE(boxes->seen.size(), 1);
        QVERIFY(session.users()->userById(2));
        QCOMPARE(forced.count(), 0);
        boxes->reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Yes); };
        session.select({2});
        // With Yes to every question, user 2 is deleted and forceDisconnect is emitted once.
        session.page()->deleteSelected();
        QVERIFY(!session.users()->userById(2));
        QCOMPARE(forced.count(), 1);
        QTRY_COMPARE(session.device().commandsOf(OpDeleteUser).size(), 1);
    }

    // The user never deleted is user 0, wherever the list holds him (a write-in keeps the
    // file's order): a selection with him does nothing, the user of the first row is asked
    // about as any other.
    void userZeroIsKeptWhereverListed_data()
    {
        QTest::addColumn<bool>("zeroLast");
        QTest::newRow("user 0 listed first") << false;
        QTest::newRow("user 0 listed last") << true;
    }

    void userZeroIsKeptWhereverListed()
    {
        QFETCH(bool, zeroLast);
        Session session;
        QVERIFY(session.logInAndLoad());
        QTRY_COMPARE(session.users()->rowCount(), SimUsers::users().size());
        if (zeroLast) {
            // Removing user 0 and adding his record back puts him at the end of the model's list.
            const s_ExtMemDataUser record = session.users()->userById(0)->record();
            session.users()->userSlotEmpty(0);
            session.users()->userSettings(0, record);
        }
        // The order is checked so the two rows really differ in where user 0 stands.
        QCOMPARE(session.users()->users().first()->id() == 0, !zeroLast);
        QCOMPARE(session.users()->users().last()->id() == 0, zeroLast);
        session.device().clearCommands();

        // A selection holding user 0 is dropped without a question, wherever he is listed.
        session.select({0, 5});
        session.page()->deleteSelected();
        QVERIFY(boxes->seen.isEmpty());

        boxes->reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Cancel); };
        // User 1 gets the ordinary delete question; Cancel keeps both users and sends no delete.
        session.select({1});
        session.page()->deleteSelected();
        QCOMPARE(boxes->seen.size(), 1);
        QVERIFY(
            boxes->seen.first().text.startsWith(pageText("Do you really want to delete user: \n")));
        QVERIFY(session.users()->userById(0) && session.users()->userById(1));
        QVERIFY(session.device().commandsOf(OpDeleteUser).isEmpty());
    }

    // The users chosen for deletion are the users deleted, however the rows move while the
    // questions are open; the checks hold for the users as they are at the answer. A new user
    // takes the gap at number 8, and the device refuses him while a question is open.
    void deletionTakesTheUsersAtTheAnswer_data()
    {
        // Users selected before the delete button is pressed.
        QTest::addColumn<QList<int>>("chosen");
        // "refused": the new user; "taken": the new user refused, then the device's own user 8
        // reported; "login": 9's record
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("newAdmin"); // the new user the only other administrator
        // Login stored as the last login; an empty one stores "nobody", which no user has.
        QTest::addColumn<QString>("lastLogin");
        // Users whose delete commands are expected, in ascending order.
        QTest::addColumn<QList<int>>("deleted");
        // Message expected to be shown during the deletion, or empty for none.
        QTest::addColumn<QString>("told");
        const QString none;
        const QString allAdmins = pageText("Can not delete all admins");
        QTest::newRow("a user below the new one")
            << QList<int>{9} << "refused" << false << none << QList<int>{9} << none;
        QTest::newRow("users on both sides of the new one")
            << QList<int>{7, 10, 12} << "refused" << false << none << QList<int>{7, 10, 12} << none;
        QTest::newRow("the new user among the chosen")
            << QList<int>{8, 9} << "refused" << false << none << QList<int>{9} << none;
        QTest::newRow("the new user alone")
            << QList<int>{8} << "refused" << false << none << QList<int>{} << none;
        // User 0 is made ordinary and the new user 8 the other administrator; the refusal removes
        // user 8, so deleting 6 would leave none and is refused with a message.
        QTest::newRow("the other administrator gone")
            << QList<int>{6} << "refused" << true << none << QList<int>{} << allAdmins;
        QTest::newRow("the connected user, asked first")
            << QList<int>{10} << "refused" << false << "dmitry" << QList<int>{10} << none;
        QTest::newRow("the chosen user now holds the last login")
            << QList<int>{9} << "login" << false << "night" << QList<int>{9} << none;
        // The chosen user 8 was the new one; the device's own user 8 in his place was not chosen,
        // so nothing is deleted.
        QTest::newRow("the new user alone, his number taken by the device's user")
            << QList<int>{8} << "taken" << false << none << QList<int>{} << none;
        QTest::newRow("the new user among the chosen, his number taken by the device's user")
            << QList<int>{8, 9, 10} << "taken" << false << none << QList<int>{9, 10} << none;
    }
    void deletionTakesTheUsersAtTheAnswer()
    {
        QFETCH(QList<int>, chosen);
        QFETCH(QString, meanwhile);
        QFETCH(bool, newAdmin);
        QFETCH(QString, lastLogin);
        QFETCH(QList<int>, deleted);
        QFETCH(QString, told);
        Session session;
        // A gap no key names: the new user takes it, in the middle of the list.
        session.device().removeRecord(OpReadUser, 8);
        QVERIFY(session.logInAndLoad());
        QTRY_COMPARE(session.users()->rowCount(), SimUsers::users().size() - 1);
        QSettings(QStringLiteral("Ardanet"), QStringLiteral("Velmis"))
            .setValue(QStringLiteral("lastlogin"), lastLogin.isEmpty() ? "nobody" : lastLogin);
        // The new user's write is held unanswered, so user 8 is listed while the questions are
        // open.
        QVERIFY(session.addUserUnanswered());
        QVERIFY(session.users()->userById(8));
        if (newAdmin) {
            session.users()->userById(0)->setAdmin(false);
            session.users()->userById(8)->setAdmin(true);
        }
        // The page asks for the disconnection; the device stays so the deletion is seen.
        QObject::disconnect(session.page(), &UsersWidget::forceDisconnect, nullptr, nullptr);
        QSignalSpy forced(session.page(), &UsersWidget::forceDisconnect);
        session.select(chosen);
        session.device().clearCommands();
        bool changed = false;
        // Answers every box: Ok to anything but a question, and Yes to questions after the row's
        // change is made at the first one.
        boxes->reply = [&](const ModalAnswerer::Request &request) {
            if (request.kind != QLatin1String("question"))
                return int(QMessageBox::Ok);
            // The change happens once, at the first question; later questions just get Yes.
            if (!changed && meanwhile != "login") {
                // The device's own user 8: its read-back of the refused write finds him.
                if (meanwhile == "taken") {
                    const s_ExtMemDataUser held = sealed(8);
                    session.device().setRecord(
                        OpReadUser, 8,
                        QByteArray(reinterpret_cast<const char *>(&held), int(sizeof(held))));
                }
                // An error answer to user 8's write makes the program drop the new user; the wait
                // ends once the model no longer holds him.
                session.device().send(
                    SimCommunicator::errorAnswer(OpWriteUser, SimCommunicator::ErrParameter, 8));
                (void)QTest::qWaitFor([&session] { return !session.users()->userById(8); },
                                      DeviceTimeout);
                // The device's user 8 is then reported to the model as a user of its own.
                if (meanwhile == "taken")
                    session.users()->userSettings(8, sealed(8));
            } else if (!changed) {
                // For "login", user 9's simulated record comes back with lastLogin as his login,
                // so a chosen user now holds the stored last login.
                SimUsers::User night;
                for (const SimUsers::User &user : SimUsers::users())
                    if (user.id == 9)
                        night = user;
                night.login = lastLogin;
                s_ExtMemDataUser record;
                const QByteArray bytes = SimUsers::record(night);
                std::memcpy(&record, bytes.constData(), sizeof(record));
                session.users()->userSettings(quint16(night.id), record);
            }
            changed = true;
            return int(QMessageBox::Yes);
        };
        // The questions are answered during the click, so changed is already set when it returns.
        QTest::mouseClick(session.deleteButton(), Qt::LeftButton);
        QVERIFY(changed);
        QVERIFY(session.settle());
        QList<int> sent;
        for (const QByteArray &command : session.device().commandsOf(OpDeleteUser))
            sent << idOf(command);
        std::sort(sent.begin(), sent.end());
        QCOMPARE(sent, deleted);
        // Each chosen user is gone exactly when he was deleted, or when he was the new user 8
        // whose write was refused.
        for (int id : chosen)
            QCOMPARE(!session.users()->userById(quint8(id)),
                     deleted.contains(id) || (id == 8 && meanwhile == "refused"));
        QCOMPARE(boxes->sawText(pageText("Can not delete all admins")), !told.isEmpty());
        // forceDisconnect is expected once when something was deleted and the row set a last
        // login, otherwise never; for "dmitry", user 10 is deleted, giving 1.
        QCOMPARE(forced.count(), deleted.isEmpty() || lastLogin.isEmpty() ? 0 : 1);
    }

    void addLimit()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        QTRY_COMPARE(session.users()->rowCount(), SimUsers::users().size());
        // Fills free numbers with sealed records until 63 users are listed, one short of the 64
        // numbers 0 to 63.
        for (int id = 0; id < 64 && session.users()->rowCount() < 63; ++id)
            if (!session.users()->userById(quint8(id)))
                session.users()->userSettings(quint8(id), sealed(quint8(id)));
        QCOMPARE(session.users()->rowCount(), 63);
        QVERIFY(session.addButton()->isEnabled());
        // The 64th refused by the device leaves the list, and room for him.
        session.device().failNext(0x79, SimCommunicator::ErrParameter);
        QTest::mouseClick(session.addButton(), Qt::LeftButton);
        UserAddDialog *dialog = session.openDialog();
        QVERIFY(dialog);
        dialog->findChild<QPushButton *>("pbOk")->click();
        // The new user is listed at once, making 64 and disabling Add, then leaves when the
        // refusal arrives.
        QCOMPARE(session.users()->rowCount(), 64);
        QVERIFY(!session.addButton()->isEnabled());
        QTRY_COMPARE(session.users()->rowCount(), 63);
        QVERIFY(session.settle());
        QVERIFY(session.addButton()->isEnabled());
        boxes->seen.clear();
        QTest::mouseClick(session.addButton(), Qt::LeftButton);
        dialog = session.openDialog();
        QVERIFY(dialog);
        dialog->findChild<QPushButton *>("pbOk")->click();
        // This time the write goes through: 64 users, and Add stays disabled until user 20 is
        // deleted.
        QCOMPARE(session.users()->rowCount(), 64);
        QVERIFY(!session.addButton()->isEnabled());
        boxes->reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Yes); };
        session.select({20});
        session.page()->deleteSelected();
        QCOMPARE(session.users()->rowCount(), 63);
        QVERIFY(session.addButton()->isEnabled());

        // The device's own user takes the last number while the window is open: Ok says so,
        // writes nothing and keeps the window with what was typed.
        QVERIFY(session.settle());
        QTest::mouseClick(session.addButton(), Qt::LeftButton);
        const QPointer<UserAddDialog> window = session.openDialog();
        QVERIFY(window);
        session.type(window, "leUsername", "Olga");
        // The device reports its own user 20 in the freed number while the window is open, making
        // 64 again.
        const s_ExtMemDataUser held = sealed(20);
        const QByteArray record(reinterpret_cast<const char *>(&held), int(sizeof(held)));
        session.device().setRecord(OpReadUser, 20, record);
        session.device().send(SimCommunicator::message(OpReadUser, 20, record));
        QTRY_COMPARE_WITH_TIMEOUT(session.users()->rowCount(), 64, DeviceTimeout);
        session.device().clearCommands();
        boxes->seen.clear();
        // Ok now finds no free number: one message, no write, and the window stays open with the
        // typed name.
        window->findChild<QPushButton *>("pbOk")->click();
        QCOMPARE(boxes->seen.size(), 1);
        QCOMPARE(boxes->seen.first().text,
                 pageText("A new user cannot be added: every free user number is still named by "
                          "a key or key fob, or its record could not be read."));
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->findChild<ContentAwareLineEdit *>("leUsername")->text(), QString("Olga"));
        QVERIFY(session.settle());
        QVERIFY(session.device().commandsOf(OpWriteUser).isEmpty());
        // User 20 is still the device's record, not overwritten from the window.
        QCOMPARE(session.users()->userById(20)->name(), QString("Filler 20"));
        // Cancel closes the window and deletes it, which the QPointer sees as null; the list keeps
        // 64.
        window->findChild<QPushButton *>("pbCancel")->click();
        QTRY_VERIFY(!window);
        QCOMPARE(session.users()->rowCount(), 64);
    }

    // A whole file written in: users in list order with flag 1, user 0 last, then the
    // restart; the window keeps running during the paced write.
    void fileWriteInPacesTheUsers()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        QTemporaryDir dir;
        QJsonArray users;
        // Users 3, 0, 7 and 1 in that order; only user 0 gets a login and settings 1.
        for (int id : {3, 0, 7, 1})
            users.append(QJsonObject{{"id", id},
                                     {"userName", QStringLiteral("File user %1").arg(id)},
                                     {"userLogin", id == 0 ? "admin" : ""},
                                     {"settings", id == 0 ? 1 : 0}});
        const QJsonObject file{{"Version", "2.0"},  {"Timestamp", 1700000000}, {"Execution", 0},
                               {"Modification", 0}, {"SerialNumber", "0"},     {"Users", users}};
        const QString path = dir.filePath("users.cfg");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(QJsonDocument(file).toJson());
        out.close();
        // Answers the file chooser with 0 and every other box with Ok.
        boxes->reply = [](const ModalAnswerer::Request &request) {
            return request.kind == "chooser" ? 0 : int(QMessageBox::Ok);
        };
        QSignalSpy rebooted(&session.device(), &SimCommunicator::rebooted);
        QSignalSpy finished(session.users(), &UserModel::writeAllFinished);
        // Event-loop turns seen at each user write: they grow between the first and the
        // last write only when the window keeps running during the write.
        int turns = 0;
        QList<int> turnsAtWrites;
        QTimer ticker;
        // A 0 ms timer fires about once per event-loop turn, counting them.
        QObject::connect(&ticker, &QTimer::timeout, [&turns] { ++turns; });
        QObject::connect(&session.device(), &SimCommunicator::commandReceived,
                         [&turns, &turnsAtWrites](const QByteArray &command) {
                             // Records the turn count each time a user write reaches the device.
                             if (quint8(command.at(0)) == OpWriteUser)
                                 turnsAtWrites.append(turns);
                         });
        ticker.start(0);
        session.device().clearCommands();
        session.overmind()->onLoadSettings(path);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, DeviceTimeout);
        QTRY_COMPARE(turnsAtWrites.size(), 4);
        // More turns at the last write than at the first show that the event loop ran between
        // writes.
        QVERIFY(turnsAtWrites.last() > turnsAtWrites.first());
        QTRY_COMPARE_WITH_TIMEOUT(rebooted.count(), 1, DeviceTimeout);

        const QList<QByteArray> commands = session.device().commands();
        QList<int> written;
        int lastWrite = -1;
        int reboot = -1;
        for (int i = 0; i < commands.size(); ++i) {
            const quint8 operation = quint8(commands.at(i).at(0));
            if (operation == OpWriteUser) {
                written.append(idOf(commands.at(i)));
                // Every write of a write-in carries write flag 1.
                QCOMPARE(writeFlagOf(commands.at(i)), quint32(1));
                lastWrite = i;
            } else if (operation == 0xD3) {
                reboot = i;
            }
        }
        // List order 3, 0, 7, 1 goes out as 3, 7, 1 with user 0 moved last.
        QCOMPARE(written, (QList<int>{3, 7, 1, 0}));
        // The command counted as the reboot, code 0xD3, comes after the last user write.
        QVERIFY(reboot > lastWrite);
    }

    // Mend: below access level 2 the users and keys pages offer nothing that changes them;
    // until now only the device refused.
    void accessLevelOneSeesUsersAndKeysReadOnly()
    {
        RadioSession session;
        // The device gets the usual login and password with the trailing values 0 and 1, after
        // which the program must report that it cannot edit.
        session.device().setCredentials(SimulatedSetup::Login, SimulatedSetup::Password, 0, 1);
        QVERIFY(session.logInAndLoad());
        QVERIFY(!session.overmind()->canEdit());
        Ui_MainWindow *ui = session.window()->form();
        ui->twMain->setCurrentWidget(ui->tabUsers);
        UsersWidget *users = ui->usersWidget;
        auto *table = users->findChild<QTableView *>("tvUsers");
        QTRY_VERIFY_WITH_TIMEOUT(table->model()->rowCount() > 1, DeviceTimeout);
        // A row is selected so a delete would have a target if it were allowed.
        table->selectRow(table->model()->rowCount() - 1);
        QVERIFY(!users->findChild<QPushButton *>("pbAddUser")->isEnabled());
        QVERIFY(!users->findChild<QPushButton *>("pbDeleteSelected")->isEnabled());
        // Delete is pressed on the page anyway; the checks at the end expect no box from either
        // page.
        QTest::keyClick(users, Qt::Key_Delete);

        ui->twMain->setCurrentWidget(ui->tabIButtons);
        IButtonsWidget *keys = ui->ibuttonsWidget;
        auto *keyTable = keys->findChild<QTableView *>("tvIButtons");
        QTRY_VERIFY_WITH_TIMEOUT(keyTable->model() && keyTable->model()->rowCount() > 0,
                                 DeviceTimeout);
        keyTable->selectRow(0);
        // A key row is selected and clicked so the buttons are checked with a key chosen.
        emit keyTable->clicked(keyTable->model()->index(0, 0));
        for (const char *name : {"pbAllowAddNew", "pbAddNew", "pbDeleteSelected"})
            QVERIFY2(!keys->findChild<QPushButton *>(name)->isEnabled(), name);
        // No edit triggers and no column delegates: key cells cannot be edited in place.
        QCOMPARE(keyTable->editTriggers(), QAbstractItemView::NoEditTriggers);
        for (int column = 0; column < IButtonModel::ColumnCount; ++column)
            QVERIFY(!keyTable->itemDelegateForColumn(column));
        const int keyCount = keyTable->model()->rowCount();
        QTest::keyClick(keys, Qt::Key_Delete);
        // No box appeared on either page; QVERIFY2 prints the first box's text when one did.
        QVERIFY2(boxes->seen.isEmpty(), qPrintable(boxes->seen.value(0).text));
        // Delete removed no key.
        QCOMPARE(keyTable->model()->rowCount(), keyCount);
    }

    // A user holding no password or SMS password: the window's placeholder texts entered by
    // hand are his new secrets, typed or pasted alike.
    void placeholderTextsAreNewSecrets_data()
    {
        QTest::addColumn<QString>("secret"); // what both fields are given
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<bool>("newUser");
        const QString stars = QStringLiteral("********");
        const QString zeros = QStringLiteral("00000");
        QTest::newRow("password, typed") << stars << false << false;
        QTest::newRow("password, pasted") << stars << true << false;
        QTest::newRow("password, new user, typed") << stars << false << true;
        QTest::newRow("password, new user, pasted") << stars << true << true;
        QTest::newRow("SMS password, typed") << zeros << false << false;
        QTest::newRow("SMS password, pasted") << zeros << true << false;
    }

    void placeholderTextsAreNewSecrets()
    {
        QFETCH(QString, secret);
        QFETCH(bool, pasted);
        QFETCH(bool, newUser);
        // The eight stars go to the password fields, the five zeros to the SMS password fields.
        const bool sms = secret == QLatin1String("00000");
        // User 4 has neither login nor password; user 2 has a phone and no SMS password.
        const int listed = sms ? 2 : 4;
        // listed counts from 1 as column 0 does, so the user number is one less, 3 or 1; a new
        // user is number 11.
        const quint8 id = newUser ? 11 : quint8(listed - 1);
        Session session;
        QVERIFY(session.logInAndLoad());
        // Waits for user 3, the one edited in the password rows, before settling.
        QTRY_VERIFY_WITH_TIMEOUT(session.users()->userById(3), DeviceTimeout);
        QVERIFY(session.settle());
        session.device().clearCommands();
        if (newUser) {
            QTest::mouseClick(session.addButton(), Qt::LeftButton);
        } else {
            const int row = session.rowOf(listed - 1);
            QVERIFY(row >= 0);
            session.table()->setCurrentIndex(session.table()->model()->index(row, 1));
            emit session.table()->activated(session.table()->currentIndex());
        }
        UserAddDialog *dialog = session.openDialog();
        QVERIFY(dialog);
        if (newUser)
            session.type(dialog, "leUsername", QStringLiteral("Olga New"));
        if (!sms)
            session.type(dialog, "leLogin", QStringLiteral("olga"));
        const QStringList fields = sms ? QStringList{"leSMSPassword", "leSMSPasswordRepeat"}
                                       : QStringList{"lePassword", "lePasswordRepeat"};
        for (const QString &name : fields) {
            auto *field = dialog->findChild<ContentAwareLineEdit *>(name);
            QVERIFY(field);
            // The field may start disabled, so the test waits until it takes input.
            QTRY_VERIFY(field->isEnabled());
            // Both fields start empty: the stars or zeros are only their placeholder texts.
            QCOMPARE(field->text(), QString());
            field->setFocus();
            if (pasted) {
                QApplication::clipboard()->setText(secret);
                QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            } else {
                QTest::keyClicks(field, secret);
            }
            // The field keeps the entered text even though it equals the placeholder.
            QCOMPARE(field->text(), secret);
        }
        auto *ok = dialog->findChild<QPushButton *>("pbOk");
        // Ok is awaited, since it may enable only after the entries are checked.
        QTRY_VERIFY(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(session.device().commandsOf(OpWriteUser).size(), 1,
                                  DeviceTimeout);
        QVERIFY(session.settle());
        const QByteArray held = session.device().record(OpReadUser, id);
        QVERIFY(!held.isEmpty());
        if (sms) {
            // The digits go as one number: 00000 is 0, no SMS password all ones.
            QCOMPARE(SimUsers::word64(held, 232), quint64(0));
        } else {
            QCOMPARE(SimUsers::fieldText(held, 96, 64), QStringLiteral("olga"));
            // The stars themselves are stored as the password.
            QCOMPARE(SimUsers::fieldText(held, 160, 64), secret);
        }
    }
};

QTEST_MAIN(TestUsersPageDevice)
#include "test_users_page_device.moc"
