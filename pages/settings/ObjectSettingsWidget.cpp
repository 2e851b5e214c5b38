/*
 * Builds and runs the settings page for the protected object. The constructor lays out a name
 * edit, a number box, three delay boxes and five arming-rule check boxes in a caption, control and
 * hint grid, and setSettings ties the page to an ObjectSettings record whose signals redraw it.
 * objectSettingsUpdated copies the record into the controls, applyControls copies the controls
 * back into the record, and saveSettings stores the record through the base page and then tells
 * the controller the take delay. The take delay can also move without the user: WirelessSettings
 * pushes new values into the record, and ObjectSettings pushes a minimum that narrows the box. The
 * controller's connection signals enable or disable the page.
 */
#include "pages/settings/ObjectSettingsWidget.h"

#include "app/ContentAwareLineEdit.h"
#include "app/EditRights.h"
#include "app/ExactExpression.h"
#include "app/Logger.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/ShownTextValidator.h"
#include "app/SpinBoxWithValidator.h"
#include "pages/comms/HintLabel.h"
#include "pages/comms/WirelessSettings.h"
#include "pages/radio/UnshownValues.h"
#include "pages/settings/ObjectSettings.h"
#include "pages/settings/SettingsPatterns.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <climits>

namespace {
// Lowest delay the three delay boxes offer. onMinimumTakeDelayUpdated also falls back to it when
// it is handed a negative minimum.
constexpr int MinimumDelay = 5;

// Creates a check box parented to the page, with the given object and accessible names. Its
// checked state is set later by showFlags.
QCheckBox *makeCheck(QWidget *parent, const char *name, const char *accessible)
{
    auto *box = new QCheckBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(QLatin1String(accessible));
    return box;
}

// Creates a spin box with its names, range and validator. The validator keeps its own parent, so
// one validator can serve several boxes, as m_delayValidator serves the three delay boxes.
SpinBoxWithValidator *makeSpin(QWidget *parent, const char *name, const char *accessible, int low,
                               int high, const QValidator *validator)
{
    auto *box = new SpinBoxWithValidator(parent);
    box->setObjectName(QLatin1String(name));
    box->setAccessibleName(QLatin1String(accessible));
    box->setRange(low, high);
    box->setValidator(validator);
    return box;
}
} // namespace

