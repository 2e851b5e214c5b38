#pragma once

#include "radio/Sensor.h"

#include <QByteArray>
#include <QList>
#include <QWidget>

#include <utility>

class QCheckBox;
class RecordBinding;
class QGridLayout;

// Window choosing the leak detectors (and the wired loop in a water zone) whose alarms
// make a valve controller close its valves.
class SubscriptionDZtoKPWidget : public QWidget
{
    Q_OBJECT
public:
    // The wired loop's bit in the detector mask.
    static constexpr int LoopBit = 125;

    // The device's mask is followed while the window is open; `mask` stands for it only
    // without a device.
    SubscriptionDZtoKPWidget(Sensor::SPtr device, const QByteArray &mask,
                             QWidget *parent = nullptr);

    QList<QCheckBox *> boxes() const { return m_boxes; }
    RecordBinding *binding() const { return m_binding; }

public slots:
    void acceptUsedSensors();

private:
    void addDetector(int id, const QString &name);
    // The list follows the device list while open: a detector deleted meanwhile goes, one
    // added meanwhile comes with the bit the device holds for it, one renamed shows its name.
    void followDetectors();
    QList<std::pair<int, QString>> offeredDetectors() const;
    QByteArray heldMask() const;
    void showMask(const QByteArray &mask);
    QByteArray composeMask(QByteArray mask) const;
    bool writeMask(QByteArray mask);

    Sensor::SPtr m_device;
    // The mask given when no device is bound.
    QByteArray m_mask;
    QList<int> m_ids;
    QList<QCheckBox *> m_boxes;
    QGridLayout *m_list = nullptr;
    RecordBinding *m_binding = nullptr;
};
