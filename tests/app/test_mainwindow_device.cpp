/*
 * GUI tests of the main window, each run against a simulated communicator on a simulated bus
 * instead of hardware. Each test builds a Session, which is a RadioSession with helpers for
 * settling, touring and command listing, logs in and loads, then acts through real widgets, key
 * clicks, menu actions and direct calls. Waits use QTRY or qWaitFor, bounded by DeviceTimeout.
 * Checks look at the commands the simulated device recorded, its stored records, the labels the
 * window shows and the modal boxes captured by the per-test ModalRecorder in `boxes`. init()
 * resets the timer intervals, the stored settings and the recorder before each test, and cleanup()
 * drops the file-chooser handler, whose lambdas capture test locals by reference.
 */
#include "app/BaseSettingsWidget.h"
#include "app/DeviceTexts.h"
#include "app/FactoryResetWidget.h"
#include "app/FileChooser.h"
#include "app/Intervals.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/SelectKorvel.h"
#include "app/StartUp.h"
#include "app/Ui_MainWindow.h"
#include "journal/Journal.h"
#include "journal/JournalFixtures.h"
#include "journal/RealTime22bViewForm.h"
#include "link/Crc.h"
#include "link/HIDInterface.h"
#include "link/PendingWrites.h"
#include "link/Protocol.h"
#include "link/ProtocolTypes.h"
#include "pages/comms/EthernetSettingsWidget.h"
#include "pages/comms/GSMSettingsWidget.h"
#include "pages/comms/GSMStatusWidget.h"
#include "pages/comms/WirelessSettingsWidget.h"
#include "pages/radio/PartitionCommandLinkButton.h"
#include "pages/radio/PartitionWidget.h"
#include "pages/radio/SensorItemModel.h"
#include "pages/radio/SensorPropertiesWidget.h"
#include "pages/reporting/DirectionSettingsWidget.h"
#include "pages/reporting/DirectionsWidget.h"
#include "pages/settings/DateTimeSettingsWidget.h"
#include "pages/settings/ObjectSettings.h"
#include "pages/settings/ObjectSettingsWidget.h"
#include "pages/users/UserModel.h"
#include "pages/users/UsersWidget.h"
#include "propertyeditor/ButtonPropertyManager.h"
#include "propertyeditor/QtProperty.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"
#include "sim/LogCapture.h"
#include "sim/SimCommunicator.h"
#include "sim/SimControlDevices.h"
#include "sim/SimCountersValve.h"
#include "sim/SimDirections.h"
#include "sim/SimJournal.h"
#include "sim/SimRadioConfiguration.h"
#include "sim/SimulatedSetup.h"
#include "support/ModalRecorder.h"
#include "support/RadioSession.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QPixmap>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

namespace {
// Pictures for a reviewer to look at; nothing compares their pixels.
QString screenshotPath(const QString &name)
{
    // The PNG goes next to the test executable, so each run overwrites the same fixed names.
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

// A failing QVERIFY here records the failure and returns from this helper only, not from the
// calling test.
void saveScreenshot(QWidget *window, const QString &name)
{
    const QString path = screenshotPath(name);
    // Removed first, so the exists check below proves that this grab wrote the file and not an
    // earlier run.
    QFile::remove(path);
    QVERIFY(window->grab().save(path, "PNG"));
    QVERIFY(QFile::exists(path));
}

// Writes a minimal configuration file into dir and returns its path. The header fields, three
// sections carrying only a settings version, and an empty user list are enough for StartUp to open
// it for viewing. The caller's dir must outlive every use of the path.
QString writeSampleConfig(const QTemporaryDir &dir)
{
    // Every section shares this one version object, with compatible and critical both 1.
    const QJsonObject version{{"compatible", 1}, {"critical", 1}};
    const QJsonObject config{
        {"Version", "2.0"},
        {"Timestamp", 1700000000},
        {"Execution", 0},
        {"Modification", 3},
        {"SerialNumber", "80000001"},
        {"Beeper", QJsonObject{{"settingsVersion", version}}},
        {"Object", QJsonObject{{"settingsVersion", version}}},
        {"Ethernet", QJsonObject{{"settingsVersion", version}}},
        {"Users", QJsonArray()},
    };
    // The fixed name site.cfg carries the extension the save dialog appends, as
    // savingAppendsTheExtension expects.
    const QString path = dir.filePath("site.cfg");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QJsonDocument(config).toJson());
    return path;
}
// Upper bound in milliseconds for each wait on the simulated device: 60 s. QTRY and qWaitFor
// return as soon as their condition holds, so only a failing wait lasts this long.
constexpr int DeviceTimeout = 60000;

// The power readings the window shows: the shown panel's named labels that read a value.
QStringList powerReadings(Ui_MainWindow *ui)
{
    // Only the power panel the stack currently shows is searched. An empty list therefore means
    // that panel shows no reading.
    QStringList readings;
    for (const QLabel *label : ui->stWPowerStatus->currentWidget()->findChildren<QLabel *>())
        if (!label->objectName().isEmpty() && label->text() != noReadingText())
            readings << label->objectName() + QLatin1Char('=') + label->text();
    // Each entry reads "objectName=text", for example "lblSerialNumber=…". Unnamed labels and
    // labels showing noReadingText() are left out.
    return readings;
}

// What the window shows of the device the session read: the GSM module, the channel the
// radio works on and the device's clock, each "name=text" unless it shows no reading.
QStringList sessionReadings(Ui_MainWindow *ui)
{
    // Entries read "name=text". A label that shows noReadingText() adds nothing, so an empty list
    // means the window shows no reading of the device.
    QStringList readings;
    // The lambda filters in one place for all three sources below: GSM labels, channel label and
    // clock editors.
    const auto add = [&readings](const QString &name, const QString &text) {
        if (text != noReadingText())
            readings << name + QLatin1Char('=') + text;
    };
    // The pattern takes lblPower, lblActive and lblIMEI, plus five per-SIM labels for each of SIM
    // 1 and 2, 13 names in all. For example lblSignalSim2 matches, while lblLevelSim1 (a picture)
    // and lblPowerSim1 do not.
    for (const QLabel *label : ui->gsmStatusWidget->findChildren<QLabel *>(
             QRegularExpression(QStringLiteral("^lbl(Power|Active|IMEI|(Operator|Balance|Network|"
                                               "GPRS|Signal)Sim[12])$"))))
        add(label->objectName(), label->text());
    // The channel label is looked up by object name on the radio page, and only its text counts.
    add(QStringLiteral("lblCurrentChannel"),
        ui->wirelessSettingsWidget->findChild<QLabel *>("lblCurrentChannel")->text());
    // Both the running clock and the manual-time editor are checked, because either one can still
    // show the last device's time.
    for (const char *clock : {"dtCurrentDeviceTime", "dtManualDeviceTime"})
        add(QLatin1String(clock),
            ui->dateTimeSettingsWidget->findChild<QDateTimeEdit *>(clock)->text());
    return readings;
}

// The identifier is the little-endian 16-bit value in bytes 1 and 2, after the operation in byte
// 0. For example, bytes {op, 0x05, 0x00} give 5 and {op, 0x34, 0x12} give 0x1234. The command must
// hold at least three bytes.
quint16 idOf(const QByteArray &command)
{
    return quint16(quint8(command.at(1)) | (quint8(command.at(2)) << 8));
}

// A settings page with unsaved changes.
class EditedPage : public BaseSettingsWidget
{
public:
    // Always reports changes, so leaving a page of this type raises the save question every time,
    // whatever the page holds.
    bool hasChanges() override { return true; }
};

// The program logged in to the simulated communicator.
struct Session : RadioSession
{
    using RadioSession::RadioSession;

    // What the login set going has been asked and answered: two rounds in turn in which
    // the device heard nothing but a keep-alive sent through the link, each ended by a
    // device text the program logged after every answer sent before it.
    bool settleLogin()
    {
        // Created before the first round, so every mark logged from here on is captured.
        LogCapture log;
        int quietRounds = 0;
        // Ends after two quiet rounds in a row, or after 200 rounds. A round with any other
        // request sets the count back to zero. For example, rounds that go busy, quiet, busy,
        // quiet, quiet return true after the fifth round.
        for (int round = 0; quietRounds < 2 && round < 200; ++round) {
            // Cleared each round, so the quiet check below looks only at what this round carried.
            device().clearCommands();
            // The program itself sends the keep-alive, so every round has at least one command to
            // wait for even when the program is idle.
            overmind()->protocol()->sendToDevice(_SendRequestExtendLogout);
            // A round can judge nothing until the device has recorded a 0x50 command. If that
            // never comes within DeviceTimeout, the whole settle fails.
            if (!QTest::qWaitFor([this] { return !device().commandsOf(0x50).isEmpty(); },
                                 DeviceTimeout))
                return false;
            // Numbered by round, so a text left over from an earlier round cannot end this round's
            // wait.
            const QString mark = QStringLiteral("<settled %1>").arg(round);
            // A 0xC8 message carrying a NUL-terminated text. The test knows the program has read
            // it when the text appears in the captured log.
            device().send(SimCommunicator::message(0xC8, 0, mark.toLatin1() + '\0'));
            if (!QTest::qWaitFor([&] { return log.contains(mark); }, DeviceTimeout))
                return false;
            // A round counts as quiet only when the keep-alive was the sole command the device
            // heard in it.
            quietRounds = requestsBesidesKeepAlive().isEmpty() ? quietRounds + 1 : 0;
        }
        // False means 200 rounds passed without two quiet ones in a row: the program never stopped
        // asking.
        return quietRounds == 2;
    }

    // A settings page shown as the user reaches it: the Settings tab, then its row.
    void showSettingsPage(QWidget *page)
    {
        // The tab is clicked first, so the list row change happens with the Settings tab shown, as
        // it would for a user.
        clickTab(ui()->tabSettings);
        QListWidget *rows = ui()->settingsList;
        // Rows are matched to pages through the widget pointer stored under Qt::UserRole. If no
        // row holds the page, only the tab changes. If several rows do, the last one stays
        // current.
        for (int row = 0; row < rows->count(); ++row)
            if (rows->item(row)->data(Qt::UserRole).value<QWidget *>() == page)
                rows->setCurrentRow(row);
    }

    // The readings sessionReadings() lists have come: the module's, the channel's and the
    // clock's, which the time page asks for when shown.
    bool readingsShown()
    {
        // The time page asks for the clock only when shown, so it must be shown before the clock
        // readings can arrive.
        showSettingsPage(ui()->dateTimeSettingsWidget);
        // Rebuilt on every poll, since each reading arrives on its own schedule.
        const auto shown = [this] {
            const QString all = sessionReadings(ui()).join(QLatin1Char(' '));
            // One name per group of readings, each ending in "=". "=" appears in an entry only
            // when that exact name shows a value, so "lblPower=" is not satisfied by some other
            // label whose name merely starts with lblPower.
            for (const char *name :
                 {"lblPower=", "lblOperatorSim1=", "lblCurrentChannel=", "dtCurrentDeviceTime="})
                if (!all.contains(QLatin1String(name)))
                    return false;
            return true;
        };
        // False if any of the four is still missing after DeviceTimeout.
        return QTest::qWaitFor(shown, DeviceTimeout);
    }

