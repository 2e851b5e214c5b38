/*
 * A table view that, outside an open editor, turns Return or Enter on a valid current cell into
 * rowOpened, as a double click does. It emits selected after key presses and mouse moves whenever
 * a row is selected, and starts editing a cell on a left press.
 */
#include "pages/users/IButtonTableView.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>

IButtonTableView::IButtonTableView(QWidget *parent) : QTableView(parent)
{
    connect(this, &QAbstractItemView::doubleClicked, this, &IButtonTableView::rowOpened);
}

void IButtonTableView::reportSelection()
{
    // Nothing is reported with no selection model or no selected row, so receivers see only
    // selections that exist.
    if (selectionModel() && !selectionModel()->selectedRows().isEmpty())
        emit selected();
}

void IButtonTableView::keyPressEvent(QKeyEvent *event)
{
    const bool open = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (open && state() != EditingState && currentIndex().isValid()) {
        emit rowOpened();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
    reportSelection();
}

void IButtonTableView::mouseMoveEvent(QMouseEvent *event)
{
    QTableView::mouseMoveEvent(event);
    reportSelection();
}

void IButtonTableView::mousePressEvent(QMouseEvent *event)
{
    const QModelIndex cell = indexAt(event->pos());
    // Any edit trigger counts here: the editor opens on the press itself, before the base class
    // moves the selection.
    if (cell.isValid() && event->button() == Qt::LeftButton &&
        editTriggers() != QAbstractItemView::NoEditTriggers)
        edit(cell);
    QTableView::mousePressEvent(event);
}
