/*
 * Builds the keys page: a message label and three buttons above an IButtonTableView, driven by the
 * Overmind instance's login and settings-lock signals and by the IButtonModel given to setModel.
 * The buttons start disabled; a login enables them by the user's rights, and applyAccess then
 * installs or removes the column delegates and edit triggers. Adding goes through an
 * IButtonAddDialog whose settsChanged reaches addKey, and opening a row reaches editKey through
 * the same dialog in edit mode. Deleting asks a SessionQuestion before deleteKeys finds the chosen
 * keys again by number and identifier. Adding and editing both store the key and, outside viewing,
 * make the model await the device.
 */
#include "pages/users/IButtonsWidget.h"

#include "app/MessageBoxU.h"
#include "app/Overmind.h"
#include "app/SessionQuestion.h"
#include "app/TabOutCatcher.h"
#include "app/TabOutEmitter.h"
#include "link/Protocol.h"
#include "pages/users/HexStringDelegate.h"
#include "pages/users/IButtonAddDialog.h"
#include "pages/users/IButtonModel.h"
#include "pages/users/IButtonPartitionDelegate.h"
#include "pages/users/IButtonPermissionDelegate.h"
#include "pages/users/IButtonSettings.h"
#include "pages/users/IButtonTableView.h"
#include "pages/users/IButtonUserDelegate.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// How many identifiers deleteQuestion lists one per line before summing up the rest; with 8 keys
// chosen, 5 are listed and "and 3 more keys." follows.
constexpr int IdentifiersShown = 5;

// Every page button gets its icon from the resources, an object name, an accessible name and a
// minimum size of the given width by 30 pixels.
QPushButton *pageButton(const QString &text, const char *icon, const char *name,
                        const char *accessible, int width, QWidget *parent)
{
    auto *button = new QPushButton(QIcon(QLatin1String(icon)), text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleName(QLatin1String(accessible));
    button->setMinimumSize(width, 30);
    // The page is no dialog: Return on the focused button presses it, as Space does.
    button->setAutoDefault(true);
    // Nothing to act on before a login.
    button->setEnabled(false);
    return button;
}
} // namespace

IButtonsWidget::IButtonsWidget(QWidget *parent)
    : QWidget(parent), lblMessage(new QLabel(this)),
      pbAllowAddNew(pageButton(tr("Add via reader"), ":/images/confirm.png", "pbAllowAddNew",
                               "btnAllowAddKey", 200, this)),
      pbAddNew(
          pageButton(tr("Add manually"), ":/images/Add.png", "pbAddNew", "btnAddKey", 200, this)),
      pbDeleteSelected(pageButton(tr("Delete"), ":/images/delete.png", "pbDeleteSelected",
                                  "btnDeleteKey", 120, this)),
      tvIButtons(new IButtonTableView(this))
{
    setObjectName(QStringLiteral("IButtonsWidget"));
    resize(800, 400);
    // The checked state stands for the reader's adding mode: clicked carries the new state to
    // allowAddNew, and a refused write unchecks it again.
    pbAllowAddNew->setCheckable(true);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tvIButtons->setObjectName(QStringLiteral("tvIButtons"));
    tvIButtons->setAccessibleName(QStringLiteral("tableKeys"));
    // With click focus only, Tab does not enter the table; the Tab catcher on the Delete button
    // moves the focus in explicitly.
    tvIButtons->setFocusPolicy(Qt::ClickFocus);
    tvIButtons->setSelectionBehavior(QAbstractItemView::SelectRows);
    // No editing until applyAccess knows the user's rights and has a model to edit.
    tvIButtons->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont headerFont = tvIButtons->horizontalHeader()->font();
    headerFont.setBold(true);
    tvIButtons->horizontalHeader()->setFont(headerFont);
    tvIButtons->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    QMargins margins = layout->contentsMargins();
    margins.setTop(6);
    layout->setContentsMargins(margins);
    auto *row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->addWidget(lblMessage, 1);
    row->addWidget(pbAllowAddNew);
    row->addWidget(pbAddNew);
    row->addWidget(pbDeleteSelected);
    layout->addLayout(row);
    layout->addWidget(tvIButtons);
    setTabOrder(pbAllowAddNew, pbAddNew);
    setTabOrder(pbAddNew, pbDeleteSelected);

    // Tab on the last button goes to the table, and the table's own catcher takes the focus out of
    // it again, so the keyboard can leave the table.
    auto *deleteTab = new TabOutCatcher(pbDeleteSelected);
    pbDeleteSelected->installEventFilter(deleteTab);
    connect(deleteTab, &TabOutCatcher::catchedKeyTab, tvIButtons,
            [this] { tvIButtons->setFocus(Qt::TabFocusReason); });
    auto *tableEscape = new TabOutEmitter(tvIButtons);
    tvIButtons->installEventFilter(tableEscape);
    connect(tableEscape, &TabOutEmitter::setFocusInMain, tvIButtons,
            [this] { tvIButtons->clearFocus(); });

    // Without an Overmind instance no login or lock signal ever arrives, and the buttons stay
    // disabled as pageButton left them.
    if (Overmind *overmind = Overmind::instance()) {
        connect(overmind, &Overmind::loginSuccessful, this, &IButtonsWidget::onLoginSuccessful);
        connect(overmind, &Overmind::lockSettingsChanged, this,
                &IButtonsWidget::onLockSettingsChanged);
    }
    connect(pbDeleteSelected, &QPushButton::clicked, this, &IButtonsWidget::deleteSelected);
    connect(pbAllowAddNew, &QPushButton::clicked, this, &IButtonsWidget::allowAddNew);
    connect(pbAddNew, &QPushButton::clicked, this, &IButtonsWidget::addIButtonCliked);
    connect(tvIButtons, &IButtonTableView::rowOpened, this, &IButtonsWidget::onDoubleClicked);
}

