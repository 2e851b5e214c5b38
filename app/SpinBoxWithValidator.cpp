#include "app/SpinBoxWithValidator.h"

#include "pages/radio/UnshownValues.h"

#include <QValidator>

#include <algorithm>

SpinBoxWithValidator::SpinBoxWithValidator(QWidget *parent) : QSpinBox(parent) {}

// The outside validator judges the characters, the range judges the number: a number no further
// digit brings into the range is refused, one that may still get there stays intermediate. An
// out-of-range text taken as acceptable would become the range's minimum once the focus leaves.
QValidator::State SpinBoxWithValidator::validate(QString &input, int &pos) const
{
    if (!m_validator)
        return QValidator::Invalid;
    const QValidator::State characters = m_validator->validate(input, pos);
    if (characters == QValidator::Invalid)
        return characters;
    QString number = input;
    int position = pos;
    QValidator::State range = QSpinBox::validate(number, position);
    if (range == QValidator::Acceptable)
        range = UnshownValues::judgedByOwnRange(this, valueFromText(number), value());
    return std::min(characters, range);
}
