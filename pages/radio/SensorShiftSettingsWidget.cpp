/*
 * Edits the shift-detector panel's part of a device's private settings record. The flags byte
 * holds six switches, and two further bytes hold the acceleration and tilt sensitivity indexes.
 * updateWidget loads the device's record into the boxes and combos, parking any sensitivity byte a
 * combo cannot show in m_unshown. fromControls rebuilds the record starting from the held one, so
 * bytes and flags the panel does not show survive, and saveSettings writes the result. Fix now
 * does not wait for Save: fixNow writes the held record with the fixate flag set and then writes
 * it again with the flag cleared, and the button is enabled only while mayFix holds, rechecked on
 * every status update.
 */
#include "pages/radio/SensorShiftSettingsWidget.h"

#include "pages/radio/PrivateBytes.h"

#include "app/EditRights.h"
#include "app/Overmind.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>

namespace {
// Offsets into u_RFDevPrivateSettings::raw; byte 1 and the bytes after byte 3 are never read by
// this panel, and fromControls carries them over from the held record.
constexpr int FlagsByte = 0;
constexpr int TiltByte = 2;
constexpr int AccelByte = 3;
// Only a device of this type shows the dry reed box, but its flag is still loaded into the hidden
// box and saved from its checked state for every type.
constexpr int DryReedType = 16;

enum Flag
{
    EnableAccel = 0x01,
    EnableTilt = 0x02,
    EnableFix = 0x04,
    EnergySave = 0x08,
    FixateCurrentState = 0x10,
    EnableDryReed = 0x20
};

// False when there is no Overmind instance, so a panel without one treats the device as live.
bool isViewingMode()
{
    Overmind *overmind = Overmind::instance();
    return overmind && overmind->isViewingMode();
}
} // namespace

SensorShiftSettingsWidget::SensorShiftSettingsWidget(QWidget *parent)
    : SensorPrivateSettingsWidget(parent)
{
    setObjectName(QStringLiteral("shiftSettings"));
    buildForm();
    connect(pbFixNow, &QPushButton::clicked, this, &SensorShiftSettingsWidget::fixNow);
    connect(cbEnableAccel, &QCheckBox::toggled, cbAccelSensitivity, &QWidget::setEnabled);
    connect(cbEnableTilt, &QCheckBox::toggled, cbTiltSensitivity, &QWidget::setEnabled);
    m_unshown.watch(this, cbAccelSensitivity);
    m_unshown.watch(this, cbTiltSensitivity);
}

