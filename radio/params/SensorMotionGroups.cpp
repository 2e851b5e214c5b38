// Groups of the battery-powered intrusion detectors: infrared, PIR with two zones, acoustic.
#include "app/Overmind.h"
#include "link/Protocol.h"
#include "radio/Sensor.h"
#include "radio/params/SensorOptionLists.h"
#include "radio/params/SensorValueRoutines.h"

#include <QDebug>

namespace {
using R = SensorValueRoutines;
using Node = Sensor::SensorProperty;

// Codes stored in a settings byte for sensitivity, indexed by list position: position 0 stores
// code 1 and position 3 stores code 4. The infrared row and both PIR level rows read this one
// table.
const QVector<int> SensitivityCodes{1, 2, 3, 4};

// Infrared detectors.
constexpr int IkSavingOffset = 120;
// Offsets into the settings record. The same numbers mean different fields for each detector kind,
// so each table applies only to its own group.
constexpr int IkSensitivityOffset = 121;
// Test-mode byte. It is 0 when the test is off; the toggle writes 1 to start the test.
constexpr int IkTestOffset = 122;
// PIR detectors.
constexpr int DraskTestOffset = 120;
// Far and near zone on/off bytes (1 means on). The matching sensitivity row is enabled only while
// its zone byte equals 1.
constexpr int FarZoneOffset = 121;
constexpr int NearZoneOffset = 122;
// Sensitivity codes for each zone, read through SensitivityCodes.
constexpr int FarLevelOffset = 123;
constexpr int NearLevelOffset = 124;
// Only bit 0 of this byte holds energy saving. The other bits are kept when it is written.
constexpr int DraskSavingOffset = 125;
// Acoustic detector.
constexpr int StSavingOffset = 120;

// Turns a test-mode state into button text that names the next action: 0 gives "Enable", 1 gives
// "Disable", 2 gives "Wait", and any other value gives an empty string.
QString testModeText(int state)
{
    switch (state) {
    case 0:
        return Sensor::tr("Enable", "St");
    case 1:
        return Sensor::tr("Disable", "St");
    case 2:
        return Sensor::tr("Wait", "St");
    default:
        return QString();
    }
}

// A settings-byte test mode; in viewing mode there is no device to test.
Node::Setter testModeToggle(Sensor *self, int offset)
{
    // Ignores the passed value and flips the byte. Any non-zero byte, including 2, becomes 0, and
    // 0 becomes 1.
    return [self, offset](const QVariant &) {
        // With no Overmind instance the check fails and the toggle still writes. Only an existing
        // instance in viewing mode stops it.
        Overmind *overmind = Overmind::instance();
        if (overmind && overmind->isViewingMode())
            return;
        // The byte is changed first and store() is called after it, so the stored record holds the
        // new state.
        R::setSettingsByte(*self, offset, R::settingsByte(*self, offset) == 0 ? 1 : 0);
        self->store();
    };
}

Node testModeButton(Sensor *self, int offset)
{
    Node button =
        Node::actionButton(QStringLiteral("testModeSwitch"), Sensor::tr("test mode switch"),
                           Sensor::tr("Enable", "St"), testModeToggle(self, offset));
    // Hides the "Wait" text: a byte of 1 shows "Disable", and a byte of 2 or more shows an empty
    // caption.
    button.buttonTextGetter = [self, offset] {
        const int state = R::settingsByte(*self, offset);
        return state < 2 ? testModeText(state) : QString();
    };
    return button;
}

// The bool goes to storeEnergySaving together with a callback that writes 1 or 0 at the offset.
// Unlike the other setters here, this one does not call store().
Node::Setter savingByteSetter(Sensor *self, int offset)
{
    return [self, offset](const QVariant &value) {
        self->storeEnergySaving(value.toBool(), [self, offset](bool on) {
            R::setSettingsByte(*self, offset, on ? 1 : 0);
        });
    };
}

// Value and colour both come from the same state functor, so the colour always matches the caption
// being shown.
Node stateNode(Sensor *self, const QString &tag, const QString &caption,
               const std::function<int()> &state, const QStringList &captions)
{
    Node node = Node::readOnlyEnumeration(
        tag, caption, [state] { return QVariant(state()); }, captions);
    node.colourGetter = [self, state] { return R::channelStateColour(*self, state()); };
    return node;
}
} // namespace

