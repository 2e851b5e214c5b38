#include "app/MainWindow.h"
#include "app/DialogPlacement.h"

#include "app/AboutDialog.h"
#include "app/BaseSettingsWidget.h"
#include "app/ComboBox.h"
#include "app/FileChooser.h"
#include "app/HeldSpaceActsOnce.h"
#include "app/Intervals.h"
#include "app/LineEditRedo.h"
#include "app/LogHighlighter.h"
#include "app/MessageBoxU.h"
#include "app/ModalAnswerer.h"
#include "app/Overmind.h"
#include "app/PopupCheckList.h"
#include "app/ReturnPressesButton.h"
#include "app/SavedGeometry.h"
#include "app/SavedWindowState.h"
#include "app/SessionQuestion.h"
#include "app/SessionWatch.h"
#include "app/Ui_MainWindow.h"
#include "journal/AssertLogView.h"
#include "journal/JournalWidget.h"
#include "journal/PowerStatusIsp0.h"
#include "journal/PowerStatusIsp1.h"
#include "journal/PowerStatusIsp2.h"
#include "journal/PowerStatusWidgetIsp0.h"
#include "journal/PowerStatusWidgetIsp1.h"
#include "journal/PowerStatusWidgetIsp2.h"
#include "journal/RealTime22bViewForm.h"
#include "link/HIDInterface.h"
#include "link/Protocol.h"
#include "pages/comms/EthernetSettingsWidget.h"
#include "pages/comms/GSMSettingsWidget.h"
#include "pages/comms/GSMStatusWidget.h"
#include "pages/comms/WirelessSettingsWidget.h"
#include "pages/radio/PartitionCommandLinkButton.h"
#include "pages/radio/PartitionWidget.h"
#include "pages/reporting/DirectionsWidget.h"
#include "pages/settings/BeeperSettingsWidget.h"
#include "pages/settings/DateTimeSettingsWidget.h"
#include "pages/settings/DebugSettingsWidget.h"
#include "pages/settings/DeviceSettingsWidget.h"
#include "pages/settings/IButtonConfigWidget.h"
#include "pages/settings/LedsSettingsWidget.h"
#include "pages/settings/ObjectSettings.h"
#include "pages/settings/ObjectSettingsWidget.h"
#include "pages/settings/OutputGroupsSettingsWidget.h"
#include "pages/users/IButtonsWidget.h"
#include "pages/users/UserModel.h"
#include "pages/users/UsersWidget.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"
#include "update/OnlineUpdateWidget.h"

#include <QAction>
#include <QCloseEvent>
#include <QDataStream>
#include <QDebug>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdlib>
#include <utility>

namespace {
const int LogLineLimit = 131072;
const char *const SettingsFilter = QT_TRANSLATE_NOOP("MainWindow", "Settings (*.cfg)");

QSettings appSettings()
{
    return QSettings(QStringLiteral("Ardanet"), QStringLiteral("Velmis"));
}

// A new style sheet repolishes the bar and all its children; a read that meets thousands of
// empty journal cells logs an error for each, so an unchanged colour is left as it is.
void setStatusStyle(QStatusBar *bar, const QString &style)
{
    if (bar->styleSheet() != style)
        bar->setStyleSheet(style);
}

QString pageIdentifier(const Ui_MainWindow *ui, const QWidget *page)
{
    const QList<QPair<const QWidget *, const char *>> identifiers = {
        {ui->objectSettingsWidget, "settingsItemObject"},
        {ui->dateTimeSettingsWidget, "settingsItemTime"},
        {ui->deviceSettingsWidget, "settingsItemDevice"},
        {ui->ibuttonConfigWidget, "settingsItemIButtons"},
        {ui->ledsSettingsWidget, "settingsItemLight"},
        {ui->beeperSettingsWidget, "settingsItemSound"},
        {ui->ethernetSettingsWidget, "settingsItemEthernet"},
        {ui->wirelessSettingsWidget, "settingsItemRadio"},
        {ui->gsmSettingsWidget, "settingsItemGSM"},
        {ui->outputGroupsWidget, "settingsItemOutputGroups"},
        {ui->debugSettingsWidget, "settingsItemDebug"},
    };
    for (const auto &entry : identifiers)
        if (entry.first == page)
            return QLatin1String(entry.second);
    return QString();
}

// The all-devices pseudo-partition for a negative index.
Partition *partitionOf(PartitionModel *model, int index)
{
    if (!model)
        return nullptr;
    return index < 0 ? model->allDevicesPartition() : model->partition(uchar(index));
}
// The stored history, entry by entry: a damaged count would otherwise have the stream
// reserve room for it up front, far beyond what the settings hold.
QStringList readCommandHistory(const QByteArray &bytes)
{
    QDataStream stream(bytes);
    quint32 count = 0;
    stream >> count;
    // Every entry takes at least its 4-byte length.
    if (stream.status() != QDataStream::Ok || count > quint32(bytes.size() / 4))
        return {};
    QStringList history;
    for (quint32 i = 0; i < count; ++i) {
        QString command;
        stream >> command;
        if (stream.status() != QDataStream::Ok)
            return {};
        history.append(command);
    }
    return history;
}
} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent), ui(new Ui_MainWindow), m_overmind(Overmind::instance()),
      m_logFilter(this)
{
    ui->setupUi(this);
    DialogPlacement::placeEveryWindowOver(this);
    ReturnPressesButton::installEverywhere();
    LineEditRedo::installEverywhere();
    HeldSpaceActsOnce::installEverywhere();
    ui->ptLog->document()->setMaximumBlockCount(LogLineLimit);
    addNoDeviceHint();
    restoreWindowSettings();
    connectLogPage();
    connectReactions();
    m_progressBar.setRange(0, 100);
    m_progressBar.setValue(0);
    statusBar()->addWidget(&m_progressBar);
    m_progressBar.hide();
    new LogHighlighter(ui->ptLog->document());
    setActionIcons();
    setActionShortcuts();
    connect(ui->twMain, &QTabWidget::tabBarClicked, this, &MainWindow::onTabBarClicked);
    // The debug tools are for those who ask for them, not for a first look.
    removeTabOfPage(ui->tabDebug);
    showDisconnectedState();
    QTimer::singleShot(1000, this, &MainWindow::offerToOpenFile);
    ui->twMain->tabBar()->setObjectName(QStringLiteral("tabBar"));
    installTabGate();
}

MainWindow::~MainWindow()
{
    if (m_overmind)
        disconnect(m_overmind, &Overmind::disconnected, this, nullptr);
    disconnect(&m_logFilter, &LoggerFilter::message, this, nullptr);
    // Tabs going below with the window change the bar's current tab: nobody asks then.
    disconnect(ui->twMain->tabBar(), nullptr, this, nullptr);
    delete ui;
    qDeleteAll(m_partitionPages);
    m_partitionPages.clear();
}

void MainWindow::connectLogPage()
{
    connect(&m_logFilter, &LoggerFilter::message, this, &MainWindow::onLoggerMessage);
    connect(&m_logFilter, &LoggerFilter::newModule, this, &MainWindow::onLogFilterNewModule);
    connect(ui->pbClear, &QPushButton::clicked, ui->ptLog, &QPlainTextEdit::clear);
    connect(ui->cbCommand->lineEdit(), &QLineEdit::returnPressed, this,
            &MainWindow::onShellCommand);
    connect(ui->acToggleConfig, &QAction::toggled, this, &MainWindow::toggleConfig);
    // Space on a row is a click too, so the keys apply the filter as the mouse does.
    PopupCheckList::attach(ui->cbLoggerModules);
    PopupCheckList::attach(ui->cbLogLevel);
    connect(ui->cbLoggerModules, &ComboBox::clicked, this, &MainWindow::onLogFilterChange);
    connect(ui->cbLogLevel, &ComboBox::clicked, this, &MainWindow::onLogFilterChange);
    // The rebuilt text comes from a pool thread.
    connect(&m_logFilter, &LoggerFilter::textLogReady, this, &MainWindow::onSetLogString,
            Qt::QueuedConnection);
}

