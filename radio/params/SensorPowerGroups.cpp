/*
 * Builds the "Power" group of a device's parameter tree, choosing one layout from the device's
 * type code in build and using a generic layout for any other code. Every builder captures a
 * pointer to the device in its getter and colour lambdas, so text, states and warning colours are
 * read from the device each time a row is shown, not when the tree is built. The layouts share the
 * group tag and caption, the mainVoltage row and the warningWhen colour helper. Only the
 * relay-module layout has a writable row: it writes a settings byte and then calls store() on the
 * device.
 */
#include "radio/params/SensorPowerGroups.h"

#include "radio/Sensor.h"
#include "radio/params/SensorOptionLists.h"
#include "radio/params/SensorValueRoutines.h"

#include <QCoreApplication>

namespace {
using R = SensorValueRoutines;

// Shared text shown in place of a reading. mainVoltage uses it for a lost device or low voltage,
// and the repeater accumulator voltage uses it for readings of 1000 mV or less.
QString zeroVolts()
{
    return Sensor::tr("0 V");
}

// Turns a yes/no condition into the colour request that R::noted resolves for this device:
// WarningColour when warn is true, NoColour otherwise.
QColor warningWhen(Sensor &device, bool warn)
{
    return R::noted(device, warn ? R::WarningColour : R::NoColour);
}
} // namespace

// Dispatches on the raw type code once, at build time. Codes 49 and 50 share one layout, and every
// code not listed, including unknown ones, gets defaultGroup.
SensorProperty SensorPowerGroups::build(Sensor &device)
{
    switch (device.type()) {
    case 11:
        return keyFobGroup(device);
    case 14:
        return relayModuleGroup(device);
    case 15:
        return mainsRelayGroup(device);
    case 49:
    case 50:
        return accumulatorGroup(device);
    case 30:
        return repeaterAccumulatorGroup(device);
    default:
        return defaultGroup(device);
    }
}

// Wraps the rows under the fixed tag "pwrGroup" and caption "Power"; the order of children is the
// order in which they are shown.
SensorProperty SensorPowerGroups::group(std::vector<SensorProperty> children)
{
    return SensorProperty::group(QStringLiteral("pwrGroup"), Sensor::tr("Power"),
                                 std::move(children));
}

// The disambiguation string is passed to tr, so each device family can carry its own translation
// of the same caption. The getter re-checks loss and low voltage on every read, and in either case
// shows "0 V" instead of the device's voltage text.
SensorProperty SensorPowerGroups::mainVoltage(Sensor &device, const char *disambiguation)
{
    Sensor *self = &device;
    return SensorProperty::readOnlyString(
        QStringLiteral("main_voltage"), Sensor::tr("Main voltage", disambiguation), [self] {
            const bool absent = R::isLost(*self) || R::isVoltageLow(*self);
            return QVariant(absent ? zeroVolts() : self->voltageText());
        });
}

// The state text checks absence before fault: a lost device that also reports a supply fault reads
// "Absence". The colour ignores loss, so a device that is lost but has no low voltage and no fault
// shows "Absence" with NoColour.
SensorProperty SensorPowerGroups::defaultGroup(Sensor &device)
{
    Sensor *self = &device;
    // Repeats the group's tag, so a lookup by tag always finds the group first.
    SensorProperty state =
        SensorProperty::readOnlyString(QStringLiteral("pwrGroup"), Sensor::tr("Power"), [self] {
            if (R::isLost(*self) || R::isVoltageLow(*self))
                return QVariant(Sensor::tr("Absence"));
            return QVariant(R::isMainSupplyFault(*self) ? Sensor::tr("Fail") : Sensor::tr("Ok"));
        });
    state.colourGetter = [self] {
        return warningWhen(*self, R::isVoltageLow(*self) || R::isMainSupplyFault(*self));
    };
    std::vector<SensorProperty> children{state, mainVoltage(device)};
    // The reserve row is added only if the device reports support when the tree is built; later
    // changes in support need a rebuild.
    if (device.reservePowerState() != Sensor::ReservePowerState::NOT_SUPPORTED) {
        SensorProperty reserve = SensorProperty::readOnlyEnumeration(
            QStringLiteral("reserve_power_state"), Sensor::tr("Reserve power state"),
            [self] { return QVariant(int(self->reservePowerState())); },
            &SensorOptionLists::reservePowerStates);
        // Only the FAIL state is marked; every other reserve state uses NoColour.
        reserve.colourGetter = [self] {
            return warningWhen(*self, self->reservePowerState() == Sensor::ReservePowerState::FAIL);
        };
        children.push_back(reserve);
    }
    return group(std::move(children));
}

