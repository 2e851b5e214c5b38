#include "pages/radio/SensorSettingsWidget.h"

#include "app/ContentAwareLineEdit.h"
#include "app/EditRights.h"
#include "app/ExactExpression.h"
#include "app/MessageBoxU.h"
#include "app/OpeningSize.h"
#include "app/Overmind.h"
#include "app/RecordBinding.h"
#include "app/SessionWatch.h"
#include "app/ShownTextValidator.h"
#include "pages/radio/NamePattern.h"
#include "pages/radio/PrivateBytes.h"
#include "pages/radio/SensorASRSettingsWidget.h"
#include "pages/radio/SensorDipSettingsWidget.h"
#include "pages/radio/SensorDraskSettingsWidget.h"
#include "pages/radio/SensorFlarexSettingsWidget.h"
#include "pages/radio/SensorIkSettingsWidget.h"
#include "pages/radio/SensorIpSettingsWidget.h"
#include "pages/radio/SensorKeychainSettingsWidget.h"
#include "pages/radio/SensorMirelSettingsWidget.h"
#include "pages/radio/SensorRelaySettingsWidget.h"
#include "pages/radio/SensorSMKSettingsWidget.h"
#include "pages/radio/SensorShiftSettingsWidget.h"
#include "pages/radio/SensorVTISettingsWidget.h"
#include "pages/radio/UnshownValues.h"
#include "pages/users/OwnerList.h"
#include "radio/DeviceTypes.h"
#include "radio/params/SensorOptionLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSpacerItem>
#include <cstddef>
#include <cstring>

namespace {
constexpr int NameLength = 63;
constexpr int PrivateAreaAt =
    int(offsetof(s_ExtMemDataSensor, settings) + offsetof(s_SensorSettings, privateSettings));

u_RFDevPrivateSettings privateAreaOf(const QByteArray &record)
{
    u_RFDevPrivateSettings area = PrivateBytes::zeros();
    if (record.size() >= PrivateAreaAt + int(sizeof(area)))
        std::memcpy(&area, record.constData() + PrivateAreaAt, sizeof(area));
    return area;
}

// `record` holding `area` as its device type's own area.
QByteArray withPrivateArea(QByteArray record, const u_RFDevPrivateSettings &area)
{
    if (record.size() >= PrivateAreaAt + int(sizeof(area)))
        std::memcpy(record.data() + PrivateAreaAt, &area, sizeof(area));
    return record;
}

// The bits an answer changed in what the user wanted, put into `area`.
u_RFDevPrivateSettings withAnswers(u_RFDevPrivateSettings area,
                                   const u_RFDevPrivateSettings &wanted,
                                   const u_RFDevPrivateSettings &answered)
{
    for (std::size_t i = 0; i < sizeof(area.raw); ++i) {
        const quint8 changed = wanted.raw[i] ^ answered.raw[i];
        area.raw[i] = quint8((area.raw[i] & ~changed) | (answered.raw[i] & changed));
    }
    return area;
}

// Writes the user's record composed over what `device` holds now, the bits an answer changed
// in `wanted` taken from `answered`. False when it did not go: a viewed file that could not be
// written, or a device being deleted; the refusal told the user why.
bool storeUsersRecord(Sensor &device, const std::function<QByteArray(const QByteArray &)> &toSave,
                      const u_RFDevPrivateSettings &wanted, const u_RFDevPrivateSettings &answered)
{
    const QByteArray record = toSave(device.recordBytes());
    const bool wasSaving = device.energySavingMode() == 1;
    if (!device.storeRecord(
            withPrivateArea(record, withAnswers(privateAreaOf(record), wanted, answered))))
        return false;
    // Switched off here as in the property view: the take delay floor follows the devices
    // still saving energy.
    Overmind *overmind = Overmind::instance();
    if (wasSaving && device.energySavingMode() != 1 && overmind)
        overmind->resetMinimumTakeDelay();
    return true;
}

constexpr int FormWidth = 380;
constexpr int FormHeight = 410;
constexpr int ButtonWidth = 120;
constexpr int KeepZoneInputMode = 3;

bool isOneOf(int value, std::initializer_list<int> values)
{
    for (int candidate : values)
        if (candidate == value)
            return true;
    return false;
}

} // namespace

