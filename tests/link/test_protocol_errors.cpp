/*
 * Checks how Protocol turns error answers and pop-up messages from the device into signals, log
 * lines and message boxes. Each test builds an error answer with errorAnswer and feeds it to
 * onMessageReceived. It then compares what SignalLog, a ModalRecorder and a spy on Logger::message
 * recorded. The journal tests depend on Protocol remembering failures per entry between answers.
 * The sender tests depend on it remembering, per operation and identifier, which object wrote a
 * block under a SenderScope. init and cleanup give every test function a new Logger and Protocol,
 * so none of this state carries over between tests.
 */
#include "AnswerBuilder.h"
#include "SignalLog.h"

#include "app/Logger.h"
#include "link/Protocol.h"
#include "support/ModalRecorder.h"

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>

using namespace AnswerBuilder;

namespace {
// Builds the error answer under type 0xF0 with identifier 0. The payload is the refused operation,
// a zero byte, then the error code and the identifier, each through le16. For errorAnswer(0x01,
// 75, 0) that is six payload bytes: 0x01, 0x00, the two bytes of 75, then two bytes of 0.
QByteArray errorAnswer(quint8 operation, quint16 code, quint16 id)
{
    QByteArray payload;
    payload.append(char(operation));
    payload.append('\0');
    payload += le16(code) + le16(id);
    return message(0xF0, 0, payload);
}

// Shorthand for the device's text of a code, so expected strings follow the real table instead of
// copying it.
QString text(quint16 code)
{
    return Protocol::firmwareUpdateErrorString(code);
}

// A refusal no sender waits for: it names the operation only.
QString refused(quint8 operation, quint16 code, quint16 id)
{
    // The operation goes in as a decimal number. For example, refused(0x6F, 93, 1) becomes
    // writeRefused(111,93,1,"<describe of 0x6F>","<text of 93>"), which matches the summary
    // SignalLog gives for a writeRefused emission.
    return QStringLiteral("writeRefused(%1,%2,%3,\"%4\",\"%5\")")
        .arg(operation)
        .arg(code)
        .arg(id)
        .arg(PendingWrites::describe(operation), text(code));
}
} // namespace

class TestProtocolErrors : public QObject
{
    Q_OBJECT
private:
    // Recreated in init and deleted in cleanup. The spies in each test watch this instance's
    // message signal.
    Logger *m_logger = nullptr;
    // Created with a null first argument in init, and fed answers directly through
    // onMessageReceived.
    Protocol *m_protocol = nullptr;

    // Keeps only the third argument of each recorded Logger::message emission, the text, so tests
    // can match lines such as "[W]: CRC Error. Journal id: 12".
    QStringList logLines(const QSignalSpy &spy) const
    {
        QStringList lines;
        for (const QList<QVariant> &args : spy)
            lines << args.at(2).toString();
        return lines;
    }

private slots:
    // Registers the types once before any test, so the spies and SignalLog can record signal
    // arguments of those types.
    void initTestCase()
    {
        Logger::registerMetaType();
        Protocol::registerMetaTypes();
    }

    // The Logger is built before the Protocol, and debug output is switched off only while the
    // Protocol is constructed. The empty rule string afterwards lifts the filter again for the
    // test itself.
    void init()
    {
        m_logger = new Logger(this);
        // The size log of every construction would drown the test output.
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
        m_protocol = new Protocol(nullptr, this);
        QLoggingCategory::setFilterRules(QString());
    }

    // Deletes the Protocol before the Logger, the reverse of the order they were built in.
    void cleanup()
    {
        delete m_protocol;
        delete m_logger;
    }

