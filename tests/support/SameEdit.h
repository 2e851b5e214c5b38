#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <functional>

class BitfieldWidget;
class QAbstractItemView;
class QAbstractSlider;
class QAbstractSpinBox;
class QComboBox;
class QLineEdit;
class QModelIndex;
class QWidget;

// One edit made on a real control the way a user makes it, by mouse or by keyboard, so that
// a test can make the same edit both ways and compare what each left. Every operation returns
// an empty text when the edit was made, or why it could not be made, naming the control.
// The control's window is shown and made active first: focus moves as it does for a user.
namespace SameEdit {

enum class Way
{
    Mouse,
    Keyboard
};
QString wayName(Way way);

// The kinds of control the helper drives.
enum class Kind
{
    Unknown,
    LineEdit,       // line edits with masks or validators, address fields
    SpinBox,        // spin boxes and time fields
    ComboBox,       // editable or not
    PopupCheckList, // a combo box whose list is a column of check boxes
    Toggle,         // check boxes, radio buttons, checkable group boxes
    Slider,
    BitField,
    ItemView // table and list cells: see editCell
};
Kind kindOf(const QWidget *control);
// The line edit of a spin box or combo box, or the list of a combo box: edited through its
// owner, so kindOf gives Unknown for it.
bool isPartOfAnother(const QWidget *control);
// "ClassName 'objectName'" and the window's title: how a failure names a control.
QString describe(const QWidget *control);

// What the user sees of the control, comparable between two edits: the text of a line edit,
// the text of a spin box or time field, the current row and text of a combo box, the check
// state of a toggle, the rows' check states and the summary of a popup check list, the value
// of a slider, the bits of a bit field.
QVariant shownValue(const QWidget *control);

// Line edits. Keyboard: the keys; mouse: the pointer and the context menu.
// Replaces the whole text: select all (Ctrl+A / "Select All") and type every character,
// separators included / paste the text from the clipboard ("Paste").
QString replaceText(QLineEdit *edit, const QString &text, Way way);
// Pastes the clipboard text where the cursor or selection is: Ctrl+V / "Paste".
QString paste(QLineEdit *edit, const QString &clipboard, Way way);
// Puts the text in at the cursor: types every character there / pastes it there ("Paste").
QString insertText(QLineEdit *edit, const QString &text, Way way);
// Home and Right arrows / a click between the characters.
QString placeCursor(QLineEdit *edit, int position, Way way);
// Shift and the arrows / a drag over the characters.
QString select(QLineEdit *edit, int start, int length, Way way);
// Removes the selection: Delete / "Delete".
QString removeSelection(QLineEdit *edit, Way way);
// Cuts the selection to the clipboard: Ctrl+X / "Cut".
QString cutSelection(QLineEdit *edit, Way way);
// Backspace at the cursor / selecting the character Backspace removes with a drag and
// "Delete". The character is the one before the cursor, or before the separators there.
QString eraseBack(QLineEdit *edit, const QString &separators, Way way);

// One of the edits above picked by a table row: the text is the one typed or pasted, or the
// separators Backspace steps over. Backspace over a selection has the menu's Delete for twin,
// Shift+Delete the menu's Cut.
enum class TextEdit
{
    Replace,
    Paste,
    Insert,
    EraseBack,
    RemoveSelection,
    BackspaceSelection,
    CutSelection,
    ShiftDeleteSelection
};
QString editText(QLineEdit *edit, TextEdit what, const QString &text, Way way);

// Spin boxes and time fields: the arrow keys / clicks on the arrows (in the current section
// of a time field). Pages: Page Up and Page Down / ten clicks each.
QString step(QAbstractSpinBox *box, int steps, Way way);
QString stepPages(QAbstractSpinBox *box, int pages, Way way);

// Combo boxes: the arrow keys on the closed box / a click on its arrow and on the row.
QString choose(QComboBox *combo, int row, Way way);
// Popup check lists: opens the list (Space, else F4 / a click on the box), ticks or clears
// the row (arrows and Space / a click on its check box) and closes the list (Enter / a
// click beside it).
QString toggleRow(QComboBox *combo, int row, Way way);
// Check boxes, radio buttons and checkable group boxes: Space / a click on the box.
QString toggle(QWidget *control, Way way);
// Sliders: Page Up and Page Down / a click on the groove beside the handle.
QString slidePages(QAbstractSlider *slider, int pages, Way way);
// Bit fields: arrows and Space / a click on the cell.
QString toggleBit(BitfieldWidget *bits, int index, Way way);

// Table and list cells: opens the cell's editor (arrows to the cell and F2 / a double click),
// makes `edit` on the editor the same way, and ends the edit (Enter / a click on another
// cell). `edit` is one of the operations above, or editOnce.
using EditorEdit = std::function<QString(QWidget *editor, Way way)>;
QString editCell(QAbstractItemView *view, const QModelIndex &cell, const EditorEdit &edit, Way way);

// One edit a user can make on any control of the kinds above, chosen from the control's
// state alone, so both ways make the same edit from the same state: another address in an
// address field, another text the field accepts, one step up (down at the top), the next
// row, the first tickable row of a check list, a toggle, a page of a slider, the first bit.
// Item views are edited through editCell; anything else fails, naming the control.
QString editOnce(QWidget *control, Way way);

} // namespace SameEdit

// Table columns of tests may hold these.
Q_DECLARE_METATYPE(SameEdit::Way)
Q_DECLARE_METATYPE(SameEdit::TextEdit)
