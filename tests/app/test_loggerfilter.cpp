/*
 * Tests LoggerFilter, which takes each logged line through onMessage, stamps and formats it,
 * stores it up to MaxEntries, and emits message only when the line's module and level are
 * selected. errorReceived and newModule fire whatever the selection. refilter rebuilds the whole
 * visible text on a thread-pool thread and delivers it through textLogReady. PoolBlocker holds the
 * pool and setRunner captures the rebuild jobs, so the tests can log lines before, during and
 * after a rebuild. The last tests check MainWindow's log page and LogHighlighter, which colours a
 * line from just after a level tag to its end.
 */
#include "app/ComboBox.h"
#include "app/LogHighlighter.h"
#include "app/Logger.h"
#include "app/LoggerFilter.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/Ui_MainWindow.h"

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QThread>
#include <QThreadPool>
#include <QTime>

namespace {
// Every level, for filters meant to let any line of a selected module through.
const QList<logLevel_t> allLevels{LogDebug, LogError, LogInfo, LogTrace, LogWarning};

// Holds every thread of the global pool until released, so a rebuild can only be queued.
class PoolBlocker
{
public:
    // Starts one task per pool thread. Each task signals that it runs and then blocks, so once the
    // constructor returns, every later pool job can only wait in the queue.
    PoolBlocker() : m_threads(QThreadPool::globalInstance()->maxThreadCount())
    {
        for (int i = 0; i < m_threads; ++i) {
            QThreadPool::globalInstance()->start([this] {
                m_started.release();
                m_release.acquire();
            });
        }
        // Returns only after all m_threads tasks are running, so no pool thread is left free.
        m_started.acquire(m_threads);
    }
    ~PoolBlocker() { release(); }
    void release()
    {
        // Releases only the tasks not yet freed, so an explicit release() followed by the
        // destructor frees each task once. waitForDone then lets queued work, such as a waiting
        // rebuild, run to its end before returning.
        m_release.release(m_threads - m_released);
        m_released = m_threads;
        QThreadPool::globalInstance()->waitForDone();
    }

private:
    int m_threads;
    int m_released = 0;
    QSemaphore m_started;
    QSemaphore m_release;
};

void fill(LoggerFilter &filter, int count, const QString &module = QStringLiteral("Loader"))
{
    for (int i = 1; i <= count; ++i)
        filter.onMessage(module, LogInfo, QStringLiteral("[I]: line %1").arg(i));
}
} // namespace

