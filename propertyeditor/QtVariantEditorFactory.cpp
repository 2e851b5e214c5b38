/*
 * Routes editor requests for variant properties to one typed factory per value type, chosen by the
 * property's type id, and registers those factories with the typed sub-managers found under each
 * connected variant manager. It also tracks every editor it creates until that widget is
 * destroyed. While at least one editor of a manager is alive, that manager's editor-open flag
 * stays raised. holdsEdit uses the same record to tell whether a live editor shows something other
 * than the manager's current value. The typed factories are children of this object and go with
 * it, while the private block is deleted explicitly.
 */
#include "propertyeditor/QtVariantEditorFactory.h"

#include "propertyeditor/QtCharEditorFactory.h"
#include "propertyeditor/QtCheckBoxFactory.h"
#include "propertyeditor/QtColorEditorFactory.h"
#include "propertyeditor/QtCursorEditorFactory.h"
#include "propertyeditor/QtDateEditFactory.h"
#include "propertyeditor/QtDateTimeEditFactory.h"
#include "propertyeditor/QtDoubleSpinBoxFactory.h"
#include "propertyeditor/QtEnumEditorFactory.h"
#include "propertyeditor/QtFlagPropertyManager.h"
#include "propertyeditor/QtFontEditorFactory.h"
#include "propertyeditor/QtKeySequenceEditorFactory.h"
#include "propertyeditor/QtLineEditFactory.h"
#include "propertyeditor/QtLocalePropertyManager.h"
#include "propertyeditor/QtPointFPropertyManager.h"
#include "propertyeditor/QtPointPropertyManager.h"
#include "propertyeditor/QtRectFPropertyManager.h"
#include "propertyeditor/QtRectPropertyManager.h"
#include "propertyeditor/QtSizeFPropertyManager.h"
#include "propertyeditor/QtSizePolicyPropertyManager.h"
#include "propertyeditor/QtSizePropertyManager.h"
#include "propertyeditor/QtSpinBoxFactory.h"
#include "propertyeditor/QtTimeEditFactory.h"
#include "propertyeditor/ShownText.h"

#include <QAbstractSpinBox>
#include <QMetaProperty>
#include <QPointer>
#include <QWidget>

// Private state: the typed factories, the type-to-factory table that createEditor consults, and
// the record of live editors.
class QtVariantEditorFactoryPrivate
{
public:
    QtVariantEditorFactory *q_ptr = nullptr;
    QtSpinBoxFactory *spinBoxFactory = nullptr;
    QtDoubleSpinBoxFactory *doubleSpinBoxFactory = nullptr;
    QtCheckBoxFactory *checkBoxFactory = nullptr;
    QtLineEditFactory *lineEditFactory = nullptr;
    QtDateEditFactory *dateEditFactory = nullptr;
    QtTimeEditFactory *timeEditFactory = nullptr;
    QtDateTimeEditFactory *dateTimeEditFactory = nullptr;
    QtKeySequenceEditorFactory *keySequenceEditorFactory = nullptr;
    QtCharEditorFactory *charEditorFactory = nullptr;
    QtCursorEditorFactory *cursorEditorFactory = nullptr;
    QtColorEditorFactory *colorEditorFactory = nullptr;
    QtFontEditorFactory *fontEditorFactory = nullptr;
    QtEnumEditorFactory *comboBoxFactory = nullptr;
    // Keyed by the variant property's type id. Types with no entry get no editor from
    // createEditor; their sub-properties are served through the sub-managers registered in
    // registerManagers.
    QMap<int, QtAbstractEditorFactoryBase *> typeToFactory;
    // Open editors, the manager whose editor-open flag they hold up and their row.
    struct OpenEditor
    {
        // Guarded pointer: it reads as null once the manager is deleted, so slotEditorDestroyed
        // and holdsEdit skip such entries instead of touching a dead object.
        QPointer<QtVariantPropertyManager> manager;
        // The variant property itself, not the wrapped one, because holdsEdit is asked about
        // variant properties and reads their value from the variant manager.
        const QtProperty *property = nullptr;
    };
    // Keyed by the editor widget. An entry is added only in createEditor and removed only when
    // that widget's destroyed signal arrives.
    QMap<QWidget *, OpenEditor> openEditors;
};

