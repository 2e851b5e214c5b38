/*
 * Builds the Ethernet page and moves values between its controls and an EthernetSettings record.
 * onSettingsUpdate fills every control from the record, applyControls writes them back, and
 * onSaveSettings validates the address fields before applying and storing. setSettings binds the
 * record's signals to the page. onInitWidget enables the page only for a device with Ethernet,
 * after which login and disconnect switch it on and off. Over GPRS a server mode on screen is
 * replaced by automatic while the record binding keeps the mode bits aside, and they come back
 * when the channel leaves GPRS; a save that changed something offers a device restart once the
 * device has taken it.
 */
#include "pages/comms/EthernetSettingsWidget.h"

#include "app/DeviceTexts.h"
#include "app/EditRights.h"
#include "app/ExactExpression.h"
#include "app/IpV4Edit.h"
#include "app/IpV6Edit.h"
#include "app/LineCopyWidget.h"
#include "app/MainWindow.h"
#include "app/MessageBoxU.h"
#include "app/Overmind.h"
#include "app/SessionQuestion.h"
#include "app/ShownTextValidator.h"
#include "link/Protocol.h"
#include "pages/comms/EthernetSettings.h"
#include "pages/comms/HintLabel.h"
#include "pages/users/UserModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <utility>

namespace {
// Index of GPRS in the channel box, whose items are added in the order Auto, Ethernet, GPRS.
constexpr int GprsIndex = 2;
// Service name appended to the remote-management caption.
const char *const RemoteServiceHost = "Korvel Cloud";
// Fields are compared with this exact style text, so the constructor's handler can tell a field
// marked invalid from one never marked.
const QString InvalidStyle = QStringLiteral("QLineEdit { background-color: pink }");
const QString ValidStyle = QStringLiteral("QLineEdit { background-color: white }");

Overmind *overmind()
{
    return Overmind::instance();
}

// The record shows the server mode: the DHCP server without a client flag, which wins.
bool showsServerMode(const EthernetSettings &settings)
{
    // The same rule as the server case of EthernetSettings::addressModeOf, read through the
    // getters: any client flag wins over the server flag.
    return settings.dhcpServer() && !settings.dhcpClient() && !settings.dhcpv6() &&
           !settings.slaac();
}

bool isViewing()
{
    return overmind() && overmind()->isViewingMode();
}

QLabel *captionLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// In a Qt input mask, H requires a hex digit, so these edits show six two-digit groups.
constexpr char MacMask[] = "HH:HH:HH:HH:HH:HH";

QLineEdit *macEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    // Read-only: the page shows MAC addresses here but never takes one typed in.
    edit->setReadOnly(true);
    edit->setInputMask(QLatin1String(MacMask));
    edit->setMinimumWidth(168);
    return edit;
}

// An address not read shows as no reading: the mask would make zeros of it.
void showMac(QLineEdit *edit, const QString &address)
{
    // The mask is dropped for the no-reading text, since the mask would not let that text through.
    edit->setInputMask(address.isEmpty() ? QString() : QLatin1String(MacMask));
    edit->setText(address.isEmpty() ? noReadingText() : address);
}
} // namespace

EthernetSettingsWidget::EthernetSettingsWidget(QWidget *parent) : BaseSettingsWidget(parent)
{
    // The controls are built before anything connects to them.
    setupUi();
    // The Wi-Fi group is built but hidden here. Its fields are still filled by onSettingsUpdate
    // and written back by applyControls.
    m_wifi->hide();
    // The binding learns the record's layout, including the paired address-mode and flag fields
    // that the GPRS set-aside works on.
    recordBinding().setFields(EthernetSettings::recordFields());
    // The page sets itself up when the controller reports the device type. Without a controller it
    // stays disabled.
    if (Overmind *controller = overmind())
        connect(controller, &Overmind::setKorvelType, this, &EthernetSettingsWidget::onInitWidget);
    connect(m_save, &QPushButton::clicked, this, &EthernetSettingsWidget::onSaveSettings);
    connect(m_reset, &QPushButton::clicked, this, &EthernetSettingsWidget::onResetSettings);
    // Only the user's click asks: a load or a refresh shows the stored value as it is.
    connect(m_remote, &QCheckBox::clicked, this, &EthernetSettingsWidget::onRemoteControl);
    for (const AddressField &field : qAsConst(m_addressFields)) {
        QLineEdit *edit = field.edit;
        // Editing a field marked invalid turns it white again; a field never marked keeps whatever
        // style it has.
        connect(edit, &QLineEdit::textChanged, this, [edit] {
            if (edit->styleSheet() == InvalidStyle)
                edit->setStyleSheet(ValidStyle);
        });
    }
    // A change of channel, by the user or by onSettingsUpdate, re-runs the GPRS rule for the
    // server mode.
    connect(m_channel, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &EthernetSettingsWidget::onChannelChanged);
    for (QRadioButton *button : {m_automatic, m_asServer, m_manual}) {
        // Clicked fires only for the user's own pick, so programmatic setChecked calls reach
        // neither handler.
        connect(button, &QRadioButton::clicked, this, &EthernetSettingsWidget::radioButtonClicked);
        // The user's own pick replaces the mode GPRS set aside.
        connect(button, &QRadioButton::clicked, this, [this] { dropDisplacedMode(); });
    }
    // The MAC caption is the page's focus widget; showEvent moves focus to the device MAC edit
    // when the page is shown.
    setFocusWidget(m_macLabel);
    // Disabled until onInitWidget or connected enables it.
    setEnabled(false);
}

