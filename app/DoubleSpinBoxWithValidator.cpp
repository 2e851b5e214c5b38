/*
 * Converts a dot or comma to the locale's separator, then asks the outside validator.
 */
#include "app/DoubleSpinBoxWithValidator.h"

#include <QValidator>

DoubleSpinBoxWithValidator::DoubleSpinBoxWithValidator(QWidget *parent) : DecimalSpinBox(parent) {}

QValidator::State DoubleSpinBoxWithValidator::validate(QString &input, int &pos) const
{
    if (!m_validator)
        return QValidator::Invalid;
    input = withLocaleSeparator(input);
    return m_validator->validate(input, pos);
}
