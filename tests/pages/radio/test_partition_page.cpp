/*
 * Qt Test cases for the radio partition pages, checking input validation, name storage, focus
 * movement, state icons, energy-saving bits, drag-and-drop of device keys, the sensor enrolment
 * list, and range spin boxes. init builds a fresh Overmind and ModalRecorder before every test
 * slot, and cleanup destroys them. Tests that read device limits depend on that Overmind.
 * Data-driven slots pair a `_data` table with a body that fetches one row at a time. Module-level
 * helpers build drag payloads and partition statuses so the tests can feed widgets directly.
 */
#include "app/Logger.h"
#include "app/Overmind.h"
#include "pages/radio/AddSensorsList.h"
#include "pages/radio/CustomSpinBox.h"
#include "pages/radio/DeleteById.h"
#include "pages/radio/PartitionCommandLinkButton.h"
#include "pages/radio/PartitionSelectionWidget.h"
#include "pages/radio/PartitionWidget.h"
#include "pages/radio/SensorItemModel.h"
#include "radio/NameField.h"
#include "radio/Partition.h"
#include "radio/PartitionModel.h"
#include "support/ModalRecorder.h"

#include <QApplication>
#include <QComboBox>
#include <QDataStream>
#include <QDropEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {
// Encodes each key the way an item view's drag data is laid out: a row index, column 0, then a
// role map. The key goes in Qt::UserRole beside a fixed display text, and rows count up from 0.
// The caller owns the returned QMimeData.
QMimeData *payloadOf(const QList<quintptr> &keys)
{
    QByteArray encoded;
    QDataStream stream(&encoded, QIODevice::WriteOnly);
    int row = 0;
    for (quintptr key : keys) {
        QMap<int, QVariant> roles;
        roles.insert(Qt::DisplayRole, QStringLiteral("card"));
        roles.insert(Qt::UserRole, QVariant::fromValue<quintptr>(key));
        stream << row++ << 0 << roles;
    }
    auto *data = new QMimeData;
    data->setData(QStringLiteral("application/x-qabstractitemmodeldatalist"), encoded);
    return data;
}

// Starts from a zero-initialized status, so every field except the state and the configuration
// flag stays 0.
s_PartitionStatus statusOf(quint16 state)
{
    s_PartitionStatus status{};
    status.mainState = state;
    status.configurationAllowed = 1;
    return status;
}
} // namespace

// Each test slot gets its own Overmind and recorder, so no state from one test reaches the next.
class TestPartitionPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<Overmind> overmind;
    std::unique_ptr<ModalRecorder> boxes;

