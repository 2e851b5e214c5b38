/*
 * Qt Test suite for viewing a configuration file without a device: what the window shows, which
 * pages take edits, where saves land and what a failed load or save leaves behind. Helpers write
 * JSON files into a temporary folder, read them back as bytes, and drive controls with real key
 * and mouse events. Viewer starts the program with no device, swaps process launching for a
 * recorder, and views a generated file. ModalRecorder captures each modal box; its reply sets the
 * answer given. Several tests create it after the Viewer, so the boxes they count belong to the
 * action under test.
 */
#include "app/BaseSettingsWidget.h"
#include "app/KorvelConfigWidget.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/RecordBinding.h"
#include "app/StartUp.h"
#include "app/Storable.h"
#include "pages/radio/OutSettingsWidget.h"
#include "pages/radio/SensorSettingsWidget.h"
#include "pages/reporting/DirectionSettings.h"
#include "pages/settings/BeeperSettings.h"
#include "pages/users/UserAddDialog.h"
#include "pages/users/UserModel.h"
#include "pages/users/UsersWidget.h"
#include "radio/LocalOut.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"
#include "support/ModalRecorder.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {
// Expected texts go through the "Overmind" context, so they match what the program shows under
// whatever translation is loaded.
QString ot(const char *text)
{
    return QCoreApplication::translate("Overmind", text);
}

// Returns the full path, which tests use both to view the file and to compare its bytes later; the
// object is written as JSON text.
QString writeConfig(const QTemporaryDir &dir, const QString &name, const QJsonObject &object)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QJsonDocument(object).toJson());
    return path;
}

// Raw bytes let a test require a file to be unchanged byte for byte, not just equal as JSON.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The usual viewed file, format "2.0": one user "Ann" and the Beeper, Object and Ethernet
// sections, each stamped with the same settingsVersion. It has no Device, Leds, Wireless,
// Directions or Partition section, and several tests rely on that. `execution` only sets
// "Execution".
QJsonObject site(const QString &name, int execution = 0)
{
    const QJsonObject version{{"compatible", 1}, {"critical", 1}};
    return QJsonObject{
        {"Version", "2.0"},
        {"Timestamp", 1700000000},
        {"Execution", execution},
        {"Modification", 3},
        {"SerialNumber", "0"},
        {"Beeper", QJsonObject{{"settingsVersion", version}, {"Volume", 3}}},
        {"Object", QJsonObject{{"settingsVersion", version}, {"Name", name}}},
        {"Ethernet", QJsonObject{{"settingsVersion", version}}},
        {"Users", QJsonArray{QJsonObject{{"userName", "Ann"}, {"settings", 1}, {"id", 0}}}},
    };
}

// Changes the first control of the page a user can change, as the user would; its name.
QString editFirstControl(QWidget *page)
{
    // Check boxes are tried first, then spin boxes, combo boxes and line edits, so a page with any
    // usable check box always gets a click.
    for (QCheckBox *box : page->findChildren<QCheckBox *>())
        if (box->isEnabled() && box->isVisible()) {
            // The click lands near the left edge at mid-height, where the box is drawn, so it
            // toggles the box like a user's click.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
            return box->objectName();
        }
    for (QAbstractSpinBox *spin : page->findChildren<QAbstractSpinBox *>())
        if (spin->isEnabled() && spin->isVisible() && !spin->isReadOnly()) {
            spin->setFocus();
            QTest::keyClick(spin, Qt::Key_Down);
            QTest::keyClick(spin, Qt::Key_Down);
            return spin->objectName();
        }
    for (QComboBox *combo : page->findChildren<QComboBox *>())
        if (combo->isEnabled() && combo->isVisible() && combo->count() > 1) {
            combo->setFocus();
            // Moving toward the other end guarantees a different index whenever count > 1: index 0
            // takes Down to 1, and index 2 takes Up to 1.
            QTest::keyClick(combo, combo->currentIndex() > 0 ? Qt::Key_Up : Qt::Key_Down);
            return combo->objectName();
        }
    for (QLineEdit *line : page->findChildren<QLineEdit *>())
        if (line->isEnabled() && line->isVisible() && !line->isReadOnly()) {
            line->setFocus();
            // End then Backspace drops the last character, so any non-empty text changes; on empty
            // text nothing changes and the caller's changed() check fails.
            QTest::keyClick(line, Qt::Key_End);
            QTest::keyClick(line, Qt::Key_Backspace);
            return line->objectName();
        }
    // An empty name means no control could be edited; the caller prints it with the failed check.
    return QString();
}

