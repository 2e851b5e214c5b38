/*
 * Collects a phone number and a message for a test SMS, checks both as they are typed, and emits
 * send with them when Send is pressed. The Send button stays enabled only while the normalized
 * number matches phoneRegex and the message is non-empty and fits in MaxMessageBytes of UTF-8.
 * updateSendEnabled recomputes this after either text changes. The last texts sent are kept in the
 * application's QSettings and restored when the next dialog opens. The dialog does not close after
 * sending; Close or Escape closes it.
 */
#include "pages/comms/SendSMSDialog.h"

#include "app/ContentAwareLineEdit.h"
#include "app/DeviceTexts.h"
#include "app/EditRights.h"
#include "app/EscapeCloses.h"
#include "app/ExactExpression.h"
#include "app/Overmind.h"
#include "app/PhoneValidator.h"
#include "app/ShownTextValidator.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>

namespace {
// Settings keys for the last message and number sent; onSend writes them and the constructor reads
// them back.
const QString MessageKey = QStringLiteral("lastTestSMSMessage");
const QString NumberKey = QStringLiteral("lastTestSMSNumber");

QSettings applicationSettings()
{
    return QSettings(QStringLiteral("Ardanet"), QStringLiteral("Velmis"));
}

const QRegularExpression &phoneRegex()
{
    // Built once: an optional leading plus and 3 to MaxPhoneDigits digits. With 15 digits, "+123"
    // matches, while "12" and a 16-digit number do not.
    static const QRegularExpression pattern(
        exactExpression(QStringLiteral("^[+]?[0-9]{3,%1}$").arg(SendSMSDialog::MaxPhoneDigits)));
    return pattern;
}
} // namespace

// A window of its own, owned by its opener's window so it closes and centres with it.
SendSMSDialog::SendSMSDialog(QWidget *parent) : QWidget(parent, Qt::Dialog)
{
    setupUi();
    m_send->setEnabled(false);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    EscapeCloses::install(this);
    connect(m_send, &QPushButton::clicked, this, &SendSMSDialog::onSend);
    // The saved texts are filled in before the textChanged connections are made, so restoring them
    // runs neither check; the final updateSendEnabled sets the button from them.
    const QSettings settings = applicationSettings();
    m_message->setPlainText(settings.value(MessageKey).toString());
    m_phone->setText(settings.value(NumberKey).toString());
    connect(m_message, &QPlainTextEdit::textChanged, this, &SendSMSDialog::checkMessageLength);
    connect(m_phone, &QLineEdit::textChanged, this, &SendSMSDialog::updateSendEnabled);
    ShownTextValidator::attach(m_phone, new PhoneValidator(phoneRegex(), m_phone));
    m_phone->setChecker([this](const QString &text) { return checkPhone(text); });
    EditRights::markChanging(m_send);
    updateSendEnabled();
}

// Both texts decide, whichever changed last: no SMS goes out without a number or a text.
void SendSMSDialog::updateSendEnabled()
{
    const QString message = m_message->toPlainText();
    // The number is checked in its normalized form, not as shown, so this check agrees with what
    // checkPhone accepts.
    const bool numberValid = phoneRegex().match(normalizePhoneNumber(m_phone->text())).hasMatch();
    m_send->setEnabled(numberValid && !message.isEmpty() &&
                       message.toUtf8().size() <= MaxMessageBytes);
}

void SendSMSDialog::setupUi()
{
    setObjectName(QStringLiteral("SendSMSDialog"));
    setWindowModality(Qt::ApplicationModal);
    resize(400, 200);
    setWindowTitle(tr("Test SMS"));
    auto *grid = new QGridLayout(this);
    auto *phoneLabel = new QLabel(tr("Phone number:"), this);
    phoneLabel->setObjectName(QStringLiteral("label"));
    grid->addWidget(phoneLabel, 0, 0);
    m_phone = new ContentAwareLineEdit(this);
    m_phone->setObjectName(QStringLiteral("lePhoneNumber"));
    grid->addWidget(m_phone, 0, 1, 1, 2);
    auto *messageLabel = new QLabel(tr("Message:"), this);
    messageLabel->setObjectName(QStringLiteral("label_2"));
    grid->addWidget(messageLabel, 1, 0);
    m_message = new QPlainTextEdit(this);
    m_message->setObjectName(QStringLiteral("pteMessage"));
    grid->addWidget(m_message, 1, 1, 1, 2);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("lblError"));
    grid->addWidget(m_error, 2, 1, 1, 2);
    m_send = new QPushButton(tr("Send"), this);
    m_send->setObjectName(QStringLiteral("pbSend"));
    grid->addWidget(m_send, 3, 1);
    m_close = new QPushButton(tr("Close"), this);
    m_close->setObjectName(QStringLiteral("pbClose"));
    grid->addWidget(m_close, 3, 2);
    // This window is no dialog: Return on a focused button presses it, as Space does.
    m_send->setAutoDefault(true);
    m_close->setAutoDefault(true);
    setTabOrder(m_phone, m_message);
    setTabOrder(m_message, m_send);
    setTabOrder(m_send, m_close);
}

// What the user typed or pasted beyond the room is taken back, the rest of the message stays.
void SendSMSDialog::checkMessageLength()
{
    // The limit counts UTF-8 bytes, not characters: 512 bytes hold 512 Latin letters but only 256
    // two-byte letters such as Cyrillic.
    if (m_message->toPlainText().toUtf8().size() <= MaxMessageBytes) {
        m_error->clear();
        updateSendEnabled();
        return;
    }
    Overmind::limitUtf8Length(m_message, MaxMessageBytes);
    // The red warning stays until an edit brings the text back within the limit, and then the
    // first branch clears it.
    m_error->setText(tr("Maximum message length reached"));
    m_error->setStyleSheet(QStringLiteral("color: red"));
    updateSendEnabled();
}

bool SendSMSDialog::checkPhone(const QString &text)
{
    const QString normalized = normalizePhoneNumber(text);
    if (!phoneRegex().match(normalized).hasMatch()) {
        m_phone->setWarning(tr("Invalid phone number."));
        return false;
    }
    // The text is rewritten only when normalization changed it. The cursor jumps to the end if the
    // text grew and otherwise keeps its old position.
    if (normalized != m_phone->text()) {
        const int cursor = m_phone->cursorPosition();
        m_phone->setText(normalized);
        m_phone->setCursorPosition(normalized.size() > text.size() ? normalized.size() : cursor);
    }
    m_phone->setWarning(QString());
    return true;
}

void SendSMSDialog::onSend()
{
    static const QRegularExpression notLetterOrDigit(QStringLiteral("[^a-zA-Z\\d]"));
    // Every character other than an ASCII letter or digit is removed, so a shown "+49 123" is sent
    // as "49123"; the stored number keeps the text as shown.
    const QString number = m_phone->text().remove(notLetterOrDigit);
    const QString message = m_message->toPlainText();
    emit send(number, message);
    QSettings settings = applicationSettings();
    settings.setValue(MessageKey, message);
    settings.setValue(NumberKey, m_phone->text());
}
