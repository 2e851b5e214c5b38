// Groups of the contact detectors: magnetic contact, water leak, button and shift detectors.
#include "app/Overmind.h"
#include "radio/Sensor.h"
#include "radio/params/SensorOptionLists.h"
#include "radio/params/SensorValueRoutines.h"

namespace {
using R = SensorValueRoutines;
using Node = Sensor::SensorProperty;

// Settings byte of flag bits named by ShiftBit; the smk group uses bit 0 of the same byte as its
// sabotage switch.
constexpr int FlagsOffset = 120;
// SmkModeOffset and MaxAngleOffset share 122: the smk group reads a word there and the shift
// groups read a byte.
constexpr int SmkModeOffset = 122;
constexpr int MaxAngleOffset = 122;
constexpr int MaxAccelOffset = 123;

enum ShiftBit
{
    AccelerometerBit = 0,
    TiltBit = 1,
    FixWhenTakingBit = 2,
    EnergySavingBit = 3,
    FixateBit = 4,
    ReedContactBit = 5,
};

bool flag(const Sensor &device, int bit)
{
    // Shift, then mask, gives exactly 0 or 1.
    return (R::settingsByte(device, FlagsOffset) >> bit) & 1;
}

// Changes only the given bit and does not store; every caller calls store itself when the change
// is to be kept.
void setFlag(Sensor &device, int bit, bool on)
{
    const quint8 byte = R::settingsByte(device, FlagsOffset);
    R::setSettingsByte(device, FlagsOffset,
                       on ? quint8(byte | (1u << bit)) : quint8(byte & ~(1u << bit)));
}

// A value that is no number stores 0, as the device's enumerations expect.
int codeOf(const QVariant &value)
{
    // A QVariant that does not convert, such as "abc", gives 0; "3" gives 3.
    bool ok = false;
    const int code = value.toInt(&ok);
    return ok ? code : 0;
}

Node flagSwitch(Sensor *self, const QString &tag, const QString &caption, int bit)
{
    return Node::boolean(
        tag, caption, [self, bit] { return QVariant(flag(*self, bit) ? 1 : 0); },
        [self, bit](const QVariant &value) {
            setFlag(*self, bit, value.toBool());
            self->store();
        },
        {Sensor::tr("Off"), Sensor::tr("On")});
}

// The setter writes the received code as one byte, so codes above 255 keep only their low 8 bits,
// e.g. 300 becomes 44.
Node::Setter indexSetter(Sensor *self, int offset)
{
    return [self, offset](const QVariant &value) {
        R::setSettingsByte(*self, offset, quint8(codeOf(value)));
        self->store();
    };
}

// Read as a whole word; 0 is the mode in which the circuit node is disabled and never coloured.
int smkMode(const Sensor &device)
{
    return R::settingsWord(device, SmkModeOffset);
}
} // namespace

Sensor::SensorProperty Sensor::dzGroup()
{
    Sensor *self = this;
    const auto leaking = [self] { return bool(R::statusFlags(*self) & SensorFlag::WaterLeak); };
    Node leak = Node::readOnlyEnumeration(
        QStringLiteral("water_leakage"), tr("Water leakage"),
        [leaking] { return QVariant(leaking() ? 1 : 0); },
        QStringList{tr("No", "no water leak"), tr("Detected")});
    leak.colourGetter = [self, leaking] {
        return R::noted(*self, leaking() ? R::AlarmColour : R::NoColour);
    };
    return Node::group(QStringLiteral("dz_group"), tr("DZ"), {leak});
}

Sensor::SensorProperty Sensor::ktGroup()
{
    Sensor *self = this;
    // The status node and the button node share this getter: the same Alarm bit is shown under two
    // caption lists.
    const auto pressed = [self] {
        return QVariant(R::statusFlags(*self) & SensorFlag::Alarm ? 1 : 0);
    };
    Node status = Node::readOnlyEnumeration(QStringLiteral("status"), tr("Status", "kt"), pressed,
                                            QStringList{tr("Normal", "kt"), tr("Alarm", "kt")});
    status.colourGetter = [self] {
        return R::noted(*self,
                        R::statusFlags(*self) & SensorFlag::Alarm ? R::AlarmColour : R::NoColour);
    };
    Node button = Node::readOnlyEnumeration(QStringLiteral("button"), tr("Button"), pressed,
                                            &SensorOptionLists::buttonStates);
    return Node::group(QStringLiteral("kt_group"), tr("Button", "kt"), {status, button});
}