// The window of the viewed file's first radio device, or of its first output, as the partition
// page opens it.
QWidget *openFileWindow(PartitionModel *model, const QString &name)
{
    // Any name other than "SensorSettingsWidget" gives the output window.
    QWidget *window = nullptr;
    if (name == QLatin1String("SensorSettingsWidget")) {
        auto *device = new SensorSettingsWidget;
        device->setSensor(model->sensor(0));
        window = device;
    } else {
        LocalOut *output = model->localOut(0).get();
        auto *out = new OutSettingsWidget(quint16(output->index()));
        // The window is given the output's data to show and the output itself as where it stores.
        out->setOutputData(*output->outputData());
        out->setStoredOutput(output);
        window = out;
    }
    // Closing deletes the window, so a QPointer to it becomes null;
    // aSaveTheFileDoesNotTakeKeepsNothing waits on exactly that.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

// Used inside a chooser reply, while the chooser is open as a top-level widget; returns the first
// KorvelConfigWidget found, or nullptr.
KorvelConfigWidget *openChooser()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *chooser = qobject_cast<KorvelConfigWidget *>(widget))
            return chooser;
    return nullptr;
}

// The program started without a device, viewing its first file.
struct Viewer
{
    // Holds the viewed files; they are removed with the Viewer.
    QTemporaryDir dir;
    StartUp startUp;
    // Full path of the viewed file, for comparing its bytes and the document's path.
    QString first;
    // One entry per process the program asked to start: the program and its arguments joined by
    // spaces.
    QStringList started;

    // `without`: a section of the usual file it lacks.
    explicit Viewer(int execution = 0, const QString &without = QString())
    {
        // An empty argument list starts the program with no file and no device.
        startUp.begin({});
        // The starter is replaced before the view, so a new window the view asks for is recorded
        // instead of launched; returning true reports the start as made.
        overmind()->setProcessStarter([this](const QString &program, const QStringList &args) {
            started.append(program + " " + args.join(' '));
            return true;
        });
        QJsonObject file = site("First", execution);
        // `remove` leaves the object as it was when it has no such key.
        file.remove(without);
        first = writeConfig(dir, "first.cfg", file);
        overmind()->viewConfigFile({first});
    }
    Overmind *overmind() { return startUp.overmind(); }
    // The entry a new window leaves in `started`: this executable, a space and the file path, as
    // the recorder joins them.
    QString startedText(const QString &path) const
    {
        return QCoreApplication::applicationFilePath() + " " + path;
    }
};
} // namespace

// Each slot builds its own program through StartUp or Viewer, so no state carries from one test to
// the next.
class TestConfigViewing : public QObject
{
    Q_OBJECT
private slots:
    // Whatever the file's execution: one the program does not know shows the file's lists as
    // well, rather than none of them.
    void viewingWithoutLoginAppliesTheFile_data()
    {
        // Execution 0 and 2 are values the program knows; 3 is one it does not.
        QTest::addColumn<int>("execution");
        QTest::newRow("execution 0") << 0;
        QTest::newRow("execution 2") << 2;
        QTest::newRow("unknown execution") << 3;
    }
    void viewingWithoutLoginAppliesTheFile()
    {
        QFETCH(int, execution);
        ModalRecorder boxes;
        Viewer viewer(execution);
        Overmind *overmind = viewer.overmind();
        // The execution is read back as the file gives it, the unknown one included.
        QCOMPARE(overmind->deviceInfo().execution(), execution);
        QCOMPARE(overmind->userModel()->rowCount(), 1);
        QVERIFY(overmind->isViewingMode());
        // Viewing counts as logged in though no login was made.
        QVERIFY(overmind->isLoggedIn());
        QCOMPARE(overmind->configDocument().path(), viewer.first);
        QVERIFY(viewer.startUp.window()->isJournalHidden());
        QVERIFY(viewer.startUp.window()->isUpdateHidden());
        QVERIFY(viewer.startUp.window()->isDebugHidden());
        // No journal exists while viewing a file.
        QVERIFY(!overmind->journal());
        // Viewing a valid file raises no box at all.
        QVERIFY(boxes.seen.isEmpty());
    }

