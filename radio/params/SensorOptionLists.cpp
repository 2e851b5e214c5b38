/*
 * Supplies the caption lists for the sensor parameter tree's enumerations, where a stored or
 * reported value is shown as the caption at its position in the list. Every function builds a new
 * list and translates each entry in the "Sensor" context through QCoreApplication::translate, so
 * the captions follow the language loaded at the moment of the call. Some entries carry a
 * disambiguation, such as "IK" or "led mode", so the same English word can be translated
 * differently in different places. The functions share no state and can be called in any order.
 * Callers such as ikGroup pass the function itself rather than a built list.
 */
#include "radio/params/SensorOptionLists.h"

#include <QCoreApplication>

// Six entries, so a reported code n selects entry n: for example, 2 gives "Charging" and 5 gives
// "Fail".
QStringList SensorOptionLists::accumStates()
{
    return {QCoreApplication::translate("Sensor", "Not found"),
            QCoreApplication::translate("Sensor", "Low voltage"),
            QCoreApplication::translate("Sensor", "Charging"),
            QCoreApplication::translate("Sensor", "Norm voltage"),
            QCoreApplication::translate("Sensor", "Charging norm voltage"),
            QCoreApplication::translate("Sensor", "Fail")};
}

// Five entries. Position 0 is the undefined state, so an unset value of zero reads as "Power
// undefined".
QStringList SensorOptionLists::accumPowerStates()
{
    return {QCoreApplication::translate("Sensor", "Power undefined"),
            QCoreApplication::translate("Sensor", "Power norm"),
            QCoreApplication::translate("Sensor", "Power low"),
            QCoreApplication::translate("Sensor", "Power high"),
            QCoreApplication::translate("Sensor", "Power error")};
}

// Same English words as relayReservePowerStates. Only there does the third entry carry the "RM"
// disambiguation, which lets the relay module's wording be translated separately.
QStringList SensorOptionLists::reservePowerStates()
{
    return {QCoreApplication::translate("Sensor", "Fail"),
            QCoreApplication::translate("Sensor", "Ok"),
            QCoreApplication::translate("Sensor", "Unsupported")};
}

QStringList SensorOptionLists::relayReservePowerStates()
{
    return {QCoreApplication::translate("Sensor", "Fail"),
            QCoreApplication::translate("Sensor", "Ok"),
            QCoreApplication::translate("Sensor", "Unsupported", "RM")};
}

// Adds a third state, "Absense", to the plain Fail/Ok pair of mainPowerStates. The spelling is the
// translation key, so it must stay as written for existing translations to match.
QStringList SensorOptionLists::relayMainPowerStates()
{
    return {QCoreApplication::translate("Sensor", "Fail"),
            QCoreApplication::translate("Sensor", "Ok"),
            QCoreApplication::translate("Sensor", "Absense")};
}

// Only two entries, so a reported value above 1 has no caption in this list.
QStringList SensorOptionLists::mainPowerStates()
{
    return {QCoreApplication::translate("Sensor", "Fail"),
            QCoreApplication::translate("Sensor", "Ok")};
}

// Position 0 is battery power and position 1 is external power.
QStringList SensorOptionLists::powerSupplies()
{
    return {QCoreApplication::translate("Sensor", "Power battery"),
            QCoreApplication::translate("Sensor", "Power external")};
}

QStringList SensorOptionLists::ledModes()
{
    return {QCoreApplication::translate("Sensor", "Auto", "led mode"),
            QCoreApplication::translate("Sensor", "Always on", "led mode"),
            QCoreApplication::translate("Sensor", "Always off", "led mode")};
}

// The two entries use different disambiguations ("dip" and "dip state"), so each is translated on
// its own.
QStringList SensorOptionLists::fireStates()
{
    return {QCoreApplication::translate("Sensor", "Normal", "dip"),
            QCoreApplication::translate("Sensor", "Fire", "dip state")};
}

QStringList SensorOptionLists::buttonStates()
{
    return {QCoreApplication::translate("Sensor", "Not pressed"),
            QCoreApplication::translate("Sensor", "Pressed")};
}

