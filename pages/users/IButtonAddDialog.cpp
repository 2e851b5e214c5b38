#include "pages/users/IButtonAddDialog.h"

#include "app/ExactExpression.h"
#include "app/MessageBoxU.h"
#include "app/Overmind.h"
#include "app/RecordBinding.h"
#include "app/ShownTextValidator.h"
#include "pages/users/IButtonModel.h"
#include "pages/users/IButtonSettings.h"
#include "pages/users/OwnerList.h"
#include "pages/users/UserModel.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpacerItem>
#include <QtEndian>
#include <cstring>

namespace {
quint32 maskIn(const QByteArray &block)
{
    return qFromLittleEndian<quint32>(block.constData() + IButtonSettings::PartitionsAt);
}

// A key's block as the dialog shows it: a law out of range as the key list corrects it. The
// block holds the mask as the list shows it already, merged with the user's ticks.
IButtonSetts shownSetts(const QByteArray &block, quint8 id)
{
    IButtonSettings key(nullptr, id);
    s_ExtMemDataIButton record;
    ShownRecord::copyInto(record, block);
    key.setRecord(record);
    return IButtonSetts{key.idHex(), maskIn(block), key.accessLaw(), key.userId()};
}

// A key's block as it is, for the key list to store.
IButtonSetts storedSetts(const QByteArray &block, quint8 id)
{
    IButtonSetts setts = shownSetts(block, id);
    setts.partitions = maskIn(block);
    setts.accessLaw = qFromLittleEndian<quint16>(block.constData() + IButtonSettings::AccessLawAt);
    return setts;
}

// A key's block with its partitions as the list shows them: the ticks the user makes are
// changes of that mask, also where a mask out of range holds the same bit.
QByteArray shownBlock(const IButtonSettings &key)
{
    QByteArray block = ShownRecord::bytesOf(key.record());
    qToLittleEndian<quint32>(key.partitionsMask(), block.data() + IButtonSettings::PartitionsAt);
    return block;
}

constexpr int FieldWidth = 250;
constexpr int LabelWidth = 200;

QLabel *formLabel(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(LabelWidth);
    return label;
}

QComboBox *formCombo(const char *name, const char *accessible, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setAccessibleName(QLatin1String(accessible));
    combo->setFixedWidth(FieldWidth);
    return combo;
}

QPushButton *formButton(const QString &text, const char *icon, const char *name,
                        const char *accessible, QWidget *parent)
{
    auto *button = new QPushButton(QIcon(QLatin1String(icon)), text, parent);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleName(QLatin1String(accessible));
    button->setMinimumSize(150, 30);
    return button;
}
} // namespace

IButtonAddDialog::IButtonAddDialog(int mode, IButtonModel *model, uchar index, QWidget *parent)
    : QWidget(parent), m_index(index), m_model(model)
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    installEventFilter(this);
    buildForm();

    if (mode == EditMode) {
        setWindowTitle(tr("Edit key %1 settings").arg(int(index) + 1));
        label->setText(tr("Input new key identificator:"));
        lblUser->setText(tr("Select new user:"));
        lblAccess->setText(tr("Input new access law:"));
        lblPartitions->setText(tr("Input new controlled partitions:"));
    } else {
        pbOk->setEnabled(false);
    }
    ShownTextValidator::attach(leKeyID,
                               new QRegularExpressionValidator(
                                   exactExpression(QStringLiteral("[0-9a-fA-F]{0,12}")), leKeyID));

    Overmind *overmind = Overmind::instance();
    if (overmind)
        overmind->initPartitionsCheckCombo(cbPartitions);
    cbPartitions->lineEdit()->setText(tr("Not selected"));

    // The owners offered follow the users while the window is open.
    m_owners = OwnerList::follow(cbUsers, m_index);
    cbUsers->setCurrentIndex(cbUsers->count() > 0 ? 0 : -1);
    for (int law = 1; law <= IButtonSettings::MaxLaw; ++law) {
        cbAccess->addItem(IButtonSettings::lawName(law), int(law));
        cbAccess->setItemData(law - 1, QStringLiteral("key%1Access%2").arg(index).arg(law),
                              Qt::AccessibleTextRole);
    }
    cbAccess->setCurrentIndex(0);

    connect(leKeyID, &QLineEdit::textChanged, this, &IButtonAddDialog::onIdTextChanged);
    const auto enableOk = [this] { pbOk->setEnabled(!leKeyID->text().isEmpty()); };
    for (QComboBox *combo : {cbUsers, cbAccess, cbPartitions})
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, enableOk);
    // A partition ticked in the list changes no current item, yet it is a change.
    connect(cbPartitions->model(), &QAbstractItemModel::dataChanged, this, enableOk);
    connect(leKeyID, &QLineEdit::returnPressed, this, &IButtonAddDialog::checkAndAccept);
    // Both modes check on confirming: an edit must not give a key an identifier of zeros
    // or that of another key.
    connect(pbOk, &QPushButton::clicked, this, &IButtonAddDialog::checkAndAccept);
    connect(pbClose, &QPushButton::clicked, this, &QWidget::close);
}

