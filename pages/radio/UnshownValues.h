#pragma once

#include "app/OpenListHighlight.h"
#include "app/RecordBinding.h"
#include "radio/UnknownCode.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHash>
#include <QSet>
#include <QTimeEdit>
#include <QValidator>

#include <memory>
#include <type_traits>
#include <utility>

// Stored values a combo cannot show. Until the user picks an entry, saving writes the stored
// value back instead of whatever the combo happens to show. A value shown while the combo's list
// is open moves the highlight the user has not moved, so the list never offers the old value.
class UnshownValues
{
public:
    void clear()
    {
        for (QComboBox *combo : qAsConst(m_entered))
            removeOwnEntries(combo);
        m_entered.clear();
        m_values.clear();
        m_buttons.clear();
    }
    // A combo left without a current entry would read as an empty box: it gets an entry of its
    // own, "unknown (n)" as in the property list.
    void keep(QComboBox *combo, quint32 value)
    {
        m_values.insert(combo, value);
        const bool own = combo->currentData(StoredRole).isValid();
        if (combo->currentIndex() >= 0 && !own)
            return;
        if (own)
            removeOwnEntries(combo);
        addOwnEntry(combo, value);
        m_entered.insert(combo);
    }
    void forget(QComboBox *combo) { m_values.remove(combo); }
    bool holds(QComboBox *combo) const { return m_values.contains(combo); }
    // The stored value while the combo has not been picked, otherwise fallback.
    quint32 value(QComboBox *combo, quint32 fallback) const
    {
        return m_values.value(combo, fallback);
    }
    // A user's pick replaces the stored value; picking the combo's own entry again takes it back.
    template <typename Owner> void watch(Owner *owner, QComboBox *combo)
    {
        QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), owner,
                         [this, combo](int index) {
                             const QVariant own = combo->itemData(index, StoredRole);
                             if (own.isValid())
                                 m_values.insert(combo, own.toUInt());
                             else
                                 forget(combo);
                         });
    }

    // The same rule for pages that refill their combos from a record: a stored value without
    // an entry gets an entry of its own, "unknown (n)" as everywhere else, which stays current
    // until the user picks another entry, so saving writes the value back as it was.
    static constexpr int StoredRole = Qt::UserRole + 0x5e;
    // Entry index is the stored value; ownText names an entry of its own when the entries are
    // numbers and the plain number is the face the value has.
    static void showIndex(QComboBox *combo, quint32 stored, const QString &ownText = QString())
    {
        if (keepsUsersPick(combo,
                           combo->currentIndex() >= 0 && quint32(combo->currentIndex()) == stored))
            return;
        OpenListHighlight::of(combo, Qt::UserRole)->keepThrough([&] {
            removeOwnEntries(combo);
            if (stored < quint32(combo->count()))
                combo->setCurrentIndex(int(stored));
            else
                addOwnEntry(combo, stored, ownText);
        });
    }
    // Entry data (Qt::UserRole) is the stored value.
    static void showData(QComboBox *combo, quint32 stored, const QString &ownText = QString())
    {
        if (keepsUsersPick(combo, combo->currentIndex() >= 0 && combo->currentData().isValid() &&
                                      combo->currentData().toUInt() == stored))
            return;
        OpenListHighlight::of(combo, Qt::UserRole)->keepThrough([&] {
            removeOwnEntries(combo);
            const int index = combo->findData(stored);
            if (index >= 0)
                combo->setCurrentIndex(index);
            else
                addOwnEntry(combo, stored, ownText);
        });
    }
    static quint32 pickedIndex(const QComboBox *combo)
    {
        const QVariant own = combo->currentData(StoredRole);
        return own.isValid() ? own.toUInt() : quint32(combo->currentIndex());
    }
    static quint32 pickedData(const QComboBox *combo)
    {
        const QVariant own = combo->currentData(StoredRole);
        return own.isValid() ? own.toUInt() : combo->currentData().toUInt();
    }
    // A mask shown through the first shownBits entries keeps the bits it cannot show.
    static quint32 mergedMask(quint32 stored, quint32 shown, int shownBits)
    {
        const quint32 visible = shownBits >= 32 ? ~0u : (1u << qMax(shownBits, 0)) - 1u;
        return (stored & ~visible) | (shown & visible);
    }

    // A check box over a byte that may hold more than on and off: until the box is toggled,
    // saving writes the stored byte back.
    void keep(QAbstractButton *box, quint32 value) { m_buttons.insert(box, value); }
    void forget(QAbstractButton *box) { m_buttons.remove(box); }
    bool holds(QAbstractButton *box) const { return m_buttons.contains(box); }
    quint32 value(QAbstractButton *box, quint32 fallback) const
    {
        return m_buttons.value(box, fallback);
    }
    // Any toggle, the user's or one a linked box makes, replaces the stored value.
    template <typename Owner> void watch(Owner *owner, QAbstractButton *box)
    {
        QObject::connect(box, &QAbstractButton::toggled, owner, [this, box](bool) { forget(box); });
    }

    // A spin box shows a stored value outside its range as it is: the range widens to take
    // it and narrows back once the value changes, so a value the user enters still obeys it.
    // A number typed meanwhile is judged by the box's own range (judgedByOwnRange).
    template <typename SpinBox, typename Value> static void showValue(SpinBox *box, Value stored)
    {
        widenToShow<SpinBox>(box, stored);
    }

    // A value that is no stored setting of this box (one kept for another use of its bytes)
    // shows as the box takes it, within its range, so what is shown is what is written.
    template <typename SpinBox, typename Value> static void showInRange(SpinBox *box, Value value)
    {
        box->setProperty(ShowingKey, box->property(ShowingKey).toInt() + 1);
        {
            const QSignalBlocker quiet(box);
            narrowBack(box);
        }
        box->setValue(value);
    }

    // A new lower limit: a value shown below it becomes it, as the box then says, however
    // far an earlier showing widened the range.
    template <typename SpinBox, typename Value> static void setMinimum(SpinBox *box, Value minimum)
    {
        box->setProperty(ShowingKey, box->property(ShowingKey).toInt() + 1);
        const auto shown = box->value();
        {
            const QSignalBlocker quiet(box);
            narrowBack(box);
            box->setMinimum(qMin(Value(shown), minimum));
            box->setValue(shown);
        }
        box->setMinimum(minimum);
    }

    // The same for a time field: a stored time outside its range shows as it is.
    static void showTime(QTimeEdit *edit, const QTime &stored);
    // A time field over seconds from 00:00: a day or more is no time of day, so the field names
    // the stored value in its own face, hours past 23 and all, until the user sets a time.
    static void showSeconds(QTimeEdit *edit, quint32 seconds);
    // Whether the field still shows `seconds` as showSeconds showed them: their name, or their
    // hours and minutes. A time the field tells then (Return confirms the time shown and tells
    // it again) changes nothing held, the seconds the field never showed included.
    static bool stillShowsSeconds(const QTimeEdit *edit, quint32 seconds);
    // Whether the field names a stored value in place of a time (showSeconds).
    static bool showsName(const QAbstractSpinBox *box)
    {
        return box->property(SpecialTextKey).isValid();
    }
    // A key typed over the name types into 00:00, where the name stands, shown as a time: the
    // parts not typed are nought, not the name's. Typing that sets no other time leaves the
    // name and the stored value, as a field typed into and left unchanged keeps its value.
    static void typeOverName(QTimeEdit *edit);
    // Whether the box shows a stored value its own range leaves out, until that value changes.
    static bool showsOutsideRange(const QAbstractSpinBox *box)
    {
        return box->property(MinimumKey).isValid();
    }
    // A number typed where the box shows a stored value outside its range is judged by the
    // box's own range, not by the one widened for the stored value: a number on its way to the
    // range is not taken as a value, which would narrow the range under the keys still to come.
    // For a number the widened range takes; the rule for the others is the box's own. The held
    // value itself, as the box shows it, stays a number the box takes.
    template <typename Value>
    static QValidator::State judgedByOwnRange(const QAbstractSpinBox *box, Value typed, Value held)
    {
        if (!showsOutsideRange(box) || typed == held)
            return QValidator::Acceptable;
        const Value low = box->property(MinimumKey).value<Value>();
        const Value high = box->property(MaximumKey).value<Value>();
        if (typed >= low && typed <= high)
            return QValidator::Acceptable;
        // More digits take a number only further from zero.
        const bool past = (typed >= 0 && typed > high) || (typed < 0 && typed < low);
        return past ? QValidator::Invalid : QValidator::Intermediate;
    }

