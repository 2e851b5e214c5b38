/*
 * Watches key presses for the platform's paste shortcut and checks the clipboard text against the
 * user name expression, emitting blocked when it is not acceptable; the event is always passed on.
 */
#include "app/PasteCatcher.h"

#include "app/UserNameExpression.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QRegularExpressionValidator>

PasteCatcher::PasteCatcher(QObject *parent) : EventCatcher(parent) {}

bool PasteCatcher::catchEvent(QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        if (keyEvent->matches(QKeySequence::Paste)) {
            QString text = QApplication::clipboard()->text();
            int pos = 0;
            QRegularExpressionValidator validator(userNameExpression());
            // Intermediate text counts as refused too.
            if (validator.validate(text, pos) != QValidator::Acceptable)
                emit blocked();
        }
    }
    return false;
}
