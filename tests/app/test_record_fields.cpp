#include "app/RecordFields.h"
#include "link/SettingsBlocks.h"
#include "pages/comms/EthernetSettings.h"
#include "pages/comms/GSMSettings.h"
#include "pages/comms/WirelessSettings.h"
#include "pages/radio/SensorASRSettingsWidget.h"
#include "pages/radio/SensorDraskSettingsWidget.h"
#include "pages/radio/SensorIkSettingsWidget.h"
#include "pages/radio/SensorIpSettingsWidget.h"
#include "pages/radio/SensorKeychainSettingsWidget.h"
#include "pages/radio/SensorRelaySettingsWidget.h"
#include "pages/radio/SensorSMKSettingsWidget.h"
#include "pages/radio/SensorShiftSettingsWidget.h"
#include "pages/radio/SensorVTISettingsWidget.h"
#include "pages/reporting/DirectionSettings.h"
#include "pages/settings/BeeperSettings.h"
#include "pages/settings/DebugSettings.h"
#include "pages/settings/DeviceSettings.h"
#include "pages/settings/IButtonConfig.h"
#include "pages/settings/LedsSettings.h"
#include "pages/settings/ObjectSettings.h"
#include "pages/settings/OutputGroupsSettings.h"
#include "pages/users/IButtonSettings.h"
#include "pages/users/UserSettings.h"

#include <QTest>

#include <memory>

Q_DECLARE_METATYPE(RecordFields)

// Every record the program composes for writing has one field table: each byte belongs to
// exactly one field. A new record joins by one row.
class TestRecordFields : public QObject
{
    Q_OBJECT
private slots:
    void everyByteIsInOneField_data();
    void everyByteIsInOneField();
    void faultsAreFound_data();
    void faultsAreFound();
};

namespace {
template <typename Panel> RecordFields sensorWith()
{
    const auto panel = std::make_unique<Panel>();
    return sensorRecordFields(panel->valueFields());
}
} // namespace

void TestRecordFields::everyByteIsInOneField_data()
{
    QTest::addColumn<RecordFields>("fields");
    QTest::addColumn<int>("size");

    const int sensor = int(sizeof(s_ExtMemDataSensor));
    QTest::newRow("radio device") << sensorRecordFields() << sensor;
    QTest::newRow("radio relay") << sensorWith<SensorRelaySettingsWidget>() << sensor;
    QTest::newRow("radio key fob") << sensorWith<SensorKeychainSettingsWidget>() << sensor;
    QTest::newRow("radio counter") << sensorWith<SensorASRSettingsWidget>() << sensor;
    QTest::newRow("radio motion") << sensorWith<SensorIkSettingsWidget>() << sensor;
    QTest::newRow("radio shift") << sensorWith<SensorShiftSettingsWidget>() << sensor;
    QTest::newRow("radio heat") << sensorWith<SensorIpSettingsWidget>() << sensor;
    QTest::newRow("radio climate") << sensorWith<SensorVTISettingsWidget>() << sensor;
    QTest::newRow("radio barrier") << sensorWith<SensorDraskSettingsWidget>() << sensor;
    QTest::newRow("radio smoke") << sensorWith<SensorSMKSettingsWidget>() << sensor;
    QTest::newRow("output mode") << outputModeFields() << int(sizeof(s_OutputModeSett));
    QTest::newRow("local output") << outputRecordFields() << int(sizeof(s_ExtMemDataOutput));
    QTest::newRow("loop") << loopRecordFields() << int(sizeof(s_ExtMemDataLoop));
    QTest::newRow("partition") << partitionRecordFields() << int(sizeof(s_ExtMemDataPartition));
    QTest::newRow("user") << UserSettings::recordFields() << int(sizeof(s_ExtMemDataUser));
    QTest::newRow("key") << IButtonSettings::recordFields() << int(sizeof(s_ExtMemDataIButton));
    QTest::newRow("output groups")
        << OutputGroupsSettings::recordFields()
        << int(sizeof(s_ExtMemDataOutGroup)) * OutputGroupsSettings::GroupCount;
    QTest::newRow("object") << ObjectSettings::recordFields() << int(sizeof(s_ExtMemDataObject));
    QTest::newRow("device") << DeviceSettings::recordFields() << int(sizeof(s_ExtMemDataDevice));
    QTest::newRow("beeper") << BeeperSettings::recordFields() << int(sizeof(s_ExtMemDataBeeper));
    QTest::newRow("leds") << LedsSettings::recordFields() << int(sizeof(s_ExtMemDataLeds));
    QTest::newRow("debug") << DebugSettings::recordFields() << int(sizeof(s_ExtMemDataDebug));
    QTest::newRow("key indication")
        << IButtonConfig::recordFields() << int(sizeof(s_ExtMemDataIButtonConfig));
    QTest::newRow("ethernet") << EthernetSettings::recordFields() << int(sizeof(s_ExtMemDataEth));
    QTest::newRow("gsm") << GSMSettings::recordFields() << int(sizeof(s_ExtMemDataGSM));
    QTest::newRow("wireless") << WirelessSettings::recordFields()
                              << int(sizeof(s_ExtMemDataWireless));
    QTest::newRow("direction") << DirectionSettings::recordFields()
                               << int(sizeof(s_ExtMemDataGSMDirection));
}

