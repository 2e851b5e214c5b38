/*
 * Qt widget tests that drive a simulated radio device through the sensor properties view and check
 * the bytes the device receives. Each test builds a Session, which logs in and loads, then picks a
 * valve controller, pulse counter or other device by partition and id to get its
 * SensorPropertiesWidget. The test acts through button properties, in-place editors and the modal
 * windows those open, and then compares the device's stored records and the payloads it received
 * per operation code. Modal windows are answered by the `boxes` recorder's reply lambda. init
 * gives every test fresh intervals, cleared settings and a new recorder, and cleanup drops the
 * recorder and any clock override.
 */
#include "app/Intervals.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/Ui_MainWindow.h"
#include "link/Crc.h"
#include "link/ProtocolTypes.h"
#include "pages/radio/ASRCountersValues.h"
#include "pages/radio/KPCountersValues.h"
#include "pages/radio/PartitionCommandLinkButton.h"
#include "pages/radio/PartitionWidget.h"
#include "pages/radio/SelectRetranslator.h"
#include "pages/radio/SensorItemModel.h"
#include "pages/radio/SensorListView.h"
#include "pages/radio/SensorPropertiesWidget.h"
#include "pages/radio/SetKPValvesServiceTime.h"
#include "pages/radio/SubscriptionDZtoKPWidget.h"
#include "propertyeditor/QtTreePropertyBrowser.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"
#include "sim/SimCountersValve.h"
#include "sim/SimRadioConfiguration.h"
#include "sim/SimRadioStates.h"
#include "support/ModalRecorder.h"
#include "support/RadioSession.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QTreeWidget>
#include <cstring>
#include <memory>

namespace {
// Milliseconds that moveSerial2 waits for the view to take up a record the simulated device
// pushes.
constexpr int DeviceTimeout = 60000;
// Operation code of a sensor record write; payloadsOf(OpWriteSensor, id) collects those sent to
// one device, and operations() reports it as 0x6E.
constexpr quint8 OpWriteSensor = 0x6E;
// Partition numbers handed to pickDevice to reach the valve controller and the pulse counter.
constexpr int ValvePartition = 7;
constexpr int CounterPartition = 5;

void saveScreenshot(QWidget *widget, const QString &name)
{
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    // An older image is removed first, so a failed grab cannot leave a stale file behind under the
    // same name.
    QFile::remove(path);
    // QVERIFY inside a void helper returns only from the helper; the calling test still runs on,
    // but is marked failed.
    QVERIFY(widget->grab().save(path, "PNG"));
}

struct Session : RadioSession
{
    // Session adds to RadioSession only the filtered view of the operations the device received.
    Session() : RadioSession(true) {}

    // Operations in the order the device received them, login and keep-alives aside.
    QList<quint8> operations()
    {
        // Only the first byte of each command is kept. Empty commands are skipped, because at(0)
        // on them would read past the end. Dropping login and logout-extension commands keeps
        // order checks like operations().mid(0, 2) about the test's own actions.
        QList<quint8> found;
        for (const QByteArray &command : device().commands())
            if (!command.isEmpty() && quint8(command.at(0)) != _UsbLogin &&
                quint8(command.at(0)) != _SendRequestExtendLogout)
                found << quint8(command.at(0));
        return found;
    }
};

QString valueOf(SensorPropertiesWidget *view, const QString &tag)
{
    // A tag the view lacks yields an empty string, so a comparison fails instead of dereferencing
    // null.
    QtProperty *property = view->propertyForTag(tag);
    return property ? property->valueText() : QString();
}

// Both inputs tag their impulse row "counter", so the row is found under its input's group.
QString inputCounter(SensorPropertiesWidget *view, int input)
{
    // Returns an empty string when input `input` has no group or its group has no row named by the
    // translated "Impulses".
    QtProperty *group = view->propertyForTag(QStringLiteral("ASR_input_%1").arg(input));
    if (!group)
        return QString();
    for (QtProperty *row : group->subProperties())
        if (row->propertyName() == Sensor::tr("Impulses"))
            return row->valueText();
    return QString();
}

void press(SensorPropertiesWidget *view, const QString &tag)
{
    // The tag is the failure message, so a missing button names itself in the test log.
    QtProperty *property = view->propertyForTag(tag);
    QVERIFY2(property, qPrintable(tag));
    // Calls the view's button handler directly, the same path a click on the property's button
    // takes.
    view->onButtonPropertyChanged(property);
}

QWidget *visibleTopLevel(const QString &name)
{
    // The first visible top-level widget with that object name wins. A window that has been closed
    // but not yet deleted is hidden, so it does not count.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name && widget->isVisible())
            return widget;
    return nullptr;
}

// The device's whole tree in a view of its own, large enough to read.
void saveTree(const Sensor::SPtr &device, const QString &name)
{
    // A separate view of the same sensor, so the screenshot does not depend on the size of the
    // test's main window.
    SensorPropertiesWidget view;
    view.setSensor(device);
    view.resize(560, 1200);
    view.show();
    // Lets layout and painting happen before grab() renders the widget.
    QTest::qWait(50);
    saveScreenshot(&view, name);
}

QWidget *openEditor(SensorPropertiesWidget *view, const QString &tag)
{
    // Returns null when the tag, its tree row or an opened editor is missing, so callers see the
    // failure through qobject_cast and QVERIFY.
    QtProperty *property = view->propertyForTag(tag);
    if (!property)
        return nullptr;
    QTreeWidget *tree = view->browser()->findChild<QTreeWidget *>();
    QTreeWidgetItem *row = nullptr;
    // Rows are matched by their visible property name, and the first match in tree order is taken;
    // two rows with the same name would always open the upper one.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == property->propertyName()) {
            row = *it;
            break;
        }
    if (!row)
        return nullptr;
    // The row is scrolled into view first, because visualItemRect gives an empty rect for rows
    // outside the viewport and the click would miss.
    tree->scrollToItem(row);
    const QRect cell = tree->visualItemRect(row);
    // Five pixels inside column 1, the value column, where a click starts the delegate's editor
    // rather than selecting the name.
    const int valueX = tree->header()->sectionViewportPosition(1) + 5;
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(valueX, cell.center().y()));
    // The editor the click created is a direct child of the viewport; the first visible one is
    // returned.
    for (QWidget *editor :
         tree->viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (editor->isVisible())
            return editor;
    return nullptr;
}

