/*
 * Drives the power-status panels of three device variants with synthetic records and checks the
 * text each named label shows. Records are assembled byte by byte by build, passed to a model's
 * statusReceived, and read back through a panel attached with setPowerStatus; a device status goes
 * straight to a panel's onDeviceStatus. A fresh Overmind exists for each test function, and the
 * last test switches it to viewing mode to check that every named label then shows noReadingText
 * and keeps showing it. Screenshots of each panel are written to a screenshots directory along the
 * way.
 */
#include "JournalFixtures.h"

#include "app/DeviceTexts.h"
#include "app/EventNames.h"
#include "app/Overmind.h"
#include "journal/PowerStatusIsp0.h"
#include "journal/PowerStatusIsp1.h"
#include "journal/PowerStatusIsp2.h"
#include "journal/PowerStatusWidgetIsp0.h"
#include "journal/PowerStatusWidgetIsp1.h"
#include "journal/PowerStatusWidgetIsp2.h"

#include <QDir>
#include <QLabel>

#include <limits>

using namespace journaltest;

namespace {
// Fills a zero-initialised record: each float is copied into bytes at its offset in host byte
// order, and each code is written there as a little-endian 16-bit value. Every byte not named
// stays zero, so unset fields read as 0.0 or as code 0.
template <typename Record>
Record build(std::initializer_list<std::pair<int, float>> floats,
             std::initializer_list<std::pair<int, quint16>> codes)
{
    Record record{};
    for (const auto &[at, value] : floats)
        std::memcpy(record.bytes + at, &value, sizeof value);
    for (const auto &[at, value] : codes)
        qToLittleEndian(value, record.bytes + at);
    return record;
}

// Creates the directory under the working directory if needed, shows the widget so it is laid out
// before the grab, and saves a PNG named after name. A failed save fails the current test through
// QVERIFY, which returns from this helper only, so the caller's later checks still run.
void saveScreenshot(QWidget *widget, const QString &name)
{
    QDir().mkpath(QStringLiteral("screenshots"));
    widget->show();
    QVERIFY(widget->grab().save(QStringLiteral("screenshots/%1.png").arg(name)));
}

// Quiet NaN, fed by the data rows as a value that compares false against every bound.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
} // namespace

class TestPowerPanels : public QObject
{
    Q_OBJECT

    std::unique_ptr<Overmind> overmind;

private slots:
    // Runs before every test function, so each one gets a new Overmind with its settings objects,
    // and the models and panels made inside the test are built after it.
    void init()
    {
        overmind = std::make_unique<Overmind>();
        overmind->deviceInfo().initForExecution(0, 0, 256, 256);
        overmind->createSettingsObjects(true);
    }
    // Runs after every test function, so viewing mode and any other state set on Overmind never
    // reach the next one.
    void cleanup() { overmind.reset(); }

