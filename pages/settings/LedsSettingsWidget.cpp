/*
 * Builds the LEDs page: a checkable group holding the master switch and four indicator lists,
 * three detector mode lists, and Save and Reset buttons. When the bound LedsSettings emits
 * settingsUpdated, settingsUpdated() refills the indicator lists with the device's partition
 * names, shows the record's values and has the base remember what it showed. Save passes a store
 * call to applyUserChanges, and applyControls writes each list's picked index into the record as
 * its code. The page stays disabled until Overmind reports ready, and goes disabled again on
 * disconnect.
 */
#include "pages/settings/LedsSettingsWidget.h"

#include "app/EditRights.h"
#include "app/Logger.h"
#include "app/Overmind.h"
#include "pages/comms/HintLabel.h"
#include "pages/radio/UnshownValues.h"
#include "pages/settings/LedsSettings.h"
#include "radio/PartitionModel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

LedsSettingsWidget::LedsSettingsWidget(QWidget *parent) : BaseSettingsWidget(parent)
{
    // The base's record binding gets the same byte layout that LedsSettings describes.
    recordBinding().setFields(LedsSettings::recordFields());
    setObjectName(QStringLiteral("LedsSettingsWidget"));
    setWindowTitle(QStringLiteral("GroupBox"));
    resize(500, 450);
    auto *layout = new QVBoxLayout(this);
    m_front = new QGroupBox(tr("Front panel LEDs"), this);
    m_front->setObjectName(QStringLiteral("gbFrontLEDs"));
    m_front->setCheckable(true);
    m_front->setMouseTracking(true);
    m_front->setProperty(
        "Hint", hintText(QStringLiteral("Включение световой индикации"),
                         QStringLiteral("Включает или выключает всю световую индикацию; в режиме "
                                        "энергосбережения индикации нет независимо от флага.")));
    auto *frontGrid = new QGridLayout(m_front);
    // A list's position is the code it stands for, because applyControls stores the picked index:
    // 0 is Disable, 1..8 are the partitions, and 9, 10 and 11 are Out1, Out2 and Work.
    QStringList initial = {tr("Disable")};
    for (int part = 1; part <= 8; ++part)
        initial.append(QStringLiteral("Part%1").arg(part));
    initial << tr("Out1") << tr("Out2") << tr("Work");
    for (int led = 0; led < 4; ++led) {
        frontGrid->addWidget(new QLabel(tr("Led %1").arg(led + 1), m_front), led, 0);
        m_leds[led] = new QComboBox(m_front);
        m_leds[led]->setObjectName(QStringLiteral("cbLed%1Mode").arg(led + 1));
        m_leds[led]->addItems(initial);
        frontGrid->addWidget(m_leds[led], led, 1);
        frontGrid->addWidget(
            makeHintLabel(m_front, QStringLiteral("lblLed%1ModeHint").arg(led + 1),
                          hintText(QStringLiteral("Функция индикатора %1").arg(led + 1),
                                   QStringLiteral("Назначает функцию индикатора %1, по умолчанию "
                                                  "состояние раздела %1.")
                                       .arg(led + 1))),
            led, 2);
    }
    frontGrid->setColumnStretch(1, 1);
    layout->addWidget(m_front);

    auto *modes = new QGroupBox(tr("LED Mode"), this);
    modes->setObjectName(QStringLiteral("gbLEDMode"));
    modes->setMouseTracking(true);
    auto *modeGrid = new QGridLayout(modes);
    const QStringList modeItems = {tr("Auto"), tr("Global enable"), tr("Global disable")};
    struct ModeRow
    {
        QString caption;
        const char *combo;
        const char *hint;
        QString heading;
        QString body;
    };
    const ModeRow rows[] = {
        {tr("Alarm sensors led mode:"), "cbGlobalAlarmSensLedMode", "lblGlobalAlarmSensLedModeHint",
         QStringLiteral("Глобальная настройка индикации охранных датчиков"),
         QStringLiteral("Включает или выключает светодиодную индикацию всех охранных датчиков "
                        "сразу; постоянная индикация быстро разряжает их батареи.")},
        {tr("Fire sensors led mode:"), "cbGlobalFireSensLedMode", "lblGlobalFireSensLedModeHint",
         QStringLiteral("Глобальная настройка индикации пожарных датчиков"),
         QStringLiteral("То же для всех пожарных датчиков.")},
        {tr("Technology sensors led mode:"), "cbGlobalTechnologySensLedMode",
         "lblGlobalTechnologySensLedModeHint",
         QStringLiteral("Глобальная настройка индикации технологических датчиков"),
         QStringLiteral("То же для всех технологических датчиков.")},
    };
    // The targets array lets the loop store each new list in its member.
    QComboBox **targets[] = {&m_alarmMode, &m_fireMode, &m_technologyMode};
    // Each mode list's index 0, 1 or 2 (Auto, Global enable, Global disable) is the mode byte
    // written to the record.
    for (int row = 0; row < 3; ++row) {
        modeGrid->addWidget(new QLabel(rows[row].caption, modes), row, 0);
        auto *combo = new QComboBox(modes);
        combo->setObjectName(QLatin1String(rows[row].combo));
        combo->addItems(modeItems);
        modeGrid->addWidget(combo, row, 1);
        modeGrid->addWidget(makeHintLabel(modes, QLatin1String(rows[row].hint),
                                          hintText(rows[row].heading, rows[row].body)),
                            row, 2);
        *targets[row] = combo;
    }
    modeGrid->setColumnStretch(1, 1);
    layout->addWidget(modes);

    auto *buttons = new QHBoxLayout;
    m_save = new QPushButton(QIcon(QStringLiteral(":/images/save2D.png")), tr("Save"), this);
    m_save->setObjectName(QStringLiteral("pbSave"));
    m_save->setMinimumWidth(200);
    m_reset =
        new QPushButton(QIcon(QStringLiteral(":/images/reset.png")), tr("Reset to default"), this);
    m_reset->setObjectName(QStringLiteral("pbReset"));
    EditRights::markChanging(m_reset);
    m_reset->setMinimumWidth(200);
    buttons->addWidget(m_save);
    buttons->addWidget(m_reset);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();
    // mid(2) drops the two-letter prefix of the object name, so "pbSave" becomes
    // "LEDsettingsBtnSave".
    for (QPushButton *button : {m_save, m_reset})
        button->setAccessibleName(QStringLiteral("LEDsettingsBtn") + button->objectName().mid(2));
    // Only the lists inside the two groups get names, so "cbLed1Mode" becomes
    // "LEDsettingsComboLed1Mode".
    for (QGroupBox *group : {m_front, modes})
        for (QComboBox *combo : group->findChildren<QComboBox *>())
            combo->setAccessibleName(QStringLiteral("LEDsettingsCombo") +
                                     combo->objectName().mid(2));
    setFocusWidget(m_front);

    connect(m_reset, &QPushButton::clicked, this, &LedsSettingsWidget::settingsReset);
    connect(m_save, &QPushButton::clicked, this, &LedsSettingsWidget::saveSettings);
    // Only the user's tick is checked against the rights: showing the record must not untick it.
    connect(m_front, &QGroupBox::clicked, this, &LedsSettingsWidget::onEnableChanged);
    // Without an Overmind instance nothing ever calls connected, so the page stays disabled.
    if (Overmind *overmind = Overmind::instance()) {
        connect(overmind, &Overmind::ready, this, &LedsSettingsWidget::connected);
        connect(overmind, &Overmind::disconnected, this, &LedsSettingsWidget::disconnected);
    }
    // Nothing is editable until connected decides what the rights allow.
    setEnabled(false);
}

