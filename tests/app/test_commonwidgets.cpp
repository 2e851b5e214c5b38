/*
 * Tests the program's shared controls and event filters. The SameEdit helper drives a keyboard
 * edit and a mouse edit of the same control, and the tests check that both reach the same shown
 * value. Popup check lists, partition lists, combo boxes and their delegate, the bit field grid,
 * the content-aware line edit and the copy window are each checked against the behaviour their
 * users depend on. Each one-event filter class is checked to report only its own event, and to
 * stay quiet for hidden or dying windows. init builds a fresh Overmind with its settings objects
 * before every test, and cleanup drops it.
 */
#include "app/BitfieldWidget.h"
#include "app/ClickCatcher.h"
#include "app/ComboBox.h"
#include "app/ComboBoxDelegate.h"
#include "app/ContentAwareLineEdit.h"
#include "app/FlowTimeEdit.h"
#include "app/FocusOutCatcher.h"
#include "app/IpV4Edit.h"
#include "app/LineCopyWidget.h"
#include "app/MainWindow.h"
#include "app/Overmind.h"
#include "app/PasteCatcher.h"
#include "app/PopupCheckList.h"
#include "app/SpaceCatcher.h"
#include "app/SpinBoxWithValidator.h"
#include "app/TabOutCatcher.h"
#include "app/TabOutEmitter.h"
#include "app/TitleFittingStyle.h"
#include "app/Ui_MainWindow.h"
#include "pages/radio/PartitionSelectionWidget.h"
#include "support/ModalRecorder.h"
#include "support/SameEdit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <memory>

namespace {
// Counts the events that get through to it.
class EventCounter : public QWidget
{
public:
    int seen = 0;

protected:
    // Counts only button releases, key presses and focus-outs, the kinds the filters act on, and
    // still passes every event on to QWidget, so a swallowed event shows as a count of zero.
    bool event(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress:
        case QEvent::FocusOut:
            ++seen;
            break;
        default:
            break;
        }
        return QWidget::event(event);
    }
};

// Any name not matched, such as "focus", gives a FocusOutCatcher; "escape" maps to TabOutEmitter.
std::unique_ptr<QObject> makeFilter(const QString &name)
{
    if (name == "click")
        return std::make_unique<ClickCatcher>();
    if (name == "space")
        return std::make_unique<SpaceCatcher>();
    if (name == "paste")
        return std::make_unique<PasteCatcher>();
    if (name == "tab")
        return std::make_unique<TabOutCatcher>();
    if (name == "escape")
        return std::make_unique<TabOutEmitter>();
    return std::make_unique<FocusOutCatcher>();
}

// Any name not matched, such as "focus out", gives a FocusOut event. The release carries the left
// button as its button with no buttons still held, and only the keys that type a character carry
// text.
std::unique_ptr<QEvent> makeEvent(const QString &name)
{
    if (name == "release")
        return std::make_unique<QMouseEvent>(QEvent::MouseButtonRelease, QPointF(1, 1),
                                             Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    if (name == "space")
        return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    if (name == "tab")
        return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
    if (name == "escape")
        return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    if (name == "ctrl+v")
        return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    if (name == "key a")
        return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    return std::make_unique<QFocusEvent>(QEvent::FocusOut);
}

// The one signal a filter class declares itself.
QByteArray ownSignal(const QObject *object)
{
    // Scanning from methodOffset skips methods inherited from QObject and its bases, so the first
    // signal found is one the class itself declares. The "2" prefix is the marker Qt's SIGNAL()
    // macro puts in front of a signature, which QSignalSpy's const char* constructor expects. A
    // class with no own signal gives an empty array, and the spy built from it is invalid.
    const QMetaObject *meta = object->metaObject();
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal)
            return "2" + method.methodSignature();
    }
    return {};
}

