#pragma once

#include "link/PendingWrites.h"
#include "link/ProtocolTypes.h"
#include "link/Records.h"
#include "link/SettingsBlocks.h"
#include "link/WriteEchoes.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>

#include <functional>

class HIDInterface;

// What the answer layouts depend on: the connected or viewed device's firmware
// version word (major in bits 8-15, minor in bits 0-7) and its execution.
struct DeviceLayout
{
    quint16 version = 0;
    int execution = 0;
};

// The command-and-answer layer over the USB transport: one operation per device
// command, one typed signal per kind of answer. Lives in the GUI thread.
class Protocol : public QObject
{
    Q_OBJECT
public:
    // An entry the device fails to read for a transient reason is asked again at
    // most this many times before it is handed on as unreadable.
    static constexpr int journalRetryLimit = 3;

    explicit Protocol(HIDInterface *interface, QObject *parent = nullptr);
    ~Protocol() override;

    // Read anew for every answer whose layout depends on the device; without a source
    // the controller's device description is used.
    void setDeviceLayoutSource(std::function<DeviceLayout()> source);
    // Asked before every command that changes the device (ChangeCommands): when it says no,
    // the command is not sent, changeRefused tells why, and the command is answered with
    // the error code noEditRights as if the device had refused it. Without it every command
    // is sent.
    void setChangePermission(std::function<bool()> mayChange);
    // Whether the permission lets changes through. A change the program sends on its own
    // (a page shown or hidden) is left out without a word when it does not: a look asks
    // nothing, only a user's attempt is told why it was kept back.
    bool permitsChanges() const;
    // Asked, once the permission lets it through, for every such command as it is sent: a
    // text keeps the command back as the permission does (code commandClosed) and is what
    // changeRefused tells. Without it nothing more is asked.
    using CommandCheck =
        std::function<QString(quint8 operation, quint16 id, const QByteArray &payload)>;
    void setCommandCheck(CommandCheck check);
    // The codes of the refusals the program gives a command it kept back; the device has none.
    static constexpr e_m_err noEditRights = 0xFFFE;
    static constexpr e_m_err commandClosed = 0xFFFD;
    static bool isKeptBack(e_m_err code) { return code == noEditRights || code == commandClosed; }
    // A write the link could not deliver whole: answered as a refusal with this code.
    static constexpr e_m_err linkLost = 0xFFFC;
    // A write of a block whose last reading failed its checksum: kept back, answered as a
    // refusal with this code, since it would be composed over values never read.
    static constexpr e_m_err unreadBlock = 0xFFFB;
    // The program refused the write itself, at the send: it never went.
    static bool isRefusedUnsent(e_m_err code) { return isKeptBack(code) || code == unreadBlock; }
    // A write the device did not answer within PendingWrites::answerLimitMs: answered as a
    // refusal with this code, as one the link lost.
    static constexpr e_m_err noAnswer = 0xFFFA;
    // The command never reached the device, or its answer never came: the device's word on it
    // is unknown.
    static bool isLostOnLink(e_m_err code) { return code == linkLost || code == noAnswer; }
    // Whether the program holds no intact reading of the block: its last reading failed its
    // checksum, or it did not arrive in a read of the whole configuration that did not end whole.
    // A block only its own read brings (an output group) is unread until it is answered.
    bool isBlockUnread(quint8 readOperation, quint16 id) const;
    // The last read of the whole configuration brought every block the device announced.
    bool isFullReadWhole() const { return m_fullRead.whole; }
    // Blocks whose last reading failed its checksum, in order.
    QList<QPair<quint8, quint16>> damagedBlocks() const;
    // How many of the blocks the device announced have not arrived in the read of the whole
    // configuration, while it runs or since it ended short; read again later or not.
    int blocksNotArrived() const;
    // A read of the whole configuration is under way.
    bool isReadingAllSettings() const;
    // The block arrived in the read of the whole configuration, or that read ended whole.
    bool arrivedInTheRead(quint8 readOperation, quint16 id) const;
    // How the user knows the block a read answer carries.
    static QString blockSubject(quint8 readOperation, quint16 id);
    // A write its sender keeps back because the block it goes over did not come when read
    // again: answered and told as a write of an unread block is.
    void refuseUnreadWrite(quint8 operation, quint16 id);

