/*
 * Models the communicator's wired loop as a Sensor. It keeps a 256-byte settings block and a
 * status record. The constructor and setFullData fill both from a full report. setData and
 * setStatus each replace one of them from a later answer and emit the matching signal.
 * writeToDevice stamps the block's CRC and sends it. toJson and fromJson carry a subset of the
 * settings to and from configuration files, and buildPropertyTree exposes editable nodes whose
 * setters call store().
 */
#include "radio/Loop.h"

#include "app/DeviceInfo.h"
#include "app/Logger.h"
#include "app/Overmind.h"
#include "link/Crc.h"
#include "link/Protocol.h"
#include "radio/DeviceTypes.h"
#include "radio/NameField.h"
#include "radio/SensorEventText.h"
#include "radio/params/SensorRootTree.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonArray>
#include <QJsonObject>
#include <cstddef>
#include <cstring>

namespace {
constexpr double OpenLoopOhms = 50000.0;

int jsonInt(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toInt();
}
} // namespace

Loop::Loop(const s_FullLoopData *report, QObject *parent) : Sensor()
{
    setParent(parent);
    Overmind *overmind = Overmind::instance();
    // The id is one past the device's maxSensors; with no Overmind instance it becomes 1.
    m_id = uchar((overmind ? overmind->deviceInfo().maxSensors() : 0) + 1);
    // Zeroed first, so fields the report does not carry, such as nameCrc, the reserved areas and
    // crc32, start at zero.
    std::memset(&m_loopSettings, 0, sizeof(m_loopSettings));
    std::memset(&m_loopStatus, 0, sizeof(m_loopStatus));
    takeReport(report);
    emit dataUpdated();
    emit statusUpdated();
    // Built after the report is taken, because the bell node's setter is chosen from the zone type
    // at build time.
    buildPropertyTree();
}

Loop::~Loop() = default;

void Loop::takeReport(const s_FullLoopData *report)
{
    logInfo(this, QStringLiteral("Full data received"));
    logInfo(this, QStringLiteral("Status: %1").arg(report->loop.status.state));
    m_loopSettings.settings = report->loop.settings;
    m_loopStatus = report->loop.status;
    // The full report carries no versions, so both are set to 1.
    m_loopSettings.compatibleVersion = 1;
    m_loopSettings.criticalVersion = 1;
    // The name bytes are copied as they stand; nameCrc is not recomputed here.
    std::memcpy(m_loopSettings.name, report->name, sizeof(m_loopSettings.name));
    followPartition();
}

void Loop::setFullData(const s_FullLoopData *report)
{
    takeReport(report);
    emit dataUpdated();
    emit statusUpdated();
}

void Loop::setData(const s_ExtMemDataLoop *block)
{
    logInfo(this, QStringLiteral("Data received"));
    // The whole block is replaced, including its name, CRC and versions.
    m_loopSettings = *block;
    followPartition();
    refreshBellNode();
    emit dataUpdated();
}

void Loop::setStatus(const s_LoopStatus *status)
{
    logInfo(this, QStringLiteral("Status received"));
    m_loopStatus = *status;
    emit statusUpdated();
}

QString Loop::resistanceText() const
{
    noteReading();
    const double ohms = m_loopStatus.resistance;
    // Examples: 60000 ohms gives "∞", 0.5 ohms gives "0 kOhm", and 4700 ohms gives "4.70 kOhm".
    if (ohms > OpenLoopOhms)
        return QString::fromUtf8("∞");
    if (ohms < 1.0)
        return tr("0 kOhm");
    return tr("%1 kOhm").arg(ohms / 1000.0, 0, 'f', 2);
}

QByteArray Loop::recordBytes() const
{
    // Raw copy of the whole 256-byte settings block.
    return QByteArray(reinterpret_cast<const char *>(&m_loopSettings), int(sizeof(m_loopSettings)));
}

void Loop::setRecordBytes(const QByteArray &bytes)
{
    // Bytes of any other size are ignored without notice.
    if (bytes.size() == int(sizeof(m_loopSettings)))
        std::memcpy(&m_loopSettings, bytes.constData(), sizeof(m_loopSettings));
}

// The argument is ignored, and the fields always come from loopRecordFields.
RecordFields Loop::recordFields(const RecordFields &) const
{
    return loopRecordFields();
}

int Loop::type() const
{
    return DeviceType::Loop;
}

QString Loop::typeName() const
{
    return tr("Loop");
}

void Loop::setFlag(quint8 flag, bool on)
{
    quint8 &flags = m_loopSettings.settings.flags;
    // For example, flags 0b10 with bit 0 set gives 0b11; clearing bit 1 then gives 0b01.
    flags = on ? (flags | flag) : (flags & ~flag);
}

bool Loop::bellEnabled() const
{
    return m_loopSettings.settings.flags & SensorSettingFlag::BellEnable;
}

