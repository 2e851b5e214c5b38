#include "pages/settings/DateTimeSettingsWidget.h"

#include "app/DeviceTexts.h"
#include "app/EditRights.h"
#include "app/ExactExpression.h"
#include "app/Logger.h"
#include "app/MessageBoxU.h"
#include "app/Overmind.h"
#include "app/ShownTextValidator.h"
#include "app/TimeFieldTyping.h"
#include "pages/comms/HintLabel.h"
#include "pages/settings/DateTimeSettings.h"
#include "pages/settings/DeviceSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QToolButton>

#include <utility>

namespace {
const QChar Minus(0x2212);
constexpr int OffsetRole = Qt::UserRole + 1;

QStringList zoneTexts()
{
    QStringList texts = {
        QStringLiteral("UTC (GMT)"),
        QStringLiteral("UTC+01:00 (CET)"),
        QStringLiteral("UTC+02:00 (Калининградское время)"),
        QStringLiteral("UTC+03:00 (Московское время)"),
        QStringLiteral("UTC+04:00 (Самарское время)"),
        QStringLiteral("UTC+05:00 (Екатеринбургское время)"),
        QStringLiteral("UTC+06:00 (Омское время)"),
        QStringLiteral("UTC+07:00 (Красноярское время)"),
        QStringLiteral("UTC+08:00 (Иркутское время)"),
        QStringLiteral("UTC+09:00 (Якутское время)"),
        QStringLiteral("UTC+10:00 (Владивостокское время)"),
        QStringLiteral("UTC+11:00 (Среднеколымское время)"),
        QStringLiteral("UTC+12:00 (Камчатское время)"),
    };
    for (int hours = 1; hours <= 12; ++hours)
        texts.append(QStringLiteral("UTC%1%2:00").arg(Minus).arg(hours, 2, 10, QLatin1Char('0')));
    return texts;
}

QString offsetText(int offset)
{
    // Widened: the magnitude of the most negative int does not fit an int.
    const qint64 magnitude = qAbs(qint64(offset));
    return QStringLiteral("UTC%1%2:%3")
        .arg(offset < 0 ? QString(Minus) : QStringLiteral("+"))
        .arg(magnitude / 3600, 2, 10, QLatin1Char('0'))
        .arg((magnitude % 3600) / 60, 2, 10, QLatin1Char('0'));
}

QLabel *hint(QWidget *parent, const char *name, const QString &text)
{
    return makeHintLabel(parent, QLatin1String(name), text);
}

bool isViewing()
{
    const Overmind *overmind = Overmind::instance();
    return overmind && overmind->isViewingMode();
}

// The first time the device keeps: it keeps two-digit years.
QDateTime firstClockTime()
{
    return QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC);
}

// A time field shows its lowest value as "no reading": one below every time it shows.
void showNoReadingAt(QDateTimeEdit *edit, const QDateTime &lowest)
{
    edit->setMinimumDateTime(lowest);
    edit->setSpecialValueText(noReadingText());
    edit->setDateTime(lowest);
}

} // namespace

