#include "app/Overmind.h"

#include "app/EditRights.h"
#include "app/Intervals.h"
#include "app/Loader.h"
#include "app/Logger.h"
#include "app/LoginWidget.h"
#include "app/MainWindow.h"
#include "app/MessageBoxU.h"
#include "app/SelectKorvel.h"
#include "app/WaitForm.h"
#include "link/ChangeCommands.h"
#include "link/HIDInterface.h"
#include "link/Protocol.h"
#include "pages/settings/DateTimeSettings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTimer>

namespace {
// The device's answer to a command of a session it ended.
constexpr e_m_err sessionEndedCode = 75;
} // namespace

void Overmind::onConnect()
{
    logDebug(this, QStringLiteral("Connected"));
    if (!m_viewingMode)
        showLoginWidget();
}

void Overmind::showLoginWidget()
{
    if (!m_hid || !m_hid->isAvailable())
        return;
    if (m_loginWidget && m_loginWidget->isVisible())
        return;
    showLoginAgain();
}

bool Overmind::connectDevice()
{
    if (m_chooserOpen)
        return false;
    if (!m_hid || !m_hid->hasDevices()) {
        MessageBoxU::warning(tr("There is no connected device"), tr("Connect device"));
        return false;
    }
    const QList<connect_info> devices = m_hid->deviceList();
    if (devices.size() >= 2) {
        if (m_loginWidget && m_loginWidget->isVisible())
            m_loginWidget->hide();
        emit multipleDevicesFound();
        QCoreApplication::processEvents();
        if (!chooseDevice(devices))
            return false;
    }
    if (!m_hid->isAvailable()) {
        MessageBoxU::critical(
            tr("The device is already connected. You can't connect to the device twice."),
            MessageBoxU::tr("Critical"));
        return false;
    }
    return true;
}

void Overmind::onFindAnyDevices()
{
    if (m_loggedIn || m_viewingMode)
        return;
    if (m_loginWidget && m_loginWidget->isVisible())
        m_loginWidget->hide();
    connectDevice();
}

bool Overmind::onAuthorize()
{
    if (!connectDevice())
        return false;
    if (!m_hid)
        return true;
    if (!m_hid->hasDevices())
        return false;
    // The device's session replaces what the viewed file shows: an unsaved edit is asked
    // about first, as before viewing a file over a session.
    if (m_viewingMode && m_mainWindow && !m_mainWindow->confirmDisconnect())
        return false;
    showLoginWidget();
    m_hid->deactivate();
    m_reloginSuppressed = false;
    return true;
}

void Overmind::onSuccesfullLogin(quint8 user)
{
    leaveViewedFile();
    m_writeInAbandoned = false;
    m_currentUser = user;
    // Kept for logging in again as the same user; the password is not kept.
    if (m_loginWidget)
        m_currentLogin = m_loginWidget->login();
    emit loginSuccessful();
    // A session the device ended with an edit kept was never disconnected: its lock ends here.
    endSettingsLock();
    m_loggedIn = true;
    EditRights::refresh();
    if (m_mainWindow)
        m_mainWindow->refreshChangingActions();
    m_firmwareRetries = 0;
    if (m_mainWindow) {
        m_mainWindow->showNormal();
        m_mainWindow->raise();
    }
    if (m_protocol) {
        m_protocol->readFirmwareVersion(16);
        m_firmwareAnswerLimit.start(Intervals::firmwareInfoLimitMs);
    }
}

// Only a login the device granted ends the viewing: every window of the file closes first, so
// none of them saves into the device what it took from the file.
void Overmind::leaveViewedFile()
{
    if (!m_viewingMode)
        return;
    logInfo(this, QStringLiteral("Logged in: the viewed file is closed"));
    emit viewedFileLeft();
    // Nothing of the file is taken for the device's: its records go (new ones made while still
    // viewing start without a device's directions), and no page takes an edit before the
    // device's settings are read.
    createSettingsObjects(true);
    m_settingsLoaded = false;
    setViewingMode(false);
    if (m_mainWindow)
        m_mainWindow->awaitDeviceSettings();
}

// A device that let the user in and then sends nothing of itself: the session ends and the
// user is told, rather than left logged in with nothing read.
void Overmind::onFirmwareAnswerLate()
{
    if (!m_loggedIn || m_viewingMode)
        return;
    logWarning(this, QStringLiteral("The device did not send its firmware information after "
                                    "the login"));
    if (m_mainWindow)
        m_mainWindow->disconnectConfirmed();
    else
        onDisconnectfromMainwindow();
    MessageBoxU::critical(tr("The device did not answer after the login. Check the connection "
                             "and log in again."),
                          MessageBoxU::tr("Critical"));
}

