/*
 * Shows the users of a UserModel in a sortable table through a UserSortModel proxy, and offers
 * adding, opening and deleting them. Overmind's login, disconnect and lock signals switch the
 * buttons and the whole page, while mayEdit, the free id and the device's user limit gate each
 * action. Adding and editing go through a UserAddDialog; its acceptance writes the user to the
 * device, or in viewing mode stores the users to the file. Deleting asks through a SessionQuestion
 * and checks the chosen users again after each answer. Proxy rows are mapped to model rows before
 * any user is looked up, since sorting reorders them.
 */
#include "pages/users/UsersWidget.h"

#include "app/Logger.h"
#include "app/MessageBoxU.h"
#include "app/Overmind.h"
#include "app/SessionQuestion.h"
#include "app/TabOutCatcher.h"
#include "app/TabOutEmitter.h"
#include "link/Protocol.h"
#include "link/ProtocolTypes.h"
#include "pages/users/UserAddDialog.h"
#include "pages/users/UserModel.h"
#include "pages/users/UserSortModel.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpacerItem>
#include <QTableView>

namespace {
// Every click in the table sends this operation to the device with argument 0.
constexpr e_ID_OPER KeepAliveOperation = _SendRequestExtendLogout;
// Deletion questions list at most this many names and count the rest.
constexpr int NamesShown = 5;
constexpr int PhoneColumnWidth = 200;

QPushButton *pageButton(const QString &text, const char *icon, const char *objectName,
                        const char *accessible, QWidget *parent)
{
    auto *button = new QPushButton(QIcon(QLatin1String(icon)), text, parent);
    button->setObjectName(QLatin1String(objectName));
    button->setAccessibleName(QLatin1String(accessible));
    button->setToolTip(text);
    button->setMinimumSize(200, 30);
    // The page is no dialog: Return on the focused button presses it, as Space does.
    button->setAutoDefault(true);
    // Buttons start disabled; connected enables them after a login.
    button->setEnabled(false);
    return button;
}
} // namespace

