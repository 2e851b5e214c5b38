/*
 * Keeps the newest application log lines in a bounded store, learns the names of the senders and
 * passes on only the lines that the selected modules and levels let through. Every line stored
 * gets a rising serial under m_lock, which the GUI thread shares with rebuilds running on other
 * threads. refilter snapshots the filter and starts a rebuild that joins the matching lines into
 * one text. A round counter under m_roundLock lets only the newest rebuild hand its text on.
 * linesAfter then gives the lines stored after that text's serial, and the destructor waits for
 * every rebuild still tracked.
 */
#include "app/LoggerFilter.h"

#include <QDateTime>
#include <QMutexLocker>
#include <QtConcurrent>

namespace {
LoggerFilter::Runner &customRunner()
{
    static LoggerFilter::Runner run;
    return run;
}

QFuture<void> runRebuild(const std::function<void()> &rebuild)
{
    // An empty std::function tests false, so clearing the runner falls back to QtConcurrent.
    if (customRunner())
        return customRunner()(rebuild);
    return QtConcurrent::run(rebuild);
}
} // namespace

void LoggerFilter::setRunner(Runner run)
{
    customRunner() = std::move(run);
}

LoggerFilter::LoggerFilter(QObject *parent) : QObject(parent)
{
    if (Logger *logger = Logger::instance())
        connect(logger, &Logger::message, this, &LoggerFilter::onMessage);
    // No module is selected at first, so no line passes until setFilter names some, though every
    // line is stored.
    setFilter({}, {LogDebug, LogError, LogInfo, LogTrace, LogWarning});
}

LoggerFilter::~LoggerFilter()
{
    // A rebuild still running reads this object; it must end before we go.
    for (QFuture<void> &rebuild : m_rebuilds)
        rebuild.waitForFinished();
}

void LoggerFilter::setFilter(const QStringList &modules, const QList<logLevel_t> &levels)
{
    QMutexLocker locker(&m_lock);
    m_selectedModules = modules;
    m_levels = levels;
}

int LoggerFilter::entryCount() const
{
    QMutexLocker locker(&m_lock);
    return int(m_entries.size());
}

// "hh:mm:ss.zzz" of the local time. The local time of a second is found once: pages log a
// line per status push and per row, and the full conversion cost more than the line.
QString LoggerFilter::timestamp()
{
    // Example: now 1234567 ms gives second 1234; the prefix is the local time of 1234000 ms and
    // the suffix is "567", while 1234005 gives "005".
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 second = now / 1000;
    // The empty check covers the first call, when m_stampSecond is -1.
    if (second != m_stampSecond || m_stampPrefix.isEmpty()) {
        m_stampSecond = second;
        m_stampPrefix =
            QDateTime::fromMSecsSinceEpoch(second * 1000).toString(QStringLiteral("hh:mm:ss."));
    }
    return m_stampPrefix + QStringLiteral("%1").arg(int(now % 1000), 3, 10, QLatin1Char('0'));
}

void LoggerFilter::onMessage(const QString &name, logLevel_t level, const QString &msg)
{
    const QString time = timestamp();
    LogEntry entry{name, level, QStringLiteral("%1 %2: %3").arg(time, name, msg)};

    // m_modules is touched without the lock, so onMessage must run on the GUI thread.
    if (!m_modules.contains(name)) {
        m_modules.append(name);
        emit newModule(name);
    }

    bool passes = false;
    {
        QMutexLocker locker(&m_lock);
        // Once MaxEntries lines are held, each new line drops the oldest one, so serials stay
        // rising but no longer start at 1.
        if (m_entries.size() >= MaxEntries)
            m_entries.pop_front();
        entry.serial = ++m_serial;
        m_entries.push_back(entry);
        // Checked under the same lock as the store, so a concurrent setFilter applies either
        // wholly or not at all to this line.
        passes = m_selectedModules.contains(name) && m_levels.contains(level);
    }
    // Emitted after the lock is released so receivers may log or change the filter.
    if (passes)
        emit message(name, level, entry.line);
    if (level == LogError)
        emit errorReceived(msg);
}

