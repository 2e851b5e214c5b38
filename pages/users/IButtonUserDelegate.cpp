#include "pages/users/IButtonUserDelegate.h"

#include "app/CellBinding.h"
#include "app/ComboBox.h"
#include "app/MessageBoxU.h"
#include "pages/users/IButtonModel.h"
#include "pages/users/OwnerList.h"

#include <QAbstractItemView>
#include <QPersistentModelIndex>

IButtonUserDelegate::IButtonUserDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QWidget *IButtonUserDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                           const QModelIndex &index) const
{
    auto *combo = new ComboBox(parent);
    combo->view()->setAccessibleName(QStringLiteral("comboViewKey%1User").arg(index.row()));
    combo->setMaxVisibleItems(20);
    // The users offered follow the user table while the list is open.
    OwnerList *owners = OwnerList::follow(combo, index.row());
    // Nothing is chosen until the installer picks a user.
    combo->setCurrentIndex(-1);
    const QPersistentModelIndex cell(index);
    auto *self = const_cast<IButtonUserDelegate *>(this);
    // The list closing ends the edit: the next press on the table opens another cell at once.
    connect(combo, &ComboBox::popupHidden, this, [self, combo, cell] {
        if (cell.isValid())
            self->setModelData(combo, const_cast<QAbstractItemModel *>(cell.model()), cell);
        emit self->closeEditor(combo);
    });
    // An owner not in the list (none, or a deleted user) leaves no user current, and stays.
    CellBinding::bind(
        combo, index, CellBinding::Number,
        [owners](const QVariant &owner) { owners->showOwner(owner.toInt()); },
        [combo](const QVariant &base) {
            return combo->currentIndex() >= 0 ? combo->currentData() : base;
        });
    return combo;
}

void IButtonUserDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = qobject_cast<ComboBox *>(editor);
    if (!combo)
        return;
    combo->view()->setAccessibleName(QStringLiteral("comboViewKey%1User").arg(index.row()));
    CellBinding::show(combo);
    if (!combo->isVisible())
        combo->showPopup();
}

void IButtonUserDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                       const QModelIndex &index) const
{
    const QVariant owner = CellBinding::toCommit(editor);
    if (!owner.isValid() || model->setData(index, owner.toUInt(), Qt::EditRole) ||
        IButtonModel::isUserHeld(quint8(owner.toUInt())))
        return;
    // Told once the editor is gone: a box now would take its focus and commit it again.
    QMetaObject::invokeMethod(
        const_cast<IButtonUserDelegate *>(this),
        [] { MessageBoxU::warning(OwnerList::goneText(), MessageBoxU::tr("Attention")); },
        Qt::QueuedConnection);
}
