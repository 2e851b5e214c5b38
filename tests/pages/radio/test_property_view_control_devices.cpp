/*
 * Drives the main window, logged in against a simulated communicator through RadioSession, and
 * checks the sensor property view for executive devices, keypads and key fobs. Edits made through
 * the real editors must each be written to the device once, with the expected byte at a known
 * record offset. Pushed states must change rows without any write back. The relay module's circuit
 * rows must follow its input mode, the configure row must open the window of the device shown even
 * after the card list reorders, and a relay fed its own records must not move. Each slot builds
 * its own Session, and init installs a fresh ModalRecorder whose collected message boxes most
 * slots require to stay empty.
 */
#include "app/Intervals.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/Ui_MainWindow.h"
#include "link/Crc.h"
#include "pages/radio/OutSettingsWidget.h"
#include "pages/radio/PartitionCommandLinkButton.h"
#include "pages/radio/PartitionWidget.h"
#include "pages/radio/SensorItemModel.h"
#include "pages/radio/SensorListView.h"
#include "pages/radio/SensorPropertiesWidget.h"
#include "pages/radio/SensorSettingsWidget.h"
#include "pages/users/UserModel.h"
#include "pages/users/UserSettings.h"
#include "propertyeditor/QtTreePropertyBrowser.h"
#include "radio/LocalOut.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"
#include "sim/SimControlDevices.h"
#include "sim/SimRadioConfiguration.h"
#include "sim/SimRadioStates.h"
#include "support/ModalRecorder.h"
#include "support/RadioSession.h"
#include "support/SameEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>

namespace {
// Upper bound in milliseconds for waits on round trips through the simulated device, far above the
// five seconds QTRY waits by default.
constexpr int DeviceTimeout = 60000;
// First byte of a write command; writesOf filters the device's received commands by it.
constexpr quint8 OpWriteSensor = 0x6E;
// Opcode under which the simulated device keeps each device's record, read back with record() to
// compare with what was written.
constexpr quint8 OpReadSensor = 0x24;
// Device ids in the simulated configuration; the partition passed with each id to pickDevice must
// be a page on which that device is listed.
constexpr quint16 KeyFobId = 8;
constexpr quint16 SocketId = 21;
constexpr quint16 ClimateId = 30;
constexpr quint16 SirenId = 20;
constexpr quint16 DoorId = 0; // in partition 1, below the executive devices by number
// Offset of the partition byte within a device record; the circuit test reads the same offset (96)
// from the relay module's writes.
constexpr int PartitionAt = 96;

// A RadioSession with a larger window and a filter for write payloads by device id.
struct Session : RadioSession
{
    Session() : RadioSession(true) {}

    // The larger window lets the property tree show more rows; openEditor still scrolls each row
    // into view before clicking it.
    bool logInAndLoad()
    {
        window()->resize(1280, 900);
        return RadioSession::logInAndLoad();
    }
    // Payloads of the write commands addressed to the id, among the commands the device received
    // since the last clearCommands.
    QList<QByteArray> writesOf(quint16 id) { return payloadsOf(OpWriteSensor, id); }
};

// The tree widget inside the view's property browser; callers dereference the result without
// checking it.
QTreeWidget *treeOf(SensorPropertiesWidget *view)
{
    return view->browser()->findChild<QTreeWidget *>();
}

// Clicks the value cell of the row that shows the tag and returns the editor it opened.
QWidget *openEditor(SensorPropertiesWidget *view, const QString &tag)
{
    // Returns null both for an unknown tag and for a property the browser shows no item for, so a
    // hidden row yields no editor.
    QtProperty *property = view->propertyForTag(tag);
    if (!property || view->browser()->items(property).isEmpty())
        return nullptr;
    QTreeWidget *tree = treeOf(view);
    QTreeWidgetItem *row = nullptr;
    // Rows are matched by the text of column 0 against the property name; the first match in tree
    // order wins.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->text(0) == property->propertyName()) {
            row = *it;
            break;
        }
    }
    if (!row)
        return nullptr;
    // Scrolling first keeps the row's visual rectangle inside the viewport, so the click lands on
    // it.
    tree->scrollToItem(row);
    const QRect cell = tree->visualItemRect(row);
    // Five pixels into column 1, the value column, so the click opens the value editor rather than
    // selecting the name cell.
    const int valueX = tree->header()->sectionViewportPosition(1) + 5;
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(valueX, cell.center().y()));
    // The editor is taken as the first visible direct child of the viewport; when the click opened
    // none, for example on a disabled row, null comes back.
    const QList<QWidget *> editors =
        tree->viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *editor : editors) {
        if (editor->isVisible())
            return editor;
    }
    return nullptr;
}

