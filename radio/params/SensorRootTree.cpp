/*
 * Builds the "General" and "Main" groups of a device's parameter tree. Every lambda captures a
 * pointer to the device, and each setter changes one field or settings byte and then calls store()
 * to persist it. mainGroup uses the type code, hardware version and firmware version to decide
 * which rows appear, delegating to small node builders for zone type, case-open check, wall, hull
 * and indication. nameFits and bellSetter guard the two writes that can be refused or left out.
 */
#include "radio/params/SensorRootTree.h"

#include "app/MessageBoxU.h"
#include "app/Overmind.h"
#include "radio/DeviceTypes.h"
#include "radio/NameField.h"
#include "radio/Sensor.h"
#include "radio/UnknownCode.h"
#include "radio/params/SensorOptionLists.h"
#include "radio/params/SensorValueRoutines.h"

#include <QCoreApplication>
#include <QVersionNumber>

namespace {
using R = SensorValueRoutines;

// Linear search over the literal list; an empty list gives false.
bool isOneOf(int type, std::initializer_list<int> types)
{
    for (int candidate : types) {
        if (candidate == type)
            return true;
    }
    return false;
}

// Captions of the zone types 2 to 6.
const char *const zoneCaptions[] = {
    QT_TRANSLATE_NOOP("Sensor", "Security"), QT_TRANSLATE_NOOP("Sensor", "Alarm"),
    QT_TRANSLATE_NOOP("Sensor", "Enter"), QT_TRANSLATE_NOOP("Sensor", "Fire"),
    QT_TRANSLATE_NOOP("Sensor", "Water")};
} // namespace

// Name is the only editable value row here, next to the repeater action; children appear in the
// listed order.
SensorProperty SensorRootTree::generalGroup(Sensor &device)
{
    Sensor *self = &device;
    SensorProperty name = SensorProperty::string(
        QStringLiteral("name"), Sensor::tr("Name"), [self] { return QVariant(self->jsonKey()); },
        [self](const QVariant &value) {
            const QString name = value.toString();
            // The name is measured after escapeName, in UTF-8 bytes. A refused name leaves the
            // device unchanged and is not stored.
            if (!nameFits(escapeName(name).toUtf8().size()))
                return;
            self->setName(name);
            self->store();
        });
    // The pattern limits what the editor accepts, but the byte limit is still checked on commit,
    // because one letter can take several bytes.
    name.regExp = namePattern(NameFieldTextBytes);
    const SensorProperty::Setter chooseRepeater = [self](const QVariant &) {
        // Does nothing without an Overmind instance or in viewing mode. The button keeps
        // worksOnFile false.
        Overmind *overmind = Overmind::instance();
        if (overmind && !overmind->isViewingMode())
            overmind->showRepeaterSelectDialog(self->id());
    };
    return SensorProperty::group(
        QStringLiteral("general"), Sensor::tr("General"),
        {SensorProperty::readOnlyInteger(QStringLiteral("partition"), Sensor::tr("Partition"),
                                         QString(),
                                         [self] { return QVariant(int(self->partition())); }),
         SensorProperty::readOnlyString(QStringLiteral("parent"), Sensor::tr("Parent"),
                                        [self] { return QVariant(self->parentName()); }),
         SensorProperty::actionButton(QStringLiteral("setRetranslator"),
                                      Sensor::tr("Set retranslator"), Sensor::tr("To configure"),
                                      chooseRepeater),
         SensorProperty::readOnlyString(QStringLiteral("serial"), Sensor::tr("Serial"),
                                        [self] { return QVariant(self->serialNumberText()); }),
         SensorProperty::readOnlyString(QStringLiteral("type"), Sensor::tr("Type"),
                                        [self] { return QVariant(self->typeName()); }),
         name, SensorProperty::readOnlyString(QStringLiteral("rssi"), Sensor::tr("RSSI"), [self] {
             return QVariant(self->rssiText());
         })});
}

// The field counts bytes, the editor letters: a name that does not fit is refused, never cut.
bool SensorRootTree::nameFits(int bytes)
{
    if (bytes <= NameFieldTextBytes)
        return true;
    MessageBoxU::warning(Sensor::tr("The name takes %1 bytes, the device keeps at most %2: it "
                                    "was not saved.")
                             .arg(bytes)
                             .arg(NameFieldTextBytes),
                         MessageBoxU::tr("Warning"));
    return false;
}

