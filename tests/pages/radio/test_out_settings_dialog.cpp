/*
 * Tests the output settings window (OutSettingsWidget) against a simulated device that the
 * controller fixture links to the model's local outputs. Each test builds a record with junkRecord
 * and opens it in a Window. It then edits the name, the mode or a preset, clicks Save or Cancel,
 * and reads the 0x70 writes the communicator recorded. Byte checks follow one layout: the name at
 * 0..63, its CRC at 64, the 96-byte mode block at 72 with Mode at 72+88, the two versions at 1018
 * and the record CRC at 1020. The ModalRecorder made in init() records message boxes, so tests
 * count warnings instead of being blocked by them.
 */
#include "OutputFixtures.h"

#include "RadioLink.h"
#include "app/ContentAwareLineEdit.h"
#include "app/Overmind.h"
#include "link/Crc.h"
#include "link/Protocol.h"
#include "pages/radio/MaskEditWidget.h"
#include "pages/radio/OutSettingsWidget.h"
#include "pages/radio/OutputSettingsWidget.h"
#include "pages/radio/OutputSettingsWidgetEvents.h"
#include "pages/radio/PartitionSelectionWidget.h"
#include "radio/LocalOut.h"
#include "radio/PartitionModel.h"
#include "sim/SimOutputs.h"
#include "sim/SimRadioConfiguration.h"
#include "support/ModalRecorder.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <cstring>
#include <memory>

namespace {
using Config = SimRadioConfiguration;

// A record whose bytes outside what the window edits are all set, so a changed one shows.
s_ExtMemDataOutput junkRecord(int index)
{
    // Starts from the simulator's block and fills reserved68, reserved168 and the whole
    // reserved172 array with distinct patterns. Any byte outside the edited ranges that the window
    // clears or rebuilds then shows up in a carried() comparison.
    s_ExtMemDataOutput record = Config::outputBlock(index);
    record.reserved68 = 0xA5A5A5A5;
    record.reserved168 = 0x5A5A5A5A;
    std::memset(record.reserved172, 0x3C, sizeof(record.reserved172));
    return record;
}

// presetStoresOnlyTheMode compares a whole write with this, and savedRecord expects writes of 1024
// bytes, so the struct and a write are meant to be the same length.
QByteArray recordBytes(const s_ExtMemDataOutput &record)
{
    return bytesOf(record, 0, int(sizeof(record)));
}

// Everything the window must carry unchanged: bytes 68..71 and 168..1017.
QByteArray carried(const QByteArray &record)
{
    // Leaves out the name (0..63), the name CRC (64..67), the mode block (72..167), and the
    // versions and record CRC (1018..1023). The result is 4 + 850 = 854 bytes.
    return record.mid(68, 4) + record.mid(168, 1018 - 168);
}

// memcpy reads a native-order 32-bit word from any offset without an alignment need. The caller
// must keep offset + 4 within the array, because nothing here checks it.
quint32 wordAt(const QByteArray &bytes, int offset)
{
    quint32 value = 0;
    std::memcpy(&value, bytes.constData() + offset, sizeof(value));
    return value;
}

void saveScreenshot(QWidget *widget, const QString &name)
{
    // An older file is removed first, so a grab that fails to save cannot leave a stale image
    // passing as the new one.
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    QFile::remove(path);
    QVERIFY(widget->grab().save(path, "PNG"));
}

// The window as the partition page opens it, with its Save button usable even without a
// logged-in user.
struct Window
{
    // QPointer turns null once the widget is deleted, so tests use !widget to see that Save or
    // Cancel closed and deleted the window.
    QPointer<OutSettingsWidget> widget;
    explicit Window(quint16 id, const s_ExtMemDataOutput &record)
        : widget(new OutSettingsWidget(id))
    {
        // The record is loaded before Save and the editor are enabled. formAsOpened shows that
        // setOutputData itself enables the window, and the two calls after it only cover having no
        // logged-in user.
        widget->setOutputData(record);
        saveButton()->setEnabled(true);
        widget->editor()->setEnabled(true);
    }
    // Deleting a null QPointer does nothing, so a window that already deleted itself is not
    // deleted twice.
    ~Window() { delete widget; }
    QPushButton *saveButton() const { return widget->findChild<QPushButton *>("pbSave"); }
    QLineEdit *name() const { return widget->findChild<QLineEdit *>("leName"); }
    // The combo index is the Mode that gets saved: savedRecord picks index 2 and reads bytes 02 00
    // at offset 72+88.
    QComboBox *mode() const { return widget->editor()->modeCombo(); }
};

// The controller over a simulated device whose answers reach the model's local outputs.
struct LinkedController : ControllerFixture
{
    // Returns false only when the connection fails. Device info and settings objects are set up
    // before SimOutputs is attached to the communicator.
    bool start()
    {
        if (!connect())
            return false;
        overmind().deviceInfo().init(0, 0, 0, 0);
        overmind().createSettingsObjects(true);
        SimOutputs::attach(communicator());
        return true;
    }
    // Every 0x70 command the simulated communicator recorded, in the order sent. These are the
    // record writes the tests count.
    QList<QByteArray> writes() { return communicator().commandsOf(0x70); }
    // Calls last() on the list, so callers first wait until writes().size() is at least one.
    QByteArray lastWrite() { return splitMessage(writes().last()).payload; }
};
} // namespace

class TestOutSettingsDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModalRecorder> boxes;

private slots:
    // A fresh recorder per test means warning counts and seen texts start empty. cleanup() drops
    // it before the next test.
    void init() { boxes = std::make_unique<ModalRecorder>(); }
    void cleanup() { boxes.reset(); }

    void formAsOpened()
    {
        InstalledController controller;
        OutSettingsWidget window(1);
        // Before a record arrives the window is disabled. The mode combo already holds six
        // entries.
        QVERIFY(!window.isEnabled());
        QCOMPARE(window.windowTitle(), QStringLiteral("Output settings"));
        QCOMPARE(window.editor()->modeCombo()->count(), 6);
        window.setOutputData(Config::outputBlock(1));
        QVERIFY(window.isEnabled());
        QCOMPARE(window.findChild<QLineEdit *>("leName")->text(), QStringLiteral("Pump"));
        QCOMPARE(window.editor()->modeCombo()->currentIndex(), 3);
        // Local outputs have no volume.
        QVERIFY(!window.findChild<QWidget *>("hsVolume")->isVisibleTo(&window));
    }

    // Save writes the whole block: name, mode block, versions and both CRCs, and carries
    // every other byte of the record it was given.
    void savedRecord()
    {
        LinkedController controller;
        QVERIFY(controller.start());
        const s_ExtMemDataOutput given = junkRecord(0);
        Window window(0, given);
        // 63 one-byte characters fill the name field with exactly one byte left for the
        // terminating NUL.
        window.name()->setText(QString(63, QLatin1Char('n')));
        window.mode()->setCurrentIndex(2);
        window.saveButton()->click();
        QTRY_VERIFY(!window.widget); // closed and deleted
        QTRY_COMPARE(controller.writes().size(), 1);
        // The message identifier is the id the window was opened with, here 0.
        QCOMPARE(splitMessage(controller.writes().first()).identifier, quint16(0));
        const QByteArray sent = controller.lastWrite();
        QCOMPARE(sent.size(), 1024);
        QCOMPARE(sent.left(64), QByteArray(63, 'n') + '\0');
        // The name CRC is crc32Stm over all 64 name bytes, NUL and padding included, stored as a
        // word at 64.
        QCOMPARE(wordAt(sent, 64), crc32Stm(sent.constData(), 64));
        // Mode 2 stored little-endian as 16 bits gives 02 00.
        QCOMPARE(sent.mid(72 + 88, 2), QByteArray::fromHex("0200"));
        // The compatible and critical versions are each written as 1.
        QCOMPARE(sent.mid(1018, 2), QByteArray::fromHex("0101"));
        // The record CRC covers bytes 0..1019, so it includes the name CRC and the mode block, and
        // is stored in the last four bytes.
        QCOMPARE(wordAt(sent, 1020), crc32Stm(sent.constData(), 1020));
        QCOMPARE(carried(sent), carried(recordBytes(given)));
        // The device took it.
        QTRY_COMPARE(controller.communicator().record(0x26, 0), sent);
    }

    // A name that does not fit its field is never dropped silently: nothing is written and
    // the window stays open with the name as typed.
    void nameTooLong_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fits");
        // The limit is in UTF-8 bytes including the NUL. 63 ASCII bytes plus NUL make 64, which
        // fits.
        QTest::newRow("63 one-byte characters") << QString(63, QLatin1Char('a')) << true;
        // "Ж" takes two UTF-8 bytes: 31 × 2 = 62 plus NUL is 63, which fits. 32 × 2 = 64 plus NUL
        // is 65, which does not.
        QTest::newRow("31 two-byte characters") << QString::fromUtf8("Ж").repeated(31) << true;
        QTest::newRow("32 two-byte characters") << QString::fromUtf8("Ж").repeated(32) << false;
        QTest::newRow("64 one-byte characters") << QString(64, QLatin1Char('a')) << false;
    }
    void nameTooLong()
    {
        QFETCH(QString, name);
        QFETCH(bool, fits);
        LinkedController controller;
        QVERIFY(controller.start());
        Window window(1, junkRecord(1));
        window.name()->setText(name);
        window.saveButton()->click();
        // A name that fits lets Save close the window, so a null QPointer means the save went
        // through.
        QTRY_COMPARE(!window.widget, fits);
        QCOMPARE(boxes->count("warning"), fits ? 0 : 1);
        if (fits) {
            QTRY_COMPARE(controller.writes().size(), 1);
            // Compares only the name's UTF-8 bytes plus one, so the padding after the NUL does not
            // matter.
            QCOMPARE(controller.lastWrite().left(name.toUtf8().size() + 1), name.toUtf8() + '\0');
            return;
        }
        // The warning text names the 63-byte limit.
        QVERIFY(boxes->seen.first().text.contains("63"));
        QCOMPARE(window.name()->text(), name);
        // A preset in another mode stores the mode alone: the name that does not fit is not
        // written and stays as typed.
        window.mode()->setCurrentIndex(1);
        // In mode 1 the preset button stores the mode before it asks the device. That write must
        // not carry the rejected name.
        window.widget->findChild<QPushButton *>("pbTacticsLamp")->click();
        QTRY_COMPARE(controller.communicator().commandsOf(0xDA).size(), 1);
        QCOMPARE(boxes->count("warning"), 1);
        QVERIFY(window.widget);
        QTRY_COMPARE(controller.writes().size(), 1);
        // "Pump" is the name already stored in junkRecord(1), and 01 00 is Mode 1.
        QCOMPARE(controller.lastWrite().left(5), QByteArray("Pump\0", 5));
        QCOMPARE(controller.lastWrite().mid(72 + 88, 2), QByteArray::fromHex("0100"));
        QCOMPARE(window.name()->text(), name);
    }

    // A preset on an output stored in another mode first puts the standard mode onto the
    // record as the device holds it, and nothing else: the window's other edits are written
    // by Save alone, and Cancel leaves the device with the mode only.
    void presetStoresOnlyTheMode_data()
    {
        QTest::addColumn<int>("storedMode");
        QTest::addColumn<bool>("saved");
        QTest::newRow("temperature control, then Cancel") << 3 << false;
        QTest::newRow("temperature control, then Save") << 3 << true;
        QTest::newRow("off, then Save") << 0 << true;
        QTest::newRow("already standard, then Cancel") << 1 << false;
        QTest::newRow("already standard, then Save") << 1 << true;
    }
    void presetStoresOnlyTheMode()
    {
        QFETCH(int, storedMode);
        QFETCH(bool, saved);
        LinkedController controller;
        QVERIFY(controller.start());
        s_ExtMemDataOutput given = junkRecord(1);
        // Only the stored Mode varies. The rows cover a real change (3 or 0) and mode 1, where the
        // preset needs no store first.
        given.mode.Mode = quint16(storedMode);
        Window window(1, given);
        window.name()->setText(QStringLiteral("Kotel"));
        auto *journal = window.widget->findChild<QCheckBox *>("cbLogEventsToJournal");
        journal->toggle();
        window.mode()->setCurrentIndex(1);
        window.widget->findChild<QPushButton *>("pbTacticsSiren")->click();
        SimCommunicator &device = controller.communicator();
        QTRY_COMPARE(device.commandsOf(0xDA).size(), 1);

        // The expected mode-only write is the given record with Mode 1, both versions 1, and both
        // CRCs recomputed. The typed name and the journal toggle must not appear in it.
        s_ExtMemDataOutput standard = given;
        standard.mode.Mode = 1;
        standard.compatibleVersion = 1;
        standard.criticalVersion = 1;
        standard.nameCrc = crc32Stm(standard.name, 64);
        standard.crc32 = crc32Stm(&standard, 1020);
        // An output already in mode 1 needs no store before the preset.
        const int modeWrites = storedMode == 1 ? 0 : 1;
        QCOMPARE(controller.writes().size(), modeWrites);
        if (modeWrites) {
            QCOMPARE(controller.lastWrite(), recordBytes(standard));
            // Stored before the preset is asked for.
            QVERIFY(device.commands().indexOf(controller.writes().first()) <
                    device.commands().indexOf(device.commandsOf(0xDA).first()));
        }
        // What the window shows stays the user's.
        QCOMPARE(window.name()->text(), QStringLiteral("Kotel"));
        // The checkbox was toggled once, so it shows the inverse of bit 0 of the stored journal
        // flags.
        QCOMPARE(journal->isChecked(), !(given.mode.journalFlags & 1));
        QCOMPARE(window.mode()->currentIndex(), 1);
        // Stands in for the device's answer to preset 3 before Save or Cancel.
        window.widget->setTactic(SimOutputs::preset(3));

        if (!saved) {
            window.widget->findChild<QPushButton *>("pbCancel")->click();
            QTRY_VERIFY(!window.widget);
            // A request sent after the window closed arrives after anything it wrote.
            quint8 marker[4] = {1, 0, 0, 0};
            controller.overmind().protocol()->sendToDevice(_MenuDataOutputTactic, 1, marker, 4);
            QTRY_COMPARE(device.commandsOf(0xDA).size(), 2);
            QCOMPARE(controller.writes().size(), modeWrites);
            return;
        }
        window.saveButton()->click();
        QTRY_VERIFY(!window.widget);
        QTRY_COMPARE(controller.writes().size(), modeWrites + 1);
        s_ExtMemDataOutput written;
        std::memcpy(&written, controller.lastWrite().constData(), sizeof(written));
        // The user's name and preset reach the block only through Save. The journal bit is
        // inverted and all other record bytes are carried.
        QCOMPARE(bytesOf(written, 0, 6), QByteArray("Kotel\0", 6));
        QCOMPARE(int(written.mode.Mode), 1);
        QCOMPARE(int(written.mode.tactic), 3);
        s_OutputModeSett preset;
        const s_EventsOutMode answer = SimOutputs::preset(3);
        // The preset arrives as s_EventsOutMode and is copied into a mode block to read its masks
        // by field.
        std::memcpy(&preset, &answer, sizeof(answer));
        QCOMPARE(written.mode.TakeOnMask, preset.TakeOnMask);
        QCOMPARE(written.mode.AlarmMask, preset.AlarmMask);
        QCOMPARE(written.mode.journalFlags & 1, ~given.mode.journalFlags & 1);
        QCOMPARE(carried(controller.lastWrite()), carried(recordBytes(given)));
    }

    // A tactic answer checks its preset and replaces the patterns; nothing is written.
    void tacticAnswerWritesNothing()
    {
        LinkedController controller;
        QVERIFY(controller.start());
        Window window(0, junkRecord(0));
        // Setting a tactic answer checks the matching preset button and loads its patterns into
        // the mask editor.
        window.widget->setTactic(SimOutputs::preset(1));
        QVERIFY(window.widget->findChild<QPushButton *>("pbTacticsLamp")->isChecked());
        QCOMPARE(window.widget->editor()->eventsForm()->maskEditor()->mask(),
                 SimOutputs::pattern(0, 0xFFFF, 0, false, true));
        // A bounded wait, giving any write the answer wrongly queued time to reach the
        // communicator.
        QTest::qWait(50);
        QCOMPARE(controller.writes().size(), 0);
    }

    // Hostile records open without harm and save by the rules.
    void hostileRecords_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("tactic");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("hyst");
        QTest::addColumn<int>("feedback");
        QTest::addColumn<int>("savedMode");
        QTest::addColumn<int>("savedGroup");
        QTest::addColumn<int>("savedHyst");
        QTest::addColumn<int>("savedFeedback");
        QTest::addColumn<int>("warnings");
        // Saved untouched, what the window cannot show goes back as stored.
        QTest::newRow("mode 9") << 9 << 0 << 2 << 150 << 255 << 9 << 2 << 150 << 255 << 0;
        QTest::newRow("no such output")
            << 0xFFFF << 0 << 2 << 150 << 255 << 0xFFFF << 2 << 150 << 255 << 0;
        QTest::newRow("tactic 7") << 1 << 7 << 2 << 150 << 255 << 1 << 2 << 150 << 255 << 1;
        // The stored value is 40: the group combo shows value + 1, as "4. " stands for 3 in the
        // mode editor tests.
        QTest::newRow("group 41") << 2 << 0 << 40 << 150 << 255 << 2 << 40 << 150 << 255 << 0;
        QTest::newRow("hysteresis 0") << 3 << 0 << 2 << 0 << 255 << 3 << 2 << 0 << 255 << 0;
        QTest::newRow("feedback device 300")
            << 3 << 0 << 2 << 150 << 300 << 3 << 2 << 150 << 300 << 0;
    }
    void hostileRecords()
    {
        QFETCH(int, mode);
        QFETCH(int, tactic);
        QFETCH(int, group);
        QFETCH(int, hyst);
        QFETCH(int, feedback);
        QFETCH(int, savedMode);
        QFETCH(int, savedGroup);
        QFETCH(int, savedHyst);
        QFETCH(int, savedFeedback);
        QFETCH(int, warnings);
        LinkedController controller;
        QVERIFY(controller.start());
        s_ExtMemDataOutput record = junkRecord(1);
        record.mode.Mode = quint16(mode);
        record.mode.tactic = quint8(tactic);
        record.mode.OutGroupNumber = quint8(group);
        record.mode.Hyst = quint16(hyst);
        record.mode.FeedbackSensAddr = quint16(feedback);
        Window window(1, record);
        // Showing the record asks nothing; the user opening the window is told.
        QCOMPARE(boxes->count("warning"), 0);
        window.widget->show();
        QTRY_COMPARE(boxes->count("warning"), warnings);
        window.saveButton()->click();
        QTRY_COMPARE(controller.writes().size(), 1);
        s_ExtMemDataOutput saved;
        std::memcpy(&saved, controller.lastWrite().constData(), sizeof(saved));
        QCOMPARE(int(saved.mode.Mode), savedMode);
        QCOMPARE(int(saved.mode.OutGroupNumber), savedGroup);
        QCOMPARE(int(saved.mode.Hyst), savedHyst);
        QCOMPARE(int(saved.mode.FeedbackSensAddr), savedFeedback);
        // Bytes 90..95 of the mode block are written as zeros whatever the record held there.
        QCOMPARE(bytesOf(saved.mode, 90, 6), QByteArray(6, '\0'));
        QCOMPARE(carried(controller.lastWrite()), carried(recordBytes(record)));
    }

    // A name field without its NUL shows all 64 bytes: left alone it goes back as stored
    // when another setting is saved; only a name the user types must fit.
    void nameWithoutNul()
    {
        LinkedController controller;
        QVERIFY(controller.start());
        s_ExtMemDataOutput record = junkRecord(0);
        // All 64 name bytes set with no NUL at all.
        std::memset(record.name, 'z', sizeof(record.name));
        Window window(0, record);
        QCOMPARE(window.name()->text(), QString(64, QLatin1Char('z')));
        window.mode()->setCurrentIndex(2);
        window.saveButton()->click();
        // The untouched 64-byte name raises no warning, unlike a typed 64-character name in
        // nameTooLong.
        QCOMPARE(boxes->count("warning"), 0);
        QTRY_COMPARE(controller.writes().size(), 1);
        QCOMPARE(controller.lastWrite().left(64), QByteArray(64, 'z'));
        QCOMPARE(controller.lastWrite().mid(72 + 88, 2), QByteArray::fromHex("0200"));
    }

    // A record arriving while the window is open: the name the user left follows the device,
    // the mode the user picked stays, and Save writes both so.
    void arrivingRecordKeepsTheUsersChoice()
    {
        LinkedController controller;
        QVERIFY(controller.start());
        s_ExtMemDataOutput record = junkRecord(0);
        Window window(0, record);
        window.mode()->setCurrentIndex(2);
        // The device record changes only its name while the user's mode pick of 2 is pending.
        std::memset(record.name, 0, sizeof(record.name));
        std::memcpy(record.name, "Gate", 4);
        window.widget->setOutputData(record);
        QCOMPARE(window.name()->text(), QStringLiteral("Gate"));
        QCOMPARE(window.mode()->currentIndex(), 2);
        window.saveButton()->setEnabled(true); // no user is logged in
        window.saveButton()->click();
        QTRY_COMPARE(controller.writes().size(), 1);
        QCOMPARE(controller.lastWrite().left(5), QByteArray("Gate\0", 5));
        QCOMPARE(controller.lastWrite().mid(72 + 88, 2), QByteArray::fromHex("0200"));
    }

    // In every mode a block written through the window comes back byte for byte from a
    // format-2 file.
    void sectionRoundTrip_data()
    {
        QTest::addColumn<int>("mode");
        for (int mode = 0; mode <= 5; ++mode)
            QTest::newRow(qPrintable(QStringLiteral("mode %1").arg(mode))) << mode;
    }
    void sectionRoundTrip()
    {
        QFETCH(int, mode);
        LinkedController controller;
        QVERIFY(controller.start());
        PartitionModel *model = controller.overmind().partitionModel();
        // The window edits a copy of the model's output 1. Once the device takes the write, the
        // model's copy must equal the bytes sent.
        model->setOutData(1, Config::outputBlock(1));
        const std::shared_ptr<LocalOut> output = model->localOut(1);
        Window window(1, *output->outputData());
        window.name()->setText(QString::fromUtf8("Насос %1").arg(mode));
        window.mode()->setCurrentIndex(mode);
        // Mode 1 takes its patterns from a preset answer, so one is supplied before saving.
        if (mode == 1)
            window.widget->setTactic(SimOutputs::preset(3));
        window.widget->findChild<MaskEditWidget *>("maskWidget")->setMask(0x0F0F0010);
        window.saveButton()->click();
        QTRY_COMPARE(controller.writes().size(), 1);
        const QByteArray sent = controller.lastWrite();
        QTRY_COMPARE(recordBytes(*output->outputData()), sent);

        // The model goes out as JSON and comes back into a separate model in viewing mode, so the
        // block read back comes only from the file's "Output" section.
        const QJsonObject document = model->toJson().toObject();
        controller.overmind().setViewingMode(true);
        PartitionModel viewed(nullptr);
        QVERIFY(viewed.loadLocalOutsFromJson(document.value("Output")));
        const s_ExtMemDataOutput &read = *viewed.localOut(1)->outputData();
        // Example for mode 0: "Насос 0" is 5 two-byte letters, a space and a digit, 12 bytes plus
        // NUL, 13 in all.
        const QByteArray name = QString::fromUtf8("Насос %1").arg(mode).toUtf8() + '\0';
        QCOMPARE(bytesOf(read, 0, name.size()), name);
        // Record offset 72 is where the 96-byte mode block starts.
        QCOMPARE(bytesOf(read.mode, 0, 96), sent.mid(72, 96));
    }

    // A format-1 file's output opens in the viewing mode for reading only.
    void formatOneFileInViewingMode()
    {
        InstalledController controller;
        controller.overmind().setViewingMode(true);
        LocalOut output(1);
        // A format-1 file with one entry in "Outs". Ref 2050 is shown below as 20.5, so the file
        // stores hundredths.
        const QJsonObject file{{"Version", "1.02"},
                               {"Outs", QJsonArray{QJsonObject{{"index", 1},
                                                               {"Name", "Boiler"},
                                                               {"Mode", 3},
                                                               {"Hyst", 250},
                                                               {"Ref", 2050},
                                                               {"FeedbackSensAddr", 255},
                                                               {"Enable", 0x00FF0010}}}}};
        // Reads the entry with index 1 into this LocalOut.
        QVERIFY(output.fromJson(file, 1));
        OutSettingsWidget window(1);
        window.setOutputData(*output.outputData());
        QCOMPARE(window.findChild<QLineEdit *>("leName")->text(), QStringLiteral("Boiler"));
        QCOMPARE(window.editor()->modeCombo()->currentText(), QStringLiteral("Temp control"));
        QCOMPARE(window.findChild<QWidget *>("TemperatureMode")
                     ->findChild<QDoubleSpinBox *>("sbRefValue")
                     ->value(),
                 20.5);
        // No output of the file to store into: the edits would be lost, so none are taken.
        QVERIFY(!window.editor()->isEnabled());
        QVERIFY(!window.findChild<QPushButton *>("pbSave")->isEnabled());
        // With the file's output, Save stores there.
        window.setStoredOutput(&output);
        QVERIFY(window.editor()->isEnabled());
        QVERIFY(window.findChild<QPushButton *>("pbSave")->isEnabled());
    }

    void screenshots()
    {
        InstalledController controller;
        OutSettingsWidget window(0);
        window.setOutputData(Config::outputBlock(0));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Captures one image per combo index 0..5, each showing that mode's form.
        for (int mode = 0; mode <= 5; ++mode) {
            window.editor()->modeCombo()->setCurrentIndex(mode);
            saveScreenshot(&window, QStringLiteral("output-dialog-mode-%1.png").arg(mode));
        }
        MaskEditWidget mask;
        mask.setMask(SimOutputs::pattern(180000, 0x0F0F, 15, true));
        mask.show();
        QVERIFY(QTest::qWaitForWindowExposed(&mask));
        saveScreenshot(&mask, QStringLiteral("output-mask-editor.png"));

        PartitionSelectionWidget box;
        box.resize(320, 40);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        box.setPartitionsMask(0x4A);
        box.combo()->showPopup();
        // The popup list is a separate top-level window. It is grabbed only after it becomes
        // visible, and hidden afterwards.
        QWidget *popup = box.combo()->view()->window();
        QTRY_VERIFY(popup->isVisible());
        saveScreenshot(popup, QStringLiteral("partition-selection-list.png"));
        box.combo()->hidePopup();
    }
};

// QTEST_MAIN supplies main(), which builds the application and runs every private slot. Because
// the QObject class is declared in this .cpp, its moc output is included at the end.
QTEST_MAIN(TestOutSettingsDialog)
#include "test_out_settings_dialog.moc"