Sensor::SensorProperty Sensor::smkGroup()
{
    Sensor *self = this;
    const QStringList texts{tr("Sabotage"), tr("Alarm", "smk"), tr("Normal", "smk")};
    // Checked in order: sabotage on with reed state 3 is Sabotage (0); otherwise a nonzero mode
    // with status word 4 other than 3 is Alarm (1); otherwise reed state 0 is Alarm and every
    // other state is Normal. For example, sabotage off, mode 0 and reeds 2 give Normal.
    const auto statusIndex = [self] {
        const int reeds = R::statusByte(*self, 6);
        if (flag(*self, 0) && reeds == 3)
            return 0;
        if (smkMode(*self) != 0 && R::statusWord(*self, 4) != 3)
            return 1;
        return reeds == 0 ? 1 : 2;
    };
    Node status =
        Node::readOnlyString(QStringLiteral("status"), tr("Status", "smk"),
                             [texts, statusIndex] { return QVariant(texts.at(statusIndex())); });
    status.colourGetter = [self, statusIndex] {
        // Sabotage and Alarm (indexes 0 and 1) both take the alarm colour.
        return R::noted(*self, statusIndex() < 2 ? R::AlarmColour : R::NoColour);
    };

    Node reeds = Node::readOnlyEnumeration(
        QStringLiteral("smkStatus"), tr("Status smk", "smk"),
        [self] {
            const int state = R::statusByte(*self, 6);
            // Any reed state above 3 is shown as state 0.
            return QVariant(state <= 3 ? state : 0);
        },
        &SensorOptionLists::magnetStates);
    reeds.colourGetter = [self] {
        const int state = R::statusByte(*self, 6);
        const bool condition = R::statusFlags(*self) & SensorFlag::Condition;
        // Alarm colour for state 0, or for state 3 while the Condition flag is set.
        return R::noted(*self,
                        state == 0 || (condition && state == 3) ? R::AlarmColour : R::NoColour);
    };

    Node sabotage = Node::boolean(
        QStringLiteral("sabotage_detection"), tr("Sabotage detection"),
        [self] { return QVariant(flag(*self, 0) ? 1 : 0); },
        [self](const QVariant &value) {
            setFlag(*self, 0, value.toBool());
            self->store();
        },
        {tr("Disabled", "SMK Sabotage"), tr("Enabled", "SMK Sabotage")});

    // Hardware before 2.0 has no external circuit of its own.
    const bool withExt = hardwareVersion() >= QVersionNumber(2, 0);
    // Without the external circuit, mode code 1 is not offered; the getter turns the stored code
    // into its place in this list, so a stored 2 is place 1 in {0, 2}.
    const QVector<int> modes = withExt ? QVector<int>{0, 1, 2} : QVector<int>{0, 2};
    Node mode = Node::enumeration(
        QStringLiteral("smkMode"), tr("Mode"),
        [self, modes] { return QVariant(R::lastPosition(modes, smkMode(*self))); },
        [self](const QVariant &value) {
            // The received value is written as the whole mode word.
            R::setSettingsWord(*self, SmkModeOffset, quint16(codeOf(value)));
            self->store();
        },
        withExt ? &SensorOptionLists::magnetModes : &SensorOptionLists::magnetModesWithoutExt,
        [modes] { return modes; });

    Node circuit = Node::readOnlyString(QStringLiteral("kc_status"), tr("KC status"),
                                        [self] { return QVariant(R::magnetLoopStateText(*self)); });
    circuit.colourGetter = [self] {
        // Mode 0 means no circuit in use, so whatever status word 4 holds, nothing is coloured.
        if (smkMode(*self) == 0)
            return R::noted(*self, R::NoColour);
        // Status word 4 of 1, 2 or 4 gives the warning colour and 5 the alarm colour; other values
        // give none.
        switch (R::statusWord(*self, 4)) {
        case 1:
        case 2:
        case 4:
            return R::noted(*self, R::WarningColour);
        case 5:
            return R::noted(*self, R::AlarmColour);
        default:
            return R::noted(*self, R::NoColour);
        }
    };
    // Set at build time from the current mode; refreshSmkProperties applies the same rule again.
    circuit.enabled = smkMode(*this) != 0;
    return Node::group(QStringLiteral("smkGroup"), tr("Sensor", "smk"),
                       {status, reeds, sabotage, mode, circuit});
}

