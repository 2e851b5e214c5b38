#include "app/HostEdit.h"

#include "app/AddressPatterns.h"
#include "app/ExactExpression.h"
#include "app/HostNameValidator.h"
#include "app/IpV4Edit.h"
#include "app/Ipv4Validator.h"
#include "app/ShownTextValidator.h"

#include <QKeyEvent>

#include <algorithm>

namespace {
const QString emptyAddress = QStringLiteral("0.0.0.0");
const QChar dot = QLatin1Char('.');

bool isLetterKey(int key)
{
    return key >= Qt::Key_A && key <= Qt::Key_Z;
}

// A key a host name takes besides digits and dots; the pattern takes a hyphen and an
// underscore inside a label as it takes a letter.
bool isHostNameKey(int key)
{
    return isLetterKey(key) || key == Qt::Key_Minus || key == Qt::Key_Underscore;
}

bool isAllowedPlainKey(const QKeyEvent *event)
{
    const int key = event->key();
    if (isHostNameKey(key) || IpV4Edit::isDigitKey(event))
        return true;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Period:
    case Qt::Key_Slash:
    case Qt::Key_Colon:
        return true;
    default:
        return false;
    }
}
} // namespace

HostEdit::HostEdit(QWidget *parent) : AddressLineEdit(parent)
{
    setMode(HostNameMode);
}

void HostEdit::setMode(Mode mode)
{
    m_mode = mode;
    QValidator *validator = nullptr;
    if (mode == IpMode)
        validator = new Ipv4Validator(this);
    else
        validator = new HostNameValidator(this);
    ShownTextValidator::attach(this, validator);
    delete m_validator;
    m_validator = validator;
}

void HostEdit::setHost(const QString &text)
{
    forgetKeysTyped();
    if (text.isEmpty() || text == emptyAddress) {
        reset();
        return;
    }
    m_neutral = false;
    // Numbers with leading zeros are shown as the decimal address they are written as.
    const QString decimal = AddressPatterns::decimalAddress(text);
    const QString shown = decimal.isEmpty() ? text : decimal;
    setMode(AddressPatterns::ipv4Exact().match(shown).hasMatch() ? IpMode : HostNameMode);
    setText(shown);
}

bool HostEdit::isWholeAddress(const QString &text) const
{
    if (AddressPatterns::ipv4Exact().match(text).hasMatch())
        return true;
    return AddressPatterns::host().match(text).hasMatch();
}

void HostEdit::showWholeAddress(const QString &text)
{
    setHost(text);
    setCursorPosition(text.size());
}

bool HostEdit::showsStandIn() const
{
    return m_neutral && text() == emptyAddress;
}

HostEdit::Rules HostEdit::rules() const
{
    return {Mode(m_mode), m_jumpedDots, m_droppedZeros, m_neutral};
}

void HostEdit::applyRules(const Rules &rules)
{
    setMode(rules.mode);
    m_jumpedDots = rules.jumpedDots;
    m_droppedZeros = rules.droppedZeros;
    m_neutral = rules.neutral;
}

void HostEdit::keepTypingStart()
{
    m_startRules = rules();
}

void HostEdit::restoreTypingStart()
{
    applyRules(m_startRules);
}

std::function<void()> HostEdit::typingStateRestorer()
{
    return [this, typed = rules()] { applyRules(typed); };
}

void HostEdit::reset()
{
    forgetKeysTyped();
    m_neutral = true;
    setText(emptyAddress);
    setCursorPosition(0);
    setMode(HostNameMode);
}

bool HostEdit::allSelected() const
{
    return selectedText().size() == text().size();
}

void HostEdit::handleKey(QKeyEvent *event)
{
    // The rules below rewrite the text directly, which a read-only field must not allow.
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Only keys typed one after another make a host name of what the jumps put in.
    if (!IpV4Edit::isDigitKey(event) && !IpV4Edit::isSeparatorKey(event) &&
        !isHostNameKey(event->key()))
        forgetKeysTyped();
    if (takeClipboardKey(event) || takeSeparator(event))
        return;
    if (allSelected()) {
        handleAllSelected(event);
        return;
    }
    const QString value = text();
    int pos = cursorPosition();
    const int key = event->key();
    const bool letter = isHostNameKey(key) && !event->modifiers().testFlag(Qt::ControlModifier);
    if (letter && startHostName(isLetterKey(key))) {
        finalFilter(event);
        return;
    }

    if (hasSelectedText()) {
        const bool control = event->modifiers().testFlag(Qt::ControlModifier);
        const bool navigation = key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Left ||
                                key == Qt::Key_Right;
        if (m_mode == IpMode && selectedText().contains(dot) && !navigation && !control &&
            IpV4Edit::changesText(event)) {
            const int selectionStart = this->selectionStart();
            QLineEdit::keyPressEvent(event);
            QString restored = text();
            const int cursor = cursorPosition();
            while (restored.count(dot) < 3)
                restored.insert(qMin(cursor, restored.size()), dot);
            setText(restored);
            setCursorPosition(qMin(selectionStart, pos) + 1);
            return;
        }
        finalFilter(event);
        return;
    }

    if (IpV4Edit::isDigitKey(event)) {
        handleDigit(event, pos);
        return;
    }
    if (letter) {
        finalFilter(event);
        return;
    }
    if (key == Qt::Key_Backspace) {
        handleBackspace(event, pos);
        return;
    }
    if (key == Qt::Key_Delete && pos < value.size() && m_mode == IpMode) {
        while (pos < value.size() && value.at(pos) == dot)
            ++pos;
        setCursorPosition(pos);
    }
    finalFilter(event);
}