void EthernetSettingsWidget::setupUi()
{
    setObjectName(QStringLiteral("EthernetSettingsWidget"));
    setMouseTracking(true);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("wTop"));
    setupTopGrid(top);
    layout->addWidget(top);
    auto *addresses = new QWidget(this);
    addresses->setObjectName(QStringLiteral("wAddresses"));
    setupAddressGrid(addresses);
    layout->addWidget(addresses);
    auto *buttons = new QHBoxLayout();
    m_save = new QPushButton(QIcon(QStringLiteral(":/images/save2D.png")), tr("Save"), this);
    m_save->setObjectName(QStringLiteral("pbSave"));
    // Controls marked as changing are the ones EditRights treats as edits.
    EditRights::markChanging(m_save);
    m_reset =
        new QPushButton(QIcon(QStringLiteral(":/images/reset.png")), tr("Reset to default"), this);
    m_reset->setObjectName(QStringLiteral("pbReset"));
    EditRights::markChanging(m_reset);
    buttons->addWidget(m_save);
    buttons->addWidget(m_reset);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch();

    // Tab order runs verify code, domain name, channel, then the address fields in table order,
    // then Save and Reset. setupAddressGrid must already have filled m_addressFields.
    QWidget *order[] = {m_getVerifyCode, m_serverName, m_channel};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    QWidget *previous = m_channel;
    for (const AddressField &field : qAsConst(m_addressFields)) {
        setTabOrder(previous, field.edit);
        previous = field.edit;
    }
    setTabOrder(previous, m_save);
    setTabOrder(m_save, m_reset);
}

QLabel *EthernetSettingsWidget::hintIcon(const char *name)
{
    // The hint text starts empty; setupHints fills it later, finding the label by its object name.
    return makeHintLabel(this, QLatin1String(name), QString(), 20);
}

