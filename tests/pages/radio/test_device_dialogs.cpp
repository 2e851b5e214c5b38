/*
 * Widget tests for the radio device dialogs, run against a ControllerFixture whose communicator
 * records each command it sends. Helpers build sensor reports with a CRC that matches, pack
 * service words with the day in the high 16 bits and the minute of the day in the low 16, and read
 * bytes back from a device's settings area. Tests that need enrolled devices start an Enrolled
 * fixture, add devices and open a dialog. They drive it by mouse, keys or setters, then check the
 * device's settings bytes or the payload of the recorded command. SetKPValvesServiceTime reads a
 * replaceable clock, which tests pin to a chosen moment and cleanup clears after each test.
 */
#include "RadioLink.h"
#include "RadioReports.h"

#include "app/DeviceTypeNames.h"
#include "app/Logger.h"
#include "app/Overmind.h"
#include "link/Crc.h"
#include "pages/radio/ASRCountersValues.h"
#include "pages/radio/DeleteById.h"
#include "pages/radio/KPCountersValues.h"
#include "pages/radio/SelectRetranslator.h"
#include "pages/radio/SensorDipSettingsWidget.h"
#include "pages/radio/SensorSettingsWidget.h"
#include "pages/radio/SetKPValvesServiceTime.h"
#include "pages/radio/SubscriptionDZtoKPWidget.h"
#include "radio/PartitionModel.h"
#include "radio/Sensor.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <cstring>
#include <memory>

namespace {
// Writes a PNG of the widget next to the test executable. A QVERIFY failure inside this void
// helper records the failure and returns from the helper only, so the calling test runs on.
void saveScreenshot(QWidget *widget, const QString &name)
{
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    // The old file goes first, so a failed save cannot leave a picture from an earlier run that
    // looks current.
    QFile::remove(path);
    QVERIFY(widget->grab().save(path, "PNG"));
}

// Packs a service word with the day above bit 16 and the minute of the day below it. For example,
// day 3 at minute 870 (14:30) gives 0x00030366, which is stored little-endian as the bytes 66 03
// 03 00.
quint32 serviceWord(int day, int minute)
{
    // Neither part is masked, so a minute above 0xFFFF would spill into the day bits; the rows
    // here stay well below that.
    return quint32(day) << 16 | quint32(minute);
}

// Builds a full sensor report of the given type and name with firmware version major.minor, which
// defaults to 1.30.
s_FullSensorData report(int type, QByteArray name, int major = 1, int minor = 30)
{
    SensorReportFields fields;
    fields.type = type;
    fields.name = name;
    s_FullSensorData data = makeSensorReport(fields);
    data.status.firmwareMajor = quint8(major);
    data.status.firmwareMinor = quint8(minor);
    // The CRC is computed last, over every byte before the crc32 field, so it covers the firmware
    // version written just above.
    data.crc32 = crc32Stm(&data, offsetof(s_FullSensorData, crc32));
    return data;
}

// Reads one byte of the device's settings area at a byte offset, with no bounds check.
quint8 settingsByte(const Sensor &device, int offset)
{
    return reinterpret_cast<const quint8 *>(device.settingsData())[offset];
}

quint32 settingsWord(const Sensor &device, int offset)
{
    quint32 value = 0;
    // memcpy reads four bytes at any offset without an aligned load, in host byte order. This is
    // how the word at offset 136 is compared with serviceWord results.
    std::memcpy(&value, reinterpret_cast<const char *>(device.settingsData()) + offset, 4);
    return value;
}

// The controller with a model of a few enrolled devices on the simulated device.
struct Enrolled
{
    // Owns the connection and the Overmind that the dialogs talk to; commandsOf on its
    // communicator lists what was sent.
    ControllerFixture controller;

    // Must be called before model() or add(); a false result means there is no partition model to
    // enrol devices into.
    bool start()
    {
        if (!controller.connect())
            return false;
        controller.overmind().deviceInfo().init(0, 0, 0, 0);
        controller.overmind().createSettingsObjects(true);
        // createSettingsObjects is what builds the partition model, so a null model here means
        // setup failed.
        return model() != nullptr;
    }
    PartitionModel *model() { return controller.overmind().partitionModel(); }
    // Stores the report under the id and returns the model's shared Sensor for it. A second add
    // with the same id goes through setFullSensorData again for that id.
    Sensor::SPtr add(quint16 id, int type, const QByteArray &name)
    {
        model()->setFullSensorData(id, report(type, name));
        return model()->sensor(id);
    }
};

// The box stepped up and down to its value again, each step in its own turn of the event loop
// as a user's keys or clicks come.
void stepAndBack(QDoubleSpinBox *box)
{
    // Processing events after each step lets any queued reaction to the first step run before the
    // second, as it would between real key presses; the value ends where it began.
    for (const int step : {1, -1}) {
        box->stepBy(step);
        QCoreApplication::processEvents();
    }
}
} // namespace

// Qt Test class: each private slot is a test, and a slot with the suffix _data supplies the rows
// for the test of the same name.
class TestDeviceDialogs : public QObject
{
    Q_OBJECT
    std::unique_ptr<Logger> logger;

private slots:
    // Runs once before all tests. Device type names are set up first so that display names
    // resolve, and a Logger is created only when none exists yet.
    void initTestCase()
    {
        initDeviceTypeNames();
        if (!Logger::instance())
            logger = std::make_unique<Logger>();
    }

