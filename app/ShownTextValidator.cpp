#include "app/ShownTextValidator.h"

#include <QLineEdit>
#include <QSet>

void ShownTextValidator::attach(QLineEdit *line, const QValidator *check)
{
    const QValidator *before = line->validator();
    line->setValidator(check ? new ShownTextValidator(line, check) : nullptr);
    // A check given anew replaces the guard of the one before; the check itself is its owner's.
    if (auto *guard = qobject_cast<const ShownTextValidator *>(before);
        guard && guard->parent() == line)
        delete guard;
}

ShownTextValidator::ShownTextValidator(QLineEdit *line, const QValidator *check)
    : QValidator(line), m_line(line), m_check(check), m_set(line->text()), m_shown(line->text())
{
    connect(check, &QValidator::changed, this, &QValidator::changed);
}

QValidator::State ShownTextValidator::validate(QString &input, int &pos) const
{
    const State state = judge(input, pos);
    // The line edit asks about its own text as it takes it; other askers weigh a candidate.
    if (state != Invalid && input == m_line->text())
        m_shown = input;
    return state;
}

QValidator::State ShownTextValidator::judge(QString &input, int &pos) const
{
    if (input == m_line->text() && !m_line->isUndoAvailable())
        m_set = input;
    if (!m_check)
        return Acceptable;
    const State state = m_check->validate(input, pos);
    if (state != Invalid)
        return state;
    // Put in by the program (a set text leaves nothing to undo), or undone back to that.
    if (input == m_line->text() && (!m_line->isUndoAvailable() || input == m_set))
        return Intermediate;
    // A field showing a text its check takes keeps the check as it is.
    if (checked(m_shown) != Invalid || bringsInRefusedSign(input))
        return Invalid;
    return Intermediate;
}

QValidator::State ShownTextValidator::checked(QString text) const
{
    int pos = text.size();
    return m_check->validate(text, pos);
}

bool ShownTextValidator::bringsInRefusedSign(const QString &input) const
{
    QSet<QChar> judged;
    for (const QChar sign : input) {
        if (m_shown.contains(sign) || judged.contains(sign))
            continue;
        judged.insert(sign);
        if (checked(QString(sign)) == Invalid)
            return true;
    }
    return false;
}

void ShownTextValidator::fixup(QString &input) const
{
    if (m_check)
        m_check->fixup(input);
}
