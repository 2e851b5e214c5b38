#include "pages/comms/SimPinDialog.h"

#include "app/EditRights.h"
#include "app/ExactExpression.h"
#include "app/MessageBoxU.h"
#include "app/Overmind.h"
#include "app/ShownTextValidator.h"
#include "app/WriteGate.h"
#include "link/Protocol.h"
#include "pages/comms/GSMSettings.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cstring>

namespace {
constexpr int SimByte = 1;
constexpr int PinOffset = 2;
constexpr int PukOffset = 12;
constexpr int CodeFieldSize = 10;
// The card's answers that confirm a PIN given to it.
constexpr quint8 AcceptedEvent = 6;
constexpr quint8 ChangedEvent = 8;
constexpr quint8 NewPinEvent = 18;

const QRegularExpression &pinPattern()
{
    static const QRegularExpression pattern(exactExpression(QStringLiteral("[0-9]{4,8}")));
    return pattern;
}

bool holdsPin(const QString &text)
{
    return pinPattern().match(text).hasMatch();
}

// A PUK runs up to ten digits; four or more may be sent.
bool holdsPuk(const QString &text)
{
    static const QRegularExpression pattern(exactExpression(QStringLiteral("[0-9]{4,10}")));
    return pattern.match(text).hasMatch();
}

QLineEdit *pinEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    ShownTextValidator::attach(edit, new QRegularExpressionValidator(pinPattern(), edit));
    return edit;
}

QPushButton *sendButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(SimPinDialog::tr("Send"), parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(150, 30);
    button->setEnabled(false);
    EditRights::markChanging(button);
    return button;
}

QLabel *textLabel(QWidget *parent, const QString &text, const char *name = nullptr)
{
    auto *label = new QLabel(text, parent);
    if (name)
        label->setObjectName(QLatin1String(name));
    return label;
}

void putCode(quint8 *request, int offset, const QString &text)
{
    const QByteArray bytes = text.toUtf8().left(CodeFieldSize);
    std::memcpy(request + offset, bytes.constData(), size_t(bytes.size()));
}
} // namespace

int SimPinDialog::answerLimitMs = 60000;

SimPinDialog::SimPinDialog() : QDialog(nullptr)
{
    setupUi();
    connect(m_sendPin, &QPushButton::clicked, this, &SimPinDialog::sendNewPinCode);
    connect(m_setNewPin, &QPushButton::clicked, this, &SimPinDialog::sendChangePinCode);
    connect(m_sendPuk, &QPushButton::clicked, this, &SimPinDialog::sendPukCode);
    connect(m_pin, &QLineEdit::textEdited, this,
            [this](const QString &text) { m_sendPin->setEnabled(holdsPin(text)); });
    connect(m_newPinSet, &QLineEdit::textEdited, this, &SimPinDialog::followNewPinFields);
    connect(m_newPinRepeat, &QLineEdit::textEdited, this, &SimPinDialog::followNewPinFields);
    connect(m_puk, &QLineEdit::textEdited, this, &SimPinDialog::followPukFields);
    connect(m_newPin, &QLineEdit::textEdited, this, &SimPinDialog::followPukFields);
    if (Overmind *overmind = Overmind::instance()) {
        connect(overmind, &Overmind::lockSettingsChanged, this, &SimPinDialog::followNewPinFields);
        connect(overmind, &Overmind::lockSettingsChanged, this, &SimPinDialog::followPukFields);
    }
    for (int sim = 0; sim < int(m_pending.size()); ++sim) {
        QTimer &answerWait = m_pending[size_t(sim)].answerWait;
        answerWait.setSingleShot(true);
        connect(&answerWait, &QTimer::timeout, this, [this, sim] { onAnswerMissing(sim); });
    }
}

void SimPinDialog::setupUi()
{
    setObjectName(QStringLiteral("SimPinDialog"));
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    resize(460, 260);
    QFont dialogFont = font();
    dialogFont.setPointSize(10);
    setFont(dialogFont);
    setWindowTitle(tr("SIM-card PIN-code incorrect"));
    auto *layout = new QVBoxLayout(this);
    m_simLabel = textLabel(this, tr("SIM num"), "lblSimCard");
    m_simLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_simLabel);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("stackedWidget"));
    m_pages->addWidget(makeSuccessPage());
    m_pages->addWidget(makePinPage());
    m_pages->addWidget(makeNewPinPage());
    m_pages->addWidget(makePukPage());
    // Return presses the button of the page shown, as a click does while it is enabled.
    connect(m_pages, &QStackedWidget::currentChanged, this, &SimPinDialog::makePageButtonDefault);
    m_pages->setCurrentIndex(SuccessPage);
    makePageButtonDefault(SuccessPage);
    layout->addWidget(m_pages);
}

