/*
 * Default values of the login road's timer intervals and limits: milliseconds where the name ends
 * in Ms, a count of answers for the firmware retry limit.
 */
#include "app/Intervals.h"

int Intervals::loaderDelayMs = 100;
int Intervals::loaderWatchdogMs = 180000;
int Intervals::keepAliveMs = 10000;
int Intervals::reloginDelayMs = 2000;
int Intervals::firmwareRetryLimit = 5;
int Intervals::factoryResetLimitMs = 120000;
int Intervals::loginAnswerLimitMs = 15000;
int Intervals::firmwareInfoLimitMs = 15000;
int Intervals::deletionLimitMs = 15000;
int Intervals::readErrorsQuietMs = 5000;
