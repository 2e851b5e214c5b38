/*
 * Drives the sensor property view through the real transport against the simulated communicator
 * and checks what reaches the device. Typed and picked edits must each give one write with the
 * expected fields and checksum, pushed statuses must change values and colours without writes, and
 * a list walked away and back must write nothing. A pending edit must go out before a deletion, a
 * refused deletion must keep the device, names are limited by bytes, and a non-administrator gets
 * no editor. Session adds a filter for writes and deletions, openEditor clicks a value cell,
 * pickCard selects a device's card on its page, and recordOf and heldByProgram turn bytes into
 * records to compare.
 */
#include "app/Intervals.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/Ui_MainWindow.h"
#include "link/Crc.h"
#include "link/PendingWrites.h"
#include "link/Protocol.h"
#include "link/ProtocolTypes.h"
#include "pages/radio/PartitionCommandLinkButton.h"
#include "pages/radio/PartitionWidget.h"
#include "pages/radio/SensorItemModel.h"
#include "pages/radio/SensorListView.h"
#include "pages/radio/SensorPropertiesWidget.h"
#include "pages/users/UserModel.h"
#include "pages/users/UserSettings.h"
#include "propertyeditor/QtEnumPropertyManager.h"
#include "propertyeditor/QtTreePropertyBrowser.h"
#include "radio/LocalOut.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"
#include "radio/UnknownCode.h"
#include "radio/params/SensorValueRoutines.h"
#include "sim/LogCapture.h"
#include "sim/SimCommunicator.h"
#include "sim/SimControlDevices.h"
#include "sim/SimCountersValve.h"
#include "sim/SimFireContactDevices.h"
#include "sim/SimRadioConfiguration.h"
#include "sim/SimRadioStates.h"
#include "support/ModalRecorder.h"
#include "support/RadioSession.h"
#include "support/RussianScreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <cstring>
#include <memory>

namespace {
constexpr int DeviceTimeout = 60000;
constexpr quint8 OpWriteSensor = 0x6E;
constexpr quint8 OpReadSensor = 0x24;
// Opcode of a deletion; writesAndDeletionsOf matches it together with OpWriteSensor.
constexpr quint8 OpDeleteSensor = 0x97;
constexpr quint16 DoorId = 0;        // a magnetic contact in partition 1
constexpr quint16 MainsRelayId = 20; // a type-15 relay among the executive devices

struct Session : RadioSession
{
    Session() : RadioSession(true) {}

    QList<QByteArray> writesOf(quint16 id) { return payloadsOf(OpWriteSensor, id); }
    // The writes and deletions the device received for the id, oldest first.
    QList<int> writesAndDeletionsOf(quint16 id)
    {
        QList<int> operations;
        for (const QByteArray &command : device().commands()) {
            // An empty command gets -1, which never equals an opcode.
            const int operation = command.isEmpty() ? -1 : quint8(command.at(0));
            // The id is read little-endian from bytes 1 and 2, so at least 3 bytes are needed; for
            // example 0x6E 0x15 0x00 is a write for id 21.
            if ((operation == OpWriteSensor || operation == OpDeleteSensor) &&
                command.size() >= 3 &&
                quint16(quint8(command.at(1)) | quint8(command.at(2)) << 8) == id)
                operations << operation;
        }
        return operations;
    }
};

QTreeWidget *treeOf(SensorPropertiesWidget *view)
{
    // The tree widget inside the property browser; callers use it without a null check.
    return view->browser()->findChild<QTreeWidget *>();
}

// Clicks the value cell of the row that shows the tag and returns the editor it opened.
QWidget *openEditor(SensorPropertiesWidget *view, const QString &tag)
{
    QtProperty *property = view->propertyForTag(tag);
    // value(0) gives null when the browser shows no item for the property, which covers hidden
    // rows as well as unknown tags.
    QtBrowserItem *item = property ? view->browser()->items(property).value(0) : nullptr;
    if (!item)
        return nullptr;
    QTreeWidget *tree = treeOf(view);
    QTreeWidgetItem *row = nullptr;
    QTreeWidgetItemIterator it(tree);
    // The first row whose column-0 text equals the property name is used.
    for (; *it; ++it) {
        if ((*it)->text(0) == property->propertyName()) {
            row = *it;
            break;
        }
    }
    if (!row)
        return nullptr;
    tree->scrollToItem(row);
    const QRect cell = tree->visualItemRect(row);
    // Five pixels into column 1 so the click lands in the value cell.
    const int valueX = tree->header()->sectionViewportPosition(1) + 5;
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(valueX, cell.center().y()));
    // The delegate puts the one open editor on the viewport.
    const QList<QWidget *> editors =
        tree->viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *editor : editors) {
        if (editor->isVisible())
            return editor;
    }
    return nullptr;
}

