#pragma once

#include <QSpinBox>

class QValidator;

// A spin box whose typed text is judged by an outside validator and by its range; without a
// validator every typed text is refused and the value changes only by stepping.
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
