/*
 * Edits a key's access law in the keys table through a combo box listing laws 1 to
 * IButtonSettings::MaxLaw, each item carrying its law as data. createEditor binds the combo to the
 * cell through CellBinding. setEditorData shows the bound value and opens the list at once.
 * Closing the list commits through setModelData and closes the editor, and a value that
 * CellBinding::toCommit leaves invalid writes nothing.
 */
#include "pages/users/IButtonPermissionDelegate.h"

#include "pages/radio/UnshownValues.h"

#include "app/CellBinding.h"
#include "app/ComboBox.h"
#include "app/Logger.h"
#include "pages/users/IButtonSettings.h"

#include <QAbstractItemView>
#include <QPersistentModelIndex>

IButtonPermissionDelegate::IButtonPermissionDelegate(QObject *parent) : QStyledItemDelegate(parent)
{
}

QWidget *IButtonPermissionDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                 const QModelIndex &index) const
{
    auto *combo = new ComboBox(parent);
    combo->view()->setAccessibleName(QStringLiteral("comboViewKey%1Permission").arg(index.row()));
    for (int law = 1; law <= IButtonSettings::MaxLaw; ++law) {
        combo->addItem(IButtonSettings::lawName(law), law);
        // The loop starts at law 1, so law 1 sits at item 0 and each law at index law - 1.
        combo->setItemData(law - 1, QStringLiteral("key%1Permission%2").arg(index.row()).arg(law),
                           Qt::AccessibleTextRole);
    }
    // The list closes later than this call, after rows may have gone, so the lambda checks a
    // persistent index before committing.
    const QPersistentModelIndex cell(index);
    auto *self = const_cast<IButtonPermissionDelegate *>(this);
    // The list closing ends the edit: the next press on the table opens another cell at once.
    connect(combo, &ComboBox::popupHidden, this, [self, combo, cell] {
        if (cell.isValid())
            self->setModelData(combo, const_cast<QAbstractItemModel *>(cell.model()), cell);
        emit self->closeEditor(combo);
    });
    // A law the list lacks stays as it was until another is chosen.
    CellBinding::bind(
        combo, index, CellBinding::Number,
        [combo](const QVariant &law) { UnshownValues::showData(combo, law.toUInt()); },
        [combo](const QVariant &base) {
            // A current index of -1 means no item is picked, as after showing a law the list
            // lacks; the base value then goes back unchanged.
            return combo->currentIndex() >= 0 ? QVariant(UnshownValues::pickedData(combo)) : base;
        });
    return combo;
}

void IButtonPermissionDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = qobject_cast<ComboBox *>(editor);
    if (!combo) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    combo->view()->setAccessibleName(QStringLiteral("comboViewKey%1Permission").arg(index.row()));
    bool read = false;
    // This only checks that the cell's edit value reads as an integer; CellBinding::show puts the
    // value in the combo.
    index.data(Qt::EditRole).toInt(&read);
    if (read)
        CellBinding::show(combo);
    else
        logWarning(const_cast<IButtonPermissionDelegate *>(this),
                   tr("couldn't set combo box index"));
    // Opening the list here lets one press on the cell show the laws without a second click.
    if (!combo->isVisible())
        combo->showPopup();
}

void IButtonPermissionDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                             const QModelIndex &index) const
{
    const QVariant law = CellBinding::toCommit(editor);
    if (law.isValid())
        model->setData(index, law.toUInt(), Qt::EditRole);
}
