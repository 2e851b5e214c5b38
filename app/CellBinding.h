#pragma once

#include <QVariant>

#include <functional>

class QModelIndex;
class QWidget;
class RecordBinding;

// Binds the editor a table opens in a cell to the cell's value through a RecordBinding, as a
// form is bound to its record: a value the device sends while the editor is open shows in it
// unless the user changed it, and the commit writes the user's value over the device's, or
// nothing when the user changed nothing.
class CellBinding
{
public:
    enum Kind
    {
        Number, // one number or code, taken whole
        Flags,  // a mask of independent bits, taken bit by bit
        Text    // a text, taken whole
    };
    using Show = std::function<void(const QVariant &value)>;
    // The value the editor gives over `base`, the value it was shown.
    using Compose = std::function<QVariant(const QVariant &base)>;

    // Binds `editor`, the editor of the cell at `index`; it becomes the binding's root.
    static RecordBinding *bind(QWidget *editor, const QModelIndex &index, Kind kind, Show show,
                               Compose compose);
    // Shows the cell in its editor: the whole value first, afterwards what the user left.
    static void show(QWidget *editor);
    // What the commit writes; invalid when it would change nothing.
    static QVariant toCommit(QWidget *editor);
};
