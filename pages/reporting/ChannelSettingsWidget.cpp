#include "pages/reporting/ChannelSettingsWidget.h"

#include "app/BitfieldWidget.h"
#include "app/ContentAwareLineEdit.h"
#include "app/ExactExpression.h"
#include "app/FlowTimeEdit.h"
#include "app/HostEdit.h"
#include "app/Logger.h"
#include "app/OpenListHighlight.h"
#include "app/Overmind.h"
#include "app/PhoneValidator.h"
#include "app/ShownTextValidator.h"
#include "app/SpinBoxWithValidator.h"
#include "pages/radio/UnshownValues.h"
#include "pages/reporting/ChannelSettings.h"
#include "pages/users/UserModel.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QStandardItemModel>

const QString ChannelSettingsWidget::DefaultKey =
    QStringLiteral("3F9A0C7E52D1B846A0E7C3915D2F84B6");

namespace {
const QRegularExpression &phonePattern()
{
    // A leading zero cannot be stored: the number is kept as a value.
    static const QRegularExpression pattern(
        exactExpression(QStringLiteral("^[+]?[1-9][0-9]{2,%1}$").arg(14)));
    return pattern;
}

// A typed number as the channel stores it, with a "+" typed before a short number kept; empty
// for a text that is no number.
QString storedPhoneForm(const QString &text)
{
    quint64 value = 0;
    if (text.isEmpty() || !ChannelSettings::storedPhoneValue(text, &value))
        return QString();
    QString stored = ChannelSettings::phoneText(value);
    if (text.startsWith(QLatin1Char('+')) && !stored.startsWith(QLatin1Char('+')))
        stored.prepend(QLatin1Char('+'));
    return phonePattern().match(stored).hasMatch() ? stored : QString();
}

// Exactly 1 to 65535, and every prefix of such a number while it is typed.
const QRegularExpression &portPattern()
{
    static const QRegularExpression pattern(
        exactExpression(QStringLiteral("^([1-9][0-9]{0,3}|[1-5][0-9]{4}|6[0-4][0-9]{3}"
                                       "|65[0-4][0-9]{2}|655[0-2][0-9]|6553[0-5])$")));
    return pattern;
}

const QTime MinimumTime(0, 5);

// The time fields show hours and minutes: a time the user sets there is stored as shown,
// without seconds the device held and the field never showed.
QTime asShown(const QTime &time)
{
    return time.isValid() ? QTime(time.hour(), time.minute()) : time;
}

// The least answer timeout over a link that may be slow.
constexpr int SlowLinkTimeout = 20;

// The key's digits as the field shows them, read from the first: an odd last digit is the high
// half of its byte, and bytes not typed are zero.
QByteArray keyBytes(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit() || (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')))
            digits.append(c);
    if (digits.size() % 2)
        digits.append(QLatin1Char('0'));
    return QByteArray::fromHex(digits.toLatin1());
}

// The receiver's fields as the shown receiver is stored into a channel, each a list of
// (offset, size, bits) in the channel's block; the flag telling a host name from an address
// goes with the address.
struct ReceiverPart
{
    int offset;
    int size;
    quint8 bits;
};

const QVector<QVector<ReceiverPart>> &receiverFields()
{
    using D = channelGSMGPRSDC9_t;
    constexpr int at = int(offsetof(s_channelGSMsett, dc09));
    static const QVector<QVector<ReceiverPart>> fields = {
        {{at + int(offsetof(D, address)), int(sizeof(D::address)), 0xFF},
         {at + int(offsetof(D, options)), 1, Dc09Option::HostName}},
        {{at + int(offsetof(D, port)), int(sizeof(D::port)), 0xFF}},
        {{at + int(offsetof(D, linkChannel)), 1, 0xFF}},
        {{at + int(offsetof(D, answerTimeout)), 1, 0xFF}},
        {{at + int(offsetof(D, options)), 1, Dc09Option::Encrypt}},
        {{at + int(offsetof(D, key)), int(sizeof(D::key)), 0xFF}},
    };
    return fields;
}

// Whether the field differs between the two blocks.
bool differs(const QVector<ReceiverPart> &field, const QByteArray &one, const QByteArray &other)
{
    for (const ReceiverPart &part : field)
        for (int at = part.offset; at < part.offset + part.size; ++at)
            if ((quint8(one.at(at)) ^ quint8(other.at(at))) & part.bits)
                return true;
    return false;
}

// The test kinds of a receiver's: its own, which its type fixes.
constexpr quint8 Dc09TestKind = 3;
constexpr quint8 SurGardTestKind = 4;

// Whether a channel of the type can keep the test kind: a receiver is tested its own way, a
// phone channel by no receiver's; a channel off, or of a type without a row, keeps any.
bool takesTestKind(quint8 type, quint8 kind)
{
    switch (type) {
    case ChannelDc09:
        return kind == Dc09TestKind;
    case ChannelSurGard:
        return kind == SurGardTestKind;
    case ChannelUserSms:
    case ChannelQuenorSms:
    case ChannelCall:
        return kind != Dc09TestKind && kind != SurGardTestKind;
    default:
        return true;
    }
}

// The kind a pick of the type sets over one it cannot keep.
quint8 testKindSetFor(quint8 type)
{
    return type == ChannelDc09 ? Dc09TestKind : type == ChannelSurGard ? SurGardTestKind : 0;
}

Overmind *overmind()
{
    return Overmind::instance();
}

bool freeIpChannel()
{
    return !overmind() || overmind()->hasFreeIpChannel();
}

QLabel *label(const QString &name, const QString &text, QWidget *parent)
{
    auto *widget = new QLabel(text, parent);
    widget->setObjectName(name);
    return widget;
}

template <typename W> W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}
} // namespace

ChannelSettingsWidget::ChannelSettingsWidget(QWidget *parent) : QWidget(parent)
{
    buildWidgets();
    connectFields();
    setChannel(quint8(0xFF), nullptr);
    m_directionIndex = -1;
}

ChannelSettingsWidget::~ChannelSettingsWidget() = default;

QWidget *ChannelSettingsWidget::addSection(const QString &name, int row)
{
    auto *section = new QWidget(this);
    section->setObjectName(name);
    static_cast<QGridLayout *>(layout())->addWidget(section, row, 0);
    return section;
}

