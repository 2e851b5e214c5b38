#include "app/FlowTimeEdit.h"

#include "app/TimeFieldTyping.h"
#include "pages/radio/UnshownValues.h"

FlowTimeEdit::FlowTimeEdit(QWidget *parent) : QTimeEdit(parent)
{
    TimeFieldTyping::install(this);
}

void FlowTimeEdit::setTimeIfValid(int hour, int minute)
{
    // Past 23:59 there is no time to carry into.
    if (hour <= 23)
        setTime(QTime(hour, minute));
}

void FlowTimeEdit::stepBy(int steps)
{
    const int direction = steps < 0 ? -1 : 1;
    for (int step = 0; step < qAbs(steps); ++step) {
        const QTime before = time();
        stepOnce(direction);
        // At either end of the day the rest of the steps go nowhere.
        if (time() == before)
            break;
    }
}

void FlowTimeEdit::stepOnce(int direction)
{
    const int hour = time().hour();
    const int minute = time().minute();
    switch (currentSection()) {
    case HourSection:
        if (direction < 0 && hour == 1 && minute == 0) {
            setTimeIfValid(0, 59);
            return;
        }
        if (direction < 0 && hour == 0 && minute > 0) {
            setTimeIfValid(0, minute - 1);
            return;
        }
        break;
    case MinuteSection:
        if (direction > 0 && minute == 59) {
            setTimeIfValid(hour + 1, 0);
            return;
        }
        if (direction < 0 && minute == 0 && hour > 0) {
            setTimeIfValid(hour - 1, 59);
            return;
        }
        break;
    default:
        break;
    }
    QTimeEdit::stepBy(direction);
}

QAbstractSpinBox::StepEnabled FlowTimeEdit::stepEnabled() const
{
    if (time() > QTime(0, 0))
        return StepUpEnabled | StepDownEnabled;
    // A held 00:00 below the field's own least: up leads back into its range.
    return UnshownValues::showsOutsideRange(this) ? StepUpEnabled : StepNone;
}
