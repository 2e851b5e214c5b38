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
    // link lost sends another. With End, the wait ends without running `next` once the link
    // gives up on a write sent before it: the link told the user of that.
    enum class OnWritesGivenUp
    {
        KeepWaiting,
        End
    };
    bool start(Protocol *link, std::function<void()> next,
               OnWritesGivenUp onGivenUp = OnWritesGivenUp::KeepWaiting);
    void cancel();
    bool isWaiting() const { return m_mark != 0; }

private:
    void onAnswered(quint64 number);
    void onLost(quint64 number);
    void onWritesGivenUp(quint64 keepAlivesBefore);

    QPointer<Protocol> m_link;
    QMetaObject::Connection m_connection;
    QMetaObject::Connection m_lost;
    QMetaObject::Connection m_forgotten;
    QMetaObject::Connection m_givenUp;
    quint64 m_mark = 0;
    std::function<void()> m_next;
};
