#include "pages/radio/ShownRecord.h"

void ShownRecord::shown(const QByteArray &untouched)
{
    m_untouched = untouched;
}

void ShownRecord::forget()
{
    m_untouched.clear();
}

bool ShownRecord::changed(const QByteArray &composed) const
{
    return isShown() && composed != m_untouched;
}

QByteArray ShownRecord::merged(const QByteArray &current, const QByteArray &composed) const
{
    if (!isShown() || current.size() != composed.size() || m_untouched.size() != composed.size())
        return composed;
    QByteArray result = current;
    for (int i = 0; i < result.size(); ++i) {
        const char userBits = char(composed.at(i) ^ m_untouched.at(i));
        result[i] = char((current.at(i) & ~userBits) | (composed.at(i) & userBits));
    }
    for (const Field &field : m_wholeFields) {
        if (field.offset < 0 || field.size <= 0 || field.offset + field.size > result.size())
            continue;
        const int at = field.offset;
        if (composed.mid(at, field.size) != m_untouched.mid(at, field.size))
            result.replace(at, field.size, composed.mid(at, field.size));
    }
    return result;
}
