#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>

class Protocol;

// Waits until the device has answered everything sent so far. The device answers in order and
// is silent on what it takes, so a keep-alive sent now is answered only after any refusal of
// what went before it: its answer runs the step that was waiting.
class AnswerWait : public QObject
{
    Q_OBJECT
public:
    explicit AnswerWait(QObject *parent = nullptr);

    // Sends the keep-alive and runs `next` once it is answered. False, and `next` never runs,
    // when the link took nothing: its own word on the road has been said already. A wait the
    // link drops (unplugged, a new login) ends without running `next`; one whose keep-alive the
    // link lost sends another, a few times at most. The keep-alive has the limit of a write:
    // past it the link gives up on the wait, tells the user and the wait ends with givenUp.
    // With End, the wait also ends without running `next` once the link gives up on a write
    // sent before it: the link told the user of that.
    enum class OnWritesGivenUp
    {
        KeepWaiting,
        End
    };
    bool start(Protocol *link, std::function<void()> next,
               OnWritesGivenUp onGivenUp = OnWritesGivenUp::KeepWaiting);
    void cancel();
    bool isWaiting() const { return m_mark != 0; }

signals:
    // The link gave up on the keep-alive, and the user was told: `next` does not run.
    void givenUp();

private:
    void onAnswered(quint64 number);
    void onLost(quint64 number);
    void onWritesGivenUp(quint64 keepAlivesBefore);
    void onKeepAlivesGivenUp(quint64 first);

    // A link that loses every keep-alive is not asked without end: the limit gives up on it.
    static constexpr int askAgainLimit = 3;

    QPointer<Protocol> m_link;
    QMetaObject::Connection m_connection;
    QMetaObject::Connection m_lost;
    QMetaObject::Connection m_forgotten;
    QMetaObject::Connection m_givenUp;
    QMetaObject::Connection m_keepAlivesGivenUp;
    quint64 m_mark = 0;
    int m_askedAgain = 0;
    std::function<void()> m_next;
};
