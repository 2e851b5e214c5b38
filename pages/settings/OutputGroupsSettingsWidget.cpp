/*
 * Shows the 16 output groups as table rows (title, device state, name) and lets the user rename
 * them in a line edit placed in the name cell. When Overmind reports ready, the page attaches once
 * per link to the protocol's record, state and error signals and asks for every group. Each record
 * that arrives goes into the settings and onto the screen, and the group's state is then asked
 * for. A rename lives in the open cell editor until closeEditor takes or drops it. Save puts the
 * names into the records, reseals the changed ones and stores them. Through recordBinding, renames
 * the user has committed but not saved survive device updates.
 */
#include "pages/settings/OutputGroupsSettingsWidget.h"

#include "app/EditRights.h"
#include "app/Logger.h"
#include "app/Overmind.h"
#include "app/ShownTextValidator.h"
#include "link/Protocol.h"
#include "pages/settings/OutputGroupsSettings.h"
#include "pages/settings/SettingsFields.h"
#include "pages/settings/SettingsPatterns.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <cstring>

namespace {
// Row index equals group index 0..15; the title shows it as row + 1, so row 0 is "Group 1".
constexpr int Groups = OutputGroupsSettings::GroupCount;
constexpr int NameColumn = 2;
// A name keeps its room and a terminating NUL.
constexpr int NameRoom = OutputGroupsSettings::NameSize - 1;
// The binding offsets treat a group's name as the first NameSize bytes of its record, so group g's
// name starts at g * GroupBytes in the concatenated records.
constexpr int GroupBytes = int(sizeof(s_ExtMemDataOutGroup));
} // namespace

