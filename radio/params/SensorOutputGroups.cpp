// Groups of the devices that drive outputs: siren, relay modules, two-output device,
// annunciators and socket, and the relay module's controlled circuit.
#include "app/DeviceInfo.h"
#include "app/EventNames.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "pages/radio/PartitionCommandLinkButton.h"
#include "pages/radio/PartitionWidget.h"
#include "radio/DeviceTypes.h"
#include "radio/PartitionModel.h"
#include "radio/Sensor.h"
#include "radio/params/SensorControlEnums.h"
#include "radio/params/SensorOptionLists.h"
#include "radio/params/SensorValueRoutines.h"

#include <QDebug>
#include <QVersionNumber>

namespace {
using R = SensorValueRoutines;
using Node = SensorProperty;

// Translated "On" or "Off" for a bool. The callers decide which raw values count as on.
QString onOffText(bool on)
{
    return on ? Sensor::tr("On") : Sensor::tr("Off");
}

// Four modes shared by the siren's light and sound rows, whose settings words index this list. A
// word above 3 has no caption.
QStringList sirenModeCaptions()
{
    return {Sensor::tr("Disable", "siren alarm"),
            Sensor::tr("Standard Events Handle", "siren alarm"),
            Sensor::tr("Ext Control", "siren alarm"), Sensor::tr("Temp Control", "siren alarm")};
}

// Lists the partition indices known to DeviceInfo. Without an Overmind instance the list is empty.
QVector<int> relayPartitionValues(const Sensor &device)
{
    QVector<int> values;
    if (Overmind *overmind = Overmind::instance()) {
        for (int index : overmind->deviceInfo().partitionIndices())
            values << index;
    }
    // In controlled-circuit mode the first listed index is removed: {0,1,2} becomes {1,2}. The
    // isEmpty check is needed because QVector::removeFirst must not be called on an empty vector.
    if (!values.isEmpty() && R::settingsByte(device, 113) == RmInputControlledCircuit)
        values.removeFirst();
    return values;
}

// Moves the module among the partitions its input mode allows and stores the record once.
// The model must not take the move for a deletion, which is what moveToPartition keeps apart.
void moveRelayModule(Sensor &device, uchar target)
{
    device.moveToPartition(target);
    device.store();
}

// The partition, zone type and circuit state mean something only while the input watches the
// controlled circuit: they follow the input mode the record holds now.
void enableCircuitRows(Sensor &device)
{
    // Byte 113 holds the input mode. The rows are changed in the live propertyTree(), not in a
    // newly built group.
    const bool circuit = R::settingsByte(device, 113) == RmInputControlledCircuit;
    for (const char *tag : {"kc_status", "kcPartition", "kcZoneType"})
        Sensor::setPropertyEnabled(device.propertyTree(), QLatin1String(tag),
                                   QStringLiteral("RM_kc"), circuit);
}

QString socketStateText(quint8 state)
{
    // The device's own state texts; they are shown as the device names them.
    static const char *const states[] = {
        "Нагрузка отключена",
        "Нет связи с МК на силовой плате",
        "Неоткалибрована силовая часть",
        "Отключена по верхнему порогу тока",
        "Отключена по нижнему порогу напряжения",
        "Отключена по верхнему порогу напряжения",
        "Включена кнопкой",
        "Отключена кнопкой",
        "Включена по маске",
        "Отключена по маске",
    };
    // Only states 0 to 9 have device texts. Any larger value, for example 12, gets the translated
    // fallback.
    if (state < sizeof(states) / sizeof(states[0]))
        return QString::fromUtf8(states[state]);
    return Sensor::tr("Load is disabled");
}
} // namespace

void Sensor::openSettingsWindow()
{
    Overmind *overmind = Overmind::instance();
    // Nothing opens in viewing mode, when there is no instance, when there is no main window, or
    // when no partition page is current.
    if (!overmind || overmind->isViewingMode())
        return;
    MainWindow *window = overmind->mainWindow();
    if (PartitionWidget *page = window ? window->currentPartitionPage() : nullptr)
        page->openSettingsOf(this);
}

