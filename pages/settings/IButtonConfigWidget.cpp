/*
 * Builds the card reader LED page: a mode list, an inversion box and a checkable partition list in
 * a group, with Save and Reset, and moves their values between the page and an IButtonConfig
 * record. The record's settingsUpdated refreshes the page through updateWidget(), which ends by
 * remembering the shown record. Save applies the controls and stores through applyUserChanges().
 * The Overmind's ready signal enables the page, prepares the partition list once and names its
 * items from the partition model; a disconnect disables the page.
 */
#include "pages/settings/IButtonConfigWidget.h"

#include "app/Logger.h"
#include "app/Overmind.h"
#include "pages/comms/HintLabel.h"
#include "pages/radio/UnshownValues.h"
#include "pages/settings/IButtonConfig.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

IButtonConfigWidget::IButtonConfigWidget(QWidget *parent) : BaseSettingsWidget(parent)
{
    recordBinding().setFields(IButtonConfig::recordFields());
    setObjectName(QStringLiteral("IButtonConfigWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(700, 200);
    auto *outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout"));
    m_group = new QGroupBox(tr("Card reader LEDs"), this);
    m_group->setObjectName(QStringLiteral("groupBox"));
    m_group->setMouseTracking(true);
    outer->addWidget(m_group, 0, 0);
    outer->setColumnStretch(1, 1);
    outer->setRowStretch(1, 1);
    auto *grid = new QGridLayout(m_group);
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    // Column 1 takes the spare width inside the group, and column 3 holds the hints.
    grid->setColumnStretch(1, 1);

    m_mode = new QComboBox(m_group);
    m_mode->setObjectName(QStringLiteral("cbIButtonLedMode"));
    m_mode->setAccessibleName(QStringLiteral("ibuttonSettingsComboLEDmode"));
    // Items are matched to the stored mode by position through UnshownValues, so their order must
    // follow the device's mode numbers.
    m_mode->addItems({tr("1 LED, First touch - status, next - arm/disarm"),
                      tr("1 LED, First touch - status, second - arm/disarm"),
                      tr("2 LED, First touch - status, next - arm/disarm"),
                      tr("2 LED, First touch - status, second - arm/disarm"),
                      tr("2 LEDs, Show status always, on touch - arm/disarm")});
    m_invert = new QCheckBox(m_group);
    m_invert->setObjectName(QStringLiteral("cbInvertIbuttonLed"));
    m_invert->setAccessibleName(QStringLiteral("ibuttonSettingsCheckInvert"));
    m_partitions = new QComboBox(m_group);
    m_partitions->setObjectName(QStringLiteral("cbPartitions"));
    m_partitions->setMaxVisibleItems(20);

    const QString modeHint = hintText(
        QStringLiteral("Режим работы светодиода считывателя iButton"),
        QStringLiteral("<b>Первое касание - статус, последующие управляющие. Один светодиод</b>"
                       "<p>Первое касание ключа показывает состояние разделов, последующие до "
                       "тайм-аута берут или снимают.</p>"
                       "<b>Первое касание - статус, второе - управляющее. Один светодиод</b>"
                       "<p>Первое касание показывает состояние, второе берёт или снимает, третье "
                       "как первое.</p>"
                       "<b>Первое касание - статус, последующие управляющие. Два светодиода</b>"
                       "<p>Первый светодиод отвечает на касание, второй показывает состояние "
                       "разделов.</p>"
                       "<b>Первое касание - статус, второе - управляющее. Два светодиода</b>"
                       "<p>Два светодиода, касания как во втором режиме.</p>"
                       "<b>Любое касание - управляющее. Два светодиода.</b>"
                       "<p>Каждое касание берёт или снимает; второй светодиод всегда показывает "
                       "состояние. Только если у всех пользователей одинаковые права."));
    struct Row
    {
        const char *label;
        QString caption;
        QWidget *control;
        const char *hint;
        const char *accessible;
        QString text;
        // Below its caption, across the captions' column: the modes' long texts are whole
        // beside the settings list of a laptop's screen too.
        bool below;
    };
    // Placed in order: the mode caption takes grid row 0 and its list row 1, the inversion takes
    // row 2 and the partitions row 3, so the buttons below go in row 4.
    const Row rows[] = {
        {"label", tr("Card reader LED Mode"), m_mode, "lblIButtonLedModeHint",
         "ibuttonSettingsComboLEDmodeHint", modeHint, true},
        {"label_2", tr("Invert card reader led"), m_invert, "lblInvertIbuttonLedHint",
         "ibuttonSettingsCheckInvertHint",
         hintText(QStringLiteral("Инверсия управления светодиодом считывателя iButton"),
                  QStringLiteral(" ")),
         false},
        {"label_3", tr("Partitions for displaying status"), m_partitions,
         "lblPartitionsIbuttonLedHint", "ibuttonSettingsComboPartitionsHint",
         hintText(QStringLiteral("Выбор разделов, статус которых будет отображаться на "
                                 "считывателе ключей iButton"),
                  QStringLiteral(" ")),
         false},
    };
    int row = 0;
    for (const Row &entry : rows) {
        auto *label = new QLabel(entry.caption, m_group);
        label->setObjectName(QLatin1String(entry.label));
        if (entry.below) {
            grid->addWidget(label, row, 0, 1, 3);
            // The pre-increment puts the control one grid row below its caption, and the hint then
            // sits on the control's row.
            grid->addWidget(entry.control, ++row, 0, 1, 3);
        } else {
            grid->addWidget(label, row, 0);
            grid->addWidget(entry.control, row, 1, 1, 2);
        }
        QLabel *hint = makeHintLabel(m_group, QLatin1String(entry.hint), entry.text);
        hint->setAccessibleName(QLatin1String(entry.accessible));
        grid->addWidget(hint, row, 3);
        ++row;
    }
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    m_save = new QPushButton(QIcon(QStringLiteral(":/images/save2D.png")), tr("Save"), m_group);
    m_save->setObjectName(QStringLiteral("pbSave"));
    m_save->setAccessibleName(QStringLiteral("ibuttonSettingsComboPartitionsBtnSave"));
    m_save->setMinimumWidth(200);
    m_reset = new QPushButton(QIcon(QStringLiteral(":/images/reset.png")), tr("Reset"), m_group);
    m_reset->setObjectName(QStringLiteral("pbReset"));
    m_reset->setAccessibleName(QStringLiteral("ibuttonSettingsComboPartitionsBtnReset"));
    m_reset->setMinimumWidth(200);
    buttons->addWidget(m_save);
    buttons->addWidget(m_reset);
    buttons->addStretch();
    // row has moved past the last entry, so the buttons sit under the controls, starting in column
    // 2.
    grid->addLayout(buttons, row, 2);

    connect(m_save, &QPushButton::clicked, this, &IButtonConfigWidget::saveSettings);
    if (Overmind *overmind = Overmind::instance()) {
        connect(overmind, &Overmind::ready, this, &IButtonConfigWidget::onReady);
        // onReady() enables the page again.
        connect(overmind, &Overmind::disconnected, this, [this] { setEnabled(false); });
    }
    setEnabled(false);
}

void IButtonConfigWidget::setSettings(IButtonConfig *settings)
{
    // Both the record's signals and the old Reset connection are dropped, so Reset never resets a
    // former record.
    if (m_settings) {
        disconnect(m_settings, nullptr, this, nullptr);
        disconnect(m_reset, &QPushButton::clicked, m_settings, nullptr);
    }
    m_settings = settings;
    if (!settings)
        return;
    connect(settings, &IButtonConfig::settingsUpdated, this,
            [this] { showFollowingUser([this] { updateWidget(); }); });
    // The settings object is the context, so the connection ends when that object is destroyed and
    // the captured pointer is not used after that.
    connect(m_reset, &QPushButton::clicked, settings, [this, settings] {
        if (confirmReset())
            settings->resetToDefault();
    });
}

IButtonConfig *IButtonConfigWidget::settings() const
{
    return m_settings;
}

void IButtonConfigWidget::onReady()
{
    Overmind *overmind = Overmind::instance();
    // In viewing mode Save stores into the file: only while the file keeps the section.
    const bool edit = mayStore(QStringLiteral("iButtonConfig"));
    const bool viewing = overmind && overmind->isViewingMode();
    setEnabled(edit);
    // The group follows the edit right as a whole, so all three controls are on or off together.
    m_group->setEnabled(edit);
    m_save->setEnabled(edit);
    m_reset->setEnabled(edit && !viewing);
    // The box gets its items and event filters once; later reads only refill the checks.
    if (overmind && !m_partitionsReady) {
        overmind->initPartitionsCheckCombo(m_partitions);
        m_partitionsReady = true;
    }
    // UniqueConnection keeps each repeated ready signal from adding the same connection again.
    if (overmind && overmind->partitionModel())
        connect(overmind->partitionModel(), &PartitionModel::updatePartitionData, this,
                &IButtonConfigWidget::showPartitionNames, Qt::UniqueConnection);
    // Names are set before updateWidget() fills the checks from the record.
    showPartitionNames();
    updateWidget();
}

// The list names the partitions as the device now does; a rename changes no choice.
void IButtonConfigWidget::showPartitionNames()
{
    Overmind *overmind = Overmind::instance();
    PartitionModel *model = overmind ? overmind->partitionModel() : nullptr;
    if (!model || !m_partitionsReady)
        return;
    // Slot numbers start at 1 and item indexes at 0; an item whose slot has no partition in the
    // model keeps its old text.
    for (int slot = 1; slot <= m_partitions->count(); ++slot)
        if (Partition *partition = model->partition(slot)) {
            m_partitions->setItemText(slot - 1, partition->jsonKey());
            m_partitions->setItemData(slot - 1, partition->jsonKey(), Qt::AccessibleTextRole);
        }
    overmind->updatePartitionsComboText(m_partitions);
}

void IButtonConfigWidget::updateWidget()
{
    if (!m_settings)
        return;
    logDebug(this, QStringLiteral("Setting updated"));
    m_invert->setChecked(m_settings->ledInversion());
    UnshownValues::showIndex(m_mode, m_settings->ledMode());
    if (Overmind *overmind = Overmind::instance())
        overmind->fillPartitionsCombo(m_partitions, m_settings->indicationPartitions());
    // Taken after all controls are set, so change checks compare against what the page now shows.
    rememberShownRecord();
}

void IButtonConfigWidget::saveSettings()
{
    if (!m_settings)
        return;
    // No signal follows a save here, and the result of applyUserChanges() is not used.
    applyUserChanges([this] { return m_settings->store(); });
}

void IButtonConfigWidget::applyControls()
{
    // The inversion box writes only bit 0 of byte 5.
    m_settings->setLedMode(quint8(UnshownValues::pickedIndex(m_mode)));
    m_settings->setLedInversion(m_invert->isChecked());
    m_settings->setIndicationPartitions(shownPartitions());
}

QByteArray IButtonConfigWidget::recordBytes() const
{
    // Raw bytes of the record for the base class; empty when no settings are set.
    return m_settings ? ShownRecord::bytesOf(m_settings->data()) : QByteArray();
}

void IButtonConfigWidget::setRecordBytes(const QByteArray &bytes)
{
    if (m_settings)
        ShownRecord::copyInto(m_settings->data(), bytes);
}

bool IButtonConfigWidget::hasChanges()
{
    return m_settings && controlsChanged();
}

// The combo shows only the device's partitions: the other bits of the mask stay as stored.
quint32 IButtonConfigWidget::shownPartitions() const
{
    Overmind *overmind = Overmind::instance();
    // At most 16 partitions come from the list, and none without the Overmind. Example: 20 items
    // and a device with 8 partitions give 8, so only the lowest 8 bits come from the checks and
    // the rest from the stored mask.
    const int shown = qMin(qMin(m_partitions->count(), 16),
                           overmind ? overmind->deviceInfo().partitionCount() : 0);
    return UnshownValues::mergedMask(m_settings->indicationPartitions(),
                                     Overmind::checkedMask(m_partitions), shown);
}