int Loop::bellFlagsOffset() const
{
    // By the layout asserts this is 72 + 60 = 132 bytes into the block.
    return int(offsetof(s_ExtMemDataLoop, settings) + offsetof(s_LoopSettings, flags));
}

void Loop::setBellEnabled(bool enabled)
{
    setFlag(SensorSettingFlag::BellEnable, enabled);
}

QString Loop::displayName() const
{
    const QString name = jsonKey();
    // Gives "126. <name>", or "126. Loop" when the name field is empty.
    return QStringLiteral("%1. %2").arg(DisplayNumber).arg(name.isEmpty() ? tr("Loop") : name);
}

void Loop::storeName(const QByteArray &utf8)
{
    fillNameField(m_loopSettings.name, utf8, 0);
    // The CRC is recomputed over the whole name field each time the name changes.
    m_loopSettings.nameCrc = crc32Stm(m_loopSettings.name, NameFieldSize);
}

bool Loop::setName(const QString &name)
{
    const QByteArray utf8 = name.toUtf8();
    // A name that is too long is refused here, not cut; fromJson cuts instead.
    if (utf8.size() > NameFieldTextBytes)
        return false;
    storeName(utf8);
    return true;
}

quint16 Loop::zoneType() const
{
    return m_loopSettings.settings.ZoneType;
}

void Loop::setZoneType(quint16 zoneType)
{
    m_loopSettings.settings.ZoneType = zoneType;
}

bool Loop::isInTouch() const
{
    // Returns true whatever the status says.
    return true;
}

uchar Loop::partition() const
{
    // Partition is held as 16 bits, and only its low byte is returned.
    return uchar(m_loopSettings.settings.Partition & 0xFF);
}

void Loop::placeInPartition(uchar partition)
{
    // An unchanged partition neither logs nor stores.
    if (partition == m_loopSettings.settings.Partition)
        return;
    logDebug(this, QStringLiteral("Moving to partition: %1").arg(int(partition)));
    keepIfStored([this, partition] {
        // Partition is set before followPartition runs, so it sees the new value, and store runs
        // last.
        m_loopSettings.settings.Partition = partition;
        followPartition();
        store();
    });
}

bool Loop::isEnabled() const
{
    return m_loopSettings.settings.flags & SensorSettingFlag::Enable;
}

void Loop::setEnabled(bool enabled)
{
    setFlag(SensorSettingFlag::Enable, enabled);
}

bool Loop::isAlarm() const
{
    noteReading();
    return m_loopStatus.flags & LoopFlag::Alarm;
}

QString Loop::toolTip() const
{
    // Three blank lines come before the state text.
    return tr("\n\n\n%1").arg(stateText());
}

quint16 Loop::stateCode() const
{
    noteReading();
    return m_loopStatus.state;
}

QString Loop::stateText() const
{
    return sensorEventText(stateCode());
}

void Loop::writeToDevice()
{
    logInfo(this, QStringLiteral("Saving loop settigns"));
    // The CRC covers the first 252 bytes, everything before the crc32 field. Any later change to
    // the block needs another writeToDevice.
    m_loopSettings.crc32 = crc32Stm(&m_loopSettings, s_ExtMemDataLoop::crcOffset);
    const Protocol::SenderScope scope = refusalsComeHere();
    // With no protocol nothing is sent, but the CRC is still updated.
    if (Protocol *link = protocol())
        link->writeLoopData(m_loopSettings);
}

QJsonValue Loop::toJson() const
{
    // Compatible goes in the low byte and critical in the high byte, so 1 and 1 give 0x0101.
    const quint16 version =
        quint16(m_loopSettings.compatibleVersion | (m_loopSettings.criticalVersion << 8));
    // An array with a single object is written; non-version-1 reading takes the first element of
    // such an array.
    return QJsonArray{QJsonObject{
        {QStringLiteral("id"), JsonId},
        {QStringLiteral("Enable"), isEnabled() ? 1 : 0},
        {QStringLiteral("BellEnable"), bellEnabled() ? 1 : 0},
        {QStringLiteral("name"), jsonKey()},
        {QStringLiteral("ZoneType"), int(zoneType())},
        {QStringLiteral("Partition"), int(m_loopSettings.settings.Partition)},
        {QStringLiteral("settingsVersion"), settingsVersionToJson(version)},
    }};
}