// The editor handed over may be the wanted widget itself or a container holding it; a failed cast
// falls back to a child search, and null in gives null out.
template <typename W> W *editorOf(QWidget *editor)
{
    if (auto *direct = qobject_cast<W *>(editor))
        return direct;
    return editor ? editor->findChild<W *>() : nullptr;
}

// Returns 0 when the record is too short for the offset instead of reading past its end.
quint8 byteOf(const QByteArray &record, int offset)
{
    return record.size() > offset ? quint8(record.at(offset)) : 0;
}

// The devices whose settings windows are open: "device N" or "output N".
QStringList openSettingsWindows()
{
    QStringList open;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        if (auto *settings = qobject_cast<SensorSettingsWidget *>(window))
            open << QStringLiteral("device %1")
                        .arg(settings->sensor() ? settings->sensor()->id() : -1);
        if (auto *output = qobject_cast<OutSettingsWidget *>(window))
            open << QStringLiteral("output %1").arg(output->id());
    }
    return open;
}

// Closes every settings window, visible or not, so the next case starts with none open.
void closeSettingsWindows()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (qobject_cast<SensorSettingsWidget *>(window) ||
            qobject_cast<OutSettingsWidget *>(window))
            window->close();
}

// The image goes next to the test executable; removing the old file first keeps a failed save from
// leaving a stale image behind. A failing QVERIFY here returns only from this helper.
void saveScreenshot(QWidget *widget, const QString &name)
{
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    QFile::remove(path);
    QVERIFY(widget->grab().save(path, "PNG"));
}
} // namespace

// The output, climate, keypad and key fob rows against the simulated communicator.
class TestPropertyViewControlDevices : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModalRecorder> boxes;

