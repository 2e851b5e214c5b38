/*
 * Holds the debug record and the MAC text. A record from the protocol replaces the whole block and
 * signals settingsUpdated. A write trims the block, seals it, sends it, then asks for the MAC to
 * be written on its own.
 */
#include "pages/settings/DebugSettings.h"

#include "app/Logger.h"
#include "link/Protocol.h"
#include "pages/settings/SettingsFields.h"

using namespace SettingsFields;

DebugSettings::DebugSettings(Protocol *protocol, QObject *parent)
    : QObject(parent), Storable(protocol)
{
    // Until a record arrives the block is all zeros, except the four version bytes, which are each
    // set to 1.
    std::memset(&m_data, 0, sizeof(m_data));
    std::memset(bytes() + VersionOffset, 1, 4);
    logDebug(this, QStringLiteral("Created"));
    if (protocol)
        connect(protocol, &Protocol::debugSettings, this, &DebugSettings::settings,
                Qt::UniqueConnection);
}

void DebugSettings::settings(const s_ExtMemDataDebug &block)
{
    logDebug(this, QStringLiteral("Settings updated"));
    m_data = block;
    emit settingsUpdated();
}

void DebugSettings::writeToDevice()
{
    logDebug(this, QStringLiteral("Saving settings"));
    quint8 *block = bytes();
    // Only bit 0 of the flags byte, the test-server switch, survives, and the reserved bytes after
    // it are cleared.
    block[0] &= 1;
    zero(block, 1, 11);
    seal(block);
    if (protocol())
        protocol()->writeDebugData(m_data);
    // The MAC goes out through its own signal, which is emitted even when no protocol is set.
    emit writeMacAddress(m_macAddress);
}

bool DebugSettings::testServer() const
{
    return bit(bytes(), 0, 0);
}
void DebugSettings::setTestServer(bool on)
{
    setBit(bytes(), 0, 0, on);
}

void DebugSettings::setMacAddress(const QString &mac)
{
    m_macAddress = mac;
    emit settingsUpdated();
}

QJsonValue DebugSettings::toJson() const
{
    return QJsonObject{{QStringLiteral("testServer"), int(testServer())}};
}

bool DebugSettings::fromJson(const QJsonValue &value, int /*formatVersion*/)
{
    if (!value.isObject()) {
        logWarning(this, QStringLiteral("Section \"Debug\" is not an object, nothing read"));
        return false;
    }
    // Only the low bit counts: 3 turns the switch on and 2 turns it off.
    setTestServer(integer(value.toObject().value(QStringLiteral("testServer"))) & 1);
    return true;
}

void DebugSettings::resetToDefault()
{
    logDebug(this, QStringLiteral("Reset debug settings to default"));
    resetOnDevice(ResetDebug);
}

RecordFields DebugSettings::recordFields()
{
    using F = RecordFields;
    return RecordFields{{0, 1, F::Flags}, {1, VersionOffset - 1, F::Reserved}}.addBlockEnd(
        BlockSize);
}
