/*
 * Keeps two records of the writes that Protocol sends. The first maps each refusable write's
 * operation and identifier to the object that sent it, so a refusal or loss can reach that object.
 * The second holds every write and keep-alive the link still awaits, each with a timer started
 * when it was handed over. Protocol adds entries as messages leave (add, awaitAnswer,
 * awaitKeepAlive) and removes them as answers come (answeredBy, answeredUpTo, takeRefused,
 * takeLost). Its periodic check calls restartUnprobed, then takeUnanswered and
 * takeUnansweredKeepAlives, against answerLimitMs. The two records are linked: take() keeps a
 * sender for as long as isOnItsWay still finds its key among the awaited writes.
 */
#include "link/PendingWrites.h"

#include "link/ProtocolTypes.h"
#include "link/WriteEchoes.h"

#include <QtEndian>

#include <algorithm>

// Shared by every instance and not const. At 30000, Protocol's answer check runs every 7500 ms
// (the limit divided by 4, at least 20).
int PendingWrites::answerLimitMs = 30000;

bool PendingWrites::isRefusable(quint8 operation)
{
    switch (operation) {
    case _MenuConfigResetSettings:
    case _UsbTakeOnPartition:
    case _UsbTakeOffPartition:
    case _MenuConfigWriteDateTime:
    case _MenuConfigDeleteIButton:
    case _MenuConfigDeleteSensor:
    case _MenuConfigDeleteUser:
    case _MenuConfigDeleteDirection:
    case _MenuConfigSetRetranslator:
    case _MenuConfigSetPartitionForNewSensors:
    case _MenuDataRssiTest:
    case _MenuDataOutputTactic:
    case _MenuConfigResetTranslations:
    case _UsbReboot:
        return true;
    default:
        break;
    }
    // The ranges rely on the numeric order of the operation codes. Every code from
    // _MenuConfigWriteSensor to _MenuConfigWriteIButtonIndication counts, so a code added inside
    // such a range becomes refusable without being listed.
    return (operation >= _MenuConfigWriteSensor &&
            operation <= _MenuConfigWriteIButtonIndication) ||
           operation == _MenuConfigWriteDirection ||
           (operation >= _MenuConfigWriteEthernet && operation <= _MenuConfigWriteHalvor) ||
           (operation >= _MenuDataSensorCommand16A && operation <= _MenuDataSensorCommand8) ||
           operation == _MenuConfigEnableSensorAdding ||
           operation == _MenuConfigEnableIButtonAdding;
}

// A firmware message lost leaves its road waiting for what will never come: its sender hears
// of it as of a refusal.
bool PendingWrites::isToldWhenLost(quint8 operation)
{
    // Adds the firmware commands and the test SMS to the refusable ones. Protocol's onMessageLost
    // only logs a lost command that falls outside this set.
    return isRefusable(operation) || operation == _MenuDataSendTestSMS || operation == _FwWrite ||
           operation == _FwUpdate || operation == _FwEraseFlash;
}

// Resets and a restart are not waited on: a restarting device answers nothing.
bool PendingWrites::awaitsAnswer(quint8 operation)
{
    // Every operation awaited here is also refusable. The four excluded are still routed to their
    // senders on refusal.
    return isRefusable(operation) && operation != _MenuConfigResetSettings &&
           operation != _MenuConfigDeleteSensor && operation != _MenuConfigResetTranslations &&
           operation != _UsbReboot;
}

