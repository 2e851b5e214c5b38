#pragma once

#include <QDate>
#include <QDateTimeEdit>
#include <QObject>
#include <QString>

class QKeyEvent;

// A date or time field typed key by key with its separators, as it is written: a section that
// fills up moves the field on to the next one by itself, so the separator typed right after
// is taken as that move. Left to the field, it would move on once more, and the digits that
// follow would land a section too far.
// A day typed before its month is the day typed: the field holds it while the month shown is
// too short for it or its range does not reach that day of the month shown, and shows it once
// the month and year typed after it have that day. A month typed before its year waits the same
// way where the year shown puts it out of the field's range. A key
// typed over the field's special value ("no value") starts the time from the computer's clock.
class TimeFieldTyping : public QObject
{
    Q_OBJECT
public:
    // The field owns what it is given.
    static TimeFieldTyping *install(QDateTimeEdit *field);

signals:
    // A key changed the text: the user's edit starts here, even before a digit that leaves the
    // section unfinished changes the value.
    void keyTyped();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TimeFieldTyping(QDateTimeEdit *field);
    bool takeKey(QKeyEvent *key);
    void forgetTypedPart(QDateTimeEdit::Section part);
    bool movedOnByItself() const;
    bool separatorBeforeCursor(const QString &typed) const;
    void typeOverName(QKeyEvent *key, const QString &typed);
    bool showsNoValue() const;
    void startFromNow();
    bool typeIntoDay(const QString &typed);
    void showDay(int day, bool complete);
    void keepTypedDay();
    QString sectionDigitsTyped(const QString &typed, int fullWidth) const;
    QString monthOrYearCompletedBy(const QString &typed) const;
    void holdPart(QDateTimeEdit::Section part, int value, int sectionIndex);
    QDate typedDate(bool cut) const;
    QDate nearestWithinRange(const QDate &wanted) const;
    void forget();
    void forgetTypedDate();
    bool typingStartsOver() const;

    QDateTimeEdit *m_field;
    // The section a letter or digit was last typed into; -1 after any other key or a click.
    int m_typedInto = -1;
    // The digits typed into the day section while it waits for more.
    QString m_dayDigits;
    // The day last typed; 0 when none, or once the day was stepped or clicked into.
    int m_typedDay = 0;
    // The month and year typed that the field refused, waiting for the rest of the date; 0 when
    // none.
    int m_typedMonth = 0;
    int m_typedYear = 0;
    // The day the field showed for the day typed, cut to the month shown and the field's range.
    int m_shownDay = 0;
};