Sensor::SensorProperty Sensor::shiftAccelerometerGroup()
{
    return shiftAccelerometerNodes(QStringLiteral("shift_group_accelerometer"));
}

Sensor::SensorProperty Sensor::shiftIsp1AccelerometerGroup()
{
    return shiftAccelerometerNodes(QStringLiteral("shift_isp1_group_accelerometer"));
}

// Both accelerometer groups are built here and differ only in tag; they share one caption.
Sensor::SensorProperty Sensor::shiftAccelerometerNodes(const QString &tag)
{
    Sensor *self = this;
    Node status = Node::readOnlyEnumeration(
        QStringLiteral("status_accel"), tr("Status", "status_accel"),
        [self] {
            // In energy saving the status shows position 4 ("Disable"), whatever status byte 1
            // holds.
            return QVariant(flag(*self, EnergySavingBit) ? 4 : int(R::statusByte(*self, 1)));
        },
        QStringList{tr("Normal", "status_accel"), tr("Tilt"), tr("Shift"), tr("Tilt and shift"),
                    tr("Disable")});
    status.colourGetter = [self] {
        // A sleeping detector reports nothing; its blue marks no device in the list.
        if (flag(*self, EnergySavingBit))
            return R::BlueColour;
        const int state = R::statusByte(*self, 1);
        // Status values 1 to 3 (tilt, shift or both) take the alarm colour.
        return R::noted(*self, state >= 1 && state <= 3 ? R::AlarmColour : R::NoColour);
    };

    Node maxAccel = Node::enumeration(
        QStringLiteral("Max_accel"), tr("Max accel"),
        [self] {
            return QVariant(
                R::lastPosition(R::positions(8), R::settingsByte(*self, MaxAccelOffset)));
        },
        indexSetter(self, MaxAccelOffset), &SensorOptionLists::maximumAccelerations,
        [] { return R::positions(8); });
    // Without its enable bit the value cannot be edited; refreshShiftLimits gives the setter back
    // once a record has the bit set.
    if (!flag(*this, AccelerometerBit))
        maxAccel.setter = nullptr;
    Node maxAngle = Node::enumeration(
        QStringLiteral("Max_angle"), tr("Max angle"),
        [self] {
            return QVariant(
                R::lastPosition(R::positions(8), R::settingsByte(*self, MaxAngleOffset)));
        },
        indexSetter(self, MaxAngleOffset), &SensorOptionLists::maximumAngles,
        [] { return R::positions(8); });
    if (!flag(*this, TiltBit))
        maxAngle.setter = nullptr;

    // The request is one-shot: sent once, never kept for a later write.
    Node fixate =
        Node::actionButton(QStringLiteral("Fixate_current_state"), tr("Fixate current state"),
                           tr("Fix"), [self](const QVariant &) {
                               Overmind *overmind = Overmind::instance();
                               // In viewing mode the button does nothing.
                               if (overmind && overmind->isViewingMode())
                                   return;
                               // The bit is set only for this one store, then cleared in memory;
                               // the cleared bit is saved by whichever store comes next.
                               setFlag(*self, FixateBit, true);
                               self->store();
                               setFlag(*self, FixateBit, false);
                           });

    Node saving = Node::boolean(
        QStringLiteral("energy_saving"), tr("Energy save mode"),
        [self] { return QVariant(flag(*self, EnergySavingBit) ? 1 : 0); },
        [self](const QVariant &value) {
            // The bit is changed only through the callback, so storeEnergySaving decides when, and
            // whether, it is applied.
            self->storeEnergySaving(value.toBool(),
                                    [self](bool on) { setFlag(*self, EnergySavingBit, on); });
        },
        {tr("Off"), tr("On")});

    return Node::group(
        tag, tr("Shift isp1 accelerometer"),
        {status,
         flagSwitch(self, QStringLiteral("Enable_accel"), tr("Enable accel"), AccelerometerBit),
         maxAccel, flagSwitch(self, QStringLiteral("Enable_tilt"), tr("Enable tilt"), TiltBit),
         maxAngle, fixate,
         flagSwitch(self, QStringLiteral("Fix_when_taking"), tr("Fix when taking"),
                    FixWhenTakingBit),
         saving});
}

