/*
 * Represents one device as a card in the radio list. The card's icon is chosen by device type, its
 * display text is the status tooltip, and its tooltip is an HTML table of type, serial, versions,
 * RSSI, batteries and state. The constructor fills these once and again on each statusUpdated
 * signal. The background and text colours are computed on every data() call. In viewing mode they
 * are fixed grey and black, and readings are replaced by a "no reading" text.
 */
#include "pages/radio/SensorListViewItem.h"

#include "app/DeviceTexts.h"
#include "app/IconCache.h"
#include "app/Overmind.h"
#include "radio/LocalOut.h"
#include "radio/Loop.h"

#include <QIcon>
#include <cstring>

namespace {
// Set again on each status update, so every card can be selected, dragged and dropped on.
constexpr int ItemFlags =
    Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;

// With no Overmind instance, the program is treated as not in viewing mode.
bool isViewingMode()
{
    Overmind *overmind = Overmind::instance();
    return overmind && overmind->isViewingMode();
}

// A file holds no reading of a device: in viewing mode each one says so.
QString reading(const QString &text)
{
    return isViewingMode() ? noReadingText() : text;
}

bool isOneOf(int value, std::initializer_list<int> values)
{
    for (int candidate : values)
        if (candidate == value)
            return true;
    return false;
}

// memcpy reads the two bytes at any offset without needing alignment, in the machine's byte order.
quint16 wordAt(const quint8 *bytes, int offset)
{
    quint16 word = 0;
    std::memcpy(&word, bytes + offset, sizeof(word));
    return word;
}
} // namespace

SensorListViewItem::SensorListViewItem(Sensor::SPtr device) : m_device(std::move(device))
{
    // Connected first, then called once, so the card is filled at once and on each later change.
    connect(m_device.get(), &Sensor::statusUpdated, this, &SensorListViewItem::statusUpdated);
    statusUpdated();
    // A local output always gets one fixed picture, whatever its type number.
    const QString path = isLocalOut() ? QStringLiteral("://images/devices/Tarvo-Korvel.png")
                                      : picturePath(m_device->type());
    setData(IconCache::icon(path), Qt::DecorationRole);
}

QString SensorListViewItem::picturePath(int deviceType)
{
    // Several types share one picture, and any type not listed gets the generic wireless picture.
    switch (deviceType) {
    case 2:
    case 5:
        return QStringLiteral("://images/devices/Tarvo-T02.png");
    case 3:
        return QStringLiteral("://images/devices/Tarvo-T03.png");
    case 4:
        return QStringLiteral("://images/devices/Tarvo-T04.png");
    case 6:
        return QStringLiteral("://images/devices/Tarvo-T06.png");
    case 7:
        return QStringLiteral("://images/devices/Tarvo-T07.png");
    case 10:
    case 31:
        return QStringLiteral("://images/devices/Tarvo-T10.png");
    case 11:
        return QStringLiteral("://images/devices/Tarvo-T11.png");
    case 13:
        return QStringLiteral("://images/devices/Tarvo-T13.png");
    case 14:
    case 23:
        return QStringLiteral("://images/devices/Tarvo-T14.png");
    case 15:
        return QStringLiteral("://images/devices/Tarvo-T15.png");
    case 16:
    case 24:
    case 25:
        return QStringLiteral("://images/devices/Tarvo-T16.png");
    case 18:
        return QStringLiteral("://images/devices/Tarvo-T18.png");
    case 19:
    case 56:
        return QStringLiteral("://images/devices/Tarvo-T19.png");
    case 20:
    case 49:
    case 50:
    case 69:
        return QStringLiteral("://images/devices/Tarvo-T20.png");
    case 22:
        return QStringLiteral("://images/devices/Tarvo-T22.png");
    case 26:
        return QStringLiteral("://images/devices/Tarvo-T26.png");
    case 27:
    case 28:
        return QStringLiteral("://images/devices/Tarvo-T27.png");
    case 29:
        return QStringLiteral("://images/devices/Tarvo-T29.png");
    case 30:
    case 51:
        return QStringLiteral("://images/devices/Tarvo-T30.png");
    case 32:
        return QStringLiteral("://images/devices/Tarvo-T32.png");
    case 34:
        return QStringLiteral("://images/devices/Tarvo-T34.png");
    case 53:
        return QStringLiteral("://images/devices/Tarvo-T53.png");
    case 55:
        return QStringLiteral("://images/devices/Tarvo-T55.png");
    case 57:
        return QStringLiteral("://images/devices/Tarvo-T57.png");
    case 66:
        return QStringLiteral("://images/devices/Tarvo-T66.png");
    case 67:
        return QStringLiteral("://images/devices/Tarvo-T67_.png");
    default:
        return QStringLiteral("://images/wireless17.png");
    }
}

