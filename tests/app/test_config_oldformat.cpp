/*
 * Tests how KorvelConfigWidget handles a file in the older format (Version "1.02"). It loads a
 * ConfigFile built from oldDocument, lists the file's sections and their entries as a tree, and on
 * apply writes a configuration that uses the current key names. The tests check three things: the
 * tree's top-level section keys and the captions under them; which sections and entries the apply
 * step writes; and how unticking items changes what is written. Each unticked item is followed by
 * a direct call to onItemChanged. The helpers in the anonymous namespace read captions, section
 * keys and written names so that each test only compares lists.
 */
#include "app/KorvelConfigWidget.h"
#include "support/TestFolder.h"

#include <QJsonArray>
#include <QLabel>
#include <QTest>
#include <QTreeWidget>

namespace {
// Translates in the widget's own context, so the expected captions match whatever language the
// widget shows.
QString ct(const char *text)
{
    return QCoreApplication::translate("KorvelConfigWidget", text);
}

QJsonObject device(const QString &name, int id, int partition, int type)
{
    return QJsonObject{{"Name", name}, {"Id", id}, {"Partition", partition}, {"Type", type}};
}

// A file of the older format: sections named "...Settings", users and directions inside
// objects, partitions with their radio devices in one object.
QJsonObject oldDocument()
{
    // The executive partition carries its own Sensors list, while the numbered partitions take
    // their devices from the shared list below.
    const QJsonObject executive{{"Name", ct("Executive devices")},
                                {"name", ct("Executive devices")},
                                {"num", 0},
                                {"Number", 0},
                                {"id", 0},
                                {"Sensors", QJsonArray{device("Relay", 7, 0, 9)}}};
    // Inside Partitions, each device in the shared Sensors list names its partition by number
    // through its Partition field. The last device has an empty Name, a Label and Type 0.
    return QJsonObject{
        {"Version", "1.02"},
        {"Datetime", "12.03.2019 10:00"},
        {"Execution", 0},
        {"Modification", 1},
        {"SerialNumber", "0"},
        {"ObjectSettings", QJsonObject{{"Name", "Shop"}}},
        {"GSMSettings", QJsonObject{{"Apn", "internet"}}},
        {"iButtonConfigSettings", QJsonObject{{"Mode", 1}}},
        {"DebugSettings", QJsonObject{{"Level", 2}}},
        {"DirectionSettings",
         QJsonObject{{"Directions", QJsonArray{QJsonObject{{"title", "Main"}},
                                               QJsonObject{{"title", "Spare"}}}}}},
        {"UserSettings",
         QJsonObject{{"Users", QJsonArray{QJsonObject{{"Name", "Admin"}, {"IsAdmin", true}},
                                          QJsonObject{{"Name", "Guard"}, {"IsAdmin", false}}}}}},
        {"iButton", QJsonArray{QJsonObject{{"id_hex", "0A"}}}},
        {"Partitions",
         QJsonObject{
             {"Partitions",
              QJsonArray{executive,
                         QJsonObject{{"Name", "1"}, {"num", 1}, {"Number", 1}, {"id", 1}},
                         QJsonObject{{"Name", "10"}, {"num", 10}, {"Number", 10}, {"id", 10}}}},
             {"Sensors", QJsonArray{device("Door", 3, 1, 5), device("Window", 4, 10, 5),
                                    QJsonObject{{"Name", ""},
                                                {"Label", "Dummy"},
                                                {"Id", 5},
                                                {"Partition", 1},
                                                {"Type", 0}}}}}},
    };
}

// The path comes from TestFolder, so the configuration looks like a file that was actually opened.
ConfigFile document(const QJsonObject &object)
{
    ConfigFile file;
    file.setObject(object);
    file.setPath(TestFolder::path(QStringLiteral("old.cfg")));
    return file;
}

// Reads column 1 of each direct child. A null item gives an empty list, so a missing section
// compares equal to an empty one.
QStringList captionsUnder(const QTreeWidgetItem *item)
{
    QStringList captions;
    for (int i = 0; item && i < item->childCount(); ++i)
        captions.append(item->child(i)->text(1));
    return captions;
}

// Section keys are stored under SectionKeyRole in column 1 of each top-level item, in tree order.
QStringList topLevelKeys(const KorvelConfigWidget &chooser)
{
    QStringList keys;
    for (int i = 0; i < chooser.tree()->topLevelItemCount(); ++i)
        keys.append(chooser.tree()
                        ->topLevelItem(i)
                        ->data(1, KorvelConfigWidget::SectionKeyRole)
                        .toString());
    return keys;
}

// Runs apply, then reads the array stored under Partition inside the Partition object. If that
// section was not written, the result is an empty array.
QJsonArray writtenPartitions(KorvelConfigWidget &chooser)
{
    chooser.onApply();
    return chooser.configuration()
        .object()
        .value("Partition")
        .toObject()
        .value("Partition")
        .toArray();
}

QStringList names(const QJsonArray &array)
{
    QStringList list;
    for (const QJsonValue &value : array)
        list.append(value.toObject().value("Name").toString());
    return list;
}
} // namespace