// Returns an empty setter for every zone type except security and enter, which leaves the bell row
// disabled. The choice uses the zone type at build time, so changing the zone type needs a
// rebuild.
SensorProperty::Setter SensorRootTree::bellSetter(Sensor &device, quint16 zoneType)
{
    if (zoneType != ZoneSecurity && zoneType != ZoneEnter)
        return nullptr;
    Sensor *self = &device;
    return [self](const QVariant &value) {
        self->setBellEnabled(value.toBool());
        self->store();
    };
}

// Enabled is always the first row. The remaining rows are appended in a fixed order that depends
// on the type code and versions.
SensorProperty SensorRootTree::mainGroup(Sensor &device)
{
    Sensor *self = &device;
    const int type = device.type();
    SensorProperty enabled = SensorProperty::boolean(
        QStringLiteral("sensorEnabled"), Sensor::tr("Enabled"),
        [self] { return QVariant(self->isEnabled()); },
        [self](const QVariant &value) {
            self->setEnabled(value.toBool());
            self->store();
        },
        {Sensor::tr("No"), Sensor::tr("Yes")});
    SensorProperty group =
        SensorProperty::group(QStringLiteral("main"), Sensor::tr("Main"), {enabled});
    std::vector<SensorProperty> &children = group.children;

    // The zone row is added only when the type allows more than one zone type, since a single
    // choice would have nothing to pick.
    QVector<int> zones;
    for (int zone : selectableZoneTypes(type))
        zones << zone;
    if (zones.size() > 1)
        children.push_back(zoneTypeNode(device, zones));
    // Types 5 and 2 keep the same case-open flag at different settings offsets, 120 and 128.
    if (type == 5)
        children.push_back(caseOpenCheckNode(device, 120));
    else if (type == 2)
        children.push_back(caseOpenCheckNode(device, 128));
    // Type 20 gets the wall rows only from hardware 3.0 on; type 69 always gets them.
    if ((type == 20 && device.hardwareVersion() >= QVersionNumber(3, 0)) || type == 69) {
        children.push_back(wallControlNode(device));
        children.push_back(wallCaseNode(device));
    }
    // Types 66 and 32 keep the hull row but are excluded from the indication row below.
    if (!isOneOf(type, {10, 11, 20, 31, 56, 69}))
        children.push_back(hullNode(device));
    if (!isOneOf(type, {10, 11, 20, 31, 56, 69, 66, 32}))
        children.push_back(indicationNode(device));
    // The bell row depends on what the type permits, not on its current zone; bellSetter then
    // decides from the current zone whether the row can be changed. Type 32 never gets the row.
    const bool bellAllowed =
        isZoneTypeAllowed(type, ZoneSecurity) || isZoneTypeAllowed(type, ZoneEnter);
    if (bellAllowed && type != 32) {
        children.push_back(SensorProperty::boolean(
            QStringLiteral("bell_mode"), Sensor::tr("Bell"),
            [self] { return QVariant(self->bellEnabled()); }, bellSetter(device, device.zoneType()),
            {Sensor::tr("Disabled"), Sensor::tr("Enabled")}));
    }
    return group;
}

// The editor works with positions in codes. The setter ignores positions outside the list, and
// captions are indexed by code minus ZoneSecurity, so code ZoneSecurity + 3 gets the fourth
// caption, "Fire".
SensorProperty SensorRootTree::zoneTypeNode(Sensor &device, const QVector<int> &codes)
{
    Sensor *self = &device;
    return SensorProperty::enumeration(
        QStringLiteral("zone_type"), Sensor::tr("Zone type"),
        [self, codes] { return QVariant(R::lastPosition(codes, self->zoneType())); },
        [self, codes](const QVariant &value) {
            const int position = value.toInt();
            if (position < 0 || position >= codes.size())
                return;
            self->setZoneType(quint16(codes.at(position)));
            self->store();
        },
        [codes] {
            QStringList captions;
            for (int code : codes)
                captions << Sensor::tr(zoneCaptions[code - ZoneSecurity]);
            return captions;
        },
        [codes] { return R::positions(codes.size()); });
}