UsersWidget::UsersWidget(QWidget *parent)
    : QWidget(parent), m_proxy(new UserSortModel(this)), lblMessage(new QLabel(this)),
      pbAddUser(pageButton(tr("Add user"), ":/images/Add.png", "pbAddUser", "pbAddUser", this)),
      pbDeleteSelected(pageButton(tr("Delete user"), ":/images/delete.png", "pbDeleteSelected",
                                  "pbDeleteUser", this)),
      tvUsers(new QTableView(this))
{
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tvUsers->setObjectName(QStringLiteral("tvUsers"));
    tvUsers->setAccessibleName(QStringLiteral("tableUsers"));
    tvUsers->setMouseTracking(true);
    // The table takes focus by click only; Tab reaches it through the catchers installed below.
    tvUsers->setFocusPolicy(Qt::ClickFocus);
    tvUsers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvUsers->setAlternatingRowColors(true);
    tvUsers->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvUsers->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tvUsers->setShowGrid(false);
    tvUsers->setSortingEnabled(true);
    tvUsers->verticalHeader()->hide();
    QFont headerFont = tvUsers->horizontalHeader()->font();
    headerFont.setBold(true);
    tvUsers->horizontalHeader()->setFont(headerFont);
    tvUsers->horizontalHeader()->setMinimumSectionSize(20);
    // The view always shows the proxy. setModel changes only the proxy's source, so the view's
    // selection model stays the same object.
    tvUsers->setModel(m_proxy);

    auto *layout = new QGridLayout(this);
    layout->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 0);
    layout->addWidget(lblMessage, 0, 1);
    layout->addWidget(pbAddUser, 0, 2);
    layout->addWidget(pbDeleteSelected, 0, 3);
    layout->addWidget(tvUsers, 1, 0, 1, 4);
    layout->setColumnStretch(1, 1);
    setTabOrder(pbAddUser, pbDeleteSelected);
    setTabOrder(pbDeleteSelected, tvUsers);

    connect(pbAddUser, &QPushButton::clicked, this, &UsersWidget::addUser);
    connect(pbDeleteSelected, &QPushButton::clicked, this, &UsersWidget::deleteSelected);
    Overmind *overmind = Overmind::instance();
    if (overmind) {
        connect(overmind, &Overmind::loginSuccessful, this, &UsersWidget::connected);
        connect(overmind, &Overmind::disconnected, this, &UsersWidget::disconnected);
        connect(overmind, &Overmind::lockSettingsChanged, this,
                &UsersWidget::onLockSettingsChanged);
    }
    connect(tvUsers, &QTableView::clicked, this, [] {
        Overmind *controller = Overmind::instance();
        if (controller && controller->protocol())
            controller->protocol()->sendToDevice(KeepAliveOperation, 0);
    });
    // Activating a row opens the user of the current row.
    connect(tvUsers, &QTableView::activated, this, &UsersWidget::openUserAddDialog);

    // In viewing mode the delete button gets no Tab catcher.
    if (!overmind || !overmind->isViewingMode()) {
        auto *deleteTab = new TabOutCatcher(pbDeleteSelected);
        pbDeleteSelected->installEventFilter(deleteTab);
        connect(deleteTab, &TabOutCatcher::catchedKeyTab, tvUsers,
                [this] { tvUsers->setFocus(Qt::TabFocusReason); });
    }
    auto *addTab = new TabOutCatcher(pbAddUser);
    pbAddUser->installEventFilter(addTab);
    connect(addTab, &TabOutCatcher::catchedKeyTab, tvUsers,
            [this] { tvUsers->setFocus(Qt::TabFocusReason); });
    auto *tableTab = new TabOutCatcher(tvUsers);
    tvUsers->installEventFilter(tableTab);
    // Tab inside the table moves to the next row instead of leaving it; past the last row the
    // current index is cleared.
    connect(tableTab, &TabOutCatcher::catchedKeyTab, this, &UsersWidget::moveToNextRow);
    auto *tableEscape = new TabOutEmitter(tvUsers);
    tvUsers->installEventFilter(tableEscape);
    // When the emitter reports setFocusInMain, the table drops focus.
    connect(tableEscape, &TabOutEmitter::setFocusInMain, tvUsers,
            [this] { tvUsers->clearFocus(); });
}

void UsersWidget::setModel(UserModel *model)
{
    // Connections from the old model to this page are cut, so its maxCount no longer reaches
    // setEnableAdd.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    m_proxy->setSourceModel(model);
    QHeaderView *header = tvUsers->horizontalHeader();
    if (model) {
        // Columns stretch by default. The index column fits its contents, and the phone column
        // starts at 200 pixels and can be resized by hand.
        header->setSectionResizeMode(QHeaderView::Stretch);
        header->setSectionResizeMode(UserModel::IndexColumn, QHeaderView::ResizeToContents);
        header->setSectionResizeMode(UserModel::PhoneColumn, QHeaderView::Interactive);
        header->resizeSection(UserModel::PhoneColumn, PhoneColumnWidth);
        connect(model, &UserModel::maxCount, this, &UsersWidget::setEnableAdd);
    }
    // setModel may run again, and the selection model stays the same object. UniqueConnection
    // keeps it from being connected twice, which would run updateDeleteButton more than once per
    // change. The connection is made even for a null model.
    connect(tvUsers->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &UsersWidget::updateDeleteButton, Qt::UniqueConnection);
}

UserModel *UsersWidget::model() const
{
    return m_model;
}

bool UsersWidget::mayEdit() const
{
    // Rights come with a login; before any there is no user to restrict.
    Overmind *overmind = Overmind::instance();
    // Without Overmind everything is allowed, and viewing mode forbids edits. Without a login
    // widget editing is allowed; otherwise canEdit decides.
    return !overmind ||
           (!overmind->isViewingMode() && (!overmind->loginWidget() || overmind->canEdit()));
}