// Opens the page listing the device and clicks its card: the page's property view, once it
// shows the device.
SensorPropertiesWidget *pickCard(RadioSession &session, Sensor *device)
{
    // Switches to the partitions tab, then tries the pages in order; only the first page whose
    // model lists the device is used.
    session.window()->form()->twMain->setCurrentWidget(session.window()->form()->tabPartitions);
    for (QWidget *widget : session.window()->partitionPages()) {
        auto *page = qobject_cast<PartitionWidget *>(widget);
        const QModelIndex index =
            page && page->sensorModel() ? page->sensorModel()->indexOf(device) : QModelIndex();
        if (!index.isValid())
            continue;
        // The page's button brings that page forward before its cards are clicked.
        if (page->button())
            QTest::mouseClick(page->button(), Qt::LeftButton);
        if (!QTest::qWaitFor([page] { return page->isVisible(); }, DeviceTimeout))
            return nullptr;
        SensorListView *cards = page->sensorView();
        // Scrolling first makes the card's visual rectangle valid on screen for the click.
        cards->scrollTo(index);
        QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, cards->visualRect(index).center());
        SensorPropertiesWidget *view = page->propertiesView();
        // Returns null if the page never becomes visible or the view never shows the device within
        // DeviceTimeout.
        if (!QTest::qWaitFor([view, device] { return view->sensor().get() == device; },
                             DeviceTimeout))
            return nullptr;
        return view;
    }
    return nullptr;
}

s_ExtMemDataSensor recordOf(const QByteArray &payload)
{
    s_ExtMemDataSensor record;
    std::memset(&record, 0, sizeof(record));
    if (payload.size() == int(sizeof(record)))
        std::memcpy(&record, payload.constData(), sizeof(record));
    return record;
}

// The record the program holds for the device, as far as `size` bytes.
QByteArray heldByProgram(Sensor &device, int size)
{
    // A local output's record is its output data read as raw bytes, cut to size; every other
    // device returns its record bytes cut the same way.
    if (auto *output = qobject_cast<LocalOut *>(&device))
        return QByteArray(reinterpret_cast<const char *>(output->outputData()),
                          int(sizeof(s_ExtMemDataOutput)))
            .left(size);
    return device.recordBytes().left(size);
}
} // namespace

// The property view against the simulated communicator, through the real transport.
class TestPropertyViewDevice : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModalRecorder> boxes;

