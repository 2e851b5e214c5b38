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
    const bool own = input == m_line->text();
    if (own && !m_line->isUndoAvailable() && input != m_set) {
        m_set = input;
        m_taken.clear();
    }
    if (!m_check)
        return Acceptable;
    const State state = m_check->validate(input, pos);
    if (state != Invalid)
        return state;
    // Put in by the program: a set text leaves nothing to undo.
    if (own && !m_line->isUndoAvailable())
        return checkedBesideRefusedSigns(input);
    // Qt never gives back an undo or a redo; a refused one would only make it take the next
    // edit unchecked. Such a text holds no sign beyond the set text's, as the user added none.
    if (own && reachedByUndoOrRedo(input) && !bringsInRefusedSign(input, m_set))
        return noteTaken(input);
    // A field showing a text its check takes keeps the check as it is.
    if (checked(m_shown) != Invalid || bringsInRefusedSign(input, m_shown) ||
        growsBeyondTheCheck(input))
        return Invalid;
    return own ? noteTaken(input) : checkedBesideRefusedSigns(input);
}

bool ShownTextValidator::reachedByUndoOrRedo(const QString &input) const
{
    // An edit drops what was left to redo; a redo to the end, or an undo in a password field
    // (which never offers a redo), goes back to a text taken before.
    return m_line->isRedoAvailable() || input == m_set || m_taken.contains(input);
}

QValidator::State ShownTextValidator::noteTaken(const QString &input) const
{
    m_taken.insert(input);
    return checkedBesideRefusedSigns(input);
}

// The device's signs aside, the text is checked as any other: a sign the check takes stands
// in for each one it refuses. So the text is as long as the check lets it be, and one the
// check would take but for those signs ends its edit on Return as any taken text does.
QValidator::State ShownTextValidator::checkedBesideRefusedSigns(const QString &input) const
{
    const State state = checked(withStandIn(input, standInFor(input, input)));
    return state == Invalid ? Intermediate : state;
}

// Only where the check took the shown text, its signs aside: one it refuses in its shape too
// tells nothing of its length.
bool ShownTextValidator::growsBeyondTheCheck(const QString &input) const
{
    if (input.size() <= m_shown.size())
        return false;
    const QChar standIn = standInFor(input, m_shown);
    return !standIn.isNull() && checked(withStandIn(input, standIn)) == Invalid;
}

QString ShownTextValidator::withStandIn(const QString &input, QChar standIn) const
{
    if (standIn.isNull())
        return input;
    QString text = input;
    for (QChar &sign : text)
        if (checked(QString(sign)) == Invalid)
            sign = standIn;
    return text;
}

// A letter or digit, from the text itself where it holds one, that the check takes in `taken`
// in place of each sign it refuses alone: a dot or a dash may weigh by where it stands, and a
// check may take a digit only after a sign before it. None where no such sign makes it taken.
QChar ShownTextValidator::standInFor(const QString &input, const QString &taken) const
{
    const QString candidates = input + QStringLiteral("a0");
    for (const QChar sign : candidates)
        if (sign.isLetterOrNumber() && checked(withStandIn(taken, sign)) != Invalid)
            return sign;
    return QChar();
}

QValidator::State ShownTextValidator::checked(QString text) const
{
    int pos = text.size();
    return m_check->validate(text, pos);
}

bool ShownTextValidator::bringsInRefusedSign(const QString &input, const QString &shown) const
{
    QSet<QChar> judged;
    for (const QChar sign : input) {
        if (shown.contains(sign) || judged.contains(sign))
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
