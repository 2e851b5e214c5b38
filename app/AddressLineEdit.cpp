#include "app/AddressLineEdit.h"

#include "app/AddressPatterns.h"
#include "app/LineEditMenuEntry.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QValidator>

namespace {
// A key that puts a character in, as opposed to one that erases, moves or commands.
bool typesCharacter(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers commands = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return !(event->modifiers() & commands) && event->text().size() == 1 &&
           event->text().at(0).isPrint();
}

// A character that is no part of a number: one the field refuses splits the digits typed
// before it from those typed after it. A digit is left to the field, which knows a zero it
// drops on purpose from one its validator refuses; a blank is left out, as a paste takes the
// address without its blanks.
bool separatesParts(const QKeyEvent *event)
{
    const QChar character = event->text().at(0);
    return !character.isDigit() && !character.isSpace();
}

// A field holding as many characters as it may refuses any more for their number alone.
bool isFull(const QLineEdit *edit)
{
    return edit->text().size() - edit->selectedText().size() >= edit->maxLength();
}
} // namespace

AddressLineEdit::AddressLineEdit(QWidget *parent) : QLineEdit(parent) {}

void AddressLineEdit::pasteAddress()
{
    if (isReadOnly())
        return;
    const QString pasted = QApplication::clipboard()->text().trimmed();
    // Numbers are read in decimal, as typed ones are: "192.168.001.010" is 192.168.1.10.
    const QString decimal = AddressPatterns::decimalAddress(pasted);
    if (isWholeAddress(pasted))
        showWholeAddress(pasted);
    else if (!decimal.isEmpty() && isWholeAddress(decimal))
        showWholeAddress(decimal);
    else
        pasteAtCursor();
}

void AddressLineEdit::pasteAtCursor()
{
    const Shown before = shown();
    if (showsStandIn())
        selectAll();
    paste();
    // A paste the validator refused leaves the cursor where it stood.
    if (text() == before.text)
        show(before);
}

bool AddressLineEdit::Shown::operator==(const Shown &other) const
{
    return text == other.text && cursor == other.cursor && selectionStart == other.selectionStart &&
           selectionLength == other.selectionLength;
}

AddressLineEdit::Shown AddressLineEdit::shown() const
{
    return {text(), cursorPosition(), selectionStart(), selectionLength()};
}

void AddressLineEdit::show(const Shown &shown)
{
    if (text() != shown.text)
        setText(shown.text);
    if (shown.selectionLength <= 0)
        setCursorPosition(shown.cursor);
    else if (shown.cursor == shown.selectionStart)
        setSelection(shown.selectionStart + shown.selectionLength, -shown.selectionLength);
    else
        setSelection(shown.selectionStart, shown.selectionLength);
}

void AddressLineEdit::handleKey(QKeyEvent *event)
{
    QLineEdit::keyPressEvent(event);
}

void AddressLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (isReadOnly() || !typesCharacter(event)) {
        endTyping();
        handleKey(event);
        return;
    }
    typeCharacter(event);
}

void AddressLineEdit::typeCharacter(QKeyEvent *event)
{
    const Shown before = shown();
    // The text or the cursor changed since the last character, by the program or the mouse.
    if (m_typing && before != m_typed)
        endTyping();
    if (!m_typing) {
        m_typing = true;
        m_typingStart = before;
        keepTypingStart();
        emit typingBegins();
    }
    if (m_refusing)
        return;
    const bool full = isFull(this);
    m_digitRefused = false;
    handleKey(event);
    // A paste of text with a separator the field cannot take there, or with a number no part
    // takes, is refused: so are the keys. A character refused because the field is full ends
    // the text as a paste's end is cut. A digit refused after the field moved the cursor on
    // over a dot is refused all the same.
    const bool refused =
        (shown() == before && separatesParts(event)) || (text() == before.text && m_digitRefused);
    if (refused && !full) {
        undoTyping();
        m_refusing = true;
        emit typingGivenBack();
    }
    m_typed = shown();
}

void AddressLineEdit::undoTyping()
{
    restoreTypingStart();
    show(m_typingStart);
}

void AddressLineEdit::endTyping()
{
    m_typing = false;
    m_refusing = false;
}

bool AddressLineEdit::event(QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn)
        endTyping();
    return QLineEdit::event(event);
}

void AddressLineEdit::cutSelection()
{
    if (isReadOnly() || !hasSelectedText())
        return;
    copy();
    deleteSelection();
}

void AddressLineEdit::deleteSelection()
{
    if (isReadOnly() || !hasSelectedText())
        return;
    // The field's own Delete rules decide what is left, so no way of removing a selection
    // takes a separator with it.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    keyPressEvent(&del);
}

bool AddressLineEdit::isWholeAddress(const QString &text) const
{
    QString copy = text;
    int pos = 0;
    return !text.isEmpty() && validator() &&
           validator()->validate(copy, pos) == QValidator::Acceptable;
}

bool AddressLineEdit::holdsUnfinishedAddress() const
{
    return !isWholeAddress(text());
}

void AddressLineEdit::showWholeAddress(const QString &text)
{
    // As one edit: undo brings the previous address back.
    selectAll();
    insert(text);
}

bool AddressLineEdit::takeClipboardKey(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste))
        pasteAddress();
    else if (event->matches(QKeySequence::Cut))
        cutSelection();
    else
        return false;
    return true;
}

void AddressLineEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    // The menu's Paste, Cut and Delete do what their keys do.
    const struct
    {
        const char *text;
        void (AddressLineEdit::*slot)();
    } entries[] = {{"&Paste", &AddressLineEdit::pasteAddress},
                   {"Cu&t", &AddressLineEdit::cutSelection},
                   {"Delete", &AddressLineEdit::deleteSelection}};
    for (QAction *action : menu->actions()) {
        for (const auto &entry : entries) {
            if (!isLineEditMenuEntry(action, entry.text))
                continue;
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, entry.slot);
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}
