/*
 * Power panel with battery, grid, power supply and device status groups. Most values come through
 * the base class's reading table from the attached PowerStatus. After each login, the panel also
 * takes the protocol's deviceStatus, which sets the case, clock sync, Ethernet and cloud server
 * labels. The serial number comes from Overmind's updateDefaultMacAddress signal.
 */
#include "journal/PowerStatusWidgetIsp0.h"

#include "app/Overmind.h"
#include "journal/PowerPanelTexts.h"
#include "link/Protocol.h"
#include "pages/comms/EthernetSettings.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpacerItem>
#include <QtEndian>

using namespace PowerPanelTexts;

PowerStatusWidgetIsp0::PowerStatusWidgetIsp0(QWidget *parent) : PowerStatusPanel(parent)
{
    build();
    // Each row gives the label, the source copy to read (0 battery, 1 power supply, 2 grid), the
    // byte offset in it, the display mode and, for numbers, the pattern, scale and decimals.
    setReadings({{"lblBatteryChargeLevel", 0, 0, Shown::WholePercent},
                 {"lblBatteryCurrent", 0, 8, Shown::Number, tr("%1 mA"), 1000.0},
                 {"lblBatteryVoltage", 0, 12, Shown::Number, tr("%1 V"), 1.0, 2},
                 {"lblPowerVoltage", 1, 16, Shown::Number, tr("%1 V"), 1.0, 2},
                 {"lblPowerStatus", 1, 38, Shown::Event},
                 {"lblBatteryInternalResistance", 0, 4, Shown::Number, tr("%1 mOhm"), 1000.0},
                 {"lblBatteryStatus", 0, 32, Shown::Event},
                 {"lblGridStatus", 2, 36, Shown::Event},
                 {"lblGridVoltage", 2, 20, Shown::Number, tr("%1 V"), 1.0, 2}},
                tr("Invalid"));
    if (Overmind *overmind = Overmind::instance()) {
        // The connection is made again at every login; Qt::UniqueConnection keeps repeated logins
        // from stacking duplicates, so each deviceStatus is handled once.
        connect(overmind, &Overmind::loginSuccessful, this, [this] {
            Overmind *owner = Overmind::instance();
            if (owner && owner->protocol())
                connect(owner->protocol(), &Protocol::deviceStatus, this,
                        &PowerStatusWidgetIsp0::onDeviceStatus, Qt::UniqueConnection);
        });
        connect(overmind, &Overmind::updateDefaultMacAddress, this,
                &PowerStatusWidgetIsp0::setSerialNumber);
    }
}

void PowerStatusWidgetIsp0::build()
{
    setObjectName(QStringLiteral("PowerStatusWidgetIsp0"));
    resize(600, 320);
    setWindowTitle(tr("Power status"));
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto [battery, bg] = addGroup(this, tr("Battery"), "gbBattery");
    // The battery group spans two rows of the left column; the grid and power supply groups stack
    // beside it.
    outer->addWidget(battery, 0, 0, 2, 1);
    addPair(battery, bg, 0, 0, tr("Status:"), "lblBatteryStatus",
            QStringLiteral("--------------------"));
    addPair(battery, bg, 1, 0, tr("Level:"), "lblBatteryChargeLevel", noReading());
    addPair(battery, bg, 1, 2, tr("Current:"), "lblBatteryCurrent", noReading());
    addPair(battery, bg, 2, 0, tr("Resistance:"), "lblBatteryInternalResistance", noReading());
    addPair(battery, bg, 2, 2, tr("Voltage:"), "lblBatteryVoltage", noReading());
    auto [grid, gg] = addGroup(this, tr("Grid"), "groupBox");
    outer->addWidget(grid, 0, 1, 1, 1);
    addPair(grid, gg, 0, 0, tr("Status:"), "lblGridStatus", QStringLiteral("----------"));
    addPair(grid, gg, 1, 0, tr("Voltage:"), "lblGridVoltage", noReading());
    auto [power, pg] = addGroup(this, tr("Power supply"), "groupBox_2");
    outer->addWidget(power, 1, 1, 1, 1);
    addPair(power, pg, 0, 0, tr("Status:"), "lblPowerStatus", QStringLiteral("----------"));
    addPair(power, pg, 1, 0, tr("Voltage:"), "lblPowerVoltage", noReading());
    auto [device, dg] = addGroup(this, tr("Device status"), "groupBox_4");
    // The device status group takes rows 2 and 3 across both outer columns.
    outer->addWidget(device, 2, 0, 2, 2);
    // The main source line fills row 0, so the pairs below start at row 1.
    addMainSourceLine(device, dg, noReading());
    addPair(device, dg, 1, 0, tr("Temperature:"), "lblTemperature", noReading());
    // The spacer in column 2 of row 1 takes the spare width to the right of the temperature pair.
    dg->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    addPair(device, dg, 2, 0, tr("Case:"), "lblCaseValue", QString());
    addPair(device, dg, 3, 0, tr("Time synchronized:"), "lblTimeSync", QStringLiteral("---"));
    addPair(device, dg, 4, 0, tr("Cloud server:"), "lblCloudServerStatus", QStringLiteral("---"));
    addPair(device, dg, 5, 0, tr("Ethernet connection:"), "lblEthernetConnectionStatus",
            QStringLiteral("---"));
    addPair(device, dg, 6, 0, tr("Serial number:"), "lblSerialNumber", QStringLiteral("---"));
    // Making the serial number selectable lets the user copy it.
    label("lblSerialNumber")->setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void PowerStatusWidgetIsp0::onDeviceStatus(const s_DeviceStatus &status)
{
    Overmind *overmind = Overmind::instance();
    // In viewing mode a device status only blanks the labels.
    if (overmind && overmind->isViewingMode()) {
        onConnected();
        return;
    }
    const quint8 flags = status.modeFlags;
    // Bit 0x01 of the mode flags set means the case reads opened.
    label("lblCaseValue")->setText(flags & 0x01 ? tr("Opened") : tr("Closed"));
    // The case label is set even without device settings; the clock, Ethernet and cloud labels
    // need them.
    if (!overmind || !overmind->deviceSettings())
        return;
    // qFromLittleEndian reads the words in the device's little-endian order whatever the host's
    // order is, with the date word at head + 8 and the time word at head + 4.
    label("lblTimeSync")
        ->setText(timeText(deviceDateTime(qFromLittleEndian<quint32>(status.head + 8),
                                          qFromLittleEndian<quint32>(status.head + 4))));
    label("lblEthernetConnectionStatus")
        ->setText(flags & 0x10 ? tr("Connected") : tr("Unconnected"));
    QString cloud = tr("Unconnected");
    // Bit 0x20 alone is not enough: the cloud reads connected only when the Ethernet settings
    // exist and remoteDev() is true.
    if (flags & 0x20) {
        EthernetSettings *ethernet = overmind->ethernetSettings();
        cloud = ethernet && ethernet->remoteDev() ? tr("Connected")
                                                  : tr("Unconnected in the device settings");
    }
    label("lblCloudServerStatus")->setText(cloud);
}

void PowerStatusWidgetIsp0::setSerialNumber(int number)
{
    // The number is shown in decimal, which setSerialNumber takes as an int.
    label("lblSerialNumber")->setText(QString::number(number));
}
