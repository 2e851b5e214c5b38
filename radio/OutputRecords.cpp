#include "radio/OutputRecords.h"

namespace {
// An output pattern holds numbers beside flags: the duration (a count in bits 0 to 7 and its
// step in bits 8 and 9) and the volume (bits 11 to 14) are each taken whole, never assembled
// from the user's bits and the device's; the end state, the modulation and the sixteen steps
// of the sequence are flags.
RecordFields patternFields()
{
    using F = RecordFields;
    return {
        {0, 2, F::Value, 0x03}, {1, 1, F::Value, 0x78}, {1, 1, F::Flags, 0x84}, {2, 2, F::Flags}};
}
} // namespace

RecordFields outputModeFields()
{
    using F = RecordFields;
    using M = s_OutputModeSett;
    RecordFields fields;
    for (const size_t at :
         {offsetof(M, TakeOnMask), offsetof(M, TakeOffMask), offsetof(M, NotTakeMask),
          offsetof(M, FireMask), offsetof(M, AlarmMask), offsetof(M, WaterLeakage)})
        fields.add(patternFields(), int(at));
    fields.add(RECORD_FIELD(M, reserved24, F::Reserved))
        .add(RECORD_FIELD(M, EnableEvents, F::Flags))
        .add(RECORD_FIELD(M, SelectedPartitions, F::Flags))
        .add(RECORD_FIELD(M, tactic, F::Value))
        .add(RECORD_FIELD(M, journalFlags, F::Flags))
        .add(RECORD_FIELD(M, reserved50, F::Reserved))
        .add(RECORD_FIELD(M, Hyst, F::Value))
        .add(RECORD_FIELD(M, IntTempRef, F::Value))
        .add(RECORD_FIELD(M, RefSensAddr, F::Value))
        .add(RECORD_FIELD(M, FeedbackSensAddr, F::Value))
        .add(RECORD_FIELD(M, inversionFlags, F::Flags))
        .add(RECORD_FIELD(M, reserved65, F::Reserved));
    fields.add(patternFields(), int(offsetof(M, EnableMask)));
    fields.add(patternFields(), int(offsetof(M, DisableMask)));
    return fields.add(RECORD_FIELD(M, OutGroupNumber, F::Value))
        .add(RECORD_FIELD(M, controlFlags, F::Flags))
        .add(RECORD_FIELD(M, reserved82, F::Reserved))
        .add(RECORD_FIELD(M, Mode, F::Value))
        .add(RECORD_FIELD(M, reserved90, F::Reserved));
}

RecordFields outputRecordFields()
{
    using F = RecordFields;
    using R = s_ExtMemDataOutput;
    RecordFields fields{{0, int(offsetof(R, reserved68)), F::Text},
                        RECORD_FIELD(R, reserved68, F::Reserved)};
    fields.add(outputModeFields(), int(offsetof(R, mode)));
    fields.add(RECORD_FIELD(R, reserved168, F::Reserved));
    fields.add(RECORD_FIELD(R, reserved172, F::Reserved));
    return fields.addBlockEnd(R::size);
}
