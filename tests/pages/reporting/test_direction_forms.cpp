/*
 * Qt Test cases that drive the direction settings form and its channel forms by the mouse, by keys
 * and by direct control calls, then check the raw direction record they write back. Each case
 * starts from a fresh CountingOvermind built in init and dropped in cleanup, so users, IP channel
 * counts and signal connections made in one case do not reach the next. Channel records come from
 * SimDirections samples changed field by field and bound through ChannelSettings or
 * DirectionSettings; checks read the bound struct itself or compare whole records byte by byte.
 * Data rows carry edits as std::function values, which is why the three aliases below are
 * registered as metatypes.
 */
#include "app/BitfieldWidget.h"
#include "app/ContentAwareLineEdit.h"
#include "app/FlowTimeEdit.h"
#include "app/Overmind.h"
#include "app/SpinBoxWithValidator.h"
#include "pages/reporting/ChannelSettings.h"
#include "pages/reporting/ChannelSettingsWidget.h"
#include "pages/reporting/DirectionSettings.h"
#include "pages/reporting/DirectionSettingsWidget.h"
#include "pages/reporting/EventSupportTables.h"
#include "pages/users/UserModel.h"
#include "radio/UnknownCode.h"
#include "sim/SimDirections.h"
#include "support/ModalRecorder.h"
#include "support/RussianScreen.h"
#include "support/SameEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>
#include <cstring>
#include <functional>

// Does one edit on the form: by the mouse, or by the keys that should do the same.
using FormEdit = std::function<void(DirectionSettingsWidget &)>;
// Registering the alias lets QTest::addColumn<FormEdit> and QFETCH carry an edit callback through
// a data table, one mouse edit and one keyboard edit per row.
Q_DECLARE_METATYPE(FormEdit)
// An edit of one channel form, and a field of the channel block it is read back from.
using ChannelEdit = std::function<void(ChannelSettingsWidget &)>;
// A ChannelEdit runs its picks on a ChannelSettingsWidget bound to a channel; the row then reads
// the result through a ChannelField.
Q_DECLARE_METATYPE(ChannelEdit)
using ChannelField = std::function<int(const s_channelGSMsett &)>;
// Returning int lets one column compare fields of different widths, such as a quint8 dial count
// and a masked option bit.
Q_DECLARE_METATYPE(ChannelField)

namespace {
// Writes the form's rendering beside the test executable. A failed save is recorded by QVERIFY as
// a failure of the running case, although only this helper returns early, so the caller carries
// on.
void saveScreenshot(QWidget *widget, const QString &name)
{
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    // Removing first means a failed save leaves no image from an earlier run that could be taken
    // for this one.
    QFile::remove(path);
    QVERIFY(widget->grab().save(path, "PNG"));
}

// The controller's view of receivers, for counting connections.
class CountingOvermind : public Overmind
{
public:
    // receivers() is protected in QObject, so this subclass exposes it. directionForm counts the
    // ready() receivers before and after making a form, to see how many connections the form adds.
    int readyReceivers() const { return receivers(SIGNAL(ready())); }
};

// Starts from the first channel of sample direction 0, so every field not set here keeps that
// sample's value, then sets the type and a number for each channel kind, so a block of any type
// has a non-empty phone and a call with four dial attempts. The type is cast to quint8, so only 0
// to 255 survive the cast.
s_channelGSMsett channelOfType(int type)
{
    s_ExtMemDataGSMDirection record = SimDirections::direction(0);
    s_channelGSMsett block = record.settings.channels[0];
    block.type = quint8(type);
    block.userSms.phone = 79161234567ULL;
    block.quenor.phone = 79035550142ULL;
    block.call.phone = 112;
    block.call.dialAttempts = 4;
    return block;
}

// findChild searches at any depth and returns null when no child has this type and name; callers
// use the result without a check, so every name passed here has to exist in the form.
template <typename T> T *child(QWidget *form, const char *name)
{
    return form->findChild<T *>(QLatin1String(name));
}

// The control of channel form `channel` (-1 for the direction's own controls).
QWidget *control(DirectionSettingsWidget &form, int channel, const char *name)
{
    // Each channel form holds controls of the same object names, so a search from the whole form
    // would return just one of them; a negative channel searches the direction form, anything else
    // only that channel's form.
    QWidget *within = channel < 0 ? static_cast<QWidget *>(&form) : form.channelForm(channel);
    return child<QWidget>(within, name);
}

// Keys go where the keyboard sends them: to an open list rather than to its combo box.
QWidget *keyTarget(QWidget *target)
{
    // An open combo box list is the active popup and is where the keyboard goes; keys sent to the
    // closed box's widget would not move the list's selection. The popup's focused child is
    // preferred to the popup itself.
    QWidget *popup = QApplication::activePopupWidget();
    if (!popup)
        return target;
    return popup->focusWidget() ? popup->focusWidget() : popup;
}

void keys(QWidget *target, const QList<int> &sequence)
{
    // Each entry packs a key with its modifiers as Qt's combined int, such as Qt::CTRL |
    // Qt::Key_A; masking with KeyboardModifierMask splits them back apart. The target is worked
    // out again for every key, because Space can open a list and Return or Escape can close it in
    // the middle of a sequence.
    target->setFocus();
    for (int key : sequence)
        QTest::keyClick(keyTarget(target), Qt::Key(key & ~int(Qt::KeyboardModifierMask)),
                        Qt::KeyboardModifiers(key & int(Qt::KeyboardModifierMask)));
    // Lets work the keys queued, such as a closing list handing back its choice, finish before the
    // caller reads the record.
    QCoreApplication::processEvents();
}

// Typed key by key, any alphabet, or pasted whole.
void typed(QWidget *target, const QString &text, bool pasted)
{
    // The target must be a QLineEdit; the cast yields null for any other widget and the helper
    // goes on without a check. Selecting everything first makes either path replace the field's
    // whole text rather than add to it.
    auto *edit = qobject_cast<QLineEdit *>(target);
    edit->setFocus();
    edit->selectAll();
    // The pasted path goes through the system clipboard and the line edit's own Ctrl+V handling,
    // so the form sees the text arrive in one change.
    if (pasted) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    } else {
        // Each character is sent with its own text; the key code is the upper-case Unicode value,
        // which for Cyrillic or punctuation is not a named Qt::Key, so the line edit inserts from
        // the event's text, one change per character.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
    }
    QCoreApplication::processEvents();
}

// Where two records part, for a message a reader can follow.
QString firstDifference(const QByteArray &a, const QByteArray &b)
{
    // Arrays of different sizes return the shorter one read as Latin-1: when the keyboard run
    // returns the short marker "changed by Enter or Escape" instead of a record, the marker itself
    // becomes the failure message. Equal arrays give an empty string, which is what callers
    // compare against.
    if (a.size() != b.size())
        return QString::fromLatin1(a.size() < b.size() ? a : b);
    // Reports the first differing byte with both unsigned values, for example "byte 12: 3 against
    // 0", so a maintainer can find the field from its offset in the record.
    for (int i = 0; i < a.size(); ++i)
        if (a.at(i) != b.at(i))
            return QStringLiteral("byte %1: %2 against %3")
                .arg(i)
                .arg(quint8(a.at(i)))
                .arg(quint8(b.at(i)));
    return QString();
}

QTreeWidgetItem *shownEvent(DirectionSettingsWidget &form, int group)
{
    // Returns the first child of the given top-level group that is not hidden; directionForm shows
    // that hidden events are those the receiver cannot carry. Null comes back when the group is
    // missing or all its events are hidden, and callers use the item directly, so the group needs
    // at least one shown event.
    QTreeWidgetItem *top = child<QTreeWidget>(&form, "twEvents")->topLevelItem(group);
    for (int i = 0; top && i < top->childCount(); ++i)
        if (!top->child(i)->isHidden())
            return top->child(i);
    return nullptr;
}

bool shown(QWidget *form, const char *name)
{
    // isVisibleTo asks whether the widget would be visible once the form is, so the check works as
    // well on forms that were never shown.
    return child<QWidget>(form, name)->isVisibleTo(form);
}
} // namespace

// Each private slot is a test case; QTest runs init before and cleanup after every case and every
// data row, so each row gets its own controller.
class TestDirectionForms : public QObject
{
    Q_OBJECT

    std::unique_ptr<CountingOvermind> m_overmind;

private slots:
    void init()
    {
        // A new controller per case means users added by one row and counts changed by a form
        // never carry into the next row.
        m_overmind = std::make_unique<CountingOvermind>();
        m_overmind->deviceInfo().initForExecution(0, 0, 256, 256);
        m_overmind->createSettingsObjects(true);
        // Clearing the counts leaves every receiver free at the start; cases that need taken
        // receivers fill the map themselves.
        m_overmind->ipChannelCounts().clear();
        // The available width is held statically by DirectionSettingsWidget; 1920 gives the wide
        // layout, and setting it here undoes whatever narrowScreen set for itself.
        DirectionSettingsWidget::setAvailableScreenWidth(1920);
    }
    // Resetting here deletes the controller after each case, also after a case that failed part
    // way.
    void cleanup() { m_overmind.reset(); }

