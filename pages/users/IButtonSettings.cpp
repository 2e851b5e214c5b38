/*
 * Keeps one iButton key as a raw s_ExtMemDataIButton block and reads or writes its fields at fixed
 * byte offsets, little-endian. Blocks from the device arrive through setSettings or setRecord,
 * which flag an out-of-range mask or law so that the getters show it corrected while the block
 * keeps its bytes. A setter given a different value clears that flag. writeToDevice zeroes the
 * reserved ranges, sets both version bytes and a CRC, then emits writeSettings. toJson and
 * fromJson map the fields to file keys, whose names differ between formats 1 and 2.
 */
#include "pages/users/IButtonSettings.h"

#include "app/FileNumber.h"
#include "app/Logger.h"
#include "app/Overmind.h"
#include "link/Crc.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QtEndian>

#include <cstring>

namespace {
// Used when there is no Overmind instance or it reports a partition count of zero or less.
constexpr int DefaultPartitionCount = 17;
constexpr int VersionAt = 250;
// The two version bytes sit at 250 and 251; the CRC covers bytes 0 to 251 and takes the four bytes
// from 252.
constexpr int CrcAt = 252;

// Reserved ranges the device expects as zero in every written block.
struct Range
{
    int at;
    int size;
};
// Each range covers its bytes from at to at + size - 1. For example, {28, 8} spans bytes 28 to 35,
// between the partitions mask (24 to 27) and the access law (36 to 37).
constexpr Range ZeroedOnWrite[] = {{13, 3}, {28, 8}, {38, 8}, {48, 4}};

QStringList &lawNameTable()
{
    // Built on first use by lawNames and rebuilt in place by retranslateLawNames.
    static QStringList names;
    return names;
}

int currentPartitionCount()
{
    Overmind *overmind = Overmind::instance();
    const int count = overmind ? overmind->deviceInfo().partitionCount() : 0;
    return count > 0 ? count : DefaultPartitionCount;
}

// A file number as 32 bits; what no 64-bit integer holds (or no number at all) reads as 0.
quint32 word32FromJson(const QJsonValue &value)
{
    // Only the low 32 bits of the file's 64-bit word are kept.
    return quint32(FileNumber::word(value) & 0xFFFFFFFFu);
}
} // namespace

IButtonSettings::IButtonSettings(Protocol *protocol, quint8 id, QObject *parent)
    : QObject(parent), Storable(protocol), m_id(id), m_partitionCount(currentPartitionCount())
{
    // The block starts as all zeros, so the id field and the reserved bytes start empty.
    std::memset(&m_record, 0, sizeof(m_record));
    m_record.compatibleVersion = 1;
    m_record.criticalVersion = 1;
}

IButtonSettings::~IButtonSettings() = default;

RecordFields IButtonSettings::recordFields()
{
    using F = RecordFields;
    return RecordFields{{IdAt, IdSize, F::Text},
                        {PartitionsAt, 4, F::Flags},
                        {AccessLawAt, 2, F::Value},
                        {OwnerAt, 1, F::Value}}
        .addBlockEnd(s_ExtMemDataIButton::size)
        .fillGaps(s_ExtMemDataIButton::size, F::Reserved);
}

QString IButtonSettings::idHex() const
{
    const char *field = reinterpret_cast<const char *>(bytes() + IdAt);
    // A 12-digit identifier has no terminating zero inside the field.
    const int length = int(qstrnlen(field, IdSize));
    return QString::fromLatin1(field, length);
}

void IButtonSettings::setIdHex(const QString &idHex)
{
    // At most 12 bytes are kept. Zeroing the field first leaves zeros after a shorter id, where
    // idHex's qstrnlen stops.
    const QByteArray latin = idHex.toLatin1().left(IdSize);
    std::memset(bytes() + IdAt, 0, IdSize);
    std::memcpy(bytes() + IdAt, latin.constData(), size_t(latin.size()));
}

