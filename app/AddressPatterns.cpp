/*
 * Builds the regular expressions the address fields check text against, each compiled once in a
 * function-local static on its first call. It also turns dotted numbers with leading zeros into
 * the octet form these patterns accept. The IPv4 patterns share one octet pattern, and the IPv6
 * pattern string is also returned on its own, without the case-insensitive option.
 */
#include "app/AddressPatterns.h"

#include "app/ExactExpression.h"

#include <QStringList>

namespace {
// One octet from 0 to 255 with no leading zero: "0", "42", "199" and "255" match, while "01" and
// "256" do not.
const QString exactOctet = QStringLiteral("(0|[1-9]\\d?|1\\d{2}|2[0-4]\\d|25[0-5])");

QString dotted(const QString &part)
{
    return QStringLiteral("^((%1)\\.){3}(%1)$").arg(part);
}
} // namespace

namespace AddressPatterns {

const QRegularExpression &host()
{
    // An optional scheme of up to five letters, an optional colon and up to two slashes come
    // first. Then follow at least two dot-separated labels, each starting with a letter or digit.
    static const QRegularExpression expression(exactExpression(
        QStringLiteral("^([hHtTpPfFsSuUdDpP]{0,5}:?/{0,2})?"
                       "(([a-zA-Z0-9][a-zA-Z0-9_-]*)(\\.[a-zA-Z0-9][a-zA-Z0-9_-]*)+)")));
    return expression;
}

const QRegularExpression &ipv4Exact()
{
    static const QRegularExpression expression(exactExpression(dotted(exactOctet)));
    return expression;
}

const QRegularExpression &ipv4Unfinished()
{
    // Any octet may be empty and fewer than four may be present, so "10.0.", "..." and the empty
    // text all match.
    static const QRegularExpression expression(
        exactExpression(QStringLiteral("^(%1?\\.){0,3}%1?$").arg(exactOctet)));
    return expression;
}

QString decimalAddress(const QString &text)
{
    static const QRegularExpression dotted(
        exactExpression(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$")));
    const QRegularExpressionMatch match = dotted.match(text);
    if (!match.hasMatch())
        return QString();
    QStringList octets;
    for (int i = 1; i <= 4; ++i) {
        // Each part is read in decimal, so "010" gives 10. A three-digit part can reach 999, which
        // the check below catches.
        const int octet = match.captured(i).toInt();
        if (octet > 255)
            return QString();
        octets.append(QString::number(octet));
    }
    return octets.join(QLatin1Char('.'));
}

bool isNumbersAndDots(const QString &text)
{
    static const QRegularExpression expression(exactExpression(QStringLiteral("^[0-9.]+$")));
    return expression.match(text).hasMatch();
}

const QRegularExpression &ipv6()
{
    // Hex digits are taken in either case, as addresses are written both ways.
    static const QRegularExpression expression(
        exactExpression(ipv6Pattern(), QRegularExpression::CaseInsensitiveOption));
    return expression;
}

QString ipv6Pattern()
{
    // An embedded IPv4 address for the mixed forms: after the "::ffff:" prefix, or after up to
    // four groups and "::".
    const QString v4 = QStringLiteral("((25[0-5]|(2[0-4]|1{0,1}[0-9]){0,1}[0-9])\\.){3,3}"
                                      "(25[0-5]|(2[0-4]|1{0,1}[0-9]){0,1}[0-9])");
    return QStringLiteral("(([0-9a-f]{1,4}:){7,7}[0-9a-f]{1,4}|"
                          "([0-9a-f]{1,4}:){1,7}:|"
                          "([0-9a-f]{1,4}:){1,6}:[0-9a-f]{1,4}|"
                          "([0-9a-f]{1,4}:){1,5}(:[0-9a-f]{1,4}){1,2}|"
                          "([0-9a-f]{1,4}:){1,4}(:[0-9a-f]{1,4}){1,3}|"
                          "([0-9a-f]{1,4}:){1,3}(:[0-9a-f]{1,4}){1,4}|"
                          "([0-9a-f]{1,4}:){1,2}(:[0-9a-f]{1,4}){1,5}|"
                          "[0-9a-f]{1,4}:((:[0-9a-f]{1,4}){1,6})|"
                          ":((:[0-9a-f]{1,4}){1,7}|:)|"
                          "fe80:(:[0-9a-f]{0,4}){0,4}%[0-9a-zA-Z]{1,}|"
                          "::(ffff(:0{1,4}){0,1}:){0,1}") +
           v4 + QStringLiteral("|([0-9a-f]{1,4}:){1,4}:") + v4 + QStringLiteral(")");
}

} // namespace AddressPatterns