    void channelTypes_data()
    {
        // type is the stored byte, row the combo box index the form should show for it, section
        // the object name of the one group expected visible, and enabled whether the testing group
        // takes input.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("section");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("disable") << 0 << 0 << "" << false;
        QTest::newRow("user SMS") << 1 << 1 << "userSMSSettings" << true;
        QTest::newRow("Quenor SMS") << 2 << 2 << "quenorSMSSettings" << true;
        QTest::newRow("phone call") << 3 << 3 << "phoneCallSettings" << true;
        QTest::newRow("DC-09") << 4 << 4 << "dc09Settings" << true;
        QTest::newRow("SurGard") << 5 << 5 << "dc09Settings" << true;
        // Type 7 has no row in the list: the form shows -1, no section and a disabled testing
        // group, while the block keeps 7.
        QTest::newRow("voice call has no row") << 7 << -1 << "" << false;
    }
    void channelTypes()
    {
        QFETCH(int, type);
        // The form binds to a ChannelSettings wrapping this local block, so every later read of
        // block shows what the form wrote into it.
        s_channelGSMsett block = channelOfType(type);
        ChannelSettings channel(&block);
        ChannelSettingsWidget form;
        form.setChannel(0, &channel);
        form.show();
        QTEST(form.typeIndex(), "row");
        // Showing a channel must not rewrite its type, even one the list has no row for.
        QCOMPARE(int(block.type), type);
        QFETCH(QString, section);
        // Exactly one of the four sections may be visible, the one named by the row; for disabled
        // and type 7 none is.
        for (const char *name :
             {"userSMSSettings", "quenorSMSSettings", "phoneCallSettings", "dc09Settings"})
            QCOMPARE(shown(&form, name), section == QLatin1String(name));
        QFETCH(bool, enabled);
        QCOMPARE(child<QWidget>(&form, "gbTestingEnabled")->isEnabled(), enabled);
        // Types 4 and 5 share the DC-09 section; the label names the protocol and only type 4
        // shows encryption.
        if (type == 4 || type == 5) {
            QCOMPARE(child<QLabel>(&form, "lblDC09TestType")->text(),
                     QLatin1String(type == 4 ? "DC-09" : "SurGard"));
            QCOMPARE(shown(&form, "gbEncryption"), type == 4);
            // Showing leaves the stored test type; saving sets the receiver's own.
            QCOMPARE(int(block.test.testType), int(channelOfType(type).test.testType));
            QCOMPARE(child<QLineEdit>(&form, "leDC09ServerAddress")->text(),
                     QStringLiteral("192.168.10.20"));
        }
        // Screenshots are saved for the six types with a row, 0 to 5; type 7 has none.
        if (type >= 0 && type <= 5)
            saveScreenshot(&form, QStringLiteral("channel_form_type_%1.png").arg(type));
    }

    // The form never counts on binding, only on type changes.
    void ipChannelLimit()
    {
        // The map's keys are direction indexes and its values the IP channels each holds, as
        // showingADirectionChangesNothing reads it. Here directions 1 to 4 each hold one;
        // setChannel's first argument places the bound channel at direction 4.
        QMap<int, int> &counts = m_overmind->ipChannelCounts();
        counts = {{1, 1}, {2, 1}, {3, 1}, {4, 1}};
        s_channelGSMsett sms = channelOfType(1);
        s_channelGSMsett surGard = channelOfType(5);
        ChannelSettings smsChannel(&sms);
        ChannelSettings ipChannel(&surGard);
        ChannelSettingsWidget form;
        QSignalSpy blocked(&form, &ChannelSettingsWidget::blockDC09Items);
        // An SMS channel at direction 4 adds nothing to the counts, and with four directions
        // counted the receiver rows 4 and 5 stay disabled.
        form.setChannel(4, &smsChannel);
        QVERIFY(!form.isTypeRowEnabled(4) && !form.isTypeRowEnabled(5));
        // Binding an IP channel there enables the rows, since the channel is already among the
        // counted ones, and binding alone leaves the count at 1.
        form.setChannel(4, &ipChannel);
        QVERIFY(form.isTypeRowEnabled(4) && form.isTypeRowEnabled(5));
        QCOMPARE(counts.value(4), 1);

        // Worked through: index 3 makes the channel a call, direction 4 drops from 1 to 0 and the
        // form emits blockDC09Items once; index 5 takes it back to 1 and emits again.
        auto *type = child<QComboBox>(&form, "cbType");
        type->setCurrentIndex(3);
        QCOMPARE(int(surGard.type), 3);
        QCOMPARE(counts.value(4), 0);
        QCOMPARE(blocked.count(), 1);
        type->setCurrentIndex(5);
        QCOMPARE(counts.value(4), 1);
        QCOMPARE(blocked.count(), 2);
        // Freeing direction 1 leaves three of four counted, so the move to SMS emits a third time
        // and the later move to type 4 emits nothing new.
        counts[1] = 0;
        type->setCurrentIndex(1);
        QCOMPARE(blocked.count(), 3); // a free one again
        type->setCurrentIndex(4);
        QCOMPARE(blocked.count(), 3); // three of four: nothing to block
    }

    void testHoursAndInterval()
    {
        // Checks two limits of the channel form: an interval below the field's least is shown but
        // not written, and the hour grid holds no more hours than there are test slots.
        s_channelGSMsett block = channelOfType(1);
        ChannelSettings channel(&block);
        ChannelSettingsWidget form;
        form.setChannel(0, &channel);
        // The block is changed while bound and bound again, so the form reloads an interval of 0
        // it would not itself offer.
        block.test.interval = 0;
        form.setChannel(0, &channel);
        // Shown as held, below the field's least; the channel keeps what it holds.
        QCOMPARE(child<FlowTimeEdit>(&form, "teTestingInterval")->time(), QTime(0, 0));
        QCOMPARE(block.test.interval, quint32(0));

        // Each set hour becomes that hour's minute 0 of the day: hours 6, 12 and 18 give 360, 720
        // and 1080.
        auto *hours = child<BitfieldWidget>(&form, "bfTestHours");
        QBitArray three(24);
        for (int hour : {6, 12, 18})
            three.setBit(hour);
        // The emit is what the form acts on; setBits alone only changes what the grid holds.
        emit hours->bitsChanged(three);
        QCOMPARE(channel.testTimeMinutes(), (QList<quint16>{360, 720, 1080}));
        QBitArray nine(24);
        for (int hour = 0; hour < 9; ++hour)
            nine.setBit(hour);
        // Nine hours do not fit the eight test slots, so the form puts the grid back to the three
        // hours before and the stored times stay as they were.
        hours->setBits(nine);
        emit hours->bitsChanged(nine);
        QCOMPARE(hours->bits(), three);
        QCOMPARE(channel.testTimeMinutes(), (QList<quint16>{360, 720, 1080}));
    }

    // Hours set or cleared in the grid: the times of an hour the user left alone stay as the
    // device holds them, a new hour is tested at minute 0, a cleared hour loses its times.
    void hourGridKeepsTheStoredMinutes_data()
    {
        // The rows place a new hour before the first stored time of a later hour and keep stored
        // times in their order: 300 goes before 725 and 630, yet after 1500, which counts as hour
        // 1 because (1500 / 60) % 24 is 1.
        QTest::addColumn<QList<int>>("held");  // minutes of the day
        QTest::addColumn<QList<int>>("hours"); // set in the grid afterwards
        QTest::addColumn<QList<int>>("written");
        QTest::newRow("an hour added beside 10:30")
            << QList<int>{630} << QList<int>{10, 12} << QList<int>{630, 720};
        QTest::newRow("an hour added beside two tests in one hour")
            << QList<int>{600, 630} << QList<int>{10, 12} << QList<int>{600, 630, 720};
        // Hour 6 is added at minute 0, 360, ahead of 10:30 and 20:15, which keep their minutes.
        QTest::newRow("an hour added before the stored ones")
            << QList<int>{630, 1215} << QList<int>{6, 10, 20} << QList<int>{360, 630, 1215};
        QTest::newRow("an hour of two tests cleared")
            << QList<int>{600, 630, 725} << QList<int>{12} << QList<int>{725};
        QTest::newRow("an hour set and cleared again: the stored order")
            << QList<int>{725, 630} << QList<int>{10, 12} << QList<int>{725, 630};
        // Hour 5 comes first because both stored times, 12:05 and 10:30, belong to later hours;
        // those two keep their stored order.
        QTest::newRow("an hour added beside tests stored out of hour order")
            << QList<int>{725, 630} << QList<int>{5, 10, 12} << QList<int>{300, 725, 630};
        // 1500 minutes is 25:00, shown in the grid as hour 1; ticking hour 1 again keeps the
        // stored time, and hour 5 follows it.
        QTest::newRow("a time past the day kept as stored")
            << QList<int>{1500} << QList<int>{1, 5} << QList<int>{1500, 300};
        // Nine times do not fit the eight slots: nothing changes.
        QTest::newRow("an hour more than the slots hold")
            << QList<int>{60, 120, 180, 240, 300, 360, 600, 630}
            << QList<int>{1, 2, 3, 4, 5, 6, 10, 12}
            << QList<int>{60, 120, 180, 240, 300, 360, 600, 630};
    }

    // Each row binds a channel holding the listed times, sets the grid to the listed hours and
    // reads back both the stored minutes and the grid.
    void hourGridKeepsTheStoredMinutes()
    {
        QFETCH(QList<int>, held);
        QFETCH(QList<int>, hours);
        QFETCH(QList<int>, written);
        s_channelGSMsett block = channelOfType(1);
        ChannelSettings channel(&block);
        QList<quint16> stored;
        for (int minutes : held)
            stored << quint16(minutes);
        channel.setTestTimeMinutes(stored);
        ChannelSettingsWidget form;
        form.setChannel(0, &channel);
        auto *grid = child<BitfieldWidget>(&form, "bfTestHours");
        QBitArray bits(24);
        for (int hour : hours)
            bits.setBit(hour);
        // setBits and then the emit, as in testHoursAndInterval: the form reacts to the signal.
        grid->setBits(bits);
        emit grid->bitsChanged(bits);
        QList<int> now;
        for (quint16 minutes : channel.testTimeMinutes())
            now << minutes;
        QCOMPARE(now, written);
        // The expected grid is rebuilt from the written minutes, so the grid must show the hour of
        // each stored time, with times past a day folded by % 24.
        QBitArray shown(24);
        for (int minutes : written)
            shown.setBit((minutes / 60) % 24);
        QCOMPARE(grid->bits(), shown);
    }

    // Bits 0 to 6 are the days the grid shows, Monday first; bit 7 has no cell and must keep its
    // stored value.
    void dayGridKeepsTheBitItDoesNotShow_data()
    {
        QTest::addColumn<int>("held");
        QTest::addColumn<QList<int>>("days"); // set in the grid afterwards, 0 is Monday
        QTest::addColumn<int>("written");
        // 0x91 is Monday, Friday and bit 7; days 0, 2 and 4 give 0x15, and with bit 7 kept 0x95.
        QTest::newRow("a day added under the eighth bit") << 0x91 << QList<int>{0, 2, 4} << 0x95;
        QTest::newRow("every day cleared under the eighth bit") << 0x81 << QList<int>{} << 0x80;
        QTest::newRow("a day taken away without it") << 0x11 << QList<int>{0} << 0x01;
    }