void Overmind::onFirmwareVersion(quint16 id, const s_fw_info &info)
{
    // Only the header the login awaits (its limit running) starts the session's settings: the
    // update page reads the same part, and the device may send it again unasked.
    if (id == 16 && m_firmwareAnswerLimit.isActive()) {
        m_firmwareAnswerLimit.stop();
        applyFirmwareInfo(info);
        const quint32 word72 = quint32(info.modification) | quint32(info.byte73) << 8 |
                               quint32(info.execution) << 16 | quint32(info.byte75) << 24;
        if (word72 == 0xFFFFFFFFu && info.version == 0xFFFF) {
            // An unprogrammed answer: ask again, a few times only.
            if (m_firmwareRetries++ < Intervals::firmwareRetryLimit) {
                if (m_protocol) {
                    m_protocol->readFirmwareVersion(16);
                    m_firmwareAnswerLimit.start(Intervals::firmwareInfoLimitMs);
                }
            } else {
                logError(this, QStringLiteral("The device reports no firmware information"));
            }
        }
    } else if (id == 15) {
        m_deviceInfo.setVersion(info.version);
        if (m_mainWindow) {
            m_mainWindow->buildSettingsList();
            m_mainWindow->updateSurGardVisibility();
            m_mainWindow->setDebugHidden(true);
        }
    }
}

void Overmind::onParseFirmwareVersion(const s_fw_info &info)
{
    applyFirmwareInfo(info);
}

void Overmind::applyFirmwareInfo(const s_fw_info &info)
{
    m_deviceInfo.setFirmwareInfo(&info);
    m_deviceInfo.init(info.execution, info.modification, info.hardwareVersion, info.version);
    if (m_configWriteRunning)
        return;
    emit setKorvelType();
    createSettingsObjects(true);
    emit endInitSettings();
    if (m_loginWidget && !m_viewingMode) {
        connectLoader(Loader::create(Intervals::loaderDelayMs, m_protocol));
        m_keepAliveTimer.start(Intervals::keepAliveMs);
    }
}

void Overmind::connectLoader(Loader *loader)
{
    if (m_mainWindow) {
        connect(loader, &Loader::started, m_mainWindow, &MainWindow::loadingStarted);
        connect(loader, &Loader::finished, m_mainWindow, &MainWindow::loadingFinished);
        connect(loader, &Loader::progress, m_mainWindow, &MainWindow::loadingProgress);
        connect(loader, &Loader::cancelled, m_mainWindow, &MainWindow::loadingCancelled);
    }
    // Loaded before ready: what answers ready may take edits.
    connect(loader, &Loader::finished, this, [this] { m_settingsLoaded = true; });
    connect(loader, &Loader::finished, this, &Overmind::ready);
    connect(this, &Overmind::breakLoader, loader, &Loader::stop);
}

void Overmind::sendKeepAlive()
{
    if (m_protocol)
        m_protocol->sendToDevice(_SendRequestExtendLogout);
}

void Overmind::onDisconnect()
{
    m_firmwareAnswerLimit.stop();
    if (m_viewingMode) {
        // The viewed file needs no device: only a login waiting for one ends with it.
        if (m_loginWidget)
            m_loginWidget->hide();
        if (m_mainWindow)
            m_mainWindow->deviceGoneWhileViewing();
        return;
    }
    m_firmwareUpdateRunning = false;
    m_loggedIn = false;
    const Loader *loader = Loader::current();
    const bool wasReading = loader && loader->isReading();
    // An unplugged device will never finish the read: no retry question afterwards.
    emit breakLoader();
    emit disconnected();
    endSettingsLock();
    // Blocks read damaged from a device that went say nothing of the next one's.
    m_damagedBlocks.clear();
    if (wasReading) {
        logWarning(this, QStringLiteral("Device disconnected while reading the settings"));
        MessageBoxU::critical(tr("The device was disconnected while the settings were being "
                                 "read. Connect it again and log in."),
                              MessageBoxU::tr("Critical"));
    }
    m_keepAliveTimer.stop();
    m_currentUser = -1;
    m_currentLogin.clear();
    m_settingsLoaded = false;
}

void Overmind::onDisconnectfromMainwindow()
{
    m_firmwareAnswerLimit.stop();
    m_loggedIn = false;
    m_keepAliveTimer.stop();
    m_currentUser = -1;
    m_currentLogin.clear();
    m_settingsLoaded = false;
    emit breakLoader();
    emit disconnected();
    endSettingsLock();
}