QtVariantEditorFactory::QtVariantEditorFactory(QObject *parent)
    : QtAbstractEditorFactory<QtVariantPropertyManager>(parent),
      d_ptr(new QtVariantEditorFactoryPrivate)
{
    // Each typed factory is parented to this object and deleted with it. The spin box, double spin
    // box, check box and combo box factories are also reused for many sub-managers in
    // registerManagers.
    QtVariantEditorFactoryPrivate *d = d_ptr;
    d->q_ptr = this;
    d->spinBoxFactory = new QtSpinBoxFactory(this);
    d->typeToFactory[QMetaType::Int] = d->spinBoxFactory;
    d->doubleSpinBoxFactory = new QtDoubleSpinBoxFactory(this);
    d->typeToFactory[QMetaType::Double] = d->doubleSpinBoxFactory;
    d->checkBoxFactory = new QtCheckBoxFactory(this);
    d->typeToFactory[QMetaType::Bool] = d->checkBoxFactory;
    d->lineEditFactory = new QtLineEditFactory(this);
    d->typeToFactory[QMetaType::QString] = d->lineEditFactory;
    d->dateEditFactory = new QtDateEditFactory(this);
    d->typeToFactory[QMetaType::QDate] = d->dateEditFactory;
    d->timeEditFactory = new QtTimeEditFactory(this);
    d->typeToFactory[QMetaType::QTime] = d->timeEditFactory;
    d->dateTimeEditFactory = new QtDateTimeEditFactory(this);
    d->typeToFactory[QMetaType::QDateTime] = d->dateTimeEditFactory;
    d->keySequenceEditorFactory = new QtKeySequenceEditorFactory(this);
    d->typeToFactory[QMetaType::QKeySequence] = d->keySequenceEditorFactory;
    d->charEditorFactory = new QtCharEditorFactory(this);
    d->typeToFactory[QMetaType::QChar] = d->charEditorFactory;
    d->cursorEditorFactory = new QtCursorEditorFactory(this);
    d->typeToFactory[QMetaType::QCursor] = d->cursorEditorFactory;
    d->colorEditorFactory = new QtColorEditorFactory(this);
    d->typeToFactory[QMetaType::QColor] = d->colorEditorFactory;
    d->fontEditorFactory = new QtFontEditorFactory(this);
    d->typeToFactory[QMetaType::QFont] = d->fontEditorFactory;
    d->comboBoxFactory = new QtEnumEditorFactory(this);
    // The enum type id is not a built-in metatype, so it comes from the variant manager's own
    // registration.
    d->typeToFactory[QtVariantPropertyManager::enumTypeId()] = d->comboBoxFactory;
}

QtVariantEditorFactory::~QtVariantEditorFactory()
{
    // Only the private block needs deleting here, because the typed factories it points to are
    // children of this object.
    delete d_ptr;
}

QWidget *QtVariantEditorFactory::createEditor(QtVariantPropertyManager *manager,
                                              QtProperty *property, QWidget *parent)
{
    // value() yields nullptr for a type missing from the table, and that leads to the early return
    // with no editor.
    QtAbstractEditorFactoryBase *factory =
        d_ptr->typeToFactory.value(manager->propertyType(property));
    if (!factory)
        return nullptr;
    // The typed factory is handed the property this variant property wraps, so the editor it
    // builds works on that typed property.
    QWidget *editor =
        factory->createEditor(QtVariantPropertyManager::wrappedProperty(property), parent);
    // Only a real editor counts as open; it holds the flag up until the last one closes,
    // so a refused request or a finished edit never keeps value refreshes away.
    if (editor) {
        manager->markEditorOpen();
        // Remembers which manager and variant property this widget belongs to, so its destruction
        // can lower the right flag and holdsEdit can find it.
        d_ptr->openEditors.insert(editor, {manager, property});
        // The destroyed signal is the only way an entry leaves openEditors, so closing an editor
        // by any means is noticed.
        connect(editor, SIGNAL(destroyed(QObject *)), this, SLOT(slotEditorDestroyed(QObject *)));
    }
    return editor;
}

