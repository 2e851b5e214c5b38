#include "app/IpV4Edit.h"

#include "app/Ipv4Validator.h"
#include "app/ShownTextValidator.h"

#include <QKeyEvent>

namespace {
const QString emptyAddress = QStringLiteral("0.0.0.0");
const QChar dot = QLatin1Char('.');
} // namespace

IpV4Edit::IpV4Edit(QWidget *parent) : AddressLineEdit(parent)
{
    ShownTextValidator::attach(this, new Ipv4Validator(this));
}

void IpV4Edit::setAddress(const QString &text)
{
    setText(text.isEmpty() ? emptyAddress : text);
}

QString IpV4Edit::octetAround(const QString &text, int pos)
{
    const int start = pos > 0 ? text.lastIndexOf(dot, pos - 1) + 1 : 0;
    int end = text.indexOf(dot, pos);
    if (end < 0)
        end = text.size();
    return text.mid(start, end - start);
}

bool IpV4Edit::octetIsFull(const QString &octet, int digit, bool limitAfterTwentyFive)
{
    const int value = octet.toInt();
    if (value > 25 || octet == QLatin1String("00"))
        return true;
    if (octet.size() == 2 && octet.at(0) == QLatin1Char('0'))
        return true;
    return limitAfterTwentyFive && value == 25 && digit > 5;
}

bool IpV4Edit::isPlaceholderZero(const QString &text, int pos)
{
    const bool octetStart = pos == 0 || (pos <= text.size() && text.at(pos - 1) == dot);
    return pos < text.size() && octetStart && octetAround(text, pos) == QLatin1String("0");
}

bool IpV4Edit::followsLoneZero(const QString &text, int pos)
{
    return pos > 0 && pos <= text.size() && text.at(pos - 1) == QLatin1Char('0') &&
           octetAround(text, pos) == QLatin1String("0");
}

bool IpV4Edit::isDigitKey(const QKeyEvent *event)
{
    return event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9;
}

bool IpV4Edit::isSeparatorKey(const QKeyEvent *event)
{
    // The keypad's separator is a comma in some layouts.
    const bool plain = !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    return plain && (event->key() == Qt::Key_Period || event->key() == Qt::Key_Comma);
}

bool IpV4Edit::isNavigationKey(int key)
{
    return key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Left || key == Qt::Key_Right;
}

bool IpV4Edit::changesText(const QKeyEvent *event)
{
    const int key = event->key();
    return key == Qt::Key_Backspace || key == Qt::Key_Delete ||
           (!event->text().isEmpty() && event->text().at(0).isPrint());
}

void IpV4Edit::moveToNextOctet(QLineEdit *edit)
{
    const QString value = edit->text();
    const int pos = edit->cursorPosition();
    const int dotAt = value.indexOf(dot, pos);
    if (dotAt < 0 || octetAround(value, pos).isEmpty())
        return;
    const int start = dotAt + 1;
    int end = value.indexOf(dot, start);
    if (end < 0)
        end = value.size();
    edit->setCursorPosition(start);
    if (end > start)
        edit->setSelection(start, end - start);
}

bool IpV4Edit::allSelected() const
{
    return selectedText().size() == text().size();
}

void IpV4Edit::restoreDots(int selectionStart, int oldCursor)
{
    QString value = text();
    const int cursor = cursorPosition();
    while (value.count(dot) < 3)
        value.insert(qMin(cursor, value.size()), dot);
    setText(value);
    setCursorPosition(qMin(selectionStart, oldCursor) + 1);
}

int IpV4Edit::octetIndex(const QString &text, int pos)
{
    return text.left(pos).count(dot);
}

bool IpV4Edit::showsKeysTyped() const
{
    return m_keys.text == text() && m_keys.cursor == cursorPosition() &&
           m_keys.selectionStart == selectionStart();
}

void IpV4Edit::noteDigit()
{
    const int octet = octetIndex(text(), cursorPosition());
    m_keys.digits = octet == m_keys.octet ? m_keys.digits + 1 : 1;
    m_keys.octet = octet;
    m_keys.standIns &= ~(1 << octet);
}

void IpV4Edit::keepKeysTyped(const QKeyEvent *event, const QString &before)
{
    const QString now = text();
    // Only digits and dots build on the keys before them.
    if (!isDigitKey(event))
        m_keys.digits = 0;
    // An erased address is all stand-ins, as the neutral one is.
    if (now != before && !isDigitKey(event) && !isSeparatorKey(event))
        m_keys.standIns = now == emptyAddress ? 0xF : 0;
    // A stand-in is a 0 or an emptied octet; a digit typed over it makes it the user's.
    const QStringList octets = now.split(dot);
    for (int i = 0; i < 4; ++i) {
        if (octets.size() != 4 || (!octets.at(i).isEmpty() && octets.at(i) != QLatin1String("0")))
            m_keys.standIns &= ~(1 << i);
    }
    m_keys.text = now;
    m_keys.cursor = cursorPosition();
    m_keys.selectionStart = selectionStart();
}