// Covers more than isRefusable: the keep-alive gets a name for Protocol's unanswered keep-alive
// notice. Any other code falls back to two-digit hex, so operation 7 shows as "Operation 0x07".
QString PendingWrites::describe(quint8 operation)
{
    switch (operation) {
    case _MenuConfigResetSettings:
        return tr("Reset to defaults");
    case _UsbTakeOnPartition:
        return tr("Arming the partition");
    case _UsbTakeOffPartition:
        return tr("Disarming the partition");
    case _MenuConfigWriteDateTime:
        return tr("Date and time");
    case _MenuConfigWriteSensor:
    case _MenuConfigWriteSensorForced:
        return tr("Radio device");
    case _MenuConfigWritePartition:
        return tr("Partition");
    case _MenuConfigWriteOutput:
        return tr("Local output");
    case _MenuConfigWriteIButton:
        return tr("iButton key");
    case _MenuConfigWriteBeeper:
        return tr("Beeper settings");
    case _MenuConfigWriteLeds:
        return tr("LED settings");
    case _MenuConfigWriteObject:
        return tr("Object settings");
    case _MenuConfigWriteDevice:
        return tr("Device settings");
    case _MenuConfigWriteWireless:
        return tr("Wireless settings");
    case _MenuConfigWriteLoop:
        return tr("Wired loop");
    case _MenuConfigWriteGSM:
        return tr("GSM settings");
    case _MenuConfigWriteUser:
        return tr("User");
    case _MenuConfigWriteIButtonIndication:
        return tr("iButton indication settings");
    case _MenuConfigWriteDirection:
        return tr("Direction");
    case _MenuConfigWriteEthernet:
        return tr("Ethernet settings");
    case _MenuConfigWriteDebug:
        return tr("Debug settings");
    case _MenuConfigWriteOutGroup:
        return tr("Output group");
    case _MenuConfigWriteHalvor:
        return tr("Halvor device");
    case _MenuConfigSetRetranslator:
        return tr("Repeater of the radio device");
    case _MenuConfigSetPartitionForNewSensors:
        return tr("Partition for new radio devices");
    case _MenuDataSensorCommand16A:
    case _MenuDataSensorCommand16B:
        return tr("Counter values");
    case _MenuDataSensorCommand8:
        return tr("Command to the radio device");
    case _MenuConfigEnableSensorAdding:
        return tr("Adding radio devices");
    case _MenuConfigEnableIButtonAdding:
        return tr("Adding keys via the reader");
    case _MenuDataRssiTest:
        return tr("Radio channel load analysis");
    case _MenuDataOutputTactic:
        return tr("Output preset");
    case _MenuConfigDeleteIButton:
        return tr("Deleting the iButton key");
    case _MenuConfigDeleteSensor:
        return tr("Deleting the radio device");
    case _MenuConfigDeleteUser:
        return tr("Deleting the user");
    case _MenuConfigDeleteDirection:
        return tr("Deleting the direction");
    case _MenuConfigResetTranslations:
        return tr("Reset of the translations");
    case _UsbReboot:
        return tr("Device restart");
    case _SendRequestExtendLogout:
        return tr("Connection check");
    default:
        return tr("Operation 0x%1").arg(operation, 2, 16, QLatin1Char('0'));
    }
}

// A later write with the same key replaces the earlier sender, so only the latest sender hears of
// a refusal of that block.
void PendingWrites::add(quint8 operation, quint16 id, const Sender &sender)
{
    const QPair<quint8, quint16> key(operation, id);
    if (sender.object)
        m_pending.insert(key, sender);
    else
        m_pending.remove(key); // a write nobody routes: an older sender must not hear of it
}

// Several writes of one block may be on their way, each refused or lost on its own.
PendingWrites::Sender PendingWrites::take(quint8 operation, quint16 id)
{
    const Key key(operation, id);
    // While any write of the key is still awaited, the sender is only read, so the next refusal of
    // the block finds it too. Once none is awaited, it is removed. A key with no entry yields a
    // default Sender whose object is null.
    return isOnItsWay(key) ? m_pending.value(key) : m_pending.take(key);
}

bool PendingWrites::isOnItsWay(const Key &key) const
{
    // Matches by key only, so every write of the block counts whatever the link's number for it.
    return std::any_of(m_waiting.cbegin(), m_waiting.cend(),
                       [&key](const Waiting &waiting) { return waiting.key == key; });
}