SensorSettingsWidget::SensorSettingsWidget(QWidget *parent) : QWidget(parent)
{
    setWindowFlags(windowFlags() | Qt::Window);
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);
    buildForm();
    zoneNames = QStringList{QString(),   QString(),  tr("Security"), tr("Alarm"),
                            tr("Enter"), tr("Fire"), tr("Leak")};
    ShownTextValidator::attach(
        leName, new QRegularExpressionValidator(exactExpression(NamePattern), leName));
    leName->setChecker(
        [this](const QString &text) { return Overmind::limitUtf8Length(text, leName); });
    hidePanels();
    // In a viewed file Save stores into the file, so the edits shown are the edits kept.
    connect(pbSave, &QPushButton::clicked, this, &SensorSettingsWidget::saveSettings);
    connect(pbClose, &QPushButton::clicked, this, &QWidget::close);
    connect(cbZoneType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &SensorSettingsWidget::onChangeZone);
    RecordBinding::Surface surface;
    surface.held = [this] { return device ? device->recordBytes() : QByteArray(); };
    surface.show = [this](const QByteArray &record) { showRecord(record); };
    surface.compose = [this](const QByteArray &base) { return composeOver(base); };
    m_binding = new RecordBinding(this, RecordFields(), surface);
}

SensorSettingsWidget::~SensorSettingsWidget() = default;

void SensorSettingsWidget::buildForm()
{
    setObjectName(QStringLiteral("SensorSettingsWidget"));
    resize(FormWidth, FormHeight);
    setMinimumSize(FormWidth, FormHeight);
    setWindowTitle(tr("Form"));
    auto *grid = new QGridLayout(this);
    lblSensorType = new QLabel(tr("Tarvo-T04"), this);
    lblSensorType->setObjectName(QStringLiteral("lblSensorType"));
    cbEnabled = new QCheckBox(tr("Enabled"), this);
    cbEnabled->setObjectName(QStringLiteral("cbEnabled"));
    lblName = new QLabel(tr("Name:"), this);
    lblName->setObjectName(QStringLiteral("lblName"));
    leName = new ContentAwareLineEdit(this);
    leName->setObjectName(QStringLiteral("leName"));
    leName->setMaxLength(NameLength);
    lblLedMode = new QLabel(tr("Led mode:"), this);
    lblLedMode->setObjectName(QStringLiteral("lblLedMode"));
    cbLedMode = new QComboBox(this);
    cbLedMode->setObjectName(QStringLiteral("cbLedMode"));
    const QStringList ledModes = SensorOptionLists::ledModes();
    for (int mode = 1; mode <= ledModes.size(); ++mode)
        cbLedMode->addItem(ledModes.at(mode - 1), mode);
    lblZoneType = new QLabel(tr("Zone type"), this);
    lblZoneType->setObjectName(QStringLiteral("lblZoneType"));
    cbZoneType = new QComboBox(this);
    cbZoneType->setObjectName(QStringLiteral("cbZoneType"));
    cbZoneType->addItems({tr("Security"), tr("Alarm"), tr("Enter"), tr("Fire")});
    cbBellMode = new QCheckBox(tr("Bell mode"), this);
    cbBellMode->setObjectName(QStringLiteral("cbBellMode"));
    extraSettings = new QWidget(this);
    extraSettings->setObjectName(QStringLiteral("extraSettings"));
    vboxLayout = new QVBoxLayout(extraSettings);
    vboxLayout->setObjectName(QStringLiteral("vboxLayout"));
    vboxLayout->setContentsMargins(0, 0, 0, 0);
    const QList<SensorPrivateSettingsWidget *> panels = {
        new SensorRelaySettingsWidget(extraSettings),
        new SensorKeychainSettingsWidget(extraSettings),
        new SensorASRSettingsWidget(extraSettings),
        new SensorIkSettingsWidget(extraSettings),
        new SensorShiftSettingsWidget(extraSettings),
        new SensorDipSettingsWidget(extraSettings),
        new SensorIpSettingsWidget(extraSettings),
        new SensorVTISettingsWidget(extraSettings),
        new SensorDraskSettingsWidget(extraSettings),
        new SensorMirelSettingsWidget(extraSettings),
        new SensorFlarexSettingsWidget(extraSettings),
        new SensorSMKSettingsWidget(extraSettings),
    };
    for (SensorPrivateSettingsWidget *panel : panels)
        vboxLayout->addWidget(panel);
    pbSave = new QPushButton(tr("Save"), this);
    pbSave->setObjectName(QStringLiteral("pbSave"));
    EditRights::markChanging(pbSave);
    pbSave->setMinimumWidth(ButtonWidth);
    pbClose = new QPushButton(tr("Close"), this);
    pbClose->setObjectName(QStringLiteral("pbClose"));
    pbClose->setMinimumWidth(ButtonWidth);
    auto *buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttons->addWidget(pbSave);
    buttons->addWidget(pbClose);

    grid->addWidget(lblSensorType, 0, 0);
    grid->addWidget(cbEnabled, 0, 1);
    grid->addWidget(lblName, 1, 0);
    grid->addWidget(leName, 1, 1);
    grid->addWidget(lblLedMode, 2, 0);
    grid->addWidget(cbLedMode, 2, 1);
    grid->addWidget(lblZoneType, 3, 0);
    grid->addWidget(cbZoneType, 3, 1);
    grid->addWidget(cbBellMode, 4, 0, 1, 2);
    grid->addWidget(extraSettings, PanelRow, 0, 1, 2);
    grid->addLayout(buttons, 6, 0, 1, 2);
    lblName->setBuddy(leName);
    lblLedMode->setBuddy(cbLedMode);
    lblZoneType->setBuddy(cbZoneType);
    lblSensorType->setBuddy(cbEnabled);
    setTabOrder(cbEnabled, leName);
    setTabOrder(leName, cbLedMode);
    setTabOrder(cbLedMode, cbZoneType);
    setTabOrder(cbZoneType, cbBellMode);
}

