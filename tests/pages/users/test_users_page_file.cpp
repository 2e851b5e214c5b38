/*
 * A Qt test that changes the users or keys of a file opened in viewing mode while the file cannot
 * be written, and checks that the change is taken back. Viewer writes a two-user, two-key file,
 * opens it through StartUp and rewrites both sections in the models' own form. Each test row then
 * swaps the file for a directory of the same name and edits either through the user window or
 * through a key cell. It expects the write-error box, models equal to the file, and, once writable
 * again, saves that reproduce the original sections.
 */
#include "app/ConfigFile.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/StartUp.h"
#include "pages/users/IButtonModel.h"
#include "pages/users/UserAddDialog.h"
#include "pages/users/UserModel.h"
#include "pages/users/UserSettings.h"
#include "pages/users/UsersWidget.h"
#include "support/ModalRecorder.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The owner value is written as UserID, which ties the key to the user with that id.
QJsonObject key(int id, const QString &hex, int owner)
{
    return QJsonObject{{"id", id},
                       {"id_hex", hex},
                       {"AccessLaw", 1},
                       {"control_p_mask", 2},
                       {"UserID", owner},
                       {"used", 1},
                       {"settingsVersion", QJsonObject{{"compatible", 1}, {"critical", 1}}}};
}

QJsonObject site()
{
    const QJsonObject version{{"compatible", 1}, {"critical", 1}};
    // Ann has id 0 and Bob id 1, and each owns one key, so both models start with two rows.
    return QJsonObject{
        {"Version", "2.0"},
        {"Timestamp", 1700000000},
        {"Execution", 0},
        {"Modification", 3},
        {"SerialNumber", "0"},
        {"Object", QJsonObject{{"settingsVersion", version}, {"Name", "Site"}}},
        {"Users", QJsonArray{QJsonObject{{"userName", "Ann"}, {"settings", 0}, {"id", 0}},
                             QJsonObject{{"userName", "Bob"}, {"settings", 0}, {"id", 1}}}},
        {"iButton", QJsonArray{key(0, "0A", 0), key(1, "0B", 1)}},
    };
}

// A file that cannot be read or parsed gives an empty object, so any later comparison against it
// fails.
QJsonObject readFile(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
}

// A viewed file whose user and key sections are written as the models write them.
struct Viewer
{
    // Members are destroyed in reverse order, so startUp goes before the temporary directory that
    // holds its file.
    QTemporaryDir dir;
    StartUp startUp;
    QString path;

    Viewer()
    {
        path = dir.filePath("site.cfg");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QJsonDocument(site()).toJson());
        file.close();
        startUp.begin({});
        // Viewing mode may be reached later, which is why the test polls isViewingMode with
        // QTRY_VERIFY.
        startUp.overmind()->viewConfigFile({path});
    }
    UserModel *users() { return startUp.overmind()->userModel(); }
    IButtonModel *keys() { return startUp.overmind()->iButtonModel(); }
    // Writes the Users and iButton sections exactly as toJson produces them, so the snapshot taken
    // afterwards compares equal to the models' own output.
    void keepSections()
    {
        ConfigFile &document = startUp.overmind()->configDocument();
        QJsonObject object = document.object();
        object.insert("Users", users()->toJson());
        object.insert("iButton", keys()->toJson());
        document.setObject(object);
        QVERIFY(document.save(path));
    }
};

// Returns the first visible dialog among the page's children, or nullptr when none is shown.
UserAddDialog *openDialog(UsersWidget *page)
{
    for (UserAddDialog *open : page->findChildren<UserAddDialog *>())
        if (open->isVisible())
            return open;
    return nullptr;
}

// Leaves the current index unchanged when no row in the name column matches.
void chooseUser(QTableView *table, const QString &name)
{
    QAbstractItemModel *rows = table->model();
    for (int row = 0; row < rows->rowCount(); ++row) {
        const QModelIndex cell = rows->index(row, UserModel::NameColumn);
        if (cell.data().toString() == name) {
            table->setCurrentIndex(cell);
            return;
        }
    }
}
} // namespace

