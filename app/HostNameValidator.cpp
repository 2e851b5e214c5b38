/*
 * Judges a host name by the host pattern and lets a name refused only for an empty label count as
 * still being written. The refused text is tried again with each empty label filled; if that
 * passes, the verdict is Intermediate and the cursor stays where it was typed.
 */
#include "app/HostNameValidator.h"

#include "app/AddressPatterns.h"

namespace {
const QChar dot = QLatin1Char('.');
} // namespace

HostNameValidator::HostNameValidator(QObject *parent)
    : QRegularExpressionValidator(AddressPatterns::host(), parent)
{
}

QValidator::State HostNameValidator::validate(QString &input, int &pos) const
{
    // The pattern's verdict moves the cursor to the end of a text it refuses.
    const int cursor = pos;
    const State state = QRegularExpressionValidator::validate(input, pos);
    if (state != Invalid || !hasEmptyLabel(input))
        return state;
    QString filled = withLabelsFilled(input);
    int at = cursor;
    if (QRegularExpressionValidator::validate(filled, at) == Invalid)
        return Invalid;
    pos = cursor;
    return Intermediate;
}

bool HostNameValidator::hasEmptyLabel(const QString &text)
{
    return text.startsWith(dot) || text.endsWith(dot) || text.contains(QLatin1String(".."));
}

QString HostNameValidator::withLabelsFilled(const QString &text)
{
    QString filled;
    for (int at = 0; at < text.size(); ++at) {
        // A dot at the start or right after another dot gets a letter before it: ".example.ru"
        // becomes "a.example.ru", and "cms..ru" becomes "cms.a.ru".
        if (text.at(at) == dot && (at == 0 || text.at(at - 1) == dot))
            filled += QLatin1Char('a');
        filled += text.at(at);
    }
    return filled;
}