    // Every tab, every settings page and every partition page shown in turn, as a user
    // clicks through them, and left again untouched.
    void tourEveryPage()
    {
        // Tabs are visited in index order. Disabled tabs are skipped, because a user cannot reach
        // them.
        QTabWidget *tabs = ui()->twMain;
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget *tab = tabs->widget(i);
            if (!tabs->isTabEnabled(i))
                continue;
            // The settings list and the partition pages are walked only after their own tab is
            // shown, so each page appears inside a visible tab.
            clickTab(tab);
            if (tab == ui()->tabSettings)
                walkSettingsPages();
            if (tab == ui()->tabPartitions)
                walkPartitionPages();
        }
        // Ending on the first tab leaves the last visited tab as well, so its leave handling runs
        // too, just as it did for every tab before it.
        clickTab(tabs->widget(0));
    }

    // Every visible row in list order. Hidden rows, such as the Debug row hidden after a 1.4
    // login, are passed over because a user cannot select them.
    void walkSettingsPages()
    {
        QListWidget *rows = ui()->settingsList;
        for (int row = 0; row < rows->count(); ++row)
            if (!rows->item(row)->isHidden())
                rows->setCurrentRow(row);
    }

    // Partition pages are reached through their buttons, as a user clicks them.
    void walkPartitionPages()
    {
        for (QWidget *shown : window()->partitionPages()) {
            auto *page = qobject_cast<PartitionWidget *>(shown);
            // A page that is not a PartitionWidget, or has no button, is passed over. A checked
            // button means its page is already the one shown, so it is left alone.
            if (page && page->button() && !page->button()->isChecked())
                page->button()->click();
        }
    }

    // Block writes the device received, as "operation/identifier".
    QStringList blockWrites()
    {
        QStringList writes;
        // Only the operations SimCommunicator classes as block writes are listed. Reads and the
        // keep-alive never appear here.
        for (const QByteArray &command : device().commands())
            if (SimCommunicator::isBlockWrite(quint8(command.at(0))))
                writes
                    << QStringLiteral("%1/%2").arg(quint8(command.at(0)), 0, 16).arg(idOf(command));
        return writes;
    }

    // Operation and identifier of every command but the keep-alive.
    QStringList requestsBesidesKeepAlive()
    {
        QStringList requests;
        // Everything the device recorded since its last clearCommands(), in arrival order.
        for (const QByteArray &command : device().commands())
            if (quint8(command.at(0)) != quint8(_SendRequestExtendLogout))
                requests << QString::fromLatin1(command.left(3).toHex());
        return requests;
    }
};

using Records = QHash<QPair<quint8, quint16>, QByteArray>;

// The records that differ, as "read operation/identifier".
QStringList changedRecords(const Records &before, const Records &after)
{
    // Compares the two maps key by key. Entries come in QSet order, which is not sorted, so
    // callers use only the list's emptiness and its text for messages.
    QStringList changed;
    // The union of both key sets, so a record only one map holds also counts. value() then yields
    // an empty array for the side that lacks it.
    QSet<QPair<quint8, quint16>> keys;
    for (auto it = before.constBegin(); it != before.constEnd(); ++it)
        keys.insert(it.key());
    for (auto it = after.constBegin(); it != after.constEnd(); ++it)
        keys.insert(it.key());
    for (const auto &key : keys)
        if (before.value(key) != after.value(key))
            changed << QStringLiteral("%1/%2").arg(key.first, 0, 16).arg(key.second);
    return changed;
}

// The hidden marker is appended with no space, so a hidden Debug row reads "Debug(hidden)".
QStringList rowTexts(QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text() + (list->item(i)->isHidden() ? "(hidden)" : "");
    return texts;
}

// Titles in tab order, including disabled tabs.
QStringList tabTitles(QTabWidget *tabs)
{
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    return titles;
}

// Translated in the MainWindow context, so the expected texts match whatever translation the
// program loaded. Without a translation the source text comes back.
QString mwText(const char *text)
{
    return QCoreApplication::translate("MainWindow", text);
}

// Mnemonic markers are dropped, so "&Connect" compares as "Connect" with the text of the hint
// label.
QString menuText(const QAction *action)
{
    return QString(action->text()).remove(QLatin1Char('&'));
}

// The tags of a device's rows that show something, values and actions' captions, in the order
// of its tree.
QStringList valueTags(const SensorProperty &node)
{
    // Pre-order over the tree. A Group node adds only its children, so the tags line up with the
    // rows that show a value or a caption.
    QStringList tags;
    if (node.kind != SensorProperty::Group)
        tags << node.tag;
    for (const SensorProperty &child : node.children)
        tags << valueTags(child);
    // Recursion depth follows the depth of the property tree.
    return tags;
}

// What the view shows for each row, as "tag=value": an action row, its caption.
QStringList shownValues(SensorPropertiesWidget &view, const QStringList &tags)
{
    // One entry per tag, in the order of the tags given. Two calls with the same tags can
    // therefore be compared position by position.
    QStringList shown;
    for (const QString &tag : tags) {
        QtProperty *row = view.propertyForTag(tag);
        // A tag with no row shows "(none)". An action row, whose manager is a
        // ButtonPropertyManager, shows its button caption. Every other row shows its value text.
        const QString text = !row ? QStringLiteral("(none)")
                             : qobject_cast<ButtonPropertyManager *>(row->propertyManager())
                                 ? row->buttonText()
                                 : row->valueText();
        shown << tag + QLatin1Char('=') + text;
    }
    return shown;
}

// A status record holding everything but what a file keeps too (the serial number and the
// versions) changed, as a device would report anything.
s_SensorIntData otherStatus(const s_SensorIntData &own, quint8 filler)
{
    // Every byte, padding included, starts as the filler. With 0x5A, every field not copied below
    // holds bytes of 0x5A.
    s_SensorIntData other;
    std::memset(&other, filler, sizeof(other));
    // The serial number and the four version fields are copied from the device's own record. These
    // are what a file keeps too, so only device-reported fields change.
    other.serialNumber = own.serialNumber;
    other.firmwareMajor = own.firmwareMajor;
    other.firmwareMinor = own.firmwareMinor;
    other.hardwareMajor = own.hardwareMajor;
    other.hardwareMinor = own.hardwareMinor;
    return other;
}
} // namespace

// The main window as the program shows it, without a device and against the simulated
// communicator.
class TestMainWindowDevice : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModalRecorder> boxes;

