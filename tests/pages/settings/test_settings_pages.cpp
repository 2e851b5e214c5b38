#include "SettingsBytes.h"
#include "app/ConfigFile.h"
#include "app/DeviceTexts.h"
#include "app/SpinBoxWithValidator.h"
#include "link/Crc.h"
#include "link/Protocol.h"
#include "pages/comms/CommsSession.h"
#include "pages/comms/WirelessSettingsWidget.h"
#include "pages/settings/BeeperSettingsWidget.h"
#include "pages/settings/DateTimeSettings.h"
#include "pages/settings/DateTimeSettingsWidget.h"
#include "pages/settings/DebugSettingsWidget.h"
#include "pages/settings/DeviceSettings.h"
#include "pages/settings/DeviceSettingsWidget.h"
#include "pages/settings/IButtonConfigWidget.h"
#include "pages/settings/LedsSettings.h"
#include "pages/settings/LedsSettingsWidget.h"
#include "pages/settings/ObjectSettings.h"
#include "pages/settings/ObjectSettingsWidget.h"
#include "pages/settings/OutputGroupsSettings.h"
#include "pages/settings/OutputGroupsSettingsWidget.h"
#include "sim/SimDeviceSettings.h"
#include "support/ModalRecorder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

constexpr int DeviceTimeout = 20000;

class TestSettingsPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<CommsSession> m_session;
    std::unique_ptr<ModalRecorder> m_boxes;

    CommsSession &session() { return *m_session; }
    SimCommunicator &device() { return m_session->device(); }
    Ui_MainWindow *ui() { return m_session->ui(); }

    template <typename T> T *child(QWidget *page, const char *name)
    {
        return page->findChild<T *>(QLatin1String(name));
    }

    void click(QWidget *page, const char *button)
    {
        QPushButton *pb = child<QPushButton>(page, button);
        QVERIFY(pb);
        QVERIFY(pb->isEnabled());
        pb->click();
    }

