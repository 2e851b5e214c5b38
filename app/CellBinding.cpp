/*
 * Turns a table cell's value into a fixed-size byte record and back, so a RecordBinding can
 * compare and merge it, and wires that binding to the cell. Numbers and masks become 8
 * little-endian bytes and text becomes 256 bytes of zero-padded UTF-8; decode tells them apart by
 * length alone. bind builds the binding's callbacks around a persistent index. show and toCommit
 * then find the binding again from the editor through RecordBinding::of.
 */
#include "app/CellBinding.h"

#include "app/RecordBinding.h"

#include <QAbstractItemModel>
#include <QPersistentModelIndex>
#include <QWidget>
#include <QtEndian>

namespace {
constexpr int NumberSize = 8;
// A cell's text as a record: UTF-8 with room for its end, the rest zero.
constexpr int TextSize = 256;

QByteArray encode(const QVariant &value, CellBinding::Kind kind)
{
    if (kind == CellBinding::Text) {
        // Keeping at most 255 bytes leaves at least one zero byte to end the text.
        QByteArray text = value.toString().toUtf8().left(TextSize - 1);
        return text.leftJustified(TextSize, '\0');
    }
    QByteArray bytes(NumberSize, '\0');
    // A value that is not a number gives 0 through toULongLong.
    qToLittleEndian(value.toULongLong(), bytes.data());
    return bytes;
}

QVariant decode(const QByteArray &bytes)
{
    // 256 bytes read as text up to the first zero and 8 bytes as an unsigned number. Any other
    // length, including the empty array held gives for a removed cell, yields an invalid QVariant.
    if (bytes.size() == TextSize) {
        const int end = bytes.indexOf('\0');
        return QString::fromUtf8(bytes.left(end < 0 ? TextSize : end));
    }
    if (bytes.size() == NumberSize)
        return qFromLittleEndian<quint64>(bytes.constData());
    return QVariant();
}

RecordFields fieldsOf(CellBinding::Kind kind)
{
    // Each kind is one field over the whole record, and Number is the fallback field type.
    switch (kind) {
    case CellBinding::Text:
        return RecordFields{{0, TextSize, RecordFields::Text}};
    case CellBinding::Flags:
        return RecordFields{{0, NumberSize, RecordFields::Flags}};
    case CellBinding::Number:
        break;
    }
    return RecordFields{{0, NumberSize, RecordFields::Value}};
}

bool covers(const QModelIndex &topLeft, const QModelIndex &bottomRight,
            const QPersistentModelIndex &cell)
{
    // The cell must fall inside the changed rectangle on both axes; an invalid persistent index
    // never matches.
    return cell.isValid() && topLeft.row() <= cell.row() && cell.row() <= bottomRight.row() &&
           topLeft.column() <= cell.column() && cell.column() <= bottomRight.column();
}
} // namespace

RecordBinding *CellBinding::bind(QWidget *editor, const QModelIndex &index, Kind kind, Show show,
                                 Compose compose)
{
    // Persistent, so it follows row moves and turns invalid if the cell is removed.
    const QPersistentModelIndex cell(index);
    RecordBinding::Surface surface;
    surface.held = [cell, kind] {
        // Reads EditRole on every call, so the held record is the model's current value.
        return cell.isValid() ? encode(cell.data(Qt::EditRole), kind) : QByteArray();
    };
    surface.show = [show](const QByteArray &value) { show(decode(value)); };
    surface.compose = [compose, kind](const QByteArray &base) {
        return encode(compose(decode(base)), kind);
    };
    auto *binding = new RecordBinding(editor, fieldsOf(kind), surface);
    // A table tells of a changed row in one signal, which leaves its open editors alone.
    if (const QAbstractItemModel *model = index.model())
        QObject::connect(
            model, &QAbstractItemModel::dataChanged, binding,
            [binding, cell](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                // Before the first show there is nothing to follow; show then calls showHeld,
                // which reads the current value.
                if (binding->isShown() && covers(topLeft, bottomRight, cell))
                    binding->follow();
            });
    return binding;
}

void CellBinding::show(QWidget *editor)
{
    RecordBinding *binding = RecordBinding::of(editor);
    if (!binding)
        return;
    // The first call shows the held value and later calls follow it.
    if (binding->isShown())
        binding->follow();
    else
        binding->showHeld();
}

QVariant CellBinding::toCommit(QWidget *editor)
{
    RecordBinding *binding = RecordBinding::of(editor);
    if (!binding || !binding->isShown())
        return QVariant();
    const QByteArray saving = binding->toSave();
    // Equal records mean the commit would change nothing: 5 held and 5 to save both encode to the
    // same 8 bytes.
    if (saving == binding->held())
        return QVariant();
    return decode(saving);
}