void ChannelSettingsWidget::buildWidgets()
{
    setObjectName(QStringLiteral("ChannelSettingsWidget"));
    setWindowTitle(tr("Form"));
    resize(390, 650);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout_5"));
    grid->setContentsMargins(3, 3, 3, 3);

    m_typeModel = new QStandardItemModel(this);
    for (const QString &text : {tr("Disable"), tr("User SMS"), tr("Quenor SMS"), tr("Phone call"),
                                tr("DC-09"), tr("SurGard")})
        m_typeModel->appendRow(new QStandardItem(text));

    m_top = addSection(QStringLiteral("wTop"), 2);
    auto *top = new QGridLayout(m_top);
    top->setContentsMargins(0, 0, 0, 0);
    m_lblType = label(QStringLiteral("lblType"), tr("Notification type:"), m_top);
    m_lblType->setMinimumWidth(100);
    m_cbType = named(new QComboBox(m_top), QStringLiteral("cbType"));
    m_cbType->setMinimumWidth(240);
    m_cbType->setModel(m_typeModel);
    m_cbType->setCurrentIndex(-1);
    m_userLabel = label(QStringLiteral("userLabel"), tr("Current user:"), m_top);
    m_cbUserList = named(new QComboBox(m_top), QStringLiteral("cbUserList"));
    m_cbUserList->setMinimumWidth(240);
    m_cbUserList->setMaxVisibleItems(20);
    top->addWidget(m_lblType, 0, 0);
    top->addWidget(m_cbType, 0, 1);
    top->addWidget(m_userLabel, 1, 0);
    top->addWidget(m_cbUserList, 1, 1);

    auto *phoneValidator = new PhoneValidator(phonePattern(), this);
    auto makePhoneEdit = [&](const QString &name, QWidget *parent) {
        auto *edit = named(new ContentAwareLineEdit(parent), name);
        edit->setMaximumWidth(240);
        ShownTextValidator::attach(edit, phoneValidator);
        edit->setChecker(&ChannelSettingsWidget::applyPhoneNumber);
        connect(edit, &QLineEdit::editingFinished, this, [edit] { showPhoneAsStored(edit); });
        return edit;
    };

    m_userSms = addSection(QStringLiteral("userSMSSettings"), 3);
    auto *sms = new QGridLayout(m_userSms);
    sms->setContentsMargins(0, 0, 0, 0);
    m_leUserSms = makePhoneEdit(QStringLiteral("leUserSMSPhoneNumber"), m_userSms);
    m_cbLanguage = named(new QComboBox(m_userSms), QStringLiteral("cbUserLanguage"));
    m_cbLanguage->addItems({tr("Russian"), tr("English")});
    m_cbSendTime =
        named(new QCheckBox(tr("Send event time"), m_userSms), QStringLiteral("cbUserSendTime"));
    m_cbSendDate =
        named(new QCheckBox(tr("Send event date"), m_userSms), QStringLiteral("cbUserSendDate"));
    sms->addWidget(label(QStringLiteral("lblUserPhoneNumber"), tr("Phone number:"), m_userSms), 0,
                   0);
    sms->addWidget(m_leUserSms, 0, 1);
    sms->addWidget(label(QStringLiteral("lblUserLanguage"), tr("Language:"), m_userSms), 1, 0);
    sms->addWidget(m_cbLanguage, 1, 1);
    sms->addWidget(m_cbSendTime, 2, 1);
    sms->addWidget(m_cbSendDate, 3, 1);

    m_quenorSms = addSection(QStringLiteral("quenorSMSSettings"), 4);
    auto *quenor = new QGridLayout(m_quenorSms);
    quenor->setContentsMargins(0, 0, 0, 0);
    m_leQuenor = makePhoneEdit(QStringLiteral("leQuenorSMSPhoneNumber"), m_quenorSms);
    quenor->addWidget(
        label(QStringLiteral("lblQuenorSMSPhoneNumber"), tr("Phone number:"), m_quenorSms), 0, 0);
    quenor->addWidget(m_leQuenor, 0, 1);

    m_dc09 = addSection(QStringLiteral("dc09Settings"), 5);
    auto *dc09 = new QGridLayout(m_dc09);
    dc09->setContentsMargins(0, 0, 0, 0);
    m_leAddress = named(new HostEdit(m_dc09), QStringLiteral("leDC09ServerAddress"));
    m_leAddress->setMaxLength(32);
    m_leAddress->setHost(QString());
    m_sbPort = named(new SpinBoxWithValidator(m_dc09), QStringLiteral("sbDC09ServerPort"));
    m_sbPort->setRange(1, 65535);
    m_sbPort->setValidator(new QRegularExpressionValidator(portPattern(), this));
    m_sbPort->setMaximumWidth(195);
    m_cbNetwork = named(new QComboBox(m_dc09), QStringLiteral("cbNetworkConnectionChannel"));
    m_cbNetwork->addItems({tr("Auto"), tr("Ethernet"), tr("GPRS")});
    m_cbNetwork->setMaximumWidth(195);
    m_sbAnswerTimeout =
        named(new SpinBoxWithValidator(m_dc09), QStringLiteral("sbDC09AnswerTimeout"));
    m_sbAnswerTimeout->setRange(20, 99);
    m_sbAnswerTimeout->setValidator(
        new QRegularExpressionValidator(exactExpression(QStringLiteral("[1-9]?[0-9]{1}")), this));
    m_sbAnswerTimeout->setMaximumWidth(195);
    m_gbEncryption = named(new QGroupBox(tr("Encryption"), m_dc09), QStringLiteral("gbEncryption"));
    m_gbEncryption->setCheckable(true);
    m_gbEncryption->setChecked(false);
    auto *encryption = new QHBoxLayout(m_gbEncryption);
    m_leKey = named(new QLineEdit(m_gbEncryption), QStringLiteral("leDC09EncryptionKey"));
    // 16 bytes in hex, with or without colons between them: "3F:9A:...:B6" is 47 characters.
    m_leKey->setMaxLength(47);
    ShownTextValidator::attach(
        m_leKey, new QRegularExpressionValidator(
                     exactExpression(QStringLiteral("^:*([0-9a-fA-F]:*){0,32}$")), this));
    encryption->addWidget(
        label(QStringLiteral("lblDC09EncryptionKey"), tr("Key:"), m_gbEncryption));
    encryption->addWidget(m_leKey);
    auto *addressLabel = label(QStringLiteral("label_6"), tr("Address (IP or URL):"), m_dc09);
    addressLabel->setMinimumWidth(100);
    dc09->addWidget(addressLabel, 0, 0);
    dc09->addWidget(m_leAddress, 0, 1);
    dc09->addWidget(label(QStringLiteral("label_7"), tr("Port:"), m_dc09), 1, 0);
    dc09->addWidget(m_sbPort, 1, 1);
    dc09->addWidget(label(QStringLiteral("lbNetworkConnectionMode"), tr("Channel"), m_dc09), 2, 0);
    dc09->addWidget(m_cbNetwork, 2, 1);
    dc09->addWidget(label(QStringLiteral("lblRetrieCount_3"), tr("Answer timeout, sec:"), m_dc09),
                    3, 0);
    dc09->addWidget(m_sbAnswerTimeout, 3, 1);
    dc09->addWidget(m_gbEncryption, 4, 0, 1, 2);

    m_phoneCall = addSection(QStringLiteral("phoneCallSettings"), 6);
    auto *call = new QGridLayout(m_phoneCall);
    call->setContentsMargins(0, 0, 0, 0);
    m_lePhoneCall = makePhoneEdit(QStringLiteral("lePhoneCallPhoneNumber"), m_phoneCall);
    m_sbRetries = named(new QSpinBox(m_phoneCall), QStringLiteral("sbRetrieCount"));
    m_sbRetries->setRange(1, 99);
    call->addWidget(
        label(QStringLiteral("lblPhoneCallPhoneNumber"), tr("Phone number:"), m_phoneCall), 0, 0);
    call->addWidget(m_lePhoneCall, 0, 1);
    call->addWidget(label(QStringLiteral("lblRetrieCount"), tr("Retries count:"), m_phoneCall), 1,
                    0);
    call->addWidget(m_sbRetries, 1, 1);

    m_timeoutRow = addSection(QStringLiteral("wTimeoutOnError"), 7);
    auto *timeout = new QHBoxLayout(m_timeoutRow);
    timeout->setContentsMargins(0, 0, 0, 0);
    m_teTimeoutOnError = named(new FlowTimeEdit(m_timeoutRow), QStringLiteral("teTimeoutOnError"));
    m_teTimeoutOnError->setDisplayFormat(QStringLiteral("HH:mm"));
    m_teTimeoutOnError->setMinimumTime(MinimumTime);
    timeout->addWidget(
        label(QStringLiteral("lblTimeoutOnError"), tr("Timeout on error (hh:mm):"), m_timeoutRow));
    timeout->addWidget(m_teTimeoutOnError);

    m_gbTesting =
        named(new QGroupBox(tr("Channel testing"), this), QStringLiteral("gbTestingEnabled"));
    m_gbTesting->setCheckable(true);
    grid->addWidget(m_gbTesting, 8, 0);
    auto *testing = new QGridLayout(m_gbTesting);
    m_cbTestWhen = named(new QComboBox(m_gbTesting), QStringLiteral("cbTestWhen"));
    m_cbTestWhen->addItems({tr("Always"), tr("Channel is active")});
    m_cbTestType = named(new QComboBox(m_gbTesting), QStringLiteral("cbTestType"));
    m_cbTestType->addItems({tr("SMS"), tr("Call"), tr("SMS Quenor")});
    m_lblDc09TestType =
        label(QStringLiteral("lblDC09TestType"), QStringLiteral("DC09"), m_gbTesting);
    m_cbTestSchedule = named(new QComboBox(m_gbTesting), QStringLiteral("cbTestSchedule"));
    m_cbTestSchedule->addItems({tr("Interval"), tr("Schedule")});
    m_cbTestSchedule->setCurrentIndex(-1);
    m_lblTestingInterval =
        label(QStringLiteral("lblTestingInterval"), tr("Testing interval (hh:mm):"), m_gbTesting);
    m_teTestingInterval = named(new FlowTimeEdit(m_gbTesting), QStringLiteral("teTestingInterval"));
    m_teTestingInterval->setDisplayFormat(QStringLiteral("HH:mm"));
    m_teTestingInterval->setMinimumTime(MinimumTime);
    m_bfTestDays = named(new BitfieldWidget(m_gbTesting), QStringLiteral("bfTestDays"));
    m_bfTestDays->setCount(7);
    m_bfTestDays->setColumnCount(7);
    m_bfTestDays->setCellWidth(50);
    m_bfTestDays->setCellHeight(20);
    m_bfTestDays->setSpacing(2);
    m_bfTestDays->setOnBrush(Qt::yellow);
    m_bfTestDays->setOffBrush(Qt::darkGray);
    m_bfTestDays->setLabels(
        {tr("Mon"), tr("Tue"), tr("Wed"), tr("Thu"), tr("Fri"), tr("Sat"), tr("Sun")});
    m_bfTestHours = named(new BitfieldWidget(m_gbTesting), QStringLiteral("bfTestHours"));
    m_bfTestHours->setCount(24);
    m_bfTestHours->setColumnCount(6);
    m_bfTestHours->setCellWidth(60);
    m_bfTestHours->setCellHeight(20);
    m_bfTestHours->setSpacing(2);
    m_bfTestHours->setOnBrush(QColor(99, 201, 169));
    m_bfTestHours->setOffBrush(QColor(211, 224, 220));
    m_bfTestHours->setPen(QPen(Qt::transparent));
    QStringList hours;
    for (int hour = 0; hour < 24; ++hour)
        hours.append(QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')));
    m_bfTestHours->setLabels(hours);
    testing->addWidget(label(QStringLiteral("label_2"), tr("Test when:"), m_gbTesting), 0, 0);
    testing->addWidget(m_cbTestWhen, 0, 1);
    testing->addWidget(label(QStringLiteral("label"), tr("Testing mode:"), m_gbTesting), 1, 0);
    testing->addWidget(m_cbTestType, 1, 1);
    testing->addWidget(m_lblDc09TestType, 1, 1);
    testing->addWidget(label(QStringLiteral("label_3"), tr("Test schedule:"), m_gbTesting), 2, 0);
    testing->addWidget(m_cbTestSchedule, 2, 1);
    testing->addWidget(m_lblTestingInterval, 3, 0);
    testing->addWidget(m_teTestingInterval, 3, 1);
    testing->addWidget(m_bfTestDays, 4, 0, 1, 2);
    testing->addWidget(m_bfTestHours, 5, 0, 1, 2);
    grid->setRowStretch(9, 1);
}

bool ChannelSettingsWidget::holdsUnfinishedAddress() const
{
    return m_leAddress->holdsUnfinishedAddress();
}

QString ChannelSettingsWidget::writeRefusal() const
{
    if (!m_channel)
        return QString();
    const quint8 type = m_channel->type();
    const QString number = m_channel->phoneNumber(type);
    if (phoneEdit(type) && !number.isEmpty() && !phonePattern().match(number).hasMatch()) {
        // Named as the field shows it, which the user knows.
        const QString shown = phoneEdit(type)->text();
        return tr("The phone number %1 is wrong: a number has 3 to 15 digits.")
            .arg(shown.isEmpty() ? number : shown);
    }
    if (!sendsToReceiver(type))
        return QString();
    if (!m_channel->hasReceiverAddress())
        return tr("The receiver's address is empty.");
    if (m_channel->holdsNoAddress())
        return tr("The receiver's address %1 is no address: each of its four numbers is from 0 "
                  "to 255.")
            .arg(m_channel->host());
    return QString();
}

void ChannelSettingsWidget::connectFields()
{
    using Self = ChannelSettingsWidget;
    auto bound = [this](auto store) {
        return [this, store](auto value) {
            if (m_channel && !m_showing)
                store(m_channel, value);
        };
    };
    connect(m_cbType, qOverload<int>(&QComboBox::currentIndexChanged), this, &Self::onTypeChanged);
    connect(m_cbUserList, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &Self::onUserPicked);
    for (ContentAwareLineEdit *edit : {m_leUserSms, m_leQuenor, m_lePhoneCall})
        connect(edit, &QLineEdit::textEdited, this, &Self::onPhoneNumberEdited);
    connect(m_cbLanguage, qOverload<int>(&QComboBox::currentIndexChanged), this,
            bound([](ChannelSettings *c, int row) { c->setLanguage(row == 1); }));
    connect(m_cbSendDate, &QCheckBox::toggled, this,
            bound([](ChannelSettings *c, bool on) { c->setSendDate(on); }));
    connect(m_cbSendTime, &QCheckBox::toggled, this,
            bound([](ChannelSettings *c, bool on) { c->setSendTime(on); }));
    connect(m_leAddress, &QLineEdit::textChanged, this,
            bound([](ChannelSettings *c, const QString &text) { c->setHost(text, c->port()); }));
    // The port alone: the address bytes the device keeps, also after the address's end, stay
    // its own and follow it.
    connect(m_sbPort, qOverload<int>(&QSpinBox::valueChanged), this,
            bound([](ChannelSettings *c, int port) { c->setPort(quint16(port)); }));
    connect(m_cbNetwork, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &Self::onNetworkChannelChanged);
    connect(m_sbAnswerTimeout, qOverload<int>(&QSpinBox::valueChanged), this,
            bound([](ChannelSettings *c, int s) { c->setAnswerWaitTimeout(quint8(s)); }));
    connect(m_gbEncryption, &QGroupBox::toggled, this,
            bound([](ChannelSettings *c, bool on) { c->setEncrypt(on); }));
    // A hidden key is typed anew in clear rather than edited blind.
    m_leKey->installEventFilter(this);
    connect(m_leKey, &QLineEdit::textEdited, this, &Self::onKeyEdited);
    connect(m_leKey, &QLineEdit::editingFinished, this,
            [this] { m_leKey->setEchoMode(QLineEdit::Password); });
    connect(m_leKey, &QLineEdit::textChanged, this,
            bound([](ChannelSettings *c, const QString &t) { c->setEncryptionKey(keyBytes(t)); }));
    connect(m_sbRetries, qOverload<int>(&QSpinBox::valueChanged), this,
            bound([](ChannelSettings *c, int n) { c->setDialAttempts(n); }));
    connect(
        m_teTimeoutOnError, &QTimeEdit::timeChanged, this,
        bound([this](ChannelSettings *c, const QTime &t) {
            if (!UnshownValues::stillShowsSeconds(m_teTimeoutOnError, c->timeoutOnErrorSeconds()))
                c->setTimeoutOnError(asShown(t));
        }));
    connect(m_gbTesting, &QGroupBox::toggled, this,
            bound([](ChannelSettings *c, bool on) { c->setTestEnabled(on); }));
    connect(m_cbTestWhen, qOverload<int>(&QComboBox::currentIndexChanged), this,
            bound([](ChannelSettings *c, int row) { c->setChannelsTestMode(row != 0); }));
    connect(m_cbTestType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            bound([this](ChannelSettings *c, int row) {
                if (row < 0)
                    return;
                c->setTestType(quint8(UnshownValues::pickedIndex(m_cbTestType)));
            }));
    connect(m_cbTestSchedule, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &Self::onScheduleChanged);
    connect(
        m_teTestingInterval, &QTimeEdit::timeChanged, this,
        bound([this](ChannelSettings *c, const QTime &t) {
            if (!UnshownValues::stillShowsSeconds(m_teTestingInterval, c->testIntervalSeconds()))
                c->setTestInterval(asShown(t));
        }));
    connect(m_bfTestHours, &BitfieldWidget::bitsChanged, this, &Self::onTestHoursChanged);
    connect(m_bfTestDays, &BitfieldWidget::bitsChanged, this, [this](const QBitArray &) {
        // The grid shows seven days; the byte's eighth bit is the device's and stays.
        if (m_channel && !m_showing)
            m_channel->setTestWeekDays(
                quint8((m_channel->testWeekDays() & 0x80) | (m_bfTestDays->toUInt64() & 0x7F)));
    });
}

int ChannelSettingsWidget::typeIndex() const
{
    return m_cbType->currentIndex();
}

bool ChannelSettingsWidget::isTypeRowEnabled(int row) const
{
    const QStandardItem *item = m_typeModel->item(row);
    return item && item->isEnabled();
}

void ChannelSettingsWidget::setIpRowsEnabled(bool enabled)
{
    for (int row : {int(ChannelDc09), int(ChannelSurGard)})
        if (QStandardItem *item = m_typeModel->item(row))
            item->setEnabled(enabled);
}

void ChannelSettingsWidget::updateIpTypeRows()
{
    setIpRowsEnabled(freeIpChannel());
}

ContentAwareLineEdit *ChannelSettingsWidget::phoneEdit(quint8 type) const
{
    switch (type) {
    case ChannelUserSms:
        return m_leUserSms;
    case ChannelQuenorSms:
        return m_leQuenor;
    case ChannelCall:
        return m_lePhoneCall;
    default:
        return nullptr;
    }
}

void ChannelSettingsWidget::setChannel(quint8 directionIndex, ChannelSettings *channel,
                                       bool following)
{
    // A record may arrive under an open list of the form: its highlight follows the value
    // shown, or keeps the entry the user moved it to.
    OpenListHighlight::keepOpenListThrough(
        this, [&] { showChannel(directionIndex, channel, following); });
}

void ChannelSettingsWidget::showChannel(quint8 directionIndex, ChannelSettings *channel,
                                        bool following)
{
    logTrace(this, QStringLiteral("Direction setting updated"));
    // Showing a channel writes nothing into it.
    const QScopedValueRollback<bool> showing(m_showing, true);
    m_directionIndex = directionIndex;
    m_channel = channel;
    // A record arriving for the channel shown keeps what the user's choices set aside, and a
    // run of picks goes on.
    if (!following) {
        m_testKindAside = {};
        m_typeAside = {};
        m_timeoutAside = {};
        m_receiverAside = {};
        m_typeRun = PickRun();
        m_userRun = PickRun();
    }
    if (!m_channel) {
        onTypeChanged(-1);
        m_cbType->setCurrentIndex(-1);
        m_cbType->setEnabled(false);
        logWarning(this, QStringLiteral("Direction is nullptr"));
        return;
    }
    m_cbType->setEnabled(true);
    m_cbTestWhen->setCurrentIndex(m_channel->channelsTestMode() ? 1 : 0);
    const quint8 type = m_channel->type();
    const bool ip = sendsToReceiver(type);
    m_ipFieldsHeld = ip || (following && m_ipFieldsHeld);
    const int row = type < m_typeModel->rowCount() ? type : -1;
    // The sections follow the bound channel even when its row is the one already shown.
    if (m_cbType->currentIndex() == row)
        onTypeChanged(row);
    else
        m_cbType->setCurrentIndex(row);
    // A time below the fields' least, 00:00 too, or of a day and more, shows as it is: Save
    // writes it as held.
    UnshownValues::showSeconds(m_teTestingInterval, m_channel->testIntervalSeconds());
    UnshownValues::showSeconds(m_teTimeoutOnError, m_channel->timeoutOnErrorSeconds());
    m_gbTesting->setChecked(m_channel->testEnabled());
    m_sbRetries->setValue(m_channel->dialAttempts());
    for (quint8 t : {quint8(ChannelUserSms), quint8(ChannelQuenorSms), quint8(ChannelCall)})
        showHeldPhone(t);
    // A channel of another type offers the defaults for a receiver, which a switch to DC-09
    // or SurGard then stores; a receiver the channel holds stays for a switch back.
    if (m_ipFieldsHeld)
        showIpFields();
    else
        resetIpFields();
    updateIpTypeRows();
    if (ip) {
        showIpTestLabel(type);
    } else {
        m_lblDc09TestType->hide();
        m_cbTestType->show();
        UnshownValues::showIndex(m_cbTestType, m_channel->testType());
    }
    m_cbTestSchedule->setCurrentIndex(m_channel->testPeriodMode() ? 1 : 0);
    onScheduleChanged(m_cbTestSchedule->currentIndex());
    m_bfTestHours->setBits(m_channel->testHours());
    m_bfTestDays->setFromUInt64(m_channel->testWeekDays());
    if (!freeIpChannel())
        setIpRowsEnabled(false);
    switch (type) {
    case ChannelUserSms:
        m_cbLanguage->setCurrentIndex(m_channel->language() ? 1 : 0);
        m_cbSendDate->setChecked(m_channel->sendDate());
        m_cbSendTime->setChecked(m_channel->sendTime());
        Q_FALLTHROUGH();
    case ChannelQuenorSms:
    case ChannelCall:
        onFillUserCombo();
        setSectionsEnabled(true);
        break;
    case ChannelDc09:
    case ChannelSurGard:
        // The channel already holds one of the IP channels.
        m_typeModel->item(ChannelDc09)->setEnabled(true);
        if (!m_surGardHidden && m_typeModel->item(ChannelSurGard))
            m_typeModel->item(ChannelSurGard)->setEnabled(true);
        break;
    default:
        setSectionsEnabled(false);
        break;
    }
}

void ChannelSettingsWidget::keepChoices()
{
    m_keptChoices = {m_testKindAside, m_typeAside, m_timeoutAside, m_receiverAside,
                     m_typeRun,       m_userRun,   m_ipFieldsHeld};
}

// The channel shown next arrives anew with the user's changes: it keeps these.
void ChannelSettingsWidget::giveBackChoices()
{
    m_testKindAside = m_keptChoices.testKindAside;
    m_typeAside = m_keptChoices.typeAside;
    m_timeoutAside = m_keptChoices.timeoutAside;
    m_receiverAside = m_keptChoices.receiverAside;
    m_typeRun = m_keptChoices.typeRun;
    m_userRun = m_keptChoices.userRun;
    m_ipFieldsHeld = m_keptChoices.ipFieldsHeld;
}

void ChannelSettingsWidget::showIpFields()
{
    const quint16 port = m_channel->port();
    const quint8 link = m_channel->linkChannel();
    const quint8 answerTimeout = m_channel->answerWaitTimeout();
    m_leAddress->setHost(m_channel->host());
    // Held values the controls do not offer show as they are held, which Save writes back.
    UnshownValues::showValue(m_sbPort, int(port));
    UnshownValues::showIndex(m_cbNetwork, quint32(qMax(0, int(link) - m_networkBase)),
                             UnknownCode::caption(link));
    UnshownValues::showValue(m_sbAnswerTimeout, int(answerTimeout));
    m_gbEncryption->setChecked(m_channel->encrypt());
    showKey();
}

// The key as the channel holds it, hidden. A key typed that stands for these bytes stays as
// typed: a record arriving meanwhile neither rewrites nor hides it, so the next key pressed
// goes on with the typing instead of starting the key anew.
void ChannelSettingsWidget::showKey()
{
    const QByteArray key = m_channel->encryptionKey();
    QByteArray typed = keyBytes(m_leKey->text()).left(key.size());
    typed.append(QByteArray(key.size() - typed.size(), '\0'));
    if (typed == key)
        return;
    m_leKey->setText(QString::fromLatin1(key.toHex()));
    m_leKey->setEchoMode(QLineEdit::Password);
}

void ChannelSettingsWidget::showIpTestLabel(quint8 type)
{
    m_cbTestType->hide();
    m_lblDc09TestType->setText(type == ChannelDc09 ? QStringLiteral("DC-09")
                                                   : QStringLiteral("SurGard"));
    m_lblDc09TestType->show();
}

void ChannelSettingsWidget::setTypeEnabled(bool enabled)
{
    m_cbType->setEnabled(enabled);
    m_lblType->setEnabled(enabled);
    if (enabled) {
        const ShownRecord::Aside aside = m_typeAside;
        m_typeAside = {};
        if (!m_channel)
            return;
        // Turned off only on screen, behind a channel the device held off: the type the
        // channel holds, the user's or the device's, shows again. A type the user's own switch
        // set aside comes back, also where a record turns the channel ahead on.
        if (!aside.isSet()) {
            showHeldType();
            return;
        }
        // The channel ahead is back on: this one takes up its type, the user's or the device's
        // as it is now (a record may have brought it meanwhile, shown off), unless that is a
        // receiver and the four the device holds are taken.
        const quint8 kept = m_channel->takeBack(aside);
        if (kept != ChannelDisabled && canTakeUp(kept))
            followChannelAhead(kept);
        else
            // Off still: the reserves behind take back what the user's switch set aside too.
            emit typeChanged(channelGSMType_t(qMax(0, m_cbType->currentIndex())));
        return;
    }
    // The user's switch turned the channel ahead off, which the device holds on; or a record
    // turned the channel ahead on again behind the user's switch holding it off, after one
    // that turned it off as the user had, which gave the reserves back to the device.
    if (m_channel && m_channel->isBehindUsersChannelOff() && (!m_showing || !m_typeAside.isSet())) {
        if (!m_typeAside.isSet())
            m_typeAside = m_channel->setAside(offsetof(s_channelGSMsett, type));
        followChannelAhead(ChannelDisabled);
        // Off as shown until the channel ahead is back on, also where the device held it off
        // already: a record arriving meanwhile cannot turn it on behind the list showing it off.
        m_channel->claim(offsetof(s_channelGSMsett, type), 1);
        return;
    }
    // A channel ahead off as the device holds it, by a record or by the user's picks ending
    // there, turns this one off on screen only: the channel keeps its type, the device's or the
    // user's, which Save writes off only where it is the user's.
    if (m_typeAside.isSet() && m_channel && !m_channel->isBehindUsersChannelOff()) {
        // The user's switch ahead is undone, but a channel ahead stays off as the device holds
        // it: the type set aside comes back, the device's or the user's, shown off.
        // A receiver comes back only where one is free, as on the way back on: otherwise the
        // channel stays off as shown.
        const quint8 kept = m_channel->takeBack(m_typeAside);
        m_typeAside = {};
        if (canTakeUp(kept)) {
            countIpChannel(m_channel->type(), kept);
            m_channel->setType(kept);
        }
    }
    const QScopedValueRollback<bool> showing(m_showing, true);
    if (m_cbType->currentIndex() != 0)
        m_cbType->setCurrentIndex(0);
    else
        onTypeChanged(0);
}

// A receiver's type takes one of the four the device holds, unless the channel holds one.
bool ChannelSettingsWidget::canTakeUp(quint8 type) const
{
    return !sendsToReceiver(type) || sendsToReceiver(m_channel->type()) || freeIpChannel();
}

void ChannelSettingsWidget::showHeldType()
{
    const quint8 type = m_channel->type();
    const int row = type < m_typeModel->rowCount() ? type : -1;
    if (m_cbType->currentIndex() == row)
        return;
    const QScopedValueRollback<bool> showing(m_showing, true);
    m_cbType->setCurrentIndex(row);
}

// Only the type follows the channel ahead: the rest of the channel stays for its way back.
void ChannelSettingsWidget::followChannelAhead(quint8 type)
{
    countIpChannel(m_channel->type(), type);
    m_channel->setType(type);
    const QScopedValueRollback<bool> showing(m_showing, true);
    if (m_cbType->currentIndex() != type)
        m_cbType->setCurrentIndex(type);
    else
        onTypeChanged(type);
}

void ChannelSettingsWidget::showTypeEnabled(bool enabled)
{
    const QScopedValueRollback<bool> showing(m_showing, true);
    setTypeEnabled(enabled);
}

void ChannelSettingsWidget::countIpChannel(quint8 oldType, quint8 newType)
{
    Overmind *controller = overmind();
    if (!controller)
        return;
    if (sendsToReceiver(oldType) && !sendsToReceiver(newType)) {
        controller->ipChannelCounts()[m_directionIndex] -= 1;
        if (controller->hasFreeIpChannel())
            emit blockDC09Items();
    } else if (!sendsToReceiver(oldType) && sendsToReceiver(newType)) {
        controller->ipChannelCounts()[m_directionIndex] += 1;
        if (!controller->hasFreeIpChannel())
            emit blockDC09Items();
    }
}

void ChannelSettingsWidget::onTypeChanged(int row)
{
    for (QWidget *section : {m_userSms, m_quenorSms, m_dc09, m_phoneCall})
        section->hide();
    m_lblDc09TestType->hide();
    m_cbTestType->show();
    m_timeoutRow->show();
    m_userLabel->show();
    m_cbUserList->show();
    m_gbTesting->show();
    if (!m_channel) {
        m_userSms->show();
        return;
    }
    const bool noRow = row < 0;
    const quint8 type = noRow ? m_channel->type() : quint8(row);
    const bool picked = !noRow && !m_showing;
    if (picked) {
        startFromRun(m_typeRun);
        storeType(type);
    }
    auto showUserSection = [this](QWidget *section) {
        onFillUserCombo();
        m_userLabel->show();
        m_cbUserList->show();
        section->show();
        setSectionsEnabled(true);
    };
    switch (type) {
    case ChannelDisabled:
        m_timeoutRow->hide();
        m_userLabel->hide();
        m_cbUserList->hide();
        m_gbTesting->hide();
        break;
    case ChannelUserSms: {
        showUserSection(m_userSms);
        const QScopedValueRollback<bool> showing(m_showing, true);
        m_cbLanguage->setCurrentIndex(m_channel->language() ? 1 : 0);
        m_cbSendDate->setChecked(m_channel->sendDate());
        m_cbSendTime->setChecked(m_channel->sendTime());
        break;
    }
    case ChannelQuenorSms:
        showUserSection(m_quenorSms);
        break;
    case ChannelCall: {
        showUserSection(m_phoneCall);
        // The count the channel holds, below the field's least too: Save writes it.
        const QScopedValueRollback<bool> showing(m_showing, true);
        UnshownValues::showValue(m_sbRetries, m_channel->dialAttempts());
        break;
    }
    case ChannelDc09:
    case ChannelSurGard:
        m_userLabel->hide();
        m_cbUserList->hide();
        m_dc09->show();
        setSectionsEnabled(true);
        showIpTestLabel(type);
        m_gbEncryption->setVisible(type == ChannelDc09);
        break;
    default:
        m_userLabel->hide();
        m_cbUserList->hide();
        setSectionsEnabled(false);
        break;
    }
    // A number the channel holds for this type is its own: only an empty one takes the
    // linked user's phone.
    if (m_channel->phoneNumber(type).isEmpty())
        updateUserInfo(m_channel->userId());
    if (picked)
        endPick(m_typeRun);
    emit typeChanged(channelGSMType_t(type));
}

// Rows of one list picked one after another with nothing else edited between, as the arrow
// keys and the wheel pass over them: each starts from the channel as it was before the first,
// so only the last one picked leaves its mark, as a single pick by the mouse does. A record
// arriving between the picks edits nothing of the user's: the run goes on, and the channel it
// starts from follows the device where it was not the user's.
void ChannelSettingsWidget::startFromRun(PickRun &run)
{
    if (run.held && m_channel->holdsUsersAs(run.result)) {
        const quint8 picked = m_channel->type();
        // What the picks passed stored goes with them, also from what is the user's.
        m_channel->restore(run.origin);
        countIpChannel(picked, m_channel->type());
        m_ipFieldsHeld = run.ipFieldsHeld;
        m_testKindAside = run.testKindAside;
        m_receiverAside = run.receiverAside;
        // A phone type's test kind, hidden under a receiver picked, as it is back now: the
        // device's may have moved meanwhile.
        if (!sendsToReceiver(m_channel->type())) {
            const QSignalBlocker blocker(m_cbTestType);
            UnshownValues::showIndex(m_cbTestType, m_channel->testType());
        }
        return;
    }
    run.held = true;
    run.origin = m_channel->moment();
    run.ipFieldsHeld = m_ipFieldsHeld;
    run.testKindAside = m_testKindAside;
    run.receiverAside = m_receiverAside;
}

void ChannelSettingsWidget::endPick(PickRun &run)
{
    run.result = *m_channel->block();
}

// The user's choice of a type brings the fields that type needs into the channel.
void ChannelSettingsWidget::storeType(quint8 type)
{
    const quint8 old = m_channel->type();
    countIpChannel(old, type);
    m_channel->setType(type);
    if (sendsToReceiver(type)) {
        // A receiver the channel holds is kept; otherwise the defaults shown become its own,
        // while what the channel kept hidden there waits aside.
        if (!m_ipFieldsHeld) {
            setReceiverAside();
            storeIpFields();
            m_receiverAside.stored = *m_channel->block();
        }
        m_ipFieldsHeld = true;
        // The network list shows an unset link as its first entry: a channel coming from
        // another kind of type takes that one. Between receiver types the list shows the same
        // entry, and under the other types no control shows the link: it stays as held.
        if (!sendsToReceiver(old) && m_channel->linkChannel() == 0)
            m_channel->setLinkChannel(quint8(m_networkBase));
    } else if (m_receiverAside.isSet()) {
        takeBackReceiver();
    }
    storeTestKind(old, type);
}

// A receiver type fixes the test kind, and a phone type cannot send a receiver's: the kind the
// channel held waits aside while a pick overrides it, and comes back, the user's or the
// device's as it is now, once a type takes it again. One the user set meanwhile stays his.
void ChannelSettingsWidget::storeTestKind(quint8 oldType, quint8 type)
{
    // A type the channel holds already asks nothing of its kind.
    if (oldType == type)
        return;
    if (m_testKindAside.isSet()) {
        if (m_channel->testType() == testKindSetFor(oldType))
            m_channel->putBack(m_testKindAside);
        m_testKindAside = {};
    }
    if (!takesTestKind(type, m_channel->testType())) {
        m_testKindAside = m_channel->setAside(offsetof(s_channelGSMsett, test.testType));
        m_channel->setTestType(testKindSetFor(type));
    }
    if (!sendsToReceiver(type)) {
        const QSignalBlocker blocker(m_cbTestType);
        UnshownValues::showIndex(m_cbTestType, m_channel->testType());
    }
}

void ChannelSettingsWidget::storeIpFields()
{
    m_channel->setHost(m_leAddress->text(), quint16(m_sbPort->value()));
    m_channel->setLinkChannel(quint8(UnshownValues::pickedIndex(m_cbNetwork) + m_networkBase));
    m_channel->setAnswerWaitTimeout(quint8(m_sbAnswerTimeout->value()));
    m_channel->setEncrypt(m_gbEncryption->isChecked());
    m_channel->setEncryptionKey(keyBytes(m_leKey->text()));
}

void ChannelSettingsWidget::setReceiverAside()
{
    if (m_receiverAside.isSet())
        return;
    for (const QVector<ReceiverPart> &field : receiverFields())
        for (const ReceiverPart &part : field)
            for (int at = part.offset; at < part.offset + part.size; ++at)
                m_receiverAside.bytes.append(m_channel->setAside(at, part.bits));
}

// Back from a receiver stored over a channel of another type: each field the user left as
// stored takes back what the channel kept there, the user's or the device's as it holds it
// now; a field the user edited meanwhile stays his. The form's receiver fields then show what
// a next pick stores again.
void ChannelSettingsWidget::takeBackReceiver()
{
    const QByteArray now = ShownRecord::bytesOf(*m_channel->block());
    const QByteArray stored = ShownRecord::bytesOf(m_receiverAside.stored);
    int next = 0;
    for (const QVector<ReceiverPart> &field : receiverFields()) {
        const bool edited = differs(field, now, stored);
        for (const ReceiverPart &part : field) {
            for (int at = part.offset; at < part.offset + part.size; ++at, ++next)
                if (!edited && next < m_receiverAside.bytes.size())
                    m_channel->putBack(m_receiverAside.bytes.at(next));
        }
    }
    m_receiverAside = {};
    m_ipFieldsHeld = false;
}

void ChannelSettingsWidget::setSectionsEnabled(bool enabled)
{
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (child != m_top)
            child->setEnabled(enabled);
    m_gbTesting->setVisible(enabled);
}

void ChannelSettingsWidget::onNetworkChannelChanged(int row)
{
    if (m_channel && row >= 0 && !m_showing)
        m_channel->setLinkChannel(quint8(UnshownValues::pickedIndex(m_cbNetwork) + m_networkBase));
    const QString text = m_cbNetwork->itemText(row);
    const bool slow = text == tr("Auto") || text == tr("GPRS");
    const int least = slow ? SlowLinkTimeout : 5;
    const bool picked = !m_showing && m_channel;
    // The timeout a slow link raises waits aside.
    if (picked && m_sbAnswerTimeout->value() < least && !m_timeoutAside.isSet())
        m_timeoutAside = m_channel->setAside(offsetof(s_channelGSMsett, dc09.answerTimeout));
    // A channel being shown then shows its own timeout, below the limit too (showIpFields).
    UnshownValues::setMinimum(m_sbAnswerTimeout, least);
    if (!picked || slow || !m_timeoutAside.isSet())
        return;
    // A faster link gives it back, the user's or the device's as it is now, unless the user
    // set another meanwhile.
    const quint8 kept = m_channel->takeBack(m_timeoutAside);
    m_timeoutAside = {};
    if (m_sbAnswerTimeout->value() == SlowLinkTimeout)
        UnshownValues::showValue(m_sbAnswerTimeout, int(kept));
}

void ChannelSettingsWidget::onScheduleChanged(int row)
{
    if (m_channel && row >= 0 && !m_showing)
        m_channel->setTestPeriodMode(row != 0);
    const bool schedule = row == 1;
    m_bfTestDays->setVisible(schedule);
    m_bfTestHours->setVisible(schedule);
    m_teTestingInterval->setVisible(!schedule);
    m_lblTestingInterval->setVisible(!schedule);
}

void ChannelSettingsWidget::onTestHoursChanged(const QBitArray &bits)
{
    if (!m_channel || m_showing)
        return;
    // Times the user left alone keep their minutes; more than the slots hold are refused.
    if (!m_channel->setTestHours(bits))
        m_bfTestHours->setBits(m_channel->testHours());
}

void ChannelSettingsWidget::resetIpFields()
{
    const QScopedValueRollback<bool> showing(m_showing, true);
    m_leAddress->setHost(QString());
    UnshownValues::showValue(m_sbPort, 1);
    UnshownValues::showIndex(m_cbNetwork, 0);
    m_sbAnswerTimeout->setValue(20);
    m_gbEncryption->setChecked(false);
    m_leKey->setText(DefaultKey);
    m_leKey->setEchoMode(QLineEdit::Password);
}

bool ChannelSettingsWidget::isKeyText(const QString &text) const
{
    QString candidate = text;
    int position = candidate.size();
    return !text.isEmpty() && text.size() <= m_leKey->maxLength() &&
           m_leKey->validator()->validate(candidate, position) != QValidator::Invalid;
}

// Whether the event puts text into the key field or takes some out of it.
bool ChannelSettingsWidget::startsNewKey(QEvent *event) const
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Paste))
            return isKeyText(QGuiApplication::clipboard()->text());
        if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)
            return true;
        const QString text = key->text();
        return !text.isEmpty() && text.at(0).isPrint() && isKeyText(text);
    }
    case QEvent::InputMethod:
        return isKeyText(static_cast<QInputMethodEvent *>(event)->commitString());
    case QEvent::Drop:
        return isKeyText(static_cast<QDropEvent *>(event)->mimeData()->text());
    default:
        return false;
    }
}

