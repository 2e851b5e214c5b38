/*
 * Decides whether a read-only property's value comes from the device's status record. It compares
 * the getter's result with the real record against its results with the record swapped for copies
 * filled with several byte patterns, which keep the serial number and versions, and it restores
 * the real record before returning.
 */
#include "radio/params/StatusProbe.h"

#include "radio/Sensor.h"
#include "radio/params/SensorProperty.h"

#include <cstring>

namespace {

// A status record filled with the byte, keeping what a file does tell: the serial number and
// the versions.
s_SensorIntData filledLike(const s_SensorIntData &own, unsigned char filler)
{
    s_SensorIntData filled;
    std::memset(&filled, filler, sizeof(filled));
    filled.serialNumber = own.serialNumber;
    filled.firmwareMajor = own.firmwareMajor;
    filled.firmwareMinor = own.firmwareMinor;
    filled.hardwareMajor = own.hardwareMajor;
    filled.hardwareMinor = own.hardwareMinor;
    return filled;
}

} // namespace

bool StatusProbe::readsStatus(Sensor &device, const SensorProperty &node)
{
    if (node.editable != 0 || !node.getter || node.kind == SensorProperty::Group ||
        node.kind == SensorProperty::ActionButton)
        return false;
    s_SensorIntData *status = device.statusData();
    const s_SensorIntData own = *status;
    const QVariant shown = node.getter();
    bool changes = false;
    // Several patterns are tried because one fill may by chance give the same value as the real
    // record; the first difference settles it.
    for (unsigned char filler : {0x00, 0xFF, 0x55, 0xAA}) {
        *status = filledLike(own, filler);
        if (node.getter() != shown) {
            changes = true;
            break;
        }
    }
    *status = own;
    return changes;
}
