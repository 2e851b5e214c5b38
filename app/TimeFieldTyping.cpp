#include "app/TimeFieldTyping.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
QLineEdit *textOf(const QDateTimeEdit *field)
{
    return field->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
}

// A shortcut (Ctrl+A) types nothing, whatever text its event carries.
QString typedText(const QKeyEvent *key)
{
    const Qt::KeyboardModifiers shortcut = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return key->modifiers() & shortcut ? QString() : key->text();
}
} // namespace

TimeFieldTyping::TimeFieldTyping(QDateTimeEdit *field) : QObject(field), m_field(field)
{
    setObjectName(QStringLiteral("timeFieldTyping"));
    field->installEventFilter(this);
    // Clicks go to the text inside the field.
    if (QLineEdit *text = textOf(field))
        text->installEventFilter(this);
}

void TimeFieldTyping::install(QDateTimeEdit *field)
{
    new TimeFieldTyping(field);
}

bool TimeFieldTyping::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched == m_field)
            return takeKey(typedText(static_cast<QKeyEvent *>(event)));
        break;
    case QEvent::MouseButtonPress:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        m_typedInto = -1;
        break;
    default:
        break;
    }
    return false;
}

// True when the key is the separator of a move the field has made already: it is dropped.
bool TimeFieldTyping::takeKey(const QString &typed)
{
    const bool alreadyMoved = movedOnByItself() && separatorBeforeCursor(typed);
    const bool fillsSection = !typed.isEmpty() && typed.at(0).isLetterOrNumber();
    if (fillsSection && m_typedInto < 0 && typingStartsOver())
        m_field->setSelectedSection(m_field->sectionAt(0));
    m_typedInto = fillsSection ? m_field->currentSectionIndex() : -1;
    return alreadyMoved;
}

bool TimeFieldTyping::movedOnByItself() const
{
    return m_typedInto >= 0 && m_field->currentSectionIndex() == m_typedInto + 1;
}

// The typed character is one of the separator right before the cursor, which stands at the
// start of the section the field moved on to.
bool TimeFieldTyping::separatorBeforeCursor(const QString &typed) const
{
    const QLineEdit *text = textOf(m_field);
    if (typed.size() != 1 || typed.at(0).isLetterOrNumber() || !text)
        return false;
    const QString shown = text->text();
    for (int at = text->cursorPosition() - 1; at >= 0 && !shown.at(at).isLetterOrNumber(); --at)
        if (shown.at(at) == typed.at(0))
            return true;
    return false;
}

// The whole text selected (Ctrl+A) or the cursor before it (Home): what is typed is a new time,
// begun in the first section as after a Tab into the field.
bool TimeFieldTyping::typingStartsOver() const
{
    const QLineEdit *text = textOf(m_field);
    if (!text)
        return false;
    if (text->hasSelectedText())
        return text->selectedText() == text->text();
    return text->cursorPosition() == 0;
}
