/*
 * Builds line-edit editors for string properties. It mirrors the string manager's value, pattern,
 * echo mode and read-only flag into every open editor of a property, with that editor's signals
 * blocked. A valid pattern becomes a QRegExpValidator, attached through ShownTextValidator and
 * parented to the editor. Text goes back to the manager through commit when editing finishes,
 * unless the edit was left with Escape; unlike the decimal editor, an unchanged text is committed
 * too.
 */
#include "propertyeditor/QtLineEditFactory.h"

#include "app/ShownTextValidator.h"
#include "propertyeditor/AbandonedEdit.h"
#include <QRegExpValidator>
#include <QSignalBlocker>

QtLineEditFactory::QtLineEditFactory(QObject *parent)
    : QtAbstractEditorFactory<QtStringPropertyManager>(parent), d_ptr(new EditorRegistry<QLineEdit>)
{
}

QtLineEditFactory::~QtLineEditFactory()
{
    delete d_ptr;
}

void QtLineEditFactory::connectPropertyManager(QtStringPropertyManager *manager)
{
    connect(manager, SIGNAL(valueChanged(QtProperty *, QString)), this,
            SLOT(slotPropertyChanged(QtProperty *, QString)));
    connect(manager, SIGNAL(regExpChanged(QtProperty *, QRegExp)), this,
            SLOT(slotRegExpChanged(QtProperty *, QRegExp)));
    connect(manager, SIGNAL(echoModeChanged(QtProperty *, int)), this,
            SLOT(slotEchoModeChanged(QtProperty *, int)));
    connect(manager, SIGNAL(readOnlyChanged(QtProperty *, bool)), this,
            SLOT(slotReadOnlyChanged(QtProperty *, bool)));
}

void QtLineEditFactory::disconnectPropertyManager(QtStringPropertyManager *manager)
{
    disconnect(manager, SIGNAL(valueChanged(QtProperty *, QString)), this,
               SLOT(slotPropertyChanged(QtProperty *, QString)));
    disconnect(manager, SIGNAL(regExpChanged(QtProperty *, QRegExp)), this,
               SLOT(slotRegExpChanged(QtProperty *, QRegExp)));
    disconnect(manager, SIGNAL(echoModeChanged(QtProperty *, int)), this,
               SLOT(slotEchoModeChanged(QtProperty *, int)));
    disconnect(manager, SIGNAL(readOnlyChanged(QtProperty *, bool)), this,
               SLOT(slotReadOnlyChanged(QtProperty *, bool)));
}

QWidget *QtLineEditFactory::createEditor(QtStringPropertyManager *manager, QtProperty *property,
                                         QWidget *parent)
{
    // A read-only string gets no editor, so nothing is registered or connected for it.
    if (manager->isReadOnly(property))
        return nullptr;
    auto *editor = new QLineEdit(parent);
    d_ptr->registerEditor(property, editor);
    // The manager keeps the echo mode as a plain int, which is cast here to QLineEdit::EchoMode.
    editor->setEchoMode(static_cast<QLineEdit::EchoMode>(manager->echoMode(property)));
    editor->setReadOnly(manager->isReadOnly(property));
    const QRegExp regExp = manager->regExp(property);
    // Only a valid expression yields a validator. The validator is a child of the editor and is
    // deleted with it.
    if (regExp.isValid())
        ShownTextValidator::attach(editor, new QRegExpValidator(regExp, editor));
    editor->setText(manager->value(property));

    connect(editor, &QLineEdit::editingFinished, this,
            [this, editor]() { commit(editor, editor->text()); });
    connect(editor, SIGNAL(destroyed(QObject *)), this, SLOT(slotEditorDestroyed(QObject *)));
    return editor;
}

void QtLineEditFactory::slotPropertyChanged(QtProperty *property, const QString &value)
{
    const QList<QLineEdit *> editors = d_ptr->editors(property);
    for (QLineEdit *editor : editors) {
        // Editors already showing the text are left alone, because setText would move their cursor
        // to the end.
        if (editor->text() == value)
            continue;
        const QSignalBlocker blocker(editor);
        editor->setText(value);
    }
}

void QtLineEditFactory::slotRegExpChanged(QtProperty *property, const QRegExp &regExp)
{
    const QList<QLineEdit *> editors = d_ptr->editors(property);
    for (QLineEdit *editor : editors) {
        const QSignalBlocker blocker(editor);
        // An invalid expression passes nullptr in place of a validator.
        ShownTextValidator::attach(editor, regExp.isValid() ? new QRegExpValidator(regExp, editor)
                                                            : nullptr);
    }
}

void QtLineEditFactory::slotEchoModeChanged(QtProperty *property, int echoMode)
{
    const QList<QLineEdit *> editors = d_ptr->editors(property);
    for (QLineEdit *editor : editors) {
        const QSignalBlocker blocker(editor);
        editor->setEchoMode(static_cast<QLineEdit::EchoMode>(echoMode));
    }
}

void QtLineEditFactory::slotReadOnlyChanged(QtProperty *property, bool readOnly)
{
    const QList<QLineEdit *> editors = d_ptr->editors(property);
    for (QLineEdit *editor : editors) {
        const QSignalBlocker blocker(editor);
        editor->setReadOnly(readOnly);
    }
}

void QtLineEditFactory::slotSetValue(const QString &value)
{
    // commit looks up the sender as a registered editor; any other sender commits nothing.
    commit(sender(), value);
}

void QtLineEditFactory::commit(QObject *object, const QString &value)
{
    QLineEdit *editor = d_ptr->editorOf(object);
    // An edit left with Escape is marked abandoned by the delegate's event filter and is dropped
    // here.
    if (!editor || AbandonedEdit::isAbandoned(editor))
        return;
    QtProperty *property = d_ptr->propertyOf(editor);
    if (QtStringPropertyManager *manager = propertyManager(property))
        manager->setValue(property, value);
}

void QtLineEditFactory::slotEditorDestroyed(QObject *object)
{
    d_ptr->editorDestroyed(object);
}
