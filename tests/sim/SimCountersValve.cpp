/*
 * Gives sensors of several types the settings and status contents a counter-and-valve scenario
 * needs, and answers the clock read and four commands that change a sensor's status.
 * adjustSettings and applyStatus fill raw byte fields of a settings or status record by sensor
 * type. handle reads the status held for the sensor through SimRadioStates, changes it according
 * to the command and pushes it back. A valve command changes the status twice: at once to a moving
 * state, and again after MoveMs through a timer.
 */
#include "sim/SimCountersValve.h"

#include "sim/SimCommunicator.h"
#include "sim/SimRadioStates.h"

#include <QDateTime>
#include <QPointer>
#include <QTimer>
#include <cstring>

namespace {
template <typename T> void put(void *record, int offset, T value)
{
    std::memcpy(static_cast<char *>(record) + offset, &value, sizeof(T));
}

// Reads a value at the offset; when the bytes do not reach that far it returns zero, so a 6-byte
// payload read at offset 4 as a 32-bit word gives 0.
template <typename T> T take(const QByteArray &bytes, int offset)
{
    T value{};
    if (offset >= 0 && offset + int(sizeof(T)) <= bytes.size())
        std::memcpy(&value, bytes.constData() + offset, sizeof(T));
    return value;
}

quint8 &statusByte(s_SensorIntData &status, int offset)
{
    return reinterpret_cast<quint8 *>(&status)[offset];
}

constexpr int MoveMs = 400;
constexpr quint8 OpSensorBlock = 0x24;

// Packs a value below 100 into two BCD digits: 59 becomes (5 << 4) | 9 = 0x59.
quint32 bcd(int value)
{
    return quint32((value / 10) << 4 | value % 10);
}

// The device's clock words: BCD year, month and day; hours, minutes and seconds (UTC).
QByteArray clockAnswer(const QDateTime &now)
{
    const QDate date = now.date();
    const QTime time = now.time();
    // Each digit pair takes one byte: year in bits 16–23, month in 8–15, day in 0–7; the words are
    // copied in host byte order.
    const quint32 words[2] = {
        bcd(date.year() % 100) << 16 | bcd(date.month()) << 8 | bcd(date.day()),
        bcd(time.hour()) << 16 | bcd(time.minute()) << 8 | bcd(time.second())};
    return QByteArray(reinterpret_cast<const char *>(words), int(sizeof(words)));
}

// Sets bit id % 8 of byte id / 8: detector 15 sets bit 7 of byte 1.
void setMask(quint8 *mask, int id)
{
    mask[id / 8] |= quint8(1u << (id % 8));
}
} // namespace

void SimCountersValve::adjustSettings(int id, int type, s_SensorSettings &settings)
{
    quint8 *b = settings.privateSettings.raw;
    switch (type) {
    case 13:
        put<quint32>(b, 0, 10);
        put<quint32>(b, 4, 1);
        // The pulse price stays 0: the configuration file does not carry it.
        b[12] = id == HighFrequencyCounterId ? 3 : 2;
        b[13] = 0; // relay contact
        b[14] = 1; // NAMUR
        b[16] = 2; // 3000 pulses per hour
        if (id == HighFrequencyCounterId)
            put<quint32>(b, 0, 0), put<quint32>(b, 4, 0);
        break;
    case 19:
        put<float>(b, 0, 10.0f);
        break;
    case 5:
        settings.firmwareMinor = id == SmokeOldId ? 28 : 29;
        b[0] = 1; // case-open check on
        break;
    case 66: {
        std::memset(b, 0, 16);
        // The leak detectors of the list.
        for (int detector : {3, 15, 22})
            setMask(b, detector);
        put<quint16>(b, 16, 180); // 03:00
        b[18] = 15;
        put<quint32>(b, 20, 10);
        b[24] = 2;
        b[25] = 1;
        b[26] = 1;
        put<quint64>(b, 32, 1234567);
        put<quint64>(b, 40, 7654321);
        break;
    }
    default:
        break;
    }
}

