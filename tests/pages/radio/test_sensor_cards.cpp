/*
 * Tests how the device list turns devices into cards. It checks the background and text colours a
 * SensorListViewItem derives from status flags, raw status bytes, settings bytes, supply voltage,
 * enabled state and colour marks. It also checks the HTML tooltips the item builds, the picture
 * chosen for each device type, and the geometry SensorItemDelegate computes for cards, signal bars
 * and drag previews. Each test builds devices through the fixtures, edits a copy of their status
 * record, pushes it back with updateStatus and then reads the item's data by role. Several tests
 * first create an Overmind and set its viewing mode, and their expectations depend on that
 * setting.
 */
#include "DeviceFixtures.h"

#include "app/DeviceTexts.h"
#include "app/Overmind.h"
#include "pages/radio/SensorItemDelegate.h"
#include "pages/radio/SensorItemModel.h"
#include "pages/radio/SensorListView.h"
#include "pages/radio/SensorListViewItem.h"
#include "radio/LocalOut.h"
#include "radio/Loop.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"
#include "radio/RadioReports.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <cstring>
#include <memory>

namespace {
// Byte patches "offset=value,offset=value" of the status record or of the settings record.
void patch(quint8 *record, const QString &patches)
{
    // Empty parts are skipped, so an empty patch string leaves the record untouched. Each item is
    // split at '=' into a decimal offset and a decimal value, and the offset indexes the record
    // directly, so it must lie inside the record.
    for (const QString &item : patches.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(QLatin1Char('='));
        // The value is narrowed to quint8, so "1=48" writes 48 into byte 1 and values above 255
        // wrap.
        record[parts.at(0).toInt()] = quint8(parts.at(1).toInt());
    }
}

// Maps the role value to a short name so that failure messages read as names. An invalid variant
// or colour gives "none", the three card colours give their names, and any other colour gives its
// hex name.
QString colourName(const QVariant &value)
{
    const QColor colour = value.value<QColor>();
    if (!value.isValid() || !colour.isValid())
        return QStringLiteral("none");
    if (colour == Sensor::RedColour)
        return QStringLiteral("red");
    if (colour == Sensor::YellowColour)
        return QStringLiteral("yellow");
    if (colour == Sensor::GreyColour)
        return QStringLiteral("grey");
    return colour.name();
}

// The spacing inside this fragment must match the item's tooltip character for character, because
// the tests compare whole strings or search for exact substrings.
QString row(const QString &label, const QString &value)
{
    return QStringLiteral("  <tr>    <td><strong>%1</strong></td>    <td>%2</td>   </tr>")
        .arg(label, value);
}

// Rows are joined with no separator, so the whole table is a single line exactly as the item
// produces it.
QString table(const QStringList &rows)
{
    return QStringLiteral("<table style=\"width:100%\">") + rows.join(QString()) +
           QStringLiteral("</table>");
}

// Puts saved screenshots next to the test binary rather than in the current directory.
QString screenshotPath(const QString &name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

// Fixes the geometry that signalBar and previewLayout derive their expected numbers from: a 360 x
// 130 rectangle at (10, 20) and a 96 x 96 decoration.
QStyleOptionViewItem cardOption(QWidget *view)
{
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.widget = view;
    option.decorationSize = QSize(96, 96);
    option.rect = QRect(10, 20, 360, 130);
    return option;
}
} // namespace

// Qt Test runs each private slot as a test, and a slot named X_data supplies the rows that X
// fetches with QFETCH.
class TestSensorCards : public QObject
{
    Q_OBJECT
private slots:
    // Columns are the device type, the status flags, patches to the status record's private bytes,
    // patches to the settings record, the supply in millivolts, the enabled state, the marks
    // letters and the expected colour name.
    void cardColour_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<quint32>("flags");
        QTest::addColumn<QString>("live");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<int>("millivolts");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("marks"); // list-colour flags set by the parameter tree
        QTest::addColumn<QString>("colour");