bool ChannelSettingsWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_leKey && m_leKey->echoMode() == QLineEdit::Password &&
        !m_leKey->isReadOnly()) {
        m_keyBefore = {m_leKey->text(),
                       m_leKey->hasSelectedText() ? m_leKey->selectionStart()
                                                  : m_leKey->cursorPosition(),
                       m_leKey->selectedText().size()};
        // Emptied before the field takes the edit, which then lands in an empty field.
        if (startsNewKey(event))
            startKeyAnew();
    }
    return QWidget::eventFilter(watched, event);
}

void ChannelSettingsWidget::startKeyAnew()
{
    m_leKey->setEchoMode(QLineEdit::Normal);
    // Not clear(): an undo would bring the hidden key back in clear.
    m_leKey->setText(QString());
}

// An edit of the hidden key that no event announced, as Paste from the context menu: the key
// becomes what the edit put in.
void ChannelSettingsWidget::onKeyEdited(const QString &text)
{
    if (m_leKey->echoMode() != QLineEdit::Password)
        return;
    const KeyBefore &before = m_keyBefore;
    const QString head = before.text.left(before.start);
    const QString tail = before.text.mid(before.start + before.length);
    QString typed = text;
    if (text.size() >= head.size() + tail.size() && text.startsWith(head) && text.endsWith(tail))
        typed = text.mid(head.size(), text.size() - head.size() - tail.size());
    m_leKey->setEchoMode(QLineEdit::Normal);
    if (typed != text)
        m_leKey->setText(typed);
}

