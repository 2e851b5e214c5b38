#pragma once

#include <QObject>

class QLineEdit;

// Redo in every line edit of the program. Qt's own redo of a removed selection puts the line's
// history out of step: a later undo, or Qt giving back an edit the field's check refused,
// brings a text nobody had, a NUL sign in it, and the field's check then lets the next edit
// through. Here redo never goes through Qt's history: it puts back the text the matching undo
// left, as an edit of the user's, so the field's check and its page see it as any edit.
class LineEditRedo : public QObject
{
    Q_OBJECT
public:
    // Once for the application: every line edit, also of windows opened later, takes the rule.
    static void installEverywhere();

    // The key's or the menu's undo and redo of the line.
    static void undo(QLineEdit *line);
    static void redo(QLineEdit *line);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
};
