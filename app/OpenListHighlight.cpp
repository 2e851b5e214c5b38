#include "app/OpenListHighlight.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QScopedValueRollback>

OpenListHighlight::OpenListHighlight(QComboBox *combo, int role)
    : QObject(combo), m_combo(combo), m_list(combo->view()), m_role(role)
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
    const QVariant picked = open && m_userMoved ? list->currentIndex().data(m_role) : QVariant();
    const QScopedValueRollback<bool> changing(m_changing, true);
    change();
    if (open)
        list->setCurrentIndex(m_combo->model()->index(
            rowAfterChange(picked), m_combo->modelColumn(), m_combo->rootModelIndex()));
}

int OpenListHighlight::rowAfterChange(const QVariant &picked) const
{
    if (!m_userMoved)
        return m_combo->currentIndex();
    return picked.isValid() ? m_combo->findData(picked, m_role) : -1;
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
