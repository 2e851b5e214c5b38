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

    QStringList modules() const { return m_modules; }
    int entryCount() const;

public slots:
    void onMessage(const QString &name, logLevel_t level, const QString &msg);

signals:
    void message(QString sender, logLevel_t level, QString msg);
    void newModule(QString module);
    // From the rebuild's thread, with the round held: a receiver connected directly must not
    // start another rebuild.
    void textLogReady(QString in_msg);
    void errorReceived(QString msg);

private:
    QString timestamp();
    void rebuildText(quint64 round, const QStringList &modules, const QList<logLevel_t> &levels);
    void forgetFinishedRebuilds();

    QStringList m_modules; // GUI thread only
    qint64 m_stampSecond = -1;
    QString m_stampPrefix;
    QStringList m_selectedModules;
    QList<logLevel_t> m_levels;
    std::deque<LogEntry> m_entries;
    mutable QMutex m_lock;
    QList<QFuture<void>> m_rebuilds; // waited for on destruction
    // The last rebuild started. Its check and the hand-over of a text are one step: a newer
    // rebuild cannot start between them, so an older text is never handed on after a newer.
    quint64 m_round = 0;
    QMutex m_roundLock;
};
