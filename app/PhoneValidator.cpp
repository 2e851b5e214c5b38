/*
 * Strips separators before the base expression check, keeping the cursor after the same kept
 * characters.
 */
#include "app/PhoneValidator.h"

QValidator::State PhoneValidator::validate(QString &input, int &pos) const
{
    QString digits;
    int cursor = 0;
    for (int i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        const bool separator = c.isSpace() || c == QLatin1Char('-') || c == QLatin1Char('.') ||
                               c == QLatin1Char('(') || c == QLatin1Char(')');
        if (separator)
            continue;
        digits.append(c);
        // With "(555) 1" and pos 6, three digits lie before the cursor, so the result is "5551"
        // with pos 3.
        if (i < pos)
            ++cursor;
    }
    input = digits;
    pos = cursor;
    return QRegularExpressionValidator::validate(input, pos);
}
