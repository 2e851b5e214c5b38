/*
 * Simulates the communicator's command protocol on top of a SimDevice. Each incoming command is
 * logged, may be held, failed or silenced by test set-ups, is announced through commandReceived,
 * and is then answered by a script, an extra handler or the built-in handlers. Messages are an
 * operation byte, a little-endian 16-bit identifier and a payload. Reads are answered from records
 * keyed by read operation and identifier. Block writes check size, version bytes and CRC before
 * being stored under their read operation, and m_recordOrder keeps first-insertion order for the
 * full read. A reboot unplugs the device from the bus and plugs it back after a downtime.
 */
#include "sim/SimCommunicator.h"

#include "link/Crc.h"
#include "sim/SimBus.h"
#include "sim/SimCountersValve.h"
#include "sim/SimDevice.h"

#include <QTimer>
#include <QtEndian>

#include <utility>

namespace {
constexpr quint8 OpLogin = 0x01;
constexpr quint8 OpLogout = 0x05;
constexpr quint8 OpReadAll = 0x23;
constexpr quint8 OpReadFwHeader = 0x34;
constexpr quint8 OpReadComplete = 0x38;
constexpr quint8 OpReadProgress = 0x39;
constexpr quint8 OpKeepAlive = 0x50;
constexpr quint8 OpReboot = 0xD3;
constexpr quint8 OpError = 0xF0;
constexpr quint16 RebootMagic = 0xABCD;
constexpr int LoginField = 64;
constexpr int FwInfoSize = 88;

// Pairs a block write operation with the read operation that stores and echoes the block.
struct BlockKind
{
    quint8 writeOperation;
    quint8 readOperation;
    int size;
    bool withFileFlag; // 8 more bytes follow the record
};

// Writes of settings blocks and the read answers that echo them.
const BlockKind blockKinds[] = {
    {0x6E, 0x24, 512, false},  {0x7F, 0x24, 512, false}, {0x6F, 0x25, 512, false},
    {0x70, 0x26, 1024, false}, {0x71, 0x27, 256, false}, {0x72, 0x28, 256, false},
    {0x73, 0x29, 256, false},  {0x74, 0x2A, 256, false}, {0x75, 0x2B, 256, false},
    {0x76, 0x2C, 256, false},  {0x77, 0x2D, 256, false}, {0x78, 0x2E, 1024, false},
    {0x79, 0x2F, 512, true},   {0x7A, 0x33, 256, false}, {0x7C, 0x31, 1536, true},
    {0x7E, 0x3D, 1024, false}, {0x80, 0x3E, 256, false},
};

// Returns the first entry with that write operation, or null when the operation is not a block
// write. Two writes can share a read operation (0x6E and 0x7F both map to 0x24), so either one
// overwrites the same record.
const BlockKind *blockKindForWrite(quint8 operation)
{
    for (const BlockKind &kind : blockKinds)
        if (kind.writeOperation == operation)
            return &kind;
    return nullptr;
}

// Every read operation in the block table counts, plus a fixed set of status and report reads.
bool isReadOperation(quint8 operation)
{
    for (const BlockKind &kind : blockKinds)
        if (kind.readOperation == operation)
            return true;
    // Status reads and reports the simulator can hold records for.
    switch (operation) {
    case 0x04:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x0E:
    case 0x0F:
    case 0x10:
    case 0x11:
    case 0x12:
    case 0x13:
    case 0x14:
    case 0x16:
    case 0x17:
    case 0x32:
    case 0x34:
    case 0x41:
    case 0x54:
        return true;
    default:
        return false;
    }
}

// Byte by byte: keeps the optimiser from doubting the array's size.
void putLittleEndian(QByteArray &bytes, int offset, quint32 value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
}

// Cuts the field at the first zero byte; a field with no zero is used whole.
QString fieldText(const QByteArray &field)
{
    const int end = field.indexOf('\0');
    return QString::fromUtf8(end < 0 ? field : field.left(end));
}

// Builds the firmware record stored under identifier 16. Its byte 63, the high byte of version
// 0x0203, is 2, which SimComms reads as its newer status layout.
QByteArray defaultFirmwareInfo()
{
    QByteArray info(FwInfoSize, '\0');
    info.replace(0, 12, "Korvel-GSM R");
    putLittleEndian(info, 58, 40, 2);     // device type
    putLittleEndian(info, 60, 0x0102, 2); // hardware version
    putLittleEndian(info, 62, 0x0203, 2); // firmware version 2.3
    putLittleEndian(info, 68, 1767225600, 4);
    return info;
}
} // namespace

