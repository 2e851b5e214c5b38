/*
 * Lists a partition's devices as one-column rows, each a shared SensorListViewItem holding its
 * device. The partition's sensorAdded and sensorRemoved signals drive inserts and removals, and
 * each listed device's status and data signals repaint its row. Rows stay ordered by number or by
 * type according to m_sortType; setSortType reorders them and moves persistent indexes with their
 * devices. Drags carry a device key in an extra role, which draggedKeys reads back from the mime
 * data.
 */
#include "pages/radio/SensorItemModel.h"

#include "pages/radio/SensorListViewItem.h"
#include "radio/Partition.h"

#include <QDataStream>
#include <QMimeData>
#include <algorithm>

namespace {
const char *const ModelDragFormat = "application/x-qabstractitemmodeldatalist";
// Every valid row is selectable, draggable, droppable and enabled.
constexpr int ItemFlags =
    Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
constexpr int LoopType = 9;
constexpr int RadioModuleType = 0;
} // namespace

SensorItemModel::SensorItemModel(Partition *partition, QObject *parent)
    : QAbstractListModel(parent), m_partition(partition)
{
    // Without a partition the model stays empty and unconnected.
    if (!partition)
        return;
    connect(partition, &Partition::sensorAdded, this, &SensorItemModel::addSensor);
    connect(partition, &Partition::sensorRemoved, this, &SensorItemModel::removeSensor);
    for (const Sensor::SPtr &device : partition->sensors()) {
        if (!device)
            continue;
        m_rows.append(std::make_shared<SensorListViewItem>(device));
        // Cards of devices listed from the start must repaint on news as well.
        watch(device.get());
    }
    // The list opens in the order its sort combo names, whatever order the partition holds
    // (a file lists its devices by the text of their numbers: 1, 158, 2).
    sortRows();
}

SensorItemModel::~SensorItemModel() = default;

void SensorItemModel::watch(const Sensor *device)
{
    // UniqueConnection keeps a device watched twice from repainting twice per signal.
    connect(device, &Sensor::statusUpdated, this, &SensorItemModel::sensorUpdated,
            Qt::UniqueConnection);
    connect(device, &Sensor::dataUpdated, this, &SensorItemModel::sensorUpdated,
            Qt::UniqueConnection);
}

int SensorItemModel::rowCount(const QModelIndex &) const
{
    return m_rows.size();
}

QVariant SensorItemModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return QVariant();
    return m_rows.at(index.row())->data(role);
}

Qt::ItemFlags SensorItemModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return Qt::NoItemFlags;
    return Qt::ItemFlags(ItemFlags);
}

QMap<int, QVariant> SensorItemModel::itemData(const QModelIndex &index) const
{
    // Adds the device key to the roles the drag data encodes; draggedKeys reads it back.
    QMap<int, QVariant> roles = QAbstractListModel::itemData(index);
    const Sensor::SPtr device = sensorAt(index);
    roles.insert(SensorListViewItem::DeviceKeyRole, QVariant::fromValue(sensorKey(device.get())));
    return roles;
}

bool SensorItemModel::removeRows(int row, int count, const QModelIndex &)
{
    // A removal from an aggregate partition reports success without changing anything.
    if (!m_partition || m_partition->isAggregate())
        return true;
    const int first = std::max(row, 0);
    // Clamped to the list: row -2 with count 5 on a three-row list gives rows 0 to 2.
    const int last = std::min(row + count, int(m_rows.size())) - 1;
    // Gathered first: every removal takes a row away through the partition's notification.
    QList<Sensor::SPtr> leaving;
    // Collected from the last row up; rows leave only when removeSensor answers the partition's
    // sensorRemoved signal.
    for (int r = last; r >= first; --r)
        leaving.append(sensorAt(r));
    for (const Sensor::SPtr &device : leaving)
        if (m_partition)
            m_partition->removeSensor(device, false);
    return true;
}

QModelIndex SensorItemModel::indexOf(const Sensor *device) const
{
    const int row = rowOf(device);
    return row < 0 ? QModelIndex() : index(row, 0);
}

// A linear search by pointer; -1 for null or an unlisted device.
int SensorItemModel::rowOf(const Sensor *device) const
{
    if (!device)
        return -1;
    for (int row = 0; row < m_rows.size(); ++row)
        if (m_rows.at(row)->sensor().get() == device)
            return row;
    return -1;
}

Sensor::SPtr SensorItemModel::sensorAt(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return Sensor::SPtr();
    return m_rows.at(row)->sensor();
}

Sensor::SPtr SensorItemModel::sensorAt(const QModelIndex &index) const
{
    return index.isValid() ? sensorAt(index.row()) : Sensor::SPtr();
}

Sensor::SPtr SensorItemModel::sensorByKey(quintptr key) const
{
    // Key 0 matches nothing, as draggedKeys also drops it.
    if (key == 0)
        return Sensor::SPtr();
    for (const Row &row : m_rows)
        if (sensorKey(row->sensor().get()) == key)
            return row->sensor();
    return Sensor::SPtr();
}

