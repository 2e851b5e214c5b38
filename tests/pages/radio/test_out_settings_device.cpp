/*
 * Drives the output settings window against a simulated communicator and checks the bytes that
 * reach the device. A Session logs in, opens a local output's card on a partition page and finds
 * the window it opens. The helpers below pick apart the commands the device received. The single
 * test edits and saves an output, then checks the record: the name, its CRC at byte 64, the mode
 * block from byte 72, and a CRC over the first 1020 bytes. It then reopens the window for a
 * refused preset, a record the device pushes during editing, and the write-then-request order of a
 * preset.
 */
#include "app/Intervals.h"
#include "app/Logger.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/Ui_MainWindow.h"
#include "link/Crc.h"
#include "pages/radio/MaskEditWidget.h"
#include "pages/radio/OutSettingsWidget.h"
#include "pages/radio/OutputSettingsWidget.h"
#include "pages/radio/OutputSettingsWidgetEvents.h"
#include "pages/radio/PartitionCommandLinkButton.h"
#include "pages/radio/PartitionWidget.h"
#include "pages/radio/SensorItemModel.h"
#include "radio/LocalOut.h"
#include "sim/LogCapture.h"
#include "sim/SimOutputs.h"
#include "support/ModalRecorder.h"
#include "support/RadioSession.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTest>
#include <cstring>
#include <memory>

namespace {
// Upper wait, in milliseconds, for anything that depends on a round trip through the simulated
// device.
constexpr int DeviceTimeout = 60000;

struct Session : RadioSession
{
    Session() : RadioSession(true) {}

    // Sizes the main window before logging in; returns whether the login succeeded.
    bool logInAndLoad()
    {
        window()->resize(1280, 800);
        return logIn();
    }

    int outputWindows() const
    {
        // Counts hidden output windows too, so a zero means every one has been destroyed, not just
        // closed.
        int count = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            count += qobject_cast<OutSettingsWidget *>(widget) ? 1 : 0;
        return count;
    }

    // Double-clicks the card of local output `index` and returns the window it opens.
    OutSettingsWidget *openOutput(PartitionWidget *page, int index)
    {
        SensorItemModel *model = page->sensorModel();
        QModelIndex row;
        // The last row whose LocalOut has this index wins; with no match the method returns null
        // without opening anything.
        for (int r = 0; r < model->rowCount(); ++r) {
            auto *output = qobject_cast<LocalOut *>(model->sensorAt(r).get());
            if (output && output->index() == index)
                row = model->index(r, 0);
        }
        if (!row.isValid())
            return nullptr;
        openCard(page->sensorView(), row);
        // The first visible output window is taken to be the one just opened.
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *window = qobject_cast<OutSettingsWidget *>(widget))
                if (window->isVisible())
                    return window;
        return nullptr;
    }
};

QByteArray sentBlock(const QByteArray &command)
{
    // Drops the three leading bytes, the first being the operation code, leaving the data block
    // that was sent.
    return command.mid(3);
}

quint32 wordAt(const QByteArray &bytes, int offset)
{
    quint32 value = 0;
    // Reads four bytes at offset in host byte order.
    std::memcpy(&value, bytes.constData() + offset, sizeof(value));
    return value;
}

QList<quint8> operationsOf(const QList<QByteArray> &commands)
{
    QList<quint8> operations;
    // Keeps only 0x70 writes and 0xDA requests, in send order, so their sequence can be compared.
    for (const QByteArray &command : commands)
        if (quint8(command.at(0)) == 0x70 || quint8(command.at(0)) == 0xDA)
            operations << quint8(command.at(0));
    return operations;
}
} // namespace

// Each test gets a fresh ModalRecorder in init, destroyed in cleanup.
class TestOutSettingsDevice : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModalRecorder> boxes;

