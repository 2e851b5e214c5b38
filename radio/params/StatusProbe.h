#pragma once

class Sensor;
class SensorProperty;

// Tells the values a device's status record gives from those its settings give. A device
// read from a file has no status: a value taken from it is no reading and must not be shown
// as one (an alarm, 0 V, 0 dBm).
namespace StatusProbe {

// True when the read-only node's value changes with the status record: the value is tried
// over a few filled status records and the device's own record is put back.
bool readsStatus(Sensor &device, const SensorProperty &node);

} // namespace StatusProbe