class TestUsersPageFile : public QObject
{
    Q_OBJECT
private slots:
    // A change of the users or keys the viewed file could not take is taken back: the models
    // and the table hold what the file holds, and the next save that goes through writes
    // nothing of it.
    void refusedChangeIsTakenBack_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("user window, OK by mouse") << QStringLiteral("edit by mouse");
        QTest::newRow("user window, Return") << QStringLiteral("edit by Return");
        QTest::newRow("key cell edited") << QStringLiteral("key");
    }

    void refusedChangeIsTakenBack()
    {
        QFETCH(QString, road);
        ModalRecorder boxes;
        Viewer viewer;
        QTRY_VERIFY(viewer.startUp.overmind()->isViewingMode());
        UserModel *users = viewer.users();
        IButtonModel *keys = viewer.keys();
        QVERIFY(users && keys);
        QCOMPARE(users->users().size(), 2);
        QCOMPARE(keys->rowCount(), 2);
        // The snapshot is taken after keepSections, so it holds the models' form of both sections.
        viewer.keepSections();
        const QJsonObject before = readFile(viewer.path);
        auto *page = viewer.startUp.window()->findChild<UsersWidget *>();
        QVERIFY(page);
        auto *table = page->findChild<QTableView *>("tvUsers");
        QVERIFY(table);

        // With a directory at the same path, opening the file for writing fails, so every save in
        // between is refused.
        QVERIFY(QFile::remove(viewer.path));
        QVERIFY(QDir().mkdir(viewer.path));
        if (road.startsWith(QLatin1String("edit"))) {
            chooseUser(table, "Ann");
            page->openUserAddDialog();
            QPointer<UserAddDialog> dialog = openDialog(page);
            QVERIFY(dialog);
            auto *takeOn = dialog->findChild<QCheckBox *>("cbCanTakeOn");
            // Clicks five pixels from the left edge, at half the box's height, to hit the check
            // indicator.
            QTest::mouseClick(takeOn, Qt::LeftButton, {}, QPoint(5, takeOn->height() / 2));
            QVERIFY(takeOn->isChecked());
            if (road.endsWith(QLatin1String("mouse")))
                QTest::mouseClick(dialog->findChild<QPushButton *>("pbOk"), Qt::LeftButton);
            else
                QTest::keyClick(dialog, Qt::Key_Return);
            // The QPointer turns null if the dialog is deleted, so both closing and deletion end
            // the wait.
            QTRY_VERIFY(!dialog || !dialog->isVisible());
        } else {
            // As the table's editors set a cell.
            keys->setData(keys->index(0, IButtonModel::PartitionsColumn), 6u, Qt::EditRole);
        }
        QVERIFY(boxes.sawText(
            QCoreApplication::translate("Storable", "Could not write the configuration file %1.")
                .arg(viewer.path)));
        // Both models must match the snapshot, which shows the refused edit was undone.
        QCOMPARE(users->toJson(), before.value("Users"));
        QCOMPARE(keys->toJson(), before.value("iButton"));
        if (road.startsWith(QLatin1String("edit"))) {
            // Opened again, the window shows what the file holds.
            page->openUserAddDialog();
            QPointer<UserAddDialog> again = openDialog(page);
            QVERIFY(again);
            // Ann's stored settings never gained the take-on right, so the reopened box must be
            // unchecked.
            QVERIFY(!again->findChild<QCheckBox *>("cbCanTakeOn")->isChecked());
            again->close();
        }

        // Writable again: a save of both sections writes nothing refused.
        QVERIFY(QDir().rmdir(viewer.path));
        QVERIFY(users->storeToFile());
        QVERIFY(keys->storeToFile());
        const QJsonObject after = readFile(viewer.path);
        QCOMPARE(after.value("Users"), before.value("Users"));
        QCOMPARE(after.value("iButton"), before.value("iButton"));
    }
};

QTEST_MAIN(TestUsersPageFile)
#include "test_users_page_file.moc"