// Every device message reaches onCommand through this handler. The destructor clears the handler
// because the lambda captures this.
SimCommunicator::SimCommunicator(SimBus *bus, SimDevice *device, QObject *parent)
    : QObject(parent), m_bus(bus), m_device(device)
{
    setRecord(OpReadFwHeader, 16, defaultFirmwareInfo());
    m_device->setMessageHandler([this](const QByteArray &command) { onCommand(command); });
}

SimCommunicator::~SimCommunicator()
{
    m_device->setMessageHandler(nullptr);
}

// A key stored for the first time is appended to m_recordOrder. Overwriting an existing key keeps
// its place, so the full read keeps the original order.
void SimCommunicator::setRecord(quint8 readOperation, quint16 id, const QByteArray &record)
{
    const Key key(readOperation, id);
    if (!m_records.contains(key))
        m_recordOrder.append(key);
    m_records.insert(key, record);
}

// A missing key gives an empty array.
QByteArray SimCommunicator::record(quint8 readOperation, quint16 id) const
{
    return m_records.value(Key(readOperation, id));
}

bool SimCommunicator::hasRecord(quint8 readOperation, quint16 id) const
{
    return m_records.contains(Key(readOperation, id));
}

// Keeps only records whose read operation belongs to a block kind, so status records are left out.
QHash<QPair<quint8, quint16>, QByteArray> SimCommunicator::settingsRecords() const
{
    QHash<Key, QByteArray> blocks;
    for (auto it = m_records.constBegin(); it != m_records.constEnd(); ++it)
        for (const BlockKind &kind : blockKinds)
            if (kind.readOperation == it.key().first)
                blocks.insert(it.key(), it.value());
    return blocks;
}

bool SimCommunicator::isBlockWrite(quint8 operation)
{
    return blockKindForWrite(operation) != nullptr;
}

// Removes the key from both the table and the order list, keeping the two in step.
void SimCommunicator::removeRecord(quint8 readOperation, quint16 id)
{
    const Key key(readOperation, id);
    m_records.remove(key);
    m_recordOrder.removeAll(key);
}

// Re-seeds the firmware record after clearing, so firmware reads and SimComms's layout choice
// still find it.
void SimCommunicator::clearRecords()
{
    m_records.clear();
    m_recordOrder.clear();
    setRecord(OpReadFwHeader, 16, defaultFirmwareInfo());
}

// The two bytes before the last four are set to 1 first, so the CRC covers them. The CRC of
// everything before the last four bytes then goes into them little-endian. For 256 bytes, bytes
// 250 and 251 become 1 and the CRC of bytes 0 to 251 fills bytes 252 to 255. handleWrite checks
// exactly these bytes.
QByteArray SimCommunicator::sealBlock(QByteArray block)
{
    const int crcAt = block.size() - 4;
    block[crcAt - 2] = 1;
    block[crcAt - 1] = 1;
    putLittleEndian(block, crcAt, crc32Stm(block.constData(), quint32(crcAt)), 4);
    return block;
}

// Compares only bytes before the six-byte seal, whose version bytes and CRC change with any edit,
// and stops at the shorter array's end.
QList<int> SimCommunicator::differingOffsets(const QByteArray &before, const QByteArray &after)
{
    QList<int> offsets;
    const int sealAt = before.size() - 6;
    for (int i = 0; i < qMin(before.size(), after.size()) && i < sealAt; ++i)
        if (before.at(i) != after.at(i))
            offsets << i;
    return offsets;
}

