#pragma once

#include <QSpinBox>

class QValidator;

// A spin box whose typed text is judged by an outside validator; without one every
// typed text is refused and the value changes only by stepping.
class SpinBoxWithValidator : public QSpinBox
{
    Q_OBJECT
public:
    explicit SpinBoxWithValidator(QWidget *parent = nullptr);

    void setValidator(const QValidator *validator) { m_validator = validator; }
    QValidator::State validate(QString &input, int &pos) const override;

private:
    const QValidator *m_validator = nullptr; // not owned
};

// Shows a stored value as it is, even one outside the range the user may pick from: the box
// widens its range just enough to hold it and narrows back when the next value is shown, so a
// stored 0 is not shown (and later saved) as the lowest allowed value. For spin boxes and
// sliders alike.
template <typename Box> void showStoredValue(Box *box, int value)
{
    const char *const low = "allowedMinimum";
    const char *const high = "allowedMaximum";
    if (box->property(low).isValid()) {
        box->setRange(box->property(low).toInt(), box->property(high).toInt());
        box->setProperty(low, QVariant());
        box->setProperty(high, QVariant());
    }
    if (value < box->minimum() || value > box->maximum()) {
        box->setProperty(low, box->minimum());
        box->setProperty(high, box->maximum());
        box->setRange(qMin(box->minimum(), value), qMax(box->maximum(), value));
    }
    box->setValue(value);
}
