/*
 * Lets a user load DMIA firmware containers from files, pick devices and parts in two tables, and
 * run an update, while keeping a time-stamped log and a status line. The controller's signals add,
 * refresh and remove device rows and clear the page on disconnect. A login wires the link's
 * firmware signals. The device model, parts model, timers and the m_pendingSteps object are shared
 * by these paths. clear() and resetFirmwareTables() return them to an idle, unticked state. Row
 * backgrounds carry the progress state: in progress, succeeded or failed.
 */
#include "update/OnlineUpdateWidget.h"

#include "app/ComboBoxDelegate.h"
#include "app/EditRights.h"
#include "app/FileChooser.h"
#include "app/MainWindow.h"
#include "app/MessageBoxU.h"
#include "app/Overmind.h"
#include "app/WriteGate.h"
#include "link/HIDInterface.h"
#include "link/Protocol.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"
#include "update/NetworkManager.h"
#include "update/Ui_OnlineUpdateWidget.h"
#include "update/UpdateManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTextEdit>
#include <QTime>

// The three backgrounds mark rows as in progress, succeeded or failed; refreshDeviceState compares
// a state cell against InProgressColor to spot a row under update.
const QColor OnlineUpdateWidget::InProgressColor(200, 200, 255);
const QColor OnlineUpdateWidget::SucceededColor(200, 255, 200);
const QColor OnlineUpdateWidget::FailedColor(255, 200, 200);

namespace {
Overmind *overmind()
{
    return Overmind::instance();
}

Protocol *protocol()
{
    // The link is reached through the controller and is null when there is none, so callers must
    // check it.
    return overmind() ? overmind()->protocol() : nullptr;
}

// Five captions, one per device-table column; their order has to match the column constants used
// to address the model.
QStringList deviceHeaders()
{
    return {OnlineUpdateWidget::tr("Device"), OnlineUpdateWidget::tr("hw"),
            OnlineUpdateWidget::tr("fw"), OnlineUpdateWidget::tr("State"),
            OnlineUpdateWidget::tr("Loaded")};
}

// The first column carries no caption.
QStringList partHeaders()
{
    return {QString(), OnlineUpdateWidget::tr("Type"), OnlineUpdateWidget::tr("Current version"),
            OnlineUpdateWidget::tr("Build"), OnlineUpdateWidget::tr("Loaded")};
}
} // namespace

// Both models and the network manager get no parent and are deleted by hand in the destructor;
// m_pendingSteps is parented to the widget.
OnlineUpdateWidget::OnlineUpdateWidget(QWidget *parent)
    : QWidget(parent), ui(new Ui_OnlineUpdateWidget), m_deviceModel(new QStandardItemModel),
      m_firmwareListModel(new QStandardItemModel), m_partsModel(new QStandardItemModel),
      m_networkManager(new NetworkManager), m_pendingSteps(new QObject(this))
{
    ui->setupUi(this);
    // These buttons stay disabled until a login enables Open and Check, or a loaded file enables
    // the rest.
    for (QPushButton *button : {ui->pbOnlyCompatible, ui->pbUpdate, ui->pbOpen, ui->pbCheck})
        button->setEnabled(false);
    // The online service stays out of sight; its client and setup remain usable in code.
    for (QPushButton *button : {ui->pbStop, ui->pbCheck, ui->pbOnlineCheckSetup})
        button->hide();
    buildTables();
    connectButtons();
    connect(m_networkManager, &NetworkManager::replyReceived, this,
            &OnlineUpdateWidget::onReplyReceived);
    connect(m_networkManager, &NetworkManager::jsonReceived, this,
            &OnlineUpdateWidget::onFirmwareListReceived);
    connect(m_networkManager, &NetworkManager::errorReceived, this,
            &OnlineUpdateWidget::onNetworkError);
    connect(m_networkManager, &NetworkManager::parsingError, this,
            &OnlineUpdateWidget::onParsingError);
    connect(m_networkManager, &NetworkManager::dmiaReceived, this,
            &OnlineUpdateWidget::onDmiaReceived);
    // A failed download is logged as "name: error" and still passed to countFinishedDownload, so a
    // failure also counts towards the finished downloads.
    connect(m_networkManager, &NetworkManager::downloadFailed, this,
            [this](const QString &name, const QString &error) {
                m_downloadFailures.append(tr("%1: %2").arg(name, error));
                countFinishedDownload();
            });
    connectController();
    // While active, the timer calls onEraseTick every 150 ms; clear() reads an active timer as an
    // update still running.
    m_eraseTimer.setInterval(150);
    connect(&m_eraseTimer, &QTimer::timeout, this, &OnlineUpdateWidget::onEraseTick);
    // Single shot: failHeldFirmware runs once when it expires, unless stopPendingSteps stops it
    // first.
    m_heldReadout.setSingleShot(true);
    connect(&m_heldReadout, &QTimer::timeout, this, &OnlineUpdateWidget::failHeldFirmware);
    m_senderHolder.setSender(this);
}

