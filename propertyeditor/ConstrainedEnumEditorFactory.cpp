/*
 * Builds combo-box editors for constrained enumeration properties and keeps them in step with
 * their manager. Each box is registered under its property. When the manager announces a new value
 * or new names, every box of that property is updated through the registry, with the box's signals
 * blocked. A row the user settles on goes back through slotSetValue as the index stored in that
 * item. Items list only the manager's shown indexes, so box rows and enumeration indexes generally
 * differ; the destructor deletes boxes still open.
 */
#include "propertyeditor/ConstrainedEnumEditorFactory.h"

#include "propertyeditor/AbandonedEdit.h"
#include "propertyeditor/EnumComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QSignalBlocker>

ConstrainedEnumEditorFactory::ConstrainedEnumEditorFactory(QObject *parent)
    : QtAbstractEditorFactory<ConstrainedEnumPropertyManager>(parent),
      d_ptr(new EditorRegistry<EnumComboBox>)
{
}

ConstrainedEnumEditorFactory::~ConstrainedEnumEditorFactory()
{
    // Unlike the other factories this one takes its open boxes along.
    const QList<EnumComboBox *> editors = d_ptr->allEditors();
    // The registry is deleted and nulled before the boxes: each deleted box emits destroyed, whose
    // slot then finds d_ptr null and skips the registry instead of touching a deleted one.
    delete d_ptr;
    d_ptr = nullptr;
    qDeleteAll(editors);
}

void ConstrainedEnumEditorFactory::connectPropertyManager(ConstrainedEnumPropertyManager *manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty *, int)), this,
            SLOT(slotPropertyChanged(QtProperty *, int)));
    connect(manager, SIGNAL(enumNamesChanged(QtProperty *, QStringList)), this,
            SLOT(slotEnumNamesChanged(QtProperty *, QStringList)));
}

void ConstrainedEnumEditorFactory::disconnectPropertyManager(
    ConstrainedEnumPropertyManager *manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty *, int)), this,
               SLOT(slotPropertyChanged(QtProperty *, int)));
    disconnect(manager, SIGNAL(enumNamesChanged(QtProperty *, QStringList)), this,
               SLOT(slotEnumNamesChanged(QtProperty *, QStringList)));
}

void ConstrainedEnumEditorFactory::fill(EnumComboBox *editor,
                                        ConstrainedEnumPropertyManager *manager,
                                        QtProperty *property)
{
    const QStringList names = manager->enumNames(property);
    const QVector<int> offered = manager->shownIndexes(property);
    const QVector<int> &values = manager->enumValues(property);
    const QMap<int, QIcon> icons = manager->enumIcons(property);
    const int current = manager->value(property);
    editor->clear();
    int currentRow = -1;
    // Example: names A, B, C, shown indexes 2 and 0, value 0: rows C (data 2) and A (data 0),
    // current row 1; a value not among the shown indexes leaves row -1, so no row is shown.
    for (int index : offered) {
        if (index < 0 || index >= names.size())
            continue;
        editor->addItem(icons.value(index), names.at(index), index);
        // The tooltip keeps the full name where the narrow box elides it.
        editor->setItemData(editor->count() - 1, names.at(index), Qt::ToolTipRole);
        editor->setItemData(editor->count() - 1, values.value(index), EnumComboBox::ChoiceRole);
        if (index == current)
            currentRow = editor->count() - 1;
    }
    editor->setCurrentIndex(currentRow);
}

QWidget *ConstrainedEnumEditorFactory::createEditor(ConstrainedEnumPropertyManager *manager,
                                                    QtProperty *property, QWidget *parent)
{
    auto *editor = new EnumComboBox(parent);
    d_ptr->registerEditor(property, editor);
    editor->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    editor->setMinimumContentsLength(1);
    editor->view()->setTextElideMode(Qt::ElideRight);
    fill(editor, manager, property);

    // Keys and the wheel only move the box; the row the user settles on is the value.
    connect(editor, &EnumComboBox::rowChosen, this, &ConstrainedEnumEditorFactory::slotSetValue);
    connect(editor, SIGNAL(destroyed(QObject *)), this, SLOT(slotEditorDestroyed(QObject *)));
    return editor;
}

void ConstrainedEnumEditorFactory::slotPropertyChanged(QtProperty *property, int value)
{
    const QList<EnumComboBox *> editors = d_ptr->editors(property);
    for (EnumComboBox *editor : editors) {
        const QSignalBlocker blocker(editor);
        // The value is an index, and findData looks in the item data fill stored it in; an index
        // not shown gives row -1.
        editor->showValueRow(editor->findData(value));
    }
}

void ConstrainedEnumEditorFactory::slotEnumNamesChanged(QtProperty *property, const QStringList &)
{
    const QList<EnumComboBox *> editors = d_ptr->editors(property);
    if (editors.isEmpty())
        return;
    ConstrainedEnumPropertyManager *manager = propertyManager(property);
    if (!manager)
        return;
    for (EnumComboBox *editor : editors) {
        const QSignalBlocker blocker(editor);
        // The names passed in are not used: fill reads names, indexes and values again from the
        // manager.
        editor->refill([=] { fill(editor, manager, property); });
    }
}

void ConstrainedEnumEditorFactory::slotEnumIconsChanged(QtProperty *, const QMap<int, QIcon> &) {}

void ConstrainedEnumEditorFactory::slotSetValue(int row)
{
    EnumComboBox *editor = d_ptr->editorOf(sender());
    // Row -1 arrives when the box showed no row as the user settled; an editor left with Escape
    // writes nothing.
    if (!editor || row < 0 || AbandonedEdit::isAbandoned(editor))
        return;
    bool isIndex = false;
    const int index = editor->itemData(row).toInt(&isIndex);
    QtProperty *property = d_ptr->propertyOf(editor);
    ConstrainedEnumPropertyManager *manager = propertyManager(property);
    if (!isIndex || !manager)
        return;
    // Only indexes that have a device value may be written.
    if (index < 0 || index >= manager->enumValues(property).size())
        return;
    manager->setValue(property, index);
}

void ConstrainedEnumEditorFactory::slotEditorDestroyed(QObject *object)
{
    if (d_ptr)
        d_ptr->editorDestroyed(object);
}