// Texts of the tree as the running program shows them.
QString sensorText(const char *text, const char *disambiguation)
{
    // The "Sensor" context and its disambiguation pick the same translation the tree uses, so
    // comparisons hold whatever language is loaded.
    return QCoreApplication::translate("Sensor", text, disambiguation);
}

// Where the box's arrow button `part` is clicked.
QPoint arrowOf(QDoubleSpinBox *box, QStyle::SubControl part)
{
    // The option is filled as the box paints itself, and the style is asked where the up or down
    // button lies.
    QStyleOptionSpinBox option;
    option.initFrom(box);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    option.buttonSymbols = box->buttonSymbols();
    // Both steps are marked enabled so that the style lays out both buttons even when the value
    // sits at a bound.
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return box->style()->subControlRect(QStyle::CC_SpinBox, &option, part, box).center();
}

// The reading changed and brought back to the one shown, by "keys" (Up, then Down), by the
// box's "arrows", or "retyped" as shown; each key or click in its own turn of the event loop,
// as a user's come.
void changeAndBack(QDoubleSpinBox *box, const QString &way)
{
    box->setFocus(Qt::TabFocusReason);
    // "retyped": Ctrl+A selects the whole text, then each character shown is typed again, ending
    // on the same text.
    if (way == QLatin1String("retyped")) {
        const QString shown = box->text();
        // The events of each key are processed before the next one, as they would be between a
        // user's keystrokes.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        for (const QChar digit : shown) {
            QTest::keyClick(box, digit.toLatin1());
            QCoreApplication::processEvents();
        }
        return;
    }
    // Up, then Down. The net change is zero only when Up is not held back by the box's maximum.
    for (const QStyle::SubControl step : {QStyle::SC_SpinBoxUp, QStyle::SC_SpinBoxDown}) {
        if (way == QLatin1String("arrows"))
            QTest::mouseClick(box, Qt::LeftButton, {}, arrowOf(box, step));
        else
            QTest::keyClick(box, step == QStyle::SC_SpinBoxUp ? Qt::Key_Up : Qt::Key_Down);
        QCoreApplication::processEvents();
    }
}

void verifySealed(const QByteArray &record)
{
    // A sealed record is 512 bytes: 508 bytes of data, then a CRC-32 of those bytes in the last
    // four. The memcpy reads that CRC in host byte order.
    QCOMPARE(record.size(), 512);
    quint32 crc = 0;
    std::memcpy(&crc, record.constData() + 508, 4);
    QCOMPARE(crc, crc32Stm(record.constData(), 508));
}
} // namespace

// The recorder in `boxes` answers modal requests through its reply lambda, which returns the
// result code. It also counts requests by kind, which lets a test see whether a warning or dialog
// was asked.
class TestCounterValveDevice : public QObject
{
    Q_OBJECT
    std::unique_ptr<ModalRecorder> boxes;

private slots:
    void init()
    {
        // Intervals are global, so each test sets them again. Without this, a value changed in one
        // test would carry over into the next.
        Intervals::keepAliveMs = 600000;
        Intervals::loaderWatchdogMs = 180000;
        // Stored settings are cleared before every test, so nothing a previous run saved changes
        // what the windows show.
        QSettings(QStringLiteral("Ardanet"), QStringLiteral("Velmis")).clear();
        // A fresh recorder per test, so its counts and reply start empty.
        boxes = std::make_unique<ModalRecorder>();
    }

    void cleanup()
    {
        boxes.reset();
        // The valve test sets its own clock for the service-time window; the null clock is
        // restored here, even when that test stops early.
        SetKPValvesServiceTime::setClock(nullptr);
    }

    void valveControllerThroughTheView()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        const quint16 id = SimCountersValve::ValveId;
        SensorPropertiesWidget *view = session.pickDevice(ValvePartition, id);
        QVERIFY(view);
        // The valve starts open, so its action button offers Close.
        QCOMPARE(view->propertyForTag("actionValve1")->buttonText(),
                 sensorText("Close", "KPButtons"));
        // Only the hours and minutes are compared, the first five characters of the shown service
        // time.
        QCOMPARE(valueOf(view, "serviceTime").left(5), QString("03:00"));
        QCOMPARE(valueOf(view, "serialCntr1"), QString("0000001234567"));
        saveTree(view->sensor(), QStringLiteral("valve-controller-view.png"));
        // Commands from login and loading are dropped, so each count below covers only the step
        // that follows.
        session.device().clearCommands();

