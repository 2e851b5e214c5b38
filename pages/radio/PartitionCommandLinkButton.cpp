/*
 * A checkable, auto-exclusive button for one partition that shows the partition's name and a state
 * icon, and takes devices dropped on it from another partition's device list. The constructor
 * binds the partition and its model. Each status push from the partition runs statusUpdated, which
 * redraws the icon and decides again whether drops are taken. A drop goes through acceptsDragFrom,
 * then droppedDevices, which turns the payload's keys into devices the model still lists, then
 * dropDevices. dropDevices checks every move before it moves any device.
 */
#include "pages/radio/PartitionCommandLinkButton.h"

#include "app/Overmind.h"
#include "app/SessionWatch.h"
#include "app/WriteGate.h"

#include "pages/radio/SensorItemModel.h"
#include "radio/LocalOut.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"

#include <QDragEnterEvent>
#include <QListView>
#include <QMimeData>
#include <QPixmap>

namespace {
// The format Qt item views put on dragged items; dragEnterEvent checks only this, and the source
// is checked later in dragMoveEvent and dropEvent.
const char *const ModelDragFormat = "application/x-qabstractitemmodeldatalist";
constexpr int IconSide = 16;
} // namespace

PartitionCommandLinkButton::PartitionCommandLinkButton(Partition *partition, PartitionModel *model,
                                                       QWidget *parent)
    : QPushButton(parent), m_partition(partition), m_model(model)
{
    setCheckable(true);
    setAutoExclusive(true);
    // A first guess from the kind alone; statusUpdated narrows it through isMoveTarget once the
    // partition reports its status.
    setAcceptDrops(partition && partition->kind() == 1);
    if (partition)
        setText(partition->jsonKey());
    if (partition)
        connect(partition, &Partition::statusUpdated, this,
                &PartitionCommandLinkButton::statusUpdated);
}

// Maps a state number to an icon resource, with states 24 and 25 sharing one icon; any state not
// listed gets the clock icon.
QString PartitionCommandLinkButton::partitionStateIconPath(quint16 state)
{
    switch (state) {
    case 6:
        return QStringLiteral(":/images/not_locked.png");
    case 8:
        return QStringLiteral(":/images/unlocked.png");
    case 16:
        return QStringLiteral(":/images/locked.png");
    case 21:
        return QStringLiteral(":/images/alarm.png");
    case 24:
    case 25:
        return QStringLiteral(":/images/fire.png");
    default:
        return QStringLiteral(":/images/Clock.png");
    }
}

bool PartitionCommandLinkButton::isMoveTarget() const
{
    // Executive devices and the aggregate lists take no moves: the menu never offers them.
    if (!m_partition || m_partition->kind() != 1)
        return false;
    return m_partition->isOpenForMoves();
}

void PartitionCommandLinkButton::statusUpdated()
{
    if (!m_partition)
        return;
    // Index 0 always shows the siren, whatever its state.
    const QString path = m_partition->index() == 0 ? QStringLiteral(":/images/siren.png")
                                                   : partitionStateIconPath(m_partition->state());
    setIcon(QPixmap(path).scaled(IconSide, IconSide, Qt::KeepAspectRatio, Qt::FastTransformation));
    setIconSize(QSize(IconSide, IconSide));
    // Evaluated again on each status push, so a partition that closes for moves stops taking
    // drops.
    setAcceptDrops(isMoveTarget());
}

void PartitionCommandLinkButton::dragEnterEvent(QDragEnterEvent *event)
{
    setStyleSheet(QString());
    if (event->mimeData()->hasFormat(QLatin1String(ModelDragFormat)))
        event->acceptProposedAction();
    else
        event->ignore();
}

bool PartitionCommandLinkButton::acceptsDragFrom(const QMimeData *data, const QObject *source) const
{
    if (!data || !data->hasFormat(QLatin1String(ModelDragFormat)) || !isMoveTarget())
        return false;
    // Only a QListView showing a SensorItemModel bound to a partition qualifies; a drag from
    // another program has no source object and fails here.
    const auto *view = qobject_cast<const QListView *>(source);
    const auto *model = view ? qobject_cast<const SensorItemModel *>(view->model()) : nullptr;
    if (!model || !model->partition())
        return false;
    // By index: a caption's text after ". " may equal another partition's name.
    return model->partition()->index() != m_partition->index();
}