    // Runs after every test so that a clock pinned by one test never leaks into the next.
    void cleanup() { SetKPValvesServiceTime::setClock(nullptr); }

    // Rows for nextServiceDate. A day the month lacks rolls over into the next month: day 31 from
    // 10 April gives 1 May, and day 30 in February 2027 (28 days) gives 2 March. A moment equal to
    // now still counts as coming. Days 0 and 45 give a null QDate.
    void nextServiceDate_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("minute");
        QTest::addColumn<QDate>("expected");
        const QTime noon(12, 0);
        QTest::newRow("later this month")
            << QDateTime(QDate(2026, 3, 10), noon) << 20 << 0 << QDate(2026, 3, 20);
        QTest::newRow("today before the minute")
            << QDateTime(QDate(2026, 3, 10), QTime(7, 59)) << 10 << 480 << QDate(2026, 3, 10);
        QTest::newRow("today at the minute")
            << QDateTime(QDate(2026, 3, 10), QTime(8, 0)) << 10 << 480 << QDate(2026, 3, 10);
        // At 08:01 the 08:00 (minute 480) moment of the 10th has passed, so the next one is 10
        // April.
        QTest::newRow("today after the minute")
            << QDateTime(QDate(2026, 3, 10), QTime(8, 1)) << 10 << 480 << QDate(2026, 4, 10);
        QTest::newRow("December to January")
            << QDateTime(QDate(2026, 12, 20), noon) << 5 << 0 << QDate(2027, 1, 5);
        QTest::newRow("31st this April")
            << QDateTime(QDate(2026, 4, 10), noon) << 31 << 0 << QDate(2026, 5, 1);
        QTest::newRow("30th this February")
            << QDateTime(QDate(2027, 2, 10), noon) << 30 << 0 << QDate(2027, 3, 2);
        QTest::newRow("29th on the 28th of February")
            << QDateTime(QDate(2027, 2, 28), noon) << 29 << 0 << QDate(2027, 3, 1);
        // On 31 March at 23:00, day 30 of March is past, and April has a 30th, so no roll-over
        // happens.
        QTest::newRow("31st before April")
            << QDateTime(QDate(2026, 3, 31), QTime(23, 0)) << 30 << 0 << QDate(2026, 4, 30);
        QTest::newRow("30th after January")
            << QDateTime(QDate(2026, 1, 31), noon) << 30 << 0 << QDate(2026, 3, 2);
        // At noon on 31 January the 10:00 moment of the 31st has passed; February 2027 has 28
        // days, so day 31 there is 31 - 28 = 3 March.
        QTest::newRow("31st after January")
            << QDateTime(QDate(2027, 1, 31), noon) << 31 << 600 << QDate(2027, 3, 3);
        QTest::newRow("31st after March, earlier that day")
            << QDateTime(QDate(2027, 3, 31), noon) << 31 << 600 << QDate(2027, 5, 1);
        // 2028 is a leap year, so day 29 exists in February and no roll-over happens.
        QTest::newRow("29th leap February")
            << QDateTime(QDate(2028, 1, 30), noon) << 29 << 0 << QDate(2028, 2, 29);
        QTest::newRow("day 0") << QDateTime(QDate(2026, 3, 10), noon) << 0 << 0 << QDate();
        QTest::newRow("day 45") << QDateTime(QDate(2026, 3, 10), noon) << 45 << 0 << QDate();
    }

    // Checks both overloads: the one given now explicitly, and the one that reads the pinned
    // clock, which must agree.
    void nextServiceDate()
    {
        QFETCH(QDateTime, now);
        QFETCH(int, day);
        QFETCH(int, minute);
        QFETCH(QDate, expected);
        QCOMPARE(::nextServiceDate(serviceWord(day, minute), now), expected);
        SetKPValvesServiceTime::setClock([now] { return now; });
        QCOMPARE(::nextServiceDate(serviceWord(day, minute)), expected);
        // 870 minutes is 14 hours 30 minutes, whatever the day in the word.
        QCOMPARE(serviceTimeOfDay(serviceWord(day, 870)), QTime(14, 30));
    }

    // Full path from stored word to sent command: the editor opens on 15 March 03:00 (minute 180)
    // from a clock of 1 March 10:00. Editing it to 3 March 14:30 and pressing Apply stores
    // serviceWord(3, 870) at settings offset 136.
    void serviceTimeWindowStoresTheChosenMoment()
    {
        Enrolled setup;
        QVERIFY(setup.start());
        SetKPValvesServiceTime::setClock([] { return QDateTime(QDate(2026, 3, 1), QTime(10, 0)); });
        const Sensor::SPtr valve = setup.add(4, 66, "Valves");
        valve->setServiceTime(serviceWord(15, 180));
        auto *window = new SetKPValvesServiceTime(valve, serviceWord(15, 180));
        QCOMPARE(window->findChild<QSpinBox *>("sbDay")->value(), 15);
        QCOMPARE(window->findChild<QSpinBox *>("sbMinutes")->value(), 180);
        QCOMPARE(window->editor()->dateTime(), QDateTime(QDate(2026, 3, 15), QTime(3, 0)));
        window->show();
        saveScreenshot(window, QStringLiteral("valve-service-time.png"));
        window->editor()->setDateTime(QDateTime(QDate(2026, 3, 3), QTime(14, 30)));
        QTest::mouseClick(window->findChild<QPushButton *>("pbApply"), Qt::LeftButton);
        QCOMPARE(settingsWord(*valve, 136), serviceWord(3, 870));
        // QTRY_COMPARE polls while the event loop runs, because the command may be sent after the
        // click has returned.
        QTRY_COMPARE(setup.controller.communicator().commandsOf(0x6E).size(), 1);
        const SentMessage sent =
            splitMessage(setup.controller.communicator().commandsOf(0x6E).first());
        // The payload carries the same word at offset 136, little-endian: 0x00030366 as 66 03 03
        // 00.
        QCOMPARE(sent.payload.mid(136, 4), QByteArray::fromHex("66030300"));
    }

    // Escape leaves each small window of a device as its Cancel or close button does, the
    // focus where the window puts it: the window closes and nothing is written.
    void escapeLeavesTheWindow_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *window :
             {"service time", "valve subscription", "delete by number", "repeater"})
            QTest::newRow(window) << QString::fromLatin1(window);
    }

    // Escape goes to the focused child, or to the window when nothing has focus. The test waits up
    // to 20 s for the QPointer to clear, so the window has to be deleted and not just hidden.
    void escapeLeavesTheWindow()
    {
        QFETCH(QString, window);
        Enrolled setup;
        QVERIFY(setup.start());
        SetKPValvesServiceTime::setClock([] { return QDateTime(QDate(2026, 3, 1), QTime(10, 0)); });
        const Sensor::SPtr valve = setup.add(4, 66, "Valves");
        QPointer<QWidget> shown;
        if (window == QLatin1String("service time")) {
            shown = new SetKPValvesServiceTime(valve, serviceWord(15, 180));
        } else if (window == QLatin1String("valve subscription")) {
            shown = new SubscriptionDZtoKPWidget(valve, QByteArray(16, '\0'));
        } else if (window == QLatin1String("repeater")) {
            shown = new SelectRetranslator(4);
        } else {
            shown = new DeleteById;
            // This window is given delete-on-close here; the other three windows are expected to
            // be gone after closing without it.
            shown->setAttribute(Qt::WA_DeleteOnClose);
        }
        shown->show();
        QApplication::setActiveWindow(shown);
        QVERIFY(QTest::qWaitForWindowActive(shown));
        QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : shown.data();
        QTest::keyClick(focus, Qt::Key_Escape);
        const bool left = QTest::qWaitFor([&] { return shown.isNull(); }, 20000);
        // A window left open goes, so the next test starts without it.
        delete shown.data();
        QVERIFY2(left, qPrintable(window + QStringLiteral(" stays open after Escape")));
        // None of the recorded command codes may appear, so a window that wrote something before
        // closing fails here.
        for (const quint8 write : {0x6E, 0x97, 0x53, 0x70})
            QCOMPARE(setup.controller.communicator().commandsOf(write).size(), 0);
    }

    // A row of the repeater window is chosen by a double click, or by the keys: End, then
    // Enter. The choice is sent at once and the window goes.
    void repeaterRowChosenByMouseOrKeys_data()
    {
        // Key 0 stands for the mouse path; any other value is the key pressed after End.
        QTest::addColumn<int>("key");
        QTest::newRow("double click") << 0;
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }

    // With three devices added, the list of the window for device 6 has four rows. End selects the
    // last one, row 3, whose target is device 7.
    void repeaterRowChosenByMouseOrKeys()
    {
        QFETCH(int, key);
        Enrolled setup;
        QVERIFY(setup.start());
        setup.add(1, 30, "Repeater");
        setup.add(6, 49, "Outdoor repeater");
        setup.add(7, 66, "Valves");
        QPointer<SelectRetranslator> window = new SelectRetranslator(6);
        window->show();
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        QListWidget *list = window->list();
        list->setFocus();
        QTest::keyClick(list, Qt::Key_End);
        QCOMPARE(list->currentRow(), 3);
        if (key == 0) {
            const QPoint row = list->visualItemRect(list->currentItem()).center();
            // A single click comes first so the row is current under the mouse before the double
            // click, as a real user's press sequence goes.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
        } else {
            QTest::keyClick(list, Qt::Key(key));
        }
        const bool sent = QTest::qWaitFor(
            [&] { return !setup.controller.communicator().commandsOf(0x53).isEmpty(); }, 20000);
        // The window is deleted before the verdict so that a failure does not leave it open for
        // later tests.
        delete window.data();
        QVERIFY2(sent, "nothing was sent");
        QCOMPARE(setup.controller.communicator().commandsOf(0x53).size(), 1);
        const SentMessage chosen =
            splitMessage(setup.controller.communicator().commandsOf(0x53).first());
        QCOMPARE(chosen.identifier, quint16(6));
        // The chosen target 7 is sent as a little-endian 16-bit value, 07 00.
        QCOMPARE(chosen.payload.left(2), QByteArray::fromHex("0700"));
    }

    // Rows whose stored word the window could not show as is: an out-of-range day or minute, or a
    // day that April lacks. Apply without edits must still write the word unchanged.
    void untouchedServiceTimeKeepsTheStoredDay_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("minute");
        QTest::newRow("31st on the 10th of April") << 31 << 600;
        QTest::newRow("day 45") << 45 << 0;
        QTest::newRow("minute 2000") << 12 << 2000;
        QTest::newRow("day 0") << 0 << 30;
    }

    // Uses a standalone Sensor with no controller, so only the settings word is checked and
    // nothing is sent.
    void untouchedServiceTimeKeepsTheStoredDay()
    {
        QFETCH(int, day);
        QFETCH(int, minute);
        SetKPValvesServiceTime::setClock([] { return QDateTime(QDate(2026, 4, 10), QTime(9, 0)); });
        const s_FullSensorData data = report(66, "Valves");
        const auto valve = std::make_shared<Sensor>(4, &data);
        valve->setServiceTime(serviceWord(day, minute));
        auto *window = new SetKPValvesServiceTime(valve, serviceWord(day, minute));
        QTest::mouseClick(window->findChild<QPushButton *>("pbApply"), Qt::LeftButton);
        QCOMPARE(settingsWord(*valve, 136), serviceWord(day, minute));
    }

    // The window on a stored day, its time edited or not, then Apply: it opens on the next
    // service moment and writes the moment it shows. Left alone, the device's day stands for
    // the date shown, also for a day the month lacks. A stored word without a day shows no
    // moment, and left so writes the word as it is.
    void serviceTimeWindowWritesTheMomentShown_data()
    {
        // now is the pinned clock, day the stored day with minute 180 (03:00), shown the moment
        // the editor opens on, and written the word expected at offset 136 after Apply.
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("day");
        QTest::addColumn<QTime>("typed"); // null: nothing touched
        QTest::addColumn<QDateTime>("shown");
        QTest::addColumn<bool>("notSet"); // the editor says no service is set
        QTest::addColumn<quint32>("written");
        const QTime edited(14, 30);
        const QDateTime tenth(QDate(2026, 3, 10), QTime(10, 0));
        QTest::newRow("day 0, nothing touched")
            << tenth << 0 << QTime() << tenth << true << serviceWord(0, 180);
        QTest::newRow("day 45, nothing touched")
            << tenth << 45 << QTime() << tenth << true << serviceWord(45, 180);
        // With no day stored and the time edited, the date shown is now's date, so the day written
        // is 10 and the minute is 14:30, 870.
        QTest::newRow("day 0, time edited")
            << tenth << 0 << edited << tenth << true << serviceWord(10, 870);
        QTest::newRow("31st in March, time edited")
            << QDateTime(QDate(2026, 3, 10), QTime(10, 0)) << 31 << edited
            << QDateTime(QDate(2026, 3, 31), QTime(3, 0)) << false << serviceWord(31, 870);
        // The 31st from 10 April shows 1 May. Once the time is edited, the written day is the
        // shown date's day, 1, not 31.
        QTest::newRow("31st in April, time edited")
            << QDateTime(QDate(2026, 4, 10), QTime(10, 0)) << 31 << edited
            << QDateTime(QDate(2026, 5, 1), QTime(3, 0)) << false << serviceWord(1, 870);
        QTest::newRow("30th in February, time edited")
            << QDateTime(QDate(2027, 2, 10), QTime(10, 0)) << 30 << edited
            << QDateTime(QDate(2027, 3, 2), QTime(3, 0)) << false << serviceWord(2, 870);
        // Same moment shown, but untouched, so the stored day 31 and minute 180 go back as they
        // were.
        QTest::newRow("31st in April, nothing touched")
            << QDateTime(QDate(2026, 4, 10), QTime(10, 0)) << 31 << QTime()
            << QDateTime(QDate(2026, 5, 1), QTime(3, 0)) << false << serviceWord(31, 180);
        QTest::newRow("30th after January, time edited")
            << QDateTime(QDate(2027, 1, 31), QTime(12, 0)) << 30 << edited
            << QDateTime(QDate(2027, 3, 2), QTime(3, 0)) << false << serviceWord(2, 870);
        QTest::newRow("30th after January, nothing touched")
            << QDateTime(QDate(2027, 1, 31), QTime(12, 0)) << 30 << QTime()
            << QDateTime(QDate(2027, 3, 2), QTime(3, 0)) << false << serviceWord(30, 180);
        QTest::newRow("31st after March, time edited")
            << QDateTime(QDate(2027, 3, 31), QTime(12, 0)) << 31 << edited
            << QDateTime(QDate(2027, 5, 1), QTime(3, 0)) << false << serviceWord(1, 870);
    }
    // Checks what the editor shows on opening, the day box, and the word written after an optional
    // time edit.
    void serviceTimeWindowWritesTheMomentShown()
    {
        QFETCH(QDateTime, now);
        QFETCH(int, day);
        QFETCH(QTime, typed);
        QFETCH(QDateTime, shown);
        QFETCH(bool, notSet);
        QFETCH(quint32, written);
        SetKPValvesServiceTime::setClock([now] { return now; });
        const s_FullSensorData data = report(66, "Valves");
        const auto valve = std::make_shared<Sensor>(4, &data);
        valve->setServiceTime(serviceWord(day, 180));
        auto *window = new SetKPValvesServiceTime(valve, serviceWord(day, 180));
        QCOMPARE(window->editor()->dateTime(), shown);
        const QSpinBox *shownDay = window->findChild<QSpinBox *>("sbDay");
        if (notSet) {
            QCOMPARE(window->editor()->text(), SetKPValvesServiceTime::tr("Not set"));
            QCOMPARE(shownDay->value(), shownDay->minimum());
            // The text differing from the plain number means the box shows special text at its
            // minimum instead of a day.
            QVERIFY(shownDay->text() != QString::number(shownDay->value()));
        } else {
            QCOMPARE(shownDay->value(), day);
        }
        if (typed.isValid())
            window->editor()->setTime(typed);
        QTest::mouseClick(window->findChild<QPushButton *>("pbApply"), Qt::LeftButton);
        QCOMPARE(settingsWord(*valve, 136), written);
    }

    // Rows give the device type, the counting mode and which of the three boxes should be visible.
    void pulseCounterBoxes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<bool>>("visible");
        QTest::newRow("single input") << 19 << 0 << QList<bool>{true, false, false};
        QTest::newRow("water meter") << 56 << 3 << QList<bool>{true, false, false};
        QTest::newRow("low frequency") << 13 << 1 << QList<bool>{true, true, false};
        QTest::newRow("high frequency") << 13 << 3 << QList<bool>{false, false, true};
    }

    void pulseCounterBoxes()
    {
        QFETCH(int, type);
        QFETCH(int, mode);
        QFETCH(QList<bool>, visible);
        // The expected first value fits count × weight / 1000: 12345 × 10 / 1000 = 123.45.
        ASRCountersValues dialog(type, 12345, 1001, 250, 0, 10, 1, 10, mode);
        dialog.show();
        for (int k = 1; k <= 3; ++k)
            QCOMPARE(dialog.box(k)->isVisible(), visible.at(k - 1));
        QCOMPARE(dialog.box(1)->value(), 123.45);
        if (type == 13)
            saveScreenshot(&dialog, QStringLiteral("pulse-counters-mode%1.png").arg(mode));
    }

    // Rows check the inverse of the display scale. A typed 0.126 at weight 10 is 0.126 × 1000 / 10
    // = 12.6 impulses, sent as the nearest whole count, 13. Untouched values, even 4000000000, go
    // back exactly.
    void pulseCounterReadingsConvertBack_data()
    {
        QTest::addColumn<quint32>("count");
        QTest::addColumn<quint32>("weight");
        QTest::addColumn<double>("typed"); // negative: left untouched
        QTest::addColumn<quint32>("sent");
        QTest::addColumn<bool>("steppedBack"); // up and down again before, each step apart
        QTest::newRow("untouched at weight 10") << 12345u << 10u << -1.0 << 12345u << false;
        QTest::newRow("untouched at weight 1") << 1001u << 1u << -1.0 << 1001u << false;
        QTest::newRow("clamped at the maximum")
            << 4000000000u << 1000u << -1.0 << 4000000000u << false;
        // Weight 0 disables the box; the stored count still goes back unchanged.
        QTest::newRow("weight 0 keeps its count") << 77u << 0u << -1.0 << 77u << false;
        QTest::newRow("edited, nearest impulse") << 0u << 10u << 0.126 << 13u << false;
        QTest::newRow("edited at weight 1") << 0u << 1u << 1.005 << 1005u << false;
        QTest::newRow("edited to zero") << 5u << 10u << 0.0 << 0u << false;
        QTest::newRow("stepped back at weight 10") << 12345u << 10u << -1.0 << 12345u << true;
        QTest::newRow("stepped back, then edited") << 0u << 10u << 0.126 << 13u << true;
    }

    // Hidden boxes 2 and 3 are built from 9 and 8 and must send those counts back unchanged.
    void pulseCounterReadingsConvertBack()
    {
        QFETCH(quint32, count);
        QFETCH(quint32, weight);
        QFETCH(double, typed);
        QFETCH(quint32, sent);
        QFETCH(bool, steppedBack);
        ASRCountersValues dialog(19, count, 9, 8, 0, weight, 0, weight, 0);
        QCOMPARE(dialog.box(1)->isEnabled(), weight != 0);
        if (steppedBack)
            stepAndBack(dialog.box(1));
        if (typed >= 0)
            dialog.box(1)->setValue(typed);
        // The spy is attached just before accept, so it counts only the emission that accept
        // causes.
        QSignalSpy values(&dialog, &ASRCountersValues::updateValues);
        dialog.accept();
        QCOMPARE(values.size(), 1);
        QCOMPARE(values.first().at(0).toUInt(), sent);
        // The hidden boxes send what they stood for.
        QCOMPARE(values.first().at(1).toUInt(), 9u);
        QCOMPARE(values.first().at(2).toUInt(), 8u);
        // Counts the user left are not sent at all.
        QCOMPARE(dialog.isCountEdited(), typed >= 0);
    }

    // Rows for the litre counter: the box shows litres / 1000, and the sent count is the value ×
    // 1000 / weight, rounded. 1.005 × 1000 / 10 = 100.5 gives 101, and 2.0 at weight 10 gives 200.
    void valveCounterReadingsConvertBack_data()
    {
        QTest::addColumn<quint32>("litres");
        QTest::addColumn<double>("weight");
        QTest::addColumn<double>("typed");
        QTest::addColumn<quint32>("sent");
        QTest::addColumn<bool>("steppedBack"); // up and down again before, each step apart
        QTest::newRow("untouched 1005 litres") << 1005u << 1.0 << -1.0 << 1005u << false;
        QTest::newRow("untouched at weight 10") << 1005u << 10.0 << -1.0 << 101u << false;
        QTest::newRow("weight 0 keeps its count") << 1005u << 0.0 << -1.0 << 1005u << false;
        QTest::newRow("edited") << 0u << 10.0 << 2.0 << 200u << false;
        QTest::newRow("stepped back at weight 10") << 1005u << 10.0 << -1.0 << 101u << true;
        QTest::newRow("stepped back, then edited") << 0u << 10.0 << 2.0 << 200u << true;
    }

    void valveCounterReadingsConvertBack()
    {
        QFETCH(quint32, litres);
        QFETCH(double, weight);
        QFETCH(double, typed);
        QFETCH(quint32, sent);
        QFETCH(bool, steppedBack);
        // The first serial is given as a 13-digit string and must come back as that same string.
        KPCountersValues dialog(litres, 2000, 0, 0, weight, "0000000000042", "");
        QCOMPARE(dialog.box(1)->value(), litres / 1000.0);
        QCOMPARE(dialog.box(1)->isEnabled(), weight > 0);
        if (steppedBack)
            stepAndBack(dialog.box(1));
        if (typed >= 0)
            dialog.box(1)->setValue(typed);
        QSignalSpy values(&dialog, &KPCountersValues::updateValues);
        dialog.accept();
        QCOMPARE(values.size(), 1);
        QCOMPARE(values.first().at(0).toUInt(), sent);
        QCOMPARE(values.first().at(2).toString(), QString("0000000000042"));
        // Counts the user left are not sent at all.
        QCOMPARE(dialog.isCountEdited(), typed >= 0);
    }

    // Typing drops letters and stops at 13 digits: "12a34567890123456" leaves "1234567890123".
    void serialFieldsTakeDigitsOnly()
    {
        KPCountersValues dialog(1000, 2000, 0, 0, 1.0, "0000000000042", "0000000000000");
        QLineEdit *serial = dialog.serial(1);
        serial->clear();
        QTest::keyClicks(serial, "12a34567890123456");
        QCOMPARE(serial->text(), QString("1234567890123"));
        dialog.show();
        saveScreenshot(&dialog, QStringLiteral("valve-counters.png"));
    }

    // A serial longer than the field's 13 digits (an erased one reads 20) goes back whole
    // unless the user types another; a typed one goes as typed.
    void longSerialIsKeptUnlessChanged_data()
    {
        QTest::addColumn<QStringList>("typed"); // the field's texts in turn
        QTest::addColumn<QString>("sent");
        QTest::newRow("untouched") << QStringList() << QString("18446744073709551615");
        QTest::newRow("typed") << QStringList{"77"} << QString("77");
        QTest::newRow("a digit erased and typed back")
            << QStringList{"184467440737", "1844674407370"} << QString("18446744073709551615");
    }
    // Each text is set with events processed in between. Erasing a digit and typing it back leaves
    // the original 20-digit serial to be sent, not the 13 digits the field holds.
    void longSerialIsKeptUnlessChanged()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, sent);
        KPCountersValues dialog(1000, 2000, 0, 0, 1.0, "18446744073709551615", "12345678901234");
        for (const QString &text : typed) {
            dialog.serial(1)->setText(text);
            QCoreApplication::processEvents();
        }
        QSignalSpy values(&dialog, &KPCountersValues::updateValues);
        dialog.accept();
        QCOMPARE(values.size(), 1);
        QCOMPARE(values.first().at(2).toString(), sent);
        // The second serial is never touched, so its 14 digits go back as given.
        QCOMPARE(values.first().at(3).toString(), QString("12345678901234"));
    }

    // Rows give the firmware minor version, the stored first private byte, whether the case-open
    // check is shown and whether it starts checked.
    void caseOpenPanel_data()
    {
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("checked");
        QTest::newRow("1.28 hides the option") << 28 << 1 << false << false;
        QTest::newRow("1.29 set") << 29 << 1 << true << true;
        // 0xFE has bit 0 clear, so the check starts unchecked while its other bits are set.
        QTest::newRow("1.30 clear") << 30 << 0xFE << true << false;
    }

    void caseOpenPanel()
    {
        QFETCH(int, minor);
        QFETCH(int, stored);
        QFETCH(bool, shown);
        QFETCH(bool, checked);
        const s_FullSensorData data = report(5, "Smoke", 1, minor);
        const auto smoke = std::make_shared<Sensor>(2, &data);
        u_RFDevPrivateSettings settings;
        // Filling with 0x5A gives every other private byte a known value, so any byte that saving
        // alters shows up.
        std::memset(&settings, 0x5A, sizeof(settings));
        reinterpret_cast<quint8 *>(&settings)[0] = quint8(stored);
        smoke->setPrivateSettings(settings);
        SensorDipSettingsWidget panel;
        panel.setSensor(smoke);
        panel.updateWidget();
        panel.show();
        QCOMPARE(panel.caseOpenCheck()->isVisible(), shown);
        QCOMPARE(panel.caseOpenCheck()->isChecked(), checked);
        if (minor == 29)
            saveScreenshot(&panel, QStringLiteral("case-open-panel.png"));
        panel.saveSettings();
        // Mend: only the shown bit changes; a hidden check and the other bits and bytes keep
        // their stored values.
        QCOMPARE(int(settingsByte(*smoke, 120)),
                 shown ? (stored & ~1) | (checked ? 1 : 0) : stored);
        // Offsets 121 to 311 cover the rest of the private area and must all still read 0x5A.
        for (int offset = 121; offset < 312; ++offset)
            QCOMPARE(int(settingsByte(*smoke, offset)), 0x5A);
    }

    // The settings dialog writes the panel's choice and keeps the rest of the private area.
    void caseOpenPanelSavedInTheSettingsDialog()
    {
        Enrolled setup;
        QVERIFY(setup.start());
        // Firmware 1.29 is the lowest in caseOpenPanel that shows the check.
        setup.model()->setFullSensorData(2, report(5, "Smoke hall", 1, 29));
        const Sensor::SPtr smoke = setup.model()->sensor(2);
        u_RFDevPrivateSettings junk;
        std::memset(&junk, 0x5A, sizeof(junk));
        reinterpret_cast<quint8 *>(&junk)[0] = 0;
        smoke->setPrivateSettings(junk);
        QPointer<SensorSettingsWidget> dialog = new SensorSettingsWidget();
        dialog->setSensor(smoke);
        dialog->show();
        auto *box = dialog->findChild<QCheckBox *>("cbCaseOpenCheck");
        QVERIFY(box && box->isVisible() && !box->isChecked());
        box->setChecked(true);
        saveScreenshot(dialog, QStringLiteral("settings-dialog-case-open.png"));
        dialog->saveSettings();
        QTRY_COMPARE(setup.controller.communicator().commandsOf(0x6E).size(), 1);
        const QByteArray record =
            splitMessage(setup.controller.communicator().commandsOf(0x6E).first()).payload;
        // The check set in the dialog becomes 1 at payload offset 120, the same offset as in the
        // settings area.
        QCOMPARE(int(quint8(record.at(120))), 1);
        // The bytes the panel does not show go back as stored.
        QCOMPARE(record.mid(121, 191), QByteArray(191, '\x5a'));
        // The dialog was created without a parent, so it is deleted here; the QPointer turns the
        // delete into a no-op if it has already gone.
        delete dialog;
    }

    // Only some of the added types are offered. The rows are two fixed entries, then devices 1 and
    // 7, with targets 255, 254, 1 and 7. Device 6, the window's own device, and the other types
    // are left out.
    void repeaterRowsByType()
    {
        Enrolled setup;
        QVERIFY(setup.start());
        setup.add(0, 4, "Hall");
        setup.add(1, 30, "Repeater");
        setup.add(6, 49, "Outdoor repeater");
        setup.add(7, 66, "Valves");
        setup.add(8, 13, "Meter");
        auto *window = new SelectRetranslator(6);
        QStringList rows;
        for (int i = 0; i < window->list()->count(); ++i)
            rows << window->list()->item(i)->text();
        QCOMPARE(rows, (QStringList{"Reset priority", "0. Korvel GSMR",
                                    setup.model()->sensor(1)->displayName(),
                                    setup.model()->sensor(7)->displayName()}));
        QCOMPARE(window->targets(), (QList<quint16>{255, 254, 1, 7}));
        window->show();
        saveScreenshot(window, QStringLiteral("repeater-selection.png"));
        // OK with no row chosen does nothing; the window stays open.
        QTest::mouseClick(window->findChild<QPushButton *>("pbOk"), Qt::LeftButton);
        QVERIFY(window->isVisible());
        // The QPointer watches the window so the final check can see it deleted after a valid
        // choice.
        QPointer<SelectRetranslator> alive(window);
        window->list()->setCurrentRow(3);
        QTest::mouseClick(window->findChild<QPushButton *>("pbOk"), Qt::LeftButton);
        QTRY_COMPARE(setup.controller.communicator().commandsOf(0x53).size(), 1);
        const SentMessage sent =
            splitMessage(setup.controller.communicator().commandsOf(0x53).first());
        QCOMPARE(sent.identifier, quint16(6));
        QCOMPARE(sent.payload.left(2), QByteArray::fromHex("0700"));
        QTRY_VERIFY(!alive);
    }

    // Boxes appear for the devices created as types 29 and 55 and for the loop created with 6.
    // Mask bit n stands for device n, so byte 0 bit 3 (detector 3, never added) has no box.
    void subscriptionBoxesByZoneType()
    {
        Enrolled setup;
        QVERIFY(setup.start());
        setup.add(0, 29, "Kitchen leak");
        setup.add(2, 4, "Hall");
        setup.add(9, 55, "Bath leak");
        const Sensor::SPtr valve = setup.add(10, 66, "Valves");
        s_FullLoopData loop = makeLoopReport(1, 6, "Basement loop");
        setup.model()->setFullLoopData(loop);
        QByteArray mask(16, '\0');
        mask[0] = char(0x01 | 0x08); // the kitchen and a deleted detector 3
        mask[1] = char(0x02);        // bath, id 9
        quint8 bits[16];
        std::memcpy(bits, mask.constData(), sizeof(bits));
        valve->setLeakSensorMask(bits);
        auto *window = new SubscriptionDZtoKPWidget(valve, mask);
        QStringList names;
        QList<bool> checks;
        for (QCheckBox *box : window->boxes()) {
            names << box->text();
            checks << box->isChecked();
        }
        QCOMPARE(names, (QStringList{setup.model()->sensor(0)->displayName(),
                                     setup.model()->sensor(9)->displayName(),
                                     setup.model()->loop()->displayName()}));
        QCOMPARE(checks, (QList<bool>{true, true, false}));
        window->show();
        saveScreenshot(window, QStringLiteral("valve-subscription.png"));
        // After the changes, device 0 and the loop are on and device 9 is off.
        window->boxes().at(2)->setChecked(true);
        window->boxes().at(1)->setChecked(false);
        QTest::mouseClick(window->findChild<QPushButton *>("pbOk"), Qt::LeftButton);
        QTRY_COMPARE(setup.controller.communicator().commandsOf(0x6E).size(), 1);
        const SentMessage sent =
            splitMessage(setup.controller.communicator().commandsOf(0x6E).first());
        QCOMPARE(sent.identifier, quint16(10));
        QByteArray expected(16, '\0');
        // Device 3's bit, set in the stored mask, is not sent back because it has no box.
        expected[0] = 0x01;
        // Byte 15 bit 5 is bit 15 × 8 + 5 = 125, the loop's bit.
        expected[15] = 0x20; // bit 125
        QCOMPARE(sent.payload.mid(120, 16), expected);
        quint32 crc = 0;
        std::memcpy(&crc, sent.payload.constData() + 508, 4);
        // The last four bytes of the payload hold a CRC over the 508 bytes before them, so it must
        // be recomputed after the mask changes.
        QCOMPARE(crc, crc32Stm(sent.payload.constData(), 508));

        // A loop outside a water zone is not offered.
        loop = makeLoopReport(1, 2, "Basement loop");
        setup.model()->setFullLoopData(loop);
        SubscriptionDZtoKPWidget other(valve, mask);
        QCOMPARE(other.boxes().size(), 2);
    }

    // The windows hold their device: after unplugging, nothing reaches a freed device.
    void valveWindowsCloseWhenTheLinkGoes()
    {
        // Checks that each window holds its own reference to the device, that a second request
        // reuses the open window, that disconnecting closes both and frees the device, and that
        // viewing mode opens nothing.
        Enrolled setup;
        QVERIFY(setup.start());
        Overmind &overmind = setup.controller.overmind();
        Sensor::SPtr valve = setup.add(10, 66, "Valves");
        overmind.showValveServiceTimeDialog(valve, serviceWord(15, 180));
        overmind.showValveSubscriptionDialog(valve, QByteArray(16, '\0'));
        QWidget *service = nullptr;
        QWidget *subscription = nullptr;
        // Windows are found by object name among visible top-level widgets.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == "SetKPValvesServiceTime" && w->isVisible())
                service = w;
            if (w->objectName() == "SubscriptionDZtoKPWidget" && w->isVisible())
                subscription = w;
        }
        QVERIFY(service && subscription);
        // A second request opens nothing more.
        overmind.showValveServiceTimeDialog(valve, 0);
        int windows = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            windows += w->objectName() == "SetKPValvesServiceTime" && w->isVisible();
        QCOMPARE(windows, 1);
        QPointer<QWidget> serviceAlive(service);
        QPointer<QWidget> subscriptionAlive(subscription);
        // QPointer on the Sensor (a QObject) clears when the object is destroyed, which is how
        // freeing is observed.
        QPointer<Sensor> device(valve.get());
        // Drops the test's own reference, so only the model and the windows hold the device.
        valve.reset();
        // The model drops its reference on disconnect; the open windows still hold theirs.
        setup.model()->onDisconnect();
        QVERIFY(device); // held by the open windows
        emit overmind.disconnected();
        QTRY_VERIFY(!serviceAlive && !subscriptionAlive);
        // Nothing else holds the device once the link is gone: not the pages that showed it.
        QTRY_VERIFY_WITH_TIMEOUT(!device, 1000);
        // Closing on disconnect must not send the service time or the mask.
        QVERIFY(setup.controller.communicator().commandsOf(0x6E).isEmpty());
        // Viewing mode opens nothing.
        overmind.setViewingMode(true);
        const Sensor::SPtr other = setup.add(11, 66, "Other");
        overmind.showValveSubscriptionDialog(other, QByteArray(16, '\0'));
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(w->objectName() != "SubscriptionDZtoKPWidget" || !w->isVisible());
        // Viewing mode is switched back so the shared Overmind state is normal again.
        overmind.setViewingMode(false);
    }
};

// QTEST_MAIN supplies main with a QApplication, which the widgets need. The moc include after it
// is needed because this Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestDeviceDialogs)
#include "test_device_dialogs.moc"
