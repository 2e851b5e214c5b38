/*
 * Holds one local output's settings block and status, as set by the device link, by JSON import or
 * by a restored snapshot. Each replacement of the block emits dataUpdated, and a new status emits
 * statusUpdated. The property tree built in the constructor holds getters that read the live block
 * and status at each call, so it needs no rebuild when they change. fromJson reads into a copy and
 * commits only when the read succeeds. writeToDevice fills the version words and the CRC before
 * sending the block through the link.
 */
#include "radio/LocalOut.h"

#include "app/Logger.h"
#include "link/Crc.h"
#include "link/Protocol.h"
#include "radio/NameField.h"
#include "radio/params/SensorRootTree.h"

#include <cstring>

#include <QDebug>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <cstring>

namespace {
// Masks go to JSON as signed ints and come back through toInt. For example, 0xFFFFFFFF is written
// as -1, read back as -1 and cast to 0xFFFFFFFF again.
quint32 jsonMask(const QJsonObject &object, const char *key)
{
    return quint32(object.value(QLatin1String(key)).toInt());
}

int jsonInt(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toInt();
}

// Turns a JSON 0/1 field into either the flag's bit or zero, ready to OR into a flags byte.
quint8 bit(bool on, quint8 flag)
{
    return on ? flag : 0;
}

const QHash<quint16, QString> &eventTexts()
{
    // A function-local static, so the table is built once, on first use. Event codes are sparse,
    // and codes missing from it fall back to the unknown-event text in currentEventText.
    static const QHash<quint16, QString> texts = [] {
        const std::pair<quint16, const char *> rows[] = {
            {5, "Не используется"},
            {6, "Невзятие"},
            {7, "Ожидание квитанции"},
            {8, "Раздел снят"},
            {9, "Автовзятие"},
            {10, "Задержка взятия"},
            {11, "Принудительное взятие раздела"},
            {15, "Квитанция получена"},
            {16, "Раздел взят"},
            {17, "Тревога входа"},
            {21, "Тревога"},
            {22, "Пожарное оборудование в норме"},
            {24, "Пожар"},
            {25, "Пожар по ручному извещателю"},
            {29, "Тихая тревога"},
            {30, "Включение выхода"},
            {31, "Выключение выхода"},
            {32, "Отметка наряда"},
            {33, "Протечка воды"},
            {40, "Сброс оповещателей тревоги и пожара"},
            {41, "Переключение выхода"},
            {42, "Количество событий по разделу"},
        };
        QHash<quint16, QString> hash;
        for (const auto &row : rows)
            hash.insert(row.first, QString::fromUtf8(row.second));
        return hash;
    }();
    return texts;
}

// Indexed by fault code minus one, for codes 1 to 5, in faultStateText.
const char *const faultTexts[] = {
    "Восстановление выхода",    "Перегрузка выхода", "КЗ выхода",
    "Низкое напряжение выхода", "Обрыв выхода",
};
} // namespace

LocalOut::LocalOut(int index, QObject *parent) : Sensor(), m_index(index)
{
    // The parent is set after construction because the Sensor base is built without one.
    setParent(parent);
    qRegisterMetaType<e_OutMode>("e_OutMode");
    // Both blocks start zeroed, so the tree's getters built next read a disabled mode and zero
    // status until real data arrives.
    std::memset(&m_output, 0, sizeof(m_output));
    std::memset(&m_outputStatus, 0, sizeof(m_outputStatus));
    buildOutputTree();
    followPartition();
}

LocalOut::~LocalOut() = default;

void LocalOut::setData(const s_ExtMemDataOutput *block)
{
    // Copies the whole block; the caller keeps ownership of the pointer it passes.
    m_output = *block;
    emit dataUpdated();
}

void LocalOut::setStatus(const s_OutputStatus *status)
{
    m_outputStatus = *status;
    emit statusUpdated();
}

QString LocalOut::currentEventText(quint16 code)
{
    // Code 0 means no event. A code not in the table is shown with its number, for example
    // "Unknown event: 12".
    if (code == 0)
        return tr("There is no event");
    const auto found = eventTexts().constFind(code);
    if (found != eventTexts().constEnd())
        return found.value();
    return tr("Unknown event: %1").arg(code);
}

QString LocalOut::faultStateText(quint16 code)
{
    if (code == 0)
        return tr("Check...");
    // For example, code 3 reads faultTexts[2]. Codes above 5 get the unknown-event text, and 0
    // shows the checking text.
    if (code <= 5)
        return QString::fromUtf8(faultTexts[code - 1]);
    return tr("Unknown event: %1").arg(code);
}

QString LocalOut::typeName() const
{
    return tr("LocalOut");
}

