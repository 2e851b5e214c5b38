/*
 * Keeps the iButton reader's LED record: byte 4 holds the LED mode, bit 0 of byte 5 the inversion,
 * and the first dword the partition mask with bit 0 kept apart. A device block replaces the whole
 * record; writeToDevice() tidies and seals the record in place before sending it.
 */
#include "pages/settings/IButtonConfig.h"

#include "app/Logger.h"
#include "app/Overmind.h"
#include "link/Protocol.h"
#include "pages/settings/SettingsFields.h"

using namespace SettingsFields;

IButtonConfig::IButtonConfig(Protocol *protocol, QObject *parent)
    : QObject(parent), Storable(protocol)
{
    // Zeroed first so that every byte the setters leave alone is defined, then each of the four
    // version bytes is set to 1.
    std::memset(&m_data, 0, sizeof(m_data));
    logDebug(this, QStringLiteral("Created"));
    std::memset(bytes() + VersionOffset, 1, 4);
    if (protocol)
        connect(protocol, &Protocol::ibuttonConfigData, this, &IButtonConfig::settings,
                Qt::UniqueConnection);
}

void IButtonConfig::settings(const s_ExtMemDataIButtonConfig &block)
{
    logDebug(this, QStringLiteral("Settings updated"));
    m_data = block;
    emit settingsUpdated();
}

void IButtonConfig::writeToDevice()
{
    logDebug(this, QStringLiteral("Sending settings to device"));
    quint8 *block = bytes();
    // Only bit 0 of byte 5 is kept, and the held record itself is changed, not a copy.
    block[5] &= 1;
    zero(block, 8, 11);
    seal(block);
    if (protocol())
        protocol()->sendToDevice(_MenuConfigWriteIButtonIndication, 0, block, int(sizeof(m_data)));
}

quint8 IButtonConfig::ledMode() const
{
    return bytes()[4];
}
void IButtonConfig::setLedMode(quint8 mode)
{
    bytes()[4] = mode;
}
bool IButtonConfig::ledInversion() const
{
    return bit(bytes(), 5, 0);
}
void IButtonConfig::setLedInversion(bool on)
{
    setBit(bytes(), 5, 0, on);
}
quint32 IButtonConfig::indicationPartitions() const
{
    // Example: a stored dword of 0xB gives 0x5, which means partitions 1 and 3.
    return dword(bytes(), 0) >> 1;
}
void IButtonConfig::setIndicationPartitions(quint32 mask)
{
    // Bit 0 is not a partition: it stays as stored.
    putDword(bytes(), 0, (mask << 1) | (dword(bytes(), 0) & 1u));
}

QJsonValue IButtonConfig::toJson() const
{
    QJsonObject section;
    // The file holds the whole dword, bit 0 included, so fromJson() puts it back unshifted.
    section.insert(QStringLiteral("IndicationPartitions"), double(dword(bytes(), 0)));
    section.insert(QStringLiteral("iButtonLedMode"), ledMode());
    section.insert(QStringLiteral("iButtLedInversion"), int(ledInversion()));
    section.insert(QStringLiteral("settingsVersion"),
                   settingsVersionToJson(word(bytes(), VersionOffset)));
    return section;
}

bool IButtonConfig::fromJson(const QJsonValue &value, int /*formatVersion*/)
{
    if (!value.isObject()) {
        logWarning(this,
                   QStringLiteral("Section \"iButtonConfig\" is not an object, nothing read"));
        return false;
    }
    const QJsonObject section = value.toObject();
    // Range-checked before any conversion: a huge or negative number is no mask.
    putDword(
        bytes(), 0,
        quint32(fitted(this, section, QStringLiteral("IndicationPartitions"), 0, 0xFFFFFFFFLL)));
    setLedMode(quint8(fitted(this, section, QStringLiteral("iButtonLedMode"), 0, 255)));
    // Only the lowest bit of the number counts: 3 reads as on and 2 as off.
    setLedInversion(integer(section.value(QStringLiteral("iButtLedInversion"))) & 1);
    emit settingsUpdated();
    Overmind *overmind = Overmind::instance();
    // In viewing mode the values stay in the record and are shown through the signal above, but
    // they are not stored.
    if (!overmind || !overmind->isViewingMode())
        store();
    return true;
}

void IButtonConfig::resetToDefault()
{
    logDebug(this, QStringLiteral("Reset ibutton config settings to default"));
    resetOnDevice(ResetIButtonIndication);
}

RecordFields IButtonConfig::recordFields()
{
    using F = RecordFields;
    // Bytes 0 to 3 are flags, byte 4 is a value, byte 5 is flags, and the bytes from 6 up to the
    // version are reserved; the block then runs to BlockSize.
    return RecordFields{
        {0, 4, F::Flags}, {4, 1, F::Value}, {5, 1, F::Flags}, {6, VersionOffset - 6, F::Reserved}}
        .addBlockEnd(BlockSize);
}