void MainWindow::connectReactions()
{
    if (m_overmind) {
        connect(m_overmind, &Overmind::loginSuccessful, this, &MainWindow::connected);
        connect(m_overmind, &Overmind::disconnected, this, &MainWindow::disconnected);
        connect(m_overmind, &Overmind::deviceFound, this, &MainWindow::onDeviceFound);
    }
    const QList<BaseSettingsWidget *> pages = findChildren<BaseSettingsWidget *>();
    for (BaseSettingsWidget *page : pages)
        connect(page, &BaseSettingsWidget::settingHint, this, &MainWindow::showSettingHint);
    showSettingHint(QString());
    BaseSettingsWidget::showHint(ui->lblSettingsStatus, nullptr, QString());
    connect(&m_udpListener, &UdpListener::closeApplication, this, &MainWindow::closeFromUdp);
    connect(&m_udpListener, &UdpListener::showMessage, this,
            [](const QString &text) { MessageBoxU::information(text, tr("Information")); });
    if (m_overmind) {
        connect(m_overmind, &Overmind::reloadConfigFile, this,
                &MainWindow::loadDevSettingsFromFile);
        connect(m_overmind, &Overmind::setKorvelType, this, &MainWindow::onInitWidget);
        connect(m_overmind, &Overmind::lockSettingsChanged, this,
                &MainWindow::onLockSettingsChanged);
    }
    connect(ui->actionLoadSettings, &QAction::triggered, this,
            &MainWindow::loadDevSettingsFromFile);
    connect(ui->actionSaveSettings, &QAction::triggered, this, &MainWindow::saveDevSettingsToFile);
    connect(ui->actionexit, &QAction::triggered, this, &MainWindow::close);
    connect(ui->actionabout, &QAction::triggered, this, &MainWindow::showAbout);
    if (m_overmind) {
        connect(ui->actionConnect, &QAction::triggered, m_overmind, &Overmind::onAuthorize);
        connect(ui->actionResetToDefault, &QAction::triggered, this,
                [this] { afterLeavingPages([this] { m_overmind->showFactoryResetWidget(); }); });
    }
    connect(ui->actionDisconnect, &QAction::triggered, this, &MainWindow::onDisconnect);
    connect(ui->actionViewconfig, &QAction::triggered, this, &MainWindow::viewingConfigFile);
    connect(ui->actionRestart, &QAction::triggered, this, &MainWindow::restartDevice);
    m_restartAfterUpdate.setSingleShot(true);
    m_restartAfterUpdate.setInterval(UpdateLeaveMs);
    connect(&m_restartAfterUpdate, &QTimer::timeout, this, &MainWindow::finishRestart);
    m_readErrorsQuiet.setSingleShot(true);
    connect(&m_readErrorsQuiet, &QTimer::timeout, this, [this] {
        connect(&m_logFilter, &LoggerFilter::errorReceived, this, &MainWindow::onErrorReceived,
                Qt::UniqueConnection);
    });
    connect(ui->actionReadDebugLog, &QAction::triggered, this, &MainWindow::readDebugLog);
    connect(ui->assertLogView, &AssertLogView::exportAnswered, this,
            &MainWindow::onDebugExportAnswered);
    connect(ui->assertLogView, &AssertLogView::exportCut, this, &MainWindow::onDebugExportCut);
    connect(ui->usersWidget, &UsersWidget::forceDisconnect, this, &MainWindow::onDisconnect);
}

// The keys belong to the actions: a key does what its menu entry does, and nothing while the
// entry is off.
void MainWindow::setActionShortcuts()
{
    ui->actionLoadSettings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    ui->actionSaveSettings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
}

void MainWindow::setActionIcons()
{
    ui->actionLoadSettings->setIcon(QIcon(QStringLiteral(":/images/load_config.png")));
    ui->actionSaveSettings->setIcon(QIcon(QStringLiteral(":/images/save2D.png")));
    ui->actionexit->setIcon(QIcon(QStringLiteral(":/images/exit.png")));
    ui->actionabout->setIcon(QIcon(QStringLiteral(":/images/help.png")));
    ui->actionConnect->setIcon(QIcon(QStringLiteral(":/images/connect.png")));
    ui->actionDisconnect->setIcon(QIcon(QStringLiteral(":/images/disconnect.png")));
    ui->actionViewconfig->setIcon(QIcon(QStringLiteral(":/images/open_configuration.png")));
    ui->actionRestart->setIcon(QIcon(QStringLiteral(":/images/reload.png")));
    ui->actionResetToDefault->setIcon(QIcon(QStringLiteral(":/images/reset.png")));
}

// ---- setters: the controller's objects go to their pages ----

void MainWindow::setIButtonModel(IButtonModel *model)
{
    ui->ibuttonsWidget->setModel(model);
}

void MainWindow::setUserModel(UserModel *model)
{
    ui->usersWidget->setModel(model);
}

void MainWindow::setBeeperSettings(BeeperSettings *settings)
{
    ui->beeperSettingsWidget->setSettings(settings);
}

void MainWindow::setObjectSettings(ObjectSettings *settings)
{
    ui->objectSettingsWidget->setSettings(settings);
}

void MainWindow::setEthernetSettings(EthernetSettings *settings)
{
    ui->ethernetSettingsWidget->setSettings(settings);
}

void MainWindow::setDeviceSettings(DeviceSettings *settings)
{
    ui->deviceSettingsWidget->setSettings(settings);
    ui->dateTimeSettingsWidget->setDeviceSettings(settings);
}

void MainWindow::setLedsSettings(LedsSettings *settings)
{
    ui->ledsSettingsWidget->setSettings(settings);
}

void MainWindow::setIButtonConfig(IButtonConfig *settings)
{
    ui->ibuttonConfigWidget->setSettings(settings);
}

void MainWindow::setWirelessSettings(WirelessSettings *settings)
{
    ui->objectSettingsWidget->setWirelessSettings(settings);
    ui->wirelessSettingsWidget->setSettings(settings);
}

void MainWindow::setDateTimeSettings(DateTimeSettings *settings)
{
    ui->dateTimeSettingsWidget->setDateTimeSettings(settings);
}

void MainWindow::setGSMSettings(GSMSettings *settings)
{
    ui->gsmSettingsWidget->setSettings(settings);
}

void MainWindow::setDebugSettings(DebugSettings *settings)
{
    ui->debugSettingsWidget->setSettings(settings);
}

void MainWindow::setOutputGroupsSettings(OutputGroupsSettings *settings)
{
    ui->outputGroupsWidget->setSettings(settings);
}

void MainWindow::setDirectionSettings(DirectionSettings *settings)
{
    ui->directionsWidget->setSettings(settings);
}

void MainWindow::setPowerStatusIsp0(PowerStatusIsp0 *model)
{
    ui->powerStatusWidgetIsp0->setPowerStatus(model);
}

void MainWindow::setPowerStatusIsp1(PowerStatusIsp1 *model)
{
    ui->powerStatusWidgetIsp1->setPowerStatus(model);
}

void MainWindow::setPowerStatusIsp2(PowerStatusIsp2 *model)
{
    ui->powerStatusWidgetIsp2->setPowerStatus(model);
}

void MainWindow::setRealtimeProtocol(Protocol *protocol)
{
    ui->RealTime22bViewForm1->setProtocol(protocol);
}

void MainWindow::setJournal(Journal *journal)
{
    ui->journalWidget->setJournal(journal);
}

DirectionSettings *MainWindow::directionSettings() const
{
    return ui->directionsWidget->settings();
}

EthernetSettings *MainWindow::ethernetSettings() const
{
    return ui->ethernetSettingsWidget->settings();
}

// ---- partition pages ----

void MainWindow::setPartitionModel(PartitionModel *model)
{
    removePartitionPages();
    // Without a model the pages would show no partition at all.
    if (!model)
        return;
    addAllDevicesPage(model);
    addPartitionPages(model);
    m_currentPartitionPage = allDevicesPage();
    m_currentPartitionButton = m_currentPartitionPage ? m_currentPartitionPage->button() : nullptr;
    if (m_currentPartitionPage)
        m_currentPartitionPage->show();
}

void MainWindow::removePartitionPages()
{
    // A page going away unchecks its button: the window must not answer for pages already
    // deleted, nor remember one as the current page.
    m_currentPartitionPage = nullptr;
    m_currentPartitionButton = nullptr;
    for (QWidget *page : qAsConst(m_partitionPages))
        if (auto *partitionPage = qobject_cast<PartitionWidget *>(page))
            if (partitionPage->button())
                disconnect(partitionPage->button(), nullptr, this, nullptr);
    for (QWidget *page : qAsConst(m_partitionPages)) {
        ui->verticalLayout_4->removeWidget(page);
        delete page;
    }
    for (QListWidgetItem *row : qAsConst(m_partitionRows)) {
        ui->lwPartitions->removeItemWidget(row);
        delete row;
    }
    m_partitionPages.clear();
    m_partitionRows.clear();
    m_currentPartitionPage = nullptr;
    m_currentPartitionButton = nullptr;
}

PartitionWidget *MainWindow::addPartitionPage(Partition *partition, PartitionModel *model)
{
    auto *button = new PartitionCommandLinkButton(partition, model, this);
    button->setFocusPolicy(Qt::NoFocus);
    // Built inside the frame that shows it: moving a whole page there afterwards styles
    // every one of its widgets a second time.
    auto *page = new PartitionWidget(partition, button, ui->frmPartitionWidgets);
    if (m_overmind)
        connect(m_overmind, &Overmind::radioStateChanged, page,
                [page](RadioState state) { page->enableAllowAddButton(int(state)); });
    return page;
}

void MainWindow::addAllDevicesPage(PartitionModel *model)
{
    PartitionWidget *page = addPartitionPage(partitionOf(model, -1), model);
    PartitionCommandLinkButton *button = page->button();
    connect(button, &QAbstractButton::toggled, this, [this, page](bool on) {
        if (on)
            m_currentPartitionPage = page;
        else if (m_currentPartitionPage)
            m_currentPartitionPage->confirmLeave();
    });
    connect(button, &QAbstractButton::toggled, page, &QWidget::setVisible);
    page->hide();
    ui->verticalLayout_4->insertWidget(ui->verticalLayout_4->count() - 1, page);
    auto *row = new QListWidgetItem(ui->lwPartitions);
    row->setSizeHint(static_cast<QWidget *>(button)->sizeHint());
    ui->lwPartitions->setItemWidget(row, button);
    m_partitionPages.append(page);
    m_partitionRows.append(row);
}