// The delegates are children of the table, and this body runs before the children are destroyed;
// deleting a QObject takes it out of its parent, so none is deleted twice. Null members are
// harmless to delete.
IButtonsWidget::~IButtonsWidget()
{
    delete m_hexDelegate;
    delete m_partitionDelegate;
    delete m_permissionDelegate;
    delete m_userDelegate;
}

bool IButtonsWidget::isViewing() const
{
    Overmind *overmind = Overmind::instance();
    return overmind && overmind->isViewingMode();
}

// Viewing a file is read-only for everyone; otherwise only a logged-in user without edit rights is
// restricted.
bool IButtonsWidget::isReadOnly() const
{
    Overmind *overmind = Overmind::instance();
    // Rights come with a login; before any there is no user to restrict.
    return isViewing() || (overmind && overmind->loginWidget() && !overmind->canEdit());
}

void IButtonsWidget::setModel(IButtonModel *model)
{
    // Only the old model's connections to this page are cut, so its maxCount and newIButton no
    // longer reach the page.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    tvIButtons->setModel(model);
    // Set again once the new model has given the header its sections.
    tvIButtons->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    if (!model)
        return;
    connect(model, &IButtonModel::maxCount, this, &IButtonsWidget::setEnableAddButton);
    connect(model, &IButtonModel::newIButton, this, &IButtonsWidget::onNewIButton);
    // Delegates and triggers follow the rights as they stand when the model arrives.
    applyAccess();
}

void IButtonsWidget::applyAccess()
{
    // Both branches act on the table's columns, so nothing is done before a model is set.
    if (!m_model)
        return;
    if (isReadOnly()) {
        // Keys belong to users, and the users page is read-only here too; while viewing a
        // file a deletion would wait for an acknowledgement no device sends.
        tvIButtons->setEditTriggers(QAbstractItemView::NoEditTriggers);
        for (QPushButton *button : {pbAllowAddNew, pbAddNew, pbDeleteSelected})
            button->setEnabled(false);
        // A null delegate makes the column fall back to the view's default one.
        for (int column = 0; column < IButtonModel::ColumnCount; ++column)
            tvIButtons->setItemDelegateForColumn(column, nullptr);
        return;
    }
    // F2 opens a cell's editor from the keyboard, as a click does with the mouse.
    tvIButtons->setEditTriggers(QAbstractItemView::DoubleClicked |
                                QAbstractItemView::SelectedClicked |
                                QAbstractItemView::EditKeyPressed);
    setDelegates();
    // The unique connections keep repeated calls, one per login and per setModel, from connecting
    // the selection slots twice.
    connect(tvIButtons, &IButtonTableView::selected, this, &IButtonsWidget::onSelectedRows,
            Qt::UniqueConnection);
    connect(tvIButtons, &QTableView::clicked, this, &IButtonsWidget::onSelectedRows,
            Qt::UniqueConnection);
}

