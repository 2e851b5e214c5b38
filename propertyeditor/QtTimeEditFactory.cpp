/*
 * Gives time properties a QTimeEdit editor and keeps every open one per property in step with the
 * manager. Unlike a spin box, each timeChanged commits at once, so every step or typed section
 * sets the manager's value. Values coming from the manager are set with the editor's signals
 * blocked.
 */
#include "propertyeditor/QtTimeEditFactory.h"

#include "app/TimeFieldTyping.h"

#include <QSignalBlocker>
#include <QTimeEdit>

QtTimeEditFactory::QtTimeEditFactory(QObject *parent)
    : QtAbstractEditorFactory<QtTimePropertyManager>(parent), d_ptr(new EditorRegistry<QTimeEdit>)
{
}

QtTimeEditFactory::~QtTimeEditFactory()
{
    delete d_ptr;
}

void QtTimeEditFactory::connectPropertyManager(QtTimePropertyManager *manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty *, QTime)), this,
            SLOT(slotPropertyChanged(QtProperty *, QTime)));
}

void QtTimeEditFactory::disconnectPropertyManager(QtTimePropertyManager *manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty *, QTime)), this,
               SLOT(slotPropertyChanged(QtProperty *, QTime)));
}

QWidget *QtTimeEditFactory::createEditor(QtTimePropertyManager *manager, QtProperty *property,
                                         QWidget *parent)
{
    auto *editor = new QTimeEdit(parent);
    TimeFieldTyping::install(editor);
    d_ptr->registerEditor(property, editor);
    editor->setTime(manager->value(property));

    connect(editor, SIGNAL(timeChanged(QTime)), this, SLOT(slotSetValue(QTime)));
    connect(editor, SIGNAL(destroyed(QObject *)), this, SLOT(slotEditorDestroyed(QObject *)));
    return editor;
}

void QtTimeEditFactory::slotPropertyChanged(QtProperty *property, const QTime &value)
{
    const QList<QTimeEdit *> editors = d_ptr->editors(property);
    for (QTimeEdit *editor : editors) {
        // Without the block, setTime would emit timeChanged and slotSetValue would write the same
        // value back to the manager.
        const QSignalBlocker blocker(editor);
        editor->setTime(value);
    }
}

void QtTimeEditFactory::slotSetValue(const QTime &value)
{
    QTimeEdit *editor = d_ptr->editorOf(sender());
    if (!editor)
        return;
    QtProperty *property = d_ptr->propertyOf(editor);
    // Nothing is written when the property has no manager of this factory.
    if (QtTimePropertyManager *manager = propertyManager(property))
        manager->setValue(property, value);
}

void QtTimeEditFactory::slotEditorDestroyed(QObject *object)
{
    d_ptr->editorDestroyed(object);
}