class TestConfigOldFormat : public QObject
{
    Q_OBJECT
private slots:
    void keysAreRenamedAndPartitionsFormATree()
    {
        KorvelConfigWidget chooser;
        chooser.setConfiguration(document(oldDocument()), KorvelConfigWidget::Loading);
        // The Datetime text appears unchanged in the date label.
        QCOMPARE(chooser.findChild<QLabel *>("lblDate")->text(), QString("12.03.2019 10:00"));
        // No card-reader, radio-device, output or loop items in this format.
        QCOMPARE(topLevelKeys(chooser),
                 QStringList({"Settings", "Partition", "Directions", "Users", "iButton"}));
        // Of the four "...Settings" objects, only the object and GSM ones get an item under
        // Settings; the card-reader and debug settings are not listed.
        QCOMPARE(captionsUnder(chooser.findSectionItem("Settings")),
                 QStringList({ct("Object"), ct("GSM")}));
        QCOMPARE(captionsUnder(chooser.findSectionItem("Directions")),
                 QStringList({"Main", "Spare"}));
        QCOMPARE(captionsUnder(chooser.findSectionItem("Users")),
                 QStringList({ct("%1 (admin)*").arg("Admin"), "Guard"}));
        QTreeWidgetItem *partitions = chooser.findSectionItem("Partition");
        // Each partition caption adds its device count. The executive partition counts its own
        // Relay (1), partition 1 counts Door and the Type 0 device (2), and partition 10 counts
        // Window (1).
        QCOMPARE(captionsUnder(partitions),
                 QStringList({ct("Executive devices") + ct(", %1 devices").arg(1),
                              "1" + ct(", %1 devices").arg(2), "10" + ct(", %1 devices").arg(1)}));
        // The Type 0 device has an empty Name, so its caption comes from its Label.
        QCOMPARE(captionsUnder(partitions->child(1)), QStringList({"Door", "Dummy"}));
        // Each device item keeps the device's Id under DeviceIdRole.
        QCOMPARE(partitions->child(1)->child(0)->data(1, KorvelConfigWidget::DeviceIdRole).toInt(),
                 3);
        QCOMPARE(captionsUnder(partitions->child(2)), QStringList({"Window"}));
    }