void PartitionCommandLinkButton::dragMoveEvent(QDragMoveEvent *event)
{
    if (acceptsDragFrom(event->mimeData(), event->source()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PartitionCommandLinkButton::dragLeaveEvent(QDragLeaveEvent *event)
{
    setStyleSheet(QString());
    QPushButton::dragLeaveEvent(event);
}

QList<Sensor::SPtr> PartitionCommandLinkButton::droppedDevices(const QMimeData *data,
                                                               const PartitionModel *model)
{
    QList<Sensor::SPtr> found;
    // A missing model yields an empty list.
    if (!model)
        return found;
    // The payload is outside input: a key only names a device this process still lists.
    QList<Sensor::SPtr> live = model->sensors();
    // The loop and up to two local outputs join the candidates so that their keys resolve;
    // dropDevices then skips them.
    if (Sensor::SPtr loop = model->loop())
        live.append(loop);
    for (int i = 0; i < 2; ++i)
        if (auto output = model->localOut(i))
            live.append(output);
    // Each key matches at most one device, and a repeated key adds no second entry; keys that
    // match nothing are dropped.
    for (const quintptr key : SensorItemModel::draggedKeys(data)) {
        for (const Sensor::SPtr &device : qAsConst(live)) {
            if (SensorItemModel::sensorKey(device.get()) == key && !found.contains(device)) {
                found.append(device);
                break;
            }
        }
    }
    return found;
}

int PartitionCommandLinkButton::dropDevices(const QMimeData *data)
{
    if (!m_partition || !m_model || !isMoveTarget())
        return 0;
    const uchar target = uchar(m_partition->index());
    QList<Sensor::SPtr> moving;
    // First pass: no device leaves its list until every candidate has passed the move check.
    for (const Sensor::SPtr &device : droppedDevices(data, m_model)) {
        // The loop, the local outputs and executive devices stay where they are, as in the menu.
        if (device->partition() == target || device->partition() == 0 || device->type() == 9 ||
            device == m_model->loop() || qobject_cast<LocalOut *>(device.get()) ||
            !m_model->partition(device->partition()))
            continue;
        // Both partitions must be open for every device before anything leaves a list.
        const QString refusal = WriteGate::moveRefusal(*device, target);
        if (!refusal.isEmpty()) {
            if (Overmind *overmind = Overmind::instance())
                overmind->tellRefusal(refusal);
            // One refusal cancels the whole drop and returns 0, after telling the user through the
            // Overmind instance.
            return 0;
        }
        moving << device;
    }
    int moved = 0;
    for (const Sensor::SPtr &device : qAsConst(moving)) {
        // A move may ask about the take delay: a new login meanwhile ends the move, and so
        // does a partition closed meanwhile.
        const SessionWatch watch(this);
        // The device leaves its old list before setPartition; it is filed again when the new
        // record is confirmed.
        m_model->takeOutForMove(m_model->partition(device->partition()), device);
        const bool goesOn = device->setPartition(target);
        // The watch failing means this page may be gone: returns 0 at once, even if earlier
        // devices already moved.
        if (!watch.holds())
            return 0;
        // setPartition returning false stops the drop; for example, if the second of three devices
        // fails, the result is 1.
        if (!goesOn)
            return moved;
        ++moved;
    }
    return moved;
}

void PartitionCommandLinkButton::dropEvent(QDropEvent *event)
{
    // Only our own device lists' payloads are decoded: another program's could make the
    // item-data decoder allocate without bound.
    if (!acceptsDragFrom(event->mimeData(), event->source())) {
        event->ignore();
        return;
    }
    // Accepted before moving; the count that dropDevices returns is not used.
    event->acceptProposedAction();
    dropDevices(event->mimeData());
}

PartitionModel *PartitionCommandLinkButton::model() const
{
    return m_model;
}