bool SensorListViewItem::isLocalOut() const
{
    // The object's class rather than its translated type name: a translation can never
    // make an output look like a radio device.
    return qobject_cast<const LocalOut *>(m_device.get()) != nullptr;
}

void SensorListViewItem::statusUpdated()
{
    setData(m_device->statusToolTip(), Qt::DisplayRole);
    // Reapplied on every update, so flags changed elsewhere do not last past the next status.
    setFlags(Qt::ItemFlags(ItemFlags));
    const QString tip = toolTipText();
    setData(tip, Qt::ToolTipRole);
    setData(tip, Qt::WhatsThisRole);
}

QVariant SensorListViewItem::data(int role) const
{
    // Identifies the card's device by its address, as an integer.
    if (role == DeviceKeyRole)
        return QVariant::fromValue(quintptr(m_device.get()));
    // In viewing mode, no device state colours the card.
    if (isViewingMode()) {
        if (role == Qt::BackgroundRole)
            return Sensor::GreyColour;
        if (role == Qt::ForegroundRole)
            return QColor(Qt::black);
    } else {
        if (role == Qt::BackgroundRole) {
            const QColor colour = cardColour();
            // An invalid colour gives a null QVariant, so the view draws its default background.
            return colour.isValid() ? QVariant(colour) : QVariant();
        }
        if (role == Qt::ForegroundRole)
            return m_device->isInTouch() ? QColor(Qt::black) : QColor(Qt::lightGray);
    }
    return QStandardItem::data(role);
}

QString SensorListViewItem::toolTipText() const
{
    const Sensor &device = *m_device;
    // Type 57 is checked before the class, so such a device gets the socket table even if it is a
    // LocalOut.
    if (device.type() == 57)
        return socketToolTip();
    if (isLocalOut()) {
        const auto *out = static_cast<const LocalOut *>(m_device.get());
        return tr("<table style=\"width:100%\">"
                  "  <tr>    <td><strong>Type</strong></td>    <td>%1</td>   </tr>"
                  "  <tr>    <td><strong>Number</strong></td>    <td>%2</td>   </tr>"
                  "</table>")
            .arg(device.typeName(), QString::number(out->index() + LocalOut::FirstDisplayNumber));
    }
    if (device.type() == 9) {
        // If the cast fails, the resistance cell is empty outside viewing mode.
        const auto *loop = qobject_cast<const Loop *>(m_device.get());
        return tr("<table style=\"width:100%\">"
                  "  <tr>    <td><strong>Status:</strong></td>    <td>%1</td>   </tr>"
                  "  <tr>    <td><strong>Resistance:</strong></td>    <td align=\"center\">%2</td>"
                  "   </tr>"
                  "</table>")
            .arg(reading(device.stateText()), reading(loop ? loop->resistanceText() : QString()));
    }
    return toolTipTable();
}