OnlineUpdateWidget::~OnlineUpdateWidget()
{
    delete ui;
    // ui is nulled before the rest of teardown, so send(), if it is reached now, sees null and
    // writes nothing.
    ui = nullptr;
    // Only the program's own download folder goes, never a folder a user chose.
    const QString downloaded = QSettings().value(QStringLiteral("downloadedPath")).toString();
    // Both sides go through cleanPath, so a trailing slash or ".." in the stored path does not
    // prevent the match.
    if (!downloaded.isEmpty() && QDir::cleanPath(downloaded) == downloadFolder() &&
        QFileInfo::exists(downloaded))
        QDir(downloaded).removeRecursively();
    // These objects have no Qt parent, so nothing else frees them.
    delete m_networkManager;
    delete m_deviceModel;
    delete m_firmwareListModel;
    delete m_partsModel;
}

QString OnlineUpdateWidget::downloadFolder()
{
    // A cache location of ".../cache" gives ".../cache/DMIA"; cleanPath normalises separators so
    // the destructor's comparison is exact.
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                           QStringLiteral("/DMIA"));
}

void OnlineUpdateWidget::buildTables()
{
    ui->lvFirmwares->setModel(m_firmwareListModel);
    ui->tvUpdate->setModel(m_deviceModel);
    // The Loaded column is edited through a combo box delegate owned by the widget.
    ui->tvUpdate->setItemDelegateForColumn(LoadedColumn, new ComboBoxDelegate(this));
    m_deviceModel->setHorizontalHeaderLabels(deviceHeaders());
    // Every column as wide as its caption and cells; the last one takes what is left.
    ui->tvUpdate->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(m_deviceModel, &QStandardItemModel::itemChanged, this,
            &OnlineUpdateWidget::onItemChanged);
    // A double click flips the tick only on the Device cell; clicks on the other columns are
    // ignored.
    connect(ui->tvUpdate, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.column() == DeviceColumn)
            toggleCheck(m_deviceModel->item(index.row(), DeviceColumn));
    });

    ui->tvMasters->setModel(m_partsModel);
    m_partsModel->setHorizontalHeaderLabels(partHeaders());
    // Columns 1 to 3 fit their contents; columns 0 and 4 keep the header's default mode.
    for (int section : {1, 2, 3})
        ui->tvMasters->horizontalHeader()->setSectionResizeMode(section,
                                                                QHeaderView::ResizeToContents);
    connect(m_partsModel, &QStandardItemModel::itemChanged, this,
            &OnlineUpdateWidget::onMasterItemChanged);
    // Base parts are never toggled, and other parts only while their tick is enabled; setStopped
    // disables the tick of a failed part.
    connect(ui->tvMasters, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.column() != TypeColumn || isBasePart(index.row()))
            return;
        QStandardItem *check = m_partsModel->item(index.row(), CheckColumn);
        if (check && check->isEnabled())
            toggleCheck(check);
    });
}

