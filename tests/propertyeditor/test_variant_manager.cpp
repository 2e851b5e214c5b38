/*
 * Checks the variant property manager, which hands out QtVariantProperty wrappers for properties
 * kept by typed inner managers, and its binding to the variant editor factory inside a tree
 * browser. VariantLog turns valueChanged and attributeChanged into text lines, so tests can
 * compare the exact order and number of signals. The tests cover attribute names and defaults per
 * type, coercion of values and attributes, and the wrappers built for compound and flag types.
 * They also cover the group, enum and flag type ids, the deletion of wrapped properties, the
 * editor-open flag, Escape against Return in open editors, and how the factory attaches to every
 * inner integer manager.
 */
#include "propertyeditor/QtIntPropertyManager.h"
#include "propertyeditor/QtPropertyEditorView.h"
#include "propertyeditor/QtSpinBoxFactory.h"
#include "propertyeditor/QtTreePropertyBrowser.h"
#include "propertyeditor/QtVariantEditorFactory.h"
#include "propertyeditor/QtVariantPropertyManager.h"

#include <QAbstractSpinBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

namespace {
// Records the variant manager's two signals as text.
struct VariantLog
{
    // One line per signal, in the order received; tests clear it between steps.
    QStringList lines;
    explicit VariantLog(QtVariantPropertyManager *manager)
    {
        QObject::connect(
            manager, &QtVariantPropertyManager::valueChanged,
            [this](QtProperty *p, const QVariant &v) {
                lines << QStringLiteral("value %1 %2").arg(p->propertyName(), v.toString());
            });
        QObject::connect(manager, &QtVariantPropertyManager::attributeChanged,
                         [this](QtProperty *p, const QString &a, const QVariant &v) {
                             // A non-empty string list is joined with commas, as in Off,On; any
                             // other value goes through toString.
                             lines << QStringLiteral("attr %1 %2 %3")
                                          .arg(p->propertyName(), a,
                                               v.toStringList().isEmpty()
                                                   ? v.toString()
                                                   : v.toStringList().join(','));
                         });
    }
};
} // namespace

class TestVariantManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { qRegisterMetaType<QtProperty *>("QtProperty*"); }

    void integerAttributesByName()
    {
        QtVariantPropertyManager manager;
        QtVariantProperty *n = manager.addProperty(QMetaType::Int, "n");
        QVERIFY(n);
        QCOMPARE(n->value(), QVariant(0));
        // QCOMPARE checks this exact list, so an added, removed or reordered Int attribute name
        // fails the test.
        QCOMPARE(manager.attributes(QMetaType::Int),
                 (QStringList{"maximum", "minimum", "readOnly", "singleStep", "suffix"}));
        QCOMPARE(manager.attributeValue(n, "minimum"), QVariant(-2147483647));
        QCOMPARE(manager.attributeValue(n, "singleStep"), QVariant(1));
        QVERIFY(!manager.attributeValue(n, "captions").isValid());
        QVERIFY(!manager.attributeValue(n, "Minimum").isValid()); // names match exactly
        // A type with no inner manager gives null, and so does the untyped base addProperty, since
        // a variant property needs a type.
        QVERIFY(!manager.addProperty(QMetaType::QByteArray, "x"));
        QVERIFY(!static_cast<QtAbstractPropertyManager &>(manager).addProperty("plain"));

        VariantLog log(&manager);
        // Raising the minimum to 10 emits minimum first, then maximum with its unchanged bound,
        // then the value pushed from 0 up to 10.
        n->setAttribute("minimum", 10);
        QCOMPARE(log.lines,
                 (QStringList{"attr n minimum 10", "attr n maximum 2147483647", "value n 10"}));
        log.lines.clear();
        // 5 is below the minimum of 10 and is clamped back to 10, the value already held, so
        // nothing is emitted.
        n->setValue(5);
        QVERIFY(log.lines.isEmpty());
        n->setAttribute("maximum", 20.0); // a double is taken as an int
        QCOMPARE(manager.attributeValue(n, "maximum"), QVariant(20));
        // A string is converted to an int; 12 fits the range 10 to 20 and is kept.
        n->setValue(QStringLiteral("12"));
        QCOMPARE(n->value(), QVariant(12));
        log.lines.clear();
        // An invalid value and an attribute that Int does not have are both ignored without any
        // signal.
        n->setValue(QVariant());
        n->setAttribute("captions", QStringList{"a", "b"});
        QVERIFY(log.lines.isEmpty());
    }

    void readOnlyIsForwardedForTextOnly()
    {
        QtVariantPropertyManager manager;
        QtVariantProperty *n = manager.addProperty(QMetaType::Int, "n");
        QtVariantProperty *s = manager.addProperty(QMetaType::QString, "s");
        VariantLog log(&manager);
        // readOnly set on an Int is stored and can be read back but is not signalled, while the
        // same attribute on a String is reported.
        n->setAttribute("readOnly", true);
        QVERIFY(log.lines.isEmpty());
        QCOMPARE(manager.attributeValue(n, "readOnly"), QVariant(true));
        s->setAttribute("readOnly", true);
        QCOMPARE(log.lines, QStringList{"attr s readOnly true"});
    }

    void valueTextWithSuffixAndCaptions()
    {
        QtVariantPropertyManager manager;
        QtVariantProperty *d = manager.addProperty(QMetaType::Double, "d");
        QSignalSpy changed(&manager, &QtAbstractPropertyManager::propertyChanged);
        VariantLog log(&manager);
        d->setAttribute("suffix", " V");
        // The suffix begins with a space, hence the double space in the log. It emits
        // attributeChanged but no propertyChanged.
        QCOMPARE(log.lines, QStringList{"attr d suffix  V"});
        QCOMPARE(changed.count(), 0);
        d->setValue(1.5);
        QVERIFY(d->valueText().endsWith(" V"));

        QtVariantProperty *b = manager.addProperty(QMetaType::Bool, "b");
        QCOMPARE(manager.attributes(QMetaType::Bool), (QStringList{"captions", "textVisible"}));
        log.lines.clear();
        b->setAttribute("captions", QStringList{"Off", "On"});
        QCOMPARE(log.lines, QStringList{"attr b captions Off,On"});
        QCOMPARE(b->valueText(), QStringLiteral("Off"));
        b->setValue(true);
        QCOMPARE(b->valueText(), QStringLiteral("On"));
        b->setAttribute("captions", QStringList{"Off"});
        // A captions list with fewer than two entries is not used, and the text falls back to the
        // default True.
        QCOMPARE(b->valueText(), QStringLiteral("True")); // short list: the default text
    }

    void compoundValuesAreWrapped()
    {
        QtVariantPropertyManager manager;
        QtVariantProperty *point = manager.addProperty(QMetaType::QPoint, "pt");
        // A QPoint property gets two sub-properties, each wrapped as an Int variant property, with
        // X first.
        const QList<QtProperty *> subs = point->subProperties();
        QCOMPARE(subs.size(), 2);
        auto *x = manager.variantProperty(subs.at(0));
        QVERIFY(x);
        QCOMPARE(manager.propertyType(x), int(QMetaType::Int));
        QCOMPARE(x->propertyName(), QStringLiteral("X"));
        VariantLog log(&manager);
        x->setValue(7);
        // Changing X logs the parent point's new value first and X's own value second.
        QCOMPARE(log.lines.size(), 2);
        QCOMPARE(log.lines.at(0), QStringLiteral("value pt ") + QVariant(QPoint(7, 0)).toString());
        QCOMPARE(log.lines.at(1), QStringLiteral("value X 7"));
        QCOMPARE(point->value().toPoint(), QPoint(7, 0));
    }

    void flagWrappersFollowTheNames()
    {
        QtVariantPropertyManager manager;
        QtVariantProperty *flags =
            manager.addProperty(QtVariantPropertyManager::flagTypeId(), "flags");
        // Each flag name becomes one Bool sub-property, in the order of the names.
        flags->setAttribute("flagNames", QStringList{"a", "b", "c"});
        QCOMPARE(flags->subProperties().size(), 3);
        QCOMPARE(manager.propertyType(flags->subProperties().at(0)), int(QMetaType::Bool));
        flags->setAttribute("flagNames", QStringList{"x"});
        QCOMPARE(flags->subProperties().size(), 1);
        QCOMPARE(flags->subProperties().at(0)->propertyName(), QStringLiteral("x"));
        // After replacing three names with one, the manager holds only flags and x, so the three
        // older wrappers were deleted.
        QCOMPARE(manager.properties().size(), 2); // the old wrappers are gone
    }

    void groupsAndTypeIds()
    {
        QtVariantPropertyManager manager;
        QtVariantProperty *g = manager.addProperty(QtVariantPropertyManager::groupTypeId(), "g");
        // A group carries no value, and setValue on it is ignored rather than stored.
        QVERIFY(!g->hasValue());
        QVERIFY(!g->value().isValid());
        QVERIFY(manager.attributes(QtVariantPropertyManager::groupTypeId()).isEmpty());
        g->setValue(3);
        QVERIFY(!g->value().isValid());
        const QSet<int> ids{QtVariantPropertyManager::enumTypeId(),
                            QtVariantPropertyManager::flagTypeId(),
                            QtVariantPropertyManager::groupTypeId()};
        // The three custom ids must be distinct and lie in the user range. The enum id is
        // registered under the name QtEnumPropertyType.
        QCOMPARE(ids.size(), 3);
        for (int id : ids)
            QVERIFY(id >= QMetaType::User);
        QCOMPARE(QMetaType::type("QtEnumPropertyType"), QtVariantPropertyManager::enumTypeId());
    }

    void deletingAPropertyDeletesWhatItWraps()
    {
        QtVariantPropertyManager manager;
        QtVariantProperty *rect = manager.addProperty(QMetaType::QRect, "r");
        // wrappedProperty returns the inner property that the variant wrapper stands for; its own
        // manager is the typed one.
        QtProperty *wrapped = QtVariantPropertyManager::wrappedProperty(rect);
        QVERIFY(wrapped);
        QtAbstractPropertyManager *typed = wrapped->propertyManager();
        QCOMPARE(typed->properties().size(), 1);
        // The rect wrapper plus the wrappers of its sub-properties make five variant properties,
        // all backed by one typed property.
        QCOMPARE(manager.properties().size(), 5);
        // Deleting the outer wrapper removes the typed property and every wrapper, sub-properties
        // included.
        delete rect;
        QVERIFY(typed->properties().isEmpty());
        QVERIFY(manager.properties().isEmpty());
    }

    void enumerationAttributes()
    {
        QtVariantPropertyManager manager;
        QtVariantProperty *e = manager.addProperty(QtVariantPropertyManager::enumTypeId(), "e");
        e->setAttribute("enumNames", QStringList{"a", "b"});
        // An enum value is an index, so 1 shows the second name, b.
        e->setValue(1);
        QCOMPARE(e->valueText(), QStringLiteral("b"));
        QtIconMap icons;
        icons[1] = QIcon();
        // The icon map is stored under its own registered type id, not as a generic variant.
        e->setAttribute("enumIcons", QVariant::fromValue(icons));
        QCOMPARE(manager.attributeValue(e, "enumIcons").userType(),
                 QtVariantPropertyManager::iconMapTypeId());
    }

    void editorOpenFlagFollowsRealEditors()
    {
        QtVariantPropertyManager manager;
        QtVariantEditorFactory factory;
        QtTreePropertyBrowser browser;
        browser.setFactoryForManager(&manager, &factory);
        QtVariantProperty *n = manager.addProperty(QMetaType::Int, "n");
        n->setAttribute("minimum", 0);
        n->setAttribute("maximum", 100);
        n->setAttribute("suffix", " s");
        QtVariantProperty *locked = manager.addProperty(QMetaType::QString, "locked");
        locked->setAttribute("readOnly", true);
        QtVariantProperty *point = manager.addProperty(QMetaType::QPoint, "pt");
        browser.addProperty(n);
        browser.addProperty(locked);
        browser.addProperty(point);
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        auto *view = browser.findChild<QtPropertyEditorView *>();
        // Clicks 10 pixels into the value column at the centre of the named row, the same way a
        // user opens an editor.
        auto press = [view](const QString &name) {
            QTreeWidgetItem *row =
                view->findItems(name, Qt::MatchExactly | Qt::MatchRecursive).value(0);
            QVERIFY(row);
            const QPoint at(view->header()->sectionViewportPosition(1) + 10,
                            view->visualItemRect(row).center().y());
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        };

        press("locked"); // read-only: no editor, no flag
        QVERIFY(!view->viewport()->findChild<QLineEdit *>());
        QVERIFY(!manager.isEditorOpen());
        press("pt"); // no editor of its own
        QVERIFY(!manager.isEditorOpen());

        press("n");
        QPointer<QSpinBox> box = view->viewport()->findChild<QSpinBox *>();
        QVERIFY(box);
        QCOMPARE(box->maximum(), 100);
        QCOMPARE(box->suffix(), QStringLiteral(" s"));
        // The flag is raised only while a real editor exists, as the read-only and point rows
        // above show.
        QVERIFY(manager.isEditorOpen());
        QSignalSpy values(&manager, &QtVariantPropertyManager::valueChanged);
        box->setValue(42);
        // Return confirms the 42 set in the box, and exactly one valueChanged follows.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(values.count(), 1);
        QCOMPARE(n->value(), QVariant(42));
        // The closed editor is deleted later, so the test waits for the guarded pointer to clear.
        QTRY_VERIFY(box.isNull());
        QVERIFY(!manager.isEditorOpen()); // the edit ended: refreshes may go on

        press("n"); // an edit cancelled without a change drops the flag as well
        box = view->viewport()->findChild<QSpinBox *>();
        QVERIFY(box);
        QVERIFY(manager.isEditorOpen());
        // Escape closes the editor with no commit, so the count stays at 1.
        QTest::keyClick(box, Qt::Key_Escape);
        QTRY_VERIFY(box.isNull());
        QVERIFY(!manager.isEditorOpen());
        QCOMPARE(values.count(), 1);

        press("X"); // a sub-property of the point gets a spin box of its own
        QVERIFY(view->viewport()->findChild<QSpinBox *>());
    }

    // Typed into and left with Escape, every value editor gives the row nothing: the focus
    // it loses on closing must not confirm what it held. Return still confirms.
    // Escape then Return at once, before the closed editor is deleted: Return opens the row
    // anew, as it does a moment later.
    void returnRightAfterEscapeOpensTheRowAgain_data()
    {
        // One row per kind of value editor: a check box, a line edit and a spin box.
        QTest::addColumn<int>("type");
        QTest::newRow("check box") << int(QMetaType::Bool);
        QTest::newRow("line edit") << int(QMetaType::QString);
        QTest::newRow("spin box") << int(QMetaType::Int);
    }

    void returnRightAfterEscapeOpensTheRowAgain()
    {
        QFETCH(int, type);
        QtVariantPropertyManager manager;
        QtVariantEditorFactory factory;
        QtTreePropertyBrowser browser;
        browser.setFactoryForManager(&manager, &factory);
        browser.addProperty(manager.addProperty(type, "row"));
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        auto *view = browser.findChild<QtPropertyEditorView *>();
        // Making column 1 of the only row current lets Return on the view open that row's editor.
        view->setCurrentItem(view->topLevelItem(0), 1);
        view->setFocus();
        // Returns a visible editor on the viewport other than the one given, so the new editor can
        // be told apart from the closed one still waiting for deletion.
        const auto openEditor = [view](QWidget *besides) -> QWidget * {
            for (QWidget *editor :
                 view->viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
                if (editor != besides && editor->isVisible())
                    return editor;
            return nullptr;
        };
        QTest::keyClick(view, Qt::Key_Return);
        QPointer<QWidget> first = openEditor(nullptr);
        QVERIFY(first);
        // Keys go to the focus proxy when there is one, since that is the widget that handles
        // them.
        QWidget *inside = first->focusProxy() ? first->focusProxy() : first.data();
        QTest::keyClick(inside, Qt::Key_Escape);
        QVERIFY(first); // closed, deleted only later
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Return);
        // Return reopens the row while the old editor still exists, so the new editor must be
        // found beside it.
        QVERIFY(openEditor(first));
        QTRY_VERIFY(first.isNull());
        QVERIFY(openEditor(nullptr));
    }

    void escapeAbandonsTheTypedValue_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QVariant>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("confirmed");
        QTest::newRow("spin box") << int(QMetaType::Int) << QVariant(40) << "55" << QVariant(55);
        QTest::newRow("real number")
            << int(QMetaType::Double) << QVariant(4.5) << "7" << QVariant(7.0);
        QTest::newRow("line edit")
            << int(QMetaType::QString) << QVariant("Hall") << "Porch" << QVariant("Porch");
    }
    void escapeAbandonsTheTypedValue()
    {
        QFETCH(int, type);
        QFETCH(QVariant, shown);
        QFETCH(QString, typed);
        QFETCH(QVariant, confirmed);
        QtVariantPropertyManager manager;
        QtVariantEditorFactory factory;
        QtTreePropertyBrowser browser;
        browser.setFactoryForManager(&manager, &factory);
        QtVariantProperty *row = manager.addProperty(type, "row");
        // Only the numeric types get a range; 0 to 100 holds every shown and confirmed number.
        if (type != QMetaType::QString) {
            row->setAttribute("minimum", 0);
            row->setAttribute("maximum", 100);
        }
        row->setValue(shown);
        browser.addProperty(row);
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        auto *view = browser.findChild<QtPropertyEditorView *>();
        QSignalSpy values(&manager, &QtVariantPropertyManager::valueChanged);
        const auto typeAndLeave = [&](Qt::Key key) {
            QTreeWidgetItem *item = view->topLevelItem(0);
            view->setCurrentItem(item);
            // editItem opens the editor, and processing events lets it appear on the viewport
            // before it is searched for.
            view->editItem(item, 1);
            QCoreApplication::processEvents();
            // Numeric editors are found as spin boxes, and the line edit is the fallback for text.
            QPointer<QWidget> editor = view->viewport()->findChild<QAbstractSpinBox *>();
            if (!editor)
                editor = view->viewport()->findChild<QLineEdit *>();
            QVERIFY(editor);
            QWidget *typing = editor->focusProxy() ? editor->focusProxy() : editor.data();
            typing->setFocus();
            // Ctrl+A selects the current text, so the typed characters replace it instead of being
            // appended.
            QTest::keyClick(typing, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(typing, typed);
            QTest::keyClick(typing, key);
            QTRY_VERIFY(editor.isNull());
        };
        typeAndLeave(Qt::Key_Escape);
        // After Escape the shown value is unchanged and no signal was sent, even though the editor
        // lost focus as it closed.
        QCOMPARE(row->value(), shown);
        QCOMPARE(values.count(), 0);
        typeAndLeave(Qt::Key_Return);
        // Return commits the typed text converted to the row's type, with exactly one signal.
        QCOMPARE(row->value(), confirmed);
        QCOMPARE(values.count(), 1);
    }

    void bindingServesEveryTypedManagerOnce()
    {
        QtVariantPropertyManager manager;
        // The factory is created on the heap without a parent and deleted last, so it outlives the
        // browser's binding.
        auto *factory = new QtVariantEditorFactory;
        auto *spins = factory->findChild<QtSpinBoxFactory *>();
        QVERIFY(spins);
        {
            QtTreePropertyBrowser browser;
            browser.setFactoryForManager(&manager, factory);
            const QList<QtIntPropertyManager *> ints =
                manager.findChildren<QtIntPropertyManager *>();
            // Binding the variant manager attaches the inner spin box factory to each inner
            // integer manager exactly once, and the test requires at least seven of them.
            QCOMPARE(spins->propertyManagers().size(), ints.size());
            QVERIFY(ints.size() >= 7);
        }
        // Once the browser is destroyed, the inner factory no longer holds any managers.
        QVERIFY(spins->propertyManagers().isEmpty());
        delete factory;
    }
};

QTEST_MAIN(TestVariantManager)
#include "test_variant_manager.moc"