void QtVariantEditorFactory::slotEditorDestroyed(QObject *object)
{
    // A linear scan by key. The destroyed signal passes a plain QObject, so each key is compared
    // after an upcast.
    for (auto it = d_ptr->openEditors.begin(); it != d_ptr->openEditors.end(); ++it) {
        if (static_cast<QObject *>(it.key()) != object)
            continue;
        // Copied before erase, because erase invalidates the iterator whose value holds the
        // manager.
        QPointer<QtVariantPropertyManager> manager = it.value().manager;
        d_ptr->openEditors.erase(it);
        // Emitted even when the manager is already gone, so listeners learn that a row may follow
        // its source again.
        emit editorClosed();
        if (!manager)
            return;
        // The flag is shared by every editor of a manager. For example, with two editors of one
        // manager open, closing the first finds the second and returns with the flag still raised.
        // Closing the second then reaches clearEditorOpen.
        for (const auto &other : qAsConst(d_ptr->openEditors)) {
            if (other.manager == manager)
                return;
        }
        manager->clearEditorOpen();
        return;
    }
}

bool QtVariantEditorFactory::holdsEdit(const QtProperty *property) const
{
    // Checks every live editor of the property and answers true at the first one that holds an
    // edit. It answers false when none is open or all show the stored value.
    for (auto it = d_ptr->openEditors.cbegin(); it != d_ptr->openEditors.cend(); ++it) {
        const QtVariantPropertyManager *manager = it.value().manager;
        if (it.value().property != property || !manager)
            continue;
        // The value an editor shows is its widget's user property (a check box inside a
        // wrapper answers for it); one that cannot tell is taken to hold an edit.
        QWidget *shown = it.key()->focusProxy() ? it.key()->focusProxy() : it.key();
        // A number editor holds an edit once its text is not what the program put there: a
        // typed number is not its value until the editor reads it, and a stored value it
        // shows rounded is no edit.
        const auto *number = qobject_cast<const QAbstractSpinBox *>(shown);
        // A spin box whose text was never remembered falls through to the user-property comparison
        // below, rather than being judged by its text.
        if (number && ShownText::remembers(number)) {
            if (ShownText::isEdited(number))
                return true;
            continue;
        }
        const QMetaProperty user = shown->metaObject()->userProperty();
        if (!user.isValid())
            return true;
        // The manager's value is converted to the widget's own type before comparing. A value that
        // cannot convert counts as an edit. For example, a check box reading true while the
        // manager holds false also counts.
        const QVariant held = user.read(shown);
        QVariant value = manager->value(property);
        if (!value.convert(held.userType()) || value != held)
            return true;
    }
    return false;
}

void QtVariantEditorFactory::connectPropertyManager(QtVariantPropertyManager *manager)
{
    // Shares one routine with disconnectPropertyManager, so removal undoes exactly the
    // registrations that adding made.
    registerManagers(manager, true);
}

void QtVariantEditorFactory::disconnectPropertyManager(QtVariantPropertyManager *manager)
{
    registerManagers(manager, false);
}

