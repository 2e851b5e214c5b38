/*
 * Exercises the standalone char, colour, font, date, key sequence and cursor editors and their
 * factories. Each factory test registers a manager with the factory, adds a property and opens an
 * editor through the type-free createEditor path. It then checks that editor changes are written
 * to the manager and that manager changes appear in the editor. Dialog-driven editors run against
 * a ModalRecorder, whose reply function answers each modal request and whose counters and seen
 * list record what was asked; its default answer cancels. The cursor test checks that several
 * editors on one property share a single inner enum property that lives only as long as they do.
 */
#include "propertyeditor/QtCharEdit.h"
#include "propertyeditor/QtCharEditorFactory.h"
#include "propertyeditor/QtColorEditWidget.h"
#include "propertyeditor/QtColorEditorFactory.h"
#include "propertyeditor/QtCursorEditorFactory.h"
#include "propertyeditor/QtDateEditFactory.h"
#include "propertyeditor/QtEnumPropertyManager.h"
#include "propertyeditor/QtFontEditWidget.h"
#include "propertyeditor/QtKeySequenceEdit.h"
#include "propertyeditor/QtKeySequenceEditorFactory.h"
#include "support/ModalRecorder.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {
// Opens an editor the way a browser does: through the type-free factory interface.
QWidget *open(QtAbstractEditorFactoryBase &factory, QtProperty *property, QWidget *parent)
{
    // The call goes through the base reference rather than the typed factory, taking the same
    // virtual path a browser uses.
    return factory.createEditor(property, parent);
}
} // namespace

class TestValueEditors : public QObject
{
    Q_OBJECT
private slots:
    // QSignalSpy can record only signals whose argument types are registered, and several signals
    // spied here carry a QtProperty*.
    void initTestCase() { qRegisterMetaType<QtProperty *>("QtProperty*"); }

    void charEditTakesOnePrintableCharacter()
    {
        QtCharEdit edit;
        QList<QChar> seen;
        connect(&edit, &QtCharEdit::valueChanged, [&seen](const QChar &c) { seen << c; });
        QTest::keyClick(&edit, 'a');
        // Repeating 'a' leaves the value unchanged and emits nothing. Shift alone and Return are
        // not printable, so exactly one entry is recorded.
        QTest::keyClick(&edit, 'a');
        QTest::keyClick(&edit, Qt::Key_Shift, Qt::ShiftModifier);
        QTest::keyClick(&edit, Qt::Key_Return);
        QCOMPARE(seen, QList<QChar>{QChar('a')});
        QCOMPARE(edit.findChild<QLineEdit *>()->text(), QStringLiteral("a"));
        edit.setValue(QChar());
        QVERIFY(edit.findChild<QLineEdit *>()->text().isEmpty());
        QCOMPARE(seen.size(), 1); // setValue never emits
    }

    void charFactoryCommits()
    {
        QtCharPropertyManager manager;
        QtCharEditorFactory factory;
        factory.addPropertyManager(&manager);
        QtProperty *p = manager.addProperty("c");
        QWidget parent;
        auto *edit = qobject_cast<QtCharEdit *>(open(factory, p, &parent));
        QVERIFY(edit);
        // Typing writes straight to the manager without a confirming key. The next lines check the
        // reverse direction, manager to editor.
        QTest::keyClick(edit, 'Z', Qt::ShiftModifier);
        QCOMPARE(manager.value(p), QChar('Z'));
        manager.setValue(p, QChar('q'));
        QCOMPARE(edit->value(), QChar('q'));
    }

    void colourDialogAnsweredOrCancelled()
    {
        ModalRecorder recorder;
        QtColorEditWidget edit;
        edit.setValue(QColor(10, 20, 30));
        // The spy is created after the starting colour is set, so that setup is not counted.
        QSignalSpy changed(&edit, &QtColorEditWidget::valueChanged);
        auto *button = edit.findChild<QToolButton *>();
        button->click(); // the default answer cancels
        QCOMPARE(changed.count(), 0);
        QCOMPARE(recorder.count("dialog"), 1);

        // From here every dialog receives this reply as its answer, and the test expects the
        // editor to turn it into QColor(0, 255, 0).
        recorder.reply = [](const ModalAnswerer::Request &) { return int(0xff00ff00u); };
        button->click();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(edit.value(), QColor(0, 255, 0));
        button->click(); // the same colour again changes nothing
        QCOMPARE(changed.count(), 1);
        // The check passes if any child label shows the expected text, so the order of the labels
        // does not matter.
        const QList<QLabel *> labels = edit.findChildren<QLabel *>();
        bool textShown = false;
        for (QLabel *label : labels)
            textShown = textShown || label->text() == QStringLiteral("[0, 255, 0] (255)");
        QVERIFY(textShown);
    }

