#include "app/Overmind.h"

#include "app/DialogPlacement.h"
#include "app/Logger.h"
#include "app/LoginWidget.h"
#include "app/MainWindow.h"
#include "app/MessageBoxU.h"
#include "app/SelectKorvel.h"
#include "app/WaitForm.h"
#include "app/WindowGate.h"
#include "app/WriteGate.h"
#include "journal/PowerStatusIsp0.h"
#include "journal/PowerStatusIsp1.h"
#include "journal/PowerStatusIsp2.h"
#include "link/HIDInterface.h"
#include "link/LoginAnswer.h"
#include "link/Protocol.h"
#include "pages/comms/EthernetSettings.h"
#include "pages/comms/WirelessSettings.h"
#include "pages/radio/SelectRetranslator.h"
#include "pages/settings/ObjectSettings.h"
#include "radio/DeviceTypes.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"
#include "radio/Sensor.h"

#include <QDebug>
#include <QMetaType>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace {
Overmind *s_overmind = nullptr;
} // namespace

Overmind::Overmind(QObject *parent) : QObject(parent)
{
    s_overmind = this;
    m_usersStageTimer.setSingleShot(true);
    m_secondPassTimer.setSingleShot(true);
    // Coarse timers may fire up to 5% early; the stages keep their order and spacing.
    m_usersStageTimer.setTimerType(Qt::PreciseTimer);
    m_secondPassTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_usersStageTimer, &QTimer::timeout, this, &Overmind::runUsersStage);
    connect(&m_secondPassTimer, &QTimer::timeout, this, &Overmind::runSecondPassStage);
    m_firmwareAnswerLimit.setSingleShot(true);
    connect(&m_firmwareAnswerLimit, &QTimer::timeout, this, &Overmind::onFirmwareAnswerLate);
}

Overmind::~Overmind()
{
    deleteModels();
    // The transport stops and joins its tasks before anything they use goes away.
    delete m_hid;
    m_hid = nullptr;
    delete m_loginWidget;
    delete m_waitForm;
    delete m_deviceChooser;
    if (s_overmind == this)
        s_overmind = nullptr;
}

LoginWidget *Overmind::loginWidget() const
{
    return m_loginWidget;
}

Overmind *Overmind::instance()
{
    return s_overmind;
}

bool Overmind::canEdit() const
{
    if (m_viewingMode)
        return true;
    return m_loginWidget && m_loginWidget->accessLevel() >= 2;
}

void Overmind::onChangeRefused(quint8, const QString &reason)
{
    // A write-in sums up what it could not write at its end.
    if (!m_configWriteRunning)
        tellRefusal(reason);
}

// One box per attempt: the burst of commands one click keeps back is one refusal to the
// user, and a refusal while the box is open adds no second one.
void Overmind::tellRefusal(const QString &reason)
{
    if (m_changeRefusalOpen)
        return;
    m_changeRefusalOpen = true;
    MessageBoxU::warning(reason, MessageBoxU::tr("Warning"));
    // Refusals of the same attempt still queued behind the box are not a new attempt.
    QTimer::singleShot(0, this, [this] { m_changeRefusalOpen = false; });
}

bool Overmind::hasDevices() const
{
    return m_hid && m_hid->hasDevices();
}

double Overmind::temperature() const
{
    if (m_powerStatusIsp0)
        return m_powerStatusIsp0->temperature();
    if (m_powerStatusIsp1)
        return m_powerStatusIsp1->temperature();
    if (m_powerStatusIsp2)
        return m_powerStatusIsp2->temperature();
    return 0.0;
}

void Overmind::setTakeDelay(quint16 delay)
{
    m_takeDelay = delay;
    emit takeDelayUpdated(delay);
}

void Overmind::setRadioState(RadioState state)
{
    m_radioState = state;
    emit radioStateChanged(state);
}

void Overmind::setDefaultMacAddress(int address)
{
    m_defaultMacAddress = address;
    emit updateDefaultMacAddress(address);
}

void Overmind::forgetDefaultMac()
{
    m_defaultMacText.clear();
    m_defaultMacAddress = 0;
}

void Overmind::setSettingsLocked(bool locked)
{
    m_settingsLocked = locked;
    emit lockSettingsChanged();
}

void Overmind::registerDialog(QWidget *dialog)
{
    connect(this, &Overmind::disconnected, dialog, &QWidget::close);
    connect(this, &Overmind::viewedFileLeft, dialog, &QWidget::close);
    if (m_mainWindow)
        DialogPlacement::centreWhenShown(dialog, m_mainWindow);
}