private slots:
    void init()
    {
        m_boxes = std::make_unique<ModalRecorder>();
        m_session = std::make_unique<CommsSession>();
        QVERIFY(m_session->logInAndLoad());
    }

    void cleanup()
    {
        m_session.reset();
        m_boxes.reset();
    }

    void pagesShowTheSimulatedBlocks()
    {
        QWidget *object = ui()->objectSettingsWidget;
        QTRY_COMPARE(child<QLineEdit>(object, "leName")->text(),
                     QStringLiteral("Склад №3, Заречная 14"));
        QCOMPARE(child<QSpinBox>(object, "sbNumber")->value(), 104217);
        QCOMPARE(child<QSpinBox>(object, "sbTakeDelay")->value(), 45);
        QVERIFY(child<QCheckBox>(ui()->deviceSettingsWidget, "cbRepeatTakeEvents")->isChecked());
        QCOMPARE(child<QLineEdit>(ui()->dateTimeSettingsWidget, "leNTPServerAddress")->text(),
                 QStringLiteral("pool.ntp.org"));
        QCOMPARE(child<QComboBox>(ui()->dateTimeSettingsWidget, "cbTimezone")->currentIndex(), 3);
        QCOMPARE(child<QSlider>(ui()->beeperSettingsWidget, "hsAlarmVolume")->value(), 85);
        QCOMPARE(child<QComboBox>(ui()->ibuttonConfigWidget, "cbIButtonLedMode")->currentIndex(),
                 2);
        QCOMPARE(child<QComboBox>(ui()->ledsSettingsWidget, "cbLed4Mode")->currentText(),
                 QCoreApplication::translate("LedsSettingsWidget", "Work"));
        QTableWidget *table = ui()->outputGroupsWidget->table();
        QTRY_COMPARE(table->item(15, 2)->text(), SimDeviceSettings::groupName(15));
        QCOMPARE(table->item(3, 2)->text(), QStringLiteral("Насос полива"));
        QCOMPARE(session().overmind()->outputGroupName(3), QStringLiteral("Насос полива"));

        const std::pair<QWidget *, const char *> pages[] = {
            {ui()->objectSettingsWidget, "object_settings.png"},
            {ui()->deviceSettingsWidget, "device_settings.png"},
            {ui()->dateTimeSettingsWidget, "date_time_settings.png"},
            {ui()->ledsSettingsWidget, "leds_settings.png"},
            {ui()->beeperSettingsWidget, "beeper_settings.png"},
            {ui()->ibuttonConfigWidget, "card_reader_settings.png"},
            {ui()->debugSettingsWidget, "debug_settings.png"},
            {ui()->outputGroupsWidget, "output_groups.png"},
        };
        for (const auto &page : pages) {
            session().openSettingsPage(page.first);
            QVERIFY(saveScreenshot(page.first, QLatin1String(page.second)));
        }

        // A partition the device renames is named anew in the card reader's list and in the
        // LED lists; no choice changes.
        auto *led = child<QComboBox>(ui()->ledsSettingsWidget, "cbLed1Mode");
        const int ledChoice = led->currentIndex();
        QByteArray record = device().record(0x25, 1);
        QVERIFY(record.size() >= 100);
        const QByteArray name = QStringLiteral("Склад").toUtf8() + '\0';
        record.replace(0, 64, name.leftJustified(64, char(0xFF)));
        const quint32 crc = crc32Stm(record.constData(), 64);
        record.replace(96, 4, reinterpret_cast<const char *>(&crc), 4);
        record = SimCommunicator::sealBlock(record);
        device().setRecord(0x25, 1, record);
        device().send(SimCommunicator::message(0x25, 1, record));
        QTRY_COMPARE(child<QComboBox>(ui()->ibuttonConfigWidget, "cbPartitions")->itemText(0),
                     QStringLiteral("Склад"));
        QCOMPARE(led->itemText(1), QStringLiteral("Склад"));
        QCOMPARE(led->currentIndex(), ledChoice);
        QVERIFY(!ui()->ledsSettingsWidget->hasChanges());
    }

    // An edit and Save leave the device holding the new, sealed bytes.
    void saveWritesTheDevice_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("readOperation");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("value");
        QTest::newRow("object number") << "object" << 0x2A << 72 << (777 & 0xFF);
        // 40 letters of two bytes typed: the field keeps 31 of them (62 bytes), the 31st
        // letter's first byte is at 60.
        QTest::newRow("object name typed past its room") << "object name" << 0x2A << 60 << 0xD0;
        QTest::newRow("device closed case") << "device" << 0x2B << 77 << 0xB0;
        QTest::newRow("date time server") << "datetime" << 0x2B << 0 << int('t');
        QTest::newRow("leds function") << "leds" << 0x29 << 26 << 3;
        QTest::newRow("beeper volume") << "beeper" << 0x28 << 22 << 60;
        QTest::newRow("card reader mode") << "reader" << 0x33 << 4 << 4;
        QTest::newRow("debug test server") << "debug" << 0x3E << 0 << 1;
    }

    void saveWritesTheDevice()
    {
        QFETCH(QString, page);
        QFETCH(int, readOperation);
        QFETCH(int, offset);
        QFETCH(int, value);
        QWidget *widget = nullptr;
        if (page == "object") {
            widget = ui()->objectSettingsWidget;
            QTRY_VERIFY(!child<QLineEdit>(widget, "leName")->text().isEmpty());
            child<QSpinBox>(widget, "sbNumber")->setValue(777);
        } else if (page == "object name") {
            widget = ui()->objectSettingsWidget;
            auto *name = child<QLineEdit>(widget, "leName");
            QTRY_VERIFY(!name->text().isEmpty());
            QApplication::setActiveWindow(name->window());
            name->setFocus();
            name->selectAll();
            QTest::keyClick(name, Qt::Key_Delete);
            const QChar letter(0x0416); // Ж
            for (int i = 0; i < 40; ++i)
                QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QString(letter),
                                    Qt::NoModifier);
            QCOMPARE(name->text(), QString(31, letter));
        } else if (page == "device") {
            widget = ui()->deviceSettingsWidget;
            child<QCheckBox>(widget, "cbAllowConfigWithClosedCase")->setChecked(false);
        } else if (page == "datetime") {
            widget = ui()->dateTimeSettingsWidget;
            child<QLineEdit>(widget, "leNTPServerAddress")->setText("time.local");
        } else if (page == "leds") {
            widget = ui()->ledsSettingsWidget;
            child<QComboBox>(widget, "cbLed1Mode")->setCurrentIndex(3);
        } else if (page == "beeper") {
            widget = ui()->beeperSettingsWidget;
            child<QSlider>(widget, "hsAlarmVolume")->setValue(60);
        } else if (page == "reader") {
            widget = ui()->ibuttonConfigWidget;
            child<QComboBox>(widget, "cbIButtonLedMode")->setCurrentIndex(4);
        } else {
            widget = ui()->debugSettingsWidget;
            child<QCheckBox>(widget, "cbTestServer")->setChecked(true);
        }
        QVERIFY(static_cast<BaseSettingsWidget *>(widget)->hasChanges());
        click(widget, "pbSave");
        QTRY_COMPARE_WITH_TIMEOUT(quint8(device().record(quint8(readOperation), 0).at(offset)),
                                  quint8(value), DeviceTimeout);
        QVERIFY(sealedAsWritten(device().record(quint8(readOperation), 0)));
        QTRY_VERIFY(!static_cast<BaseSettingsWidget *>(widget)->hasChanges());
    }

    // Reset asks, sends 0x02 with the page's parameter and shows the device's defaults; an
    // edit not saved stays on No and goes on Yes, so no later Save writes it over the defaults.
    void resetRestoresTheDefaults_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("parameter");
        QTest::addColumn<bool>("edited");
        QTest::newRow("object") << "object" << 1 << false;
        QTest::newRow("date time") << "datetime" << 2 << false;
        QTest::newRow("device") << "device" << 3 << false;
        QTest::newRow("leds") << "leds" << 4 << false;
        QTest::newRow("beeper") << "beeper" << 5 << false;
        QTest::newRow("card reader") << "reader" << 11 << false;
        QTest::newRow("debug") << "debug" << 12 << false;
        QTest::newRow("object, number edited") << "object" << 1 << true;
        QTest::newRow("date time, server edited") << "datetime" << 2 << true;
        QTest::newRow("card reader, mode edited") << "reader" << 11 << true;
    }

    void resetRestoresTheDefaults()
    {
        QFETCH(QString, page);
        QFETCH(int, parameter);
        QFETCH(bool, edited);
        QWidget *widget = page == "object"     ? ui()->objectSettingsWidget
                          : page == "datetime" ? ui()->dateTimeSettingsWidget
                          : page == "device"   ? ui()->deviceSettingsWidget
                          : page == "leds"     ? ui()->ledsSettingsWidget
                          : page == "beeper"   ? ui()->beeperSettingsWidget
                          : page == "reader"   ? ui()->ibuttonConfigWidget
                                               : static_cast<QWidget *>(ui()->debugSettingsWidget);
        auto *settingsPage = static_cast<BaseSettingsWidget *>(widget);
        // The device sends its starting blocks back as the defaults: an edit shown after the
        // reset is the user's, kept over them.
        const char *const controlName = page == "object"     ? "sbNumber"
                                        : page == "datetime" ? "leNTPServerAddress"
                                                             : "cbIButtonLedMode";
        const char *const property = page == "object"     ? "value"
                                     : page == "datetime" ? "text"
                                                          : "currentIndex";
        const QVariant edit = page == "object"     ? QVariant(777)
                              : page == "datetime" ? QVariant("typed.example")
                                                   : QVariant(4);
        QWidget *control = child<QWidget>(widget, controlName);
        const QVariant shown = control ? control->property(property) : QVariant();
        if (edited) {
            QVERIFY(control && shown != edit);
            control->setProperty(property, edit);
            QVERIFY(settingsPage->hasChanges());
        }
        // No: nothing is sent, the edit stays.
        m_boxes->reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::No); };
        device().clearCommands();
        click(widget, "pbReset");
        QCOMPARE(m_boxes->count("question"), 1);
        QTest::qWait(200);
        QCOMPARE(device().commandsOf(0x02).size(), 0);
        QCOMPARE(settingsPage->hasChanges(), edited);

        // The page shows a changed block first, then the defaults the device sends back.
        if (page == "beeper") {
            QByteArray changed = SimDeviceSettings::beeperBlock();
            changed[22] = 5;
            device().send(SimCommunicator::message(0x28, 0, SimCommunicator::sealBlock(changed)));
            QTRY_COMPARE(child<QSlider>(widget, "hsAlarmVolume")->value(), 5);
        }
        m_boxes->reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Yes); };
        click(widget, "pbReset");
        QTRY_COMPARE_WITH_TIMEOUT(device().commandsOf(0x02).size(), 1, DeviceTimeout);
        const QByteArray command = device().commandsOf(0x02).first();
        QCOMPARE(int(quint8(command.at(1)) | quint8(command.at(2)) << 8), parameter);
        if (page == "beeper")
            QTRY_COMPARE(child<QSlider>(widget, "hsAlarmVolume")->value(), 85);
        QVERIFY(session().settle());
        if (edited)
            QCOMPARE(control->property(property), shown);
        QVERIFY(!settingsPage->hasChanges());
    }

    void deviceErrorsShowInRedOnTheGroupsPage()
    {
        OutputGroupsSettingsWidget *page = ui()->outputGroupsWidget;
        QTRY_COMPARE(page->table()->item(15, 2)->text(), SimDeviceSettings::groupName(15));
        device().failNext(0x81, SimCommunicator::ErrMemoryEmpty);
        click(page, "pbSave");
        QLabel *status = child<QLabel>(page, "lblStatus");
        QTRY_COMPARE_WITH_TIMEOUT(status->styleSheet(), QStringLiteral("color: red"),
                                  DeviceTimeout);
        QVERIFY(!status->text().isEmpty());
    }

    // A record arriving while the user edits a page: the fields the user left follow it on
    // screen, the one the user changed keeps the user's value, and Save writes both so.
    void anArrivingRecordKeepsTheUsersEdit()
    {
        LedsSettingsWidget *page = ui()->ledsSettingsWidget;
        LedsSettings *settings = page->settings();
        QVERIFY(settings);
        auto *first = child<QComboBox>(page, "cbLed1Mode");
        auto *second = child<QComboBox>(page, "cbLed2Mode");
        QVERIFY(first->count() > 2 && second->count() > 2);
        const int picked = first->currentIndex() == 1 ? 2 : 1;
        const int moved = second->currentIndex() == 1 ? 2 : 1;
        first->setCurrentIndex(picked);

        s_ExtMemDataLeds block = settings->data();
        auto *bytes = reinterpret_cast<quint8 *>(&block);
        bytes[26] = 0;
        bytes[28] = quint8(moved);
        settings->settings(block);
        QCOMPARE(first->currentIndex(), picked);
        QCOMPARE(second->currentIndex(), moved);
        QVERIFY(page->hasChanges());

        click(page, "pbSave");
        QCOMPARE(int(settings->ledFunction(1)), picked);
        QCOMPARE(int(settings->ledFunction(2)), moved);
        QVERIFY(!page->hasChanges());
    }

    // A group record arriving while a rename is committed but not saved, or still typed in
    // the cell's editor: the rename stays and Save writes it, and the arrived group's name
    // follows the device on screen. A device name with a sign the field does not list is kept
    // in the editor, typed on at its end, and Return ends that edit as any other.
    void aGroupRecordArrivingKeepsARename_data()
    {
        QTest::addColumn<bool>("inEditor");
        // Sent by the device for the group before the edit; empty for the group as it is.
        QTest::addColumn<QString>("deviceName");
        QTest::addColumn<QString>("name");
        QTest::newRow("rename committed") << false << QString() << QStringLiteral("Насосы");
        QTest::newRow("rename still in the cell editor")
            << true << QString() << QStringLiteral("Pumps");
        QTest::newRow("device name with a double quote, typed on in the cell editor")
            << true << QStringLiteral("Pumps \"A\"") << QStringLiteral("Pumps \"A\"1");
        QTest::newRow("device name with a backslash, typed on in the cell editor")
            << true << QStringLiteral("Pumps\\A") << QStringLiteral("Pumps\\A1");
    }
    // The group's record as the device sends it, with `name`.
    s_ExtMemDataOutGroup groupRecord(int group, const QString &name)
    {
        QByteArray bytes(
            reinterpret_cast<const char *>(&ui()->outputGroupsWidget->settings()->record(group)),
            int(sizeof(s_ExtMemDataOutGroup)));
        bytes.replace(0, 64, name.toUtf8().leftJustified(64, '\0'));
        const quint32 nameCrc = crc32Stm(bytes.constData(), 64);
        bytes.replace(64, 4, reinterpret_cast<const char *>(&nameCrc), 4);
        bytes = SimCommunicator::sealBlock(bytes);
        s_ExtMemDataOutGroup record;
        std::memcpy(&record, bytes.constData(), sizeof(record));
        return record;
    }
    void aGroupRecordArrivingKeepsARename()
    {
        QFETCH(bool, inEditor);
        QFETCH(QString, deviceName);
        QFETCH(QString, name);
        OutputGroupsSettingsWidget *page = ui()->outputGroupsWidget;
        OutputGroupsSettings *groups = page->settings();
        QVERIFY(groups);
        QTRY_COMPARE(page->table()->item(15, 2)->text(), SimDeviceSettings::groupName(15));
        if (!deviceName.isEmpty()) {
            emit session().overmind()->protocol()->outGroupSettings(4, groupRecord(4, deviceName));
            QCOMPARE(page->table()->item(4, 2)->text(), deviceName);
        }
        QLineEdit *editor = nullptr;
        if (inEditor) {
            page->table()->setCurrentCell(4, 2);
            page->onCellDoubleClicked(4, 2);
            editor = qobject_cast<QLineEdit *>(page->table()->cellWidget(4, 2));
            QVERIFY(editor);
            if (deviceName.isEmpty()) {
                editor->selectAll();
                QTest::keyClicks(editor, name);
            } else {
                QTest::keyClick(editor, Qt::Key_End);
                QTest::keyClicks(editor, name.mid(deviceName.size()));
            }
            QCOMPARE(editor->text(), name);
        } else {
            page->table()->item(4, 2)->setText(name);
        }
        // A name still in its editor is a change too: closing the window asks about it.
        QVERIFY(page->hasChanges());
        emit session().overmind()->protocol()->outGroupSettings(7, groupRecord(7, "Gate"));
        if (editor) {
            QTest::keyClick(editor, Qt::Key_Return);
            QTRY_VERIFY(!page->table()->cellWidget(4, 2));
        }
        QCOMPARE(page->table()->item(4, 2)->text(), name);
        QCOMPARE(page->table()->item(7, 2)->text(), QStringLiteral("Gate"));
        QVERIFY(page->hasChanges());

        device().clearCommands();
        click(page, "pbSave");
        QTRY_COMPARE_WITH_TIMEOUT(device().commandsOf(0x81).size(), 16, DeviceTimeout);
        QTRY_COMPARE(SimDeviceSettings::of(device())->group(4).left(name.toUtf8().size()),
                     name.toUtf8());
        QCOMPARE(groups->name(7), QStringLiteral("Gate"));
        QCOMPARE(page->table()->item(7, 2)->text(), QStringLiteral("Gate"));
    }

    void outputGroupsAreRequestedSavedAndResetLocally()
    {
        OutputGroupsSettingsWidget *page = ui()->outputGroupsWidget;
        QTRY_COMPARE(page->table()->item(15, 2)->text(), SimDeviceSettings::groupName(15));
        const QList<QByteArray> requests = device().commandsOf(0x3F);
        QCOMPARE(requests.size(), 16);
        for (int g = 0; g < 16; ++g) {
            QCOMPARE(int(quint8(requests.at(g).at(1))), g);
            QCOMPARE(requests.at(g).size(), 3 + 256);
        }
        // Firmware 1.x has no group states.
        QCOMPARE(device().commandsOf(0x41).size(), 0);

        // Typing 40 Cyrillic letters keeps 31 of them.
        page->table()->setCurrentCell(4, 2);
        page->onCellDoubleClicked(4, 2);
        auto *editor = qobject_cast<QLineEdit *>(page->table()->cellWidget(4, 2));
        QVERIFY(editor);
        editor->clear();
        for (int typed = 0; typed < 40; ++typed)
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(QChar(0x0416)),
                                Qt::NoModifier);
        QCOMPARE(editor->text(), QString(31, QChar(0x0416)));
        page->onItemSelectionChanged();
        QCOMPARE(page->table()->item(4, 2)->text(), QString(31, QChar(0x0416)));

        device().clearCommands();
        click(page, "pbSave");
        QTRY_COMPARE_WITH_TIMEOUT(device().commandsOf(0x81).size(), 16, DeviceTimeout);
        for (int g = 0; g < 16; ++g)
            QCOMPARE(int(quint8(device().commandsOf(0x81).at(g).at(1))), g);
        QTRY_COMPARE(SimDeviceSettings::of(device())->group(4).left(62),
                     QString(31, QChar(0x0416)).toUtf8());
        QTRY_COMPARE(child<QLabel>(page, "lblStatus")->text(),
                     QCoreApplication::translate("OutputGroupsSettingsWidget", "Names saved"));

        // Reset: local empty names written, the window locked and given back.
        m_boxes->reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Yes); };
        device().clearCommands();
        click(page, "pbReset");
        QVERIFY(!session().window()->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(device().commandsOf(0x81).size(), 16, DeviceTimeout);
        QCOMPARE(device().commandsOf(0x02).size(), 0);
        QTRY_COMPARE(SimDeviceSettings::of(device())->group(0).at(0), '\0');
        // The table shows what was written.
        QCOMPARE(page->table()->item(0, 2)->text(), QString());
        QTRY_VERIFY_WITH_TIMEOUT(session().window()->isEnabled(), 5000);
    }

    // The line under the table says the names are saved once the device took them, never
    // after it refused one.
    void groupNamesSaidSavedOnlyWhenTaken_data()
    {
        QTest::addColumn<int>("refusal");
        QTest::newRow("taken") << 0;
        QTest::newRow("refused: parameter") << 77;
        QTest::newRow("refused: access level") << 5;
    }
    void groupNamesSaidSavedOnlyWhenTaken()
    {
        QFETCH(int, refusal);
        OutputGroupsSettingsWidget *page = ui()->outputGroupsWidget;
        QTRY_COMPARE(page->table()->item(15, 2)->text(), SimDeviceSettings::groupName(15));
        const QByteArray held = device().record(_MenuConfigReadOutGroup, 0);
        page->table()->item(0, 2)->setText(QStringLiteral("Renamed"));
        if (refusal != 0)
            device().failNext(_MenuConfigWriteOutGroup, quint16(refusal));
        m_boxes->seen.clear();
        click(page, "pbSave");
        auto *line = child<QLabel>(page, "lblStatus");
        const QString saved =
            QCoreApplication::translate("OutputGroupsSettingsWidget", "Names saved");
        if (refusal == 0) {
            QTRY_COMPARE_WITH_TIMEOUT(line->text(), saved, DeviceTimeout);
            QTRY_COMPARE(SimDeviceSettings::of(device())->group(0).left(7), QByteArray("Renamed"));
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!m_boxes->seen.isEmpty(), DeviceTimeout);
        // The device's name is shown again, which comes after the answer to all the save sent.
        QTRY_COMPARE_WITH_TIMEOUT(page->table()->item(0, 2)->text(),
                                  SimDeviceSettings::groupName(0), DeviceTimeout);
        QCOMPARE(device().record(_MenuConfigReadOutGroup, 0), held);
        QVERIFY2(line->text() != saved, qPrintable(m_boxes->seen.first().text));
    }

    // A group's state is a reading of the device in the session: once the link is gone, and
    // in a viewed file, which holds none, the state is unknown.
    void groupStateIsShownOnlyWithTheDevice_data()
    {
        QTest::addColumn<bool>("viewFile");
        QTest::newRow("unplugged") << false;
        QTest::newRow("a file viewed after the session") << true;
    }
    void groupStateIsShownOnlyWithTheDevice()
    {
        QFETCH(bool, viewFile);
        OutputGroupsSettingsWidget *page = ui()->outputGroupsWidget;
        QTRY_COMPARE(page->table()->item(15, 2)->text(), SimDeviceSettings::groupName(15));
        const QString unknown =
            QCoreApplication::translate("OutputGroupsSettingsWidget", "Unknown");
        session().overmind()->deviceInfo().setVersion(0x0200);
        emit session().overmind()->ready();
        QTRY_COMPARE_WITH_TIMEOUT(
            page->table()->item(3, 1)->text(),
            QCoreApplication::translate("OutputGroupsSettingsWidget", "Enabled"), DeviceTimeout);
        QTemporaryDir dir;
        if (viewFile) {
            const QString path = dir.filePath(QStringLiteral("site.cfg"));
            m_boxes->reply = [](const ModalAnswerer::Request &) { return 0; };
            QVERIFY(session().overmind()->onSaveSettings(path));
            session().overmind()->viewConfigFile({path});
            QTRY_VERIFY(session().overmind()->isViewingMode());
            QTRY_COMPARE(page->table()->item(15, 2)->text(), SimDeviceSettings::groupName(15));
        } else {
            session().sim.unplug();
            QTRY_VERIFY_WITH_TIMEOUT(!session().overmind()->isLoggedIn(), DeviceTimeout);
        }
        for (int row = 0; row < page->table()->rowCount(); ++row)
            QTRY_COMPARE(page->table()->item(row, 1)->text(), unknown);
    }

    // A viewed file only shows the names; back on the device a name opens for renaming by
    // mouse again, whether or not one was picked before the file.
    void groupNamesOpenAfterAViewedFile_data()
    {
        QTest::addColumn<bool>("pickedBefore");
        QTest::newRow("no name picked before") << false;
        QTest::newRow("a name picked before") << true;
    }
    void groupNamesOpenAfterAViewedFile()
    {
        QFETCH(bool, pickedBefore);
        OutputGroupsSettingsWidget *page = ui()->outputGroupsWidget;
        QTableWidget *table = page->table();
        QTRY_COMPARE(table->item(15, 2)->text(), SimDeviceSettings::groupName(15));
        session().openSettingsPage(page);
        const auto centre = [table](int row) {
            return table->visualItemRect(table->item(row, 2)).center();
        };
        if (pickedBefore)
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre(4));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("site.cfg"));
        m_boxes->reply = [](const ModalAnswerer::Request &) { return 0; };
        QVERIFY(session().overmind()->onSaveSettings(path));
        session().overmind()->viewConfigFile({path});
        QTRY_VERIFY(session().overmind()->isViewingMode());
        QVERIFY(session().overmind()->onAuthorize());
        QVERIFY(session().logInAndLoad());
        QVERIFY(!session().overmind()->isViewingMode());
        QTRY_COMPARE(table->item(15, 2)->text(), SimDeviceSettings::groupName(15));
        QVERIFY(session().settle());
        session().openSettingsPage(page);
        const QString name = table->item(1, 2)->text();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, centre(1));
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, centre(1));
        auto *editor = qobject_cast<QLineEdit *>(table->cellWidget(1, 2));
        QVERIFY2(editor, "no editor opened on the second group's name");
        QCOMPARE(editor->text(), name);
    }

    void groupStatesOnlyFromFirmwareTwo()
    {
        OutputGroupsSettingsWidget *page = ui()->outputGroupsWidget;
        QTRY_COMPARE(page->table()->item(15, 2)->text(), SimDeviceSettings::groupName(15));
        QCOMPARE(device().commandsOf(0x41).size(), 0);
        QCOMPARE(page->table()->item(2, 1)->text(),
                 QCoreApplication::translate("OutputGroupsSettingsWidget", "Unknown"));
        session().overmind()->deviceInfo().setVersion(0x0200);
        emit session().overmind()->ready();
        QTRY_COMPARE_WITH_TIMEOUT(device().commandsOf(0x41).size(), 16, DeviceTimeout);
        // The states come one answer at a time.
        QTRY_COMPARE(page->table()->item(2, 1)->text(),
                     QCoreApplication::translate("OutputGroupsSettingsWidget", "Disabled"));
        QTRY_COMPARE(page->table()->item(3, 1)->text(),
                     QCoreApplication::translate("OutputGroupsSettingsWidget", "Enabled"));
    }

    // Fault mended: each ready connected the device handlers again, so a second read
    // handled every record twice.
    void aSecondReadHandlesEachRecordOnce()
    {
        OutputGroupsSettingsWidget *page = ui()->outputGroupsWidget;
        QTRY_COMPARE(page->table()->item(15, 2)->text(), SimDeviceSettings::groupName(15));
        QSignalSpy published(session().overmind(), &Overmind::readyGroupOutputsNames);
        device().clearCommands();
        emit session().overmind()->ready();
        QTRY_COMPARE_WITH_TIMEOUT(published.count(), 16, DeviceTimeout);
        QTest::qWait(300);
        QCOMPARE(published.count(), 16);
        QCOMPARE(device().commandsOf(0x3F).size(), 16);
    }

    void minimumTakeDelayHoldsTheBox()
    {
        ObjectSettingsWidget *page = ui()->objectSettingsWidget;
        auto *object = page->settingsObject();
        QTRY_COMPARE(child<QSpinBox>(page, "sbTakeDelay")->value(), 45);
        child<QSpinBox>(page, "sbTakeDelay")->setValue(20);
        object->setMinimumTakeDelay(40);
        QCOMPARE(child<QSpinBox>(page, "sbTakeDelay")->minimum(), 40);
        QCOMPARE(child<QSpinBox>(page, "sbTakeDelay")->value(), 40);
        QCOMPARE(object->takeDelay(), quint16(45));
        QCOMPARE(session().window()->statusBar()->currentMessage(),
                 QCoreApplication::translate("ObjectSettingsWidget",
                                             "Minimum take delay updated: %1 sec")
                     .arg(40));
    }

    // The radio work interval is the least take delay the user may pick, yet the delay the
    // device holds is shown as it is: no change made up, no message, nothing to save. Keys and
    // typing then pick no delay below the interval, and Save writes what the box shows: the
    // held delay untouched, or the user's within the range. A number typed digit by digit is
    // judged by the range as a whole: one passing the held delay on its way is no value yet.
    void storedTakeDelayBelowTheMinimumIsShownAsItIs_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<int>>("keysAfter");
        QTest::addColumn<int>("saved"); // 0: the minimum
        const QList<int> none;
        QTest::newRow("untouched") << none << QString() << none << 45;
        QTest::newRow("Down") << QList<int>{Qt::Key_Down} << QString() << none << 45;
        QTest::newRow("PageDown") << QList<int>{Qt::Key_PageDown} << QString() << none << 45;
        QTest::newRow("Up") << QList<int>{Qt::Key_Up} << QString() << none << 0;
        QTest::newRow("PageUp") << QList<int>{Qt::Key_PageUp} << QString() << none << 0;
        QTest::newRow("Up then Down")
            << QList<int>{Qt::Key_Up, Qt::Key_Down} << QString() << none << 0;
        QTest::newRow("Escape") << QList<int>{Qt::Key_Escape} << QString() << none << 45;
        // Return confirms the delay shown: it tells the value again, and nothing changes.
        QTest::newRow("Return") << QList<int>{Qt::Key_Return} << QString() << none << 45;
        // Left unfinished below the range, the typing gives way to the delay held.
        QTest::newRow("typed below the minimum") << none << "60" << none << 45;
        QTest::newRow("typed below the minimum, then Escape")
            << none << "60" << QList<int>{Qt::Key_Escape} << 45;
        QTest::newRow("typed above the minimum") << none << "120" << none << 120;
        QTest::newRow("typed passing the held delay") << none << "500" << none << 500;
        QTest::newRow("typed passing the held delay, then Escape")
            << none << "500" << QList<int>{Qt::Key_Escape} << 500;
        QTest::newRow("typed the minimum") << none << "90" << none << 0;
        QTest::newRow("typed, then Up") << none << "500" << QList<int>{Qt::Key_Up} << 501;
        QTest::newRow("typed, then Down") << none << "500" << QList<int>{Qt::Key_Down} << 499;
    }

    void storedTakeDelayBelowTheMinimumIsShownAsItIs()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, typed);
        QFETCH(QList<int>, keysAfter);
        QFETCH(int, saved);
        constexpr int Minimum = 90;
        if (saved == 0)
            saved = Minimum;
        ObjectSettingsWidget *page = ui()->objectSettingsWidget;
        auto *box = child<QSpinBox>(page, "sbTakeDelay");
        QTRY_COMPARE(box->value(), 45);
        session().window()->statusBar()->clearMessage();
        page->settingsObject()->setMinimumTakeDelay(Minimum);
        QCOMPARE(box->value(), 45);
        QVERIFY(!page->hasChanges());
        QVERIFY(session().window()->statusBar()->currentMessage().isEmpty());
        // Shown again, as after a new reading.
        page->objectSettingsUpdated();
        QCOMPARE(box->value(), 45);
        QVERIFY(!page->hasChanges());
        // Nothing below what the device holds is offered to the user.
        box->setValue(20);
        QCOMPARE(box->value(), 45);

        session().openSettingsPage(page);
        session().window()->show();
        QApplication::setActiveWindow(session().window());
        QVERIFY(QTest::qWaitForWindowActive(session().window()));
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        for (int key : qAsConst(keys))
            QTest::keyClick(box, Qt::Key(key));
        if (!typed.isEmpty()) {
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, typed);
        }
        for (int key : qAsConst(keysAfter))
            QTest::keyClick(box, Qt::Key(key));
        child<QPushButton>(page, "pbSave")->setFocus(); // as a click on Save takes the focus
        QTRY_VERIFY(!box->hasFocus());
        QCOMPARE(box->value(), saved);
        QCOMPARE(box->text(), QString::number(saved));
        QCOMPARE(page->hasChanges(), saved != 45);
        device().clearCommands();
        click(page, "pbSave");
        QTRY_COMPARE_WITH_TIMEOUT(device().commandsOf(0x74).size(), 1, DeviceTimeout);
        QTRY_COMPARE_WITH_TIMEOUT(SettingsFieldsWord(device().record(0x2A, 0), 110), saved,
                                  DeviceTimeout);
        QTRY_VERIFY(!page->hasChanges());
        QCOMPARE(box->value(), saved);
    }

    // The radio channel's take delay reaches the object page, which stores it at once.
    void takeDelayFromTheControllerIsStored()
    {
        ObjectSettingsWidget *page = ui()->objectSettingsWidget;
        QTRY_COMPARE(child<QSpinBox>(page, "sbTakeDelay")->value(), 45);
        device().clearCommands();
        session().overmind()->setTakeDelay(30);
        QTRY_COMPARE_WITH_TIMEOUT(device().commandsOf(0x74).size(), 1, DeviceTimeout);
        QCOMPARE(child<QSpinBox>(page, "sbTakeDelay")->value(), 30);
        QTRY_COMPARE(SettingsFieldsWord(device().record(0x2A, 0), 110), 30);
        // The echo of the write settles: no further writes go back and forth.
        QTest::qWait(1000);
        QCOMPARE(device().commandsOf(0x74).size(), 1);
        QCOMPARE(session().overmind()->takeDelay(), quint16(30));
    }

    // Fault mended: 60000..60999 could not be typed though the box takes them.
    void everyDelayOfTheRangeCanBeTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("typed");
        QTest::newRow("60500") << "60500" << true;
        QTest::newRow("60000") << "60000" << true;
        QTest::newRow("61000") << "61000" << true;
        QTest::newRow("65535") << "65535" << true;
        QTest::newRow("3") << "3" << true;
        QTest::newRow("65536") << "65536" << false;
        QTest::newRow("70000") << "70000" << false;
        QTest::newRow("123456") << "123456" << false;
    }

    void everyDelayOfTheRangeCanBeTyped()
    {
        QFETCH(QString, text);
        QFETCH(bool, typed);
        for (const char *name : {"sbTakeDelay", "sbAlarmDelay", "sbAutoTakeDelay"}) {
            auto *box = child<SpinBoxWithValidator>(ui()->objectSettingsWidget, name);
            QString input = text;
            int position = input.size();
            QCOMPARE(box->validate(input, position) != QValidator::Invalid, typed);
        }
    }

    // A number typed into a page's spin box beyond what its range takes: the key that makes it
    // unreachable is refused, and a number below the range gives way to the value held; Save
    // writes what the field shows, never the range's minimum. -1: nothing is left to save.
    void typedNumberBeyondTheRangeIsNotSaved_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("readOperation");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("saved");
        QTest::newRow("beep time above") << "beeper"
                                         << "sbBeepTime" << 0x28 << 24 << "99999" << 9999;
        QTest::newRow("beep time 70000") << "beeper"
                                         << "sbBeepTime" << 0x28 << 24 << "70000" << 7000;
        QTest::newRow("beep time below") << "beeper"
                                         << "sbBeepTime" << 0x28 << 24 << "5" << -1;
        QTest::newRow("beep time inside") << "beeper"
                                          << "sbBeepTime" << 0x28 << 24 << "300" << 300;
        QTest::newRow("alarm delay below") << "object"
                                           << "sbAlarmDelay" << 0x2A << 108 << "3" << -1;
        QTest::newRow("take delay above") << "object"
                                          << "sbTakeDelay" << 0x2A << 110 << "65536" << 6553;
        QTest::newRow("object number zero") << "object"
                                            << "sbNumber" << 0x2A << 72 << "0" << -1;
        QTest::newRow("wireless config time below") << "wireless"
                                                    << "sbConfigTime" << 0 << 0 << "050" << -1;
    }

    void typedNumberBeyondTheRangeIsNotSaved()
    {
        QFETCH(QString, page);
        QFETCH(QString, box);
        QFETCH(int, readOperation);
        QFETCH(int, offset);
        QFETCH(QString, typed);
        QFETCH(int, saved);
        auto *widget = static_cast<BaseSettingsWidget *>(
            page == "beeper"   ? static_cast<QWidget *>(ui()->beeperSettingsWidget)
            : page == "object" ? static_cast<QWidget *>(ui()->objectSettingsWidget)
                               : static_cast<QWidget *>(ui()->wirelessSettingsWidget));
        ui()->twMain->setCurrentWidget(ui()->tabSettings);
        ui()->swSettings->setCurrentWidget(widget);
        session().window()->show();
        QApplication::setActiveWindow(session().window());
        QVERIFY(QTest::qWaitForWindowActive(session().window()));
        auto *spin = child<SpinBoxWithValidator>(widget, qPrintable(box));
        QVERIFY(spin);
        QTRY_VERIFY(spin->isEnabled());
        const int held = spin->value();
        const QByteArray before =
            readOperation ? device().record(quint8(readOperation), 0) : QByteArray();
        spin->setFocus();
        QTRY_VERIFY(spin->hasFocus());
        QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(spin, typed);
        auto *save = child<QPushButton>(widget, "pbSave");
        save->setFocus(); // as a click on Save takes the focus
        QTRY_VERIFY(!spin->hasFocus());
        if (saved < 0) {
            QCOMPARE(spin->value(), held);
            QCOMPARE(spin->text(), QString::number(held));
            QVERIFY(!widget->hasChanges());
            if (readOperation)
                QCOMPARE(device().record(quint8(readOperation), 0), before);
            return;
        }
        QCOMPARE(spin->value(), saved);
        click(widget, "pbSave");
        QTRY_COMPARE_WITH_TIMEOUT(
            SettingsFieldsWord(device().record(quint8(readOperation), 0), offset), saved,
            DeviceTimeout);
        QTRY_VERIFY(!widget->hasChanges());
    }

    // Fault mended: an offset the list does not know was replaced by the shown entry on save.
    // A zone the list lacks is shown as an entry of its own and saved as it is; once the device
    // keeps a listed zone again, the list offers the zone it left no more.
    void unknownTimeZoneIsKept_data()
    {
        QTest::addColumn<bool>("deviceLeaves");
        QTest::newRow("saved, then a listed zone picked") << false;
        QTest::newRow("the device goes back to a listed zone") << true;
    }
    void unknownTimeZoneIsKept()
    {
        QFETCH(bool, deviceLeaves);
        DateTimeSettingsWidget *page = ui()->dateTimeSettingsWidget;
        auto *zones = child<QComboBox>(page, "cbTimezone");
        const int listed = zones->count();
        const auto sendZone = [this](qint32 offset) {
            QByteArray block = SimDeviceSettings::deviceBlock();
            qToLittleEndian<qint32>(offset, block.data() + 32);
            block = SimCommunicator::sealBlock(block);
            device().setRecord(0x2B, 0, block);
            device().send(SimCommunicator::message(0x2B, 0, block));
        };
        sendZone(19800);
        QTRY_COMPARE(zones->currentText(), QStringLiteral("UTC+05:30"));
        QCOMPARE(zones->count(), listed + 1);
        if (deviceLeaves) {
            sendZone(10800);
            QTRY_COMPARE(zones->currentData().toInt(), 10800);
            QCOMPARE(zones->count(), listed);
            QVERIFY(!page->hasChanges());
            return;
        }
        click(page, "pbSave");
        QTRY_COMPARE_WITH_TIMEOUT(device().commandsOf(0x75).size(), 1, DeviceTimeout);
        QCOMPARE(qFromLittleEndian<qint32>(device().commandsOf(0x75).first().constData() + 3 + 32),
                 19800);
        zones->setCurrentIndex(0);
        device().clearCommands();
        click(page, "pbSave");
        QTRY_COMPARE_WITH_TIMEOUT(device().commandsOf(0x75).size(), 1, DeviceTimeout);
        QCOMPARE(qFromLittleEndian<qint32>(device().commandsOf(0x75).first().constData() + 3 + 32),
                 0);
    }

    // The clock fields of the device block that have a range, fed the extremes of their type:
    // a record from the device and the same values from a file show the same zone and source
    // and read the same, out-of-range values held as the file has always held them. The
    // device's record keeps its own bytes, so that an untouched Save writes them back; a file's
    // values are stored held, as they always were.
    void rangedFieldsAreHeldAlikeFromDeviceAndFile_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("size");
        QTest::addColumn<quint32>("bits");
        QTest::addColumn<qint64>("kept");
        const int tz = 32;
        const int source = 76;
        QTest::newRow("zone 0") << tz << 4 << 0u << qint64(0);
        QTest::newRow("zone a day east") << tz << 4 << 86400u << qint64(86400);
        QTest::newRow("zone a day west") << tz << 4 << quint32(-86400) << qint64(-86400);
        QTest::newRow("zone past a day") << tz << 4 << 86401u << qint64(86400);
        QTest::newRow("zone int max") << tz << 4 << 0x7FFFFFFFu << qint64(86400);
        QTest::newRow("zone 0x80000000") << tz << 4 << 0x80000000u << qint64(-86400);
        QTest::newRow("zone 0xFFFFFFFF") << tz << 4 << 0xFFFFFFFFu << qint64(-1);
        QTest::newRow("source 0") << source << 1 << 0u << qint64(0);
        QTest::newRow("source 3") << source << 1 << 3u << qint64(3);
        QTest::newRow("source 4") << source << 1 << 4u << qint64(2);
        QTest::newRow("source 0x80") << source << 1 << 0x80u << qint64(2);
        QTest::newRow("source 0xFF") << source << 1 << 0xFFu << qint64(2);
    }

    void rangedFieldsAreHeldAlikeFromDeviceAndFile()
    {
        QFETCH(int, offset);
        QFETCH(int, size);
        QFETCH(quint32, bits);
        QFETCH(qint64, kept);
        DateTimeSettingsWidget *page = ui()->dateTimeSettingsWidget;
        DeviceSettings *settings = page->deviceSettings();
        QVERIFY(settings && page->dateTimeSettings());
        session().openSettingsPage(page);
        auto *zones = child<QComboBox>(page, "cbTimezone");
        QVERIFY(zones);
        auto field = [&](const QByteArray &record) {
            return size == 4 ? qint64(qFromLittleEndian<qint32>(record.constData() + offset))
                             : qint64(quint8(record.at(offset)));
        };
        auto shown = [&] {
            QString source;
            for (const char *name : {"rbUseGSMDateTime", "rbUseNTPServer", "rbUseManualDateTime"})
                if (child<QRadioButton>(page, name)->isChecked())
                    source = QLatin1String(name);
            return zones->currentText() + QLatin1Char('|') + source;
        };
        auto held = [&] { return bytesOf(settings->record()); };
        auto read = [&] {
            return size == 4 ? qint64(settings->tzOffset()) : qint64(settings->timeSource());
        };
        const qint64 denoted = size == 4 ? qint64(qint32(bits)) : qint64(bits);

        // From the device.
        QByteArray block = SimDeviceSettings::deviceBlock();
        if (size == 4)
            qToLittleEndian<quint32>(bits, block.data() + offset);
        else
            block[offset] = char(bits & 0xFF);
        block = SimCommunicator::sealBlock(block);
        device().setRecord(0x2B, 0, block);
        device().send(SimCommunicator::message(0x2B, 0, block));
        QTRY_COMPARE_WITH_TIMEOUT(held().right(4), block.right(4), DeviceTimeout);
        const QString shownFromDevice = shown();
        QCOMPARE(read(), kept);
        QCOMPARE(field(held()), denoted);
        // Saved untouched, the device gets its own value back, not the held one.
        device().clearCommands();
        click(page, "pbSave");
        QTRY_VERIFY_WITH_TIMEOUT(!device().commandsOf(0x75).isEmpty(), DeviceTimeout);
        for (const QByteArray &written : device().commandsOf(0x75))
            QCOMPARE(field(written.mid(3)), denoted);

        // Back to the installed block, then the same values from a file.
        const QByteArray installed = SimDeviceSettings::deviceBlock();
        device().send(SimCommunicator::message(0x2B, 0, installed));
        QTRY_COMPARE_WITH_TIMEOUT(held().toHex(), installed.toHex(), DeviceTimeout);
        device().clearCommands();
        QJsonObject section{
            {"timeSource", int(quint8(installed.at(76)))},
            {"tzOffset", qint64(qFromLittleEndian<qint32>(installed.constData() + 32))},
            {"NTPServer", settings->ntpServer()}};
        section.insert(offset == 32 ? "tzOffset" : "timeSource", denoted);
        QVERIFY(page->dateTimeSettings()->fromJson(section, 2));
        QCOMPARE(field(held()), kept);
        QCOMPARE(read(), kept);
        QTRY_COMPARE_WITH_TIMEOUT(shown(), shownFromDevice, DeviceTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!device().commandsOf(0x75).isEmpty(), DeviceTimeout);
        for (const QByteArray &written : device().commandsOf(0x75))
            QCOMPARE(field(written.mid(3)), kept);
    }

    // The device's answer to an earlier write may arrive between Save and the store.
    void saveWritesTheChoiceWhateverArrivesMeanwhile()
    {
        DateTimeSettingsWidget *page = ui()->dateTimeSettingsWidget;
        DeviceSettings *settings = page->deviceSettings();
        QVERIFY(settings);
        const s_ExtMemDataDevice before = settings->record();
        auto *zones = child<QComboBox>(page, "cbTimezone");
        QVERIFY(zones->currentIndex() != 0);
        zones->setCurrentIndex(0);
        device().clearCommands();
        click(page, "pbSave");
        settings->settings(before);
        QTRY_COMPARE_WITH_TIMEOUT(device().commandsOf(0x75).size(), 1, DeviceTimeout);
        QCOMPARE(qFromLittleEndian<qint32>(device().commandsOf(0x75).first().constData() + 3 + 32),
                 0);
    }

    // Fault mended: the running clock turned 23:59:59 into 00:00:00 of the same day.
    void runningClockTurnsTheDate()
    {
        DateTimeSettingsWidget *page = ui()->dateTimeSettingsWidget;
        auto *current = child<QDateTimeEdit>(page, "dtCurrentDeviceTime");
        current->setDateTime(QDateTime(QDate(2025, 12, 31), QTime(23, 59, 59), Qt::UTC));
        page->incTime();
        QCOMPARE(current->dateTime(), QDateTime(QDate(2026, 1, 1), QTime(0, 0, 0), Qt::UTC));
    }

    // Once in sight after the login the page asks the device for its clock and runs on from
    // it, shown at the device's time zone.
    void timePageShowsTheDeviceClock()
    {
        DateTimeSettingsWidget *page = ui()->dateTimeSettingsWidget;
        // Before the device's clock arrives neither field shows a time.
        for (const char *clock : {"dtCurrentDeviceTime", "dtManualDeviceTime"})
            QCOMPARE(child<QDateTimeEdit>(page, clock)->text(), noReadingText());
        const int asked = device().commandsOf(0x10).size();
        session().openSettingsPage(page);
        QTRY_COMPARE_WITH_TIMEOUT(device().commandsOf(0x10).size(), asked + 1, DeviceTimeout);
        auto *current = child<QDateTimeEdit>(page, "dtCurrentDeviceTime");
        const auto deviceWallClock = [this] {
            const QDateTime local = SimDeviceSettings::of(device())->clock().addSecs(
                session().overmind()->deviceSettings()->tzOffset());
            return QDateTime(local.date(), local.time(), Qt::UTC);
        };
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(current->dateTime().secsTo(deviceWallClock())) <= 5,
                                 DeviceTimeout);
        // Shown again, the page does not ask again until the next login.
        session().openSettingsPage(ui()->objectSettingsWidget);
        session().openSettingsPage(page);
        QCoreApplication::processEvents();
        QCOMPARE(device().commandsOf(0x10).size(), asked + 1);
    }

    void manualTimeIsWrittenInUtc_data()
    {
        QTest::addColumn<int>("zone");
        QTest::addColumn<QDateTime>("wall");
        QTest::addColumn<QDateTime>("utc");
        QTest::newRow("UTC+03:00") << 3 << QDateTime(QDate(2025, 1, 1), QTime(2, 0), Qt::UTC)
                                   << QDateTime(QDate(2024, 12, 31), QTime(23, 0), Qt::UTC);
        QTest::newRow("UTC−05:00") << 17 << QDateTime(QDate(2024, 12, 31), QTime(20, 0), Qt::UTC)
                                   << QDateTime(QDate(2025, 1, 1), QTime(1, 0), Qt::UTC);
    }

    void manualTimeIsWrittenInUtc()
    {
        QFETCH(int, zone);
        QFETCH(QDateTime, wall);
        QFETCH(QDateTime, utc);
        DateTimeSettingsWidget *page = ui()->dateTimeSettingsWidget;
        child<QRadioButton>(page, "rbUseManualDateTime")->setChecked(true);
        child<QComboBox>(page, "cbTimezone")->setCurrentIndex(zone);
        child<QDateTimeEdit>(page, "dtManualDeviceTime")->setDateTime(wall);
        device().clearCommands();
        click(page, "pbSave");
        QTRY_COMPARE_WITH_TIMEOUT(device().commandsOf(0x64).size(), 1, DeviceTimeout);
        const QByteArray command = device().commandsOf(0x64).first();
        QCOMPARE(qFromLittleEndian<quint32>(command.constData() + 3),
                 DateTimeSettings::encodeDate(utc.date()));
        QCOMPARE(qFromLittleEndian<quint32>(command.constData() + 7),
                 DateTimeSettings::encodeTime(utc.time()));
        QTRY_COMPARE_WITH_TIMEOUT(device().commandsOf(0x75).size(), 1, DeviceTimeout);
        QCOMPARE(device().record(0x2B, 0).at(76), char(2));
    }

    // With the manual source the clock goes out only for what the user set: an untouched
    // Save writes no clock, a new zone alone keeps the device's running time, a time the
    // user set is written as set, and a time outside the years the device keeps is refused.
    // A time the device refuses or the link loses is told once and stays the user's, still to
    // be saved, whatever clock reading comes next.
    void clockIsWrittenOnlyForWhatTheUserSet_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("written");
        QTest::newRow("untouched") << "untouched" << false;
        QTest::newRow("zone only") << "zone" << true;
        // The shown running time fell behind (a busy computer skips timer ticks): the device's
        // time now is written all the same.
        QTest::newRow("zone only, shown time behind") << "zone behind" << true;
        QTest::newRow("set current time") << "current" << true;
        QTest::newRow("before 2000 in UTC") << "early" << false;
        // A step never reaches the second before 2000, which the field shows as no reading.
        QTest::newRow("a year down from the last second of 2000") << "year down" << true;
        QTest::newRow("a year up by keyboard") << "year up" << true;
        QTest::newRow("a year up by keyboard, refused") << "year up refused" << false;
        QTest::newRow("a year up by keyboard, lost on the link") << "year up lost" << false;
        // The clock could not be read: the refused time is no running time of the device's.
        QTest::newRow("set current time without a reading, refused")
            << "current refused unread" << false;
        // Typed key by key with separators after a Tab into the field: the day typed before a
        // month that holds it is the day written.
        QTest::newRow("typed day 31 over a 30-day month") << "typed 31 over November" << true;
        QTest::newRow("typed 29 February over a common year")
            << "typed 29 February over 2027" << true;
        QTest::newRow("typed day 30 over February") << "typed 30 over February" << true;
        // No month has a day above 31: the second digit is refused, as Qt's own field refuses
        // it, and the day stays the digit typed before it.
        QTest::newRow("typed day 39") << "typed 39 as the day" << true;
        QTest::newRow("typed day 32, then 1") << "typed 321 as the day" << true;
        // The day emptied first: the day typed into it is the user's as over the day selected.
        QTest::newRow("typed day 31 after a Backspace over February")
            << "typed 31 after a Backspace over February" << true;
        QTest::newRow("typed day 31 after a Delete over February")
            << "typed 31 after a Delete over February" << true;
        // The field shows no reading: the first key starts a time as over any other.
        QTest::newRow("typed over no reading, clock read unanswered")
            << "typed over no reading unread" << true;
        QTest::newRow("typed over no reading, clock never set")
            << "typed over no reading never set" << true;
        // What arrives once the user typed a key leaves the field to the user, even when the
        // key has not yet changed the time.
        QTest::newRow("typed, a record arriving after a leading zero")
            << "typed record after the first key" << true;
        QTest::newRow("typed, a record arriving after a Backspace")
            << "typed record after a Backspace" << true;
        // A key the field refuses leaves the time the device's: nothing to save.
        QTest::newRow("a space that edits nothing") << "key edits nothing: " << false;
        QTest::newRow("a letter that edits nothing") << "key edits nothing:x" << false;
        QTest::newRow("a comma that edits nothing") << "key edits nothing:," << false;
        // A digit over one digit of the full year makes a year out of the device's range: the
        // field refuses it, as it refuses any digit inside a full part of the date.
        QTest::newRow("a digit over the year's first digit")
            << "key over the year edits nothing:3" << false;
    }
    void clockIsWrittenOnlyForWhatTheUserSet()
    {
        QFETCH(QString, step);
        QFETCH(bool, written);
        QByteArray block = SimDeviceSettings::deviceBlock();
        block[76] = 2; // the manual source
        block = SimCommunicator::sealBlock(block);
        device().setRecord(0x2B, 0, block);
        device().send(SimCommunicator::message(0x2B, 0, block));
        DateTimeSettingsWidget *page = ui()->dateTimeSettingsWidget;
        QTRY_VERIFY(child<QRadioButton>(page, "rbUseManualDateTime")->isChecked());
        const bool unread = step.endsWith("unread");
        const bool neverSet = step.endsWith("never set");
        if (unread)
            device().failNext(0x10, SimCommunicator::ErrParameter, 50);
        if (neverSet) // an unset clock answers zero words
            device().script(0x10, {QByteArray("\x10\x00\x00", 3) + QByteArray(8, '\0')});
        session().openSettingsPage(page);
        auto *running = child<QDateTimeEdit>(page, "dtCurrentDeviceTime");
        if (unread || neverSet) {
            QVERIFY(session().settle());
            QCOMPARE(running->text(), noReadingText());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(page->dateTimeSettings()->dateTime().isValid(), DeviceTimeout);
        }
        QVERIFY(!page->hasChanges());
        const QDateTime deviceClock = SimDeviceSettings::of(device())->clock();
        const int offset = session().overmind()->deviceSettings()->tzOffset();
        auto *zones = child<QComboBox>(page, "cbTimezone");
        QDateTime expected = deviceClock;
        if (step.startsWith("zone")) {
            if (step == "zone behind") {
                running->setDateTime(running->dateTime().addSecs(-3600));
            }
            zones->setCurrentIndex(zones->currentIndex() == 0 ? 1 : 0);
        } else if (step.startsWith("current")) {
            QTRY_VERIFY(child<QToolButton>(page, "pbSetCurrentTime")->isEnabled());
            QTest::mouseClick(child<QToolButton>(page, "pbSetCurrentTime"), Qt::LeftButton);
            const QDateTime now = QDateTime::currentDateTime();
            expected = QDateTime(now.date(), now.time(), Qt::UTC).addSecs(-offset);
        } else if (step == "early") {
            zones->setCurrentIndex(3); // UTC+03:00
            child<QDateTimeEdit>(page, "dtManualDeviceTime")
                ->setDateTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC));
        } else if (step == "year down") {
            zones->setCurrentIndex(17); // UTC−05:00
            auto *manual = child<QDateTimeEdit>(page, "dtManualDeviceTime");
            manual->setFocus();
            manual->setDateTime(QDateTime(QDate(2000, 12, 31), QTime(23, 59, 59), Qt::UTC));
            manual->setCurrentSectionIndex(2);
            QTest::keyClick(manual, Qt::Key_Down);
            QVERIFY(manual->text() != noReadingText());
            const QDateTime wall = manual->dateTime();
            QCOMPARE(wall.date().year(), 2000);
            expected = QDateTime(wall.date(), wall.time(), Qt::UTC).addSecs(5 * 3600);
        } else if (step.startsWith("year up")) {
            auto *manual = child<QDateTimeEdit>(page, "dtManualDeviceTime");
            QTRY_VERIFY(manual->isEnabled());
            manual->setFocus();
            manual->setCurrentSectionIndex(2);
            QTest::keyClick(manual, Qt::Key_Up);
            const QDateTime wall = manual->dateTime();
            expected = QDateTime(wall.date(), wall.time(), Qt::UTC).addSecs(-offset);
        } else if (step.startsWith("key")) {
            auto *manual = child<QDateTimeEdit>(page, "dtManualDeviceTime");
            QTRY_VERIFY(manual->isEnabled());
            if (step.startsWith("key over the year")) {
                // A click put the cursor there, then Shift+Right selected one digit.
                manual->setFocus(Qt::MouseFocusReason);
                auto *line = manual->findChild<QLineEdit *>();
                const int year = manual->displayFormat().indexOf(QLatin1String("yyyy"));
                QVERIFY(line && year >= 0);
                line->deselect();
                line->setCursorPosition(year + 1);
                line->setSelection(year, 1);
            } else {
                manual->setFocus(Qt::TabFocusReason);
                manual->setSelectedSection(manual->sectionAt(0));
            }
            const QString before = manual->text();
            QTest::keyClick(manual, step.back().toLatin1());
            QCOMPARE(manual->text(), before);
            QVERIFY(!page->hasChanges());
        } else if (step.startsWith("typed")) {
            const QDateTime wall = typeManualTime(page, step);
            QVERIFY(wall.isValid());
            expected = wall.addSecs(-offset);
        }
        const bool refused = step.contains("refused") || step == "year up lost";
        const QDateTime typed = child<QDateTimeEdit>(page, "dtManualDeviceTime")->dateTime();
        if (step.contains("refused"))
            device().failNext(0x64, SimCommunicator::ErrParameter);
        else if (step == "year up lost")
            session().sim.device().faultNextMessageOf(0x64, SimDevice::LinkFault::FailedWrite, 0);
        const int warnings = m_boxes->count("warning");
        device().clearCommands();
        QElapsedTimer sinceSave;
        sinceSave.start();
        click(page, "pbSave");
        QTRY_COMPARE_WITH_TIMEOUT(device().commandsOf(0x75).size(), 1, DeviceTimeout);
        if (refused) {
            QTRY_COMPARE_WITH_TIMEOUT(m_boxes->count("warning") - warnings, 1, DeviceTimeout);
            QVERIFY(session().settle());
            // The device kept its clock.
            QVERIFY(qAbs(SimDeviceSettings::of(device())->clock().secsTo(deviceClock)) < 120);
            if (unread)
                QCOMPARE(running->text(), noReadingText());
            // A reading of the device's clock arrives, as when the page is shown again.
            session().overmind()->readDeviceTime();
            QVERIFY(session().settle());
            QCOMPARE(child<QDateTimeEdit>(page, "dtManualDeviceTime")->dateTime(), typed);
        } else {
            QCOMPARE(device().commandsOf(0x64).size(), written ? 1 : 0);
        }
        QCOMPARE(m_boxes->count("warning") - warnings, step == "early" || refused ? 1 : 0);
        if (written)
            QVERIFY2(qAbs(page->dateTimeSettings()->dateTime().secsTo(expected)) <= 5,
                     qPrintable(page->dateTimeSettings()->dateTime().toString(Qt::ISODate) + " " +
                                expected.toString(Qt::ISODate)));
        // The device's clock holds the time typed, run on since the Save.
        if (step.startsWith("typed")) {
            const qint64 ahead = expected.secsTo(SimDeviceSettings::of(device())->clock());
            QVERIFY2(ahead >= -1 && ahead <= sinceSave.elapsed() / 1000 + 1,
                     qPrintable(SimDeviceSettings::of(device())->clock().toString(Qt::ISODate) +
                                " " + expected.toString(Qt::ISODate)));
        }
        // A refused time stays the user's, still to be saved.
        QCOMPARE(page->hasChanges(), step == "early" || refused);
        // The running time shows the clock the device keeps now.
        if (written) {
            const auto deviceWallClock = [this] {
                const QDateTime local = SimDeviceSettings::of(device())->clock().addSecs(
                    session().overmind()->deviceSettings()->tzOffset());
                return QDateTime(local.date(), local.time(), Qt::UTC);
            };
            QTRY_VERIFY2_WITH_TIMEOUT(qAbs(running->dateTime().secsTo(deviceWallClock())) <= 5,
                                      qPrintable(running->dateTime().toString(Qt::ISODate) + " " +
                                                 deviceWallClock().toString(Qt::ISODate)),
                                      DeviceTimeout);
        }
    }