    void dayGridKeepsTheBitItDoesNotShow()
    {
        // The stored days are set before binding, so the form starts from a byte that carries a
        // bit it cannot show.
        QFETCH(int, held);
        QFETCH(QList<int>, days);
        s_channelGSMsett block = channelOfType(1);
        ChannelSettings channel(&block);
        channel.setTestWeekDays(quint8(held));
        ChannelSettingsWidget form;
        form.setChannel(0, &channel);
        auto *grid = child<BitfieldWidget>(&form, "bfTestDays");
        QBitArray bits(7);
        for (int day : days)
            bits.setBit(day);
        grid->setBits(bits);
        emit grid->bitsChanged(bits);
        // QTEST compares with the written column by name, so the row's expected byte needs no
        // separate QFETCH.
        QTEST(int(channel.testWeekDays()), "written");
    }

    // The time fields show what the channel holds, a time below their least, none at all and a
    // day or more as it is, in hours and minutes over a device value with seconds: a field the
    // user steps, by the keys or by its arrows, writes what it then shows, one left alone keeps
    // what is held.
    void timeFieldsWriteWhatTheyShow_data()
    {
        // Both fields are loaded with the same held seconds; timeoutOnError and testInterval are
        // what each field should then hold, so one row also shows that the field not stepped stays
        // put.
        QTest::addColumn<int>("held"); // seconds, in both fields
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("timeoutOnError"); // seconds written
        QTest::addColumn<int>("testInterval");
        const int minute = QDateTimeEdit::MinuteSection;
        const int hour = QDateTimeEdit::HourSection;
        // 630 s shows as 00:10; a minute up shows 00:11 and writes 660, so the 30 seconds the
        // field never showed are dropped. An hour up shows 01:10, written as 4200.
        QTest::newRow("timeout on error a minute up")
            << 630 << "teTimeoutOnError" << minute << 1 << 660 << 630;
        QTest::newRow("timeout on error an hour up")
            << 630 << "teTimeoutOnError" << hour << 1 << 4200 << 630;
        QTest::newRow("testing interval a minute down")
            << 630 << "teTestingInterval" << minute << -1 << 630 << 540;
        // Below the least of 00:05: a step up goes into the field's range.
        QTest::newRow("timeout on error of 3 min a minute up")
            << 180 << "teTimeoutOnError" << minute << 1 << 300 << 180;
        // A stored 0 is shown as 00:00; a minute up goes to the field's least, 00:05, written as
        // 300, and an hour up to 01:00, or 3600.
        QTest::newRow("timeout on error of none a minute up")
            << 0 << "teTimeoutOnError" << minute << 1 << 300 << 0;
        QTest::newRow("timeout on error of none an hour up")
            << 0 << "teTimeoutOnError" << hour << 1 << 3600 << 0;
        QTest::newRow("testing interval of none a minute up")
            << 0 << "teTestingInterval" << minute << 1 << 0 << 300;
        // A step down from none stays at 0, below the field's least.
        QTest::newRow("testing interval of none a minute down")
            << 0 << "teTestingInterval" << minute << -1 << 0 << 0;
        // A day and more is no time of day: the field names it until a step sets a time. The
        // name has no sections, so a step from it is a step of the hours.
        QTest::newRow("timeout on error of 25 h an hour up")
            << 90000 << "teTimeoutOnError" << hour << 1 << 3600 << 90000;
        // 90000 s is 25 hours: the field shows its name, and any step up, minute section or not,
        // lands on 01:00, so 3600 is written.
        QTest::newRow("testing interval of 25 h up from its minutes")
            << 90000 << "teTestingInterval" << minute << 1 << 90000 << 3600;
        // A step down from a day or more leaves the field's name and the held value as they were.
        QTest::newRow("testing interval of 25 h a minute down")
            << 90000 << "teTestingInterval" << minute << -1 << 90000 << 90000;
        QTest::newRow("timeout on error of a day an hour up")
            << 86400 << "teTimeoutOnError" << hour << 1 << 3600 << 86400;
        // The largest positive int stored as seconds; a minute down leaves it, like any value of a
        // day or more.
        QTest::newRow("timeout on error of the most seconds a minute down")
            << int(0x7FFFFFFF) << "teTimeoutOnError" << minute << -1 << int(0x7FFFFFFF)
            << int(0x7FFFFFFF);
    }

    // Every row runs twice, by the keyboard and by the mouse through SameEdit, each time on a
    // fresh block and form, so the two ways start from the same state.
    void timeFieldsWriteWhatTheyShow()
    {
        QFETCH(int, held);
        QFETCH(QString, field);
        QFETCH(int, section);
        QFETCH(int, steps);
        QFETCH(int, timeoutOnError);
        QFETCH(int, testInterval);
        // Hours and minutes, past a day too.
        const auto shown = [](int seconds) {
            const int minutes = seconds / 60;
            return QStringLiteral("%1:%2")
                .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                .arg(minutes % 60, 2, 10, QLatin1Char('0'));
        };
        // Only the stepped field's own expected value is turned into shown text; the other field
        // is checked through the held numbers alone.
        const int written =
            field == QLatin1String("teTimeoutOnError") ? timeoutOnError : testInterval;
        for (const SameEdit::Way way : {SameEdit::Way::Keyboard, SameEdit::Way::Mouse}) {
            s_channelGSMsett block = channelOfType(ChannelCall);
            block.timeoutOnError = quint32(held);
            block.test.interval = quint32(held);
            block.test.options = 1; // testing on, by interval: both fields shown
            block.test.periodMode = 0;
            ChannelSettings channel(&block);
            ChannelSettingsWidget form;
            form.setChannel(0, &channel);
            form.show();
            auto *edit = child<FlowTimeEdit>(&form, field.toLatin1().constData());
            // Folding way, text and both stored values into one string makes a mismatch show all
            // four in a single failure message.
            const auto seen = [&] {
                return QStringLiteral("%1: shows %2, holds %3 and %4")
                    .arg(SameEdit::wayName(way), edit->text())
                    .arg(block.timeoutOnError)
                    .arg(block.test.interval);
            };
            const auto expected = [&](const QString &text, int timeout, int interval) {
                return QStringLiteral("%1: shows %2, holds %3 and %4")
                    .arg(SameEdit::wayName(way), text)
                    .arg(timeout)
                    .arg(interval);
            };
            // Before any step the field shows the held time, including one below its least or of a
            // day or more, and both fields keep held.
            QCOMPARE(seen(), expected(shown(held), held, held));
            edit->setCurrentSection(QDateTimeEdit::Section(section));
            // SameEdit::step returns an empty string on success and otherwise a description of
            // what went wrong, which becomes the failure message.
            const QString problem = SameEdit::step(edit, steps, way);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            QCOMPARE(seen(), expected(shown(written), timeoutOnError, testInterval));
        }
    }

    // Keys typed over a time the field shows as held: a day or more, named in the field, a
    // time below the field's least, none, or one with seconds the field does not show. The
    // time typed is the time written, its parts not typed nought, never the computer's clock;
    // typing that sets no time, and Return alone, leave what is held, name and seconds too.
    void heldTimeTypedOver_data()
    {
        // keys and pasted are applied in that order; shown is the field's text after focus leaves
        // it and written what the edited field then holds.
        QTest::addColumn<int>("held"); // seconds, in both fields
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("selectAll");
        QTest::addColumn<QString>("keys"); // "\b" Backspace, "\r" Return
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("written");
        const QString timeout = QStringLiteral("teTimeoutOnError");
        const QString interval = QStringLiteral("teTestingInterval");
        const int day = 90000;
        // A day held shows the field's name; a single 2 typed over the selection becomes 02:00,
        // written as 7200, with the minutes untyped taken as nought.
        QTest::newRow("2 over the name selected")
            << day << timeout << true << "2" << QString() << "02:00" << 7200;
        QTest::newRow("2 where the cursor stands")
            << day << interval << false << "2" << QString() << "02:00" << 7200;
        // Typed without a colon, 0330 still fills hours then minutes: 03:30 is 12600 s.
        QTest::newRow("0330") << day << timeout << true << "0330" << QString() << "03:30" << 12600;
        QTest::newRow("03:30") << day << interval << true << "03:30" << QString() << "03:30"
                               << 12600;
        QTest::newRow("0 then 5 minutes")
            << day << timeout << true << "0:5" << QString() << "00:05" << 300;
        // An all-nought time sets nothing, so the field keeps its name and the day held; the same
        // goes for a 0 erased by Backspace.
        QTest::newRow("0000") << day << timeout << true << "0000" << QString() << "25:00" << day;
        QTest::newRow("0 and Backspace")
            << day << timeout << true << "0\b" << QString() << "25:00" << day;
        QTest::newRow("03:30 pasted") << day << timeout << true << QString() << "03:30"
                                      << "03:30" << 12600;
        QTest::newRow("Return over the name")
            << day << timeout << false << "\r" << QString() << "25:00" << day;
        QTest::newRow("0000 and Return over the name")
            << day << interval << true << "0000\r" << QString() << "25:00" << day;
        // Return alone commits nothing new: 120 s stays 00:02 and 120, none stays 0.
        QTest::newRow("Return over 2 min")
            << 120 << timeout << false << "\r" << QString() << "00:02" << 120;
        QTest::newRow("Return over none")
            << 0 << interval << false << "\r" << QString() << "00:00" << 0;
        // 3630 s is 01:00:30; the field shows 01:00, and Return, or retyping the same 0100, keeps
        // the 30 seconds held.
        QTest::newRow("Return over 01:00:30")
            << 3630 << timeout << false << "\r" << QString() << "01:00" << 3630;
        QTest::newRow("0100 and Return over 01:00:30")
            << 3630 << interval << true << "0100\r" << QString() << "01:00" << 3630;
        // Typing a different time writes exactly that time: 01:01 is 3660, and the held 30 seconds
        // are gone.
        QTest::newRow("0101 over 01:00:30")
            << 3630 << timeout << true << "0101" << QString() << "01:01" << 3660;
    }
    // Types into one time field of a shown, active channel form, then moves focus to the other
    // field and checks what each holds.
    void heldTimeTypedOver()
    {
        QFETCH(int, held);
        QFETCH(QString, field);
        QFETCH(bool, selectAll);
        QFETCH(QString, keys);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        QFETCH(int, written);
        s_channelGSMsett block = channelOfType(ChannelCall);
        block.timeoutOnError = quint32(held);
        block.test.interval = quint32(held);
        block.test.options = 1;
        block.test.periodMode = 0;
        ChannelSettings channel(&block);
        ChannelSettingsWidget form;
        form.setChannel(0, &channel);
        form.show();
        // An active window and a Tab reason make the field take focus and select as it would when
        // a user tabs into it; QTRY_VERIFY waits until focus has actually arrived.
        QApplication::setActiveWindow(&form);
        auto *edit = child<FlowTimeEdit>(&form, field.toLatin1().constData());
        edit->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(edit->hasFocus());
        // The time edit's inner line edit carries the selection and cursor; position 1 puts the
        // cursor inside the first part of the shown text.
        auto *text = edit->findChild<QLineEdit *>();
        if (selectAll)
            text->selectAll();
        else
            text->setCursorPosition(1);
        // Backspace and Return are sent as keys; every other character goes as the Latin-1 key of
        // QTest's char overload.
        for (const QChar key : keys) {
            if (key == QLatin1Char('\b'))
                QTest::keyClick(edit, Qt::Key_Backspace);
            else if (key == QLatin1Char('\r'))
                QTest::keyClick(edit, Qt::Key_Return);
            else
                QTest::keyClick(edit, key.toLatin1());
        }
        if (!pasted.isEmpty()) {
            QGuiApplication::clipboard()->setText(pasted);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        }
        // Left for the other field, as by a click.
        auto *next = child<FlowTimeEdit>(&form, field == QLatin1String("teTimeoutOnError")
                                                    ? "teTestingInterval"
                                                    : "teTimeoutOnError");
        // Mouse focus on the other field is what makes the edited one commit, as leaving it by a
        // click would.
        next->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(next->hasFocus());
        // other is the edited field's stored value and left the untouched field's; the untouched
        // one must still hold exactly held.
        const quint32 other =
            field == QLatin1String("teTimeoutOnError") ? block.timeoutOnError : block.test.interval;
        const quint32 left =
            field == QLatin1String("teTimeoutOnError") ? block.test.interval : block.timeoutOnError;
        QCOMPARE(QStringLiteral("shows %1, holds %2").arg(edit->text()).arg(other),
                 QStringLiteral("shows %1, holds %2").arg(shown).arg(written));
        QCOMPARE(left, quint32(held));
    }

