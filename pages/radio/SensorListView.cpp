#include "pages/radio/SensorListView.h"

#include <QCursor>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QStyle>

SensorListView::SensorListView(QWidget *parent) : QListView(parent)
{
    connect(this, &QAbstractItemView::doubleClicked, this, &SensorListView::cardOpened);
}

void SensorListView::keyPressEvent(QKeyEvent *event)
{
    const bool open = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (open && state() != EditingState && currentIndex().isValid()) {
        emit cardOpened(currentIndex());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void SensorListView::noteDragStart(const QPoint &position, const QModelIndexList &indexes)
{
    m_dragStartPosition = position;
    m_draggedIndexes = indexes;
}

void SensorListView::startDrag(Qt::DropActions supportedActions)
{
    noteDragStart(mapFromGlobal(QCursor::pos()),
                  selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList());
    QListView::startDrag(supportedActions);
}

int SensorListView::widthForColumns(int columns) const
{
    return edgesWidth() + columns * cardStride();
}

int SensorListView::columnsWithin(int width) const
{
    return qMax(0, (width - edgesWidth()) / qMax(1, cardStride()));
}

// A card and the spacing after it; every card is as wide as the delegate makes it.
int SensorListView::cardStride() const
{
    const QAbstractItemDelegate *delegate = itemDelegate();
    const int card = delegate ? delegate->sizeHint(viewOptions(), QModelIndex()).width() : 0;
    return card + spacing();
}

// The spacing before the first card, the frame, the scroll bar's room, and the one pixel the
// list wants beyond a row's last card before it puts another card beside it.
int SensorListView::edgesWidth() const
{
    return spacing() + 2 * frameWidth() +
           style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 1;
}
