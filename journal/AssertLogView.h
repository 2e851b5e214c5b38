#pragma once

#include "link/AnswerWait.h"
#include "link/Records.h"

#include <QSet>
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

    // Starts an export; returns the file's name, or an empty text when there is none. Once the
    // device has answered the read and its entries stopped coming, exportAnswered says how many
    // reached the file and how many came damaged.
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
    void requestJournal();
    void onReadAnswered();
    void tellReadOutcome();
    void onEraseAnswered();
    void rebind();
    void onExportAnswered();
    void tellExportOutcome();
    void onSessionEnded();
    void onErased(quint16 code);
    void onJournalEmpty();
    void onReadRefused(quint16 code);
    void clearPane();
    bool writeExport();
    void tellExportFailed(const QString &path, const QString &error);
    void endExport();

    QPushButton *m_read;
    QPushButton *m_erase;
    QPlainTextEdit *m_pane;
    // The export's file is replaced only by lines to save: a file the user chose keeps what
    // it held until the device has sent something.
    QString m_exportPath;
    QByteArray m_exportText;
    bool m_exporting = false;
    // Lines arriving one by one are written together.
    QTimer *m_exportWrite;
    QMetaObject::Connection m_binding;
    QMetaObject::Connection m_erasedBinding;
    QMetaObject::Connection m_emptyBinding;
    QMetaObject::Connection m_refusedBinding;
    // An export's read is answered once the device has sent its entries.
    AnswerWait *m_exportWait = new AnswerWait(this);
    bool m_exportReceived = false;
    // The export's read is not answered yet (the wait may be dropped by the link first).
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
    // The export's outcome likewise waits for its entries to stop.
    QTimer *m_exportEnd;
    // Entries the pane shows since the last read was asked: a read asked again before the
    // device answered streams the journal twice.
    QSet<quint16> m_shownEntries;
};
