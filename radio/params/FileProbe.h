#pragma once

class Sensor;
class SensorProperty;

// Tells the values a configuration file keeps from those it drops. In viewing mode an edit of
// a dropped value would be shown as taken and be gone from the file at once.
namespace FileProbe {

// True when the editable node's value changes as the device's settings go through its file
// element and back: tried over a few filled records; the device's own record is put back.
bool dropsValue(Sensor &device, const SensorProperty &node);

} // namespace FileProbe