    // The rows trace how edge values are shown: charge 99.9 is truncated to 99%, and a negative or
    // NaN charge shows 0%; temperature 100.99 is still shown with its decimals, 101 and NaN show
    // Invalid, and 0.0 shows 0 C with no decimals.
    void execution0_data()
    {
        QTest::addColumn<float>("charge");
        QTest::addColumn<float>("temperature");
        QTest::addColumn<QString>("chargeText");
        QTest::addColumn<QString>("temperatureText");
        QTest::newRow("99.9") << 99.9f << 23.5f << "99%"
                              << "23.5 C";
        QTest::newRow("hot but valid") << 50.0f << 100.99f << "50%"
                                       << "100.99 C";
        QTest::newRow("101 is invalid") << 50.0f << 101.0f << "50%"
                                        << "Invalid";
        QTest::newRow("negative charge") << -12.0f << NaN << "0%"
                                         << "Invalid";
        QTest::newRow("charge not a number") << NaN << 0.0f << "0%"
                                             << "0 C";
    }
    void execution0()
    {
        QFETCH(float, charge);
        QFETCH(float, temperature);
        PowerStatusIsp0 model;
        PowerStatusWidgetIsp0 panel;
        // The panel is attached before the record arrives, so it shows the record given to
        // statusReceived.
        panel.setPowerStatus(&model);
        // Offsets 0 and 24 take the row's charge and temperature, and the rest are fixed. 0.0421
        // at 4 becomes 42 mOhm, 0.35 at 8 becomes 350 mA, and 229.7 at 20 is shown with two
        // decimals as 229.70 V. 12.5 at 16 appears in the main power source sentence as 12.50 V.
        // Code 19 at 32 names the battery status and 4 at 36 the grid status; the codes at 38 and
        // 40 are not checked here.
        model.statusReceived(build<s_SupplyAndChargerIsp0>({{0, charge},
                                                            {4, 0.0421f},
                                                            {8, 0.35f},
                                                            {12, 4.12f},
                                                            {16, 12.5f},
                                                            {20, 229.7f},
                                                            {24, temperature}},
                                                           {{32, 19}, {36, 4}, {38, 8}, {40, 3}}));
        QTEST(panel.label("lblBatteryChargeLevel")->text(), "chargeText");
        QTEST(panel.label("lblTemperature")->text(), "temperatureText");
        QCOMPARE(panel.label("lblBatteryInternalResistance")->text(), QStringLiteral("42 mOhm"));
        QCOMPARE(panel.label("lblBatteryCurrent")->text(), QStringLiteral("350 mA"));
        QCOMPARE(panel.label("lblBatteryVoltage")->text(), QStringLiteral("4.12 V"));
        QCOMPARE(panel.label("lblGridVoltage")->text(), QStringLiteral("229.70 V"));
        QCOMPARE(panel.label("lblGridStatus")->text(), powerEventName(4));
        QCOMPARE(panel.label("lblBatteryStatus")->text(), powerEventName(19));
        QCOMPARE(panel.label("lblMainPowerSource")->text(),
                 QStringLiteral("Устройство использует для питания внешний сетевой источник "
                                "(12.50 V)"));
        // Only one row saves a screenshot, so each run writes the file once and the image holds
        // ordinary values.
        if (QTest::currentDataTag() == QLatin1String("99.9"))
            saveScreenshot(&panel, QStringLiteral("power_panel_isp0"));
    }

