#include "app/Overmind.h"

#include "app/ConfigWriteTimes.h"
#include "app/KorvelConfigWidget.h"
#include "app/Loader.h"
#include "app/Logger.h"
#include "app/MainWindow.h"
#include "app/MessageBoxU.h"
#include "app/Storable.h"
#include "app/WaitForm.h"
#include "link/HIDInterface.h"
#include "link/Protocol.h"
#include "pages/users/IButtonModel.h"
#include "pages/users/UserModel.h"
#include "radio/PartitionModel.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTimer>

#include <memory>

namespace {
// The main window's disconnected look, once the window offers it.
template <typename W>
auto showDisconnectedState(W *window, int) -> decltype(window->showDisconnectedState(), void())
{
    window->showDisconnectedState();
}
template <typename W> void showDisconnectedState(W *window, long)
{
    window->onDisconnect();
}

// Waits on the window's own event loop, never in a loop of its own: `then` runs once, when
// the condition holds, the device goes away or the limit passes. A wait whose `alive` turns
// false meanwhile ends without a word.
enum class WaitEnd
{
    Done,
    LimitPassed,
    DeviceLost
};

void whenDone(QObject *owner, HIDInterface *hid, const std::function<bool()> &alive,
              const std::function<bool()> &done, int limitMs, const QString &what,
              const std::function<void(WaitEnd)> &then)
{
    if (done()) {
        then(WaitEnd::Done);
        return;
    }
    auto *wait = new QObject(owner);
    auto *poll = new QTimer(wait);
    auto *limit = new QTimer(wait);
    limit->setSingleShot(true);
    const auto end = [owner, hid, wait, poll, limit, alive, what, then](WaitEnd how) {
        poll->stop();
        limit->stop();
        if (hid)
            QObject::disconnect(hid, nullptr, wait, nullptr);
        wait->deleteLater();
        if (!alive())
            return;
        if (how == WaitEnd::LimitPassed)
            logWarning(owner, QStringLiteral("Gave up waiting for %1").arg(what));
        else if (how == WaitEnd::DeviceLost)
            logWarning(owner, QStringLiteral("Device disconnected while waiting for %1").arg(what));
        then(how);
    };
    QObject::connect(poll, &QTimer::timeout, wait, [alive, done, end] {
        if (!alive() || done())
            end(WaitEnd::Done);
    });
    QObject::connect(limit, &QTimer::timeout, wait, [end] { end(WaitEnd::LimitPassed); });
    if (hid)
        QObject::connect(hid, &HIDInterface::disconnected, wait,
                         [end] { end(WaitEnd::DeviceLost); });
    poll->start(10);
    limit->start(limitMs);
}
} // namespace

void Overmind::onLoadSettings(const QString &path)
{
    // Every block would be kept back: the one explanation, and nothing sent.
    if (!mayChangeDevice()) {
        MessageBoxU::warning(Protocol::firmwareUpdateErrorString(Protocol::noEditRights),
                             tr("Configuration loading"));
        return;
    }
    ConfigFile document;
    if (!reportConfigLoadError(document.load(path)))
        return;
    if (document.formatVersion() == 0) {
        MessageBoxU::warning(tr("<p>The selected configuration file has an unknown format and "
                                "cannot be downloaded.</p>"),
                             tr("Configuration loading"));
        return;
    }
    {
        KorvelConfigWidget chooser;
        chooser.setConfiguration(document, KorvelConfigWidget::Loading);
        connect(this, &Overmind::disconnected, &chooser, &QWidget::close, Qt::UniqueConnection);
        if (chooser.exec() != QDialog::Accepted)
            return;
        m_writeInDocument = chooser.configuration();
    }
    // The device may have gone while the chooser was open.
    if (!m_hid || !m_hid->isActive()) {
        MessageBoxU::warning(tr("The device is disconnected. The configuration was not written."),
                             tr("Configuration loading"));
        return;
    }
    // A keypad may have armed a partition while the sections were chosen.
    if (!lockCheck())
        return;

    m_configWriteRunning = true;
    m_writeInAbandoned = false;
    m_writeInReloginSent = false;
    m_reloadAfterWriteIn = false;
    m_writeInKeysEmptied = false;
    m_writeInProblems.clear();
    m_writeInLockRefusal.clear();
    m_writeInChangedDevice = false;
    noteSectionsDue(m_writeInDocument);
    if (m_mainWindow)
        showDisconnectedState(m_mainWindow, 0);
    if (!m_waitForm)
        m_waitForm = new WaitForm();
    m_waitForm->show();
    if (m_hid)
        connect(m_hid, &HIDInterface::disconnected, this, &Overmind::onDisconnectDuringConfigWrite,
                Qt::UniqueConnection);
    QCoreApplication::processEvents();
    logTrace(this, QStringLiteral("Writing settings"));

    logDebug(this, QStringLiteral("Configuration write: stage 1"));
    if (!writeConfigToDevice(m_writeInDocument)) {
        finishConfigWrite();
        return;
    }
    if (m_writeInDocument.formatVersion() == 1)
        m_usersStageTimer.start(ConfigWriteTimes::usersStageMs);
    m_secondPassTimer.start(ConfigWriteTimes::secondPassMs);
}

