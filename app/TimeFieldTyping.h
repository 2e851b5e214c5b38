#pragma once

#include <QObject>
#include <QString>

class QDateTimeEdit;
class QKeyEvent;

// A date or time field typed key by key with its separators, as it is written: a section that
// fills up moves the field on to the next one by itself, so the separator typed right after
// is taken as that move. Left to the field, it would move on once more, and the digits that
// follow would land a section too far.
// A day typed before its month is the day typed: the field holds it while the month shown is
// too short for it, and shows it once the month and year typed after it have that day. A key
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
    bool movedOnByItself() const;
    bool separatorBeforeCursor(const QString &typed) const;
    bool showsNoValue() const;
    void startFromNow();
    bool typeIntoDay(const QString &typed);
    bool daySectionSelected() const;
    void showDay(int day, bool complete);
    void keepTypedDay();
    void forget();
    bool typingStartsOver() const;

    QDateTimeEdit *m_field;
    // The section a letter or digit was last typed into; -1 after any other key or a click.
    int m_typedInto = -1;
    // The digits typed into the day section while it waits for more.
    QString m_dayDigits;
    // The day last typed; 0 when none, or once the day was stepped or clicked into.
    int m_typedDay = 0;
    // The day the field showed for it, cut to the month shown.
    int m_shownDay = 0;
};