        // An edit sends one record holding the field.
        auto *combo = qobject_cast<QComboBox *>(openEditor(view, "dzLoopBreakControl"));
        QVERIFY(combo);
        combo->setCurrentIndex(0);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so it is emitted
        // here by hand after the index is set.
        emit combo->activated(0); // picked from the open list
        // Byte 146 of the written record carries the chosen index 0, and the device then holds
        // exactly the record that was written.
        QTRY_COMPARE(session.payloadsOf(OpWriteSensor, id).size(), 1);
        QCOMPARE(int(session.payloadsOf(OpWriteSensor, id).first().at(146)), 0);
        QTRY_COMPARE(session.device().record(0x24, id),
                     session.payloadsOf(OpWriteSensor, id).first());

        // The meter type chosen, there and back: the meter state rows, which mean something
        // only for NAMUR meters, follow it as it is written.
        const int heldType = quint8(session.device().record(0x24, id).at(144));
        for (const int type : {heldType == 2 ? 1 : 2, heldType == 2 ? 2 : 1}) {
            // Waits until the previous write has finished before commands are cleared, so the
            // count of one write belongs to this pass.
            QTRY_VERIFY(!view->isCommitPending());
            session.device().clearCommands();
            auto *types = qobject_cast<QComboBox *>(openEditor(view, "WaterCountersType"));
            QVERIFY(types);
            types->setCurrentIndex(type - 1);
            emit types->activated(type - 1);
            QTRY_COMPARE(session.payloadsOf(OpWriteSensor, id).size(), 1);
            QCOMPARE(int(session.payloadsOf(OpWriteSensor, id).first().at(144)), type);
            // The meter state rows are enabled only while type 2 is the one written.
            for (const char *tag : {"WaterCounter1State", "WaterCounter2State"})
                QVERIFY2(view->propertyForTag(tag)->isEnabled() == (type == 2), tag);
        }

        // The valve closes through "Closing"; the button follows the pushed states.
        session.device().clearCommands();
        press(view, "actionValve1");
        QTRY_COMPARE(session.payloadsOf(0xD9, id).size(), 1);
        // The close command is eight zero bytes; the view then shows Closed, and the button offers
        // Open.
        QCOMPARE(session.payloadsOf(0xD9, id).first(), QByteArray::fromHex("0000000000000000"));
        QTRY_COMPARE(valueOf(view, "Valve1State"), sensorText("Closed", "KPValveState"));
        QTRY_COMPARE(view->propertyForTag("actionValve1")->buttonText(),
                     sensorText("Open", "KPButtons"));