void Overmind::runUsersStage()
{
    if (!m_configWriteRunning || stopsAtLock())
        return;
    logDebug(this, QStringLiteral("Configuration write: stage 2"));
    m_writeInSectionsDue.removeAll(QStringLiteral("Users"));
    if (writeConfigUsers(m_writeInDocument))
        return;
    // The keys and directions still follow; the summary at the end keeps the device from
    // being restarted, and the file is asked for again after it.
    m_reloadAfterWriteIn = true;
}

void Overmind::runSecondPassStage()
{
    if (!m_configWriteRunning)
        return;
    // The keys and the restart follow the users, never overtake them.
    if (m_userModel && m_userModel->isWritingAll()) {
        connect(m_userModel, &UserModel::writeAllFinished, this, &Overmind::runSecondPassStage,
                Qt::UniqueConnection);
        return;
    }
    if (m_userModel)
        disconnect(m_userModel, &UserModel::writeAllFinished, this, &Overmind::runSecondPassStage);
    // The device ended the session: the second pass goes once the login again is taken,
    // never into a session that is gone.
    if (m_writeInReloginSent) {
        whenDone(
            this, m_hid, writeInAlive(), [this] { return !m_writeInReloginSent; },
            ConfigWriteTimes::drainLimitMs, QStringLiteral("the login again"),
            [this](WaitEnd end) {
                if (end == WaitEnd::Done)
                    runSecondPassStage();
                else
                    concludeConfigWrite(false);
            });
        return;
    }
    if (!stopsAtLock()) {
        logDebug(this, QStringLiteral("Configuration write: stage 3"));
        m_writeInSectionsDue.clear();
        writeConfigSecondPass(m_writeInDocument);
    }
    finishConfigWrite();
}

// A partition taken at the device stops the write-in before its next stage: what went out
// stays, nothing more goes, and the device is not restarted.
bool Overmind::stopsAtLock()
{
    if (m_writeInLockRefusal.isEmpty())
        m_writeInLockRefusal = lockRefusal();
    if (m_writeInLockRefusal.isEmpty())
        return false;
    logWarning(this, QStringLiteral("Configuration write stopped: a partition is taken"));
    m_usersStageTimer.stop();
    return true;
}

// The sections written by the stages after the first; the first stage sends its own at once.
void Overmind::noteSectionsDue(const ConfigFile &document)
{
    m_writeInSectionsDue.clear();
    QStringList later{QStringLiteral("iButton"), QStringLiteral("Directions"),
                      QStringLiteral("Ethernet")};
    if (document.formatVersion() == 1)
        later.prepend(QStringLiteral("Users"));
    for (const QString &key : qAsConst(later))
        if (document.contains(key) && m_registry.contains(key))
            m_writeInSectionsDue << key;
}

