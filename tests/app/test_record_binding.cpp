#include "app/CellBinding.h"
#include "app/RecordBinding.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

namespace {
// A form over a four-byte record: a number in byte 0 and in byte 1, two independent flags in
// the low bits of byte 2, and a byte the form never shows.
class Form : public QWidget
{
public:
    explicit Form(const QByteArray &held) : device(held)
    {
        for (QSpinBox *&spin : spins) {
            spin = new QSpinBox(this);
            spin->setRange(0, 255);
        }
        // The first number is taken when the user leaves it or presses Return.
        spins[0]->setKeyboardTracking(false);
        for (QCheckBox *&box : flags)
            box = new QCheckBox(this);
        RecordBinding::Surface surface;
        surface.held = [this] { return device; };
        surface.show = [this](const QByteArray &record) { showRecord(record); };
        surface.compose = [this](const QByteArray &base) { return composed(base); };
        surface.write = [this](const QByteArray &record) {
            device = record;
            ++writes;
            return true;
        };
        binding = new RecordBinding(this,
                                    RecordFields{{0, 1, RecordFields::Value},
                                                 {1, 1, RecordFields::Value},
                                                 {2, 1, RecordFields::Flags, 0x03},
                                                 {2, 1, RecordFields::Reserved, 0xFC},
                                                 {3, 1, RecordFields::Reserved}},
                                    surface);
        binding->showHeld();
    }

    // The user types into a number without leaving it.
    void type(const QString &keys, int at = 0)
    {
        QTest::keyClicks(spins[at], keys);
        QCoreApplication::processEvents();
    }
    void typeOver(const QString &keys, int at = 0)
    {
        spins[at]->setFocus();
        spins[at]->selectAll();
        type(keys, at);
    }
    // Return: the number takes its text as the value.
    void confirm(int at = 0)
    {
        QTest::keyClick(spins[at], Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    // The user sets the controls to show `record`, one event after another.
    void edit(const QByteArray &record)
    {
        showRecord(record);
        QCoreApplication::processEvents();
    }

    // What the controls show, in the record's form.
    QByteArray shown() { return composed(binding->shownRecord()).left(3); }

    // The device sends a record.
    void arrive(const QByteArray &record)
    {
        device = record;
        binding->follow();
    }

    QByteArray device;
    int writes = 0;
    RecordBinding *binding = nullptr;

private:
    void showRecord(const QByteArray &record)
    {
        for (int at = 0; at < 2; ++at)
            spins[at]->setValue(quint8(record.at(at)));
        for (int bit = 0; bit < 2; ++bit)
            flags[bit]->setChecked(record.at(2) & (1 << bit));
    }
    QByteArray composed(QByteArray record) const
    {
        for (int at = 0; at < 2; ++at)
            record[at] = char(spins[at]->value());
        quint8 byte = quint8(record.at(2)) & ~0x03;
        for (int bit = 0; bit < 2; ++bit)
            byte |= flags[bit]->isChecked() ? quint8(1 << bit) : 0;
        record[2] = char(byte);
        return record;
    }

    QSpinBox *spins[2] = {};
    QCheckBox *flags[2] = {};
};

QByteArray bytes(const char *hex)
{
    return QByteArray::fromHex(hex);
}
} // namespace

class TestRecordBinding : public QObject
{
    Q_OBJECT
private slots:
    // The user edits (each step its own event), then the device sends a record: what the
    // controls show, whether the form counts as changed, and what a save writes. Keys typed
    // into a number go before the record and after it, then Return.
    void anArrivingRecordFollowsWhatTheUserLeft_data()
    {
        QTest::addColumn<QByteArray>("held");
        QTest::addColumn<QList<QByteArray>>("edits");
        QTest::addColumn<QStringList>("typed");
        // The number typed into: the first takes its text when left, the second at each key.
        QTest::addColumn<int>("typedAt");
        QTest::addColumn<QByteArray>("arrived");
        QTest::addColumn<QByteArray>("shown");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QByteArray>("saved");
        // Whether a number differs from the one the device's record showed before the user
        // took it: one set back does not, though it stays the user's.
        QTest::addColumn<bool>("differs");
        QTest::newRow("untouched fields follow")
            << bytes("05010000") << QList<QByteArray>{} << QStringList{} << 0 << bytes("09040307")
            << bytes("090403") << false << bytes("09040307") << false;
        QTest::newRow("the user's number stays")
            << bytes("05010000") << QList<QByteArray>{bytes("070100")} << QStringList{} << 0
            << bytes("09040007") << bytes("070400") << true << bytes("07040007") << true;
        QTest::newRow("a number set back stays the user's")
            << bytes("05010000") << QList<QByteArray>{bytes("070100"), bytes("050100")}
            << QStringList{} << 0 << bytes("09040000") << bytes("050400") << true
            << bytes("05040000") << false;
        QTest::newRow("flags are taken bit by bit")
            << bytes("05010000") << QList<QByteArray>{bytes("050101")} << QStringList{} << 0
            << bytes("050102fc") << bytes("050103") << true << bytes("050103fc") << false;
        QTest::newRow("bytes the form does not show are the device's")
            << bytes("050100aa") << QList<QByteArray>{bytes("060100")} << QStringList{} << 0
            << bytes("0501f055") << bytes("0601f0") << true << bytes("0601f055") << true;
        QTest::newRow("a number being typed goes on after the record")
            << bytes("05010000") << QList<QByteArray>{} << QStringList{"1", "2"} << 0
            << bytes("09040307") << bytes("0c0403") << true << bytes("0c040307") << true;
        QTest::newRow("a number being typed goes on after a record leaving it as it was")
            << bytes("05010000") << QList<QByteArray>{} << QStringList{"1", "2"} << 0
            << bytes("05040307") << bytes("0c0403") << true << bytes("0c040307") << true;
        QTest::newRow("a number typed as it was shown stays the user's while typed")
            << bytes("05010000") << QList<QByteArray>{} << QStringList{"1", ""} << 1
            << bytes("09040307") << bytes("090103") << true << bytes("09010307") << true;
    }