void SensorSettingsWidget::hidePanels()
{
    for (SensorPrivateSettingsWidget *panel :
         extraSettings->findChildren<SensorPrivateSettingsWidget *>())
        panel->hide();
}

SensorPrivateSettingsWidget *SensorSettingsWidget::panelFor(int type) const
{
    const char *name = nullptr;
    if (isOneOf(type, {7, 14, 15, 20, 23, 49, 50, 57, 69}))
        name = "relaySettings";
    else if (type == 11)
        name = "keychainSettings";
    else if (type == 13)
        name = "asrSettings";
    else if (isOneOf(type, {6, 18, 26}))
        name = "ikSettings";
    else if (isOneOf(type, {16, 24}))
        name = "shiftSettings";
    else if (type == 5)
        name = "DipSettings";
    else if (type == 2)
        name = "ipSettings";
    else if (isOneOf(type, {10, 31}))
        name = "vtiSettings";
    else if (isOneOf(type, {27, 28}))
        name = "draskWidget";
    else if (type == 33)
        name = "mirelSettings";
    else if (isOneOf(type, {21, 22}))
        name = "flarexSettings";
    else if (type == 4)
        name = "smkSettings";
    if (!name)
        return nullptr;
    return extraSettings->findChild<SensorPrivateSettingsWidget *>(QLatin1String(name),
                                                                   Qt::FindDirectChildrenOnly);
}

SensorRelaySettingsWidget *SensorSettingsWidget::relayPanel() const
{
    return extraSettings->findChild<SensorRelaySettingsWidget *>(QString(),
                                                                 Qt::FindDirectChildrenOnly);
}