// Gives deterministic filler that is then sealed. With seed 1, the block starts 32, 43, 54.
QByteArray SimCommunicator::makeBlock(int size, int seed)
{
    QByteArray block(size, '\0');
    for (int i = 0; i < size; ++i)
        block[i] = char((i * 11 + seed * 29 + 3) & 0xFF);
    return sealBlock(block);
}

void SimCommunicator::setCredentials(const QString &login, const QString &password, quint8 userId,
                                     quint8 accessLevel)
{
    m_login = login;
    m_password = password;
    m_userId = userId;
    m_accessLevel = accessLevel;
}

// Inserting replaces any failure still pending for the same operation, count included.
void SimCommunicator::failNext(quint8 operation, quint16 code, int times)
{
    m_failures.insert(operation, qMakePair(code, times));
}

// Stores nth minus one as the number of commands that pass before the failure arms. With nth 3 the
// count goes 2, 1, 0 across two passing commands, and the third is failed. With nth 1 the first
// command fails.
void SimCommunicator::failNth(quint8 operation, quint16 code, int nth)
{
    m_laterFailures.insert(operation, qMakePair(code, nth - 1));
}

// Commands of the operation are held until one of operation until arrives. They are then carried
// out, and when code is non-zero the last of them fails.
void SimCommunicator::failLastBefore(quint8 operation, quint16 code, quint8 until)
{
    m_lastFailure = LastFailure{operation, code, until, {}};
}

// Scripted answers replace all built-in handling for the operation and are sent again for every
// command of it.
void SimCommunicator::script(quint8 operation, const QList<QByteArray> &answers)
{
    m_scripts.insert(operation, answers);
}

void SimCommunicator::send(const QByteArray &message)
{
    m_device->sendMessage(message);
}

// Type 0x50 with identifier 0x1234 gives the bytes 50 34 12, followed by the payload.
QByteArray SimCommunicator::message(quint8 type, quint16 id, const QByteArray &payload)
{
    QByteArray bytes;
    bytes.append(char(type));
    bytes.append(char(id & 0xFF));
    bytes.append(char(id >> 8));
    return bytes + payload;
}

// Payload: the failed operation at byte 0, zero at byte 1, then the code at bytes 2–3 and the
// command's identifier at bytes 4–5, both little-endian.
QByteArray SimCommunicator::errorAnswer(quint8 operation, quint16 code, quint16 id)
{
    QByteArray payload(6, '\0');
    payload[0] = char(operation);
    putLittleEndian(payload, 2, code, 2);
    putLittleEndian(payload, 4, id, 2);
    return message(OpError, 0, payload);
}

// Filters the logged commands by their first byte, in arrival order.
QList<QByteArray> SimCommunicator::commandsOf(quint8 operation) const
{
    QList<QByteArray> matching;
    for (const QByteArray &command : m_commands)
        if (quint8(command.at(0)) == operation)
            matching.append(command);
    return matching;
}

// Holding stops before the replay, so replayed commands are not held again. Passing false keeps
// them from being logged a second time.
void SimCommunicator::answerHeld()
{
    m_holdingAll = false;
    const QList<QByteArray> held = std::exchange(m_heldAll, {});
    for (const QByteArray &command : held)
        onCommand(command, false);
}

// Order of handling: log the command, apply hold-all, apply the last-failure hold, then carry it
// out.
void SimCommunicator::onCommand(const QByteArray &command, bool arrived)
{
    if (arrived)
        m_commands.append(command);
    if (m_holdingAll) {
        m_heldAll.append(command);
        return;
    }
    // While a last-failure hold is armed (until is not negative), commands of the held operation
    // queue up. The until operation first releases them and is then carried out itself.
    if (m_lastFailure.until >= 0 && !command.isEmpty()) {
        const quint8 operation = quint8(command.at(0));
        if (operation == m_lastFailure.operation) {
            m_lastFailure.held.append(command);
            return;
        }
        if (operation == m_lastFailure.until)
            releaseHeld();
    }
    carryOut(command);
}