void HostEdit::handleAllSelected(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        reset();
    } else if (event->modifiers().testFlag(Qt::ControlModifier)) {
        finalFilter(event);
    } else if (IpV4Edit::isDigitKey(event)) {
        forgetKeysTyped();
        m_neutral = false;
        setText(QStringLiteral(".0.0.0"));
        setCursorPosition(0);
        finalFilter(event);
    } else if (isLetterKey(key)) {
        forgetKeysTyped();
        clear();
        setMode(HostNameMode);
        finalFilter(event);
    } else if (key == Qt::Key_Home || key == Qt::Key_End) {
        finalFilter(event);
    } else {
        event->ignore();
    }
}

void HostEdit::handleDigit(QKeyEvent *event, int pos)
{
    const QString value = text();
    m_neutral = false;
    // A digit put in before a dot the jumps went over is no longer typing one key after another.
    if (std::any_of(m_jumpedDots.cbegin(), m_jumpedDots.cend(),
                    [pos](int at) { return at >= pos; }))
        forgetKeysTyped();
    // Only a dotted address has octets standing for ones not typed yet; in a host name
    // every character is the user's.
    const bool dotted = isDottedAddress(value);
    // A lone zero typed as an octet gives way to the digit typed after it, as the number
    // reads in decimal: typing 010 gives 10, as a paste of it does.
    if (dotted && m_jumpedDots.isEmpty() && IpV4Edit::followsLoneZero(value, pos) &&
        !hasSelectedText()) {
        QString shorter = value;
        shorter.remove(pos - 1, 1);
        // Kept for a host name the keys may yet turn out to be: "10.01.example.ru".
        m_droppedZeros.append(pos - 1);
        setText(shorter);
        setCursorPosition(pos - 1);
        handleDigit(event, pos - 1);
        return;
    }
    if (dotted && IpV4Edit::isPlaceholderZero(value, pos)) {
        QString shorter = value;
        shorter.remove(pos, 1);
        const QList<int> jumped = m_jumpedDots;
        const QList<int> zeros = m_droppedZeros;
        setHost(shorter);
        m_jumpedDots = jumped;
        m_droppedZeros = zeros;
        setCursorPosition(pos);
    }
    const QString now = text();
    if (now.isEmpty())
        setMode(HostNameMode);
    else if (m_mode == HostNameMode && AddressPatterns::ipv4Exact().match(now).hasMatch())
        setMode(IpMode);

    // A "25" followed by a digit above 5 stays in its octet: no address takes "256", so the
    // digit goes to the host name below.
    if (dotted && pos < now.size() && now.at(pos) == dot &&
        IpV4Edit::octetIsFull(IpV4Edit::octetAround(now, pos), event->key() - Qt::Key_0, false)) {
        m_jumpedDots.append(pos);
        setCursorPosition(pos + 1);
        handleKey(event);
        return;
    }
    finalFilter(event);
    // A digit no address takes, with only octets not typed yet after it ("47.07", "256"):
    // the keys were a host name all along, as a paste of them is.
    if (text() == now && m_mode == IpMode && notTypedYet().match(now.mid(pos)).hasMatch()) {
        const QString typed = withoutJumpedDots(now.left(pos)) + event->text();
        setMode(HostNameMode);
        setText(typed);
        setCursorPosition(typed.size());
    } else if (text() == now) {
        refuseDigit();
    }
}

const QRegularExpression &HostEdit::notTypedYet()
{
    static const QRegularExpression pattern(exactExpression(QStringLiteral("^0?(\\.0?)*$")));
    return pattern;
}

bool HostEdit::holdsUnfinishedAddress() const
{
    // A label erased and not typed again leaves the name unfinished too.
    if (m_mode == HostNameMode && HostNameValidator::hasEmptyLabel(text()))
        return true;
    return isDottedAddress(text()) && !isWholeAddress(text());
}

bool HostEdit::isDottedAddress(const QString &text)
{
    return AddressPatterns::ipv4Unfinished().match(text).hasMatch();
}