    static void registerMetaTypes();

    // While a scope lives, the writes sent are routed back to its sender when the device
    // refuses them; scopes nest.
    class SenderScope
    {
    public:
        SenderScope(Protocol *protocol, const PendingWrites::Sender &sender);
        ~SenderScope();
        SenderScope(const SenderScope &) = delete;
        SenderScope &operator=(const SenderScope &) = delete;

    private:
        QPointer<Protocol> m_protocol;
        PendingWrites::Sender m_previous;
    };

    // The object whose writes are being sent now; null outside every scope.
    QObject *currentSender() const { return m_sender.object; }

    // Asks the device again for the block a refused write or deletion was about.
    void readBackRefused(const WriteRefusal &refusal);

    // The device answers commands in the order it gets them and answers every keep-alive:
    // once the keep-alive sent here is answered, so is everything sent before it. Returns
    // the number to ask isKeepAliveAnswered about.
    quint64 sendKeepAlive();
    // A keep-alive someone waits on has the limit of a write: unanswered past
    // PendingWrites::answerLimitMs, the link gives up on it and on every one waited on after it
    // (keepAlivesGivenUp), and tells the user. Sent again for `lost`, one the link lost, it
    // keeps that one's time.
    quint64 sendAwaitedKeepAlive(quint64 lost = 0);
    void stopAwaitingKeepAlive(quint64 number);
    bool isKeepAliveAnswered(quint64 number) const { return m_keepAlivesAnswered >= number; }
    // The number of the last keep-alive sent: a refusal that comes once it is answered is of
    // something sent after it.
    quint64 lastKeepAliveSent() const { return m_keepAlivesSent; }
    // Runs `save` and tells whether the link took what it sent: false once a write of it was
    // kept off a link that was not active (the device ended the session meanwhile), which
    // failed as one the link lost. Without a link nothing is kept off.
    static bool takenByTheLink(const Protocol *link, const std::function<void()> &save);
    // Writes the device may refuse, handed to the link, and the refusals and losses told of
    // writes, since the program started: a road that waits on what it wrote compares them.
    quint64 refusableWritesSent() const { return m_refusableWritesSent; }
    quint64 refusalsTold() const { return m_refusalsTold; }

signals:
    void settingsEthernet(const s_ExtMemDataEth &in_sett);
    void writeFirmwareCodeError(e_m_err in_code);
    // The device did not send the test SMS.
    void testSmsRefused(e_m_err code);
    // The device did not take a SIM card request (PIN, PUK, protection).
    void simControlRefused(e_m_err code);
    // The device did not start the search for the best radio channel.
    void bestChannelSearchRefused(e_m_err code);
    // The device did not open (or close) the enrolment of radio devices.
    void enrolmentRefused(e_m_err code);
    // Every command sent before keep-alive `number` (sendKeepAlive) has been answered.
    void keepAliveAnswered(quint64 number);
    // The link changed or a login began: keep-alives on their way will not be answered.
    void keepAlivesForgotten();
    // The link lost every keep-alive still waiting, up to `number`: they answer nothing.
    void keepAlivesLost(quint64 number);
    // The link gave up on a write sent after `keepAlivesBefore` keep-alives (the oldest of
    // those given up at once): lost on its way, or unanswered past the limit. Its sender and
    // the user were told; a keep-alive sent after it may never be answered.
    void writesGivenUp(quint64 keepAlivesBefore);
    // The link gave up on the keep-alives waited on from `first` on: the device answered none
    // in time, and the user was told.
    void keepAlivesGivenUp(quint64 first);
    void debugSettings(const s_ExtMemDataDebug &in_sett);
    void updateGSMSimCard(int cardIndex, const s_GSMSimCard &cardStatus);
    void updateGSMSimCardOld(int cardIndex, const s_GSMSimCardOld &cardStatus);
    void settingsReadComplete();
    void settingsReadProgress(const s_DeviceLoadProgress &s);
    void sensorStatus(quint16 id, const s_SensorIntData &s);
    void sensorData(quint16 id, const s_ExtMemDataSensor &s);
    void sensorFullData(quint16 id, const s_FullSensorData &s);
    void sensorDelete(quint16 id);
    void partitionStatus(quint16 id, const s_PartitionStatus &s);
    void partitionData(quint16 id, const s_ExtMemDataPartition &s);
    void outputStatus(quint16 id, const s_OutputStatus &s);
    void outputData(quint16 id, const s_ExtMemDataOutput &s);
    void outputTactic(quint16 id, const s_EventsOutMode &s);
    void iButtonData(quint16 id, const s_ExtMemDataIButton &s);
    void iButtonDelete(quint16 id);
    void userSettings(quint16 id, const s_ExtMemDataUser &s);
    // The device holds no user under this number (a read of it answered "memory empty").
    void userSlotEmpty(quint16 id);
    void loopData(const s_ExtMemDataLoop &s);
    void loopStatus(const s_LoopStatus &s);
    void loopFullData(const s_FullLoopData &s);
    void beeperData(const s_ExtMemDataBeeper &s);
    void ledsData(const s_ExtMemDataLeds &s);
    void ibuttonConfigData(const s_ExtMemDataIButtonConfig &s);
    void objectData(const s_ExtMemDataObject &s);
    void deviceData(const s_ExtMemDataDevice &s);
    void deviceStatus(const s_DeviceStatus &s);
    void wirelessData(const s_ExtMemDataWireless &s);
    void wirelessStatus(const s_WirelessStatus &s);
    void addSensorsStatus(bool enabled);
    void journalEntry(quint16 id, const s_FullJournalEventIsp2 &s);
    void journalTail(quint16 id);
    void journalReadComplete(quint16 lastId);
    // The device refused to start streaming the journal: nothing of that read follows.
    void journalReadRefused(e_m_err code);
    void debugJournalEntry(quint16 id, const s_FullDebugJournalEvent &s);
    // The device answered the read of its debug journal with no entry: the journal is empty.
    void debugJournalEmpty();
    void dateTimeData(const u_DateSTM32F4xx &d, const u_TimeSTM32F4xx &t);
    void supplyStatusIsp0(const s_SupplyAndChargerIsp0 &s);
    void supplyStatusIsp1(const s_SupplyAndChargerIsp1 &s);
    void supplyStatusIsp2(const s_SupplyAndChargerIsp2 &s);
    void gsmData(const s_ExtMemDataGSM &s);
    void gsmStatusOld(const GSMStatusOld_t &s);
    void gsmStatus(const GSMStatus_t &s);
    void simControlStatus(const s_SimcardStatus &s);
    void channelStatus(const EventSenderStatus &s);
    void firmwareVersion(quint16 id, const s_fw_info &s);
    void flashErased(e_m_err ret);
    void journalErased(e_m_err ret);
    void debugJournalErased(e_m_err ret);
    // The device refused the read of its debug journal: no entry of it follows.
    void debugJournalRefused(e_m_err code);
    void updateStatus(const s_FW_UPDATE_STATUS &s);
    void loginStatus(LoginStatus_t status, quint8 userId, userAccessType_t permissions);
    void directionSettings(quint8 id, const s_ExtMemDataGSMDirection &s);
    // The device took an older write of the block: its echo, passed over as a newer write of
    // the block follows, is what the device holds now, though no page shows it.
    void echoPassedOver(quint8 readOperation, quint16 id, const QByteArray &block);
    void loginRequired(int index);
    void RealtimeDataReceived(const s_UsbRealtimeDataRead &s);
    void RealtimeDataTypesTableReceived(const s_UsbTxRtmDataTypesTable &s);
    void RealtimeTitleReceived(const s_UsbTxRtmTitles &s);
    void CurrentFwCommitNumReceived(const QString &message);
    void errorOccurred(const QString &err);
    void memEmptyError(const QString &err);
    void settingsVersionsReveived(const s_SettingsVersions &versions);
    void defaultMACAddress(const MacAddr &s);
    void configGetVerifyCode(quint32 verifyCode);
    void readSensorEeprom(const s_SensEEPromData &s);
    void sensorRadioAnalysis(const s_rssiTestAnswer &s);
    void outGroupSettings(int index, const s_ExtMemDataOutGroup &s);
    void outGroupStatus(int index, const s_OutGroups &s);
    void receivedFullHalvorDevData(const s_FullHalvorDevData &s);
    // The device refused a write or deletion; its sender, if it still waited, was told first.
    void writeRefused(quint8 operation, quint16 code, quint16 id, const QString &subject,
                      const QString &deviceText);
    // A command that changes the device was kept back; `reason` is what the user is told.
    void changeRefused(quint8 operation, const QString &reason);
    // The device refused a command other than a login because it ended the session.
    void sessionEnded(quint8 operation);
    // A settings block came with a wrong checksum and was not handed on; once until the
    // block reads well again.
    void blockUnreadable(quint8 readOperation, quint16 id);
    // A read of the whole configuration ended with fewer blocks than the device announced.
    void fullReadIncomplete(int arrived, int announced);
    // The device refused the read of the whole configuration: nothing of it follows. Not told
    // for a session the device ended, whose road is its own.
    void fullReadRefused(e_m_err code);

public slots:
    // False when the command did not go to the device: kept back, when it is answered as a
    // refusal, or with no device link.
    bool sendToDevice(e_ID_OPER operId);
    bool sendToDevice(e_ID_OPER operId, quint16 index16);
    bool sendToDevice(e_ID_OPER operId, quint16 index16, quint16 in_flag3);
    bool sendToDevice(e_ID_OPER operId, const quint8 *in_pData, int in_sz);
    bool sendToDevice(e_ID_OPER operId, quint16 index16, const quint8 *in_pData, int in_sz);