void SensorSettingsWidget::setSensor(Sensor::SPtr sensor)
{
    hidePanels();
    setEnabled(true);
    if (device)
        disconnect(device.get(), &Sensor::dataUpdated, this,
                   &SensorSettingsWidget::onSensorDataUpdated);
    device = std::move(sensor);
    currentPanel = nullptr;
    if (!device)
        return;
    loadCommonSettings();
    const int type = device->type();
    currentPanel = panelFor(type);
    if (currentPanel) {
        currentPanel->setSensor(device);
        currentPanel->updateWidget();
        currentPanel->show();
    }
    connect(device.get(), &Sensor::dataUpdated, this, &SensorSettingsWidget::onSensorDataUpdated);
    shapeRelayPanel(type);
    m_binding->setFields(
        device->recordFields(currentPanel ? currentPanel->valueFields() : RecordFields()));
    m_binding->takeShown();
    giveSpareHeight();
    OpeningSize::fitContents(this);
}

// A panel that scrolls takes the spare height to show more of itself; a short panel leaves
// it below the buttons, not between them and the form.
void SensorSettingsWidget::giveSpareHeight()
{
    auto *grid = qobject_cast<QGridLayout *>(layout());
    if (!grid)
        return;
    bool scrolls = false;
    for (const QScrollArea *area : extraSettings->findChildren<QScrollArea *>())
        scrolls = scrolls || area->isVisibleTo(this);
    grid->setRowStretch(PanelRow, scrolls ? 1 : 0);
    grid->setRowStretch(PanelRow + 2, scrolls ? 0 : 1);
}

void SensorSettingsWidget::shapeRelayPanel(int type)
{
    SensorRelaySettingsWidget *relay = relayPanel();
    if (type == 7) {
        relay->setOutputCaptions(tr("Light"), tr("Sound"));
        relay->setVolumeVisible(0, false);
        relay->setVolumeVisible(1, true);
    } else if (isOneOf(type, {14, 15, 23})) {
        relay->setOutputCaptions(tr("Out 1"), tr("Out 2"));
        relay->setVolumeVisible(0, false);
        relay->setVolumeVisible(1, false);
        relay->addTempMode(0);
        relay->addTempMode(1);
        relay->addTempHumidityModes(0);
        relay->addTempHumidityModes(1);
        relay->addTempHumidityCOModes(0);
        relay->addTempHumidityCOModes(1);
    } else if (isOneOf(type, {20, 49, 50, 69})) {
        relay->setOutputCaptions(tr("Display"), tr("None"));
        relay->setVolumeVisible(0, false);
        relay->removeSecondOutput(1);
    } else if (type == 57) {
        relay->setOutputCaptions(tr("Out"), tr("None"));
        relay->removeSecondOutput(1);
        relay->setVolumeVisible(0, false);
        relay->addTempMode(0);
        relay->addTempHumidityModes(0);
        relay->addTempHumidityCOModes(0);
    }
}

void SensorSettingsWidget::loadCommonSettings()
{
    const int type = device->type();
    cbEnabled->setChecked(device->isEnabled());
    UnshownValues::showData(cbLedMode, device->ledMode());
    // An empty name too: the screen shows the name a save keeps.
    leName->setText(device->jsonKey());
    lblSensorType->setText(device->typeName());
    cbZoneType->setEnabled(true);
    for (QWidget *control :
         {static_cast<QWidget *>(cbZoneType), static_cast<QWidget *>(lblZoneType),
          static_cast<QWidget *>(lblLedMode), static_cast<QWidget *>(cbLedMode)})
        control->show();
    cbBellMode->setVisible(isZoneTypeAllowed(type, ZoneEnter) ||
                           isZoneTypeAllowed(type, ZoneSecurity));

    int choices = 0;
    {
        const QSignalBlocker quiet(cbZoneType);
        cbZoneType->clear();
        for (int zone = ZoneSecurity; zone <= ZoneWater; ++zone)
            if (isZoneTypeAllowed(type, zone))
                cbZoneType->addItem(zoneNames.value(zone), zone);
        choices = cbZoneType->count();
        if (choices > 0)
            UnshownValues::showData(cbZoneType, device->zoneType());
    }
    if (cbZoneType->count() == 1)
        cbZoneType->setEnabled(false);
    if (choices == 0 || isOneOf(type, {13, 19, 56})) {
        cbZoneType->hide();
        lblZoneType->hide();
    }
    if (isOneOf(type, {9, 10, 11, 31, 66})) {
        lblLedMode->hide();
        cbLedMode->hide();
    }
    if (type == 32)
        cbBellMode->hide();
    onChangeZone(cbZoneType->currentIndex());
    extraSettings->setEnabled(true);
}

