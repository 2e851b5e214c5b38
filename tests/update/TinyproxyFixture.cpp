/*
 * Runs a tinyproxy process on a free local port, keeping its configuration, log and pid file in
 * one folder. Credentials must be set with requireCredentials before start, because the
 * configuration is written again on each attempt. start finds the program and retries startOnce,
 * which picks a port, writes the file, launches the proxy in the foreground and waits for its log
 * to report that it accepts connections. logText and requestLines read that log afterwards, and
 * the destructor stops the process.
 */
#include "TinyproxyFixture.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>

namespace {
constexpr int StartTimeoutMs = 30000;
constexpr int StartAttempts = 3;
} // namespace

TinyproxyFixture::TinyproxyFixture(const QString &folder) : m_folder(folder)
{
    QDir().mkpath(folder);
}

TinyproxyFixture::~TinyproxyFixture()
{
    // Nothing is done when the proxy never started or has already ended; otherwise it is asked to
    // terminate, and it is killed if it is still running after 10 s.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

void TinyproxyFixture::requireCredentials(const QByteArray &user, const QByteArray &password)
{
    m_user = user;
    m_password = password;
}

// Binds port 0 so the system picks a port, then returns that port and closes the probe on return,
// so the port is only likely to stay free. Returns 0 when listening fails.
quint16 TinyproxyFixture::freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

bool TinyproxyFixture::writeConfiguration()
{
    QFile file(QDir(m_folder).filePath(QStringLiteral("tinyproxy.conf")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QByteArray text = "Port " + QByteArray::number(m_port) +
                      "\nListen 127.0.0.1\nTimeout 60\nMaxClients 20\nAllow 127.0.0.1\n"
                      "LogLevel Info\nLogFile \"" +
                      QDir(m_folder).filePath(QStringLiteral("tinyproxy.log")).toUtf8() +
                      "\"\nPidFile \"" +
                      QDir(m_folder).filePath(QStringLiteral("tinyproxy.pid")).toUtf8() + "\"\n";
    // The BasicAuth line is written only when a user was set; an empty password still writes it.
    if (!m_user.isEmpty())
        text += "BasicAuth " + m_user + ' ' + m_password + '\n';
    // True only when every byte of the text reached the file.
    return file.write(text) == text.size();
}

bool TinyproxyFixture::start(QString *reason)
{
    // Because paths are given, only /usr/bin and /usr/sbin are searched, not PATH.
    const QString program = QStandardPaths::findExecutable(
        QStringLiteral("tinyproxy"), {QStringLiteral("/usr/bin"), QStringLiteral("/usr/sbin")});
    if (program.isEmpty()) {
        *reason = QStringLiteral("tinyproxy is not installed (scripts/deps.sh installs it)");
        return false;
    }
    // A port found free may be taken again before the proxy binds it: try a few.
    for (int attempt = 1; attempt <= StartAttempts; ++attempt) {
        // startOnce rewrites the reason on each try and the loop prefixes the attempt number, so
        // after three failures it reads "attempt 3: ..." with the last cause.
        if (startOnce(program, reason))
            return true;
        *reason = QStringLiteral("attempt %1: %2").arg(attempt).arg(*reason);
    }
    return false;
}

bool TinyproxyFixture::startOnce(const QString &program, QString *reason)
{
    // A process left from an earlier attempt is killed, so each attempt starts with none running.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
    // Removing the old log keeps its "Accepting connections" line from ending the wait for the new
    // process.
    QFile::remove(QDir(m_folder).filePath(QStringLiteral("tinyproxy.log")));
    m_port = freePort();
    if (m_port == 0 || !writeConfiguration()) {
        *reason = QStringLiteral("no free port or no configuration in %1").arg(m_folder);
        return false;
    }
    // Merged channels let the readAll below hold both stdout and stderr for the failure reason.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(program, {QStringLiteral("-d"), QStringLiteral("-c"),
                              QDir(m_folder).filePath(QStringLiteral("tinyproxy.conf"))});
    // On a busy machine the proxy can be listening before this process has taken in that it
    // started: wait for the start itself, not for the event loop to report it.
    m_process.waitForStarted(StartTimeoutMs);
    // Ready once it says so in its log: a probing connection could meet it half set up.
    const bool listening = QTest::qWaitFor(
        [this] {
            // Stops waiting as soon as the process exits, so a proxy that dies at start does not
            // cost the full 30 s.
            return m_process.state() == QProcess::NotRunning ||
                   logText().contains("Accepting connections");
        },
        StartTimeoutMs);
    // Both are required: a process that logged the line but has since ended is still a failure.
    if (listening && m_process.state() == QProcess::Running)
        return true;
    if (!m_process.waitForFinished(5000))
        m_process.kill();
    *reason =
        QStringLiteral("tinyproxy did not start (exit status %1, code %2): %3 %4")
            .arg(int(m_process.exitStatus()))
            .arg(m_process.exitCode())
            .arg(QString::fromLocal8Bit(m_process.readAll()),
                 QString::fromUtf8(logText()).replace(QLatin1Char('\n'), QLatin1String(" | ")));
    return false;
}

QByteArray TinyproxyFixture::logText() const
{
    QFile log(QDir(m_folder).filePath(QStringLiteral("tinyproxy.log")));
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

QStringList TinyproxyFixture::requestLines() const
{
    QStringList lines;
    const QByteArray marker = "): ";
    for (const QByteArray &line : logText().split('\n')) {
        if (!line.contains("Request (file descriptor"))
            continue;
        // Keeps the trimmed text after the first "): " of each request line.
        lines << QString::fromUtf8(line.mid(line.indexOf(marker) + marker.size()).trimmed());
    }
    return lines;
}