        const quint32 none = 0;
        // Several type 4 rows start from this baseline, so a row that changes one byte isolates
        // the rule for that byte.
        const QString t4 = QStringLiteral("4=3,6=1"); // a wired contact at rest
        // Common rules.
        QTest::newRow("quiet") << 6 << none << ""
                               << "" << 3300 << true << ""
                               << "none";
        // A lost or disabled device is grey whatever else its status holds.
        QTest::newRow("lost") << 6 << quint32(SensorFlag::Lost) << ""
                              << "" << 3300 << true << ""
                              << "grey";
        QTest::newRow("disabled") << 6 << none << ""
                                  << "" << 3300 << false << ""
                                  << "grey";
        QTest::newRow("alarm") << 6 << quint32(SensorFlag::Alarm) << ""
                               << "" << 3300 << true << ""
                               << "red";
        QTest::newRow("fire") << 3 << quint32(SensorFlag::Fire) << ""
                              << "" << 3300 << true << ""
                              << "red";
        QTest::newRow("manual fire") << 12 << quint32(SensorFlag::ManualFireAlarm) << ""
                                     << "" << 3300 << true << ""
                                     << "red";
        // On type 66 the leak flag turns the card yellow only together with byte 32 = 3; compare
        // "66 valve 3", which is none without the flag.
        QTest::newRow("valve leak") << 66 << quint32(SensorFlag::WaterLeak) << "32=3"
                                    << "" << 3300 << true << ""
                                    << "yellow";
        // The same flag on a type 6 detector changes nothing, while types 29 and 55 turn red on
        // it.
        QTest::newRow("leak flag of a detector") << 6 << quint32(SensorFlag::WaterLeak) << ""
                                                 << "" << 3300 << true << ""
                                                 << "none";
        QTest::newRow("case open, contact")
            << 4 << quint32(SensorFlag::CaseOpen) << t4 << "" << 3300 << true << ""
            << "red";
        QTest::newRow("case open, pet detector") << 18 << quint32(SensorFlag::CaseOpen) << ""
                                                 << "" << 3300 << true << ""
                                                 << "red";
        // An open case is red on the contact and the pet detector but only yellow on the relay.
        QTest::newRow("case open, relay") << 7 << quint32(SensorFlag::CaseOpen) << ""
                                          << "" << 3300 << true << ""
                                          << "yellow";
        QTest::newRow("cable broken") << 4 << none << "4=5,6=1"
                                      << "" << 3300 << true << ""
                                      << "red";
        QTest::newRow("fault") << 6 << quint32(SensorFlag::Fault) << ""
                               << "" << 3300 << true << ""
                               << "yellow";
        QTest::newRow("main supply failed") << 6 << quint32(SensorFlag::MainFailed) << ""
                                            << "" << 3300 << true << ""
                                            << "yellow";
        // These two rows bracket the low-supply threshold: 2099 mV is yellow and 2100 mV is none.
        QTest::newRow("main supply absent") << 6 << none << ""
                                            << "" << 2099 << true << ""
                                            << "yellow";
        QTest::newRow("main supply 2.1 V") << 6 << none << ""
                                           << "" << 2100 << true << ""
                                           << "none";
        // Type 9 reports no supply, so 0 mV does not trigger the low-supply yellow.
        QTest::newRow("loop without supply") << 9 << none << ""
                                             << "" << 0 << true << ""
                                             << "none";
        QTest::newRow("reserve failed") << 2 << quint32(SensorFlag::ReserveFailed) << ""
                                        << "" << 3300 << true << ""
                                        << "yellow";
        // ReserveFailed counts only for types that have a reserve source; type 2 turns yellow on
        // it and type 6 ignores it.
        QTest::newRow("reserve flag without reserve")
            << 6 << quint32(SensorFlag::ReserveFailed) << ""
            << "" << 3300 << true << ""
            << "none";
        // Per-type rules.
        QTest::newRow("3 flag 8") << 3 << quint32(1u << 8) << ""
                                  << "" << 3300 << true << ""
                                  << "red";
        QTest::newRow("67 flag 8") << 67 << quint32(1u << 8) << ""
                                   << "" << 3300 << true << ""
                                   << "red";
        QTest::newRow("4 at rest") << 4 << none << t4 << "" << 3300 << true << ""
                                   << "none";
        // With settings byte 122 set, a loop byte of 0 is red, while the t4 loop value stays none.
        QTest::newRow("4 mode set, loop not normal") << 4 << none << "4=0,6=1"
                                                     << "122=1" << 3300 << true << ""
                                                     << "red";
        QTest::newRow("4 mode set, loop normal") << 4 << none << t4 << "122=1" << 3300 << true << ""
                                                 << "none";
        QTest::newRow("4 reed 0") << 4 << none << "4=3"
                                  << "" << 3300 << true << ""
                                  << "red";
        // Reed value 3 alone is none and turns red only with tamper watch in settings byte 120 or
        // with the Condition flag.
        QTest::newRow("4 tamper watch, reed 3") << 4 << none << "4=3,6=3"
                                                << "120=1" << 3300 << true << ""
                                                << "red";
        QTest::newRow("4 condition, reed 3") << 4 << quint32(SensorFlag::Condition) << "4=3,6=3"
                                             << "" << 3300 << true << ""
                                             << "red";
        QTest::newRow("4 reed 3 alone") << 4 << none << "4=3,6=3"
                                        << "" << 3300 << true << ""
                                        << "none";
        QTest::newRow("4 loop 1") << 4 << none << "4=1,6=1"
                                  << "" << 3300 << true << ""
                                  << "red";
        // Lost wins even with a loop value that would otherwise colour the card.
        QTest::newRow("4 loop 4, lost") << 4 << quint32(SensorFlag::Lost) << "4=4,6=1"
                                        << "" << 3300 << true << ""
                                        << "grey";
        QTest::newRow("5 flag 5") << 5 << quint32(1u << 5) << ""
                                  << "" << 3300 << true << ""
                                  << "red";
        QTest::newRow("6 zone 2") << 6 << none << "2=2"
                                  << "" << 3300 << true << ""
                                  << "red";
        QTest::newRow("26 zone 3") << 26 << none << "2=3"
                                   << "" << 3300 << true << ""
                                   << "yellow";
        QTest::newRow("13 sensor 1") << 13 << none << "36=1"
                                     << "" << 3300 << true << ""
                                     << "yellow";
        QTest::newRow("13 sensor 2") << 13 << none << "37=4"
                                     << "" << 3300 << true << ""
                                     << "yellow";
        // For type 14, input value 2 is red only when settings byte 98 holds 6.
        QTest::newRow("14 leak zone, input 2") << 14 << none << "36=2"
                                               << "98=6" << 3300 << true << ""
                                               << "red";
        QTest::newRow("14 other zone, input 2") << 14 << none << "36=2"
                                                << "98=1" << 3300 << true << ""
                                                << "none";
        QTest::newRow("16 tilted") << 16 << none << "0=1"
                                   << "" << 3300 << true << ""
                                   << "red";
        QTest::newRow("24 shaken") << 24 << none << "1=3"
                                   << "" << 3300 << true << ""
                                   << "red";
        QTest::newRow("24 byte 1 is 4") << 24 << none << "1=4"
                                        << "" << 3300 << true << ""
                                        << "none";
        // Byte 1 is read as fields: 8 is 2 << 2, 48 is 3 << 4, and 21 is 1 + (1 << 2) + (1 << 4),
        // so each field holds 1 and the card stays none.
        QTest::newRow("27 middle field 2") << 27 << none << "1=8"
                                           << "" << 3300 << true << ""
                                           << "red";
        QTest::newRow("28 high field 3") << 28 << none << "1=48"
                                         << "" << 3300 << true << ""
                                         << "yellow";
        QTest::newRow("28 fields 1") << 28 << none << "1=21"
                                     << "" << 3300 << true << ""
                                     << "none";
        QTest::newRow("29 leak") << 29 << quint32(SensorFlag::WaterLeak) << ""
                                 << "" << 3300 << true << ""
                                 << "red";
        QTest::newRow("55 leak") << 55 << quint32(SensorFlag::WaterLeak) << ""
                                 << "" << 3300 << true << ""
                                 << "red";
        // For type 30, state 2 in byte 4 is none only while byte 5 is 1; state 1 or byte 5 = 0 is
        // yellow.
        QTest::newRow("30 linked") << 30 << none << "4=2,5=1"
                                   << "" << 3300 << true << ""
                                   << "none";
        QTest::newRow("30 unlinked") << 30 << none << "4=2,5=0"
                                     << "" << 3300 << true << ""
                                     << "yellow";
        QTest::newRow("30 state 1") << 30 << none << "4=1,5=1"
                                    << "" << 3300 << true << ""
                                    << "yellow";
        // Valve byte 32 = 3 is none and 2 is yellow.
        QTest::newRow("66 valve 3") << 66 << none << "32=3"
                                    << "" << 3300 << true << ""
                                    << "none";
        QTest::newRow("66 valve 2") << 66 << none << "32=2"
                                    << "" << 3300 << true << ""
                                    << "yellow";
        // Precedence and the parameter tree's marks.
        QTest::newRow("grey over red") << 5 << quint32(SensorFlag::Lost | SensorFlag::Fire) << ""
                                       << "" << 3300 << true << ""
                                       << "grey";
        QTest::newRow("red over yellow")
            << 6 << quint32(SensorFlag::Alarm | SensorFlag::Fault) << ""
            << "" << 3300 << true << ""
            << "red";
        // Marks come from the parameter tree through noteColour; red and yellow together give red.
        QTest::newRow("mark red") << 6 << none << ""
                                  << "" << 3300 << true << "r"
                                  << "red";
        QTest::newRow("mark yellow") << 6 << none << ""
                                     << "" << 3300 << true << "y"
                                     << "yellow";
        QTest::newRow("mark grey") << 6 << none << ""
                                   << "" << 3300 << true << "g"
                                   << "grey";
        QTest::newRow("marks red and yellow") << 6 << none << ""
                                              << "" << 3300 << true << "ry"
                                              << "red";
        // A grey mark overrides an alarm, but a yellow mark does not lower an alarm's red.
        QTest::newRow("mark grey, alarm") << 6 << quint32(SensorFlag::Alarm) << ""
                                          << "" << 3300 << true << "g"
                                          << "grey";
        QTest::newRow("mark yellow, alarm") << 6 << quint32(SensorFlag::Alarm) << ""
                                            << "" << 3300 << true << "y"
                                            << "red";
    }
    // Builds one device per row, applies settings, status and marks in that order, and checks both
    // the background and the text colour.
    void cardColour()
    {
        QFETCH(int, type);
        QFETCH(quint32, flags);
        QFETCH(QString, live);
        QFETCH(QString, settings);
        QFETCH(int, millivolts);
        QFETCH(bool, enabled);
        QFETCH(QString, marks);
        QFETCH(QString, colour);

        const Sensor::SPtr device = makeDevice(3, type);
        device->setEnabled(enabled);
        // Settings are patched in place before the status update, so any rule that reads settings
        // sees them when the status is taken.
        patch(reinterpret_cast<quint8 *>(device->settingsData()), settings);
        // The current status is copied and edited, then handed back whole, so every field the row
        // does not set keeps the fixture's value.
        s_SensorIntData status = device->status();
        status.flags = flags;
        status.supplyVoltage = quint16(millivolts);
        patch(status.privateData.raw, live);
        device->updateStatus(&status);
        // The parameter tree marks its nodes after the status has been taken.
        if (marks.contains('r'))
            device->noteColour(Sensor::RedColour);
        if (marks.contains('y'))
            device->noteColour(Sensor::YellowColour);
        if (marks.contains('g'))
            device->noteColour(Sensor::GreyColour);

        // The item is created after every change, so no caching at construction can hide a change.
        SensorListViewItem item(device);
        QCOMPARE(colourName(item.data(Qt::BackgroundRole)), colour);
        const QColor text = item.data(Qt::ForegroundRole).value<QColor>();
        // Text is black while the device is in touch and light grey otherwise, which also covers
        // the lost rows.
        QCOMPARE(text, device->isInTouch() ? QColor(Qt::black) : QColor(Qt::lightGray));
    }