IButtonModel *IButtonsWidget::model() const
{
    return m_model;
}

// The delegates are made once, parented to the table, and put back on their columns each time
// editing is allowed again.
void IButtonsWidget::setDelegates()
{
    if (!m_hexDelegate) {
        m_hexDelegate = new HexStringDelegate(tvIButtons);
        m_partitionDelegate = new IButtonPartitionDelegate(tvIButtons);
        m_permissionDelegate = new IButtonPermissionDelegate(tvIButtons);
        m_userDelegate = new IButtonUserDelegate(tvIButtons);
    }
    tvIButtons->setItemDelegateForColumn(IButtonModel::IdColumn, m_hexDelegate);
    tvIButtons->setItemDelegateForColumn(IButtonModel::PartitionsColumn, m_partitionDelegate);
    tvIButtons->setItemDelegateForColumn(IButtonModel::PermissionsColumn, m_permissionDelegate);
    tvIButtons->setItemDelegateForColumn(IButtonModel::UserColumn, m_userDelegate);
}

void IButtonsWidget::onLoginSuccessful()
{
    Overmind *overmind = Overmind::instance();
    // Viewing mode overrides edit rights: a viewed file is never edited from this page.
    const bool allowed = overmind && overmind->canEdit() && !overmind->isViewingMode();
    for (QPushButton *button : {pbAllowAddNew, pbAddNew, pbDeleteSelected})
        button->setEnabled(allowed);
    // Another user may have logged in since the page got its model.
    applyAccess();
    // The add buttons also depend on the table being full, so they are worked out again once the
    // rights are known.
    if (allowed)
        setEnableAddButton();
}

void IButtonsWidget::setEnableAddButton()
{
    // Full means exactly maxKeys rows; with no model the table is never full.
    const bool full = m_model && m_model->rowCount() == IButtonModel::maxKeys();
    const bool enabled = !full && !isReadOnly();
    pbAddNew->setEnabled(enabled);
    // A reader left on when the table fills must still be switched off.
    pbAllowAddNew->setEnabled(enabled || (pbAllowAddNew->isChecked() && !isReadOnly()));
}

void IButtonsWidget::onSelectedRows()
{
    if (isReadOnly())
        return;
    // An empty table has nothing to delete, whatever the selection model still reports.
    if (!m_model || m_model->rowCount() == 0) {
        pbDeleteSelected->setEnabled(false);
        return;
    }
    pbDeleteSelected->setEnabled(!tvIButtons->selectionModel()->selectedRows().isEmpty());
}

void IButtonsWidget::onLockSettingsChanged()
{
    Overmind *overmind = Overmind::instance();
    // With no Overmind instance the settings count as unlocked.
    const bool unlocked = !overmind || overmind->isSettingsUnlocked();
    // Disabling the page greys every child, including dialogs opened with the page as parent.
    setEnabled(unlocked);
    lblMessage->setText(
        unlocked ? QString()
                 : tr("Changing settings is only available when all sections are untaken"));
}

void IButtonsWidget::allowAddNew(bool allow)
{
    Overmind *overmind = Overmind::instance();
    Protocol *link = overmind ? overmind->protocol() : nullptr;
    if (!link)
        return;
    // The link tells the user of a refusal; the button goes back to what the reader does.
    PendingWrites::Sender sender;
    sender.object = pbAllowAddNew;
    sender.onRefused = [this, allow](const WriteRefusal &) {
        // The check is reverted only if it still shows what was asked; a later click in the other
        // direction is left alone.
        if (pbAllowAddNew->isChecked() == allow) {
            // The blocker keeps the revert from emitting toggled as if the user had clicked.
            const QSignalBlocker blocker(pbAllowAddNew);
            pbAllowAddNew->setChecked(!allow);
        }
        setEnableAddButton();
    };
    // The scope object lives until the function returns, so it covers the enableIButtonAdding call
    // that follows.
    const Protocol::SenderScope scope(link, sender);
    link->enableIButtonAdding(allow);
    // The add buttons follow the new check state at once, before any answer comes.
    setEnableAddButton();
}

