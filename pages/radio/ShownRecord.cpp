/*
 * Tracks, per shown record, two byte arrays of equal size: m_untouched, what the form showed
 * (following the device wherever the bits are not the user's), and m_touched, a bit mask of what
 * the user owns. note, claim, release, typing and asides grow or shrink m_touched; merged then
 * puts the user's bits from the composed record over the device's current one. Bonds tie a value's
 * bytes to the flag bits saying how it is read, so either side pulls in the other. shown must come
 * first: until a non-empty record is shown, most calls return early or give `composed` back.
 */
#include "pages/radio/ShownRecord.h"

#include <algorithm>

namespace {

// The range is clamped to the array, so one lying partly or wholly outside it gives false instead
// of reading past the end.
bool anyBitIn(const QByteArray &bits, int offset, int size)
{
    for (int at = qMax(0, offset); at < qMin(bits.size(), offset + size); ++at)
        if (bits.at(at) != '\0')
            return true;
    return false;
}

// A flags byte outside the array is ignored; only the bond's own flag bits in that byte are
// weighed.
bool anyBitIn(const QByteArray &bits, const RecordFields::Bond &bond)
{
    return anyBitIn(bits, bond.offset, bond.size) ||
           (bond.flagsAt >= 0 && bond.flagsAt < bits.size() &&
            (quint8(bits.at(bond.flagsAt)) & bond.flags) != 0);
}

} // namespace

// An empty `untouched` leaves nothing shown, so most later calls return early.
void ShownRecord::shown(const QByteArray &untouched)
{
    m_untouched = untouched;
    m_touched = QByteArray(untouched.size(), '\0');
    m_touchedBeforeTyping = m_touched;
    m_claims.clear();
    m_aside.clear();
}

void ShownRecord::forget()
{
    m_untouched.clear();
    m_touched.clear();
    m_touchedBeforeTyping.clear();
    m_claims.clear();
    m_aside.clear();
}

void ShownRecord::note(const QByteArray &composed)
{
    // userMask already ORs the old m_touched in, so bits once the user's stay so; a composed
    // record of another size changes nothing.
    if (isShown() && composed.size() == m_untouched.size())
        m_touched = userMask(composed);
}

void ShownRecord::typingBegins(const QByteArray &composed)
{
    note(composed);
    // The snapshot is taken after note, so it already holds everything the user owned before this
    // typing.
    m_touchedBeforeTyping = m_touched;
}

void ShownRecord::typingGivenBack()
{
    if (m_touchedBeforeTyping.size() != m_touched.size())
        return;
    // ANDing with the snapshot drops only bits that became the user's during the typing; bits held
    // before stay.
    for (int at = 0; at < m_touched.size(); ++at)
        m_touched[at] = char(m_touched.at(at) & m_touchedBeforeTyping.at(at));
}

// Per byte, for example, untouched 0x12, touched 0x0F and incoming 0x34 give 0x32: the user's low
// nibble keeps 2, the high nibble follows to 3.
void ShownRecord::follow(const QByteArray &untouched)
{
    // A record of another size starts over as if freshly shown, dropping claims and asides.
    if (untouched.size() != m_touched.size()) {
        m_touched = QByteArray(untouched.size(), '\0');
        m_claims.clear();
        m_aside.clear();
        m_untouched = untouched;
        return;
    }
    // The user's bits keep what was shown before the user took them; the rest follow.
    for (int at = 0; at < untouched.size(); ++at)
        m_untouched[at] =
            char((m_untouched.at(at) & m_touched.at(at)) | (untouched.at(at) & ~m_touched.at(at)));
}

