/*
 * Edits hex key cells of a table. createEditor makes a 12-character line edit that accepts only
 * hex digits and ties it to its cell through CellBinding. setEditorData shows the cell's text
 * through that binding, and setModelData writes back only what the binding releases.
 */
#include "pages/users/HexStringDelegate.h"

#include "app/CellBinding.h"
#include "app/ExactExpression.h"
#include "app/ShownTextValidator.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

HexStringDelegate::HexStringDelegate(QObject *parent) : QItemDelegate(parent) {}

QWidget *HexStringDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                         const QModelIndex &index) const
{
    auto *editor = new QLineEdit(parent);
    ShownTextValidator::attach(
        editor,
        new QRegularExpressionValidator(exactExpression(QStringLiteral("[0-9a-fA-F]*")), editor));
    // This allows at most 12 characters, the same count the key dialog's pattern allows.
    editor->setMaxLength(12);
    editor->setAccessibleName(QStringLiteral("lineKey%1").arg(index.row()));
    CellBinding::bind(
        editor, index, CellBinding::Text,
        [editor](const QVariant &text) { editor->setText(text.toString()); },
        [editor](const QVariant &) { return QVariant(editor->text()); });
    return editor;
}

void HexStringDelegate::setEditorData(QWidget *editor, const QModelIndex &) const
{
    CellBinding::show(editor);
}

void HexStringDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                     const QModelIndex &index) const
{
    // An invalid value means the binding has nothing to commit, so the model keeps its text.
    const QVariant text = CellBinding::toCommit(editor);
    if (text.isValid())
        model->setData(index, text.toString(), Qt::EditRole);
}

void HexStringDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                             const QModelIndex &) const
{
    // The editor covers the whole cell.
    editor->setGeometry(option.rect);
}
