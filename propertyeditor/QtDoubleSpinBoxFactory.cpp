/*
 * Builds decimal spin-box editors for floating-point properties and keeps every open editor in
 * step with its property manager. Manager signals for value, range, step, decimals, read-only and
 * suffix fan out through the EditorRegistry to each editor of the property, always with that
 * editor's own signals blocked. ShownText records what the code itself put into an editor, so a
 * later difference counts as a user edit; changes of range, decimals and suffix leave such edits
 * standing. Values reach the manager only through commit, and only when the edit was neither left
 * with Escape nor left unchanged.
 */
#include "propertyeditor/QtDoubleSpinBoxFactory.h"

#include "app/DecimalSpinBox.h"
#include "propertyeditor/AbandonedEdit.h"
#include "propertyeditor/ShownText.h"
#include <QDoubleSpinBox>
#include <QPointer>
#include <QSignalBlocker>

QtDoubleSpinBoxFactory::QtDoubleSpinBoxFactory(QObject *parent)
    : QtAbstractEditorFactory<QtDoublePropertyManager>(parent),
      d_ptr(new EditorRegistry<QDoubleSpinBox>)
{
}

QtDoubleSpinBoxFactory::~QtDoubleSpinBoxFactory()
{
    delete d_ptr;
}

// Each connection here has a matching disconnect below; the two lists must change together, or a
// slot left connected keeps updating editors for a detached manager.
void QtDoubleSpinBoxFactory::connectPropertyManager(QtDoublePropertyManager *manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty *, double)), this,
            SLOT(slotPropertyChanged(QtProperty *, double)));
    connect(manager, SIGNAL(rangeChanged(QtProperty *, double, double)), this,
            SLOT(slotRangeChanged(QtProperty *, double, double)));
    connect(manager, SIGNAL(singleStepChanged(QtProperty *, double)), this,
            SLOT(slotSingleStepChanged(QtProperty *, double)));
    connect(manager, SIGNAL(decimalsChanged(QtProperty *, int)), this,
            SLOT(slotDecimalsChanged(QtProperty *, int)));
    connect(manager, SIGNAL(readOnlyChanged(QtProperty *, bool)), this,
            SLOT(slotReadOnlyChanged(QtProperty *, bool)));
    connect(manager, SIGNAL(suffixChanged(QtProperty *, QString)), this,
            SLOT(slotSuffixChanged(QtProperty *, QString)));
}

void QtDoubleSpinBoxFactory::disconnectPropertyManager(QtDoublePropertyManager *manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty *, double)), this,
               SLOT(slotPropertyChanged(QtProperty *, double)));
    disconnect(manager, SIGNAL(rangeChanged(QtProperty *, double, double)), this,
               SLOT(slotRangeChanged(QtProperty *, double, double)));
    disconnect(manager, SIGNAL(singleStepChanged(QtProperty *, double)), this,
               SLOT(slotSingleStepChanged(QtProperty *, double)));
    disconnect(manager, SIGNAL(decimalsChanged(QtProperty *, int)), this,
               SLOT(slotDecimalsChanged(QtProperty *, int)));
    disconnect(manager, SIGNAL(readOnlyChanged(QtProperty *, bool)), this,
               SLOT(slotReadOnlyChanged(QtProperty *, bool)));
    disconnect(manager, SIGNAL(suffixChanged(QtProperty *, QString)), this,
               SLOT(slotSuffixChanged(QtProperty *, QString)));
}

QWidget *QtDoubleSpinBoxFactory::createEditor(QtDoublePropertyManager *manager,
                                              QtProperty *property, QWidget *parent)
{
    // A read-only property gets no editor, so nothing is registered or connected for it.
    if (manager->isReadOnly(property))
        return nullptr;
    auto *editor = new DecimalSpinBox(parent);
    d_ptr->registerEditor(property, editor);
    editor->setSingleStep(manager->singleStep(property));
    // Decimals are set before the range and the value, because the spin box rounds both to its
    // current decimals.
    editor->setDecimals(manager->decimals(property));
    editor->setRange(manager->minimum(property), manager->maximum(property));
    editor->setValue(manager->value(property));
    // Without keyboard tracking, typing emits no value change per keystroke; the value is read
    // once, when editing finishes.
    editor->setKeyboardTracking(false);
    editor->setReadOnly(manager->isReadOnly(property));
    editor->setSuffix(manager->suffix(property));
    // The text shown now counts as the stored value, so commit ignores an editor the user never
    // changed.
    ShownText::remember(editor);

    // Arrow steps and typing stay in the editor until editing finishes.
    connect(editor, &QDoubleSpinBox::editingFinished, this,
            [this, editor]() { commit(editor, editor->value()); });
    connect(editor, SIGNAL(destroyed(QObject *)), this, SLOT(slotEditorDestroyed(QObject *)));
    return editor;
}

