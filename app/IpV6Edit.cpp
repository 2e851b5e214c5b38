/*
 * Keeps an IPv6 field from ever going fully empty, and steers cursor moves and edits around the
 * colons of a shortened address. handleKey sorts each key in turn: read-only passthrough,
 * clipboard, stepping over a typed colon, a whole-text selection, a selection holding colons, then
 * plain edits. Edits that would drop the colons are repaired by restoreColons. The text "::"
 * stands for an empty address throughout.
 */
#include "app/IpV6Edit.h"

#include "app/AddressPatterns.h"
#include "app/IpV4Edit.h"
#include "app/ShownTextValidator.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace {
const QString emptyAddress = QStringLiteral("::");
const QChar colon = QLatin1Char(':');
} // namespace

IpV6Edit::IpV6Edit(QWidget *parent) : AddressLineEdit(parent)
{
    ShownTextValidator::attach(this,
                               new QRegularExpressionValidator(AddressPatterns::ipv6(), this));
}

void IpV6Edit::setAddress(const QString &text)
{
    // An empty address is shown as "::", never as an empty field.
    setText(text.isEmpty() ? emptyAddress : text);
}

// Inserts colons one at a time just after selectionStart until the text has two again. For
// example, "1::2" with "::" selected and "3" typed gives "132", then "13::2" with the cursor after
// the 3.
void IpV6Edit::restoreColons(int selectionStart)
{
    QString value = text();
    while (value.count(colon) < 2)
        value.insert(qMin(selectionStart + 1, value.size()), colon);
    setText(value);
    setCursorPosition(qMin(selectionStart + 1, value.size()));
}

void IpV6Edit::handleKey(QKeyEvent *event)
{
    // The rules below rewrite the text directly, which a read-only field must not allow.
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (takeClipboardKey(event))
        return;
    const QString value = text();
    int pos = cursorPosition();
    const int key = event->key();
    // Typing a colon right before an existing colon only moves past it, so the colon is not
    // doubled.
    if (key == Qt::Key_Colon && !hasSelectedText() && pos < value.size() &&
        value.at(pos) == colon) {
        setCursorPosition(pos + 1);
        return;
    }

    // With everything selected, erasing resets the field to "::" with the cursor in front, rather
    // than leaving it empty.
    if (selectedText().size() == value.size()) {
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
            setText(emptyAddress);
            setCursorPosition(0);
            return;
        }
        // A digit first resets the text to "::" and then goes in at position 0, so typing 5 gives
        // "5::".
        if (IpV4Edit::isDigitKey(event)) {
            setText(emptyAddress);
            setCursorPosition(0);
        }
        QLineEdit::keyPressEvent(event);
        return;
    }

    const bool colonSelected = selectedText().contains(colon);
    if (colonSelected) {
        const bool navigation = key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Left ||
                                key == Qt::Key_Right;
        if (navigation || !IpV4Edit::changesText(event)) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        const int selectionStart = this->selectionStart();
        // The selection start is read before the base edit, which clears the selection.
        QLineEdit::keyPressEvent(event);
        restoreColons(selectionStart);
        return;
    }

    // A selection goes as a whole; only a lone cursor steps over the colons first.
    const bool fewColons = value.count(colon) <= 2 && !hasSelectedText();
    if (key == Qt::Key_Backspace && pos >= 2 && value.at(pos - 1) == colon && fewColons) {
        while (pos > 0 && value.at(pos - 1) == colon)
            --pos;
        setCursorPosition(pos);
    } else if (key == Qt::Key_Delete && pos < value.size() && value.at(pos) == colon && fewColons) {
        while (pos < value.size() && value.at(pos) == colon)
            ++pos;
        setCursorPosition(pos);
    }
    QLineEdit::keyPressEvent(event);
    // If a digit left the text exactly as it was, the base edit did not take it.
    if (IpV4Edit::isDigitKey(event) && text() == value)
        refuseDigit();
}

void IpV6Edit::mousePressEvent(QMouseEvent *event)
{
    // While the field shows "::", a click only puts the cursor at the front and never reaches
    // QLineEdit.
    if (text() == emptyAddress)
        setCursorPosition(0);
    else
        QLineEdit::mousePressEvent(event);
}
