/*
 * Item delegate for the property tree. It opens an editor only in the value column, through the
 * browser's private part, and tracks which editor belongs to which property and which row is being
 * edited. Painting fills per-item backgrounds, marks rows without a value, draws vertical grid
 * lines and a push button for properties with button text, and hides the value under an open
 * editor. Its event filter, installed on each editor, marks Escape as an abandoned edit, keeps
 * Delete and Backspace inside the editor, and stops a change of active window from committing.
 */
#include "propertyeditor/QtPropertyEditorDelegate.h"

#include "propertyeditor/AbandonedEdit.h"
#include "propertyeditor/QtProperty.h"
#include "propertyeditor/QtPropertyEditorView.h"
#include "propertyeditor/QtTreePropertyBrowserPrivate.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

QtPropertyEditorDelegate::QtPropertyEditorDelegate(QObject *parent) : QItemDelegate(parent)
{
    // An editor left by a key (Escape, Return) no longer edits its row, though it is deleted
    // only later: a key that follows at once opens the row anew. One closed by losing its
    // focus to a press on its own row stays the edited one, so the press opens nothing more.
    connect(this, &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *editor, QAbstractItemDelegate::EndEditHint hint) {
                if (editor != m_editedWidget || hint == QAbstractItemDelegate::NoHint)
                    return;
                m_editedWidget = nullptr;
                m_editedItem = nullptr;
            });
}

void QtPropertyEditorDelegate::setEditorPrivate(QtTreePropertyBrowserPrivate *editorPrivate)
{
    m_editorPrivate = editorPrivate;
}

QWidget *QtPropertyEditorDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                const QModelIndex &index) const
{
    // Only column 1 holds values; disabled rows and rows without a property open nothing.
    if (index.column() != 1 || !m_editorPrivate)
        return nullptr;
    QtProperty *property = m_editorPrivate->indexToProperty(index);
    QTreeWidgetItem *item = m_editorPrivate->indexToItem(index);
    if (!property || !item || !(item->flags() & Qt::ItemIsEnabled))
        return nullptr;

    QWidget *editor = m_editorPrivate->createEditor(property, parent);
    if (!editor)
        return nullptr;
    editor->setAutoFillBackground(true);
    // createEditor is const, so installing this delegate as the filter needs the const_cast.
    editor->installEventFilter(const_cast<QtPropertyEditorDelegate *>(this));
    connect(editor, SIGNAL(destroyed(QObject *)), this, SLOT(slotEditorDestroyed(QObject *)));
    // A newer editor for the same property replaces the older entry here, which is why the destroy
    // handler checks before removing it.
    m_propertyToEditor[property] = editor;
    m_editorToProperty[editor] = property;
    m_editedItem = item;
    m_editedWidget = editor;
    return editor;
}

void QtPropertyEditorDelegate::slotEditorDestroyed(QObject *object)
{
    // Compare addresses only: the widget is being torn down.
    for (auto it = m_editorToProperty.begin(); it != m_editorToProperty.end(); ++it) {
        if (static_cast<QObject *>(it.key()) != object)
            continue;
        QtProperty *property = it.value();
        // Removed only while the entry still points at this editor; if a newer editor has taken
        // the property over, that entry stays.
        if (m_propertyToEditor.value(property) == it.key())
            m_propertyToEditor.remove(property);
        if (m_editedWidget == it.key()) {
            m_editedWidget = nullptr;
            m_editedItem = nullptr;
        }
        m_editorToProperty.erase(it);
        // Emitted after the maps are cleaned, once for each destroyed editor that was tracked.
        emit editorClosed();
        return;
    }
}

void QtPropertyEditorDelegate::closeEditor(QtProperty *property)
{
    if (QWidget *editor = m_propertyToEditor.value(property))
        editor->deleteLater();
}

void QtPropertyEditorDelegate::updateEditorGeometry(QWidget *editor,
                                                    const QStyleOptionViewItem &option,
                                                    const QModelIndex &) const
{
    // One pixel shorter than the cell, so the cell's bottom pixel row stays uncovered.
    editor->setGeometry(option.rect.adjusted(0, 0, 0, -1));
}

void QtPropertyEditorDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    QtProperty *property = m_editorPrivate ? m_editorPrivate->indexToProperty(index) : nullptr;
    // An index without a property counts as having a value, so only real properties without a
    // value can be marked.
    const bool hasValue = !property || property->hasValue();
    const bool marking = m_editorPrivate && m_editorPrivate->markPropertiesWithoutValue();

    QStyleOptionViewItem opt = option;
    QColor background;
    // Marked rows use the palette's dark color with bright text. Other rows take the browser's
    // background, lightened by 12 percent on alternate rows.
    if (hasValue || !marking) {
        if (m_editorPrivate)
            background = m_editorPrivate->effectiveBackgroundColor(
                m_editorPrivate->indexToBrowserItem(index));
        if (background.isValid() && (opt.features & QStyleOptionViewItem::Alternate))
            background = background.lighter(112);
    } else {
        background = opt.palette.color(QPalette::Dark);
        opt.palette.setColor(QPalette::Text, opt.palette.color(QPalette::BrightText));
    }
    if (background.isValid())
        painter->fillRect(option.rect, background);
    // Cleared so the base paint draws no focus frame.
    opt.state &= ~QStyle::State_HasFocus;

    // Keep the old value from showing through behind an open editor.
    if (index.column() == 1 && m_editorPrivate && m_editedItem &&
        m_editorPrivate->indexToItem(index) == m_editedItem)
        m_disablePainting = true;
    // m_disablePainting holds only during this call. drawDisplay and drawDecoration check it, so
    // the edited cell gets its background but no text or icon.
    QItemDelegate::paint(painter, opt, index);
    m_disablePainting = false;

    opt.palette.setCurrentColorGroup(QPalette::Active);
    const QColor gridColor =
        static_cast<QRgb>(QApplication::style()->styleHint(QStyle::SH_Table_GridLineColor, &opt));
    const bool lastColumn = m_editorPrivate && m_editorPrivate->lastColumn(index.column());
    if (!lastColumn && hasValue) {
        painter->save();
        painter->setPen(QPen(gridColor));
        // The grid line sits on the right edge, or on the left edge for right-to-left layouts; the
        // last column and marked rows get none.
        const int x =
            option.direction == Qt::LeftToRight ? option.rect.right() : option.rect.left();
        painter->drawLine(x, option.rect.y(), x, option.rect.bottom());
        painter->restore();
    }

    if (index.column() == 1 && property && !property->buttonText().isEmpty())
        paintButton(painter, option, property);
}

void QtPropertyEditorDelegate::paintButton(QPainter *painter, const QStyleOptionViewItem &option,
                                           const QtProperty *property) const
{
    QStyleOptionButton button;
    // One pixel smaller than the cell in width and height.
    button.rect =
        QRect(option.rect.topLeft(), QSize(option.rect.width() - 1, option.rect.height() - 1));
    button.palette = option.palette;
    QPen pen(Qt::black);
    if (!property->isEnabled()) {
        button.palette.setColor(QPalette::ButtonText, QColor(180, 180, 180, 255));
        pen = QPen(Qt::gray);
    }
    // The style draws only the button frame, since the option carries no text; the text is drawn
    // over the frame with the chosen pen.
    QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter);
    painter->save();
    painter->setPen(pen);
    painter->drawText(button.rect, Qt::AlignCenter, property->buttonText());
    painter->restore();
}

QSize QtPropertyEditorDelegate::sizeHint(const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    // Each row grows by 3 by 4 pixels, so a base hint of 100 by 20 becomes 103 by 24.
    return QItemDelegate::sizeHint(option, index) + QSize(3, 4);
}

bool QtPropertyEditorDelegate::isErasingKey(const QKeyEvent &event)
{
    // The keypad modifier is ignored, so keypad Delete counts; Ctrl+Delete and Alt+Backspace do
    // not.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return (event.key() == Qt::Key_Delete || event.key() == Qt::Key_Backspace) &&
           (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier);
}

bool QtPropertyEditorDelegate::eventFilter(QObject *object, QEvent *event)
{
    // Closing the editor takes its focus, which finishes the edit: it must know it was
    // left, not confirmed.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
        AbandonedEdit::mark(object);
    // The keys that erase belong to the open editor, also where it has no use for them (a
    // list): never a shortcut of the page around it, as Delete deleting the device.
    if (event->type() == QEvent::ShortcutOverride &&
        isErasingKey(*static_cast<QKeyEvent *>(event))) {
        // Accepting the override makes the key reach the editor as an ordinary key press instead
        // of triggering a shortcut.
        event->accept();
        return true;
    }
    if (event->type() == QEvent::FocusOut) {
        // A dialog or another window taking focus must not commit and close the editor.
        auto *focusEvent = static_cast<QFocusEvent *>(event);
        if (focusEvent->reason() == Qt::ActiveWindowFocusReason)
            return false;
    }
    return QItemDelegate::eventFilter(object, event);
}

void QtPropertyEditorDelegate::drawDecoration(QPainter *painter, const QStyleOptionViewItem &option,
                                              const QRect &rect, const QPixmap &pixmap) const
{
    if (!m_disablePainting)
        QItemDelegate::drawDecoration(painter, option, rect, pixmap);
}

void QtPropertyEditorDelegate::drawDisplay(QPainter *painter, const QStyleOptionViewItem &option,
                                           const QRect &rect, const QString &text) const
{
    if (!m_disablePainting)
        QItemDelegate::drawDisplay(painter, option, rect, text);
}
