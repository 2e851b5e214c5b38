/*
 * Unit tests for Sensor built from synthetic reports: makeSensorReport turns a SensorReportFields
 * description into a full report, and the device helper wraps it in a Sensor with a chosen id.
 * Table-driven slots cover name encoding and decoding, flag and power decoding, type-code mapping,
 * energy-saving bits and status texts. The remaining slots build an Overmind with settings
 * objects, so a sensor can reach its partition, the take delay and the question path.
 * ModalRecorder collects the boxes the code raises and supplies answers, so the tests check
 * question text and the effect of Yes or No without a user.
 */
#include "RadioReports.h"

#include "app/DeviceTypeNames.h"
#include "app/Logger.h"
#include "app/Overmind.h"
#include "link/Crc.h"
#include "pages/radio/SensorSettingsWidget.h"
#include "radio/NameField.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"
#include "radio/Sensor.h"
#include "support/ModalRecorder.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <cstring>

using PowerMain = Sensor::MainPowerState;
using PowerReserve = Sensor::ReservePowerState;

namespace {
// Builds a 64-byte name field: the text, a NUL, then 0xFF filler. For example, "Door" gives 4
// bytes, a NUL and 59 bytes of 0xFF. The text must be at most 63 bytes.
QByteArray nameField(const QByteArray &text)
{
    QByteArray field = text;
    field.append('\0');
    field.append(QByteArray(64 - field.size(), char(0xFF)));
    return field;
}

// Builds a complete report from the given fields and makes a Sensor of it under the given id;
// fields left unset keep makeSensorReport's defaults.
Sensor::SPtr device(const SensorReportFields &fields, uchar id = 0)
{
    const s_FullSensorData report = makeSensorReport(fields);
    return std::make_shared<Sensor>(id, &report);
}
} // namespace

