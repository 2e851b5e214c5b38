/*
 * Builds the device options page as a grid of caption, check box and hint rows, and moves the
 * checks between the page and a DeviceSettings record. The record's settingsUpdated refills the
 * boxes through settingsUpdated(), which ends by remembering the shown record. Save runs
 * applyControls() and the store through applyUserChanges(), and emits updateSettings only on
 * success. Three wider repetition boxes each govern a narrower one: toggling the wider clears the
 * narrower and enables or disables it. The page stays disabled until a login and again after a
 * disconnect; which controls take edits depends on whether the Device section may be stored.
 */
#include "pages/settings/DeviceSettingsWidget.h"

#include "app/EditRights.h"
#include "app/Logger.h"
#include "app/Overmind.h"
#include "pages/comms/HintLabel.h"
#include "pages/settings/DeviceSettings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DeviceSettingsWidget::DeviceSettingsWidget(QWidget *parent) : BaseSettingsWidget(parent)
{
    // Set before any record is shown or compared, from the same field layout the settings class
    // declares, so both divide the record's bytes alike.
    recordBinding().setFields(DeviceSettings::recordFields());
    setObjectName(QStringLiteral("DeviceSettingsWidget"));
    setWindowTitle(QStringLiteral("GroupBox"));
    resize(550, 810);
    // Each row names its caption label, check box and hint label; box() and the accessible-name
    // loop below find the widgets by these object names, so a renamed entry must change there too.
    struct Row
    {
        const char *label;
        QString caption;
        const char *box;
        const char *hintName;
        QString hint;
    };
    const Row rows[] = {
        {"label", tr("Enable low power mode"), "cbLowPowerMode", "lblLowPowerModeHint",
         hintText(QStringLiteral("Режим низкого энергопотребления"),
                  QStringLiteral("Без сетевого питания прибор экономит энергию: нет звуковой и "
                                 "световой индикации, только регулярный обмен с радиоустройствами; "
                                 "брелоки и исполнительные устройства подключать нельзя."))},
        {"label_2", tr("Allow configuration with closed case"), "cbAllowConfigWithClosedCase",
         "lblAllowConfigWithClosedCaseHint",
         hintText(QStringLiteral("Разрешение настройки прибора с закрытым корпусом"),
                  QStringLiteral("Флаг разрешает удалённую настройку при закрытом корпусе "
                                 "прибора."))},
        {"label_3", tr("Send repeated alarms for same partition"), "cbRepeatAlarmForPartition",
         "lblRepeatAlarmForPartitionHint",
         hintText(QStringLiteral("Фиксировать повторные тревоги, если раздел уже был в тревоге "
                                 "по любому из датчиков этого раздела"),
                  QStringLiteral("Включено: любой датчик раздела в тревоге отправляет тревогу "
                                 "повторно. Выключено: новой тревоги нет до повторного взятия "
                                 "раздела."))},
        {"label_4", tr("Send repeated alarms for same sensor"), "cbRepeatAlarm",
         "lblRepeatAlarmHint",
         hintText(QStringLiteral("Фиксировать повторные тревоги, если раздел уже был в тревоге "
                                 "по этому датчику"),
                  QStringLiteral("То же для повторного срабатывания того же датчика."))},
        {"label_5", tr("Send repeated fire alarms for same partition"),
         "cbRepeatFireAlarmForPartition", "lblRepeatFireAlarmForPartitionHint",
         hintText(QStringLiteral("Включение дублирования события пожара, если раздел уже был в "
                                 "пожаре по любому из датчиков этого раздела и событие пожара не "
                                 "было сброшено"),
                  QStringLiteral("Включено: новое событие пожара от любого пожарного датчика "
                                 "раздела снова фиксируется и передаётся оповещателям, релейным "
                                 "модулям и выходам. Выключено: только после сброса пожара."))},
        {"label_6", tr("Send repeated fire alarms for same sensor"), "cbRepeatFireAlarm",
         "lblRepeatFireAlarmHint",
         hintText(QStringLiteral("Включение дублирования события пожара, если раздел уже был в "
                                 "пожаре по этому датчику и событие пожара не было сброшено"),
                  QStringLiteral("То же для того же пожарного датчика."))},
        {"label_7", tr("Send repeated event for every take on and take off"), "cbRepeatTakeEvents",
         "lblRepeatTakeEventsHint",
         hintText(QStringLiteral("Фиксировать повторные события взятие/снятие"),
                  QStringLiteral("Включено: каждое повторное взятие или снятие фиксируется "
                                 "независимо от прежнего состояния раздела."))},
        {"label_8", tr("Send repeated event for every take on and take off to outputs"),
         "cbRepeatTakeEventsForOutput", "lblRepeatTakeEventsForOutputHint",
         hintText(QStringLiteral("Управлять выходами при повторном взятии/снятии"),
                  QStringLiteral("Включено: каждое повторное взятие или снятие передаётся "
                                 "оповещателям, релейным модулям и выходам."))},
    };
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(18);
    layout->setContentsMargins(20, 20, 0, 0);
    auto *grid = new QGridLayout;
    int row = 0;
    // Rows go in the table's order: row 0 is low power mode and row 7 is take events to outputs,
    // which the two checks below rely on.
    for (const Row &entry : rows) {
        auto *label = new QLabel(entry.caption, this);
        label->setObjectName(QLatin1String(entry.label));
        auto *check = new QCheckBox(this);
        check->setObjectName(QLatin1String(entry.box));
        QLabel *hint = makeHintLabel(this, QLatin1String(entry.hintName), entry.hint);
        grid->addWidget(label, row, 0);
        grid->addWidget(check, row, 1);
        grid->addWidget(hint, row, 2);
        // Low power mode gets a box but it stays hidden; applyControls() never reads it and
        // settingsUpdated() never sets it, so its bit keeps whatever the record holds.
        if (row == 0) {
            label->hide();
            check->hide();
            hint->hide();
        }
        // The last row's caption gets a minimum of 400 pixels, which widens the whole caption
        // column.
        if (row == 7)
            label->setMinimumWidth(400);
        ++row;
    }
    // Column 3 holds nothing and takes all spare width, so the three used columns stay packed to
    // the left.
    grid->setColumnStretch(3, 1);
    layout->addLayout(grid);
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

    // Accessible names come from object names by prefix: cbRepeatAlarm becomes
    // deviceSettingsCheckRepeatAlarm, lblRepeatAlarmHint becomes deviceSettingsRepeatAlarmHint,
    // pbSave becomes deviceSettingsBtnSave. Caption labels named label_N match no prefix and get
    // none. The loop runs once here, so widgets created later get no accessible name.
    const QList<QWidget *> children = findChildren<QWidget *>();
    for (QWidget *child : children) {
        const QString name = child->objectName();
        if (name.startsWith(QLatin1String("cb")))
            child->setAccessibleName(QStringLiteral("deviceSettingsCheck") + name.mid(2));
        else if (name.startsWith(QLatin1String("lbl")))
            child->setAccessibleName(QStringLiteral("deviceSettings") + name.mid(3));
        else if (name.startsWith(QLatin1String("pb")))
            child->setAccessibleName(QStringLiteral("deviceSettingsBtn") + name.mid(2));
    }

    connect(m_reset, &QPushButton::clicked, this, &DeviceSettingsWidget::onResetSettings);
    connect(m_save, &QPushButton::clicked, this, &DeviceSettingsWidget::saveSettings);
    // Without the Overmind instance no login or disconnect reaches the page, so it stays disabled.
    if (Overmind *overmind = Overmind::instance()) {
        connect(overmind, &Overmind::loginSuccessful, this, &DeviceSettingsWidget::connected);
        connect(overmind, &Overmind::disconnected, this, &DeviceSettingsWidget::disconnected);
    }
    // The narrower repetition is only offered on top of the wider one.
    struct Governed
    {
        const char *wider;
        const char *narrower;
        int byte;
        int widerBit;
        int bit;
    };
    // Each entry gives the byte and the bit numbers of the narrower flag and of its wider one. For
    // partition alarms the narrower flag is bit 6 (mask 0x40) and the wider one bit 7 (mask 0x80)
    // of byte 77.
    const Governed governed[] = {
        {"cbRepeatAlarmForPartition", "cbRepeatAlarm", DeviceSettings::Flags1, 7, 6},
        {"cbRepeatFireAlarmForPartition", "cbRepeatFireAlarm", DeviceSettings::Flags2, 1, 0},
        {"cbRepeatTakeEvents", "cbRepeatTakeEventsForOutput", DeviceSettings::Flags1, 4, 5},
    };
    for (const Governed &pair : governed) {
        QCheckBox *dependent = box(pair.narrower);
        // The lambda copies the entry and the narrower box pointer, since the array ends with the
        // constructor.
        connect(box(pair.wider), &QCheckBox::toggled, this, [this, dependent, pair](bool on) {
            dependent->setEnabled(on);
            // Every toggle of the wider box clears the narrower one, whether the wider turns on or
            // off; settingsUpdated() therefore sets each wider box before its narrower one.
            dependent->setChecked(false);
            // Shown clear, also over a bit the device keeps set under a cleared wider one:
            // while the user's wider box differs from the device, the narrower one is written
            // as shown.
            if (!recordBinding().isShowing())
                recordBinding().claimFlags(pair.byte, quint8(1u << pair.bit),
                                           quint8(1u << pair.widerBit));
        });
    }
    // Disabled until connected() runs after a login.
    setEnabled(false);
    setFocusWidget(box("cbAllowConfigWithClosedCase"));
}

