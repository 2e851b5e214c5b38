/*
 * Checks the signals, stored values and display text of the enum, date, time, date-time, char and
 * key-sequence property managers, with no browser involved. watchEnum logs the enum manager's
 * signals in the order they are emitted, so a test can compare the exact sequence. The
 * table-driven enumerationSignals test sets names and an index, applies one operation, then checks
 * the log, the final index and the shown text. Other tests cover date range clamping, locale
 * formats fixed when a manager is constructed, single-value managers, and the defaults returned
 * for properties a manager does not own.
 */
#include "propertyeditor/QtCharPropertyManager.h"
#include "propertyeditor/QtDatePropertyManager.h"
#include "propertyeditor/QtDateTimePropertyManager.h"
#include "propertyeditor/QtEnumPropertyManager.h"
#include "propertyeditor/QtKeySequencePropertyManager.h"
#include "propertyeditor/QtProperty.h"
#include "propertyeditor/QtTimePropertyManager.h"
#include "radio/UnknownCode.h"

#include "propertyeditor/QtBrowserItem.h"
#include <QLocale>
#include <QPixmap>

#include <QSignalSpy>
#include <QTest>

namespace {
// Allocates the log on the heap and appends one line per signal, e.g. valueChanged 2 or
// enumNamesChanged a,b; the caller owns and deletes the list.
QStringList *watchEnum(QtEnumPropertyManager *manager)
{
    auto *log = new QStringList;
    QObject::connect(manager, &QtAbstractPropertyManager::propertyChanged,
                     [log](QtProperty *) { *log << QStringLiteral("propertyChanged"); });
    QObject::connect(manager, &QtEnumPropertyManager::valueChanged, [log](QtProperty *, int v) {
        *log << QStringLiteral("valueChanged %1").arg(v);
    });
    QObject::connect(manager, &QtEnumPropertyManager::enumNamesChanged,
                     [log](QtProperty *, const QStringList &names) {
                         *log << QStringLiteral("enumNamesChanged %1").arg(names.join(','));
                     });
    QObject::connect(manager, &QtEnumPropertyManager::enumIconsChanged,
                     [log](QtProperty *, const QMap<int, QIcon> &icons) {
                         *log << QStringLiteral("enumIconsChanged %1").arg(icons.size());
                     });
    return log;
}

// A one-colour 8 by 8 icon, giving a cacheKey to compare.
QIcon swatch(Qt::GlobalColor color)
{
    QPixmap pixmap(8, 8);
    pixmap.fill(color);
    return QIcon(pixmap);
}
} // namespace