OutputGroupsSettingsWidget::OutputGroupsSettingsWidget(QWidget *parent)
    : BaseSettingsWidget(parent),
      m_validator(new QRegularExpressionValidator(SettingsPatterns::namePattern(), this))
{
    // The field layout lets the binding tell which bytes the user changed (isUsers) and hand them
    // back (release).
    recordBinding().setFields(OutputGroupsSettings::recordFields());
    setObjectName(QStringLiteral("Form"));
    resize(700, 800);
    auto *grid = new QGridLayout(this);
    auto *label = new QLabel(tr("Output groups names"), this);
    label->setObjectName(QStringLiteral("label"));
    grid->addWidget(label, 0, 0, 1, 3);
    m_table = new QTableWidget(Groups, 3, this);
    m_table->setObjectName(QStringLiteral("twNames"));
    m_table->setAccessibleName(QStringLiteral("OutputGroupsNamesTable"));
    m_table->setHorizontalHeaderLabels({tr("Output group"), tr("Status"), tr("Name")});
    m_table->setMinimumSize(500, 400);
    // Tab comes to the names and goes on past them; the arrows move between the rows.
    m_table->setFocusPolicy(Qt::StrongFocus);
    // Tab leaves the table instead of stepping from cell to cell.
    m_table->setTabKeyNavigation(false);
    // The filter turns F2, Enter and Return into opening the name editor.
    m_table->installEventFilter(this);
    m_table->horizontalHeader()->setDefaultSectionSize(150);
    m_table->horizontalHeader()->setStretchLastSection(true);
    // Qt's own item editor never opens. Renaming goes only through the line edit that
    // onCellDoubleClicked installs, which checks edit rights first.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < Groups; ++row) {
        const int n = row + 1;
        auto *title = new QTableWidgetItem(tr("Group %1").arg(n));
        title->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        title->setData(Qt::AccessibleTextRole, QStringLiteral("OutputGroupsTitle%1").arg(n));
        auto *status = new QTableWidgetItem(tr("Unknown"));
        status->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        status->setData(Qt::AccessibleTextRole, QStringLiteral("OutputGroupsStatus%1").arg(n));
        auto *name = new QTableWidgetItem(QString());
        name->setData(Qt::AccessibleTextRole, QStringLiteral("OutputGroupsName%1").arg(n));
        m_table->setItem(row, 0, title);
        m_table->setItem(row, 1, status);
        m_table->setItem(row, NameColumn, name);
    }
    // This has to run after the loop, because it sets flags on every name item.
    setNamesOpenable(true);
    grid->addWidget(m_table, 1, 0, 1, 3);
    grid->setRowStretch(1, 1);
    m_currentTitle = new QLabel(tr("Output group"), this);
    m_currentTitle->setObjectName(QStringLiteral("lblCurrTitle"));
    m_currentTitle->setAccessibleName(QStringLiteral("labelCurrentOutputGroupTitle"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("leName"));
    EditRights::markChanging(m_name);
    m_name->setAccessibleName(QStringLiteral("lineCurrentOutputGroupName"));
    ShownTextValidator::attach(m_name, m_validator);
    m_confirm = new QPushButton(QIcon(QStringLiteral(":/images/confirm.png")), tr("Confirm"), this);
    m_confirm->setObjectName(QStringLiteral("pbConfirm"));
    EditRights::markChanging(m_confirm);
    m_confirm->setAccessibleName(QStringLiteral("btnConfirmOutputGroupName"));
    grid->addWidget(m_currentTitle, 2, 0);
    grid->addWidget(m_name, 2, 1);
    grid->addWidget(m_confirm, 2, 2);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setAccessibleName(QStringLiteral("OutputGroupsStatus"));
    grid->addWidget(m_status, 3, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    m_save = new QPushButton(QIcon(QStringLiteral(":/images/save2D.png")), tr("Save"), this);
    m_save->setObjectName(QStringLiteral("pbSave"));
    m_save->setAccessibleName(QStringLiteral("OutputGroupsBtnSave"));
    m_save->setMinimumSize(200, 30);
    m_reset = new QPushButton(QIcon(QStringLiteral(":/images/reset.png")), tr("Reset"), this);
    m_reset->setObjectName(QStringLiteral("pbReset"));
    m_reset->setAccessibleName(QStringLiteral("OutputGroupsBtnReset"));
    m_reset->setMinimumSize(200, 30);
    buttons->addWidget(m_save);
    buttons->addWidget(m_reset);
    buttons->addStretch();
    grid->addLayout(buttons, 4, 0, 1, 3);

    // textEdited fires only on typing, not on setText. The text is cut to NameRoom (63) UTF-8
    // bytes and mirrored into the open cell editor if there is one, otherwise into the selected
    // cell.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &text) {
        Overmind::limitUtf8Length(text, m_name, NameRoom);
        if (m_editor)
            m_editor->setText(m_name->text());
        else if (m_currentItem)
            m_currentItem->setText(m_name->text());
    });
    // Return and Confirm go through the selection handler, which commits an open editor and
    // reloads this edit from the current row.
    connect(m_name, &QLineEdit::returnPressed, this,
            &OutputGroupsSettingsWidget::onItemSelectionChanged);
    connect(m_confirm, &QPushButton::clicked, this,
            &OutputGroupsSettingsWidget::onItemSelectionChanged);
    connect(m_save, &QPushButton::clicked, this, &OutputGroupsSettingsWidget::saveSettings);
    connect(m_table, &QTableWidget::cellDoubleClicked, this,
            &OutputGroupsSettingsWidget::onCellDoubleClicked);
    connect(m_table, &QTableWidget::itemSelectionChanged, this,
            &OutputGroupsSettingsWidget::onItemSelectionChanged);
    // Without Overmind the page never requests records.
    if (Overmind *overmind = Overmind::instance()) {
        connect(overmind, &Overmind::ready, this, &OutputGroupsSettingsWidget::onReady);
        connect(overmind, &Overmind::disconnected, this, &OutputGroupsSettingsWidget::disconnected);
    }
    m_currentTitle->hide();
    m_name->hide();
    m_confirm->hide();
}

void OutputGroupsSettingsWidget::setSettings(OutputGroupsSettings *settings)
{
    logDebug(this, QStringLiteral("Settings binded"));
    // The reset lambda's context is the old settings object, so it has to be disconnected
    // explicitly. Otherwise one click would reset both objects.
    if (m_settings) {
        disconnect(m_settings, nullptr, this, nullptr);
        disconnect(m_reset, &QPushButton::clicked, m_settings, nullptr);
    }
    m_settings = settings;
    if (!settings)
        return;
    connect(settings, &OutputGroupsSettings::memEmptyError, this,
            &OutputGroupsSettingsWidget::showError);
    connect(settings, &OutputGroupsSettings::settingsUpdated, this,
            &OutputGroupsSettingsWidget::onSettingsUpdated);
    // The refusal or loss is told in a message of its own; the line no longer says saved,
    // and a device error it shows stays.
    connect(settings, &OutputGroupsSettings::saveNotTaken, this, [this] {
        // Only the success text is cleared, by comparing it with the translated string; a red
        // error text is left as it is.
        if (m_status->text() == tr("Names saved"))
            m_status->clear();
    });
    // With settings as the context, the connection goes away if that object is destroyed.
    connect(m_reset, &QPushButton::clicked, settings, [this, settings] {
        if (confirmReset())
            settings->resetToDefault();
    });
}