void EthernetSettingsWidget::setupTopGrid(QWidget *parent)
{
    auto *grid = new QGridLayout(parent);
    m_macLabel = captionLabel(parent, "lbMACadr", tr("MAC address"));
    grid->addWidget(m_macLabel, 0, 0);
    m_defaultMac = macEdit(parent, "leDefaultMAC");
    grid->addWidget(m_defaultMac, 0, 1);
    grid->addWidget(hintIcon("lbMACadrHint"), 0, 2);
    m_changedMacLabel = captionLabel(parent, "lbMACadrChanged", tr("Changed to"));
    // Under the device's own address: beside it the row is wider than a laptop's window.
    grid->addWidget(m_changedMacLabel, 1, 0);
    m_changedMac = macEdit(parent, "leChangedMAC");
    grid->addWidget(m_changedMac, 1, 1);
    m_changedMacHint = hintIcon("lbMACadrChangedHint");
    grid->addWidget(m_changedMacHint, 1, 2);

    m_getVerifyCode = new QPushButton(tr("Get verify code"), parent);
    m_getVerifyCode->setObjectName(QStringLiteral("pbGetVerifyCode"));
    EditRights::markChanging(m_getVerifyCode);
    grid->addWidget(m_getVerifyCode, 2, 1);
    grid->addWidget(hintIcon("pbGetVerifyCodeHint"), 2, 2);

    grid->addWidget(captionLabel(parent, "lbServerName", tr("Device domain name")), 3, 0);
    m_serverName = new QLineEdit(parent);
    m_serverName->setObjectName(QStringLiteral("leServerName"));
    EditRights::markChanging(m_serverName);
    // Letters and digits only, at most 32, which fits the record's 32-byte host-name field.
    ShownTextValidator::attach(
        m_serverName, new QRegularExpressionValidator(
                          exactExpression(QStringLiteral("[a-zA-Z0-9]{0,32}")), m_serverName));
    grid->addWidget(m_serverName, 3, 1);
    grid->addWidget(hintIcon("lbServerNameHinst"), 3, 2);

    grid->addWidget(
        captionLabel(parent, "lbNetworkConnectionMode", tr("Network connection channel")), 4, 0);
    m_channel = new QComboBox(parent);
    m_channel->setObjectName(QStringLiteral("cbNetworkConnectionChannel"));
    EditRights::markChanging(m_channel);
    // The item order fixes the indices. GprsIndex relies on GPRS being third, and applyControls
    // turns the index into the stored channel.
    m_channel->addItems({tr("Auto"), tr("Ethernet"), tr("GPRS")});
    grid->addWidget(m_channel, 4, 1);
    grid->addWidget(hintIcon("lbNetworkConnectionChannelHint"), 4, 2);

    m_wifi = new QGroupBox(tr("The most important settings in the world"), parent);
    m_wifi->setObjectName(QStringLiteral("gbWiFi"));
    auto *wifi = new QGridLayout(m_wifi);
    wifi->addWidget(new QLabel(tr("Name"), m_wifi), 0, 0);
    m_wifiName = new QLineEdit(m_wifi);
    m_wifiName->setObjectName(QStringLiteral("leName"));
    EditRights::markChanging(m_wifiName);
    wifi->addWidget(m_wifiName, 0, 1);
    wifi->addWidget(new QLabel(tr("The magic word"), m_wifi), 1, 0);
    m_wifiPass = new QLineEdit(m_wifi);
    m_wifiPass->setObjectName(QStringLiteral("lePass"));
    EditRights::markChanging(m_wifiPass);
    m_wifiPass->setEchoMode(QLineEdit::Password);
    wifi->addWidget(m_wifiPass, 1, 1);
    auto *copyPass = new QPushButton(QIcon(QStringLiteral(":/images/copy.png")), QString(), m_wifi);
    copyPass->setObjectName(QStringLiteral("pbCopyPass"));
    copyPass->setFlat(true);
    // Copies the password as typed, even though the edit shows it masked.
    connect(copyPass, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(m_wifiPass->text()); });
    wifi->addWidget(copyPass, 1, 2);
    grid->addWidget(m_wifi, 5, 0, 1, 3);

    grid->addWidget(captionLabel(parent, "lbDataSavingMode", tr("Data saving mode")), 6, 0);
    m_dataSaving = new QCheckBox(parent);
    m_dataSaving->setObjectName(QStringLiteral("cbDataSavingMode"));
    EditRights::markChanging(m_dataSaving);
    grid->addWidget(m_dataSaving, 6, 1);
    grid->addWidget(hintIcon("lbDataSavingModeHint"), 6, 2);

    grid->addWidget(
        captionLabel(parent, "lbRemoteManag",
                     tr("Connect") + QLatin1Char(' ') + QLatin1String(RemoteServiceHost)),
        7, 0);
    // This box is not marked as changing. Its clicks are checked by onRemoteControl.
    m_remote = new QCheckBox(parent);
    m_remote->setObjectName(QStringLiteral("cbRemoteManag"));
    grid->addWidget(m_remote, 7, 1);
    grid->addWidget(hintIcon("lbRemoteManagHint"), 7, 2);

    grid->addWidget(captionLabel(parent, "lbUseAutomatically", tr("Get settings automatically")), 8,
                    0);
    m_automatic = new QRadioButton(parent);
    m_automatic->setObjectName(QStringLiteral("rbUseAutomatically"));
    EditRights::markChanging(m_automatic);
    grid->addWidget(m_automatic, 8, 1);
    grid->addWidget(hintIcon("lbUseAutomaticallyHint"), 8, 2);
    // The caption is kept as a member so offerServerMode can grey it under GPRS.
    m_asServerLabel = captionLabel(parent, "lbUseAsServer", tr("Use as a server"));
    grid->addWidget(m_asServerLabel, 9, 0);
    // Not marked as changing; offerServerMode enables it from both the channel and the permission.
    m_asServer = new QRadioButton(parent);
    m_asServer->setObjectName(QStringLiteral("rbUseAsServer"));
    grid->addWidget(m_asServer, 9, 1);
    grid->addWidget(hintIcon("lbUseAsServerHint"), 9, 2);
    grid->addWidget(captionLabel(parent, "lbUseAsManual", tr("Manual setup")), 10, 0);
    m_manual = new QRadioButton(parent);
    m_manual->setObjectName(QStringLiteral("rbUseAsManual"));
    EditRights::markChanging(m_manual);
    grid->addWidget(m_manual, 10, 1);
    grid->addWidget(hintIcon("lbUseAsManualHint"), 10, 2);
    grid->setColumnStretch(3, 1);
}

