/*
 * Computes a 16-bit checksum with polynomial 0x1021 and a 32-bit checksum with polynomial
 * 0x04C11DB7, both from lookup tables built at compile time. The 16-bit checksum starts at 0xFFFF,
 * reverses the bits of each input byte before feeding it, and returns the register unchanged.
 * crc32Stm starts at 0xFFFFFFFF, feeds the data as little-endian 32-bit words and applies no final
 * inversion.
 */
#include "link/Crc.h"

#include <array>

namespace {

// Moves bit b to bit 7 - b, e.g. 0x01 becomes 0x80 and 0x03 becomes 0xC0.
constexpr quint8 reversedBits(quint8 value)
{
    quint8 result = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (value & (1u << bit))
            result |= quint8(0x80u >> bit);
    }
    return result;
}

constexpr std::array<quint8, 256> makeReverseTable()
{
    std::array<quint8, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = reversedBits(quint8(i));
    return table;
}

constexpr std::array<quint8, 256> ReverseTable = makeReverseTable();

// Both checksums run on every message and journal cell: a byte at a time from a table
// instead of a bit at a time.
constexpr std::array<quint16, 256> makeCrc16Table()
{
    std::array<quint16, 256> table{};
    for (int i = 0; i < 256; ++i) {
        // The index starts in the high byte and the polynomial is applied on each of the eight
        // shifts that push out a set top bit, e.g. index 1 gives 0x1021.
        quint16 crc = quint16(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000u) ? quint16((crc << 1) ^ 0x1021u) : quint16(crc << 1);
        table[i] = crc;
    }
    return table;
}

constexpr std::array<quint32, 256> makeCrc32Table()
{
    std::array<quint32, 256> table{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 crc = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : (crc << 1);
        table[i] = crc;
    }
    return table;
}

constexpr std::array<quint16, 256> Crc16Table = makeCrc16Table();
constexpr std::array<quint32, 256> Crc32Table = makeCrc32Table();

// The whole word is XORed in, then four table steps consume it from the high byte down.
quint32 crc32Step(quint32 crc, quint32 word)
{
    crc ^= word;
    for (int byte = 0; byte < 4; ++byte)
        crc = (crc << 8) ^ Crc32Table[crc >> 24];
    return crc;
}

} // namespace

quint16 crc16Of(const char *data, int length)
{
    quint16 crc = 0xFFFF;
    for (int i = 0; i < length; ++i) {
        // Reversing the byte makes its lowest bit the first one processed.
        crc ^= quint16(ReverseTable[quint8(data[i])] << 8);
        crc = quint16((crc << 8) ^ Crc16Table[crc >> 8]);
    }
    return crc;
}

quint16 crc16Of(const QByteArray &message)
{
    return crc16Of(message.constData(), message.size());
}

void crc16Append(QByteArray &message)
{
    const quint16 crc = crc16Of(message);
    // The checksum is appended low byte first.
    message.append(char(crc & 0xFF));
    message.append(char(crc >> 8));
}

quint32 crc32Stm(const void *data, quint32 length)
{
    const auto *bytes = static_cast<const quint8 *>(data);
    quint32 crc = 0xFFFFFFFFu;
    quint32 offset = 0;
    for (; offset + 4 <= length; offset += 4) {
        // The bytes are assembled little-endian, so 01 02 03 04 form the word 0x04030201.
        const quint32 word = quint32(bytes[offset]) | (quint32(bytes[offset + 1]) << 8) |
                             (quint32(bytes[offset + 2]) << 16) |
                             (quint32(bytes[offset + 3]) << 24);
        crc = crc32Step(crc, word);
    }
    // One to three trailing bytes form a final word whose high bytes are zero, e.g. AA BB gives
    // 0x0000BBAA. An empty input returns 0xFFFFFFFF.
    if (offset < length) {
        quint32 word = 0;
        for (quint32 shift = 0; offset < length; ++offset, shift += 8)
            word |= quint32(bytes[offset]) << shift;
        crc = crc32Step(crc, word);
    }
    return crc;
}
