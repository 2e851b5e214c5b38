/*
 * Tests the base class of the settings pages through small subclasses built here. The hint tests
 * check that the settingHint signal follows mouse moves over controls carrying a "Hint" property,
 * and that mouse tracking is switched on only for a page holding a help label. The record test
 * checks that a field the user edited keeps the user's value when the device sends a new record,
 * while untouched fields follow the device. The remaining tests check the base's default answers,
 * calling saveSettings by name, and focus given back on each show.
 */
#include "app/BaseSettingsWidget.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

namespace {
// A page shaped like the real ones: controls with hints inside a group, a help label.
class Page : public BaseSettingsWidget
{
public:
    // Children sit at fixed places so the test points land on known controls. (20,15) is inside
    // the hinted edit (10..110, 10..30), (20,55) is inside the plain one (10..110, 50..70), and
    // (200,150) is below the group, which covers y 0..100. Without the hint label, help stays
    // null.
    explicit Page(bool withHintLabel, QWidget *parent = nullptr) : BaseSettingsWidget(parent)
    {
        setGeometry(0, 0, 300, 200);
        setMinimumSize(300, 200);
        group = new QWidget(this);
        group->setGeometry(0, 0, 300, 100);
        hinted = new QLineEdit(group);
        hinted->setGeometry(10, 10, 100, 20);
        // This property's text is what settingHint carries while the mouse is over this edit; the
        // plain edit has none, so its hint is empty.
        hinted->setProperty("Hint", QStringLiteral("Server address"));
        plain = new QLineEdit(group);
        plain->setGeometry(10, 50, 100, 20);
        if (withHintLabel) {
            help = new QLabel(group);
            help->setObjectName(QStringLiteral("serverHint"));
            help->setGeometry(150, 10, 100, 20);
        }
    }
    QWidget *group = nullptr;
    QLineEdit *hinted = nullptr;
    QLineEdit *plain = nullptr;
    QLabel *help = nullptr;
};

// Counts saveSettings calls, so a call made by name can be seen to reach the override.
class SavingPage : public BaseSettingsWidget
{
public:
    int saves = 0;
    void saveSettings() override { ++saves; }
};

// A page over a two-byte record, one number in each byte, that follows the device.
class RecordPage : public BaseSettingsWidget
{
public:
    RecordPage()
    {
        // Declares the two one-byte fields that the two spin boxes edit.
        recordBinding().setFields(
            RecordFields{{0, 1, RecordFields::Value}, {1, 1, RecordFields::Value}});
        for (QSpinBox *&spin : spins) {
            spin = new QSpinBox(this);
            // The range matches one unsigned byte, so every value fits when applyControls writes
            // it back.
            spin->setRange(0, 255);
        }
    }
    // Loads a record as the page's starting state; loadControls ends with rememberShownRecord,
    // which fixes what the user saw as the baseline for later changes.
    void show(const QByteArray &record)
    {
        m_record = record;
        loadControls();
    }
    // A record from the device: showFollowingUser runs the reload, and the test expects fields the
    // user touched to keep the user's values.
    void arrive(const QByteArray &record)
    {
        m_record = record;
        showFollowingUser([this] { loadControls(); });
    }
    // Writes the controls into the record through applyUserChanges, whose callback accepts, and
    // returns the record as stored.
    QByteArray save()
    {
        applyUserChanges([] { return true; });
        return m_record;
    }
    // recordBytes and setRecordBytes are the hooks through which the base reads and replaces this
    // page's bytes.
    QByteArray recordBytes() const override { return m_record; }
    QSpinBox *spins[2] = {};

protected:
    void setRecordBytes(const QByteArray &bytes) override { m_record = bytes; }
    void applyControls() override
    {
        for (int at = 0; at < 2; ++at)
            m_record[at] = char(spins[at]->value());
    }

private:
    void loadControls()
    {
        for (int at = 0; at < 2; ++at)
            spins[at]->setValue(quint8(m_record.at(at)));
        rememberShownRecord();
    }
    QByteArray m_record;
};

// Sends a synthetic move straight to the page, not to the child under pos; buttons distinguishes a
// drag (left button held) from a plain hover.
void moveMouse(QWidget *page, const QPoint &pos, Qt::MouseButtons buttons = Qt::LeftButton)
{
    QMouseEvent event(QEvent::MouseMove, pos, page->mapToGlobal(pos), Qt::NoButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(page, &event);
}
} // namespace

class TestBaseSettingsWidget : public QObject
{
    Q_OBJECT
private slots:
    // A bare base page reports no changes and no lock, and its saveSettings and updateWidget can
    // be called. The settingHint(QString) signal exists under that signature.
    void baseAnswersNoChangesAndNotLocked()
    {
        BaseSettingsWidget page;
        QVERIFY(!page.hasChanges());
        QVERIFY(!page.isLocked());
        page.saveSettings();
        page.updateWidget();
        QVERIFY(page.metaObject()->indexOfSignal("settingHint(QString)") >= 0);
    }

