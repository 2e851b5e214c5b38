/*
 * Drives a queue of devices through a firmware update one at a time; the first entry is the head
 * in progress. startNext or the pause timer asks the protocol to update the head, and
 * onUpdateStatus takes the head's reports. A final success or failure starts the check timer,
 * after which checkSensorStatus compares the head's version with the expected one, drops the head
 * and pauses before the next. Four timers share the queue: silence gives up a quiet head, retry
 * restarts after busy codes, check delays the version check, and pause separates heads. Whether
 * the check timer is running decides how reports, silence and stop are handled.
 */
#include "update/UpdateManager.h"

#include "app/Logger.h"
#include "app/Overmind.h"
#include "link/Protocol.h"
#include "update/Sender.h"

#include <QTime>

namespace {
// Returns null when there is no Overmind instance; every caller tests the result, so requests are
// then dropped without error.
Protocol *protocol()
{
    Overmind *controller = Overmind::instance();
    return controller ? controller->protocol() : nullptr;
}

// Also false when no controller exists, so reports then pass straight through as progress.
bool isUpdating()
{
    Overmind *controller = Overmind::instance();
    return controller && controller->isUpdating();
}

// Major is the bits above the low byte and minor is the low byte: a version of 0x0203 gives 0x0203
// >> 8 = 2 and 0x0203 & 0xFF = 3, that is 2.3.
QVersionNumber versionOf(const s_fw_info &info)
{
    return QVersionNumber(info.version >> 8, info.version & 0xFF);
}
} // namespace

// Shared by all managers and read each time the silence timer starts, so a change affects the next
// start, not a timer already running.
int UpdateManager::silenceLimitMs = 60000;

UpdateManager::UpdateManager(const s_fw_info &loaded, QObject *parent)
    : QObject(parent), m_expectedVersion(versionOf(loaded))
{
    // The device's firmware codes come through the page: only it knows whose road they end.
    if (Protocol *link = protocol())
        connect(link, &Protocol::updateStatus, this, &UpdateManager::onUpdateStatus);
    // Repeats every 2 s, but onRetryTimerTimeout stops it on its first tick, so each start yields
    // a single retry.
    m_retryTimer.setInterval(2000);
    connect(&m_retryTimer, &QTimer::timeout, this, &UpdateManager::onRetryTimerTimeout);
    // While this runs, the head is in its version check; onUpdateStatus, giveUpSilentHead and stop
    // all test it.
    m_checkTimer.setSingleShot(true);
    m_checkTimer.setInterval(CheckDelayMs);
    connect(&m_checkTimer, &QTimer::timeout, this, &UpdateManager::checkSensorStatus);
    // No interval is set here; every start passes silenceLimitMs explicitly.
    m_silenceTimer.setSingleShot(true);
    connect(&m_silenceTimer, &QTimer::timeout, this, &UpdateManager::giveUpSilentHead);
    m_pauseTimer.setSingleShot(true);
    m_pauseTimer.setInterval(1000);
    // Restarts the silence timer and requests the head's update one second after the previous head
    // ended, without the start message that startNext sends.
    connect(&m_pauseTimer, &QTimer::timeout, this, [this] {
        if (!m_queue.isEmpty() && m_queue.first()) {
            m_silenceTimer.start(silenceLimitMs);
            if (Protocol *link = protocol())
                link->updateSensor(m_queue.first()->id());
        }
    });
}

// During the pause between heads the next head is queued and the pause timer runs, so the manager
// is not idle then.
bool UpdateManager::isIdle() const
{
    return m_queue.isEmpty() && !m_retryTimer.isActive() && !m_checkTimer.isActive() &&
           !m_silenceTimer.isActive() && !m_pauseTimer.isActive();
}

// After a stop during the version check, m_stoppedAfterCheck makes this false even though the
// check timer is still running.
bool UpdateManager::awaitsDeviceCode() const
{
    return !isIdle() && !m_stoppedAfterCheck;
}

// Resets state without emitting anything or calling stopSensorUpdate, unlike stop and abortBusy.
void UpdateManager::endRoad()
{
    m_retryTimer.stop();
    m_checkTimer.stop();
    m_silenceTimer.stop();
    m_pauseTimer.stop();
    m_queue.clear();
    m_retriesLeft = 0;
    m_stoppedAfterCheck = false;
}

