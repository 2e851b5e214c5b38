#include "app/OpenListHighlight.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QScopedValueRollback>

OpenListHighlight::OpenListHighlight(QComboBox *combo, int role)
    : QObject(combo), m_combo(combo), m_list(combo->view()), m_role(role),
      // Made while the list is open: a highlight off the row shown was moved there by the user.
      m_userMoved(combo->view()->isVisible() &&
                  combo->view()->currentIndex().row() != combo->currentIndex())
{
    connect(combo->view()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &OpenListHighlight::onHighlightMoved);
    m_list->installEventFilter(this);
}

OpenListHighlight *OpenListHighlight::of(QComboBox *combo, int role)
{
    if (auto *kept = combo->findChild<OpenListHighlight *>(QString(), Qt::FindDirectChildrenOnly))
        return kept;
    return new OpenListHighlight(combo, role);
}

void OpenListHighlight::keepThrough(const std::function<void()> &change)
{
    QAbstractItemView *list = m_combo->view();
    const bool open = list->isVisible();
    const QVariant picked = open && m_userMoved ? choiceAt(list->currentIndex()) : QVariant();
    const QScopedValueRollback<bool> changing(m_changing, true);
    change();
    if (open)
        list->setCurrentIndex(m_combo->model()->index(
            rowAfterChange(picked), m_combo->modelColumn(), m_combo->rootModelIndex()));
}

void OpenListHighlight::keepOpenListThrough(QWidget *root, const std::function<void()> &change)
{
    // At most one list is open: the popup, which its box owns.
    QWidget *popup = QApplication::activePopupWidget();
    auto *combo = popup ? qobject_cast<QComboBox *>(popup->parentWidget()) : nullptr;
    if (combo && root && (combo == root || root->isAncestorOf(combo)))
        of(combo, Qt::UserRole)->keepThrough(change);
    else
        change();
}

// An entry with nothing in the role, as one the box adds for a value it lacks, stands for the
// choice its text names.
QVariant OpenListHighlight::choiceAt(const QModelIndex &row) const
{
    const QVariant data = row.data(m_role);
    return data.isValid() ? data : row.data(Qt::DisplayRole);
}

int OpenListHighlight::rowAfterChange(const QVariant &picked) const
{
    if (!m_userMoved)
        return m_combo->currentIndex();
    if (!picked.isValid())
        return -1;
    for (int row = 0; row < m_combo->count(); ++row) {
        const QVariant choice = choiceAt(
            m_combo->model()->index(row, m_combo->modelColumn(), m_combo->rootModelIndex()));
        // Of one type: a number and a text that reads as it are different choices.
        if (choice.userType() == picked.userType() && choice == picked)
            return row;
    }
    return -1;
}

bool OpenListHighlight::eventFilter(QObject *watched, QEvent *event)
{
    // Each opening starts on the row the box shows; the user has moved nothing yet.
    if (watched == m_list && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        m_userMoved = false;
    return QObject::eventFilter(watched, event);
}

void OpenListHighlight::onHighlightMoved()
{
    // Opening sets the highlight before the list shows; keys and the mouse move it in the
    // shown list.
    if (!m_changing && m_list && m_list->isVisible())
        m_userMoved = true;
}
