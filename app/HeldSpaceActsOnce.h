#pragma once

#include <QObject>

// Space held on a control acts once, as a click does: a box, a list's row or a cell toggles on
// the key's press and never again on the key's repeats, in every window of the program. A
// field that takes typed text still takes each repeat as a space typed.
class HeldSpaceActsOnce : public QObject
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
