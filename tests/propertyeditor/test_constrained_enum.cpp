/*
 * Drives a constrained enum editor through a live tree browser and checks which user actions write
 * the property's index back to its manager. Each test gets a fresh manager, factory and browser
 * from init, with one property named Mode in the first row. configure sets its device values,
 * names and index, and openEditor clicks the value cell to get the combo box. The box lists the
 * names that have a device value, each carrying its index as item data. The tests then compare the
 * box's row, the manager's value and a spy on valueChanged after keys, wheel, popup, focus and
 * outside changes.
 */
#include "propertyeditor/ConstrainedEnumEditorFactory.h"
#include "propertyeditor/QtPropertyEditorView.h"
#include "propertyeditor/QtTreePropertyBrowser.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

class TestConstrainedEnum : public QObject
{
    Q_OBJECT

    ConstrainedEnumPropertyManager *manager = nullptr;
    ConstrainedEnumEditorFactory *factory = nullptr;
    QtTreePropertyBrowser *browser = nullptr;
    // The only property in the browser, so it is always top-level row 0, the row openEditor
    // clicks.
    QtProperty *mode = nullptr;

    // Sets a property up in the order its owner uses: values, names, then the index.
    void configure(const QVector<int> &values, const QStringList &names, int index)
    {
        manager->setEnumValues(mode, values);
        manager->setEnumNames(mode, names);
        // Set last because new names reset the value to 0 (newNamesRefillTheOpenBox sees that
        // reset), so an index set before them would be lost.
        manager->setValue(mode, index);
    }

    // Returns the first combo box under the viewport after the click, or null when no editor
    // opened.
    QComboBox *openEditor()
    {
        auto *view = browser->findChild<QtPropertyEditorView *>();
        QTreeWidgetItem *row = view->topLevelItem(0);
        // Ten pixels into the value column (section 1), at the vertical centre of the first row.
        const QPoint at(view->header()->sectionViewportPosition(1) + 10,
                        view->visualItemRect(row).center().y());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        return view->viewport()->findChild<QComboBox *>();
    }

    // Renders each row as name=data, e.g. Off=0, so one comparison checks both the shown text and
    // the index the row would commit.
    static QStringList itemsOf(QComboBox *box)
    {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << QStringLiteral("%1=%2").arg(box->itemText(i)).arg(box->itemData(i).toInt());
        return items;
    }

private slots:
    // Registered so QSignalSpy can store the QtProperty pointer argument of valueChanged.
    void initTestCase() { qRegisterMetaType<QtProperty *>("QtProperty*"); }

    // Waits for exposure so the click in openEditor reaches a mapped view with laid-out rows.
    void init()
    {
        manager = new ConstrainedEnumPropertyManager;
        factory = new ConstrainedEnumEditorFactory;
        browser = new QtTreePropertyBrowser;
        browser->setFactoryForManager(manager, factory);
        mode = manager->addProperty("Mode");
        browser->addProperty(mode);
        browser->show();
        QVERIFY(QTest::qWaitForWindowExposed(browser));
    }

    // Deletes the browser before the factory and manager bound to it;
    // destroyingTheFactoryClosesItsBoxes sets factory to null, so the delete here does nothing in
    // that test.
    void cleanup()
    {
        delete browser;
        delete factory;
        delete manager;
    }

    void offersTheNamesAndCommitsTheIndex()
    {
        // Values {0,10,20} with index 1: rows carry the index as data, not the device value, and
        // the device value at that index (20 for index 2) stays in the manager's list.
        configure({0, 10, 20}, {"Off", "Low", "High"}, 1);
        QComboBox *box = openEditor();
        QVERIFY(box);
        QCOMPARE(itemsOf(box), (QStringList{"Off=0", "Low=1", "High=2"}));
        QCOMPARE(box->currentIndex(), 1);
        QCOMPARE(box->itemData(2, Qt::ToolTipRole).toString(), QStringLiteral("High"));

        QSignalSpy values(manager, &QtEnumPropertyManager::valueChanged);
        box->setCurrentIndex(2);
        // activated is emitted by hand, as a pick from the list emits it; one valueChanged follows
        // and the manager holds index 2.
        emit box->activated(2);
        QCOMPARE(values.count(), 1);
        QCOMPARE(manager->value(mode), 2);
        QCOMPARE(manager->enumValues(mode).at(2), 20);
    }