namespace {
// Adds or removes one typed manager on one typed factory, depending on add.
template <class Factory, class Manager> void serve(Factory *factory, Manager *manager, bool add)
{
    if (add)
        factory->addPropertyManager(manager);
    else
        factory->removePropertyManager(manager);
}

template <class Manager, class Factory> void serveAll(QObject *root, Factory *factory, bool add)
{
    // findChildren searches recursively, so managers nested at any depth under root are served.
    const QList<Manager *> managers = root->findChildren<Manager *>();
    for (Manager *manager : managers)
        serve(factory, manager, add);
}
} // namespace

// Plain typed managers are served directly by their factory. Composite managers (point, size,
// rect, locale, size policy, flag) serve only their sub-managers, so their parts are edited field
// by field. Color and font get both a whole-value editor and editors for their parts.
void QtVariantEditorFactory::registerManagers(QtVariantPropertyManager *manager, bool add)
{
    QtVariantEditorFactoryPrivate *d = d_ptr;
    serveAll<QtIntPropertyManager>(manager, d->spinBoxFactory, add);
    serveAll<QtDoublePropertyManager>(manager, d->doubleSpinBoxFactory, add);
    serveAll<QtBoolPropertyManager>(manager, d->checkBoxFactory, add);
    serveAll<QtStringPropertyManager>(manager, d->lineEditFactory, add);
    serveAll<QtDatePropertyManager>(manager, d->dateEditFactory, add);
    serveAll<QtTimePropertyManager>(manager, d->timeEditFactory, add);
    serveAll<QtDateTimePropertyManager>(manager, d->dateTimeEditFactory, add);
    serveAll<QtKeySequencePropertyManager>(manager, d->keySequenceEditorFactory, add);
    serveAll<QtCharPropertyManager>(manager, d->charEditorFactory, add);
    for (auto *m : manager->findChildren<QtLocalePropertyManager *>())
        serve(d->comboBoxFactory, m->subEnumPropertyManager(), add);
    for (auto *m : manager->findChildren<QtPointPropertyManager *>())
        serve(d->spinBoxFactory, m->subIntPropertyManager(), add);
    for (auto *m : manager->findChildren<QtPointFPropertyManager *>())
        serve(d->doubleSpinBoxFactory, m->subDoublePropertyManager(), add);
    for (auto *m : manager->findChildren<QtSizePropertyManager *>())
        serve(d->spinBoxFactory, m->subIntPropertyManager(), add);
    for (auto *m : manager->findChildren<QtSizeFPropertyManager *>())
        serve(d->doubleSpinBoxFactory, m->subDoublePropertyManager(), add);
    for (auto *m : manager->findChildren<QtRectPropertyManager *>())
        serve(d->spinBoxFactory, m->subIntPropertyManager(), add);
    for (auto *m : manager->findChildren<QtRectFPropertyManager *>())
        serve(d->doubleSpinBoxFactory, m->subDoublePropertyManager(), add);
    for (auto *m : manager->findChildren<QtColorPropertyManager *>()) {
        serve(d->colorEditorFactory, m, add);
        serve(d->spinBoxFactory, m->subIntPropertyManager(), add);
    }
    serveAll<QtEnumPropertyManager>(manager, d->comboBoxFactory, add);
    for (auto *m : manager->findChildren<QtSizePolicyPropertyManager *>()) {
        serve(d->spinBoxFactory, m->subIntPropertyManager(), add);
        serve(d->comboBoxFactory, m->subEnumPropertyManager(), add);
    }
    for (auto *m : manager->findChildren<QtFontPropertyManager *>()) {
        serve(d->fontEditorFactory, m, add);
        serve(d->spinBoxFactory, m->subIntPropertyManager(), add);
        serve(d->comboBoxFactory, m->subEnumPropertyManager(), add);
        serve(d->checkBoxFactory, m->subBoolPropertyManager(), add);
    }
    serveAll<QtCursorPropertyManager>(manager, d->cursorEditorFactory, add);
    for (auto *m : manager->findChildren<QtFlagPropertyManager *>())
        serve(d->checkBoxFactory, m->subBoolPropertyManager(), add);
}
