#include "app/ComboBox.h"
#include "app/Intervals.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/RecordBinding.h"
#include "app/Ui_MainWindow.h"
#include "link/Crc.h"
#include "link/ProtocolTypes.h"
#include "pages/comms/EthernetSettings.h"
#include "pages/comms/EthernetSettingsWidget.h"
#include "pages/comms/GSMSettings.h"
#include "pages/comms/GSMSettingsWidget.h"
#include "pages/comms/WirelessSettings.h"
#include "pages/comms/WirelessSettingsWidget.h"
#include "pages/radio/ASRCountersValues.h"
#include "pages/radio/KPCountersValues.h"
#include "pages/radio/MaskEditWidget.h"
#include "pages/radio/OutSettingsWidget.h"
#include "pages/radio/OutputMaskTimeEdit.h"
#include "pages/radio/OutputSettingsWidget.h"
#include "pages/radio/OutputSettingsWidgetEvents.h"
#include "pages/radio/PartitionCommandLinkButton.h"
#include "pages/radio/PartitionWidget.h"
#include "pages/radio/SelectRetranslator.h"
#include "pages/radio/SensorItemModel.h"
#include "pages/radio/SensorPropertiesWidget.h"
#include "pages/radio/SensorRelaySettingsWidget.h"
#include "pages/radio/SensorSettingsWidget.h"
#include "pages/radio/SetKPValvesServiceTime.h"
#include "pages/radio/SubscriptionDZtoKPWidget.h"
#include "pages/radio/UnshownValues.h"
#include "pages/reporting/ChannelSettingsWidget.h"
#include "pages/reporting/DirectionSettings.h"
#include "pages/reporting/DirectionSettingsWidget.h"
#include "pages/reporting/DirectionsWidget.h"
#include "pages/settings/DateTimeSettingsWidget.h"
#include "pages/settings/DebugSettingsWidget.h"
#include "pages/settings/DeviceSettings.h"
#include "pages/settings/DeviceSettingsWidget.h"
#include "pages/settings/LedsSettingsWidget.h"
#include "pages/settings/OutputGroupsSettingsWidget.h"
#include "pages/users/IButtonModel.h"
#include "pages/users/IButtonSettings.h"
#include "pages/users/IButtonsWidget.h"
#include "pages/users/UserModel.h"
#include "pages/users/UserSettings.h"
#include "propertyeditor/QtProperty.h"
#include "propertyeditor/QtTreePropertyBrowser.h"
#include "radio/DeviceTypes.h"
#include "radio/LocalOut.h"
#include "radio/NameField.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"
#include "radio/SensorRecords.h"
#include "sim/SimControlDevices.h"
#include "sim/SimCountersValve.h"
#include "sim/SimDeviceSettings.h"
#include "sim/SimDirections.h"
#include "sim/SimFireContactDevices.h"
#include "sim/SimKeys.h"
#include "sim/SimPanelDevices.h"
#include "sim/SimRadioAnswers.h"
#include "sim/SimRadioConfiguration.h"
#include "sim/SimRadioStates.h"
#include "sim/SimUsers.h"
#include "support/ModalRecorder.h"
#include "support/RadioSession.h"
#include "support/SettingsBlocks.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QtEndian>

#include <cstddef>
#include <cstring>
#include <memory>

namespace {
constexpr int Timeout = 60000;
// The Ethernet block's byte of address-mode and service flags.
constexpr int EthernetFlagsByte = 160;
constexpr quint8 SensorBlockRead = 0x24;
constexpr quint8 SensorWrite = 0x6E;
constexpr quint8 OutputBlockRead = 0x26;
constexpr quint8 OutputWrite = 0x70;
constexpr quint8 PartitionBlockRead = 0x25;
constexpr quint8 PartitionWrite = 0x6F;
// Where a partition's record holds its number.
constexpr int PartitionNumberAt = 140;
// Where a partition's record holds its name's checksum.
constexpr int PartitionCrcAt = 96;
constexpr int ValvePartition = 7;
constexpr int CounterPartition = 5;
// Where a radio device's record names its partition.
constexpr int PartitionAt = 96;
// Where a radio device's record holds its zone type, LED mode and bell flag.
constexpr int ZoneTypeAt = 98;
constexpr int LedModeAt = 100;
constexpr int BellFlagsAt = 106;
// Fields of the valve controller's record.
constexpr int LeakMaskAt = 120;
constexpr int ServiceTimeAt = 136;
constexpr int LitresAt = 140;
constexpr int LoopBreakAt = 146;
// Output patterns: in the local output's record, and in a relay's record for its second output.
constexpr int OutputTakeOnAt = 72;
constexpr int OutputFireAt = OutputTakeOnAt + 12;
constexpr int OutputEventsAt = OutputTakeOnAt + 40;
constexpr int OutputModeAt = OutputTakeOnAt + 88;
constexpr int RelaySecondTakeOnAt = 120 + 96;
constexpr quint32 FiveSeconds = 0xFFFF0028u; // 40 x 125 ms, every step of the sequence on

int durationMs(quint32 pattern)
{
    static const int steps[4] = {125, 1000, 8000, 32000};
    return int(pattern & 0xFF) * steps[(pattern >> 8) & 3];
}

// 10 s stored in 1 s steps, a larger step than the program picks for 10 s; and the same
// pattern at 20 s.
constexpr quint32 TenSecondsInSeconds = 0xFFFF010Au;
constexpr quint32 TwentySecondsInSeconds = 0xFFFF0114u;

// One flag of a pattern changed by keys: "End state" by Space, or the sequence's first step by
// Space on the grid. The pattern with the same flag changed.
quint32 editFlagByKeys(MaskEditWidget *pattern, const QString &flag, quint32 pattern32)
{
    if (flag == QLatin1String("end state")) {
        auto *end = pattern->findChild<QCheckBox *>(QStringLiteral("cbEndState"));
        end->setFocus();
        QTest::keyClick(end, Qt::Key_Space);
        return pattern32 ^ (1u << 10);
    }
    auto *bits = pattern->findChild<QWidget *>(QStringLiteral("bitsWidget"));
    bits->setFocus();
    QTest::keyClick(bits, Qt::Key_Home);
    QTest::keyClick(bits, Qt::Key_Space);
    return pattern32 ^ (1u << 16);
}

// Eight Up keys on a pattern's time: 5 s becomes 6 s.
void eightUpKeys(MaskEditWidget *pattern)
{
    auto *time = pattern->findChild<OutputMaskTimeEdit *>(QStringLiteral("teTime"));
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(time, Qt::Key_Up);
}

template <typename T> T field(const QByteArray &record, int offset)
{
    return qFromLittleEndian<T>(record.constData() + offset);
}

template <typename T> void putField(QByteArray &record, int offset, T value)
{
    qToLittleEndian(value, record.data() + offset);
}

QWidget *visibleTopLevel(const QString &name)
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name && widget->isVisible())
            return widget;
    return nullptr;
}

// Clicks the value cell of the property view's row that shows the tag; the editor it opened.
QWidget *openPropertyEditor(SensorPropertiesWidget *view, const QString &tag)
{
    QtProperty *property = view->propertyForTag(tag);
    if (!property || view->browser()->items(property).isEmpty())
        return nullptr;
    auto *tree = view->browser()->findChild<QTreeWidget *>();
    QTreeWidgetItem *row = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it && !row; ++it)
        if ((*it)->text(0) == property->propertyName())
            row = *it;
    if (!row)
        return nullptr;
    tree->scrollToItem(row);
    const int valueX = tree->header()->sectionViewportPosition(1) + 5;
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      QPoint(valueX, tree->visualItemRect(row).center().y()));
    for (QWidget *editor :
         tree->viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (editor->isVisible())
            return editor;
    return nullptr;
}

template <typename W> W *editorOf(QWidget *editor)
{
    if (auto *direct = qobject_cast<W *>(editor))
        return direct;
    return editor ? editor->findChild<W *>() : nullptr;
}

// What the property view hears while its row is edited.
enum class Heard
{
    OwnStatus,      // the device's own status record
    AnotherRefiled, // another device re-filed by the communicator
};

// How the user changes a number in the property view's editor.
enum class NumberEdit
{
    Keys,         // three Down keys
    ArrowButtons, // three clicks on the editor's down arrow
    Typed,        // a number typed over the shown one, not yet confirmed
};

// Clicks the down arrow of a spin box.
void clickDownArrow(QAbstractSpinBox *spin)
{
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    option.buttonSymbols = spin->buttonSymbols();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const QRect arrow =
        spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, spin);
    QTest::mouseClick(spin, Qt::LeftButton, {}, arrow.center());
}

// What happens while the valve's subscription window is open.
enum class Meanwhile
{
    RecordArrives,
    DetectorDeleted,
    DetectorRefiled,
    ValveRefiled,
    DetectorRenamed,
};

// What follows the user emptying a partition's number field.
enum class NumberEmptied
{
    ThenReturn,
    ThenHover,
    RecordResent,
    RecordOtherField,
    ByKeysRecordResent,
};

// A partition name edited on the partition page.
enum class PartitionNameEdit
{
    // A letter typed into the middle of a name the device holds, longer than the page keeps.
    LetterInTheMiddle,
    // The same at the name's end.
    LetterAtTheEnd,
    // Letters pasted into the middle of that name.
    PastedInTheMiddle,
    // A long Cyrillic name typed and saved; the device renames the partition to a longer
    // Latin name.
    CyrillicSavedThenRenamed,
};

// Feedback devices an output's window loses while it is open.
enum class FeedbackLoss
{
    // The only device the local output's CO list offers, the output's own.
    OnlyDevice,
    // The same on a relay panel's humidity list.
    RelayOnlyDevice,
    // The device the user picked after picking a mode the output is not in.
    PickedInANewMode,
    // A device only the lists of the modes the output is not in offer.
    OtherModesLists,
    // The device the user picked in the output's own mode, the output's record having come
    // again unchanged since.
    PickedThenRecordAgain,
    // The first entry of a mode the user switched to and left as it was, the record having
    // come again since.
    NewModeFirstEntryThenRecordAgain,
};
} // namespace

// A record arrives while a surface shows an edit of the user's: the fields the user left follow
// it on screen, the user's stay, the checks judge the user's values, and what is written is
// the user's fields over the record the device holds at that moment. One row per surface.
class TestRecordArrives : public QObject
{
    Q_OBJECT

    std::unique_ptr<RadioSession> m_session;
    std::unique_ptr<ModalRecorder> m_boxes;
    int m_rowsStarted = 0;

    SimCommunicator &device() { return m_session->device(); }
    Ui_MainWindow *ui() { return m_session->ui(); }
    PartitionModel *model() { return m_session->overmind()->partitionModel(); }

    void openSettingsPage(QWidget *page)
    {
        ui()->twMain->setCurrentWidget(ui()->tabSettings);
        ui()->swSettings->setCurrentWidget(page);
    }

