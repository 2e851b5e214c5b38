#include "pages/settings/DebugSettingsWidget.h"

#include "app/EditRights.h"
#include "app/Logger.h"
#include "app/MessageBoxU.h"
#include "app/Overmind.h"
#include "pages/comms/HintLabel.h"
#include "pages/settings/DebugSettings.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {
// A MAC as its hex digits: the mask's separators and the letters' case are no change.
QString macDigits(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        const QChar upper = c.toUpper();
        if ((upper >= QLatin1Char('0') && upper <= QLatin1Char('9')) ||
            (upper >= QLatin1Char('A') && upper <= QLatin1Char('F')))
            digits += upper;
    }
    return digits;
}
} // namespace

DebugSettingsWidget::DebugSettingsWidget(QWidget *parent) : BaseSettingsWidget(parent)
{
    recordBinding().setFields(DebugSettings::recordFields());
    setObjectName(QStringLiteral("DebugSettingsWidget"));
    setWindowTitle(tr("Debug settings"));
    resize(800, 200);
    auto *grid = new QGridLayout(this);
    const QString hint =
        hintText(QStringLiteral("Тестовый сервер"), QStringLiteral("Нет подсказки."));
    auto *label = new QLabel(tr("Test server"), this);
    label->setObjectName(QStringLiteral("label"));
    m_testServer = new QCheckBox(this);
    m_testServer->setObjectName(QStringLiteral("cbTestServer"));
    m_testServer->setMinimumWidth(20);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_testServer, 0, 1);
    grid->addWidget(makeHintLabel(this, QStringLiteral("lblTestServer"), hint), 0, 2);
    auto *label2 = new QLabel(tr("MAC address"), this);
    label2->setObjectName(QStringLiteral("label_2"));
    m_mac = new QLineEdit(this);
    m_mac->setObjectName(QStringLiteral("leMacAddress"));
    m_mac->setInputMask(QStringLiteral("HH:HH:HH:HH:HH:HH"));
    grid->addWidget(label2, 1, 0);
    grid->addWidget(m_mac, 1, 1);
    grid->addWidget(makeHintLabel(this, QStringLiteral("lblMacAddress"), hint), 1, 2);
    m_resetMac = new QPushButton(tr("Reset MAC to default"), this);
    m_resetMac->setObjectName(QStringLiteral("pbResetMac"));
    m_resetMac->setMaximumWidth(200);
    grid->addWidget(m_resetMac, 1, 3);
    grid->addWidget(makeHintLabel(this, QStringLiteral("lblResetMac"), hint), 1, 4);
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
    grid->addLayout(buttons, 2, 0, 1, 5);
    grid->setColumnStretch(5, 1);
    grid->setRowStretch(3, 1);

    connect(m_reset, &QPushButton::clicked, this, &DebugSettingsWidget::askReset);
    connect(m_save, &QPushButton::clicked, this, &DebugSettingsWidget::saveSettings);
    connect(m_resetMac, &QPushButton::clicked, this, &DebugSettingsWidget::resetMac);
    if (Overmind *overmind = Overmind::instance()) {
        connect(overmind, &Overmind::loginSuccessful, this, &DebugSettingsWidget::connected);
        connect(overmind, &Overmind::disconnected, this, [this] { setEnabled(false); });
    }
    setFocusWidget(m_testServer);
}

void DebugSettingsWidget::setSettings(DebugSettings *settings)
{
    logDebug(this, QStringLiteral("Settings binded"));
    if (m_settings)
        disconnect(m_settings, nullptr, this, nullptr);
    m_settings = settings;
    if (settings)
        connect(settings, &DebugSettings::settingsUpdated, this,
                [this] { showFollowingUser([this] { updateWidget(); }); });
}

DebugSettings *DebugSettingsWidget::settings() const
{
    return m_settings;
}

void DebugSettingsWidget::updateWidget()
{
    if (!m_settings)
        return;
    m_testServer->setChecked(m_settings->testServer());
    // The MAC is the Ethernet block's: a record arriving leaves a MAC the user typed, and the
    // device's, as the field shows it through its mask, stays the one a save compares with.
    const QString typed = m_mac->text();
    const int cursor = m_mac->cursorPosition();
    const bool keepTyped =
        recordBinding().isShowing() && recordBinding().isShown() && typed != m_shownMac;
    {
        const QSignalBlocker quiet(keepTyped ? m_mac : nullptr);
        m_mac->setText(m_settings->macAddress());
        m_shownMac = m_mac->text();
        if (keepTyped) {
            m_mac->setText(typed);
            m_mac->setCursorPosition(cursor);
        }
    }
    rememberShownRecord();
}

void DebugSettingsWidget::saveSettings()
{
    if (!m_settings)
        return;
    logDebug(this, QStringLiteral("Writing settings"));
    if (applyUserChanges([this] { return m_settings->store(); }))
        storeMacAddress();
}

void DebugSettingsWidget::applyControls()
{
    m_settings->setTestServer(m_testServer->isChecked());
}

QByteArray DebugSettingsWidget::recordBytes() const
{
    return m_settings ? ShownRecord::bytesOf(m_settings->data()) : QByteArray();
}

void DebugSettingsWidget::setRecordBytes(const QByteArray &bytes)
{
    if (m_settings)
        ShownRecord::copyInto(m_settings->data(), bytes);
}

// The MAC lives in the Ethernet block: it is written only when the user typed a whole one.
void DebugSettingsWidget::storeMacAddress()
{
    const QString mac = m_mac->text();
    if (!macChanged())
        return;
    if (!m_mac->hasAcceptableInput()) {
        MessageBoxU::warning(tr("The MAC address is incomplete, it was not saved"),
                             tr("MAC address"));
        return;
    }
    m_settings->setMacAddress(mac);
    if (Overmind *overmind = Overmind::instance())
        overmind->storeMacAddress(mac);
}

// The default is the MAC this session's device announced as its own; without one no MAC is
// guessed.
void DebugSettingsWidget::resetMac()
{
    Overmind *overmind = Overmind::instance();
    const QString own = overmind ? overmind->defaultMacText() : QString();
    if (own.isEmpty()) {
        MessageBoxU::warning(tr("The device has not reported its own MAC address: the MAC "
                                "address was not reset"),
                             tr("MAC address"));
        return;
    }
    // The MAC alone: an edit of the page's own record waits for its Save.
    if (refusedWhileLocked())
        return;
    m_mac->setText(own);
    storeMacAddress();
}

void DebugSettingsWidget::askReset()
{
    if (confirmReset() && m_settings)
        m_settings->resetToDefault();
}

bool DebugSettingsWidget::hasChanges()
{
    return m_settings && (controlsChanged() || macChanged());
}

// The MAC is no field of this page's record: it counts as changed when the field holds
// another MAC than the device's.
bool DebugSettingsWidget::macChanged() const
{
    return m_settings && macDigits(m_mac->text()) != macDigits(m_settings->macAddress());
}

void DebugSettingsWidget::connected()
{
    // A viewed file has no debug section: the page is shown only then.
    const bool edit = mayEdit(false);
    setEnabled(true);
    m_testServer->setEnabled(edit);
    // The MAC is written at once by its reset button: only for users who may edit.
    m_mac->setEnabled(edit);
    m_resetMac->setEnabled(edit);
    m_save->setEnabled(edit);
    m_reset->setEnabled(edit);
}