ObjectSettingsWidget::ObjectSettingsWidget(QWidget *parent)
    : BaseSettingsWidget(parent),
      m_delayValidator(new QRegularExpressionValidator(SettingsPatterns::delayPattern(), this)),
      m_name(new ContentAwareLineEdit(this))
{
    setObjectName(QStringLiteral("ObjectSettingsWidget"));
    // The record's field layout comes from ObjectSettings, so the base page's record binding knows
    // how the record bytes divide.
    recordBinding().setFields(ObjectSettings::recordFields());
    setWindowTitle(QStringLiteral("Frame"));
    resize(500, 500);
    m_name->setObjectName(QStringLiteral("leName"));
    m_name->setAccessibleName(QStringLiteral("objSettingsName"));
    // Limits the text to 63 characters. The byte limit of the name field is a separate check in
    // the checker below, because one character can take more than one UTF-8 byte.
    m_name->setMaxLength(63);
    ShownTextValidator::attach(
        m_name, new QRegularExpressionValidator(SettingsPatterns::namePattern(), this));
    // Up to six digits, which matches the 1 to 999999 range set on the box.
    auto *numberValidator =
        new QRegularExpressionValidator(exactExpression(QStringLiteral("[0-9]{0,6}")), this);
    m_number = makeSpin(this, "sbNumber", "objSettingsNumber", 1, 999999, numberValidator);
    // The box starts at the lowest legal number until a record is shown.
    m_number->setValue(1);
    m_takeDelay = makeSpin(this, "sbTakeDelay", "objSettingsTakeDelay", MinimumDelay, 65535,
                           m_delayValidator);
    m_alarmDelay = makeSpin(this, "sbAlarmDelay", "objSettingsAlarmDelay", MinimumDelay, 65535,
                            m_delayValidator);
    m_autoTakeDelay = makeSpin(this, "sbAutoTakeDelay", "objSettingsAutoTakeTime", MinimumDelay,
                               65535, m_delayValidator);
    m_alarmOnLost = makeCheck(this, "cbAlarmOnLost", "objSettingsSensorLossAlarm");
    m_takeWithLost = makeCheck(this, "cbTakeWithLost", "objSettingsSensorLossTake");
    m_takeWithAlarm = makeCheck(this, "cbTakeWithAlarm", "objSettingsSensorAlarmTake");
    m_takeWhenFailed = makeCheck(this, "cbTakeWhenFailed", "objSettingsSensorFailedTake");
    m_forceTakeWithAlarm =
        makeCheck(this, "cbForceTakeWithAlarm", "objSettingsSensorAlarmForceTake");

    const QString delayRange = tr("<p>Range: 5 to 65535 seconds.</p>");
    // One line of the grid: the caption, the control, the object name of its hint label and the
    // text of that hint.
    struct Row
    {
        QString caption;
        QWidget *control;
        const char *hintName;
        QString hint;
    };
    const Row rows[] = {
        {tr("Name:"), m_name, "lblNameHint",
         hintText(QStringLiteral("Тестовое обозначение"),
                  QStringLiteral("Текстовое обозначение объекта, используется при отправке "
                                 "событий в виде SMS пользователю."))},
        {tr("№"), m_number, "lblNumberHint",
         hintText(QStringLiteral("Номер объекта"),
                  QStringLiteral("Диапазон: от 1 до 999999.</p><p>Используется при отправке "
                                 "событий по SMS в формате Quenor-3."))},
        {tr("Take delay"), m_takeDelay, "lblTakeDelayHint",
         hintText(QStringLiteral("Время на выход"),
                  QStringLiteral("Диапазон: от 5 до 65535 секунд.</p><p>Задержка перед взятием "
                                 "разделов с включённой задержкой взятия, чтобы покинуть объект "
                                 "после команды на взятие."))},
        {tr("Alarm delay"), m_alarmDelay, "lblAlarmDelayHint",
         hintText(QStringLiteral("Время на вход"),
                  QStringLiteral("Диапазон: от 5 до 65535 секунд.</p><p>Задержка перед тревогой "
                                 "раздела при срабатывании датчика входной зоны, чтобы снять "
                                 "раздел с охраны при входе."))},
        {tr("Auto take time"), m_autoTakeDelay, "lblAutoTakeDelayHint",
         hintText(QStringLiteral("Время автовзятия"),
                  QStringLiteral("Диапазон: от 5 до 65535 секунд.</p><p>Период проверки разделов "
                                 "в тревоге с включённым автовзятием; когда все датчики в норме, "
                                 "раздел берётся под охрану."))},
        {tr("Alarm on sensor loss"), m_alarmOnLost, "lblAlarmHint",
         hintText(QStringLiteral("Тревога при потере датчика"),
                  QStringLiteral("Потеря связи с охранным датчиком в раздела под охраной "
                                 "вызывает тревогу по этому датчику."))},
        {tr("Take with lost sensors"), m_takeWithLost, "lblTakeWithLostHint",
         hintText(QStringLiteral("Взятие раздела с потерянными датчиками"),
                  QStringLiteral("Не учитывается автовзятием. Разрешает взятие разделов с "
                                 "устройствами без радиосвязи."))},
        {tr("Take with alarm sensors"), m_takeWithAlarm, "lblTakeWithAlarmHint",
         hintText(QStringLiteral("Взятие раздела с датчиками в тревоге"),
                  QStringLiteral("Не учитывается автовзятием. Разрешает взятие разделов с "
                                 "охранными датчиками в тревоге."))},
        {tr("Take with failed sensors"), m_takeWhenFailed, "lblTakeWhenFailedHint",
         hintText(QStringLiteral("Взятие раздела с датчиками в неисправности"),
                  QStringLiteral("Не учитывается автовзятием. Разрешает взятие разделов с "
                                 "неисправными охранными датчиками."))},
        {tr("Force take with alarm sensors"), m_forceTakeWithAlarm, "lblForceTakeWithAlarmHint",
         hintText(QStringLiteral("Принудительное взятие раздела"),
                  QStringLiteral("Не учитывается автовзятием. Принудительное взятие разделов с "
                                 "датчиками в тревоге; их дальнейшее состояние не учитывается, "
                                 "даже после возврата в норму. Только для неисправных "
                                 "датчиков."))},
    };
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 0);
    auto *grid = new QGridLayout;
    int row = 0;
    for (const Row &entry : rows) {
        auto *caption = new QLabel(entry.caption, this);
        QLabel *hint = makeHintLabel(this, QLatin1String(entry.hintName), entry.hint);
        // Each hint's accessible name is its control's name with "Hint" added, so
        // objSettingsNumber gives objSettingsNumberHint.
        hint->setAccessibleName(entry.control->accessibleName() + QStringLiteral("Hint"));
        grid->addWidget(caption, row, 0);
        grid->addWidget(entry.control, row, 1);
        grid->addWidget(hint, row, 2);
        // The take-with-alarm row is built like the others but kept hidden. Its check box still
        // receives the record's flag in showFlags and writes it back in applyControls, but the
        // user cannot see it or change it.
        if (entry.control == m_takeWithAlarm) {
            caption->hide();
            m_takeWithAlarm->hide();
            hint->hide();
        }
        ++row;
    }
    // Only the control column stretches, so captions and hints keep their natural width.
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    m_save = new QPushButton(QIcon(QStringLiteral(":/images/save2D.png")), tr("Save"), this);
    m_save->setObjectName(QStringLiteral("pbSave"));
    m_save->setAccessibleName(QStringLiteral("objSettingsBtnSave"));
    m_save->setMinimumWidth(200);
    m_reset =
        new QPushButton(QIcon(QStringLiteral(":/images/reset.png")), tr("Reset to default"), this);
    m_reset->setObjectName(QStringLiteral("pbReset"));
    EditRights::markChanging(m_reset);
    m_reset->setAccessibleName(QStringLiteral("objSettingsBtnReset"));
    m_reset->setMinimumWidth(200);
    auto *spacer = new QLabel(this);
    spacer->setObjectName(QStringLiteral("lblSpacer"));
    spacer->setFixedSize(16, 16);
    buttons->addWidget(m_save);
    buttons->addWidget(m_reset);
    buttons->addWidget(spacer);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();
    // The name edit takes the focus when the page asks for its focus widget.
    setFocusWidget(m_name);

    // Runs on each edit of the name. It passes the text and the edit to Overmind::limitUtf8Length.
    // In viewing mode, Save is enabled only if mayStore accepts the Object section and Reset is
    // disabled; outside viewing mode both are enabled. Returning true accepts the text.
    m_name->setChecker([this](const QString &text) {
        Overmind::limitUtf8Length(text, m_name);
        Overmind *overmind = Overmind::instance();
        const bool viewing = overmind && overmind->isViewingMode();
        m_save->setEnabled(!viewing || mayStore(QStringLiteral("Object")));
        m_reset->setEnabled(!viewing);
        return true;
    });

    connect(m_save, &QPushButton::clicked, this, &ObjectSettingsWidget::saveSettings);
    // Without a controller instance, neither connected nor disconnected is ever called, so the
    // page keeps the enabled state it was built with. The setKorvelType signal is the one that
    // triggers connected.
    if (Overmind *overmind = Overmind::instance()) {
        connect(overmind, &Overmind::disconnected, this, &ObjectSettingsWidget::disconnected);
        connect(overmind, &Overmind::setKorvelType, this, &ObjectSettingsWidget::connected);
    }
}