void MainWindow::addPartitionPages(PartitionModel *model)
{
    const int count = m_overmind ? m_overmind->deviceInfo().partitionCount() : 0;
    PartitionWidget *allDevices = allDevicesPage();
    for (int i = 0; i < count; ++i) {
        PartitionWidget *page = addPartitionPage(partitionOf(model, i), model);
        PartitionCommandLinkButton *button = page->button();
        connect(page, &PartitionWidget::enableAllSensorsAllowAddButton, allDevices,
                &PartitionWidget::onEnrolmentPartitionLockClicked);
        connect(button, &QAbstractButton::toggled, this,
                [this, page](bool on) { onPartitionButtonToggled(page, on); });
        if (i == 1)
            connect(page, &PartitionWidget::allowConfig, allDevices,
                    &PartitionWidget::setAddButtonAllowed);
        page->hide();
        ui->verticalLayout_4->insertWidget(ui->verticalLayout_4->count() - 1, page);
        m_partitionPages.append(page);
        auto *row = new QListWidgetItem(ui->lwPartitions);
        row->setSizeHint(static_cast<QWidget *>(button)->sizeHint());
        ui->lwPartitions->setItemWidget(row, button);
        connect(button, &QAbstractButton::pressed, this, &MainWindow::sendKeepAlive);
        m_partitionRows.append(row);
    }
}

void MainWindow::onPartitionButtonToggled(PartitionWidget *page, bool on)
{
    if (!on) {
        // The leave question may outlast the session, and the pages with it.
        const SessionWatch watch(page);
        if (m_currentPartitionPage) {
            m_currentPartitionPage->confirmLeave();
            if (watch.pageGone())
                return;
            m_currentPartitionButton = m_currentPartitionPage->button();
        }
        page->hide();
        return;
    }
    if (m_currentPartitionPage && m_currentPartitionPage->isLeaveRefused()) {
        // The page left behind holds an illegal name: go back to it.
        QPointer<PartitionCommandLinkButton> previous = m_currentPartitionButton;
        QTimer::singleShot(0, this, [previous] {
            if (previous)
                previous->setChecked(true);
        });
        page->show();
        return;
    }
    m_currentPartitionPage = page;
    page->show();
}

PartitionWidget *MainWindow::allDevicesPage() const
{
    return m_partitionPages.isEmpty() ? nullptr
                                      : qobject_cast<PartitionWidget *>(m_partitionPages.first());
}

void MainWindow::hideHalvorPartition()
{
    if (m_partitionRows.size() < 2)
        return;
    QListWidgetItem *row = m_partitionRows.takeAt(1);
    ui->lwPartitions->removeItemWidget(row);
    delete row;
}

// ---- settings list ----

void MainWindow::addSettingsItem(const QString &text, const QString &iconPath, QWidget *page)
{
    auto *item = new QListWidgetItem(QIcon(iconPath), text, ui->settingsList);
    item->setData(Qt::UserRole, QVariant::fromValue(page));
}

void MainWindow::buildSettingsList()
{
    // A rebuild while the user is on a page, or while a page holds an edit, keeps it shown.
    QWidget *kept = ui->swSettings->currentWidget();
    auto *keptPage = qobject_cast<BaseSettingsWidget *>(kept);
    if (ui->twMain->currentWidget() != ui->tabSettings && !(keptPage && keptPage->hasChanges()))
        kept = nullptr;
    disconnect(ui->settingsList, nullptr, this, nullptr);
    ui->settingsList->clear();
    const bool sorting = ui->settingsList->isSortingEnabled();
    ui->settingsList->setSortingEnabled(false);

    const bool viewing = m_overmind && m_overmind->isViewingMode();
    const bool firmware12 = m_overmind && !m_overmind->isFirmwareOlderThan12();
    const bool ethernet = m_overmind && m_overmind->deviceInfo().hasEthernet();
    addSettingsItem(tr("Object"), QStringLiteral(":/images/houses30.png"),
                    ui->objectSettingsWidget);
    addSettingsItem(tr("Time"), QStringLiteral(":/images/Clock.png"), ui->dateTimeSettingsWidget);
    addSettingsItem(tr("Device"), QStringLiteral(":/images/wireless17.png"),
                    ui->deviceSettingsWidget);
    if (firmware12)
        addSettingsItem(tr("IButtons reader"), QStringLiteral(":/images/key.png"),
                        ui->ibuttonConfigWidget);
    addSettingsItem(tr("Light Indication"), QStringLiteral(":/images/bright4.png"),
                    ui->ledsSettingsWidget);
    addSettingsItem(tr("Sound Indication"), QStringLiteral(":/images/sound53.png"),
                    ui->beeperSettingsWidget);
    if (ethernet)
        addSettingsItem(tr("Ethernet"), QStringLiteral(":/images/ethernet.png"),
                        ui->ethernetSettingsWidget);
    addSettingsItem(tr("Radio"), QStringLiteral(":/images/transmission4.png"),
                    ui->wirelessSettingsWidget);
    addSettingsItem(tr("GSM"), QStringLiteral(":/images/signal97.png"), ui->gsmSettingsWidget);
    if (firmware12 || viewing)
        addSettingsItem(tr("Output groups"), QStringLiteral(":/images/enter.png"),
                        ui->outputGroupsWidget);
    addSettingsItem(tr("Debug"), QStringLiteral(":/images/bug.png"), ui->debugSettingsWidget);

    for (int i = 0; i < ui->settingsList->count(); ++i) {
        QListWidgetItem *item = ui->settingsList->item(i);
        item->setData(Qt::AccessibleTextRole, pageIdentifier(ui, settingsPageAt(i)));
    }
    ui->settingsList->item(ui->settingsList->count() - 1)->setHidden(true);

    ui->settingsList->setSortingEnabled(sorting);
    const int row = qMax(0, settingsRowOf(kept));
    ui->settingsList->setCurrentRow(row);
    ui->swSettings->setCurrentWidget(settingsPageAt(row));
    m_currentSettingsRow = row;
    connectSettingsList();
}

QWidget *MainWindow::settingsPageAt(int row) const
{
    QListWidgetItem *item = ui->settingsList->item(row);
    return item ? item->data(Qt::UserRole).value<QWidget *>() : nullptr;
}

int MainWindow::settingsRowOf(const QWidget *page) const
{
    for (int row = 0; page && row < ui->settingsList->count(); ++row)
        if (settingsPageAt(row) == page)
            return row;
    return -1;
}

void MainWindow::connectSettingsList()
{
    connect(ui->settingsList, &QListWidget::currentRowChanged, this,
            &MainWindow::onSettingsRowChanged, Qt::UniqueConnection);
}

void MainWindow::onSettingsRowChanged(int row)
{
    const int count = ui->settingsList->count();
    if (count == 0)
        return;
    if (row < 0 || row >= count)
        row = 0;
    // The list changes behind another tab only by the program's doing: nothing to ask then.
    if (ui->twMain->currentWidget() != ui->tabSettings || confirmLeave()) {
        m_currentSettingsRow = row;
        ui->swSettings->setCurrentWidget(settingsPageAt(row));
        sendKeepAlive();
        return;
    }
    // Going back must not ask again, so the list is quiet until it is back.
    disconnect(ui->settingsList, nullptr, this, nullptr);
    QTimer::singleShot(0, this, [this] {
        ui->settingsList->setCurrentRow(m_currentSettingsRow);
        connectSettingsList();
    });
}

void MainWindow::adjustTabWidths()
{
    const int tabs = ui->twMain->count();
    if (tabs == 0)
        return;
    int width = ui->twMain->width() / tabs - 2;
    if (width < 127)
        width = 127;
    const int fontSize = width > 160 ? 16 : 12;
    QTabBar *bar = ui->twMain->tabBar();
    bar->setStyleSheet(tabStyle(fontSize, width));
    // Long captions, as the Russian ones, would push the last tabs out of sight behind the
    // scroll buttons: the tabs then keep their own widths, and the bar scrolls if even those
    // do not fit.
    if (bar->sizeHint().width() > ui->twMain->width())
        bar->setStyleSheet(tabStyle(fontSize, 0));
}

// The bar takes the captions' font too: it sizes its tabs with its own font, and a smaller
// one would cut the captions drawn in the larger.
QString MainWindow::tabStyle(int fontSize, int minimumWidth)
{
    return QStringLiteral("QTabBar {font: %1pt \"Segoe UI Light\";}"
                          "QTabBar::tab {font: %1pt \"Segoe UI Light\";min-width: %2px;}")
        .arg(fontSize)
        .arg(minimumWidth);
}

// ---- window state ----

void MainWindow::showStatus(const QString &text)
{
    if (m_overmind && m_overmind->isViewingMode())
        setWindowTitle(tr("Configuration file ") + m_overmind->configDocument().fileName());
    else
        setWindowTitle(text);
}