// Only bit 0 of the byte is read and written; the other bits are kept, so setting it on turns 0x06
// into 0x07. The row is enabled only for firmware strictly above 1.28, so firmware 1.28 itself
// shows it disabled.
SensorProperty SensorRootTree::caseOpenCheckNode(Sensor &device, int offset)
{
    Sensor *self = &device;
    SensorProperty node = SensorProperty::boolean(
        QStringLiteral("min_case_Open_Check"), Sensor::tr("Case open check"),
        [self, offset] { return QVariant(bool(R::settingsByte(*self, offset) & 1)); },
        [self, offset](const QVariant &value) {
            const quint8 byte = R::settingsByte(*self, offset);
            R::setSettingsByte(*self, offset, value.toBool() ? (byte | 1) : (byte & ~1));
            self->store();
        },
        {Sensor::tr("Off"), Sensor::tr("On")});
    node.enabled = device.firmwareVersion() > QVersionNumber(1, 28);
    return node;
}

// Any non-zero byte reads as on; writing stores exactly 1 or 0.
SensorProperty SensorRootTree::wallControlNode(Sensor &device)
{
    Sensor *self = &device;
    return SensorProperty::boolean(
        QStringLiteral("wallControl"), Sensor::tr("Wall control"),
        [self] { return QVariant(R::settingsByte(*self, 216) != 0); },
        [self](const QVariant &value) {
            R::setSettingsByte(*self, 216, value.toBool() ? 1 : 0);
            self->store();
        },
        {Sensor::tr("Off"), Sensor::tr("On")});
}

// Status byte 21 is used directly as the position in the four captions. Any non-zero value is
// marked as a warning.
SensorProperty SensorRootTree::wallCaseNode(Sensor &device)
{
    Sensor *self = &device;
    SensorProperty node = SensorProperty::readOnlyEnumeration(
        QStringLiteral("wallCase_status"), Sensor::tr("Wall and case status"),
        [self] { return QVariant(int(R::statusByte(*self, 21))); },
        [] {
            return QStringList{
                Sensor::tr("Case closed, no detach"), Sensor::tr("Case opened, no detach"),
                Sensor::tr("Wall detached, case closed"), Sensor::tr("Wall detached, case opened")};
        });
    node.colourGetter = [self] {
        return R::noted(*self, R::statusByte(*self, 21) != 0 ? R::WarningColour : R::NoColour);
    };
    return node;
}

// Reduces the status flags to 0 or 1 according to the CaseOpen bit, and leaves the colour to
// R::caseColour.
SensorProperty SensorRootTree::hullNode(Sensor &device)
{
    Sensor *self = &device;
    SensorProperty node = SensorProperty::readOnlyEnumeration(
        QStringLiteral("Hull_status"), Sensor::tr("Hull status"),
        [self] { return QVariant((R::statusFlags(*self) & SensorFlag::CaseOpen) ? 1 : 0); },
        [] {
            return QStringList{Sensor::tr("Case is close"), Sensor::tr("Case is open")};
        });
    node.colourGetter = [self] { return R::caseColour(*self); };
    return node;
}

SensorProperty SensorRootTree::indicationNode(Sensor &device)
{
    Sensor *self = &device;
    const QVector<int> codes{1, 2, 3};
    // A code outside the list has its own "unknown (n)" entry after the captions, as in the
    // device's window; picking it stores nothing.
    return SensorProperty::enumeration(
        QStringLiteral("indication"), Sensor::tr("Indication"),
        [self, codes] {
            // Unlike the header's unlistedPosition scheme, an unknown mode maps to codes.size(),
            // which is 3, the position just past the listed codes. The values getter includes
            // position 3 and the setter ignores it.
            const int position = codes.indexOf(self->ledMode());
            return QVariant(position < 0 ? codes.size() : position);
        },
        [self, codes](const QVariant &value) {
            const int position = value.toInt();
            if (position < 0 || position >= codes.size())
                return;
            self->setLedMode(quint16(codes.at(position)));
            self->store();
        },
        [self, codes] {
            QStringList captions = SensorOptionLists::ledModes();
            if (!codes.contains(self->ledMode()))
                captions << UnknownCode::caption(self->ledMode());
            return captions;
        },
        [] {
            return QVector<int>{0, 1, 2, 3};
        });
}
