#include "OutputFixtures.h"

#include "RadioLink.h"
#include "app/DoubleSpinBoxWithValidator.h"
#include "app/Overmind.h"
#include "pages/radio/MaskEditWidget.h"
#include "pages/radio/OutputSettingsWidget.h"
#include "pages/radio/OutputSettingsWidgetControlled.h"
#include "pages/radio/OutputSettingsWidgetEvents.h"
#include "pages/radio/OutputSettingsWidgetGeneral.h"
#include "pages/radio/OutputSettingsWidgetTemperature.h"
#include "pages/radio/PartitionSelectionWidget.h"
#include "radio/UnknownCode.h"
#include "sim/SimOutputs.h"
#include "support/ModalRecorder.h"
#include "support/RussianScreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cstring>

namespace {
QStringList entries(QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

QString checkedPreset(OutputSettingsWidget &editor)
{
    QString checked;
    for (QPushButton *button : editor.findChildren<QPushButton *>())
        if (button->isChecked())
            checked += button->objectName();
    return checked;
}

MaskEditWidget *maskOf(QWidget &owner, const char *form, const char *editor)
{
    QWidget *parent = owner.findChild<QWidget *>(QLatin1String(form));
    return parent ? parent->findChild<MaskEditWidget *>(QLatin1String(editor)) : nullptr;
}

s_EventsOutMode eventsOf(const s_OutputModeSett &block)
{
    s_EventsOutMode events;
    std::memcpy(&events, &block, sizeof(events));
    return events;
}

const QStringList AllModes{"Off",          "Standard control", "Ext control",
                           "Temp control", "Humidity control", "CO control"};
} // namespace

class TestOutputModeEditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModalRecorder> boxes;

private slots:
    void init() { boxes = std::make_unique<ModalRecorder>(); }
    void cleanup() { boxes.reset(); }