void ChannelSettingsWidget::setSurGardHidden(bool hidden)
{
    m_surGardHidden = hidden;
    const int current = m_cbType->currentIndex();
    if (hidden && m_typeModel->rowCount() > ChannelSurGard) {
        m_typeModel->removeRow(ChannelSurGard);
    } else if (!hidden && m_typeModel->rowCount() == ChannelSurGard) {
        auto *row = new QStandardItem(tr("SurGard"));
        row->setEnabled(isTypeRowEnabled(ChannelDc09));
        m_typeModel->appendRow(row);
    }
    const QSignalBlocker blocker(m_cbType);
    m_cbType->setModel(m_typeModel);
    m_cbType->setCurrentIndex(current < m_typeModel->rowCount() ? current : -1);
}

void ChannelSettingsWidget::onFillUserCombo()
{
    // The users' list may change under the open list too; the same entries refilled keep its
    // highlight.
    OpenListHighlight::keepOpenListThrough(m_cbUserList, [this] { fillUserCombo(); });
}

void ChannelSettingsWidget::fillUserCombo()
{
    m_cbUserList->clear();
    Overmind *controller = overmind();
    UserModel *users = controller ? controller->userModel() : nullptr;
    if (!users)
        return;
    if (users != m_userModel) {
        m_userModel = users;
        connect(users, &UserModel::signalUpdateUserList, this,
                &ChannelSettingsWidget::onFillUserCombo, Qt::UniqueConnection);
    }
    const QSignalBlocker blocker(m_cbUserList);
    for (UserSettings *user : users->users())
        m_cbUserList->addItem(user->jsonKey(), user->id());
    m_cbUserList->addItem(tr("None"));
    if (!m_channel)
        return;
    const int row = m_cbUserList->findData(m_channel->userId());
    m_cbUserList->setCurrentIndex(row >= 0 ? row : m_cbUserList->count() - 1);
    // The number as the channel holds it, which is what Save writes back.
    showHeldPhone(m_channel->type());
    if (ContentAwareLineEdit *edit = phoneEdit(m_channel->type()))
        edit->check();
}