Sensor::SensorProperty Sensor::sirenGroup()
{
    Sensor *self = this;
    // Both mode rows read settings words (208 for light, 304 for sound), and both out-state rows
    // read status bytes 8 and 24. Any non-zero byte shows "On".
    return Node::group(
        QStringLiteral("siren_group"), tr("Siren"),
        {Node::actionButton(QStringLiteral("output_settings"), tr("Output"), tr("To configure"),
                            [self](const QVariant &) { self->openSettingsWindow(); }),
         Node::readOnlyEnumeration(
             QStringLiteral("Light"), tr("Light"),
             [self] { return QVariant(int(R::settingsWord(*self, 208))); }, &sirenModeCaptions),
         Node::readOnlyString(QStringLiteral("outState"), tr("Out state 1"),
                              [self] { return QVariant(onOffText(R::statusByte(*self, 8) != 0)); }),
         Node::readOnlyEnumeration(
             QStringLiteral("Sound"), tr("Sound"),
             [self] { return QVariant(int(R::settingsWord(*self, 304))); }, &sirenModeCaptions),
         Node::readOnlyString(QStringLiteral("outState"), tr("Out state 2"), [self] {
             return QVariant(onOffText(R::statusByte(*self, 24) != 0));
         })});
}

Sensor::SensorProperty Sensor::rmOutGroup()
{
    Sensor *self = this;
    // Here only a byte of exactly 1 shows "On". A status byte of 2 reads "Off" in this group but
    // "On" in the siren group.
    return Node::group(
        QStringLiteral("RM_out"), tr("Outs"),
        {Node::actionButton(QStringLiteral("output_settings"), tr("Output"), tr("To configure"),
                            [self](const QVariant &) { self->openSettingsWindow(); }),
         Node::readOnlyString(QStringLiteral("mode1"), tr("Mode 1"),
                              [self] { return QVariant(R::outputModeText(*self, 0)); }),
         Node::readOnlyString(QStringLiteral("outState1"), tr("Out state 1"),
                              [self] { return QVariant(onOffText(R::statusByte(*self, 8) == 1)); }),
         Node::readOnlyString(QStringLiteral("mode2"), tr("Mode 2"),
                              [self] { return QVariant(R::outputModeText(*self, 1)); }),
         Node::readOnlyString(QStringLiteral("outState2"), tr("Out state 2"), [self] {
             return QVariant(onOffText(R::statusByte(*self, 24) == 1));
         })});
}

Sensor::SensorProperty Sensor::spOutGroup()
{
    Sensor *self = this;
    // Same status bytes 8 and 24 as rmOutGroup. The fault texts come from R::outputFaultText for
    // outputs 0 and 1.
    return Node::group(
        QStringLiteral("SP_out"), tr("Outs"),
        {Node::readOnlyString(QStringLiteral("mode1"), tr("Mode 1"),
                              [self] { return QVariant(R::outputModeText(*self, 0)); }),
         Node::readOnlyString(QStringLiteral("outStatus"), tr("Out status 1"),
                              [self] { return QVariant(onOffText(R::statusByte(*self, 8) == 1)); }),
         Node::readOnlyString(QStringLiteral("outState"), tr("Out state 1"),
                              [self] { return QVariant(R::outputFaultText(*self, 0)); }),
         Node::readOnlyString(QStringLiteral("mode2"), tr("Mode 2"),
                              [self] { return QVariant(R::outputModeText(*self, 1)); }),
         Node::readOnlyString(
             QStringLiteral("outStatus2"), tr("Out status 2"),
             [self] { return QVariant(onOffText(R::statusByte(*self, 24) == 1)); }),
         Node::readOnlyString(QStringLiteral("outState2"), tr("Out state 2"),
                              [self] { return QVariant(R::outputFaultText(*self, 1)); })});
}

Sensor::SensorProperty Sensor::ostGroup()
{
    Sensor *self = this;
    const Node::Getter faultText = [self] {
        // Status word 4 selects the fault text. Any code above 5 shows "Fault unknown".
        switch (R::statusWord(*self, 4)) {
        case 0:
            return QVariant(tr("Fault none"));
        case 1:
            return QVariant(tr("No fault"));
        case 2:
            return QVariant(tr("Fault overload"));
        case 3:
            return QVariant(tr("Fault short circuit"));
        case 4:
            return QVariant(tr("Fault low voltage"));
        case 5:
            return QVariant(tr("Fault open circuit"));
        default:
            return QVariant(tr("Fault unknown"));
        }
    };
    return Node::group(
        QStringLiteral("ost_group"), tr("Ost"),
        {Node::actionButton(QStringLiteral("output_setting"), tr("Outputs setting"),
                            tr("To configure"),
                            [self](const QVariant &) { self->openSettingsWindow(); }),
         Node::readOnlyString(
             QStringLiteral("current_output_event"), tr("Current output event"),
             [self] { return QVariant(partitionEventName(R::statusWord(*self, 0))); }),
         Node::readOnlyString(QStringLiteral("Fault_state"), tr("Fault state"), faultText)});
}

