/*
 * Drives MainWindow with no device attached, checking its form, the title and enabled state of
 * tabs and actions across connect, disconnect, loading and viewing mode, and the settings list
 * built for each firmware and variant. Each test gets a fresh Overmind, a ModalRecorder that
 * answers and records every message box, a FileChooser handler that records file dialogs and
 * returns a prepared answer, and a temporary folder; cleanup tears them down in reverse. Helper
 * pages stand in for edited settings pages to test the questions asked on leaving them. Some tests
 * replace intervals or runners for the test's length and restore them on exit, and one runs the
 * test binary itself as a child process.
 */
#include "app/BaseSettingsWidget.h"
#include "app/ComboBox.h"
#include "app/FileChooser.h"
#include "app/Intervals.h"
#include "app/LoggerFilter.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/SavedWindowState.h"
#include "app/Ui_MainWindow.h"
#include "pages/comms/GSMSettingsWidget.h"
#include "pages/radio/PartitionCommandLinkButton.h"
#include "pages/radio/PartitionWidget.h"
#include "pages/settings/ObjectSettings.h"
#include "pages/settings/ObjectSettingsWidget.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"
#include "radio/PartitionRecords.h"
#include "support/ModalRecorder.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// The widgets that were shown, in order, among those it watches.
class ShowRecorder : public QObject
{
public:
    // Watched objects in the order their Show events arrived; a widget shown twice appears twice.
    QList<QObject *> seen;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Returns false in every case so the recorded widget still gets its event and behaves as
        // usual.
        if (event->type() == QEvent::Show)
            seen.append(watched);
        return false;
    }
};
// A settings page that reports unsaved changes and counts what the window asks of it.
class EditedPage : public BaseSettingsWidget
{
public:
    // Starts out with changes so the window asks about them as soon as the page is left.
    bool changed = true;
    bool locked = false;
    int saves = 0;
    int reloads = 0;
    bool hasChanges() override { return changed; }
    bool isLocked() override { return locked; }
    // Saving and reloading both clear the changes, so a page answered once is not asked about
    // again.
    void saveSettings() override
    {
        ++saves;
        changed = false;
    }
    void updateWidget() override
    {
        ++reloads;
        changed = false;
    }
};

// Appends "(hidden)" to hidden rows so a single list comparison checks both the texts and which
// rows show.
QStringList visibleRowTexts(QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text() + (list->item(i)->isHidden() ? "(hidden)" : "");
    return texts;
}

QStringList tabTitles(QTabWidget *tabs)
{
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    return titles;
}

// Separators are written as "-" so a menu's layout can be compared as one list.
QStringList actionTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}
} // namespace

