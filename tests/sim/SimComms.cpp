/*
 * Gives a simulated communicator its communication-side behaviour by seeding records and reacting
 * to commands. Construction stores GSM, Ethernet and radio blocks and the radio and GSM statuses
 * as records on the communicator, then connects to commandReceived. Each incoming command can then
 * rebuild those records or trigger unsolicited answers (pop-ups, scan results, noise samples, SIM
 * events) before the communicator answers reads from its records. The two SIM cards, the active
 * SIM, the held radio channel and the noise tick are kept here and feed the status records each
 * time they are rebuilt. install reuses an instance already attached, so repeated calls give one
 * instance per communicator.
 */
#include "sim/SimComms.h"

#include "sim/SimCommunicator.h"

#include <QtEndian>
#include <QtMath>

namespace {
constexpr quint8 OpRadioStatus = 0x0D;
constexpr quint8 OpGsmStatus = 0x14;
constexpr quint8 OpBalance = 0x15;
constexpr quint8 OpSimStatus = 0x16;
constexpr quint8 OpReadAll = 0x23;
constexpr quint8 OpRadioBlock = 0x2C;
constexpr quint8 OpGsmBlock = 0x2E;
constexpr quint8 OpFirmware = 0x34;
constexpr quint8 OpEthernetBlock = 0x3D;
constexpr quint8 OpPopup = 0x4C;
constexpr quint8 OpDefaultMac = 0x55;
constexpr quint8 OpTestSms = 0xC9;
constexpr quint8 OpNoise = 0xCC;
constexpr quint8 OpSimControl = 0xD4;
constexpr quint8 OpVerifyCode = 0xD5;
constexpr quint8 OpBestChannel = 0xD6;

// Overwrites bytes from the offset with the UTF-8 text and adds no terminator; the blocks are
// zero-filled beforehand, so the next zero byte ends the string. Because the replaced length
// equals the text length, the block keeps its size whenever the text fits.
void putText(QByteArray &bytes, int at, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    bytes.replace(at, utf8.size(), utf8);
}

// Writes lowest byte first: value 300 with width 2 gives 0x2C, then 0x01.
void putWord(QByteArray &bytes, int at, quint32 value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
}

// Reads the 16-bit identifier stored little-endian in bytes 1 and 2 after the operation byte;
// onCommand has already dropped commands shorter than three bytes.
quint16 idOf(const QByteArray &command)
{
    return quint16(quint8(command.at(1)) | (quint8(command.at(2)) << 8));
}

// Takes at most 10 bytes and cuts them at the first zero byte; a field with no zero keeps all its
// bytes, and a payload ending early gives a shorter field.
QString codeText(const QByteArray &payload, int at)
{
    const QByteArray field = payload.mid(at, 10);
    const int end = field.indexOf('\0');
    return QString::fromUtf8(end < 0 ? field : field.left(end));
}

// Indexed by SIM number 0 or 1, both for the per-SIM status records and for the balance pop-up.
const char *const Operators[2] = {"Northwave", "Tellam"};
const char *const Balances[2] = {"152.40", "37.15"};
} // namespace

// Returns the instance already attached if there is one; otherwise the new instance is parented to
// the device, which owns and deletes it.
SimComms *SimComms::install(SimCommunicator &device)
{
    if (SimComms *present = of(device))
        return present;
    return new SimComms(device);
}

// Searches only direct children and matches any object name.
SimComms *SimComms::of(SimCommunicator &device)
{
    return device.findChild<SimComms *>(QString(), Qt::FindDirectChildrenOnly);
}

// Records are seeded before the command connection is made, so a read arriving later finds the
// blocks and statuses in place. Radio status is built after the radio block is stored because it
// is derived from that block.
SimComms::SimComms(SimCommunicator &device) : QObject(&device), m_device(device)
{
    device.setRecord(OpGsmBlock, 0, gsmBlock());
    device.setRecord(OpEthernetBlock, 0, ethernetBlock());
    device.setRecord(OpRadioBlock, 0, wirelessBlock());
    refreshRadioStatus();
    refreshGsmStatus();
    // The timer only sets the tick rate here; it starts only when a noise command asks for it.
    m_noise.setInterval(1000);
    connect(&m_noise, &QTimer::timeout, this, &SimComms::sendNoise);
    // Runs before the communicator's own handling, so held statuses are fresh when read.
    connect(&device, &SimCommunicator::commandReceived, this, &SimComms::onCommand);
}

