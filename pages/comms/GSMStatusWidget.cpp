/*
 * Shows what the device reports about its GSM module: power, active SIM card and IMEI, and per
 * card the operator, balance, network and GPRS state and signal level. On each connection or login
 * it reconnects to the protocol's status signals, clears the old readings and starts a single-shot
 * timer that asks for the GSM status. The status answer, in the new or the old record layout,
 * fills the module labels and asks for the active card's status, whose answer fills that card's
 * group. The buttons ask for a balance, make a card active, copy the IMEI or open the test SMS
 * dialog. Each test SMS is tracked by an AnswerWait until the device's answer or a refusal ends
 * it.
 */
#include "pages/comms/GSMStatusWidget.h"

#include "app/DeviceTexts.h"
#include "app/EditRights.h"
#include "app/MessageBoxU.h"
#include "app/Overmind.h"
#include "link/Protocol.h"
#include "pages/comms/RecordBytes.h"
#include "pages/comms/SendSMSDialog.h"
#include "pages/comms/SimPinDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QtEndian>

namespace {
// Delay before the status is read after a connection, and again after a card is made active, so
// the module has time to settle.
constexpr int FirstRequestDelayMs = 5000;
// Indexed by the device's state code 0 to 5; the seventh entry is what stateText shows for any
// other code.
const char *const NetworkTexts[] = {QT_TRANSLATE_NOOP("QObject", "No carrier"),
                                    QT_TRANSLATE_NOOP("QObject", "Home network"),
                                    QT_TRANSLATE_NOOP("QObject", "Searching"),
                                    QT_TRANSLATE_NOOP("QObject", "Network registration denied"),
                                    QT_TRANSLATE_NOOP("QObject", "No SIM-card"),
                                    QT_TRANSLATE_NOOP("QObject", "Roaming"),
                                    QT_TRANSLATE_NOOP("QObject", "Unknown")};
const char *const GprsTexts[] = {
    QT_TRANSLATE_NOOP("QObject", "Disconnected"), QT_TRANSLATE_NOOP("QObject", "Connected"),
    QT_TRANSLATE_NOOP("QObject", "Connecting"),   QT_TRANSLATE_NOOP("QObject", "Connection denied"),
    QT_TRANSLATE_NOOP("QObject", "No SIM-card"),  QT_TRANSLATE_NOOP("QObject", "Roaming"),
    QT_TRANSLATE_NOOP("QObject", "Unknown")};
// The empty first entry makes code 0 add no technology after the network state.
const char *const TechnologyTexts[] = {"",
                                       QT_TRANSLATE_NOOP("QObject", "(GSM)"),
                                       QT_TRANSLATE_NOOP("QObject", "(GPRS)"),
                                       QT_TRANSLATE_NOOP("QObject", "(EDGE)"),
                                       QT_TRANSLATE_NOOP("QObject", "(3G)"),
                                       QT_TRANSLATE_NOOP("QObject", "(LTE)"),
                                       QT_TRANSLATE_NOOP("QObject", "(Unknown)")};

// Each table needs seven entries. Codes outside 0 to 5 fall to index 6: code 9 or -1 gives
// "Unknown". Index 0 with an empty entry returns a null string rather than translating an empty
// text.
QString stateText(const char *const *texts, int code)
{
    const int index = code < 0 || code > 5 ? 6 : code;
    return index == 0 && texts[0][0] == '\0' ? QString()
                                             : QCoreApplication::translate("QObject", texts[index]);
}

// The helpers below check for a missing controller, so the page also runs without one.
Overmind *overmind()
{
    return Overmind::instance();
}

Protocol *protocol()
{
    return overmind() ? overmind()->protocol() : nullptr;
}

bool isViewing()
{
    return overmind() && overmind()->isViewingMode();
}

// A left-aligned label that status readings fill in later.
QLabel *valueLabel(QWidget *parent, const QString &name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}
} // namespace