void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
{
    // Moves carry no button of their own, while presses and releases name the left button; buttons
    // is the set held after the event.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

QPoint cellCentre(int row, int column)
{
    // Cells are taken as 24 px with a 2 px gap, a 26 px step, and the point is 12 px into the
    // cell. Row 1, column 2 gives (26*2+12, 26*1+12) = (64, 38).
    return QPoint((24 + 2) * column + 12, (24 + 2) * row + 12);
}

using SameEdit::Way;

// A window holding one popup check list of the program's kinds.
struct CheckListWindow
{
    // window hosts the plain lists built by showList, while the log kinds live in main; combo
    // points at the box under test in either case.
    QWidget window;
    QComboBox *combo = nullptr;
    // The log page's filters live in the main window.
    std::unique_ptr<ModalRecorder> boxes;
    std::unique_ptr<MainWindow> main;

    explicit CheckListWindow(const QString &kind)
    {
        // "log levels" and "log modules" go to the main window; every other kind is built in the
        // local window.
        if (kind.startsWith("log"))
            showLogFilter(kind == "log levels");
        else
            showList(kind);
    }

    // Every row cleared and the first one current: the box shows the current row's text.
    void showLogFilter(bool levels)
    {
        boxes = std::make_unique<ModalRecorder>(); // the window's offer to open a file
        main = std::make_unique<MainWindow>();
        Ui_MainWindow *ui = main->form();
        // Opens the debug tab and the page holding the log filters, so the chosen box is on
        // screen.
        main->enableAllTabs();
        main->setDebugHidden(false);
        ui->twMain->setCurrentWidget(ui->tabDebug);
        ui->tabWidget->setCurrentWidget(ui->tab_4);
        combo = levels ? ui->cbLogLevel : ui->cbLoggerModules;
        // Gives the modules box four entries to tick; the expected summary for row 2 is the third
        // of these names.
        if (!levels)
            for (const char *module : {"Overmind", "Transport", "UsersWidget", "Loader"})
                main->onLogFilterNewModule(QLatin1String(module));
        for (int row = 0; row < combo->count(); ++row)
            combo->setItemData(row, Qt::Unchecked, Qt::CheckStateRole);
        combo->setCurrentIndex(0);
        main->show();
    }

    void showList(const QString &kind)
    {
        auto *layout = new QVBoxLayout(&window);
        // Three kinds are built here. The partition box is the radio page's widget, and the plain
        // box is filled by Overmind for partition 0. The helper list has five checkable rows
        // "1".."5", so ticking row 2 gives the summary "3".
        if (kind == "partition box") {
            auto *box = new PartitionSelectionWidget(&window);
            layout->addWidget(box);
            combo = box->combo();
        } else if (kind == "partitions of a user or key") {
            combo = new QComboBox(&window);
            layout->addWidget(combo);
            Overmind::instance()->initPartitionsCheckCombo(combo);
            Overmind::instance()->fillPartitionsCombo(combo, 0);
        } else {
            // A list built here: the summary follows the list's clicks.
            combo = new ComboBox(&window);
            combo->setEditable(true);
            combo->lineEdit()->setReadOnly(true);
            auto *model = qobject_cast<QStandardItemModel *>(combo->model());
            for (int row = 0; row < 5; ++row) {
                auto *item = new QStandardItem(QString::number(row + 1));
                item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
                item->setData(Qt::Unchecked, Qt::CheckStateRole);
                model->appendRow(item);
            }
            PopupCheckList::attach(combo);
            QComboBox *list = combo;
            // On every click on the list, the ticked rows' texts are joined with ", " into the
            // read-only line edit, so currentText becomes the summary.
            QObject::connect(combo->view(), &QAbstractItemView::clicked, combo, [list] {
                QStringList ticked;
                for (int row = 0; row < list->count(); ++row)
                    if (list->itemData(row, Qt::CheckStateRole).toInt() == Qt::Checked)
                        ticked << list->itemText(row);
                list->lineEdit()->setText(ticked.join(", "));
            });
            layout->addWidget(combo);
        }
        combo->setMinimumWidth(200);
        window.setWindowTitle(kind);
        window.show();
    }
};

// A form with one control of every kind the program edits with.
struct EveryKindForm
{
    // Each control's object name and form label are the same string, so tests find a control with
    // findChild by its row name.
    QWidget window;
    // Two rows, one column, for the table row; each cell gets the choices a, b, c and starts at
    // "a".
    QStandardItemModel cells{2, 1};
    ComboBoxDelegate delegate;

    EveryKindForm()
    {
        auto *form = new QFormLayout(&window);
        auto add = [form, this](QWidget *control, const char *name) {
            control->setObjectName(QLatin1String(name));
            form->addRow(QLatin1String(name), control);
        };
        auto *validated = new QLineEdit(&window);
        validated->setValidator(
            new QRegularExpressionValidator(QRegularExpression("[0-9]{0,4}"), validated));
        add(validated, "validated line");
        auto *masked = new QLineEdit(&window);
        masked->setInputMask("HH:HH:HH:HH:HH:HH");
        add(masked, "masked line");
        auto *address = new IpV4Edit(&window);
        address->setAddress(QString());
        add(address, "address");
        auto *spin = new QSpinBox(&window);
        spin->setRange(0, 100);
        add(spin, "spin box");
        auto *stepped = new SpinBoxWithValidator(&window);
        stepped->setRange(0, 100);
        // Starts at its maximum, so only a step down can change what it shows.
        stepped->setValue(100);
        add(stepped, "spin box at its top");
        auto *time = new QTimeEdit(&window);
        time->setDisplayFormat("hh:mm");
        add(time, "time field");
        auto *flow = new FlowTimeEdit(&window);
        flow->setDisplayFormat("hh:mm");
        // Starts one minute before the hour with the minute section current, so a step in the
        // minutes meets the hour boundary.
        flow->setTime(QTime(1, 59));
        flow->setCurrentSection(QDateTimeEdit::MinuteSection);
        add(flow, "flowing time field");
        auto *combo = new QComboBox(&window);
        combo->addItems({"one", "two", "three"});
        add(combo, "combo box");
        auto *editable = new QComboBox(&window);
        editable->setEditable(true);
        editable->addItems({"one", "two"});
        add(editable, "editable combo box");
        auto *check = new QCheckBox("check", &window);
        add(check, "check box");
        auto *radio = new QRadioButton("radio", &window);
        add(radio, "radio button");
        add(new QRadioButton("other", &window), "other radio button");
        auto *group = new QGroupBox("group", &window);
        group->setCheckable(true);
        group->setMinimumHeight(40);
        add(group, "checkable group box");
        auto *slider = new QSlider(Qt::Horizontal, &window);
        slider->setRange(0, 100);
        slider->setMinimumWidth(200);
        add(slider, "slider");
        auto *bits = new BitfieldWidget(&window);
        bits->setCount(8);
        add(bits, "bit field");
        auto *list = new ComboBox(&window);
        list->setEditable(true);
        list->lineEdit()->setReadOnly(true);
        auto *model = qobject_cast<QStandardItemModel *>(list->model());
        for (const char *name : {"first", "second"}) {
            auto *item = new QStandardItem(QLatin1String(name));
            item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
            item->setData(Qt::Unchecked, Qt::CheckStateRole);
            model->appendRow(item);
        }
        PopupCheckList::attach(list);
        add(list, "popup check list");
        for (int row = 0; row < 2; ++row) {
            // Each cell's choices go under UserRole and its current entry under EditRole, the
            // roles ComboBoxDelegate reads.
            cells.setData(cells.index(row, 0), QStringList{"a", "b", "c"}, Qt::UserRole);
            cells.setData(cells.index(row, 0), "a", Qt::EditRole);
        }
        auto *table = new QTableView(&window);
        table->setModel(&cells);
        // The view does not take ownership of the delegate; the form keeps it as a member.
        table->setItemDelegate(&delegate);
        table->setMinimumHeight(90);
        add(table, "table");
        window.show();
    }
};
} // namespace

