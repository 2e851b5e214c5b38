/*
 * A modal dialog for the online-update server and proxy settings, kept in QSettings under the
 * server and proxy_* keys. The constructor builds the widgets, seeds the server key on first use,
 * fills the proxy type list, loads the stored values and then attaches the input validators. OK
 * checks a server address the user changed, then writes every field back. Default resets the
 * fields after a confirmation and saves them at once.
 */
#include "update/OnlineUpdateSetup.h"

#include "app/ContentAwareLineEdit.h"
#include "app/ExactExpression.h"
#include "app/MessageBoxU.h"
#include "app/ShownTextValidator.h"
#include "app/SpinBoxWithValidator.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSettings>

// Written to the settings when no server key exists yet, and restored by the Default button.
const QString OnlineUpdateSetup::DefaultServer = QStringLiteral("http://update.example:9000");
const QString OnlineUpdateSetup::DefaultProxyHost = QStringLiteral("proxy.example");

namespace {
// 1 to 65535, nothing else.
const QString PortPattern = QStringLiteral(
    "([1-9][0-9]{0,3}|[1-5][0-9]{4}|6[0-4][0-9]{3}|65[0-4][0-9]{2}|655[0-2][0-9]|6553[0-5])");

// Built once on first use. It allows a scheme of http or https, a host of letters, digits, hyphens
// and dots, an optional port from PortPattern and an optional trailing slash. Any path after the
// host is refused.
const QRegularExpression &serverExpression()
{
    static const QRegularExpression expression(
        exactExpression(QStringLiteral("^https?://[a-zA-Z0-9\\-\\.]+(:%1)?/?$").arg(PortPattern)));
    return expression;
}

const QRegularExpression &portExpression()
{
    static const QRegularExpression expression(
        exactExpression(QStringLiteral("^%1$").arg(PortPattern)));
    return expression;
}

// Lower-case letters and digits only, up to 63 characters; an empty name passes.
const QRegularExpression &userExpression()
{
    static const QRegularExpression expression(
        exactExpression(QStringLiteral("^[0-9a-z]{0,%1}$").arg(63)));
    return expression;
}

// Up to 63 characters from the listed set; a space is not in it, and an empty password passes.
const QRegularExpression &passwordExpression()
{
    static const QRegularExpression expression(exactExpression(
        QStringLiteral(
            "^[0-9a-zA-Z№_~!@#\\$%\\^&\\*\\+='\\|;:\\(\\)<>\\{\\}\\[\\]\\,\\.\\?\\-]{0,%1}$")
            .arg(63)));
    return expression;
}

// Keeps a %1 placeholder for the length, which installValidators fills with 31. Slashes are
// allowed along with letters, digits, hyphens and dots.
const QString &hostPattern()
{
    static const QString pattern = QStringLiteral("^[a-zA-Z0-9\\-\\.\\/]{0,%1}$");
    return pattern;
}
} // namespace

OnlineUpdateSetup::OnlineUpdateSetup(QWidget *parent) : QDialog(parent)
{
    // The widgets must exist before anything below touches them.
    buildForm();
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    QSettings settings;
    // Only the server key is seeded. The other keys stay absent and load as empty text, false or
    // 0.
    if (!settings.contains(QStringLiteral("server")))
        settings.setValue(QStringLiteral("server"), DefaultServer);
    leServer->setMaxLength(ServerLength);
    // Each entry's data is its own index, from 0 to 5. The stored proxy_type is that index, and
    // the list is filled before loadSettings sets the current index, so the stored choice can be
    // selected.
    for (const QString &type : {tr("Defaultp proxy"), tr("Socks5 proxy"), tr("No proxy"),
                                tr("Http proxy"), tr("Http caching proxy"), tr("FtpCaching proxy")})
        cbType->addItem(type, cbType->count());
    loadSettings();
    installValidators();
    connect(pbDefault, &QPushButton::clicked, this, &OnlineUpdateSetup::restoreDefaults);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &OnlineUpdateSetup::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &OnlineUpdateSetup::reject);
}