QString SensorListViewItem::socketToolTip() const
{
    const Sensor &d = *m_device;
    // Firmware and hardware stay shown even in viewing mode; only RSSI and state are replaced.
    return tr("<table style=\"width:100%\">"
              "  <tr>    <td><strong>Type</strong></td>    <td>%1</td>   </tr>"
              "  <tr>    <td><strong>Serial</strong></td>    <td>%2</td>   </tr>"
              "  <tr>    <td><strong>Firmware</strong></td>    <td>%3</td>   </tr>"
              "  <tr>    <td><strong>Hardware</strong></td>    <td>%4</td>   </tr>"
              "  <tr>    <td><strong>RSSI</strong></td>    <td>%5</td>   </tr>"
              "  <tr>    <td><strong>Status</strong></td>    <td>%6</td>   </tr>"
              "</table>")
        .arg(d.typeName(), d.serialNumberText(), d.firmwareVersionText(), d.hardwareVersionText(),
             reading(d.rssiText()), reading(d.stateText()));
}

QString SensorListViewItem::toolTipTable() const
{
    const Sensor &d = *m_device;
    // One pass of arg(): a name or state text holding "%1" stays as it is.
    if (isViewingMode())
        return tr("<table style=\"width:100%\">"
                  "  <tr>    <td><strong>Type</strong></td>    <td>%1</td>   </tr>"
                  "  <tr>    <td><strong>Serial</strong></td>    <td>%2</td>   </tr>"
                  "  <tr>    <td><strong>RSSI</strong></td>    <td>%3</td>   </tr>"
                  "  <tr>    <td><strong>Main bat</strong></td>    <td>%4</td>   </tr>"
                  "%6"
                  "  <tr>    <td><strong>Status</strong></td>    <td>%5</td>   </tr>"
                  "</table>")
            .arg(d.typeName(), d.serialNumberText(), reading(d.rssiText()),
                 reading(mainBatteryText()), reading(d.stateText()), extraRows());
    return tr("<table style=\"width:100%\">"
              "  <tr>    <td><strong>Type</strong></td>    <td>%1</td>   </tr>"
              "  <tr>    <td><strong>Serial</strong></td>    <td>%2</td>   </tr>"
              "  <tr>    <td><strong>Firmware</strong></td>    <td>%3</td>   </tr>"
              "  <tr>    <td><strong>Hardware</strong></td>    <td>%4</td>   </tr>"
              "  <tr>    <td><strong>RSSI</strong></td>    <td>%5</td>   </tr>"
              "  <tr>    <td><strong>Main bat</strong></td>    <td>%6</td>   </tr>"
              "%8"
              "  <tr>    <td><strong>Status</strong></td>    <td>%7</td>   </tr>"
              "</table>")
        .arg(d.typeName(), d.serialNumberText(), d.firmwareVersionText(), d.hardwareVersionText(),
             d.rssiText(), mainBatteryText(), d.stateText(), extraRows());
}

QString SensorListViewItem::extraRows() const
{
    // An empty string makes the reserve battery row vanish.
    if (m_device->reservePowerState() == Sensor::ReservePowerState::NOT_SUPPORTED)
        return QString();
    return tr("  <tr>    <td><strong>Reserve bat</strong></td>    <td>%1</td>   </tr>")
        .arg(reading(m_device->reservePowerStateText()));
}

QString SensorListViewItem::mainBatteryText() const
{
    // supplyVoltage divided by 1000 is compared with 2.1. For example, 2050 gives 2.05 and shows
    // "0 V", while 2100 shows voltageText().
    if (m_device->supplyVoltage() / 1000.0 < 2.1)
        return tr("0 V");
    return m_device->voltageText();
}

QColor SensorListViewItem::cardColour() const
{
    // Starting from the device's own flags, both passes below only ever turn colours on, never
    // off.
    const Sensor::ColourFlags flags = m_device->colourFlags();
    Colours colours;
    colours.red = flags.red;
    colours.yellow = flags.yellow;
    colours.grey = flags.grey;
    stateColours(colours);
    typeStateColours(colours);
    // Grey wins over red and red over yellow. For example, an alarm from a device out of touch
    // still shows grey.
    if (colours.grey)
        return Sensor::GreyColour;
    if (colours.red)
        return Sensor::RedColour;
    if (colours.yellow)
        return Sensor::YellowColour;
    return QColor();
}