// What a write-in stopped at a lock did not write: the problems it met, the writes the lock
// kept back by name, and the sections of the stages it did not reach.
QStringList Overmind::writeInLeftOut() const
{
    const QString keptBackText =
        QStringLiteral(": ") + Protocol::firmwareUpdateErrorString(Protocol::commandClosed);
    QStringList lines;
    QStringList keptBack;
    for (const QString &problem : m_writeInProblems) {
        if (problem.endsWith(keptBackText))
            keptBack << problem.left(problem.size() - keptBackText.size());
        else
            lines << problem;
    }
    if (!keptBack.isEmpty())
        lines << tr("Not written: %1.").arg(keptBack.join(QStringLiteral(", ")));
    for (const QString &key : m_writeInSectionsDue) {
        if (key == QLatin1String("Users"))
            lines << tr("The section \"Users\" was not written.");
        else if (key == QLatin1String("iButton"))
            lines << tr("The section \"iButton\" (the keys) was not written.");
        else if (key == QLatin1String("Directions"))
            lines << tr("The section \"Directions\" was not written.");
        else
            lines << tr("The section \"Ethernet\" was not written.");
    }
    return lines;
}

// A lock met before anything went out leaves the device as it was: only the lock is told.
// Met later, the device holds part of the file, and what it lacks is named.
void Overmind::tellStopAtLock()
{
    const QString refusal = m_writeInLockRefusal;
    const QStringList leftOut = m_writeInChangedDevice ? writeInLeftOut() : QStringList();
    m_writeInProblems.clear();
    endConfigWrite();
    showConnectedState();
    if (leftOut.isEmpty()) {
        MessageBoxU::critical(refusal, tr("Configuration loading"));
        return;
    }
    logWarning(this, QStringLiteral("Configuration write: loaded in part, stopped at a lock"));
    MessageBoxU::critical(tr("The configuration was loaded only in part: the writing stopped "
                             "when partitions were locked at the device. The device was not "
                             "restarted.\n\n%1\n\n%2")
                              .arg(refusal, leftOut.join(QLatin1Char('\n'))),
                          tr("Configuration loading"));
}

QString Overmind::writeInRefusal() const
{
    if (!m_configWriteRunning)
        return QString();
    return m_writeInLockRefusal.isEmpty() ? lockRefusal() : m_writeInLockRefusal;
}

bool Overmind::readSection(Storable *object, const ConfigFile &document, int format)
{
    if (object->fromJson(document.value(object->jsonKey()), format))
        return true;
    noteUnreadSection(object->jsonKey());
    return false;
}

// A section of a viewed file that could not be read is named once the file is open; a
// write-in's sections report their own problems.
void Overmind::noteUnreadSection(const QString &key)
{
    logWarning(this, QStringLiteral("The section \"%1\" could not be read").arg(key));
    if (!m_viewingMode)
        return;
    if (!m_unreadSections.contains(key))
        m_unreadSections.append(key);
}

// Checked before anything is deleted: users that are no list, or that would lock the
// logged-in user out of the device, leave the device's users and keys as they are.
bool Overmind::acceptUsersSection(const QJsonValue &users, int format)
{
    if (!users.isArray()) {
        logWarning(this, QStringLiteral("The section \"Users\" is not a list: it was not written"));
        reportWriteInProblem(tr("The section \"Users\" is not a list: it was not written."));
        return false;
    }
    // Only the users the model takes count: a skipped element does not log anybody in.
    if (m_userModel && m_userModel->acceptedIds(users, format).contains(m_currentUser))
        return true;
    logWarning(this, QStringLiteral("The section \"Users\" lacks the logged-in user: it was "
                                    "not written"));
    reportWriteInProblem(tr("The section \"Users\" does not hold the logged-in user: it was "
                            "not written."));
    return false;
}

// The users of the file this write-in sent: none when its section was left out.
QList<int> Overmind::writtenFileUsers(const ConfigFile &document) const
{
    const QJsonValue users = document.value(QStringLiteral("Users"));
    if (!m_userModel || !users.isArray())
        return {};
    const QList<int> ids = m_userModel->acceptedIds(users, document.formatVersion());
    return ids.contains(m_currentUser) ? ids : QList<int>();
}