namespace {
PendingWrites::Key keyOf(const QByteArray &message)
{
    // Needs at least three bytes: the operation at 0 and the little-endian identifier at bytes 1
    // and 2. Protocol calls awaitAnswer only for messages of size 3 or more.
    return PendingWrites::Key(quint8(message.at(0)),
                              qFromLittleEndian<quint16>(message.constData() + 1));
}
} // namespace

void PendingWrites::awaitAnswer(const QByteArray &message, quint64 number, quint64 keepAlivesSent)
{
    Waiting waiting;
    waiting.key = keyOf(message);
    waiting.number = number;
    waiting.since.start();
    waiting.keepAlivesSent = keepAlivesSent;
    // Appended in send order, which takeRefused and takeAll rely on to find the oldest write.
    m_waiting.append(waiting);
}

void PendingWrites::answered(const Key &key)
{
    // Removes every entry of the key whatever its number, so the sender in m_pending can be taken
    // out on its next take().
    m_waiting.erase(std::remove_if(m_waiting.begin(), m_waiting.end(),
                                   [&key](const Waiting &waiting) { return waiting.key == key; }),
                    m_waiting.end());
}

// The other writes of the block still reach the device, which answers each on its own: an
// earlier one alike may still be refused.
bool PendingWrites::takeLost(quint64 number, quint64 &keepAlivesSent)
{
    // Matches by the link's number rather than by key, so among several writes of one block only
    // the lost one leaves.
    for (auto it = m_waiting.begin(); it != m_waiting.end(); ++it) {
        if (it->number == number) {
            keepAlivesSent = it->keepAlivesSent;
            m_waiting.erase(it);
            return true;
        }
    }
    return false;
}

bool PendingWrites::takeRefused(quint8 operation, quint16 id, quint64 &keepAlivesSent)
{
    const Key key(operation, id);
    // The first match is the oldest write of that key, since entries are appended in order. For
    // example, with two writes of (op, 5) sent after 2 and 4 keep-alives, a refusal reports 2 and
    // leaves the second waiting.
    for (auto it = m_waiting.begin(); it != m_waiting.end(); ++it) {
        if (it->key == key) {
            keepAlivesSent = it->keepAlivesSent;
            m_waiting.erase(it);
            return true;
        }
    }
    return false;
}

void PendingWrites::answeredUpTo(quint64 number)
{
    // Writes sent after fewer than `number` keep-alives are dropped, and keep-alives up to and
    // including `number` are dropped. For example, number 3 clears writes whose keepAlivesSent is
    // 0 to 2 and keep-alives 1 to 3.
    m_waiting.erase(std::remove_if(m_waiting.begin(), m_waiting.end(),
                                   [number](const Waiting &waiting) {
                                       return waiting.keepAlivesSent < number;
                                   }),
                    m_waiting.end());
    m_keepAlives.erase(std::remove_if(m_keepAlives.begin(), m_keepAlives.end(),
                                      [number](const AwaitedKeepAlive &keepAlive) {
                                          return keepAlive.number <= number;
                                      }),
                       m_keepAlives.end());
}

// Asking again does not reset the limit: a link that loses every keep-alive is given up on as
// a silent device is.
void PendingWrites::awaitKeepAlive(quint64 number, quint64 lost)
{
    AwaitedKeepAlive awaited;
    awaited.number = number;
    awaited.since.start();
    // If `number` is already awaited, nothing changes. Otherwise, an entry for `lost` is replaced
    // and its start time carried over, so the limit counts from the first attempt; lost = 0 skips
    // that search.
    for (auto it = m_keepAlives.begin(); it != m_keepAlives.end(); ++it) {
        if (it->number == number)
            return;
        if (lost != 0 && it->number == lost) {
            awaited.since = it->since;
            m_keepAlives.erase(it);
            break;
        }
    }
    m_keepAlives.append(awaited);
}

void PendingWrites::stopAwaitingKeepAlive(quint64 number)
{
    m_keepAlives.erase(std::remove_if(m_keepAlives.begin(), m_keepAlives.end(),
                                      [number](const AwaitedKeepAlive &keepAlive) {
                                          return keepAlive.number == number;
                                      }),
                       m_keepAlives.end());
}