    // The rows cover known codes, a code that shares another code's text, and codes past the end
    // of the table or missing from it. Unknown codes fall back to "Unknow error " plus the code in
    // lowercase hex.
    void errorTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << QString::fromUtf8("Ошибок нет.");
        QTest::newRow("placeholder 1") << 1 << "ERR1";
        QTest::newRow("75 wrong login")
            << 75
            << QString::fromUtf8("Ошибка при попытке авторизации, неверная пара логин/пароль.");
        QTest::newRow("48 shares its text with 49") << 48 << text(49);
        QTest::newRow("98 out of order") << 98 << QString::fromUtf8("Нет ответа на звонок");
        QTest::newRow("116 last of the run") << 116 << QString::fromUtf8("Время ожидания вышло");
        QTest::newRow("2000") << 2000 << QString::fromUtf8("Флешпамять нулевая длинна данных");
        QTest::newRow("3012") << 3012
                              << QString::fromUtf8("Попытка изменения главного администратора");
        QTest::newRow("4015") << 4015 << "CHANNEL_GSM_CALL_NO_ANSWER";
        // 84 is 0x54, so the fallback text ends in 0x54 and not in the decimal value.
        QTest::newRow("84 has no entry") << 84 << "Unknow error 0x54";
        QTest::newRow("117 after the run") << 117 << "Unknow error 0x75";
        QTest::newRow("0x1234") << 0x1234 << "Unknow error 0x1234";
        QTest::newRow("0xffff") << 0xFFFF << "Unknow error 0xffff";
        // 2006 is 0x7d6 and has no entry, although 2000 does.
        QTest::newRow("2006") << 2006 << "Unknow error 0x7d6";
    }

    void errorTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        // The int column is cast back to e_m_err so the lookup gets the same argument type
        // Protocol uses.
        QCOMPARE(Protocol::firmwareUpdateErrorString(e_m_err(code)), text);
    }

    // Each row gives an answer, the expected signal summary in order, the message boxes as
    // kind|title|text, and log lines that must appear among those logged.
    void errorAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QStringList>("expectedSignals");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("lines");

        // Keeps each row to one call. signals_ carries an underscore because signals is a Qt
        // keyword macro.
        const auto row = [](const char *name, const QByteArray &answer, const QStringList &signals_,
                            const QStringList &boxes, const QStringList &lines) {
            QTest::newRow(name) << answer << signals_ << boxes << lines;
        };
        // The login refusal is answered through loginStatus, with no writeRefused, and it is also
        // logged.
        row("login refused", errorAnswer(0x01, 75, 0), {"loginStatus(1,255,0)"}, {},
            {"[E]: Error while operation 0x1: " + text(75)});
        // Another command refused for an ended session is no answer to a login.
        row("session ended", errorAnswer(0x6E, 75, 3), {refused(0x6E, 75, 3), "sessionEnded(110)"},
            {}, {"[E]: Error while operation 0x6e: " + text(75)});
        // A mutex timeout and a decrypt error give no signal, so the entry is asked for again. A
        // CRC error or an empty entry instead hands on a journalEntry with a record.
        row("journal mutex timeout asks again", errorAnswer(0x32, 0x57, 12), {}, {},
            {"[W]: Mutex timeout error. Journal id: 12"});
        row("journal decrypt error asks again", errorAnswer(0x32, 0x53, 12), {}, {},
            {"[W]: Decrypt journal data error. Journal id: 12"});
        row("journal CRC error", errorAnswer(0x32, 0x44, 12), {"journalEntry(12,rec)"}, {},
            {"[W]: CRC Error. Journal id: 12"});
        row("journal entry empty", errorAnswer(0x32, 0x4F, 12), {"journalEntry(12,rec)"}, {},
            {"[W]: Journal event empty. Journal id: 12"});
        // Any other journal code is only logged, with the code appended.
        row("journal other error", errorAnswer(0x32, 5, 12), {}, {},
            {"[W]: Unknown journal read error. Journal id: 12  error code: 5"});
        // A refused write or deletion is handed on once, to be shown with what it was about.
        row("partition settings", errorAnswer(0x6F, 93, 1), {refused(0x6F, 93, 1)}, {}, {});
        row("partition number taken", errorAnswer(0x6F, 94, 1), {refused(0x6F, 94, 1)}, {}, {});
        row("partition name taken", errorAnswer(0x6F, 96, 1), {refused(0x6F, 96, 1)}, {}, {});
        row("partition other", errorAnswer(0x6F, 95, 1), {refused(0x6F, 95, 1)}, {}, {});
        // Codes 30, 26 and 35 only signal the firmware error. Codes 25 and 36 also raise a warning
        // box.
        row("firmware write 30, no box", errorAnswer(0xBF, 30, 0), {"writeFirmwareCodeError(30)"},
            {}, {});
        row("firmware write 26, no box", errorAnswer(0xBF, 26, 0), {"writeFirmwareCodeError(26)"},
            {}, {});
        row("firmware write 35, no box", errorAnswer(0xBF, 35, 0), {"writeFirmwareCodeError(35)"},
            {}, {});
        row("firmware write 25 with box", errorAnswer(0xBF, 25, 0), {"writeFirmwareCodeError(25)"},
            {"warning|Error fw update|" + text(25)}, {});
        row("firmware write 36 with box", errorAnswer(0xBF, 36, 0), {"writeFirmwareCodeError(36)"},
            {"warning|Error fw update|" + text(36)}, {});
        // The search's only answer is its radio block: a refusal is the page's one word on it.
        row("channel search", errorAnswer(0xD6, 78, 0), {"bestChannelSearchRefused(78)"}, {},
            {"[E]: Error while operation 0xd6: " + text(78)});
        // A refused firmware header read is answered with a firmwareVersion for the identifier.
        row("firmware header", errorAnswer(0x34, 81, 16), {"firmwareVersion(16,rec)"}, {}, {});
        // A CRC problem in a user read is only logged, with no signal.
        row("user read CRC", errorAnswer(0x2F, 3000, 2), {}, {},
            {QString::fromUtf8("[E]: Проблема с CRC")});
        row("user write", errorAnswer(0x79, 3004, 2), {refused(0x79, 3004, 2)}, {},
            {"[E]: Error writing user from configuration"});
        row("take on without rights", errorAnswer(0x51, 77, 0), {refused(0x51, 77, 0)}, {},
            {QString::fromUtf8("[E]: Недостаточно прав для совершения данной операции!")});
        row("take off other error", errorAnswer(0x52, 5, 0), {refused(0x52, 5, 0)}, {}, {});
        row("key deletion", errorAnswer(0x96, 78, 4), {refused(0x96, 78, 4)}, {},
            {"[E]: Error while operation 0x96: " + text(78)});
        row("reset", errorAnswer(0x02, 78, 5), {refused(0x02, 78, 5)}, {}, {});
        // The settings-versions refusal has a fixed log line naming the request, whatever the
        // code.
        row("settings versions", errorAnswer(0x54, 100, 0), {}, {},
            {"[E]: Error while _MenuConfigGetSupportedSettingsVersions"});
        // Refusals of the other update operations 0xC0, 0xC1 and 0xC3 are all passed on as
        // writeFirmwareCodeError with the code.
        row("update command", errorAnswer(0xC0, 28, 4), {"writeFirmwareCodeError(28)"}, {}, {});
        row("stop update", errorAnswer(0xC1, 29, 0), {"writeFirmwareCodeError(29)"}, {}, {});
        // A refused erase is the erase's answer: the upload waiting for it ends at once.
        row("erase flash", errorAnswer(0xC2, 2001, 0),
            {"writeFirmwareCodeError(2001)", "flashErased(2001)"}, {}, {});
        row("update status", errorAnswer(0xC3, 61, 0), {"writeFirmwareCodeError(61)"}, {}, {});
        // A refused erase of the debug journal is its answer: the pane waiting for it hears.
        row("debug journal erase", errorAnswer(0xAB, 78, 0), {"debugJournalErased(78)"}, {},
            {"[E]: Error while operation 0xab: " + text(78)});
        // Operation 0x23 with code 76 asks for a login. With code 27 it ends in the firmware and
        // full-read signals instead (see the firmware address row).
        row("password required", errorAnswer(0x23, 76, 0), {"loginRequired(-1)"}, {},
            {QString::fromUtf8("[E]: Требуется ввод пароля")});
        row("access level", errorAnswer(0x74, 77, 0), {refused(0x74, 77, 0)}, {},
            {QString::fromUtf8("[E]: Недостаточно прав для совершения данной операции!")});
        // A refused enrolment closes it for every page and is told by the page that asked.
        row("coordinator off", errorAnswer(0xB4, 80, 0),
            {"addSensorsStatus(false)", "enrolmentRefused(80)"}, {},
            {QString::fromUtf8("[E]: Ошибка возникает при попытке отправки команд в выключенный "
                               "координатор (например команду разрешения конфигурирования "
                               "датчиков)")});
        row("radio device limit", errorAnswer(0xB4, 90, 0),
            {"addSensorsStatus(false)", "enrolmentRefused(90)"}, {},
            {QString::fromUtf8("[E]: Ошибка достигнуто максимальное количество датчиков")});
        // The same operation as the password row, with a different code, takes another branch.
        row("firmware address", errorAnswer(0x23, 27, 0),
            {"writeFirmwareCodeError(27)", "fullReadRefused(27)"}, {}, {"[E]: " + text(27)});
        // Code 104 on operation 0x2B is logged twice, once in the generic form and once as the
        // text alone, and it emits memEmptyError with the text.
        row("settings memory empty", errorAnswer(0x2B, 104, 0),
            {"memEmptyError(\"" + text(104) + "\")"}, {},
            {"[E]: Error while operation 0x2b: " + text(104), "[E]: " + text(104)});
        // A key's read answered with an empty slot: the device holds no key there.
        row("empty key slot", errorAnswer(0x27, 104, 5), {"iButtonDelete(5)"}, {},
            {"[E]: Error while operation 0x27: " + text(104)});
        // The same for a user's and a radio device's slot.
        row("empty user slot", errorAnswer(0x2F, 104, 6), {"userSlotEmpty(6)"}, {},
            {"[E]: Error while operation 0x2f: " + text(104)});
        row("empty radio device slot", errorAnswer(0x24, 104, 7), {"sensorDelete(7)"}, {},
            {"[E]: Error while operation 0x24: " + text(104)});
        // Any other refusal of a key's read is told as any command's is.
        row("key read, session ended", errorAnswer(0x27, 75, 5), {"sessionEnded(39)"}, {},
            {"[E]: Error while operation 0x27: " + text(75)});
        // The fallback text is used both in the generic line and in the standalone one.
        row("unknown code", errorAnswer(0x6E, 84, 3), {refused(0x6E, 84, 3)}, {},
            {"[E]: Error while operation 0x6e: Unknow error 0x54", "[E]: Unknow error 0x54"});
    }

    // SignalLog and the spy are created after init, so they only see what this one answer causes.
    void errorAnswers()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QStringList, expectedSignals);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, lines);
        // Records every box that would be shown, so no modal dialog blocks the test.
        ModalRecorder modals;
        SignalLog log(m_protocol);
        QSignalSpy spy(m_logger, &Logger::message);

        m_protocol->onMessageReceived(answer);

        QCOMPARE(log.summary(), expectedSignals);
        QStringList shown;
        for (const ModalAnswerer::Request &request : modals.seen)
            shown << request.kind + '|' + request.title + '|' + request.text;
        QCOMPARE(shown, boxes);
        const QStringList logged = logLines(spy);
        // The logged lines need only contain each expected line. Extra lines are allowed.
        for (const QString &line : lines)
            QVERIFY2(logged.contains(line), qPrintable(logged.join('\n')));
        // When the first signal carries a record as its last argument, that record must be all
        // zero bytes, whatever its length.
        if (!log.entries.isEmpty() &&
            SignalLog::isRecord(log.entries.first().args.last().userType()))
            QCOMPARE(log.firstRecord(), QByteArray(log.firstRecord().size(), '\0'));
    }

    // An empty cell ends every full journal read: it is logged, but no error reaches the
    // status bar; a damaged entry still does.
    void journalEndIsNoError_data()
    {
        // 0x4F is the empty-cell code and 0x44 the CRC code, as in the journal rows of
        // errorAnswers.
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("error");
        QTest::newRow("empty cell") << 0x4F << false;
        QTest::newRow("CRC error") << 0x44 << true;
    }
    void journalEndIsNoError()
    {
        QFETCH(int, code);
        QFETCH(bool, error);
        // Only lines logged by this one answer are looked at.
        QSignalSpy spy(m_logger, &Logger::message);
        m_protocol->onMessageReceived(errorAnswer(0x32, quint16(code), 12));
        const QStringList logged = logLines(spy);
        // Both codes must log something; the difference is only whether an "[E]" line appears.
        QVERIFY(!logged.isEmpty());
        // An error is any line starting with "[E]". Warnings "[W]" do not count.
        const bool anError = std::any_of(logged.cbegin(), logged.cend(), [](const QString &line) {
            return line.startsWith(QLatin1String("[E]"));
        });
        QVERIFY2(anError == error, qPrintable(logged.join('\n')));
    }

    // A refusal reaches the object that sent that operation for that identifier, once; a
    // later write of the same block without a sender leaves nobody to tell.
    void refusalsReachTheirSender()
    {
        // Two separate senders, so the test can tell whose refusal reached whom.
        QObject partitionOne;
        QObject partitionTwo;
        QList<QPair<QObject *, quint16>> told;
        // Builds a sender entry whose onRefused callback appends the object and the refusal code
        // to told. A null object gets an empty name.
        const auto sender = [&told](QObject *object) {
            PendingWrites::Sender entry;
            entry.object = object;
            entry.name = object == nullptr ? QString() : QStringLiteral("Office");
            entry.onRefused = [&told, object](const WriteRefusal &refusal) {
                told.append({object, refusal.code});
            };
            return entry;
        };
        // The block's contents do not matter; only the operation and identifier of each write are
        // matched.
        const s_ExtMemDataPartition block{};
        {
            // The sender applies only while this scope lives. After the scope closes, the pending
            // write keeps partitionOne as its sender.
            const Protocol::SenderScope scope(m_protocol, sender(&partitionOne));
            m_protocol->writePartitionData(1, block);
        }
        {
            const Protocol::SenderScope scope(m_protocol, sender(&partitionTwo));
            m_protocol->writePartitionData(2, block);
            // Written in the same scope as partition 2, so the output write with identifier 1
            // belongs to partitionTwo, not to partitionOne's partition 1.
            m_protocol->writeOutputData(1, s_ExtMemDataOutput{});
        }
        SignalLog log(m_protocol);
        // Operation 0x70 with identifier 1 is matched to the output write, so partitionTwo hears
        // 78 although partitionOne wrote partition 1.
        m_protocol->onMessageReceived(errorAnswer(0x70, 78, 1));
        m_protocol->onMessageReceived(errorAnswer(0x6F, 96, 2));
        // The repeated refusal finds no sender left, so told gains nothing from it.
        m_protocol->onMessageReceived(errorAnswer(0x6F, 96, 2));
        m_protocol->onMessageReceived(errorAnswer(0x6F, 93, 1));
        // Three callbacks, in arrival order. The duplicate refusal for partition 2 is missing.
        QCOMPARE(told, (QList<QPair<QObject *, quint16>>{
                           {&partitionTwo, 78}, {&partitionTwo, 96}, {&partitionOne, 93}}));
        // Entry 1 is the first refusal for partition 2. Its description is describe(0x6F) followed
        // by a space and the sender's name in quotes.
        QCOMPARE(log.summary().value(1),
                 QStringLiteral("writeRefused(111,96,2,\"%1 \"Office\"\",\"%2\")")
                     .arg(PendingWrites::describe(0x6F), text(96)));

        // Written again outside any sender: the old sender is not told.
        {
            const Protocol::SenderScope scope(m_protocol, sender(&partitionOne));
            m_protocol->writePartitionData(1, block);
        }
        // This write outside any scope replaces partitionOne's pending write, so the refusal after
        // it has no sender to call.
        m_protocol->writePartitionData(1, block);
        m_protocol->onMessageReceived(errorAnswer(0x6F, 93, 1));
        // Still 3: the refusal after the unscoped write reached no callback.
        QCOMPARE(told.size(), 3);
    }

    // A device that keeps failing an entry gets a bounded number of requests; then the
    // entry is handed on as unreadable, as for the other journal failures.
    void journalRetriesAreBounded()
    {
        // The first journalRetryLimit failures alternate between mutex timeout (even attempts) and
        // decrypt error (odd attempts), so both codes add to the same count for entry 12.
        SignalLog log(m_protocol);
        QSignalSpy spy(m_logger, &Logger::message);
        for (int attempt = 0; attempt < Protocol::journalRetryLimit; ++attempt) {
            m_protocol->onMessageReceived(errorAnswer(0x32, attempt % 2 ? 0x53 : 0x57, 12));
            // Below the limit nothing is handed on; each failure only leads to another request.
            QVERIFY(log.entries.isEmpty());
        }
        // One failure past the limit makes the entry count as unreadable.
        m_protocol->onMessageReceived(errorAnswer(0x32, 0x57, 12));
        QCOMPARE(log.summary(), QStringList{"journalEntry(12,rec)"});
        // The unreadable entry is passed on as 256 zero bytes.
        QCOMPARE(log.firstRecord(), QByteArray(256, '\0'));
        // The warning names the entry and gives the attempt count as 3.
        QVERIFY(logLines(spy).contains("[W]: Journal entry 12 still unreadable after 3 attempts"));

        // The count starts afresh for the next failure of the same entry.
        log.clear();
        // After the entry was handed on its count is cleared, so one new failure is again only
        // retried.
        m_protocol->onMessageReceived(errorAnswer(0x32, 0x57, 12));
        QVERIFY(log.entries.isEmpty());
    }

    // A good answer for an entry clears its failure count, so another journalRetryLimit failures
    // stay below the limit.
    void journalRetryCountResetByAGoodEntry()
    {
        SignalLog log(m_protocol);
        for (int attempt = 0; attempt < Protocol::journalRetryLimit; ++attempt)
            m_protocol->onMessageReceived(errorAnswer(0x32, 0x57, 7));
        // A real journal record for entry 7, sealed with sealed(256, 244), between two runs of
        // failures.
        m_protocol->onMessageReceived(message(0x32, 7, sealed(256, 244)));
        log.clear();
        for (int attempt = 0; attempt < Protocol::journalRetryLimit; ++attempt)
            m_protocol->onMessageReceived(errorAnswer(0x32, 0x57, 7));
        QVERIFY(log.entries.isEmpty());
        // Other entries keep counts of their own.
        m_protocol->onMessageReceived(errorAnswer(0x32, 0x57, 8));
        QVERIFY(log.entries.isEmpty());
    }

    // Pop-up messages use type 0x4C. The identifier chooses the kind and the box title: 0 for
    // simple text, 1 for a balance answer, anything else for unknown.
    void popUpMessages_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // The first two payload bytes are skipped and the text stops at the first zero byte, so
        // "junk" is dropped. The payload is 2 + 5 + 1 + 4 = 12 bytes.
        QTest::newRow("simple text") << message(0x4C, 0, QByteArray("\x01\x02Hello\0junk", 12))
                                     << "Pop-up Usb message simple text"
                                     << "Hello";
        QTest::newRow("balance") << message(0x4C, 1,
                                            QByteArray("..") +
                                                QString::fromUtf8("Баланс 12 р").toUtf8() +
                                                QByteArray(1, '\0'))
                                 << "Balance request answer" << QString::fromUtf8("Баланс 12 р");
        // With no zero byte, the text runs to the end of the message.
        QTest::newRow("unknown kind, text to the message end")
            << message(0x4C, 7, QByteArray("..no end")) << "Unknown pop-up Usb message"
            << "no end";
        // A one-byte payload has nothing after the two skipped bytes, so the box text is empty.
        QTest::newRow("no text at all")
            << message(0x4C, 0, QByteArray("x")) << "Pop-up Usb message simple text"
            << "";
    }

    // Each pop-up gives exactly one warning box with the expected title and text.
    void popUpMessages()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, title);
        QFETCH(QString, text);
        ModalRecorder modals;
        m_protocol->onMessageReceived(answer);
        QCOMPARE(modals.seen.size(), 1);
        QCOMPARE(modals.seen.first().kind, QString("warning"));
        QCOMPARE(modals.seen.first().title, title);
        QCOMPARE(modals.seen.first().text, text);
    }
};

// Generates a main that runs this class under a QApplication, which the box recording may need.
QTEST_MAIN(TestProtocolErrors)
#include "test_protocol_errors.moc"
