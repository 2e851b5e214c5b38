#include "propertyeditor/EnumComboBox.h"

#include "app/OpenListHighlight.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QWheelEvent>

EnumComboBox::EnumComboBox(QWidget *parent)
    : QComboBox(parent), m_openList(OpenListHighlight::of(this, ChoiceRole))
{
    // A wheel turned in passing must not take the focus and, with it, the box.
    setFocusPolicy(Qt::StrongFocus);
    connect(this, QOverload<int>::of(&QComboBox::activated), this, &EnumComboBox::onActivated);
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &EnumComboBox::onCurrentIndexChanged);
}

void EnumComboBox::refill(const std::function<void()> &fill)
{
    const QVariant pick = m_picked ? currentData(ChoiceRole) : QVariant();
    m_openList->keepThrough([&] {
        fill();
        if (m_picked)
            setCurrentIndex(rowOf(pick));
    });
}

void EnumComboBox::showValueRow(int row)
{
    if (!m_picked)
        m_openList->keepThrough([&] { setCurrentIndex(row); });
}

int EnumComboBox::rowOf(const QVariant &choice) const
{
    return choice.isValid() ? findData(choice, ChoiceRole) : -1;
}

void EnumComboBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        choose(currentIndex());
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
        choose(currentIndex());
    QComboBox::focusOutEvent(event);
}

void EnumComboBox::onActivated(int row)
{
    if (!m_stepping)
        choose(row);
}

void EnumComboBox::onCurrentIndexChanged()
{
    // Only the user's keys and wheel make the row shown a pick; the program's rows are not.
    if (m_stepping)
        m_picked = true;
}

void EnumComboBox::choose(int row)
{
    m_picked = false;
    emit rowChosen(row);
}
