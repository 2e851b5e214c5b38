/*
 * Checks the stock editor factories through two tree browsers that share one set of property
 * managers. A Pane owns a browser plus one factory per editor kind. makePane binds each factory to
 * its manager and adds the same six properties, so both panes show the same properties. press
 * clicks a row's value cell and editor fetches the widget that click opened. The tests check which
 * edits reach the managers, how open editors follow changes made elsewhere, and when no editor
 * appears.
 */
#include "propertyeditor/ButtonFactory.h"
#include "propertyeditor/QtBoolEdit.h"
#include "propertyeditor/QtCheckBoxFactory.h"
#include "propertyeditor/QtDoubleSpinBoxFactory.h"
#include "propertyeditor/QtEnumEditorFactory.h"
#include "propertyeditor/QtLineEditFactory.h"
#include "propertyeditor/QtPropertyEditorView.h"
#include "propertyeditor/QtSpinBoxFactory.h"
#include "propertyeditor/QtTreePropertyBrowser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QPointer>
#include <QRegExpValidator>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

namespace {
// One tree browser with every factory of this kind bound to the shared managers.
struct Pane
{
    // Declared first so it is destroyed last, after the factories bound to it, since members are
    // destroyed in reverse order.
    QtTreePropertyBrowser browser;
    QtSpinBoxFactory spins;
    QtDoubleSpinBoxFactory doubles;
    QtLineEditFactory lines;
    QtCheckBoxFactory checks;
    QtEnumEditorFactory combos;
    ButtonFactory buttons;

    QtPropertyEditorView *view() const { return browser.findChild<QtPropertyEditorView *>(); }

    // Presses the value cell of the property's row, as a user does.
    void press(QtProperty *property)
    {
        QtPropertyEditorView *tree = view();
        const QList<QTreeWidgetItem *> rows =
            tree->findItems(property->propertyName(), Qt::MatchExactly | Qt::MatchRecursive);
        // Exactly one row must carry the name, or the click position would be ambiguous; on
        // failure QCOMPARE returns from press, so nothing is clicked.
        QCOMPARE(rows.size(), 1);
        QHeaderView *header = tree->header();
        // The middle of the value column (section 1), at the row's vertical centre.
        const QPoint point(header->sectionViewportPosition(1) + header->sectionSize(1) / 2,
                           tree->visualItemRect(rows.first()).center().y());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, point);
    }

    template <class Editor> Editor *editor() const
    {
        // Searches only the viewport's direct children, so the QCheckBox inside a QtBoolEdit is
        // not matched and tests search within that editor instead; null when no editor is open.
        return view()->viewport()->findChild<Editor *>(QString(), Qt::FindDirectChildrenOnly);
    }
};
} // namespace

class TestEditorFactories : public QObject
{
    Q_OBJECT

    QtIntPropertyManager *ints = nullptr;
    QtDoublePropertyManager *doubles = nullptr;
    QtStringPropertyManager *strings = nullptr;
    QtBoolPropertyManager *bools = nullptr;
    QtEnumPropertyManager *enums = nullptr;
    ButtonPropertyManager *buttons = nullptr;
    QtProperty *count = nullptr;
    QtProperty *ratio = nullptr;
    QtProperty *label = nullptr;
    QtProperty *flag = nullptr;
    QtProperty *mode = nullptr;
    QtProperty *action = nullptr;
    // Two panes over the same managers, used to check that an edit in one reaches the other.
    Pane *left = nullptr;
    Pane *right = nullptr;

    Pane *makePane()
    {
        auto *pane = new Pane;
        pane->browser.setFactoryForManager(ints, &pane->spins);
        pane->browser.setFactoryForManager(doubles, &pane->doubles);
        pane->browser.setFactoryForManager(strings, &pane->lines);
        pane->browser.setFactoryForManager(bools, &pane->checks);
        pane->browser.setFactoryForManager(enums, &pane->combos);
        pane->browser.setFactoryForManager(buttons, &pane->buttons);
        // The same six properties go into each pane, in this order.
        for (QtProperty *p : {count, ratio, label, flag, mode, action})
            pane->browser.addProperty(p);
        pane->browser.resize(400, 300);
        pane->browser.show();
        return pane;
    }

private slots:
    void initTestCase() { qRegisterMetaType<QtProperty *>("QtProperty*"); }

