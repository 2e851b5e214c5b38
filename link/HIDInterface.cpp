/*
 * Keeps one HIDConnection per device the finder announces, with at most one of them current.
 * Sends, activation and writer calls go only to the current one. Only its connected and
 * partTransmitted signals are forwarded, and only its received messages pass on, while messageLost
 * comes from every connection. A connection whose reader stops is taken off the list and deleted
 * later.
 */
#include "link/HIDInterface.h"

#include "link/HIDConnection.h"
#include "link/HIDDeviceFinder.h"
#include "link/HIDWriter.h"

HIDInterface::HIDInterface(QObject *parent) : QObject(parent)
{
    // Registered so these types can be carried by queued signal connections, which copy their
    // arguments.
    qRegisterMetaType<connect_info>("connect_info");
    qRegisterMetaType<QList<connect_info>>("QList<connect_info>");
    qRegisterMetaType<HidDeviceInfo>("HidDeviceInfo");

    m_finder = new HIDDeviceFinder(this);
    connect(m_finder, &HIDDeviceFinder::newDeviceConnected, this,
            &HIDInterface::onNewDeviceConnected);
    // The finder searches only while no device is connected: disconnected turns its timer on,
    // connected turns it off.
    connect(this, &HIDInterface::disconnected, m_finder, &HIDDeviceFinder::onEnableFindTimer);
    connect(this, &HIDInterface::connected, m_finder, &HIDDeviceFinder::onDisableFindTimer);
    // Only now: a device found before the connection above would never be announced again.
    m_finder->init();
}

HIDInterface::~HIDInterface()
{
    // The finder goes first, so no new device can be added while the connections are torn down.
    delete m_finder;
    m_finder = nullptr;
    // The list is emptied and the current pointer cleared before any connection is closed, so
    // nothing reached during teardown finds a dying connection.
    const QList<HIDConnection *> connections = m_connections;
    m_connections.clear();
    m_current = nullptr;
    for (HIDConnection *connection : connections) {
        // Cut off first, so a signal that a closing connection emits no longer reaches this
        // half-destroyed object.
        disconnect(connection, nullptr, this, nullptr);
        connection->deactivate();
        connection->close();
        delete connection;
    }
}

quint64 HIDInterface::send(const QByteArray &message)
{
    // Numbers start at 1 and rise on every call, with or without a current connection, so no two
    // messages share one.
    const quint64 number = ++m_messagesSent;
    if (m_current)
        m_current->send(message, number);
    return number;
}

void HIDInterface::activate()
{
    if (m_current)
        m_current->activate();
}

void HIDInterface::deactivate()
{
    if (m_current)
        m_current->deactivate();
}

bool HIDInterface::isActive() const
{
    return m_current && m_current->stateCode() == HIDConnection::Active;
}

// Not const: without a current connection, the first one listed is made current, which means it is
// forwarded and opened.
bool HIDInterface::isAvailable()
{
    if (m_current)
        return m_current->isFree();
    if (m_connections.isEmpty())
        return false;
    setCurrent(m_connections.first());
    return m_current->isFree();
}

bool HIDInterface::hasDevices() const
{
    return !m_connections.isEmpty();
}

QList<connect_info> HIDInterface::deviceList() const
{
    QList<connect_info> list;
    for (const HIDConnection *connection : m_connections)
        list.append({connection->productName(), connection->serialNumber()});
    return list;
}

bool HIDInterface::selectDevice(const QString &serial)
{
    HIDConnection *selected = nullptr;
    for (HIDConnection *connection : qAsConst(m_connections)) {
        if (connection->serialNumber() == serial) {
            selected = connection;
            break;
        }
    }
    if (!selected)
        return false;
    if (m_current && m_current != selected) {
        // Two active devices would feed their answers into one protocol.
        m_current->deactivate();
    }
    // Forwarding is stopped even when the same device is selected again; setCurrent then connects
    // it anew and reopens it.
    if (m_current)
        stopForwardingFrom(m_current);
    setCurrent(selected);
    return true;
}