DateTimeSettingsWidget::DateTimeSettingsWidget(QWidget *parent) : BaseSettingsWidget(parent)
{
    setObjectName(QStringLiteral("DateTimeSettingsWidget"));
    recordBinding().setFields(DeviceSettings::recordFields());
    setWindowTitle(QStringLiteral("Form"));
    resize(500, 500);
    setMouseTracking(true);
    auto *grid = new QGridLayout(this);
    auto *label = new QLabel(tr("Current device time:"), this);
    label->setObjectName(QStringLiteral("label"));
    m_current = new QDateTimeEdit(this);
    m_current->setObjectName(QStringLiteral("dtCurrentDeviceTime"));
    TimeFieldTyping::install(m_current);
    m_current->setReadOnly(true);
    m_current->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_current->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    m_current->setTimeSpec(Qt::UTC);
    showNoReadingAt(m_current, QDateTime(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC));
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_current, 0, 1, 1, 2);

    m_useGsm = new QRadioButton(tr("Use GSM Network time"), this);
    m_useGsm->setObjectName(QStringLiteral("rbUseGSMDateTime"));
    grid->addWidget(m_useGsm, 1, 0, 1, 3);
    m_networkTz = new QCheckBox(tr("Use GSM network timezone"), this);
    m_networkTz->setObjectName(QStringLiteral("cbUseNetworkTimezone"));
    m_networkTz->setEnabled(false);
    grid->addWidget(m_networkTz, 2, 0, 1, 2);
    grid->addWidget(hint(this, "lblUseNetworkTimezoneHint",
                         hintText(QStringLiteral("Использовать часовой пояс сети"),
                                  QStringLiteral("Часовой пояс синхронизируется с оператором "
                                                 "GSM."))),
                    2, 3);
    m_networkDst = new QCheckBox(tr("Daylight saving time"), this);
    m_networkDst->setObjectName(QStringLiteral("cbUseNetworkDST"));
    m_networkDst->setEnabled(false);
    grid->addWidget(m_networkDst, 3, 0, 1, 2);
    grid->addWidget(hint(this, "lblUseNetworkDSTHint",
                         hintText(QStringLiteral("Использовать летнее время сети"),
                                  QStringLiteral("Данные о летнем времени синхронизируются с "
                                                 "оператором GSM."))),
                    3, 3);
    m_useNtp = new QRadioButton(tr("NTP / HTP synchronization"), this);
    m_useNtp->setObjectName(QStringLiteral("rbUseNTPServer"));
    grid->addWidget(m_useNtp, 4, 0, 1, 3);
    auto *label2 = new QLabel(tr("Server address:"), this);
    label2->setObjectName(QStringLiteral("label_2"));
    m_ntpServer = new QLineEdit(this);
    m_ntpServer->setObjectName(QStringLiteral("leNTPServerAddress"));
    m_ntpServer->setEnabled(false);
    ShownTextValidator::attach(
        m_ntpServer,
        new QRegularExpressionValidator(exactExpression(QStringLiteral("[a-zA-Z0-9.-]{0,") +
                                                        QString::number(31) + QStringLiteral("}")),
                                        this));
    grid->addWidget(label2, 5, 0);
    grid->addWidget(m_ntpServer, 5, 1, 1, 2);
    grid->addWidget(hint(this, "lblUseNTPServerHint",
                         hintText(QStringLiteral("Адрес NTP сервера"),
                                  QStringLiteral("Сервер синхронизации времени по стандарту "
                                                 "NTP."))),
                    5, 3);
    m_useManual = new QRadioButton(tr("Manual"), this);
    m_useManual->setObjectName(QStringLiteral("rbUseManualDateTime"));
    grid->addWidget(m_useManual, 6, 0, 1, 3);
    for (QRadioButton *radio : {m_useGsm, m_useNtp, m_useManual})
        radio->setMinimumHeight(38);
    auto *label4 = new QLabel(tr("Date and time:"), this);
    label4->setObjectName(QStringLiteral("label_4"));
    label4->setMaximumWidth(150);
    m_manual = new QDateTimeEdit(this);
    m_manual->setObjectName(QStringLiteral("dtManualDeviceTime"));
    // The user's time starts at the first key, before a digit that leaves its section
    // unfinished moves the value: a reading arriving meanwhile no longer replaces it.
    connect(TimeFieldTyping::install(m_manual), &TimeFieldTyping::keyTyped, this,
            [this] { m_clockSetByUser = true; });
    m_manual->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    m_manual->setCalendarPopup(true);
    m_manual->setTimeSpec(Qt::UTC);
    m_manual->setDateTimeRange(firstClockTime(),
                               QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59), Qt::UTC));
    showManualNoReading();
    m_manual->setEnabled(false);
    m_setCurrent = new QToolButton(this);
    m_setCurrent->setObjectName(QStringLiteral("pbSetCurrentTime"));
    m_setCurrent->setText(QStringLiteral("*"));
    m_setCurrent->setMinimumWidth(50);
    m_setCurrent->setEnabled(false);
    grid->addWidget(label4, 7, 0);
    grid->addWidget(m_manual, 7, 1);
    grid->addWidget(m_setCurrent, 7, 2);
    grid->addWidget(hint(this, "lblSetCurrentTimeHint",
                         QStringLiteral("<p>Синхронизировать время и дату с ПК.</p>")),
                    7, 3);
    auto *label3 = new QLabel(tr("Timezone:"), this);
    label3->setObjectName(QStringLiteral("label_3"));
    label3->setMaximumWidth(150);
    m_timezone = new QComboBox(this);
    m_timezone->setObjectName(QStringLiteral("cbTimezone"));
    for (const QString &text : zoneTexts())
        m_timezone->addItem(text, offsetOfText(text));
    m_zoneEntries = m_timezone->count();
    m_timezone->setCurrentIndex(3);
    m_timezone->setEnabled(false);
    grid->addWidget(label3, 8, 0);
    grid->addWidget(m_timezone, 8, 1, 1, 2);
    grid->addWidget(hint(this, "lblTimezoneHint",
                         hintText(QStringLiteral("Часовой пояс прибора"),
                                  QStringLiteral("Выбор часового пояса вручную."))),
                    8, 3);
    auto *buttons = new QHBoxLayout;
    m_save = new QPushButton(QIcon(QStringLiteral(":/images/save2D.png")), tr("Save"), this);
    m_save->setObjectName(QStringLiteral("pbSave"));
    m_save->setMinimumSize(120, 30);
    m_reset =
        new QPushButton(QIcon(QStringLiteral(":/images/reset.png")), tr("Reset to default"), this);
    m_reset->setObjectName(QStringLiteral("pbReset"));
    EditRights::markChanging(m_reset);
    m_reset->setMinimumSize(120, 30);
    buttons->addWidget(m_save);
    buttons->addWidget(m_reset);
    buttons->addStretch();
    grid->addLayout(buttons, 10, 0, 1, 4);
    // The buttons follow the fields; the spare height goes below them.
    grid->setRowStretch(11, 1);
    grid->setColumnStretch(1, 1);
    setTabOrder(m_current, m_useGsm);
    setTabOrder(m_useGsm, m_networkTz);
    setTabOrder(m_networkTz, m_networkDst);
    setTabOrder(m_networkDst, m_useNtp);
    setTabOrder(m_useNtp, m_ntpServer);
    setTabOrder(m_ntpServer, m_useManual);
    setTabOrder(m_useManual, m_manual);
    setTabOrder(m_manual, m_setCurrent);
    setTabOrder(m_setCurrent, m_timezone);

    const QList<QWidget *> children = findChildren<QWidget *>();
    for (QWidget *child : children)
        if (!child->objectName().isEmpty())
            child->setAccessibleName(QStringLiteral("dataTimeSettings") +
                                     child->objectName().mid(2));

    m_clock.setInterval(1000);
    connect(&m_clock, &QTimer::timeout, this, &DateTimeSettingsWidget::incTime);
    m_clock.start();

    connect(m_save, &QPushButton::clicked, this, &DateTimeSettingsWidget::saveSettings);
    connect(m_reset, &QPushButton::clicked, this, &DateTimeSettingsWidget::settingsReset);
    connect(m_setCurrent, &QToolButton::clicked, this, [this] {
        const QDateTime now = QDateTime::currentDateTime();
        m_manual->setDateTime(QDateTime(now.date(), now.time(), Qt::UTC));
        m_clockSetByUser = true;
    });
    connect(m_manual, &QDateTimeEdit::dateTimeChanged, this, [this] {
        leaveManualNoReading();
        if (!m_showingClock)
            m_clockSetByUser = true;
    });
    connect(m_useGsm, &QRadioButton::toggled, this, [this](bool on) {
        m_networkTz->setEnabled(on);
        m_networkDst->setEnabled(on);
        if (on)
            m_timezone->setEnabled(!m_networkTz->isChecked());
    });
    connect(m_networkTz, &QCheckBox::toggled, this, [this](bool on) {
        if (m_useGsm->isChecked())
            m_timezone->setEnabled(!on);
    });
    connect(m_useNtp, &QRadioButton::toggled, this, [this](bool on) {
        m_ntpServer->setEnabled(on);
        m_timezone->setEnabled(on);
    });
    connect(m_useManual, &QRadioButton::toggled, this, [this](bool on) {
        m_manual->setEnabled(on);
        m_setCurrent->setEnabled(on);
        m_timezone->setEnabled(on);
    });
    if (Overmind *overmind = Overmind::instance()) {
        connect(overmind, &Overmind::loginSuccessful, this, &DateTimeSettingsWidget::connected);
        connect(overmind, &Overmind::disconnected, this, &DateTimeSettingsWidget::disconnected);
    }
    setEnabled(false);
    setFocusWidget(m_useGsm);
}