// The hold is disarmed before the replay so it cannot hold again. The queued commands are then
// carried out in order, and failNext is armed just before the last one so the failure starts with
// that command. An empty queue only disarms the hold.
void SimCommunicator::releaseHeld()
{
    const QList<QByteArray> held = m_lastFailure.held;
    m_lastFailure.until = -1;
    m_lastFailure.held.clear();
    for (int i = 0; i < held.size(); ++i) {
        if (i == held.size() - 1 && m_lastFailure.code != 0)
            failNext(m_lastFailure.operation, m_lastFailure.code);
        carryOut(held.at(i));
    }
}

// nth counts commands of the operation; the session ends as the nth one is carried out, and that
// command itself is already refused.
void SimCommunicator::endSessionAt(quint8 operation, int nth)
{
    m_sessionEndAt = qMakePair(operation, nth);
}

void SimCommunicator::carryOut(const QByteArray &command)
{
    if (command.size() >= 3) {
        // A refused command is not carried out, by the subsystems either.
        const quint8 operation = quint8(command.at(0));
        // The countdowns run before the refusal check, so the command that ends the session gets
        // the wrong-login error too, unless it is a login.
        if (m_sessionEndAt.second > 0 && operation == m_sessionEndAt.first &&
            --m_sessionEndAt.second == 0)
            m_sessionEnded = true;
        if (m_sessionEndAtBlock > 0 && isBlockWrite(operation) && --m_sessionEndAtBlock == 0)
            m_sessionEnded = true;
        // Once the session has ended, every command except login gets a wrong-login error with its
        // own identifier, until a successful login clears the flag.
        if (m_sessionEnded && operation != OpLogin) {
            send(errorAnswer(operation, ErrWrongLogin,
                             qFromLittleEndian<quint16>(command.constData() + 1)));
            return;
        }
        // A failNth countdown that reaches zero turns into a one-shot failure, which the next
        // check applies to this same command.
        auto later = m_laterFailures.find(operation);
        if (later != m_laterFailures.end() && later->second-- == 0) {
            m_failures.insert(operation, qMakePair(later->first, 1));
            m_laterFailures.erase(later);
        }
        // A pending failure answers with its code and uses up one count; the entry is erased when
        // the count reaches zero.
        auto failure = m_failures.find(operation);
        if (failure != m_failures.end() && failure->second > 0) {
            const quint16 code = failure->first;
            if (--failure->second == 0)
                m_failures.erase(failure);
            send(errorAnswer(operation, code, qFromLittleEndian<quint16>(command.constData() + 1)));
            return;
        }
        // Silenced operations get neither an answer nor the signal.
        if (m_silenced.contains(operation))
            return;
    }
    // The signal fires before any answer, so listeners such as SimComms can update the records the
    // answer is read from. Commands under three bytes are signalled but never answered.
    emit commandReceived(command);
    if (command.size() < 3)
        return;
    const quint8 operation = quint8(command.at(0));
    const quint16 id = qFromLittleEndian<quint16>(command.constData() + 1);
    const QByteArray payload = command.mid(3);

    // Precedence is script, then extra handler, then built-in handling.
    const auto scripted = m_scripts.constFind(operation);
    if (scripted != m_scripts.constEnd()) {
        for (const QByteArray &answer : *scripted)
            send(answer);
        return;
    }
    if (m_extraHandler && m_extraHandler(operation, id, payload))
        return;
    handleBuiltIn(operation, id, payload);
}

// Returns false only for unknown operations other than logout; logout is accepted with no answer.
// SimCountersValve gets a chance before the generic read table.
bool SimCommunicator::handleBuiltIn(quint8 operation, quint16 id, const QByteArray &payload)
{
    if (operation == OpLogin) {
        handleLogin(payload);
    } else if (operation == OpKeepAlive) {
        // Echoes the identifier, so a test can tell which keep-alive was answered.
        send(message(OpKeepAlive, id));
    } else if (operation == OpReadAll) {
        handleReadAll();
    } else if (operation == OpReboot) {
        handleReboot(id);
    } else if (blockKindForWrite(operation)) {
        handleWrite(operation, id, payload);
    } else if (SimCountersValve::handle(*this, operation, id, payload)) {
    } else if (isReadOperation(operation)) {
        answerRead(operation, id);
    } else {
        return operation == OpLogout;
    }
    return true;
}

