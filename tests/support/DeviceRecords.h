#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>

class SimCommunicator;

// The settings records of the simulated communicator that a configuration file stands
// for, by read operation and id.
class DeviceRecords
{
public:
    using Key = QPair<quint8, quint16>;
    using Map = QMap<Key, QByteArray>;

    // Each read operation and how many ids it has.
    static const QList<QPair<quint8, int>> &kinds();
    static Map snapshot(const SimCommunicator &device);
    // What a communicator holds fresh from the factory in place of `held`: default
    // blocks, its administrator, no radio devices, users or keys beyond.
    static void makeFactoryFresh(SimCommunicator &device, const Map &held);
};