void SensorSettingsWidget::onChangeZone(int index)
{
    const int zone = index >= 0 ? cbZoneType->itemData(index).toInt() : 0;
    const bool bell = zone != ZoneAlarm && zone != ZoneFire && zone != ZoneWater;
    // A record shown puts its own bit there, the user's kept in it while following.
    const bool afresh = m_binding->isShowing() && !m_binding->isFollowing();
    const bool opensOrCloses = bell != cbBellMode->isEnabledTo(this);
    if (!device || afresh || !m_binding->isShown() || cbBellMode->isHidden() ||
        (m_binding->isFollowing() && !opensOrCloses)) {
        cbBellMode->setChecked(bell && device && device->bellEnabled());
        cbBellMode->setEnabled(bell);
        return;
    }
    // The zone, the user's or one a record followed brings: one without a bell shows the box
    // clear, and what the user ticked there comes back with a zone that has one; a bell the
    // user left shows the device's bit.
    if (!opensOrCloses)
        return;
    if (bell) {
        cbBellMode->setChecked(
            m_binding->takeBack(device->bellFlagsOffset(), SensorSettingFlag::BellEnable));
    } else {
        m_binding->setAside(device->bellFlagsOffset(), SensorSettingFlag::BellEnable);
        cbBellMode->setChecked(false);
    }
    cbBellMode->setEnabled(bell);
}

void SensorSettingsWidget::loadControls(const u_RFDevPrivateSettings *held)
{
    loadCommonSettings();
    if (currentPanel && held)
        currentPanel->followWidget(*held);
    else if (currentPanel)
        currentPanel->updateWidget();
}

// The device moved while the window is open: every field the user has not changed follows
// it, every field the user changed keeps the user's value.
void SensorSettingsWidget::onSensorDataUpdated()
{
    if (device)
        m_binding->follow();
}

// The controls show `record`; the device keeps what it holds, with what the panel tidies as
// it shows (a one-shot request bit).
void SensorSettingsWidget::showRecord(const QByteArray &record)
{
    if (!device)
        return;
    const QByteArray held = device->recordBytes();
    const u_RFDevPrivateSettings heldArea = device->privateSettings();
    device->setRecordBytes(record);
    loadControls(m_binding->isFollowing() ? &heldArea : nullptr);
    device->setRecordBytes(ShownRecord::withChanges(held, record, device->recordBytes()));
}

void SensorSettingsWidget::onOutputTactic(quint16 id, const s_EventsOutMode &tactic)
{
    relayPanel()->setTactic(id, tactic);
}

quint16 SensorSettingsWidget::zoneTypeToSave() const
{
    if (!cbZoneType->isHidden())
        return quint16(UnshownValues::pickedData(cbZoneType));
    const int type = device->type();
    if (type == DeviceType::ValveController)
        return ZoneWater;
    if (type == DeviceType::KeyContactModule &&
        device->commonSettings().inputOperatingMode == KeepZoneInputMode)
        return device->zoneType();
    return ZoneNotSensor;
}

void SensorSettingsWidget::applyControls()
{
    for (SensorPrivateSettingsWidget *panel :
         extraSettings->findChildren<SensorPrivateSettingsWidget *>())
        if (!panel->isHidden())
            panel->saveSettings();
    device->setBellEnabled(!cbBellMode->isHidden() && cbBellMode->isChecked());
    device->setLedMode(quint16(UnshownValues::pickedData(cbLedMode)));
    device->setName(leName->text());
    device->setZoneType(zoneTypeToSave());
    device->setEnabled(cbEnabled->isChecked());
}