int DateTimeSettingsWidget::offsetOfText(const QString &text)
{
    const bool negative = text.contains(Minus);
    if (!negative && !text.contains(QLatin1Char('+')))
        return 0;
    const QTime time = QTime::fromString(text.mid(4, 5), QStringLiteral("hh:mm"));
    if (!time.isValid())
        return 0;
    const int seconds = QTime(0, 0).secsTo(time);
    return negative ? -seconds : seconds;
}

void DateTimeSettingsWidget::setDeviceSettings(DeviceSettings *settings)
{
    if (m_device)
        disconnect(m_device, nullptr, this, nullptr);
    m_device = settings;
    if (settings)
        connect(settings, &DeviceSettings::settingsUpdated, this, [this] {
            // The running time is shown in the zone the device now keeps.
            showClock();
            showFollowingUser([this] { deviceSettingsUpdated(); });
        });
}

void DateTimeSettingsWidget::setDateTimeSettings(DateTimeSettings *settings)
{
    if (m_dateTime)
        disconnect(m_dateTime, nullptr, this, nullptr);
    m_dateTime = settings;
    if (!settings)
        return;
    connect(settings, &DateTimeSettings::dateTimeUpdated, this,
            &DateTimeSettingsWidget::settingsUpdated);
    connect(settings, &DateTimeSettings::clockRefused, this,
            &DateTimeSettingsWidget::onClockRefused);
    if (m_device)
        connect(settings, &DateTimeSettings::updateNtpServer, m_device.data(),
                &DeviceSettings::setNtpServer);
    // The server the device record now holds follows on screen unless the user typed one.
    connect(settings, &DateTimeSettings::updateNtpServer, this,
            [this] { showFollowingUser([this] { deviceSettingsUpdated(); }); });
}

