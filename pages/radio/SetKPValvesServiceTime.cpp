#include "pages/radio/SetKPValvesServiceTime.h"

#include "app/EditRights.h"
#include "app/EscapeCloses.h"
#include "app/RecordBinding.h"
#include "app/TimeFieldTyping.h"
#include "radio/params/SensorFields.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QtEndian>

namespace {
SetKPValvesServiceTime::Clock &serviceClock()
{
    static SetKPValvesServiceTime::Clock current;
    return current;
}

int serviceDay(quint32 serviceTime)
{
    return int((serviceTime >> 16) & 0xFF);
}

int serviceMinute(quint32 serviceTime)
{
    return int(serviceTime & 0xFFFF);
}

constexpr int ServiceTimeAt = 136;

QByteArray wordBytes(quint32 word)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(word, bytes.data());
    return bytes;
}

quint32 wordOf(const QByteArray &bytes)
{
    return bytes.size() == 4 ? qFromLittleEndian<quint32>(bytes.constData()) : 0;
}

// The day of the month that begins on `first`, counted in days from it: a day the month lacks
// falls early in the next one.
QDate dayCountedFrom(const QDate &first, int day)
{
    return first.addDays(day - 1);
}
} // namespace

QDate nextServiceDate(quint32 serviceTime, const QDateTime &now)
{
    const QDate today = now.date();
    const int day = serviceDay(serviceTime);
    const int minute = serviceMinute(serviceTime);
    if (day < 1 || day > 31)
        return QDate();
    const QDate thisMonth(today.year(), today.month(), 1);
    const int nowMinute = now.time().hour() * 60 + now.time().minute();
    const bool toCome = day > today.day() || (day == today.day() && nowMinute <= minute);
    return dayCountedFrom(toCome ? thisMonth : thisMonth.addMonths(1), day);
}

QDate nextServiceDate(quint32 serviceTime)
{
    return nextServiceDate(serviceTime, SetKPValvesServiceTime::now());
}

QTime serviceTimeOfDay(quint32 serviceTime)
{
    return QTime(0, 0).addSecs(serviceMinute(serviceTime) * 60);
}

QDateTime SetKPValvesServiceTime::now()
{
    return serviceClock() ? serviceClock()() : QDateTime::currentDateTime();
}

void SetKPValvesServiceTime::setClock(Clock clock)
{
    serviceClock() = std::move(clock);
}