void EthernetSettingsWidget::setupAddressGrid(QWidget *parent)
{
    auto *grid = new QGridLayout(parent);
    grid->setContentsMargins(0, 20, 0, 20);
    // One row per address field. The entry order must match onSettingsUpdate's address list and
    // applyControls' indices 0–8.
    const struct
    {
        const char *label;
        QString caption;
        const char *edit;
        const char *hint;
        int row;
        bool ipv6;
    } fields[] = {
        {"lbIPV4adr", tr("IPv4 address"), "leIPV4adr", "lbIPV4adrHint", 0, false},
        {"lbSubMask", tr("Subnet mask"), "leSubMask", "lbSubMaskHint", 1, false},
        {"lbGateway", tr("Default gateway"), "leGateway", "lbGatewayHint", 2, false},
        {"lbPrefDNS", tr("Preferred DNS server"), "lePrefDNS", "lbPrefDNSHint", 3, false},
        {"lbAltDNS", tr("Alternative DNS server"), "leAltDNS", "lbAltDNSHint", 4, false},
        {"lbLocalIPV6", tr("Local IPv6 server"), "leLocalIPV6", "lbLocalIPV6Hint", 0, true},
        {"lbGlobaIPV6", tr("Global IPv6 server"), "leGlobaIPV6", "lbGlobaIPV6Hint", 1, true},
        {"lbPrefDNSV6", tr("Preferred DNS IPv6"), "lePrefDNSV6", "lbPrefDNSV6Hint", 2, true},
        {"lbAltDNSV6", tr("Alternative DNS IPv6"), "leAltDNSV6", "lbAltDNSV6Hint", 3, true},
    };
    // The IPv6 fields go under the IPv4 ones: side by side they are wider than a laptop's window.
    const int ipv6Row = 5;
    for (const auto &entry : fields) {
        // IPv6 entries shift down by five, so Global IPv6 (row 1) lands on grid row 6.
        const int row = entry.ipv6 ? ipv6Row + entry.row : entry.row;
        QLabel *label = captionLabel(parent, entry.label, entry.caption);
        grid->addWidget(label, row, 0);
        QLineEdit *edit = nullptr;
        if (entry.ipv6) {
            edit = new IpV6Edit(parent);
        } else {
            auto *ipv4 = new IpV4Edit(parent);
            ipv4->setAddress(QStringLiteral("0.0.0.0"));
            edit = ipv4;
        }
        edit->setObjectName(QLatin1String(entry.edit));
        grid->addWidget(edit, row, 1);
        auto *hint = makeHintLabel(parent, QLatin1String(entry.hint), QString(), 20);
        // Hints go in column 3, leaving column 2 free for the copy button on row 0.
        grid->addWidget(hint, row, 3);
        // Fields are appended in the table's order, which the later index-based loops depend on.
        m_addressFields.append({label, edit, entry.ipv6});
    }
    // The first entry must stay the IPv4 address. enableManualFields and radioButtonClicked treat
    // m_ipv4 apart from the rest, and this cast relies on it being an IpV4Edit.
    m_ipv4 = static_cast<IpV4Edit *>(m_addressFields.first().edit);
    auto *copy = new QPushButton(QIcon(QStringLiteral(":/images/copy.png")), QString(), parent);
    copy->setObjectName(QStringLiteral("pbCopyIPv4"));
    copy->setFlat(true);
    connect(copy, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(m_ipv4->text()); });
    grid->addWidget(copy, 0, 2);
}

void EthernetSettingsWidget::setupHints()
{
    // Hint texts keyed by label object name. Each name must be spelled exactly as in setupTopGrid
    // or setupAddressGrid.
    const struct
    {
        const char *name;
        const char *heading;
        const char *body;
    } hints[] = {
        {"lbMACadrHint", "MAC адрес",
         "Уникальный идентификатор, присвоенный прибору при производстве."},
        {"lbMACadrChangedHint", "Изменённый MAC адрес",
         "Настраиваемый MAC адрес, используемый, когда собственный адрес прибора нужно заменить."},
        {"pbGetVerifyCodeHint", "Получить код верификации",
         "Команда запрашивает у прибора его код верификации."},
        {"lbServerNameHinst", "Название сервера",
         "Текстовое имя; корректно работают только латинские буквы и цифры."},
        {"lbRemoteManagHint", "Разрешить удаленное управление",
         "Удалённое управление системой через интернет."},
        {"lbUseAutomaticallyHint", "Получать настройки автоматически",
         "Адреса IPv4 и IPv6 получаются автоматически."},
        {"lbUseAsServerHint", "Использовать как сервер", "Прибор работает как сервер."},
        {"lbUseAsManualHint", "Ручная настройка", "Параметры сети задаются вручную."},
        {"lbIPV4adrHint", "Адрес IPv4", "Текущий адрес."},
        {"lbSubMaskHint", "Маска подсети",
         "Битовая маска, разделяющая в IP-адресе адрес подсети и адрес узла."},
        {"lbGatewayHint", "Основной шлюз",
         "Шлюз, используемый, когда маршрут к сети назначения не задан."},
        {"lbPrefDNSHint", "Предпочтительный DNS сервер",
         "DNS сервер, используемый в первую очередь."},
        {"lbAltDNSHint", "Альтернативный DNS сервер",
         "DNS сервер, используемый при отказе предпочтительного."},
        {"lbLocalIPV6Hint", "Локальный IPv6 адрес", "Текущий адрес IPv6."},
        {"lbGlobaIPV6Hint", "Глобальный IPv6 адрес", "Адрес, доступный из интернета."},
        {"lbPrefDNSV6Hint", "Предпочтительный IPv6 DNS сервер",
         "IPv6 DNS сервер, используемый в первую очередь."},
        {"lbAltDNSV6Hint", "Альтернативный IPv6 DNS сервер",
         "IPv6 DNS сервер, используемый при отказе предпочтительного."},
    };
    // A name that matches no label is skipped silently, so a renamed label just loses its hint.
    for (const auto &hint : hints)
        if (QLabel *label = findChild<QLabel *>(QLatin1String(hint.name)))
            label->setProperty(
                "Hint", hintText(QString::fromUtf8(hint.heading), QString::fromUtf8(hint.body)));
    // The channel hint is set on its own, through the three-argument form of hintText.
    if (QLabel *label = findChild<QLabel *>(QStringLiteral("lbNetworkConnectionChannelHint")))
        label->setProperty("Hint",
                           hintText(QStringLiteral("Выбор канала связи"),
                                    QStringLiteral("Проводной Ethernet, мобильный GPRS или "
                                                   "автоматический выбор с предпочтением Ethernet, "
                                                   "когда доступны оба."),
                                    QString()));
}

