#include "app/SessionWindows.h"

#include <QEvent>
#include <QWidget>

SessionWindows::SessionWindows(QObject *parent) : QObject(parent) {}

void SessionWindows::add(QWidget *window)
{
    m_windows.removeAll(QPointer<QWidget>());
    if (!window || m_windows.contains(window))
        return;
    m_windows.append(window);
    window->installEventFilter(this);
    connect(window, &QObject::destroyed, this, &SessionWindows::checkClosed, Qt::QueuedConnection);
}

bool SessionWindows::anyOpen() const
{
    for (const QPointer<QWidget> &window : m_windows)
        if (window && window->isVisible())
            return true;
    return false;
}

// A dialog hides before it tells how it was closed, and its Ok writes then: the check comes
// after that.
bool SessionWindows::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Hide)
        QMetaObject::invokeMethod(this, &SessionWindows::checkClosed, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void SessionWindows::checkClosed()
{
    if (!anyOpen())
        emit allClosed();
}
