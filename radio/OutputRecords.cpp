#include "radio/OutputRecords.h"

RecordFields outputModeFields()
{
    using F = RecordFields;
    using M = s_OutputModeSett;
    return {RECORD_FIELD(M, TakeOnMask, F::Flags),
            RECORD_FIELD(M, TakeOffMask, F::Flags),
            RECORD_FIELD(M, NotTakeMask, F::Flags),
            RECORD_FIELD(M, FireMask, F::Flags),
            RECORD_FIELD(M, AlarmMask, F::Flags),
            RECORD_FIELD(M, WaterLeakage, F::Flags),
            RECORD_FIELD(M, reserved24, F::Reserved),
            RECORD_FIELD(M, EnableEvents, F::Flags),
            RECORD_FIELD(M, SelectedPartitions, F::Flags),
            RECORD_FIELD(M, tactic, F::Value),
            RECORD_FIELD(M, journalFlags, F::Flags),
            RECORD_FIELD(M, reserved50, F::Reserved),
            RECORD_FIELD(M, Hyst, F::Value),
            RECORD_FIELD(M, IntTempRef, F::Value),
            RECORD_FIELD(M, RefSensAddr, F::Value),
            RECORD_FIELD(M, FeedbackSensAddr, F::Value),
            RECORD_FIELD(M, inversionFlags, F::Flags),
            RECORD_FIELD(M, reserved65, F::Reserved),
            RECORD_FIELD(M, EnableMask, F::Flags),
            RECORD_FIELD(M, DisableMask, F::Flags),
            RECORD_FIELD(M, OutGroupNumber, F::Value),
            RECORD_FIELD(M, controlFlags, F::Flags),
            RECORD_FIELD(M, reserved82, F::Reserved),
            RECORD_FIELD(M, Mode, F::Value),
            RECORD_FIELD(M, reserved90, F::Reserved)};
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
