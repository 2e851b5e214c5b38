/*
 * Builds the field table of a radio device's 512-byte settings block by placing smaller tables at
 * their struct offsets: the common settings at 16 and the caller's private area at 48 inside the
 * settings, and the settings at 72 inside the block.
 */
#include "radio/SensorRecords.h"

namespace {
using F = RecordFields;

RecordFields commonFields()
{
    using C = s_SensorCommonSettings;
    return {
        RECORD_FIELD(C, reserved0, F::Reserved),       RECORD_FIELD(C, Partition, F::Value),
        RECORD_FIELD(C, ZoneType, F::Value),           RECORD_FIELD(C, LedMode, F::Value),
        RECORD_FIELD(C, reserved14, F::Reserved),      RECORD_FIELD(C, flags, F::Flags),
        RECORD_FIELD(C, reserved19, F::Reserved),      RECORD_FIELD(C, mainPowerSupply, F::Value),
        RECORD_FIELD(C, inputOperatingMode, F::Value), RECORD_FIELD(C, reserved26, F::Reserved)};
}

RecordFields settingsFields(const RecordFields &privateArea)
{
    using S = s_SensorSettings;
    RecordFields fields{
        RECORD_FIELD(S, dwSerial, F::Value),          RECORD_FIELD(S, hardwareMinor, F::Value),
        RECORD_FIELD(S, hardwareMajor, F::Value),     RECORD_FIELD(S, firmwareMinor, F::Value),
        RECORD_FIELD(S, firmwareMajor, F::Value),     RECORD_FIELD(S, bType, F::Value),
        RECORD_FIELD(S, networkDeviceType, F::Value), RECORD_FIELD(S, reserved10, F::Reserved)};
    fields.add(commonFields(), int(offsetof(S, common)));
    RecordFields area = privateArea;
    // Bytes of the 192-byte area that the caller's table leaves uncovered become flags, so the
    // default empty table makes the whole area flags.
    area.fillGaps(int(sizeof(u_RFDevPrivateSettings)), F::Flags);
    return fields.add(area, int(offsetof(S, privateSettings)));
}
} // namespace

RecordFields sensorRecordFields(const RecordFields &privateArea)
{
    using R = s_ExtMemDataSensor;
    // The text field runs from 0 to 68, so it spans both the 64 name bytes and nameCrc.
    RecordFields fields{{0, int(offsetof(R, reserved68)), F::Text},
                        RECORD_FIELD(R, reserved68, F::Reserved)};
    fields.add(settingsFields(privateArea), int(offsetof(R, settings)));
    fields.add(RECORD_FIELD(R, reserved312, F::Reserved));
    fields.add(RECORD_FIELD(R, reserved316, F::Reserved));
    // reserved316 ends at 506, so the two version bytes and crc32 get no entry before the 512-byte
    // end.
    return fields.addBlockEnd(R::size);
}
