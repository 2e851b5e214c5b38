#include "link/AnswerWait.h"

#include "link/Protocol.h"

AnswerWait::AnswerWait(QObject *parent) : QObject(parent) {}

bool AnswerWait::start(Protocol *link, std::function<void()> next, OnWritesGivenUp onGivenUp)
{
    cancel();
    if (!link)
        return false;
    const quint64 mark = link->sendKeepAlive();
    if (link->isKeepAliveAnswered(mark))
        return false;
    m_link = link;
    m_mark = mark;
    m_next = std::move(next);
    m_connection = connect(link, &Protocol::keepAliveAnswered, this, &AnswerWait::onAnswered);
    m_lost = connect(link, &Protocol::keepAlivesLost, this, &AnswerWait::onLost);
    m_forgotten = connect(link, &Protocol::keepAlivesForgotten, this, &AnswerWait::cancel);
    if (onGivenUp == OnWritesGivenUp::End)
        m_givenUp = connect(link, &Protocol::writesGivenUp, this, &AnswerWait::onWritesGivenUp);
    return true;
}

void AnswerWait::cancel()
{
    disconnect(m_connection);
    disconnect(m_lost);
    disconnect(m_forgotten);
    disconnect(m_givenUp);
    m_link = nullptr;
    m_mark = 0;
    m_next = nullptr;
}

// A lost keep-alive tells nothing of what went before it, and the link tells nobody of it:
// another one asks again.
void AnswerWait::onLost(quint64 number)
{
    if (m_mark == 0 || number < m_mark)
        return;
    const quint64 mark = m_link ? m_link->sendKeepAlive() : 0;
    if (mark == 0 || m_link->isKeepAliveAnswered(mark)) {
        cancel(); // the link took nothing: its own word on the road has been said
        return;
    }
    m_mark = mark;
}

// A write the link gave up on is not answered before the keep-alive: a silent device would keep
// the wait for ever.
void AnswerWait::onWritesGivenUp(quint64 keepAlivesBefore)
{
    if (m_mark != 0 && keepAlivesBefore < m_mark)
        cancel();
}

void AnswerWait::onAnswered(quint64 number)
{
    if (m_mark == 0 || number < m_mark)
        return;
    const std::function<void()> next = std::move(m_next);
    cancel();
    if (next)
        next();
}
