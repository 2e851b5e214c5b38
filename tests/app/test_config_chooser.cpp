/*
 * Exercises the dialog that picks which parts of a configuration file are loaded into a device or
 * saved from it, driving it with hand-built JSON documents and checking both the tree it shows and
 * the object it returns. Helpers in the anonymous namespace build the two document shapes, wrap
 * them in a ConfigFile, read captions and section keys from the tree, and tick boxes either
 * directly or through real mouse and keyboard input. Each test calls setConfiguration first; later
 * calls such as onItemChanged, onApply or exec depend on the tree that it builds. ModalRecorder
 * captures message boxes and chooser prompts so that no test blocks on a modal window.
 */
#include "app/DeviceTexts.h"
#include "app/DeviceTypeNames.h"
#include "app/KorvelConfigWidget.h"
#include "app/Overmind.h"
#include "support/ModalRecorder.h"
#include "support/RussianScreen.h"
#include "support/SameEdit.h"
#include "support/TestFolder.h"

#include <QJsonArray>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {
QString ct(const char *text)
{
    // Expected texts go through the widget's own translation context, so the comparisons hold
    // whichever translator is installed, including the Russian one in titleReadsAsAPhrase.
    return QCoreApplication::translate("KorvelConfigWidget", text);
}

// A file of the current format as it is written into the device.
QJsonObject loadingDocument()
{
    // The entries are chosen for edge cases: "Old" and "Gone" have used 0 and drop out, while
    // "Flag" has used false and stays. The unnamed sensor is captioned by its bType, the unnamed
    // output with id 1 gets a fixed caption, and Ann (settings 1) is the administrator. Two users
    // named Bob tell rows apart by position, and Debug never gets a tree item.
    return QJsonObject{
        {"Version", "2.0"},
        {"Timestamp", 1700000000},
        {"Execution", 2},
        {"Modification", 3},
        {"SerialNumber", "0"},
        {"Object", QJsonObject{{"Name", "Shop"}}},
        {"Beeper", QJsonObject{{"Volume", 3}}},
        {"Debug", QJsonObject{{"Level", 1}}},
        {"Partition", QJsonArray{QJsonObject{{"name", "Hall"}}, QJsonObject{{"name", "Garage"}},
                                 QJsonObject{{"name", "Old"}, {"used", 0}}}},
        {"Sensors", QJsonArray{QJsonObject{{"name", "Door"}, {"bType", 1}},
                               QJsonObject{{"name", ""}, {"bType", 2}},
                               QJsonObject{{"name", "Gone"}, {"used", 0}},
                               QJsonObject{{"name", "Flag"}, {"used", false}}}},
        {"Loop", QJsonArray{QJsonObject{{"name", "Loop"}}}},
        {"Output", QJsonArray{QJsonObject{{"name", ""}, {"id", 1}},
                              QJsonObject{{"name", "Siren"}, {"id", 0}}}},
        {"Users", QJsonArray{QJsonObject{{"userName", "Ann"}, {"settings", 1}, {"id", 0}},
                             QJsonObject{{"userName", "Bob"}, {"settings", 0}, {"id", 1}},
                             QJsonObject{{"userName", "Bob"}, {"settings", 2}, {"id", 2}}}},
        {"Directions", QJsonArray{QJsonObject{{"directionName", "Main"}},
                                  QJsonObject{{"directionName", "Spare"}}}},
        {"iButton", QJsonArray{QJsonObject{{"id_hex", "01AB"}}}},
    };
}

