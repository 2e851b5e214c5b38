/*
 * A QLineEdit that runs a checker on each user edit, switches between a plain and a red-bordered
 * style, and paints a small correct or incorrect icon in its right padding. It remembers the first
 * text it receives, or one given by setShownText, so isChanged can compare against it, and it
 * passes focus changes on as signals.
 */
#include "app/ContentAwareLineEdit.h"

#include <QPainter>
#include <QToolTip>

namespace {
// The 20 px right padding keeps text clear of the 14 px mark painted 18 px from the right edge.
const char *const plainStyle = "QLineEdit { padding-right: 20px }";
const char *const refusedStyle =
    "QLineEdit {padding: 0px;padding-right: 20px;border-style: solid;border-color: red;"
    "border-width: 1px;border-radius: 3px;}";
} // namespace

ContentAwareLineEdit::ContentAwareLineEdit(QWidget *parent)
    : QLineEdit(parent), m_checker([](const QString &) { return true; })
{
    setStyleSheet(QLatin1String(plainStyle));
    // textEdited fires only for user edits, so setText never runs the checker; textChanged fires
    // for both and records the first text.
    connect(this, &QLineEdit::textEdited, this, &ContentAwareLineEdit::onTextEdited);
    connect(this, &QLineEdit::textChanged, this, &ContentAwareLineEdit::onTextChanged);
}

void ContentAwareLineEdit::setChecker(Checker checker)
{
    // An empty function becomes the accept-all one, so check always has a checker to call.
    m_checker = checker ? std::move(checker) : [](const QString &) { return true; };
}

bool ContentAwareLineEdit::check(const QString &text)
{
    const bool accepted = m_checker(text);
    if (accepted) {
        setStyleSheet(QLatin1String(plainStyle));
        // Hides any tooltip that is showing; a refusal leaves it alone.
        QToolTip::hideText();
        m_mark = CorrectMark;
    } else {
        setStyleSheet(QLatin1String(refusedStyle));
        m_mark = IncorrectMark;
    }
    update();
    return accepted;
}

bool ContentAwareLineEdit::check()
{
    return check(text());
}

void ContentAwareLineEdit::clear()
{
    // Empties the whole style sheet, padding included, and marks the field correct without running
    // the checker.
    setStyleSheet(QString());
    m_mark = CorrectMark;
    QLineEdit::clear();
}

void ContentAwareLineEdit::onTextEdited(const QString &text)
{
    check(text);
}

void ContentAwareLineEdit::onTextChanged(const QString &text)
{
    // Only the first text is recorded; after that, only setShownText replaces it.
    if (m_initialTextCaptured)
        return;
    m_initialTextCaptured = true;
    m_initialText = text;
}

bool ContentAwareLineEdit::isChanged() const
{
    return text() != m_initialText;
}

void ContentAwareLineEdit::setShownText(const QString &text)
{
    // Set before setText, so the textChanged it emits leaves this text in place; no textEdited
    // fires, so the mark stays.
    m_initialTextCaptured = true;
    m_initialText = text;
    setText(text);
}

QString ContentAwareLineEdit::warning() const
{
    // Kept as a dynamic property named "warning"; it is empty until set.
    return property("warning").toString();
}

void ContentAwareLineEdit::setWarning(const QString &warning)
{
    setProperty("warning", warning);
}

void ContentAwareLineEdit::focusInEvent(QFocusEvent *event)
{
    emit focusIn();
    QLineEdit::focusInEvent(event);
}

void ContentAwareLineEdit::focusOutEvent(QFocusEvent *event)
{
    emit focusOut();
    QLineEdit::focusOutEvent(event);
}

void ContentAwareLineEdit::mouseDoubleClickEvent(QMouseEvent *)
{
    // A double-click selects the whole text rather than a word.
    selectAll();
}

void ContentAwareLineEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    // NoMark holds only until the first check or clear.
    if (m_mark == NoMark)
        return;
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QString image = m_mark == CorrectMark ? QStringLiteral("://images/correct.png")
                                                : QStringLiteral("://images/incorrect.png");
    // The 14 px icon sits 4 px from the right edge, centred vertically: at height 30 its top is at
    // 8.
    painter.drawPixmap(QRect(width() - 18, height() / 2 - 7, 14, 14), QPixmap(image));
}