    void readAllSettings();
    void readSensorStatus(quint16 id);
    void readSensorData(quint16 id);
    void readSensorFullData(quint16 id);
    void deleteSensor(quint16 id);
    void readPartitionStatus(quint16 id);
    void readPartitionData(quint16 id);
    void readOutputStatus(quint16 id);
    void readOutputData(quint16 id);
    void readIButtonData(quint16 id);
    void deleteIButton(quint16 id);
    void readUserSettings(quint16 id);
    void deleteUser(quint16 id);
    void readDirection(quint16 id);
    void deleteDirection(quint16 id);
    void readLoopFullData();
    void readBeeperData();
    void readLedsData();
    void readObjectData();
    void readEthernetData();
    void readDeviceData();
    void readWirelessData();
    void readWirelessStatus();
    void readDateTime();
    void readDebugData();
    void readGSMSettings();
    void readGSMStatus();
    void balanceRequest(quint16 sim_num);
    void enableConfig(bool enable);
    void setPartitionForNewSensors(quint16 partition);
    void enableIButtonAdding(bool enable);
    void readJournal(quint16 id);
    void readJournalFromIndex(quint16 id);
    void readJournalTail();
    void clearJournal();
    void resetTranslations();
    void readDebugJournal(quint16 id);
    void clearDebugJournal();
    void readFirmware(quint16 id);
    void eraseFlash(quint16 id);
    void readFirmwareVersion(quint16 id);
    void readFirmwareVersion(quint16 id, quint16 sensId);
    void resetSettings(e_defaultSettResetParam parameter);
    void resetSettings(e_defaultSettResetParam parameter, quint16 index);
    void factoryReset();
    void logout();
    void disableLogout();
    void updateCore();
    void updateBootLoader();
    void updateRadio();
    void updateSensor(quint16 id);
    void stopSensorUpdate();
    void setRetranslatorForSensor(quint16 sensid, quint16 retransId);