    void saveSettingsIsInvokableByName()
    {
        SavingPage page;
        QVERIFY(QMetaObject::invokeMethod(&page, "saveSettings"));
        QCOMPARE(page.saves, 1);
    }

    void hintFollowsTheMouse_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<QString>("hint");
        QTest::newRow("hinted control") << QPoint(20, 15) << "Server address";
        QTest::newRow("control without hint") << QPoint(20, 55) << "";
        QTest::newRow("empty area of the page") << QPoint(200, 150) << "";
    }
    // Two moves give two emissions; the second one's argument must be the hint for that point.
    void hintFollowsTheMouse()
    {
        QFETCH(QPoint, pos);
        QFETCH(QString, hint);
        Page page(true);
        QSignalSpy spy(&page, &BaseSettingsWidget::settingHint);
        moveMouse(&page, pos);
        moveMouse(&page, pos); // emitted on every move, even when unchanged
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(1).at(0).toString(), hint);
    }

    // Once the window is exposed, tracking is on for the label, its group, the page and the top
    // window. That lets a hover with no button pressed report the hint.
    void showTracksTheMouseAboveHintLabels()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *withLabel = new Page(true);
        layout->addWidget(withLabel);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(withLabel->help->hasMouseTracking());
        QVERIFY(withLabel->group->hasMouseTracking());
        QVERIFY(withLabel->hasMouseTracking());
        QVERIFY(window.hasMouseTracking());
        QSignalSpy spy(withLabel, &BaseSettingsWidget::settingHint);
        moveMouse(withLabel, QPoint(20, 15), Qt::NoButton);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QString("Server address"));
    }

    // With no help label nothing is tracked: a hover with no button emits nothing, while the same
    // move with the left button held emits once.
    void pageWithoutHintLabelsGetsNoTracking()
    {
        Page page(false);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(!page.hasMouseTracking());
        QVERIFY(!page.group->hasMouseTracking());
        QSignalSpy spy(&page, &BaseSettingsWidget::settingHint);
        moveMouse(&page, QPoint(20, 15), Qt::NoButton);
        QCOMPARE(spy.count(), 0);
        moveMouse(&page, QPoint(20, 15), Qt::LeftButton);
        QCOMPARE(spy.count(), 1);
    }

    // The user edits the first number (each step its own event), then the device sends a
    // record with both numbers changed: the second, untouched, follows it; the first keeps
    // the user's value, also when the user set it back to what was shown at first.
    void aFieldSetBackStaysTheUsersWhenTheDeviceMoves_data()
    {
        QTest::addColumn<QList<int>>("edits");
        QTest::addColumn<int>("kept");
        QTest::newRow("untouched") << QList<int>{} << 9;
        QTest::newRow("changed") << QList<int>{7} << 7;
        QTest::newRow("changed and set back") << QList<int>{7, 5} << 5;
    }
    // Shown record 5,1, then the device sends 9,4. With no edit the first box shows 9; after an
    // edit to 7 it keeps 7; after 7 then 5 it keeps 5, although 5 is what was first shown.
    // processEvents after each setValue makes every edit its own event. Saving gives the kept byte
    // followed by 04.
    void aFieldSetBackStaysTheUsersWhenTheDeviceMoves()
    {
        QFETCH(QList<int>, edits);
        QFETCH(int, kept);
        RecordPage page;
        page.show(QByteArray("\x05\x01", 2));
        for (int value : edits) {
            page.spins[0]->setValue(value);
            QCoreApplication::processEvents();
        }
        page.arrive(QByteArray("\x09\x04", 2));
        QCOMPARE(page.spins[0]->value(), kept);
        QCOMPARE(page.spins[1]->value(), 4);
        QCOMPARE(page.save().toHex(), QByteArray(1, char(kept)).append('\x04').toHex());
    }

    // setFocusWidget makes plain the focused widget on every show, even after the user moved the
    // focus to hinted in the round before.
    void focusWidgetGetsFocusOnEveryShow()
    {
        Page page(true);
        page.setFocusWidget(page.plain);
        for (int round = 0; round < 2; ++round) {
            page.show();
            QVERIFY(QTest::qWaitForWindowExposed(&page));
            QCOMPARE(page.focusWidget(), static_cast<QWidget *>(page.plain));
            page.hinted->setFocus();
            QCOMPARE(page.focusWidget(), static_cast<QWidget *>(page.hinted));
            page.hide();
        }
    }
};

QTEST_MAIN(TestBaseSettingsWidget)
#include "test_basesettingswidget.moc"
