/*
 * Exercises the property tree of detectors of several families, both on the simulated communicator
 * and on a configuration file being viewed. Helpers find a property's row by its tag, click its
 * value cell and return the editor that opens, so the tree is driven as a user drives it. Each
 * test creates its own Session, logs in and loads. The file tests then save the loaded radio
 * sections as JSON and switch the program into viewing that file. Checks read the write commands
 * the device got, the record it holds, the file's entry for the device, and the message boxes
 * recorded.
 */
#include "app/Intervals.h"
#include "app/LoginWidget.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/StartUp.h"
#include "app/Ui_MainWindow.h"
#include "link/ProtocolTypes.h"
#include "pages/radio/PartitionCommandLinkButton.h"
#include "pages/radio/PartitionWidget.h"
#include "pages/radio/SensorItemModel.h"
#include "pages/radio/SensorListView.h"
#include "pages/radio/SensorPropertiesWidget.h"
#include "propertyeditor/QtTreePropertyBrowser.h"
#include "radio/LocalOut.h"
#include "radio/Loop.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"
#include "sim/SimFireContactDevices.h"
#include "sim/SimRadioConfiguration.h"
#include "sim/SimRadioStates.h"
#include "sim/SimulatedSetup.h"
#include "support/ModalRecorder.h"
#include "support/RadioSession.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <cstring>
#include <memory>

namespace {
constexpr int DeviceTimeout = 60000;
constexpr quint8 OpWriteSensor = 0x6E;
constexpr quint8 OpReadSensor = 0x24;
constexpr quint8 OpAcousticTest = 0xDC;

// Looks the id up in the installed configuration; -1 when no device has it.
int partitionOf(int id)
{
    for (const SimRadioConfiguration::Device &device : SimRadioConfiguration::devices())
        if (device.id == id)
            return device.partition;
    return -1;
}

struct Session : RadioSession
{
    Session() : RadioSession(true) {}
    // Opens the device's partition page, clicks its card and returns the property view.
    SensorPropertiesWidget *show(quint16 id) { return pickDevice(partitionOf(id), id); }
    // Payloads of the write commands addressed to this id, in the order sent.
    QList<QByteArray> writesOf(quint16 id) { return payloadsOf(OpWriteSensor, id); }
};

QTreeWidget *treeOf(SensorPropertiesWidget *view)
{
    // The tree widget inside the property browser, which holds the visible rows.
    return view->browser()->findChild<QTreeWidget *>();
}

// The tree row of the node with the tag; captions are translated, tags are not.
QTreeWidgetItem *rowOf(SensorPropertiesWidget *view, const QString &tag)
{
    // Tags are fixed while captions are translated, so the tag is turned into the property and the
    // row is matched by its caption.
    QtProperty *property = view->propertyForTag(tag);
    if (!property)
        return nullptr;
    QTreeWidgetItemIterator it(treeOf(view));
    // Returns the first row with that caption, in tree order.
    for (; *it; ++it) {
        if ((*it)->text(0) == property->propertyName())
            return *it;
    }
    return nullptr;
}

// Clicks the value cell of the node's row and returns the editor it opened.
QWidget *openEditor(SensorPropertiesWidget *view, const QString &tag)
{
    QTreeWidget *tree = treeOf(view);
    QTreeWidgetItem *row = rowOf(view, tag);
    if (!row)
        return nullptr;
    // Scrolled into view first, because a row outside the viewport gives no usable rect to click.
    tree->scrollToItem(row);
    // A view shown a moment ago may not have laid out its rows yet.
    if (!QTest::qWaitFor([tree, row] { return tree->visualItemRect(row).isValid(); }, 5000))
        return nullptr;
    const QRect cell = tree->visualItemRect(row);
    // 5 px into column 1, the value column, where a click opens the editor.
    const int valueX = tree->header()->sectionViewportPosition(1) + 5;
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(valueX, cell.center().y()));
    QWidget *opened = nullptr;
    const bool found = QTest::qWaitFor(
        [tree, &opened] {
            const QList<QWidget *> editors =
                tree->viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
            // When several are visible the last one found is taken.
            for (QWidget *editor : editors) {
                if (editor->isVisible())
                    opened = editor;
            }
            return opened != nullptr;
        },
        5000);
    // Null when nothing opened within five seconds.
    return found ? opened : nullptr;
}

