/*
 * Builds the power, counters, sensors and taps groups of a valve controller's parameter tree, and
 * carries out the commands their buttons send. Getters read status or settings bytes through
 * captured raw device pointers whenever the view asks. Every button action is wrapped by
 * unlessViewing, so nothing is sent while Overmind is in viewing mode. Most commands go out
 * through sendCommand as 8-byte payloads, inside the scope that refusalsComeHere returns.
 * refreshKpProperties updates the captions, enabled flags and setters of an already built tree
 * from the latest status, and reports them through buttonTextUpdate and updateState.
 */
#include "app/Overmind.h"
#include "app/RecordBinding.h"
#include "app/SessionQuestion.h"
#include "link/AnswerWait.h"
#include "link/Protocol.h"
#include "pages/radio/SetKPValvesServiceTime.h"
#include "radio/PartitionModel.h"
#include "radio/Sensor.h"
#include "radio/params/SensorFields.h"
#include "radio/params/SensorValueRoutines.h"

#include <QDateTime>
#include <QDebug>
#include <QMessageBox>
#include <QPointer>
#include <QtEndian>

#include <utility>

namespace {
using R = SensorValueRoutines;
namespace F = SensorFields;

// Bit 2 of the status flags is taken as external power failure and bit 6 as lost. Valve state 9 is
// the last entry of valveStates.
constexpr quint32 ExternalPowerFailFlag = 1u << 2;
constexpr quint32 LostFlag = 1u << 6;
constexpr int ValveDisabled = 9;

bool isLost(const Sensor &device)
{
    return R::statusFlags(device) & LostFlag;
}

// Volts of a millivolt field, computed in single precision as the device's own display does.
float volts(const Sensor &device, int offset)
{
    return float(F::status<quint16>(device, offset)) / 1000.0f;
}

// Unlike volts, divides in double precision; extPower's text and colour compare this value against
// 2.1.
double supplyVolts(const Sensor &device)
{
    return F::status<quint16>(device, 92) / 1000.0;
}

QString voltsText(const Sensor &device, int offset, double threshold)
{
    // A lost device shows 0 V whatever the record holds.
    if (isLost(device))
        return Sensor::tr("0 V");
    const float value = volts(device, offset);
    // The single-precision value against a double threshold: 2100 mV stays below 2.1.
    if (double(value) < threshold)
        return Sensor::tr("0 V");
    // Two decimals: 12340 mV shows as 12.34 V.
    return Sensor::tr("%1 V").arg(double(value), 0, 'f', 2);
}

QStringList meterStates()
{
    // Indexed by the raw state code: 0 and 6 show blank, and 1 to 5 show a named state.
    return {QStringLiteral(" "),
            Sensor::tr("ShortCircuit"),
            Sensor::tr("LowResistanceNamur"),
            Sensor::tr("HighResistanceNamur"),
            Sensor::tr("BreakCircuit"),
            Sensor::tr("Normal", "KP"),
            QStringLiteral(" ")};
}

QStringList valveStates()
{
    // Indexed by the raw valve state, from 0 to 9. kpTapsGroup colours states 5 to 8 as warnings.
    return {Sensor::tr("None", "KPValveState"),
            Sensor::tr("Closed", "KPValveState"),
            Sensor::tr("Open", "KPValveState"),
            Sensor::tr("Closing", "KPValveState"),
            Sensor::tr("Opening", "KPValveState"),
            Sensor::tr("BreakOnOpening", "KPValveState"),
            Sensor::tr("BreakOnClosing", "KPValveState"),
            Sensor::tr("JammingOnOpening", "KPValveState"),
            Sensor::tr("JammingOnClosing", "KPValveState"),
            Sensor::tr("Disable", "KPValveState")};
}

// The action button is live for states 1, 2 and 5 to 8. States 0, 3, 4 and 9 lock it.
bool valveActionEnabled(int state)
{
    return state == 1 || state == 2 || (state >= 5 && state <= 8);
}

// States 2, 6 and 8 offer Close; state 9 shows an ellipsis; every other state offers Open.
QString valveActionText(int state)
{
    if (state == ValveDisabled)
        return QStringLiteral("...");
    const bool close = state == 2 || state == 6 || state == 8;
    return close ? Sensor::tr("Close", "KPButtons") : Sensor::tr("Open", "KPButtons");
}

QString enableText(bool enable)
{
    return enable ? Sensor::tr("Enable", "kp") : Sensor::tr("Disable", "kp");
}

// With bit 0 of status byte 34 set the button shows Enable, and with it clear it shows Temporary
// disable. refreshKpProperties picks the command from the same bit.
QString leakControlText(const Sensor &device)
{
    const bool suspended = F::status<quint8>(device, 34) & 1;
    return suspended ? Sensor::tr("Enable", "KP") : Sensor::tr("Temporary disable");
}

void sendCommand(Sensor &device, quint8 kind, quint8 item)
{
    // Byte 0 is the command kind, byte 1 the item, and the rest is zero. Example: the counter 2
    // control sends {4, 2, 0, 0, 0, 0, 0, 0}.
    const quint8 payload[8] = {kind, item, 0, 0, 0, 0, 0, 0};
    // The scope lasts to the end of the function and so covers the send. Without Overmind or its
    // protocol, nothing is sent and nothing reports it.
    const Protocol::SenderScope scope = device.refusalsComeHere();
    if (Overmind *overmind = Overmind::instance())
        if (Protocol *link = overmind->protocol())
            link->sendToDevice(_MenuDataSensorCommand8, device.id(), payload, int(sizeof(payload)));
}

QString serialText(const Sensor &device, int offset)
{
    // The 64-bit value is printed in decimal, zero-padded to 13 digits: 42 becomes 0000000000042.
    return QStringLiteral("%1").arg(F::settings<quint64>(device, offset), 13, 10, QLatin1Char('0'));
}

// The meter state rows mean something only for NAMUR meters.
void enableMeterStateRows(Sensor &device)
{
    // Settings byte 144 is the byte written by the WaterCountersType enumeration, whose code 2 is
    // captioned NAMUR.
    const bool namur = F::settings<quint8>(device, 144) == 2;
    for (const char *tag : {"WaterCounter1State", "WaterCounter2State"})
        Sensor::setPropertyEnabled(device.propertyTree(), QLatin1String(tag),
                                   QStringLiteral("KPCounters_group"), namur);
}

Sensor::SensorProperty *childByTag(Sensor::SensorProperty *group, const QString &tag)
{
    // A null group gives null, so callers can pass findProperty's result unchecked. The returned
    // pointer refers into children and holds only while that vector is not resized.
    if (!group)
        return nullptr;
    for (Sensor::SensorProperty &child : group->children)
        if (child.tag == tag)
            return &child;
    return nullptr;
}

Sensor::SensorProperty::Setter unlessViewing(std::function<void()> action)
{
    // The setter's value is ignored. The mode is checked at click time, not when the button is
    // built.
    return [action](const QVariant &) {
        Overmind *overmind = Overmind::instance();
        if (overmind && overmind->isViewingMode())
            return;
        action();
    };
}
} // namespace