void SimPinDialog::makePageButtonDefault(int page)
{
    if (QWidget *shown = m_pages->widget(page))
        if (auto *button = shown->findChild<QPushButton *>())
            button->setDefault(true);
}

QWidget *SimPinDialog::makeSuccessPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("pageSuccess"));
    auto *layout = new QVBoxLayout(page);
    m_successText = textLabel(page, tr("Pin changed successfully"), "lblPinChangeSuccess");
    m_successText->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_successText);
    auto *ok = new QPushButton(tr("Ok"), page);
    ok->setObjectName(QStringLiteral("pbOk"));
    ok->setMinimumSize(150, 30);
    connect(ok, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(ok, 0, Qt::AlignCenter);
    return page;
}

QWidget *SimPinDialog::makePinPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("pageInputPIN"));
    auto *grid = new QGridLayout(page);
    grid->addWidget(
        textLabel(page, tr("SIM-card PIN-code is incorrect. Please enter new PIN-code")), 0, 0, 1,
        2);
    grid->addWidget(textLabel(page, tr("Tries left:")), 1, 0);
    m_pinTries = textLabel(page, QStringLiteral("TextLabel"), "lblPinTriesLeft");
    grid->addWidget(m_pinTries, 1, 1);
    grid->addWidget(textLabel(page, tr("PIN-Code")), 2, 0);
    m_pin = pinEdit(page, "lePinCode");
    grid->addWidget(m_pin, 2, 1);
    m_sendPin = sendButton(page, "pbSendPin");
    grid->addWidget(m_sendPin, 3, 1);
    return page;
}

QWidget *SimPinDialog::makeNewPinPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("pageNewPIN"));
    auto *grid = new QGridLayout(page);
    grid->addWidget(textLabel(page, tr("Set new PIN-Code")), 0, 0, 1, 2);
    grid->addWidget(textLabel(page, tr("New PIN-Code")), 1, 0);
    m_newPinSet = pinEdit(page, "leNewPinCodeSet");
    grid->addWidget(m_newPinSet, 1, 1);
    grid->addWidget(textLabel(page, tr("Repeat:")), 2, 0);
    m_newPinRepeat = pinEdit(page, "leNewPinCodeRepeat");
    grid->addWidget(m_newPinRepeat, 2, 1);
    m_setNewPin = sendButton(page, "pbSetNewPin");
    grid->addWidget(m_setNewPin, 3, 1);
    return page;
}

QWidget *SimPinDialog::makePukPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("pagePUK"));
    auto *grid = new QGridLayout(page);
    grid->addWidget(
        textLabel(page, tr("SIM-card is locked. Please enter PUK-code to unlock SIM-card")), 0, 0,
        1, 2);
    grid->addWidget(textLabel(page, tr("Retries left:")), 1, 0);
    m_pukTries = textLabel(page, QStringLiteral("TextLabel"), "lblPukTriesLeft");
    grid->addWidget(m_pukTries, 1, 1);
    grid->addWidget(textLabel(page, tr("PUK-Code")), 2, 0);
    m_puk = new QLineEdit(page);
    m_puk->setObjectName(QStringLiteral("lePukCode"));
    m_puk->setMinimumWidth(300);
    ShownTextValidator::attach(m_puk, new QRegularExpressionValidator(
                                          exactExpression(QStringLiteral("[0-9]{0,10}")), m_puk));
    grid->addWidget(m_puk, 2, 1);
    grid->addWidget(textLabel(page, tr("New PIN-Code")), 3, 0);
    m_newPin = pinEdit(page, "leNewPinCode");
    grid->addWidget(m_newPin, 3, 1);
    m_sendPuk = sendButton(page, "pbSendPuk");
    grid->addWidget(m_sendPuk, 4, 1);
    return page;
}