IButtonAddDialog::~IButtonAddDialog() = default;

// Escape leaves the window as Close does, from whichever control passes it on; watched
// rather than handled, it reaches the window also while the settings lock greys it.
bool IButtonAddDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Return confirms the window as Ok does, from whichever control passes it on; on a button it
// presses that button.
void IButtonAddDialog::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        modifiers == Qt::NoModifier) {
        if (auto *button = qobject_cast<QPushButton *>(focusWidget()))
            button->click();
        else if (focusWidget() != leKeyID) // the identifier confirms by itself
            checkAndAccept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void IButtonAddDialog::buildForm()
{
    setObjectName(QStringLiteral("IButtonAddDialog"));
    // Wide enough for the longest label of the edit mode, also translated.
    setFixedSize(560, 200);
    setWindowTitle(tr("Add new IButton"));
    auto *form = new QFormLayout(this);
    form->setObjectName(QStringLiteral("formLayout"));
    QMargins margins = form->contentsMargins();
    margins.setRight(11);
    form->setContentsMargins(margins);

    label = formLabel(tr("Enter key identificator:"), "label", this);
    leKeyID = new QLineEdit(this);
    leKeyID->setObjectName(QStringLiteral("leKeyID"));
    leKeyID->setFixedWidth(FieldWidth);
    leKeyID->setMaxLength(12);
    leKeyID->setAccessibleName(QStringLiteral("lineKeyDialog"));
    form->addRow(label, leKeyID);

    lblUser = formLabel(tr("Enter user:"), "lblUser", this);
    cbUsers = formCombo("cbUsers", "comboUser", this);
    cbUsers->setMaxVisibleItems(20);
    form->addRow(lblUser, cbUsers);
    lblAccess = formLabel(tr("Enter access law:"), "lblAccess", this);
    cbAccess = formCombo("cbAccess", "comboAccess", this);
    form->addRow(lblAccess, cbAccess);
    lblPartitions = formLabel(tr("Enter controlled partitions:"), "lblPartitions", this);
    cbPartitions = formCombo("cbPartitions", "comboPartitions", this);
    cbPartitions->setMaxVisibleItems(20);
    form->addRow(lblPartitions, cbPartitions);
    form->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto *buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    pbOk = formButton(tr("Ok"), ":/images/confirm.png", "pbOk", "btnOkKeyDialog", this);
    pbClose = formButton(tr("Close"), ":/images/stop.png", "pbClose", "btnCloseKeyDialog", this);
    buttons->addWidget(pbOk);
    buttons->addWidget(pbClose);
    form->addRow(buttons);
}

// An owner the user chose who has left the users since: writing him would bind the key to
// no one the device holds.
bool IButtonAddDialog::isChosenOwnerGone()
{
    if (cbUsers->currentIndex() < 0 ||
        !IButtonModel::isOwnerGone(quint8(cbUsers->currentData().toUInt())))
        return false;
    // A stored owner the user left goes back as the device holds it.
    return !m_binding || !m_binding->isShown() || m_binding->isUsers(IButtonSettings::OwnerAt, 1);
}

void IButtonAddDialog::onIdTextChanged(const QString &text)
{
    pbOk->setEnabled(true);
    const QString upper = text.toUpper();
    if (upper != text) {
        const int cursor = leKeyID->cursorPosition();
        leKeyID->setText(upper);
        leKeyID->setCursorPosition(cursor);
        return;
    }
    pbOk->setEnabled(!text.isEmpty());
}

void IButtonAddDialog::refuse(const QString &text)
{
    pbOk->setEnabled(false);
    MessageBoxU::exec(this, QMessageBox::Warning, text, windowTitle(), QMessageBox::Ok);
}

void IButtonAddDialog::checkAndAccept()
{
    // Ok's own state: the page greying the window is the settings lock, which the write
    // itself is refused by and tells.
    if (!pbOk->isEnabledTo(this))
        return;
    const QString id = leKeyID->text();
    const int own = m_index == 255 ? -1 : int(m_index);
    if (IButtonModel::isZeroIdentifier(id))
        refuse(tr("You can't create a key with ID 0."));
    else if (m_model && m_model->containsKeyId(id, own))
        refuse(tr("A key with this name already exists."));
    else if (isChosenOwnerGone())
        refuse(OwnerList::goneText());
    else
        acceptSettings();
}

IButtonSetts IButtonAddDialog::composedSettings() const
{
    IButtonSetts setts;
    setts.id = leKeyID->text();
    setts.partitions = quint32(Overmind::checkedMask(cbPartitions)) * 2;
    setts.accessLaw = quint16(cbAccess->currentData().toUInt());
    setts.userId = cbUsers->currentIndex() >= 0 ? quint8(cbUsers->currentData().toUInt())
                                                : IButtonSettings::NoOwner;
    return setts;
}

IButtonSettings *IButtonAddDialog::editedKey() const
{
    for (int row = 0; m_editing && m_model && row < m_model->rowCount(); ++row)
        if (IButtonSettings *key = m_model->keyAt(quint8(row)); key && key->id() == m_index)
            return key;
    return nullptr;
}

QByteArray IButtonAddDialog::composedRecord() const
{
    return m_binding ? m_binding->composed() : QByteArray();
}

// The controls put into the block the way the key list puts an edit into the key.
QByteArray IButtonAddDialog::composeOver(const QByteArray &base) const
{
    const IButtonSetts setts = composedSettings();
    IButtonSettings key(nullptr, m_index);
    s_ExtMemDataIButton record;
    ShownRecord::copyInto(record, base);
    key.setRecord(record);
    if (setts.id != key.idHex())
        key.setIdHex(setts.id.toUpper());
    key.setAccessLaw(setts.accessLaw);
    key.setPartitionsMask(key.maskWithTicks(setts.partitions));
    key.setUserId(setts.userId);
    return ShownRecord::bytesOf(key.record());
}

IButtonSetts IButtonAddDialog::keptWhereUntouched() const
{
    IButtonSettings *key = editedKey();
    if (!m_binding || !m_binding->isShown() || !key)
        return composedSettings();
    IButtonSetts setts = storedSetts(m_binding->toSave(), m_index);
    // The binding works on the mask as shown: one the user left goes back as the key holds
    // it, out of range or not; an edited one is the shown mask with the user's ticks.
    if (!m_binding->isUsers(IButtonSettings::PartitionsAt, 4))
        setts.partitions = maskIn(ShownRecord::bytesOf(key->record()));
    else
        setts.partitions = IButtonSettings::editedMask(setts.partitions, setts.partitions,
                                                       IButtonModel::partitionCount());
    return setts;
}

void IButtonAddDialog::acceptSettings()
{
    emit settsChanged(keptWhereUntouched());
    close();
}

void IButtonAddDialog::showSettings(const IButtonSetts &setts)
{
    leKeyID->setText(setts.id);
    if (Overmind *overmind = Overmind::instance())
        overmind->fillPartitionsCombo(cbPartitions, setts.partitions / 2);
    showLaw(setts.accessLaw);
    m_owners->showOwner(int(setts.userId));
}

// A law the list has no name for (0) is shown by its number, as the key list shows it: an
// entry of its own while it is shown.
void IButtonAddDialog::showLaw(quint16 law)
{
    while (cbAccess->count() > IButtonSettings::MaxLaw)
        cbAccess->removeItem(cbAccess->count() - 1);
    int index = cbAccess->findData(int(law));
    if (index < 0) {
        cbAccess->addItem(QString::number(law), int(law));
        index = cbAccess->count() - 1;
        cbAccess->setItemData(index, QStringLiteral("key%1Access%2").arg(m_index).arg(law),
                              Qt::AccessibleTextRole);
    }
    cbAccess->setCurrentIndex(index);
}

void IButtonAddDialog::setSettings(const IButtonSetts &setts)
{
    m_editing = true;
    IButtonSettings *key = editedKey();
    if (!key) {
        showSettings(setts);
        pbOk->setEnabled(false);
        return;
    }
    RecordBinding::Surface surface;
    surface.held = [this] {
        IButtonSettings *edited = editedKey();
        return edited ? shownBlock(*edited) : QByteArray();
    };
    surface.show = [this](const QByteArray &block) {
        // Ok stays as the user's input left it.
        const bool okEnabled = pbOk->isEnabled();
        showSettings(shownSetts(block, m_index));
        pbOk->setEnabled(okEnabled);
    };
    surface.compose = [this](const QByteArray &base) { return composeOver(base); };
    m_binding = new RecordBinding(this, IButtonSettings::recordFields(), surface);
    m_binding->showHeld();
    pbOk->setEnabled(false);
    connect(key, &IButtonSettings::settingsUpdated, this, &IButtonAddDialog::onKeyUpdated);
    connect(key, &QObject::destroyed, this, &IButtonAddDialog::closeForDeletedKey);
    // The partitions list ticks its entries in its model, which the watch does not see.
    connect(cbPartitions->model(), &QAbstractItemModel::dataChanged, m_binding,
            &RecordBinding::noteEdit);
}

// The key left the list while shown: nothing is left to edit, and no lookup may reach for it
// while the list lets it go.
void IButtonAddDialog::closeForDeletedKey()
{
    m_editing = false;
    close();
}

// The device moved while the dialog is open: every field the user has not changed follows
// it, every field the user changed keeps the user's value.
void IButtonAddDialog::onKeyUpdated(quint8 id)
{
    if (m_binding && id == m_index && editedKey())
        m_binding->follow();
}
