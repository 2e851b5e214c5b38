#pragma once

#include <QObject>

class QDateTimeEdit;

// A date or time field typed key by key with its separators, as it is written: a section that
// fills up moves the field on to the next one by itself, so the separator typed right after
// is taken as that move. Left to the field, it would move on once more, and the digits that
// follow would land a section too far.
class TimeFieldTyping : public QObject
{
    Q_OBJECT
public:
    // The field owns what it is given.
    static void install(QDateTimeEdit *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TimeFieldTyping(QDateTimeEdit *field);
    bool takeKey(const QString &typed);
    bool movedOnByItself() const;
    bool separatorBeforeCursor(const QString &typed) const;
    bool typingStartsOver() const;

    QDateTimeEdit *m_field;
    // The section a letter or digit was last typed into; -1 after any other key or a click.
    int m_typedInto = -1;
};