void DateTimeSettingsWidget::incTime()
{
    // The whole date-time moves on, so the date turns at midnight; no reading stays none.
    if (m_current->dateTime() > m_current->minimumDateTime())
        m_current->setDateTime(m_current->dateTime().addSecs(1));
}

// The device's clock arrived: the running time shows it, the settings the user left follow.
void DateTimeSettingsWidget::settingsUpdated()
{
    if (!m_dateTime)
        return;
    const QDateTime device = m_dateTime->dateTime();
    logDebug(this,
             QStringLiteral("updated: ") + device.toString(QStringLiteral("dd.MM.yy hh:mm:ss")));
    // A viewed file holds no clock: nothing told now is a reading of it.
    if (device.isValid() && !isViewing()) {
        m_readingBeforeWrite = QDateTime();
        m_readingReplaced = false;
        m_clockReading = device;
        m_sinceReading.start();
    }
    showClock();
    showFollowingUser([this] { deviceSettingsUpdated(); });
}

// Shows what the device holds, dropping what the user set.
void DateTimeSettingsWidget::updateWidget()
{
    m_clockSetByUser = false;
    showClock();
    deviceSettingsUpdated();
}

// The device's time now, from its last reading of this session; none before it arrives.
void DateTimeSettingsWidget::showClock()
{
    if (!m_clockReading.isValid() || isViewing()) {
        m_current->setDateTime(m_current->minimumDateTime());
        return;
    }
    const int offset = m_device ? m_device->tzOffset() : 0;
    const QDateTime local = m_clockReading.addMSecs(m_sinceReading.elapsed()).addSecs(offset);
    m_current->setDateTime(QDateTime(local.date(), local.time(), Qt::UTC));
}

// The manual field offers the device's last reading, unless the user set a time.
void DateTimeSettingsWidget::showManualClock()
{
    if (m_clockSetByUser)
        return;
    const QScopedValueRollback<bool> showing(m_showingClock, true);
    const QDateTime local = m_clockReading.addSecs(m_device ? m_device->tzOffset() : 0);
    const QDateTime wall(local.date(), local.time(), Qt::UTC);
    if (!m_clockReading.isValid() || isViewing() || wall < firstClockTime())
        showManualNoReading();
    else
        m_manual->setDateTime(wall);
}

// The device keeps no time before 2000: the second before stands for no reading yet. The field
// offers it only while it shows no reading, so that no step from a time reaches it.
void DateTimeSettingsWidget::showManualNoReading()
{
    showNoReadingAt(m_manual, firstClockTime().addSecs(-1));
}

// A time in the field: its lowest is the first time the device keeps, shown as a time.
void DateTimeSettingsWidget::leaveManualNoReading()
{
    if (m_manual->dateTime() < firstClockTime() || m_manual->minimumDateTime() == firstClockTime())
        return;
    m_manual->setMinimumDateTime(firstClockTime());
    m_manual->setSpecialValueText(QString());
}