    // Keys and the wheel move only the box; the row the user settles on (picked from the
    // open list, confirmed by Enter, or left with the focus) is the one value written.
    void onlyASettledRowIsCommitted_data()
    {
        QTest::addColumn<bool>("focused");
        QTest::addColumn<QList<int>>("keys"); // 0: one wheel notch down
        QTest::addColumn<QString>("end");
        // Either the box's current row or the open list's highlighted row, depending on the case;
        // -1 where the stepped-to name is gone, so no row is current.
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("commits");
        const int down = Qt::Key_Down;
        const int up = Qt::Key_Up;
        QTest::newRow("Down and Up") << true << QList<int>{down, up} << "" << 1 << 0;
        // The start is index 1 (Low); Down then Up returns to 1, so even Return writes nothing
        // because the row equals the stored value.
        QTest::newRow("Down and Up, then Return")
            << true << QList<int>{down, up} << "Return" << 1 << 0;
        QTest::newRow("End and Home")
            << true << QList<int>{int(Qt::Key_End), int(Qt::Key_Home)} << "" << 0 << 0;
        // Down alone shows High (2) but commits nothing until a settle action follows.
        QTest::newRow("Down") << true << QList<int>{down} << "" << 2 << 0;
        QTest::newRow("Down, then Return") << true << QList<int>{down} << "Return" << 2 << 1;
        QTest::newRow("Down, then keypad Enter") << true << QList<int>{down} << "Enter" << 2 << 1;
        QTest::newRow("Down, then the focus leaves")
            << true << QList<int>{down} << "leave" << 2 << 1;
        QTest::newRow("Down, then Escape") << true << QList<int>{down} << "Escape" << 2 << 0;
        QTest::newRow("Down, then another window takes the focus")
            << true << QList<int>{down} << "window" << 2 << 0;
        QTest::newRow("Down, another window, back, then Return")
            << true << QList<int>{down} << "window, Return" << 2 << 1;
        QTest::newRow("wheel notch") << true << QList<int>{0} << "" << 2 << 0;
        QTest::newRow("wheel notch, then Return") << true << QList<int>{0} << "Return" << 2 << 1;
        // Without focus the wheel notch does not move the box, which stays on Low.
        QTest::newRow("wheel notch without the focus") << false << QList<int>{0} << "" << 1 << 0;
        QTest::newRow("picked from the open list") << true << QList<int>{} << "pick" << 2 << 1;
        QTest::newRow("open list closed by Escape") << true << QList<int>{} << "unpick" << 1 << 0;
        // The owner rebuilds the names while the box is open, as a record brings new ones; the
        // stored "Low" keeps its index, the name stepped to is found by its device value.
        QTest::newRow("Down, a name joins before it, then Return")
            << true << QList<int>{down} << "names with one more before it, Return" << 3 << 1;
        // Inserting Medium (15) before High moves High, device value 20, from index 2 to 3, so the
        // box follows to 3 and a settle commits 3.
        QTest::newRow("Down, a name joins before it, then the focus leaves")
            << true << QList<int>{down} << "names with one more before it, leave" << 3 << 1;
        QTest::newRow("Down, a name joins before it, nothing confirmed")
            << true << QList<int>{down} << "names with one more before it" << 3 << 0;
        QTest::newRow("Down, its name changes, then Return")
            << true << QList<int>{down} << "names with it renamed, Return" << 2 << 1;
        // Only Off and Low remain, so no row is current and Return commits nothing.
        QTest::newRow("Down, its name leaves the list, then Return")
            << true << QList<int>{down} << "names without it, Return" << -1 << 0;
        // The box is still on Low, which keeps index 1 and equals the stored value, so nothing is
        // written.
        QTest::newRow("no step, a name joins, then Return")
            << true << QList<int>{} << "names with one more before it, Return" << 1 << 0;
        // The same rebuild under the open list: the row the user highlighted there stays
        // highlighted, and Return picks it.
        QTest::newRow("open list, Down, a name joins before it, then Return")
            << true << QList<int>{} << "open, names with one more before it, Return" << 3 << 1;
        QTest::newRow("open list, Down, its name changes, then Return")
            << true << QList<int>{} << "open, names with it renamed, Return" << 2 << 1;
        QTest::newRow("open list, Down, its name leaves the list, then Return")
            << true << QList<int>{} << "open, names without it, Return" << -1 << 0;
        // The device moves the value under the open list. A highlight the user has not moved
        // follows the value, so Return writes nothing back; one he moved stays his.
        QTest::newRow("open list untouched, the device moves the value, then Return")
            << true << QList<int>{} << "open untouched, value to High, Return" << 2 << 0;
        // Reconfigured with index 2, the untouched highlight follows to 2; stored is read after
        // the rebuild, so the expected final value is 2 with no write.
        QTest::newRow("open list untouched, names rebuilt with the value moved, then Return")
            << true << QList<int>{} << "open untouched, names with the value at High, Return" << 2
            << 0;
        // The highlight moved to High stays there while the value goes to Off, so Return writes 2.
        QTest::newRow("open list, Down, the device moves the value, then Return")
            << true << QList<int>{} << "open, value to Off, Return" << 2 << 1;
    }
    void onlyASettledRowIsCommitted()
    {
        QFETCH(bool, focused);
        QFETCH(QList<int>, keys);
        QFETCH(QString, end);
        QFETCH(int, shown);
        QFETCH(int, commits);
        configure({0, 10, 20}, {"Off", "Low", "High"}, 1);
        // The owner rebuilds the names, as a record brings new ones, or the device moves the value.
        const auto rebuild = [this](const QString &names) {
            // Each label maps to one configure or setValue call; any other label, here names
            // without it, keeps only Off and Low.
            if (names == QLatin1String("names with one more before it"))
                configure({0, 10, 15, 20}, {"Off", "Low", "Medium", "High"}, 1);
            else if (names == QLatin1String("names with it renamed"))
                configure({0, 10, 20}, {"Off", "Low", "Highest"}, 1);
            else if (names == QLatin1String("names with the value at High"))
                configure({0, 10, 20}, {"Off", "Low", "High"}, 2);
            else if (names == QLatin1String("value to High"))
                manager->setValue(mode, 2);
            else if (names == QLatin1String("value to Off"))
                manager->setValue(mode, 0);
            else
                configure({0, 10}, {"Off", "Low"}, 1);
        };
        // A focusable sibling inside the browser window that takes the focus for the unfocused and
        // leave cases without deactivating the window.
        auto *other = new QWidget(browser);
        other->setFocusPolicy(Qt::StrongFocus);
        other->show();
        // The window must be active for setFocus to give widgets the focus; QTRY_VERIFY below
        // waits for it.
        QApplication::setActiveWindow(browser);
        QVERIFY(QTest::qWaitForWindowActive(browser));
        // Held by QPointer because a rebuild may delete the box; the later QVERIFY(box) checks
        // that it survived.
        const QPointer<QComboBox> box = openEditor();
        QVERIFY(box);
        if (focused) {
            box->setFocus();
            QTRY_VERIFY(box->hasFocus());
        } else {
            other->setFocus();
            QTRY_VERIFY(!box->hasFocus());
        }
        QSignalSpy values(manager, &QtEnumPropertyManager::valueChanged);
        int stored = 1; // the value before the user's commit
        for (const int key : keys) {
            // Key code 0 marks a wheel notch, sent as one 120-unit step with a negative y angle
            // delta, which scrolls down.
            if (key) {
                QTest::keyClick(box, Qt::Key(key));
                continue;
            }
            const QPoint at = box->rect().center();
            QWheelEvent wheel(QPointF(at), QPointF(box->mapToGlobal(at)), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(box, &wheel);
        }
        // The popup opens after any steps; Down moves its highlight from Low to High, then Return
        // picks it (one commit) or Escape closes it (none).
        if (end == QLatin1String("pick") || end == QLatin1String("unpick")) {
            box->showPopup();
            QAbstractItemView *list = box->view();
            // Polled because the popup may become visible only after further events.
            QTRY_VERIFY(list->isVisible());
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, end == QLatin1String("pick") ? Qt::Key_Return : Qt::Key_Escape);
            QTRY_VERIFY(!list->isVisible());
        } else if (end == QLatin1String("leave")) {
            other->setFocus();
        } else if (end.startsWith(QLatin1String("names"))) {
            // Section 0 drops the trailing settle word, e.g. names with one more before it, Return
            // gives names with one more before it.
            rebuild(end.section(QLatin1Char(','), 0, 0));
            QVERIFY(box);
            QCOMPARE(box->currentIndex(), shown);
            values.clear(); // the rebuild's own reset and return to "Low"
            if (end.endsWith(QLatin1String("Return")))
                QTest::keyClick(box, Qt::Key_Return);
            else if (end.endsWith(QLatin1String("leave")))
                other->setFocus();
        } else if (end.startsWith(QLatin1String("open"))) {
            box->showPopup();
            QAbstractItemView *list = box->view();
            QTRY_VERIFY(list->isVisible());
            if (!end.startsWith(QLatin1String("open untouched")))
                QTest::keyClick(list, Qt::Key_Down);
            // Section 1 skips the leading open or open untouched part, and trimmed removes the
            // space after the comma.
            rebuild(end.section(QLatin1Char(','), 1, 1).trimmed());
            QVERIFY(box);
            QVERIFY(list->isVisible());
            // The highlighted row must sit on the expected name after the rebuild, e.g. row 3 for
            // High after Medium joins.
            QCOMPARE(list->currentIndex().row(), shown);
            // Read after the rebuild, since a device move changes what counts as unchanged.
            stored = manager->value(mode);
            values.clear();
            QTest::keyClick(list, Qt::Key_Return);
            // A list with no row highlighted stays open on Return.
            if (shown < 0)
                QTest::keyClick(list, Qt::Key_Escape);
            QTRY_VERIFY(!list->isVisible());
        } else if (end.startsWith(QLatin1String("window"))) {
            // A box the program opens, or another program, takes the focus and gives it back.
            QWidget elsewhere;
            elsewhere.show();
            QApplication::setActiveWindow(&elsewhere);
            QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
            // Lets pending focus-out and activation events run before checking that nothing was
            // written.
            QCoreApplication::processEvents();
            QVERIFY(box);
            QCOMPARE(box->currentIndex(), shown);
            QCOMPARE(values.count(), 0);
            elsewhere.hide();
            QApplication::setActiveWindow(browser);
            QVERIFY(QTest::qWaitForWindowActive(browser));
            // The box must regain the focus when the browser is reactivated, or the later Return
            // would miss it.
            QTRY_VERIFY(box->hasFocus());
            if (end.endsWith(QLatin1String("Return")))
                QTest::keyClick(box, Qt::Key_Return);
        } else if (!end.isEmpty()) {
            // The remaining end labels: Return, keypad Enter, and anything else, here Escape.
            const int key = end == QLatin1String("Return")  ? Qt::Key_Return
                            : end == QLatin1String("Enter") ? Qt::Key_Enter
                                                            : Qt::Key_Escape;
            QTest::keyClick(box, Qt::Key(key));
        }
        QCoreApplication::processEvents();
        // Only cases with no end action check the box's row here; the others checked it earlier or
        // rely on the commit count.
        if (box && end.isEmpty())
            QCOMPARE(box->currentIndex(), shown);
        QCOMPARE(values.count(), commits);
        // With a commit the manager holds the shown row; without one it keeps stored, which is 1
        // unless the open branch read it after a device move.
        QCOMPARE(manager->value(mode), commits ? shown : stored);
    }

