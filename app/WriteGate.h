#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

class Sensor;

// Whether a write may change the device now: the user's rights, and whether the partition
// holding what it changes is open for configuration. Asked as every command leaves, and by
// the roads and windows that offer one; a refusal is the text the user is told.
class WriteGate
{
    Q_DECLARE_TR_FUNCTIONS(WriteGate)
public:
    // A command as it leaves, the rights already let through: a radio device's record (for a
    // move the partition it leaves and the one it names), deletion, command or update, arming
    // and disarming by the user's own rights, any write of a configuration file's write-in
    // while a partition is taken, the loop's or a local output's record, a partition's record
    // or reset, the enrolment opened into the partition last named for new devices, what the
    // directions page changes and any firmware erase, image or install while the settings are
    // locked, and a new PIN for a SIM card then too. Nothing changes a radio device whose
    // deletion waits for its answer.
    // Empty when it may go.
    static QString commandRefusal(quint8 operation, quint16 id, const QByteArray &payload);
    // The same asked by a window before it sends, with the rights, and nothing outside a
    // session (a viewed file aside): a window the session left open offers no command.
    static QString sendRefusal(quint8 operation, quint16 id, const QByteArray &payload);
    // Editing the device: empty when the user may edit and its partition is open.
    static QString deviceRefusal(const Sensor &device);
    // Moving the device into the partition: the one it leaves and the target must be open.
    static QString moveRefusal(const Sensor &device, int target);
    // Writing the device's own record now, filed into `target` when not negative: the user's
    // rights, a deletion that waits, and the partitions it is in or goes to, as the command
    // check asks them when the record leaves.
    static QString recordRefusal(const Sensor &device, int target = -1);
    // Empty when the partition slot is open for configuration, or there is no such slot.
    static QString partitionRefusal(int index);
    // Empty unless the settings are locked while a partition is armed.
    static QString settingsRefusal();
    // A write of a block a settings page shows, asked before the program sends one of its own
    // (a raised delay, the best channel): the settings lock holds it as it holds the page.
    static QString settingsBlockRefusal(quint8 operation);
    // Arming (or disarming) the partition: the logged-in user's own take-on or take-off right
    // and the partition among theirs, as their record now says. The lock buttons offer it by
    // the same rule.
    static QString armingRefusal(int index, bool takeOff);

private:
    static QString rightsRefusal();
    static QString writeInRefusal();
    static QString sessionRefusal();
    static QString notListedRefusal(quint16 id, bool readAnew);
    static bool sentByAnotherObject(const Sensor &listed);
    static QString goneDeviceRefusal(quint16 id);
    static QString repeaterRefusal(const QByteArray &payload);
    static QString sensorCommandRefusal(quint8 operation, quint16 id, const QByteArray &payload);
    static QString enrolmentRefusal(quint16 id);
    static QString firmwareRefusal(quint8 operation, quint16 id, const QByteArray &payload);
    static QString takePartitionRefusal(bool takeOff, const QByteArray &payload);
};