QSpinBox *ObjectSettingsWidget::takeDelayBox() const
{
    return m_takeDelay;
}

// A null object only clears the pointer and returns early. The connections made for the previous
// object are left as they were.
void ObjectSettingsWidget::setSettings(ObjectSettings *settings)
{
    m_settings = settings;
    if (!settings)
        return;
    // The page is the only listener the object may have.
    disconnect(settings, nullptr, nullptr, nullptr);
    // On each record update, the page redraws through showFollowingUser and then sends the
    // record's take delay to the controller.
    connect(settings, &ObjectSettings::settingsUpdated, this, [this] {
        showFollowingUser([this] { objectSettingsUpdated(); });
        shareTakeDelay();
    });
    connect(settings, &ObjectSettings::updateMinimumTakeDelay, this,
            &ObjectSettingsWidget::onMinimumTakeDelayUpdated);
    // A delay the program sets (the radio interval, the energy-saving raise) is the record's:
    // shown as it, never taken for an edit of the user's, whose own edits stay.
    connect(settings, &ObjectSettings::updateTakeDelay, this, [this](int seconds) {
        showFollowingUser([this] { objectSettingsUpdated(); });
        logDebug(this, QStringLiteral("Take delay updated = %1 sec").arg(seconds));
    });
    // Earlier reset handlers are dropped first, so that after a second setSettings call one click
    // does not reset two records. The handler uses settings as its context object, so the
    // connection ends when that object is destroyed.
    disconnect(m_reset, &QPushButton::clicked, nullptr, nullptr);
    connect(m_reset, &QPushButton::clicked, settings, [this, settings] {
        if (confirmReset())
            settings->resetToDefaults();
    });
}

