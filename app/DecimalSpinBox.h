#pragma once

#include <QDoubleSpinBox>

// The spin box of every decimal number field: a dot and a comma, typed or pasted, are both
// the decimal separator, whatever the locale writes. The program speaks Russian, whose comma
// a plain box wants; a dot there was dropped, and "1.5" became 15.
class DecimalSpinBox : public QDoubleSpinBox
{
    Q_OBJECT
public:
    explicit DecimalSpinBox(QWidget *parent = nullptr);

    QValidator::State validate(QString &input, int &pos) const override;
    double valueFromText(const QString &text) const override;

protected:
    // The number between the prefix and the suffix written with the locale's separator.
    QString withLocaleSeparator(QString text) const;
};