private:
    static constexpr const char *MinimumKey = "unshownMinimum";
    static constexpr const char *MaximumKey = "unshownMaximum";
    static constexpr const char *ShowingKey = "unshownShowing";
    static constexpr const char *SpecialTextKey = "unshownSpecialText";
    static constexpr quint32 SecondsPerDay = 86400;

    // How a field's range is read and set: a spin box's by its values, a time field's by times.
    template <typename Box> struct Range
    {
        using Value = decltype(std::declval<Box &>().value());
        static Value low(const Box *box) { return box->minimum(); }
        static Value high(const Box *box) { return box->maximum(); }
        static void set(Box *box, Value low, Value high) { box->setRange(low, high); }
        static void show(Box *box, Value value) { box->setValue(value); }
        static Value shown(const Box *box) { return box->value(); }
        static bool takes(const Box *box, Value value)
        {
            return value >= low(box) && value <= high(box);
        }
        static auto changed() { return QOverload<Value>::of(&Box::valueChanged); }
    };

    // A name given is shown instead of the stored value, which then stands at the widened
    // range's foot, where a box shows its special text.
    template <typename Box>
    static void widenToShow(Box *box, typename Range<Box>::Value stored,
                            const QString &name = QString())
    {
        using R = Range<Box>;
        // Each showing outdates the narrowing an earlier one left waiting for a change.
        const int showing = box->property(ShowingKey).toInt() + 1;
        box->setProperty(ShowingKey, showing);
        {
            const QSignalBlocker quiet(box);
            narrowBack(box);
        }
        if (name.isEmpty() && R::takes(box, stored)) {
            R::show(box, stored);
            return;
        }
        box->setProperty(MinimumKey, QVariant::fromValue(R::low(box)));
        box->setProperty(MaximumKey, QVariant::fromValue(R::high(box)));
        {
            const QSignalBlocker quiet(box);
            R::set(box, qMin(R::low(box), stored), qMax(R::high(box), stored));
            if constexpr (std::is_base_of_v<QAbstractSpinBox, Box>) {
                if (!name.isEmpty()) {
                    box->setProperty(SpecialTextKey, box->specialValueText());
                    box->setSpecialValueText(name);
                }
            }
        }
        R::show(box, stored);
        // Return tells the value shown again without changing it: the stored value stays.
        auto once = std::make_shared<QMetaObject::Connection>();
        *once = QObject::connect(box, R::changed(), box, [box, once, showing, stored] {
            if (box->property(ShowingKey).toInt() == showing && R::shown(box) == stored)
                return;
            QObject::disconnect(*once);
            if (box->property(ShowingKey).toInt() == showing)
                narrowBack(box);
        });
    }

    template <typename Box> static void narrowBack(Box *box)
    {
        const QVariant minimum = box->property(MinimumKey);
        const QVariant maximum = box->property(MaximumKey);
        if (!minimum.isValid() || !maximum.isValid())
            return;
        box->setProperty(MinimumKey, QVariant());
        box->setProperty(MaximumKey, QVariant());
        if constexpr (std::is_base_of_v<QAbstractSpinBox, Box>) {
            const QVariant special = box->property(SpecialTextKey);
            if (special.isValid()) {
                box->setProperty(SpecialTextKey, QVariant());
                box->setSpecialValueText(special.toString());
            }
        }
        using Value = typename Range<Box>::Value;
        Range<Box>::set(box, minimum.value<Value>(), maximum.value<Value>());
    }

    // A record followed with the user's pick kept: the pick stays, and so does the entry of the
    // device's own value the user picked away from, so it can be picked back.
    static bool keepsUsersPick(QComboBox *combo, bool showsStored)
    {
        const RecordBinding *binding = RecordBinding::followingAround(combo);
        if (!showsStored || !binding || !binding->isFollowingUsersEdits() ||
            combo->currentData(StoredRole).isValid())
            return false;
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemData(i, StoredRole).isValid())
                return true;
        return false;
    }
    static void addOwnEntry(QComboBox *combo, quint32 stored, const QString &text = QString())
    {
        combo->addItem(text.isEmpty() ? UnknownCode::caption(stored) : text);
        combo->setItemData(combo->count() - 1, stored, StoredRole);
        combo->setCurrentIndex(combo->count() - 1);
    }
    static void removeOwnEntries(QComboBox *combo)
    {
        for (int i = combo->count() - 1; i >= 0; --i)
            if (combo->itemData(i, StoredRole).isValid())
                combo->removeItem(i);
    }

    QHash<QComboBox *, quint32> m_values;
    QSet<QComboBox *> m_entered;
    QHash<QAbstractButton *, quint32> m_buttons;
};

