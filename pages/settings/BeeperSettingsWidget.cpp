/*
 * Builds the beeper settings page and moves values between its controls and a BeeperSettings
 * record. settingsUpdated copies the record into the controls, and applyControls writes them back
 * into it. saveSettings hands the store call to applyUserChanges. The page starts disabled and is
 * enabled on login, and enableChanged decides which controls may be edited from the beeper switch
 * and from whether the Beeper section may be stored. Each event checkbox is tied to one bit of the
 * record's event mask.
 */
#include "pages/settings/BeeperSettingsWidget.h"

#include "app/EditRights.h"
#include "app/ExactExpression.h"
#include "app/Logger.h"
#include "app/Overmind.h"
#include "app/SpinBoxWithValidator.h"
#include "pages/comms/HintLabel.h"
#include "pages/radio/UnshownValues.h"
#include "pages/settings/BeeperSettings.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QVBoxLayout>

namespace {
// Both volume sliders share a range of 1 to 100, with a tick every 10 units.
QSlider *makeVolume(QWidget *parent, const char *name)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QLatin1String(name));
    slider->setRange(1, 100);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(10);
    return slider;
}
} // namespace

BeeperSettingsWidget::BeeperSettingsWidget(QWidget *parent) : BaseSettingsWidget(parent)
{
    // The binding gets the same field layout that BeeperSettings reads and writes by offset.
    recordBinding().setFields(BeeperSettings::recordFields());
    setObjectName(QStringLiteral("BeeperSettingsWidget"));
    setWindowTitle(QStringLiteral("GroupBox"));
    resize(500, 448);
    setMouseTracking(true);
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("verticalLayoutWidget"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_body);
    outer->addStretch();
    auto *main = new QVBoxLayout(m_body);
    main->setObjectName(QStringLiteral("mainLayout"));
    main->setContentsMargins(20, 20, 20, 0);

    // Each row puts the caption first, then the control with stretch factor 1 so it takes the
    // spare width, then a hint label. All of them are parented to m_body, which is where
    // enableChanged looks for them.
    auto addRow = [this, main](const char *labelName, const QString &caption, QWidget *control,
                               const char *hintName, const QString &hint) {
        auto *row = new QHBoxLayout;
        auto *label = new QLabel(caption, m_body);
        label->setObjectName(QLatin1String(labelName));
        row->addWidget(label);
        row->addWidget(control, 1);
        row->addWidget(makeHintLabel(m_body, QLatin1String(hintName), hint));
        main->addLayout(row);
    };
    m_enable = new QCheckBox(m_body);
    m_enable->setObjectName(QStringLiteral("cbEnableBeeper"));
    addRow("lblEnableBeeper", tr("Enable beeper"), m_enable, "lblEnableBeeperHint",
           hintText(QStringLiteral("Включение звуковой индикации"),
                    QStringLiteral("Включает или выключает всю звуковую индикацию.")));
    m_beepTime = new SpinBoxWithValidator(m_body);
    m_beepTime->setObjectName(QStringLiteral("sbBeepTime"));
    // The range, not the validator, keeps the value between 10 and 65535, which fits the 16-bit
    // alarm time field. The validator only limits the text to at most five digits.
    m_beepTime->setRange(10, 65535);
    m_beepTime->setValidator(
        new QRegularExpressionValidator(exactExpression(QStringLiteral("^[0-9]{0,5}$")), this));
    addRow("lblBeepTime", tr("Beep time (sec)"), m_beepTime, "lblBeepTimeHint",
           hintText(QStringLiteral("Длительность оповещения о тревоге и пожаре"),
                    QStringLiteral("Диапазон: от 10 до 65535 секунд.</p><p>Длительность "
                                   "непрерывного звука событий \"Тревога\" и \"Пожар\".")));
    m_eventVolume = makeVolume(m_body, "hsEventVolume");
    addRow("lblEventVolume", tr("Event volume"), m_eventVolume, "lblEventVolumeHint",
           hintText(QStringLiteral("Громкость уведомлений"),
                    QStringLiteral("Громкость звуковой индикации всех событий, кроме "
                                   "\"Тревога\" и \"Пожар\".")));
    m_alarmVolume = makeVolume(m_body, "hsAlarmVolume");
    addRow("lblAlarmVolume", tr("Alarm volume"), m_alarmVolume, "lblAlarmVolumeHint",
           hintText(QStringLiteral("Громкость оповещений о тревоге и пожаре"),
                    QStringLiteral("Громкость звуковой индикации событий \"Тревога\" и "
                                   "\"Пожар\".")));

    auto *events = new QGroupBox(tr("Linked events"), m_body);
    events->setObjectName(QStringLiteral("gbLinkedEvents"));
    auto *grid = new QGridLayout(events);
    // Each entry ties a mask bit to its checkbox, hint texts and grid cell. The column here is 0
    // or 1 and is spread out further below.
    struct Event
    {
        int bit;
        const char *box;
        QString caption;
        const char *hint;
        QString heading;
        QString body;
        int row;
        int column;
    };
    const Event table[] = {
        {11, "cbAlarm", tr("Alarm"), "lblAlarmHint", QStringLiteral("Тревога"),
         QStringLiteral("Звук при тревогах в разделах под охраной."), 0, 0},
        {12, "cbFire", tr("Fire"), "lblFireHint", QStringLiteral("Пожарная тревога"),
         QStringLiteral("Звук при срабатывании пожарных датчиков."), 0, 1},
        {1, "cbPartitionTaken", tr("Partition take"), "lblPartitionTakenHint",
         QStringLiteral("Взятие разделов"), QStringLiteral("Звук при взятии разделов."), 1, 0},
        {2, "cbPartitionTakenOff", tr("Partition take off"), "lblPartitionTakenOffHint",
         QStringLiteral("Снятие разделов"), QStringLiteral("Звук при снятии разделов."), 1, 1},
        {9, "cbTakeDelay", tr("Take delay"), "lblTakeDelayHint",
         QStringLiteral("Задержка взятия разделов"),
         QStringLiteral("Звук во время задержки взятия."), 2, 0},
        {4, "cbTakeFailed", tr("Not taken"), "lblTakeFailedHint",
         QStringLiteral("Невзятие разделов"), QStringLiteral("Звук при невзятии разделов."), 2, 1},
        {7, "cbPartitionsPartlyTaken", tr("Partitions partly taken"),
         "lblPartitionsPartlyTakenHint", QStringLiteral("Частичное взятие разделов"),
         QStringLiteral("Звук при частичном взятии."), 3, 0},
        {5, "cbSensorAdded", tr("Sensor added"), "lblSensorAddedHint",
         QStringLiteral("Подключение РУ"),
         QStringLiteral("Звук при подключении радиоустройств к прибору."), 3, 1},
        {6, "cbBellEvent", tr("Bell event"), "lblBellEventHint",
         QStringLiteral("Режим \"Колокольчик\""),
         QStringLiteral("Звук при срабатывании датчиков в снятых разделах."), 4, 0},
        {3, "cbTicketReceived", tr("Ticket received"), "lblTicketReceivedHint",
         QStringLiteral("Получение квитанции"),
         QStringLiteral("Звук при получении квитанции пульта."), 4, 1},
        {8, "cbTicketWaiting", tr("Ticket waiting"), "lblTicketWaitingHint",
         QStringLiteral("Ожидание квитанции"),
         QStringLiteral("Звук во время ожидания квитанции пульта."), 5, 0},
    };
    for (const Event &event : table) {
        auto *box = new QCheckBox(event.caption, events);
        box->setObjectName(QLatin1String(event.box));
        QLabel *hint =
            makeHintLabel(events, QLatin1String(event.hint), hintText(event.heading, event.body));
        // Each event column takes three grid columns: checkbox, hint and a gap. Column 1 therefore
        // lands at grid columns 3 and 4, and grid column 2 stays free for the dividing line.
        const int column = event.column * 3;
        grid->addWidget(box, event.row, column);
        grid->addWidget(hint, event.row, column + 1);
        // The boxes for bits 3 and 8 are hidden but still listed in m_events, so their bits are
        // still loaded into them and written back from their check state.
        if (event.bit == 3 || event.bit == 8) {
            box->hide();
            hint->hide();
        }
        m_events.append({event.bit, box});
    }
    auto *line = new QFrame(events);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::VLine);
    // The line spans rows 0 to 4, the five rows that have events in both columns.
    grid->addWidget(line, 0, 2, 5, 1);
    main->addWidget(events);

    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    m_save = new QPushButton(QIcon(QStringLiteral(":/images/save2D.png")), tr("Save"), m_body);
    m_save->setObjectName(QStringLiteral("pbSave"));
    m_save->setMinimumWidth(200);
    m_reset = new QPushButton(QIcon(QStringLiteral(":/images/reset.png")), tr("Reset to default"),
                              m_body);
    m_reset->setObjectName(QStringLiteral("pbReset"));
    EditRights::markChanging(m_reset);
    m_reset->setMinimumWidth(200);
    buttons->addWidget(m_save);
    buttons->addWidget(m_reset);
    buttons->addStretch();
    main->addLayout(buttons);

    // Accessible names come from object names by swapping the prefix: cbAlarm becomes
    // beeperSettingsCheckAlarm, and lblBeepTimeHint becomes beeperSettingsBeepTimeHint. The first
    // matching prefix wins, and widgets with none, such as gbLinkedEvents, get no accessible name.
    const std::pair<const char *, const char *> prefixes[] = {{"cb", "beeperSettingsCheck"},
                                                              {"lbl", "beeperSettings"},
                                                              {"pb", "beeperSettingsBtn"},
                                                              {"hs", "beeperSettingsSlider"},
                                                              {"sb", "beeperSettingsSpin"}};
    for (QWidget *child : findChildren<QWidget *>()) {
        const QString name = child->objectName();
        for (const auto &prefix : prefixes) {
            if (name.startsWith(QLatin1String(prefix.first))) {
                child->setAccessibleName(QLatin1String(prefix.second) +
                                         name.mid(int(qstrlen(prefix.first))));
                break;
            }
        }
    }

    connect(m_reset, &QPushButton::clicked, this, &BeeperSettingsWidget::settingsReset);
    connect(m_save, &QPushButton::clicked, this, &BeeperSettingsWidget::saveSettings);
    if (Overmind *overmind = Overmind::instance()) {
        connect(overmind, &Overmind::loginSuccessful, this, &BeeperSettingsWidget::connected);
        connect(overmind, &Overmind::disconnected, this, &BeeperSettingsWidget::disconnected);
    }
    // The page stays disabled until loginSuccessful reaches connected.
    setEnabled(false);
    logDebug(this, QStringLiteral("Created"));
    setFocusWidget(m_enable);
}