// Looks the box up by object name among all descendants on each call; a name the constructor did
// not create gives null.
QCheckBox *DeviceSettingsWidget::box(const char *name) const
{
    return findChild<QCheckBox *>(QLatin1String(name));
}

void DeviceSettingsWidget::setSettings(DeviceSettings *settings)
{
    // Drops every connection from the former settings to this page, so its updates no longer
    // refresh the boxes.
    if (m_settings)
        disconnect(m_settings, nullptr, this, nullptr);
    m_settings = settings;
    // Each update of the record goes through showFollowingUser(), which decides how
    // settingsUpdated() runs.
    if (settings)
        connect(settings, &DeviceSettings::settingsUpdated, this,
                [this] { showFollowingUser([this] { settingsUpdated(); }); });
}

void DeviceSettingsWidget::settingsUpdated()
{
    // m_settings is a QPointer, so this also returns once the settings object has been deleted.
    if (!m_settings)
        return;
    logDebug(this, QStringLiteral("Updating widget"));
    box("cbAllowConfigWithClosedCase")->setChecked(m_settings->allowConfigWithClosedCase());
    // A narrower repetition shows ticked only on top of the wider one, as a save writes it.
    const bool take = m_settings->duplicateTakeEvt();
    const bool alarm = m_settings->duplicateAlarmFromSamePartEvt();
    const bool fire = m_settings->duplicateFireFromSamePartEvt();
    // Each wider box is set before its narrower one. Setting a wider box can fire its toggled
    // lambda, which clears the narrower box, so the reverse order would lose the narrower tick.
    box("cbRepeatTakeEvents")->setChecked(take);
    box("cbRepeatTakeEventsForOutput")->setEnabled(take);
    // Example: with take events off in the record, the outputs box shows clear and disabled even
    // if its own bit is set.
    box("cbRepeatTakeEventsForOutput")->setChecked(take && m_settings->duplicateTakeEvtForOutDev());
    box("cbRepeatAlarmForPartition")->setChecked(alarm);
    box("cbRepeatFireAlarmForPartition")->setChecked(fire);
    box("cbRepeatAlarm")->setChecked(alarm && m_settings->duplicateAlarmFromSameSensEvt());
    box("cbRepeatFireAlarm")->setChecked(fire && m_settings->duplicateFireFromSameSensEvt());
    box("cbRepeatAlarm")->setEnabled(alarm);
    box("cbRepeatFireAlarm")->setEnabled(fire);
    // Taken after every box is set, so the remembered record matches what the page shows and the
    // base class's change checks start from here.
    rememberShownRecord();
}