void EthernetSettingsWidget::showEvent(QShowEvent *event)
{
    BaseSettingsWidget::showEvent(event);
    // Focus goes to the device MAC edit each time the page is shown.
    m_defaultMac->setFocus();
}

void EthernetSettingsWidget::setSettings(EthernetSettings *settings)
{
    // Binding the same object again changes nothing and connects nothing twice.
    if (settings == m_settings)
        return;
    if (m_settings) {
        // Drops both directions of the old binding: the old object's signals to this page, and the
        // verify button's link to the old object.
        disconnect(m_settings, nullptr, this, nullptr);
        disconnect(m_getVerifyCode, nullptr, m_settings, nullptr);
    }
    m_settings = settings;
    // With no object the page is disabled and stays unbound.
    if (!settings) {
        setEnabled(false);
        return;
    }
    connect(settings, &EthernetSettings::settingsUpdated, this, [this] {
        // Asked before showFollowingUser shows the record, so it tells whether the channel was the
        // user's going into this update.
        const bool usersChannel = recordBinding().isUsers(EthernetSettings::LinkChannelOffset, 2);
        showFollowingUser([this] { onSettingsUpdate(); });
        // Server mode and GPRS meet on screen only as the device holds them both. Otherwise
        // one of them is the user's and the server mode gives way: a server mode arriving
        // under the user's GPRS, or the user's server mode under a GPRS arriving.
        if (usersChannel || !showsServerMode(*m_settings))
            keepServerOffGprs();
    });
    // Fills the controls at once from the newly bound object.
    onSettingsUpdate();
    connect(settings, &EthernetSettings::defaultMACupdate, this,
            &EthernetSettingsWidget::onDefaultMACupdate);
    // The button reaches the object directly; the code then comes back through showVerifyCode.
    connect(m_getVerifyCode, &QPushButton::clicked, settings, &EthernetSettings::verifyCodeRequest);
    connect(settings, &EthernetSettings::configGetVerifyCode, this,
            &EthernetSettingsWidget::showVerifyCode);
    // After a login the object arrives once the device variant is known.
    if (m_initialised && overmind() && overmind()->isLoggedIn())
        connected();
}

EthernetSettings *EthernetSettingsWidget::settings() const
{
    return m_settings;
}

// In viewing mode Save stores into the file: only while the file keeps the section.
bool EthernetSettingsWidget::permitted() const
{
    // The key matches EthernetSettings::jsonKey.
    return mayStore(QStringLiteral("Ethernet"));
}

void EthernetSettingsWidget::onInitWidget()
{
    Overmind *controller = overmind();
    // Without Ethernet the page is disabled and m_initialised stays false, so setSettings never
    // calls connected.
    if (!controller || !controller->deviceInfo().hasEthernet()) {
        setEnabled(false);
        return;
    }
    // Hints are attached only once the device has Ethernet.
    setupHints();
    m_initialised = true;
    // UniqueConnection keeps repeated device-type signals from connecting the handlers twice.
    connect(controller, &Overmind::loginSuccessful, this, &EthernetSettingsWidget::connected,
            Qt::UniqueConnection);
    connect(controller, &Overmind::disconnected, this, &EthernetSettingsWidget::disconnected,
            Qt::UniqueConnection);
    connected();
}

void EthernetSettingsWidget::connected()
{
    // A device without an Ethernet block (execution 1) leaves the page with nothing to edit.
    if (!m_settings) {
        setEnabled(false);
        return;
    }
    const bool allowed = permitted();
    // No control takes an edit that Save cannot keep.
    setEnabled(allowed);
    // m_asServer is left out of this list; offerServerMode below enables it from both the
    // permission and the channel.
    for (QWidget *control :
         {static_cast<QWidget *>(m_serverName), static_cast<QWidget *>(m_channel),
          static_cast<QWidget *>(m_wifiName), static_cast<QWidget *>(m_wifiPass),
          static_cast<QWidget *>(m_dataSaving), static_cast<QWidget *>(m_remote),
          static_cast<QWidget *>(m_automatic), static_cast<QWidget *>(m_manual),
          static_cast<QWidget *>(m_save)})
        control->setEnabled(allowed);
    // Runs after the blanket enabling, so address fields outside manual mode end up disabled
    // again.
    enableManualFields(checkedMode() == 2);
    // Reset and the verification code are the device's: a viewed file has none to ask.
    m_reset->setEnabled(allowed && !isViewing());
    m_getVerifyCode->setEnabled(allowed && !isViewing());
    // Runs last, so the server button reflects both the permission just applied and the current
    // channel.
    offerServerMode();
}

