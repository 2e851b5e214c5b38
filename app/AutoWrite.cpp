#include "app/AutoWrite.h"

#include "app/EditRights.h"
#include "app/Logger.h"
#include "app/Overmind.h"
#include "app/WriteGate.h"
#include "link/Protocol.h"

AutoWrite::AutoWrite(const QString &what, quint8 operation, int id, QObject *parent)
    : QObject(parent), m_what(what), m_operation(operation), m_id(id)
{
}

void AutoWrite::setProtocol(Protocol *protocol)
{
    if (m_protocol)
        disconnect(m_protocol, nullptr, this, nullptr);
    drop();
    m_protocol = protocol;
    m_attempted.clear();
    m_refused = false;
    if (protocol)
        connect(protocol, &Protocol::writeRefused, this,
                [this](quint8 operation, quint16, quint16 id) { onRefused(operation, id); });
}

bool AutoWrite::claim(quint64 cause)
{
    if (isSpent(cause) || !EditRights::mayChangeDevice() || waitsForUnlock())
        return false;
    // Nobody asked for it: while the settings are locked it is not sent, and nothing is told.
    if (!WriteGate::settingsBlockRefusal(m_operation).isEmpty()) {
        logDebug(this, QStringLiteral("Not written while the settings are locked: %1").arg(m_what));
        return false;
    }
    m_attempted.insert(cause);
    logDebug(this, QStringLiteral("Writing on its own: %1").arg(m_what));
    return true;
}

// The lock is told by the device's partitions, which the program hears of at any moment: the
// claim is asked again once it is gone, with the cause as it is then.
bool AutoWrite::waitsForUnlock()
{
    if (!m_heldWhileLocked || WriteGate::settingsRefusal().isEmpty())
        return false;
    if (!m_waiting) {
        m_waiting = true;
        logDebug(this, QStringLiteral("Waits for the settings to unlock: %1").arg(m_what));
        if (Overmind *overmind = Overmind::instance()) {
            connect(overmind, &Overmind::lockSettingsChanged, this, &AutoWrite::onLockChanged,
                    Qt::UniqueConnection);
            connect(overmind, &Overmind::disconnected, this, &AutoWrite::drop,
                    Qt::UniqueConnection);
            // A session the device ended with an edit kept ends only at the next login.
            connect(overmind, &Overmind::loginSuccessful, this, &AutoWrite::drop,
                    Qt::UniqueConnection);
        }
    }
    return true;
}

void AutoWrite::onLockChanged()
{
    if (!m_waiting || !WriteGate::settingsRefusal().isEmpty())
        return;
    m_waiting = false;
    emit due();
}

// The session that asked for the write is over: the next one decides anew.
void AutoWrite::drop()
{
    if (!m_waiting)
        return;
    m_waiting = false;
    logWarning(this, QStringLiteral("%1 not written: the session ended while the settings were "
                                    "locked")
                         .arg(m_what));
    emit dropped();
}

// Any refusal of the block stops the road: the device keeps refusing what it refused once,
// and each attempt would bring the user another box.
void AutoWrite::onRefused(quint8 operation, quint16 id)
{
    if (m_refused || m_attempted.isEmpty() || operation != m_operation ||
        (m_id != AnyId && m_id != int(id)))
        return;
    m_refused = true;
    logWarning(this, QStringLiteral("%1 refused by the device: not written again").arg(m_what));
}