    // The page's Save pressed with the mouse: the block it wrote, once the program went quiet;
    // empty if nothing was written.
    QByteArray savedBlock(QWidget *page, const PageBlock &block)
    {
        const int writes = device().commandsOf(block.write).size();
        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("pbSave")), Qt::LeftButton);
        const bool written = QTest::qWaitFor(
            [&] { return device().commandsOf(block.write).size() > writes; }, Timeout);
        if (!written || !m_session->settle())
            return QByteArray();
        return device().commandsOf(block.write).last().mid(3);
    }

    // The device sends a block of its own: it holds it, and the program hears it.
    void sendBlock(quint8 read, quint16 id, const QByteArray &block)
    {
        device().setRecord(read, id, block);
        device().send(SimCommunicator::message(read, id, block));
    }

    // The radio device's record as the device holds it, changed by `change` and sent.
    QByteArray sendSensorBlock(quint16 id, const std::function<void(QByteArray &)> &change)
    {
        QByteArray block = device().record(SensorBlockRead, id);
        change(block);
        block = SimCommunicator::sealBlock(block);
        sendBlock(SensorBlockRead, id, block);
        return block;
    }

    // A record's block with its name field holding `name` and that field's checksum at crcAt.
    static QByteArray named(QByteArray block, const QString &name, int crcAt)
    {
        const QByteArray bytes = name.toUtf8() + '\0';
        block.replace(0, 64, bytes.leftJustified(64, char(0xFF)));
        const quint32 crc = crc32Stm(block.constData(), 64);
        block.replace(crcAt, 4, reinterpret_cast<const char *>(&crc), 4);
        return SimCommunicator::sealBlock(block);
    }

    // The name a record's block holds.
    static QString nameOf(const QByteArray &block)
    {
        const QByteArray field = block.left(64);
        return QString::fromUtf8(field.left(field.indexOf('\0')));
    }

    // Whether the program holds the device's block as sent; a wait inside a modal answer.
    bool heard(quint16 id, const QByteArray &block)
    {
        const Sensor::SPtr sensor = model()->sensor(id);
        return sensor && QTest::qWaitFor([&] { return sensor->recordBytes() == block; }, Timeout);
    }

    // The communicator files the device in another partition (a move made at a keypad): it
    // holds the record so and reports the device anew. The record it holds then, once the
    // program heard it; empty otherwise. Waits inside a modal answer too.
    QByteArray refile(quint16 id, int partition)
    {
        QByteArray full = device().record(_MenuDataReadFullSensorData, id);
        s_FullSensorData report;
        if (full.size() != int(sizeof report))
            return QByteArray();
        std::memcpy(&report, full.constData(), sizeof report);
        report.settings.common.Partition = quint16(partition);
        report.crc32 = crc32Stm(&report, offsetof(s_FullSensorData, crc32));
        full = QByteArray(reinterpret_cast<const char *>(&report), int(sizeof report));
        device().setRecord(_MenuDataReadFullSensorData, id, full);
        QByteArray held = device().record(SensorBlockRead, id);
        held[PartitionAt] = char(partition);
        held = SimCommunicator::sealBlock(held);
        device().setRecord(SensorBlockRead, id, held);
        device().send(SimCommunicator::message(_MenuDataReadFullSensorData, id, full));
        const bool filed = QTest::qWaitFor(
            [&] {
                const Sensor::SPtr sensor = model()->sensor(id);
                return sensor && sensor->partition() == partition;
            },
            Timeout);
        return filed ? held : QByteArray();
    }

    // A partition other than the device's for it to be re-filed in.
    int otherPartition(quint16 id) { return model()->sensor(id)->partition() == 1 ? 2 : 1; }

    QByteArray lastWrite(quint8 operation, quint16 id, int before)
    {
        if (!QTest::qWaitFor([&] { return m_session->payloadsOf(operation, id).size() > before; },
                             Timeout))
            return QByteArray();
        return m_session->payloadsOf(operation, id).last();
    }

    void press(SensorPropertiesWidget *view, const QString &tag)
    {
        QtProperty *property = view->propertyForTag(tag);
        QVERIFY2(property, qPrintable(tag));
        view->onButtonPropertyChanged(property);
    }

    // ---- the rows ----

    // Type an NTP server, pick another zone; the Device block arrives with the daylight saving
    // box and a flag of the device page changed.
    void dateAndTimePage()
    {
        DateTimeSettingsWidget *page = ui()->dateTimeSettingsWidget;
        const PageBlock block =
            SettingsBlocks::pageBlocks().value(QStringLiteral("DateTimeSettingsWidget"));
        openSettingsPage(page);
        QVERIFY(RecordBinding::of(page));
        auto *ntp = page->findChild<QRadioButton *>(QStringLiteral("rbUseNTPServer"));
        auto *server = page->findChild<QLineEdit *>(QStringLiteral("leNTPServerAddress"));
        auto *zone = page->findChild<QComboBox *>(QStringLiteral("cbTimezone"));
        auto *daylight = page->findChild<QCheckBox *>(QStringLiteral("cbUseNetworkDST"));
        ntp->click();
        server->selectAll();
        QTest::keyClicks(server, QStringLiteral("time.example.org"));
        zone->setCurrentIndex(5);
        QVERIFY(page->hasChanges());

        DeviceSettings arrived(nullptr);
        ShownRecord::copyInto(*arrived.data(), device().record(block.read, 0));
        arrived.setUseNetworkDaylight(!arrived.useNetworkDaylight());
        arrived.setDuplicateTakeEvt(!arrived.duplicateTakeEvt());
        const QByteArray sent = SimCommunicator::sealBlock(ShownRecord::bytesOf(*arrived.data()));
        sendBlock(block.read, 0, sent);
        QTRY_COMPARE_WITH_TIMEOUT(page->deviceSettings()->useNetworkDaylight(),
                                  arrived.useNetworkDaylight(), Timeout);
        QCOMPARE(server->text(), QStringLiteral("time.example.org"));
        QCOMPARE(zone->currentIndex(), 5);
        QCOMPARE(daylight->isChecked(), arrived.useNetworkDaylight());
        QVERIFY(page->hasChanges());

        const int writes = device().commandsOf(block.write).size();
        page->findChild<QPushButton *>(QStringLiteral("pbSave"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(device().commandsOf(block.write).size() > writes, Timeout);
        DeviceSettings expected(nullptr);
        ShownRecord::copyInto(*expected.data(), sent);
        expected.putNtpServer(QStringLiteral("time.example.org"));
        expected.setTzOffset(DateTimeSettingsWidget::offsetOfText(zone->itemText(5)));
        expected.setUseNtpTime(true);
        QTRY_COMPARE_WITH_TIMEOUT(
            device().record(block.read, 0).toHex(),
            SettingsBlocks::cleared(ShownRecord::bytesOf(*expected.data()), block.cleared).toHex(),
            Timeout);
    }

    // The device keeps a zone the list lacks; the user picks UTC by keyboard; a record with
    // another server arrives: the device's zone keeps its entry, so it can be picked back.
    void dateAndTimePageDevicesOwnZone()
    {
        DateTimeSettingsWidget *page = ui()->dateTimeSettingsWidget;
        const PageBlock block =
            SettingsBlocks::pageBlocks().value(QStringLiteral("DateTimeSettingsWidget"));
        openSettingsPage(page);
        auto *zones = page->findChild<QComboBox *>(QStringLiteral("cbTimezone"));
        auto *server = page->findChild<QLineEdit *>(QStringLiteral("leNTPServerAddress"));
        constexpr int OwnZone = 12600; // UTC+03:30, no entry of the list
        const auto send = [this, &block](const QString &ntp) {
            DeviceSettings arrived(nullptr);
            ShownRecord::copyInto(*arrived.data(), device().record(block.read, 0));
            arrived.setTzOffset(OwnZone);
            arrived.putNtpServer(ntp);
            sendBlock(block.read, 0,
                      SimCommunicator::sealBlock(ShownRecord::bytesOf(*arrived.data())));
        };
        send(QStringLiteral("pool.example.org"));
        QTRY_COMPARE_WITH_TIMEOUT(zones->currentData().toInt(), OwnZone, Timeout);
        const int entries = zones->count();
        zones->setFocus();
        QTest::keyClick(zones, Qt::Key_Home);
        QCOMPARE(zones->currentData().toInt(), 0);
        send(QStringLiteral("time.example.org"));
        QTRY_COMPARE_WITH_TIMEOUT(server->text(), QStringLiteral("time.example.org"), Timeout);
        QCOMPARE(zones->currentData().toInt(), 0);
        QCOMPARE(zones->count(), entries);
        QVERIFY(zones->findData(OwnZone) >= 0);
    }

    // The narrower alarm repetition ticked; the device then drops the wider one: the narrower
    // box shows clear beside it, and Save writes it so, not on without the wider one.
    void devicePageNarrowerRepetition()
    {
        QWidget *page = ui()->deviceSettingsWidget;
        const PageBlock block =
            SettingsBlocks::pageBlocks().value(QStringLiteral("DeviceSettingsWidget"));
        openSettingsPage(page);
        auto *wider = page->findChild<QCheckBox *>(QStringLiteral("cbRepeatAlarmForPartition"));
        auto *narrower = page->findChild<QCheckBox *>(QStringLiteral("cbRepeatAlarm"));
        DeviceSettings arrived(nullptr);
        ShownRecord::copyInto(*arrived.data(), device().record(block.read, 0));
        arrived.setDuplicateAlarmFromSamePartEvt(true);
        arrived.setDuplicateAlarmFromSameSensEvt(false);
        sendBlock(block.read, 0, SimCommunicator::sealBlock(ShownRecord::bytesOf(*arrived.data())));
        QTRY_VERIFY_WITH_TIMEOUT(wider->isChecked() && narrower->isEnabled(), Timeout);
        QVERIFY(!narrower->isChecked());
        QTest::mouseClick(narrower, Qt::LeftButton);
        QVERIFY(narrower->isChecked());
        arrived.setDuplicateAlarmFromSamePartEvt(false);
        sendBlock(block.read, 0, SimCommunicator::sealBlock(ShownRecord::bytesOf(*arrived.data())));
        QTRY_VERIFY_WITH_TIMEOUT(!wider->isChecked(), Timeout);
        QVERIFY(!narrower->isChecked() && !narrower->isEnabled());
        const int writes = device().commandsOf(block.write).size();
        page->findChild<QPushButton *>(QStringLiteral("pbSave"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(device().commandsOf(block.write).size() > writes, Timeout);
        DeviceSettings written(nullptr);
        ShownRecord::copyInto(*written.data(), device().commandsOf(block.write).last().mid(3));
        QVERIFY(!written.duplicateAlarmFromSamePartEvt());
        QVERIFY(!written.duplicateAlarmFromSameSensEvt());
    }

    // The device keeps a narrower repetition set under its wider one cleared: the page shows
    // it clear. The user ticks the wider one (by mouse or Space), the record arrives again:
    // the narrower box stays clear, and Save writes both as shown.
    void devicePageNarrowerRepetitionTheDeviceKeeps(const QString &surface)
    {
        struct Pair
        {
            const char *wider;
            const char *narrower;
            int byte;
            int widerBit;
            int narrowerBit;
            bool keyboard;
        };
        const Pair pair =
            surface.endsWith(QLatin1String("take"))
                ? Pair{"cbRepeatTakeEvents", "cbRepeatTakeEventsForOutput", 77, 4, 5, false}
            : surface.endsWith(QLatin1String("alarm by Space"))
                ? Pair{"cbRepeatAlarmForPartition", "cbRepeatAlarm", 77, 7, 6, true}
                : Pair{"cbRepeatFireAlarmForPartition", "cbRepeatFireAlarm", 78, 1, 0, false};
        auto *page = ui()->deviceSettingsWidget;
        const PageBlock block =
            SettingsBlocks::pageBlocks().value(QStringLiteral("DeviceSettingsWidget"));
        openSettingsPage(page);
        auto *wider = page->findChild<QCheckBox *>(QLatin1String(pair.wider));
        auto *narrower = page->findChild<QCheckBox *>(QLatin1String(pair.narrower));
        QByteArray record = device().record(block.read, 0);
        record[pair.byte] = char((quint8(record.at(pair.byte)) & ~(1u << pair.widerBit)) |
                                 (1u << pair.narrowerBit));
        record = SimCommunicator::sealBlock(record);
        sendBlock(block.read, 0, record);
        const auto held = [page, &pair] {
            return quint8(ShownRecord::bytesOf(page->settings()->record()).at(pair.byte));
        };
        QTRY_COMPARE_WITH_TIMEOUT(held(), quint8(record.at(pair.byte)), Timeout);
        QVERIFY(!wider->isChecked() && !narrower->isChecked() && !narrower->isEnabled());
        if (pair.keyboard) {
            QApplication::setActiveWindow(page->window());
            wider->setFocus();
            QTest::keyClick(wider, Qt::Key_Space);
        } else {
            QTest::mouseClick(wider, Qt::LeftButton);
        }
        QVERIFY(wider->isChecked() && narrower->isEnabled() && !narrower->isChecked());
        sendBlock(block.read, 0, record);
        QVERIFY(m_session->settle());
        QVERIFY(wider->isChecked() && narrower->isEnabled() && !narrower->isChecked());
        const int writes = device().commandsOf(block.write).size();
        page->findChild<QPushButton *>(QStringLiteral("pbSave"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(device().commandsOf(block.write).size() > writes, Timeout);
        const quint8 written = quint8(device().commandsOf(block.write).last().mid(3).at(pair.byte));
        QVERIFY(written & (1u << pair.widerBit));
        QVERIFY(!(written & (1u << pair.narrowerBit)));
        QVERIFY(m_session->settle());
        QVERIFY(wider->isChecked() && !narrower->isChecked());
    }

    // The device holds a wider repetition on and its narrower one off. The user ticks the wider
    // box off and on again (two presses of Space or two clicks, in one go or each its own
    // event): the narrower box is the user's no more. In one go nothing is changed, so leaving
    // asks nothing. The device then sets the narrower one too: the page shows it, and a Save
    // after another box is ticked writes it as the device holds it.
    void devicePageRepetitionTickedBack(const QString &surface)
    {
        struct Pair
        {
            const char *wider;
            const char *narrower;
            int byte;
            int widerBit;
            int narrowerBit;
        };
        const Pair pair =
            surface.contains(QLatin1String("take"))
                ? Pair{"cbRepeatTakeEvents", "cbRepeatTakeEventsForOutput", 77, 4, 5}
            : surface.contains(QLatin1String("alarm"))
                ? Pair{"cbRepeatAlarmForPartition", "cbRepeatAlarm", 77, 7, 6}
                : Pair{"cbRepeatFireAlarmForPartition", "cbRepeatFireAlarm", 78, 1, 0};
        const bool keyboard = surface.contains(QLatin1String("by Space"));
        const bool apart = surface.endsWith(QLatin1String("apart"));
        auto *page = ui()->deviceSettingsWidget;
        const PageBlock block =
            SettingsBlocks::pageBlocks().value(QStringLiteral("DeviceSettingsWidget"));
        openSettingsPage(page);
        auto *wider = page->findChild<QCheckBox *>(QLatin1String(pair.wider));
        auto *narrower = page->findChild<QCheckBox *>(QLatin1String(pair.narrower));
        const auto held = [page, &pair] {
            return quint8(ShownRecord::bytesOf(page->settings()->record()).at(pair.byte));
        };
        // The device's record with the wider repetition on, the narrower one as given.
        const auto holding = [&](bool narrowerOn) {
            QByteArray record = device().record(block.read, 0);
            const quint8 narrowerBit = quint8(1u << pair.narrowerBit);
            record[pair.byte] =
                char((quint8(record.at(pair.byte)) | (1u << pair.widerBit) | narrowerBit) ^
                     (narrowerOn ? 0 : narrowerBit));
            return SimCommunicator::sealBlock(record);
        };
        QByteArray record = holding(false);
        sendBlock(block.read, 0, record);
        QTRY_COMPARE_WITH_TIMEOUT(held(), quint8(record.at(pair.byte)), Timeout);
        QVERIFY(m_session->settle());
        QVERIFY(wider->isChecked() && narrower->isEnabled() && !narrower->isChecked());
        QVERIFY(!page->hasChanges());
        QApplication::setActiveWindow(page->window());
        wider->setFocus();
        for (int press = 0; press < 2; ++press) {
            if (keyboard)
                QTest::keyClick(wider, Qt::Key_Space);
            else
                QTest::mouseClick(wider, Qt::LeftButton);
            if (apart)
                QVERIFY(m_session->settle());
        }
        QVERIFY(wider->isChecked() && narrower->isEnabled() && !narrower->isChecked());
        if (!apart)
            QVERIFY2(!page->hasChanges(), "leaving would ask to save a page shown as it was");
        record = holding(true);
        sendBlock(block.read, 0, record);
        QTRY_COMPARE_WITH_TIMEOUT(held(), quint8(record.at(pair.byte)), Timeout);
        QVERIFY(m_session->settle());
        QVERIFY2(narrower->isChecked(), "the narrower box kept the value the device left");
        QTest::mouseClick(
            page->findChild<QCheckBox *>(QStringLiteral("cbAllowConfigWithClosedCase")),
            Qt::LeftButton);
        const int writes = device().commandsOf(block.write).size();
        page->findChild<QPushButton *>(QStringLiteral("pbSave"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(device().commandsOf(block.write).size() > writes, Timeout);
        const quint8 written = quint8(device().commandsOf(block.write).last().mid(3).at(pair.byte));
        QVERIFY(written & (1u << pair.widerBit));
        QVERIFY2(written & (1u << pair.narrowerBit), "the narrower repetition was written off");
    }

    // The radio page: the user picks another work interval and the record arrives again. The
    // pick stays on screen, yet the least take delay the program allows stays the device's
    // interval until a Save writes the pick.
    void radioPageInterval()
    {
        auto *page = ui()->wirelessSettingsWidget;
        const PageBlock block =
            SettingsBlocks::pageBlocks().value(QStringLiteral("WirelessSettingsWidget"));
        openSettingsPage(page);
        QVERIFY(m_session->settle());
        auto *interval = page->findChild<QComboBox *>(QStringLiteral("cbInterval"));
        QVERIFY(interval && interval->isEnabled() && interval->count() > 1);
        Overmind *overmind = m_session->overmind();
        const int devices = int(page->settings()->connectionInterval());
        QCOMPARE(int(overmind->minimumTakeDelay()), devices);
        QApplication::setActiveWindow(page->window());
        interval->setFocus();
        QTest::keyClick(interval, interval->currentIndex() + 1 < interval->count() ? Qt::Key_Down
                                                                                   : Qt::Key_Up);
        const int picked = interval->currentData().toInt();
        QVERIFY(picked != devices);
        QSignalSpy shown(page->settings(), &WirelessSettings::settingsUpdated);
        sendBlock(block.read, 0, device().record(block.read, 0));
        QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), Timeout);
        QVERIFY(m_session->settle());
        QCOMPARE(interval->currentData().toInt(), picked);
        QCOMPARE(int(overmind->minimumTakeDelay()), devices);
        const int writes = device().commandsOf(block.write).size();
        page->findChild<QPushButton *>(QStringLiteral("pbSave"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(device().commandsOf(block.write).size() > writes, Timeout);
        QVERIFY(m_session->settle());
        QCOMPARE(int(overmind->minimumTakeDelay()), picked);
    }

    // Type PIN "12": Save closes; the GSM record arrives with another field changed; Save stays
    // closed and a save on request writes nothing.
    void gsmPage()
    {
        GSMSettingsWidget *page = ui()->gsmSettingsWidget;
        const PageBlock block =
            SettingsBlocks::pageBlocks().value(QStringLiteral("GSMSettingsWidget"));
        openSettingsPage(page);
        QVERIFY(RecordBinding::of(page));
        auto *pin = page->findChild<QLineEdit *>(QStringLiteral("leSim1PIN"));
        auto *save = page->findChild<QPushButton *>(QStringLiteral("pbSave"));
        QVERIFY(pin && pin->isEnabled());
        pin->selectAll();
        QTest::keyClicks(pin, QStringLiteral("12"));
        QCOMPARE(pin->text(), QStringLiteral("12"));
        QVERIFY(!save->isEnabled());

        GSMSettings arrived(nullptr);
        ShownRecord::copyInto(arrived.data(), device().record(block.read, 0));
        arrived.setBalanceThreshold(qint16(arrived.balanceThreshold() + 7));
        sendBlock(block.read, 0, SimCommunicator::sealBlock(ShownRecord::bytesOf(arrived.data())));
        QTRY_COMPARE_WITH_TIMEOUT(page->settings()->balanceThreshold(), arrived.balanceThreshold(),
                                  Timeout);
        QCOMPARE(pin->text(), QStringLiteral("12"));
        QVERIFY(!save->isEnabled());
        QVERIFY(page->isLocked());
        const int writes = device().commandsOf(block.write).size();
        page->saveSettings();
        QVERIFY(m_session->settle());
        QCOMPARE(device().commandsOf(block.write).size(), writes);
    }

    // The counters dialog is open with the first reading changed; the device changes its
    // service time and a leak detector bit (or files the valve in another partition), and the
    // second meter counts on. Ok writes the serials into the record the device holds then and
    // sends the second count it holds then.
    void valveCountersDialog(bool valveRefiled)
    {
        const quint16 id = SimCountersValve::ValveId;
        SensorPropertiesWidget *view = m_session->pickDevice(ValvePartition, id);
        QVERIFY(view);
        QByteArray arrived;
        quint64 secondVolume = 0;
        m_boxes->reply = [&](const ModalAnswerer::Request &request) {
            if (request.kind != QLatin1String("dialog"))
                return int(QMessageBox::Ok);
            KPCountersValues *counters = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *found = qobject_cast<KPCountersValues *>(w))
                    counters = found;
            if (!counters || !counters->binding())
                return 0;
            counters->box(1)->setValue(2.0);
            if (valveRefiled)
                arrived = refile(id, otherPartition(id));
            else
                arrived = sendSensorBlock(id, [](QByteArray &block) {
                    putField<quint16>(block, ServiceTimeAt,
                                      quint16(field<quint16>(block, ServiceTimeAt) + 61));
                    block[LeakMaskAt] = char(block.at(LeakMaskAt) ^ 0x01);
                });
            if (arrived.isEmpty())
                return 0;
            s_SensorIntData status = SimRadioStates::heldStatus(device(), id);
            std::memcpy(&secondVolume, reinterpret_cast<const char *>(&status) + 8, 8);
            secondVolume += 470;
            std::memcpy(reinterpret_cast<char *>(&status) + 8, &secondVolume, 8);
            SimRadioStates::pushStatus(device(), id, status);
            const bool followed = QTest::qWaitFor(
                [&] { return counters->box(2)->value() == double(secondVolume) / 1000.0; },
                Timeout);
            return followed && (valveRefiled || heard(id, arrived)) ? 1 : 0;
        };
        const int records = m_session->payloadsOf(SensorWrite, id).size();
        const int counts = m_session->payloadsOf(0xD8, id).size();
        press(view, QStringLiteral("setKpCounter"));
        const QByteArray written = lastWrite(SensorWrite, id, records);
        QVERIFY(!written.isEmpty());
        m_boxes->reply = nullptr;
        QCOMPARE(written.mid(LeakMaskAt, 24).toHex(), arrived.mid(LeakMaskAt, 24).toHex());
        QCOMPARE(written.mid(152, 16).toHex(), arrived.mid(152, 16).toHex());
        QCOMPARE(int(written.at(PartitionAt)), int(arrived.at(PartitionAt)));
        const QByteArray values = lastWrite(0xD8, id, counts);
        const quint32 litresPerImpulse = field<quint32>(arrived, LitresAt);
        QVERIFY(litresPerImpulse > 0);
        QCOMPARE(field<quint32>(values, 0), quint32(2000 / litresPerImpulse));
        QCOMPARE(field<quint32>(values, 4),
                 quint32(qRound64(double(secondVolume) / litresPerImpulse)));
    }

    // The pulse counter's dialog is open with the first reading changed while the second
    // input counts on: Ok sends the user's first count and the second as the device counts it.
    void pulseCountersDialog()
    {
        const quint16 id = SimCountersValve::PulseCounterId;
        SensorPropertiesWidget *view = m_session->pickDevice(CounterPartition, id);
        QVERIFY(view);
        quint32 second = 0;
        quint32 firstWeight = 0;
        m_boxes->reply = [&](const ModalAnswerer::Request &request) {
            if (request.kind != QLatin1String("dialog"))
                return int(QMessageBox::Ok);
            ASRCountersValues *counters = nullptr;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *found = qobject_cast<ASRCountersValues *>(w))
                    counters = found;
            if (!counters || !counters->binding())
                return 0;
            const QByteArray record = model()->sensor(id)->recordBytes();
            firstWeight = field<quint32>(record, 120);
            const quint32 secondWeight = field<quint32>(record, 124);
            counters->box(1)->setValue(0.05);
            s_SensorIntData status = SimRadioStates::heldStatus(device(), id);
            std::memcpy(&second, reinterpret_cast<const char *>(&status) + 28, 4);
            second += 33;
            std::memcpy(reinterpret_cast<char *>(&status) + 28, &second, 4);
            SimRadioStates::pushStatus(device(), id, status);
            const double shown = double(second) * secondWeight / 1000.0;
            return QTest::qWaitFor([&] { return qAbs(counters->box(2)->value() - shown) < 0.0005; },
                                   Timeout)
                       ? 1
                       : 0;
        };
        const int counts = m_session->payloadsOf(0xD7, id).size();
        press(view, QStringLiteral("setAsrCounter"));
        const QByteArray values = lastWrite(0xD7, id, counts);
        m_boxes->reply = nullptr;
        QVERIFY(!values.isEmpty());
        QVERIFY(firstWeight > 0);
        QCOMPARE(field<quint32>(values, 0), quint32(qRound(50.0 / firstWeight)));
        QCOMPARE(field<quint32>(values, 4), second);
    }

    // The subscription window with the first detector cleared; the device sets another
    // detector's bit and its service time: Ok writes the user's bit over the device's mask.
    // Or the other detector, ticked, is deleted meanwhile: the window drops it, and Ok
    // clears its bit. Or the other detector's tick is changed too and the device files that
    // detector, or the valve, in another partition: both of the user's choices stay, and Ok
    // writes them with the partition the device holds the valve in.
    void valveSubscriptionWindow(Meanwhile meanwhile)
    {
        const bool detectorDeleted = meanwhile == Meanwhile::DetectorDeleted;
        const quint16 id = SimCountersValve::ValveId;
        SensorPropertiesWidget *view = m_session->pickDevice(ValvePartition, id);
        QVERIFY(view);
        press(view, QStringLiteral("control_dz"));
        QPointer<SubscriptionDZtoKPWidget> window;
        QTRY_VERIFY_WITH_TIMEOUT((window = qobject_cast<SubscriptionDZtoKPWidget *>(
                                      visibleTopLevel(QStringLiteral("SubscriptionDZtoKPWidget")))),
                                 Timeout);
        QVERIFY(RecordBinding::of(window));
        QVERIFY(window->boxes().size() >= 2);
        const int firstId = window->boxes().at(0)->objectName().mid(10).toInt();
        const int secondId = window->boxes().at(1)->objectName().mid(10).toInt();
        QVERIFY(window->boxes().at(0)->isChecked());
        window->boxes().at(0)->click();
        if (detectorDeleted) {
            QVERIFY(secondId != SubscriptionDZtoKPWidget::LoopBit);
            if (!window->boxes().at(1)->isChecked())
                window->boxes().at(1)->click();
            const int listed = window->boxes().size();
            m_session->overmind()->protocol()->deleteSensor(quint16(secondId));
            QTRY_VERIFY_WITH_TIMEOUT(!model()->sensor(secondId), Timeout);
            QTRY_COMPARE_WITH_TIMEOUT(window->boxes().size(), listed - 1, Timeout);
            QVERIFY(!window->findChild<QCheckBox *>(QStringLiteral("cbDetector%1").arg(secondId)));
            QVERIFY(!window->boxes().at(0)->isChecked());
            const QByteArray held = device().record(SensorBlockRead, id);
            const int records = m_session->payloadsOf(SensorWrite, id).size();
            window->findChild<QPushButton *>(QStringLiteral("pbOk"))->click();
            const QByteArray written = lastWrite(SensorWrite, id, records);
            QByteArray expected = held.mid(LeakMaskAt, 16);
            for (const int cleared : {firstId, secondId})
                expected[cleared / 8] = char(expected.at(cleared / 8) & ~(1 << (cleared % 8)));
            QCOMPARE(written.mid(LeakMaskAt, 16).toHex(), expected.toHex());
            return;
        }
        if (meanwhile == Meanwhile::DetectorRenamed) {
            QVERIFY(firstId != SubscriptionDZtoKPWidget::LoopBit);
            sendSensorBlock(quint16(firstId), [](QByteArray &block) {
                QByteArray name(64, char(0xFF));
                name.replace(0, 9, QByteArray("Renamed\0\0", 9));
                block.replace(0, 64, name);
                qToLittleEndian(crc32Stm(block.constData(), 64), block.data() + 64);
            });
            QTRY_VERIFY_WITH_TIMEOUT(model()
                                         ->sensor(quint16(firstId))
                                         ->displayName()
                                         .contains(QStringLiteral("Renamed")),
                                     Timeout);
            QVERIFY(m_session->settle());
            QCOMPARE(window->boxes().at(0)->text(),
                     model()->sensor(quint16(firstId))->displayName());
            QVERIFY(!window->boxes().at(0)->isChecked());
            window->close();
            return;
        }
        if (meanwhile == Meanwhile::DetectorRefiled || meanwhile == Meanwhile::ValveRefiled) {
            QVERIFY(secondId != SubscriptionDZtoKPWidget::LoopBit);
            const QPointer<QCheckBox> second = window->boxes().at(1);
            second->click();
            const bool secondWanted = second->isChecked();
            const quint16 moved = meanwhile == Meanwhile::ValveRefiled ? id : quint16(secondId);
            QVERIFY(!refile(moved, otherPartition(moved)).isEmpty());
            QVERIFY(m_session->settle());
            QVERIFY(window && second);
            QCOMPARE(second->isChecked(), secondWanted);
            QVERIFY(!window->boxes().at(0)->isChecked());
            const QByteArray held = device().record(SensorBlockRead, id);
            const int records = m_session->payloadsOf(SensorWrite, id).size();
            window->findChild<QPushButton *>(QStringLiteral("pbOk"))->click();
            const QByteArray written = lastWrite(SensorWrite, id, records);
            QByteArray expected = held.mid(LeakMaskAt, 16);
            expected[firstId / 8] = char(expected.at(firstId / 8) & ~(1 << (firstId % 8)));
            const auto bit = char(1 << (secondId % 8));
            expected[secondId / 8] = char(secondWanted ? expected.at(secondId / 8) | bit
                                                       : expected.at(secondId / 8) & ~bit);
            QCOMPARE(written.mid(LeakMaskAt, 16).toHex(), expected.toHex());
            QCOMPARE(int(written.at(PartitionAt)), int(held.at(PartitionAt)));
            QVERIFY(m_session->settle());
            QCOMPARE(int(device().record(SensorBlockRead, id).at(PartitionAt)),
                     int(held.at(PartitionAt)));
            return;
        }
        const bool secondWas = window->boxes().at(1)->isChecked();
        const QByteArray arrived = sendSensorBlock(id, [&](QByteArray &block) {
            block[LeakMaskAt + secondId / 8] =
                char(block.at(LeakMaskAt + secondId / 8) ^ (1 << (secondId % 8)));
            putField<quint16>(block, ServiceTimeAt,
                              quint16(field<quint16>(block, ServiceTimeAt) + 1));
        });
        QTRY_COMPARE_WITH_TIMEOUT(window->boxes().at(1)->isChecked(), !secondWas, Timeout);
        QVERIFY(!window->boxes().at(0)->isChecked());
        const int records = m_session->payloadsOf(SensorWrite, id).size();
        window->findChild<QPushButton *>(QStringLiteral("pbOk"))->click();
        const QByteArray written = lastWrite(SensorWrite, id, records);
        QByteArray expected = arrived.mid(LeakMaskAt, 16);
        expected[firstId / 8] = char(expected.at(firstId / 8) & ~(1 << (firstId % 8)));
        QCOMPARE(written.mid(LeakMaskAt, 16).toHex(), expected.toHex());
        QCOMPARE(field<quint32>(written, ServiceTimeAt), field<quint32>(arrived, ServiceTimeAt));
    }

    // The repeater window of the pulse counter with the valve controller, a repeater, chosen;
    // the device deletes the valve controller. Its row goes, Ok sends nothing, and a command
    // still naming it (one sent as the row went) is refused with a message.
    void repeaterWindowRepeaterDeleted()
    {
        const quint16 repeater = SimCountersValve::ValveId;
        const quint16 id = SimCountersValve::PulseCounterId;
        SensorPropertiesWidget *view = m_session->pickDevice(CounterPartition, id);
        QVERIFY(view);
        press(view, QStringLiteral("setRetranslator"));
        QPointer<SelectRetranslator> window;
        QTRY_VERIFY_WITH_TIMEOUT((window = qobject_cast<SelectRetranslator *>(visibleTopLevel(
                                      QStringLiteral("SetRetranslatorForDeviceWidget")))),
                                 Timeout);
        const int row = window->targets().indexOf(repeater);
        QVERIFY(row >= 0);
        window->list()->setCurrentRow(row);
        device().findChild<SimRadioAnswers *>()->deleteDevice(repeater);
        QTRY_VERIFY_WITH_TIMEOUT(!model()->sensor(repeater), Timeout);
        QVERIFY(m_session->settle());
        QVERIFY(!window->targets().contains(repeater));
        QCOMPARE(window->list()->count(), window->targets().size());
        const int sent = m_session->payloadsOf(_MenuConfigSetRetranslator, id).size();
        window->findChild<QPushButton *>(QStringLiteral("pbOk"))->click();
        m_boxes->seen.clear();
        m_session->overmind()->protocol()->setRetranslatorForSensor(id, repeater);
        QVERIFY(m_session->settle());
        QCOMPARE(m_session->payloadsOf(_MenuConfigSetRetranslator, id).size(), sent);
        QCOMPARE(m_boxes->seen.size(), 1);
        QVERIFY2(m_boxes->seen.first().text.contains(QString::number(repeater + 1)),
                 qPrintable(m_boxes->seen.first().text));
        if (window)
            window->close();
    }

    // The local output in the temperature mode fed by climate device 30; the device deletes
    // another climate device the feedback list offers, or the one the user picked. One not
    // picked leaves the list; for the one picked the user is told, the list goes back to the
    // output's device 30, and Save writes that.
    void feedbackDeviceDeleted(bool picked)
    {
        sendOutputBlock([](QByteArray &block) {
            putField<quint16>(block, OutputModeAt, 3);
            putField<quint16>(block, OutputTakeOnAt + 60, 30);
            putField<quint16>(block, OutputTakeOnAt + 62, 30);
        });
        QPointer<OutSettingsWidget> window = openLocalOutput();
        QVERIFY(window);
        QApplication::setActiveWindow(window);
        QWidget *form = window->findChild<QWidget *>(QStringLiteral("TemperatureMode"));
        auto *feedback = form->findChild<QComboBox *>(QStringLiteral("cbFeedbackSensor"));
        QCOMPARE(feedback->currentData().toInt(), 30);
        int victimRow = -1;
        for (int row = 0; row < feedback->count() && victimRow < 0; ++row)
            if (feedback->itemData(row).toInt() != 30 && feedback->itemData(row).toInt() < 100)
                victimRow = row;
        QVERIFY(victimRow >= 0);
        const auto victim = quint16(feedback->itemData(victimRow).toInt());
        const QString victimName = feedback->itemText(victimRow);
        if (picked) {
            feedback->setFocus();
            while (feedback->currentIndex() < victimRow)
                QTest::keyClick(feedback, Qt::Key_Down);
            while (feedback->currentIndex() > victimRow)
                QTest::keyClick(feedback, Qt::Key_Up);
        }
        m_boxes->seen.clear();
        device().findChild<SimRadioAnswers *>()->deleteDevice(victim);
        QTRY_VERIFY_WITH_TIMEOUT(!model()->sensor(victim), Timeout);
        QVERIFY(m_session->settle());
        const int writes = m_session->payloadsOf(OutputWrite, 0).size();
        if (!picked) {
            QCOMPARE(feedback->findData(int(victim)), -1);
            QVERIFY(m_boxes->seen.isEmpty());
            QCOMPARE(feedback->currentData().toInt(), 30);
            window->close();
            return;
        }
        // The user is told, and the output keeps the device it holds.
        QTRY_COMPARE_WITH_TIMEOUT(m_boxes->seen.size(), 1, Timeout);
        QVERIFY2(m_boxes->seen.first().text.contains(victimName),
                 qPrintable(m_boxes->seen.first().text));
        QCOMPARE(feedback->currentData().toInt(), 30);
        window->findChild<QPushButton *>(QStringLiteral("pbSave"))->click();
        const QByteArray written = lastWrite(OutputWrite, 0, writes);
        QVERIFY(!written.isEmpty());
        QCOMPARE(field<quint16>(written, OutputTakeOnAt + 62), quint16(30));
        if (window)
            window->close();
    }

    // The output's window is open while the device deletes feedback devices. An emptied list
    // still stands for the output's device: nothing counts as changed, and Save writes the
    // device as the output holds it. A device the user picked gives way to the output's own, as
    // the user is told, also after the record came again. Lists of other modes tell nobody; a
    // first entry nobody picked gives way to the next one.
    void feedbackListLosesDevices(FeedbackLoss loss)
    {
        constexpr quint16 RelayId = 10;
        constexpr int RelayModeAt = 120;
        const bool relay = loss == FeedbackLoss::RelayOnlyDevice;
        const quint8 write = relay ? SensorWrite : OutputWrite;
        const quint16 writer = relay ? RelayId : 0;
        const int modeAt = relay ? RelayModeAt : OutputTakeOnAt;
        const bool picked =
            loss == FeedbackLoss::PickedInANewMode || loss == FeedbackLoss::PickedThenRecordAgain;
        const bool againInANewMode = loss == FeedbackLoss::NewModeFirstEntryThenRecordAgain;
        const quint16 mode = loss == FeedbackLoss::OnlyDevice              ? 5
                             : loss == FeedbackLoss::RelayOnlyDevice       ? 4
                             : loss == FeedbackLoss::PickedThenRecordAgain ? 3
                                                                           : 1;
        const quint16 held = loss == FeedbackLoss::OnlyDevice              ? 30
                             : loss == FeedbackLoss::RelayOnlyDevice       ? 33
                             : loss == FeedbackLoss::PickedThenRecordAgain ? 30
                                                                           : 0;
        const auto outputMode = [=](QByteArray &block) {
            putField<quint16>(block, modeAt + 88, mode);
            putField<quint16>(block, modeAt + 60, held);
            putField<quint16>(block, modeAt + 62, held);
        };
        SimRadioAnswers *answers = device().findChild<SimRadioAnswers *>();
        QPointer<QWidget> window;
        QWidget *editor = nullptr;
        std::function<bool()> changed;
        if (relay) {
            // Device 33 left as the only humidity device.
            answers->deleteDevice(30);
            QTRY_VERIFY_WITH_TIMEOUT(!model()->sensor(30), Timeout);
            QVERIFY(heard(RelayId, sendSensorBlock(RelayId, outputMode)));
            auto *sensorWindow = new SensorSettingsWidget();
            sensorWindow->setSensor(model()->sensor(RelayId));
            sensorWindow->show();
            window = sensorWindow;
            changed = [sensorWindow] { return sensorWindow->hasChanges(); };
            auto *panel = sensorWindow->findChild<SensorRelaySettingsWidget *>();
            QVERIFY(panel);
            editor = panel->editor(0);
        } else {
            sendOutputBlock(outputMode);
            QPointer<OutSettingsWidget> outputWindow = openLocalOutput();
            QVERIFY(outputWindow);
            window = outputWindow.data();
            editor = outputWindow->editor();
            changed = [outputWindow] { return outputWindow->hasChanges(); };
        }
        QApplication::setActiveWindow(window);
        const QString formName = loss == FeedbackLoss::OnlyDevice ? QStringLiteral("COMode")
                                 : mode == 3 ? QStringLiteral("TemperatureMode")
                                             : QStringLiteral("HumidityMode");
        QWidget *form = editor->findChild<QWidget *>(formName);
        QVERIFY(form);
        auto *feedback = form->findChild<QComboBox *>(QStringLiteral("cbFeedbackSensor"));
        quint16 victim = held;
        quint16 expected = held;
        if (loss == FeedbackLoss::PickedInANewMode || againInANewMode) {
            auto *modes = editor->findChild<QComboBox *>(QStringLiteral("cbMode"));
            modes->setFocus();
            while (modes->currentIndex() < 4)
                QTest::keyClick(modes, Qt::Key_Down);
            QVERIFY(form->isVisible());
            victim = againInANewMode ? quint16(feedback->currentData().toInt()) : 33;
            const int row = feedback->findData(int(victim));
            QVERIFY(row > feedback->currentIndex() || againInANewMode);
            feedback->setFocus();
            while (feedback->currentIndex() < row)
                QTest::keyClick(feedback, Qt::Key_Down);
            QCOMPARE(feedback->currentData().toInt(), int(victim));
            // The next entry takes the place of a first one nobody picked.
            QVERIFY(!againInANewMode || row + 1 < feedback->count());
            if (againInANewMode)
                expected = quint16(feedback->itemData(row + 1).toInt());
        } else if (loss == FeedbackLoss::PickedThenRecordAgain) {
            QCOMPARE(feedback->currentData().toInt(), int(held));
            int row = 0;
            while (row < feedback->count() && (feedback->itemData(row).toInt() == held ||
                                               feedback->itemData(row).toInt() >= 100))
                ++row;
            QVERIFY(row < feedback->count());
            victim = quint16(feedback->itemData(row).toInt());
            feedback->setFocus();
            while (feedback->currentIndex() < row)
                QTest::keyClick(feedback, Qt::Key_Down);
            while (feedback->currentIndex() > row)
                QTest::keyClick(feedback, Qt::Key_Up);
            QCOMPARE(feedback->currentData().toInt(), int(victim));
        } else if (loss == FeedbackLoss::OtherModesLists) {
            victim = 30;
        } else {
            QCOMPARE(feedback->currentData().toInt(), int(held));
            QCOMPARE(feedback->count(), 1);
        }
        if (loss == FeedbackLoss::PickedThenRecordAgain || againInANewMode) {
            sendOutputBlock([](QByteArray &) {});
            QVERIFY(m_session->settle());
            QCOMPARE(feedback->currentData().toInt(), int(victim));
        }
        const bool changedBefore = changed();
        m_boxes->seen.clear();
        answers->deleteDevice(victim);
        QTRY_VERIFY_WITH_TIMEOUT(!model()->sensor(victim), Timeout);
        QVERIFY(m_session->settle());
        if (picked) {
            QTRY_COMPARE_WITH_TIMEOUT(m_boxes->seen.size(), 1, Timeout);
            QCOMPARE(feedback->currentText(), model()->sensor(held)->displayName());
        } else {
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            QCOMPARE(changed(), changedBefore);
        }
        const int boxes = m_boxes->seen.size();
        if (loss == FeedbackLoss::OnlyDevice || relay)
            QCOMPARE(feedback->count(), 0);
        const int writes = m_session->payloadsOf(write, writer).size();
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("pbSave")),
                          Qt::LeftButton);
        QVERIFY(m_session->settle());
        const QList<QByteArray> sent = m_session->payloadsOf(write, writer);
        if (picked || againInANewMode)
            QCOMPARE(sent.size(), writes + 1);
        if (sent.size() > writes) {
            QCOMPARE(field<quint16>(sent.last(), modeAt + 60), expected);
            QCOMPARE(field<quint16>(sent.last(), modeAt + 62), expected);
        }
        // Only the user's own pick is worth a box.
        QCOMPARE(boxes, picked ? 1 : 0);
        if (relay)
            delete window;
        else if (window)
            window->close();
    }

    // An output in the temperature mode with a hysteresis of 2,0: the user switches to the
    // humidity mode, types 7 there, switches back; the device sends the output's record again
    // unchanged; the user switches to the humidity mode again. The form shows the 7 typed, and
    // Save writes it. On the local output's window or the relay panel's first output.
    void modeSwitchedAndBack(bool relay)
    {
        constexpr quint16 RelayId = 10;
        const int modeAt = relay ? 120 : OutputTakeOnAt;
        const auto temperature = [modeAt](QByteArray &block) {
            putField<quint16>(block, modeAt + 88, 3);
            putField<quint16>(block, modeAt + 56, 200);
            putField<quint16>(block, modeAt + 60, 30);
            putField<quint16>(block, modeAt + 62, 30);
        };
        const auto again = [this, relay] {
            if (relay)
                QVERIFY(heard(RelayId, sendSensorBlock(RelayId, [](QByteArray &) {})));
            else
                sendOutputBlock([](QByteArray &) {});
            QVERIFY(m_session->settle());
        };
        QPointer<QWidget> window;
        QWidget *editor = nullptr;
        if (relay) {
            QVERIFY(heard(RelayId, sendSensorBlock(RelayId, temperature)));
            auto *sensorWindow = new SensorSettingsWidget();
            sensorWindow->setSensor(model()->sensor(RelayId));
            sensorWindow->show();
            window = sensorWindow;
            auto *panel = sensorWindow->findChild<SensorRelaySettingsWidget *>();
            QVERIFY(panel);
            editor = panel->editor(0);
        } else {
            sendOutputBlock(temperature);
            QPointer<OutSettingsWidget> outputWindow = openLocalOutput();
            QVERIFY(outputWindow);
            window = outputWindow.data();
            editor = outputWindow->editor();
        }
        QApplication::setActiveWindow(window);
        auto *modes = editor->findChild<QComboBox *>(QStringLiteral("cbMode"));
        QCOMPARE(modes->currentIndex(), 3);
        modes->setFocus();
        QTest::keyClick(modes, Qt::Key_Down);
        QCOMPARE(modes->currentIndex(), 4);
        QWidget *form = editor->findChild<QWidget *>(QStringLiteral("HumidityMode"));
        auto *hysteresis = form->findChild<QDoubleSpinBox *>(QStringLiteral("sbHysteresis"));
        hysteresis->setFocus();
        hysteresis->selectAll();
        QTest::keyClicks(hysteresis, QStringLiteral("7"));
        QTest::keyClick(hysteresis, Qt::Key_Tab);
        QCOMPARE(hysteresis->value(), 7.0);
        modes->setFocus();
        QTest::keyClick(modes, Qt::Key_Up);
        QCOMPARE(modes->currentIndex(), 3);
        again();
        QTest::keyClick(modes, Qt::Key_Down);
        QCOMPARE(modes->currentIndex(), 4);
        QCOMPARE(hysteresis->value(), 7.0);
        const quint8 write = relay ? SensorWrite : OutputWrite;
        const quint16 writer = relay ? RelayId : 0;
        const int writes = m_session->payloadsOf(write, writer).size();
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("pbSave")),
                          Qt::LeftButton);
        const QByteArray written = lastWrite(write, writer, writes);
        QVERIFY(!written.isEmpty());
        QCOMPARE(field<quint16>(written, modeAt + 88), quint16(4));
        QCOMPARE(field<quint16>(written, modeAt + 56), quint16(700));
        if (relay)
            delete window;
        else if (window)
            window->close();
    }

    // The service-time window; the device changes the service time and the byte beside it.
    // Picked: Apply writes the user's moment with the device's byte. Left alone: the window
    // shows the device's new moment and Apply writes it. Picked while the device files the
    // valve in another partition: Apply writes the moment there.
    void valveServiceTimeWindow(bool picked, bool valveRefiled)
    {
        const quint16 id = SimCountersValve::ValveId;
        SetKPValvesServiceTime::setClock([] { return QDateTime(QDate(2026, 3, 1), QTime(10, 0)); });
        SensorPropertiesWidget *view = m_session->pickDevice(ValvePartition, id);
        QVERIFY(view);
        press(view, QStringLiteral("setServiceTime"));
        QPointer<QWidget> window;
        QTRY_VERIFY_WITH_TIMEOUT(
            (window = visibleTopLevel(QStringLiteral("SetKPValvesServiceTime"))), Timeout);
        QVERIFY(RecordBinding::of(window));
        auto *editor = window->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEdit"));
        if (picked)
            editor->setDateTime(QDateTime(QDate(2026, 3, 3), QTime(14, 30)));
        const QByteArray arrived =
            valveRefiled ? refile(id, otherPartition(id))
                         : sendSensorBlock(id, [](QByteArray &block) {
                               putField<quint16>(block, ServiceTimeAt, 9 * 60 + 15);
                               block[ServiceTimeAt + 2] = 20;
                               block[ServiceTimeAt + 3] = char(block.at(ServiceTimeAt + 3) ^ 0x5A);
                               block[LeakMaskAt + 15] = char(block.at(LeakMaskAt + 15) ^ 0x01);
                           });
        QVERIFY(valveRefiled ? !arrived.isEmpty() : heard(id, arrived));
        const QDateTime shown = picked ? QDateTime(QDate(2026, 3, 3), QTime(14, 30))
                                       : QDateTime(QDate(2026, 3, 20), QTime(9, 15));
        QTRY_COMPARE_WITH_TIMEOUT(editor->dateTime(), shown, Timeout);
        const int records = m_session->payloadsOf(SensorWrite, id).size();
        window->findChild<QPushButton *>(QStringLiteral("pbApply"))->click();
        const QByteArray written = lastWrite(SensorWrite, id, records);
        QByteArray expected = arrived;
        if (picked) {
            putField<quint16>(expected, ServiceTimeAt, 14 * 60 + 30);
            expected[ServiceTimeAt + 2] = 3;
        }
        QCOMPARE(written.mid(ServiceTimeAt, 4).toHex(), expected.mid(ServiceTimeAt, 4).toHex());
        QCOMPARE(written.mid(LeakMaskAt, 16).toHex(), arrived.mid(LeakMaskAt, 16).toHex());
        QCOMPARE(int(written.at(PartitionAt)), int(arrived.at(PartitionAt)));
        SetKPValvesServiceTime::setClock(nullptr);
    }

    // The service-time window shows 20 March at 10:00; the user types 14 into the hour (or the
    // day), key by key, and is still in the editor when the device changes the stored day (or
    // time). The editor shows the moment the user typed over, whole, and Apply writes it.
    void serviceTimeTypedInTheEditor(bool day)
    {
        const quint16 id = SimCountersValve::ValveId;
        SetKPValvesServiceTime::setClock([] { return QDateTime(QDate(2026, 3, 1), QTime(9, 0)); });
        QVERIFY(heard(id, sendSensorBlock(id, [](QByteArray &block) {
                          putField<quint16>(block, ServiceTimeAt, 10 * 60);
                          block[ServiceTimeAt + 2] = 20;
                      })));
        SensorPropertiesWidget *view = m_session->pickDevice(ValvePartition, id);
        QVERIFY(view);
        press(view, QStringLiteral("setServiceTime"));
        QPointer<QWidget> window;
        QTRY_VERIFY_WITH_TIMEOUT(
            (window = visibleTopLevel(QStringLiteral("SetKPValvesServiceTime"))), Timeout);
        QApplication::setActiveWindow(window);
        auto *editor = window->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEdit"));
        QCOMPARE(editor->dateTime(), QDateTime(QDate(2026, 3, 20), QTime(10, 0)));
        editor->setFocus();
        const auto section = day ? QDateTimeEdit::DaySection : QDateTimeEdit::HourSection;
        editor->setCurrentSection(section);
        editor->setSelectedSection(section);
        // Key by key, the event loop turning between keys as it does for a user.
        for (const QChar key : QStringLiteral("14")) {
            QTest::keyClicks(editor, QString(key));
            QCoreApplication::processEvents();
        }
        const QDateTime typed = day ? QDateTime(QDate(2026, 3, 14), QTime(10, 0))
                                    : QDateTime(QDate(2026, 3, 20), QTime(14, 0));
        QCOMPARE(editor->dateTime(), typed);
        QVERIFY(heard(id, sendSensorBlock(id, [day](QByteArray &block) {
                          if (day)
                              putField<quint16>(block, ServiceTimeAt, 8 * 60 + 30);
                          else
                              block[ServiceTimeAt + 2] = 25;
                      })));
        QVERIFY(m_session->settle());
        QCOMPARE(editor->dateTime(), typed);
        const int records = m_session->payloadsOf(SensorWrite, id).size();
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("pbApply")),
                          Qt::LeftButton);
        const QByteArray written = lastWrite(SensorWrite, id, records);
        SetKPValvesServiceTime::setClock(nullptr);
        QVERIFY(!written.isEmpty());
        QCOMPARE(int(written.at(ServiceTimeAt + 2)), typed.date().day());
        QCOMPARE(int(field<quint16>(written, ServiceTimeAt)),
                 typed.time().hour() * 60 + typed.time().minute());
    }

    // "Litres per impulse" set to 100 (or 1) asks; while the question is open the device
    // changes the value and the loop break control. Ok writes 100 over the device's record;
    // Cancel keeps the device's value in memory, so the next unrelated edit writes that.
    void litresQuestion(bool ok)
    {
        const quint32 chosen = ok ? 100 : 1;
        const quint16 id = SimCountersValve::ValveId;
        const Sensor::SPtr valve = model()->sensor(id);
        QVERIFY(valve);
        QByteArray arrived;
        m_boxes->reply = [&](const ModalAnswerer::Request &request) {
            if (request.kind != QLatin1String("question"))
                return int(QMessageBox::Ok);
            arrived = sendSensorBlock(id, [](QByteArray &block) {
                putField<quint32>(block, LitresAt, 1000);
                block[LoopBreakAt] = char(block.at(LoopBreakAt) ? 0 : 1);
            });
            const bool arrivedInTime = heard(id, arrived);
            return int(arrivedInTime && ok ? QMessageBox::Ok : QMessageBox::Cancel);
        };
        const int records = m_session->payloadsOf(SensorWrite, id).size();
        SensorProperty *litres =
            Sensor::findProperty(valve->propertyTree(), QStringLiteral("waterInVolumeLToPulse"));
        QVERIFY(litres && litres->setter);
        litres->setter(QVariant(chosen));
        m_boxes->reply = nullptr;
        QVERIFY(!arrived.isEmpty());
        if (ok) {
            const QByteArray written = lastWrite(SensorWrite, id, records);
            QCOMPARE(field<quint32>(written, LitresAt), chosen);
            QCOMPARE(written.at(LoopBreakAt), arrived.at(LoopBreakAt));
            return;
        }
        QVERIFY(m_session->settle());
        QCOMPARE(m_session->payloadsOf(SensorWrite, id).size(), records);
        QCOMPARE(field<quint32>(valve->recordBytes(), LitresAt), 1000u);
        SensorProperty *poll =
            Sensor::findProperty(valve->propertyTree(), QStringLiteral("WaterCounterPollPeriod"));
        QVERIFY(poll && poll->setter);
        poll->setter(QVariant(field<quint8>(arrived, 145) == 3 ? 1 : 3));
        const QByteArray written = lastWrite(SensorWrite, id, records);
        QCOMPARE(field<quint32>(written, LitresAt), 1000u);
    }

    // A MAC typed on the debug page; the Ethernet block arrives, which the page shows the MAC
    // of: the typed MAC stays and Save writes it.
    void debugPageMac()
    {
        DebugSettingsWidget *page = ui()->debugSettingsWidget;
        const PageBlock ethernet =
            SettingsBlocks::pageBlocks().value(QStringLiteral("EthernetSettingsWidget"));
        openSettingsPage(page);
        QVERIFY(RecordBinding::of(page));
        auto *mac = page->findChild<QLineEdit *>(QStringLiteral("leMacAddress"));
        QVERIFY(mac && mac->isEnabled());
        // The device's MAC typed in other letters is no change; another MAC is one, so leaving
        // or closing asks about it.
        const QString shown = mac->text();
        mac->selectAll();
        QTest::keyClicks(mac, shown.toLower().remove(QLatin1Char(':')));
        QVERIFY(!page->hasChanges());
        mac->selectAll();
        QTest::keyClicks(mac, QStringLiteral("021122334455"));
        QCOMPARE(mac->text(), QStringLiteral("02:11:22:33:44:55"));
        QVERIFY(page->hasChanges());
        QVERIFY(!device().record(ethernet.read, 0).contains(QByteArray::fromHex("021122334455")));
        QByteArray block = device().record(ethernet.read, 0);
        block[ethernet.size - 7] = char(block.at(ethernet.size - 7) ^ 0x01);
        block = SimCommunicator::sealBlock(block);
        sendBlock(ethernet.read, 0, block);
        QTRY_COMPARE_WITH_TIMEOUT(RecordBinding::of(ui()->ethernetSettingsWidget)->held().toHex(),
                                  block.toHex(), Timeout);
        QCOMPARE(mac->text(), QStringLiteral("02:11:22:33:44:55"));
        QVERIFY(page->hasChanges());
        page->findChild<QPushButton *>(QStringLiteral("pbSave"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(
            device().record(ethernet.read, 0).contains(QByteArray::fromHex("021122334455")),
            Timeout);
        QTRY_VERIFY_WITH_TIMEOUT(!page->hasChanges(), Timeout);
    }

    QPointer<OutSettingsWidget> openLocalOutput()
    {
        LocalOut *output = model()->localOut(0).get();
        PartitionWidget *page = nullptr;
        QModelIndex index;
        for (int partition : {-1, 0}) {
            page = m_session->showPage(partition);
            index = page && output ? page->sensorModel()->indexOf(output) : QModelIndex();
            if (index.isValid())
                break;
        }
        if (!index.isValid())
            return nullptr;
        page->openSensorSettings(index);
        QPointer<OutSettingsWidget> window;
        (void)QTest::qWaitFor(
            [&] {
                window = qobject_cast<OutSettingsWidget *>(
                    visibleTopLevel(QStringLiteral("OutSettingsWidget")));
                return window && window->isEnabled();
            },
            Timeout);
        return window;
    }

    // The local output's block as the device holds it, changed by `change`, sent and heard.
    QByteArray sendOutputBlock(const std::function<void(QByteArray &)> &change)
    {
        QByteArray block = device().record(OutputBlockRead, 0);
        change(block);
        block = SimCommunicator::sealBlock(block);
        sendBlock(OutputBlockRead, 0, block);
        LocalOut *output = model()->localOut(0).get();
        (void)QTest::qWaitFor(
            [&] {
                return QByteArray(reinterpret_cast<const char *>(output->outputData()),
                                  block.size()) == block;
            },
            Timeout);
        return block;
    }

    // A local output's name typed past its field: the field keeps what the record holds (31
    // letters of two bytes); the output's record arrives: the name stays as typed, and Save
    // writes it.
    void localOutputWindow()
    {
        LocalOut *output = model()->localOut(0).get();
        QVERIFY(output);
        QPointer<OutSettingsWidget> window = openLocalOutput();
        QVERIFY(window);
        QVERIFY(RecordBinding::of(window));
        auto *name = window->findChild<QLineEdit *>(QStringLiteral("leName"));
        QVERIFY(name && name->isEnabled());
        name->selectAll();
        // Typed key by key: QTest::keyClicks takes Latin-1 only.
        for (int typed = 0; typed < 40; ++typed)
            QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QString(QChar(0x416)),
                                Qt::NoModifier);
        const QString typed = name->text();
        QCOMPARE(typed, QString(31, QChar(0x416)));
        QByteArray block = device().record(OutputBlockRead, 0);
        block[70] = char(block.at(70) ^ 0x01);
        block = SimCommunicator::sealBlock(block);
        sendBlock(OutputBlockRead, 0, block);
        QTRY_COMPARE_WITH_TIMEOUT(
            QByteArray(reinterpret_cast<const char *>(output->outputData()), block.size()).toHex(),
            block.toHex(), Timeout);
        QCOMPARE(name->text(), typed);
        const int warnings = m_boxes->count(QStringLiteral("warning"));
        window->findChild<QPushButton *>(QStringLiteral("pbSave"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(device().record(OutputBlockRead, 0).left(63),
                                  typed.toUtf8() + QByteArray(1, '\0'), Timeout);
        QVERIFY(m_session->settle());
        QCOMPARE(m_boxes->count(QStringLiteral("warning")), warnings);
        if (window)
            window->close();
    }

    // A letter typed at the end of the local output's name and taken back, the user gone from
    // the field; the device renames the output to a longer Latin name: the window shows it
    // whole, and Save writes it so.
    void localOutputRenamedAfterAnEdit()
    {
        LocalOut *output = model()->localOut(0).get();
        QVERIFY(output);
        const QString siren = QString::fromUtf8("Сирена");
        sendBlock(OutputBlockRead, 0, named(device().record(OutputBlockRead, 0), siren, 64));
        QTRY_COMPARE_WITH_TIMEOUT(output->jsonKey(), siren, Timeout);
        QPointer<OutSettingsWidget> window = openLocalOutput();
        QVERIFY(window);
        QApplication::setActiveWindow(window);
        auto *name = window->findChild<QLineEdit *>(QStringLiteral("leName"));
        QTRY_COMPARE_WITH_TIMEOUT(name->text(), siren, Timeout);
        name->setFocus();
        QTest::keyClick(name, Qt::Key_End);
        QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QString(QChar(0x0416)),
                            Qt::NoModifier);
        QTest::keyClick(name, Qt::Key_Backspace);
        QCOMPARE(name->text(), siren);
        QTest::keyClick(name, Qt::Key_Tab);
        const QString longer =
            QStringLiteral("Outdoor siren at the north gate by the loading dock number 2");
        sendBlock(OutputBlockRead, 0, named(device().record(OutputBlockRead, 0), longer, 64));
        QTRY_COMPARE_WITH_TIMEOUT(output->jsonKey(), longer, Timeout);
        QVERIFY(m_session->settle());
        QCOMPARE(name->text(), longer);
        window->findChild<QPushButton *>(QStringLiteral("pbSave"))->click();
        QVERIFY(m_session->settle());
        QCOMPARE(nameOf(device().record(OutputBlockRead, 0)), longer);
        if (window)
            window->close();
    }

    // The standard mode's "Fire" row picked and its time moved from 5 s to 6 s by keys; the
    // device sends the record with that time at 3 s and the "Take on" sequence changed. The row
    // stays the one edited, its time stays the user's whole (not the bits of 6 s over 3 s), and
    // the pattern the user left follows the device.
    void localOutputPattern()
    {
        const auto standard = [](QByteArray &block, quint32 fire, quint32 takeOn) {
            putField<quint32>(block, OutputTakeOnAt, takeOn);
            putField<quint32>(block, OutputFireAt, fire);
            putField<quint32>(block, OutputEventsAt, 0x3F);
            block[OutputEventsAt + 8] = 0; // tactic
            putField<quint16>(block, OutputModeAt, 1);
        };
        sendOutputBlock([&](QByteArray &block) { standard(block, FiveSeconds, FiveSeconds); });
        QPointer<OutSettingsWidget> window = openLocalOutput();
        QVERIFY(window);
        QListWidget *rows = window->editor()->eventsForm()->eventList();
        MaskEditWidget *pattern = window->editor()->eventsForm()->maskEditor();
        rows->setFocus();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(rows, Qt::Key_Down);
        QCOMPARE(rows->currentRow(), 3);
        QCOMPARE(pattern->mask(), FiveSeconds);
        eightUpKeys(pattern);
        QCOMPARE(durationMs(pattern->mask()), 6000);
        sendOutputBlock([&](QByteArray &block) { standard(block, 0xFFFF0018u, 0x00FF0028u); });
        QVERIFY(m_session->settle());
        QCOMPARE(rows->currentRow(), 3);
        QCOMPARE(durationMs(pattern->mask()), 6000);
        const int writes = m_session->payloadsOf(OutputWrite, 0).size();
        window->findChild<QPushButton *>(QStringLiteral("pbSave"))->click();
        const QByteArray written = lastWrite(OutputWrite, 0, writes);
        QCOMPARE(durationMs(field<quint32>(written, OutputFireAt)), 6000);
        QCOMPARE(field<quint32>(written, OutputFireAt) >> 16, 0xFFFFu);
        QCOMPARE(field<quint32>(written, OutputTakeOnAt), 0x00FF0028u);
        if (window)
            window->close();
    }

    // "Take on" holds 10 s in 1 s steps; the user changes only a flag of it by keys; the device
    // sends the record with 20 s. The time is not the user's: Save writes the user's flag with
    // the device's 20 s, not the 10 s the editor would code anew.
    void localOutputPatternFlag(const QString &flag)
    {
        const auto standard = [](quint32 takeOn) {
            return [takeOn](QByteArray &block) {
                putField<quint32>(block, OutputTakeOnAt, takeOn);
                putField<quint32>(block, OutputEventsAt, 0x3F);
                block[OutputEventsAt + 8] = 0; // tactic
                putField<quint16>(block, OutputModeAt, 1);
            };
        };
        sendOutputBlock(standard(TenSecondsInSeconds));
        QPointer<OutSettingsWidget> window = openLocalOutput();
        QVERIFY(window);
        MaskEditWidget *pattern = window->editor()->eventsForm()->maskEditor();
        QCOMPARE(pattern->mask(), TenSecondsInSeconds);
        const quint32 edited = editFlagByKeys(pattern, flag, TenSecondsInSeconds);
        QCOMPARE(pattern->mask(), edited);
        sendOutputBlock(standard(TwentySecondsInSeconds));
        QVERIFY(m_session->settle());
        // The user's flag over the device's pattern: the two differ only in the time.
        const quint32 expected = edited ^ TenSecondsInSeconds ^ TwentySecondsInSeconds;
        QCOMPARE(pattern->mask(), expected);
        const int writes = m_session->payloadsOf(OutputWrite, 0).size();
        window->findChild<QPushButton *>(QStringLiteral("pbSave"))->click();
        const QByteArray written = lastWrite(OutputWrite, 0, writes);
        QCOMPARE(field<quint32>(written, OutputTakeOnAt), expected);
        if (window)
            window->close();
    }

    // A whole raw value typed into "Take on" (the sequence's upper half off), the field still
    // focused; the device sends the record with other steps changed. The field shows the
    // pattern the grid shows and Save writes: the user's steps over the device's.
    void localOutputRawPattern()
    {
        const auto standard = [](quint32 takeOn) {
            return [takeOn](QByteArray &block) {
                putField<quint32>(block, OutputTakeOnAt, takeOn);
                putField<quint32>(block, OutputEventsAt, 0x3F);
                block[OutputEventsAt + 8] = 0; // tactic
                putField<quint16>(block, OutputModeAt, 1);
            };
        };
        sendOutputBlock(standard(FiveSeconds));
        QPointer<OutSettingsWidget> window = openLocalOutput();
        QVERIFY(window);
        QApplication::setActiveWindow(window);
        QVERIFY(QTest::qWaitForWindowActive(window));
        MaskEditWidget *pattern = window->editor()->eventsForm()->maskEditor();
        auto *raw = pattern->findChild<QLineEdit *>(QStringLiteral("leRaw"));
        raw->setFocus();
        QTRY_VERIFY(raw->hasFocus());
        raw->selectAll();
        QTest::keyClick(raw, Qt::Key_Backspace);
        QTest::keyClicks(raw, QStringLiteral("0x00ff0028"));
        QCOMPARE(pattern->mask(), 0x00FF0028u);
        sendOutputBlock(standard(0xF0F00028u));
        QVERIFY(m_session->settle());
        QCOMPARE(pattern->mask(), 0x00F00028u);
        QCOMPARE(raw->text(), QStringLiteral("0x00f00028"));
        const int writes = m_session->payloadsOf(OutputWrite, 0).size();
        window->findChild<QPushButton *>(QStringLiteral("pbSave"))->click();
        const QByteArray written = lastWrite(OutputWrite, 0, writes);
        QCOMPARE(field<quint32>(written, OutputTakeOnAt), 0x00F00028u);
        if (window)
            window->close();
    }

    // The temperature mode fed by climate device 30, whose own reference is 21.5: the user
    // types 25,5 over the output's 20.0, and may then pick another feedback device by keys;
    // the record arrives with only the journal flag changed. The box keeps the typed value,
    // and Save writes it with the device picked.
    void temperatureReference(bool thenFeedback)
    {
        sendOutputBlock([](QByteArray &block) {
            putField<quint16>(block, OutputModeAt, 3);
            putField<quint16>(block, OutputTakeOnAt + 56, 150);
            putField<qint16>(block, OutputTakeOnAt + 58, 2000);
            putField<quint16>(block, OutputTakeOnAt + 60, 30);
            putField<quint16>(block, OutputTakeOnAt + 62, 30);
        });
        QPointer<OutSettingsWidget> window = openLocalOutput();
        QVERIFY(window);
        QWidget *form = window->findChild<QWidget *>(QStringLiteral("TemperatureMode"));
        auto *reference = form->findChild<QDoubleSpinBox *>(QStringLiteral("sbRefValue"));
        auto *feedback = form->findChild<QComboBox *>(QStringLiteral("cbFeedbackSensor"));
        QCOMPARE(reference->value(), 20.0);
        reference->setFocus();
        reference->selectAll();
        QTest::keyClicks(reference, QStringLiteral("25,5"));
        QTest::keyClick(reference, Qt::Key_Tab);
        QCOMPARE(reference->value(), 25.5);
        quint16 picked = 30;
        if (thenFeedback) {
            QCOMPARE(feedback->currentData().toInt(), 30);
            feedback->setFocus();
            QTest::keyClick(feedback, Qt::Key_Down);
            picked = quint16(feedback->currentData().toUInt());
            QVERIFY(picked != 30);
            QCOMPARE(reference->value(), 25.5);
        }
        const QByteArray arrived = sendOutputBlock([](QByteArray &block) {
            block[OutputEventsAt + 9] = char(block.at(OutputEventsAt + 9) ^ 1);
        });
        QVERIFY(m_session->settle());
        QCOMPARE(reference->value(), 25.5);
        QCOMPARE(feedback->currentData().toUInt(), uint(picked));
        const int writes = m_session->payloadsOf(OutputWrite, 0).size();
        window->findChild<QPushButton *>(QStringLiteral("pbSave"))->click();
        const QByteArray written = lastWrite(OutputWrite, 0, writes);
        QCOMPARE(field<qint16>(written, OutputTakeOnAt + 58), qint16(2550));
        QCOMPARE(field<quint16>(written, OutputTakeOnAt + 60), picked);
        QCOMPARE(field<quint16>(written, OutputTakeOnAt + 62), picked);
        QCOMPARE(written.at(OutputEventsAt + 9), arrived.at(OutputEventsAt + 9));
        if (window)
            window->close();
    }

    // The hysteresis box shows 2,0; the user types 2 over it and is still in the box when the
    // device sends 1,5. The box keeps what the user typed, and Save writes it.
    void hysteresisTypedAsShown()
    {
        sendOutputBlock([](QByteArray &block) {
            putField<quint16>(block, OutputModeAt, 3);
            putField<quint16>(block, OutputTakeOnAt + 56, 200);
            putField<qint16>(block, OutputTakeOnAt + 58, 2000);
            putField<quint16>(block, OutputTakeOnAt + 60, 255);
            putField<quint16>(block, OutputTakeOnAt + 62, 255);
        });
        QPointer<OutSettingsWidget> window = openLocalOutput();
        QVERIFY(window);
        QApplication::setActiveWindow(window);
        QWidget *form = window->findChild<QWidget *>(QStringLiteral("TemperatureMode"));
        auto *hysteresis = form->findChild<QDoubleSpinBox *>(QStringLiteral("sbHysteresis"));
        QCOMPARE(hysteresis->value(), 2.0);
        hysteresis->setFocus();
        hysteresis->selectAll();
        QTest::keyClicks(hysteresis, QStringLiteral("2"));
        sendOutputBlock(
            [](QByteArray &block) { putField<quint16>(block, OutputTakeOnAt + 56, 150); });
        QVERIFY(m_session->settle());
        QCOMPARE(hysteresis->value(), 2.0);
        const int writes = m_session->payloadsOf(OutputWrite, 0).size();
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("pbSave")),
                          Qt::LeftButton);
        const QByteArray written = lastWrite(OutputWrite, 0, writes);
        QVERIFY(!written.isEmpty());
        QCOMPARE(field<quint16>(written, OutputTakeOnAt + 56), quint16(200));
        if (window)
            window->close();
    }

    // The partition page of partition 2: the user types the number it shows and is still in
    // the field when the device sends the partition's record with the number 42. The field
    // keeps what the user typed, and Save writes it.
    void partitionNumberTypedAsShown()
    {
        PartitionWidget *page = m_session->showPage(2);
        QVERIFY(page);
        QApplication::setActiveWindow(page->window());
        auto *number = page->findChild<QSpinBox *>(QStringLiteral("sbNumber"));
        auto *save = page->findChild<QPushButton *>(QStringLiteral("pbSave"));
        QTRY_VERIFY_WITH_TIMEOUT(save->isEnabled(), Timeout);
        const int shown = number->value();
        QVERIFY(shown != 42);
        number->setFocus();
        number->selectAll();
        QTest::keyClicks(number, QString::number(shown));
        QByteArray block = device().record(PartitionBlockRead, 2);
        block[PartitionNumberAt] = char(42);
        block = SimCommunicator::sealBlock(block);
        sendBlock(PartitionBlockRead, 2, block);
        QTRY_COMPARE_WITH_TIMEOUT(int(page->partition()->number()), 42, Timeout);
        QVERIFY(m_session->settle());
        QCOMPARE(number->value(), shown);
        const int writes = device().commandsOf(PartitionWrite).size();
        QTest::mouseClick(save, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(device().commandsOf(PartitionWrite).size(), writes + 1, Timeout);
        QTRY_COMPARE_WITH_TIMEOUT(
            int(quint8(device().record(PartitionBlockRead, 2).at(PartitionNumberAt))), shown,
            Timeout);
    }

    // The page keeps a partition's name one byte short of the device's field. A letter typed or
    // pasted into a longer name the device holds is taken back, never a letter the user did not
    // touch, and Save leaves the device's name as it was. A name the device gives the partition
    // after the user's long Cyrillic one was saved is shown whole.
    void partitionName(PartitionNameEdit edit)
    {
        const QChar zhe(0x0416);
        const QString over = QString(31, zhe) + QLatin1Char('a'); // 63 bytes
        const QString keypad = QStringLiteral("Warehouse north gate and loading dock 2");
        const bool renamed = edit == PartitionNameEdit::CyrillicSavedThenRenamed;
        const int index = 3;
        if (!renamed) {
            sendBlock(PartitionBlockRead, index,
                      named(device().record(PartitionBlockRead, index), over, PartitionCrcAt));
            QTRY_COMPARE_WITH_TIMEOUT(model()->partition(index)->jsonKey(), over, Timeout);
        }
        PartitionWidget *page = m_session->showPage(index);
        QVERIFY(page);
        QApplication::setActiveWindow(page->window());
        auto *name = page->findChild<QLineEdit *>(QStringLiteral("leName"));
        auto *save = page->findChild<QPushButton *>(QStringLiteral("pbSave"));
        QTRY_VERIFY_WITH_TIMEOUT(save->isEnabled(), Timeout);
        name->setFocus();
        if (renamed) {
            name->selectAll();
            for (int typed = 0; typed < 40; ++typed)
                QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QString(zhe),
                                    Qt::NoModifier);
            QCOMPARE(name->text(), QString(31, zhe));
            const int writes = device().commandsOf(PartitionWrite).size();
            QTest::mouseClick(save, Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(device().commandsOf(PartitionWrite).size(), writes + 1,
                                      Timeout);
            QVERIFY(m_session->settle());
            sendBlock(PartitionBlockRead, index,
                      named(device().record(PartitionBlockRead, index), keypad, PartitionCrcAt));
            QTRY_COMPARE_WITH_TIMEOUT(page->partition()->jsonKey(), keypad, Timeout);
            QVERIFY(m_session->settle());
            QCOMPARE(name->text(), keypad);
            return;
        }
        QCOMPARE(name->text(), over);
        name->setCursorPosition(edit == PartitionNameEdit::LetterAtTheEnd ? over.size() : 5);
        if (edit == PartitionNameEdit::PastedInTheMiddle) {
            QGuiApplication::clipboard()->setText(QStringLiteral("xyz"));
            QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClick(name, Qt::Key_B);
        }
        QCOMPARE(name->text(), over);
        QTest::mouseClick(save, Qt::LeftButton);
        QVERIFY(m_session->settle());
        QCOMPARE(nameOf(device().record(PartitionBlockRead, index)), over);
    }

    // Partition 1 renumbered by the device, so 1 is free; on the page of partition 3 the user
    // empties the number field, by mouse or by keys, and then presses Return, or moves the
    // mouse off the field and back, or the device sends partition 3's record (as it was, or
    // with another field changed). The emptied field never stands for the field's minimum:
    // it shows its number again, and Save writes that.
    void partitionNumberEmptied(NumberEmptied then)
    {
        QByteArray first = device().record(PartitionBlockRead, 1);
        first[PartitionNumberAt] = char(50);
        first = SimCommunicator::sealBlock(first);
        sendBlock(PartitionBlockRead, 1, first);
        QTRY_COMPARE_WITH_TIMEOUT(int(model()->partition(1)->number()), 50, Timeout);
        PartitionWidget *page = m_session->showPage(3);
        QVERIFY(page);
        QApplication::setActiveWindow(page->window());
        auto *number = page->findChild<QSpinBox *>(QStringLiteral("sbNumber"));
        auto *save = page->findChild<QPushButton *>(QStringLiteral("pbSave"));
        QTRY_VERIFY_WITH_TIMEOUT(save->isEnabled(), Timeout);
        const int shown = number->value();
        QVERIFY(shown != 1);
        const bool byKeys = then == NumberEmptied::ByKeysRecordResent;
        if (byKeys) {
            number->setFocus(Qt::TabFocusReason);
            QTest::keyClick(number, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(number, Qt::Key_Delete);
        } else {
            QTest::mouseMove(number);
            QTest::mouseClick(number, Qt::LeftButton);
            QTest::keyClick(number, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(number, Qt::Key_Backspace);
        }
        QVERIFY(number->text().isEmpty());
        switch (then) {
        case NumberEmptied::ThenReturn:
            QTest::keyClick(number, Qt::Key_Return);
            QCOMPARE(number->value(), shown);
            QCOMPARE(number->text(), QString::number(shown));
            break;
        case NumberEmptied::ThenHover:
            QTest::mouseMove(save);
            QTest::mouseMove(number);
            QTest::mouseMove(save);
            break;
        case NumberEmptied::RecordResent:
        case NumberEmptied::RecordOtherField:
        case NumberEmptied::ByKeysRecordResent: {
            QByteArray block = device().record(PartitionBlockRead, 3);
            if (then == NumberEmptied::RecordOtherField)
                block[150] = char(block.at(150) ^ 0x01);
            sendBlock(PartitionBlockRead, 3, SimCommunicator::sealBlock(block));
            QVERIFY(m_session->settle());
            if (byKeys) {
                QTest::keyClick(number, Qt::Key_Return);
                QCOMPARE(number->text(), QString::number(shown));
            }
            break;
        }
        }
        const int writes = device().commandsOf(PartitionWrite).size();
        if (byKeys) {
            save->setFocus(Qt::TabFocusReason);
            QTest::keyClick(save, Qt::Key_Space);
        } else {
            QTest::mouseClick(save, Qt::LeftButton);
        }
        QVERIFY(m_session->settle());
        QVERIFY(device().commandsOf(PartitionWrite).size() <= writes + 1);
        QCOMPARE(int(quint8(device().record(PartitionBlockRead, 3).at(PartitionNumberAt))), shown);
        QCOMPARE(number->value(), shown);
    }

    // The relay panel of radio device 10, its first output in the temperature mode fed by
    // climate device 30: the user types a hysteresis of 2,5, ticks the inversion and picks
    // another feedback device, all by keys; the device sends the record with the second
    // output's "Take on" changed. The form keeps the user's values, and Save writes them with
    // the device picked over the device's record.
    void relayValueForm()
    {
        constexpr quint16 id = 10;
        constexpr int ModeAt = 120;
        QVERIFY(heard(id, sendSensorBlock(id, [](QByteArray &block) {
                          putField<quint16>(block, ModeAt + 88, 3);
                          putField<quint16>(block, ModeAt + 56, 150);
                          putField<qint16>(block, ModeAt + 58, 2000);
                          putField<quint16>(block, ModeAt + 60, 30);
                          putField<quint16>(block, ModeAt + 62, 30);
                          block[ModeAt + 64] = 0;
                      })));
        QPointer<SensorSettingsWidget> window = new SensorSettingsWidget();
        window->setSensor(model()->sensor(id));
        window->show();
        auto *relay = window->findChild<SensorRelaySettingsWidget *>();
        QVERIFY(relay);
        relay->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(0);
        QWidget *form = relay->editor(0)->findChild<QWidget *>(QStringLiteral("TemperatureMode"));
        QVERIFY(form && form->isVisible());
        auto *hysteresis = form->findChild<QDoubleSpinBox *>(QStringLiteral("sbHysteresis"));
        auto *inversion = form->findChild<QCheckBox *>(QStringLiteral("cbInversionOut"));
        auto *feedback = form->findChild<QComboBox *>(QStringLiteral("cbFeedbackSensor"));
        QCOMPARE(hysteresis->value(), 1.5);
        QVERIFY(!inversion->isChecked());
        QCOMPARE(feedback->currentData().toInt(), 30);
        hysteresis->setFocus();
        hysteresis->selectAll();
        QTest::keyClicks(hysteresis, QStringLiteral("2,5"));
        QTest::keyClick(hysteresis, Qt::Key_Tab);
        QCOMPARE(hysteresis->value(), 2.5);
        inversion->setFocus();
        QTest::keyClick(inversion, Qt::Key_Space);
        QVERIFY(inversion->isChecked());
        feedback->setFocus();
        QTest::keyClick(feedback, Qt::Key_Down);
        const quint16 picked = quint16(feedback->currentData().toUInt());
        QVERIFY(picked != 30);
        QCOMPARE(hysteresis->value(), 2.5);
        QVERIFY(inversion->isChecked());
        const QByteArray arrived = sendSensorBlock(id, [](QByteArray &block) {
            putField<quint32>(block, RelaySecondTakeOnAt, FiveSeconds);
        });
        QVERIFY(heard(id, arrived));
        QVERIFY(m_session->settle());
        QCOMPARE(hysteresis->value(), 2.5);
        QVERIFY(inversion->isChecked());
        QCOMPARE(feedback->currentData().toUInt(), uint(picked));
        const int writes = m_session->payloadsOf(SensorWrite, id).size();
        window->findChild<QPushButton *>(QStringLiteral("pbSave"))->click();
        const QByteArray written = lastWrite(SensorWrite, id, writes);
        QVERIFY(!written.isEmpty());
        QCOMPARE(field<quint16>(written, ModeAt + 56), quint16(250));
        QCOMPARE(field<qint16>(written, ModeAt + 58), qint16(2000));
        QCOMPARE(field<quint16>(written, ModeAt + 62), picked);
        QCOMPARE(quint8(written.at(ModeAt + 64)) & 1, 1);
        QCOMPARE(field<quint32>(written, RelaySecondTakeOnAt), FiveSeconds);
        delete window;
    }

    // The relay panel of radio device 10: the second output's "Take on" time moved from 5 s to
    // 6 s by keys while the device sends the record with that time at 3 s. Or only its end
    // state changed, over 10 s in 1 s steps, while the device sends 20 s.
    void relayPattern(bool endState)
    {
        constexpr quint16 id = 10;
        const auto takeOn = [](quint32 pattern) {
            return [pattern](QByteArray &block) {
                putField<quint32>(block, RelaySecondTakeOnAt, pattern);
                putField<quint32>(block, RelaySecondTakeOnAt + 40, 0x3F);
            };
        };
        const quint32 stored = endState ? TenSecondsInSeconds : FiveSeconds;
        QVERIFY(heard(id, sendSensorBlock(id, takeOn(stored))));
        QPointer<SensorSettingsWidget> window = new SensorSettingsWidget();
        window->setSensor(model()->sensor(id));
        window->show();
        auto *relay = window->findChild<SensorRelaySettingsWidget *>();
        QVERIFY(relay);
        relay->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(1);
        MaskEditWidget *pattern = relay->editor(1)->eventsForm()->maskEditor();
        QCOMPARE(pattern->mask(), stored);
        quint32 expected = 0;
        if (endState) {
            const quint32 edited = editFlagByKeys(pattern, QStringLiteral("end state"), stored);
            QVERIFY(heard(id, sendSensorBlock(id, takeOn(TwentySecondsInSeconds))));
            expected = edited ^ TenSecondsInSeconds ^ TwentySecondsInSeconds;
        } else {
            eightUpKeys(pattern);
            QVERIFY(heard(id, sendSensorBlock(id, takeOn(0xFFFF0018u))));
            expected = 0xFFFF0030u; // 6 s
        }
        QVERIFY(m_session->settle());
        QCOMPARE(durationMs(pattern->mask()), durationMs(expected));
        const int writes = m_session->payloadsOf(SensorWrite, id).size();
        window->findChild<QPushButton *>(QStringLiteral("pbSave"))->click();
        const QByteArray written = lastWrite(SensorWrite, id, writes);
        QCOMPARE(durationMs(field<quint32>(written, RelaySecondTakeOnAt)), durationMs(expected));
        if (endState)
            QCOMPARE(field<quint32>(written, RelaySecondTakeOnAt), expected);
        delete window;
    }

    // The standard mode's current "Take on" row at 5 s, of the local output or of a relay's
    // second output: its time moved to 6 s by keys, the row ticked off (Space or the mouse on
    // its box), the record sent again as held, the row ticked on. The row shows the user's
    // 6 s again, and Save writes it.
    void patternRowTickedBack(bool relay, bool byMouse)
    {
        constexpr quint16 id = 10;
        const auto takeOnAt = relay ? RelaySecondTakeOnAt : OutputTakeOnAt;
        std::function<void()> sendAgain;
        QPointer<QWidget> window;
        OutputSettingsWidget *editor = nullptr;
        if (relay) {
            const auto fiveSeconds = [](QByteArray &block) {
                putField<quint32>(block, RelaySecondTakeOnAt, FiveSeconds);
                putField<quint32>(block, RelaySecondTakeOnAt + 40, 0x3F);
            };
            QVERIFY(heard(id, sendSensorBlock(id, fiveSeconds)));
            auto *sensorWindow = new SensorSettingsWidget();
            window = sensorWindow;
            sensorWindow->setSensor(model()->sensor(id));
            sensorWindow->show();
            auto *panel = sensorWindow->findChild<SensorRelaySettingsWidget *>();
            QVERIFY(panel);
            panel->findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(1);
            editor = panel->editor(1);
            sendAgain = [this] { QVERIFY(heard(id, sendSensorBlock(id, [](QByteArray &) {}))); };
        } else {
            sendOutputBlock([](QByteArray &block) {
                putField<quint32>(block, OutputTakeOnAt, FiveSeconds);
                putField<quint32>(block, OutputEventsAt, 0x3F);
                block[OutputEventsAt + 8] = 0; // tactic
                putField<quint16>(block, OutputModeAt, 1);
            });
            QPointer<OutSettingsWidget> output = openLocalOutput();
            QVERIFY(output);
            window = output.data();
            editor = output->editor();
            sendAgain = [this] { sendOutputBlock([](QByteArray &) {}); };
        }
        QApplication::setActiveWindow(window);
        QListWidget *rows = editor->eventsForm()->eventList();
        MaskEditWidget *pattern = editor->eventsForm()->maskEditor();
        QCOMPARE(rows->currentRow(), 0);
        QCOMPARE(pattern->mask(), FiveSeconds);
        pattern->findChild<OutputMaskTimeEdit *>(QStringLiteral("teTime"))->setFocus();
        eightUpKeys(pattern);
        QCOMPARE(durationMs(pattern->mask()), 6000);
        const auto toggle = [rows, byMouse] {
            if (byMouse) {
                QStyleOptionViewItem option;
                option.initFrom(rows);
                option.rect = rows->visualItemRect(rows->item(0));
                option.features |= QStyleOptionViewItem::HasCheckIndicator;
                const QRect box = rows->style()->subElementRect(
                    QStyle::SE_ItemViewItemCheckIndicator, &option, rows);
                QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, box.center());
            } else {
                rows->setFocus();
                QTest::keyClick(rows, Qt::Key_Space);
            }
        };
        toggle();
        QCOMPARE(rows->item(0)->checkState(), Qt::Unchecked);
        QVERIFY(!pattern->isEnabled());
        QCOMPARE(durationMs(pattern->mask()), 6000);
        sendAgain();
        QVERIFY(m_session->settle());
        toggle();
        QCOMPARE(rows->item(0)->checkState(), Qt::Checked);
        QCOMPARE(rows->currentRow(), 0);
        QCOMPARE(durationMs(pattern->mask()), 6000);
        const quint8 write = relay ? SensorWrite : OutputWrite;
        const quint16 writeId = relay ? id : 0;
        const int writes = m_session->payloadsOf(write, writeId).size();
        window->findChild<QPushButton *>(QStringLiteral("pbSave"))->click();
        const QByteArray written = lastWrite(write, writeId, writes);
        QVERIFY(!written.isEmpty());
        QCOMPARE(durationMs(field<quint32>(written, takeOnAt)), 6000);
        QCOMPARE(field<quint32>(written, takeOnAt + 40) & 1u, 1u);
        if (relay)
            delete window;
        else if (window)
            window->close();
    }

    // A key's partitions list is open with partition 3 ticked; the key arrives with
    // partition 5 changed: the list shows it, and closing it writes both.
    void keyPartitionsList()
    {
        constexpr int Row = 1;
        const quint16 slot = quint16(SimKeys::keys().at(Row).slot);
        IButtonModel *keys = m_session->overmind()->iButtonModel();
        QTRY_COMPARE_WITH_TIMEOUT(keys->rowCount(), SimKeys::keys().size(), Timeout);
        const quint32 mask = keys->keyAt(Row)->partitionsMask();
        auto *table = ui()->ibuttonsWidget->findChild<QTableView *>(QStringLiteral("tvIButtons"));
        QVERIFY(table);
        const QModelIndex cell = table->model()->index(Row, IButtonModel::PartitionsColumn);
        QAbstractItemDelegate *delegate = table->itemDelegateForColumn(cell.column());
        QVERIFY(delegate);
        auto *editor = qobject_cast<ComboBox *>(
            delegate->createEditor(table->viewport(), QStyleOptionViewItem(), cell));
        QVERIFY(editor);
        delegate->setEditorData(editor, cell);
        QVERIFY(RecordBinding::of(editor));
        // Partition n is the list's entry n - 1.
        const auto ticked = [editor](int partition) {
            return editor->itemData(partition - 1, Qt::CheckStateRole).toInt() == Qt::Checked;
        };
        editor->setItemData(2, ticked(3) ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        QByteArray record = device().record(SimKeys::ReadOperation, slot);
        putField<quint32>(record, 24, mask ^ (1u << 5));
        sendBlock(SimKeys::ReadOperation, slot, SimCommunicator::sealBlock(record));
        QTRY_COMPARE_WITH_TIMEOUT(keys->keyAt(Row)->partitionsMask(), mask ^ (1u << 5), Timeout);
        QCOMPARE(ticked(5), bool(~mask & (1u << 5)));
        QCOMPARE(ticked(3), bool(~mask & (1u << 3)));
        const int writes = device().commandsOf(SimKeys::WriteOperation).size();
        delegate->setModelData(editor, table->model(), cell);
        QTRY_COMPARE_WITH_TIMEOUT(device().commandsOf(SimKeys::WriteOperation).size(), writes + 1,
                                  Timeout);
        QVERIFY(m_session->settle());
        const QByteArray written = device().record(SimKeys::ReadOperation, slot);
        QCOMPARE(field<quint32>(written, 24), mask ^ (1u << 3) ^ (1u << 5));
        delete editor;
    }

    // A key's window over a mask out of range that holds partition 1's bit (shown as none):
    // the user ticks partition 1, the key arrives with partition 2. The window shows both,
    // and Ok writes both.
    void keyWindow()
    {
        constexpr int Row = 2;
        const quint16 slot = quint16(SimKeys::keys().at(Row).slot);
        IButtonModel *keys = m_session->overmind()->iButtonModel();
        QTRY_COMPARE_WITH_TIMEOUT(keys->rowCount(), SimKeys::keys().size(), Timeout);
        const auto sendMask = [&](quint32 mask) {
            QByteArray record = device().record(SimKeys::ReadOperation, slot);
            putField<quint32>(record, IButtonSettings::PartitionsAt, mask);
            sendBlock(SimKeys::ReadOperation, slot, SimCommunicator::sealBlock(record));
            QTRY_COMPARE_WITH_TIMEOUT(
                field<quint32>(ShownRecord::bytesOf(keys->keyAt(Row)->record()),
                               IButtonSettings::PartitionsAt),
                mask, Timeout);
        };
        sendMask(0x7e000002u);
        ui()->twMain->setCurrentWidget(ui()->tabIButtons);
        auto *table = ui()->ibuttonsWidget->findChild<QTableView *>(QStringLiteral("tvIButtons"));
        table->selectRow(Row);
        QMetaObject::invokeMethod(ui()->ibuttonsWidget, "onDoubleClicked");
        QPointer<QWidget> window = visibleTopLevel(QStringLiteral("IButtonAddDialog"));
        QVERIFY(window);
        auto *partitions = window->findChild<QComboBox *>(QStringLiteral("cbPartitions"));
        QCOMPARE(partitions->itemData(0, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        partitions->setItemData(0, Qt::Checked, Qt::CheckStateRole);
        sendMask(0x4u);
        for (int entry : {0, 1})
            QTRY_COMPARE_WITH_TIMEOUT(partitions->itemData(entry, Qt::CheckStateRole).toInt(),
                                      int(Qt::Checked), Timeout);
        const int writes = device().commandsOf(SimKeys::WriteOperation).size();
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("pbOk")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(device().commandsOf(SimKeys::WriteOperation).size(), writes + 1,
                                  Timeout);
        QVERIFY(m_session->settle());
        QCOMPARE(field<quint32>(device().record(SimKeys::ReadOperation, slot),
                                IButtonSettings::PartitionsAt),
                 0x6u);
        QTRY_VERIFY(!window);
    }

    // A writable, named magnetic contact of the simulated communicator.
    Sensor::SPtr magneticContact()
    {
        for (const SimRadioConfiguration::Device &known : SimRadioConfiguration::devices()) {
            Sensor::SPtr candidate = model()->sensor(known.id);
            if (candidate && !candidate->isReadOnly() && !candidate->jsonKey().isEmpty() &&
                known.type == 4)
                return candidate;
        }
        return nullptr;
    }

    // The device's window is open; its record arrives with an empty name: the window shows
    // the empty name, which is what Save writes. Or the user types a name and the device
    // files the device in another partition: Save writes the name there.
    void radioDeviceWindow(bool refiled)
    {
        const Sensor::SPtr sensor = magneticContact();
        QVERIFY(sensor);
        const quint16 id = sensor->id();
        QPointer<SensorSettingsWidget> window = new SensorSettingsWidget();
        window->setSensor(sensor);
        window->show();
        QVERIFY(RecordBinding::of(window));
        auto *name = window->findChild<QLineEdit *>(QStringLiteral("leName"));
        QVERIFY(!name->text().isEmpty());
        if (refiled) {
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("Kept"));
            const QByteArray held = refile(id, otherPartition(id));
            QVERIFY(!held.isEmpty());
            QVERIFY(m_session->settle());
            QVERIFY(window);
            QCOMPARE(name->text(), QStringLiteral("Kept"));
            const int records = m_session->payloadsOf(SensorWrite, id).size();
            window->findChild<QPushButton *>(QStringLiteral("pbSave"))->click();
            const QByteArray written = lastWrite(SensorWrite, id, records);
            QVERIFY(written.startsWith("Kept"));
            QCOMPARE(int(written.at(PartitionAt)), int(held.at(PartitionAt)));
            QVERIFY(m_session->settle());
            QCOMPARE(int(device().record(SensorBlockRead, id).at(PartitionAt)),
                     int(held.at(PartitionAt)));
            delete window;
            return;
        }
        const QByteArray arrived = sendSensorBlock(id, [](QByteArray &block) {
            block.replace(0, 64, QByteArray(1, '\0') + QByteArray(63, char(0xFF)));
            putField<quint32>(block, 64, crc32Stm(block.constData(), 64));
        });
        QVERIFY(heard(id, arrived));
        QTRY_COMPARE_WITH_TIMEOUT(name->text(), QString(), Timeout);
        QVERIFY(!window->hasChanges());
        const int records = m_session->payloadsOf(SensorWrite, id).size();
        window->findChild<QPushButton *>(QStringLiteral("pbSave"))->click();
        const QByteArray written = lastWrite(SensorWrite, id, records);
        QCOMPARE(written.left(68).toHex(), arrived.left(68).toHex());
        delete window;
    }

    // The device holds a security zone with the bell on. In its window the zone goes to Alarm
    // (by keys, or in a record from the device) and back by keys, the bell box unticked by
    // Space first or left; a record arrives on the way. The box shows the user's untick, or the
    // device's bit when the user left it, and Save writes what it shows with the arrived LED mode.
    void radioDeviceWindowBell(bool unticked, bool devicesZone)
    {
        const Sensor::SPtr sensor = magneticContact();
        QVERIFY(sensor);
        const quint16 id = sensor->id();
        quint16 led = 0;
        const QByteArray security = sendSensorBlock(id, [&led](QByteArray &block) {
            putField<quint16>(block, ZoneTypeAt, ZoneSecurity);
            block[BellFlagsAt] = char(block.at(BellFlagsAt) | 0x01);
            led = field<quint16>(block, LedModeAt) == 3 ? 2 : 3;
        });
        QVERIFY(heard(id, security));
        QPointer<SensorSettingsWidget> window = new SensorSettingsWidget();
        window->setSensor(sensor);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QApplication::setActiveWindow(window);
        auto *zones = window->findChild<QComboBox *>(QStringLiteral("cbZoneType"));
        auto *bell = window->findChild<QCheckBox *>(QStringLiteral("cbBellMode"));
        QVERIFY(bell->isChecked());
        if (unticked) {
            bell->setFocus();
            QTest::keyClick(bell, Qt::Key_Space);
            QVERIFY(!bell->isChecked());
        }
        // Unticked, the device's bell arrives on still; left, it arrives off once back. The
        // device may bring the zone without a bell itself.
        const auto arrive = [&](bool bellOn, quint16 zone) {
            const QByteArray arrived = sendSensorBlock(id, [&](QByteArray &block) {
                putField<quint16>(block, LedModeAt, led);
                if (zone)
                    putField<quint16>(block, ZoneTypeAt, zone);
                block[BellFlagsAt] =
                    char((quint8(block.at(BellFlagsAt)) & ~0x01) | (bellOn ? 0x01 : 0));
            });
            return heard(id, arrived) && m_session->settle();
        };
        zones->setFocus();
        if (devicesZone)
            QVERIFY(arrive(true, ZoneAlarm));
        else
            QTest::keyClick(zones, Qt::Key_Down);
        QCOMPARE(zones->currentData().toInt(), int(ZoneAlarm));
        QVERIFY(!bell->isChecked() && !bell->isEnabled());
        // Each key its own event, as the user presses them.
        QVERIFY(m_session->settle());
        if (unticked && !devicesZone)
            QVERIFY(arrive(true, 0));
        QTest::keyClick(zones, Qt::Key_Up);
        QCOMPARE(zones->currentData().toInt(), int(ZoneSecurity));
        if (!unticked)
            QVERIFY(arrive(false, 0));
        QVERIFY2(!bell->isChecked(), unticked ? "the user's untick was lost on a zone change"
                                              : "the bell left by the user kept the old bit");
        QVERIFY(bell->isEnabled());
        const int records = m_session->payloadsOf(SensorWrite, id).size();
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("pbSave")),
                          Qt::LeftButton);
        const QByteArray written = lastWrite(SensorWrite, id, records);
        QCOMPARE(field<quint16>(written, ZoneTypeAt), quint16(ZoneSecurity));
        QCOMPARE(int(quint8(written.at(BellFlagsAt)) & 0x01), 0);
        QCOMPARE(field<quint16>(written, LedModeAt), led);
        delete window;
    }

    // The device of the property view reports, or another device is re-filed, while the
    // user types the name (not yet confirmed) or has the zone type list open: the editor
    // stays with what the user typed or chose, and confirming writes it.
    void propertyViewEdit(quint16 id, bool list, Heard heard)
    {
        const Sensor::SPtr shown = model()->sensor(id);
        QVERIFY(shown);
        SensorPropertiesWidget *view = m_session->pickDevice(shown->partition(), id);
        QVERIFY(view);
        QTRY_VERIFY(!view->isCommitPending());
        QVERIFY(m_session->settle());
        const int records = m_session->payloadsOf(SensorWrite, id).size();
        QWidget *editor =
            openPropertyEditor(view, list ? QStringLiteral("kcZoneType") : QStringLiteral("name"));
        QVERIFY(editor);
        const QPointer<QLineEdit> line(editorOf<QLineEdit>(editor));
        const QPointer<QComboBox> combo(editorOf<QComboBox>(editor));
        QVERIFY(list ? bool(combo) : bool(line));
        // The zone type codes 2 .. 6 are listed in order: the last but one or the last.
        const int code = quint8(shown->recordBytes().at(98)) == 6 ? 5 : 6;
        if (list) {
            combo->showPopup();
            QTRY_VERIFY(combo->view()->isVisible());
        } else {
            line->selectAll();
            QTest::keyClicks(line, QStringLiteral("Yard"));
        }

        if (heard == Heard::OwnStatus) {
            QSignalSpy reported(shown.get(), &Sensor::statusUpdated);
            SimRadioStates::pushStatus(device(), id, SimRadioStates::heldStatus(device(), id));
            QTRY_VERIFY_WITH_TIMEOUT(!reported.isEmpty(), Timeout);
        } else {
            QVERIFY(!refile(1, 3).isEmpty());
        }
        QVERIFY(m_session->settle());
        QVERIFY2(list ? bool(combo) : bool(line), "the editor went");

        if (list) {
            QVERIFY2(combo->view()->isVisible(), "the list went");
            combo->view()->setCurrentIndex(combo->view()->model()->index(code - 2, 0));
            QTest::keyClick(combo->view(), Qt::Key_Return);
        } else {
            QTest::keyClicks(line, QStringLiteral("gate"));
            QTest::keyClick(line, Qt::Key_Return);
        }
        const QByteArray written = lastWrite(SensorWrite, id, records);
        QVERIFY2(!written.isEmpty(), "nothing was written");
        if (list)
            QCOMPARE(int(quint8(written.at(98))), code);
        else
            QVERIFY2(written.contains("Yardgate"), written.toHex().constData());
    }

    // The key fob's "User" list, stepped with the keys to the last user or the one before it
    // (not confirmed yet), while the device reports a user: a new one, listed before the
    // one stepped to, or the one stepped to renamed. The list follows the device's users and keeps
    // the user stepped to; Return gives the key fob that user. Stepped in the open list, the row
    // highlighted there is the one kept.
    void propertyViewKeyFobUser(bool newUser, bool inOpenList)
    {
        constexpr quint16 id = 8;
        constexpr int UserAt = 127;
        const Sensor::SPtr shown = model()->sensor(id);
        QVERIFY(shown);
        SensorPropertiesWidget *view = m_session->pickDevice(shown->partition(), id);
        QVERIFY(view);
        QTRY_VERIFY(!view->isCommitPending());
        QVERIFY(m_session->settle());
        const int records = m_session->payloadsOf(SensorWrite, id).size();
        const int stored = quint8(device().record(SensorBlockRead, id).at(UserAt));
        UserModel *users = m_session->overmind()->userModel();
        const auto idOf = [users](const QString &key) {
            for (UserSettings *user : users->users())
                if (user->jsonKey() == key)
                    return int(user->id());
            return -1;
        };
        const QPointer<QComboBox> list(
            editorOf<QComboBox>(openPropertyEditor(view, QStringLiteral("User"))));
        QVERIFY(list);
        QWidget *keys = list;
        if (inOpenList) {
            list->showPopup();
            QTRY_VERIFY(list->view()->isVisible());
            keys = list->view();
        }
        const auto steppedTo = [&list, inOpenList] {
            return inOpenList ? list->view()->currentIndex().data().toString()
                              : list->currentText();
        };
        QTest::keyClick(keys, Qt::Key_End);
        // A row before this one may have given the key fob the last user already.
        if (idOf(steppedTo()) == stored)
            QTest::keyClick(keys, Qt::Key_Up);
        const int picked = idOf(steppedTo());
        QVERIFY2(picked >= 0 && picked != stored, qPrintable(steppedTo()));

        SimUsers::User reported = SimUsers::users().last();
        // A number free below the one stepped to, as the rows before this one left them; else
        // the next free one above.
        const auto freeNumber = [users, picked] {
            for (int number = picked - 1; number > 0; --number)
                if (!users->userById(quint8(number)))
                    return number;
            int number = picked + 1;
            while (users->userById(quint8(number)))
                ++number;
            return number;
        };
        reported.id = newUser ? freeNumber() : picked;
        reported.name = newUser ? QStringLiteral("Newcomer") : QStringLiteral("Cleaning crew");
        QVERIFY(!newUser || !users->userById(quint8(reported.id)));
        const QByteArray record = SimUsers::record(reported);
        device().setRecord(SimUsers::ReadOperation, quint16(reported.id), record);
        device().send(
            SimCommunicator::message(SimUsers::ReadOperation, quint16(reported.id), record));
        QTRY_VERIFY_WITH_TIMEOUT(users->userById(quint8(reported.id)) &&
                                     users->userById(quint8(reported.id))->name() == reported.name,
                                 Timeout);
        QVERIFY(m_session->settle());
        QVERIFY2(list, "the list went");
        QTRY_VERIFY(list->findText(reported.name) >= 0);
        QCOMPARE(steppedTo(), users->userById(quint8(picked))->jsonKey());
        QCOMPARE(list->view()->isVisible(), inOpenList);

        QTest::keyClick(keys, Qt::Key_Return);
        const QByteArray written = lastWrite(SensorWrite, id, records);
        QVERIFY2(!written.isEmpty(), "nothing was written");
        QCOMPARE(int(quint8(written.at(UserAt))), picked);
        QVERIFY(m_session->settle());
        QCOMPARE(int(quint8(device().record(SensorBlockRead, id).at(UserAt))), picked);
    }

    enum class OwnerBox
    {
        KeysTableCell,
        KeyWindow,
        KeyFobWindow
    };

    // A key's owner list is open and the user moved its highlight with the keys when the device
    // reports another user renamed: the list shows the new name, keeps the user highlighted
    // there, and Return chooses him.
    void ownerListHighlighted(OwnerBox box)
    {
        constexpr int Row = 3;
        UserModel *users = m_session->overmind()->userModel();
        IButtonModel *keys = m_session->overmind()->iButtonModel();
        QTRY_COMPARE_WITH_TIMEOUT(keys->rowCount(), SimKeys::keys().size(), Timeout);
        std::unique_ptr<QWidget> window;
        QPointer<QComboBox> combo;
        // The cell's list ignores a Return that comes too soon after it opened.
        const QScopedValueRollback<int> popupAtOnce(ComboBox::minimumPopupMs, 0);
        if (box == OwnerBox::KeyFobWindow) {
            auto *fob = new SensorSettingsWidget();
            window.reset(fob);
            fob->setSensor(model()->sensor(8));
            fob->show();
            combo = fob->findChild<QComboBox *>(QStringLiteral("cbUser"));
        } else {
            ui()->twMain->setCurrentWidget(ui()->tabIButtons);
            auto *table =
                ui()->ibuttonsWidget->findChild<QTableView *>(QStringLiteral("tvIButtons"));
            table->selectRow(Row);
            if (box == OwnerBox::KeysTableCell) {
                table->edit(table->model()->index(Row, IButtonModel::UserColumn));
                combo = table->viewport()->findChild<QComboBox *>();
            } else {
                QMetaObject::invokeMethod(ui()->ibuttonsWidget, "onDoubleClicked");
                window.reset(visibleTopLevel(QStringLiteral("IButtonAddDialog")));
                QVERIFY(window);
                combo = window->findChild<QComboBox *>(QStringLiteral("cbUsers"));
            }
        }
        QVERIFY(combo);
        QAbstractItemView *list = combo->view();
        if (!list->isVisible())
            combo->showPopup();
        QTRY_VERIFY(list->isVisible());
        QTest::keyClick(list, Qt::Key_Down);
        if (list->currentIndex().row() == combo->currentIndex())
            QTest::keyClick(list, Qt::Key_Up);
        const QVariant picked = list->currentIndex().data(Qt::UserRole);
        QVERIFY(picked.isValid() && picked != combo->currentData());

        SimUsers::User renamed = SimUsers::users().last();
        if (renamed.id == picked.toInt())
            renamed = SimUsers::users().at(SimUsers::users().size() - 2);
        renamed.name = QStringLiteral("Renamed %1").arg(int(box));
        const QByteArray record = SimUsers::record(renamed);
        device().setRecord(SimUsers::ReadOperation, quint16(renamed.id), record);
        device().send(
            SimCommunicator::message(SimUsers::ReadOperation, quint16(renamed.id), record));
        QTRY_VERIFY_WITH_TIMEOUT(users->userById(quint8(renamed.id)) &&
                                     users->userById(quint8(renamed.id))->name() == renamed.name,
                                 Timeout);
        QVERIFY2(combo, "the list went");
        QTRY_VERIFY(combo->findText(renamed.name) >= 0);
        QVERIFY(list->isVisible());
        QCOMPARE(list->currentIndex().data(Qt::UserRole), picked);

        QTest::keyClick(list, Qt::Key_Return);
        if (box == OwnerBox::KeysTableCell)
            QTRY_COMPARE_WITH_TIMEOUT(int(keys->keyAt(Row)->userId()), picked.toInt(), Timeout);
        else
            QCOMPARE(combo->currentData(), picked);
        QVERIFY(m_session->settle());
    }

    // A list fed by the device, open and untouched.
    enum class OpenList
    {
        KeysTableOwner,
        KeysTableLaw,
        KeyWindowOwner,
        KeyWindowLaw,
        KeyFobSilentAlarm,
        KeyFobOutputGroup
    };

    // The list is open and the user has not moved its highlight when the device moves the value
    // under it: the highlight follows the value the box now shows, so Return (then Ok or Save)
    // writes the device's value, not the one the list opened on.
    void untouchedOpenListFollows(OpenList which)
    {
        const QScopedValueRollback<int> popupAtOnce(ComboBox::minimumPopupMs, 0);
        if (which == OpenList::KeyFobSilentAlarm || which == OpenList::KeyFobOutputGroup) {
            untouchedKeyFobListFollows(which == OpenList::KeyFobSilentAlarm);
            return;
        }
        constexpr int Row = 3;
        const quint16 slot = quint16(SimKeys::keys().at(Row).slot);
        IButtonModel *keys = m_session->overmind()->iButtonModel();
        QTRY_COMPARE_WITH_TIMEOUT(keys->rowCount(), SimKeys::keys().size(), Timeout);
        const bool owner = which == OpenList::KeysTableOwner || which == OpenList::KeyWindowOwner;
        const int at = owner ? IButtonSettings::OwnerAt : IButtonSettings::AccessLawAt;
        const auto held = [&] {
            return int(quint8(device().record(SimKeys::ReadOperation, slot).at(at)));
        };
        const auto sendKeyField = [&](int value) {
            QByteArray record = device().record(SimKeys::ReadOperation, slot);
            record[at] = char(value);
            sendBlock(SimKeys::ReadOperation, slot, SimCommunicator::sealBlock(record));
            QTRY_COMPARE_WITH_TIMEOUT(
                int(quint8(ShownRecord::bytesOf(keys->keyAt(Row)->record()).at(at))), value,
                Timeout);
        };
        const int before = held();
        // Another user who exists, or another law.
        const int moved = owner ? (before == 2 ? 3 : 2) : (before == 5 ? 4 : 5);
        ui()->twMain->setCurrentWidget(ui()->tabIButtons);
        auto *table = ui()->ibuttonsWidget->findChild<QTableView *>(QStringLiteral("tvIButtons"));
        table->selectRow(Row);
        QPointer<QWidget> window;
        QPointer<QComboBox> combo;
        if (which == OpenList::KeysTableOwner || which == OpenList::KeysTableLaw) {
            table->edit(table->model()->index(Row, owner ? IButtonModel::UserColumn
                                                         : IButtonModel::PermissionsColumn));
            QTRY_VERIFY(table->viewport()->findChild<QComboBox *>());
            combo = table->viewport()->findChild<QComboBox *>();
        } else {
            QMetaObject::invokeMethod(ui()->ibuttonsWidget, "onDoubleClicked");
            window = visibleTopLevel(QStringLiteral("IButtonAddDialog"));
            QVERIFY(window);
            combo = window->findChild<QComboBox *>(owner ? QStringLiteral("cbUsers")
                                                         : QStringLiteral("cbAccess"));
        }
        QVERIFY(combo);
        QAbstractItemView *list = combo->view();
        if (!list->isVisible())
            combo->showPopup();
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(combo->currentData().toInt(), before);

        sendKeyField(moved);
        QTRY_COMPARE(combo->currentData().toInt(), moved);
        QCOMPARE(list->currentIndex().data(Qt::UserRole).toInt(), moved);
        QTest::keyClick(list, Qt::Key_Return);
        if (window) {
            QTRY_VERIFY(!list->isVisible());
            auto *ok = window->findChild<QPushButton *>(QStringLiteral("pbOk"));
            if (ok->isEnabled())
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                window->close();
            QTRY_VERIFY(!window);
        }
        QVERIFY(m_session->settle());
        QCOMPARE(held(), moved);
        sendKeyField(before);
    }

    // The same in the key fob's window: its silent alarm list or its first button's output
    // group list, and Save.
    void untouchedKeyFobListFollows(bool silentAlarm)
    {
        constexpr quint16 id = 8;
        // The key fob's own bytes start at 120: the button's output group at 4, the silent
        // alarm at 8. The group list's entry 0 is "Off" (255), entry n is group n - 1.
        const int at = silentAlarm ? 128 : 124;
        const auto entryOf = [silentAlarm](int byte) {
            return silentAlarm ? byte : (byte == 0xFF ? 0 : byte + 1);
        };
        const int before = quint8(device().record(SensorBlockRead, id).at(at));
        const int moved = before == 1 ? 0 : 1;
        QPointer<SensorSettingsWidget> window = new SensorSettingsWidget();
        window->setSensor(model()->sensor(id));
        window->show();
        QPointer<QComboBox> combo =
            window->findChild<QComboBox *>(silentAlarm ? QStringLiteral("cbSilentAlarmMode")
                                                       : QStringLiteral("cbButton1OutputGroup"));
        QVERIFY(combo);
        QVERIFY(combo->isEnabled());
        QCOMPARE(combo->currentIndex(), entryOf(before));
        combo->showPopup();
        QAbstractItemView *list = combo->view();
        QTRY_VERIFY(list->isVisible());

        const QByteArray arrived =
            sendSensorBlock(id, [at, moved](QByteArray &block) { block[at] = char(moved); });
        QVERIFY(heard(id, arrived));
        QTRY_COMPARE(combo->currentIndex(), entryOf(moved));
        QCOMPARE(list->currentIndex().row(), entryOf(moved));
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->isVisible());
        const int records = m_session->payloadsOf(SensorWrite, id).size();
        window->findChild<QPushButton *>(QStringLiteral("pbSave"))->click();
        const QByteArray written = lastWrite(SensorWrite, id, records);
        QCOMPARE(int(quint8(written.at(at))), moved);
        QVERIFY(m_session->settle());
        delete window;
    }

    // A direction as the device holds it.
    s_ExtMemDataGSMDirection heldDirection(int index)
    {
        s_ExtMemDataGSMDirection record;
        const QByteArray bytes = device().record(0x31, quint16(index));
        std::memcpy(&record, bytes.constData(), qMin(bytes.size(), int(sizeof(record))));
        return record;
    }

    // The device sends a direction; true once the program took it in.
    bool sendDirection(int index, s_ExtMemDataGSMDirection record)
    {
        DirectionSettings::seal(record);
        const QByteArray bytes = SimDirections::bytesOf(record);
        QSignalSpy arrived(m_session->overmind()->directionSettings(),
                           &DirectionSettings::settingsUpdated);
        sendBlock(0x31, quint16(index), bytes);
        return QTest::qWaitFor([&arrived] { return !arrived.isEmpty(); }, Timeout);
    }

    // The same on the channel form of the directions page, whose lists a record of the
    // direction shows: the main channel's test lists of direction 0 (DC-09), the language,
    // type and user lists of direction 2 (user SMS). The user list is refilled by each record,
    // the same record sent again too; its highlight stays on the user the box shows.
    void untouchedChannelListFollows(const QString &surface)
    {
        const QScopedValueRollback<int> popupAtOnce(ComboBox::minimumPopupMs, 0);
        const bool testList = surface.contains(QLatin1String("test "));
        const int direction = testList ? 0 : 2;
        const bool sameRecord = surface.endsWith(QLatin1String("re-sent"));
        const QString box = surface.contains(QLatin1String("test when"))   ? "cbTestWhen"
                            : surface.contains(QLatin1String("schedule"))  ? "cbTestSchedule"
                            : surface.contains(QLatin1String("language"))  ? "cbUserLanguage"
                            : surface.contains(QLatin1String("type list")) ? "cbType"
                                                                           : "cbUserList";
        const auto fieldOf = [&box](const s_channelGSMsett &channel) {
            if (box == QLatin1String("cbTestWhen"))
                return channel.test.testWhen ? 1 : 0;
            if (box == QLatin1String("cbTestSchedule"))
                return channel.test.periodMode ? 1 : 0;
            if (box == QLatin1String("cbUserLanguage"))
                return channel.userSms.options & 0x01;
            return box == QLatin1String("cbType") ? int(channel.type) : int(channel.channelUserId);
        };
        const auto setField = [&box](s_channelGSMsett &channel, int value) {
            if (box == QLatin1String("cbTestWhen"))
                channel.test.testWhen = quint8(value);
            else if (box == QLatin1String("cbTestSchedule"))
                channel.test.periodMode = quint8(value);
            else if (box == QLatin1String("cbUserLanguage"))
                channel.userSms.options = quint8((channel.userSms.options & ~0x01) | value);
            else if (box == QLatin1String("cbType"))
                channel.type = quint8(value);
            else
                channel.channelUserId = quint8(value);
        };
        const s_ExtMemDataGSMDirection opening = heldDirection(direction);
        const int before = fieldOf(opening.settings.channels[0]);
        const bool byId = box == QLatin1String("cbUserList");
        // A call, another user who exists, or the other entry.
        const int moved = box == QLatin1String("cbType") ? 3
                          : sameRecord                   ? before
                          : byId                         ? (before == 1 ? 2 : 1)
                                                         : 1 - before;

        ui()->twMain->setCurrentWidget(ui()->tabChannels);
        auto *page = m_session->window()->findChild<DirectionsWidget *>();
        QTRY_COMPARE_WITH_TIMEOUT(page->table()->rowCount(), 10, Timeout);
        QTableWidget *table = page->table();
        const QPoint cell = table->visualRect(table->model()->index(direction, 0)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell);
        QTRY_COMPARE(page->currentRow(), direction);
        auto *combo = page->form()->channelForm(0)->findChild<QComboBox *>(box);
        QVERIFY(combo);
        QTRY_VERIFY(combo->isVisible());
        const auto shown = [combo, byId] {
            return byId ? combo->currentData().toInt() : combo->currentIndex();
        };
        QCOMPARE(shown(), before);
        combo->showPopup();
        QAbstractItemView *list = combo->view();
        QTRY_VERIFY(list->isVisible());

        s_ExtMemDataGSMDirection record = opening;
        setField(record.settings.channels[0], moved);
        QVERIFY(sendDirection(direction, record));
        QTRY_COMPARE(shown(), moved);
        QCOMPARE(list->currentIndex().row(), combo->currentIndex());
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->isVisible());
        QTest::mouseClick(page->form()->findChild<QPushButton *>(QStringLiteral("pbSaveSettings")),
                          Qt::LeftButton);
        QVERIFY(m_session->settle());
        QCOMPARE(fieldOf(heldDirection(direction).settings.channels[0]), moved);
        QVERIFY(sendDirection(direction, opening));
    }

    // The boiler heat detector holds its thresholds at 5 and 50 degrees. The user steps the
    // upper one down to 47 (keys or the editor's arrows) and the device sends its record with
    // the lower one at 4, which moves the upper row's limit; or the user types 40 over it and
    // the record brings the upper one at 55. The editor keeps the user's number, and Return
    // writes it over the record the device sent.
    void propertyViewThreshold(NumberEdit edit)
    {
        constexpr quint16 id = SimFireContactDevices::BoilerHeatId;
        constexpr int LowerAt = 122;
        constexpr int UpperAt = 124;
        const Sensor::SPtr shown = model()->sensor(id);
        QVERIFY(shown);
        SensorPropertiesWidget *view = m_session->pickDevice(shown->partition(), id);
        QVERIFY(view);
        QTRY_VERIFY(!view->isCommitPending());
        QVERIFY(m_session->settle());
        QCOMPARE(field<qint16>(device().record(SensorBlockRead, id), LowerAt), qint16(500));
        QCOMPARE(field<qint16>(device().record(SensorBlockRead, id), UpperAt), qint16(5000));
        const int records = m_session->payloadsOf(SensorWrite, id).size();
        const QPointer<QAbstractSpinBox> spin(editorOf<QAbstractSpinBox>(
            openPropertyEditor(view, QStringLiteral("max_temperature_threshold"))));
        QVERIFY(spin);
        spin->setFocus();
        if (edit == NumberEdit::Typed) {
            spin->selectAll();
            QTest::keyClicks(spin, QStringLiteral("40"));
        } else {
            for (int i = 0; i < 3; ++i) {
                if (edit == NumberEdit::Keys)
                    QTest::keyClick(spin, Qt::Key_Down);
                else
                    clickDownArrow(spin);
            }
        }
        const QString users = spin->text();
        const qint16 wanted = edit == NumberEdit::Typed ? 4000 : 4700;

        const QByteArray arrived = sendSensorBlock(id, [edit](QByteArray &block) {
            if (edit == NumberEdit::Typed)
                putField<qint16>(block, UpperAt, 5500);
            else
                putField<qint16>(block, LowerAt, 400);
        });
        QVERIFY(heard(id, arrived));
        QVERIFY(m_session->settle());
        QVERIFY2(spin, "the editor went");
        QCOMPARE(spin->text(), users);
        QTest::keyClick(spin, Qt::Key_Return);
        const QByteArray written = lastWrite(SensorWrite, id, records);
        QVERIFY2(!written.isEmpty(), "nothing was written");
        QCOMPARE(field<qint16>(written, UpperAt), wanted);
        QCOMPARE(field<qint16>(written, LowerAt), field<qint16>(arrived, LowerAt));
    }

    // The outdoor climate device sends its temperature reference, or its upper threshold,
    // in hundredths (22.55, 30.55), which the row shows with one decimal. The user opens the
    // row's editor and confirms it as shown: nothing is written.
    void propertyViewHundredthsLeftAsShown(const QString &tag, int offset, qint16 stored)
    {
        constexpr quint16 id = SimPanelDevices::OutdoorClimateId;
        constexpr int EventFlagsAt = 142;
        const Sensor::SPtr shown = model()->sensor(id);
        QVERIFY(shown);
        SensorPropertiesWidget *view = m_session->pickDevice(shown->partition(), id);
        QVERIFY(view);
        QTRY_VERIFY(!view->isCommitPending());
        QVERIFY(m_session->settle());
        // The upper threshold's row takes edits only with its event on.
        QVERIFY(heard(id, sendSensorBlock(id, [=](QByteArray &block) {
                          putField<qint16>(block, offset, stored);
                          block[EventFlagsAt] = char(quint8(block.at(EventFlagsAt)) | 1);
                      })));
        QVERIFY(m_session->settle());
        const int records = m_session->payloadsOf(SensorWrite, id).size();
        const QPointer<QAbstractSpinBox> spin(
            editorOf<QAbstractSpinBox>(openPropertyEditor(view, tag)));
        QVERIFY(spin);
        const QString opened = spin->text();
        QTest::keyClick(spin, Qt::Key_Return);
        QVERIFY(!view->isCommitPending());
        QVERIFY(m_session->settle());
        QCOMPARE(m_session->payloadsOf(SensorWrite, id).size(), records);
        QCOMPARE(field<qint16>(device().record(SensorBlockRead, id), offset), stored);
        if (spin)
            QCOMPARE(spin->text(), opened);
    }

    // An output group's name, opened in its cell (by Return, or by a double click) and
    // closed by Return or by a click on another row.
    QLineEdit *openGroupName(int row, bool byKeys)
    {
        OutputGroupsSettingsWidget *page = ui()->outputGroupsWidget;
        openSettingsPage(page);
        QTableWidget *table = page->table();
        m_session->window()->activateWindow();
        if (!QTest::qWaitForWindowActive(m_session->window()))
            return nullptr;
        const QRect cell = table->visualRect(table->model()->index(row, 2));
        if (byKeys) {
            table->setFocus(Qt::OtherFocusReason);
            if (!QTest::qWaitFor([table] { return table->hasFocus(); }))
                return nullptr;
            table->setCurrentCell(row, 2);
            QTest::keyClick(table, Qt::Key_Return);
        } else {
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        }
        auto *editor = qobject_cast<QLineEdit *>(table->cellWidget(row, 2));
        if (editor)
            editor->setFocus(Qt::OtherFocusReason);
        return editor;
    }

    // The output groups' names: the device holds a name filling its field (or renames the
    // group while its name is open, untouched). A letter typed at the name's start takes no
    // letter the user did not touch; the open name follows the device, and closing it writes
    // nothing old back.
    void outputGroupName(const QString &surface)
    {
        const bool typed = surface.contains(QLatin1String("typed"));
        const bool byKeys = !surface.contains(QLatin1String("double click"));
        const int row = 5;
        OutputGroupsSettingsWidget *page = ui()->outputGroupsWidget;
        QTableWidget *table = page->table();
        QTRY_COMPARE_WITH_TIMEOUT(table->item(15, 2)->text(), SimDeviceSettings::groupName(15),
                                  Timeout);
        const QString full = QString(31, QChar(0x0416)) + QLatin1Char('a'); // 63 bytes
        const QString name = typed ? full : QStringLiteral("Gate 6");
        const auto sendName = [&] {
            const QByteArray held = named(SimDeviceSettings::groupBlock(row), name, 64);
            SimDeviceSettings::of(device())->setGroup(row, held);
            device().send(SimCommunicator::message(0x3F, quint16(row), held));
        };
        if (typed) {
            sendName();
            QTRY_COMPARE_WITH_TIMEOUT(table->item(row, 2)->text(), full, Timeout);
        }
        QLineEdit *editor = openGroupName(row, byKeys);
        QVERIFY(editor);
        if (typed) {
            QTest::keyClick(editor, Qt::Key_Home);
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(QChar(0x0411)),
                                Qt::NoModifier);
            QCOMPARE(editor->text(), full);
            QCOMPARE(editor->cursorPosition(), 0);
        } else {
            sendName();
            QTRY_COMPARE_WITH_TIMEOUT(editor->text(), name, Timeout);
        }
        if (surface.endsWith(QLatin1String("another row"))) {
            const QRect other = table->visualRect(table->model()->index(row + 2, 2));
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, other.center());
        } else {
            QTest::keyClick(editor, Qt::Key_Return);
        }
        QTRY_VERIFY(!table->cellWidget(row, 2));
        QCOMPARE(table->item(row, 2)->text(), name);
        QVERIFY(!page->hasChanges());
        const int writes = device().commandsOf(0x81).size();
        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("pbSave")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(device().commandsOf(0x81).size() >= writes + 16, Timeout);
        QVERIFY(m_session->settle());
        QCOMPARE(nameOf(SimDeviceSettings::of(device())->group(row)), name);
    }

    // The radio page: the user takes channel group 3 (Yes to the question), then the stored
    // group 1 again, and chooses no channel. The device then moves to another channel of
    // group 1 by itself: the page shows it, and a Save of another field keeps it.
    void radioGroupPickedAndBack()
    {
        WirelessSettingsWidget *page = ui()->wirelessSettingsWidget;
        const PageBlock block =
            SettingsBlocks::pageBlocks().value(QStringLiteral("WirelessSettingsWidget"));
        openSettingsPage(page);
        auto *group = page->findChild<QComboBox *>(QStringLiteral("cbChannelsGroup"));
        auto *channel = page->findChild<QComboBox *>(QStringLiteral("cbWirelessChannel"));
        auto *configTime = page->findChild<QSpinBox *>(QStringLiteral("sbConfigTime"));
        QVERIFY(group && channel && configTime);
        constexpr int BestModeByte = 54;
        const auto sendChannel = [&](int number) {
            QByteArray record = device().record(block.read, 0);
            record[WirelessSettings::ChannelByte] = char(number);
            record[WirelessSettings::GroupByte] = 0;
            record[BestModeByte] = char(quint8(record.at(BestModeByte)) & ~1);
            sendBlock(block.read, 0, SimCommunicator::sealBlock(record));
        };
        sendChannel(0);
        QTRY_VERIFY_WITH_TIMEOUT(group->currentIndex() == 0 && channel->currentText() == "1",
                                 Timeout);
        QVERIFY(m_session->settle());
        m_session->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_session->window()));
        group->setFocus();
        QTest::keyClicks(group, QStringLiteral("3"));
        QCOMPARE(group->currentText(), QStringLiteral("3"));
        QWidget *question = nullptr;
        QTRY_VERIFY((question = [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("ChangeChannelGroup") && w->isVisible())
                    return w;
            return static_cast<QWidget *>(nullptr);
        }()));
        QTest::mouseClick(question->findChild<QPushButton *>(QStringLiteral("pbYes")),
                          Qt::LeftButton);
        QTRY_VERIFY(!question->isVisible());
        m_session->window()->activateWindow();
        group->setFocus();
        QTest::keyClick(group, Qt::Key_Home);
        QCOMPARE(group->currentText(), QStringLiteral("1"));
        sendChannel(1);
        QVERIFY(m_session->settle());
        QCOMPARE(channel->currentText(), QStringLiteral("2"));
        configTime->setFocus();
        configTime->selectAll();
        QTest::keyClicks(configTime, QStringLiteral("200"));
        const QByteArray written = savedBlock(page, block);
        QVERIFY(!written.isEmpty());
        QCOMPARE(int(quint8(written.at(WirelessSettings::ChannelByte))) & 0x7F, 1);
        QCOMPARE(int(written.at(WirelessSettings::GroupByte)), 0);
    }

    // The Ethernet page: under GPRS the device cannot be a server. One of the two is the
    // user's pick (the GPRS channel by keys, or the server mode by Space), the other arrives
    // from the device meanwhile. The page neither shows nor writes the server mode with GPRS:
    // the server mode gives way to automatic, whichever of the two is the user's.
    void ethernetServerModeUnderGprs(bool usersServer)
    {
        EthernetSettingsWidget *page = ui()->ethernetSettingsWidget;
        openSettingsPage(page);
        const PageBlock block =
            SettingsBlocks::pageBlocks().value(QStringLiteral("EthernetSettingsWidget"));
        auto *channel = page->findChild<QComboBox *>(QStringLiteral("cbNetworkConnectionChannel"));
        auto *server = page->findChild<QRadioButton *>(QStringLiteral("rbUseAsServer"));
        auto *automatic = page->findChild<QRadioButton *>(QStringLiteral("rbUseAutomatically"));
        QVERIFY(channel && server && automatic);
        constexpr int Ethernet = 2;
        constexpr int Gprs = 3;
        const auto sendMode = [&](int link, bool asServer) {
            EthernetSettings arrived(nullptr);
            ShownRecord::copyInto(arrived.data(), device().record(block.read, 0));
            arrived.setLinkChannel(link);
            arrived.setDhcpServer(asServer);
            arrived.setDhcpClient(!asServer);
            arrived.setDhcpv6(!asServer);
            arrived.setSlaac(!asServer);
            sendBlock(block.read, 0,
                      SimCommunicator::sealBlock(ShownRecord::bytesOf(arrived.data())));
        };
        sendMode(Ethernet, false);
        QTRY_VERIFY_WITH_TIMEOUT(automatic->isChecked() && channel->currentIndex() == 1, Timeout);
        QVERIFY(m_session->settle());
        m_session->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_session->window()));
        if (usersServer) {
            server->setFocus();
            QTest::keyClick(server, Qt::Key_Space);
            QVERIFY(server->isChecked());
            sendMode(Gprs, false);
        } else {
            channel->setFocus();
            QTest::keyClick(channel, Qt::Key_Down);
            QCOMPARE(channel->currentIndex(), 2);
            sendMode(Ethernet, true);
        }
        QVERIFY(m_session->settle());
        QCOMPARE(channel->currentIndex(), 2);
        QVERIFY2(!server->isChecked() && !server->isEnabled(), "server mode offered under GPRS");
        QVERIFY(automatic->isChecked());
        const QByteArray sent = savedBlock(page, block);
        QVERIFY(!sent.isEmpty());
        EthernetSettings written(nullptr);
        ShownRecord::copyInto(written.data(), sent);
        QCOMPARE(int(written.linkChannel()), Gprs);
        QVERIFY2(!written.dhcpServer(), "server mode written with GPRS");
        QVERIFY(written.dhcpClient());
        QVERIFY(automatic->isChecked() && !server->isChecked());
    }

    // The Ethernet page: the user's picks leave the address mode and come back to it, by GPRS
    // turning the server mode to automatic and another channel after it, or by a mode picked and
    // the shown one picked again. The mode comes back as it was, the device's or the user's, and
    // Save writes it so: never the automatic flags nor the channel's default in its place.
    void ethernetModeBackAfterAPick(const QString &surface)
    {
        const bool usersServer = surface.contains(QLatin1String("picked server mode"));
        const bool gprs = surface.contains(QLatin1String("GPRS"));
        const int back = surface.endsWith(QLatin1String("Auto")) ? 0 : 1;
        EthernetSettingsWidget *page = ui()->ethernetSettingsWidget;
        openSettingsPage(page);
        const PageBlock block =
            SettingsBlocks::pageBlocks().value(QStringLiteral("EthernetSettingsWidget"));
        auto *channel = page->findChild<QComboBox *>(QStringLiteral("cbNetworkConnectionChannel"));
        auto *server = page->findChild<QRadioButton *>(QStringLiteral("rbUseAsServer"));
        auto *automatic = page->findChild<QRadioButton *>(QStringLiteral("rbUseAutomatically"));
        auto *manual = page->findChild<QRadioButton *>(QStringLiteral("rbUseAsManual"));
        QVERIFY(channel && server && automatic && manual);
        // Ethernet, and the server mode, the automatic one or the DHCP client alone.
        const quint8 mode = usersServer ? 0x0D : (gprs ? 0x02 : 0x01);
        QByteArray held = device().record(block.read, 0);
        held[EthernetSettings::LinkChannelOffset] = 2;
        held[EthernetFlagsByte] = char((quint8(held.at(EthernetFlagsByte)) & 0xF0) | mode);
        held = SimCommunicator::sealBlock(held);
        sendBlock(block.read, 0, held);
        QTRY_VERIFY_WITH_TIMEOUT(
            channel->currentIndex() == 1 && (mode == 0x02) == server->isChecked(), Timeout);
        QVERIFY(m_session->settle());
        m_session->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_session->window()));
        QRadioButton *expected = mode == 0x02 || usersServer ? server : automatic;
        if (usersServer) {
            server->setFocus();
            QTest::keyClick(server, Qt::Key_Space);
            QVERIFY(server->isChecked());
        }
        if (gprs) {
            channel->setFocus();
            QTest::keyClick(channel, Qt::Key_Down);
            QCOMPARE(channel->currentIndex(), 2);
            QVERIFY(automatic->isChecked() && !server->isEnabled());
            QTest::keyClick(channel, back == 0 ? Qt::Key_Home : Qt::Key_Up);
            QCOMPARE(channel->currentIndex(), back);
        } else {
            for (QRadioButton *pick : {manual, automatic}) {
                pick->setFocus();
                QTest::keyClick(pick, Qt::Key_Space);
                QVERIFY(pick->isChecked());
            }
        }
        QVERIFY2(expected->isChecked(), "the mode did not come back");
        const QByteArray written = savedBlock(page, block);
        QVERIFY(!written.isEmpty());
        const quint8 flags = quint8(written.at(EthernetFlagsByte));
        QCOMPARE(flags & 0x0F, usersServer ? 0x02 : int(mode));
        QCOMPARE(flags & 0xF0, quint8(held.at(EthernetFlagsByte)) & 0xF0);
        QCOMPARE(int(written.at(EthernetSettings::LinkChannelOffset)), back == 0 ? 1 : 2);
        QVERIFY2(expected->isChecked(), "after Save the page shows another mode");
    }

    // The Ethernet page over a block holding the DHCP client and the DHCP server (or every
    // byte set): the page shows the automatic mode; the user picks the manual one (and, where
    // the row says, the GPRS channel), the block may come again with unrelated bytes changed.
    // The page keeps the manual mode, and Save writes it: no DHCP client nor server flag.
    void ethernetManualModeOverBothDhcpFlags(const QString &surface)
    {
        const bool allSet = surface.contains(QLatin1String("all-set"));
        const bool gprs = surface.contains(QLatin1String("GPRS"));
        const bool arrives = surface.endsWith(QLatin1String("then the block again"));
        EthernetSettingsWidget *page = ui()->ethernetSettingsWidget;
        openSettingsPage(page);
        const PageBlock block =
            SettingsBlocks::pageBlocks().value(QStringLiteral("EthernetSettingsWidget"));
        auto *channel = page->findChild<QComboBox *>(QStringLiteral("cbNetworkConnectionChannel"));
        auto *automatic = page->findChild<QRadioButton *>(QStringLiteral("rbUseAutomatically"));
        auto *manual = page->findChild<QRadioButton *>(QStringLiteral("rbUseAsManual"));
        QVERIFY(channel && automatic && manual);
        QByteArray held = device().record(block.read, 0);
        if (allSet)
            held.replace(6, held.size() - 6, QByteArray(held.size() - 6, char(0xFF)));
        else
            held[EthernetFlagsByte] = char(0x03);
        sendBlock(block.read, 0, SimCommunicator::sealBlock(held));
        QTRY_VERIFY_WITH_TIMEOUT(automatic->isChecked(), Timeout);
        QVERIFY(m_session->settle());
        if (gprs) {
            channel->setCurrentIndex(2);
            emit channel->activated(2);
        }
        manual->click();
        QVERIFY(manual->isChecked());
        if (arrives) {
            QByteArray moved = device().record(block.read, 0);
            moved[543] = char(0x11);
            moved[743] = char(0x22);
            sendBlock(block.read, 0, SimCommunicator::sealBlock(moved));
            QVERIFY(m_session->settle());
            QVERIFY2(manual->isChecked(), "the arriving block turned the user's manual mode off");
        }
        QVERIFY(!savedBlock(page, block).isEmpty());
        const quint8 flags = quint8(device().record(block.read, 0).at(EthernetFlagsByte));
        QVERIFY2((flags & 0x0F) == 0,
                 qPrintable(QStringLiteral("flags written %1: not the manual mode")
                                .arg(flags, 2, 16, QLatin1Char('0'))));
        // The flags beside the mode stay as the device held them.
        QCOMPARE(flags & 0xF0, allSet ? 0xF0 : int(quint8(held.at(EthernetFlagsByte)) & 0xF0));
        QVERIFY2(manual->isChecked(), "after Save the page shows another mode than picked");
    }

    // A combo shows an entry of its own for the device's unlisted value; the user picks a
    // listed one; the record arrives again with another field changed. The device's entry stays
    // beside the pick, and picked back it is what Save writes.
    enum class OwnEntryBox
    {
        LedPage,
        DeviceLedMode,
        RelayOutputMode,
        LocalOutputMode,
        LocalOutputGroup
    };

    void ownEntryPickedBackAfterTheRecord(OwnEntryBox kind)
    {
        const bool ledPage = kind == OwnEntryBox::LedPage;
        const bool localOutput =
            kind == OwnEntryBox::LocalOutputMode || kind == OwnEntryBox::LocalOutputGroup;
        QPointer<QWidget> window;
        QComboBox *combo = nullptr;
        int offset = 0;
        QByteArray unlisted;
        std::function<void(QByteArray &)> otherField;
        quint8 read = SensorBlockRead;
        quint8 write = SensorWrite;
        quint16 id = 0;
        // Sends the record of the surface changed by `change` and waits until it is heard.
        std::function<void(const std::function<void(QByteArray &)> &)> send;
        if (ledPage) {
            const PageBlock block =
                SettingsBlocks::pageBlocks().value(QStringLiteral("LedsSettingsWidget"));
            read = block.read;
            write = block.write;
            openSettingsPage(ui()->ledsSettingsWidget);
            window = ui()->ledsSettingsWidget;
            combo = window->findChild<QComboBox *>(QStringLiteral("cbLed1Mode"));
            offset = 26;
            unlisted = QByteArray(1, char(0xEE));
            otherField = [](QByteArray &record) {
                record[28] = char(quint8(record.at(28)) == 1 ? 2 : 1);
            };
            send = [this, read](const std::function<void(QByteArray &)> &change) {
                QByteArray record = device().record(read, 0);
                change(record);
                sendBlock(read, 0, SimCommunicator::sealBlock(record));
            };
            send([&](QByteArray &record) { record.replace(offset, unlisted.size(), unlisted); });
        } else if (localOutput) {
            // The first local output's window: its mode 0xFFFF, or external control by the
            // output group 200.
            read = OutputBlockRead;
            write = OutputWrite;
            const bool group = kind == OwnEntryBox::LocalOutputGroup;
            offset = OutputTakeOnAt + (group ? 80 : 88);
            unlisted = group ? QByteArray(1, char(200)) : QByteArray(2, char(0xFF));
            otherField = [](QByteArray &record) { record[70] = char(record.at(70) ^ 0x01); };
            send = [this](const std::function<void(QByteArray &)> &change) {
                sendOutputBlock(change);
            };
            send([&](QByteArray &record) {
                if (group)
                    putField<quint16>(record, OutputTakeOnAt + 88, 2);
                record.replace(offset, unlisted.size(), unlisted);
            });
            QVERIFY(m_session->settle());
            QPointer<OutSettingsWidget> outputWindow = openLocalOutput();
            QVERIFY(outputWindow);
            window = outputWindow.data();
            combo = group
                        ? window->findChild<QComboBox *>(QStringLiteral("cbOutGroupNumber"))
                        : outputWindow->editor()->findChild<QComboBox *>(QStringLiteral("cbMode"));
        } else {
            // A type-24 device's window, its LED mode 0xFFFF; or a relay module's window, the
            // mode of its first output 0xFFFF.
            const bool relay = kind == OwnEntryBox::RelayOutputMode;
            id = relay ? 10 : 18;
            if (!relay)
                QCOMPARE(int(quint8(device().record(read, id).at(80))), 24);
            offset = relay ? 120 + 88 : 100;
            unlisted = QByteArray(2, char(0xFF));
            otherField = [relay](QByteArray &record) {
                if (relay)
                    record[0] = record.at(0) == 'Z' ? 'Y' : 'Z'; // the name
                else
                    record[98] = char(quint8(record.at(98)) ^ 1);
            };
            send = [this, id](const std::function<void(QByteArray &)> &change) {
                QVERIFY(heard(id, sendSensorBlock(id, change)));
            };
            send([&](QByteArray &record) { record.replace(offset, 2, unlisted); });
            auto *sensorWindow = new SensorSettingsWidget();
            window = sensorWindow;
            sensorWindow->setSensor(model()->sensor(id));
            sensorWindow->show();
            if (relay) {
                auto *panel = sensorWindow->findChild<SensorRelaySettingsWidget *>();
                QVERIFY(panel);
                combo = panel->editor(0)->findChild<QComboBox *>(QStringLiteral("cbMode"));
            } else {
                combo = window->findChild<QComboBox *>(QStringLiteral("cbLedMode"));
            }
        }
        QVERIFY(combo);
        QVERIFY(m_session->settle());
        const QString own = combo->currentText();
        QVERIFY2(combo->currentData(UnshownValues::StoredRole).isValid(), qPrintable(own));
        const int pick = combo->currentIndex() == 0 ? 1 : 0;
        combo->setCurrentIndex(pick);
        emit combo->activated(pick);
        send(otherField);
        QVERIFY(m_session->settle());
        QCOMPARE(combo->currentIndex(), pick);
        const int back = combo->findText(own);
        QVERIFY2(back >= 0, qPrintable("the device's own entry '" + own + "' is gone"));
        combo->setCurrentIndex(back);
        emit combo->activated(back);
        const int writes = m_session->payloadsOf(write, id).size();
        window->findChild<QPushButton *>(QStringLiteral("pbSave"))->click();
        QVERIFY(m_session->settle());
        if (m_session->payloadsOf(write, id).size() > writes)
            QCOMPARE(m_session->payloadsOf(write, id).last().mid(offset, unlisted.size()).toHex(),
                     unlisted.toHex());
        QCOMPARE(device().record(read, id).mid(offset, unlisted.size()).toHex(), unlisted.toHex());
        if (localOutput) {
            if (window)
                window->close();
        } else if (!ledPage) {
            delete window;
        }
    }

    void startSession()
    {
        m_session.reset();
        QSettings(QStringLiteral("Ardanet"), QStringLiteral("Velmis")).clear();
        m_session = std::make_unique<RadioSession>(true);
        QVERIFY(m_session->logInAndLoad());
    }