QList<quintptr> SensorItemModel::draggedKeys(const QMimeData *data)
{
    QList<quintptr> keys;
    if (!data || !data->hasFormat(QLatin1String(ModelDragFormat)))
        return keys;
    QByteArray encoded = data->data(QLatin1String(ModelDragFormat));
    QDataStream stream(&encoded, QIODevice::ReadOnly);
    // Each item is a row, a column and a role map, the layout of Qt's default model mime data; a
    // damaged stream ends the loop with the keys read so far.
    while (!stream.atEnd()) {
        int row = 0;
        int column = 0;
        QMap<int, QVariant> roles;
        stream >> row >> column >> roles;
        if (stream.status() != QDataStream::Ok)
            break;
        const QVariant key = roles.value(SensorListViewItem::DeviceKeyRole);
        if (key.canConvert<quintptr>() && key.value<quintptr>() != 0)
            keys.append(key.value<quintptr>());
    }
    return keys;
}

bool SensorItemModel::lessById(const Sensor &left, const Sensor &right)
{
    // By the number each card shows: the id byte as an unsigned number for radio devices,
    // after them the loop and the local outputs (158, 159).
    return left.displayNumber() < right.displayNumber();
}

bool SensorItemModel::lessByType(const Sensor &left, const Sensor &right)
{
    return left.type() < right.type();
}

bool SensorItemModel::isBefore(const Row &left, const Row &right) const
{
    // Any sort type other than ById orders by type, ByName included.
    return m_sortType == ById ? lessById(*left->sensor(), *right->sensor())
                              : lessByType(*left->sensor(), *right->sensor());
}

void SensorItemModel::sortRows()
{
    std::sort(m_rows.begin(), m_rows.end(),
              [this](const Row &left, const Row &right) { return isBefore(left, right); });
}

// Checked with the current comparator, which after setSortType may differ from the one that last
// ordered the rows.
bool SensorItemModel::rowsSorted() const
{
    return std::is_sorted(m_rows.begin(), m_rows.end(), [this](const Row &left, const Row &right) {
        return isBefore(left, right);
    });
}

void SensorItemModel::addSensor(Sensor::SPtr device)
{
    if (!device)
        return;
    const int type = device->type();
    // A second device with a serial already listed is ignored, except for the radio module and
    // loop types, which are always added.
    if (type != RadioModuleType && type != LoopType) {
        for (const Row &row : qAsConst(m_rows))
            if (row->sensor()->serialNumber() == device->serialNumber())
                return;
    }
    auto row = std::make_shared<SensorListViewItem>(device);
    // Sorted rows get a single insert after any equal ones; otherwise the whole list is re-sorted
    // under a model reset.
    if (rowsSorted()) {
        const auto at = std::upper_bound(
            m_rows.begin(), m_rows.end(), row,
            [this](const Row &left, const Row &right) { return isBefore(left, right); });
        const int position = int(at - m_rows.begin());
        beginInsertRows(QModelIndex(), position, position);
        m_rows.insert(position, row);
        endInsertRows();
    } else {
        beginResetModel();
        m_rows.append(row);
        sortRows();
        endResetModel();
    }
    watch(device.get());
}

void SensorItemModel::removeSensor(Sensor::SPtr device)
{
    if (!device)
        return;
    // Disconnected even when the device has no row, so it stops reaching sensorUpdated.
    disconnect(device.get(), &Sensor::statusUpdated, this, &SensorItemModel::sensorUpdated);
    disconnect(device.get(), &Sensor::dataUpdated, this, &SensorItemModel::sensorUpdated);
    const int row = rowOf(device.get());
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

void SensorItemModel::sensorUpdated()
{
    // The device comes from the signal's sender; one not listed, or none, changes nothing.
    const auto *device = qobject_cast<const Sensor *>(sender());
    const int row = rowOf(device);
    if (row < 0)
        return;
    const QModelIndex changed = index(row, 0);
    emit dataChanged(changed, changed);
}

void SensorItemModel::setSortType(int sortType)
{
    m_sortType = sortType;
    // Other values are stored and repaint every row without moving any.
    if (sortType != ById && sortType != ByName) {
        if (!m_rows.isEmpty())
            emit dataChanged(index(0, 0), index(m_rows.size() - 1, 0));
        return;
    }
    emit layoutAboutToBeChanged();
    // Each persistent index is remembered by its device, then pointed at that device's new row.
    const QModelIndexList before = persistentIndexList();
    QVector<const Sensor *> devices;
    devices.reserve(before.size());
    for (const QModelIndex &index : before)
        devices.append(sensorAt(index).get());
    sortRows();
    for (int i = 0; i < before.size(); ++i)
        changePersistentIndex(before.at(i), indexOf(devices.at(i)));
    emit layoutChanged();
    // Repaints every row after the reorder.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(m_rows.size() - 1, 0));
}