void BeeperSettingsWidget::setSettings(BeeperSettings *settings)
{
    logDebug(this, QStringLiteral("Setting settings object"));
    // Every connection from the old settings object to this page is dropped, so its updates no
    // longer reach these controls.
    if (m_settings)
        disconnect(m_settings, nullptr, this, nullptr);
    m_settings = settings;
    if (settings)
        connect(settings, &BeeperSettings::settingsUpdated, this,
                [this] { showFollowingUser([this] { settingsUpdated(); }); });
    // Disconnecting first keeps toggled connected just once, however often setSettings runs.
    disconnect(m_enable, &QCheckBox::toggled, this, &BeeperSettingsWidget::enableChanged);
    connect(m_enable, &QCheckBox::toggled, this, &BeeperSettingsWidget::enableChanged);
}

BeeperSettings *BeeperSettingsWidget::settings() const
{
    return m_settings;
}

void BeeperSettingsWidget::settingsUpdated()
{
    if (!m_settings)
        return;
    logDebug(this, QStringLiteral("Updating widget"));
    UnshownValues::showValue(m_alarmVolume, int(m_settings->beepAlarmVolume()));
    UnshownValues::showValue(m_eventVolume, int(m_settings->beepEventVolume()));
    UnshownValues::showValue(m_beepTime, int(m_settings->alarmEventTimeSec()));
    m_enable->setChecked(m_settings->enableIntBeeper());
    // Each checkbox shows its own bit. For example, a mask of 0x1800 has bits 11 and 12 set and
    // checks only Alarm and Fire.
    const quint32 mask = m_settings->enabledEvents();
    for (const EventBox &event : qAsConst(m_events))
        event.box->setChecked((mask >> event.bit) & 1);
    // enableChanged is called directly because setChecked emits toggled only when the state
    // actually changes.
    enableChanged(m_settings->enableIntBeeper());
    // This is called only once every control shows the record.
    rememberShownRecord();
}

