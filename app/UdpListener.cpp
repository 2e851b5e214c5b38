/*
 * Binds the first free UDP port of a fixed range and turns each datagram into an action.
 * onReadyRead reads one datagram and hands it to processCommand, which matches by prefix. "close"
 * and "message" become signals only when they come from this computer, and "ping" is answered with
 * a description of this program.
 */
#include "app/UdpListener.h"

#include "app/Logger.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHostInfo>
#include <QUdpSocket>

namespace {
bool isFromThisMachine(const QHostAddress &sender)
{
    // A socket bound to Any can report IPv4 senders as IPv4-mapped IPv6 addresses; unwrapping them
    // lets a mapped loopback count as local.
    bool mapped = false;
    const quint32 ipv4 = sender.toIPv4Address(&mapped);
    if (mapped)
        return QHostAddress(ipv4).isLoopback();
    return sender.isLoopback();
}
} // namespace

UdpListener::UdpListener(QObject *parent) : QObject(parent), m_socket(new QUdpSocket)
{
    bindFirstFreePort();
    connect(m_socket.get(), &QUdpSocket::readyRead, this, &UdpListener::onReadyRead);
}

UdpListener::~UdpListener() = default;

quint16 UdpListener::port() const
{
    return m_socket->state() == QAbstractSocket::BoundState ? m_socket->localPort() : 0;
}

void UdpListener::bindFirstFreePort()
{
    // Tries ports 13378 up to 13477 in turn; when all are taken the socket stays unbound and
    // port() reports 0.
    for (int offset = 0; offset < PortCount; ++offset) {
        if (m_socket->bind(QHostAddress::Any, quint16(FirstPort + offset)))
            return;
    }
}

void UdpListener::onReadyRead()
{
    if (!m_socket->hasPendingDatagrams())
        return;
    // A size of -1, when nothing is pending, is clamped to an empty buffer.
    QByteArray datagram(int(qMax<qint64>(m_socket->pendingDatagramSize(), 0)), '\0');
    QHostAddress sender;
    quint16 senderPort = 0;
    const qint64 read =
        m_socket->readDatagram(datagram.data(), datagram.size(), &sender, &senderPort);
    if (read < 0)
        return;
    datagram.truncate(int(read));
    processCommand(datagram, sender, senderPort);
}

void UdpListener::processCommand(QByteArray command, QHostAddress sender, uint16_t)
{
    if (command.startsWith("close")) {
        // Only a program on this computer may end the configurator.
        if (!isFromThisMachine(sender)) {
            logWarning(this, tr("Ignored \"close\" from %1").arg(sender.toString()));
            return;
        }
        emit closeApplication();
    } else if (command.startsWith("message")) {
        if (!isFromThisMachine(sender)) {
            logWarning(this, tr("Ignored \"message\" from %1").arg(sender.toString()));
            return;
        }
        // Everything after the seven letters of the word, the separating space included, decoded
        // in the local 8-bit encoding.
        emit showMessage(QString::fromLocal8Bit(command.mid(7)));
    } else if (command.startsWith("ping")) {
        // Any sender, local or not, gets an answer.
        answerPing(sender);
    }
}

QString UdpListener::programName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).baseName();
}

QByteArray UdpListener::discoveryAnswer()
{
    // Four fields joined by NUL bytes: the word, the program name, the host name in UTF-8 and the
    // program's full path.
    QByteArray answer("pong");
    answer.append('\0');
    // The program file's name, whatever name the settings are kept under.
    answer.append(programName().toLocal8Bit());
    answer.append('\0');
    answer.append(QHostInfo::localHostName().toUtf8());
    answer.append('\0');
    answer.append(QCoreApplication::applicationFilePath().toLocal8Bit());
    return answer;
}

void UdpListener::answerPing(const QHostAddress &sender)
{
    bool mapped = false;
    const quint32 ipv4 = sender.toIPv4Address(&mapped);
    // Sent to the fixed discovery port at the sender's address, not to the port the request came
    // from.
    const QHostAddress target = mapped ? QHostAddress(ipv4) : sender;
    // A socket of its own, so the answer leaves from a port the system picks.
    QUdpSocket answerSocket;
    answerSocket.writeDatagram(discoveryAnswer(), target, DiscoveryAnswerPort);
}
