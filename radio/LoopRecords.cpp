/*
 * Maps the 256-byte loop settings block: bytes 0 to 67, the name and its CRC, as text; then
 * reserved bytes; the settings fields shifted to offset 72; the reserved tail; and the block's end
 * at 256.
 */
#include "radio/LoopRecords.h"

RecordFields loopRecordFields()
{
    using F = RecordFields;
    using S = s_LoopSettings;
    using R = s_ExtMemDataLoop;
    RecordFields fields{{0, int(offsetof(R, reserved68)), F::Text},
                        RECORD_FIELD(R, reserved68, F::Reserved)};
    fields.add(
        RecordFields{RECORD_FIELD(S, reserved0, F::Reserved), RECORD_FIELD(S, Partition, F::Value),
                     RECORD_FIELD(S, ZoneType, F::Value), RECORD_FIELD(S, reserved52, F::Reserved),
                     RECORD_FIELD(S, flags, F::Flags), RECORD_FIELD(S, reserved61, F::Reserved)},
        int(offsetof(R, settings)));
    fields.add(RECORD_FIELD(R, reserved144, F::Reserved));
    return fields.addBlockEnd(R::size);
}