Sensor::SPtr Sensor::listedSelf() const
{
    // Returns the model's pointer for this id only when it points at this same object, so a device
    // that was replaced or removed gets null.
    PartitionModel *partitions = model();
    if (!partitions)
        return nullptr;
    Sensor::SPtr listed = partitions->sensor(m_id);
    return listed.get() == this ? listed : nullptr;
}

Sensor::SensorProperty Sensor::kpPowerGroup()
{
    Sensor *self = this;
    // Status offset 92 feeds this text and also supplyVolts, which drives the power text and
    // colour below.
    SensorProperty mainVoltage =
        SensorProperty::readOnlyString(QStringLiteral("mainVoltage"), tr("External voltage"),
                                       [self] { return QVariant(voltsText(*self, 92, 2.1)); });
    SensorProperty extPower =
        SensorProperty::readOnlyString(QStringLiteral("extPower"), tr("External power"), [self] {
            // Lost or below 2.1 V reads Absence before the fail bit is looked at.
            if (isLost(*self) || supplyVolts(*self) < 2.1)
                return QVariant(tr("Absence"));
            return QVariant(R::statusFlags(*self) & ExternalPowerFailFlag ? tr("Fail") : tr("Ok"));
        });
    // Low supply takes precedence: below 2.1 V is a warning, and otherwise the fail bit gives an
    // alarm. The lost flag plays no part in the colour.
    extPower.colourGetter = [self] {
        if (supplyVolts(*self) < 2.1)
            return R::noted(*self, R::WarningColour);
        return R::noted(*self, R::statusFlags(*self) & ExternalPowerFailFlag ? R::AlarmColour
                                                                             : R::NoColour);
    };
    SensorProperty accState = SensorProperty::readOnlyEnumeration(
        QStringLiteral("AccState"), tr("AccState"),
        [self] { return QVariant(int(F::status<quint8>(*self, 32))); },
        QStringList{tr("NoAcc"), tr("LowVoltage"), tr("Charging"), tr("Norm"), tr("NormCharging")});
    // NoAcc, LowVoltage and Charging (0 to 2) are warnings; the higher states are not.
    accState.colourGetter = [self] {
        return R::noted(*self, F::status<quint8>(*self, 32) <= 2 ? R::WarningColour : R::NoColour);
    };
    // A reading under 0.2 V shows as 0 V.
    SensorProperty accVoltage =
        SensorProperty::readOnlyString(QStringLiteral("AccVoltage_mV"), tr("AccVoltage_mV"),
                                       [self] { return QVariant(voltsText(*self, 30, 0.2)); });
    return SensorProperty::group(QStringLiteral("KPPower_group"), tr("KP power"),
                                 {mainVoltage, extPower, accState, accVoltage});
}

