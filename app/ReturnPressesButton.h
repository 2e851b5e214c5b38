#pragma once

#include <QObject>

class QAbstractButton;

// Return and keypad Enter press a focused button once, as Space does: a held key presses it
// once rather than once per key repeat, and the key reaches no default button of the window.
class ReturnPressesButton : public QObject
{
    Q_OBJECT
public:
    static void install(QAbstractButton *button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