private slots:
    void initTestCase()
    {
        Intervals::keepAliveMs = 600000;
        m_boxes = std::make_unique<ModalRecorder>();
        startSession();
    }

    // Rows delete, re-file and rewrite devices: a row after another starts on a device of its
    // own, as each does when run alone.
    void init()
    {
        if (m_rowsStarted++ > 0)
            startSession();
    }

    void cleanupTestCase()
    {
        m_session.reset();
        m_boxes.reset();
    }

    void surfaceKeepsTheUsersEdit_data()
    {
        QTest::addColumn<QString>("surface");
        // The names are in tests/pages/radio/CMakeLists.txt too: each row runs on its own.
        for (const char *surface :
             {"date and time page",
              "date and time page with the zone the device keeps",
              "device page narrower repetition",
              "device page stored narrower repetition take",
              "device page stored narrower repetition alarm by Space",
              "device page stored narrower repetition fire",
              "device page take repetition ticked back by Space",
              "device page take repetition ticked back by mouse",
              "device page alarm repetition ticked back by Space",
              "device page fire repetition ticked back by mouse",
              "device page take repetition ticked back by Space apart",
              "GSM page",
              "radio page interval",
              "valve counters dialog",
              "pulse counters dialog",
              "valve subscription window",
              "valve subscription window with a detector deleted",
              "valve subscription window with a detector re-filed",
              "valve subscription window with the valve re-filed",
              "valve counters dialog with the valve re-filed",
              "service time picked",
              "service time left alone",
              "service time picked with the valve re-filed",
              "service hour typed still in the editor",
              "service day typed still in the editor",
              "litres question Ok",
              "litres question Cancel",
              "radio device window",
              "radio device window with the device re-filed",
              "radio device window bell unticked then zone there and back",
              "radio device window bell left then zone there and back",
              "radio device window bell unticked then zone by the device",
              "debug page MAC",
              "local output window",
              "local output window renamed by the device after an edit",
              "local output pattern",
              "local output pattern end state",
              "local output pattern sequence step",
              "local output raw pattern",
              "temperature reference",
              "hysteresis typed as shown still in the box",
              "temperature reference and another feedback device",
              "relay value form and another feedback device",
              "relay pattern",
              "relay pattern end state",
              "key partitions list",
              "key window",
              "keys table owner cell highlighted in the open list and a "
              "user renamed",
              "key window owner highlighted in the open list and a user "
              "renamed",
              "key fob window user highlighted in the open list and a user "
              "renamed",
              "keys table owner cell open untouched and the owner moved "
              "by the device",
              "keys table law cell open untouched and the law moved by "
              "the device",
              "key window owner list open untouched and the owner moved by "
              "the device",
              "key window law list open untouched and the law moved by the "
              "device",
              "key fob window silent alarm list open untouched and the mode "
              "moved by the device",
              "key fob window output group list open untouched and the "
              "group moved by the device",
              "channel form test when list open untouched and moved by "
              "the device",
              "channel form test schedule list open untouched and moved by "
              "the device",
              "channel form language list open untouched and moved by the "
              "device",
              "channel form type list open untouched and moved by the "
              "device",
              "channel form user list open untouched and moved by the "
              "device",
              "channel form user list open untouched and the same record "
              "re-sent",
              "property view relay module name",
              "property view relay module zone type list",
              "property view magnetic contact name",
              "property view keypad name and another device re-filed",
              "property view key fob name and another device re-filed",
              "property view key fob user stepped to and a new user "
              "reported",
              "property view key fob user stepped to and renamed by the "
              "device",
              "property view key fob user highlighted in the open "
              "list and a new user reported",
              "property view threshold stepped by keys",
              "property view threshold stepped by the arrows",
              "property view threshold typed",
              "property view reference in hundredths confirmed",
              "property view threshold in hundredths confirmed",
              "partition number typed as shown still in the field",
              "partition name too long with a letter typed in the middle",
              "partition name too long with a letter typed at its end",
              "partition name too long with letters pasted in the middle",
              "partition name typed in Cyrillic then renamed by the device",
              "partition number emptied then Return",
              "partition number emptied then hovered over",
              "partition number emptied while the record arrives",
              "partition number emptied while the record arrives changed",
              "partition number emptied by keys while the record arrives",
              "valve subscription window with a detector renamed",
              "repeater window with the repeater deleted",
              "feedback device list with a device deleted",
              "feedback device list with the device picked deleted",
              "feedback device list emptied by a deletion",
              "relay feedback device list emptied by a deletion",
              "feedback device picked in a new mode deleted",
              "feedback device lists of other modes with a device deleted",
              "feedback device picked deleted after the record came again",
              "feedback device first of a new mode deleted after the record "
              "came again",
              "output mode switched and back with the record between",
              "relay output mode switched and back with the record between",
              "local output pattern row ticked off and on by Space",
              "local output pattern row ticked off and on by mouse",
              "relay pattern row ticked off and on by Space",
              "output group name full with a letter typed at its start",
              "output group name full with a letter typed at its start "
              "opened by a double click",
              "output group renamed by the device while its name is open",
              "output group renamed by the device while its name is open "
              "then another row",
              "radio page group taken and back then the channel moved",
              "Ethernet page server mode arriving under the GPRS picked",
              "Ethernet page GPRS arriving under the server mode picked",
              "LED mode of its own picked back in the radio device "
              "window after the record",
              "LED page function of its own picked back after the block",
              "relay output mode of its own picked back after the record",
              "local output mode of its own picked back after the record",
              "local output group of its own picked back after the record",
              "Ethernet page manual mode over both DHCP flags",
              "Ethernet page manual mode over both DHCP flags then the "
              "block again",
              "Ethernet page manual mode over an all-set block then the "
              "block again",
              "Ethernet page manual mode and GPRS over an all-set block",
              "Ethernet page manual mode and GPRS over an all-set block "
              "then the block again",
              "Ethernet page mode back after GPRS and Ethernet",
              "Ethernet page mode back after GPRS and Auto",
              "Ethernet page picked server mode back after GPRS and Ethernet"})
            QTest::newRow(surface) << QString::fromLatin1(surface);
    }

    void surfaceKeepsTheUsersEdit()
    {
        QFETCH(QString, surface);
        if (surface.startsWith(QLatin1String("channel form ")))
            untouchedChannelListFollows(surface);
        else if (surface == QLatin1String("date and time page"))
            dateAndTimePage();
        else if (surface.startsWith(QLatin1String("date and time page with")))
            dateAndTimePageDevicesOwnZone();
        else if (surface == QLatin1String("device page narrower repetition"))
            devicePageNarrowerRepetition();
        else if (surface.startsWith(QLatin1String("device page stored narrower")))
            devicePageNarrowerRepetitionTheDeviceKeeps(surface);
        else if (surface.contains(QLatin1String("repetition ticked back")))
            devicePageRepetitionTickedBack(surface);
        else if (surface == QLatin1String("GSM page"))
            gsmPage();
        else if (surface == QLatin1String("radio page interval"))
            radioPageInterval();
        else if (surface.startsWith(QLatin1String("valve counters dialog")))
            valveCountersDialog(surface.endsWith(QLatin1String("re-filed")));
        else if (surface == QLatin1String("pulse counters dialog"))
            pulseCountersDialog();
        else if (surface == QLatin1String("valve subscription window"))
            valveSubscriptionWindow(Meanwhile::RecordArrives);
        else if (surface.endsWith(QLatin1String("a detector deleted")))
            valveSubscriptionWindow(Meanwhile::DetectorDeleted);
        else if (surface.endsWith(QLatin1String("a detector renamed")))
            valveSubscriptionWindow(Meanwhile::DetectorRenamed);
        else if (surface.endsWith(QLatin1String("a detector re-filed")))
            valveSubscriptionWindow(Meanwhile::DetectorRefiled);
        else if (surface.startsWith(QLatin1String("valve subscription window")))
            valveSubscriptionWindow(Meanwhile::ValveRefiled);
        else if (surface.endsWith(QLatin1String("typed still in the editor")))
            serviceTimeTypedInTheEditor(surface.startsWith(QLatin1String("service day")));
        else if (surface.startsWith(QLatin1String("service time")))
            valveServiceTimeWindow(surface.contains(QLatin1String("picked")),
                                   surface.endsWith(QLatin1String("re-filed")));
        else if (surface.startsWith(QLatin1String("litres question")))
            litresQuestion(surface.endsWith(QLatin1String("Ok")));
        else if (surface.startsWith(QLatin1String("radio device window bell")))
            radioDeviceWindowBell(surface.contains(QLatin1String("unticked")),
                                  surface.contains(QLatin1String("by the device")));
        else if (surface.startsWith(QLatin1String("radio device window")))
            radioDeviceWindow(surface.endsWith(QLatin1String("re-filed")));
        else if (surface == QLatin1String("debug page MAC"))
            debugPageMac();
        else if (surface == QLatin1String("local output window"))
            localOutputWindow();
        else if (surface.startsWith(QLatin1String("local output window renamed")))
            localOutputRenamedAfterAnEdit();
        else if (surface.endsWith(QLatin1String("typed in the middle")))
            partitionName(PartitionNameEdit::LetterInTheMiddle);
        else if (surface.endsWith(QLatin1String("typed at its end")))
            partitionName(PartitionNameEdit::LetterAtTheEnd);
        else if (surface.endsWith(QLatin1String("pasted in the middle")))
            partitionName(PartitionNameEdit::PastedInTheMiddle);
        else if (surface.startsWith(QLatin1String("partition name typed in Cyrillic")))
            partitionName(PartitionNameEdit::CyrillicSavedThenRenamed);
        else if (surface.contains(QLatin1String("row ticked off and on")))
            patternRowTickedBack(surface.startsWith(QLatin1String("relay")),
                                 surface.endsWith(QLatin1String("mouse")));
        else if (surface == QLatin1String("local output raw pattern"))
            localOutputRawPattern();
        else if (surface == QLatin1String("local output pattern"))
            localOutputPattern();
        else if (surface.startsWith(QLatin1String("local output pattern ")))
            localOutputPatternFlag(surface.mid(int(qstrlen("local output pattern "))));
        else if (surface.startsWith(QLatin1String("hysteresis typed as shown")))
            hysteresisTypedAsShown();
        else if (surface == QLatin1String("partition number emptied then Return"))
            partitionNumberEmptied(NumberEmptied::ThenReturn);
        else if (surface == QLatin1String("partition number emptied then hovered over"))
            partitionNumberEmptied(NumberEmptied::ThenHover);
        else if (surface == QLatin1String("partition number emptied while the record arrives"))
            partitionNumberEmptied(NumberEmptied::RecordResent);
        else if (surface ==
                 QLatin1String("partition number emptied while the record arrives changed"))
            partitionNumberEmptied(NumberEmptied::RecordOtherField);
        else if (surface ==
                 QLatin1String("partition number emptied by keys while the record arrives"))
            partitionNumberEmptied(NumberEmptied::ByKeysRecordResent);
        else if (surface == QLatin1String("repeater window with the repeater deleted"))
            repeaterWindowRepeaterDeleted();
        else if (surface == QLatin1String("feedback device list emptied by a deletion"))
            feedbackListLosesDevices(FeedbackLoss::OnlyDevice);
        else if (surface == QLatin1String("relay feedback device list emptied by a deletion"))
            feedbackListLosesDevices(FeedbackLoss::RelayOnlyDevice);
        else if (surface == QLatin1String("feedback device picked in a new mode deleted"))
            feedbackListLosesDevices(FeedbackLoss::PickedInANewMode);
        else if (surface.startsWith(QLatin1String("feedback device lists of other modes")))
            feedbackListLosesDevices(FeedbackLoss::OtherModesLists);
        else if (surface.startsWith(QLatin1String("output mode switched and back")))
            modeSwitchedAndBack(false);
        else if (surface.startsWith(QLatin1String("relay output mode switched and back")))
            modeSwitchedAndBack(true);
        else if (surface == QLatin1String("feedback device picked deleted after the record came "
                                          "again"))
            feedbackListLosesDevices(FeedbackLoss::PickedThenRecordAgain);
        else if (surface == QLatin1String("feedback device first of a new mode deleted after the "
                                          "record came again"))
            feedbackListLosesDevices(FeedbackLoss::NewModeFirstEntryThenRecordAgain);
        else if (surface.startsWith(QLatin1String("feedback device list")))
            feedbackDeviceDeleted(surface.endsWith(QLatin1String("picked deleted")));
        else if (surface.startsWith(QLatin1String("partition number typed as shown")))
            partitionNumberTypedAsShown();
        else if (surface.startsWith(QLatin1String("temperature reference")))
            temperatureReference(surface.endsWith(QLatin1String("feedback device")));
        else if (surface == QLatin1String("relay value form and another feedback device"))
            relayValueForm();
        else if (surface.startsWith(QLatin1String("relay pattern")))
            relayPattern(surface.endsWith(QLatin1String("end state")));
        else if (surface == QLatin1String("key partitions list"))
            keyPartitionsList();
        else if (surface == QLatin1String("key window"))
            keyWindow();
        else if (surface.startsWith(QLatin1String("keys table owner cell open untouched")))
            untouchedOpenListFollows(OpenList::KeysTableOwner);
        else if (surface.startsWith(QLatin1String("keys table law cell open untouched")))
            untouchedOpenListFollows(OpenList::KeysTableLaw);
        else if (surface.startsWith(QLatin1String("key window owner list open untouched")))
            untouchedOpenListFollows(OpenList::KeyWindowOwner);
        else if (surface.startsWith(QLatin1String("key window law list open untouched")))
            untouchedOpenListFollows(OpenList::KeyWindowLaw);
        else if (surface.startsWith(QLatin1String("key fob window silent alarm list")))
            untouchedOpenListFollows(OpenList::KeyFobSilentAlarm);
        else if (surface.startsWith(QLatin1String("key fob window output group list")))
            untouchedOpenListFollows(OpenList::KeyFobOutputGroup);
        else if (surface.startsWith(QLatin1String("keys table owner cell")))
            ownerListHighlighted(OwnerBox::KeysTableCell);
        else if (surface.startsWith(QLatin1String("key window owner")))
            ownerListHighlighted(OwnerBox::KeyWindow);
        else if (surface.startsWith(QLatin1String("key fob window user")))
            ownerListHighlighted(OwnerBox::KeyFobWindow);
        else if (surface.startsWith(QLatin1String("property view relay module")))
            propertyViewEdit(SimControlDevices::CircuitRelayId,
                             surface.endsWith(QLatin1String("list")), Heard::OwnStatus);
        else if (surface == QLatin1String("property view magnetic contact name"))
            propertyViewEdit(0, false, Heard::OwnStatus);
        else if (surface.startsWith(QLatin1String("property view keypad")))
            propertyViewEdit(SimControlDevices::RadioKeypadId, false, Heard::AnotherRefiled);
        else if (surface.startsWith(QLatin1String("property view key fob user")))
            propertyViewKeyFobUser(surface.endsWith(QLatin1String("reported")),
                                   surface.contains(QLatin1String("open list")));
        else if (surface.startsWith(QLatin1String("property view key fob")))
            propertyViewEdit(8, false, Heard::AnotherRefiled);
        else if (surface == QLatin1String("property view threshold stepped by keys"))
            propertyViewThreshold(NumberEdit::Keys);
        else if (surface == QLatin1String("property view threshold stepped by the arrows"))
            propertyViewThreshold(NumberEdit::ArrowButtons);
        else if (surface == QLatin1String("property view threshold typed"))
            propertyViewThreshold(NumberEdit::Typed);
        else if (surface == QLatin1String("property view reference in hundredths confirmed"))
            propertyViewHundredthsLeftAsShown(QStringLiteral("temperature_reference"), 126, 2255);
        else if (surface == QLatin1String("property view threshold in hundredths confirmed"))
            propertyViewHundredthsLeftAsShown(QStringLiteral("max_temperature_threshold"), 120,
                                              3055);
        else if (surface.startsWith(QLatin1String("output group")))
            outputGroupName(surface);
        else if (surface.startsWith(QLatin1String("radio page group taken")))
            radioGroupPickedAndBack();
        else if (surface.startsWith(QLatin1String("Ethernet page server mode")))
            ethernetServerModeUnderGprs(false);
        else if (surface.startsWith(QLatin1String("Ethernet page GPRS arriving")))
            ethernetServerModeUnderGprs(true);
        else if (surface.startsWith(QLatin1String("LED page function of its own picked back")))
            ownEntryPickedBackAfterTheRecord(OwnEntryBox::LedPage);
        else if (surface.startsWith(QLatin1String("LED mode of its own picked back")))
            ownEntryPickedBackAfterTheRecord(OwnEntryBox::DeviceLedMode);
        else if (surface.startsWith(QLatin1String("relay output mode of its own picked back")))
            ownEntryPickedBackAfterTheRecord(OwnEntryBox::RelayOutputMode);
        else if (surface.startsWith(QLatin1String("local output mode of its own picked back")))
            ownEntryPickedBackAfterTheRecord(OwnEntryBox::LocalOutputMode);
        else if (surface.startsWith(QLatin1String("local output group of its own picked back")))
            ownEntryPickedBackAfterTheRecord(OwnEntryBox::LocalOutputGroup);
        else if (surface.startsWith(QLatin1String("Ethernet page manual mode")))
            ethernetManualModeOverBothDhcpFlags(surface);
        else if (surface.startsWith(QLatin1String("Ethernet page")) &&
                 surface.contains(QLatin1String("back")))
            ethernetModeBackAfterAPick(surface);
        else
            QFAIL("no such surface");
    }
};

QTEST_MAIN(TestRecordArrives)
#include "test_record_arrives.moc"