private slots:
    // Keep-alive and loader watchdog are set to ten and three minutes, so neither fires during the
    // minute-long device waits.
    void init()
    {
        Intervals::keepAliveMs = 600000;
        Intervals::loaderWatchdogMs = 180000;
        // Clearing the stored application settings keeps one slot's saved state from reaching the
        // next.
        QSettings(QStringLiteral("Ardanet"), QStringLiteral("Velmis")).clear();
        boxes = std::make_unique<ModalRecorder>();
    }

    // Dropping the recorder after each slot means every slot starts with an empty list of seen
    // boxes.
    void cleanup() { boxes.reset(); }

    void editsReachTheDeviceAndPushesShow()
    {
        Session session;
        QVERIFY(session.logInAndLoad());

        // partition is the page to pick the device on, offset the byte checked in the written
        // payload, and expected that byte's value.
        struct Edit
        {
            int partition;
            quint16 id;
            QString tag;
            std::function<void(QWidget *)> act;
            int offset;
            int expected;
        };
        // Returns an action that jumps the list to its first (Home) or last (End) entry, then
        // commits with Return.
        const auto pick = [](Qt::Key key) {
            return [key](QWidget *editor) {
                auto *box = editorOf<QComboBox>(editor);
                QVERIFY(box);
                QTest::keyClick(box, key);
                QTest::keyClick(box, Qt::Key_Return);
            };
        };
        const auto click = [](QWidget *editor) {
            auto *box = editorOf<QCheckBox>(editor);
            QVERIFY(box);
            // Clicking 5 px from the left edge at mid height hits the check box indicator rather
            // than its text.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        };
        const auto type = [](const QString &text) {
            return [text](QWidget *editor) {
                auto *spin = editorOf<QDoubleSpinBox>(editor);
                QVERIFY(spin);
                // Selecting everything first makes the typed text replace the current value
                // instead of being inserted into it.
                spin->selectAll();
                QTest::keyClicks(spin, text);
                QTest::keyClick(spin, Qt::Key_Return);
            };
        };
        // Worked example for the climate row: 23.4 is typed in the current locale's format, and
        // byte 126 of the write must equal 2340 & 0xFF, the low byte of 0x0924, which is 36.
        const QList<Edit> edits{
            {1, SimControlDevices::CircuitRelayId, "kcZoneType", pick(Qt::Key_End), 98, 6},
            {0, SimControlDevices::Annunciator24Id, "Brightness", pick(Qt::Key_End), 217, 2},
            {2, SimControlDevices::RadioKeypadId, "Button2SecondMode", pick(Qt::Key_Home), 125,
             0xFF},
            {4, KeyFobId, "LawTakeOn", click, 126, 0x04},
            {1, ClimateId, "temperature_reference", type(QLocale().toString(23.4, 'f', 1)), 126,
             2340 & 0xFF},
        };
        for (const Edit &edit : edits) {
            SensorPropertiesWidget *view = session.pickDevice(edit.partition, edit.id);
            QVERIFY2(view, qPrintable(edit.tag));
            // Waiting out any pending commit before clearing commands keeps an earlier edit's
            // write from being counted for this one.
            QTRY_VERIFY(!view->isCommitPending());
            session.device().clearCommands();
            QWidget *editor = openEditor(view, edit.tag);
            QVERIFY2(editor, qPrintable(edit.tag));
            edit.act(editor);
            // Exactly one write per edit; a second write for the same change would fail here.
            QTRY_VERIFY2(session.writesOf(edit.id).size() == 1, qPrintable(edit.tag));
            QCOMPARE(int(byteOf(session.writesOf(edit.id).last(), edit.offset)), edit.expected);
            // The device's stored record must become the last payload written, so the write was
            // taken in full.
            QTRY_COMPARE(session.device().record(OpReadSensor, edit.id),
                         session.writesOf(edit.id).last());
        }
        // No message box may appear during the edits; on failure the first box's text is printed.
        QVERIFY2(boxes->seen.isEmpty(), qPrintable(boxes->seen.value(0).text));

        // The key fob belongs to a simulated user without a name.
        SensorPropertiesWidget *view = session.pickDevice(4, KeyFobId);
        QVERIFY(view);
        // User 4 is expected to exist and to have an empty name, the case under test.
        UserSettings *owner = session.overmind()->userModel()->userById(4);
        QVERIFY(owner);
        QVERIFY(owner->name().isEmpty());
        // With no name, the User row is expected to show the owner's jsonKey.
        QTRY_COMPARE(view->propertyForTag(QStringLiteral("User"))->valueText(), owner->jsonKey());

        // A pushed socket state changes its row and sends nothing back.
        view = session.pickDevice(0, SocketId);
        QVERIFY(view);
        QTRY_VERIFY(!view->isCommitPending());
        session.device().clearCommands();
        // Starts from the status the device holds, so only the overwritten raw byte 22 differs;
        // the caption compared next is the one the view shows for the state 7 written there.
        s_SensorIntData status = SimRadioStates::heldStatus(session.device(), SocketId);
        reinterpret_cast<quint8 *>(&status)[22] = 7;
        SimRadioStates::pushStatus(session.device(), SocketId, status);
        QTRY_COMPARE(view->propertyForTag(QStringLiteral("rozetka_state"))->valueText(),
                     QString::fromUtf8("Отключена кнопкой"));
        // The pushed state must not cause any write back for the socket.
        QVERIFY(session.writesOf(SocketId).isEmpty());
    }

    // A relay module's partition, zone type and circuit state mean something only while its
    // input watches the controlled circuit: the rows follow the mode chosen at once, as the
    // write does, not at the next start of the program. Shown among all devices, the module
    // stays in sight while it moves between the executive devices and partition 1.
    void circuitRowsFollowTheInputModeAtOnce()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        const quint16 id = SimControlDevices::CircuitRelayId;
        // partitionCount is passed as the page index to pickDevice, selecting the page after the
        // numbered partitions, so the module stays listed while its partition byte changes.
        const int everyDevice = session.overmind()->partitionModel()->partitionCount();
        SensorPropertiesWidget *view = session.pickDevice(everyDevice, id);
        QVERIFY(view);
        const QStringList circuitRows{"kc_status", "kcPartition", "kcZoneType"};
        // True only when every circuit row exists and has the wanted enabled state; a missing row
        // counts as a mismatch.
        const auto rowsEnabled = [view, &circuitRows](bool enabled) {
            for (const QString &tag : circuitRows) {
                QtProperty *row = view->propertyForTag(tag);
                if (!row || row->isEnabled() != enabled)
                    return false;
            }
            return true;
        };
        QVERIFY(rowsEnabled(true));
        // Two steps in order: Home picks mode 0, after which the partition byte is 0 and the rows
        // are disabled; End picks mode 3, which brings partition 1 back and enables them again.
        const struct
        {
            Qt::Key key;
            int mode;
            int partition;
            bool enabled;
        } steps[] = {{Qt::Key_Home, 0, 0, false}, {Qt::Key_End, 3, 1, true}};
        for (const auto &step : steps) {
            QTRY_VERIFY(!view->isCommitPending());
            session.device().clearCommands();
            QWidget *editor = openEditor(view, QStringLiteral("kcMode"));
            QVERIFY(editor);
            QTest::keyClick(editorOf<QComboBox>(editor), step.key);
            QTest::keyClick(editorOf<QComboBox>(editor), Qt::Key_Return);
            // The mode change must reach the device before the rows are checked, so the check sees
            // the state that was written.
            QTRY_VERIFY_WITH_TIMEOUT(!session.writesOf(id).isEmpty(), DeviceTimeout);
            // The mode is read at offset 113 and the partition at offset 96 of the same write.
            QCOMPARE(int(byteOf(session.writesOf(id).last(), 113)), step.mode);
            QCOMPARE(int(byteOf(session.writesOf(id).last(), 96)), step.partition);
            // Polls until the view holds a sensor and the rows show the step's enabled state.
            QTRY_VERIFY(view->sensor() && rowsEnabled(step.enabled));
        }
        // Editable now, and the edit reaches the device.
        QTRY_VERIFY(!view->isCommitPending());
        session.device().clearCommands();
        // After the mode-3 step the zone type row is enabled, and End picks the value written as 6
        // at offset 98.
        QWidget *editor = openEditor(view, QStringLiteral("kcZoneType"));
        QVERIFY(editor);
        QTest::keyClick(editorOf<QComboBox>(editor), Qt::Key_End);
        QTest::keyClick(editorOf<QComboBox>(editor), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!session.writesOf(id).isEmpty(), DeviceTimeout);
        QCOMPARE(int(byteOf(session.writesOf(id).last(), 98)), 6);
        QVERIFY2(boxes->seen.isEmpty(), qPrintable(boxes->seen.value(0).text));
    }

    // "To configure" on the row of an output opens the window of the device the view shows,
    // also after the cards moved under the selection: sorted otherwise, or a device joined the
    // page above the one picked. Pressed by a click on the button and by Return on its row.
    void configureOpensTheShownDevice()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        enum class Change
        {
            Nothing,
            SortedByName,
            JoinedAbove
        };
        // A record of the door's that puts it in the partition given.
        const auto moveDoor = [&session](int partition) {
            // Rewrites only the door's partition byte, reseals the block, stores it as the
            // device's record and pushes it unprompted; it returns false when the program has no
            // door or the door does not reach the partition within DeviceTimeout.
            QByteArray block = session.device().record(OpReadSensor, DoorId);
            block[PartitionAt] = char(partition);
            block = SimCommunicator::sealBlock(block);
            session.device().setRecord(OpReadSensor, DoorId, block);
            session.device().send(SimCommunicator::message(OpReadSensor, DoorId, block));
            const Sensor::SPtr door = session.overmind()->partitionModel()->sensor(DoorId);
            return door && QTest::qWaitFor([&] { return int(door->partition()) == partition; },
                                           DeviceTimeout);
        };
        PartitionModel *model = session.overmind()->partitionModel();
        // The window each device must open: the siren (id 20) gives "device 20", and local output
        // 1 gives "output 1".
        const struct
        {
            const char *name;
            Sensor::SPtr device;
            const char *window;
        } devices[] = {{"siren", model->sensor(SirenId), "device 20"},
                       {"local output", model->localOut(1), "output 1"}};
        const struct
        {
            const char *name;
            Change change;
        } changes[] = {{"nothing changed", Change::Nothing},
                       {"sorted by name", Change::SortedByName},
                       {"a record joined above", Change::JoinedAbove}};
        // Mismatches from all 12 cases (2 devices × 3 changes × 2 ways of pressing) are collected
        // and reported together at the end rather than stopping at the first.
        QStringList wrong;
        for (const auto &shown : devices) {
            QVERIFY(shown.device);
            for (const auto &change : changes) {
                for (const bool byKey : {false, true}) {
                    const QString row =
                        QStringLiteral("%1, %2, %3")
                            .arg(shown.name, change.name, byKey ? "Return" : "click");
                    // Each case starts from page 0 and a fresh click on the device's card, so the
                    // selection does not depend on the previous case.
                    PartitionWidget *page = session.showPage(0);
                    QVERIFY2(page, qPrintable(row));
                    SensorListView *cards = page->sensorView();
                    QTest::mouseClick(cards->viewport(), Qt::LeftButton, {},
                                      RadioSession::cardCentre(
                                          cards, page->sensorModel()->indexOf(shown.device.get())));
                    SensorPropertiesWidget *view = page->propertiesView();
                    QTRY_VERIFY2(view->sensor() == shown.device, qPrintable(row));
                    auto *sort = page->findChild<QComboBox *>(QStringLiteral("cbSortType"));
                    QVERIFY(sort);
                    if (change.change == Change::SortedByName)
                        QVERIFY(SameEdit::choose(sort, 1, SameEdit::Way::Keyboard).isEmpty());
                    if (change.change == Change::JoinedAbove)
                        QVERIFY2(moveDoor(0), qPrintable(row));
                    // Lets the reorder finish before checking that the view still shows the same
                    // device.
                    QVERIFY(session.settle());
                    QTRY_VERIFY2(view->sensor() == shown.device, qPrintable(row));

                    QtProperty *button = view->propertyForTag(QStringLiteral("output_settings"));
                    QVERIFY2(button && button->isEnabled(), qPrintable(row));
                    QTreeWidget *tree = treeOf(view);
                    QTreeWidgetItem *item = nullptr;
                    // No break, so unlike openEditor the last row with the button's name is taken.
                    for (QTreeWidgetItemIterator it(tree); *it; ++it)
                        if ((*it)->text(0) == button->propertyName())
                            item = *it;
                    QVERIFY2(item, qPrintable(row));
                    tree->scrollToItem(item);
                    if (byKey) {
                        tree->setFocus();
                        // Column 1 is made current so Return acts on the button cell.
                        tree->setCurrentItem(item, 1);
                        QTest::keyClick(tree, Qt::Key_Return);
                    } else {
                        const QHeaderView *header = tree->header();
                        // Clicks the middle of the value column, where the button is drawn.
                        QTest::mouseClick(
                            tree->viewport(), Qt::LeftButton, {},
                            QPoint(header->sectionViewportPosition(1) + header->sectionSize(1) / 2,
                                   tree->visualItemRect(item).center().y()));
                    }
                    QTRY_VERIFY2(!openSettingsWindows().isEmpty(), qPrintable(row));
                    // The open windows are recorded, then closed, and the sort order and door
                    // partition are restored before comparing, so the next case starts from the
                    // same state.
                    const QStringList opened = openSettingsWindows();
                    closeSettingsWindows();
                    if (change.change == Change::SortedByName)
                        QVERIFY(SameEdit::choose(sort, 0, SameEdit::Way::Keyboard).isEmpty());
                    if (change.change == Change::JoinedAbove)
                        QVERIFY2(moveDoor(1), qPrintable(row));
                    // Exactly one window, the one for the shown device, counts as right.
                    if (opened != QStringList{QString::fromLatin1(shown.window)})
                        wrong << QStringLiteral("%1: opened %2")
                                     .arg(row, opened.join(QStringLiteral(", ")));
                }
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
        QVERIFY2(boxes->seen.isEmpty(), qPrintable(boxes->seen.value(0).text));
    }

    void oldRelayModuleShownStaysPut()
    {
        // Built without a session or simulator: a bare Overmind whose model takes a hand-made
        // report.
        Overmind overmind;
        overmind.deviceInfo().init(0, 0, 0, 0);
        overmind.createSettingsObjects(true);
        PartitionModel *model = overmind.partitionModel();
        s_FullSensorData report;
        // Zeroing the whole struct makes every field not set below, and any padding, zero before
        // the checksum is taken.
        std::memset(&report, 0, sizeof(report));
        report.settings.bType = 14;
        report.settings.common.Partition = 0;
        report.settings.common.inputOperatingMode = 3;
        report.status.hardwareMajor = 1;
        report.status.hardwareMinor = 4;
        report.status.serialNumber = 0x00A1F005;
        // The checksum covers every byte before the crc32 field, so it is computed after all other
        // fields are set; a field changed afterwards would not be covered.
        report.crc32 = crc32Stm(&report, offsetof(s_FullSensorData, crc32));
        model->setFullSensorData(5, report);
        const Sensor::SPtr relay = model->sensor(5);
        QVERIFY(relay);
        QCOMPARE(int(relay->partition()), 0);
        // Counts devices added to partition 1, where the mode-3 relay in the circuit test was
        // written; any count above zero means the module moved.
        QSignalSpy moves(model->partition(1), &Partition::sensorAdded);

        SensorPropertiesWidget view;
        view.resize(560, 900);
        view.show();
        view.setSensor(relay);
        QTRY_COMPARE(view.sensor(), relay);
        QTRY_VERIFY(view.propertyForTag(QStringLiteral("kcMode")));
        const quint16 zoneType = relay->zoneType();
        // Records keep arriving and the view keeps rebuilding; showing them never moves or
        // writes the module.
        for (int i = 0; i < 3; ++i) {
            const s_SensorIntData status = relay->status();
            relay->updateStatus(&status);
            const s_ExtMemDataSensor record = *relay->settingsData();
            relay->updateData(&record);
            QTest::qWait(10);
        }
        // The mode row must show the translated "Kc mode" caption taken with the "RM_kc"
        // disambiguation.
        QTRY_COMPARE(view.propertyForTag(QStringLiteral("kcMode"))->valueText(),
                     QCoreApplication::translate("Sensor", "Kc mode", "RM_kc"));
        QCOMPARE(moves.count(), 0);
        QCOMPARE(int(relay->partition()), 0);
        QCOMPARE(relay->zoneType(), zoneType);
        QCOMPARE(model->sensor(5), relay);
        QVERIFY(model->partition(0)->sensors().contains(relay));
    }

    void screenshotsOfEachFamily()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        const struct
        {
            int partition;
            quint16 id;
            const char *file;
        } shots[] = {
            {0, 11, "control_siren.png"},
            {1, SimControlDevices::CircuitRelayId, "control_relay_module.png"},
            {0, SimControlDevices::TwoOutputId, "control_two_outputs.png"},
            {0, SimControlDevices::Annunciator24Id, "control_annunciator.png"},
            {0, SocketId, "control_socket.png"},
            {1, ClimateId, "control_climate.png"},
            {2, SimControlDevices::RadioKeypadId, "control_keypad.png"},
            {4, KeyFobId, "control_key_fob.png"},
        };
        for (const auto &shot : shots) {
            // Picking the device on its page first makes the session load and show it before a
            // separate view is given the same sensor.
            QVERIFY2(session.pickDevice(shot.partition, shot.id), shot.file);
            // The page's own view is narrow; a view of its own shows every row.
            SensorPropertiesWidget view;
            view.resize(560, 980);
            view.setSensor(session.overmind()->partitionModel()->sensor(shot.id));
            view.show();
            // The "general" row is used as a sign that the view has built its rows.
            QTRY_VERIFY(view.propertyForTag(QStringLiteral("general")));
            // Expanding every group puts collapsed rows into the picture.
            treeOf(&view)->expandAll();
            saveScreenshot(&view, QString::fromLatin1(shot.file));
        }
    }
};

// Creates the application object and runs every private slot in declaration order, with init and
// cleanup around each.
QTEST_MAIN(TestPropertyViewControlDevices)
#include "test_property_view_control_devices.moc"