void HIDInterface::setCurrent(HIDConnection *connection)
{
    // Forwarding is set up before opening, so a connected signal raised by open() already reaches
    // our listeners.
    m_current = connection;
    forwardFrom(connection);
    connection->open();
}

bool HIDInterface::isWriterBusy() const
{
    return m_current && m_current->isWriterBusy();
}

bool HIDInterface::isWriterIdle() const
{
    return !m_current || m_current->isWriterIdle();
}

void HIDInterface::stopWriter()
{
    if (m_current)
        m_current->stopWriter();
}

void HIDInterface::restartWriter()
{
    if (m_current)
        m_current->createWriter();
}

void HIDInterface::setPayloadSize(int size)
{
    if (m_current)
        m_current->setPayloadSize(size);
}

int HIDInterface::payloadSize() const
{
    return m_current ? m_current->payloadSize() : HIDWriter::DefaultPayloadSize;
}

void HIDInterface::onNewDeviceConnected(const HidDeviceInfo &device, ushort in_pid, ushort in_vid)
{
    // A serial already listed is ignored, which keeps serials unique for selectDevice.
    for (const HIDConnection *connection : qAsConst(m_connections)) {
        if (connection->serialNumber() == device.serialNumber)
            return;
    }
    auto *connection = new HIDConnection(device, in_pid, in_vid);
    connect(connection, &HIDConnection::disconnected, this, &HIDInterface::onReaderStopped);
    // A connection left for another still reads until its reader pauses: only the current
    // one's messages reach the protocol.
    connect(connection, &HIDConnection::messageReceived, this,
            [this, connection](const QByteArray &message) {
                if (connection == m_current)
                    emit messageReceived(message);
            });
    connect(connection, &HIDConnection::messageDamaged, this, [this, connection] {
        if (connection == m_current)
            emit messageDamaged();
    });
    // Passed on from every connection, current or not, since the number tells the sender which
    // message was lost.
    connect(connection, &HIDConnection::messageLost, this, &HIDInterface::messageLost);
    // Listed before it is opened: opening tells that a device is found, and whoever hears
    // that asks for the list at once.
    m_connections.append(connection);
    // The first device becomes current and later ones are only opened; from the second one on,
    // findAnyDevices tells that there is a choice.
    if (m_connections.size() == 1)
        setCurrent(connection);
    else
        connection->open();
    if (m_connections.size() >= 2)
        emit findAnyDevices();
}

void HIDInterface::onReaderStopped(HIDConnection *in_pConnection)
{
    if (!m_connections.contains(in_pConnection))
        return;
    const QString serial = in_pConnection->serialNumber();
    m_finder->forget(serial);
    m_connections.removeOne(in_pConnection);
    emit listUpdated(deviceList());

    // No other connection is made current here. Together with the check below, disconnected is
    // emitted at most once per call: here when others remain, below when the list is empty.
    if (in_pConnection == m_current) {
        stopForwardingFrom(in_pConnection);
        m_current = nullptr;
        if (!m_connections.isEmpty())
            emit disconnected();
    }
    disconnect(in_pConnection, nullptr, this, nullptr);
    // It may still be inside the signal that brought us here. As our child it goes with
    // us should we go first.
    in_pConnection->setParent(this);
    in_pConnection->deleteLater();

    if (m_connections.isEmpty())
        emit disconnected();
    emit lostDeviceConnect(serial);
}

void HIDInterface::forwardFrom(HIDConnection *connection)
{
    // UniqueConnection keeps a repeated setCurrent on the same connection from forwarding each
    // signal twice.
    connect(connection, &HIDConnection::connected, this, &HIDInterface::connected,
            Qt::UniqueConnection);
    connect(connection, &HIDConnection::partTransmitted, this, &HIDInterface::partTransmitted,
            Qt::UniqueConnection);
}

void HIDInterface::stopForwardingFrom(HIDConnection *connection)
{
    disconnect(connection, &HIDConnection::connected, this, &HIDInterface::connected);
    disconnect(connection, &HIDConnection::partTransmitted, this, &HIDInterface::partTransmitted);
}
