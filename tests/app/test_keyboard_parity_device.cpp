#include "app/BaseSettingsWidget.h"
#include "app/Intervals.h"
#include "app/Logger.h"
#include "app/LoginWidget.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/Ui_MainWindow.h"
#include "pages/comms/ChannelLoadAnalysis.h"
#include "pages/comms/EthernetSettingsWidget.h"
#include "pages/comms/GSMStatusWidget.h"
#include "pages/comms/SendSMSDialog.h"
#include "pages/radio/CountersDialog.h"
#include "pages/radio/DeleteById.h"
#include "pages/radio/MaskEditWidget.h"
#include "pages/radio/OutSettingsWidget.h"
#include "pages/radio/OutputMaskTimeEdit.h"
#include "pages/radio/OutputSettingsWidget.h"
#include "pages/radio/PartitionCommandLinkButton.h"
#include "pages/radio/PartitionWidget.h"
#include "pages/radio/SensorItemModel.h"
#include "pages/radio/SensorListView.h"
#include "pages/radio/SensorPropertiesWidget.h"
#include "pages/radio/SensorRelaySettingsWidget.h"
#include "pages/radio/SensorSettingsWidget.h"
#include "pages/radio/SetKPValvesServiceTime.h"
#include "pages/reporting/DirectionSettingsWidget.h"
#include "pages/reporting/DirectionsWidget.h"
#include "pages/settings/OutputGroupsSettingsWidget.h"
#include "pages/users/IButtonModel.h"
#include "pages/users/IButtonSettings.h"
#include "pages/users/IButtonsWidget.h"
#include "pages/users/UserAddDialog.h"
#include "pages/users/UsersWidget.h"
#include "propertyeditor/ButtonPropertyManager.h"
#include "propertyeditor/QtProperty.h"
#include "propertyeditor/QtTreePropertyBrowser.h"
#include "propertyeditor/QtVariantPropertyManager.h"
#include "radio/LocalOut.h"
#include "radio/OutputRecords.h"
#include "radio/PartitionModel.h"
#include "sim/SimCommunicator.h"
#include "sim/SimCountersValve.h"
#include "sim/SimDeviceSettings.h"
#include "sim/SimRadioConfiguration.h"
#include "support/ModalRecorder.h"
#include "support/RadioSession.h"
#include "support/SameEdit.h"
#include <QClipboard>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTreeWidget>
#include <cmath>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHostAddress>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedPointer>
#include <QSettings>
#include <QSlider>
#include <QStackedWidget>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QtEndian>
#include <cstring>
#include <memory>

namespace {
constexpr int DeviceTimeout = 60000;
constexpr quint8 EthernetRecord = 0x3D;
constexpr quint8 OutputRecord = 0x26;
constexpr quint8 KeyRecord = 0x27;
constexpr quint8 UserWrite = 0x79;
constexpr quint8 SensorRecord = 0x24;
constexpr quint8 SensorWrite = 0x6E;
// Where a valve controller's record holds its service time: minute of the day, day of the month.
constexpr int ServiceTimeAt = 136;

using SameEdit::TextEdit;
using SameEdit::Way;

// A desktop style that activates an item on a single click.
class SingleClickStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *data) const override
    {
        if (hint == QStyle::SH_ItemView_ActivateItemOnSingleClick)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// Where each address field is written in the Ethernet block.
int offsetOf(const QString &field)
{
    static const QHash<QString, int> offsets = {{"leIPV4adr", 8},  {"leSubMask", 12},
                                                {"leGateway", 16}, {"lePrefDNS", 20},
                                                {"leAltDNS", 24},  {"leGlobaIPV6", 60}};
    return offsets.value(field, -1);
}

QByteArray addressBytes(const QString &text)
{
    const QHostAddress address(text);
    if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        const Q_IPV6ADDR bytes = address.toIPv6Address();
        return QByteArray(reinterpret_cast<const char *>(bytes.c), 16);
    }
    QByteArray bytes(4, '\0');
    qToBigEndian<quint32>(address.toIPv4Address(), bytes.data());
    return bytes;
}

quint32 enableMaskOf(const QByteArray &record)
{
    s_OutputModeSett mode;
    std::memcpy(&mode, record.constData() + 72, sizeof(mode));
    return mode.EnableMask;
}
} // namespace

