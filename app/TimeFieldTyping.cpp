#include "app/TimeFieldTyping.h"

#include "pages/radio/UnshownValues.h"

#include <QDateTimeEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimeEdit>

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

// The field shows no section still waiting for digits.
bool settled(const QDateTimeEdit *field)
{
    return field->text() == field->locale().toString(field->dateTime(), field->displayFormat());
}
} // namespace

TimeFieldTyping::TimeFieldTyping(QDateTimeEdit *field) : QObject(field), m_field(field)
{
    setObjectName(QStringLiteral("timeFieldTyping"));
    field->installEventFilter(this);
    // Clicks go to the text inside the field.
    if (QLineEdit *text = textOf(field)) {
        text->installEventFilter(this);
        // Only a key that changes the text starts the user's edit; one the field refuses is none.
        connect(text, &QLineEdit::textEdited, this, &TimeFieldTyping::keyTyped);
    }
}

TimeFieldTyping *TimeFieldTyping::install(QDateTimeEdit *field)
{
    return new TimeFieldTyping(field);
}

bool TimeFieldTyping::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched == m_field) {
            const QString before = m_field->text();
            const bool taken = takeKey(static_cast<QKeyEvent *>(event));
            // A digit of the day taken here changes the text without the field's own edit: it
            // is told as the field tells its edits, so whatever watches the typing sees it.
            if (taken && m_field->text() != before) {
                if (QLineEdit *text = textOf(m_field))
                    emit text->textEdited(text->text());
                else
                    emit keyTyped();
            }
            return taken;
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        forget();
        break;
    default:
        break;
    }
    return false;
}

void TimeFieldTyping::forget()
{
    m_typedInto = -1;
    m_dayDigits.clear();
    forgetTypedDate();
}

void TimeFieldTyping::forgetTypedDate()
{
    m_typedDay = 0;
    m_typedMonth = 0;
    m_typedYear = 0;
    m_shownDay = 0;
}

// True when the key was taken here: the separator of a move the field has made already, a
// digit of the day, or any key while a part of the date typed waits for the rest of it.
bool TimeFieldTyping::takeKey(QKeyEvent *key)
{
    if (m_field->isReadOnly())
        return false;
    const QString typed = typedText(key);
    typeOverName(key, typed);
    if (showsNoValue() && typed.size() == 1 && typed.at(0).isLetterOrNumber())
        startFromNow();
    if (movedOnByItself() && separatorBeforeCursor(typed)) {
        m_typedInto = -1;
        return true;
    }
    const bool fillsSection = !typed.isEmpty() && typed.at(0).isLetterOrNumber();
    if (fillsSection && m_typedInto < 0 && typingStartsOver())
        m_field->setSelectedSection(m_field->sectionAt(0));
    const int section = m_field->currentSectionIndex();
    m_typedInto = fillsSection ? section : -1;
    if (typeIntoDay(typed))
        return true;
    const QString partTyped = monthOrYearCompletedBy(typed);
    if (!m_typedDay && !m_typedMonth && !m_typedYear && partTyped.isEmpty())
        return false;
    // The field takes the key first, so that the day can follow the month it typed.
    const QDateTimeEdit::Section part = m_field->currentSection();
    const QString before = m_field->text();
    static_cast<QObject *>(m_field)->event(key);
    // Stepping or clearing a part of the date itself makes the part shown the user's. A key
    // that changes nothing shown (a separator, Tab, an arrow moving on) leaves the part typed.
    if (m_field->text() != before)
        forgetTypedPart(part);
    // The field refuses a month or year that puts the date shown out of its range; the day
    // and month typed before it may still bring the date typed within.
    if (!partTyped.isEmpty() && m_field->text() == before)
        holdPart(part, partTyped.toInt(), section);
    keepTypedDay();
    return true;
}

