/*
 * Builds a record's map of fields and bonds through chained appends that return the object. A
 * nested map is copied in, shifted by its start. fillGaps and coverageFault both mark a per-byte
 * mask of held bits: fillGaps to give the free bits fields of their own, coverageFault to report
 * the first bit that lies outside, is held twice or is never held.
 */
#include "app/RecordFields.h"

RecordFields::RecordFields(std::initializer_list<Field> fields) : m_fields(fields) {}

RecordFields &RecordFields::add(int offset, int size, Kind kind)
{
    m_fields.append({offset, size, kind});
    return *this;
}

RecordFields &RecordFields::add(const Field &field)
{
    m_fields.append(field);
    return *this;
}

RecordFields &RecordFields::add(const RecordFields &inner, int at)
{
    for (const Field &field : inner.m_fields)
        m_fields.append({at + field.offset, field.size, field.kind, field.bits});
    for (const Bond &bond : inner.m_bonds)
        m_bonds.append({at + bond.offset, bond.size, at + bond.flagsAt, bond.flags});
    return *this;
}

RecordFields &RecordFields::bond(int offset, int size, int flagsAt, quint8 flags)
{
    m_bonds.append({offset, size, flagsAt, flags});
    return *this;
}

RecordFields &RecordFields::addBlockEnd(int recordSize)
{
    // For a record of 64 bytes: values at 58 and 59, checksum at 60 to 63.
    add(recordSize - 6, 1, Value);
    add(recordSize - 5, 1, Value);
    return add(recordSize - 4, 4, Checksum);
}

RecordFields &RecordFields::fillGaps(int size, Kind kind)
{
    QVector<quint8> held(size, 0);
    for (const Field &field : qAsConst(m_fields))
        for (int at = qMax(0, field.offset); at < qMin(size, field.offset + field.size); ++at)
            held[at] |= field.bitsAt(at);
    for (int at = 0; at < size; ++at)
        if (held.at(at) != 0xFF)
            add({at, 1, kind, quint8(~held.at(at))});
    return *this;
}

QString RecordFields::coverageFault(int size) const
{
    QVector<quint8> held(size, 0);
    for (int index = 0; index < m_fields.size(); ++index) {
        const Field &field = m_fields.at(index);
        if (field.size <= 0 || field.offset < 0 || field.offset + field.size > size ||
            field.bits == 0)
            return QStringLiteral("field %1 (%2+%3) lies outside %4 bytes")
                .arg(index)
                .arg(field.offset)
                .arg(field.size)
                .arg(size);
        for (int at = field.offset; at < field.offset + field.size; ++at) {
            // Overlap is tested per bit, so two fields may share a byte when their masks are
            // disjoint.
            if (held.at(at) & field.bitsAt(at))
                return QStringLiteral("byte %1 is in field %2 and another").arg(at).arg(index);
            held[at] |= field.bitsAt(at);
        }
    }
    for (int at = 0; at < size; ++at)
        if (held.at(at) != 0xFF)
            return QStringLiteral("byte %1 is in no field").arg(at);
    return QString();
}
