#pragma once

class QAbstractSpinBox;

// The text a number editor showed when the program last filled it. The user's edit is what
// differs from it: an editor that only rounds the stored value for showing holds none, and a
// number typed but not yet read by the editor already counts.
class ShownText
{
public:
    static void remember(QAbstractSpinBox *editor);
    static bool remembers(const QAbstractSpinBox *editor);
    // An editor the program never filled is taken to hold an edit.
    static bool isEdited(const QAbstractSpinBox *editor);
};
