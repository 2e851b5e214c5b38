#pragma once

#include <QTimeEdit>

// The duration field of a pattern editor: every step, by its arrows, the wheel, the arrow
// keys or the page keys, asks the editor to move its slider by as many positions instead of
// stepping the time, so the time only takes values the slider's scale can hold and the
// slider and the pattern always follow it.
class OutputMaskTimeEdit : public QTimeEdit
{
    Q_OBJECT
public:
    explicit OutputMaskTimeEdit(QWidget *parent = nullptr);

    void stepBy(int steps) override;

signals:
    // Positive steps move the slider up.
    void stepRequested(int steps);

protected:
    StepEnabled stepEnabled() const override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
};