void UsersWidget::connected()
{
    Overmind *overmind = Overmind::instance();
    const bool allowed = overmind && mayEdit();
    pbDeleteSelected->setEnabled(allowed);
    // Adding also needs room: with a device limit of 10 and 10 rows the button stays disabled.
    // Without a model the limit is not checked.
    pbAddUser->setEnabled(allowed &&
                          (!m_model || m_model->rowCount() < overmind->deviceInfo().maxUsers()));
}

void UsersWidget::disconnected()
{
    pbAddUser->setEnabled(false);
    pbDeleteSelected->setEnabled(false);
}

void UsersWidget::setEnableAdd()
{
    Overmind *overmind = Overmind::instance();
    if (!overmind || !m_model)
        return;
    // Runs on the model's maxCount, after an add, and after a deletion or a cancelled question.
    pbAddUser->setEnabled(m_model->rowCount() != overmind->deviceInfo().maxUsers() && mayEdit());
}

void UsersWidget::updateDeleteButton()
{
    const QModelIndexList selected = tvUsers->selectionModel()->selectedIndexes();
    for (const QModelIndex &index : selected) {
        // A selected row whose name cell answers true under Qt::UserRole disables Delete for the
        // whole selection.
        if (index.column() == UserModel::NameColumn && index.data(Qt::UserRole).toBool()) {
            pbDeleteSelected->setEnabled(false);
            return;
        }
    }
    pbDeleteSelected->setEnabled(mayEdit());
}

void UsersWidget::onLockSettingsChanged()
{
    Overmind *overmind = Overmind::instance();
    // A locked device disables the whole page, buttons and table, and the label says why.
    const bool unlocked = !overmind || overmind->isSettingsUnlocked();
    setEnabled(unlocked);
    lblMessage->setText(
        unlocked ? QString()
                 : tr("Changing settings is only available when all sections are untaken"));
}

void UsersWidget::keyPressEvent(QKeyEvent *event)
{
    // Delete acts only when the button would; other keys are not handled here.
    if (event->key() == Qt::Key_Delete && pbDeleteSelected->isEnabled())
        deleteSelected();
}

void UsersWidget::moveToNextRow()
{
    const int next = tvUsers->currentIndex().row() + 1;
    if (next < m_proxy->rowCount())
        tvUsers->setCurrentIndex(m_proxy->index(next, 0));
    else
        tvUsers->setCurrentIndex(QModelIndex());
}

void UsersWidget::refreshPartitions()
{
    Overmind *overmind = Overmind::instance();
    PartitionModel *partitions = overmind ? overmind->partitionModel() : nullptr;
    if (!partitions)
        return;
    // Each partition emits updated, so its listeners refresh after a user has changed.
    for (int number = 0; number < partitions->partitionCount(); ++number)
        if (Partition *partition = partitions->partition(number))
            emit partition->updated();
}

// Asked before the add window opens and again at its Ok: the device may give the last number
// away while the window is open.
bool UsersWidget::refuseWithoutFreeNumber(const UserModel *model, QObject *asker)
{
    // A negative first free id means no id is free.
    if (model->firstFreeId() >= 0)
        return false;
    logError(asker, QStringLiteral("Failed to create user"));
    // Rows are fewer than numbers: the numbers left are named by keys or unread records.
    MessageBoxU::warning(tr("A new user cannot be added: every free user number is still "
                            "named by a key or key fob, or its record could not be read."),
                         MessageBoxU::tr("Warning"));
    return true;
}

