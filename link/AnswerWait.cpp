#include "link/AnswerWait.h"

#include "link/Protocol.h"

AnswerWait::AnswerWait(QObject *parent) : QObject(parent) {}

bool AnswerWait::start(Protocol *link, std::function<void()> next, OnWritesGivenUp onGivenUp)
{
    cancel();
    if (!link)
        return false;
    const quint64 mark = link->sendAwaitedKeepAlive();
    if (link->isKeepAliveAnswered(mark))
        return false;
    m_link = link;
    m_mark = mark;
    m_askedAgain = 0;
    m_next = std::move(next);
    m_connection = connect(link, &Protocol::keepAliveAnswered, this, &AnswerWait::onAnswered);
    m_lost = connect(link, &Protocol::keepAlivesLost, this, &AnswerWait::onLost);
    m_forgotten = connect(link, &Protocol::keepAlivesForgotten, this, &AnswerWait::cancel);
    m_keepAlivesGivenUp =
        connect(link, &Protocol::keepAlivesGivenUp, this, &AnswerWait::onKeepAlivesGivenUp);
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
    disconnect(m_keepAlivesGivenUp);
    if (m_link && m_mark != 0)
        m_link->stopAwaitingKeepAlive(m_mark);
    m_link = nullptr;
    m_mark = 0;
    m_next = nullptr;
}

// A lost keep-alive tells nothing of what went before it, and the link tells nobody of it:
// another one asks again, on the first one's time.
void AnswerWait::onLost(quint64 number)
{
    if (m_mark == 0 || number < m_mark || m_askedAgain >= askAgainLimit)
        return;
    const quint64 mark = m_link ? m_link->sendAwaitedKeepAlive(m_mark) : 0;
    if (mark == 0 || m_link->isKeepAliveAnswered(mark)) {
        cancel(); // the link took nothing: its own word on the road has been said
        return;
    }
    ++m_askedAgain;
    m_mark = mark;
}

void AnswerWait::onKeepAlivesGivenUp(quint64 first)
{
    if (m_mark == 0 || m_mark < first)
        return;
    cancel();
    emit givenUp();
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