QString LocalOut::displayName() const
{
    const QString name = jsonKey();
    // The index is offset by FirstDisplayNumber for display. A block with an empty name shows the
    // generic caption instead.
    return QStringLiteral("%1. %2")
        .arg(m_index + FirstDisplayNumber)
        .arg(name.isEmpty() ? tr("Local out") : name);
}

void LocalOut::storeName(s_ExtMemDataOutput &block, const QString &name)
{
    // The name is cut to at most NameFieldTextBytes UTF-8 bytes. The name CRC is then taken over
    // the whole NameFieldSize field.
    fillNameField(block.name, utf8Prefix(name, NameFieldTextBytes), 0);
    block.nameCrc = crc32Stm(block.name, NameFieldSize);
}

bool LocalOut::setName(const QString &name)
{
    storeName(m_output, name);
    return true;
}

QByteArray LocalOut::heldState() const
{
    // A raw byte copy of the settings block, for putBack to restore.
    return QByteArray(reinterpret_cast<const char *>(&m_output), int(sizeof(m_output)));
}

void LocalOut::putBack(const QByteArray &state)
{
    // A snapshot of the wrong size is ignored, leaving the block and its listeners untouched.
    if (state.size() != int(sizeof(m_output)))
        return;
    std::memcpy(&m_output, state.constData(), sizeof(m_output));
    emit dataUpdated();
}

bool LocalOut::isInTouch() const
{
    return true;
}

bool LocalOut::isEnabled() const
{
    // Mode 0 is the disabled mode, matching the first caption of modeCaptions.
    return m_output.mode.Mode != 0;
}

QString LocalOut::toolTip() const
{
    return QString();
}

Sensor::SensorProperty LocalOut::properties() const
{
    return m_outputRoot;
}

void LocalOut::writeToDevice()
{
    logDebug(this, QStringLiteral("Writing settings id: %1").arg(int(m_id)));
    // The reserved words go back as held, as the output's own window sends them.
    m_output.compatibleVersion = 1;
    // Set before the CRC is computed, so the CRC sent matches these values. It covers the first
    // crcOffset bytes of the block.
    m_output.criticalVersion = 1;
    m_output.crc32 = crc32Stm(&m_output, s_ExtMemDataOutput::crcOffset);
    // Held for the duration of the write, so refusals of this send are routed back to this sensor.
    const Protocol::SenderScope scope = refusalsComeHere();
    if (Protocol *link = protocol())
        link->writeOutputData(quint16(m_index), m_output);
}

QJsonValue LocalOut::toJson() const
{
    const s_OutputModeSett &m = m_output.mode;
    // Packs the two version bytes into one word, low byte compatible and high byte critical. For
    // example, 1 and 1 give 0x0101.
    const quint16 version = quint16(m_output.compatibleVersion | (m_output.criticalVersion << 8));
    const auto mask = [](quint32 value) { return qint32(value); };
    const auto flag = [](quint8 flags, quint8 bit) { return (flags & bit) ? 1 : 0; };
    return QJsonObject{
        {QStringLiteral("id"), m_index},
        {QStringLiteral("name"), jsonKey()},
        {QStringLiteral("Mode"), int(m.Mode)},
        {QStringLiteral("FireMask"), mask(m.FireMask)},
        {QStringLiteral("AlarmMask"), mask(m.AlarmMask)},
        {QStringLiteral("TakeOnMask"), mask(m.TakeOnMask)},
        {QStringLiteral("NotTakeMask"), mask(m.NotTakeMask)},
        {QStringLiteral("TakeOffMask"), mask(m.TakeOffMask)},
        {QStringLiteral("WaterLeakage"), mask(m.WaterLeakage)},
        {QStringLiteral("OutEventsToJournal"),
         flag(m.journalFlags, OutputFlag::OutEventsToJournal)},
        {QStringLiteral("EnableEvents"), mask(m.EnableEvents)},
        {QStringLiteral("SelectedPartitions"), mask(m.SelectedPartitions)},
        {QStringLiteral("tactic"), int(m.tactic)},
        {QStringLiteral("Hyst"), int(m.Hyst)},
        {QStringLiteral("IntTempRef"), int(m.IntTempRef)},
        {QStringLiteral("RefSensAddr"), int(m.RefSensAddr)},
        {QStringLiteral("InversionOut"), flag(m.inversionFlags, OutputFlag::InversionOut)},
        {QStringLiteral("FeedbackSensAddr"), int(m.FeedbackSensAddr)},
        {QStringLiteral("EnableMask"), mask(m.EnableMask)},
        {QStringLiteral("DisableMask"), mask(m.DisableMask)},
        {QStringLiteral("OutGroupNumber"), int(m.OutGroupNumber)},
        {QStringLiteral("AllowSmsControl"), flag(m.controlFlags, OutputFlag::AllowSmsControl)},
        {QStringLiteral("AllowCallControl"), flag(m.controlFlags, OutputFlag::AllowCallControl)},
        {QStringLiteral("AllowKeychainControl"),
         flag(m.controlFlags, OutputFlag::AllowKeychainControl)},
        {QStringLiteral("WaitKvitanciaMask"), 0},
        {QStringLiteral("ReceiveKvitanciaMask"), 0},
        {QStringLiteral("settingsVersion"), settingsVersionToJson(version)},
    };
}

