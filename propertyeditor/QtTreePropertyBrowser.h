/*
 * Declares the tree form of the property browser, whose appearance settings are exposed as Qt
 * properties so they can be set by name. Background color and expansion are addressed by browser
 * item, while the item hooks the base class calls keep the rows in line with the properties.
 */
#pragma once

#include "propertyeditor/QtAbstractPropertyBrowser.h"

#include <QColor>

class QTreeWidgetItem;
class QtTreePropertyBrowserPrivate;

// Three-column tree of properties: name, value (or push button) and a help icon.
class QtTreePropertyBrowser : public QtAbstractPropertyBrowser
{
    Q_OBJECT
    Q_PROPERTY(int indentation READ indentation WRITE setIndentation)
    Q_PROPERTY(bool rootIsDecorated READ rootIsDecorated WRITE setRootIsDecorated)
    Q_PROPERTY(bool alternatingRowColors READ alternatingRowColors WRITE setAlternatingRowColors)
    Q_PROPERTY(bool headerVisible READ isHeaderVisible WRITE setHeaderVisible)
    Q_PROPERTY(ResizeMode resizeMode READ resizeMode WRITE setResizeMode)
    Q_PROPERTY(int splitterPosition READ splitterPosition WRITE setSplitterPosition)
    Q_PROPERTY(bool propertiesWithoutValueMarked READ propertiesWithoutValueMarked WRITE
                   setPropertiesWithoutValueMarked)
public:
    // Each value is mapped onto the QHeaderView mode of the same name and applied to all three
    // columns.
    enum ResizeMode
    {
        Interactive = 0,
        Stretch = 1,
        Fixed = 2,
        ResizeToContents = 3
    };
    Q_ENUM(ResizeMode)

    explicit QtTreePropertyBrowser(QWidget *parent = nullptr);
    ~QtTreePropertyBrowser() override;

    int indentation() const;
    void setIndentation(int i);
    bool rootIsDecorated() const;
    void setRootIsDecorated(bool show);
    bool alternatingRowColors() const;
    void setAlternatingRowColors(bool enable);
    bool isHeaderVisible() const;
    void setHeaderVisible(bool visible);
    ResizeMode resizeMode() const;
    void setResizeMode(ResizeMode mode);
    // Width of the names column in pixels.
    int splitterPosition() const;
    void setSplitterPosition(int position);
    bool propertiesWithoutValueMarked() const;
    void setPropertiesWithoutValueMarked(bool mark);

    // An invalid color clears it; rows below without a color of their own take the nearest one
    // above.
    void setBackgroundColor(QtBrowserItem *item, const QColor &color);
    QColor backgroundColor(QtBrowserItem *item) const;
    void setExpanded(QtBrowserItem *item, bool expanded);
    bool isExpanded(QtBrowserItem *item) const;
    // An editor is open on a row, with what the user types or chooses in it.
    bool hasOpenEditor() const;

signals:
    // An editor is gone; another may be open already (the next row's).
    void editorClosed();
    // Emitted with the browser item of the row the user folded or unfolded.
    void collapsed(QtBrowserItem *item);
    void expanded(QtBrowserItem *item);

protected:
    // Called by the base class; each forwards to the private state, which creates, deletes or
    // refreshes the row.
    void itemInserted(QtBrowserItem *item, QtBrowserItem *afterItem) override;
    void itemRemoved(QtBrowserItem *item) override;
    void itemChanged(QtBrowserItem *item) override;

private slots:
    void slotCollapsed(const QModelIndex &index);
    void slotExpanded(const QModelIndex &index);
    void slotCurrentBrowserItemChanged(QtBrowserItem *item);
    void slotCurrentTreeItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous);

private:
    friend class QtTreePropertyBrowserPrivate;
    // Owned; deleted in the destructor after the view and delegate are detached.
    QtTreePropertyBrowserPrivate *d_ptr;
    Q_DISABLE_COPY(QtTreePropertyBrowser)
};