// The device answers in order: none after a keep-alive it was silent on is answered either.
bool PendingWrites::takeUnansweredKeepAlives(quint64 &first)
{
    bool overdue = false;
    // Finds the smallest overdue number, then removes it and every later one. For example, with 4,
    // 5 and 6 awaited and only 5 past the limit, first is 5, so 5 and 6 go and 4 stays.
    for (const AwaitedKeepAlive &keepAlive : qAsConst(m_keepAlives)) {
        if (!keepAlive.since.hasExpired(answerLimitMs))
            continue;
        first = overdue ? qMin(first, keepAlive.number) : keepAlive.number;
        overdue = true;
    }
    return overdue && takeKeepAlivesFrom(first);
}

bool PendingWrites::takeKeepAlivesFrom(quint64 first)
{
    const int before = m_keepAlives.size();
    m_keepAlives.erase(std::remove_if(m_keepAlives.begin(), m_keepAlives.end(),
                                      [first](const AwaitedKeepAlive &keepAlive) {
                                          return keepAlive.number >= first;
                                      }),
                       m_keepAlives.end());
    // Compares the sizes before and after, so the result says whether anything was removed.
    return m_keepAlives.size() != before;
}

QList<PendingWrites::Key> PendingWrites::restartUnprobed(quint64 keepAlivesSent)
{
    QList<Key> restarted;
    for (Waiting &waiting : m_waiting) {
        // A write is unprobed when the keep-alive count has not moved since it was sent. Its timer
        // restarts so that the keep-alive Protocol sends now gets a full limit. That send raises
        // the count, so on the next pass the write no longer matches and is not restarted again.
        if (waiting.since.hasExpired(answerLimitMs) && waiting.keepAlivesSent == keepAlivesSent) {
            waiting.since.start();
            restarted << waiting.key;
        }
    }
    return restarted;
}

// The device answers in order: the later writes of a block whose write went unanswered are
// not answered either, and the block is told once.
QList<PendingWrites::Key> PendingWrites::takeUnanswered(quint64 &keepAlivesBefore)
{
    QList<Key> overdue;
    for (const Waiting &waiting : qAsConst(m_waiting)) {
        if (!waiting.since.hasExpired(answerLimitMs))
            continue;
        // keepAlivesBefore is written only when some write is overdue; otherwise the caller's
        // value stands. Each key is listed once, and answered() then removes every write of that
        // key, overdue or not.
        keepAlivesBefore = overdue.isEmpty() ? waiting.keepAlivesSent
                                             : qMin(keepAlivesBefore, waiting.keepAlivesSent);
        if (!overdue.contains(waiting.key))
            overdue << waiting.key;
    }
    for (const Key &key : qAsConst(overdue))
        answered(key);
    return overdue;
}

QList<PendingWrites::Key> PendingWrites::takeAll(quint64 &keepAlivesBefore)
{
    // When nothing is awaited, keepAlivesBefore is left untouched and the list returned is empty.
    QList<Key> awaited;
    // In the order sent: the first went after the fewest keep-alives.
    if (!m_waiting.isEmpty())
        keepAlivesBefore = m_waiting.first().keepAlivesSent;
    for (const Waiting &waiting : qAsConst(m_waiting))
        if (!awaited.contains(waiting.key))
            awaited << waiting.key;
    m_waiting.clear();
    return awaited;
}

void PendingWrites::answeredBy(quint8 readOperation, quint16 id)
{
    // A waiting write counts as answered when echoOperation of its code equals the arrived read
    // operation and the ids match; this removes every number of that key at once.
    m_waiting.erase(std::remove_if(m_waiting.begin(), m_waiting.end(),
                                   [readOperation, id](const Waiting &waiting) {
                                       return waiting.key.second == id &&
                                              WriteEchoes::echoOperation(waiting.key.first) ==
                                                  readOperation;
                                   }),
                    m_waiting.end());
}