// A mask or law the device holds out of range is shown corrected; the block keeps it, so that a
// save of another field writes it back as it is.
quint32 IButtonSettings::partitionsMask() const
{
    quint32 mask = qFromLittleEndian<quint32>(bytes() + PartitionsAt);
    if (m_maskCorrected)
        correctMask(mask, m_partitionCount);
    return mask;
}

void IButtonSettings::setPartitionsMask(quint32 mask)
{
    // The value the block holds, handed back by an edit that left it alone, still shows
    // corrected.
    if (mask != qFromLittleEndian<quint32>(bytes() + PartitionsAt))
        m_maskCorrected = false;
    qToLittleEndian(mask, bytes() + PartitionsAt);
}

quint16 IButtonSettings::accessLaw() const
{
    quint16 law = qFromLittleEndian<quint16>(bytes() + AccessLawAt);
    if (m_lawCorrected)
        correctLaw(law);
    return law;
}

void IButtonSettings::setAccessLaw(quint16 law)
{
    if (law != qFromLittleEndian<quint16>(bytes() + AccessLawAt))
        m_lawCorrected = false;
    qToLittleEndian(law, bytes() + AccessLawAt);
}

quint8 IButtonSettings::userId() const
{
    return bytes()[OwnerAt];
}

void IButtonSettings::setUserId(quint8 userId)
{
    bytes()[OwnerAt] = userId;
}

QString IButtonSettings::accessibleText(int column) const
{
    if (column < 0 || column >= m_accessibleTexts.size())
        return QStringLiteral("item");
    return m_accessibleTexts.at(column);
}

void IButtonSettings::addAccessibleText(const QString &text)
{
    m_accessibleTexts.append(text);
}

const QStringList &IButtonSettings::lawNames()
{
    if (lawNameTable().isEmpty())
        retranslateLawNames();
    return lawNameTable();
}

void IButtonSettings::retranslateLawNames()
{
    lawNameTable() = QStringList{QString(),
                                 QCoreApplication::translate("QObject", "Not set"),
                                 QCoreApplication::translate("QObject", "Take on&off"),
                                 QCoreApplication::translate("QObject", "Take on"),
                                 QCoreApplication::translate("QObject", "Take off"),
                                 QCoreApplication::translate("QObject", "COP")};
}

QString IButtonSettings::lawName(int law)
{
    const QStringList &names = lawNames();
    return law >= 0 && law < names.size() ? names.at(law) : QString();
}

bool IButtonSettings::correctMask(quint32 &mask, int partitionCount)
{
    // With 17 partitions the bound is 0x20000, so a mask above it drops to 0. From 63 partitions
    // up, the bound is all ones and nothing is corrected.
    const quint64 bound = partitionCount >= 63 ? ~quint64(0) : (quint64(1) << partitionCount);
    if (quint64(mask) <= bound)
        return false;
    mask = 0;
    return true;
}

quint32 IButtonSettings::shownBits(int partitionCount)
{
    if (partitionCount <= 1)
        return 0;
    // With 17 partitions, below is 0x1FFFF, and clearing bit 0 gives 0x1FFFE: bits 1 to 16.
    const quint32 below = partitionCount >= 32 ? ~quint32(0) : (quint32(1) << partitionCount) - 1;
    return below & ~quint32(1);
}

quint32 IButtonSettings::editedMask(quint32 mask, quint32 ticks, int partitionCount)
{
    const quint32 shown = shownBits(partitionCount);
    // With 17 partitions, a mask of 0x80000001 and ticks of 0x6 give 0x80000007. That fails the
    // range check, so the result becomes the ticks alone, 0x6.
    quint32 edited = (mask & ~shown) | (ticks & shown);
    if (correctMask(edited, partitionCount))
        edited = ticks & shown;
    return edited;
}

quint32 IButtonSettings::maskWithTicks(quint32 ticks) const
{
    // partitionsMask already reads 0 for a corrected mask, so the unshown bits of an out-of-range
    // block are not carried over.
    return editedMask(partitionsMask(), ticks, m_partitionCount);
}

bool IButtonSettings::correctLaw(quint16 &law)
{
    if (law <= MaxLaw)
        return false;
    law = LawNotSet;
    return true;
}

