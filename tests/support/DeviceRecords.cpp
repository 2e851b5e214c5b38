/*
 * Takes and resets the settings records of a simulated communicator. kinds lists each read
 * operation with how many ids to visit. snapshot reads every such id and keeps only the records
 * that are not empty, keyed by operation and id. makeFactoryFresh walks such a map and removes or
 * rewrites each record in it the way its operation calls for. Records absent from the map are left
 * alone.
 */
#include "support/DeviceRecords.h"

#include "sim/SimCommunicator.h"
#include "sim/SimDirections.h"
#include "sim/SimPartitions.h"
#include "sim/SimUsers.h"

const QList<QPair<quint8, int>> &DeviceRecords::kinds()
{
    // Built on the first call and returned by reference. Each count bounds the ids visited, 0 to
    // count - 1: partitions are read as ids 0 to 16.
    static const QList<QPair<quint8, int>> kinds = {
        {0x24, 256},                                                        // radio devices
        {0x25, 17},                                                         // partitions
        {0x26, 2},                                                          // local outputs
        {0x27, 64},                                                         // iButton keys
        {0x28, 1},   {0x29, 1}, {0x2A, 1}, {0x2B, 1}, {0x2C, 1}, {0x2D, 1}, // wired loop
        {0x2E, 1},                                                          // GSM
        {0x2F, 64},                                                         // users
        {0x31, 11},                                                         // directions
        {0x33, 1},   {0x3D, 1}, {0x3E, 1},
    };
    return kinds;
}

DeviceRecords::Map DeviceRecords::snapshot(const SimCommunicator &device)
{
    Map records;
    // A record that reads back empty counts as absent, so the map holds only what the device
    // stores. A kind with nothing stored adds no key.
    for (const auto &kind : kinds())
        for (int id = 0; id < kind.second; ++id)
            if (!device.record(kind.first, quint16(id)).isEmpty())
                records.insert({kind.first, quint16(id)}, device.record(kind.first, quint16(id)));
    return records;
}

void DeviceRecords::makeFactoryFresh(SimCommunicator &device, const Map &held)
{
    for (auto it = held.cbegin(); it != held.cend(); ++it) {
        const quint8 operation = it.key().first;
        const quint16 id = it.key().second;
        // A radio device's record is removed together with the records of two other operations
        // under the same id, so none of the three remains for that id.
        if (operation == 0x24) {
            for (quint8 radio : {quint8(0x24), quint8(0x11), quint8(0x0A)})
                device.removeRecord(radio, id);
        } else if (operation == 0x27 || (operation == 0x2F && id != 0)) {
            device.removeRecord(operation, id);
        } else if (operation == 0x25) {
            device.setRecord(operation, id, SimPartitions::defaultBlock(id));
        } else if (operation == 0x31) {
            device.setRecord(operation, id,
                             SimDirections::bytesOf(SimDirections::defaultDirection(id)));
        } else if (operation == 0x2F) {
            device.setRecord(operation, id,
                             SimUsers::record({0, QString(), "admin", "vorte", 0,
                                               SimUsers::NoSmsPassword, 0x07, 255, 0, 0x1FFFE}));
        } else {
            // Every other kind is replaced by a sealed block of zeros the size of the held record,
            // so its length matches what the device held.
            device.setRecord(operation, id,
                             SimCommunicator::sealBlock(QByteArray(it.value().size(), '\0')));
        }
    }
}
