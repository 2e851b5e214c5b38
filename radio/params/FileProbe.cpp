#include "radio/params/FileProbe.h"

#include "radio/Sensor.h"
#include "radio/SensorFileObject.h"
#include "radio/params/SensorProperty.h"

#include <QJsonObject>
#include <cstring>

namespace {

// The device's settings with every value filled with the byte, keeping what says which
// device it is (type, serial number, versions) so that the same rows apply.
s_ExtMemDataSensor filledLike(const s_ExtMemDataSensor &own, unsigned char filler)
{
    s_ExtMemDataSensor filled = own;
    std::memset(&filled.settings.common, filler, sizeof(filled.settings.common));
    std::memset(&filled.settings.privateSettings, filler, sizeof(filled.settings.privateSettings));
    return filled;
}

} // namespace

bool FileProbe::dropsValue(Sensor &device, const SensorProperty &node)
{
    if (node.editable == 0 || !node.getter || node.kind == SensorProperty::Group ||
        node.kind == SensorProperty::ActionButton)
        return false;
    s_ExtMemDataSensor *settings = device.settingsData();
    const s_ExtMemDataSensor own = *settings;
    bool drops = false;
    for (unsigned char filler : {0x00, 0xFF, 0x55, 0xAA}) {
        *settings = filledLike(own, filler);
        const QVariant before = node.getter();
        s_FullSensorData report;
        int id = 0;
        if (!SensorFileObject::reportFromJson(device.toJson().toObject(), report, id))
            continue;
        settings->settings = report.settings;
        if (node.getter() != before) {
            drops = true;
            break;
        }
    }
    *settings = own;
    return drops;
}