    // While viewing mode is on, every card is grey with black text, even with an alarm or the Lost
    // flag set.
    void viewingModeCardsAreGrey()
    {
        // The Overmind exists for the whole loop, so each device is created and read while viewing
        // mode is on.
        Overmind overmind;
        overmind.setViewingMode(true);
        for (quint32 flags : {0u, quint32(SensorFlag::Alarm), quint32(SensorFlag::Lost)}) {
            const Sensor::SPtr device = makeDevice(1, 6);
            s_SensorIntData status = device->status();
            status.flags = flags;
            device->updateStatus(&status);
            SensorListViewItem item(device);
            QCOMPARE(colourName(item.data(Qt::BackgroundRole)), QStringLiteral("grey"));
            QCOMPARE(item.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
        }
    }

    // Local outputs report no supply, yet they must not pick up the low-supply yellow; their
    // colour depends only on the output mode.
    void localOutputsKeepTheirLookWithoutSupply()
    {
        // Neither reports a supply voltage.
        auto out = std::make_shared<LocalOut>(1);
        out->outputData()->mode.Mode = 1;
        QCOMPARE(out->supplyVoltage(), quint16(0));
        // Mode 1 gives no background at all, and mode 0 gives grey.
        QVERIFY(!SensorListViewItem(out).cardColour().isValid());
        out->outputData()->mode.Mode = 0;
        QCOMPARE(SensorListViewItem(out).cardColour(), Sensor::GreyColour);
    }

    // Checks the full detector tooltip, including its row order and the number formats.
    void tooltipOfADetector()
    {
        const Sensor::SPtr device = makeDevice(2, 6);
        s_SensorIntData status = device->status();
        // Minor versions are printed with two digits, so 1 and 3 become "1.03" and 2 and 1 become
        // "2.01".
        status.firmwareMajor = 1;
        status.firmwareMinor = 3;
        status.hardwareMajor = 2;
        status.hardwareMinor = 1;
        status.rssi = -61;
        device->updateStatus(&status);
        SensorListViewItem item(device);
        // The Main bat row prints the fixture's supply in volts with two decimals.
        const QString expected =
            table({row("Type", device->typeName()), row("Serial", "0000001002"),
                   row("Firmware", "1.03"), row("Hardware", "2.01"), row("RSSI", "-61 dBm"),
                   row("Main bat", "3.30 V"), row("Status", device->stateText())});
        // The tooltip and What's This text are the same table, while the display role carries the
        // device's own status tooltip text.
        QCOMPARE(item.data(Qt::ToolTipRole).toString(), expected);
        QCOMPARE(item.data(Qt::WhatsThisRole).toString(), expected);
        QCOMPARE(item.data(Qt::DisplayRole).toString(), device->statusToolTip());
        // The text follows the device.
        status.rssi = -70;
        device->updateStatus(&status);
        QVERIFY(item.data(Qt::ToolTipRole).toString().contains(row("RSSI", "-70 dBm")));
    }

    // Present strings may contain %0 and %1, which tooltipRows replaces with the type name and the
    // state text; absent strings must not occur anywhere in the tip.
    void tooltipRows_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<quint32>("flags");
        QTest::addColumn<int>("millivolts");
        QTest::addColumn<bool>("viewing");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        const QString fw = row("Firmware", "0.00");
        // The Reserve bat and Status rows are joined, which checks that Status directly follows
        // the reserve row.
        QTest::newRow("reserve good")
            << 2 << 0u << 3300 << false
            << QStringList{row("Reserve bat", "good") + row("Status", "%1")} << QStringList{};
        QTest::newRow("reserve fail") << 29 << quint32(SensorFlag::ReserveFailed) << 3300 << false
                                      << QStringList{row("Reserve bat", "fail")} << QStringList{};
        // Type 6 gets no reserve row even with the flag set, and the firmware row proves the tip
        // was still built.
        QTest::newRow("no reserve source")
            << 6 << quint32(SensorFlag::ReserveFailed) << 3300 << false << QStringList{fw}
            << QStringList{"Reserve bat"};
        // Below 2100 mV the supply shows as "0 V", matching the low-supply yellow in
        // cardColour_data.
        QTest::newRow("2099 mV") << 6 << 0u << 2099 << false << QStringList{row("Main bat", "0 V")}
                                 << QStringList{};
        QTest::newRow("2100 mV") << 6 << 0u << 2100 << false
                                 << QStringList{row("Main bat", "2.10 V")} << QStringList{};
        // A viewed file holds no reading: none is made of the record's zeros.
        const QString none = noReadingText();
        // In viewing mode the firmware and hardware rows disappear and the readings show the
        // no-reading text instead.
        QTest::newRow("viewing") << 2 << 0u << 3300 << true
                                 << QStringList{row("Type", "%0"), row("RSSI", none),
                                                row("Main bat", none), row("Reserve bat", none),
                                                row("Status", none)}
                                 << QStringList{"Firmware", "Hardware", "dBm", "good"};
    }
    // Each row creates its own Overmind, so viewing mode applies only while that row runs.
    void tooltipRows()
    {
        QFETCH(int, type);
        QFETCH(quint32, flags);
        QFETCH(int, millivolts);
        QFETCH(bool, viewing);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        Overmind overmind;
        overmind.setViewingMode(viewing);
        const Sensor::SPtr device = makeDevice(2, type);
        s_SensorIntData status = device->status();
        status.flags = flags;
        status.supplyVoltage = quint16(millivolts);
        device->updateStatus(&status);
        SensorListViewItem item(device);
        const QString tip = item.data(Qt::ToolTipRole).toString();
        // The loop variable is a copy, so replacing the placeholders does not alter the fetched
        // list.
        for (QString text : present) {
            text.replace("%0", device->typeName()).replace("%1", device->stateText());
            QVERIFY2(tip.contains(text), qPrintable(tip));
        }
        for (const QString &text : absent)
            QVERIFY2(!tip.contains(text), qPrintable(tip));
        // Whatever rows appear, the tip must be one table whose last row closes just before the
        // table ends.
        QVERIFY(tip.startsWith("<table style=\"width:100%\">"));
        QVERIFY(tip.endsWith("   </tr></table>"));
    }

