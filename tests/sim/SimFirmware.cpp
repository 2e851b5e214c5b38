/*
 * Simulates the communicator's firmware side by installing an extra handler on SimCommunicator
 * that takes erase, write, install and stop operations and answers with erase results and 0xC3
 * status reports. It also seeds and rewrites the 88-byte version records that the device returns
 * for readout 0x34. Written images, erases, installs and radio updates are kept in hashes for
 * tests to inspect. Main-part installs bump the version of the readout record chosen by
 * readIdOfInstall, either at once or when finishInstall runs. Radio-device updates (id 9) run on
 * single-shot timers that a stop can cut short, and the destructor clears the handler so no
 * callback outlives this object.
 */
#include "sim/SimFirmware.h"

#include "sim/DmiaWriter.h"
#include "sim/SimCommunicator.h"
#include "sim/SimRadioStates.h"

#include <QDir>
#include <QTimer>
#include <QtEndian>

namespace {
constexpr quint8 OpReadFwHeader = 0x34;
constexpr quint8 OpWrite = 0xBF;
constexpr quint8 OpUpdate = 0xC0;
constexpr quint8 OpStop = 0xC1;
constexpr quint8 OpErase = 0xC2;
constexpr quint8 OpStatus = 0xC3;
constexpr int FwInfoSize = 88;

// Writes value little-endian into `size` bytes starting at `at`, so the array must already be long
// enough; 0x0104 with size 2 gives bytes 0x04, 0x01.
void putWord(QByteArray &bytes, int at, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

// Reads a little-endian 16-bit word, or 0 when the array ends before at + 2, so short payloads
// yield 0 instead of reading past the end.
quint16 wordAt(const QByteArray &bytes, int at)
{
    return bytes.size() >= at + 2 ? qFromLittleEndian<quint16>(bytes.constData() + at) : 0;
}

// Readout identifier of the part an install command puts in place.
quint16 readIdOfInstall(quint16 updateId)
{
    // Maps an install's update identifier to the readout record it bumps: 4 gives 15, 6 gives 16,
    // 8 gives 17, and any other identifier gives 23.
    switch (updateId) {
    case 4:
        return 15;
    case 6:
        return 16;
    case 8:
        return 17;
    default:
        return 23;
    }
}
} // namespace

SimFirmware::SimFirmware(SimCommunicator &communicator, QObject *parent)
    : QObject(parent), m_communicator(communicator)
{
    // Records 15, 17 and 23 get working versions (0x0104, 0x0203, 0x0101), while 14 and 11 start
    // at 0x0100 build 1.
    communicator.setRecord(OpReadFwHeader, 15, partInfo(CoreType, Hardware, CoreVersion, 310));
    communicator.setRecord(OpReadFwHeader, 17, partInfo(RadioType, Hardware, 0x0203, 41));
    communicator.setRecord(OpReadFwHeader, 23, partInfo(0, Hardware, 0x0101, 7));
    communicator.setRecord(OpReadFwHeader, 14, partInfo(CoreType, Hardware, 0x0100, 1));
    communicator.setRecord(OpReadFwHeader, 11, partInfo(RadioType, Hardware, 0x0100, 1));
    // The main board record the login reads doubles as the bootloader's.
    QByteArray board = communicator.record(OpReadFwHeader, 16);
    // Record 16 is patched only when it already holds a full 88-byte record; its type and hardware
    // change, and its version, build and dates stay as they were.
    if (board.size() == FwInfoSize) {
        board.replace(0, 4, "DMIA");
        putWord(board, 58, BootloaderType, 2);
        putWord(board, 60, Hardware, 2);
        communicator.setRecord(OpReadFwHeader, 16, board);
    }
    // The lambda captures this, which is why the destructor must reset the handler.
    communicator.setExtraHandler([this](quint8 operation, quint16 id, const QByteArray &payload) {
        return handle(operation, id, payload);
    });
}

SimFirmware::~SimFirmware()
{
    m_communicator.setExtraHandler(nullptr);
}

QByteArray SimFirmware::partInfo(quint16 deviceType, quint16 hardware, quint16 version,
                                 quint16 build, quint32 buildTime)
{
    // Layout, little-endian: magic at 0, date text at 28, time text at 42, type at 58, hardware at
    // 60, version at 62, build at 64, 32-bit build time at 68; every other byte stays zero.
    QByteArray info(FwInfoSize, '\0');
    info.replace(0, 4, "DMIA");
    const QByteArray date = "Jan  5 2026";
    const QByteArray time = "10:20:30";
    info.replace(28, date.size(), date);
    info.replace(42, time.size(), time);
    putWord(info, 58, deviceType, 2);
    putWord(info, 60, hardware, 2);
    putWord(info, 62, version, 2);
    putWord(info, 64, build, 2);
    putWord(info, 68, buildTime, 4);
    return info;
}

QStringList SimFirmware::writeFittingContainers(const QString &folder)
{
    QDir().mkpath(folder);
    DmiaWriter core;
    core.deviceType = CoreType;
    core.hardwareVersion = Hardware;
    core.firmwareVersion = 0x0105;
    core.blocks = DmiaWriter::image(0x08000000, 16 * 1024, 64, 1);
    core.wideAddresses = true;
    // The bootloader starts as a copy of core, so it shares core's hardware, version and wide
    // addresses and differs only in type and image.
    DmiaWriter bootloader = core;
    bootloader.deviceType = BootloaderType;
    bootloader.blocks = DmiaWriter::image(0x08000000, 8 * 1024, 64, 2);
    DmiaWriter radio;
    radio.deviceType = RadioDeviceType;
    radio.hardwareVersion = RadioDeviceHardware;
    radio.firmwareVersion = 0x0115;
    radio.deviceLine = QStringLiteral("Device: Tarvo-T24, HW: 1.2");
    radio.blocks = DmiaWriter::image(0x2000, 4 * 1024, 48, 3);
    // Returns whatever DmiaWriter::write gives for each of the three files, in core, bootloader,
    // radio order.
    return {
        DmiaWriter::write(folder + QStringLiteral("/core.dmia"), {core.container()}),
        DmiaWriter::write(folder + QStringLiteral("/bootloader.DMIA"), {bootloader.container()}),
        DmiaWriter::write(folder + QStringLiteral("/vibration.dmia"), {radio.container()})};
}

bool SimFirmware::handle(quint8 operation, quint16 id, const QByteArray &payload)
{
    // Returns false for any other operation, including 0x34 and 0xC3, which this handler leaves
    // alone.
    switch (operation) {
    case OpErase:
        erase(id);
        return true;
    case OpWrite:
        write(id, payload);
        return true;
    case OpUpdate:
        install(id, payload);
        return true;
    case OpStop:
        m_stopped = true;
        return true;
    default:
        return false;
    }
}

void SimFirmware::erase(quint16 id)
{
    // Erasing drops any image written earlier for that id and answers with the set code, 0 unless
    // setEraseCode changed it.
    ++m_erases[id];
    m_written.remove(id);
    QByteArray code(2, '\0');
    putWord(code, 0, m_eraseCode, 2);
    m_communicator.send(SimCommunicator::message(OpErase, id, code));
}

// Radio-device firmware (identifier 3) is kept with its header, which the device then reports
// as identifier 13.
void SimFirmware::write(quint16 id, const QByteArray &payload)
{
    // Each write replaces the stored image. For radio firmware with at least 24 bytes, type,
    // hardware and version come from words at 0, 2 and 4, and the build time from the 32-bit value
    // at 18, with the build fixed at 1.
    m_written[id] = payload;
    if (id != 3 || payload.size() < 24 || m_keepsHeldFirmware)
        return;
    m_communicator.setRecord(OpReadFwHeader, 13,
                             partInfo(wordAt(payload, 0), wordAt(payload, 2), wordAt(payload, 4), 1,
                                      qFromLittleEndian<quint32>(payload.constData() + 18)));
}

void SimFirmware::install(quint16 id, const QByteArray &payload)
{
    ++m_installs[id];
    // Clearing the stop flag here keeps a stop from an earlier run from cancelling this update's
    // timer steps.
    m_stopped = false;
    if (id == 9) {
        ++m_radioUpdates[wordAt(payload, 0)];
        updateRadioDevice(wordAt(payload, 0));
        return;
    }
    // The payload is captured by value so a held install still sees it after the caller's array is
    // gone; every report carries device 255, with start (1), then failure (3) or 100 % done (4).
    const auto end = [this, id, payload] {
        report(1, 0, 255);
        if (m_installFails) {
            report(3, 0, 255);
            return;
        }
        // Install 0x16 carries its own target version in the third payload word, which overrides
        // the +1 rule for readout 23.
        if (id == 0x16 && payload.size() >= 6)
            m_nextVersions[23] = wordAt(payload, 4);
        bumpVersion(readIdOfInstall(id));
        report(4, 100, 255);
    };
    // A second slow install replaces the held one, so only the latest runs at finishInstall.
    if (m_installTakesTime)
        m_heldInstall = end;
    else
        end();
}

void SimFirmware::finishInstall()
{
    // The held install is moved out and cleared before it runs, so a repeated finishInstall does
    // nothing.
    const std::function<void()> end = std::move(m_heldInstall);
    m_heldInstall = nullptr;
    if (end)
        end();
}

void SimFirmware::bumpVersion(quint16 readId)
{
    QByteArray info = m_communicator.record(OpReadFwHeader, readId);
    if (info.size() != FwInfoSize)
        return;
    // Without a preset version the word at 62 goes up by one, e.g. 0x0104 becomes 0x0105; preset
    // versions stay in the hash, so later installs report the same value again.
    const quint16 next = m_nextVersions.value(readId, quint16(wordAt(info, 62) + 1));
    putWord(info, 62, next, 2);
    m_communicator.setRecord(OpReadFwHeader, readId, info);
}

// The device takes the held firmware over the air in a few steps; a stop ends it.
void SimFirmware::updateRadioDevice(quint16 number)
{
    switch (m_radioRun) {
    case RadioRun::Silent:
        return;
    case RadioRun::FailsUnstarted:
        QTimer::singleShot(20, this, [this, number] { report(3, 0, number); });
        return;
    case RadioRun::OtherVersionUnstarted:
        QTimer::singleShot(20, this, [this, number] { report(0, 100, number); });
        return;
    case RadioRun::Normal:
        break;
    }
    // Normal run: start at once, then 30, 60 and 90 % at 20, 40 and 60 ms, and the final step at
    // 80 ms; every step checks the stop flag first.
    report(1, 0, number);
    for (int step = 1; step <= 4; ++step) {
        QTimer::singleShot(20 * step, this, [this, number, step] {
            if (m_stopped)
                return;
            if (step < 4) {
                report(0, quint16(step * 30), number);
                return;
            }
            const QByteArray held = m_communicator.record(OpReadFwHeader, 13);
            s_SensorIntData status = SimRadioStates::heldStatus(m_communicator, number);
            // The held firmware's version word is split into bytes, so 0x0115 gives major 1 and
            // minor 0x15.
            status.firmwareMajor = quint8(wordAt(held, 62) >> 8);
            status.firmwareMinor = quint8(wordAt(held, 62) & 0xFF);
            SimRadioStates::pushStatus(m_communicator, number, status);
            report(4, 100, number);
            if (m_repeatsFinalReport)
                report(4, 100, number);
        });
    }
}

void SimFirmware::report(quint8 state, quint16 progress, quint16 device)
{
    // Status payload: state at byte 0, progress at 2, device number at 4; bytes 1, 6 and 7 stay
    // zero.
    QByteArray status(8, '\0');
    status[0] = char(state);
    putWord(status, 2, progress, 2);
    putWord(status, 4, device, 2);
    m_communicator.send(SimCommunicator::message(OpStatus, 0, status));
}