// Format 1 is one object with the keys Name, Bell and Enabled; other formats are an array. A
// missing key reads as 0 or false. Only an empty array returns false.
bool Loop::fromJson(const QJsonValue &value, int formatVersion)
{
    QString name;
    if (formatVersion == 1) {
        const QJsonObject object = value.toObject();
        name = object.value(QLatin1String("Name")).toString();
        setBellEnabled(object.value(QLatin1String("Bell")).toBool());
        setEnabled(object.value(QLatin1String("Enabled")).toBool());
        // Partition is written directly, not through placeInPartition, so neither followPartition
        // nor store runs.
        m_loopSettings.settings.Partition = quint16(jsonInt(object, "Partition"));
        setZoneType(quint16(jsonInt(object, "ZoneType")));
    } else {
        const QJsonArray loops = value.toArray();
        if (loops.isEmpty())
            return false;
        const QJsonObject object = loops.first().toObject();
        name = object.value(QLatin1String("name")).toString();
        setBellEnabled(jsonInt(object, "BellEnable") != 0);
        setEnabled(jsonInt(object, "Enable") != 0);
        m_loopSettings.settings.Partition = quint16(jsonInt(object, "Partition"));
        setZoneType(quint16(jsonInt(object, "ZoneType")));
    }
    // A name from a file is cut to the field, at a character boundary.
    storeName(utf8Prefix(name, NameFieldTextBytes));
    qDebug().noquote() << (isEnabled() ? tr("Loop is enabled") : tr("Loop is disabled"));
    return true;
}

QString Loop::jsonKey() const
{
    return nameFieldText(m_loopSettings.name);
}

QList<int> Loop::zoneChoices()
{
    return selectableZoneTypes(DeviceType::Loop);
}

void Loop::buildPropertyTree()
{
    // A viewed file takes the edit as the device does.
    const auto write = [this] { store(); };
    // Captions are indexed by zone code; a code outside 0..6 gets an empty caption from
    // QStringList::value.
    const QStringList captionsByCode = {tr("Not set"), tr("Not sensor"), tr("Security"),
                                        tr("Alarm"),   tr("Enter"),      tr("Fire"),
                                        tr("Water")};
    QStringList zoneCaptions;
    // The captions are fixed when the tree is built.
    for (int zone : zoneChoices())
        zoneCaptions << captionsByCode.value(zone);

    SensorProperty nameNode = SensorProperty::string(
        QStringLiteral("name"), tr("Name"), [this] { return QVariant(jsonKey()); },
        [this, write](const QVariant &value) {
            const QString text = value.toString();
            // An empty name, or one that nameFits rejects, is dropped without notice.
            if (text.isEmpty() || !SensorRootTree::nameFits(text.toUtf8().size()))
                return;
            setName(text);
            write();
        });
    nameNode.regExp = namePattern(NameFieldTextBytes);

    SensorProperty zoneNode = SensorProperty::enumeration(
        QStringLiteral("zone_type"), tr("Zone type"),
        [this] { return QVariant(zoneChoices().indexOf(zoneType())); },
        [this, write](const QVariant &value) {
            const QList<int> zones = zoneChoices();
            const int position = value.toInt();
            // A position outside the choices is ignored.
            if (position < 0 || position >= zones.size())
                return;
            setZoneType(quint16(zones.at(position)));
            write();
        },
        [zoneCaptions] { return zoneCaptions; },
        [] {
            QVector<int> positions;
            for (int i = 0; i < zoneChoices().size(); ++i)
                positions << i;
            return positions;
        });

    SensorProperty::Setter bellSetter;
    // The bell can be set only when the zone was Security or Enter at build time; otherwise the
    // bell node gets an empty setter.
    if (zoneType() == ZoneSecurity || zoneType() == ZoneEnter) {
        bellSetter = [this, write](const QVariant &value) {
            setBellEnabled(value.toBool());
            write();
        };
    }

    // General holds partition, type and name; Main holds enabled, zone type, bell and resistance.
    m_root = SensorProperty::group(
        QStringLiteral("root"), QString(),
        {SensorProperty::group(
             QStringLiteral("general"), tr("General"),
             {SensorProperty::readOnlyInteger(QStringLiteral("partition"), tr("Partition"),
                                              QString(),
                                              [this] { return QVariant(int(partition())); }),
              SensorProperty::readOnlyString(QStringLiteral("type"), tr("Type"),
                                             [this] { return QVariant(typeName()); }),
              nameNode}),
         SensorProperty::group(
             QStringLiteral("main"), tr("Main"),
             {SensorProperty::boolean(
                  QStringLiteral("sensor_enabled"), tr("Enabled"),
                  [this] { return QVariant(isEnabled()); },
                  [this, write](const QVariant &value) {
                      setEnabled(value.toBool());
                      write();
                  },
                  {tr("No"), tr("Yes")}),
              zoneNode,
              SensorProperty::boolean(QStringLiteral("bell_mode"), tr("Bell"),
                                      [this] { return QVariant(bellEnabled()); }, bellSetter,
                                      {tr("Disabled"), tr("Enabled")}),
              SensorProperty::readOnlyString(QStringLiteral("resistance"), tr("Resistance"),
                                             [this] { return QVariant(resistanceText()); })})});
}