void BeeperSettingsWidget::enableChanged(bool on)
{
    Overmind *overmind = Overmind::instance();
    // In viewing mode Save stores into the file: only while the file keeps the section.
    const bool edit = mayStore(QStringLiteral("Beeper"));
    const bool usable = on && edit;
    // Every widget under m_body follows both the switch and the right to store, except the switch,
    // its label and Save. Reset is set here too and then overridden below, so the order of these
    // steps matters.
    for (QWidget *child : m_body->findChildren<QWidget *>()) {
        if (child == m_enable || child->objectName() == QLatin1String("lblEnableBeeper") ||
            child == m_save || child->isAncestorOf(m_enable))
            continue;
        child->setEnabled(usable);
    }
    const bool viewing = overmind && overmind->isViewingMode();
    // Save stays usable whenever the section may be stored, even with the beeper off, so switching
    // the beeper off can itself be saved.
    m_save->setEnabled(edit);
    // Reset stays off in viewing mode even when storing is allowed.
    m_reset->setEnabled(edit && !viewing);
}

void BeeperSettingsWidget::saveSettings()
{
    // Without a settings object, nothing is written.
    if (!m_settings)
        return;
    logDebug(this, QStringLiteral("Writing settings"));
    applyUserChanges([this] { return m_settings->store(); });
}

