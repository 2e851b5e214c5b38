#include "propertyeditor/EnumComboBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QWheelEvent>

EnumComboBox::EnumComboBox(QWidget *parent) : QComboBox(parent)
{
    // A wheel turned in passing must not take the focus and, with it, the box.
    setFocusPolicy(Qt::StrongFocus);
    connect(this, QOverload<int>::of(&QComboBox::activated), this, &EnumComboBox::onActivated);
}

void EnumComboBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        emit rowChosen(currentIndex());
    const QScopedValueRollback<bool> stepping(m_stepping, true);
    QComboBox::keyPressEvent(event);
}

void EnumComboBox::wheelEvent(QWheelEvent *event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    const QScopedValueRollback<bool> stepping(m_stepping, true);
    QComboBox::wheelEvent(event);
}

void EnumComboBox::focusOutEvent(QFocusEvent *event)
{
    // The box's own list opening takes the focus for a while; the edit goes on.
    if (event->reason() != Qt::PopupFocusReason)
        emit rowChosen(currentIndex());
    QComboBox::focusOutEvent(event);
}

void EnumComboBox::onActivated(int row)
{
    if (!m_stepping)
        emit rowChosen(row);
}