// The list's entry of a zone; a zone the list does not know is kept as an entry of its own,
// not silently replaced.
int DateTimeSettingsWidget::zoneEntry(int offset)
{
    for (int i = 0; i < m_timezone->count(); ++i)
        if (m_timezone->itemData(i, Qt::UserRole).toInt() == offset)
            return i;
    m_timezone->addItem(offsetText(offset), offset);
    const int index = m_timezone->count() - 1;
    m_timezone->setItemData(index, true, OffsetRole);
    return index;
}

void DateTimeSettingsWidget::selectZone(int offset)
{
    // The device's own zone keeps its entry beside the one shown, so the user can pick it back.
    const QByteArray held = heldRecord();
    const int deviceZone = held.isEmpty() ? offset : DeviceSettings::tzOffsetIn(held);
    zoneEntry(deviceZone);
    m_timezone->setCurrentIndex(zoneEntry(offset));
    // Only those two have entries of their own: a zone the device left is offered no more.
    for (int i = m_timezone->count() - 1; i >= m_zoneEntries; --i) {
        const int entry = m_timezone->itemData(i, Qt::UserRole).toInt();
        if (entry != offset && entry != deviceZone)
            m_timezone->removeItem(i);
    }
}

int DateTimeSettingsWidget::selectedOffset() const
{
    return m_timezone->currentData(Qt::UserRole).toInt();
}

void DateTimeSettingsWidget::deviceSettingsUpdated()
{
    if (!m_device)
        return;
    selectZone(m_device->tzOffset());
    m_ntpServer->setText(m_device->ntpServer());
    const quint8 source = m_device->timeSource();
    if (source == 0)
        m_useGsm->setChecked(true);
    else if (source == 1)
        m_useNtp->setChecked(true);
    else
        m_useManual->setChecked(true);
    if (source == 0)
        m_timezone->setEnabled(!m_device->useNetworkTz());
    else if (m_useManual->isChecked())
        m_timezone->setEnabled(true);
    m_networkDst->setChecked(m_device->useNetworkDaylight());
    m_networkTz->setChecked(m_device->useNetworkTz());
    // A time the user set stays until it is saved.
    showManualClock();
    rememberShownRecord();
}

void DateTimeSettingsWidget::saveSettings()
{
    // The clock typed goes with the record: neither while the settings are locked.
    if (!m_device || refusedWhileLocked())
        return;
    if (m_useManual->isChecked() && m_dateTime)
        writeClock(selectedOffset());
    else
        dropTypedClock();
    // Sent before the Save returns, so a logout or restart that follows comes after it; the
    // link gives the device its moment after the clock before the record.
    applyUserChanges([this] { return m_device->store(); });
    showClock();
}

// The clock goes out only for what the user set: the time they set, or a new zone over the
// device's running time. A field nobody touched is stale by the time of the Save.
void DateTimeSettingsWidget::writeClock(int offset)
{
    m_clockSent = QDateTime();
    QDateTime utc;
    if (m_clockSetByUser) {
        const QDateTime wall = m_manual->dateTime();
        if (wall < firstClockTime()) {
            MessageBoxU::warning(tr("The manual date and time show no time: the clock was not "
                                    "written."),
                                 MessageBoxU::tr("Warning"));
            return;
        }
        utc = QDateTime(wall.date(), wall.time(), Qt::UTC).addSecs(-offset);
    } else if (offset != m_device->tzOffset() && m_clockReading.isValid() &&
               m_dateTime->dateTime().isValid()) {
        // The device's time now: its last reading and the time gone by since.
        utc = m_clockReading.addMSecs(m_sinceReading.elapsed());
    } else {
        return;
    }
    // The device keeps two-digit years.
    if (utc.date().year() < 2000 || utc.date().year() > 2099) {
        MessageBoxU::warning(tr("The date and time in UTC fall outside the years the device "
                                "keeps (2000-2099): the clock was not written."),
                             MessageBoxU::tr("Warning"));
        return;
    }
    if (m_clockSetByUser)
        m_clockSent = m_manual->dateTime();
    m_dateTime->setDateTime(utc);
    m_dateTime->store();
    m_clockSetByUser = false;
    // The running time goes on from the clock written; a refusal brings back the reading.
    if (!isViewing()) {
        m_readingBeforeWrite = m_clockReading;
        m_sinceBeforeWrite = m_sinceReading;
        m_readingReplaced = true;
        m_clockReading = utc;
        m_sinceReading.start();
    }
}

