/*
 * Builds, before each test, a tree property browser holding one Settings group with a bounded
 * integer carrying a suffix, a captioned boolean, a constrained option list and a button, and
 * checks how clicks and keys in the value column reach the managers. init binds each manager to a
 * factory, fills the group, and records every committed value or button click as text in commits.
 * cleanup deletes the managers and then the browser. press clicks a row's value cell and returns
 * the editor then lying on the viewport. closeEditors removes those editors so the next press sees
 * only its own, and each test compares commits to make sure each change arrives exactly once.
 */
#include "propertyeditor/ButtonFactory.h"
#include "propertyeditor/ConstrainedEnumEditorFactory.h"
#include "propertyeditor/QtBoolEdit.h"
#include "propertyeditor/QtGroupPropertyManager.h"
#include "propertyeditor/QtPropertyEditorView.h"
#include "propertyeditor/QtTreePropertyBrowser.h"
#include "propertyeditor/QtVariantEditorFactory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QSpinBox>
#include <QTest>

// The shape of a radio device's parameter view: a group holding an integer with a suffix,
// a boolean with captions, a constrained option list and an action button.
class TestParameterViewFixture : public QObject
{
    Q_OBJECT

    QtTreePropertyBrowser *browser = nullptr;
    QtVariantPropertyManager *variants = nullptr;
    QtVariantEditorFactory *variantFactory = nullptr;
    QtGroupPropertyManager *groups = nullptr;
    ConstrainedEnumPropertyManager *options = nullptr;
    ConstrainedEnumEditorFactory *optionFactory = nullptr;
    ButtonPropertyManager *buttons = nullptr;
    ButtonFactory *buttonFactory = nullptr;
    QtProperty *group = nullptr;
    QtVariantProperty *period = nullptr;
    QtVariantProperty *led = nullptr;
    QtProperty *power = nullptr;
    QtProperty *test = nullptr;
    QStringList commits;

    // Takes the first row whose name matches exactly at any depth and clicks 10 pixels into column
    // 1 at the row's vertical centre. It returns the first direct child of the viewport, or null
    // when no row matches or no editor opened. Because it takes the first child, an earlier editor
    // must be closed before the next press.
    QWidget *press(QtProperty *property)
    {
        auto *view = browser->findChild<QtPropertyEditorView *>();
        QTreeWidgetItem *row =
            view->findItems(property->propertyName(), Qt::MatchExactly | Qt::MatchRecursive)
                .value(0);
        if (!row)
            return nullptr;
        const QPoint at(view->header()->sectionViewportPosition(1) + 10,
                        view->visualItemRect(row).center().y());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        return view->viewport()->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    }

    void closeEditors()
    {
        // Open editors sit directly on the viewport, so deleting its direct children removes them
        // and stops a stale editor from being returned by the next press.
        auto *view = browser->findChild<QtPropertyEditorView *>();
        const QList<QWidget *> open =
            view->viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        qDeleteAll(open);
    }

private slots:
    void init()
    {
        browser = new QtTreePropertyBrowser;
        browser->setHeaderVisible(false);
        browser->setRootIsDecorated(false);
        browser->setPropertiesWithoutValueMarked(true);
        browser->resize(420, 300);
        variants = new QtVariantPropertyManager;
        // The factories are children of the browser, but the managers have no parent, which is why
        // cleanup deletes the managers itself.
        variantFactory = new QtVariantEditorFactory(browser);
        groups = new QtGroupPropertyManager;
        options = new ConstrainedEnumPropertyManager;
        optionFactory = new ConstrainedEnumEditorFactory(browser);
        buttons = new ButtonPropertyManager;
        buttonFactory = new ButtonFactory(browser);
        // A row gets an editor only when its manager is bound to a factory; the group manager is
        // left unbound, so pressing the group row opens nothing.
        browser->setFactoryForManager(variants, variantFactory);
        browser->setFactoryForManager(options, optionFactory);
        browser->setFactoryForManager(buttons, buttonFactory);

        group = groups->addProperty("Settings");
        period = variants->addProperty(QMetaType::Int, "Period");
        period->setAttribute("minimum", 1);
        period->setAttribute("maximum", 3600);
        period->setAttribute("suffix", " s");
        period->setValue(60);
        led = variants->addProperty(QMetaType::Bool, "Indicator");
        led->setAttribute("captions", QStringList{"Off", "On"});
        power = options->addProperty("Power");
        // Values 1, 5 and 10 pair by position with Low, Medium and High. setValue(power, 1) below
        // selects index 1, so the combo opens on Medium.
        options->setEnumValues(power, {1, 5, 10});
        options->setEnumNames(power, {"Low", "Medium", "High"});
        options->setValue(power, 1);
        test = buttons->addProperty("Test");
        test->setButtonText("Run");
        // Each element is cast to QtProperty* so that the initializer list has a single element
        // type.
        for (QtProperty *p :
             {static_cast<QtProperty *>(period), static_cast<QtProperty *>(led), power, test})
            group->addSubProperty(p);
        browser->addProperty(group);

        // The connections are made after every initial value is set, so none of the setup reaches
        // commits.
        commits.clear();
        connect(variants, &QtVariantPropertyManager::valueChanged,
                [this](QtProperty *p, const QVariant &v) {
                    commits << p->propertyName() + "=" + v.toString();
                });
        // This signal carries an index, which is mapped back to its stored value: choosing index 2
        // records Power=10.
        connect(options, &QtEnumPropertyManager::valueChanged, [this](QtProperty *p, int index) {
            commits << p->propertyName() + "=" +
                           QString::number(options->enumValues(p).value(index));
        });
        connect(buttons, &ButtonPropertyManager::buttonIsClicked,
                [this](QtProperty *p) { commits << p->propertyName() + " clicked"; });
        browser->show();
        QVERIFY(QTest::qWaitForWindowExposed(browser));
    }

