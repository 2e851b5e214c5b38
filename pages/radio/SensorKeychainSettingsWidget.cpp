/*
 * Edits one device's private settings area: the partition mask, two button output groups, the
 * silent-alarm mode, the user id and the law bits. updateWidget reads device->privateSettings()
 * into the widgets, and saveSettings writes them back over a copy of that area, so bytes and bits
 * it does not edit keep their stored values. The "Take off" box decides whether "Disable siren"
 * can be edited. While a RecordBinding surrounds the panel, that bit is set aside and taken back
 * through the binding at its whole-record offset. m_unshown keeps a stored silent-alarm mode that
 * the combo has no entry for, so saving does not lose it.
 */
#include "pages/radio/SensorKeychainSettingsWidget.h"

#include "pages/radio/PrivateBytes.h"

#include "app/DeviceInfo.h"
#include "app/Overmind.h"
#include "app/RecordBinding.h"
#include "pages/radio/PartitionSelectionWidget.h"
#include "pages/users/OwnerList.h"
#include "pages/users/UserModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVersionNumber>
#include <cstddef>

namespace {
// Byte offsets inside the private area. The partition mask is a quint32 put at byte 0, so it fills
// bytes 0 to 3 and the first button byte follows at 4.
constexpr int PartitionsByte = 0;
constexpr int Button1Byte = 4;
constexpr int Button2Byte = 5;
constexpr int LawByte = 6;
constexpr int UserIdByte = 7;
constexpr int SilentAlarmByte = 8;
// Stored in a button byte, this shows as the combo's first entry, "Off".
constexpr quint8 NoGroup = 255;
// The law byte within the device's whole record.
constexpr int LawAt =
    int(offsetof(s_ExtMemDataSensor, settings) + offsetof(s_SensorSettings, privateSettings)) +
    LawByte;

// Bits of the law byte. saveSettings rewrites only these three bits and keeps the others as
// stored.
enum LawBit
{
    TakeOn = 0x01,
    TakeOff = 0x02,
    DisableSiren = 0x04
};
} // namespace

SensorKeychainSettingsWidget::SensorKeychainSettingsWidget(QWidget *parent)
    : SensorPrivateSettingsWidget(parent)
{
    setObjectName(QStringLiteral("keychainSettings"));
    buildForm();
    // With no Overmind instance, both group combos hold only "Off".
    if (Overmind *overmind = Overmind::instance()) {
        overmind->fillOutputGroupCombo(cbButton1OutputGroup);
        overmind->fillOutputGroupCombo(cbButton2OutputGroup);
    }
    partitions->setLabelText(tr("Controlled partitions"));
    connect(cbTakeOff, &QCheckBox::toggled, this, &SensorKeychainSettingsWidget::onTakeOffToggled);
    m_unshown.watch(this, cbSilentAlarmMode);
}

