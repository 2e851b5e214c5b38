#pragma once

#include <QtGlobal>

// The commands that change the device's configuration or state: block writes, resets and
// deletions, SIM control, test SMS, journal erase, firmware, reboot, sensor and output
// commands. Arming and disarming, login, keep-alive and every read are not among them.
class ChangeCommands
{
public:
    static bool contains(quint8 operation);
};