    void onlyNamesWithDeviceValuesAreOffered()
    {
        // Three names but two device values: C at index 2 has none, so it is not offered even
        // though it is the stored index.
        configure({5, 6}, {"A", "B", "C"}, 2);
        QSignalSpy values(manager, &QtEnumPropertyManager::valueChanged);
        QComboBox *box = openEditor();
        QVERIFY(box);
        QCOMPARE(itemsOf(box), (QStringList{"A=0", "B=1"}));
        QCOMPARE(box->currentIndex(), -1); // the stored value is not offered
        QCOMPARE(values.count(), 0);
        QCOMPARE(manager->value(mode), 2);
    }

    void moreValuesThanNamesSkipsTheExtraIndexes()
    {
        // Four values but two names: rows come only from names, so indexes 2 and 3 get no row.
        configure({1, 2, 3, 4}, {"A", "B"}, 0);
        QComboBox *box = openEditor();
        QCOMPARE(itemsOf(box), (QStringList{"A=0", "B=1"}));
    }

    void outsideValueMovesTheBoxWithoutCommitting()
    {
        configure({0, 1, 2}, {"A", "B", "C"}, 0);
        QComboBox *box = openEditor();
        QSignalSpy values(manager, &QtEnumPropertyManager::valueChanged);
        // An outside setValue moves the open box to the new row.
        manager->setValue(mode, 2);
        QCOMPARE(box->currentIndex(), 2);
        QCOMPARE(values.count(), 1); // only the outside change itself
    }

