#include "app/Intervals.h"
#include "app/Logger.h"
#include "app/Overmind.h"
#include "link/Crc.h"
#include "pages/radio/OutSettingsWidget.h"
#include "pages/radio/SensorPropertiesWidget.h"
#include "pages/radio/SensorSettingsWidget.h"
#include "propertyeditor/ButtonPropertyManager.h"
#include "propertyeditor/QtBrowserItem.h"
#include "propertyeditor/QtProperty.h"
#include "propertyeditor/QtTreePropertyBrowser.h"
#include "radio/LocalOut.h"
#include "radio/Loop.h"
#include "radio/PartitionModel.h"
#include "sim/SimCommunicator.h"
#include "sim/SimRadioConfiguration.h"
#include "support/ModalRecorder.h"
#include "support/RadioSession.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSettings>
#include <QTest>
#include <QTreeWidget>
#include <QtEndian>

#include <cstddef>
#include <functional>
#include <memory>

namespace {
constexpr int DeviceTimeout = 60000;

constexpr quint8 SensorBlockRead = 0x24;
constexpr quint8 SensorReportRead = 0x11;
constexpr quint8 SensorWrite = 0x6E;
constexpr quint8 LoopBlockRead = 0x2D;
constexpr quint8 LoopReportRead = 0x13;
constexpr quint8 LoopWrite = 0x77;
constexpr quint8 OutputBlockRead = 0x26;
constexpr quint8 OutputWrite = 0x70;

// Every block starts with the name and its check.
constexpr int NameWithCheck = 68;

enum class Stored
{
    Large,  // the simulated large configuration as it is
    AllSet, // every byte 0xFF
    Random, // random bytes from a fixed seed
};

struct Range
{
    int offset;
    int size;
};

// A block of the kind with the ranges that tell the device's identity taken from the large
// configuration's block, the name check and the trailer valid.
QByteArray storedBlock(Stored kind, const QByteArray &large, const QList<Range> &identity,
                       quint32 seed)
{
    if (kind == Stored::Large)
        return large;
    QByteArray block(large.size(), char(0xFF));
    if (kind == Stored::Random) {
        QRandomGenerator random(seed);
        for (char &byte : block)
            byte = char(random.bounded(256));
    }
    for (const Range &range : identity)
        block.replace(range.offset, range.size, large.mid(range.offset, range.size));
    qToLittleEndian(crc32Stm(block.constData(), 64), block.data() + 64);
    return SimCommunicator::sealBlock(block);
}

template <typename Report> QByteArray sealedReport(Report report)
{
    report.crc32 = crc32Stm(&report, offsetof(Report, crc32));
    return QByteArray(reinterpret_cast<const char *>(&report), int(sizeof(report)));
}

template <typename Record> Record recordOf(const QByteArray &bytes)
{
    Record record;
    std::memcpy(&record, bytes.constData(), sizeof(record));
    return record;
}

// Puts the kind of record into every radio device, the loop and both outputs, with full
// reports that agree with the blocks.
void installStored(SimCommunicator &device, Stored kind)
{
    for (const SimRadioConfiguration::Device &sensor : SimRadioConfiguration::devices()) {
        const quint16 id = quint16(sensor.id);
        // Serial, versions and type (72..81) and the partition (96..97) say which device it is.
        const QByteArray block = storedBlock(kind, device.record(SensorBlockRead, id),
                                             {{72, 10}, {96, 2}}, 0x5EED0000u + id);
        device.setRecord(SensorBlockRead, id, block);
        auto report = recordOf<s_FullSensorData>(device.record(SensorReportRead, id));
        const auto settings = recordOf<s_ExtMemDataSensor>(block);
        report.settings = settings.settings;
        std::memcpy(report.name, settings.name, sizeof(report.name));
        device.setRecord(SensorReportRead, id, sealedReport(report));
    }
    // The loop's partition is at 120..121.
    const QByteArray loop =
        storedBlock(kind, device.record(LoopBlockRead, 0), {{120, 2}}, 0x5EED1000u);
    device.setRecord(LoopBlockRead, 0, loop);
    auto loopReport = recordOf<s_FullLoopData>(device.record(LoopReportRead, 0));
    const auto loopSettings = recordOf<s_ExtMemDataLoop>(loop);
    loopReport.loop.settings = loopSettings.settings;
    std::memcpy(loopReport.name, loopSettings.name, sizeof(loopReport.name));
    device.setRecord(LoopReportRead, 0, sealedReport(loopReport));
    for (quint16 index = 0; index < 2; ++index)
        device.setRecord(
            OutputBlockRead, index,
            storedBlock(kind, device.record(OutputBlockRead, index), {}, 0x5EED2000u + index));
}

// The tilt detectors' one-shot fix request is never sent back: the program drops it when
// the record comes in, so a save writes the request bit cleared.
QByteArray withoutOneShotRequests(QByteArray block, int type)
{
    if ((type != 16 && type != 24) || !(block.at(120) & 0x10))
        return block;
    block[120] = char(block.at(120) & ~0x10);
    return SimCommunicator::sealBlock(block);
}

QString differences(const QByteArray &before, const QByteArray &after, int from = 0, int to = -1)
{
    if (before.size() != after.size())
        return QStringLiteral("size %1 -> %2").arg(before.size()).arg(after.size());
    QStringList offsets;
    for (int i = 0; i < before.size(); ++i) {
        if (i >= from && i < (to < 0 ? from : to))
            continue;
        if (before.at(i) != after.at(i))
            offsets << QStringLiteral("%1:%2->%3")
                           .arg(i)
                           .arg(quint8(before.at(i)), 2, 16, QLatin1Char('0'))
                           .arg(quint8(after.at(i)), 2, 16, QLatin1Char('0'));
    }
    return offsets.join(QLatin1Char(' '));
}

// One window of the table: how to open it over its record and where the device holds it.
struct Window
{
    QString name;
    quint8 readOperation;
    quint8 writeOperation;
    quint16 id;
    int type;
    std::function<QWidget *()> open;
    std::function<bool(QWidget *)> hasChanges;
};

QWidget *openDeviceWindow(const Sensor::SPtr &device)
{
    auto *window = new SensorSettingsWidget();
    window->setSensor(device);
    window->show();
    return window;
}

QWidget *openOutputWindow(LocalOut *output)
{
    auto *window = new OutSettingsWidget(quint16(output->index()));
    window->setOutputData(*output->outputData());
    window->show();
    return window;
}

QList<Window> windowsOf(Overmind &overmind)
{
    PartitionModel *model = overmind.partitionModel();
    const auto deviceChanges = [](QWidget *window) {
        return static_cast<SensorSettingsWidget *>(window)->hasChanges();
    };
    QList<Window> windows;
    for (const SimRadioConfiguration::Device &known : SimRadioConfiguration::devices()) {
        Sensor::SPtr device = model->sensor(known.id);
        if (!device)
            continue;
        windows << Window{QStringLiteral("device %1 type %2").arg(known.id).arg(known.type),
                          SensorBlockRead,
                          SensorWrite,
                          quint16(known.id),
                          known.type,
                          [device] { return openDeviceWindow(device); },
                          deviceChanges};
    }
    Sensor::SPtr loop = model->loop();
    windows << Window{QStringLiteral("loop"),
                      LoopBlockRead,
                      LoopWrite,
                      0,
                      loop->type(),
                      [loop] { return openDeviceWindow(loop); },
                      deviceChanges};
    for (int index = 0; index < 2; ++index) {
        LocalOut *output = model->localOut(index).get();
        windows << Window{
            QStringLiteral("output %1").arg(index),
            OutputBlockRead,
            OutputWrite,
            quint16(index),
            0,
            [output] { return openOutputWindow(output); },
            [](QWidget *window) { return static_cast<OutSettingsWidget *>(window)->hasChanges(); }};
    }
    return windows;
}
// Opens the editor of every row of the property view, types into a text or number editor,
// and leaves it with Escape; the rows after which `changed` held.
QStringList openAndLeaveEveryEditor(SensorPropertiesWidget *view,
                                    const std::function<bool()> &changed)
{
    QStringList rows;
    auto *tree = view->browser()->findChild<QTreeWidget *>();
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        QTreeWidgetItem *row = *it;
        tree->scrollToItem(row);
        tree->setCurrentItem(row);
        // A button row's editor is its press: an action, not a value.
        QtBrowserItem *current = view->browser()->currentItem();
        if (!current ||
            qobject_cast<ButtonPropertyManager *>(current->property()->propertyManager()))
            continue;
        tree->editItem(row, 1);
        QCoreApplication::processEvents();
        const QList<QWidget *> editors =
            tree->viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget *editor : editors) {
            if (!editor->isVisible())
                continue;
            // A value typed into a text or number editor and abandoned is no edit either.
            if (qobject_cast<QAbstractSpinBox *>(editor) || qobject_cast<QLineEdit *>(editor)) {
                QWidget *typing = editor->focusProxy() ? editor->focusProxy() : editor;
                // Focus, as a user's editor has it: closing the editor takes it away.
                QApplication::setActiveWindow(editor->window());
                typing->setFocus();
                QTest::keyClick(typing, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(typing, QStringLiteral("1"));
                QTest::keyClick(typing, Qt::Key_Escape);
            } else {
                QTest::keyClick(editor, Qt::Key_Escape);
            }
        }
        QCoreApplication::processEvents();
        if (changed())
            rows << row->text(0);
    }
    return rows;
}
// Logs in to the communicator holding the kind of records, all of them read.
bool loggedInWith(RadioSession &session, Stored stored)
{
    installStored(session.device(), stored);
    return session.logInAndLoad() && session.settle();
}
} // namespace

class TestUntouchedSaveWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModalRecorder> boxes;

    enum class Saved
    {
        Written,
        Refused, // the window said why and stayed open: a key fob without a known owner
        Lost,
    };

    // Saves the window and waits until the device took the block.
    Saved save(RadioSession &session, const Window &entry, QWidget *window)
    {
        const int writes = session.payloadsOf(entry.writeOperation, entry.id).size();
        const int warnings = boxes->count(QStringLiteral("warning"));
        window->findChild<QPushButton *>(QStringLiteral("pbSave"))->click();
        if (boxes->count(QStringLiteral("warning")) > warnings && window->isVisible())
            return Saved::Refused;
        const bool written =
            QTest::qWaitFor(
                [&] { return session.payloadsOf(entry.writeOperation, entry.id).size() > writes; },
                DeviceTimeout) &&
            session.settle();
        return written ? Saved::Written : Saved::Lost;
    }

    // What went wrong with the window, or nothing.
    QString check(RadioSession &session, const Window &entry)
    {
        SimCommunicator &device = session.device();
        const QByteArray before = device.record(entry.readOperation, entry.id);
        boxes->seen.clear();
        QPointer<QWidget> window = entry.open();
        if (entry.hasChanges(window))
            return QStringLiteral("shows a change nobody made");
        if (!boxes->seen.isEmpty())
            return QStringLiteral("asked on showing: %1").arg(boxes->seen.first().text);
        const Saved saved = save(session, entry, window);
        if (saved == Saved::Refused) {
            window->close();
            if (device.record(entry.readOperation, entry.id) != before)
                return QStringLiteral("a refused save changed the block");
            return QString();
        }
        if (saved == Saved::Lost)
            return QStringLiteral("untouched save wrote nothing");
        const QByteArray untouched = device.record(entry.readOperation, entry.id);
        const QString changed = differences(withoutOneShotRequests(before, entry.type), untouched);
        if (!changed.isEmpty())
            return QStringLiteral("untouched save changed %1").arg(changed);
        if (!boxes->seen.isEmpty())
            return QStringLiteral("untouched save asked: %1").arg(boxes->seen.first().text);

        // The echo reaches the program before the next window opens.
        if (!QTest::qWaitFor([&] { return !window; }, DeviceTimeout))
            return QStringLiteral("the window stayed open after saving");
        QPointer<QWidget> renaming = entry.open();
        auto *name = renaming->findChild<QLineEdit *>(QStringLiteral("leName"));
        name->setText(QStringLiteral("Renamed %1").arg(entry.id));
        if (!entry.hasChanges(renaming))
            return QStringLiteral("a new name is no change");
        if (save(session, entry, renaming) != Saved::Written)
            return QStringLiteral("renaming wrote nothing");
        const QByteArray renamed = device.record(entry.readOperation, entry.id);
        const int trailer = renamed.size() - 4;
        const QString beyondName =
            differences(untouched.left(trailer), renamed.left(trailer), 0, NameWithCheck);
        if (!beyondName.isEmpty())
            return QStringLiteral("renaming also changed %1").arg(beyondName);
        if (!renamed.startsWith(QByteArrayLiteral("Renamed")))
            return QStringLiteral("the new name was not written");
        if (!QTest::qWaitFor([&] { return !renaming; }, DeviceTimeout))
            return QStringLiteral("the window stayed open after renaming");
        return QString();
    }