QVector<LoggerFilter::LogEntry> LoggerFilter::filteredEntries() const
{
    QStringList modules;
    QList<logLevel_t> levels;
    {
        QMutexLocker locker(&m_lock);
        modules = m_selectedModules;
        levels = m_levels;
    }
    return filteredEntries(modules, levels);
}

QVector<LoggerFilter::LogEntry> LoggerFilter::filteredEntries(const QStringList &modules,
                                                              const QList<logLevel_t> &levels) const
{
    quint64 through = 0;
    return filteredEntries(modules, levels, through);
}

QVector<LoggerFilter::LogEntry> LoggerFilter::filteredEntries(const QStringList &modules,
                                                              const QList<logLevel_t> &levels,
                                                              quint64 &through) const
{
    QVector<LogEntry> all;
    {
        QMutexLocker locker(&m_lock);
        all.reserve(int(m_entries.size()));
        for (const LogEntry &entry : m_entries)
            all.append(entry);
        // through is read in the same locked step as the copy, so it is exactly the serial of the
        // newest line in it.
        through = m_serial;
    }
    QVector<LogEntry> kept;
    // Filtering runs on the copy, after unlocking, so onMessage is not blocked by a long match.
    for (const LogEntry &entry : qAsConst(all)) {
        if (modules.contains(entry.module) && levels.contains(entry.level))
            kept.append(entry);
    }
    return kept;
}

void LoggerFilter::refilter()
{
    // Futures that have ended are dropped here; the list grows only by rebuilds that are still
    // running.
    forgetFinishedRebuilds();
    quint64 round = 0;
    {
        QMutexLocker locker(&m_roundLock);
        round = ++m_round;
    }
    // The rebuild shows the filter set now, however late it runs.
    QStringList modules;
    QList<logLevel_t> levels;
    {
        QMutexLocker locker(&m_lock);
        modules = m_selectedModules;
        levels = m_levels;
    }
    // The lambda captures this, which is why the destructor waits for every future in m_rebuilds.
    m_rebuilds.append(
        runRebuild([this, round, modules, levels] { rebuildText(round, modules, levels); }));
}

void LoggerFilter::rebuildText(quint64 round, const QStringList &modules,
                               const QList<logLevel_t> &levels)
{
    quint64 through = 0;
    const QVector<LogEntry> entries = filteredEntries(modules, levels, through);
    int length = 0;
    // The exact length, each line plus its newline, is reserved once so that appending does not
    // reallocate.
    for (const LogEntry &entry : entries)
        length += entry.line.size() + 1;
    QString text;
    text.reserve(length);
    for (const LogEntry &entry : entries) {
        text += entry.line;
        text += QLatin1Char('\n');
    }
    // A newer rebuild started meanwhile: this text holds lines of a filter no longer set.
    QMutexLocker locker(&m_roundLock);
    // The emit happens with m_roundLock held, so a directly connected receiver calling refilter
    // would lock it again from the same thread.
    if (round == m_round)
        emit textLogReady(text, through);
}

QStringList LoggerFilter::linesAfter(quint64 serial) const
{
    QMutexLocker locker(&m_lock);
    QStringList lines;
    // Walks back from the newest line and stops at the first serial not above the given one;
    // prepending keeps the oldest line first.
    for (auto it = m_entries.crbegin(); it != m_entries.crend() && it->serial > serial; ++it)
        if (m_selectedModules.contains(it->module) && m_levels.contains(it->level))
            lines.prepend(it->line);
    return lines;
}

void LoggerFilter::forgetFinishedRebuilds()
{
    for (auto it = m_rebuilds.begin(); it != m_rebuilds.end();) {
        // erase returns the next element, so the iterator is advanced only when nothing was
        // removed.
        if (it->isFinished())
            it = m_rebuilds.erase(it);
        else
            ++it;
    }
}