    void fontDialogKeepsOtherAttributes()
    {
        ModalRecorder recorder;
        // The recorder answers the font dialog with 17, which the test expects to become the point
        // size.
        recorder.reply = [](const ModalAnswerer::Request &) { return 17; };
        QtFontEditWidget edit;
        QFont start(QStringLiteral("Sans"), 9);
        start.setUnderline(true);
        start.setLetterSpacing(QFont::AbsoluteSpacing, 2);
        edit.setValue(start);
        QSignalSpy changed(&edit, &QtFontEditWidget::valueChanged);
        edit.findChild<QToolButton *>()->click();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(edit.value().pointSize(), 17);
        // Only the point size comes from the dialog; the underline and the letter spacing set
        // before must survive it.
        QVERIFY(edit.value().underline());
        QCOMPARE(edit.value().letterSpacing(), 2.0);
        // The recorder keeps each request in seen, so the last one holds the title of the dialog
        // just shown.
        QCOMPARE(recorder.seen.last().title, QStringLiteral("Select Font"));
    }

    void colourFactoryWritesTheChosenColour()
    {
        ModalRecorder recorder;
        recorder.reply = [](const ModalAnswerer::Request &) { return int(0xff0000ffu); };
        QtColorPropertyManager manager;
        QtColorEditorFactory factory;
        factory.addPropertyManager(&manager);
        QtProperty *p = manager.addProperty("c");
        QWidget parent;
        auto *edit = qobject_cast<QtColorEditWidget *>(open(factory, p, &parent));
        QVERIFY(edit);
        edit->findChild<QToolButton *>()->click();
        QCOMPARE(manager.value(p), QColor(0, 0, 255));
    }

    void dateEditorFollowsRangeAndWritesEachStep()
    {
        QtDatePropertyManager manager;
        QtDateEditFactory factory;
        factory.addPropertyManager(&manager);
        QtProperty *p = manager.addProperty("d");
        manager.setValue(p, QDate(2020, 6, 15));
        QWidget parent;
        auto *edit = qobject_cast<QDateEdit *>(open(factory, p, &parent));
        QVERIFY(edit);
        QVERIFY(edit->calendarPopup());
        // Narrowing the range clamps the current value: 2020-06-15 lies before 2021-01-01, so the
        // editor moves to the new minimum.
        manager.setRange(p, QDate(2021, 1, 1), QDate(2021, 12, 31));
        QCOMPARE(edit->minimumDate(), QDate(2021, 1, 1));
        QCOMPARE(edit->date(), QDate(2021, 1, 1));
        // A date set in the editor reaches the manager at once, with no separate commit.
        edit->setDate(QDate(2021, 3, 3));
        QCOMPARE(manager.value(p), QDate(2021, 3, 3));
    }

    void keySequenceFromTheManagerIsNotWrittenBack()
    {
        QtKeySequencePropertyManager manager;
        QtKeySequenceEditorFactory factory;
        factory.addPropertyManager(&manager);
        QtProperty *p = manager.addProperty("k");
        QWidget parent;
        auto *edit = qobject_cast<QtKeySequenceEdit *>(open(factory, p, &parent));
        QVERIFY(edit);
        QSignalSpy values(&manager, &QtKeySequencePropertyManager::valueChanged);
        // Only the manager's own change is counted. The editor follows it, but its update is not
        // written back as a second valueChanged.
        manager.setValue(p, QKeySequence(Qt::Key_F5));
        QCOMPARE(edit->keySequence(), QKeySequence(Qt::Key_F5));
        QCOMPARE(values.count(), 1);
    }

    void cursorEditorsShareOneChoice()
    {
        QtCursorPropertyManager manager;
        QtCursorEditorFactory factory;
        factory.addPropertyManager(&manager);
        QtProperty *p = manager.addProperty("cursor");
        // The cursor factory keeps its own enum manager as a child, and that manager holds the
        // properties the combo boxes are built on.
        auto *inner = factory.findChild<QtEnumPropertyManager *>();
        QVERIFY(inner);
        QWidget parent;
        QPointer<QComboBox> first = qobject_cast<QComboBox *>(open(factory, p, &parent));
        QPointer<QComboBox> second = qobject_cast<QComboBox *>(open(factory, p, &parent));
        QVERIFY(first && second);
        // Two editors on one cursor property still share a single inner property.
        QCOMPARE(inner->properties().size(), 1);
        QCOMPARE(first->count(), 19);

        QSignalSpy values(&manager, &QtCursorPropertyManager::valueChanged);
        // A choice in one combo writes to the cursor manager once and moves every other editor of
        // that property to the same index.
        first->setCurrentIndex(4);
        emit first->activated(4); // picked from the open list
        QCOMPARE(values.count(), 1);
        QCOMPARE(manager.value(p).shape(), Qt::IBeamCursor);
        QCOMPARE(second->currentIndex(), 4);

        manager.setValue(p, QCursor(Qt::CrossCursor));
        QCOMPARE(first->currentIndex(), 2);
        QCOMPARE(values.count(), 2); // moved, nothing written back

        // The inner property outlives the first editor and is removed only when the last editor is
        // deleted.
        delete first;
        QCOMPARE(inner->properties().size(), 1);
        delete second;
        QVERIFY(inner->properties().isEmpty());
    }
};

QTEST_MAIN(TestValueEditors)
#include "test_value_editors.moc"