template <> struct UnshownValues::Range<QTimeEdit>
{
    using Value = QTime;
    static QTime low(const QTimeEdit *edit) { return edit->minimumTime(); }
    static QTime high(const QTimeEdit *edit) { return edit->maximumTime(); }
    static void set(QTimeEdit *edit, const QTime &low, const QTime &high)
    {
        edit->setTimeRange(low, high);
    }
    static void show(QTimeEdit *edit, const QTime &time) { edit->setTime(time); }
    static QTime shown(const QTimeEdit *edit) { return edit->time(); }
    // No time at all is shown as the field takes it.
    static bool takes(const QTimeEdit *edit, const QTime &time)
    {
        return !time.isValid() || (time >= low(edit) && time <= high(edit));
    }
    static auto changed() { return &QTimeEdit::timeChanged; }
};

inline void UnshownValues::showTime(QTimeEdit *edit, const QTime &stored)
{
    widenToShow<QTimeEdit>(edit, stored);
}

inline void UnshownValues::showSeconds(QTimeEdit *edit, quint32 seconds)
{
    const QTime midnight(0, 0);
    if (seconds < SecondsPerDay) {
        showTime(edit, midnight.addSecs(int(seconds)));
        return;
    }
    const quint32 minutes = seconds / 60;
    const QChar zero(QLatin1Char('0'));
    const QString name =
        QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, zero).arg(minutes % 60, 2, 10, zero);
    widenToShow<QTimeEdit>(edit, midnight, name);
}

inline bool UnshownValues::stillShowsSeconds(const QTimeEdit *edit, quint32 seconds)
{
    if (seconds >= SecondsPerDay)
        return showsName(edit) && edit->time() == edit->minimumTime();
    const QTime held = QTime(0, 0).addSecs(int(seconds));
    const QTime time = edit->time();
    return time.isValid() && time.hour() == held.hour() && time.minute() == held.minute();
}

inline void UnshownValues::typeOverName(QTimeEdit *edit)
{
    if (!showsName(edit) || edit->specialValueText().isEmpty())
        return;
    const int showing = edit->property(ShowingKey).toInt();
    const QString name = edit->specialValueText();
    {
        const QSignalBlocker quiet(edit);
        edit->setSpecialValueText(edit->property(SpecialTextKey).toString());
    }
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = QObject::connect(edit, &QAbstractSpinBox::editingFinished, edit,
                             [edit, once, showing, name] {
                                 QObject::disconnect(*once);
                                 if (edit->property(ShowingKey).toInt() != showing ||
                                     !showsName(edit) || edit->time() != edit->minimumTime())
                                     return;
                                 const QSignalBlocker quiet(edit);
                                 edit->setSpecialValueText(name);
                             });
}