void QtDoubleSpinBoxFactory::slotPropertyChanged(QtProperty *property, double value)
{
    // The comparison uses the double the spin box holds, which is already rounded to its decimals:
    // a stored 1.234 against a shown 1.23 differs, so setValue runs again and rounds it back to
    // 1.23.
    const QList<QDoubleSpinBox *> editors = d_ptr->editors(property);
    for (QDoubleSpinBox *editor : editors) {
        if (editor->value() == value)
            continue;
        // Blocking keeps the programmatic setValue from emitting the editor's signals back into
        // this factory; remember then marks the new text as not an edit.
        const QSignalBlocker blocker(editor);
        editor->setValue(value);
        ShownText::remember(editor);
    }
}

void QtDoubleSpinBoxFactory::slotRangeChanged(QtProperty *property, double min, double max)
{
    // Without a manager there is no stored value to fall back on, so no editor changes.
    QtDoublePropertyManager *manager = propertyManager(property);
    if (!manager)
        return;
    const QList<QDoubleSpinBox *> editors = d_ptr->editors(property);
    for (QDoubleSpinBox *editor : editors) {
        const QSignalBlocker blocker(editor);
        // The user's number stays as stepped or typed; the new range applies when it is
        // committed.
        if (ShownText::isEdited(editor)) {
            // The range is widened to keep the held number: with 8 held and a new range of 0 to 5,
            // the editor gets 0 to 8 and still shows 8, and the manager clamps the value when it
            // is committed.
            const double held = editor->value();
            editor->setRange(qMin(min, held), qMax(max, held));
            continue;
        }
        editor->setRange(min, max);
        editor->setValue(manager->value(property));
        ShownText::remember(editor);
    }
}

void QtDoubleSpinBoxFactory::slotSingleStepChanged(QtProperty *property, double step)
{
    const QList<QDoubleSpinBox *> editors = d_ptr->editors(property);
    for (QDoubleSpinBox *editor : editors) {
        const QSignalBlocker blocker(editor);
        editor->setSingleStep(step);
    }
}

void QtDoubleSpinBoxFactory::slotDecimalsChanged(QtProperty *property, int prec)
{
    QtDoublePropertyManager *manager = propertyManager(property);
    if (!manager)
        return;
    const QList<QDoubleSpinBox *> editors = d_ptr->editors(property);
    for (QDoubleSpinBox *editor : editors) {
        const QSignalBlocker blocker(editor);
        // Read before setDecimals, which re-rounds the value and rewrites the text; otherwise that
        // rewrite would be taken for an edit.
        const bool edited = ShownText::isEdited(editor);
        editor->setDecimals(prec);
        if (edited)
            continue;
        // Unedited editors re-read the stored value because rounding to the old decimals lost
        // digits: 1.256 shown with 1 decimal is 1.3, and going to 2 decimals gives 1.26 rather
        // than 1.30.
        editor->setValue(manager->value(property));
        ShownText::remember(editor);
    }
}

void QtDoubleSpinBoxFactory::slotReadOnlyChanged(QtProperty *property, bool readOnly)
{
    const QList<QDoubleSpinBox *> editors = d_ptr->editors(property);
    for (QDoubleSpinBox *editor : editors) {
        const QSignalBlocker blocker(editor);
        editor->setReadOnly(readOnly);
    }
}

void QtDoubleSpinBoxFactory::slotSuffixChanged(QtProperty *property, const QString &suffix)
{
    const QList<QDoubleSpinBox *> editors = d_ptr->editors(property);
    for (QDoubleSpinBox *editor : editors) {
        const QSignalBlocker blocker(editor);
        // A new suffix changes the shown text. Only an editor the user has not changed has the new
        // text recorded, so an edit stays an edit.
        const bool edited = ShownText::isEdited(editor);
        editor->setSuffix(suffix);
        if (!edited)
            ShownText::remember(editor);
    }
}

void QtDoubleSpinBoxFactory::slotSetValue(double value)
{
    commit(sender(), value);
}

void QtDoubleSpinBoxFactory::commit(QObject *object, double value)
{
    // Objects not registered as editors map to null and commit nothing.
    QDoubleSpinBox *editor = d_ptr->editorOf(object);
    // An editor left as it was shown commits nothing, though it shows the stored value
    // rounded.
    if (!editor || AbandonedEdit::isAbandoned(editor) || !ShownText::isEdited(editor))
        return;
    QtProperty *property = d_ptr->propertyOf(editor);
    QtDoublePropertyManager *manager = propertyManager(property);
    if (!manager)
        return;
    // setValue emits synchronously, and a handler may delete the editor. The QPointer becomes null
    // in that case, so remember never touches a dead widget.
    const QPointer<QDoubleSpinBox> alive(editor);
    manager->setValue(property, value);
    // What the editor shows now is the row's value, no longer an edit.
    if (alive)
        ShownText::remember(editor);
}

void QtDoubleSpinBoxFactory::slotEditorDestroyed(QObject *object)
{
    d_ptr->editorDestroyed(object);
}