// Connections from the previous wireless object are cut before the switch, so only one source
// pushes take delays and flag redraws.
void ObjectSettingsWidget::setWirelessSettings(WirelessSettings *settings)
{
    if (m_wirelessSettings)
        disconnect(m_wirelessSettings, nullptr, this, nullptr);
    m_wirelessSettings = settings;
    if (!settings)
        return;
    // A take delay pushed by the wireless settings goes to onTakeDelayUpdated, which puts it into
    // the object record.
    connect(settings, &WirelessSettings::takeDelayUpdated, this,
            &ObjectSettingsWidget::onTakeDelayUpdated);
    connect(settings, &WirelessSettings::settingsUpdated, this,
            [this] { showFollowingUser([this] { wirelessSettingsUpdated(); }); });
}

// Full redraw of the page: the record's values, then the controller's copy of the take delay, then
// the flags again through wirelessSettingsUpdated.
void ObjectSettingsWidget::updateWidget()
{
    objectSettingsUpdated();
    shareTakeDelay();
    wirelessSettingsUpdated();
}

// Copies the five rule flags from the record into the check boxes, including the hidden
// take-with-alarm box. Without a record, nothing changes.
void ObjectSettingsWidget::showFlags()
{
    if (!m_settings)
        return;
    m_alarmOnLost->setChecked(m_settings->alarmOnLostSensor());
    m_takeWithLost->setChecked(m_settings->takeWithLostSensors());
    m_takeWithAlarm->setChecked(m_settings->takeWithAlarmSensors());
    m_takeWhenFailed->setChecked(m_settings->takeWithFailedSensors());
    m_forceTakeWithAlarm->setChecked(m_settings->forceTakeWithAlarmSensors());
}

void ObjectSettingsWidget::objectSettingsUpdated()
{
    if (!m_settings)
        return;
    // A name that uses up the whole UTF-8 byte budget is shown one character shorter than it is
    // stored.
    QString name = m_settings->name();
    if (Overmind::utf8BytesLeft(name) == 0)
        name.chop(1);
    m_name->setText(name);
    // The record holds the number as an unsigned 32-bit value, while the box takes an int, so
    // larger values are clamped. For example, 4000000000 is shown as 2147483647.
    UnshownValues::showValue(m_number, int(qMin<quint32>(m_settings->number(), INT_MAX)));
    UnshownValues::showValue(m_takeDelay, int(m_settings->takeDelay()));
    UnshownValues::showValue(m_alarmDelay, int(m_settings->alarmDelay()));
    UnshownValues::showValue(m_autoTakeDelay, int(m_settings->autoTakeDelay()));
    showFlags();
    // Called only after every control is filled, so the remembered record matches what the page
    // now shows.
    rememberShownRecord();
}

// After the page shows a record: the controller learns the take delay the device or the
// viewed file holds, not one the user has typed and not saved, nor one of the configuration
// shown before, which the radio page and the energy-saving question would compare with.
void ObjectSettingsWidget::shareTakeDelay()
{
    // The value is sent only when it differs from the controller's, so redraws that leave the
    // delay unchanged do not call setTakeDelay again.
    Overmind *overmind = Overmind::instance();
    if (m_settings && overmind && overmind->takeDelay() != m_settings->takeDelay())
        overmind->setTakeDelay(m_settings->takeDelay());
}

// Wireless updates redraw only the rule flags, then remember the shown record again.
void ObjectSettingsWidget::wirelessSettingsUpdated()
{
    showFlags();
    rememberShownRecord();
}

// applyUserChanges is handed the store step. If it returns false, the method stops, so the
// controller learns the new take delay only after the save goes through.
void ObjectSettingsWidget::saveSettings()
{
    if (!m_settings)
        return;
    if (!applyUserChanges([this] { return m_settings->store(); }))
        return;
    if (Overmind *overmind = Overmind::instance())
        overmind->setTakeDelay(m_settings->takeDelay());
}

// Quiet: the take delay's signal would show the composed value on the page again.
void ObjectSettingsWidget::applyControls()
{
    const QSignalBlocker quiet(m_settings);
    m_settings->setName(m_name->text());
    m_settings->setNumber(quint32(m_number->value()));
    m_settings->setTakeDelay(quint16(m_takeDelay->value()));
    m_settings->setAlarmDelay(quint16(m_alarmDelay->value()));
    m_settings->setAutoTakeDelay(quint16(m_autoTakeDelay->value()));
    // Every control is written back, including the hidden take-with-alarm box, so that flag keeps
    // the value showFlags last put there.
    m_settings->setTakeWithAlarmSensors(m_takeWithAlarm->isChecked());
    m_settings->setTakeWithLostSensors(m_takeWithLost->isChecked());
    m_settings->setTakeWithFailedSensors(m_takeWhenFailed->isChecked());
    m_settings->setForceTakeWithAlarmSensors(m_forceTakeWithAlarm->isChecked());
    m_settings->setAlarmOnLostSensor(m_alarmOnLost->isChecked());
}