// The SIM groups and the test SMS button start disabled, and are enabled only once a status
// reading says the module is powered.
GSMStatusWidget::GSMStatusWidget(QWidget *parent) : QWidget(parent)
{
    setupUi();
    // One timer, started again by every connection: a second login signal must not add a
    // second round of status requests.
    m_firstRequest = new QTimer(this);
    m_firstRequest->setSingleShot(true);
    m_firstRequest->setInterval(FirstRequestDelayMs);
    connect(m_firstRequest, &QTimer::timeout, this, &GSMStatusWidget::sendRequest);
    // The balance request carries the card index. Nothing is sent while there is no protocol.
    connect(m_sims[0].requestBalance, &QPushButton::clicked, this, [] {
        if (Protocol *link = protocol())
            link->balanceRequest(0);
    });
    connect(m_sims[1].requestBalance, &QPushButton::clicked, this, [] {
        if (Protocol *link = protocol())
            link->balanceRequest(1);
    });
    connect(m_sims[0].setActive, &QPushButton::clicked, this, [this] { setActiveSim(0); });
    connect(m_sims[1].setActive, &QPushButton::clicked, this, [this] { setActiveSim(1); });
    // Copies the label as it stands, so before a reading this is the no-reading text.
    connect(m_copyImei, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(m_imei->text()); });
    connect(m_testSms, &QPushButton::clicked, this, &GSMStatusWidget::showTestSMSDialog);
    // onConnect can run twice for one session. It disconnects the protocol signals before
    // connecting them, so each slot stays connected once.
    if (Overmind *controller = overmind()) {
        connect(controller, &Overmind::connected, this, &GSMStatusWidget::onConnect);
        // Asked again once logged in, when the device's record layout is known.
        connect(controller, &Overmind::loginSuccessful, this, &GSMStatusWidget::onConnect);
        connect(controller, &Overmind::disconnected, this, &GSMStatusWidget::onDisconnect);
    }
    for (SimLabels &sim : m_sims)
        sim.group->setEnabled(false);
    m_testSms->setEnabled(false);
}

