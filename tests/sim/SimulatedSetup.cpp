/*
 * Builds the simulated communicator that a test talks to: a bus, a device with a serial unique to
 * this process, and a communicator on both. The communicator is filled with a large configuration
 * before a firmware simulation is attached and the device is plugged in. fillLargeConfiguration
 * first stores the firmware information record. It then stores a seeded settings block for every
 * id of every LargeConfiguration entry and lets the other simulation helpers add their records.
 * The destructor unplugs the device and tears the parts down in the reverse order of their
 * creation.
 */
#include "sim/SimulatedSetup.h"

#include "sim/SimComms.h"
#include "sim/SimDeviceSettings.h"
#include "sim/SimDirections.h"
#include "sim/SimJournal.h"
#include "sim/SimKeys.h"
#include "sim/SimUsers.h"

#include <QCoreApplication>

namespace {
// Writes the low `size` bytes of value little-endian from offset `at`: for 0x0201 with size 2 it
// puts 0x01 at `at` and 0x02 at `at + 1`. The caller keeps `at + size` within the array.
void putWord(QByteArray &bytes, int at, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

struct BlockSet
{
    quint8 readOperation;
    int size;
    int count;
};

// Read answers of the settings blocks the full read streams, with how many of each. The
// radio part (partitions, devices, loop, outputs) is added by SimRadioConfiguration::install.
const BlockSet LargeConfiguration[] = {
    {0x28, 256, 1},   // beeper
    {0x29, 256, 1},   // front-panel LEDs
    {0x2A, 256, 1},   // object
    {0x2B, 256, 1},   // device
    {0x2C, 256, 1},   // radio channel
    {0x2E, 1024, 1},  // GSM
    {0x3D, 1024, 1},  // Ethernet
    {0x3E, 256, 1},   // debug
    {0x33, 256, 1},   // card-reader indication
    {0x25, 512, 17},  // partitions
    {0x24, 512, 100}, // radio devices
    {0x2D, 256, 1},   // wired loop
    {0x26, 1024, 2},  // local outputs
    {0x2F, 512, 8},   // users (keys: SimKeys)
};
} // namespace

SimulatedSetup::SimulatedSetup(bool plugged)
    : m_bus(std::make_unique<SimBus>()),
      m_device(std::make_unique<SimDevice>(serial(), QStringLiteral("Korvel-GSM R"))),
      m_communicator(std::make_unique<SimCommunicator>(m_bus.get(), m_device.get()))
{
    // The credentials and records go in before the firmware simulation is made from the
    // communicator, and plugging comes last, so the bus sees the device only with its
    // configuration complete.
    m_communicator->setCredentials(QString::fromLatin1(Login), QString::fromLatin1(Password), 0, 2);
    fillLargeConfiguration(*m_communicator);
    m_firmware = std::make_unique<SimFirmware>(*m_communicator);
    if (plugged)
        plug();
}

SimulatedSetup::~SimulatedSetup()
{
    // Only a plugged device is unplugged. The parts then go in reverse order: the firmware refers
    // to the communicator, and the communicator was given raw pointers to the device and the bus,
    // so each goes before what it points at.
    if (m_device->isPlugged())
        m_bus->unplug(m_device.get());
    m_firmware.reset();
    m_communicator.reset();
    m_device.reset();
    m_bus.reset();
}

QString SimulatedSetup::serial()
{
    // The process id as eight upper-case hex digits after a fixed prefix keeps serials apart
    // between processes: pid 255 gives "8001000000FF".
    return QStringLiteral("8001%1")
        .arg(QCoreApplication::applicationPid(), 8, 16, QLatin1Char('0'))
        .toUpper();
}

void SimulatedSetup::plug()
{
    m_bus->plug(m_device.get());
}

void SimulatedSetup::unplug()
{
    m_bus->unplug(m_device.get());
}

QByteArray SimulatedSetup::firmwareInfo()
{
    // A zero-filled record of 88 bytes. The description sits at offset 0 and the numeric fields
    // are little-endian at fixed offsets; every byte not written stays zero.
    QByteArray info(88, '\0');
    const QByteArray description = "Korvel-GSM R main board";
    info.replace(0, description.size(), description);
    putWord(info, 58, 8, 2);      // device type
    putWord(info, 60, 0x0201, 2); // hardware version
    putWord(info, 62, 0x0104, 2); // firmware 1.4
    info[72] = 1;                 // modification
    info[74] = 0;                 // execution
    return info;
}

void SimulatedSetup::fillLargeConfiguration(SimCommunicator &communicator)
{
    communicator.setRecord(0x34, 16, firmwareInfo());
    // One seed runs across all blocks, so each of the 137 seeded blocks gets contents of its own,
    // seeds 1 to 137. They are 9 single blocks, 17 partitions, 100 radio devices, 1 loop, 2
    // outputs and 8 users. Ids count from 0 within each read operation.
    int seed = 1;
    for (const BlockSet &set : LargeConfiguration) {
        for (int id = 0; id < set.count; ++id)
            communicator.setRecord(set.readOperation, quint16(id),
                                   SimCommunicator::makeBlock(set.size, seed++));
    }
    // These helpers run after the seeded blocks are stored, so whatever they store is written
    // later than those blocks.
    SimUsers::install(communicator);
    SimKeys::install(communicator);
    SimComms::install(communicator);
    SimDirections::install(communicator);
    SimDeviceSettings::install(communicator);
    SimJournal::install(communicator);
}