    // A port or link channel the device holds outside what the controls offer shows as held,
    // and an edit of another field leaves it as held.
    void heldReceiverValuesShown_data()
    {
        // Port 0 is below the spin box's range and link channel 9 is not among the list's rows;
        // both must still show as held, the link through UnknownCode's caption.
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("link");
        QTest::addColumn<QString>("shownPort");
        QTest::addColumn<QString>("shownLink");
        QTest::newRow("port 0") << 0 << 2 << "0"
                                << "Ethernet";
        QTest::newRow("link channel 9") << 3061 << 9 << "3061" << UnknownCode::caption(9);
    }
    void heldReceiverValuesShown()
    {
        QFETCH(int, port);
        QFETCH(int, link);
        s_channelGSMsett block = channelOfType(4);
        block.dc09.port = quint16(port);
        block.dc09.linkChannel = quint8(link);
        ChannelSettings channel(&block);
        ChannelSettingsWidget form;
        form.setChannel(0, &channel);
        QFETCH(QString, shownPort);
        QFETCH(QString, shownLink);
        QCOMPARE(child<SpinBoxWithValidator>(&form, "sbDC09ServerPort")->text(), shownPort);
        QCOMPARE(child<QComboBox>(&form, "cbNetworkConnectionChannel")->currentText(), shownLink);
        // An edit of the answer timeout must not write the port or link the form could not have
        // offered.
        child<SpinBoxWithValidator>(&form, "sbDC09AnswerTimeout")->setValue(30);
        QCOMPARE(int(block.dc09.port), port);
        QCOMPARE(int(block.dc09.linkChannel), link);
    }

    // Covers the receiver section: a stale port in the form, link changes and their timeout, the
    // port validator and a host name beside a port edit.
    void networkChannelAndPort()
    {
        s_channelGSMsett block = channelOfType(4);
        block.dc09.port = 0;
        ChannelSettings channel(&block);
        ChannelSettingsWidget form;
        auto *port = child<SpinBoxWithValidator>(&form, "sbDC09ServerPort");
        // Setting the port before binding leaves a value in the form that the binding must not
        // write into the block.
        port->setValue(3061);
        form.setChannel(0, &channel);
        QCOMPARE(int(block.dc09.port), 0); // showing keeps a stored 0

        auto *network = child<QComboBox>(&form, "cbNetworkConnectionChannel");
        auto *timeout = child<SpinBoxWithValidator>(&form, "sbDC09AnswerTimeout");
        // Index 1 writes link channel 2; back at index 0 the form sets the answer timeout to 20
        // and writes that too.
        network->setCurrentIndex(1);
        QCOMPARE(int(block.dc09.linkChannel), 2);
        timeout->setValue(5);
        QCOMPARE(int(block.dc09.answerTimeout), 5);
        network->setCurrentIndex(0);
        QCOMPARE(timeout->value(), 20);
        QCOMPARE(int(block.dc09.answerTimeout), 20);

        // Every port from 1 to 65535 can be typed, and nothing else.
        for (const auto &[text, accepted] : {std::pair<QString, bool>{"60000", true},
                                             {"65535", true},
                                             {"1", true},
                                             {"60999", true},
                                             {"65536", false},
                                             {"0", false},
                                             {"70000", false}}) {
            QString input = text;
            int position = input.size();
            QCOMPARE(port->validate(input, position) == QValidator::Acceptable, accepted);
        }
        // A host name survives a port edit unchanged.
        child<QLineEdit>(&form, "leDC09ServerAddress")->setText(QStringLiteral("пульт.рф"));
        port->setValue(4000);
        QCOMPARE(channel.host(), QStringLiteral("пульт.рф"));
        QCOMPARE(int(block.dc09.port), 4000);
    }

    // A user with the phone is added first, so typing that number can find and link the user while
    // the field still shows the digits typed.
    void phoneTyping()
    {
        // The user is handed to the model with no parent; the model is rebuilt in init, so the
        // user belongs to this case only.
        auto *owner = new UserSettings(nullptr, 3);
        owner->setName(QStringLiteral("Owner"));
        owner->setPhone(QStringLiteral("+79161234567"));
        m_overmind->userModel()->addUser(owner);
        s_channelGSMsett block = channelOfType(3);
        block.call.phone = 0;
        ChannelSettings channel(&block);
        ChannelSettingsWidget form;
        form.setChannel(0, &channel);
        auto *users = child<QComboBox>(&form, "cbUserList");
        QCOMPARE(users->currentText(), QStringLiteral("None"));
        auto *edit = child<ContentAwareLineEdit>(&form, "lePhoneCallPhoneNumber");
        edit->setFocus();
        // The leading 8 of the typed number is stored as 7: 89161234567 is stored as 79161234567,
        // the owner's number, which links the owner at once.
        QTest::keyClicks(edit, QStringLiteral("89161234567"));
        // Kept as typed while typed, the number stored and its user found at once.
        QCOMPARE(edit->text(), QStringLiteral("89161234567"));
        QCOMPARE(block.call.phone, quint64(79161234567ULL));
        QCOMPARE(users->currentText(), QStringLiteral("Owner"));
        QCOMPARE(int(block.channelUserId), int(owner->id()));
        // Return turns the field's text into the stored form, +79161234567, while the stored
        // number stays as it was.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(edit->text(), QStringLiteral("+79161234567"));
        QCOMPARE(block.call.phone, quint64(79161234567ULL));
    }

