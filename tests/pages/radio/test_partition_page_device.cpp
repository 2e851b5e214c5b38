/*
 * GUI tests that drive the partition pages of the program against a simulated radio device,
 * checking what reaches the device records and what the widgets show in return. Each test builds a
 * `Session`, which starts the simulated device and the program and logs in. The test then opens a
 * partition page, works its widgets and waits until the device's records, the commands it
 * received, or the widgets reach the expected values. A `ModalRecorder` created in `init` and
 * dropped in `cleanup` stands in for message boxes: it records their texts and answers them with
 * its `reply` function. `Session::settle` lets a test check that something did not happen, by
 * first making sure every earlier request and answer has passed through the link. The helpers in
 * the anonymous namespace read partition blocks, a device's partition byte and the ids carried by
 * commands.
 */
#include "app/Intervals.h"
#include "app/Logger.h"
#include "app/LoginWidget.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/StartUp.h"
#include "app/Ui_MainWindow.h"
#include "app/WriteGate.h"
#include "link/Crc.h"
#include "link/Protocol.h"
#include "link/ProtocolTypes.h"
#include "pages/radio/AddSensorsList.h"
#include "pages/radio/DeleteById.h"
#include "pages/radio/PartitionCommandLinkButton.h"
#include "pages/radio/PartitionSelectionWidget.h"
#include "pages/radio/PartitionStatus.h"
#include "pages/radio/PartitionWidget.h"
#include "pages/radio/PartitionsStatusWidget.h"
#include "pages/radio/SensorItemModel.h"
#include "pages/radio/SensorListView.h"
#include "pages/users/UserModel.h"
#include "pages/users/UserSettings.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"
#include "radio/PartitionRecords.h"
#include "radio/SensorRecords.h"
#include "sim/LogCapture.h"
#include "sim/SimCommunicator.h"
#include "sim/SimPartitions.h"
#include "sim/SimRadioConfiguration.h"
#include "sim/SimulatedSetup.h"
#include "support/ModalRecorder.h"
#include "support/RadioSession.h"
#include "support/SettingsBlocks.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <cstring>
#include <memory>

namespace {
// Upper bound in milliseconds for every wait on the simulated device. The `QTRY_` and `qWaitFor`
// waits return as soon as their condition holds, so the full time is spent only when a check
// fails.
constexpr int DeviceTimeout = 60000;
using Config = SimRadioConfiguration;

// Writes a PNG of the widget next to the test executable. The old file is removed first, so a
// failed save cannot leave an earlier picture looking like a fresh one. The `QVERIFY` failure
// returns from this helper only, but still marks the calling test as failed.
void saveScreenshot(QWidget *widget, const QString &name)
{
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    QFile::remove(path);
    QVERIFY(widget->grab().save(path, "PNG"));
}

// Test session over `RadioSession`, adding a window size for login, a way to wait for the link to
// drain, and a count of configured devices per partition.
struct Session : RadioSession
{
    Session() : RadioSession(true) {}
    // The `SimPartitions` attached to the simulated communicator; tests use it to refuse arming,
    // push status and run enrolment on the device side.
    SimPartitions *partitions() { return SimPartitions::of(sim.communicator()); }

    // The program sized as on a laptop, logged in; the settings may still be arriving.
    bool logInAndLoad()
    {
        // Sized before `logIn` so the pages lay out at this size and the screenshots share it.
        // Callers still wait for Save or lock to become enabled before relying on loaded settings.
        window()->resize(1280, 800);
        return logIn();
    }

    // Every request sent so far has reached the device and every answer to them the
    // program: a request now follows the others through the link, a device text after it
    // follows their answers.
    bool settle()
    {
        // Counts the `0x7D` commands seen so far. The call below re-sends the partition the device
        // already targets, so the device's state is unchanged, but one more request is queued
        // behind all earlier ones. Once that request is counted, every request sent before it has
        // reached the device.
        const int targets = device().commandsOf(0x7D).size();
        overmind()->protocol()->setPartitionForNewSensors(quint16(partitions()->target()));
        if (!QTest::qWaitFor([&] { return device().commandsOf(0x7D).size() > targets; },
                             DeviceTimeout))
            return false;
        // The capture is opened before the device sends, so the log line cannot pass unseen. The 8
        // bytes include the string's terminating zero. The device's message follows its earlier
        // answers, so once the program has logged "settled" those answers have been handled too.
        LogCapture log;
        device().send(SimCommunicator::message(0xC8, 0, QByteArray("settled", 8)));
        return QTest::qWaitFor([&log] { return log.contains("settled"); }, DeviceTimeout);
    }

    // Number of devices of the simulated configuration filed in `partition`. Page 2 lists one row
    // more than this: the row of type 9 that `deletionSkipsTheLoop` treats as the loop.
    int devicesOf(int partition) const
    {
        int count = 0;
        for (const Config::Device &device : Config::devices())
            count += device.partition == partition ? 1 : 0;
        return count;
    }
};

QString trIn(const char *context, const char *text)
{
    // Translated with an explicit context, so expected texts match what the widgets show whichever
    // translator is installed; without one the text comes back as given.
    return QCoreApplication::translate(context, text);
}

QModelIndex rowOf(SensorItemModel *model, int id)
{
    // Linear scan for the first row whose sensor has this id; an invalid index means the page does
    // not list it.
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->sensorAt(row)->id() == id)
            return model->index(row, 0);
    return QModelIndex();
}

bool lists(PartitionWidget *page, int id)
{
    // True while the page's model has a row for the id.
    return rowOf(page->sensorModel(), id).isValid();
}

void select(PartitionWidget *page, const QList<int> &ids)
{
    // The selection is cleared first, so afterwards it holds only the rows of the given ids.
    QItemSelectionModel *selection = page->sensorView()->selectionModel();
    selection->clearSelection();
    for (int id : ids)
        selection->select(rowOf(page->sensorModel(), id), QItemSelectionModel::Select);
}

s_ExtMemDataPartition partitionRecord(SimCommunicator &device, int index)
{
    // Zero-filled, so a missing record or one of another size yields a block of zeros instead of
    // stale memory. This lets `QTRY_` loops poll fields before the written record has arrived.
    s_ExtMemDataPartition block;
    std::memset(&block, 0, sizeof(block));
    const QByteArray bytes = device.record(0x25, quint16(index));
    if (bytes.size() == int(sizeof(block)))
        std::memcpy(&block, bytes.constData(), sizeof(block));
    return block;
}

int devicePartitionByte(SimCommunicator &device, int id)
{
    // Unsigned byte at offset 96 of the device's 512-byte record for the id, which tests compare
    // with partition indexes. Any other size, including no record, gives -1.
    const QByteArray record = device.record(0x24, quint16(id));
    return record.size() == 512 ? quint8(record.at(96)) : -1;
}

QList<int> idsOf(const QList<QByteArray> &commands)
{
    // Each command's bytes 1 and 2 are read as a little-endian 16-bit id, with byte 0 skipped. For
    // example, bytes `xx 03 00` give 3. Every command must be at least 3 bytes long.
    QList<int> ids;
    for (const QByteArray &command : commands)
        ids << qFromLittleEndian<quint16>(command.constData() + 1);
    return ids;
}

// What closes a page's enrolment partition and what comes after.
enum class EnrolmentClosing
{
    RadioRecordAfter, // armed, then the device sends its radio settings record again
    WhileEnrolling,   // armed while the page's enrolment runs
    DisarmRefused,    // partition 1's lock clicked to disarm; the device refuses
};

// The device changes the partitions `index` controls and sends its record.
void sendControl(Session &session, int index, quint32 mask)
{
    // Starts from the block the device holds, so only `ControlPartitions` changes. Bit n of the
    // mask stands for partition n, as the `1u << own` masks in the tests show.
    s_ExtMemDataPartition record = partitionRecord(session.device(), index);
    record.settings.ControlPartitions = mask;
    const QByteArray block = SimCommunicator::sealBlock(
        QByteArray(reinterpret_cast<const char *>(&record), int(sizeof(record))));
    // The record is stored before it is sent, so any later read from the device returns the same
    // bytes the program was just given.
    session.device().setRecord(0x25, quint16(index), block);
    session.device().send(SimCommunicator::message(0x25, quint16(index), block));
}

