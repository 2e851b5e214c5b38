#include "link/HidWriteAck.h"

#include <QTest>

#include <string>

namespace {
// What the stand-ins for hid_write and hid_error answer next.
int g_writeResult = 0;
std::wstring g_errorText;

int fakeWrite(hid_device *, const unsigned char *, std::size_t)
{
    return g_writeResult;
}

const wchar_t *fakeError(hid_device *)
{
    return g_errorText.c_str();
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
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("check");
        const QString none = QStringLiteral("Success");
        QTest::newRow("write failed")
            << -1 << "WriteFile: The device is not connected." << -1 << -2;
        QTest::newRow("write failed (hidraw)") << -1 << "Broken pipe" << -1 << -2;
        // hidapi 0.13 on Windows: the system completed the write at once, the library
        // answers -1 all the same and names no error.
        QTest::newRow("completed at once (Windows)") << -1 << none << 0 << 1;
        QTest::newRow("whole report") << 65 << none << 0 << 1;
        QTest::newRow("short write") << 64 << none << 0 << -2;
        QTest::newRow("nothing taken") << 0 << none << 0 << -2;
        QTest::newRow("padded to a longer report (Windows)") << 129 << none << 0 << 1;
    }
    void outcome()
    {
        QFETCH(int, written);
        QFETCH(QString, error);
        QFETCH(int, start);
        QFETCH(int, check);
        g_writeResult = written;
        g_errorText = error.toStdWString();
        unsigned char report[65] = {3};
        unsigned char context[20];
        std::fill(std::begin(context), std::end(context), 0xAA);
        QCOMPARE(hid_write_vo_delay(nullptr, report, sizeof report, context, fakeWrite, fakeError),
                 start);
        QCOMPARE(hid_write_check_ack(nullptr, context), check);
    }
};

QTEST_GUILESS_MAIN(TestWriteAck)
#include "test_write_ack.moc"
