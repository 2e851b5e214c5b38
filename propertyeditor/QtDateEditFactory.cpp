/*
 * Creates date editors for date properties and keeps them in step with their manager through a
 * registry of editors per property. A date the user sets goes straight to the manager. A value or
 * range the manager announces is pushed into every editor of the property with that editor's
 * signals blocked, so the update does not come back as an edit.
 */
#include "propertyeditor/QtDateEditFactory.h"

#include "app/TimeFieldTyping.h"

#include <QDateEdit>
#include <QSignalBlocker>

QtDateEditFactory::QtDateEditFactory(QObject *parent)
    : QtAbstractEditorFactory<QtDatePropertyManager>(parent), d_ptr(new EditorRegistry<QDateEdit>)
{
}

QtDateEditFactory::~QtDateEditFactory()
{
    delete d_ptr;
}

void QtDateEditFactory::connectPropertyManager(QtDatePropertyManager *manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty *, QDate)), this,
            SLOT(slotPropertyChanged(QtProperty *, QDate)));
    connect(manager, SIGNAL(rangeChanged(QtProperty *, QDate, QDate)), this,
            SLOT(slotRangeChanged(QtProperty *, QDate, QDate)));
}

void QtDateEditFactory::disconnectPropertyManager(QtDatePropertyManager *manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty *, QDate)), this,
               SLOT(slotPropertyChanged(QtProperty *, QDate)));
    disconnect(manager, SIGNAL(rangeChanged(QtProperty *, QDate, QDate)), this,
               SLOT(slotRangeChanged(QtProperty *, QDate, QDate)));
}

QWidget *QtDateEditFactory::createEditor(QtDatePropertyManager *manager, QtProperty *property,
                                         QWidget *parent)
{
    auto *editor = new QDateEdit(parent);
    TimeFieldTyping::install(editor);
    d_ptr->registerEditor(property, editor);
    editor->setCalendarPopup(true);
    // The range goes in before the date, so the date is held to the property's bounds rather than
    // the editor's default ones.
    editor->setDateRange(manager->minimum(property), manager->maximum(property));
    editor->setDate(manager->value(property));

    // dateChanged fires for every change, typed or picked, so each one writes to the manager at
    // once.
    connect(editor, SIGNAL(dateChanged(QDate)), this, SLOT(slotSetValue(QDate)));
    connect(editor, SIGNAL(destroyed(QObject *)), this, SLOT(slotEditorDestroyed(QObject *)));
    return editor;
}

void QtDateEditFactory::slotPropertyChanged(QtProperty *property, const QDate &value)
{
    const QList<QDateEdit *> editors = d_ptr->editors(property);
    for (QDateEdit *editor : editors) {
        const QSignalBlocker blocker(editor);
        editor->setDate(value);
    }
}

void QtDateEditFactory::slotRangeChanged(QtProperty *property, const QDate &min, const QDate &max)
{
    QtDatePropertyManager *manager = propertyManager(property);
    if (!manager)
        return;
    const QList<QDateEdit *> editors = d_ptr->editors(property);
    for (QDateEdit *editor : editors) {
        const QSignalBlocker blocker(editor);
        editor->setDateRange(min, max);
        // A narrower range may have clamped the shown date; it is reset from the manager's value,
        // with signals still blocked, so the clamp never becomes a write.
        editor->setDate(manager->value(property));
    }
}

void QtDateEditFactory::slotSetValue(const QDate &value)
{
    QDateEdit *editor = d_ptr->editorOf(sender());
    if (!editor)
        return;
    QtProperty *property = d_ptr->propertyOf(editor);
    if (QtDatePropertyManager *manager = propertyManager(property))
        manager->setValue(property, value);
}

void QtDateEditFactory::slotEditorDestroyed(QObject *object)
{
    d_ptr->editorDestroyed(object);
}