template <typename Widget> Widget *editorOf(SensorPropertiesWidget *view, const QString &tag)
{
    QWidget *editor = openEditor(view, tag);
    if (!editor)
        return nullptr;
    // The opened widget is either the wanted type itself or wraps it.
    if (auto *widget = qobject_cast<Widget *>(editor))
        return widget;
    return editor->findChild<Widget *>();
}

bool clickCheckBox(SensorPropertiesWidget *view, const QString &tag)
{
    auto *box = editorOf<QCheckBox>(view, tag);
    if (!box)
        return false;
    // Returns true once clicked, without waiting for the change to be committed.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
    return true;
}

// A button row acts as soon as its value cell is clicked; it opens no editor.
bool clickButton(SensorPropertiesWidget *view, const QString &tag)
{
    QTreeWidget *tree = treeOf(view);
    QTreeWidgetItem *row = rowOf(view, tag);
    if (!row)
        return false;
    tree->scrollToItem(row);
    const QRect cell = tree->visualItemRect(row);
    const int valueX = tree->header()->sectionViewportPosition(1) + 5;
    // The same value-column click as in openEditor.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(valueX, cell.center().y()));
    return true;
}

QString buttonTextOf(SensorPropertiesWidget *view, const QString &tag)
{
    QtProperty *property = view->propertyForTag(tag);
    // Empty when no property has the tag.
    return property ? property->buttonText() : QString();
}

QByteArray field(const QByteArray &record, int offset, int size)
{
    // mid returns fewer bytes when the record is shorter, so the comparison then fails.
    return record.mid(offset, size);
}

// The object of the device with the id among a file's radio sections.
QJsonObject deviceEntry(const QJsonValue &value, int id)
{
    // Searches arrays and objects at any depth and returns the first match in document order, or
    // an empty object.
    if (value.isArray()) {
        for (const QJsonValue &item : value.toArray()) {
            const QJsonObject found = deviceEntry(item, id);
            if (!found.isEmpty())
                return found;
        }
        return QJsonObject();
    }
    const QJsonObject object = value.toObject();
    // An object counts as a device entry only when it has dwSerial; toInt(-1) keeps an entry
    // without an id from matching id 0.
    if (object.contains("dwSerial") && object.value("id").toInt(-1) == id)
        return object;
    for (const QJsonValue &item : object) {
        // Only nested arrays and objects can hold an entry; plain values are skipped.
        if (!item.isObject() && !item.isArray())
            continue;
        const QJsonObject found = deviceEntry(item, id);
        if (!found.isEmpty())
            return found;
    }
    return QJsonObject();
}

// Saves the radio sections of the loaded configuration as a file and views it.
bool viewLoadedRadioSections(Session &session, ModalRecorder &boxes, const QString &path)
{
    PartitionModel *model = session.overmind()->partitionModel();
    // At the top level, as saved files hold them.
    QJsonObject document = model->toJson().toObject();
    // Header fields of a saved file, written next to the sections.
    document.insert("Version", "2.0");
    document.insert("Timestamp", 1700000000);
    document.insert("Execution", 0);
    document.insert("Modification", 3);
    document.insert("SerialNumber", "0");
    QFile file(path);
    // False when the file cannot be created; the caller's QVERIFY then fails.
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(document).toJson());
    file.close();
    // "In the current window".
    boxes.reply = [](const ModalAnswerer::Request &) { return 0; };
    session.overmind()->viewConfigFile({path});
    // False when viewing mode is not reached within the timeout.
    return QTest::qWaitFor([&session] { return session.overmind()->isViewingMode(); },
                           DeviceTimeout);
}

void saveShot(QWidget *widget, const QString &name)
{
    const QString path = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral("fire-contact-%1.png").arg(name));
    // Removed first, so an image from an earlier run is not left behind if saving fails.
    QFile::remove(path);
    widget->grab().save(path, "PNG");
}
} // namespace