void TimeFieldTyping::forgetTypedPart(QDateTimeEdit::Section part)
{
    if (part == QDateTimeEdit::DaySection)
        m_typedDay = 0;
    else if (part == QDateTimeEdit::MonthSection)
        m_typedMonth = 0;
    else if (part == QDateTimeEdit::YearSection)
        m_typedYear = 0;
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

// A stored value the field names (a duration of a day or more) is no time to type into: a key
// or a paste over it types into a time shown in its place, the key into its first part.
void TimeFieldTyping::typeOverName(QKeyEvent *key, const QString &typed)
{
    auto *time = qobject_cast<QTimeEdit *>(m_field);
    const bool types = typed.size() == 1 && typed.at(0).isLetterOrNumber();
    const bool pastes = key->matches(QKeySequence::Paste);
    if (!time || !UnshownValues::showsName(time) || !showsNoValue() || !(types || pastes))
        return;
    UnshownValues::typeOverName(time);
    forget();
    if (!pastes)
        m_field->setSelectedSection(m_field->sectionAt(0));
    else if (QLineEdit *text = textOf(m_field))
        text->selectAll();
}

// The special text shown, not a typing put back over it when a record came in meanwhile.
bool TimeFieldTyping::showsNoValue() const
{
    const QLineEdit *text = textOf(m_field);
    return !m_field->specialValueText().isEmpty() &&
           m_field->dateTime() == m_field->minimumDateTime() &&
           (!text || text->text() == m_field->specialValueText());
}

// The typing starts over a time, as over any other value the field shows: the computer's.
void TimeFieldTyping::startFromNow()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime lowest = m_field->minimumDateTime().addSecs(1);
    const QDateTime start = QDateTime(now.date(), now.time(), m_field->timeSpec());
    m_field->setDateTime(qMin(qMax(start, lowest), m_field->maximumDateTime()));
    m_field->setSelectedSection(m_field->sectionAt(0));
    forget();
}

// A digit typed into the day is taken here: the field itself would cut the day to the month
// shown, or move on after a "3" in February, before the month typed next could hold the day.
bool TimeFieldTyping::typeIntoDay(const QString &typed)
{
    const bool digit = typed.size() == 1 && typed.at(0).isDigit();
    if (!digit || m_field->currentSection() != QDateTimeEdit::DaySection) {
        m_dayDigits.clear();
        return false;
    }
    // The first digit begins the day as it begins a month: typed into the day selected whole,
    // or at the end of what Delete or Backspace left of it.
    const QString digits =
        m_dayDigits.isEmpty() ? sectionDigitsTyped(typed, 2) : m_dayDigits + typed;
    if (digits.isEmpty())
        return false;
    m_dayDigits = digits;
    const int day = m_dayDigits.toInt();
    if (day > 31) {
        // No month has the day: the digit is refused, as Qt's own field refuses it, and the
        // digit before it still waits.
        m_dayDigits.chop(1);
        return true;
    }
    const bool complete = m_dayDigits.size() >= 2 || day * 10 > 31;
    if (day == 0) {
        // A leading zero waits in the field for the digit after it; "00" is no day.
        if (complete)
            m_dayDigits.chop(1);
        return complete;
    }
    showDay(day, complete);
    return true;
}

// The day shown is the day typed, or the nearest one the month shown has and the field's
// range takes, until the month and year typed after it hold the day typed.
void TimeFieldTyping::showDay(int day, bool complete)
{
    m_typedDay = day;
    const QDate shown = m_field->date();
    m_field->setDate(
        nearestWithinRange(QDate(shown.year(), shown.month(), qMin(day, shown.daysInMonth()))));
    m_shownDay = m_field->date().day();
    const int daySection = m_field->currentSectionIndex();
    if (complete) {
        m_dayDigits.clear();
        if (daySection + 1 < m_field->sectionCount()) {
            m_field->setSelectedSection(m_field->sectionAt(daySection + 1));
            return;
        }
    }
    m_field->setSelectedSection(QDateTimeEdit::DaySection);
}

// The date shown follows the parts typed after the ones that wait. A day the field did not cut
// to its month (a paste, a time set meanwhile) is no longer the one typed.
void TimeFieldTyping::keepTypedDay()
{
    const QDate shown = m_field->date();
    if (shown.day() != m_shownDay && shown.day() != shown.daysInMonth()) {
        forgetTypedDate();
        return;
    }
    m_shownDay = shown.day();
    const QDate typed = typedDate(false);
    if (!typed.isValid() || typed == shown || !settled(m_field) ||
        nearestWithinRange(typed) != typed)
        return;
    m_shownDay = typed.day();
    m_field->setDate(typed);
}