void EthernetSettingsWidget::disconnected()
{
    // The restart waiting for the save belongs to the session that ended.
    if (m_settings)
        m_settings->cancelTakenStep();
    setEnabled(false);
}

void EthernetSettingsWidget::enableManualFields(bool manual)
{
    const bool allowed = permitted();
    for (const AddressField &field : qAsConst(m_addressFields)) {
        // The IPv4 address edit follows only the permission, so it stays readable and copyable in
        // every mode; radioButtonClicked makes it read-only outside manual. The other fields also
        // need manual mode.
        const bool enabled = field.edit == m_ipv4 ? allowed : allowed && manual;
        field.label->setEnabled(enabled);
        field.edit->setEnabled(enabled);
    }
}

int EthernetSettingsWidget::checkedMode() const
{
    // With no button checked this returns 2, the manual mode.
    if (m_automatic->isChecked())
        return 0;
    return m_asServer->isChecked() ? 1 : 2;
}

void EthernetSettingsWidget::radioButtonClicked()
{
    enableManualFields(checkedMode() == 2);
    // The IPv4 address can be edited only in manual mode, though it stays enabled in the other
    // modes.
    m_ipv4->setReadOnly(!m_manual->isChecked());
}

void EthernetSettingsWidget::onChannelChanged(int /*index*/)
{
    keepServerOffGprs();
}

// Over GPRS the device cannot be a server: the mode is offered only off GPRS. Whatever comes
// last, the channel shown or the page's permission, asks here.
void EthernetSettingsWidget::offerServerMode()
{
    // The caption follows the channel alone; the button also needs the permission.
    const bool server = m_channel->currentIndex() != GprsIndex;
    m_asServerLabel->setEnabled(server);
    m_asServer->setEnabled(server && permitted());
}

// Under GPRS a server mode shown becomes automatic; the mode waits aside, the user's or the
// device's, and comes back once the channel leaves GPRS.
void EthernetSettingsWidget::keepServerOffGprs()
{
    offerServerMode();
    // Off GPRS, any mode set aside comes back.
    if (m_channel->currentIndex() != GprsIndex) {
        restoreDisplacedMode();
        return;
    }
    // Under GPRS with server mode not on screen, there is nothing to displace.
    if (!m_asServer->isChecked())
        return;
    // Only the first displacement sets the bits aside, so a later pass under GPRS cannot overwrite
    // the kept mode with the automatic one on screen.
    if (!m_modeDisplaced)
        recordBinding().setAside(EthernetSettings::FlagsOffset, EthernetSettings::AddressModeBits);
    m_modeDisplaced = true;
    // setChecked emits no clicked, so this does not reach dropDisplacedMode, and the kept mode
    // survives.
    m_automatic->setChecked(true);
    radioButtonClicked();
}

// The mode the user set where the user did, the device's as it holds it now elsewhere: no
// default takes its place.
void EthernetSettingsWidget::restoreDisplacedMode()
{
    // A record being shown puts its own mode; the page asks again once it is shown.
    if (!m_modeDisplaced || recordBinding().isShowing())
        return;
    m_modeDisplaced = false;
    // takeBack returns the kept flags: 0x02 gives ServerMode, and the server button is checked
    // again.
    const quint8 flags =
        recordBinding().takeBack(EthernetSettings::FlagsOffset, EthernetSettings::AddressModeBits);
    showAddressMode(EthernetSettings::addressModeOf(flags));
}

void EthernetSettingsWidget::dropDisplacedMode()
{
    // std::exchange clears the mark and returns its old value. The kept flags are taken back and
    // discarded, so the user's own pick stays.
    if (std::exchange(m_modeDisplaced, false))
        recordBinding().takeBack(EthernetSettings::FlagsOffset, EthernetSettings::AddressModeBits);
}

void EthernetSettingsWidget::showAddressMode(int mode)
{
    (mode == EthernetSettings::AutomaticMode
         ? m_automatic
         : (mode == EthernetSettings::ServerMode ? m_asServer : m_manual))
        ->setChecked(true);
    radioButtonClicked();
}

void EthernetSettingsWidget::updateWidget()
{
    onSettingsUpdate();
}