void Overmind::registerDialog(QWidget *dialog, const Sensor::SPtr &device)
{
    registerDialog(dialog);
    WindowGate::follow(dialog, device);
}

void Overmind::showRepeaterSelectDialog(quint8 sensorId)
{
    if (m_viewingMode || m_repeaterDialog)
        return;
    auto *dialog = new SelectRetranslator(sensorId);
    registerDialog(dialog, m_partitionModel ? m_partitionModel->sensor(sensorId) : nullptr);
    m_repeaterDialog = dialog;
    dialog->show();
}

void Overmind::addImportedUserName(const QString &name, int list)
{
    if (list == 0 || list == 1)
        m_importedUserNames[list].append(name);
}

void Overmind::setMainWindow(MainWindow *window)
{
    if (!QMetaType::type("RadioState"))
        qRegisterMetaType<RadioState>("RadioState");
    m_mainWindow = window;
    init();
    connect(window, &MainWindow::toggleConfig, this, &Overmind::onToggleConfig);
    onInitOvermid();
    if (m_viewingMode)
        openLoadedConfig();
}

void Overmind::init()
{
    m_hid = new HIDInterface();
    m_protocol = new Protocol(m_hid, this);
    // A viewed file takes nothing of the device until a login is granted: the link opened for
    // a login attempt brings the login's answer only.
    connect(m_hid, &HIDInterface::messageReceived, m_protocol, [this](const QByteArray &message) {
        if (m_viewingMode && !isLoginAnswer(message)) {
            logDebug(this, QStringLiteral("A message of the device dropped: no login granted"));
            return;
        }
        m_protocol->onMessageReceived(message);
    });
    connect(m_hid, &HIDInterface::connected, this, &Overmind::onConnect);
    connect(m_hid, &HIDInterface::connected, this, &Overmind::deviceFound);
    connect(m_hid, &HIDInterface::disconnected, this, &Overmind::onDisconnect);
    connect(m_hid, &HIDInterface::findAnyDevices, this, &Overmind::onFindAnyDevices);
    connect(m_protocol, &Protocol::loginRequired, this, &Overmind::onLoginRequired);
    connect(m_protocol, &Protocol::firmwareVersion, this, &Overmind::onFirmwareVersion);
    connect(m_protocol, &Protocol::errorOccurred, this, &Overmind::onDeviceError);
    connect(
        m_protocol, &Protocol::writeRefused, this,
        [this](quint8, quint16 code, quint16, const QString &subject, const QString &deviceText) {
            if (Protocol::isLostOnLink(code) || code == Protocol::unreadBlock)
                onWriteNotDelivered(code, subject, deviceText);
            // A command kept back for the rights or a closed partition has its own box.
            else if (!Protocol::isKeptBack(code) || m_configWriteRunning)
                onWriteRefused(subject, deviceText);
        });
    connect(m_protocol, &Protocol::blockUnreadable, this, &Overmind::onBlockUnreadable);
    // Queued: told once the read has ended on the main window.
    connect(m_protocol, &Protocol::fullReadIncomplete, this, &Overmind::tellIncompleteRead,
            Qt::QueuedConnection);
    m_protocol->setChangePermission([this] { return mayChangeDevice(); });
    m_protocol->setCommandCheck([this](quint8 operation, quint16 id, const QByteArray &payload) {
        const QString refusal = WriteGate::commandRefusal(operation, id, payload);
        // A write-in that got a change through has changed the device, whatever stops it later.
        if (refusal.isEmpty() && m_configWriteRunning)
            m_writeInChangedDevice = true;
        return refusal;
    });
    // Queued: the box must not open inside the page call that tried to send.
    connect(m_protocol, &Protocol::changeRefused, this, &Overmind::onChangeRefused,
            Qt::QueuedConnection);
    connect(m_protocol, &Protocol::sessionEnded, this, &Overmind::onSessionEnded);
    connect(m_protocol, &Protocol::loginStatus, this,
            [this](LoginStatus_t status, quint8 user, userAccessType_t level) {
                onLoginResult(status, user, level);
            });
    connect(m_protocol, &Protocol::deviceStatus, this, &Overmind::onDeviceStatus);
    connect(m_protocol, &Protocol::settingsVersionsReveived, this,
            &Overmind::checkSettingsVersions);
    connect(m_protocol, &Protocol::dateTimeData, this, &Overmind::checkDeviceTime);
    connect(&m_keepAliveTimer, &QTimer::timeout, this, &Overmind::sendKeepAlive);
}

