#include "link/AnswerWait.h"

#include "link/Protocol.h"

AnswerWait::AnswerWait(QObject *parent) : QObject(parent) {}

bool AnswerWait::start(Protocol *link, std::function<void()> next)
{
    cancel();
    if (!link)
        return false;
    const quint64 mark = link->sendKeepAlive();
    if (link->isKeepAliveAnswered(mark))
        return false;
    m_mark = mark;
    m_next = std::move(next);
    m_connection = connect(link, &Protocol::keepAliveAnswered, this, &AnswerWait::onAnswered);
    m_forgotten = connect(link, &Protocol::keepAlivesForgotten, this, &AnswerWait::cancel);
    return true;
}

void AnswerWait::cancel()
{
    disconnect(m_connection);
    disconnect(m_forgotten);
    m_mark = 0;
    m_next = nullptr;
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