QByteArray SensorSettingsWidget::composedRecord()
{
    return m_binding->composed();
}

QByteArray SensorSettingsWidget::composeOver(const QByteArray &base)
{
    if (!device)
        return base;
    const QByteArray current = device->recordBytes();
    device->setRecordBytes(base);
    applyControls();
    const QByteArray composed = device->recordBytes();
    device->setRecordBytes(current);
    return composed;
}

bool SensorSettingsWidget::hasChanges()
{
    return device && m_binding->isChanged();
}

// The question may outlast the session, and this window with its page. A record may arrive
// while it is open: the record to write is composed once the user answered, over what the
// device holds then; on Yes only once the device took the partition's take delay. The user
// saved: that write goes then also when the window was closed meanwhile.
void SensorSettingsWidget::saveSwitchingEnergySavingOn(const u_RFDevPrivateSettings &wanted)
{
    const SessionWatch watch(this);
    const QPointer<SensorSettingsWidget> self(this);
    const Sensor::SPtr saving = device;
    bool abandoned = false;
    // Run only while the device lives.
    Sensor *switching = saving.get();
    const auto saved = m_binding->toSaveLater();
    const bool agreed = saving->switchEnergySavingOn(
        [self, switching, saved, wanted] {
            // An open window writes what it holds by then.
            const auto toSave = self ? self->m_binding->toSaveLater() : saved;
            if (storeUsersRecord(*switching, toSave, wanted, wanted) && self)
                self->close();
        },
        &abandoned);
    if (agreed || abandoned || !watch.holds())
        return;
    // No: the field stays as the device holds it now, not as it was when the question opened.
    const Sensor::EnergySavingField field = Sensor::energySavingField(saving->type());
    const u_RFDevPrivateSettings held = saving->privateSettings();
    u_RFDevPrivateSettings answered = wanted;
    answered.raw[field.offset] =
        quint8((answered.raw[field.offset] & ~field.mask) | (held.raw[field.offset] & field.mask));
    storeAnswered(wanted, answered);
}

void SensorSettingsWidget::storeAnswered(const u_RFDevPrivateSettings &wanted,
                                         const u_RFDevPrivateSettings &answered)
{
    // A record that did not go keeps the dialog and the user's input open, and the device as
    // it was.
    if (storeUsersRecord(*device, m_binding->toSaveLater(), wanted, answered))
        close();
}

void SensorSettingsWidget::saveSettings()
{
    if (!device)
        return;
    auto *keychain = extraSettings->findChild<SensorKeychainSettingsWidget *>(
        QString(), Qt::FindDirectChildrenOnly);
    if (keychain && !keychain->isHidden() && !keychain->isUserSelected()) {
        MessageBoxU::warning(tr("Please select a user from the list"), tr("Settings not saved"));
        return;
    }
    // An owner the user left goes back as the device holds it, gone or not.
    if (keychain && !keychain->isHidden() && keychain->isOwnerGone() &&
        m_binding->isUsers(PrivateAreaAt + SensorKeychainSettingsWidget::ownerByte(), 1)) {
        MessageBoxU::warning(OwnerList::goneText(), tr("Settings not saved"));
        return;
    }
    // Only what the user changed replaces the stored record: hidden controls, values the
    // controls cannot show and padding go back as the device holds them.
    const u_RFDevPrivateSettings wanted = privateAreaOf(m_binding->toSave());
    // Whatever panel shows the type's energy saving, switching it on asks about the take delay
    // as the property view does; only 1 shows as on.
    const int type = device->type();
    if (Sensor::energySavingOf(type, wanted) == 1 &&
        Sensor::energySavingOf(type, device->privateSettings()) != 1) {
        saveSwitchingEnergySavingOn(wanted);
        return;
    }
    storeAnswered(wanted, wanted);
}

void SensorSettingsWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    event->accept();
}
