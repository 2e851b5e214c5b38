#include "link/HidapiBackend.h"

#include <QTest>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <thread>

namespace {
// One device as hidapi 0.13 keeps it: a single error text that every read and every write
// frees and replaces, on whichever thread calls. The stand-ins below count the calls that
// meet on the device, which the library does not survive (a text freed twice, or freed
// while it is being read).
struct FakeDevice
{
    wchar_t *lastError = nullptr;
    std::atomic<int> inCall{0};
    std::atomic<int> meetings{0};
    std::atomic<int> writes{0};
    std::atomic<bool> stallEveryOtherWrite{false};
    std::atomic<int> reportsWaiting{0};
};
FakeDevice *g_device = nullptr;

class InCall
{
public:
    InCall()
    {
        if (g_device->inCall.fetch_add(1) != 0)
            ++g_device->meetings;
    }
    ~InCall() { --g_device->inCall; }
};

void registerError(const wchar_t *text)
{
    std::free(g_device->lastError);
    g_device->lastError = nullptr;
    if (!text)
        return;
    const std::size_t size = (std::wcslen(text) + 1) * sizeof(wchar_t);
    g_device->lastError = static_cast<wchar_t *>(std::malloc(size));
    std::memcpy(g_device->lastError, text, size);
}

// Keeps a call open for a moment, so that an unguarded call of the other thread meets it.
void linger()
{
    for (int i = 0; i < 100; ++i)
        std::this_thread::yield();
}

const wchar_t StallText[] = L"hid_write/WaitForSingleObject: The wait operation timed out.";

int fakeReadTimeout(hid_device *, unsigned char *data, std::size_t length, int)
{
    InCall call;
    registerError(nullptr);
    linger();
    int waiting = g_device->reportsWaiting.load();
    while (waiting > 0) {
        if (g_device->reportsWaiting.compare_exchange_weak(waiting, waiting - 1)) {
            data[0] = 3;
            return int(length);
        }
    }
    return 0;
}

int fakeWrite(hid_device *, const unsigned char *, std::size_t length)
{
    InCall call;
    registerError(nullptr);
    linger();
    if (g_device->stallEveryOtherWrite.load() && g_device->writes.fetch_add(1) % 2 == 1) {
        registerError(StallText);
        return -1;
    }
    return int(length);
}

const wchar_t *fakeError(hid_device *)
{
    InCall call;
    return g_device->lastError ? g_device->lastError : L"Success";
}

HidapiCalls fakeCalls()
{
    HidapiCalls calls;
    calls.init = [] { return 0; };
    calls.exit = [] { return 0; };
    calls.enumerate = [](unsigned short, unsigned short) -> hid_device_info * { return nullptr; };
    calls.freeEnumeration = [](hid_device_info *) {};
    calls.open = [](unsigned short, unsigned short, const wchar_t *) {
        return reinterpret_cast<hid_device *>(g_device);
    };
    calls.close = [](hid_device *) {};
    calls.productString = [](hid_device *, wchar_t *text, std::size_t) {
        text[0] = 0;
        return 0;
    };
    calls.setNonBlocking = [](hid_device *, int) { return 0; };
    calls.readTimeout = fakeReadTimeout;
    calls.write = fakeWrite;
    calls.error = fakeError;
    return calls;
}
} // namespace

// The hidapi backend as the reader and writer tasks use it: one thread reads while the
// other writes and asks for the write's error.
class TestHidapiBackend : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        g_device = new FakeDevice;
        m_backend = new HidapiBackend(fakeCalls());
        m_handle = m_backend->open(0x0483, 0x5710, L"1");
    }
    void cleanup()
    {
        m_backend->close(m_handle);
        delete m_backend;
        std::free(g_device->lastError);
        delete g_device;
    }

    // The device stalls every other write; each failure is logged with its own text while
    // the reader goes on, and no two calls ever meet in the library.
    void readsAndWritesNeverMeetInTheLibrary()
    {
        g_device->stallEveryOtherWrite = true;
        std::atomic<bool> stop{false};
        std::thread reader([&] {
            unsigned char buffer[65];
            while (!stop.load())
                m_backend->readTimeout(m_handle, buffer, sizeof buffer, 0);
        });
        constexpr int Writes = 1000;
        int failed = 0;
        int wrongTexts = 0;
        const unsigned char report[65] = {3};
        for (int i = 0; i < Writes; ++i) {
            unsigned char context[HidWriteContextSize] = {};
            if (m_backend->writeVoDelay(m_handle, report, sizeof report, context) == -1) {
                ++failed;
                if (m_backend->errorText(m_handle) != QString::fromWCharArray(StallText))
                    ++wrongTexts;
            }
        }
        stop = true;
        reader.join();
        QCOMPARE(g_device->meetings.load(), 0);
        QCOMPARE(failed, Writes / 2);
        QCOMPARE(wrongTexts, 0);
    }

    // A read waiting long for an unasked report looks again as soon as a write has gone
    // out: the answer to it is due.
    void aWriteWakesAWaitingRead()
    {
        std::atomic<int> count{-1};
        std::thread reader([&] {
            unsigned char buffer[65];
            count = m_backend->readTimeout(m_handle, buffer, sizeof buffer, 60000);
        });
        const unsigned char report[65] = {3};
        unsigned char context[HidWriteContextSize] = {};
        QCOMPARE(m_backend->writeVoDelay(m_handle, report, sizeof report, context), 0);
        g_device->reportsWaiting = 1;
        QTRY_COMPARE(count.load(), 65);
        reader.join();
    }

private:
    HidapiBackend *m_backend = nullptr;
    HidHandle *m_handle = nullptr;
};

QTEST_GUILESS_MAIN(TestHidapiBackend)
#include "test_hidapi_backend.moc"
