/*
 * Describes a partition's 512-byte settings block as typed fields (text, flags, values, reserved),
 * with the nested settings fields placed at their position in the block.
 */
#include "radio/PartitionRecords.h"

RecordFields partitionRecordFields()
{
    using F = RecordFields;
    using S = s_PartitionSett;
    using R = s_ExtMemDataPartition;
    // The name's checksum sits apart from the name; they are still one text.
    RecordFields fields{RECORD_FIELD(R, name, F::Text), RECORD_FIELD(R, reserved64, F::Reserved),
                        RECORD_FIELD(R, nameCrc, F::Text),
                        RECORD_FIELD(R, reserved100, F::Reserved),
                        RECORD_FIELD(R, reserved104, F::Reserved)};
    // The settings fields are offsets within s_PartitionSett, so the settings offset of 120 shifts
    // them; num, for example, lands at block byte 140.
    fields.add(
        RecordFields{
            RECORD_FIELD(S, ControlPartitions, F::Flags), RECORD_FIELD(S, reserved4, F::Reserved),
            RECORD_FIELD(S, num, F::Value), RECORD_FIELD(S, reserved22, F::Reserved),
            RECORD_FIELD(S, flags, F::Flags), RECORD_FIELD(S, reserved31, F::Reserved),
            RECORD_FIELD(S, reserved32, F::Reserved), RECORD_FIELD(S, reserved36, F::Reserved)},
        int(offsetof(R, settings)));
    fields.add(RECORD_FIELD(R, reserved168, F::Reserved));
    return fields.addBlockEnd(R::size);
}
