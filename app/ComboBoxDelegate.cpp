#include "app/ComboBoxDelegate.h"

#include <QComboBox>

ComboBoxDelegate::ComboBoxDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QWidget *ComboBoxDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                        const QModelIndex &index) const
{
    // A single choice leaves nothing to pick, so such a cell is not editable.
    if (index.data(Qt::UserRole).toStringList().size() <= 1)
        return nullptr;
    auto *editor = new QComboBox(parent);
    editor->setFrame(false);
    return editor;
}

void ComboBoxDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    if (!combo)
        return;
    const QStringList choices = index.data(Qt::UserRole).toStringList();
    combo->addItems(choices);
    // The editor opens on the cell's entry, so leaving it unchanged keeps that entry: a
    // number is the entry's position, a text the entry itself.
    const QVariant value = index.data(Qt::EditRole);
    const bool position = value.userType() == QMetaType::Int || value.userType() == QMetaType::UInt;
    const int selected = position ? value.toInt() : choices.lastIndexOf(value.toString());
    combo->setCurrentIndex(selected >= 0 && selected < choices.size() ? selected : -1);
}

void ComboBoxDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    auto *combo = qobject_cast<QComboBox *>(editor);
    // A cell whose value is none of the choices keeps it until one is picked.
    if (!combo || combo->count() == 0 || combo->currentIndex() < 0)
        return;
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    model->setData(index, items, Qt::UserRole);
    const int selected = combo->currentIndex();
    model->setData(index, selected >= 0 && selected < items.size() ? items.at(selected) : QString(),
                   Qt::EditRole);
}

void ComboBoxDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                            const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}