void Overmind::onInitOvermid()
{
    m_ethernetSettings = nullptr;
    m_objectSettings = nullptr;
    m_deviceSettings = nullptr;
    m_beeperSettings = nullptr;
    m_ledsSettings = nullptr;
    m_iButtonConfig = nullptr;
    m_dateTimeSettings = nullptr;
    m_wirelessSettings = nullptr;
    m_directionSettings = nullptr;
    m_gsmSettings = nullptr;
    m_debugSettings = nullptr;
    m_powerStatusIsp0 = nullptr;
    m_powerStatusIsp1 = nullptr;
    m_powerStatusIsp2 = nullptr;
    m_iButtonModel = nullptr;
    m_journal = nullptr;
    m_userModel = nullptr;
    m_partitionModel = nullptr;
    // The login dialog and the wait window are kept: one of each exists for the run.
    emit connected();
}

void Overmind::onToggleConfig(bool on)
{
    logDebug(this, QStringLiteral("Config: %1")
                       .arg(on ? QStringLiteral("enabled") : QStringLiteral("disabled")));
    if (m_protocol)
        m_protocol->enableConfig(on);
}

// ---- settings lock and minimum take delay ----

// A configuration is loaded only while no partition is taken at the device; the refusal names
// what stands in the way and how to get past it. Empty when nothing does.
QString Overmind::lockRefusal() const
{
    if (m_viewingMode)
        return QString();
    QStringList locked;
    for (int slot = 0; m_partitionModel && slot < m_deviceInfo.partitionCount(); ++slot) {
        const Partition *partition = m_partitionModel->partition(uchar(slot));
        if (partition && DeviceInfo::isPartitionTaken(partition->state()))
            locked << QStringLiteral("%1. %2").arg(partition->number()).arg(partition->jsonKey());
    }
    if (locked.isEmpty())
        return QString();
    return tr("The configuration cannot be loaded while partitions are locked: "
              "%1. Unlock them on the Devices tab and load the configuration "
              "again.")
        .arg(locked.join(QLatin1String(", ")));
}

bool Overmind::lockCheck()
{
    const QString refusal = lockRefusal();
    if (refusal.isEmpty())
        return true;
    MessageBoxU::critical(refusal, tr("Configuration loading"));
    return false;
}

void Overmind::storeMinimumTakeDelay(quint16 delay)
{
    m_minimumTakeDelay = delay;
    if (m_objectSettings)
        m_objectSettings->decideTakeDelayRaise();
}

void Overmind::raiseTakeDelayIfDue()
{
    if (m_objectSettings)
        m_objectSettings->raiseTakeDelayIfDue();
}

void Overmind::raiseTakeDelayThen(quint16 delay, const std::function<void()> &afterTaken)
{
    // Set in the record first: the object page, hearing of the new delay, finds nothing more
    // to write.
    if (m_objectSettings) {
        m_objectSettings->setTakeDelay(delay);
        m_objectSettings->storeThen(afterTaken);
    }
    setTakeDelay(delay);
    if (!m_objectSettings)
        afterTaken();
}

void Overmind::setMinimumTakeDelay()
{
    if (m_objectSettings && m_wirelessSettings)
        m_objectSettings->setMinimumTakeDelay(m_wirelessSettings->connectionInterval());
}

void Overmind::resetMinimumTakeDelay()
{
    if (!m_partitionModel)
        return;
    int delay = 5;
    const QList<Sensor::SPtr> sensors = m_partitionModel->sensors();
    for (const Sensor::SPtr &sensor : sensors) {
        if (!sensor || sensor->id() >= m_deviceInfo.maxSensors())
            continue;
        const Partition *partition = m_partitionModel->partition(sensor->partition());
        if ((!partition || partition->takeDelayEnabled()) && isEnergySavingType(sensor->type()) &&
            sensor->energySavingMode() == 1) {
            qDebug() << "Energy save mode enabled in" << sensor->displayName();
            delay = m_minimumTakeDelay;
            break;
        }
    }
    if (m_objectSettings)
        m_objectSettings->setMinimumTakeDelay(delay);
}

bool Overmind::hasEnergySavingSensors() const
{
    if (!m_partitionModel)
        return false;
    const QList<Sensor::SPtr> sensors = m_partitionModel->sensors();
    return std::any_of(sensors.cbegin(), sensors.cend(), [](const Sensor::SPtr &sensor) {
        return sensor && sensor->energySavingMode() == 1;
    });
}

void Overmind::storeMacAddress(const QString &text)
{
    if (!m_ethernetSettings)
        return;
    m_ethernetSettings->storeMacAddress(text);
}