    void writeSensorData(quint16 id, const s_ExtMemDataSensor &s);
    void writeSensorDataForced(quint16 id, const s_ExtMemDataSensor &s);
    void writePartitionData(quint16 id, const s_ExtMemDataPartition &s);
    void writeOutputData(quint16 id, const s_ExtMemDataOutput &s);
    void writeIButtonData(quint16 id, const s_ExtMemDataIButton &s);
    void writeUserSettings(quint16 id, const s_ExtMemDataUser &s, bool isFromFile);
    void writeDirection(quint16 id, const s_ExtMemDataGSMDirection &s, bool isFromFile);
    void writeLoopData(const s_ExtMemDataLoop &s);
    void writeDeviceData(const s_ExtMemDataDevice &s);
    void writeDebugData(const s_ExtMemDataDebug &s);
    void writeDateTime(const u_DateSTM32F4xx &d, const u_TimeSTM32F4xx &t);

    void login(const QString &username, const QString &password);
    // A login on the same link whose session the device ended: what was sent before it is
    // still answered, in order.
    void loginAgain(const QString &username, const QString &password);
    void forgotPassword(const QString &username);
    void reboot();
    void lockPartition(quint8 id);
    void unlockPartition(quint8 id);
    void sendTestSMS(const QString &number, const QString &message);
    void sendSimControl(const s_SimcardControl &s);
    void rssiTestStart(rssiTestMode_t mode, quint16 id, bool state);
    void rssiTestStart(rssiTestMode_t mode, quint16 id);
    void writeFirmware(quint16 id, const QByteArray &data);
    void updateWeb(const QByteArray &data);