// The two SIM sections start at offsets 8 and 242, with text fields at +0, +64, +128, +192 and
// +224 within each. The block is sealed so its version bytes and CRC pass the communicator's write
// checks.
QByteArray SimComms::gsmBlock()
{
    QByteArray block(1024, '\0');
    const int sims[2] = {8, 242};
    putText(block, sims[0], QStringLiteral("internet.northwave.net"));
    putText(block, sims[0] + 64, QStringLiteral("nw"));
    putText(block, sims[0] + 128, QStringLiteral("nw"));
    putText(block, sims[0] + 192, QStringLiteral("*100#"));
    putText(block, sims[0] + 224, QString::fromLatin1(Pin));
    putText(block, sims[1], QStringLiteral("m2m.tellam"));
    putText(block, sims[1] + 192, QStringLiteral("*102#"));
    putText(block, sims[1] + 224, QString::fromLatin1(Pin));
    // Value 50 is stored as bytes 0x32, 0x00.
    putWord(block, 478, quint16(qint16(50)), 2);
    block[480] = char(0x01 | 0x02 | 0x10 | 0x20); // GSM, reserve SIM, transmit, GPRS
    return SimCommunicator::sealBlock(block);
}

// Fills fixed offsets of a 1024-byte block with byte strings, flags and a name, then seals it.
QByteArray SimComms::ethernetBlock()
{
    QByteArray block(1024, '\0');
    block.replace(0, 6, QByteArray::fromHex("02a0c4171b2e"));
    // Address, mask, gateway, preferred and alternative DNS in their order.
    block.replace(8, 20, QByteArray::fromHex("c0a8010affffff00c0a801010808080801010101"));
    block.replace(28, 16, QByteArray::fromHex("fe800000000000000200c4fffe171b2e"));
    block.replace(60, 16, QByteArray::fromHex("20010db8000000010000000000000010"));
    block.replace(92, 16, QByteArray::fromHex("20014860486000000000000000008888"));
    block.replace(108, 16, QByteArray::fromHex("26064700470000000000000000001111"));
    block[126] = 1; // automatic channel choice
    putText(block, 128, QStringLiteral("korvelhall"));
    block[160] = char(0x01 | 0x04 | 0x08 | 0x20); // DHCP, DHCPv6, SLAAC, remote management
    return SimCommunicator::sealBlock(block);
}

// Byte 32 keeps the channel in its low seven bits and the automatic flag in bit 7. Byte 55 is
// 0xFF, which refreshRadioStatus ignores as a best channel because it is not below 10.
QByteArray SimComms::wirelessBlock()
{
    QByteArray block(256, '\0');
    block[32] = char(0x80 | 2); // channel 3, automatic change
    block[33] = 0;              // group 1
    putWord(block, 34, 300, 2);
    putWord(block, 36, 90, 2);
    block[55] = char(0xFF);
    return SimCommunicator::sealBlock(block);
}

// Only a record of at least 64 bytes whose byte 63 equals 1 selects the older layout; a missing or
// short record counts as newer. The default firmware record stores 0x0203 little-endian at offset
// 62, so its byte 63 is 2 and the newer layout applies.
bool SimComms::newerLayout() const
{
    const QByteArray info = m_device.record(OpFirmware, 16);
    return info.size() < 64 || quint8(info.at(63)) != 1;
}

// The radio works on the best channel in best-channel mode, otherwise on the chosen one.
void SimComms::refreshRadioStatus()
{
    // Byte 25 of the status takes the channel. When bit 0 of block byte 54 is set and byte 55 is
    // below 10, it is byte 55; otherwise it is the low seven bits of byte 32. The seeded block has
    // byte 32 = 0x82 and byte 54 = 0, which gives channel 2. A block that is not 256 bytes leaves
    // channel 0.
    const QByteArray block = m_device.record(OpRadioBlock, 0);
    QByteArray status(36, '\0');
    if (block.size() == 256) {
        const quint8 best = quint8(block.at(55));
        const bool useBest = block.at(54) & 1;
        status[25] = char(useBest && best < 10 ? best : (block.at(32) & 0x7F));
    }
    // A held channel overrides whatever the block gives.
    if (m_heldChannel >= 0)
        status[25] = char(m_heldChannel);
    status[24] = 1;
    m_device.setRecord(OpRadioStatus, 0, status);
}

