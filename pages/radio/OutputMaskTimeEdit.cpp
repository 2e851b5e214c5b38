#include "pages/radio/OutputMaskTimeEdit.h"

#include "app/TimeFieldTyping.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QWheelEvent>

OutputMaskTimeEdit::OutputMaskTimeEdit(QWidget *parent) : QTimeEdit(parent)
{
    lineEdit()->setReadOnly(true);
    TimeFieldTyping::install(this);
}

void OutputMaskTimeEdit::stepBy(int steps)
{
    // The section under the cursor does not matter: one step is one slider position.
    if (steps != 0)
        emit stepRequested(steps);
}

QAbstractSpinBox::StepEnabled OutputMaskTimeEdit::stepEnabled() const
{
    // The slider stops at its ends; the time's sections have nothing to say.
    return StepUpEnabled | StepDownEnabled;
}

void OutputMaskTimeEdit::mousePressEvent(QMouseEvent *event)
{
    event->ignore();
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    const QRect up =
        style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, this);
    const QRect down =
        style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, this);
    if (up.contains(event->pos()))
        stepBy(1);
    else if (down.contains(event->pos()))
        stepBy(-1);
}

void OutputMaskTimeEdit::wheelEvent(QWheelEvent *event)
{
    // Ignored, so a scroll area around the editor scrolls as well.
    event->ignore();
    const int delta = event->angleDelta().y();
    if (delta > 0)
        stepBy(1);
    else if (delta < 0)
        stepBy(-1);
}