    void cleanup()
    {
        // The view owns its managers and deletes them while the browser still exists.
        delete variants;
        delete groups;
        delete options;
        delete buttons;
        delete browser;
    }

    void eachRowGetsItsEditor()
    {
        // The group row has no bound factory, so no editor appears.
        QVERIFY(!press(group));
        QVERIFY(qobject_cast<QSpinBox *>(press(period)));
        closeEditors();
        QVERIFY(qobject_cast<QtBoolEdit *>(press(led)));
        closeEditors();
        QVERIFY(qobject_cast<QComboBox *>(press(power)));
        closeEditors();
        // The button row leaves no editor on the viewport, yet the click alone emits
        // buttonIsClicked, so that is the only commit.
        QVERIFY(!press(test));
        QCOMPARE(commits, QStringList{"Test clicked"});
    }

    void eachCommitArrivesOnce()
    {
        auto *box = qobject_cast<QSpinBox *>(press(period));
        QVERIFY(box);
        QCOMPARE(box->suffix(), QStringLiteral(" s"));
        // The arrow keys change only the spin box. Nothing is committed until Return, which then
        // delivers 60 + 1 + 1 = 62 exactly once.
        QTest::keyClick(box, Qt::Key_Up);
        QTest::keyClick(box, Qt::Key_Up);
        QVERIFY(commits.isEmpty());
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(commits, QStringList{"Period=62"});
        // The editor-open flag may drop only after the editor closes, so the check is retried.
        QTRY_VERIFY(!variants->isEditorOpen());

        commits.clear();
        auto *check = qobject_cast<QtBoolEdit *>(press(led));
        QVERIFY(check);
        QCOMPARE(check->findChild<QCheckBox *>()->text(), QStringLiteral("Off"));
        // A click on the check box commits at once, with no Return, and the row then shows the
        // second caption.
        check->findChild<QCheckBox *>()->click();
        QCOMPARE(commits, QStringList{"Indicator=true"});
        QCOMPARE(led->valueText(), QStringLiteral("On"));
        closeEditors();

        commits.clear();
        auto *combo = qobject_cast<QComboBox *>(press(power));
        QVERIFY(combo);
        QCOMPARE(combo->currentText(), QStringLiteral("Medium"));
        combo->setCurrentIndex(2);
        emit combo->activated(2); // picked from the open list
        QCOMPARE(commits, QStringList{"Power=10"});

        commits.clear();
        // The button row returns no editor, so its result is ignored and only the recorded click
        // matters.
        press(test);
        QCOMPARE(commits, QStringList{"Test clicked"});
    }

    void outsideChangesReachTheRows()
    {
        auto *view = browser->findChild<QtPropertyEditorView *>();
        // These values are set in code, not through an editor, yet the row texts must still
        // follow. Index 0 shows Low.
        period->setValue(120);
        options->setValue(power, 0);
        QTreeWidgetItem *periodRow = view->findItems("Period", Qt::MatchRecursive).value(0);
        QTreeWidgetItem *powerRow = view->findItems("Power", Qt::MatchRecursive).value(0);
        QCOMPARE(periodRow->text(1), period->valueText());
        QVERIFY(periodRow->text(1).endsWith(" s"));
        QCOMPARE(powerRow->text(1), QStringLiteral("Low"));
    }
};

QTEST_MAIN(TestParameterViewFixture)
#include "test_parameter_view_fixture.moc"