void ShownRecord::release(const QByteArray &composed, int offset, int size)
{
    if (!isShown() || composed.size() != m_untouched.size())
        return;
    note(composed);
    // A flag sharing a byte with the value released stays as it was: the user's, or not.
    QByteArray flags(composed.size(), '\0');
    // Collects every Flags field's bits per byte, so the release below leaves those bits as they
    // are.
    for (const RecordFields::Field &field : m_fields.fields()) {
        if (field.kind != RecordFields::Flags)
            continue;
        for (int at = qMax(0, field.offset); at < qMin(flags.size(), field.offset + field.size);
             ++at)
            flags[at] = char(flags.at(at) | field.bitsAt(at));
    }
    for (int at = qMax(0, offset); at < qMin(composed.size(), offset + size); ++at) {
        const auto bits = char(~flags.at(at));
        // Released bits take the composed value as their new untouched one and stop being the
        // user's.
        m_untouched[at] = char((m_untouched.at(at) & ~bits) | (composed.at(at) & bits));
        m_touched[at] = char(m_touched.at(at) & ~bits);
    }
    // Except the flags telling how a value released is read: they go with it.
    for (const RecordFields::Bond &bond : m_fields.bonds()) {
        const int at = bond.flagsAt;
        // Only bonds whose value bytes overlap the released range, and whose flags byte lies
        // inside the record, give up their flag bits.
        if (bond.offset >= offset + size || offset >= bond.offset + bond.size || at < 0 ||
            at >= composed.size())
            continue;
        const auto bits = char(bond.flags);
        m_untouched[at] = char((m_untouched.at(at) & ~bits) | (composed.at(at) & bits));
        m_touched[at] = char(m_touched.at(at) & ~bits);
    }
}

void ShownRecord::claim(const QByteArray &composed, int offset, int size)
{
    if (!isShown() || composed.size() != m_untouched.size())
        return;
    note(composed);
    for (const RecordFields::Field &field : m_fields.fields()) {
        if (field.kind != RecordFields::Value && field.kind != RecordFields::Text)
            continue;
        if (field.offset >= offset + size || field.offset + field.size <= offset)
            continue;
        // The whole field is marked, also where it reaches past the range, so a value partly
        // inside becomes the user's entirely.
        for (int at = qMax(0, field.offset); at < qMin(m_touched.size(), field.offset + field.size);
             ++at)
            m_touched[at] = char(m_touched.at(at) | field.bitsAt(at));
    }
}

void ShownRecord::claimFlags(int offset, quint8 bits, quint8 governing)
{
    if (!isShown() || offset < 0 || offset >= m_untouched.size())
        return;
    // A claim equal in offset, bits and governing is kept only once.
    for (const Claim &claim : qAsConst(m_claims))
        if (claim.offset == offset && claim.bits == bits && claim.governing == governing)
            return;
    m_claims.append({offset, bits, governing});
}

void ShownRecord::setAside(const QByteArray &composed, int offset, quint8 bits)
{
    if (!isShown() || composed.size() != m_untouched.size() || offset < 0 ||
        offset >= composed.size())
        return;
    for (const Aside &aside : qAsConst(m_aside))
        if (aside.offset == offset && aside.bits == bits)
            return;
    m_aside.append(aside(composed, offset, bits));
}

quint8 ShownRecord::takeBack(const QByteArray &held, int offset, quint8 bits)
{
    Aside kept;
    kept.offset = offset;
    kept.bits = bits;
    // Only the first matching aside is taken out; with none, users and value stay zero and every
    // bit comes from `held`.
    for (int i = 0; i < m_aside.size(); ++i) {
        if (m_aside.at(i).offset == offset && m_aside.at(i).bits == bits) {
            kept = m_aside.takeAt(i);
            break;
        }
    }
    return takeBack(held, kept);
}

ShownRecord::Aside ShownRecord::aside(const QByteArray &composed, int offset, quint8 bits) const
{
    if (offset < 0 || offset >= composed.size())
        return {};
    const bool device = isShown() && composed.size() == m_untouched.size();
    // Example: bits 0x0C, user's mask byte 0x04 and composed byte 0x0F give users 0x04 and value
    // 0x04.
    const auto users = quint8((device ? quint8(userMask(composed).at(offset)) : 0xFF) & bits);
    return {offset, bits, users, quint8(quint8(composed.at(offset)) & users)};
}

