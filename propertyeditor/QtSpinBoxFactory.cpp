/*
 * Gives integer properties a QSpinBox editor and keeps every open spin box of a property in step
 * with its manager. Editors are registered per property on creation and dropped when destroyed.
 * Manager signals for value, range, step, read-only state and suffix are applied to each
 * registered editor with its signals blocked. A user change reaches the manager only through
 * commit, and only when the edit was not abandoned and the shown text differs from what ShownText
 * last remembered, so after each programmatic update the text is remembered again.
 */
#include "propertyeditor/QtSpinBoxFactory.h"

#include "propertyeditor/AbandonedEdit.h"
#include "propertyeditor/ShownText.h"
#include <QPointer>
#include <QSignalBlocker>
#include <QSpinBox>

QtSpinBoxFactory::QtSpinBoxFactory(QObject *parent)
    : QtAbstractEditorFactory<QtIntPropertyManager>(parent), d_ptr(new EditorRegistry<QSpinBox>)
{
}

QtSpinBoxFactory::~QtSpinBoxFactory()
{
    delete d_ptr;
}

void QtSpinBoxFactory::connectPropertyManager(QtIntPropertyManager *manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty *, int)), this,
            SLOT(slotPropertyChanged(QtProperty *, int)));
    connect(manager, SIGNAL(rangeChanged(QtProperty *, int, int)), this,
            SLOT(slotRangeChanged(QtProperty *, int, int)));
    connect(manager, SIGNAL(singleStepChanged(QtProperty *, int)), this,
            SLOT(slotSingleStepChanged(QtProperty *, int)));
    connect(manager, SIGNAL(readOnlyChanged(QtProperty *, bool)), this,
            SLOT(slotReadOnlyChanged(QtProperty *, bool)));
    connect(manager, SIGNAL(suffixChanged(QtProperty *, QString)), this,
            SLOT(slotSuffixChanged(QtProperty *, QString)));
}

// Must name the same signatures as connectPropertyManager, or the string-based connections stay in
// place.
void QtSpinBoxFactory::disconnectPropertyManager(QtIntPropertyManager *manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty *, int)), this,
               SLOT(slotPropertyChanged(QtProperty *, int)));
    disconnect(manager, SIGNAL(rangeChanged(QtProperty *, int, int)), this,
               SLOT(slotRangeChanged(QtProperty *, int, int)));
    disconnect(manager, SIGNAL(singleStepChanged(QtProperty *, int)), this,
               SLOT(slotSingleStepChanged(QtProperty *, int)));
    disconnect(manager, SIGNAL(readOnlyChanged(QtProperty *, bool)), this,
               SLOT(slotReadOnlyChanged(QtProperty *, bool)));
    disconnect(manager, SIGNAL(suffixChanged(QtProperty *, QString)), this,
               SLOT(slotSuffixChanged(QtProperty *, QString)));
}

QWidget *QtSpinBoxFactory::createEditor(QtIntPropertyManager *manager, QtProperty *property,
                                        QWidget *parent)
{
    // Read-only properties get no editor; the caller receives null.
    if (manager->isReadOnly(property))
        return nullptr;
    auto *editor = new QSpinBox(parent);
    d_ptr->registerEditor(property, editor);
    editor->setSingleStep(manager->singleStep(property));
    // Range before value: a new QSpinBox accepts only 0 to 99, so setting 250 first would clamp it
    // to 99.
    editor->setRange(manager->minimum(property), manager->maximum(property));
    editor->setValue(manager->value(property));
    // Typed digits emit no valueChanged until Return or focus loss.
    editor->setKeyboardTracking(false);
    editor->setReadOnly(manager->isReadOnly(property));
    editor->setSuffix(manager->suffix(property));
    // Remembered after every setter, so the baseline already includes range, value and suffix.
    ShownText::remember(editor);

    // Arrow steps and typing stay in the editor until editing finishes.
    connect(editor, &QSpinBox::editingFinished, this,
            [this, editor]() { commit(editor, editor->value()); });
    connect(editor, SIGNAL(destroyed(QObject *)), this, SLOT(slotEditorDestroyed(QObject *)));
    return editor;
}