// The head's update ends as failed, and the queue goes on without it.
void UpdateManager::giveUpSilentHead()
{
    // A head in its check already has its result, and checkSensorStatus is the one to report it.
    if (m_queue.isEmpty() || m_checkTimer.isActive())
        return;
    const Sensor::SPtr head = m_queue.takeFirst();
    m_retryTimer.stop();
    m_retriesLeft = 0;
    if (Protocol *link = protocol())
        link->stopSensorUpdate();
    const QString name = head ? head->displayName() : QString();
    logError(this, QStringLiteral("No update report for %1 ms: giving up").arg(silenceLimitMs));
    send(tr("The communicator stopped reporting the update: update failed ") + name);
    if (head)
        emit updateStatus(head->id(), Failed);
    // An exhausted queue ends with updateFinished; otherwise the next head waits out the
    // one-second pause.
    if (m_queue.isEmpty()) {
        endQueue();
        return;
    }
    startHeadAfterPause();
}

// The last head is done: nothing of this road runs on, so the next refusal is not taken
// for one of its devices.
void UpdateManager::endQueue()
{
    endRoad();
    emit updateFinished();
}

void UpdateManager::setLoadedFirmware(const s_fw_info &loaded)
{
    m_expectedVersion = versionOf(loaded);
}

void UpdateManager::send(const QString &text) const
{
    if (m_sender)
        m_sender->send(text);
}

// The list is taken as given: a duplicate device is updated twice, and an empty list starts
// nothing, leaves the manager idle and emits no updateFinished. The first head starts at once,
// with no pause.
bool UpdateManager::start(const QList<Sensor::SPtr> &devices)
{
    m_queue.clear();
    m_checkTimer.stop();
    m_stoppedAfterCheck = false;
    logInfo(this, QStringLiteral("Starting update"));
    m_queue = devices;
    startNext();
    m_retriesLeft = 0;
    return true;
}

void UpdateManager::startNext()
{
    if (m_queue.isEmpty() || !m_queue.first())
        return;
    send(tr("Starting device update ") + m_queue.first()->displayName());
    // Started before the request, so a communicator that never answers still gets the head given
    // up after silenceLimitMs.
    m_silenceTimer.start(silenceLimitMs);
    if (Protocol *link = protocol())
        link->updateSensor(m_queue.first()->id());
}

// Values above 100 are this manager's results: a device's progress there is dropped.
void UpdateManager::reportProgress(const s_FW_UPDATE_STATUS &status)
{
    // Values 101 to 103 would read as Aborted, Failed or Succeeded; for example, 102 would look
    // like a failure.
    if (status.progress > 100) {
        logWarning(this, QStringLiteral("Update progress out of range: %1 for device %2")
                             .arg(status.progress)
                             .arg(status.device));
        return;
    }
    emit updateStatus(status.device, status.progress);
}

void UpdateManager::onUpdateStatus(const s_FW_UPDATE_STATUS &status)
{
    if (!isUpdating()) {
        reportProgress(status);
        return;
    }
    if (status.state == FW_UPDATE_STARTED)
        emit updateStarted(status.device);
    if (m_queue.isEmpty()) {
        reportProgress(status);
        return;
    }
    // A null head is given 0xFFFF, so a report for any other id is logged as wrong.
    const uint head = m_queue.first() ? m_queue.first()->id() : 0xFFFF;
    // A mismatched report is dropped without restarting the silence timer, so stray reports cannot
    // keep a silent head alive.
    if (status.device != head) {
        logError(this, QStringLiteral("WRONG Sensor ID received! Expected: %1 received: %2")
                           .arg(head)
                           .arg(status.device));
        send(tr("Sensor ID received! Expected: %1 received: %2").arg(head).arg(status.device));
        return;
    }
    // The device may repeat its last report: the head's result is taken once, and the
    // version check, not the silence, decides what follows.
    if (m_checkTimer.isActive())
        return;
    m_silenceTimer.start(silenceLimitMs);
    reportProgress(status);
    // Progress 100 is tested first, so a report of 100 counts as success whatever its state.
    if (status.progress == 100) {
        m_result = Succeeded;
        waitSensorStatus();
    } else if (status.state == FW_UPDATE_FAILED) {
        m_result = Failed;
        waitSensorStatus();
    }
}

void UpdateManager::waitSensorStatus()
{
    // Stops the silence timer so it cannot give the head up during the five-second wait.
    m_silenceTimer.stop();
    if (!m_queue.isEmpty() && m_queue.first())
        send(tr("Checking device status ") + m_queue.first()->displayName());
    m_checkTimer.start();
}

