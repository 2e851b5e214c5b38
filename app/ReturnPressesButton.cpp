#include "app/ReturnPressesButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace {
bool isReturn(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}
} // namespace

// One filter serves every button; installing it again on a button changes nothing.
void ReturnPressesButton::install(QAbstractButton *button)
{
    static QPointer<ReturnPressesButton> filter;
    if (!filter)
        filter = new ReturnPressesButton(qApp);
    button->installEventFilter(filter);
}

bool ReturnPressesButton::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    auto *button = qobject_cast<QAbstractButton *>(watched);
    if (!button || !isReturn(key))
        return false;
    // The key is the button's: no shortcut of the window takes it first.
    if (type == QEvent::ShortcutOverride) {
        key->accept();
        return true;
    }
    // Pressed on the key's press and clicked on its release, as by Space: a window the click
    // opens never takes the held key's repeats as its own answer.
    if (key->isAutoRepeat())
        return true;
    if (type == QEvent::KeyPress) {
        button->setDown(true);
    } else if (button->isDown()) {
        button->setDown(false);
        button->click();
    }
    return true;
}