// A letter typed into a dotted address being typed starts a host name: the octets standing
// for ones not typed yet go, so the keys give what a paste of the same text gives. A letter
// inside an address the user wrote is left to the address rules, which refuse it. A hyphen or
// an underscore does the same after a label's first character, as no label begins with one.
bool HostEdit::startHostName(bool beginsLabel)
{
    // What the letter replaces goes first, as it would for any typed character.
    QString value = text();
    const int pos = hasSelectedText() ? selectionStart() : cursorPosition();
    value.remove(pos, selectedText().size());
    if (!isDottedAddress(value) || !notTypedYet().match(value.mid(pos)).hasMatch())
        return false;
    // The neutral address is all stand-ins, until a key is typed into it.
    const bool neutral = m_neutral && (value == emptyAddress || value.count(dot) == value.size());
    const QString typed = neutral ? QString() : withoutJumpedDots(value.left(pos));
    if (!beginsLabel && (typed.isEmpty() || typed.endsWith(dot)))
        return false;
    if (m_mode == HostNameMode && typed == text())
        return false; // nothing stands in: the letter goes in as typed
    setMode(HostNameMode);
    setText(typed);
    setCursorPosition(typed.size());
    return true;
}

QString HostEdit::withoutJumpedDots(const QString &text)
{
    // Each position counts in the text as it is now: the keys go left to right, so undoing
    // the rightmost first leaves the others where they are.
    QList<QPair<int, bool>> marks; // position, a dropped zero (else a jumped dot)
    for (const int at : qAsConst(m_jumpedDots))
        marks.append({at, false});
    for (const int at : qAsConst(m_droppedZeros))
        marks.append({at, true});
    std::sort(marks.begin(), marks.end());
    QString typed = text;
    for (int i = marks.size() - 1; i >= 0; --i) {
        const int at = marks.at(i).first;
        if (marks.at(i).second && at <= typed.size())
            typed.insert(at, QLatin1Char('0'));
        else if (!marks.at(i).second && at < typed.size() && typed.at(at) == dot)
            typed.remove(at, 1);
    }
    forgetKeysTyped();
    return typed;
}

void HostEdit::forgetKeysTyped()
{
    m_jumpedDots.clear();
    m_droppedZeros.clear();
}

bool HostEdit::takeSeparator(QKeyEvent *event)
{
    if (!IpV4Edit::isSeparatorKey(event))
        return false;
    // A host name takes its dots as typed; a dotted address already has its three.
    const QString value = text();
    const bool dotted =
        value.count(dot) == 3 && AddressPatterns::ipv4Unfinished().match(value).hasMatch();
    if (!dotted && m_mode == HostNameMode)
        return false;
    // A dot after the last octet the jumps filled, or after a whole address typed with its
    // dots: no address, the keys are a host name ("1.2.3.4.example").
    const bool afterLastOctet = dotted && event->key() == Qt::Key_Period && !hasSelectedText() &&
                                cursorPosition() == value.size();
    const bool wholeTyped = !m_neutral && AddressPatterns::ipv4Exact().match(value).hasMatch();
    if (afterLastOctet && (!m_jumpedDots.isEmpty() || wholeTyped)) {
        const QString typed = withoutJumpedDots(value);
        setMode(HostNameMode);
        setText(typed);
        setCursorPosition(typed.size());
        return false;
    }
    if (dotted) {
        const int from = cursorPosition();
        IpV4Edit::moveToNextOctet(this);
        // Zeros standing for octets not typed yet are no address the user wrote: the next one
        // is emptied, so "192.168.1." stays unfinished instead of becoming 192.168.1.0.
        if (cursorPosition() != from && hasSelectedText() &&
            notTypedYet().match(text().mid(selectionStart())).hasMatch())
            del();
    }
    return true;
}

void HostEdit::handleBackspace(QKeyEvent *event, int pos)
{
    // An address with digits in it keeps its four octets: the cursor steps over the dots
    // before it, the one before an emptied first octet as well.
    if (pos >= 2 || (pos == 1 && m_mode == IpMode && text().size() > 3)) {
        if (m_mode == IpMode) {
            const QString value = text();
            while (pos > 0 && value.at(pos - 1) == dot)
                --pos;
            setCursorPosition(pos);
            if (pos == 0)
                setMode(HostNameMode);
        }
        finalFilter(event);
        return;
    }
    if (m_mode == IpMode && text().size() <= 3) {
        setMode(HostNameMode);
        QLineEdit::keyPressEvent(event);
        if (text().remove(QLatin1Char('0')).endsWith(QLatin1String("...")))
            reset();
        return;
    }
    finalFilter(event);
}

void HostEdit::finalFilter(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if ((modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier) {
        if (isAllowedPlainKey(event))
            QLineEdit::keyPressEvent(event);
        else
            event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void HostEdit::mousePressEvent(QMouseEvent *event)
{
    if (text() != emptyAddress) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    const int start = selectionStart();
    const int length = selectedText().size();
    reset();
    if (length > 0)
        setSelection(start, length);
}