void MainWindow::setDeviceActionsEnabled(bool enabled)
{
    ui->actionDisconnect->setEnabled(enabled);
    refreshChangingActions();
}

// Both change the device: a user without edit rights never gets them, read or not.
void MainWindow::refreshChangingActions()
{
    const bool mayChange =
        ui->actionDisconnect->isEnabled() && (!m_overmind || m_overmind->mayChangeDevice());
    ui->actionRestart->setEnabled(mayChange);
    ui->actionResetToDefault->setEnabled(mayChange);
}

void MainWindow::setFileActionsEnabled(bool enabled)
{
    ui->actionLoadSettings->setEnabled(enabled);
    ui->actionSaveSettings->setEnabled(enabled);
}

void MainWindow::setTabsEnabled(int from, int to, bool enabled)
{
    showTabQuietly(setTabsEnabledQuietly(from, to, enabled));
}

// A disabled current tab moves the bar on to the next one, tab after tab, and every page passed
// on the way would be laid out and shown. The bar is held where it is; the tab it would have
// ended on is returned for the caller to show once.
int MainWindow::setTabsEnabledQuietly(int from, int to, bool enabled)
{
    QTabBar *bar = ui->twMain->tabBar();
    const int shown = ui->twMain->currentIndex();
    const QSignalBlocker quiet(bar);
    for (int i = from; i <= to && i < ui->twMain->count(); ++i)
        ui->twMain->setTabEnabled(i, enabled);
    const int ends = bar->currentIndex();
    bar->setCurrentIndex(shown);
    return ends;
}

void MainWindow::showDisconnectedState()
{
    ui->twMain->setEnabled(false);
    // Straight to the first tab, not by way of the one the bar would have moved to.
    setTabsEnabledQuietly(0, ui->twMain->count() - 1, false);
    showTabQuietly(0);
    setFileActionsEnabled(false);
    setDeviceActionsEnabled(false);
    ui->actionReadDebugLog->setEnabled(false);
    ui->actionConnect->setEnabled(true);
    ui->actionViewconfig->setEnabled(true);
    showStatus(tr("The device not connected!"));
    updateNoDeviceHint();
}

void MainWindow::addNoDeviceHint()
{
    m_noDeviceHint = new QLabel(ui->centralWidget);
    m_noDeviceHint->setObjectName(QStringLiteral("lblNoDeviceHint"));
    m_noDeviceHint->setWordWrap(true);
    m_noDeviceHint->setAlignment(Qt::AlignCenter);
    QFont font = m_noDeviceHint->font();
    font.setPointSize(14);
    m_noDeviceHint->setFont(font);
    ui->gridLayout->removeWidget(ui->twMain);
    ui->gridLayout->addWidget(m_noDeviceHint, 0, 0);
    ui->gridLayout->addWidget(ui->twMain, 1, 0);
}

void MainWindow::updateNoDeviceHint()
{
    if (!m_noDeviceHint)
        return;
    m_noDeviceHint->setVisible(!ui->twMain->isEnabled());
    const auto path = [](const QMenu *menu, const QAction *action) {
        return QString(menu->title()).remove(QLatin1Char('&')) + QStringLiteral(" → ") +
               QString(action->text()).remove(QLatin1Char('&'));
    };
    if (transportHasDevices())
        m_noDeviceHint->setText(tr("The device is connected: log in with %1.")
                                    .arg(path(ui->menuDevice, ui->actionConnect)));
    else
        m_noDeviceHint->setText(
            tr("Connect the device to the computer by USB, or open a configuration file with %1.")
                .arg(path(ui->menufile, ui->actionViewconfig)));
}

void MainWindow::connected()
{
    const bool viewing = m_overmind && m_overmind->isViewingMode();
    showStatus(tr("Device connected"));
    showTabQuietly(0);
    ui->twMain->setEnabled(true);
    ui->actionReadDebugLog->setEnabled(!viewing);
    if (viewing) {
        setFileActionsEnabled(false);
    } else {
        setFileActionsEnabled(!m_updateOnlyMode);
        ui->actionConnect->setEnabled(false);
        setDeviceActionsEnabled(true);
    }
    ui->settingsList->setCurrentRow(0);
    ui->swSettings->setCurrentWidget(ui->objectSettingsWidget);
    // The session's own first page asks nothing: an edit left on the page shown before
    // belongs to the session that ended.
    m_currentPartitionPage = nullptr;
    if (PartitionWidget *first = allDevicesPage())
        first->button()->setChecked(true);
    updateNoDeviceHint();
}

void MainWindow::disconnected()
{
    m_readErrorsQuiet.stop();
    setFileActionsEnabled(false);
    setDeviceActionsEnabled(false);
    ui->actionConnect->setEnabled(transportHasDevices());
    ui->twMain->setEnabled(false);
    showTabQuietly(0);
    m_progressBar.hide();
    // Nothing loads or goes on without the device.
    statusBar()->clearMessage();
    showStatus(tr("Device not connected!"));
    updateNoDeviceHint();
}

void MainWindow::onDeviceFound()
{
    ui->actionConnect->setEnabled(true);
    setDeviceActionsEnabled(false);
    showStatus(tr("The device is discovered!"));
    updateNoDeviceHint();
    if (m_noDeviceBox.isVisible())
        m_noDeviceBox.done(QMessageBox::Cancel);
}

void MainWindow::onDisconnect()
{
    afterLeavingPages([this] {
        if (confirmStopUpdate())
            disconnectConfirmed();
    });
}

bool MainWindow::confirmDisconnect()
{
    return confirmLeavePages() && confirmStopUpdate();
}

void MainWindow::disconnectConfirmed()
{
    // A restart still waiting belongs to the session that ends here, not to the next one.
    m_restartAfterUpdate.stop();
    if (!(m_overmind && m_overmind->isViewingMode()))
        ui->journalWidget->clearList();
    showTabQuietly(0);
    ui->onlineUpdateWidget->clear();
    logoutDevice();
    showDisconnectedState();
    if (m_overmind)
        m_overmind->releaseDevice(true);
    deactivateTransport();
    saveWindowSettings();
    if (m_overmind && m_overmind->hasDevices())
        onDeviceFound();
    if (m_overmind)
        m_overmind->onDisconnectfromMainwindow();
    disconnect(&m_logFilter, &LoggerFilter::errorReceived, this, &MainWindow::onErrorReceived);
}

// An update runs from its first step, the erase, until its road ends, not only while the
// device installs.
bool MainWindow::updateRunning() const
{
    return (m_overmind && m_overmind->isUpdating()) || ui->onlineUpdateWidget->isRunning();
}