    void anArrivingRecordFollowsWhatTheUserLeft()
    {
        QFETCH(QByteArray, held);
        QFETCH(QList<QByteArray>, edits);
        QFETCH(QStringList, typed);
        QFETCH(int, typedAt);
        QFETCH(QByteArray, arrived);
        QFETCH(QByteArray, shown);
        QFETCH(bool, changed);
        QFETCH(QByteArray, saved);
        QFETCH(bool, differs);
        Form form(held);
        for (const QByteArray &edit : edits)
            form.edit(edit);
        if (!typed.isEmpty())
            form.typeOver(typed.first(), typedAt);
        form.arrive(arrived);
        if (!typed.isEmpty()) {
            form.type(typed.last(), typedAt);
            form.confirm(typedAt);
        }
        QCOMPARE(form.shown().toHex(), shown.toHex());
        QCOMPARE(form.binding->isChanged(), changed);
        QCOMPARE(form.binding->differsFromShown(0, 2), differs);
        // The record kept as the device's is the arrived one, whatever the form shows.
        QCOMPARE(form.binding->held().toHex(), arrived.toHex());
        QVERIFY(form.binding->save());
        QCOMPARE(form.device.toHex(), saved.toHex());
        QVERIFY(!form.binding->isChanged());
    }

    // A save takes the record the device holds at the moment of the save, also one that came
    // in without being shown; the checks see the user's field as soon as it is edited.
    void aSaveIsTheUsersFieldsOverTheRecordOfThatMoment()
    {
        Form form(bytes("05010000"));
        form.edit(bytes("070100"));
        QVERIFY(form.binding->isUsers(0, 1));
        QVERIFY(!form.binding->isUsers(1, 2));
        form.device = bytes("05090233");
        QCOMPARE(form.binding->toSave().toHex(), QByteArray("07090233"));
        QCOMPARE(form.writes, 0);
        QVERIFY(form.binding->save());
        QCOMPARE(form.writes, 1);
        // Nothing is the user's after the save: the next record is shown as it is.
        form.arrive(bytes("08080000"));
        QCOMPARE(form.shown().toHex(), QByteArray("080800"));
    }

