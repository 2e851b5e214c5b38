#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QRandomGenerator;

// The editing controls of a window found by walking its widget tree, and one edit of each
// carried out the way a user does it: with the mouse, or with the keyboard alone.
namespace SweepControls {

enum class Kind
{
    Check,     // a check box or a radio button
    Choice,    // a combo box the user picks from
    CheckList, // a combo box whose list is ticked row by row
    Typed,     // an editable combo box: picked or typed
    Number,    // a spin box
    Time,      // a time or date field
    Text,      // a line edit
    Slider,
    Other, // a control of the program's own that takes clicks: driven by what it shows
};

struct Control
{
    QPointer<QWidget> widget;
    Kind kind = Kind::Other;
    // Stable within its window: the object name and how many before it bear the same.
    QString key;
};

// Every control of `root` a user can reach now (shown and enabled), in the order the tree
// holds them; controls inside a property view or a table's cells are left to their views.
QList<Control> controlsOf(QWidget *root);
// The control a view's cell editor holds: the editor itself or the first control in it.
Control controlAt(QWidget *editor);
// The control with the key, as controlsOf would find it now.
Control controlNamed(QWidget *root, const QString &key);
// Class, object name and the named ancestors up to the window: enough to find it in code.
QString describe(QWidget *widget);
// What the control shows.
QString shown(const Control &control);
QString kindName(Kind kind);

// One edit, planned once from the control's state and then carried out by mouse or by
// keyboard. Invalid when the control offers no other value.
struct Edit
{
    bool valid = false;
    int index = -1;   // Choice, Typed: the item; CheckList: the row ticked or unticked
    int steps = 0;    // Number, Time, Slider: +1 or -1 (a page for a slider)
    QString text;     // Text, Typed: what is typed or pasted
    QStringList rest; // Text: further texts to try when the window refuses one
    // Text: texts the field lets the user type that it does not take as they are.
    QStringList unfinished;
    QString describe() const;
};

Edit planEdit(const Control &control, QRandomGenerator &random);
// Whether the control shows the change; false when the way given cannot make it.
bool byMouse(const Control &control, const Edit &edit);
bool byKeyboard(const Control &control, const Edit &edit);
// Gives the window of the widget the focus, as a click on it would.
void activate(QWidget *widget);

// Handles events until `done` holds or `timeoutMs` have passed; whether it holds. `done` is
// asked each time the events that came are handled, so the wait ends as soon as it can.
bool waitUntil(const std::function<bool()> &done, int timeoutMs);
// The waits that ran out, and the time they took: time a sweep spends proving a nothing.
int waitsRunOut();
qint64 waitsRunOutMs();

} // namespace SweepControls