void UsersWidget::addUser()
{
    Overmind *overmind = Overmind::instance();
    if (!m_model || !overmind || !mayEdit() || refuseWithoutFreeNumber(m_model, this))
        return;
    const int id = m_model->firstFreeId();
    // The page owns the new user until the model takes it.
    auto *user = new UserSettings(overmind->protocol(), quint8(id));
    auto *dialog = new UserAddDialog(user, UserAddDialog::AddMode, this);
    overmind->registerDialog(dialog);
    // Guarded pointers let the end of the dialog see whether the user or the model was deleted
    // meanwhile.
    const QPointer<UserSettings> guard(user);
    const QPointer<UserModel> model(m_model);
    // The lambda has no context object, so it runs whenever the dialog is destroyed, even after
    // the page is gone. The user is deleted unless the model holds him, which covers a cancel and
    // a failed addUser.
    connect(dialog, &QObject::destroyed, [guard, model] {
        if (guard && (!model || !model->users().contains(guard.data())))
            delete guard.data(); // cancelled, or no id was free any more
    });
    connect(dialog, &UserAddDialog::accepted, this, [this, user] {
        if (!m_model || !m_model->addUser(user))
            return; // no free id any more: the dialog's end discards the user
        // The model already holds the user here, which lets indexOf below find his row.
        user->setWriteFlag(false);
        user->writeToDevice();
        // The model row is mapped into the proxy, so the selection lands on the user's sorted
        // position.
        const QModelIndex row = m_proxy->mapFromSource(
            m_model->index(m_model->users().indexOf(user), UserModel::IndexColumn));
        tvUsers->setCurrentIndex(row);
        tvUsers->scrollTo(row);
        setEnableAdd();
        refreshPartitions();
    });
    dialog->show();
}

void UsersWidget::openUserAddDialog()
{
    Overmind *overmind = Overmind::instance();
    if (!m_model || !overmind)
        return;
    // The current proxy index is mapped to the model's row; with no current row this gives -1 and
    // nothing opens.
    const int row = m_proxy->mapToSource(tvUsers->currentIndex()).row();
    const QList<UserSettings *> users = m_model->users();
    if (row < 0 || row >= users.size() || !users.at(row))
        return;
    // The QPointer lets the acceptance notice that the user was deleted while the dialog was open.
    QPointer<UserSettings> user = users.at(row);
    // Without edit rights the dialog only shows the user, and its acceptance writes nothing.
    const int mode = overmind->canEdit() ? UserAddDialog::EditMode : UserAddDialog::ViewMode;
    auto *dialog = new UserAddDialog(user, mode, this);
    overmind->registerDialog(dialog);
    connect(dialog, &UserAddDialog::accepted, this, [this, user, mode] {
        if (!user || mode != UserAddDialog::EditMode)
            return;
        user->setWriteFlag(false);
        // A viewed file keeps the users as one section: the edit goes there whole.
        Overmind *controller = Overmind::instance();
        if (controller && controller->isViewingMode()) {
            if (m_model)
                m_model->storeToFile();
        } else {
            user->writeToDevice();
        }
        if (m_model) {
            emit m_model->signalUpdateSettings();
            emit m_model->userPhoneUpdate(user->id(), user->phoneText());
        }
        refreshPartitions();
    });
    dialog->show();
}

QString UsersWidget::deleteQuestion(const QStringList &names) const
{
    QString text = tr("Do you really want to delete user: \n");
    // With 7 names, the first 5 are listed, followed by "and 2 more users?".
    if (names.size() <= NamesShown) {
        text += names.join(QLatin1Char('\n'));
    } else {
        for (int i = 0; i < NamesShown; ++i)
            text += names.at(i) + QLatin1Char('\n');
        text += tr("\nand %1 more users?\n").arg(names.size() - NamesShown);
    }
    return text + tr("\nThe keys and keychains assigned to this user will also be deleted.");
}

// The users chosen are named by their numbers and held as the users they are: rows move while
// a question is open (a new user the device refuses leaves the list), and the number he left
// may be taken by a user the device reports meanwhile.
// User 0 is never deleted, whichever row the list holds him in.
QList<UsersWidget::ChosenUser> UsersWidget::chosenUsers(bool *firstUserChosen) const
{
    QList<ChosenUser> chosen;
    const QModelIndexList selected =
        m_proxy->mapSelectionToSource(tvUsers->selectionModel()->selection()).indexes();
    // Every selected cell appears here. Only the name column's cell adds its row's user, so each
    // row is chosen once.
    for (const QModelIndex &index : selected) {
        UserSettings *user = m_model->users().value(index.row());
        if (!user)
            continue;
        if (index.column() == UserModel::NameColumn)
            chosen.append({user->id(), user});
        else if (index.column() != UserModel::LoginColumn && user->id() == 0)
            *firstUserChosen = true;
    }
    return chosen;
}