// Edits made by keyboard and by mouse, saved to the simulated communicator: the device gets
// what the screen shows, and what the screen cannot hold as a value is refused, never written
// as something else.
class TestKeyboardParityDevice : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModalRecorder> boxes;
    // One login serves every row of a test function.
    std::unique_ptr<RadioSession> session;

    bool logIn()
    {
        if (session)
            return true;
        session = std::make_unique<RadioSession>(true);
        session->window()->resize(1280, 800);
        return session->logInAndLoad();
    }

    // The device's Ethernet record moves: the field holds `address`. True once the page has
    // taken the record.
    bool sendAddress(const QString &field, const QString &address)
    {
        SimCommunicator &device = session->device();
        const QByteArray bytes = addressBytes(address);
        QByteArray record = device.record(EthernetRecord, 0);
        record.replace(offsetOf(field), bytes.size(), bytes);
        record = SimCommunicator::sealBlock(record);
        device.setRecord(EthernetRecord, 0, record);
        device.send(SimCommunicator::message(EthernetRecord, 0, record));
        return session->settle();
    }

    EthernetSettingsWidget *ethernetPage()
    {
        Ui_MainWindow *ui = session->ui();
        ui->twMain->setCurrentWidget(ui->tabSettings);
        ui->swSettings->setCurrentWidget(ui->ethernetSettingsWidget);
        return ui->ethernetSettingsWidget;
    }

    // The window of local output `index`, opened from its card as the user opens it.
    OutSettingsWidget *openOutput(int index)
    {
        PartitionWidget *page = session->showPage(0);
        if (!page || !QTest::qWaitFor([page] { return page->sensorModel()->rowCount() > 2; }))
            return nullptr;
        SensorItemModel *model = page->sensorModel();
        for (int row = 0; row < model->rowCount(); ++row) {
            auto *output = qobject_cast<LocalOut *>(model->sensorAt(row).get());
            if (output && output->index() == index)
                RadioSession::openCard(page->sensorView(), model->index(row, 0));
        }
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *window = qobject_cast<OutSettingsWidget *>(widget))
                if (window->isVisible())
                    return window;
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        Logger::registerMetaType();
        Intervals::keepAliveMs = 600000;
        QSettings(QStringLiteral("Ardanet"), QStringLiteral("Velmis")).clear();
        boxes = std::make_unique<ModalRecorder>();
        // The reboot the Ethernet page offers after a save is declined.
        boxes->reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::No); };
    }
    void cleanupTestCase()
    {
        session.reset();
        boxes.reset();
    }

    // An address edited by keyboard, and by mouse, on the Ethernet page; then Save.
    void ethernetPageSavesTheAddressShown_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("selection");
        QTest::addColumn<TextEdit>("operation");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("saved"); // false: Save refuses and writes nothing
        // The device's address before the edit (empty: as it stands), the one its record moves
        // to (empty: none) and after how many typed keys it arrives (-1: after the edit).
        QTest::addColumn<QString>("held");
        QTest::addColumn<QString>("moved");
        QTest::addColumn<int>("movesAfter");
        const TextEdit type = TextEdit::Replace;
        const TextEdit paste = TextEdit::Paste;
        const TextEdit erase = TextEdit::EraseBack;
        const QString dots = QStringLiteral(".");
        QTest::newRow("typed with dots") << "leIPV4adr"
                                         << "192.168.1.10" << 0 << 0 << type << "10.0.0.1"
                                         << "10.0.0.1" << true << QString() << QString() << -1;
        QTest::newRow("typed with leading zeros, read in decimal")
            << "leIPV4adr"
            << "172.16.5.4" << 0 << 0 << type << "192.168.001.010"
            << "192.168.1.10" << true << QString() << QString() << -1;
        QTest::newRow("typed with dots, single digits")
            << "leGateway"
            << "192.168.1.1" << 0 << 0 << type << "8.8.8.8"
            << "8.8.8.8" << true << QString() << QString() << -1;
        QTest::newRow("typed with dots, octets growing")
            << "lePrefDNS"
            << "8.8.8.8" << 0 << 0 << type << "172.16.5.4"
            << "172.16.5.4" << true << QString() << QString() << -1;
        QTest::newRow("typed over the default")
            << "leAltDNS"
            << "0.0.0.0" << 0 << 0 << type << "10.0.0.9"
            << "10.0.0.9" << true << QString() << QString() << -1;
        QTest::newRow("whole address pasted inside an address")
            << "leAltDNS"
            << "1.1.1.1" << 2 << 0 << paste << "9.9.9.9"
            << "9.9.9.9" << true << QString() << QString() << -1;
        QTest::newRow("text pasted over the default is refused by the field")
            << "lePrefDNS"
            << "0.0.0.0" << 3 << 0 << paste << "abc"
            << "0.0.0.0" << true << QString() << QString() << -1;
        QTest::newRow("Backspace over a dot")
            << "leIPV4adr"
            << "192.168.1.10" << 4 << 0 << erase << dots << "19.168.1.10" << true << QString()
            << QString() << -1;
        QTest::newRow("empty last octet")
            << "leSubMask"
            << "255.255.255.0" << 13 << 0 << erase << dots << "255.255.255." << false << QString()
            << QString() << -1;
        QTest::newRow("empty octet pasted")
            << "leGateway"
            << "10.0.0.1" << 0 << 8 << paste << "192.168.1."
            << "192.168.1." << false << QString() << QString() << -1;
        QTest::newRow("typed with a dot and no last octet")
            << "leGateway"
            << "10.0.0.1" << 0 << 0 << type << "192.168.1."
            << "192.168.1." << false << QString() << QString() << -1;
        QTest::newRow("empty middle octet")
            << "leIPV4adr"
            << "192.168.1.1" << 4 << 3 << TextEdit::RemoveSelection << QString() << "192..1.1"
            << false << QString() << QString() << -1;
        QTest::newRow("IPv6 typed with colons")
            << "leGlobaIPV6"
            << "2001:db8:0:1::10" << 0 << 0 << type << "fe80::1"
            << "fe80::1" << true << QString() << QString() << -1;
        // A prefix length the field cannot take: the address held is saved, never its digits
        // joined to the last part.
        QTest::newRow("typed with a prefix length")
            << "leIPV4adr"
            << "192.168.1.10" << 0 << 0 << type << "10.0.0.1/24"
            << "192.168.1.10" << true << QString() << QString() << -1;
        QTest::newRow("IPv6 typed with a prefix length")
            << "leGlobaIPV6"
            << "2001:db8:0:1::10" << 0 << 0 << type << "fe80::1/64"
            << "2001:db8:0:1::10" << true << QString() << QString() << -1;
        // A typing the field gave back (a separator it cannot take) is no edit, as the paste
        // the field refuses is none: the field follows the device and Save keeps its address.
        // An address the user set before that typing stays the user's.
        const QString held = QStringLiteral("192.168.1.10");
        const QString moved = QStringLiteral("10.20.30.77");
        QTest::newRow("typed with a prefix length, then the device's address moves")
            << "leIPV4adr" << held << 0 << 0 << type << "10.0.0.1/24" << moved << true << held
            << moved << -1;
        QTest::newRow("typed with a prefix length, the device's address moving meanwhile")
            << "leIPV4adr" << held << 0 << 0 << type << "10.0.0.1/24" << moved << true << held
            << moved << 4;
        QTest::newRow("typed, the device's address moving meanwhile")
            << "leIPV4adr" << held << 0 << 0 << type << "10.0.0.1"
            << "10.0.0.1" << true << held << moved << 4;
        QTest::newRow("set before a typing with a prefix length, then the device's address moves")
            << "leIPV4adr"
            << "172.16.5.4" << 0 << 0 << type << "10.0.0.1/24"
            << "172.16.5.4" << true << held << moved << -1;
        QTest::newRow("IPv6 typed with a prefix length, then the device's address moves")
            << "leGlobaIPV6"
            << "2001:db8:0:1::10" << 0 << 0 << type << "fe80::1/64"
            << "2001:db8::77" << true << "2001:db8:0:1::10"
            << "2001:db8::77" << -1;
    }

    void ethernetPageSavesTheAddressShown()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(int, selection);
        QFETCH(TextEdit, operation);
        QFETCH(QString, argument);
        QFETCH(QString, shown);
        QFETCH(bool, saved);
        QFETCH(QString, held);
        QFETCH(QString, moved);
        QFETCH(int, movesAfter);
        QVERIFY(logIn());
        SimCommunicator &device = session->device();
        EthernetSettingsWidget *page = ethernetPage();
        QTRY_VERIFY_WITH_TIMEOUT(page->isEnabled(), DeviceTimeout);
        auto *manual = page->findChild<QRadioButton *>("rbUseAsManual");
        if (!manual->isChecked())
            QVERIFY(SameEdit::toggle(manual, Way::Mouse).isEmpty());
        auto *edit = page->findChild<QLineEdit *>(field);
        auto *save = page->findChild<QPushButton *>("pbSave");
        for (const Way way : {Way::Keyboard, Way::Mouse}) {
            const QString by = SameEdit::wayName(way);
            if (!held.isEmpty())
                QVERIFY(sendAddress(field, held));
            edit->setText(text);
            if (selection > 0)
                edit->setSelection(cursor, selection);
            else
                edit->setCursorPosition(cursor);
            // The keys typed before the device's record arrives, and those after it.
            const bool split = way == Way::Keyboard && movesAfter >= 0;
            const QString first = split ? argument.left(movesAfter) : argument;
            const QString problem = SameEdit::editText(edit, operation, first, way);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            if (!moved.isEmpty())
                QVERIFY(sendAddress(field, moved));
            if (split)
                QTest::keyClicks(edit, argument.mid(movesAfter));
            QVERIFY2(edit->text() == shown, qPrintable(by + ": " + edit->text()));

            const QByteArray before = device.record(EthernetRecord, 0);
            boxes->seen.clear();
            QTest::mouseClick(save, Qt::LeftButton);
            if (saved) {
                const QByteArray written = addressBytes(shown);
                QTRY_VERIFY2_WITH_TIMEOUT(
                    device.record(EthernetRecord, 0).mid(offsetOf(field), written.size()) ==
                        written,
                    qPrintable(by), DeviceTimeout);
                QVERIFY(session->settle());
                QCOMPARE(edit->text(), shown);
                QVERIFY2(device.record(EthernetRecord, 0).mid(offsetOf(field), written.size()) ==
                             written,
                         qPrintable(by + ": written after the settle"));
            } else {
                QCOMPARE(boxes->seen.size(), 1);
                QVERIFY2(boxes->seen.first().title ==
                             EthernetSettingsWidget::tr("Data is not correct"),
                         qPrintable(by));
                QVERIFY(session->settle());
                QCOMPARE(device.record(EthernetRecord, 0), before);
                // Saveable again for the rows that follow.
                edit->setText(text);
            }
        }
    }

    // The keys of the pattern editor's time field, and the clicks on its arrows, in the local
    // output's window; then, where the row says, a click on another control; then Save.
    void patternTimeKeysSaveTheTimeShown_data()
    {
        QTest::addColumn<int>("section");
        QTest::addColumn<bool>("pages");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("clickElsewhere");
        QTest::addColumn<int>("positions"); // how far the slider moves
        const int hour = QDateTimeEdit::HourSection;
        const int second = QDateTimeEdit::SecondSection;
        QTest::newRow("Up in the hours") << hour << false << 1 << false << 1;
        QTest::newRow("Up in the hours, then a click elsewhere") << hour << false << 1 << true << 1;
        QTest::newRow("Down in the seconds") << second << false << -1 << false << -1;
        QTest::newRow("Page Up") << int(QDateTimeEdit::MinuteSection) << true << 1 << false << 10;
        QTest::newRow("Page Down, then a click elsewhere")
            << int(QDateTimeEdit::MSecSection) << true << -1 << true << -10;
    }
    void patternTimeKeysSaveTheTimeShown()
    {
        QFETCH(int, section);
        QFETCH(bool, pages);
        QFETCH(int, count);
        QFETCH(bool, clickElsewhere);
        QFETCH(int, positions);
        constexpr int Start = 100;
        QVERIFY(logIn());
        SimCommunicator &device = session->device();
        quint32 saved[2] = {};
        for (const Way way : {Way::Keyboard, Way::Mouse}) {
            const QString by = SameEdit::wayName(way);
            // The window deletes itself once saved.
            QPointer<OutSettingsWidget> window;
            QTRY_VERIFY_WITH_TIMEOUT((window = openOutput(1)) != nullptr, DeviceTimeout);
            MaskEditWidget *pattern = nullptr;
            for (auto *editor : window->findChildren<MaskEditWidget *>())
                if (editor->isVisible())
                    pattern = editor;
            QVERIFY(pattern);
            auto *slider = pattern->findChild<QSlider *>("hsTime");
            auto *time = pattern->findChild<OutputMaskTimeEdit *>("teTime");
            slider->setValue(Start);
            time->setCurrentSection(QDateTimeEdit::Section(section));
            const QString problem =
                pages ? SameEdit::stepPages(time, count, way) : SameEdit::step(time, count, way);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            if (clickElsewhere)
                QVERIFY(SameEdit::toggle(pattern->findChild<QCheckBox *>("cbEndState"), Way::Mouse)
                            .isEmpty());
            QVERIFY2(slider->value() == Start + positions, qPrintable(by));
            QCOMPARE(time->time().msecsSinceStartOfDay(),
                     MaskEditWidget::positionToMs(Start + positions));
            const quint32 mask = pattern->mask();
            QCOMPARE(MaskEditWidget::durationMs(mask), time->time().msecsSinceStartOfDay());

            QTest::mouseClick(window->findChild<QPushButton *>("pbSave"), Qt::LeftButton);
            QTRY_VERIFY2_WITH_TIMEOUT(enableMaskOf(device.record(OutputRecord, 1)) == mask,
                                      qPrintable(by), DeviceTimeout);
            QTRY_VERIFY(window.isNull() || !window->isVisible());
            // The end state the click flips is the device's from the save before.
            saved[int(way)] = mask & 0x3FFu;
        }
        QCOMPARE(saved[int(Way::Mouse)], saved[int(Way::Keyboard)]);
    }

    // A cell of a table opens from the keyboard (F2) as from the mouse and takes the same
    // edit both ways; the device gets what the cell shows.
    void tableCellTakesTheSameEditBothWays_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("keys table partitions") << "keys";
        QTest::newRow("output group names") << "groups";
        QTest::newRow("output group name cancelled by Escape") << "groups escape";
        QTest::newRow("output event rows, Space held") << "output events";
        QTest::newRow("output name, Space held") << "output name";
    }
    void tableCellTakesTheSameEditBothWays()
    {
        QFETCH(QString, table);
        QVERIFY(logIn());
        if (table == QLatin1String("keys"))
            keysTablePartitions();
        else if (table == QLatin1String("output events"))
            outputEventRows();
        else if (table == QLatin1String("output name"))
            outputNameTakesHeldSpaces();
        else if (table == QLatin1String("groups escape"))
            outputGroupNameEscaped();
        else
            outputGroupNames();
    }

    // Every decimal field takes a number typed, or pasted, with a dot as with the comma the
    // program's Russian writes. Each row opens windows and finds every decimal field in them.
    void decimalFieldsTakeADot_data()
    {
        QTest::addColumn<QString>("surface");
        for (const char *surface :
             {"device windows", "property views", "local output window in every mode",
              "pulse counters dialog", "valve counters dialog"})
            QTest::newRow(surface) << QString::fromLatin1(surface);
    }
    void decimalFieldsTakeADot()
    {
        QFETCH(QString, surface);
        QVERIFY(logIn());
        DecimalCheck check;
        if (surface == QLatin1String("device windows"))
            deviceWindowDecimals(check);
        else if (surface == QLatin1String("property views"))
            propertyViewDecimals(check);
        else if (surface.startsWith(QLatin1String("local output")))
            outputWindowDecimals(check);
        else
            counterDialogDecimals(check, surface.startsWith(QLatin1String("valve")));
        QVERIFY2(check.fields > 0, "no decimal field found");
        QVERIFY2(check.faults.isEmpty(), qPrintable(check.faults.join(QLatin1Char('\n'))));
    }

    // Every date and time field, typed key by key in its own format as after a Tab into it,
    // shows the time typed, with the format's separators as without them, and a day typed
    // before the month that has it. Each row opens a
    // surface and finds its time fields; the Time page then saves, and the device's clock is
    // set to the time typed.
    void timeFieldsTakeTheirSeparators_data()
    {
        QTest::addColumn<QString>("surface");
        // The date shown before the keys, a service date on 16 December or the device's clock:
        // none where the row types the surface's own times.
        QTest::addColumn<QDate>("over");
        QTest::addColumn<QDate>("typed");
        // A digit typed where a click put the cursor, inside the date shown, over the number of
        // digits selected from there: none where the row types whole times, and each place in
        // turn where the key is "0-9".
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("selection");
        QTest::addColumn<QString>("key");
        for (const char *surface : {"time page", "valve service time window", "direction editor"})
            QTest::newRow(surface)
                << QString::fromLatin1(surface) << QDate() << QDate() << -1 << 0 << QString();
        // The window offers 16 December to 16 January: a day of January before the 16th is
        // typed while December puts it before the window's first moment, a day of December
        // after the 16th while January puts it after the window's last.
        const QString window = QStringLiteral("valve service time window");
        const QDate december20(2026, 12, 20);
        const QDate january5(2027, 1, 5);
        QTest::newRow("service date, 5 January over 20 December")
            << window << december20 << january5 << -1 << 0 << QString();
        QTest::newRow("service date, 10 January over 20 December")
            << window << december20 << QDate(2027, 1, 10) << -1 << 0 << QString();
        QTest::newRow("service date, 15 January over 20 December")
            << window << december20 << QDate(2027, 1, 15) << -1 << 0 << QString();
        // The day of the month shown, its month typed before the year that takes it.
        QTest::newRow("service date, 16 January over 20 December")
            << window << december20 << QDate(2027, 1, 16) << -1 << 0 << QString();
        QTest::newRow("service date, 20 December over 5 January")
            << window << january5 << december20 << -1 << 0 << QString();
        // A day the month shown takes within the range: typed as any other.
        QTest::newRow("service date, 28 December over 20 December")
            << window << december20 << QDate(2026, 12, 28) << -1 << 0 << QString();
        // The date typed as written by hand, after a Tab into the field ("\t" a Tab, ">" the
        // Right key): a day of one digit ends at the key that moves on from it, and is the day
        // the month and year typed next take.
        const QDate january3(2027, 1, 3);
        QTest::newRow("service date, 3.01.2027 over 20 December")
            << window << december20 << january3 << -1 << 0 << "3.01.2027";
        QTest::newRow("service date, 1.1.2027 over 20 December")
            << window << december20 << QDate(2027, 1, 1) << -1 << 0 << "1.1.2027";
        QTest::newRow("service date, 2.1.2027 over 20 December")
            << window << december20 << QDate(2027, 1, 2) << -1 << 0 << "2.1.2027";
        QTest::newRow("service date, 3, Tab, 012027 over 20 December")
            << window << december20 << january3 << -1 << 0 << "3\t012027";
        QTest::newRow("service date, 3, Right, .01.2027 over 20 December")
            << window << december20 << january3 << -1 << 0 << "3>.01.2027";
        QTest::newRow("service date, 5.1.2027 over 20 December")
            << window << december20 << january5 << -1 << 0 << "5.1.2027";
        // The day emptied by Delete or Backspace first ("\x7f" Delete, "\b" Backspace): the day
        // typed into it is the day taken, as over the day selected.
        QTest::newRow("service date, Delete, 05.01.2027 over 20 December")
            << window << december20 << january5 << -1 << 0
            << "\x7f"
               "05.01.2027";
        QTest::newRow("service date, Delete, 5.1.2027 over 20 December")
            << window << december20 << january5 << -1 << 0
            << "\x7f"
               "5.1.2027";
        QTest::newRow("service date, Backspace, 05.01.2027 over 20 December")
            << window << december20 << january5 << -1 << 0 << "\b05.01.2027";
        QTest::newRow("service date, 3, Backspace, 5.01.2027 over 20 December")
            << window << december20 << january5 << -1 << 0 << "3\b5.01.2027";
        // No month has a day above 31: Qt's own field refuses the second digit, and the day is
        // the digit before it.
        QTest::newRow("service date, 39.01.2027 over 20 December")
            << window << december20 << january3 << -1 << 0 << "39.01.2027";
        QTest::newRow("service date, 321.12.2026 over 5 January")
            << window << january5 << QDate(2026, 12, 31) << -1 << 0 << "321.12.2026";
        // A digit typed into a full month or year ("16.1|2", "16.01|", "16.01.202|7") makes a
        // part of more digits than it has: Qt's own field refuses the key, and the time written
        // is the one shown.
        const QString page = QStringLiteral("time page");
        const QDate december16(2026, 12, 16);
        const QDate january16(2027, 1, 16);
        QTest::newRow("time page, 1 between month 1|2")
            << page << december16 << QDate() << 4 << 0 << "1";
        QTest::newRow("time page, 2 after month 01|")
            << page << january16 << QDate() << 5 << 0 << "2";
        QTest::newRow("time page, 5 inside year 202|7")
            << page << january16 << QDate() << 9 << 0 << "5";
        QTest::newRow("service date, 1 between month 1|2")
            << window << december20 << QDate() << 4 << 0 << "1";
        QTest::newRow("service date, 2 after month 01|")
            << window << january5 << QDate() << 5 << 0 << "2";
        QTest::newRow("service date, 6 inside year 202|7")
            << window << january5 << QDate() << 9 << 0 << "6";
        // A digit over part of a full month or year ("16.1[2]", "16.12.[2]026") is no month or
        // year typed from the section's start: Qt's own field refuses what it makes, and the
        // date stays.
        QTest::newRow("time page, 3 over year [2]026")
            << page << december16 << QDate() << 6 << 1 << "3";
        QTest::newRow("time page, 1 over year [2]026")
            << page << december16 << QDate() << 6 << 1 << "1";
        QTest::newRow("time page, 5 over year 2[0]26")
            << page << december16 << QDate() << 7 << 1 << "5";
        QTest::newRow("service date, 1 over month 1[2]")
            << window << december20 << QDate() << 4 << 1 << "1";
        QTest::newRow("service date, 0 over month [1]2")
            << window << december20 << QDate() << 3 << 1 << "0";
        QTest::newRow("service date, 9 over year 202[6]")
            << window << december20 << QDate() << 9 << 1 << "9";
        QTest::newRow("service date, 1 over year 202[6]")
            << window << december20 << QDate() << 9 << 1 << "1";
        QTest::newRow("service date, 2 over month 0[1]")
            << window << january5 << QDate() << 4 << 1 << "2";
        // A digit over more of the year leaves Qt's own field waiting for the rest of the year:
        // the program's field waits alike.
        QTest::newRow("service date, 9 over year 20[26]")
            << window << december20 << QDate() << 8 << 2 << "9";
        // A digit typed inside a year shortened by Backspace ("16.12.2|02") makes no year typed
        // from the section's start either.
        QTest::newRow("time page, 2 inside year 2|02 after Backspace")
            << page << december16 << QDate() << 10 << 0 << "\b<<2";
        // A second digit that makes the day above 31, into the day selected: Qt's own field
        // refuses it, and the digit after it ends the day. Last of the page's rows: Save keeps
        // the time set as the user's.
        QTest::newRow("time page, 391 over day [16]")
            << page << december16 << QDate() << 0 << 2 << "391";
        QTest::newRow("service date, 2 inside year 2|02 after Backspace")
            << window << december20 << QDate() << 10 << 0 << "\b<<2";
        QTest::newRow("service date, 1 inside month |2 after Backspace")
            << window << december20 << QDate() << 5 << 0 << "\b<1";
        // Every digit over every part of the month or year short of the whole section.
        QTest::newRow("service date, any digit over part of month or year of 20 December")
            << window << december20 << QDate() << -1 << 0 << "0-9";
        QTest::newRow("service date, any digit over part of month or year of 5 January")
            << window << january5 << QDate() << -1 << 0 << "0-9";
    }
    void timeFieldsTakeTheirSeparators()
    {
        QFETCH(QString, surface);
        QFETCH(QDate, over);
        QFETCH(QDate, typed);
        QFETCH(int, cursor);
        QFETCH(int, selection);
        QFETCH(QString, key);
        QVERIFY(logIn());
        TimeCheck check;
        const KeyAt place{cursor, selection, key};
        if (typed.isValid())
            serviceDateTyped(over, typed, key, check);
        else if (!key.isEmpty() && surface == QLatin1String("time page"))
            timePageKeyInside(over, place, check);
        else if (!key.isEmpty())
            serviceDateKeyInside(over, place, check);
        else if (surface == QLatin1String("time page"))
            timePageTimes(check);
        else if (surface == QLatin1String("direction editor"))
            directionEditorTimes(check);
        else
            serviceTimeWindowTimes(check);
        QVERIFY2(check.fields > 0, "no time field found");
        QVERIFY2(check.faults.isEmpty(), qPrintable(check.faults.join(QLatin1Char('\n'))));
    }

    // A focused button of a window that is no dialog: Return or keypad Enter presses it as
    // Space does; where Escape is the window's Cancel, it presses Cancel. Cancel leaves the
    // window with nothing written. A field whose Return starts an action takes a held key once.
    void windowButtonTakesReturn_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        // Key presses repeated while the key is held, before its release: still one press.
        QTest::addColumn<int>("repeats");
        const int returnKey = Qt::Key_Return;
        QTest::newRow("service time Apply") << "SetKPValvesServiceTime"
                                            << "pbApply" << returnKey << 0;
        QTest::newRow("valve subscription Ok") << "SubscriptionDZtoKPWidget"
                                               << "pbOk" << returnKey << 0;
        QTest::newRow("repeater Ok") << "SetRetranslatorForDeviceWidget"
                                     << "pbOk" << returnKey << 0;
        QTest::newRow("delete by number Remove") << "DeleteById"
                                                 << "pbRemove" << returnKey << 0;
        QTest::newRow("device window Save") << "SensorSettingsWidget"
                                            << "pbSave" << returnKey << 0;
        QTest::newRow("local output Save") << "OutSettingsWidget"
                                           << "pbSave" << returnKey << 0;
        QTest::newRow("local output Cancel") << "OutSettingsWidget"
                                             << "pbCancel" << returnKey << 0;
        QTest::newRow("local output Cancel, Escape") << "OutSettingsWidget"
                                                     << "pbCancel" << int(Qt::Key_Escape) << 0;
        QTest::newRow("test SMS Send") << "SendSMSDialog"
                                       << "pbSend" << returnKey << 0;
        // The window runs an analysis from its opening: Stop is the button to press.
        QTest::newRow("channel load Stop") << "ChannelLoadAnalysis"
                                           << "pbStop" << returnKey << 0;
        QTest::newRow("login Forgot password") << "LoginWidget"
                                               << "pbForgotPassword" << returnKey << 0;
        QTest::newRow("login Forgot password, keypad Enter")
            << "LoginWidget"
            << "pbForgotPassword" << int(Qt::Key_Enter) << 0;
        QTest::newRow("factory reset Cancel") << "FactoryResetWidget"
                                              << "pbCancel" << returnKey << 0;
        QTest::newRow("factory reset Cancel, keypad Enter")
            << "FactoryResetWidget"
            << "pbCancel" << int(Qt::Key_Enter) << 0;
        QTest::newRow("factory reset Cancel, Escape") << "FactoryResetWidget"
                                                      << "pbCancel" << int(Qt::Key_Escape) << 0;
        // The user window saves on a Return that reaches it: not on one its Cancel takes.
        QTest::newRow("new user Cancel") << "UserAddDialog"
                                         << "pbCancel" << returnKey << 0;
        QTest::newRow("new user Cancel, keypad Enter") << "UserAddDialog"
                                                       << "pbCancel" << int(Qt::Key_Enter) << 0;
        QTest::newRow("stored user Cancel") << "UserAddDialog/stored"
                                            << "pbCancel" << returnKey << 0;
        QTest::newRow("users page Add user") << "UsersPage"
                                             << "pbAddUser" << returnKey << 0;
        QTest::newRow("keys page Add manually") << "KeysPage"
                                                << "pbAddNew" << returnKey << 0;
        // Every settings page: the page's own buttons take Return as its windows' do.
        for (const char *page :
             {"ObjectSettingsWidget", "DateTimeSettingsWidget", "DeviceSettingsWidget",
              "LedsSettingsWidget", "BeeperSettingsWidget", "EthernetSettingsWidget",
              "WirelessSettingsWidget", "IButtonConfigWidget", "GSMSettingsWidget",
              "DebugSettingsWidget", "OutputGroupsSettingsWidget"})
            QTest::newRow(qPrintable(QStringLiteral("settings page %1 Save").arg(page)))
                << QStringLiteral("settings/%1").arg(page) << "pbSave" << returnKey << 0;
        QTest::newRow("settings page Save, Return held") << "settings/ObjectSettingsWidget"
                                                         << "pbSave" << returnKey << 3;
        // Held on the buttons of windows that are no settings page: one press as well. Each
        // press of these sends the device a request, some of them paid.
        QTest::newRow("login Forgot password, Return held") << "LoginWidget"
                                                            << "pbForgotPassword" << returnKey << 3;
        QTest::newRow("login Forgot password, keypad Enter held")
            << "LoginWidget"
            << "pbForgotPassword" << int(Qt::Key_Enter) << 3;
        QTest::newRow("login Login, Return held") << "LoginWidget"
                                                  << "pbLogin" << returnKey << 3;
        QTest::newRow("login password field, Return held") << "LoginWidget"
                                                           << "lePassword" << returnKey << 3;
        QTest::newRow("test SMS Send, Return held") << "SendSMSDialog"
                                                    << "pbSend" << returnKey << 3;
        QTest::newRow("delete by number Remove, Return held") << "DeleteById"
                                                              << "pbRemove" << returnKey << 3;
        QTest::newRow("service time Apply, Return held") << "SetKPValvesServiceTime"
                                                         << "pbApply" << returnKey << 3;
        QTest::newRow("users page Add user, Return held") << "UsersPage"
                                                          << "pbAddUser" << returnKey << 3;
        QTest::newRow("relay preset Siren, Return held") << "device/11"
                                                         << "pbTacticsSiren" << returnKey << 3;
        // The log page's Clear, a button of the main window.
        QTest::newRow("log Clear") << "LogPage"
                                   << "pbClear" << returnKey << 0;
        QTest::newRow("log Clear, keypad Enter") << "LogPage"
                                                 << "pbClear" << int(Qt::Key_Enter) << 0;
        QTest::newRow("log Clear, Return held") << "LogPage"
                                                << "pbClear" << returnKey << 3;
        // A tool button: "*" takes the PC's time by Return as by Space.
        QTest::newRow("time page set current time") << "settings/DateTimeSettingsWidget/manual"
                                                    << "pbSetCurrentTime" << returnKey << 0;
        QTest::newRow("time page set current time, keypad Enter")
            << "settings/DateTimeSettingsWidget/manual"
            << "pbSetCurrentTime" << int(Qt::Key_Enter) << 0;
        // Each press asks the operator for the balance, a paid request.
        QTest::newRow("GSM status Request balance, Return held")
            << "GSMStatusWidget"
            << "pbRequstBalance1" << returnKey << 3;
        QTest::newRow("GSM status Request balance, keypad Enter held")
            << "GSMStatusWidget"
            << "pbRequstBalance1" << int(Qt::Key_Enter) << 3;
        // Radio device windows opened from their cards: the buttons of a panel take Return as
        // the window's own Save does.
        QTest::newRow("relay preset Siren") << "device/11"
                                            << "pbTacticsSiren" << returnKey << 0;
        QTest::newRow("relay preset Siren, keypad Enter")
            << "device/11"
            << "pbTacticsSiren" << int(Qt::Key_Enter) << 0;
        QTest::newRow("key contact module preset Lamp") << "device/10"
                                                        << "pbTacticsLamp" << returnKey << 0;
        QTest::newRow("tilt detector Fix now") << "device/5"
                                               << "pbFixNow" << returnKey << 0;
        // An action row of a device's property view, the current row of the focused view.
        QTest::newRow("tilt detector Fix row, Space held")
            << "properties/5"
            << "Fixate_current_state" << int(Qt::Key_Space) << 3;
        QTest::newRow("tilt detector Fix row, Return held")
            << "properties/5"
            << "Fixate_current_state" << returnKey << 3;
    }
    void windowButtonTakesReturn()
    {
        QFETCH(QString, window);
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(int, repeats);
        QVERIFY(logIn());
        QPointer<QWidget> shown = openButtonWindow(window);
        QVERIFY(shown);
        QApplication::setActiveWindow(shown);
        auto *properties = qobject_cast<SensorPropertiesWidget *>(shown.data());
        QtProperty *actionRow = properties ? properties->propertyForTag(button) : nullptr;
        QWidget *pressed = properties ? propertyRowFocused(properties, actionRow)
                                      : shown->findChild<QWidget *>(button);
        QVERIFY(pressed);
        QTRY_VERIFY_WITH_TIMEOUT(pressed->isEnabled(), DeviceTimeout);
        pressed->setFocus();
        QTRY_VERIFY(pressed->hasFocus());
        // A field and an action row act on the key as it goes down; a button as it comes up.
        auto *field = qobject_cast<QLineEdit *>(pressed);
        QSignalSpy clicks(actionRow ? static_cast<QObject *>(actionRow->propertyManager())
                                    : pressed,
                          actionRow ? SIGNAL(buttonIsClicked(QtProperty *))
                          : field   ? SIGNAL(returnPressed())
                                    : SIGNAL(clicked(bool)));
        // The key presses the focused button alone: not also a Save of the window.
        QStringList othersPressed;
        QObject listening;
        for (QPushButton *other : shown->findChildren<QPushButton *>())
            if (other != pressed)
                connect(other, &QPushButton::clicked, &listening,
                        [&othersPressed, other] { othersPressed << other->objectName(); });
        boxes->seen.clear();
        session->device().clearCommands();
        // The window, unless it is a page of the main one, and what the press opened go
        // before the next row.
        const QWidgetList before = shownWindows();
        // A settings page drops what the press changed on it.
        const auto closeOpened = qScopeGuard([&] {
            for (QWidget *opened : shownWindows())
                if (!before.contains(opened) || (opened == shown && shown->isWindow()))
                    opened->close();
            if (auto *page = qobject_cast<BaseSettingsWidget *>(shown.data()))
                page->recordBinding().showHeld();
            if (window == QLatin1String("LogPage"))
                session->window()->setDebugHidden(true);
        });
        if (repeats == 0) {
            QTest::keyClick(pressed, Qt::Key(key));
        } else {
            // As the system sends a held key.
            const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
            const auto send = [&](QEvent::Type type, bool repeated) {
                QKeyEvent event(type, key, Qt::NoModifier, text, repeated);
                QApplication::sendEvent(pressed, &event);
            };
            send(QEvent::KeyPress, false);
            for (int i = 0; i < repeats; ++i)
                send(QEvent::KeyPress, true);
            // Pressed while the key is down, a window the button opens would take the repeats:
            // a question answered by nobody.
            QCOMPARE(clicks.size(), field || actionRow ? 1 : 0);
            send(QEvent::KeyRelease, false);
        }
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(othersPressed, QStringList());
        QVERIFY(session->settle());
        if (pressed->objectName() == QLatin1String("pbCancel")) {
            QCOMPARE(session->device().commandsOf(UserWrite).size(), 0);
            QTRY_VERIFY(!shown || !shown->isVisible());
        }
    }

    // Escape leaves a plain window as its Close does, wherever the focus stands in it, asking
    // nothing: a dialog has the key of its own, a QWidget made a window has not.
    void escapeLeavesTheWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("test SMS") << "SendSMSDialog";
        QTest::newRow("noise measurement") << "ChannelLoadAnalysis";
        QTest::newRow("verification code") << "LineCopyWidget";
        QTest::newRow("delete by number") << "DeleteById";
        QTest::newRow("valve subscription") << "SubscriptionDZtoKPWidget";
        QTest::newRow("service time") << "SetKPValvesServiceTime";
        QTest::newRow("repeater") << "SetRetranslatorForDeviceWidget";
    }
    void escapeLeavesTheWindow()
    {
        QFETCH(QString, window);
        QVERIFY(logIn());
        QPointer<QWidget> shown = openButtonWindow(window);
        QVERIFY(shown);
        const auto closeLeft = qScopeGuard([&shown] {
            if (shown)
                shown->close();
        });
        QApplication::setActiveWindow(shown);
        QVERIFY(QTest::qWaitForWindowActive(shown));
        boxes->seen.clear();
        QWidget *focused = QApplication::focusWidget();
        QTest::keyClick(focused && focused->window() == shown ? focused : shown.data(),
                        Qt::Key_Escape);
        QTRY_VERIFY2(!shown || !shown->isVisible(), "Escape leaves the window open");
        QVERIFY(session->settle());
        QVERIFY2(boxes->seen.isEmpty(), qPrintable(boxes->seen.value(0).text));
    }

    // A row of the users or keys table opens its window by Return or Enter as by a double
    // click, once: the row the focus stands on, also where Ctrl moved it past the selection.
    void tableRowOpensItsWindow_data()
    {
        QTest::addColumn<bool>("keys");
        QTest::addColumn<int>("key"); // 0: a double click
        QTest::addColumn<int>("moveModifier");
        const int plain = Qt::NoModifier;
        QTest::newRow("key, double click") << true << 0 << plain;
        QTest::newRow("key, Return") << true << int(Qt::Key_Return) << plain;
        QTest::newRow("key, keypad Enter") << true << int(Qt::Key_Enter) << plain;
        QTest::newRow("user, double click") << false << 0 << plain;
        QTest::newRow("user, Return") << false << int(Qt::Key_Return) << plain;
        QTest::newRow("key, Return after Ctrl+Down")
            << true << int(Qt::Key_Return) << int(Qt::ControlModifier);
    }
    void tableRowOpensItsWindow()
    {
        QFETCH(bool, keys);
        QFETCH(int, key);
        QFETCH(int, moveModifier);
        QVERIFY(logIn());
        Ui_MainWindow *ui = session->ui();
        ui->twMain->setCurrentWidget(keys ? ui->tabIButtons : ui->tabUsers);
        QApplication::setActiveWindow(session->window());
        QWidget *page = keys ? static_cast<QWidget *>(ui->ibuttonsWidget) : ui->usersWidget;
        auto *table = page->findChild<QTableView *>(keys ? QStringLiteral("tvIButtons")
                                                         : QStringLiteral("tvUsers"));
        QVERIFY(table);
        QTRY_VERIFY_WITH_TIMEOUT(table->model() && table->model()->rowCount() > 2, DeviceTimeout);
        const auto windows = [keys] {
            QWidgetList opened;
            for (QWidget *window : shownWindows())
                if (keys ? window->inherits("IButtonAddDialog") : window->inherits("UserAddDialog"))
                    opened << window;
            return opened;
        };
        const auto closeOpened = qScopeGuard([&windows] {
            for (QWidget *window : windows())
                window->close();
        });
        QVERIFY(windows().isEmpty());
        if (key) {
            // Into the table and down to a row, as the keys take the user there.
            table->setFocus(Qt::TabFocusReason);
            table->setCurrentIndex(table->model()->index(1, 0));
            QTest::keyClick(table, Qt::Key_Down, Qt::KeyboardModifiers(moveModifier));
            QCOMPARE(table->currentIndex().row(), 2);
            QTest::keyClick(table, Qt::Key(key));
        } else {
            const QPoint centre = table->visualRect(table->model()->index(2, 0)).center();
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre);
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, centre);
        }
        QTRY_COMPARE(windows().size(), 1);
        QVERIFY(session->settle());
        QCOMPARE(windows().size(), 1);
        if (keys)
            QCOMPARE(windows().first()->findChild<QLineEdit *>("leKeyID")->text(),
                     table->model()->index(table->currentIndex().row(), 0).data().toString());
    }

    // A device card reached by keys opens its window by Return or Enter as by a double click,
    // once.
    void deviceCardOpensItsWindow_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("singleClickStyle");
        QTest::addColumn<int>("opened");
        QTest::newRow("double click") << 0 << false << 1;
        QTest::newRow("Return") << int(Qt::Key_Return) << false << 1;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << false << 1;
        // A desktop set to open items on one click: a click only selects a card.
        QTest::newRow("single click where a click activates") << -1 << true << 0;
        QTest::newRow("double click where a click activates") << 0 << true << 1;
        QTest::newRow("Return where a click activates") << int(Qt::Key_Return) << true << 1;
    }
    void deviceCardOpensItsWindow()
    {
        QFETCH(int, key);
        QFETCH(bool, singleClickStyle);
        QFETCH(int, opened);
        QVERIFY(logIn());
        PartitionWidget *page = session->showPage(1);
        QVERIFY(page);
        QApplication::setActiveWindow(page->window());
        SensorListView *cards = page->sensorView();
        SingleClickStyle style;
        if (singleClickStyle)
            cards->setStyle(&style);
        const auto ownStyle = qScopeGuard([cards] { cards->setStyle(nullptr); });
        QTRY_VERIFY(page->sensorModel()->rowCount() > 1);
        cards->setFocus(Qt::TabFocusReason);
        QTest::keyClick(cards, Qt::Key_Home);
        QTest::keyClick(cards, Qt::Key_Down);
        const QModelIndex current = cards->currentIndex();
        QVERIFY(current.isValid());
        const auto windows = [] {
            QList<QWidget *> shown;
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (widget->objectName() == QLatin1String("SensorSettingsWidget") &&
                    widget->isVisible())
                    shown << widget;
            return shown;
        };
        QVERIFY(windows().isEmpty());
        if (key > 0)
            QTest::keyClick(cards, Qt::Key(key));
        else if (key == 0)
            RadioSession::openCard(cards, current);
        else
            QTest::mouseClick(cards->viewport(), Qt::LeftButton, {},
                              RadioSession::cardCentre(cards, current));
        QTRY_COMPARE(windows().size(), opened);
        QVERIFY(session->settle());
        QCOMPARE(windows().size(), opened);
        QCOMPARE(cards->currentIndex(), current);
        for (QWidget *window : windows())
            window->close();
    }

    // Keys in an open editor of a device's property view act in the editor alone: Tab goes on
    // to the next row, and an action row there is reached, not pressed; Delete is the editor's,
    // never the page's deletion of the device. Nothing is sent, asked or opened.
    void propertyEditorKeysPressNothing_data()
    {
        QTest::addColumn<int>("device");
        QTest::addColumn<QString>("row"); // the tag of the row whose editor is open
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("reached"); // the row the key moves to; empty: none
        const int tab = Qt::Key_Tab;
        const int tiltDetector = 5;
        QTest::newRow("Tab from the tilt detector's angle onto Fix")
            << tiltDetector << "Max_angle" << tab << "Fixate_current_state";
        QTest::newRow("Tab from a counter's pulse price onto Set counters values")
            << int(SimCountersValve::HighFrequencyCounterId) << "highFreqPulsePrice" << tab
            << "setAsrCounter";
        QTest::newRow("Tab from a list onto a value row")
            << tiltDetector << "Max_accel" << tab << "Enable_tilt";
        QTest::newRow("Delete in a list editor")
            << tiltDetector << "Max_angle" << int(Qt::Key_Delete) << QString();
    }
    void propertyEditorKeysPressNothing()
    {
        QFETCH(int, device);
        QFETCH(QString, row);
        QFETCH(int, key);
        QFETCH(QString, reached);
        QVERIFY(logIn());
        const Sensor::SPtr sensor = session->overmind()->partitionModel()->sensor(quint16(device));
        QVERIFY(sensor);
        SensorPropertiesWidget *view = session->pickDevice(sensor->partition(), sensor->id());
        QVERIFY(view);
        QApplication::setActiveWindow(view->window());
        auto *tree = view->browser()->findChild<QTreeWidget *>();
        const auto rowOf = [tree, view](const QString &tag) -> QTreeWidgetItem * {
            QtProperty *property = view->propertyForTag(tag);
            for (QTreeWidgetItemIterator it(tree); property && *it; ++it)
                if ((*it)->text(0) == property->propertyName())
                    return *it;
            return nullptr;
        };
        QTreeWidgetItem *edited = rowOf(row);
        QVERIFY(edited);
        QVERIFY(edited->flags() & Qt::ItemIsEnabled);
        tree->scrollToItem(edited);
        const int valueX = tree->header()->sectionViewportPosition(1) + 5;
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          QPoint(valueX, tree->visualItemRect(edited).center().y()));
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor && tree->viewport()->isAncestorOf(editor));
        const auto leave = qScopeGuard([] {
            if (QWidget *focused = QApplication::focusWidget())
                QTest::keyClick(focused, Qt::Key_Escape);
        });
        QVERIFY(session->settle());
        session->device().clearCommands();
        boxes->seen.clear();
        const QWidgetList before = shownWindows();
        QTest::keyClick(editor, Qt::Key(key));
        QVERIFY(session->settle());
        QCOMPARE(session->device().commandsOf(SensorWrite).size(), 0);
        QVERIFY2(boxes->seen.isEmpty(), qPrintable(boxes->seen.value(0).text));
        QCOMPARE(shownWindows(), before);
        QVERIFY(session->overmind()->partitionModel()->sensor(quint16(device)));
        if (!reached.isEmpty())
            QCOMPARE(tree->currentItem(), rowOf(reached));
    }