void DeviceSettingsWidget::saveSettings()
{
    if (!m_settings)
        return;
    logDebug(this, QStringLiteral("Writing settings"));
    // updateSettings is emitted only when applyUserChanges() reports success; a failed store
    // notifies no listener.
    if (applyUserChanges([this] { return m_settings->store(); }))
        emit updateSettings();
}

// Energy saving belongs to the radio page: this page keeps it as stored.
void DeviceSettingsWidget::applyControls()
{
    // All six repetition bits are taken as the boxes show them, so a narrower box shown clear
    // under a cleared wider one writes its bit clear.
    m_settings->setAllowConfigWithClosedCase(box("cbAllowConfigWithClosedCase")->isChecked());
    m_settings->setDuplicateAlarmFromSameSensEvt(box("cbRepeatAlarm")->isChecked());
    m_settings->setDuplicateAlarmFromSamePartEvt(box("cbRepeatAlarmForPartition")->isChecked());
    m_settings->setDuplicateFireFromSameSensEvt(box("cbRepeatFireAlarm")->isChecked());
    m_settings->setDuplicateFireFromSamePartEvt(box("cbRepeatFireAlarmForPartition")->isChecked());
    m_settings->setDuplicateTakeEvt(box("cbRepeatTakeEvents")->isChecked());
    m_settings->setDuplicateTakeEvtForOutDev(box("cbRepeatTakeEventsForOutput")->isChecked());
}

