#pragma once

#include "app/Logger.h"

#include <QFuture>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QVector>
#include <deque>
#include <functional>

// The memory of the application log: keeps the newest lines, learns the sender
// names and passes on what the user's module and level filter lets through.
class LoggerFilter : public QObject
{
    Q_OBJECT
public:
    struct LogEntry
    {
        QString module;
        logLevel_t level = LogDebug;
        QString line;
        quint64 serial = 0; // counts every line stored, so a text knows the last line it holds
    };

    static constexpr int MaxEntries = 0x20000;

    explicit LoggerFilter(QObject *parent = nullptr);
    ~LoggerFilter() override;

    void setFilter(const QStringList &modules, const QList<logLevel_t> &levels);
    // Rebuilds the text off the GUI thread. Of rebuilds started in quick succession only the
    // last one started hands its text on, whichever ends last.
    void refilter();
    // Where rebuilds run: Qt's global pool, unless a test runs them in an order of its own;
    // an empty runner gives the pool back.
    using Runner = std::function<QFuture<void>(const std::function<void()> &rebuild)>;
    static void setRunner(Runner runner);
    QVector<LogEntry> filteredEntries() const;
    QVector<LogEntry> filteredEntries(const QStringList &modules,
                                      const QList<logLevel_t> &levels) const;

    // The lines the filter set now lets through that were stored after line `serial`: those a
    // rebuilt text, built before they came, does not hold.
    QStringList linesAfter(quint64 serial) const;

    QStringList modules() const { return m_modules; }
    int entryCount() const;

public slots:
    void onMessage(const QString &name, logLevel_t level, const QString &msg);

signals:
    void message(QString sender, logLevel_t level, QString msg);
    void newModule(QString module);
    // From the rebuild's thread, with the round held: a receiver connected directly must not
    // start another rebuild.
    // `through` is the serial of the last line stored when the text was built.
    void textLogReady(QString in_msg, quint64 through);
    void errorReceived(QString msg);

private:
    QString timestamp();
    void rebuildText(quint64 round, const QStringList &modules, const QList<logLevel_t> &levels);
    QVector<LogEntry> filteredEntries(const QStringList &modules, const QList<logLevel_t> &levels,
                                      quint64 &through) const;
    void forgetFinishedRebuilds();

    QStringList m_modules; // GUI thread only
    qint64 m_stampSecond = -1;
    QString m_stampPrefix;
    QStringList m_selectedModules;
    QList<logLevel_t> m_levels;
    std::deque<LogEntry> m_entries;
    quint64 m_serial = 0; // of the last line stored, under m_lock
    mutable QMutex m_lock;
    QList<QFuture<void>> m_rebuilds; // waited for on destruction
    // The last rebuild started. Its check and the hand-over of a text are one step: a newer
    // rebuild cannot start between them, so an older text is never handed on after a newer.
    quint64 m_round = 0;
    QMutex m_roundLock;
};
