/*
 * Keeps the GSM record as a raw s_ExtMemDataGSM block and reads and writes its fields at fixed
 * byte offsets. There are two SIM blocks of text fields, a signed 16-bit balance threshold, one
 * switch byte with a bit per feature, and a version word. Protocol's gsmData signal replaces the
 * whole record. fromJson edits fields in place, then stores them unless viewing mode is on.
 * writeToDevice clears reserved areas, seals the block at CrcOffset and sends it, and recordFields
 * describes the same layout.
 */
#include "pages/comms/GSMSettings.h"

#include "app/Logger.h"
#include "app/Overmind.h"
#include "link/Protocol.h"
#include "pages/comms/RecordBytes.h"
#include "pages/comms/SectionValues.h"
#include "pages/settings/SettingsFields.h"

#include <QJsonArray>

#include <cstring>
#include <limits>

namespace {
// Each SIM block is 234 bytes, because Pin ends at 224 + 10. SIM 0 therefore spans 8..241, and SIM
// 1 starts right after it at 242 and ends at 475.
constexpr int SimOffsets[2] = {8, 242};
constexpr int ThresholdOffset = 478;
constexpr int SwitchByte = 480;
constexpr int VersionOffset = 1018;
constexpr int CrcOffset = 1020;

// Bit numbers within the byte at SwitchByte; bits 3 and 6 are reserved and are cleared before
// every write.
enum SwitchBit
{
    GsmBit = 0,
    ReserveSimBit = 1,
    UssdBit = 2,
    Reserved3Bit = 3,
    TransmitBit = 4,
    GprsBit = 5,
    Reserved6Bit = 6,
};

// The offset is relative to the start of a SIM block. For example, Apn takes 64 bytes of the
// record but holds at most 50 bytes of text, since limit counts the terminating zero.
struct FieldPlace
{
    int offset;
    int width;
    int limit; // bytes of text plus its terminating zero
};

// Pin and any value not listed in the switch reach the final return, so every field gets a place.
FieldPlace placeOf(GSMSettings::SimField field)
{
    switch (field) {
    case GSMSettings::Apn:
        return {0, 64, 51};
    case GSMSettings::Username:
        return {64, 64, 51};
    case GSMSettings::Password:
        return {128, 64, 51};
    case GSMSettings::UssdRequest:
        return {192, 32, 32};
    case GSMSettings::Pin:
        break;
    }
    return {224, 10, 10};
}
} // namespace

// The record is zeroed before both version fields are set to 1, so fields not yet received from
// the device read as zero or empty text.
GSMSettings::GSMSettings(Protocol *protocol, QObject *parent) : QObject(parent), Storable(protocol)
{
    std::memset(&m_data, 0, sizeof(m_data));
    m_data.compatibleVersion = 1;
    m_data.criticalVersion = 1;
    logDebug(this, QStringLiteral("Created"));
    if (protocol) {
        connect(protocol, &Protocol::gsmData, this, &GSMSettings::settings);
        connect(protocol, &Protocol::simControlStatus, this, &GSMSettings::simPinStatusUpdated);
    }
}

GSMSettings::~GSMSettings() = default;

// Replaces the whole record, so local edits not yet stored are overwritten by the device's block.
void GSMSettings::settings(const s_ExtMemDataGSM &block)
{
    logDebug(this, QStringLiteral("Settings updated"));
    m_data = block;
    emit settingsUpdated();
}

// Zeroes the areas outside the known fields: 0..7 before SIM 0, 476..477 before the threshold,
// byte 481 after the switch byte and 512..515. Sealing comes after this clearing, so it sees the
// block as it is sent. Without a protocol, the record is changed but not sent.
void GSMSettings::writeToDevice()
{
    logDebug(this, QStringLiteral("Sending settings to device"));
    quint8 *block = bytes();
    setSwitchBit(Reserved3Bit, false);
    setSwitchBit(Reserved6Bit, false);
    std::memset(block, 0, 8);
    std::memset(block + 476, 0, 2);
    block[481] = 0;
    std::memset(block + 512, 0, 4);
    SettingsFields::seal(block, CrcOffset);
    if (protocol())
        protocol()->sendToDevice(_MenuConfigWriteGSM, block, int(sizeof(m_data)));
}

void GSMSettings::resetToDefaults()
{
    logDebug(this, QStringLiteral("Reset GSM settings to default"));
    resetOnDevice(ResetGSM);
}

bool GSMSettings::switchBit(int bitNumber) const
{
    return RecordBytes::bit(bytes()[SwitchByte], bitNumber);
}

void GSMSettings::setSwitchBit(int bitNumber, bool on)
{
    RecordBytes::setBit(bytes()[SwitchByte], bitNumber, on);
}