// The current section's digits as the digit `typed` leaves them: those before the cursor or the
// selection, `typed`, and those after it. Empty unless they are typed from the section's start,
// into the section selected whole or at the end of the digits typed into it emptied: a digit
// before others, or over some of a section of `fullWidth` digits, is the field's to refuse.
QString TimeFieldTyping::sectionDigitsTyped(const QString &typed, int fullWidth) const
{
    const QLineEdit *text = textOf(m_field);
    if (typed.size() != 1 || !typed.at(0).isDigit() || !text)
        return QString();
    const QString shown = text->text();
    const QString replaced = text->selectedText();
    const int from = text->hasSelectedText() ? text->selectionStart() : text->cursorPosition();
    const int to = from + replaced.size();
    for (const QChar sign : replaced)
        if (!sign.isDigit())
            return QString();
    int start = from;
    while (start > 0 && shown.at(start - 1).isDigit())
        --start;
    int end = to;
    while (end < shown.size() && shown.at(end).isDigit())
        ++end;
    const bool wholeSelected = from == start && to == end && from != to;
    if (!wholeSelected && (to != end || end - start >= fullWidth))
        return QString();
    return shown.mid(start, from - start) + typed + shown.mid(to, end - to);
}

// The month or year the digit `typed` completes, typed from the section's start; else empty.
QString TimeFieldTyping::monthOrYearCompletedBy(const QString &typed) const
{
    const QDateTimeEdit::Section part = m_field->currentSection();
    const bool fourDigitYear = m_field->displayFormat().contains(QLatin1String("yyyy"));
    if (part != QDateTimeEdit::MonthSection &&
        !(part == QDateTimeEdit::YearSection && fourDigitYear))
        return QString();
    const QString digits = sectionDigitsTyped(typed, part == QDateTimeEdit::MonthSection ? 2 : 4);
    const int value = digits.toInt();
    if (part == QDateTimeEdit::MonthSection) {
        // A single digit above 1 can begin no other month.
        const bool whole = digits.size() == 2 || (digits.size() == 1 && value > 1);
        return whole && value >= 1 && value <= 12 ? digits : QString();
    }
    return digits.size() == 4 && value >= 1000 ? digits : QString();
}

// A month or year the field refused waits as the day does: the field shows the date typed where
// its range takes it, the nearest it takes otherwise, and moves on to the next section.
void TimeFieldTyping::holdPart(QDateTimeEdit::Section part, int value, int sectionIndex)
{
    if (part == QDateTimeEdit::MonthSection)
        m_typedMonth = value;
    else
        m_typedYear = value;
    m_field->setDate(nearestWithinRange(typedDate(true)));
    m_shownDay = m_field->date().day();
    if (sectionIndex + 1 < m_field->sectionCount())
        m_field->setSelectedSection(m_field->sectionAt(sectionIndex + 1));
}

// The date shown with the parts typed in place of its own. A day the month lacks is cut to the
// month's last where `cut`, else the date is invalid.
QDate TimeFieldTyping::typedDate(bool cut) const
{
    const QDate shown = m_field->date();
    const int year = m_typedYear ? m_typedYear : shown.year();
    const int month = m_typedMonth ? m_typedMonth : shown.month();
    const int day = m_typedDay ? m_typedDay : shown.day();
    return QDate(year, month, cut ? qMin(day, QDate(year, month, 1).daysInMonth()) : day);
}

// The date nearest to `wanted` at which the field's time lies within its range. Set outside
// it, the field would move to its minimum or maximum, a time nobody typed.
QDate TimeFieldTyping::nearestWithinRange(const QDate &wanted) const
{
    const QTime time = m_field->time();
    const QDate first = m_field->minimumDate().addDays(time < m_field->minimumTime() ? 1 : 0);
    const QDate last = m_field->maximumDate().addDays(time > m_field->maximumTime() ? -1 : 0);
    return qBound(first, wanted, last);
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
