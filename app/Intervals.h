#pragma once

// Timer intervals of the login road. The program never changes them; tests shorten them
// so a three-minute watchdog can be exercised quickly.
struct Intervals
{
    static int loaderDelayMs;       // command 0x23 after the firmware information
    static int loaderWatchdogMs;    // no completion within this: ask to retry
    static int keepAliveMs;         // command 0x50 while logged in
    static int reloginDelayMs;      // login dialog again after the device ended the login
    static int firmwareRetryLimit;  // unprogrammed firmware answers asked for again
    static int factoryResetLimitMs; // the device back after a factory reset within this
    static int loginAnswerLimitMs;  // a login unanswered for this long is told as such
    static int firmwareInfoLimitMs; // the firmware information after a login, within this
    static int deletionLimitMs;     // a radio device's deletion confirmed within this
    static int readErrorsQuietMs;   // errors are shown in red only this long after the read
};
