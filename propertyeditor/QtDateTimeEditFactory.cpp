/*
 * Creates date-time editors for date-time properties, tracking them per property in a registry.
 * The manager's new values reach every editor of the property with signals blocked; a date-time
 * the user sets goes straight to the manager. No range is listened for or applied to these
 * editors.
 */
#include "propertyeditor/QtDateTimeEditFactory.h"

#include "app/TimeFieldTyping.h"

#include <QDateTimeEdit>
#include <QSignalBlocker>

QtDateTimeEditFactory::QtDateTimeEditFactory(QObject *parent)
    : QtAbstractEditorFactory<QtDateTimePropertyManager>(parent),
      d_ptr(new EditorRegistry<QDateTimeEdit>)
{
}

QtDateTimeEditFactory::~QtDateTimeEditFactory()
{
    delete d_ptr;
}

void QtDateTimeEditFactory::connectPropertyManager(QtDateTimePropertyManager *manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty *, QDateTime)), this,
            SLOT(slotPropertyChanged(QtProperty *, QDateTime)));
}

void QtDateTimeEditFactory::disconnectPropertyManager(QtDateTimePropertyManager *manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty *, QDateTime)), this,
               SLOT(slotPropertyChanged(QtProperty *, QDateTime)));
}

QWidget *QtDateTimeEditFactory::createEditor(QtDateTimePropertyManager *manager,
                                             QtProperty *property, QWidget *parent)
{
    auto *editor = new QDateTimeEdit(parent);
    TimeFieldTyping::install(editor);
    d_ptr->registerEditor(property, editor);
    editor->setDateTime(manager->value(property));

    // dateTimeChanged fires on each change, so every edit step writes to the manager.
    connect(editor, SIGNAL(dateTimeChanged(QDateTime)), this, SLOT(slotSetValue(QDateTime)));
    connect(editor, SIGNAL(destroyed(QObject *)), this, SLOT(slotEditorDestroyed(QObject *)));
    return editor;
}

void QtDateTimeEditFactory::slotPropertyChanged(QtProperty *property, const QDateTime &value)
{
    const QList<QDateTimeEdit *> editors = d_ptr->editors(property);
    for (QDateTimeEdit *editor : editors) {
        // Blocking the editor keeps the value pushed in from coming back through slotSetValue as
        // an edit.
        const QSignalBlocker blocker(editor);
        editor->setDateTime(value);
    }
}

void QtDateTimeEditFactory::slotSetValue(const QDateTime &value)
{
    // Only a registered editor may write; a sender the registry does not know changes nothing.
    QDateTimeEdit *editor = d_ptr->editorOf(sender());
    if (!editor)
        return;
    QtProperty *property = d_ptr->propertyOf(editor);
    if (QtDateTimePropertyManager *manager = propertyManager(property))
        manager->setValue(property, value);
}

void QtDateTimeEditFactory::slotEditorDestroyed(QObject *object)
{
    d_ptr->editorDestroyed(object);
}