Sensor::SensorProperty Sensor::kpCountersGroup()
{
    Sensor *self = this;
    SensorProperty type =
        R::byteEnumeration(*this, QStringLiteral("WaterCountersType"), tr("Water counters type"),
                           144, {tr("Relay"), tr("NAMUR")}, {1, 2});
    // The meter state rows follow the type chosen at once, as the write does.
    type.setter = [self, store = type.setter](const QVariant &value) {
        // The wrapped setter writes and stores the byte first, so enableMeterStateRows already
        // reads the new type.
        store(value);
        enableMeterStateRows(*self);
    };
    SensorProperty poll = R::byteEnumeration(
        *this, QStringLiteral("WaterCounterPollPeriod"), tr("Water counter poll period"), 145,
        {tr("300 pulse/hour"), tr("500 pulse/hour"), tr("3000 pulse/hour"), tr("5000 pulse/hour")},
        {0, 1, 2, 3});
    // Litres per pulse are a 32-bit word at settings offset 140, matched against these codes. Any
    // other stored value shows unlisted.
    const QVector<int> litresValues{1, 10, 100, 1000};
    // The setter does not write directly: confirmLitresPerImpulse asks the user first, because the
    // change resets the counter values.
    SensorProperty litres = SensorProperty::enumeration(
        QStringLiteral("waterInVolumeLToPulse"), tr("Water sensor liter per impulse"),
        [self, litresValues] {
            const quint32 stored = F::settings<quint32>(*self, 140);
            return QVariant(R::listPosition(litresValues, qint64(stored)));
        },
        [self](const QVariant &value) { self->confirmLitresPerImpulse(quint32(value.toInt())); },
        [] {
            return QStringList{tr("1 l/pulse"), tr("10 l/pulse"), tr("100 l/pulse"),
                               tr("1000 l/pulse")};
        },
        [litresValues] { return litresValues; });

    // Builds meter n's rows (n is 1 or 2). Volumes are at status 0 and 8, state bytes at status 24
    // and 25, and serials at settings 152 and 160.
    auto meter = [this, self](int n) {
        const int volumeAt = n == 1 ? 0 : 8;
        const int stateAt = n == 1 ? 24 : 25;
        SensorProperty serial = SensorProperty::readOnlyString(
            n == 1 ? QStringLiteral("serialCntr1") : QStringLiteral("serialCntr2"),
            n == 1 ? tr("Serial number 1") : tr("Serial number 2"),
            [self, n] { return QVariant(serialText(*self, n == 1 ? 152 : 160)); });
        SensorProperty volume = SensorProperty::readOnlyReal(
            n == 1 ? QStringLiteral("waterCounter1Imp") : QStringLiteral("waterCounter2Imp"),
            n == 1 ? tr("Water counter 1 m³") : tr("Water counter 2 m³"), tr(" m³"),
            [self, volumeAt] {
                // The 64-bit count is divided by 1000 and shown with three decimals: 12345 gives
                // 12.345.
                return QVariant(double(F::status<quint64>(*self, volumeAt)) / 1000.0);
            });
        volume.decimals = 3;
        volume.singleStep = 0.001;
        const QString stateTag =
            n == 1 ? QStringLiteral("WaterCounter1State") : QStringLiteral("WaterCounter2State");
        SensorProperty state = SensorProperty::readOnlyEnumeration(
            stateTag, stateTag,
            [self, stateAt] { return QVariant(int(F::status<quint8>(*self, stateAt))); },
            &meterStates);
        state.caption = n == 1 ? tr("WaterCounter1State") : tr("WaterCounter2State");
        // Sets the enabled flag from the type at build time; enableMeterStateRows keeps it in step
        // afterwards.
        state.enabled = F::settings<quint8>(*this, 144) == 2 ? 1 : 0;
        state.colourGetter = [self, stateAt] {
            // Type 1 never colours the state. Otherwise ShortCircuit (1) and BreakCircuit (4) are
            // warnings.
            if (F::settings<quint8>(*self, 144) == 1)
                return R::noted(*self, R::NoColour);
            const int code = F::status<quint8>(*self, stateAt);
            return R::noted(*self, code == 1 || code == 4 ? R::WarningColour : R::NoColour);
        };
        return std::vector<SensorProperty>{serial, volume, state};
    };

    SensorProperty setCounters = SensorProperty::actionButton(
        QStringLiteral("setKpCounter"), tr("Set counters numbers and values"),
        tr("Install", "KPButtonSetKpCounter"),
        unlessViewing([self] { self->sendValveCounterValues(); }));

    // Counter n's toggle reads Enable while its state byte is 6 and Disable otherwise. A click
    // sends kind 4 with item n.
    auto control = [self](int n) {
        const int stateAt = n == 1 ? 24 : 25;
        const QString tag =
            n == 1 ? QStringLiteral("setKpControlCntr1") : QStringLiteral("setKpControlCntr2");
        SensorProperty button = SensorProperty::actionButton(
            tag, n == 1 ? tr("Counter 1 control") : tr("Counter 2 control"), QString(),
            unlessViewing([self, tag, n] {
                emit self->updateState(false, tag);
                qDebug() << (n == 1 ? "Send command to KP counter 1"
                                    : "Send command to KP counter 2");
                sendCommand(*self, 4, quint8(n));
            }));
        button.buttonTextGetter = [self, stateAt] {
            return enableText(F::status<quint8>(*self, stateAt) == 6);
        };
        // captions holds the text from build time. buttonTextGetter recomputes it, and
        // refreshKpProperties overwrites captions later.
        button.captions = QStringList{button.buttonTextGetter()};
        return button;
    };

    // Children in order: type, poll, litres, meter 1 rows, meter 2 rows, the set button, then the
    // two controls.
    std::vector<SensorProperty> children{type, poll, litres};
    for (SensorProperty &node : meter(1))
        children.push_back(node);
    for (SensorProperty &node : meter(2))
        children.push_back(node);
    children.push_back(setCounters);
    children.push_back(control(1));
    children.push_back(control(2));
    return SensorProperty::group(QStringLiteral("KPCounters_group"), tr("KP counters"),
                                 std::move(children));
}

