/*
 * Builds combo-box editors for enumeration properties and keeps them in step with the enum
 * manager. fill loads the names, icons and current row, both when an editor is created and,
 * through refill, when the names change. A change of the manager's value moves each box to its row
 * with the box's signals blocked. The box's rowChosen signal is the only way back: it writes the
 * chosen row unless the row is negative or the edit was left with Escape.
 */
#include "propertyeditor/QtEnumEditorFactory.h"

#include "propertyeditor/AbandonedEdit.h"
#include "propertyeditor/EnumComboBox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QSignalBlocker>

QtEnumEditorFactory::QtEnumEditorFactory(QObject *parent)
    : QtAbstractEditorFactory<QtEnumPropertyManager>(parent),
      d_ptr(new EditorRegistry<EnumComboBox>)
{
}

QtEnumEditorFactory::~QtEnumEditorFactory()
{
    delete d_ptr;
}

void QtEnumEditorFactory::connectPropertyManager(QtEnumPropertyManager *manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty *, int)), this,
            SLOT(slotPropertyChanged(QtProperty *, int)));
    connect(manager, SIGNAL(enumNamesChanged(QtProperty *, QStringList)), this,
            SLOT(slotEnumNamesChanged(QtProperty *, QStringList)));
}

void QtEnumEditorFactory::disconnectPropertyManager(QtEnumPropertyManager *manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty *, int)), this,
               SLOT(slotPropertyChanged(QtProperty *, int)));
    disconnect(manager, SIGNAL(enumNamesChanged(QtProperty *, QStringList)), this,
               SLOT(slotEnumNamesChanged(QtProperty *, QStringList)));
}

void QtEnumEditorFactory::fill(EnumComboBox *editor, QtEnumPropertyManager *manager,
                               QtProperty *property)
{
    const QStringList names = manager->enumNames(property);
    // Icons are looked up by row; a row without one gets a null icon from QMap::value.
    const QMap<int, QIcon> icons = manager->enumIcons(property);
    editor->clear();
    editor->addItems(names);
    // A plain enumeration's entry stands for nothing but its name.
    for (int i = 0; i < names.size(); ++i) {
        editor->setItemIcon(i, icons.value(i));
        editor->setItemData(i, names.at(i), EnumComboBox::ChoiceRole);
    }
    // A value of -1 leaves no row current.
    editor->setCurrentIndex(manager->value(property));
}

QWidget *QtEnumEditorFactory::createEditor(QtEnumPropertyManager *manager, QtProperty *property,
                                           QWidget *parent)
{
    auto *editor = new EnumComboBox(parent);
    d_ptr->registerEditor(property, editor);
    // The box asks for room for only one character plus the icon, so long names do not widen the
    // column; the popup elides them on the right instead.
    editor->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    editor->setMinimumContentsLength(1);
    editor->view()->setTextElideMode(Qt::ElideRight);
    fill(editor, manager, property);

    // Keys and the wheel only move the box; the row the user settles on is the value.
    connect(editor, &EnumComboBox::rowChosen, this, &QtEnumEditorFactory::slotSetValue);
    connect(editor, SIGNAL(destroyed(QObject *)), this, SLOT(slotEditorDestroyed(QObject *)));
    return editor;
}

void QtEnumEditorFactory::slotPropertyChanged(QtProperty *property, int value)
{
    const QList<EnumComboBox *> editors = d_ptr->editors(property);
    for (EnumComboBox *editor : editors) {
        // Blocking keeps whatever the box emits while it moves from reaching slotSetValue and
        // writing the value back.
        const QSignalBlocker blocker(editor);
        editor->showValueRow(value);
    }
}

void QtEnumEditorFactory::slotEnumNamesChanged(QtProperty *property, const QStringList &)
{
    QtEnumPropertyManager *manager = propertyManager(property);
    if (!manager)
        return;
    const QList<EnumComboBox *> editors = d_ptr->editors(property);
    for (EnumComboBox *editor : editors) {
        const QSignalBlocker blocker(editor);
        // The names from the signal are not used; fill reads the names and the value from the
        // manager. The manager's setEnumNames has already reset the value to 0, or to -1 for no
        // names, before emitting, so the refilled box shows that row.
        editor->refill([=] { fill(editor, manager, property); });
    }
}

void QtEnumEditorFactory::slotSetValue(int value)
{
    // sender() is the box that emitted rowChosen; any other object maps to null.
    EnumComboBox *editor = d_ptr->editorOf(sender());
    // A box showing no row (a value beyond the names) chose nothing.
    if (!editor || value < 0 || AbandonedEdit::isAbandoned(editor))
        return;
    QtProperty *property = d_ptr->propertyOf(editor);
    if (QtEnumPropertyManager *manager = propertyManager(property))
        manager->setValue(property, value);
}

void QtEnumEditorFactory::slotEditorDestroyed(QObject *object)
{
    d_ptr->editorDestroyed(object);
}
