#pragma once

#include "app/RecordFields.h"
#include "app/Storable.h"
#include "pages/radio/ShownRecord.h"
#include "pages/reporting/ChannelSettings.h"
#include "pages/reporting/DirectionRecords.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QVector>

class AnswerWait;

// Every direction block of the communicator, one of them current for editing. The only
// writer of direction blocks.
class DirectionSettings : public QObject, public Storable
{
    Q_OBJECT
public:
    using Table = QHash<int, s_ExtMemDataGSMDirection>;

    explicit DirectionSettings(Protocol *protocol, QObject *parent = nullptr);
    ~DirectionSettings() override;

    void writeToDevice() override;
    QJsonValue toJson() const override;
    bool fromJson(const QJsonValue &value, int fileVersion) override;
    QString jsonKey() const override { return QStringLiteral("Directions"); }

    // Saves the current direction; in viewing mode it first enters the table, so the
    // file holds what the form shows.
    bool storeCurrent();
    // A Save of the current direction begins: the record as the form composed it is kept, for
    // a refusal of the write to give back.
    void beginSave();

    // The program holds no values of the direction to show or to write over: the device sent
    // it damaged or it did not arrive, or the viewed file's entry could not be read.
    bool isUnread(int index) const;
    // Whether a Save of the current direction keeps anything: a viewed file's entry that could
    // not be read stays as the file holds it. A device's goes to the link, which keeps it back.
    bool canStoreCurrent() const;

    quint8 currentIndex() const { return m_currentIndex; }
    QString currentName() const;
    // The current direction's name as stored, whatever the user typed.
    QString storedName() const;
    QString directionName(int index) const;
    // Until the device answers a write of a direction, what it frees is not free yet: the
    // direction holds what the device last took and what the write brings, whichever the
    // device ends up with.
    int receiversHeld(int index) const;
    bool holdsName(int index, const QString &name) const;
    bool setName(const QString &text);
    const s_ExtMemDataGSMDirection &currentRecord() const { return m_current; }
    // The current record as Save writes it: a reserve type the user picked goes off as shown
    // while a channel ahead is off, and stays in the form for that channel coming back on.
    s_ExtMemDataGSMDirection recordToSave() const;
    // Whether Save writes reserve `channel` off, behind a channel ahead that is off: only then
    // what the form holds for it is not written and needs no checks.
    bool isWrittenOff(int channel) const;
    // Whether a channel ahead of the reserve is off where the device holds it on: a switch of
    // the user's turned it off, and took the reserve off with it as his choice too.
    bool isBehindUsersChannelOff(const ChannelSettings *reserve) const;
    eventFilter_t eventFilter() const { return m_current.settings.filter; }
    void setEventFilter(const eventFilter_t &filter) { m_current.settings.filter = filter; }
    ChannelSettings *channel(int i) const;
    Table directions() const { return m_directions; }
    void setDirections(const Table &directions) { m_directions = directions; }
    void bindChannels();
    bool isValid() const;
    bool isModified() const;
    // Whether Save would store a change: events the channels cannot carry go at the Save, so
    // ticking one alone is none.
    bool hasChangesToSave() const;
    void resetSettings();
    quint8 writeFlag() const { return m_writeFlag; }

    // The form shows the current record now: what it holds is no change of the user's. After
    // a record of the current direction arrived, the fields the user changed stay the user's.
    void rememberShown();
    // The user edited the form: every field changed so far stays the user's, even set back.
    void noteEdits();
    // An address typing begins in the form: what is the user's then stays so if it is given back.
    void typingBegins();
    // The field gave back what it held when the typing began: what only the typing made the
    // user's follows the device again, and the form shows the direction as held now.
    void typingGivenBack();
    // While a record of the current direction that arrived is shown with the user's fields.
    bool isFollowing() const { return m_following; }
    // The byte at `offset` of the current record, which a choice of the user's is about to
    // change for a while, set aside, and given back once the choice is taken back: the user's
    // where the user set it, the device's as it holds it now elsewhere.
    ShownRecord::Aside setAside(int offset, quint8 bits = 0xFF) const;
    quint8 takeBack(const ShownRecord::Aside &aside);
    // The value at the bytes [offset, offset + size) of the current record is the user's from
    // now on, also where it equals the device's: a choice of the user's set it.
    void claim(int offset, int size);
    // What of the bytes [offset, offset + size) of the current record is the user's, every
    // edit so far noted; and put back with `bytes`, those bytes as they were then. What was not
    // the user's then follows the device as it holds it now: the bytes come back so.
    ShownRecord::Marks marks(int offset, int size);
    QByteArray putBack(const ShownRecord::Marks &marks, const QByteArray &bytes);
    // Where the channel's block lies in the current record; -1 for a block of another.
    int offsetOf(const ChannelSettings *channel) const;