private slots:
    // Runs once, before any test slot.
    void initTestCase() { Logger::registerMetaType(); }
    void init()
    {
        overmind = std::make_unique<Overmind>();
        // The device limits read later, such as maxSensors in deleteByNumberRanges, come from this
        // initialization.
        overmind->deviceInfo().initForExecution(0, 0, 0, 0x0104);
        boxes = std::make_unique<ModalRecorder>();
    }
    void cleanup()
    {
        // Resets the recorder first, so objects are torn down in the reverse of their creation
        // order.
        boxes.reset();
        overmind.reset();
    }

    void numberInput_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        // Typed into, but no number: the field keeps its value.
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("5") << "5" << true;
        QTest::newRow("99") << "99" << true;
        QTest::newRow("executive 17") << "17" << false;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("leading zero") << "07" << false;
        QTest::newRow("100") << "100" << false;
        QTest::newRow("letters") << "1a" << false;
    }
    // Only QValidator::Acceptable counts as accepted, so an Intermediate result for empty text
    // fails the row just as Invalid does. The position argument is only there because validate
    // needs it.
    void numberInput()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        CustomSpinBox box;
        int position = 0;
        QCOMPARE(box.validate(text, position) == QValidator::Acceptable, accepted);
    }

    void namePattern_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("latin") << "Hall. B" << true;
        QTest::newRow("cyrillic") << QString::fromUtf8("Ёлка №5") << true;
        QTest::newRow("63") << QString(63, QLatin1Char('x')) << true;
        QTest::newRow("64") << QString(64, QLatin1Char('x')) << false;
        QTest::newRow("quote") << "A\"B" << false;
        QTest::newRow("backslash") << "A\\B" << false;
    }
    // The rows pin the pattern's length cap: 63 characters match and 64 do not.
    void namePattern()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QCOMPARE(QRegularExpression(PartitionWidget::namePattern()).match(name).hasMatch(),
                 accepted);
    }

    // Typed until the field takes no more letters: the name shown is the name Save keeps.
    void nameTypedToTheFieldsEnd_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("letter");
        QTest::newRow("latin") << QString() << QStringLiteral("a");
        QTest::newRow("cyrillic") << QString() << QStringLiteral("Ж");
        QTest::newRow("cyrillic after a latin letter")
            << QStringLiteral("a") << QStringLiteral("Ж");
    }
    void nameTypedToTheFieldsEnd()
    {
        QFETCH(QString, start);
        QFETCH(QString, letter);
        PartitionModel model(nullptr);
        PartitionWidget page(model.partition(1), nullptr);
        auto *name = page.findChild<QLineEdit *>(QStringLiteral("leName"));
        QVERIFY(name && name->isEnabled() && !name->isReadOnly());
        // Selects the existing text so the first typed character replaces it instead of being
        // appended.
        name->selectAll();
        // Key by key: QTest::keyClicks takes Latin-1 only.
        const auto type = [name](const QString &text) {
            QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, text, Qt::NoModifier);
        };
        if (!start.isEmpty())
            type(start);
        // Seventy clicks are more than the 64 characters namePattern rejects, so the field hits
        // its limit before the loop ends.
        for (int typed = 0; typed < 70; ++typed)
            type(letter);
        const QString shown = name->text();
        QVERIFY(shown.startsWith(start + letter));
        // The record is zero-initialized so that nothing from earlier data reaches the name read
        // back.
        s_ExtMemDataPartition record{};
        Partition::writeName(record, shown);
        // The round trip through the record must give back exactly what the field shows, so the
        // field's limit cannot be looser than the record's storage.
        QCOMPARE(nameFieldText(record.name), shown);
        // One more letter would not be kept.
        Partition::writeName(record, shown + letter);
        QVERIFY(nameFieldText(record.name) != shown + letter);
    }

    // The focus in the control partitions box; the user clicks the name field and types, or
    // goes back by Shift+Tab. The focus goes where the user put it, not to the sort box.
    void focusLeavesThePartitionsBox_data()
    {
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("click on the name field, then typing") << true;
        QTest::newRow("Shift+Tab") << false;
    }
    void focusLeavesThePartitionsBox()
    {
        QFETCH(bool, byMouse);
        PartitionModel model(nullptr);
        QWidget window;
        // The page is parented to the window and is deleted with it.
        auto *page = new PartitionWidget(model.partition(1), nullptr, &window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(page);
        window.show();
        QApplication::setActiveWindow(&window);
        // Focus and key events reach widgets only in an active window, so the test waits for
        // activation before moving focus.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *box = page->findChild<PartitionSelectionWidget *>(QStringLiteral("partitions"));
        auto *name = page->findChild<QLineEdit *>(QStringLiteral("leName"));
        auto *sort = page->findChild<QComboBox *>(QStringLiteral("cbSortType"));
        QVERIFY(box && name && sort);
        box->setComboEnabled(true);
        box->combo()->setFocus(Qt::TabFocusReason);
        // QTRY_VERIFY polls because focus can arrive after setFocus returns.
        QTRY_VERIFY(box->combo()->hasFocus());
        if (byMouse) {
            const QString before = name->text();
            QTest::mouseClick(name, Qt::LeftButton, {}, name->rect().center());
            // Keys are sent to whatever holds focus, not to the name field directly, so a focus
            // that landed elsewhere would fail the checks below. End keeps the existing text, so
            // the result is the old name plus the typed word.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Hall"));
            QCOMPARE(QApplication::focusWidget(), name);
            QCOMPARE(name->text(), before + QStringLiteral("Hall"));
        } else {
            QTest::keyClick(box->combo(), Qt::Key_Backtab, Qt::ShiftModifier);
            QVERIFY(QApplication::focusWidget());
            QVERIFY(QApplication::focusWidget() != sort);
            // Focus must leave the selection widget and its children altogether, and must not land
            // on the sort box.
            QVERIFY(!box->isAncestorOf(QApplication::focusWidget()));
        }
    }

    void stateIcons_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("path");
        QTest::newRow("failure") << 6 << ":/images/not_locked.png";
        QTest::newRow("disarmed") << 8 << ":/images/unlocked.png";
        QTest::newRow("armed") << 16 << ":/images/locked.png";
        QTest::newRow("alarm") << 21 << ":/images/alarm.png";
        QTest::newRow("fire") << 24 << ":/images/fire.png";
        QTest::newRow("manual call point") << 25 << ":/images/fire.png";
        QTest::newRow("other") << 5 << ":/images/Clock.png";
    }
    void stateIcons()
    {
        QFETCH(int, state);
        QFETCH(QString, path);
        QCOMPARE(PartitionCommandLinkButton::partitionStateIconPath(quint16(state)), path);
        // Also proves each path names an existing resource, not just that the strings match.
        QVERIFY(!QPixmap(path).isNull());
    }

    void energySaving_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("6") << 6 << 0 << 0x05 << 0x00;
        QTest::newRow("34") << 34 << 0 << 0x01 << 0x00;
        QTest::newRow("27 bit 0 of byte 5") << 27 << 5 << 0x03 << 0x02;
        QTest::newRow("24 bit 3") << 24 << 0 << 0x0F << 0x07;
        QTest::newRow("4 untouched") << 4 << 0 << 0x05 << 0x05;
    }
    void energySaving()
    {
        QFETCH(int, type);
        QFETCH(int, byte);
        QFETCH(int, before);
        QFETCH(int, after);
        quint8 area[192] = {};
        area[byte] = quint8(before);
        // In the rows, type 27 clears only bit 0 of byte 5 (0x03 becomes 0x02), and type 24 clears
        // bit 3 (0x0F becomes 0x07). Types 6 and 34 leave byte 0 at zero, and type 4 leaves it
        // untouched. The 192-byte area is zeroed, so every other byte starts at 0.
        PartitionWidget::clearEnergySaving(type, area);
        QCOMPARE(int(area[byte]), after);
    }

    // Only regular disarmed or unused partitions take drops, and only keys of live devices.
    void dropTargetsAndForeignKeys()
    {
        PartitionModel model(nullptr);
        Partition *one = model.partition(1);
        Partition *two = model.partition(2);
        QVERIFY(one && two);
        PartitionCommandLinkButton executive(model.partition(0), &model);
        PartitionCommandLinkButton all(model.allDevicesPartition(), &model);
        PartitionCommandLinkButton target(two, &model);
        // State 8 is the one stateIcons lists as disarmed and 16 as armed. Partition 0 refuses
        // drops even when disarmed, and partition 2 refuses them while armed.
        model.setPartitionStatus(0, statusOf(8));
        model.setPartitionStatus(2, statusOf(16));
        QVERIFY(!executive.acceptDrops());
        QVERIFY(!target.acceptDrops());
        // Changing the status alone is enough for the button to re-evaluate acceptDrops.
        model.setPartitionStatus(2, statusOf(8));
        QVERIFY(target.acceptDrops());
        // The all-devices button refreshes on the statusUpdated signal and still refuses drops
        // afterwards.
        emit model.allDevicesPartition()->statusUpdated();
        QVERIFY(!all.acceptDrops());

        // A payload from elsewhere: an unknown key, a null key, garbage after it.
        std::unique_ptr<QMimeData> foreign(payloadOf({quintptr(0xDEADBEEF), 0}));
        // Keys that match no device in the model are dropped from the result, so neither the
        // decode nor the drop moves anything.
        QCOMPARE(PartitionCommandLinkButton::droppedDevices(foreign.get(), &model).size(), 0);
        QCOMPARE(target.dropDevices(foreign.get()), 0);
        std::unique_ptr<QMimeData> garbage(new QMimeData);
        garbage->setData(QStringLiteral("application/x-qabstractitemmodeldatalist"),
                         QByteArray("\x00\x00\x00\x01\xff\xff", 6));
        // A stream cut off mid-record yields no devices instead of partial ones.
        QCOMPARE(target.dropDevices(garbage.get()), 0);
        // Dropped by another program: not decoded at all. This payload's one role holds a
        // variant list claiming 1.9 billion entries, which the decoder would try to allocate.
        std::unique_ptr<QMimeData> hostile(new QMimeData);
        hostile->setData(QStringLiteral("application/x-qabstractitemmodeldatalist"),
                         QByteArray::fromHex("000000000000000000000001000000000000000900"
                                             "73730a00"));
        QDropEvent drop(QPointF(1, 1), Qt::MoveAction, hostile.get(), Qt::LeftButton,
                        Qt::NoModifier);
        // The event is sent straight to the button, skipping any drag session, so the check covers
        // the button's own handling of a raw drop.
        QApplication::sendEvent(&target, &drop);
        QVERIFY(!drop.isAccepted());
    }

    void enrolmentListRows()
    {
        AddSensorsList list;
        // Besides setting the prefixed title, this call empties the table, as the last check of
        // the test shows.
        list.setPartitionTitle(QStringLiteral("2. Склад"));
        QCOMPARE(list.findChild<QLabel *>("lblTitle")->text(),
                 QStringLiteral("Add sensors to partition 2. Склад"));
        QCOMPARE(list.rowCount(), 0);
        // setTitle shows its text as given, with no prefix added.
        list.setTitle(QStringLiteral("Add to executable devices"));
        QCOMPARE(list.findChild<QLabel *>("lblTitle")->text(),
                 QStringLiteral("Add to executable devices"));
        QCOMPARE(list.findChild<QLabel *>("lblSensorsCount")->text(), QStringLiteral("0"));

        // Announced in the order 5, 3, then 5 again: two rows, in arrival order.
        for (int id : {5, 3, 5}) {
            s_FullSensorData report{};
            report.settings.bType = 4;
            // Only the id changes between reports; the zeroed report otherwise has just its type
            // set.
            list.addSensor(std::make_shared<Sensor>(uchar(id), &report));
        }
        auto *table = list.findChild<QTableWidget *>("twList");
        QCOMPARE(table->rowCount(), 2);
        // The first column shows the id plus one: id 5 becomes "6" and id 3 becomes "4". The
        // repeated 5 added no row, and the count label follows the row count.
        QCOMPARE(table->item(0, 0)->text(), QStringLiteral("6"));
        QCOMPARE(table->item(1, 0)->text(), QStringLiteral("4"));
        QCOMPARE(list.findChild<QLabel *>("lblSensorsCount")->text(), QStringLiteral("2"));
        list.setPartitionTitle(QStringLiteral("2. Склад"));
        QCOMPARE(table->rowCount(), 0);
    }

    // An emptied number field gets back the value it held when the user came to it.
    void emptiedNumberComesBack()
    {
        CustomSpinBox box;
        box.setRange(1, 99);
        box.setValue(12);
        // The Enter event is when the box records the value to restore, so 12 is kept and the
        // later 30 is not.
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(&box, &enter);
        box.setValue(30);
        box.findChild<QLineEdit *>()->clear();
        QFocusEvent out(QEvent::FocusOut);
        // Leaving the box with empty text puts back the recorded 12, and both the value and the
        // shown text agree.
        QCoreApplication::sendEvent(&box, &out);
        QCOMPARE(box.value(), 12);
        QCOMPARE(box.text(), QStringLiteral("12"));
    }

    void deleteByNumberRanges()
    {
        DeleteById window;
        auto *one = window.findChild<QRadioButton *>("rbRemoveOne");
        auto *from = window.findChild<QSpinBox *>("sbFrom");
        auto *to = window.findChild<QSpinBox *>("sbTo");
        auto *number = window.findChild<QSpinBox *>("sbNum");
        QVERIFY(one->isChecked());
        // The defaults are single-number mode, an upper bound of 10, and a maximum taken from the
        // device limits that init set up.
        QCOMPARE(to->value(), 10);
        QCOMPARE(to->maximum(), overmind->deviceInfo().maxSensors());
        number->setValue(5);
        QVERIFY(one->isChecked());
        // Editing the range start switches to range mode and pushes the end up to 12, so the end
        // is never below the start.
        from->setValue(12);
        QVERIFY(!one->isChecked());
        QCOMPARE(to->value(), 12);
        // Lowering the end below the start does not pull the start down with it.
        to->setValue(3);
        QCOMPARE(from->value(), 12);
    }
};

// The class is declared in this .cpp, so the moc output included below is needed for Q_OBJECT. The
// macro supplies a main that creates the QApplication the widget tests need.
QTEST_MAIN(TestPartitionPage)
#include "test_partition_page.moc"
