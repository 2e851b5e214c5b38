/*
 * Checks that settings pages holding stored values their controls cannot offer still show them,
 * write the block back unchanged on an untouched save, and change only the chosen control's byte
 * after a combo pick. One RadioSession logs in and loads once in initTestCase, and every slot
 * shares it and its simulated device. ModalRecorder catches message boxes so warnings can be
 * counted and answers scripted. showBlock puts a block into the device and also sends it as a read
 * answer. saveAndWait counts the write commands of one operation to tell when a save has reached
 * the device.
 */
#include "app/BaseSettingsWidget.h"
#include "app/MainWindow.h"
#include "app/Ui_MainWindow.h"
#include "pages/comms/WirelessSettings.h"
#include "pages/comms/WirelessSettingsWidget.h"
#include "pages/settings/DebugSettingsWidget.h"
#include "pages/settings/IButtonConfig.h"
#include "pages/settings/IButtonConfigWidget.h"
#include "pages/settings/LedsSettings.h"
#include "pages/settings/LedsSettingsWidget.h"
#include "pages/settings/OutputGroupsSettingsWidget.h"
#include "radio/UnknownCode.h"
#include "sim/SimDeviceSettings.h"
#include "support/ModalRecorder.h"
#include "support/RadioSession.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {
// Milliseconds allowed to every QTRY wait in this file.
constexpr int Timeout = 60000;

// Copies the record's in-memory bytes, padding included, so a page's held settings can be compared
// byte for byte with a block.
template <typename Record> QByteArray bytesOf(const Record &record)
{
    return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof(record)));
}

// The patch is a flat list of offset and value pairs: {33, 0, 32, 1, 36, 45} sets byte 33 to 0,
// byte 32 to 1 and byte 36 to 45. An odd last entry is skipped by the i + 1 bound. The bytes are
// patched before sealBlock, so they are part of its input.
QByteArray patchedBlock(QByteArray block, const QList<int> &patch)
{
    for (int i = 0; i + 1 < patch.size(); i += 2)
        block[patch.at(i)] = char(patch.at(i + 1));
    return SimCommunicator::sealBlock(block);
}

} // namespace

// Stored values the settings pages cannot show: the page shows them, saves them back as
// they are, and a change of one control changes that field alone.
class TestUnshownSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<RadioSession> m_session;
    // Created before the session and reset after it, so the recorder exists whenever the window
    // can raise a box.
    std::unique_ptr<ModalRecorder> m_boxes;

    SimCommunicator &device() { return m_session->device(); }
    Ui_MainWindow *ui() { return m_session->window()->form(); }

    // Every name other than "leds" and "reader" falls through to the wireless page, which is how
    // the "radio" rows reach it.
    BaseSettingsWidget *page(const QString &name)
    {
        if (name == QLatin1String("leds"))
            return ui()->ledsSettingsWidget;
        if (name == QLatin1String("reader"))
            return ui()->ibuttonConfigWidget;
        return ui()->wirelessSettingsWidget;
    }

    // The block the page's settings object holds.
    QByteArray heldBlock(BaseSettingsWidget *widget)
    {
        // Any other widget type gives an empty array, which can never match a non-empty block in
        // showBlock.
        if (auto *leds = qobject_cast<LedsSettingsWidget *>(widget))
            return bytesOf(leds->settings()->data());
        if (auto *reader = qobject_cast<IButtonConfigWidget *>(widget))
            return bytesOf(reader->settings()->data());
        if (auto *radio = qobject_cast<WirelessSettingsWidget *>(widget))
            return bytesOf(radio->settings()->data());
        return QByteArray();
    }

    // Puts the block into the device and sends it to the program as a read answer would.
    void showBlock(BaseSettingsWidget *widget, quint8 readOperation, const QByteArray &block)
    {
        // The record is stored first so that later device reads and written-back records start
        // from this block.
        device().setRecord(readOperation, 0, block);
        device().send(SimCommunicator::message(readOperation, 0, block));
        // Waits until the page's settings object holds exactly these bytes. The next line then
        // requires that showing left no pending change.
        QTRY_COMPARE_WITH_TIMEOUT(heldBlock(widget).toHex(), block.toHex(), Timeout);
        QVERIFY(!widget->hasChanges());
    }

    void saveAndWait(BaseSettingsWidget *widget, quint8 writeOperation)
    {
        // Counting first means the wait ends on exactly one new write of this operation, not on an
        // earlier one.
        const int writes = device().commandsOf(writeOperation).size();
        widget->saveSettings();
        QTRY_COMPARE_WITH_TIMEOUT(device().commandsOf(writeOperation).size(), writes + 1, Timeout);
    }

