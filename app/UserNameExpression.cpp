/*
 * Builds once a pattern for names of at most 95 Latin or Cyrillic letters, digits, spaces and
 * listed symbols.
 */
#include "app/UserNameExpression.h"

#include "app/ExactExpression.h"

const QRegularExpression &userNameExpression()
{
    static const QRegularExpression expression(exactExpression(
        QStringLiteral(
            "^[0-9a-zA-Zа-яА-ЯёЁ№_ ~!@#\\$%\\^&\\*\\+='\\|;:\\(\\)<>\\{\\}\\[\\]\\,\\.\\?"
            "\\/\\-]{0,%1}$")
            .arg(95)));
    return expression;
}
