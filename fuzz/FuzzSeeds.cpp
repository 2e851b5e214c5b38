// Writes the fuzz targets' seed corpora and dictionaries from real data: the messages the
// simulated communicator sends while the program logs in and reads its settings (and the
// journals, status and realtime values it reports), the configuration file the program
// writes of that device, and the containers, settings and datagrams the program reads.
// Usage: fuzz-seeds FUZZ_FOLDER  (writes FUZZ_FOLDER/corpus/NAME/ and FUZZ_FOLDER/dict/)
#include "FuzzSupport.h"

#include "app/ConfigFile.h"
#include "app/FileChooser.h"
#include "app/LoginWidget.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/Ui_MainWindow.h"
#include "link/Crc.h"
#include "link/HIDInterface.h"
#include "link/HIDWriter.h"
#include "link/Protocol.h"
#include "pages/reporting/DirectionSettings.h"
#include "pages/users/IButtonModel.h"
#include "sim/DmiaWriter.h"
#include "sim/SimCommunicator.h"
#include "sim/SimFirmware.h"
#include "sim/SimJournal.h"
#include "update/OnlineUpdateWidget.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstdio>

namespace {
// Set once by main from the only argument before any writer runs; every corpus and dictionary path
// below is built under it.
QString s_root;

// Names each seed after the first 16 hex digits of its SHA-1, so the same bytes written twice land
// in one file instead of two, and seeds that differ only in a leading mode byte still get separate
// files; a file that fails to open drops its seed silently.
void writeSeed(const QString &target, const QByteArray &bytes)
{
    const QString folder = s_root + QStringLiteral("/corpus/") + target;
    QDir().mkpath(folder);
    const QString name = QString::fromLatin1(
        QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(16));
    QFile file(folder + QLatin1Char('/') + name);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// Writes one double-quoted token per line, escaping embedded quotes with a backslash, into
// FOLDER/dict/TARGET.dict, replacing any earlier file of that name.
void writeDictionary(const QString &target, const QSet<QString> &words)
{
    QDir().mkpath(s_root + QStringLiteral("/dict"));
    QStringList lines;
    for (const QString &word : words)
        lines.append(QStringLiteral("\"%1\"").arg(
            QString(word).replace(QLatin1Char('"'), QStringLiteral("\\\""))));
    // Sorting keeps the file the same from run to run, since QSet gives no fixed order; the JSON
    // tokens are appended after the sort, so they always close the list.
    lines.sort();
    // Tokens of JSON itself, so the fuzzer builds objects and lists around the keys.
    lines << QStringLiteral("\"{\"") << QStringLiteral("\"}\"") << QStringLiteral("\"[\"")
          << QStringLiteral("\"]\"") << QStringLiteral("\":\"") << QStringLiteral("\",\"")
          << QStringLiteral("\"\\\"\"") << QStringLiteral("\"true\"") << QStringLiteral("\"false\"")
          << QStringLiteral("\"null\"");
    QFile file(s_root + QStringLiteral("/dict/") + target + QStringLiteral(".dict"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
}

// Walks the value recursively: objects add each key and descend into its value, arrays descend
// into each element, and scalars add nothing, so {"a":[{"b":1}]} yields a and b.
void collectKeys(const QJsonValue &value, QSet<QString> &keys)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            keys.insert(it.key());
            collectKeys(it.value(), keys);
        }
    } else if (value.isArray()) {
        for (const QJsonValue &element : value.toArray())
            collectKeys(element, keys);
    }
}

// Compact JSON of an array or object; any other value goes through toObject, which gives an empty
// object and so "{}".
QByteArray json(const QJsonValue &value)
{
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

// The messages the device sends for the program's reads, besides those of the log-in.
QList<QByteArray> recordedMessages(Fuzz::Program &program)
{
    // Starts from the messages recorded while the program logged in.
    QList<QByteArray> messages = program.startupMessages();
    // The lambda holds messages by reference, so it must be disconnected before this function
    // returns; the disconnect after the wait does that.
    const QMetaObject::Connection recording =
        QObject::connect(program.overmind()->hidInterface(), &HIDInterface::messageReceived,
                         [&messages](const QByteArray &message) { messages.append(message); });
    Protocol *protocol = program.protocol();
    // These requests only go out here; their answers arrive through the event loop during the wait
    // below.
    protocol->readJournalTail();
    protocol->readJournal(0);
    protocol->readJournal(1);
    protocol->readDebugJournal(0);
    protocol->readFirmwareVersion(0);
    protocol->readGSMStatus();
    protocol->readWirelessStatus();
    protocol->sendToDevice(_MenuDataReadSupplyStatus);
    protocol->sendToDevice(_MenuDataReadDeviceStatus);
    // Runs the event loop for three seconds so the simulated device answers; anything arriving
    // later is not recorded.
    QTest::qWait(3000);
    QObject::disconnect(recording);
    // What the device reports on its own.
    messages += SimJournal::realtimeTitles();
    messages.append(SimJournal::realtimeTypes());
    messages.append(SimJournal::realtimeValues(1));
    // Only the first four debug entries, each wrapped as a debug-journal answer.
    for (const QByteArray &entry : SimJournal::of(program.device())->debugEntries().mid(0, 4))
        messages.append(SimCommunicator::message(_MenuDataReadDebugJournal, 0, entry));
    // Supported settings versions: version 1 of every block kind, as the program reads them,
    // then the same with one kind the program cannot read.
    s_SettingsVersions versions = {};
    // Zero-initialised, then index 1 of every kind set to 1 before the first answer is built.
    for (auto &kind : versions.versions)
        kind[1] = 1;
    // Captures versions by reference, so each call serialises its current contents; the second
    // call below sees the raised entry.
    const auto versionsAnswer = [&versions] {
        return SimCommunicator::message(
            _MenuConfigGetSupportedSettingsVersions, 0,
            QByteArray(reinterpret_cast<const char *>(&versions), int(sizeof(versions))));
    };
    messages.append(versionsAnswer());
    versions.versions[3][1] = 2;
    messages.append(versionsAnswer());
    messages.append(SimCommunicator::message(_UsbLogin, 0, QByteArray("\x01\x03", 2)));
    messages.append(SimCommunicator::message(_UsbLogout, 0));
    messages.append(SimCommunicator::message(_MenuConfigDeleteSensor, 3));
    // Answers the device sends on its own or to requests the read above does not make.
    messages.append(SimCommunicator::message(_MenuConfigEnableSensorAdding, 1));
    messages.append(SimCommunicator::message(_MenuConfigEnableSensorAdding, 0));
    messages.append(SimCommunicator::message(_SendRequestExtendLogout, 0));
    messages.append(
        SimCommunicator::message(_UsbPopupMessage, 1, QByteArray(2, '\0') + "Balance: 10"));
    messages.append(SimCommunicator::message(_UsbCurrentFwCommitNum, 0, QByteArray("1a2b3c4d")));
    messages.append(SimCommunicator::message(_UsbDeviceText, 0, QByteArray("boot")));
    messages.append(SimCommunicator::message(_UsbBrokenPacket, 0));
    messages.append(SimCommunicator::message(_MenuConfigDeleteIButton, 2));
    messages.append(
        SimCommunicator::errorAnswer(_MenuDataReadJournal, SimJournal::ErrEmptyCell, 7));
    return messages;
}

// Ticks the first row holding a loaded container and runs its update on the page.
void runUpdate(OnlineUpdateWidget *page, QStandardItemModel *model, int waitMs)
{
    // Only the first row whose loaded column holds text is used; if no row qualifies, nothing is
    // checked and no time is waited.
    for (int row = 0; row < model->rowCount(); ++row) {
        const QStandardItem *loaded = model->item(row, OnlineUpdateWidget::LoadedColumn);
        if (!loaded || loaded->text().isEmpty())
            continue;
        model->item(row, 0)->setCheckState(Qt::Checked);
        page->onUpdateClicked();
        // Waits with the event loop running, so the update's exchange with the simulated device
        // proceeds meanwhile.
        QTest::qWait(waitMs);
        return;
    }
}

// The messages of a whole radio-device update and of a communicator part's upload and
// install, the device's read-back of what it was written and its refusals of each step.
QList<QByteArray> recordedUpdateMessages(Fuzz::Program &program)
{
    QList<QByteArray> messages;
    // The journal read started before goes on meanwhile; its refusals are left out.
    const QMetaObject::Connection recording =
        QObject::connect(program.overmind()->hidInterface(), &HIDInterface::messageReceived,
                         [&messages](const QByteArray &message) {
                             // Recognises an error answer whose fourth byte names the journal
                             // read; the size check keeps at(3) within the message.
                             const bool journalRefusal =
                                 quint8(message.at(0)) == _UsbErrorAnswer && message.size() > 3 &&
                                 quint8(message.at(3)) == _MenuDataReadJournal;
                             if (!journalRefusal)
                                 messages.append(message);
                         });
    OnlineUpdateWidget *page = program.window()->form()->onlineUpdateWidget;
    // The temporary folder and the containers in it are removed when this function returns, so the
    // update has to run inside it.
    QTemporaryDir folder;
    const QStringList files = SimFirmware::writeFittingContainers(folder.path());
    // The page's file request is answered with the containers just written; clearing the handler
    // afterwards leaves no canned answer for later code.
    FileChooser::setHandler([files](const FileChooser::Request &) { return files; });
    page->openFirmwareFile();
    FileChooser::clearHandler();
    // The radio device's check of its version comes a few seconds after its last report.
    runUpdate(page, page->deviceModel(), 9000);
    runUpdate(page, page->partsModel(), 4000);
    QObject::disconnect(recording);
    // If anything was written, the first firmware write's bytes past its first three, at most
    // 2048, are sent back as a read answer.
    const QList<QByteArray> writes = program.device().commandsOf(_FwWrite);
    if (!writes.isEmpty())
        messages.append(SimCommunicator::message(_FwRead, 0, writes.first().mid(3, 2048)));
    // Refusals of each update step, built directly rather than recorded.
    messages.append(SimCommunicator::errorAnswer(_FwWrite, 27, 0));
    messages.append(SimCommunicator::errorAnswer(_FwWrite, 25, 3));
    messages.append(SimCommunicator::errorAnswer(_FwUpdate, 31, 9));
    messages.append(SimCommunicator::errorAnswer(_FwEraseFlash, 5, 0));
    messages.append(SimCommunicator::errorAnswer(_MenuConfigReadFwHeader, 5, 13));
    return messages;
}

// For each answer target, only messages whose first byte is among the target's operations are
// used.
void writeAnswerSeeds(const QList<QByteArray> &messages)
{
    for (const QString &target : Fuzz::answerTargets()) {
        const QVector<quint8> &operations = Fuzz::operationsOf(target);
        // Targets whose first byte chooses a mode before the answers.
        const bool led = target == QLatin1String("comms_answers") ||
                         target == QLatin1String("device_settings") ||
                         target == QLatin1String("direction_answers") ||
                         target == QLatin1String("update_answers");
        // mixed gathers several answers into one seed, capped at 16 answers.
        QByteArray mixed;
        int mixedCount = 0;
        QHash<quint8, int> perOperation;
        for (const QByteArray &message : messages) {
            const quint8 operation = quint8(message.at(0));
            if (!operations.contains(operation))
                continue;
            const QByteArray answer = Fuzz::encodeAnswer(message, operations);
            // The post-increment allows three single seeds per operation and the mixed seed takes
            // the first two: the first message of an operation counts 1 and goes to both, the
            // second counts 2 and goes to both, the third counts 3 and goes only to a single seed,
            // the fourth is skipped.
            if (perOperation[operation]++ < 3)
                writeSeed(target, (led ? QByteArray(1, '\0') : QByteArray()) + answer);
            if (mixedCount < 16 && perOperation[operation] <= 2) {
                mixed += answer;
                ++mixedCount;
            }
        }
        if (!mixed.isEmpty())
            writeSeed(target, (led ? QByteArray(1, '\0') : QByteArray()) + mixed);
    }
    // The protocol's own target: layout 1.4, execution 0, then one raw message.
    QSet<quint8> seen;
    // One protocol seed per distinct first byte, taken from the first message carrying it.
    for (const QByteArray &message : messages)
        if (!seen.contains(quint8(message.at(0)))) {
            seen.insert(quint8(message.at(0)));
            writeSeed(QStringLiteral("protocol"), QByteArray("\x04\x01\x00", 3) + message);
        }
    // Reassembly: messages cut into reports by the writer, and those reports as they are.
    for (const QByteArray &message : messages.mid(0, 6)) {
        writeSeed(QStringLiteral("reassembly"), QByteArray("\x00\x3b\x01", 3) + message);
        QByteArray framed = message;
        // Appends the CRC before splitting, so the reports carry the same framing the writer
        // sends.
        crc16Append(framed);
        QByteArray reports(1, '\x01');
        for (QByteArray report : HIDWriter::split(framed, 1, HIDWriter::MaxPayloadSize)) {
            // Each piece is padded with zero bytes to the full report size and preceded by its
            // length byte, which after padding is always the report size.
            report.append(QByteArray(HIDWriter::ReportSize - report.size(), '\0'));
            reports += char(report.size()) + report;
        }
        writeSeed(QStringLiteral("reassembly"), reports);
    }
    // Radio device reports, blocks and status for the targets that build a device from them.
    QHash<quint16, QByteArray> blocks;
    QHash<quint16, QByteArray> statuses;
    // Bytes 1 and 2 are read as a little-endian id; a later message for the same id replaces an
    // earlier one.
    for (const QByteArray &message : messages) {
        const quint16 id = qFromLittleEndian<quint16>(message.constData() + 1);
        if (quint8(message.at(0)) == _MenuConfigReadSensor)
            blocks.insert(id, message.mid(3));
        else if (quint8(message.at(0)) == _MenuDataReadSensorStatus)
            statuses.insert(id, message.mid(3));
    }
    // Offsets into a full sensor report, used to cut out its settings and the status that follows
    // them.
    const int settingsAt = int(offsetof(s_FullSensorData, settings));
    const int settingsAndStatus = int(sizeof(s_SensorSettings) + sizeof(s_SensorIntData));
    int reports = 0;
    for (const QByteArray &message : messages) {
        // At most eight full-sensor reports are used; reports counts from 1 to 8 and leads each
        // seed as its first byte.
        if (quint8(message.at(0)) != _MenuDataReadFullSensorData || reports >= 8)
            continue;
        ++reports;
        const quint16 id = qFromLittleEndian<quint16>(message.constData() + 1);
        const QByteArray report = message.mid(3);
        // The device type is read from the settings inside the report, at the bType field.
        const char type = report.at(settingsAt + int(offsetof(s_SensorSettings, bType)));
        writeSeed(QStringLiteral("control_groups"), QByteArray(1, char(reports)) + report);
        writeSeed(QStringLiteral("counter_valve_tree"),
                  QByteArray(1, char(reports)) + report.mid(settingsAt, settingsAndStatus));
        // The parameter tree seed leads with the type byte and a zero byte instead of the count.
        writeSeed(QStringLiteral("parameter_tree"),
                  QByteArray(1, type) + '\0' + report.mid(settingsAt, settingsAndStatus));
        // Written only when a block and a status were both recorded for this id.
        if (blocks.contains(id) && statuses.contains(id))
            writeSeed(QStringLiteral("device_panels"),
                      QByteArray(1, char(reports)) + blocks.value(id) + statuses.value(id));
        // char(id) keeps only the id's low byte.
        writeSeed(QStringLiteral("partition_drop"), QByteArray(1, char(reports)) + char(id));
    }
}

// A whole update's answers in the order they came, for each of the page's starting points.
void writeUpdateSeeds(const QList<QByteArray> &messages)
{
    // Every matching update answer, in arrival order, is encoded into a single run.
    const QString target = QStringLiteral("update_answers");
    const QVector<quint8> &operations = Fuzz::operationsOf(target);
    QByteArray run;
    for (const QByteArray &message : messages)
        if (operations.contains(quint8(message.at(0))))
            run += Fuzz::encodeAnswer(message, operations);
    // The same run under leading bytes 0, 1 and 2, giving three seed files with different hashes.
    for (char scenario : {'\0', '\1', '\2'})
        writeSeed(target, QByteArray(1, scenario) + run);
}

void writeFileSeeds(Fuzz::Program &program)
{
    Overmind *overmind = program.overmind();
    ConfigFile file;
    // The document is read back after writeHeader, so whole holds whatever the header step added.
    file.setObject(overmind->settingsJson());
    file.writeHeader();
    const QJsonObject document = file.object();
    const QByteArray whole = json(document);

    QSet<QString> allKeys;
    collectKeys(document, allKeys);
    // Collects the section names themselves plus every key nested under them; a section missing
    // from the document adds only its name.
    auto sectionKeys = [&document](const QStringList &sections) {
        QSet<QString> keys(sections.cbegin(), sections.cend());
        for (const QString &section : sections)
            collectKeys(document.value(section), keys);
        return keys;
    };

    // The whole file twice, once behind each mode byte 0 and 1.
    writeSeed(QStringLiteral("config_file"), QByteArray(1, '\0') + whole);
    writeSeed(QStringLiteral("config_file"), QByteArray(1, '\1') + whole);
    writeDictionary(QStringLiteral("config_file"), allKeys);

    // Key sets for the narrower targets are built only from the listed sections, while their seeds
    // still hold the whole document.
    const QStringList radio = {QStringLiteral("Partition"), QStringLiteral("Sensors"),
                               QStringLiteral("Loop"), QStringLiteral("Output")};
    for (char mode : {'\0', '\1'})
        writeSeed(QStringLiteral("partition_sections"), QByteArray(1, mode) + whole);
    writeDictionary(QStringLiteral("partition_sections"), sectionKeys(radio));

    const QStringList comms = {QStringLiteral("Ethernet"), QStringLiteral("GSM"),
                               QStringLiteral("Wireless")};
    writeSeed(QStringLiteral("comms_sections"), QByteArray(1, '\0') + whole);
    writeDictionary(QStringLiteral("comms_sections"), sectionKeys(comms));

    writeSeed(QStringLiteral("users_section"), QByteArray(1, '\0') + whole);
    writeDictionary(QStringLiteral("users_section"), sectionKeys({QStringLiteral("Users")}));

    const QString directions = overmind->directionSettings()->jsonKey();
    // Only the directions section, stored under the key that DirectionSettings reports, goes into
    // this seed.
    writeSeed(QStringLiteral("directions_sections"),
              QByteArray(1, '\0') + json(document.value(directions)));
    writeDictionary(QStringLiteral("directions_sections"), sectionKeys({directions}));

    // The iButton section is looked up under the key that the model reports, then written behind
    // each form byte 0 and 1.
    const QString keys = overmind->iButtonModel()->jsonKey();
    for (char form : {'\0', '\1'})
        writeSeed(QStringLiteral("ibutton_section"),
                  QByteArray(1, form) + json(document.value(keys)));
    writeDictionary(QStringLiteral("ibutton_section"), sectionKeys({keys}));

    writeSeed(QStringLiteral("device_settings"), QByteArray(1, '\2') + whole);
    writeDictionary(QStringLiteral("device_settings"), allKeys);

    // The online firmware service: a firmware list and a container.
    const QByteArray list =
        R"([{"url":"fw/core.dmia","type":"Korvel-GSM R","hardware":"2.1","firmware":"1.5",)"
        R"("time":"2026-01-01T00:00:00"}])";
    writeSeed(QStringLiteral("firmware_service"), QByteArray(1, '\0') + list);
    // The container's blocks come from DmiaWriter::image; the same container seeds both this
    // target and the dmia target.
    DmiaWriter container;
    container.blocks = DmiaWriter::image(0x08000000, 512);
    writeSeed(QStringLiteral("firmware_service"), QByteArray(1, '\1') + container.container());
    writeDictionary(QStringLiteral("firmware_service"),
                    {QStringLiteral("url"), QStringLiteral("type"), QStringLiteral("hardware"),
                     QStringLiteral("firmware"), QStringLiteral("time")});
    writeSeed(QStringLiteral("dmia"), container.container());
    // Two copies of the container joined by an end marker line.
    writeSeed(QStringLiteral("dmia"),
              container.container() + "\n---END_OF_DMIA---\n" + container.container());
}

// Builds one record as a key byte, a type byte, the value length as two little-endian bytes, then
// the value; setting(3, 0, "3") gives 03 00 01 00 33. The length is cast to quint16, so it matches
// only for values shorter than 65536 bytes.
QByteArray setting(quint8 key, quint8 type, const QByteArray &value)
{
    QByteArray bytes;
    bytes.append(char(key));
    bytes.append(char(type));
    QByteArray length(2, '\0');
    qToLittleEndian(quint16(value.size()), length.data());
    return bytes + length + value;
}

void writeSettingsSeeds(Fuzz::Program &program)
{
    // Keys as numbered by the target.
    enum
    {
        History = 0,
        Geometry = 1,
        State = 2,
        Level = 3,
        LastLogin = 6,
        Password = 7,
        Remember = 8,
        ProxyOn = 10,
        ProxyHost = 12
    };
    QByteArray history;
    {
        QDataStream stream(&history, QIODevice::WriteOnly);
        stream << QStringList{QStringLiteral("0x23"), QStringLiteral("0x0E 1")};
    }
    MainWindow *window = program.window();
    writeSeed(QStringLiteral("settings_values"), setting(History, 0, history));
    // Geometry and state carry the window's own saved bytes, written with type 1.
    writeSeed(QStringLiteral("settings_values"), setting(Geometry, 1, window->saveGeometry()) +
                                                     setting(State, 1, window->saveState()) +
                                                     setting(Level, 0, "3"));
    writeSeed(
        QStringLiteral("settings_values"),
        setting(Remember, 0, "true") + setting(LastLogin, 0, "admin") +
            setting(
                Password, 0,
                LoginWidget::encrypt(QStringLiteral("secret"), QStringLiteral("admin")).toUtf8()));
    writeSeed(QStringLiteral("settings_values"),
              setting(ProxyOn, 0, "1") + setting(ProxyHost, 0, "127.0.0.1"));

    // The lengths are given explicitly because most datagrams begin with a zero byte, which the
    // char-pointer constructor alone would stop at.
    for (const QByteArray &datagram :
         {QByteArray("\x00ping", 5), QByteArray("\x00message Hello", 14),
          QByteArray("\x01message \xd0\x9f\xd1\x80\xd0\xb8", 14), QByteArray("\x02close", 6),
          QByteArray("\x02ping", 5)})
        writeSeed(QStringLiteral("udp_commands"), datagram);
}
} // namespace

// Exactly one argument is required. The recordings run in order on the one shared program, and the
// update recording relies on the journal read that the first recording started; answer seeds take
// both lists, update seeds only the second.
int main(int argc, char **argv)
{
    // A wrong argument count prints the usage and exits with 2 before anything is written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FUZZ_FOLDER\n", argv[0]);
        return 2;
    }
    s_root = QString::fromLocal8Bit(argv[1]);
    Fuzz::Program &program = Fuzz::Program::instance();
    const QList<QByteArray> messages = recordedMessages(program);
    const QList<QByteArray> updateMessages = recordedUpdateMessages(program);
    writeAnswerSeeds(messages + updateMessages);
    writeUpdateSeeds(updateMessages);
    writeFileSeeds(program);
    writeSettingsSeeds(program);
    std::printf("seeds written to %s\n", argv[1]);
    return 0;
}
