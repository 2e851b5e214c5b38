/*
 * Qt Test suite that drives the partition pages and device windows of the radio part while the
 * program views a configuration file instead of a connected device. Each test writes a JSON site
 * document into a temporary file, and Viewer starts the application and opens that file. The test
 * then edits through the real widgets and reads the file back to check which sections and objects
 * changed and which stayed as they were. The helpers below build partition objects, whole site
 * documents and output records with their CRCs, and insert objects the program does not write
 * itself. A directory put in place of the file makes it unwritable, and ModalRecorder captures
 * every message box so tests can count warnings and questions and script the replies.
 */
#include "app/ConfigFile.h"
#include "app/DeviceTexts.h"
#include "app/Logger.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/StartUp.h"
#include "link/Crc.h"
#include "pages/radio/OutSettingsWidget.h"
#include "pages/radio/OutputSettingsWidget.h"
#include "pages/radio/PartitionCommandLinkButton.h"
#include "pages/radio/PartitionWidget.h"
#include "pages/radio/SensorPropertiesWidget.h"
#include "pages/radio/SensorSettingsWidget.h"
#include "propertyeditor/QtProperty.h"
#include "propertyeditor/QtVariantProperty.h"
#include "propertyeditor/QtVariantPropertyManager.h"
#include "radio/DeviceTypes.h"
#include "radio/LocalOut.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"
#include "radio/RadioReports.h"
#include "support/ModalRecorder.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>