    // Value-control entries are appended as a loaded mode needs them, in mode order, so an
    // entry's index stays its mode value; a mode outside the list is an "unknown (n)" entry
    // after them, as the property list shows it, and goes back as it was.
    void modeEntriesOnLoad_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("entries");
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("assembled");
        QTest::newRow("off") << 0 << 3 << "" << 0;
        QTest::newRow("standard") << 1 << 3 << "EventsMode" << 1;
        QTest::newRow("external") << 2 << 3 << "ControlledMode" << 2;
        QTest::newRow("temperature") << 3 << 4 << "TemperatureMode" << 3;
        QTest::newRow("humidity without CO") << 4 << 5 << "HumidityMode" << 4;
        QTest::newRow("CO") << 5 << 6 << "COMode" << 5;
        QTest::newRow("no such output") << 0xFFFF << 3 << "" << 0xFFFF;
        QTest::newRow("mode 9") << 9 << 3 << "" << 9;
    }
    void modeEntriesOnLoad()
    {
        QFETCH(int, mode);
        QFETCH(int, entries);
        QFETCH(QString, form);
        QFETCH(int, assembled);
        InstalledController controller;
        OutputSettingsWidget editor;
        QCOMPARE(::entries(editor.modeCombo()), AllModes.mid(0, 3));
        editor.setModeSettings(patternedBlock(quint16(mode)));
        const QStringList own = mode > 5 ? QStringList{UnknownCode::caption(mode)} : QStringList();
        QCOMPARE(::entries(editor.modeCombo()), AllModes.mid(0, entries) + own);
        for (const char *name :
             {"EventsMode", "ControlledMode", "TemperatureMode", "HumidityMode", "COMode"})
            QCOMPARE(!editor.findChild<QWidget *>(name)->isHidden(), form == name);
        QCOMPARE(!editor.findChild<QWidget *>("gpPresets")->isHidden(), mode == 1);
        QCOMPARE(int(editor.modeSettings().Mode), assembled);
        // Appending again changes nothing.
        editor.addTempHumidityCOModes();
        editor.addTempMode();
        QCOMPARE(::entries(editor.modeCombo()), AllModes + own);
        QCOMPARE(int(editor.modeSettings().Mode), assembled);
    }

    void tacticOnLoadAndAnswer_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("tactic");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<int>("warnings");
        QTest::newRow("battery lamp") << 1 << 2 << "pbTacticsBatteryLamp" << 0;
        QTest::newRow("default") << 1 << 0 << "pbTacticsDefault" << 0;
        QTest::newRow("undefined outside the standard mode") << 2 << 7 << "" << 0;
        QTest::newRow("undefined in the standard mode") << 1 << 7 << "" << 1;
    }
    void tacticOnLoadAndAnswer()
    {
        QFETCH(int, mode);
        QFETCH(int, tactic);
        QFETCH(QString, checked);
        QFETCH(int, warnings);
        InstalledController controller;
        OutputSettingsWidget editor;
        s_OutputModeSett block = patternedBlock(quint16(mode));
        block.tactic = quint8(tactic);
        editor.setModeSettings(block);
        QCOMPARE(checkedPreset(editor), checked);
        // Loading asks nothing; the user opening the editor is told.
        QCOMPARE(boxes->count("warning"), 0);
        editor.show();
        QTRY_COMPARE(boxes->count("warning"), warnings);
        if (warnings)
            QVERIFY(boxes->sawText("Tactic is not defined"));
        // Shown again, as when the user comes back to its tab: nothing new to tell.
        editor.hide();
        editor.show();
        QCoreApplication::processEvents();
        QCOMPARE(boxes->count("warning"), warnings);
        // The rest of the load applies all the same.
        QCOMPARE(editor.modeSettings().tactic, quint8(tactic));

        // An answer of the device: the same rules, and its events replace the edited ones. A
        // refresh of the open editor asks nothing; the answer to the user's choice tells.
        boxes->seen.clear();
        s_OutputModeSett answer = patternedBlock(1);
        answer.tactic = quint8(tactic);
        answer.AlarmMask = 0x0F0F7801;
        editor.setTactic(eventsOf(answer));
        QCOMPARE(checkedPreset(editor), checked);
        QCOMPARE(boxes->count("warning"), 0);
        editor.requestTactic(1);
        editor.setTactic(eventsOf(answer));
        QCOMPARE(checkedPreset(editor), checked);
        QCOMPARE(boxes->count("warning"), tactic < 5 ? 0 : 1);
        QCOMPARE(editor.modeSettings().AlarmMask, 0x0F0F7801u);
        editor.hide();
        editor.show();
        QCoreApplication::processEvents();
        QCOMPARE(boxes->count("warning"), tactic < 5 ? 0 : 1);
    }

    // Rows own their patterns: switching keeps the edit of the row left, the current row's
    // edit goes into the block, and unchecking switches the row and its editor off but keeps
    // its edit, which checking it again shows.
    void eventRows()
    {
        InstalledController controller;
        OutputSettingsWidgetEvents form;
        s_OutputModeSett block = patternedBlock(1);
        block.EnableEvents = 0x3D; // "Take off" not handled
        form.setModeSettings(block);
        QListWidget *rows = form.eventList();
        MaskEditWidget *mask = form.maskEditor();
        QCOMPARE(rows->currentRow(), 0);
        QVERIFY(mask->isEnabled());
        QCOMPARE(rows->item(1)->checkState(), Qt::Unchecked);

        mask->setMask(0x11110001);
        rows->setCurrentRow(3);
        QCOMPARE(mask->mask(), block.FireMask);
        mask->setMask(0x22220002);
        QCOMPARE(form.eventsOutMode().TakeOnMask, 0x11110001u);
        QCOMPARE(form.eventsOutMode().FireMask, 0x22220002u);

        // Checking a row that is not current makes it current; its bit follows.
        rows->item(1)->setCheckState(Qt::Checked);
        QCOMPARE(rows->currentRow(), 1);
        QVERIFY(mask->isEnabled());
        QCOMPARE(form.eventsOutMode().EnableEvents, 0x3Fu);
        // Unchecking the current row switches its editor off; its edit stays.
        mask->setMask(0x33330003);
        rows->item(1)->setCheckState(Qt::Unchecked);
        QVERIFY(!mask->isEnabled());
        QCOMPARE(mask->mask(), 0x33330003u);
        const s_OutputModeSett edited = form.eventsOutMode();
        QCOMPARE(edited.EnableEvents, 0x3Du);
        QCOMPARE(edited.TakeOffMask, 0x33330003u);
        rows->item(1)->setCheckState(Qt::Checked);
        QVERIFY(mask->isEnabled());
        QCOMPARE(mask->mask(), 0x33330003u);
        QCOMPARE(form.eventsOutMode().TakeOffMask, 0x33330003u);
        // What no control sets is carried.
        QCOMPARE(bytesOf(edited, 24, 16), bytesOf(block, 24, 16));
        QCOMPARE(bytesOf(edited, 48, 48), bytesOf(block, 48, 48));
    }

    // A tactic answer while another row is open replaces every pattern; the open row stays
    // open with the answer's pattern, and its editor pattern never lands in the answer's slots.
    void tacticAnswerOnAnotherRow()
    {
        InstalledController controller;
        OutputSettingsWidgetEvents form;
        form.setModeSettings(patternedBlock(1));
        form.eventList()->setCurrentRow(4);
        form.maskEditor()->setMask(0xDEAD0001);
        const s_EventsOutMode siren = SimOutputs::preset(3);
        form.setEventsOutMode(siren);
        QCOMPARE(form.eventList()->currentRow(), 4);
        s_OutputModeSett expected;
        std::memcpy(&expected, &siren, sizeof(siren));
        QCOMPARE(form.maskEditor()->mask(), expected.AlarmMask);
        QCOMPARE(bytesOf(form.eventsOutMode(), 0, 56), bytesOf(siren, 0, 56));
        QCOMPARE(form.partitions()->partitionsMask(), expected.SelectedPartitions);
    }

    // The assembled block takes each range from its form: bytes 56..71 from the mode's value
    // form (RefSensAddr following the feedback sensor) or the loaded block, 72..87 from the
    // external form with the value form's pattern in modes 3..5, and zero at 90..95.
    void assembledBlock_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("feedback");
        QTest::addColumn<int>("reference");
        QTest::newRow("off") << 0 << -1 << 0;
        QTest::newRow("standard") << 1 << -1 << 0;
        QTest::newRow("external") << 2 << -1 << 0;
        QTest::newRow("temperature, own sensor") << 3 << 255 << 2150;
        QTest::newRow("humidity, first climate device") << 4 << 30 << 2150;
        QTest::newRow("CO, the output's reference") << 5 << 30 << 2150;
    }
    void assembledBlock()
    {
        QFETCH(int, mode);
        QFETCH(int, feedback);
        QFETCH(int, reference);
        InstalledController controller;
        OutputSettingsWidget editor;
        const s_OutputModeSett loaded = patternedBlock(quint16(mode));
        editor.setModeSettings(loaded);
        maskOf(editor, "ControlledMode", "EnableMask")->setMask(0xAAAA0001);
        for (const char *form : {"TemperatureMode", "HumidityMode", "COMode"})
            maskOf(editor, form, "maskWidget")->setMask(0x5555000A);
        const s_OutputModeSett block = editor.modeSettings();
        const bool valueMode = mode >= 3;

        QCOMPARE(bytesOf(block, 0, 44), bytesOf(loaded, 0, 44));
        QCOMPARE(block.SelectedPartitions, 0x6u);
        QCOMPARE(bytesOf(block, 48, 8), bytesOf(loaded, 48, 8));
        if (valueMode) {
            QCOMPARE(int(block.FeedbackSensAddr), feedback);
            QCOMPARE(block.RefSensAddr, block.FeedbackSensAddr);
            QCOMPARE(block.Hyst, quint16(150));
            QCOMPARE(int(block.IntTempRef), reference);
            QCOMPARE(bytesOf(block, 64, 8), bytesOf(loaded, 64, 8));
        } else {
            QCOMPARE(bytesOf(block, 56, 16), bytesOf(loaded, 56, 16));
        }
        QCOMPARE(block.EnableMask, valueMode ? 0x5555000Au : 0xAAAA0001u);
        QCOMPARE(block.DisableMask, loaded.DisableMask);
        QCOMPARE(block.OutGroupNumber, quint8(3));
        QCOMPARE(block.controlFlags, quint8(loaded.controlFlags & 0x07));
        QCOMPARE(bytesOf(block, 82, 6), QByteArray(6, '\0'));
        QCOMPARE(int(block.Mode), mode);
        QCOMPARE(bytesOf(block, 90, 6), QByteArray(6, '\0'));
    }

    void journalFlagKeepsTheOtherBits()
    {
        InstalledController controller;
        OutputSettingsWidget editor;
        s_OutputModeSett loaded = patternedBlock(1);
        loaded.journalFlags = 0xA5;
        editor.setModeSettings(loaded);
        auto *journal = editor.findChild<QCheckBox *>("cbLogEventsToJournal");
        QVERIFY(journal->isChecked());
        journal->setChecked(false);
        QCOMPARE(editor.modeSettings().journalFlags, quint8(0xA4));
    }

    // The feedback list offers the devices that measure what the form controls.
    void feedbackLists_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QList<int>>("devices");
        QTest::newRow("temperature") << "TemperatureMode" << QList<int>{255, 2, 30, 33, 42, 93};
        QTest::newRow("humidity") << "HumidityMode" << QList<int>{30, 33};
        QTest::newRow("CO") << "COMode" << QList<int>{30};
    }
    void feedbackLists()
    {
        QFETCH(QString, form);
        QFETCH(QList<int>, devices);
        InstalledController controller;
        OutputSettingsWidget editor;
        editor.setModeSettings(patternedBlock(5));
        auto *combo = editor.findChild<QWidget *>(form)->findChild<QComboBox *>("cbFeedbackSensor");
        QList<int> listed;
        for (int i = 0; i < combo->count(); ++i)
            listed << combo->itemData(i).toInt();
        QCOMPARE(listed, devices);
        QVERIFY(combo->isEnabled());
        if (devices.first() == 255)
            QCOMPARE(combo->itemText(0), QStringLiteral("Korvel GSM R int sens"));
        else
            QCOMPARE(combo->itemText(0), QStringLiteral("31. Climate"));
    }

    void noFittingDeviceDisablesTheValues()
    {
        InstalledController controller(false);
        OutputSettingsWidgetHumidity form;
        form.setModeSettings(patternedBlock(4));
        auto *combo = form.findChild<QComboBox *>("cbFeedbackSensor");
        QCOMPARE(combo->currentText(), QStringLiteral("Please connect Pellan to the system"));
        QVERIFY(!combo->isEnabled());
        QVERIFY(!form.findChild<QWidget *>("sbHysteresis")->isEnabled());
        QVERIFY(!form.findChild<QWidget *>("sbRefValue")->isEnabled());
        // The empty list still stands for the output's own device; a form of a mode the
        // output is not in has none to stand for.
        const s_OutputModeSett stored = patternedBlock(4);
        QCOMPARE(form.modeSettings().FeedbackSensAddr, stored.FeedbackSensAddr);
        form.setModeSettings(patternedBlock(1));
        QCOMPARE(form.modeSettings().FeedbackSensAddr, quint16(0));
        // The temperature form always has the communicator's own sensor.
        OutputSettingsWidgetTemperature temperature;
        temperature.setModeSettings(patternedBlock(3));
        QVERIFY(temperature.findChild<QComboBox *>("cbFeedbackSensor")->isEnabled());
    }

    // What the value boxes show at load: the reading the device reports beside the output's
    // own reference and feedback device, which Save writes; stored values outside a box's
    // range come back as they were. An output in another mode holds no settings of this form:
    // a device the list lacks gives way to its first entry, and the boxes show values in their
    // ranges, as the user picking this mode sees them and Save writes them.
    void valuesAtLoad_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("inItsMode");
        QTest::addColumn<int>("feedbackDevice");
        QTest::addColumn<int>("hyst");
        QTest::addColumn<int>("reference");
        QTest::addColumn<int>("selected");
        QTest::addColumn<double>("shownFeedback");
        QTest::addColumn<double>("shownReference");
        QTest::addColumn<int>("collectedHyst");
        QTest::addColumn<int>("collectedReference");
        QTest::newRow("own sensor")
            << "TemperatureMode" << true << 255 << 150 << -550 << 255 << 0.0 << -5.5 << 150 << -550;
        QTest::newRow("below-zero porch device")
            << "TemperatureMode" << true << 33 << 150 << 2000 << 33 << -5.5 << 20.0 << 150 << 2000;
        QTest::newRow("T02 gives no reference")
            << "TemperatureMode" << true << 2 << 150 << 1900 << 2 << 18.5 << 19.0 << 150 << 1900;
        QTest::newRow("missing device")
            << "TemperatureMode" << true << 300 << 150 << 2000 << 300 << 0.0 << 20.0 << 150 << 2000;
        QTest::newRow("device of another type")
            << "HumidityMode" << true << 1 << 0 << 5000 << 1 << 0.0 << 50.0 << 0 << 5000;
        QTest::newRow("humidity device")
            << "HumidityMode" << true << 33 << 2500 << 5000 << 33 << 81.0 << 50.0 << 2500 << 5000;
        // A stored hysteresis or reference outside the range is shown and kept as it is, also
        // when the form shows the record twice while loading.
        QTest::newRow("reference outside the range")
            << "TemperatureMode" << true << 255 << 150 << 9000 << 255 << 0.0 << 90.0 << 150 << 9000;
        QTest::newRow("CO device")
            << "COMode" << true << 30 << 300 << 100 << 30 << 12.0 << 1.0 << 300 << 100;
        // A feedback device that cannot feed the form stays the output's, as does its
        // reference.
        QTest::newRow("CO form fed by a humidity device")
            << "COMode" << true << 33 << 200 << 4000 << 33 << 0.0 << 40.0 << 200 << 4000;
        // The standard mode's zeros: device 0 is a door contact, which no list offers.
        QTest::newRow("temperature picked from the standard mode")
            << "TemperatureMode" << false << 0 << 0 << 0 << 255 << 0.0 << 0.0 << 100 << 0;
        QTest::newRow("humidity picked from the standard mode")
            << "HumidityMode" << false << 0 << 0 << 0 << 30 << 43.7 << 10.0 << 100 << 1000;
        QTest::newRow("CO picked from the standard mode")
            << "COMode" << false << 0 << 0 << 0 << 30 << 12.0 << 5.0 << 100 << 500;
        QTest::newRow("missing device, hysteresis above the range, in another mode")
            << "TemperatureMode" << false << 300 << 2500 << 9000 << 255 << 0.0 << 55.0 << 2000
            << 5500;
        QTest::newRow("fitting device in another mode")
            << "HumidityMode" << false << 33 << 250 << 5000 << 33 << 81.0 << 50.0 << 250 << 5000;
    }
    void valuesAtLoad()
    {
        QFETCH(QString, form);
        QFETCH(bool, inItsMode);
        QFETCH(int, feedbackDevice);
        QFETCH(int, hyst);
        QFETCH(int, reference);
        QFETCH(int, selected);
        QFETCH(double, shownFeedback);
        QFETCH(double, shownReference);
        QFETCH(int, collectedHyst);
        QFETCH(int, collectedReference);
        InstalledController controller;
        OutputSettingsWidget editor;
        auto *valueForm = editor.findChild<OutputSettingsWidgetTemperature *>(form);
        const quint16 itsMode = form == QLatin1String("TemperatureMode") ? 3
                                : form == QLatin1String("HumidityMode")  ? 4
                                                                         : 5;
        s_OutputModeSett block = patternedBlock(inItsMode ? itsMode : 1);
        block.FeedbackSensAddr = quint16(feedbackDevice);
        block.Hyst = quint16(hyst);
        block.IntTempRef = qint16(reference);
        valueForm->setModeSettings(block);
        OutputSettingsWidgetGeneral *general = valueForm->general();
        QCOMPARE(int(general->feedbackSensor()), selected);
        QCOMPARE(general->findChild<QDoubleSpinBox *>("sbFeedbackValue")->value(), shownFeedback);
        QCOMPARE(general->findChild<QDoubleSpinBox *>("sbRefValue")->value(), shownReference);
        QCOMPARE(qRound(general->findChild<QDoubleSpinBox *>("sbHysteresis")->value() * 100),
                 collectedHyst);
        // An entry of the list, not one of its own for a device the list lacks.
        if (!inItsMode)
            QCOMPARE(general->findChild<QComboBox *>("cbFeedbackSensor")->currentData().toInt(),
                     selected);
        const s_OutputModeSett collected = valueForm->modeSettings();
        QCOMPARE(int(collected.Hyst), collectedHyst);
        QCOMPARE(int(collected.IntTempRef), collectedReference);
        QCOMPARE(int(collected.FeedbackSensAddr), selected);
    }

    // Switching modes keeps the reference shown the output's or the user's, never the
    // device's own; choosing another device shows its reading and keeps the user's values.
    void liveValuesAndAnotherDevice()
    {
        InstalledController controller;
        OutputSettingsWidget editor;
        s_OutputModeSett block = patternedBlock(4);
        block.FeedbackSensAddr = 33;
        block.Hyst = 250;
        editor.setModeSettings(block);
        auto *humidity = editor.findChild<OutputSettingsWidgetTemperature *>("HumidityMode");
        auto *reference = humidity->findChild<QDoubleSpinBox *>("sbRefValue");
        auto *hysteresis = humidity->findChild<QDoubleSpinBox *>("sbHysteresis");
        QCOMPARE(reference->value(), 21.5);
        editor.modeCombo()->setCurrentIndex(1);
        reference->setValue(60.0);
        editor.modeCombo()->setCurrentIndex(4);
        QCOMPARE(reference->value(), 60.0);
        QCOMPARE(editor.modeSettings().IntTempRef, qint16(6000));

        hysteresis->setValue(7.0);
        auto *combo = humidity->findChild<QComboBox *>("cbFeedbackSensor");
        combo->setCurrentIndex(combo->findData(30));
        QCOMPARE(hysteresis->value(), 7.0);
        QCOMPARE(reference->value(), 60.0);
        QCOMPARE(int(humidity->general()->feedbackSensor()), 30);
        QCOMPARE(humidity->findChild<QDoubleSpinBox *>("sbFeedbackValue")->value(), 43.7);
        QCOMPARE(editor.modeSettings().RefSensAddr, quint16(30));
        QCOMPARE(editor.modeSettings().Hyst, quint16(700));
    }

    void externalForm_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("shown");
        QTest::newRow("group 4") << 3 << "4. ";
        QTest::newRow("group 16") << 15 << "16. ";
        // Not in the list: shown as unknown, and written back as it was.
        QTest::newRow("group 41 is not there") << 40 << UnknownCode::caption(40);
    }
    void externalForm()
    {
        QFETCH(int, group);
        QFETCH(QString, shown);
        InstalledController controller;
        OutputSettingsWidgetControlled form;
        s_OutputModeSett block = patternedBlock(2);
        block.OutGroupNumber = quint8(group);
        block.controlFlags = 0xFD; // SMS and key fob, and bits no control owns
        form.setModeSettings(block);
        auto *groups = form.findChild<QComboBox *>("cbOutGroupNumber");
        QCOMPARE(groups->count(), group < 16 ? 16 : 17);
        QCOMPARE(groups->currentText(), shown);
        QVERIFY(!form.findChild<QWidget *>("hsVolume")->isVisibleTo(&form));
        const s_OutputModeSett collected = form.modeSettings();
        QCOMPARE(int(collected.OutGroupNumber), group);
        QCOMPARE(collected.controlFlags, quint8(0x05));
        QCOMPARE(collected.EnableMask, block.EnableMask);
        QCOMPARE(collected.DisableMask, block.DisableMask);
        QCOMPARE(bytesOf(collected, 82, 6), QByteArray(6, '\0'));
        QCOMPARE(bytesOf(collected, 0, 72), QByteArray(72, '\0'));
        // A group picked is written as picked.
        groups->setCurrentIndex(4);
        QCOMPARE(int(form.modeSettings().OutGroupNumber), 4);
    }

    // Each mode's form, as users see it: in Russian.
    void formsShowRussian_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("standard") << 1;
        QTest::newRow("external") << 2;
        QTest::newRow("temperature") << 3;
    }
    void formsShowRussian()
    {
        QFETCH(int, mode);
        const RussianScreen russian;
        QVERIFY(russian.isLoaded());
        InstalledController controller;
        OutputSettingsWidget editor;
        editor.setModeSettings(patternedBlock(quint16(mode)));
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        const QString path =
            QDir(QCoreApplication::applicationDirPath())
                .filePath(QStringLiteral("output_mode_editor_%1.png").arg(QTest::currentDataTag()));
        QVERIFY(editor.grab().save(path, "PNG"));
        VERIFY_RUSSIAN_ONLY(&editor);
    }

    // A preset asks the device; outside the standard mode the owner stores the output first.
    void presetRequests()
    {
        ControllerFixture controller;
        QVERIFY(controller.connect());
        controller.overmind().deviceInfo().init(0, 0, 0, 0);
        OutputSettingsWidget editor;
        editor.setModeSettings(patternedBlock(2));
        editor.modeCombo()->setCurrentIndex(1);
        editor.setOutputAddress(5, 1);
        QSignalSpy saves(&editor, &OutputSettingsWidget::saveWidgetSettings);
        auto *siren = editor.findChild<QPushButton *>("pbTacticsSiren");
        siren->click();
        QCOMPARE(saves.count(), 1);
        QVERIFY(!siren->isChecked());
        siren->click();
        QCOMPARE(saves.count(), 1);
        SimCommunicator &device = controller.communicator();
        QTRY_COMPARE(device.commandsOf(0xDA).size(), 2);
        for (const QByteArray &command : device.commandsOf(0xDA)) {
            const SentMessage sent = splitMessage(command);
            QCOMPARE(sent.identifier, quint16(1));
            QCOMPARE(sent.payload, QByteArray::fromHex("01030000"));
        }
    }

    void requestAddress_data()
    {
        QTest::addColumn<int>("how"); // 0 never set, 1 radio device output, 2 local output id
        QTest::addColumn<QByteArray>("payload");
        QTest::newRow("never set") << 0 << QByteArray::fromHex("00040000");
        QTest::newRow("device 5 output 1") << 1 << QByteArray::fromHex("01040000");
        QTest::newRow("local output 1") << 2 << QByteArray::fromHex("01040000");
    }
    void requestAddress()
    {
        QFETCH(int, how);
        QFETCH(QByteArray, payload);
        ControllerFixture controller;
        QVERIFY(controller.connect());
        OutputSettingsWidget editor;
        editor.setModeSettings(patternedBlock(1));
        if (how == 1)
            editor.setOutputAddress(5, 1);
        else if (how == 2)
            editor.setOutputId(1);
        editor.findChild<QPushButton *>("pbTacticsDiscrete")->click();
        SimCommunicator &device = controller.communicator();
        QTRY_COMPARE(device.commandsOf(0xDA).size(), 1);
        QCOMPARE(splitMessage(device.commandsOf(0xDA).first()).payload, payload);
    }
};

QTEST_MAIN(TestOutputModeEditor)
#include "test_output_mode_editor.moc"