quint8 ShownRecord::takeBack(const QByteArray &held, const Aside &aside)
{
    const int offset = aside.offset;
    const quint8 bits = aside.bits;
    const quint8 device =
        offset >= 0 && offset < held.size() ? quint8(quint8(held.at(offset)) & bits) : 0;
    const auto devices = quint8(bits & ~aside.users);
    // With no record shown, or the offset outside it, only the return value is worked out and
    // nothing is recorded.
    if (!isShown() || offset < 0 || offset >= m_untouched.size())
        return quint8(aside.value | (device & devices));
    // What closing the box cleared is no edit of the user's: the device's bits show as shown
    // afresh, the user's stay the user's.
    m_untouched[offset] = char((quint8(m_untouched.at(offset)) & ~devices) | (device & devices));
    // Bits the user held before the box closed are the user's again.
    m_touched[offset] = char((quint8(m_touched.at(offset)) & ~devices) | aside.users);
    // Continuing the example: with held byte 0x08, devices is 0x08 and the result is 0x04 | 0x08 =
    // 0x0C.
    return quint8(aside.value | (device & devices));
}

ShownRecord::Marks ShownRecord::marks(int offset, int size) const
{
    // A range not wholly inside the shown record gives empty Marks with offset -1, which putBack
    // rejects.
    if (!isShown() || offset < 0 || size <= 0 || offset + size > m_untouched.size())
        return {};
    return {offset, m_untouched.mid(offset, size), m_touched.mid(offset, size)};
}

void ShownRecord::putBack(const Marks &marks)
{
    const int size = marks.touched.size();
    if (!isShown() || marks.offset < 0 || marks.untouched.size() != size ||
        marks.offset + size > m_untouched.size())
        return;
    // The sizes were checked, so the replacement never changes the record's length.
    m_untouched.replace(marks.offset, size, marks.untouched);
    m_touched.replace(marks.offset, size, marks.touched);
}

QByteArray ShownRecord::Marks::following(const QByteArray &then, const QByteArray &device) const
{
    if (then.size() != touched.size() || device.size() != touched.size())
        return then;
    QByteArray result = then;
    for (int at = 0; at < result.size(); ++at)
        result[at] = char((then.at(at) & touched.at(at)) | (device.at(at) & ~touched.at(at)));
    return result;
}

// Weighed against the device's record of the moment, not the one shown: the user's choice
// taken back, or made by the device meanwhile, leaves nothing to bring along.
QByteArray ShownRecord::claimedBits(const QByteArray &current, const QByteArray &composed) const
{
    QByteArray bits(composed.size(), '\0');
    for (const Claim &claim : m_claims) {
        if (claim.offset >= composed.size() || claim.offset >= current.size())
            continue;
        // A claim applies only while its governing bits differ from the device's; once the device
        // agrees, the claimed bits follow the device.
        const auto differs = quint8(composed.at(claim.offset) ^ current.at(claim.offset));
        if (differs & claim.governing)
            bits[claim.offset] = char(bits.at(claim.offset) | claim.bits);
    }
    return bits;
}

QByteArray ShownRecord::userBits(const QByteArray &composed) const
{
    const int size = composed.size();
    QByteArray bits(size, '\0');
    // Plain XOR, the rule that stays for bytes outside every field and for fields reaching past
    // the record.
    for (int i = 0; i < size; ++i)
        bits[i] = char(composed.at(i) ^ m_untouched.at(i));
    for (const RecordFields::Field &field : m_fields.fields()) {
        if (field.offset < 0 || field.size <= 0 || field.offset + field.size > size)
            continue;
        const int at = field.offset;
        const int end = at + field.size;
        bool differs = false;
        for (int i = at; i < end; ++i)
            differs =
                differs || ((composed.at(i) ^ m_untouched.at(i)) & char(field.bitsAt(i))) != 0;
        bool taken = false;
        switch (field.kind) {
        case RecordFields::Flags:
            // Flags keep the XOR bit by bit.
            continue;
        case RecordFields::Value:
        case RecordFields::Text:
            // One differing bit makes the whole value or text the user's.
            taken = differs;
            break;
        // Reserved bytes and checksums are cleared, however they differ.
        case RecordFields::Reserved:
        case RecordFields::Checksum:
            break;
        }
        for (int i = at; i < end; ++i) {
            const auto fieldBits = char(field.bitsAt(i));
            bits[i] = char((bits.at(i) & ~fieldBits) | (taken ? fieldBits : '\0'));
        }
    }
    // A changed value brings its flags along, and a changed flag its value.
    spreadOverBonds(bits);
    return bits;
}

