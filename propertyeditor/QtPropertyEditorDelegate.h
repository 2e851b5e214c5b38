/*
 * Paints a tree browser's rows and creates, places and closes the editors the factories make,
 * keeping each open editor paired with its property in two maps read both ways. Values never pass
 * through the item model: setModelData and setEditorData do nothing, and editors reach their
 * property managers through the factories. The browser's private state reads editedItem, asks
 * closeEditor to shut a disabled property's editor and calls forgetEditedItem before deleting a
 * row. hasOpenEditor is true while any editor stays recorded.
 */
#pragma once

#include <QItemDelegate>
#include <QMap>

class QKeyEvent;
class QtProperty;
class QtTreePropertyBrowserPrivate;
class QTreeWidgetItem;

// Paints the rows of a tree browser and places the editors that the factories make.
class QtPropertyEditorDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit QtPropertyEditorDelegate(QObject *parent = nullptr);

    void setEditorPrivate(QtTreePropertyBrowserPrivate *editorPrivate);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setModelData(QWidget *, QAbstractItemModel *, const QModelIndex &) const override {}
    void setEditorData(QWidget *, const QModelIndex &) const override {}
    bool eventFilter(QObject *object, QEvent *event) override;

    void closeEditor(QtProperty *property);
    QTreeWidgetItem *editedItem() const { return m_editedItem; }
    // Called before the row's tree item is deleted, so editedItem never hands out a deleted item.
    void forgetEditedItem() { m_editedItem = nullptr; }
    bool hasOpenEditor() const { return !m_editorToProperty.isEmpty(); }

signals:
    // An editor is gone; another may be open already (the next row's).
    void editorClosed();

protected:
    void drawDecoration(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                        const QPixmap &pixmap) const override;
    void drawDisplay(QPainter *painter, const QStyleOptionViewItem &option, const QRect &rect,
                     const QString &text) const override;

private slots:
    void slotEditorDestroyed(QObject *object);

private:
    static bool isErasingKey(const QKeyEvent &event);
    void paintButton(QPainter *painter, const QStyleOptionViewItem &option,
                     const QtProperty *property) const;

    // Mutable so the const overrides, such as createEditor, can record and pair editors.
    mutable QMap<QWidget *, QtProperty *> m_editorToProperty;
    mutable QMap<QtProperty *, QWidget *> m_propertyToEditor;
    // Set to null by the browser's destructor.
    QtTreePropertyBrowserPrivate *m_editorPrivate = nullptr;
    mutable QTreeWidgetItem *m_editedItem = nullptr;
    mutable QWidget *m_editedWidget = nullptr;
    mutable bool m_disablePainting = false;
};