void SimCountersValve::applyStatus(int id, int type, s_SensorIntData &status)
{
    switch (type) {
    case 13:
        if (id == HighFrequencyCounterId) {
            put<quint32>(&status, 32, 250);
        } else {
            put<quint64>(&status, 0, 123450);
            put<quint64>(&status, 8, 1001);
            put<quint32>(&status, 24, 12345);
            put<quint32>(&status, 28, 1001);
            statusByte(status, 37) = 3;
        }
        break;
    case 19:
        put<quint32>(&status, 8, 4321);
        break;
    case 56:
        put<quint64>(&status, 0, 19043017);
        put<quint32>(&status, 12, 52750);
        break;
    case 5:
        status.firmwareMinor = id == SmokeOldId ? 28 : 29;
        break;
    case 51:
        status.hierarchy = 0x31; // a repeater of its own in the network
        break;
    case 66:
        put<quint64>(&status, 0, 1005);
        put<quint64>(&status, 8, 27350);
        statusByte(status, 24) = 5;
        statusByte(status, 25) = 4; // a broken meter line
        statusByte(status, 26) = 2; // leak on line 1
        statusByte(status, 27) = 1;
        statusByte(status, 28) = 2;
        statusByte(status, 29) = 1;
        put<quint16>(&status, 30, 3900);
        statusByte(status, 32) = 3;
        put<quint16>(&status, 92, 12100);
        break;
    default:
        break;
    }
}

// Returns false for operations left to the communicator; otherwise it answers or changes the held
// status itself and returns true.
bool SimCountersValve::handle(SimCommunicator &device, quint8 operation, quint16 id,
                              const QByteArray &payload)
{
    if (operation == 0x10) {
        // The device settings, where installed, keep the clock as the user last set it.
        const QByteArray held = device.record(0x10, 0);
        device.send(SimCommunicator::message(
            0x10, id, held.isEmpty() ? clockAnswer(QDateTime::currentDateTimeUtc()) : held));
        return true;
    }
    if (operation != 0xD7 && operation != 0xD8 && operation != 0xD9 && operation != 0x53)
        return false;
    // The status is read again for each command, so each one builds on the last pushed state.
    s_SensorIntData status = SimRadioStates::heldStatus(device, id);
    switch (operation) {
    case 0xD7:
        for (int k = 0; k < 3; ++k)
            put<quint32>(&status, 24 + 4 * k, take<quint32>(payload, 4 * k));
        break;
    case 0xD8: {
        // The meters count impulses; the status holds litres, by the weight of the settings.
        const quint64 litresPerImpulse = take<quint32>(device.record(OpSensorBlock, id), 140);
        for (int k = 0; k < 2; ++k)
            put<quint64>(&status, 8 * k, take<quint32>(payload, 4 * k) * litresPerImpulse);
        break;
    }
    case 0x53: {
        const quint16 target = take<quint16>(payload, 0);
        quint32 hierarchy = 0;
        // The hierarchy of the sensor named by the payload is copied; targets 254 and above leave
        // it 0.
        if (target < 254)
            hierarchy = SimRadioStates::heldStatus(device, target).hierarchy;
        status.hierarchy = hierarchy;
        break;
    }
    default: {
        const quint8 kind = take<quint8>(payload, 0);
        const quint8 item = take<quint8>(payload, 1);
        if (kind == 0 && item < 2) {
            const bool open = take<quint8>(payload, 2) != 0;
            // Byte 28 or 29 shows the moving state at once: 4 while opening, 3 while closing.
            statusByte(status, 28 + item) = open ? 4 : 3;
            QPointer<SimCommunicator> alive(&device);
            // The timer has the communicator as its context and the pointer is checked too; the
            // status is read again when it fires, so changes made meanwhile are kept and only the
            // valve byte moves to 2 for open or 1 for closed.
            QTimer::singleShot(MoveMs, &device, [alive, id, item, open] {
                if (!alive)
                    return;
                s_SensorIntData moved = SimRadioStates::heldStatus(*alive, id);
                statusByte(moved, 28 + item) = open ? 2 : 1;
                SimRadioStates::pushStatus(*alive, id, moved);
            });
        } else if (kind == 1) {
            for (int line : {26, 27})
                if (statusByte(status, line) == 2)
                    statusByte(status, line) = 1;
        } else if (kind == 2 || kind == 3) {
            statusByte(status, 34) = kind == 2 ? 1 : 0;
        } else if (kind == 4 && item >= 1 && item <= 6) {
            const int at = 23 + item; // 24, 25 meters; 26, 27 lines; 28, 29 valves
            quint8 &state = statusByte(status, at);
            // Items 1 and 2 swap between 6 and 5 (anything but 6 becomes 6), items 3 and 4 between
            // 0 and 1, items 5 and 6 between 9 and 1; item 3, for example, toggles byte 26.
            if (item <= 2)
                state = state == 6 ? 5 : 6;
            else if (item <= 4)
                state = state == 0 ? 1 : 0;
            else
                state = state == 9 ? 1 : 9;
        }
        break;
    }
    }
    // Every handled status command ends with a push, even when its payload matched no case and the
    // status is unchanged.
    SimRadioStates::pushStatus(device, id, status);
    return true;
}
