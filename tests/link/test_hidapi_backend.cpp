#include "link/HidapiBackend.h"

#include <QTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {
// One opened handle as hidapi 0.13 keeps it: a single error text that every read and every
// write frees and replaces, on whichever thread calls. Two calls meeting on one handle is
// what the library does not survive (a text freed twice, or freed while it is being read).
struct FakeDevice
{
    std::string path;
    bool open = true;
    wchar_t *lastError = nullptr;
    std::atomic<int> inCall{0};
    int reportsWaiting = 0; // guarded by FakeBus::mutex
};

// The devices hidapi has enumerated and opened. Every input report reaches every opened
// handle of the device, as hidraw and Windows deliver it.
struct FakeBus
{
    std::vector<std::string> paths;
    std::vector<std::wstring> serials; // empty: the record has no serial number
    int refusedOpening = 0;            // 1-based number of the openPath call that fails
    int openings = 0;
    std::list<FakeDevice> devices;
    std::atomic<int> meetings{0};
    std::atomic<bool> stallEveryOtherWrite{false};
    std::atomic<int> writes{0};
    std::mutex mutex;
    std::condition_variable reportCame;
    std::vector<hid_device_info> records;

    void deliverReport()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            for (FakeDevice &device : devices)
                if (device.open)
                    ++device.reportsWaiting;
        }
        reportCame.notify_all();
    }
    int openDevices()
    {
        int count = 0;
        for (const FakeDevice &device : devices)
            count += device.open ? 1 : 0;
        return count;
    }
};
FakeBus *g_bus = nullptr;

FakeDevice *fakeOf(hid_device *device)
{
    return reinterpret_cast<FakeDevice *>(device);
}

class InCall
{
public:
    explicit InCall(hid_device *device) : m_device(fakeOf(device))
    {
        if (m_device->inCall.fetch_add(1) != 0)
            ++g_bus->meetings;
    }
    ~InCall() { --m_device->inCall; }

private:
    FakeDevice *m_device;
};

void registerError(hid_device *device, const wchar_t *text)
{
    FakeDevice *fake = fakeOf(device);
    std::free(fake->lastError);
    fake->lastError = nullptr;
    if (!text)
        return;
    const std::size_t size = (std::wcslen(text) + 1) * sizeof(wchar_t);
    fake->lastError = static_cast<wchar_t *>(std::malloc(size));
    std::memcpy(fake->lastError, text, size);
}

// Keeps a call open for a moment, so that an unguarded call of the other thread meets it.
void linger()
{
    for (int i = 0; i < 100; ++i)
        std::this_thread::yield();
}

const wchar_t StallText[] = L"hid_write/WaitForSingleObject: The wait operation timed out.";

hid_device_info *fakeEnumerate(unsigned short vendorId, unsigned short productId)
{
    g_bus->records.assign(g_bus->paths.size(), hid_device_info{});
    for (std::size_t i = 0; i < g_bus->paths.size(); ++i) {
        hid_device_info &record = g_bus->records[i];
        record.path = const_cast<char *>(g_bus->paths[i].c_str());
        record.vendor_id = vendorId;
        record.product_id = productId;
        record.serial_number =
            g_bus->serials[i].empty() ? nullptr : const_cast<wchar_t *>(g_bus->serials[i].c_str());
        record.next = i + 1 < g_bus->paths.size() ? &g_bus->records[i + 1] : nullptr;
    }
    return g_bus->records.empty() ? nullptr : g_bus->records.data();
}

hid_device *fakeOpenPath(const char *path)
{
    if (++g_bus->openings == g_bus->refusedOpening)
        return nullptr;
    std::lock_guard<std::mutex> lock(g_bus->mutex);
    g_bus->devices.emplace_back();
    g_bus->devices.back().path = path;
    return reinterpret_cast<hid_device *>(&g_bus->devices.back());
}

void fakeClose(hid_device *device)
{
    std::lock_guard<std::mutex> lock(g_bus->mutex);
    fakeOf(device)->open = false;
}

// Waits inside the library, as hid_read_timeout does, until a report or the time is up.
int fakeReadTimeout(hid_device *device, unsigned char *data, std::size_t length, int milliseconds)
{
    InCall call(device);
    registerError(device, nullptr);
    linger();
    FakeDevice *fake = fakeOf(device);
    std::unique_lock<std::mutex> lock(g_bus->mutex);
    if (!g_bus->reportCame.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                    [fake] { return fake->reportsWaiting > 0; }))
        return 0;
    --fake->reportsWaiting;
    data[0] = 3;
    return int(length);
}

int fakeWrite(hid_device *device, const unsigned char *, std::size_t length)
{
    InCall call(device);
    registerError(device, nullptr);
    linger();
    if (g_bus->stallEveryOtherWrite.load() && g_bus->writes.fetch_add(1) % 2 == 1) {
        registerError(device, StallText);
        return -1;
    }
    return int(length);
}

const wchar_t *fakeError(hid_device *device)
{
    InCall call(device);
    return fakeOf(device)->lastError ? fakeOf(device)->lastError : L"Success";
}

HidapiCalls fakeCalls()
{
    HidapiCalls calls;
    calls.init = [] { return 0; };
    calls.exit = [] { return 0; };
    calls.enumerate = fakeEnumerate;
    calls.freeEnumeration = [](hid_device_info *) {};
    calls.openPath = fakeOpenPath;
    calls.close = fakeClose;
    calls.productString = [](hid_device *device, wchar_t *text, std::size_t) {
        InCall call(device);
        text[0] = 0;
        return 0;
    };
    calls.setNonBlocking = [](hid_device *device, int) {
        InCall call(device);
        return 0;
    };
    calls.readTimeout = fakeReadTimeout;
    calls.write = fakeWrite;
    calls.error = fakeError;
    return calls;
}