void EthernetSettingsWidget::onSettingsUpdate()
{
    if (!m_settings)
        return;
    EthernetSettings &object = *m_settings;
    updateMAC();
    // The mode starts as server and stays 1 only when no client flag is set and the server flag
    // is.
    int mode = 1;
    m_asServer->setChecked(object.dhcpServer());
    m_remote->setChecked(object.remoteDev());
    m_dataSaving->setChecked(object.dataSaveMode());
    // Any client flag gives automatic, whatever the server flag says.
    if (object.dhcpClient() || object.dhcpv6() || object.slaac()) {
        m_automatic->setChecked(true);
        mode = 0;
    } else {
        m_automatic->setChecked(false);
        if (!object.dhcpServer()) {
            m_manual->setChecked(true);
            mode = 2;
        }
    }
    const int channel = object.linkChannel();
    // A stored 0 shows as Auto. Any other channel is shifted back by m_channelOffset, the amount
    // applyControls adds.
    m_channel->setCurrentIndex(channel == 0 ? 0 : channel - m_channelOffset);
    m_serverName->setText(object.hostname());
    const QStringList addresses = {
        object.ipv4Address(),       object.subnetMask(),       object.defaultGateway(),
        object.preferredDns(),      object.alternativeDns(),   object.ipv6LocalAddress(),
        object.ipv6GlobalAddress(), object.ipv6PreferredDns(), object.ipv6AlternativeDns()};
    // Index i of the list must match the field table's order. Clearing the stylesheet removes
    // marks left by an earlier failed save.
    for (int i = 0; i < m_addressFields.size(); ++i) {
        if (m_addressFields[i].ipv6)
            static_cast<IpV6Edit *>(m_addressFields[i].edit)->setAddress(addresses[i]);
        else
            static_cast<IpV4Edit *>(m_addressFields[i].edit)->setAddress(addresses[i]);
        m_addressFields[i].edit->setStyleSheet(QString());
    }
    // The object's mode follows what the record shows, so a later save starts from it.
    object.setRadioButtonStatus(mode);
    (mode == 0 ? m_automatic : (mode == 1 ? m_asServer : m_manual))->setChecked(true);
    enableManualFields(mode == 2);
    m_ipv4->setReadOnly(!m_manual->isChecked());
    m_wifiName->setText(object.wifiName());
    m_wifiPass->setText(object.wifiPassword());
    // Called last, once every control holds the record.
    rememberShownRecord();
}

void EthernetSettingsWidget::updateMAC()
{
    if (!m_settings)
        return;
    // Only the device announces its own address: a file viewed, or a device yet to tell it,
    // has none.
    showMac(m_defaultMac,
            m_settings->hasDefaultMac() ? m_settings->defaultMacAddress() : QString());
    const QString inUse = m_settings->macAddress();
    m_changedMac->setText(inUse);
    // With no device MAC known, defaultMacAddress gives "00:00:00:00:00:00", so any non-zero MAC
    // in use shows as changed.
    const bool changed =
        inUse != QLatin1String("00:00:00:00:00:00") && inUse != m_settings->defaultMacAddress();
    m_changedMacLabel->setVisible(changed);
    m_changedMacHint->setVisible(changed);
    m_changedMac->setVisible(changed);
}

void EthernetSettingsWidget::onDefaultMACupdate()
{
    updateMAC();
    if (m_settings && overmind()) {
        // The controller gets an empty text while no device MAC is known, and the low-24-bit
        // number from defaultMacNumber cast to int.
        overmind()->setDefaultMacText(m_settings->hasDefaultMac() ? m_settings->defaultMacAddress()
                                                                  : QString());
        overmind()->setDefaultMacAddress(int(m_settings->defaultMacNumber()));
    }
}

void EthernetSettingsWidget::onRemoteControl(bool checked)
{
    Overmind *controller = overmind();
    UserModel *users = controller ? controller->userModel() : nullptr;
    // Unchecking the box, or having no user list to check against, passes without a question.
    if (!checked || !users || users->users().isEmpty())
        return;
    // Without a user 0 there is no administrator's phone either.
    UserSettings *administrator = users->userById(0);
    // An administrator with a phone number keeps the box checked.
    if (administrator && !administrator->phoneText().isEmpty())
        return;
    {
        // Signals are blocked while the box is unchecked again, so the revert emits no toggled or
        // state-change signal.
        const QSignalBlocker blocker(m_remote);
        m_remote->setChecked(false);
    }
    MessageBoxU::warning(tr("Remote control needs the administrator's contact phone number. "
                            "Please add it to the administrator's profile."),
                         tr("Warning"));
}

bool EthernetSettingsWidget::hasChanges()
{
    // Caches the result in m_changes, which storeAskingRestart reads. It is false whenever no
    // object is bound.
    m_changes = m_settings && controlsChanged();
    return m_changes;
}

void EthernetSettingsWidget::markField(QLineEdit *edit, bool valid)
{
    // Only marks a field invalid. The white style returns when the user edits the field, or
    // onSettingsUpdate clears it.
    if (!valid)
        edit->setStyleSheet(InvalidStyle);
}

QStringList EthernetSettingsWidget::invalidAddressFields()
{
    QStringList captions;
    for (const AddressField &field : qAsConst(m_addressFields)) {
        const QString text = field.edit->text();
        // Every octet written: an empty one would go out as the address 0.0.0.0.
        const bool valid =
            field.ipv6 ? EthernetSettings::isIpv6Text(text)
                       : !static_cast<const IpV4Edit *>(field.edit)->holdsUnfinishedAddress();
        markField(field.edit, valid);
        if (!valid)
            captions << field.label->text() + QLatin1Char('\n');
    }
    return captions;
}

