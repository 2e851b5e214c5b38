/*
 * Login window with two validated fields, a remember box, login and forgot buttons and a label
 * showing the keyboard layout. onLogin sends the credentials through the protocol and starts an
 * answer limit. The loginStatus answer is handled only while m_awaitingAnswer is set. The result
 * clears the password, warns that access is denied, or saves the credentials, hides the window and
 * emits loginSuccess. The HID interface is activated for each attempt and deactivated again in
 * viewing mode when the attempt does not get in. The credentials live in QSettings, with the
 * password XORed with the login's bytes and Base64-encoded, and each show restores them.
 */
#include "app/LoginWidget.h"

#include "app/ExactExpression.h"
#include "app/Intervals.h"
#include "app/KeyboardLayoutWatcher.h"
#include "app/MessageBoxU.h"
#include "app/Overmind.h"
#include "app/ShownTextValidator.h"
#include "link/HIDInterface.h"
#include "link/Protocol.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QSpacerItem>

namespace {
const QRegularExpression &loginExpression()
{
    // Digits and lowercase Latin letters only, from 0 to 63 of them.
    static const QRegularExpression expression(
        exactExpression(QStringLiteral("^[0-9a-z]{0,%1}$").arg(63)));
    return expression;
}

const QRegularExpression &passwordExpression()
{
    // The listed letters, digits and signs only, from 0 to 63 of them.
    static const QRegularExpression expression(exactExpression(
        QStringLiteral(
            "^[0-9a-zA-Z№_~!@#\\$%\\^&\\*\\+='\\|;:\\(\\)<>\\{\\}\\[\\]\\,\\.\\?\\-]{0,%1}$")
            .arg(63)));
    return expression;
}

// Each byte is XORed with the key byte at its index modulo the key length: with a 3-byte key, byte
// 4 uses key byte 1. Applying it twice with the same key gives the data back. The key must not be
// empty, because i % 0 is undefined; encrypt and decrypt return early in that case.
QByteArray xorWithKey(const QByteArray &data, const QByteArray &key)
{
    QByteArray out = data;
    for (int i = 0; i < out.size(); ++i)
        out[i] = char(out[i] ^ key[i % key.size()]);
    return out;
}
} // namespace

LoginWidget::LoginWidget(QWidget *parent) : QWidget(parent)
{
    setupUi();
    setWindowModality(Qt::ApplicationModal);
    setEnabled(true);
    ShownTextValidator::attach(m_login, new QRegularExpressionValidator(loginExpression(), this));
    ShownTextValidator::attach(m_password,
                               new QRegularExpressionValidator(passwordExpression(), this));
    m_watcher = new KeyboardLayoutWatcher(this);
    m_watcher->setWatching(false); // until the dialog shows

    // Restoring credentials sets the text too, so the button follows a remembered login as well.
    connect(m_login, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_forgotButton->setEnabled(!text.isEmpty()); });
    // Only a protocol present at construction is heard; one created later never reaches this
    // dialog.
    if (Overmind *overmind = Overmind::instance(); overmind && overmind->protocol())
        connect(overmind->protocol(), &Protocol::loginStatus, this,
                [this](LoginStatus_t status, quint8 userId, userAccessType_t permissions) {
                    // A relogin of the program's own is answered here too: not this dialog's.
                    if (m_awaitingAnswer)
                        onLoginResult(status, userId, permissions);
                });
    connect(m_forgotButton, &QPushButton::clicked, this, &LoginWidget::onForgot);
    connect(m_loginButton, &QPushButton::clicked, this, &LoginWidget::onLogin,
            Qt::UniqueConnection);
    connect(m_login, &QLineEdit::returnPressed, this, &LoginWidget::onLogin, Qt::UniqueConnection);
    connect(m_password, &QLineEdit::returnPressed, this, &LoginWidget::onLogin,
            Qt::UniqueConnection);
    // Updates come only while the watcher is watching, that is, while the window is shown.
    connect(m_watcher, &KeyboardLayoutWatcher::layoutChanged, m_keyboardLayout, &QLabel::setText);
    m_answerLimit.setSingleShot(true);
    // Single shot: one silent period ends the wait, and each attempt restarts it.
    connect(&m_answerLimit, &QTimer::timeout, this, &LoginWidget::onAnswerLate);
}

