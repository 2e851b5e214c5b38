/*
 * Qt Test cases for PartitionSelectionWidget, a checkable combo box over 16 partitions: each case
 * drives the widget through masks, showing, list checks, exclusion, activation or keyboard focus,
 * then checks the kept mask, the closed box's text and the signals emitted. init builds a fresh
 * Overmind and names partition 3 "Hall" before every case, and cleanup destroys it, so no case
 * sees another's names. Partition n is mask bit n and model row n-1.
 */
#include "app/Overmind.h"
#include "pages/radio/PartitionSelectionWidget.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"
#include "support/RussianScreen.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <memory>

namespace {
// Turns a partition number into its model row (partition 3 is row 2); returns null when the
// combo's model is not a QStandardItemModel.
QStandardItem *itemOf(PartitionSelectionWidget &box, int partition)
{
    auto *model = qobject_cast<QStandardItemModel *>(box.combo()->model());
    return model ? model->item(partition - 1) : nullptr;
}
} // namespace

class TestPartitionSelection : public QObject
{
    Q_OBJECT

    std::unique_ptr<Overmind> m_overmind;

private slots:
    void init()
    {
        m_overmind = std::make_unique<Overmind>();
        m_overmind->deviceInfo().init(0, 0, 0, 0);
        m_overmind->createSettingsObjects(true);
        // A user-given name for partition 3 lets rows tell a user's name from the zero-padded
        // numbers shown for unnamed partitions.
        m_overmind->partitionModel()->partition(3)->setName(QStringLiteral("Hall"));
    }
    void cleanup() { m_overmind.reset(); }

    // mask is what the test sets, kept is what partitionsMask must read back, and shownFirst
    // chooses whether the box is visible before the mask is set.
    void masksAndTexts_data()
    {
        QTest::addColumn<quint32>("mask");
        QTest::addColumn<quint32>("kept");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shownFirst");
        QTest::addColumn<bool>("russian");  // the program as it runs, in Russian
        QTest::addColumn<QString>("name4"); // partition 4's name; empty leaves it unnamed
        QTest::newRow("unnamed 1 and 2") << 0x6u << 0x6u << "01, 02" << true << false << QString();
        QTest::newRow("named alone") << 0x8u << 0x8u << "Hall" << true << false << QString();
        QTest::newRow("mixed") << 0x1Cu << 0x1Cu << "02, Hall, 04" << true << false << QString();
        // An empty mask shows the placeholder text instead of a list.
        QTest::newRow("nothing") << 0u << 0u << "Not selected" << true << false << QString();
        // Bit 0 has no partition and bits 17 to 31 lie past partition 16, so of 0xFFFF0001 only
        // bit 16 survives: 0x10000, shown as "16".
        QTest::newRow("bit 0 and bits above N-1 dropped")
            << 0xFFFF0001u << 0x10000u << "16" << true << false << QString();
        // A page sets the mask while it is still hidden.
        QTest::newRow("set while hidden")
            << 0x1Cu << 0x1Cu << "02, Hall, 04" << false << false << QString();
        QTest::newRow("nothing, set while hidden")
            << 0u << 0u << "Not selected" << false << false << QString();
        // The name the program gives an unnamed partition is its translated one; a name of the
        // user's that only reads like the English one is shown whole.
        QTest::newRow("unnamed, in Russian")
            << 0x1Cu << 0x1Cu << "02, Hall, 04" << true << true << QString();
        // A user name equal to the translated default still shows as the bare number "04".
        QTest::newRow("named as the program names it, in Russian")
            << 0x1Cu << 0x1Cu << "02, Hall, 04" << true << true << QStringLiteral("Раздел № 04");
        QTest::newRow("named like the English default, in Russian")
            << 0x1Cu << 0x1Cu << "02, Hall, Partition # 04" << true << true
            << QStringLiteral("Partition # 04");
    }
    void masksAndTexts()
    {
        QFETCH(quint32, mask);
        QFETCH(quint32, kept);
        QFETCH(QString, text);
        QFETCH(bool, shownFirst);
        QFETCH(bool, russian);
        QFETCH(QString, name4);
        std::unique_ptr<RussianScreen> screen;
        if (russian) {
            screen = std::make_unique<RussianScreen>();
            QVERIFY(screen->isLoaded());
        }
        // setName must report success, or the row would test partition 4 unnamed.
        if (!name4.isEmpty())
            QVERIFY(m_overmind->partitionModel()->partition(4)->setName(name4));
        PartitionSelectionWidget box;
        if (shownFirst)
            box.show();
        // When shownFirst is false the mask is set on a hidden box, and the show() below must
        // still bring the right text.
        box.setPartitionsMask(mask);
        box.show();
        QCOMPARE(box.partitionsMask(), kept);
        QCOMPARE(box.combo()->lineEdit()->text(), text);
        // The list keeps all 16 entries whatever the mask.
        QCOMPARE(box.combo()->count(), 16);
        QCOMPARE(itemOf(box, 3)->text(), QStringLiteral("Hall"));
        // A check in the opened list updates the closed box.
        box.combo()->showPopup();
        // The popup may appear only after events are processed, so the check is retried.
        QTRY_VERIFY(box.combo()->view()->isVisible());
        QAbstractItemView *list = box.combo()->view();
        itemOf(box, 6)->setCheckState(Qt::Checked);
        // Checking row 5 (partition 6) and emitting clicked by hand acts as a user click, so the
        // mask gains bit 6: 0x1C becomes 0x5C.
        emit list->clicked(list->model()->index(5, 0));
        QCOMPARE(box.partitionsMask(), kept | 0x40u);
        QVERIFY(box.combo()->lineEdit()->text().contains(QLatin1String("06")));
    }

