#include "app/BitfieldWidget.h"
#include "app/ContentAwareLineEdit.h"
#include "app/Intervals.h"
#include "app/Logger.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/StartUp.h"
#include "app/Ui_MainWindow.h"
#include "journal/Journal.h"
#include "journal/JournalFixtures.h"
#include "link/Crc.h"
#include "link/Protocol.h"
#include "pages/reporting/ChannelSettings.h"
#include "pages/reporting/ChannelSettingsWidget.h"
#include "pages/reporting/DirectionJson.h"
#include "pages/reporting/DirectionSettings.h"
#include "pages/reporting/DirectionSettingsWidget.h"
#include "pages/reporting/DirectionsWidget.h"
#include "pages/reporting/EventSupportTables.h"
#include "sim/LogCapture.h"
#include "sim/SimCommunicator.h"
#include "sim/SimDirections.h"
#include "support/ModalRecorder.h"
#include "support/RadioSession.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>
#include <algorithm>
#include <cstring>
#include <memory>

// A channel of the edited direction tested on a schedule, at 09:00 and 18:00 when opened.
struct Schedule
{
    int channel = -1;      // -1 for none
    int hour = -1;         // the hour the user toggles in the channel's grid; -1 for none
    bool byKeys = false;   // toggled by Home, Right and Space instead of a click
    QList<quint16> device; // the device's times meanwhile; empty for the times as opened
};
Q_DECLARE_METATYPE(Schedule)

namespace {
constexpr int DeviceTimeout = 60000;
constexpr quint16 FreeTime = 0xFFFF;

void saveScreenshot(QWidget *widget, const QString &name)
{
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    QFile::remove(path);
    QVERIFY(widget->grab().save(path, "PNG"));
}

struct Session : RadioSession
{
    Session() : RadioSession(true) {}

    DirectionsWidget *page() { return window()->findChild<DirectionsWidget *>(); }
    DirectionSettingsWidget *form() { return page()->form(); }
    template <typename T> T *find(const char *name) { return form()->findChild<T *>(name); }

    // Logged in with the channels page shown.
    bool logInAndLoad()
    {
        window()->resize(1400, 820);
        if (!logIn())
            return false;
        window()->form()->twMain->setCurrentWidget(window()->form()->tabChannels);
        return true;
    }

