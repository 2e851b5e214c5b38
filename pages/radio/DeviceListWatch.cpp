/*
 * Re-emits `changed` whenever the partition model's device list changes or any listed device, the
 * loop included, reports new data. The constructor connects the model's three list signals to
 * listChanged. listChanged rebuilds the per-device connections kept in m_records, then emits.
 * Without an Overmind or a model, nothing is connected.
 */
#include "pages/radio/DeviceListWatch.h"

#include "app/Overmind.h"
#include "radio/PartitionModel.h"

namespace {
PartitionModel *devices()
{
    Overmind *overmind = Overmind::instance();
    return overmind ? overmind->partitionModel() : nullptr;
}
} // namespace

DeviceListWatch::DeviceListWatch(QObject *parent) : QObject(parent)
{
    PartitionModel *partitions = devices();
    if (!partitions)
        return;
    connect(partitions, &PartitionModel::sensorCountUpdate, this, &DeviceListWatch::listChanged);
    connect(partitions, &PartitionModel::sensorRemoved, this, &DeviceListWatch::listChanged);
    connect(partitions, &PartitionModel::newSensorConnected, this, &DeviceListWatch::listChanged);
    watchRecords();
}

void DeviceListWatch::listChanged()
{
    watchRecords();
    emit changed();
}

void DeviceListWatch::watchRecords()
{
    // Dropping the old connections first keeps a device that left silent, and stops a device still
    // listed from being connected twice.
    for (const QMetaObject::Connection &record : qAsConst(m_records))
        disconnect(record);
    m_records.clear();
    PartitionModel *partitions = devices();
    if (!partitions)
        return;
    QList<Sensor::SPtr> listed = partitions->sensors();
    listed << partitions->loop();
    for (const Sensor::SPtr &device : qAsConst(listed))
        if (device)
            m_records << connect(device.get(), &Sensor::dataUpdated, this,
                                 &DeviceListWatch::changed);
}