class TestCommonWidgets : public QObject
{
    Q_OBJECT

    std::unique_ptr<Overmind> m_overmind;

private slots:
    void initTestCase()
    {
        // The program's style, with what it does for every control.
        TitleFittingStyle::install();
    }
    void init()
    {
        m_overmind = std::make_unique<Overmind>();
        m_overmind->deviceInfo().init(0, 0, 0, 0);
        m_overmind->createSettingsObjects(true);
    }
    void cleanup() { m_overmind.reset(); }

    // Space on a row of an open check list does what a click on the row's box does: the list
    // reports it as that click, so what follows a click (the summary, the log's filter)
    // follows the key. Enter closes the list and leaves the summary; on the closed box the
    // arrows, the page keys and the wheel leave it as well, and Enter adds nothing to it.
    void popupCheckListsTakeTheKeyboardAsTheMouse_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("summary");
        QTest::newRow("partition box") << "partition box"
                                       << "03";
        QTest::newRow("partitions of a user or key") << "partitions of a user or key"
                                                     << "03";
        QTest::newRow("any list with the helper") << "list"
                                                  << "3";
        // The levels' summary is the current row; the modules' is the last ticked module,
        // which only the applied filter makes current.
        QTest::newRow("log levels") << "log levels"
                                    << "Error";
        QTest::newRow("log modules") << "log modules"
                                     << "UsersWidget";
    }
    // Each way runs on a fresh window. The test ticks row 2 and checks the tick, exactly one
    // reported click and the summary. It then sends Enter, Down, PageDown, Up and one wheel notch
    // down (-120) to the closed box, and checks that neither the shown value nor the row count
    // moved. Both ways must end with the same shown value. shown is indexed by int(way), so the
    // two ways count as 0 and 1.
    void popupCheckListsTakeTheKeyboardAsTheMouse()
    {
        QFETCH(QString, kind);
        QFETCH(QString, summary);
        QVariant shown[2];
        for (const Way way : {Way::Keyboard, Way::Mouse}) {
            CheckListWindow list(kind);
            QComboBox *combo = list.combo;
            const int rows = combo->count();
            QSignalSpy clicked(combo->view(), &QAbstractItemView::clicked);
            const QString problem = SameEdit::toggleRow(combo, 2, way);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            QCOMPARE(combo->itemData(2, Qt::CheckStateRole).toInt(), int(Qt::Checked));
            QVERIFY2(clicked.count() == 1,
                     qPrintable(QStringLiteral("%1: the list reported %2 clicks")
                                    .arg(SameEdit::wayName(way))
                                    .arg(clicked.count())));
            QVERIFY2(combo->currentText() == summary,
                     qPrintable(SameEdit::wayName(way) + ": " + combo->currentText()));
            shown[int(way)] = SameEdit::shownValue(combo);

            combo->setFocus();
            for (const Qt::Key key : {Qt::Key_Enter, Qt::Key_Down, Qt::Key_PageDown, Qt::Key_Up})
                QTest::keyClick(combo, key);
            const QPoint centre = combo->rect().center();
            QWheelEvent wheel(centre, combo->mapToGlobal(centre), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(combo, &wheel);
            QCOMPARE(SameEdit::shownValue(combo), shown[int(way)]);
            QCOMPARE(combo->count(), rows);
        }
        QCOMPARE(shown[int(Way::Mouse)], shown[int(Way::Keyboard)]);
    }

    // A partition list closed without a click on its box (Escape, a click elsewhere) opens
    // again on the next click or Space, as does any other partition list.
    void partitionListsOpenAfterOneWasClosed_data()
    {
        QTest::addColumn<bool>("sameList");
        QTest::addColumn<bool>("bySpace");
        QTest::addColumn<bool>("byEscape"); // else closed from elsewhere
        QTest::newRow("Escape, same list, click") << true << false << true;
        QTest::newRow("Escape, other list, click") << false << false << true;
        QTest::newRow("Escape, same list, Space") << true << true << true;
        QTest::newRow("closed elsewhere, same list, click") << true << false << false;
    }
    // Two partition lists in one active window: one is opened by Space with focus or by a click on
    // its line edit, then closed by Escape on its popup or by hidePopup. The next opening of the
    // same or the other list must show its popup again. QTRY waits because the popups appear and
    // go away asynchronously.
    void partitionListsOpenAfterOneWasClosed()
    {
        QFETCH(bool, sameList);
        QFETCH(bool, bySpace);
        QFETCH(bool, byEscape);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        QComboBox *lists[2];
        for (QComboBox *&list : lists) {
            list = new QComboBox(&window);
            layout->addWidget(list);
            Overmind::instance()->initPartitionsCheckCombo(list);
        }
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const auto open = [bySpace](QComboBox *list) {
            if (bySpace) {
                list->setFocus();
                QTest::keyClick(list, Qt::Key_Space);
            } else {
                QTest::mouseClick(list->lineEdit(), Qt::LeftButton);
            }
        };
        open(lists[0]);
        QTRY_VERIFY(lists[0]->view()->isVisible());
        if (byEscape)
            QTest::keyClick(lists[0]->view(), Qt::Key_Escape);
        else
            lists[0]->hidePopup();
        QTRY_VERIFY(!lists[0]->view()->isVisible());
        QComboBox *next = sameList ? lists[0] : lists[1];
        open(next);
        QTRY_VERIFY(next->view()->isVisible());
    }

    // Enter in an editable combo box does not add the typed text to its list: the list is
    // what the program offers, as it is to the mouse.
    void editableComboBoxKeepsItsList_data()
    {
        QTest::addColumn<bool>("common");
        QTest::newRow("combo box") << false;
        QTest::newRow("the program's combo box") << true;
    }
    void editableComboBoxKeepsItsList()
    {
        QFETCH(bool, common);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        QComboBox *combo = common ? new ComboBox(&window) : new QComboBox(&window);
        combo->setEditable(true);
        combo->addItems({"one", "two"});
        layout->addWidget(combo);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        combo->setFocus();
        // Selecting all first makes the typed "three" replace "one". After Enter the list still
        // has two rows and no "three", while the box shows the typed text.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo, "three");
        QTest::keyClick(combo, Qt::Key_Enter);
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->findText("three"), -1);
        QCOMPARE(combo->currentText(), QString("three"));
    }

    // Every kind of control the program edits with takes one edit by keyboard and the same
    // edit by mouse alike, through the helper the sweeps use.
    void everyKindTakesTheSameEditBothWays_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *name :
             {"validated line", "masked line", "address", "spin box", "spin box at its top",
              "time field", "flowing time field", "combo box", "editable combo box", "check box",
              "radio button", "checkable group box", "slider", "bit field", "popup check list"})
            QTest::newRow(name) << QString(name);
    }
    // A fresh form for each way makes both edits start from the same value. The kind must be
    // recognised, the edit must change what is shown, and both ways must end equal.
    void everyKindTakesTheSameEditBothWays()
    {
        QFETCH(QString, name);
        QVariant before;
        QVariant after[2];
        for (const Way way : {Way::Keyboard, Way::Mouse}) {
            EveryKindForm form;
            auto *control = form.window.findChild<QWidget *>(name);
            QVERIFY(control);
            QVERIFY(SameEdit::kindOf(control) != SameEdit::Kind::Unknown);
            before = SameEdit::shownValue(control);
            const QString problem = SameEdit::editOnce(control, way);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            after[int(way)] = SameEdit::shownValue(control);
            QVERIFY2(after[int(way)] != before, qPrintable(SameEdit::wayName(way)));
        }
        QCOMPARE(after[int(Way::Mouse)], after[int(Way::Keyboard)]);
    }

    // A table cell is opened, edited and closed both ways alike; the helper names what it
    // cannot drive.
    void tableCellTakesTheSameEditBothWays()
    {
        QVariant written[2];
        for (const Way way : {Way::Keyboard, Way::Mouse}) {
            EveryKindForm form;
            auto *table = form.window.findChild<QTableView *>("table");
            QCOMPARE(SameEdit::kindOf(table), SameEdit::Kind::ItemView);
            // The helper does not edit a view directly, so its problem text names the table.
            // editCell opens cell (1,0) and hands its editor back to editOnce, and one edit moves
            // the cell from "a" to "b".
            QVERIFY(SameEdit::editOnce(table, way).contains("table"));
            const QString problem = SameEdit::editCell(
                table, form.cells.index(1, 0),
                [](QWidget *editor, Way by) { return SameEdit::editOnce(editor, by); }, way);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            written[int(way)] = form.cells.data(form.cells.index(1, 0), Qt::EditRole);
            QCOMPARE(written[int(way)].toString(), QString("b"));
        }
        QCOMPARE(written[int(Way::Mouse)], written[int(Way::Keyboard)]);
        QLabel label;
        // For a control it cannot drive, the helper's problem text carries the class name.
        QVERIFY(SameEdit::editOnce(&label, Way::Mouse).contains("QLabel"));
    }

    // The arrows move a marked cell and Space toggles it, as a press on that cell does.
    void bitfieldKeysMatchTheMouse()
    {
        // With 16 bits in 8 columns, bit 10 is row 1, column 2 (10 / 8 = 1, 10 % 8 = 2). Either
        // way must change the bits exactly once and set only bit 10.
        quint64 bits[2] = {};
        for (const Way way : {Way::Keyboard, Way::Mouse}) {
            QWidget window;
            auto *field = new BitfieldWidget(&window);
            field->setCount(16);
            field->setColumnCount(8);
            window.show();
            QSignalSpy changed(field, &BitfieldWidget::bitsChanged);
            const QString problem = SameEdit::toggleBit(field, 10, way);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            QCOMPARE(changed.count(), 1);
            bits[int(way)] = field->toUInt64();
        }
        QCOMPARE(bits[int(Way::Keyboard)], quint64(1) << 10);
        QCOMPARE(bits[int(Way::Mouse)], bits[int(Way::Keyboard)]);
    }

    void bitfieldGridArithmetic()
    {
        // By default eight bits fill one row, giving 26*8+2 by 26+2. After setCount(24) all 24
        // bits sit in one row, and 6 columns gives 4 rows, 158 by 106. Cells are numbered by rows,
        // so the press at row 1, column 2 toggles bit 1*6+2 = 8, and a second press toggles it
        // back.
        BitfieldWidget bits;
        QCOMPARE(bits.minimumSize(), QSize(26 * 8 + 2, 28));
        bits.setCount(24);
        QCOMPARE(bits.columnCount(), 24);
        bits.setColumnCount(6);
        QCOMPARE(bits.rowCount(), 4);
        QCOMPARE(bits.minimumSize(), QSize(26 * 6 + 2, 26 * 4 + 2));
        QSignalSpy changed(&bits, &BitfieldWidget::bitsChanged);
        sendMouse(&bits, QEvent::MouseButtonPress, cellCentre(1, 2), Qt::LeftButton);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(bits.toUInt64(), quint64(1) << 8);
        sendMouse(&bits, QEvent::MouseButtonRelease, cellCentre(1, 2), Qt::NoButton);
        sendMouse(&bits, QEvent::MouseButtonPress, cellCentre(1, 2), Qt::LeftButton);
        QCOMPARE(bits.toUInt64(), quint64(0));
    }

    // All eight bits start set, and the press on cell 0 clears it, so the drag clears every cell
    // it enters. Columns 1..4 follow, and the second move inside each cell adds nothing. The move
    // after the release, with no button held, writes nothing. 0xFF less bits 0..4 is 0xE0, with
    // one emission for each of the five cells changed.
    void bitfieldDragWritesThePressedValue()
    {
        BitfieldWidget bits;
        bits.setCount(8);
        bits.setFromUInt64(0xFF);
        QSignalSpy changed(&bits, &BitfieldWidget::bitsChanged);
        sendMouse(&bits, QEvent::MouseButtonPress, cellCentre(0, 0), Qt::LeftButton);
        for (int column = 1; column < 5; ++column) {
            sendMouse(&bits, QEvent::MouseMove, cellCentre(0, column), Qt::LeftButton);
            sendMouse(&bits, QEvent::MouseMove, cellCentre(0, column) + QPoint(3, 0),
                      Qt::LeftButton);
        }
        sendMouse(&bits, QEvent::MouseButtonRelease, cellCentre(0, 4), Qt::NoButton);
        sendMouse(&bits, QEvent::MouseMove, cellCentre(0, 6), Qt::NoButton);
        QCOMPARE(bits.toUInt64(), quint64(0xE0));
        QCOMPARE(changed.count(), 5);
    }

    void bitfieldIgnoresPressesOutsideTheBits_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::newRow("negative") << QPoint(-5, 3);
        QTest::newRow("right of the grid") << cellCentre(0, 4);
        QTest::newRow("below the grid") << cellCentre(3, 0);
        QTest::newRow("cell past the bit count") << cellCentre(2, 3);
    }
    void bitfieldIgnoresPressesOutsideTheBits()
    {
        QFETCH(QPoint, pos);
        BitfieldWidget bits;
        bits.setCount(10);
        // Bits 8 and 9 sit in row 2, columns 0 and 1, so the data row's cell (2,3) would be bit
        // 11, past the count. Column 4 and row 3 lie outside the grid.
        bits.setColumnCount(4); // three rows, two cells of the last one unused
        QSignalSpy changed(&bits, &BitfieldWidget::bitsChanged);
        sendMouse(&bits, QEvent::MouseButtonPress, pos, Qt::LeftButton);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(bits.toUInt64(), quint64(0));
        QCOMPARE(bits.count(), 10);
    }

    void bitfieldValueConversions()
    {
        // Only the low 24 bits are kept: 0xFFFFFFFFFFAA00AA becomes 0xAA00AA. 0xAA has bits 1 and
        // 7 set and bit 0 clear, so bit i of the number is bits()[i]. Shrinking to 16 keeps 0xAA.
        // With 70 bits set, the number gives the low 64, all ones. These calls from code never
        // emit bitsChanged.
        BitfieldWidget bits;
        bits.setCount(24);
        QSignalSpy changed(&bits, &BitfieldWidget::bitsChanged);
        bits.setFromUInt64(0xFFFFFFFFFFAA00AAULL);
        QCOMPARE(bits.count(), 24);
        QCOMPARE(bits.toUInt64(), quint64(0xAA00AA));
        QVERIFY(bits.bits().testBit(1) && bits.bits().testBit(7) && !bits.bits().testBit(0));
        bits.setCount(16);
        QCOMPARE(bits.toUInt64(), quint64(0xAA));
        bits.setBits(QBitArray(16, true));
        QCOMPARE(bits.toUInt64(), quint64(0xFFFF));
        bits.setCount(70);
        bits.setBits(QBitArray(70, true));
        QCOMPARE(bits.toUInt64(), ~quint64(0));
        QCOMPARE(changed.count(), 0);
    }

    // The cell the arrows and Space work on is marked, whether the cells carry labels or not.
    void bitfieldShowsTheKeyboardCell_data()
    {
        QTest::addColumn<bool>("labels");
        QTest::newRow("with labels") << true;
        QTest::newRow("without labels") << false;
    }
    // Three grabs: focused, after Right, and after the focus went. The mark must move with the
    // arrow and must show only while the field has focus; the arrow alone leaves every bit clear.
    void bitfieldShowsTheKeyboardCell()
    {
        QFETCH(bool, labels);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *field = new BitfieldWidget(&window);
        field->setCount(8);
        field->setColumnCount(8);
        if (labels)
            field->setLabels({"1", "2", "3", "4", "5", "6", "7", "8"});
        layout->addWidget(field);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        const QImage first = field->grab().toImage();
        QTest::keyClick(field, Qt::Key_Right);
        const QImage second = field->grab().toImage();
        field->clearFocus();
        QTRY_VERIFY(!field->hasFocus());
        const QImage unfocused = field->grab().toImage();
        QVERIFY2(second != first, "the marked cell does not follow the arrow");
        QVERIFY2(second != unfocused, "no cell marked while the field has the keyboard");
        QCOMPARE(field->toUInt64(), quint64(0));
    }

    // Drawn once enabled and once disabled; the test passes if painting completes.
    void bitfieldPaintsWithLabels()
    {
        BitfieldWidget bits;
        bits.setCount(4);
        bits.setLabels({"a", "b", "c", "d"});
        bits.setCount(6); // more bits than labels must not read past the list
        bits.resize(bits.minimumSize());
        QImage image(bits.size(), QImage::Format_ARGB32);
        bits.render(&image);
        bits.setEnabled(false);
        bits.render(&image);
    }

    void lineEditMarksItsContent()
    {
        // The checker makes any non-empty text correct. A new edit has no mark; emptying it by
        // Backspace marks it incorrect with a red border, and typing "b" marks it correct with
        // only the right padding left. After clear() the mark reads correct while the style sheet
        // is empty.
        ContentAwareLineEdit edit;
        edit.setChecker([](const QString &text) { return !text.isEmpty(); });
        QCOMPARE(edit.mark(), int(ContentAwareLineEdit::NoMark));
        edit.setText("a");
        edit.setCursorPosition(1);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QCOMPARE(edit.mark(), int(ContentAwareLineEdit::IncorrectMark));
        QVERIFY(edit.styleSheet().contains("border-color: red"));
        QTest::keyClick(&edit, Qt::Key_B);
        QCOMPARE(edit.mark(), int(ContentAwareLineEdit::CorrectMark));
        QCOMPARE(edit.styleSheet(), QString("QLineEdit { padding-right: 20px }"));
        QVERIFY(!edit.check(QString()));
        edit.clear();
        QCOMPARE(edit.mark(), int(ContentAwareLineEdit::CorrectMark));
        QVERIFY(edit.text().isEmpty());
        QVERIFY(edit.styleSheet().isEmpty());
    }

    void lineEditRemembersItsFirstText()
    {
        // The first text set is the reference: isChanged is true for other text and false again
        // once the first text is back.
        ContentAwareLineEdit edit;
        edit.setText("first");
        QVERIFY(!edit.isChanged());
        edit.setText("second");
        QVERIFY(edit.isChanged());
        edit.setText("first");
        QVERIFY(!edit.isChanged());
        edit.setWarning("too long");
        QCOMPARE(edit.warning(), QString("too long"));
    }

    void lineEditReportsFocusAndPaintsItsMark()
    {
        // Focus events sent directly emit focusIn and focusOut once each. The edit is then drawn
        // after a passing and a failing check.
        ContentAwareLineEdit edit;
        QSignalSpy focusIn(&edit, &ContentAwareLineEdit::focusIn);
        QSignalSpy focusOut(&edit, &ContentAwareLineEdit::focusOut);
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(&edit, &in);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(&edit, &out);
        QCOMPARE(focusIn.count(), 1);
        QCOMPARE(focusOut.count(), 1);
        edit.resize(120, 24);
        QImage image(edit.size(), QImage::Format_ARGB32);
        for (const QString &text : {QString("ok"), QString()}) {
            edit.setChecker([](const QString &t) { return !t.isEmpty(); });
            edit.check(text);
            edit.render(&image);
        }
    }

    void lineEditDoubleClickSelectsAll()
    {
        ContentAwareLineEdit edit;
        edit.setText("two words");
        edit.resize(200, 30);
        QTest::mouseDClick(&edit, Qt::LeftButton, Qt::NoModifier, QPoint(5, 15));
        QCOMPARE(edit.selectedText(), QString("two words"));
    }

    void comboBoxKeepsAFreshPopupOpen()
    {
        ComboBox combo;
        combo.addItems({"one", "two"});
        combo.show();
        QVERIFY(QTest::qWaitForWindowExposed(&combo));
        QSignalSpy shown(&combo, &ComboBox::popupShown);
        QSignalSpy hidden(&combo, &ComboBox::popupHidden);
        // minimumPopupMs is static and shared by every ComboBox, so its value is saved here and
        // restored before the checks that could fail.
        const int saved = ComboBox::minimumPopupMs;
        // Longer than any loaded machine takes from the opening to the release.
        ComboBox::minimumPopupMs = 600000;
        combo.showPopup();
        QCOMPARE(shown.count(), 1);
        combo.hidePopup(); // the release of the opening click
        QVERIFY(combo.view()->isVisible());
        QCOMPARE(hidden.count(), 0);
        ComboBox::minimumPopupMs = 0;
        combo.hidePopup();
        ComboBox::minimumPopupMs = saved;
        QVERIFY(!combo.view()->isVisible());
        QVERIFY(hidden.wait());
        QCOMPARE(hidden.count(), 1);
    }

    void comboBoxForwardsClicksAndVisibility()
    {
        // A click signal from the list view comes out as the box's clicked, and show and hide emit
        // showed and hided once each.
        ComboBox combo;
        QSignalSpy clicked(&combo, &ComboBox::clicked);
        QSignalSpy showed(&combo, &ComboBox::showed);
        QSignalSpy hided(&combo, &ComboBox::hided);
        emit combo.view()->clicked(QModelIndex());
        combo.show();
        combo.hide();
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(showed.count(), 1);
        QCOMPARE(hided.count(), 1);
    }

    void delegateEditsOnlyCellsWithAChoice()
    {
        // A cell with a single choice gets no editor. The cell with three choices and the index 2
        // opens on "c", without a frame and over the option rectangle. Writing back stores the
        // picked text "b", not its index, and leaves the choices untouched.
        QStandardItemModel model(1, 2);
        model.setData(model.index(0, 0), QStringList{"only"}, Qt::UserRole);
        model.setData(model.index(0, 1), QStringList{"a", "b", "c"}, Qt::UserRole);
        model.setData(model.index(0, 1), 2, Qt::EditRole);
        ComboBoxDelegate delegate;
        QWidget parent;
        QStyleOptionViewItem option;
        option.rect = QRect(3, 4, 50, 20);
        QVERIFY(!delegate.createEditor(&parent, option, model.index(0, 0)));

        QWidget *editor = delegate.createEditor(&parent, option, model.index(0, 1));
        auto *combo = qobject_cast<QComboBox *>(editor);
        QVERIFY(combo);
        QVERIFY(!combo->hasFrame());
        delegate.setEditorData(editor, model.index(0, 1));
        QCOMPARE(combo->currentText(), QString("c"));
        delegate.updateEditorGeometry(editor, option, model.index(0, 1));
        QCOMPARE(editor->geometry(), option.rect);
        combo->setCurrentIndex(1);
        delegate.setModelData(editor, &model, model.index(0, 1));
        QCOMPARE(model.data(model.index(0, 1), Qt::EditRole).toString(), QString("b"));
        QCOMPARE(model.data(model.index(0, 1), Qt::UserRole).toStringList(),
                 QStringList({"a", "b", "c"}));
    }

    // The editor opens on the cell's entry, given as its index or its text; left with Enter
    // or Tab untouched, the cell keeps the entry it had, and a value that is none of the
    // choices is kept until one is picked.
    void delegateOpensOnTheCellsEntry_data()
    {
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QVariant>("cell");
        QTest::addColumn<int>("key"); // that leaves the editor; 0 for none
        QTest::addColumn<QString>("shown");
        QTest::newRow("a text") << QStringList{"x", "y"} << QVariant("y") << 0 << "y";
        QTest::newRow("an index") << QStringList{"x", "y"} << QVariant(1) << 0 << "y";
        QTest::newRow("a text, Enter")
            << QStringList{"2.48", "2.64"} << QVariant("2.64") << int(Qt::Key_Return) << "2.64";
        QTest::newRow("a text, Tab")
            << QStringList{"2.48", "2.64"} << QVariant("2.64") << int(Qt::Key_Tab) << "2.64";
        QTest::newRow("none of the choices, Enter")
            << QStringList{"x", "y"} << QVariant("z") << int(Qt::Key_Return) << "";
    }

    // The editor is the combo box under the viewport. Leaving it with the given key must close it
    // and leave the cell's value exactly as stored, text staying text. "z" is none of the choices,
    // so the box shows nothing and the cell keeps "z".
    void delegateOpensOnTheCellsEntry()
    {
        QFETCH(QStringList, choices);
        QFETCH(QVariant, cell);
        QFETCH(int, key);
        QFETCH(QString, shown);
        QStandardItemModel model(2, 1);
        model.setData(model.index(0, 0), choices, Qt::UserRole);
        model.setData(model.index(0, 0), cell, Qt::EditRole);
        ComboBoxDelegate delegate;
        QTableView view;
        view.setModel(&model);
        view.setItemDelegate(&delegate);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.setCurrentIndex(model.index(0, 0));
        view.edit(model.index(0, 0));
        auto *editor = view.viewport()->findChild<QComboBox *>();
        QVERIFY(editor);
        QCOMPARE(editor->currentText(), shown);
        if (key == 0)
            return;
        QTest::keyClick(editor, Qt::Key(key));
        QTRY_VERIFY(!view.viewport()->findChild<QComboBox *>());
        QCOMPARE(model.data(model.index(0, 0), Qt::EditRole), cell);
    }

    void lineCopyWidgetCopiesAndCloses()
    {
        // The QPointer turns null once the window is deleted, which the Ok click must cause.
        QPointer<LineCopyWidget> window = new LineCopyWidget;
        window->setTitle("Serial:");
        window->setText("80001234");
        window->show();
        QCOMPARE(window->findChild<QLabel *>("lblTitle")->text(), QString("Serial:"));
        auto *text = window->findChild<QLineEdit *>("leText");
        QVERIFY(text->isReadOnly());
        // Cleared first so the text compared can only come from the Copy button.
        QApplication::clipboard()->clear();
        QTest::mouseClick(window->findChild<QPushButton *>("pbCopy"), Qt::LeftButton);
        QCOMPARE(QApplication::clipboard()->text(), QString("80001234"));
        QTest::mouseClick(window->findChild<QPushButton *>("pbOk"), Qt::LeftButton);
        QTRY_VERIFY(window.isNull());
    }

    void filtersReportTheirOneEvent_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("event");
        QTest::addColumn<bool>("emits");
        QTest::addColumn<bool>("reachesWidget");
        QTest::newRow("click: release") << "click"
                                        << "release" << true << false;
        QTest::newRow("click: key passes") << "click"
                                           << "key a" << false << true;
        QTest::newRow("space: space") << "space"
                                      << "space" << true << false;
        QTest::newRow("space: other key passes") << "space"
                                                 << "key a" << false << true;
        QTest::newRow("tab: tab") << "tab"
                                  << "tab" << true << false;
        QTest::newRow("tab: escape passes") << "tab"
                                            << "escape" << false << true;
        QTest::newRow("escape: escape") << "escape"
                                        << "escape" << true << false;
        QTest::newRow("escape: tab passes") << "escape"
                                            << "tab" << false << true;
        QTest::newRow("focus out: focus out") << "focus"
                                              << "focus out" << true << true;
        QTest::newRow("focus out: release passes") << "focus"
                                                   << "release" << false << true;
        QTest::newRow("paste: other key passes") << "paste"
                                                 << "key a" << false << true;
    }
    void filtersReportTheirOneEvent()
    {
        QFETCH(QString, filter);
        QFETCH(QString, event);
        QFETCH(bool, emits);
        QFETCH(bool, reachesWidget);
        EventCounter widget;
        widget.show();
        std::unique_ptr<QObject> catcher = makeFilter(filter);
        widget.installEventFilter(catcher.get());
        // The spy watches the one signal the filter's own class declares.
        QSignalSpy spy(catcher.get(), ownSignal(catcher.get()).constData());
        QVERIFY(spy.isValid());
        std::unique_ptr<QEvent> sent = makeEvent(event);
        // Reset after the show, so only the sent event is counted.
        widget.seen = 0;
        QApplication::sendEvent(&widget, sent.get());
        // Catching filters swallow their event, and the widget sees nothing. The focus-out catcher
        // reports and still lets the event through, and any other event passes without a report.
        QCOMPARE(spy.count(), emits ? 1 : 0);
        QCOMPARE(widget.seen, reachesWidget ? 1 : 0);
    }

    // A closed window's widgets get no reports: whatever is connected would act on a window
    // that is going. The event passes unchanged.
    void filtersStayQuietForAHiddenWindow_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("event");
        QTest::newRow("click") << "click"
                               << "release";
        QTest::newRow("space") << "space"
                               << "space";
        QTest::newRow("tab") << "tab"
                             << "tab";
        QTest::newRow("escape") << "escape"
                                << "escape";
        QTest::newRow("focus out") << "focus"
                                   << "focus out";
    }
    void filtersStayQuietForAHiddenWindow()
    {
        QFETCH(QString, filter);
        QFETCH(QString, event);
        QWidget window;
        // The window is shown and hidden before the filter is installed, so the event goes to a
        // widget in a closed window. It must get there once, with no report.
        auto *widget = new EventCounter;
        widget->setParent(&window);
        window.show();
        window.hide();
        std::unique_ptr<QObject> catcher = makeFilter(filter);
        widget->installEventFilter(catcher.get());
        QSignalSpy spy(catcher.get(), ownSignal(catcher.get()).constData());
        std::unique_ptr<QEvent> sent = makeEvent(event);
        widget->seen = 0;
        QApplication::sendEvent(widget, sent.get());
        QCOMPARE(spy.count(), 0);
        QCOMPARE(widget->seen, 1);
    }

    // A focused widget loses its focus while it is destroyed, in a window that stays; the
    // slot that moves the focus to a sibling must not run then.
    void focusOutCatcherIsQuietWhileItsWidgetIsDestroyed()
    {
        QWidget window;
        auto *watched = new QLineEdit(&window);
        auto *sibling = new QLineEdit(&window);
        sibling->move(0, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *catcher = new FocusOutCatcher(watched);
        watched->installEventFilter(catcher);
        int reports = 0;
        // sibling is the context object. The first focus move to sibling proves the report reaches
        // the slot. Deleting watched while it holds the focus must add no report.
        connect(catcher, &FocusOutCatcher::focusOuted, sibling, [&reports] { ++reports; });
        watched->setFocus();
        QTRY_VERIFY(watched->hasFocus());
        sibling->setFocus();
        QTRY_COMPARE(reports, 1);
        watched->setFocus();
        QTRY_VERIFY(watched->hasFocus());
        delete watched;
        QCOMPARE(reports, 1);
    }

    // A window destroyed while shown gives up the focus as it hides, after its own
    // destructor has run: what is connected may not act on the window then.
    void focusOutCatcherIsQuietWhileItsWindowIsDestroyed()
    {
        auto *window = new QWidget;
        auto *watched = new QLineEdit(window);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto *catcher = new FocusOutCatcher(watched);
        watched->installEventFilter(catcher);
        int reports = 0;
        // Destroying the whole window while watched holds the focus must produce no report.
        connect(catcher, &FocusOutCatcher::focusOuted, [&reports] { ++reports; });
        watched->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), watched);
        delete window;
        QCOMPARE(reports, 0);
    }

    void pasteCatcherJudgesTheClipboard_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<bool>("shiftInsert"); // else Ctrl+V
        // A tab inside the text or more than 95 characters is blocked, so 96 is refused and 95
        // passes. Empty and Cyrillic text pass, and Shift+Insert is judged like Ctrl+V.
        QTest::newRow("latin name") << "John Smith_1" << false << false;
        QTest::newRow("cyrillic name") << QString::fromUtf8("Пётр №2") << false << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("tab inside") << "John\tSmith" << true << false;
        QTest::newRow("too long") << QString(96, QLatin1Char('a')) << true << false;
        QTest::newRow("longest allowed") << QString(95, QLatin1Char('a')) << false << false;
        QTest::newRow("tab inside, Shift+Insert") << "John\tSmith" << true << true;
        QTest::newRow("latin name, Shift+Insert") << "John Smith_1" << false << true;
    }
    void pasteCatcherJudgesTheClipboard()
    {
        QFETCH(QString, clipboard);
        QFETCH(bool, blocked);
        QFETCH(bool, shiftInsert);
        // The clipboard is filled before the key, since the catcher judges what is on it at the
        // moment of the paste.
        QApplication::clipboard()->setText(clipboard);
        QLineEdit edit;
        edit.show();
        PasteCatcher catcher;
        edit.installEventFilter(&catcher);
        QSignalSpy spy(&catcher, &PasteCatcher::blocked);
        if (shiftInsert)
            QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
        else
            QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(spy.count(), blocked ? 1 : 0);
        // The key always goes on: the edit itself pastes.
        QCOMPARE(edit.text(), clipboard);
    }
};

QTEST_MAIN(TestCommonWidgets)
#include "test_commonwidgets.moc"
