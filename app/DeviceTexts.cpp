/*
 * Formats and parses device numbers, versions and phone numbers.
 */
#include "app/DeviceTexts.h"

QString serialNumberText(quint32 deviceNumber)
{
    // Only the low 24 bits count: 0x1000005 gives "80000005".
    return QString::number(80000000u + (deviceNumber & 0xFFFFFFu));
}

QString shownSerialNumber(const QString &serialText)
{
    bool ok = false;
    const qint64 serial = serialText.toLongLong(&ok);
    const qint64 base = 80000000;
    // The inverse of serialNumberText: "80000005" shows as "5".
    if (!ok || serial < base || serial > base + 0xFFFFFF)
        return serialText;
    return QString::number(serial - base);
}

QString noReadingText()
{
    return QString(QChar(0x2014));
}

QString versionText(int major, int minor)
{
    // A minor below 10 gets a leading zero: (2, 5) gives "2.05", while (2, 123) gives "2.123".
    return minor < 10 ? QStringLiteral("%1.0%2").arg(major).arg(minor)
                      : QStringLiteral("%1.%2").arg(major).arg(minor);
}

QString versionNumberText(const QVersionNumber &version)
{
    return QStringLiteral("%1.%2")
        .arg(version.majorVersion())
        .arg(version.minorVersion(), 2, 10, QLatin1Char('0'));
}

QString normalizePhoneNumber(const QString &text)
{
    // Texts under five characters stay unchanged.
    if (text.size() < 5)
        return text;
    QString phone = text;
    // "89161234567" becomes "+79161234567"; "79161234567" only gains the plus.
    if (phone.startsWith(QLatin1Char('8')))
        phone.replace(0, 1, QStringLiteral("+7"));
    if (!phone.startsWith(QLatin1Char('+')))
        phone.prepend(QLatin1Char('+'));
    return phone;
}