void IButtonSettings::writeToDevice()
{
    logDebug(this, QStringLiteral("Sending settings to device. id: %1").arg(m_id));
    // The reserved ranges and version bytes are set before the CRC is taken, so the CRC covers
    // them.
    for (const Range &range : ZeroedOnWrite)
        std::memset(bytes() + range.at, 0, size_t(range.size));
    bytes()[VersionAt] = 1;
    bytes()[VersionAt + 1] = 1;
    qToLittleEndian(crc32Stm(bytes(), CrcAt), bytes() + CrcAt);
    // The scope object lasts over the emit below.
    const Protocol::SenderScope scope = refusalsComeHere();
    emit writeSettings(m_id, m_record);
}

void IButtonSettings::setRecord(const s_ExtMemDataIButton &record)
{
    // Unlike setSettings, this logs nothing, emits nothing and leaves m_heldByDevice unchanged.
    m_record = record;
    checkRanges(false);
}

void IButtonSettings::checkRanges(bool report)
{
    quint32 mask = qFromLittleEndian<quint32>(bytes() + PartitionsAt);
    m_maskCorrected = correctMask(mask, m_partitionCount);
    if (m_maskCorrected && report)
        logError(this, QStringLiteral("Partitions set incorrectly. Dropping to no partitions"));
    quint16 law = qFromLittleEndian<quint16>(bytes() + AccessLawAt);
    m_lawCorrected = correctLaw(law);
    if (m_lawCorrected && report)
        logError(this, QStringLiteral("Access law set incorrectly. Dropping to KeyLawNotSet"));
}

void IButtonSettings::setSettings(const s_ExtMemDataIButton &s)
{
    logTrace(this, QStringLiteral("Settings updated. id: %1").arg(m_id));
    m_record = s;
    m_heldByDevice = true;
    // Out-of-range values are logged here, since the block came from the device.
    checkRanges(true);
    emit settingsUpdated(m_id);
}

void IButtonSettings::onWriteRefused(const WriteRefusal &refusal)
{
    // The signal goes out first, then the Storable base handles the refusal.
    emit writeRefused();
    Storable::onWriteRefused(refusal);
}

QJsonValue IButtonSettings::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("id"), int(m_id));
    object.insert(QStringLiteral("id_hex"), idHex());
    // The getters give the corrected law and mask, not the raw bytes. "used" is always 1.
    object.insert(QStringLiteral("AccessLaw"), int(accessLaw()));
    object.insert(QStringLiteral("control_p_mask"), qint64(partitionsMask()));
    object.insert(QStringLiteral("UserID"), int(userId()));
    object.insert(QStringLiteral("used"), 1);
    // Both version bytes are read together as one little-endian 16-bit value.
    object.insert(QStringLiteral("settingsVersion"),
                  settingsVersionToJson(qFromLittleEndian<quint16>(bytes() + VersionAt)));
    return object;
}

bool IButtonSettings::fromJson(const QJsonValue &value, int formatVersion)
{
    const char *keys[2][4] = {{"Id", "Partitions", "Permissions", "UserId"},
                              {"id_hex", "control_p_mask", "AccessLaw", "UserID"}};
    // Any other format leaves the key untouched and still reports success.
    if (formatVersion != 1 && formatVersion != 2)
        return true;
    // Row 0 holds the format-1 names and row 1 the format-2 names.
    const char *const *names = keys[formatVersion - 1];
    const QJsonObject object = value.toObject();
    // A missing id reads as an empty string and clears the field.
    setIdHex(object.value(QLatin1String(names[0])).toString().toUpper());
    // The setters compare against the raw block, so a file value equal to it keeps the corrected
    // flag.
    setPartitionsMask(word32FromJson(object.value(QLatin1String(names[1]))));
    setAccessLaw(quint16(word32FromJson(object.value(QLatin1String(names[2]))) & 0xFFFF));
    setUserId(quint8(word32FromJson(object.value(QLatin1String(names[3]))) & 0xFF));
    return true;
}
