#pragma once

#include <QObject>

class QWidget;

// Return and keypad Enter press a focused push or tool button once, as Space does, in every
// window of the program: a held key presses it once rather than once per key repeat, and the
// key reaches no default button of the window. A held key gives a field one Return too, so an
// action a field's Return starts, or the default button it reaches, runs once.
class ReturnPressesButton : public QObject
{
    Q_OBJECT
public:
    // Once for the application: every window, also those opened later, takes the rule.
    static void installEverywhere();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