// A new PIN goes to the card only while the GSM block, which keeps it, may follow: the
// settings lock holds both.
bool SimPinDialog::mayChangePin()
{
    return WriteGate::settingsRefusal().isEmpty();
}

void SimPinDialog::followNewPinFields()
{
    m_setNewPin->setEnabled(mayChangePin() && m_newPinSet->text().size() >= 4 &&
                            m_newPinRepeat->text() == m_newPinSet->text());
}

// Both fields decide on every edit, so a new PIN cut below four digits disables Send.
void SimPinDialog::followPukFields()
{
    m_sendPuk->setEnabled(mayChangePin() && holdsPuk(m_puk->text()) && holdsPin(m_newPin->text()));
}

// The communicator unlocks the card with the PIN of its GSM block: the block takes the new
// PIN when the card has confirmed it, never a PIN the card refused.
void SimPinDialog::confirmPendingPin(const s_SimcardStatus &status)
{
    // The program's own request to open the new-PIN page is no answer of the card; anything the
    // other card tells answers only that card's own PIN.
    const int sim = GSMSettings::simIndex(status.data[0]);
    PendingPin &pending = m_pending[size_t(sim)];
    if (pending.confirmingEvent == 0 || status.event == NewPinEvent)
        return;
    const QString pin = pending.pin;
    const quint8 confirmingEvent = pending.confirmingEvent;
    dropPendingPin(sim);
    const bool confirmed = confirmingEvent == ChangedEvent
                               ? status.event == ChangedEvent
                               : status.event == AcceptedEvent || status.event == AcceptedEvent + 1;
    if (confirmed)
        emit saveNewPinCode(sim, pin);
}

// Codes typed for an earlier question, or in a session that ended, are no answer to this one.
void SimPinDialog::clearCodes()
{
    for (QLineEdit *code : {m_pin, m_newPinSet, m_newPinRepeat, m_puk, m_newPin})
        code->clear();
    m_sendPin->setEnabled(false);
    followNewPinFields();
    followPukFields();
}

bool SimPinDialog::showStatus(const s_SimcardStatus &status)
{
    confirmPendingPin(status);
    if (!followsCard(status))
        return false;
    m_sim = GSMSettings::simIndex(status.data[0]);
    m_simLabel->setText(tr("SIM card %1").arg(m_sim + 1));
    const quint8 pinTries = status.data[1];
    const quint8 pukTries = status.data[2];
    if (asksForCode(status.event) && !EditRights::mayChangeDevice()) {
        showNeedsEditRights();
        return true;
    }
    switch (status.event) {
    case 6:
    case 7:
        m_pages->setCurrentIndex(SuccessPage);
        m_successText->setText(tr("PIN-code accepted!"));
        return true;
    case 8:
        m_pages->setCurrentIndex(SuccessPage);
        m_successText->setText(tr("PIN-code changed successfully!"));
        return true;
    case 12:
        if (pinTries != 0) {
            m_pages->setCurrentIndex(PinPage);
            m_pinTries->setText(QString::number(pinTries));
        } else {
            m_pages->setCurrentIndex(PukPage);
            m_pukTries->setText(QString::number(pukTries));
        }
        return true;
    case 16:
    case 17:
        m_pukTries->setText(QString::number(pukTries));
        m_pages->setCurrentIndex(PukPage);
        return true;
    case 18:
        setWindowTitle(tr("Set new PIN-Code"));
        m_pages->setCurrentIndex(NewPinPage);
        return true;
    default:
        return false;
    }
}

// The window shown serves the card it asks or was opened for: the other card turns it only by
// asking for its own code, and the codes typed for the first card are no answer to that.
bool SimPinDialog::followsCard(const s_SimcardStatus &status)
{
    if (!isVisible()) {
        clearCodes();
        return true;
    }
    if (GSMSettings::simIndex(status.data[0]) == m_sim)
        return true;
    if (!asksForCode(status.event))
        return false;
    clearCodes();
    return true;
}

bool SimPinDialog::asksForCode(quint8 event)
{
    return event == 12 || event == 16 || event == 17 || event == 18;
}

// The codes go to the card and the GSM block: only a user who may edit enters them.
void SimPinDialog::showNeedsEditRights()
{
    m_pages->setCurrentIndex(SuccessPage);
    m_successText->setText(tr("The SIM card needs its PIN code. A user with the right to edit "
                              "settings must enter it."));
}