Sensor::SensorProperty Sensor::ikGroup()
{
    Sensor *self = this;
    // The state is read from status byte 2 and used as an index into infraredStates.
    Node state = Node::readOnlyEnumeration(
        QStringLiteral("ik_state"), tr("State", "ik_sensor"),
        [self] { return QVariant(int(R::statusByte(*self, 2))); },
        &SensorOptionLists::infraredStates);
    state.colourGetter = [self] { return R::channelStateColour(*self, R::statusByte(*self, 2)); };
    Node test = testModeButton(self, IkTestOffset);
    // Test and energy saving lock each other out: each is enabled only while the other's byte is
    // 0. This is checked once here and again in refreshInfraredProperties.
    test.enabled = R::settingsByte(*this, IkSavingOffset) == 0;
    Node saving =
        Node::boolean(QStringLiteral("energy_saving"), tr("Energy saving"),
                      [self] { return QVariant(int(R::settingsByte(*self, IkSavingOffset))); },
                      savingByteSetter(self, IkSavingOffset), {tr("Off"), tr("On")});
    saving.enabled = R::settingsByte(*this, IkTestOffset) == 0;
    Node sensitivity = Node::enumeration(
        QStringLiteral("sensitivity"), tr("Sensitivity"),
        [self] {
            // The stored byte is turned back into a list position by looking it up in
            // SensitivityCodes.
            return QVariant(
                R::lastPosition(SensitivityCodes, R::settingsByte(*self, IkSensitivityOffset)));
        },
        [self](const QVariant &value) {
            const int position = value.toInt();
            // Positions outside 0 to 3 are ignored, so SensitivityCodes.at is never given an index
            // out of range. For example, position 2 writes code 3.
            if (position < 0 || position >= SensitivityCodes.size())
                return;
            R::setSettingsByte(*self, IkSensitivityOffset, quint8(SensitivityCodes.at(position)));
            self->store();
        },
        &SensorOptionLists::infraredSensitivities, [] { return R::positions(4); });
    return Node::group(QStringLiteral("ik_group"), tr("IR Sensor"),
                       {state, test, saving, sensitivity});
}

// Reapplies the test/saving lockout and the button text after new data arrives, because the
// group's enabled flags were set only when it was built.
void Sensor::refreshInfraredProperties(SensorProperty &root)
{
    const int test = R::settingsByte(*this, IkTestOffset);
    const QString group = QStringLiteral("ik_group");
    setPropertyEnabled(root, QStringLiteral("energy_saving"), group, test == 0);
    setPropertyEnabled(root, QStringLiteral("testModeSwitch"), group,
                       R::settingsByte(*this, IkSavingOffset) == 0);
    // Gives "Disable" only for test state 1. Every other value, including 2, gives "Enable",
    // whereas the button's own text getter shows empty text for 2.
    applyToProperty(root, QStringLiteral("testModeSwitch"), group,
                    [this, test](SensorProperty &node) {
                        emit buttonTextUpdate(node.caption,
                                              test == 1 ? tr("Disable", "St") : tr("Enable", "St"));
                    });
}

