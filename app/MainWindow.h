#pragma once

#include "app/Logger.h"
#include "app/LoggerFilter.h"
#include "app/UdpListener.h"
#include "link/AnswerWait.h"

#include <QList>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QStringList>
#include <QTimer>

#include <functional>

class BaseSettingsWidget;
class BeeperSettings;
class DateTimeSettings;
class DebugSettings;
class DeviceSettings;
class DirectionSettings;
class EthernetSettings;
class GSMSettings;
class IButtonConfig;
class IButtonModel;
class Journal;
class LedsSettings;
class ObjectSettings;
class OutputGroupsSettings;
class Overmind;
class Partition;
class PartitionCommandLinkButton;
class PartitionModel;
class PartitionWidget;
class PowerStatusIsp0;
class PowerStatusIsp1;
class PowerStatusIsp2;
class Protocol;
class QAbstractItemModel;
class QLabel;
class QListWidgetItem;
class Ui_MainWindow;
class UserModel;
class WirelessSettings;

// The one window of the program: the menus, the tabs holding every page, the settings
// list and the status bar. The controller hands every new settings object to it through
// the setters, which pass them on to their pages.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    // How long a stopped update is given before the device is rebooted.
    static constexpr int UpdateLeaveMs = 1000;

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    Ui_MainWindow *form() const { return ui; }
    UdpListener *udpListener() { return &m_udpListener; }

    // Hand-over of the controller's objects to their pages.
    void setIButtonModel(IButtonModel *model);
    void setUserModel(UserModel *model);
    void setPartitionModel(PartitionModel *model);
    void setBeeperSettings(BeeperSettings *settings);
    void setObjectSettings(ObjectSettings *settings);
    void setEthernetSettings(EthernetSettings *settings);
    void setDeviceSettings(DeviceSettings *settings);
    void setLedsSettings(LedsSettings *settings);
    void setIButtonConfig(IButtonConfig *settings);
    void setWirelessSettings(WirelessSettings *settings);
    void setDateTimeSettings(DateTimeSettings *settings);
    void setGSMSettings(GSMSettings *settings);
    void setDebugSettings(DebugSettings *settings);
    void setOutputGroupsSettings(OutputGroupsSettings *settings);
    void setDirectionSettings(DirectionSettings *settings);
    void setPowerStatusIsp0(PowerStatusIsp0 *model);
    void setPowerStatusIsp1(PowerStatusIsp1 *model);
    void setPowerStatusIsp2(PowerStatusIsp2 *model);
    void setRealtimeProtocol(Protocol *protocol);
    void setJournal(Journal *journal);

    // What the pages currently hold.
    DirectionSettings *directionSettings() const;
    EthernetSettings *ethernetSettings() const;
    QList<QWidget *> partitionPages() const { return m_partitionPages; }
    PartitionWidget *currentPartitionPage() const { return m_currentPartitionPage; }

    // Window state the controller and the pages set.
    void showStatus(const QString &text);
    void showDisconnectedState();
    void setUpdateOnlyMode(bool on);
    bool isUpdateOnlyMode() const { return m_updateOnlyMode; }
    void setJournalBlocked(bool blocked);
    void setUpdateBlocked(bool blocked);
    void setDebugHidden(bool hide);
    void setJournalHidden(bool hide);
    void setUpdateHidden(bool hide);
    bool isJournalHidden() const;
    bool isUpdateHidden() const;
    bool isDebugHidden() const;
    void enableAllTabs();
    // No page takes an edit until the device's settings are read.
    void awaitDeviceSettings();
    // The device went while a file is viewed: the file stays as it is.
    void deviceGoneWhileViewing();
    // Every settings page shows its record afresh, the user's edits dropped.
    void showPagesAfresh();
    void updateSurGardVisibility();
    bool confirmLeave();
    // One question for each page holding an unsaved edit, before a road that ends them.
    bool confirmLeavePages();
    // How a road that leaves the pages goes on once their questions are answered. Now: nothing
    // was written, the road goes on at once. Later: a Yes handed writes to the link, and the
    // road runs once the device has answered them, only when none was refused or lost (the
    // link tells those). Not: the user kept the pages, or the link took nothing.
    enum class Leave
    {
        Now,
        Later,
        Not
    };
    Leave leavePages(const std::function<void()> &road);
    // Waits for the device's answer to everything handed to the link so far, then goes on
    // with the road. False when the link took nothing.
    bool awaitLeaving(Protocol *link, const std::function<void()> &road);
    void resumeLeaving(quint64 turn, quint64 sent, quint64 refusals,
                       const std::function<void()> &road);
    // Keeps the road until every session window has closed, then waits for the answer to what
    // their closing wrote.
    void holdLeaving(const std::function<void()> &road);
    // The road runs now or later as leavePages decides.
    void afterLeavingPages(const std::function<void()> &road);

    void buildSettingsList();
    void addSettingsItem(const QString &text, const QString &iconPath, QWidget *page);
    void adjustTabWidths();
    static QString tabStyle(int fontSize, int minimumWidth);
    void placeMessageBox();
    void addNoDeviceHint();
    void updateNoDeviceHint();
    void showSettingHint(const QString &text);
    QString askSettingsFile();
    QStringList askSettingsFiles();
    bool placeFitsTheScreens(const QRect &place) const;
    // The size the window takes at least once shown.
    QSize leastSize() const;
    void placeOnScreen(const QByteArray &savedGeometry);
    // The place of a first start on a screen of that free area: a null rectangle when the
    // window has to be maximised to fit it at all.
    static QRect firstStartGeometry(const QRect &available, const QSize &minimum);
    void restoreWindowSettings();
    void saveWindowSettings();
    QStringList commandHistory() const { return m_commandHistory; }