bool MainWindow::confirmStopUpdate()
{
    if (!updateRunning())
        return true;
    const auto answer = MessageBoxU::question(
        tr("The device is being updated. Stop updating and close the application?"),
        tr("Attention"), QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return false;
    stopFirmwareUpdate();
    return true;
}

bool MainWindow::confirmStopConfigWrite()
{
    if (!m_overmind || !m_overmind->isConfigWriteRunning())
        return true;
    const auto answer = MessageBoxU::question(tr("The configuration is being written into the "
                                                 "device. Stop writing and close the "
                                                 "application?"),
                                              tr("Attention"), QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return false;
    m_overmind->abandonConfigWrite();
    return true;
}

void MainWindow::loadingStarted()
{
    m_progressBar.show();
    setStatusStyle(statusBar(), QStringLiteral("color: black"));
    statusBar()->addWidget(&m_progressBar);
    statusBar()->showMessage(tr("Loading settings"));
    setTabsEnabled(0, ui->twMain->count() - 1, false);
}

void MainWindow::loadingProgress(int value)
{
    m_progressBar.setValue(value);
}

// The read was given up: what was read so far is shown, and the tabs are the user's again.
void MainWindow::loadingCancelled()
{
    m_progressBar.hide();
    statusBar()->clearMessage();
    manageTabs();
}

void MainWindow::loadingFinished()
{
    m_progressBar.hide();
    setStatusStyle(statusBar(), QStringLiteral("color: black"));
    if (m_overmind)
        m_overmind->resetMinimumTakeDelay();
    // A read that lost blocks on the way is not told as loaded.
    const Protocol *link = m_overmind ? m_overmind->protocol() : nullptr;
    if (link && !link->isFullReadWhole())
        statusBar()->showMessage(tr("Settings loaded incompletely"), 5000);
    else
        statusBar()->showMessage(tr("Settings loaded"), 5000);
    qDebug() << "Settings loaded";
    manageTabs();
    // Errors of the read itself are not news; later ones are shown in red.
    m_readErrorsQuiet.start(Intervals::readErrorsQuietMs);
}

void MainWindow::manageTabs()
{
    const bool mayEdit = m_overmind && m_overmind->canEdit();
    if (mayEdit && !m_updateOnlyMode) {
        setTabsEnabled(0, ui->twMain->count() - 1, true);
    } else if (!m_updateOnlyMode) {
        setTabsEnabled(0, 1, true);
        ui->actionResetToDefault->setEnabled(false);
        ui->actionRestart->setEnabled(false);
        setTabsEnabled(2, ui->twMain->count() - 1, false);
    }
    if (m_overmind && m_overmind->isViewingMode()) {
        setFileActionsEnabled(false);
        return;
    }
    ui->gsmStatusWidget->setTestSmsEnabled(mayEdit);
    setFileActionsEnabled(mayEdit && !m_updateOnlyMode);
}

void MainWindow::onInitWidget()
{
    const int execution = m_overmind ? m_overmind->deviceInfo().execution() : 3;
    if (execution == 1) {
        if (ui->tabWidget->count() == 4)
            ui->tabWidget->removeTab(1);
    } else if (ui->tabWidget->count() == 3) {
        ui->tabWidget->insertTab(1, ui->tab_2, tr("Realtime view"));
    }
    QWidget *powerPages[] = {ui->page_isp0, ui->page_isp1, ui->page_isp2};
    if (execution >= 0 && execution <= 2) {
        ui->stWPowerStatus->setCurrentWidget(powerPages[execution]);
        ui->stWPowerStatus->show();
    } else {
        ui->stWPowerStatus->hide();
    }
    buildSettingsList();
    removeTabOfPage(ui->tabDebug);
    adjustTabWidths();
    ui->settingsList->item(ui->settingsList->count() - 1)->setHidden(true);
}

void MainWindow::removeTabOfPage(QWidget *page)
{
    const int index = ui->twMain->indexOf(page);
    if (index >= 0)
        ui->twMain->removeTab(index);
}

void MainWindow::setDebugHidden(bool hide)
{
    if (hide) {
        removeTabOfPage(ui->tabDebug);
    } else if (ui->twMain->indexOf(ui->tabDebug) < 0) {
        const int index =
            ui->twMain->insertTab(qMin(8, ui->twMain->count()), ui->tabDebug, tr("Debug"));
        ui->twMain->setTabEnabled(index, true);
    }
    adjustTabWidths();
    if (QListWidgetItem *last = ui->settingsList->item(ui->settingsList->count() - 1))
        last->setHidden(hide);
}

// The tabs are found by their pages: with the journal gone, "Update" is no longer tab 7.
void MainWindow::setJournalHidden(bool hide)
{
    if (hide)
        removeTabOfPage(ui->tabJournal);
    else if (ui->twMain->indexOf(ui->tabJournal) < 0)
        ui->twMain->insertTab(qMin(1, ui->twMain->count()), ui->tabJournal, tr("Journal"));
    adjustTabWidths();
}

void MainWindow::setUpdateHidden(bool hide)
{
    if (hide)
        removeTabOfPage(ui->tabUpdate);
    else if (ui->twMain->indexOf(ui->tabUpdate) < 0)
        ui->twMain->insertTab(qMin(7, ui->twMain->count()), ui->tabUpdate, tr("Update"));
    adjustTabWidths();
}

bool MainWindow::isJournalHidden() const
{
    return ui->twMain->indexOf(ui->tabJournal) < 0;
}

bool MainWindow::isUpdateHidden() const
{
    return ui->twMain->indexOf(ui->tabUpdate) < 0;
}

bool MainWindow::isDebugHidden() const
{
    return ui->twMain->indexOf(ui->tabDebug) < 0;
}

void MainWindow::enableAllTabs()
{
    ui->twMain->setEnabled(true);
    setTabsEnabled(0, ui->twMain->count() - 1, true);
    updateNoDeviceHint();
}

void MainWindow::awaitDeviceSettings()
{
    setTabsEnabled(0, ui->twMain->count() - 1, false);
}

void MainWindow::deviceGoneWhileViewing()
{
    ui->actionConnect->setEnabled(transportHasDevices());
    updateNoDeviceHint();
}

void MainWindow::showPagesAfresh()
{
    for (int i = 0; i < ui->swSettings->count(); ++i)
        if (auto *page = qobject_cast<BaseSettingsWidget *>(ui->swSettings->widget(i)))
            page->recordBinding().showHeld();
}

void MainWindow::setUpdateOnlyMode(bool on)
{
    m_updateOnlyMode = on;
    if (!on)
        return;
    setFileActionsEnabled(false);
    ui->actionRestart->setEnabled(false);
    ui->actionResetToDefault->setEnabled(false);
    QTabBar *bar = ui->twMain->tabBar();
    bar->setTabEnabled(0, false);
    for (QWidget *page : {ui->tabJournal, ui->tabUpdate, ui->tabDebug}) {
        const int index = ui->twMain->indexOf(page);
        if (index >= 0)
            ui->twMain->setTabEnabled(index, true);
    }
    for (QWidget *page :
         {ui->tabPartitions, ui->tabChannels, ui->tabUsers, ui->tabIButtons, ui->tabSettings}) {
        const int index = ui->twMain->indexOf(page);
        if (index >= 0)
            bar->setTabEnabled(index, false);
    }
    showTabQuietly(ui->twMain->indexOf(ui->tabUpdate));
}

void MainWindow::setJournalBlocked(bool blocked)
{
    ui->journalWidget->blockReading(blocked);
}

void MainWindow::setUpdateBlocked(bool blocked)
{
    ui->onlineUpdateWidget->setBlocked(blocked);
}

void MainWindow::updateSurGardVisibility()
{
    ui->directionsWidget->setSurGardHidden(m_overmind && m_overmind->isFirmwareOlderThan14());
}

void MainWindow::onLockSettingsChanged()
{
    const bool unlocked = !m_overmind || m_overmind->isSettingsUnlocked();
    ui->swSettings->setEnabled(unlocked);
    BaseSettingsWidget::showHint(
        ui->lblSettingsStatus, nullptr,
        unlocked ? QString()
                 : tr("Changing settings is only available when all sections are untaken"));
}

void MainWindow::onMessageReceived(const QString &text)
{
    setStatusStyle(statusBar(), QStringLiteral("color: black"));
    statusBar()->showMessage(text, 10000);
}

void MainWindow::onErrorReceived(const QString &text)
{
    setStatusStyle(statusBar(), QStringLiteral("color: red"));
    statusBar()->showMessage(text, 10000);
}

bool MainWindow::pagesTakeNoSave() const
{
    // With the tabs off no session or file is open whose pages could take a save, and a user
    // who may not edit has nothing to save.
    return m_updateOnlyMode || !ui->twMain->isEnabled() ||
           (m_overmind && m_overmind->isLoggedIn() && !m_overmind->canEdit());
}

bool MainWindow::confirmLeave()
{
    return pagesTakeNoSave() || confirmLeavePage(settingsPageAt(m_currentSettingsRow));
}

bool MainWindow::confirmLeavePage(QWidget *shown)
{
    auto *page = qobject_cast<BaseSettingsWidget *>(shown);
    if (!page)
        return true;
    const bool unlocked = !m_overmind || m_overmind->isSettingsUnlocked();
    if (unlocked && page->isLocked()) {
        const QString reason = page->lockedReason();
        MessageBoxU::exec(this, QMessageBox::Warning,
                          reason.isEmpty() ? tr("Invalid settings, please enter the correct APN")
                                           : reason,
                          tr("Settings was changed"), QMessageBox::Ok);
        return false;
    }
    if (!page->hasChanges())
        return true;
    // An answer after the session ended saves and reverts nothing: the page shows another
    // session's record by then.
    const auto answer = SessionQuestion(page).ask(
        tr("Do you want to save changes?"), tr("Settings was changed"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Yes) {
        // Locked meanwhile: the save writes nothing, so the page stays with its edit. Asked
        // here for every page, also one whose own save offers none (an APN it refuses).
        if (BaseSettingsWidget::refusedWhileLocked())
            return false;
        return savedOverTheLink(page);
    }
    if (answer == QMessageBox::No) {
        page->updateWidget();
        return true;
    }
    return false;
}

// A save the link could not take (the device ended the session) was told as failed: the page
// stays with its edit, and the user decides again.
bool MainWindow::savedOverTheLink(BaseSettingsWidget *page)
{
    const Protocol *link = m_overmind ? m_overmind->protocol() : nullptr;
    return Protocol::takenByTheLink(link, [page] { page->saveSettings(); });
}

// ---- tab clicks, keys, moves ----

void MainWindow::onTabBarClicked()
{
    if (!m_updateOnlyMode)
        sendKeepAlive();
}

// Every change of the main tab, by a click, a key, the wheel or a call, passes the gate before
// the page changes: the tab bar's signal reaches the tab widget only through it. A refusal puts
// the bar back, so the page with the edit never went away, not even for a moment.
void MainWindow::installTabGate()
{
    QTabBar *bar = ui->twMain->tabBar();
    m_shownTab = ui->twMain->currentWidget();
    if (!disconnect(bar, SIGNAL(currentChanged(int)), ui->twMain, SLOT(_q_showTab(int)))) {
        qWarning() << "The tab bar could not be gated: tab changes ask nothing";
        return;
    }
    connect(bar, &QTabBar::currentChanged, this, &MainWindow::onTabBarChanged);
}

void MainWindow::onTabBarChanged(int index)
{
    QWidget *target = ui->twMain->widget(index);
    QWidget *left = m_shownTab;
    if (target != left && left && m_quietTabChanges == 0 && ui->twMain->indexOf(left) >= 0 &&
        !mayLeaveTab(left)) {
        // The bar goes back to the tab shown: the one left, or the one a new session showed
        // while the question was open.
        QWidget *shown = m_shownTab ? m_shownTab.data() : left;
        const QSignalBlocker quiet(ui->twMain->tabBar());
        ui->twMain->tabBar()->setCurrentIndex(ui->twMain->indexOf(shown));
        return;
    }
    m_shownTab = target;
    QMetaObject::invokeMethod(ui->twMain, "_q_showTab", Qt::DirectConnection, Q_ARG(int, index));
}

// The program's own changes of the tab, at a session's end or while it reads, ask nothing.
void MainWindow::showTabQuietly(int index)
{
    ++m_quietTabChanges;
    ui->twMain->setCurrentIndex(index);
    --m_quietTabChanges;
}

bool MainWindow::mayLeaveTab(QWidget *tab)
{
    if (tab == ui->tabPartitions) {
        // Every partition page: one left with Cancel keeps its edit while another shows.
        for (QWidget *page : qAsConst(m_partitionPages))
            if (auto *partitionPage = qobject_cast<PartitionWidget *>(page))
                if (!partitionPage->confirmLeave())
                    return false;
        return true;
    }
    if (tab == ui->tabChannels)
        return ui->directionsWidget->confirmLeave(-1, 0);
    if (tab == ui->tabSettings)
        return confirmLeave();
    return true;
}

// The shown settings page first, then every other one: a page the list no longer shows
// keeps its edit all the same.
bool MainWindow::confirmLeaveSettingsPages()
{
    if (!confirmLeave())
        return false;
    if (pagesTakeNoSave())
        return true;
    QWidget *shown = settingsPageAt(m_currentSettingsRow);
    for (int index = 0; index < ui->swSettings->count(); ++index) {
        auto *page = qobject_cast<BaseSettingsWidget *>(ui->swSettings->widget(index));
        if (!page || page == shown || !(page->hasChanges() || page->isLocked()))
            continue;
        // Asked about, the page is the one shown, so the user sees the edit in question.
        ui->swSettings->setCurrentWidget(page);
        const int row = settingsRowOf(page);
        if (row >= 0) {
            const QSignalBlocker quiet(ui->settingsList);
            ui->settingsList->setCurrentRow(row);
            m_currentSettingsRow = row;
        }
        if (!confirmLeavePage(page))
            return false;
    }
    return true;
}

// Before a road that ends the session's pages (logging out, a restart, a file written in, the
// window closed): one question for each page holding an unsaved edit, the shown one first.
bool MainWindow::confirmLeavePages()
{
    if (m_updateOnlyMode || !ui->twMain->isEnabled())
        return true;
    QList<QWidget *> tabs = {ui->twMain->currentWidget()};
    for (QWidget *tab : {ui->tabSettings, ui->tabChannels, ui->tabPartitions})
        if (!tabs.contains(tab))
            tabs << tab;
    for (QWidget *tab : qAsConst(tabs))
        if (tab == ui->tabSettings ? !confirmLeaveSettingsPages() : !mayLeaveTab(tab))
            return false;
    return true;
}

// A save the device refuses after the road has gone on would be told to nobody (the window
// closed) or leave a file or a viewed configuration the device does not hold: the road waits
// for the device's answer to what the questions wrote. The device answers in order, so the
// answer to a keep-alive sent now comes after any refusal of those writes.
MainWindow::Leave MainWindow::leavePages(const std::function<void()> &road)
{
    Protocol *link = m_overmind ? m_overmind->protocol() : nullptr;
    const bool waiting = m_leaveWait.isWaiting() || m_leaveAnswered || m_leaveHeld;
    const quint64 sent = link ? link->refusableWritesSent() : 0;
    if (link && !waiting)
        m_leaveRefusals = link->refusalsTold();
    if (!confirmLeavePages())
        return Leave::Not;
    if (!link || (!waiting && link->refusableWritesSent() == sent))
        return Leave::Now;
    // A road asked for while another waits takes its place, behind the same saves. A save the
    // link gives up on ends the wait: the user was told, and the road asked for
    // next is not kept behind a device that answers nothing.
    return awaitLeaving(link, road) ? Leave::Later : Leave::Not;
}

bool MainWindow::awaitLeaving(Protocol *link, const std::function<void()> &road)
{
    const quint64 turn = ++m_leaveTurn;
    const quint64 sent = link->refusableWritesSent();
    const quint64 refusals = m_leaveRefusals;
    m_leaveAnswered = false;
    m_leaveHeld = false;
    disconnect(m_leaveHold);
    return m_leaveWait.start(
        link,
        [this, turn, sent, refusals, road] {
            // A save taken may write again from another receiver of this very answer: what the
            // answer means is weighed once they all ran.
            m_leaveAnswered = true;
            QMetaObject::invokeMethod(
                this,
                [this, turn, sent, refusals, road] { resumeLeaving(turn, sent, refusals, road); },
                Qt::QueuedConnection);
        },
        AnswerWait::OnWritesGivenUp::End);
}

void MainWindow::resumeLeaving(quint64 turn, quint64 sent, quint64 refusals,
                               const std::function<void()> &road)
{
    if (turn != m_leaveTurn || !std::exchange(m_leaveAnswered, false))
        return;
    Protocol *link = m_overmind ? m_overmind->protocol() : nullptr;
    if (!link || link->refusalsTold() != refusals)
        return;
    // A window opened meanwhile (a new user, a device's settings) would be closed with its
    // edit by the road, or left alone without the main window.
    if (m_overmind->sessionWindows()->anyOpen()) {
        holdLeaving(road);
        return;
    }
    // What the device took may have written again (a partition's devices, a raised take
    // delay): the road waits for the answer to that too, and to what that writes in turn.
    if (link->refusableWritesSent() != sent) {
        awaitLeaving(link, road);
        return;
    }
    // The window stayed live meanwhile: an edit made then is asked about as the first ones.
    afterLeavingPages(road);
}

void MainWindow::holdLeaving(const std::function<void()> &road)
{
    const quint64 turn = m_leaveTurn;
    m_leaveHeld = true;
    disconnect(m_leaveHold);
    m_leaveHold =
        connect(m_overmind->sessionWindows(), &SessionWindows::allClosed, this, [this, turn, road] {
            disconnect(m_leaveHold);
            if (turn != m_leaveTurn || !std::exchange(m_leaveHeld, false))
                return;
            // Whatever the windows wrote is weighed as the pages' saves were.
            if (Protocol *link = m_overmind->protocol())
                awaitLeaving(link, road);
        });
}

void MainWindow::afterLeavingPages(const std::function<void()> &road)
{
    if (leavePages(road) == Leave::Now)
        road();
}

// Ctrl+Tab outside the tabs walks them as it does inside: the enabled ones, through the gate.
void MainWindow::keyPressEvent(QKeyEvent *event)
{
    const bool walk = (event->modifiers() & Qt::ControlModifier) &&
                      (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab);
    if (!walk) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    if (!ui->twMain->isEnabled())
        return;
    const int step =
        event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier) ? -1 : 1;
    const int count = ui->twMain->count();
    for (int i = 1; i < count; ++i) {
        const int index = (ui->twMain->currentIndex() + step * i + count) % count;
        if (ui->twMain->isTabEnabled(index)) {
            ui->twMain->setCurrentIndex(index);
            return;
        }
    }
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    emit sizeChange();
    placeMessageBox();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    adjustTabWidths();
    emit sizeChange();
    placeMessageBox();
}

void MainWindow::placeMessageBox()
{
    if (m_noDeviceBox.isVisible())
        DialogPlacement::centreOver(&m_noDeviceBox, this);
}

// ---- start-up offer ----

void MainWindow::offerToOpenFile()
{
    onSearchDevices();
    QCoreApplication::processEvents();
    // Lets the layout and the tab widths settle at the final size.
    if (!isMaximized() && !isFullScreen()) {
        resize(width() - 1, height());
        resize(width() + 1, height());
    }
}

void MainWindow::onSearchDevices()
{
    if ((m_overmind && m_overmind->isViewingMode()) || transportHasDevices())
        return;
    const QString text = tr("No devices were detected. The Configurator is available in "
                            "configuration view mode. Do you want to open file?");
    int answer = QMessageBox::Cancel;
    if (ModalAnswerer::isActive()) {
        ModalAnswerer::Request request;
        request.kind = QStringLiteral("question");
        request.text = text;
        request.standardButtons = int(QMessageBox::Yes | QMessageBox::Cancel);
        answer = ModalAnswerer::answer(request);
    } else {
        m_noDeviceBox.setIcon(QMessageBox::Question);
        m_noDeviceBox.setText(text);
        m_noDeviceBox.setStandardButtons(QMessageBox::Yes | QMessageBox::Cancel);
        DialogPlacement::centreWhenShown(&m_noDeviceBox, this);
        if (m_overmind)
            m_overmind->registerDialog(&m_noDeviceBox);
        answer = m_noDeviceBox.exec();
    }
    if (answer != QMessageBox::Yes)
        return;
    const QStringList paths = askSettingsFiles();
    if (m_overmind)
        m_overmind->viewConfigFile(paths);
}

// ---- file actions ----

QString MainWindow::askSettingsFile()
{
    QSettings settings = appSettings();
    const QString path = FileChooser::openFileName(
        this, tr("Please select settings file"),
        settings.value(QStringLiteral("savefiledir")).toString(), tr(SettingsFilter));
    if (!path.isEmpty())
        settings.setValue(QStringLiteral("savefiledir"), path);
    return path;
}

QStringList MainWindow::askSettingsFiles()
{
    QSettings settings = appSettings();
    const QStringList paths = FileChooser::openFileNames(
        this, tr("Please select settings file"),
        settings.value(QStringLiteral("savefiledir")).toString(), tr(SettingsFilter));
    if (!paths.isEmpty())
        settings.setValue(QStringLiteral("savefiledir"), paths);
    return paths;
}

void MainWindow::loadDevSettingsFromFile()
{
    if (!m_overmind || m_overmind->isViewingMode() || !m_overmind->canEdit())
        return;
    if (m_overmind->currentUserId() != 0) {
        // Without a user 0 in the model the message still names the default administrator.
        UserModel *users = m_overmind->userModel();
        UserSettings *administrator = users ? users->userById(0) : nullptr;
        const QString name =
            administrator ? administrator->jsonKey() : UserSettings::tr("User #%1").arg(1);
        MessageBoxU::information(
            tr("To write settings, you must log in as default administrator (%1).").arg(name),
            tr("Settings load"));
        return;
    }
    if (!m_overmind->lockCheck())
        return;
    afterLeavingPages([this] {
        const QString path = askSettingsFile();
        // A partition may have locked at the device while the file was picked.
        if (!path.isEmpty() && m_overmind->lockCheck())
            m_overmind->onLoadSettings(path);
    });
}

void MainWindow::saveDevSettingsToFile()
{
    if (!m_overmind || m_overmind->isViewingMode() || !m_overmind->canEdit())
        return;
    if (UserModel *users = m_overmind->userModel()) {
        for (UserSettings *user : users->users()) {
            if (user->isAdmin() && user->phoneText().isEmpty()) {
                MessageBoxU::critical(tr("The configuration cannot be saved because the "
                                         "Administrator(s) does not have a phone number."),
                                      tr("Configuration loading"));
                return;
            }
        }
    }
    afterLeavingPages([this] { writeSettingsFile(); });
}

void MainWindow::writeSettingsFile()
{
    QSettings settings = appSettings();
    QString path = FileChooser::saveFileName(
        this, tr("Set the path to save the configuration to a file"),
        settings.value(QStringLiteral("savefiledir")).toString(), tr(SettingsFilter));
    if (path.isEmpty())
        return;
    if (!path.endsWith(QLatin1String(".cfg"), Qt::CaseInsensitive))
        path += QLatin1String(".cfg");
    if (!m_overmind->onSaveSettings(path))
        return;
    settings.setValue(QStringLiteral("savefiledir"), path);
    MessageBoxU::information(tr("Settings has been saved"), tr("Settings save"));
}

void MainWindow::viewingConfigFile()
{
    afterLeavingPages([this] {
        const QStringList paths = askSettingsFiles();
        if (m_overmind)
            m_overmind->viewConfigFile(paths);
    });
}

// ---- log page and console ----

void MainWindow::onLoggerMessage(const QString &module, logLevel_t level, const QString &line)
{
    Q_UNUSED(module)
    Q_UNUSED(level)
    ui->ptLog->appendPlainText(line);
}

void MainWindow::onLogFilterNewModule(const QString &module)
{
    if (m_logModules.contains(module))
        return;
    appendModuleRow(module, Qt::Checked);
}

void MainWindow::appendModuleRow(const QString &module, int checkState)
{
    m_logModules.append(module);
    ui->cbLoggerModules->addItem(module);
    auto *model = qobject_cast<QStandardItemModel *>(ui->cbLoggerModules->model());
    if (QStandardItem *item = model ? model->item(model->rowCount() - 1) : nullptr) {
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setData(checkState, Qt::CheckStateRole);
    }
}

void MainWindow::onLogFilterChange()
{
    QStringList modules;
    for (int i = 0; i < ui->cbLoggerModules->count(); ++i) {
        if (ui->cbLoggerModules->itemData(i, Qt::CheckStateRole).toInt() == Qt::Checked) {
            modules.append(ui->cbLoggerModules->itemText(i));
            ui->cbLoggerModules->setCurrentIndex(i);
        }
    }
    QList<logLevel_t> levels;
    for (int i = 0; i < ui->cbLogLevel->count(); ++i)
        if (ui->cbLogLevel->itemData(i, Qt::CheckStateRole).toInt() == Qt::Checked)
            levels.append(logLevel_t(i));
    m_logFilter.setFilter(modules, levels);
    ui->ptLog->clear();
    m_logFilter.refilter();
}

void MainWindow::onSetLogString(const QString &text, quint64 through)
{
    // Lines logged after the text was built were shown on their own; the text replaces them.
    QString shown = text;
    for (const QString &line : m_logFilter.linesAfter(through))
        shown += line + QLatin1Char('\n');
    QTextCursor cursor(ui->ptLog->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(shown);
    cursor.endEditBlock();
    ui->ptLog->moveCursor(QTextCursor::End);
}

void MainWindow::onShellCommand()
{
    const QString command = ui->cbCommand->currentText();
    ui->ptShell->appendPlainText(QStringLiteral(" > ") + command);
    emit shellCommand(command);
    m_commandHistory.removeAll(command);
    m_commandHistory.prepend(command);
    ui->cbCommand->clear();
    ui->cbCommand->clearEditText();
    ui->cbCommand->insertItems(0, m_commandHistory);
    ui->cbCommand->setCurrentIndex(-1);
    ui->cbCommand->clearEditText();
}

void MainWindow::onShellMessage(const QString &text)
{
    ui->ptShell->appendPlainText(text);
}

void MainWindow::setLogRowsCheckable(QAbstractItemModel *model)
{
    auto *items = qobject_cast<QStandardItemModel *>(model);
    if (!items)
        return;
    for (int i = 0; i < items->rowCount(); ++i) {
        items->item(i)->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        items->item(i)->setData(Qt::Unchecked, Qt::CheckStateRole);
    }
}

// A saved place comes back only where it still fits, as on a laptop after a larger monitor;
// otherwise the window takes the whole screen it opens on. Without one, the window takes most
// of the screen, in its middle.
void MainWindow::placeOnScreen(const QByteArray &savedGeometry)
{
    if (savedGeometry.isEmpty()) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const QRect place =
            screen ? firstStartGeometry(screen->availableGeometry(), minimumSizeHint()) : QRect();
        if (place.isNull())
            setWindowState(windowState() | Qt::WindowMaximized);
        else
            setGeometry(place);
        return;
    }
    // The window grows to its least size only as it is shown: the place is judged at that size.
    if (SavedGeometry(savedGeometry).fitsAScreen(leastSize()) && restoreGeometry(savedGeometry) &&
        placeFitsTheScreens(geometry()))
        return;
    // Qt still makes a window as tall as the widget limit from some damaged places, and its
    // backing store as large: such a place is dropped for a fresh one.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect place = firstStartGeometry(screen->availableGeometry(), minimumSizeHint());
        setGeometry(place.isNull() ? screen->availableGeometry() : place);
    }
    setWindowState(windowState() | Qt::WindowMaximized);
}

bool MainWindow::placeFitsTheScreens(const QRect &place) const
{
    QRect desktop;
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *screen : screens)
        desktop |= screen->geometry();
    const QSize least = leastSize();
    const QSize bound = desktop.size().expandedTo(least);
    // In 64 bits: a place Qt made from damaged values may have corners whose distance does
    // not fit an int.
    const qint64 width = qint64(place.right()) - place.left() + 1;
    const qint64 height = qint64(place.bottom()) - place.top() + 1;
    // The place Qt made must lie on a screen too: it moves a place it finds off the screen
    // named, and may move it off all of them.
    return width > 0 && height > 0 && width <= bound.width() && height <= bound.height() &&
           SavedGeometry::liesOnAScreen(place, least);
}

