/*
 * Power panel with battery, external battery, external power and "Other" groups. Every value comes
 * through the base class's reading table and its statusUpdated; the panel adds no slots of its
 * own.
 */
#include "journal/PowerStatusWidgetIsp1.h"

#include "journal/PowerPanelTexts.h"

#include <QGridLayout>
#include <QGroupBox>

PowerStatusWidgetIsp1::PowerStatusWidgetIsp1(QWidget *parent) : PowerStatusPanel(parent)
{
    build();
    // Sources are 0 battery, 1 external battery and 2 external power. Unbalance uses
    // PositiveNumber with one decimal, so 3.46 reads "3.5%" and a negative or NaN value reads
    // "0.0%". Current and resistance are scaled by 1000 and shown with no decimals.
    setReadings(
        {{"lblBatteryChargeLevel", 0, 0, Shown::WholePercent},
         {"lblBatteryCurrent", 0, 36, Shown::Number, tr("%1 mA"), 1000.0},
         {"lblBatteryUnbalance", 0, 4, Shown::PositiveNumber, QStringLiteral("%1%"), 1.0, 1},
         {"lblBatteryVoltage", 0, 40, Shown::Number, tr("%1 V"), 1.0, 2},
         {"lblBatteryInternalResistance", 0, 8, Shown::Number, tr("%1 mOhm"), 1000.0},
         {"lblBatteryStatus", 0, 76, Shown::Event},
         {"lblExternalBatteryStatus", 1, 82, Shown::Event},
         {"lblExternalBatteryVoltage", 1, 52, Shown::Number, tr("%1 V"), 1.0, 2},
         {"lblExternalPowerStatus", 2, 84, Shown::Event},
         {"lblExternalPowerVoltage", 2, 48, Shown::Number, tr("%1 V"), 1.0, 2}},
        tr("Invalid"));
}

void PowerStatusWidgetIsp1::build()
{
    setObjectName(QStringLiteral("PowerStatusWidgetIsp1"));
    resize(500, 198);
    setWindowTitle(tr("Power status"));
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto [battery, bg] = addGroup(this, tr("Battery"), "gbBattery");
    // The battery group spans three rows of the left column; the three groups on the right stack
    // one per row.
    outer->addWidget(battery, 0, 0, 3, 1);
    addPair(battery, bg, 0, 0, tr("Status:"), "lblBatteryStatus",
            QStringLiteral("--------------------"));
    addPair(battery, bg, 1, 0, tr("Level:"), "lblBatteryChargeLevel", PowerPanelTexts::noReading());
    addPair(battery, bg, 2, 0, tr("Unbalance:"), "lblBatteryUnbalance",
            PowerPanelTexts::noReading());
    addPair(battery, bg, 3, 0, tr("Resistance:"), "lblBatteryInternalResistance",
            PowerPanelTexts::noReading());
    addPair(battery, bg, 4, 0, tr("Current:"), "lblBatteryCurrent", PowerPanelTexts::noReading());
    addPair(battery, bg, 5, 0, tr("Voltage:"), "lblBatteryVoltage", PowerPanelTexts::noReading());
    auto [external, eg] = addGroup(this, tr("External Battery"), "groupBox");
    outer->addWidget(external, 0, 1, 1, 1);
    addPair(external, eg, 0, 0, tr("Status:"), "lblExternalBatteryStatus",
            QStringLiteral("----------"));
    addPair(external, eg, 1, 0, tr("Voltage:"), "lblExternalBatteryVoltage",
            PowerPanelTexts::noReading());
    auto [power, pg] = addGroup(this, tr("External Power"), "groupBox_2");
    outer->addWidget(power, 1, 1, 1, 1);
    addPair(power, pg, 0, 0, tr("Status:"), "lblExternalPowerStatus", QStringLiteral("----------"));
    addPair(power, pg, 1, 0, tr("Voltage:"), "lblExternalPowerVoltage",
            PowerPanelTexts::noReading());
    auto [other, og] = addGroup(this, tr("Other"), "groupBox_3");
    outer->addWidget(other, 2, 1, 1, 1);
    // The main source line takes row 0 of "Other", so temperature and sync time follow at rows 1
    // and 2.
    addMainSourceLine(other, og, PowerPanelTexts::noReading());
    addPair(other, og, 1, 0, tr("Temperature:"), "lblTemperature", PowerPanelTexts::noReading());
    addPair(other, og, 2, 0, tr("Time synchronized:"), "lblTimeSync", QStringLiteral("---"));
}