namespace {
// Builds one partition object as a site file holds it. The mask goes in as qint32 because
// QJsonObject has no unsigned 32-bit value, so 0xFFFFFFFF is stored as -1.
QJsonObject partition(int id, const QString &name, int number, quint32 control = 0)
{
    return QJsonObject{{"id", id},
                       {"used", 1},
                       {"name", name},
                       {"AutoTakeFromNotTakeEn", 0},
                       {"AutoTakeFromAlarmEn", 1},
                       {"TakeDelayEn", 1},
                       {"ControlPartitions", qint32(control)},
                       {"num", number},
                       {"settingsVersion", QJsonObject{{"compatible", 1}, {"critical", 1}}}};
}

// Wraps the partitions in a whole site document with fixed header fields, a Beeper and an Object
// section, and an empty Sensors array; device sections are added later through
// Viewer::keepDeviceSections.
QJsonObject site(const QJsonArray &partitions)
{
    // The Beeper and Object sections share one version object.
    const QJsonObject version{{"compatible", 1}, {"critical", 1}};
    return QJsonObject{
        {"Version", "2.0"},
        {"Timestamp", 1700000000},
        {"Execution", 0},
        {"Modification", 3},
        {"SerialNumber", "0"},
        {"Beeper", QJsonObject{{"settingsVersion", version}, {"Volume", 3}}},
        {"Object", QJsonObject{{"settingsVersion", version}, {"Name", "Site"}}},
        {"Partition", partitions},
        {"Sensors", QJsonArray{}},
    };
}

// When the path cannot be opened, for example because a directory stands in its place, readAll
// gives no bytes and the result is an empty object.
QJsonObject readFile(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Member order matters: dir is declared before startUp, so it is built first and destroyed last,
// and the file's folder outlives the application that views it.
struct Viewer
{
    QTemporaryDir dir;
    StartUp startUp;
    QString path;

    explicit Viewer(const QJsonObject &document)
    {
        // The file lives inside the temporary directory and is removed with it.
        path = dir.filePath("site.cfg");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QJsonDocument(document).toJson());
        // Closing flushes the JSON to disk before the application is started and asked to view the
        // path.
        file.close();
        startUp.begin({});
        startUp.overmind()->viewConfigFile({path});
    }
    PartitionWidget *page(int index)
    {
        // The pages list holds one entry before the partition pages, so page(i) returns entry i +
        // 1; pageBuiltLateShowsTheRecordAndWritesNothing pairs it with model->partition(i). An
        // index past the end gives null from value(), and a page of another class gives null from
        // qobject_cast, which is why tests check the pointer.
        return qobject_cast<PartitionWidget *>(startUp.window()->partitionPages().value(index + 1));
    }
    // Writes the model's device sections into the viewed file, as a file saved with them.
    void keepDeviceSections()
    {
        // Works on the document object the application keeps, not on a fresh read of the file, so
        // later saves by the application start from the same content.
        ConfigFile &document = startUp.overmind()->configDocument();
        QJsonObject object = document.object();
        // Each top-level key of the model's JSON replaces the same key of the document; any other
        // keys of the document stay as they are.
        const QJsonObject sections = startUp.overmind()->partitionModel()->toJson().toObject();
        for (auto it = sections.constBegin(); it != sections.constEnd(); ++it)
            object.insert(it.key(), it.value());
        document.setObject(object);
        QVERIFY(document.save(path));
    }
    // Changes the viewed file behind the viewer, as another program or a hand edit would.
    void editFile(const std::function<void(QJsonObject &)> &edit)
    {
        // The edit function receives the whole top-level object. The result is set back into the
        // application's document before saving, so the viewer and the file agree afterwards.
        ConfigFile &document = startUp.overmind()->configDocument();
        QJsonObject object = document.object();
        edit(object);
        document.setObject(object);
        QVERIFY(document.save(path));
    }
};

// Builds an output record: zeroed, the name field padded with 0xFF after its terminator, both
// versions and the mode set to 1, then the name CRC and the record CRC.
s_ExtMemDataOutput outputBlock(const QByteArray &name)
{
    s_ExtMemDataOutput block;
    std::memset(&block, 0, sizeof(block));
    std::memset(block.name, 0xFF, sizeof(block.name));
    // The name must be shorter than the field, because the terminator goes at name.size(). For
    // "Door", four bytes are copied, byte 4 becomes 0 and the remaining bytes stay 0xFF.
    std::memcpy(block.name, name.constData(), size_t(name.size()));
    block.name[name.size()] = 0;
    block.compatibleVersion = 1;
    block.criticalVersion = 1;
    block.mode.Mode = 1;
    // The name CRC covers the whole field, padding included, so the 0xFF bytes are part of it.
    block.nameCrc = crc32Stm(block.name, sizeof(block.name));
    // The record CRC is computed last, over the bytes before crcOffset, so it covers the name CRC
    // and every field set above that lies in that range.
    block.crc32 = crc32Stm(&block, s_ExtMemDataOutput::crcOffset);
    return block;
}

// The entry of a section array whose "name" is the given one.
QtVariantProperty *variant(SensorPropertiesWidget &view, const QString &tag)
{
    // Returns null when no row has the tag or when the row's manager is not a
    // QtVariantPropertyManager, so callers can check the result with QVERIFY.
    QtProperty *property = view.propertyForTag(tag);
    auto *manager =
        qobject_cast<QtVariantPropertyManager *>(property ? property->propertyManager() : nullptr);
    return manager ? manager->variantProperty(property) : nullptr;
}

// The first match in array order wins. A section that is one object instead of an array is also
// accepted, and no match gives an empty object, which callers test with isEmpty().
QJsonObject entryNamed(const QJsonValue &section, const QString &name)
{
    for (const QJsonValue &entry : section.toArray())
        if (entry.toObject().value("name").toString() == name)
            return entry.toObject();
    // toArray() on an object gives an empty array, so this single-object check is the only path
    // that can match such a section.
    if (section.toObject().value("name").toString() == name)
        return section.toObject();
    return QJsonObject();
}
// The partitions of a file, also where an older viewer nested them with the other sections.
QJsonArray partitionsOf(const QJsonObject &file)
{
    const QJsonValue section = file.value("Partition");
    // When the section is missing, both branches give an empty array.
    return section.isArray() ? section.toArray() : section.toObject().value("Partition").toArray();
}

// Returns the first index whose name matches, or -1 when none does. addForeignObjects uses the
// result directly, so the named object must be present.
int indexNamed(const QJsonArray &objects, const QString &name)
{
    for (int i = 0; i < objects.size(); ++i)
        if (objects.at(i).toObject().value("name").toString() == name)
            return i;
    return -1;
}

// The object is taken by value, so the caller's copy is left alone. Every other key, id included,
// is kept, so the result shares its id with the original.
QJsonObject otherDevice(QJsonObject object, const QString &name, qint64 serial)
{
    object.insert("name", name);
    object.insert("dwSerial", serial);
    return object;
}

// Puts into the file what another program or a hand edit leaves there: `beside` the device
// "Hall" of the "Sensors" section, or in the object "Door" of `section` ("own ...").
void addForeignObjects(QJsonObject &file, const QString &beside, const QString &section)
{
    // Hall (id 2, serial 99) is put there by viewedDeviceWindowStoresItsEdit; every value of
    // beside relies on it being present.
    QJsonArray devices = file.value("Sensors").toArray();
    const int hall = indexNamed(devices, "Hall");
    QJsonObject neighbour = devices.at(hall).toObject();
    if (beside == QLatin1String("later key"))
        neighbour.insert("AddedLater", 7);
    if (beside == QLatin1String("long name"))
        neighbour.insert("name", QString(40, QChar(0x416)));
    // The altered Hall goes back at its own index before any twin is inserted, so the inserted
    // copy carries the change too.
    devices.replace(hall, neighbour);
    // The viewer shows the last device of an id.
    if (beside == QLatin1String("twin"))
        devices.insert(hall, otherDevice(neighbour, "Porch", 98));
    if (beside == QLatin1String("beyond")) {
        // Attic copies Hall, then gets id 300 and goes to the end of the array.
        QJsonObject attic = otherDevice(neighbour, "Attic", 97);
        attic.insert("id", 300);
        devices.append(attic);
    }
    // Sensors is written back before the section is read below. When section is "Sensors", the
    // Door edits therefore build on the Hall edits and do not undo them.
    file.insert("Sensors", devices);
    if (beside == QLatin1String("third output")) {
        QJsonArray outputs = file.value("Output").toArray();
        // A second output with id 2, beside the one the model writes.
        outputs.append(QJsonObject{{"id", 2}, {"name", "Spare"}, {"Mode", 1}});
        file.insert("Output", outputs);
    }
    QJsonArray own = file.value(section).toArray();
    const int door = indexNamed(own, "Door");
    QJsonObject stored = own.at(door).toObject();
    if (beside == QLatin1String("own later key"))
        stored.insert("AddedLater", 7);
    own.replace(door, stored);
    // The Porch copy goes in before Door, so Door remains the last object of its id and is the one
    // the viewer shows.
    if (beside == QLatin1String("own twin"))
        own.insert(door, otherDevice(stored, "Porch", 98));
    file.insert(section, own);
}
} // namespace

// Each private slot is one test, and a slot ending in _data supplies rows to the slot of the same
// name without the suffix.
class TestPartitionPageFile : public QObject
{
    Q_OBJECT
private slots:
    // initTestCase runs once before every other slot, so the logger's meta type is registered
    // before any test starts the application.
    void initTestCase() { Logger::registerMetaType(); }