    // Type 57 has no Main bat row, and its zeroed fixture record gives "0.00" versions and "0
    // dBm".
    void tooltipOfTheSocket()
    {
        const Sensor::SPtr device = makeDevice(4, 57);
        SensorListViewItem item(device);
        QCOMPARE(item.data(Qt::ToolTipRole).toString(),
                 table({row("Type", device->typeName()), row("Serial", "0000001004"),
                        row("Firmware", "0.00"), row("Hardware", "0.00"), row("RSSI", "0 dBm"),
                        row("Status", device->stateText())}));
    }

    // A local output's tooltip has only its type and its number, 158 plus the index, and the item
    // always gives it an icon.
    void tooltipOfTheLocalOutputs()
    {
        for (int index : {0, 1}) {
            auto out = std::make_shared<LocalOut>(index);
            SensorListViewItem item(out);
            QCOMPARE(
                item.data(Qt::ToolTipRole).toString(),
                table({row("Type", out->typeName()), row("Number", QString::number(158 + index))}));
            QCOMPARE(item.data(Qt::DecorationRole).value<QIcon>().isNull(), false);
        }
    }

    // The resistance cell carries align="center", which row() cannot produce, so that row is
    // written out in full; 4700 ohms prints as "4.70 kOhm".
    void tooltipOfTheLoopCentresTheResistance()
    {
        const s_FullLoopData report = makeLoopReport(1, 2, "Porch");
        auto loop = std::make_shared<Loop>(&report);
        s_LoopStatus status = loop->loopStatus();
        status.resistance = 4700.0f;
        loop->setStatus(&status);
        SensorListViewItem item(loop);
        QCOMPARE(item.data(Qt::ToolTipRole).toString(),
                 QStringLiteral("<table style=\"width:100%\">") +
                     row("Status:", loop->stateText()) +
                     QStringLiteral("  <tr>    <td><strong>Resistance:</strong></td>    "
                                    "<td align=\"center\">4.70 kOhm</td>   </tr></table>"));
    }