void LedsSettingsWidget::setSettings(LedsSettings *settings)
{
    // The old object's connections are dropped first, so its updates no longer reach this page.
    if (m_settings)
        disconnect(m_settings, nullptr, this, nullptr);
    m_settings = settings;
    if (settings)
        connect(settings, &LedsSettings::settingsUpdated, this,
                [this] { showFollowingUser([this] { settingsUpdated(); }); });
}

LedsSettings *LedsSettingsWidget::settings() const
{
    return m_settings;
}

void LedsSettingsWidget::fillLedFunctions()
{
    Overmind *overmind = Overmind::instance();
    // With no partition model the lists keep whatever they already hold, such as the placeholder
    // names built in the constructor.
    if (!overmind || !overmind->partitionModel())
        return;
    QStringList items = {tr("Disable")};
    items += overmind->partitionModel()->partitionNames(true);
    // Execution 1 has no outputs and no work indicator to show.
    if (overmind->deviceInfo().execution() != 1)
        items << tr("Out1") << tr("Out2") << tr("Work");
    for (QComboBox *combo : m_leds) {
        // A list that stays as it is keeps its entries, the device's own value's among them.
        if (listedItems(combo) == items)
            continue;
        // Clearing drops the current choice. settingsUpdated refills the lists before it shows any
        // value for this reason.
        combo->clear();
        combo->addItems(items);
    }
    // From here on, showPartitionNames may rename entries, because the lists now hold real
    // partition names.
    m_partitionsListed = true;
}

QStringList LedsSettingsWidget::listedItems(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        if (!combo->itemData(i, UnshownValues::StoredRole).isValid())
            items << combo->itemText(i);
    return items;
}