void ChannelSettingsWidget::onUserPicked(int row)
{
    if (row < 0 || !m_userModel || !m_channel || m_showing)
        return;
    startFromRun(m_userRun);
    onChangeUserIndex(row);
    endPick(m_userRun);
}

void ChannelSettingsWidget::onChangeUserIndex(int row)
{
    // A shown channel keeps its own number; only the user's pick copies a user's phone.
    if (row < 0 || !m_userModel || !m_channel || m_showing)
        return;
    const QVariant data = m_cbUserList->itemData(row);
    QString number;
    quint8 id = 255;
    if (data.isValid()) {
        id = quint8(data.toUInt());
        const UserSettings *user = m_userModel->userById(id);
        const QString phone = user ? user->phoneText() : QString();
        number = phone.mid(phone.startsWith(QLatin1Char('+')) ? 1 : 0).toULongLong() > 0
                     ? phone
                     : QString();
    } else {
        number = m_channel->phoneNumber(m_channel->type());
    }
    m_channel->setUserId(id);
    setPhoneText(m_channel->type(), number);
    m_channel->setPhoneNumber(number);
}

void ChannelSettingsWidget::updateUserInfo(int userId)
{
    if (!m_userModel || !m_channel || !m_userModel->userById(quint8(userId)))
        return;
    const int row = m_cbUserList->findData(userId);
    if (row >= 0)
        onChangeUserIndex(row);
}