// The users chosen as the list holds them now; those gone since, or whose number another user
// holds now, are left out.
UsersWidget::Deletion UsersWidget::deletionOf(const QList<ChosenUser> &chosen,
                                              const QString &lastLogin) const
{
    Deletion deletion;
    for (const ChosenUser &one : chosen) {
        // The id must still lead to the very same object, so a removed user, or a new one under
        // the same id, is skipped.
        UserSettings *user = m_model->userById(one.id);
        if (!user || user != one.user)
            continue;
        const int row = m_model->users().indexOf(user);
        deletion.rows << m_model->index(row, UserModel::NameColumn);
        deletion.names << user->jsonKey();
        if (user->isAdmin())
            ++deletion.admins;
        // A chosen user whose login equals the last saved login counts as the connected one.
        if (user->login() == lastLogin)
            deletion.connected = true;
    }
    return deletion;
}

bool UsersWidget::leavesNoAdmin(const Deletion &deletion) const
{
    // If the deletion takes as many admins as the model has, none would be left. With 2 admins and
    // both chosen, a warning is shown and true is returned.
    if (deletion.admins < m_model->adminCount())
        return false;
    MessageBoxU::warning(tr("Can not delete all admins"), tr("Error"));
    return true;
}

bool UsersWidget::confirmConnected(SessionQuestion &question, const QString &lastLogin)
{
    if (question.ask(
            tr("It's not recommended to delete connected user (%1). Proceed?").arg(lastLogin),
            tr("User is about to be deleted"), QMessageBox::Yes | QMessageBox::Cancel,
            QMessageBox::Yes) == QMessageBox::Yes)
        return true;
    // A cancel still refreshes the add button, as the other cancel in deleteSelected does.
    setEnableAdd();
    return false;
}

void UsersWidget::deleteSelected()
{
    if (!m_model || !mayEdit())
        return;
    // The last login is read from the application's settings, "user" if none was saved; deletionOf
    // uses it to spot the connected user.
    const QString lastLogin = QSettings(QStringLiteral("Ardanet"), QStringLiteral("Velmis"))
                                  .value(QStringLiteral("lastlogin"), QStringLiteral("user"))
                                  .toString();
    bool firstUserChosen = false;
    const QList<ChosenUser> chosen = chosenUsers(&firstUserChosen);
    // Choosing user 0 ends the deletion without a message.
    if (firstUserChosen)
        return;
    const Deletion asked = deletionOf(chosen, lastLogin);
    const QString title = tr("User is about to be deleted");
    // When no chosen user is still present, there is nothing to ask about.
    if (asked.names.isEmpty()) {
        MessageBoxU::warning(tr("You must select the user you want to delete."), title);
        return;
    }
    if (leavesNoAdmin(asked))
        return;
    // The users chosen are users of this session's list: a new login during a question ends
    // the deletion.
    SessionQuestion question(this);
    if (asked.connected && !confirmConnected(question, lastLogin))
        return;
    if (question.ask(deleteQuestion(asked.names), title, QMessageBox::Yes | QMessageBox::Cancel,
                     QMessageBox::Yes) != QMessageBox::Yes) {
        setEnableAdd();
        return;
    }
    // The checks hold for the users as they are at the answer, not as they were asked about.
    bool connectedAsked = asked.connected;
    Deletion now = deletionOf(chosen, lastLogin);
    // Each pass repeats the admin check on the users present now. A connected user not asked about
    // yet gets his own question, and the list is then read again. The loop ends when nothing is
    // left or no new question is needed.
    while (!now.rows.isEmpty()) {
        if (leavesNoAdmin(now))
            return;
        if (!now.connected || connectedAsked)
            break;
        connectedAsked = true;
        if (!confirmConnected(question, lastLogin))
            return;
        now = deletionOf(chosen, lastLogin);
    }
    // Only the users present at the last check are removed.
    if (!now.rows.isEmpty())
        m_model->removeUsers(now.rows);
    setEnableAdd();
    // Deleting the connected user's record asks the application to disconnect.
    if (now.connected)
        emit forceDisconnect();
}