    // An edit the user has not yet left (no event has run) counts for the checks and a save.
    void anEditIsTheUsersBeforeItsEventEnds()
    {
        Form form(bytes("05010000"));
        form.binding->root()->findChildren<QSpinBox *>().first()->setValue(7);
        QVERIFY(form.binding->isChanged());
        form.arrive(bytes("09010000"));
        QCOMPARE(form.shown().toHex(), QByteArray("070100"));
    }

    // Showing the device's record again drops the user's fields; so does forgetting them.
    void showingTheHeldRecordDropsTheUsersFields()
    {
        Form form(bytes("05010000"));
        form.edit(bytes("070100"));
        form.device = bytes("09010000");
        form.binding->showHeld();
        QCOMPARE(form.shown().toHex(), QByteArray("090100"));
        QVERIFY(!form.binding->isChanged());
        form.edit(bytes("060100"));
        form.binding->forget();
        form.arrive(bytes("04010000"));
        QCOMPARE(form.shown().toHex(), QByteArray("040100"));
    }

    // The binding is found under its surface's root by name.
    void aSurfaceBindingIsFoundByItsRoot()
    {
        Form form(bytes("05010000"));
        QCOMPARE(RecordBinding::of(&form), form.binding);
        QCOMPARE(form.binding->objectName(), QLatin1String(RecordBinding::ObjectName));
        QWidget plain;
        QVERIFY(!RecordBinding::of(&plain));
    }

    // A window tells of its end before its children go: a record arriving then (as when the
    // views refresh on the window's end) finds nothing to show into.
    void aRecordArrivingAsTheRootGoesIsIgnored()
    {
        auto *form = new Form(bytes("05010000"));
        RecordBinding *binding = form->binding;
        QObject::connect(form, &QObject::destroyed, binding, [binding] {
            binding->follow();
            binding->save();
        });
        delete form;
    }

    // A table cell's editor is bound to the cell: a row the model reports changed follows in
    // the editor unless the user changed it; an editor left unchanged commits nothing.
    void aCellEditorFollowsItsCell_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QVariant>("committed");
        QTest::newRow("left alone") << QString() << "device" << QVariant();
        QTest::newRow("typed") << "user"
                               << "user" << QVariant(QStringLiteral("user"));
    }

    void aCellEditorFollowsItsCell()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(QVariant, committed);
        QStandardItemModel model(1, 2);
        model.setData(model.index(0, 0), QStringLiteral("first"));
        QLineEdit editor;
        CellBinding::bind(
            &editor, model.index(0, 0), CellBinding::Text,
            [&editor](const QVariant &text) { editor.setText(text.toString()); },
            [&editor](const QVariant &) { return QVariant(editor.text()); });
        CellBinding::show(&editor);
        QCOMPARE(editor.text(), QStringLiteral("first"));
        if (!typed.isEmpty()) {
            editor.selectAll();
            QTest::keyClicks(&editor, typed);
        }
        {
            // The whole row changes in one signal, which a view does not pass to its editors.
            const QSignalBlocker quiet(&model);
            model.setData(model.index(0, 0), QStringLiteral("device"));
            model.setData(model.index(0, 1), QStringLiteral("other"));
        }
        emit model.dataChanged(model.index(0, 0), model.index(0, 1));
        QCOMPARE(editor.text(), shown);
        QCOMPARE(CellBinding::toCommit(&editor), committed);
    }

    // A mask in a cell is taken bit by bit: the user's tick and the device's new bit both stay.
    void aCellMaskIsTakenBitByBit()
    {
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), 0x10u, Qt::EditRole);
        quint32 ticks = 0;
        QWidget editor;
        CellBinding::bind(
            &editor, model.index(0, 0), CellBinding::Flags,
            [&ticks](const QVariant &mask) { ticks = mask.toUInt(); },
            [&ticks](const QVariant &) { return QVariant(ticks); });
        CellBinding::show(&editor);
        ticks |= 0x02;
        RecordBinding::of(&editor)->noteEdit();
        QCoreApplication::processEvents();
        model.setData(model.index(0, 0), 0x14u, Qt::EditRole);
        QCOMPARE(ticks, 0x16u);
        QCOMPARE(CellBinding::toCommit(&editor).toUInt(), 0x16u);
    }
};

QTEST_MAIN(TestRecordBinding)
#include "test_record_binding.moc"