void LoginWidget::setupUi()
{
    setObjectName(QStringLiteral("LoginWidget"));
    setFixedSize(440, 140);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    m_loginLabel = new QLabel(this);
    m_loginLabel->setObjectName(QStringLiteral("lblLogin"));
    grid->addWidget(m_loginLabel, 0, 0, 1, 1);
    m_login = new QLineEdit(this);
    m_login->setObjectName(QStringLiteral("leLogin"));
    grid->addWidget(m_login, 0, 1, 1, 4);
    m_passwordLabel = new QLabel(this);
    m_passwordLabel->setObjectName(QStringLiteral("lblPassword"));
    grid->addWidget(m_passwordLabel, 1, 0, 1, 1);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("lePassword"));
    m_password->setEchoMode(QLineEdit::Password);
    grid->addWidget(m_password, 1, 1, 1, 3);
    m_keyboardLayout = new QLabel(this);
    m_keyboardLayout->setObjectName(QStringLiteral("lblKeyboardLayout"));
    m_keyboardLayout->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    m_keyboardLayout->setMinimumWidth(20);
    grid->addWidget(m_keyboardLayout, 1, 4, 1, 1);
    m_remember = new QCheckBox(this);
    m_remember->setObjectName(QStringLiteral("cbRememberPassword"));
    grid->addWidget(m_remember, 2, 1, 1, 4);
    m_loginButton = new QPushButton(this);
    m_loginButton->setObjectName(QStringLiteral("pbLogin"));
    m_loginButton->setMinimumSize(150, 30);
    m_loginButton->setIcon(QIcon(QStringLiteral(":/images/enter.png")));
    m_loginButton->setDefault(true);
    m_loginButton->setAutoDefault(false);
    grid->addWidget(m_loginButton, 3, 1, 1, 1);
    m_forgotButton = new QPushButton(this);
    m_forgotButton->setObjectName(QStringLiteral("pbForgotPassword"));
    m_forgotButton->setMinimumSize(150, 30);
    m_forgotButton->setIcon(QIcon(QStringLiteral(":/images/password_key.png")));
    // This window is no dialog: Return on the focused button presses it, as Space does. The
    // fields' Return still logs in.
    m_forgotButton->setAutoDefault(true);
    grid->addWidget(m_forgotButton, 3, 2, 1, 3);
    grid->addItem(new QSpacerItem(20, 17, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 1, 1,
                  1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    setTabOrder(m_login, m_password);
    setTabOrder(m_password, m_remember);
    setTabOrder(m_remember, m_loginButton);
    setTabOrder(m_loginButton, m_forgotButton);
    retranslateUi();
}

void LoginWidget::retranslateUi()
{
    setWindowTitle(tr("Authorization required"));
    const QString hint = tr("Only Latin letters and numbers are allowed");
    m_loginLabel->setText(tr("Login:"));
    m_passwordLabel->setText(tr("Password:"));
    for (QWidget *widget :
         {static_cast<QWidget *>(m_loginLabel), static_cast<QWidget *>(m_login),
          static_cast<QWidget *>(m_passwordLabel), static_cast<QWidget *>(m_password)})
        widget->setToolTip(hint);
    m_remember->setText(tr("Remember login and password"));
    m_loginButton->setText(tr("Login"));
    m_forgotButton->setText(tr("Forgot password"));
}

QString LoginWidget::login() const
{
    return m_login->text();
}

// Both positions come from x() and y(), which are relative to each widget's parent. Example: other
// at x 100 with width 800 and widget width 440 gives x = 100 + 400 - 220 = 280. Nothing moves if
// either pointer is null.
void LoginWidget::centreOver(QWidget *widget, QWidget *other)
{
    if (!widget || !other)
        return;
    widget->move(other->x() + other->width() / 2 - widget->width() / 2,
                 other->y() + other->height() / 2 - widget->height() / 2);
}

void LoginWidget::onLogin()
{
    Overmind *overmind = Overmind::instance();
    if (!overmind)
        return;
    // A viewed file stays viewed until the device lets the user in.
    if (overmind->hidInterface())
        overmind->hidInterface()->activate();
    // Cleared at once, so hiding before the answer still releases the link.
    m_granted = false;
    // Without a protocol nothing is sent and no limit starts, so the attempt ends silently.
    if (overmind->protocol()) {
        m_awaitingAnswer = true;
        // Started before the request, so even a synchronous failure to send ends in onAnswerLate.
        m_answerLimit.start(Intervals::loginAnswerLimitMs);
        overmind->protocol()->login(m_login->text(), m_password->text());
    }
}

void LoginWidget::onForgot()
{
    Overmind *overmind = Overmind::instance();
    if (overmind && overmind->hidInterface())
        overmind->hidInterface()->activate();
    if (overmind && overmind->protocol())
        overmind->protocol()->forgotPassword(m_login->text());
    // The user is told this whether or not a protocol was there to send the request.
    MessageBoxU::exec(this, QMessageBox::Information,
                      tr("If there is a GSM network, the password will be sent to your phone "
                         "number"),
                      tr("Password reminder"), QMessageBox::Ok);
    // The reminder waits for no answer.
    if (!m_awaitingAnswer)
        releaseViewedFileLink();
}

// A viewed file stays as it was until a login is granted: the link opened for an attempt that
// did not get in closes again, so nothing the device sends afterwards reaches the file's pages.
void LoginWidget::releaseViewedFileLink()
{
    Overmind *overmind = Overmind::instance();
    // Outside viewing mode the link stays open after a failed attempt.
    if (overmind && overmind->isViewingMode() && overmind->hidInterface())
        overmind->hidInterface()->deactivate();
}

// A silent device: the user may try again; the credentials stay as they were.
void LoginWidget::onAnswerLate()
{
    // Returns when the answer came in time or the dialog was hidden meanwhile.
    if (!m_awaitingAnswer)
        return;
    m_awaitingAnswer = false;
    releaseViewedFileLink();
    MessageBoxU::exec(this, QMessageBox::Warning,
                      tr("The device did not answer the login. Check the connection and try "
                         "again."),
                      tr("Authorization required"), QMessageBox::Ok);
}

void LoginWidget::onLoginResult(quint8 status, quint8 userId, int permissions)
{
    // Cleared first, so a repeated status for the same attempt is ignored by the loginStatus
    // handler.
    m_awaitingAnswer = false;
    m_answerLimit.stop();
    // A non-zero status means wrong credentials. Status 0 with permissions 0 or below means access
    // denied: a message is shown, the password is kept and the dialog stays.
    if (status != 0 || permissions <= 0)
        releaseViewedFileLink();
    if (status != 0) {
        m_password->clear();
        m_password->setPlaceholderText(tr("Wrong password"));
        return;
    }
    if (permissions <= 0) {
        MessageBoxU::exec(this, QMessageBox::Warning,
                          tr("Access denied. Please ensure that device case is open."),
                          tr("Access denied"), QMessageBox::NoButton);
        return;
    }
    // Credentials are saved only for a granted login, never for a refused one.
    rememberCredentials();
    m_password->setPlaceholderText(QString());
    m_accessLevel = permissions;
    // The granted login ends the viewing: the dialog going keeps the link.
    m_granted = true;
    // m_granted is set before hide() so that hideEvent keeps the link open.
    hide();
    emit loginSuccess(userId);
}

void LoginWidget::rememberCredentials()
{
    QSettings settings;
    // The box's state is always saved, even when no login is saved with it.
    settings.setValue(QStringLiteral("rememberpassword"), m_remember->isChecked());
    // Scrambling needs a key: with an empty login no password is remembered.
    if (m_remember->isChecked() && !m_login->text().isEmpty()) {
        settings.setValue(QStringLiteral("lastlogin"), m_login->text());
        settings.setValue(QStringLiteral("password"), encrypt(m_password->text(), m_login->text()));
    } else {
        settings.remove(QStringLiteral("lastlogin"));
        settings.remove(QStringLiteral("password"));
    }
}

void LoginWidget::restoreCredentials()
{
    QSettings settings;
    m_remember->setChecked(settings.value(QStringLiteral("rememberpassword"), false).toBool());
    if (!m_remember->isChecked()) {
        m_login->clear();
        m_password->clear();
        return;
    }
    // When nothing was saved, defaultLogin() and defaultPassword() fill the fields.
    const QString login = settings.value(QStringLiteral("lastlogin"), defaultLogin()).toString();
    const QString stored = settings.value(QStringLiteral("password"), defaultPassword()).toString();
    m_login->setText(login);
    // A stored value equal to the default password, or one with an empty login, is used as it
    // stands; any other value is decrypted with the login as key.
    m_password->setText(stored == defaultPassword() || login.isEmpty() ? stored
                                                                       : decrypt(stored, login));
    m_loginButton->setFocus();
}

QString LoginWidget::encrypt(const QString &source, const QString &key)
{
    const QByteArray keyBytes = key.toUtf8();
    if (keyBytes.isEmpty())
        return QString();
    // Example: password "ab" with key "k" gives bytes 0x0A 0x09, which Base64 turns into "Cgk=",
    // plain Latin-1 text that fits the settings file.
    return QString::fromLatin1(xorWithKey(source.toUtf8(), keyBytes).toBase64());
}

QString LoginWidget::decrypt(const QString &source, const QString &key)
{
    const QByteArray keyBytes = key.toUtf8();
    if (keyBytes.isEmpty())
        return QString();
    // Runs the steps in reverse order; a wrong key gives other text, not an error.
    return QString::fromUtf8(xorWithKey(QByteArray::fromBase64(source.toLatin1()), keyBytes));
}

void LoginWidget::showEvent(QShowEvent *event)
{
    if (Overmind *overmind = Overmind::instance())
        overmind->hideFactoryResetWidget();
    // Each show starts ungranted and reloads the saved credentials, so text typed earlier is
    // replaced.
    m_granted = false;
    activateWindow();
    restoreCredentials();
    m_watcher->setWatching(true);
    QWidget::showEvent(event);
}

// The dialog stays alive between log-ins; a hidden one has no layout to show.
void LoginWidget::hideEvent(QHideEvent *event)
{
    // A login left unanswered when the dialog went (an unplug) is no longer this dialog's.
    m_awaitingAnswer = false;
    // Once waiting has ended, a late answer to this attempt is dropped by the loginStatus handler.
    m_answerLimit.stop();
    // The link stays open only after a granted login.
    if (!m_granted)
        releaseViewedFileLink();
    m_watcher->setWatching(false);
    QWidget::hideEvent(event);
}

void LoginWidget::closeEvent(QCloseEvent *event)
{
    // Emitted on every close, including the one Escape triggers.
    emit closeDialog();
    QWidget::closeEvent(event);
}

void LoginWidget::keyPressEvent(QKeyEvent *event)
{
    // Escape goes through close(), so closeEvent still emits closeDialog.
    if (event->key() == Qt::Key_Escape)
        close();
}