class TestLoggerFilter : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before all tests, so the log types are registered before any spy reads a
    // logLevel_t argument.
    void initTestCase() { Logger::registerMetaType(); }

    void lineFormatAndLogConnection()
    {
        // No connect is made: a Logger and a LoggerFilter that exist together are expected to be
        // linked, and the sender's class name, here QObject, becomes the module.
        Logger logger;
        LoggerFilter filter;
        filter.setFilter({"QObject"}, allLevels);
        QSignalSpy shown(&filter, &LoggerFilter::message);
        QObject sender;
        logger.logWarning(&sender, "low battery");
        QCOMPARE(shown.count(), 1);
        QCOMPARE(shown.at(0).at(0).toString(), QString("QObject"));
        QCOMPARE(shown.at(0).at(1).value<logLevel_t>(), LogWarning);
        // Expected shape: local hh:mm:ss.zzz stamp, module, colon, then tag and text, e.g.
        // "09:15:02.071 QObject: [W]: low battery".
        const QRegularExpression line(
            "^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d QObject: \\[W\\]: low battery$");
        QVERIFY2(line.match(shown.at(0).at(2).toString()).hasMatch(),
                 qPrintable(shown.at(0).at(2).toString()));
    }

    // The stamp is the local time of the line, also after the second it starts in is over.
    void stampsFollowTheClock()
    {
        LoggerFilter filter;
        filter.setFilter({"QObject"}, allLevels);
        QSignalSpy shown(&filter, &LoggerFilter::message);
        int firstSecond = -1;
        bool inOrder = true;
        // Logs one line and checks that its stamp lies between the clock readings taken around the
        // call. It returns true once a stamp falls in a later second than the first, so QTRY keeps
        // logging across a second boundary for up to 10 s.
        const auto nextSecondSeen = [&] {
            const int before = QTime::currentTime().msecsSinceStartOfDay();
            filter.onMessage("QObject", LogInfo, "tick");
            const int after = QTime::currentTime().msecsSinceStartOfDay();
            // The first 12 characters are the stamp, as in "14:03:07.412".
            const QTime stamp =
                QTime::fromString(shown.last().at(2).toString().left(12), "hh:mm:ss.zzz");
            const int at = stamp.msecsSinceStartOfDay();
            // Midnight between the readings leaves nothing to compare.
            if (before <= after && (at < before || at > after))
                inOrder = false;
            if (firstSecond < 0)
                firstSecond = stamp.second();
            return stamp.second() != firstSecond;
        };
        QTRY_VERIFY_WITH_TIMEOUT(nextSecondSeen(), 10000);
        QVERIFY(inOrder);
    }

    void capEvictsTheOldest()
    {
        LoggerFilter filter;
        filter.setFilter({"Loader"}, allLevels);
        fill(filter, LoggerFilter::MaxEntries + 1);
        QCOMPARE(filter.entryCount(), LoggerFilter::MaxEntries);
        const QVector<LoggerFilter::LogEntry> kept = filter.filteredEntries();
        QCOMPARE(kept.size(), LoggerFilter::MaxEntries);
        QVERIFY(kept.first().line.endsWith("[I]: line 2"));
        QVERIFY(
            kept.last().line.endsWith(QString("[I]: line %1").arg(LoggerFilter::MaxEntries + 1)));
    }

    void modulesAreLearnedCaseSensitively()
    {
        LoggerFilter filter;
        QSignalSpy learned(&filter, &LoggerFilter::newModule);
        // Two spellings and a repeat: the second "Protocol" emits nothing, and modules() keeps
        // first-seen order.
        filter.onMessage("Protocol", LogInfo, "[I]: a");
        filter.onMessage("protocol", LogInfo, "[I]: b");
        filter.onMessage("Protocol", LogInfo, "[I]: c");
        QCOMPARE(learned.count(), 2);
        QCOMPARE(filter.modules(), QStringList({"Protocol", "protocol"}));
    }

    void filterByModuleAndLevel_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("error");
        // The filter selects Loader and HIDReader at Warning and Error only. The level is kept as
        // an int in the table and cast back when used.
        QTest::newRow("selected module and level") << "Loader" << int(LogWarning) << true << false;
        QTest::newRow("level not selected") << "Loader" << int(LogInfo) << false << false;
        QTest::newRow("module not selected") << "Protocol" << int(LogWarning) << false << false;
        QTest::newRow("module differs in case") << "loader" << int(LogWarning) << false << false;
        QTest::newRow("selected error") << "Loader" << int(LogError) << true << true;
        // An error from an unselected module is hidden from message but still raises errorReceived
        // with the line's text.
        QTest::newRow("hidden error still raised") << "Protocol" << int(LogError) << false << true;
    }
    void filterByModuleAndLevel()
    {
        QFETCH(QString, module);
        QFETCH(int, level);
        QFETCH(bool, shown);
        QFETCH(bool, error);
        LoggerFilter filter;
        filter.setFilter({"Loader", "HIDReader"}, {LogWarning, LogError});
        QSignalSpy messages(&filter, &LoggerFilter::message);
        QSignalSpy errors(&filter, &LoggerFilter::errorReceived);
        filter.onMessage(module, logLevel_t(level), "[X]: text");
        QCOMPARE(messages.count(), shown ? 1 : 0);
        QCOMPARE(errors.count(), error ? 1 : 0);
        if (error)
            QCOMPARE(errors.at(0).at(0).toString(), QString("[X]: text"));
        QCOMPARE(filter.filteredEntries().size(), shown ? 1 : 0);
        // entryCount counts every stored line, shown or hidden.
        QCOMPARE(filter.entryCount(), 1);
    }

    // Receivers connected directly may log and change the filter from the signal.
    void receiversMayLogAndRefilterFromTheSignals()
    {
        Logger logger;
        LoggerFilter filter;
        filter.setFilter({"QObject"}, allLevels);
        QObject sender;
        int echoes = 0;
        // While errorReceived is still being emitted, the handler narrows the levels to Error and
        // Info and logs a new line.
        connect(&filter, &LoggerFilter::errorReceived, &filter, [&] {
            filter.setFilter({"QObject"}, {LogError, LogInfo});
            logger.logInfo(&sender, "error seen");
        });
        connect(&filter, &LoggerFilter::message, &filter, [&](QString, logLevel_t level) {
            if (level == LogInfo)
                ++echoes;
        });
        logger.logError(&sender, "boom");
        // Only the Info line logged inside the handler counts as an echo, and it reaches message
        // once under the narrowed filter.
        QCOMPARE(echoes, 1);
        QCOMPARE(filter.entryCount(), 2);
    }

    void linesFromAnotherThreadArrive()
    {
        Logger logger;
        LoggerFilter filter;
        QSignalSpy learned(&filter, &LoggerFilter::newModule);
        // Logs 100 Trace lines from a worker thread with a sender living on that thread.
        QThread *thread = QThread::create([&logger] {
            QObject sender;
            for (int i = 0; i < 100; ++i)
                logger.logTrace(&sender, QString::number(i));
        });
        thread->start();
        QVERIFY(thread->wait());
        delete thread;
        // Polled, since the worker's lines may only be stored once this thread's event loop runs.
        QTRY_COMPARE(filter.entryCount(), 100);
        // All 100 lines share one module, so it is learned once.
        QCOMPARE(learned.count(), 1);
    }

    void rebuildJoinsPassingLines()
    {
        LoggerFilter filter;
        // Three lines stored before any selection: one Info from Loader, one from Protocol, one
        // untagged Debug from Loader.
        filter.onMessage("Loader", LogInfo, "[I]: one");
        filter.onMessage("Protocol", LogInfo, "[I]: hidden");
        filter.onMessage("Loader", LogDebug, "two");
        QSignalSpy ready(&filter, &LoggerFilter::textLogReady);
        // The text is built on a pool thread and may be ready before a wait would begin.
        filter.refilter();
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, 60000);
        QCOMPARE(ready.at(0).at(0).toString(), QString()); // nothing selected yet

        filter.setFilter({"Loader"}, allLevels);
        filter.refilter();
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 2, 60000);
        // Each line ends with '\n', so two lines split into three parts with an empty last one.
        // The Protocol line is left out, and the untagged Debug line keeps just the module and
        // text.
        const QStringList lines = ready.at(1).at(0).toString().split('\n');
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.at(0).endsWith("Loader: [I]: one"));
        QVERIFY(lines.at(1).endsWith("Loader: two"));
        QCOMPARE(lines.at(2), QString());
    }

    // The rebuild of a full log is only queued by refilter: the GUI thread goes on
    // storing lines while it waits for a pool thread.
    void rebuildRunsOffTheGuiThread()
    {
        LoggerFilter filter;
        filter.setFilter({"Loader"}, allLevels);
        // 100000 stored lines make the rebuild a large one.
        fill(filter, 100000);
        QThread *emittingThread = nullptr;
        // A direct connection runs in the emitting thread, so the lambda records which thread
        // emitted textLogReady.
        connect(
            &filter, &LoggerFilter::textLogReady, &filter,
            [&](const QString &) { emittingThread = QThread::currentThread(); },
            Qt::DirectConnection);
        QSignalSpy ready(&filter, &LoggerFilter::textLogReady);
        {
            PoolBlocker blocker;
            filter.refilter();
            // With every pool thread held, refilter only queues the rebuild and emits nothing.
            QCOMPARE(ready.count(), 0);
            filter.onMessage("Loader", LogInfo, "[I]: while rebuilding");
            // The GUI thread still stores a line while the rebuild waits.
            QCOMPARE(filter.entryCount(), 100001);
        }
        QTRY_COMPARE(ready.count(), 1);
        QVERIFY(emittingThread && emittingThread != QThread::currentThread());
        // 100001 newlines: the line stored while the rebuild waited is part of its text.
        QCOMPARE(ready.at(0).at(0).toString().count('\n'), 100001);
    }

    // The log page shows each line the filter lets through once, whenever it was logged around
    // a rebuild: a rebuilt text replaces the page and must not drop a line logged after it was
    // built.
    void logPageKeepsLinesAroundARebuild_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<bool>("passes");
        QTest::newRow("while the rebuild waits") << "waiting" << true;
        QTest::newRow("after its text is built") << "built" << true;
        QTest::newRow("after its text is shown") << "shown" << true;
        QTest::newRow("after its text is built, filtered out") << "built" << false;
    }
    void logPageKeepsLinesAroundARebuild()
    {
        QFETCH(QString, when);
        QFETCH(bool, passes);
        auto overmind = std::make_unique<Overmind>();
        Logger logger;
        MainWindow window;
        Ui_MainWindow *ui = window.form();
        window.enableAllTabs();
        // Every level but debug, so a debug line is one the filter holds back.
        for (int i = 0; i < ui->cbLogLevel->count(); ++i)
            ui->cbLogLevel->setItemData(i, i == LogDebug ? Qt::Unchecked : Qt::Checked,
                                        Qt::CheckStateRole);
        // "first" is logged before any rebuild, so the page must show it once, not again from the
        // rebuilt text.
        logger.logError(&window, QStringLiteral("first"));
        QList<std::function<void()>> rebuilds;
        // Captures each rebuild job instead of scheduling it and returns an empty future, so the
        // test decides when the text is built.
        LoggerFilter::setRunner([&rebuilds](const std::function<void()> &rebuild) {
            rebuilds << rebuild;
            return QFuture<void>();
        });
        // Changing the log filter on the window queues exactly one rebuild.
        window.onLogFilterChange();
        QCOMPARE(rebuilds.size(), 1);
        const auto logSecond = [&] {
            if (passes)
                logger.logError(&window, QStringLiteral("second"));
            else
                logger.logDebug(&window, QStringLiteral("second"));
        };
        if (when == QLatin1String("waiting"))
            logSecond();
        rebuilds.at(0)(); // its text is on its way to the window
        if (when == QLatin1String("built"))
            logSecond();
        // Delivers the posted events, among them the built text, so the page is replaced by the
        // rebuilt text at this point.
        QCoreApplication::sendPostedEvents();
        if (when == QLatin1String("shown"))
            logSecond();
        // Cleared before the checks, since the capturing lambda refers to the local list that goes
        // out of scope.
        LoggerFilter::setRunner({});
        const QString shown = ui->ptLog->toPlainText();
        QCOMPARE(shown.count(QStringLiteral("first")), 1);
        // A passing "second" appears once in every timing; a filtered-out one never appears.
        QCOMPARE(shown.count(QStringLiteral("second")), passes ? 1 : 0);
    }

    void destroyedWhileARebuildWaits()
    {
        PoolBlocker blocker;
        auto *filter = new LoggerFilter;
        filter->setFilter({"Loader"}, allLevels);
        fill(*filter, 1000);
        // Two rebuilds are queued on the blocked pool.
        filter->refilter();
        filter->refilter();
        // The filter is deleted while both rebuilds still wait.
        delete filter;
        // The held rebuilds may now run after their filter is gone; the test only requires this to
        // return.
        blocker.release();
    }

    void highlighterColoursTheCallersText_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("start");
        QTest::addColumn<QColor>("colour"); // invalid: no colour at all
        // head is 21 characters, so tagged is 26, just past a 5-character tag such as "[E]: ".
        const QString head = "14:03:07.412 Loader: ";
        const int tagged = head.size() + 5;
        QTest::newRow("error") << head + "[E]: boom" << tagged << QColor(Qt::red);
        QTest::newRow("warning") << head + "[W]: low" << tagged << QColor(Qt::darkYellow);
        QTest::newRow("trace") << head + "[T]: step" << tagged << QColor(Qt::darkGray);
        QTest::newRow("info") << head + "[I]: hello" << tagged << QColor(Qt::darkBlue);
        QTest::newRow("debug") << head + "plain" << -1 << QColor();
        // A tag in the middle of a debug line still counts: colouring starts at 21 + 4 ("saw ") +
        // 5 = 30.
        QTest::newRow("debug quoting a tag")
            << head + "saw [W]: x" << head.size() + 9 << QColor(Qt::darkYellow);
        // The trace colour is chosen although the error tag comes first, while the range still
        // starts after the first tag.
        QTest::newRow("trace tag wins over error tag")
            << head + "[E]: a [T]: b" << tagged << QColor(Qt::darkGray);
    }
    void highlighterColoursTheCallersText()
    {
        QFETCH(QString, line);
        QFETCH(int, start);
        QFETCH(QColor, colour);
        QTextDocument document;
        LogHighlighter highlighter(&document);
        // Two copies, so the second block is also checked after the first is highlighted.
        document.setPlainText(line + "\n" + line);
        highlighter.rehighlight();
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QVector<QTextLayout::FormatRange> ranges = block.layout()->formats();
            if (!colour.isValid()) {
                // A line with no tag gets no format at all.
                QVERIFY(ranges.isEmpty());
                continue;
            }
            QCOMPARE(ranges.size(), 1);
            QCOMPARE(ranges.at(0).start, start);
            QCOMPARE(ranges.at(0).length, line.size() - start);
            QCOMPARE(ranges.at(0).format.foreground().color(), colour);
        }
    }
};

QTEST_MAIN(TestLoggerFilter)
#include "test_loggerfilter.moc"
