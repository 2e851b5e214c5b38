// The radio device list over 250 devices: building it, sorting it, and how long the event
// loop stalls while a burst of status answers repaints the cards (median of five bursts, the
// machine's own longest stall beside it).
#include "LongestPause.h"
#include "app/Logger.h"
#include "link/Protocol.h"
#include "pages/radio/SensorItemDelegate.h"
#include "pages/radio/SensorItemModel.h"
#include "pages/radio/SensorListView.h"
#include "radio/Partition.h"
#include "radio/Sensor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTextStream>
#include <QTimer>
#include <cstring>
#include <memory>
#include <vector>

namespace {
constexpr int DeviceCount = 250;
// Device types are picked round-robin by id modulo the table's 30 entries, so id 31 gets types[1],
// which is 3, and over 250 ids each entry is used eight or nine times.
const int types[] = {2,  3,  4,  5,  6,  7,  10, 11, 13, 14, 15, 16, 18, 19, 20,
                     22, 26, 27, 29, 30, 32, 34, 53, 55, 57, 66, 67, 12, 21, 33};

// Builds the device from a fully zeroed report, so any field not set below stays zero; both serial
// fields follow the id.
Sensor::SPtr makeDevice(int id)
{
    s_FullSensorData report;
    std::memset(&report, 0, sizeof(report));
    const QByteArray name = QStringLiteral("Датчик %1").arg(id).toUtf8();
    // The name field is filled with 0xFF and then the UTF-8 name is copied in and terminated, so
    // the bytes after the terminator stay 0xFF. The Cyrillic word takes two bytes a letter, so id
    // 249 gives 16 bytes plus the terminator, which must fit in report.name.
    std::memset(report.name, 0xFF, sizeof(report.name));
    std::memcpy(report.name, name.constData(), size_t(name.size()));
    report.name[name.size()] = 0;
    report.settings.bType = quint8(types[id % int(sizeof(types) / sizeof(types[0]))]);
    report.settings.common.Partition = 1;
    report.settings.common.ZoneType = 2;
    report.settings.common.flags = 0x02;
    report.settings.dwSerial = quint32(0xA10000 + id);
    report.status.serialNumber = quint32(0xA10000 + id);
    report.status.state = 2;
    // RSSI runs from -40 down to -119 over ids 0 to 79 and then repeats, which stays inside the
    // qint8 range.
    report.status.rssi = qint8(-40 - id % 80);
    report.status.supplyVoltage = 3000;
    // The id is narrowed to uchar; with ids below 250 it never wraps.
    return std::make_shared<Sensor>(uchar(id), &report);
}

// Builds the message fed to protocol.onMessageReceived: the byte 0x0A, the 16-bit id with its low
// byte first, then the raw s_SensorIntData bytes.
QByteArray statusAnswer(int id, int round)
{
    s_SensorIntData status;
    // Zeroing first also clears any padding bytes, which go out unchanged in the raw copy below.
    std::memset(&status, 0, sizeof(status));
    status.serialNumber = quint32(0xA10000 + id);
    status.state = 2;
    // Flag bit 4 is set when id + round is a multiple of 7, for example id 5 in round 2. Like the
    // RSSI below, it shifts each round, so consecutive bursts send different values for the same
    // device.
    status.flags = (id + round) % 7 == 0 ? (1u << 4) : 0;
    status.rssi = qint8(-40 - (id + round) % 80);
    status.supplyVoltage = 3000;
    QByteArray bytes;
    bytes.append(char(0x0A));
    bytes.append(char(id & 0xFF));
    // The high byte is zero for every id here, since ids stay below 250.
    bytes.append(char(id >> 8));
    return bytes + QByteArray(reinterpret_cast<const char *>(&status), int(sizeof(status)));
}

} // namespace

int main(int argc, char *argv[])
{
    // The offscreen platform is used unless the environment names another, so the view can paint
    // without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Bench::TimedApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    Logger logger;
    Protocol protocol(nullptr);

    Partition partition(nullptr, 1, 1, 0);
    std::vector<Sensor::SPtr> devices;
    for (int id = 0; id < DeviceCount; ++id) {
        devices.push_back(makeDevice(id));
        // The vector and the partition share the same devices, and the vector's index equals the
        // id, which the status lambda relies on.
        partition.addSensor(devices.back());
    }
    // The controller's role: each status answer goes to its device.
    QObject::connect(&protocol, &Protocol::sensorStatus,
                     [&devices](quint16 id, const s_SensorIntData &status) {
                         // Ids at or past the vector's size are dropped.
                         if (id < devices.size())
                             devices[id]->updateStatus(&status);
                     });

    SensorListView view;
    view.setViewMode(QListView::IconMode);
    view.setMovement(QListView::Static);
    view.setResizeMode(QListView::Adjust);
    view.setSpacing(20);
    view.setIconSize(QSize(96, 96));
    view.resize(1280, 800);

    QElapsedTimer timer;
    timer.start();
    // The build time covers creating the model, installing the delegate, showing the view, a
    // forced layout and a synchronous repaint.
    auto model = std::make_unique<SensorItemModel>(&partition);
    view.setModel(model.get());
    view.setItemDelegate(new SensorItemDelegate(&view));
    view.show();
    view.doItemsLayout();
    view.viewport()->repaint();
    const double buildMs = Bench::ms(timer);

    timer.restart();
    // Two sorts are timed together, and the second one leaves the model sorted by id.
    model->setSortType(SensorItemModel::ByName);
    model->setSortType(SensorItemModel::ById);
    const double sortMs = Bench::ms(timer);
    // Events left queued by the build and the sort are handled here, so they are not counted in
    // the refresh rounds.
    app.processEvents();

    // A burst of status answers, queued as the reader task delivers them, five rounds over.
    int round = 0;
    const QVector<Bench::Repetition> refreshes = Bench::repeat(
        5, [] {},
        [&protocol, &round] {
            // Each round only posts 250 queued calls and returns; the event loop parses the
            // answers and updates the devices afterwards. Each call captures its own copy of the
            // answer bytes.
            for (int id = 0; id < DeviceCount; ++id) {
                const QByteArray answer = statusAnswer(id, round);
                QMetaObject::invokeMethod(
                    &protocol, [&protocol, answer] { protocol.onMessageReceived(answer); },
                    Qt::QueuedConnection);
            }
            // The round advances after posting, so the next burst carries different flags and
            // RSSI.
            ++round;
        },
        200);

    QTextStream out(stdout);
    out << "devices: " << model->rowCount() << "\n";
    out << "list build ms: " << QString::number(buildMs, 'f', 2) << "\n";
    out << "sort ms: " << QString::number(sortMs, 'f', 2) << "\n";
    out.flush();
    Bench::report(QStringLiteral("status refresh"), refreshes);
    // The exit code is 0 only when the model lists all 250 devices.
    return model->rowCount() == DeviceCount ? 0 : 1;
}
