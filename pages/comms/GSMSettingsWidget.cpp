/*
 * A settings page that shows one GSMSettings record in form widgets (the module switches, the
 * balance threshold and two SIM card groups), copies the edits back into the record and stores it.
 * setSettings binds the record, and each settingsUpdated redraws the page. connected() opens the
 * page after a login and hooks the Protocol status signals that drive the PIN buttons;
 * disconnected() greys the page again. Save is allowed only while no PIN or APN the user typed is
 * refused, and over-long texts stop a save before anything is written. PINs a card took through
 * SimPinDialog are held per card and written through an AutoWrite, which may wait while the
 * settings lock holds.
 */
#include "pages/comms/GSMSettingsWidget.h"

#include "app/AutoWrite.h"
#include "app/EditRights.h"
#include "app/ExactExpression.h"
#include "app/Logger.h"
#include "app/MessageBoxU.h"
#include "app/Overmind.h"
#include "app/ShownTextValidator.h"
#include "app/WriteGate.h"
#include "link/Protocol.h"
#include "pages/comms/HintLabel.h"
#include "pages/comms/SimAPNValidator.h"
#include "pages/comms/SimPinDialog.h"

#include <QCheckBox>
#include <QDebug>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>

#include <cstring>
#include <utility>

namespace {
// Upper bound on the number of characters in the username and password patterns; whether the text
// fits its field in bytes is checked separately by GSMSettings::fits.
constexpr int TextLimit = 50;
// Used only for an APN edit whose text the APN validator accepts; RefusedStyle marks both a
// refused APN and a text that does not fit its field.
const QString AcceptedStyle =
    QStringLiteral("QLineEdit { background-color: #ffffff; border: 1px solid green; }");
const QString RefusedStyle =
    QStringLiteral("QLineEdit { background-color: #ffcccc; border: 1px solid red; }");

// May return null, as the helpers below allow; with no controller the page counts as neither
// editable nor viewing.
Overmind *overmind()
{
    return Overmind::instance();
}

bool canEdit()
{
    return overmind() && overmind()->canEdit();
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

QLineEdit *lineEdit(QWidget *parent, const QString &name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

// The format's %1 gets the one-based card number, so simName("leSim%1PIN", 0) gives "leSim1PIN".
QString simName(const char *format, int sim)
{
    return QString::fromLatin1(format).arg(sim + 1);
}

// Card 0 gets no suffix and card 1 gets "2", which gives "gbAdvanced" and "gbAdvanced2".
QString simSuffix(int sim)
{
    return sim == 0 ? QString() : QStringLiteral("2");
}
} // namespace

// setupUi must run before the connects below, because they read m_sims, m_save and m_reset, which
// it creates.
GSMSettingsWidget::GSMSettingsWidget(QWidget *parent) : BaseSettingsWidget(parent)
{
    // The field layout gives the record binding its byte ranges, such as the PIN range that
    // writeHeldPins hands to takeHeld.
    recordBinding().setFields(GSMSettings::recordFields());
    setupUi();
    setAccessibleNames();
    // The dialog has no parent, so the destructor deletes it.
    m_pinDialog = new SimPinDialog();
    connect(m_pinDialog, &SimPinDialog::saveNewPinCode, this, &GSMSettingsWidget::saveNewPinCode);
    // The card took its new PIN whatever the lock: the block follows once the lock ends within
    // the session. Each PIN a card takes is written, so no refusal ends the road: no link.
    m_pinWrite = new AutoWrite(QStringLiteral("SIM card PIN into the GSM settings"),
                               _MenuConfigWriteGSM, AutoWrite::AnyId, this);
    m_pinWrite->holdWhileLocked();
    // Each due signal runs writeHeldPins again, which writes whatever PINs are still held.
    connect(m_pinWrite, &AutoWrite::due, this, &GSMSettingsWidget::writeHeldPins);
    // Whatever ends the wait, an unplug or the login after a session the device ended.
    connect(m_pinWrite, &AutoWrite::dropped, this, &GSMSettingsWidget::dropHeldPins);
    // One pass per card; each lambda captures its own edit pointer or card index, so the same
    // slots serve both cards.
    for (int sim = 0; sim < 2; ++sim) {
        SimControls &controls = m_sims[sim];
        // PIN edits only re-judge Save; no colour is set on them.
        connect(controls.pin, &QLineEdit::textChanged, this, &GSMSettingsWidget::pinRule);
        QLineEdit *apn = controls.apn;
        // The APN is coloured and Save is re-judged, while the password gets only a fit mark;
        // username and USSD edits have no textChanged handler here.
        connect(apn, &QLineEdit::textChanged, this, [this, apn] { apnRule(apn); });
        QLineEdit *password = controls.password;
        connect(password, &QLineEdit::textChanged, this,
                [this, password] { markFit(password, GSMSettings::Password); });
        connect(controls.togglePin, &QPushButton::clicked, this,
                [this, sim] { onToggleClicked(sim); });
        connect(controls.changePin, &QPushButton::clicked, this,
                [this, sim] { changeSimPin(sim); });
    }
    connect(m_reset, &QPushButton::clicked, this, &GSMSettingsWidget::settingsReset);
    connect(m_save, &QPushButton::clicked, this, &GSMSettingsWidget::onSaveClicked);
    // Both the GSM box and the reserve box re-run onEnableToggled, which ignores the state
    // argument and reads both boxes itself.
    connect(m_enableGsm, &QCheckBox::stateChanged, this, &GSMSettingsWidget::onEnableToggled);
    connect(m_enableReserve, &QCheckBox::stateChanged, this, &GSMSettingsWidget::onEnableToggled);
    if (Overmind *controller = overmind()) {
        // The card's question belongs to its session: a PIN sent after it ended would use up
        // one of another card's tries.
        controller->registerDialog(m_pinDialog);
        connect(controller, &Overmind::loginSuccessful, this, &GSMSettingsWidget::connected);
        connect(controller, &Overmind::disconnected, this, &GSMSettingsWidget::disconnected);
    }
    // The page stays grey until connected() runs on a successful login.
    setEnabled(false);
    setFocusWidget(m_enableGsm);
}

GSMSettingsWidget::~GSMSettingsWidget()
{
    delete m_pinDialog;
}

// Stacks the main group and the two card groups, then adds a row with Save and Reset, then sets
// the tab order.
void GSMSettingsWidget::setupUi()
{
    setObjectName(QStringLiteral("GSMSettingsWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(1000, 600);
    setMouseTracking(true);
    auto *grid = new QGridLayout(this);
    // One above the other: side by side they need more width than a laptop's window gives.
    grid->addWidget(makeMainGroup(), 0, 0);
    grid->addWidget(makeSimGroup(0), 1, 0);
    grid->addWidget(makeSimGroup(1), 2, 0);
    auto *buttons = new QHBoxLayout();
    m_save = new QPushButton(QIcon(QStringLiteral(":/images/save2D.png")), tr("Save"), this);
    m_save->setObjectName(QStringLiteral("pbSave"));
    EditRights::markChanging(m_save);
    m_save->setMinimumSize(200, 30);
    m_reset =
        new QPushButton(QIcon(QStringLiteral(":/images/reset.png")), tr("Reset to default"), this);
    m_reset->setObjectName(QStringLiteral("pbReset"));
    EditRights::markChanging(m_reset);
    m_reset->setMinimumSize(200, 30);
    buttons->addWidget(m_save);
    buttons->addWidget(m_reset);
    buttons->addStretch();
    grid->addLayout(buttons, 3, 0);

    // Tab order runs down the main switches, then card 1, then card 2, then the buttons; its 22
    // widgets give 21 setTabOrder calls.
    QWidget *order[] = {m_enableGsm,
                        m_enableGprs,
                        m_enableReserve,
                        m_redirectUssd,
                        m_threshold,
                        m_transmit,
                        m_sims[0].togglePin,
                        m_sims[0].pin,
                        m_sims[0].changePin,
                        m_sims[0].ussd,
                        m_sims[0].apn,
                        m_sims[0].username,
                        m_sims[0].password,
                        m_sims[1].togglePin,
                        m_sims[1].pin,
                        m_sims[1].changePin,
                        m_sims[1].ussd,
                        m_sims[1].apn,
                        m_sims[1].username,
                        m_sims[1].password,
                        m_save,
                        m_reset};
    // Starting at 1 pairs each widget with the one before it.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

QWidget *GSMSettingsWidget::makeMainGroup()
{
    // A plain widget, so onEnableToggled can walk its children and grey all of them except the GSM
    // box.
    m_mainGroup = new QWidget(this);
    m_mainGroup->setObjectName(QStringLiteral("gbMainSettings"));
    m_mainGroup->setMaximumWidth(450);
    auto *grid = new QGridLayout(m_mainGroup);
    grid->setVerticalSpacing(15);
    // Each check row puts the caption in column 0, the box in column 2 and the hint in column 3,
    // then returns the box for the member it is assigned to.
    const auto checkRow = [this, grid](int row, const char *name, const char *labelName,
                                       const QString &caption, const char *hintName,
                                       const QString &hint) {
        grid->addWidget(captionLabel(m_mainGroup, labelName, caption), row, 0);
        auto *box = new QCheckBox(m_mainGroup);
        box->setObjectName(QLatin1String(name));
        grid->addWidget(box, row, 2);
        grid->addWidget(makeHintLabel(m_mainGroup, QLatin1String(hintName), hint), row, 3);
        return box;
    };
    m_enableGsm = checkRow(0, "cbEnableGSM", "lblEnableGSM", tr("Enable GSM"), "lblEnableGSMHint",
                           hintText(QStringLiteral("Включить модуль GSM"),
                                    QStringLiteral("Включает или выключает модуль GSM.")));
    m_enableGprs = checkRow(
        1, "cbEnableGPRS", "lblEnableGPRS", tr("Enable GPRS"), "lblEnableGPRSHint",
        hintText(QStringLiteral("Использовать GPRS"),
                 QStringLiteral("Передача данных через GPRS, 3G, 4G и другие доступные сети.")));
    m_enableReserve = checkRow(
        2, "cbEnableReserve", "lblEnableReserve", tr("Enable reserve SIM-card"),
        "lblEnableReserveHint",
        hintText(QStringLiteral("Использовать слот второй SIM-карты (слот SIM2)"),
                 QStringLiteral("При неполадках с SIM-картой в слоте SIM1 прибор переходит на "
                                "карту в слоте SIM2 и обратно. Если выключено, используется "
                                "только слот SIM1.")));
    m_redirectUssd = checkRow(
        3, "cbRedirectUssd", "lblRedirectUssd", tr("Redirect USSD"), "lblRedirectUssdHint",
        hintText(QStringLiteral("Включить USSD для управляющих SMS"),
                 QStringLiteral("USSD-запросы можно отправлять SMS-командой; результат приходит "
                                "на номер пользователя, отправившего команду.")));
    grid->addWidget(captionLabel(m_mainGroup, "lblBalanceNotificationThreshold",
                                 tr("Balance notification threshold")),
                    8, 0);
    m_threshold = new QSpinBox(m_mainGroup);
    m_threshold->setObjectName(QStringLiteral("sbBalanceNotificationThreshold"));
    // The range equals that of qint16, so the cast in applyControls keeps the value unchanged.
    m_threshold->setRange(-32768, 32767);
    grid->addWidget(m_threshold, 8, 1, 1, 2);
    grid->addWidget(makeHintLabel(m_mainGroup,
                                  QStringLiteral("lblBalanceNotificationThresholdHint"),
                                  hintText(QStringLiteral("Порог снижения баланса"),
                                           QStringLiteral("Баланс счёта SIM-карты, при котором "
                                                          "прибор отправляет уведомление."),
                                           QString())),
                    8, 3);
    m_transmit = checkRow(
        9, "cbTransmit", "lblEnableTransmit", tr("Enable Transmit"), "lblEnableTransmitHint",
        hintText(QStringLiteral("Разрешить трансляцию событий"),
                 QStringLiteral("Если снять отметку, события не передаются по GSM: систему можно "
                                "настраивать и проверять без расходов на связь.")));
    // The expanding spacer below the last row keeps the rows packed at the top.
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 10, 0);
    return m_mainGroup;
}

QGroupBox *GSMSettingsWidget::makeSimGroup(int sim)
{
    // The controls are kept in m_sims[sim], where fieldEdit and the status slots look them up by
    // card.
    SimControls &controls = m_sims[sim];
    auto *group = new QGroupBox(tr("SIM %1").arg(sim + 1), this);
    group->setObjectName(simName("gbSim%1", sim));
    controls.group = group;
    auto *grid = new QGridLayout(group);
    // Names each hint label from its format and the card, as in "lblSim2APNHint".
    const auto hint = [group, sim](const char *format, const QString &heading,
                                   const QString &body) {
        return makeHintLabel(group, simName(format, sim), hintText(heading, body));
    };
    controls.togglePin = new QPushButton(tr("Disable PIN"), group);
    controls.togglePin->setObjectName(simName("pbSim%1TogglePIN", sim));
    EditRights::markChanging(controls.togglePin);
    grid->addWidget(controls.togglePin, 0, 1);
    grid->addWidget(hint("lblSim%1TogglePINHint",
                         QStringLiteral("Включение/выключение защиты PIN кодом"),
                         QStringLiteral("Кнопка передаёт настройку самой SIM-карте; после этого "
                                        "карта запрашивает PIN и в любом телефоне.")),
                    0, 2);
    grid->addWidget(captionLabel(group, "lblPIN", tr("PIN")), 1, 0);
    controls.pin = lineEdit(group, simName("leSim%1PIN", sim));
    grid->addWidget(controls.pin, 1, 1);
    grid->addWidget(hint("lblSim%1PINHint", QStringLiteral("PIN код"),
                         QStringLiteral("Введите PIN, уже установленный на этой SIM-карте. "
                                        "Чтобы изменить PIN карты, нажмите кнопку изменения.")),
                    1, 2);
    controls.changePin = new QPushButton(tr("Change..."), group);
    controls.changePin->setObjectName(simName("pbSim%1ChangePIN", sim));
    EditRights::markChanging(controls.changePin);
    grid->addWidget(controls.changePin, 1, 3);
    grid->addWidget(hint("lblSim%1ChangePINHint", QStringLiteral("Изменение PIN-кода"),
                         QStringLiteral("PIN можно изменить только после включения защиты "
                                        "PIN-кодом.")),
                    1, 4);
    grid->addWidget(captionLabel(group, "lblUSSD", tr("USSD for balance check")), 2, 0);
    controls.ussd = lineEdit(group, simName("leSim%1USSD", sim));
    // isUserEdit compares the shown text with the device's text cut to this length. A longer
    // device code is shown as its first 31 characters and is still not counted as a user edit; the
    // other edits keep QLineEdit's default limit.
    controls.ussd->setMaxLength(31);
    grid->addWidget(controls.ussd, 2, 1);
    grid->addWidget(hint("lblSim%1USSDHint", QStringLiteral("Код USSD для запроса баланса"),
                         QStringLiteral("Используется, когда прибор запрашивает баланс сам или "
                                        "по SMS-команде, например *100#, *102#, *105#, в "
                                        "зависимости от оператора.")),
                    2, 2);

    // Nested inside the card's group, so it is greyed together with the card.
    controls.advanced = new QGroupBox(tr("Advanced settings"), group);
    controls.advanced->setObjectName(QStringLiteral("gbAdvanced") + simSuffix(sim));
    auto *advanced = new QGridLayout(controls.advanced);
    const QString notNeeded = QStringLiteral("Обычно настройка не требуется. ");
    // Three advanced rows; the edits array below is parallel to this table, so row i's new edit is
    // stored into the matching member.
    const struct
    {
        const char *label;
        QString caption;
        const char *edit;
        const char *hint;
        QString heading;
        QString body;
    } rows[] = {
        {"lblAPN", tr("APN"), "leSim%1APN", "lblSim%1APNHint",
         QStringLiteral("Адрес точки доступа"),
         notNeeded + QStringLiteral("Заполните при неполадках или по требованию оператора.")},
        {"lblUsername", tr("Username"), "leSim%1Username", "lblSim%1UsernameHint",
         QStringLiteral("Имя пользователя"),
         notNeeded + QStringLiteral("Некоторым операторам оно нужно для GPRS.")},
        {"lblPassword", tr("Password"), "leSim%1Password", "lblSim%1PasswordHint",
         QStringLiteral("Пароль пользователя"),
         notNeeded + QStringLiteral("Некоторым операторам он нужен для GPRS.")},
    };
    // Pointers to the members, so the loop can store each new edit into apn, username or password.
    QLineEdit **edits[] = {&controls.apn, &controls.username, &controls.password};
    for (int row = 0; row < 3; ++row) {
        advanced->addWidget(captionLabel(controls.advanced, rows[row].label, rows[row].caption),
                            row, 0);
        *edits[row] = lineEdit(controls.advanced, simName(rows[row].edit, sim));
        advanced->addWidget(*edits[row], row, 1);
        advanced->addWidget(makeHintLabel(controls.advanced, simName(rows[row].hint, sim),
                                          hintText(rows[row].heading, rows[row].body)),
                            row, 2);
    }
    grid->addWidget(controls.advanced, 3, 0, 1, 5);
    // Runs after every edit of the card exists, since each validator is parented to its edit and
    // is deleted with it.
    setupValidators(controls);
    return group;
}

void GSMSettingsWidget::setupValidators(SimControls &controls)
{
    const auto pattern = [](const QString &text, QObject *parent) {
        return new QRegularExpressionValidator(exactExpression(text), parent);
    };
    // Four to eight digits; isRefused checks only the lower bound, on the length.
    ShownTextValidator::attach(controls.pin, pattern(QStringLiteral("[0-9]{4,8}"), controls.pin));
    ShownTextValidator::attach(controls.apn, new SimAPNValidator(controls.apn));
    // The %1 becomes 50, so the username may hold 0 to 50 ASCII letters and digits.
    ShownTextValidator::attach(
        controls.username,
        pattern(QStringLiteral("^[0-9a-zA-Z]{0,%1}$").arg(TextLimit), controls.username));
    // The set includes "№", which takes three bytes in UTF-8, so a 50-character password can pass
    // this pattern and still not fit; markFit and overLongFields catch that case.
    ShownTextValidator::attach(
        controls.password,
        pattern(QStringLiteral("^[a-zA-Z0-9№_~!@#\\$%\\^&\\*\\-\\+=\\|\\(\\)\\{\\}\\[\\]:;<>\\,"
                               "\\.\\?]{0,%1}$")
                    .arg(TextLimit),
                controls.password));
    ShownTextValidator::attach(
        controls.ussd,
        pattern(QStringLiteral("^[#*]{1,2}[0-9]{2,4}([*]{1,2}#$)|[#*]{1,2}[0-9]{2,4}(([#*]{1,2}"
                               "[0-9]{1,12}){1,}#$)"),
                controls.ussd));
}

// Every direct child gets the prefix, "Btn" and its object name without the first two characters;
// "pbSave" gives "GSMsettingsBtnSave". Inside each "gb" child, nameFor chooses the kind word by
// the two-letter prefix, so "leSim1PIN" gives "GSMsettingsLineSim1PIN". A name with any other
// prefix keeps its old accessible name.
void GSMSettingsWidget::setAccessibleNames()
{
    const QString prefix = QStringLiteral("GSMsettings");
    const auto nameFor = [&prefix](const QString &name) {
        const QString rest = name.mid(2);
        if (name.startsWith(QLatin1String("rb")))
            return prefix + QStringLiteral("Radio") + rest;
        if (name.startsWith(QLatin1String("pb")))
            return prefix + QStringLiteral("Btn") + rest;
        if (name.startsWith(QLatin1String("sb")))
            return prefix + QStringLiteral("Spin") + rest;
        if (name.startsWith(QLatin1String("le")))
            return prefix + QStringLiteral("Line") + rest;
        if (name.startsWith(QLatin1String("cb")) || name.startsWith(QLatin1String("lb")))
            return prefix + rest;
        return QString();
    };
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        child->setAccessibleName(prefix + QStringLiteral("Btn") + child->objectName().mid(2));
        if (!child->objectName().startsWith(QLatin1String("gb")))
            continue;
        // findChildren searches recursively, so the edits inside each card's nested advanced group
        // are named too.
        for (QWidget *inner : child->findChildren<QWidget *>()) {
            const QString name = nameFor(inner->objectName());
            if (!name.isEmpty())
                inner->setAccessibleName(name);
        }
    }
}

void GSMSettingsWidget::setSettings(GSMSettings *settings)
{
    logDebug(this, QStringLiteral("Settings binded"));
    // Drops every connection from the old record to this page, so its signals no longer redraw the
    // page.
    if (m_settings)
        disconnect(m_settings, nullptr, this, nullptr);
    m_settings = settings;
    // A null record leaves the page unbound; the slots that read m_settings return early or treat
    // the page as unchanged.
    if (!settings)
        return;
    // The redraw is passed to showFollowingUser, and the Save rule is judged right after.
    connect(settings, &GSMSettings::settingsUpdated, this, [this] {
        showFollowingUser([this] { settingsUpdated(); });
        updateSaveRule();
    });
    connect(settings, &GSMSettings::simPinStatusUpdated, this,
            &GSMSettingsWidget::simPinStatusUpdated);
}

GSMSettings *GSMSettingsWidget::settings() const
{
    return m_settings;
}

namespace {
// Builds a fresh validator on each call. The text is copied because validate takes a non-const
// reference, and the position is only a required argument.
bool isAcceptableApn(const QLineEdit *edit)
{
    SimAPNValidator validator;
    QString text = edit->text();
    int position = 0;
    return validator.validate(text, position) == QValidator::Acceptable;
}
} // namespace

// The text is ignored; updateSaveRule judges the PIN and APN of both cards again.
void GSMSettingsWidget::pinRule(const QString &)
{
    updateSaveRule();
}

void GSMSettingsWidget::apnRule(QLineEdit *edit)
{
    edit->setStyleSheet(isAcceptableApn(edit) ? AcceptedStyle : RefusedStyle);
    updateSaveRule();
}

// The text the edit shows is the user's when it differs from what the edit shows for the
// device's text (cut at its length): the record the page keeps is the device's, whatever the
// page shows over it.
bool GSMSettingsWidget::isUserEdit(int sim, GSMSettings::SimField field) const
{
    const QLineEdit *edit = fieldEdit(sim, field);
    // Without a bound record nothing counts as a user edit, so nothing can be refused or reported
    // as too long.
    return m_settings && edit->text() != m_settings->simText(sim, field).left(edit->maxLength());
}

// A PIN or APN the user typed that the page cannot save.
bool GSMSettingsWidget::isRefused(int sim, GSMSettings::SimField field) const
{
    if (!isUserEdit(sim, field))
        return false;
    const SimControls &controls = m_sims[sim];
    // A PIN is refused only when it is shorter than four characters; for example, a typed empty
    // PIN over a device PIN is refused.
    if (field == GSMSettings::Pin)
        return controls.pin->text().size() < 4;
    // Any field other than PIN and APN is never refused here; over-long texts are stopped in
    // onSaveClicked instead.
    return field == GSMSettings::Apn && !isAcceptableApn(controls.apn);
}

// Only what the user typed is judged: a PIN or APN shown as the device holds it (an empty
// PIN after a reset to defaults, an APN the checker would refuse) never locks the page.
void GSMSettingsWidget::updateSaveRule()
{
    // While a newer record is shown the page's record is not the device's: judged after.
    if (recordBinding().isShowing())
        return;
    bool valid = true;
    // Both cards are checked, and the && stops at the first refused PIN or APN.
    for (int sim = 0; sim < 2; ++sim)
        valid = valid && !isRefused(sim, GSMSettings::Pin) && !isRefused(sim, GSMSettings::Apn);
    // In viewing mode Save writes into the file, so it also needs the file to keep a GSM section.
    m_save->setEnabled(valid && (!isViewing() || mayStore(QStringLiteral("GSM"))));
}

// A text may pass its pattern and still not fit its field (a "№" takes three bytes).
void GSMSettingsWidget::markFit(QLineEdit *edit, GSMSettings::SimField field)
{
    // An empty style sheet restores the default look rather than AcceptedStyle, so only the APN
    // edits are shown green.
    edit->setStyleSheet(GSMSettings::fits(field, edit->text()) ? QString() : RefusedStyle);
}

// Maps a card's field to its edit; Pin, and any value outside the enum, falls through to the PIN
// edit.
QLineEdit *GSMSettingsWidget::fieldEdit(int sim, GSMSettings::SimField field) const
{
    const SimControls &controls = m_sims[sim];
    switch (field) {
    case GSMSettings::Apn:
        return controls.apn;
    case GSMSettings::Username:
        return controls.username;
    case GSMSettings::Password:
        return controls.password;
    case GSMSettings::UssdRequest:
        return controls.ussd;
    case GSMSettings::Pin:
        break;
    }
    return controls.pin;
}

// Lists each text the user edited that does not fit its field, card 1 first and the fields in the
// order of the table, each entry giving the byte limit from maxBytes.
QStringList GSMSettingsWidget::overLongFields() const
{
    QStringList fields;
    const struct
    {
        GSMSettings::SimField field;
        QString caption;
    } checked[] = {{GSMSettings::Apn, tr("APN")},
                   {GSMSettings::Password, tr("Password")},
                   {GSMSettings::Pin, tr("PIN")},
                   {GSMSettings::Username, tr("Username")},
                   {GSMSettings::UssdRequest, tr("USSD for balance check")}};
    // A text the user did not edit goes back as the device holds it, whatever its length.
    for (int sim = 0; sim < 2; ++sim)
        for (const auto &entry : checked)
            if (isUserEdit(sim, entry.field) &&
                !GSMSettings::fits(entry.field, fieldEdit(sim, entry.field)->text()))
                fields << tr("SIM %1: %2 (at most %3 bytes)")
                              .arg(sim + 1)
                              .arg(entry.caption)
                              .arg(GSMSettings::maxBytes(entry.field));
    return fields;
}

void GSMSettingsWidget::onEnableToggled()
{
    // Every widget in the main group except the GSM box follows that box and the edit rights.
    const bool on = m_enableGsm->isChecked() && canEdit();
    for (QWidget *child : m_mainGroup->findChildren<QWidget *>())
        if (child != m_enableGsm)
            child->setEnabled(on);
    m_sims[0].group->setEnabled(on);
    // Card 2 also needs the reserve box: with GSM on and reserve off, card 1's group is enabled
    // and card 2's is grey.
    m_sims[1].group->setEnabled(on && m_enableReserve->isChecked());
}

void GSMSettingsWidget::updateWidget()
{
    settingsUpdated();
}

// Fills every control from the record, then runs onEnableToggled, which setChecked triggers only
// when a box's state changes. It then remembers the shown record and judges Save against it.
void GSMSettingsWidget::settingsUpdated()
{
    if (!m_settings)
        return;
    const GSMSettings &object = *m_settings;
    m_enableGsm->setChecked(object.gsmEnabled());
    m_enableGprs->setChecked(object.gprsEnabled());
    m_enableReserve->setChecked(object.reserveSim());
    m_redirectUssd->setChecked(object.ussdEnabled());
    for (int sim = 0; sim < 2; ++sim)
        for (GSMSettings::SimField field :
             {GSMSettings::Apn, GSMSettings::Password, GSMSettings::Pin, GSMSettings::Username,
              GSMSettings::UssdRequest})
            fieldEdit(sim, field)->setText(object.simText(sim, field));
    m_transmit->setChecked(object.transmitEnabled());
    m_threshold->setValue(object.balanceThreshold());
    onEnableToggled();
    rememberShownRecord();
    updateSaveRule();
}

void GSMSettingsWidget::connected()
{
    // The page is enabled first; the PIN buttons and the edit rights are then set over it.
    setEnabled(true);
    // A new session or file: what the cards told before was of another session's cards. The
    // PIN buttons wait for this session's module status to tell which card is in use; a viewed
    // file has none.
    for (SimControls &controls : m_sims) {
        controls.togglePin->setEnabled(false);
        controls.changePin->setEnabled(false);
    }
    // Resets both labels to "Disable PIN" until a status says otherwise.
    for (int sim = 0; sim < 2; ++sim)
        showPinProtection(sim, false);
    // In viewing mode Save stores into the file: only while the file keeps the section.
    const bool edit = canEdit() && (!isViewing() || mayStore(QStringLiteral("GSM")));
    m_mainGroup->setEnabled(edit);
    // Only with the reserve SIM on are both card groups set here; otherwise they keep the state
    // onEnableToggled last gave them.
    if (m_settings && m_settings->reserveSim()) {
        m_sims[0].group->setEnabled(edit);
        m_sims[1].group->setEnabled(edit);
    }
    m_save->setEnabled(edit);
    // Reset is never offered while a file is being viewed.
    m_reset->setEnabled(edit && !isViewing());
    // UniqueConnection keeps repeated logins from connecting the same slot twice.
    connectStatusSignals();
}

void GSMSettingsWidget::connectStatusSignals()
{
    Overmind *controller = overmind();
    Protocol *link = controller ? controller->protocol() : nullptr;
    // Without a protocol nothing is connected, and the next login tries again.
    if (!link)
        return;
    connect(link, &Protocol::gsmStatus, this, &GSMSettingsWidget::gsmStatusUpdated,
            Qt::UniqueConnection);
    connect(link, &Protocol::gsmStatusOld, this, &GSMSettingsWidget::gsmStatusOldUpdated,
            Qt::UniqueConnection);
    connect(link, &Protocol::simControlRefused, this, &GSMSettingsWidget::onSimControlRefused,
            Qt::UniqueConnection);
}

// The PIN dialog has closed on its send: the refusal is told here.
void GSMSettingsWidget::onSimControlRefused(quint16 code)
{
    // The dialog always learns whether the request went unsent, before any message box appears.
    m_pinDialog->requestRefused(Protocol::isRefusedUnsent(code));
    if (Protocol::isKeptBack(code))
        return; // the box of the rights or the settings lock says it
    MessageBoxU::warning(tr("The device refused the SIM card request.\n%1")
                             .arg(Protocol::firmwareUpdateErrorString(code)),
                         MessageBoxU::tr("Error"));
}

void GSMSettingsWidget::disconnected()
{
    // Greyed first; the pending PINs are then dropped from the dialog, with one warning for each
    // card that was still waiting.
    setEnabled(false);
    // Whatever the card answers now is not heard: the stored PIN stays, while the card may
    // hold the new one.
    for (const int card : m_pinDialog->dropPendingPins())
        MessageBoxU::warning(tr("The session ended before SIM card %1 answered its new PIN: the "
                                "GSM settings keep the old one. If the card took the new PIN, "
                                "enter it on the GSM page and save it.")
                                 .arg(card + 1),
                             tr("SIM card"));
}

void GSMSettingsWidget::save()
{
    if (!m_settings)
        return;
    // store runs inside applyUserChanges; without a bound record nothing happens.
    applyUserChanges([this] { return m_settings->store(); });
}

// Copies every control into the record. setSimText leaves a field unchanged when its text does not
// fit, which is why onSaveClicked checks the lengths first.
void GSMSettingsWidget::applyControls()
{
    GSMSettings &object = *m_settings;
    object.setGsmEnabled(m_enableGsm->isChecked());
    object.setGprsEnabled(m_enableGprs->isChecked());
    object.setReserveSim(m_enableReserve->isChecked());
    object.setUssdEnabled(m_redirectUssd->isChecked());
    for (int sim = 0; sim < 2; ++sim)
        for (GSMSettings::SimField field :
             {GSMSettings::Apn, GSMSettings::Password, GSMSettings::Pin, GSMSettings::Username,
              GSMSettings::UssdRequest})
            object.setSimText(sim, field, fieldEdit(sim, field)->text());
    object.setTransmitEnabled(m_transmit->isChecked());
    object.setBalanceThreshold(qint16(m_threshold->value()));
}

QByteArray GSMSettingsWidget::recordBytes() const
{
    // An unbound page yields an empty array, and setRecordBytes then changes nothing.
    return m_settings ? ShownRecord::bytesOf(m_settings->data()) : QByteArray();
}

void GSMSettingsWidget::setRecordBytes(const QByteArray &bytes)
{
    if (m_settings)
        ShownRecord::copyInto(m_settings->data(), bytes);
}

void GSMSettingsWidget::onSaveClicked()
{
    // Saving a text that does not fit would drop it while reporting success.
    const QStringList overLong = overLongFields();
    if (!overLong.isEmpty()) {
        // Both password edits are re-marked, so the one that does not fit turns red even without
        // further typing.
        for (int sim = 0; sim < 2; ++sim)
            markFit(m_sims[sim].password, GSMSettings::Password);
        MessageBoxU::warning(tr("These texts are too long and nothing was saved:\n%1")
                                 .arg(overLong.join(QLatin1Char('\n'))),
                             tr("Warning"));
        return;
    }
    save();
}

void GSMSettingsWidget::saveSettings()
{
    // The button's own state: the settings locked grey it with the page, and the save then
    // says why it writes nothing.
    if (m_save->isEnabledTo(this)) {
        onSaveClicked();
        return;
    }
    // With Save refused, only a card 1 PIN shorter than four characters gets a message; any other
    // refusal returns silently.
    if (m_sims[0].pin->text().size() < 4)
        MessageBoxU::exec(this, QMessageBox::Warning, tr("Unable to save PIN with invalid value"),
                          tr("Settings was changed"), QMessageBox::Ok);
}

bool GSMSettingsWidget::hasChanges()
{
    return m_settings && controlsChanged();
}

// Leaving is refused only for a value the user entered and the page cannot save.
bool GSMSettingsWidget::isLocked()
{
    // Changes alone do not lock the page; they lock it only together with a greyed Save.
    return hasChanges() && !m_save->isEnabled();
}

// Names the field Save cannot take, the PIN before the APN.
QString GSMSettingsWidget::lockedReason()
{
    // Names the first card with a refused PIN; otherwise the cause is taken to be the APN.
    for (int sim = 0; sim < 2; ++sim)
        if (isRefused(sim, GSMSettings::Pin))
            return tr("Invalid settings, please enter a PIN of 4 to 8 digits for SIM card %1")
                .arg(sim + 1);
    return tr("Invalid settings, please enter the correct APN");
}

void GSMSettingsWidget::settingsReset()
{
    // The record is reset only after the user confirms and while one is bound.
    if (confirmReset() && m_settings)
        m_settings->resetToDefaults();
}

// The press does what the button says.
void GSMSettingsWidget::onToggleClicked(int sim)
{
    // m_pinOff true means the label reads "Enable PIN", so the press sends SimEnablePin.
    togglePinCode(sim, m_pinOff[sim]);
}

// The older-format module status and the card's SIM control answers tell the state; until
// one does, the button offers to switch protection off, which locks no card.
void GSMSettingsWidget::showPinProtection(int sim, bool off)
{
    // m_pinOff holds the shown protection state per card and is read again when the button is
    // pressed.
    m_pinOff[sim] = off;
    m_sims[sim].togglePin->setText(off ? tr("Enable PIN") : tr("Disable PIN"));
}

void GSMSettingsWidget::togglePinCode(int sim, bool on)
{
    Overmind *controller = overmind();
    // Without a protocol the press does nothing and nothing is reported.
    if (controller && controller->protocol())
        controller->protocol()->sendSimControl(
            SimPinDialog::request(on ? SimEnablePin : SimDisablePin, sim));
}

void GSMSettingsWidget::changeSimPin(int sim)
{
    qDebug() << "changeSimPin s.event =" << 18;
    // Builds a zeroed status as if the device had sent it, with event 18 and the card index from
    // simIndex in data[0]. The dialog is shown only when showStatus returns true.
    s_SimcardStatus status;
    std::memset(&status, 0, sizeof(status));
    status.event = 18;
    status.data[0] = quint8(GSMSettings::simIndex(sim));
    if (m_pinDialog->showStatus(status))
        m_pinDialog->show();
}

void GSMSettingsWidget::saveNewPinCode(int sim, const QString &pin)
{
    // Without a record or the right to change the device, the new PIN is not stored anywhere.
    if (!m_settings || !EditRights::mayChangeDevice())
        return;
    const int card = GSMSettings::simIndex(sim);
    // A PIN the block holds already, as one the card asked for may be, needs no write.
    if (m_settings->simText(card, GSMSettings::Pin) == pin) {
        m_heldPins[card].clear();
        return;
    }
    // The PIN is held before writing, so a write the lock defers can pick it up on due. The box is
    // shown only when the write did not run and WriteGate gives a lock reason.
    m_heldPins[card] = pin;
    if (writeHeldPins() || WriteGate::settingsRefusal().isEmpty())
        return;
    MessageBoxU::information(tr("SIM card %1 took the new PIN. The settings are locked while a "
                                "partition is armed: the GSM settings take the new PIN once "
                                "every partition is disarmed.")
                                 .arg(card + 1),
                             tr("SIM card"));
}

// Every PIN a card took that the block does not keep yet, in one record; false while the
// settings lock holds them.
bool GSMSettingsWidget::writeHeldPins()
{
    // The counter rises on every attempt and is passed to claim. A refused claim returns before
    // any slot is emptied, so the held PINs wait for the next due signal.
    if (!m_settings || !m_pinWrite->claim(++m_pinWrites))
        return false;
    QList<int> taken;
    for (int card = 0; card < 2; ++card) {
        // Each slot is emptied as it is read. A PIN that setSimText refuses as too long is dropped
        // without a message.
        const QString pin = std::exchange(m_heldPins[card], QString());
        if (pin.isEmpty() || !m_settings->setSimText(card, GSMSettings::Pin, pin))
            continue;
        // The card keeps this PIN now: the edit shows it as the device's, no edit of the
        // user's, and other edits on the page stay the user's.
        const auto place = GSMSettings::fieldBytes(card, GSMSettings::Pin);
        // takeHeld marks the PIN's bytes as the device's, so the PIN edit does not count as a user
        // edit.
        recordBinding().takeHeld(place.first, place.second);
        taken << card;
    }
    // Returns true with nothing to store when no held PIN was taken, so saveNewPinCode shows no
    // lock message.
    if (taken.isEmpty())
        return true;
    updateSaveRule();
    // The card holds the new PIN whatever becomes of the write: a write that fails is told in
    // those words, not as any other refused save.
    const QPointer<GSMSettingsWidget> page(this);
    m_settings->storeTellingRefusal([page, taken](const WriteRefusal &refusal) {
        if (page)
            page->tellPinsNotKept(taken, refusal.deviceText);
    });
    return true;
}

void GSMSettingsWidget::tellPinsNotKept(const QList<int> &cards, const QString &reason)
{
    // One warning per card whose PIN the refused store carried, each with the device's text.
    for (const int card : cards)
        MessageBoxU::warning(tr("SIM card %1 holds the new PIN, while the GSM settings keep the "
                                "old one: saving the new PIN into them failed.\n%2\nEnter the "
                                "new PIN on the GSM page and save it.")
                                 .arg(card + 1)
                                 .arg(reason),
                             tr("SIM card"));
}

// The session ended under the lock: the block keeps the old PIN, which the user must know.
void GSMSettingsWidget::dropHeldPins()
{
    // Only cards with a held PIN get a warning; every slot ends empty.
    for (int card = 0; card < 2; ++card) {
        if (std::exchange(m_heldPins[card], QString()).isEmpty())
            continue;
        MessageBoxU::warning(tr("The session ended while the settings were locked: the GSM "
                                "settings keep the old PIN of SIM card %1, while the card holds "
                                "the new one. Enter the new PIN on the GSM page and save it.")
                                 .arg(card + 1),
                             tr("SIM card"));
    }
}

void GSMSettingsWidget::gsmStatusOldUpdated(const GSMStatusOld_t &status)
{
    // Bit 0x02 of byte 0 selects card 2 as the active one, and byte 1 equal to 1 is read as PIN
    // protection on. With bytes 0x03 and 1, card 2 gets an enabled toggle reading "Disable PIN"
    // and an enabled change button, while card 1's buttons go grey.
    const int active = (status.bytes[0] & 0x02) ? 1 : 0;
    const bool pinOn = status.bytes[1] == 1;
    SimControls &current = m_sims[active];
    SimControls &other = m_sims[1 - active];
    current.togglePin->setEnabled(true);
    other.togglePin->setEnabled(false);
    showPinProtection(active, !pinOn);
    current.changePin->setEnabled(pinOn);
    other.changePin->setEnabled(false);
}

// Byte 2 is compared with each card index; any value other than 0 or 1 greys the PIN buttons of
// both cards. The toggle labels are left as they are.
void GSMSettingsWidget::gsmStatusUpdated(const GSMStatus_t &status)
{
    const quint8 active = status.bytes[2];
    for (int sim = 0; sim < 2; ++sim) {
        const bool on = active == sim;
        m_sims[sim].togglePin->setEnabled(on);
        m_sims[sim].changePin->setEnabled(on);
    }
}

void GSMSettingsWidget::simPinStatusUpdated(const s_SimcardStatus &status)
{
    logWarning(this, QStringLiteral("Sim control status received. Type: %1 Retries: %2")
                         .arg(status.event)
                         .arg(status.data[1]));
    // data[0] selects the card through simIndex, and event 9 is the only value read as protection
    // on; data[1] is logged as the retry count.
    const int sim = GSMSettings::simIndex(status.data[0]);
    const bool pinOn = status.event == 9;
    showPinProtection(sim, !pinOn);
    // Every change button goes grey, then only this card's is enabled again, and only when
    // protection is on.
    m_sims[0].changePin->setEnabled(false);
    m_sims[1].changePin->setEnabled(false);
    m_sims[sim].changePin->setEnabled(pinOn);
    // The dialog gets the same status and decides by its return value whether to show itself.
    if (m_pinDialog->showStatus(status))
        m_pinDialog->show();
}