bool GSMSettings::gsmEnabled() const
{
    return switchBit(GsmBit);
}
void GSMSettings::setGsmEnabled(bool on)
{
    setSwitchBit(GsmBit, on);
}
bool GSMSettings::reserveSim() const
{
    return switchBit(ReserveSimBit);
}
void GSMSettings::setReserveSim(bool on)
{
    setSwitchBit(ReserveSimBit, on);
}
bool GSMSettings::ussdEnabled() const
{
    return switchBit(UssdBit);
}
void GSMSettings::setUssdEnabled(bool on)
{
    setSwitchBit(UssdBit, on);
}
bool GSMSettings::transmitEnabled() const
{
    return switchBit(TransmitBit);
}
void GSMSettings::setTransmitEnabled(bool on)
{
    setSwitchBit(TransmitBit, on);
}
bool GSMSettings::gprsEnabled() const
{
    return switchBit(GprsBit);
}
void GSMSettings::setGprsEnabled(bool on)
{
    setSwitchBit(GprsBit, on);
}

// The unsigned word is cast to qint16, so a stored 65535 reads back as -1; setBalanceThreshold
// casts back the same way.
qint16 GSMSettings::balanceThreshold() const
{
    return qint16(RecordBytes::word(bytes(), ThresholdOffset));
}

void GSMSettings::setBalanceThreshold(qint16 value)
{
    RecordBytes::putWord(bytes(), ThresholdOffset, quint16(value));
}

// For example, Apn's limit of 51 allows 50 bytes, UssdRequest's 32 allows 31, and Pin's 10 allows
// 9.
int GSMSettings::maxBytes(SimField field)
{
    return placeOf(field).limit - 1;
}

// Any SIM number other than 0 maps to the second block, so SimOffsets is never indexed out of
// range.
int GSMSettings::simIndex(int sim)
{
    return sim == 0 ? 0 : 1;
}

std::pair<int, int> GSMSettings::fieldBytes(int sim, SimField field)
{
    const FieldPlace place = placeOf(field);
    return {SimOffsets[simIndex(sim)] + place.offset, place.width};
}

// Counts UTF-8 bytes, not characters: 30 Cyrillic letters take 60 bytes and do not fit Apn's 50.
bool GSMSettings::fits(SimField field, const QString &text)
{
    return text.toUtf8().size() <= maxBytes(field);
}

QString GSMSettings::simText(int sim, SimField field) const
{
    const FieldPlace place = placeOf(field);
    return RecordBytes::fieldText(bytes() + SimOffsets[simIndex(sim)] + place.offset, place.width);
}

// Rejected text leaves the field unchanged. On success only the text and one zero are written, and
// the fits check keeps both inside the field. Bytes after the zero keep their old content.
bool GSMSettings::setSimText(int sim, SimField field, const QString &text)
{
    if (!fits(field, text))
        return false;
    const FieldPlace place = placeOf(field);
    const QByteArray utf8 = text.toUtf8();
    quint8 *target = bytes() + SimOffsets[simIndex(sim)] + place.offset;
    std::memcpy(target, utf8.constData(), size_t(utf8.size()));
    target[utf8.size()] = 0;
    return true;
}

// Writes only the version-2 key names, with each switch bit as 0 or 1, matching how fromJson reads
// format 2.
QJsonValue GSMSettings::toJson() const
{
    QJsonArray sims;
    for (int sim = 0; sim < 2; ++sim)
        sims.append(QJsonObject{{QStringLiteral("PIN"), simText(sim, Pin)},
                                {QStringLiteral("APN"), simText(sim, Apn)},
                                {QStringLiteral("Username"), simText(sim, Username)},
                                {QStringLiteral("Password"), simText(sim, Password)},
                                {QStringLiteral("USSDRequest"), simText(sim, UssdRequest)}});
    QJsonObject section;
    section.insert(QStringLiteral("enableGsmModule"), int(gsmEnabled()));
    section.insert(QStringLiteral("sim"), sims);
    section.insert(QStringLiteral("GprsEnabled"), int(gprsEnabled()));
    section.insert(QStringLiteral("reserveSIM"), int(reserveSim()));
    section.insert(QStringLiteral("UssdEnable"), int(ussdEnabled()));
    section.insert(QStringLiteral("EnableTransmitEvents"), int(transmitEnabled()));
    section.insert(QStringLiteral("BalanceBelow"), balanceThreshold());
    section.insert(QStringLiteral("settingsVersion"),
                   settingsVersionToJson(RecordBytes::word(bytes(), VersionOffset)));
    return section;
}

// A missing or non-string key yields an empty string, which clears the field rather than keeping
// its old text.
void GSMSettings::readSimText(int sim, SimField field, const QJsonObject &entry, const QString &key)
{
    const QString text = entry.value(key).toString();
    if (!setSimText(sim, field, text))
        logWarning(this, tr("SIM %1 \"%2\": the text is longer than %3 bytes and is not read")
                             .arg(sim + 1)
                             .arg(key)
                             .arg(maxBytes(field)));
}

