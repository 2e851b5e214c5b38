#include "app/Overmind.h"

#include "app/WindowGate.h"
#include "link/Protocol.h"
#include "pages/radio/ASRCountersValues.h"
#include "pages/radio/KPCountersValues.h"
#include "pages/radio/SetKPValvesServiceTime.h"
#include "pages/radio/SubscriptionDZtoKPWidget.h"
#include "radio/PartitionModel.h"

#include <QPointer>
#include <cstring>

namespace {
void putWord(QByteArray &block, int offset, quint32 value)
{
    std::memcpy(block.data() + offset, &value, sizeof(value));
}

// A serial number as typed: digits only, at most 13 of them, so it fits 64 bits.
quint64 serialNumber(const QString &text)
{
    bool ok = false;
    const quint64 value = text.toULongLong(&ok, 10);
    return ok ? value : 0;
}
} // namespace

QByteArray Overmind::showPulseCountersDialog(Sensor *device)
{
    QByteArray block(16, '\0');
    ASRCountersValues dialog(device);
    WindowGate::follow(&dialog,
                       m_partitionModel ? m_partitionModel->sensor(device->id()) : nullptr);
    bool linkLost = false;
    connect(this, &Overmind::disconnected, &dialog, [&dialog, &linkLost] {
        linkLost = true;
        dialog.reject();
    });
    bool reported = false;
    bool counted = false;
    connect(&dialog, &ASRCountersValues::updateValues, &dialog,
            [&](quint32 val1, quint32 val2, quint32 val3) {
                putWord(block, 0, val1);
                putWord(block, 4, val2);
                putWord(block, 8, val3);
                counted = dialog.isCountEdited();
                reported = true;
            });
    // With no reading edited no counts go: the meters may have counted on since they last
    // reported, and would be set back.
    if (dialog.exec() != QDialog::Accepted || !reported || !counted || linkLost)
        putWord(block, 12, 0xFFFFFFFFu);
    return block;
}

// The serials go into the record the device holds when the user accepts, not into one taken
// when the dialog opened: what the device changed meanwhile is not set back. Bytes 8..15 of
// the block are 0xFF when there are no counts to send: the dialog was rejected, or accepted
// with no reading edited.
QByteArray Overmind::showValveCountersDialog(Sensor *device)
{
    QByteArray result(16, '\0');
    if (!device)
        return result;
    const QPointer<Sensor> watched(device);
    KPCountersValues dialog(device);
    WindowGate::follow(&dialog,
                       m_partitionModel ? m_partitionModel->sensor(device->id()) : nullptr);
    bool linkLost = false;
    connect(this, &Overmind::disconnected, &dialog, [&dialog, &linkLost] {
        linkLost = true;
        dialog.reject();
    });
    bool reported = false;
    bool counted = false;
    s_ExtMemDataSensor record = {};
    connect(&dialog, &KPCountersValues::updateValues, &dialog,
            [&](quint32 val1, quint32 val2, const QString &text1, const QString &text2) {
                if (!watched)
                    return;
                counted = dialog.isCountEdited();
                record = *watched->settingsData();
                auto *bytes = reinterpret_cast<quint8 *>(&record);
                const quint64 serials[2] = {serialNumber(text1), serialNumber(text2)};
                std::memcpy(bytes + 152, &serials[0], sizeof(quint64));
                std::memcpy(bytes + 160, &serials[1], sizeof(quint64));
                Sensor::sealForWrite(record);
                result.fill('\0');
                putWord(result, 0, val1);
                putWord(result, 4, val2);
                reported = true;
            });
    const int answer = dialog.exec();
    // A link that went down while the dialog was open takes no record.
    if (answer != QDialog::Accepted || !reported || linkLost || !m_protocol || !watched) {
        std::memset(result.data() + 8, 0xFF, 8);
        return result;
    }
    // A refusal or a loss is told by the device's name, and keeps its counts back.
    const Protocol::SenderScope scope = watched->refusalsComeHere();
    m_protocol->writeSensorData(watched->id(), record);
    // Counts the user left are not sent: a volume that is no whole number of impulses would
    // come back changed.
    if (!counted)
        std::memset(result.data() + 8, 0xFF, 8);
    return result;
}

void Overmind::showValveServiceTimeDialog(Sensor::SPtr device, quint32 serviceTime)
{
    if (m_viewingMode || m_valveServiceTimeDialog || !device)
        return;
    auto *window = new SetKPValvesServiceTime(device, serviceTime);
    registerDialog(window, device);
    QPointer<Sensor> watched(device.get());
    connect(window, &QObject::destroyed, this, [watched] {
        if (watched)
            emit watched->dataUpdated();
    });
    m_valveServiceTimeDialog = window;
    window->show();
}

void Overmind::showValveSubscriptionDialog(Sensor::SPtr device, const QByteArray &mask)
{
    if (m_viewingMode || m_valveSubscriptionDialog || !device)
        return;
    auto *window = new SubscriptionDZtoKPWidget(device, mask);
    registerDialog(window, device);
    m_valveSubscriptionDialog = window;
    window->show();
}

void Overmind::readDeviceTime()
{
    if (m_protocol)
        m_protocol->readDateTime();
}