// The lists name the partitions as the device now does; a rename changes no choice.
void LedsSettingsWidget::showPartitionNames()
{
    Overmind *overmind = Overmind::instance();
    if (!overmind || !overmind->partitionModel() || !m_partitionsListed)
        return;
    const QStringList names = overmind->partitionModel()->partitionNames(true);
    for (QComboBox *combo : m_leds)
        for (int at = 1; at <= names.size() && at < combo->count(); ++at)
            combo->setItemText(at, names.at(at - 1));
}

void LedsSettingsWidget::settingsUpdated()
{
    if (!m_settings)
        return;
    // The lists are filled before any value is shown, because a refill clears the choice.
    fillLedFunctions();
    logDebug(this, QStringLiteral("Setting updated"));
    Overmind *overmind = Overmind::instance();
    // Without Overmind, execution counts as 3, which keeps the front group visible.
    const int execution = overmind ? overmind->deviceInfo().execution() : 3;
    // Only execution 0 hides the front group, and nothing here shows it again.
    if (execution == 0)
        m_front->hide();
    m_front->setChecked(m_settings->ledsEnabled());
    for (int led = 0; led < 4; ++led)
        UnshownValues::showIndex(m_leds[led], m_settings->ledFunction(led + 1));
    UnshownValues::showIndex(m_alarmMode, m_settings->globalAlarmSensorsLedMode());
    UnshownValues::showIndex(m_fireMode, m_settings->globalFireSensorsLedMode());
    UnshownValues::showIndex(m_technologyMode, m_settings->globalTechnologySensorsLedMode());
    // The base remembers the record only after every control shows it, so hasChanges compares
    // against the full shown state.
    rememberShownRecord();
}

void LedsSettingsWidget::onEnableChanged(bool on)
{
    Overmind *overmind = Overmind::instance();
    // Unticking is always kept. Ticking holds only if Overmind exists and canEdit allows it;
    // otherwise the box is unticked again.
    const bool allowed = on && overmind && overmind->canEdit();
    if (allowed != on)
        m_front->setChecked(allowed);
}

void LedsSettingsWidget::saveSettings()
{
    if (!m_settings)
        return;
    logDebug(this, QStringLiteral("Saving settings"));
    // store's result goes to applyUserChanges, which decides what follows the save.
    applyUserChanges([this] { return m_settings->store(); });
}

void LedsSettingsWidget::applyControls()
{
    m_settings->setLedsEnabled(m_front->isChecked());
    for (int led = 0; led < 4; ++led)
        m_settings->setLedFunction(led + 1, quint8(UnshownValues::pickedIndex(m_leds[led])));
    m_settings->setGlobalAlarmSensorsLedMode(quint8(UnshownValues::pickedIndex(m_alarmMode)));
    m_settings->setGlobalFireSensorsLedMode(quint8(UnshownValues::pickedIndex(m_fireMode)));
    m_settings->setGlobalTechnologySensorsLedMode(
        quint8(UnshownValues::pickedIndex(m_technologyMode)));
}

QByteArray LedsSettingsWidget::recordBytes() const
{
    // With no settings bound there is no record, and an empty array stands for it.
    return m_settings ? ShownRecord::bytesOf(m_settings->data()) : QByteArray();
}

void LedsSettingsWidget::setRecordBytes(const QByteArray &bytes)
{
    if (m_settings)
        ShownRecord::copyInto(m_settings->data(), bytes);
}

bool LedsSettingsWidget::hasChanges()
{
    // A page with no settings bound never reports changes.
    return m_settings && controlsChanged();
}

void LedsSettingsWidget::connected()
{
    Overmind *overmind = Overmind::instance();
    // In viewing mode Save stores into the file: only while the file keeps the section.
    const bool edit = mayStore(QStringLiteral("Leds"));
    const bool viewing = overmind && overmind->isViewingMode();
    if (overmind && overmind->partitionModel())
        connect(overmind->partitionModel(), &PartitionModel::updatePartitionData, this,
                &LedsSettingsWidget::showPartitionNames, Qt::UniqueConnection);
    setEnabled(edit);
    m_front->setEnabled(edit);
    m_save->setEnabled(edit);
    // Reset is disabled in viewing mode, because it acts on the device, not the file.
    m_reset->setEnabled(edit && !viewing);
}

void LedsSettingsWidget::disconnected()
{
    // Only the page itself is disabled, and the child states are set again by the next connected.
    setEnabled(false);
}

void LedsSettingsWidget::settingsReset()
{
    // The confirmation comes first, so it is asked even when no settings are bound.
    if (confirmReset() && m_settings)
        m_settings->resetToDefaults();
}
