/*
 * Tree widget inside a tree browser: it tints rows and draws a grid line under each. It opens the
 * value editor on one left click or on Return, Enter or Space, stops Tab on action rows without
 * pressing them, and refits the names column whenever geometry updates.
 */
#pragma once

#include <QTreeWidget>

class QtTreePropertyBrowserPrivate;

// The tree widget inside a tree browser: paints row lines and starts editing on one press.
class QtPropertyEditorView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit QtPropertyEditorView(QWidget *parent = nullptr);

    void setEditorPrivate(QtTreePropertyBrowserPrivate *editorPrivate);
    QTreeWidgetItem *indexToItem(const QModelIndex &index) const { return itemFromIndex(index); }

protected:
    void drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                 const QModelIndex &index) const override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void updateGeometries() override;

protected slots:
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    bool rowIsEditable(QTreeWidgetItem *item) const;
    bool isActionRow(const QModelIndex &index) const;
    void fitNameColumn();

    // Null after the browser's destructor; each use checks it first.
    QtTreePropertyBrowserPrivate *m_editorPrivate = nullptr;
};