void SensorListViewItem::stateColours(Colours &colours) const
{
    const Sensor &d = *m_device;
    const int type = d.type();
    if (!d.isInTouch() || !d.isEnabled())
        colours.grey = true;
    if (d.isAlarm() || d.isFire() || d.isManualFireAlarm())
        colours.red = true;
    if (type == 66 && d.isWaterLeak())
        colours.yellow = true;
    if (d.isCaseOpen()) {
        // An open case reddens these types and yellows every other.
        if (isOneOf(type, {4, 6, 16, 18, 24, 25, 26, 27, 28, 34}))
            colours.red = true;
        else
            colours.yellow = true;
    }
    if (type == 4 && d.isCableBroken())
        colours.red = true;
    if (d.isFault())
        colours.yellow = true;
    // Local outputs and type 9 are not yellowed for their main power.
    if (d.mainPowerState() != Sensor::MainPowerState::OK && !isLocalOut() && type != 9)
        colours.yellow = true;
    if (d.reservePowerState() == Sensor::ReservePowerState::FAIL)
        colours.yellow = true;
}

void SensorListViewItem::typeStateColours(Colours &colours) const
{
    // The offsets below index each type's own live status bytes and settings bytes; they mean
    // something only for the type in their case.
    const s_SensorIntData &status = *m_device->statusData();
    const quint8 *live = status.privateData.raw;
    const quint8 *settings = reinterpret_cast<const quint8 *>(m_device->settingsData());
    const quint32 flags = status.flags;
    // flag(n) tests bit n of the status flags; for example, flags 0x100 make flag(8) true.
    const auto flag = [flags](int bit) { return ((flags >> bit) & 1u) != 0; };
    switch (m_device->type()) {
    case 3:
    case 67:
        colours.red |= flag(8);
        break;
    case 4: {
        // The word at live bytes 4 to 5 is compared below. 1, 2 or 4 sets both red and yellow, 5
        // sets red, and 3 keeps the settings word at 122 from reddening.
        const quint16 loopState = wordAt(live, 4);
        if (wordAt(settings, 122) != 0 && loopState != 3)
            colours.red = true;
        if (live[6] == 0)
            colours.red = true;
        if ((settings[120] & 1) && live[6] == 3)
            colours.red = true;
        if (flag(17) && live[6] == 3)
            colours.red = true;
        if (loopState == 1 || loopState == 2 || loopState == 4) {
            colours.red = true;
            colours.yellow = true;
        }
        if (loopState == 5)
            colours.red = true;
        break;
    }
    case 5:
        colours.red |= flag(5);
        break;
    case 6:
    case 18:
    case 26:
        colours.red |= live[2] == 2;
        colours.yellow |= live[2] == 3;
        break;
    case 13:
        colours.yellow |= live[36] != 0 || live[37] != 0;
        break;
    case 14:
        colours.red |= wordAt(settings, 98) == 6 && wordAt(live, 36) == 2;
        break;
    case 16:
    case 24:
        // Red when live[0] is 1 or live[1] lies from 1 to 3.
        colours.red |= live[0] == 1 || (live[1] >= 1 && live[1] <= 3);
        break;
    case 27:
    case 28:
        // live[1] holds three 2-bit fields at bits 0–1, 2–3 and 4–5: 2 reddens and 3 yellows. For
        // example, 0x0E gives fields 2, 3 and 0, so both colours are set.
        for (int shift = 0; shift < 6; shift += 2) {
            const int field = (live[1] >> shift) & 3;
            colours.red |= field == 2;
            colours.yellow |= field == 3;
        }
        break;
    case 29:
    case 53:
    case 55:
        colours.red |= flag(16);
        break;
    case 30:
        // Yellow unless live[5] is 1 and live[4] is above 1.
        colours.yellow |= live[5] != 1 || live[4] == 0 || live[4] == 1;
        break;
    case 66:
        // Yellow while live[32] is 2 or less.
        colours.yellow |= live[32] <= 2;
        break;
    // Other types are coloured by stateColours alone.
    default:
        break;
    }
}