void LocalOut::readVersion2(const QJsonObject &object, s_ExtMemDataOutput &block)
{
    s_OutputModeSett &m = block.mode;
    // Format 2 carries the output's index in "id", and reading it replaces the index this object
    // had.
    m_index = jsonInt(object, "id");
    storeName(block, object.value(QLatin1String("name")).toString());
    m.Mode = quint16(jsonInt(object, "Mode"));
    m.FireMask = jsonMask(object, "FireMask");
    m.AlarmMask = jsonMask(object, "AlarmMask");
    m.TakeOnMask = jsonMask(object, "TakeOnMask");
    m.NotTakeMask = jsonMask(object, "NotTakeMask");
    m.TakeOffMask = jsonMask(object, "TakeOffMask");
    m.WaterLeakage = jsonMask(object, "WaterLeakage");
    // Only the named flag bit is replaced; the other bits of the byte keep the values already
    // held.
    m.journalFlags = (m.journalFlags & ~OutputFlag::OutEventsToJournal) |
                     bit(jsonInt(object, "OutEventsToJournal"), OutputFlag::OutEventsToJournal);
    m.EnableEvents = jsonMask(object, "EnableEvents");
    m.SelectedPartitions = jsonMask(object, "SelectedPartitions");
    // Only format 2 carries the tactic; a format 1 read leaves it as it was.
    m.tactic = quint8(jsonInt(object, "tactic"));
    m.Hyst = quint16(jsonInt(object, "Hyst"));
    m.IntTempRef = qint16(jsonInt(object, "IntTempRef"));
    m.RefSensAddr = quint16(jsonInt(object, "RefSensAddr"));
    m.inversionFlags = (m.inversionFlags & ~OutputFlag::InversionOut) |
                       bit(jsonInt(object, "InversionOut"), OutputFlag::InversionOut);
    m.FeedbackSensAddr = quint16(jsonInt(object, "FeedbackSensAddr"));
    m.EnableMask = jsonMask(object, "EnableMask");
    m.DisableMask = jsonMask(object, "DisableMask");
    m.OutGroupNumber = quint8(jsonInt(object, "OutGroupNumber"));
    const quint8 control =
        bit(jsonInt(object, "AllowSmsControl"), OutputFlag::AllowSmsControl) |
        bit(jsonInt(object, "AllowCallControl"), OutputFlag::AllowCallControl) |
        bit(jsonInt(object, "AllowKeychainControl"), OutputFlag::AllowKeychainControl);
    // Clears the low three bits of the control byte, then sets the three control flags read from
    // JSON. Higher bits are kept as held.
    m.controlFlags = quint8((m.controlFlags & ~0x07) | control);
}

bool LocalOut::readVersion1(const QJsonObject &file, s_ExtMemDataOutput &block)
{
    const QJsonValue outs = file.value(QLatin1String("Outs"));
    // A format 1 file must have at least two top-level keys and an "Outs" array, otherwise nothing
    // is read.
    if (file.size() < 2 || !outs.isArray())
        return false;
    // Each output takes its own element of the list, whatever the order.
    for (const QJsonValue &element : outs.toArray()) {
        const QJsonObject object = element.toObject();
        // Elements whose "index" differs from this output's index are skipped. With no match the
        // read returns false and the block stays unchanged.
        if (jsonInt(object, "index") != m_index)
            continue;
        s_OutputModeSett &m = block.mode;
        storeName(block, object.value(QLatin1String("Name")).toString());
        m.Mode = quint16(jsonInt(object, "Mode"));
        m.journalFlags = (m.journalFlags & ~OutputFlag::OutEventsToJournal) |
                         bit(jsonInt(object, "OutEventsToJournal"), OutputFlag::OutEventsToJournal);
        m.FireMask = jsonMask(object, "OutMaskFireMask");
        m.AlarmMask = jsonMask(object, "OutMaskAlarmMask");
        m.TakeOnMask = jsonMask(object, "OutMaskTakeOnMask");
        m.NotTakeMask = jsonMask(object, "OutMaskNotTakeMask");
        m.TakeOffMask = jsonMask(object, "OutMaskTakeOffMask");
        m.WaterLeakage = jsonMask(object, "OutMaskWaterLeakage");
        m.EnableEvents = jsonMask(object, "EnableEvents");
        m.SelectedPartitions = jsonMask(object, "SelectedPartitions");
        m.Hyst = quint16(jsonInt(object, "Hyst"));
        // Format 1 names several fields differently from format 2 ("Ref", "Enable", "Disable", the
        // OutMask prefix), but they fill the same members.
        m.IntTempRef = qint16(jsonInt(object, "Ref"));
        m.RefSensAddr = quint16(jsonInt(object, "RefSensAddr"));
        m.inversionFlags = (m.inversionFlags & ~OutputFlag::InversionOut) |
                           bit(jsonInt(object, "InversionOut"), OutputFlag::InversionOut);
        m.FeedbackSensAddr = quint16(jsonInt(object, "FeedbackSensAddr"));
        m.EnableMask = jsonMask(object, "Enable");
        m.DisableMask = jsonMask(object, "Disable");
        m.OutGroupNumber = quint8(jsonInt(object, "OutGroupNumber"));
        const quint8 control =
            bit(jsonInt(object, "AllowSmsControl"), OutputFlag::AllowSmsControl) |
            bit(jsonInt(object, "AllowCallControl"), OutputFlag::AllowCallControl) |
            bit(jsonInt(object, "AllowKeychainControl"), OutputFlag::AllowKeychainControl);
        m.controlFlags = quint8((m.controlFlags & ~0x07) | control);
        qDebug() << m_index << displayName() << "LocalOut::fromJSON";
        return true;
    }
    return false;
}