QByteArray BeeperSettingsWidget::recordBytes() const
{
    // When there is no settings object, this gives an empty array.
    return m_settings ? ShownRecord::bytesOf(m_settings->data()) : QByteArray();
}

void BeeperSettingsWidget::setRecordBytes(const QByteArray &bytes)
{
    // The bytes are copied into the record in place, so no settingsUpdated is emitted.
    if (m_settings)
        ShownRecord::copyInto(m_settings->data(), bytes);
}

void BeeperSettingsWidget::applyControls()
{
    // The quint16 casts keep every value, since the sliders give 1 to 100 and the spin box 10 to
    // 65535.
    m_settings->setBeepAlarmVolume(quint16(m_alarmVolume->value()));
    m_settings->setAlarmEventTimeSec(quint16(m_beepTime->value()));
    m_settings->setBeepEventVolume(quint16(m_eventVolume->value()));
    m_settings->setEnableIntBeeper(m_enable->isChecked());
    // Starting from the stored mask keeps bits that have no checkbox, such as 0 and 13 to 31. For
    // example, a mask of 0 with only Alarm checked becomes 0x800.
    quint32 mask = m_settings->enabledEvents();
    for (const EventBox &event : qAsConst(m_events)) {
        if (event.box->isChecked())
            mask |= 1u << event.bit;
        else
            mask &= ~(1u << event.bit);
    }
    m_settings->setEnabledEvents(mask);
}

bool BeeperSettingsWidget::hasChanges()
{
    // This is false without a settings object, whatever the controls show.
    return m_settings && controlsChanged();
}

void BeeperSettingsWidget::connected()
{
    Overmind *overmind = Overmind::instance();
    const bool edit = mayStore(QStringLiteral("Beeper"));
    const bool viewing = overmind && overmind->isViewingMode();
    setEnabled(true);
    m_save->setEnabled(edit);
    m_reset->setEnabled(edit && !viewing);
    // Only Save, Reset and the switch are set here; the other controls keep the state
    // enableChanged last gave them.
    m_enable->setEnabled(edit);
}

void BeeperSettingsWidget::disconnected()
{
    // Disabling the page also disables every child widget until the next login.
    setEnabled(false);
}

void BeeperSettingsWidget::settingsReset()
{
    // The confirmation is asked first. If it is declined, or there is no settings object, no reset
    // is requested.
    if (confirmReset() && m_settings)
        m_settings->resetToDefault();
}