void ChannelSettingsWidget::onPhoneNumberEdited(const QString &text)
{
    auto *edit = qobject_cast<ContentAwareLineEdit *>(sender());
    if (!m_channel)
        return;
    // The number as the field shows it once checked; a lone "+" is no number yet.
    const QString number = edit ? edit->text() : text;
    const bool stored =
        m_channel->setPhoneNumber(number == QLatin1String("+") ? QString() : number);
    if (edit) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Text, stored ? QPalette().color(QPalette::Text) : Qt::red);
        edit->setPalette(palette);
    }
    // The user whose number it is, if any; the field keeps what the user typed.
    int row = m_cbUserList->count() - 1;
    const QString held = stored ? m_channel->phoneNumber(m_channel->type()) : QString();
    if (!held.isEmpty() && m_userModel) {
        for (UserSettings *user : m_userModel->users()) {
            if (user->phoneText() == held) {
                row = m_cbUserList->findText(user->jsonKey());
                break;
            }
        }
    }
    if (row < 0 || row == m_cbUserList->currentIndex())
        return;
    {
        const QSignalBlocker blocker(m_cbUserList);
        m_cbUserList->setCurrentIndex(row);
    }
    const QVariant id = m_cbUserList->itemData(row);
    m_channel->setUserId(id.isValid() ? quint8(id.toUInt()) : quint8(255));
}