    // Only a box the user has seen reports edits; every mask change reports a change.
    void editedOnlyAfterTheFirstShow()
    {
        PartitionSelectionWidget box;
        QSignalSpy changed(&box, &PartitionSelectionWidget::changed);
        QSignalSpy edited(&box, &PartitionSelectionWidget::edited);
        // While the box has never been shown, a mask change reports changed but not edited.
        box.setPartitionsMask(0x2);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(edited.count(), 0);
        box.show();
        changed.clear();
        box.setPartitionsMask(0x4);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(edited.count(), 1);
        // A check in the list counts as the user's edit.
        itemOf(box, 5)->setCheckState(Qt::Checked);
        // Calling the slot directly counts as the user's edit: 0x4 plus partition 5's bit 0x20
        // gives 0x24.
        box.onUpdateComboClicked();
        QCOMPARE(box.partitionsMask(), 0x24u);
        QCOMPARE(edited.count(), 2);
    }

    void exclusionAndInclusion()
    {
        PartitionSelectionWidget box;
        box.show();
        box.setPartitionsMask(0x6);
        box.excludePartition(5);
        QStandardItem *own = itemOf(box, 5);
        QVERIFY(!(own->flags() & Qt::ItemIsEnabled));
        QVERIFY(!(own->flags() & Qt::ItemIsUserCheckable));
        QVERIFY(itemOf(box, 4)->flags() & Qt::ItemIsUserCheckable);
        // The test expects exclusion to leave no partition selected.
        QCOMPARE(box.partitionsMask(), 0u);
        box.excludePartition(7);
        // Partition 5, excluded first, stays disabled; partition 7, excluded later, is enabled
        // again by includePartition.
        box.includePartition(5); // the own partition stays out
        QVERIFY(!(itemOf(box, 5)->flags() & Qt::ItemIsEnabled));
        box.includePartition(7);
        QVERIFY(itemOf(box, 7)->flags() & Qt::ItemIsEnabled);
        // Out-of-range numbers change nothing.
        box.excludePartition(0);
        box.excludePartition(17);
        for (int partition = 1; partition <= 16; ++partition)
            QCOMPARE(bool(itemOf(box, partition)->flags() & Qt::ItemIsEnabled), partition != 5);
        // Deactivated, the box shows nothing checked; active again, the kept mask returns.
        box.setPartitionsMask(0x6);
        box.setSelectionActive(false);
        // While inactive the box reports 0 yet keeps 0x6, which returns once it is active again.
        QCOMPARE(box.partitionsMask(), 0u);
        box.setSelectionActive(true);
        QCOMPARE(box.partitionsMask(), 0x6u);
    }

    // Space opens the list without the focus loss counting as leaving; tabbing away does.
    void spaceAndFocusOut()
    {
        // A real window with a second focusable widget lets focus leave the box.
        QWidget window;
        auto *box = new PartitionSelectionWidget(&window);
        auto *next = new QLineEdit(&window);
        next->move(0, 60);
        window.show();
        // Keyboard focus only reaches widgets of an active window.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy left(box, &PartitionSelectionWidget::focusOuted);
        box->combo()->setFocus();
        QTRY_VERIFY(box->combo()->hasFocus());
        QTest::keyClick(box->combo(), Qt::Key_Space);
        QTRY_VERIFY(box->combo()->view()->isVisible());
        box->combo()->hidePopup();
        QTRY_VERIFY(box->combo()->hasFocus());
        // Opening and closing the popup with Space moves focus away and back without emitting
        // focusOuted.
        QCOMPARE(left.count(), 0);
        next->setFocus();
        // Focus events arrive through the event loop, so the count is awaited.
        QTRY_COMPARE(left.count(), 1);
    }
};

// The moc include is needed because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(TestPartitionSelection)
#include "test_partition_selection.moc"