// The lock is the session's, told by its device's partitions: the next session, maybe of
// another device, decides its own. Lifted after `disconnected` or `loginSuccessful`, which
// first drop the writes that waited for the unlock, so that none goes to another session.
void Overmind::endSettingsLock()
{
    if (!m_settingsLocked)
        return;
    m_settingsLocked = false;
    emit lockSettingsChanged();
}

void Overmind::releaseDevice(bool suppress)
{
    if (m_hid)
        m_hid->deactivate();
    m_reloginSuppressed = suppress;
}

bool Overmind::userMatches(int user) const
{
    return user == m_currentUser || user == -1 || m_currentUser == -1;
}

void Overmind::onLoginRequired(int user)
{
    if (!m_hid || !m_hid->isActive() || m_reloginSuppressed || m_viewingMode || !userMatches(user))
        return;
    // The session is gone at the device: nothing sent from now on is taken, a save the window's
    // question offers included, which then fails at once and is told.
    m_hid->deactivate();
    if (m_mainWindow)
        m_mainWindow->onDisconnect();
    QTimer::singleShot(Intervals::reloginDelayMs, this, [this, user] {
        m_hid->deactivate();
        m_reloginSuppressed = false;
        if (!m_viewingMode && userMatches(user) && m_hid->isAvailable() && connectDevice())
            showLoginAgain();
    });
}

void Overmind::showLoginAgain()
{
    // The one login dialog of the run, created on first need.
    if (!m_loginWidget) {
        m_loginWidget = new LoginWidget();
        connect(this, &Overmind::disconnected, m_loginWidget.data(), &QWidget::hide);
        connect(m_loginWidget.data(), &LoginWidget::loginSuccess, this,
                &Overmind::onSuccesfullLogin, Qt::UniqueConnection);
        connect(m_loginWidget.data(), &LoginWidget::closeDialog, this, &Overmind::onLoginClosed);
    }
    // Over a shown main window the login is its dialog: it opens over it, never behind it.
    if (m_mainWindow && m_mainWindow->isVisible() &&
        m_loginWidget->parentWidget() != m_mainWindow) {
        m_loginWidget->setParent(m_mainWindow, Qt::Dialog);
    }
    LoginWidget::centreOver(m_loginWidget, m_mainWindow);
    if (!m_loginWidget->isVisible()) {
        m_loginWidget->show();
        m_loginWidget->setEnabled(true);
    }
    m_loginWidget->raise();
    m_loginWidget->activateWindow();
}

// The login is offered over a logged-in window only once the device ended the session and the
// window kept showing it for an edit kept on its page: the user who closes the login leaves
// that session too. The edit stays on its page.
void Overmind::onLoginClosed()
{
    if (m_viewingMode || !m_loggedIn)
        return;
    if (m_mainWindow)
        m_mainWindow->disconnectConfirmed();
    else
        onDisconnectfromMainwindow();
}

bool Overmind::skipRelogin(int user)
{
    return m_reloginSuppressed || m_viewingMode ||
           (m_currentUser != -1 && user != m_currentUser && user != -1);
}

void Overmind::relogin(int user)
{
    if (m_reloginSuppressed || m_viewingMode)
        return;
    if (userMatches(user) && m_hid && m_hid->isAvailable() && connectDevice())
        showLoginAgain();
}

// Only the answer to the write-in's own relogin matters here: the login dialog takes the
// answers to its logins.
void Overmind::onLoginResult(quint8 status, quint8 user, int accessLevel)
{
    Q_UNUSED(user)
    if (!m_configWriteRunning || !m_writeInReloginSent)
        return;
    m_writeInReloginSent = false;
    if (status == LOGIN_FAILED) {
        logWarning(this, QStringLiteral("Login as the current user failed while writing the "
                                        "configuration"));
        // What the device refused before the session went is told as well.
        const QString list = takeWriteInProblems();
        endConfigWrite();
        m_writeInAbandoned = true;
        MessageBoxU::critical(tr("Could not log in again while writing the configuration. "
                                 "Log in and check the settings.") +
                                  (list.isEmpty() ? QString() : QStringLiteral("\n\n") + list),
                              MessageBoxU::tr("Critical"));
        // The session is gone: the window offers the next login.
        if (m_mainWindow)
            m_mainWindow->disconnectConfirmed();
        return;
    }
    logInfo(this, QStringLiteral("Logged in again while writing the configuration"));
    if (accessLevel < 2)
        reportWriteInProblem(tr("No write permissions."));
}