private:
    struct DecimalCheck
    {
        int fields = 0;
        QStringList faults;
    };

    // Types and pastes a number with a dot into every decimal field `root` shows; the field's
    // value is left as it was.
    static void typeDecimals(QWidget *root, const QString &where, DecimalCheck &check)
    {
        for (QDoubleSpinBox *box : root->findChildren<QDoubleSpinBox *>()) {
            if (!box->isVisibleTo(box->window()) || !box->isEnabled() || box->isReadOnly() ||
                box->decimals() < 1)
                continue;
            const double before = box->value();
            // Inside the range, away from a widened edge a stored value may have made.
            const double low = std::ceil(box->minimum());
            const double high = std::floor(box->maximum());
            if (high - low < 2.0)
                continue;
            double wanted = std::floor((low + high) / 2.0) + 0.5;
            if (qFuzzyCompare(wanted, before))
                wanted += 1.0;
            const QString text = QString::number(wanted, 'f', 1);
            for (const bool pasted : {false, true}) {
                QApplication::setActiveWindow(box->window());
                box->setFocus();
                box->selectAll();
                if (pasted) {
                    QApplication::clipboard()->setText(text);
                    box->findChild<QLineEdit *>()->paste();
                } else {
                    QTest::keyClicks(box, text);
                }
                const QString shownText = box->text();
                box->interpretText();
                if (qAbs(box->value() - wanted) > 1e-9)
                    check.faults << QStringLiteral("%1, %2: %3 \"%4\" shows \"%5\"")
                                        .arg(where, box->objectName(),
                                             pasted ? QStringLiteral("pasted")
                                                    : QStringLiteral("typed"),
                                             text, shownText);
                ++check.fields;
            }
            box->setValue(before);
        }
    }

    // The view's row of `property` made its current row: the keys press the row there.
    static QWidget *propertyRowFocused(SensorPropertiesWidget *view, QtProperty *property)
    {
        auto *tree = view->browser()->findChild<QTreeWidget *>();
        for (QTreeWidgetItemIterator it(tree); tree && property && *it; ++it) {
            if ((*it)->text(0) != property->propertyName())
                continue;
            tree->setCurrentItem(*it, 0);
            return tree;
        }
        return nullptr;
    }

    // Every window opened so far and still shown.
    static QWidgetList shownWindows()
    {
        QWidgetList shown;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible())
                shown << window;
        return shown;
    }

    // The window of the first device of every type, as a double click on its card opens it.
    void deviceWindowDecimals(DecimalCheck &check)
    {
        PartitionModel *model = session->overmind()->partitionModel();
        QSet<int> types;
        for (const SimRadioConfiguration::Device &known : SimRadioConfiguration::devices()) {
            const Sensor::SPtr sensor = model->sensor(quint16(known.id));
            if (!sensor || types.contains(known.type))
                continue;
            types << known.type;
            PartitionWidget *page = session->showPage(sensor->partition());
            const QModelIndex index =
                page ? page->sensorModel()->indexOf(sensor.get()) : QModelIndex();
            if (!index.isValid())
                continue;
            const QWidgetList before = shownWindows();
            page->openSensorSettings(index);
            QPointer<QWidget> opened;
            (void)QTest::qWaitFor(
                [&] {
                    for (QWidget *window : shownWindows())
                        if (!before.contains(window))
                            opened = window;
                    return opened != nullptr;
                },
                DeviceTimeout);
            if (!opened) {
                check.faults << QStringLiteral("device %1: no window").arg(known.id);
                continue;
            }
            typeDecimals(opened, QStringLiteral("device %1 window").arg(known.id), check);
            opened->close();
            QTRY_VERIFY_WITH_TIMEOUT(!opened || !opened->isVisible(), DeviceTimeout);
        }
    }

    // The decimal rows of the property view of the first device of every type, each editor
    // opened by a click on its value.
    void propertyViewDecimals(DecimalCheck &check)
    {
        PartitionModel *model = session->overmind()->partitionModel();
        QSet<int> types;
        for (const SimRadioConfiguration::Device &known : SimRadioConfiguration::devices()) {
            const Sensor::SPtr sensor = model->sensor(quint16(known.id));
            if (!sensor || types.contains(known.type))
                continue;
            types << known.type;
            SensorPropertiesWidget *view = session->pickDevice(sensor->partition(), sensor->id());
            if (!view)
                continue;
            auto *tree = view->browser()->findChild<QTreeWidget *>();
            QList<QtProperty *> rows = view->browser()->properties();
            for (int at = 0; at < rows.size(); ++at) {
                QtProperty *property = rows.at(at);
                rows << property->subProperties();
                auto *variants =
                    qobject_cast<QtVariantPropertyManager *>(property->propertyManager());
                if (!variants || variants->propertyType(property) != QVariant::Double ||
                    !property->isEnabled())
                    continue;
                QTreeWidgetItem *row = nullptr;
                for (QTreeWidgetItemIterator it(tree); *it && !row; ++it)
                    if ((*it)->text(0) == property->propertyName())
                        row = *it;
                if (!row)
                    continue;
                tree->scrollToItem(row);
                const int valueX = tree->header()->sectionViewportPosition(1) + 5;
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                                  QPoint(valueX, tree->visualItemRect(row).center().y()));
                const QString where = QStringLiteral("device %1 row \"%2\"")
                                          .arg(known.id)
                                          .arg(property->propertyName());
                // A field typed back to its value writes nothing: the view writes on leaving
                // only a changed value.
                typeDecimals(tree->viewport(), where, check);
                if (QWidget *focused = QApplication::focusWidget())
                    QTest::keyClick(focused, Qt::Key_Escape);
            }
        }
        QVERIFY(session->settle());
    }

    // The local output's window in every control mode it offers.
    void outputWindowDecimals(DecimalCheck &check)
    {
        QPointer<OutSettingsWidget> window = openOutput(0);
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(window->isEnabled(), DeviceTimeout);
        auto *mode = window->findChild<QComboBox *>(QStringLiteral("cbMode"));
        QVERIFY(mode);
        const int stored = mode->currentIndex();
        for (int index = 0; index < mode->count(); ++index) {
            mode->setCurrentIndex(index);
            typeDecimals(window, QStringLiteral("output mode \"%1\"").arg(mode->itemText(index)),
                         check);
        }
        mode->setCurrentIndex(stored);
        window->close();
    }

    // The counters dialog of the pulse counter or of the valve controller.
    void counterDialogDecimals(DecimalCheck &check, bool valve)
    {
        const quint16 id =
            valve ? quint16(SimCountersValve::ValveId) : quint16(SimCountersValve::PulseCounterId);
        const Sensor::SPtr device = session->overmind()->partitionModel()->sensor(id);
        QVERIFY(device);
        SensorPropertiesWidget *view = session->pickDevice(device->partition(), id);
        QVERIFY(view);
        const auto reply = boxes->reply;
        boxes->reply = [&](const ModalAnswerer::Request &request) {
            if (request.kind != QLatin1String("dialog"))
                return int(QMessageBox::No);
            for (QWidget *window : QApplication::topLevelWidgets())
                if (qobject_cast<CountersDialog *>(window))
                    typeDecimals(window, request.title, check);
            return 0;
        };
        view->onButtonPropertyChanged(view->propertyForTag(
            valve ? QStringLiteral("setKpCounter") : QStringLiteral("setAsrCounter")));
        boxes->reply = reply;
    }

    struct TimeCheck
    {
        int fields = 0;
        QStringList faults;
    };

    // A key typed where a click put the cursor, over the signs selected from there.
    struct KeyAt
    {
        int cursor = 0;
        int selection = 0;
        QString key;
    };

    // The field's day at a time whose every section is typed in all its digits: each section
    // fills up, and the field moves on by itself. Its own day keeps every typed section within
    // a narrow range.
    static QDateTime timeToType(const QDateTimeEdit *field)
    {
        QDateTime wanted = field->dateTime();
        wanted.setTime(QTime(21, 37, 48, 654));
        return qBound(field->minimumDateTime(), wanted, field->maximumDateTime());
    }

    // How the user comes to type a whole time over the one shown: a Tab into the field selects
    // its first section; Ctrl+A selects the whole text; Home puts the cursor before it.
    enum class Entry
    {
        Tab,
        SelectAll,
        Home,
    };

    static QString entryName(Entry entry)
    {
        return entry == Entry::Tab         ? QStringLiteral("after a Tab")
               : entry == Entry::SelectAll ? QStringLiteral("after Ctrl+A")
                                           : QStringLiteral("after Home");
    }

    // Types `text` key by key (">" the Right key, "\x7f" Delete), the field entered as `entry`
    // leaves it; returns what each key left shown, for a message.
    static QString typeInto(QDateTimeEdit *field, const QString &text, Entry entry)
    {
        QApplication::setActiveWindow(field->window());
        field->setFocus(Qt::TabFocusReason);
        field->setSelectedSection(field->sectionAt(0));
        if (entry == Entry::SelectAll)
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        else if (entry == Entry::Home)
            QTest::keyClick(field, Qt::Key_Home);
        QString trace;
        for (const QChar key : text) {
            if (key == QLatin1Char('>'))
                QTest::keyClick(field, Qt::Key_Right);
            else if (key == QChar(0x7f))
                QTest::keyClick(field, Qt::Key_Delete);
            else
                QTest::keyClick(field, key.toLatin1());
            trace += QStringLiteral(" '%1'->%2").arg(key).arg(field->text());
        }
        return trace;
    }

    // A field with a day and a month showing a month of 30 days, as the calendar picks it:
    // the 31st of the next month typed with its separators is the date shown. The field then
    // shows its time again.
    static void typeDayBeforeItsMonth(QDateTimeEdit *field, const QString &where, TimeCheck &check)
    {
        const QDateTimeEdit::Sections dayAndMonth =
            QDateTimeEdit::DaySection | QDateTimeEdit::MonthSection;
        if ((field->displayedSections() & dayAndMonth) != dayAndMonth)
            return;
        const QDateTime before = field->dateTime();
        // The field's year, or the next where the field takes no earlier time.
        const int year = before.date().year() + (before.date().month() < 11 ? 0 : 1);
        QDateTime november = timeToType(field);
        november.setDate(QDate(year, 11, 10));
        QDateTime wanted = november;
        wanted.setDate(QDate(year, 12, 31));
        if (november < field->minimumDateTime() || wanted > field->maximumDateTime())
            return;
        field->setDateTime(november);
        const QString text = wanted.toString(field->displayFormat());
        const QString trace = typeInto(field, text, Entry::Tab);
        if (field->text() != text)
            check.faults << QStringLiteral("%1, %2: typed \"%3\" over November, shows \"%4\";"
                                           " keys:%5")
                                .arg(where, field->objectName(), text, field->text(), trace);
        ++check.fields;
        field->setDateTime(before);
    }

    // Types a time into every time field `root` shows that takes typing, without the
    // separators of its format and then with them, entered each way; the field keeps the time
    // typed.
    static void typeTimes(QWidget *root, const QString &where, TimeCheck &check)
    {
        for (QDateTimeEdit *field : root->findChildren<QDateTimeEdit *>()) {
            const auto *line = field->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
            if (!field->isVisibleTo(field->window()) || !field->isEnabled() ||
                field->isReadOnly() || !line || line->isReadOnly())
                continue;
            typeDayBeforeItsMonth(field, where, check);
            const QDateTime wanted = timeToType(field);
            const QString text = wanted.toString(field->displayFormat());
            // Typed over another time of the day, or keys that change nothing would pass.
            QDateTime other = wanted;
            other.setTime(QTime(0, 0));
            other = qBound(field->minimumDateTime(), other, field->maximumDateTime());
            const QString digits =
                QString(text).remove(QRegularExpression(QStringLiteral("[^0-9A-Za-z]")));
            for (const Entry entry : {Entry::Tab, Entry::SelectAll, Entry::Home}) {
                for (const QString &typed : {digits, text}) {
                    field->setDateTime(other);
                    const QString trace = typeInto(field, typed, entry);
                    if (field->text() != text)
                        check.faults << QStringLiteral("%1, %2: typed \"%3\" key by key %4, "
                                                       "shows \"%5\"; keys:%6")
                                            .arg(where, field->objectName(), typed,
                                                 entryName(entry), field->text(), trace);
                    ++check.fields;
                }
            }
        }
    }

    // The Time page with the device's clock source set to manual, once its manual field takes
    // input.
    void openManualTimePage(QWidget *&page, QDateTimeEdit *&manual)
    {
        constexpr quint8 DeviceRecord = 0x2B;
        SimCommunicator &device = session->device();
        QByteArray block = device.record(DeviceRecord, 0);
        block[76] = 2; // the manual source
        block = SimCommunicator::sealBlock(block);
        device.setRecord(DeviceRecord, 0, block);
        device.send(SimCommunicator::message(DeviceRecord, 0, block));
        page = openSettingsPage(QStringLiteral("DateTimeSettingsWidget"));
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(
            page->findChild<QRadioButton *>(QStringLiteral("rbUseManualDateTime"))->isChecked(),
            DeviceTimeout);
        manual = page->findChild<QDateTimeEdit *>(QStringLiteral("dtManualDeviceTime"));
        QVERIFY(manual);
        QTRY_VERIFY_WITH_TIMEOUT(manual->isEnabled(), DeviceTimeout);
    }

    // The Time page in the manual source, its time fields typed, then Save: the device's clock
    // is the time typed, in the zone the page shows.
    void timePageTimes(TimeCheck &check)
    {
        constexpr quint8 ClockWrite = 0x64;
        SimCommunicator &device = session->device();
        QWidget *page = nullptr;
        QDateTimeEdit *manual = nullptr;
        openManualTimePage(page, manual);
        if (QTest::currentTestFailed())
            return;
        // The device's clock read.
        QTRY_VERIFY_WITH_TIMEOUT(manual->text() != manual->specialValueText(), DeviceTimeout);
        const QDateTime typed = timeToType(manual);
        typeTimes(page, QStringLiteral("time page"), check);
        const int offset = page->findChild<QComboBox *>(QStringLiteral("cbTimezone"))
                               ->currentData(Qt::UserRole)
                               .toInt();
        const QDateTime clock = QDateTime(typed.date(), typed.time(), Qt::UTC).addSecs(-offset);
        device.clearCommands();
        QElapsedTimer sinceSave;
        sinceSave.start();
        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("pbSave")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!device.commandsOf(ClockWrite).isEmpty(), DeviceTimeout);
        QVERIFY(session->settle());
        // The device's clock runs on from the time written; it keeps whole seconds against the
        // PC's clock, so it may read up to a second short of it.
        const QDateTime got = SimDeviceSettings::of(device)->clock();
        const qint64 ahead = clock.secsTo(got);
        if (ahead < -1 || ahead > sinceSave.elapsed() / 1000 + 1)
            check.faults << QStringLiteral("time page: typed \"%1\" (zone %2 s), Save set the "
                                           "device's clock to %3 UTC")
                                .arg(typed.toString(manual->displayFormat()))
                                .arg(offset)
                                .arg(got.toString(Qt::ISODate));
    }

    // The valve controller's service time window.
    void serviceTimeWindowTimes(TimeCheck &check)
    {
        QPointer<QWidget> window = openButtonWindow(QStringLiteral("SetKPValvesServiceTime"));
        QVERIFY(window);
        typeTimes(window, QStringLiteral("service time window"), check);
        window->close();
        QTRY_VERIFY(window.isNull() || !window->isVisible());
    }

    // The service time window on 16 December at 09:00, its date typed at 10:00 over `over`, as
    // `written` where given, else in the field's format with and without its separators: the
    // field shows the date typed, and Apply writes its day.
    void serviceDateTyped(const QDate &over, const QDate &typed, const QString &written,
                          TimeCheck &check)
    {
        SetKPValvesServiceTime::setClock(
            [] { return QDateTime(QDate(2026, 12, 16), QTime(9, 0)); });
        const auto clock = qScopeGuard([] { SetKPValvesServiceTime::setClock(nullptr); });
        QPointer<QWidget> window = openButtonWindow(QStringLiteral("SetKPValvesServiceTime"));
        QVERIFY(window);
        const auto closeLeft = qScopeGuard([&window] {
            if (window)
                window->close();
        });
        auto *field = window->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEdit"));
        QVERIFY(field);
        const QTime tenOClock(10, 0);
        const QString text = QDateTime(typed, tenOClock).toString(field->displayFormat());
        const QString digits = QString(text).remove(QRegularExpression(QStringLiteral("\\D")));
        const QStringList typings =
            written.isEmpty() ? QStringList{digits, text} : QStringList{written};
        for (const QString &keys : typings) {
            field->setDateTime(QDateTime(over, tenOClock));
            QCOMPARE(field->date(), over);
            const QString trace = typeInto(field, keys, Entry::Tab);
            ++check.fields;
            if (field->text() != text) {
                check.faults << QStringLiteral("service time window on 16.12.2026 09:00: typed "
                                               "\"%1\" over %2, shows \"%3\"; keys:%4")
                                    .arg(keys, over.toString(Qt::ISODate), field->text(), trace);
                return;
            }
        }
        SimCommunicator &device = session->device();
        device.clearCommands();
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("pbApply")),
                          Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!device.commandsOf(SensorWrite).isEmpty(), DeviceTimeout);
        QVERIFY(session->settle());
        const QByteArray held = device.record(SensorRecord, SimCountersValve::ValveId);
        const int minute = qFromLittleEndian<quint16>(held.constData() + ServiceTimeAt);
        const int day = quint8(held.at(ServiceTimeAt + 2));
        if (day != typed.day() || minute != tenOClock.msecsSinceStartOfDay() / 60000)
            check.faults << QStringLiteral("service time window: typed \"%1\", Apply wrote "
                                           "day %2 at minute %3")
                                .arg(text)
                                .arg(day)
                                .arg(minute);
    }

    // Qt's own field beside `field`, set alike.
    static QDateTimeEdit *plainBeside(const QDateTimeEdit *field)
    {
        auto *plain = new QDateTimeEdit(field->window());
        plain->setLocale(field->locale());
        plain->setDisplayFormat(field->displayFormat());
        plain->setTimeSpec(field->timeSpec());
        plain->setDateTimeRange(field->minimumDateTime(), field->maximumDateTime());
        plain->setDateTime(field->dateTime());
        plain->setCalendarPopup(field->calendarPopup());
        plain->show();
        return plain;
    }

    // A click at `place.cursor` into `field`, its next `place.selection` signs selected, then
    // `place.key`: the field shows the date `plain`, Qt's own field set alike, shows after the
    // same click and key.
    static void clickAndType(QDateTimeEdit *field, QDateTimeEdit *plain, const KeyAt &place,
                             const QString &where, TimeCheck &check)
    {
        const QString before = field->text();
        QApplication::setActiveWindow(field->window());
        // Each as the key leaves it: the focus moving on would end a part still typed.
        QStringList shown;
        for (QDateTimeEdit *each : {plain, field}) {
            each->setFocus(Qt::MouseFocusReason);
            auto *text = each->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
            text->deselect();
            text->setCursorPosition(place.cursor + place.selection);
            if (place.selection)
                text->setSelection(place.cursor, place.selection);
            // "\b" erases and "<" moves left before the digit typed last.
            for (const QChar sign : place.key) {
                if (sign == QLatin1Char('\b'))
                    QTest::keyClick(each, Qt::Key_Backspace);
                else if (sign == QLatin1Char('<'))
                    QTest::keyClick(each, Qt::Key_Left);
                else
                    QTest::keyClick(each, sign.toLatin1());
            }
            shown << QStringLiteral("\"%1\" on %2")
                         .arg(each->text(), each->date().toString(QStringLiteral("dd.MM.yyyy")));
        }
        ++check.fields;
        if (shown.at(0) != shown.at(1))
            check.faults << QStringLiteral("%1: \"%2\" typed at %3 over %4 signs of \"%5\": "
                                           "shows %6, Qt's own field %7")
                                .arg(where, place.key)
                                .arg(place.cursor)
                                .arg(place.selection)
                                .arg(before, shown.at(1), shown.at(0));
    }

    // Every digit over every run of the month's or year's digits short of the whole section.
    static QList<KeyAt> digitsOverPartOfMonthOrYear(const QDateTimeEdit *field)
    {
        QList<KeyAt> keys;
        const QString format = field->displayFormat();
        for (const QString &part : {QStringLiteral("MM"), QStringLiteral("yyyy")}) {
            const int at = format.indexOf(part);
            for (int from = at; from < at + part.size(); ++from)
                for (int length = 1; from + length <= at + part.size(); ++length)
                    for (char digit = '0'; length < part.size() && digit <= '9'; ++digit)
                        keys << KeyAt{from, length, QString(QLatin1Char(digit))};
        }
        return keys;
    }

    // The Time page in the manual source over the device's clock on `over`: a key inside its
    // date, then Save. The clock is written only where the key changed the time.
    void timePageKeyInside(const QDate &over, const KeyAt &place, TimeCheck &check)
    {
        constexpr quint8 DeviceRecordWrite = 0x75;
        constexpr quint8 ClockWrite = 0x64;
        SimCommunicator &device = session->device();
        SimDeviceSettings::of(device)->setClock(QDateTime(over, QTime(12, 0), Qt::UTC));
        // The device outlives the row: its clock goes back to the PC's for the rows after it.
        const auto clockBack = qScopeGuard([&device] {
            SimDeviceSettings::of(device)->setClock(QDateTime::currentDateTimeUtc());
        });
        QWidget *page = nullptr;
        QDateTimeEdit *manual = nullptr;
        openManualTimePage(page, manual);
        if (QTest::currentTestFailed())
            return;
        // The page read the clock before, in an earlier row: it reads it again, as when shown.
        session->overmind()->readDeviceTime();
        QTRY_COMPARE_WITH_TIMEOUT(manual->date(), over, DeviceTimeout);
        QVERIFY(session->settle());
        const QDateTime shown = manual->dateTime();
        const QScopedPointer<QDateTimeEdit> plain(plainBeside(manual));
        clickAndType(manual, plain.data(), place, QStringLiteral("time page"), check);
        // An erase is the user's edit of the time, whatever the key after it does.
        const bool changed = manual->dateTime() != shown || place.key.contains(QLatin1Char('\b'));
        device.clearCommands();
        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("pbSave")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!device.commandsOf(DeviceRecordWrite).isEmpty(), DeviceTimeout);
        QVERIFY(session->settle());
        if (!changed && !device.commandsOf(ClockWrite).isEmpty())
            check.faults << QStringLiteral("time page: the key changed nothing, Save set the "
                                           "device's clock to %1 UTC")
                                .arg(SimDeviceSettings::of(device)->clock().toString(Qt::ISODate));
    }

    // The service time window on 16 December at 09:00 over `over` at 10:00: a key inside its
    // date, then Apply, which writes the day shown.
    void serviceDateKeyInside(const QDate &over, const KeyAt &place, TimeCheck &check)
    {
        SetKPValvesServiceTime::setClock(
            [] { return QDateTime(QDate(2026, 12, 16), QTime(9, 0)); });
        const auto clock = qScopeGuard([] { SetKPValvesServiceTime::setClock(nullptr); });
        QPointer<QWidget> window = openButtonWindow(QStringLiteral("SetKPValvesServiceTime"));
        QVERIFY(window);
        const auto closeLeft = qScopeGuard([&window] {
            if (window)
                window->close();
        });
        auto *field = window->findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEdit"));
        QVERIFY(field);
        field->setDateTime(QDateTime(over, QTime(10, 0)));
        QCOMPARE(field->date(), over);
        const QList<KeyAt> keys =
            place.cursor < 0 ? digitsOverPartOfMonthOrYear(field) : QList<KeyAt>{place};
        QScopedPointer<QDateTimeEdit> plain(plainBeside(field));
        for (const KeyAt &each : keys) {
            for (QDateTimeEdit *set : {plain.data(), field})
                set->setDateTime(QDateTime(over, QTime(10, 0)));
            clickAndType(field, plain.data(), each, QStringLiteral("service time window"), check);
        }
        // Gone before Apply closes the window, which would take it along.
        plain.reset();
        const int shownDay = field->date().day();
        SimCommunicator &device = session->device();
        device.clearCommands();
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("pbApply")),
                          Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!device.commandsOf(SensorWrite).isEmpty(), DeviceTimeout);
        QVERIFY(session->settle());
        const QByteArray held = device.record(SensorRecord, SimCountersValve::ValveId);
        const int day = quint8(held.at(ServiceTimeAt + 2));
        if (day != shownDay)
            check.faults << QStringLiteral("service time window over %1: \"%2\" typed at %3 "
                                           "over %4 signs, Apply wrote day %5")
                                .arg(over.toString(Qt::ISODate), place.key)
                                .arg(place.cursor)
                                .arg(place.selection)
                                .arg(day);
    }

    // The first direction's form on the Channels tab, each of its tabs shown in turn.
    void directionEditorTimes(TimeCheck &check)
    {
        Ui_MainWindow *ui = session->ui();
        ui->twMain->setCurrentWidget(ui->tabChannels);
        auto *page = session->window()->findChild<DirectionsWidget *>();
        QVERIFY(page);
        QTableWidget *table = page->table();
        QTRY_VERIFY_WITH_TIMEOUT(table->rowCount() == 10, DeviceTimeout);
        const QPoint row = table->visualRect(table->model()->index(0, 0)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row);
        QTRY_COMPARE(page->currentRow(), 0);
        auto *tabs = page->form()->findChild<QTabWidget *>(QStringLiteral("twSettings"));
        QVERIFY(tabs);
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            typeTimes(tabs->widget(tab), QStringLiteral("direction tab %1").arg(tab), check);
        }
    }

    // The user window, for a new user or for a stored one renamed: ready to save either way.
    QWidget *openUserWindow(bool stored)
    {
        Ui_MainWindow *ui = session->ui();
        ui->twMain->setCurrentWidget(ui->tabUsers);
        if (stored) {
            auto *table = ui->usersWidget->findChild<QTableView *>(QStringLiteral("tvUsers"));
            if (!QTest::qWaitFor([table] { return table->model()->rowCount() > 1; }, DeviceTimeout))
                return nullptr;
            table->setCurrentIndex(table->model()->index(table->model()->rowCount() - 1, 1));
            emit table->activated(table->currentIndex());
        } else {
            auto *add = ui->usersWidget->findChild<QPushButton *>(QStringLiteral("pbAddUser"));
            if (!QTest::qWaitFor([add] { return add->isEnabled(); }, DeviceTimeout))
                return nullptr;
            add->click();
        }
        UserAddDialog *window = nullptr;
        (void)QTest::qWaitFor([&window] {
            for (QWidget *shown : shownWindows())
                if (auto *found = qobject_cast<UserAddDialog *>(shown))
                    window = found;
            return window != nullptr;
        });
        if (window && stored) {
            auto *name = window->findChild<QLineEdit *>(QStringLiteral("leUsername"));
            name->setFocus();
            name->selectAll();
            QTest::keyClicks(name, QStringLiteral("Renamed"));
        }
        return window;
    }

    // The GSM status with SIM 1 registered at an operator, so its balance may be asked.
    QWidget *openGsmStatus()
    {
        Ui_MainWindow *ui = session->ui();
        GSMStatusWidget *panel = ui->gsmStatusWidget;
        QWidget *tab = panel;
        while (tab && ui->twMain->indexOf(tab) < 0)
            tab = tab->parentWidget();
        if (!tab)
            return nullptr;
        ui->twMain->setCurrentWidget(tab);
        GSMStatus_t status;
        std::memset(&status, 0, sizeof(status));
        status.bytes[0] = 1;
        panel->gsmStatus(status);
        s_GSMSimCard card;
        std::memset(&card, 0, sizeof(card));
        std::memcpy(card.bytes + 8, "Tellam", 6);
        panel->updateSimCard(0, card);
        return panel;
    }

    // The page of the settings list of the class `className`, shown as the user picks it.
    QWidget *openSettingsPage(const QString &className)
    {
        Ui_MainWindow *ui = session->ui();
        ui->twMain->setCurrentWidget(ui->tabSettings);
        for (int i = 0; i < ui->swSettings->count(); ++i) {
            QWidget *page = ui->swSettings->widget(i);
            if (className == QLatin1String(page->metaObject()->className())) {
                ui->swSettings->setCurrentWidget(page);
                return page;
            }
        }
        return nullptr;
    }

    // The window of radio device `id`, opened from its card as the user opens it; a relay's
    // first output in the standard mode, so its presets show.
    QWidget *openDeviceWindow(quint16 id)
    {
        PartitionWidget *page = session->showPage(-1);
        if (!page)
            return nullptr;
        SensorItemModel *model = page->sensorModel();
        int row = -1;
        (void)QTest::qWaitFor(
            [&] {
                for (int i = 0; i < model->rowCount() && row < 0; ++i)
                    if (model->sensorAt(i) && model->sensorAt(i)->id() == id)
                        row = i;
                return row >= 0;
            },
            DeviceTimeout);
        if (row < 0)
            return nullptr;
        RadioSession::openCard(page->sensorView(), model->index(row, 0));
        SensorSettingsWidget *window = nullptr;
        (void)QTest::qWaitFor([&window] {
            for (QWidget *shown : shownWindows())
                if (auto *found = qobject_cast<SensorSettingsWidget *>(shown))
                    window = found;
            return window != nullptr;
        });
        if (window)
            if (auto *relay = window->findChild<SensorRelaySettingsWidget *>())
                relay->editor(0)->modeCombo()->setCurrentIndex(1);
        return window;
    }

    // The window holding the button, opened from its device or page.
    QWidget *openButtonWindow(const QString &name)
    {
        if (name == QLatin1String("DeleteById")) {
            // The window the page opens in the debug mode.
            auto *window = new DeleteById;
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->show();
        } else if (name == QLatin1String("SensorSettingsWidget")) {
            auto *window = new SensorSettingsWidget;
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->setSensor(session->overmind()->partitionModel()->sensor(
                quint16(SimCountersValve::PulseCounterId)));
            window->show();
        } else if (name == QLatin1String("SendSMSDialog")) {
            // Send takes a number and a text.
            auto *window = new SendSMSDialog(session->window());
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->findChild<QLineEdit *>(QStringLiteral("lePhoneNumber"))
                ->setText(QStringLiteral("+79123456789"));
            window->findChild<QPlainTextEdit *>(QStringLiteral("pteMessage"))
                ->setPlainText(QStringLiteral("test"));
            window->show();
        } else if (name == QLatin1String("ChannelLoadAnalysis")) {
            (new ChannelLoadAnalysis)->show();
        } else if (name == QLatin1String("LineCopyWidget")) {
            // The verification code, as the Ethernet page shows the device's answer.
            session->ui()->ethernetSettingsWidget->showVerifyCode(123456);
        } else if (name == QLatin1String("LoginWidget")) {
            // Forgot password takes a login.
            auto *window = new LoginWidget;
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->show();
            window->findChild<QLineEdit *>(QStringLiteral("leLogin"))
                ->setText(QStringLiteral("admin"));
            window->findChild<QLineEdit *>(QStringLiteral("lePassword"))
                ->setText(QStringLiteral("wrong"));
        } else if (name == QLatin1String("OutSettingsWidget")) {
            return openOutput(1);
        } else if (name == QLatin1String("FactoryResetWidget")) {
            session->overmind()->showFactoryResetWidget();
        } else if (name.startsWith(QLatin1String("UserAddDialog"))) {
            return openUserWindow(name.endsWith(QLatin1String("stored")));
        } else if (name.startsWith(QLatin1String("device/"))) {
            return openDeviceWindow(quint16(name.section(QLatin1Char('/'), 1).toUInt()));
        } else if (name.startsWith(QLatin1String("properties/"))) {
            const quint16 id = quint16(name.section(QLatin1Char('/'), 1).toUInt());
            const Sensor::SPtr device = session->overmind()->partitionModel()->sensor(id);
            return device ? session->pickDevice(device->partition(), id) : nullptr;
        } else if (name.startsWith(QLatin1String("settings/"))) {
            QWidget *page = openSettingsPage(name.section(QLatin1Char('/'), 1, 1));
            if (page && name.endsWith(QLatin1String("/manual")))
                page->findChild<QRadioButton *>(QStringLiteral("rbUseManualDateTime"))->click();
            return page;
        } else if (name == QLatin1String("GSMStatusWidget")) {
            return openGsmStatus();
        } else if (name == QLatin1String("LogPage")) {
            // Named as the journal's Clear: the form's own button tells which is the log's.
            Ui_MainWindow *ui = session->ui();
            session->window()->setDebugHidden(false);
            ui->twMain->setCurrentWidget(ui->tabDebug);
            ui->tabWidget->setCurrentWidget(ui->pbClear->parentWidget());
            return ui->pbClear->parentWidget();
        } else if (name == QLatin1String("UsersPage") || name == QLatin1String("KeysPage")) {
            // A page of the main window: its buttons are the row's.
            Ui_MainWindow *ui = session->ui();
            const bool users = name == QLatin1String("UsersPage");
            ui->twMain->setCurrentWidget(users ? ui->tabUsers : ui->tabIButtons);
            return users ? static_cast<QWidget *>(ui->usersWidget) : ui->ibuttonsWidget;
        } else {
            const bool valve = name != QLatin1String("SetRetranslatorForDeviceWidget");
            const quint16 id = valve ? quint16(SimCountersValve::ValveId)
                                     : quint16(SimCountersValve::PulseCounterId);
            const Sensor::SPtr device = session->overmind()->partitionModel()->sensor(id);
            SensorPropertiesWidget *view =
                device ? session->pickDevice(device->partition(), id) : nullptr;
            if (!view)
                return nullptr;
            const QString tag = name == QLatin1String("SetKPValvesServiceTime")
                                    ? QStringLiteral("setServiceTime")
                                : valve ? QStringLiteral("control_dz")
                                        : QStringLiteral("setRetranslator");
            view->onButtonPropertyChanged(view->propertyForTag(tag));
        }
        QWidget *opened = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                for (QWidget *window : shownWindows())
                    if (window->objectName() == name)
                        opened = window;
                return opened != nullptr;
            },
            DeviceTimeout);
        return opened;
    }

    // The keys table's partition list takes Space as a click: each way adds a partition.
    void keysTablePartitions()
    {
        SimCommunicator &device = session->device();
        Ui_MainWindow *ui = session->ui();
        ui->twMain->setCurrentWidget(ui->tabIButtons);
        auto *table = ui->ibuttonsWidget->findChild<QTableView *>("tvIButtons");
        IButtonModel *keys = session->overmind()->iButtonModel();
        QTRY_VERIFY_WITH_TIMEOUT(keys->rowCount() > 1, DeviceTimeout);
        const QModelIndex cell = keys->index(1, IButtonModel::PartitionsColumn);
        const auto partitions = [&device] {
            return qFromLittleEndian<quint32>(device.record(KeyRecord, 1).constData() +
                                              IButtonSettings::PartitionsAt);
        };
        const int rows[2] = {2, 3}; // partitions 3 and 4
        for (const Way way : {Way::Keyboard, Way::Mouse}) {
            const quint32 before = partitions();
            const int row = rows[int(way)];
            const QString problem = SameEdit::editCell(
                table, cell,
                [row](QWidget *editor, Way by) {
                    auto *combo = qobject_cast<QComboBox *>(editor);
                    return combo ? SameEdit::toggleRow(combo, row, by)
                                 : SameEdit::describe(editor) + ": no list";
                },
                way);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            QTRY_COMPARE_WITH_TIMEOUT(partitions(), before | (1u << (row + 1)), DeviceTimeout);
        }
    }

    // The local output's event rows: Space held a moment on a row ticks it once, as a click on
    // its box does, and Save writes what the rows show.
    void outputEventRows()
    {
        QPointer<OutSettingsWidget> window = openOutput(0);
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(window->isEnabled(), DeviceTimeout);
        QApplication::setActiveWindow(window);
        auto *events = window->findChild<QListWidget *>(QStringLiteral("lwEvents"));
        QVERIFY(events && events->isVisible());
        QVERIFY(session->settle());
        constexpr int EnabledEventsAt = 72 + 40;
        const auto enabled = [this] {
            return qFromLittleEndian<quint32>(
                session->device().record(OutputRecord, 0).constData() + EnabledEventsAt);
        };
        const quint32 before = enabled();
        const int rows[2] = {1, 2};
        for (const Way way : {Way::Keyboard, Way::Mouse}) {
            QListWidgetItem *item = events->item(rows[int(way)]);
            const Qt::CheckState was = item->checkState();
            if (way == Way::Keyboard) {
                events->setFocus();
                QTRY_VERIFY(events->hasFocus());
                events->setCurrentItem(item);
                holdSpace(events);
            } else {
                QStyleOptionViewItem option;
                option.initFrom(events->viewport());
                option.rect = events->visualItemRect(item);
                option.features |= QStyleOptionViewItem::HasCheckIndicator;
                const QRect box = events->style()->subElementRect(
                    QStyle::SE_ItemViewItemCheckIndicator, &option, events);
                QTest::mouseClick(events->viewport(), Qt::LeftButton, {}, box.center());
            }
            QVERIFY2(item->checkState() != was, qPrintable(item->text()));
        }
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("pbSave")),
                          Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(enabled(), before ^ (1u << rows[0]) ^ (1u << rows[1]),
                                  DeviceTimeout);
        // Save closes the window.
        QTRY_VERIFY(!window || !window->isVisible());
    }

    // A field of text takes each repeat of a held Space as a space typed.
    void outputNameTakesHeldSpaces()
    {
        QPointer<OutSettingsWidget> window = openOutput(0);
        QVERIFY(window);
        QTRY_VERIFY_WITH_TIMEOUT(window->isEnabled(), DeviceTimeout);
        QApplication::setActiveWindow(window);
        auto *name = window->findChild<QLineEdit *>(QStringLiteral("leName"));
        QVERIFY(name);
        name->setFocus();
        QTRY_VERIFY(name->hasFocus());
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("A"));
        holdSpace(name);
        QTest::keyClicks(name, QStringLiteral("B"));
        QCOMPARE(name->text(), QStringLiteral("A    B"));
        window->close();
    }

    // Space held a moment, as the system sends it: a press, repeats while it is down, a release.
    static void holdSpace(QWidget *target)
    {
        const auto send = [target](QEvent::Type type, bool repeated) {
            QKeyEvent key(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), repeated);
            QApplication::sendEvent(target, &key);
        };
        send(QEvent::KeyPress, false);
        for (int i = 0; i < 3; ++i) {
            send(QEvent::KeyRelease, true);
            send(QEvent::KeyPress, true);
        }
        send(QEvent::KeyRelease, false);
    }

    // The output groups' names: Tab from Save comes to them, and a name is renamed either way.
    void outputGroupNames()
    {
        SimCommunicator &device = session->device();
        Ui_MainWindow *ui = session->ui();
        ui->twMain->setCurrentWidget(ui->tabSettings);
        ui->swSettings->setCurrentWidget(ui->outputGroupsWidget);
        OutputGroupsSettingsWidget *page = ui->outputGroupsWidget;
        QTableWidget *table = page->table();
        QTRY_COMPARE_WITH_TIMEOUT(table->item(15, 2)->text(), SimDeviceSettings::groupName(15),
                                  DeviceTimeout);
        auto *save = page->findChild<QPushButton *>("pbSave");
        session->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(session->window()));
        save->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(save->hasFocus());
        for (int i = 0; i < 40 && !table->hasFocus(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(table->hasFocus(), "Tab does not come to the names");

        const int rows[2] = {2, 3};
        const QString names[2] = {QStringLiteral("Pump A"), QStringLiteral("Pump B")};
        for (const Way way : {Way::Keyboard, Way::Mouse}) {
            const int row = rows[int(way)];
            const QString name = names[int(way)];
            const QString problem = SameEdit::editCell(
                table, table->model()->index(row, 2),
                [&name](QWidget *editor, Way by) {
                    auto *line = qobject_cast<QLineEdit *>(editor);
                    return line ? SameEdit::replaceText(line, name, by)
                                : SameEdit::describe(editor) + ": no text field";
                },
                way);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            QCOMPARE(table->item(row, 2)->text(), name);
            save->click();
            QTRY_COMPARE_WITH_TIMEOUT(
                SimDeviceSettings::of(device)->group(row).left(name.size() + 1),
                name.toUtf8() + QByteArray(1, '\0'), DeviceTimeout);
        }
    }

    // A name opened by Return, typed over and left by Escape: the cell shows the name as
    // before, and Save leaves it so.
    void outputGroupNameEscaped()
    {
        SimCommunicator &device = session->device();
        Ui_MainWindow *ui = session->ui();
        ui->twMain->setCurrentWidget(ui->tabSettings);
        ui->swSettings->setCurrentWidget(ui->outputGroupsWidget);
        OutputGroupsSettingsWidget *page = ui->outputGroupsWidget;
        QTableWidget *table = page->table();
        QTRY_COMPARE_WITH_TIMEOUT(table->item(15, 2)->text(), SimDeviceSettings::groupName(15),
                                  DeviceTimeout);
        session->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(session->window()));
        constexpr int Row = 4;
        const QString before = table->item(Row, 2)->text();
        const QByteArray held = SimDeviceSettings::of(device)->group(Row);
        table->setFocus(Qt::OtherFocusReason);
        table->setCurrentCell(Row, 2);
        QTest::keyClick(table, Qt::Key_Return);
        auto *editor = qobject_cast<QLineEdit *>(table->cellWidget(Row, 2));
        QVERIFY(editor);
        QTRY_VERIFY(editor->hasFocus());
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Typed"));
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!table->cellWidget(Row, 2));
        QCOMPARE(table->item(Row, 2)->text(), before);
        QVERIFY(!page->hasChanges());
        QTest::mouseClick(page->findChild<QPushButton *>("pbSave"), Qt::LeftButton);
        QVERIFY(session->settle());
        QCOMPARE(table->item(Row, 2)->text(), before);
        QCOMPARE(SimDeviceSettings::of(device)->group(Row), held);
    }
};

QTEST_MAIN(TestKeyboardParityDevice)
#include "test_keyboard_parity_device.moc"