void SimComms::refreshGsmStatus()
{
    // Rebuilds the module record and both per-SIM records in the layout chosen by newerLayout. It
    // runs on every status read and after a SIM switch, so the answers always reflect m_activeSim.
    const bool newer = newerLayout();
    QByteArray module(48, '\0');
    if (newer) {
        module[0] = 1;
        module[2] = char(m_activeSim);
        // The 64-bit number is written little-endian into bytes 8 to 15.
        qToLittleEndian<quint64>(Q_UINT64_C(352090110003147),
                                 reinterpret_cast<uchar *>(module.data()) + 8);
    } else {
        // In the older layout byte 0 packs flags, and bit 1 is set when SIM 1 is active.
        module[0] = char(0x01 | (m_activeSim ? 0x02 : 0) | 0x08);
        module[1] = m_sims[m_activeSim].pinEnabled ? 1 : 0;
        module[2] = char(qint8(m_activeSim ? -83 : -67));
        module[3] = 1;
        module[4] = 1;
        module[7] = 3;
    }
    m_device.setRecord(OpGsmStatus, 0, module);
    for (int sim = 0; sim < 2; ++sim) {
        // Size and text offsets depend on the layout: the newer one uses 96 bytes with text at 8
        // and 48, the older one 72 bytes with text at 16 and 32.
        QByteArray card(newer ? 96 : 72, '\0');
        const int operatorAt = newer ? 8 : 16;
        const int balanceAt = newer ? 48 : 32;
        putText(card, operatorAt, QLatin1String(Operators[sim]));
        putText(card, balanceAt, QLatin1String(Balances[sim]));
        if (newer) {
            card[82] = char(qint8(sim ? -83 : -67));
            card[83] = char(sim == m_activeSim ? 1 : 0);
            card[84] = char(sim == m_activeSim ? 1 : 0);
            card[85] = 5;
        }
        // The SIM number is the record identifier, so reads with identifiers 0 and 1 find the two
        // cards.
        m_device.setRecord(OpSimStatus, quint16(sim), card);
    }
}

// With an empty MAC nothing is sent, whether on the full read or on request.
void SimComms::announceDefaultMac()
{
    if (!m_defaultMac.isEmpty())
        m_device.send(SimCommunicator::message(OpDefaultMac, 0, m_defaultMac));
}

// Commands shorter than three bytes carry no identifier and are ignored here. The communicator
// emits the signal only for commands it did not refuse, fail or silence.
void SimComms::onCommand(const QByteArray &command)
{
    if (command.size() < 3)
        return;
    const quint8 operation = quint8(command.at(0));
    const QByteArray payload = command.mid(3);
    switch (operation) {
    case OpReadAll:
        announceDefaultMac();
        break;
    case OpRadioStatus:
        refreshRadioStatus();
        break;
    case OpGsmStatus:
    case OpSimStatus:
        refreshGsmStatus();
        break;
    // The pop-up payload is two zero bytes, the UTF-8 text and a terminating zero. The SIM number
    // shown is the identifier plus one, and any non-zero identifier selects the second balance;
    // for example, identifier 1 shows SIM 2 with Balances[1].
    case OpBalance: {
        QByteArray popup(2, '\0');
        popup += QStringLiteral("SIM %1: баланс %2 р.")
                     .arg(idOf(command) + 1)
                     .arg(QLatin1String(Balances[idOf(command) ? 1 : 0]))
                     .toUtf8();
        popup += '\0';
        m_device.send(SimCommunicator::message(OpPopup, 1, popup));
        break;
    }
    case OpDefaultMac:
        announceDefaultMac();
        break;
    case OpVerifyCode: {
        QByteArray code(4, '\0');
        putWord(code, 0, VerifyCode, 4);
        m_device.send(SimCommunicator::message(OpVerifyCode, 0, code));
        break;
    }
    // The scan answer is deferred by m_scanDelayMs, 3000 unless changed, and is sent by
    // finishScan.
    case OpBestChannel:
        QTimer::singleShot(m_scanDelayMs, this, &SimComms::finishScan);
        break;
    // Noise runs only when the payload's first byte is 2 and bit 0 of the second byte is set. Any
    // other noise command, including a short one, stops it.
    case OpNoise:
        if (payload.size() >= 2 && quint8(payload.at(0)) == 2 && (payload.at(1) & 1))
            m_noise.start();
        else
            m_noise.stop();
        break;
    case OpSimControl:
        answerSimControl(payload);
        break;
    // Test SMS commands get nothing extra here; the communicator still logs them with every other
    // command.
    case OpTestSms:
    default:
        break;
    }
}

