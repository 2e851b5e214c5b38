/*
 * Edits, adds or shows one UserSettings record in its own application-modal window that deletes
 * itself on close. The constructor builds three groups of controls, attaches a validator and a
 * checker to each line edit and fills the controls from the user; outside add mode it binds the
 * shown record, so a record arriving from the device refreshes every field the user has not
 * changed. checkData reruns the checks on every change and sets Ok. onOkClicked refuses short
 * texts, a missing phone and stale checks, then, inside the user model's keepIfStored where there
 * is one, applies the record changes, sets the settings version and emits accepted; closing
 * without Ok emits cancelled.
 */
#include "pages/users/UserAddDialog.h"

#include "app/ClickCatcher.h"
#include "app/ComboBox.h"
#include "app/ContentAwareLineEdit.h"
#include "app/DeviceTexts.h"
#include "app/ExactExpression.h"
#include "app/FocusOutCatcher.h"
#include "app/MessageBoxU.h"
#include "app/Overmind.h"
#include "app/PasteCatcher.h"
#include "app/PhoneValidator.h"
#include "app/PopupCheckList.h"
#include "app/ShownTextValidator.h"
#include "app/SpaceCatcher.h"
#include "app/UserNameExpression.h"
#include "pages/users/UserModel.h"
#include "pages/users/UserSettings.h"
#include "pages/users/UsersWidget.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>

namespace {
// Bytes of UTF-8, not characters: a name of two-byte letters fits at most 47 of them.
constexpr int NameBytes = 95;
// The byte limit passwords are cut to when longer.
constexpr int PasswordBytes = 63;
// Logins and passwords of 1 to 3 characters are refused; 4 characters pass.
constexpr int MinimumLength = 4;
// With the field's maximum of 5 and the digits-only expression, an accepted SMS password has
// exactly five digits.
constexpr int SmsMinimumLength = 5;
// One bit per group in a 16-bit mask: group n is bit n-1.
constexpr int GroupCount = 16;
constexpr int VisibleRows = 20;

const QRegularExpression &loginExpression()
{
    // Lower-case letters and digits only, up to 63 characters; the empty login passes the
    // expression and is judged by checkLogin.
    static const QRegularExpression expression(
        exactExpression(QStringLiteral("^[0-9a-z]{0,%1}$").arg(63)));
    return expression;
}

const QRegularExpression &passwordExpression()
{
    // Letters of both cases, digits and the listed punctuation, up to 63 characters.
    static const QRegularExpression expression(exactExpression(
        QStringLiteral(
            "^[0-9a-zA-Z№_~!@#\\$%\\^&\\*\\+='\\|;:\\(\\)<>\\{\\}\\[\\]\\,\\.\\?\\-]{0,%1}$")
            .arg(63)));
    return expression;
}

const QRegularExpression &phoneExpression()
{
    // An optional leading plus and then 3 to 15 digits.
    static const QRegularExpression expression(
        exactExpression(QStringLiteral("^[+]?[0-9]{3,%1}$").arg(15)));
    return expression;
}

const QRegularExpression &smsExpression()
{
    // Up to five digits, so the field accepts each digit as it is typed.
    static const QRegularExpression expression(exactExpression(QStringLiteral("^[0-9]{0,5}$")));
    return expression;
}

// The password text the previous check saw, shared by every user dialog of the run.
QString &lastPasswordText()
{
    static QString text;
    return text;
}

// Set once the shared text has been seeded from a user's password; as a static it stays set for
// every later dialog of the run.
bool &lastPasswordTextSet()
{
    static bool set = false;
    return set;
}

// Counted as UTF-8 bytes: "é" counts 2, "e" counts 1.
int utf8Size(const QString &text)
{
    return text.toUtf8().size();
}

ContentAwareLineEdit *lineEdit(QWidget *parent, const char *objectName, const char *accessible)
{
    auto *edit = new ContentAwareLineEdit(parent);
    edit->setObjectName(QLatin1String(objectName));
    edit->setAccessibleName(QLatin1String(accessible));
    return edit;
}

// A text the user has changed stays as typed; any other shows what the record holds.
void showText(ContentAwareLineEdit *edit, const QString &text)
{
    if (!edit->isChanged())
        edit->setShownText(text);
}

QCheckBox *checkBox(const QString &text, QWidget *parent, const char *objectName,
                    const char *accessible)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(objectName));
    box->setAccessibleName(QLatin1String(accessible));
    return box;
}
} // namespace