void IButtonsWidget::addIButtonCliked()
{
    if (!m_model || isReadOnly())
        return;
    // Checked again here because the button state may lag behind a table that just filled.
    if (m_model->rowCount() >= IButtonModel::maxKeys()) {
        MessageBoxU::warning(tr("You cannot create more than 64 keys."),
                             MessageBoxU::tr("Warning"));
        return;
    }
    // A child of the page: it greys with the page when the settings lock.
    auto *dialog = new IButtonAddDialog(IButtonAddDialog::AddMode, m_model, 255, this);
    if (Overmind *overmind = Overmind::instance())
        overmind->registerDialog(dialog);
    // The dialog reports its settings only through settsChanged, which hands them to addKey.
    connect(dialog, &IButtonAddDialog::settsChanged, this, &IButtonsWidget::addKey);
    dialog->show();
}

void IButtonsWidget::addKey(const IButtonSetts &setts)
{
    if (!m_model)
        return;
    // Identifiers are stored in upper case; a null key means the model would not add it, and
    // nothing else is done.
    IButtonSettings *key = m_model->addKey(setts.id.toUpper(), setts.accessLaw, setts.partitions);
    if (!key) {
        MessageBoxU::warning(tr("Failed to add a new key."), MessageBoxU::tr("Warning"));
        return;
    }
    // The user is set after adding, as addKey of the model takes only the identifier, access law
    // and partitions.
    key->setUserId(setts.userId);
    // A viewed file has no device to wait for.
    if (!isViewing())
        m_model->awaitTheDevice(key);
    key->store();
    setEnableAddButton();
    tvIButtons->viewport()->update();
    // The new key is found by pointer among the rows, so its row is known wherever the model
    // placed it; that row is scrolled to and made current.
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (m_model->keyAt(quint8(row)) == key)
            showRow(row);
}

void IButtonsWidget::showRow(int row)
{
    // The identifier column is the cell made current, so the whole row is selected through the
    // view's row selection.
    const QModelIndex cell = m_model->index(row, IButtonModel::IdColumn);
    tvIButtons->scrollTo(cell);
    tvIButtons->setCurrentIndex(cell);
}

void IButtonsWidget::onDoubleClicked()
{
    if (!m_model || isReadOnly())
        return;
    // The row the focus stands on: the one clicked, or the one the keys moved to, also where
    // Ctrl moved the focus without selecting.
    const QModelIndex current = tvIButtons->currentIndex();
    if (!current.isValid()) {
        MessageBoxU::warning(tr("To perform the actions you need to choose a key from the list."),
                             MessageBoxU::tr("Warning"));
        return;
    }
    // With several rows selected no dialog opens, as it could edit only one of them.
    if (tvIButtons->selectionModel()->selectedRows().size() > 1)
        return;
    IButtonSettings *key = m_model->keyAt(quint8(current.row()));
    if (!key)
        return;
    auto *dialog = new IButtonAddDialog(IButtonAddDialog::EditMode, m_model, key->id(), this);
    dialog->setSettings(
        IButtonSetts{key->idHex(), key->partitionsMask(), key->accessLaw(), key->userId()});
    if (Overmind *overmind = Overmind::instance())
        overmind->registerDialog(dialog);
    // The key may be deleted while the dialog is open.
    const QPointer<IButtonSettings> opened(key);
    connect(dialog, &IButtonAddDialog::settsChanged, this, [this, opened](const IButtonSetts &s) {
        if (opened)
            editKey(opened, s);
    });
    dialog->show();
}

void IButtonsWidget::editKey(IButtonSettings *key, const IButtonSetts &setts)
{
    // Only what differs is set: an identifier the dialog left alone keeps its case and
    // the bytes after its end.
    if (setts.id != key->idHex())
        key->setIdHex(setts.id.toUpper());
    key->setAccessLaw(setts.accessLaw);
    key->setPartitionsMask(setts.partitions);
    key->setUserId(setts.userId);
    if (!isViewing())
        m_model->awaitTheDevice(key);
    key->store();
    tvIButtons->viewport()->update();
}