// The main window without a device: its form, states, settings list, partition pages,
// leave checks, file actions, log page and console.
class TestMainWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Overmind> overmind;
    // Records every message box and replies through its reply function, which tests set before the
    // window would ask.
    std::unique_ptr<ModalRecorder> boxes;
    // Every file-dialog request the window made, in order.
    QList<FileChooser::Request> fileRequests;
    // What the file handler returns; an empty list stands for a cancelled dialog.
    QStringList fileAnswer;
    std::unique_ptr<QTemporaryDir> folder;

    QString pathInFolder(const QString &name) const { return folder->filePath(name); }

    // A configuration file that opens for viewing.
    QString writeConfigFile(const QString &name) const
    {
        // Returns an empty path if the file cannot be created, which then fails the later
        // comparisons.
        const QString path = pathInFolder(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        // A file is viewed only when it holds a section the window shows: here an empty user list.
        file.write(
            QJsonDocument(QJsonObject{{"Version", "2.0"}, {"Users", QJsonArray()}}).toJson());
        return path;
    }

    // Puts an edited page behind settings row `row` and shows it on the Settings tab.
    EditedPage *editedPageAt(MainWindow &window, int row)
    {
        // The page is added to the settings stack and the row's UserRole points to it, the same
        // link the window reads for its own rows, then the row is made current so the page shows.
        Ui_MainWindow *ui = window.form();
        auto *page = new EditedPage;
        ui->swSettings->addWidget(page);
        ui->settingsList->item(row)->setData(Qt::UserRole, QVariant::fromValue<QWidget *>(page));
        ui->settingsList->setCurrentRow(row);
        return page;
    }

    // What the window asked, the start-up offer to open a file left out: it comes a second
    // after the window, so on a slow machine it lands among the questions a test counts.
    QList<ModalAnswerer::Request> questions() const
    {
        QList<ModalAnswerer::Request> asked;
        // Only the start-up offer is dropped; every other box, warnings and information included,
        // is kept.
        for (const ModalAnswerer::Request &request : qAsConst(boxes->seen))
            if (!request.text.startsWith(QLatin1String("No devices were detected")))
                asked.append(request);
        return asked;
    }

private slots:
    void init()
    {
        // Clears the settings the window reads and writes, so window state, history and file
        // folders start fresh each test.
        QSettings(QStringLiteral("Ardanet"), QStringLiteral("Velmis")).clear();
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        overmind = std::make_unique<Overmind>();
        boxes = std::make_unique<ModalRecorder>();
        fileRequests.clear();
        fileAnswer.clear();
        // Replaces the real file dialog: each request is recorded and the prepared answer is
        // returned at once.
        FileChooser::setHandler([this](const FileChooser::Request &request) {
            fileRequests.append(request);
            return fileAnswer;
        });
    }

    void cleanup()
    {
        // The handler captures this test object, so it is removed before the members it uses are
        // destroyed.
        FileChooser::clearHandler();
        boxes.reset();
        overmind.reset();
        folder.reset();
    }

    // The debug tab is added only when asked for, as the ninth tab; its inner tabs open on the
    // fourth, the log page.
    void formHasTheTabsMenusAndPagesInOrder()
    {
        MainWindow window;
        Ui_MainWindow *ui = window.form();
        // The debug tools stay out of sight until the user asks for them.
        QCOMPARE(tabTitles(ui->twMain), QStringList({"Status", "Journal", "Devices", "Channels",
                                                     "Users", "IButtons", "Settings", "Update"}));
        QVERIFY(window.isDebugHidden());
        window.setDebugHidden(false);
        QCOMPARE(ui->twMain->indexOf(ui->tabDebug), 8);
        QCOMPARE(tabTitles(ui->tabWidget),
                 QStringList({"Debug journal", "Realtime view", "Console", "Logs"}));
        QCOMPARE(ui->tabWidget->currentIndex(), 3);
        // The settings stack holds eleven pages.
        QCOMPARE(ui->swSettings->count(), 11);
        // Restoring the window settings shows the object page.
        QCOMPARE(ui->swSettings->currentWidget(), ui->objectSettingsWidget);
        QCOMPARE(ui->stWPowerStatus->currentWidget(), ui->page_isp0);
        QCOMPARE(ui->twMain->tabBar()->objectName(), QString("tabBar"));
        QCOMPARE(actionTexts(ui->menufile),
                 QStringList({"Load settings", "Save settings", "Read debug log", "-",
                              "Viewing configuration from a file", "-", "Exit"}));
        QCOMPARE(actionTexts(ui->menuDevice),
                 QStringList({"Authorize", "Disconnect", "Restart", "-", "Reset to default"}));
        QCOMPARE(actionTexts(ui->menuabout), QStringList({"About"}));
        QCOMPARE(ui->cbLogLevel->count(), 5);
        // The log view keeps at most 131072 blocks.
        QCOMPARE(ui->ptLog->document()->maximumBlockCount(), 131072);
        // Every plain action has an icon; the config toggle, separators and submenu actions are
        // the only ones let off.
        for (QAction *action : window.findChildren<QAction *>()) {
            if (action == ui->acToggleConfig || action->isSeparator() || action->menu())
                continue;
            QVERIFY2(!action->icon().isNull(), qPrintable(action->objectName()));
        }
    }

    // Before any device, the whole tab widget and each tab are disabled, and only connect and the
    // file viewer are offered.
    void startsInTheNoDeviceState()
    {
        MainWindow window;
        Ui_MainWindow *ui = window.form();
        QCOMPARE(window.windowTitle(), QString("The device not connected!"));
        QVERIFY(!ui->twMain->isEnabled());
        QCOMPARE(ui->twMain->currentIndex(), 0);
        for (int i = 0; i < ui->twMain->count(); ++i)
            QVERIFY(!ui->twMain->isTabEnabled(i));
        QVERIFY(ui->actionConnect->isEnabled());
        QVERIFY(ui->actionViewconfig->isEnabled());
        for (QAction *action :
             {ui->actionLoadSettings, ui->actionSaveSettings, ui->actionDisconnect,
              ui->actionRestart, ui->actionResetToDefault, ui->actionReadDebugLog})
            QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
    }

    // The offer comes about a second after the window, hence the five-second wait; answering Yes
    // opens a file dialog for several .cfg files.
    void offersToOpenAFileWhenNoDeviceIsPlugged()
    {
        boxes->reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Yes); };
        const QString path = writeConfigFile(QStringLiteral("a.cfg"));
        fileAnswer = QStringList{path};
        MainWindow window;
        QTRY_COMPARE_WITH_TIMEOUT(boxes->seen.size(), 1, 5000);
        QCOMPARE(boxes->seen.first().kind, QString("question"));
        QCOMPARE(boxes->seen.first().text,
                 QString("No devices were detected. The Configurator is available in "
                         "configuration view mode. Do you want to open file?"));
        QCOMPARE(boxes->seen.first().standardButtons, int(QMessageBox::Yes | QMessageBox::Cancel));
        QTRY_COMPARE(fileRequests.size(), 1);
        QCOMPARE(fileRequests.first().kind, FileChooser::OpenFiles);
        QCOMPARE(fileRequests.first().filter, MainWindow::tr("Settings (*.cfg)"));
        // The chosen file's path is stored as the folder the next file dialog starts in.
        QCOMPARE(QSettings("Ardanet", "Velmis").value("savefiledir").toString(), path);
        // Opening the file puts Overmind into viewing mode, and no further box is raised.
        QTRY_VERIFY(overmind->isViewingMode());
        QCOMPARE(boxes->seen.size(), 1);
    }

    void offeredFileThatCannotBeOpenedIsReported()
    {
        boxes->reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Yes); };
        // The file is never written, so opening it fails and a second box, a warning, follows the
        // question.
        fileAnswer = QStringList{pathInFolder(QStringLiteral("missing.cfg"))};
        MainWindow window;
        QTRY_COMPARE_WITH_TIMEOUT(boxes->seen.size(), 2, 5000);
        QCOMPARE(boxes->seen.first().kind, QString("question"));
        QCOMPARE(boxes->seen.last().kind, QString("warning"));
        QCOMPARE(boxes->seen.last().text, QString("Failed to open the file."));
        QVERIFY(!overmind->isViewingMode());
    }

    void cancelledOfferOpensNoFileDialog()
    {
        boxes->reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Cancel); };
        MainWindow window;
        QTRY_COMPARE_WITH_TIMEOUT(boxes->seen.size(), 1, 5000);
        // The offer has run to its end once the window width is back.
        QTRY_COMPARE(window.width(), 1024);
        QVERIFY(fileRequests.isEmpty());
    }

    // In viewing mode a device search neither asks anything nor leaves the window at another
    // width.
    void noOfferInViewingMode()
    {
        overmind->setViewingMode(true);
        MainWindow window;
        const int width = window.width();
        window.onSearchDevices();
        QTRY_COMPARE(window.width(), width);
        QVERIFY(boxes->seen.isEmpty());
    }

    void connectedAndDisconnectedStates()
    {
        MainWindow window;
        Ui_MainWindow *ui = window.form();
        // The login signal enables the tabs and every device action but connect.
        emit overmind->loginSuccessful();
        QCOMPARE(window.windowTitle(), QString("Device connected"));
        QVERIFY(ui->twMain->isEnabled());
        QVERIFY(!ui->actionConnect->isEnabled());
        QVERIFY(ui->actionDisconnect->isEnabled());
        QVERIFY(ui->actionRestart->isEnabled());
        QVERIFY(ui->actionResetToDefault->isEnabled());
        QVERIFY(ui->actionLoadSettings->isEnabled());
        QVERIFY(ui->actionReadDebugLog->isEnabled());

        emit overmind->disconnected();
        // The title after a disconnect differs from the one at start-up, which begins with "The".
        QCOMPARE(window.windowTitle(), QString("Device not connected!"));
        QVERIFY(!ui->twMain->isEnabled());
        QVERIFY(!ui->actionDisconnect->isEnabled());
        QVERIFY(!ui->actionLoadSettings->isEnabled());
        // No transport is left, so there is nothing to log in to.
        QVERIFY(!ui->actionConnect->isEnabled());

        // Finding a device again allows a login but not device actions like restart.
        emit overmind->deviceFound();
        QCOMPARE(window.windowTitle(), QString("The device is discovered!"));
        QVERIFY(ui->actionConnect->isEnabled());
        QVERIFY(!ui->actionRestart->isEnabled());
    }

    void viewingModeTitleNamesTheFile()
    {
        // In viewing mode the title names the file's base name, whatever status text is shown.
        overmind->configDocument().setPath(QStringLiteral("/some/where/site.cfg"));
        overmind->setViewingMode(true);
        MainWindow window;
        window.showStatus(QStringLiteral("Device connected"));
        QCOMPARE(window.windowTitle(), QString("Configuration file site.cfg"));
    }

    void loadingShowsProgressAndUserWithoutRightsSeesTwoTabs()
    {
        MainWindow window;
        Ui_MainWindow *ui = window.form();
        emit overmind->loginSuccessful();
        // While loading, every tab is disabled and the status bar shows the text and a progress
        // bar.
        window.loadingStarted();
        QCOMPARE(window.statusBar()->currentMessage(), QString("Loading settings"));
        for (int i = 0; i < ui->twMain->count(); ++i)
            QVERIFY(!ui->twMain->isTabEnabled(i));
        window.loadingProgress(40);
        QCOMPARE(window.statusBar()->findChild<QProgressBar *>()->value(), 40);
        window.loadingFinished();
        QCOMPARE(window.statusBar()->currentMessage(), QString("Settings loaded"));
        // No login dialog has granted editing rights.
        QVERIFY(ui->twMain->isTabEnabled(0));
        QVERIFY(ui->twMain->isTabEnabled(1));
        for (int i = 2; i < ui->twMain->count(); ++i)
            QVERIFY(!ui->twMain->isTabEnabled(i));
        QVERIFY(!ui->actionRestart->isEnabled());
        QVERIFY(!ui->actionResetToDefault->isEnabled());
        QVERIFY(!ui->actionLoadSettings->isEnabled());
        QVERIFY(!ui->actionSaveSettings->isEnabled());
    }

    // Greying every tab, the bar moves from a disabled current tab to the next, tab after tab,
    // and used to lay out and show each page on the way. The window ends where it did, on the
    // first tab when the session ends, where a bare tab widget ends while loading, and shows
    // at most that one page.
    void greyingTheTabsShowsNoPageOnTheWay_data()
    {
        // A from of -1 stands for the last tab.
        QTest::addColumn<bool>("loading");
        QTest::addColumn<int>("from");
        QTest::newRow("session ends on the first tab") << false << 0;
        QTest::newRow("session ends on the third tab") << false << 2;
        QTest::newRow("loading starts on the first tab") << true << 0;
        QTest::newRow("loading starts on the last tab") << true << -1;
    }

    void greyingTheTabsShowsNoPageOnTheWay()
    {
        QFETCH(bool, loading);
        QFETCH(int, from);
        MainWindow window;
        Ui_MainWindow *ui = window.form();
        window.enableAllTabs();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int tabs = ui->twMain->count();
        QVERIFY(tabs > 3);
        const int start = from < 0 ? tabs - 1 : from;
        ui->twMain->setCurrentIndex(start);
        // A bare QTabWidget with the same number of tabs, greyed in the same way, gives the index
        // a plain tab widget ends on, which is where the window must end while loading.
        QTabWidget plain;
        for (int i = 0; i < tabs; ++i)
            plain.addTab(new QWidget, QString::number(i));
        plain.setCurrentIndex(start);
        for (int i = 0; i < tabs; ++i)
            plain.setTabEnabled(i, false);
        // When the session ends the window returns to the first tab instead.
        const int ends = loading ? plain.currentIndex() : 0;

        ShowRecorder shows;
        // Only the pages' Show events are recorded, so any page shown on the way would appear in
        // the list.
        for (int i = 0; i < tabs; ++i)
            ui->twMain->widget(i)->installEventFilter(&shows);
        QSignalSpy tabChanges(ui->twMain, &QTabWidget::currentChanged);
        if (loading)
            window.loadingStarted();
        else
            window.showDisconnectedState();
        for (int i = 0; i < tabs; ++i)
            QVERIFY(!ui->twMain->isTabEnabled(i));
        QCOMPARE(ui->twMain->currentIndex(), ends);
        QCOMPARE(ui->twMain->tabBar()->currentIndex(), ends);
        QVERIFY(ui->twMain->widget(ends)->isVisible());
        // If the window ends where it started the page was already visible and nothing new is
        // shown; otherwise exactly the final page is shown once, with one currentChanged.
        const QList<QObject *> shown =
            ends == start ? QList<QObject *>() : QList<QObject *>{ui->twMain->widget(ends)};
        QCOMPARE(shows.seen, shown);
        QCOMPARE(tabChanges.count(), shown.size());
    }

    // Update-only mode leaves only the Journal and Update tabs open and makes Update the current
    // one, while tabs 2 to 6 and the settings and restart actions stay off.
    void updateOnlyModeLeavesTheUpdateTabs()
    {
        MainWindow window;
        Ui_MainWindow *ui = window.form();
        emit overmind->loginSuccessful();
        window.setUpdateOnlyMode(true);
        QVERIFY(window.isUpdateOnlyMode());
        QCOMPARE(ui->twMain->currentWidget(), ui->tabUpdate);
        QVERIFY(!ui->twMain->tabBar()->isTabEnabled(0));
        for (QWidget *page : {ui->tabJournal, ui->tabUpdate})
            QVERIFY(ui->twMain->isTabEnabled(ui->twMain->indexOf(page)));
        for (int i = 2; i <= 6; ++i)
            QVERIFY(!ui->twMain->tabBar()->isTabEnabled(i));
        QVERIFY(!ui->actionLoadSettings->isEnabled());
        QVERIFY(!ui->actionRestart->isEnabled());
    }

    // The colour is set only when it changes; each line still shows in the colour of its kind.
    void statusColourFollowsTheLastLine_data()
    {
        QTest::addColumn<QString>("kinds"); // e: error line, m: message, s: loading started
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("text");
        // Each row runs the kinds in order and checks the final style and text: "es" turns red for
        // the error, then loading sets black and shows "Loading settings".
        QTest::newRow("one error") << "e"
                                   << "color: red"
                                   << "line 1";
        QTest::newRow("errors in a row") << "eee"
                                         << "color: red"
                                         << "line 3";
        QTest::newRow("message after errors") << "eem"
                                              << "color: black"
                                              << "line 3";
        QTest::newRow("error after messages") << "mme"
                                              << "color: red"
                                              << "line 3";
        QTest::newRow("alternating") << "emem"
                                     << "color: black"
                                     << "line 4";
        QTest::newRow("loading after an error") << "es"
                                                << "color: black"
                                                << "Loading settings";
        QTest::newRow("error after loading") << "se"
                                             << "color: red"
                                             << "line 2";
    }

    void statusColourFollowsTheLastLine()
    {
        QFETCH(QString, kinds);
        QFETCH(QString, colour);
        QFETCH(QString, text);
        MainWindow window;
        // The line number matches the position, so the expected text tells which call wrote last.
        for (int i = 0; i < kinds.size(); ++i) {
            const QString line = QStringLiteral("line %1").arg(i + 1);
            if (kinds.at(i) == QLatin1Char('e'))
                window.onErrorReceived(line);
            else if (kinds.at(i) == QLatin1Char('m'))
                window.onMessageReceived(line);
            else
                window.loadingStarted();
        }
        QCOMPARE(window.statusBar()->styleSheet(), colour);
        QCOMPARE(window.statusBar()->currentMessage(), text);
    }

    // Errors of a session's read are not news: red lines start a while after it ends. That
    // wait belongs to the session, so one ended meanwhile shows nothing in red afterwards.
    void errorsAfterTheReadShowInRedWithinItsSession_data()
    {
        QTest::addColumn<bool>("ended");
        QTest::newRow("session goes on") << false;
        QTest::newRow("session ended before the wait was over") << true;
    }

    void errorsAfterTheReadShowInRedWithinItsSession()
    {
        QFETCH(bool, ended);
        // The quiet time after a read is cut to zero; the scope guard puts the old value back even
        // when a failing check returns early.
        const int savedQuiet = Intervals::readErrorsQuietMs;
        Intervals::readErrorsQuietMs = 0;
        const auto restore =
            qScopeGuard([savedQuiet] { Intervals::readErrorsQuietMs = savedQuiet; });
        // The Logger must exist before logError is called on it; it sends the line to the window
        // passed as its first argument.
        Logger logger;
        MainWindow window;
        emit overmind->loginSuccessful();
        window.loadingFinished();
        if (ended)
            emit overmind->disconnected();
        // Queued after the window's wait, so it runs once that is over.
        bool waited = false;
        QTimer::singleShot(0, &window, [&waited] { waited = true; });
        QTRY_VERIFY(waited);
        logger.logError(&window, QStringLiteral("late failure"));
        // The late error reaches the status bar, in red, only if the session it belongs to is
        // still going.
        QCOMPARE(window.statusBar()->currentMessage().contains(QLatin1String("late failure")),
                 !ended);
        QCOMPARE(window.statusBar()->styleSheet() == QLatin1String("color: red"), !ended);
    }

    void tabWidths_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("tabWidth");
        QTest::addColumn<int>("fontSize");
        // Eight tabs before the debug tools are asked for. Narrower than 127 each, they keep
        // their own widths and the bar scrolls.
        QTest::newRow("too narrow for 127 each") << 1000 << 0 << 12;
        // At 198 pixels the font grows to 16 pt, while 160 pixels still keeps 12 pt.
        QTest::newRow("wide") << 1600 << 198 << 16;
        QTest::newRow("exactly 160 keeps 12 pt") << 1296 << 160 << 12;
    }

    void tabWidths()
    {
        QFETCH(int, width);
        QFETCH(int, tabWidth);
        QFETCH(int, fontSize);
        MainWindow window;
        Ui_MainWindow *ui = window.form();
        ui->twMain->resize(width, 400);
        // Called directly after the resize so the style is recomputed without waiting for a resize
        // event.
        window.adjustTabWidths();
        const QString style = ui->twMain->tabBar()->styleSheet();
        QVERIFY2(style.contains(QString("font: %1pt").arg(fontSize)), qPrintable(style));
        QVERIFY2(style.contains(QString("min-width: %1px").arg(tabWidth)), qPrintable(style));
    }

    void settingsListFollowsTheDevice_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("viewing");
        QTest::addColumn<QStringList>("rows");
        // Firmware 0x0102 adds the iButton reader and output group rows; viewing an old file adds
        // output groups but not the reader, and Debug is always last and hidden.
        QTest::newRow("firmware 1.1")
            << 0x0101 << false
            << QStringList({"Object", "Time", "Device", "Light Indication", "Sound Indication",
                            "Ethernet", "Radio", "GSM", "Debug(hidden)"});
        QTest::newRow("firmware 1.2")
            << 0x0102 << false
            << QStringList({"Object", "Time", "Device", "IButtons reader", "Light Indication",
                            "Sound Indication", "Ethernet", "Radio", "GSM", "Output groups",
                            "Debug(hidden)"});
        QTest::newRow("viewing an old file")
            << 0x0101 << true
            << QStringList({"Object", "Time", "Device", "Light Indication", "Sound Indication",
                            "Ethernet", "Radio", "GSM", "Output groups", "Debug(hidden)"});
    }

    void settingsListFollowsTheDevice()
    {
        QFETCH(int, version);
        QFETCH(bool, viewing);
        QFETCH(QStringList, rows);
        overmind->deviceInfo().init(0, 0, 0, version);
        overmind->setViewingMode(viewing);
        MainWindow window;
        Ui_MainWindow *ui = window.form();
        window.buildSettingsList();
        QCOMPARE(visibleRowTexts(ui->settingsList), rows);
        QListWidgetItem *debug = ui->settingsList->item(ui->settingsList->count() - 1);
        // The accessible names give each row a fixed name that does not follow the translated
        // text.
        QCOMPARE(debug->data(Qt::AccessibleTextRole).toString(), QString("settingsItemDebug"));
        QCOMPARE(ui->settingsList->item(0)->data(Qt::AccessibleTextRole).toString(),
                 QString("settingsItemObject"));
        // Building the list selects the first row and shows the object page.
        QCOMPARE(ui->settingsList->currentRow(), 0);
        QCOMPARE(ui->swSettings->currentWidget(), ui->objectSettingsWidget);
        // Each row's UserRole must point to a page that is in the settings stack.
        for (int i = 0; i < ui->settingsList->count(); ++i) {
            QWidget *page = ui->settingsList->item(i)->data(Qt::UserRole).value<QWidget *>();
            QCOMPARE(ui->swSettings->indexOf(page) >= 0, true);
        }
    }

    void variantChoosesRealtimeTabAndPowerPanel_data()
    {
        QTest::addColumn<int>("execution");
        QTest::addColumn<int>("debugTabs");
        QTest::addColumn<QString>("powerPage");
        QTest::newRow("execution 0") << 0 << 4 << "page_isp0";
        QTest::newRow("execution 1") << 1 << 3 << "page_isp1";
        QTest::newRow("execution 2") << 2 << 4 << "page_isp2";
        QTest::newRow("execution 3") << 3 << 4 << "";
    }

    void variantChoosesRealtimeTabAndPowerPanel()
    {
        QFETCH(int, execution);
        QFETCH(int, debugTabs);
        QFETCH(QString, powerPage);
        MainWindow window;
        Ui_MainWindow *ui = window.form();
        window.show();
        // Removing the realtime view and adding it back both follow the variant.
        overmind->deviceInfo().initForExecution(1, 0, 0, 0x0104);
        emit overmind->setKorvelType();
        // Variant 1 leaves three debug tabs; the other variants have four.
        QCOMPARE(ui->tabWidget->count(), 3);
        overmind->deviceInfo().initForExecution(execution, 0, 0, 0x0104);
        emit overmind->setKorvelType();
        QCOMPARE(ui->tabWidget->count(), debugTabs);
        // Variant 3 has no power panel, so the stacked panel is hidden; the other variants each
        // pick their own page.
        if (powerPage.isEmpty()) {
            QVERIFY(ui->stWPowerStatus->isHidden());
        } else {
            QVERIFY(!ui->stWPowerStatus->isHidden());
            QCOMPARE(ui->stWPowerStatus->currentWidget()->objectName(), powerPage);
        }
        // Changing variant must neither show the debug tab nor unhide the Debug settings row.
        QVERIFY(window.isDebugHidden());
        QVERIFY(ui->settingsList->item(ui->settingsList->count() - 1)->isHidden());
    }

    void debugJournalAndUpdateTabsHideAndComeBack()
    {
        MainWindow window;
        Ui_MainWindow *ui = window.form();
        window.buildSettingsList();
        // Hidden tabs are taken out of the bar, not just disabled, so their titles disappear from
        // the list.
        window.setJournalHidden(true);
        window.setUpdateHidden(true);
        window.setDebugHidden(true);
        QCOMPARE(tabTitles(ui->twMain),
                 QStringList({"Status", "Devices", "Channels", "Users", "IButtons", "Settings"}));
        QVERIFY(window.isJournalHidden() && window.isUpdateHidden() && window.isDebugHidden());
        window.setJournalHidden(false);
        window.setUpdateHidden(false);
        // Shown again, the tabs come back in their fixed order with Debug last, and the Debug
        // settings row shows too.
        window.setDebugHidden(false);
        QCOMPARE(tabTitles(ui->twMain),
                 QStringList({"Status", "Journal", "Devices", "Channels", "Users", "IButtons",
                              "Settings", "Update", "Debug"}));
        QVERIFY(!ui->settingsList->item(ui->settingsList->count() - 1)->isHidden());
        // Showing twice adds nothing.
        window.setDebugHidden(false);
        window.setJournalHidden(false);
        QCOMPARE(ui->twMain->count(), 9);
    }

    void leavingAnEditedSettingsPage_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("rowAfter");
        QTest::addColumn<int>("saves");
        QTest::addColumn<int>("reloads");
        // Yes saves and moves on to row 2, No reloads and moves on, Cancel keeps row 1 and leaves
        // the page untouched.
        QTest::newRow("Yes saves") << int(QMessageBox::Yes) << 2 << 1 << 0;
        QTest::newRow("No reloads") << int(QMessageBox::No) << 2 << 0 << 1;
        QTest::newRow("Cancel stays") << int(QMessageBox::Cancel) << 1 << 0 << 0;
    }

    void leavingAnEditedSettingsPage()
    {
        QFETCH(int, answer);
        QFETCH(int, rowAfter);
        QFETCH(int, saves);
        QFETCH(int, reloads);
        MainWindow window;
        Ui_MainWindow *ui = window.form();
        window.buildSettingsList();
        window.enableAllTabs();
        ui->twMain->setCurrentWidget(ui->tabSettings);
        EditedPage *page = editedPageAt(window, 1);
        QCOMPARE(ui->swSettings->currentWidget(), page);
        boxes->reply = [answer](const ModalAnswerer::Request &) { return answer; };

        // Leaving row 1 asks once before the page changes.
        ui->settingsList->setCurrentRow(2);
        QCOMPARE(questions().size(), 1);
        QCOMPARE(questions().first().title, QString("Settings was changed"));
        QCOMPARE(questions().first().text, QString("Do you want to save changes?"));
        // QTRY_COMPARE because returning to row 1 after Cancel may happen after the call returns.
        QTRY_COMPARE(ui->settingsList->currentRow(), rowAfter);
        QCOMPARE(page->saves, saves);
        QCOMPARE(page->reloads, reloads);
        // Going back after Cancel asks nothing more.
        QCOMPARE(questions().size(), 1);
        // Only after Cancel is the edited page still shown.
        QCOMPARE(ui->swSettings->currentWidget() == page, rowAfter == 1);
    }

    void invalidGsmSettingsCannotBeLeft()
    {
        MainWindow window;
        Ui_MainWindow *ui = window.form();
        window.buildSettingsList();
        window.enableAllTabs();
        ui->twMain->setCurrentWidget(ui->tabSettings);
        EditedPage *page = editedPageAt(window, 1);
        // A locked page cannot be left while it holds changes: a warning about the APN is shown
        // and confirmLeave returns false.
        page->locked = true;
        QVERIFY(!window.confirmLeave());
        QCOMPARE(questions().size(), 1);
        QCOMPARE(questions().first().kind, QString("warning"));
        QCOMPARE(questions().first().text,
                 QString("Invalid settings, please enter the correct APN"));
        // While a partition is taken the page is locked anyway; only the changes count.
        overmind->setSettingsLocked(true);
        page->changed = false;
        QVERIFY(window.confirmLeave());
    }

    void tabChangeOnAnEditedSettingsPage_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("switches");
        QTest::addColumn<int>("saves");
        QTest::addColumn<int>("reloads");
        // Five ways of changing the tab, each with three answers, fifteen rows in all.
        const QStringList ways = {"click", "Ctrl+Tab to the window", "Ctrl+Tab in the page",
                                  "Left on the tab bar", "wheel on the tab bar"};
        for (const QString &way : ways) {
            QTest::addRow("%s, Yes saves then switches", qPrintable(way))
                << way << int(QMessageBox::Yes) << true << 1 << 0;
            QTest::addRow("%s, No discards then switches", qPrintable(way))
                << way << int(QMessageBox::No) << true << 0 << 1;
            QTest::addRow("%s, Cancel keeps tab and page", qPrintable(way))
                << way << int(QMessageBox::Cancel) << false << 0 << 0;
        }
    }

    // The question comes before the page changes, whichever way the tab is changed: Cancel
    // never shows another tab, not even for a moment.
    void tabChangeOnAnEditedSettingsPage()
    {
        QFETCH(QString, way);
        QFETCH(int, answer);
        QFETCH(bool, switches);
        QFETCH(int, saves);
        QFETCH(int, reloads);
        MainWindow window;
        Ui_MainWindow *ui = window.form();
        window.buildSettingsList();
        window.enableAllTabs();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTabBar *bar = ui->twMain->tabBar();
        const int settingsTab = ui->twMain->indexOf(ui->tabSettings);
        // Going to the Settings tab by a click leaves the tab widget in the state a user would
        // have set.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(settingsTab).center());
        QCOMPARE(ui->twMain->currentWidget(), ui->tabSettings);
        EditedPage *page = editedPageAt(window, 1);
        // The spies are set up after reaching Settings, so they count only what leaving does.
        QSignalSpy tabChanges(ui->twMain, &QTabWidget::currentChanged);
        QSignalSpy pageChanges(ui->swSettings, &QStackedWidget::currentChanged);

        boxes->reply = [answer](const ModalAnswerer::Request &) { return answer; };
        // Makes the window active so the key clicks below are handled as they would be by the
        // user.
        QApplication::setActiveWindow(&window);
        const auto leave = [&] {
            if (way == "click") {
                // Clicks the first tab.
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
            } else if (way == "Ctrl+Tab to the window") {
                QTest::keyClick(&window, Qt::Key_Tab, Qt::ControlModifier);
            } else if (way == "Ctrl+Tab in the page") {
                // Ctrl+Tab sent to a widget inside the page, not to the window, must be caught
                // too.
                QTest::keyClick(ui->settingsList, Qt::Key_Tab, Qt::ControlModifier);
            } else if (way == "Left on the tab bar") {
                bar->setFocus();
                // Left on the focused bar moves to the previous tab.
                QTest::keyClick(bar, Qt::Key_Left);
            } else {
                // One notch of the wheel, 120 units upward, over the Settings tab itself.
                QWheelEvent wheel(bar->tabRect(settingsTab).center(),
                                  bar->mapToGlobal(bar->tabRect(settingsTab).center()), QPoint(),
                                  QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                                  false);
                QApplication::sendEvent(bar, &wheel);
            }
        };
        leave();
        QCOMPARE(questions().size(), 1);
        QCOMPARE(questions().first().text, QString("Do you want to save changes?"));
        QCOMPARE(page->saves, saves);
        QCOMPARE(page->reloads, reloads);
        // Lets any tab change queued by the answer happen before the checks.
        QCoreApplication::processEvents();
        QCOMPARE(ui->twMain->currentIndex() != settingsTab, switches);
        // The bar and the widget must agree on the current tab, so Cancel never leaves the bar
        // showing another tab.
        QCOMPARE(ui->twMain->tabBar()->currentIndex(), ui->twMain->currentIndex());
        QCOMPARE(tabChanges.count(), switches ? 1 : 0);
        // The settings stack never changes page, whichever answer was given.
        QCOMPARE(pageChanges.count(), 0);
        QCOMPARE(ui->swSettings->currentWidget(), page);
        if (switches)
            return;
        // Kept with its edits, the page asks again the next time.
        QVERIFY(page->hasChanges());
        // Leaving the same way again raises a second question.
        leave();
        QCOMPARE(questions().size(), 2);
    }

    void closingIsRefusedWhileAnEditedPageIsKept()
    {
        MainWindow window;
        Ui_MainWindow *ui = window.form();
        window.buildSettingsList();
        window.enableAllTabs();
        window.show();
        ui->twMain->setCurrentWidget(ui->tabSettings);
        editedPageAt(window, 1);
        QSignalSpy closing(&window, &MainWindow::closeDialogs);
        boxes->reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Cancel); };
        // Cancel on the save question refuses the close: close returns false, the window stays
        // visible and closeDialogs is never emitted.
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        QCOMPARE(closing.count(), 0);
    }

    void remoteCloseIsIgnoredWhenTheWindowRefuses()
    {
        MainWindow window;
        Ui_MainWindow *ui = window.form();
        window.buildSettingsList();
        window.enableAllTabs();
        window.show();
        ui->twMain->setCurrentWidget(ui->tabSettings);
        editedPageAt(window, 1);
        QSignalSpy closing(&window, &MainWindow::closeDialogs);
        boxes->reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Cancel); };
        // A close asked over the network goes through the same leave check, asking once and then
        // staying open.
        emit window.udpListener()->closeApplication();
        QCoreApplication::processEvents();
        QVERIFY(window.isVisible());
        QCOMPARE(closing.count(), 0);
        QCOMPARE(questions().size(), 1);
    }

    // Runs in a child process: the remote close may end the whole program.
    void remoteCloseChild()
    {
        // The variable is set only by the parent test below; run on its own, the function is
        // skipped.
        const QString mode = qEnvironmentVariable("KORVEL_REMOTE_CLOSE_CHILD");
        if (mode.isEmpty())
            QSKIP("runs only as the child of remoteCloseEndsTheProgramOnlyWhenTheWindowCloses");
        MainWindow window;
        Ui_MainWindow *ui = window.form();
        window.buildSettingsList();
        window.enableAllTabs();
        window.show();
        // In refused mode the window gets an edited page and answers Cancel, so the remote close
        // must leave it open.
        if (mode == "refused") {
            ui->twMain->setCurrentWidget(ui->tabSettings);
            editedPageAt(window, 1);
            boxes->reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Cancel); };
        }
        emit window.udpListener()->closeApplication();
        // An accepted close hides the window at once; a refused one leaves it visible.
        QCOMPARE(window.isVisible(), mode == "refused");
        // An accepted close ends the program within this wait; a refused one must not.
        QTest::qWait(3000);
        // Reaching this line in accepted mode means the program did not end, and the comparison
        // fails.
        QCOMPARE(mode, QString("refused"));
        QVERIFY(window.isVisible());
    }

    void remoteCloseEndsTheProgramOnlyWhenTheWindowCloses_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("endsEarly");
        QTest::newRow("accepted") << "accepted" << true;
        QTest::newRow("refused") << "refused" << false;
    }

    void remoteCloseEndsTheProgramOnlyWhenTheWindowCloses()
    {
        QFETCH(QString, mode);
        QFETCH(bool, endsEarly);
        // Starts this same test binary with the child function as its only test, the mode passed
        // in the environment.
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KORVEL_REMOTE_CLOSE_CHILD", mode);
        // The child may end in the middle of a test function, where the test library's own
        // objects are never freed.
        environment.insert("ASAN_OPTIONS", "detect_leaks=0");
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {"remoteCloseChild"});
        // Up to two minutes for the child, which itself waits three seconds.
        QVERIFY(child.waitForFinished(120000));
        const QByteArray output = child.readAllStandardOutput();
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        // Exit code 0 and no "FAIL!" in the output mean the child neither failed a check nor
        // crashed.
        QVERIFY2(child.exitCode() == 0, output.constData());
        QVERIFY2(!output.contains("FAIL!"), output.constData());
        // A program that ended by itself never reached the test library's summary.
        QCOMPARE(!output.contains("Totals:"), endsEarly);
    }

    void udpMessageIsShownInAnInformationBox()
    {
        MainWindow window;
        // A message from the network is shown in an information box, titled "Information", with
        // the text as sent.
        emit window.udpListener()->showMessage(QStringLiteral("Hello from the desk"));
        QCOMPARE(questions().size(), 1);
        QCOMPARE(questions().first().kind, QString("information"));
        QCOMPARE(questions().first().title, QString("Information"));
        QCOMPARE(questions().first().text, QString("Hello from the desk"));
    }

    void partitionModelTwiceLeavesOneSetOfPages()
    {
        overmind->deviceInfo().initForExecution(0, 0, 0, 0x0104);
        MainWindow window;
        Ui_MainWindow *ui = window.form();
        PartitionModel first(nullptr);
        PartitionModel second(nullptr);
        window.setPartitionModel(&first);
        window.setPartitionModel(&second);
        // The list deletes the buttons it was given later.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Setting a model twice leaves one set of eighteen pages, widgets and buttons, with the
        // first page current.
        QCOMPARE(ui->lwPartitions->count(), 18);
        QCOMPARE(window.partitionPages().size(), 18);
        QCOMPARE(ui->frmPartitionWidgets->findChildren<PartitionWidget *>().size(), 18);
        QCOMPARE(ui->lwPartitions->findChildren<PartitionCommandLinkButton *>().size(), 18);
        QCOMPARE(window.currentPartitionPage(), window.partitionPages().first());
        for (int i = 0; i < ui->lwPartitions->count(); ++i) {
            auto *button = qobject_cast<PartitionCommandLinkButton *>(
                ui->lwPartitions->itemWidget(ui->lwPartitions->item(i)));
            QVERIFY(button);
            // The partition buttons never take focus.
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        }
    }

    void partitionButtonsSwitchThePages()
    {
        overmind->deviceInfo().initForExecution(0, 0, 0, 0x0104);
        MainWindow window;
        Ui_MainWindow *ui = window.form();
        PartitionModel model(nullptr);
        window.setPartitionModel(&model);
        window.show();
        emit overmind->loginSuccessful();
        window.enableAllTabs();
        ui->twMain->setCurrentWidget(ui->tabPartitions);
        const QList<QWidget *> pages = window.partitionPages();
        // The first page, the all-devices page, is checked to begin with.
        auto *allDevices = qobject_cast<PartitionWidget *>(pages.first());
        auto *third = qobject_cast<PartitionWidget *>(pages.at(3));
        QVERIFY(allDevices->button()->isChecked());
        // Clicking the button of page 3 shows that page, hides the first and unchecks its button.
        third->button()->click();
        QVERIFY(third->isVisible());
        QVERIFY(!allDevices->isVisible());
        QVERIFY(!allDevices->button()->isChecked());
        QCOMPARE(window.currentPartitionPage(), third);
    }

    void radioStateEnablesAddingOnEveryPartitionPage()
    {
        overmind->deviceInfo().initForExecution(0, 0, 0, 0x0104);
        MainWindow window;
        PartitionModel model(nullptr);
        // The loop and both outputs: the device count test passes with room for 100 more.
        s_ExtMemDataOutput output{};
        model.setOutData(0, output);
        model.setOutData(1, output);
        s_FullLoopData loop{};
        model.setFullLoopData(loop);
        window.setPartitionModel(&model);
        // Every partition open for configuration but the second: the radio state decides the
        // others, and no radio state opens a closed partition's enrolment.
        constexpr int Closed = 2;
        // Each partition gets its own status; only the partition at index Closed has configuration
        // not allowed.
        for (int index = 0; index < model.partitionCount(); ++index) {
            s_PartitionStatus status{};
            status.mainState = index == Closed ? 16 : 8;
            status.configurationAllowed = index == Closed ? 0 : 1;
            model.partition(index)->setStatus(&status);
        }
        // isEnabledTo(page) tests the button relative to its page, so the tabs being disabled
        // outside the page does not matter.
        const auto offered = [](QWidget *page) {
            return page->findChild<QPushButton *>("pbAllowAddSensors")->isEnabledTo(page);
        };
        // Pages with no partition and the aggregate page never count as the closed partition.
        const auto isClosed = [](QWidget *page) {
            Partition *partition = qobject_cast<PartitionWidget *>(page)->partition();
            return partition && partition->index() == Closed && !partition->isAggregate();
        };
        // With the radio ready every page offers adding devices but the closed partition's.
        overmind->setRadioState(RadioReady);
        for (QWidget *page : window.partitionPages())
            QCOMPARE(offered(page), !isClosed(page));
        // With the radio state unknown no page offers it.
        overmind->setRadioState(RadioUnknown);
        for (QWidget *page : window.partitionPages())
            QVERIFY(!offered(page));
    }

    void objectSettingsBindCutsOtherListeners()
    {
        MainWindow window;
        Ui_MainWindow *ui = window.form();
        ObjectSettings settings(nullptr);
        QObject stranger;
        int strangerCalls = 0;
        // A receiver connected before binding must stop hearing updateTakeDelay once the settings
        // are bound to the page.
        connect(&settings, &ObjectSettings::updateTakeDelay, &stranger,
                [&strangerCalls](int) { ++strangerCalls; });
        window.setObjectSettings(&settings);
        QCOMPARE(ui->objectSettingsWidget->settingsObject(), &settings);
        settings.setTakeDelay(42);
        QCOMPARE(strangerCalls, 0);
        QCOMPARE(ui->objectSettingsWidget->takeDelayBox()->value(), 42);
        // A negative minimum leaves the box's minimum at 5.
        emit settings.updateMinimumTakeDelay(-1);
        QCOMPARE(ui->objectSettingsWidget->takeDelayBox()->minimum(), 5);
        settings.setMinimumTakeDelay(30);
        QCOMPARE(ui->objectSettingsWidget->takeDelayBox()->minimum(), 30);
    }

    // A change of the minimum after the settings are read is news; while a load fills them
    // (from the device or a file) it is not.
    void minimumTakeDelayIsShownInTheStatusBar()
    {
        MainWindow window;
        overmind->setMainWindow(&window);
        ObjectSettings settings(nullptr);
        window.setObjectSettings(&settings);
        settings.setTakeDelay(45);
        // While settings are not loaded a new minimum is silent; once loaded it is announced in
        // the status bar with its value in seconds.
        overmind->setSettingsLoaded(false);
        settings.setMinimumTakeDelay(20);
        QVERIFY(window.statusBar()->currentMessage().isEmpty());
        overmind->setSettingsLoaded(true);
        settings.setMinimumTakeDelay(30);
        QCOMPARE(window.statusBar()->currentMessage(),
                 QString("Minimum take delay updated: 30 sec"));
    }

    void lockedSettingsDisableThePages()
    {
        MainWindow window;
        Ui_MainWindow *ui = window.form();
        // Locking the settings disables the stack relative to its tab and shows the reason in the
        // status label; unlocking clears both.
        overmind->setSettingsLocked(true);
        QVERIFY(!ui->swSettings->isEnabledTo(ui->tabSettings));
        QCOMPARE(ui->lblSettingsStatus->text(),
                 QString("Changing settings is only available when all sections are untaken"));
        overmind->setSettingsLocked(false);
        QVERIFY(ui->swSettings->isEnabledTo(ui->tabSettings));
        QVERIFY(ui->lblSettingsStatus->text().isEmpty());
    }

    void settingHintsReachTheHintLabel()
    {
        MainWindow window;
        Ui_MainWindow *ui = window.form();
        // A hint emitted by a settings page is shown as it is in the hint label.
        emit ui->gsmSettingsWidget->settingHint(QStringLiteral("The APN of the operator"));
        QCOMPARE(ui->lblSettingsHint->text(), QString("The APN of the operator"));
    }

    void fileActionsDoNothingWithoutEditingRights()
    {
        MainWindow window;
        // Without a login, and in viewing mode, saving and loading do nothing: no file dialog and
        // no question.
        window.saveDevSettingsToFile();
        window.loadDevSettingsFromFile();
        overmind->setViewingMode(true);
        window.saveDevSettingsToFile();
        window.loadDevSettingsFromFile();
        QVERIFY(fileRequests.isEmpty());
        QVERIFY(questions().isEmpty());
    }

    void viewingAskesForSeveralFiles()
    {
        MainWindow window;
        const QString one = pathInFolder(QStringLiteral("one.cfg"));
        // Two files are chosen, so no folder is stored for the next dialog.
        fileAnswer = QStringList{one, pathInFolder(QStringLiteral("two.cfg"))};
        window.viewingConfigFile();
        QCOMPARE(fileRequests.size(), 1);
        QCOMPARE(fileRequests.first().kind, FileChooser::OpenFiles);
        // Several files leave no single starting place for the next dialog.
        QVERIFY(QSettings("Ardanet", "Velmis").value("savefiledir").toString().isEmpty());
        fileAnswer = QStringList{one};
        // The first call with one file stores its path, and the second call's dialog starts there.
        window.viewingConfigFile();
        window.viewingConfigFile();
        QCOMPARE(fileRequests.last().directory, one);
        // A cancelled dialog keeps the place.
        fileAnswer.clear();
        window.viewingConfigFile();
        QCOMPARE(QSettings("Ardanet", "Velmis").value("savefiledir").toString(), one);
    }

    void consoleKeepsAHistoryWithoutDuplicates()
    {
        MainWindow window;
        Ui_MainWindow *ui = window.form();
        window.enableAllTabs();
        QSignalSpy commands(&window, &MainWindow::shellCommand);
        // The empty command is also sent, so four commands give four signals.
        for (const char *command : {"status", "reboot", "status", ""}) {
            ui->cbCommand->setEditText(QLatin1String(command));
            QTest::keyClick(ui->cbCommand, Qt::Key_Return);
        }
        QCOMPARE(commands.count(), 4);
        // The history holds the newest first with duplicates removed: status, reboot, status, ""
        // leaves "", status, reboot.
        QCOMPARE(window.commandHistory(), QStringList({"", "status", "reboot"}));
        QCOMPARE(ui->cbCommand->count(), 3);
        // The shell shows every command as sent, repeats included, each after " > ".
        QCOMPARE(ui->ptShell->toPlainText(), QString(" > status\n > reboot\n > status\n > "));
        QVERIFY(ui->cbCommand->currentText().isEmpty());
    }

    void logFiltersAndHistorySurviveARestart()
    {
        {
            MainWindow window;
            Ui_MainWindow *ui = window.form();
            window.onLogFilterNewModule(QStringLiteral("Protocol"));
            window.onLogFilterNewModule(QStringLiteral("Loader"));
            // A module added twice appears once.
            window.onLogFilterNewModule(QStringLiteral("Protocol"));
            QCOMPARE(ui->cbLoggerModules->count(), 2);
            window.enableAllTabs();
            ui->cbLoggerModules->setItemData(0, Qt::Unchecked, Qt::CheckStateRole);
            ui->cbLogLevel->setItemData(0, Qt::Checked, Qt::CheckStateRole);
            ui->cbLogLevel->setItemData(3, Qt::Checked, Qt::CheckStateRole);
            ui->cbLogLevel->setCurrentIndex(3);
            ui->cbCommand->setEditText(QStringLiteral("first"));
            QTest::keyClick(ui->cbCommand, Qt::Key_Return);
            ui->cbCommand->setEditText(QStringLiteral("second"));
            QTest::keyClick(ui->cbCommand, Qt::Key_Return);
            // The window's settings are saved before it is destroyed; the second window reads them
            // back, since init clears the settings only between tests.
            window.saveWindowSettings();
        }
        MainWindow window;
        Ui_MainWindow *ui = window.form();
        QCOMPARE(window.commandHistory(), QStringList({"second", "first"}));
        QCOMPARE(ui->cbCommand->count(), 2);
        QCOMPARE(ui->cbLogLevel->currentIndex(), 3);
        QList<int> levels;
        for (int i = 0; i < 5; ++i)
            levels << ui->cbLogLevel->itemData(i, Qt::CheckStateRole).toInt();
        // Levels 0 and 3 come back checked and the rest unchecked, with level 3 current.
        QCOMPARE(levels, QList<int>({Qt::Checked, 0, 0, Qt::Checked, 0}));
        QCOMPARE(ui->cbLoggerModules->count(), 2);
        QMap<QString, int> modules;
        for (int i = 0; i < 2; ++i)
            modules.insert(ui->cbLoggerModules->itemText(i),
                           ui->cbLoggerModules->itemData(i, Qt::CheckStateRole).toInt());
        // Protocol was unticked and stays so; Loader, never touched, comes back ticked.
        QCOMPARE(modules.value("Protocol"), int(Qt::Unchecked));
        QCOMPARE(modules.value("Loader"), int(Qt::Checked));
    }

    void damagedHistoryGivesAnEmptyConsole_data()
    {
        QTest::addColumn<QString>("stored");
        // Each stored string cannot be read back as a whole history.
        QTest::newRow("entry cut short") << QStringLiteral("AAAAB3/+");
        // A count of 823 million entries in 14 bytes: once the stream reserved them all.
        QTest::newRow("count beyond the stored bytes") << QStringLiteral("MQwACQAxMjcuMC4wLjE=");
    }

    void damagedHistoryGivesAnEmptyConsole()
    {
        QFETCH(QString, stored);
        QSettings("Ardanet", "Velmis").setValue("commandHistory", stored);
        MainWindow window;
        // A history that cannot be read gives an empty history and an empty command box.
        QVERIFY(window.commandHistory().isEmpty());
        QCOMPARE(window.form()->cbCommand->count(), 0);
    }

    // The window's own state comes back; one that cannot be the window's (it has no tool bars
    // or docks) is ignored before Qt walks the counts it holds, and the window opens as new.
    void damagedWindowStateIsIgnored_data()
    {
        // Each row replaces bytes at a given offset, or cuts or pads the state to a given size; 41
        // is one byte short and 43 one byte long of the 42 the window saves.
        QTest::addColumn<int>("at"); // where the bytes replace the window's own, -1 for nowhere
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("size"); // the state cut or padded to this size, -1 as it is
        QTest::addColumn<bool>("accepted");
        QTest::newRow("as the window saved it") << -1 << QByteArray() << -1 << true;
        QTest::newRow("tool bar lines 0x61616161") << 38 << QByteArray("aaaa") << -1 << false;
        QTest::newRow("one dock area") << 9 << QByteArray::fromHex("00000001") << -1 << false;
        QTest::newRow("other marker") << 3 << QByteArray::fromHex("fe") << -1 << false;
        QTest::newRow("other version") << 7 << QByteArray::fromHex("01") << -1 << false;
        QTest::newRow("no dock marker") << 8 << QByteArray::fromHex("00") << -1 << false;
        QTest::newRow("corner owned by no area") << 24 << QByteArray::fromHex("05") << -1 << false;
        QTest::newRow("tool bar marker missing") << 37 << QByteArray::fromHex("00") << -1 << false;
        QTest::newRow("cut short") << -1 << QByteArray() << 41 << false;
        QTest::newRow("bytes after the end") << -1 << QByteArray() << 43 << false;
        QTest::newRow("empty") << -1 << QByteArray() << 0 << false;
    }

    void damagedWindowStateIsIgnored()
    {
        QFETCH(int, at);
        QFETCH(QByteArray, bytes);
        QFETCH(int, size);
        QFETCH(bool, accepted);
        QByteArray own;
        {
            MainWindow window;
            // The state saved by a fresh window is the reference every row starts from.
            own = window.saveState(0);
        }
        QCOMPARE(own.size(), 42);
        QByteArray stored = own;
        if (at >= 0)
            stored.replace(at, bytes.size(), bytes);
        if (size >= 0)
            stored.resize(size);
        // SavedWindowState must accept only the state as saved.
        QCOMPARE(SavedWindowState(stored, 0).isValid(), accepted);

        QSettings("Ardanet", "Velmis").setValue("windowState", stored);
        MainWindow window;
        // The new window must save exactly the fresh state: a valid stored state restores to it
        // and a damaged one is ignored.
        QCOMPARE(window.saveState(0), own);
    }

    void logPageShowsFilteredLines()
    {
        Logger logger;
        MainWindow window;
        Ui_MainWindow *ui = window.form();
        window.enableAllTabs();
        // Every level is ticked so the filter hides only what modules decide.
        for (int i = 0; i < 5; ++i)
            ui->cbLogLevel->setItemData(i, Qt::Checked, Qt::CheckStateRole);
        logger.logError(&window, QStringLiteral("first failure"));
        // A new module is offered ticked and joins the filter at the next change.
        QCOMPARE(ui->cbLoggerModules->count(), 1);
        QCOMPARE(ui->cbLoggerModules->itemData(0, Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // The first line is not shown until a filter change rebuilds the view.
        QVERIFY(ui->ptLog->toPlainText().isEmpty());
        window.onLogFilterChange();
        QTRY_VERIFY(ui->ptLog->toPlainText().contains("first failure"));
        logger.logError(&window, QStringLiteral("second failure"));
        // Once the module is in the filter, new lines are appended at once.
        QVERIFY(ui->ptLog->toPlainText().contains("second failure"));

        // Unticking the only module empties the view once the rebuild is in.
        ui->cbLoggerModules->setItemData(0, Qt::Unchecked, Qt::CheckStateRole);
        window.onLogFilterChange();
        QTRY_VERIFY(ui->ptLog->toPlainText().isEmpty());
        ui->cbLoggerModules->setItemData(0, Qt::Checked, Qt::CheckStateRole);
        window.onLogFilterChange();
        QTRY_VERIFY(ui->ptLog->toPlainText().contains("first failure"));

        // Clear empties the view only; the next filter change brings the lines back.
        QTest::mouseClick(ui->pbClear, Qt::LeftButton);
        QVERIFY(ui->ptLog->toPlainText().isEmpty());
        window.onLogFilterChange();
        QTRY_VERIFY(ui->ptLog->toPlainText().contains("first failure"));
    }

    // The filter changed twice within one rebuild: whichever rebuild ends last, the page shows
    // the lines of the filter set last, never those of the one before it.
    void newestLogFilterWins_data()
    {
        QTest::addColumn<bool>("olderEndsLast");
        QTest::newRow("older rebuild ends last") << true;
        QTest::newRow("newer rebuild ends last") << false;
    }
    void newestLogFilterWins()
    {
        QFETCH(bool, olderEndsLast);
        Logger logger;
        MainWindow window;
        Ui_MainWindow *ui = window.form();
        window.enableAllTabs();
        for (int i = 0; i < 5; ++i)
            ui->cbLogLevel->setItemData(i, Qt::Checked, Qt::CheckStateRole);
        logger.logError(&window, QStringLiteral("a line of the window"));
        // The rebuilds wait for the test, which ends them in the order of the row.
        QList<std::function<void()>> rebuilds;
        // The runner stores each rebuild instead of running it and returns an empty future, so the
        // test decides when and in what order each finishes.
        LoggerFilter::setRunner([&rebuilds](const std::function<void()> &rebuild) {
            rebuilds << rebuild;
            return QFuture<void>();
        });
        struct RunnerBack
        {
            // Puts the default runner back however the test ends.
            ~RunnerBack() { LoggerFilter::setRunner({}); }
        } back;
        window.onLogFilterChange(); // the window's module ticked
        ui->cbLoggerModules->setItemData(0, Qt::Unchecked, Qt::CheckStateRole);
        window.onLogFilterChange(); // and unticked
        QCOMPARE(rebuilds.size(), 2);
        if (olderEndsLast) {
            rebuilds.at(1)();
            rebuilds.at(0)();
        } else {
            rebuilds.at(0)();
            rebuilds.at(1)();
        }
        // Delivers whatever the rebuilds posted to the window before the check.
        QCoreApplication::sendPostedEvents();
        // The newest filter has the module unticked, so the view must be empty whichever rebuild
        // finished last.
        QCOMPARE(ui->ptLog->toPlainText(), QString());
        // Ticked again, the line comes back.
        ui->cbLoggerModules->setItemData(0, Qt::Checked, Qt::CheckStateRole);
        window.onLogFilterChange();
        QCOMPARE(rebuilds.size(), 3);
        rebuilds.at(2)();
        QTRY_VERIFY(ui->ptLog->toPlainText().contains(QStringLiteral("a line of the window")));
    }

    void partitionComboFillStopsAtTheLastItem_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<quint32>("mask");
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint16>("readBack");
        // Bits above 15 are ignored: a full 32-bit mask reads back as 0xFFFF; 0x8001 ticks the
        // first item and the sixteenth, which shows by its name, Hall.
        QTest::newRow("every bit set") << 16 << 0xFFFFFFFFu
                                       << "01, 02, 03, 04, 05, 06, 07, 08, 09, 10, 11, 12, "
                                          "13, 14, 15, Hall"
                                       << quint16(0xFFFF);
        QTest::newRow("first and named last") << 16 << 0x8001u << "01, Hall" << quint16(0x8001);
        QTest::newRow("none") << 16 << 0u << "Not selected" << quint16(0);
        // With three items 0x0404 ticks item 3, shown as "03", and drops bit 10, which has no
        // item, reading back 0x0004.
        QTest::newRow("short box") << 3 << 0x0404u << "03" << quint16(0x0004);
    }

    void partitionComboFillStopsAtTheLastItem()
    {
        QFETCH(int, items);
        QFETCH(quint32, mask);
        QFETCH(QString, text);
        QFETCH(quint16, readBack);
        overmind->deviceInfo().initForExecution(0, 0, 0, 0x0104);
        QComboBox box;
        box.setEditable(true);
        for (int i = 0; i < items; ++i) {
            // Items are named "Partition # NN" except the sixteenth, and the box's text lists only
            // the numbers.
            box.addItem(i == 15 ? QStringLiteral("Hall")
                                : QStringLiteral("Partition # %1").arg(i + 1, 2, 10, QChar('0')));
            box.setItemData(i, Qt::Unchecked, Qt::CheckStateRole);
        }
        overmind->fillPartitionsCombo(&box, mask);
        QCOMPARE(box.count(), items);
        QCOMPARE(box.currentText(), text);
        // checkedMask reads the ticked items back into a 16-bit mask.
        QCOMPARE(Overmind::checkedMask(&box), readBack);
    }

    void ctrlTabWalksTheOpenTabs_data()
    {
        // 99 is more than there are tabs, so every tab stays open.
        QTest::addColumn<int>("open"); // how many of the first tabs are open; -1: tabs off
        QTest::newRow("every tab open, wrapping around") << 99;
        QTest::newRow("the tabs off") << -1;
        QTest::newRow("a user who may look, not edit") << 2;
    }

    // Ctrl+Tab walks only the tabs a click can open, wrapping around; Ctrl+Shift+Tab walks
    // back; other keys with Ctrl change nothing.
    void ctrlTabWalksTheOpenTabs()
    {
        QFETCH(int, open);
        MainWindow window;
        Ui_MainWindow *ui = window.form();
        const int count = ui->twMain->count();
        // With the tabs off nothing is enabled, so only tab 0 counts as reachable and Ctrl+Tab
        // never leaves it.
        if (open >= 0) {
            window.enableAllTabs();
            for (int i = open; i < count; ++i)
                ui->twMain->setTabEnabled(i, false);
        }
        const int reachable = open < 0 ? 1 : qMin(open, count);
        QList<int> walked;
        QList<int> expected;
        // Each Ctrl+Tab should land on step % reachable: with two open tabs the walk goes 1, 0, 1,
        // 0, wrapping at the last open tab.
        for (int step = 1; step <= count; ++step) {
            QTest::keyClick(&window, Qt::Key_Tab, Qt::ControlModifier);
            walked << ui->twMain->currentIndex();
            expected << step % reachable;
        }
        QCOMPARE(walked, expected);
        const int last = walked.last();
        // Ctrl+Q is not a tab key and must not move the tab.
        QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(ui->twMain->currentIndex(), last);
        QTest::keyClick(&window, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        // Ctrl+Shift+Tab steps back one open tab, wrapping below 0 to the last.
        QCOMPARE(ui->twMain->currentIndex(), (last - 1 + reachable) % reachable);
        // None of these keys may open a file dialog.
        QVERIFY(fileRequests.isEmpty());
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_mainwindow.moc"