QByteArray DeviceSettingsWidget::recordBytes() const
{
    // Together with setRecordBytes(), this lets the base class copy the record out and back byte
    // for byte; the result is empty when no settings are set.
    return m_settings ? ShownRecord::bytesOf(*m_settings->data()) : QByteArray();
}

void DeviceSettingsWidget::setRecordBytes(const QByteArray &bytes)
{
    // Without settings the bytes are dropped.
    if (m_settings)
        ShownRecord::copyInto(*m_settings->data(), bytes);
}

bool DeviceSettingsWidget::hasChanges()
{
    // False without settings, whatever the boxes show.
    return m_settings && controlsChanged();
}

void DeviceSettingsWidget::connected()
{
    Overmind *overmind = Overmind::instance();
    // In viewing mode Save stores into the file: only while the file keeps the section.
    const bool edit = mayStore(QStringLiteral("Device"));
    const bool viewing = overmind && overmind->isViewingMode();
    // No box takes an edit that Save cannot keep.
    setEnabled(edit);
    // Only these boxes are switched here; the outputs box is enabled only while its wider box is
    // ticked, so a login does not free a box that its wider one holds off.
    box("cbAllowConfigWithClosedCase")->setEnabled(edit);
    box("cbRepeatTakeEvents")->setEnabled(edit);
    box("cbRepeatTakeEventsForOutput")->setEnabled(edit && box("cbRepeatTakeEvents")->isChecked());
    m_save->setEnabled(edit);
    // Reset stays off in viewing mode even where Save is allowed.
    m_reset->setEnabled(edit && !viewing);
}

void DeviceSettingsWidget::disconnected()
{
    // Disables the page and all its children; connected() enables them again on the next login.
    setEnabled(false);
}

void DeviceSettingsWidget::onResetSettings()
{
    // Asks first; a declined confirmation or missing settings leaves the record unchanged.
    if (confirmReset() && m_settings)
        m_settings->resetToDefault();
}

DeviceSettings *DeviceSettingsWidget::settings() const
{
    return m_settings;
}