private slots:
    void initTestCase() { Logger::registerMetaType(); }
    void init()
    {
        // The keep-alive interval is set to ten minutes before each test.
        Intervals::keepAliveMs = 600000;
        // Clears the application's stored settings so saved state from an earlier run cannot leak
        // in.
        QSettings(QStringLiteral("Ardanet"), QStringLiteral("Velmis")).clear();
        boxes = std::make_unique<ModalRecorder>();
    }
    void cleanup() { boxes.reset(); }

    // The local output's window against the simulated communicator: edit, save, reopen,
    // take a preset, and live through a refused write.
    void localOutputThroughTheDevice()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        PartitionWidget *page = session.showPage(0);
        QVERIFY(page);
        // Waits until the page's sensor model holds more than two rows, so output 1 can be found.
        QTRY_VERIFY(page->sensorModel()->rowCount() > 2);
        SimCommunicator &device = session.device();
        // Snapshot of record 0x26, 1 before editing, for the untouched-bytes check after saving.
        const QByteArray before = device.record(0x26, 1);

        OutSettingsWidget *window = session.openOutput(page, 1);
        QVERIFY(window);
        QVERIFY(window->findChild<QPushButton *>("pbSave")->isEnabled());
        OutputSettingsWidget *editor = window->editor();
        QCOMPARE(editor->modeCombo()->currentText(), OutputSettingsWidget::tr("Temp control"));
        // Index 4 is stored as Mode 4 below and shows the HumidityMode form.
        editor->modeCombo()->setCurrentIndex(4);
        QWidget *humidity = window->findChild<QWidget *>("HumidityMode");
        auto *sensors = humidity->findChild<QComboBox *>("cbFeedbackSensor");
        sensors->setCurrentIndex(sensors->findData(33));
        humidity->findChild<QDoubleSpinBox *>("sbRefValue")->setValue(55.0);
        humidity->findChild<QDoubleSpinBox *>("sbHysteresis")->setValue(3.5);
        humidity->findChild<QSlider *>("hsTime")->setValue(300); // 76 s
        const quint32 pattern = humidity->findChild<MaskEditWidget *>("maskWidget")->mask();
        // Position 300 lies in the whole-second range, which starts at 256 with count 32, so step
        // 1 carries count 76.
        QCOMPARE(pattern & 0x3FF, quint32(1 << 8 | 76));
        auto *name = window->findChild<QLineEdit *>("leName");
        // A Cyrillic name exercises UTF-8 encoding in the record.
        name->setText(QString::fromUtf8("Полив"));
        saveShot(window, "output-dialog-device.png");
        QTest::mouseClick(window->findChild<QPushButton *>("pbSave"), Qt::LeftButton);

        QTRY_VERIFY_WITH_TIMEOUT(device.record(0x26, 1) != before, DeviceTimeout);
        const QByteArray after = device.record(0x26, 1);
        const QByteArray nameBytes = QString::fromUtf8("Полив").toUtf8() + '\0';
        // The name is stored as UTF-8 with a terminating NUL, and the rest of its 64 bytes are
        // 0xFF.
        QCOMPARE(after.left(nameBytes.size()), nameBytes);
        QCOMPARE(after.mid(nameBytes.size(), 64 - nameBytes.size()),
                 QByteArray(64 - nameBytes.size(), '\xff'));
        // The word at 64 is crc32Stm over the 64 name bytes.
        QCOMPARE(wordAt(after, 64), crc32Stm(after.constData(), 64));
        s_OutputModeSett mode;
        std::memcpy(&mode, after.constData() + 72, sizeof(mode));
        QCOMPARE(int(mode.Mode), 4);
        QCOMPARE(int(mode.FeedbackSensAddr), 33);
        // The reference sensor follows the feedback sensor in this mode.
        QCOMPARE(int(mode.RefSensAddr), 33);
        // Values are stored in hundredths: 3.5 becomes 350 and 55.0 becomes 5500.
        QCOMPARE(int(mode.Hyst), 350);
        QCOMPARE(int(mode.IntTempRef), 5500);
        QCOMPARE(mode.EnableMask, pattern);
        QCOMPARE(after.mid(1018, 2), QByteArray::fromHex("0101"));
        // The final word is crc32Stm over bytes 0–1019.
        QCOMPARE(wordAt(after, 1020), crc32Stm(after.constData(), 1020));
        // Bytes 68–71 and 168–1017 must match the record before the save.
        QCOMPARE(after.mid(68, 4) + after.mid(168, 850), before.mid(68, 4) + before.mid(168, 850));

        // Reopened: a preset on an output in another mode stores the standard mode first, and
        // nothing else. A refusal of it leaves the device as it was and the user's choices on
        // screen, so the next press stores the mode again.
        QTRY_VERIFY(session.outputWindows() == 0);
        QTRY_VERIFY((window = session.openOutput(page, 1)) != nullptr);
        editor = window->editor();
        name = window->findChild<QLineEdit *>("leName");
        // The window refills when the device's answer to the save arrives.
        QTRY_COMPARE_WITH_TIMEOUT(name->text(), QString::fromUtf8("Полив"), DeviceTimeout);
        const QByteArray stored = device.record(0x26, 1);
        // Capture starts before the refusal so its log line is caught.
        LogCapture log;
        // The next 0x70 write is answered with a CRC error.
        device.failNext(0x70, SimCommunicator::ErrCrc);
        name->setText(QString::fromUtf8("Котёл")); // an edit only Save may write
        editor->modeCombo()->setCurrentIndex(1);
        auto *siren = window->findChild<QPushButton *>("pbTacticsSiren");
        siren->click();
        // The device link logs the refusal of an output write.
        QTRY_VERIFY_WITH_TIMEOUT(log.contains(QStringLiteral("Error while operation 0x70")),
                                 DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(siren->isChecked(), DeviceTimeout);
        // Two settles let queued exchanges finish before the record and screen are checked.
        QVERIFY(session.settle() && session.settle());
        QVERIFY(window->isVisible());
        QCOMPARE(device.record(0x26, 1), stored);
        QCOMPARE(editor->modeCombo()->currentIndex(), 1);
        QCOMPARE(name->text(), QString::fromUtf8("Котёл"));

        // A record the device sends meanwhile: the name the user changed stays, the rest
        // follows.
        s_ExtMemDataOutput fresh;
        // The stored record is renamed "Boiler" (seven bytes with its NUL) over 0xFF padding. Both
        // CRCs are recomputed, and the journal bit is flipped so the record's arrival shows on
        // screen.
        std::memcpy(&fresh, stored.constData(), sizeof(fresh));
        std::memset(fresh.name, 0xFF, sizeof(fresh.name));
        std::memcpy(fresh.name, "Boiler", 7);
        fresh.nameCrc = crc32Stm(fresh.name, 64);
        fresh.mode.journalFlags ^= 1;
        fresh.crc32 = crc32Stm(&fresh, 1020);
        const QByteArray freshBytes(reinterpret_cast<const char *>(&fresh), int(sizeof(fresh)));
        // The device both stores this record and pushes it unasked.
        device.setRecord(0x26, 1, freshBytes);
        device.send(SimCommunicator::message(0x26, 1, freshBytes));
        QVERIFY(session.settle() && session.settle());
        auto *journal = editor->findChild<QCheckBox *>("cbLogEventsToJournal");
        QTRY_COMPARE_WITH_TIMEOUT(journal->isChecked(), bool(fresh.mode.journalFlags & 1),
                                  DeviceTimeout);
        QCOMPARE(name->text(), QString::fromUtf8("Котёл"));
        QCOMPARE(editor->modeCombo()->currentIndex(), 1);

        // Pressed again: the device's record goes back with the standard mode and nothing
        // else, then the preset is asked for; a second press only asks.
        device.clearCommands();
        siren->click();
        QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(0xDA).size(), 1, DeviceTimeout);
        // Exactly one write, then the preset request, in that order.
        QCOMPARE(operationsOf(device.commands()), (QList<quint8>{0x70, 0xDA}));
        QCOMPARE(device.commandsOf(0xDA).first(), QByteArray::fromHex("da010001030000"));
        // The write carries the device's record with only Mode 1 and its CRC changed, not the name
        // on screen.
        s_ExtMemDataOutput standard = fresh;
        standard.mode.Mode = 1;
        standard.crc32 = crc32Stm(&standard, 1020);
        const QByteArray standardBytes(reinterpret_cast<const char *>(&standard),
                                       int(sizeof(standard)));
        QCOMPARE(sentBlock(device.commandsOf(0x70).first()), standardBytes);
        QTRY_COMPARE_WITH_TIMEOUT(device.record(0x26, 1), standardBytes, DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(siren->isChecked(), DeviceTimeout);
        QVERIFY(session.settle() && session.settle());
        QCOMPARE(name->text(), QString::fromUtf8("Котёл"));
        // A second press finds the standard mode already stored, so only another 0xDA goes out.
        siren->click();
        QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(0xDA).size(), 2, DeviceTimeout);
        QTRY_VERIFY(siren->isChecked());
        QCOMPARE(device.commandsOf(0x70).size(), 1);
        s_OutputModeSett preset;
        // Preset 3's answer, read in the mode layout, must appear as the events form's mask.
        const s_EventsOutMode answer = SimOutputs::preset(3);
        std::memcpy(&preset, &answer, sizeof(answer));
        QCOMPARE(editor->eventsForm()->maskEditor()->mask(), preset.TakeOnMask);
        saveShot(window, "output-dialog-siren.png");
        QTest::mouseClick(window->findChild<QPushButton *>("pbSave"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(device.commandsOf(0x70).size(), 2, DeviceTimeout);
        const QByteArray saved = sentBlock(device.commandsOf(0x70).last());
        // The first 56 bytes of the preset answer are compared against the saved mode block.
        const QByteArray presetBytes(reinterpret_cast<const char *>(&answer), 56);
        // Byte 49 carries the window's own journal check box in bit 0.
        QCOMPARE(saved.mid(72, 49), presetBytes.left(49));
        // Bytes 50–55 after the journal byte also come from the preset.
        QCOMPARE(saved.mid(72 + 50, 6), presetBytes.mid(50, 6));
        // "Котёл" is ten UTF-8 bytes, plus its NUL makes eleven.
        QCOMPARE(saved.left(11), QString::fromUtf8("Котёл").toUtf8() + '\0');
        QCOMPARE(saved.mid(72 + 88, 2), QByteArray::fromHex("0100"));
        // The journal bit is the one the pushed record brought in.
        QCOMPARE(saved.at(72 + 49) & 1, fresh.mode.journalFlags & 1);
        QTRY_COMPARE_WITH_TIMEOUT(device.record(0x26, 1), saved, DeviceTimeout);
        // The save closes the window.
        QTRY_VERIFY(session.outputWindows() == 0);
    }

private:
    static void saveShot(QWidget *widget, const char *name)
    {
        // Writes a PNG next to the test executable, removing any earlier file of that name first.
        const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(name);
        QFile::remove(path);
        widget->grab().save(path, "PNG");
    }
};

QTEST_MAIN(TestOutSettingsDevice)
#include "test_out_settings_device.moc"