void TestRecordFields::everyByteIsInOneField()
{
    QFETCH(RecordFields, fields);
    QFETCH(int, size);
    QCOMPARE(fields.coverageFault(size), QString());
}

// The check itself: a gap, an overlap and a field past the end are each reported; a sound
// table, placed inside another, is not.
void TestRecordFields::faultsAreFound_data()
{
    QTest::addColumn<RecordFields>("fields");
    QTest::addColumn<QString>("fault");
    using F = RecordFields;
    QTest::newRow("gap") << RecordFields{{0, 2, F::Value}, {3, 1, F::Flags}}
                         << "byte 2 is in no field";
    QTest::newRow("overlap") << RecordFields{{0, 3, F::Value}, {2, 2, F::Flags}}
                             << "byte 2 is in field 1 and another";
    QTest::newRow("bits shared") << RecordFields{{0, 3, F::Value},
                                                 {3, 1, F::Value, 0x7F},
                                                 {3, 1, F::Flags, 0x81}}
                                 << "byte 3 is in field 2 and another";
    QTest::newRow("a bit in none")
        << RecordFields{{0, 3, F::Value}, {3, 1, F::Value, 0x7F}} << "byte 3 is in no field";
    // A table placed inside another keeps which bits of a shared byte each field holds.
    QTest::newRow("shared byte placed inside")
        << RecordFields{{0, 3, F::Value}}.add(
               RecordFields{{0, 1, F::Value, 0x7F}, {0, 1, F::Flags, 0x80}}, 3)
        << "";
    // A number wider than a byte holds only some bits of its last byte, as a ten-bit count.
    QTest::newRow("number sharing its top byte")
        << RecordFields{{0, 2, F::Value, 0x03}, {1, 1, F::Flags, 0xFC}, {2, 2, F::Flags}} << "";
    QTest::newRow("number sharing its top byte, a bit twice")
        << RecordFields{{0, 2, F::Value, 0x03}, {1, 1, F::Flags, 0xFE}, {2, 2, F::Flags}}
        << "byte 1 is in field 1 and another";
    QTest::newRow("past the end") << RecordFields{{0, 2, F::Value}, {2, 3, F::Text}}
                                  << "field 1 (2+3) lies outside 4 bytes";
}

void TestRecordFields::faultsAreFound()
{
    QFETCH(RecordFields, fields);
    QFETCH(QString, fault);
    QCOMPARE(fields.coverageFault(4), fault);
}

QTEST_MAIN(TestRecordFields)
#include "test_record_fields.moc"
