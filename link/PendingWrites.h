#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>

#include <functional>

// A write the device refused: its error answer and what the user knows it as.
struct WriteRefusal
{
    quint8 operation = 0;
    quint16 code = 0;
    quint16 id = 0;
    QString deviceText;
    QString subject;
    // The object that sent the write still waited for it and was told.
    bool senderTold = false;
    // For a write the link lost: the keep-alives sent before it, so a sender can tell its own
    // write from an earlier one; -1 unknown.
    qint64 lostSentAfter = -1;
};

// The writes whose refusal goes back to the object that sent them, by operation and
// identifier: a later write of the same block takes the entry over, which stays while any
// write of the block is on its way, and a sender that is gone is no longer told. Every write
// that reached the link also waits for its answer, each one on its own even when several of
// one block are on their way: the device answers in order, so a keep-alive sent after it and
// answered answers it too.
class PendingWrites
{
    Q_DECLARE_TR_FUNCTIONS(PendingWrites)
public:
    using Handler = std::function<void(const WriteRefusal &)>;
    struct Sender
    {
        QPointer<QObject> object;
        QString name; // the page's or the record's name, empty for a whole block
        Handler onRefused;
        // The sender's handler tells the user in words of its own: the link's box stays shut.
        bool tellsTheUser = false;
    };

    // Writes, deletions and commands the device may answer with a refusal their sender hears of.
    static bool isRefusable(quint8 operation);
    // Commands whose loss on the link is told to their sender as a refusal: the writes, and the
    // commands the device answers only when it refuses them, whose sender takes the keep-alive
    // answered after them for their success.
    static bool isToldWhenLost(quint8 operation);
    // What the operation changes, as the user knows it.
    static QString describe(quint8 operation);

    void add(quint8 operation, quint16 id, const Sender &sender);
    // The sender of the refused or lost write, taken out once no other write of the block is
    // on its way; an empty one when none waits.
    Sender take(quint8 operation, quint16 id);
    int size() const { return m_pending.size(); }

    // Writes whose answer the link waits for; a factory reset and a radio device's deletion
    // end with limits of their own.
    static bool awaitsAnswer(quint8 operation);
    // How long a write may go without an answer before it counts as not taken.
    static int answerLimitMs;
    using Key = QPair<quint8, quint16>;
    // A write handed to the link after `keepAlivesSent` keep-alives, which the link numbered
    // `number`.
    void awaitAnswer(const QByteArray &message, quint64 number, quint64 keepAlivesSent);
    // The link lost the write it numbered `number`: it is done with, and `keepAlivesSent` is
    // the number of keep-alives sent before it; false when it waits no more.
    bool takeLost(quint64 number, quint64 &keepAlivesSent);
    // The device refused a write of the block: the oldest one on its way, as the device
    // answers in order. False when none waits; otherwise `keepAlivesSent` is the number of
    // keep-alives sent before it.
    bool takeRefused(quint8 operation, quint16 id, quint64 &keepAlivesSent);
    // A block arrived: the writes it echoes have their answer.
    void answeredBy(quint8 readOperation, quint16 id);
    // Everything sent before keep-alive `number` has been answered: so have the writes sent
    // before it, and only those.
    void answeredUpTo(quint64 number);
    void forgetAnswers()
    {
        m_waiting.clear();
        m_keepAlives.clear();
    }
    bool isWaiting() const { return !m_waiting.isEmpty() || !m_keepAlives.isEmpty(); }
    // Keep-alive `number` is waited on: it has the limit of a write. One sent again for
    // `lost`, which the link lost, keeps that one's time.
    void awaitKeepAlive(quint64 number, quint64 lost = 0);
    void stopAwaitingKeepAlive(quint64 number);
    // The first keep-alive waited on past the limit, with it and every one waited on after it
    // taken out; false when none is past.
    bool takeUnansweredKeepAlives(quint64 &first);
    // Takes out the keep-alives waited on from `first` on; false when there were none.
    bool takeKeepAlivesFrom(quint64 first);
    // The writes past the limit that no keep-alive went after: their clock starts anew, as a
    // keep-alive is sent for them now.
    QList<Key> restartUnprobed(quint64 keepAlivesSent);
    // The blocks with a write past the limit and a keep-alive after it still unanswered, with
    // every write of them taken out; `keepAlivesBefore` is the fewest keep-alives sent before
    // one of them.
    QList<Key> takeUnanswered(quint64 &keepAlivesBefore);
    // Every block with a write on its way, all of them taken out; `keepAlivesBefore` as above.
    QList<Key> takeAll(quint64 &keepAlivesBefore);

private:
    // Every write of the block on its way is done with.
    void answered(const Key &key);
    bool isOnItsWay(const Key &key) const;

    struct Waiting
    {
        Key key;
        QElapsedTimer since;
        quint64 keepAlivesSent = 0;
        // The link's number of the write: writes alike of one block are told apart by it.
        quint64 number = 0;
    };
    QHash<QPair<quint8, quint16>, Sender> m_pending;
    QList<Waiting> m_waiting; // in the order sent
    struct AwaitedKeepAlive
    {
        quint64 number = 0;
        QElapsedTimer since;
    };
    QList<AwaitedKeepAlive> m_keepAlives;
};
