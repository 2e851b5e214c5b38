/*
 * Drives SensorPropertiesWidget against devices built from synthetic reports and checks three
 * things: what its property rows show, which rows accept edits, and when edits reach the device.
 * Each test gets a fresh Overmind with settings marked loaded, plus a WriteCounter that counts
 * settings writes from the log, so a test can assert that showing or refreshing wrote nothing.
 * Helpers find a row by its tag, as a variant property, as the constrained enumeration manager
 * behind it, or as its browser item. They also reach the device's own property node, so a test can
 * change a setter or enabled flag. Many checks wait with QTRY, because commits come after a delay
 * and views are built in queued steps.
 */
#include "../../radio/RadioReports.h"

#include "app/DeviceTypeNames.h"
#include "app/Logger.h"
#include "app/Overmind.h"
#include "app/StepQueue.h"
#include "pages/radio/SensorPropertiesWidget.h"
#include "pages/users/UserModel.h"
#include "pages/users/UserSettings.h"
#include "propertyeditor/ConstrainedEnumPropertyManager.h"
#include "propertyeditor/QtEnumPropertyManager.h"
#include "propertyeditor/QtTreePropertyBrowser.h"
#include "propertyeditor/QtVariantProperty.h"
#include "propertyeditor/QtVariantPropertyManager.h"
#include "radio/UnknownCode.h"
#include "radio/params/SensorValueRoutines.h"
#include "support/RussianScreen.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>
#include <memory>

using Node = Sensor::SensorProperty;

namespace {
// Builds a device of the given type from a synthetic report. The name is always "Hall", which
// later checks compare against, and the flags and supply millivolts go into the report, so a test
// can start a device as lost, case-open or low on power.
Sensor::SPtr makeDevice(int type, uchar id = 3, quint32 flags = 0, quint16 millivolts = 3300)
{
    // Fields left unset keep whatever SensorReportFields defaults to; only type, flags, supply and
    // name are chosen here.
    SensorReportFields fields;
    fields.type = type;
    fields.flags = flags;
    fields.supplyMillivolts = millivolts;
    fields.name = "Hall";
    const s_FullSensorData report = makeSensorReport(fields);
    return std::make_shared<Sensor>(id, &report);
}

Node *node(Sensor &device, const QString &tag)
{
    // Returns the device's own node for the tag, not the view's row. Tests edit it in place, for
    // example clearing a setter or the enabled flag, to change how the view builds or paints that
    // row.
    return Sensor::findProperty(device.propertyTree(), tag);
}

// Yields null in two cases: when the view has no row for the tag, and when the row belongs to a
// manager other than QtVariantPropertyManager. Constrained enumeration rows fall in the second
// case and are reached through constrained() instead.
QtVariantProperty *variant(SensorPropertiesWidget &view, const QString &tag)
{
    // A missing row gives a null property, and the ternary below keeps qobject_cast from being
    // handed a manager of a null property.
    QtProperty *property = view.propertyForTag(tag);
    auto *manager =
        qobject_cast<QtVariantPropertyManager *>(property ? property->propertyManager() : nullptr);
    return manager ? manager->variantProperty(property) : nullptr;
}

// Reads an editor attribute such as "readOnly", "minimum" or "maximum". The property must be
// non-null and must come from a QtVariantPropertyManager, as variant() guarantees when it
// succeeds.
QVariant attributeOf(QtVariantProperty *property, const QString &name)
{
    auto *manager = qobject_cast<QtVariantPropertyManager *>(property->propertyManager());
    return manager->attributeValue(property, name);
}

// Null means the row is not an editable enumeration. One test uses exactly that to tell a
// read-only enumeration row from an editable one.
ConstrainedEnumPropertyManager *constrained(QtProperty *property)
{
    return qobject_cast<ConstrainedEnumPropertyManager *>(property->propertyManager());
}

// Gives the first browser item showing the row, or null when the tag has no row; items.value(0)
// also covers a row that no browser item shows. The expansion and background colour checks need
// this item.
QtBrowserItem *itemOf(SensorPropertiesWidget &view, const QString &tag)
{
    QtProperty *property = view.propertyForTag(tag);
    const QList<QtBrowserItem *> items =
        property ? view.browser()->items(property) : QList<QtBrowserItem *>();
    return items.value(0);
}

// Counts the settings records the device would send, by the line every write logs.
class WriteCounter : public QObject
{
public:
    // Requires Logger::instance() to be non-null when constructed, which initTestCase ensures
    // before any init() runs.
    WriteCounter()
    {
        connect(Logger::instance(), &Logger::message, this,
                [this](const QString &, logLevel_t, const QString &text) {
                    // Only lines starting with this prefix count, so every other log message
                    // leaves the count untouched.
                    if (text.startsWith(QLatin1String("Writing settings id:")))
                        ++count;
                });
    }
    // Read directly by the tests; it restarts at zero for each test function because init()
    // creates a new counter.
    int count = 0;
};

// Appends a top-level group tagged "test_group" to the device's property tree. The view must be
// given the device after this call, so that the extra rows exist when the rows are built.
void addTestGroup(Sensor &device, std::vector<Node> children)
{
    device.propertyTree().children.push_back(
        Node::group(QStringLiteral("test_group"), QStringLiteral("Test"), std::move(children)));
}
} // namespace

class TestSensorPropertiesWidget : public QObject
{
    Q_OBJECT