    void setBlockStatusReading(bool state);

    void onMessageReceived(const QByteArray &message);
    static QString firmwareUpdateErrorString(e_m_err in_code);

public:
    // Where answer 0xBE leaves the firmware image it carries.
    static QString firmwareReadBackPath();

private:
    static constexpr int loginFieldSize = 64;
    static constexpr int loginBlockSize = 136;
    static constexpr int smsNumberFieldSize = 16;
    static constexpr int errorRecordSize = 6;

    QByteArray header(e_ID_OPER operId, quint16 index16) const;
    bool send(const QByteArray &message);
    // 0 when the message may go, otherwise the code of the refusal it is answered with.
    e_m_err keptBackCode(const QByteArray &message);
    bool writesUnreadBlock(quint8 operation, quint16 id) const;
    // Blocks the whole read never carries, read each on its own.
    static bool comesOnlyOnItsOwn(quint8 readOperation);
    // The device answered the block's read with an empty memory: it holds none to keep.
    void noteBlockHeldEmpty(quint8 readOperation, quint16 id);
    void refuseUnsent(quint8 operation, quint16 id, e_m_err code);
    bool isKeptOffTheLink(quint8 operation) const;
    void onMessageLost(const QByteArray &message, quint64 number);
    void forgetUnreadBlocks();
    void forgetBlocksGoneFromTheRead();
    void noteBlockArrival(quint8 type, quint16 id);
    void endFullRead();
    // The read of the whole configuration brought nothing and never will.
    void abandonFullRead();
    int blocksOfTheRead() const;
    void sendLoginBlock(const QString &username, const QString &password, bool forgotten);
    void sendTakePartition(bool takeOn, quint32 mask);
    void sendFlagged(e_ID_OPER operId, quint16 id, quint32 flag, const void *record, int size);
    void logStep(const QString &text);
    void showStatus(const QString &text);