// Position 3 combines positions 1 and 2 (high and low events).
QStringList SensorOptionLists::temperatureEventModes()
{
    return {QCoreApplication::translate("Sensor", "No temp events"),
            QCoreApplication::translate("Sensor", "High temp event"),
            QCoreApplication::translate("Sensor", "Low temp event"),
            QCoreApplication::translate("Sensor", "High low temp event")};
}

// "No errors" comes last, at position 5. In smokeChamberErrors it comes first, at position 0, so
// the two lists must not be read with the same index rule.
QStringList SensorOptionLists::thermistorErrors()
{
    return {QCoreApplication::translate("Sensor", "Temperature measurement timeout"),
            QCoreApplication::translate("Sensor", "Low resistance thermistor"),
            QCoreApplication::translate("Sensor", "High resistance thermistor"),
            QCoreApplication::translate("Sensor", "High reference resistor resistance"),
            QCoreApplication::translate("Sensor", "Low reference resistor resistance"),
            QCoreApplication::translate("Sensor", "No errors")};
}

// Ten entries in two halves. Positions 0 to 4 are the differential variants, and positions 5 to 9
// are the same classes without "diff". Position p and position p+5 therefore share a class: for
// example, 1 is "A2R" and 6 is "A2".
QStringList SensorOptionLists::fireClasses()
{
    return {QCoreApplication::translate("Sensor", "A1R (60˚С, diff)", "IP"),
            QCoreApplication::translate("Sensor", "A2R (65˚С, diff)", "IP"),
            QCoreApplication::translate("Sensor", "A3R (70˚С, diff)", "IP"),
            QCoreApplication::translate("Sensor", "BR (80˚С, diff)", "IP"),
            QCoreApplication::translate("Sensor", "HR (Custom, diff)", "IP"),
            QCoreApplication::translate("Sensor", "A1 (60˚С)", "IP"),
            QCoreApplication::translate("Sensor", "A2 (65˚С)", "IP"),
            QCoreApplication::translate("Sensor", "A3 (70˚С)", "IP"),
            QCoreApplication::translate("Sensor", "B (80˚С)", "IP"),
            QCoreApplication::translate("Sensor", "H (Custom)", "IP")};
}

// Eleven entries, with position 0 meaning no error, so reported codes 1 to 10 name the chamber
// faults.
QStringList SensorOptionLists::smokeChamberErrors()
{
    return {
        QCoreApplication::translate("Sensor", "No errors"),
        QCoreApplication::translate("Sensor", "IR LED current is out of range"),
        QCoreApplication::translate("Sensor", "Backlight current mismatch"),
        QCoreApplication::translate("Sensor", "IR LED current and backlight current mismatch"),
        QCoreApplication::translate("Sensor", "Smoke chamber illuminance is out of range"),
        QCoreApplication::translate("Sensor", "Smoke chamber illuminance is difference error"),
        QCoreApplication::translate("Sensor", "Average illuminance exceeded threshold"),
        QCoreApplication::translate("Sensor", "Critical illuminance exceeded threshold"),
        QCoreApplication::translate("Sensor", "Invalid ambient temperature"),
        QCoreApplication::translate("Sensor", "Invalid calibration for smoke density calculation"),
        QCoreApplication::translate("Sensor", "ADC capture failure")};
}

// Position 0 is the 10-second detection time and position 1 is the 5-second time.
QStringList SensorOptionLists::flameDetectionTimes()
{
    return {QCoreApplication::translate("Sensor", "Detection time from 10 seconds"),
            QCoreApplication::translate("Sensor", "Detection time from 5 seconds")};
}

// Position 0 is 25 m and position 1 is 12 m. These strings are translated like the others, so the
// units can be localised.
QStringList SensorOptionLists::flameDetectionRanges()
{
    return {QCoreApplication::translate("Sensor", "25m"),
            QCoreApplication::translate("Sensor", "12m")};
}

// Used by the infrared sensitivity row. That row writes SensitivityCodes.at(position), so position
// 0 ("Max.") is stored as code 1 and position 3 ("Min.") as code 4.
QStringList SensorOptionLists::infraredSensitivities()
{
    return {QCoreApplication::translate("Sensor", "Max.", "IK"),
            QCoreApplication::translate("Sensor", "High", "IK"),
            QCoreApplication::translate("Sensor", "Low", "IK"),
            QCoreApplication::translate("Sensor", "Min.", "IK")};
}