// Returns the record's raw bytes, or an empty array when there is no record. Together with
// setRecordBytes, this lets the base page read the record and overwrite it directly.
QByteArray ObjectSettingsWidget::recordBytes() const
{
    return m_settings ? ShownRecord::bytesOf(m_settings->data()) : QByteArray();
}

void ObjectSettingsWidget::setRecordBytes(const QByteArray &bytes)
{
    if (m_settings)
        ShownRecord::copyInto(m_settings->data(), bytes);
}

bool ObjectSettingsWidget::hasChanges()
{
    // No changes are reported until both the object settings and the wireless settings are
    // attached.
    return m_settings && m_wirelessSettings && controlsChanged();
}

// Editing follows mayStore for the Object section, in every mode. The check boxes are not in the
// list and follow the page's own enabled state. Reset also stays off in viewing mode.
void ObjectSettingsWidget::connected()
{
    Overmind *overmind = Overmind::instance();
    // In viewing mode Save stores into the file: only while the file keeps the section.
    const bool edit = mayStore(QStringLiteral("Object"));
    const bool viewing = overmind && overmind->isViewingMode();
    setEnabled(edit);
    for (QWidget *control :
         {static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_number),
          static_cast<QWidget *>(m_alarmDelay), static_cast<QWidget *>(m_autoTakeDelay),
          static_cast<QWidget *>(m_takeDelay)})
        control->setEnabled(edit);
    m_save->setEnabled(edit);
    m_reset->setEnabled(edit && !viewing);
}

void ObjectSettingsWidget::disconnected()
{
    // Disables the whole page, check boxes included, until connected runs again.
    setEnabled(false);
}

// Puts a take delay pushed by the wireless settings into the record, and stores the record only
// when the value actually changed.
void ObjectSettingsWidget::onTakeDelayUpdated(quint16 seconds)
{
    if (!m_settings)
        return;
    // A delay the record already holds is not written again: every write comes back from
    // the device, and with two writes in flight the page and the controller would hand the
    // two values back and forth for ever.
    const bool changed = m_settings->takeDelay() != seconds;
    m_settings->setTakeDelay(seconds);
    if (changed)
        m_settings->store();
}

// The box offers nothing below the minimum, yet shows the delay the record holds as it is,
// below the minimum too, until the user changes it; a delay of the user's rises to it.
void ObjectSettingsWidget::onMinimumTakeDelayUpdated(int seconds)
{
    // A negative value means no minimum was given, so the floor falls back to MinimumDelay, which
    // is 5 seconds.
    const int minimum = seconds < 0 ? MinimumDelay : seconds;
    // Without a record this is -1, which no box value can equal, so the box simply gets the new
    // minimum.
    const int held = m_settings ? int(m_settings->takeDelay()) : -1;
    // Suppose the record holds 3 s and the new minimum is 10 s. While the box still shows the held
    // 3, the minimum is set with signals blocked and 3 is shown again, so the box does not jump to
    // 10 and look edited.
    if (m_takeDelay->value() == held) {
        const QSignalBlocker quiet(m_takeDelay);
        UnshownValues::setMinimum(m_takeDelay, minimum);
        UnshownValues::showValue(m_takeDelay, held);
    } else {
        UnshownValues::setMinimum(m_takeDelay, minimum);
    }
    logDebug(this, QStringLiteral("Minimum take delay updated: %1 sec").arg(minimum));
    // A held delay shown below the minimum is no news: nothing on the page changed.
    if (m_takeDelay->value() < minimum)
        return;
    // Reached only when the box shows at least the minimum. The message goes to the main window's
    // message handler.
    Overmind *overmind = Overmind::instance();
    // A load, from the device or a file, learns the floor: only a change after it is news.
    if (overmind && overmind->isSettingsLoaded() && overmind->mainWindow())
        overmind->mainWindow()->onMessageReceived(
            tr("Minimum take delay updated: %1 sec").arg(minimum));
}

ObjectSettings *ObjectSettingsWidget::settingsObject() const
{
    return m_settings;
}
