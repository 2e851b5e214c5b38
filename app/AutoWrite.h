#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class Protocol;

// A write the program sends on its own, not for a user's action (a default name, a raised
// delay, the best channel): at most once for each cause, only for a user who may edit, not
// into a block the settings lock holds while it holds, and never again once the device
// refused it. A cause is any number that tells one reason to
// write from another, such as the two values that differ.
class AutoWrite : public QObject
{
    Q_OBJECT
public:
    // The device refuses the write with this operation (and identifier, unless AnyId).
    static constexpr int AnyId = -1;
    AutoWrite(const QString &what, quint8 operation, int id = AnyId, QObject *parent = nullptr);

    // Starts afresh with the link the writes go through.
    void setProtocol(Protocol *protocol);
    // The write changes a block the settings lock holds: while the settings are locked a claim
    // waits instead, and due() tells when the lock is gone. A session ending drops it.
    void holdWhileLocked() { m_heldWhileLocked = true; }
    // Whether the write for this cause may go now; a true answer counts as its one attempt.
    bool claim(quint64 cause);
    // Whether this cause can bring no more writes: tried already, or the device refused.
    bool isSpent(quint64 cause) const { return m_refused || m_attempted.contains(cause); }

signals:
    // A claim that waited for the settings to unlock may be made again.
    void due();
    // The session ended while a claim waited: it is not made, and whoever waited must say so.
    void dropped();

private:
    void onRefused(quint8 operation, quint16 id);
    bool waitsForUnlock();
    void onLockChanged();
    void drop();

    QString m_what;
    quint8 m_operation;
    int m_id;
    QPointer<Protocol> m_protocol;
    QSet<quint64> m_attempted;
    bool m_refused = false;
    bool m_heldWhileLocked = false;
    bool m_waiting = false;
};