Sensor::SensorProperty Sensor::ost24Group()
{
    Sensor *self = this;
    Node brightness = Node::enumeration(
        QStringLiteral("Brightness"), tr("Brightness"),
        [self] { return QVariant(int(R::settingsByte(*self, 217))); },
        [self](const QVariant &value) {
            const int level = value.toInt();
            // Levels outside 0 to 2 are ignored. The values 0, 1 and 2 equal the positions in
            // brightnesses, so byte 217 indexes the captions directly.
            if (level < 0 || level > 2)
                return;
            R::setSettingsByte(*self, 217, quint8(level));
            self->store();
        },
        &SensorOptionLists::brightnesses,
        [] {
            return QVector<int>{0, 1, 2};
        });
    Node liftOff = Node::boolean(
        QStringLiteral("lift_off_state"), tr("Lift off state"),
        [self] { return QVariant(int(R::settingsByte(*self, 216))); },
        [self](const QVariant &value) {
            // Byte 216 holds 1 or 0, and the "wall sense" disambiguation gives these captions
            // their own translations.
            R::setSettingsByte(*self, 216, value.toBool() ? 1 : 0);
            self->store();
        },
        {tr("Off", "wall sense"), tr("On", "wall sense")});
    return Node::group(QStringLiteral("ost24_group"), tr("Ost 24 220"), {brightness, liftOff});
}

Sensor::SensorProperty Sensor::rozetkaGroup()
{
    Sensor *self = this;
    // Status word 18 holds hundredths of an ampere: 1234 is shown as 12.34 A with two decimals.
    Node current =
        Node::readOnlyReal(QStringLiteral("current"), tr("Current", "Rozetka"), tr(" A"),
                           [self] { return QVariant(R::statusWord(*self, 18) / 100.0); });
    current.decimals = 2;
    // Status word 20 holds tenths of a watt: 1234 is shown as 123.4 W.
    Node power = Node::readOnlyReal(QStringLiteral("active_power"), tr("Active power"), tr(" W"),
                                    [self] { return QVariant(R::statusWord(*self, 20) / 10.0); });
    power.decimals = 1;
    return Node::group(
        QStringLiteral("rozetka_group"), tr("Rosetka"),
        {Node::readOnlyInteger(QStringLiteral("voltage"), tr("Voltage"), tr(" V"),
                               [self] { return QVariant(R::statusWord(*self, 16) / 100.0); }),
         current, power,
         Node::readOnlyString(QStringLiteral("rozetka_state"), tr("Rozetka state"), [self] {
             return QVariant(socketStateText(R::statusByte(*self, 22)));
         })});
}