        // Counter values: serials first, then the volumes.
        session.device().clearCommands();
        // Message boxes are answered Ok. The counters dialog gets counter 1 set to 2 m³ and serial
        // 2 set to "42", and is accepted with 1, the value of QDialog::Accepted.
        boxes->reply = [](const ModalAnswerer::Request &request) {
            if (request.kind != "dialog")
                return int(QMessageBox::Ok);
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == "KPCountersValues") {
                    w->findChild<QDoubleSpinBox *>("sbValue1")->setValue(2.0);
                    w->findChild<QLineEdit *>("leSerial2")->setText("42");
                    w->show();
                    saveScreenshot(w, QStringLiteral("valve-counters-simulated.png"));
                    w->hide();
                }
            return 1;
        };
        press(view, "setKpCounter");
        QTRY_COMPARE(session.payloadsOf(0xD8, id).size(), 1);
        // The serials record goes out before the counts, so 0x6E comes first and 0xD8 second.
        QCOMPARE(session.operations().mid(0, 2), (QList<quint8>{0x6E, 0xD8}));
        const QByteArray serials = session.payloadsOf(OpWriteSensor, id).first();
        verifySealed(serials);
        // Serial 2 is the 8 little-endian bytes at offset 160, and 0x2a is the 42 typed. In the
        // counts below, 0xc8 = 200 impulses: 2 m³ is 2000 litres, and 2000 / 10 = 200.
        QCOMPARE(serials.mid(160, 8), QByteArray::fromHex("2a00000000000000"));
        // 2 m³ at 10 litres per impulse, and the device reads back the 2 m³ set
        QCOMPARE(session.payloadsOf(0xD8, id).first(),
                 QByteArray::fromHex("c8000000af0a00000000000000000000"));
        // Shown with three decimals in the current locale, e.g. "2.000" where the decimal
        // separator is a point.
        QTRY_COMPARE(valueOf(view, "waterCounter1Imp").left(5), QLocale().toString(2.0, 'f', 3));

        // Subscription: every offered detector as the window leaves it.
        session.device().clearCommands();
        press(view, "control_dz");
        QWidget *subscription = nullptr;
        // The window is polled until it is visible, because it opens after press() returns.
        QTRY_VERIFY((subscription = visibleTopLevel("SubscriptionDZtoKPWidget")));
        saveScreenshot(subscription, QStringLiteral("valve-subscription-simulated.png"));
        auto *window = qobject_cast<SubscriptionDZtoKPWidget *>(subscription);
        QVERIFY(window && !window->boxes().isEmpty());
        // The first offered detector starts checked; it is unchecked, then Ok is clicked.
        QVERIFY(window->boxes().first()->isChecked());
        window->boxes().first()->setChecked(false);
        QTest::mouseClick(window->findChild<QPushButton *>("pbOk"), Qt::LeftButton);
        QTRY_COMPARE(session.payloadsOf(OpWriteSensor, id).size(), 1);
        const QByteArray subscribed = session.payloadsOf(OpWriteSensor, id).first();
        verifySealed(subscribed);
        // The subscriptions are a bitmask starting at byte 120, and the first box maps to bit 3.
        // With integer division 3 / 8 is 0, so the test reads byte 120 and masks 1 << 3.
        QCOMPARE(quint8(subscribed.at(120 + 3 / 8)) & (1u << 3), 0u);

        // Service time, on a clock of the test's own.
        session.device().clearCommands();
        // A fixed clock makes the window's starting time, and the check against the device's
        // clock, the same on every run.
        SetKPValvesServiceTime::setClock([] { return QDateTime(QDate(2026, 3, 1), QTime(10, 0)); });
        press(view, "setServiceTime");
        QWidget *service = nullptr;
        QTRY_VERIFY((service = visibleTopLevel("SetKPValvesServiceTime")));
        saveScreenshot(service, QStringLiteral("valve-service-time-simulated.png"));
        service->findChild<QDateTimeEdit *>("dateTimeEdit")
            ->setDateTime(QDateTime(QDate(2026, 3, 3), QTime(14, 30)));
        // The service time chosen is written into the four bytes at offset 136 of the record.
        QTest::mouseClick(service->findChild<QPushButton *>("pbApply"), Qt::LeftButton);
        QTRY_COMPARE(session.payloadsOf(OpWriteSensor, id).size(), 1);
        QCOMPARE(session.payloadsOf(OpWriteSensor, id).first().mid(136, 4),
                 QByteArray::fromHex("66030300"));
        // 0x10 in the operations shows the device clock was read before the window acted.
        QVERIFY(session.operations().contains(0x10)); // the clock was asked first
        QCOMPARE(boxes->count("warning"), 0);         // and agrees with this computer's

        // Viewing mode: no action sends or opens anything.
        session.overmind()->setViewingMode(true);
        // The dialog count is kept as a baseline, because earlier steps of this test already asked
        // dialogs.
        session.device().clearCommands();
        const int asked = boxes->count("dialog");
        for (const char *tag : {"actionValve1", "actionValve2", "disableAlarm", "setKpCounter",
                                "control_dz", "setServiceTime", "setStateToValve1",
                                "setKpControlCntr1", "setKpControlSens2", "disableLeakageControl"})
            press(view, tag);
        // The actions are given 200 ms; in that time no valve, count or record command may go, no
        // dialog may be asked, and neither window may open.
        QTest::qWait(200);
        QCOMPARE(session.operations().count(0xD9) + session.operations().count(0xD8) +
                     session.operations().count(0x6E),
                 0);
        QCOMPARE(boxes->count("dialog"), asked);
        QVERIFY(!visibleTopLevel("SubscriptionDZtoKPWidget"));
        QVERIFY(!visibleTopLevel("SetKPValvesServiceTime"));
        // Viewing mode is switched off again so that the session's shared state is not left
        // changed.
        session.overmind()->setViewingMode(false);
    }

    // The counters window's Ok, by a click or by Return: a reading the user typed goes in
    // whole impulses, one left goes as the count nearest to the litres the device holds, and
    // with no reading typed no counts go at all, so the meters keep their volumes; nor do they
    // for a reading changed and brought back to the one shown. A serial goes as the window
    // shows it at Ok either way.
    void valveCountersOk_data()
    {
        // Negative typed1 means counter 1 is left as shown; "none" means no 0xD8 counts are
        // expected at all.
        QTest::addColumn<double>("typed1");     // m³; below 0 when left
        QTest::addColumn<QString>("serial2");   // empty when left
        QTest::addColumn<bool>("byReturn");     // Ok by Return on the window, else a click
        QTest::addColumn<QByteArray>("counts"); // sent; empty when none go
        QTest::addColumn<quint64>("litres1");   // as the device holds them then
        QTest::addColumn<quint64>("litres2");
        QTest::addColumn<QList<int>>("heldWords"); // offsets of words the device holds set
        QTest::addColumn<QString>("backBy");       // counter 1 changed and back: see changeAndBack
        QTest::addColumn<quint64>("moved2");   // serial 2 a record brings meanwhile; 0: none comes
        QTest::addColumn<QString>("retyped2"); // typed into serial 2 after that; empty when not
        QTest::addColumn<quint64>("written2"); // serial 2 in the record written
        // Serial 2 the window shows at opening, padded to "0000007654321".
        const quint64 opening = 7654321;
        // At 10 litres per impulse the device holds 1005 and 27356 litres, neither a whole
        // number of impulses.
        const QByteArray none;
        // Counts for counter 1 typed as 1.234 m³: 1234 litres / 10 = 123.4, sent as 0x7b = 123.
        // Counter 2's held 27356 litres / 10 = 2735.6 is sent as the nearest, 0x0ab0 = 2736. The
        // device then holds 1230 and 27360 litres.
        const QByteArray typed = QByteArray::fromHex("7b000000b00a00000000000000000000");
        // Each of the three cases is run with Ok clicked and with Return pressed.
        for (const bool byReturn : {false, true}) {
            const char *way = byReturn ? "Return" : "click";
            QTest::addRow("nothing changed, %s", way)
                << -1.0 << QString() << byReturn << none << quint64(1005) << quint64(27356)
                << QList<int>() << QString() << quint64(0) << QString() << opening;
            QTest::addRow("only serial 2 typed, %s", way)
                << -1.0 << QString("42") << byReturn << none << quint64(1005) << quint64(27356)
                << QList<int>() << QString() << quint64(0) << QString() << quint64(42);
            QTest::addRow("counter 1 typed, %s", way)
                << 1.234 << QString() << byReturn << typed << quint64(1230) << quint64(27360)
                << QList<int>() << QString() << quint64(0) << QString() << opening;
        }
        // The record with the serials goes back with the words no field shows as held.
        QTest::newRow("valveCountersKeepTheReservedWords")
            << -1.0 << QString() << false << none << quint64(1005) << quint64(27356)
            << QList<int>{68, 312} << QString() << quint64(0) << QString() << opening;
        // Only the "arrows" row presses Return, so a Return that follows the arrow clicks is
        // covered too.
        for (const char *way : {"keys", "arrows", "retyped"})
            QTest::addRow("counter 1 %s back to the reading shown", way)
                << -1.0 << QString() << (way == QLatin1String("arrows")) << none << quint64(1005)
                << quint64(27356) << QList<int>() << QString::fromLatin1(way) << quint64(0)
                << QString() << opening;
        // The device's record moves serial 2 to 77 while the window is open. A serial is no
        // count: one the user touched goes as the window shows it at Ok, also when typed back
        // to the one shown at opening; one left follows the device.
        QTest::newRow("serial 2 left while the record moved")
            << -1.0 << QString() << false << none << quint64(1005) << quint64(27356) << QList<int>()
            << QString() << quint64(77) << QString() << quint64(77);
        // The typed serial wins over the device's move to 77.
        QTest::newRow("serial 2 typed, then the record moved")
            << -1.0 << QString("42") << false << none << quint64(1005) << quint64(27356)
            << QList<int>() << QString() << quint64(77) << QString() << quint64(42);
        // Typed back to the opening text after the move, it is still the user's value and goes as
        // 7654321, not 77.
        QTest::newRow("serial 2 typed back after the record moved")
            << -1.0 << QString("42") << false << none << quint64(1005) << quint64(27356)
            << QList<int>() << QString() << quint64(77) << QString("0000007654321") << opening;
    }

    void valveCountersOk()
    {
        QFETCH(double, typed1);
        QFETCH(QString, serial2);
        QFETCH(bool, byReturn);
        QFETCH(QByteArray, counts);
        QFETCH(quint64, litres1);
        QFETCH(quint64, litres2);
        QFETCH(QList<int>, heldWords);
        QFETCH(QString, backBy);
        QFETCH(quint64, moved2);
        QFETCH(QString, retyped2);
        QFETCH(quint64, written2);
        Session session;
        QVERIFY(session.logInAndLoad());
        const quint16 id = SimCountersValve::ValveId;
        SensorPropertiesWidget *view = session.pickDevice(ValvePartition, id);
        QVERIFY(view);
        // Counter n's litres sit at offset 8 * (n - 1) of the status; counter 2 is set to 27356
        // litres, not a whole number of 10-litre impulses.
        s_SensorIntData status = SimRadioStates::heldStatus(session.device(), id);
        const quint64 held2 = 27356;
        std::memcpy(reinterpret_cast<char *>(&status) + 8, &held2, sizeof(held2));
        SimRadioStates::pushStatus(session.device(), id, status);
        // Waits until the view shows the pushed 27.356, so the window opens on the new status.
        QTRY_COMPARE(valueOf(view, "waterCounter2Imp").left(6), QLocale().toString(27.356, 'f', 3));
        if (!heldWords.isEmpty()) {
            QByteArray held = session.device().record(0x24, id);
            for (const int offset : heldWords) {
                // Each marker word carries its own offset, so a word moved or zeroed in the
                // write-back no longer matches.
                const quint32 word = 0xA5C30000u + quint32(offset);
                held.replace(offset, 4, reinterpret_cast<const char *>(&word), 4);
            }
            // The record is sealed again after the edit, so its CRC matches the new bytes.
            held = SimCommunicator::sealBlock(held);
            session.device().setRecord(0x24, id, held);
            session.device().send(SimCommunicator::message(0x24, id, held));
            // Waits until the view's sensor holds the marked record before the window is opened.
            QTRY_COMPARE(view->sensor()->recordBytes(), held);
        }
        QVERIFY(session.settle());
        // The record as the device holds it when the window opens; the write is checked against
        // this copy.
        const QByteArray heldSettings = session.device().record(0x24, id);
        session.device().clearCommands();

        // Moves serial 2 in the device's record while the window is open. It returns false when
        // the view has not taken up the record within DeviceTimeout, and the reply then returns 0.
        const auto moveSerial2 = [&session, id, view](quint64 serial) {
            QByteArray held = session.device().record(0x24, id);
            held.replace(160, 8, reinterpret_cast<const char *>(&serial), 8);
            held = SimCommunicator::sealBlock(held);
            session.device().setRecord(0x24, id, held);
            session.device().send(SimCommunicator::message(0x24, id, held));
            return QTest::qWaitFor([view, held] { return view->sensor()->recordBytes() == held; },
                                   DeviceTimeout);
        };
        bool accepted = false;
        QString shownAtOk;
        QString serial2AtOk;
        boxes->reply = [&](const ModalAnswerer::Request &request) {
            KPCountersValues *window = nullptr;
            // The last KPCountersValues among the top-level widgets is used, whatever its object
            // name.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *found = qobject_cast<KPCountersValues *>(w))
                    window = found;
            if (request.kind != "dialog" || !window)
                return int(QMessageBox::Ok);
            // Key clicks need an active window. If it does not activate, the reply returns 0 and
            // `accepted` stays false, so the test fails.
            window->show();
            QApplication::setActiveWindow(window);
            if (!QTest::qWaitForWindowActive(window))
                return 0;
            // Focus, Ctrl+A over the whole text, then the new text, as a user replaces a field.
            const auto type = [](QWidget *field, const QString &text) {
                field->setFocus(Qt::TabFocusReason);
                QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(field, text);
            };
            if (typed1 >= 0)
                type(window->box(1), QLocale().toString(typed1, 'f', 3));
            if (!backBy.isEmpty())
                changeAndBack(window->box(1), backBy);
            // The reading is captured after any typing or change-and-back, before serial 2 is
            // touched.
            shownAtOk = window->box(1)->text();
            if (!serial2.isEmpty())
                type(window->serial(2), serial2);
            if (moved2 != 0 && !moveSerial2(moved2))
                return 0;
            if (!retyped2.isEmpty())
                type(window->serial(2), retyped2);
            serial2AtOk = window->serial(2)->text();
            // Return goes to the focused field when it lies inside the window, otherwise to the
            // window itself.
            if (byReturn) {
                QWidget *focused = QApplication::focusWidget();
                QTest::keyClick(focused && window->isAncestorOf(focused) ? focused : window,
                                Qt::Key_Return);
            } else {
                auto *buttons = window->findChild<QDialogButtonBox *>("buttonBox");
                QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            }
            accepted = window->result() == QDialog::Accepted;
            // The window's own close stands; a window left open is not accepted.
            return 0;
        };
        press(view, "setKpCounter");
        QVERIFY(accepted);
        // After a change and back, the box still shows 1.005: the held 1005 litres.
        if (!backBy.isEmpty())
            QCOMPARE(shownAtOk, QLocale().toString(1.005, 'f', 3));
        // A serials write is expected only when serial 2 was typed, words were marked or the
        // record moved. The eight bytes at 152 must go as held, and serial 2 at 160 must equal the
        // expected value and the text shown at Ok.
        if (!serial2.isEmpty() || !heldWords.isEmpty() || moved2 != 0) {
            QTRY_COMPARE(session.payloadsOf(OpWriteSensor, id).size(), 1);
            const QByteArray written = session.payloadsOf(OpWriteSensor, id).first();
            QCOMPARE(written.mid(152, 8), heldSettings.mid(152, 8));
            quint64 writtenSerial2 = 0;
            std::memcpy(&writtenSerial2, written.constData() + 160, sizeof(writtenSerial2));
            QCOMPARE(writtenSerial2, written2);
            QCOMPARE(serial2AtOk.toULongLong(), written2);
            // Each marked word must go back unchanged.
            for (const int offset : heldWords)
                QCOMPARE(written.mid(offset, 4).toHex(), heldSettings.mid(offset, 4).toHex());
        }
        // When counts are due, one 0xD8 is awaited first; settling twice after that lets any late
        // extra command arrive before the counts are checked.
        if (!counts.isEmpty())
            QTRY_COMPARE(session.payloadsOf(0xD8, id).size(), 1);
        // The counts follow the record's answer: once both have gone, nothing more comes.
        QVERIFY(session.settle());
        QVERIFY(session.settle());
        // value(0) gives an empty array when no counts went, which equals the empty "none" of rows
        // that send nothing.
        QCOMPARE(session.payloadsOf(0xD8, id).value(0), counts);
        QCOMPARE(session.payloadsOf(0xD8, id).size(), counts.isEmpty() ? 0 : 1);
        const auto heldLitres = [&session, id](int counter) {
            const s_SensorIntData now = SimRadioStates::heldStatus(session.device(), id);
            quint64 litres = 0;
            // Same layout as the status edit above: 8 bytes of litres per counter, counter 1
            // first.
            std::memcpy(&litres, reinterpret_cast<const char *>(&now) + 8 * (counter - 1),
                        sizeof(litres));
            return litres;
        };
        QTRY_COMPARE(heldLitres(1), litres1);
        QCOMPARE(heldLitres(2), litres2);
        // Five characters fit "1.005" and six fit "27.356", the readings the view shows once the
        // device holds the expected litres.
        QTRY_COMPARE(valueOf(view, "waterCounter1Imp").left(5),
                     QLocale().toString(litres1 / 1000.0, 'f', 3));
        QTRY_COMPARE(valueOf(view, "waterCounter2Imp").left(6),
                     QLocale().toString(litres2 / 1000.0, 'f', 3));
    }

    // The pulse counter's window left with Ok while counter 1 counted on since its last
    // report: a reading typed goes with the other counts as the window shows them; with
    // nothing typed, or the reading brought back to the one shown, no counts go, so the meter
    // keeps what it counted.
    void pulseCountersOk_data()
    {
        QTest::addColumn<double>("typed1");  // m³; below 0 when left
        QTest::addColumn<quint32>("sent1");  // the count sent for it
        QTest::addColumn<quint32>("held1");  // as the device holds it then
        QTest::addColumn<QString>("backBy"); // counter 1 changed and back: see changeAndBack
        QTest::addColumn<bool>("byReturn");  // Ok by Return on the box, else a click
        // At 10 litres per impulse: reported 12345, counted on to 12400.
        QTest::newRow("pulseCounterOkWithNothingTyped")
            << -1.0 << 0u << 12400u << QString() << false;
        // 130 m³ is 130000 litres; at 10 litres per impulse that is 13000, sent and then held.
        QTest::newRow("counter 1 typed") << 130.0 << 13000u << 13000u << QString() << false;
        // Only the "keys" row presses Return, inside the box.
        for (const char *way : {"keys", "arrows", "retyped"})
            QTest::addRow("counter 1 %s back to the reading shown", way)
                << -1.0 << 0u << 12400u << QString::fromLatin1(way)
                << (way == QLatin1String("keys"));
    }

    void pulseCountersOk()
    {
        QFETCH(double, typed1);
        QFETCH(quint32, sent1);
        QFETCH(quint32, held1);
        QFETCH(QString, backBy);
        QFETCH(bool, byReturn);
        Session session;
        QVERIFY(session.logInAndLoad());
        const quint16 id = SimCountersValve::PulseCounterId;
        SensorPropertiesWidget *view = session.pickDevice(CounterPartition, id);
        QVERIFY(view);
        // 12345 impulses reported for input 1; at 10 litres each, the counters window shows
        // 123.450 m³.
        QCOMPARE(inputCounter(view, 1), QLocale().toString(12345));
        QVERIFY(session.settle());
        // The device counts on without reporting it yet.
        s_SensorIntData status = SimRadioStates::heldStatus(session.device(), id);
        auto *statusBytes = reinterpret_cast<char *>(&status);
        // Counter 1 is a quint32 at offset 24 of the status and counter 2 at 28. It is raised to
        // 12400 in the record the device holds, but no status is pushed, so the view still shows
        // 12345.
        const quint32 counted = 12400;
        std::memcpy(statusBytes + 24, &counted, sizeof(counted));
        // The device's stored status record 0x0A takes the edited bytes, so the device holds 12400
        // while the view still shows 12345.
        session.device().setRecord(0x0A, id, QByteArray(statusBytes, int(sizeof(status))));
        session.device().clearCommands();

        bool accepted = false;
        QString shownAtOk;
        boxes->reply = [&](const ModalAnswerer::Request &request) {
            ASRCountersValues *window = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *found = qobject_cast<ASRCountersValues *>(w))
                    window = found;
            // Requests that are not this dialog, or arrive with no counters window open, are
            // answered Ok.
            if (request.kind != "dialog" || !window)
                return int(QMessageBox::Ok);
            window->show();
            QApplication::setActiveWindow(window);
            if (!QTest::qWaitForWindowActive(window))
                return 0;
            if (typed1 >= 0) {
                window->box(1)->setFocus(Qt::TabFocusReason);
                QTest::keyClick(window->box(1), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(window->box(1), QLocale().toString(typed1, 'f', 3));
            }
            if (!backBy.isEmpty())
                changeAndBack(window->box(1), backBy);
            // Captured before Ok; the change-and-back rows must still show 123.450.
            shownAtOk = window->box(1)->text();
            if (byReturn) {
                QTest::keyClick(window->box(1), Qt::Key_Return);
            } else {
                auto *buttons = window->findChild<QDialogButtonBox *>("buttonBox");
                QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            }
            accepted = window->result() == QDialog::Accepted;
            // The window's own close stands; a window left open is not accepted.
            return 0;
        };
        press(view, "setAsrCounter");
        QVERIFY(accepted);
        if (!backBy.isEmpty())
            QCOMPARE(shownAtOk, QLocale().toString(123.45, 'f', 3));
        // With a reading typed, one 0xD7 is awaited; two settles then give any extra command time
        // to arrive before the count is checked.
        if (typed1 >= 0)
            QTRY_COMPARE(session.payloadsOf(0xD7, id).size(), 1);
        QVERIFY(session.settle());
        QVERIFY(session.settle());
        QCOMPARE(session.payloadsOf(0xD7, id).size(), typed1 >= 0 ? 1 : 0);
        if (typed1 >= 0) {
            const QByteArray sent = session.payloadsOf(0xD7, id).first();
            // Sixteen bytes, a quint32 count per counter, counter 1 first.
            QCOMPARE(sent.size(), 16);
            quint32 first = 0;
            std::memcpy(&first, sent.constData(), sizeof(first));
            QCOMPARE(first, sent1);
            // Counter 2 did not count on: it goes as held.
            QCOMPARE(sent.mid(4, 4), QByteArray(statusBytes + 28, 4));
        }
        const s_SensorIntData now = SimRadioStates::heldStatus(session.device(), id);
        quint32 heldNow = 0;
        // What the device holds after Ok: 12400 when no counts went, the sent count when they did.
        std::memcpy(&heldNow, reinterpret_cast<const char *>(&now) + 24, sizeof(heldNow));
        QCOMPARE(heldNow, held1);
    }

    void pulseCounterThroughTheView()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        const quint16 id = SimCountersValve::PulseCounterId;
        SensorPropertiesWidget *view = session.pickDevice(CounterPartition, id);
        QVERIFY(view);
        QCOMPARE(inputCounter(view, 1), QLocale().toString(12345));
        QCOMPARE(inputCounter(view, 2), QLocale().toString(1001));
        saveTree(view->sensor(), QStringLiteral("pulse-counter-view.png"));
        // Two more counter kinds are captured from the model by id; neither is used afterwards.
        const PartitionModel *model = session.overmind()->partitionModel();
        saveTree(model->sensor(SimCountersValve::HighFrequencyCounterId),
                 QStringLiteral("pulse-counter-high-frequency-view.png"));
        saveTree(model->sensor(31), QStringLiteral("single-input-counter-view.png"));
        session.device().clearCommands();

        auto *combo = qobject_cast<QComboBox *>(openEditor(view, "Water_sensor_poll_period"));
        QVERIFY(combo);
        combo->setCurrentIndex(1);
        emit combo->activated(1); // picked from the open list
        QTRY_COMPARE(session.payloadsOf(OpWriteSensor, id).size(), 1);
        // Byte 136 of the written record carries the chosen poll period index 1.
        QCOMPARE(int(session.payloadsOf(OpWriteSensor, id).first().at(136)), 1);

        session.device().clearCommands();
        boxes->reply = [](const ModalAnswerer::Request &request) {
            if (request.kind != "dialog")
                return int(QMessageBox::Ok);
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == "ASRCountersValues") {
                    // weights 10 and 1; the third counter is unused and keeps its count
                    w->findChild<QDoubleSpinBox *>("sbValue1")->setValue(0.05);
                    w->findChild<QDoubleSpinBox *>("sbValue2")->setValue(0.006);
                    w->show();
                    saveScreenshot(w, QStringLiteral("pulse-counters-simulated.png"));
                    w->hide();
                }
            return 1;
        };
        press(view, "setAsrCounter");
        QTRY_COMPARE(session.payloadsOf(0xD7, id).size(), 1);
        QCOMPARE(session.payloadsOf(0xD7, id).first(),
                 QByteArray::fromHex("05000000060000000000000000000000"));
        // The view takes up the new count for input 1.
        QTRY_COMPARE(inputCounter(view, 1), QString("5"));

        // Cancel sends nothing.
        session.device().clearCommands();
        // With the reply cleared, no lambda accepts the dialog; 200 ms later no 0xD7 may have
        // gone.
        boxes->reply = nullptr;
        press(view, "setAsrCounter");
        QTest::qWait(200);
        QVERIFY(session.payloadsOf(0xD7, id).isEmpty());
    }

    void repeaterChoiceThroughTheView()
    {
        Session session;
        QVERIFY(session.logInAndLoad());
        SensorPropertiesWidget *view = session.pickDevice(1, 0);
        QVERIFY(view);
        session.device().clearCommands();
        // Three choices in turn; each must send its own 0x53 command.
        const quint16 targets[] = {255, 254, SimCountersValve::Repeater51Id};
        for (quint16 target : targets) {
            press(view, "setRetranslator");
            QWidget *found = nullptr;
            // The window is found by object name and then cast to SelectRetranslator, its class.
            QTRY_VERIFY((found = visibleTopLevel("SetRetranslatorForDeviceWidget")));
            auto *window = qobject_cast<SelectRetranslator *>(found);
            QVERIFY(window);
            if (target == SimCountersValve::Repeater51Id)
                saveScreenshot(window, QStringLiteral("repeater-selection-simulated.png"));
            // The list row is found from the target's position in the window's list of targets.
            window->list()->setCurrentRow(window->targets().indexOf(target));
            // A QPointer becomes null when the window is deleted, so the loop waits for the window
            // to be gone before it presses again.
            QPointer<QWidget> alive(window);
            QTest::mouseClick(window->findChild<QPushButton *>("pbOk"), Qt::LeftButton);
            QTRY_VERIFY(!alive);
        }
        // The first two bytes of each payload carry the chosen target, little-endian: 255 goes as
        // ff00 and 254 as fe00.
        QTRY_COMPARE(session.payloadsOf(0x53, 0).size(), 3);
        QCOMPARE(session.payloadsOf(0x53, 0).at(0).left(2), QByteArray::fromHex("ff00"));
        QCOMPARE(session.payloadsOf(0x53, 0).at(1).left(2), QByteArray::fromHex("fe00"));
        QCOMPARE(session.payloadsOf(0x53, 0).at(2).left(2), QByteArray::fromHex("5300"));
        // The device's next status names the chosen repeater as its parent.
        const PartitionModel *model = session.overmind()->partitionModel();
        // The parent row shows the display name of the chosen repeater's sensor.
        QTRY_COMPARE(valueOf(view, "parent"),
                     model->sensor(SimCountersValve::Repeater51Id)->displayName());
    }
};

// QTEST_MAIN creates the application object and runs every private slot, calling init before each
// test and cleanup after it.
QTEST_MAIN(TestCounterValveDevice)
#include "test_counter_valve_device.moc"