    void init()
    {
        ints = new QtIntPropertyManager;
        doubles = new QtDoublePropertyManager;
        strings = new QtStringPropertyManager;
        bools = new QtBoolPropertyManager;
        enums = new QtEnumPropertyManager;
        buttons = new ButtonPropertyManager;
        count = ints->addProperty("Count");
        // Range 0..100 with value 10 leaves room for the five Up presses in
        // spinBoxCommitsWhenEditingFinishes and for the later clamp to 5.
        ints->setRange(count, 0, 100);
        ints->setValue(count, 10);
        ints->setSuffix(count, " pcs");
        ratio = doubles->addProperty("Ratio");
        doubles->setDecimals(ratio, 3);
        doubles->setValue(ratio, 0.125);
        label = strings->addProperty("Label");
        flag = bools->addProperty("Flag");
        bools->setCaptions(flag, {"Off", "On"});
        mode = enums->addProperty("Mode");
        enums->setEnumNames(mode, {"Slow", "Fast", "Auto"});
        action = buttons->addProperty("Action");
        action->setButtonText("Go");
        left = makePane();
        right = makePane();
        QVERIFY(QTest::qWaitForWindowExposed(&left->browser));
        QVERIFY(QTest::qWaitForWindowExposed(&right->browser));
    }

    // The panes go first, so browsers and editors are gone while the managers still exist.
    void cleanup()
    {
        delete left;
        delete right;
        delete ints;
        delete doubles;
        delete strings;
        delete bools;
        delete enums;
        delete buttons;
    }

    void spinBoxCommitsWhenEditingFinishes()
    {
        QSignalSpy values(ints, &QtIntPropertyManager::valueChanged);
        left->press(count);
        auto *box = left->editor<QSpinBox>();
        QVERIFY(box);
        QCOMPARE(box->value(), 10);
        QCOMPARE(box->maximum(), 100);
        QCOMPARE(box->suffix(), QStringLiteral(" pcs"));
        // Each Up steps 10 by one, to 15; the spin box changes but the spy stays empty until
        // Return.
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(box->value(), 15);
        QCOMPARE(values.count(), 0);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(values.count(), 1);
        QCOMPARE(ints->value(count), 15);
    }

    void twoBrowsersMirrorWithoutEcho()
    {
        left->press(count);
        right->press(count);
        auto *mine = left->editor<QSpinBox>();
        auto *theirs = right->editor<QSpinBox>();
        QVERIFY(mine && theirs);
        QSignalSpy values(ints, &QtIntPropertyManager::valueChanged);
        // 42 is set directly and committed by Return; the other pane's editor mirrors it, and that
        // update is not written back, so there is one valueChanged.
        mine->setValue(42);
        QTest::keyClick(mine, Qt::Key_Return);
        QCOMPARE(theirs->value(), 42);
        QCOMPARE(values.count(), 1);
        QCOMPARE(ints->value(count), 42);
    }

    void rangeNarrowsAnOpenEditor()
    {
        left->press(count);
        auto *box = left->editor<QSpinBox>();
        QVERIFY(box);
        QSignalSpy values(ints, &QtIntPropertyManager::valueChanged);
        // Narrowing to 0..5 clamps the stored 10 to 5; the open editor takes both the new maximum
        // and the clamped value.
        ints->setRange(count, 0, 5);
        QCOMPARE(box->maximum(), 5);
        QCOMPARE(box->value(), 5);
        QCOMPARE(values.count(), 1); // the manager's own clamp, nothing echoed back
    }

    void readOnlyPropertiesGetNoEditor()
    {
        left->press(count);
        QPointer<QSpinBox> box = left->editor<QSpinBox>();
        QVERIFY(box);
        // An already open editor is kept but made read-only; it is deleted by hand so the next
        // press meets a closed editor.
        ints->setReadOnly(count, true);
        QVERIFY(box);
        QVERIFY(box->isReadOnly()); // an open editor stays, read-only
        delete box;

        right->press(count);
        // A read-only property opens no editor on press.
        QVERIFY(!right->editor<QSpinBox>());
        strings->setReadOnly(label, true);
        right->press(label);
        QVERIFY(!right->editor<QLineEdit>());
    }

    void doubleOpensWithItsDecimals()
    {
        left->press(ratio);
        auto *box = left->editor<QDoubleSpinBox>();
        QVERIFY(box);
        QCOMPARE(box->decimals(), 3);
        QCOMPARE(box->value(), 0.125);
        // Changing the decimals reaches the open editor.
        doubles->setDecimals(ratio, 1);
        QCOMPARE(box->decimals(), 1);
    }