// The controller's own configuration as it is saved: the partition model's data in one object.
QJsonObject savingDocument()
{
    // Unlike the loading shape, Partition here is an object that holds the Partition, Sensors and
    // Loop arrays. There are no Output or Directions sections and iButton is empty, so the tree
    // built from this document has five top-level items.
    return QJsonObject{
        {"Version", "2.0"},
        {"Timestamp", 1700000000},
        {"Execution", 0},
        {"Modification", 1},
        {"SerialNumber", "0"},
        {"GSM", QJsonObject{{"Apn", "internet"}}},
        {"Debug", QJsonObject{{"Level", 1}}},
        {"Users", QJsonArray{QJsonObject{{"userName", "Ann"}, {"settings", 1}, {"id", 0}}}},
        {"iButton", QJsonArray()},
        {"Partition",
         QJsonObject{{"Partition", QJsonArray{QJsonObject{{"name", "Hall"}}}},
                     {"Sensors", QJsonArray{QJsonObject{{"name", "Door"}, {"bType", 1}}}},
                     {"Loop", QJsonArray{QJsonObject{{"name", "Loop"}}}}}},
    };
}

QString sitePath()
{
    // The file name in this path is what the lblName label is expected to show.
    return TestFolder::path(QStringLiteral("site.cfg"));
}

// Defaults to the site.cfg path, so tests that check the name label or the path after Apply need
// no argument; the round-trip test passes a temporary path instead.
ConfigFile document(const QJsonObject &object, const QString &path = sitePath())
{
    ConfigFile file;
    file.setObject(object);
    file.setPath(path);
    return file;
}

QStringList captionsUnder(const QTreeWidgetItem *item)
{
    QStringList captions;
    // A null item gives an empty list because the loop condition checks the pointer, so a missing
    // section compares as having no rows instead of crashing.
    for (int i = 0; item && i < item->childCount(); ++i)
        captions.append(item->child(i)->text(1));
    return captions;
}

QStringList topLevelKeys(const KorvelConfigWidget &chooser)
{
    QStringList keys;
    // Keys are read from SectionKeyRole in column 1 in top-level order, so the comparisons check
    // which sections exist and also the order in which they appear.
    for (int i = 0; i < chooser.tree()->topLevelItemCount(); ++i)
        keys.append(chooser.tree()
                        ->topLevelItem(i)
                        ->data(1, KorvelConfigWidget::SectionKeyRole)
                        .toString());
    return keys;
}

QTreeWidgetItem *childCaptioned(QTreeWidgetItem *parent, const QString &caption, int nth = 0)
{
    // nth counts matches with a post-decrement. With nth 1, the first "Bob" moves nth to 0 and is
    // skipped, and the second "Bob" satisfies nth-- == 0 and is returned. Fewer matches than nth+1
    // give nullptr.
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->child(i)->text(1) == caption && nth-- == 0)
            return parent->child(i);
    return nullptr;
}

void uncheck(KorvelConfigWidget &chooser, QTreeWidgetItem *item)
{
    // Sets the box, then calls the widget's change handler on that item, so the parent and child
    // states are already updated when the next assertion runs.
    item->setCheckState(0, Qt::Unchecked);
    chooser.onItemChanged(item, 0);
}

// Ticks or clears a row's box as a user does: a click on the box, or Space on the row.
bool toggleBox(QTreeWidget *tree, QTreeWidgetItem *item, SameEdit::Way way)
{
    // The state before the toggle is kept because success is judged by a change, not by a
    // particular resulting state.
    const Qt::CheckState before = item->checkState(0);
    // Focus and the current item must be on the row for Space to reach it, and scrolling keeps the
    // row inside the viewport so its rectangle can be clicked.
    tree->setFocus();
    tree->setCurrentItem(item, 0);
    tree->scrollToItem(item);
    if (way == SameEdit::Way::Keyboard) {
        QTest::keyClick(tree->viewport(), Qt::Key_Space);
        return item->checkState(0) != before;
    }
    // The box's exact x offset inside the row is not known, so clicks walk right along the row's
    // centre line from 2 to 38 pixels in 2-pixel steps, at most 19 clicks. The loop stops at the
    // first change, because a further click on the box would toggle it back.
    const QRect row = tree->visualItemRect(item);
    for (int dx = 2; dx < 40 && item->checkState(0) == before; dx += 2)
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          QPoint(row.left() + dx, row.center().y()));
    return item->checkState(0) != before;
}