void QtSpinBoxFactory::slotPropertyChanged(QtProperty *property, int value)
{
    const QList<QSpinBox *> editors = d_ptr->editors(property);
    for (QSpinBox *editor : editors) {
        // An editor already at the value is left alone and keeps its remembered text.
        if (editor->value() == value)
            continue;
        const QSignalBlocker blocker(editor);
        editor->setValue(value);
        ShownText::remember(editor);
    }
}

void QtSpinBoxFactory::slotRangeChanged(QtProperty *property, int min, int max)
{
    QtIntPropertyManager *manager = propertyManager(property);
    if (!manager)
        return;
    const QList<QSpinBox *> editors = d_ptr->editors(property);
    for (QSpinBox *editor : editors) {
        const QSignalBlocker blocker(editor);
        // The user's number stays as stepped or typed; the new range applies when it is
        // committed.
        if (ShownText::isEdited(editor)) {
            const int held = editor->value();
            // The range is widened to keep the held number: with a new range of 10 to 50, a typed
            // 80 gives 10 to 80 and a typed 5 gives 5 to 50.
            editor->setRange(qMin(min, held), qMax(max, held));
            continue;
        }
        editor->setRange(min, max);
        // The value is read back from the manager rather than kept from the editor.
        editor->setValue(manager->value(property));
        ShownText::remember(editor);
    }
}

void QtSpinBoxFactory::slotSingleStepChanged(QtProperty *property, int step)
{
    const QList<QSpinBox *> editors = d_ptr->editors(property);
    for (QSpinBox *editor : editors) {
        const QSignalBlocker blocker(editor);
        editor->setSingleStep(step);
    }
}

void QtSpinBoxFactory::slotReadOnlyChanged(QtProperty *property, bool readOnly)
{
    const QList<QSpinBox *> editors = d_ptr->editors(property);
    for (QSpinBox *editor : editors) {
        const QSignalBlocker blocker(editor);
        editor->setReadOnly(readOnly);
    }
}

void QtSpinBoxFactory::slotSuffixChanged(QtProperty *property, const QString &suffix)
{
    const QList<QSpinBox *> editors = d_ptr->editors(property);
    for (QSpinBox *editor : editors) {
        const QSignalBlocker blocker(editor);
        // Read before setSuffix, since a new suffix changes the shown text and would make an
        // untouched editor look edited.
        const bool edited = ShownText::isEdited(editor);
        editor->setSuffix(suffix);
        if (!edited)
            ShownText::remember(editor);
    }
}

void QtSpinBoxFactory::slotSetValue(int value)
{
    // Commits for the spin box that sent the signal, through the same checks as editingFinished.
    commit(sender(), value);
}

void QtSpinBoxFactory::commit(QObject *object, int value)
{
    QSpinBox *editor = d_ptr->editorOf(object);
    // An editor left as it was shown commits nothing, though it shows the stored value
    // rounded.
    if (!editor || AbandonedEdit::isAbandoned(editor) || !ShownText::isEdited(editor))
        return;
    QtProperty *property = d_ptr->propertyOf(editor);
    QtIntPropertyManager *manager = propertyManager(property);
    if (!manager)
        return;
    // setValue emits the manager's signals and their slots run first; the QPointer turns null if
    // the editor is destroyed meanwhile.
    const QPointer<QSpinBox> alive(editor);
    manager->setValue(property, value);
    // What the editor shows now is the row's value, no longer an edit.
    if (alive)
        ShownText::remember(editor);
}

void QtSpinBoxFactory::slotEditorDestroyed(QObject *object)
{
    d_ptr->editorDestroyed(object);
}