private:
    // The manual field of the clock rows' steps "typed ...", typed key by key ("\x7f" Delete) as
    // after a Tab into it, over the date the calendar picked first where the step names one; a
    // record arrives after the first key where the step says so. Returns the time typed, as a
    // wall-clock time.
    QDateTime typeManualTime(DateTimeSettingsWidget *page, const QString &step)
    {
        struct Typing
        {
            QDateTime over;
            QString first;
            QString rest;
            // The time the field keeps where it refuses some keys; else the one typed.
            QString kept = QString();
        };
        const auto at = [](int year, int month, int day) {
            return QDateTime(QDate(year, month, day), QTime(12, 0), Qt::UTC);
        };
        const QString time = QStringLiteral("05.03.2027 09:05:07");
        const QHash<QString, Typing> typings = {
            {"typed 31 over November", {at(2026, 11, 10), {}, "31.12.2026 10:00:00"}},
            {"typed 29 February over 2027", {at(2027, 1, 10), {}, "29.02.2028 10:00:00"}},
            {"typed 30 over February", {at(2027, 2, 10), {}, "30.04.2027 10:00:00"}},
            {"typed 39 as the day",
             {at(2026, 11, 10), {}, "39.12.2026 10:00:00", "03.12.2026 10:00:00"}},
            {"typed 321 as the day",
             {at(2026, 11, 10), {}, "321.12.2026 10:00:00", "31.12.2026 10:00:00"}},
            {"typed 31 after a Backspace over February",
             {at(2027, 2, 10), {}, "\b31.03.2027 10:00:00"}},
            {"typed 31 after a Delete over February",
             {at(2027, 2, 10),
              {},
              "\x7f"
              "31.03.2027 10:00:00",
              "31.03.2027 10:00:00"}},
            {"typed over no reading unread", {{}, {}, time}},
            {"typed over no reading never set", {{}, {}, time}},
            {"typed record after the first key", {{}, time.left(1), time.mid(1)}},
            {"typed record after a Backspace", {{}, "\b", time}},
        };
        const Typing typing = typings.value(step);
        auto *manual = child<QDateTimeEdit>(page, "dtManualDeviceTime");
        if (!QTest::qWaitFor([manual] { return manual->isEnabled(); }, DeviceTimeout))
            return {};
        if (typing.over.isValid())
            manual->setDateTime(typing.over);
        QApplication::setActiveWindow(page->window());
        manual->setFocus(Qt::TabFocusReason);
        manual->setSelectedSection(manual->sectionAt(0));
        for (const QChar key : typing.first)
            QTest::keyClick(manual, key.toLatin1());
        if (step.contains("record")) {
            // The device moves its daylight flag meanwhile.
            QByteArray block = device().record(0x2B, 0);
            block[77] = char(block.at(77) ^ 0x08);
            block = SimCommunicator::sealBlock(block);
            device().setRecord(0x2B, 0, block);
            device().send(SimCommunicator::message(0x2B, 0, block));
        }
        if (!session().settle())
            return {};
        for (const QChar key : typing.rest) {
            if (key == QChar(0x7f))
                QTest::keyClick(manual, Qt::Key_Delete);
            else
                QTest::keyClick(manual, key.toLatin1());
        }
        const QString typed = typing.kept.isEmpty()
                                  ? QString(typing.first + typing.rest).remove(QLatin1Char('\b'))
                                  : typing.kept;
        const QDateTime wall = QDateTime::fromString(typed, manual->displayFormat());
        const QString shown = manual->text();
        if (shown != typed)
            qWarning("typed %s, the field shows %s", qPrintable(typed), qPrintable(shown));
        return QDateTime(wall.date(), wall.time(), Qt::UTC);
    }

    static int SettingsFieldsWord(const QByteArray &block, int at)
    {
        return qFromLittleEndian<quint16>(block.constData() + at);
    }
};

QTEST_MAIN(TestSettingsPages)
#include "test_settings_pages.moc"