QJsonObject apply(KorvelConfigWidget &chooser)
{
    // A refused Apply gives an empty object, which lets callers test the outcome with isEmpty
    // instead of checking the dialog result themselves.
    chooser.onApply();
    return chooser.result() == QDialog::Accepted ? chooser.configuration().object() : QJsonObject();
}
} // namespace

// Each private slot is a Qt Test case, and a slot with a _data twin runs once per row added there.
class TestConfigChooser : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before all cases; it fills deviceTypeNames, which supplies the captions expected
    // for unnamed sensors.
    void initTestCase() { initDeviceTypeNames(); }

    // With the loading document, "Old" and "Gone" have no rows, the unnamed sensor shows
    // deviceTypeNames[2], the unnamed output shows "159. " plus a translated caption, and Ann
    // carries the admin mark. Loop keeps its section item but has no children.
    void fillsHeaderAndListsEveryElement()
    {
        KorvelConfigWidget chooser;
        chooser.setConfiguration(document(loadingDocument()), KorvelConfigWidget::Loading);
        QCOMPARE(chooser.windowTitle(), ct("%1 configuration").arg(ct("Loading")));
        QCOMPARE(chooser.findChild<QLabel *>("lblName")->text(), QString("site.cfg"));
        QCOMPARE(chooser.findChild<QLabel *>("lblVersion")->text(), QString("2.0"));
        QCOMPARE(chooser.findChild<QLabel *>("lblExecutior")->text(), QString("2"));
        QCOMPARE(chooser.findChild<QLabel *>("lblModification")->text(), QString("3"));
        // The date is rendered from the Timestamp in local time, so the expected value is built
        // the same way instead of being fixed text.
        QCOMPARE(chooser.findChild<QLabel *>("lblDate")->text(),
                 QDateTime::fromSecsSinceEpoch(1700000000)
                     .toLocalTime()
                     .toString("hh:mm:ss ddd dd.MM.yyyy"));

        // The debug settings have no item; sections missing from the file lose theirs.
        QCOMPARE(topLevelKeys(chooser), QStringList({"Settings", "Partition", "Sensors", "Output",
                                                     "Loop", "Directions", "Users", "iButton"}));
        QCOMPARE(captionsUnder(chooser.findSectionItem("Settings")),
                 QStringList({ct("Object"), ct("Beeper")}));
        QCOMPARE(captionsUnder(chooser.findSectionItem("Partition")),
                 QStringList({"Hall", "Garage"}));
        QCOMPARE(captionsUnder(chooser.findSectionItem("Sensors")),
                 QStringList({"Door", deviceTypeNames[2], "Flag"}));
        QCOMPARE(captionsUnder(chooser.findSectionItem("Output")),
                 QStringList({"159. " + ct("Local out"), "Siren"}));
        QCOMPARE(captionsUnder(chooser.findSectionItem("Users")),
                 QStringList({ct("%1 (admin)*").arg("Ann"), "Bob", "Bob"}));
        QCOMPARE(captionsUnder(chooser.findSectionItem("Loop")), QStringList());
        QCOMPARE(chooser.findSectionItem("Partition")->text(1), ct("Partition"));
    }

    // The file's date names its weekday in the program's language, not the system's English.
    void dateNamesTheWeekdayInTheProgramsLocale()
    {
        // The default locale is put back before the check, because a failing QVERIFY returns at
        // once and would otherwise leave Russian as the default for the cases that follow.
        const QLocale previous;
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        KorvelConfigWidget chooser;
        chooser.setConfiguration(document(loadingDocument()), KorvelConfigWidget::Loading);
        const QString date = chooser.findChild<QLabel *>("lblDate")->text();
        QLocale::setDefault(previous);
        static const QRegularExpression russian(QStringLiteral(
            "^\\d\\d:\\d\\d:\\d\\d (пн|вт|ср|чт|пт|сб|вс) \\d\\d\\.\\d\\d\\.\\d{4}$"));
        QVERIFY2(russian.match(date).hasMatch(), qPrintable(date));
    }

    // Apply with every box ticked returns every key of the source except Debug. Unused elements
    // are still filtered out, so Partition keeps 2 of its 3 entries and Sensors keeps 3 of 4, with
    // "Flag" last.
    void applyWithEverythingCheckedWritesEverySectionButDebug()
    {
        const QJsonObject source = loadingDocument();
        KorvelConfigWidget chooser;
        chooser.setConfiguration(document(source), KorvelConfigWidget::Loading);
        const QJsonObject result = apply(chooser);
        // QJsonObject::keys() is sorted, so the two lists compare in the same order without
        // sorting either one.
        QStringList expectedKeys = source.keys();
        expectedKeys.removeAll("Debug");
        QCOMPARE(result.keys(), expectedKeys);
        QCOMPARE(result.value("Timestamp").toDouble(), 1700000000.0);
        QCOMPARE(result.value("Version").toString(), QString("2.0"));
        QCOMPARE(result.value("Object"), source.value("Object"));
        QCOMPARE(result.value("Partition").toArray().size(), 2); // the unused one is left out
        const QJsonArray sensors = result.value("Sensors").toArray();
        QCOMPARE(sensors.size(), 3);
        QCOMPARE(sensors.at(2).toObject().value("name").toString(), QString("Flag"));
        QCOMPARE(result.value("Output"), source.value("Output"));
        QCOMPARE(result.value("Loop"), source.value("Loop"));
        QCOMPARE(result.value("Users"), source.value("Users"));
        QCOMPARE(chooser.configuration().path(), sitePath());
    }

    // Clearing rows at several levels at once: one sensor, the second Bob, one settings row, and
    // two whole sections.
    void applyWritesExactlyTheCheckedElements()
    {
        const QJsonObject source = loadingDocument();
        KorvelConfigWidget chooser;
        chooser.setConfiguration(document(source), KorvelConfigWidget::Loading);
        uncheck(chooser, childCaptioned(chooser.findSectionItem("Sensors"), "Door"));
        // Two users share a name: the unchecked one stays out.
        uncheck(chooser, childCaptioned(chooser.findSectionItem("Users"), "Bob", 1));
        uncheck(chooser, childCaptioned(chooser.findSectionItem("Settings"), ct("Beeper")));
        uncheck(chooser, chooser.findSectionItem("Directions"));
        uncheck(chooser, chooser.findSectionItem("Loop"));

        const QJsonObject result = apply(chooser);
        QVERIFY(!result.contains("Beeper"));
        QVERIFY(result.contains("Object"));
        QVERIFY(!result.contains("Directions"));
        QVERIFY(!result.contains("Loop"));
        // Of the three remaining sensors, Door is unchecked, so the unnamed bType 2 sensor comes
        // first and Flag second. Of the three users, the second Bob (id 2) is cleared, leaving ids
        // 0 and 1 in their original order.
        const QJsonArray sensors = result.value("Sensors").toArray();
        QCOMPARE(sensors.size(), 2);
        QCOMPARE(sensors.at(0).toObject().value("bType").toInt(), 2);
        QCOMPARE(sensors.at(1).toObject().value("name").toString(), QString("Flag"));
        const QJsonArray users = result.value("Users").toArray();
        QCOMPARE(users.size(), 2);
        QCOMPARE(users.at(0).toObject().value("id").toInt(), 0);
        QCOMPARE(users.at(1).toObject().value("id").toInt(), 1);
    }

    // ModalRecorder counts every box. Each refusal adds exactly one, and the final successful
    // Apply must add none, which is why the count stays at 2.
    void applyRefusesAnEmptyChoiceOrNoAdministrator()
    {
        ModalRecorder boxes;
        KorvelConfigWidget chooser;
        chooser.setConfiguration(document(loadingDocument()), KorvelConfigWidget::Loading);
        QTest::mouseClick(chooser.findChild<QPushButton *>("pbDeselectAll"), Qt::LeftButton);
        QTest::mouseClick(chooser.findChild<QPushButton *>("pbApply"), Qt::LeftButton);
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen.last().text,
                 ct("You must select at least one parameter to apply the settings."));
        QVERIFY(chooser.result() != QDialog::Accepted);
        // A refused Apply must leave the configuration exactly as it was loaded.
        QCOMPARE(chooser.configuration().object(), loadingDocument());

        QTest::mouseClick(chooser.findChild<QPushButton *>("pbSelectAll"), Qt::LeftButton);
        // Ann is the only administrator in the loading document, so unchecking her leaves the
        // Users section partly ticked but without one, and Apply refuses.
        uncheck(chooser,
                childCaptioned(chooser.findSectionItem("Users"), ct("%1 (admin)*").arg("Ann")));
        QCOMPARE(chooser.findSectionItem("Users")->checkState(0), Qt::PartiallyChecked);
        chooser.onApply();
        QCOMPARE(boxes.seen.size(), 2);
        QCOMPARE(boxes.seen.last().text,
                 ct("You must select at least one administrator to apply the settings."));
        QVERIFY(chooser.result() != QDialog::Accepted);

        // Without the users section no administrator is needed.
        uncheck(chooser, chooser.findSectionItem("Users"));
        const QJsonObject result = apply(chooser);
        QCOMPARE(boxes.seen.size(), 2);
        QVERIFY(!result.isEmpty());
        QVERIFY(!result.contains("Users"));
    }

    // Check states propagate both ways. One of the two Settings rows off makes the group
    // PartiallyChecked, both off make it Unchecked, and one back on returns it to
    // PartiallyChecked.
    void clickingUpdatesDescendantsAndAncestors()
    {
        KorvelConfigWidget chooser;
        chooser.setConfiguration(document(loadingDocument()), KorvelConfigWidget::Loading);
        QTreeWidgetItem *settings = chooser.findSectionItem("Settings");
        uncheck(chooser, settings->child(0));
        QCOMPARE(settings->checkState(0), Qt::PartiallyChecked);
        uncheck(chooser, settings->child(1));
        QCOMPARE(settings->checkState(0), Qt::Unchecked);

        settings->child(0)->setCheckState(0, Qt::Checked);
        chooser.onItemChanged(settings->child(0), 0);
        QCOMPARE(settings->checkState(0), Qt::PartiallyChecked);
        // A partially checked item that is clicked turns Checked with all below it.
        settings->setCheckState(0, Qt::Checked);
        chooser.onItemChanged(settings, 0);
        QCOMPARE(settings->child(1)->checkState(0), Qt::Checked);
    }

    // Whatever ticks a box, the rows above and below it follow, and Apply takes what is shown:
    // after "Deselect all" a group ticked again carries every row of it; a row ticked in a
    // cleared group carries that row alone.
    void aTickedBoxReachesTheRowsAroundIt_data()
    {
        // way selects mouse or Space, and mode is the widget's mode as an int. row is the caption
        // of the row to tick, where empty means the group itself. sections is the expected sorted
        // key list after the header keys are removed, and elements is the expected array size,
        // where 0 skips that check.
        QTest::addColumn<SameEdit::Way>("way");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QStringList>("sections");
        QTest::addColumn<int>("elements");
        const int save = KorvelConfigWidget::Saving;
        const int load = KorvelConfigWidget::Loading;
        const QString beeper = "Beeper";
        for (const SameEdit::Way way : {SameEdit::Way::Mouse, SameEdit::Way::Keyboard}) {
            const QString how = way == SameEdit::Way::Mouse ? ", by click" : ", by Space";
            // In Saving mode the Settings group yields only GSM, because that is the only settings
            // object in the saving document. In Loading mode it yields Beeper and Object, and
            // Debug never appears.
            QTest::newRow(qPrintable("settings group on save" + how))
                << way << save << "Settings" << QString() << QStringList{"GSM"} << 0;
            QTest::newRow(qPrintable("settings group on write-in" + how))
                << way << load << "Settings" << QString() << QStringList{beeper, "Object"} << 0;
            QTest::newRow(qPrintable("one settings row on write-in" + how))
                << way << load << "Settings" << beeper << QStringList{beeper} << 0;
            // Three sensors, because "Gone" is unused; the users group keeps all three users.
            QTest::newRow(qPrintable("devices group on write-in" + how))
                << way << load << "Sensors" << QString() << QStringList{"Sensors"} << 3;
            QTest::newRow(qPrintable("one device on write-in" + how))
                << way << load << "Sensors"
                << "Door" << QStringList{"Sensors"} << 1;
            QTest::newRow(qPrintable("keys group on write-in" + how))
                << way << load << "iButton" << QString() << QStringList{"iButton"} << 1;
            QTest::newRow(qPrintable("users group on write-in" + how))
                << way << load << "Users" << QString() << QStringList{"Users"} << 3;
        }
    }
    void aTickedBoxReachesTheRowsAroundIt()
    {
        QFETCH(SameEdit::Way, way);
        QFETCH(int, mode);
        QFETCH(QString, group);
        QFETCH(QString, row);
        QFETCH(QStringList, sections);
        QFETCH(int, elements);
        ModalRecorder boxes;
        KorvelConfigWidget chooser;
        chooser.setConfiguration(
            document(mode == KorvelConfigWidget::Saving ? savingDocument() : loadingDocument()),
            mode);
        // Real mouse and key events reach only a shown, active window, hence the wait before any
        // input.
        chooser.show();
        QVERIFY(QTest::qWaitForWindowActive(&chooser));
        QTest::mouseClick(chooser.findChild<QPushButton *>("pbDeselectAll"), Qt::LeftButton);
        QTreeWidgetItem *groupItem = chooser.findSectionItem(group);
        QVERIFY(groupItem);
        QTreeWidgetItem *ticked = groupItem;
        if (!row.isEmpty()) {
            // Settings rows are captioned with translated text while other rows show the file's
            // names, so only Settings captions go through ct.
            const QString caption = group == "Settings" ? ct(qPrintable(row)) : row;
            ticked = childCaptioned(groupItem, caption);
            QVERIFY(ticked);
        }
        QVERIFY(toggleBox(chooser.tree(), ticked, way));
        QCOMPARE(ticked->checkState(0), Qt::Checked);
        // A ticked group is fully Checked. A single ticked row fills its group only when the group
        // has just one child; otherwise the group turns PartiallyChecked.
        QCOMPARE(groupItem->checkState(0), row.isEmpty() || groupItem->childCount() == 1
                                               ? Qt::Checked
                                               : Qt::PartiallyChecked);

        QTest::mouseClick(chooser.findChild<QPushButton *>("pbApply"), Qt::LeftButton);
        QCOMPARE(chooser.result(), int(QDialog::Accepted));
        QJsonObject chosen = chooser.configuration().object();
        // The header keys are always present in an accepted result, so they are removed to leave
        // only the chosen sections for comparison.
        for (const char *header :
             {"Timestamp", "Version", "Execution", "Modification", "SerialNumber"})
            chosen.remove(header);
        QCOMPARE(chosen.keys(), sections);
        if (elements > 0)
            QCOMPARE(chosen.value(sections.first()).toArray().size(), elements);
    }

    // A Version other than 2.0 raises one "Unknown format" box and the document's elements are not
    // read. The tree keeps 8 top-level items with 10 under Settings and none under Users, counts
    // that differ from what a 2.0 file gives.
    void unknownVersionWarnsAndLeavesTheTree()
    {
        ModalRecorder boxes;
        QJsonObject source = loadingDocument();
        source.insert("Version", "3.1");
        KorvelConfigWidget chooser;
        chooser.setConfiguration(document(source), KorvelConfigWidget::Loading);
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen.first().text, ct("Unknown format: %1.").arg("3.1"));
        QCOMPARE(chooser.tree()->topLevelItemCount(), 8);
        QCOMPARE(chooser.findSectionItem("Settings")->childCount(), 10);
        QCOMPARE(chooser.findSectionItem("Users")->childCount(), 0);
    }

    void fileFromAnotherDeviceNotesTheRadioDevices_data()
    {
        // Only the first row names a different device. The serial text built from the MAC set
        // below, the number 0 and a missing key all count as this device.
        QTest::addColumn<QJsonValue>("serial");
        QTest::addColumn<bool>("sameDevice");
        QTest::newRow("other device") << QJsonValue("80000099") << false;
        QTest::newRow("this device") << QJsonValue(serialNumberText(0x123456)) << true;
        QTest::newRow("number 0") << QJsonValue(0) << true;
        QTest::newRow("no serial") << QJsonValue(QJsonValue::Undefined) << true;
    }

    void fileFromAnotherDeviceNotesTheRadioDevices()
    {
        QFETCH(QJsonValue, serial);
        QFETCH(bool, sameDevice);
        Overmind overmind;
        // The MAC set here is the same number passed to serialNumberText in the "this device" row.
        overmind.setDefaultMacAddress(0x123456);
        ModalRecorder boxes;
        // Answering 0 to the chooser request leads exec to Accepted here, while
        // cancelledChooserKeepsTheDocument answers 1 and gets Rejected. Every other box is
        // answered Ok.
        boxes.reply = [](const ModalAnswerer::Request &request) {
            return request.kind == "chooser" ? 0 : int(QMessageBox::Ok);
        };
        QJsonObject source = loadingDocument();
        if (serial.isUndefined())
            source.remove("SerialNumber");
        else
            source.insert("SerialNumber", serial);
        KorvelConfigWidget chooser;
        chooser.setConfiguration(document(source), KorvelConfigWidget::Loading);
        QCOMPARE(chooser.exec(), int(QDialog::Accepted));
        const QString note = ct("Note!!! After loading sensors that were connected to another "
                                "device, the sensor settings will be loaded, but in order for "
                                "them to communicate, they will need to be reconnected to the "
                                "device again.");
        // The note about reconnecting sensors and the changed Partition caption appear only for a
        // file from another device, while the chooser is asked exactly once in every row.
        QCOMPARE(boxes.sawText(note), !sameDevice);
        QCOMPARE(boxes.count("chooser"), 1);
        QCOMPARE(chooser.findSectionItem("Partition")->text(1),
                 sameDevice ? ct("Partition") : ct("Partitions (Sensors need to be reconnected)"));
        QCOMPARE(chooser.configuration().object().value("Partition").toArray().size(), 2);
    }

    void cancelledChooserKeepsTheDocument()
    {
        ModalRecorder boxes;
        // Every request gets 1, so exec ends Rejected and the document must stay identical to the
        // one loaded.
        boxes.reply = [](const ModalAnswerer::Request &) { return 1; };
        KorvelConfigWidget chooser;
        chooser.setConfiguration(document(loadingDocument()), KorvelConfigWidget::Loading);
        QCOMPARE(chooser.exec(), int(QDialog::Rejected));
        QCOMPARE(chooser.configuration().object(), loadingDocument());
    }

    // In Saving mode the arrays inside the Partition object become top-level keys: Partition,
    // Sensors and Loop sit beside GSM, Users and the header keys. Debug and the empty iButton are
    // absent from the result.
    void savingTakesThePartitionObjectApart()
    {
        KorvelConfigWidget chooser;
        chooser.setConfiguration(document(savingDocument()), KorvelConfigWidget::Saving);
        QCOMPARE(chooser.windowTitle(), ct("%1 configuration").arg(ct("Saving")));
        // No outputs in the model and no keys: both items go.
        QCOMPARE(topLevelKeys(chooser),
                 QStringList({"Settings", "Partition", "Sensors", "Loop", "Users"}));
        const QJsonObject result = apply(chooser);
        QCOMPARE(result.keys(),
                 QStringList({"Execution", "GSM", "Loop", "Modification", "Partition", "Sensors",
                              "SerialNumber", "Timestamp", "Users", "Version"}));
        QCOMPARE(result.value("Partition"),
                 savingDocument().value("Partition").toObject().value("Partition"));
        QCOMPARE(result.value("Loop"),
                 savingDocument().value("Partition").toObject().value("Loop"));
    }

    // The title reads as one phrase in Russian, not as two words side by side.
    void titleReadsAsAPhrase_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("title");
        QTest::newRow("saving") << int(KorvelConfigWidget::Saving)
                                << QString::fromUtf8("Сохранение конфигурации");
        QTest::newRow("loading") << int(KorvelConfigWidget::Loading)
                                 << QString::fromUtf8("Загрузка конфигурации");
    }
    // isLoaded is verified first, so a missing translation fails here instead of comparing the
    // Russian title against English text.
    void titleReadsAsAPhrase()
    {
        QFETCH(int, mode);
        QFETCH(QString, title);
        RussianScreen russian;
        QVERIFY(russian.isLoaded());
        KorvelConfigWidget chooser;
        chooser.setConfiguration(
            document(mode == KorvelConfigWidget::Saving ? savingDocument() : loadingDocument()),
            mode);
        QCOMPARE(chooser.windowTitle(), title);
    }

    // The serial number shows as the other tabs show it and goes back as the file holds it.
    void serialShownAsTheDeviceNumber()
    {
        QJsonObject saving = savingDocument();
        saving.insert("SerialNumber", "81514286");
        KorvelConfigWidget chooser;
        chooser.setConfiguration(document(saving), KorvelConfigWidget::Saving);
        QCOMPARE(chooser.findChild<QLabel *>("lblSerialNumber")->text(), QString("1514286"));
        QCOMPARE(apply(chooser).value("SerialNumber").toInt(), 81514286);
    }

    // A partition saved without a name still has a caption: no blank row in the tree.
    void unnamedPartitionsHaveCaptions()
    {
        QJsonObject saving = savingDocument();
        QJsonObject model = saving.value("Partition").toObject();
        model.insert("Partition", QJsonArray{QJsonObject{{"id", 0}, {"num", 0}, {"name", ""}},
                                             QJsonObject{{"id", 1}, {"num", 1}, {"name", "Hall"}},
                                             QJsonObject{{"id", 2}, {"num", 2}, {"name", ""}}});
        saving.insert("Partition", model);
        KorvelConfigWidget chooser;
        chooser.setConfiguration(document(saving), KorvelConfigWidget::Saving);
        QCOMPARE(captionsUnder(chooser.findSectionItem("Partition")),
                 QStringList({ct("Executive devices"), "Hall", "2"}));
    }

    // Round trip: the saved selection is written to a temporary file, and load returning 0 is
    // treated as success. A Loading chooser on that file must show the same sections and rows and
    // return the same object from Apply. The QTemporaryDir removes the file when the test ends.
    void savedFileLoadsBackWithTheSameSections()
    {
        KorvelConfigWidget saver;
        saver.setConfiguration(document(savingDocument()), KorvelConfigWidget::Saving);
        const QJsonObject saved = apply(saver);
        QTemporaryDir dir;
        ConfigFile file = document(saved, dir.filePath("round.cfg"));
        QVERIFY(file.save(file.path()));
        ConfigFile loaded;
        QCOMPARE(loaded.load(file.path()), 0);

        KorvelConfigWidget loader;
        loader.setConfiguration(loaded, KorvelConfigWidget::Loading);
        QCOMPARE(topLevelKeys(loader), topLevelKeys(saver));
        for (const QString &key : topLevelKeys(saver))
            QCOMPARE(captionsUnder(loader.findSectionItem(key)),
                     captionsUnder(saver.findSectionItem(key)));
        QCOMPARE(apply(loader), saved);
    }
};

// QTEST_MAIN supplies main and the application object. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestConfigChooser)
#include "test_config_chooser.moc"