    void lineEditValidatorFollowsThePattern()
    {
        left->press(label);
        auto *edit = left->editor<QLineEdit>();
        QVERIFY(edit);
        QPointer<const QValidator> first = edit->validator();
        QVERIFY(first); // the initial pattern is valid
        // A new pattern replaces the validator and deletes the old one, which the QPointer sees as
        // null.
        strings->setRegExp(label, QRegExp("[0-9]+"));
        QVERIFY(first.isNull());
        QPointer<const QValidator> digits = edit->validator();
        QVERIFY(digits);
        // An invalid pattern leaves no validator at all and deletes the previous one.
        strings->setRegExp(label, QRegExp("[unclosed"));
        QVERIFY(!edit->validator());
        QVERIFY(digits.isNull());

        // Without a validator any text, here abc, is accepted and committed by Return.
        edit->setText("abc");
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(strings->value(label), QStringLiteral("abc"));
    }

    void checkBoxWritesEachClick()
    {
        left->press(flag);
        auto *edit = left->editor<QtBoolEdit>();
        QVERIFY(edit);
        QSignalSpy values(bools, &QtBoolPropertyManager::valueChanged);
        // The check box lives inside the QtBoolEdit; its caption comes from the captions set in
        // init, Off for false and On for true.
        auto *box = edit->findChild<QCheckBox *>();
        QCOMPARE(box->text(), QStringLiteral("Off"));
        box->click();
        QCOMPARE(values.count(), 1);
        QVERIFY(bools->value(flag));
        QCOMPARE(box->text(), QStringLiteral("On"));
    }

    void comboRebuildsOnNewNamesWithoutWriting()
    {
        // Value 2 (Auto) is set before opening, so the combo opens on row 2.
        enums->setValue(mode, 2);
        left->press(mode);
        auto *combo = left->editor<QComboBox>();
        QVERIFY(combo);
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->currentIndex(), 2);
        QVERIFY(combo->itemIcon(0).isNull());

        QSignalSpy values(enums, &QtEnumPropertyManager::valueChanged);
        // Two new names reset the value to 0; the combo rebuilds to two rows on row 0, and only
        // the manager's reset is signalled.
        enums->setEnumNames(mode, {"A", "B"});
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->currentIndex(), 0);
        QCOMPARE(values.count(), 1); // only the manager's own reset

        // A row picked from the list is written; a key only moves the box.
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        QCOMPARE(enums->value(mode), 1);
        // Down on the last row stays put; Up then Return commits row 0.
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentIndex(), 1); // the last row already
        QTest::keyClick(combo, Qt::Key_Up);
        QTest::keyClick(combo, Qt::Key_Return);
        QCOMPARE(enums->value(mode), 0);

        // A step not confirmed yet outlives new names: it stays on its name, wherever that went.
        QTest::keyClick(combo, Qt::Key_Down);
        // The earlier Down moved to B, row 1, without a write; in the new list B sits at row 2,
        // the box stays on B, and Return then writes 2.
        enums->setEnumNames(mode, {"Z", "A", "B"});
        QCOMPARE(combo->currentText(), QStringLiteral("B"));
        QCOMPARE(enums->value(mode), 0);
        QTest::keyClick(combo, Qt::Key_Return);
        QCOMPARE(enums->value(mode), 2);
    }

    void buttonReportsEachPressAndOpensNothing()
    {
        QList<QtProperty *> clicked;
        // Records each reported press with its property.
        connect(buttons, &ButtonPropertyManager::buttonIsClicked,
                [&clicked](QtProperty *p) { clicked << p; });
        left->press(action);
        left->press(action);
        QCOMPARE(clicked, (QList<QtProperty *>{action, action}));
        // A press on a disabled property is not reported.
        action->setEnabled(false);
        left->press(action);
        QCOMPARE(clicked.size(), 2);
    }

    void unservedManagerGetsNoEditor()
    {
        QtIntPropertyManager stranger;
        QtProperty *p = stranger.addProperty("Stranger");
        QtSpinBoxFactory factory;
        // The factory was never bound to the stranger's manager, so createEditor, called through
        // the base class, returns null.
        QVERIFY(!static_cast<QtAbstractEditorFactoryBase &>(factory).createEditor(p, nullptr));
    }

    void closingOneOfTwoEditorsKeepsTheOther()
    {
        left->press(count);
        right->press(count);
        // Deleting the left editor must not disconnect the right one, which still follows a later
        // setValue.
        delete left->editor<QSpinBox>();
        ints->setValue(count, 33);
        QCOMPARE(right->editor<QSpinBox>()->value(), 33);
    }
};

QTEST_MAIN(TestEditorFactories)
#include "test_editor_factories.moc"