    // Works through the whole direction form on the controller's own settings: signal connections,
    // partition bits, hidden events, name clash, and what switching the main channel off disables.
    void directionForm()
    {
        // boxes gathers any message box raised while the form is used here, so none is left open
        // waiting for a click.
        ModalRecorder boxes;
        const RussianScreen russian;
        // The translation must be loaded, since the Russian-only check below reads the form's text
        // in that language, allowing only the words of the direction name.
        QVERIFY(russian.isLoaded());
        // The controller's own directions: the name check asks the controller.
        DirectionSettings &settings = *m_overmind->directionSettings();
        settings.setDirections({{0, SimDirections::direction(0)},
                                {4, SimDirections::direction(4)},
                                {6, SimDirections::direction(6)}});
        // Two emits of the type signal add one ready() receiver, not two, so the form connects
        // once however often the signal comes.
        const int receiversBefore = m_overmind->readyReceivers();
        DirectionSettingsWidget form;
        emit m_overmind->setKorvelType();
        emit m_overmind->setKorvelType();
        QCOMPARE(m_overmind->readyReceivers(), receiversBefore + 1);
        settings.setDataPointer(0);
        form.setSettings(&settings);
        form.show();
        auto *partitions = child<QListWidget>(&form, "lwPartitions");
        // 17 rows; row 0 is the executive devices at bit 17, while row 5 is bit 5.
        QCOMPARE(partitions->count(), 17);
        // Row 0, the executive devices, is bit 17.
        partitions->item(0)->setCheckState(Qt::Unchecked);
        QVERIFY(!(settings.eventFilter().partitions & (1u << 17)));
        partitions->item(0)->setCheckState(Qt::Checked);
        QVERIFY(settings.eventFilter().partitions & (1u << 17));
        partitions->item(5)->setCheckState(Qt::Checked);
        QVERIFY(settings.eventFilter().partitions & (1u << 5));
        saveScreenshot(&form, "direction_form.png");
        // No list of the form takes a typed text in.
        for (const QComboBox *combo : form.findChildren<QComboBox *>())
            QVERIFY2(!combo->isEditable(), qPrintable(combo->objectName()));
        VERIFY_RUSSIAN_ONLY(&form, SimDirections::directionName(0).split(' '));

        // Events a DC-09 receiver cannot carry are hidden; the group follows its visible ones.
        auto *tree = child<QTreeWidget>(&form, "twEvents");
        // Group 0 of the tree holds the partition events; each child's UserRole data is its event
        // bit, which the check hands to isPartitionEventSupported.
        QTreeWidgetItem *partitionEvents = tree->topLevelItem(0);
        int hidden = 0;
        for (int i = 0; i < partitionEvents->childCount(); ++i) {
            QTreeWidgetItem *item = partitionEvents->child(i);
            hidden += item->isHidden() ? 1 : 0;
            QCOMPARE(item->isHidden(),
                     !settings.isPartitionEventSupported(item->data(0, Qt::UserRole).toInt()));
        }
        QVERIFY(hidden > 0);
        // The group's box sets and clears the events it shows; hidden ones stay as stored,
        // also when unchecking the last visible event unchecks the group.
        quint64 shown = 0;
        // shown gets a bit for each of the 42 partition events the receiver carries, and
        // hiddenBits every other bit below 42: (1 << 42) - 1 sets bits 0 to 41.
        for (int bit = 0; bit < 42; ++bit)
            if (settings.isPartitionEventSupported(bit))
                shown |= quint64(1) << bit;
        const quint64 hiddenBits = ~shown & ((quint64(1) << 42) - 1);
        eventFilter_t filter = settings.eventFilter();
        // Hidden events are set in the stored filter first, so the group checks below can show
        // that they survive.
        filter.partitionEvents |= hiddenBits;
        settings.setEventFilter(filter);
        // Unchecking the group clears only the shown events; checking it sets them all again.
        partitionEvents->setCheckState(0, Qt::Unchecked);
        QCOMPARE(settings.eventFilter().partitionEvents & shown, quint64(0));
        QCOMPARE(settings.eventFilter().partitionEvents & hiddenBits, hiddenBits);
        partitionEvents->setCheckState(0, Qt::Checked);
        QCOMPARE(settings.eventFilter().partitionEvents & shown, shown);
        // Unchecking each shown event one by one also unchecks the group, and the hidden bits stay
        // stored.
        for (int i = 0; i < partitionEvents->childCount(); ++i)
            if (!partitionEvents->child(i)->isHidden())
                partitionEvents->child(i)->setCheckState(0, Qt::Unchecked);
        QCOMPARE(partitionEvents->checkState(0), Qt::Unchecked);
        QCOMPARE(settings.eventFilter().partitionEvents & shown, quint64(0));
        QCOMPARE(settings.eventFilter().partitionEvents & hiddenBits, hiddenBits);

        // A name another direction has: no save.
        auto *name = child<ContentAwareLineEdit>(&form, "leDirName");
        auto *save = child<QPushButton>(&form, "pbSaveSettings");
        // Typing the name of direction 4, already held by the controller, must disable the save
        // button and isSaveable alike; a name no other direction has enables both.
        name->setText(QString());
        QTest::keyClicks(name, SimDirections::directionName(4));
        QVERIFY(!save->isEnabled());
        QVERIFY(!form.isSaveable());
        name->setText(QString());
        QTest::keyClicks(name, QStringLiteral("Unique"));
        QVERIFY(save->isEnabled());
        QVERIFY(form.isSaveable());

        // Switching the main channel off greys the filter and the reserves out.
        child<QComboBox>(form.channelForm(0), "cbType")->setCurrentIndex(0);
        QVERIFY(!partitions->isEnabled());
        QVERIFY(!tree->isEnabled());
        QCOMPARE(form.channelForm(1)->typeIndex(), 0);
        QCOMPARE(form.channelForm(2)->typeIndex(), 0);
        QVERIFY(!child<QComboBox>(form.channelForm(1), "cbType")->isEnabled());
    }

    // Stored values the forms cannot show or would fill in: showing keeps the record as it
    // is, and a change of one control changes that field alone.
    void showingADirectionChangesNothing_data()
    {
        QTest::addColumn<QString>("oddity");
        QTest::newRow("host of 32 bytes") << "host";
        QTest::newRow("stored port 0") << "port";
        QTest::newRow("link channel 0") << "link";
        QTest::newRow("test interval 0") << "interval";
        QTest::newRow("test type 3 on a phone channel") << "testType";
        QTest::newRow("a number other than the linked user's") << "userPhone";
        QTest::newRow("IP fields of a phone channel") << "ipFields";
        QTest::newRow("reserve 2 DC-09 behind a disabled reserve 1") << "reserves";
        QTest::newRow("answer timeout 10 s on Auto") << "autoTimeout";
        QTest::newRow("timeout on error 1 min") << "errorTimeout";
        QTest::newRow("timeout on error 0") << "noErrorTimeout";
        QTest::newRow("test interval 2 min") << "shortInterval";
    }

