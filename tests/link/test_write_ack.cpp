#include "link/HidWriteAck.h"

#include <QTest>

namespace {
// What the stand-in for hid_write answers next.
int g_writeResult = 0;

int fakeWrite(hid_device *, const unsigned char *, std::size_t)
{
    return g_writeResult;
}
} // namespace

// The acknowledged write over hidapi: hidraw answers with the bytes it took, Windows with
// the bytes of the device's longest output report, padding included.
class TestWriteAck : public QObject
{
    Q_OBJECT
private slots:
    void outcome_data()
    {
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("check");
        QTest::newRow("write failed") << -1 << -1 << -2;
        QTest::newRow("whole report") << 65 << 0 << 1;
        QTest::newRow("short write") << 64 << 0 << -2;
        QTest::newRow("nothing taken") << 0 << 0 << -2;
        QTest::newRow("padded to a longer report (Windows)") << 129 << 0 << 1;
    }
    void outcome()
    {
        QFETCH(int, written);
        QFETCH(int, start);
        QFETCH(int, check);
        g_writeResult = written;
        unsigned char report[65] = {3};
        unsigned char context[20];
        std::fill(std::begin(context), std::end(context), 0xAA);
        QCOMPARE(hid_write_vo_delay(nullptr, report, sizeof report, context, fakeWrite), start);
        QCOMPARE(hid_write_check_ack(nullptr, context), check);
    }
};

QTEST_GUILESS_MAIN(TestWriteAck)
#include "test_write_ack.moc"