// The order matters: the controls exist before anything uses them, and changes are connected only
// after the fill, so filling triggers no checkData; the single checkData at the end sets Ok and
// the warnings.
UserAddDialog::UserAddDialog(UserSettings *user, int mode, QWidget *parent)
    : BaseSettingsWidget(parent), user(user), mode(mode)
{
    Overmind *overmind = Overmind::instance();
    buildForm();
    setWindowFlags(windowFlags() | Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    activateWindow();
    // The dialog watches its own key presses for Return, Enter and Escape.
    installEventFilter(this);

    cbQuenor3->setChecked(user->isQuenor3());
    setModeTexts();
    // The admin numbered 0 cannot have his admin rights taken away here.
    if (user->isAdmin() && user->id() == 0)
        cbAdmin->setEnabled(false);

    // The groups box shows its checked groups as read-only text; a click on that text or Space on
    // the box opens the list.
    cbSMSControlGroups->lineEdit()->setReadOnly(true);
    PopupCheckList::attach(cbSMSControlGroups);
    auto *groupsClick = new ClickCatcher(cbSMSControlGroups);
    auto *groupsSpace = new SpaceCatcher(cbSMSControlGroups);
    cbSMSControlGroups->lineEdit()->installEventFilter(groupsClick);
    cbSMSControlGroups->installEventFilter(groupsSpace);
    connect(groupsClick, &ClickCatcher::clicked, cbSMSControlGroups, &QComboBox::showPopup);
    connect(groupsSpace, &SpaceCatcher::spaceCatched, cbSMSControlGroups, &QComboBox::showPopup);

    if (overmind)
        overmind->initPartitionsCheckCombo(cbPartitions);
    // A new user starts with no partition current and the "Not selected" text.
    if (mode == AddMode) {
        cbPartitions->setCurrentIndex(-1);
        cbPartitions->setEditText(tr("Not selected"));
    }

    auto *cancelFocus = new FocusOutCatcher(pbCancel);
    pbCancel->installEventFilter(cancelFocus);
    // Leaving Cancel, the last in the tab order, brings the focus back to the first enabled box.
    connect(cancelFocus, &FocusOutCatcher::focusOuted, this,
            [this] { (cbAdmin->isEnabled() ? cbAdmin : cbQuenor3)->setFocus(); });

    fillGroupCombos();

    connect(pbCancel, &QPushButton::clicked, this, &UserAddDialog::onCancelClicked);
    connect(pbOk, &QPushButton::clicked, this, &UserAddDialog::onOkClicked);
    // Entering a field shows its warning; leaving it reruns every check.
    for (ContentAwareLineEdit *edit : {leUsername, leLogin, lePassword, lePasswordRepeat,
                                       lePhoneNumber, leSMSPassword, leSMSPasswordRepeat}) {
        connect(edit, &ContentAwareLineEdit::focusIn, this, &UserAddDialog::updateWarningLine);
        connect(edit, &ContentAwareLineEdit::focusOut, this, &UserAddDialog::checkData);
    }

    // Typing into the stand-in of a stored password starts a new one.
    lePassword->installEventFilter(this);
    lePasswordRepeat->installEventFilter(this);

    auto *pasteCatcher = new PasteCatcher(leUsername);
    leUsername->installEventFilter(pasteCatcher);
    connect(pasteCatcher, &PasteCatcher::blocked, this, [this] {
        MessageBoxU::warning(tr("Input of illegal characters is blocked."), lblCaption->text());
    });

    installCheckers();
    // Checkers come first, as the fill checks the name and the login it shows.
    fillFromUser();
    // A user being edited keeps every bit the dialog cannot show or the user leaves alone.
    if (mode != AddMode) {
        // Only the fields UserSettings names are bound, so the other bits of the record stay as
        // the device sent them.
        recordBinding().setFields(UserSettings::recordFields());
        rememberShownRecord();
        connect(user, &UserSettings::recordArrived, this, &UserAddDialog::followArrivedRecord);
        // A new user is the opener's and goes only with the dialog.
        connect(user, &QObject::destroyed, this, &UserAddDialog::closeForDeletedUser);
    }
    connectChanges();
    checkData();
    setFocus();
}

UserAddDialog::~UserAddDialog()
{
    // The base destructor deletes the children, and a line edit losing its focus then still
    // signals this dialog, which is no longer one.
    disconnectChildren();
    // The phone validator was made without a parent, so no child deletion takes it.
    delete phoneValidator;
}

void UserAddDialog::disconnectChildren()
{
    // Every connection from a child to this dialog is cut, whichever signal it is.
    for (QObject *child : findChildren<QObject *>())
        disconnect(child, nullptr, this, nullptr);
}

// The user left the list while shown: nothing is left to edit, and the controls' signals
// (a focus leaving as the window hides) must not reach for the user any more.
void UserAddDialog::closeForDeletedUser()
{
    disconnectChildren();
    close();
}

void UserAddDialog::buildForm()
{
    setObjectName(QStringLiteral("UserAddDialog"));
    resize(800, 400);
    setWindowTitle(tr("Modify/add user"));
    lblCaption = new QLabel(tr("New user details:"), this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    QFont captionFont = lblCaption->font();
    captionFont.setPointSize(11);
    lblCaption->setFont(captionFont);

    buildCommonGroup();
    buildSmsGroup();
    buildOutputsGroup();

    lblWarning = new QLabel(tr("Ready"), this);
    lblWarning->setObjectName(QStringLiteral("lblWarning"));
    // A line high even while empty, and never lower than its font.
    lblWarning->setMinimumHeight(qMax(20, lblWarning->fontMetrics().height()));
    pbOk = new QPushButton(QIcon(QStringLiteral(":/images/Add.png")), tr("Add"), this);
    pbOk->setObjectName(QStringLiteral("pbOk"));
    pbOk->setAccessibleName(QStringLiteral("pbAdd"));
    pbOk->setMinimumSize(200, 30);
    pbOk->setDefault(true);
    pbCancel = new QPushButton(tr("Cancel"), this);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));
    pbCancel->setAccessibleName(QStringLiteral("pbCancel"));
    pbCancel->setMinimumSize(200, 30);
    // This window is no dialog: Return or Enter on the focused Cancel presses it, not the
    // window's Save.
    pbCancel->setAutoDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(pbOk);
    buttons->addWidget(pbCancel);
    auto *layout = new QGridLayout(this);
    layout->addWidget(lblCaption, 0, 0, 1, 2);
    layout->addWidget(gbCommonSettings, 1, 0, 2, 1);
    // At least 320 px, and never narrower than the group's captions need: a minimum set on
    // the group itself would let the window squeeze them.
    layout->setColumnMinimumWidth(0, 320);
    layout->addWidget(gbSMSControl, 1, 1);
    layout->addWidget(gbOutputs, 2, 1);
    layout->addWidget(lblWarning, 3, 0, 1, 2);
    layout->setRowStretch(4, 1);
    layout->addLayout(buttons, 5, 0, 1, 2);

    // Tab walks from the admin box through every control in this order to Cancel.
    QWidget *previous = cbAdmin;
    for (QWidget *next : QList<QWidget *>{
             cbQuenor3, leUsername, leLogin, lePassword, lePasswordRepeat, lePhoneNumber,
             cbOperatorMessageRedirect, cbAllowExtraNotifications, cbCanTakeOn, cbCanTakeOff,
             cbAllowRemoteControl, cbPartitions, leSMSPassword, leSMSPasswordRepeat,
             cbSMSControlGroups, cbCallControlGroup, pbOk, pbCancel}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

void UserAddDialog::buildCommonGroup()
{
    gbCommonSettings = new QGroupBox(tr("Common settings"), this);
    gbCommonSettings->setObjectName(QStringLiteral("gbCommonSettings"));
    cbAdmin = checkBox(tr("Admin"), gbCommonSettings, "cbAdmin", "checkAdmin");
    cbQuenor3 = checkBox(tr("Quenor3"), gbCommonSettings, "cbQuenor3", "checkQuenor3");
    leUsername = lineEdit(gbCommonSettings, "leUsername", "lineUserName");
    leLogin = lineEdit(gbCommonSettings, "leLogin", "lineUserLogin");
    lePassword = lineEdit(gbCommonSettings, "lePassword", "lineUserPassword");
    lePassword->setEchoMode(QLineEdit::Password);
    lePasswordRepeat = lineEdit(gbCommonSettings, "lePasswordRepeat", "lineUserPasswordRepeat");
    lePasswordRepeat->setEchoMode(QLineEdit::Password);
    lePhoneNumber = lineEdit(gbCommonSettings, "lePhoneNumber", "lineUserPhone");
    cbOperatorMessageRedirect =
        checkBox(tr("Redirect operator messages"), gbCommonSettings, "cbOperatorMessageRedirect",
                 "checkUserRedirectOperatorMessages");
    cbAllowExtraNotifications =
        checkBox(tr("Allow extra notifications"), gbCommonSettings, "cbAllowExtraNotifications",
                 "checkUserAllowExtraNotifications");

    auto *grid = new QGridLayout(gbCommonSettings);
    grid->addWidget(cbAdmin, 0, 0);
    grid->addWidget(cbQuenor3, 0, 1);
    grid->addWidget(new QLabel(tr("User name"), gbCommonSettings), 1, 0, 1, 2);
    grid->addWidget(leUsername, 2, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Login"), gbCommonSettings), 3, 0, 1, 2);
    grid->addWidget(leLogin, 4, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Password"), gbCommonSettings), 5, 0, 1, 2);
    grid->addWidget(lePassword, 6, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Repeat"), gbCommonSettings), 7, 0);
    grid->addWidget(lePasswordRepeat, 8, 0, 1, 2);
    auto *phoneLabel = new QLabel(tr("Phone number"), gbCommonSettings);
    grid->addWidget(phoneLabel, 9, 0);
    grid->addWidget(lePhoneNumber, 9, 1);
    grid->addWidget(cbOperatorMessageRedirect, 10, 0, 1, 2);
    grid->addWidget(cbAllowExtraNotifications, 11, 0, 1, 2);
}

void UserAddDialog::buildSmsGroup()
{
    gbSMSControl = new QGroupBox(tr("Control through SMS"), this);
    gbSMSControl->setObjectName(QStringLiteral("gbSMSControl"));
    gbSMSControl->setMinimumHeight(180);
    cbCanTakeOn = checkBox(tr("Can take on"), gbSMSControl, "cbCanTakeOn", "checkCanTakeOn");
    cbCanTakeOff = checkBox(tr("Can take off"), gbSMSControl, "cbCanTakeOff", "checkCanTakeOff");
    cbAllowRemoteControl = checkBox(tr("Allow WEB control"), gbSMSControl, "cbAllowRemoteControl",
                                    "checkAllowWebControl");
    cbPartitions = new ComboBox(gbSMSControl);
    cbPartitions->setObjectName(QStringLiteral("cbPartitions"));
    cbPartitions->setAccessibleName(QStringLiteral("comboPartitions"));
    cbPartitions->setMaxVisibleItems(VisibleRows);
    leSMSPassword = lineEdit(gbSMSControl, "leSMSPassword", "lineUserPasswordSMS");
    leSMSPassword->setEchoMode(QLineEdit::Password);
    // Five digits at most, as smsExpression allows.
    leSMSPassword->setMaxLength(5);
    leSMSPasswordRepeat = lineEdit(gbSMSControl, "leSMSPasswordRepeat", "lineUserPasswordRepeate");
    leSMSPasswordRepeat->setEchoMode(QLineEdit::Password);
    leSMSPasswordRepeat->setMaxLength(5);

    auto *grid = new QGridLayout(gbSMSControl);
    grid->addWidget(cbCanTakeOn, 1, 0);
    grid->addWidget(cbCanTakeOff, 1, 1);
    grid->addWidget(cbAllowRemoteControl, 2, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Controlled partitions"), gbSMSControl), 3, 0);
    grid->addWidget(cbPartitions, 3, 1);
    grid->addWidget(new QLabel(tr("SMS Password (5 digits)"), gbSMSControl), 6, 0, 1, 2);
    grid->addWidget(leSMSPassword, 7, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Repeat password"), gbSMSControl), 8, 0, 1, 2);
    grid->addWidget(leSMSPasswordRepeat, 9, 0, 1, 2);
}

void UserAddDialog::buildOutputsGroup()
{
    gbOutputs = new QGroupBox(tr("Outputs"), this);
    gbOutputs->setObjectName(QStringLiteral("gbOutputs"));
    cbSMSControlGroups = new ComboBox(gbOutputs);
    cbSMSControlGroups->setObjectName(QStringLiteral("cbSMSControlGroups"));
    cbSMSControlGroups->setAccessibleName(QStringLiteral("comboSmsWebGroups"));
    // Editable only so its line edit can show the checked groups, which is made read-only in the
    // constructor.
    cbSMSControlGroups->setEditable(true);
    cbSMSControlGroups->setMinimumWidth(200);
    cbSMSControlGroups->setMaxVisibleItems(VisibleRows);
    cbCallControlGroup = new QComboBox(gbOutputs);
    cbCallControlGroup->setObjectName(QStringLiteral("cbCallControlGroup"));
    cbCallControlGroup->setAccessibleName(QStringLiteral("comboCallGroups"));
    cbCallControlGroup->setMaxVisibleItems(VisibleRows);

    auto *grid = new QGridLayout(gbOutputs);
    grid->addWidget(new QLabel(tr("SMS and WEB control groups"), gbOutputs), 0, 0);
    grid->addWidget(cbSMSControlGroups, 0, 1);
    grid->addWidget(new QLabel(tr("Call Control group"), gbOutputs), 1, 0);
    grid->addWidget(cbCallControlGroup, 1, 1);
}

void UserAddDialog::setModeTexts()
{
    if (mode == EditMode) {
        lblCaption->setText(tr("Modify user"));
        pbOk->setText(tr("Save"));
        pbOk->setEnabled(false);
        setWindowTitle(tr("Edit user"));
    } else if (mode == ViewMode) {
        lblCaption->setText(tr("User information"));
        pbOk->hide();
        pbCancel->setText(tr("Close"));
        setWindowTitle(tr("View user"));
    }
}

void UserAddDialog::fillGroupCombos()
{
    Overmind *overmind = Overmind::instance();
    // Group 3 reads "3. " followed by output group name 2, as outputGroupName counts from 0;
    // without Overmind the name part is empty.
    auto groupText = [overmind](int group) {
        return QStringLiteral("%1. %2").arg(group).arg(
            overmind ? overmind->outputGroupName(group - 1) : QString());
    };
    auto *model = qobject_cast<QStandardItemModel *>(cbSMSControlGroups->model());
    for (int group = 1; group <= GroupCount; ++group) {
        auto *item = new QStandardItem(groupText(group));
        item->setData(item->text(), Qt::AccessibleTextRole);
        // Checkable items that cannot be selected, so the check state is what the list changes.
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setData(Qt::Unchecked, Qt::CheckStateRole);
        model->appendRow(item);
    }
    QAbstractItemView *view = cbSMSControlGroups->view();
    // A double click flips the check state; clicks and double clicks both refresh the shown text.
    connect(view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        cbSMSControlGroups->setItemData(index.row(), checked ? Qt::Unchecked : Qt::Checked,
                                        Qt::CheckStateRole);
    });
    connect(view, &QAbstractItemView::clicked, this, &UserAddDialog::updateSmsControlGroupsText);
    connect(view, &QAbstractItemView::doubleClicked, this,
            &UserAddDialog::updateSmsControlGroupsText);

    // Row 0 is "Off" and rows 1 to 16 are the groups, which callGroupRow and applyControls rely
    // on.
    cbCallControlGroup->addItem(tr("Off"));
    cbCallControlGroup->setItemData(0, QStringLiteral("comboCallGroupsItem0"),
                                    Qt::AccessibleTextRole);
    for (int group = 1; group <= GroupCount; ++group)
        cbCallControlGroup->addItem(groupText(group));
}

// Row n checked sets bit n: rows 0 and 2 give mask 5. Rows past 16 are ignored.
quint16 UserAddDialog::smsGroupsMask() const
{
    quint16 mask = 0;
    for (int row = 0; row < cbSMSControlGroups->count() && row < GroupCount; ++row)
        if (cbSMSControlGroups->itemData(row, Qt::CheckStateRole).toBool())
            mask |= quint16(1u << row);
    return mask;
}

// Mask 5 shows "1, 3"; an empty mask shows "Off" with no item current.
void UserAddDialog::updateSmsControlGroupsText()
{
    QStringList groups;
    const quint16 mask = smsGroupsMask();
    for (int row = 0; row < GroupCount; ++row)
        if (mask & (1u << row))
            groups << QString::number(row + 1);
    if (groups.isEmpty()) {
        cbSMSControlGroups->setCurrentIndex(-1);
        cbSMSControlGroups->setEditText(tr("Off"));
    } else {
        cbSMSControlGroups->setEditText(groups.join(QStringLiteral(", ")));
    }
}

int UserAddDialog::callGroupRow(int stored) const
{
    // Stored groups 0 to 15 map to rows 1 to 16; a stored value of 16 or more maps to row 0,
    // "Off".
    return stored < GroupCount ? stored + 1 : 0;
}

void UserAddDialog::installCheckers()
{
    ShownTextValidator::attach(leUsername,
                               new QRegularExpressionValidator(userNameExpression(), leUsername));
    ShownTextValidator::attach(leLogin,
                               new QRegularExpressionValidator(loginExpression(), leLogin));
    ShownTextValidator::attach(lePassword,
                               new QRegularExpressionValidator(passwordExpression(), lePassword));
    ShownTextValidator::attach(
        lePasswordRepeat, new QRegularExpressionValidator(passwordExpression(), lePasswordRepeat));
    // Separators, pasted or typed, are dropped alike.
    phoneValidator = new PhoneValidator(phoneExpression());
    ShownTextValidator::attach(lePhoneNumber, phoneValidator);
    ShownTextValidator::attach(leSMSPassword,
                               new QRegularExpressionValidator(smsExpression(), leSMSPassword));
    ShownTextValidator::attach(
        leSMSPasswordRepeat, new QRegularExpressionValidator(smsExpression(), leSMSPasswordRepeat));

    // Each field's checker is one of the check methods below, so its warning comes from there.
    leUsername->setChecker([this](const QString &text) { return checkName(text); });
    leLogin->setChecker([this](const QString &text) { return checkLogin(text); });
    lePassword->setChecker([this](const QString &text) { return checkPassword(text); });
    lePasswordRepeat->setChecker([this](const QString &text) { return checkPasswordRepeat(text); });
    lePhoneNumber->setChecker([this](const QString &text) { return checkPhone(text); });
    leSMSPassword->setChecker([this](const QString &text) { return checkSmsPassword(text); });
    leSMSPasswordRepeat->setChecker(
        [this](const QString &text) { return checkSmsPasswordRepeat(text); });
}

void UserAddDialog::fillFromUser()
{
    // A name the user has edited is kept as typed.
    if (!leUsername->isChanged()) {
        // A stored name longer than the field takes shows cut, and the cut is no edit of the
        // user's.
        QString name = user->jsonKey();
        // Chars are removed from the end until the UTF-8 size fits: a 97-byte ASCII name loses 2.
        while (utf8Size(name) > NameBytes)
            name.chop(1);
        leUsername->setShownText(name);
        checkName(name);
    }
    // The login is shown in lower case, but checked as stored.
    showText(leLogin, user->login().toLower());
    checkLogin(user->login());
    // Without a login there are no password fields to fill: they are cleared and disabled.
    if (user->login().isEmpty()) {
        lePassword->clear();
        lePasswordRepeat->clear();
    }
    lePassword->setEnabled(!user->login().isEmpty());
    lePasswordRepeat->setEnabled(!user->login().isEmpty());

    // The stored group is mapped to its row, "Off" for no group.
    cbCallControlGroup->setCurrentIndex(callGroupRow(user->callControlGroup()));
    const quint16 groups = user->smsControlGroups();
    for (int row = 0; row < GroupCount; ++row)
        cbSMSControlGroups->setItemData(row, groups & (1u << row) ? Qt::Checked : Qt::Unchecked,
                                        Qt::CheckStateRole);
    updateSmsControlGroupsText();

    // A new user keeps the empty secrets and the boxes as built, except Quenor3, set in the
    // constructor.
    if (mode == AddMode)
        return;
    // A stored secret shows as its placeholder; none shows empty.
    showSecretPair(lePassword, lePasswordRepeat,
                   user->hasPassword() ? passwordPlaceholder : QString());
    showSecretPair(leSMSPassword, leSMSPasswordRepeat,
                   user->hasSmsPassword() ? smsPlaceholder : QString());
    cbAdmin->setChecked(user->isAdmin());
    cbQuenor3->setChecked(user->isQuenor3());
    cbOperatorMessageRedirect->setChecked(user->redirectOperatorMessages());
    cbCanTakeOff->setChecked(user->canTakeOff());
    cbCanTakeOn->setChecked(user->canTakeOn());
    cbAllowRemoteControl->setChecked(user->allowRemoteControl());
    cbAllowExtraNotifications->setChecked(user->allowExtraNotifications());
    showText(lePhoneNumber, user->phoneText());
    if (Overmind *overmind = Overmind::instance())
        overmind->fillPartitionsCombo(cbPartitions, user->partitions() >> 1);
    // An edited user has nothing to save until a control changes.
    pbOk->setEnabled(false);
    if (mode == ViewMode)
        makeReadOnly();
}

// A secret shows as a placeholder; the pair follows the record only while the user has typed
// in neither.
void UserAddDialog::showSecretPair(ContentAwareLineEdit *secret, ContentAwareLineEdit *repeat,
                                   const QString &text)
{
    // Once either field has been typed in, a refreshed record leaves both as they are, so the pair
    // never mixes the user's text with the record's.
    if (secret->isChanged() || repeat->isChanged())
        return;
    secret->setShownText(text);
    repeat->setShownText(text);
}

// The stand-in is no part of a password: a key that types or pastes into a field showing it
// starts the new password from empty. Removing one of its characters keeps its own rule.
void UserAddDialog::clearShownPassword(ContentAwareLineEdit *field, const QKeyEvent *key)
{
    const bool inserts = key->matches(QKeySequence::Paste) ||
                         (!key->text().isEmpty() && key->text().at(0).isPrint());
    if (inserts && !field->isReadOnly() && field->text() == passwordPlaceholder && user &&
        user->hasPassword())
        field->clear();
}

// The user's record moved on the device while the dialog is open: every field the user has
// not changed follows it, every field the user changed keeps the user's value.
void UserAddDialog::followArrivedRecord()
{
    showFollowingUser([this] {
        fillFromUser();
        rememberShownRecord();
    });
    // Warnings and Ok follow the refreshed fields.
    checkData();
}

void UserAddDialog::makeReadOnly()
{
    // Line edits become read-only; boxes lose focus and get this filter, which swallows clicks and
    // keys in view mode.
    for (ContentAwareLineEdit *edit : findChildren<ContentAwareLineEdit *>())
        edit->setReadOnly(true);
    for (QCheckBox *box : findChildren<QCheckBox *>()) {
        box->setFocusPolicy(Qt::NoFocus);
        box->installEventFilter(this);
    }
}

void UserAddDialog::connectChanges()
{
    connect(cbPartitions, &QComboBox::currentTextChanged, this, &UserAddDialog::checkData);
    connect(cbCallControlGroup, &QComboBox::currentTextChanged, this, &UserAddDialog::checkData);
    connect(cbSMSControlGroups, &QComboBox::currentTextChanged, this, &UserAddDialog::checkData);
    for (ContentAwareLineEdit *edit :
         {leLogin, lePassword, lePasswordRepeat, leSMSPassword, leSMSPasswordRepeat, leUsername})
        connect(edit, &QLineEdit::textChanged, this, &UserAddDialog::checkData);
    // Edits only: checkPhone rewrites the text when normalizing, which emits textChanged but not
    // textEdited, so that rewrite triggers no new checkData.
    connect(lePhoneNumber, &QLineEdit::textEdited, this, &UserAddDialog::checkData);
    for (QCheckBox *box : {cbOperatorMessageRedirect, cbAllowExtraNotifications, cbCanTakeOff,
                           cbCanTakeOn, cbAllowRemoteControl, cbAdmin, cbQuenor3})
        connect(box, &QCheckBox::toggled, this, &UserAddDialog::checkData);
}

bool UserAddDialog::judge(ContentAwareLineEdit *edit, const QString &warning)
{
    // Sets the field's warning and returns true when there is none.
    edit->setWarning(warning);
    return warning.isEmpty();
}

bool UserAddDialog::checkName(const QString &text)
{
    if (text.isEmpty())
        return judge(leUsername, tr("The Username field must not be empty"));
    // Only what the user typed or pasted past the record's room is taken back; a name the
    // program shows stays whole.
    const bool shown = text == leUsername->text();
    Overmind::limitUtf8Length(text, leUsername, NameBytes);
    const QString name = shown ? leUsername->text() : text;
    if (Overmind *overmind = Overmind::instance()) {
        if (UserModel *users = overmind->userModel()) {
            // A name taken by another user is refused, unless it is the edited user's own name.
            for (const UserSettings *other : users->users())
                if (other->jsonKey() == name && user->jsonKey() != name)
                    return judge(leUsername, tr("The entered name is already taken."));
        }
    }
    return judge(leUsername, QString());
}

bool UserAddDialog::checkLogin(const QString &text)
{
    // Empty is a login for no one, allowed unless the admin box is checked.
    if (text.isEmpty())
        return judge(leLogin,
                     cbAdmin->isChecked()
                         ? tr("For a user with administrator rights, the login field is required.")
                         : QString());
    if (Overmind *overmind = Overmind::instance()) {
        if (UserModel *users = overmind->userModel()) {
            // Logins are compared case-insensitively against every other user.
            for (const UserSettings *other : users->users())
                if (other != user && other->login().toLower() == text.toLower())
                    return judge(leLogin, tr("Login must be unique."));
        }
    }
    if (text.size() < MinimumLength)
        return judge(leLogin, tr("Login must be longer than 4 symbols."));
    return judge(leLogin, QString());
}

bool UserAddDialog::checkPassword(const QString &text)
{
    if (text.isEmpty())
        return judge(lePassword, cbAdmin->isChecked() || !leLogin->text().isEmpty()
                                     ? tr("You must enter a password.")
                                     : QString());
    // The placeholder stands for a stored password; without one it is a password like any.
    if (text == passwordPlaceholder && user->hasPassword())
        return true;
    // The shared text starts as the first checked user's stored password, once for the whole run.
    if (!lastPasswordTextSet()) {
        lastPasswordText() = user->password();
        lastPasswordTextSet() = true;
    }
    if (user->hasPassword()) {
        // When the text the previous check saw was the placeholder less its last character, as
        // after one Backspace on it, this check empties both fields and asks for a new password.
        if (lastPasswordText() == passwordPlaceholder.left(passwordPlaceholder.size() - 1)) {
            lePassword->clear();
            lePasswordRepeat->clear();
            lastPasswordText().clear();
            return judge(lePassword, tr("You must enter a password."));
        }
        lastPasswordText() = text;
    }
    // Only a password that has been checked here is written by applyControls.
    passwordEdited = true;
    if (text.size() < MinimumLength)
        return judge(lePassword, tr("Password must be longer than 4 symbols."));
    // The device keeps 63 bytes: a longer password would be stored cut and lock its user out.
    if (utf8Size(text) > PasswordBytes) {
        QString cut = text;
        // Chars are cut from the end until the text fits 63 bytes, and the field is given the cut
        // text.
        while (utf8Size(cut) > PasswordBytes)
            cut.chop(1);
        lePassword->setText(cut);
    }
    // The repeat field is judged against the password as it now stands.
    lePasswordRepeat->check();
    return judge(lePassword, QString());
}

bool UserAddDialog::checkPasswordRepeat(const QString &text)
{
    const QString password = lePassword->text();
    if (text.isEmpty())
        return judge(lePasswordRepeat, cbAdmin->isChecked() || !password.isEmpty()
                                           ? tr("Repeat password.")
                                           : QString());
    // The cut text fits, so the recursive check runs once and goes on to the length and match
    // checks.
    if (utf8Size(text) > PasswordBytes) {
        QString cut = text;
        while (utf8Size(cut) > PasswordBytes)
            cut.chop(1);
        lePasswordRepeat->setText(cut);
        return checkPasswordRepeat(cut);
    }
    if (text.size() < MinimumLength)
        return judge(lePasswordRepeat, text == password
                                           ? tr("Password must be longer than 4 symbols.")
                                           : tr("Password mismatch."));
    return judge(lePasswordRepeat, text == password ? QString() : tr("Password mismatch."));
}

// The phones as the table holds them now: a user's phone may change while the window is open.
bool UserAddDialog::isPhoneTaken(const QString &text) const
{
    Overmind *overmind = Overmind::instance();
    UserModel *users = overmind ? overmind->userModel() : nullptr;
    if (!users)
        return false;
    // Compared as the numbers the device keeps: "8..." is written as 7..., and "+" is not
    // kept at all, whatever the length.
    const quint64 phone = UserSettings::phoneNumberOf(normalizePhoneNumber(text));
    // A text giving no number, such as an empty one, is never taken.
    if (phone == 0)
        return false;
    for (const UserSettings *other : users->users()) {
        // Outside add mode the edited user's own phone is skipped, found by number.
        if (mode != AddMode && other->id() == user->id())
            continue;
        if (other->phoneNumber() == phone)
            return true;
    }
    return false;
}

bool UserAddDialog::checkPhone(const QString &text)
{
    // An empty phone is refused with the first reason that holds, in the order admin, message
    // settings, Quenor3 and SMS password; with none it passes.
    if (text.isEmpty()) {
        QString warning;
        if (cbAdmin->isChecked())
            warning =
                tr("For a user with administrator rights, the phone number field is required.");
        else if (cbOperatorMessageRedirect->isChecked() || cbAllowExtraNotifications->isChecked())
            warning = tr("The phone number field is required for the selected settings.");
        else if (cbQuenor3->isChecked())
            warning = tr("The phone number field is required for the Quenor3.");
        else if (!leSMSPassword->text().isEmpty())
            warning = tr("The phone number field is required for control through SMS.");
        return judge(lePhoneNumber, warning);
    }
    const QString normalized = normalizePhoneNumber(text);
    // The record keeps the number, not the text: one below 100 reads back as no phone.
    if (!phoneExpression().match(normalized).hasMatch() ||
        QString(normalized).remove(QLatin1Char('+')).toULongLong() < 100)
        return judge(lePhoneNumber, tr("Invalid phone number."));
    // Nor does it keep a leading zero: the number written would be another one.
    if (normalized.startsWith(QLatin1String("+0")) || normalized.startsWith(QLatin1Char('0')))
        return judge(lePhoneNumber, tr("A phone number cannot begin with 0."));
    if (isPhoneTaken(normalized))
        return judge(lePhoneNumber,
                     tr("This phone number is already in use by another user.\nEnter another."));
    // A text normalized to a different one is put in the field; the cursor goes to the end when
    // the text grew, else stays where it was.
    if (normalized != text) {
        const int cursor = lePhoneNumber->cursorPosition();
        lePhoneNumber->setText(normalized);
        lePhoneNumber->setCursorPosition(normalized.size() > text.size() ? normalized.size()
                                                                         : cursor);
    }
    return judge(lePhoneNumber, QString());
}

bool UserAddDialog::checkSmsPassword(const QString &text)
{
    if (text == smsPlaceholder && user->hasSmsPassword())
        return true;
    // Until a first non-empty text, an empty field passes; after that it counts as edited for
    // good.
    if (!smsPasswordEdited) {
        if (text.isEmpty())
            return judge(leSMSPassword, QString());
        smsPasswordEdited = true;
    }
    if (text.isEmpty())
        return judge(leSMSPassword, QString());
    bool cleared = false;
    // With a stored SMS password, four characters after the placeholder, as after removing one of
    // it, empty both fields.
    if (user->hasSmsPassword() && lastSmsText == smsPlaceholder && text.size() == 4) {
        leSMSPassword->clear();
        leSMSPasswordRepeat->clear();
        cleared = true;
    }
    lastSmsText = text;
    // Fewer than 5 digits is refused unless the fields were just emptied.
    if (!cleared && text.size() < SmsMinimumLength) {
        smsPasswordEdited = true;
        return judge(leSMSPassword, tr("SMS password must be longer than 5 symbols."));
    }
    leSMSPasswordRepeat->check();
    // Whether a phone is required depends on the SMS password, so the phone is judged again.
    lePhoneNumber->check();
    bool number = false;
    // Any digits convert; an empty text after clearing gives no number.
    text.toULongLong(&number);
    return judge(leSMSPassword,
                 number ? QString() : tr("SMS password must be longer than 5 symbols."));
}

bool UserAddDialog::checkSmsPasswordRepeat(const QString &text)
{
    const QString password = leSMSPassword->text();
    // An empty repeat is required only when the SMS password has text.
    if (text.isEmpty())
        return judge(leSMSPasswordRepeat, password.isEmpty() ? QString() : tr("Repeat password."));
    if (text.size() < SmsMinimumLength)
        return judge(leSMSPasswordRepeat, text == password
                                              ? tr("SMS password must be longer than 5 symbols.")
                                              : tr("Password mismatch."));
    return judge(leSMSPasswordRepeat, text == password ? QString() : tr("Password mismatch."));
}

bool UserAddDialog::hasChanges()
{
    // Any edited text counts as a change, whatever the controls show.
    for (const ContentAwareLineEdit *edit : {leUsername, leLogin, lePassword, lePasswordRepeat,
                                             lePhoneNumber, leSMSPassword, leSMSPasswordRepeat})
        if (edit->isChanged())
            return true;
    // With a record shown, the base class compares the controls with it; otherwise every control
    // is compared with the user.
    if (recordBinding().isShown())
        return controlsChanged();
    return cbCanTakeOff->isChecked() != user->canTakeOff() ||
           cbCanTakeOn->isChecked() != user->canTakeOn() ||
           cbAllowRemoteControl->isChecked() != user->allowRemoteControl() ||
           smsGroupsMask() != user->smsControlGroups() ||
           cbCallControlGroup->currentIndex() != callGroupRow(user->callControlGroup()) ||
           cbAdmin->isChecked() != user->isAdmin() || cbQuenor3->isChecked() != user->isQuenor3() ||
           cbOperatorMessageRedirect->isChecked() != user->redirectOperatorMessages() ||
           cbAllowExtraNotifications->isChecked() != user->allowExtraNotifications() ||
           Overmind::checkedMask(cbPartitions) != quint16(user->partitions() >> 1);
}

QByteArray UserAddDialog::recordBytes() const
{
    return ShownRecord::bytesOf(user->record());
}

void UserAddDialog::setRecordBytes(const QByteArray &bytes)
{
    // The bytes go into a copy of the user's record, and the copy is set back whole.
    s_ExtMemDataUser record = user->record();
    ShownRecord::copyInto(record, bytes);
    user->setRecord(record);
}

void UserAddDialog::applyControls()
{
    user->setAdmin(cbAdmin->isChecked());
    user->setQuenor3(cbQuenor3->isChecked());
    // The login is stored in lower case, as shown.
    user->setLogin(leLogin->text().toLower());
    // An empty name field leaves the stored name as it was.
    if (!leUsername->text().isEmpty())
        user->setName(leUsername->text());
    if (passwordEdited)
        user->setPasswordText(lePassword->text());
    user->setPhone(lePhoneNumber->text());
    // An SMS password never edited is written only when its field is empty, which clears it.
    if (smsPasswordEdited)
        user->setSmsPassword(leSMSPassword->text());
    else if (leSMSPassword->text().isEmpty())
        user->setSmsPassword(QString());
    user->setCanTakeOff(cbCanTakeOff->isChecked());
    user->setCanTakeOn(cbCanTakeOn->isChecked());
    user->setAllowRemoteControl(cbAllowRemoteControl->isChecked());
    // The doubling undoes the shift of fillFromUser: mask 3 is stored as 6.
    user->setPartitions(quint32(Overmind::checkedMask(cbPartitions)) * 2);
    user->setRedirectOperatorMessages(cbOperatorMessageRedirect->isChecked());
    user->setAllowExtraNotifications(cbAllowExtraNotifications->isChecked());
    const int row = cbCallControlGroup->currentIndex();
    // Row 0 is "Off", stored as no call group; row n stores group n-1.
    user->setCallControlGroup(row <= 0 ? UserSettings::NoCallGroup : row - 1);
    user->setSmsControlGroups(smsGroupsMask());
}

void UserAddDialog::checkData()
{
    const bool changed = hasChanges();
    // An unchanged admin whose phone another user holds can not be saved, with no checks run.
    if (!changed && isPhoneTaken(lePhoneNumber->text()) && cbAdmin->isChecked()) {
        updateWarningLine();
        pbOk->setEnabled(false);
        return;
    }
    bool valid = true;
    // Checking before the && runs every check, so each field gets its warning even after one
    // fails.
    for (ContentAwareLineEdit *edit : {leSMSPassword, leSMSPasswordRepeat})
        valid = edit->check() && valid;
    // Disabled fields, such as passwords without a login, are not judged.
    for (ContentAwareLineEdit *edit :
         {leUsername, lePhoneNumber, leLogin, lePassword, lePasswordRepeat})
        if (edit->isEnabled())
            valid = edit->check() && valid;
    updateWarningLine();
    // An unchanged edited user with the stored phone can be saved only when an edited SMS password
    // has no digits, or only zeros, while one is stored.
    if (mode == EditMode && !changed && lePhoneNumber->text() == user->phoneText())
        pbOk->setEnabled(user->hasSmsPassword() && leSMSPassword->text().toULongLong() == 0 &&
                         smsPasswordEdited);
    else
        pbOk->setEnabled(valid);
    const bool hasLogin = !leLogin->text().isEmpty();
    // No login means no password: both fields are emptied and disabled.
    if (!hasLogin) {
        lePassword->clear();
        lePasswordRepeat->clear();
    }
    lePassword->setEnabled(hasLogin);
    lePasswordRepeat->setEnabled(hasLogin);
}

void UserAddDialog::updateWarningLine()
{
    // The line shows the focused field's warning property; with no focused widget it is left as it
    // was.
    QWidget *focused = focusWidget();
    if (!focused)
        return;
    const QString warning = focused->property("warning").toString();
    if (warning.isEmpty()) {
        lblWarning->clear();
        lblWarning->setStyleSheet(QStringLiteral("color: black"));
    } else {
        lblWarning->setText(warning);
        lblWarning->setStyleSheet(QStringLiteral("color: red"));
    }
}

bool UserAddDialog::refuseShortTexts()
{
    const QList<QPair<ContentAwareLineEdit *, QString>> fields = {
        {leLogin, tr("username")},
        {lePassword, tr("password")},
        {leSMSPassword, tr("SMS password")}};
    for (const auto &field : fields) {
        const int length = field.first->text().size();
        // Empty passes here; one to three characters bring a box and stop at the first such field.
        if (length >= 1 && length < MinimumLength) {
            MessageBoxU::warning(tr("The %1 cannot be less than 4 characters.").arg(field.second),
                                 tr("Warning"));
            return true;
        }
    }
    return false;
}

bool UserAddDialog::refuseWithoutPhone()
{
    // Settings that need a phone are listed together, with one box for all.
    if (!lePhoneNumber->text().isEmpty())
        return false;
    QStringList lines;
    if (cbQuenor3->isChecked())
        lines << tr("Quenor mode can't be enabled.");
    if (cbOperatorMessageRedirect->isChecked())
        lines << tr("Redirect operator messages can't be enabled.");
    if (cbAllowExtraNotifications->isChecked())
        lines << tr("Allow extra notifications can't be enabled.");
    if (!leSMSPassword->text().isEmpty())
        lines << tr("SMS password can't be apply.");
    if (lines.isEmpty())
        return false;
    lines << tr("\nYou must enter a phone number.");
    MessageBoxU::warning(lines.join(QLatin1Char('\n')), lblCaption->text());
    return true;
}

// Another window may have taken the phone or the name since the fields were last checked:
// the checks run again against the users as they are now, and a refusal shows the warning
// of the field refused, as leaving that field shows it.
bool UserAddDialog::refuseInvalid()
{
    checkData();
    // Ok's own state, which checkData sets: the page greying the window is the settings lock,
    // which the write itself is refused by and tells.
    if (pbOk->isEnabledTo(this))
        return false;
    for (ContentAwareLineEdit *edit : {leUsername, leLogin, lePassword, lePasswordRepeat,
                                       lePhoneNumber, leSMSPassword, leSMSPasswordRepeat}) {
        // The focus goes to the first enabled field that has a warning, so the line below shows
        // it.
        if (edit->isEnabled() && !edit->warning().isEmpty()) {
            edit->setFocus();
            break;
        }
    }
    updateWarningLine();
    return true;
}

void UserAddDialog::onOkClicked()
{
    // Each refusal shows its own message and leaves the window open with what was typed.
    if (refuseShortTexts() || refuseWithoutPhone() || refuseInvalid())
        return;
    // Taking on or off by SMS needs an SMS password, unless one is stored or typed.
    if (smsPasswordEdited && (user->canTakeOn() || user->canTakeOff()) && !user->hasSmsPassword() &&
        leSMSPassword->text().isEmpty()) {
        MessageBoxU::warning(tr("To apply the parameters, you must enter an SMS password."),
                             lblCaption->text());
        return;
    }
    if (cbAdmin->isChecked()) {
        if (leLogin->text().isEmpty()) {
            MessageBoxU::warning(tr("Administrator must have a login."), lblCaption->text());
            return;
        }
        if (lePhoneNumber->text().isEmpty()) {
            MessageBoxU::warning(tr("Administrator must have a phone number."), lblCaption->text());
            return;
        }
    }
    Overmind *overmind = Overmind::instance();
    UserModel *users = overmind ? overmind->userModel() : nullptr;
    // The window stays with what was typed: a number may come free again.
    if (mode == AddMode && users && UsersWidget::refuseWithoutFreeNumber(users, this))
        return;
    // Set before closing, so closeEvent does not emit cancelled.
    okDone = true;
    // The users page saves the user the dialog accepts; a viewed file that refuses the save
    // gets the users put back as it holds them.
    const auto accept = [this] {
        applyRecordChanges([] { return true; });
        user->setSettingsVersion(1);
        emit accepted();
    };
    // Without a user model the changes are applied directly.
    if (users)
        users->keepIfStored(accept);
    else
        accept();
    close();
}

void UserAddDialog::onCancelClicked()
{
    close();
}

void UserAddDialog::closeEvent(QCloseEvent *event)
{
    // Any close but Ok's, such as Cancel, Escape or the window's close button, counts as
    // cancelled.
    if (!okDone)
        emit cancelled();
    QWidget::closeEvent(event);
}

bool UserAddDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Shown, not changed: the boxes of a viewed user swallow what would toggle them.
    if (mode == ViewMode && watched != this && qobject_cast<QCheckBox *>(watched)) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return true;
        default:
            break;
        }
    }
    if (event->type() == QEvent::KeyPress && (watched == lePassword || watched == lePasswordRepeat))
        clearShownPassword(static_cast<ContentAwareLineEdit *>(watched),
                           static_cast<QKeyEvent *>(event));
    if (watched == this && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return or Enter save only when Ok is shown and enabled; in view mode it is hidden.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && pbOk->isEnabled() &&
            pbOk->isVisible()) {
            onOkClicked();
            return true;
        }
        // Escape leaves the window as Cancel does.
        if (key == Qt::Key_Escape) {
            onCancelClicked();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