// Differs from defaultGroup in three ways: loss is not checked, low voltage reads "Absent", and
// the voltage row always shows the device's voltage text with no "0 V" substitution.
SensorProperty SensorPowerGroups::keyFobGroup(Sensor &device)
{
    Sensor *self = &device;
    SensorProperty state =
        SensorProperty::readOnlyString(QStringLiteral("pwrGroup"), Sensor::tr("Power"), [self] {
            if (R::isVoltageLow(*self))
                return QVariant(Sensor::tr("Absent"));
            return QVariant(R::isMainSupplyFault(*self) ? Sensor::tr("Fail") : Sensor::tr("Ok"));
        });
    state.colourGetter = [self] {
        return warningWhen(*self, R::isVoltageLow(*self) || R::isMainSupplyFault(*self));
    };
    SensorProperty voltage =
        SensorProperty::readOnlyString(QStringLiteral("main_voltage"), Sensor::tr("Main voltage"),
                                       [self] { return QVariant(self->voltageText()); });
    return group({state, voltage});
}

// Mirrors relayReserveStateGetter. When settings byte 112 is 1, the main row reads mainPowerState;
// any other value swaps the sources. For example, byte 0 makes the main row read
// reservePowerState. The choice is made at build time, so after the supply row writes a new byte
// the rows keep the old mapping until the group is rebuilt.
SensorProperty::Getter SensorPowerGroups::relayMainStateGetter(Sensor &device)
{
    Sensor *self = &device;
    if (R::settingsByte(device, 112) == 1)
        return [self] { return QVariant(int(self->mainPowerState())); };
    return [self] { return QVariant(int(self->reservePowerState())); };
}

// The counterpart of relayMainStateGetter: byte 112 equal to 1 gives reservePowerState, and any
// other value gives mainPowerState.
SensorProperty::Getter SensorPowerGroups::relayReserveStateGetter(Sensor &device)
{
    Sensor *self = &device;
    if (R::settingsByte(device, 112) == 1)
        return [self] { return QVariant(int(self->reservePowerState())); };
    return [self] { return QVariant(int(self->mainPowerState())); };
}

// The supply row is the only editable power row. Its setter writes the received integer straight
// into settings byte 112 and persists it with store(). Its values getter offers the same codes, 0
// and 1, that the getter looks the byte up in.
SensorProperty SensorPowerGroups::relayModuleGroup(Sensor &device)
{
    Sensor *self = &device;
    const QVector<int> supplies{0, 1};
    SensorProperty supply = SensorProperty::enumeration(
        QStringLiteral("main_power_supply"), Sensor::tr("Main power supply"),
        [self, supplies] {
            return QVariant(R::lastPosition(supplies, R::settingsByte(*self, 112)));
        },
        [self](const QVariant &value) {
            R::setSettingsByte(*self, 112, quint8(value.toInt()));
            self->store();
        },
        &SensorOptionLists::powerSupplies, [supplies] { return supplies; });
    SensorProperty mainState = SensorProperty::readOnlyEnumeration(
        QStringLiteral("main_power_stat"), Sensor::tr("Main power state", "RM"),
        relayMainStateGetter(device), &SensorOptionLists::relayMainPowerStates);
    // Only the main-state row is coloured, through R::relayMainPowerColour; the reserve row keeps
    // the default colour.
    mainState.colourGetter = [self] { return R::relayMainPowerColour(*self); };
    SensorProperty reserve = SensorProperty::readOnlyEnumeration(
        QStringLiteral("reserve_power_state"), Sensor::tr("Reserve power state", "RM"),
        relayReserveStateGetter(device), &SensorOptionLists::relayReservePowerStates);
    return group({supply, mainState, mainVoltage(device, "RM"), reserve});
}