QSize MainWindow::leastSize() const
{
    return minimumSize().expandedTo(minimumSizeHint());
}

QRect MainWindow::firstStartGeometry(const QRect &available, const QSize &minimum)
{
    if (available.width() < minimum.width() || available.height() < minimum.height())
        return QRect();
    // A margin around the window leaves the desktop in sight, as a fresh window should.
    const QSize size = (available.size() * 9 / 10).expandedTo(minimum);
    QRect place(QPoint(), size);
    place.moveCenter(available.center());
    return place;
}

void MainWindow::restoreWindowSettings()
{
    QSettings settings = appSettings();
    const int level = settings.value(QStringLiteral("loglevel"), 0).toInt();
    ui->cbLogLevel->setCurrentIndex(-1);
    ui->cbLogLevel->setCurrentIndex(level);
    if (Logger *logger = Logger::instance())
        logger->setLevel(level);
    placeOnScreen(settings.value(QStringLiteral("geometry")).toByteArray());
    const QByteArray state = settings.value(QStringLiteral("windowState")).toByteArray();
    if (SavedWindowState(state, 0).isValid())
        restoreState(state, 0);

    m_commandHistory = readCommandHistory(
        QByteArray::fromBase64(settings.value(QStringLiteral("commandHistory")).toByteArray()));
    ui->cbCommand->insertItems(0, m_commandHistory);
    ui->cbCommand->setCurrentIndex(-1);

    setLogRowsCheckable(ui->cbLogLevel->model());
    // Entries beyond the five level rows are ignored.
    const int stored = settings.beginReadArray(QStringLiteral("loglevel"));
    for (int i = 0; i < stored && i < ui->cbLogLevel->count(); ++i) {
        settings.setArrayIndex(i);
        ui->cbLogLevel->setItemData(i, settings.value(QStringLiteral("checked")).toInt(),
                                    Qt::CheckStateRole);
    }
    settings.endArray();

    settings.beginGroup(QStringLiteral("logmodules"));
    const QStringList modules = settings.childKeys();
    for (const QString &module : modules) {
        if (!m_logModules.contains(module))
            appendModuleRow(module, settings.value(module).toInt());
    }
    settings.endGroup();

    onLogFilterChange();
    ui->settingsList->setCurrentRow(0);
    ui->swSettings->setCurrentWidget(ui->objectSettingsWidget);
}

