/*
 * Tracks the payloads of block writes whose echo has not come back yet, keyed by the read
 * operation that echoes them and the block id, so that the echo of a write a newer one supersedes
 * can be passed over. written queues a payload, refused drops the oldest one, and isSuperseded
 * takes the oldest one off for each incoming answer. echoOperation maps write codes to read codes,
 * and blockRead adds the group write, whose answer is not tracked as an echo.
 */
#include "link/WriteEchoes.h"

#include "link/ProtocolTypes.h"

// Plain and forced sensor writes both echo as a sensor read, so they share one queue per id;
// unmapped codes, including the group and halvor writes, give 0.
quint8 WriteEchoes::echoOperation(quint8 writeOperation)
{
    switch (writeOperation) {
    case _MenuConfigWriteSensor:
    case _MenuConfigWriteSensorForced:
        return _MenuConfigReadSensor;
    case _MenuConfigWritePartition:
        return _MenuConfigReadPartition;
    case _MenuConfigWriteOutput:
        return _MenuConfigReadOutput;
    case _MenuConfigWriteIButton:
        return _MenuConfigReadIButton;
    case _MenuConfigWriteBeeper:
        return _MenuConfigReadBeeper;
    case _MenuConfigWriteLeds:
        return _MenuConfigReadLeds;
    case _MenuConfigWriteObject:
        return _MenuConfigReadObject;
    case _MenuConfigWriteDevice:
        return _MenuConfigReadDevice;
    case _MenuConfigWriteWireless:
        return _MenuConfigReadWireless;
    case _MenuConfigWriteLoop:
        return _MenuConfigReadLoop;
    case _MenuConfigWriteGSM:
        return _MenuConfigReadGSM;
    case _MenuConfigWriteUser:
        return _MenuConfigReadUser;
    case _MenuConfigWriteIButtonIndication:
        return _MenuConfigReadIButtonIndication;
    case _MenuConfigWriteDirection:
        return _MenuConfigReadDirection;
    case _MenuConfigWriteEthernet:
        return _MenuConfigReadEthernet;
    case _MenuConfigWriteDebug:
        return _MenuConfigReadDebug;
    default:
        return 0;
    }
}

// The device answers a group write with its own code, not with the group's record.
quint8 WriteEchoes::blockRead(quint8 writeOperation)
{
    if (writeOperation == _MenuConfigWriteOutGroup)
        return _MenuConfigReadOutGroup;
    return echoOperation(writeOperation);
}

void WriteEchoes::written(quint8 writeOperation, quint16 id, const QByteArray &payload)
{
    const quint8 echo = echoOperation(writeOperation);
    // An operation with no echo or an empty payload is not queued, so its answer is never passed
    // over.
    if (echo == 0 || payload.isEmpty())
        return;
    QList<QByteArray> &awaiting = m_awaiting[Key(echo, id)];
    // A ninth write of one block drops the oldest of the eight already waiting.
    if (awaiting.size() == MaxAwaiting)
        awaiting.removeFirst();
    awaiting.append(payload);
}

void WriteEchoes::refused(quint8 writeOperation, quint16 id)
{
    // For an unmapped write the key is (0, id), which written never fills, so nothing changes.
    const auto it = m_awaiting.find(Key(echoOperation(writeOperation), id));
    if (it == m_awaiting.end())
        return;
    // Answers come in order, so the refused write is taken to be the oldest one waiting.
    it->removeFirst();
    if (it->isEmpty())
        m_awaiting.erase(it);
}

bool WriteEchoes::isSuperseded(quint8 readOperation, quint16 id, const QByteArray &payload)
{
    if (m_awaiting.isEmpty())
        return false;
    const auto it = m_awaiting.find(Key(readOperation, id));
    if (it == m_awaiting.end())
        return false;
    // Each answer uses up one waiting payload, whether it matches or not.
    const QByteArray oldest = it->takeFirst();
    // If that was the last write waiting, no newer write supersedes it, so its echo is shown.
    if (it->isEmpty()) {
        m_awaiting.erase(it);
        return false;
    }
    // Only an exact echo is passed over: a block the device changed is its own word.
    const int compared = qMin(oldest.size(), payload.size());
    return compared > 0 && oldest.left(compared) == payload.left(compared);
}
