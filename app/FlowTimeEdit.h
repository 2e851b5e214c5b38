#pragma once

#include <QTimeEdit>

// An hours-and-minutes edit whose minute steps carry into the hours. A step of several, as
// the page keys make, is that many single steps, as many clicks on an arrow would be.
class FlowTimeEdit : public QTimeEdit
{
    Q_OBJECT
public:
    explicit FlowTimeEdit(QWidget *parent = nullptr);

    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;

private:
    void stepOnce(int direction);
    void setTimeIfValid(int hour, int minute);
};