void SensorShiftSettingsWidget::buildForm()
{
    resize(369, 262);
    setWindowTitle(tr("Form"));
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    const auto check = [this](const char *name, const QString &text) {
        auto *box = new QCheckBox(text, this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    cbEnableAccel = check("cbEnableAccel", tr("Acceleration control"));
    cbEnableTilt = check("cbEnableTilt", tr("Tilt control"));
    cbEnableFix = check("cbEnableFix", tr("Fix position on arm"));
    cbEnergySavingMode = check("cbEnergySavingMode", tr("Energy saving mode"));
    cbEnableDryReed = check("cbEnableDryReed", tr("Dry reed control"));
    cbAccelSensitivity = new QComboBox(this);
    cbAccelSensitivity->setObjectName(QStringLiteral("cbAccelSensitivity"));
    cbAccelSensitivity->addItems({tr("8 Very high"), "7", "6", "5", "4", "3", "2", tr("1 Low")});
    cbTiltSensitivity = new QComboBox(this);
    cbTiltSensitivity->setObjectName(QStringLiteral("cbTiltSensitivity"));
    cbTiltSensitivity->addItems({"3°", "5°", "10°", "15°", "20°", "25°", "30°", "45°"});
    pbFixNow = new QPushButton(tr("Fix now"), this);
    pbFixNow->setObjectName(QStringLiteral("pbFixNow"));
    // It writes the device at once, not at Save.
    EditRights::markChanging(pbFixNow);
    grid->addWidget(cbEnableAccel, 0, 0);
    grid->addWidget(cbAccelSensitivity, 0, 1);
    grid->addWidget(cbEnableTilt, 1, 0);
    grid->addWidget(cbTiltSensitivity, 1, 1);
    grid->addWidget(cbEnableFix, 2, 0);
    grid->addWidget(pbFixNow, 2, 1);
    grid->addWidget(cbEnergySavingMode, 3, 0);
    grid->addWidget(cbEnableDryReed, 4, 0);
    // Tab order runs row by row, each box before the combo or button beside it.
    setTabOrder(cbEnableAccel, cbAccelSensitivity);
    setTabOrder(cbAccelSensitivity, cbEnableTilt);
    setTabOrder(cbEnableTilt, cbTiltSensitivity);
    setTabOrder(cbTiltSensitivity, cbEnableFix);
    setTabOrder(cbEnableFix, pbFixNow);
    setTabOrder(pbFixNow, cbEnergySavingMode);
    setTabOrder(cbEnergySavingMode, cbEnableDryReed);
}

void SensorShiftSettingsWidget::updateWidget()
{
    if (!device)
        return;
    offerFix();
    cbEnableDryReed->setVisible(device->type() == DryReedType);
    u_RFDevPrivateSettings area = device->privateSettings();
    // The cleaned record is written back before the boxes are filled, so the held record no longer
    // carries the request either.
    if (area.raw[FlagsByte] & FixateCurrentState) {
        // The device answers a fix request with the record as sent; the request stays one-shot.
        area.raw[FlagsByte] &= quint8(~FixateCurrentState);
        device->setPrivateSettings(area);
    }
    const quint8 flags = area.raw[FlagsByte];
    cbEnableAccel->setChecked(flags & EnableAccel);
    cbEnableTilt->setChecked(flags & EnableTilt);
    cbEnableFix->setChecked(flags & EnableFix);
    cbEnergySavingMode->setChecked(flags & EnergySave);
    cbEnableDryReed->setChecked(flags & EnableDryReed);
    // Values parked by an earlier load are dropped before this record's out-of-range bytes are
    // parked again.
    m_unshown.clear();
    for (auto [combo, offset] : {std::pair<QComboBox *, int>{cbAccelSensitivity, AccelByte},
                                 std::pair<QComboBox *, int>{cbTiltSensitivity, TiltByte}}) {
        const quint8 stored = area.raw[offset];
        // Each byte is a combo index: a stored 3 shows "5" in the acceleration combo and "15°" in
        // the tilt combo, while a stored 9 exceeds the eight items, leaves the combo blank at -1
        // and is parked in m_unshown.
        combo->setCurrentIndex(stored < combo->count() ? stored : -1);
        if (stored >= combo->count())
            m_unshown.keep(combo, stored);
    }
    // Set directly because toggled is not emitted when setChecked leaves a box's state unchanged,
    // so the connections alone could leave a combo's enabled state stale.
    cbAccelSensitivity->setEnabled(flags & EnableAccel);
    cbTiltSensitivity->setEnabled(flags & EnableTilt);
}

void SensorShiftSettingsWidget::onSensorStatusUpdated()
{
    offerFix();
}

// The fix is asked of the device at once: only of one in touch. A file being viewed has no
// device to send the request to.
bool SensorShiftSettingsWidget::mayFix() const
{
    return device && device->isInTouch() && !isViewingMode();
}

void SensorShiftSettingsWidget::offerFix()
{
    pbFixNow->setEnabled(mayFix());
}

u_RFDevPrivateSettings SensorShiftSettingsWidget::fromControls() const
{
    // Bytes and flags the panel does not show keep their stored values.
    u_RFDevPrivateSettings area = device ? device->privateSettings() : PrivateBytes::zeros();
    // All six panel flags are cleared and then set from the boxes; FixateCurrentState has no box,
    // so a saved record never requests a fix. For held flags 0xC5 with only acceleration and
    // energy saving checked: 0xC5 & 0xC0 = 0xC0, then 0xC0 | 0x01 | 0x08 = 0xC9.
    quint8 flags = area.raw[FlagsByte] & quint8(~(EnableAccel | EnableTilt | EnableFix |
                                                  EnergySave | FixateCurrentState | EnableDryReed));
    flags |= cbEnableAccel->isChecked() ? EnableAccel : 0;
    flags |= cbEnableTilt->isChecked() ? EnableTilt : 0;
    flags |= cbEnableFix->isChecked() ? EnableFix : 0;
    flags |= cbEnergySavingMode->isChecked() ? EnergySave : 0;
    flags |= cbEnableDryReed->isChecked() ? EnableDryReed : 0;
    area.raw[FlagsByte] = flags;
    // The combo's current index is the second argument to m_unshown.value, which can hand back a
    // byte parked at load for a combo left at -1; the result is narrowed to one byte.
    area.raw[TiltByte] =
        quint8(m_unshown.value(cbTiltSensitivity, quint32(cbTiltSensitivity->currentIndex())));
    area.raw[AccelByte] =
        quint8(m_unshown.value(cbAccelSensitivity, quint32(cbAccelSensitivity->currentIndex())));
    return area;
}

void SensorShiftSettingsWidget::saveSettings()
{
    // Without a device nothing is written.
    if (!device)
        return;
    device->setPrivateSettings(fromControls());
}

void SensorShiftSettingsWidget::fixNow()
{
    // Checked again at call time, not only through the button's enabled state, since fixNow is a
    // public slot.
    if (!mayFix())
        return;
    // The fix goes on the record the device holds: the user's unsaved boxes stay in the
    // window for Save, which asks what they need asked.
    u_RFDevPrivateSettings area = device->privateSettings();
    area.raw[FlagsByte] |= FixateCurrentState;
    // A device being deleted takes nothing: the user is told, and the record stays as held.
    if (!device->writeAsked([this, &area] { device->setPrivateSettings(area); }))
        return;
    // The request is one-shot: no later write or saved file may repeat it.
    area.raw[FlagsByte] &= quint8(~FixateCurrentState);
    device->setPrivateSettings(area);
}

RecordFields SensorShiftSettingsWidget::valueFields() const
{
    // Only the two sensitivity bytes are reported, one byte each; the flags byte is not among
    // them.
    return {{TiltByte, 1}, {AccelByte, 1}};
}
