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
    // The box's own list opening takes the focus for a while, and a dialog or another window
    // taking it settles nothing either, as the view's delegate keeps the editor then: the
    // edit goes on.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
        emit rowChosen(currentIndex());
    QComboBox::focusOutEvent(event);
}

void EnumComboBox::onActivated(int row)
{
    if (!m_stepping)
        emit rowChosen(row);
}