    std::unique_ptr<Overmind> overmind;
    // Reset before the Overmind in cleanup(), so the counter stops listening before the objects
    // whose actions it logs are gone.
    std::unique_ptr<WriteCounter> writes;
    // Filled only when no Logger exists yet, so the logger lives for the whole run and the
    // counter's connection has a source.
    std::unique_ptr<Logger> logger;

private slots:
    // Runs once, before any test. Type names must be registered before devices are built, and the
    // Logger must exist before the first WriteCounter connects to it.
    void initTestCase()
    {
        initDeviceTypeNames();
        if (!Logger::instance())
            logger = std::make_unique<Logger>();
    }

    // Each test starts with settings loaded, so rows take edits unless a test clears that flag or
    // adds users.
    void init()
    {
        overmind = std::make_unique<Overmind>();
        // Device info is initialised with all zero arguments, so every test starts from the same
        // state.
        overmind->deviceInfo().init(0, 0, 0, 0);
        overmind->setSettingsLoaded(true);
        // A new counter per test, so counts never carry over between tests.
        writes = std::make_unique<WriteCounter>();
    }

    // Reset in this order: the counter first, then the Overmind.
    void cleanup()
    {
        writes.reset();
        overmind.reset();
    }

    // A device read from a file has no status: its status rows show unknown, never a reading
    // made of zeros (alarm, 0 V, 0 dBm), while what the file gives still shows. A device that
    // reported shows its readings.
    void viewedDeviceShowsNoReadings_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("statusTags");
        // Its state and reed rows read the same for many records: what they read decides.
        QTest::newRow("door contact")
            << 4 << QStringList{"rssi", "status", "smkStatus", "Hull_status"};
        QTest::newRow("siren") << 7 << QStringList{"rssi", "outState"};
        QTest::newRow("socket") << 57
                                << QStringList{"rssi", "voltage", "current", "active_power",
                                               "rozetka_state"};
    }
    void viewedDeviceShowsNoReadings()
    {
        QFETCH(int, type);
        QFETCH(QStringList, statusTags);
        const QString unknown = SensorPropertiesWidget::unknownText();
        // Flag Lost and 0 mV model a device that never reported, so any zero reading would be
        // visible if the view showed one.
        Sensor::SPtr device = makeDevice(type, 3, SensorFlag::Lost, 0);
        // Viewing mode must be set before setSensor, because the rows are built according to the
        // mode at that moment.
        overmind->setViewingMode(true);
        SensorPropertiesWidget view;
        view.setSensor(device);
        for (const QString &tag : statusTags) {
            QtProperty *row = view.propertyForTag(tag);
            QVERIFY2(row, qPrintable(tag));
            // Every listed status row must show exactly the widget's unknown text, not a number or
            // a state.
            QCOMPARE(row->valueText(), unknown);
        }
        // Values that come from the record itself, such as the serial and the name, still show in
        // viewing mode.
        QCOMPARE(view.propertyForTag("serial")->valueText(), device->serialNumberText());
        QCOMPARE(view.propertyForTag("name")->valueText(), QStringLiteral("Hall"));
        // A status update changes nothing in what a viewed file shows.
        emit device->statusUpdated();
        QCOMPARE(view.propertyForTag(statusTags.first())->valueText(), unknown);

        // After leaving viewing mode, setSensor is called again so the rows are rebuilt; each
        // status row must now differ from the unknown text.
        overmind->setViewingMode(false);
        view.setSensor(device);
        for (const QString &tag : statusTags)
            QVERIFY2(view.propertyForTag(tag)->valueText() != unknown, qPrintable(tag));
    }

    // A viewed file keeps only some values of a device: a row whose value it drops offers no
    // edit there (the edit would be gone from the file at once); connected, every row does.
    void viewedRowsTakeOnlyEditsTheFileKeeps_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("kept");
        // Only "infrared energy saving" and "display name" are rows the file keeps; the other two
        // cases must come back disabled in viewing mode.
        QTest::newRow("infrared energy saving") << 6 << "energy_saving" << true;
        QTest::newRow("acoustic energy saving") << 34 << "energy_saving" << false;
        QTest::newRow("display brightness") << 50 << "Brightness" << false;
        QTest::newRow("display name") << 50 << "name" << true;
    }
    void viewedRowsTakeOnlyEditsTheFileKeeps()
    {
        QFETCH(int, type);
        QFETCH(QString, tag);
        QFETCH(bool, kept);
        Sensor::SPtr device = makeDevice(type);
        // Snapshot of the raw record before any view touches the device, compared at the end to
        // prove that building rows wrote nothing into it.
        const QByteArray record = device->recordBytes();
        SensorPropertiesWidget view;
        view.setSensor(device);
        QVERIFY(view.propertyForTag(tag));
        // Connected, every listed row must be enabled, so a disabled row later can only come from
        // viewing mode.
        QVERIFY(view.propertyForTag(tag)->isEnabled());
        overmind->setViewingMode(true);
        view.setSensor(device);
        // The view must be rebuilt with setSensor after switching mode; the enabled state then
        // equals the "kept" column.
        QCOMPARE(view.propertyForTag(tag)->isEnabled(), kept);
        // Trying the values leaves the device as it was.
        QCOMPARE(device->recordBytes(), record);
        // No settings write may be logged in either mode.
        QCOMPARE(writes->count, 0);
    }

    void rowsFollowTheNodes()
    {
        Sensor::SPtr device = makeDevice(4);
        // With its setter cleared before the view is built, bell_mode becomes the row that has a
        // value but takes no edits.
        node(*device, QStringLiteral("bell_mode"))->setter = nullptr;
        SensorPropertiesWidget view;
        view.setSensor(device);
        // Type 4 yields four top-level groups, as the trailing comment names them.
        QCOMPARE(view.browser()->properties().size(), 4); // general, main, power, contact

        QtVariantProperty *serial = variant(view, QStringLiteral("serial"));
        QCOMPARE(serial->value().toString(), device->serialNumberText());
        // The serial row is a read-only editor, has no icon, and its help text is the node's
        // caption.
        QVERIFY(attributeOf(serial, QStringLiteral("readOnly")).toBool());
        QVERIFY(serial->propertyIcon().isNull());
        QCOMPARE(serial->helpText(), QStringLiteral("Serial"));
        QtVariantProperty *name = variant(view, QStringLiteral("name"));
        QCOMPARE(name->value().toString(), QStringLiteral("Hall"));
        // The name row, unlike the serial row, carries an icon and stays enabled.
        QVERIFY(!name->propertyIcon().isNull());
        QVERIFY(name->isEnabled());

        // A boolean without a setter is shown, with its value, disabled.
        QtVariantProperty *bell = variant(view, QStringLiteral("bell_mode"));
        QVERIFY(!bell->isEnabled());
        QCOMPARE(bell->value().toBool(), device->bellEnabled());

        QtProperty *hull = view.propertyForTag(QStringLiteral("Hull_status"));
        // Hull_status has no constrained manager, which is how this test tells it is read-only,
        // while zone_type below has one.
        QVERIFY(!constrained(hull)); // read-only: no editor factory behind it
        QCOMPARE(hull->valueText(), QStringLiteral("Case is close"));
        QtProperty *zone = view.propertyForTag(QStringLiteral("zone_type"));
        QVERIFY(constrained(zone));
        QCOMPARE(zone->valueText(), QStringLiteral("Security"));

        QtProperty *button = view.propertyForTag(QStringLiteral("setRetranslator"));
        QCOMPARE(button->buttonText(), QStringLiteral("To configure"));
        // A button text update naming a tag the view lacks ("Nothing") must leave the real button
        // unchanged.
        view.buttonTextUpdate(QStringLiteral("Nothing"), QStringLiteral("X"));
        QCOMPARE(button->buttonText(), QStringLiteral("To configure"));
        // The same update sent through the device's own signal with a matching tag does reach the
        // button.
        emit device->buttonTextUpdate(QStringLiteral("Set retranslator"), QStringLiteral("Busy"));
        QCOMPARE(button->buttonText(), QStringLiteral("Busy"));
    }

    // Pages build their views one per turn of the event loop; a view asked to show a device
    // first builds at once, and a view gone before its turn is skipped.
    void viewsAreBuiltInTurnsOrWhenFirstNeeded()
    {
        // early is never shown and must still get its browser in its own turn; gone is destroyed
        // before its turn, and that turn must be skipped.
        auto early = std::make_unique<SensorPropertiesWidget>();
        auto gone = std::make_unique<SensorPropertiesWidget>();
        SensorPropertiesWidget waiting;
        SensorPropertiesWidget shown;
        // A view that has not been asked for anything holds no browser until its queued step runs.
        QVERIFY(!waiting.findChild<QtTreePropertyBrowser *>());
        gone.reset();

        // Asking to show a device builds the browser at once, without waiting for the step queue.
        shown.setSensor(makeDevice(4));
        QCOMPARE(shown.findChildren<QtTreePropertyBrowser *>().size(), 1);
        QCOMPARE(shown.browser()->properties().size(), 4);

        // Waits up to ten seconds for the step queue to reach the waiting view.
        QTRY_VERIFY_WITH_TIMEOUT(waiting.findChild<QtTreePropertyBrowser *>(), 10000);
        QVERIFY(early->findChild<QtTreePropertyBrowser *>());
        // Its own turn, coming later, builds nothing a second time.
        QTRY_VERIFY_WITH_TIMEOUT(StepQueue::instance()->isEmpty(), 10000);
        QCOMPARE(shown.findChildren<QtTreePropertyBrowser *>().size(), 1);
        QCOMPARE(shown.browser()->properties().size(), 4);
        waiting.setSensor(makeDevice(4));
        QCOMPARE(waiting.browser()->properties().size(), 4);
    }

    void spinChangesWithinTheDelaySendOneRecord()
    {
        Sensor::SPtr device = makeDevice(4);
        int stored = 0;
        int calls = 0;
        // A test integer row with range 0..100. Its setter records each value, counts the calls,
        // and asks the device to write, so each commit is one logged write.
        addTestGroup(*device, {Node::integer(
                                  QStringLiteral("level"), QStringLiteral("Level"), QString(),
                                  [&stored] { return QVariant(stored); },
                                  [&stored, &calls, &device](const QVariant &value) {
                                      stored = value.toInt();
                                      ++calls;
                                      device->writeToDevice();
                                  },
                                  0, 100)});
        SensorPropertiesWidget view;
        view.setSensor(device);
        QtVariantProperty *level = variant(view, QStringLiteral("level"));
        // Three edits in a row, all within the commit delay.
        for (int value : {10, 20, 30})
            level->setValue(value);
        // Right after the edits nothing has been committed yet; QTRY then waits for the delayed
        // commit.
        QVERIFY(view.isCommitPending());
        QTRY_VERIFY(!view.isCommitPending());
        // The three edits merge into one commit with the last value, 30: one setter call and one
        // logged write.
        QCOMPARE(calls, 1);
        QCOMPARE(stored, 30);
        QCOMPARE(writes->count, 1);
    }

    // Both edits reach the device, each with its own latest value.
    void editsOfTwoRowsAreBothCommitted()
    {
        Sensor::SPtr device = makeDevice(4);
        SensorPropertiesWidget view;
        view.setSensor(device);
        variant(view, QStringLiteral("name"))->setValue(QStringLiteral("Porch"));
        QtProperty *zone = view.propertyForTag(QStringLiteral("zone_type"));
        // Position 2 in the constrained list is not the device's code; the check below expects
        // zone code 4 once committed.
        constrained(zone)->setValue(zone, 2); // "Enter"
        // Both rows were edited before the delay ran out, yet each must be committed: the name
        // becomes Porch, the zone code becomes 4, and two writes are logged.
        QTRY_VERIFY(!view.isCommitPending());
        QCOMPARE(device->jsonKey(), QStringLiteral("Porch"));
        QCOMPARE(int(device->zoneType()), 4);
        QCOMPARE(writes->count, 2);
    }

    void pendingEditsSurviveRefreshesAndSwitches()
    {
        Sensor::SPtr device = makeDevice(4);
        // A second device, type 6 with id 4, to switch to while an edit is pending.
        Sensor::SPtr other = makeDevice(6, 4);
        SensorPropertiesWidget view;
        view.setSensor(device);
        variant(view, QStringLiteral("name"))->setValue(QStringLiteral("Porch"));
        // The device's own records arrive before the commit: the edit stays shown.
        s_ExtMemDataSensor record = *device->settingsData();
        device->updateData(&record);
        const s_SensorIntData status = device->status();
        device->updateStatus(&status);
        QCOMPARE(variant(view, QStringLiteral("name"))->value().toString(),
                 QStringLiteral("Porch"));
        // The device itself is still Hall, so the edit has not been committed yet.
        QCOMPARE(device->jsonKey(), QStringLiteral("Hall"));
        // Switching commits at once.
        view.setSensor(other);
        QCOMPARE(device->jsonKey(), QStringLiteral("Porch"));
        QCOMPARE(writes->count, 1);
        variant(view, QStringLiteral("name"))->setValue(QStringLiteral("Yard"));
        // clear() also commits at once: Yard reaches the other device and nothing stays pending.
        view.clear();
        QCOMPARE(other->jsonKey(), QStringLiteral("Yard"));
        QVERIFY(!view.isCommitPending());
    }

    // Records from the device change the rows and are never sent back.
    void deviceRecordsAreNotEdits()
    {
        Sensor::SPtr device = makeDevice(4);
        SensorPropertiesWidget view;
        view.setSensor(device);
        // Starts from the device's current record, then changes the zone code, one flag bit and
        // the first letter of the name, turning Hall into Wall.
        s_ExtMemDataSensor record = *device->settingsData();
        record.settings.common.ZoneType = 3;
        record.settings.common.flags &= ~0x02;
        record.name[0] = 'W';
        // The view must follow the record (Wall, Alarm, sensorEnabled off), but no commit may be
        // scheduled, since the values came from the device.
        device->updateData(&record);
        QCOMPARE(variant(view, QStringLiteral("name"))->value().toString(), QStringLiteral("Wall"));
        QCOMPARE(view.propertyForTag(QStringLiteral("zone_type"))->valueText(),
                 QStringLiteral("Alarm"));
        QVERIFY(!variant(view, QStringLiteral("sensorEnabled"))->value().toBool());
        QVERIFY(!view.isCommitPending());
        s_SensorIntData status = device->status();
        status.flags |= SensorFlag::CaseOpen;
        // A status update with the case opened must not schedule a commit or a write either.
        device->updateStatus(&status);
        QVERIFY(!view.isCommitPending());
        QCOMPARE(writes->count, 0);
    }

    // A record arriving while one row's editor is open reaches every row; only text typed
    // into the open editor and not yet confirmed stays, and the row follows once it closes.
    void recordsReachRowsBesideAnOpenEditor_data()
    {
        QTest::addColumn<QString>("openTag");
        QTest::addColumn<QString>("typed");
        // Three cases: a check box editor open; the name editor open but untouched; the name
        // editor open with Porch typed but not confirmed.
        QTest::newRow("check box open") << QStringLiteral("sensorEnabled") << QString();
        QTest::newRow("name open, untouched") << QStringLiteral("name") << QString();
        QTest::newRow("name open, typed") << QStringLiteral("name") << QStringLiteral("Porch");
    }

    void recordsReachRowsBesideAnOpenEditor()
    {
        QFETCH(QString, openTag);
        QFETCH(QString, typed);
        Sensor::SPtr device = makeDevice(4);
        SensorPropertiesWidget view;
        view.setSensor(device);
        // Editors only open in a visible, exposed view, so the tree is shown and fully expanded
        // before a row is looked up by its caption.
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *tree = view.findChild<QTreeWidget *>();
        QVERIFY(tree);
        tree->expandAll();
        const QString caption = view.propertyForTag(openTag)->propertyName();
        QTreeWidgetItem *row =
            tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive).value(0);
        QVERIFY(row);
        tree->setCurrentItem(row, 1);
        // Opens the editor in column 1, the value column. The editor is taken as the first widget
        // child of the viewport, which can take a few event loop turns to appear.
        tree->editItem(row, 1);
        QWidget *editor = nullptr;
        QTRY_VERIFY((editor = tree->viewport()->findChild<QWidget *>()) != nullptr);
        // For the check box case this cast gives null, which is why later text checks are guarded
        // by if (line).
        auto *line = qobject_cast<QLineEdit *>(editor);
        if (!typed.isEmpty()) {
            QVERIFY(line);
            line->selectAll();
            QTest::keyClicks(line, typed);
        }
        // The state before the record, so the check can require that it flips.
        const bool enabled = variant(view, QStringLiteral("sensorEnabled"))->value().toBool();

        s_ExtMemDataSensor record = *device->settingsData();
        // Flipping this bit must flip the sensorEnabled row, whichever editor is open.
        record.settings.common.flags ^= 0x02;
        record.name[0] = 'W';
        device->updateData(&record);
        QCOMPARE(variant(view, QStringLiteral("sensorEnabled"))->value().toBool(), !enabled);
        // With nothing typed, both the row and any open line edit show the device's new name,
        // Wall.
        if (typed.isEmpty()) {
            QCOMPARE(variant(view, QStringLiteral("name"))->value().toString(),
                     QStringLiteral("Wall"));
            if (line)
                QCOMPARE(line->text(), QStringLiteral("Wall"));
        } else {
            // Typed text stays in the editor. Escape closes it without confirming, and the row
            // then follows the device to Wall.
            QCOMPARE(line->text(), typed);
            QTest::keyClick(line, Qt::Key_Escape);
            QTRY_COMPARE(variant(view, QStringLiteral("name"))->value().toString(),
                         QStringLiteral("Wall"));
        }
        // Neither the record nor the open editors may lead to a settings write.
        QCOMPARE(writes->count, 0);
    }

    void editsAreHeldBackWhenNotAllowed_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<int>("userAdmin"); // -1 no user table, 0 not admin, 1 admin, 2 unknown
        QTest::addColumn<bool>("committed");
        QTest::newRow("loaded, no user table") << true << -1 << true;
        QTest::newRow("settings still loading") << false << -1 << false;
        QTest::newRow("not an administrator") << true << 0 << false;
        QTest::newRow("administrator") << true << 1 << true;
        // In the last case the login id is shifted by 7, so the logged-in user is not in the
        // table; edits are then allowed, as with no table at all.
        QTest::newRow("user not in the table") << true << 2 << true;
    }
    void editsAreHeldBackWhenNotAllowed()
    {
        QFETCH(bool, loaded);
        QFETCH(int, userAdmin);
        QFETCH(bool, committed);
        overmind->setSettingsLoaded(loaded);
        if (userAdmin >= 0) {
            // A user table is created only when userAdmin is 0, 1 or 2; with -1 no user is added
            // and no login happens.
            overmind->createSettingsObjects(false);
            auto *user = new UserSettings(nullptr, 5);
            user->setAdmin(userAdmin == 1);
            UserSettings *added = overmind->userModel()->addUser(user);
            QVERIFY(added);
            // Logs in as the added user, or as an id 7 higher for the unknown-user case.
            overmind->onSuccesfullLogin(quint8(added->id() + (userAdmin == 2 ? 7 : 0)));
        }
        Sensor::SPtr device = makeDevice(4);
        SensorPropertiesWidget view;
        view.setSensor(device);
        // A row whose edit would not be kept offers none.
        QtVariantProperty *name = variant(view, QStringLiteral("name"));
        // The name row's enabled state must equal the "committed" column, before any edit is
        // tried.
        QCOMPARE(name->isEnabled(), committed);
        name->setValue(QStringLiteral("Porch"));
        // The edit is tried even on a disabled row, and QTRY waits out the delay. The device keeps
        // Hall and no write is logged unless edits are allowed.
        QTRY_VERIFY(!view.isCommitPending());
        QCOMPARE(device->jsonKey(), committed ? QStringLiteral("Porch") : QStringLiteral("Hall"));
        QCOMPARE(writes->count, committed ? 1 : 0);
        if (!loaded) {
            // Once the settings are read, the rows take edits.
            overmind->setSettingsLoaded(true);
            emit overmind->ready();
            QVERIFY(variant(view, QStringLiteral("name"))->isEnabled());
        }
    }

    void enumerationCommitsTheDeviceValue()
    {
        Sensor::SPtr device = makeDevice(4);
        QVariantList received;
        const auto keep = [&received](const QVariant &value) { received << value; };
        // Two enumerations share the same three captions. "coded" maps positions to device codes
        // 10, 20 and 30, while "short" lists only code 7.
        addTestGroup(*device,
                     {Node::enumeration(
                          QStringLiteral("coded"), QStringLiteral("Coded"), [] { return 0; }, keep,
                          [] {
                              return QStringList{"a", "b", "c"};
                          },
                          [] {
                              return QVector<int>{10, 20, 30};
                          }),
                      Node::enumeration(
                          QStringLiteral("short"), QStringLiteral("Short"), [] { return 0; }, keep,
                          [] {
                              return QStringList{"a", "b", "c"};
                          },
                          [] { return QVector<int>{7}; })});
        SensorPropertiesWidget view;
        view.setSensor(device);
        QtProperty *coded = view.propertyForTag(QStringLiteral("coded"));
        // Picking position 2 on "coded" must deliver code 30 to the setter, not the position 2.
        constrained(coded)->setValue(coded, 2);
        QtProperty *shortList = view.propertyForTag(QStringLiteral("short"));
        // Picking position 2 on "short" goes past its single code, so its setter must not be
        // called.
        constrained(shortList)->setValue(shortList, 2);
        QTRY_VERIFY(!view.isCommitPending());
        // The second has no device value for its third caption, so nothing is sent for it.
        QCOMPARE(received, QVariantList{30});
    }

    void actionButtonsWorkWhileEditsAreHeldBack()
    {
        // Settings count as not loaded, so ordinary rows would hold edits back.
        overmind->setSettingsLoaded(false);
        Sensor::SPtr device = makeDevice(4);
        int presses = 0;
        addTestGroup(*device,
                     {Node::actionButton(QStringLiteral("act"), QStringLiteral("Act"),
                                         QStringLiteral("Go"), [&presses](const QVariant &value) {
                                             // A press delivering true adds 1; anything else would
                                             // add 100, so a total of 1 proves exactly one true
                                             // press.
                                             presses += value.toBool() ? 1 : 100;
                                         })});
        SensorPropertiesWidget view;
        view.setSensor(device);
        // The press goes straight through the button handler and must reach the node's action at
        // once, despite the held-back edits.
        view.onButtonPropertyChanged(view.propertyForTag(QStringLiteral("act")));
        QCOMPARE(presses, 1);
    }

    // A getter that makes the page show another device, or none, runs that request only
    // after the refresh that called it.
    void deviceMovedByItsOwnGetterWhileShown()
    {
        Sensor::SPtr device = makeDevice(4);
        Sensor::SPtr other = makeDevice(6, 4);
        SensorPropertiesWidget view;
        bool move = false;
        Sensor::SPtr next;
        addTestGroup(*device,
                     {Node::readOnlyString(QStringLiteral("mover"), QStringLiteral("Mover"), [&] {
                         if (move)
                             view.setSensor(next);
                         return QVariant(QStringLiteral("x"));
                     })});
        view.setSensor(device);
        QtProperty *rssi = view.propertyForTag(QStringLiteral("rssi"));
        move = true;
        next = nullptr;
        // The refresh runs the getter, which asks for null. Right after, the view must still show
        // the device with the same rssi row object, so the rows were not rebuilt in the middle of
        // the refresh.
        view.updateProperties();
        QCOMPARE(view.sensor(), device);
        QVERIFY(view.propertyForTag(QStringLiteral("rssi")) == rssi);
        // The deferred request then takes effect, leaving the view with no device.
        QTRY_VERIFY(!view.sensor());

        move = false;
        view.setSensor(device);
        move = true;
        next = other;
        const s_SensorIntData status = device->status();
        // A status update also refreshes the rows, so it triggers the getter; the view later moves
        // to the other device, whose rows have no mover.
        device->updateStatus(&status);
        QTRY_COMPARE(view.sensor(), other);
        QVERIFY(view.propertyForTag(QStringLiteral("mover")) == nullptr);
        // A direct request after a deferred one wins.
        move = false;
        view.setSensor(device);
        move = true;
        next = nullptr;
        // A refresh queues a request for null, then a direct setSensor(other) follows. After
        // processing events the view must still show other, so the queued request was dropped.
        view.updateProperties();
        view.setSensor(other);
        QCoreApplication::processEvents();
        QCOMPARE(view.sensor(), other);
    }

    void expandedStateAndColoursPersist()
    {
        // Built with the case open, so Hull_status has an alarm reading to colour.
        Sensor::SPtr device = makeDevice(4, 3, SensorFlag::CaseOpen);
        Sensor::SPtr other = makeDevice(6, 4);
        SensorPropertiesWidget view;
        view.setSensor(device);
        // As the page does on a selection: the status refresh paints the colours.
        s_SensorIntData status = device->status();
        // The status refresh paints the colours, as a selection on the page would.
        device->updateStatus(&status);
        QtTreePropertyBrowser *browser = view.browser();
        QtBrowserItem *main = browser->topLevelItem(view.propertyForTag(QStringLiteral("main")));
        // The main group opens expanded, and the open case paints Hull_status in the alarm colour.
        QVERIFY(browser->isExpanded(main));
        QCOMPARE(browser->backgroundColor(itemOf(view, QStringLiteral("Hull_status"))),
                 QColor(SensorValueRoutines::AlarmColour));
        // Collapsing main must survive a switch to another device and back, and a reloadProperties
        // signal, while the colour is kept.
        browser->setExpanded(main, false);
        view.setSensor(other);
        view.setSensor(device);
        main = browser->topLevelItem(view.propertyForTag(QStringLiteral("main")));
        QVERIFY(!browser->isExpanded(main));
        QCOMPARE(browser->backgroundColor(itemOf(view, QStringLiteral("Hull_status"))),
                 QColor(SensorValueRoutines::AlarmColour));
        emit device->reloadProperties();
        main = browser->topLevelItem(view.propertyForTag(QStringLiteral("main")));
        QVERIFY(!browser->isExpanded(main));

        // Out of touch the colours stay as last shown.
        status.flags = SensorFlag::Lost;
        device->updateStatus(&status);
        QCOMPARE(browser->backgroundColor(itemOf(view, QStringLiteral("Hull_status"))),
                 QColor(SensorValueRoutines::AlarmColour));
        // A disabled row loses its colour.
        status.flags = SensorFlag::CaseOpen;
        // Disabling the node, then sending a case-open status again, must clear the row's colour
        // to transparent even though the alarm holds.
        node(*device, QStringLiteral("Hull_status"))->enabled = 0;
        device->updateStatus(&status);
        QCOMPARE(browser->backgroundColor(itemOf(view, QStringLiteral("Hull_status"))),
                 QColor(Qt::transparent));
    }

    // What the device holds is what a row shows: a number beyond the row's limits, a code no
    // entry of the list stands for, a position past the captions. Showing and refreshing
    // write nothing, and an unknown code is never offered for picking.
    void storedValuesShowAsTheyAre_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("shown");
        // Integer rows use the limits 51..85 set below: 90 and 40 lie outside them, 70 inside.
        // Enumeration rows use captions a, b and c for codes 0, 1 and 2.
        QTest::newRow("number above the limits") << int(Node::Integer) << 90 << "90";
        QTest::newRow("number below the limits") << int(Node::Integer) << 40 << "40";
        QTest::newRow("number within the limits") << int(Node::Integer) << 70 << "70";
        // A stored code 7 that the list lacks, and a plain position 5 past the three captions,
        // must both show the UnknownCode caption for that number.
        QTest::newRow("code the list lacks")
            << int(Node::Enumeration) << Node::unlistedPosition(7) << UnknownCode::caption(7);
        QTest::newRow("position past the captions")
            << int(Node::Enumeration) << 5 << UnknownCode::caption(5);
        QTest::newRow("listed code") << int(Node::Enumeration) << 1 << "b";
    }
    void storedValuesShowAsTheyAre()
    {
        QFETCH(int, kind);
        QFETCH(int, stored);
        QFETCH(QString, shown);
        Sensor::SPtr device = makeDevice(4);
        int written = 0;
        const auto count = [&written](const QVariant &) { ++written; };
        // The getter reads stored by reference, so the test can change the device's value later
        // and refresh.
        const auto getter = [&stored] { return QVariant(stored); };
        addTestGroup(*device,
                     {kind == Node::Integer
                          ? Node::integer(QStringLiteral("row"), QStringLiteral("Row"), QString(),
                                          getter, count, 51, 85)
                          : Node::enumeration(
                                QStringLiteral("row"), QStringLiteral("Row"), getter, count,
                                [] {
                                    return QStringList{"a", "b", "c"};
                                },
                                [] {
                                    return QVector<int>{0, 1, 2};
                                })});
        SensorPropertiesWidget view;
        view.setSensor(device);
        QtProperty *row = view.propertyForTag(QStringLiteral("row"));
        QCOMPARE(row->valueText(), shown);
        // A second refresh must show the same text, since the first display did not narrow or
        // clamp the stored value.
        view.updateProperties();
        QCOMPARE(row->valueText(), shown);
        if (kind == Node::Integer) {
            // The editor takes the stored value, and narrows back once the device is inside.
            QtVariantProperty *number = variant(view, QStringLiteral("row"));
            // The editor widens to take the stored value. For 90 the limits become 51..90; for 40
            // they become 40..85; for 70 they stay 51..85.
            QCOMPARE(attributeOf(number, QStringLiteral("minimum")).toInt(), qMin(51, stored));
            QCOMPARE(attributeOf(number, QStringLiteral("maximum")).toInt(), qMax(85, stored));
            // With 60 inside the limits, a refresh narrows the editor back to 51..85.
            stored = 60;
            view.updateProperties();
            QCOMPARE(row->valueText(), QStringLiteral("60"));
            QCOMPARE(attributeOf(number, QStringLiteral("minimum")).toInt(), 51);
            QCOMPARE(attributeOf(number, QStringLiteral("maximum")).toInt(), 85);
        } else {
            // Only the three listed positions are offered for picking; an unknown code shown in
            // the row is never one of them.
            QCOMPARE(constrained(row)->shownIndexes(row), (QVector<int>{0, 1, 2}));
        }
        // Showing and refreshing scheduled no commit, called no setter, and logged no write.
        QVERIFY(!view.isCommitPending());
        QCOMPARE(written, 0);
        QCOMPARE(writes->count, 0);
    }

    // Limits from the device narrow the rows' editors; a stored value outside them is shown
    // as it is, and a refresh of the limits is never taken for an edit.
    void thresholdLimitsFollowTheDevice()
    {
        // A type without climate groups of its own, so the stand-in rows are the only ones.
        Sensor::SPtr device = makeDevice(4);
        // Both threshold rows read 50 and allow 0..100 until the device sends ranges.
        const auto fifty = [] { return QVariant(50); };
        int written = 0;
        const auto count = [&written](const QVariant &) { ++written; };
        addTestGroup(*device, {Node::integer(QStringLiteral("min_humidity_threshold"), "Min",
                                             QString(), fifty, count, 0, 100),
                               Node::integer(QStringLiteral("max_humidity_threshold"), "Max",
                                             QString(), fifty, count, 0, 100)});
        SensorPropertiesWidget view;
        view.setSensor(device);
        QtVariantProperty *lower = variant(view, QStringLiteral("min_humidity_threshold"));
        QtVariantProperty *upper = variant(view, QStringLiteral("max_humidity_threshold"));
        const auto limits = [](QtVariantProperty *row) {
            return QPair<int, int>(attributeOf(row, QStringLiteral("minimum")).toInt(),
                                   attributeOf(row, QStringLiteral("maximum")).toInt());
        };
        // For the humidity group with 20 and 70, the lower row's maximum becomes 70 and the upper
        // row's minimum becomes 20; the outer ends stay 0 and 100.
        emit device->rangesUpdated(20, 70, QStringLiteral("vti_humidity_group"));
        QCOMPARE(limits(lower), qMakePair(0, 70));
        QCOMPARE(limits(upper), qMakePair(20, 100));
        // A range for the temperature group leaves the humidity rows untouched.
        emit device->rangesUpdated(50, 60, QStringLiteral("vti_temperature_group"));
        QCOMPARE(limits(lower), qMakePair(0, 70));
        // Narrower than what the device holds: both rows keep showing 50.
        emit device->rangesUpdated(60, 40, QStringLiteral("vti_humidity_group"));
        QCOMPARE(lower->value().toInt(), 50);
        QCOMPARE(upper->value().toInt(), 50);
        QCOMPARE(limits(lower), qMakePair(0, 50));
        QCOMPARE(limits(upper), qMakePair(50, 100));
        // Nothing waits for a commit, so nothing will be written.
        QVERIFY(!view.isCommitPending());
        QCOMPARE(written, 0);
    }

    // A name is whole where the list has the room for it (two thirds of its width), and the
    // values keep the rest however long the names are.
    void namesHoldTheirCaptions_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("width");
        QTest::newRow("contact, laptop list") << 4 << 520;
        QTest::newRow("contact, desktop list") << 4 << 900;
        QTest::newRow("contact, narrow list") << 4 << 300;
        QTest::newRow("relay, laptop list") << 14 << 520;
        QTest::newRow("socket, laptop list") << 57 << 520;
        // Names needing more than two thirds beside short values.
        QTest::newRow("shift detector, desktop list") << 16 << 560;
    }
    void namesHoldTheirCaptions()
    {
        QFETCH(int, type);
        QFETCH(int, width);
        // The test requires the RussianScreen object to be loaded before any view is built.
        RussianScreen russian;
        QVERIFY(russian.isLoaded());
        Sensor::SPtr device = makeDevice(type);
        SensorPropertiesWidget view;
        // The view is sized to the row's width and exposed before measuring, because column widths
        // depend on the laid-out viewport.
        view.resize(width, 640);
        view.setSensor(device);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto *tree = view.findChild<QTreeView *>();
        QVERIFY(tree);
        tree->expandAll();
        QCoreApplication::processEvents();
        const int names = tree->header()->sectionSize(0);
        const int values = tree->header()->sectionSize(1);
        // The room the first two columns share: the viewport width minus the third section.
        const int shown = tree->viewport()->width() - tree->header()->sectionSize(2);
        QStyleOptionViewItem option;
        option.initFrom(tree);
        // What each column's texts need; a value also needs room for an editor's button.
        QVector<int> needs;
        // Walks every row recursively and pushes two numbers per row. The first is the name's
        // need: the indent, plus the header offset, plus the delegate's width hint. The second is
        // the value's width hint, negated so the two kinds stay apart in one list.
        std::function<void(const QModelIndex &)> measure = [&](const QModelIndex &parent) {
            for (int row = 0; row < tree->model()->rowCount(parent); ++row) {
                const QModelIndex name = tree->model()->index(row, 0, parent);
                const QModelIndex value = name.sibling(row, 1);
                needs << tree->visualRect(name).left() + tree->header()->offset() +
                             tree->itemDelegate(name)->sizeHint(option, name).width();
                needs << -tree->itemDelegate(value)->sizeHint(option, value).width();
                measure(name);
            }
        };
        measure({});
        int valuesNeed = 0;
        for (int need : needs)
            valuesNeed = qMax(valuesNeed, -need);
        valuesNeed += tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree);
        // The values keep what they need, or a third of the list when they need more.
        const int valuesKept = qMin(valuesNeed, shown / 3);
        // Allows one pixel of rounding below the kept width.
        QVERIFY2(values >= valuesKept - 1,
                 qPrintable(QStringLiteral("%1 of %2").arg(values).arg(valuesKept)));
        // A name is cut only where it would leave the values less than that.
        QStringList cut;
        // Even entries are name needs. A name counts as wrongly cut only if the values could give
        // up the missing width and still keep valuesKept. For example, with names 300, needed 340,
        // values 260 and kept 200: 260 - 40 = 220, which is at least 200, so it is reported.
        for (int at = 0; at < needs.size(); at += 2) {
            const int needed = needs.at(at);
            if (needed > names && values - (needed - names) >= valuesKept)
                cut << QStringLiteral("name %1 needs %2, has %3; values %4, keep %5")
                           .arg(at / 2)
                           .arg(needed)
                           .arg(names)
                           .arg(values)
                           .arg(valuesKept);
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    }

    // Pictures for a reviewer, one per power form.
    void screenshotsOfEachPowerForm_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<quint32>("flags");
        QTest::addColumn<int>("millivolts");
        // One case per power form. Each sets a type, report flags and a supply voltage chosen to
        // drive that form's power rows.
        QTest::newRow("default") << 2 << quint32(SensorFlag::ReserveFailed | SensorFlag::CaseOpen)
                                 << 3300;
        QTest::newRow("keyfob") << 11 << 0u << 2050;
        QTest::newRow("relay-module") << 14 << 0u << 3300;
        QTest::newRow("mains-relay") << 15 << quint32(SensorFlag::MainFailed) << 3300;
        QTest::newRow("accumulator") << 49 << 0u << 3300;
        QTest::newRow("repeater") << 30 << 0u << 2000;
    }
    void screenshotsOfEachPowerForm()
    {
        QFETCH(int, type);
        QFETCH(quint32, flags);
        QFETCH(int, millivolts);
        Sensor::SPtr device = makeDevice(type, 3, flags, quint16(millivolts));
        SensorPropertiesWidget view;
        view.resize(420, 640);
        view.setSensor(device);
        const s_SensorIntData status = device->status();
        // A status refresh before showing, so colours and readings are painted in the picture.
        device->updateStatus(&status);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QString path = QDir(QCoreApplication::applicationDirPath())
                                 .filePath(QStringLiteral("property-view-%1.png")
                                               .arg(QString::fromLatin1(QTest::currentDataTag())));
        // Any old file with this name is removed first, so a failed save cannot leave a stale
        // picture behind for that data tag.
        QFile::remove(path);
        // The picture goes next to the test binary, named after the data tag.
        QVERIFY(view.grab().save(path, "PNG"));
    }
};

QTEST_MAIN(TestSensorPropertiesWidget)
#include "test_sensor_properties_widget.moc"