// A time the user set that the device refused, or the link lost, is still the user's to save:
// no clock reading replaces it unseen. A time set since stays as it is.
void DateTimeSettingsWidget::onClockRefused()
{
    const QDateTime sent = std::exchange(m_clockSent, QDateTime());
    // With no reading before, the running time shows none again, not the refused time.
    if (std::exchange(m_readingReplaced, false)) {
        m_clockReading = std::exchange(m_readingBeforeWrite, QDateTime());
        m_sinceReading = m_sinceBeforeWrite;
        showClock();
    }
    if (!sent.isValid() || m_clockSetByUser)
        return;
    m_manual->setDateTime(sent);
    m_clockSetByUser = true;
}

// Saved under another source, a time typed for the manual one goes nowhere: it is no edit
// waiting any more, and the field shows the device's time again.
void DateTimeSettingsWidget::dropTypedClock()
{
    if (!m_clockSetByUser)
        return;
    m_clockSetByUser = false;
    showManualClock();
}

void DateTimeSettingsWidget::applyControls()
{
    choices().applyTo(*m_device);
}

QByteArray DateTimeSettingsWidget::recordBytes() const
{
    return m_device ? ShownRecord::bytesOf(*m_device->data()) : QByteArray();
}

void DateTimeSettingsWidget::setRecordBytes(const QByteArray &bytes)
{
    if (m_device)
        ShownRecord::copyInto(*m_device->data(), bytes);
}

DateTimeSettingsWidget::TimeChoices DateTimeSettingsWidget::choices() const
{
    TimeChoices chosen;
    chosen.tzOffset = selectedOffset();
    chosen.useNetworkTz = m_networkTz->isChecked();
    chosen.useNetworkDaylight = m_networkDst->isChecked();
    chosen.ntpServer = m_ntpServer->text();
    chosen.useNtp = m_useNtp->isChecked();
    chosen.useGsm = m_useGsm->isChecked();
    chosen.useManual = m_useManual->isChecked();
    return chosen;
}

void DateTimeSettingsWidget::TimeChoices::applyTo(DeviceSettings &device) const
{
    device.setTzOffset(tzOffset);
    device.setUseNetworkTz(useNetworkTz);
    device.setUseNetworkDaylight(useNetworkDaylight);
    device.putNtpServer(ntpServer);
    device.setUseNtpTime(useNtp);
    device.setUseGsmTime(useGsm);
    device.setUseManualTime(useManual);
}

bool DateTimeSettingsWidget::hasChanges()
{
    return m_device && (controlsChanged() || m_clockSetByUser);
}

void DateTimeSettingsWidget::connected()
{
    Overmind *overmind = Overmind::instance();
    // A viewed file's clock settings are shown only: the page cannot save them there.
    const bool edit = mayEdit(false);
    const bool viewing = overmind && overmind->isViewingMode();
    setEnabled(edit);
    m_manual->setReadOnly(m_useManual->isChecked() && !edit);
    m_setCurrent->setEnabled(m_useManual->isChecked() && edit);
    m_timezone->setEnabled(!m_useGsm->isChecked() && edit);
    m_save->setEnabled(edit);
    m_reset->setEnabled(edit);
    m_clockWanted = overmind && !viewing;
    m_clockSetByUser = false;
    m_clockSent = QDateTime();
    // Whatever an earlier session's device told is no reading of this one.
    m_clockReading = QDateTime();
    m_readingBeforeWrite = QDateTime();
    m_readingReplaced = false;
    showClock();
    showManualClock();
    askForClockWhenShown();
}

void DateTimeSettingsWidget::disconnected()
{
    setEnabled(false);
    m_clockWanted = false;
    // The clock read belongs to the device that is gone: none stays shown as running.
    m_clockReading = QDateTime();
    m_readingBeforeWrite = QDateTime();
    m_readingReplaced = false;
    showClock();
    showManualClock();
}

void DateTimeSettingsWidget::showEvent(QShowEvent *event)
{
    BaseSettingsWidget::showEvent(event);
    askForClockWhenShown();
}

// Until the device is asked, the page would show a clock counting from nothing.
void DateTimeSettingsWidget::askForClockWhenShown()
{
    if (!m_clockWanted || !isVisible())
        return;
    m_clockWanted = false;
    if (Overmind *overmind = Overmind::instance())
        overmind->readDeviceTime();
}

void DateTimeSettingsWidget::settingsReset()
{
    if (confirmReset() && m_dateTime)
        m_dateTime->resetToDefault();
}

DateTimeSettings *DateTimeSettingsWidget::dateTimeSettings() const
{
    return m_dateTime;
}

DeviceSettings *DateTimeSettingsWidget::deviceSettings() const
{
    return m_device;
}