QComboBox *controlBox(PartitionWidget *page)
{
    // The combo box inside the page's `PartitionSelectionWidget` named "partitions".
    return page->findChild<PartitionSelectionWidget *>("partitions")->combo();
}

// The user flips a partition in the page's control box by keyboard, where the box lets them.
void flipByKeyboard(PartitionWidget *page, int partition)
{
    // A greyed box is left alone without failing, so callers may flip whatever the box's state and
    // then check the mask to see whether the tick took.
    QComboBox *box = controlBox(page);
    if (!box->isEnabled())
        return;
    box->setFocus();
    // Alt+Down opens the popup; its view must be visible before keys can reach it.
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(box->view()->isVisible());
    // Row `partition - 1` holds partition `partition`, so partition 6 is row 5. Space toggles that
    // row's tick and Return closes the popup.
    box->view()->setCurrentIndex(box->view()->model()->index(partition - 1, 0));
    QTest::keyClick(box->view(), Qt::Key_Space);
    QTest::keyClick(box->view(), Qt::Key_Return);
}

// How other partitions take the page's partition under control and let it go.
enum class Controllers
{
    SecondLetsGo,     // a second controller takes it and lets it go at the device
    SecondLetsGoUser, // the same, let go by the user on the second controller's page
    TakenAfterTick,   // a controller takes it after the user ticked a partition on its page
    TakenAndLetGo,    // the same controller lets it go again before Save
};

PartitionStatus *statusRow(MainWindow *window, int index)
{
    // Searches every status row of the window and skips rows without a partition; returns null
    // when no row shows this index.
    for (PartitionStatus *row : window->findChildren<PartitionStatus *>())
        if (row->partition() && row->partition()->index() == index)
            return row;
    return nullptr;
}
} // namespace

// Registered so the enums can serve as `QTest` data columns and be read back with `QFETCH`.
Q_DECLARE_METATYPE(EnrolmentClosing)
Q_DECLARE_METATYPE(Controllers)

class TestPartitionPageDevice : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModalRecorder> boxes;