    // A page whose edits the viewed file cannot keep takes none: an edit shown as taken
    // would be lost. A page the file keeps stays editable, and its Save can be pressed. The
    // file has no "Device", "Leds" or "Wireless" section, and a store adds none; a row may
    // leave out one more. A button that asks the device is greyed on every page: a file has
    // no device to ask.
    void pagesTakeEditsOnlyWhereTheFileKeepsThem_data()
    {
        // `editable`: whether the page takes edits; `askingDevice`: buttons that must be greyed;
        // `without`: a section removed from the usual file.
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QStringList>("askingDevice");
        QTest::addColumn<QString>("without");
        QTest::newRow("date and time")
            << "DateTimeSettingsWidget" << false << QStringList() << QString();
        QTest::newRow("debug") << "DebugSettingsWidget" << false << QStringList{"pbResetMac"}
                               << QString();
        QTest::newRow("device, no section")
            << "DeviceSettingsWidget" << false << QStringList() << QString();
        QTest::newRow("leds, no section")
            << "LedsSettingsWidget" << false << QStringList() << QString();
        QTest::newRow("wireless, no section")
            << "WirelessSettingsWidget" << false
            << QStringList{"pbChooseBestChannel", "pbLaunchLoadAnalysis", "pbReset"} << QString();
        QTest::newRow("object") << "ObjectSettingsWidget" << true << QStringList{"pbReset"}
                                << QString();
        QTest::newRow("beeper") << "BeeperSettingsWidget" << true << QStringList{"pbReset"}
                                << QString();
        QTest::newRow("ethernet") << "EthernetSettingsWidget" << true
                                  << QStringList{"pbGetVerifyCode", "pbReset"} << QString();
        // With its section removed, the ethernet page that was editable takes no edits.
        QTest::newRow("ethernet, no section")
            << "EthernetSettingsWidget" << false << QStringList{"pbGetVerifyCode", "pbReset"}
            << "Ethernet";
    }

    void pagesTakeEditsOnlyWhereTheFileKeepsThem()
    {
        QFETCH(QString, page);
        QFETCH(bool, editable);
        QFETCH(QStringList, askingDevice);
        QFETCH(QString, without);
        ModalRecorder boxes;
        Viewer viewer(0, without);
        QVERIFY(viewer.overmind()->isViewingMode());
        // The loop keeps the last widget of the class; with one page per class, that is the page.
        BaseSettingsWidget *shown = nullptr;
        for (auto *widget : viewer.startUp.window()->findChildren<BaseSettingsWidget *>())
            if (page == QLatin1String(widget->metaObject()->className()))
                shown = widget;
        QVERIFY(shown);
        QStringList enabled;
        for (QWidget *control : shown->findChildren<QWidget *>()) {
            auto *line = qobject_cast<QLineEdit *>(control);
            auto *spin = qobject_cast<QAbstractSpinBox *>(control);
            // Buttons, check boxes and pbSave included, and combo boxes count as inputs; line
            // edits and spin boxes count only when not read-only, since a read-only field only
            // shows a value.
            const bool input = qobject_cast<QAbstractButton *>(control) ||
                               qobject_cast<QComboBox *>(control) ||
                               (line && !line->isReadOnly()) || (spin && !spin->isReadOnly());
            if (input && control->isEnabled())
                enabled << control->objectName();
        }
        // An editable page must have at least one enabled input, and a read-only page none; on
        // failure the message lists the enabled names.
        QVERIFY2(editable != enabled.isEmpty(), qPrintable(enabled.join(", ")));
        auto *save = shown->findChild<QPushButton *>(QStringLiteral("pbSave"));
        QVERIFY(save);
        QCOMPARE(save->isEnabled(), editable);
        // These buttons are greyed even on editable pages.
        for (const QString &name : askingDevice) {
            auto *button = shown->findChild<QPushButton *>(name);
            QVERIFY2(button, qPrintable(name));
            QVERIFY2(!button->isEnabled(), qPrintable(name));
        }
    }