    // Each row plants one oddity in sample direction 5, shows it after direction 4, and demands
    // the shown record match byte for byte, with one partition click changing only the partition
    // field.
    void showingADirectionChangesNothing()
    {
        QFETCH(QString, oddity);
        // The owner is needed by the userPhone row, where the call channel is linked to the owner
        // but holds another number, 112.
        auto *owner = new UserSettings(nullptr, 3);
        owner->setName(QStringLiteral("Owner"));
        owner->setPhone(QStringLiteral("+79161234567"));
        m_overmind->userModel()->addUser(owner);
        s_ExtMemDataGSMDirection record = SimDirections::direction(5); // DC-09, call, SMS
        s_channelGSMsett &main = record.settings.channels[0];
        s_channelGSMsett &call = record.settings.channels[1];
        if (oddity == QLatin1String("host")) {
            // The host fills the 32-byte address exactly, so no terminator follows it; the
            // QCOMPARE guards that the string's length still equals the field's size.
            const QByteArray host = "receiver-of-the-central-station1";
            QCOMPARE(host.size(), int(sizeof(main.dc09.address)));
            std::memcpy(main.dc09.address, host.constData(), sizeof(main.dc09.address));
            main.dc09.options |= Dc09Option::HostName;
        } else if (oddity == QLatin1String("port")) {
            main.dc09.port = 0;
        } else if (oddity == QLatin1String("link")) {
            main.dc09.linkChannel = 0;
        } else if (oddity == QLatin1String("interval")) {
            call.test.interval = 0;
        } else if (oddity == QLatin1String("testType")) {
            call.test.testType = 3;
        } else if (oddity == QLatin1String("userPhone")) {
            call.channelUserId = quint8(owner->id());
            call.call.phone = 112;
        } else if (oddity == QLatin1String("ipFields")) {
            call.dc09.port = 5000;
            call.dc09.answerTimeout = 9;
        } else if (oddity == QLatin1String("autoTimeout")) {
            main.dc09.linkChannel = 1; // Auto
            main.dc09.answerTimeout = 10;
        } else if (oddity == QLatin1String("errorTimeout")) {
            call.timeoutOnError = 60;
        } else if (oddity == QLatin1String("noErrorTimeout")) {
            call.timeoutOnError = 0;
        } else if (oddity == QLatin1String("shortInterval")) {
            call.test.interval = 120;
        } else {
            call.type = ChannelDisabled;
            record.settings.channels[2] = main;
        }
        // The record is sealed after the oddity is planted, so the record compared later is the
        // one that goes into settings.
        DirectionSettings::seal(record);
        // Shown before: a direction whose second reserve is an IP channel too.
        s_ExtMemDataGSMDirection previous = SimDirections::direction(5);
        // Direction 4 has its second reserve copied from the main channel as well, giving it two
        // IP channels to count.
        previous.settings.channels[2] = previous.settings.channels[0];
        DirectionSettings::putName(previous, QStringLiteral("Previous"));
        DirectionSettings::seal(previous);
        QMap<int, int> &counts = m_overmind->ipChannelCounts();
        DirectionSettings settings(nullptr);
        settings.setDirections({{4, previous}, {5, record}});
        DirectionSettingsWidget form;
        emit m_overmind->setKorvelType();
        settings.setDataPointer(4);
        form.setSettings(&settings);
        // Showing direction 4 counts its two IP channels; the later switch to direction 5 must
        // leave that 2 and count 1 for direction 5, or 2 for the reserves row.
        QCOMPARE(counts.value(4), 2);
        settings.setDataPointer(5);
        form.setSettings(&settings);
        form.show();

        const auto bytes = [](const s_ExtMemDataGSMDirection &direction) {
            return QByteArray(reinterpret_cast<const char *>(&direction), int(sizeof(direction)));
        };
        // Comparing hex text makes a failed match print readable record bytes; isModified must
        // also stay false after showing alone.
        QCOMPARE(bytes(settings.currentRecord()).toHex(), bytes(record).toHex());
        QVERIFY(!settings.isModified());
        // The direction shown before keeps its count of IP channels.
        QCOMPARE(counts.value(4), 2);
        QCOMPARE(counts.value(5), oddity == QLatin1String("reserves") ? 2 : 1);
        // The fields show what the record holds, below their limits too.
        ChannelSettingsWidget *mainForm = form.channelForm(0);
        ChannelSettingsWidget *callForm = form.channelForm(1);
        // The answer timeout and both time fields must show the record's values, even those below
        // the controls' least.
        QCOMPARE(child<QSpinBox>(mainForm, "sbDC09AnswerTimeout")->value(),
                 int(main.dc09.answerTimeout));
        QCOMPARE(child<FlowTimeEdit>(callForm, "teTimeoutOnError")->time(),
                 QTime(0, 0).addSecs(int(call.timeoutOnError)));
        QCOMPARE(child<FlowTimeEdit>(callForm, "teTestingInterval")->time(),
                 QTime(0, 0).addSecs(int(call.test.interval)));

        auto *partitions = child<QListWidget>(&form, "lwPartitions");
        QVERIFY(partitions->count() > 3);
        // The click flips partition 3 whatever its stored state, so the record changes in every
        // row.
        partitions->item(3)->setCheckState(
            partitions->item(3)->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        QVERIFY(settings.isModified());
        const QByteArray before = bytes(record);
        const QByteArray after = bytes(settings.currentRecord());
        // filterAt is the byte offset of filter.partitions inside the record, found by pointer
        // difference; only the four bytes from there may differ after the click.
        const int filterAt =
            int(reinterpret_cast<const char *>(&record.settings.filter.partitions) -
                reinterpret_cast<const char *>(&record));
        for (int i = 0; i < before.size(); ++i)
            if (before.at(i) != after.at(i))
                QVERIFY2(i >= filterAt && i < filterAt + 4, qPrintable(QString::number(i)));
    }

    // A phone channel without a number stops the save; nothing runs in the middle of it.
    void savingChecksPhones()
    {
        // Saves once with a call reserve that has no number, then with a number, checking what
        // save warns, writes and lets run.
        ModalRecorder boxes;
        DirectionSettings settings(nullptr);
        s_ExtMemDataGSMDirection record = SimDirections::direction(5); // DC-09, call, SMS
        record.settings.channels[2].type = 3;
        record.settings.channels[2].call.phone = 0;
        settings.setDirections({{5, record}});
        settings.setDataPointer(5);
        DirectionSettingsWidget form;
        form.setSettings(&settings);
        QSignalSpy written(&settings, &DirectionSettings::settingsUpdated);
        form.saveSettings();
        // Reserve 2 is channel 2; the warning names it, and settingsUpdated is never emitted, so
        // nothing was written.
        QCOMPARE(boxes.count("warning"), 1);
        QCOMPARE(boxes.seen.first().text, QStringLiteral("Phone number is empty. (Reserve 2)"));
        QCOMPARE(written.count(), 0);

        settings.channel(2)->setPhoneNumber(QStringLiteral("112"));
        // The main channel's test type is set to 0 before saving; the save then writes the
        // receiver's own test type, 3, as channelTypes also expects.
        settings.channel(0)->setTestType(0);
        bool queuedRan = false;
        // A zero-delay timer queued before save only runs once the event loop turns; queuedRan
        // still false afterwards shows the save ran no event loop of its own.
        QTimer::singleShot(0, this, [&queuedRan] { queuedRan = true; });
        form.saveSettings();
        QVERIFY(!queuedRan);
        QCOMPARE(written.count(), 1);
        QCOMPARE(int(settings.directions().value(5).settings.channels[0].test.testType), 3);
        // Lets the queued lambda run here, while queuedRan, which it captures by reference, still
        // exists.
        QCoreApplication::processEvents();
    }

    // After the user picks a type or a link, each field the form shows holds what Save writes,
    // whatever channel the form showed before, and a limit one link raised gives way again.
    void pickShowsWhatIsWritten_data()
    {
        // shownBefore is the type of a channel the form shows first, -1 for the same type as the
        // picked one, so stale values from that first channel would be visible.
        QTest::addColumn<int>("shownBefore"); // the type of a channel the form showed first
        QTest::addColumn<int>("type");
        QTest::addColumn<ChannelEdit>("edit");
        QTest::addColumn<QString>("control");
        QTest::addColumn<ChannelField>("field");
        QTest::addColumn<int>("value");
        // Each row entry is a combo box index picked in turn; a negative entry sets the answer
        // timeout to timeout instead.
        auto pick = [](const char *name, QList<int> rows, int timeout = 0) {
            return ChannelEdit([=](ChannelSettingsWidget &form) {
                for (int row : rows) {
                    if (row < 0) {
                        child<QSpinBox>(&form, "sbDC09AnswerTimeout")->setValue(timeout);
                        continue;
                    }
                    child<QComboBox>(&form, name)->setCurrentIndex(row);
                    QCoreApplication::processEvents();
                }
            });
        };
        // Bit 0 of the user SMS options is the language bit the rows call English when set.
        const ChannelField language = [](const s_channelGSMsett &c) {
            return int(c.userSms.options & 0x01);
        };
        const ChannelField retries = [](const s_channelGSMsett &c) {
            return int(c.call.dialAttempts);
        };
        const ChannelField timeout = [](const s_channelGSMsett &c) {
            return int(c.dc09.answerTimeout);
        };
        // A form that first showed an English SMS channel and then a type 2 channel switched to
        // SMS must show and write language 0, not the English it showed before.
        QTest::newRow("language of a Quenor channel made SMS, after an English SMS")
            << int(ChannelUserSms) << int(ChannelQuenorSms) << pick("cbType", {ChannelUserSms})
            << "cbUserLanguage" << language << 0;
        // A form that first showed a call with four dial attempts must, once an SMS channel
        // becomes a call, show and write 0, the attempts this channel holds.
        QTest::newRow("retries of an SMS channel made a call, after a call of 4")
            << int(ChannelCall) << int(ChannelUserSms) << pick("cbType", {ChannelCall})
            << "sbRetrieCount" << retries << 0;
        // -1 sets the answer timeout to 10 in between.
        QTest::newRow("answer timeout over Ethernet, GPRS, Ethernet again")
            << -1 << int(ChannelDc09) << pick("cbNetworkConnectionChannel", {1, -1, 2, 1}, 10)
            << "sbDC09AnswerTimeout" << timeout << 10;
        // A timeout of 30 set anew while over row 2 must still stand once the link is back on row
        // 1.
        QTest::newRow("answer timeout set anew over GPRS stays over Ethernet")
            << -1 << int(ChannelDc09) << ChannelEdit([pick](ChannelSettingsWidget &form) {
                   pick("cbNetworkConnectionChannel", {1, -1, 2}, 10)(form);
                   pick("cbNetworkConnectionChannel", {-1, 1}, 30)(form);
               })
            << "sbDC09AnswerTimeout" << timeout << 30;
    }

    void pickShowsWhatIsWritten()
    {
        QFETCH(int, shownBefore);
        QFETCH(int, type);
        QFETCH(ChannelEdit, edit);
        QFETCH(QString, control);
        QFETCH(ChannelField, field);
        QFETCH(int, value);
        // A negative shownBefore means the first channel has the picked type too.
        s_channelGSMsett before = channelOfType(shownBefore < 0 ? type : shownBefore);
        before.userSms.options |= 0x01; // English
        ChannelSettings first(&before);
        s_channelGSMsett block = channelOfType(type);
        // Only a call channel keeps its dial attempts; any other type is given 0, so a form
        // showing 4 shows what it carried over.
        block.call.dialAttempts = type == ChannelCall ? block.call.dialAttempts : 0;
        ChannelSettings channel(&block);
        ChannelSettingsWidget form;
        form.setChannel(0, &first);
        // The form is bound twice, first to the channel shown before and then to the one edited,
        // the way a user moves from one channel to the next.
        form.setChannel(1, &channel);
        edit(form);
        QWidget *shown = child<QWidget>(&form, control.toLatin1().constData());
        auto *box = qobject_cast<QComboBox *>(shown);
        // The shown control is read as a combo box index when it is one, and as a spin box value
        // otherwise.
        QCOMPARE(box ? box->currentIndex() : qobject_cast<QSpinBox *>(shown)->value(), value);
        QCOMPARE(field(block), value);
    }

    // A channel taken through other types and back to its own keeps what its own type holds.
    void typeBackAndForthKeepsTheChannel_data()
    {
        QTest::addColumn<QList<int>>("path");
        // The call channel is linked to a user whose phone is not the channel's own number.
        QTest::addColumn<bool>("linked");
        // Each path leaves the call reserve for other types and returns to a call as its last
        // step.
        QTest::newRow("call, DC-09, call") << QList<int>{ChannelDc09, ChannelCall} << false;
        QTest::newRow("call, SurGard, DC-09, call")
            << QList<int>{ChannelSurGard, ChannelDc09, ChannelCall} << false;
        QTest::newRow("call, SMS, call") << QList<int>{ChannelUserSms, ChannelCall} << false;
        QTest::newRow("call, DC-09, SMS, call")
            << QList<int>{ChannelDc09, ChannelUserSms, ChannelCall} << false;
        QTest::newRow("linked call, SMS, call") << QList<int>{ChannelUserSms, ChannelCall} << true;
        QTest::newRow("linked call, DC-09, call") << QList<int>{ChannelDc09, ChannelCall} << true;
        QTest::newRow("linked call, disabled, call")
            << QList<int>{ChannelDisabled, ChannelCall} << true;
    }

    // Takes the call reserve of direction 5 through the listed types and checks that, back on a
    // call, every call field and the whole test block are as stored.
    void typeBackAndForthKeepsTheChannel()
    {
        QFETCH(QList<int>, path);
        QFETCH(bool, linked);
        auto *owner = new UserSettings(nullptr, 3);
        owner->setName(QStringLiteral("Owner"));
        owner->setPhone(QStringLiteral("+79161234567"));
        m_overmind->userModel()->addUser(owner);
        s_ExtMemDataGSMDirection record = SimDirections::direction(5); // DC-09, call, SMS
        s_channelGSMsett &call = record.settings.channels[1];
        call.test.options = 1;
        call.test.testType = 1; // tested by a call
        // 255 is the user id given when the channel is not linked; linked rows give the owner's id
        // instead.
        call.channelUserId = linked ? quint8(owner->id()) : 255;
        // A number other than the owner's, so a form that copied the linked user's phone into the
        // channel would show a different number.
        call.call.phone = 74951112233ULL;
        DirectionSettings::seal(record);
        DirectionSettings settings(nullptr);
        settings.setDirections({{5, record}});
        DirectionSettingsWidget form;
        emit m_overmind->setKorvelType();
        settings.setDataPointer(5);
        form.setSettings(&settings);
        // Each type change is followed by processEvents, so work queued by one change ends before
        // the next begins.
        auto *type = child<QComboBox>(form.channelForm(1), "cbType");
        for (int next : path) {
            type->setCurrentIndex(next);
            QCoreApplication::processEvents();
        }
        const s_channelGSMsett &now = settings.currentRecord().settings.channels[1];
        QCOMPARE(int(now.type), int(ChannelCall));
        QCOMPARE(int(now.channelUserId), int(call.channelUserId));
        QCOMPARE(child<QLineEdit>(form.channelForm(1), "lePhoneCallPhoneNumber")->text(),
                 QStringLiteral("+74951112233"));
        QCOMPARE(int(now.test.testType), 1);
        QCOMPARE(child<QComboBox>(form.channelForm(1), "cbTestType")->currentIndex(), 1);
        QCOMPARE(quint64(now.call.phone), quint64(call.call.phone));
        QCOMPARE(int(now.call.dialAttempts), int(call.call.dialAttempts));
        QCOMPARE(quint32(now.timeoutOnError), quint32(call.timeoutOnError));
        // The test block is compared as raw bytes, so even test fields no control shows for this
        // type must survive the round trip.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(&now.test), sizeof(now.test)).toHex(),
                 QByteArray(reinterpret_cast<const char *>(&call.test), sizeof(call.test)).toHex());
    }