bool Overmind::writeConfigToDevice(const ConfigFile &document)
{
    m_settingsLoaded = false;
    const int format = document.formatVersion();
    bool result = false;
    // Reading a section may store it, which in viewing mode rewrites the registry's
    // file; iterate over a copy so the registry can change underneath.
    const QMap<QString, Storable *> registry = m_registry;
    for (auto it = registry.cbegin(); it != registry.cend(); ++it) {
        const QString &key = it.key();
        if (!document.contains(key))
            continue;
        if (format == 1 && key == QLatin1String("Users")) {
            result = true;
            continue;
        }
        // The keys wait for the users in either format: a key may go to a user of the file.
        if (key == QLatin1String("iButton") ||
            (format != 1 &&
             (key == QLatin1String("Directions") || key == QLatin1String("Ethernet")))) {
            result = true;
            continue;
        }
        if (format != 1 && key == QLatin1String("Users") && !m_viewingMode) {
            // A section left out stops nothing: the other sections are written still.
            result = true;
            if (!acceptUsersSection(document.value(key), 2))
                continue;
            // The file's users replace the device's. The keys of no owner or of user 0 go; the
            // device keeps the other users' keys, and the keys section, should it follow,
            // replaces them with the rest.
            if (m_userModel)
                m_userModel->deleteAllUsers();
            if (m_iButtonModel)
                m_iButtonModel->clear();
            readSection(it.value(), document, 2);
            if (m_userModel)
                m_userModel->writeAllToDevice();
            continue;
        }
        if (!readSection(it.value(), document, format == 1 ? 1 : 2) &&
            key == QLatin1String("Users"))
            logWarning(this,
                       QStringLiteral("The section \"Users\" is not a list: it was not read"));
    }
    if (format != 1)
        writeRadioSections(document);
    m_settingsLoaded = true;
    return result;
}

// Radio devices, the wired loop and the local outputs come from the four partition
// arrays of the document.
void Overmind::writeRadioSections(const ConfigFile &document)
{
    if (!m_partitionModel)
        return;
    if (document.contains(QStringLiteral("Sensors"))) {
        // The arming delay may not drop below the radio interval of an energy-saving device.
        if (m_partitionModel->jsonHasEnergySaveSensor(document.value(QStringLiteral("Sensors"))))
            setMinimumTakeDelay();
        else
            resetMinimumTakeDelay();
        QCoreApplication::processEvents();
        if (!m_partitionModel->loadSensorsFromJson(document.value(QStringLiteral("Sensors"))))
            noteUnreadSection(QStringLiteral("Sensors"));
    }
    if (document.contains(QStringLiteral("Loop")) &&
        !m_partitionModel->loadLoopFromJson(document.value(QStringLiteral("Loop"))))
        noteUnreadSection(QStringLiteral("Loop"));
    if (document.contains(QStringLiteral("Output")) &&
        !m_partitionModel->loadLocalOutsFromJson(document.value(QStringLiteral("Output"))))
        noteUnreadSection(QStringLiteral("Output"));
}

bool Overmind::writeConfigUsers(const ConfigFile &document)
{
    const QMap<QString, Storable *> registry = m_registry;
    for (auto it = registry.cbegin(); it != registry.cend(); ++it) {
        if (it.key() != QLatin1String("Users") || !document.contains(it.key()))
            continue;
        const QJsonValue users = document.value(it.key());
        // Only a file without the logged-in user is offered for loading again.
        if (!m_viewingMode && !acceptUsersSection(users, document.formatVersion()))
            return !users.isArray();
        if (!users.isArray()) {
            logWarning(this,
                       QStringLiteral("The section \"Users\" is not a list: it was not read"));
            continue;
        }
        if (m_userModel)
            m_userModel->deleteAllUsers();
        if (m_iButtonModel) {
            m_iButtonModel->clear();
            m_writeInKeysEmptied = true;
        }
        readSection(it.value(), document, document.formatVersion());
        if (m_viewingMode)
            continue;
        if (m_userModel)
            m_userModel->writeAllToDevice();
        return true;
    }
    return true;
}