private slots:
    void init()
    {
        // Long keep-alive and loader watchdog periods so neither fires during the long device
        // waits.
        Intervals::keepAliveMs = 600000;
        Intervals::loaderWatchdogMs = 180000;
        // Clears stored settings so no state carries over between slots.
        QSettings(QStringLiteral("Ardanet"), QStringLiteral("Velmis")).clear();
        boxes = std::make_unique<ModalRecorder>();
    }

    // A fresh recorder per slot means each slot sees only its own boxes.
    void cleanup() { boxes.reset(); }

    void editsReachTheDeviceAndStatusesDoNot()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        PartitionWidget *page = session.clickDevice(1, DoorId);
        QVERIFY(page);
        SensorPropertiesWidget *view = page->propertiesView();
        const Sensor::SPtr door = session.overmind()->partitionModel()->sensor(DoorId);
        QTRY_COMPARE(view->sensor(), door);
        QVERIFY(view->grab().save(
            QDir(QCoreApplication::applicationDirPath()).filePath("property_view_door.png"),
            "PNG"));
        VERIFY_RUSSIAN_ONLY(view, door->displayName().split(' '));
        // Commands are cleared once here, so the write counts that follow add up across the edits:
        // 1, 2, 3 and 4.
        session.device().clearCommands();

        // Name: typed into its line edit.
        auto *line = qobject_cast<QLineEdit *>(openEditor(view, QStringLiteral("name")));
        QVERIFY(line);
        line->selectAll();
        QTest::keyClicks(line, QStringLiteral("Porch"));
        QTest::keyClick(line, Qt::Key_Return);
        QTRY_COMPARE(session.writesOf(DoorId).size(), 1);
        s_ExtMemDataSensor sent = recordOf(session.writesOf(DoorId).last());
        // The name field starts with the five typed bytes.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(sent.name), 5), QByteArray("Porch"));
        // The checksum must cover the bytes before crcOffset, reserved words must be zero, and
        // both version bytes must be 1.
        QCOMPARE(sent.crc32, crc32Stm(&sent, s_ExtMemDataSensor::crcOffset));
        QCOMPARE(sent.reserved68, 0u);
        QCOMPARE(sent.reserved312, 0u);
        QCOMPARE(int(sent.compatibleVersion), 1);
        QCOMPARE(int(sent.criticalVersion), 1);
        // The device must end up storing exactly the bytes the program wrote.
        QTRY_COMPARE(session.device().record(OpReadSensor, DoorId),
                     session.writesOf(DoorId).last());

        // Enabled: its check box.
        QWidget *enabledEditor = openEditor(view, QStringLiteral("sensorEnabled"));
        QVERIFY(enabledEditor);
        // The check box may be inside the editor or the editor itself.
        auto *box = enabledEditor->findChild<QCheckBox *>();
        if (!box)
            box = qobject_cast<QCheckBox *>(enabledEditor);
        QVERIFY(box);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        QTRY_COMPARE(session.writesOf(DoorId).size(), 2);
        // Bit 0x02 of the common flags must be clear in the write the click produced.
        QVERIFY(!(recordOf(session.writesOf(DoorId).last()).settings.common.flags & 0x02));

        // Zone type and indication: their lists.
        auto *zone = qobject_cast<QComboBox *>(openEditor(view, QStringLiteral("zone_type")));
        QVERIFY(zone);
        QTest::keyClick(zone, Qt::Key_End); // "Enter"
        QTest::keyClick(zone, Qt::Key_Return);
        QTRY_COMPARE(session.writesOf(DoorId).size(), 3);
        // The last list entry is written as zone type 4.
        QCOMPARE(int(recordOf(session.writesOf(DoorId).last()).settings.common.ZoneType), 4);
        auto *indication =
            qobject_cast<QComboBox *>(openEditor(view, QStringLiteral("indication")));
        QVERIFY(indication);
        // "Always off"; the simulated door's stored mode 0 is an entry of its own after it.
        QCOMPARE(indication->count(), 4);
        indication->setCurrentIndex(2);
        // setCurrentIndex alone does not emit activated in Qt, so the signal is sent by hand as a
        // pick from the open list would send it.
        emit indication->activated(2); // picked from the open list
        QTRY_COMPARE(session.writesOf(DoorId).size(), 4);
        QCOMPARE(int(recordOf(session.writesOf(DoorId).last()).settings.common.LedMode), 3);
        QVERIFY2(boxes->seen.isEmpty(), qPrintable(boxes->seen.value(0).text));

        // A pushed status changes values and colours and sends nothing back.
        QTRY_VERIFY(!view->isCommitPending());
        session.device().clearCommands();
        s_SensorIntData status = SimRadioStates::heldStatus(session.device(), DoorId);
        // Case open plus a weak signal value, pushed from the status the device already holds.
        status.flags |= SensorFlag::CaseOpen;
        status.rssi = -77;
        SimRadioStates::pushStatus(session.device(), DoorId, status);
        QtProperty *hull = view->propertyForTag(QStringLiteral("Hull_status"));
        QTRY_COMPARE(hull->valueText(), QCoreApplication::translate("Sensor", "Case is open"));
        // The hull row's background must become the alarm colour, and the door's red colour flag
        // must be set.
        QCOMPARE(view->browser()->backgroundColor(view->browser()->items(hull).value(0)),
                 QColor(SensorValueRoutines::AlarmColour));
        QVERIFY(door->colourFlags().red);
        QTRY_VERIFY(!view->isCommitPending());
        // A status push must not cause a write.
        QVERIFY(session.writesOf(DoorId).isEmpty());

        // The device refuses a record: the refusal is logged as the device's error.
        LogCapture log;
        // Only the next write is failed, with the parameter error.
        session.device().failNext(OpWriteSensor, SimCommunicator::ErrParameter);
        line = qobject_cast<QLineEdit *>(openEditor(view, QStringLiteral("name")));
        QVERIFY(line);
        line->selectAll();
        QTest::keyClicks(line, QStringLiteral("Yard"));
        QTest::keyClick(line, Qt::Key_Return);
        QTRY_VERIFY(log.contains(QStringLiteral("Error while operation 0x6e")));
        // Exactly one write, the refused one: it is not sent again.
        QCOMPARE(session.writesOf(DoorId).size(), 1);
    }

    // A closed list of the view walked with the arrow keys away and back, each step read for
    // longer than the view's commit delay, then confirmed with Return: the device keeps what it
    // held, though a step passed a row that writes other fields with it (a fixed fire class
    // its temperature, Kc mode the partition and the zone).
    void listWalkedAwayAndBackWritesNothing_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("tag");
        // The held offsets are written into the device's record before the test starts; the kept
        // offsets must hold their old values at the end.
        QTest::addColumn<QByteArray>("held"); // offset, value pairs put into the record first
        QTest::addColumn<int>("away");
        QTest::addColumn<QVector<int>>("kept"); // record offsets that must stay
        const auto pairs = [](std::initializer_list<int> bytes) {
            QByteArray out;
            for (const int byte : bytes)
                out.append(char(byte));
            return out;
        };
        // Three cases: the valve's loop break control, a boiler sensor with bytes 129 = 19 and 130
        // = 57 preset, and the relay module with its partition, zone and mode bytes preset; each
        // steps Up and then back Down.
        QTest::newRow("valve loop break control, Up and Down")
            << int(SimCountersValve::ValveId) << "dzLoopBreakControl" << QByteArray()
            << int(Qt::Key_Up) << QVector<int>{146};
        QTest::newRow("custom fire class keeps its temperature, Up and Down")
            << int(SimFireContactDevices::BoilerHeatId) << "classFireAlarm"
            << pairs({129, 19, 130, 57}) << int(Qt::Key_Up) << QVector<int>{129, 130};
        QTest::newRow("Kc mode keeps partition and zone, Up and Down")
            << int(SimControlDevices::CircuitRelayId) << "kcMode"
            << pairs({96, 3, 97, 0, 98, 6, 99, 0}) << int(Qt::Key_Up) << QVector<int>{96, 98, 113};
    }
    void listWalkedAwayAndBackWritesNothing()
    {
        QFETCH(int, id);
        QFETCH(QString, tag);
        QFETCH(QByteArray, held);
        QFETCH(int, away);
        QFETCH(QVector<int>, kept);
        Session session;
        QVERIFY(session.logInAndLoad());
        const quint16 device = quint16(id);
        QByteArray record = session.device().record(OpReadSensor, device);
        // Offsets are read as unsigned bytes, so only offsets up to 255 can be given; the loop
        // runs only over whole pairs, so an odd trailing byte is ignored.
        for (int at = 0; at + 1 < held.size(); at += 2)
            record[quint8(held.at(at))] = held.at(at + 1);
        // Only a changed record is resealed, stored and pushed; with no pairs the device keeps its
        // loaded record.
        if (!held.isEmpty()) {
            record = SimCommunicator::sealBlock(record);
            session.device().setRecord(OpReadSensor, device, record);
            session.device().send(SimCommunicator::message(OpReadSensor, device, record));
        }
        PartitionModel *model = session.overmind()->partitionModel();
        // Waits until the program holds exactly the record the device holds, so the view starts
        // from the same bytes.
        QTRY_VERIFY_WITH_TIMEOUT(
            model->sensor(device) && model->sensor(device)->recordBytes() == record, DeviceTimeout);
        QVERIFY(session.settle());
        SensorPropertiesWidget *view = pickCard(session, model->sensor(device).get());
        QVERIFY(view);
        // Key clicks reach the list only once its window is active.
        QApplication::setActiveWindow(view->window());
        QVERIFY(QTest::qWaitForWindowActive(view->window()));
        session.device().clearCommands();
        auto *list = qobject_cast<QComboBox *>(openEditor(view, tag));
        QVERIFY(list);
        const QString start = list->currentText();
        list->setFocus();
        QTRY_VERIFY(list->hasFocus());
        QTest::keyClick(list, Qt::Key(away));
        // The step must change the text; if the list was already at its end, the message shows
        // where it stood.
        QVERIFY2(list->currentText() != start, qPrintable(QStringLiteral("%1 at %2 of %3")
                                                              .arg(start)
                                                              .arg(list->currentIndex())
                                                              .arg(list->count())));
        // The row is read before going back: the view's commit delay passes.
        QVERIFY(!QTest::qWaitFor([&session, device] { return !session.writesOf(device).isEmpty(); },
                                 1000));
        // The opposite arrow key, which must bring back the starting text.
        QTest::keyClick(list, away == Qt::Key_Up ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(list->currentText(), start);
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(session.settle());
        // Returning to the start must give no write at all, and the kept offsets must still hold
        // their old values.
        QVERIFY(session.writesOf(device).isEmpty());
        const QByteArray now = session.device().record(OpReadSensor, device);
        for (const int offset : kept)
            QVERIFY2(now.at(offset) == record.at(offset), qPrintable(QString::number(offset)));
    }

    // Mend: a mains loss pushed while the relay's view is open replaces "Ok"; a state the
    // captions lack is named by its number.
    void mainsLossOnARelayChangesTheCaption()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        SensorPropertiesWidget *view = session.pickDevice(0, MainsRelayId);
        QVERIFY(view);
        // Type 15 is the relay under test; the caption check only makes sense for it.
        QCOMPARE(view->sensor()->type(), 15);
        QtProperty *state = view->propertyForTag(QStringLiteral("main_power_stat"));
        QVERIFY(state);
        s_SensorIntData status = SimRadioStates::heldStatus(session.device(), MainsRelayId);
        // Each push starts from the previous status: first no failure flag with 12000 gives "Ok",
        // then a supply of 0 without the flag gives the numbered caption of state 2, then the flag
        // with 12000 gives "Fail".
        status.flags &= ~SensorFlag::MainFailed;
        status.supplyVoltage = 12000;
        SimRadioStates::pushStatus(session.device(), MainsRelayId, status);
        QTRY_COMPARE(state->valueText(), Sensor::tr("Ok"));

        status.supplyVoltage = 0;
        SimRadioStates::pushStatus(session.device(), MainsRelayId, status);
        QTRY_COMPARE(state->valueText(), UnknownCode::caption(2));

        status.supplyVoltage = 12000;
        status.flags |= SensorFlag::MainFailed;
        SimRadioStates::pushStatus(session.device(), MainsRelayId, status);
        QTRY_COMPARE(state->valueText(), Sensor::tr("Fail"));
    }

    // Mend: an edit still waiting for its commit goes out before the device's deletion, and
    // nothing is written for the device after it (0x6E after 0x97).
    void editJustBeforeDeletionIsNotWrittenAfterIt()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        PartitionWidget *page = session.clickDevice(1, DoorId);
        QVERIFY(page);
        SensorPropertiesWidget *view = page->propertiesView();
        const Sensor::SPtr door = session.overmind()->partitionModel()->sensor(DoorId);
        QTRY_COMPARE(view->sensor(), door);
        session.device().clearCommands();
        auto *line = qobject_cast<QLineEdit *>(openEditor(view, QStringLiteral("name")));
        QVERIFY(line);
        line->selectAll();
        QTest::keyClicks(line, QStringLiteral("Gate"));
        QTest::keyClick(line, Qt::Key_Return);
        // After Return the edit waits for its commit, so no write has gone out yet when the
        // deletion is asked for.
        QVERIFY(view->isCommitPending());
        // Answers the confirmation box with Yes so the deletion goes ahead.
        boxes->reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Yes); };
        page->deleteSelectedSensors();
        // The deletion leaves no commit pending.
        QTRY_VERIFY(!view->isCommitPending());
        // A write requested after the deletion must not appear after the deletion command.
        door->writeToDevice(); // a late writer still holding the device
        const QList<int> expected{OpWriteSensor, OpDeleteSensor};
        // Exactly a write then a deletion; checking again after settling catches a write that
        // arrives late.
        QTRY_COMPARE_WITH_TIMEOUT(session.writesAndDeletionsOf(DoorId), expected, DeviceTimeout);
        QVERIFY(session.settle());
        QCOMPARE(session.writesAndDeletionsOf(DoorId), expected);
        const s_ExtMemDataSensor sent = recordOf(session.writesOf(DoorId).first());
        // The one write carried the pending name.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(sent.name), 4), QByteArray("Gate"));
    }

    // Mend: a deletion the device refuses leaves the device on its pages, taking its status
    // pushes and later writes; one the device confirms takes it out everywhere.
    void refusedDeletionKeepsTheDevice()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        PartitionWidget *page = session.clickDevice(1, DoorId);
        QVERIFY(page);
        PartitionModel *model = session.overmind()->partitionModel();
        const Sensor::SPtr door = model->sensor(DoorId);
        QTRY_COMPARE(page->propertiesView()->sensor(), door);
        const int listed = page->sensorModel()->rowCount();
        // Only the next deletion is refused, with error code 88.
        session.device().failNext(OpDeleteSensor, 88);
        boxes->reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Yes); };
        page->deleteSelectedSensors();
        // The box text is built from the same translated template with an empty detail, so
        // startsWith matches whatever the device's error text is.
        const QString subject = QStringLiteral("%1 \"%2\"")
                                    .arg(PendingWrites::describe(OpDeleteSensor), door->jsonKey());
        const QString refused =
            QCoreApplication::translate("Overmind", "%1: the device refused it.\n%2")
                .arg(subject, QString());
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(boxes->seen.cbegin(), boxes->seen.cend(),
                                             [&](const ModalAnswerer::Request &box) {
                                                 return box.text.startsWith(refused);
                                             }),
                                 DeviceTimeout);
        // After the refusal the device is still in the model, not marked deleted, still listed on
        // the page, and still among all devices.
        QCOMPARE(model->sensor(DoorId), door);
        QVERIFY(!door->isDeleted());
        QCOMPARE(page->sensorModel()->rowCount(), listed);
        QVERIFY(model->allDevicesPartition()->sensors().contains(door));

        s_SensorIntData status = SimRadioStates::heldStatus(session.device(), DoorId);
        status.rssi = -77;
        SimRadioStates::pushStatus(session.device(), DoorId, status);
        // Status pushes still reach the kept device.
        QTRY_COMPARE_WITH_TIMEOUT(int(door->status().rssi), -77, DeviceTimeout);
        session.device().clearCommands();
        // Writes for the kept device still go out, with no deletion among them.
        door->writeToDevice();
        QTRY_COMPARE_WITH_TIMEOUT(session.writesAndDeletionsOf(DoorId), QList<int>{OpWriteSensor},
                                  DeviceTimeout);

        // Asked again and confirmed: gone from the model and the page.
        page->deleteSelectedSensors();
        QTRY_VERIFY_WITH_TIMEOUT(!model->sensor(DoorId), DeviceTimeout);
        QVERIFY(door->isDeleted());
        QCOMPARE(page->sensorModel()->rowCount(), listed - 1);
    }

    // Mend: the device reports a deletion while the view holds an unsent edit of that device:
    // the edit is dropped, nothing is written for a device that is gone.
    void deletionByTheDeviceDropsThePendingEdit()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        PartitionWidget *page = session.clickDevice(1, DoorId);
        QVERIFY(page);
        SensorPropertiesWidget *view = page->propertiesView();
        const Sensor::SPtr door = session.overmind()->partitionModel()->sensor(DoorId);
        QTRY_COMPARE(view->sensor(), door);
        auto *line = qobject_cast<QLineEdit *>(openEditor(view, QStringLiteral("name")));
        QVERIFY(line);
        line->selectAll();
        QTest::keyClicks(line, QStringLiteral("Gate"));
        QTest::keyClick(line, Qt::Key_Return);
        QVERIFY(view->isCommitPending());
        session.device().clearCommands();
        // The device announces the deletion on its own; the view still holds the unsent name edit.
        session.device().send(SimCommunicator::message(OpDeleteSensor, DoorId));
        QTRY_VERIFY_WITH_TIMEOUT(!session.overmind()->partitionModel()->sensor(DoorId),
                                 DeviceTimeout);
        QVERIFY(door->isDeleted());
        // The view moves off the deleted device and drops its pending commit, and no write follows
        // even after settling.
        QTRY_VERIFY(view->sensor() != door);
        QVERIFY(!view->isCommitPending());
        QVERIFY(session.settle());
        QVERIFY(session.writesOf(DoorId).isEmpty());
    }

    // The name field holds 63 bytes: a Cyrillic name of 31 letters (62 bytes) is written, one
    // of 32 letters is refused with a word and the row goes back to the device's name. The
    // wired loop and the local outputs count their names as the radio devices do. Words the
    // device holds where no row shows them go back as held.
    void nameLimitCountsBytes_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<int>("letters");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QList<int>>("heldWords"); // offsets of words the device holds set
        // Two rows for each of the three kinds (31 and 32 letters) plus one local output row with
        // held words at offsets 68 and 168: seven rows.
        for (const char *which : {"radio device", "loop", "local output"}) {
            QTest::addRow("%s, 62 bytes", which) << QString(which) << 31 << true << QList<int>();
            QTest::addRow("%s, 64 bytes", which) << QString(which) << 32 << false << QList<int>();
        }
        QTest::newRow("localOutputRenamedInTheView")
            << QString("local output") << 31 << true << QList<int>{68, 168};
    }
    void nameLimitCountsBytes()
    {
        QFETCH(QString, which);
        QFETCH(int, letters);
        QFETCH(bool, written);
        QFETCH(QList<int>, heldWords);
        Session session;
        QVERIFY(session.logInAndLoad());
        PartitionModel *model = session.overmind()->partitionModel();
        Sensor::SPtr device = model->sensor(DoorId);
        quint8 read = OpReadSensor;
        quint8 write = OpWriteSensor;
        quint16 id = DoorId;
        // The loop and the local outputs use their own read and write opcodes and id 0.
        if (which == QLatin1String("loop")) {
            device = model->loop();
            read = quint8(_MenuConfigReadLoop);
            write = quint8(_MenuConfigWriteLoop);
            id = 0;
        } else if (which == QLatin1String("local output")) {
            device = model->localOut(0);
            read = quint8(_MenuConfigReadOutput);
            write = quint8(_MenuConfigWriteOutput);
            id = 0;
        }
        QVERIFY(device);
        QByteArray held = session.device().record(read, id);
        if (!heldWords.isEmpty()) {
            for (const int offset : heldWords) {
                // Each word differs by offset, for example 0xA5C30044 at offset 68, and is copied
                // in native byte order; the block is then resealed and pushed.
                const quint32 word = 0xA5C30000u + quint32(offset);
                held.replace(offset, 4, reinterpret_cast<const char *>(&word), 4);
            }
            held = SimCommunicator::sealBlock(held);
            session.device().setRecord(read, id, held);
            session.device().send(SimCommunicator::message(read, id, held));
            // Waits until the program holds the changed bytes before the name is edited.
            QTRY_COMPARE(heldByProgram(*device, held.size()), held);
        }
        SensorPropertiesWidget *view = pickCard(session, device.get());
        QVERIFY(view);
        const QString stored = device->jsonKey();
        session.device().clearCommands();
        auto *line = qobject_cast<QLineEdit *>(openEditor(view, QStringLiteral("name")));
        QVERIFY(line);
        // 31 letters make 62 bytes in UTF-8 and fit the 63-byte field; 32 letters make 64 and do
        // not.
        const QString name(letters, QChar(0x0416)); // Ж, two bytes each
        line->setText(name);
        QTest::keyClick(line, Qt::Key_Return);
        QTRY_VERIFY(!view->isCommitPending());
        QtProperty *row = view->propertyForTag(QStringLiteral("name"));
        if (written) {
            QTRY_COMPARE(session.payloadsOf(write, id).size(), 1);
            // Every record starts with its name field.
            QCOMPARE(QString::fromUtf8(session.payloadsOf(write, id).last().left(64).constData()),
                     name);
            // Each held word must go back in the write unchanged.
            for (const int offset : heldWords)
                QCOMPARE(session.payloadsOf(write, id).last().mid(offset, 4).toHex(),
                         held.mid(offset, 4).toHex());
            QVERIFY(boxes->seen.isEmpty());
            return;
        }
        // A refused name raises exactly one warning box, nothing is written, and both the device's
        // name and the row return to the stored one.
        QCOMPARE(boxes->count(QStringLiteral("warning")), 1);
        QVERIFY(session.settle());
        QVERIFY(session.payloadsOf(write, id).isEmpty());
        QCOMPARE(device->jsonKey(), stored);
        QCOMPARE(row->valueText(), stored);
    }

    void userWhoIsNotAnAdministratorCommitsNothing()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        UserModel *users = session.overmind()->userModel();
        UserSettings *me = users->userById(quint8(session.overmind()->currentUserId()));
        // When the current user id has no entry, a user with id 0 is added; the next check
        // requires it to match the current user id.
        if (!me)
            me = users->addUser(new UserSettings(nullptr, 0));
        QVERIFY(me);
        QCOMPARE(int(me->id()), session.overmind()->currentUserId());
        // Administrator rights are removed before the page is opened, so the view is built for a
        // non-administrator.
        me->setAdmin(false);
        PartitionWidget *page = session.clickDevice(1, DoorId);
        QVERIFY(page);
        SensorPropertiesWidget *view = page->propertiesView();
        QTRY_VERIFY(view->sensor());
        session.device().clearCommands();
        // The row offers no editor: nothing can be typed, shown as taken and lost.
        QVERIFY(!view->propertyForTag(QStringLiteral("name"))->isEnabled());
        QVERIFY(!openEditor(view, QStringLiteral("name")));
        QVERIFY(!view->isCommitPending());
        QVERIFY(session.writesOf(DoorId).isEmpty());
        // The door's name stays the one the simulated configuration gives its first device.
        QCOMPARE(session.overmind()->partitionModel()->sensor(DoorId)->jsonKey(),
                 SimRadioConfiguration::devices().first().name);
    }
};

// Creates the application object and runs every private slot, with init and cleanup around each.
QTEST_MAIN(TestPropertyViewDevice)
#include "test_property_view_device.moc"