// The question runs its own event loop, in which the device may send its record: the choice
// is the user's field alone, written over the record the device holds when the user answers,
// and nothing is kept in memory until then, nor after a save refused. A session that ended
// meanwhile takes nothing.
void Sensor::confirmLitresPerImpulse(quint32 chosen)
{
    constexpr int At = 140;
    // Picking the value already stored asks nothing and writes nothing.
    if (chosen == F::settings<quint32>(*this, At))
        return;
    // litres is the only copy of the chosen field, and the surface lambdas hold it by reference,
    // so choice must not outlive this function.
    QByteArray litres(4, '\0');
    RecordBinding::Surface surface;
    surface.held = [this] { return recordBytes(); };
    // show copies the 4 bytes at 140 into litres, compose splices them into the record it is
    // handed, and write passes that record to storeRecord.
    surface.show = [&litres](const QByteArray &record) { litres = record.mid(At, 4); };
    surface.compose = [&litres](QByteArray record) { return record.replace(At, 4, litres); };
    surface.write = [this](const QByteArray &record) { return storeRecord(record); };
    RecordBinding choice(nullptr, RecordFields{{At, 4, RecordFields::Value}}, surface);
    // The held field is loaded first and the choice then overwrites it in little-endian order:
    // 1000 becomes E8 03 00 00.
    choice.showHeld();
    qToLittleEndian(chosen, litres.data());
    choice.noteEdit();
    // The QPointer goes null if the device is deleted during the question's event loop, and the
    // save is then skipped.
    QPointer<Sensor> alive(this);
    SessionQuestion question;
    const QMessageBox::StandardButton answer =
        question.ask(tr("The counter's values will be reset."), tr("Changing the setting"),
                     QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
    if (alive && answer == QMessageBox::Ok)
        choice.save();
}

void Sensor::sendValveCounterValues()
{
    Overmind *overmind = Overmind::instance();
    if (!overmind)
        return;
    // The dialog runs its own event loop: the device may leave while it is open.
    const Sensor::SPtr keep = listedSelf();
    QPointer<Sensor> alive(this);
    const QByteArray result = overmind->showValveCountersDialog(this);
    Protocol *link = overmind->protocol();
    // The result must be exactly 16 bytes; a 0xFF at byte 8 stops here too.
    if (!alive || !link || result.size() != 16 || quint8(result.at(8)) == 0xFF)
        return;
    // The counts belong to the serials: they go only once the device took the record.
    m_valveCounts = result;
    // The wait is created on first use, with the device passed to it, and reused afterwards.
    if (!m_valveCountsWait)
        m_valveCountsWait = new AnswerWait(this);
    // If the wait cannot start, the counts are dropped, so a later sendValveCounts finds nothing
    // to send.
    if (!m_valveCountsWait->start(link, [this] { sendValveCounts(); }))
        m_valveCounts.clear();
}

void Sensor::sendValveCounts()
{
    // std::exchange empties the pending counts before sending, so each set goes out at most once
    // even if the callback runs again.
    const QByteArray counts = std::exchange(m_valveCounts, QByteArray());
    Protocol *link = protocol();
    if (counts.size() != 16 || !link)
        return;
    const Protocol::SenderScope scope = refusalsComeHere();
    // Sends the dialog's 16 bytes unchanged as the 16-byte command.
    link->sendToDevice(_MenuDataSensorCommand16B, m_id,
                       reinterpret_cast<const quint8 *>(counts.constData()), counts.size());
}

Sensor::SensorProperty Sensor::kpGroup()
{
    Sensor *self = this;
    // Settings byte 146 holds this setting: 0 captioned Disable, 1 Enable.
    SensorProperty loopBreak = R::byteEnumeration(
        *this, QStringLiteral("dzLoopBreakControl"), tr("Loop break control"), 146,
        {tr("Disable", "LoopBreakControl"), tr("Enable", "LoopBreakControl")}, {0, 1});
    // Leak sensor n's state is status byte 26 or 27. Code 2 gets the alarm colour and code 3 the
    // warning colour.
    auto leakState = [self](int n) {
        const int at = n == 1 ? 26 : 27;
        const QString tag = n == 1 ? QStringLiteral("WaterLeakageStatusSensor1")
                                   : QStringLiteral("WaterLeakageStatusSensor2");
        SensorProperty node = SensorProperty::readOnlyEnumeration(
            tag, n == 1 ? tr("WaterLeakageStatusSensor1") : tr("WaterLeakageStatusSensor2"),
            [self, at] { return QVariant(int(F::status<quint8>(*self, at))); },
            [] {
                return QStringList{tr("Disable", "KP"), tr("Normal", "KP"), tr("Alarm", "KP"),
                                   tr("OpenCircuit", "KP")};
            });
        node.colourGetter = [self, at] {
            const int code = F::status<quint8>(*self, at);
            return R::noted(*self, code == 2   ? R::AlarmColour
                                   : code == 3 ? R::WarningColour
                                               : R::NoColour);
        };
        return node;
    };
    // The caption and setter set here reflect build time only. refreshKpProperties replaces the
    // setter with one that sends kind 3 or 2 according to bit 0 of status byte 34.
    SensorProperty leakControl =
        SensorProperty::actionButton(QStringLiteral("disableLeakageControl"), tr("DZ control"),
                                     leakControlText(*this), unlessViewing([self] {
                                         qDebug() << "disableLeakageControl clicked";
                                         sendCommand(*self, 2, 0);
                                     }));
    leakControl.buttonTextGetter = [self] { return leakControlText(*self); };
    SensorProperty alarm = SensorProperty::actionButton(
        QStringLiteral("disableAlarm"), tr("DZ alarm"), tr("Disable alarm", "KPButtonAlarmDisable"),
        unlessViewing([self] {
            qDebug() << "KP_ControlLeakageSoundDisable";
            sendCommand(*self, 1, 0);
        }));
    // Enabled only while either leak state is 2; refreshKpProperties re-evaluates it.
    alarm.enabled = F::status<quint8>(*this, 26) == 2 || F::status<quint8>(*this, 27) == 2;
    // Sensor n's toggle reads Enable while its state is 0 and sends kind 4 with item n + 2, giving
    // items 3 and 4 after the counters' 1 and 2.
    auto control = [self](int n) {
        const int at = n == 1 ? 26 : 27;
        const QString tag =
            n == 1 ? QStringLiteral("setKpControlSens1") : QStringLiteral("setKpControlSens2");
        SensorProperty button = SensorProperty::actionButton(
            tag, n == 1 ? tr("Sensor 1 control") : tr("Sensor 2 control"), QString(),
            unlessViewing([self, tag, n] {
                emit self->updateState(false, tag);
                qDebug() << (n == 1 ? "Send command to KP sensor 1"
                                    : "Send command to KP sensor 2");
                sendCommand(*self, 4, quint8(n + 2));
            }));
        button.buttonTextGetter = [self, at] {
            return enableText(F::status<quint8>(*self, at) == 0);
        };
        button.captions = QStringList{button.buttonTextGetter()};
        return button;
    };
    return SensorProperty::group(
        QStringLiteral("KP_group"), tr("Sensors", "KP"),
        {loopBreak, leakState(1), leakState(2), leakControl, alarm, control(1), control(2)});
}

Sensor::SensorProperty Sensor::kpTapsGroup()
{
    Sensor *self = this;
    // Valve n's state is status byte 28 or 29. The action sends valve index n - 1 together with
    // the state read at click time.
    auto valve = [self](int n) {
        const int at = n == 1 ? 28 : 29;
        const QString stateTag =
            n == 1 ? QStringLiteral("Valve1State") : QStringLiteral("Valve2State");
        SensorProperty state = SensorProperty::readOnlyEnumeration(
            stateTag, n == 1 ? tr("Valve1State") : tr("Valve2State"),
            [self, at] { return QVariant(int(F::status<quint8>(*self, at))); }, &valveStates);
        state.colourGetter = [self, at] {
            const int code = F::status<quint8>(*self, at);
            return R::noted(*self, code >= 5 && code <= 8 ? R::WarningColour : R::NoColour);
        };
        SensorProperty action = SensorProperty::actionButton(
            n == 1 ? QStringLiteral("actionValve1") : QStringLiteral("actionValve2"),
            n == 1 ? tr("Action valve 1") : tr("Action valve 2"),
            valveActionText(F::status<quint8>(*self, at)), unlessViewing([self, at, n] {
                self->sendValveCommand(uchar(n - 1), F::status<quint8>(*self, at));
            }));
        action.buttonTextGetter = [self, at] {
            return valveActionText(F::status<quint8>(*self, at));
        };
        // Set once from the state at build time; refreshKpProperties keeps it current.
        action.enabled = valveActionEnabled(F::status<quint8>(*self, at)) ? 1 : 0;
        return std::vector<SensorProperty>{state, action};
    };
    SensorProperty controlDz = SensorProperty::actionButton(
        QStringLiteral("control_dz"), tr("Control DZ"), tr("To configure"), unlessViewing([self] {
            // The 16-byte leak sensor mask is copied out of the settings record, so the dialog
            // gets its own copy.
            QByteArray mask(16, '\0');
            std::memcpy(
                mask.data(),
                self->settingsData()->settings.privateSettings.valveController.leakSensorMask, 16);
            Overmind::instance()->showValveSubscriptionDialog(self->listedSelf(), mask);
        }));
    SensorProperty serviceTime =
        SensorProperty::readOnlyString(QStringLiteral("serviceTime"), tr("Service time"), [self] {
            // The service time comes from the settings word at 136; an invalid date from
            // nextServiceDate shows an empty string.
            const quint32 word = F::settings<quint32>(*self, 136);
            const QDate date = nextServiceDate(word);
            if (!date.isValid())
                return QVariant(QString());
            return QVariant(QDateTime(date, serviceTimeOfDay(word))
                                .toString(QStringLiteral("hh:mm dd.MM.yyyy")));
        });
    SensorProperty setServiceTime =
        SensorProperty::actionButton(QStringLiteral("setServiceTime"), tr("Set service time"),
                                     tr("Change"), unlessViewing([self] {
                                         Overmind *overmind = Overmind::instance();
                                         // readDeviceTime runs before the dialog opens with the
                                         // current word at 136.
                                         overmind->readDeviceTime();
                                         overmind->showValveServiceTimeDialog(
                                             self->listedSelf(), F::settings<quint32>(*self, 136));
                                     }));
    // Valve n's state button reads Enable while the valve is in state 9 and sends kind 4 with item
    // n + 4, giving items 5 and 6.
    auto stateButton = [self](int n) {
        const int at = n == 1 ? 28 : 29;
        const QString tag =
            n == 1 ? QStringLiteral("setStateToValve1") : QStringLiteral("setStateToValve2");
        SensorProperty button = SensorProperty::actionButton(
            tag, n == 1 ? tr("Set state valve 1") : tr("Set state valve 2"), QString(),
            unlessViewing([self, tag, n] {
                emit self->updateState(false, tag);
                sendCommand(*self, 4, quint8(n + 4));
            }));
        button.buttonTextGetter = [self, at] {
            return enableText(F::status<quint8>(*self, at) == ValveDisabled);
        };
        button.captions = QStringList{button.buttonTextGetter()};
        return button;
    };
    std::vector<SensorProperty> children = valve(1);
    for (SensorProperty &node : valve(2))
        children.push_back(node);
    children.push_back(controlDz);
    children.push_back(serviceTime);
    children.push_back(setServiceTime);
    children.push_back(stateButton(1));
    children.push_back(stateButton(2));
    return SensorProperty::group(QStringLiteral("KPTaps_group"), tr("KP taps"),
                                 std::move(children));
}

// Works on a tree the group builders already made. It finds groups by tag, skips any child it
// cannot find, and changes only captions, enabled flags and one setter, emitting buttonTextUpdate
// for each caption it sets.
void Sensor::refreshKpProperties(SensorProperty &root)
{
    SensorProperty *sensors = findProperty(root, QStringLiteral("KP_group"));
    // Without the sensors group nothing is refreshed, including taps and counters.
    if (!sensors)
        return;
    const int leak1 = F::status<quint8>(*this, 26);
    const int leak2 = F::status<quint8>(*this, 27);
    if (SensorProperty *alarm = childByTag(sensors, QStringLiteral("disableAlarm")))
        alarm->enabled = leak1 == 2 || leak2 == 2 ? 1 : 0;

    if (SensorProperty *control = childByTag(sensors, QStringLiteral("disableLeakageControl"))) {
        const bool suspended = F::status<quint8>(*this, 34) & 1;
        control->captions = QStringList{leakControlText(*this)};
        // The caption list and the signal carry the same current text.
        emit buttonTextUpdate(control->caption, leakControlText(*this));
        Sensor *self = this;
        // Rebuilt so that it holds the current bit: set sends kind 3, clear sends kind 2, both
        // with item 0.
        control->setter =
            unlessViewing([self, suspended] { sendCommand(*self, suspended ? 3 : 2, 0); });
    }

    // taps may be null; childByTag then gives null, and both valves' buttons are skipped.
    SensorProperty *taps = findProperty(root, QStringLiteral("KPTaps_group"));
    for (int n : {1, 2}) {
        const int state = F::status<quint8>(*this, n == 1 ? 28 : 29);
        SensorProperty *stateButton = childByTag(taps, n == 1 ? QStringLiteral("setStateToValve1")
                                                              : QStringLiteral("setStateToValve2"));
        SensorProperty *action = childByTag(taps, n == 1 ? QStringLiteral("actionValve1")
                                                         : QStringLiteral("actionValve2"));
        if (stateButton) {
            stateButton->captions = QStringList{enableText(state == ValveDisabled)};
            emit buttonTextUpdate(stateButton->caption, enableText(state == ValveDisabled));
        }
        if (action) {
            action->enabled = valveActionEnabled(state) ? 1 : 0;
            action->captions = QStringList{valveActionText(state)};
            emit buttonTextUpdate(action->caption, valveActionText(state));
        }
    }
    // Both valve state buttons get updateState(true) on every refresh that reaches here, even when
    // the taps group is missing.
    emit updateState(true, QStringLiteral("setStateToValve1"));
    emit updateState(true, QStringLiteral("setStateToValve2"));

    SensorProperty *counters = findProperty(root, QStringLiteral("KPCounters_group"));
    // Counters are refreshed only when the group holds its type row, and the meter state rows are
    // re-enabled from settings byte 144 first.
    if (counters && childByTag(counters, QStringLiteral("WaterCountersType"))) {
        enableMeterStateRows(*this);
        SensorProperty *c1 = childByTag(counters, QStringLiteral("setKpControlCntr1"));
        SensorProperty *c2 = childByTag(counters, QStringLiteral("setKpControlCntr2"));
        if (c1 && c2) {
            for (SensorProperty *button : {c1, c2}) {
                const int at = button == c1 ? 24 : 25;
                const QString text = enableText(F::status<quint8>(*this, at) == 6);
                button->captions = QStringList{text};
                emit buttonTextUpdate(button->caption, text);
            }
        }
        // The sensor toggles sit in the sensors group but are refreshed inside this branch, so
        // without the counters type row they keep their old text.
        SensorProperty *s1 = childByTag(sensors, QStringLiteral("setKpControlSens1"));
        SensorProperty *s2 = childByTag(sensors, QStringLiteral("setKpControlSens2"));
        if (s1 && s2) {
            for (SensorProperty *button : {s1, s2}) {
                // Reuses leak1 and leak2 from the top, so every button reflects one reading of the
                // status bytes.
                const QString text = enableText((button == s1 ? leak1 : leak2) == 0);
                button->captions = QStringList{text};
                emit buttonTextUpdate(button->caption, text);
            }
        }
    }
}