    // Viewing a file: a duplicate number is refused as when connected; a good edit
    // rewrites the partition's own object alone, and a fresh model reads it back. What the file
    // holds that the program does not read as it writes it stays as the file holds it.
    void viewingModeSavesThePartitionSectionOnly_data()
    {
        // The form selects which unusual content the file holds; an empty form is the plain file.
        QTest::addColumn<QString>("form");
        QTest::newRow("partitions as the program writes them") << QString();
        QTest::newRow("a partition with a key of a later program") << "later key";
        QTest::newRow("the stored partition with a key of a later program") << "own later key";
        QTest::newRow("a partition beyond the device's partitions") << "beyond";
        QTest::newRow("sections nested as an older viewer wrote them") << "nested";
    }
    void viewingModeSavesThePartitionSectionOnly()
    {
        QFETCH(QString, form);
        ModalRecorder boxes;
        QJsonArray partitions{partition(1, "Office", 1, 0x04), partition(2, "Beeper", 2),
                              partition(3, "Store", 3)};
        // The index of the partition that gets the extra key: 1 is Beeper (id 2), the one the test
        // edits; 0 is Office, a neighbour of it.
        const int changed = form == QLatin1String("own later key") ? 1 : 0;
        QJsonObject foreign = partitions.at(changed).toObject();
        // endsWith matches both "later key" and "own later key".
        if (form.endsWith(QLatin1String("later key")))
            foreign.insert("AddedLater", 7);
        partitions.replace(changed, foreign);
        if (form == QLatin1String("beyond"))
            partitions.append(partition(200, "Attic", 4));
        QJsonObject document = site(partitions);
        if (form == QLatin1String("nested"))
            document.insert("Partition",
                            QJsonObject{{"Partition", partitions},
                                        {"Loop", QJsonArray{QJsonObject{{"name", "Ring"}}}}});
        Viewer viewer(document);
        // All checks below assume viewing mode, not a connected device.
        QVERIFY(viewer.startUp.overmind()->isViewingMode());
        const QJsonObject before = readFile(viewer.path);
        // Beeper's page; its name and number are checked before any edit.
        PartitionWidget *page = viewer.page(2);
        QVERIFY(page);
        auto *number = page->findChild<QSpinBox *>("sbNumber");
        auto *name = page->findChild<QLineEdit *>("leName");
        QCOMPARE(name->text(), QStringLiteral("Beeper"));
        QCOMPARE(number->value(), 2);

        // Number 3 already belongs to Store. The save is refused with exactly one box, the spin
        // box goes back to 2, and the file stays as it was.
        number->setValue(3);
        page->onPbSaveClicked();
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(number->value(), 2);
        QCOMPARE(readFile(viewer.path), before);

        // 42 is free. AutoTakeFromNotTakeEn is 0 in the file, so after the check box is set the
        // saved object must hold 1.
        number->setValue(42);
        page->findChild<QCheckBox *>("cbAutoTakeFromNotTake")->setChecked(true);
        page->onPbSaveClicked();
        const QJsonObject after = readFile(viewer.path);
        // Every top-level section except Partition must be unchanged.
        for (const QString &key : before.keys())
            if (key != QLatin1String("Partition"))
                QCOMPARE(after.value(key), before.value(key));
        // In the nested form this compares the keys and the other entries of the wrapping object
        // (the Loop array). In the flat form toObject() on an array gives empty objects, so these
        // comparisons hold trivially.
        QJsonObject nestingBefore = before.value("Partition").toObject();
        QJsonObject nestingAfter = after.value("Partition").toObject();
        QCOMPARE(nestingAfter.keys(), nestingBefore.keys());
        const QJsonArray held = partitionsOf(before);
        const QJsonArray saved = partitionsOf(after);
        nestingBefore.remove("Partition");
        nestingAfter.remove("Partition");
        QCOMPARE(nestingAfter, nestingBefore);
        // Same count, so the partition with id 200 is kept as well.
        QCOMPARE(saved.size(), held.size());
        QJsonObject second;
        // Every partition other than id 2 must be identical at the same index, so order and extra
        // keys survive.
        for (int i = 0; i < saved.size(); ++i) {
            if (saved.at(i).toObject().value("id").toInt() == 2)
                second = saved.at(i).toObject();
            else
                QCOMPARE(saved.at(i), held.at(i));
        }
        // toInt() gives 0 for a missing key, so AddedLater must be kept only when the edited
        // partition had it.
        QCOMPARE(second.value("AddedLater").toInt(), changed == 1 ? 7 : 0);
        QCOMPARE(second.value("num").toInt(), 42);
        QCOMPARE(second.value("name").toString(), QStringLiteral("Beeper"));
        QCOMPARE(second.value("AutoTakeFromNotTakeEn").toInt(), 1);
        // The button text is the number, a dot and the name.
        QCOMPARE(page->button()->text(), QStringLiteral("42. Beeper"));

        // A fresh model reads the same section back to the same records.
        PartitionModel *shown = viewer.startUp.overmind()->partitionModel();
        // A model with no parent reads the saved section. The records of partitions 1 to 3 are
        // compared byte for byte, so every stored field must match what the live model holds.
        PartitionModel fresh(nullptr);
        QVERIFY(fresh.fromJson(after.value("Partition"), 2));
        for (int i = 1; i <= 3; ++i) {
            const QByteArray left(reinterpret_cast<const char *>(&shown->partition(i)->data()),
                                  int(sizeof(s_ExtMemDataPartition)));
            const QByteArray right(reinterpret_cast<const char *>(&fresh.partition(i)->data()),
                                   int(sizeof(s_ExtMemDataPartition)));
            QCOMPARE(right, left);
        }
    }