    void applyConvertsToTheCurrentSections()
    {
        const QJsonObject source = oldDocument();
        KorvelConfigWidget chooser;
        chooser.setConfiguration(document(source), KorvelConfigWidget::Loading);
        chooser.onApply();
        // Applying accepts the dialog.
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        const QJsonObject result = chooser.configuration().object();
        // QJsonObject keeps its keys sorted. Under their new names, Datetime becomes Timestamp and
        // the object, GSM, directions and users sections lose their wrappers. The card-reader
        // settings and debug settings are not written.
        QCOMPARE(result.keys(), QStringList({"Directions", "Execution", "GSM", "Modification",
                                             "Object", "Partition", "SerialNumber", "Timestamp",
                                             "Users", "Version", "iButton"}));
        QCOMPARE(result.value("Version").toString(), QString("1.02"));
        QCOMPARE(result.value("Timestamp").toDouble(), 0.0); // a date text is no number
        QCOMPARE(result.value("Object"), source.value("ObjectSettings"));
        QCOMPARE(result.value("Directions"),
                 source.value("DirectionSettings").toObject().value("Directions"));
        QCOMPARE(result.value("Users"), source.value("UserSettings").toObject().value("Users"));

        const QJsonArray partitions =
            result.value("Partition").toObject().value("Partition").toArray();
        QCOMPARE(names(partitions), QStringList({ct("Executive devices"), "1", "10"}));
        // The device of type 0 is listed but never written; a partition whose devices sit in
        // the shared list is written with them.
        QCOMPARE(names(partitions.at(1).toObject().value("Sensors").toArray()),
                 QStringList({"Door"}));
        QCOMPARE(names(partitions.at(2).toObject().value("Sensors").toArray()),
                 QStringList({"Window"}));
        QCOMPARE(names(partitions.at(0).toObject().value("Sensors").toArray()),
                 QStringList({"Relay"}));
    }

    // The unchecked indices count the children under Partition: 0 is the executive partition, 1 is
    // "1" and 2 is "10".
    void partitionsMatchExactly_data()
    {
        QTest::addColumn<QList<int>>("unchecked");
        QTest::addColumn<QStringList>("written");
        QTest::newRow("all") << QList<int>{} << QStringList{ct("Executive devices"), "1", "10"};
        QTest::newRow("without 10") << QList<int>{2} << QStringList{ct("Executive devices"), "1"};
        // Partition 10 is still written when partition 1 is unticked, even though its name begins
        // with the same digit.
        QTest::newRow("without 1") << QList<int>{1} << QStringList{ct("Executive devices"), "10"};
        QTest::newRow("only 1") << QList<int>{0, 2} << QStringList{"1"};
    }

    void partitionsMatchExactly()
    {
        QFETCH(QList<int>, unchecked);
        QFETCH(QStringList, written);
        KorvelConfigWidget chooser;
        chooser.setConfiguration(document(oldDocument()), KorvelConfigWidget::Loading);
        QTreeWidgetItem *partitions = chooser.findSectionItem("Partition");
        for (int index : unchecked) {
            // The test sets the check state and then calls the handler itself, so the change
            // reaches the widget before apply.
            partitions->child(index)->setCheckState(0, Qt::Unchecked);
            chooser.onItemChanged(partitions->child(index), 0);
        }
        QCOMPARE(names(writtenPartitions(chooser)), written);
    }

    void uncheckedDevicesStayOut()
    {
        KorvelConfigWidget chooser;
        chooser.setConfiguration(document(oldDocument()), KorvelConfigWidget::Loading);
        QTreeWidgetItem *one = chooser.findSectionItem("Partition")->child(1);
        one->child(0)->setCheckState(0, Qt::Unchecked);
        chooser.onItemChanged(one->child(0), 0);
        // Unticking one device leaves its partition partly checked, and the partition is still
        // written.
        QCOMPARE(one->checkState(0), Qt::PartiallyChecked);
        const QJsonArray partitions = writtenPartitions(chooser);
        QCOMPARE(names(partitions), QStringList({ct("Executive devices"), "1", "10"}));
        // Door was unticked and the Type 0 device is never written, so partition 1 is written with
        // no devices.
        QVERIFY(partitions.at(1).toObject().value("Sensors").toArray().isEmpty());
    }