    // Every control of the direction form and its channel forms takes the keyboard as it takes
    // the mouse: the keys give the record the mouse gives, and Enter and Escape then add
    // nothing. Four receivers are counted elsewhere, so no channel may become one.
    void keyboardDoesWhatTheMouseDoes_data()
    {
        QTest::addColumn<FormEdit>("mouse");
        QTest::addColumn<FormEdit>("keyboard");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("changes");
        // Adds a row whose mouse and keyboard edits must both change the record, and change it the
        // same way.
        auto row = [](const char *title, int channel, const char *name, FormEdit mouse,
                      FormEdit keyboard) {
            QTest::newRow(title) << mouse << keyboard << channel << QString::fromLatin1(name)
                                 << true;
        };
        // Keys the mouse has nothing to match with: they must change nothing.
        auto still = [](const char *title, int channel, const char *name, FormEdit keyboard) {
            // The mouse side does nothing, so the keys must leave the record exactly as stored.
            QTest::newRow(title) << FormEdit([](DirectionSettingsWidget &) {}) << keyboard
                                 << channel << QString::fromLatin1(name) << false;
        };
        auto pick = [](int channel, const char *name, int index) {
            return [=](DirectionSettingsWidget &form) {
                qobject_cast<QComboBox *>(control(form, channel, name))->setCurrentIndex(index);
            };
        };
        // One pick after another from the list.
        auto picks = [](int channel, const char *name, QList<int> indexes) {
            return [=](DirectionSettingsWidget &form) {
                for (int index : indexes) {
                    qobject_cast<QComboBox *>(control(form, channel, name))->setCurrentIndex(index);
                    QCoreApplication::processEvents();
                }
            };
        };
        // Keys go through keys(), which follows an open list as it opens and closes.
        auto press = [](int channel, const char *name, QList<int> sequence) {
            return [=](DirectionSettingsWidget &form) {
                keys(control(form, channel, name), sequence);
            };
        };
        // stepBy moves the spin box as its arrows do; 10 and -10 match the PageUp and PageDown
        // rows.
        auto step = [](int channel, const char *name, int steps) {
            return [=](DirectionSettingsWidget &form) {
                qobject_cast<QAbstractSpinBox *>(control(form, channel, name))->stepBy(steps);
            };
        };
        auto flip = [](int channel, const char *name) {
            return [=](DirectionSettingsWidget &form) {
                auto *box = qobject_cast<QGroupBox *>(control(form, channel, name));
                box->setChecked(!box->isChecked());
            };
        };
        auto type = [](int channel, const char *name, QString text, bool pasted) {
            return [=](DirectionSettingsWidget &form) {
                typed(control(form, channel, name), text, pasted);
            };
        };
        // The call reserve's type: Down passes the receiver rows no channel may take. The
        // picks end on the type the channel holds, which leaves the record as it was.
        QTest::newRow("type by Up and Down")
            << FormEdit(picks(1, "cbType", {2, 1, 2, 3}))
            << FormEdit(press(1, "cbType",
                              {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}))
            << 1 << QStringLiteral("cbType") << false;
        // The SMS channel linked to the owner: Down, Down passes Quenor SMS on the way to a
        // call, and the owner's phone must not stay in the Quenor number the call never shows.
        auto linked = [](FormEdit then) {
            return [=](DirectionSettingsWidget &form) {
                qobject_cast<QComboBox *>(control(form, 2, "cbUserList"))->setCurrentIndex(0);
                then(form);
            };
        };
        row("type by Down over a type with a user's phone", 2, "cbType",
            linked(pick(2, "cbType", ChannelCall)),
            linked(press(2, "cbType", {Qt::Key_Down, Qt::Key_Down})));
        // PageDown and End land on rows the reserve may not take, so they must change nothing.
        still("type by PageDown and End", 1, "cbType",
              press(1, "cbType", {Qt::Key_PageDown, Qt::Key_End}));
        row("type by Home", 1, "cbType", pick(1, "cbType", 0), press(1, "cbType", {Qt::Key_Home}));
        // D is the first letter of the row at index 0, so the letter picks it as Home does.
        row("type by its first letter", 1, "cbType", pick(1, "cbType", 0),
            press(1, "cbType", {Qt::Key_D}));
        // Space opens the list, the arrows move within it and Return takes the row they end on,
        // index 1.
        row("type from its list", 1, "cbType", pick(1, "cbType", 1),
            press(1, "cbType",
                  {Qt::Key_Space, Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down,
                   Qt::Key_Down, Qt::Key_Up, Qt::Key_Up, Qt::Key_Return}));
        still("type list left by Escape", 1, "cbType",
              press(1, "cbType", {Qt::Key_Space, Qt::Key_Up, Qt::Key_Escape}));
        // With four receivers counted, Down in the open list reaches no free row, so Return
        // changes nothing.
        still("type list of receivers that are not free", 1, "cbType",
              press(1, "cbType", {Qt::Key_Space, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}));
        row("language", 2, "cbUserLanguage", pick(2, "cbUserLanguage", 1),
            press(2, "cbUserLanguage", {Qt::Key_Down}));
        row("user", 2, "cbUserList", pick(2, "cbUserList", 0),
            press(2, "cbUserList", {Qt::Key_Home}));
        // The SMS channel given a number of its own, then Up passes the owner on the way back
        // to "None": the owner's phone must not stay.
        auto ownNumber = [](FormEdit then) {
            return [=](DirectionSettingsWidget &form) {
                typed(control(form, 2, "leUserSMSPhoneNumber"), QStringLiteral("+79035550142"),
                      true);
                then(form);
            };
        };
        row("user list passed over and back to None", 2, "cbUserList",
            ownNumber([](DirectionSettingsWidget &) {}),
            ownNumber(press(2, "cbUserList", {Qt::Key_Up, Qt::Key_Down})));
        // A click and Space both toggle the send time box once.
        row(
            "send time", 2, "cbUserSendTime",
            [](DirectionSettingsWidget &form) {
                QTest::mouseClick(control(form, 2, "cbUserSendTime"), Qt::LeftButton);
            },
            press(2, "cbUserSendTime", {Qt::Key_Space}));
        row(
            "send date", 2, "cbUserSendDate",
            [](DirectionSettingsWidget &form) {
                QTest::mouseClick(control(form, 2, "cbUserSendDate"), Qt::LeftButton);
            },
            press(2, "cbUserSendDate", {Qt::Key_Space}));
        row("phone typed with separators", 2, "leUserSMSPhoneNumber",
            type(2, "leUserSMSPhoneNumber", QStringLiteral("+7 (903) 111-22-33"), true),
            type(2, "leUserSMSPhoneNumber", QStringLiteral("+7 (903) 111-22-33"), false));
        // Typed key by key or pasted whole, the same number must be stored the same way.
        row("call number typed", 1, "lePhoneCallPhoneNumber",
            type(1, "lePhoneCallPhoneNumber", QStringLiteral("89031112233"), true),
            type(1, "lePhoneCallPhoneNumber", QStringLiteral("89031112233"), false));
        row("retries by Up", 1, "sbRetrieCount", step(1, "sbRetrieCount", 1),
            press(1, "sbRetrieCount", {Qt::Key_Up}));
        row(
            "retries typed", 1, "sbRetrieCount",
            [](DirectionSettingsWidget &form) {
                qobject_cast<QSpinBox *>(control(form, 1, "sbRetrieCount"))->setValue(7);
            },
            press(1, "sbRetrieCount", {Qt::CTRL | Qt::Key_A, Qt::Key_7}));
        row("port by PageUp", 0, "sbDC09ServerPort", step(0, "sbDC09ServerPort", 10),
            press(0, "sbDC09ServerPort", {Qt::Key_PageUp}));
        // End and four Backspaces clear the port's digits before 3070 is typed, matching
        // setValue(3070).
        row(
            "port typed", 0, "sbDC09ServerPort",
            [](DirectionSettingsWidget &form) {
                qobject_cast<QSpinBox *>(control(form, 0, "sbDC09ServerPort"))->setValue(3070);
            },
            press(0, "sbDC09ServerPort",
                  {Qt::Key_End, Qt::Key_Backspace, Qt::Key_Backspace, Qt::Key_Backspace,
                   Qt::Key_Backspace, Qt::Key_3, Qt::Key_0, Qt::Key_7, Qt::Key_0}));
        // End goes to the list's last row, index 2.
        row("network", 0, "cbNetworkConnectionChannel", pick(0, "cbNetworkConnectionChannel", 2),
            press(0, "cbNetworkConnectionChannel", {Qt::Key_End}));
        row("answer timeout by PageDown", 0, "sbDC09AnswerTimeout",
            step(0, "sbDC09AnswerTimeout", -10),
            press(0, "sbDC09AnswerTimeout", {Qt::Key_PageDown}));
        row("encryption", 0, "gbEncryption", flip(0, "gbEncryption"),
            press(0, "gbEncryption", {Qt::Key_Space}));
        // A label no octet takes keeps every digit typed, as it does pasted.
        for (const char *host : {"257.example.ru", "10.256.ru"})
            row(qPrintable(QStringLiteral("receiver address %1").arg(QLatin1String(host))), 0,
                "leDC09ServerAddress", type(0, "leDC09ServerAddress", QLatin1String(host), true),
                type(0, "leDC09ServerAddress", QLatin1String(host), false));
        row("key", 0, "leDC09EncryptionKey",
            type(0, "leDC09EncryptionKey", QStringLiteral("00112233445566778899aabbccddeeff"),
                 true),
            type(0, "leDC09EncryptionKey", QStringLiteral("00112233445566778899aabbccddeeff"),
                 false));
        // The key typed with colons must store the same bytes as the plain key pasted.
        row("key typed with colons", 0, "leDC09EncryptionKey",
            type(0, "leDC09EncryptionKey", QStringLiteral("00112233445566778899aabbccddeeff"),
                 true),
            type(0, "leDC09EncryptionKey",
                 QStringLiteral("00:11:22:33:44:55:66:77:88:99:aa:bb:cc:dd:ee:ff"), false));
        row("timeout on error by Up", 0, "teTimeoutOnError", step(0, "teTimeoutOnError", 1),
            press(0, "teTimeoutOnError", {Qt::Key_Up}));
        row("timeout on error by PageUp", 0, "teTimeoutOnError", step(0, "teTimeoutOnError", 10),
            press(0, "teTimeoutOnError", {Qt::Key_PageUp}));
        // Typed as after a Tab into the field: a full hour moves on by itself and the colon
        // typed then is that move; a short hour moves on by the colon.
        auto setTime = [](int channel, const char *name, QTime time) {
            return [=](DirectionSettingsWidget &form) {
                qobject_cast<QTimeEdit *>(control(form, channel, name))->setTime(time);
            };
        };
        auto typeTime = [](int channel, const char *name, QString text) {
            return [=](DirectionSettingsWidget &form) {
                auto *field = qobject_cast<QTimeEdit *>(control(form, channel, name));
                field->setFocus(Qt::TabFocusReason);
                field->setSelectedSection(field->sectionAt(0));
                QTest::keyClicks(field, text);
                QCoreApplication::processEvents();
            };
        };
        row("timeout on error typed with its colon", 0, "teTimeoutOnError",
            setTime(0, "teTimeoutOnError", QTime(12, 34)),
            typeTime(0, "teTimeoutOnError", QStringLiteral("12:34")));
        // A short hour, 1, does not fill its section, so the typed colon moves on to the minutes;
        // 1:05 must set 01:05.
        row("timeout on error typed with a short hour", 0, "teTimeoutOnError",
            setTime(0, "teTimeoutOnError", QTime(1, 5)),
            typeTime(0, "teTimeoutOnError", QStringLiteral("1:05")));
        // A click on the group's box and Space both flip whether testing is on.
        row("testing", 0, "gbTestingEnabled", flip(0, "gbTestingEnabled"),
            press(0, "gbTestingEnabled", {Qt::Key_Space}));
        row("test when", 0, "cbTestWhen", pick(0, "cbTestWhen", 1),
            press(0, "cbTestWhen", {Qt::Key_Down}));
        row("test type", 1, "cbTestType", pick(1, "cbTestType", 1),
            press(1, "cbTestType", {Qt::Key_Down}));
        row("testing interval by Down", 0, "teTestingInterval", step(0, "teTestingInterval", -1),
            press(0, "teTestingInterval", {Qt::Key_Down}));
        row("schedule", 0, "cbTestSchedule", pick(0, "cbTestSchedule", 1),
            press(0, "cbTestSchedule", {Qt::Key_Down}));
        // The day and hour grids of a test schedule.
        auto onGrid = [](const char *name, int cell, QList<int> sequence, bool byKeys) {
            return [=](DirectionSettingsWidget &form) {
                qobject_cast<QComboBox *>(control(form, 0, "cbTestSchedule"))->setCurrentIndex(1);
                auto *grid = qobject_cast<BitfieldWidget *>(control(form, 0, name));
                if (byKeys) {
                    keys(grid, sequence);
                    return;
                }
                // Cell sizes come from the grid's minimum size less 2, divided by its columns and
                // rows; the click goes to the cell's centre.
                const int width = (grid->minimumWidth() - 2) / grid->columnCount();
                const int height = (grid->minimumHeight() - 2) / grid->rowCount();
                const QPoint centre((cell % grid->columnCount()) * width + width / 2,
                                    (cell / grid->columnCount()) * height + height / 2);
                QTest::mouseClick(grid, Qt::LeftButton, {}, centre);
            };
        };
        // Right, Right and Space reach cell 2 of the day grid, the cell the mouse row clicks.
        row("test day", 0, "bfTestDays", onGrid("bfTestDays", 2, {}, false),
            onGrid("bfTestDays", 2, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Space}, true));
        // The keys must end on cell 9 of the hour grid, where the mouse row clicks, after End and
        // Home move the cursor.
        row("test hour", 0, "bfTestHours", onGrid("bfTestHours", 9, {}, false),
            onGrid("bfTestHours", 9,
                   {Qt::Key_End, Qt::Key_Home, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right,
                    Qt::Key_Right, Qt::Key_Space},
                   true));
        // A Cyrillic name with punctuation, typed key by key or pasted, must be stored the same.
        row("name typed", -1, "leDirName",
            type(-1, "leDirName", QStringLiteral("Пульт, 2-й этаж (резерв)"), true),
            type(-1, "leDirName", QStringLiteral("Пульт, 2-й этаж (резерв)"), false));
        row(
            "partition", -1, "lwPartitions",
            [](DirectionSettingsWidget &form) {
                // The click must land on the check indicator of item 4; the style gives its
                // rectangle for an item with a check box.
                auto *list = child<QListWidget>(&form, "lwPartitions");
                QStyleOptionViewItem option;
                option.initFrom(list);
                option.rect = list->visualItemRect(list->item(4));
                option.features |= QStyleOptionViewItem::HasCheckIndicator;
                const QRect box = list->style()->subElementRect(
                    QStyle::SE_ItemViewItemCheckIndicator, &option, list);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
            },
            [](DirectionSettingsWidget &form) {
                // Current row 4 and Space toggle the same item's check.
                auto *list = child<QListWidget>(&form, "lwPartitions");
                list->setCurrentRow(4);
                keys(list, {Qt::Key_Space});
            });
        row(
            "output event", -1, "twEvents",
            [](DirectionSettingsWidget &form) {
                // The first event of the output group the receiver carries is flipped; the
                // keyboard row makes the same item current and presses Space.
                QTreeWidgetItem *item = shownEvent(form, EventSupportTables::OutputGroup);
                item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked
                                                                          : Qt::Checked);
            },
            [](DirectionSettingsWidget &form) {
                auto *tree = child<QTreeWidget>(&form, "twEvents");
                tree->setCurrentItem(shownEvent(form, EventSupportTables::OutputGroup));
                keys(tree, {Qt::Key_Space});
            });
    }

    // Runs the mouse edit and the keyboard edit each on its own fresh form and record, then
    // compares the two records byte by byte.
    void keyboardDoesWhatTheMouseDoes()
    {
        QFETCH(FormEdit, mouse);
        QFETCH(FormEdit, keyboard);
        QFETCH(int, channel);
        QFETCH(QString, name);
        QFETCH(bool, changes);
        // The owner is added for the rows that link the SMS channel to a user.
        auto *owner = new UserSettings(nullptr, 3);
        owner->setName(QStringLiteral("Owner"));
        owner->setPhone(QStringLiteral("+79161234567"));
        m_overmind->userModel()->addUser(owner);
        // DC-09 with testing, a call with testing, an SMS.
        s_ExtMemDataGSMDirection record = SimDirections::direction(5);
        record.settings.channels[1].test.options = 1;
        // The SMS channel starts unlinked, so the user rows have a change to make.
        record.settings.channels[2].channelUserId = 255;
        DirectionSettings::seal(record);
        // Directions 1 to 3 each count one IP channel, and direction 5's own DC-09 main channel
        // makes four, so no reserve may become a receiver.
        m_overmind->ipChannelCounts() = {{1, 1}, {2, 1}, {3, 1}};
        // A new DirectionSettings and form per run keep one edit from seeing the other's changes.
        auto edited = [&](const FormEdit &edit, bool withKeys) {
            DirectionSettings settings(nullptr);
            settings.setDirections({{5, record}});
            DirectionSettingsWidget form;
            emit m_overmind->setKorvelType();
            settings.setDataPointer(5);
            form.setSettings(&settings);
            form.show();
            QApplication::setActiveWindow(&form);
            // Shows the tab of the edited channel, the first tab for the direction's own controls,
            // since a control on a hidden tab takes no keys.
            child<QTabWidget>(&form, "twSettings")->setCurrentIndex(qMax(0, channel));
            QCoreApplication::processEvents();
            edit(form);
            QCoreApplication::processEvents();
            const QByteArray after = SimDirections::bytesOf(settings.currentRecord());
            // Only the keyboard run then presses Return and Escape; a record changed by them is
            // swapped for the marker, which firstDifference prints.
            if (withKeys) {
                // Enter and Escape on the control add nothing.
                QWidget *target = control(form, channel, name.toLatin1().constData());
                keys(target, {Qt::Key_Return, Qt::Key_Escape});
                if (SimDirections::bytesOf(settings.currentRecord()) != after)
                    return QByteArray("changed by Enter or Escape");
            }
            return after;
        };
        // The mouse run must change the record exactly when changes is true, and the keyboard run
        // must match it byte for byte.
        const QByteArray byMouse = edited(mouse, false);
        const QByteArray byKeys = edited(keyboard, true);
        QCOMPARE(byMouse != SimDirections::bytesOf(record), changes);
        QCOMPARE(firstDifference(byKeys, byMouse), QString());
    }

    // Below the width of the wide layout, settings and events are shown one at a time, chosen by
    // two buttons that work as a pair.
    void narrowScreen()
    {
        DirectionSettingsWidget::setAvailableScreenWidth(800);
        DirectionSettingsWidget form;
        form.show();
        auto *settingsButton = child<QPushButton>(&form, "pbSettings");
        auto *eventsButton = child<QPushButton>(&form, "pbEvents");
        QVERIFY(shown(&form, "twSettings"));
        QVERIFY(!shown(&form, "gbEventList"));
        saveScreenshot(&form, "direction_form_narrow.png");
        // Checking events unchecks settings and hides the settings tabs; checking settings again
        // unchecks events.
        eventsButton->setChecked(true);
        QVERIFY(!settingsButton->isChecked());
        QVERIFY(!shown(&form, "twSettings"));
        QVERIFY(shown(&form, "gbPartitions"));
        settingsButton->setChecked(true);
        QVERIFY(!eventsButton->isChecked());
    }
};

// Builds the application object the widgets need and runs each private slot in the order declared,
// with its data rows.
QTEST_MAIN(TestDirectionForms)
#include "test_direction_forms.moc"