QByteArray MainWindow::windowSettingsSnapshot() const
{
    QByteArray snapshot;
    QDataStream stream(&snapshot, QIODevice::WriteOnly);
    stream << ui->cbLogLevel->currentIndex() << saveGeometry() << saveState(0) << m_commandHistory;
    for (int i = 0; i < ui->cbLogLevel->count(); ++i)
        stream << ui->cbLogLevel->itemData(i, Qt::CheckStateRole).toInt();
    for (int i = 0; i < ui->cbLoggerModules->count(); ++i)
        stream << ui->cbLoggerModules->itemText(i)
               << ui->cbLoggerModules->itemData(i, Qt::CheckStateRole).toInt();
    return snapshot;
}

void MainWindow::saveWindowSettings()
{
    // Every end of a session saves: the settings file is written only when something changed.
    const QByteArray snapshot = windowSettingsSnapshot();
    if (snapshot == m_savedWindowSettings)
        return;
    QSettings settings = appSettings();
    settings.setValue(QStringLiteral("loglevel"), ui->cbLogLevel->currentIndex());
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    settings.setValue(QStringLiteral("windowState"), saveState(0));
    QByteArray history;
    QDataStream stream(&history, QIODevice::WriteOnly);
    stream << m_commandHistory;
    settings.setValue(QStringLiteral("commandHistory"), QString::fromLatin1(history.toBase64()));
    settings.beginWriteArray(QStringLiteral("loglevel"), ui->cbLogLevel->count());
    for (int i = 0; i < ui->cbLogLevel->count(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("checked"),
                          ui->cbLogLevel->itemData(i, Qt::CheckStateRole).toInt());
    }
    settings.endArray();
    settings.beginGroup(QStringLiteral("logmodules"));
    settings.remove(QString());
    for (int i = 0; i < ui->cbLoggerModules->count(); ++i)
        settings.setValue(ui->cbLoggerModules->itemText(i),
                          ui->cbLoggerModules->itemData(i, Qt::CheckStateRole).toInt());
    settings.endGroup();
    settings.sync();
    // A write that failed is tried again next time.
    if (settings.status() == QSettings::NoError)
        m_savedWindowSettings = snapshot;
}

