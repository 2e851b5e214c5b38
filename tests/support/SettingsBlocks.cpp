/*
 * Maps each settings page's class name to the block that page reads and writes, and gives the
 * bytes the simulated device would hold after a write. pageBlocks builds the whole table again on
 * each call. A test looks a page up by its class name, uses read and write as the operations, and
 * uses size and count for the records. It then passes the entry's cleared ranges to cleared to
 * predict what a write leaves.
 */
#include "support/SettingsBlocks.h"

#include "link/ProtocolTypes.h"
#include "pages/comms/EthernetSettings.h"
#include "pages/comms/GSMSettings.h"
#include "pages/comms/WirelessSettings.h"
#include "pages/settings/BeeperSettings.h"
#include "pages/settings/DebugSettings.h"
#include "pages/settings/DeviceSettings.h"
#include "pages/settings/IButtonConfig.h"
#include "pages/settings/LedsSettings.h"
#include "pages/settings/ObjectSettings.h"
#include "pages/settings/OutputGroupsSettings.h"
#include "sim/SimCommunicator.h"

QHash<QString, PageBlock> SettingsBlocks::pageBlocks()
{
    // The date-and-time page and the device page edit the same block through the same operations,
    // so both entries share these ranges.
    const QVector<Cleared> device = {{36, 40, 0}, {79, 21, 0}};
    // OutputGroupsSettingsWidget is the only entry with more than one record (16) and with no
    // reserved ranges; the Ethernet and GSM blocks are 1024 bytes and all the others 256.
    return {
        {"ObjectSettingsWidget",
         {_MenuConfigReadObject,
          _MenuConfigWriteObject,
          256,
          {{68, 4, 0}, {144, 4, 0}},
          1,
          ObjectSettings::recordFields}},
        {"DateTimeSettingsWidget",
         {_MenuConfigReadDevice, _MenuConfigWriteDevice, 256, device, 1,
          DeviceSettings::recordFields}},
        {"DeviceSettingsWidget",
         {_MenuConfigReadDevice, _MenuConfigWriteDevice, 256, device, 1,
          DeviceSettings::recordFields}},
        {"LedsSettingsWidget",
         {_MenuConfigReadLeds,
          _MenuConfigWriteLeds,
          256,
          {{0, 24, 0},
           {25, 1, 0},
           {27, 1, 0},
           {29, 1, 0},
           {31, 1, 0},
           {33, 1, 0},
           {38, 9, 0},
           {48, 4, 0}},
          1,
          LedsSettings::recordFields}},
        {"BeeperSettingsWidget",
         {_MenuConfigReadBeeper,
          _MenuConfigWriteBeeper,
          256,
          {{4, 16, 0}, {26, 8, 0}, {36, 2, 0}, {40, 4, 0}},
          1,
          BeeperSettings::recordFields}},
        {"EthernetSettingsWidget",
         {_MenuConfigReadEthernet,
          _MenuConfigWriteEthernet,
          1024,
          {{258, 4, 0}, {264, 4, 0}},
          1,
          EthernetSettings::recordFields}},
        {"WirelessSettingsWidget",
         {_MenuConfigReadWireless,
          _MenuConfigWriteWireless,
          256,
          {{0, 32, 0}, {38, 16, 0}, {54, 1, 0xC1}, {56, 20, 0}},
          1,
          WirelessSettings::recordFields}},
        {"IButtonConfigWidget",
         {_MenuConfigReadIButtonIndication,
          _MenuConfigWriteIButtonIndication,
          256,
          {{5, 1, 0x01}, {8, 4, 0}},
          1,
          IButtonConfig::recordFields}},
        {"GSMSettingsWidget",
         {_MenuConfigReadGSM,
          _MenuConfigWriteGSM,
          1024,
          {{0, 8, 0}, {476, 2, 0}, {480, 1, 0xB7}, {481, 1, 0}, {512, 4, 0}},
          1,
          GSMSettings::recordFields}},
        {"DebugSettingsWidget",
         {_MenuConfigReadDebug,
          _MenuConfigWriteDebug,
          256,
          {{0, 1, 0x01}, {1, 11, 0}},
          1,
          DebugSettings::recordFields}},
        {"OutputGroupsSettingsWidget",
         {_MenuConfigReadOutGroup,
          _MenuConfigWriteOutGroup,
          256,
          {},
          16,
          OutputGroupsSettings::recordFields}},
    };
}

// The block is taken by value, so the caller's array is left as it was.
QByteArray SettingsBlocks::cleared(QByteArray block, const QVector<Cleared> &ranges)
{
    for (const Cleared &range : ranges) {
        // Only the first byte of a range is masked, not zeroed: with kept 0x01 a byte 0x07 becomes
        // 0x01, and kept 0 clears it like the rest. A size of 1 touches that byte alone, and a
        // size of 0 still masks it.
        block[range.offset] = char(quint8(block.at(range.offset)) & range.kept);
        for (int i = 1; i < range.size; ++i)
            block[range.offset + i] = 0;
    }
    // Sealed only after every range is cleared, so the seal is computed over the final bytes.
    return SimCommunicator::sealBlock(block);
}