Sensor::SensorProperty Sensor::shiftGerconGroup()
{
    Sensor *self = this;
    Node status = Node::readOnlyEnumeration(
        QStringLiteral("gercon_status"), tr("Gercon status"),
        [self] { return QVariant(int(R::statusByte(*self, 0))); },
        QStringList{tr("Disabled", "ShiftGercon"), tr("Open", "ShiftGercon"),
                    tr("Close", "ShiftGercon")});
    status.colourGetter = [self] {
        return R::noted(*self, R::statusByte(*self, 0) == 1 ? R::AlarmColour : R::NoColour);
    };
    Node reed = Node::boolean(
        QStringLiteral("Enable_dry_reed"), tr("Enable dry reed"),
        [self] { return QVariant(flag(*self, ReedContactBit) ? 1 : 0); },
        [self](const QVariant &value) {
            const bool on = value.toBool();
            // Setting the value it already has stores nothing.
            if (on == flag(*self, ReedContactBit))
                return;
            setFlag(*self, ReedContactBit, on);
            self->store();
        },
        {tr("Off"), tr("On")});
    return Node::group(QStringLiteral("shift_group_gercon"), tr("Shift gercon"), {status, reed});
}

void Sensor::refreshSmkProperties(SensorProperty &root)
{
    const QString group = QStringLiteral("smkGroup");
    // The two reed nodes are always re-enabled; the circuit node follows the device's current
    // mode, not a record.
    setPropertyEnabled(root, QStringLiteral("smkStatus"), group, true);
    setPropertyEnabled(root, QStringLiteral("sabotage_detection"), group, true);
    setPropertyEnabled(root, QStringLiteral("kc_status"), group, smkMode(*this) != 0);
}

void Sensor::refreshShiftAccelerometer(SensorProperty &root, const s_ExtMemDataSensor &record)
{
    refreshShiftLimits(root, QStringLiteral("shift_group_accelerometer"), record);
}

void Sensor::refreshShiftIsp1Accelerometer(SensorProperty &root, const s_ExtMemDataSensor &record)
{
    refreshShiftLimits(root, QStringLiteral("shift_isp1_group_accelerometer"), record);
}

void Sensor::refreshShiftLimits(SensorProperty &root, const QString &groupTag,
                                const s_ExtMemDataSensor &record)
{
    SensorProperty *group = findProperty(root, groupTag);
    if (!group)
        return;
    // Offset 120 is index 0 of the record's raw private settings, so the flags come from the
    // record passed in.
    const quint8 flags = record.settings.privateSettings.raw[FlagsOffset - 120];
    if (SensorProperty *accel = findProperty(*group, QStringLiteral("Max_accel")))
        accel->setter =
            (flags >> AccelerometerBit) & 1 ? indexSetter(this, MaxAccelOffset) : nullptr;
    if (SensorProperty *angle = findProperty(*group, QStringLiteral("Max_angle")))
        angle->setter = (flags >> TiltBit) & 1 ? indexSetter(this, MaxAngleOffset) : nullptr;
}