// Uses a fixed mapping: the main row always reads mainPowerState and the reserve row always reads
// reservePowerState. The main row's colour follows low voltage or supply fault, not the state
// value.
SensorProperty SensorPowerGroups::mainsRelayGroup(Sensor &device)
{
    Sensor *self = &device;
    SensorProperty mainState = SensorProperty::readOnlyEnumeration(
        QStringLiteral("main_power_stat"), Sensor::tr("Main power state", "RM220"),
        [self] { return QVariant(int(self->mainPowerState())); },
        &SensorOptionLists::mainPowerStates);
    mainState.colourGetter = [self] {
        return warningWhen(*self, R::isVoltageLow(*self) || R::isMainSupplyFault(*self));
    };
    SensorProperty reserve = SensorProperty::readOnlyEnumeration(
        QStringLiteral("reserve_power_state"), Sensor::tr("Reserve power state", "RM220"),
        [self] { return QVariant(int(self->reservePowerState())); },
        &SensorOptionLists::reservePowerStates);
    return group({mainState, mainVoltage(device, "RM220"), reserve});
}

// Both state rows show raw status bytes, 16 and 17, as positions in their option lists. Neither
// row is coloured.
SensorProperty SensorPowerGroups::accumulatorGroup(Sensor &device)
{
    Sensor *self = &device;
    SensorProperty accum = SensorProperty::readOnlyEnumeration(
        QStringLiteral("accum_state"), Sensor::tr("Accum state"),
        [self] { return QVariant(int(R::statusByte(*self, 16))); },
        &SensorOptionLists::accumStates);
    SensorProperty reserve = SensorProperty::readOnlyEnumeration(
        QStringLiteral("reserve_power_state"), Sensor::tr("Reserve power state"),
        [self] { return QVariant(int(R::statusByte(*self, 17))); },
        &SensorOptionLists::accumPowerStates);
    return group({accum, mainVoltage(device), reserve});
}

// Reads everything from the status record: byte 5 for reserve state, byte 4 for accumulator state,
// and the word at 2 for millivolts. Reserve warns whenever byte 5 is not 1; accumulator warns when
// byte 4 is 0 or 1.
SensorProperty SensorPowerGroups::repeaterAccumulatorGroup(Sensor &device)
{
    Sensor *self = &device;
    SensorProperty reserve = SensorProperty::readOnlyEnumeration(
        QStringLiteral("reserve_power_state"), Sensor::tr("Reserve power state", "rr"),
        [self] { return QVariant(int(R::statusByte(*self, 5))); },
        &SensorOptionLists::accumPowerStates);
    reserve.colourGetter = [self] { return warningWhen(*self, R::statusByte(*self, 5) != 1); };
    SensorProperty accum = SensorProperty::readOnlyEnumeration(
        QStringLiteral("accum_state"), Sensor::tr("Accum state"),
        [self] { return QVariant(int(R::statusByte(*self, 4))); }, &SensorOptionLists::accumStates);
    accum.colourGetter = [self] {
        const int state = R::statusByte(*self, 4);
        return warningWhen(*self, state == 0 || state == 1);
    };
    SensorProperty accumVoltage = SensorProperty::readOnlyString(
        QStringLiteral("accum_voltage"), Sensor::tr("Accum voltage"), [self] {
            const int millivolts = R::statusWord(*self, 2);
            // The check is strict: 3700 mV shows "3.70 V", while exactly 1000 mV shows "0 V".
            if (millivolts > 1000)
                return QVariant(Sensor::tr("%1 V").arg(millivolts / 1000.0, 0, 'f', 2));
            return QVariant(zeroVolts());
        });
    return group({reserve, mainVoltage(device, "rr"), accum, accumVoltage});
}