// An array with fewer than two entries is ignored as a whole; entries after the second are never
// read.
void GSMSettings::readSims(const QJsonValue &sims, const char *ussdKey)
{
    const QJsonArray entries = sims.toArray();
    if (entries.size() < 2)
        return;
    for (int sim = 0; sim < 2; ++sim) {
        const QJsonObject entry = entries.at(sim).toObject();
        readSimText(sim, Pin, entry, QStringLiteral("PIN"));
        readSimText(sim, Apn, entry, QStringLiteral("APN"));
        readSimText(sim, Username, entry, QStringLiteral("Username"));
        readSimText(sim, Password, entry, QStringLiteral("Password"));
        readSimText(sim, UssdRequest, entry, QLatin1String(ussdKey));
    }
}

// Format 2 reads flags as whole numbers, and format 1 reads them as JSON booleans. The GSM switch
// and the SIM texts change only when their keys are present, while the other four flags are always
// set. For format 1, a missing flag key reads false and clears its bit. Any other format reads
// nothing but still stores, emits and returns true.
bool GSMSettings::fromJson(const QJsonValue &value, int formatVersion)
{
    if (!value.isObject()) {
        logWarning(
            this,
            tr("The section \"%1\" is not an object; nothing is read from it").arg(jsonKey()));
        return false;
    }
    const QJsonObject section = value.toObject();
    const auto number = [&section](const char *key) {
        return SectionValues::wholeNumber(section.value(QLatin1String(key))) != 0;
    };
    const auto boolean = [&section](const char *key) {
        return section.value(QLatin1String(key)).toBool();
    };
    if (formatVersion == 2) {
        if (section.contains(QStringLiteral("enableGsmModule")))
            setGsmEnabled(number("enableGsmModule"));
        if (section.contains(QStringLiteral("sim")))
            readSims(section.value(QStringLiteral("sim")), "USSDRequest");
        setGprsEnabled(number("GprsEnabled"));
        setReserveSim(number("reserveSIM"));
        setUssdEnabled(number("UssdEnable"));
        setTransmitEnabled(number("EnableTransmitEvents"));
    } else if (formatVersion == 1) {
        if (section.contains(QStringLiteral("Enable")))
            setGsmEnabled(boolean("Enable"));
        if (section.contains(QStringLiteral("SIM")))
            readSims(section.value(QStringLiteral("SIM")), "UssdBalanceRequest");
        setGprsEnabled(boolean("GPRS"));
        setReserveSim(boolean("UseReserveSim"));
        setUssdEnabled(boolean("RedirectUssd"));
        setTransmitEnabled(boolean("EnableTransmit"));
    }
    if (formatVersion == 1 || formatVersion == 2) {
        // Clamped, not wrapped: 70000 must not turn into a threshold of 4464.
        const qint64 threshold =
            SectionValues::wholeNumber(section.value(QStringLiteral("BalanceBelow")));
        const qint64 stored = SectionValues::clamped(threshold, std::numeric_limits<qint16>::min(),
                                                     std::numeric_limits<qint16>::max());
        if (stored != threshold)
            logWarning(this, tr("\"BalanceBelow\": %1 is out of range; %2 is stored instead")
                                 .arg(threshold)
                                 .arg(stored));
        setBalanceThreshold(qint16(stored));
    }
    // Storing is skipped only in viewing mode, and settingsUpdated is emitted in both cases.
    Overmind *overmind = Overmind::instance();
    if (!overmind || !overmind->isViewingMode())
        store();
    emit settingsUpdated();
    return true;
}

// Fields are added in rising offset order, since placeOf's offsets rise from Apn to Pin. simsEnd
// is 242 + 224 + 10 = 476, which leaves a 2-byte reserved gap before the threshold. After the
// switch byte, 1018 - 481 = 537 reserved bytes run up to the version word.
RecordFields GSMSettings::recordFields()
{
    using F = RecordFields;
    RecordFields fields{{0, SimOffsets[0], F::Reserved}};
    for (int sim = 0; sim < 2; ++sim)
        for (SimField field : {Apn, Username, Password, UssdRequest, Pin}) {
            const FieldPlace place = placeOf(field);
            fields.add(SimOffsets[sim] + place.offset, place.width, F::Text);
        }
    const FieldPlace pin = placeOf(Pin);
    const int simsEnd = SimOffsets[1] + pin.offset + pin.width;
    fields.add(simsEnd, ThresholdOffset - simsEnd, F::Reserved);
    fields.add(ThresholdOffset, 2, F::Value).add(SwitchByte, 1, F::Flags);
    fields.add(SwitchByte + 1, VersionOffset - SwitchByte - 1, F::Reserved);
    return fields.addBlockEnd(int(sizeof(s_ExtMemDataGSM)));
}