    // Types without a picture of their own, such as 21, 33 and 9 here, share one generic image.
    void picturePaths_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("path");
        QTest::newRow("5") << 5 << "://images/devices/Tarvo-T02.png";
        QTest::newRow("25") << 25 << "://images/devices/Tarvo-T16.png";
        QTest::newRow("56") << 56 << "://images/devices/Tarvo-T19.png";
        QTest::newRow("67") << 67 << "://images/devices/Tarvo-T67_.png";
        QTest::newRow("21") << 21 << "://images/wireless17.png";
        QTest::newRow("33") << 33 << "://images/wireless17.png";
        QTest::newRow("9") << 9 << "://images/wireless17.png";
    }
    void picturePaths()
    {
        QFETCH(int, type);
        QFETCH(QString, path);
        QCOMPARE(SensorListViewItem::picturePath(type), path);
    }

    // Every type's picture is built in and is a real 96 x 96 picture.
    void everyPictureLoads()
    {
        QStringList paths = {"://images/devices/Tarvo-Korvel.png", ":/images/locked_gray.png",
                             ":/images/rssi.png"};
        for (int type = 0; type < 74; ++type)
            paths << SensorListViewItem::picturePath(type);
        for (const QString &path : paths) {
            const QPixmap picture(path);
            QVERIFY2(!picture.isNull(), qPrintable(path));
        }
        QCOMPARE(QPixmap(SensorListViewItem::picturePath(57)).size(), QSize(96, 96));
    }

    // The share is the fraction of the bar that is filled: 0 at -130 dBm and below, 0.50 at -80,
    // and at most 0.99 however strong the signal.
    void signalBar_data()
    {
        QTest::addColumn<int>("rssi");
        QTest::addColumn<double>("share");
        QTest::newRow("-30 caps at 99") << -30 << 0.99;
        QTest::newRow("-10 caps at 99") << -10 << 0.99;
        QTest::newRow("-80") << -80 << 0.50;
        QTest::newRow("-130 base line only") << -130 << 0.0;
        QTest::newRow("below -130") << -140 << 0.0;
    }
    // Every expected rectangle follows from cardOption's rectangle at (10, 20), 360 x 130.
    void signalBar()
    {
        QFETCH(int, rssi);
        QFETCH(double, share);
        QWidget host;
        const QStyleOptionViewItem option = cardOption(&host);
        const SensorItemDelegate::CardLayout layout = SensorItemDelegate::cardLayout(option, rssi);
        // The bar is 40 pixels shorter than the card, 130 - 40 = 90.
        QCOMPARE(layout.bar.height(), 130 - 40);
        // The fill uses the same arithmetic as the delegate, so rounding matches: at -80 it is
        // int(0.9 * 50) = 45, and at -30 it is int(0.9 * 99) = 89.
        QCOMPARE(layout.barFill, int(layout.bar.height() / 100.0 * (share * 100)));
        QCOMPARE(layout.bar.left(), layout.text.left() - 20);
        // The picture sits 5 pixels in from the left and is centred vertically: 20 + 65 - 48 = 37.
        QCOMPARE(layout.picture, QRect(15, 20 + 65 - 48, 96, 96));
        // Text starts at 136 and the bar 20 pixels before it, at 116.
        QCOMPARE(layout.text.left(), 10 + 96 + 30);
        // QRect's right() and bottom() are 369 and 149 here, so the 25 x 25 state icon sits at
        // (339, 119).
        QCOMPARE(layout.stateIcon,
                 QRect(option.rect.right() - 30, option.rect.bottom() - 30, 25, 25));
    }

    // Only radio devices show the bar, so types 0, 1 and 9 do not, and viewing mode hides it even
    // for type 4.
    void signalBarOnlyForRadioDevicesWhileConnected()
    {
        QVERIFY(SensorItemDelegate::showsSignalBar(*makeDevice(1, 4)));
        for (int type : {0, 1, 9})
            QVERIFY(!SensorItemDelegate::showsSignalBar(*makeDevice(1, type)));
        Overmind overmind;
        overmind.setViewingMode(true);
        QVERIFY(!SensorItemDelegate::showsSignalBar(*makeDevice(1, 4)));
    }

    // A lost card has dark grey text and a grey bar; a disabled one shows the disconnect
    // icon, a device of a locked partition the lock.
    void cardStateMarks()
    {
        // The device info and the settings objects are set up so that partitionModel() has
        // partition 2 to return.
        Overmind overmind;
        overmind.deviceInfo().init(0, 0, 0, 0);
        overmind.createSettingsObjects(true);
        const Sensor::SPtr device = makeDevice(1, 4, 0, 2);
        QCOMPARE(SensorItemDelegate::textColour(*device), QColor(Qt::black));
        // Partition 2 is not open for configuration until the device says so.
        qreal opacity = 0;
        // While configuration is not allowed, the lock icon is drawn at opacity 0.7.
        QCOMPARE(SensorItemDelegate::stateIconPath(*device, &opacity),
                 QStringLiteral(":/images/locked_gray.png"));
        QCOMPARE(opacity, 0.7);
        s_PartitionStatus open;
        // The status is zeroed so that only configurationAllowed differs from an empty record;
        // after that the overload without an opacity returns no icon.
        std::memset(&open, 0, sizeof(open));
        open.configurationAllowed = 1;
        overmind.partitionModel()->partition(2)->setStatus(&open);
        QVERIFY(SensorItemDelegate::stateIconPath(*device).isEmpty());

        s_SensorIntData status = device->status();
        status.flags = SensorFlag::Lost;
        device->updateStatus(&status);
        // A lost device's text is dark grey (63, 63, 63) instead of black.
        QCOMPARE(SensorItemDelegate::textColour(*device), QColor(63, 63, 63));
        // Once the device is disabled, the disconnect icon at opacity 0.6 is returned instead of
        // the lock.
        device->setEnabled(false);
        QCOMPARE(SensorItemDelegate::stateIconPath(*device, &opacity),
                 QStringLiteral(":/images/disconnect.png"));
        QCOMPARE(opacity, 0.6);
    }

    // Box widths follow 5 + 101 * n for n pictures (106, 207, 308), plus 50 for the count text.
    // Seven dragged devices show 5 pictures and "+2", giving 510 + 50 = 560.
    void previewLayout_data()
    {
        QTest::addColumn<int>("dragged");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QRect>("box");
        // The first picture is centred on the offset: 100 - 53 = 47 and 80 - 53 = 27, so its
        // centre is 47 + 5 + 48 = 100.
        QTest::newRow("one") << 1 << QPoint(100, 80) << 1 << "" << QRect(47, 27, 106, 106);
        QTest::newRow("seven") << 7 << QPoint(100, 80) << 5 << "+2" << QRect(47, 27, 560, 106);
        // A box that would start above or left of the view is moved to 0.
        QTest::newRow("near the top left")
            << 2 << QPoint(10, 10) << 2 << "" << QRect(0, 0, 207, 106);
        // A box that would leave the 800 x 600 view is moved back to end 5 pixels inside it: 800 -
        // 308 - 5 = 487.
        QTest::newRow("beyond the right")
            << 3 << QPoint(790, 590) << 3 << "" << QRect(800 - 308 - 5, 600 - 106 - 5, 308, 106);
    }
    void previewLayout()
    {
        QFETCH(int, dragged);
        QFETCH(QPoint, offset);
        QFETCH(int, pictures);
        QFETCH(QString, count);
        QFETCH(QRect, box);
        QWidget host;
        const QStyleOptionViewItem option = cardOption(&host);
        const SensorItemDelegate::PreviewLayout layout =
            SensorItemDelegate::previewLayout(option, offset, QSize(800, 600), dragged);
        QCOMPARE(layout.box, box);
        QCOMPARE(layout.pictures.size(), pictures);
        QCOMPARE(layout.countText, count);
        // Pictures are inset 5 pixels and spaced 101 apart, which is 96 plus a 5-pixel gap.
        QCOMPARE(layout.pictures.first(), QRect(box.left() + 5, box.top() + 5, 96, 96));
        QCOMPARE(layout.pictures.last().left(), box.left() + 101 * (pictures - 1) + 5);
        if (!count.isEmpty())
            QCOMPARE(layout.countRect, QRect(box.right() + 1 - 50, box.top() + 5, 50, 96));
    }

    // The drag pixmap gets one preview, painted by the first dragged row; cards painted
    // elsewhere are whole cards.
    void dragPreviewIsPaintedOnce()
    {
        Partition partition(nullptr, 1, 1, 0);
        for (int id = 0; id < 7; ++id)
            partition.addSensor(makeDevice(id, QList<int>{4, 6, 2, 7, 11, 57, 66}.at(id)));
        SensorItemModel model(&partition);
        SensorListView view;
        view.setViewMode(QListView::IconMode);
        view.setIconSize(QSize(96, 96));
        view.setModel(&model);
        auto *delegate = new SensorItemDelegate(&view);
        view.setItemDelegate(delegate);
        view.resize(1000, 700);
        QModelIndexList all;
        for (int r = 0; r < model.rowCount(); ++r)
            all << model.index(r, 0);
        // Records every row as dragged, as a drag started at (60, 60) would.
        view.noteDragStart(QPoint(60, 60), all);

        QStyleOptionViewItem option = cardOption(&view);
        QPixmap drag(900, 300);
        drag.fill(Qt::white);
        {
            QPainter painter(&drag);
            // Painting the first dragged row into a pixmap draws the preview and clears the drag
            // state, so the second row below paints as a plain card.
            delegate->paint(&painter, option, all.at(0));
            QVERIFY(view.draggedIndexes().isEmpty());
            delegate->paint(&painter, option, all.at(1));
        }
        const QString path = screenshotPath("device-list-drag-preview.png");
        // Any earlier screenshot is removed first, so a failed save cannot leave an old picture
        // that looks current.
        QFile::remove(path);
        QVERIFY(drag.save(path, "PNG"));

        // A card on an image is a card, whatever a drag remembers.
        view.noteDragStart(QPoint(60, 60), all);
        // Painting into a QImage, even for a selected card, draws a card and leaves all seven
        // dragged indexes in place.
        QImage card(400, 160, QImage::Format_ARGB32);
        card.fill(Qt::white);
        {
            QPainter painter(&card);
            option.state |= QStyle::State_Selected;
            delegate->paint(&painter, option, all.at(0));
        }
        QCOMPARE(view.draggedIndexes().size(), 7);
        const QSize hint = delegate->sizeHint(option, all.at(0));
        // The size hint must fit the 96-pixel picture plus 20 pixels of height and be wider than
        // the picture.
        QVERIFY(hint.height() >= 96 + 20);
        QVERIFY(hint.width() > 96);
    }
};

// Generates main, which runs every private slot in order; the .moc include that follows is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestSensorCards)
#include "test_sensor_cards.moc"