Sensor::SensorProperty Sensor::draskGroup()
{
    Sensor *self = this;
    // Four captions, one for each value of a two-bit zone field, from 0 to 3.
    const QStringList zoneStates{tr("Off"), tr("OK"), tr("Alarm", "Drask"), tr("Failure")};
    // Takes the two-bit field at the given shift from status byte 1. For byte 0x27 (binary
    // 00100111), shift 0 gives 3 (Failure), shift 2 gives 1 (OK) and shift 4 gives 2 (Alarm).
    const auto zoneState = [self](int shift) {
        return [self, shift] { return (R::statusByte(*self, 1) >> shift) & 3; };
    };
    Node sensors = Node::group(
        QStringLiteral("drask_sensors"), tr("Sensors state"),
        {stateNode(self, QStringLiteral("near_state"), tr("Near"), zoneState(0), zoneStates),
         stateNode(self, QStringLiteral("far1_state"), tr("Far 1"), zoneState(2), zoneStates),
         stateNode(self, QStringLiteral("far2_state"), tr("Far 2"), zoneState(4), zoneStates)});
    sensors.expanded = 0;

    // One zone always stays on: switching the last one off turns the other on.
    const auto zoneSetter = [self](int own, int other) {
        // Turning a zone on leaves the other zone as it is. Turning the near zone off while the
        // far byte is 0 sets far to 1. Both writes go into one store() call.
        return [self, own, other](const QVariant &value) {
            const quint8 on = value.toBool() ? 1 : 0;
            R::setSettingsByte(*self, own, on);
            if (on == 0 && R::settingsByte(*self, other) == 0)
                R::setSettingsByte(*self, other, 1);
            self->store();
        };
    };
    // Holds zoneSetter by reference. It is called only below, while this function is still
    // building the group.
    const auto zoneSwitch = [self, &zoneSetter](const QString &tag, const QString &caption, int own,
                                                int other) {
        return Node::boolean(tag, caption,
                             [self, own] { return QVariant(int(R::settingsByte(*self, own))); },
                             zoneSetter(own, other), {tr("Off"), tr("On")});
    };
    const auto level = [self](const QString &tag, const QString &caption, int offset,
                              int zoneOffset) {
        // Unlike the infrared row, this setter writes the received integer unchanged, and its
        // values getter offers SensitivityCodes themselves rather than positions.
        Node node = Node::enumeration(
            tag, caption,
            [self, offset] {
                return QVariant(R::lastPosition(SensitivityCodes, R::settingsByte(*self, offset)));
            },
            [self, offset](const QVariant &value) {
                R::setSettingsByte(*self, offset, quint8(value.toInt()));
                self->store();
            },
            &SensorOptionLists::zoneSensitivities, [] { return SensitivityCodes; });
        // Enabled only if the zone byte is exactly 1 when the group is built.
        // refreshDraskProperties recomputes this later.
        node.enabled = R::settingsByte(*self, zoneOffset) == 1;
        return node;
    };
    Node saving = Node::boolean(
        QStringLiteral("energy_saving"), tr("Powersave mode"),
        [self] { return QVariant(int(R::settingsByte(*self, DraskSavingOffset) & 1)); },
        [self](const QVariant &value) {
            self->storeEnergySaving(value.toBool(), [self](bool on) {
                // Read-modify-write of bit 0 only: 0x06 switched on becomes 0x07, and 0x07
                // switched off becomes 0x06.
                const quint8 byte = R::settingsByte(*self, DraskSavingOffset);
                R::setSettingsByte(*self, DraskSavingOffset,
                                   on ? quint8(byte | 1u) : quint8(byte & ~1u));
            });
        },
        {tr("Off"), tr("On")});
    saving.enabled = R::settingsByte(*this, DraskTestOffset) == 0;
    Node test = testModeButton(self, DraskTestOffset);
    // Only bit 0 is checked, so other set bits in the saving byte do not disable the test button.
    test.enabled = (R::settingsByte(*this, DraskSavingOffset) & 1) == 0;
    // The "Drask_group" tag must match the one refreshDraskProperties searches for, or the refresh
    // will find nothing.
    return Node::group(
        QStringLiteral("Drask_group"), tr("Drask sensor"),
        {sensors,
         zoneSwitch(QStringLiteral("near_zone"), tr("Near zone"), NearZoneOffset, FarZoneOffset),
         level(QStringLiteral("near_sensitivity"), tr("Near sensitivity"), NearLevelOffset,
               NearZoneOffset),
         zoneSwitch(QStringLiteral("far_zone"), tr("Far zone"), FarZoneOffset, NearZoneOffset),
         level(QStringLiteral("far_sensitivity"), tr("Far sensitivity"), FarLevelOffset,
               FarZoneOffset),
         saving, test});
}

void Sensor::refreshDraskProperties(SensorProperty &root, const s_ExtMemDataSensor &)
{
    const QString groupTag = QStringLiteral("Drask_group");
    // A missing group or row is skipped. For each sensitivity row that is found, only its enabled
    // flag is updated.
    if (SensorProperty *group = findProperty(root, groupTag)) {
        if (SensorProperty *far = findProperty(*group, QStringLiteral("far_sensitivity")))
            far->enabled = R::settingsByte(*this, FarZoneOffset) == 1;
        if (SensorProperty *near = findProperty(*group, QStringLiteral("near_sensitivity")))
            near->enabled = R::settingsByte(*this, NearZoneOffset) == 1;
    }
    const int test = R::settingsByte(*this, DraskTestOffset);
    setPropertyEnabled(root, QStringLiteral("energy_saving"), groupTag, test == 0);
    setPropertyEnabled(root, QStringLiteral("testModeSwitch"), groupTag,
                       (R::settingsByte(*this, DraskSavingOffset) & 1) == 0);
    applyToProperty(
        root, QStringLiteral("testModeSwitch"), groupTag, [this, test](SensorProperty &node) {
            // Uses the same rule as the button's own getter: states 0 and 1 get text, and 2 or
            // above gets none.
            emit buttonTextUpdate(node.caption, test < 2 ? testModeText(test) : QString());
        });
}