void OnlineUpdateWidget::toggleCheck(QStandardItem *item)
{
    if (!item)
        return;
    // Checked and partially checked both become Unchecked; only Unchecked becomes Checked.
    item->setCheckState(item->checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
}

void OnlineUpdateWidget::connectButtons()
{
    // An update erases and writes the device.
    EditRights::markChanging(ui->pbUpdate);
    connect(ui->pbCheck, &QPushButton::clicked, this, &OnlineUpdateWidget::checkOnline);
    connect(ui->pbOnlineCheckSetup, &QPushButton::clicked, this,
            &OnlineUpdateWidget::openOnlineSetup);
    connect(ui->pbOpen, &QPushButton::clicked, this, &OnlineUpdateWidget::openFirmwareFile);
    connect(ui->pbUpdate, &QPushButton::clicked, this, &OnlineUpdateWidget::onUpdateClicked);
    connect(ui->pbStop, &QPushButton::clicked, this, &OnlineUpdateWidget::onStopClicked);
    connect(ui->pbOnlyCompatible, &QPushButton::toggled, this,
            &OnlineUpdateWidget::onOnlyCompatible);
    connect(ui->pbSelectAll, &QPushButton::clicked, this, &OnlineUpdateWidget::onSelectAll);
    connect(ui->pbDeselectAll, &QPushButton::clicked, this, &OnlineUpdateWidget::onDeselectAll);
    connect(ui->pbOnlyDeprecated, &QPushButton::clicked, this,
            &OnlineUpdateWidget::onOnlyDeprecated);
}

void OnlineUpdateWidget::connectController()
{
    Overmind *controller = overmind();
    // Without a controller no signal is wired, and the page stays as built.
    if (!controller)
        return;
    connect(controller, &Overmind::loginSuccessful, this, &OnlineUpdateWidget::onLoginSuccessful);
    connect(controller, &Overmind::ready, this, &OnlineUpdateWidget::createUpdateManager);
    connect(controller, &Overmind::endInitSettings, this, &OnlineUpdateWidget::showDeviceInfo);
    connect(controller, &Overmind::disconnected, this, [this] {
        clear();
        // Nothing of the device that went stays on show.
        ui->showNoDeviceInfo();
    });
    connect(controller, &Overmind::newSensorConnected, this,
            &OnlineUpdateWidget::onNewSensorConnected);
    // A lost sensor always gets its state text rewritten; one back in touch keeps the text of a
    // row still marked in progress.
    connect(controller, &Overmind::sensorLost, this,
            [this](Sensor::SPtr sensor) { refreshDeviceState(sensor, false); });
    connect(controller, &Overmind::sensorGotInTouch, this,
            [this](Sensor::SPtr sensor) { refreshDeviceState(sensor, true); });
    connect(controller, &Overmind::updateDefaultMacAddress, this, [this](int number) {
        ui->lblSerial->setText(tr("Serial number: <b>%1</b>").arg(number));
    });
    connect(controller, &Overmind::lockSettingsChanged, this,
            &OnlineUpdateWidget::onLockSettingsChanged);
}

// ---- log, status, blocking ----

void OnlineUpdateWidget::send(const QString &text)
{
    // Empty text is ignored. Each entry gets a time prefix and three spaces, e.g. "14:03:07.125
    // File loading...". The extra newline leaves a blank line between entries.
    if (text.isEmpty() || !ui)
        return;
    ui->teNotify->append(QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz")) +
                         QStringLiteral("   ") + text + QLatin1Char('\n'));
}

void OnlineUpdateWidget::Notify(const QString &text)
{
    // Notify only forwards to send.
    send(text);
}

void OnlineUpdateWidget::setStatus(const QString &text)
{
    // The status label and the log get the same text.
    ui->lblStatus->setText(text);
    send(text);
}

void OnlineUpdateWidget::setJournalBlocked(bool blocked)
{
    // Does nothing when there is no controller or no main window.
    if (overmind() && overmind()->mainWindow())
        overmind()->mainWindow()->setJournalBlocked(blocked);
}

// The tables first: Update follows only the ticks of an enabled table.
void OnlineUpdateWidget::setBlocked(bool blocked)
{
    ui->tvUpdate->setEnabled(!blocked);
    ui->tvMasters->setEnabled(!blocked);
    // On unblocking, Update's state is recomputed from the ticks instead of being re-enabled
    // outright.
    if (!blocked) {
        updateUpdateButtonState();
        return;
    }
    // Blocking disables Update and the three selection buttons; Open and the other buttons are
    // left as they are.
    for (QPushButton *button :
         {ui->pbUpdate, ui->pbSelectAll, ui->pbDeselectAll, ui->pbOnlyDeprecated})
        button->setEnabled(false);
}

// Update follows the ticks: a row a road left ticked and enabled is run by the next press.
void OnlineUpdateWidget::resetUpdateControls()
{
    // Stop hidden and Update shown is the idle layout; clear() takes a visible Stop button as a
    // sign of a running update.
    ui->pbStop->hide();
    ui->pbUpdate->show();
    updateUpdateButtonState();
    for (QPushButton *button : {ui->pbOpen, ui->pbCheck, ui->pbOnlineCheckSetup})
        button->setEnabled(true);
    ui->pbProgress->setValue(0);
}

// The lock's words stand over an idle page's status and give it back on unlock; a running
// road's status stays, as its next step kept back says why it ended.
void OnlineUpdateWidget::onLockSettingsChanged()
{
    // The page's enabled state is settled first, and the status text afterwards.
    followSettingsLock();
    const QString shown = ui->lblStatus->text();
    if (isSettingsLocked()) {
        if (isRunning())
            return;
        // The current status is saved only when it is not already the lock text, so a repeated
        // lock signal does not save the lock message as the text to restore.
        if (shown != lockedSettingsText())
            m_statusUnderLock = shown;
        ui->lblStatus->setText(lockedSettingsText());
        return;
    }
    // The saved status comes back only if the label still shows the lock text; anything written
    // meanwhile stays.
    if (shown == lockedSettingsText())
        ui->lblStatus->setText(m_statusUnderLock);
    m_statusUnderLock.clear();
}

// A running update stays stoppable under the lock: its next erase, image or install is kept
// back and ends it, and the page greys then.
void OnlineUpdateWidget::followSettingsLock()
{
    // Enabled when unlocked, or when locked but an update is running.
    setEnabled(!isSettingsLocked() || isRunning());
}

bool OnlineUpdateWidget::isSettingsLocked()
{
    // With no controller the settings count as unlocked.
    return overmind() && !overmind()->isSettingsUnlocked();
}

QString OnlineUpdateWidget::lockedSettingsText()
{
    return tr("Changing settings is only available when all sections are untaken");
}

// A firmware command kept back while the settings are locked: the lock is what held it.
bool OnlineUpdateWidget::keptBackByLock(quint16 code)
{
    // True only for commandClosed while WriteGate reports a settings refusal; any other code is a
    // real failure.
    return code == Protocol::commandClosed && !WriteGate::settingsRefusal().isEmpty();
}

// ---- login, clearing ----

void OnlineUpdateWidget::onLoginSuccessful()
{
    // In viewing mode, Open and Check stay disabled.
    if (overmind() && !overmind()->isViewingMode()) {
        ui->pbOpen->setEnabled(true);
        ui->pbCheck->setEnabled(true);
    }
    if (Protocol *link = protocol()) {
        // Every earlier link connection to this widget is dropped first, so a repeated login does
        // not connect each signal twice and run its handler twice.
        disconnect(link, nullptr, this, nullptr);
        // Error codes are passed on as quint16, the same form keptBackByLock takes.
        connect(link, &Protocol::flashErased, this,
                [this](e_m_err code) { onFlashErased(quint16(code)); });
        connect(link, &Protocol::writeFirmwareCodeError, this,
                [this](e_m_err code) { onFirmwareWriteRefused(quint16(code)); });
        connect(link, &Protocol::firmwareVersion, this, &OnlineUpdateWidget::onFwVersionUpdated);
        connect(link, &Protocol::sensorDelete, this,
                [this](quint16 number) { removeDeviceRow(number); });
        connect(link, &Protocol::updateStatus, this,
                qOverload<const s_FW_UPDATE_STATUS &>(&OnlineUpdateWidget::onUpdateStatus));
    }
    // Clearing after the wiring means each login starts with empty tables and an empty log.
    clear();
}

// A disconnection also ends whatever the update was waiting for.
void OnlineUpdateWidget::stopPendingSteps()
{
    forgetAwaitedReports();
    // Both timers stop, so no erase tick and no held-firmware failure fires after the
    // disconnection.
    m_eraseTimer.stop();
    m_heldReadout.stop();
    m_answerWait->cancel();
    // Deleting the object also deletes its children and cuts every connection that uses it as
    // receiver or context; a fresh object parented to the widget takes its place for later steps.
    delete m_pendingSteps;
    m_pendingSteps = new QObject(this);
    dropRoadSteps();
    if (overmind() && overmind()->hidInterface())
        disconnect(overmind()->hidInterface(), nullptr, this, nullptr);
}

void OnlineUpdateWidget::clear()
{
    // Read before stopPendingSteps stops the timer and resetUpdateControls hides Stop; read
    // afterwards, it would always be false.
    const bool wasRunning = !ui->pbStop->isHidden() || m_eraseTimer.isActive();
    stopPendingSteps();
    m_updateManager.reset();
    m_currentFirmware.reset();
    m_runningPart.clear();
    m_publishedTexts.clear();
    m_firmwareListModel->removeRows(0, m_firmwareListModel->rowCount());
    m_deviceModel->removeRows(0, m_deviceModel->rowCount());
    m_partsModel->removeRows(0, m_partsModel->rowCount());
    ui->teNotify->clear();
    ui->lblStatus->clear();
    m_statusUnderLock.clear();
    m_failedParts.clear();
    // What another session's communicator held says nothing of this one's.
    forgetHeldFirmware();
    resetUpdateControls();
    followSettingsLock();
    // Only a running update lifts the controller's updating flag and the journal block, so an idle
    // clear leaves both untouched.
    if (wasRunning) {
        if (overmind())
            overmind()->setUpdating(false);
        setJournalBlocked(false);
    }
}

// ---- device rows ----

QString OnlineUpdateWidget::deviceStateText(const Sensor::SPtr &sensor) const
{
    PartitionModel *model = overmind() ? overmind()->partitionModel() : nullptr;
    if (model) {
        const Partition *partition = model->partition(sensor->partition());
        // A sensor whose partition is in main state 16 or 21 shows Locked, ahead of its connection
        // state; with no model or partition, the connection state alone decides.
        if (partition && (partition->mainState() == 16 || partition->mainState() == 21))
            return tr("Locked");
    }
    return sensor->isInTouch() ? tr("Connected") : tr("Disconnected");
}

int OnlineUpdateWidget::findDeviceRow(const Sensor::SPtr &sensor) const
{
    if (!sensor)
        return -1;
    // Sensor id 0 of type "X" gives "1. X"; rows are found by this exact text, so the first row
    // with the same label wins.
    const QString label = QStringLiteral("%1. %2").arg(sensor->id() + 1).arg(sensor->typeName());
    for (int row = 0; row < m_deviceModel->rowCount(); ++row) {
        const QStandardItem *item = m_deviceModel->item(row, DeviceColumn);
        if (item && item->text() == label)
            return row;
    }
    return -1;
}

int OnlineUpdateWidget::rowForDevice(int number) const
{
    for (int row = 0; row < m_deviceModel->rowCount(); ++row) {
        const QStandardItem *item = m_deviceModel->item(row, DeviceColumn);
        if (!item)
            continue;
        bool ok = false;
        // Device numbers are zero-based and labels one-based: number 4 matches a row starting "5.
        // ". A label whose prefix is not a number fails toInt and is skipped.
        const int shown = item->text().section(QStringLiteral(". "), 0, 0).toInt(&ok);
        if (ok && shown == number + 1)
            return row;
    }
    return -1;
}

Sensor::SPtr OnlineUpdateWidget::sensorOfRow(int row) const
{
    const QStandardItem *item = m_deviceModel->item(row, DeviceColumn);
    // addDeviceRow stores the sensor under UserRole; a missing item gives an empty pointer.
    return item ? item->data(Qt::UserRole).value<Sensor::SPtr>() : Sensor::SPtr();
}

void OnlineUpdateWidget::onNewSensorConnected(Sensor::SPtr sensor)
{
    // Null sensors, viewing mode and sensors that already have a row are ignored, so repeated
    // signals add no duplicate rows.
    if (!sensor || (overmind() && overmind()->isViewingMode()) || findDeviceRow(sensor) >= 0)
        return;
    addDeviceRow(sensor);
}

void OnlineUpdateWidget::addDeviceRow(const Sensor::SPtr &sensor)
{
    QList<QStandardItem *> row;
    auto *device =
        new QStandardItem(QStringLiteral("%1. %2").arg(sensor->id() + 1).arg(sensor->typeName()));
    // Only selectable: the row is neither tickable nor enabled until refreshDeviceRow adds those
    // flags.
    device->setFlags(Qt::ItemIsSelectable);
    device->setCheckState(Qt::Unchecked);
    device->setData(QVariant::fromValue(sensor), Qt::UserRole);
    row << device;
    for (const QString &text :
         {sensor->hardwareVersionText(), sensor->firmwareVersionText(), deviceStateText(sensor)}) {
        auto *cell = new QStandardItem(text);
        cell->setFlags(Qt::ItemIsSelectable);
        row << cell;
    }
    auto *loaded = new QStandardItem();
    // The Loaded cell starts disabled, and refreshDeviceRow makes the device tickable only once
    // this cell is enabled.
    loaded->setEnabled(false);
    row << loaded;
    m_deviceModel->appendRow(row);
    connectRowRefresh(sensor);
}

void OnlineUpdateWidget::connectRowRefresh(const Sensor::SPtr &sensor)
{
    // A weak pointer keeps the connection from holding the sensor alive; once the sensor is gone,
    // lock() gives null and findDeviceRow returns -1.
    std::weak_ptr<Sensor> weak = sensor;
    connect(
        sensor.get(), &Sensor::statusUpdated, this, [this, weak] { refreshDeviceRow(weak.lock()); },
        Qt::UniqueConnection);
}

void OnlineUpdateWidget::disconnectRowRefresh(const Sensor::SPtr &sensor)
{
    if (sensor)
        disconnect(sensor.get(), &Sensor::statusUpdated, this, nullptr);
}

void OnlineUpdateWidget::refreshDeviceRow(const Sensor::SPtr &sensor)
{
    const int row = findDeviceRow(sensor);
    if (row < 0)
        return;
    const QString state = deviceStateText(sensor);
    m_deviceModel->item(row, FwColumn)->setText(sensor->firmwareVersionText());
    m_deviceModel->item(row, StateColumn)->setText(state);
    QStandardItem *check = m_deviceModel->item(row, DeviceColumn);
    // A Locked row loses its tick and its checkable and enabled flags. Other rows become tickable
    // only when their Loaded cell is enabled; otherwise their flags are left untouched.
    if (state == tr("Locked")) {
        check->setCheckState(Qt::Unchecked);
        check->setFlags(Qt::ItemIsSelectable);
    } else if (m_deviceModel->item(row, LoadedColumn)->isEnabled()) {
        check->setFlags(check->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    }
}

void OnlineUpdateWidget::refreshDeviceState(const Sensor::SPtr &sensor, bool keepInProgress)
{
    const int row = findDeviceRow(sensor);
    if (row < 0)
        return;
    QStandardItem *state = m_deviceModel->item(row, StateColumn);
    // The text is kept only when asked and the background is InProgressColor with a real brush; a
    // default QBrush has NoBrush style, so a plain cell is never taken as in progress.
    if (keepInProgress && state->background().color() == InProgressColor &&
        state->background().style() != Qt::NoBrush)
        return;
    state->setText(deviceStateText(sensor));
}

void OnlineUpdateWidget::removeDeviceRow(quint16 number)
{
    const int row = rowForDevice(number);
    // An unknown number leaves the table unchanged.
    if (row >= 0)
        m_deviceModel->removeRow(row);
}

// ---- loading containers ----

void OnlineUpdateWidget::openFirmwareFile()
{
    ui->pbOnlyCompatible->setChecked(false);
    // Buttons are disabled while the dialog is open; resetUpdateControls at the end re-enables
    // Open and the rest even when the dialog is cancelled.
    for (QPushButton *button :
         {ui->pbOnlyCompatible, ui->pbUpdate, ui->pbCheck, ui->pbOnlineCheckSetup, ui->pbOpen})
        button->setEnabled(false);
    QSettings settings;
    // Linux file systems tell letter case apart; containers come named either way.
    const QStringList files =
        FileChooser::openFileNames(this, tr("Please, select firmware file"),
                                   settings.value(QStringLiteral("lastFirmwarePath")).toString(),
                                   QStringLiteral("*.[dD][mM][iI][aA]"));
    // A cancelled dialog leaves the tables as they were.
    if (!files.isEmpty()) {
        resetFirmwareTables();
        settings.setValue(QStringLiteral("lastFirmwarePath"),
                          QFileInfo(files.first()).absoluteFilePath());
        ui->lblStatus->setText(tr("File loading..."));
        QList<pDMIA> containers;
        // A read error stops at the failing file; containers read before it are still published.
        try {
            for (const QString &file : files) {
                // The extension is checked again without regard to case, so "fw.Dmia" is read and
                // other files are skipped silently.
                if (file.right(5).toUpper() == QLatin1String(".DMIA"))
                    containers += DMIA::readAll(file, false);
            }
        } catch (const dmia_exception &error) {
            MessageBoxU::critical(error.message, tr("Failed to read dmia file"));
        }
        for (QPushButton *button :
             {ui->pbOnlyCompatible, ui->pbSelectAll, ui->pbDeselectAll, ui->pbOnlyDeprecated})
            button->setEnabled(true);
        publishFirmwares(containers);
        ui->teNotify->clear();
        // The count is the number of containers read, not of files chosen.
        setStatus(tr("%1 firmwares loaded from file").arg(containers.size()));
    }
    resetUpdateControls();
}

// Nothing of an earlier load may stay tickable or be uploaded.
void OnlineUpdateWidget::resetFirmwareTables()
{
    m_publishedTexts.clear();
    m_firmwareListModel->removeRows(0, m_firmwareListModel->rowCount());
    ui->pbProgress->setValue(0);
    ui->lblStatus->clear();
    // Every device row is unticked, has its state text recomputed and both Loaded data roles
    // cleared, and has all cells disabled with the default background.
    for (int row = 0; row < m_deviceModel->rowCount(); ++row) {
        const Sensor::SPtr sensor = sensorOfRow(row);
        m_deviceModel->item(row, DeviceColumn)->setCheckState(Qt::Unchecked);
        // A locked device stays locked whatever is loaded: its row is not ticked.
        m_deviceModel->item(row, StateColumn)
            ->setText(sensor ? deviceStateText(sensor) : tr("Disconnected"));
        QStandardItem *loaded = m_deviceModel->item(row, LoadedColumn);
        loaded->setText(QString());
        loaded->setData(QVariant(), Qt::UserRole);
        loaded->setData(QVariant(), Qt::UserRole + 1);
        for (int column = 0; column < m_deviceModel->columnCount(); ++column) {
            QStandardItem *item = m_deviceModel->item(row, column);
            item->setEnabled(false);
            item->setBackground(QBrush());
        }
    }
    // In the parts table, backgrounds are cleared and cells after CheckColumn re-enabled. Non-base
    // rows are unticked and made non-checkable; base rows keep their tick.
    for (int row = 0; row < m_partsModel->rowCount(); ++row) {
        for (int column = 0; column < m_partsModel->columnCount(); ++column) {
            QStandardItem *item = m_partsModel->item(row, column);
            if (!item)
                continue;
            item->setBackground(QBrush());
            if (column > CheckColumn)
                item->setEnabled(true);
        }
        QStandardItem *check = m_partsModel->item(row, CheckColumn);
        if (check && !isBasePart(row)) {
            check->setCheckState(Qt::Unchecked);
            check->setFlags(Qt::ItemIsSelectable);
        }
        if (QStandardItem *loaded = m_partsModel->item(row, LoadedColumn)) {
            loaded->setText(QString());
            loaded->setData(QStringList(), Qt::UserRole);
            loaded->setData(QVariant(), Qt::UserRole + 1);
        }
    }
    // The selection is cleared and both views repainted, so no stale highlight remains.
    ui->tvUpdate->selectionModel()->clear();
    ui->tvUpdate->viewport()->update();
    ui->tvMasters->viewport()->update();
    updateUpdateButtonState();
}

// ---- row states ----

QString OnlineUpdateWidget::partName(int row) const
{
    const QStandardItem *item = m_partsModel->item(row, TypeColumn);
    return item ? item->text() : QString();
}

bool OnlineUpdateWidget::isBasePart(int row) const
{
    // A row counts as base when its Type text contains the translated word, so the check follows
    // the current translation.
    return partName(row).contains(tr("base"));
}

void OnlineUpdateWidget::setInProgress(const QString &name, bool inProgress)
{
    // Acts on every row with that name; ending progress paints SucceededColor, so this call also
    // marks success.
    for (int row = 0; row < m_partsModel->rowCount(); ++row) {
        if (partName(row) != name)
            continue;
        for (int column = 0; column < m_partsModel->columnCount(); ++column) {
            if (QStandardItem *item = m_partsModel->item(row, column)) {
                item->setEnabled(!inProgress);
                item->setBackground(inProgress ? InProgressColor : SucceededColor);
            }
        }
    }
}

// A failed part is re-enabled and coloured red, and its tick is cleared and disabled, so the
// double-click handler cannot tick it again.
void OnlineUpdateWidget::setStopped(const QString &name)
{
    for (int row = 0; row < m_partsModel->rowCount(); ++row) {
        if (partName(row) != name)
            continue;
        for (int column = 0; column < m_partsModel->columnCount(); ++column) {
            if (QStandardItem *item = m_partsModel->item(row, column)) {
                item->setEnabled(true);
                item->setBackground(FailedColor);
            }
        }
        if (QStandardItem *check = m_partsModel->item(row, CheckColumn)) {
            check->setCheckState(Qt::Unchecked);
            check->setEnabled(false);
        }
    }
}

void OnlineUpdateWidget::setRowColor(int row, const QBrush &brush)
{
    // Colours a whole device row; a default QBrush clears it.
    for (int column = 0; column < m_deviceModel->columnCount(); ++column)
        if (QStandardItem *item = m_deviceModel->item(row, column))
            item->setBackground(brush);
}

void OnlineUpdateWidget::setRowEnabled(int row, bool enabled)
{
    // Works on the parts table, not the device table.
    for (int column = 0; column < m_partsModel->columnCount(); ++column)
        if (QStandardItem *item = m_partsModel->item(row, column))
            item->setEnabled(enabled);
}