OutputGroupsSettings *OutputGroupsSettingsWidget::settings() const
{
    return m_settings;
}

void OutputGroupsSettingsWidget::onReady()
{
    Overmind *overmind = Overmind::instance();
    if (!overmind || !m_settings)
        return;
    if (overmind->isViewingMode()) {
        // A viewed file has no device to ask, and holds no group's state.
        m_save->setEnabled(false);
        // With no device session the states are shown as unknown rather than left from an earlier
        // one.
        m_reset->setEnabled(false);
        showStatesUnknown();
        return;
    }
    const bool edit = overmind->canEdit();
    m_save->setEnabled(edit);
    m_reset->setEnabled(edit);
    // A file viewed before left the names unselectable.
    setNamesOpenable(true);
    Protocol *protocol = overmind->protocol();
    // One set of connections per link, so a second login does not handle records twice.
    if (protocol && protocol != m_protocol) {
        if (m_protocol)
            disconnect(m_protocol, nullptr, this, nullptr);
        m_protocol = protocol;
        connect(protocol, &Protocol::outGroupSettings, this,
                &OutputGroupsSettingsWidget::onGroupRecord);
        connect(protocol, &Protocol::outGroupStatus, this,
                &OutputGroupsSettingsWidget::onGroupStatus);
        connect(protocol, &Protocol::errorOccurred, this, &OutputGroupsSettingsWidget::showError);
        connect(protocol, &Protocol::memEmptyError, this, &OutputGroupsSettingsWidget::showError);
    }
    // One request per group; each reply comes back through onGroupRecord.
    for (int group = 0; group < Groups; ++group)
        m_settings->requestGroup(group);
}

void OutputGroupsSettingsWidget::onGroupRecord(int group, const s_ExtMemDataOutGroup &record)
{
    if (!m_settings || group < 0 || group >= Groups)
        return;
    // Per the settings header, setRecord also passes the group's name to the controller.
    m_settings->setRecord(group, record);
    // A rename the user committed but has not saved stays on screen and goes into Save; one
    // still in the cell's editor replaces the cell's name when committed.
    showFollowingUser([this, group] {
        showName(group, m_settings->name(group));
        rememberShownRecord();
    });
    Overmind *overmind = Overmind::instance();
    if (!overmind)
        return;
    // This is emitted once per record, so a full read emits it 16 times.
    emit overmind->readyGroupOutputsNames();
    // The high byte of the version gates the state request. For example, 0x0203 >> 8 = 2 asks for
    // the state, while 0x0105 gives 1 and the row stays "Unknown".
    if ((overmind->deviceInfo().version() >> 8) >= 2 && overmind->protocol())
        overmind->protocol()->sendToDevice(_MenuDataReadOutGroupStatus, quint16(group));
}

void OutputGroupsSettingsWidget::onGroupStatus(int group, const s_OutGroups &status)
{
    if (group < 0 || group >= Groups)
        return;
    // Only the first byte of the state record is read; any nonzero value counts as enabled.
    const bool enabled = reinterpret_cast<const quint8 *>(&status)[0] != 0;
    m_table->item(group, 1)->setText(enabled ? tr("Enabled") : tr("Disabled"));
}

// A state is a reading of the device in the session: none is known without one.
void OutputGroupsSettingsWidget::showStatesUnknown()
{
    for (int row = 0; row < Groups; ++row)
        m_table->item(row, 1)->setText(tr("Unknown"));
}

void OutputGroupsSettingsWidget::showError(const QString &text)
{
    m_status->setText(text);
    m_status->setStyleSheet(QStringLiteral("color: red"));
}

void OutputGroupsSettingsWidget::onItemSelectionChanged()
{
    // The open editor is committed before the current row is read. Its text goes to the row it
    // opened on (m_editorIndex), not to the newly selected row.
    closeEditor(true);
    const int row = m_table->currentRow();
    // With no current row, m_currentItem keeps its last value.
    if (row < 0)
        return;
    m_currentItem = m_table->item(row, NameColumn);
    m_currentTitle->setText(m_table->item(row, 0)->text());
    m_name->setText(m_currentItem->text());
}

