#pragma once

#include "link/AnswerWait.h"
#include "link/Records.h"

#include <QSet>
#include <QStringList>
#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class QTimer;

// The device's debug journal: read, erased and exported as text.
class AssertLogView : public QWidget
{
    Q_OBJECT
public:
    // Entries from this index on end an export.
    static constexpr quint16 LastExportedIndex = 0x3FF;

    explicit AssertLogView(QWidget *parent = nullptr);
    ~AssertLogView() override;

    // Starts an export, or joins the read running; returns the file's name, or an empty text
    // when there is none. Once the device has answered the read and its entries stopped coming,
    // exportAnswered says how many reached the file and how many came damaged.
    QString saveDebugJournal();
    // The line of one entry, empty for a damaged one.
    static QString entryLine(const s_FullDebugJournalEvent &entry);
    static QString payloadText(const s_FullDebugJournalEvent &entry);
    static QString faultName(quint16 code);
    bool isExporting() const { return m_exporting; }

signals:
    void exportAnswered(const QString &path, int saved, int damaged);
    // The session ended before the export's entries stopped coming.
    void exportCut(const QString &path, bool received);

public slots:
    void eraseLog();
    void debugEntryReceived(quint16 index, const s_FullDebugJournalEvent &entry);

private:
    void readLog();
    // Asks for the journal from its first entry; the pane keeps its lines until one arrives.
    // False when there is no device to ask.
    bool startRead();
    void setStreaming(bool streaming);
    void onStreamEnded();
    void onReadGivenUp();
    void tellReadOutcome();
    void onEraseAnswered();
    void rebind();
    void joinExport(const QString &path);
    void tellExportOutcome();
    void onSessionEnded();
    void onErased(quint16 code);
    void onJournalEmpty();
    void onReadRefused(quint16 code);
    void clearPane();
    void writeExport();
    void tellExportFailed(const QString &path, const QString &error);
    void endExport();

    QPushButton *m_read;
    QPushButton *m_erase;
    QPlainTextEdit *m_pane;
    // The export's files are replaced only by lines to save: a file the user chose keeps what
    // it held until the device has sent something. An export asked while the journal streams
    // joins the read: every file of it gets the same lines.
    QStringList m_exportPaths;
    QByteArray m_exportText;
    bool m_exporting = false;
    // Lines arriving one by one are written together.
    QTimer *m_exportWrite;
    QMetaObject::Connection m_binding;
    QMetaObject::Connection m_erasedBinding;
    QMetaObject::Connection m_emptyBinding;
    QMetaObject::Connection m_refusedBinding;
    QMetaObject::Connection m_forgottenBinding;
    // One read streams at a time: a second stream would interleave with the first, so "Read
    // log" is off until the running one ends.
    bool m_streaming = false;
    // The running read was asked with "Read log": its outcome is told unless an export's is.
    bool m_tellRead = false;
    // The running read's exports await their outcome (the wait may be dropped by the link).
    bool m_exportAwaited = false;
    bool m_erasePending = false;
    // The device answers in order: once what followed the read or the erase is answered, so is
    // the read or the erase itself.
    AnswerWait *m_readWait = new AnswerWait(this);
    AnswerWait *m_eraseWait = new AnswerWait(this);
    // No entry of the last read has come yet: the first one replaces what the pane shows.
    bool m_replacePane = false;
    // Entries of the last read that came damaged.
    QSet<quint16> m_damagedEntries;
    // Entries go on streaming after the read is answered: its outcome is told once they stop.
    QTimer *m_readEnd;
    // Entries the pane shows since the last read was asked: a device that sends an entry twice
    // shows it once.
    QSet<quint16> m_shownEntries;
    // Their lines, as an export joining the read writes them.
    QByteArray m_readText;
};