bool Overmind::writeConfigSecondPass(const ConfigFile &document)
{
    const QMap<QString, Storable *> registry = m_registry;
    for (auto it = registry.cbegin(); it != registry.cend(); ++it) {
        const QString &key = it.key();
        if (!document.contains(key))
            continue;
        if (key == QLatin1String("iButton")) {
            // A section of the wrong shape, or a format-1 one holding no keys, would empty the
            // device's keys and write none.
            const int format = document.formatVersion();
            const QJsonValue section = document.value(key);
            if (!IButtonModel::hasSectionShape(section, format) ||
                (format == 1 && !IButtonModel::formatOneKeys(section, nullptr))) {
                logWarning(this, QStringLiteral("The section \"iButton\" has the wrong shape: "
                                                "it was not written."));
                reportWriteInProblem(tr("The section \"iButton\" has the wrong shape: it was "
                                        "not written."));
                continue;
            }
            // A later format's section replaces the whole table itself; an older one's keys
            // go beside those the table holds, the keys the file's users brought among them.
            // With no users read in, the keys without owner or of user 0 give way first, as
            // they do before the users.
            if (m_iButtonModel && format == 1 && m_configWriteRunning && !m_writeInKeysEmptied)
                m_iButtonModel->clear();
            // A user of the file the device refused is still the file's: his keys go too.
            if (m_iButtonModel)
                m_iButtonModel->setFileUsers(writtenFileUsers(document));
            readSection(it.value(), document, format);
            if (m_iButtonModel)
                m_iButtonModel->setFileUsers({});
        } else if (key == QLatin1String("Directions") || key == QLatin1String("Ethernet")) {
            readSection(it.value(), document, document.formatVersion());
        }
    }
    return true;
}

void Overmind::waitFor(const std::function<void()> &action)
{
    auto transmitted = std::make_shared<bool>(false);
    QMetaObject::Connection sent;
    if (m_hid)
        sent = connect(m_hid, &HIDInterface::partTransmitted, this,
                       [transmitted] { *transmitted = true; });
    action();
    whenDone(
        this, m_hid, [] { return true; }, [transmitted] { return *transmitted; },
        ConfigWriteTimes::transmitLimitMs, QStringLiteral("the command to be sent"),
        [sent](WaitEnd) { QObject::disconnect(sent); });
}

// True while the write-in that was running when it was taken still runs.
std::function<bool()> Overmind::writeInAlive()
{
    const quint64 run = m_writeInRun;
    return [this, run] { return m_configWriteRunning && m_writeInRun == run; };
}

void Overmind::finishConfigWrite()
{
    if (!m_configWriteRunning)
        return;
    m_usersStageTimer.stop();
    m_secondPassTimer.stop();
    if (!m_protocol || !m_hid || !m_hid->isActive()) {
        concludeConfigWrite(false);
        return;
    }
    // The device refuses a block in its answer and takes the rest silently; it answers in
    // order, so the answer to a keep-alive sent after the last block brings every refusal in.
    const QPointer<Protocol> protocol = m_protocol;
    const quint64 last = m_protocol->sendKeepAlive();
    whenDone(
        this, m_hid, writeInAlive(),
        [protocol, last] { return !protocol || protocol->isKeepAliveAnswered(last); },
        ConfigWriteTimes::drainLimitMs, QStringLiteral("the settings to be written"),
        [this](WaitEnd end) { waitForWriteInRelogin(end == WaitEnd::Done); });
}

// A relogin sent meanwhile is answered after everything before it.
void Overmind::waitForWriteInRelogin(bool drained)
{
    if (!drained || !m_writeInReloginSent) {
        concludeConfigWrite(drained);
        return;
    }
    whenDone(
        this, m_hid, writeInAlive(), [this] { return !m_writeInReloginSent; },
        ConfigWriteTimes::drainLimitMs, QStringLiteral("the login again"),
        [this](WaitEnd end) { concludeConfigWrite(end == WaitEnd::Done); });
}

void Overmind::concludeConfigWrite(bool drained)
{
    if (!m_configWriteRunning)
        return; // ended by a disconnection or a failed login meanwhile
    if (!drained) {
        // What went wrong before the device fell silent is told as well.
        const QString list = takeWriteInProblems();
        // A relogin never answered leaves no session: the window offers the next login.
        const bool sessionLost = m_writeInReloginSent;
        endConfigWrite();
        if (sessionLost)
            m_writeInAbandoned = true;
        else
            showConnectedState();
        MessageBoxU::critical(tr("The device did not take the configuration. It was not "
                                 "restarted; check the settings after the next login.") +
                                  (list.isEmpty() ? QString() : QStringLiteral("\n\n") + list),
                              MessageBoxU::tr("Critical"));
        if (sessionLost && m_mainWindow)
            m_mainWindow->disconnectConfirmed();
        return;
    }
    if (stopsAtLock()) {
        tellStopAtLock();
        return;
    }
    const bool reload = m_reloadAfterWriteIn;
    endConfigWrite();
    if (showWriteInSummary()) {
        // The session goes on: the window is the logged-in one again.
        showConnectedState();
        if (reload)
            emit reloadConfigFile();
        return;
    }
    logTrace(this, QStringLiteral("Writing settings done. Restarting"));
    qDebug() << "Writing settings done. Restarting";
    if (!m_protocol || !m_hid || !m_hid->isActive()) {
        logWarning(this, QStringLiteral("The device is gone: it was not restarted"));
        return;
    }
    // The session ends with the restart: nothing more goes to the device.
    waitFor([this] {
        m_keepAliveTimer.stop();
        m_protocol->reboot();
    });
}