    // Two masks: 0x31 gives an opened case, a connected Ethernet link and a cloud server switched
    // off in the device settings; 0x00 gives a closed case with both links unconnected.
    void deviceStatus_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("caseText");
        QTest::addColumn<QString>("ethernet");
        QTest::addColumn<QString>("cloud");
        QTest::newRow("0x31") << 0x31 << "Opened"
                              << "Connected"
                              << "Unconnected in the device settings";
        QTest::newRow("0x00") << 0x00 << "Closed"
                              << "Unconnected"
                              << "Unconnected";
    }
    void deviceStatus()
    {
        QFETCH(int, flags);
        PowerStatusWidgetIsp0 panel;
        // The status goes to the panel directly, with no model. The time word is written at byte 4
        // of head and the date word at byte 8, both little-endian. The expected sync text puts
        // day, month and year first, then three spaces, then the time.
        s_DeviceStatus status{};
        status.modeFlags = quint8(flags);
        qToLittleEndian(SimJournal::timeWord(QTime(12, 34, 56)), status.head + 4);
        qToLittleEndian(SimJournal::dateWord(QDate(2024, 3, 15)), status.head + 8);
        panel.onDeviceStatus(status);
        QTEST(panel.label("lblCaseValue")->text(), "caseText");
        QTEST(panel.label("lblEthernetConnectionStatus")->text(), "ethernet");
        QTEST(panel.label("lblCloudServerStatus")->text(), "cloud");
        QCOMPARE(panel.label("lblTimeSync")->text(), QStringLiteral("15.03.2024   12:34:56"));
    }

    void executions1And2()
    {
        PowerStatusIsp1 one;
        PowerStatusWidgetIsp1 panelOne;
        panelOne.setPowerStatus(&one);
        // Isp1 record: 2.26 at offset 4 is shown as 2.3% unbalance, with one decimal, and 12.7 at
        // offset 52 is shown as the external battery voltage with two decimals.
        one.statusReceived(build<s_SupplyAndChargerIsp1>(
            {{0, 87.0f}, {4, 2.26f}, {44, 13.1f}, {48, 13.1f}, {52, 12.7f}, {56, 31.0f}},
            {{76, 18}, {82, 13}, {84, 8}, {86, 3}}));
        QCOMPARE(panelOne.label("lblBatteryUnbalance")->text(), QStringLiteral("2.3%"));
        // No device status has reached this panel, so its time sync label shows ---.
        QCOMPARE(panelOne.label("lblTimeSync")->text(), QStringLiteral("---"));
        QCOMPARE(panelOne.label("lblExternalBatteryVoltage")->text(), QStringLiteral("12.70 V"));
        saveScreenshot(&panelOne, QStringLiteral("power_panel_isp1"));

        PowerStatusIsp2 two;
        PowerStatusWidgetIsp2 panelTwo;
        panelTwo.setPowerStatus(&two);
        // Isp2 record: 2.9 at offset 4 is shown as 2% unbalance, without the decimal that Isp1
        // shows. 0.051 at offset 16 becomes 51 mOhm, and 62 at offset 32 becomes 62 % with a
        // space, unlike the Isp0 charge text.
        two.statusReceived(build<s_SupplyAndChargerIsp2>({{0, 64.0f},
                                                          {4, 2.9f},
                                                          {12, 4.11f},
                                                          {16, 0.051f},
                                                          {20, 66.0f},
                                                          {24, 4.02f},
                                                          {28, 0.049f},
                                                          {32, 62.0f},
                                                          {44, 12.2f},
                                                          {56, 27.5f}},
                                                         {{76, 19}, {82, 8}, {84, 1}}));
        QCOMPARE(panelTwo.label("lblBatteryUnbalance")->text(), QStringLiteral("2%"));
        QCOMPARE(panelTwo.label("lblHighBatteryInternalResistance")->text(),
                 QStringLiteral("51 mOhm"));
        QCOMPARE(panelTwo.label("lblLowBatteryChargeLvl")->text(), QStringLiteral("62 %"));
        saveScreenshot(&panelTwo, QStringLiteral("power_panel_isp2"));
    }

    // A viewed file holds no reading: every value of every panel says so, the time of the
    // last synchronisation and the serial number the session before showed included.
    void viewingModeShowsNoReading()
    {
        // Both panels are fed, and the Isp0 panel is given a serial number first, so the checks
        // after the mode switch prove that the earlier values are replaced and not merely absent.
        PowerStatusIsp0 model;
        PowerStatusIsp1 modelOne;
        PowerStatusWidgetIsp0 panel;
        PowerStatusWidgetIsp1 panelOne;
        panel.setPowerStatus(&model);
        panelOne.setPowerStatus(&modelOne);
        model.statusReceived(build<s_SupplyAndChargerIsp0>({{0, 50.0f}}, {{32, 19}}));
        modelOne.statusReceived(build<s_SupplyAndChargerIsp1>({{40, 12.5f}}, {}));
        panel.setSerialNumber(12345);
        QCOMPARE(panel.label("lblBatteryChargeLevel")->text(), QStringLiteral("50%"));
        QCOMPARE(panel.label("lblSerialNumber")->text(), QStringLiteral("12345"));
        // Viewing mode is set before connected is emitted, so whatever reacts to that signal
        // already sees the mode.
        overmind->setViewingMode(true);
        emit overmind->connected();
        const QString none = noReadingText();
        // The values are the named labels; the captions beside them have no name.
        for (const PowerStatusPanel *shown :
             {static_cast<PowerStatusPanel *>(&panel), static_cast<PowerStatusPanel *>(&panelOne)})
            for (QLabel *reading : shown->findChildren<QLabel *>())
                if (!reading->objectName().isEmpty())
                    QVERIFY2(reading->text() == none, qPrintable(reading->objectName()));
        // An answer arriving meanwhile changes nothing there.
        model.statusReceived(build<s_SupplyAndChargerIsp0>({{0, 70.0f}}, {{32, 19}}));
        QCOMPARE(panel.label("lblBatteryChargeLevel")->text(), none);
    }
};

JOURNAL_TEST_MAIN(TestPowerPanels)
#include "test_power_panels.moc"
