#pragma once

#include <QRegularExpressionValidator>

// A phone number as people write it, with blanks, dashes, dots and brackets, is taken as its
// digits: typed or pasted alike. The expression then judges the digits.
class PhoneValidator : public QRegularExpressionValidator
{
    Q_OBJECT
public:
    using QRegularExpressionValidator::QRegularExpressionValidator;

    State validate(QString &input, int &pos) const override;
};