    void pressRow(int row)
    {
        QTableWidget *table = page()->table();
        const QRect cell = table->visualRect(table->model()->index(row, 0));
        QTest::mousePress(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // Logged in, the ten directions listed and this one's form shown.
    bool openDirection(int row)
    {
        if (!logInAndLoad() ||
            !QTest::qWaitFor([this] { return page()->table()->rowCount() == 10; }, DeviceTimeout))
            return false;
        pressRow(row);
        return page()->currentRow() == row;
    }

    QByteArray lastWrite()
    {
        const QList<QByteArray> writes = device().commandsOf(0x7C);
        return writes.isEmpty() ? QByteArray() : writes.last();
    }

    // The direction record the last write carried.
    s_ExtMemDataGSMDirection lastWritten()
    {
        s_ExtMemDataGSMDirection record;
        std::memset(&record, 0, sizeof(record));
        const QByteArray write = lastWrite();
        if (write.size() >= 3 + int(sizeof(record)))
            std::memcpy(&record, write.constData() + 3, sizeof(record));
        return record;
    }

    s_ExtMemDataGSMDirection held(int index)
    {
        return overmind()->directionSettings()->directions().value(index);
    }

    // The device changes a direction and sends it; returns the bytes the program will hold.
    QByteArray deviceSends(int index, s_ExtMemDataGSMDirection record)
    {
        DirectionSettings::seal(record);
        const QByteArray bytes = SimDirections::bytesOf(record);
        device().setRecord(0x31, quint16(index), bytes);
        device().send(SimCommunicator::message(0x31, quint16(index), bytes));
        return bytes;
    }

    // The device sends a direction as it holds it; true once the program took it in.
    bool deviceResends(int index)
    {
        QSignalSpy arrived(overmind()->directionSettings(), &DirectionSettings::settingsUpdated);
        deviceSends(index, held(index));
        return QTest::qWaitFor([&arrived] { return !arrived.isEmpty(); }, DeviceTimeout);
    }

    void pressSave()
    {
        device().clearCommands();
        QTest::mouseClick(find<QPushButton>("pbSaveSettings"), Qt::LeftButton);
    }
};

QByteArray hexOf(const s_ExtMemDataGSMDirection &record)
{
    return SimDirections::bytesOf(record).toHex();
}

// Packed from the first slot, the rest free, as the device keeps them.
void putTestTimes(s_channelGSMsett &channel, const QList<quint16> &times)
{
    quint16 stored[8];
    for (int i = 0; i < 8; ++i)
        stored[i] = i < times.size() ? times.at(i) : FreeTime;
    std::memcpy(channel.test.times, stored, sizeof(stored));
}

// The device's address bytes after the end of its address (the four bytes of an IPv4 address,
// or a host name's closing zero), e.g. what an older, longer name left there.
void putAddressTail(s_channelGSMsett &channel, const QByteArray &tail)
{
    quint8 *address = channel.dc09.address;
    const int end = (channel.dc09.options & Dc09Option::HostName)
                        ? int(qstrnlen(reinterpret_cast<const char *>(address), 32)) + 1
                        : 4;
    for (int i = 0; i < tail.size() && end + i < 32; ++i)
        address[end + i] = quint8(tail.at(i));
}

// The device moves its receiver writing only the new address: the bytes after it stay.
void moveReceiver(s_channelGSMsett &channel, const QString &host)
{
    const QByteArray before(reinterpret_cast<const char *>(channel.dc09.address), 32);
    ChannelSettings settings(&channel);
    settings.setHost(host, settings.port());
    const int written = settings.useDns() ? int(host.toUtf8().size()) + 1 : 4;
    for (int i = written; i < 32; ++i)
        channel.dc09.address[i] = quint8(before.at(i));
}

quint64 hoursOf(const QList<quint16> &times)
{
    quint64 hours = 0;
    for (quint16 time : times)
        hours |= quint64(1) << (time / 60 % 24);
    return hours;
}

void toggleHour(BitfieldWidget *grid, int hour, bool byKeys)
{
    if (byKeys) {
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Home);
        for (int i = 0; i < hour; ++i)
            QTest::keyClick(grid, Qt::Key_Right);
        QTest::keyClick(grid, Qt::Key_Space);
    } else {
        // Six columns of 60 x 20 cells, 2 apart.
        QTest::mouseClick(grid, Qt::LeftButton, {},
                          QPoint((hour % 6) * 62 + 30, (hour / 6) * 22 + 10));
    }
    QCoreApplication::processEvents();
}

// The filter's mask of one event group, set in place through a copy: the filter is packed.
void setEvent(eventFilter_t &filter, int group, int code, bool on)
{
    const quint64 bit = quint64(1) << code;
    const auto apply = [bit, on](quint64 mask) { return on ? mask | bit : mask & ~bit; };
    switch (group) {
    case EventSupportTables::PartitionGroup:
        filter.partitionEvents = apply(filter.partitionEvents);
        break;
    case EventSupportTables::ZoneGroup:
        filter.zoneEvents = apply(filter.zoneEvents);
        break;
    case EventSupportTables::PowerGroup:
        filter.powerEvents = quint32(apply(filter.powerEvents));
        break;
    case EventSupportTables::SystemGroup:
        filter.systemEvents = quint32(apply(filter.systemEvents));
        break;
    default:
        filter.outEvents = quint16(apply(filter.outEvents));
        break;
    }
}

// An event item the tree shows for a DC-09 main channel that Quenor SMS cannot carry.
QTreeWidgetItem *eventQuenorCannotCarry(QTreeWidget *events, int &group)
{
    for (group = 0; group < EventSupportTables::GroupCount; ++group) {
        QTreeWidgetItem *top = events->topLevelItem(group);
        for (int i = 0; top && i < top->childCount(); ++i) {
            QTreeWidgetItem *child = top->child(i);
            const int code = child->data(0, Qt::UserRole).toInt();
            if (!child->isHidden() && !EventSupportTables::quenorSupports(group, code))
                return child;
        }
    }
    return nullptr;
}

// A row of the list picked as the user picks it: by the mouse at once, or by the arrow keys,
// each row passed on the way a pick of its own.
void pickRow(QComboBox *list, int row, bool byKeys)
{
    if (!byKeys) {
        list->setCurrentIndex(row);
    } else {
        list->setFocus();
        for (int i = 0; i < list->count() && list->currentIndex() != row; ++i)
            QTest::keyClick(list, list->currentIndex() < row ? Qt::Key_Down : Qt::Key_Up);
    }
    QCoreApplication::processEvents();
}

bool ipRowsEnabled(DirectionSettingsWidget *form, int channel)
{
    ChannelSettingsWidget *channelForm = form->channelForm(channel);
    return channelForm->isTypeRowEnabled(4) || channelForm->isTypeRowEnabled(5);
}

// A device record turning a channel ahead of a reserve off, and what goes with it.
struct DeviceOff
{
    int reserve;   // the reserve watched, and picked on
    int ahead;     // the channel the device turns off
    bool picked;   // the user picks Quenor SMS on the reserve first
    bool byKeys;   // by the arrow keys
    bool back;     // the device sends its opening record again before Save
    QString moves; // the off record is "resent", or moves the main channel's "test mode"
                   // or the "reserve type" too; or the "user turns it on" again himself, or
                   // the "user picks it on and back off" while off; the device "takes the
                   // pick up" before turning the channel ahead off; or the reserve's number
                   // is left "emptied" or "too short" first
};
} // namespace

class TestDirectionsPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Logger::registerMetaType();
        DirectionSettingsWidget::setAvailableScreenWidth(1920);
    }

    // The timer's keep-alives would mix with the one a row press sends.
    void init() { Intervals::keepAliveMs = 600000; }

    // The whole road through the real transport against the simulated communicator.
    void pageAgainstTheDevice()
    {
        ModalRecorder boxes;
        Session session;
        QVERIFY(session.logInAndLoad());
        DirectionsWidget *page = session.page();
        QTableWidget *table = page->table();
        // Ten ordinary directions; the managing user's block is no row of the page.
        QTRY_COMPARE(table->rowCount(), 10);
        for (int row = 0; row < 10; ++row) {
            const QString name = SimDirections::directionName(row);
            QCOMPARE(table->item(row, 0)->text(),
                     name.isEmpty() ? DirectionSettings::tr("Direction #%1").arg(10) : name);
        }
        QVERIFY(session.overmind()->directionSettings()->directions().contains(10));

        // Living lamps and the delivery line.
        SimDirections *delivery = SimDirections::of(session.device());
        delivery->pushStatus();
        delivery->pushStatus();
        QTRY_VERIFY(table->item(0, 1) && !table->item(0, 1)->icon().isNull());
        // The event being sent is shown by its journal line, so nothing until the journal holds it.
        auto *eventLine = page->findChild<QLineEdit *>("leHandeledEvent");
        const quint16 sending = delivery->currentEventIndex();
        QVERIFY(sending != 0xFFFF);
        QCOMPARE(eventLine->text(), QString());
        const quint32 number = delivery->currentEventNumber();
        session.overmind()->journal()->eventLoaded(sending, journaltest::entryOf(number));
        delivery->repeatStatus();
        QTRY_VERIFY(
            eventLine->text().startsWith(QStringLiteral("№%1 [14.03.2026 ").arg(number + 1)));
        QVERIFY(table->item(6, 4));
        QCOMPARE(table->item(6, 4)->text(), QStringLiteral("---"));
        // The direction being served is bold and names the event it delivers.
        int active = -1;
        for (int row = 0; row < table->rowCount(); ++row)
            if (table->item(row, 0)->font().bold())
                active = row;
        QVERIFY(active >= 0);
        QVERIFY(table->item(active, 4)->text().toUInt() > 0);
        // The delivery line reads from its start, and every caption and cell fits its column.
        QCOMPARE(eventLine->cursorPosition(), 0);
        QHeaderView *header = table->horizontalHeader();
        for (int column = 0; column < header->count(); ++column) {
            const int needed =
                qMax(header->sectionSizeHint(column),
                     static_cast<const QAbstractItemView *>(table)->sizeHintForColumn(column));
            QVERIFY2(header->sectionSize(column) >= needed,
                     qPrintable(QStringLiteral("column %1: %2 < %3")
                                    .arg(column)
                                    .arg(header->sectionSize(column))
                                    .arg(needed)));
        }
        saveScreenshot(session.window(), "directions_page.png");

        // A press on another row shows it and keeps the login alive.
        session.device().clearCommands();
        session.pressRow(1);
        QVERIFY2(boxes.seen.isEmpty(), qPrintable(boxes.seen.value(0).text));
        QCOMPARE(page->currentRow(), 1);
        QTRY_COMPARE(session.device().commandsOf(0x50).size(), 1);
        QCOMPARE(session.find<QLineEdit>("leDirName")->text(), SimDirections::directionName(1));

        // Edit the main receiver and a partition of direction 0, then save.
        session.pressRow(0);
        QCOMPARE(page->currentRow(), 0);
        ChannelSettingsWidget *main = session.form()->channelForm(0);
        main->findChild<QLineEdit *>("leDC09ServerAddress")->setText(QStringLiteral("10.20.30.40"));
        main->findChild<QSpinBox *>("sbDC09ServerPort")->setValue(3070);
        QListWidgetItem *partition3 = session.find<QListWidget>("lwPartitions")->item(3);
        partition3->setCheckState(partition3->checkState() == Qt::Checked ? Qt::Unchecked
                                                                          : Qt::Checked);
        const quint32 expectedPartitions =
            SimDirections::direction(0).settings.filter.partitions ^ (1u << 3);
        session.device().clearCommands();
        QTest::mouseClick(session.find<QPushButton>("pbSaveSettings"), Qt::LeftButton);
        QTRY_VERIFY(!session.lastWrite().isEmpty());
        const QByteArray write = session.lastWrite();
        QCOMPARE(write.mid(1, 2), QByteArray::fromHex("0000"));
        QCOMPARE(write.size(), 3 + 1544);
        s_ExtMemDataGSMDirection sent;
        std::memcpy(&sent, write.constData() + 3, sizeof(sent));
        QCOMPARE(sent.crc32, crc32Stm(&sent, 1532));
        QCOMPARE(int(sent.settings.channels[0].dc09.port), 3070);
        QCOMPARE(
            QByteArray(reinterpret_cast<const char *>(sent.settings.channels[0].dc09.address), 4),
            QByteArray::fromHex("0a141e28"));
        QCOMPARE(sent.settings.filter.partitions, expectedPartitions);
        // Pruned for a DC-09 main channel: partition event 10 has no Contact ID.
        QVERIFY(!(sent.settings.filter.partitionEvents & (quint64(1) << 10)));
        QCOMPARE(int(sent.settings.channels[0].test.testType), 3);
        QTRY_COMPARE(session.device().record(0x31, 0), write.mid(3, 1536));
        QVERIFY(!session.overmind()->directionSettings()->isModified());

        // The device refuses a route (the DC-09 channel limit): logged, shown once with the
        // device's text, and the page shows the route the device kept.
        LogCapture log;
        const int boxesBefore = boxes.seen.size();
        main->findChild<QSpinBox *>("sbDC09ServerPort")->setValue(3071);
        session.device().failNext(0x7C, 97);
        QTest::mouseClick(session.find<QPushButton>("pbSaveSettings"), Qt::LeftButton);
        QTRY_VERIFY(log.contains(QStringLiteral("Error while operation 0x7c")));
        QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), boxesBefore + 1, 60000);
        QVERIFY(boxes.seen.last().text.contains(Protocol::firmwareUpdateErrorString(97)));
        QTRY_COMPARE_WITH_TIMEOUT(main->findChild<QSpinBox *>("sbDC09ServerPort")->value(), 3070,
                                  60000);
        QCOMPARE(int(session.overmind()
                         ->directionSettings()
                         ->directions()
                         .value(0)
                         .settings.channels[0]
                         .dc09.port),
                 3070);

        // Leaving a changed direction asks; Cancel keeps the row.
        auto *name = qobject_cast<ContentAwareLineEdit *>(session.find<QLineEdit>("leDirName"));
        QTest::keyClicks(name, QStringLiteral(" new"));
        boxes.reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Cancel); };
        session.pressRow(2);
        QCOMPARE(boxes.count("question"), 1);
        QCOMPARE(page->currentRow(), 0);
        QCOMPARE(table->currentRow(), 0);
        // No drops the change and moves on.
        boxes.reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::No); };
        session.pressRow(2);
        QCOMPARE(page->currentRow(), 2);
        QCOMPARE(DirectionSettings::nameOf(
                     session.overmind()->directionSettings()->directions().value(0)),
                 SimDirections::directionName(0));

        // Four IP channels over the directions: no form offers another one.
        for (int row : {0, 1, 5, 8})
            session.pressRow(row);
        QCOMPARE(page->currentRow(), 8);
        session.pressRow(2);
        for (int channel = 0; channel < 3; ++channel)
            QVERIFY2(!ipRowsEnabled(session.form(), channel), qPrintable(QString::number(channel)));
        // A direction holding one of them may keep it.
        session.pressRow(1);
        QVERIFY(session.form()->channelForm(0)->isTypeRowEnabled(5));

        // Reset to defaults: the device answers with the default block, shown whole over an
        // edit not saved.
        session.pressRow(3);
        QTest::keyClicks(name, QStringLiteral(" x"));
        boxes.reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Yes); };
        session.device().clearCommands();
        QTest::mouseClick(session.find<QPushButton>("pbReset"), Qt::LeftButton);
        QTRY_COMPARE(session.device().commandsOf(0x02).size(), 1);
        QCOMPARE(session.device().commandsOf(0x02).first(), QByteArray::fromHex("020a000300"));
        QTRY_COMPARE(table->item(3, 0)->text(), QStringLiteral("Direction #4"));
        QCOMPARE(session.find<QLineEdit>("leDirName")->text(), QStringLiteral("Direction #4"));

        // Reset translations.
        QTest::mouseClick(page->findChild<QPushButton *>("pbResetTranslations"), Qt::LeftButton);
        QTRY_COMPARE(session.device().commandsOf(0xAC).size(), 1);
    }

    // The device changes the direction being edited: the form follows it outside the user's
    // changes, and Save writes the device's record as it is now with exactly the user's fields.
    void deviceMovesWhileEditing_data()
    {
        QTest::addColumn<QList<int>>("ports"); // typed one after another; 0 is the opening port
        // Presses on the third partition; when it is set back, the device flips it meanwhile.
        QTest::addColumn<int>("partitionClicks");
        // The device takes the user's port, then the page is left, asking nothing, and shown
        // again: the edit ended there, so the device's next port is the one saved.
        QTest::addColumn<bool>("matchedAndLeft");
        // "Reset to default" asked after the edits and refused by the device: nothing changed.
        QTest::addColumn<bool>("resetRefused");
        // The test times are one list: untouched it is the device's, edited the user's whole.
        QTest::addColumn<Schedule>("schedule");
        // Typings into the receiver address, each over the whole text; a tab leaves the field.
        QTest::addColumn<QStringList>("addressTyped");
        // The address Save writes: the user's, or "" for the one the device moves to.
        QTest::addColumn<QString>("userAddress");
        // The receiver the device holds at the opening and the one it moves to; none for its
        // own and 10.20.30.77.
        QTest::addColumn<QStringList>("deviceHosts");
        // What the device keeps in the address bytes after the end of its address.
        QTest::addColumn<QByteArray>("addressTail");
        const QStringList none;
        QTest::newRow("untouched") << QList<int>{} << 0 << false << false << Schedule{} << none
                                   << "" << none << QByteArray();
        QTest::newRow("port changed") << QList<int>{3070} << 0 << false << false << Schedule{}
                                      << none << "" << none << QByteArray();
        QTest::newRow("port set back") << QList<int>{3070, 0} << 0 << false << false << Schedule{}
                                       << none << "" << none << QByteArray();
        QTest::newRow("partition ticked") << QList<int>{} << 1 << false << false << Schedule{}
                                          << none << "" << none << QByteArray();
        QTest::newRow("partition set back") << QList<int>{} << 2 << false << false << Schedule{}
                                            << none << "" << none << QByteArray();
        QTest::newRow("port and partition") << QList<int>{3070} << 1 << false << false << Schedule{}
                                            << none << "" << none << QByteArray();
        QTest::newRow("port taken by the device, page left")
            << QList<int>{3070} << 0 << true << false << Schedule{} << none << "" << none
            << QByteArray();
        QTest::newRow("port changed, a reset refused")
            << QList<int>{3070} << 0 << false << true << Schedule{} << none << "" << none
            << QByteArray();
        // A typing the field gave back (a separator it cannot take) is no edit: the address
        // follows the device. One the user set before that typing stays the user's.
        QTest::newRow("port changed, an address typed with a prefix length")
            << QList<int>{3070} << 0 << false << false << Schedule{} << QStringList{"10.0.0.1/24"}
            << "" << none << QByteArray();
        QTest::newRow("port changed, an address set, then one typed with a prefix length")
            << QList<int>{3070} << 0 << false << false << Schedule{}
            << QStringList{"172.16.5.4\t", "10.0.0.1/24"} << "172.16.5.4" << none << QByteArray();
        QTest::newRow("port changed, an address typed, then one typed with a prefix length")
            << QList<int>{3070} << 0 << false << false << Schedule{}
            << QStringList{"172.16.5.4", "10.0.0.1/24"} << "172.16.5.4" << none << QByteArray();
        QTest::newRow("port changed, an address typed")
            << QList<int>{3070} << 0 << false << false << Schedule{} << QStringList{"10.0.0.1"}
            << "10.0.0.1" << none << QByteArray();
        // A label no octet takes keeps every digit typed.
        QTest::newRow("port changed, a host name led by 257 typed")
            << QList<int>{3070} << 0 << false << false << Schedule{}
            << QStringList{"257.example.ru"} << "257.example.ru" << none << QByteArray();
        // Only the port edited: the address, with the bytes the device keeps after its end,
        // stays the device's and follows it.
        QTest::newRow("port changed, an older name's bytes after the address")
            << QList<int>{3070} << 0 << false << false << Schedule{} << none << "" << none
            << QByteArray("kup.alarm-receiver.ru");
        QTest::newRow("port changed, an older name's bytes after a host name")
            << QList<int>{3070} << 0 << false << false << Schedule{} << none << ""
            << QStringList{"cms.shield-security.net", "other.example.ru"}
            << QByteArray("ld-security.net");
        // The receiver's address and the flag telling how to read it are one field: the device
        // moving its receiver to the other kind reads no user's address with the device's kind.
        QTest::newRow("an address typed, the device moves to a host name")
            << QList<int>{3070} << 0 << false << false << Schedule{} << QStringList{"10.1.2.3"}
            << "10.1.2.3" << QStringList{"192.168.10.20", "cms.example.ru"} << QByteArray();
        QTest::newRow("an address set, the device moves to a host name")
            << QList<int>{} << 0 << false << false << Schedule{} << QStringList{"10.1.2.3\t"}
            << "10.1.2.3" << QStringList{"192.168.10.20", "cms.example.ru"} << QByteArray();
        QTest::newRow("a host name typed over one, the device moves to an address")
            << QList<int>{} << 0 << false << false << Schedule{} << QStringList{"cms.example.ru"}
            << "cms.example.ru" << QStringList{"alarm.ru", "10.20.30.77"} << QByteArray();
        QTest::newRow("a host name set over one, the device moves to an address")
            << QList<int>{3070} << 0 << false << false << Schedule{}
            << QStringList{"cms.example.ru\t"} << "cms.example.ru"
            << QStringList{"alarm.ru", "10.20.30.77"} << QByteArray();
        QTest::newRow("port changed, the device moves its address to a host name")
            << QList<int>{3070} << 0 << false << false << Schedule{} << none << ""
            << QStringList{"192.168.10.20", "cms.example.ru"} << QByteArray();
        QTest::newRow("port changed, the device moves its host name to an address")
            << QList<int>{3070} << 0 << false << false << Schedule{} << none << ""
            << QStringList{"alarm.ru", "10.20.30.77"} << QByteArray();
        const auto hours = [none](const char *name, const Schedule &schedule) {
            QTest::newRow(name) << QList<int>{} << 0 << false << false << schedule << none << ""
                                << none << QByteArray();
        };
        hours("test hours untouched, the device drops 09:00", {0, -1, false, {1080}});
        hours("test hour 12 added, the device drops 09:00", {0, 12, false, {1080}});
        hours("test hour 12 added by keys, the device drops 09:00", {0, 12, true, {1080}});
        hours("test hour 12 added, the device moves 18:00 to 20:00", {0, 12, false, {540, 1200}});
        hours("test hour 9 taken away, the device adds 21:00", {0, 9, false, {540, 1080, 1260}});
        hours("test hour 12 added, the device's times as they were", {0, 12, false, {}});
        hours("reserve 1's test hour 12 added, the device drops 09:00", {1, 12, false, {1080}});
        hours("reserve 1's test hour 9 taken away, the device adds 21:00",
              {1, 9, false, {540, 1080, 1260}});
    }

    void deviceMovesWhileEditing()
    {
        QFETCH(QList<int>, ports);
        QFETCH(int, partitionClicks);
        QFETCH(bool, matchedAndLeft);
        QFETCH(bool, resetRefused);
        QFETCH(Schedule, schedule);
        QFETCH(QStringList, addressTyped);
        QFETCH(QString, userAddress);
        QFETCH(QStringList, deviceHosts);
        QFETCH(QByteArray, addressTail);
        ModalRecorder boxes;
        boxes.reply = [](const ModalAnswerer::Request &request) {
            return request.kind == QLatin1String("question") ? int(QMessageBox::Yes)
                                                             : int(QMessageBox::Ok);
        };
        Session session;
        const QList<quint16> openingTimes{9 * 60, 18 * 60};
        if (schedule.channel >= 0 || !deviceHosts.isEmpty() || !addressTail.isEmpty()) {
            s_ExtMemDataGSMDirection start;
            const QByteArray bytes = session.device().record(0x31, 0);
            QCOMPARE(bytes.size(), int(sizeof(start)));
            std::memcpy(&start, bytes.constData(), sizeof(start));
            if (schedule.channel >= 0) {
                s_channelGSMsett &scheduled = start.settings.channels[schedule.channel];
                scheduled.test.options = 1;
                scheduled.test.periodMode = 1;
                scheduled.test.weekDays = 0x11;
                putTestTimes(scheduled, openingTimes);
            }
            s_channelGSMsett &receiver = start.settings.channels[0];
            if (!deviceHosts.isEmpty())
                ChannelSettings(&receiver).setHost(deviceHosts.first(), receiver.dc09.port);
            putAddressTail(receiver, addressTail);
            DirectionSettings::seal(start);
            session.device().setRecord(0x31, 0, SimDirections::bytesOf(start));
        }
        QVERIFY(session.openDirection(0));
        auto *port = session.form()->channelForm(0)->findChild<QSpinBox *>("sbDC09ServerPort");
        auto *partitions = session.find<QListWidget>("lwPartitions");
        const s_ExtMemDataGSMDirection opening =
            session.overmind()->directionSettings()->directions().value(0);
        const int openingPort = opening.settings.channels[0].dc09.port;
        for (int typed : ports) {
            port->setValue(typed == 0 ? openingPort : typed);
            // Each entry is an event of its own, as keys are.
            QCoreApplication::processEvents();
        }
        auto *address =
            session.form()->channelForm(0)->findChild<QLineEdit *>("leDC09ServerAddress");
        for (const QString &typed : addressTyped) {
            address->setFocus();
            address->selectAll();
            // Key by key, each an event of its own, as a user types.
            for (const QChar key : typed) {
                QTest::keyClick(address, key.toLatin1());
                QCoreApplication::processEvents();
            }
        }
        for (int click = 0; click < partitionClicks; ++click) {
            QListWidgetItem *third = partitions->item(3);
            third->setCheckState(third->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            QCoreApplication::processEvents();
        }
        BitfieldWidget *grid = nullptr;
        QList<quint16> userTimes = openingTimes;
        if (schedule.channel >= 0) {
            session.find<QTabWidget>("twSettings")->setCurrentIndex(schedule.channel);
            grid = session.form()
                       ->channelForm(schedule.channel)
                       ->findChild<BitfieldWidget *>("bfTestHours");
            QVERIFY(grid);
            QTRY_VERIFY(grid->isVisible());
            QCOMPARE(grid->toUInt64(), hoursOf(openingTimes));
        }
        if (schedule.hour >= 0) {
            toggleHour(grid, schedule.hour, schedule.byKeys);
            const auto at = std::find_if(userTimes.begin(), userTimes.end(),
                                         [&](quint16 time) { return time / 60 >= schedule.hour; });
            if (at != userTimes.end() && *at / 60 == schedule.hour)
                userTimes.erase(at);
            else
                userTimes.insert(at, quint16(schedule.hour * 60));
            QCOMPARE(grid->toUInt64(), hoursOf(userTimes));
        }
        if (matchedAndLeft) {
            s_ExtMemDataGSMDirection matched = opening;
            matched.settings.channels[0].dc09.port = quint16(ports.last());
            session.deviceSends(0, matched);
            QTRY_COMPARE_WITH_TIMEOUT(session.held(0).settings.channels[0].dc09.port,
                                      quint16(ports.last()), DeviceTimeout);
            auto *ui = session.window()->form();
            ui->twMain->setCurrentWidget(ui->tabSettings);
            QCOMPARE(ui->twMain->currentWidget(), ui->tabSettings);
            ui->twMain->setCurrentWidget(ui->tabChannels);
        }
        if (resetRefused) {
            QSignalSpy refused(session.overmind()->protocol(), &Protocol::writeRefused);
            session.device().failNext(_MenuConfigResetSettings, 28);
            QTest::mouseClick(session.find<QPushButton>("pbReset"), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!refused.isEmpty(), DeviceTimeout);
            QCOMPARE(boxes.count("question"), 1);
            boxes.seen.clear();
        }

        s_ExtMemDataGSMDirection moved = opening;
        moved.settings.channels[0].dc09.port = quint16(openingPort + 1000);
        moved.settings.filter.partitions ^= 1u << 5;
        ChannelSettings movedMain(&moved.settings.channels[0]);
        moveReceiver(moved.settings.channels[0],
                     deviceHosts.isEmpty() ? QStringLiteral("10.20.30.77") : deviceHosts.last());
        if (partitionClicks == 2)
            moved.settings.filter.partitions ^= 1u << 3;
        if (!schedule.device.isEmpty())
            putTestTimes(moved.settings.channels[schedule.channel], schedule.device);
        DirectionSettings::putName(moved, QStringLiteral("Moved"));
        DirectionSettings::seal(moved);
        const QByteArray movedBytes = SimDirections::bytesOf(moved);
        session.device().setRecord(0x31, 0, movedBytes);
        session.device().send(SimCommunicator::message(0x31, 0, movedBytes));
        QTRY_COMPARE_WITH_TIMEOUT(session.find<QLineEdit>("leDirName")->text(),
                                  QStringLiteral("Moved"), DeviceTimeout);
        const int userPort = ports.isEmpty() || matchedAndLeft
                                 ? int(moved.settings.channels[0].dc09.port)
                             : ports.last() == 0 ? openingPort
                                                 : ports.last();
        QCOMPARE(port->value(), userPort);
        const QString shownAddress = userAddress.isEmpty() ? movedMain.host() : userAddress;
        QCOMPARE(address->text(), shownAddress);
        const quint32 userPartitions =
            moved.settings.filter.partitions ^ (partitionClicks > 0 ? 1u << 3 : 0u);
        for (int bit : {3, 5})
            QCOMPARE(partitions->item(bit)->checkState() == Qt::Checked,
                     bool(userPartitions & (1u << bit)));
        QList<quint16> times = schedule.device.isEmpty() ? openingTimes : schedule.device;
        if (schedule.hour >= 0)
            times = userTimes;
        if (grid)
            QCOMPARE(grid->toUInt64(), hoursOf(times));

        session.device().clearCommands();
        QTest::mouseClick(session.find<QPushButton>("pbSaveSettings"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!session.lastWrite().isEmpty(), DeviceTimeout);
        s_ExtMemDataGSMDirection written = session.lastWritten();
        QCOMPARE(ChannelSettings(&written.settings.channels[0]).host(), shownAddress);
        s_ExtMemDataGSMDirection expected = moved;
        ChannelSettings expectedMain(&expected.settings.channels[0]);
        if (userAddress.isEmpty())
            expectedMain.setPort(quint16(userPort));
        else
            expectedMain.setHost(userAddress, quint16(userPort));
        expected.settings.filter.partitions = userPartitions;
        if (schedule.channel >= 0)
            putTestTimes(expected.settings.channels[schedule.channel], times);
        // Save gives an IP channel its test type.
        expected.settings.channels[0].test.testType = 3;
        DirectionSettings::seal(expected);
        QCOMPARE(session.lastWrite().mid(3, int(sizeof(expected))),
                 SimDirections::bytesOf(expected));
        QVERIFY2(boxes.seen.isEmpty(), qPrintable(boxes.seen.value(0).text));
    }

    // A time field left with a section typed but unfinished when the device sends the
    // direction: the field keeps the user's typing, and Save writes the time the field shows.
    void unfinishedTimeSurvivesDeviceRecord_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("held");        // seconds the device holds in both fields
        QTest::addColumn<QString>("arrives"); // "same", "other" (the port), "this" (10 min)
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after"); // typed on once the record is in
        QTest::addColumn<QString>("shown"); // what the field shows and Save writes
        for (const char *field : {"teTimeoutOnError", "teTestingInterval"}) {
            for (const char *arrives : {"same", "other", "this"}) {
                QTest::newRow(qPrintable(
                    QStringLiteral("%1 of none, hour 1 typing, record %2").arg(field, arrives)))
                    << field << 0 << arrives << "1"
                    << ""
                    << "01:00";
                QTest::newRow(qPrintable(
                    QStringLiteral("%1 of 10 min, hour 1 typing, record %2").arg(field, arrives)))
                    << field << 600 << arrives << "1"
                    << ""
                    << "01:10";
                QTest::newRow(
                    qPrintable(QStringLiteral("%1 of 10 min, hour 1 typing, record %2, 5 typed on")
                                   .arg(field, arrives)))
                    << field << 600 << arrives << "1"
                    << "5"
                    << "15:10";
            }
            QTest::newRow(
                qPrintable(QStringLiteral("%1 of 10 min, minute 1 typing, record same").arg(field)))
                << field << 600 << "same"
                << "00:1"
                << ""
                << "00:10";
            QTest::newRow(
                qPrintable(QStringLiteral("%1 of 10 min, hour 1 typing, record same, 2:45 typed on")
                               .arg(field)))
                << field << 600 << "same"
                << "1"
                << "2:45"
                << "12:45";
            QTest::newRow(qPrintable(
                QStringLiteral("%1 of 10 min, hour 2 typing, record other, 0 typed on").arg(field)))
                << field << 600 << "other"
                << "2"
                << "0"
                << "20:10";
            // A day or more, named in the field: typing over the name goes on over a record
            // as over any time; typing that sets no time leaves what is held, the name too.
            const struct
            {
                const char *arrives, *typed, *after, *shown;
            } dayLong[] = {
                {"same", "0", "", "25:00"},     {"other", "0", "", "25:00"},
                {"this", "0", "", "00:10"},     {"same", "1", "", "01:00"},
                {"other", "1", "", "01:00"},    {"this", "1", "", "01:00"},
                {"same", "1", "5", "15:00"},    {"other", "1", "5", "15:00"},
                {"same", "0", "2", "02:00"},    {"other", "0", "2", "02:00"},
                {"this", "0", "2", "02:00"},    {"same", "00", "", "25:00"},
                {"other", "0000", "", "25:00"}, {"same", "00:0", "", "25:00"},
            };
            for (const auto &row : dayLong)
                QTest::newRow(qPrintable(QStringLiteral("%1 of 25 h, %2 typing, record %3, "
                                                        "'%4' typed on")
                                             .arg(field, row.typed, row.arrives, row.after)))
                    << field << 90000 << row.arrives << row.typed << row.after << row.shown;
        }
    }

    void unfinishedTimeSurvivesDeviceRecord()
    {
        QFETCH(QString, field);
        QFETCH(int, held);
        QFETCH(QString, arrives);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QFETCH(QString, shown);
        ModalRecorder boxes;
        Session session;
        s_ExtMemDataGSMDirection start;
        const QByteArray bytes = session.device().record(0x31, 0);
        QCOMPARE(bytes.size(), int(sizeof(start)));
        std::memcpy(&start, bytes.constData(), sizeof(start));
        s_channelGSMsett &main = start.settings.channels[0];
        main.test.options = 1; // testing on, by interval: both fields shown
        main.test.periodMode = 0;
        main.timeoutOnError = quint32(held);
        main.test.interval = quint32(held);
        DirectionSettings::seal(start);
        session.device().setRecord(0x31, 0, SimDirections::bytesOf(start));
        QVERIFY(session.openDirection(0));
        ChannelSettingsWidget *form = session.form()->channelForm(0);
        auto *time = form->findChild<QTimeEdit *>(field);
        QVERIFY(time);
        QTRY_VERIFY(time->isVisible());
        QApplication::setActiveWindow(time->window());
        time->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(time->hasFocus());
        QTest::keyClicks(time, typed);

        s_ExtMemDataGSMDirection sent = start;
        if (arrives == QLatin1String("other"))
            sent.settings.channels[0].dc09.port = quint16(main.dc09.port + 7);
        if (arrives == QLatin1String("this")) {
            sent.settings.channels[0].timeoutOnError = 600;
            sent.settings.channels[0].test.interval = 600;
        }
        QSignalSpy arrived(session.overmind()->directionSettings(),
                           &DirectionSettings::settingsUpdated);
        session.deviceSends(0, sent);
        QTRY_VERIFY_WITH_TIMEOUT(!arrived.isEmpty(), DeviceTimeout);
        QCoreApplication::processEvents();
        QVERIFY(time->hasFocus());
        QTest::keyClicks(time, after);

        auto *port = form->findChild<QSpinBox *>("sbDC09ServerPort");
        port->setFocus();
        QTest::keyClick(port, Qt::Key_Up);
        QCOMPARE(time->text(), shown);
        session.device().clearCommands();
        QTest::mouseClick(session.find<QPushButton>("pbSaveSettings"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!session.lastWrite().isEmpty(), DeviceTimeout);
        const s_channelGSMsett written = session.lastWritten().settings.channels[0];
        const quint32 seconds = field == QLatin1String("teTimeoutOnError") ? written.timeoutOnError
                                                                           : written.test.interval;
        // Hours and minutes, past a day too.
        QCOMPARE(QStringLiteral("%1:%2")
                     .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
                     .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0')),
                 shown);
    }

    // A name refused as another direction's stays refused when the device sends the direction
    // being edited: the form keeps the user's name, so Save must stay closed to it.
    void refusedNameSurvivesDeviceRecord()
    {
        ModalRecorder boxes;
        Session session;
        QVERIFY(session.openDirection(0));
        auto *name = session.find<QLineEdit>("leDirName");
        auto *save = session.find<QPushButton>("pbSaveSettings");
        const QString taken = session.overmind()->directionName(1);
        QVERIFY(!taken.isEmpty());
        name->selectAll();
        QTest::keyClicks(name, taken);
        QCOMPARE(name->text(), taken);
        QVERIFY(!save->isEnabled());

        s_ExtMemDataGSMDirection moved =
            session.overmind()->directionSettings()->directions().value(0);
        moved.settings.channels[0].dc09.port = quint16(moved.settings.channels[0].dc09.port + 7);
        DirectionSettings::seal(moved);
        const QByteArray movedBytes = SimDirections::bytesOf(moved);
        session.device().setRecord(0x31, 0, movedBytes);
        session.device().send(SimCommunicator::message(0x31, 0, movedBytes));
        auto *port = session.form()->channelForm(0)->findChild<QSpinBox *>("sbDC09ServerPort");
        QTRY_COMPARE_WITH_TIMEOUT(port->value(), int(moved.settings.channels[0].dc09.port),
                                  DeviceTimeout);
        QCOMPARE(name->text(), taken);
        QVERIFY(!save->isEnabled());
        QVERIFY(!session.form()->isSaveable());
    }

    // A direction the program holds no values of is no default direction: its row and its
    // form say it could not be read, and nothing the form would show stands for its values.
    // The device's is read again when a Save of it is held back; the viewed file's is kept in
    // the file as it was, whichever direction is saved.
    void unreadDirectionIsNotShown_data()
    {
        QTest::addColumn<bool>("viewed"); // the viewed file's entry refused, or the device's
        QTest::addColumn<int>("index");   // block damaged in the read
        QTest::newRow("device's direction damaged") << false << 4;
        QTest::newRow("device's last direction damaged") << false << 9;
        QTest::newRow("viewed file's direction refused") << true << 1;
    }

    void unreadDirectionIsNotShown()
    {
        QFETCH(bool, viewed);
        QFETCH(int, index);
        ModalRecorder boxes;
        QTemporaryDir dir;
        const QString path = dir.filePath("site.cfg");
        QJsonArray entries;
        for (int i = 0; i < 3; ++i)
            entries.append(DirectionJson::toJson(i, SimDirections::direction(i)));
        QJsonObject refused = entries.at(index % 3).toObject();
        QJsonObject sett = refused["sett"].toObject();
        QJsonArray channels = sett["channelGSM"].toArray();
        QJsonObject main = channels.at(0).toObject();
        QJsonObject values = main["settings"].toObject();
        values["port"] = 70000;
        main["settings"] = values;
        channels[0] = main;
        sett["channelGSM"] = channels;
        refused["sett"] = sett;
        entries[index % 3] = refused;
        const auto fileEntries = [&path] {
            QFile held(path);
            if (!held.open(QIODevice::ReadOnly))
                return QJsonArray();
            return QJsonDocument::fromJson(held.readAll()).object().value("Directions").toArray();
        };

        // One program at a time: a device session, or the file viewed.
        std::unique_ptr<Session> session;
        std::unique_ptr<StartUp> startUp;
        DirectionsWidget *page = nullptr;
        QByteArray intact;
        if (viewed) {
            const QJsonObject document{{"Version", "2.0"},    {"Timestamp", 1700000000},
                                       {"Execution", 0},      {"Modification", 3},
                                       {"SerialNumber", "0"}, {"Directions", entries}};
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QJsonDocument(document).toJson());
            file.close();
            startUp = std::make_unique<StartUp>();
            startUp->begin({});
            Overmind *overmind = startUp->overmind();
            overmind->viewConfigFile({path});
            QTRY_VERIFY(overmind->isViewingMode() && overmind->isLoggedIn());
            page = startUp->window()->findChild<DirectionsWidget *>();
            QTRY_VERIFY(page->table()->rowCount() >= 3);
        } else {
            session = std::make_unique<Session>();
            intact = session->device().record(0x31, quint16(index));
            s_ExtMemDataGSMDirection damaged = SimDirections::direction(index);
            DirectionSettings::seal(damaged);
            damaged.crc32 ^= 1;
            session->device().setRecord(0x31, quint16(index), SimDirections::bytesOf(damaged));
            QVERIFY(session->logInAndLoad());
            page = session->page();
            QTRY_COMPARE_WITH_TIMEOUT(page->table()->rowCount(), 10, DeviceTimeout);
            QVERIFY(session->settle());
        }
        QTableWidget *table = page->table();
        QVERIFY(table->item(index, 0));
        QCOMPARE(table->item(index, 0)->text(),
                 QCoreApplication::translate("DirectionsWidget", "Direction %1: not read")
                     .arg(index + 1));
        const QRect cell = table->visualRect(table->model()->index(index, 0));
        QTest::mousePress(table->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(page->currentRow(), index);
        DirectionSettingsWidget *form = page->form();
        auto *name = form->findChild<QLineEdit *>("leDirName");
        auto *channelTabs = form->findChild<QTabWidget *>("twSettings");
        auto *partitions = form->findChild<QListWidget *>("lwPartitions");
        auto *message = form->findChild<QLabel *>("lblMessage");
        auto *save = form->findChild<QPushButton *>("pbSaveSettings");
        for (QWidget *shown : {static_cast<QWidget *>(name), static_cast<QWidget *>(channelTabs),
                               static_cast<QWidget *>(partitions)})
            QVERIFY2(!shown->isVisibleTo(form), shown->objectName().toLatin1().constData());
        const QString told =
            viewed ? QCoreApplication::translate("DirectionSettingsWidget",
                                                 "This direction of the file could not be read: "
                                                 "it is not shown, and the file keeps it as it "
                                                 "is.")
                   : QCoreApplication::translate(
                         "Overmind", "%1 could not be read: the device sent it damaged. It is "
                                     "not shown as the device's settings, and nothing is saved "
                                     "over it until it is read again.")
                         .arg(Protocol::blockSubject(0x31, quint16(index)));
        QCOMPARE(message->text(), told);

        if (viewed) {
            // Nothing of the file's entry is shown to save; another direction's Save keeps it.
            QVERIFY(!save->isEnabled());
            QTest::mousePress(table->viewport(), Qt::LeftButton, {},
                              table->visualRect(table->model()->index(0, 0)).center());
            QCOMPARE(page->currentRow(), 0);
            QVERIFY(name->isVisibleTo(form));
            QCOMPARE(message->text(), QString());
            name->setFocus();
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("Panel"));
            QTest::mouseClick(save, Qt::LeftButton);
            const QJsonArray written = fileEntries();
            QCOMPARE(written.size(), 3);
            QCOMPARE(written.at(0)["directionName"].toString(), QStringLiteral("Panel"));
            QCOMPARE(written.at(index), entries.at(index));
            QCOMPARE(written.at(2), entries.at(2));
            QCOMPARE(table->item(index, 0)->text(),
                     QCoreApplication::translate("DirectionsWidget", "Direction %1: not read")
                         .arg(index + 1));
            QVERIFY2(boxes.count("warning") <= 1, qPrintable(boxes.seen.value(1).text));
            return;
        }

        // Only the link broke it: the device holds it intact. A Save writes nothing over it,
        // says why, and reads it again; the page then shows the device's direction.
        session->device().setRecord(0x31, quint16(index), intact);
        boxes.seen.clear();
        session->pressSave();
        QTRY_VERIFY_WITH_TIMEOUT(!boxes.seen.isEmpty(), DeviceTimeout);
        QVERIFY(boxes.seen.first().text.endsWith(
            Protocol::firmwareUpdateErrorString(Protocol::unreadBlock)));
        QCOMPARE(session->lastWrite(), QByteArray());
        const QString deviceName = SimDirections::directionName(index).isEmpty()
                                       ? DirectionSettings::defaultName(index, false)
                                       : SimDirections::directionName(index);
        QTRY_COMPARE_WITH_TIMEOUT(table->item(index, 0)->text(), deviceName, DeviceTimeout);
        QVERIFY(name->isVisibleTo(form));
        QCOMPARE(name->text(), deviceName);
        QCOMPARE(message->text(), QString());
        QCOMPARE(session->device().record(0x31, quint16(index)), intact);
    }

    // The name typed is checked against the directions as they are when it is written: the
    // device may give it to another direction, or take it from one, while the user types.
    void nameIsCheckedAtTheWrite_data()
    {
        QTest::addColumn<bool>("taken");    // direction 2 takes the name typed, or gives it up
        QTest::addColumn<QString>("write"); // "save", "leave" or "question": the rename arrives
                                            // while the question on leaving is open
        QTest::newRow("taken, then Save") << true << "save";
        QTest::newRow("taken, then another direction picked") << true << "leave";
        QTest::newRow("taken while the leave question is open") << true << "question";
        QTest::newRow("freed, then Save") << false << "save";
        QTest::newRow("freed, then another direction picked") << false << "leave";
    }

    void nameIsCheckedAtTheWrite()
    {
        QFETCH(bool, taken);
        QFETCH(QString, write);
        ModalRecorder boxes;
        Session session;
        QVERIFY(session.openDirection(0));
        auto *name = session.find<QLineEdit>("leDirName");
        auto *save = session.find<QPushButton>("pbSaveSettings");
        const QString stored = session.overmind()->directionName(0);
        const QString typed =
            taken ? QStringLiteral("Pult 77") : session.overmind()->directionName(1);
        const QString renamed = taken ? typed : QStringLiteral("Other 5");
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, typed);
        QCOMPARE(name->text(), typed);
        QCOMPARE(save->isEnabled(), taken);

        const auto renameSecond = [&session, renamed] {
            s_ExtMemDataGSMDirection second = session.held(1);
            DirectionSettings::putName(second, renamed);
            session.deviceSends(1, second);
            return QTest::qWaitFor(
                [&session, renamed] { return session.overmind()->directionName(1) == renamed; },
                DeviceTimeout);
        };
        bool renamedInQuestion = false;
        boxes.reply = [&](const ModalAnswerer::Request &request) {
            if (request.kind != QLatin1String("question"))
                return int(QMessageBox::Ok);
            if (write == QLatin1String("question"))
                renamedInQuestion = renameSecond();
            return int(QMessageBox::Yes);
        };
        if (write != QLatin1String("question")) {
            QVERIFY(renameSecond());
            QCOMPARE(session.page()->table()->item(1, 0)->text(), renamed);
            QCOMPARE(save->isEnabled(), !taken);
            QCOMPARE(session.form()->isSaveable(), !taken);
        }

        session.device().clearCommands();
        if (write == QLatin1String("save"))
            QTest::mouseClick(save, Qt::LeftButton);
        else
            session.pressRow(2);
        QVERIFY(session.settle());
        if (write == QLatin1String("question"))
            QVERIFY(renamedInQuestion);
        if (!taken) {
            QVERIFY(!session.lastWrite().isEmpty());
            QCOMPARE(DirectionSettings::nameOf(session.lastWritten()), typed);
            QCOMPARE(session.page()->currentRow(), write == QLatin1String("save") ? 0 : 2);
            QCOMPARE(boxes.count("warning"), 0);
            return;
        }
        QCOMPARE(session.lastWrite(), QByteArray());
        QCOMPARE(session.page()->currentRow(), 0);
        QCOMPARE(name->text(), typed);
        QVERIFY(!save->isEnabled());
        const QString refusal =
            write == QLatin1String("save") ? QString()
            : write == QLatin1String("leave")
                ? QCoreApplication::translate(
                      "DirectionsWidget",
                      "Direction \"%1\" was modified.\nIllegal settings can't be saved.")
                      .arg(stored)
                : QCoreApplication::translate(
                      "DirectionSettingsWidget",
                      "Another direction has the name \"%1\".\nSettings cannot be saved.")
                      .arg(typed);
        QCOMPARE(boxes.count("warning"), refusal.isEmpty() ? 0 : 1);
        if (!refusal.isEmpty())
            QVERIFY(boxes.sawText(refusal));
    }

    // An event hidden by the channel type follows its group on screen; brought into view by
    // another type it shows the bit Save writes.
    void eventComingIntoViewShowsItsBit()
    {
        ModalRecorder boxes;
        Session session;
        QVERIFY(session.openDirection(0));
        // An event hidden only because the network channel cannot carry it.
        auto *events = session.find<QTreeWidget>("twEvents");
        const int execution = session.overmind()->deviceInfo().execution();
        QTreeWidgetItem *hidden = nullptr;
        int group = 0;
        for (; group < EventSupportTables::GroupCount && !hidden; ++group) {
            QTreeWidgetItem *top = events->topLevelItem(group);
            for (int i = 0; top && i < top->childCount() && !hidden; ++i) {
                const int code = top->child(i)->data(0, Qt::UserRole).toInt();
                if (top->child(i)->isHidden() &&
                    EventSupportTables::anyChannelSupports(group, code, execution))
                    hidden = top->child(i);
            }
        }
        QVERIFY(hidden);
        --group;
        const int code = hidden->data(0, Qt::UserRole).toInt();

        // The device sets every event of the group but the hidden one: on screen the hidden one
        // follows its fully checked group.
        s_ExtMemDataGSMDirection moved =
            session.overmind()->directionSettings()->directions().value(0);
        const int bits = EventSupportTables::bitCount(group);
        const quint64 mask =
            (bits >= 64 ? ~quint64(0) : (quint64(1) << bits) - 1) & ~(quint64(1) << code);
        eventFilter_t &filter = moved.settings.filter;
        switch (group) {
        case EventSupportTables::PartitionGroup:
            filter.partitionEvents = mask;
            break;
        case EventSupportTables::ZoneGroup:
            filter.zoneEvents = mask;
            break;
        case EventSupportTables::PowerGroup:
            filter.powerEvents = quint32(mask);
            break;
        case EventSupportTables::SystemGroup:
            filter.systemEvents = quint32(mask);
            break;
        default:
            filter.outEvents = quint16(mask);
            break;
        }
        moved.settings.channels[0].dc09.port = quint16(moved.settings.channels[0].dc09.port + 3);
        DirectionSettings::seal(moved);
        const QByteArray movedBytes = SimDirections::bytesOf(moved);
        session.device().setRecord(0x31, 0, movedBytes);
        session.device().send(SimCommunicator::message(0x31, 0, movedBytes));
        auto *port = session.form()->channelForm(0)->findChild<QSpinBox *>("sbDC09ServerPort");
        QTRY_COMPARE_WITH_TIMEOUT(port->value(), int(moved.settings.channels[0].dc09.port),
                                  DeviceTimeout);
        QCOMPARE(hidden->checkState(0), Qt::Checked);

        auto *type = session.form()->channelForm(0)->findChild<QComboBox *>("cbType");
        type->setCurrentIndex(ChannelCall);
        QCoreApplication::processEvents();
        QVERIFY(!hidden->isHidden());
        const s_ExtMemDataGSMDirection current =
            session.overmind()->directionSettings()->currentRecord();
        const eventFilter_t &now = current.settings.filter;
        const quint64 masks[] = {now.partitionEvents, now.zoneEvents, now.powerEvents,
                                 now.systemEvents, now.outEvents};
        QVERIFY(!(masks[group] & (quint64(1) << code)));
        QCOMPARE(hidden->checkState(0), Qt::Unchecked);
    }

    // A viewed file starts from its own directions, and a direction stored from the leave
    // question reaches the file.
    void viewingMode_data()
    {
        // What the user does next in the viewed file: "rename" saves a new name, "duplicate"
        // types another direction's name and leaves with Yes, "reset" looks at the device's
        // reset commands, "gone" renames and saves after the file's folder went, "goneLeaving"
        // the same by Yes on leaving.
        QTest::addColumn<QString>("then");
        QTest::newRow("edits saved") << "";
        QTest::newRow("a name saved is the table's") << "rename";
        QTest::newRow("another's name is not saved on leaving") << "duplicate";
        QTest::newRow("device resets are not offered") << "reset";
        QTest::newRow("a Save the file cannot take keeps the edit") << "gone";
        QTest::newRow("a Yes on leaving the file cannot take keeps the edit") << "goneLeaving";
    }

    void viewingMode()
    {
        QFETCH(QString, then);
        ModalRecorder boxes;
        QTemporaryDir dir;
        QJsonArray directions;
        for (int i = 0; i < 3; ++i)
            directions.append(DirectionJson::toJson(i, SimDirections::direction(i)));
        const QJsonObject document{{"Version", "2.0"},    {"Timestamp", 1700000000},
                                   {"Execution", 0},      {"Modification", 3},
                                   {"SerialNumber", "0"}, {"Directions", directions}};
        const QString path = dir.filePath("site.cfg");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(document).toJson());
        file.close();

        StartUp startUp;
        startUp.begin({});
        Overmind *overmind = startUp.overmind();
        // Directions of a device read before the file was opened.
        overmind->deviceInfo().initForExecution(0, 0, 256, 256);
        overmind->createDirectionSettings();
        overmind->directionSettings()->updateSettings(7, SimDirections::direction(7));
        overmind->viewConfigFile({path});
        QTRY_VERIFY(overmind->isViewingMode() && overmind->isLoggedIn());
        DirectionSettings *settings = overmind->directionSettings();
        QList<int> keys = settings->directions().keys();
        std::sort(keys.begin(), keys.end());
        QCOMPARE(keys, (QList<int>{0, 1, 2}));

        auto *page = startUp.window()->findChild<DirectionsWidget *>();
        // Rows stay while the directions are replaced; the file's fill the first three.
        QTRY_COMPARE(page->table()->item(2, 0)->text(), SimDirections::directionName(2));
        QCOMPARE(page->currentRow(), 0);
        auto *save = page->form()->findChild<QPushButton *>("pbSaveSettings");
        QVERIFY(save->isEnabled());
        QListWidgetItem *partition3 =
            page->form()->findChild<QListWidget *>("lwPartitions")->item(3);
        partition3->setCheckState(partition3->checkState() == Qt::Checked ? Qt::Unchecked
                                                                          : Qt::Checked);
        const quint32 expected = SimDirections::direction(0).settings.filter.partitions ^ (1u << 3);
        boxes.reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Yes); };
        const QRect cell = page->table()->visualRect(page->table()->model()->index(1, 0));
        QTest::mousePress(page->table()->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(boxes.count("question"), 1);
        QCOMPARE(page->currentRow(), 1);
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QJsonArray written =
            QJsonDocument::fromJson(saved.readAll()).object().value("Directions").toArray();
        // Windows replaces no file another handle holds open: the next save would fail.
        saved.close();
        QCOMPARE(written.size(), 3);
        QCOMPARE(quint32(written.at(0)["sett"]["filter"]["eventFilterPartitions"].toInt()),
                 expected);

        // The form's own Save stores the shown direction into the file, and nothing else.
        QVERIFY(save->isEnabled());
        QListWidgetItem *partition2 =
            page->form()->findChild<QListWidget *>("lwPartitions")->item(2);
        partition2->setCheckState(partition2->checkState() == Qt::Checked ? Qt::Unchecked
                                                                          : Qt::Checked);
        const quint32 second = SimDirections::direction(1).settings.filter.partitions ^ (1u << 2);
        boxes.seen.clear();
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(boxes.seen.size(), 0);
        QFile again(path);
        QVERIFY(again.open(QIODevice::ReadOnly));
        const QJsonArray rewritten =
            QJsonDocument::fromJson(again.readAll()).object().value("Directions").toArray();
        again.close();
        QCOMPARE(rewritten.size(), 3);
        QCOMPARE(quint32(rewritten.at(1)["sett"]["filter"]["eventFilterPartitions"].toInt()),
                 second);
        QCOMPARE(rewritten.at(0), written.at(0));
        QCOMPARE(rewritten.at(2), written.at(2));

        auto *name = page->form()->findChild<QLineEdit *>("leDirName");
        const auto fileNames = [&path] {
            QFile held(path);
            QStringList names;
            if (!held.open(QIODevice::ReadOnly))
                return names;
            const QJsonArray all =
                QJsonDocument::fromJson(held.readAll()).object().value("Directions").toArray();
            for (const QJsonValue &direction : all)
                names << direction["directionName"].toString();
            return names;
        };
        boxes.seen.clear();
        if (then == QLatin1String("rename")) {
            name->setFocus();
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("Renamed"));
            QTest::mouseClick(save, Qt::LeftButton);
            QCOMPARE(fileNames().value(1), QStringLiteral("Renamed"));
            QCOMPARE(page->table()->item(1, 0)->text(), QStringLiteral("Renamed"));
        } else if (then == QLatin1String("duplicate")) {
            const auto press = [page](int row) {
                const QRect at = page->table()->visualRect(page->table()->model()->index(row, 0));
                QTest::mousePress(page->table()->viewport(), Qt::LeftButton, {}, at.center());
            };
            press(2);
            QCOMPARE(page->currentRow(), 2);
            name->setFocus();
            name->selectAll();
            QTest::keyClicks(name, SimDirections::directionName(1));
            QVERIFY(!save->isEnabled());
            press(0);
            QCOMPARE(boxes.count("warning"), 1);
            QCOMPARE(page->currentRow(), 2);
            QCOMPARE(fileNames(),
                     (QStringList{SimDirections::directionName(0), SimDirections::directionName(1),
                                  SimDirections::directionName(2)}));
        } else if (then == QLatin1String("reset")) {
            QVERIFY(!page->form()->findChild<QPushButton *>("pbReset")->isEnabled());
            QVERIFY(!page->findChild<QPushButton *>("pbResetTranslations")->isEnabled());
        } else if (then.startsWith(QLatin1String("gone"))) {
            // The file kept nothing: the page is not saved, and the edit waits for the user.
            name->setFocus();
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("Renamed"));
            QVERIFY(QDir(dir.path()).removeRecursively());
            if (then == QLatin1String("gone")) {
                QTest::mouseClick(save, Qt::LeftButton);
            } else {
                const QRect at = page->table()->visualRect(page->table()->model()->index(2, 0));
                QTest::mousePress(page->table()->viewport(), Qt::LeftButton, {}, at.center());
                QCOMPARE(boxes.count("question"), 1);
            }
            QCOMPARE(boxes.count("warning"), 1);
            QCOMPARE(page->currentRow(), 1);
            QCOMPARE(name->text(), QStringLiteral("Renamed"));
            QCOMPARE(page->table()->item(1, 0)->text(), SimDirections::directionName(1));
            QCOMPARE(DirectionSettings::nameOf(settings->directions().value(1)),
                     SimDirections::directionName(1));
            QVERIFY(settings->isModified());
            boxes.seen.clear();
        }
        QVERIFY2(then == QLatin1String("duplicate") || boxes.seen.isEmpty(),
                 qPrintable(boxes.seen.value(0).text));
    }

    // A receiver's channel switched to a phone call, or off, and back keeps its receiver and
    // its reserves: the device's values where the user changed nothing, the user's where he
    // did, also when the device sends the direction in between.
    void channelTypeBackAndForth_data()
    {
        QTest::addColumn<QString>("between"); // what the device sends while a call is chosen
        QTest::addColumn<int>("userPort");    // typed before the switch; 0 for none
        QTest::addColumn<int>("via");         // the type chosen in between
        QTest::addColumn<bool>("byKeys");     // the types picked with the arrow keys
        QTest::newRow("nothing between") << "" << 0 << int(ChannelCall) << false;
        QTest::newRow("the same record between") << "same" << 0 << int(ChannelCall) << false;
        QTest::newRow("another field changed between") << "name" << 0 << int(ChannelCall) << false;
        QTest::newRow("the receiver changed between")
            << "receiver" << 0 << int(ChannelCall) << false;
        QTest::newRow("the user's port over the device's")
            << "receiver" << 3999 << int(ChannelCall) << false;
        QTest::newRow("the user's port, the name changed")
            << "name" << 3999 << int(ChannelCall) << false;
        // The reserves go off with the main channel, and come back with it: as the device
        // holds them when they come back, as the user never touched them.
        QTest::newRow("off and back, the reserve kept") << "" << 0 << int(ChannelDisabled) << false;
        QTest::newRow("off and back, the name changed between")
            << "name" << 0 << int(ChannelDisabled) << false;
        QTest::newRow("off and back, the device makes reserve 1 a call")
            << "reserve 1 call" << 0 << int(ChannelDisabled) << false;
        QTest::newRow("off and back by keys, the device makes reserve 1 a call")
            << "reserve 1 call" << 0 << int(ChannelDisabled) << true;
        QTest::newRow("off and back, the device turns reserve 1 off")
            << "reserve 1 off" << 0 << int(ChannelDisabled) << false;
        QTest::newRow("off and back, the device turns reserve 2 on")
            << "reserve 2 call" << 0 << int(ChannelDisabled) << false;
        // An event ticked first that Quenor SMS cannot carry hides with it and shows again
        // ticked: leaving the direction and staying drops no tick, only a Save would.
        QTest::newRow("Quenor and back, an event ticked")
            << "ticked" << 0 << int(ChannelQuenorSms) << false;
        QTest::newRow("Quenor and back, an event ticked, another direction pressed, Cancel")
            << "ticked, row left" << 0 << int(ChannelQuenorSms) << false;
        QTest::newRow("Quenor and back, an event ticked, the main tab left, Cancel")
            << "ticked, tab left" << 0 << int(ChannelQuenorSms) << false;
        // A channel the device holds off, with what a receiver left in it, picked on and
        // straight back off: nothing of it changes.
        QTest::newRow("main held off, DC-09 and back")
            << "main held off" << 0 << int(ChannelDc09) << false;
        QTest::newRow("main held off, DC-09 and back by keys")
            << "main held off" << 0 << int(ChannelDc09) << true;
        QTest::newRow("main held off, SurGard and back")
            << "main held off" << 0 << int(ChannelSurGard) << false;
        QTest::newRow("main held off, phone call and back")
            << "main held off" << 0 << int(ChannelCall) << false;
        QTest::newRow("main held off, user SMS and back")
            << "main held off" << 0 << int(ChannelUserSms) << false;
        QTest::newRow("main held off, Quenor SMS and back by keys")
            << "main held off" << 0 << int(ChannelQuenorSms) << true;
        QTest::newRow("reserve 1 held off, DC-09 and back")
            << "reserve 1 held off" << 0 << int(ChannelDc09) << false;
        QTest::newRow("reserve 1 held off, DC-09 and back by keys")
            << "reserve 1 held off" << 0 << int(ChannelDc09) << true;
        QTest::newRow("reserve 1 held off, phone call and back")
            << "reserve 1 held off" << 0 << int(ChannelCall) << false;
        QTest::newRow("reserve 2 held off, DC-09 and back")
            << "reserve 2 held off" << 0 << int(ChannelDc09) << false;
        QTest::newRow("reserve 2 held off, SurGard and back")
            << "reserve 2 held off" << 0 << int(ChannelSurGard) << false;
        QTest::newRow("reserve 2 held off, user SMS and back by keys")
            << "reserve 2 held off" << 0 << int(ChannelUserSms) << true;
    }

    void channelTypeBackAndForth()
    {
        QFETCH(QString, between);
        QFETCH(int, userPort);
        QFETCH(int, via);
        QFETCH(bool, byKeys);
        ModalRecorder boxes;
        Session session;
        if (between.endsWith(QLatin1String("held off"))) {
            const bool reserve = between.startsWith(QLatin1String("reserve"));
            offChannelTypeBackAndForth(session, reserve ? between.at(8).digitValue() : 0, via,
                                       byKeys);
            QVERIFY2(boxes.seen.isEmpty(), qPrintable(boxes.seen.value(0).text));
            return;
        }
        QVERIFY(session.openDirection(0));
        ChannelSettingsWidget *main = session.form()->channelForm(0);
        auto *type = main->findChild<QComboBox *>("cbType");
        auto *port = main->findChild<QSpinBox *>("sbDC09ServerPort");
        const s_ExtMemDataGSMDirection opening = session.held(0);
        QCOMPARE(int(opening.settings.channels[0].type), int(ChannelDc09));
        QVERIFY(opening.settings.channels[0].dc09.options & Dc09Option::Encrypt);
        if (userPort != 0) {
            port->setValue(userPort);
            QCoreApplication::processEvents();
        }
        QCOMPARE(int(opening.settings.channels[1].type), int(ChannelUserSms));
        QCOMPARE(int(opening.settings.channels[2].type), int(ChannelDisabled));
        QTreeWidgetItem *ticked = nullptr;
        int group = 0;
        int code = -1;
        if (between.startsWith(QLatin1String("ticked"))) {
            ticked = eventQuenorCannotCarry(session.find<QTreeWidget>("twEvents"), group);
            QVERIFY(ticked);
            code = ticked->data(0, Qt::UserRole).toInt();
            // The device holds the event clear: the tick is the user's alone.
            s_ExtMemDataGSMDirection cleared = opening;
            setEvent(cleared.settings.filter, group, code, false);
            const QByteArray sent = session.deviceSends(0, cleared);
            QTRY_COMPARE_WITH_TIMEOUT(SimDirections::bytesOf(session.held(0)), sent, DeviceTimeout);
            QCoreApplication::processEvents();
            QCOMPARE(ticked->checkState(0), Qt::Unchecked);
            ticked->setCheckState(0, Qt::Checked);
            QCoreApplication::processEvents();
        }
        const auto pick = [type, byKeys](int row) { pickRow(type, row, byKeys); };
        pick(via);

        s_ExtMemDataGSMDirection device = opening;
        s_channelGSMsett &receiver = device.settings.channels[0];
        if (ticked) {
            QVERIFY(ticked->isHidden());
            boxes.reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Cancel); };
            if (between.endsWith(QLatin1String("row left"))) {
                session.pressRow(1);
            } else if (between.endsWith(QLatin1String("tab left"))) {
                QTabWidget *tabs = session.window()->form()->twMain;
                tabs->setCurrentWidget(session.window()->form()->tabUsers);
                QCoreApplication::processEvents();
                QTRY_COMPARE_WITH_TIMEOUT(tabs->currentWidget(),
                                          session.window()->form()->tabChannels, DeviceTimeout);
            }
            QCoreApplication::processEvents();
            QCOMPARE(boxes.count("question"), between == QLatin1String("ticked") ? 0 : 1);
            QCOMPARE(session.page()->currentRow(), 0);
            boxes.seen.clear();
        } else if (between.startsWith(QLatin1String("reserve"))) {
            s_channelGSMsett &reserve = device.settings.channels[between.at(8).digitValue()];
            reserve.type = between.endsWith(QLatin1String("off")) ? ChannelDisabled : ChannelCall;
            reserve.call.phone = 79001234567ULL;
            reserve.call.dialAttempts = 3;
        } else if (between == QLatin1String("name")) {
            DirectionSettings::putName(device, QStringLiteral("Moved"));
        } else if (between == QLatin1String("receiver")) {
            receiver.dc09.port = quint16(receiver.dc09.port + 1000);
            receiver.dc09.answerTimeout = 45;
            receiver.dc09.key[0] ^= 0x55;
            std::memset(receiver.dc09.address, 0, sizeof(receiver.dc09.address));
            receiver.dc09.options &= quint8(~Dc09Option::HostName);
            const quint8 address[4] = {10, 1, 2, 3};
            std::memcpy(receiver.dc09.address, address, sizeof(address));
        }
        if (!between.isEmpty() && !ticked) {
            const QByteArray sent = session.deviceSends(0, device);
            QTRY_COMPARE_WITH_TIMEOUT(SimDirections::bytesOf(session.held(0)), sent, DeviceTimeout);
            QCoreApplication::processEvents();
        }
        pick(ChannelDc09);
        for (int i = 1; i < 3; ++i)
            QCOMPARE(session.form()->channelForm(i)->typeIndex(),
                     int(session.held(0).settings.channels[i].type));

        s_ExtMemDataGSMDirection expected = session.held(0);
        if (userPort != 0)
            expected.settings.channels[0].dc09.port = quint16(userPort);
        if (ticked) {
            QVERIFY(!ticked->isHidden());
            QCOMPARE(ticked->checkState(0), Qt::Checked);
            setEvent(expected.settings.filter, group, code, true);
        }
        DirectionSettings::seal(expected);
        ChannelSettings shown(&expected.settings.channels[0]);
        QCOMPARE(main->findChild<QLineEdit *>("leDC09ServerAddress")->text(), shown.host());
        QCOMPARE(port->value(), int(shown.port()));
        QCOMPARE(main->findChild<QSpinBox *>("sbDC09AnswerTimeout")->value(),
                 int(shown.answerWaitTimeout()));
        QCOMPARE(main->findChild<QGroupBox *>("gbEncryption")->isChecked(), shown.encrypt());
        QCOMPARE(main->findChild<QLineEdit *>("leDC09EncryptionKey")->text(),
                 QString::fromLatin1(shown.encryptionKey().toHex()));

        session.pressSave();
        QTRY_VERIFY_WITH_TIMEOUT(!session.lastWrite().isEmpty(), DeviceTimeout);
        QCOMPARE(hexOf(session.lastWritten()), hexOf(expected));
        QVERIFY2(boxes.seen.isEmpty(), qPrintable(boxes.seen.value(0).text));
    }

    // The device holds the channel off with what a receiver left there, its test kind among
    // it. A type picked on it and straight back off leaves every byte of the direction as the
    // device holds it: the page stays unchanged, and a Save another edit asks for writes the
    // channel as held.
    static void offChannelTypeBackAndForth(Session &session, int channel, int via, bool byKeys)
    {
        const auto deviceRecord = [&session](quint16 index) {
            s_ExtMemDataGSMDirection record;
            const QByteArray bytes = session.device().record(0x31, index);
            std::memset(&record, 0, sizeof(record));
            if (bytes.size() == int(sizeof(record)))
                std::memcpy(&record, bytes.constData(), sizeof(record));
            return record;
        };
        const auto setDeviceRecord = [&session](quint16 index, s_ExtMemDataGSMDirection &record) {
            DirectionSettings::seal(record);
            session.device().setRecord(0x31, index, SimDirections::bytesOf(record));
        };
        s_ExtMemDataGSMDirection start = deviceRecord(0);
        QVERIFY(sendsToReceiver(start.settings.channels[0].type));
        s_channelGSMsett off;
        std::memcpy(&off, &start.settings.channels[0], sizeof(off));
        off.type = ChannelDisabled;
        QCOMPARE(int(off.test.testType), 3);
        std::memcpy(&start.settings.channels[channel], &off, sizeof(off));
        // Behind a main channel held off the reserves are held off too: a reserve's type shown
        // off behind it is a matter of its own.
        if (channel == 0)
            start.settings.channels[1].type = ChannelDisabled;
        setDeviceRecord(0, start);
        // One of the four receivers freed, so that the channel may pick one.
        s_ExtMemDataGSMDirection perimeter = deviceRecord(8);
        QVERIFY(sendsToReceiver(perimeter.settings.channels[1].type));
        perimeter.settings.channels[1].type = ChannelDisabled;
        setDeviceRecord(8, perimeter);

        QVERIFY(session.openDirection(0));
        DirectionSettings *settings = session.overmind()->directionSettings();
        const s_ExtMemDataGSMDirection held = session.held(0);
        QCOMPARE(hexOf(held), hexOf(start));
        session.find<QTabWidget>("twSettings")->setCurrentIndex(channel);
        ChannelSettingsWidget *form = session.form()->channelForm(channel);
        auto *type = form->findChild<QComboBox *>("cbType");
        QCOMPARE(type->currentIndex(), int(ChannelDisabled));
        QVERIFY(type->isEnabled());
        QVERIFY(form->isTypeRowEnabled(via));
        for (int row : {via, int(ChannelDisabled)}) {
            pickRow(type, row, byKeys);
            QCOMPARE(type->currentIndex(), row);
        }
        QCOMPARE(ShownRecord::bytesOf(*settings->channel(channel)->block()).toHex(),
                 ShownRecord::bytesOf(held.settings.channels[channel]).toHex());
        QVERIFY(!settings->hasChangesToSave());

        auto *name = session.find<QLineEdit>("leDirName");
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Renamed"));
        QCoreApplication::processEvents();
        session.pressSave();
        QTRY_VERIFY_WITH_TIMEOUT(!session.lastWrite().isEmpty(), DeviceTimeout);
        s_ExtMemDataGSMDirection expected = held;
        DirectionSettings::putName(expected, QStringLiteral("Renamed"));
        DirectionSettings::seal(expected);
        QCOMPARE(hexOf(session.lastWritten()), hexOf(expected));
    }

    // A reserve the user's choice turns off behind the channel ahead stays off as its list
    // shows it, though the device turns it on meanwhile: Save writes the chain shown. Once the
    // channel ahead is back on, the reserve shows and writes the device's type again. Where
    // the device turns the channel ahead off instead, a type the user picked for the reserve
    // shows off and goes off as shown, and comes back once the device turns the channel ahead
    // on again; a reserve the user left is written as the device holds it, and a record alone
    // never makes the page changed.
    void reserveFollowsTheChannelAheadOff_data()
    {
        QTest::addColumn<int>("channel"); // whose type the user turns off, or picks on
        QTest::addColumn<bool>("byKeys");
        QTest::addColumn<bool>("back");         // the channel turned back on before Save
        QTest::addColumn<bool>("deviceOff");    // the device turns the channel ahead off instead
        QTest::addColumn<int>("ahead");         // which channel the device turns off
        QTest::addColumn<QString>("offRecord"); // what else of the device's off record: below
        QTest::newRow("reserve 1 off") << 1 << false << false << false << 0 << QString();
        QTest::newRow("reserve 1 off by keys") << 1 << true << false << false << 0 << QString();
        QTest::newRow("main channel off") << 0 << false << false << false << 0 << QString();
        QTest::newRow("reserve 1 off and back on") << 1 << false << true << false << 0 << QString();
        QTest::newRow("device turns the channel ahead off, reserve 1 picked")
            << 1 << false << false << true << 0 << QString();
        QTest::newRow("device turns the channel ahead off, reserve 1 picked by keys")
            << 1 << true << false << true << 0 << QString();
        QTest::newRow("device turns the channel ahead off, nothing picked")
            << -1 << false << false << true << 0 << QString();
        QTest::newRow("device turns the channel ahead off and on, reserve 1 picked")
            << 1 << false << true << true << 0 << QString();
        QTest::newRow("device turns the channel ahead off and on, reserve 1 picked by keys")
            << 1 << true << true << true << 0 << QString();
        QTest::newRow("device sends the channel ahead off twice, then on, reserve 1 picked")
            << 1 << false << true << true << 0 << "resent";
        QTest::newRow("device turns the channel ahead off moving its test mode, then on, "
                      "reserve 1 picked")
            << 1 << false << true << true << 0 << "test mode";
        QTest::newRow("device turns the channel ahead off and on, nothing picked")
            << -1 << false << true << true << 0 << QString();
        QTest::newRow("device turns the channel ahead off moving its test mode, then on, "
                      "nothing picked")
            << -1 << false << true << true << 0 << "test mode";
        QTest::newRow("device turns the channel ahead off moving the reserve's type, nothing "
                      "picked")
            << -1 << false << false << true << 0 << "reserve type";
        QTest::newRow("device turns the channel ahead off moving the reserve's type, then on, "
                      "nothing picked")
            << -1 << false << true << true << 0 << "reserve type";
        QTest::newRow("device turns the channel ahead off, the user turns it on, reserve 1 picked")
            << 1 << false << true << true << 0 << "user turns it on";
        QTest::newRow("device turns reserve 1 off, reserve 2 picked")
            << 2 << false << false << true << 1 << QString();
        QTest::newRow("device turns reserve 1 off and on, reserve 2 picked")
            << 2 << false << true << true << 1 << QString();
        QTest::newRow("device turns the main channel off, reserve 2 picked behind reserve 1")
            << 2 << false << false << true << 0 << QString();
        QTest::newRow("device turns the main channel off and on, reserve 2 picked behind reserve 1")
            << 2 << false << true << true << 0 << QString();
        QTest::newRow("device turns the channel ahead off, the user picks it on and back off, "
                      "device turns it on, reserve 1 picked")
            << 1 << false << true << true << 0 << "user picks it on and back off";
        QTest::newRow("device turns the channel ahead off, the user picks it on and back off by "
                      "keys, device turns it on, reserve 1 picked")
            << 1 << true << true << true << 0 << "user picks it on and back off";
        QTest::newRow("device turns reserve 1 off, the user picks it on and back off, device "
                      "turns it on, reserve 2 picked")
            << 2 << false << true << true << 1 << "user picks it on and back off";
        // The channel ahead ends off as the device holds it: the reserves behind it are the
        // device's still, and Save writes nothing; a type the user picked goes off as shown.
        QTest::newRow("device turns the channel ahead off, the user picks it on and back off, "
                      "nothing picked")
            << -1 << false << false << true << 0 << "user picks it on and back off";
        QTest::newRow("device turns the channel ahead off, the user picks it on and back off by "
                      "keys, nothing picked")
            << -1 << true << false << true << 0 << "user picks it on and back off";
        QTest::newRow("device turns reserve 1 off, the user picks it on and back off, nothing "
                      "picked")
            << -1 << false << false << true << 1 << "user picks it on and back off";
        QTest::newRow("device turns reserve 1 off, the user picks it on and back off by keys, "
                      "nothing picked")
            << -1 << true << false << true << 1 << "user picks it on and back off";
        QTest::newRow("device turns the channel ahead off, the user picks it on and back off, "
                      "reserve 1 picked")
            << 1 << false << false << true << 0 << "user picks it on and back off";
        QTest::newRow("device takes up the user's pick on reserve 1, then turns the channel "
                      "ahead off")
            << 1 << false << false << true << 0 << "takes the pick up";
        // Main turned off and back on by the user, where the device holds reserve 1 off and
        // reserve 2 on: reserve 2 ends as it was, the device's or the user's pick.
        QTest::newRow("main off and back behind reserve 1 held off, nothing picked")
            << -1 << false << false << true << 0 << "main off and back";
        QTest::newRow("main off and back by keys behind reserve 1 held off, nothing picked")
            << -1 << true << false << true << 0 << "main off and back";
        QTest::newRow("main off and back behind reserve 1 held off, reserve 2 picked")
            << 2 << false << false << true << 0 << "main off and back";
        QTest::newRow("main off and back by keys behind reserve 1 held off, reserve 2 picked")
            << 2 << true << false << true << 0 << "main off and back";
        // The user turns a channel ahead off, the device too, then the device turns it on
        // again: the user's off stands against the device's on, and the reserves behind it are
        // written off as shown, as where the user turns it off from on.
        QTest::newRow("main off by the user, off and on again by the device")
            << -1 << false << false << true << 0 << "off by both, then on";
        QTest::newRow("main off by keys, off and on again by the device")
            << -1 << true << false << true << 0 << "off by both, then on";
        QTest::newRow("main off by the user, off and on again by the device, reserve 1 held off")
            << -1 << false << false << true << 0 << "off by both, then on, reserve 1 held off";
        QTest::newRow("reserve 1 off by the user, off and on again by the device")
            << -1 << false << false << true << 1 << "off by both, then on";
        // Picked back on then, it takes up the reserves as the device holds them again.
        QTest::newRow("main off by the user, off and on again by the device, picked back on")
            << -1 << false << true << true << 0 << "off by both, then on";
        QTest::newRow("reserve 1 off by the user, off and on again by the device, picked back on")
            << -1 << true << true << true << 1 << "off by both, then on";
        QTest::newRow("reserve 1's number emptied, device turns the channel ahead off")
            << -1 << false << false << true << 0 << "emptied";
        QTest::newRow("reserve 1's number too short, device turns the channel ahead off")
            << -1 << false << false << true << 0 << "too short";
    }

    void reserveFollowsTheChannelAheadOff()
    {
        QFETCH(int, channel);
        QFETCH(bool, byKeys);
        QFETCH(bool, back);
        QFETCH(bool, deviceOff);
        QFETCH(int, ahead);
        QFETCH(QString, offRecord);
        ModalRecorder boxes;
        Session session;
        QVERIFY(session.openDirection(0));
        const s_ExtMemDataGSMDirection opening = session.held(0);
        QCOMPARE(int(opening.settings.channels[1].type), int(ChannelUserSms));
        QCOMPARE(int(opening.settings.channels[2].type), int(ChannelDisabled));
        if (deviceOff) {
            QVERIFY(int(opening.settings.channels[0].type) != int(ChannelDisabled));
            const DeviceOff row{
                qMax(ahead + 1, channel), ahead, channel >= 0, byKeys, back, offRecord};
            if (offRecord == QLatin1String("emptied") || offRecord == QLatin1String("too short")) {
                reserveNumberBehindTheDevicesChannelOff(session, boxes, row);
                return;
            }
            if (offRecord.startsWith(QLatin1String("off by both")))
                aheadOffByBothThenOn(session, row);
            else if (offRecord == QLatin1String("main off and back"))
                reserveBehindHeldOffReserve(session, row);
            else
                reserveBehindTheDevicesChannelOff(session, row);
            QVERIFY2(boxes.seen.isEmpty(), qPrintable(boxes.seen.value(0).text));
            return;
        }
        session.find<QTabWidget>("twSettings")->setCurrentIndex(channel);
        auto *type = session.form()->channelForm(channel)->findChild<QComboBox *>("cbType");
        auto *reserve2 = session.form()->channelForm(2)->findChild<QComboBox *>("cbType");
        const int openingType = type->currentIndex();
        pickRow(type, ChannelDisabled, byKeys);
        QCOMPARE(type->currentIndex(), int(ChannelDisabled));
        QVERIFY(!reserve2->isEnabled());

        s_ExtMemDataGSMDirection device = opening;
        s_channelGSMsett &turnedOn = device.settings.channels[2];
        turnedOn.type = ChannelCall;
        turnedOn.call.phone = 79001234567ULL;
        turnedOn.call.dialAttempts = 3;
        const QByteArray sent = session.deviceSends(0, device);
        QTRY_COMPARE_WITH_TIMEOUT(SimDirections::bytesOf(session.held(0)), sent, DeviceTimeout);
        QCoreApplication::processEvents();
        QCOMPARE(reserve2->currentIndex(), int(ChannelDisabled));
        if (back) {
            type->setCurrentIndex(openingType);
            QCoreApplication::processEvents();
            QCOMPARE(reserve2->currentIndex(), int(ChannelCall));
        }

        session.pressSave();
        QTRY_VERIFY_WITH_TIMEOUT(!session.lastWrite().isEmpty(), DeviceTimeout);
        const s_ExtMemDataGSMDirection written = session.lastWritten();
        QCOMPARE(int(written.settings.channels[channel].type), back ? openingType : 0);
        QCOMPARE(int(written.settings.channels[2].type), reserve2->currentIndex());
        QCOMPARE(reserve2->currentIndex(), back ? int(ChannelCall) : int(ChannelDisabled));
        QVERIFY2(boxes.seen.isEmpty(), qPrintable(boxes.seen.value(0).text));
    }

    // The device sends a direction; true once the program took it in.
    static bool deviceSendsAndWaits(Session &session, const s_ExtMemDataGSMDirection &record)
    {
        QSignalSpy arrived(session.overmind()->directionSettings(),
                           &DirectionSettings::settingsUpdated);
        session.deviceSends(0, record);
        const bool taken =
            QTest::qWaitFor([&arrived] { return !arrived.isEmpty(); }, DeviceTimeout);
        QCoreApplication::processEvents();
        return taken;
    }

    // The device holds reserve 1 off and reserve 2 on, with Quenor SMS picked on reserve 2
    // by the user before (or nothing); the user turns main off and back on: reserve 2 ends as
    // it was, shown off, the page unchanged where nothing was picked, and Save writes the
    // reserves as the device holds them, or the user's pick off as shown.
    static void reserveBehindHeldOffReserve(Session &session, const DeviceOff &row)
    {
        DirectionSettings *settings = session.overmind()->directionSettings();
        const auto typeList = [&session](int channel) {
            return session.form()->channelForm(channel)->findChild<QComboBox *>("cbType");
        };
        QComboBox *mainType = typeList(0);
        QComboBox *reserve2 = typeList(2);
        s_ExtMemDataGSMDirection device = session.held(0);
        s_channelGSMsett &second = device.settings.channels[2];
        second.type = ChannelCall;
        second.call.phone = 79001234567ULL;
        second.call.dialAttempts = 3;
        QVERIFY(deviceSendsAndWaits(session, device));
        QCOMPARE(reserve2->currentIndex(), int(ChannelCall));
        if (row.picked) {
            session.find<QTabWidget>("twSettings")->setCurrentIndex(2);
            reserve2->setCurrentIndex(ChannelQuenorSms);
            QCoreApplication::processEvents();
            auto *phone =
                session.form()->channelForm(2)->findChild<QLineEdit *>("leQuenorSMSPhoneNumber");
            if (phone->text().isEmpty())
                QTest::keyClicks(phone, QStringLiteral("79001234567"));
        }
        device.settings.channels[1].type = ChannelDisabled;
        QVERIFY(deviceSendsAndWaits(session, device));
        const s_ExtMemDataGSMDirection held = session.held(0);
        QCOMPARE(typeList(1)->currentIndex(), int(ChannelDisabled));
        QCOMPARE(reserve2->currentIndex(), int(ChannelDisabled));
        QCOMPARE(settings->hasChangesToSave(), row.picked);
        const QByteArray reserveBefore = ShownRecord::bytesOf(*settings->channel(2)->block());

        session.find<QTabWidget>("twSettings")->setCurrentIndex(0);
        const int mainHeld = mainType->currentIndex();
        QVERIFY(mainHeld != int(ChannelDisabled));
        for (int target : {int(ChannelDisabled), mainHeld}) {
            pickRow(mainType, target, row.byKeys);
            QCOMPARE(mainType->currentIndex(), target);
        }
        QCOMPARE(reserve2->currentIndex(), int(ChannelDisabled));
        QVERIFY(!reserve2->isEnabled());
        QCOMPARE(ShownRecord::bytesOf(*settings->channel(2)->block()).toHex(),
                 reserveBefore.toHex());
        QCOMPARE(settings->hasChangesToSave(), row.picked);

        auto *name = session.find<QLineEdit>("leDirName");
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("Renamed"));
        QCoreApplication::processEvents();
        session.pressSave();
        QTRY_VERIFY_WITH_TIMEOUT(!session.lastWrite().isEmpty(), DeviceTimeout);
        const s_ExtMemDataGSMDirection written = session.lastWritten();
        if (row.picked) {
            for (int channel : {0, 1})
                QCOMPARE(ShownRecord::bytesOf(written.settings.channels[channel]).toHex(),
                         ShownRecord::bytesOf(held.settings.channels[channel]).toHex());
            QCOMPARE(int(written.settings.channels[2].type), int(ChannelDisabled));
            return;
        }
        s_ExtMemDataGSMDirection expected = held;
        DirectionSettings::putName(expected, QStringLiteral("Renamed"));
        DirectionSettings::seal(expected);
        QCOMPARE(hexOf(written), hexOf(expected));
    }

    // The device holds both reserves on (or reserve 1 off); the user turns the channel ahead
    // off, the device turns it off too, which leaves the page unchanged, then on again: the
    // page shows the user's off and the reserves behind it off, is changed, and Save writes
    // them so; picked back on, the page is the device's again.
    static void aheadOffByBothThenOn(Session &session, const DeviceOff &row)
    {
        DirectionSettings *settings = session.overmind()->directionSettings();
        const auto typeList = [&session](int channel) {
            return session.form()->channelForm(channel)->findChild<QComboBox *>("cbType");
        };
        s_ExtMemDataGSMDirection device = session.held(0);
        s_channelGSMsett &second = device.settings.channels[2];
        second.type = ChannelCall;
        second.call.phone = 79001234567ULL;
        second.call.dialAttempts = 3;
        if (row.moves.endsWith(QLatin1String("reserve 1 held off")))
            device.settings.channels[1].type = ChannelDisabled;
        QVERIFY(deviceSendsAndWaits(session, device));
        QCOMPARE(typeList(2)->currentIndex(),
                 device.settings.channels[1].type ? int(ChannelCall) : int(ChannelDisabled));

        session.find<QTabWidget>("twSettings")->setCurrentIndex(row.ahead);
        pickRow(typeList(row.ahead), ChannelDisabled, row.byKeys);
        QVERIFY(settings->hasChangesToSave());
        s_ExtMemDataGSMDirection off = device;
        off.settings.channels[row.ahead].type = ChannelDisabled;
        QVERIFY(deviceSendsAndWaits(session, off));
        QVERIFY(!settings->hasChangesToSave());
        QVERIFY(deviceSendsAndWaits(session, device));
        for (int channel = row.ahead; channel < 3; ++channel)
            QCOMPARE(typeList(channel)->currentIndex(), int(ChannelDisabled));
        QVERIFY(settings->hasChangesToSave());
        if (row.back) {
            pickRow(typeList(row.ahead), device.settings.channels[row.ahead].type, row.byKeys);
            for (int channel = row.ahead; channel < 3; ++channel)
                QCOMPARE(typeList(channel)->currentIndex(),
                         int(device.settings.channels[channel].type));
            QVERIFY(!settings->hasChangesToSave());
            return;
        }

        session.pressSave();
        QTRY_VERIFY_WITH_TIMEOUT(!session.lastWrite().isEmpty(), DeviceTimeout);
        const s_ExtMemDataGSMDirection written = session.lastWritten();
        for (int channel = 0; channel < 3; ++channel)
            QCOMPARE(int(written.settings.channels[channel].type),
                     channel < row.ahead ? int(device.settings.channels[channel].type)
                                         : int(ChannelDisabled));
    }

    // The user picks Quenor SMS on a reserve (or nothing), then the device turns a channel
    // ahead of it off: the reserve shows off and greyed, and Save writes it so; left alone, the
    // page stays unchanged and writes nothing the device does not hold, though it shows it off.
    // Once the device turns the channel ahead back on, the reserve shows and writes the user's
    // pick again, or the device's type where the user picked nothing.
    static void reserveBehindTheDevicesChannelOff(Session &session, const DeviceOff &row)
    {
        auto *aheadType = session.form()->channelForm(row.ahead)->findChild<QComboBox *>("cbType");
        auto *reserve = session.form()->channelForm(row.reserve)->findChild<QComboBox *>("cbType");
        DirectionSettings *settings = session.overmind()->directionSettings();
        s_ExtMemDataGSMDirection opening = session.held(0);
        // A reserve left to the device is one it holds on: one held off has nothing to lose.
        if (!row.picked && opening.settings.channels[row.reserve].type == ChannelDisabled) {
            s_channelGSMsett &on = opening.settings.channels[row.reserve];
            on.type = ChannelCall;
            on.call.phone = 79001234567ULL;
            on.call.dialAttempts = 3;
            QVERIFY(deviceSendsAndWaits(session, opening));
            QCOMPARE(reserve->currentIndex(), int(ChannelCall));
        }
        if (row.picked) {
            session.find<QTabWidget>("twSettings")->setCurrentIndex(row.reserve);
            QVERIFY(reserve->isEnabled());
            pickRow(reserve, ChannelQuenorSms, row.byKeys);
            QCOMPARE(reserve->currentIndex(), int(ChannelQuenorSms));
            // A reserve linked to no user with a number takes one typed, to be written.
            auto *phone = session.form()
                              ->channelForm(row.reserve)
                              ->findChild<QLineEdit *>("leQuenorSMSPhoneNumber");
            if (phone->text().isEmpty())
                QTest::keyClicks(phone, QStringLiteral("79001234567"));
        }
        // The device's record holding the reserve as the user set it leaves nothing to save.
        const bool takenUp = row.moves == QLatin1String("takes the pick up");
        if (takenUp) {
            std::memcpy(&opening.settings.channels[row.reserve],
                        settings->channel(row.reserve)->block(), sizeof(s_channelGSMsett));
            QVERIFY(deviceSendsAndWaits(session, opening));
        }
        const bool changed = row.picked && !takenUp;
        QCOMPARE(settings->hasChangesToSave(), changed);

        s_ExtMemDataGSMDirection off = opening;
        off.settings.channels[row.ahead].type = ChannelDisabled;
        if (row.moves == QLatin1String("test mode"))
            off.settings.channels[0].test.testWhen ^= 1;
        if (row.moves == QLatin1String("reserve type")) {
            s_channelGSMsett &moved = off.settings.channels[row.reserve];
            moved.type = ChannelCall;
            moved.call.phone = 79001234567ULL;
            moved.call.dialAttempts = 3;
        }
        QVERIFY(deviceSendsAndWaits(session, off));
        if (row.moves == QLatin1String("resent"))
            QVERIFY(deviceSendsAndWaits(session, off));
        QCOMPARE(aheadType->currentIndex(), int(ChannelDisabled));
        QCOMPARE(reserve->currentIndex(), int(ChannelDisabled));
        QVERIFY(!reserve->isEnabled());
        QCOMPARE(settings->hasChangesToSave(), changed);

        const bool usersOn = row.moves == QLatin1String("user turns it on");
        if (row.moves == QLatin1String("user picks it on and back off")) {
            // One run of picks: the channel ahead is off as the device holds it.
            session.find<QTabWidget>("twSettings")->setCurrentIndex(row.ahead);
            aheadType->setFocus();
            for (int pick : {int(opening.settings.channels[row.ahead].type), int(ChannelDisabled)})
                for (int i = 0; i < 7 && aheadType->currentIndex() != pick; ++i) {
                    if (!row.byKeys)
                        aheadType->setCurrentIndex(pick);
                    else
                        QTest::keyClick(aheadType, aheadType->currentIndex() < pick ? Qt::Key_Down
                                                                                    : Qt::Key_Up);
                }
            QCoreApplication::processEvents();
            QCOMPARE(aheadType->currentIndex(), int(ChannelDisabled));
            QCOMPARE(reserve->currentIndex(), int(ChannelDisabled));
            QVERIFY(!reserve->isEnabled());
            QCOMPARE(settings->hasChangesToSave(), changed);
        }
        if (usersOn) {
            aheadType->setCurrentIndex(opening.settings.channels[row.ahead].type);
            QCoreApplication::processEvents();
        } else if (row.back) {
            QVERIFY(deviceSendsAndWaits(session, opening));
        }
        if (row.back) {
            QCOMPARE(aheadType->currentIndex(), int(opening.settings.channels[row.ahead].type));
            QCOMPARE(reserve->currentIndex(),
                     row.picked ? int(ChannelQuenorSms)
                                : int(opening.settings.channels[row.reserve].type));
            QVERIFY(reserve->isEnabled());
            QCOMPARE(settings->hasChangesToSave(), row.picked);
        }

        const QByteArray sent = SimDirections::bytesOf(session.held(0));
        session.pressSave();
        if (changed)
            QTRY_VERIFY_WITH_TIMEOUT(!session.lastWrite().isEmpty(), DeviceTimeout);
        else
            QVERIFY(session.settle());
        const s_ExtMemDataGSMDirection held = session.held(0);
        const s_ExtMemDataGSMDirection written =
            session.lastWrite().isEmpty() ? held : session.lastWritten();
        if (!changed) {
            QCOMPARE(hexOf(written), sent.toHex());
            return;
        }
        // The channels ahead go as the device sent them last, or as the user turned them back
        // on; the reserve as shown.
        const s_ExtMemDataGSMDirection device = row.back ? opening : off;
        for (int i = 0; i < row.reserve; ++i)
            QCOMPARE(int(written.settings.channels[i].type), int(device.settings.channels[i].type));
        QCOMPARE(int(written.settings.channels[0].test.testWhen),
                 int(device.settings.channels[0].test.testWhen));
        QCOMPARE(int(written.settings.channels[row.reserve].type), reserve->currentIndex());
        QCOMPARE(reserve->currentIndex(), row.back ? int(ChannelQuenorSms) : int(ChannelDisabled));
    }

    // The user leaves the number of a reserve of the device's type unwritable, then the device
    // turns a channel ahead off. Save writes that reserve with the device's type, so it is
    // checked as ever: refused with the phone message, and nothing is written.
    static void reserveNumberBehindTheDevicesChannelOff(Session &session, ModalRecorder &boxes,
                                                        const DeviceOff &row)
    {
        const s_ExtMemDataGSMDirection opening = session.held(0);
        QCOMPARE(int(opening.settings.channels[row.reserve].type), int(ChannelUserSms));
        session.find<QTabWidget>("twSettings")->setCurrentIndex(row.reserve);
        auto *phone = session.form()
                          ->channelForm(row.reserve)
                          ->findChild<QLineEdit *>("leUserSMSPhoneNumber");
        QVERIFY(phone->isVisible() && !phone->text().isEmpty());
        phone->setFocus();
        phone->selectAll();
        QTest::keyClick(phone, Qt::Key_Delete);
        if (row.moves == QLatin1String("too short"))
            QTest::keyClicks(phone, QStringLiteral("12"));
        QCoreApplication::processEvents();

        s_ExtMemDataGSMDirection off = opening;
        off.settings.channels[row.ahead].type = ChannelDisabled;
        QVERIFY(deviceSendsAndWaits(session, off));
        auto *reserve = session.form()->channelForm(row.reserve)->findChild<QComboBox *>("cbType");
        QCOMPARE(reserve->currentIndex(), int(ChannelDisabled));
        const QByteArray held = hexOf(session.held(0));

        session.pressSave();
        const QString refusal =
            row.moves == QLatin1String("too short")
                ? QCoreApplication::translate("DirectionSettingsWidget", "%1 (Reserve %2)")
                      .arg(QCoreApplication::translate(
                               "ChannelSettingsWidget",
                               "The phone number %1 is wrong: a number has 3 to 15 digits.")
                               .arg(phone->text()))
                      .arg(row.reserve)
                : QCoreApplication::translate("DirectionSettingsWidget",
                                              "Phone number is empty. (Reserve %1)")
                      .arg(row.reserve);
        QTRY_COMPARE_WITH_TIMEOUT(boxes.count("warning"), 1, DeviceTimeout);
        QVERIFY2(boxes.sawText(refusal), qPrintable(boxes.seen.last().text));
        QVERIFY(session.settle());
        QCOMPARE(session.lastWrite(), QByteArray());
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(hexOf(session.held(0)), held);
    }

    // A value a choice of the user's overrides for a while (the answer timeout a slow link
    // raises, a phone channel's test kind while it sends to a receiver, the receiver a phone
    // channel keeps hidden while a receiver's defaults are picked over it) comes back when the
    // choice is taken back: the user's where he set it, otherwise as the device holds it by
    // then, so Save writes no value the device has left. A value no choice shows (the network
    // byte under phone types) is not overridden at all. A pick the user passes on the way, in
    // the type list or the user list, leaves nothing of its own, also where the device sends
    // the channel between the picks.
    void valueSetAsideFollowsTheDevice_data()
    {
        QTest::addColumn<QString>("value");
        // Set by the user before the choice (the receiver's port once it shows); -1 for none.
        QTest::addColumn<int>("users");
        // The device's value while the choice holds; -1 for no record between, 0 for the same
        // record again.
        QTest::addColumn<int>("moved");
        QTest::addColumn<bool>("byKeys"); // the types or users picked with the arrow keys
        // The device's value once the choice is taken back, with nothing edited between: the
        // receiver's port, the Quenor number, the call number or the test kind; -1 for no
        // record then.
        QTest::addColumn<qint64>("after");
        // Between the picks the device sends the channel with its call number moved, which the
        // type picked hides, or which the user picked put there.
        QTest::addColumn<bool>("recordBetween");
        QTest::newRow("answer timeout the device changed")
            << "timeout" << -1 << 15 << false << qint64(-1) << false;
        QTest::newRow("the user's answer timeout, the device's changed")
            << "timeout" << 12 << 15 << false << qint64(-1) << false;
        QTest::newRow("test kind the device changed")
            << "test kind" << -1 << 1 << false << qint64(-1) << false;
        QTest::newRow("the user's test kind, the device's changed")
            << "test kind" << 2 << 1 << false << qint64(-1) << false;
        // The receiver's port stands for its fields: the user types it once the receiver shows,
        // the device moves it in its hidden receiver.
        QTest::newRow("hidden receiver, the same record between")
            << "receiver" << -1 << 0 << false << qint64(-1) << false;
        QTest::newRow("hidden receiver, the same record between, by keys")
            << "receiver" << -1 << 0 << true << qint64(-1) << false;
        QTest::newRow("hidden receiver the device changed")
            << "receiver" << -1 << 4321 << false << qint64(-1) << false;
        QTest::newRow("hidden receiver the device changed, by keys")
            << "receiver" << -1 << 4321 << true << qint64(-1) << false;
        QTest::newRow("the user's receiver port, no record")
            << "receiver" << 3999 << -1 << false << qint64(-1) << false;
        QTest::newRow("the user's receiver port, no record, by keys")
            << "receiver" << 3999 << -1 << true << qint64(-1) << false;
        QTest::newRow("the user's receiver port, the device's changed, by keys")
            << "receiver" << 3999 << 4321 << true << qint64(-1) << false;
        // The picks there and back in a row, as the arrow keys pass a row: the values the
        // passed pick stored over the channel's hidden ones are no edit of the user's, and
        // follow the device that moves them after.
        QTest::newRow("hidden receiver the device changed after the way back")
            << "receiver" << -1 << -1 << false << qint64(4321) << false;
        QTest::newRow("hidden receiver the device changed after the way back, by keys")
            << "receiver" << -1 << -1 << true << qint64(4321) << false;
        QTest::newRow("hidden Quenor number the device changed after the way back")
            << "quenor" << -1 << -1 << false << qint64(79035550000LL) << false;
        QTest::newRow("hidden Quenor number the device changed after the way back, by keys")
            << "quenor" << -1 << -1 << true << qint64(79035550000LL) << false;
        QTest::newRow("test kind the device changed after the way back")
            << "test kind" << -1 << -1 << false << qint64(1) << false;
        // The user's own edit before the picks stays his.
        QTest::newRow("the user's test kind, the device's changed after the way back, by keys")
            << "test kind" << 2 << -1 << true << qint64(1) << false;
        // A phone call with the network byte unset, another phone type picked over it.
        QTest::newRow("hidden network byte unset")
            << "network" << -1 << -1 << false << qint64(-1) << false;
        QTest::newRow("hidden network byte unset, by keys")
            << "network" << -1 << -1 << true << qint64(-1) << false;
        QTest::newRow("hidden network byte the device changed")
            << "network" << -1 << 3 << false << qint64(-1) << false;
        // The Quenor number the passed pick took from the linked user, or the phone the user
        // passed in the user list brought, with a record of the channel between the picks.
        QTest::newRow("hidden Quenor number, a record between the picks")
            << "quenor" << -1 << -1 << false << qint64(79035550000LL) << true;
        QTest::newRow("hidden Quenor number, a record between the picks, by keys")
            << "quenor" << -1 << -1 << true << qint64(79035550000LL) << true;
        QTest::newRow("hidden receiver, a record between the picks, by keys")
            << "receiver" << -1 << -1 << true << qint64(4321) << true;
        QTest::newRow("passed user's phone the device changed after the way back")
            << "user" << -1 << -1 << false << qint64(79035550000LL) << false;
        QTest::newRow("passed user's phone, a record between the picks")
            << "user" << -1 << -1 << false << qint64(79035550000LL) << true;
        QTest::newRow("passed user's phone, a record between the picks, by keys")
            << "user" << -1 << -1 << true << qint64(79035550000LL) << true;
    }

    void valueSetAsideFollowsTheDevice()
    {
        QFETCH(QString, value);
        QFETCH(int, users);
        QFETCH(int, moved);
        QFETCH(bool, byKeys);
        QFETCH(qint64, after);
        QFETCH(bool, recordBetween);
        ModalRecorder boxes;
        Session session;
        const bool timeout = value == QLatin1String("timeout");
        const bool receiver = value == QLatin1String("receiver");
        const bool linkByte = value == QLatin1String("network");
        const bool quenor = value == QLatin1String("quenor");
        const bool testKindValue = value == QLatin1String("test kind");
        const bool userPicked = value == QLatin1String("user");
        if (receiver || linkByte || quenor || userPicked) {
            // A phone call whose record still holds the receiver it sent to, shown afresh: the
            // form offers a receiver's defaults.
            s_ExtMemDataGSMDirection start;
            const QByteArray bytes = session.device().record(0x31, 0);
            QCOMPARE(bytes.size(), int(sizeof(start)));
            std::memcpy(&start, bytes.constData(), sizeof(start));
            s_channelGSMsett &call = start.settings.channels[0];
            QVERIFY(sendsToReceiver(call.type));
            QVERIFY(ChannelSettings(&call).hasReceiverAddress());
            call.type = ChannelCall;
            call.call.phone = 79001234567ULL;
            call.test.testType = 0;
            if (linkByte)
                call.dc09.linkChannel = 0;
            // Linked to the owner, with no Quenor number: Quenor SMS picked takes the owner's.
            if (quenor || userPicked)
                call.channelUserId = 0;
            DirectionSettings::seal(start);
            session.device().setRecord(0x31, 0, SimDirections::bytesOf(start));
        }
        QVERIFY(session.openDirection(0));
        ChannelSettingsWidget *main = session.form()->channelForm(0);
        auto *network = main->findChild<QComboBox *>("cbNetworkConnectionChannel");
        auto *type = main->findChild<QComboBox *>("cbType");
        auto *answer = main->findChild<QSpinBox *>("sbDC09AnswerTimeout");
        auto *testKind = main->findChild<QComboBox *>("cbTestType");
        auto *port = main->findChild<QSpinBox *>("sbDC09ServerPort");
        auto *userList = main->findChild<QComboBox *>("cbUserList");
        auto *callNumber = main->findChild<QLineEdit *>("lePhoneCallPhoneNumber");
        const auto pick = [byKeys](QComboBox *list, int row) { pickRow(list, row, byKeys); };
        const auto pickType = [type, &pick](int row) { pick(type, row); };
        // The device's start: its receiver over Ethernet with a 10 s answer timeout, or a phone
        // call tested by SMS where the receiver was.
        s_ExtMemDataGSMDirection device = session.held(0);
        s_channelGSMsett &channel = device.settings.channels[0];
        const int firstLink = int(channel.dc09.linkChannel) - network->currentIndex();
        if (timeout || testKindValue) {
            if (timeout) {
                channel.dc09.linkChannel = quint8(firstLink + 1);
                channel.dc09.answerTimeout = 10;
            } else {
                channel.type = ChannelCall;
                channel.call.phone = 79001234567ULL;
                channel.test.testType = 0;
            }
            const QByteArray sent = session.deviceSends(0, device);
            QTRY_COMPARE_WITH_TIMEOUT(SimDirections::bytesOf(session.held(0)), sent, DeviceTimeout);
        }
        QTRY_COMPARE_WITH_TIMEOUT(type->currentIndex(), int(channel.type), DeviceTimeout);
        if (users >= 0 && (timeout || testKindValue)) {
            if (timeout)
                answer->setValue(users);
            else
                testKind->setCurrentIndex(users);
            QCoreApplication::processEvents();
        }
        // The choice: a slow link, a receiver, or another phone type.
        const int chosen = linkByte ? int(ChannelUserSms)
                           : quenor ? int(ChannelQuenorSms)
                                    : int(ChannelDc09);
        // A user with a phone, picked over the owner the call is linked to.
        const int otherUser = userList->findData(1);
        if (timeout)
            network->setCurrentIndex(2);
        else if (userPicked)
            pick(userList, otherUser);
        else
            pickType(chosen);
        QCOMPARE(type->currentIndex(), userPicked ? int(ChannelCall) : chosen);
        if (userPicked)
            QCOMPARE(userList->currentIndex(), otherUser);
        if (users >= 0 && receiver) {
            port->setValue(users);
            QCoreApplication::processEvents();
        }
        quint8 &kept = timeout    ? channel.dc09.answerTimeout
                       : linkByte ? channel.dc09.linkChannel
                                  : channel.test.testType;
        if (moved > 0 && receiver)
            channel.dc09.port = quint16(moved);
        else if (moved > 0)
            kept = quint8(moved);
        if (moved == 0) {
            QVERIFY(session.deviceResends(0));
            QCoreApplication::processEvents();
        } else if (moved > 0) {
            const QByteArray sent = session.deviceSends(0, device);
            QTRY_COMPARE_WITH_TIMEOUT(SimDirections::bytesOf(session.held(0)), sent, DeviceTimeout);
            QCoreApplication::processEvents();
        }
        if (recordBetween) {
            channel.call.phone = 79007654321ULL;
            const QByteArray sent = session.deviceSends(0, device);
            QTRY_COMPARE_WITH_TIMEOUT(SimDirections::bytesOf(session.held(0)), sent, DeviceTimeout);
            QCoreApplication::processEvents();
        }
        // Taken back.
        if (timeout)
            network->setCurrentIndex(1);
        else if (userPicked)
            pick(userList, userList->count() - 1);
        else
            pickType(ChannelCall);
        if (timeout || testKindValue)
            QCOMPARE(timeout ? answer->value() : testKind->currentIndex(),
                     users >= 0 ? users : int(kept));
        QCOMPARE(type->currentIndex(), timeout ? int(ChannelDc09) : int(ChannelCall));
        // The call number shown is the device's, as Save writes it.
        if (!timeout)
            QCOMPARE(callNumber->text(), ChannelSettings::phoneText(channel.call.phone));
        if (after >= 0) {
            if (receiver)
                channel.dc09.port = quint16(after);
            else if (quenor)
                channel.quenor.phone = quint64(after);
            else if (userPicked)
                channel.call.phone = quint64(after);
            else
                kept = quint8(after);
            const QByteArray sent = session.deviceSends(0, device);
            QTRY_COMPARE_WITH_TIMEOUT(SimDirections::bytesOf(session.held(0)), sent, DeviceTimeout);
            QCoreApplication::processEvents();
        }

        session.pressSave();
        QTRY_VERIFY_WITH_TIMEOUT(!session.lastWrite().isEmpty(), DeviceTimeout);
        if (receiver && users >= 0)
            channel.dc09.port = quint16(users);
        else if ((timeout || testKindValue) && users >= 0)
            kept = quint8(users);
        else if (userPicked)
            channel.channelUserId = 255; // "None", picked last
        DirectionSettings::seal(device);
        QCOMPARE(hexOf(session.lastWritten()), hexOf(device));
        QVERIFY2(boxes.seen.isEmpty(), qPrintable(boxes.seen.value(0).text));
    }

    // The device changes the receivers of a direction other than the one shown, or the form's
    // channels trade one: the four the device holds are counted as they are now, so the shown
    // form offers a receiver only while one is free, and Save never writes a fifth.
    void receiversFollowAnotherDirection_data()
    {
        // "added": direction 2 gets its receiver back, all four held; "freed": it gives its
        // receiver up ("no address": reserve 1 then takes it, and Save finds no address given);
        // "taken back": reserve 1 takes the free receiver, unsaved, and the device
        // gives it to direction 2 again; "reserve 2": the main channel frees its receiver,
        // reserve 2 takes it, and the main channel is set to DC-09 again; "reserve back": in
        // direction 9 the main channel goes off, taking its SurGard reserve with it, and is
        // set to a receiver, the one the reserve freed.
        QTest::addColumn<QString>("change");
        QTest::newRow("a receiver added, all four held") << "added";
        QTest::newRow("a receiver freed") << "freed";
        // The direction shown turns its receiver into a phone call: the form offers it at once.
        QTest::newRow("a receiver freed in the direction shown") << "freed here";
        QTest::newRow("a receiver freed, reserve 1 takes it with no address") << "no address";
        QTest::newRow("a receiver taken back while reserve 1 holds it") << "taken back";
        QTest::newRow("reserve 2 takes the receiver the main channel freed") << "reserve 2";
        QTest::newRow("a reserve back on finds its receiver taken") << "reserve back";
        // Reserve 2 holds the receiver behind reserve 1 held off; the main channel turned off
        // frees it and takes it itself: reserve 2, kept off, stays off and is written so.
        QTest::newRow("the main channel takes the receiver of reserve 2 behind reserve 1 off")
            << "behind reserve 1 off";
    }

    void receiversFollowAnotherDirection()
    {
        QFETCH(QString, change);
        ModalRecorder boxes;
        Session session;
        // Direction 2 holds a SurGard receiver; where one is added, the device starts without.
        s_ExtMemDataGSMDirection withReceiver;
        std::memset(&withReceiver, 0, sizeof(withReceiver));
        const QByteArray heldBytes = session.device().record(0x31, 1);
        std::memcpy(&withReceiver, heldBytes.constData(),
                    qMin(int(sizeof(withReceiver)), heldBytes.size()));
        QCOMPARE(int(withReceiver.settings.channels[0].type), int(ChannelSurGard));
        s_ExtMemDataGSMDirection without = withReceiver;
        without.settings.channels[0].type = ChannelDisabled;
        const bool startsFree =
            change == QLatin1String("added") || change == QLatin1String("taken back");
        if (startsFree) {
            DirectionSettings::seal(without);
            session.device().setRecord(0x31, 1, SimDirections::bytesOf(without));
        }
        QVERIFY(session.openDirection(0));
        DirectionSettingsWidget *form = session.form();
        ChannelSettingsWidget *reserve = form->channelForm(1);
        QCOMPARE(reserve->isTypeRowEnabled(ChannelDc09), startsFree);
        // A channel's type picked by keyboard, as far as the rows offered let it go.
        auto pick = [form](int channel, int row) {
            form->findChild<QTabWidget *>("twSettings")->setCurrentIndex(channel);
            auto *box = form->channelForm(channel)->findChild<QComboBox *>("cbType");
            box->setFocus();
            const Qt::Key key = box->currentIndex() < row ? Qt::Key_Down : Qt::Key_Up;
            for (int i = 0; i < 7 && box->currentIndex() != row; ++i)
                QTest::keyClick(box, key);
            QCoreApplication::processEvents();
            return box->currentIndex();
        };

        if (change == QLatin1String("added") || change == QLatin1String("freed")) {
            const bool added = change == QLatin1String("added");
            const QByteArray sent = session.deviceSends(1, added ? withReceiver : without);
            QTRY_COMPARE_WITH_TIMEOUT(SimDirections::bytesOf(session.held(1)), sent, DeviceTimeout);
            QCOMPARE(reserve->isTypeRowEnabled(ChannelDc09), !added);
            QCOMPARE(reserve->isTypeRowEnabled(ChannelSurGard), !added);
            QCOMPARE(session.overmind()->hasFreeIpChannel(), !added);
            QVERIFY2(boxes.seen.isEmpty(), qPrintable(boxes.seen.value(0).text));
            return;
        }
        if (change == QLatin1String("freed here")) {
            s_ExtMemDataGSMDirection shown = session.held(0);
            shown.settings.channels[0].type = ChannelCall;
            shown.settings.channels[0].call.phone = 79001234567ULL;
            const QByteArray sent = session.deviceSends(0, shown);
            QTRY_COMPARE_WITH_TIMEOUT(SimDirections::bytesOf(session.held(0)), sent, DeviceTimeout);
            QCOMPARE(form->channelForm(0)->typeIndex(), int(ChannelCall));
            for (int channel = 0; channel < 2; ++channel)
                QVERIFY(ipRowsEnabled(form, channel));
            QVERIFY(session.overmind()->hasFreeIpChannel());
            QVERIFY2(boxes.seen.isEmpty(), qPrintable(boxes.seen.value(0).text));
            return;
        }
        if (change == QLatin1String("reserve back")) {
            session.pressRow(8);
            QCOMPARE(session.page()->currentRow(), 8);
            QCOMPARE(reserve->typeIndex(), int(ChannelSurGard));
            auto *type = form->channelForm(0)->findChild<QComboBox *>("cbType");
            type->setFocus();
            QTest::keyClick(type, Qt::Key_Home);
            QCOMPARE(reserve->typeIndex(), int(ChannelDisabled));
            QTest::keyClick(type, Qt::Key_End);
            const int taken = type->currentIndex();
            QVERIFY(taken == ChannelDc09 || taken == ChannelSurGard);
            // The reserve's receiver is the main channel's now: the reserve stays off.
            QCOMPARE(reserve->typeIndex(), int(ChannelDisabled));
            auto *address = form->channelForm(0)->findChild<QLineEdit *>("leDC09ServerAddress");
            address->setFocus();
            address->selectAll();
            QTest::keyClicks(address, QStringLiteral("10.0.0.9"));
            session.pressSave();
            QTRY_VERIFY_WITH_TIMEOUT(!session.lastWrite().isEmpty(), DeviceTimeout);
            QCOMPARE(int(session.lastWritten().settings.channels[0].type), taken);
            QCOMPARE(int(session.lastWritten().settings.channels[1].type), int(ChannelDisabled));
            QVERIFY2(boxes.seen.isEmpty(), qPrintable(boxes.seen.value(0).text));
            return;
        }
        if (change == QLatin1String("behind reserve 1 off")) {
            s_ExtMemDataGSMDirection held = session.held(0);
            s_channelGSMsett *channels = held.settings.channels;
            QVERIFY(sendsToReceiver(channels[0].type));
            channels[2] = channels[0];
            channels[0].type = ChannelCall;
            channels[0].call.phone = 79001234567ULL;
            channels[0].call.dialAttempts = 3;
            channels[0].test.testType = 0;
            channels[1].type = ChannelDisabled;
            const QByteArray sent = session.deviceSends(0, held);
            QTRY_COMPARE_WITH_TIMEOUT(SimDirections::bytesOf(session.held(0)), sent, DeviceTimeout);
            QCoreApplication::processEvents();
            QVERIFY(!ipRowsEnabled(form, 0));
            QCOMPARE(pick(0, ChannelDisabled), int(ChannelDisabled));
            QVERIFY(ipRowsEnabled(form, 0));
            // An edit between ends the run of picks: the next pick is one of its own.
            auto *name = session.find<QLineEdit>("leDirName");
            name->setFocus();
            QTest::keyClick(name, Qt::Key_X);
            QTest::keyClick(name, Qt::Key_Backspace);
            // Picked at once: by keys, the rows passed on the way give reserve 2 its receiver
            // back first.
            const int taken = channels[2].type;
            pickRow(form->channelForm(0)->findChild<QComboBox *>("cbType"), taken, false);
            QCOMPARE(form->channelForm(2)->typeIndex(), int(ChannelDisabled));
            QVERIFY(!session.overmind()->hasFreeIpChannel());
            QVERIFY(session.overmind()->directionSettings()->hasChangesToSave());
            session.pressSave();
            QTRY_VERIFY_WITH_TIMEOUT(!session.lastWrite().isEmpty(), DeviceTimeout);
            const s_ExtMemDataGSMDirection written = session.lastWritten();
            QCOMPARE(int(written.settings.channels[0].type), taken);
            QCOMPARE(int(written.settings.channels[1].type), int(ChannelDisabled));
            QCOMPARE(int(written.settings.channels[2].type), int(ChannelDisabled));
            QVERIFY2(boxes.seen.isEmpty(), qPrintable(boxes.seen.value(0).text));
            return;
        }
        if (change == QLatin1String("no address")) {
            const QByteArray sent = session.deviceSends(1, without);
            QTRY_COMPARE_WITH_TIMEOUT(SimDirections::bytesOf(session.held(1)), sent, DeviceTimeout);
            QCOMPARE(pick(1, ChannelDc09), int(ChannelDc09));
            session.pressSave();
            QTRY_COMPARE_WITH_TIMEOUT(boxes.count("warning"), 1, DeviceTimeout);
            QCOMPARE(boxes.seen.first().text,
                     QCoreApplication::translate("DirectionSettingsWidget", "%1 (Reserve %2)")
                         .arg(QCoreApplication::translate("ChannelSettingsWidget",
                                                          "The receiver's address is empty."))
                         .arg(1));
            QVERIFY(session.settle());
            QCOMPARE(session.lastWrite(), QByteArray());
            return;
        }
        if (change == QLatin1String("taken back")) {
            QCOMPARE(pick(1, ChannelDc09), int(ChannelDc09));
            const QByteArray sent = session.deviceSends(1, withReceiver);
            QTRY_COMPARE_WITH_TIMEOUT(SimDirections::bytesOf(session.held(1)), sent, DeviceTimeout);
            QCOMPARE(reserve->typeIndex(), int(ChannelDc09));
        } else {
            QCOMPARE(pick(0, ChannelCall), int(ChannelCall));
            QVERIFY(ipRowsEnabled(form, 2));
            QCOMPARE(pick(2, ChannelDc09), int(ChannelDc09));
            // All four taken again: the main channel no longer offers one.
            QVERIFY(!ipRowsEnabled(form, 0));
            // Whatever the rows offered, the write itself keeps to four.
            form->channelForm(0)->findChild<QComboBox *>("cbType")->setCurrentIndex(ChannelDc09);
        }
        session.pressSave();
        QTRY_COMPARE_WITH_TIMEOUT(boxes.count("warning"), 1, DeviceTimeout);
        QCOMPARE(boxes.seen.first().text,
                 QCoreApplication::translate(
                     "DirectionSettingsWidget",
                     "All directions together can send to four receivers (DC-09 or SurGard "
                     "channels) at most; these settings would make %1.\nSettings \"%2\" cannot be "
                     "saved.")
                     .arg(5)
                     .arg(session.overmind()->directionSettings()->currentName()));
        QVERIFY(session.settle());
        QCOMPARE(session.lastWrite(), QByteArray());
        QCOMPARE(boxes.seen.size(), 1);
    }

    // An edit of any one field the form shows is a change: picking another direction asks,
    // and Yes writes the edit.
    void leavingAsksForEveryEdit_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("answer timeout") << "answerTimeout";
        QTest::newRow("timeout on error") << "timeoutOnError";
        QTest::newRow("output event") << "outputEvent";
        QTest::newRow("receiver port, as before") << "port";
        // The device holds no test kind for the receiver: Yes gives it the receiver's, as Save.
        QTest::newRow("answer timeout, receiver's test kind held as none") << "testKind";
    }

    void leavingAsksForEveryEdit()
    {
        QFETCH(QString, edit);
        ModalRecorder boxes;
        Session session;
        QVERIFY(session.openDirection(0));
        ChannelSettingsWidget *main = session.form()->channelForm(0);
        QWidget *control = nullptr;
        int key = Qt::Key_Up;
        if (edit == QLatin1String("testKind")) {
            s_ExtMemDataGSMDirection held = session.held(0);
            QCOMPARE(int(held.settings.channels[0].type), int(ChannelDc09));
            held.settings.channels[0].test.testType = 0;
            session.deviceSends(0, held);
            QTRY_COMPARE_WITH_TIMEOUT(int(session.held(0).settings.channels[0].test.testType), 0,
                                      DeviceTimeout);
        }
        if (edit == QLatin1String("answerTimeout") || edit == QLatin1String("testKind")) {
            control = main->findChild<QSpinBox *>("sbDC09AnswerTimeout");
        } else if (edit == QLatin1String("timeoutOnError")) {
            control = main->findChild<QAbstractSpinBox *>("teTimeoutOnError");
        } else if (edit == QLatin1String("port")) {
            control = main->findChild<QSpinBox *>("sbDC09ServerPort");
        } else {
            auto *events = session.find<QTreeWidget>("twEvents");
            QTreeWidgetItem *outputs = events->topLevelItem(EventSupportTables::OutputGroup);
            QTreeWidgetItem *shown = nullptr;
            for (int i = 0; i < outputs->childCount() && !shown; ++i)
                if (!outputs->child(i)->isHidden())
                    shown = outputs->child(i);
            QVERIFY(shown);
            events->setCurrentItem(shown);
            control = events;
            key = Qt::Key_Space;
        }
        QVERIFY(control);
        control->setFocus();
        const QByteArray before =
            SimDirections::bytesOf(session.overmind()->directionSettings()->currentRecord());
        QTest::keyClick(control, Qt::Key(key));
        QCoreApplication::processEvents();
        s_ExtMemDataGSMDirection expected =
            session.overmind()->directionSettings()->currentRecord();
        QVERIFY(SimDirections::bytesOf(expected) != before);
        // Yes saves as Save does: the receiver's channel sends the receiver's test.
        expected.settings.channels[0].test.testType = 3;
        DirectionSettings::seal(expected);

        boxes.reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Yes); };
        session.device().clearCommands();
        session.pressRow(1);
        QCOMPARE(boxes.count("question"), 1);
        QCOMPARE(session.page()->currentRow(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!session.lastWrite().isEmpty(), DeviceTimeout);
        QCOMPARE(session.lastWrite().mid(1, 2), QByteArray::fromHex("0000"));
        QCOMPARE(hexOf(session.lastWritten()), hexOf(expected));
    }

    // The direction the table highlights is the one the form edits, however the mouse moves
    // between its press and its release; a box on leaving names the direction edited.
    void highlightIsTheEditedDirection_data()
    {
        QTest::addColumn<QString>("edit"); // of the shown direction first: "port", or "name",
                                           // another direction's name typed
        QTest::addColumn<bool>("locked");  // the settings locked after the edit
        QTest::addColumn<int>("answer");   // to the question on leaving
        QTest::addColumn<int>("pressed");  // the row pressed
        QTest::addColumn<int>("released"); // the row the button is released over
        QTest::addColumn<bool>("control"); // Ctrl held at the press
        QTest::addColumn<int>("edited");   // the direction then in the form
        QTest::newRow("pressed on 1, released on 2") << "" << false << 0 << 1 << 2 << false << 1;
        QTest::newRow("pressed on 2, released on 0") << "" << false << 0 << 2 << 0 << false << 2;
        QTest::newRow("changed, Cancel, released on 2")
            << "port" << false << int(QMessageBox::Cancel) << 1 << 2 << false << 0;
        QTest::newRow("changed, No, released on 2")
            << "port" << false << int(QMessageBox::No) << 1 << 2 << false << 1;
        QTest::newRow("Ctrl and press on the shown direction")
            << "" << false << 0 << 0 << 0 << true << 0;
        QTest::newRow("changed, the settings locked, Cancel")
            << "port" << true << int(QMessageBox::Cancel) << 1 << 1 << false << 0;
        QTest::newRow("changed, the settings locked, No")
            << "port" << true << int(QMessageBox::No) << 1 << 1 << false << 1;
        QTest::newRow("another direction's name typed")
            << "name" << false << 0 << 1 << 1 << false << 0;
    }

    void highlightIsTheEditedDirection()
    {
        QFETCH(QString, edit);
        QFETCH(bool, locked);
        QFETCH(int, answer);
        QFETCH(int, pressed);
        QFETCH(int, released);
        QFETCH(bool, control);
        QFETCH(int, edited);
        ModalRecorder boxes;
        boxes.reply = [answer](const ModalAnswerer::Request &) { return answer; };
        Session session;
        QVERIFY(session.openDirection(0));
        DirectionSettings *settings = session.overmind()->directionSettings();
        const QString name = settings->directionName(0);
        if (edit == QLatin1String("port")) {
            auto *port = session.form()->channelForm(0)->findChild<QSpinBox *>("sbDC09ServerPort");
            port->setValue(port->value() + 1);
            QCoreApplication::processEvents();
        } else if (edit == QLatin1String("name")) {
            auto *field = session.find<QLineEdit>("leDirName");
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, settings->directionName(1));
        }
        if (locked)
            session.overmind()->setSettingsLocked(true);
        QTableWidget *table = session.page()->table();
        QWidget *viewport = table->viewport();
        auto centre = [table](int row) {
            return table->visualRect(table->model()->index(row, 0)).center();
        };
        const Qt::KeyboardModifiers modifiers = control ? Qt::ControlModifier : Qt::NoModifier;
        QTest::mousePress(viewport, Qt::LeftButton, modifiers, centre(pressed));
        // The button held while the mouse travels from the press to the release.
        const int step = pressed <= released ? 1 : -1;
        for (int row = pressed; row != released + step; row += step) {
            QMouseEvent move(QEvent::MouseMove, centre(row), viewport->mapToGlobal(centre(row)),
                             Qt::NoButton, Qt::LeftButton, modifiers);
            QApplication::sendEvent(viewport, &move);
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, modifiers, centre(released));
        QCoreApplication::processEvents();

        QCOMPARE(session.page()->currentRow(), edited);
        QCOMPARE(int(settings->currentIndex()), edited);
        QCOMPARE(session.find<QLineEdit>("leDirName")->text(), settings->directionName(edited));
        // Asked exactly when edited; while locked the edit cannot be saved, only given up.
        QCOMPARE(boxes.seen.size(), edit.isEmpty() ? 0 : 1);
        if (!edit.isEmpty()) {
            QVERIFY2(boxes.seen.first().text.contains(QLatin1Char('"') + name + QLatin1Char('"')),
                     qPrintable(boxes.seen.first().text));
            QCOMPARE(bool(boxes.seen.first().standardButtons & QMessageBox::Yes),
                     edit == QLatin1String("port") && !locked);
        }
        QCOMPARE(table->currentRow(), edited);
        const QModelIndexList selected = table->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first().row(), edited);
    }

    // The hidden key is replaced by exactly what the user types or pastes over it.
    void hiddenKeyTakesTheTypedKey_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("typed");
        const QString key = QStringLiteral("00112233445566778899aabbccddeeff");
        QTest::newRow("typed over the whole key selected") << "selectAll" << key;
        QTest::newRow("typed over a part selected") << "selectPart" << key;
        QTest::newRow("typed at the end") << "end" << key;
        QTest::newRow("typed after Backspace") << "backspace" << key;
        QTest::newRow("pasted over the whole key selected") << "paste" << key;
        QTest::newRow("pasted from the context menu") << "menuPaste" << key;
        QTest::newRow("typed with colons, upper case")
            << "selectAll" << QStringLiteral("A1:B2:C3:D4:E5:F6:07:18:29:3A:4B");
        const QString colons = QStringLiteral("3F:9A:0C:7E:52:D1:B8:46:A0:E7:C3:91:5D:2F:84:B6");
        QTest::newRow("a whole key pasted with colons") << "paste" << colons;
        QTest::newRow("a whole key typed with colons") << "selectAll" << colons;
        QTest::newRow("typed, hidden again, typed over again") << "twice" << key;
        QTest::newRow("a short key") << "selectAll" << QStringLiteral("1f");
        QTest::newRow("an odd count of digits") << "selectAll" << key.left(31);
        QTest::newRow("three digits") << "selectAll" << QStringLiteral("abc");
        QTest::newRow("the direction arrives while the key is typed") << "recordMidway" << key;
    }

    void hiddenKeyTakesTheTypedKey()
    {
        QFETCH(QString, how);
        QFETCH(QString, typed);
        ModalRecorder boxes;
        Session session;
        QVERIFY(session.openDirection(0));
        ChannelSettingsWidget *main = session.form()->channelForm(0);
        auto *key = main->findChild<QLineEdit *>("leDC09EncryptionKey");
        QCOMPARE(key->echoMode(), QLineEdit::Password);
        key->setFocus();
        auto typeOver = [&key, &typed](const QString &how) {
            if (how == QLatin1String("selectPart")) {
                key->setSelection(2, 6);
            } else if (how == QLatin1String("end")) {
                QTest::keyClick(key, Qt::Key_End);
            } else if (how == QLatin1String("backspace")) {
                QTest::keyClick(key, Qt::Key_End);
                QTest::keyClick(key, Qt::Key_Backspace);
            } else {
                key->selectAll();
            }
            if (how == QLatin1String("paste")) {
                QGuiApplication::clipboard()->setText(typed);
                QTest::keyClick(key, Qt::Key_V, Qt::ControlModifier);
            } else if (how == QLatin1String("menuPaste")) {
                QGuiApplication::clipboard()->setText(typed);
                const QPoint at = key->rect().center();
                QContextMenuEvent menu(QContextMenuEvent::Mouse, at, key->mapToGlobal(at));
                QApplication::sendEvent(key, &menu);
                QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
                auto *shown = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                const QString paste =
                    QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
                for (QAction *action : shown->actions())
                    if (action->text().endsWith(paste))
                        action->trigger();
                shown->close();
            } else {
                QTest::keyClicks(key, typed);
            }
        };
        if (how == QLatin1String("twice")) {
            typeOver(QStringLiteral("selectAll"));
            QTest::keyClick(key, Qt::Key_Return);
            QCOMPARE(key->echoMode(), QLineEdit::Password);
            typeOver(QStringLiteral("selectAll"));
        } else if (how == QLatin1String("recordMidway")) {
            key->selectAll();
            QTest::keyClicks(key, typed.left(10));
            QCoreApplication::processEvents();
            QVERIFY(session.deviceResends(0));
            QCOMPARE(key->text(), typed.left(10));
            QTest::keyClicks(key, typed.mid(10));
        } else {
            typeOver(how);
        }
        QCOMPARE(key->text(), typed);
        // The digits from the first, two to a byte, as they stand on screen.
        QString digits = typed;
        digits.remove(QLatin1Char(':'));
        if (digits.size() % 2)
            digits.append(QLatin1Char('0'));
        QByteArray bytes = QByteArray::fromHex(digits.toLatin1());
        bytes.append(QByteArray(16 - bytes.size(), '\0'));
        ChannelSettings *channel = session.overmind()->directionSettings()->channel(0);
        QCOMPARE(channel->encryptionKey().toHex(), bytes.toHex());

        session.pressSave();
        QTRY_VERIFY_WITH_TIMEOUT(!session.lastWrite().isEmpty(), DeviceTimeout);
        const s_ExtMemDataGSMDirection written = session.lastWritten();
        QCOMPARE(
            QByteArray(reinterpret_cast<const char *>(written.settings.channels[0].dc09.key), 16)
                .toHex(),
            bytes.toHex());
    }

    // A line copied with its end and pasted over a field: the field takes no line end, and
    // Save writes the value the field shows (the device's own where the paste was refused).
    void pastedLineEndIsNotTaken_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("pasted");
        // Sent by the device before the paste; empty for the record as it is.
        QTest::addColumn<QString>("deviceName");
        // Keys in the field before the paste (see pressKeys).
        QTest::addColumn<QStringList>("keys");
        const QString key = QStringLiteral("00112233445566778899aabbccddeeff");
        const QString quoted = QStringLiteral("Пульт \"А\"");
        QTest::newRow("name, line end")
            << "leDirName" << QStringLiteral("Пульт 2\n") << QString() << QStringList();
        QTest::newRow("name, CR LF")
            << "leDirName" << QStringLiteral("Пульт 2\r\n") << QString() << QStringList();
        // A sign the field does not list, written by another tool: the field shows it, yet
        // takes no line end over it.
        QTest::newRow("name with a quote, line end")
            << "leDirName" << QStringLiteral("Пульт 2\n") << quoted << QStringList();
        QTest::newRow("name with a quote, CR LF")
            << "leDirName" << QStringLiteral("Пульт 2\r\n") << quoted << QStringList();
        QTest::newRow("name with a quote, the quote kept and a line end")
            << "leDirName" << QStringLiteral("Пульт \"Б\"\n") << quoted << QStringList();
        // Undo and redo bring back a text the field took from the user: it goes on refusing.
        QTest::newRow("name with a quote, edited, replaced and undone, line end")
            << "leDirName" << QStringLiteral("Пульт 2\n") << quoted
            << QStringList{"<End>", " 2", "^A", "B", "^Z"};
        QTest::newRow("name with a quote, edited, replaced and undone, CR LF")
            << "leDirName" << QStringLiteral("Пульт 2\r\n") << quoted
            << QStringList{"<End>", " 2", "^A", "B", "^Z"};
        QTest::newRow("name with a quote, edited twice, replaced, undone twice and redone")
            << "leDirName" << QStringLiteral("Пульт 2\n") << quoted
            << QStringList{"<End>", " 2", "<Home>", "X", "^A", "B", "^Z", "^Z", "^Y"};
        // A removal redone, then undone or an edit refused: the field shows a text it had,
        // never one with a NUL sign in it, and the paste after it is checked.
        const QString listed = QStringLiteral("Пульт А");
        const QStringList wordRedone{"^<BS>", "^Z", "^Y", "<BS>", "^Z"};
        const QStringList cutRedone{"<End>", "<S-Left>", "^X", "^Z", "^Y", "^V"};
        QTest::newRow("name, a word deleted, undone, redone, a sign deleted and undone")
            << "leDirName" << QStringLiteral("Пульт 2\n") << listed << wordRedone;
        QTest::newRow(
            "name with a quote, a word deleted, undone, redone, a sign deleted and undone")
            << "leDirName" << QStringLiteral("Пульт 2\n") << quoted << wordRedone;
        QTest::newRow("name, its last sign cut, undone, redone, a line pasted")
            << "leDirName" << QStringLiteral("Пульт 2\n") << listed << cutRedone;
        QTest::newRow("name with a quote, its last sign cut, undone, redone, a line pasted")
            << "leDirName" << QStringLiteral("Пульт 2\n") << quoted << cutRedone;
        QTest::newRow("name, its last sign cut, undone and redone from the menu, a line pasted")
            << "leDirName" << QStringLiteral("Пульт 2\n") << listed
            << QStringList{"<End>", "<S-Left>", "^X", "menu:Undo", "menu:Redo", "^V"};
        QTest::newRow("port, line end") << "sbDC09ServerPort"
                                        << "4000\n"
                                        << QString() << QStringList();
        QTest::newRow("port, CR LF") << "sbDC09ServerPort"
                                     << "4000\r\n"
                                     << QString() << QStringList();
        QTest::newRow("answer timeout, line end") << "sbDC09AnswerTimeout"
                                                  << "45\n"
                                                  << QString() << QStringList();
        QTest::newRow("key, line end")
            << "leDC09EncryptionKey" << key + QLatin1Char('\n') << QString() << QStringList();
        QTest::newRow("address, line end") << "leDC09ServerAddress"
                                           << "10.0.0.1\n"
                                           << QString() << QStringList();
    }

    // Keys as a user gives them, one a step: "^A" select all, "^Z" undo, "^Y" redo, "^X" cut,
    // "^V" paste `pasted`, "^<BS>" delete a word, "<BS>", "<S-Left>", "<End>", "<Home>",
    // "menu:Undo" and "menu:Redo" from the field's own menu; anything else is typed.
    static void pressKeys(QWidget *control, const QStringList &keys, const QString &pasted)
    {
        static const QHash<QString, QPair<int, Qt::KeyboardModifiers>> named{
            {"^X", {Qt::Key_X, Qt::ControlModifier}},
            {"^<BS>", {Qt::Key_Backspace, Qt::ControlModifier}},
            {"<BS>", {Qt::Key_Backspace, Qt::NoModifier}},
            {"<S-Left>", {Qt::Key_Left, Qt::ShiftModifier}}};
        for (const QString &step : keys) {
            if (named.contains(step)) {
                QTest::keyClick(control, Qt::Key(named.value(step).first),
                                named.value(step).second);
            } else if (step.startsWith(QLatin1String("menu:"))) {
                chooseFromMenu(control, step == QLatin1String("menu:Undo") ? QKeySequence::Undo
                                                                           : QKeySequence::Redo);
            } else if (step == QLatin1String("^V")) {
                QGuiApplication::clipboard()->setText(pasted);
                QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
            } else if (step == QLatin1String("^A"))
                QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
            else if (step == QLatin1String("^Z"))
                QTest::keyClick(control, Qt::Key_Z, Qt::ControlModifier);
            else if (step == QLatin1String("^Y"))
                QTest::keyClick(control, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            else if (step == QLatin1String("<End>"))
                QTest::keyClick(control, Qt::Key_End);
            else if (step == QLatin1String("<Home>"))
                QTest::keyClick(control, Qt::Key_Home);
            else
                QTest::keyClicks(control, step);
        }
    }

    // The entry of the field's own menu named with the key that does the same.
    static void chooseFromMenu(QWidget *control, QKeySequence::StandardKey entry)
    {
        const QPoint at = control->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, control->mapToGlobal(at));
        QApplication::sendEvent(control, &event);
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        const QString key = QKeySequence(entry).toString(QKeySequence::NativeText);
        for (QAction *action : menu->actions())
            if (action->text().endsWith(key))
                action->trigger();
        menu->close();
    }

    void pastedLineEndIsNotTaken()
    {
        QFETCH(QString, field);
        QFETCH(QString, pasted);
        QFETCH(QString, deviceName);
        QFETCH(QStringList, keys);
        ModalRecorder boxes;
        Session session;
        QVERIFY(session.openDirection(0));
        if (!deviceName.isEmpty()) {
            s_ExtMemDataGSMDirection named = session.held(0);
            DirectionSettings::putName(named, deviceName);
            session.deviceSends(0, named);
            auto *name = session.form()->findChild<QLineEdit *>(QStringLiteral("leDirName"));
            QVERIFY(name);
            QTRY_COMPARE_WITH_TIMEOUT(name->text(), deviceName, DeviceTimeout);
        }
        QWidget *owner = field == QLatin1String("leDirName")
                             ? static_cast<QWidget *>(session.form())
                             : session.form()->channelForm(0);
        auto *control = owner->findChild<QWidget *>(field);
        QVERIFY(control && control->isVisible());
        auto *spin = qobject_cast<QSpinBox *>(control);
        auto *line = spin ? nullptr : qobject_cast<QLineEdit *>(control);
        QVERIFY(spin || line);
        control->setFocus();
        pressKeys(control, keys, pasted);
        spin ? spin->selectAll() : line->selectAll();
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(control, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(control, Qt::Key_Tab);
        const QString shown = spin ? spin->text() : line->text();
        const bool controlSign =
            std::any_of(shown.begin(), shown.end(), [](QChar sign) { return sign < 0x20; });
        QVERIFY2(!controlSign, qPrintable(QStringLiteral("the field shows \"%1\"")
                                              .arg(QString(shown)
                                                       .replace(QChar(0), QLatin1String("\\0"))
                                                       .replace('\n', QLatin1String("\\n")))));

        const auto valueOf = [&field](s_ExtMemDataGSMDirection record) {
            ChannelSettings channel(&record.settings.channels[0]);
            if (field == QLatin1String("leDirName"))
                return DirectionSettings::nameOf(record);
            if (field == QLatin1String("sbDC09ServerPort"))
                return QString::number(channel.port());
            if (field == QLatin1String("sbDC09AnswerTimeout"))
                return QString::number(channel.answerWaitTimeout());
            if (field == QLatin1String("leDC09ServerAddress"))
                return channel.host();
            return QString::fromLatin1(channel.encryptionKey().toHex());
        };
        const s_ExtMemDataGSMDirection held = session.held(0);
        session.pressSave();
        QVERIFY(session.settle());
        // Written, or the device's record kept when nothing was taken.
        const s_ExtMemDataGSMDirection written =
            session.lastWrite().isEmpty() ? held : session.lastWritten();
        if (!session.lastWrite().isEmpty())
            QCOMPARE(session.device().record(0x31, 0), session.lastWrite().mid(3, 1536));
        const bool isKey = field == QLatin1String("leDC09EncryptionKey");
        const QString digits = QString(shown).remove(QLatin1Char(':')).toLower();
        // The key the device holds is not shown: the field shows a key once one is typed.
        QCOMPARE(valueOf(written), !isKey ? shown : digits.size() == 32 ? digits : valueOf(held));
        QVERIFY2(boxes.seen.isEmpty(), qPrintable(boxes.seen.value(0).text));
    }

    // A field typed in two goes, the device sending the direction unchanged between them: the
    // typing goes on where it stood, and the field shows and Save writes what was typed. An
    // address left with an empty part, or none, or numbers no address has, and a phone number too
    // short are not written, on any road to the write: Save, or Yes to the question on leaving
    // (the leave is not taken), whichever receiver the channel sends to.
    void typingGoesOnAcrossARecord_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("typed"); // as the field shows it and Save writes it
        // Why Save refuses: "" none, "unfinished" or "empty" address, "no address", "phone".
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("road"); // "save", or Yes on leaving for another "row", "tab"
        QTest::newRow("answer timeout, a spin box taking its value at Tab")
            << 0 << "sbDC09AnswerTimeout"
            << "4"
            << "5"
            << "45"
            << ""
            << "save";
        QTest::newRow("receiver address between its dots") << 0 << "leDC09ServerAddress"
                                                           << "10.1."
                                                           << "2.3"
                                                           << "10.1.2.3"
                                                           << ""
                                                           << "save";
        QTest::newRow("receiver host name with a leading digit") << 0 << "leDC09ServerAddress"
                                                                 << "3dn"
                                                                 << "ews.ru"
                                                                 << "3dnews.ru"
                                                                 << ""
                                                                 << "save";
        QTest::newRow("receiver address, its last part erased") << 0 << "leDC09ServerAddress"
                                                                << "10.1."
                                                                << "2.3\b"
                                                                << "10.1.2."
                                                                << "unfinished"
                                                                << "save";
        QTest::newRow("receiver address typed with a dot and no last part")
            << 0 << "leDC09ServerAddress"
            << "192.168."
            << "1."
            << "192.168.1."
            << "unfinished"
            << "save";
        QTest::newRow("receiver address, its last three parts erased") << 0 << "leDC09ServerAddress"
                                                                       << "10.1."
                                                                       << "2.3\b\b\b"
                                                                       << "10..."
                                                                       << "unfinished"
                                                                       << "save";
        QTest::newRow("receiver address, its last part erased, another direction, Yes")
            << 0 << "leDC09ServerAddress"
            << "10.1."
            << "2.3\b"
            << "10.1.2."
            << "unfinished"
            << "row";
        QTest::newRow("receiver address, its last part erased, another tab, Yes")
            << 0 << "leDC09ServerAddress"
            << "10.1."
            << "2.3\b"
            << "10.1.2."
            << "unfinished"
            << "tab";
        QTest::newRow("SurGard receiver address, its last part erased")
            << 1 << "leDC09ServerAddress"
            << "10.1."
            << "2.3\b"
            << "10.1.2."
            << "unfinished"
            << "save";
        // A port the field cannot take: the address held is saved, never the port's digits
        // joined to the last part.
        QTest::newRow("receiver address typed with a port") << 0 << "leDC09ServerAddress"
                                                            << "192.168.1.1"
                                                            << ":80"
                                                            << "192.168.10.20"
                                                            << ""
                                                            << "save";
        QTest::newRow("receiver address typed with leading zeros") << 0 << "leDC09ServerAddress"
                                                                   << "192.168.0"
                                                                   << "10.010"
                                                                   << "192.168.10.10"
                                                                   << ""
                                                                   << "save";
        // A host name ends as typed: a label led by a zero keeps it, and a name longer than the
        // field keeps what fits, as their pastes do.
        QTest::newRow("receiver host name with a label led by a zero") << 0 << "leDC09ServerAddress"
                                                                       << "10.0"
                                                                       << "1.alarm.ru"
                                                                       << "10.01.alarm.ru"
                                                                       << ""
                                                                       << "save";
        // Digits taken as parts of an address before the record turn out a host name after it,
        // as they would have without the record.
        QTest::newRow("receiver host name of digits first") << 0 << "leDC09ServerAddress"
                                                            << "300"
                                                            << "dpi.example.ru"
                                                            << "300dpi.example.ru"
                                                            << ""
                                                            << "save";
        QTest::newRow("receiver host name, a label led by a zero before the record")
            << 0 << "leDC09ServerAddress"
            << "10.01"
            << ".alarm.ru"
            << "10.01.alarm.ru"
            << ""
            << "save";
        QTest::newRow("receiver host name, its last label erased") << 0 << "leDC09ServerAddress"
                                                                   << "cms.example.r"
                                                                   << "u\b\b"
                                                                   << "cms.example."
                                                                   << "unfinished"
                                                                   << "save";
        QTest::newRow("receiver host name longer than the field")
            << 0 << "leDC09ServerAddress"
            << "receiver-main"
            << ".alarm-company.example.ru"
            << "receiver-main.alarm-company.exam"
            << ""
            << "save";
        QTest::newRow("receiver address with a number above 255") << 0 << "leDC09ServerAddress"
                                                                  << "999.1.1.1"
                                                                  << ""
                                                                  << "999.1.1.1"
                                                                  << "no address"
                                                                  << "save";
        QTest::newRow("receiver address with a number above 255, another direction, Yes")
            << 0 << "leDC09ServerAddress"
            << "999.1.1.1"
            << ""
            << "999.1.1.1"
            << "no address"
            << "row";
        QTest::newRow("receiver address erased") << 0 << "leDC09ServerAddress"
                                                 << "\b"
                                                 << ""
                                                 << "0.0.0.0"
                                                 << "empty"
                                                 << "save";
        QTest::newRow("SMS phone too short") << 2 << "leUserSMSPhoneNumber"
                                             << "1"
                                             << "2"
                                             << "12"
                                             << "phone"
                                             << "save";
        QTest::newRow("SMS phone too short, another direction, Yes") << 2 << "leUserSMSPhoneNumber"
                                                                     << "1"
                                                                     << "2"
                                                                     << "12"
                                                                     << "phone"
                                                                     << "row";
        QTest::newRow("SMS phone") << 2 << "leUserSMSPhoneNumber"
                                   << "+7903"
                                   << "1112233"
                                   << "+79031112233"
                                   << ""
                                   << "save";
        QTest::newRow("direction name") << 0 << "leDirName"
                                        << "Panel"
                                        << " 2"
                                        << "Panel 2"
                                        << ""
                                        << "save";
    }

    void typingGoesOnAcrossARecord()
    {
        QFETCH(int, direction);
        QFETCH(QString, field);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(QString, road);
        ModalRecorder boxes;
        boxes.reply = [](const ModalAnswerer::Request &request) {
            return request.kind == QLatin1String("question") ? int(QMessageBox::Yes)
                                                             : int(QMessageBox::Ok);
        };
        Session session;
        QVERIFY(session.openDirection(direction));
        QWidget *owner = field == QLatin1String("leDirName")
                             ? static_cast<QWidget *>(session.form())
                             : session.form()->channelForm(0);
        QWidget *control = owner->findChild<QWidget *>(field);
        QVERIFY(control && control->isVisible());
        auto *spin = qobject_cast<QSpinBox *>(control);
        auto *line = qobject_cast<QLineEdit *>(control);
        QVERIFY(spin || line);
        control->setFocus();
        if (spin)
            spin->selectAll();
        else
            line->selectAll();
        QTest::keyClicks(control, first);
        QCoreApplication::processEvents();
        QVERIFY(session.deviceResends(direction));
        QTest::keyClicks(control, second);
        QTest::keyClick(control, Qt::Key_Tab);
        QCOMPARE(spin ? spin->text() : line->text(), typed);

        Ui_MainWindow *ui = session.window()->form();
        if (road == QLatin1String("row")) {
            session.device().clearCommands();
            session.pressRow(direction + 1);
        } else if (road == QLatin1String("tab")) {
            session.device().clearCommands();
            ui->twMain->setCurrentWidget(ui->tabSettings);
        } else {
            session.pressSave();
        }
        if (!refusal.isEmpty()) {
            const QString expected =
                refusal == QLatin1String("unfinished")
                    ? QCoreApplication::translate(
                          "DirectionSettingsWidget",
                          "The receiver's address is not complete: a part of it is empty.")
                : refusal == QLatin1String("empty")
                    ? QCoreApplication::translate("ChannelSettingsWidget",
                                                  "The receiver's address is empty.")
                : refusal == QLatin1String("no address")
                    ? QCoreApplication::translate("ChannelSettingsWidget",
                                                  "The receiver's address %1 is no address: each "
                                                  "of its four numbers is from 0 to 255.")
                          .arg(typed)
                    : QCoreApplication::translate(
                          "ChannelSettingsWidget",
                          "The phone number %1 is wrong: a number has 3 to 15 digits.")
                          .arg(typed);
            QTRY_COMPARE_WITH_TIMEOUT(boxes.count("warning"), 1, DeviceTimeout);
            QVERIFY2(boxes.sawText(expected), qPrintable(boxes.seen.last().text));
            QVERIFY(session.settle());
            QCOMPARE(session.lastWrite(), QByteArray());
            QCOMPARE(boxes.seen.size(), road == QLatin1String("save") ? 1 : 2);
            // The leave refused: the edit stays in the form to be finished.
            QCOMPARE(session.page()->currentRow(), direction);
            QCOMPARE(ui->twMain->currentWidget(), ui->tabChannels);
            QCOMPARE(line->text(), typed);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!session.lastWrite().isEmpty(), DeviceTimeout);
        s_ExtMemDataGSMDirection written = session.lastWritten();
        ChannelSettings main(&written.settings.channels[0]);
        const QString saved = spin ? QString::number(main.answerWaitTimeout())
                              : field == QLatin1String("leDC09ServerAddress") ? main.host()
                              : field == QLatin1String("leDirName")
                                  ? DirectionSettings::nameOf(written)
                                  : main.phoneNumber(ChannelUserSms);
        QCOMPARE(saved, typed);
        QVERIFY2(boxes.seen.isEmpty(), qPrintable(boxes.seen.value(0).text));
    }

    // The phone field shows the number Save writes, before the save and after it. While typed it
    // keeps the text typed, so that typing and pasting the same text give the same number; once
    // typed it shows the number as stored.
    void phoneFieldShowsTheNumberWritten_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<quint64>("held"); // the device's number first; 0: the one it has
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pasted");
        QTest::addColumn<QString>("typing"); // the field while still typed in
        QTest::addColumn<QString>("shown");
        QTest::addColumn<quint64>("written");
        const QString sms = QStringLiteral("leUserSMSPhoneNumber");
        QTest::newRow("held from 8 and ten digits, nothing typed")
            << sms << 84912345678ULL << "" << false << "+84912345678"
            << "+84912345678" << 84912345678ULL;
        QTest::newRow("+7 and ten digits")
            << sms << quint64(0) << "+79031112233" << false << "+79031112233"
            << "+79031112233" << 79031112233ULL;
        QTest::newRow("five digits from 8") << sms << quint64(0) << "81234" << false << "81234"
                                            << "+81234" << 81234ULL;
        QTest::newRow("twelve digits from 8, pasted")
            << sms << quint64(0) << "849123456789" << true << "849123456789"
            << "+849123456789" << 849123456789ULL;
        QTest::newRow("twelve digits from 8")
            << sms << quint64(0) << "849123456789" << false << "849123456789"
            << "+849123456789" << 849123456789ULL;
        QTest::newRow("typed with separators")
            << sms << quint64(0) << "+7 (903) 111-22-33" << false << "+79031112233"
            << "+79031112233" << 79031112233ULL;
        QTest::newRow("a short number") << sms << quint64(0) << "112" << false << "112"
                                        << "112" << 112ULL;
        QTest::newRow("a leading zero is refused") << sms << quint64(0) << "0112" << false << "112"
                                                   << "112" << 112ULL;
        // The national 8 -> 7 rule is for a number written without "+" only; a foreign number
        // beginning with 8 stays as typed or pasted, in every phone field.
        const QStringList foreign{QStringLiteral("+84912345678"), QStringLiteral("+819012345678"),
                                  QStringLiteral("+821012345678"),
                                  QStringLiteral("+8613812345678")};
        for (const char *field :
             {"leUserSMSPhoneNumber", "leQuenorSMSPhoneNumber", "lePhoneCallPhoneNumber"}) {
            QTest::addRow("%s: 8 and ten digits", field)
                << field << quint64(0) << "84912345678" << false << "84912345678"
                << "+74912345678" << 74912345678ULL;
            QTest::addRow("%s: 8 and ten digits, pasted", field)
                << field << quint64(0) << "84912345678" << true << "84912345678"
                << "+74912345678" << 74912345678ULL;
            for (const QString &number : foreign) {
                for (bool pasted : {false, true})
                    QTest::addRow("%s: %s%s", field, qPrintable(number), pasted ? ", pasted" : "")
                        << field << quint64(0) << number << pasted << number << number
                        << number.mid(1).toULongLong();
            }
        }
    }

    void phoneFieldShowsTheNumberWritten()
    {
        QFETCH(QString, field);
        QFETCH(quint64, held);
        QFETCH(QString, typed);
        QFETCH(bool, pasted);
        QFETCH(QString, typing);
        QFETCH(QString, shown);
        QFETCH(quint64, written);
        // A user SMS then a call in direction 2, a Quenor SMS in direction 3.
        const quint8 type = field == QLatin1String("leUserSMSPhoneNumber")     ? ChannelUserSms
                            : field == QLatin1String("leQuenorSMSPhoneNumber") ? ChannelQuenorSms
                                                                               : ChannelCall;
        const int direction = type == ChannelQuenorSms ? 3 : 2;
        const int channel = type == ChannelCall ? 1 : 0;
        ModalRecorder boxes;
        Session session;
        QVERIFY(session.openDirection(held ? 0 : direction));
        if (held) {
            s_ExtMemDataGSMDirection record = session.held(direction);
            record.settings.channels[channel].userSms.phone = held;
            const QByteArray sent = session.deviceSends(direction, record);
            QTRY_COMPARE_WITH_TIMEOUT(SimDirections::bytesOf(session.held(direction)), sent,
                                      DeviceTimeout);
            session.pressRow(direction);
            QCOMPARE(session.page()->currentRow(), direction);
        }
        session.find<QTabWidget>("twSettings")->setCurrentIndex(channel);
        auto *phone = session.form()->channelForm(channel)->findChild<QLineEdit *>(field);
        QVERIFY(phone && phone->isVisible());
        if (!typed.isEmpty()) {
            phone->setFocus();
            phone->selectAll();
            if (pasted) {
                QGuiApplication::clipboard()->setText(typed);
                QTest::keyClick(phone, Qt::Key_V, Qt::ControlModifier);
            } else {
                QTest::keyClicks(phone, typed);
            }
        }
        QCOMPARE(phone->text(), typing);
        QCOMPARE(session.overmind()->directionSettings()->channel(channel)->phoneNumber(type),
                 shown);
        if (!typed.isEmpty())
            QTest::keyClick(phone, Qt::Key_Return); // typing ends
        QCOMPARE(phone->text(), shown);

        session.pressSave();
        QTRY_VERIFY_WITH_TIMEOUT(!session.lastWrite().isEmpty(), DeviceTimeout);
        s_ExtMemDataGSMDirection record = session.lastWritten();
        QCOMPARE(ChannelSettings(&record.settings.channels[channel]).phoneNumberValue(type),
                 written);
        QTRY_COMPARE_WITH_TIMEOUT(session.device().record(0x31, quint8(direction)),
                                  session.lastWrite().mid(3, 1536), DeviceTimeout);
        QCOMPARE(phone->text(), shown);
        QVERIFY2(boxes.seen.isEmpty(), qPrintable(boxes.seen.value(0).text));
    }

    // A channel whose link byte is unset (0), picked away and back to its own type with
    // nothing else edited: both lists show the unset link as "Auto", so the byte stays as held.
    void unsetLinkAfterPickAndBack_data()
    {
        QTest::addColumn<int>("start");        // type the device holds, link byte 0
        QTest::addColumn<QList<int>>("picks"); // rows picked one after another
        QTest::addColumn<bool>("byKeys");
        QTest::newRow("DC-09, SurGard and back, mouse")
            << int(ChannelDc09) << QList<int>{ChannelSurGard, ChannelDc09} << false;
        QTest::newRow("DC-09, SurGard and back, keys")
            << int(ChannelDc09) << QList<int>{ChannelSurGard, ChannelDc09} << true;
        QTest::newRow("call, DC-09 and back, keys")
            << int(ChannelCall) << QList<int>{ChannelDc09, ChannelCall} << true;
        QTest::newRow("call, DC-09 and back, mouse")
            << int(ChannelCall) << QList<int>{ChannelDc09, ChannelCall} << false;
    }

    void unsetLinkAfterPickAndBack()
    {
        QFETCH(int, start);
        QFETCH(QList<int>, picks);
        QFETCH(bool, byKeys);
        ModalRecorder boxes;
        Session session;
        s_ExtMemDataGSMDirection held;
        const QByteArray bytes = session.device().record(0x31, 0);
        QCOMPARE(bytes.size(), int(sizeof(held)));
        std::memcpy(&held, bytes.constData(), sizeof(held));
        s_channelGSMsett &channel = held.settings.channels[0];
        channel.type = quint8(start);
        if (start == ChannelCall) {
            channel.call.phone = 79001234567ULL;
            channel.test.testType = 0;
        } else {
            channel.test.testType = 3;
        }
        channel.dc09.linkChannel = 0;
        DirectionSettings::seal(held);
        session.device().setRecord(0x31, 0, SimDirections::bytesOf(held));
        QVERIFY(session.openDirection(0));
        ChannelSettingsWidget *main = session.form()->channelForm(0);
        auto *type = main->findChild<QComboBox *>("cbType");
        QTRY_COMPARE_WITH_TIMEOUT(type->currentIndex(), start, DeviceTimeout);
        for (int row : picks) {
            pickRow(type, row, byKeys);
            QCOMPARE(type->currentIndex(), row);
        }
        // Back where it started: nothing is left to save, so leaving would ask nothing.
        QVERIFY(!session.overmind()->directionSettings()->isModified());
        session.pressSave();
        QTRY_VERIFY_WITH_TIMEOUT(!session.lastWrite().isEmpty(), DeviceTimeout);
        const s_ExtMemDataGSMDirection written = session.lastWritten();
        QCOMPARE(int(written.settings.channels[0].type), start);
        QCOMPARE(int(written.settings.channels[0].dc09.linkChannel), 0);
        QVERIFY2(boxes.seen.isEmpty(), qPrintable(boxes.seen.value(0).text));
    }
};

QTEST_MAIN(TestDirectionsPage)
#include "test_directions_page.moc"
