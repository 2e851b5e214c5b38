#pragma once

#include <QListView>
#include <QModelIndexList>
#include <QPoint>

// The card list of radio devices; it remembers where a drag began and which rows it
// carries, so that the card delegate can paint a compact drag preview.
class SensorListView : public QListView
{
    Q_OBJECT
public:
    explicit SensorListView(QWidget *parent = nullptr);

    QPoint dragStartPosition() const { return m_dragStartPosition; }
    QModelIndexList draggedIndexes() const { return m_draggedIndexes; }
    QRect rectForIndex(const QModelIndex &index) const { return QListView::rectForIndex(index); }
    void clearDraggedIndexes() { m_draggedIndexes.clear(); }
    // What startDrag keeps of a starting drag; position in view coordinates.
    void noteDragStart(const QPoint &position, const QModelIndexList &indexes);
    // The width that shows so many columns of cards side by side, spacing, frame and scroll
    // bar included, and how many whole columns a width shows.
    int widthForColumns(int columns) const;
    int columnsWithin(int width) const;

signals:
    // A double click on a card, or Return or Enter on the current one: its window is asked
    // for. A single click never asks, whatever the desktop's style says of activating items.
    void cardOpened(const QModelIndex &index);

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int cardStride() const;
    int edgesWidth() const;

    QPoint m_dragStartPosition;
    QModelIndexList m_draggedIndexes;
};
