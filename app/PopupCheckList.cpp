/*
 * One filter object watches a combo box and its popup view and routes each event by its sender:
 * box events go to takeBoxEvent, list key presses and shortcut overrides to takeListKey. Only
 * attach creates it, once per box.
 */
#include "app/PopupCheckList.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>

PopupCheckList::PopupCheckList(QComboBox *combo)
    : QObject(combo), m_combo(combo), m_box(combo), m_list(combo->view())
{
}

void PopupCheckList::attach(QComboBox *combo)
{
    // A helper already among the box's direct children means the box is attached, so a second call
    // adds no second filter.
    if (!combo || combo->findChild<PopupCheckList *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto *helper = new PopupCheckList(combo);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->installEventFilter(helper);
    combo->view()->installEventFilter(helper);
}

bool PopupCheckList::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box)
        return takeBoxEvent(event);
    // The list's own handling takes Enter already as a shortcut.
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if (watched == m_list && key)
        return takeListKey(static_cast<QAbstractItemView *>(watched),
                           static_cast<QKeyEvent *>(event));
    return false;
}

bool PopupCheckList::takeListKey(QAbstractItemView *view, QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Select: {
        // Space also arrives as a shortcut override; only the press toggles, so one key flips the
        // row once.
        if (event->type() != QEvent::KeyPress)
            return false;
        const QModelIndex row = view->currentIndex();
        const Qt::ItemFlags flags = row.flags();
        // Any other row lets the key through to the list.
        if (!row.isValid() || !(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled))
            return false;
        // Partially checked counts as unchecked, so Space makes it Checked.
        const bool checked = row.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        view->model()->setData(row, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        emit view->clicked(row);
        return true;
    }
    case Qt::Key_Enter:
    case Qt::Key_Return:
        m_combo->hidePopup();
        return true;
    default:
        return false;
    }
}

bool PopupCheckList::takeBoxEvent(QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        // The page around the box scrolls instead.
        event->ignore();
        // Ignored yet filtered: the box does not step, and the wheel goes on to its parent.
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & Qt::AltModifier)
        return false; // Alt+Down opens the list
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}