// A value goes with the flags telling how it is read: bytes of the user's read with the
// device's reading would be another value than either of them.
void ShownRecord::spreadOverBonds(QByteArray &bits) const
{
    for (const RecordFields::Bond &bond : m_fields.bonds()) {
        if (bond.offset < 0 || bond.offset + bond.size > bits.size() || bond.flagsAt < 0 ||
            bond.flagsAt >= bits.size() || !anyBitIn(bits, bond))
            continue;
        for (int at = bond.offset; at < bond.offset + bond.size; ++at)
            bits[at] = char(0xFF);
        // The value bytes are taken whole, while only the bond's own flag bits are set in the
        // flags byte.
        bits[bond.flagsAt] = char(bits.at(bond.flagsAt) | char(bond.flags));
    }
}

QByteArray ShownRecord::userMask(const QByteArray &composed) const
{
    QByteArray mask = userBits(composed);
    for (int i = 0; i < mask.size() && i < m_touched.size(); ++i)
        mask[i] = char(mask.at(i) | m_touched.at(i));
    // Spread again: bits from m_touched can reach a bond that userBits left alone.
    spreadOverBonds(mask);
    return mask;
}

bool ShownRecord::changed(const QByteArray &composed) const
{
    if (!isShown() || composed.size() != m_untouched.size())
        return false;
    const QByteArray mask = userMask(composed);
    // Claims never enter userMask, so claimed flags alone never make the form changed.
    return mask.count('\0') != mask.size();
}

bool ShownRecord::isUsers(const QByteArray &composed, int offset, int size) const
{
    if (!isShown() || composed.size() != m_untouched.size())
        return false;
    return anyBitIn(userMask(composed), offset, size);
}

bool ShownRecord::differs(const QByteArray &composed, int offset, int size) const
{
    if (!isShown() || composed.size() != m_untouched.size())
        return false;
    // userBits leaves out m_touched, so a value set back to what was shown counts as no
    // difference.
    return anyBitIn(userBits(composed), offset, size);
}

QByteArray ShownRecord::merged(const QByteArray &current, const QByteArray &composed) const
{
    if (!isShown() || current.size() != composed.size() || m_untouched.size() != composed.size())
        return composed;
    QByteArray mask = userMask(composed);
    const QByteArray claimed = claimedBits(current, composed);
    for (int i = 0; i < mask.size(); ++i)
        mask[i] = char(mask.at(i) | claimed.at(i));
    // Claimed bits can touch a bond, so the spread runs once more before the merge.
    spreadOverBonds(mask);
    QByteArray result = current;
    for (int i = 0; i < result.size(); ++i)
        result[i] = char((current.at(i) & ~mask.at(i)) | (composed.at(i) & mask.at(i)));
    return result;
}

QByteArray ShownRecord::withChanges(QByteArray current, const QByteArray &before,
                                    const QByteArray &after)
{
    if (current.size() != before.size() || before.size() != after.size())
        return current;
    for (int i = 0; i < current.size(); ++i) {
        const char changed = char(before.at(i) ^ after.at(i));
        // Example: current 0xF0, before 0x00 and after 0x03 give 0xF3; records of unequal sizes
        // come back unchanged.
        current[i] = char((current.at(i) & ~changed) | (after.at(i) & changed));
    }
    return current;
}