// The detectors' groups in the program against the simulated communicator.
class TestGroupsFireContactDevice : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModalRecorder> boxes;

private slots:
    void init()
    {
        // Ten minutes and three minutes, set again before each test.
        Intervals::keepAliveMs = 600000;
        Intervals::loaderWatchdogMs = 180000;
        // Clears the application's stored settings, so each test starts from the same state.
        QSettings(QStringLiteral("Ardanet"), QStringLiteral("Velmis")).clear();
        // A fresh recorder per test, so boxes from one test are not seen by the next.
        boxes = std::make_unique<ModalRecorder>();
    }
    void cleanup() { boxes.reset(); }

    void editsOfEachFamilyReachTheDevice()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        session.window()->resize(1200, 900);

        // A device id, a screenshot name, an action that returns false when its editor did not
        // open, and the offset in the write payload where the expected bytes must appear.
        struct Edit
        {
            quint16 id;
            QString shot;
            std::function<bool(SensorPropertiesWidget *)> act;
            int offset;
            QByteArray bytes;
        };
        const QList<Edit> edits{
            {SimFireContactDevices::BoilerHeatId, "heat",
             [](SensorPropertiesWidget *view) {
                 auto *spin = editorOf<QAbstractSpinBox>(view, "max_temperature_threshold");
                 if (!spin)
                     return false;
                 // Selecting all makes the typed text replace the value instead of joining it.
                 spin->selectAll();
                 QTest::keyClicks(spin, "45");
                 QTest::keyClick(spin, Qt::Key_Return);
                 return true;
             },
             124, QByteArray::fromHex("9411")},
            // A fixed class brings the alarm temperature it prescribes in the same record.
            {SimFireContactDevices::BoilerHeatId, "heat-class",
             [](SensorPropertiesWidget *view) {
                 auto *box = editorOf<QComboBox>(view, "classFireAlarm");
                 if (!box)
                     return false;
                 QTest::keyClick(box, Qt::Key_Home); // A1R, 60 degrees
                 QTest::keyClick(box, Qt::Key_Return);
                 return true;
             },
             129, QByteArray::fromHex("003c")},
            {24, "flame",
             [](SensorPropertiesWidget *view) { return clickCheckBox(view, "active_mode"); }, 120,
             QByteArray::fromHex("22")},
            {1, "infrared",
             [](SensorPropertiesWidget *view) {
                 auto *box = editorOf<QComboBox>(view, "sensitivity");
                 if (!box)
                     return false;
                 QTest::keyClick(box, Qt::Key_End);
                 QTest::keyClick(box, Qt::Key_Return);
                 return true;
             },
             121, QByteArray::fromHex("04")},
            {SimFireContactDevices::YardPirId, "pir",
             [](SensorPropertiesWidget *view) {
                 auto *box = editorOf<QComboBox>(view, "near_sensitivity");
                 if (!box)
                     return false;
                 QTest::keyClick(box, Qt::Key_End);
                 QTest::keyClick(box, Qt::Key_Return);
                 return true;
             },
             124, QByteArray::fromHex("04")},
            {0, "contact",
             [](SensorPropertiesWidget *view) { return clickCheckBox(view, "sabotage_detection"); },
             120, QByteArray::fromHex("02")},
            {5, "shift",
             [](SensorPropertiesWidget *view) { return clickButton(view, "Fixate_current_state"); },
             120, QByteArray::fromHex("3b")},
            {SimFireContactDevices::DoorShiftId, "reed",
             [](SensorPropertiesWidget *view) { return clickCheckBox(view, "Enable_dry_reed"); },
             120, QByteArray::fromHex("00")},
        };
        for (const Edit &edit : edits) {
            // Opens the device's partition page and clicks its card before each edit.
            SensorPropertiesWidget *view = session.show(edit.id);
            QVERIFY2(view, qPrintable(edit.shot));
            // Cleared after the device is shown, so only writes caused by the edit are counted.
            session.device().clearCommands();
            QVERIFY2(edit.act(view), qPrintable(edit.shot));
            QTRY_COMPARE_WITH_TIMEOUT(session.writesOf(edit.id).size(), 1, DeviceTimeout);
            const QByteArray sent = session.writesOf(edit.id).first();
            QCOMPARE(field(sent, edit.offset, edit.bytes.size()), edit.bytes);
            // The device's read-back record equals what was sent, so it stored the whole payload.
            QTRY_COMPARE(session.device().record(OpReadSensor, edit.id), sent);
            QTRY_VERIFY(!view->isCommitPending());
            // Checked again after the commit settled: no second write followed.
            QCOMPARE(session.writesOf(edit.id).size(), 1);
        }
        // No edit of any family raised a message box.
        QVERIFY2(boxes->seen.isEmpty(), qPrintable(boxes->seen.value(0).text));

        // The acoustic detector's button: the device waits, then reports test mode on.
        const quint16 acoustic = 35;
        SensorPropertiesWidget *view = session.show(acoustic);
        QVERIFY(view);
        session.device().clearCommands();
        QCOMPARE(buttonTextOf(view, "testModeSwitch"), Sensor::tr("Enable", "St"));
        QVERIFY(clickButton(view, "testModeSwitch"));
        QTRY_COMPARE(session.device().commandsOf(OpAcousticTest).size(), 1);
        // dc is the acoustic test code and 23 is id 35 in hex.
        QCOMPARE(session.device().commandsOf(OpAcousticTest).first(),
                 QByteArray::fromHex("dc2300"));
        // The button's text goes from Wait to Disable as the device reports test mode on.
        QTRY_COMPARE(buttonTextOf(view, "testModeSwitch"), Sensor::tr("Wait", "St"));
        QTRY_COMPARE(buttonTextOf(view, "testModeSwitch"), Sensor::tr("Disable", "St"));
        // The button sends its own command and no settings write.
        QVERIFY(session.writesOf(acoustic).isEmpty());

        // Reporting-only detectors follow the pushed statuses.
        const quint16 smoke = 25;
        view = session.show(smoke);
        QVERIFY(view);
        s_SensorIntData status = SimRadioStates::heldStatus(session.device(), smoke);
        // Only the Fire flag is added to the held status, so the other flags stay as the device
        // holds them.
        status.flags |= SensorFlag::Fire;
        SimRadioStates::pushStatus(session.device(), smoke, status);
        QTRY_COMPARE(view->propertyForTag("Fire")->valueText(), Sensor::tr("Fire", "dip state"));
        const quint16 callPoint = 26;
        view = session.show(callPoint);
        QVERIFY(view);
        status = SimRadioStates::heldStatus(session.device(), callPoint);
        status.flags |= SensorFlag::ManualFireAlarm;
        SimRadioStates::pushStatus(session.device(), callPoint, status);
        QTRY_COMPARE(view->propertyForTag("button")->valueText(), Sensor::tr("Pressed"));
        QVERIFY(session.writesOf(smoke).isEmpty() && session.writesOf(callPoint).isEmpty());

        // One device of each family as the view shows it, the common groups folded away.
        const QList<QPair<quint16, QString>> shots{{SimFireContactDevices::BoilerHeatId, "heat"},
                                                   {SimFireContactDevices::ArchiveSmokeId, "smoke"},
                                                   {callPoint, "call-point"},
                                                   {24, "flame"},
                                                   {28, "infrared"},
                                                   {SimFireContactDevices::YardPirId, "pir"},
                                                   {acoustic, "acoustic"},
                                                   {0, "contact"},
                                                   {5, "shift"},
                                                   {SimFireContactDevices::DoorShiftId, "reed"},
                                                   {22, "leak"},
                                                   {13, "button"}};
        for (const auto &shot : shots) {
            const Sensor::SPtr device = session.overmind()->partitionModel()->sensor(shot.first);
            QVERIFY(device);
            // A separate view of fixed size per device, so every image has the same frame.
            SensorPropertiesWidget standalone;
            standalone.resize(460, 560);
            standalone.setSensor(device);
            QTRY_COMPARE(standalone.sensor(), device);
            // Folds the common "general" and "main" groups by matching their captions from the
            // property tree.
            for (const QString &tag : {QStringLiteral("general"), QStringLiteral("main")}) {
                for (QtProperty *top : standalone.browser()->properties()) {
                    QtBrowserItem *item = standalone.browser()->topLevelItem(top);
                    if (item && top->propertyName() ==
                                    Sensor::findProperty(device->propertyTree(), tag)->caption)
                        standalone.browser()->setExpanded(item, false);
                }
            }
            standalone.show();
            // Waits until exposed, so the grab paints the shown view.
            QVERIFY(QTest::qWaitForWindowExposed(&standalone));
            saveShot(&standalone, shot.second);
        }
    }

    // An edit made through a row's editor while viewing a file is written into the file:
    // the file's entry of the device then equals the device as the program holds it. The
    // wired loop and the local outputs are stored as the radio devices are.
    void viewingModeEditsLandInTheFile_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("typed"); // empty: the row's list or check box is used
        const QString sensors = QStringLiteral("Sensors");
        QTest::newRow("line edit") << sensors << int(SimFireContactDevices::BoilerHeatId) << "name"
                                   << "Porch";
        QTest::newRow("spin box") << sensors << int(SimFireContactDevices::BoilerHeatId)
                                  << "max_temperature_threshold"
                                  << "45";
        QTest::newRow("list") << sensors << 1 << "sensitivity" << QString();
        QTest::newRow("check box") << sensors << 0 << "sabotage_detection" << QString();
        QTest::newRow("loop's name") << "Loop" << Loop::JsonId << "name"
                                     << "Porch";
        QTest::newRow("loop's zone type") << "Loop" << Loop::JsonId << "zone_type" << QString();
        QTest::newRow("local output's name") << "Output" << 0 << "name"
                                             << "Porch";
    }
    void viewingModeEditsLandInTheFile()
    {
        QFETCH(QString, section);
        QFETCH(int, id);
        QFETCH(QString, tag);
        QFETCH(QString, typed);
        Session session;
        QVERIFY(session.logInAndLoad());
        QTemporaryDir dir;
        const QString path = dir.filePath("site.cfg");
        QVERIFY(viewLoadedRadioSections(session, *boxes, path));
        boxes->seen.clear();
        session.device().clearCommands();
        // Sensors may sit anywhere in the document and are found by deviceEntry; Loop and Output
        // entries are found by id in their top-level arrays.
        const auto entryIn = [section, id](const QJsonObject &document) {
            if (section == QLatin1String("Sensors"))
                return deviceEntry(document, id);
            for (const QJsonValue &item : document.value(section).toArray())
                if (item.toObject().value("id").toInt(-1) == id)
                    return item.toObject();
            return QJsonObject();
        };
        // Reads the file afresh on each call and gives an empty object when it cannot be opened.
        const auto entryInFile = [&path, &entryIn] {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return QJsonObject();
            return entryIn(QJsonDocument::fromJson(file.readAll()).object());
        };
        const QJsonObject before = entryInFile();
        // The entry must exist before the edit, or the later comparisons would prove nothing.
        QVERIFY(!before.isEmpty());

        PartitionModel *model = session.overmind()->partitionModel();
        Sensor::SPtr device = model->sensor(quint16(id));
        // The loop and the local outputs are shown through the same view as the radio devices.
        if (section == QLatin1String("Loop"))
            device = model->loop();
        else if (section == QLatin1String("Output"))
            device = model->localOut(id);
        QVERIFY(device);
        SensorPropertiesWidget view;
        view.resize(560, 900);
        view.show();
        view.setSensor(device);
        QTRY_COMPARE(view.sensor(), device);
        // A disabled row would open no editor.
        QVERIFY(view.propertyForTag(tag)->isEnabled());
        if (!typed.isEmpty()) {
            QWidget *editor = openEditor(&view, tag);
            QVERIFY(editor);
            // Keys go to the focus proxy when the editor forwards its focus to an inner widget.
            QWidget *typing = editor->focusProxy() ? editor->focusProxy() : editor;
            // Ctrl+A selects the current text, so the typed text replaces it.
            QTest::keyClick(typing, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(typing, typed);
            QTest::keyClick(typing, Qt::Key_Return);
        } else if (auto *box = editorOf<QComboBox>(&view, tag)) {
            QTest::keyClick(box, Qt::Key_End);
            QTest::keyClick(box, Qt::Key_Return);
        } else {
            QVERIFY(clickCheckBox(&view, tag));
        }
        QTRY_VERIFY(!view.isCommitPending());
        // Waits for the file to change, then requires its entry to equal the program's own JSON
        // for the device.
        QTRY_VERIFY(entryInFile() != before);
        QCOMPARE(entryInFile(), entryIn(model->toJson().toObject()));
        if (tag == QLatin1String("name"))
            QCOMPARE(entryInFile().value("name").toString(), typed);
        // In viewing mode no write of any kind reaches the device.
        for (quint8 write :
             {OpWriteSensor, quint8(_MenuConfigWriteLoop), quint8(_MenuConfigWriteOutput)})
            QVERIFY(session.device().commandsOf(write).isEmpty());
        QVERIFY2(boxes->seen.isEmpty(), qPrintable(boxes->seen.value(0).text));
    }

    // Rows that the record locks or limits follow it from the moment the device is shown, and
    // follow the user's change at once: on the device, whose record comes back, and in a viewed
    // file, which sends nothing back. Showing the device changes neither its record nor the file.
    void rowsFollowTheRecord_data()
    {
        QTest::addColumn<bool>("viewed");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("changed"); // a switch clicked or a list set to its first entry
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<int>("maximum"); // of the first row's editor; 0: not looked at
        // The heat detector is of the fixed class A2, thresholds 5 and 50, hysteresis 2, both
        // notifications on.
        const int heat = SimFireContactDevices::BoilerHeatId;
        const QStringList band{"max_temperature_threshold", "min_temperature_threshold",
                               "tempHysteresis"};
        // Each case runs twice, once on a viewed file and once on the device.
        for (const bool viewed : {true, false}) {
            const char *where = viewed ? "viewed file" : "device";
            // No change is made here: the alarm threshold row is checked as it is when the device
            // is shown.
            QTest::addRow("heat detector, fixed class: alarm threshold, %s", where)
                << viewed << heat << QString() << QStringList{"fireAlarmTemperature"} << false << 0;
            // The maximum is 48: the max threshold 50 less the hysteresis 2.
            QTest::addRow("heat detector, band: min threshold up to max less hysteresis, %s", where)
                << viewed << heat << QString() << QStringList{"min_temperature_threshold"} << true
                << 48;
            QTest::addRow("heat detector, notifications off: thresholds, hysteresis, %s", where)
                << viewed << heat << "temperature_event_mode" << band << false << 0;
            QTest::addRow("key fob, take off law on: siren permission, %s", where)
                << viewed << 8 << "LawTakeOff" << QStringList{"PermitDisSirenInUsedPart"} << true
                << 0;
            QTest::addRow("climate, min event on: min threshold, %s", where)
                << viewed << 33 << "min_temperature_event_enable"
                << QStringList{"min_temperature_threshold"} << true << 0;
            QTest::addRow("tilt detector, accelerometer off: max accel, %s", where)
                << viewed << 5 << "Enable_accel" << QStringList{"Max_accel"} << false << 0;
            QTest::addRow("outdoor detector, near zone on: near sensitivity, %s", where)
                << viewed << 7 << "near_zone" << QStringList{"near_sensitivity"} << true << 0;
        }
    }
    void rowsFollowTheRecord()
    {
        QFETCH(bool, viewed);
        QFETCH(int, id);
        QFETCH(QString, changed);
        QFETCH(QStringList, rows);
        QFETCH(bool, editable);
        QFETCH(int, maximum);
        Session session;
        QVERIFY(session.logInAndLoad());
        QTemporaryDir dir;
        const QString path = dir.filePath("site.cfg");
        if (viewed)
            QVERIFY(viewLoadedRadioSections(session, *boxes, path));
        boxes->seen.clear();
        session.device().clearCommands();
        const auto fileText = [&path] {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QByteArray fileBefore = fileText();
        Sensor::SPtr device = session.overmind()->partitionModel()->sensor(quint16(id));
        QVERIFY(device);
        // Captured before showing, so showing can be checked to leave the record, the file and the
        // device alone.
        const QByteArray recordBefore = device->recordBytes();
        SensorPropertiesWidget view;
        view.resize(560, 900);
        view.show();
        view.setSensor(device);
        QTRY_COMPARE(view.sensor(), device);
        QCOMPARE(device->recordBytes(), recordBefore);
        QCOMPARE(fileText(), fileBefore);
        QVERIFY(session.writesOf(quint16(id)).isEmpty());

        // With a change, the rows must first be in the opposite state, so the change is what flips
        // them.
        if (!changed.isEmpty()) {
            for (const QString &row : rows)
                QVERIFY2(view.propertyForTag(row)->isEnabled() != editable, qPrintable(row));
            QWidget *editor = openEditor(&view, changed);
            QVERIFY(editor);
            auto *list = qobject_cast<QComboBox *>(editor);
            if (!list)
                list = editor->findChild<QComboBox *>();
            if (list) {
                // Home selects the first entry and Return commits it.
                QTest::keyClick(list, Qt::Key_Home);
                QTest::keyClick(list, Qt::Key_Return);
            } else {
                auto *box = qobject_cast<QCheckBox *>(editor);
                if (!box)
                    box = editor->findChild<QCheckBox *>();
                QVERIFY(box);
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
            }
            QTRY_VERIFY(!view.isCommitPending());
            // A viewed file is rewritten; a device receives a write.
            if (viewed)
                QTRY_VERIFY(fileText() != fileBefore);
            else
                QTRY_VERIFY(!session.writesOf(quint16(id)).isEmpty());
        }
        // Rows are checked after the change, or right after showing when there was none; up to ten
        // seconds.
        for (const QString &row : rows)
            QTRY_VERIFY2_WITH_TIMEOUT(view.propertyForTag(row)->isEnabled() == editable,
                                      qPrintable(row), 10000);
        if (maximum != 0) {
            auto *spin = editorOf<QSpinBox>(&view, rows.first());
            QVERIFY(spin);
            QCOMPARE(spin->maximum(), maximum);
            // Escape closes the editor without committing.
            QTest::keyClick(spin, Qt::Key_Escape);
        }
        QVERIFY2(boxes->seen.isEmpty(), qPrintable(boxes->seen.value(0).text));
    }

    void viewingModeSendsAndOpensNothing()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        QTemporaryDir dir;
        QVERIFY(viewLoadedRadioSections(session, *boxes, dir.filePath("site.cfg")));
        boxes->seen.clear();
        session.device().clearCommands();
        // The view's own path of a click, on the devices the file brought.
        SensorPropertiesWidget view;
        // Device 5 has the fixate row; the others are checked through the test mode row.
        for (quint16 id : {quint16(35), quint16(1), quint16(7), quint16(5)}) {
            const Sensor::SPtr device = session.overmind()->partitionModel()->sensor(id);
            QVERIFY(device);
            // A copy of the settings block, compared byte for byte after the handler ran.
            const s_ExtMemDataSensor before = *device->settingsData();
            view.setSensor(device);
            QTRY_COMPARE(view.sensor(), device);
            QtProperty *button =
                view.propertyForTag(id == 5 ? QStringLiteral("Fixate_current_state")
                                            : QStringLiteral("testModeSwitch"));
            QVERIFY(button);
            // An action on the device has nothing to act on: its row is not offered.
            QVERIFY(!button->isEnabled());
            // The handler is called directly, bypassing the disabled row, to show that it changes
            // and sends nothing.
            view.onButtonPropertyChanged(button);
            QVERIFY(std::memcmp(&before, device->settingsData(), sizeof(before)) == 0);
        }
        // Gives any command queued by the handler time to reach the device before the checks.
        QTest::qWait(200);
        QVERIFY(session.device().commandsOf(OpAcousticTest).isEmpty());
        QVERIFY(session.device().commandsOf(OpWriteSensor).isEmpty());
        QVERIFY(boxes->seen.isEmpty());
    }
};

QTEST_MAIN(TestGroupsFireContactDevice)
#include "test_groups_fire_contact_device.moc"
