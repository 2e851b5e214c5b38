#pragma once

#include "app/RecordFields.h"

#include <QByteArray>
#include <QVector>

#include <cstring>
#include <type_traits>

// What a form composed for the record it shows, so that saving replaces only the fields the
// user changed. Everything else, whether the form hides it, clamps it, cannot list it or pads
// it differently, goes back as the device holds it at the save.
class ShownRecord
{
public:
    // `untouched` is what the form composes right after showing a record; the user has
    // changed nothing yet.
    void shown(const QByteArray &untouched);
    void forget();
    bool isShown() const { return !m_untouched.isEmpty(); }

    // The record's fields; bytes outside every field are taken bit by bit.
    void setFields(const RecordFields &fields) { m_fields = fields; }

    // Remembers what the user has changed so far: a field stays the user's once changed,
    // even when set back, as the device may hold something else by the save.
    void note(const QByteArray &composed);
    // The user begins typing into a field, `composed` as it is before the first key: what is
    // the user's then stays so if the field gives the typing back.
    void typingBegins(const QByteArray &composed);
    // The field gave back what it showed when the typing began: what only the typing made the
    // user's is untouched again and follows the device.
    void typingGivenBack();
    // A newer record is shown with the user's fields kept: `untouched` is what the form
    // composes now. The user's fields are weighed on what they showed before the user took
    // them, so a value set back is seen as no change.
    void follow(const QByteArray &untouched);
    // The bytes [offset, offset + size) are no longer the user's: `composed` shows them as
    // untouched from now on. Flags in those bytes stay as they are.
    void release(const QByteArray &composed, int offset, int size);
    // The values (numbers and texts, not flags) at the bytes [offset, offset + size) are the
    // user's from now on, also where `composed` holds what was shown: a choice of the user's
    // set them, as a channel group brings a channel of its own.
    void claim(const QByteArray &composed, int offset, int size);
    // A choice of the user's in the flags `governing` of the byte at `offset` set the flags
    // `bits` too, as a wider option ticked brings its narrower one as shown: `bits` go as
    // composed while the composed `governing` differ from what the device holds, and follow the
    // device once they are back to it. Only the user's own change of `bits` keeps them the
    // user's for good, and only the user's own changes make the form changed.
    void claimFlags(int offset, quint8 bits, quint8 governing);
    // A choice of the user's closes the box of the flags `bits` of the byte at `offset` and
    // shows them clear: what the user set there, weighed on `composed` as the box still shows
    // it, waits aside until the box opens again.
    void setAside(const QByteArray &composed, int offset, quint8 bits);
    // The box opens again: the flags it is to show, as the user set them where the user did,
    // as `held` has them elsewhere; those are the device's again and follow it.
    quint8 takeBack(const QByteArray &held, int offset, quint8 bits);

    // What waits aside while a box is closed: the bits of a byte, and which of them the user
    // set. Kept by the surface whose choice closed the box, where it keeps what that choice
    // overrode (a run of picks starting over from its first).
    struct Aside
    {
        int offset = -1;
        quint8 bits = 0;
        quint8 users = 0;
        quint8 value = 0;
        bool isSet() const { return offset >= 0; }
    };
    // The bits `bits` of the byte at `offset` as `composed` holds them before the box closes.
    // With no record shown every bit is the user's: no device holds another.
    Aside aside(const QByteArray &composed, int offset, quint8 bits) const;
    // The box opens again: the bits as the user set them where the user did, as `held` has
    // them elsewhere; those are the device's again and follow it.
    quint8 takeBack(const QByteArray &held, const Aside &aside);

    // Which bits of the bytes [offset, offset + size) are the user's, and what those showed
    // before the user took them. Put back with the bytes as they were then, as a run of picks
    // starts over from its first: what a pick passed on the way stored is no edit of anyone's
    // and follows the device again.
    struct Marks
    {
        int offset = -1;
        QByteArray untouched;
        QByteArray touched;
        // `then`, the bytes at the marks' place as they were then, with the bits that were not
        // the user's as `device` holds them now: a record arriving since moved only those.
        QByteArray following(const QByteArray &then, const QByteArray &device) const;
    };
    Marks marks(int offset, int size) const;
    void putBack(const Marks &marks);

    // True once the user changed a field; flags a choice of the user's brought along do not
    // count, the choice itself does.
    bool changed(const QByteArray &composed) const;
    // True when a bit of the bytes [offset, offset + size) is the user's.
    bool isUsers(const QByteArray &composed, int offset, int size) const;
    // True when `composed` holds a field of the bytes [offset, offset + size) otherwise than
    // the record showed it: unlike isUsers(), a value the user set back is no change.
    bool differs(const QByteArray &composed, int offset, int size) const;
    // `current` with the fields the user changed taken from `composed`: a value or a text
    // whole, a set of flags bit by bit, reserved bytes and checksums never. `composed` as it
    // is when nothing was shown or the sizes differ.
    QByteArray merged(const QByteArray &current, const QByteArray &composed) const;

    // `current` with the bits that differ between `before` and `after` taken from `after`:
    // what one step changed, carried over to a record that moved meanwhile.
    static QByteArray withChanges(QByteArray current, const QByteArray &before,
                                  const QByteArray &after);

    template <typename Record> static QByteArray bytesOf(const Record &record)
    {
        static_assert(std::is_trivially_copyable<Record>::value, "records are plain bytes");
        return QByteArray(reinterpret_cast<const char *>(&record), int(sizeof(Record)));
    }
    template <typename Record> static void copyInto(Record &record, const QByteArray &bytes)
    {
        static_assert(std::is_trivially_copyable<Record>::value, "records are plain bytes");
        if (bytes.size() == int(sizeof(Record)))
            std::memcpy(&record, bytes.constData(), sizeof(Record));
    }
    // Runs `apply`, which copies a form's controls into `record` through its owner's setters,
    // and returns the result while `record` keeps what it held.
    template <typename Record, typename Apply>
    static QByteArray composed(Record &record, Apply apply)
    {
        const QByteArray before = bytesOf(record);
        apply();
        const QByteArray after = bytesOf(record);
        copyInto(record, before);
        return after;
    }

private:
    // The bits of each byte that are the user's in `composed`.
    QByteArray userBits(const QByteArray &composed) const;
    QByteArray userMask(const QByteArray &composed) const;
    // Makes every bond with a bit in `bits` whole in them.
    void spreadOverBonds(QByteArray &bits) const;
    // The flags claimed that go as composed over `current`.
    QByteArray claimedBits(const QByteArray &current, const QByteArray &composed) const;

    struct Claim
    {
        int offset;
        quint8 bits;
        quint8 governing;
    };

    QByteArray m_untouched;
    QByteArray m_touched;
    QByteArray m_touchedBeforeTyping;
    QVector<Claim> m_claims;
    QVector<Aside> m_aside;
    RecordFields m_fields;
};