private slots:
    void initTestCase()
    {
        m_boxes = std::make_unique<ModalRecorder>();
        m_session = std::make_unique<RadioSession>();
        // Every slot depends on this login and load having succeeded.
        QVERIFY(m_session->logInAndLoad());
    }

    void cleanupTestCase()
    {
        m_session.reset();
        m_boxes.reset();
    }

    // Each row gives the page, its read and write operations, a base block, patch pairs, a combo
    // name, the index to pick, and the offset and value expected after saving the pick. For
    // example, "led function beyond the list" stores 40 at offset 28, and picking index 3 of
    // cbLed1Mode must write 3 at offset 26.
    void untouchedPageWritesTheBlockBack_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("readOperation");
        QTest::addColumn<int>("writeOperation");
        QTest::addColumn<QByteArray>("base");
        QTest::addColumn<QList<int>>("patch");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("pick");
        QTest::addColumn<int>("changedOffset");
        QTest::addColumn<int>("changedValue");

        const QByteArray leds = SimDeviceSettings::ledsBlock();
        QTest::newRow("led function beyond the list")
            << "leds" << 0x29 << 0x73 << leds << QList<int>{28, 40} << "cbLed1Mode" << 3 << 26 << 3;
        QTest::newRow("alarm sensors mode above 2")
            << "leds" << 0x29 << 0x73 << leds << QList<int>{35, 7} << "cbGlobalFireSensLedMode" << 0
            << 36 << 0;
        QTest::newRow("technology mode 255 picked away")
            << "leds" << 0x29 << 0x73 << leds << QList<int>{37, 255}
            << "cbGlobalTechnologySensLedMode" << 1 << 37 << 1;
        QTest::newRow("indication off")
            << "leds" << 0x29 << 0x73 << leds << QList<int>{24, 0} << "cbLed4Mode" << 0 << 32 << 0;

        const QByteArray reader = SimDeviceSettings::cardReaderBlock();
        QTest::newRow("reader led mode 9") << "reader" << 0x33 << 0x7A << reader << QList<int>{4, 9}
                                           << "cbIButtonLedMode" << 1 << 4 << 1;
        QTest::newRow("reader mask bit 0")
            << "reader" << 0x33 << 0x7A << reader << QList<int>{0, 0x27} << "cbIButtonLedMode" << 3
            << 4 << 3;
        QTest::newRow("reader partitions above the combo")
            << "reader" << 0x33 << 0x7A << reader << QList<int>{2, 0xF3, 3, 0xFF}
            << "cbIButtonLedMode" << 0 << 4 << 0;

        // Only the bytes the page keeps: enrolment time 300 s, no best channel.
        QByteArray radio(256, '\0');
        radio[34] = char(0x2C);
        radio[35] = 1;
        radio[55] = char(0xFF);
        // The first group offers channels 1 to 4; 45 s is none of the listed intervals.
        QTest::newRow("connection interval 45 s")
            << "radio" << 0x2C << 0x76 << radio << QList<int>{33, 0, 32, 1, 36, 45} << "cbInterval"
            << 0 << 36 << 30;
        QTest::newRow("channel outside the group")
            << "radio" << 0x2C << 0x76 << radio << QList<int>{33, 1, 32, 2, 36, 60} << "cbInterval"
            << 2 << 36 << 90;
        QTest::newRow("unknown group")
            << "radio" << 0x2C << 0x76 << radio << QList<int>{33, 6, 32, 3, 36, 60} << "cbInterval"
            << 3 << 36 << 120;
    }

    // The first save is untouched and must leave the device record equal to the stored block.
    // After one combo pick, only changedOffset may differ, and it must hold changedValue.
    void untouchedPageWritesTheBlockBack()
    {
        QFETCH(QString, page);
        QFETCH(int, readOperation);
        QFETCH(int, writeOperation);
        QFETCH(QByteArray, base);
        QFETCH(QList<int>, patch);
        QFETCH(QString, control);
        QFETCH(int, pick);
        QFETCH(int, changedOffset);
        QFETCH(int, changedValue);
        QVERIFY(!base.isEmpty());
        BaseSettingsWidget *widget = this->page(page);
        const QByteArray stored = patchedBlock(base, patch);
        showBlock(widget, quint8(readOperation), stored);

        saveAndWait(widget, quint8(writeOperation));
        // Writes are read back under the read operation, because setRecord keyed the block by it.
        QCOMPARE(device().record(quint8(readOperation), 0).toHex(), stored.toHex());
        QVERIFY(!widget->hasChanges());

        auto *combo = widget->findChild<QComboBox *>(control);
        QVERIFY(combo);
        combo->setCurrentIndex(pick);
        QVERIFY(widget->hasChanges());
        saveAndWait(widget, quint8(writeOperation));
        const QByteArray written = device().record(quint8(readOperation), 0);
        QCOMPARE(int(quint8(written.at(changedOffset))), changedValue);
        const QList<int> changed = SimCommunicator::differingOffsets(stored, written);
        // An empty difference is accepted: the picked value can equal what was already stored
        // there.
        QVERIFY2(changed.isEmpty() || changed == QList<int>{changedOffset},
                 qPrintable(QStringLiteral("changed offsets: %1")
                                .arg(QVariant::fromValue(changed).toStringList().join(','))));
    }

    // The one entry the page adds for a stored value names it as "unknown (n)", as every other
    // view does, and goes when a known one comes.
    void ownEntryShowsTheNumberAndGoes()
    {
        // Storing 7 at offset 35 adds one entry to the three known ones and selects it with
        // UnknownCode::caption(7). Showing the base block again removes that entry and selects
        // index 0.
        BaseSettingsWidget *widget = ui()->ledsSettingsWidget;
        auto *combo = widget->findChild<QComboBox *>("cbGlobalAlarmSensLedMode");
        showBlock(widget, 0x29, patchedBlock(SimDeviceSettings::ledsBlock(), {35, 7}));
        QCOMPARE(combo->count(), 4);
        QCOMPARE(combo->currentText(), UnknownCode::caption(7));
        showBlock(widget, 0x29, SimDeviceSettings::ledsBlock());
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->currentIndex(), 0);
    }

    // Showing the record gives the user no change to save, and the first Save after a
    // partial MAC keeps the Ethernet block as it was.
    void debugPageKeepsTheMacUntilAWholeOneIsTyped()
    {
        // A partial MAC and an empty one each raise one warning. In both cases the 0x80 save still
        // goes out, while no Ethernet write (0x7E) is sent and record 0x3D stays as it was.
        BaseSettingsWidget *widget = ui()->debugSettingsWidget;
        auto *mac = widget->findChild<QLineEdit *>("leMacAddress");
        QVERIFY(mac);
        const QByteArray ethernet = device().record(0x3D, 0);
        const int ethernetWrites = device().commandsOf(0x7E).size();
        m_boxes->seen.clear();

        mac->setText(QStringLiteral("AB:CD"));
        saveAndWait(widget, 0x80);
        QCOMPARE(m_boxes->count("warning"), 1);
        mac->clear();
        saveAndWait(widget, 0x80);
        QCOMPARE(m_boxes->count("warning"), 2);
        QCOMPARE(device().commandsOf(0x7E).size(), ethernetWrites);
        QCOMPARE(device().record(0x3D, 0), ethernet);

        // A whole MAC brings exactly one Ethernet write and no new warning.
        mac->setText(QStringLiteral("02:11:22:33:44:55"));
        saveAndWait(widget, 0x80);
        QTRY_COMPARE_WITH_TIMEOUT(device().commandsOf(0x7E).size(), ethernetWrites + 1, Timeout);
        QCOMPARE(m_boxes->count("warning"), 2);
    }

    // Reset writes empty names: the table shows them, so a later Save keeps them empty.
    void outputGroupsShowWhatResetWrote()
    {
        OutputGroupsSettingsWidget *widget = ui()->outputGroupsWidget;
        // Waiting for row 15's name confirms the table has loaded before Reset is pressed.
        QTRY_COMPARE_WITH_TIMEOUT(widget->table()->item(15, 2)->text(),
                                  SimDeviceSettings::groupName(15), Timeout);
        // Answers the reset confirmation with Yes.
        m_boxes->reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Yes); };
        const int writes = device().commandsOf(0x81).size();
        widget->findChild<QPushButton *>("pbReset")->click();
        // Reset writes one 0x81 command for each of the 16 rows. The save below adds 16 more, so
        // the count reaches writes + 32.
        QTRY_COMPARE_WITH_TIMEOUT(device().commandsOf(0x81).size(), writes + 16, Timeout);
        for (int row = 0; row < 16; ++row)
            QCOMPARE(widget->table()->item(row, 2)->text(), QString());
        QVERIFY(!widget->hasChanges());
        widget->saveSettings();
        QTRY_COMPARE_WITH_TIMEOUT(device().commandsOf(0x81).size(), writes + 32, Timeout);
        // Group 3's name starts with a zero byte, so the empty name shown in the table was saved
        // as empty.
        QCOMPARE(SimDeviceSettings::of(device())->group(3).at(0), '\0');
        // Clears the scripted reply so later boxes are only recorded, then waits until the window
        // is enabled again.
        m_boxes->reply = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(m_session->window()->isEnabled(), Timeout);
    }
};

QTEST_MAIN(TestUnshownSettings)
#include "test_unshown_settings.moc"