s_SimcardControl SimPinDialog::request(quint8 command, int sim, const QString &pin,
                                       const QString &puk)
{
    s_SimcardControl control;
    std::memset(&control, 0, sizeof(control));
    auto *bytes = reinterpret_cast<quint8 *>(&control);
    bytes[0] = command;
    bytes[SimByte] = quint8(GSMSettings::simIndex(sim));
    putCode(bytes, PinOffset, pin);
    putCode(bytes, PukOffset, puk);
    return control;
}

// For a user without edit rights the link keeps the request back and answers it with its
// refusal, which the page tells.
void SimPinDialog::send(const s_SimcardControl &control)
{
    Overmind *overmind = Overmind::instance();
    Protocol *link = overmind ? overmind->protocol() : nullptr;
    const int sim = m_sim;
    if (link)
        link->sendSimControl(control);
    else
        dropPendingPin(sim);
    // A refusal says no more than its code: once the device has answered past the request,
    // one is of a later request, such as the other card made active.
    PendingPin &pending = m_pending[size_t(sim)];
    if (pending.confirmingEvent != 0)
        pending.requestAnswered.start(link, [&pending] { pending.refusable = false; });
    close();
}

// The card asked because the PIN it was given is not its own: the one it accepts is the PIN
// the communicator must give it at its next start.
void SimPinDialog::sendNewPinCode()
{
    const QString pin = m_pin->text();
    awaitPin(pin, AcceptedEvent);
    send(request(SimEnterPin, m_sim, pin));
}

void SimPinDialog::sendChangePinCode()
{
    const QString pin = m_newPinSet->text();
    awaitPin(pin, ChangedEvent);
    send(request(SimSetNewPin, m_sim, pin));
}

void SimPinDialog::sendPukCode()
{
    const QString pin = m_newPin->text();
    awaitPin(pin, AcceptedEvent);
    send(request(SimUnlockWithPuk, m_sim, pin, m_puk->text()));
}

// A new request of the same card replaces its awaited PIN; the other card's stays.
void SimPinDialog::awaitPin(const QString &pin, quint8 confirmingEvent)
{
    dropPendingPin(m_sim);
    PendingPin &pending = m_pending[size_t(m_sim)];
    pending.pin = pin;
    pending.confirmingEvent = confirmingEvent;
    pending.refusable = true;
    pending.sentAs = ++m_requestsSent;
    pending.answerWait.start(answerLimitMs);
}

void SimPinDialog::dropPendingPin(int sim)
{
    PendingPin &pending = m_pending[size_t(sim)];
    pending.pin.clear();
    pending.confirmingEvent = 0;
    pending.refusable = false;
    pending.answerWait.stop();
    pending.requestAnswered.cancel();
}

QList<int> SimPinDialog::dropPendingPins()
{
    QList<int> awaited;
    for (int sim = 0; sim < int(m_pending.size()); ++sim) {
        if (m_pending[size_t(sim)].confirmingEvent != 0)
            awaited << sim;
        dropPendingPin(sim);
    }
    return awaited;
}

// The device answers in order: its refusal while both cards' requests are unanswered is the
// earlier one's. The link refuses a request it keeps back as it is made: the later one's.
void SimPinDialog::requestRefused(bool unsent)
{
    int refused = -1;
    for (int sim = 0; sim < int(m_pending.size()); ++sim) {
        const PendingPin &pending = m_pending[size_t(sim)];
        if (!pending.refusable)
            continue;
        if (refused < 0 || (pending.sentAs > m_pending[size_t(refused)].sentAs) == unsent)
            refused = sim;
    }
    if (refused >= 0)
        dropPendingPin(refused);
}

// The card's answer is late: the stored PIN stays until it comes. A late confirmation still
// stores the new PIN, since the card then holds it and the communicator unlocks with it.
void SimPinDialog::onAnswerMissing(int sim)
{
    if (m_pending[size_t(sim)].confirmingEvent == 0)
        return;
    MessageBoxU::warning(tr("The SIM card has not answered the request. The PIN stored in the "
                            "settings stays as it was until the card confirms the new one."),
                         MessageBoxU::tr("Error"));
}