Sensor::SensorProperty Sensor::stGroup()
{
    Sensor *self = this;
    Node acoustic =
        Node::readOnlyString(QStringLiteral("acoustic_state"), tr(" Acoustic state"), [self] {
            // Status byte 2: 0 is Normal, 1 is Alarm and 2 is Disable. Any other value shows an
            // empty string.
            switch (R::statusByte(*self, 2)) {
            case 0:
                return QVariant(tr("Normal", "ST"));
            case 1:
                return QVariant(tr("Alarm", "ST"));
            case 2:
                return QVariant(tr("Disable", "ST"));
            default:
                return QVariant(QString());
            }
        });
    acoustic.colourGetter = [self] {
        // Only the Alarm state (1) is coloured.
        return R::noted(*self, R::statusByte(*self, 2) == 1 ? R::AlarmColour : R::NoColour);
    };
    // Read-only here. Status byte 0 indexes the four captions directly, so 1 means "-12 dB".
    Node sensitivity = Node::readOnlyEnumeration(
        QStringLiteral("sensitivity"), tr("Sensitivity"),
        [self] { return QVariant(int(R::statusByte(*self, 0))); },
        QStringList{tr("Maximum", "St"), tr("-12 dB"), tr("-6 dB"), tr("Minimum")});
    Node saving =
        Node::boolean(QStringLiteral("energy_saving"), tr("Energy saving"),
                      [self] { return QVariant(R::settingsByte(*self, StSavingOffset) != 0); },
                      savingByteSetter(self, StSavingOffset),
                      {tr("Disable", "StSavemode"), tr("Enable", "StSavemode")});
    // Status byte 1 holds the device-reported test state. Saving can be edited only while it is 0.
    saving.enabled = R::statusByte(*this, 1) == 0;
    // The device switches its test mode itself and reports it in its status.
    Node test =
        Node::actionButton(QStringLiteral("testModeSwitch"), tr("test mode switch"),
                           tr("Enable", "St"), [self](const QVariant &) {
                               // Unlike testModeToggle, this returns when no Overmind exists. It
                               // sends a command instead of writing settings, and the device
                               // reports the new state back.
                               Overmind *overmind = Overmind::instance();
                               if (!overmind || overmind->isViewingMode())
                                   return;
                               qDebug() << "testModeSwitch id = " << self->id();
                               if (Protocol *link = overmind->protocol())
                                   link->sendToDevice(_MenuDataSensorCommand, quint16(self->id()));
                           });
    // Shows the full state text, so a reported 2 reads "Wait".
    test.buttonTextGetter = [self] { return testModeText(R::statusByte(*self, 1)); };
    // The button is disabled only when the test state is 2 and status byte 3 is non-zero. For
    // example, test=2 with applied=0 stays enabled.
    test.enabled = !(R::statusByte(*this, 1) == 2 && R::statusByte(*this, 3) != 0);
    return Node::group(QStringLiteral("St_group"), tr("Sensor", "St"),
                       {acoustic, sensitivity, saving, test});
}

void Sensor::refreshStProperties(SensorProperty &root)
{
    const QString groupTag = QStringLiteral("St_group");
    // The setting is the requested saving mode, and status byte 3 is what the device reports as
    // applied.
    const int setting = R::settingsByte(*this, StSavingOffset);
    const int applied = R::statusByte(*this, 3);
    const int test = R::statusByte(*this, 1);
    applyToProperty(root, QStringLiteral("energy_saving"), groupTag,
                    [this, setting, applied](SensorProperty &node) {
                        // Shows "Wait" until both agree. Setting 1 with applied 1 gives "Enable",
                        // 0 with 0 gives "Disable", and 1 with 0 stays "Wait".
                        QString text = tr("Wait", "St");
                        if (setting == 1 && applied == 1)
                            text = tr("Enable", "St");
                        else if (setting == 0 && applied == 0)
                            text = tr("Disable", "St");
                        emit buttonTextUpdate(node.caption, text);
                    });
    applyToProperty(root, QStringLiteral("testModeSwitch"), groupTag,
                    [this, test](SensorProperty &node) {
                        emit buttonTextUpdate(node.caption, testModeText(test));
                    });
    // At refresh, the test button depends only on applied saving (any value but 1 enables it),
    // which is not the same rule used when the group is built.
    setPropertyEnabled(root, QStringLiteral("testModeSwitch"), groupTag, applied != 1);
    // Saving is editable only while the reported test state is 0.
    setPropertyEnabled(root, QStringLiteral("energy_saving"), groupTag, test == 0);
}
