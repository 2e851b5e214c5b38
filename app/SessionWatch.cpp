/*
 * Records, for an action around a question, whether its page was deleted and whether the session's
 * link went down.
 */
#include "app/SessionWatch.h"

#include "app/Overmind.h"

SessionWatch::SessionWatch(QObject *page) : m_page(page), m_watchesPage(page != nullptr)
{
    // Connected through the member receiver, so the connection ends with the watch and the lambda
    // never outlives `this`.
    if (Overmind *overmind = Overmind::instance())
        QObject::connect(overmind, &Overmind::disconnected, &m_receiver,
                         [this] { m_ended = true; });
}
