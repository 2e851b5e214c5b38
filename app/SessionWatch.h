#pragma once

#include <QObject>
#include <QPointer>

// A question opens an event loop of its own, in which the link may go down, a new login
// rebuild the pages and models, and the page that asked be deleted. An action holds a watch
// around any call that may ask; afterwards the watch tells whether the page is gone or the
// session ended, and the action stops there: what it held belongs to the session before.
class SessionWatch
{
public:
    explicit SessionWatch(QObject *page = nullptr);
    SessionWatch(const SessionWatch &) = delete;
    SessionWatch &operator=(const SessionWatch &) = delete;

    bool pageGone() const { return m_watchesPage && !m_page; }
    bool sessionEnded() const { return m_ended; }
    // The action may carry on: its page is there and its session still runs.
    bool holds() const { return !pageGone() && !m_ended; }

private:
    QPointer<QObject> m_page;
    bool m_watchesPage = false;
    bool m_ended = false;
    QObject m_receiver;
};