// Every way out of a write-in comes here: nothing stays disconnected or flagged, so the
// next login rebuilds the settings objects.
void Overmind::endConfigWrite()
{
    m_usersStageTimer.stop();
    m_secondPassTimer.stop();
    // The users still queued belong to this write-in: none goes out after it.
    if (m_userModel) {
        m_userModel->stopWritingAll();
        disconnect(m_userModel, &UserModel::writeAllFinished, this, &Overmind::runSecondPassStage);
    }
    m_configWriteRunning = false;
    ++m_writeInRun;
    m_writeInReloginSent = false;
    m_reloadAfterWriteIn = false;
    m_writeInLockRefusal.clear();
    m_writeInDocument = ConfigFile();
    if (m_hid)
        disconnect(m_hid, &HIDInterface::disconnected, this,
                   &Overmind::onDisconnectDuringConfigWrite);
    if (m_waitForm)
        m_waitForm->hide();
}

void Overmind::showConnectedState()
{
    if (!m_mainWindow || !m_loggedIn || !m_hid || !m_hid->isActive())
        return;
    m_mainWindow->connected();
    m_mainWindow->manageTabs();
}

// The text is the user's; callers log their own English line.
void Overmind::reportWriteInProblem(const QString &text)
{
    if (m_configWriteRunning)
        m_writeInProblems.append(text);
}

void Overmind::abandonConfigWrite()
{
    if (!m_configWriteRunning)
        return;
    logWarning(this, QStringLiteral("The configuration write was abandoned by the user"));
    endConfigWrite();
    m_writeInAbandoned = true;
}

void Overmind::onDisconnectDuringConfigWrite()
{
    if (!m_configWriteRunning)
        return;
    logWarning(this, QStringLiteral("Device disconnected while writing the configuration"));
    endConfigWrite();
    // The writes the unplug cut off are this message's, not boxes of their own.
    m_writeInAbandoned = true;
    m_settingsLoaded = false;
    MessageBoxU::critical(tr("The device was disconnected while the configuration was being "
                             "written. Connect it again, log in and check the settings."),
                          MessageBoxU::tr("Critical"));
}

void Overmind::onWriteRefused(const QString &subject, const QString &deviceText)
{
    if (m_configWriteRunning) {
        reportWriteInProblem(QStringLiteral("%1: %2").arg(subject, deviceText));
        return;
    }
    if (m_writeInAbandoned) {
        logWarning(this, QStringLiteral("Refused after the write-in was abandoned: %1: %2")
                             .arg(subject, deviceText));
        return;
    }
    MessageBoxU::warning(tr("%1: the device refused it.\n%2").arg(subject, deviceText),
                         MessageBoxU::tr("Error"));
}

// Neither is the device's word, but both end the write as a refusal does: the write-in counts
// it among its problems, a page's save is told it failed.
void Overmind::onWriteNotDelivered(quint16 code, const QString &subject, const QString &text)
{
    if (m_configWriteRunning) {
        reportWriteInProblem(QStringLiteral("%1: %2").arg(subject, text));
        return;
    }
    if (m_writeInAbandoned) {
        logWarning(this, QStringLiteral("Not delivered after the write-in was abandoned: %1: %2")
                             .arg(subject, text));
        return;
    }
    // A link that fails loses every write on its way, a device gone silent answers none of
    // them, a save of several records may hold back several: one box tells them all.
    QStringList &told = code == Protocol::unreadBlock ? m_heldBackWrites
                        : code == Protocol::noAnswer  ? m_unansweredWrites
                                                      : m_lostWrites;
    if (told.contains(subject))
        return;
    told << subject;
    if (m_lostWrites.size() + m_unansweredWrites.size() + m_heldBackWrites.size() == 1)
        QMetaObject::invokeMethod(this, &Overmind::tellLostWrites, Qt::QueuedConnection);
}