signals:
    void sizeChange();
    void shellCommand(QString command);
    void toggleConfig(bool on);
    void closeDialogs();

public slots:
    void onLoggerMessage(const QString &module, logLevel_t level, const QString &line);
    void onErrorReceived(const QString &text);
    void onLogFilterChange();
    void onSetLogString(const QString &text, quint64 through);
    void onLogFilterNewModule(const QString &module);
    void onShellCommand();
    void connected();
    void disconnected();
    void onSearchDevices();
    void onDeviceFound();
    void loadDevSettingsFromFile();
    void saveDevSettingsToFile();
    void readDebugLog();
    void onDebugExportAnswered(const QString &path, int saved, int damaged);
    void onDebugExportCut(const QString &path, bool received);
    void viewingConfigFile();
    void onLockSettingsChanged();
    void hideHalvorPartition();
    void onDisconnect();
    // Asks about unsaved pages and a running update; false when the user keeps the device.
    bool confirmDisconnect();
    // The disconnection itself, once confirmDisconnect agreed.
    void disconnectConfirmed();
    void onShellMessage(const QString &text);
    void manageTabs();
    void loadingCancelled();
    // Restart and Reset to default follow the user's edit rights.
    void refreshChangingActions();
    void loadingStarted();
    void loadingFinished();
    void loadingProgress(int value);
    void onInitWidget();
    void restartDevice();
    void onMessageReceived(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void connectLogPage();
    void connectReactions();
    void setActionIcons();
    void setActionShortcuts();
    void onTabBarClicked();
    void installTabGate();
    void onTabBarChanged(int index);
    void showTabQuietly(int index);
    bool mayLeaveTab(QWidget *tab);
    bool pagesTakeNoSave() const;
    bool confirmLeavePage(QWidget *shown);
    bool savedOverTheLink(BaseSettingsWidget *page);
    bool confirmLeaveSettingsPages();
    void onSettingsRowChanged(int row);
    // The page a row of the settings list shows, and the row that shows a page (-1: none).
    QWidget *settingsPageAt(int row) const;
    int settingsRowOf(const QWidget *page) const;
    void connectSettingsList();
    void offerToOpenFile();
    void showAbout();
    void closeFromUdp();
    bool confirmStopUpdate();
    bool confirmStopConfigWrite();
    bool updateRunning() const;
    void setDeviceActionsEnabled(bool enabled);
    void setFileActionsEnabled(bool enabled);
    void setTabsEnabled(int from, int to, bool enabled);
    int setTabsEnabledQuietly(int from, int to, bool enabled);
    QByteArray windowSettingsSnapshot() const;
    void removeTabOfPage(QWidget *page);
    void removePartitionPages();
    void addAllDevicesPage(PartitionModel *model);
    void addPartitionPages(PartitionModel *model);
    PartitionWidget *addPartitionPage(Partition *partition, PartitionModel *model);
    void onPartitionButtonToggled(PartitionWidget *page, bool on);
    PartitionWidget *allDevicesPage() const;
    void setLogRowsCheckable(QAbstractItemModel *model);
    void appendModuleRow(const QString &module, int checkState);

    // Device link steps, each a no-op without a transport or protocol.
    void sendKeepAlive();
    void logoutDevice();
    void rebootDevice();
    void finishRestart();
    void restartWithPagesLeft();
    void writeSettingsFile();
    void stopFirmwareUpdate();
    void deactivateTransport();
    bool transportHasDevices() const;
    bool transportIsActive() const;

    PartitionWidget *m_currentPartitionPage = nullptr;
    // The tab whose page shows, as the tab gate last let it.
    QPointer<QWidget> m_shownTab;
    int m_quietTabChanges = 0;
    PartitionCommandLinkButton *m_currentPartitionButton = nullptr;
    QList<QWidget *> m_partitionPages;
    QList<QListWidgetItem *> m_partitionRows;
    Ui_MainWindow *ui;
    QStringList m_commandHistory;
    // Not owned: whoever owns both may destroy the controller first.
    QPointer<Overmind> m_overmind;
    QProgressBar m_progressBar;
    LoggerFilter m_logFilter;
    QStringList m_logModules;
    UdpListener m_udpListener;
    QMessageBox m_noDeviceBox;
    // The restart waits for the device to leave a stopped update before it takes the reboot.
    QTimer m_restartAfterUpdate;
    AnswerWait m_leaveWait;       // a road waiting for the device's answer to its pages' saves
    quint64 m_leaveRefusals = 0;  // the refusals told when that road's saves began
    quint64 m_leaveTurn = 0;      // the wait last begun: an older one's answer is passed over
    bool m_leaveAnswered = false; // its answer came and is weighed once every receiver ran
    bool m_leaveHeld = false;     // answered, the road waits for the session windows to close
    QMetaObject::Connection m_leaveHold;
    bool m_pagesLeft = false;      // the close under way has had its pages answered and taken
    bool m_quitWhenClosed = false; // the close asked over UDP ends the program
    // Errors of the read itself are not news: the red line waits this long after it ends. It
    // belongs to the session and stops with it.
    QTimer m_readErrorsQuiet;
    // What the settings file was last given, so that an unchanged window is not written again.
    QByteArray m_savedWindowSettings;
    // Says what to do while the tabs are greyed out for want of a device.
    QLabel *m_noDeviceHint = nullptr;
    bool m_updateOnlyMode = false;
    int m_currentSettingsRow = 0;
    // Set while the close was asked for by the UDP command.
    bool m_closeRequestedRemotely = false;
};