    // Answer dispatch.
    bool hasPayload(const QByteArray &message, int size);
    template <typename Record> bool take(const QByteArray &message, Record &record);
    // The block when its checksum holds; a broken one is logged, marked unread and not
    // handed on.
    template <typename Record>
    bool takeVerified(quint8 type, quint16 id, const QByteArray &message, Record &record,
                      const QString &brokenText);
    quint16 identifier(const QByteArray &message) const;
    DeviceLayout deviceLayout() const;
    bool isMajorVersion1() const;
    bool isFirmwareOlderThan12() const;
    void dispatch(quint8 type, quint16 id, const QByteArray &message);
    bool dispatchStatus(quint8 type, quint16 id, const QByteArray &message);
    bool dispatchSettings(quint8 type, quint16 id, const QByteArray &message);
    bool dispatchJournalAndFirmware(quint8 type, quint16 id, const QByteArray &message);
    bool dispatchOther(quint8 type, quint16 id, const QByteArray &message);
    void handleSupplyStatus(const QByteArray &message);
    void handleSimCardStatus(quint16 id, const QByteArray &message);
    void handleChannelStatus(const QByteArray &message);
    void handleJournalEntry(quint16 id, const QByteArray &message);
    void handleUpdateStatus(const QByteArray &message);
    void handleFirmwareReadBack(const QByteArray &message);
    void showPopupMessage(const QByteArray &message);
    QString textFrom(const QByteArray &message, int offset, int maxLength = -1) const;

    // Error answers.
    void parseErrorMessage(const quint8 *record);
    void handleJournalReadError(e_m_err code, quint16 id);
    void retryJournalEntry(quint16 id);
    void deliverEmptyJournalEntry(quint16 id);
    void handleOtherOperationError(e_m_err code, const QString &text);
    void routeRefusal(quint8 operation, e_m_err code, quint16 id, const QString &text);
    void countKeepAliveSent();
    void countKeepAliveAnswer();
    void countAnswerOf(quint8 operation, quint16 id);
    void countLostKeepAlive();
    void settleLostKeepAlives();
    void countAnsweredUpTo(quint64 number);
    void forgetUnansweredKeepAlives();
    void checkAnswers();
    void giveUpUnansweredKeepAlives();
    void giveUpWrites(const QList<PendingWrites::Key> &writes, quint64 keepAlivesBefore);
    void onMessageDamaged();

    const int m_operationOffset;
    const int m_identifierOffset;
    const int m_payloadOffset;
    HIDInterface *m_interface = nullptr;
    bool m_blockStatusReading = false;
    std::function<DeviceLayout()> m_layoutSource;
    std::function<bool()> m_mayChange;
    CommandCheck m_commandCheck;
    QHash<quint16, int> m_journalRetries;
    PendingWrites m_pendingWrites;
    qint64 m_lostWriteSentAfter = -1; // of the write the link lost, while it is told
    // Blocks (read operation, identifier) whose last reading failed its checksum.
    QSet<QPair<quint8, quint16>> m_unreadBlocks;
    // The read of the whole configuration. Until one ends whole, a block that did not arrive
    // holds no values of the device's either: a frame the link dropped, a read given up.
    struct FullRead
    {
        bool reading = false;
        bool whole = true;
        int announced = 0;
        // arrived since the read was asked for, and blocks of a kind it never carries
        QSet<QPair<quint8, quint16>> blocks;
        QSet<QPair<quint8, quint16>> inRead; // arrived before the read ended
        bool answered = false;               // something of it came: its progress or a block
        quint64 keepAlivesBefore = 0;        // sent before it was asked for
        bool ended = false;                  // it came to its end, whole or short
    };
    FullRead m_fullRead;
    // The last read as it stood when the current one was asked for: a read that brings nothing
    // leaves what that one brought.
    FullRead m_readBefore;
    PendingWrites::Sender m_sender;
    WriteEchoes m_writeEchoes;
    // Keep-alives handed to an active link, and answers to them, since the program started.
    quint64 m_keepAlivesSent = 0;
    quint64 m_keepAlivesAnswered = 0; // every command sent before this one has its answer
    quint64 m_keepAlivesSettled = 0;  // answered or lost: the next answer is for a later one
    quint64 m_keepAlivesLost = 0;     // lost by the link among those still waiting
    quint64 m_keptOffTheLink = 0;     // writes of a sender a link not active did not take
    quint64 m_refusableWritesSent = 0;
    quint64 m_refusalsTold = 0;
    // Runs while a write waits for its answer.
    QTimer m_answerCheck;
};
