#include "propertyeditor/QtPropertyEditorView.h"

#include "propertyeditor/ButtonPropertyManager.h"
#include "propertyeditor/QtProperty.h"
#include "propertyeditor/QtTreePropertyBrowserPrivate.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

QtPropertyEditorView::QtPropertyEditorView(QWidget *parent) : QTreeWidget(parent)
{
    connect(header(), SIGNAL(sectionDoubleClicked(int)), this, SLOT(resizeColumnToContents(int)));
}

void QtPropertyEditorView::setEditorPrivate(QtTreePropertyBrowserPrivate *editorPrivate)
{
    m_editorPrivate = editorPrivate;
}

bool QtPropertyEditorView::rowIsEditable(QTreeWidgetItem *item) const
{
    const Qt::ItemFlags needed = Qt::ItemIsEditable | Qt::ItemIsEnabled;
    return item && (item->flags() & needed) == needed;
}

bool QtPropertyEditorView::isActionRow(const QModelIndex &index) const
{
    QtProperty *property = m_editorPrivate ? m_editorPrivate->indexToProperty(index) : nullptr;
    return property && qobject_cast<ButtonPropertyManager *>(property->propertyManager());
}

// Tab and Shift+Tab out of an editor open the next row's editor; an action row's "editor" is
// its press, so there the key only moves to the row, which acts on Space, Return or a click.
void QtPropertyEditorView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (hint == QAbstractItemDelegate::EditNextItem ||
        hint == QAbstractItemDelegate::EditPreviousItem) {
        const QModelIndex next = moveCursor(
            hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious, Qt::NoModifier);
        if (isActionRow(next)) {
            QTreeWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
            setCurrentIndex(next);
            return;
        }
    }
    QTreeWidget::closeEditor(editor, hint);
}

void QtPropertyEditorView::drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    if (m_editorPrivate) {
        QTreeWidgetItem *item = m_editorPrivate->indexToItem(index);
        if (!m_editorPrivate->hasValue(item) && m_editorPrivate->markPropertiesWithoutValue()) {
            const QColor dark = option.palette.color(QPalette::Dark);
            painter->fillRect(option.rect, dark);
            opt.palette.setColor(QPalette::AlternateBase, dark);
        } else {
            const QColor color = m_editorPrivate->effectiveBackgroundColor(
                m_editorPrivate->indexToBrowserItem(index));
            if (color.isValid()) {
                painter->fillRect(option.rect, color);
                opt.palette.setColor(QPalette::AlternateBase, color.lighter(112));
            }
        }
    }
    QTreeWidget::drawRow(painter, opt, index);

    const QColor gridColor =
        static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &opt, this));
    painter->save();
    painter->setPen(QPen(gridColor));
    painter->drawLine(opt.rect.x(), opt.rect.bottom(), opt.rect.right(), opt.rect.bottom());
    painter->restore();
}

void QtPropertyEditorView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (m_editorPrivate && !m_editorPrivate->editedItem()) {
            QTreeWidgetItem *item = currentItem();
            if (item && item->columnCount() >= 2 && rowIsEditable(item)) {
                event->accept();
                // A held key acts once, as on a button: an action row would be pressed again
                // with every repeat.
                if (event->isAutoRepeat())
                    return;
                QModelIndex index = currentIndex();
                if (index.column() == 0) {
                    index = index.sibling(index.row(), 1);
                    setCurrentIndex(index);
                }
                edit(index);
                return;
            }
        }
        break;
    default:
        break;
    }
    QTreeWidget::keyPressEvent(event);
}

void QtPropertyEditorView::mousePressEvent(QMouseEvent *event)
{
    QTreeWidget::mousePressEvent(event);
    if (!m_editorPrivate)
        return;
    QTreeWidgetItem *item = itemAt(event->pos());
    if (!item)
        return;
    if (item != m_editorPrivate->editedItem() && event->button() == Qt::LeftButton &&
        header()->logicalIndexAt(event->pos().x()) == 1 && rowIsEditable(item)) {
        editItem(item, 1);
    } else if (!m_editorPrivate->hasValue(item) && m_editorPrivate->markPropertiesWithoutValue() &&
               !rootIsDecorated()) {
        if (event->pos().x() + header()->offset() < 20)
            item->setExpanded(!item->isExpanded());
    }
}

void QtPropertyEditorView::updateGeometries()
{
    fitNameColumn();
    QTreeWidget::updateGeometries();
}

// Names get the room their longest one needs, at least half the width as the values have
// less to say. The values keep what their widest one needs with room for an editor's button;
// when names and values do not both fit, a third of the width at most. So a long name is cut
// only where the values need the room.
void QtPropertyEditorView::fitNameColumn()
{
    const int width = viewport()->width() - header()->sectionSize(2);
    if (width <= 0)
        return;
    const int editorButton = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int namesNeed = sizeHintForColumn(0);
    const int valuesNeed = sizeHintForColumn(1) + editorButton;
    const int names = namesNeed + valuesNeed <= width
                          ? qMax(namesNeed, qMin(width / 2, width - valuesNeed))
                          : qBound(width / 2, namesNeed, width - qMin(valuesNeed, width / 3));
    if (header()->sectionSize(0) != names)
        header()->resizeSection(0, names);
}