// A read with no stored record gets a memory-empty error that carries the identifier.
void SimCommunicator::answerRead(quint8 readOperation, quint16 id)
{
    const Key key(readOperation, id);
    if (!m_records.contains(key)) {
        send(errorAnswer(readOperation, ErrMemoryEmpty, id));
        return;
    }
    send(message(readOperation, id, m_records.value(key)));
}

// The payload is two 64-byte zero-padded fields, login then password, followed by a flag byte at
// offset 128. A flag of 1 gets no answer at all, and a shorter payload gets a parameter error.
void SimCommunicator::handleLogin(const QByteArray &payload)
{
    if (payload.size() < 2 * LoginField + 1) {
        send(errorAnswer(OpLogin, ErrParameter, 0));
        return;
    }
    const bool forgotten = payload.at(2 * LoginField) == 1;
    if (forgotten)
        return;
    const QString login = fieldText(payload.left(LoginField));
    const QString password = fieldText(payload.mid(LoginField, LoginField));
    if (login != m_login || password != m_password) {
        send(errorAnswer(OpLogin, ErrWrongLogin, 0));
        return;
    }
    // A good login reopens an ended session, and the answer carries the user id and access level.
    m_sessionEnded = false;
    QByteArray answer;
    answer.append(char(m_userId));
    answer.append(char(m_accessLevel));
    send(message(OpLogin, 0, answer));
}

// Checks in order: the exact size (the block plus 8 bytes when withFileFlag is set), the two
// version bytes before the CRC, then the CRC; each failure has its own error code. The trailing 8
// bytes are dropped, and the block is stored and echoed as its read answer. kind is never null
// here because handleBuiltIn routes only known block writes.
void SimCommunicator::handleWrite(quint8 writeOperation, quint16 id, const QByteArray &payload)
{
    const BlockKind *kind = blockKindForWrite(writeOperation);
    const int expected = kind->size + (kind->withFileFlag ? 8 : 0);
    if (payload.size() != expected) {
        send(errorAnswer(writeOperation, ErrParameter, id));
        return;
    }
    const QByteArray block = payload.left(kind->size);
    const int crcAt = kind->size - 4;
    if (block.at(crcAt - 2) != 1 || block.at(crcAt - 1) != 1) {
        send(errorAnswer(writeOperation, ErrSettingsVersion, id));
        return;
    }
    if (crc32Stm(block.constData(), quint32(crcAt)) !=
        qFromLittleEndian<quint32>(block.constData() + crcAt)) {
        send(errorAnswer(writeOperation, ErrCrc, id));
        return;
    }
    setRecord(kind->readOperation, id, block);
    send(message(kind->readOperation, id, block));
}

// The full configuration read: every held settings block, each followed by the
// progress answer, then the completion answer.
void SimCommunicator::handleReadAll()
{
    // Selects settings keys in first-stored order. With three blocks, the progress answers read
    // 1/3, 2/3 and 3/3, followed by the completion. With no blocks, only the completion is sent.
    QList<Key> blocks;
    for (const Key &key : qAsConst(m_recordOrder)) {
        for (const BlockKind &kind : blockKinds) {
            if (kind.readOperation == key.first) {
                blocks.append(key);
                break;
            }
        }
    }
    const quint16 total = quint16(blocks.size());
    quint16 sent = 0;
    for (const Key &key : qAsConst(blocks)) {
        send(message(key.first, key.second, m_records.value(key)));
        ++sent;
        QByteArray progress(4, '\0');
        putLittleEndian(progress, 0, sent, 2);
        putLittleEndian(progress, 2, total, 2);
        send(message(OpReadProgress, 0, progress));
    }
    send(message(OpReadComplete, 0));
}

// Any identifier other than the magic one is ignored with no answer. The device is unplugged at
// once and plugged back after m_rebootDowntime, and rebooted is emitted after the replug.
void SimCommunicator::handleReboot(quint16 id)
{
    if (id != RebootMagic)
        return;
    ++m_reboots;
    m_bus->unplug(m_device);
    QTimer::singleShot(m_rebootDowntime, this, [this] {
        m_bus->plug(m_device);
        emit rebooted();
    });
}
