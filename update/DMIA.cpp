/*
 * Parses firmware containers from text files. The first line names the device, the second is a
 * Base64 header, and every further line is a data record, descrambled with a running XOR key.
 * read() checks the header sum, fills the description from fixed header offsets, then hands the
 * rest to readLines(). readLines() descrambles each record, turns it into an address block,
 * assembles one 0xFF-padded image and checks the data sum. readAll() splits a file holding several
 * containers at a separator line and reads each piece through read(). Web containers keep their
 * lines but get no blocks or image.
 */
#include "update/DMIA.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace {
// Marks the boundary between containers in a file given to readAll(). The newlines are part of the
// match, so the marker must stand on its own line.
const QByteArray Separator = QByteArrayLiteral("\n---END_OF_DMIA---\n");
const QByteArray ScrambleKey =
    QByteArray::fromHex("3c9a51e7b20f846dd13a7e59c6084fb2e71d93a65c28f04b1e97d36a85c2f4");
// Registering at static initialisation lets pDMIA travel in QVariant and queued signals. read()
// names the id only so that the variable counts as used.
const int MetaTypeId = qRegisterMetaType<pDMIA>("pDMIA");

// Reads a little-endian 16-bit word, so bytes 0x34 0x12 give 0x1234. The caller must make sure
// that offset + 1 lies inside the array.
quint16 wordAt(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

// Keeps its key position across calls, so one instance must see every non-empty record of a
// container in file order. For example, after a 10-byte record the next record starts at key
// position 10 modulo the key length.
class Descrambler
{
public:
    QByteArray apply(const QByteArray &line)
    {
        QByteArray plain(line);
        for (char &byte : plain) {
            byte = char(byte ^ ScrambleKey.at(m_index));
            m_index = (m_index + 1) % ScrambleKey.size();
        }
        return plain;
    }

private:
    int m_index = 0;
};
} // namespace