void ChannelSettingsWidget::setPhoneText(quint8 type, const QString &text)
{
    if (ContentAwareLineEdit *edit = phoneEdit(type)) {
        edit->setText(text);
        edit->check();
    }
}

bool ChannelSettingsWidget::applyPhoneNumber(const QString &text)
{
    // Judged only: a text rewritten while typed would have the next digits go on behind
    // another number than the one typed (and pasted as a whole).
    return !storedPhoneForm(text).isEmpty();
}

// The number once typed, as the channel stores it: a national number in its international form.
void ChannelSettingsWidget::showPhoneAsStored(ContentAwareLineEdit *edit)
{
    const QString stored = storedPhoneForm(edit->text());
    if (!stored.isEmpty() && stored != edit->text())
        edit->setText(stored);
}

// The number the channel holds. A text being typed that stands for it stays as typed: a record
// or a user list arriving meanwhile does not rewrite the number the user goes on typing.
void ChannelSettingsWidget::showHeldPhone(quint8 type)
{
    ContentAwareLineEdit *edit = phoneEdit(type);
    if (!edit)
        return;
    const quint64 held = m_channel->phoneNumberValue(type);
    quint64 typed = 0;
    const bool number = ChannelSettings::storedPhoneValue(edit->text(), &typed);
    if (edit->hasFocus() && (number ? typed == held : held == 0))
        return;
    edit->setText(m_channel->phoneNumber(type));
}