void UpdateManager::checkSensorStatus()
{
    m_checkTimer.stop();
    if (m_queue.isEmpty()) {
        logWarning(this, QStringLiteral("Update queue is empty"));
        send(tr("Update queue is empty"));
        return;
    }
    const Sensor::SPtr head = m_queue.first();
    if (!head) {
        logError(this, QStringLiteral("Unknown sensor status"));
        send(tr("Unknown sensor status"));
        return;
    }
    // A matching version, or a reported failure, both go through finish, which reports m_result.
    // Only a reported success with a wrong version is turned into Failed here.
    if (head->firmwareVersion() == m_expectedVersion) {
        logInfo(this, QStringLiteral("Firmware version correct"));
        logDebug(this, QStringLiteral("UpdateManager updateEnding %1")
                           .arg(QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"))));
        finish(head);
    } else if (m_result == Failed) {
        finish(head);
    } else {
        const QString text = tr("Firmware version incorrect. Expected: %1   Got: %2")
                                 .arg(m_expectedVersion.toString(), head->firmwareVersionText());
        logError(this, text);
        send(text);
        emit updateStatus(head->id(), Failed);
        m_queue.removeFirst();
    }
    // The head's result has just been reported; the road then ends without updateFinished.
    if (m_stoppedAfterCheck) {
        endRoad();
        return;
    }
    if (m_queue.isEmpty()) {
        logInfo(this, QStringLiteral("All sensros updated, finishing"));
        endQueue();
        return;
    }
    logInfo(this, QStringLiteral("Starting next update"));
    if (m_queue.first())
        send(tr("Starting next update ") + m_queue.first()->displayName());
    startHeadAfterPause();
}

void UpdateManager::startHeadAfterPause()
{
    m_pauseTimer.start();
}

// Dereferences device, so it must not be null. It removes the queue's first entry on the
// assumption that this entry is the device.
void UpdateManager::finish(const Sensor::SPtr &device)
{
    send((m_result == Failed ? tr("Update failed ") : tr("Successful update ")) +
         device->displayName());
    emit updateStatus(device->id(), m_result);
    if (m_result == Succeeded && device->type() == 2)
        emit resetSensor(device->id());
    if (!m_queue.isEmpty())
        m_queue.removeFirst();
    m_retriesLeft = 0;
}

// device is -1 when there is no head.
void UpdateManager::onFirmwareUpdateError(quint16 code)
{
    const int device = !m_queue.isEmpty() && m_queue.first() ? m_queue.first()->id() : -1;
    if (code != BusyCode) {
        // The communicator gave the update up: the page ends the run, and so does the queue.
        endRoad();
        emit sensorErrorCode(device, code);
        return;
    }
    // The first busy code sets 3 retries and sends "Attempt 1", the second leaves 2 ("Attempt 2"),
    // and the third leaves 1 ("Attempt 3"). The fourth reaches 0 and aborts.
    if (m_retriesLeft == 0) {
        m_retriesLeft = 3;
    } else if (--m_retriesLeft <= 0) {
        abortBusy();
        emit sensorErrorCode(device, code);
        return;
    }
    send(tr("Attempt %1 to start the update").arg(4 - m_retriesLeft));
    m_retryTimer.start();
}

// Unlike stop, this ignores a running check: the whole queue is dropped and the head is reported
// Aborted.
void UpdateManager::abortBusy()
{
    m_retryTimer.stop();
    m_checkTimer.stop();
    m_silenceTimer.stop();
    m_pauseTimer.stop();
    if (!m_queue.isEmpty()) {
        if (m_queue.first())
            emit updateStatus(m_queue.first()->id(), Aborted);
        m_queue.clear();
    }
    if (Protocol *link = protocol())
        link->stopSensorUpdate();
    m_retriesLeft = 0;
}

void UpdateManager::onRetryTimerTimeout()
{
    m_retryTimer.stop();
    if (m_queue.isEmpty() || !m_queue.first())
        return;
    // Reports progress 0 for the head before asking for its update again.
    emit updateStatus(m_queue.first()->id(), 0);
    startNext();
}

void UpdateManager::stop()
{
    m_retryTimer.stop();
    m_silenceTimer.stop();
    m_pauseTimer.stop();
    // With a queue of [A, B, C] and A in its check, the queue becomes [A]. A's result is still
    // reported when the check fires, then endRoad runs.
    if (m_checkTimer.isActive() && !m_queue.isEmpty() && m_queue.first()) {
        // The head's image is all in and its end reported: what it runs now is for its
        // version check to tell, not the stop. Nothing follows that check.
        m_queue = {m_queue.first()};
        m_stoppedAfterCheck = true;
    } else {
        m_checkTimer.stop();
        if (!m_queue.isEmpty()) {
            if (m_queue.first())
                emit updateStatus(m_queue.first()->id(), Aborted);
            m_queue.clear();
        }
    }
    // Sent in both branches, including while the head is in its check.
    if (Protocol *link = protocol())
        link->stopSensorUpdate();
    m_retriesLeft = 0;
}