// The device ended the session in the middle of a write-in: the refused command is one of
// the write-in's problems, and one login as the current user carries the rest.
void Overmind::onSessionEnded(quint8 operation)
{
    if (!m_configWriteRunning)
        return;
    // Refused blocks and deletions reach the summary with their own names.
    if (ChangeCommands::contains(operation) && !PendingWrites::isRefusable(operation))
        reportWriteInProblem(
            QStringLiteral("%1: %2").arg(PendingWrites::describe(operation),
                                         Protocol::firmwareUpdateErrorString(sessionEndedCode)));
    if (m_writeInReloginSent || !m_protocol)
        return;
    m_writeInReloginSent = true;
    const QString login = currentUserLogin();
    logInfo(this, QStringLiteral("The device ended the session while writing the "
                                 "configuration: logging in again as %1")
                      .arg(login));
    m_protocol->loginAgain(login, LoginWidget::defaultPassword());
}

void Overmind::onDeviceError(const QString &text)
{
    if (text.endsWith(QLatin1String("bc1")) && m_waitForm)
        m_waitForm->hide();
    MessageBoxU::critical(text, MessageBoxU::tr("Error"));
}

void Overmind::onDeviceStatus(const s_DeviceStatus &status)
{
    const bool updateOnly = status.modeFlags & 0x08;
    if (m_protocol)
        m_protocol->setBlockStatusReading(updateOnly);
    if (m_mainWindow)
        m_mainWindow->setUpdateOnlyMode(updateOnly);
}

void Overmind::checkSettingsVersions(const s_SettingsVersions &versions)
{
    const QStringList kinds = {tr("sensor"),   tr("partition"), tr("output"), tr("iButton"),
                               tr("beeper"),   tr("leds"),      tr("object"), tr("device"),
                               tr("wireless"), tr("gsm"),       tr("loop"),   tr("ethernet"),
                               tr("user"),     tr("direction")};
    QStringList incompatible;
    for (int kind = 0; kind < kinds.size(); ++kind) {
        if (versions.versions[kind][1] != 1)
            incompatible.append(kinds.at(kind));
    }
    if (incompatible.isEmpty()) {
        qDebug() << "Compatibility errors not found";
        return;
    }
    MessageBoxU::warning(tr("Compatibility errors found in:\n%1").arg(incompatible.join('\n')),
                         MessageBoxU::tr("Warning"));
}

void Overmind::checkDeviceTime(const u_DateSTM32F4xx &date, const u_TimeSTM32F4xx &time)
{
    if (!m_dateTimeSettings || m_dateTimeSettings->holdsWords(date.value, time.value))
        return;
    m_dateTimeSettings->updateDateTime(date.value, time.value);
    // Both clocks in UTC, whole date and time: no false alarm around midnight.
    const qint64 difference =
        m_dateTimeSettings->dateTime().secsTo(QDateTime::currentDateTimeUtc());
    if (qAbs(difference) <= 60)
        return;
    if (m_valveServiceTimeDialog && m_valveServiceTimeDialog->isVisible())
        m_valveServiceTimeDialog->close();
    MessageBoxU::warning(tr("It is necessary to set the correct time in the device. The "
                            "difference with the system time is more than a minute (%1 seconds)")
                             .arg(difference),
                         MessageBoxU::tr("Warning"));
}

bool Overmind::chooseDevice(const QList<connect_info> &devices)
{
    if (!m_deviceChooser)
        m_deviceChooser = new SelectKorvel();
    m_chooserOpen = true;
    m_deviceChooser->showDevices(devices);
    // Devices unplugged meanwhile leave the list; with fewer than two the choice is moot.
    const QMetaObject::Connection follow =
        connect(m_hid, &HIDInterface::listUpdated, this, [this](const QList<connect_info> &list) {
            if (!m_chooserOpen)
                return;
            m_deviceChooser->setDevices(list);
            if (list.size() < 2) {
                m_deviceChooser->close();
                if (m_loginWidget)
                    m_loginWidget->show();
                m_chooserOpen = false;
            }
        });
    const int result = m_deviceChooser->exec();
    disconnect(follow);
    m_chooserOpen = false;
    if (result != QDialog::Accepted)
        return false;
    return m_hid->selectDevice(m_deviceChooser->selectedSerial());
}

QString Overmind::currentUserLogin() const
{
    return m_currentLogin;
}