private slots:
    // Runs before each test function and before each data row. It undoes whatever the previous
    // test changed.
    void init()
    {
        // A 10-minute keep-alive keeps the timer out of tests that do not wait for it.
        // untouchedSessionChangesNothing lowers it to 10 s, and the next init restores it.
        Intervals::keepAliveMs = 600000;
        Intervals::loaderWatchdogMs = 180000;
        // Cleared so no remembered login, save folder or other stored choice carries from one test
        // into the next.
        QSettings(QStringLiteral("Ardanet"), QStringLiteral("Velmis")).clear();
        // A fresh recorder per test: `seen` starts empty and no reply function from an earlier
        // test stays in force.
        boxes = std::make_unique<ModalRecorder>();
    }

    void cleanup()
    {
        // Handlers installed by tests capture locals such as path, files or dir by reference.
        // Those are gone once the test returns, so the handler must go with them.
        FileChooser::clearHandler();
        boxes.reset();
    }

    void afterLoginTheTabsAndSettingsFollowTheFirmware()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        Ui_MainWindow *ui = session.ui();
        // The title is compared through mwText, so the check holds under any loaded translation.
        QCOMPARE(session.window()->windowTitle(), mwText("Device connected"));
        QCOMPARE(tabTitles(ui->twMain),
                 QStringList({mwText("Status"), mwText("Journal"), mwText("Devices"),
                              mwText("Channels"), mwText("Users"), mwText("IButtons"),
                              mwText("Settings"), mwText("Update")}));
        // Tabs become enabled after the login finishes. The test waits for the last one and then
        // checks each of them.
        QTRY_VERIFY_WITH_TIMEOUT(ui->twMain->isTabEnabled(ui->twMain->count() - 1), DeviceTimeout);
        for (int i = 0; i < ui->twMain->count(); ++i)
            QVERIFY(ui->twMain->isTabEnabled(i));
        // Firmware 1.4 with Ethernet: every row, the debug row hidden.
        QCOMPARE(
            rowTexts(ui->settingsList),
            QStringList({mwText("Object"), mwText("Time"), mwText("Device"),
                         mwText("IButtons reader"), mwText("Light Indication"),
                         mwText("Sound Indication"), mwText("Ethernet"), mwText("Radio"),
                         mwText("GSM"), mwText("Output groups"), mwText("Debug") + "(hidden)"}));
        // Once logged in, Connect is off and the session actions are on.
        QVERIFY(!ui->actionConnect->isEnabled());
        QVERIFY(ui->actionDisconnect->isEnabled());
        QVERIFY(ui->actionLoadSettings->isEnabled());
        QVERIFY(ui->actionSaveSettings->isEnabled());
        QVERIFY(ui->actionResetToDefault->isEnabled());
        // The default simulated setup yields 18 partition pages.
        QCOMPARE(session.window()->partitionPages().size(), 18);

        // The screenshot is taken on the Settings tab, and the window is then put back on the
        // first tab.
        session.ui()->twMain->setCurrentWidget(ui->tabSettings);
        saveScreenshot(session.window(), QStringLiteral("mainwindow-after-login.png"));
        session.ui()->twMain->setCurrentIndex(0);
    }

    // What a person trying the program without hardware sees.
    void largeSimulatedConfigurationLogsInWithoutAQuestion()
    {
        Session session;
        // Installed before the login, so the full read brings the large configuration.
        SimRadioConfiguration::install(session.device());
        QVERIFY(session.logInAndLoad());
        QVERIFY(session.overmind()->isSettingsLoaded());
        QStringList captions;
        // Captions are gathered once from every partition button in the window.
        for (PartitionCommandLinkButton *button :
             session.window()->findChildren<PartitionCommandLinkButton *>())
            captions << button->text();
        // Each name from index 1 to PartitionCount − 1 must appear within some caption.
        // Containment is enough, because a caption can hold more than the name.
        for (int index = 1; index < SimRadioConfiguration::PartitionCount; ++index) {
            const QString name = SimRadioConfiguration::partitionName(index);
            QVERIFY2(
                std::any_of(captions.cbegin(), captions.cend(),
                            [&name](const QString &caption) { return caption.contains(name); }),
                qPrintable(name));
        }
        // Any box fails the test. value(0) yields an empty default record when nothing was seen,
        // so the message expression is valid either way.
        QVERIFY2(boxes->seen.isEmpty(), qPrintable(boxes->seen.value(0).text));
        session.ui()->twMain->setCurrentWidget(session.ui()->tabPartitions);
        saveScreenshot(session.window(), QStringLiteral("mainwindow-simulated-devices.png"));
        session.ui()->twMain->setCurrentIndex(0);
    }

    // Logged in and idle, the device hears nothing but the keep-alive: no record is
    // written or read again on its own.
    void idleSessionSendsOnlyTheKeepAlive()
    {
        Session session;
        SimRadioConfiguration::install(session.device());
        QVERIFY(session.logInAndLoad());
        // The load has to finish before the quiet period can start.
        QTRY_VERIFY_WITH_TIMEOUT(session.overmind()->isSettingsLoaded(), DeviceTimeout);
        // The GSM status is first asked for a few seconds after the login, the SIM card's after
        // its answer: both belong to the login.
        QTRY_VERIFY_WITH_TIMEOUT(!session.device().commandsOf(0x16).isEmpty(), DeviceTimeout);
        // Waits until two rounds in a row carry nothing but the keep-alive, so the idle window
        // below starts after the login's last request.
        QVERIFY(session.settleLogin());
        // Only requests made during the idle wait below are judged.
        session.device().clearCommands();
        // Longer than the timers of the partitions' default names.
        QTest::qWait(5000);
        // The keep-alive itself is left out, so any entry is a request made while idle.
        const QStringList requests = session.requestsBesidesKeepAlive();
        QVERIFY2(requests.isEmpty(), qPrintable(requests.join(QLatin1Char(' '))));
    }

    // A new user's first session with the large configuration: the full read raises no box;
    // an untouched tour of every tab and page raises no question and changes no record; then,
    // idle, the device hears only the keep-alive. The idle time is counted in keep-alives:
    // three of them, at least two whole intervals.
    void untouchedSessionChangesNothing()
    {
        // Set before the Session is built, so the program's keep-alive timer runs every 10 s for
        // this test.
        Intervals::keepAliveMs = 10000;
        Session session;
        SimRadioConfiguration::install(session.device());
        QVERIFY(session.logInAndLoad());
        QTRY_VERIFY_WITH_TIMEOUT(!session.device().commandsOf(0x16).isEmpty(), DeviceTimeout);
        QVERIFY(session.settleLogin());
        QVERIFY2(boxes->seen.isEmpty(), qPrintable(boxes->seen.value(0).text));
        // The device's records as the login left them, compared after the tour.
        const Records before = session.device().settingsRecords();
        QVERIFY(!before.isEmpty());
        // From here the commands are those of the tour alone.
        session.device().clearCommands();

        session.tourEveryPage();
        // settle() lets any save or read the tour started reach the device before the checks.
        QVERIFY(session.settle());
        QVERIFY2(boxes->seen.isEmpty(), qPrintable(boxes->seen.value(0).text));
        // An untouched tour must write no block at all. Any write is listed as
        // "operation/identifier".
        const QStringList writes = session.blockWrites();
        QVERIFY2(writes.isEmpty(), qPrintable(writes.join(QLatin1Char(' '))));
        // Also catches a record changed by other means than a block write.
        const QStringList changed = changedRecords(before, session.device().settingsRecords());
        QVERIFY2(changed.isEmpty(), qPrintable(changed.join(QLatin1Char(' '))));

        session.device().clearCommands();
        // The limit is 6 × 10 000 ms = 60 s, twice the time three keep-alives take.
        QTRY_VERIFY_WITH_TIMEOUT(session.device().commandsOf(0x50).size() >= 3,
                                 6 * Intervals::keepAliveMs);
        const QStringList requests = session.requestsBesidesKeepAlive();
        QVERIFY2(requests.isEmpty(), qPrintable(requests.join(QLatin1Char(' '))));
        // Idle time raised no box either.
        QVERIFY(boxes->seen.isEmpty());
    }

    // The device refuses the default name of an unnamed partition: one write and one box;
    // the record read back unnamed starts nothing again.
    void refusedDefaultNameIsWrittenAndShownOnce()
    {
        Session session;
        SimRadioConfiguration::install(session.device());
        // Partition 5 of the large configuration, altered below before the login reads it.
        s_ExtMemDataPartition block = SimRadioConfiguration::partitionBlock(5);
        // An all-zero name stands for an unnamed partition.
        std::memset(block.name, 0, sizeof(block.name));
        // The name checksum is recomputed over the zeroed name with crc32Stm, so the block does
        // not fail its own checks.
        block.nameCrc = crc32Stm(block.name, sizeof(block.name));
        // The block checksum covers the bytes up to crcOffset, nameCrc among them. It must
        // therefore be computed after nameCrc is set.
        block.crc32 = crc32Stm(&block, s_ExtMemDataPartition::crcOffset);
        // Stored under operation 0x25 and identifier 5, so the login reads the altered block.
        session.device().setRecord(
            0x25, 5, QByteArray(reinterpret_cast<const char *>(&block), sizeof(block)));
        // The simulated device refuses the next 0x6F command with code 95. The test checks at the
        // end that only one such command was sent.
        session.device().failNext(0x6F, 95, 3);
        QVERIFY(session.logInAndLoad());
        // The refusal raises exactly one box.
        QTRY_COMPARE_WITH_TIMEOUT(boxes->seen.size(), 1, DeviceTimeout);
        // The refused record is read back; a device text sent after its answer tells when the
        // program has taken that answer in.
        QTRY_VERIFY_WITH_TIMEOUT(session.device().commandsOf(0x25).size() == 1, DeviceTimeout);
        // The one 0x25 read is of identifier 5, the refused partition.
        QCOMPARE(idOf(session.device().commandsOf(0x25).first()), quint16(5));
        // The capture exists before the mark is sent, so the mark cannot be logged unseen.
        LogCapture log;
        session.device().send(SimCommunicator::message(0xC8, 0, QByteArray("<read back>") + '\0'));
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("<read back>")), DeviceTimeout);
        Partition *partition = session.overmind()->partitionModel()->partition(5);
        QVERIFY(partition);
        // Read back from the device, the name is still empty. The refused name was not kept in the
        // program.
        QVERIFY(partition->storedName().isEmpty());
        // The partition's timer is stopped, so nothing will try the name again.
        QVERIFY(!partition->findChild<QTimer *>()->isActive());
        QVERIFY(session.settle());
        // After settling, still one 0x6F command and one box: reading the record back started no
        // second attempt.
        QCOMPARE(session.device().commandsOf(0x6F).size(), 1);
        QCOMPARE(boxes->seen.size(), 1);
    }

    // The object record's take delay (45 s) is below the work interval of the energy-saving
    // devices. The raise is decided once, when the read has brought the object block and the
    // radio interval: records arriving later, such as the echo of a save of the Object page,
    // raise nothing. Another read raises once, through the one latch: refused, it is not
    // tried again, and only the refusal is told.
    void takeDelayRaiseIsDecidedOnce()
    {
        Session session;
        SimRadioConfiguration::install(session.device());
        // Set before the login, so the read brings a take delay of 45 s.
        SimRadioConfiguration::setObjectTakeDelay(session.device(), 45);
        QVERIFY(session.logInAndLoad());
        // Both arrived during the read: raised then, once.
        QTRY_COMPARE_WITH_TIMEOUT(session.device().commandsOf(0x74).size(), 1, DeviceTimeout);
        // Exactly one information box tells about the raise.
        QTRY_COMPARE_WITH_TIMEOUT(boxes->count("information"), 1, DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY(session.overmind()->hasEnergySavingSensors());
        // The raised value, which the second read below must reach too.
        const quint16 minimum = session.overmind()->minimumTakeDelay();
        QVERIFY(minimum > 45);
        // The record as it was before the raise, as an echo of an older save would bring it.
        SimRadioConfiguration::setObjectTakeDelay(session.device(), 45);
        const QByteArray record = session.device().record(0x2A, 0);
        s_ExtMemDataObject block;
        // The size is checked before memcpy, so the copy never reads past the record.
        QCOMPARE(record.size(), int(sizeof(block)));
        std::memcpy(&block, record.constData(), sizeof(block));
        // Counts after the first raise, compared after each push below.
        const int written = session.device().commandsOf(0x74).size();
        const int shown = boxes->seen.size();
        // Sends the record three times unasked, then a marker text. Returns true only when the
        // marker is logged and the session settles, meaning the program has handled all three
        // copies.
        const auto pushRecord = [&session, &record] {
            LogCapture log;
            for (int i = 0; i < 3; ++i)
                session.device().send(SimCommunicator::message(0x2A, 0, record));
            session.device().send(SimCommunicator::message(0xC8, 0, QByteArray("<pushed>") + '\0'));
            return QTest::qWaitFor([&log] { return log.contains(QStringLiteral("<pushed>")); },
                                   DeviceTimeout) &&
                   session.settle();
        };
        // Records that arrive after the decision raise nothing: no new 0x74 command and no box.
        QVERIFY(pushRecord());
        QCOMPARE(session.device().commandsOf(0x74).size(), written);
        QCOMPARE(boxes->seen.size(), shown);

        // The next 0x74 command is refused with code 77.
        session.device().failNext(0x74, 77, 3);
        // A separate ObjectSettings on the same protocol stands for another read of the object
        // block.
        ObjectSettings reread(session.overmind()->protocol());
        // Fed the 45 s block, it raises its take delay to the minimum at once.
        reread.objectDataReceived(block);
        QCOMPARE(reread.takeDelay(), minimum);
        // The raise goes out once more and is refused.
        QTRY_COMPARE_WITH_TIMEOUT(session.device().commandsOf(0x74).size(), written + 1,
                                  DeviceTimeout);
        // The refusal, and no word of a raise the device did not take.
        QTRY_COMPARE_WITH_TIMEOUT(boxes->seen.size(), shown + 1, DeviceTimeout);
        QVERIFY(session.settle());
        // The new box is a warning, the refusal. The information count stays at 1, so the refused
        // raise is not announced.
        QCOMPARE(boxes->seen.last().kind, QStringLiteral("warning"));
        QCOMPARE(boxes->count("information"), 1);
        QVERIFY(pushRecord());
        // Fed again, the refused raise is not tried a second time: the 0x74 count stays at written
        // + 1.
        reread.objectDataReceived(block);
        QVERIFY(session.settle());
        QCOMPARE(session.device().commandsOf(0x74).size(), written + 1);
        QCOMPARE(boxes->seen.size(), shown + 1);
        QCOMPARE(boxes->count("information"), 1);
        // The device still holds the 45 s record it was given, because it took no raise.
        QCOMPARE(session.device().record(0x2A, 0), record);
        session.device().failNext(0x74, 0, 0);
    }

    // Viewing a file of energy-saving devices: its take delay is shown as it is, with no
    // raise, no box and no message about the minimum. Saving the radio page into the file
    // compares the work interval with the file's take delay, not with one a device told
    // before: a delay above the interval stays as the file holds it, unannounced.
    void viewedFileRaisesNoTakeDelay_data()
    {
        // Three take delays in the file: 45 and 90 are only viewed, and 600 goes on to save the
        // radio page into the file.
        QTest::addColumn<int>("takeDelay");
        QTest::addColumn<bool>("radioSaved");
        QTest::newRow("below the work interval") << 45 << false;
        QTest::newRow("at the work interval") << 90 << false;
        QTest::newRow("above the work interval, the radio page saved") << 600 << true;
    }
    void viewedFileRaisesNoTakeDelay()
    {
        QFETCH(int, takeDelay);
        QFETCH(bool, radioSaved);
        Session session;
        SimRadioConfiguration::install(session.device());
        QVERIFY(session.logInAndLoad());
        QVERIFY(session.settle());
        // Both hold for the simulated configuration: the minimum exceeds 45 s, and the device's
        // take delay is below the 180 s the radio page saves later.
        QVERIFY(session.overmind()->minimumTakeDelay() > 45);
        // The device's take delay is below the interval the radio page saves.
        QVERIFY(session.overmind()->takeDelay() < 180);
        // The program's own file of the configuration, with the take delay of the row.
        QTemporaryDir dir;
        const QString path = dir.filePath("site.cfg");
        // Only save requests get the path. Any other request gets an empty list, which acts as a
        // cancel.
        FileChooser::setHandler([&path](const FileChooser::Request &request) {
            return request.kind == FileChooser::SaveFile ? QStringList{path} : QStringList();
        });
        // Every box is answered with its first button, which for the section chooser means Apply.
        boxes->reply = [](const ModalAnswerer::Request &) { return 0; };
        session.window()->saveDevSettingsToFile();
        // The file appears once the save has written it.
        QTRY_VERIFY(QFile::exists(path));
        QVERIFY(session.settle());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonObject document = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        // The saved file must hold the radio section, which the later radio save rewrites.
        QVERIFY(document.contains("Wireless"));
        // QJsonObject::value returns a copy, so the edited Object section has to be inserted into
        // the document again.
        QJsonObject object = document.value("Object").toObject();
        object.insert("TimeForExitSec", takeDelay);
        document.insert("Object", object);
        // Truncate drops the old content, so a shorter document leaves no tail of the previous
        // text.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(document).toJson());
        file.close();
        // Status bar and boxes are cleared, so only what viewing the file produces is judged.
        session.window()->statusBar()->clearMessage();
        boxes->seen.clear();
        // "In the current window".
        boxes->reply = [](const ModalAnswerer::Request &) { return 0; };
        // Answered 0 again, which for the viewing dialog is "In the current window".
        session.overmind()->viewConfigFile({path});
        QTRY_VERIFY(session.overmind()->isViewingMode());
        // Messages posted while switching to viewing are handled before they are checked.
        QCoreApplication::processEvents();
        QCOMPARE(boxes->count("information"), 0);
        // The message is matched by its text before "%1", so the check holds for any number the
        // program would put there.
        const QString message = QCoreApplication::translate("ObjectSettingsWidget",
                                                            "Minimum take delay updated: %1 sec");
        const QString shownMessage = session.window()->statusBar()->currentMessage();
        QVERIFY2(!shownMessage.contains(message.left(message.indexOf("%1"))),
                 qPrintable(shownMessage));
        // The viewed Object settings, found through the registry under "Object".
        auto *viewed =
            dynamic_cast<ObjectSettings *>(session.overmind()->registry().value("Object"));
        QVERIFY(viewed);
        // The delay is shown exactly as the file holds it, whether 45, 90 or 600.
        QCOMPARE(viewed->takeDelay(), quint16(takeDelay));
        // Only the row with radioSaved true goes on to save the radio page.
        if (!radioSaved)
            return;
        WirelessSettingsWidget *radio = session.ui()->wirelessSettingsWidget;
        session.showSettingsPage(radio);
        // The box count before saving. The save must add none.
        const int told = boxes->seen.size();
        auto *save = radio->findChild<QPushButton *>(QStringLiteral("pbSave"));
        QTRY_VERIFY(save->isEnabled());
        // A longer loss detection time, 9 minutes (180 s), above the device's take delay.
        auto *interval = radio->findChild<QComboBox *>(QStringLiteral("cbInterval"));
        // Two Down presses move the interval from 4.5 to 9 minutes.
        QCOMPARE(interval->currentText(), QStringLiteral("4.5"));
        interval->setFocus();
        QTest::keyClick(interval, Qt::Key_Down);
        QTest::keyClick(interval, Qt::Key_Down);
        QCOMPARE(interval->currentText(), QStringLiteral("9"));
        // A real click on Save, as the user makes it.
        QTest::mouseClick(save, Qt::LeftButton);
        QCoreApplication::processEvents();
        // The file's take delay of 600 s is above the 180 s interval, so it is left as it is.
        QCOMPARE(viewed->takeDelay(), quint16(takeDelay));
        // The file is read again from disk, to show the save kept the file's take delay too.
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject saved = QJsonDocument::fromJson(file.readAll()).object();
        QCOMPARE(saved.value("Object").toObject().value("TimeForExitSec").toInt(), takeDelay);
        QVERIFY2(boxes->seen.size() == told, qPrintable(boxes->seen.last().text));
    }

    // Found and with the login box open, the window says to log in, as its title does; once
    // the device is gone it says again to plug it in or open a file.
    void foundDeviceHintSaysToLogIn()
    {
        Session session;
        // The login dialog open means the device has been found.
        QVERIFY(session.waitForLoginDialog());
        auto *hint = session.window()->findChild<QLabel *>(QStringLiteral("lblNoDeviceHint"));
        QVERIFY(hint);
        QCOMPARE(session.window()->windowTitle(), mwText("The device is discovered!"));
        // The hint names the Connect action and not the action for viewing a file.
        QVERIFY2(hint->text().contains(menuText(session.ui()->actionConnect)),
                 qPrintable(hint->text()));
        QVERIFY2(!hint->text().contains(menuText(session.ui()->actionViewconfig)),
                 qPrintable(hint->text()));
        // After unplugging, the hint turns to viewing a file once the program notices.
        session.sim.unplug();
        QTRY_VERIFY_WITH_TIMEOUT(hint->text().contains(menuText(session.ui()->actionViewconfig)),
                                 DeviceTimeout);
    }

    // A page is changed only by the user's own edits. A take delay the program sets (the
    // radio page raising it to the work interval) and a manual time saved under another time
    // source are no edits: leaving the page asks nothing, now or later, and a later Save with
    // the manual source writes no stale time. What the user typed stays the user's.
    void onlyTheUsersEditsAreAskedAbout_data()
    {
        // Rows named "rbUseGSMDateTime" and "rbUseNTPServer" double as the object names of the
        // radio buttons clicked on the time page.
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("asked");
        QTest::newRow("take delay raised from the radio page") << "radio" << false;
        QTest::newRow("take delay set over a typed name") << "name" << true;
        QTest::newRow("manual time saved under GSM time") << "rbUseGSMDateTime" << false;
        QTest::newRow("manual time saved under NTP time") << "rbUseNTPServer" << false;
    }
    void onlyTheUsersEditsAreAskedAbout()
    {
        QFETCH(QString, road);
        QFETCH(bool, asked);
        Session session;
        SimRadioConfiguration::install(session.device());
        QVERIFY(session.logInAndLoad());
        QVERIFY(session.settle());
        Ui_MainWindow *ui = session.ui();
        // Questions are answered Cancel, so the page and its edit stay for the second leaving.
        // Every other box gets Ok.
        boxes->reply = [](const ModalAnswerer::Request &request) {
            return request.kind == QLatin1String("question") ? int(QMessageBox::Cancel)
                                                             : int(QMessageBox::Ok);
        };
        ObjectSettingsWidget *object = ui->objectSettingsWidget;
        DateTimeSettingsWidget *time = ui->dateTimeSettingsWidget;
        // The two take-delay rows judge the Object page. The two time rows judge the time page.
        BaseSettingsWidget *page = road == "radio" || road == "name"
                                       ? static_cast<BaseSettingsWidget *>(object)
                                       : static_cast<BaseSettingsWidget *>(time);
        // Clicks 5 px in from the left at mid-height, where a radio button's indicator sits. A
        // failing QVERIFY returns from the lambda only.
        const auto click = [](QWidget *parent, const char *name) {
            auto *button = parent->findChild<QAbstractButton *>(QLatin1String(name));
            QVERIFY(button && button->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, button->height() / 2));
        };
        auto *takeDelay = object->findChild<QSpinBox *>(QStringLiteral("sbTakeDelay"));
        auto *name = object->findChild<QLineEdit *>(QStringLiteral("leName"));
        // The name as stored, so the typed text can be checked on top of it.
        const QString storedName = name->text();
        if (road == "radio") {
            // 30 s above the work interval. findData must find an interval entry carrying that
            // value; otherwise the index is −1 and the check below fails.
            const int raised = SimRadioConfiguration::WorkIntervalSeconds + 30;
            WirelessSettingsWidget *radio = ui->wirelessSettingsWidget;
            session.showSettingsPage(radio);
            auto *interval = radio->findChild<QComboBox *>(QStringLiteral("cbInterval"));
            interval->setCurrentIndex(interval->findData(raised));
            QVERIFY(interval->currentIndex() >= 0);
            click(radio, "pbSave");
            // Saving the radio page makes the program raise the object's take delay to the new
            // interval.
            QTRY_COMPARE_WITH_TIMEOUT(object->settingsObject()->takeDelay(), quint16(raised),
                                      DeviceTimeout);
            QVERIFY(session.settle());
            session.showSettingsPage(object);
            // The spin box follows the program's value, which counts as no edit.
            QCOMPARE(takeDelay->value(), raised);
        } else if (road == "name") {
            session.showSettingsPage(object);
            // Typed without selecting, so " 2" lands after the stored name.
            QTest::keyClicks(name, QStringLiteral(" 2"));
            // The program sets the take delay while the typed name is still unsaved.
            session.overmind()->setTakeDelay(quint16(takeDelay->value() + 30));
            QVERIFY(session.settle());
            QCOMPARE(name->text(), storedName + QStringLiteral(" 2"));
            // The typed name stays, while the spin box shows the program's value: only the name is
            // an edit.
            QCOMPARE(takeDelay->value(), int(object->settingsObject()->takeDelay()));
        } else {
            session.showSettingsPage(time);
            // The manual source is chosen and a manual time typed, then the road's source is
            // chosen before Save.
            click(time, "rbUseManualDateTime");
            time->findChild<QDateTimeEdit *>(QStringLiteral("dtManualDeviceTime"))
                ->setDateTime(QDateTime(QDate(2031, 5, 6), QTime(7, 8, 9), Qt::UTC));
            click(time, qPrintable(road));
            session.device().clearCommands();
            click(time, "pbSave");
            // Saving under another source sends one 0x75 command and no 0x64, the same 0x64 whose
            // absence the manual save below checks.
            QTRY_COMPARE_WITH_TIMEOUT(session.device().commandsOf(0x75).size(), 1, DeviceTimeout);
            QVERIFY(session.device().commandsOf(0x64).isEmpty());
        }
        QVERIFY(session.settle());
        // Left twice: the question, if any, is asked each time while the edit stays.
        for (int leaving = 0; leaving < 2; ++leaving) {
            session.showSettingsPage(page);
            QCOMPARE(ui->swSettings->currentWidget(), page);
            // Only the typed-name row counts as having changes.
            QCOMPARE(page->hasChanges(), asked);
            // Cleared before each leaving, so the count covers one leaving.
            boxes->seen.clear();
            session.clickTab(ui->tabStatus);
            QCoreApplication::processEvents();
            QCOMPARE(boxes->count("question"), asked ? 1 : 0);
            if (asked)
                QCOMPARE(boxes->seen.first().text, mwText("Do you want to save changes?"));
        }
        if (page == time) {
            // The manual source saved later sets no clock: the typed time went nowhere.
            session.showSettingsPage(time);
            click(time, "rbUseManualDateTime");
            session.device().clearCommands();
            click(time, "pbSave");
            QTRY_COMPARE_WITH_TIMEOUT(session.device().commandsOf(0x75).size(), 1, DeviceTimeout);
            QVERIFY(session.settle());
            // No 0x64 command after the later save.
            QCOMPARE(session.device().commandsOf(0x64).size(), 0);
        }
    }

    // A file viewed after a live session shows no reading: neither one left from the session
    // (SIM card, supplies, radio channel, realtime parameters) nor one made of the status record of
    // a device read from the file. The status of a viewed device may say anything: no row shows it.
    void viewedFileAfterASessionShowsNoReading()
    {
        QTemporaryDir dir;
        Session session;
        SimRadioConfiguration::install(session.device());
        QVERIFY(session.logInAndLoad());
        Ui_MainWindow *ui = session.ui();
        auto *operatorName = ui->gsmStatusWidget->findChild<QLabel *>("lblOperatorSim1");
        // An operator name shows that the GSM readings have arrived.
        QTRY_VERIFY_WITH_TIMEOUT(!operatorName->text().isEmpty(), DeviceTimeout);
        // The time page has read the device's clock.
        DateTimeSettingsWidget *timePage = ui->dateTimeSettingsWidget;
        // The time page is shown directly through the stack, so it asks for the clock.
        ui->twMain->setCurrentWidget(ui->tabSettings);
        ui->swSettings->setCurrentWidget(timePage);
        const auto clockText = [timePage](const char *name) {
            return timePage->findChild<QDateTimeEdit *>(QLatin1String(name))->text();
        };
        // Both clock editors hold a reading before the file is viewed.
        QTRY_VERIFY_WITH_TIMEOUT(clockText("dtCurrentDeviceTime") != noReadingText() &&
                                     clockText("dtManualDeviceTime") != noReadingText(),
                                 DeviceTimeout);
        // The directions page names the event the device is delivering.
        SimDirections *delivery = SimDirections::of(session.device());
        // Two statuses from the simulated directions. The journal is then given the entry for the
        // event being delivered, so the directions page can name it.
        delivery->pushStatus();
        delivery->pushStatus();
        QVERIFY(session.settle());
        session.overmind()->journal()->eventLoaded(
            delivery->currentEventIndex(), journaltest::entryOf(delivery->currentEventNumber()));
        // Repeated once the journal knows the event, so the event line fills.
        delivery->repeatStatus();
        auto *eventLine = session.window()->findChild<QLineEdit *>("leHandeledEvent");
        QTRY_VERIFY_WITH_TIMEOUT(!eventLine->text().isEmpty(), DeviceTimeout);
        // The device's realtime parameters, titled and valued.
        for (const QByteArray &message : SimJournal::realtimeTitles())
            session.device().send(message);
        session.device().send(SimJournal::realtimeTypes());
        session.device().send(SimJournal::realtimeValues(0));
        auto *realtime = ui->RealTime22bViewForm1->findChild<QTableWidget *>("twParams");
        // Cell (0, 1) filled means the values have arrived.
        QTRY_VERIFY_WITH_TIMEOUT(!realtime->item(0, 1)->text().isEmpty(), DeviceTimeout);
        QVERIFY(session.settle());
        const QString path = dir.filePath(QStringLiteral("site.cfg"));
        FileChooser::setHandler([&path](const FileChooser::Request &request) {
            return request.kind == FileChooser::SaveFile ? QStringList{path} : QStringList();
        });
        // Apply in the chooser, "In the current window", Ok.
        boxes->reply = [](const ModalAnswerer::Request &) { return 0; };
        session.window()->saveDevSettingsToFile();
        QTRY_VERIFY(QFile::exists(path));
        session.overmind()->viewConfigFile({path});
        QTRY_VERIFY(session.overmind()->isViewingMode());
        // Deferred updates from the switch to viewing are handled before anything is read.
        QCoreApplication::processEvents();
        const QString none = SensorPropertiesWidget::unknownText();

        // Every reading still shown, told at the end.
        QStringList readings;
        // Collects each place that still shows something, as "where: text", instead of stopping at
        // the first.
        const auto expectNone = [&readings, &none](const QString &where, const QString &text) {
            if (text != none)
                readings << where + QStringLiteral(": ") + text;
        };

        // The Status tab and the radio page.
        for (const char *label :
             {"lblPower", "lblActive", "lblIMEI", "lblOperatorSim1", "lblBalanceSim1",
              "lblNetworkSim1", "lblGPRSSim1", "lblSignalSim1", "lblOperatorSim2", "lblBalanceSim2",
              "lblNetworkSim2", "lblGPRSSim2", "lblSignalSim2"})
            expectNone(label, ui->gsmStatusWidget->findChild<QLabel *>(label)->text());
        // A level picture still set counts as a reading.
        for (const char *picture : {"lblLevelSim1", "lblLevelSim2"})
            if (!ui->gsmStatusWidget->findChild<QLabel *>(picture)
                     ->pixmap(Qt::ReturnByValue)
                     .isNull())
                readings << QString::fromLatin1(picture) + QStringLiteral(": a picture");
        // Only labels present on the current power panel are checked. A missing label is passed
        // over.
        auto *power = qobject_cast<QWidget *>(ui->stWPowerStatus->currentWidget());
        QVERIFY(power);
        for (const char *label : {"lblTimeSync", "lblSerialNumber", "lblBatteryChargeLevel"})
            if (auto *reading = power->findChild<QLabel *>(label))
                expectNone(label, reading->text());
        // The handled-event line must be empty.
        if (!eventLine->text().isEmpty())
            readings << QStringLiteral("leHandeledEvent: ") + eventLine->text();
        QStringList realtimeCells;
        // Any non-empty realtime cell counts, and all of them are listed in one entry.
        for (int row = 0; row < realtime->rowCount(); ++row)
            for (int column = 0; column < realtime->columnCount(); ++column)
                if (!realtime->item(row, column)->text().isEmpty())
                    realtimeCells << realtime->item(row, column)->text();
        if (!realtimeCells.isEmpty())
            readings << QStringLiteral("realtime parameters: ") +
                            realtimeCells.join(QLatin1Char(' '));
        expectNone(QStringLiteral("lblCurrentChannel"),
                   ui->wirelessSettingsWidget->findChild<QLabel *>("lblCurrentChannel")->text());
        // The device's clock, running or offered for the manual time.
        for (const char *clock : {"dtCurrentDeviceTime", "dtManualDeviceTime"})
            expectNone(QLatin1String(clock), clockText(clock));
        // The device's own MAC address, which the session announced and no file holds.
        expectNone(QStringLiteral("leDefaultMAC"),
                   ui->ethernetSettingsWidget->findChild<QLineEdit *>("leDefaultMAC")->text());

        // Every row of every radio device: a reading shows none, whatever its status says.
        PartitionModel *model = session.overmind()->partitionModel();
        const Sensor::SPtr door = model->sensor(0);
        // Sensor 0 must exist and be of type 4. Its checks come further below.
        QVERIFY(door && door->type() == 4);
        // One standalone view, set to each device in turn.
        SensorPropertiesWidget view;
        for (const Sensor::SPtr &device : model->sensors()) {
            // Null entries and ids at or above the device's maxSensors() are skipped.
            if (!device || device->id() >= session.overmind()->deviceInfo().maxSensors())
                continue;
            view.setSensor(device);
            const QStringList tags = valueTags(device->propertyTree());
            // The rows as shown with the status read from the file, used as the baseline for each
            // filler.
            const QStringList before = shownValues(view, tags);
            // Four byte patterns: all zero, a small value, mixed bits and all ones. A row that
            // follows the status changes under at least one of them.
            for (quint8 filler : {0x00, 0x03, 0x5A, 0xFF}) {
                const s_SensorIntData status = otherStatus(device->status(), filler);
                // The same device object receives each status in turn, as if the device had
                // reported it.
                device->updateStatus(&status);
                // Queued updates reach the view before it is read.
                QCoreApplication::processEvents();
                const QStringList after = shownValues(view, tags);
                // Rows are compared by position. value() returns an empty string for a missing
                // row, so lists of unequal length still compare.
                for (int row = 0; row < tags.size(); ++row)
                    if (after.value(row) != before.value(row))
                        readings << QStringLiteral("%1 %2 -> %3")
                                        .arg(device->displayName(), before.value(row),
                                             after.value(row));
            }
        }
        // The rows the issue names, and what the file holds shown as it is.
        view.setSensor(door);
        // Each of the door's status rows, its smoke status, its rssi and its hull status must show
        // the unknown text.
        for (const char *reading : {"status", "smkStatus", "rssi", "Hull_status"})
            expectNone(QStringLiteral("door ") + QLatin1String(reading),
                       view.propertyForTag(reading)->valueText());
        // Values held in the file stay shown: the door's serial number and its name exactly as the
        // configuration gives them.
        QCOMPARE(view.propertyForTag("serial")->valueText(), door->serialNumberText());
        QCOMPARE(view.propertyForTag("name")->valueText(), QString::fromUtf8("Входная дверь"));
        // The relay's configure buttons need the device.
        view.setSensor(model->sensor(SimControlDevices::CircuitRelayId));
        if (view.propertyForTag("output_settings")->isEnabled())
            readings << QStringLiteral("relay: \"To configure\" offered without the device");
        // Nor do the valve's actions captioned by its state say a state.
        const Sensor::SPtr valve = model->sensor(SimCountersValve::ValveId);
        QVERIFY(valve);
        view.setSensor(valve);
        // Each action row must exist. Its caption must be the unknown text and not a state.
        for (const char *action :
             {"disableLeakageControl", "setKpControlSens1", "actionValve1", "setStateToValve2"}) {
            QtProperty *row = view.propertyForTag(action);
            QVERIFY2(row, action);
            expectNone(QStringLiteral("valve ") + QLatin1String(action), row->buttonText());
        }

        // The door's card: its state and readings are none either.
        PartitionWidget *all = session.page(-1);
        QVERIFY(all);
        const QModelIndex card = all->sensorModel()->indexOf(door.get());
        QVERIFY(card.isValid());
        const QString tip = card.data(Qt::ToolTipRole).toString();
        // The tooltip must not hold the door's rssi text, and must show the unknown text at least
        // three times.
        if (tip.contains(door->rssiText()) || tip.count(none) < 3)
            readings << QStringLiteral("door's card tip: ") + tip;
        // The card's displayed text must end with the unknown text.
        if (!card.data(Qt::DisplayRole).toString().endsWith(none))
            readings << QStringLiteral("door's card: ") + card.data(Qt::DisplayRole).toString();
        // One line each: the test's own message would cut a long list short.
        for (const QString &reading : qAsConst(readings))
            qWarning("%s", qPrintable(reading));
        QVERIFY2(readings.isEmpty(),
                 qPrintable(QStringLiteral("%1 readings").arg(readings.size())));

        // Screenshot of the Status tab while the file is viewed.
        ui->twMain->setCurrentWidget(ui->tabStatus);
        saveScreenshot(session.window(), QStringLiteral("mainwindow-viewing-after-session.png"));
    }

    void userWhoMayNotEditSeesStatusAndJournalOnly()
    {
        Session session;
        // Credentials whose numbers give a user who may not edit.
        session.device().setCredentials(SimulatedSetup::Login, SimulatedSetup::Password, 0, 1);
        QVERIFY(session.logInAndLoad());
        Ui_MainWindow *ui = session.ui();
        // The Journal tab, index 1, is enabled after the login.
        QTRY_VERIFY_WITH_TIMEOUT(ui->twMain->isTabEnabled(1), DeviceTimeout);
        // Every tab from index 2 on stays disabled.
        for (int i = 2; i < ui->twMain->count(); ++i)
            QVERIFY2(!ui->twMain->isTabEnabled(i), qPrintable(ui->twMain->tabText(i)));
        // The actions that write, restart or reset are all disabled. Disconnect stays on.
        for (QAction *action : {ui->actionLoadSettings, ui->actionSaveSettings, ui->actionRestart,
                                ui->actionResetToDefault})
            QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
        QVERIFY(ui->actionDisconnect->isEnabled());
    }

    void tabClickSendsTheKeepAlive()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        Ui_MainWindow *ui = session.ui();
        // Waits until the Devices tab is enabled, which means the login has finished.
        QTRY_VERIFY_WITH_TIMEOUT(ui->twMain->isTabEnabled(2), DeviceTimeout);
        // Cleared, so each count below starts from zero.
        session.device().clearCommands();
        // Each tab click, and each change of settings row, sends exactly one 0x50, counted 1, 2, 3
        // below.
        session.clickTab(ui->tabUsers);
        QTRY_COMPARE_WITH_TIMEOUT(session.device().commandsOf(0x50).size(), 1, DeviceTimeout);
        QCOMPARE(ui->twMain->currentWidget(), ui->tabUsers);
        // Changing the settings page sends it too.
        session.clickTab(ui->tabSettings);
        QTRY_COMPARE_WITH_TIMEOUT(session.device().commandsOf(0x50).size(), 2, DeviceTimeout);
        // Row 2 is a different row from the one the Settings tab opens on.
        ui->settingsList->setCurrentRow(2);
        QTRY_COMPARE_WITH_TIMEOUT(session.device().commandsOf(0x50).size(), 3, DeviceTimeout);
    }

    void unsavedEditIsAskedAboutBeforeItGoes_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("road");
        // Eight roads for the settings page. Four apply to direction and partition pages, and two
        // to the rebuilt-list rows: 8 + 2 × 4 + 2 × 2 = 20 rows in all.
        const char *const settingsRoads[] = {"tab click",
                                             "Ctrl+Tab",
                                             "Left on the tab bar",
                                             "Ctrl+L",
                                             "Ctrl+S",
                                             "Device menu, Disconnect",
                                             "Device menu, Restart",
                                             "window closed"};
        for (const char *road : settingsRoads)
            QTest::addRow("settings page, %s", road) << "settings" << road;
        for (const char *road :
             {"tab click", "Device menu, Disconnect", "Device menu, Restart", "window closed"}) {
            QTest::addRow("direction, %s", road) << "direction" << road;
            QTest::addRow("partition, %s", road) << "partition" << road;
        }
        // The firmware read again rebuilds the settings list under the edited page.
        for (const char *road : {"Device menu, Disconnect", "window closed"}) {
            QTest::addRow("GSM page, list rebuilt, %s", road) << "GSM, list rebuilt" << road;
            QTest::addRow("settings page gone from the list, %s", road)
                << "settings, gone from the list" << road;
        }
    }

    // A page holds an unsaved edit; the user leaves it by any road that changes the tab or
    // ends the session's pages, and answers the question with Cancel: one question was asked,
    // and the road went nowhere: the tab, the edit, the session and the device stay as they
    // were, and no file was asked for.
    void unsavedEditIsAskedAboutBeforeItGoes()
    {
        QFETCH(QString, page);
        QFETCH(QString, road);
        // The constructor argument is true only for the direction and partition rows.
        Session session(page == "direction" || page == "partition");
        QVERIFY(session.logInAndLoad());
        Ui_MainWindow *ui = session.ui();
        MainWindow *window = session.window();
        // Waits for tab index 6, the Settings tab, to be enabled.
        QTRY_VERIFY_WITH_TIMEOUT(ui->twMain->isTabEnabled(6), DeviceTimeout);
        QList<FileChooser::Request> files;
        // Every file request is recorded and cancelled. No request may come at all.
        FileChooser::setHandler([&files](const FileChooser::Request &request) {
            files << request;
            return QStringList();
        });
        // The window is made active so the field keeps its focus. selectAll makes the typed text
        // replace the field's old text.
        const auto typeInto = [window](QLineEdit *field, const QString &text) {
            QApplication::setActiveWindow(window);
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, text);
        };
        QWidget *tab = nullptr;
        // Each branch sets the tab the road must stay on and a check that its edit is still there.
        std::function<bool()> editKept;
        if (page.startsWith("settings")) {
            tab = ui->tabSettings;
            session.clickTab(tab);
            // An always-changed page is added to the stack and given row 1, so selecting that row
            // shows it.
            auto *edited = new EditedPage;
            ui->swSettings->addWidget(edited);
            ui->settingsList->item(1)->setData(Qt::UserRole,
                                               QVariant::fromValue<QWidget *>(edited));
            ui->settingsList->setCurrentRow(1);
            QCOMPARE(ui->swSettings->currentWidget(), edited);
            if (page.endsWith("gone from the list")) {
                // Rebuilding the list leaves the edited page still shown, but no longer current in
                // the list.
                window->buildSettingsList();
                QVERIFY(ui->swSettings->currentWidget() != edited);
            }
            editKept = [ui, edited] { return ui->swSettings->currentWidget() == edited; };
        } else if (page == "GSM, list rebuilt") {
            tab = ui->tabSettings;
            QWidget *gsm = ui->gsmSettingsWidget;
            session.showSettingsPage(gsm);
            auto *password = gsm->findChild<QLineEdit *>("leSim1Password");
            QVERIFY(password);
            // Typed into the SIM 1 password field, an edit that must survive the rebuild.
            typeInto(password, QStringLiteral("pw12345"));
            QVERIFY(session.settle());
            Protocol *protocol = session.overmind()->protocol();
            // The spy waits for the firmware version answer, which rebuilds the settings list
            // under the GSM page.
            QSignalSpy parts(protocol, &Protocol::firmwareVersion);
            protocol->readFirmwareVersion(15, 255);
            QTRY_VERIFY_WITH_TIMEOUT(!parts.isEmpty(), DeviceTimeout);
            QVERIFY(session.settle());
            editKept = [ui, gsm, password] {
                return ui->swSettings->currentWidget() == gsm &&
                       password->text() == QLatin1String("pw12345");
            };
        } else if (page == "direction") {
            tab = ui->tabChannels;
            session.clickTab(tab);
            auto *directions = window->findChild<DirectionsWidget *>();
            QTableWidget *table = directions->table();
            QTRY_VERIFY_WITH_TIMEOUT(table->rowCount() > 1, DeviceTimeout);
            // Clicks the centre of row 1's first cell to select that direction.
            const QRect cell = table->visualRect(table->model()->index(1, 0));
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
            QTRY_COMPARE(directions->currentRow(), 1);
            auto *name = directions->form()->findChild<QLineEdit *>("leDirName");
            // The direction name edited in the form below the table.
            typeInto(name, QStringLiteral("EDITED"));
            editKept = [name] { return name->text() == QLatin1String("EDITED"); };
        } else {
            tab = ui->tabPartitions;
            // Partition page 1 is shown before its name is edited.
            PartitionWidget *partition = session.showPage(1);
            QVERIFY(partition);
            QTRY_VERIFY(partition->isVisible());
            auto *name = partition->findChild<QLineEdit *>("leName");
            typeInto(name, QStringLiteral("PARTEDIT"));
            editKept = [name] { return name->text() == QLatin1String("PARTEDIT"); };
        }
        QVERIFY(session.settle());
        boxes->seen.clear();
        // Every box is answered Cancel, so the road must go nowhere.
        boxes->reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Cancel); };
        // Reboot count and command list before the road, compared afterwards.
        const int reboots = session.device().reboots();
        session.device().clearCommands();
        QTabBar *bar = ui->twMain->tabBar();
        // Active window, so the keyboard shortcuts below reach it.
        QApplication::setActiveWindow(window);
        bool closed = false;
        if (road == "tab click") {
            session.clickTab(ui->tabStatus);
        } else if (road == "Ctrl+Tab") {
            QTest::keyClick(window, Qt::Key_Tab, Qt::ControlModifier);
        } else if (road == "Left on the tab bar") {
            bar->setFocus();
            QTest::keyClick(bar, Qt::Key_Left);
        } else if (road == "Ctrl+L") {
            QTest::keyClick(window, Qt::Key_L, Qt::ControlModifier);
        } else if (road == "Ctrl+S") {
            QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
        } else if (road == "window closed") {
            // close() returns false when closing is refused.
            closed = window->close();
        } else {
            // aboutToShow is emitted first, as opening the menu would, so the actions are in the
            // state a user sees before triggering one.
            emit ui->menuDevice->aboutToShow();
            (road.endsWith("Restart") ? ui->actionRestart : ui->actionDisconnect)->trigger();
        }
        QCoreApplication::processEvents();
        QVERIFY(session.settle());
        // Exactly one question, whatever the road.
        QCOMPARE(boxes->count("question"), 1);
        QCOMPARE(ui->twMain->currentWidget(), tab);
        QVERIFY(editKept());
        QVERIFY(!closed);
        QVERIFY(session.overmind()->isLoggedIn());
        QCOMPARE(session.device().reboots(), reboots);
        QVERIFY(files.isEmpty());
        // No block write went out, naming the operation in hex if one did.
        for (const QByteArray &command : session.device().commands())
            QVERIFY2(!SimCommunicator::isBlockWrite(quint8(command.at(0))),
                     qPrintable(QString::number(quint8(command.at(0)), 16)));
    }

    // The gone device's power readings go with it, and are not shown as the next device's
    // before its first status.
    void unplugReturnsToTheNoDeviceState()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        Ui_MainWindow *ui = session.ui();
        // The power readings right after login. The next status must change them before the
        // unplug.
        const QStringList freshPower = powerReadings(ui);
        session.device().send(SimJournal::supplyStatus(1));
        QTRY_VERIFY_WITH_TIMEOUT(powerReadings(ui) != freshPower, DeviceTimeout);
        // All the readings that sessionReadings() lists have come, or the failure shows what was
        // seen.
        QVERIFY2(session.readingsShown(), qPrintable(sessionReadings(ui).join(' ')));
        QSignalSpy disconnected(session.overmind(), &Overmind::disconnected);
        session.sim.unplug();
        QTRY_VERIFY_WITH_TIMEOUT(disconnected.count() >= 1, DeviceTimeout);
        // The tab widget is disabled once the device is gone.
        QTRY_VERIFY_WITH_TIMEOUT(!ui->twMain->isEnabled(), DeviceTimeout);
        QCOMPARE(ui->twMain->currentIndex(), 0);
        QVERIFY(!session.overmind()->isLoggedIn());
        for (QAction *action : {ui->actionLoadSettings, ui->actionSaveSettings,
                                ui->actionDisconnect, ui->actionRestart, ui->actionResetToDefault})
            QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
        QVERIFY(ui->actionViewconfig->isEnabled());
        // Either of the two no-device titles is accepted.
        QVERIFY(session.window()->windowTitle() == mwText("The device not connected!") ||
                session.window()->windowTitle() == mwText("Device not connected!"));
        // After the unplug, both lists must be empty.
        QCOMPARE(powerReadings(ui), QStringList());
        QCOMPARE(sessionReadings(ui), QStringList());

        session.sim.plug();
        // logIn() without the load. Power readings must not show the old device's values before
        // the first status.
        QVERIFY(session.logIn());
        // The serial number is the next device's own once its settings are read.
        QStringList next = powerReadings(ui);
        // The serial number reading is removed with the erase/remove_if idiom, since it is the new
        // device's own once its settings are read.
        next.erase(std::remove_if(next.begin(), next.end(),
                                  [](const QString &reading) {
                                      return reading.startsWith(QLatin1String("lblSerialNumber="));
                                  }),
                   next.end());
        QCOMPARE(next, QStringList());
    }

    // The reset goes out at once; the remembered login becomes the default one only when the
    // login dialog comes back, and a refusal ends the wait with the device's text.
    void factoryResetSendsTheResetAndKeepsItsWindow_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("taken") << false;
        QTest::newRow("refused") << true;
    }

    void factoryResetSendsTheResetAndKeepsItsWindow()
    {
        QFETCH(bool, refused);
        // The error code given to the refusal. Its device text is built below from the same code.
        constexpr quint16 CaseOpen = 88;
        Session session;
        QVERIFY(session.logInAndLoad());
        // A remembered login, which the reset must replace only when the login dialog comes back.
        QSettings("Ardanet", "Velmis").setValue("lastlogin", "engineer");
        session.device().clearCommands();
        // In the refused row, the device refuses the next 0x02 command with that code.
        if (refused)
            session.device().failNext(0x02, CaseOpen);
        boxes->seen.clear();
        session.ui()->actionResetToDefault->trigger();
        FactoryResetWidget *window = nullptr;
        // The reset window is found among the top-level widgets. If there are several, the last
        // one wins.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *candidate = qobject_cast<FactoryResetWidget *>(widget))
                window = candidate;
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QTest::mouseClick(window->findChild<QPushButton *>("pbConfirm"), Qt::LeftButton);
        // The reset goes out as one 0x02 command with identifier 0.
        QTRY_COMPARE_WITH_TIMEOUT(session.device().commandsOf(0x02).size(), 1, DeviceTimeout);
        QCOMPARE(idOf(session.device().commandsOf(0x02).first()), quint16(0));
        if (refused) {
            // Refused: the wait ends, the label shows the device's text for the code, and Cancel
            // is offered.
            QTRY_VERIFY_WITH_TIMEOUT(!window->isRunning(), DeviceTimeout);
            const QString deviceText = Protocol::firmwareUpdateErrorString(e_m_err(CaseOpen));
            QCOMPARE(window->findChild<QLabel *>("label")->text(), deviceText);
            QVERIFY(!window->findChild<QPushButton *>("pbCancel")->isHidden());
            // The box names the refused operation as PendingWrites::describe gives it, followed by
            // the device's text.
            QVERIFY(boxes->sawText(
                QCoreApplication::translate("Overmind", "%1: the device refused it.\n%2")
                    .arg(PendingWrites::describe(0x02), deviceText)));
            // A refused reset leaves the remembered login unchanged.
            QCOMPARE(QSettings("Ardanet", "Velmis").value("lastlogin").toString(),
                     QString("engineer"));
            QVERIFY(window->close());
        } else {
            QVERIFY(session.settle());
            // Taken: the window keeps running, refuses to close, and stays shown.
            QVERIFY(window->isRunning());
            QCOMPARE(QSettings("Ardanet", "Velmis").value("lastlogin").toString(),
                     QString("engineer"));
            QVERIFY(!window->close());
            QVERIFY(window->isVisible());
            // What the login dialog does when it comes back.
            session.overmind()->hideFactoryResetWidget();
            QCOMPARE(QSettings("Ardanet", "Velmis").value("lastlogin").toString(),
                     QString("admin"));
            QCOMPARE(QSettings("Ardanet", "Velmis").value("password").toString(), QString("vorte"));
        }
        // Deleted so no reset window stays among the top-level widgets for later tests.
        delete window;
    }

    void savingAppendsTheExtension_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        // ".cfg" is added unless the name already ends in it in any letter case. For example
        // "site" becomes "site.cfg", "SITE.CFG" stays as typed, and "site.json" becomes
        // "site.json.cfg".
        QTest::newRow("no extension") << "site"
                                      << "site.cfg";
        QTest::newRow("capital extension") << "SITE.CFG"
                                           << "SITE.CFG";
        QTest::newRow("other extension") << "site.json"
                                         << "site.json.cfg";
    }

    void savingAppendsTheExtension()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QTemporaryDir dir;
        Session session;
        QVERIFY(session.logInAndLoad());
        // dir and typed are captured by reference and stay alive until the test ends.
        FileChooser::setHandler([&](const FileChooser::Request &request) {
            return request.kind == FileChooser::SaveFile ? QStringList{dir.filePath(typed)}
                                                         : QStringList();
        });
        // An earlier save folder, which must not be replaced by a save that is left.
        QSettings("Ardanet", "Velmis").setValue("savefiledir", "/earlier/place.cfg");
        boxes->seen.clear();
        // The section chooser shows the file it will write; leaving it writes nothing.
        boxes->reply = [](const ModalAnswerer::Request &request) {
            // The chooser is answered 1, which leaves it. Other boxes get Ok.
            return request.kind == "chooser" ? 1 : int(QMessageBox::Ok);
        };
        session.window()->saveDevSettingsToFile();
        QCOMPARE(boxes->count("chooser"), 1);
        // The chooser's text is the name it will write.
        QCOMPARE(boxes->seen.first().text, written);
        // Leaving the chooser writes nothing, keeps the stored folder, and shows no success
        // message.
        QVERIFY(!QFile::exists(dir.filePath(written)));
        QCOMPARE(QSettings("Ardanet", "Velmis").value("savefiledir").toString(),
                 QString("/earlier/place.cfg"));
        QVERIFY(!boxes->sawText(mwText("Settings has been saved")));
    }

    void savingIsRefusedWhileAnAdministratorHasNoPhone()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        UserModel *users = session.overmind()->userModel();
        // Two administrators, the second one without a phone.
        auto *withPhone = new UserSettings(nullptr, 1);
        withPhone->setAdmin(true);
        withPhone->setPhone(QStringLiteral("79001234567"));
        auto *withoutPhone = new UserSettings(nullptr, 2);
        withoutPhone->setAdmin(true);
        users->addUser(withPhone);
        users->addUser(withoutPhone);
        int dialogs = 0;
        // Counts chooser calls. The save must stop before asking for a file.
        FileChooser::setHandler([&dialogs](const FileChooser::Request &) {
            ++dialogs;
            return QStringList();
        });
        boxes->seen.clear();
        session.window()->saveDevSettingsToFile();
        QCOMPARE(dialogs, 0);
        // Exactly one box, a critical one.
        QCOMPARE(boxes->seen.size(), 1);
        QCOMPARE(boxes->seen.first().kind, QString("critical"));
        QCOMPARE(boxes->seen.first().text,
                 mwText("The configuration cannot be saved because the Administrator(s) does not "
                        "have a phone number."));
    }

    void loadingNeedsTheDefaultAdministrator_data()
    {
        QTest::addColumn<QString>("userZeroName");
        QTest::addColumn<QString>("named");
        // Without a user 0 in the model the message still names the default administrator.
        QTest::newRow("no user 0")
            << QString() << QCoreApplication::translate("UserSettings", "User #%1").arg(1);
        QTest::newRow("named user 0") << "Boss"
                                      << "Boss";
    }

    void loadingNeedsTheDefaultAdministrator()
    {
        QFETCH(QString, userZeroName);
        QFETCH(QString, named);
        Session session;
        // Credentials that log in as user 3.
        session.device().setCredentials(SimulatedSetup::Login, SimulatedSetup::Password, 3, 2);
        QVERIFY(session.logInAndLoad());
        QCOMPARE(session.overmind()->currentUserId(), 3);
        UserModel *users = session.overmind()->userModel();
        // User 0 must exist before it is removed or renamed.
        UserSettings *administrator = users->userById(0);
        QVERIFY(administrator);
        if (userZeroName.isEmpty())
            users->removeUsers({users->index(users->users().indexOf(administrator), 0)});
        else
            administrator->setName(userZeroName);
        int dialogs = 0;
        FileChooser::setHandler([&dialogs](const FileChooser::Request &) {
            ++dialogs;
            return QStringList();
        });
        boxes->seen.clear();
        session.window()->loadDevSettingsFromFile();
        // The load stops before any file is asked for, with one box titled "Settings load".
        QCOMPARE(dialogs, 0);
        QCOMPARE(boxes->seen.size(), 1);
        QCOMPARE(boxes->seen.first().title, mwText("Settings load"));
        QCOMPARE(boxes->seen.first().text,
                 mwText("To write settings, you must log in as default administrator (%1).")
                     .arg(userZeroName.isEmpty() ? UserSettings::tr("User #%1").arg(1) : named));
    }

    void runningUpdateAnsweredNoKeepsEverything()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        // Marks an update as running, so restarting and disconnecting both ask first.
        session.overmind()->setUpdating(true);
        boxes->seen.clear();
        // Every question is answered No.
        boxes->reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::No); };
        session.device().clearCommands();
        session.window()->restartDevice();
        session.window()->onDisconnect();
        // One question from each of the two calls. The first one is the update question.
        QCOMPARE(boxes->count("question"), 2);
        QCOMPARE(boxes->seen.first().text,
                 mwText("The device is being updated. Stop updating and close the application?"));
        // Answered No, the session stays logged in and the tabs stay on.
        QVERIFY(session.overmind()->isLoggedIn());
        QVERIFY(session.ui()->twMain->isEnabled());
        // Give stray commands time to arrive before looking for them.
        session.ui()->twMain->setCurrentWidget(session.ui()->tabStatus);
        // A short wait gives any stray command time to reach the device.
        QTest::qWait(300);
        // None of the three operations may have gone out.
        for (quint8 operation : {quint8(0xD3), quint8(0xC1), quint8(0x05)})
            QVERIFY2(session.device().commandsOf(operation).isEmpty(),
                     qPrintable(QString::number(operation, 16)));
        session.overmind()->setUpdating(false);
    }

    // Restarting during an update, answered Yes: the update is stopped at once and the reboot
    // follows a moment later, without the window waiting for it.
    void runningUpdateAnsweredYesStopsThenReboots()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        session.overmind()->setUpdating(true);
        boxes->seen.clear();
        // Answered Yes, the update is stopped.
        boxes->reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Yes); };
        session.device().clearCommands();
        session.window()->restartDevice();
        QCOMPARE(boxes->count("question"), 1);
        // Back before the reboot was even handed over; a second click starts no second one.
        QVERIFY(session.device().commandsOf(_UsbReboot).isEmpty());
        // A second restart asks no second question.
        session.window()->restartDevice();
        QCOMPARE(boxes->count("question"), 1);
        // Waits up to 30 s for the single reboot.
        QTRY_COMPARE_WITH_TIMEOUT(session.device().commandsOf(_UsbReboot).size(), 1, 30000);
        // Stop and reboot commands in the order the device received them. The stop must come
        // first.
        QList<quint8> order;
        for (const QByteArray &command : session.device().commands())
            if (quint8(command.at(0)) == _FwStopUpdate || quint8(command.at(0)) == _UsbReboot)
                order.append(quint8(command.at(0)));
        QCOMPARE(order, (QList<quint8>{_FwStopUpdate, _UsbReboot}));
        QCOMPARE(session.ui()->twMain->currentIndex(), 0);
        session.overmind()->setUpdating(false);
    }

    // Viewing a file in this window while an update runs, answered No: the device, its model
    // and the Devices tab stay as they were, every page with its partition.
    void viewingAFileDuringAnUpdateAnsweredNoKeepsTheDevice()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        QTemporaryDir dir;
        const QString path = dir.filePath("site.cfg");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // A minimal file holding only an object name.
        file.write(QJsonDocument(QJsonObject{{"Version", "2.0"},
                                             {"Timestamp", 1700000000},
                                             {"Execution", 0},
                                             {"Modification", 3},
                                             {"SerialNumber", "0"},
                                             {"Object", QJsonObject{{"Name", "Site"}}}})
                       .toJson());
        file.close();
        // Page −1 is shown, so the Devices tab is current before the file is viewed.
        QVERIFY(session.showPage(-1));
        PartitionModel *model = session.overmind()->partitionModel();
        QVERIFY(model);
        session.overmind()->setUpdating(true);
        boxes->seen.clear();
        // The viewing dialog gets 0, "In the current window". The update question gets No.
        boxes->reply = [](const ModalAnswerer::Request &request) {
            return request.kind == "dialog" ? 0 : int(QMessageBox::No);
        };
        session.device().clearCommands();
        session.overmind()->viewConfigFile({path});
        QCOMPARE(boxes->count("dialog"), 1);
        QVERIFY(boxes->sawText(
            mwText("The device is being updated. Stop updating and close the application?")));
        // Answered No, no viewing starts: the same partition model, and every page still with its
        // partition.
        QVERIFY(!session.overmind()->isViewingMode());
        QVERIFY(session.overmind()->isLoggedIn());
        QCOMPARE(session.overmind()->partitionModel(), model);
        QVERIFY(!session.window()->partitionPages().isEmpty());
        for (QWidget *page : session.window()->partitionPages())
            QVERIFY(qobject_cast<PartitionWidget *>(page)->partition());
        QCOMPARE(session.ui()->twMain->currentWidget(), session.ui()->tabPartitions);
        QVERIFY(session.settle());
        // No 0x05 went out, the command the disconnect tests see once on logout.
        QVERIFY(session.device().commandsOf(0x05).isEmpty());
        session.overmind()->setUpdating(false);
    }

    void disconnectLogsOutAndShowsTheNoDeviceState_data()
    {
        QTest::addColumn<bool>("fromUsersPage");
        QTest::newRow("Disconnect action") << false;
        QTest::newRow("users page ends the connection") << true;
    }

    void disconnectLogsOutAndShowsTheNoDeviceState()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        // Realtime titles, types and values, then a supply status: both must be shown before the
        // disconnect.
        for (const QByteArray &message : SimJournal::realtimeTitles())
            session.device().send(message);
        session.device().send(SimJournal::realtimeTypes());
        session.device().send(SimJournal::realtimeValues(0));
        const QStringList freshPower = powerReadings(session.ui());
        session.device().send(SimJournal::supplyStatus(1));
        auto *realtime = session.ui()->RealTime22bViewForm1->findChild<QTableWidget *>("twParams");
        QTRY_VERIFY_WITH_TIMEOUT(!realtime->item(0, 1)->text().isEmpty(), DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(powerReadings(session.ui()) != freshPower, DeviceTimeout);
        QVERIFY2(session.readingsShown(), qPrintable(sessionReadings(session.ui()).join(' ')));
        session.device().clearCommands();
        // QFETCH runs mid-test, which is fine since the row's data stays available.
        QFETCH(bool, fromUsersPage);
        if (fromUsersPage)
            emit session.ui()->usersWidget->forceDisconnect();
        else
            session.ui()->actionDisconnect->trigger();
        // The logout goes out as one 0x05 command.
        QTRY_COMPARE_WITH_TIMEOUT(session.device().commandsOf(0x05).size(), 1, DeviceTimeout);
        QVERIFY(!session.overmind()->isLoggedIn());
        QVERIFY(!session.ui()->twMain->isEnabled());
        QVERIFY(!session.ui()->actionDisconnect->isEnabled());
        // The device is still plugged, so it can be logged in to again.
        QVERIFY(session.ui()->actionConnect->isEnabled());
        // The controller's own disconnection comes last and has the last word.
        QCOMPARE(session.window()->windowTitle(), mwText("Device not connected!"));
        // Nothing the device reported stays as if current.
        for (int row = 0; row < realtime->rowCount(); ++row)
            for (int column = 0; column < realtime->columnCount(); ++column)
                QVERIFY2(realtime->item(row, column)->text().isEmpty(),
                         qPrintable(realtime->item(row, column)->text()));
        // Power readings and session readings are both empty after the logout.
        QCOMPARE(powerReadings(session.ui()), QStringList());
        QCOMPARE(sessionReadings(session.ui()), QStringList());
    }

    void chooserListsTwoDevicesAndClosesWhenBothAreUnplugged()
    {
        Session session;
        // A second simulated device with its own serial and name, plugged into the same bus.
        SimDevice second(QStringLiteral("8001C4D5"), QStringLiteral("Korvel-GSM L"));
        SimCommunicator secondCommunicator(&session.sim.bus(), &second);
        session.sim.bus().plug(&second);
        HIDInterface *transport = session.overmind()->hidInterface();
        QVERIFY(transport);
        // The transport lists both devices.
        QTRY_COMPARE_WITH_TIMEOUT(transport->deviceList().size(), 2, DeviceTimeout);

        SelectKorvel chooser;
        chooser.showDevices(transport->deviceList());
        chooser.show();
        QStringList texts;
        // One radio button per device. The texts are sorted because the order is not fixed.
        for (QRadioButton *button : chooser.findChildren<QRadioButton *>())
            texts << button->text();
        texts.sort();
        QCOMPARE(texts, QStringList({QCoreApplication::translate("SelectKorvel", "%1, serial = %2")
                                         .arg("Korvel-GSM L", "8001C4D5"),
                                     QCoreApplication::translate("SelectKorvel", "%1, serial = %2")
                                         .arg("Korvel-GSM R", SimulatedSetup::serial())}));
        // A serial is selected from the start.
        QVERIFY(!chooser.selectedSerial().isEmpty());

        // With one device left, the chooser stays open.
        session.sim.bus().unplug(&second);
        QTRY_COMPARE_WITH_TIMEOUT(transport->deviceList().size(), 1, DeviceTimeout);
        QVERIFY(chooser.isVisible());
        session.sim.unplug();
        // With both gone, it closes as rejected.
        QTRY_VERIFY_WITH_TIMEOUT(!chooser.isVisible(), DeviceTimeout);
        QCOMPARE(chooser.result(), int(QDialog::Rejected));
    }

    void screenshotWithoutDevice()
    {
        // A local recorder captures any box raised at startup.
        ModalRecorder boxes;
        StartUp startUp;
        // No file argument, so the window starts with no device.
        QVERIFY(startUp.begin({}));
        MainWindow *window = startUp.window();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        saveScreenshot(window, QStringLiteral("mainwindow-no-device.png"));
    }

    void screenshotViewingAFile()
    {
        QTemporaryDir dir;
        ModalRecorder boxes;
        StartUp startUp;
        // With the sample file as its argument, the window starts by viewing it.
        QVERIFY(startUp.begin({writeSampleConfig(dir)}));
        MainWindow *window = startUp.window();
        Ui_MainWindow *ui = window->form();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // While viewing, the Journal, Update and Debug parts are hidden, the tabs are enabled and
        // the settings list is filled.
        QVERIFY(window->isJournalHidden() && window->isUpdateHidden() && window->isDebugHidden());
        QVERIFY(ui->twMain->isEnabled());
        QVERIFY(ui->settingsList->count() > 0);
        ui->twMain->setCurrentWidget(ui->tabSettings);
        saveScreenshot(window, QStringLiteral("mainwindow-viewing-settings.png"));
        ui->twMain->setCurrentWidget(ui->tabPartitions);
        saveScreenshot(window, QStringLiteral("mainwindow-viewing-devices.png"));
    }
};

// Generates main(). The .moc include that follows is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TestMainWindowDevice)
#include "test_mainwindow_device.moc"