// Indexed directly by status byte 2 in ikGroup, so status values 0 to 3 read Disabled, OK, Alarm
// and Fail.
QStringList SensorOptionLists::infraredStates()
{
    return {QCoreApplication::translate("Sensor", "Disabled", "ik_sensor"),
            QCoreApplication::translate("Sensor", "OK", "ik_sensor"),
            QCoreApplication::translate("Sensor", "Alarm", "ik_sensor"),
            QCoreApplication::translate("Sensor", "Fail", "ik_sensor")};
}

// Used by the PIR zone sensitivity rows. Unlike infraredSensitivities, these entries have no
// disambiguation, so they share translations with any other untagged "Max", "High", "Low" or
// "Min".
QStringList SensorOptionLists::zoneSensitivities()
{
    return {
        QCoreApplication::translate("Sensor", "Max"), QCoreApplication::translate("Sensor", "High"),
        QCoreApplication::translate("Sensor", "Low"), QCoreApplication::translate("Sensor", "Min")};
}

// Position 1 is the first reed switch closed, position 2 is the second, and position 3 is both, so
// the value 3 combines 1 and 2.
QStringList SensorOptionLists::magnetStates()
{
    return {QCoreApplication::translate("Sensor", "No magnet"),
            QCoreApplication::translate("Sensor", "1 gercon is closed", "smkState"),
            QCoreApplication::translate("Sensor", "2 gercon is closed", "smkState"),
            QCoreApplication::translate("Sensor", "1 and 2 gercon are closed", "smkState")};
}

QStringList SensorOptionLists::magnetModes()
{
    return {QCoreApplication::translate("Sensor", "Dry reed"),
            QCoreApplication::translate("Sensor", "ext"),
            QCoreApplication::translate("Sensor", "Dry reed & ext")};
}

// Drops the middle "ext" entry of magnetModes. "Dry reed & ext" therefore sits at position 1 here,
// but at position 2 there.
QStringList SensorOptionLists::magnetModesWithoutExt()
{
    return {QCoreApplication::translate("Sensor", "Dry reed"),
            QCoreApplication::translate("Sensor", "Dry reed & ext")};
}

// Eight entries, so a selector position from 0 to 7 covers them all.
QStringList SensorOptionLists::maximumAccelerations()
{
    return {QCoreApplication::translate("Sensor", "50 mg"),
            QCoreApplication::translate("Sensor", "100 mg"),
            QCoreApplication::translate("Sensor", "150 mg"),
            QCoreApplication::translate("Sensor", "200 mg"),
            QCoreApplication::translate("Sensor", "250 mg"),
            QCoreApplication::translate("Sensor", "300 mg"),
            QCoreApplication::translate("Sensor", "450 mg"),
            QCoreApplication::translate("Sensor", "500 mg")};
}

// Eight entries, matching the length of maximumAccelerations.
QStringList SensorOptionLists::maximumAngles()
{
    return {
        QCoreApplication::translate("Sensor", "3°"),  QCoreApplication::translate("Sensor", "5°"),
        QCoreApplication::translate("Sensor", "10°"), QCoreApplication::translate("Sensor", "15°"),
        QCoreApplication::translate("Sensor", "20°"), QCoreApplication::translate("Sensor", "25°"),
        QCoreApplication::translate("Sensor", "30°"), QCoreApplication::translate("Sensor", "45°")};
}

// Three entries, matching the 0 to 2 range that ost24Group's brightness setter accepts.
QStringList SensorOptionLists::brightnesses()
{
    return {QCoreApplication::translate("Sensor", "Min", "brightness"),
            QCoreApplication::translate("Sensor", "Medium", "brightness"),
            QCoreApplication::translate("Sensor", "Max", "brightness")};
}

QStringList SensorOptionLists::keypadSilentAlarmModes()
{
    return {QCoreApplication::translate("Sensor", "Double click"),
            QCoreApplication::translate("Sensor", "One click")};
}

// Two entries. Position 0 holds both the 3-second hold and the single press in one caption.
QStringList SensorOptionLists::keyFobSilentAlarmModes()
{
    return {QCoreApplication::translate("Sensor", "Hold 3 sec press 1 time"),
            QCoreApplication::translate("Sensor", "Hold 10 sec")};
}