void GSMStatusWidget::setupUi()
{
    setObjectName(QStringLiteral("GSMStatusWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(880, 218);
    // The SIM cards one above the other beside the module: in one row the three groups are
    // wider than a laptop's window leaves beside the partitions.
    auto *layout = new QGridLayout(this);
    // The module group spans both rows of column 0. Column 1 takes the spare width.
    layout->addWidget(makeModuleGroup(), 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(makeSimGroup(0), 0, 1);
    layout->addWidget(makeSimGroup(1), 1, 1);
    layout->setColumnStretch(1, 1);
}

QGroupBox *GSMStatusWidget::makeModuleGroup()
{
    auto *group = new QGroupBox(tr("GSM module status"), this);
    group->setObjectName(QStringLiteral("groupBox"));
    auto *grid = new QGridLayout(group);
    QFont bold = font();
    bold.setBold(true);
    // Adds a caption and a bold value label on one row and returns both. Only the IMEI row keeps
    // its caption, so it can be hidden by firmware version.
    const auto row = [group, grid, &bold](int at, const char *captionName, const QString &caption,
                                          const char *valueName) {
        auto *title = new QLabel(caption, group);
        title->setObjectName(QLatin1String(captionName));
        grid->addWidget(title, at, 0);
        QLabel *value = valueLabel(group, QLatin1String(valueName));
        value->setFont(bold);
        grid->addWidget(value, at, 1);
        return std::make_pair(title, value);
    };
    m_power = row(0, "label", tr("Power:"), "lblPower").second;
    m_active = row(1, "label_2", tr("Active:"), "lblActive").second;
    const auto imei = row(2, "lblIMEITitle", tr("IMEI:"), "lblIMEI");
    m_imeiTitle = imei.first;
    m_imei = imei.second;
    m_copyImei = new QPushButton(QIcon(QStringLiteral(":/images/copy.png")), QString(), group);
    m_copyImei->setObjectName(QStringLiteral("pbCopyIMEI"));
    m_copyImei->setFlat(true);
    m_copyImei->setMaximumWidth(30);
    grid->addWidget(m_copyImei, 2, 2);
    m_testSms = new QPushButton(tr("Test SMS"), group);
    m_testSms->setObjectName(QStringLiteral("pbTestSMS"));
    EditRights::markChanging(m_testSms);
    m_testSms->setMinimumWidth(120);
    grid->addWidget(m_testSms, 3, 0, 1, 3);
    return group;
}

// Object names get the card number, 1 or 2, appended. The balance caption is kept because a
// reading can switch it between "Balance:" and "Expenses:".
QGroupBox *GSMStatusWidget::makeSimGroup(int index)
{
    SimLabels &sim = m_sims[index];
    const QString number = QString::number(index + 1);
    sim.group = new QGroupBox(tr("SIM %1").arg(index + 1), this);
    sim.group->setObjectName(QStringLiteral("gbSIM") + number);
    auto *grid = new QGridLayout(sim.group);
    const auto caption = [&sim, grid](int row, const QString &text) {
        auto *label = new QLabel(text, sim.group);
        grid->addWidget(label, row, 0);
        return label;
    };
    const auto value = [&sim, grid, &number](int row, const char *name) {
        QLabel *label = valueLabel(sim.group, QLatin1String(name) + number);
        grid->addWidget(label, row, 1);
        return label;
    };
    caption(0, tr("Operator:"));
    sim.operatorName = value(0, "lblOperatorSim");
    sim.balanceCaption = caption(1, tr("Balance:"));
    sim.balanceCaption->setObjectName(QStringLiteral("lblBalance") + number);
    sim.balance = value(1, "lblBalanceSim");
    caption(2, tr("Network state:"));
    sim.network = value(2, "lblNetworkSim");
    caption(3, tr("GPRS state:"));
    sim.gprs = value(3, "lblGPRSSim");
    caption(4, tr("Signal level:"));
    sim.signal = value(4, "lblSignalSim");
    sim.level = new QLabel(sim.group);
    sim.level->setObjectName(QStringLiteral("lblLevelSim") + number);
    sim.level->setFixedSize(25, 25);
    sim.level->setScaledContents(true);
    // The signal picture spans the GPRS and signal rows in the third column.
    grid->addWidget(sim.level, 3, 2, 2, 1);
    sim.setActive = new QPushButton(tr("Set active"), sim.group);
    sim.setActive->setObjectName(QStringLiteral("pbSim%1SetActive").arg(number));
    EditRights::markChanging(sim.setActive);
    sim.setActive->setMinimumWidth(125);
    grid->addWidget(sim.setActive, 5, 0);
    sim.requestBalance = new QPushButton(tr("Request balance"), sim.group);
    sim.requestBalance->setObjectName(QStringLiteral("pbRequstBalance") + number);
    sim.requestBalance->setMinimumWidth(125);
    grid->addWidget(sim.requestBalance, 5, 1, 1, 2);
    return sim.group;
}

QString GSMStatusWidget::networkStateText(int code)
{
    return stateText(NetworkTexts, code);
}

QString GSMStatusWidget::gprsStateText(int code)
{
    return stateText(GprsTexts, code);
}

QString GSMStatusWidget::technologyText(int code)
{
    return stateText(TechnologyTexts, code);
}

// Maps dBm to a picture. -128 means no reading. Below -80 is low, -80 to -71 medium, -70 to -61
// good, and -60 and above high. For example, -75 gives medium and -60 gives high.
QString GSMStatusWidget::signalPicture(qint8 level)
{
    const QString folder = QStringLiteral(":/connectImages/images/connectImages/");
    if (level == -128)
        return folder + QStringLiteral("no_connection.png");
    if (level < -80)
        return folder + QStringLiteral("low_connect.png");
    if (level <= -71)
        return folder + QStringLiteral("medium_connect.png");
    if (level <= -61)
        return folder + QStringLiteral("good_connect.png");
    return folder + QStringLiteral("high_connect.png");
}

QString GSMStatusWidget::signalText(qint8 level)
{
    // Example: -75 shows "-75 dBm", and -128 shows "No signal".
    return level == -128 ? tr("No signal") : tr("%1 dBm").arg(int(level));
}

// Returns 0 without a controller. Callers compare the high byte as the major version, e.g. 0x0203
// is major 2.
int GSMStatusWidget::firmwareVersion()
{
    return overmind() ? overmind()->deviceInfo().version() : 0;
}

// Power is read back from the label, so it holds only after showPower set the translated "On".
// After clearReadings it is false.
bool GSMStatusWidget::isPowered() const
{
    return m_power->text() == tr("On");
}

void GSMStatusWidget::setTestSmsEnabled(bool enabled)
{
    m_testSms->setEnabled(enabled && isPowered());
}

void GSMStatusWidget::onConnect()
{
    if (Protocol *link = protocol()) {
        disconnect(link, &Protocol::gsmStatus, this, &GSMStatusWidget::gsmStatus);
        disconnect(link, &Protocol::gsmStatusOld, this, &GSMStatusWidget::gsmStatusOld);
        disconnect(link, &Protocol::updateGSMSimCard, this, &GSMStatusWidget::updateSimCard);
        disconnect(link, &Protocol::updateGSMSimCardOld, this, &GSMStatusWidget::updateSimCardOld);
        disconnect(link, &Protocol::testSmsRefused, this, &GSMStatusWidget::onTestSmsRefused);
        connect(link, &Protocol::gsmStatus, this, &GSMStatusWidget::gsmStatus);
        connect(link, &Protocol::gsmStatusOld, this, &GSMStatusWidget::gsmStatusOld);
        connect(link, &Protocol::updateGSMSimCard, this, &GSMStatusWidget::updateSimCard);
        connect(link, &Protocol::updateGSMSimCardOld, this, &GSMStatusWidget::updateSimCardOld);
        connect(link, &Protocol::testSmsRefused, this, &GSMStatusWidget::onTestSmsRefused);
    }
    m_testSms->setEnabled(isPowered() && !isViewing());
    // A file holds no reading of the module, and a new session none yet.
    clearReadings();
    // Restarting the single-shot timer replaces a pending request rather than adding one. A file
    // in viewing mode gets no request.
    if (!isViewing())
        m_firstRequest->start();
    for (SimLabels &sim : m_sims)
        sim.group->setEnabled(false);
    m_testSms->setEnabled(false);
    // The IMEI is shown only from firmware major 2. For example, 0x0105 >> 8 is 1 and hides it,
    // and version 0 without a controller hides it too.
    const bool imeiShown = (firmwareVersion() >> 8) >= 2;
    m_imeiTitle->setVisible(imeiShown);
    m_imei->setVisible(imeiShown);
    m_copyImei->setVisible(imeiShown);
}

void GSMStatusWidget::onDisconnect()
{
    // endTestSmsWait removes each wait from the list, so the loop ends. No message is shown for
    // these.
    m_firstRequest->stop();
    // Whether they went out is unknown: nothing is claimed.
    while (!m_testSmsWaits.isEmpty())
        endTestSmsWait(m_testSmsWaits.first());
    for (SimLabels &sim : m_sims)
        sim.group->setEnabled(false);
    // The module that was read is gone: nothing shown is its state now.
    clearReadings();
    m_testSms->setEnabled(false);
}

// None of the session before stays.
void GSMStatusWidget::clearReadings()
{
    // Resets the caption too, since a previous card may have shown "Expenses:". Balance requests
    // stay off until a card reading enables them.
    for (QLabel *label : {m_active, m_power, m_imei})
        label->setText(noReadingText());
    for (SimLabels &sim : m_sims) {
        for (QLabel *label : {sim.operatorName, sim.balance, sim.network, sim.gprs, sim.signal})
            label->setText(noReadingText());
        sim.balanceCaption->setText(tr("Balance:"));
        sim.level->clear();
        sim.requestBalance->setEnabled(false);
    }
}

void GSMStatusWidget::sendRequest()
{
    if (Protocol *link = protocol())
        link->readGSMStatus();
}

// The card index goes to the device as a 16-bit value.
void GSMStatusWidget::requestSimStatus(int sim)
{
    if (Protocol *link = protocol())
        link->sendToDevice(_MenuDataReadSimCardStatus, quint16(sim));
}

void GSMStatusWidget::showPower(bool on)
{
    // isPowered compares against this translated text.
    m_power->setText(QStringLiteral("%1").arg(on ? tr("On") : tr("Off")));
}

void GSMStatusWidget::showRadioState(SimLabels &sim, int network, int technology, int gprs,
                                     qint8 level)
{
    sim.network->setText(
        QStringLiteral("%1 %2").arg(networkStateText(network), technologyText(technology)));
    sim.gprs->setText(gprsStateText(gprs));
    sim.level->setPixmap(QPixmap(signalPicture(level)));
    sim.signal->setText(signalText(level));
}

// In viewing mode a status record resets the page like a new connection instead of being shown.
void GSMStatusWidget::gsmStatus(const GSMStatus_t &status)
{
    if (isViewing()) {
        onConnect();
        return;
    }
    // Bit 0 of byte 0 is power. Byte 2 is the active card, and any nonzero value shows SIM 2.
    // Bytes 8 to 15 hold the IMEI as a little-endian 64-bit number.
    const bool powered = status.bytes[0] & 1;
    showPower(powered);
    const int active = status.bytes[2] == 0 ? 0 : 1;
    m_active->setText(tr("SIM %1").arg(active + 1));
    m_imei->setText(QString::number(qFromLittleEndian<quint64>(status.bytes + 8)));
    for (SimLabels &sim : m_sims)
        sim.group->setEnabled(powered);
    m_testSms->setEnabled(powered);
    // Only the inactive card offers "Set active": byte 2 equal to 0 enables SIM 2's button.
    m_sims[0].setActive->setEnabled(status.bytes[2] == 1);
    m_sims[1].setActive->setEnabled(status.bytes[2] == 0);
    // The card status is asked for the card the record names as active.
    requestSimStatus(status.bytes[2]);
}

void GSMStatusWidget::gsmStatusOld(const GSMStatusOld_t &status)
{
    if (isViewing()) {
        onConnect();
        return;
    }
    // Old layout: bit 0 is power, bit 1 the active card, and bit 3 enables SIM 2's group. Byte 2
    // is the signed signal level, byte 3 the network state, byte 4 GPRS and byte 7 technology. All
    // of them apply to the active card only.
    const quint8 flags = status.bytes[0];
    const bool powered = flags & 0x01;
    const int active = (flags & 0x02) ? 1 : 0;
    showPower(powered);
    m_active->setText(tr("SIM %1").arg(active + 1));
    const quint8 network = status.bytes[3];
    showRadioState(m_sims[active], network, status.bytes[7], status.bytes[4],
                   qint8(status.bytes[2]));
    // Groups and test SMS are enabled only for network codes 1 and 5, "Home network" and "Roaming"
    // in the table.
    if (network == 1 || network == 5) {
        m_sims[0].group->setEnabled(powered);
        m_sims[1].group->setEnabled(powered && (flags & 0x08));
        m_testSms->setEnabled(powered);
        m_sims[0].setActive->setEnabled(active == 1);
        m_sims[1].setActive->setEnabled(active == 0);
    } else {
        m_sims[0].group->setEnabled(false);
        m_sims[1].group->setEnabled(false);
        m_testSms->setEnabled(false);
    }
    requestSimStatus(active);
}

void GSMStatusWidget::showBalance(SimLabels &sim, bool expenses, const QString &balance,
                                  const QString &operatorName)
{
    sim.balanceCaption->setText(expenses ? tr("Expenses:") : tr("Balance:"));
    sim.balance->setText(balance);
    sim.operatorName->setText(operatorName);
}

// Any index other than 0 goes to SIM 2. The operator is a 40-byte field at offset 8, the balance a
// 32-byte field at 48, and a nonzero byte 80 shows it as expenses. A balance can be asked only
// when an operator name was read.
void GSMStatusWidget::updateSimCard(int in_index, const s_GSMSimCard &cardStatus)
{
    SimLabels &sim = m_sims[in_index == 0 ? 0 : 1];
    const quint8 *bytes = cardStatus.bytes;
    const QString operatorName = RecordBytes::fieldText(bytes + 8, 40);
    showBalance(sim, bytes[80] != 0, RecordBytes::fieldText(bytes + 48, 32), operatorName);
    sim.requestBalance->setEnabled(!operatorName.isEmpty());
    // This record carries radio state only from firmware 0x0200. Byte 82 is the level, 83 the
    // network, 84 GPRS and 85 technology.
    if (firmwareVersion() >= 0x0200)
        showRadioState(sim, bytes[83], bytes[85], bytes[84], qint8(bytes[82]));
}

void GSMStatusWidget::updateSimCardOld(int cardIndex, const s_GSMSimCardOld &cardStatus)
{
    // Only the card this record describes can ask for its balance.
    m_sims[0].requestBalance->setEnabled(cardIndex == 0);
    m_sims[1].requestBalance->setEnabled(cardIndex == 1);
    SimLabels &sim = m_sims[cardIndex == 0 ? 0 : 1];
    const quint8 *bytes = cardStatus.bytes;
    // Old layout: the expenses flag is at byte 64, the balance a 32-byte field at 32, and the
    // operator a 16-byte field at 16.
    showBalance(sim, bytes[64] != 0, RecordBytes::fieldText(bytes + 32, 32),
                RecordBytes::fieldText(bytes + 16, 16));
}

// Sends the make-active control built by SimPinDialog::request for this card.
void GSMStatusWidget::setActiveSim(int index)
{
    if (Protocol *link = protocol())
        link->sendSimControl(SimPinDialog::request(SimMakeActive, index));
    // The status is asked again once the module had the time to change the card.
    m_firstRequest->start();
}

// The device answers a test SMS only when it refuses it: the keep-alive sent after it is
// answered after that refusal would be, so its answer alone tells the SMS went out. Each SMS
// has a wait of its own, so each is told once, on its own fate.
void GSMStatusWidget::sendTestSms(const QString &number, const QString &message)
{
    // Without a protocol nothing is sent and no wait is made. If the wait cannot start, it is
    // ended at once and no success message is shown.
    Protocol *link = protocol();
    if (!link)
        return;
    link->sendTestSMS(number, message);
    auto *wait = new AnswerWait(this);
    m_testSmsWaits.append(wait);
    const bool waiting = wait->start(link, [this, wait] {
        // The wait is ended before the message box, so a refusal arriving while the box is open
        // cannot find it in the list.
        endTestSmsWait(wait);
        MessageBoxU::information(tr("Test SMS has been send."), tr("Test SMS"));
    });
    if (!waiting)
        endTestSmsWait(wait);
}

// Uses deleteLater rather than delete, because this also runs inside the wait's own callback.
void GSMStatusWidget::endTestSmsWait(AnswerWait *wait)
{
    m_testSmsWaits.removeOne(wait);
    wait->cancel();
    wait->deleteLater();
}

// The device answers in order, so a refusal, or a loss on the link, is of the oldest SMS still
// waiting; waits the link dropped have ended already. The gate's refusal is explained by the
// rights box already.
void GSMStatusWidget::onTestSmsRefused(quint16 code)
{
    // Ends the waits from the oldest, stopping after the first still waiting. For example, with A
    // no longer waiting, then B waiting, then C: A and B end and C keeps waiting.
    while (!m_testSmsWaits.isEmpty()) {
        AnswerWait *oldest = m_testSmsWaits.first();
        const bool refused = oldest->isWaiting();
        endTestSmsWait(oldest);
        if (refused)
            break;
    }
    // The waits were ended above, so a rights refusal still settles its SMS, just without a
    // message.
    if (code == Protocol::noEditRights)
        return;
    // A lost link has its own text. Any other code is explained by the protocol's error string for
    // it.
    const QString why =
        code == Protocol::linkLost
            ? tr("The connection failed while the SMS was being sent to the device.")
            : Protocol::firmwareUpdateErrorString(code);
    MessageBoxU::warning(tr("The device did not send the test SMS.\n%1").arg(why), tr("Test SMS"));
}

void GSMStatusWidget::showTestSMSDialog()
{
    // The dialog deletes itself on close. Each send it emits starts its own SMS and wait, so
    // several can be pending.
    auto *dialog = new SendSMSDialog(window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &SendSMSDialog::send, this, &GSMStatusWidget::sendTestSms);
    if (Overmind *controller = overmind())
        controller->registerDialog(dialog);
    dialog->show();
}