// ---- debug actions ----

// Told once the device has answered the read: a file only named is no journal saved.
void MainWindow::readDebugLog()
{
    ui->assertLogView->saveDebugJournal();
}

void MainWindow::onDebugExportAnswered(const QString &path, int saved, int damaged)
{
    if (saved > 0 && damaged == 0)
        MessageBoxU::information(tr("Debug log saved into %1").arg(path), tr("Info"));
    else if (saved > 0)
        MessageBoxU::warning(tr("Debug log saved into %1: entries saved: %2. Entries the device "
                                "sent damaged and not saved: %3.")
                                 .arg(path)
                                 .arg(saved)
                                 .arg(damaged),
                             tr("Info"));
    else if (damaged > 0)
        MessageBoxU::warning(tr("The debug journal could not be saved into %1: the device sent "
                                "its entries damaged.")
                                 .arg(path),
                             tr("Info"));
    else
        MessageBoxU::warning(
            tr("The device sent no debug journal entries: nothing was saved into %1").arg(path),
            tr("Info"));
}

void MainWindow::onDebugExportCut(const QString &path, bool received)
{
    if (received)
        MessageBoxU::warning(tr("The link to the device ended during the debug journal export: "
                                "%1 holds only the entries that had arrived")
                                 .arg(path),
                             tr("Info"));
    else
        MessageBoxU::warning(tr("The link to the device ended during the debug journal export: "
                                "nothing was saved into %1")
                                 .arg(path),
                             tr("Info"));
}

void MainWindow::restartDevice()
{
    if (m_restartAfterUpdate.isActive())
        return; // a restart is already on its way
    afterLeavingPages([this] { restartWithPagesLeft(); });
}

void MainWindow::restartWithPagesLeft()
{
    if (m_restartAfterUpdate.isActive())
        return;
    if (updateRunning()) {
        const auto answer = MessageBoxU::question(
            tr("The device is being updated. Stop updating and close the application?"),
            tr("Attention"), QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return;
        stopFirmwareUpdate();
        // The device needs a moment to leave its update before it takes the reboot.
        m_restartAfterUpdate.start();
        return;
    }
    finishRestart();
}

void MainWindow::finishRestart()
{
    rebootDevice();
    if (m_overmind)
        emit m_overmind->breakLoader();
    showTabQuietly(0);
}

void MainWindow::showAbout()
{
    auto *about = new AboutDialog(nullptr);
    about->setAttribute(Qt::WA_DeleteOnClose);
    if (m_overmind)
        m_overmind->registerDialog(about);
    connect(about, &AboutDialog::showDebugTab, this, [this] { setDebugHidden(false); });
    connect(about, &AboutDialog::hideDebugTab, this, [this] { setDebugHidden(true); });
    if (ModalAnswerer::isActive()) {
        ModalAnswerer::Request request;
        request.kind = QStringLiteral("dialog");
        request.title = about->windowTitle();
        ModalAnswerer::answer(request);
        delete about;
        return;
    }
    about->exec();
}

// ---- closing ----

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!std::exchange(m_pagesLeft, false)) {
        // Saves the questions wrote keep the window open until the device took them all.
        const bool quit = m_quitWhenClosed;
        const Leave leave = leavePages([this, quit] {
            m_pagesLeft = true;
            m_quitWhenClosed = quit;
            close();
            m_pagesLeft = false;
            m_quitWhenClosed = false;
        });
        if (leave != Leave::Now) {
            event->ignore();
            return;
        }
    }
    if (!confirmStopUpdate() || !confirmStopConfigWrite()) {
        event->ignore();
        return;
    }
    if (transportIsActive())
        logoutDevice();
    if (m_overmind)
        m_overmind->releaseDevice(true);
    saveWindowSettings();
    emit closeDialogs();
    event->accept();
    if (m_quitWhenClosed) {
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
        QTimer::singleShot(1000, QCoreApplication::instance(), [] { std::exit(0); });
    }
}

// Only a close the window accepted ends the program, now or once the device took the pages'
// saves: unsaved pages, a refused save or a running update keep it running.
void MainWindow::closeFromUdp()
{
    m_quitWhenClosed = true;
    close();
    m_quitWhenClosed = false;
}

// ---- device link steps ----

void MainWindow::sendKeepAlive()
{
    if (m_overmind && m_overmind->protocol())
        m_overmind->protocol()->sendToDevice(_SendRequestExtendLogout);
}

void MainWindow::logoutDevice()
{
    if (m_overmind && m_overmind->protocol())
        m_overmind->protocol()->logout();
}

void MainWindow::rebootDevice()
{
    if (m_overmind && m_overmind->protocol())
        m_overmind->protocol()->reboot();
}

void MainWindow::stopFirmwareUpdate()
{
    // The page's own Stop ends its road and tells the device.
    if (ui->onlineUpdateWidget->isRunning())
        ui->onlineUpdateWidget->onStopClicked();
    else if (m_overmind && m_overmind->protocol())
        m_overmind->protocol()->stopSensorUpdate();
}

void MainWindow::deactivateTransport()
{
    if (m_overmind && m_overmind->hidInterface())
        m_overmind->hidInterface()->deactivate();
}

bool MainWindow::transportHasDevices() const
{
    return m_overmind && m_overmind->hidInterface() &&
           !m_overmind->hidInterface()->deviceList().isEmpty();
}

bool MainWindow::transportIsActive() const
{
    return m_overmind && m_overmind->hidInterface() && m_overmind->hidInterface()->isActive();
}

void MainWindow::showSettingHint(const QString &text)
{
    BaseSettingsWidget::showHint(ui->lblSettingsHint, ui->line_3, text);
}