private slots:
    void initTestCase() { Logger::registerMetaType(); }
    void init()
    {
        Intervals::keepAliveMs = 600000;
        QSettings(QStringLiteral("Ardanet"), QStringLiteral("Velmis")).clear();
        boxes = std::make_unique<ModalRecorder>();
    }
    void cleanup() { boxes.reset(); }

    // Every device window of every device type the simulator has, the loop's and both local
    // outputs' windows: shown, they show no change and ask nothing; saved untouched, the
    // device keeps its block byte for byte; renamed, only the name and its check change.
    void untouchedSaveKeepsTheBlock_data()
    {
        QTest::addColumn<int>("stored");
        // One word each: CTest runs every row in a process of its own.
        QTest::newRow("large") << int(Stored::Large);
        QTest::newRow("allSet") << int(Stored::AllSet);
        QTest::newRow("random") << int(Stored::Random);
    }
    void untouchedSaveKeepsTheBlock()
    {
        QFETCH(int, stored);
        RadioSession session(true);
        QVERIFY(loggedInWith(session, Stored(stored)));
        const QList<Window> windows = windowsOf(*session.overmind());
        QCOMPARE(windows.size(), SimRadioConfiguration::devices().size() + 3);
        QStringList faults;
        for (const Window &entry : windows) {
            const QString fault = check(session, entry);
            if (!fault.isEmpty())
                faults << entry.name + QStringLiteral(": ") + fault;
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    // The property view edits one value at a time: showing the rows, opening a value's editor
    // and leaving it with Escape, a typed value included, writes nothing, whatever the record
    // holds.
    void untouchedEditorsWriteNothing_data() { untouchedSaveKeepsTheBlock_data(); }
    void untouchedEditorsWriteNothing()
    {
        QFETCH(int, stored);
        RadioSession session(true);
        QVERIFY(loggedInWith(session, Stored(stored)));
        PartitionModel *model = session.overmind()->partitionModel();
        QStringList faults;
        for (const SimRadioConfiguration::Device &known : SimRadioConfiguration::devices()) {
            const quint16 id = quint16(known.id);
            const Sensor::SPtr device = model->sensor(known.id);
            if (!device)
                continue;
            const QString name = QStringLiteral("device %1 type %2: ").arg(id).arg(known.type);
            const int writes = session.payloadsOf(SensorWrite, id).size();
            boxes->seen.clear();
            SensorPropertiesWidget *view = session.pickDevice(device->partition(), id);
            if (!view) {
                faults << name + QStringLiteral("not shown");
                continue;
            }
            // Showing every row is no edit.
            if (!session.settle() || session.payloadsOf(SensorWrite, id).size() != writes)
                faults << name + QStringLiteral("showing the rows wrote the block");
            const QStringList rows = openAndLeaveEveryEditor(view, [&] {
                return view->isCommitPending() ||
                       session.payloadsOf(SensorWrite, id).size() != writes ||
                       !boxes->seen.isEmpty();
            });
            if (!QTest::qWaitFor([view] { return !view->isCommitPending(); }, DeviceTimeout) ||
                !session.settle())
                faults << name + QStringLiteral("the view did not settle");
            if (session.payloadsOf(SensorWrite, id).size() != writes)
                faults << name + QStringLiteral("an untouched editor wrote the block after ") +
                              rows.join(QStringLiteral(", "));
            if (!boxes->seen.isEmpty())
                faults << name + QStringLiteral("asked (%1 %2) after %3")
                                     .arg(boxes->seen.first().kind, boxes->seen.first().title,
                                          rows.join(QStringLiteral(", ")));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestUntouchedSaveWindows)
#include "test_untouched_save_windows.moc"
