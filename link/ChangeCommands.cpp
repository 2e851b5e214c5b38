/*
 * Tells whether an operation code changes the device by testing it against a table of inclusive
 * code ranges. A code matches when it lies between a range's first and last bounds, and a range
 * whose bounds are equal covers a single code.
 */
#include "link/ChangeCommands.h"

#include "link/ProtocolTypes.h"

namespace {
struct OperationRange
{
    quint8 first;
    quint8 last;
};

// Each range covers every code that lies numerically between its bounds, so a new code placed
// between two bounds becomes a changing command.
constexpr OperationRange changingOperations[] = {
    {_MenuConfigResetSettings, _MenuConfigResetSettings},
    {_MenuConfigSetRetranslator, _MenuConfigSetRetranslator},
    {_MenuConfigWriteDateTime, _MenuConfigWriteDateTime},
    {_MenuConfigWriteSensor, _MenuConfigWriteHalvor},
    {_MenuConfigDeleteIButton, _MenuConfigDeleteDirection},
    {_MenuDataClearJournal, _MenuConfigResetTranslations},
    {_MenuConfigEnableSensorAdding, _MenuConfigEnableIButtonAdding},
    {_FwWrite, _FwEraseFlash},
    {_MenuDataSendTestSMS, _MenuDataSendTestSMS},
    // Reboot, SIM control, verify code, best-channel search, sensor and output commands.
    {_UsbReboot, _MenuDataOutputTactic},
    {_MenuDataSensorCommand, _MenuDataSensorCommand},
};
} // namespace

bool ChangeCommands::contains(quint8 operation)
{
    // The ranges are checked one by one, and the first one that holds the code returns true.
    for (const OperationRange &range : changingOperations)
        if (operation >= range.first && operation <= range.last)
            return true;
    return false;
}