    bool isPartitionEventSupported(int n) const;
    bool isZoneEventSupported(int n) const;
    bool isPowerEventSupported(int n) const;
    bool isSystemEventSupported(int n) const;
    bool isOutEventSupported(int n) const;
    bool isEventSupported(int group, int n) const;
    // Save's filter: the events the channels cannot carry go, unless the record held them.
    eventFilter_t prunedEventFilter() const;
    void pruneEventFilter();

    // Indexes 0 to the device's direction count; the last is the managing user's block.
    static bool isValidIndex(int index);
    static void seal(s_ExtMemDataGSMDirection &record);
    static QString nameOf(const s_ExtMemDataGSMDirection &record);
    // Whether a channel ahead of reserve `channel` is off in `record`: the reserve is off with
    // it, whatever type it holds.
    static bool isBehindChannelOff(const s_ExtMemDataGSMDirection &record, int channel);
    // Channels of the record that send to a receiver (DC-09 or SurGard).
    static int receiverCount(const s_ExtMemDataGSMDirection &record);
    // The name field keeps 63 bytes and a zero; longer texts are cut between characters.
    static void putName(s_ExtMemDataGSMDirection &record, const QString &name);
    static QString defaultName(int index, bool padded);
    // The fields of a direction block.
    static RecordFields recordFields();

signals:
    void settingsUpdated(quint8 index, const s_ExtMemDataGSMDirection &record);
    void loadingStarted();
    void loadingFinished();
    // A direction came damaged from the device: what is held of it is no longer its values.
    void directionUnread(quint8 index);
    // A reset the device neither took nor refused.
    void resetUnanswered();
    // The device refused the Save of the current direction: the record is as the form composed
    // it before the Save again, the form is to stand as it stood then.
    void saveRefused(quint8 index);
    // The same, the form shown afresh since the Save: it keeps its edits, the table lists the
    // direction by the name the device holds again.
    void refusedAfterRebind(quint8 index);

public slots:
    void updateSettings(quint8 index, const s_ExtMemDataGSMDirection &record);
    void setDataPointer(quint8 index);
    void cancelSettings();

private:
    s_ExtMemDataGSMDirection &stored(int index);
    // The held block, or a zero one without holding it: looking at a direction adds none.
    s_ExtMemDataGSMDirection held(int index) const;
    void commitCurrent();
    // The current direction as held is shown again with the user's fields.
    void followHeld();
    // The record as the device holds it now with the fields the user changed.
    s_ExtMemDataGSMDirection withUserChanges() const;
    bool differsFromHeld(const s_ExtMemDataGSMDirection &record) const;
    bool readDirection(const QJsonObject &object, int fileVersion);
    void reportRefused(const QString &text);
    void send(quint8 index, const s_ExtMemDataGSMDirection &record);
    void onWriteRefused(const WriteRefusal &refusal) override;
    void onResetAnswered();
    void putBackRefused(int index);
    void keepUntilReadBack(const ShownRecord::Marks &sinceSave);
    // The device took a write of the direction whose echo it passed over.
    void onEchoPassedOver(quint8 readOperation, quint16 id, const QByteArray &block);
    void onBlockUnreadable(quint8 readOperation, quint16 id);

    static constexpr int NoReset = -1;

    quint8 m_currentIndex = 0;
    s_ExtMemDataGSMDirection m_current;
    Table m_directions;
    QVector<ChannelSettings *> m_channels;
    quint8 m_writeFlag = 0;
    ShownRecord m_shown;
    bool m_following = false;
    // The direction whose reset was asked and neither confirmed nor refused yet.
    int m_resetIndex = NoReset;
    AnswerWait *m_resetWait = nullptr;
    // What the device holds of each direction with a write it has not answered yet: its record
    // before the first of them, then the last one it took.
    Table m_beforeWrite;
    // The current direction's record as the form composed it before its last Save, while the
    // device has not answered the write; NoSave once answered or another direction is shown.
    static constexpr int NoSave = -1;
    int m_composedIndex = NoSave;
    s_ExtMemDataGSMDirection m_composed;
    // After a refused Save of the current direction, until its block read back arrives: what
    // the user changed since the Save, weighed on the form as the refusal left it.
    ShownRecord::Marks m_sinceSave;
    // The viewed file's entries that could not be read, kept as the file holds them: a save of
    // the section gives them back. Those of a direction by its index; those of no direction.
    QMap<int, QJsonObject> m_unreadEntries;
    QJsonArray m_unplacedEntries;
};