    // Keys as an array, or in an object as the key table reads them: listed and written as
    // chosen. An object holding no keys goes on as it is, for the write-in to name it.
    void keysSectionsListTheirKeys_data()
    {
        QTest::addColumn<QString>("fileKey");
        QTest::addColumn<QJsonValue>("section");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<int>("unticked");       // -1: none
        QTest::addColumn<QJsonValue>("written"); // undefined: no keys section
        const QJsonObject a{{"Id", "0A"}, {"Permissions", 1}, {"UserId", 0}};
        const QJsonObject b{{"Id", "0B"}, {"Permissions", 2}, {"UserId", 0}};
        const QJsonArray hex{QJsonObject{{"id_hex", "0A"}}, QJsonObject{{"id_hex", "0B"}}};
        // Unticking the first key writes an array that holds only the second.
        QTest::newRow("array") << "iButton" << QJsonValue(hex) << QStringList{"0A", "0B"} << 0
                               << QJsonValue(QJsonArray{hex.at(1)});
        QTest::newRow("list in an object")
            << "iButtonSettings" << QJsonValue(QJsonObject{{"IButtons", QJsonArray{a, b}}})
            << QStringList{"0A", "0B"} << 0 << QJsonValue(QJsonObject{{"IButtons", QJsonArray{b}}});
        QTest::newRow("list in an object under the plain name")
            << "iButton" << QJsonValue(QJsonObject{{"IButtons", QJsonArray{a, b}}})
            << QStringList{"0A", "0B"} << -1
            << QJsonValue(QJsonObject{{"IButtons", QJsonArray{a, b}}});
        // A single key object under iButtonSettings is written inside an IButtons array.
        QTest::newRow("one key") << "iButtonSettings" << QJsonValue(a) << QStringList{"0A"} << -1
                                 << QJsonValue(QJsonObject{{"IButtons", QJsonArray{a}}});
        // The section item exists but has no children, and the object is written unchanged.
        QTest::newRow("an object holding no keys")
            << "iButton" << QJsonValue(QJsonObject{{"id_hex", "0A"}}) << QStringList() << -1
            << QJsonValue(QJsonObject{{"id_hex", "0A"}});
        QTest::newRow("a list that is none")
            << "iButtonSettings" << QJsonValue(QJsonObject{{"IButtons", "0A"}}) << QStringList()
            << -1 << QJsonValue(QJsonObject{{"IButtons", "0A"}});
        // An empty list gives neither a section item nor a written iButton key.
        QTest::newRow("an empty list")
            << "iButtonSettings" << QJsonValue(QJsonObject{{"IButtons", QJsonArray()}})
            << QStringList() << -1 << QJsonValue(QJsonValue::Undefined);
    }
    void keysSectionsListTheirKeys()
    {
        QFETCH(QString, fileKey);
        QFETCH(QJsonValue, section);
        QFETCH(QStringList, captions);
        QFETCH(int, unticked);
        QFETCH(QJsonValue, written);
        QJsonObject source = oldDocument();
        // The plain iButton section is removed so that only the row's key holds the keys section.
        source.remove("iButton");
        source.insert(fileKey, section);
        KorvelConfigWidget chooser;
        chooser.setConfiguration(document(source), KorvelConfigWidget::Loading);
        QTreeWidgetItem *keys = chooser.findSectionItem("iButton");
        // A section item must exist exactly when the row expects something to be written.
        QCOMPARE(bool(keys), !written.isUndefined());
        QCOMPARE(captionsUnder(keys), captions);
        if (unticked >= 0) {
            keys->child(unticked)->setCheckState(0, Qt::Unchecked);
            chooser.onItemChanged(keys->child(unticked), 0);
        }
        chooser.onApply();
        QCOMPARE(chooser.configuration().object().value("iButton"), written);
    }

    void missingOrMisshapenSectionsWriteNothing()
    {
        QJsonObject source = oldDocument();
        // With no Partitions object, there is no Partition item and nothing is written for it.
        source.remove("Partitions");
        // An object holding no keys goes on to the write-in (above); any other value is no keys.
        source.insert("iButton", QStringLiteral("0A"));
        KorvelConfigWidget chooser;
        chooser.setConfiguration(document(source), KorvelConfigWidget::Loading);
        QVERIFY(!chooser.findSectionItem("Partition"));
        QVERIFY(!chooser.findSectionItem("iButton"));
        chooser.onApply();
        const QJsonObject result = chooser.configuration().object();
        QVERIFY(!result.contains("Partition"));
        QVERIFY(!result.contains("iButton"));
        // Users is still written, so leaving out one section does not drop the others.
        QVERIFY(result.contains("Users"));
    }
};

QTEST_MAIN(TestConfigOldFormat)
#include "test_config_oldformat.moc"
