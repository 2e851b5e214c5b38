#include "pages/radio/ShownRecord.h"

#include <QTest>

// A form shows a stored record, composes its own idea of it (clamped, hidden or re-padded
// fields), and the user may change some controls: the merge keeps every bit the user did not.
class TestShownRecord : public QObject
{
    Q_OBJECT
private slots:
    void mergeKeepsWhatTheUserDidNotChange_data();
    void mergeKeepsWhatTheUserDidNotChange();
    void composedRunsOnTheRecordAndPutsItBack();
};

namespace {
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}
} // namespace

void TestShownRecord::mergeKeepsWhatTheUserDidNotChange_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("untouched");
    QTest::addColumn<QByteArray>("composed");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QByteArray>("written");

    // A spin box clamps 0 to 5 and a hidden bit is composed as clear.
    QTest::newRow("untouched save writes the stored bytes")
        << hex("00ff80") << hex("05ff00") << hex("05ff00") << false << hex("00ff80");
    QTest::newRow("a changed field goes in, the rest stays")
        << hex("00ff80") << hex("05ff00") << hex("05fe00") << true << hex("00fe80");
    QTest::newRow("one bit of a mask changes only that bit")
        << hex("a5") << hex("05") << hex("07") << true << hex("a7");
    QTest::newRow("the user's value equal to the clamp is not a change")
        << hex("00") << hex("05") << hex("05") << false << hex("00");
    // Bytes 1..3 are a text with its checksum: taken whole once any of them changed.
    QTest::newRow("a changed text field is taken whole")
        << hex("41004242") << hex("4100ffff") << hex("4300ffff") << true << hex("4300ffff");
    QTest::newRow("an untouched text keeps its stored padding")
        << hex("41004242") << hex("4100ffff") << hex("4100ffff") << false << hex("41004242");
}

void TestShownRecord::mergeKeepsWhatTheUserDidNotChange()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, untouched);
    QFETCH(QByteArray, composed);
    QFETCH(bool, changed);
    QFETCH(QByteArray, written);

    ShownRecord shown;
    if (stored.size() == 4)
        shown.setWholeFields({{0, 4}});
    QCOMPARE(shown.merged(stored, composed), composed); // nothing shown yet
    shown.shown(untouched);
    QCOMPARE(shown.changed(composed), changed);
    QCOMPARE(shown.merged(stored, composed).toHex(), written.toHex());
    QCOMPARE(shown.merged(stored, composed + 'x'), composed + 'x'); // another record's size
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