private slots:
    // Logger meta types registered once, before any test builds a session.
    void initTestCase() { Logger::registerMetaType(); }

    void init()
    {
        // Set before each session is built; ten minutes, far longer than any `DeviceTimeout` wait.
        Intervals::keepAliveMs = 600000;
        // Stored settings under these names are wiped, so no test sees what an earlier one saved.
        QSettings(QStringLiteral("Ardanet"), QStringLiteral("Velmis")).clear();
        // A new recorder per test, so box counts and `reply` answers never carry over from the
        // previous test.
        boxes = std::make_unique<ModalRecorder>();
    }
    void cleanup() { boxes.reset(); }

    // The form of partition 2 goes to the device as one sealed record; a duplicate name
    // writes nothing.
    void saveWritesThePartitionRecord()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        PartitionWidget *page = session.showPage(2);
        QVERIFY(page);
        // Save becomes enabled only once the partition's settings have loaded, so the form is
        // compared only after that.
        QTRY_VERIFY_WITH_TIMEOUT(page->findChild<QPushButton *>("pbSave")->isEnabled(),
                                 DeviceTimeout);
        auto *name = page->findChild<QLineEdit *>("leName");
        auto *number = page->findChild<QSpinBox *>("sbNumber");
        QCOMPARE(name->text(), Config::partitionName(2));
        // The tab button reads "number. name", here with number 2.
        QCOMPARE(session.page(2)->button()->text(),
                 QStringLiteral("2. %1").arg(Config::partitionName(2)));

        // Another slot's name: refused, reloaded, nothing sent.
        session.device().clearCommands();
        // Partition 3's name duplicates an existing slot, which the page refuses with a box.
        name->setText(Config::partitionName(3));
        page->findChild<QPushButton *>("pbSave")->click();
        QVERIFY(boxes->sawText(
            trIn("PartitionWidget", "A section with this index or name already exists.")));
        // After the refusal the form shows the stored name again.
        QCOMPARE(name->text(), Config::partitionName(2));
        QCOMPARE(session.device().commandsOf(0x6F).size(), 0);

        // A non-ASCII name, so the byte check below tests its UTF-8 form.
        name->setText(QStringLiteral("Склад Б"));
        QCOMPARE(name->property("changed").toBool(), true);
        number->setValue(22);
        auto *alarm = page->findChild<QCheckBox *>("cbAutoTakeFromAlarm");
        alarm->setChecked(!alarm->isChecked());
        const bool alarmOn = alarm->isChecked();
        auto *selector = page->findChild<PartitionSelectionWidget *>("partitions");
        // Bit 4 ticks partition 4. Partition 1 controls 2, so the saved mask must stay as the
        // device holds it: zero.
        selector->setPartitionsMask(0x10);
        page->findChild<QPushButton *>("pbSave")->click();
        // One `0x6F` command for the save; then the device's record is polled until it carries
        // number 22, and read once after that.
        QTRY_COMPARE_WITH_TIMEOUT(session.device().commandsOf(0x6F).size(), 1, DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(partitionRecord(session.device(), 2).settings.num, quint16(22),
                                  DeviceTimeout);
        const s_ExtMemDataPartition record = partitionRecord(session.device(), 2);
        const QByteArray utf8 = QStringLiteral("Склад Б").toUtf8();
        // The UTF-8 bytes plus their terminating zero: `utf8.size() + 1` bytes from the start of
        // the name field.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(record.name), utf8.size() + 1),
                 utf8 + QByteArray(1, '\0'));
        // The name CRC covers the whole 64-byte name field, zeros included.
        QCOMPARE(record.nameCrc, crc32Stm(record.name, 64));
        // Flag bit `0x02` follows the alarm box's final state.
        QCOMPARE(bool(record.settings.flags & 0x02), alarmOn);
        // Partition 1 controls 2: the mask stays as the device holds it.
        QCOMPARE(record.settings.ControlPartitions, quint32(0));
        // The block CRC covers the bytes before `crcOffset`.
        QCOMPARE(record.crc32, crc32Stm(&record, s_ExtMemDataPartition::crcOffset));
        // The tab button follows the saved record: "22. Склад Б".
        QTRY_COMPARE(session.page(2)->button()->text(), QStringLiteral("22. Склад Б"));
        QCOMPARE(name->property("changed").toBool(), false);
        saveScreenshot(session.window(), QStringLiteral("partition-page.png"));

        // Reset: the device writes its default block, which the page shows.
        boxes->reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Yes); };
        session.device().clearCommands();
        page->findChild<QPushButton *>("pbReset")->click();
        QTRY_COMPARE_WITH_TIMEOUT(session.device().commandsOf(0x02).size(), 1, DeviceTimeout);
        const QByteArray reset = session.device().commandsOf(0x02).first();
        // Bytes 1 to 4 of the single `0x02` command must be these four bytes.
        QCOMPARE(reset.mid(1, 4), QByteArray::fromHex("09000200"));
        // The page shows the device's default block: number 2 and the default name with the index
        // zero-padded to "02".
        QTRY_COMPARE_WITH_TIMEOUT(number->value(), 2, DeviceTimeout);
        QTRY_COMPARE(name->text(), trIn("Partition", "Partition # %1").arg(QStringLiteral("02")));
    }

    // Arming from the page and from the status panel: lock, icon and tab button follow the
    // device; a refusal toggles the lock back.
    void armingFollowsTheDevice()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        PartitionWidget *page = session.showPage(2);
        auto *lock = page->findChild<QPushButton *>("pbLock");
        // The lock is enabled once the partition has loaded; partition 2 starts disarmed.
        QTRY_VERIFY_WITH_TIMEOUT(lock->isEnabled(), DeviceTimeout);
        QVERIFY(!lock->isChecked());
        // Partition 1 controls 2 and 3: it cannot be armed on its own.
        QVERIFY(!session.page(1)->findChild<QPushButton *>("pbLock")->isEnabled());

        session.device().clearCommands();
        // One click sends one `0x51` command, whose bytes 3 to 6 must be these four.
        lock->click();
        QTRY_COMPARE_WITH_TIMEOUT(session.device().commandsOf(0x51).size(), 1, DeviceTimeout);
        QCOMPARE(session.device().commandsOf(0x51).first().mid(3, 4),
                 QByteArray::fromHex("04000000"));
        // The state is polled until the device's answer arrives: 16 after arming, and the lock is
        // checked by then.
        QTRY_COMPARE_WITH_TIMEOUT(page->partition()->state(), quint16(16), DeviceTimeout);
        QVERIFY(lock->isChecked());
        // Save is disabled while the partition is armed.
        QVERIFY(!page->findChild<QPushButton *>("pbSave")->isEnabled());
        // Partition 1 lets 2 go while 2 is armed: the box that picks the partitions 2 controls
        // stays greyed with the rest of the armed partition's page.
        QComboBox *control = page->findChild<PartitionSelectionWidget *>("partitions")->combo();
        QVERIFY(!control->isEnabled());
        // Partition 1's block must still hold bit 2 (control of partition 2); the bit is cleared
        // and the block sealed, stored and pushed as `sendControl` does.
        s_ExtMemDataPartition first = partitionRecord(session.device(), 1);
        QVERIFY(first.settings.ControlPartitions & (1u << 2));
        first.settings.ControlPartitions &= ~(1u << 2);
        const QByteArray firstBlock = SimCommunicator::sealBlock(
            QByteArray(reinterpret_cast<const char *>(&first), int(sizeof(first))));
        session.device().setRecord(0x25, 1, firstBlock);
        session.device().send(SimCommunicator::message(0x25, 1, firstBlock));
        // The model of partition 1 must carry the new mask before the box is checked, otherwise
        // the check could pass before the change arrives.
        QTRY_COMPARE_WITH_TIMEOUT(session.page(1)->partition()->controlPartitions(),
                                  first.settings.ControlPartitions, DeviceTimeout);
        QVERIFY(!control->isEnabled());
        PartitionStatus *row = statusRow(session.window(), 2);
        QVERIFY(row);
        // While armed, the status row offers Unlock and the tab button takes no drops.
        QCOMPARE(row->lockButton()->text(), trIn("PartitionStatus", "Unlock"));
        QVERIFY(!session.page(2)->button()->acceptDrops());

        // The device refuses to disarm (access level): the lock goes back to armed.
        session.partitions()->refuseNextArming(77);
        lock->click();
        // The lock unchecks at once on the click and goes back to checked when the refusal
        // arrives; the state stays 16.
        QVERIFY(!lock->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(lock->isChecked(), DeviceTimeout);
        QCOMPARE(page->partition()->state(), quint16(16));

        // Disarmed from the status panel.
        row->lockButton()->click();
        // Disarmed from the panel, the state becomes 8 and the page follows: lock unchecked,
        // control box enabled now that partition 1 no longer holds 2, drops accepted again.
        QTRY_COMPARE_WITH_TIMEOUT(page->partition()->state(), quint16(8), DeviceTimeout);
        QVERIFY(!lock->isChecked());
        QVERIFY(control->isEnabled());
        QCOMPARE(row->lockButton()->text(), trIn("PartitionStatus", "Lock"));
        QVERIFY(session.page(2)->button()->acceptDrops());
        // Both screenshots are taken in the disarmed state.
        saveScreenshot(session.window()->form()->partitionStatusWidget,
                       QStringLiteral("partition-status-panel.png"));
        saveScreenshot(session.window()->form()->lwPartitions,
                       QStringLiteral("partition-tab-buttons.png"));
    }

    // A partition controlled by any other controls none: its box is greyed while any
    // partition holds it, and Save writes its control mask back as the device holds it,
    // telling the user of ticks it leaves out. Partition 1 controls 2 and 3 at the start.
    void controlBoxFollowsEveryController_data()
    {
        // The partition whose page is tested; partition 1 already controls 2 but not 4.
        QTest::addColumn<int>("own");
        QTest::addColumn<Controllers>("controllers");
        // Whether the page's partition is still controlled when Save runs.
        QTest::addColumn<bool>("controlled");
        QTest::addColumn<bool>("leave"); // the page left with Yes to saving, rather than Save
        // Own 2 stays controlled by partition 1 after partition 5 lets it go, so `controlled`
        // stays true.
        QTest::newRow("second controller lets go, the first still controls")
            << 2 << Controllers::SecondLetsGo << true << false;
        QTest::newRow("let go by the user on the other page")
            << 2 << Controllers::SecondLetsGoUser << true << false;
        // Own 4 is free at first; partition 5 takes it after the user ticks partition 6, so the
        // tick must be dropped.
        QTest::newRow("ticked, then controlled before Save")
            << 4 << Controllers::TakenAfterTick << true << false;
        QTest::newRow("ticked, then controlled, the page left")
            << 4 << Controllers::TakenAfterTick << true << true;
        // Partition 5 lets 4 go again before Save, so the tick is saved.
        QTest::newRow("ticked, controlled and let go before Save")
            << 4 << Controllers::TakenAndLetGo << false << false;
    }
    void controlBoxFollowsEveryController()
    {
        QFETCH(int, own);
        QFETCH(Controllers, controllers);
        QFETCH(bool, controlled);
        QFETCH(bool, leave);
        // Partition 5 takes and releases the page's partition; partition 6 is the one the user
        // ticks.
        const int second = 5;
        const int ticked = 6;
        Session session;
        QVERIFY(session.logInAndLoad());
        PartitionWidget *page = session.showPage(own);
        QVERIFY(page);
        auto *save = page->findChild<QPushButton *>("pbSave");
        QTRY_VERIFY_WITH_TIMEOUT(save->isEnabled(), DeviceTimeout);
        // The mask as the device held it before any step; every expected mask below is built from
        // it.
        const quint32 held = partitionRecord(session.device(), own).settings.ControlPartitions;
        PartitionModel *model = session.overmind()->partitionModel();
        // Sends partition 5's block with `mask` and waits until the program's model shows it, so
        // each step starts after the previous change has arrived.
        const auto secondControls = [&](quint32 mask) {
            sendControl(session, second, mask);
            QTRY_COMPARE_WITH_TIMEOUT(model->partition(second)->controlPartitions(), mask,
                                      DeviceTimeout);
        };
        switch (controllers) {
        case Controllers::SecondLetsGo:
            // Bit `own` hands the page's partition to partition 5; for own 4 that is `0x10`. A
            // mask of 0 lets it go.
            secondControls(1u << own);
            secondControls(0);
            break;
        case Controllers::SecondLetsGoUser: {
            secondControls(1u << own);
            PartitionWidget *other = session.showPage(second);
            // The user unticks the page's partition on partition 5's page and saves; the device's
            // block for 5 must reach 0.
            flipByKeyboard(other, own);
            other->findChild<QPushButton *>("pbSave")->click();
            QTRY_COMPARE_WITH_TIMEOUT(
                partitionRecord(session.device(), second).settings.ControlPartitions, 0u,
                DeviceTimeout);
            // Showing the page again returns the same widget, so `page` and `save` stay valid.
            QCOMPARE(session.showPage(own), page);
            break;
        }
        case Controllers::TakenAfterTick:
        case Controllers::TakenAndLetGo:
            // The tick is taken while the box is still enabled: `held` with bit 6 added.
            flipByKeyboard(page, ticked);
            QCOMPARE(page->findChild<PartitionSelectionWidget *>("partitions")->partitionsMask(),
                     held | (1u << ticked));
            secondControls(1u << own);
            // As soon as partition 5 holds the page's partition, its box greys.
            QVERIFY(!controlBox(page)->isEnabled());
            if (controllers == Controllers::TakenAndLetGo)
                secondControls(0);
            break;
        }
        // All pushes are handled before the box's state is compared.
        QVERIFY(session.settle());
        QCOMPARE(controlBox(page)->isEnabled(), !controlled);
        // What the user may tick, ticked: a greyed box takes no key.
        if (controllers == Controllers::SecondLetsGo ||
            controllers == Controllers::SecondLetsGoUser)
            flipByKeyboard(page, ticked);
        // Only the taken cases had a tick the user placed while the box was enabled.
        const bool userTicked = controllers != Controllers::SecondLetsGo &&
                                controllers != Controllers::SecondLetsGoUser;
        // Worked cases: own 4 `TakenAndLetGo` gives `controlled` false and `userTicked` true, so
        // `held | 0x40`. Own 4 `TakenAfterTick` is controlled, so `held`. Own 2 `SecondLetsGo` has
        // no user tick, so `held`.
        const quint32 expected = controlled || !userTicked ? held : held | (1u << ticked);
        session.device().clearCommands();
        // Leaving with Yes must take the same path as Save. With the tick dropped, nothing differs
        // from the device, so no question is asked and nothing is written.
        if (leave) {
            // Nothing the partition can take is left to save: nothing asked, nothing written.
            boxes->reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Yes); };
            QVERIFY(page->confirmLeave());
            QVERIFY(session.settle());
            QCOMPARE(boxes->count(QStringLiteral("question")), 0);
            QCOMPARE(session.device().commandsOf(0x6F).size(), 0);
        } else {
            // One `0x6F` write for the click, then everything it caused is settled before the
            // record is read.
            save->click();
            QTRY_COMPARE_WITH_TIMEOUT(session.device().commandsOf(0x6F).size(), 1, DeviceTimeout);
            QVERIFY(session.settle());
        }
        // Both the device's block and the page's mask must equal `expected`.
        QCOMPARE(partitionRecord(session.device(), own).settings.ControlPartitions, expected);
        QCOMPARE(page->findChild<PartitionSelectionWidget *>("partitions")->partitionsMask(),
                 expected);
        // The box's enabled state is unchanged by the save.
        QCOMPARE(controlBox(page)->isEnabled(), !controlled);
        const QString dropped =
            trIn("PartitionWidget", "Another partition controls this one, so it cannot control "
                                    "partitions: the ticked partitions were not saved.");
        // The box about dropped ticks appears only when the user's tick was dropped because
        // another partition controls this one.
        QCOMPARE(boxes->sawText(dropped), controlled && userTicked);
    }

    // A refused arm, whatever the code: one box, the lock shows the partition disarmed as the
    // device reports it, and the next click arms again. A refused user write leaves the lock.
    // The number field typed over, left and entered again (by Tab or by the mouse), typed
    // again: it is marked as changed exactly while it differs from the stored number. A
    // record of the partition arriving in between keeps the user's number and name, and
    // their marks still compare with what the device holds.
    void numberMarkFollowsTheStoredNumber_data()
    {
        // Whether the field is left and re-entered by mouse Leave/Enter events rather than by Tab
        // focus.
        QTest::addColumn<bool>("byMouse");
        QTest::addColumn<bool>("backToStored");
        // Whether a record of partition 2 arrives after the first edit; value 2 alters the record
        // first.
        QTest::addColumn<int>("arriving"); // 0: no record, 1: re-sent, 2: another field changed
        QTest::newRow("entered again by Tab") << false << false << 0;
        QTest::newRow("entered again by the mouse") << true << false << 0;
        QTest::newRow("entered again by Tab, typed back to the stored number")
            << false << true << 0;
        QTest::newRow("record re-sent, then typed again") << false << false << 1;
        QTest::newRow("record re-sent, then typed back to the stored number") << false << true << 1;
        QTest::newRow("record with another field changed, then typed back to the stored number")
            << false << true << 2;
    }
    void numberMarkFollowsTheStoredNumber()
    {
        QFETCH(bool, byMouse);
        QFETCH(bool, backToStored);
        QFETCH(int, arriving);
        Session session;
        QVERIFY(session.logInAndLoad());
        PartitionWidget *page = session.showPage(2);
        QVERIFY(page);
        auto *number = page->findChild<QSpinBox *>("sbNumber");
        auto *name = page->findChild<QLineEdit *>("leName");
        QTRY_VERIFY_WITH_TIMEOUT(number->isEnabled(), DeviceTimeout);
        // The number the device holds, against which the changed mark is compared.
        const int stored = number->value();
        // The window is made active so focus changes and key clicks reach the widgets.
        QApplication::setActiveWindow(page->window());
        QVERIFY(QTest::qWaitForWindowActive(page->window()));
        // Ctrl+A selects the spin box's text, so the typed digits replace it.
        const auto type = [number](int value) {
            QTest::keyClick(number, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(number, QString::number(value));
        };
        // Any number other than the stored one; 45 unless 45 is stored, then 44.
        const int other = stored == 45 ? 44 : 45;
        number->setFocus(Qt::TabFocusReason);
        type(other);
        QVERIFY(number->property("changed").toBool());
        if (arriving) {
            // The name is edited too, so the arriving record must spare both fields.
            name->setFocus(Qt::TabFocusReason);
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("Sklad"));
            QByteArray block = session.device().record(0x25, 2);
            // One bit of byte 150 is flipped, so the record sent differs from what the program
            // holds; it is sealed again after the change.
            if (arriving == 2)
                block[150] = char(block.at(150) ^ 0x01);
            block = SimCommunicator::sealBlock(block);
            session.device().setRecord(0x25, 2, block);
            session.device().send(SimCommunicator::message(0x25, 2, block));
            QVERIFY(session.settle());
            // The user's number and name survive the record, and both stay marked as changed
            // against the device's values.
            QCOMPARE(number->value(), other);
            QCOMPARE(name->text(), QStringLiteral("Sklad"));
            QVERIFY(number->property("changed").toBool());
            QVERIFY(name->property("changed").toBool());
        }
        if (byMouse) {
            // Leave and Enter are sent straight to the field, as if the mouse left and came back.
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(number, &leave);
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(number, &enter);
        } else {
            // Tab focus moves to the name and back to the number; the wait makes sure focus has
            // landed before typing.
            name->setFocus(Qt::TabFocusReason);
            number->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(number->hasFocus());
        }
        // An intermediate number first, so the final value is typed over a changed field.
        type(46);
        type(backToStored ? stored : other);
        // The mark follows only whether the final number equals the stored one. The style sheet
        // names black exactly when it does.
        QCOMPARE(number->property("changed").toBool(), !backToStored);
        QCOMPARE(number->styleSheet().contains(QLatin1String("black")), backToStored);
    }

    void refusedArmingLeavesTheLockWithTheDevice_data()
    {
        QTest::addColumn<int>("code");
        QTest::newRow("access level") << 77;
        QTest::newRow("parameter") << 78;
    }

    void refusedArmingLeavesTheLockWithTheDevice()
    {
        QFETCH(int, code);
        Session session;
        QVERIFY(session.logInAndLoad());
        PartitionWidget *page = session.showPage(2);
        auto *lock = page->findChild<QPushButton *>("pbLock");
        QTRY_VERIFY_WITH_TIMEOUT(lock->isEnabled(), DeviceTimeout);
        QVERIFY(!lock->isChecked());
        // Boxes from loading are forgotten, so the count below starts at zero.
        boxes->seen.clear();

        // The next arming request is refused with this code.
        session.partitions()->refuseNextArming(quint16(code));
        lock->click();
        QTRY_COMPARE_WITH_TIMEOUT(boxes->seen.size(), 1, DeviceTimeout);
        // The single box must include the protocol's error string for the same code.
        QVERIFY(boxes->seen.first().text.contains(Protocol::firmwareUpdateErrorString(code)));
        // The lock follows the device's state 8 (disarmed), not the click.
        QTRY_VERIFY_WITH_TIMEOUT(!lock->isChecked(), DeviceTimeout);
        QCOMPARE(page->partition()->state(), quint16(8));

        // Refused elsewhere: the lock stays as it is.
        UserSettings *user = session.overmind()->userModel()->users().last();
        session.device().failNext(0x79, SimCommunicator::ErrParameter);
        user->store();
        QTRY_COMPARE_WITH_TIMEOUT(boxes->seen.size(), 2, DeviceTimeout);
        QVERIFY(!lock->isChecked());

        session.device().clearCommands();
        // The next click sends one `0x51` request and no `0x52`, arms to state 16, and raises no
        // further box.
        lock->click();
        QTRY_COMPARE_WITH_TIMEOUT(session.device().commandsOf(0x51).size(), 1, DeviceTimeout);
        QVERIFY(session.device().commandsOf(0x52).isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(page->partition()->state(), quint16(16), DeviceTimeout);
        QVERIFY(lock->isChecked());
        QCOMPARE(boxes->seen.size(), 2);
    }

    // Mend: a status push leaves keyboard focus where it was, so a Space typed next does not
    // reach the lock button.
    void spaceAfterAStatusPushDoesNotArm()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        PartitionWidget *page = session.showPage(2);
        auto *lock = page->findChild<QPushButton *>("pbLock");
        QTRY_VERIFY_WITH_TIMEOUT(lock->isEnabled(), DeviceTimeout);
        QApplication::setActiveWindow(session.window());
        // Focus is placed on the sensor list, the widget a status push must not take focus from.
        QWidget *list = page->sensorView();
        list->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), list);
        QSignalSpy pushed(page->partition(), &Partition::statusUpdated);
        // The push repeats the current main state, so any focus change could come only from the
        // push itself.
        session.partitions()->pushStatus(2, page->partition()->mainState());
        QTRY_VERIFY_WITH_TIMEOUT(pushed.count() > 0, DeviceTimeout);
        QCOMPARE(QApplication::focusWidget(), list);
        session.device().clearCommands();
        // Space goes to whatever has focus; if focus had moved to the lock, the lock would be
        // checked.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(!lock->isChecked());
        QVERIFY(lock->isEnabled());
    }

    // A user who may arm but not disarm, with partition 11 alone: the panel and the page
    // offer arming there only, and nothing once it is armed.
    void rightsDecideTheLockButtons()
    {
        Session session;
        // The device's credentials are replaced before `logInAndLoad`, so the session logs in with
        // them.
        session.device().setCredentials(QString::fromLatin1(SimulatedSetup::Login),
                                        QString::fromLatin1(SimulatedSetup::Password), 12, 2);
        QVERIFY(session.logInAndLoad());
        // The panel's rows appear only as the partitions load, so row 11 is awaited before any row
        // is read.
        QTRY_VERIFY_WITH_TIMEOUT(statusRow(session.window(), 11), DeviceTimeout);
        PartitionStatus *eleven = statusRow(session.window(), 11);
        PartitionStatus *two = statusRow(session.window(), 2);
        QVERIFY(eleven->lockButton()->isEnabled());
        QCOMPARE(eleven->lockButton()->text(), trIn("PartitionStatus", "Lock"));
        QVERIFY(!two->lockButton()->isEnabled());
        // Row 0 has its lock button hidden.
        QVERIFY(statusRow(session.window(), 0)->lockButton()->isHidden());
        PartitionWidget *page = session.showPage(11);
        auto *lock = page->findChild<QPushButton *>("pbLock");
        QVERIFY(lock->isEnabled());
        QVERIFY(!session.page(2)->findChild<QPushButton *>("pbLock")->isEnabled());
        // Armed from the panel. Afterwards both buttons are disabled: the panel's shows Unlock,
        // and the page's lock is checked.
        eleven->lockButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(page->partition()->state(), quint16(16), DeviceTimeout);
        QCOMPARE(eleven->lockButton()->text(), trIn("PartitionStatus", "Unlock"));
        QVERIFY(!eleven->lockButton()->isEnabled());
        QVERIFY(lock->isChecked());
        QVERIFY(!lock->isEnabled());
    }

    // Enrolment: the page points new devices at its partition, the list shows what joins,
    // not an old device the communicator re-files meanwhile, and Stop ends it on the
    // device's word.
    void enrolmentListsNewDevices()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        PartitionWidget *page = session.showPage(2);
        // The device's target partition becomes 2 once page 2 is shown.
        QTRY_COMPARE_WITH_TIMEOUT(session.partitions()->target(), 2, DeviceTimeout);
        auto *allow = page->findChild<QPushButton *>("pbAllowAddSensors");
        QTRY_VERIFY_WITH_TIMEOUT(allow->isEnabled(), DeviceTimeout);
        // The stop requests of the pages hidden on the way are answered first.
        QVERIFY(session.settle());
        QVERIFY(!allow->isChecked());
        session.device().clearCommands();
        allow->click();
        // The enrolment list shows on the click itself, before the device answers.
        QVERIFY(page->enrolmentList()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(session.partitions()->isEnrolling(), DeviceTimeout);
        // The click sends one `0xB4` command, whose id field reads 1.
        QCOMPARE(idsOf(session.device().commandsOf(0xB4)), QList<int>{1});
        // A keypad files an old device of the partition in partition 4; the device reports it.
        constexpr quint16 Refiled = 3;
        // Device 3's full record is rewritten with partition 4 and a CRC over the bytes before
        // `crc32`, then stored and sent as a device report.
        QVERIFY(lists(page, Refiled));
        QByteArray report = session.device().record(_MenuDataReadFullSensorData, Refiled);
        s_FullSensorData full;
        QCOMPARE(report.size(), int(sizeof full));
        std::memcpy(&full, report.constData(), sizeof full);
        full.settings.common.Partition = 4;
        full.crc32 = crc32Stm(&full, offsetof(s_FullSensorData, crc32));
        report = QByteArray(reinterpret_cast<const char *>(&full), int(sizeof full));
        session.device().setRecord(_MenuDataReadFullSensorData, Refiled, report);
        session.device().send(
            SimCommunicator::message(_MenuDataReadFullSensorData, Refiled, report));
        // The refiled device must reach page 4 before enrolment adds a new one.
        QTRY_VERIFY_WITH_TIMEOUT(lists(session.page(4), Refiled), DeviceTimeout);
        // The device enrols a new device and returns its id; a negative value means none was
        // added.
        const int id = session.partitions()->enrolNow();
        QVERIFY(id >= 0);
        QTRY_VERIFY_WITH_TIMEOUT(lists(page, id), DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(page->enrolmentList()->rowCount(), 1, DeviceTimeout);
        // The list's first cell shows the id plus one; an id of 20 appears as 21.
        QCOMPARE(page->enrolmentList()->findChild<QTableWidget *>("twList")->item(0, 0)->text(),
                 QString::number(id + 1));
        QVERIFY(allow->isChecked());
        saveScreenshot(page->enrolmentList(), QStringLiteral("partition-enrolment-list.png"));

        // Stop hides the list, ends enrolment on the device and unchecks the button. The last
        // `0xB4` command carries id 0.
        page->enrolmentList()->findChild<QPushButton *>("pbStop")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!page->enrolmentList()->isVisible(), DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!session.partitions()->isEnrolling(), DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!allow->isChecked(), DeviceTimeout);
        QVERIFY(idsOf(session.device().commandsOf(0xB4)).endsWith(0));
    }

    // The enrolment button follows the partition new devices join (All devices: partition 1),
    // whatever else asks it: closed, it is grey, a running enrolment stops without a box, and
    // a request reaching the device anyway is kept back with the partition named; open again,
    // it is offered, not running.
    void enrolmentFollowsItsPartition_data()
    {
        QTest::addColumn<int>("pageIndex");
        QTest::addColumn<int>("partition");
        QTest::addColumn<EnrolmentClosing>("closing");
        QTest::newRow("armed, then the radio record")
            << 2 << 2 << EnrolmentClosing::RadioRecordAfter;
        QTest::newRow("armed while enrolling") << 2 << 2 << EnrolmentClosing::WhileEnrolling;
        QTest::newRow("all devices: partition 1 armed, then the radio record")
            << -1 << 1 << EnrolmentClosing::RadioRecordAfter;
        QTest::newRow("all devices: partition 1 armed while enrolling")
            << -1 << 1 << EnrolmentClosing::WhileEnrolling;
        QTest::newRow("all devices: partition 1's disarm refused")
            << -1 << 1 << EnrolmentClosing::DisarmRefused;
    }

    void enrolmentFollowsItsPartition()
    {
        QFETCH(int, pageIndex);
        QFETCH(int, partition);
        QFETCH(EnrolmentClosing, closing);
        Session session;
        QVERIFY(session.logInAndLoad());
        // `pageIndex` -1 is the All devices page, whose enrolment follows partition 1.
        PartitionWidget *page = session.showPage(pageIndex);
        auto *allow = page->findChild<QPushButton *>("pbAllowAddSensors");
        QTRY_VERIFY_WITH_TIMEOUT(allow->isEnabled(), DeviceTimeout);
        QVERIFY(session.settle());
        SimPartitions *device = session.partitions();
        // Only this case starts an enrolment before the partition is closed.
        if (closing == EnrolmentClosing::WhileEnrolling) {
            allow->click();
            QTRY_VERIFY_WITH_TIMEOUT(device->isEnrolling() && allow->isChecked(), DeviceTimeout);
        }
        Protocol *link = session.overmind()->protocol();
        Partition *slot = session.overmind()->partitionModel()->partition(partition);
        session.device().clearCommands();
        boxes->seen.clear();
        // Locked through the protocol directly, not through any page, so the page learns of it
        // only from the device.
        link->lockPartition(quint8(partition));
        QTRY_VERIFY_WITH_TIMEOUT(!slot->isConfigurable(), DeviceTimeout);
        QVERIFY(session.settle());
        QVERIFY(!allow->isEnabled());
        QVERIFY(!allow->isChecked());
        QVERIFY(!device->isEnrolling());
        QVERIFY(!page->enrolmentList() || !page->enrolmentList()->isVisible());
        // A stop, id 0, is sent only when an enrolment was running; no box may appear in either
        // case.
        const QList<int> stops =
            closing == EnrolmentClosing::WhileEnrolling ? QList<int>{0} : QList<int>{};
        QCOMPARE(idsOf(session.device().commandsOf(0xB4)), stops);
        QCOMPARE(boxes->seen.size(), 0);

        session.device().clearCommands();
        if (closing == EnrolmentClosing::RadioRecordAfter) {
            // The block read by the `WirelessSettingsWidget` page must exist; its current record
            // is sent again as if the device pushed it.
            const PageBlock radio =
                SettingsBlocks::pageBlocks().value(QStringLiteral("WirelessSettingsWidget"));
            QVERIFY(radio.read != 0);
            session.device().send(
                SimCommunicator::message(radio.read, 0, session.device().record(radio.read, 0)));
            QVERIFY(session.settle());
            QVERIFY(!allow->isEnabled());
            // Reached without the button: the request is kept back as it leaves.
            const QString refusal = WriteGate::partitionRefusal(partition);
            QVERIFY(!refusal.isEmpty());
            // The slot is called directly, as if the disabled button had been pressed. The request
            // is refused with the partition's text: one box and no `0xB4` command.
            page->onAllowAddClicked(true);
            QTRY_COMPARE_WITH_TIMEOUT(boxes->seen.size(), 1, DeviceTimeout);
            QVERIFY(session.settle());
            QCOMPARE(boxes->seen.size(), 1);
            QCOMPARE(boxes->seen.first().text, refusal);
            QVERIFY(session.device().commandsOf(0xB4).isEmpty());
            QTRY_VERIFY_WITH_TIMEOUT(!page->enrolmentList()->isVisible(), DeviceTimeout);
            QVERIFY(!allow->isChecked());
            QVERIFY(!device->isEnrolling());
        } else if (closing == EnrolmentClosing::DisarmRefused) {
            // The next arming request is refused. Partition 1's disarm is asked through its page,
            // with no page-2 button involved.
            device->refuseNextArming(77);
            session.page(1)->onLockClicked(false);
            // Before the device's word, and after its refusal.
            QVERIFY(!allow->isEnabled());
            QTRY_COMPARE_WITH_TIMEOUT(boxes->seen.size(), 1, DeviceTimeout);
            QVERIFY(session.settle());
            QVERIFY(!slot->isConfigurable());
            QVERIFY(!allow->isEnabled());
        }

        // Once unlocked, the button is offered again, but enrolment is not restarted.
        link->unlockPartition(quint8(partition));
        QTRY_VERIFY_WITH_TIMEOUT(slot->isConfigurable(), DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(allow->isEnabled(), DeviceTimeout);
        QVERIFY(!allow->isChecked());
        QVERIFY(!device->isEnrolling());
    }

    // Deleting a selection that holds the loop deletes the radio devices only.
    void deletionSkipsTheLoop()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        PartitionWidget *page = session.showPage(2);
        // Page 2 lists its configured devices plus the loop row.
        QTRY_COMPARE_WITH_TIMEOUT(page->sensorModel()->rowCount(), session.devicesOf(2) + 1,
                                  DeviceTimeout);
        QModelIndex loopRow;
        // The row of type 9 is the loop; if several match, the last one is kept.
        for (int row = 0; row < page->sensorModel()->rowCount(); ++row)
            if (page->sensorModel()->sensorAt(row)->type() == 9)
                loopRow = page->sensorModel()->index(row, 0);
        QVERIFY(loopRow.isValid());
        select(page, {3, 4});
        page->sensorView()->selectionModel()->select(loopRow, QItemSelectionModel::Select);
        // With the loop in the selection, the delete button is disabled; without it, enabled.
        QVERIFY(!page->findChild<QPushButton *>("pbDeleteSelectedSensors")->isEnabled());
        // The loop makes the selection undeletable; the radio devices alone are.
        page->sensorView()->selectionModel()->select(loopRow, QItemSelectionModel::Deselect);
        QVERIFY(page->findChild<QPushButton *>("pbDeleteSelectedSensors")->isEnabled());
        page->sensorView()->selectionModel()->select(loopRow, QItemSelectionModel::Select);
        session.device().clearCommands();
        boxes->reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Yes); };
        // Called directly with the loop still selected: nothing is sent, not even for devices 3
        // and 4.
        page->deleteSelectedSensors();
        QCOMPARE(session.device().commandsOf(0x97).size(), 0);
        page->sensorView()->selectionModel()->select(loopRow, QItemSelectionModel::Deselect);
        // Without the loop, the Yes-answered box counts two devices, and `0x97` commands go out
        // for 3 and 4 in that order.
        page->deleteSelectedSensors();
        QVERIFY(boxes->sawText(
            trIn("PartitionWidget", "Are you sure you want to delete %1 dev.?").arg(2)));
        QTRY_COMPARE_WITH_TIMEOUT(idsOf(session.device().commandsOf(0x97)), (QList<int>{3, 4}),
                                  DeviceTimeout);
        QTRY_VERIFY(!lists(page, 3) && !lists(page, 4));
        QVERIFY(rowOf(page->sensorModel(), 3) == QModelIndex());
    }

    // Moves by the menu and by a drop reach the device record and leave the device listed
    // on its new page only, while connected.
    void movesReachTheDeviceAndTheNewPage()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        PartitionWidget *garage = session.showPage(2);
        QTRY_COMPARE_WITH_TIMEOUT(garage->sensorModel()->rowCount(), session.devicesOf(2) + 1,
                                  DeviceTimeout);
        select(garage, {3});
        // The menu's actions are refreshed for the current selection before their enabled states
        // are read.
        garage->refreshMoveActions();
        QAction *toFour = nullptr;
        // Each move action carries its target partition in the property "part_id".
        for (QAction *action : garage->moveMenu()->actions())
            if (action->property("part_id").toInt() == 4)
                toFour = action;
        QVERIFY(toFour);
        QVERIFY(toFour->isEnabled());
        for (QAction *action : garage->moveMenu()->actions())
            if (action->property("part_id").toInt() == 3)
                QVERIFY(!action->isEnabled()); // armed
        toFour->trigger();
        // Device 3's partition byte on the device becomes 4; it then lists on page 4 and no longer
        // on page 2.
        QTRY_COMPARE_WITH_TIMEOUT(devicePartitionByte(session.device(), 3), 4, DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(lists(session.page(4), 3), DeviceTimeout);
        QVERIFY(!lists(garage, 3));

        // A drag of device 4 onto partition 5's button.
        select(garage, {4});
        // The drag payload is built from the selection, as a real drag would build it;
        // `unique_ptr` owns it.
        std::unique_ptr<QMimeData> payload(garage->sensorModel()->mimeData(
            garage->sensorView()->selectionModel()->selectedIndexes()));
        QVERIFY(payload);
        PartitionCommandLinkButton *five = session.page(5)->button();
        // Only partition 5 accepts device 4: the device's own page, page 0 and the All devices
        // page (-1) refuse it.
        QVERIFY(!session.page(2)->button()->acceptsDragFrom(payload.get(), garage->sensorView()));
        QVERIFY(five->acceptsDragFrom(payload.get(), garage->sensorView()));
        QVERIFY(!session.page(0)->button()->acceptsDragFrom(payload.get(), garage->sensorView()));
        QVERIFY(!session.page(-1)->button()->acceptsDragFrom(payload.get(), garage->sensorView()));
        // `dropDevices` returns the number of devices it moves: one here.
        QCOMPARE(five->dropDevices(payload.get()), 1);
        QTRY_COMPARE_WITH_TIMEOUT(devicePartitionByte(session.device(), 4), 5, DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(lists(session.page(5), 4), DeviceTimeout);
        QVERIFY(!lists(garage, 4));
        QVERIFY(!lists(session.page(4), 4));
        // Still one device each in All devices.
        QVERIFY(lists(session.page(-1), 3));
        QVERIFY(lists(session.page(-1), 4));
    }

    // On the page of all devices, a device of partition 2 and one of partition 1 selected and
    // moved to partition 1, by the menu or by a drop onto its button: the first moves, the
    // second, already there, is left as it is: still listed on its page, its record neither
    // written nor asked about, also when it saves energy in a partition without take delay.
    void aSelectedDeviceAlreadyInTheTargetStaysListed_data()
    {
        QTest::addColumn<bool>("byMenu");
        QTest::addColumn<int>("staying");
        QTest::newRow("menu") << true << 0;
        QTest::newRow("menu, energy-saving device") << true << 1;
        QTest::newRow("drop") << false << 0;
        QTest::newRow("drop, energy-saving device") << false << 1;
    }
    void aSelectedDeviceAlreadyInTheTargetStaysListed()
    {
        QFETCH(bool, byMenu);
        QFETCH(int, staying);
        constexpr int Moving = 3;
        constexpr int Target = 1;
        Session session;
        // Without a take delay in the target, a move of an energy-saving device asks first.
        s_ExtMemDataPartition block = Config::partitionBlock(Target);
        block.settings.flags &= quint8(~PartitionFlag::TakeDelay);
        session.device().setRecord(
            0x25, Target,
            SimCommunicator::sealBlock(
                QByteArray(reinterpret_cast<const char *>(&block), int(sizeof(block)))));
        QVERIFY(session.logInAndLoad());
        PartitionWidget *all = session.showPage(-1);
        // Both devices must be listed and settled before the device's own bytes are checked: 3 is
        // in partition 2, 0 or 1 in partition 1.
        QTRY_VERIFY_WITH_TIMEOUT(lists(all, Moving) && lists(all, staying), DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(devicePartitionByte(session.device(), Moving), 2);
        QCOMPARE(devicePartitionByte(session.device(), staying), Target);
        PartitionWidget *targetPage = session.page(Target);
        QVERIFY(lists(targetPage, staying));
        select(all, {Moving});
        all->sensorView()->selectionModel()->select(rowOf(all->sensorModel(), staying),
                                                    QItemSelectionModel::Select);
        QCOMPARE(all->sensorView()->selectionModel()->selectedIndexes().size(), 2);
        // Every box is answered No. The box count and the number of `0x6E` writes for the staying
        // device are noted, so the test can show that neither grows.
        boxes->reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::No); };
        const int asked = boxes->seen.size();
        const int writes = session.payloadsOf(0x6E, staying).size();
        if (byMenu) {
            all->refreshMoveActions();
            QAction *toTarget = nullptr;
            for (QAction *action : all->moveMenu()->actions())
                if (action->property("part_id").toInt() == Target)
                    toTarget = action;
            QVERIFY(toTarget && toTarget->isEnabled());
            toTarget->trigger();
        } else {
            std::unique_ptr<QMimeData> payload(all->sensorModel()->mimeData(
                all->sensorView()->selectionModel()->selectedIndexes()));
            // Both selected devices are dropped, but only the one not already in partition 1 is
            // moved, so the count is 1.
            QCOMPARE(targetPage->button()->dropDevices(payload.get()), 1);
        }
        QTRY_COMPARE_WITH_TIMEOUT(devicePartitionByte(session.device(), Moving), Target,
                                  DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(lists(targetPage, Moving), DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(boxes->seen.size(), asked);
        QCOMPARE(session.payloadsOf(0x6E, staying).size(), writes);
        QVERIFY(lists(targetPage, staying));
        QVERIFY(lists(all, staying));
        Partition *target = session.overmind()->partitionModel()->partition(Target);
        // The staying device remains listed and is still held by the target partition's model.
        QVERIFY(target->sensors().contains(session.overmind()->partitionModel()->sensor(staying)));
    }

    // A viewed file holds no partition states: its devices still move by the menu and by a
    // drop, and the saved file holds them in their new partitions.
    void movesInAViewedFile()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        PartitionWidget *garage = session.showPage(2);
        QTRY_COMPARE_WITH_TIMEOUT(garage->sensorModel()->rowCount(), session.devicesOf(2) + 1,
                                  DeviceTimeout);
        // Chooser and dialog requests get 0; every other box gets Ok.
        boxes->reply = [](const ModalAnswerer::Request &request) {
            return request.kind == "chooser" || request.kind == "dialog" ? 0 : int(QMessageBox::Ok);
        };
        QTemporaryDir dir;
        const QString viewed = dir.filePath("viewed.cfg");
        // The current settings are saved to a file and then opened as a viewed file; the test
        // waits for viewing mode.
        QVERIFY(session.overmind()->onSaveSettings(viewed));
        session.overmind()->viewConfigFile({viewed});
        QTRY_VERIFY_WITH_TIMEOUT(session.overmind()->isViewingMode(), DeviceTimeout);
        // The page is fetched again after the mode change, rather than reusing the earlier
        // pointer.
        garage = session.showPage(2);
        QTRY_VERIFY_WITH_TIMEOUT(lists(garage, 3) && lists(garage, 4), DeviceTimeout);

        select(garage, {3});
        // The context menu must offer the move submenu in viewing mode too; it is closed before
        // the moves.
        garage->listViewContextMenuRequested(QPoint(5, 5));
        QVERIFY(garage->contextMenu()->actions().contains(garage->moveMenu()->menuAction()));
        garage->contextMenu()->close();
        garage->refreshMoveActions();
        QAction *toFour = nullptr;
        for (QAction *action : garage->moveMenu()->actions())
            if (action->property("part_id").toInt() == 4)
                toFour = action;
        QVERIFY(toFour && toFour->isEnabled());
        toFour->trigger();
        QTRY_VERIFY(lists(session.page(4), 3));
        QVERIFY(!lists(garage, 3));

        select(garage, {4});
        std::unique_ptr<QMimeData> payload(garage->sensorModel()->mimeData(
            garage->sensorView()->selectionModel()->selectedIndexes()));
        PartitionCommandLinkButton *five = session.page(5)->button();
        QVERIFY(five->acceptsDragFrom(payload.get(), garage->sensorView()));
        // The page the device is on refuses the drop, as on the device.
        QVERIFY(!garage->button()->acceptsDragFrom(payload.get(), garage->sensorView()));
        QCOMPARE(five->dropDevices(payload.get()), 1);
        QTRY_VERIFY(lists(session.page(5), 4));

        const QString saved = dir.filePath("saved.cfg");
        // Saved again after both moves. The JSON "Sensors" entries map "id" to "Partition", and -1
        // marks a device missing from the file.
        QVERIFY(session.overmind()->onSaveSettings(saved));
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QMap<int, int> partitionOf;
        for (const QJsonValue &device :
             QJsonDocument::fromJson(file.readAll()).object().value("Sensors").toArray())
            partitionOf.insert(device.toObject().value("id").toInt(),
                               device.toObject().value("Partition").toInt());
        QCOMPARE(partitionOf.value(3, -1), 4);
        QCOMPARE(partitionOf.value(4, -1), 5);
    }

    // Yes in the leave question saves as Save does: without take delay the energy-saving
    // devices of the partition are switched to normal mode first.
    void leavingWithYesSwitchesEnergySavingOff()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        PartitionWidget *office = session.showPage(1);
        QTRY_VERIFY_WITH_TIMEOUT(office->findChild<QPushButton *>("pbSave")->isEnabled(),
                                 DeviceTimeout);
        // Byte 120 of device 1's record is nonzero before the change and must reach zero after
        // leaving with Yes.
        QVERIFY(quint8(session.device().record(0x24, 1).at(120)) != 0);
        auto *delay = office->findChild<QCheckBox *>("cbTakeDelay");
        QVERIFY(delay->isChecked());
        delay->setChecked(false);
        boxes->reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Yes); };
        // `confirmLeave` asks one combined question ("Take delay changed." and "Save changes?"),
        // and Yes saves.
        QVERIFY(office->confirmLeave());
        QVERIFY(boxes->sawText(trIn("PartitionWidget", "Take delay changed") + ".\n" +
                               trIn("PartitionWidget", "Save changes?")));
        QTRY_COMPARE_WITH_TIMEOUT(int(quint8(session.device().record(0x24, 1).at(120))), 0,
                                  DeviceTimeout);
        // The save also clears flag `0x04` in partition 1's block.
        QTRY_COMPARE_WITH_TIMEOUT(partitionRecord(session.device(), 1).settings.flags & 0x04, 0,
                                  DeviceTimeout);
    }

    // A number above 99, a name of 63 bytes and control bit 0, none of which the form can
    // show whole or list: leaving asks nothing, and saving another setting writes them back
    // as stored.
    void unshownValuesGoBackAsStored()
    {
        Session session;
        s_ExtMemDataPartition block = Config::partitionBlock(2);
        // Number 150, a name of 63 'n' bytes followed by a zero, and control bit 0, with the name
        // CRC recomputed. The record is stored before login so the program loads it.
        block.settings.num = 150;
        std::memset(block.name, 0, sizeof(block.name));
        std::memset(block.name, 'n', 63);
        block.nameCrc = crc32Stm(block.name, 64);
        block.settings.ControlPartitions |= 1u;
        session.device().setRecord(
            0x25, 2,
            SimCommunicator::sealBlock(
                QByteArray(reinterpret_cast<const char *>(&block), int(sizeof(block)))));
        QVERIFY(session.logInAndLoad());
        PartitionWidget *page = session.showPage(2);
        QTRY_VERIFY_WITH_TIMEOUT(page->findChild<QPushButton *>("pbSave")->isEnabled(),
                                 DeviceTimeout);
        // The page shows number 150 and the full 63-character name.
        QTRY_COMPARE_WITH_TIMEOUT(int(session.page(2)->partition()->number()), 150, DeviceTimeout);
        QCOMPARE(page->findChild<QSpinBox *>("sbNumber")->value(), 150);
        QCOMPARE(page->findChild<QLineEdit *>("leName")->text(), QString(63, QLatin1Char('n')));
        // Nothing differs from the device's values, so leaving asks nothing.
        QVERIFY(page->confirmLeave());
        QCOMPARE(boxes->seen.size(), 0);

        // One other setting is changed so that Save writes the block.
        auto *alarm = page->findChild<QCheckBox *>("cbAutoTakeFromAlarm");
        alarm->setChecked(!alarm->isChecked());
        const bool alarmOn = alarm->isChecked();
        page->findChild<QPushButton *>("pbSave")->click();
        QTRY_COMPARE_WITH_TIMEOUT(bool(partitionRecord(session.device(), 2).settings.flags & 0x02),
                                  alarmOn, DeviceTimeout);
        const s_ExtMemDataPartition saved = partitionRecord(session.device(), 2);
        // Number, name bytes and control mask come back exactly as the device held them.
        QCOMPARE(int(saved.settings.num), 150);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(saved.name), 64),
                 QByteArray(63, 'n') + '\0');
        QCOMPARE(saved.settings.ControlPartitions, block.settings.ControlPartitions);
    }

    // Mend: a save the number check refuses writes nothing, the devices' energy saving
    // included.
    void refusedSaveWritesNothing()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        PartitionWidget *office = session.showPage(1);
        QTRY_VERIFY_WITH_TIMEOUT(office->findChild<QPushButton *>("pbSave")->isEnabled(),
                                 DeviceTimeout);
        // The device's records are captured before the save, for a byte-for-byte comparison
        // afterwards.
        const QByteArray device = session.device().record(0x24, 1);
        QVERIFY(quint8(device.at(120)) != 0);
        const s_ExtMemDataPartition before = partitionRecord(session.device(), 1);
        office->findChild<QCheckBox *>("cbTakeDelay")->setChecked(false);
        // Partition 2's number makes the save a duplicate, which the number check refuses with a
        // box.
        office->findChild<QSpinBox *>("sbNumber")->setValue(session.page(2)->partition()->number());
        session.device().clearCommands();
        office->findChild<QPushButton *>("pbSave")->click();
        QVERIFY(boxes->sawText(
            trIn("PartitionWidget", "A section with this index or name already exists.")));
        // After settling, no `0x6E` write may have been sent, and both records must be unchanged.
        QVERIFY(session.settle());
        QCOMPARE(session.device().commandsOf(0x6E).size(), 0);
        QCOMPARE(session.device().record(0x24, 1), device);
        const s_ExtMemDataPartition after = partitionRecord(session.device(), 1);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(&after), int(sizeof(after))),
                 QByteArray(reinterpret_cast<const char *>(&before), int(sizeof(before))));
    }

    // Every icon state on the tab buttons; drops follow the state and compare partitions
    // by index, so devices of "B" may go to "Hall. B".
    void tabButtonsInEveryState()
    {
        Session session;
        // The showcase partitions are installed before login, so the tab buttons load them.
        SimPartitions::installShowcase(session.device());
        QVERIFY(session.logInAndLoad());
        session.showPage(9);
        // Page 8 is named "Hall. B" with number 42, and page 9 is "B" with number 9.
        QTRY_COMPARE_WITH_TIMEOUT(session.page(8)->button()->text(), QStringLiteral("42. Hall. B"),
                                  DeviceTimeout);
        QCOMPARE(session.page(9)->button()->text(), QStringLiteral("9. B"));
        // Expected drop acceptance per partition index; only 2 and 16 of these accept drops.
        const struct
        {
            int index;
            bool drops;
        } expected[] = {{0, false}, {2, true},  {3, false}, {4, false},
                        {5, false}, {6, false}, {7, false}, {16, true}};
        for (const auto &row : expected)
            QVERIFY2(session.page(row.index)->button()->acceptDrops() == row.drops,
                     qPrintable(QString::number(row.index)));
        // The All devices button takes no drops, and each of the pages 0 to 16 has an icon.
        QVERIFY(!session.page(-1)->button()->acceptDrops());
        for (int index = 0; index < 17; ++index)
            QVERIFY(!session.page(index)->button()->icon().isNull());

        PartitionWidget *b = session.page(9);
        QTRY_VERIFY_WITH_TIMEOUT(b->sensorModel()->rowCount() > 0, DeviceTimeout);
        // The first device of page 9 is made current to build the drag payload from.
        b->sensorView()->setCurrentIndex(b->sensorModel()->index(0, 0));
        std::unique_ptr<QMimeData> payload(
            b->sensorModel()->mimeData(b->sensorView()->selectionModel()->selectedIndexes()));
        // The drop compares partitions by index: page 8 accepts a device of "B", and "B"'s own
        // page refuses it.
        QVERIFY(session.page(8)->button()->acceptsDragFrom(payload.get(), b->sensorView()));
        QVERIFY(!session.page(9)->button()->acceptsDragFrom(payload.get(), b->sensorView()));
        saveScreenshot(session.window()->form()->lwPartitions,
                       QStringLiteral("partition-tab-buttons-every-state.png"));
    }

    void screenshotsOfTheOtherPages()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        PartitionWidget *office = session.showPage(1);
        // Page 1 lists exactly its configured devices, without the extra row page 2 has.
        QTRY_COMPARE_WITH_TIMEOUT(office->sensorModel()->rowCount(), session.devicesOf(1),
                                  DeviceTimeout);
        select(office, {1});
        saveScreenshot(session.window(), QStringLiteral("partition-page-office.png"));
        PartitionWidget *executive = session.showPage(0);
        // The executive devices page hides its lock and uses the translated name as its button
        // text.
        QVERIFY(!executive->findChild<QPushButton *>("pbLock")->isVisible());
        QCOMPARE(session.page(0)->button()->text(), trIn("Partition", "Executive devices"));
        saveScreenshot(session.window(), QStringLiteral("partition-executive-devices.png"));
        session.showPage(-1);
        saveScreenshot(session.window(), QStringLiteral("partition-all-devices.png"));
        // The delete-by-number dialog is shown on its own for its screenshot.
        DeleteById byNumber;
        byNumber.show();
        saveScreenshot(&byNumber, QStringLiteral("partition-delete-by-number.png"));
    }
};

// The QApplication is created and every private slot run in order, with `init` and `cleanup`
// around each test. The moc file is included because the test class is declared in this source
// file.
QTEST_MAIN(TestPartitionPageDevice)
#include "test_partition_page_device.moc"