// Writes BestChannel into byte 55 of the held radio block and reseals it so the CRC covers the
// change. It then stores the block and pushes it to the host unasked. A missing or wrongly sized
// block leaves everything unchanged and sends nothing.
void SimComms::finishScan()
{
    QByteArray block = m_device.record(OpRadioBlock, 0);
    if (block.size() != 256)
        return;
    block[55] = char(BestChannel);
    block = SimCommunicator::sealBlock(block);
    m_device.setRecord(OpRadioBlock, 0, block);
    m_device.send(SimCommunicator::message(OpRadioBlock, 0, block));
}

// Noise around -100 dBm with a spike now and then, one answer of 55 samples per tick.
void SimComms::sendNoise()
{
    // Layout: mode 2 at byte 0, the sample count 55 in bytes 3 and 4, 0xFF at byte 5, and one
    // signed dBm sample per byte from byte 6.
    QByteArray answer(61, '\0');
    answer[0] = 2;
    putWord(answer, 3, 55, 2);
    answer[5] = char(0xFF);
    ++m_noiseTick;
    for (int i = 0; i < 55; ++i) {
        // The truncated sine term keeps levels between -104 and -96; on every tenth tick, sample
        // 27 becomes -62.
        int level = -100 + int(4 * qSin((m_noiseTick * 55 + i) * 0.37));
        if (m_noiseTick % 10 == 0 && i == 27)
            level = -62;
        answer[6 + i] = char(qint8(level));
    }
    m_device.send(SimCommunicator::message(OpNoise, 255, answer));
}

// Reports an event code together with the SIM number and that card's remaining PIN and PUK tries,
// zero-padded to 8 bytes.
void SimComms::sendSimStatus(quint8 event, int sim)
{
    QByteArray status(8, '\0');
    status[0] = char(event);
    status[1] = char(sim);
    status[2] = char(m_sims[sim].pinTries);
    status[3] = char(m_sims[sim].pukTries);
    m_device.send(SimCommunicator::message(OpSimControl, 0, status));
}

// Payload layout: command at byte 0, SIM at byte 1 (any non-zero value means SIM 1), PIN text in
// bytes 2 to 11 and PUK text in bytes 12 to 21. Payloads under 26 bytes get no answer.
void SimComms::answerSimControl(const QByteArray &payload)
{
    if (payload.size() < 26)
        return;
    const quint8 commandCode = quint8(payload.at(0));
    const int sim = payload.at(1) ? 1 : 0;
    SimCard &card = m_sims[sim];
    const QString pin = codeText(payload, 2);
    const QString puk = codeText(payload, 12);
    switch (commandCode) {
    case 0:
        card.pinEnabled = true;
        sendSimStatus(9, sim);
        break;
    case 1:
        card.pinEnabled = false;
        sendSimStatus(10, sim);
        break;
    case 2:
        card.pin = pin;
        sendSimStatus(8, sim);
        break;
    case 3:
        // A correct PIN succeeds only while tries remain. From 3 tries, three wrong PINs send
        // events 12, 12 and then 16. After that, even the right PIN keeps the count at 0 and sends
        // 16 until a PUK resets it.
        if (card.pinTries > 0 && pin == card.pin) {
            card.pinTries = 3;
            sendSimStatus(6, sim);
        } else {
            card.pinTries = qMax(0, card.pinTries - 1);
            sendSimStatus(card.pinTries > 0 ? 12 : 16, sim);
        }
        break;
    case 4:
        // A matching PUK takes the new PIN from the PIN field and resets both counters. A wrong
        // PUK counts its tries down, never below 0.
        if (puk == card.puk) {
            card.pin = pin;
            card.pinTries = 3;
            card.pukTries = 10;
            sendSimStatus(7, sim);
        } else {
            card.pukTries = qMax(0, card.pukTries - 1);
            sendSimStatus(17, sim);
        }
        break;
    // Switching the SIM sends no event; it only rebuilds the status records, which the host sees
    // on its next status read.
    case 5:
        m_activeSim = sim;
        refreshGsmStatus();
        break;
    default:
        break;
    }
}
