/*
 * Power panel with a battery group that holds two nested battery sub-groups, a power supply group
 * and an "Other" group. All values come through the base class's reading table. The nested groups'
 * labels go into the same label map as the rest, so updates and clearing reach them like any
 * other.
 */
#include "journal/PowerStatusWidgetIsp2.h"

#include "journal/PowerPanelTexts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

PowerStatusWidgetIsp2::PowerStatusWidgetIsp2(QWidget *parent) : PowerStatusPanel(parent)
{
    build();
    // Sources are 0 battery and 1 power supply. Unbalance is cut to a whole percent, so 4.9 reads
    // "4%". The two charge levels are rounded Numbers with no decimals, so 87.6 reads "88 %".
    setReadings({{"lblBatteryChargeLevel", 0, 0, Shown::WholePercent},
                 {"lblBatteryUnbalance", 0, 4, Shown::WholePercent},
                 {"lblHighBatteryChargeLvl", 0, 20, Shown::Number, tr("%1 %")},
                 {"lblLowBatteryChargeLvl", 0, 32, Shown::Number, tr("%1 %")},
                 {"lblHighBatteryVoltage", 0, 12, Shown::Number, tr("%1 V"), 1.0, 2},
                 {"lblLowBatteryVoltage", 0, 24, Shown::Number, tr("%1 V"), 1.0, 2},
                 {"lblHighBatteryInternalResistance", 0, 16, Shown::Number, tr("%1 mOhm"), 1000.0},
                 {"lblLowBatteryInternalResistance", 0, 28, Shown::Number, tr("%1 mOhm"), 1000.0},
                 {"lblPowerVoltage", 1, 44, Shown::Number, tr("%1 V"), 1.0, 2},
                 {"lblPowerStatus", 1, 82, Shown::Event},
                 {"lblBatteryStatus", 0, 76, Shown::Event}},
                tr("Invalid"));
}

void PowerStatusWidgetIsp2::build()
{
    setObjectName(QStringLiteral("PowerStatusWidgetIsp2"));
    resize(487, 222);
    setWindowTitle(tr("Power status"));
    // Unlike the other panels, this outer layout keeps its default margins.
    auto *outer = new QGridLayout(this);
    auto [battery, bg] = addGroup(this, tr("Battery"), "gbBattery");
    outer->addWidget(battery, 0, 0, 2, 1);
    addPair(battery, bg, 0, 0, tr("Status:"), "lblBatteryStatus",
            QStringLiteral("--------------------"));
    addPair(battery, bg, 1, 0, tr("Level:"), "lblBatteryChargeLevel", PowerPanelTexts::noReading());
    addPair(battery, bg, 2, 0, tr("Unbalance:"), "lblBatteryUnbalance",
            PowerPanelTexts::noReading());
    // The sub-groups are children of the battery box, not of the panel; addPair still registers
    // their labels in this panel's map.
    auto [high, hg] = addGroup(battery, tr("Battery 1"), "groupBox");
    addPair(high, hg, 0, 0, tr("Resistance:"), "lblHighBatteryInternalResistance",
            PowerPanelTexts::noReading());
    addPair(high, hg, 1, 0, tr("Charge level:"), "lblHighBatteryChargeLvl",
            PowerPanelTexts::noReading());
    addPair(high, hg, 2, 0, tr("Voltage:"), "lblHighBatteryVoltage", PowerPanelTexts::noReading());
    auto [low, lg] = addGroup(battery, tr("Battery 2"), "groupBox_4");
    addPair(low, lg, 0, 0, tr("Resistance:"), "lblLowBatteryInternalResistance",
            PowerPanelTexts::noReading());
    addPair(low, lg, 1, 0, tr("Charge level:"), "lblLowBatteryChargeLvl",
            PowerPanelTexts::noReading());
    addPair(low, lg, 2, 0, tr("Voltage:"), "lblLowBatteryVoltage", PowerPanelTexts::noReading());
    // The row layout has no parent until addLayout hands it to the battery grid.
    auto *halves = new QHBoxLayout;
    halves->addWidget(high);
    halves->addWidget(low);
    // The two sub-groups sit side by side in row 3, below the battery pairs, across both columns.
    bg->addLayout(halves, 3, 0, 1, 2);
    auto [power, pg] = addGroup(this, tr("Power supply"), "groupBox_2");
    outer->addWidget(power, 0, 1);
    addPair(power, pg, 0, 0, tr("Status:"), "lblPowerStatus", QStringLiteral("----------"));
    addPair(power, pg, 1, 0, tr("Voltage:"), "lblPowerVoltage", PowerPanelTexts::noReading());
    auto [other, og] = addGroup(this, tr("Other"), "groupBox_3");
    outer->addWidget(other, 1, 1);
    addMainSourceLine(other, og, PowerPanelTexts::noReading());
    addPair(other, og, 1, 0, tr("Temperature:"), "lblTemperature", PowerPanelTexts::noReading());
    addPair(other, og, 2, 0, tr("Time synchronized:"), "lblTimeSync", QStringLiteral("---"));
}