// One identifier is put inline; several start on a new line, one per line. With 7 chosen the text
// lists 5, then "and 2 more keys.".
QString IButtonsWidget::deleteQuestion(const QStringList &identifiers)
{
    QString list;
    if (identifiers.size() == 1) {
        list = identifiers.first();
    } else {
        list = QStringLiteral("\n");
        for (int i = 0; i < identifiers.size() && i < IdentifiersShown; ++i)
            list += identifiers.at(i) + QLatin1Char('\n');
        if (identifiers.size() > IdentifiersShown)
            list += tr("\nand %1 more keys.\n").arg(identifiers.size() - IdentifiersShown);
    }
    return tr("Are you sure you want to delete key(s): %1").arg(list);
}

void IButtonsWidget::deleteSelected()
{
    if (!m_model || isReadOnly())
        return;
    QList<int> rows;
    // Only whole selected rows count, as the view selects rows.
    for (const QModelIndex &index : tvIButtons->selectionModel()->selectedRows())
        rows.append(index.row());
    if (!rows.isEmpty()) {
        // Sorted so the question lists the keys in table order.
        std::sort(rows.begin(), rows.end());
        // A key is named by its number and identifier: rows move while the question is open
        // (a deletion acknowledged, a key touched to the reader).
        QList<QPair<quint8, QString>> chosen;
        QStringList identifiers;
        for (int row : qAsConst(rows))
            if (IButtonSettings *key = m_model->keyAt(quint8(row))) {
                chosen.append({key->id(), key->idHex()});
                identifiers << key->idHex();
            }
        // The rows chosen are rows of this session's table: a new login during the question
        // ends the deletion.
        SessionQuestion question(this);
        if (question.ask(deleteQuestion(identifiers), MessageBoxU::tr("Attention"),
                         QMessageBox::Yes | QMessageBox::Cancel,
                         QMessageBox::Yes) != QMessageBox::Yes)
            return;
        // The keys go by number and identifier, not by the rows that were selected before the
        // question.
        deleteKeys(chosen);
    }
    // Run also when nothing was selected, and after a refusal of the question is skipped by the
    // return above.
    setEnableAddButton();
}

void IButtonsWidget::deleteKeys(const QList<QPair<quint8, QString>> &chosen)
{
    if (!m_model)
        return;
    QList<int> rows;
    QStringList gone;
    for (const auto &wanted : chosen) {
        // Each wanted key is searched for from the last row down; a pair found nowhere is reported
        // as gone rather than deleting another key in its row.
        int row = m_model->rowCount() - 1;
        for (; row >= 0; --row) {
            const IButtonSettings *key = m_model->keyAt(quint8(row));
            if (key->id() == wanted.first && key->idHex() == wanted.second)
                break;
        }
        if (row < 0)
            gone << wanted.second;
        else
            rows << row;
    }
    // Rows are removed from the highest down so each removal leaves the rows still to remove in
    // place: with rows 2 and 5, row 5 goes first; removing row 2 first would move the key at 5 to
    // 4.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : qAsConst(rows))
        m_model->removeRows(row, 1);
    if (!gone.isEmpty())
        MessageBoxU::warning(tr("These keys are no longer in the communicator; nothing was sent "
                                "to delete them:\n%1")
                                 .arg(gone.join(QLatin1Char('\n'))),
                             MessageBoxU::tr("Attention"));
}

// Rows whose first cell still has the accessible text "item" get a name on every cell, e.g.
// "itemKey 3 1" for row 3, column 1; rows already named are skipped.
void IButtonsWidget::onNewIButton(int)
{
    if (!m_model)
        return;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->index(row, 0).data(Qt::AccessibleTextRole).toString() != QLatin1String("item"))
            continue;
        for (int column = 0; column < IButtonModel::ColumnCount; ++column)
            m_model->setData(m_model->index(row, column),
                             QStringLiteral("itemKey %1 %2").arg(row).arg(column),
                             Qt::AccessibleTextRole);
    }
}

void IButtonsWidget::keyPressEvent(QKeyEvent *event)
{
    // Delete on the page deletes the selection, after the same question as the button; read-only
    // pages pass the key on.
    if (event->key() == Qt::Key_Delete && !isReadOnly())
        deleteSelected();
    else
        QWidget::keyPressEvent(event);
}
