/*
 * Strips the pattern's own anchors and anchors its body to the whole text.
 */
#include "app/ExactExpression.h"

namespace {
// A final "$" that is the pattern's anchor, not an escaped dollar sign.
bool endsWithAnchor(const QString &pattern)
{
    if (!pattern.endsWith(QLatin1Char('$')))
        return false;
    int backslashes = 0;
    // Counts the backslashes before the final "$": "a\$" has one, so the dollar is literal; "a\\$"
    // has two, so it is an anchor.
    for (int at = pattern.size() - 2; at >= 0 && pattern.at(at) == QLatin1Char('\\'); --at)
        ++backslashes;
    return backslashes % 2 == 0;
}
} // namespace

QRegularExpression exactExpression(const QString &pattern,
                                   QRegularExpression::PatternOptions options)
{
    QString body = pattern;
    if (body.startsWith(QLatin1Char('^')))
        body.remove(0, 1);
    if (endsWithAnchor(body))
        body.chop(1);
    return QRegularExpression(QRegularExpression::anchoredPattern(body), options);
}