// A read waiting in its own thread; the destructor lets it end, so that a failed check
// leaves no thread behind.
class WaitingRead
{
public:
    WaitingRead(HidapiBackend *backend, HidHandle *device)
        : m_thread([this, backend, device] {
              unsigned char buffer[65];
              count = backend->readTimeout(device, buffer, sizeof buffer, 600000);
          })
    {
    }
    ~WaitingRead()
    {
        if (count.load() == Waiting)
            g_bus->deliverReport();
        m_thread.join();
    }

    static constexpr int Waiting = -100;
    std::atomic<int> count{Waiting};

private:
    std::thread m_thread;
};

struct Joined
{
    ~Joined()
    {
        if (thread.joinable())
            thread.join();
    }
    std::thread thread;
};

void forgetDevices()
{
    for (FakeDevice &device : g_bus->devices)
        std::free(device.lastError);
    g_bus->devices.clear();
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
        g_bus = new FakeBus;
        g_bus->paths = {"hidraw3"};
        g_bus->serials = {L"1"};
        m_backend = new HidapiBackend(fakeCalls());
        m_handle = m_backend->open(0x0483, 0x5710, L"1");
        QVERIFY(m_handle);
    }
    void cleanup()
    {
        m_backend->close(m_handle);
        delete m_backend;
        const int leftOpen = g_bus->openDevices();
        forgetDevices();
        delete g_bus;
        QCOMPARE(leftOpen, 0);
    }

    // The device stalls every other write; each failure is logged with its own text while
    // the reader goes on, and no two calls ever meet on one handle of the library.
    void readsAndWritesNeverMeetInTheLibrary()
    {
        g_bus->stallEveryOtherWrite = true;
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
        QCOMPARE(g_bus->meetings.load(), 0);
        QCOMPARE(failed, Writes / 2);
        QCOMPARE(wrongTexts, 0);
    }

    // A read waits inside the library for its whole time; writes go out meanwhile, and the
    // answer ends the wait.
    void aWaitingReadHoldsNoWrite()
    {
        std::atomic<int> written{0};
        Joined writer; // joined after the read has ended, should a write wait for it
        WaitingRead read(m_backend, m_handle);
        writer.thread = std::thread([&] {
            const unsigned char report[65] = {3};
            for (int i = 0; i < 3; ++i) {
                unsigned char context[HidWriteContextSize] = {};
                if (m_backend->writeVoDelay(m_handle, report, sizeof report, context) == 0 &&
                    m_backend->writeCheckAck(m_handle, context) == 1)
                    ++written;
            }
        });
        QTRY_COMPARE(written.load(), 3);
        QCOMPARE(read.count.load(), WaitingRead::Waiting);
        g_bus->deliverReport();
        QTRY_COMPARE(read.count.load(), 65);
        QCOMPARE(g_bus->meetings.load(), 0);
    }

    // A report the device sends unasked ends a waiting read at once, no write needed.
    void anUnaskedReportEndsAWaitingRead()
    {
        WaitingRead read(m_backend, m_handle);
        g_bus->deliverReport();
        QTRY_COMPARE(read.count.load(), 65);
    }

    // Both handles are opened on the path hid_open itself would take; a device that cannot
    // be opened twice is not opened at all.
    void opensThePathHidOpenWould_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("serials");
        QTest::addColumn<int>("refusedOpening");
        QTest::addColumn<QString>("opened");
        QTest::newRow("the only record") << QStringList{"a"} << QStringList{"7"} << 0 << "a";
        QTest::newRow("another device first")
            << QStringList{"a", "b"} << QStringList{"8", "7"} << 0 << "b";
        QTest::newRow("several interfaces: the first")
            << QStringList{"a", "b", "c"} << QStringList{"8", "7", "7"} << 0 << "b";
        QTest::newRow("a record without serial number")
            << QStringList{"a", "b"} << QStringList{"", "7"} << 0 << "b";
        QTest::newRow("no such serial number")
            << QStringList{"a"} << QStringList{"8"} << 0 << QString();
        QTest::newRow("first opening refused")
            << QStringList{"a"} << QStringList{"7"} << 1 << QString();
        QTest::newRow("second opening refused")
            << QStringList{"a"} << QStringList{"7"} << 2 << QString();
    }
    void opensThePathHidOpenWould()
    {
        QFETCH(QStringList, paths);
        QFETCH(QStringList, serials);
        QFETCH(int, refusedOpening);
        QFETCH(QString, opened);
        m_backend->close(m_handle);
        m_handle = nullptr;
        forgetDevices();
        g_bus->openings = 0;
        g_bus->paths.clear();
        g_bus->serials.clear();
        for (int i = 0; i < paths.size(); ++i) {
            g_bus->paths.push_back(paths[i].toStdString());
            g_bus->serials.push_back(serials[i].toStdWString());
        }
        g_bus->refusedOpening = refusedOpening;

        m_handle = m_backend->open(0x0483, 0x5710, L"7");

        QCOMPARE(m_handle != nullptr, !opened.isEmpty());
        if (!m_handle) {
            QCOMPARE(g_bus->openDevices(), 0);
            return;
        }
        QCOMPARE(g_bus->openDevices(), 2);
        for (const FakeDevice &device : g_bus->devices)
            QCOMPARE(QString::fromStdString(device.path), opened);
    }

private:
    HidapiBackend *m_backend = nullptr;
    HidHandle *m_handle = nullptr;
};

QTEST_GUILESS_MAIN(TestHidapiBackend)
#include "test_hidapi_backend.moc"