void EthernetSettingsWidget::saveSettings()
{
    onSaveSettings();
}

void EthernetSettingsWidget::onSaveSettings()
{
    if (!m_settings)
        return;
    // Any invalid address stops the save before anything is applied or stored.
    const QStringList invalid = invalidAddressFields();
    if (!invalid.isEmpty()) {
        MessageBoxU::warning(
            tr("The data is incorrect in this settings:\n%1").arg(invalid.join(QString())),
            tr("Data is not correct"));
        return;
    }
    // Sets m_changes, which storeAskingRestart reads, before applyUserChanges runs.
    hasChanges();
    // The object's mode is taken from the buttons at save time.
    m_settings->setRadioButtonStatus(checkedMode());
    enableManualFields(checkedMode() == 2);
    applyUserChanges([this] { return storeAskingRestart(); });
}

// A restart is offered only for settings the device took: one that did not take them would
// restart for nothing, or lose them on the way. A viewed file takes the settings as they are:
// no device runs them, none restarts.
bool EthernetSettingsWidget::storeAskingRestart()
{
    // A save of no change sends again what a save still waiting sent, and takes over its
    // question.
    if (isViewing() || !(m_changes || m_settings->awaitsTaking()))
        return m_settings->store();
    // One restart for the settings as last saved: an earlier save still waiting asks none.
    m_settings->cancelTakenStep();
    // The page may be gone by the time the device takes the settings. The guarded pointer then
    // turns the callback into nothing.
    const QPointer<EthernetSettingsWidget> page(this);
    return m_settings->storeThen([page] {
        if (page)
            page->askRestart();
    });
}

void EthernetSettingsWidget::askRestart()
{
    // Yes is the default answer. The restart goes through the main window, and nothing happens
    // without one.
    const auto answer = SessionQuestion(this).ask(
        tr("A reboot is required to apply the settings. Do you want to reload?"),
        tr("Settings was modified"), QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer == QMessageBox::Yes && overmind() && overmind()->mainWindow())
        overmind()->mainWindow()->restartDevice();
}

void EthernetSettingsWidget::applyControls()
{
    // Requires a bound object: m_settings is dereferenced without a check.
    EthernetSettings &object = *m_settings;
    const int mode = checkedMode();
    // Automatic sets all three client flags together, while server and manual clear them. Only the
    // server button sets the server flag, so manual writes 0 to bits 0–3.
    object.setDhcpClient(mode == 0);
    object.setDhcpv6(mode == 0);
    object.setSlaac(mode == 0);
    object.setDhcpServer(m_asServer->isChecked());
    object.setRemoteDev(m_remote->isChecked());
    object.setDataSaveMode(m_dataSaving->isChecked());
    // The index is shifted by m_channelOffset and cut to one byte; onSettingsUpdate undoes the
    // shift.
    object.setLinkChannel((m_channel->currentIndex() + m_channelOffset) & 0xFF);
    object.setHostname(m_serverName->text());
    // The indices follow the field table in setupAddressGrid: 0–4 are IPv4 fields, 5–8 IPv6.
    const auto text = [this](int field) { return m_addressFields.at(field).edit->text(); };
    // onSaveSettings has already rejected bad texts. If one got here, the setters would store 0 or
    // "::" for it.
    object.setIpv4Address(text(0));
    object.setSubnetMask(text(1));
    object.setDefaultGateway(text(2));
    object.setPreferredDns(text(3));
    object.setAlternativeDns(text(4));
    object.setIpv6LocalAddress(text(5));
    object.setIpv6GlobalAddress(text(6));
    object.setIpv6PreferredDns(text(7));
    object.setIpv6AlternativeDns(text(8));
    object.setWifiName(m_wifiName->text());
    object.setWifiPassword(m_wifiPass->text());
}

QByteArray EthernetSettingsWidget::recordBytes() const
{
    // Gives an empty array while no object is bound.
    return m_settings ? ShownRecord::bytesOf(m_settings->data()) : QByteArray();
}

void EthernetSettingsWidget::setRecordBytes(const QByteArray &bytes)
{
    // Writes straight into the record and emits no signal.
    if (m_settings)
        ShownRecord::copyInto(m_settings->data(), bytes);
}

void EthernetSettingsWidget::onResetSettings()
{
    if (!m_settings)
        return;
    // Nothing is sent unless the user confirms the reset.
    if (confirmReset())
        m_settings->resetToDefaults();
}

void EthernetSettingsWidget::showVerifyCode(quint32 code)
{
    // Opens a new window for each code. It is owned by the page, window-modal to it, and
    // registered with the controller when there is one.
    auto *window = new LineCopyWidget(this);
    window->setWindowFlags(Qt::Window);
    window->setWindowModality(Qt::WindowModal);
    window->setWindowTitle(tr("Verify code"));
    window->setTitle(tr("Verify code"));
    window->setText(QString::number(code));
    if (Overmind *controller = overmind())
        controller->registerDialog(window);
    window->show();
}
