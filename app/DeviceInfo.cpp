/*
 * Fills the device description either after a login or from a viewed file; both paths mask the
 * versions to 16 bits, set the shared limits and then choose the sensor limit. It also reads the
 * device type from the stored firmware bytes and lists the set bits of a 128-bit mask.
 */
#include "app/DeviceInfo.h"

#include <cstring>

void DeviceInfo::setCommonLimits()
{
    m_partitionCount = 17;
    m_directionCount = 10;
    m_radioChannelCount = 10;
    m_maxKeys = 64;
    m_maxUsers = 64;
    m_hasEthernet = true;
}

void DeviceInfo::init(int /*execution*/, int modification, int hardwareVersion, int version)
{
    m_execution = 0;
    m_modification = modification;
    // Only the low 16 bits are kept: 0x12345 becomes 0x2345.
    m_hardwareVersion = hardwareVersion & 0xFFFF;
    m_version = version & 0xFFFF;
    setCommonLimits();
    m_maxSensors = 100;
}

void DeviceInfo::initForExecution(int execution, int modification, int hardwareVersion, int version)
{
    m_execution = execution;
    m_modification = modification;
    m_hardwareVersion = hardwareVersion & 0xFFFF;
    m_version = version & 0xFFFF;
    // An unknown execution keeps the limits there are; with none yet, the pages would show
    // the file's lists empty and a save would write them back so.
    if ((execution < 0 || execution > 2) && m_partitionCount > 0)
        return;
    setCommonLimits();
    // Execution 2 gets 50 and 0 or 1 get 100; an unknown execution with no limits yet also gets
    // 100, while m_execution keeps the unknown value.
    m_maxSensors = execution == 2 ? 50 : 100;
}

void DeviceInfo::setFirmwareInfo(const void *info)
{
    // Copies exactly FirmwareInfoSize bytes, so info must point to at least 88.
    std::memcpy(m_firmwareInfo.data(), info, m_firmwareInfo.size());
}

int DeviceInfo::deviceType() const
{
    // Low byte first: bytes 0x34, 0x12 give 0x1234.
    return m_firmwareInfo[58] | (m_firmwareInfo[59] << 8);
}

QList<int> DeviceInfo::partitionIndices() const
{
    QList<int> indices;
    for (int i = 0; i < m_partitionCount; ++i)
        indices.append(i);
    return indices;
}

bool DeviceInfo::isPartitionTaken(quint16 state)
{
    return state == 6 || state == 16 || state == 21 || state == 24 || state == 25;
}

QList<int> bitNumbers(quint64 low, quint64 high)
{
    QList<int> numbers;
    for (int bit = 0; bit < 128; ++bit) {
        // Bit 70 is read from high, as its bit 6.
        const quint64 half = bit < 64 ? low : high;
        if (half & (quint64(1) << (bit % 64)))
            numbers.append(bit);
    }
    return numbers;
}