void OnlineUpdateSetup::buildForm()
{
    setObjectName(QStringLiteral("OnlineUpdateSetup"));
    setWindowTitle(tr("Online update setup"));
    resize(240, 300);
    setMaximumSize(400, 400);
    auto *grid = new QGridLayout(this);
    grid->addWidget(new QLabel(tr("Server:"), this), 0, 0);
    leServer = new QLineEdit(this);
    leServer->setObjectName(QStringLiteral("leServer"));
    grid->addWidget(leServer, 0, 1);
    gbProxy = new QGroupBox(tr("Proxy"), this);
    gbProxy->setObjectName(QStringLiteral("gbProxy"));
    gbProxy->setCheckable(true);
    // Starts unchecked; loadSettings then sets it from proxy_on.
    gbProxy->setChecked(false);
    grid->addWidget(gbProxy, 1, 0, 1, 2);
    auto *proxyGrid = new QGridLayout(gbProxy);
    cbType = new QComboBox(gbProxy);
    cbType->setObjectName(QStringLiteral("cbType"));
    leHost = new QLineEdit(gbProxy);
    leHost->setObjectName(QStringLiteral("leHost"));
    sbPort = new SpinBoxWithValidator(gbProxy);
    sbPort->setObjectName(QStringLiteral("sbPort"));
    // From 0, the port of no stored setting: shown and stored back as it is, not as 1.
    sbPort->setRange(0, 65535);
    leUser = new ContentAwareLineEdit(gbProxy);
    leUser->setObjectName(QStringLiteral("leUser"));
    lePassword = new ContentAwareLineEdit(gbProxy);
    lePassword->setObjectName(QStringLiteral("lePassword"));
    const QList<QPair<QString, QWidget *>> rows = {{tr("Type:"), cbType},
                                                   {tr("Host name:"), leHost},
                                                   {tr("Port:"), sbPort},
                                                   {tr("User:"), leUser},
                                                   {tr("Password:"), lePassword}};
    for (int row = 0; row < rows.size(); ++row) {
        proxyGrid->addWidget(new QLabel(rows.at(row).first, gbProxy), row, 0);
        proxyGrid->addWidget(rows.at(row).second, row, 1);
    }
    pbDefault = new QPushButton(tr("Default"), this);
    pbDefault->setObjectName(QStringLiteral("pbDefault"));
    pbDefault->setMaximumWidth(200);
    grid->addWidget(pbDefault, 2, 1);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 1);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    grid->addWidget(buttonBox, 4, 0, 1, 2);
    // The tab order runs through the proxy fields, then Default, then the server field, and ends
    // on the proxy group.
    setTabOrder(cbType, leHost);
    setTabOrder(leHost, sbPort);
    setTabOrder(sbPort, leUser);
    setTabOrder(leUser, lePassword);
    setTabOrder(lePassword, pbDefault);
    setTabOrder(pbDefault, leServer);
    setTabOrder(leServer, gbProxy);
}

void OnlineUpdateSetup::loadSettings()
{
    QSettings settings;
    leServer->setText(settings.value(QStringLiteral("server")).toString());
    // proxy_on is stored as 1 or 0. Any other value, including a missing key, leaves the proxy
    // off.
    gbProxy->setChecked(settings.value(QStringLiteral("proxy_on")).toInt() == 1);
    // A missing key selects index 0, the first entry.
    cbType->setCurrentIndex(settings.value(QStringLiteral("proxy_type")).toInt());
    leHost->setText(settings.value(QStringLiteral("proxy_host")).toString());
    // A missing port loads as 0, which the spin box range lets through unchanged.
    sbPort->setValue(settings.value(QStringLiteral("proxy_port")).toInt());
    leUser->setText(settings.value(QStringLiteral("proxy_user")).toString());
    lePassword->setText(settings.value(QStringLiteral("proxy_password")).toString());
}

// The server is an http address with its port, as the default is.
void OnlineUpdateSetup::installValidators()
{
    ShownTextValidator::attach(leServer,
                               new QRegularExpressionValidator(serverExpression(), leServer));
    ShownTextValidator::attach(
        leHost, new QRegularExpressionValidator(exactExpression(hostPattern().arg(31)), leHost));
    // The port spin box takes its validator directly rather than through
    // ShownTextValidator::attach.
    sbPort->setValidator(new QRegularExpressionValidator(portExpression(), sbPort));
    ShownTextValidator::attach(leUser, new QRegularExpressionValidator(userExpression(), leUser));
    ShownTextValidator::attach(lePassword,
                               new QRegularExpressionValidator(passwordExpression(), lePassword));
}

void OnlineUpdateSetup::accept()
{
    // A server the user typed and left unfinished is not stored; one kept from before is.
    if (leServer->isModified() && !leServer->hasAcceptableInput()) {
        MessageBoxU::exec(this, QMessageBox::Warning,
                          tr("The server address %1 is not complete: it is an http or https "
                             "address, as http://update.example:9000.")
                              .arg(leServer->text()),
                          tr("Online update setup"), QMessageBox::Ok);
        // Focus returns to the field and the dialog stays open with nothing written.
        leServer->setFocus();
        return;
    }
    // Saved before QDialog::accept closes the dialog; Cancel goes to reject and writes nothing.
    saveSettings();
    QDialog::accept();
}

void OnlineUpdateSetup::saveSettings()
{
    QSettings settings;
    settings.setValue(QStringLiteral("server"), leServer->text());
    settings.setValue(QStringLiteral("proxy_on"), gbProxy->isChecked() ? 1 : 0);
    settings.setValue(QStringLiteral("proxy_type"), cbType->currentIndex());
    settings.setValue(QStringLiteral("proxy_host"), leHost->text());
    settings.setValue(QStringLiteral("proxy_port"), sbPort->value());
    settings.setValue(QStringLiteral("proxy_user"), leUser->text());
    settings.setValue(QStringLiteral("proxy_password"), lePassword->text());
    // Flushes to storage right away instead of waiting for the settings object to go out of scope.
    settings.sync();
}

// Only a Yes answer resets. The defaults are written at once, so a Cancel pressed afterwards does
// not undo them.
void OnlineUpdateSetup::restoreDefaults()
{
    const int answer = MessageBoxU::exec(this, QMessageBox::Question,
                                         tr("Are you sure you want to reset the settings?"),
                                         tr("Reset settings"), QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    leServer->setText(DefaultServer);
    // The defaults turn the proxy on with the fourth type entry and the default host and port, and
    // empty the user and password.
    gbProxy->setChecked(true);
    cbType->setCurrentIndex(3);
    leHost->setText(DefaultProxyHost);
    sbPort->setValue(DefaultProxyPort);
    leUser->clear();
    lePassword->clear();
    saveSettings();
}