    void rowsWithoutADeviceValueCommitNothing()
    {
        configure({0, 1}, {"A", "B", "C"}, 0);
        QComboBox *box = openEditor();
        // An item that is not a name with a device value, as a stale list could hold.
        box->blockSignals(true);
        // Signals are blocked so the editor does not react to the insertion; C gets data 2, an
        // index with no device value among {0,1}.
        box->addItem("C", 2);
        box->blockSignals(false);
        QSignalSpy values(manager, &QtEnumPropertyManager::valueChanged);
        box->setCurrentIndex(2);
        emit box->activated(2);
        QCOMPARE(values.count(), 0);
        QCOMPARE(manager->value(mode), 0);
        box->setCurrentIndex(-1); // no row at all
        emit box->activated(-1);
        QCOMPARE(values.count(), 0);
    }

    void newNamesRefillTheOpenBox()
    {
        configure({0, 1, 2}, {"A", "B", "C"}, 1);
        QComboBox *box = openEditor();
        QSignalSpy values(manager, &QtEnumPropertyManager::valueChanged);
        // New names reset the value to 0, so the refilled box lands on X.
        manager->setEnumNames(mode, {"X", "Y", "Z"});
        QCOMPARE(itemsOf(box), (QStringList{"X=0", "Y=1", "Z=2"}));
        QCOMPARE(box->currentIndex(), 0);
        QCOMPARE(values.count(), 1); // the manager's own reset, nothing written back
    }

    void valuesAloneChangeNothingElse()
    {
        configure({0, 1, 2}, {"A", "B", "C"}, 1);
        QSignalSpy changed(manager, &QtAbstractPropertyManager::propertyChanged);
        // Two values for three names: the value and names stay as they were and no propertyChanged
        // fires.
        manager->setEnumValues(mode, {7, 8});
        QCOMPARE(changed.count(), 0);
        QCOMPARE(manager->value(mode), 1);
        QCOMPARE(manager->enumNames(mode).size(), 3);
        // A property added later starts with no device values.
        QtProperty *fresh = manager->addProperty("fresh");
        QVERIFY(manager->enumValues(fresh).isEmpty());
    }

    void destroyingTheFactoryClosesItsBoxes()
    {
        configure({0, 1}, {"A", "B"}, 0);
        QPointer<QComboBox> box = openEditor();
        QVERIFY(box);
        // Deleting the factory deletes its open editors, which the QPointer sees as null; factory
        // is nulled so cleanup's delete does nothing.
        delete factory;
        factory = nullptr;
        QVERIFY(box.isNull());
    }
};

QTEST_MAIN(TestConstrainedEnum)
#include "test_constrained_enum.moc"