bool LocalOut::fromJson(const QJsonValue &value, int formatVersion)
{
    // Works on a copy, so a failed format 1 read leaves the held block untouched and emits
    // nothing. Any format other than 1 is read as format 2.
    s_ExtMemDataOutput block = m_output;
    if (formatVersion == 1) {
        if (!readVersion1(value.toObject(), block))
            return false;
    } else {
        readVersion2(value.toObject(), block);
    }
    m_output = block;
    emit dataUpdated();
    qDebug().noquote() << tr("Local out %1 updating from JSON").arg(displayName());
    return true;
}

QString LocalOut::jsonKey() const
{
    // The name used as this output's JSON key and display name is the text held in the block's
    // name field.
    return nameFieldText(m_output.name);
}

QStringList LocalOut::modeCaptions()
{
    // Listed in Mode order, so the read-only mode enumeration shows the caption at the index of
    // the Mode value.
    return {tr("Disable"),      tr("Standard Events Handle"), tr("Ext Control"),
            tr("Temp Control"), tr("Humidity Control"),       tr("CO Control")};
}

void LocalOut::buildOutputTree()
{
    SensorProperty nameNode = SensorProperty::string(
        QStringLiteral("name"), tr("Name"), [this] { return QVariant(jsonKey()); },
        [this](const QVariant &value) {
            const QString name = value.toString();
            // A name too long for the sensor tree is dropped without any change.
            if (!SensorRootTree::nameFits(name.toUtf8().size()))
                return;
            setName(name);
            // A viewed file takes the edit as the device does.
            store();
        });
    nameNode.regExp = namePattern(NameFieldTextBytes);

    // Shared by the event and fault rows, which show empty text while the output is disabled.
    const auto modeActive = [this] { return m_output.mode.Mode != 0; };
    m_outputRoot = SensorProperty::group(
        QStringLiteral("root"), QString(),
        {SensorProperty::group(
             QStringLiteral("localOut"), tr("Out"),
             {nameNode,
              SensorProperty::readOnlyEnumeration(
                  QStringLiteral("mode"), tr("Mode"),
                  [this] { return QVariant(int(m_output.mode.Mode)); }, modeCaptions()),
              SensorProperty::readOnlyString(
                  QStringLiteral("outState"), tr("Out state"),
                  [this] { return QVariant(outputStatus().outputState ? tr("On") : tr("Off")); }),
              SensorProperty::readOnlyString(
                  QStringLiteral("currentOutputEvent"), tr("Current output event"),
                  [this, modeActive] {
                      // Reads the status at each call, so the row follows the latest setStatus
                      // without rebuilding the tree.
                      return QVariant(modeActive() ? currentEventText(outputStatus().currentEvent)
                                                   : QString());
                  }),
              SensorProperty::readOnlyString(QStringLiteral("outFaultState"), tr("Out fault state"),
                                             [this, modeActive] {
                                                 return QVariant(
                                                     modeActive()
                                                         ? faultStateText(outputStatus().faultState)
                                                         : QString());
                                             })}),
         SensorProperty::group(
             QStringLiteral("Outputs_settings"), tr("Outputs settings"),
             {SensorProperty::actionButton(QStringLiteral("output_settings"),
                                           tr("Outputs settings"), tr("To configure"),
                                           [this](const QVariant &) { openSettingsWindow(); })})});
}