// Throws not_exists_exception for a missing path, dmia_exception when the file can't be opened,
// and bad_format_exception from the checks. The header is verified before any object is built, so
// a bad header yields no container.
DMIA::SPtr DMIA::read(const QString &path, bool keepDescrambledLines)
{
    Q_UNUSED(MetaTypeId)
    if (!QFile::exists(path))
        throw not_exists_exception(tr("file does not exists"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw dmia_exception(tr("Cannot open file"));
    const QString deviceLine = QString::fromUtf8(file.readLine());
    const QByteArray header = QByteArray::fromBase64(file.readLine());
    checkHeader(header);
    SPtr container(new DMIA);
    container->readHeader(header, deviceLine);
    container->readLines(file, keepDescrambledLines, deviceLine);
    return container;
}

// Splits the file at each Separator and writes every piece to its own numbered file in a temporary
// directory, so that read() can parse it by path. The directory and its pieces are removed when
// folder goes out of scope, after every read has finished. An empty file gives an empty list, and
// a trailing separator adds no empty piece.
QList<DMIA::SPtr> DMIA::readAll(const QString &path, bool keepDescrambledLines)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw dmia_exception(tr("Cannot open file"));
    const QByteArray whole = file.readAll();
    file.close();
    QTemporaryDir folder;
    if (!folder.isValid())
        throw dmia_exception(tr("Cannot open file"));
    QList<SPtr> containers;
    int position = 0;
    int count = 0;
    while (position < whole.size()) {
        const int separator = whole.indexOf(Separator, position);
        const int end = separator < 0 ? whole.size() : separator;
        const QString piecePath = QStringLiteral("%1/%2.dmia").arg(folder.path()).arg(count++);
        QFile piece(piecePath);
        if (!piece.open(QIODevice::WriteOnly))
            throw dmia_exception(tr("Cannot open file"));
        piece.write(whole.constData() + position, end - position);
        piece.close();
        // A piece that fails to parse throws out of the whole call, and the containers read so far
        // are dropped.
        containers.append(read(piecePath, keepDescrambledLines));
        if (separator < 0)
            break;
        position = separator + Separator.size();
    }
    return containers;
}

// Takes the text after the last "Device: " and cuts it before ", HW:", so "Sys Device: Foo, HW: 2"
// gives "Foo". Without the marker the whole line is used, and text without ", HW:" is kept to its
// end.
QString DMIA::deviceName(const QString &deviceLine)
{
    const QString marker = QStringLiteral("Device: ");
    const int at = deviceLine.lastIndexOf(marker);
    const QString rest = at < 0 ? deviceLine : deviceLine.mid(at + marker.size());
    const int hw = rest.indexOf(QStringLiteral(", HW:"));
    return hw < 0 ? rest : rest.left(hw);
}

// A header too short to hold its record is as broken as one with a wrong sum.
void DMIA::checkHeader(const QByteArray &header)
{
    if (header.size() < HeaderSize)
        throw bad_format_exception(tr("Header crc is broken"));
    // The 16-bit sum of all bytes except the last two wraps on overflow and must equal the
    // little-endian word stored in those last two. A header longer than HeaderSize is summed the
    // same way.
    quint16 sum = 0;
    for (int i = 0; i < header.size() - 2; ++i)
        sum = quint16(sum + quint8(header.at(i)));
    if (sum != wordAt(header, header.size() - 2))
        throw bad_format_exception(tr("Header crc is broken"));
}

// Reads fixed little-endian fields: device type at 0, hardware and firmware words at 2 and 4
// (0x0102 later reads as version 1.2), wide block addresses from bit 0 of byte 6, and a 32-bit
// build time in Unix seconds at 18. The word at 14 is the data sum that readLines() checks.
// checkHeader() has already ensured HeaderSize bytes, enough for all of these.
void DMIA::readHeader(const QByteArray &header, const QString &deviceLine)
{
    m_header = header;
    m_name = deviceName(deviceLine);
    m_deviceType = wordAt(header, 0);
    m_hardwareVersion = wordAt(header, 2);
    m_firmwareVersion = wordAt(header, 4);
    m_wideAddresses = (quint8(header.at(6)) & 1) != 0;
    m_buildTime =
        QDateTime::fromSecsSinceEpoch(qFromLittleEndian<quint32>(header.constData() + 18));
}

// Must run after readHeader(), because isWeb() and the block layout both come from the header.
void DMIA::readLines(QIODevice &file, bool keepDescrambledLines, const QString &deviceLine)
{
    Descrambler descrambler;
    quint16 dataSum = 0;
    while (!file.atEnd()) {
        const QByteArray raw = file.readLine();
        // Web lines are taken as stored; all other lines are Base64 records.
        const QByteArray line = isWeb() ? raw : QByteArray::fromBase64(raw);
        // The data sum covers the decoded bytes of every line, including those skipped below, and
        // wraps at 16 bits like the header sum.
        for (char byte : line)
            dataSum = quint16(dataSum + quint8(byte));
        if (line.isEmpty())
            continue;
        // keepDescrambledLines picks which form lines() returns, the stored bytes or the
        // descrambled ones. The descrambler advances either way, so later records stay aligned
        // with the key.
        if (!keepDescrambledLines)
            m_lines.append(line);
        const QByteArray plain = descrambler.apply(line);
        if (keepDescrambledLines)
            m_lines.append(plain);
        if (!isWeb())
            addBlock(plain);
    }
    if (isWeb())
        return;
    // The image is built before the sum is compared, so a sum mismatch still throws and discards
    // the container.
    assembleImage();
    if (dataSum != wordAt(m_header, 14))
        throw bad_format_exception(tr("CRC Check error for firmware: %1").arg(deviceLine));
}

void DMIA::addBlock(const QByteArray &plain)
{
    // The header flag picks the record layout. An invalid block throws and aborts the whole
    // container.
    Block::SPtr block;
    if (m_wideAddresses)
        block = std::make_shared<BlockV2>(plain);
    else
        block = std::make_shared<BlockV1>(plain);
    if (!block->isValid())
        throw bad_format_exception(tr("Block is broken"));
    const quint32 address = block->address();
    if (address < m_lowestAddress)
        m_lowestAddress = address;
    if (block->dataSize() > 0) {
        // Computed in 64 bits so that an address near the top can't wrap: address 0x1000 with
        // 0x100 bytes ends at 0x10FF. The result is clamped to 32 bits. An empty block moves only
        // the lowest address.
        const quint64 last = quint64(address) + quint64(block->dataSize()) - 1;
        if (last > m_highestAddress)
            m_highestAddress = quint32(qMin<quint64>(last, 0xFFFFFFFFu));
    }
    m_blocks.append(block);
}

// Each block lands at its own address, whatever the order of the records.
void DMIA::assembleImage()
{
    // With no blocks, or only empty ones, the highest address stays below the lowest and the image
    // stays empty.
    if (m_blocks.isEmpty() || m_highestAddress < m_lowestAddress)
        return;
    // Lowest 0x1000 and highest 0x10FF give a 256-byte image of 0xFF. The MaxImageSize check keeps
    // the int casts below in range.
    const quint64 span = quint64(m_highestAddress) - m_lowestAddress + 1;
    if (span > MaxImageSize)
        throw bad_format_exception(tr("Block is broken"));
    image = QByteArray(int(span), char(0xFF));
    for (const Block::SPtr &block : qAsConst(m_blocks)) {
        if (block->address() < m_lowestAddress || block->dataSize() == 0)
            continue;
        const quint64 offset = quint64(block->address()) - m_lowestAddress;
        // Each copy is clamped to what remains of the span. Where blocks overlap, the later one in
        // m_blocks overwrites the earlier.
        const int size = int(qMin<quint64>(quint64(block->dataSize()), span - offset));
        image.replace(int(offset), size, block->data().constData(), size);
    }
}

// Named codes are checked first. Codes 51 and 56 borrow the numbered names of 30 and 19, and the
// listed codes or any code above 65 are invalid. Every other code gets a two-digit numbered name,
// so 7 ends in T07.
QString firmwareTypeName(unsigned int code)
{
    switch (code) {
    case 0:
        return QStringLiteral("Tarvo-H1");
    case 1:
        return QStringLiteral("Tarvo-H1-MK2");
    case 40:
    case 41:
        return QStringLiteral("Tarvo-H2");
    case 42:
        return QStringLiteral("Ostrel");
    case 43:
        return QStringLiteral("Tarvo-D1");
    case 44:
        return QStringLiteral("Tarvo-D2");
    case 45:
        return QStringLiteral("Tarvo-H1-ExtFlash");
    case 51:
        return firmwareTypeName(30);
    case 54:
        return QStringLiteral("Tarvo-H3");
    case 56:
        return firmwareTypeName(19);
    case 8:
    case 9:
    case 35:
    case 36:
    case 60:
        return QStringLiteral("Invalid type");
    default:
        break;
    }
    if (code > 65)
        return QStringLiteral("Invalid type");
    return QStringLiteral("Tarvo-T%1").arg(code, 2, 10, QLatin1Char('0'));
}
