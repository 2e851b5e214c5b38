#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

class Protocol;
struct s_DeviceLoadProgress;

// Drives the one read of the whole configuration after a login: sends the command,
// forwards the progress and guards the read with a watchdog that offers a retry.
class Loader : public QObject
{
    Q_OBJECT
public:
    Loader(int delayMs, Protocol *protocol, QObject *parent = nullptr);
    ~Loader() override;

    // Replaces the current reader, if any, by a new one.
    static Loader *create(int delayMs, Protocol *protocol);
    static Loader *current();

    // For good: neither a read still waiting for its start nor a retry runs afterwards.
    void stop();
    bool isWatchdogActive() const { return m_watchdog.isActive(); }
    // The read was asked for and has not ended.
    bool isReading() const { return !m_stopped && m_watchdog.isActive(); }
    static unsigned percent(quint16 done, quint16 total);

signals:
    void started();
    void progress(unsigned percent);
    void finished();
    void failed();
    // The user gave the read up: the window leaves its loading look.
    void cancelled();

public slots:
    void readSettings();
    void onLoadingProgress(const s_DeviceLoadProgress &progress);
    void onLoadingComplete();
    void timeout();
    // The device refused the read: it ends at once, as one the watchdog gave up.
    void onRefused();

private:
    void giveUp();
    void offerRetry();

    QPointer<Protocol> m_protocol; // the connection may go before the delayed start runs
    QTimer m_start;
    QTimer m_watchdog;
    bool m_stopped = false;
    bool m_watchdogConnected = false;
};