class TestSensor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { initDeviceTypeNames(); }

    // Each row gives a name, the exact field setName must store and the name read back. The limit
    // is 63 bytes after escaping, and a cut never leaves a partial character or escape. For
    // example, 40 Cyrillic letters of 2 UTF-8 bytes keep 31 (62 bytes). 62 'q' plus a quote would
    // need 64 bytes once the quote gets its backslash, so the quote goes. 61 'e' plus a 4-byte
    // emoji would need 65 bytes, so the emoji goes.
    void nameRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("readBack");
        const QString cyrillic40 = QString::fromUtf8("Д").repeated(40);
        const QString fits63 = QString(63, QLatin1Char('n'));
        QTest::newRow("ascii") << "Door" << nameField("Door") << "Door";
        QTest::newRow("empty") << "" << nameField("") << "";
        QTest::newRow("cyrillic") << QString::fromUtf8("Дверь") << nameField(QByteArray("Дверь"))
                                  << QString::fromUtf8("Дверь");
        QTest::newRow("quote escaped") << "a\"b" << nameField("a\\\"b") << "a\"b";
        QTest::newRow("backslash escaped") << "a\\b" << nameField("a\\\\b") << "a\\b";
        QTest::newRow("exactly fits") << fits63 << nameField(fits63.toLatin1()) << fits63;
        QTest::newRow("70 ascii cut to 63")
            << QString(70, QLatin1Char('x')) << nameField(QByteArray(63, 'x'))
            << QString(63, QLatin1Char('x'));
        QTest::newRow("cyrillic cut at a character")
            << cyrillic40 << nameField(cyrillic40.left(31).toUtf8()) << cyrillic40.left(31);
        QTest::newRow("escape pair never split")
            << QString(62, QLatin1Char('q')) + QLatin1Char('"') << nameField(QByteArray(62, 'q'))
            << QString(62, QLatin1Char('q'));
        const QString emoji = QString(61, QLatin1Char('e')) + QString::fromUtf8("😀");
        QTest::newRow("surrogate pair never split")
            << emoji << nameField(QByteArray(61, 'e')) << QString(61, QLatin1Char('e'));
    }
    // The stored nameCrc must be crc32Stm over all 64 bytes, filler included, and jsonKey must
    // give back the unescaped, cut name.
    void nameRule()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, field);
        QFETCH(QString, readBack);
        Sensor::SPtr sensor = device({});
        QVERIFY(sensor->setName(name));
        const s_ExtMemDataSensor *block = sensor->settingsData();
        QCOMPARE(fieldBytes(block->name), field);
        QCOMPARE(block->nameCrc, crc32Stm(block->name, 64));
        QCOMPARE(sensor->jsonKey(), readBack);
    }

    // Decoding undoes only the two escapes setName produces; a backslash before any other
    // character stays, and a field with no NUL is read as all 64 bytes.
    void readingNames_data()
    {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("escapes undone") << nameField("a\\\"b\\\\c") << "a\"b\\c";
        QTest::newRow("lone backslash kept") << nameField("a\\b") << "a\\b";
        QTest::newRow("no NUL: all 64 bytes")
            << QByteArray(64, 'z') << QString(64, QLatin1Char('z'));
    }
    void readingNames()
    {
        QFETCH(QByteArray, field);
        QFETCH(QString, text);
        QCOMPARE(unescapeName(nameFieldText(reinterpret_cast<const quint8 *>(field.constData()))),
                 text);
    }

    // namePattern(63) accepts Latin, Cyrillic, digits, spaces, the numero sign and the listed
    // punctuation up to 63 characters. It refuses a quote and a backslash, although setName can
    // escape both, and it refuses a letter of another script.
    void namePattern_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("latin and digits") << "Door 12" << true;
        QTest::newRow("cyrillic and numero") << QString::fromUtf8("Дверь №1, ёлка") << true;
        QTest::newRow("punctuation") << "a_~!@#$%^&*+='|;:()<>{}[],.?/-" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("63 characters") << QString(63, QLatin1Char('w')) << true;
        QTest::newRow("64 characters") << QString(64, QLatin1Char('w')) << false;
        QTest::newRow("double quote") << "a\"b" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("other script") << QString::fromUtf8("Ωmega") << false;
    }
    void namePattern()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        const QRegularExpression pattern(::namePattern(63));
        // Checked first so that a malformed pattern fails here rather than as a wrong match.
        QVERIFY(pattern.isValid());
        QCOMPARE(pattern.match(name).hasMatch(), accepted);
    }

    // Flag decoding depends on the type. 0x10000 reads as a leak, and types 29 and 53 also count
    // it as alarm while ignoring the 0x10 alarm bit. Type 66 reports the leak alone, type 4 uses
    // the 0x10 bit, and 0x40 puts any device out of touch.
    void flags_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<quint32>("flags");
        QTest::addColumn<bool>("alarm");
        QTest::addColumn<bool>("leak");
        QTest::addColumn<bool>("inTouch");
        QTest::newRow("29 leak is alarm") << 29 << quint32(0x10000) << true << true << true;
        QTest::newRow("53 leak is alarm") << 53 << quint32(0x10000) << true << true << true;
        QTest::newRow("29 ignores alarm bit") << 29 << quint32(0x10) << false << false << true;
        QTest::newRow("66 leak only") << 66 << quint32(0x10000) << false << true << true;
        QTest::newRow("4 alarm bit") << 4 << quint32(0x10) << true << false << true;
        QTest::newRow("lost") << 4 << quint32(0x40) << false << false << false;
    }
    void flags()
    {
        QFETCH(int, type);
        QFETCH(quint32, flags);
        QFETCH(bool, alarm);
        QFETCH(bool, leak);
        QFETCH(bool, inTouch);
        SensorReportFields fields;
        fields.type = type;
        fields.flags = flags;
        Sensor::SPtr sensor = device(fields);
        QCOMPARE(sensor->isAlarm(), alarm);
        QCOMPARE(sensor->isWaterLeak(), leak);
        QCOMPARE(sensor->isInTouch(), inTouch);
    }

    // Bits 3, 5, 7 and 8 are set together, so this shows that all four checks fire, not which bit
    // drives which; a device with no flags is not fire.
    void otherFlagBits()
    {
        SensorReportFields fields;
        fields.flags = (1u << 3) | (1u << 5) | (1u << 7) | (1u << 8);
        Sensor::SPtr sensor = device(fields);
        QVERIFY(sensor->isCaseOpen());
        QVERIFY(sensor->isFire());
        QVERIFY(sensor->isFault());
        QVERIFY(sensor->isManualFireAlarm());
        QVERIFY(!device({})->isFire());
    }

    // Main power hinges on 2100 mV: below it the source counts as absent whatever flag 0x4 says,
    // and from 2100 up flag 0x4 means failure. Flag 0x2 fails the reserve for type 2, while type 4
    // has no reserve source, so the same flag gives NOT_SUPPORTED.
    void power_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("millivolts");
        QTest::addColumn<quint32>("flags");
        QTest::addColumn<PowerMain>("main");
        QTest::addColumn<PowerReserve>("reserve");
        QTest::addColumn<QString>("reserveText");
        QTest::newRow("2099 mV absent though flagged")
            << 2 << 2099 << quint32(0x4) << PowerMain::ABSENCE << PowerReserve::OK << "good";
        QTest::newRow("2099 mV absent")
            << 2 << 2099 << quint32(0) << PowerMain::ABSENCE << PowerReserve::OK << "good";
        QTest::newRow("2100 mV good")
            << 2 << 2100 << quint32(0) << PowerMain::OK << PowerReserve::OK << "good";
        QTest::newRow("2100 mV failed")
            << 2 << 2100 << quint32(0x4) << PowerMain::FAIL << PowerReserve::OK << "good";
        QTest::newRow("reserve failed")
            << 2 << 3000 << quint32(0x2) << PowerMain::OK << PowerReserve::FAIL << "fail";
        QTest::newRow("no reserve source") << 4 << 3000 << quint32(0x2) << PowerMain::OK
                                           << PowerReserve::NOT_SUPPORTED << "not supported";
    }
    void power()
    {
        QFETCH(int, type);
        QFETCH(int, millivolts);
        QFETCH(quint32, flags);
        QFETCH(PowerMain, main);
        QFETCH(PowerReserve, reserve);
        QFETCH(QString, reserveText);
        SensorReportFields fields;
        fields.type = type;
        fields.flags = flags;
        fields.supplyMillivolts = quint16(millivolts);
        Sensor::SPtr sensor = device(fields);
        QCOMPARE(sensor->mainPowerState(), main);
        QCOMPARE(sensor->reservePowerState(), reserve);
        QCOMPARE(sensor->reservePowerStateText(), reserveText);
    }

    // Reported codes 80 and 74 become 12 when the sensor is built, both in type() and in the
    // stored bType; 73 passes unchanged, and 17 has no registered name.
    void typeCodes_data()
    {
        QTest::addColumn<int>("reported");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("typeName");
        QTest::newRow("80 becomes 12") << 80 << 12 << "Tarvo-T12";
        QTest::newRow("74 becomes 12") << 74 << 12 << "Tarvo-T12";
        QTest::newRow("73 stays") << 73 << 73 << "Tarvo-T73";
        QTest::newRow("17 has no name") << 17 << 17 << "";
    }
    void typeCodes()
    {
        QFETCH(int, reported);
        QFETCH(int, type);
        QFETCH(QString, typeName);
        SensorReportFields fields;
        fields.type = reported;
        Sensor::SPtr sensor = device(fields);
        QCOMPARE(sensor->type(), type);
        QCOMPARE(sensor->settingsData()->settings.bType, quint8(type));
        QCOMPARE(sensor->typeName(), typeName);
    }

    // Unlike construction, updateData keeps the block's type code as given, so 80 stays 80 and has
    // no valid name; dataUpdated fires once for the update.
    void laterBlockKeepsItsTypeCode()
    {
        Sensor::SPtr sensor = device({});
        s_ExtMemDataSensor block = *sensor->settingsData();
        block.settings.bType = 80;
        QSignalSpy updated(sensor.get(), &Sensor::dataUpdated);
        sensor->updateData(&block);
        QCOMPARE(updated.count(), 1);
        QCOMPARE(sensor->type(), 80);
        QCOMPARE(sensor->typeName(), QStringLiteral("Invalid type"));
    }

    // Where the mode lives depends on the type. Type 6 takes byte 0 whole, so 2 gives mode 2. Type
    // 16 turns 0x08 into 1, and type 24 gives 0 for 0xF7, every bit but bit 3. Type 27 reads 0x01
    // in byte 5 as 1, type 28 gives 0 for 0xFE there, and type 4 reports 255.
    void energySaving_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("byteIndex");
        QTest::addColumn<int>("byteValue");
        QTest::addColumn<int>("mode");
        QTest::newRow("6 whole byte") << 6 << 0 << 2 << 2;
        QTest::newRow("16 bit 3 set") << 16 << 0 << 0x08 << 1;
        QTest::newRow("24 other bits") << 24 << 0 << 0xF7 << 0;
        QTest::newRow("27 bit 0 of byte 5") << 27 << 5 << 0x01 << 1;
        QTest::newRow("28 off") << 28 << 5 << 0xFE << 0;
        QTest::newRow("4 has none") << 4 << 0 << 0xFF << 255;
    }
    void energySaving()
    {
        QFETCH(int, type);
        QFETCH(int, byteIndex);
        QFETCH(int, byteValue);
        QFETCH(int, mode);
        SensorReportFields fields;
        fields.type = type;
        s_FullSensorData report = makeSensorReport(fields);
        report.settings.privateSettings.raw[byteIndex] = quint8(byteValue);
        Sensor sensor(0, &report);
        QCOMPARE(sensor.energySavingMode(), mode);
    }

    // displayName numbers the device as id + 1 ("5." for id 4), while the status tooltip uses the
    // id itself ("4."). An unnamed device shows its type name, and the serial is padded to ten
    // digits, 4321 becoming 0000004321.
    void texts()
    {
        SensorReportFields fields;
        fields.type = 30;
        fields.serial = 4321;
        fields.state = 6;
        Sensor::SPtr unnamed = device(fields, 4);
        QCOMPARE(unnamed->displayName(), QStringLiteral("5. Tarvo-T30"));
        QCOMPARE(unnamed->statusToolTip(), QString::fromUtf8("4. Tarvo-T30\nСтатус: Fire!"));
        QCOMPARE(unnamed->serialNumberText(), QStringLiteral("0000004321"));

        fields.name = "Hall";
        fields.state = 2;
        Sensor::SPtr named = device(fields, 4);
        QCOMPARE(named->displayName(), QStringLiteral("5. Hall"));
        QCOMPARE(named->stateText(), QString::fromUtf8("Готов"));
        named->statusData()->rssi = -70;
        QCOMPARE(named->rssiText(), QStringLiteral("-70 dBm"));
        // The voltage text comes from the default report's supply value.
        QCOMPARE(named->voltageText(), QStringLiteral("3.30 V"));
    }

    // Codes 6 and 7 share one text, code 24 gives the table's translated entry, and code 44 has no
    // text and gives "Unknown".
    void stateTexts_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("6") << 6 << "Fire!";
        QTest::newRow("7") << 7 << "Fire!";
        QTest::newRow("10") << 10 << "Loop low res.";
        QTest::newRow("11") << 11 << "Loop high res.";
        QTest::newRow("23") << 23 << "Break in the water sensor loop";
        QTest::newRow("24 from the table") << 24 << QString::fromUtf8("Протечка");
        QTest::newRow("44") << 44 << "Unknown";
    }
    void stateTexts()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        SensorReportFields fields;
        fields.state = quint16(code);
        QCOMPARE(device(fields)->stateText(), text);
    }

    // The stored versions are set in the settings block; minor numbers print with two digits, so
    // 1.5 shows as "1.05".
    void versions()
    {
        Sensor::SPtr sensor = device({});
        s_ExtMemDataSensor *block = sensor->settingsData();
        block->settings.firmwareMajor = 1;
        block->settings.firmwareMinor = 5;
        block->settings.hardwareMajor = 2;
        block->settings.hardwareMinor = 12;
        // In touch but nothing reported: the stored versions are shown.
        QCOMPARE(sensor->firmwareVersion(), QVersionNumber(0, 0));
        QCOMPARE(sensor->firmwareVersionText(), QStringLiteral("1.05"));
        QCOMPARE(sensor->hardwareVersionText(), QStringLiteral("2.12"));
        // Once the status reports a firmware, it wins: 3.1 prints as "3.01".
        sensor->statusData()->firmwareMajor = 3;
        sensor->statusData()->firmwareMinor = 1;
        QCOMPARE(sensor->firmwareVersion(), QVersionNumber(3, 1));
        QCOMPARE(sensor->firmwareVersionText(), QStringLiteral("3.01"));
        sensor->statusData()->hardwareMajor = 1;
        // A reported hardware major of 1 with minor 0 gives 1.0 rather than the stored 2.12.
        QCOMPARE(sensor->hardwareVersion(), QVersionNumber(1, 0));
        sensor->statusData()->hardwareMajor = 0;
        sensor->statusData()->flags = 0x40; // lost: the stored version again
        QCOMPARE(sensor->firmwareVersion(), QVersionNumber(1, 5));
        QCOMPARE(sensor->hardwareVersion(), QVersionNumber(2, 12));
        // The tooltip joins the ten-digit serial, the stored versions and, after a blank line, the
        // state text.
        QCOMPARE(sensor->toolTip(), QStringLiteral("id: 0000001234\nsw: 1.05  hw: 2.12\n\n") +
                                        QString::fromUtf8("Готов"));
    }

    // A door contact read from a file (out of touch, no status) of hardware 2.0 watching
    // its external circuit alone: its mode row offers and shows that mode.
    void storedHardwareDecidesTheContactModes()
    {
        SensorReportFields fields;
        fields.flags = 0x40;
        s_FullSensorData report = makeSensorReport(fields);
        report.settings.hardwareMajor = 2;
        // Offset 122 is a position in the whole s_ExtMemDataSensor block; subtracting the offset
        // of its settings member reaches the same byte inside report.settings.
        reinterpret_cast<quint8 *>(&report.settings)[122 - offsetof(s_ExtMemDataSensor, settings)] =
            1;
        const auto contact = std::make_shared<Sensor>(0, &report);
        // The smkMode node must offer both a getter and captions; the getter must read 1, and
        // caption 1 must be the translated "ext".
        Sensor::SensorProperty *mode =
            Sensor::findProperty(contact->propertyTree(), QStringLiteral("smkMode"));
        QVERIFY(mode && mode->getter && mode->captionsGetter);
        QCOMPARE(mode->getter().toInt(), 1);
        QCOMPARE(mode->captionsGetter().value(1), QCoreApplication::translate("Sensor", "ext"));
    }

    // The default report does not read as a broken cable; setting status private byte 4 to 5 does.
    void cableBroken()
    {
        Sensor::SPtr sensor = device({});
        QVERIFY(!sensor->isCableBroken());
        sensor->statusData()->privateData.raw[4] = 5;
        QVERIFY(sensor->isCableBroken());
    }

    // A hierarchy of 0x12 is logged nibble by nibble from the lowest across eight digits, so 2, 1
    // and six zeros give "21000000"; the line numbers the device as id + 1.
    void hierarchyIsLoggedLowestNibbleFirst()
    {
        Logger logger;
        QSignalSpy lines(&logger, &Logger::message);
        SensorReportFields fields;
        fields.hierarchy = 0x12;
        fields.name = "Hall";
        Sensor::SPtr sensor = device(fields, 2);
        QCOMPARE(sensor->parentName(), QStringLiteral("0.KorvelGSMR"));
        QVERIFY(!lines.isEmpty());
        // Argument 2 of Logger::message carries the text of the line.
        QCOMPARE(lines.last().at(2).toString(),
                 QStringLiteral("[I]: 3. Hall hierarchy = 21000000"));
    }

    // A colour other than the named ones sets no flag; red and grey are noted independently, and a
    // status passed through updateStatus clears them.
    void colourNotes()
    {
        Sensor::SPtr sensor = device({});
        sensor->noteColour(QColor(10, 10, 10));
        QVERIFY(!sensor->colourFlags().red && !sensor->colourFlags().yellow &&
                !sensor->colourFlags().grey);
        sensor->noteColour(Sensor::RedColour);
        sensor->noteColour(Sensor::GreyColour);
        QVERIFY(sensor->colourFlags().red && sensor->colourFlags().grey);
        QVERIFY(!sensor->colourFlags().yellow);
        const s_SensorIntData status = sensor->status();
        sensor->updateStatus(&status);
        QVERIFY(!sensor->colourFlags().red && !sensor->colourFlags().grey);
    }

    // Read-only follows configurationAllowed of the sensor's partition, where 0 locks and 1 opens.
    // Viewing mode lifts the lock, and partition 40, absent from the model, gives no lock.
    void readOnlyFollowsThePartition_data()
    {
        QTest::addColumn<int>("partition");
        QTest::addColumn<int>("configurable");
        QTest::addColumn<bool>("viewing");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("partition locked") << 2 << 0 << false << true;
        QTest::newRow("partition open") << 2 << 1 << false << false;
        QTest::newRow("viewing a file") << 2 << 0 << true << false;
        QTest::newRow("no such partition") << 40 << 0 << false << false;
    }
    void readOnlyFollowsThePartition()
    {
        QFETCH(int, partition);
        QFETCH(int, configurable);
        QFETCH(bool, viewing);
        QFETCH(bool, readOnly);
        // Each row builds its own Overmind with settings objects so that partition 2 exists.
        Overmind overmind;
        overmind.deviceInfo().init(0, 0, 0, 0);
        overmind.createSettingsObjects(true);
        s_PartitionStatus status;
        // Zeroed so that only configurationAllowed differs between rows.
        std::memset(&status, 0, sizeof(status));
        status.configurationAllowed = quint8(configurable);
        overmind.partitionModel()->partition(2)->setStatus(&status);
        overmind.setViewingMode(viewing);
        SensorReportFields fields;
        fields.partition = quint16(partition);
        QCOMPARE(device(fields)->isReadOnly(), readOnly);
    }

    // A device whose deletion is on its way is not written: a save says why, and its window
    // hears of a failed save, stays open with what the user typed, the device as it was.
    void saveOfADeviceBeingDeletedFails()
    {
        Overmind overmind;
        overmind.deviceInfo().init(0, 0, 0, 0);
        overmind.createSettingsObjects(true);
        ModalRecorder boxes;
        SensorReportFields fields;
        fields.partition = 2;
        fields.name = "Door";
        Sensor::SPtr sensor = device(fields);
        // The first store succeeds; only after markDeleted is a store refused.
        QVERIFY(sensor->store());
        sensor->markDeleted();
        const QString why = Sensor::tr("The device is being deleted: its settings were not saved.");
        QVERIFY(!sensor->store());
        // The box comes once the refused change is put back.
        QTRY_COMPARE(boxes.count("warning"), 1);
        QVERIFY(boxes.sawText(why));
        boxes.seen.clear();
        // The next attempt is told on its own.
        QCoreApplication::processEvents();

        // QPointer becomes null if the dialog deletes itself on close, so the checks below show it
        // was neither closed nor destroyed.
        QPointer<SensorSettingsWidget> dialog = new SensorSettingsWidget();
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setSensor(sensor);
        dialog->show();
        dialog->findChild<QLineEdit *>("leName")->setText(QStringLiteral("Gate"));
        // Saving through the dialog must fail the same way: the dialog stays, the edit keeps
        // "Gate" and the sensor keeps "Door".
        dialog->saveSettings();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->findChild<QLineEdit *>("leName")->text(), QStringLiteral("Gate"));
        QCOMPARE(sensor->jsonKey(), QStringLiteral("Door"));
        QTRY_COMPARE(boxes.count("warning"), 1);
        QVERIFY(boxes.sawText(why));
        QVERIFY(dialog && dialog->isVisible());
        // Deleted here because it never closed.
        delete dialog;
    }

    // A sensor of partition 2 hears of that partition's new status once and keeps partition 2.
    void partitionStatusReachesTheDevice()
    {
        Overmind overmind;
        overmind.deviceInfo().init(0, 0, 0, 0);
        overmind.createSettingsObjects(true);
        SensorReportFields fields;
        fields.partition = 2;
        Sensor::SPtr sensor = device(fields);
        QSignalSpy updated(sensor.get(), &Sensor::statusUpdated);
        s_PartitionStatus status;
        std::memset(&status, 0, sizeof(status));
        overmind.partitionModel()->partition(2)->setStatus(&status);
        QCOMPARE(updated.count(), 1);
        QCOMPARE(sensor->partition(), uchar(2));

        // A device whose partition is gone goes to the last partition slot.
        fields.partition = 40;
        Sensor::SPtr stray = device(fields);
        QSignalSpy strayUpdated(stray.get(), &Sensor::statusUpdated);
        stray->partitionStatusChange();
        // Partition 40 does not exist, so partitionStatusChange moves the sensor to 16 and still
        // emits one update.
        QCOMPARE(stray->partition(), uchar(16));
        QCOMPARE(strayUpdated.count(), 1);
    }

    // An energy-saving device of partition 2 is moved: the take delay asked about and turned
    // on is the one of the partition it goes to; the partition it leaves keeps its own.
    void energySavingQuestion_data()
    {
        // Rows give the starting take delay, the take-delay switch of partition 2 and of the
        // target, the target, the answer, the expected question lines and the outcome. Against the
        // minimum of 30, a delay of 10 brings the shortfall line and 30 does not.
        QTest::addColumn<int>("takeDelay");
        QTest::addColumn<bool>("leftDelayOn");
        QTest::addColumn<bool>("targetDelayOn");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("takeDelayAfter");
        QTest::addColumn<bool>("targetDelayAfter");
        const QString shortfall =
            QStringLiteral("Take delay less than work interval. For correct device work need "
                           "install take delay bigger or equal work interval.\nDo you really "
                           "want to enable energy saving mode?\n");
        const QString turnOnAndRaise =
            QStringLiteral("Take delay will be turned on and its value will be increased.");
        const QStringList turnOn{
            QStringLiteral("Do you really want to enable energy saving mode?\n"),
            QStringLiteral("Take delay will be turned on.")};
        const int yes = int(QMessageBox::Yes);
        const int no = int(QMessageBox::No);
        QTest::newRow("short delay, target delay off: yes")
            << 10 << false << false << 3 << yes << QStringList{shortfall, turnOnAndRaise} << 30
            << true;
        QTest::newRow("short delay, target delay off: no")
            << 10 << false << false << 3 << no << QStringList{shortfall, turnOnAndRaise} << 10
            << false;
        QTest::newRow("delay long enough, neither partition has take delay")
            << 30 << false << false << 3 << yes << turnOn << 30 << true;
        QTest::newRow("only the partition left has take delay")
            << 30 << true << false << 3 << yes << turnOn << 30 << true;
        QTest::newRow("only the target has take delay: nothing to ask")
            << 30 << false << true << 3 << no << QStringList() << 30 << true;
        QTest::newRow("target missing: only the delay line")
            << 10 << false << false << 40 << yes << QStringList{shortfall} << 30 << false;
    }
    // The expected lines are joined with newlines into one box titled "Take delay". The partition
    // changes at once only when nothing was raised or turned on. For example, the first row raises
    // 10 to 30 and stays in 2, while the No row raises nothing, turns nothing on and moves to 3.
    void energySavingQuestion()
    {
        QFETCH(int, takeDelay);
        QFETCH(bool, leftDelayOn);
        QFETCH(bool, targetDelayOn);
        QFETCH(int, target);
        QFETCH(int, answer);
        QFETCH(QStringList, lines);
        QFETCH(int, takeDelayAfter);
        QFETCH(bool, targetDelayAfter);
        Overmind overmind;
        overmind.deviceInfo().init(0, 0, 0, 0);
        overmind.createSettingsObjects(true);
        // The current take delay is measured against this minimum of 30.
        overmind.storeMinimumTakeDelay(30);
        overmind.setTakeDelay(quint16(takeDelay));
        PartitionModel *partitions = overmind.partitionModel();
        Partition *left = partitions->partition(2);
        left->setTakeDelayEnabled(leftDelayOn);
        Partition *goal = partitions->partition(target);
        if (goal)
            goal->setTakeDelayEnabled(targetDelayOn);
        SensorReportFields fields;
        fields.type = 6;
        fields.partition = 2;
        Sensor::SPtr sensor = device(fields);
        sensor->settingsData()->settings.privateSettings.raw[0] = 1; // energy saving on
        ModalRecorder boxes;
        boxes.reply = [answer](const ModalAnswerer::Request &) { return answer; };
        sensor->setPartition(uchar(target));
        QCOMPARE(boxes.count(QStringLiteral("question")), lines.isEmpty() ? 0 : 1);
        if (!lines.isEmpty()) {
            QCOMPARE(boxes.seen.first().text, lines.join(QLatin1Char('\n')));
            QCOMPARE(boxes.seen.first().title, QStringLiteral("Take delay"));
        }
        QCOMPARE(int(overmind.takeDelay()), takeDelayAfter);
        if (goal)
            QCOMPARE(goal->takeDelayEnabled(), targetDelayAfter);
        QCOMPARE(left->takeDelayEnabled(), leftDelayOn);
        // A move that raised the take delay or turned it on waits for the device to take it:
        // none here.
        const bool waits =
            takeDelayAfter > takeDelay || (goal && !targetDelayOn && targetDelayAfter);
        QCOMPARE(sensor->partition(), uchar(waits ? 2 : target));
        // The question is closed after every row, whatever the answer.
        QVERIFY(!overmind.isEnergySaveQuestionOpen());
    }

    // Loading files an energy-saving device into a partition without take delay: nothing
    // asked, nothing written. The question belongs to the user switching energy saving on.
    void loadingAsksNothingTheUserSwitchingOnDoes()
    {
        Overmind overmind;
        overmind.deviceInfo().init(0, 0, 0, 0);
        overmind.createSettingsObjects(true);
        overmind.storeMinimumTakeDelay(30);
        overmind.setTakeDelay(10);
        PartitionModel *model = overmind.partitionModel();
        Partition *target = model->partition(2);
        target->setTakeDelayEnabled(false);
        SensorReportFields fields;
        fields.type = 6;
        fields.partition = 2;
        s_FullSensorData report = makeSensorReport(fields);
        report.settings.privateSettings.raw[0] = 1; // energy saving on
        // The report's crc32 covers every byte before the field itself.
        report.crc32 = crc32Stm(&report, offsetof(s_FullSensorData, crc32));
        ModalRecorder boxes;
        boxes.reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::Yes); };
        // Files the report as sensor 5 in partition 2 with energy saving on, yet no question may
        // appear.
        model->setFullSensorData(5, report);
        Sensor::SPtr sensor = model->sensor(5);
        QVERIFY(sensor);
        QVERIFY(target->sensors().contains(sensor));
        // The device's answer to a read of its record files it the same way.
        s_ExtMemDataSensor block = *sensor->settingsData();
        // The block's CRC runs up to s_ExtMemDataSensor::crcOffset.
        block.crc32 = crc32Stm(&block, s_ExtMemDataSensor::crcOffset);
        model->setSensorData(5, block);
        QVERIFY2(boxes.seen.isEmpty(), qPrintable(boxes.seen.value(0).text));
        QCOMPARE(sensor->privateSettings().raw[0], quint8(1));
        QVERIFY(!target->takeDelayEnabled());
        QCOMPARE(overmind.takeDelay(), quint16(10));

        // The property setter is the user's path: setting energy_saving to 1 asks once, and the
        // Yes reply turns the take delay on and raises it to the minimum of 30.
        Sensor::SensorProperty *saving =
            Sensor::findProperty(sensor->propertyTree(), QStringLiteral("energy_saving"));
        QVERIFY(saving && saving->setter);
        saving->setter(1);
        QCOMPARE(boxes.count(QStringLiteral("question")), 1);
        QVERIFY(target->takeDelayEnabled());
        QCOMPARE(overmind.takeDelay(), quint16(30));
    }

    // For type 14 in input mode 3, partition 0 is moved to 1 and a set partition is kept; in mode
    // 1 the partition becomes 0, even from 5.
    void keyContactModulePartition_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("partition");
        QTest::addColumn<int>("after");
        QTest::newRow("needs a partition") << 3 << 0 << 1;
        QTest::newRow("has one") << 3 << 5 << 5;
        QTest::newRow("other mode") << 1 << 5 << 0;
    }
    void keyContactModulePartition()
    {
        QFETCH(int, mode);
        QFETCH(int, partition);
        QFETCH(int, after);
        Overmind overmind;
        overmind.deviceInfo().init(0, 0, 0, 0);
        overmind.createSettingsObjects(true);
        SensorReportFields fields;
        fields.type = 14;
        fields.partition = quint16(partition);
        s_FullSensorData report = makeSensorReport(fields);
        report.settings.common.inputOperatingMode = quint8(mode);
        Sensor sensor(0, &report);
        sensor.updateKcPartition();
        QCOMPARE(int(sensor.partition()), after);
    }

    void constructionWritesNothingAndMovesNothing()
    {
        // Partition 40 names no partition of the model: still nothing moves or is written.
        Overmind overmind;
        overmind.deviceInfo().init(0, 0, 0, 0);
        overmind.createSettingsObjects(true);
        SensorReportFields fields;
        fields.partition = 40;
        fields.type = 6; // energy saving: no question may be asked either
        ModalRecorder boxes;
        // Type 6 in a missing partition still raises no box while being built.
        Sensor::SPtr sensor = device(fields);
        QVERIFY(boxes.seen.isEmpty());
        QCOMPARE(sensor->partition(), uchar(40));
        // Both CRCs remain 0, showing the constructor stamped nothing into the block.
        QCOMPARE(sensor->settingsData()->crc32, quint32(0));
        QCOMPARE(sensor->settingsData()->nameCrc, quint32(0));
    }

    void missingEnergySavingNodeIsNeverCalled()
    {
        // An energy-saving device whose tree has no "energy_saving" node: the user's "No"
        // leaves the device as it is and nothing crashes.
        Overmind overmind;
        overmind.deviceInfo().init(0, 0, 0, 0);
        overmind.storeMinimumTakeDelay(30);
        overmind.setTakeDelay(10);
        SensorReportFields fields;
        fields.type = 17;
        Sensor::SPtr sensor = device(fields);
        ModalRecorder boxes;
        boxes.reply = [](const ModalAnswerer::Request &) { return int(QMessageBox::No); };
        // Take delay 10 is below the minimum of 30, so the move asks; the No answer keeps 10 and
        // leaves the question closed.
        sensor->setPartition(1);
        QCOMPARE(boxes.count(QStringLiteral("question")), 1);
        QVERIFY(boxes.seen.first().text.startsWith(
            QStringLiteral("Take delay less than work interval.")));
        QCOMPARE(overmind.takeDelay(), quint16(10));
        QVERIFY(!overmind.isEnergySaveQuestionOpen());
    }
};

QTEST_MAIN(TestSensor)
#include "test_sensor.moc"