void Overmind::tellLostWrites()
{
    const QStringList lost = m_lostWrites;
    const QStringList unanswered = m_unansweredWrites;
    const QStringList heldBack = m_heldBackWrites;
    m_lostWrites.clear();
    m_unansweredWrites.clear();
    m_heldBackWrites.clear();
    if (!lost.isEmpty())
        MessageBoxU::warning(tr("%1: the device did not receive it.\n%2")
                                 .arg(lost.join(QStringLiteral(", ")),
                                      Protocol::firmwareUpdateErrorString(Protocol::linkLost)),
                             MessageBoxU::tr("Error"));
    if (!unanswered.isEmpty())
        MessageBoxU::warning(tr("%1: the device did not answer.\n%2")
                                 .arg(unanswered.join(QStringLiteral(", ")),
                                      Protocol::firmwareUpdateErrorString(Protocol::noAnswer)),
                             MessageBoxU::tr("Error"));
    if (!heldBack.isEmpty())
        MessageBoxU::warning(tr("%1: not written.\n%2")
                                 .arg(heldBack.join(QStringLiteral(", ")),
                                      Protocol::firmwareUpdateErrorString(Protocol::unreadBlock)),
                             MessageBoxU::tr("Error"));
}

void Overmind::onBlockUnreadable(quint8 readOperation, quint16 id)
{
    logWarning(this, QStringLiteral("Block 0x%1 (id = %2) came damaged: not taken")
                         .arg(readOperation, 2, 16, QLatin1Char('0'))
                         .arg(id));
    const QString subject = Protocol::blockSubject(readOperation, id);
    if (!m_damagedBlocks.contains(subject))
        m_damagedBlocks << subject;
    QMetaObject::invokeMethod(this, &Overmind::tellDamagedBlocks, Qt::QueuedConnection);
}

// A read of the whole configuration may bring many damaged blocks: one box tells them all
// once it ends, not a box per block in the middle of it.
void Overmind::tellDamagedBlocks()
{
    if (Loader *loader = Loader::current(); loader && loader->isReading()) {
        for (auto end : {&Loader::finished, &Loader::failed, &Loader::cancelled})
            connect(loader, end, this, &Overmind::tellDamagedBlocks,
                    Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
        return;
    }
    const QStringList damaged = m_damagedBlocks;
    m_damagedBlocks.clear();
    if (damaged.isEmpty())
        return;
    MessageBoxU::warning(damagedBlocksText(damaged.join(QStringLiteral(", "))),
                         tr("Reading the settings"));
}

QString Overmind::damagedBlocksText(const QString &subjects)
{
    return tr("%1 could not be read: the device sent it damaged. It is not shown as the "
              "device's settings, and nothing is saved over it until it is read again.")
        .arg(subjects);
}

void Overmind::tellIncompleteRead(int arrived, int announced)
{
    MessageBoxU::warning(tr("The settings were read incompletely: %1 of the %2 settings blocks "
                            "the device announced arrived. The settings that did not arrive are "
                            "not shown as the device's, and nothing is saved over them until "
                            "they are read again.")
                             .arg(arrived)
                             .arg(announced),
                         tr("Reading the settings"));
}

// The problems gathered so far, one a line.
QString Overmind::takeWriteInProblems()
{
    const QString list = m_writeInProblems.join(QLatin1Char('\n'));
    m_writeInProblems.clear();
    return list;
}

// The summary of a write-in that did not go through whole; false when nothing went wrong.
bool Overmind::showWriteInSummary()
{
    if (m_writeInProblems.isEmpty())
        return false;
    logWarning(this, QStringLiteral("Configuration write: the device refused some settings"));
    MessageBoxU::critical(tr("The device did not take the whole configuration. It was not "
                             "restarted; check the settings after the next login.\n\n%1")
                              .arg(takeWriteInProblems()),
                          MessageBoxU::tr("Critical"));
    return true;
}
