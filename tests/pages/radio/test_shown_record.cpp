#include "pages/radio/ShownRecord.h"

#include <QTest>

// A form shows a stored record, composes its own idea of it (clamped, hidden or re-padded
// fields), and the user may change some controls: the merge keeps every field the user did
// not change as the device holds it, and takes a changed number whole.
class TestShownRecord : public QObject
{
    Q_OBJECT
private slots:
    void mergeTakesWhatTheUserChangedFieldByField_data();
    void mergeTakesWhatTheUserChangedFieldByField();
    void aFieldOnceChangedStaysTheUsersWhileTheDeviceMoves();
    void aNumberSharingItsByteWithAFlagIsTakenWhole();
    void composedRunsOnTheRecordAndPutsItBack();
};

namespace {
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// A 16-bit number, a byte of flags, a 3-byte text, a reserved byte and a checksum.
RecordFields sampleFields()
{
    return {{0, 2, RecordFields::Value},
            {2, 1, RecordFields::Flags},
            {3, 3, RecordFields::Text},
            {6, 1, RecordFields::Reserved},
            {7, 1, RecordFields::Checksum}};
}
} // namespace

void TestShownRecord::mergeTakesWhatTheUserChangedFieldByField_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("untouched");
    QTest::addColumn<QByteArray>("composed");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QByteArray>("written");

    const QByteArray stored = hex("1000 a5 414243 77 99");
    // The form shows group 16 as "off" (255), a hidden flag as clear, the text re-padded.
    QTest::newRow("untouched save writes the stored bytes")
        << stored << hex("ff00 05 410000 00 00") << hex("ff00 05 410000 00 00") << false << stored;
    QTest::newRow("a picked number replaces the stored one whole, never its bits")
        << stored << hex("ff00 05 410000 00 00") << hex("0300 05 410000 00 00") << true
        << hex("0300 a5 414243 77 99");
    QTest::newRow("a number typed over one the form could not show is the typed one")
        << hex("6300 a5 414243 77 99") << hex("0000 a5 414243 77 99") << hex("0a00 a5 414243 77 99")
        << true << hex("0a00 a5 414243 77 99");
    QTest::newRow("one flag changes only that bit")
        << stored << hex("1000 05 414243 77 99") << hex("1000 07 414243 77 99") << true
        << hex("1000 a7 414243 77 99");
    QTest::newRow("a changed text is taken whole")
        << stored << hex("1000 a5 410000 77 99") << hex("1000 a5 440000 77 99") << true
        << hex("1000 a5 440000 77 99");
    QTest::newRow("reserved bytes and the checksum are never the user's")
        << stored << hex("1000 a5 414243 00 00") << hex("1000 a5 414243 11 22") << false << stored;
}

void TestShownRecord::mergeTakesWhatTheUserChangedFieldByField()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, untouched);
    QFETCH(QByteArray, composed);
    QFETCH(bool, changed);
    QFETCH(QByteArray, written);

    ShownRecord shown;
    shown.setFields(sampleFields());
    QCOMPARE(shown.merged(stored, composed), composed); // nothing shown yet
    shown.shown(untouched);
    QCOMPARE(shown.changed(composed), changed);
    QCOMPARE(shown.merged(stored, composed).toHex(' '), written.toHex(' '));
    QCOMPARE(shown.merged(stored, composed + 'x'), composed + 'x'); // another record's size
}

// The user changes the number from 16 to 3 and back while the device moves it to 20 and
// changes the text: the number set back is still the user's, the text follows the device.
// Yet the number set back differs in nothing from the one shown before the user took it.
void TestShownRecord::aFieldOnceChangedStaysTheUsersWhileTheDeviceMoves()
{
    ShownRecord shown;
    shown.setFields(sampleFields());
    shown.shown(hex("1000 05 414243 00 00"));
    shown.note(hex("0300 05 414243 00 00"));
    // The newer record arrives; the form shows it with the user's number.
    const QByteArray device = hex("1400 05 474747 00 00");
    shown.follow(hex("0300 05 474747 00 00"));
    QVERIFY(shown.differs(hex("0300 05 474747 00 00"), 0, 2));
    const QByteArray setBack = hex("1000 05 474747 00 00");
    QVERIFY(shown.changed(setBack));
    QVERIFY(shown.isUsers(setBack, 0, 2));
    QVERIFY(!shown.differs(setBack, 0, 2));
    QCOMPARE(shown.merged(device, setBack).toHex(' '), hex("1000 05 474747 00 00").toHex(' '));
    // A new showing forgets what the user changed before.
    shown.shown(setBack);
    QVERIFY(!shown.changed(setBack));
    QCOMPARE(shown.merged(device, setBack), device);
}

// A channel number in seven bits beside a switch in the eighth: the user picks channel 4 over
// 5 (one bit flipped) while the device holds channel 6 with the switch off. The number goes
// whole, the switch stays the device's, and the other way round.
void TestShownRecord::aNumberSharingItsByteWithAFlagIsTakenWhole()
{
    ShownRecord shown;
    shown.setFields({{0, 1, RecordFields::Value, 0x7F}, {0, 1, RecordFields::Flags, 0x80}});
    shown.shown(hex("85"));
    QCOMPARE(shown.merged(hex("06"), hex("84")).toHex(), hex("04").toHex());
    // The switch turned on alone leaves the device's channel.
    shown.shown(hex("05"));
    QCOMPARE(shown.merged(hex("06"), hex("85")).toHex(), hex("86").toHex());
    // A ten-bit count whose top bits share a byte with flags: the user's 0x030 over 0x028
    // while the device holds 0x018 and a flag of its own is the user's count, not 0x038.
    shown.setFields({{0, 2, RecordFields::Value, 0x03}, {1, 1, RecordFields::Flags, 0xFC}});
    shown.shown(hex("2800"));
    QCOMPARE(shown.merged(hex("1880"), hex("3000")).toHex(), hex("3080").toHex());
}

void TestShownRecord::composedRunsOnTheRecordAndPutsItBack()
{
    struct Record
    {
        quint8 a;
        quint16 b;
    } record{1, 2};
    const QByteArray composed = ShownRecord::composed(record, [&record] { record.b = 7; });
    QCOMPARE(record.b, quint16(2));
    Record copy{};
    ShownRecord::copyInto(copy, composed);
    QCOMPARE(copy.a, quint8(1));
    QCOMPARE(copy.b, quint16(7));
}

QTEST_GUILESS_MAIN(TestShownRecord)
#include "test_shown_record.moc"
