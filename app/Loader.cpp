/*
 * Reads the device's whole configuration once, after a delay, with one loader current at a time.
 * The start timer runs readSettings, which emits started, arms the watchdog and asks the protocol;
 * the protocol's progress becomes a percent, and completion emits 100 and finished before the
 * loader deletes itself. A watchdog timeout or a queued refusal leads to offerRetry. It asks the
 * user, through ModalAnswerer when that is active or through a message box otherwise, and then
 * reads again or emits cancelled and gives up. stop() keeps both a pending start and a later retry
 * from running.
 */
#include "app/Loader.h"

#include "app/Intervals.h"
#include "app/Logger.h"
#include "app/MainWindow.h"
#include "app/MessageBoxU.h"
#include "app/ModalAnswerer.h"
#include "app/Overmind.h"
#include "link/Protocol.h"

#include <QDebug>
#include <QPointer>

namespace {
// Holds the loader create() made last. It turns null once that loader is destroyed, and giveUp
// clears it earlier so current() does not return a loader that is about to go.
QPointer<Loader> s_current;
}

Loader::Loader(int delayMs, Protocol *protocol, QObject *parent)
    : QObject(parent), m_protocol(protocol)
{
    logDebug(this, QStringLiteral("Created"));
    qDebug() << "Created Loader";
    // A timer of its own, so that a stop within the delay keeps the read from starting.
    m_start.setSingleShot(true);
    connect(&m_start, &QTimer::timeout, this, [this] {
        logDebug(this, QStringLiteral("Starting loading settings"));
        readSettings();
    });
    // Even a delay of 0 waits for the event loop, so signals can be connected after create()
    // returns.
    m_start.start(delayMs);
    if (m_protocol) {
        connect(m_protocol, &Protocol::settingsReadComplete, this, &Loader::onLoadingComplete);
        connect(m_protocol, &Protocol::settingsReadProgress, this, &Loader::onLoadingProgress);
        // Asked after the answer's handling: the question waits in an event loop of its own.
        connect(m_protocol, &Protocol::fullReadRefused, this, &Loader::onRefused,
                Qt::QueuedConnection);
    }
}

Loader::~Loader()
{
    logDebug(this, QStringLiteral("Deleted"));
}

Loader *Loader::create(int delayMs, Protocol *protocol)
{
    // The old loader goes at a later turn of the event loop. Its timeout and refusal handlers
    // compare themselves with s_current, so it no longer acts once replaced.
    if (s_current)
        s_current->deleteLater();
    s_current = new Loader(delayMs, protocol);
    return s_current;
}

Loader *Loader::current()
{
    return s_current;
}

void Loader::stop()
{
    // Neither clears s_current nor deletes: timeout returns early on m_stopped, and a question
    // already open ends in giveUp.
    m_stopped = true;
    m_start.stop();
    m_watchdog.stop();
}

unsigned Loader::percent(quint16 done, quint16 total)
{
    // A device that reports no total yet has done nothing worth showing.
    if (total == 0)
        return 0;
    // Example: 50 of 200 gives 25. The fraction is cut, so 199 of 200 gives 99 and only
    // onLoadingComplete reports 100.
    return unsigned(float(done) / float(total) * 100.0f);
}

void Loader::readSettings()
{
    emit started();
    m_watchdog.setSingleShot(true);
    m_watchdog.setInterval(Intervals::loaderWatchdogMs);
    // readSettings runs again on each retry; without the flag each retry would add a connection
    // and one timeout would offer several retries.
    if (!m_watchdogConnected) {
        connect(&m_watchdog, &QTimer::timeout, this, &Loader::timeout);
        m_watchdogConnected = true;
    }
    m_watchdog.start();
    if (m_protocol)
        m_protocol->readAllSettings();
}

void Loader::onLoadingProgress(const s_DeviceLoadProgress &progress)
{
    emit this->progress(percent(progress.sent, progress.total));
}

void Loader::onLoadingComplete()
{
    emit progress(100);
    emit finished();
    // Receivers of finished still see isReading() true, because the watchdog stops only after
    // them.
    m_watchdog.stop();
    giveUp();
}

void Loader::giveUp()
{
    deleteLater();
    if (s_current == this)
        s_current = nullptr;
}

void Loader::timeout()
{
    if (s_current != this || m_stopped)
        return;
    offerRetry();
}

void Loader::onRefused()
{
    // A refusal queued before the read completed or timed out finds the loader gone or the
    // watchdog idle, so only one question is asked.
    if (s_current != this || !isReading())
        return;
    m_watchdog.stop();
    offerRetry();
}

void Loader::offerRetry()
{
    emit failed();
    // The question waits in an event loop of its own, where this loader may be replaced,
    // stopped or even deleted.
    const QPointer<Loader> self(this);
    int answer = QMessageBox::Cancel;
    if (ModalAnswerer::isActive()) {
        ModalAnswerer::Request request;
        request.kind = QStringLiteral("question");
        request.text = tr("Failed to load configuration");
        request.standardButtons = int(QMessageBox::Retry | QMessageBox::Cancel);
        answer = ModalAnswerer::answer(request);
    } else {
        Overmind *overmind = Overmind::instance();
        QMessageBox box(overmind ? overmind->mainWindow() : nullptr);
        box.setText(tr("Failed to load configuration"));
        box.setInformativeText(tr("Do you want to retry?"));
        box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Retry);
        if (overmind)
            overmind->registerDialog(&box);
        answer = box.exec();
    }
    // Checked right after the question's loop: self comes first, since reading m_stopped of a
    // deleted loader is not allowed.
    if (!self || s_current != this)
        return;
    // A stop during the question wins over any answer.
    if (m_stopped) {
        giveUp();
        return;
    }
    // A retry reuses this loader: started is emitted again and the watchdog is armed anew.
    if (answer == QMessageBox::Retry) {
        readSettings();
        return;
    }
    emit cancelled();
    giveUp();
}