void SensorKeychainSettingsWidget::buildForm()
{
    resize(350, 400);
    setMinimumSize(350, 400);
    setWindowTitle(tr("Form"));
    auto *form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    partitions = new PartitionSelectionWidget(this);
    partitions->setObjectName(QStringLiteral("partitions"));
    partitions->setMinimumSize(400, 40);
    form->addRow(partitions);
    const auto combo = [this](const char *name) {
        auto *box = new QComboBox(this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    const auto label = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    cbUser = combo("cbUser");
    // The owners follow the users while the window is open.
    m_owners = OwnerList::follow(cbUser, -1);
    cbSilentAlarmMode = combo("cbSilentAlarmMode");
    // The entry index is the stored byte: entry 0 is stored as 0 and entry 1 as 1.
    cbSilentAlarmMode->addItems({tr("Hold 3 sec, press 1 time"), tr("Hold 3 - 10sec")});
    cbButton1OutputGroup = combo("cbButton1OutputGroup");
    // "Off" comes first, so entry n stands for group n - 1; showGroup and saveSettings both rely
    // on this.
    cbButton1OutputGroup->addItem(tr("Off"));
    cbButton2OutputGroup = combo("cbButton2OutputGroup");
    cbButton2OutputGroup->addItem(tr("Off"));
    form->addRow(label("lblUser", tr("User")));
    form->addRow(cbUser);
    form->addRow(label("lblSilentAlarm", tr("Silent alarm (button *) mode:")));
    form->addRow(cbSilentAlarmMode);
    form->addRow(label("lblButton1OutputGroup", tr("Button 1 output group:")));
    form->addRow(cbButton1OutputGroup);
    form->addRow(label("lblButton2OutputGroup", tr("Button 2 output group:")));
    form->addRow(cbButton2OutputGroup);
    cbTakeOff = new QCheckBox(tr("Take off"), this);
    cbTakeOff->setObjectName(QStringLiteral("cbTakeOff"));
    cbTakeOn = new QCheckBox(tr("Take on"), this);
    cbTakeOn->setObjectName(QStringLiteral("cbTakeOn"));
    cbDisableSiren = new QCheckBox(tr("Disable siren"), this);
    cbDisableSiren->setObjectName(QStringLiteral("cbDisableSiren"));
    form->addRow(label("lblAccessLaw", tr("Access law:")), cbTakeOff);
    form->addRow(QString(), cbTakeOn);
    form->addRow(QString(), cbDisableSiren);
    setTabOrder(cbUser, cbSilentAlarmMode);
    setTabOrder(cbSilentAlarmMode, cbButton1OutputGroup);
    setTabOrder(cbButton1OutputGroup, cbButton2OutputGroup);
    setTabOrder(cbButton2OutputGroup, cbTakeOff);
    setTabOrder(cbTakeOff, cbTakeOn);
    setTabOrder(cbTakeOn, cbDisableSiren);
}

// "Disable siren" goes with "Take off": cleared while it is off, and back with it as the user
// ticked it, or as the device holds it where the user did not.
void SensorKeychainSettingsWidget::onTakeOffToggled(bool checked)
{
    // With no binding, the device's stored law byte is used, and 0 with no device at all. Either
    // way "Disable siren" then shows the stored bit.
    RecordBinding *binding = RecordBinding::around(this);
    if (checked) {
        const quint8 law = binding  ? binding->takeBack(LawAt, DisableSiren)
                           : device ? device->privateSettings().raw[LawByte]
                                    : 0;
        cbDisableSiren->setChecked(law & DisableSiren);
    } else {
        if (binding)
            binding->setAside(LawAt, DisableSiren);
        cbDisableSiren->setChecked(false);
    }
    // updateWidget reads this flag to keep a box closed by "Take off" clear.
    m_sirenSetAside = !checked;
    cbDisableSiren->setEnabled(checked);
}

bool SensorKeychainSettingsWidget::isUserSelected() const
{
    // -1 means no entry is picked, as when the owner list is empty.
    return cbUser->currentIndex() != -1;
}

bool SensorKeychainSettingsWidget::isOwnerGone() const
{
    Overmind *overmind = Overmind::instance();
    UserModel *users = overmind ? overmind->userModel() : nullptr;
    // Without an Overmind or a user model, the owner is never reported gone. The id is cut to
    // quint8, as saveSettings stores it in one byte.
    return users && isUserSelected() && !users->userById(quint8(cbUser->currentData().toInt()));
}

int SensorKeychainSettingsWidget::ownerByte()
{
    // Static, so a caller can find the owner byte without a panel.
    return UserIdByte;
}

void SensorKeychainSettingsWidget::updateWidget()
{
    if (!device)
        return;
    const u_RFDevPrivateSettings area = device->privateSettings();
    const quint8 law = area.raw[LawByte];
    const bool takeOff = law & TakeOff;
    const RecordBinding *binding = RecordBinding::around(this);
    // A record followed that clears or sets "Take off" closes or opens the box as the user's
    // choice does, and a box so closed stays clear; elsewhere the box shows the stored bit.
    const bool following = binding && binding->isFollowing();
    // isEnabledTo(this) gives the box's own enabled state, whatever its parents' state. It differs
    // from takeOff only when the followed record changed "Take off". For example, if the box is
    // open and the record now clears TakeOff, onTakeOffToggled(false) sets the bit aside and
    // clears it.
    if (following && takeOff != cbDisableSiren->isEnabledTo(this)) {
        onTakeOffToggled(takeOff);
    } else {
        if (!following)
            m_sirenSetAside = false;
        cbDisableSiren->setEnabled(takeOff);
        // For example, a law byte of 0x04 with "Take off" clear and nothing set aside shows a
        // ticked but disabled box. If m_sirenSetAside is true, the box shows clear.
        cbDisableSiren->setChecked((law & DisableSiren) && (takeOff || !m_sirenSetAside));
    }
    {
        // Blocks toggled, so ticking "Take off" here does not run onTakeOffToggled again; the
        // siren box was settled above.
        const QSignalBlocker quiet(cbTakeOff);
        m_unshown.clear();
        const quint8 silent = area.raw[SilentAlarmByte];
        // For example, a stored 5 with two entries shows no entry, and m_unshown keeps 5 so that
        // saveSettings writes 5 back.
        cbSilentAlarmMode->setCurrentIndex(silent < cbSilentAlarmMode->count() ? silent : -1);
        if (silent >= cbSilentAlarmMode->count())
            m_unshown.keep(cbSilentAlarmMode, silent);
        cbTakeOff->setChecked(takeOff);
        cbTakeOn->setChecked(law & TakeOn);
    }
    // The list is rebuilt before the mask is applied to it.
    partitions->initPartitionList();
    partitions->setPartitionsMask(PrivateBytes::get<quint32>(area, PartitionsByte));
    const s_SensorIntData status = device->status();
    // The mode can be edited only from firmware 1.2 on. QVersionNumber compares segment by
    // segment, so 1.10 passes and 1.1 does not.
    cbSilentAlarmMode->setEnabled(QVersionNumber(status.firmwareMajor, status.firmwareMinor) >=
                                  QVersionNumber(1, 2));
    showGroup(cbButton1OutputGroup, area.raw[Button1Byte]);
    showGroup(cbButton2OutputGroup, area.raw[Button2Byte]);
    // By id: two users may share a display name. An owner shown before and gone leaves the list.
    m_owners->showOwner(int(area.raw[UserIdByte]));
    m_owners->relist();
}

void SensorKeychainSettingsWidget::showGroup(QComboBox *combo, quint8 group)
{
    // Entry 0 is "Off" (255), entry n is group n - 1; a group the list lacks gets its own
    // entry numbered as the list numbers groups.
    const quint32 entry = group == NoGroup ? 0 : quint32(group) + 1;
    UnshownValues::showIndex(combo, entry, QString::number(entry));
}

void SensorKeychainSettingsWidget::saveSettings()
{
    if (!device)
        return;
    // Bytes and law bits the panel does not show keep their stored values.
    u_RFDevPrivateSettings area = device->privateSettings();
    // Gives the kept unshown value if there is one, otherwise the picked index.
    area.raw[SilentAlarmByte] =
        quint8(m_unshown.value(cbSilentAlarmMode, quint32(cbSilentAlarmMode->currentIndex())));
    // This inverts showGroup. Entry 4 stores 3, and entry 0 gives -1, which the quint8 cast turns
    // into 255, the no-group value.
    area.raw[Button1Byte] = quint8(UnshownValues::pickedIndex(cbButton1OutputGroup) - 1);
    area.raw[Button2Byte] = quint8(UnshownValues::pickedIndex(cbButton2OutputGroup) - 1);
    PrivateBytes::put<quint32>(area, PartitionsByte, partitions->partitionsMask());
    quint8 law = area.raw[LawByte] & quint8(~(TakeOn | TakeOff | DisableSiren));
    law |= cbTakeOn->isChecked() ? TakeOn : 0;
    law |= cbTakeOff->isChecked() ? TakeOff : 0;
    law |= cbDisableSiren->isChecked() ? DisableSiren : 0;
    area.raw[LawByte] = law;
    area.raw[UserIdByte] = quint8(cbUser->currentData().toInt());
    device->setPrivateSettings(area);
}

RecordFields SensorKeychainSettingsWidget::valueFields() const
{
    // Each of the four one-byte values is listed by its offset in the private area. The partition
    // mask and the law byte are not among them.
    return {{Button1Byte, 1}, {Button2Byte, 1}, {UserIdByte, 1}, {SilentAlarmByte, 1}};
}