SetKPValvesServiceTime::SetKPValvesServiceTime(Sensor::SPtr device, quint32 serviceTime,
                                               QWidget *parent)
    : QWidget(parent), m_device(std::move(device)), m_serviceTime(serviceTime)
{
    setObjectName(QStringLiteral("SetKPValvesServiceTime"));
    setWindowTitle(tr("Service time"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    resize(300, 122);

    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto *heading = new QLabel(tr("Input new service time"), this);
    heading->setObjectName(QStringLiteral("label_3"));
    grid->addWidget(heading, 0, 0);
    m_editor = new QDateTimeEdit(this);
    m_editor->setObjectName(QStringLiteral("dateTimeEdit"));
    TimeFieldTyping::install(m_editor);
    m_editor->setCalendarPopup(true);
    m_editor->calendarWidget()->setGridVisible(true);
    m_editor->calendarWidget()->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    grid->addWidget(m_editor, 1, 0);

    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    auto *dayLabel = new QLabel(tr("Day:"), this);
    dayLabel->setObjectName(QStringLiteral("label"));
    m_day = new QSpinBox(this);
    m_day->setObjectName(QStringLiteral("sbDay"));
    m_day->setEnabled(false);
    m_day->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Day 0 stands for a word without a day: no service set.
    m_day->setRange(0, 31);
    m_day->setSpecialValueText(QString(QChar(0x2014)));
    auto *minuteLabel = new QLabel(tr("Minutes:"), this);
    minuteLabel->setObjectName(QStringLiteral("label_2"));
    m_minutes = new QSpinBox(this);
    m_minutes->setObjectName(QStringLiteral("sbMinutes"));
    m_minutes->setEnabled(false);
    m_minutes->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_minutes->setMaximum(86400);
    row->addWidget(dayLabel);
    row->addWidget(m_day);
    row->addWidget(minuteLabel);
    row->addWidget(m_minutes);
    grid->addLayout(row, 2, 0);
    grid->addItem(new QSpacerItem(53, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 0);
    m_apply = new QPushButton(tr("Apply"), this);
    m_apply->setObjectName(QStringLiteral("pbApply"));
    m_apply->setMinimumWidth(120);
    EditRights::markChanging(m_apply);
    // This window is no dialog: Return on a focused button presses it, as Space does.
    m_apply->setAutoDefault(true);
    grid->addWidget(m_apply, 5, 0, Qt::AlignRight);

    const QDateTime current = now();
    m_editor->setMinimumDate(current.date());
    m_editor->setMinimumTime(current.time());

    // The word as the record holds it: minute of the day, day of the month, a byte of its own.
    const RecordFields fields{
        {0, 2, RecordFields::Value}, {2, 1, RecordFields::Value}, {3, 1, RecordFields::Reserved}};
    RecordBinding::Surface surface;
    surface.held = [this] {
        return wordBytes(m_device ? SensorFields::settings<quint32>(*m_device, ServiceTimeAt)
                                  : m_serviceTime);
    };
    surface.show = [this](const QByteArray &word) { showWord(wordOf(word)); };
    surface.compose = [this](const QByteArray &word) {
        return wordBytes(composedWord(wordOf(word)));
    };
    surface.write = [this](const QByteArray &word) {
        if (!m_device)
            return false;
        const quint32 serviceTime = wordOf(word);
        return m_device->writeAsked([this, serviceTime] { m_device->setServiceTime(serviceTime); });
    };
    m_binding = new RecordBinding(this, fields, surface);
    m_binding->showHeld();
    if (m_device)
        connect(m_device.get(), &Sensor::dataUpdated, m_binding, &RecordBinding::follow);

    connect(m_apply, &QPushButton::clicked, this, &SetKPValvesServiceTime::apply);
    // Escape leaves the window as its close button does: nothing written.
    EscapeCloses::install(this);
    m_apply->setFocus();
}

// A word without a day of the month sets no service: the editor says so at its minimum, and
// left there gives the word back as it is.
void SetKPValvesServiceTime::showWord(quint32 serviceTime)
{
    const QDate next = nextServiceDate(serviceTime, now());
    // A month ahead, or up to the next service where a day the month lacks puts it later.
    m_editor->setMaximumDate(qMax(now().date().addMonths(1), next));
    m_editor->setSpecialValueText(next.isValid() ? QString() : tr("Not set"));
    if (next.isValid())
        m_editor->setDateTime(QDateTime(next, serviceTimeOfDay(serviceTime)));
    else
        m_editor->setDateTime(m_editor->minimumDateTime());
    m_day->setValue(next.isValid() ? serviceDay(serviceTime) : 0);
    m_minutes->setValue(serviceMinute(serviceTime));
}

bool SetKPValvesServiceTime::showsNotSet() const
{
    return !m_editor->specialValueText().isEmpty() &&
           m_editor->dateTime() == m_editor->minimumDateTime();
}

quint32 SetKPValvesServiceTime::composedWord(quint32 base) const
{
    if (showsNotSet())
        return base;
    const QDateTime chosen = m_editor->dateTime();
    const quint32 day = quint32(chosen.date().day());
    const quint32 minute = quint32(chosen.time().hour() * 60 + chosen.time().minute());
    return (base & 0xFF000000u) | (day << 16) | minute;
}

// The moment the user picked over the service time the device holds now.
void SetKPValvesServiceTime::apply()
{
    // The device's day stands for the shown date only where it is that date's day: a moment
    // edited on another date (a day the month lacks, shown early in the next) goes as shown.
    const int heldDay = m_device
                            ? serviceDay(SensorFields::settings<quint32>(*m_device, ServiceTimeAt))
                            : serviceDay(m_serviceTime);
    if (m_binding->isUsers(0, 2) && m_editor->date().day() != heldDay)
        m_binding->claim(2, 1);
    m_binding->save();
    close();
}