// The cell editor goes, its text taken into the name or, cancelled, dropped: the name is then
// as before the editor opened, a rename of the user's kept, otherwise the device's name.
void OutputGroupsSettingsWidget::closeEditor(bool take)
{
    if (!m_currentItem || !m_editor || !m_editorIndex.isValid())
        return;
    const int row = m_editorIndex.row();
    const QString typed = m_editor->text();
    // Focus is read before the widget is removed, because the view deletes the removed widget.
    const bool typing = m_editor->hasFocus();
    // m_editor is cleared first. Slots reached while the editor is torn down, such as
    // editingFinished leading back into onItemSelectionChanged, then stop at the guard above.
    m_editor = nullptr;
    m_table->removeCellWidget(row, m_editorIndex.column());
    QTableWidgetItem *cell = m_table->item(row, NameColumn);
    if (take) {
        cell->setText(typed);
    } else if (m_openedUsers) {
        cell->setText(m_openedName);
    } else {
        cell->setText(m_settings ? m_settings->name(row) : m_openedName);
        recordBinding().release(row * GroupBytes, OutputGroupsSettings::NameSize);
    }
    m_name->setText(cell->text());
    // The keyboard stays on the names. Queued: the key that ended the edit is still on its way
    // up to the table and must not open the editor again.
    if (typing)
        QMetaObject::invokeMethod(
            m_table, [this] { m_table->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

// Escape in the cell editor cancels the edit, as in any other cell.
// F2, Enter and Return on the table open the current row's name as a double click does.
bool OutputGroupsSettingsWidget::eventFilter(QObject *watched, QEvent *event)
{
    // This is checked before the table test, because during editing the editor, not the table, has
    // focus and gets the key.
    if (watched == m_editor.data() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        closeEditor(false);
        return true;
    }
    if (watched != m_table || event->type() != QEvent::KeyPress || !m_table->hasFocus())
        return BaseSettingsWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    const int row = m_table->currentRow();
    if ((key != Qt::Key_F2 && key != Qt::Key_Return && key != Qt::Key_Enter) || row < 0)
        return BaseSettingsWidget::eventFilter(watched, event);
    // The selection handler sets m_currentItem for the current row, which onCellDoubleClicked
    // requires.
    onItemSelectionChanged();
    onCellDoubleClicked(row, NameColumn);
    if (m_editor)
        m_editor->setFocus(Qt::OtherFocusReason);
    return true;
}

void OutputGroupsSettingsWidget::onCellDoubleClicked(int row, int column)
{
    if (column != NameColumn || !m_currentItem)
        return;
    Overmind *overmind = Overmind::instance();
    // No editor opens in a viewed file or without edit rights. With no Overmind it does open.
    if (overmind && (overmind->isViewingMode() || !overmind->canEdit()))
        return;
    m_editorIndex = m_table->model()->index(row, NameColumn);
    m_openedName = m_currentItem->text();
    // Whether the name was already the user's change decides what Escape restores in closeEditor.
    m_openedUsers = recordBinding().isUsers(row * GroupBytes, OutputGroupsSettings::NameSize);
    // The editor has no parent here; setCellWidget takes it into the view.
    auto *editor = new QLineEdit(m_currentItem->text());
    editor->setAccessibleName(QStringLiteral("OutputGroupsEdit%1").arg(row + 1));
    ShownTextValidator::attach(editor, m_validator);
    editor->installEventFilter(this);
    // editingFinished comes on Return or loss of focus and commits through the selection handler.
    connect(editor, &QLineEdit::editingFinished, this,
            &OutputGroupsSettingsWidget::onItemSelectionChanged);
    // textChanged also fires on setText, so programmatic text is held to the limit as well.
    connect(editor, &QLineEdit::textChanged, this, &OutputGroupsSettingsWidget::onTextChanged);
    m_editor = editor;
    m_table->setCellWidget(row, NameColumn, editor);
    // Clears an earlier saved or error message once editing starts.
    m_status->clear();
}

// What the user typed beyond the room is taken back; the letters that were there stay.
void OutputGroupsSettingsWidget::onTextChanged(const QString &text)
{
    if (!m_editor) {
        m_name->setText(text);
        return;
    }
    Overmind::limitUtf8Length(text, m_editor, NameRoom);
    // The lower edit shows what is left after the cut.
    m_name->setText(m_editor->text());
}

QLineEdit *OutputGroupsSettingsWidget::editorAt(int row) const
{
    // Returns null unless the editor is open on this very row.
    return m_editor && m_editorIndex.row() == row ? m_editor.data() : nullptr;
}

// An open editor is the name's control: untouched it follows the name shown, typed into it
// keeps what the user typed.
void OutputGroupsSettingsWidget::showName(int row, const QString &name)
{
    m_table->item(row, NameColumn)->setText(name);
    QLineEdit *editor = editorAt(row);
    // Once the user has typed (isModified), a device update changes the cell but not the editor's
    // text.
    if (editor && !editor->isModified() && editor->text() != name)
        editor->setText(name);
}

QString OutputGroupsSettingsWidget::nameShown(int row) const
{
    const QLineEdit *editor = editorAt(row);
    return editor ? editor->text() : m_table->item(row, NameColumn)->text();
}

void OutputGroupsSettingsWidget::saveSettings()
{
    if (!m_settings)
        return;
    m_status->clear();
    // A snapshot taken before the user's names go in, used below to find which records changed.
    const QByteArray before = m_settings->records();
    applyUserChanges([this, &before] {
        // A renamed group gets its checksum anew; the controller learns the names as saved.
        for (int group = 0; group < Groups; ++group) {
            s_ExtMemDataOutGroup record = m_settings->record(group);
            // The whole record is compared. Only records that differ are resealed, so renaming
            // just group 3 seals one record and the others keep their device checksum.
            if (std::memcmp(&record, before.constData() + group * GroupBytes, size_t(GroupBytes)) !=
                0)
                SettingsFields::seal(reinterpret_cast<quint8 *>(&record));
            // Every group is set, not only changed ones, so the controller learns all names as
            // saved.
            m_settings->setRecord(group, record);
        }
        // The line says saved once the device took every group, not as the save leaves.
        const QPointer<OutputGroupsSettingsWidget> page(this);
        // The callback runs only once every group is taken; a refusal instead clears the saved
        // text (see setSettings).
        return m_settings->storeThen([page] {
            if (page)
                page->showSaved();
        });
    });
}

void OutputGroupsSettingsWidget::showSaved()
{
    m_status->setText(tr("Names saved"));
    m_status->setStyleSheet(QStringLiteral("color: black"));
}

void OutputGroupsSettingsWidget::onSettingsUpdated()
{
    updateWidget();
    Overmind *overmind = Overmind::instance();
    // A viewed file's names cannot be opened, and the lower edit row is hidden.
    if (overmind && overmind->isViewingMode()) {
        setNamesOpenable(false);
        m_currentTitle->hide();
        m_name->hide();
        m_confirm->hide();
    }
}

void OutputGroupsSettingsWidget::setNamesOpenable(bool openable)
{
    // Closed names drop Selectable as well as Editable, so no row is selected and no double click
    // reaches the editor.
    const Qt::ItemFlags flags = openable
                                    ? Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled
                                    : Qt::ItemIsEnabled;
    for (int row = 0; row < Groups; ++row)
        m_table->item(row, NameColumn)->setFlags(flags);
}

void OutputGroupsSettingsWidget::updateWidget()
{
    if (!m_settings)
        return;
    for (int row = 0; row < Groups; ++row)
        showName(row, m_settings->name(row));
    // Recorded after all 16 names are shown, so the remembered state matches the whole screen.
    rememberShownRecord();
}

void OutputGroupsSettingsWidget::applyControls()
{
    // putName writes the record only; the controller learns names when saveSettings calls
    // setRecord.
    for (int row = 0; row < Groups; ++row)
        m_settings->putName(row, nameShown(row));
}

QByteArray OutputGroupsSettingsWidget::recordBytes() const
{
    // With no settings bound the bytes are empty.
    return m_settings ? m_settings->records() : QByteArray();
}

void OutputGroupsSettingsWidget::setRecordBytes(const QByteArray &bytes)
{
    if (m_settings)
        m_settings->setRecords(bytes);
}

bool OutputGroupsSettingsWidget::hasChanges()
{
    // Never reports changes while no settings are bound.
    return m_settings && controlsChanged();
}

void OutputGroupsSettingsWidget::disconnected()
{
    m_status->clear();
    m_status->setStyleSheet(QStringLiteral("color: black"));
    // As in closeEditor, the pointer is cleared before the widget is removed, so its teardown
    // signals find no editor.
    m_editor = nullptr;
    m_table->removeCellWidget(m_editorIndex.row(), m_editorIndex.column());
    for (int row = 0; row < Groups; ++row)
        m_table->item(row, NameColumn)->setText(QString());
    showStatesUnknown();
}
