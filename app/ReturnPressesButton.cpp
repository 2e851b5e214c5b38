#include "app/ReturnPressesButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace {
bool isReturn(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Push and tool buttons only: a check box or an option is no command to press.
QAbstractButton *commandButton(QObject *watched)
{
    if (qobject_cast<QPushButton *>(watched) || qobject_cast<QToolButton *>(watched))
        return static_cast<QAbstractButton *>(watched);
    return nullptr;
}

// A text editor takes each Return of a held key as a line of its own.
bool takesLineBreaks(QObject *watched)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(watched))
        return !plain->isReadOnly();
    if (auto *rich = qobject_cast<QTextEdit *>(watched))
        return !rich->isReadOnly();
    return false;
}

// Pressed on the key's press and clicked on its release, as by Space: a window the click opens
// never takes the held key's repeats, nor its release, as its own answer.
bool pressByKey(QAbstractButton *button, QKeyEvent *key)
{
    // The key is the button's: no shortcut of the window takes it first.
    if (key->type() == QEvent::ShortcutOverride) {
        key->accept();
        return true;
    }
    if (key->isAutoRepeat())
        return true;
    if (key->type() == QEvent::KeyPress) {
        button->setDown(true);
    } else if (button->isDown()) {
        button->setDown(false);
        button->click();
    }
    return true;
}
} // namespace

void ReturnPressesButton::installEverywhere()
{
    static QPointer<ReturnPressesButton> filter;
    if (filter)
        return;
    filter = new ReturnPressesButton(qApp);
    qApp->installEventFilter(filter);
}

bool ReturnPressesButton::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (!watched->isWidgetType() || !isReturn(key))
        return false;
    if (QAbstractButton *button = commandButton(watched))
        return pressByKey(button, key);
    // Elsewhere the first press alone goes on: to the field's own Return and, where the field
    // leaves it, to the window's default button.
    return type == QEvent::KeyPress && key->isAutoRepeat() && !takesLineBreaks(watched);
}