void IpV4Edit::handleKey(QKeyEvent *event)
{
    // A read-only field still lets the user move, select and copy.
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (!showsKeysTyped()) {
        m_keys = Keys();
        // The neutral address stands for none: every octet is yet to be typed.
        if (text() == emptyAddress)
            m_keys.standIns = 0xF;
    }
    const QString before = text();
    takeKey(event);
    keepKeysTyped(event, before);
}

// A dot moves on to the next octet. One the field put in for an octet not typed yet is
// emptied, not kept: "192.168.1." typed is shown as typed, and no page takes it for
// 192.168.1.0.
void IpV4Edit::takeSeparator()
{
    const int from = cursorPosition();
    moveToNextOctet(this);
    const int octet = octetIndex(text(), cursorPosition());
    if (cursorPosition() != from && hasSelectedText() && (m_keys.standIns & (1 << octet)))
        del();
}

void IpV4Edit::takeKey(QKeyEvent *event)
{
    if (takeClipboardKey(event))
        return;
    const int key = event->key();
    if (isSeparatorKey(event)) {
        takeSeparator();
        return;
    }
    const bool control = event->modifiers().testFlag(Qt::ControlModifier);

    if (allSelected()) {
        if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
            setText(emptyAddress);
            setCursorPosition(0);
        } else if (control || isNavigationKey(key)) {
            QLineEdit::keyPressEvent(event);
        } else if (isDigitKey(event)) {
            // The digit goes in front of the first dot: "1.0.0.0", the zeros standing for
            // octets not typed yet.
            setText(QStringLiteral(".0.0.0"));
            setCursorPosition(0);
            m_keys = Keys();
            m_keys.standIns = 0xE;
            typeDigit(event);
        } else {
            event->ignore();
        }
        return;
    }

    if (selectedText().contains(dot)) {
        // Escape, Enter and the like leave the text as it is.
        if (isNavigationKey(key) || control || !changesText(event)) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        const int selectionStart = this->selectionStart();
        const int pos = cursorPosition();
        QLineEdit::keyPressEvent(event);
        restoreDots(selectionStart, pos);
        // The octets moved: what the keys built no longer stands where it did.
        m_keys = Keys();
        return;
    }

    if (isDigitKey(event)) {
        if (hasSelectedText()) {
            // A refused digit leaves the selection; a 0 typed over a 0 goes in all the same.
            QLineEdit::keyPressEvent(event);
            if (!hasSelectedText())
                noteDigit();
        } else {
            typeDigit(event);
        }
        return;
    }

    // A selection goes as a whole; only a lone cursor steps over the dots first.
    if (!hasSelectedText()) {
        const QString value = text();
        int pos = cursorPosition();
        // Even the dot before an emptied first octet is stepped over: the address keeps four.
        if (key == Qt::Key_Backspace && pos > 0) {
            while (pos > 0 && value.at(pos - 1) == dot)
                --pos;
            setCursorPosition(pos);
        } else if (key == Qt::Key_Delete && pos < value.size()) {
            while (pos < value.size() && value.at(pos) == dot)
                ++pos;
            setCursorPosition(pos);
        }
    }
    QLineEdit::keyPressEvent(event);
}

void IpV4Edit::typeDigit(QKeyEvent *event)
{
    const int pos = cursorPosition();
    const QString value = text();
    if (m_keys.digits >= 3 && m_keys.octet == octetIndex(value, pos)) {
        // Three digits fill an octet, zeros that gave way included: the next goes on as after
        // a dot, or is refused in the last octet.
        if (pos < value.size() && value.at(pos) == dot) {
            moveToNextOctet(this);
            takeKey(event);
        } else {
            refuseDigit();
        }
        return;
    }
    if (followsLoneZero(value, pos)) {
        QString shorter = value;
        shorter.remove(pos - 1, 1);
        setText(shorter);
        setCursorPosition(pos - 1);
        typeDigit(event);
        return;
    }
    if (pos == 0 && event->key() == Qt::Key_0) {
        // A zero in front is the whole first octet or nothing: "0.10.20.30" is typed as such.
        const QString first = octetAround(value, 0);
        if (first.isEmpty() || first == QLatin1String("0")) {
            setText(QLatin1Char('0') + value.mid(first.size()));
            setCursorPosition(1);
            noteDigit();
        }
        return;
    }
    if (isPlaceholderZero(value, pos)) {
        QString shorter = value;
        shorter.remove(pos, 1);
        setText(shorter.isEmpty() ? emptyAddress : shorter);
        setCursorPosition(pos);
    }
    const QString now = text();
    const QString octet = octetAround(now, pos);
    if (pos < now.size() && now.at(pos) == dot &&
        octetIsFull(octet, event->key() - Qt::Key_0, true)) {
        // The digit starts the next octet afresh, as a typed dot would.
        moveToNextOctet(this);
        takeKey(event);
        return;
    }
    QLineEdit::keyPressEvent(event);
    if (text() == now)
        refuseDigit();
    else
        noteDigit();
}

void IpV4Edit::mousePressEvent(QMouseEvent *event)
{
    if (text() != emptyAddress) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    const int start = selectionStart();
    const int length = selectedText().size();
    setCursorPosition(0);
    if (length > 0)
        setSelection(start, length);
}
