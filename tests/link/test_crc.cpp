/*
 * Checks the checksum helpers against fixed values. crc16Of is compared with known results, and
 * crc16Append must add exactly those two bytes, low byte first. crc32Stm is given a buffer with
 * extra bytes beyond the stated length. A 512-byte record is sealed with its CRC in its last four
 * bytes and read back.
 */
#include "link/Crc.h"

#include <QTest>

#include <vector>

namespace {
// Returns 259 bytes: each value from 0 to 255 once, in order, then the three letters x, y and z.
QByteArray everyByteThenXyz()
{
    QByteArray bytes;
    for (int value = 0; value < 256; ++value)
        bytes.append(char(value));
    return bytes + "xyz";
}
} // namespace

class TestCrc : public QObject
{
    Q_OBJECT
private slots:
    void crc16_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<uint>("crc");
        // An empty input returns the start value 0xFFFF unchanged.
        QTest::newRow("empty") << QByteArray() << 0xFFFFu;
        QTest::newRow("digits 1-9") << QByteArray("123456789") << 0x89F6u;
        QTest::newRow("abc") << QByteArray("abc") << 0x5B86u;
        QTest::newRow("every byte value, then xyz") << everyByteThenXyz() << 0xE188u;
    }
    void crc16()
    {
        QFETCH(QByteArray, input);
        QFETCH(uint, crc);
        QCOMPARE(uint(crc16Of(input)), crc);

        QByteArray framed = input;
        crc16Append(framed);
        QCOMPARE(framed.size(), input.size() + 2);
        QCOMPARE(framed.left(input.size()), input);
        // The appended pair is little-endian: for abc, 0x5B86 is stored as 0x86 and then 0x5B.
        QCOMPARE(quint8(framed.at(input.size())), quint8(crc & 0xFF));
        QCOMPARE(quint8(framed.at(input.size() + 1)), quint8(crc >> 8));
    }

    void crc32_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<uint>("crc");
        // Zero length returns 0xFFFFFFFF, the value before any word is folded in.
        QTest::newRow("length 0") << QByteArray() << 0xFFFFFFFFu;
        QTest::newRow("zero word") << QByteArray(4, '\0') << 0xC704DD7Bu;
        QTest::newRow("abcd") << QByteArray("abcd") << 0xA62F1C36u;
        QTest::newRow("digits 1-8") << QByteArray("12345678") << 0xFEFC54F9u;
        // The fifth byte is a word of its own: 0x64636261, then 0x00000065.
        QTest::newRow("length 5") << QByteArray("abcde") << 0x16D2D84Bu;
        QTest::newRow("every byte value") << everyByteThenXyz().left(256) << 0xB7EC66F4u;
        QTest::newRow("every byte value, then xyz") << everyByteThenXyz() << 0xA3401577u;
    }
    void crc32()
    {
        QFETCH(QByteArray, input);
        QFETCH(uint, crc);
        // Poison the bytes after the given length: none of them may count.
        std::vector<char> buffer(input.begin(), input.end());
        buffer.insert(buffer.end(), 3, char(0xA5));
        QCOMPARE(uint(crc32Stm(buffer.data(), quint32(input.size()))), crc);
    }

    void crc32SealsARecord()
    {
        QByteArray record(512, '\0');
        // char(i * 7 + 3) wraps past 255, so the 508 bytes cover many values; 508 bytes are a
        // whole number of 32-bit words.
        for (int i = 0; i < 508; ++i)
            record[i] = char(i * 7 + 3);
        const quint32 crc = crc32Stm(record.constData(), 508);
        // The CRC is stored little-endian in bytes 508 to 511, outside the span it covers, so
        // recomputing over the first 508 bytes after writing it still gives the stored value.
        for (int i = 0; i < 4; ++i)
            record[508 + i] = char((crc >> (8 * i)) & 0xFF);
        const auto *bytes = reinterpret_cast<const quint8 *>(record.constData());
        const quint32 stored = quint32(bytes[508]) | (quint32(bytes[509]) << 8) |
                               (quint32(bytes[510]) << 16) | (quint32(bytes[511]) << 24);
        QCOMPARE(stored, crc32Stm(record.constData(), 508));
    }
};

QTEST_MAIN(TestCrc)
#include "test_crc.moc"