    // An edit of a page the file keeps reaches the file by Save, and by the answer "Yes" when
    // the page is left with it unsaved.
    void pageEditReachesTheViewedFile_data()
    {
        QTest::addColumn<bool>("byLeaving");
        QTest::newRow("save") << false;
        QTest::newRow("leave, yes") << true;
    }
    void pageEditReachesTheViewedFile()
    {
        QFETCH(bool, byLeaving);
        ModalRecorder boxes;
        // Every box is answered Yes, including the question asked on leaving a changed page.
        boxes.reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Yes); };
        Viewer viewer;
        MainWindow *window = viewer.startUp.window();
        BaseSettingsWidget *page = nullptr;
        for (auto *widget : window->findChildren<BaseSettingsWidget *>())
            if (QLatin1String(widget->metaObject()->className()) == "BeeperSettingsWidget")
                page = widget;
        QVERIFY(page);
        auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("twMain"));
        QVERIFY(tabs);
        // A current index above 0 shows the switch to the settings tab took place.
        tabs->setCurrentWidget(window->findChild<QWidget *>(QStringLiteral("tabSettings")));
        QVERIFY(tabs->currentIndex() > 0);
        auto *list = window->findChild<QListWidget *>(QStringLiteral("settingsList"));
        QVERIFY(list);
        int row = 0;
        // Each list row keeps its page in Qt::UserRole; the loop finds the row of the beeper page.
        while (row < list->count() &&
               list->item(row)->data(Qt::UserRole).value<QWidget *>() != page)
            ++row;
        // The row must exist and not be row 0, since leaving goes to row 0.
        QVERIFY(row > 0 && row < list->count());
        list->setCurrentRow(row);
        auto *stack = window->findChild<QStackedWidget *>(QStringLiteral("swSettings"));
        // Picking the row must bring the page up in the stack.
        QCOMPARE(stack->currentWidget(), page);
        const QJsonObject before = QJsonDocument::fromJson(bytesOf(viewer.first)).object();
        // The usual file has no "EnableIntBeeper", so toInt gives 0 and the expected saved value
        // is 1 - 0 = 1.
        const int enabled = before.value("Beeper").toObject().value("EnableIntBeeper").toInt();
        auto *enable = page->findChild<QCheckBox *>(QStringLiteral("cbEnableBeeper"));
        QVERIFY(enable && enable->isEnabled());
        enable->click();
        QVERIFY(page->hasChanges());
        // Leaving to row 0 with the change unsaved asks the question; the Yes answer saves.
        if (byLeaving)
            list->setCurrentRow(0);
        else
            page->findChild<QPushButton *>(QStringLiteral("pbSave"))->click();

        const QJsonObject after = QJsonDocument::fromJson(bytesOf(viewer.first)).object();
        QCOMPARE(after.value("Beeper").toObject().value("EnableIntBeeper").toInt(), 1 - enabled);
        // Every other section must come back as it was.
        for (const QString &key : before.keys())
            if (key != QLatin1String("Beeper"))
                QCOMPARE(after.value(key), before.value(key));
        QVERIFY(!page->hasChanges());
        // Only leaving asks; Save asks nothing.
        QCOMPARE(boxes.count(QStringLiteral("question")), byLeaving ? 1 : 0);
    }

    // A store adds no section the file lacks: a save into a viewed file without its section is
    // refused and told, never taken as saved. The file has no "Directions", "Partition" or
    // "Device" section.
    void saveIntoAFileWithoutTheSectionIsRefused_data()
    {
        QTest::addColumn<QString>("section");
        QTest::newRow("a direction") << "Directions";
        QTest::newRow("a partition") << "Partition";
        QTest::newRow("device settings") << "Device";
    }
    void saveIntoAFileWithoutTheSectionIsRefused()
    {
        QFETCH(QString, section);
        // The recorder is made after viewing, so its count holds only the refusal's boxes.
        Viewer viewer;
        Overmind *overmind = viewer.overmind();
        QVERIFY(overmind->isViewingMode());
        const QByteArray before = bytesOf(viewer.first);
        ModalRecorder boxes;
        bool stored = true;
        if (section == QLatin1String("Directions"))
            stored = overmind->directionSettings()->storeCurrent();
        else if (section == QLatin1String("Partition"))
            stored = overmind->partitionModel()->partition(2)->store();
        else
            stored = overmind->registry().value(section)->store();
        QVERIFY(!stored);
        QCOMPARE(boxes.count("warning"), 1);
        // The warning names the file by its file name, not its full path, along with the missing
        // section.
        QCOMPARE(boxes.seen.first().text,
                 QCoreApplication::translate("Storable",
                                             "The configuration file %1 has no section \"%2\": "
                                             "the change cannot be saved into it.")
                     .arg("first.cfg", section));
        // The refused store leaves the file untouched, byte for byte.
        QCOMPARE(bytesOf(viewer.first), before);
    }

    // A Save into a viewed file that cannot be written (its path taken by a folder) is told and
    // keeps nothing: the page stays changed and asks on leaving, and the edit stays out of the
    // page's record and of the document, so a later save of the file writes none of it.
    // Every settings page a viewed file lets the user edit.
    void aSaveTheFileDoesNotTakeKeepsNothing_data()
    {
        // `section` is the document key whose value must survive the failed save.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("section");
        QTest::newRow("object") << "ObjectSettingsWidget"
                                << "Object";
        QTest::newRow("beeper") << "BeeperSettingsWidget"
                                << "Beeper";
        QTest::newRow("device") << "DeviceSettingsWidget"
                                << "Device";
        QTest::newRow("leds") << "LedsSettingsWidget"
                              << "Leds";
        QTest::newRow("ethernet") << "EthernetSettingsWidget"
                                  << "Ethernet";
        QTest::newRow("wireless") << "WirelessSettingsWidget"
                                  << "Wireless";
        QTest::newRow("gsm") << "GSMSettingsWidget"
                             << "GSM";
        // The windows of the file's first radio device and first output.
        QTest::newRow("device window") << "SensorSettingsWidget"
                                       << "Sensors";
        QTest::newRow("output window") << "OutSettingsWidget"
                                       << "Output";
    }
    void aSaveTheFileDoesNotTakeKeepsNothing()
    {
        QFETCH(QString, page);
        QFETCH(QString, section);
        QTemporaryDir dir;
        const QString path = dir.filePath("site.cfg");
        QVERIFY(QFile::copy(QStringLiteral(KORVEL_TEST_DATA "/older-site.cfg"), path));
        // QFile::copy keeps the source's permissions, which may be read-only; the owner gets write
        // access so the final save can write the copy.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        ModalRecorder boxes;
        // The question on leaving is answered No, so leaving never saves; every other box gets Ok.
        boxes.reply = [](const ModalAnswerer::Request &request) {
            return request.kind == "question" ? int(QMessageBox::No) : int(QMessageBox::Ok);
        };
        StartUp startUp;
        startUp.begin({});
        MainWindow *window = startUp.window();
        // The window is shown so that the visibility checks and editFirstControl, which skips
        // hidden controls, see the page.
        window->show();
        Overmind *overmind = startUp.overmind();
        overmind->viewConfigFile({path});
        // Waits while events are processed until viewing has begun.
        QTRY_VERIFY(overmind->isViewingMode());
        QPointer<QWidget> shown;
        QListWidget *list = nullptr;
        int row = 0;
        const bool ownWindow = page == QLatin1String("SensorSettingsWidget") ||
                               page == QLatin1String("OutSettingsWidget");
        if (ownWindow) {
            shown = openFileWindow(overmind->partitionModel(), page);
        } else {
            for (auto *widget : window->findChildren<BaseSettingsWidget *>())
                if (page == QLatin1String(widget->metaObject()->className()))
                    shown = widget;
            QVERIFY(shown);
            auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("twMain"));
            tabs->setCurrentWidget(window->findChild<QWidget *>(QStringLiteral("tabSettings")));
            list = window->findChild<QListWidget *>(QStringLiteral("settingsList"));
            while (row < list->count() &&
                   list->item(row)->data(Qt::UserRole).value<QWidget *>() != shown)
                ++row;
            QVERIFY(row < list->count());
            list->setCurrentRow(row);
        }
        // The page or window must be visible before a control on it is edited.
        QTRY_VERIFY(shown && shown->isVisible());
        // The device window answers hasChanges itself; every other page, the output window
        // included, is cast to BaseSettingsWidget.
        const auto changed = [&shown] {
            if (auto *device = qobject_cast<SensorSettingsWidget *>(shown))
                return device->hasChanges();
            return qobject_cast<BaseSettingsWidget *>(shown)->hasChanges();
        };
        RecordBinding *binding = RecordBinding::of(shown);
        QVERIFY(binding);
        // The binding's held bytes and the document's section are taken before the edit; both must
        // be the same after the failed save.
        const QByteArray held = binding->held();
        const QJsonValue kept = overmind->configDocument().value(section);
        QVERIFY(!kept.isUndefined());
        const QString control = editFirstControl(shown);
        QVERIFY2(changed(), qPrintable(control));
        auto *save = shown->findChild<QPushButton *>(QStringLiteral("pbSave"));
        QVERIFY(save && save->isEnabled());
        // A folder now sits at the file's path, so writing the file fails.
        QVERIFY(QFile::remove(path));
        QVERIFY(QDir().mkdir(path));
        // Clearing the recorder leaves only the boxes of the Save to count.
        boxes.seen.clear();
        QTest::mouseClick(save, Qt::LeftButton);

        QCOMPARE(boxes.count(QStringLiteral("warning")), 1);
        // The write failure names the full path, unlike the missing-section refusal, which names
        // only the file name.
        QCOMPARE(
            boxes.seen.first().text,
            QCoreApplication::translate("Storable", "Could not write the configuration file %1.")
                .arg(path));
        QVERIFY(shown && shown->isVisible());
        QVERIFY(changed());
        QVERIFY(save->isEnabled());
        // Compared as hex so a failure prints readable bytes.
        QCOMPARE(binding->held().toHex(), held.toHex());
        QCOMPARE(overmind->configDocument().value(section), kept);
        if (ownWindow) {
            // Closing deletes the window; the QPointer going null shows it closed without
            // blocking.
            shown->close();
            QTRY_VERIFY(!shown);
        } else {
            // Leaves for another row: row 0 goes to 1, any other row to 0. The page is still
            // changed, so one question is asked and answered No.
            list->setCurrentRow(row == 0 ? 1 : 0);
            QCOMPARE(boxes.count(QStringLiteral("question")), 1);
        }
        // With the folder gone the path can be written again; saving the whole file must then
        // write the section as kept, without the failed edit.
        QVERIFY(QDir().rmdir(path));
        QVERIFY(Storable::saveConfigFile());
        QCOMPARE(QJsonDocument::fromJson(bytesOf(path)).object().value(section), kept);
    }

    void secondFileThatFailsLeavesTheFirst_data()
    {
        // `contents` is written as the second file; empty contents mean no file is created.
        QTest::addColumn<QByteArray>("contents");
        // The warning's text, the class that tells it and what fills its %1.
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QByteArray>("context");
        QTest::addColumn<QString>("argument");
        // The outdated text is shared by the two rows that lack a known version.
        const QString outdated = QString(
            "<p>The selected configuration file has an outdated format and cannot be "
            "opened. To view the configuration from this file, install the configurator "
            "version 1.03.4167.</p>"
            "<p>The configurator version 1.03.4167 can be downloaded from the "
            "<a href=\"https://ardanet.example/downloads\">manufacturer's website</a>.</p>");
        const QByteArray overmind("Overmind");
        // Empty contents leave the second file uncreated, so it fails to open.
        QTest::newRow("missing") << QByteArray() << QString("Failed to open the file.") << overmind
                                 << QString();
        QTest::newRow("not json") << QByteArray("{\"Version\": ")
                                  << QString(
                                         "The configuration file contains errors in Json format.")
                                  << overmind << QString();
        QTest::newRow("format 1") << QByteArray("{\"Version\": \"1.02\"}") << outdated << overmind
                                  << QString();
        QTest::newRow("no version")
            << QByteArray("{\"Object\": {}}") << outdated << overmind << QString();
        // Read by the rules of no format, a later file would be shown half read. The text is
        // the section chooser's.
        const QString unknown("Unknown format: %1.");
        QTest::newRow("a later 2.x format")
            << QByteArray("{\"Version\": \"2.1\", \"Object\": {}, \"Ethernet\": {}}") << unknown
            << QByteArray("KorvelConfigWidget") << QString("2.1");
        QTest::newRow("a later major format")
            << QByteArray("{\"Version\": \"3.0\", \"Object\": {}}") << unknown
            << QByteArray("KorvelConfigWidget") << QString("3.0");
        // Shown, it would leave an empty window in viewing mode, its tabs off and no login.
        QTest::newRow("nothing the program shows")
            << QByteArray("{\"Version\": \"2.0\", \"Debug\": {\"testServer\": 1}}")
            << QString("The file holds no settings the program can show.") << overmind << QString();
    }

    void secondFileThatFailsLeavesTheFirst()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, warning);
        QFETCH(QByteArray, context);
        QFETCH(QString, argument);
        Viewer viewer;
        // The text is translated in the context of the class that tells it, and `argument` fills
        // its %1 when there is one.
        QString told = QCoreApplication::translate(context.constData(), qPrintable(warning));
        if (!argument.isEmpty())
            told = told.arg(argument);
        const QByteArray firstBytes = bytesOf(viewer.first);
        const QJsonObject firstObject = viewer.overmind()->configDocument().object();
        const QString second = viewer.dir.filePath("second.cfg");
        if (!contents.isEmpty()) {
            QFile file(second);
            file.open(QIODevice::WriteOnly);
            file.write(contents);
        }
        ModalRecorder boxes;
        viewer.overmind()->viewConfigFile({second});
        // Exactly one box, the warning, is shown.
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen.first().text, told);
        // The failed view leaves the first file's path, document and bytes as they were.
        QCOMPARE(viewer.overmind()->configDocument().path(), viewer.first);
        QCOMPARE(viewer.overmind()->configDocument().object(), firstObject);
        QCOMPARE(bytesOf(viewer.first), firstBytes);

        // A later save still goes into the first file, changing only its own section.
        auto *beeper =
            dynamic_cast<BeeperSettings *>(viewer.overmind()->registry().value("Beeper"));
        QVERIFY(beeper->store());
        const QJsonObject saved = QJsonDocument::fromJson(bytesOf(viewer.first)).object();
        QJsonObject expected = firstObject;
        // Expected: the first file's object with only the Beeper section replaced by the settings'
        // own JSON.
        expected.insert("Beeper", beeper->toJson());
        QCOMPARE(saved, expected);
        // The failed file is not written; for the missing row both sides are empty bytes.
        QCOMPARE(bytesOf(second), contents);
    }

    void secondFileWhileLoggedInAsksWhere_data()
    {
        // `answer` is the index of the pressed button in the viewing dialog; -1 stands for the
        // dialog being closed.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<bool>("newProcess");
        // The button order matches these answers: 0 current window, 1 new window, 2 cancel.
        QTest::newRow("current window") << 0 << true << false;
        QTest::newRow("new window") << 1 << false << true;
        QTest::newRow("cancel") << 2 << false << false;
        QTest::newRow("closed") << -1 << false << false;
    }

    void secondFileWhileLoggedInAsksWhere()
    {
        QFETCH(int, answer);
        QFETCH(bool, replaced);
        QFETCH(bool, newProcess);
        Viewer viewer;
        const QByteArray firstBytes = bytesOf(viewer.first);
        const QString second = writeConfig(viewer.dir, "second.cfg", site("Second"));
        ModalRecorder boxes;
        // Every box, the dialog included, is answered with this row's value.
        boxes.reply = [answer](const ModalAnswerer::Request &) { return answer; };
        viewer.overmind()->viewConfigFile({second});
        QCOMPARE(boxes.count("dialog"), 1);
        QCOMPARE(boxes.seen.first().title, ot("Viewing cofiguration file"));
        QCOMPARE(boxes.seen.first().buttons,
                 QStringList({ot("In the current window"), ot("In a new window"), ot("Cancel")}));
        QCOMPARE(viewer.overmind()->configDocument().path(), replaced ? second : viewer.first);
        QCOMPARE(viewer.overmind()->configDocument().value("Object").toObject().value("Name"),
                 QJsonValue(replaced ? "Second" : "First"));
        // Only the new-window answer starts a process, for the second file.
        QCOMPARE(viewer.started,
                 newProcess ? QStringList{viewer.startedText(second)} : QStringList());
        QVERIFY(viewer.overmind()->isViewingMode());
        // No answer writes to the first file.
        QCOMPARE(bytesOf(viewer.first), firstBytes);
    }

    void severalPathsViewTheFirstAndOpenTheRest()
    {
        QTemporaryDir dir;
        StartUp startUp;
        startUp.begin({});
        QStringList started;
        // This starter records only the arguments, so `started` holds bare paths.
        startUp.overmind()->setProcessStarter([&started](const QString &, const QStringList &args) {
            started.append(args);
            return true;
        });
        const QString a = writeConfig(dir, "a.cfg", site("A"));
        const QString b = writeConfig(dir, "b.cfg", site("B"));
        const QString c = writeConfig(dir, "c.cfg", site("C"));
        // The first path is viewed in this program; each other path goes to a new process, in the
        // given order.
        startUp.overmind()->viewConfigFile({a, b, c});
        QCOMPARE(startUp.overmind()->configDocument().path(), a);
        QVERIFY(startUp.overmind()->isViewingMode());
        QCOMPARE(started, QStringList({b, c}));
    }

    void commandLineRefusesAnOutdatedFileLikeTheMenu()
    {
        QTemporaryDir dir;
        QJsonObject old = site("Old");
        // Version "1.02" marks the outdated format.
        old.insert("Version", "1.02");
        const QString path = writeConfig(dir, "old.cfg", old);
        ModalRecorder boxes;
        StartUp startUp;
        // begin refuses the file given on the command line and reports failure.
        QVERIFY(!startUp.begin({path}));
        QCOMPARE(boxes.count("warning"), 1);
        // The command line shows the same "Configuration loading" box as the menu.
        QCOMPARE(boxes.seen.first().title, ot("Configuration loading"));
    }

    void savingWritesExactlyTheChosenSections()
    {
        Viewer viewer;
        const QString target = viewer.dir.filePath("saved.cfg");
        ModalRecorder boxes;
        // Only a chooser request is handled here; any other box gets Ok.
        boxes.reply = [](const ModalAnswerer::Request &request) {
            if (request.kind != "chooser")
                return int(QMessageBox::Ok);
            KorvelConfigWidget *chooser = openChooser();
            QTreeWidgetItem *settings = chooser->findSectionItem("Settings");
            for (int i = 0; i < settings->childCount(); ++i) {
                // Column 1 holds each item's section key under SectionKeyRole; every Settings
                // child except Beeper is unchecked.
                if (settings->child(i)->data(1, KorvelConfigWidget::SectionKeyRole) != "Beeper") {
                    settings->child(i)->setCheckState(0, Qt::Unchecked);
                    // The test calls onItemChanged after each check change, for the item and
                    // column just changed.
                    chooser->onItemChanged(settings->child(i), 0);
                }
            }
            // The users of this file have no administrator: leave them out.
            QTreeWidgetItem *users = chooser->findSectionItem("Users");
            users->setCheckState(0, Qt::Unchecked);
            chooser->onItemChanged(users, 0);
            // Returning 0 accepts the chooser with the sections left checked.
            return 0;
        };
        QVERIFY(viewer.overmind()->onSaveSettings(target));
        QCOMPARE(boxes.count("chooser"), 1);
        const QJsonObject saved = QJsonDocument::fromJson(bytesOf(target)).object();
        QVERIFY(saved.contains("Beeper"));
        // Every unchecked section is left out of the written file.
        for (const char *key : {"Object", "Ethernet", "Debug", "GSM", "Leds"})
            QVERIFY2(!saved.contains(QLatin1String(key)), key);
        // The written file carries the format version "2.0".
        QCOMPARE(saved.value("Version").toString(), QString("2.0"));
    }

    void savingCancelledOrUnwritableWritesNothing()
    {
        Viewer viewer;
        ModalRecorder boxes;
        // Answering 1 closes the chooser without accepting, so nothing is written.
        boxes.reply = [](const ModalAnswerer::Request &) { return 1; };
        const QString target = viewer.dir.filePath("cancelled.cfg");
        QVERIFY(!viewer.overmind()->onSaveSettings(target));
        QVERIFY(!QFile::exists(target));

        boxes.reply = [](const ModalAnswerer::Request &request) {
            if (request.kind != "chooser")
                return int(QMessageBox::Ok);
            // Only the Settings branch is checked, so the save gets as far as writing.
            openChooser()->setAllChecked(Qt::Unchecked);
            openChooser()->findSectionItem("Settings")->setCheckState(0, Qt::Checked);
            return 0;
        };
        // The target's folders do not exist, so the write fails.
        QVERIFY(!viewer.overmind()->onSaveSettings(viewer.dir.filePath("no/such/dir.cfg")));
        // The last box shown tells of the failed write.
        QCOMPARE(boxes.seen.last().text, ot("Can not write file."));
    }

    void writingInRefusesBadFilesBeforeTheChooser_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("warning");
        // Both rows must be refused before any chooser appears.
        QTest::newRow("not json") << QByteArray("[1,")
                                  << QString(
                                         "The configuration file contains errors in Json format.");
        QTest::newRow("unknown format")
            << QByteArray("{\"Version\": \"7\"}")
            << QString("<p>The selected configuration file has an unknown format and cannot be "
                       "downloaded.</p>");
    }

    void writingInRefusesBadFilesBeforeTheChooser()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, warning);
        QTemporaryDir dir;
        const QString path = dir.filePath("bad.cfg");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(contents);
        file.close();
        StartUp startUp;
        startUp.begin({});
        ModalRecorder boxes;
        startUp.overmind()->onLoadSettings(path);
        // Exactly one box: a chooser would have been a second request.
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen.first().text, ot(qPrintable(warning)));
        // The refusal leaves no configuration write running.
        QVERIFY(!startUp.overmind()->isConfigWriteRunning());
    }

    // The user window of a viewed file saves into the file: its Save is there and the
    // users section gets the changed field alone, every other section staying as it was.
    void userWindowStoresItsEditIntoTheFile()
    {
        ModalRecorder boxes;
        Viewer viewer;
        UserModel *users = viewer.overmind()->userModel();
        QVERIFY(users);
        // An administrator needs a login and a phone the file's user lacks: a plain user.
        users->userById(0)->setAdmin(false);
        // Storing before the snapshot puts the admin change into `before`, so only the dialog's
        // edit separates the two.
        QVERIFY(users->storeToFile());
        const QJsonObject before = QJsonDocument::fromJson(bytesOf(viewer.first)).object();
        auto *page = viewer.startUp.window()->findChild<UsersWidget *>();
        QVERIFY(page);
        auto *table = page->findChild<QTableView *>("tvUsers");
        // The dialog is opened with the file's single user selected.
        table->setCurrentIndex(table->model()->index(0, 0));
        page->openUserAddDialog();
        // QPointer, since the dialog may be deleted once it closes.
        QPointer<UserAddDialog> dialog = page->findChild<UserAddDialog *>();
        QVERIFY(dialog);
        auto *takeOn = dialog->findChild<QCheckBox *>("cbCanTakeOn");
        QVERIFY(takeOn->isEnabled());
        takeOn->setChecked(!takeOn->isChecked());
        auto *ok = dialog->findChild<QPushButton *>("pbOk");
        QVERIFY(ok->isEnabled());
        QTest::mouseClick(ok, Qt::LeftButton);
        // Waits until the dialog is deleted or hidden.
        QTRY_VERIFY(!dialog || !dialog->isVisible());
        // The store raises no box.
        QCOMPARE(boxes.seen.size(), 0);

        const QJsonObject after = QJsonDocument::fromJson(bytesOf(viewer.first)).object();
        // Every section other than Users stays as it was.
        for (const QString &key : before.keys())
            if (key != QLatin1String("Users"))
                QCOMPARE(after.value(key), before.value(key));
        QJsonObject expected = before.value("Users").toArray().first().toObject();
        // "Can take on" is one flag, shown in the file twice; a save stamps the record's format.
        expected.insert("userPartitionTakeOn",
                        expected.value("userPartitionTakeOn").toInt() == 1 ? 0 : 1);
        // XOR flips the take-on bit alone and leaves every other bit of "settings" as it was.
        expected.insert("settings", expected.value("settings").toInt() ^ UserSettings::TakeOnFlag);
        expected.insert("settingsVersion", QJsonObject{{"compatible", 1}, {"critical", 1}});
        // The edit changes the one user; it adds none.
        QCOMPARE(after.value("Users").toArray().size(), 1);
        QCOMPARE(after.value("Users").toArray().first().toObject(), expected);
    }
};

// QTEST_MAIN builds the application and runs every private slot; the moc include provides
// Q_OBJECT's code for the class declared in this file.
QTEST_MAIN(TestConfigViewing)
#include "test_config_viewing.moc"