    // A viewed file that cannot be written: the partition page's save and a radio device's
    // window both warn, and the window stays open with what the user typed.
    void unwritableFileWarnsAndKeepsTheWindow()
    {
        ModalRecorder boxes;
        // A single partition is enough; the device with id 3 is added straight into the model.
        Viewer viewer(site(QJsonArray{partition(1, "Office", 1)}));
        PartitionModel *model = viewer.startUp.overmind()->partitionModel();
        SensorReportFields fields;
        fields.name = "Door";
        model->setFullSensorData(3, makeSensorReport(fields));
        const Sensor::SPtr door = model->sensor(3);
        QVERIFY(door);
        // Root writes a read-only file as well: a folder in its place refuses every writer.
        QVERIFY(QFile::remove(viewer.path));
        QVERIFY(QDir().mkdir(viewer.path));
        // The expected warning is translated in the same "Storable" context, with the path filled
        // in.
        const QString warning =
            QCoreApplication::translate("Storable", "Could not write the configuration file %1.")
                .arg(viewer.path);

        PartitionWidget *page = viewer.page(1);
        QVERIFY(page);
        page->findChild<QCheckBox *>("cbAutoTakeFromNotTake")->setChecked(true);
        // The save is attempted while the directory stands in the file's place.
        page->onPbSaveClicked();
        QVERIFY(boxes.sawText(warning));
        // Not saved: the page keeps the edit and the partition its record, so leaving asks.
        QVERIFY(page->findChild<QCheckBox *>("cbAutoTakeFromNotTake")->isChecked());
        // The file has AutoTakeFromNotTakeEn 0, so the model's flag must still be clear after the
        // failed save.
        QVERIFY(
            !(model->partition(1)->data().settings.flags & PartitionFlag::AutoTakeFromNotTaken));
        boxes.seen.clear();
        // Cancel answers the leave question. Exactly one question shows that the page still sees
        // unsaved changes. The reply is reset so later boxes get the default answer.
        boxes.reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Cancel); };
        page->confirmLeave();
        QCOMPARE(boxes.count("question"), 1);
        boxes.reply = nullptr;

        boxes.seen.clear();
        // QPointer becomes null once the dialog is deleted on close, which is how the test detects
        // that the window went away.
        QPointer<SensorSettingsWidget> dialog = new SensorSettingsWidget();
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setSensor(door);
        dialog->show();
        dialog->findChild<QLineEdit *>("leName")->setText(QStringLiteral("Gate"));
        // The failed save warns and leaves the dialog visible with "Gate" still in it.
        dialog->saveSettings();
        QVERIFY(boxes.sawText(warning));
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->findChild<QLineEdit *>("leName")->text(), QStringLiteral("Gate"));

        // Writable again: the save goes through and the window closes.
        QVERIFY(QDir().rmdir(viewer.path));
        boxes.seen.clear();
        dialog->saveSettings();
        // QTRY_VERIFY spins the event loop until the deferred deletion happens.
        QTRY_VERIFY(!dialog);
        QCOMPARE(boxes.seen.size(), 0);
        QVERIFY(QJsonDocument(readFile(viewer.path)).toJson().contains("Gate"));
    }

    // A viewed file changes only on the user's action, once per action: an unnamed partition
    // starts no naming of its own, and moving a device writes the file once (one warning
    // when it cannot be written).
    void viewedFileIsWrittenOnlyOnTheUsersAction()
    {
        ModalRecorder boxes;
        // Partition 2 has an empty name.
        Viewer viewer(site(QJsonArray{partition(1, "Office", 1), partition(2, "", 2)}));
        PartitionModel *model = viewer.startUp.overmind()->partitionModel();
        Partition *unnamed = model->partition(2);
        QVERIFY(unnamed);
        // No active timer in the unnamed partition means it started no naming of its own after
        // loading.
        for (QTimer *timer : unnamed->findChildren<QTimer *>())
            QVERIFY(!timer->isActive());

        SensorReportFields fields;
        fields.name = "Door";
        fields.partition = 1;
        // Door starts in partition 1.
        model->setFullSensorData(3, makeSensorReport(fields));
        const Sensor::SPtr door = model->sensor(3);
        QVERIFY(door);
        QVERIFY(QFile::remove(viewer.path));
        QVERIFY(QDir().mkdir(viewer.path));
        boxes.seen.clear();
        // As the page's move does it.
        model->takeOutForMove(model->partition(1), door);
        door->setPartition(2);
        // Exactly one warning means the move tried to write the file once.
        QCOMPARE(boxes.count("warning"), 1);
        // Not saved: the device stays where the file holds it, on the pages too.
        QCOMPARE(door->partition(), uchar(1));
        QVERIFY(!model->partition(2)->sensors().contains(door));
        QVERIFY(model->partition(1)->sensors().contains(door));
        // Removing the directory leaves the path free again.
        QVERIFY(QDir().rmdir(viewer.path));
    }

    // A change the viewed file could not take is taken back: the model and what shows it hold
    // what the file holds, and the next save that goes through writes nothing of the change.
    void refusedChangeIsTakenBack_data()
    {
        // The road selects how the refused change is made.
        QTest::addColumn<QString>("road");
        QTest::newRow("partition reset") << QStringLiteral("reset");
        QTest::newRow("device moved") << QStringLiteral("move");
        QTest::newRow("device renamed in the parameter tree") << QStringLiteral("device");
        QTest::newRow("loop renamed in the parameter tree") << QStringLiteral("loop");
        QTest::newRow("output renamed in the parameter tree") << QStringLiteral("output");
        // Without take delay the save switches energy saving off in the partition's devices.
        QTest::newRow("take delay cleared and saved") << QStringLiteral("takeDelay");
        QTest::newRow("take delay cleared, saved by leaving with Yes")
            << QStringLiteral("takeDelayLeft");
        QTest::newRow("take delay cleared and saved, file without partitions")
            << QStringLiteral("takeDelayNoPartitions");
    }

    void refusedChangeIsTakenBack()
    {
        QFETCH(QString, road);
        ModalRecorder boxes;
        // Partition 1 carries the mask 0x4, and the file starts with both partitions.
        Viewer viewer(site(QJsonArray{partition(1, "Office", 1, 0x4), partition(2, "Hall", 2)}));
        PartitionModel *model = viewer.startUp.overmind()->partitionModel();
        // The three take-delay roads share the energy-saving setup below.
        const bool takeDelay = road.startsWith(QLatin1String("takeDelay"));
        SensorReportFields fields;
        fields.name = "Door";
        fields.partition = 1;
        s_FullSensorData doorReport = makeSensorReport(fields);
        if (takeDelay) {
            // A motion detector saving energy.
            fields.type = 6;
            doorReport = makeSensorReport(fields);
            // The report's CRC covers the bytes before crc32, so it is recomputed after the
            // settings byte is changed.
            doorReport.settings.privateSettings.raw[0] = 1;
            doorReport.crc32 = crc32Stm(&doorReport, offsetof(s_FullSensorData, crc32));
            // Type goes back to 4 so the Window report built from the same fields is not a motion
            // detector.
            fields.type = 4;
        }
        model->setFullSensorData(3, doorReport);
        fields.name = "Window";
        fields.serial = 4321;
        model->setFullSensorData(4, makeSensorReport(fields));
        model->setFullLoopData(makeLoopReport(1, 2, "Ring"));
        model->setOutData(0, outputBlock("Lamp"));
        // From here on, the file holds every section the model writes.
        viewer.keepDeviceSections();
        QJsonObject before = readFile(viewer.path);
        // held is the baseline: each section of the model's JSON must equal the file's section of
        // the same key.
        const QJsonObject held = model->toJson().toObject();
        for (const QString &key : held.keys())
            QCOMPARE(held.value(key), before.value(key));
        const Sensor::SPtr door = model->sensor(3);
        QVERIFY(door);
        PartitionWidget *page = viewer.page(1);
        QVERIFY(page);

        // A file saved without its partitions takes no partition's save; it stays writable.
        const bool unwritable = road != QLatin1String("takeDelayNoPartitions");
        QString warning =
            QCoreApplication::translate("Storable", "Could not write the configuration file %1.")
                .arg(viewer.path);
        if (unwritable) {
            QVERIFY(QFile::remove(viewer.path));
            QVERIFY(QDir().mkdir(viewer.path));
        } else {
            // The Partition section is removed and saved, so the file stays writable but lacks the
            // section. The warning expected changes to the missing-section message, built from the
            // document's file name.
            ConfigFile &document = viewer.startUp.overmind()->configDocument();
            QJsonObject object = document.object();
            object.remove(QStringLiteral("Partition"));
            document.setObject(object);
            QVERIFY(document.save(viewer.path));
            before = readFile(viewer.path);
            warning = QCoreApplication::translate(
                          "Storable", "The configuration file %1 has no section \"%2\": the "
                                      "change cannot be saved into it.")
                          .arg(document.fileName(), QStringLiteral("Partition"));
        }
        // Maps each rename road to the object renamed: Door, the loop, or local output 0.
        const QMap<QString, Sensor::SPtr> renamed{
            {"device", door}, {"loop", model->loop()}, {"output", model->localOut(0)}};
        if (road == QLatin1String("reset")) {
            // Yes answers the reset question and Ok any other box. The reply is cleared right
            // after the call.
            boxes.reply = [](const ModalAnswerer::Request &request) {
                return request.kind == QLatin1String("question") ? int(QMessageBox::Yes)
                                                                 : int(QMessageBox::Ok);
            };
            page->onResetClicked();
            boxes.reply = nullptr;
            // The refused reset leaves the page showing the file's name.
            QCOMPARE(page->findChild<QLineEdit *>("leName")->text(), QStringLiteral("Office"));
        } else if (road == QLatin1String("move")) {
            // As the page's move does it.
            model->takeOutForMove(model->partition(1), door);
            door->setPartition(2);
            // After the refused move, Door is still listed in partition 1 only.
            QVERIFY(model->partition(1)->sensors().contains(door));
            QVERIFY(!model->partition(2)->sensors().contains(door));
        } else if (takeDelay) {
            // The page is shown so the mouse click reaches the box. x = 5 at mid-height aims at
            // the check indicator.
            page->show();
            auto *box = page->findChild<QCheckBox *>("cbTakeDelay");
            QVERIFY(box->isChecked() && box->isEnabled());
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
            QVERIFY(!box->isChecked());
            if (road == QLatin1String("takeDelayLeft")) {
                boxes.reply = [](const ModalAnswerer::Request &request) {
                    return request.kind == QLatin1String("question") ? int(QMessageBox::Yes)
                                                                     : int(QMessageBox::Ok);
                };
                // Answering Yes to the leave question saves the change, and confirmLeave returns
                // true.
                QVERIFY(page->confirmLeave());
                boxes.reply = nullptr;
            } else {
                QTest::mouseClick(page->findChild<QPushButton *>("pbSave"), Qt::LeftButton);
            }
            // The refusal restores take delay in the partition.
            QVERIFY(page->partition()->takeDelayEnabled());
        } else {
            const Sensor::SPtr device = renamed.value(road);
            QVERIFY(device);
            // The key is read before the rename. After the refused commit, the row must show it
            // again.
            const QString name = device->jsonKey();
            SensorPropertiesWidget view;
            view.setSensor(device);
            view.show();
            QtVariantProperty *row = variant(view, QStringLiteral("name"));
            QVERIFY(row);
            row->setValue(QStringLiteral("Porch"));
            // The commit runs later, so the test waits until it is no longer pending.
            QTRY_VERIFY(!view.isCommitPending());
            QCOMPARE(variant(view, QStringLiteral("name"))->value().toString(), name);
        }
        // Every road must produce its warning.
        QVERIFY(boxes.sawText(warning));
        // The model's sections still equal the baseline after the refusal.
        const QJsonObject kept = model->toJson().toObject();
        for (const QString &key : held.keys())
            QCOMPARE(kept.value(key), held.value(key));

        // Writable again: another device's save writes the whole model, nothing refused in it.
        if (unwritable)
            QVERIFY(QDir().rmdir(viewer.path));
        boxes.seen.clear();
        // Window (id 4) is renamed and saved. This writes the whole model, so any refused change
        // still held in the model would reach the file here.
        QPointer<SensorSettingsWidget> dialog = new SensorSettingsWidget();
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setSensor(model->sensor(4));
        dialog->show();
        dialog->findChild<QLineEdit *>("leName")->setText(QStringLiteral("Gate"));
        dialog->saveSettings();
        QTRY_VERIFY(!dialog);
        const QJsonObject after = readFile(viewer.path);
        // Only Sensors may change, and in it the Door entry must be exactly as before; Gate is the
        // only new content.
        for (const QString &key : held.keys())
            if (key != QLatin1String("Sensors"))
                QCOMPARE(after.value(key), before.value(key));
        QCOMPARE(entryNamed(after.value("Sensors"), "Door"),
                 entryNamed(before.value("Sensors"), "Door"));
        QVERIFY(!entryNamed(after.value("Sensors"), "Gate").isEmpty());
    }

    // A hostile section: numbers out of range or taken twice, masks with stray bits, a
    // name that fills its field. The pages show sane values; a number above the 99 a user
    // may type is shown as the partition holds it, so a save does not change it unasked.
    void hostileSectionShowsSaneValues()
    {
        ModalRecorder boxes;
        // Partition 1 has number 0 and every mask bit set. Partition 2 has an 80-character name
        // and number 17. Partition 3 has number 300, and partition 4 has number 3, which is not
        // unique.
        const QJsonArray partitions{partition(1, "One", 0, 0xFFFFFFFF),
                                    partition(2, QString(80, QLatin1Char('n')), 17, 0x04),
                                    partition(3, "Three", 300, 0x08), partition(4, "Four", 3, 0x1)};
        Viewer viewer(site(partitions));
        // Each page must show a number of at least 1 that equals what its partition holds, so a
        // save writes the number back unchanged.
        for (int index = 1; index <= 4; ++index) {
            PartitionWidget *page = viewer.page(index);
            QVERIFY(page);
            const int shown = page->findChild<QSpinBox *>("sbNumber")->value();
            QVERIFY2(shown >= 1, qPrintable(QString::number(shown)));
            QCOMPARE(shown, int(page->partition()->number()));
            QVERIFY(page->findChild<QLineEdit *>("leName")->text().toUtf8().size() <= 64);
        }
        // The mask of partition 1 must keep no bit at 17 or above.
        QVERIFY(viewer.page(1)->partition()->controlPartitions() < (1u << 17));
    }

    // A page shows its partition and never changes it: a page built after the file was
    // read leaves every record as read and shows what the page built before it shows.
    void pageBuiltLateShowsTheRecordAndWritesNothing_data()
    {
        // numbers[i] is the expected number of model partition i.
        QTest::addColumn<QJsonArray>("partitions");
        QTest::addColumn<QVector<int>>("numbers");
        // In this row the file's record with id 17 gives model index 0 its number 5, and Hall's 0
        // becomes 2, its index.
        QTest::newRow("executive devices numbered in the file")
            << QJsonArray{partition(17, "", 5), partition(1, "Office", 4), partition(2, "Hall", 0)}
            << QVector<int>{5, 4, 2, 3};
        // With no record for id 17, index 0 gets 17. Office's 0 becomes 1, index 2 has no record
        // and shows 2, and Store keeps 9.
        QTest::newRow("executive devices without a record")
            << QJsonArray{partition(1, "Office", 0), partition(3, "Store", 9)}
            << QVector<int>{17, 1, 2, 9};
        // Here a record for id 17 with number 0 keeps 0, unlike the previous row without a record,
        // where index 0 showed 17.
        QTest::newRow("executive devices unnumbered in the file")
            << QJsonArray{partition(17, "", 0), partition(2, "Hall", 7)}
            << QVector<int>{0, 1, 7, 3};
    }

    void pageBuiltLateShowsTheRecordAndWritesNothing()
    {
        QFETCH(QJsonArray, partitions);
        QFETCH(QVector<int>, numbers);
        ModalRecorder boxes;
        Viewer viewer(site(partitions));
        PartitionModel *model = viewer.startUp.overmind()->partitionModel();
        QVERIFY(model);
        // Captures a partition's record as raw bytes, so comparisons cover every field.
        const auto record = [model](int index) {
            return QByteArray(reinterpret_cast<const char *>(&model->partition(index)->data()),
                              int(sizeof(s_ExtMemDataPartition)));
        };
        QList<QByteArray> before;
        for (int index = 0; index < model->partitionCount(); ++index)
            before.append(record(index));
        // The numbers are checked after loading and before any page is built late.
        for (int index = 0; index < numbers.size(); ++index)
            QCOMPARE(int(model->partition(index)->number()), numbers.at(index));

        for (int index = 0; index < model->partitionCount(); ++index) {
            Partition *shown = model->partition(index);
            PartitionWidget *early = viewer.page(index);
            QVERIFY(early);
            auto *button = new PartitionCommandLinkButton(shown, model);
            // late is declared after owner, so it is destroyed first, before the button it was
            // built with.
            QScopedPointer<QWidget> owner(button);
            PartitionWidget late(shown, button);
            // Building the late page must leave every record, not only its own, as it was.
            for (int other = 0; other < model->partitionCount(); ++other)
                QCOMPARE(record(other), before.at(other));
            // The late page must show the same number, name and button text as the page built at
            // startup.
            QCOMPARE(late.findChild<QSpinBox *>("sbNumber")->value(),
                     early->findChild<QSpinBox *>("sbNumber")->value());
            QCOMPARE(late.findChild<QLineEdit *>("leName")->text(),
                     early->findChild<QLineEdit *>("leName")->text());
            QCOMPARE(button->text(), early->button()->text());
        }
        // No box may appear in any of this.
        QCOMPARE(boxes.seen.size(), 0);
    }

    // Viewing a file, every device window stores its edit into the file: Save is there,
    // the file's own object gets the new name and nothing else changes; a control that
    // would talk to the device at once stays disabled. Objects the program does not read as it
    // writes them, beside the stored one or keys of its own, stay as the file holds them.
    void viewedDeviceWindowStoresItsEdit_data()
    {
        // A type of -1 means the local output, not a device type.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QStringList>("deviceOnly");
        // The fields of readings: a file holds none, so each says so.
        QTest::addColumn<QStringList>("readings");
        // What the file holds that this program did not write (see addForeignObjects).
        QTest::addColumn<QString>("beside");
        // The section name of the file where the edited object is stored.
        const QString sensors = QStringLiteral("Sensors");
        const QString loop = QStringLiteral("Loop");
        const QString outputs = QStringLiteral("Output");
        const QStringList none;
        const QStringList presets{"gpPresets"};
        const QStringList feedback{"sbFeedbackValue"};
        QTest::newRow("wired contact") << 4 << sensors << none << none << QString();
        QTest::newRow("ip panel") << 2 << sensors << none << QStringList{"leTemp"} << QString();
        QTest::newRow("dip panel") << 5 << sensors << none << none << QString();
        QTest::newRow("ik panel") << 6 << sensors << none << none << QString();
        QTest::newRow("relay") << 7 << sensors << presets << none << QString();
        QTest::newRow("vti panel")
            << 10 << sensors << none << QStringList{"leTemperature", "leHumidity", "leCO"}
            << QString();
        QTest::newRow("asr panel") << 13 << sensors << none << none << QString();
        QTest::newRow("tilt detector")
            << 16 << sensors << QStringList{"pbFixNow"} << none << QString();
        QTest::newRow("flarex panel") << 21 << sensors << none << none << QString();
        QTest::newRow("drask panel") << 27 << sensors << none << none << QString();
        QTest::newRow("mirel panel") << 33 << sensors << none << none << QString();
        QTest::newRow("loop") << int(DeviceType::Loop) << loop << none << none << QString();
        QTest::newRow("local output") << -1 << outputs << presets << feedback << QString();

        QTest::newRow("local output, beside a device with a key of a later program")
            << -1 << outputs << presets << feedback << "later key";
        QTest::newRow("local output, beside a device whose name is longer than a record holds")
            << -1 << outputs << presets << feedback << "long name";
        QTest::newRow("local output, beside two devices with one id")
            << -1 << outputs << presets << feedback << "twin";
        QTest::newRow("local output, beside a device with an id beyond the device limit")
            << -1 << outputs << presets << feedback << "beyond";
        QTest::newRow("local output, beside an output of a later program")
            << -1 << outputs << presets << feedback << "third output";
        QTest::newRow("local output with a key of a later program")
            << -1 << outputs << presets << feedback << "own later key";
        QTest::newRow("wired contact, beside a device with a key of a later program")
            << 4 << sensors << none << none << "later key";
        QTest::newRow("wired contact, beside a device with an id beyond the device limit")
            << 4 << sensors << none << none << "beyond";
        QTest::newRow("wired contact with an earlier device of its id")
            << 4 << sensors << none << none << "own twin";
        QTest::newRow("wired contact with a key of a later program")
            << 4 << sensors << none << none << "own later key";
        QTest::newRow("loop with a key of a later program")
            << int(DeviceType::Loop) << loop << none << none << "own later key";
    }

    void viewedDeviceWindowStoresItsEdit()
    {
        QFETCH(int, type);
        QFETCH(QString, section);
        QFETCH(QStringList, deviceOnly);
        QFETCH(QStringList, readings);
        QFETCH(QString, beside);
        ModalRecorder boxes;
        Viewer viewer(site(QJsonArray{partition(1, "Office", 1)}));
        PartitionModel *model = viewer.startUp.overmind()->partitionModel();
        // Hall (id 2, serial 99) is added in every row, because addForeignObjects relies on it.
        SensorReportFields neighbour;
        neighbour.name = "Hall";
        neighbour.serial = 99;
        model->setFullSensorData(2, makeSensorReport(neighbour));
        Sensor::SPtr device;
        // The loop and the devices get a device pointer. The output row leaves it null, which
        // selects the output window below.
        if (type == DeviceType::Loop) {
            model->setFullLoopData(makeLoopReport(1, 2, "Door"));
            device = model->loop();
        } else if (type >= 0) {
            SensorReportFields fields;
            fields.type = type;
            fields.name = "Door";
            model->setFullSensorData(3, makeSensorReport(fields));
            device = model->sensor(3);
        } else {
            model->setOutData(0, outputBlock("Door"));
        }
        // The file first receives the model's sections; the foreign objects go in afterwards, so
        // before already holds them.
        viewer.keepDeviceSections();
        if (!beside.isEmpty())
            viewer.editFile([&](QJsonObject &file) { addForeignObjects(file, beside, section); });
        const QJsonObject before = readFile(viewer.path);
        // The object to rename must be in its section before anything else is checked.
        QVERIFY(!entryNamed(before.value(section), "Door").isEmpty());

        QPointer<QWidget> window;
        if (device) {
            auto *dialog = new SensorSettingsWidget();
            dialog->setSensor(device);
            window = dialog;
        } else {
            auto *dialog = new OutSettingsWidget(0);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            LocalOut *output = model->localOut(0).get();
            // The stored output is given as well, since without one the window takes no edit (see
            // the last test).
            dialog->setOutputData(*output->outputData());
            dialog->setStoredOutput(output);
            window = dialog;
        }
        window->show();
        // Every control of the name: a relay has an editor for each output, an output a form
        // for each value it controls.
        for (const QString &name : deviceOnly) {
            const QList<QWidget *> controls = window->findChildren<QWidget *>(name);
            QVERIFY2(!controls.isEmpty(), qPrintable(name));
            for (QWidget *control : controls)
                QVERIFY2(!control->isEnabled(), qPrintable(name));
        }
        // Each reading field must be a spin box or a line edit showing the no-reading text.
        for (const QString &name : readings) {
            const QList<QWidget *> fields = window->findChildren<QWidget *>(name);
            QVERIFY2(!fields.isEmpty(), qPrintable(name));
            for (QWidget *field : fields) {
                auto *spin = qobject_cast<QAbstractSpinBox *>(field);
                auto *line = qobject_cast<QLineEdit *>(field);
                QVERIFY2(spin || line, qPrintable(name));
                QCOMPARE(spin ? spin->text() : line->text(), noReadingText());
            }
        }
        auto *name = window->findChild<QLineEdit *>("leName");
        QVERIFY(name->isEnabled());
        name->setText(QStringLiteral("Gate"));
        auto *save = window->findChild<QPushButton *>("pbSave");
        QVERIFY(save->isEnabled());
        // Save must close the window without any message box.
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_VERIFY(!window);
        QCOMPARE(boxes.seen.size(), 0);

        const QJsonObject after = readFile(viewer.path);
        // Only the section of the edited object may change.
        for (const QString &key : before.keys())
            if (key != section)
                QCOMPARE(after.value(key), before.value(key));
        // The expected object is the old one with only the name changed, so extra keys must
        // survive.
        QJsonObject expected = entryNamed(before.value(section), "Door");
        expected.insert("name", QStringLiteral("Gate"));
        QCOMPARE(entryNamed(after.value(section), "Gate"), expected);
        // No object named Door may remain, so the edit did not add a second one.
        QVERIFY(entryNamed(after.value(section), "Door").isEmpty());
        // The section's other objects stay where and as the file holds them.
        const QJsonArray held = before.value(section).toArray();
        const QJsonArray saved = after.value(section).toArray();
        // Same size and every other object equal at its old index: twins, ids beyond the limit and
        // outputs of a later program keep their place.
        QCOMPARE(saved.size(), held.size());
        for (int i = 0; i < held.size(); ++i)
            if (held.at(i).toObject().value("name").toString() != QLatin1String("Door"))
                QCOMPARE(saved.at(i), held.at(i));
    }

    // A local output window with no file output to store into takes no edit it would lose.
    void viewedOutputWithoutStoreIsNotEditable()
    {
        ModalRecorder boxes;
        Viewer viewer(site(QJsonArray{partition(1, "Office", 1)}));
        // The output window gets data but no stored output.
        OutSettingsWidget window(0);
        window.setOutputData(outputBlock("Door"));
        // With nothing to store into, the name, the editor and Save are all disabled.
        QVERIFY(!window.findChild<QLineEdit *>("leName")->isEnabled());
        QVERIFY(!window.editor()->isEnabled());
        QVERIFY(!window.findChild<QPushButton *>("pbSave")->isEnabled());
    }
};

// QTEST_MAIN creates the application object and runs the slots. The moc include below is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPartitionPageFile)
#include "test_partition_page_file.moc"