Sensor::SensorProperty Sensor::rmKcGroup()
{
    Sensor *self = this;
    // Read once, when the group is built. Later changes reach the rows through enableCircuitRows.
    const bool circuitMode = R::settingsByte(*this, 113) == RmInputControlledCircuit;

    Node mode;
    // Only hardware 2.0 or newer can edit the input mode. Older hardware shows it as read-only
    // text.
    if (hardwareVersion() >= QVersionNumber(2, 0)) {
        mode = Node::enumeration(
            QStringLiteral("kcMode"), tr("Kc mode"),
            [self] {
                // The list's third place stands for the circuit code; a stored 2 is unlisted.
                return QVariant(
                    R::lastPosition({0, 1, RmInputControlledCircuit}, R::settingsByte(*self, 113)));
            },
            [self](const QVariant &value) {
                // The list shows the circuit mode at position 2, so position 2 is changed into
                // RmInputControlledCircuit before it is compared or stored.
                int wanted = enumFromVariant<e_RM_InputOperatingMode>(value, {0, 1, 2, 3});
                if (wanted == 2)
                    wanted = RmInputControlledCircuit;
                // Choosing the current mode returns at once, with no store and no partition move.
                if (wanted == R::settingsByte(*self, 113))
                    return;
                R::setSettingsByte(*self, 113, quint8(wanted));
                const bool circuit = wanted == RmInputControlledCircuit;
                // Entering circuit mode resets zone-type word 98 to ZoneSecurity. Leaving circuit
                // mode leaves the word as it is.
                if (circuit)
                    R::setSettingsWord(*self, 98, ZoneSecurity);
                enableCircuitRows(*self);
                // Circuit mode belongs in partition 1 and the other modes in partition 0. If the
                // module is already there, only the record is stored; otherwise moveRelayModule
                // moves it and stores it.
                const uchar target = circuit ? 1 : 0;
                if (self->partition() == target)
                    self->store();
                else
                    moveRelayModule(*self, target);
            },
            [] {
                return QStringList{tr("Off", "RM_kc"), tr("Button mode", "RM_kc"),
                                   tr("Kc mode", "RM_kc")};
            },
            [] {
                return QVector<int>{0, 1, 2};
            });
    } else {
        mode = Node::readOnlyString(QStringLiteral("kcMode"), tr("Kc mode"),
                                    [self] { return QVariant(R::relayInputModeText(*self)); });
    }

    Node status = Node::readOnlyString(QStringLiteral("kc_status"), tr("KC status"),
                                       [self] { return QVariant(R::relayInputStateText(*self)); });
    status.colourGetter = [self] {
        // Status word 36 values 1, 2, 4 and 5 are coloured as alarms. Values 0, 3 and 6 or more
        // get no colour.
        const quint16 state = R::statusWord(*self, 36);
        const bool fault = state == 1 || state == 2 || state == 4 || state == 5;
        return fault ? R::AlarmColour : R::NoColour;
    };
    status.enabled = circuitMode;

    Node partitionNode = Node::enumeration(
        QStringLiteral("kcPartition"), tr("Kc partition"),
        [self] {
            // Shown as the position of settings word 96 within the currently allowed partitions.
            return QVariant(
                R::lastPosition(relayPartitionValues(*self), R::settingsWord(*self, 96)));
        },
        [self](const QVariant &value) {
            if (R::settingsByte(*self, 113) != RmInputControlledCircuit)
                return;
            // Only the partitions the list offers; anything else would strand the module.
            const int wanted = value.toInt();
            // Choosing the partition the module is already in is ignored, so no store is made.
            if (!relayPartitionValues(*self).contains(wanted) || wanted == self->partition())
                return;
            moveRelayModule(*self, uchar(wanted));
        },
        [self] { return R::relayPartitionCaptions(*self); },
        [self] { return relayPartitionValues(*self); });
    partitionNode.enabled = circuitMode;

    // Zone type codes 2 to 6, stored as they are in word 98. The setter's range check matches this
    // list.
    const QVector<int> zoneCodes{2, 3, 4, 5, 6};
    Node zone = Node::enumeration(
        QStringLiteral("kcZoneType"), tr("Zone type"),
        [self, zoneCodes] {
            return QVariant(R::lastPosition(zoneCodes, R::settingsWord(*self, 98)));
        },
        [self](const QVariant &value) {
            const int code = value.toInt();
            // Ignored outside circuit mode, even though the row may still be shown.
            if (R::settingsByte(*self, 113) != RmInputControlledCircuit || code < 2 || code > 6)
                return;
            R::setSettingsWord(*self, 98, quint16(code));
            self->store();
        },
        [zoneCodes] { return R::relayZoneTypeCaptions(zoneCodes); },
        [zoneCodes] { return zoneCodes; });
    zone.enabled = circuitMode;

    return Node::group(QStringLiteral("RM_kc"), tr("Kc"), {mode, status, partitionNode, zone});
}

void Sensor::refreshRmProperties(SensorProperty &root)
{
    // Each row lookup is skipped when the power group or the row is missing.
    SensorProperty *power = findProperty(root, QStringLiteral("pwrGroup"));
    SensorProperty *mainState =
        power ? findProperty(*power, QStringLiteral("main_power_stat")) : nullptr;
    SensorProperty *reserveState =
        power ? findProperty(*power, QStringLiteral("reserve_power_state")) : nullptr;

    Sensor *self = this;
    const Node::Getter mainGetter = [self] { return QVariant(int(self->mainPowerState())); };
    const Node::Getter reserveGetter = [self] { return QVariant(int(self->reservePowerState())); };
    // When byte 112 is 1, the main-state row shows mainPowerState with Fail/Ok/Absense. Otherwise
    // it shows reservePowerState with "Not controlled" in place of Ok.
    const bool mainsFirst = R::settingsByte(*this, 112) == 1;
    if (mainState) {
        mainState->getter = mainsFirst ? mainGetter : reserveGetter;
        mainState->captionsGetter =
            mainsFirst ? Node::CaptionsGetter([] {
                return QStringList{tr("Fail"), tr("Ok"), tr("Absense")};
            })
                       : Node::CaptionsGetter([] {
                             return QStringList{tr("Fail"), tr("Not controlled"), tr("Absense")};
                         });
    }
    // The reserve row takes the other getter, so the two rows swap sources together.
    if (reserveState)
        reserveState->getter = mainsFirst ? reserveGetter : mainGetter;
    // The circuit rows and getters are updated first, and reloadProperties is emitted after the
    // tree has changed.
    enableCircuitRows(*this);
    emit reloadProperties();
}