class TestEnumDateManagers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Lets signal spies count signals that carry these pointers.
        qRegisterMetaType<QtProperty *>("QtProperty*");
        qRegisterMetaType<QtBrowserItem *>("QtBrowserItem*");
    }

    void enumerationSignals_data()
    {
        // names and start set the property up before logging starts; op is value N, names followed
        // by a list, or anything else for an empty icon map; expected is the signal log and index
        // is the final value.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("index");
        const QStringList abc{"a", "b", "c"};
        QTest::newRow("pick") << abc << 0 << "value 2"
                              << QStringList{"propertyChanged", "valueChanged 2"} << 2;
        // A value without a name is taken and named by its number; the old name never stays.
        QTest::newRow("past the names")
            << abc << 0 << "value 3" << QStringList{"propertyChanged", "valueChanged 3"} << 3;
        QTest::newRow("negative with names")
            << abc << 1 << "value -1" << QStringList{"propertyChanged", "valueChanged -1"} << -1;
        QTest::newRow("no names take 0") << QStringList() << -1 << "value 0"
                                         << QStringList{"propertyChanged", "valueChanged 0"} << 0;
        // With no names, -5 becomes -1, equal to the start, so nothing is signalled.
        QTest::newRow("no names take negatives as -1")
            << QStringList() << -1 << "value -5" << QStringList() << -1;
        // Changed names reset the value to 0 and signal the names first, then propertyChanged,
        // then valueChanged.
        QTest::newRow("new names reset to 0")
            << abc << 2 << "names a,b,c,d,e"
            << QStringList{"enumNamesChanged a,b,c,d,e", "propertyChanged", "valueChanged 0"} << 0;
        // Started at 0, the reset still emits valueChanged 0.
        QTest::newRow("new names from index 0 still signal")
            << abc << 0 << "names x,y"
            << QStringList{"enumNamesChanged x,y", "propertyChanged", "valueChanged 0"} << 0;
        QTest::newRow("same names are silent") << abc << 2 << "names a,b,c" << QStringList() << 2;
        // An empty list leaves no valid index, so the value becomes -1.
        QTest::newRow("empty names give -1")
            << abc << 1 << "names "
            << QStringList{"enumNamesChanged ", "propertyChanged", "valueChanged -1"} << -1;
        // Even an empty icon map is reported, with no value change.
        QTest::newRow("icons always signal")
            << abc << 0 << "icons" << QStringList{"enumIconsChanged 0", "propertyChanged"} << 0;
    }
    void enumerationSignals()
    {
        QFETCH(QStringList, names);
        QFETCH(int, start);
        QFETCH(QString, op);
        QFETCH(QStringList, expected);
        QFETCH(int, index);
        QtEnumPropertyManager manager;
        QtProperty *p = manager.addProperty(QStringLiteral("e"));
        manager.setEnumNames(p, names);
        manager.setValue(p, start);
        // Watching starts only after setup, so the setup's own signals are not logged.
        QScopedPointer<QStringList> log(watchEnum(&manager));
        // mid(6) drops the six-character prefix; an empty remainder becomes an empty list, since
        // splitting an empty string would give one empty name.
        if (op.startsWith(QLatin1String("value ")))
            manager.setValue(p, op.mid(6).toInt());
        else if (op.startsWith(QLatin1String("names ")))
            manager.setEnumNames(p, op.mid(6).isEmpty() ? QStringList() : op.mid(6).split(','));
        else
            manager.setEnumIcons(p, QMap<int, QIcon>());
        QCOMPARE(*log, expected);
        QCOMPARE(manager.value(p), index);
        const QStringList now = manager.enumNames(p);
        // Expected text: empty for -1, the name within range, and UnknownCode::caption for an
        // index past the names, as for 3 with a,b,c.
        const QString text = index < 0            ? QString()
                             : index < now.size() ? now.at(index)
                                                  : UnknownCode::caption(index);
        QCOMPARE(p->valueText(), text);
    }

    void enumerationIconFollowsIndex()
    {
        QtEnumPropertyManager manager;
        QtProperty *p = manager.addProperty(QStringLiteral("e"));
        manager.setEnumNames(p, {"a", "b", "c"});
        QMap<int, QIcon> icons;
        icons[1] = swatch(Qt::red);
        manager.setEnumIcons(p, icons);
        // Value 0 has no entry in the icon map, so no icon is shown.
        QVERIFY(p->valueIcon().isNull());
        manager.setValue(p, 1);
        // The icon at index 1 comes back as stored, compared by cacheKey.
        QCOMPARE(p->valueIcon().cacheKey(), icons[1].cacheKey());
        QCOMPARE(manager.enumIcons(p).size(), 1);
    }

    void dateRangeAndClamping()
    {
        QtDatePropertyManager manager;
        QtProperty *p = manager.addProperty(QStringLiteral("d"));
        // A new date property holds today, within the range 1752-09-14 to 7999-12-31.
        QCOMPARE(manager.value(p), QDate::currentDate());
        QCOMPARE(manager.minimum(p), QDate(1752, 9, 14));
        QCOMPARE(manager.maximum(p), QDate(7999, 12, 31));

        QStringList log;
        connect(&manager, &QtAbstractPropertyManager::propertyChanged,
                [&log](QtProperty *) { log << "propertyChanged"; });
        connect(
            &manager, &QtDatePropertyManager::valueChanged,
            [&log](QtProperty *, const QDate &d) { log << "value " + d.toString(Qt::ISODate); });
        connect(&manager, &QtDatePropertyManager::rangeChanged,
                [&log](QtProperty *, const QDate &a, const QDate &b) {
                    log << "range " + a.toString(Qt::ISODate) + " " + b.toString(Qt::ISODate);
                });

        // 1700-01-01 is below the minimum and clamps to it; only propertyChanged and valueChanged
        // fire, in that order.
        manager.setValue(p, QDate(1700, 1, 1));
        QCOMPARE(log, (QStringList{"propertyChanged", "value 1752-09-14"}));
        log.clear();
        manager.setValue(p, QDate(2020, 5, 5));
        manager.setValue(p, QDate());
        QCOMPARE(manager.value(p), QDate(1752, 9, 14)); // a null date sorts first
        log.clear();
        // Bounds given in reverse are swapped to 2000..2030, and the value 1752-09-14 clamps up to
        // 2000-01-01 after the range signal.
        manager.setRange(p, QDate(2030, 1, 1), QDate(2000, 1, 1));
        QCOMPARE(log, (QStringList{"range 2000-01-01 2030-01-01", "propertyChanged",
                                   "value 2000-01-01"}));
        log.clear();
        // Setting the same range again is silent.
        manager.setRange(p, QDate(2000, 1, 1), QDate(2030, 1, 1));
        QVERIFY(log.isEmpty());
        // A maximum below the minimum pulls the minimum down with it, and the value clamps to
        // 1999-01-01.
        manager.setMaximum(p, QDate(1999, 1, 1));
        QCOMPARE(manager.minimum(p), QDate(1999, 1, 1));
        QCOMPARE(manager.value(p), QDate(1999, 1, 1));
    }

    void formatsAreFixedWhenTheManagerIsMade()
    {
        const QLocale previous;
        // Managers built under a German default locale keep its formats after the default changes
        // to US English.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QtDatePropertyManager dates;
        QtTimePropertyManager times;
        QtDateTimePropertyManager stamps;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QLocale german(QLocale::German, QLocale::Germany);

        QtProperty *d = dates.addProperty(QStringLiteral("d"));
        QtProperty *t = times.addProperty(QStringLiteral("t"));
        QtProperty *s = stamps.addProperty(QStringLiteral("s"));
        dates.setValue(d, QDate(2024, 3, 7));
        times.setValue(t, QTime(13, 45));
        stamps.setValue(s, QDateTime(QDate(2024, 3, 7), QTime(13, 45)));
        QCOMPARE(d->valueText(),
                 QDate(2024, 3, 7).toString(german.dateFormat(QLocale::ShortFormat)));
        QCOMPARE(t->valueText(), QTime(13, 45).toString(german.timeFormat(QLocale::ShortFormat)));
        // The date-time text is the date text and the time text joined by one space.
        QCOMPARE(s->valueText(), d->valueText() + ' ' + t->valueText());
        // Restores the earlier default so later tests are unaffected.
        QLocale::setDefault(previous);
    }

    void singleValueManagers()
    {
        QtCharPropertyManager chars;
        QtKeySequencePropertyManager keys;
        QtProperty *c = chars.addProperty(QStringLiteral("c"));
        QtProperty *k = keys.addProperty(QStringLiteral("k"));
        QVERIFY(c->valueText().isEmpty());
        QVERIFY(k->valueText().isEmpty());

        QSignalSpy charSpy(&chars, &QtCharPropertyManager::valueChanged);
        // A null char equals the initial value, so there is no signal.
        chars.setValue(c, QChar());
        QCOMPARE(charSpy.count(), 0);
        chars.setValue(c, QChar('Z'));
        QCOMPARE(charSpy.count(), 1);
        QCOMPARE(c->valueText(), QStringLiteral("Z"));

        const QKeySequence sequence(Qt::CTRL + Qt::Key_S);
        keys.setValue(k, sequence);
        // Key sequences are shown in the platform's native text.
        QCOMPARE(k->valueText(), sequence.toString(QKeySequence::NativeText));
    }

    void defaultsForUnknownProperties()
    {
        QtEnumPropertyManager enums;
        QtDatePropertyManager dates;
        QtTimePropertyManager times;
        QtDateTimePropertyManager stamps;
        QtCharPropertyManager chars;
        QtKeySequencePropertyManager keys;
        // Owned by the enum manager only; every other manager treats it as unknown and returns
        // default values.
        QtProperty *stranger = enums.addProperty(QStringLiteral("x"));
        QCOMPARE(dates.value(stranger), QDate());
        QCOMPARE(dates.maximum(stranger), QDate());
        QCOMPARE(times.value(stranger), QTime());
        QCOMPARE(stamps.value(stranger), QDateTime());
        QCOMPARE(chars.value(stranger), QChar());
        QCOMPARE(keys.value(stranger), QKeySequence());
        QSignalSpy spy(&dates, &QtAbstractPropertyManager::propertyChanged);
        // Setting values on an unknown property does nothing and emits no propertyChanged.
        dates.setValue(stranger, QDate(2000, 1, 1));
        times.setValue(stranger, QTime(1, 1));
        QCOMPARE(spy.count(), 0);
        QtEnumPropertyManager other;
        // Another enum manager reports -1 and no names for a property it does not own.
        QCOMPARE(other.value(stranger), -1);
        QVERIFY(other.enumNames(stranger).isEmpty());
    }
};

QTEST_MAIN(TestEnumDateManagers)
#include "test_enum_date_managers.moc"
