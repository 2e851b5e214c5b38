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
        m_fields.append({at + field.offset, field.size, field.kind});
    return *this;
}

RecordFields &RecordFields::addBlockEnd(int recordSize)
{
    add(recordSize - 6, 1, Value);
    add(recordSize - 5, 1, Value);
    return add(recordSize - 4, 4, Checksum);
}

RecordFields &RecordFields::fillGaps(int size, Kind kind)
{
    QVector<bool> held(size, false);
    for (const Field &field : qAsConst(m_fields))
        for (int at = qMax(0, field.offset); at < qMin(size, field.offset + field.size); ++at)
            held[at] = true;
    for (int at = 0; at < size; ++at)
        if (!held.at(at))
            add(at, 1, kind);
    return *this;
}

QString RecordFields::coverageFault(int size) const
{
    QVector<int> owners(size, -1);
    for (int index = 0; index < m_fields.size(); ++index) {
        const Field &field = m_fields.at(index);
        if (field.size <= 0 || field.offset < 0 || field.offset + field.size > size)
            return QStringLiteral("field %1 (%2+%3) lies outside %4 bytes")
                .arg(index)
                .arg(field.offset)
                .arg(field.size)
                .arg(size);
        for (int at = field.offset; at < field.offset + field.size; ++at) {
            if (owners.at(at) >= 0)
                return QStringLiteral("byte %1 is in fields %2 and %3")
                    .arg(at)
                    .arg(owners.at(at))
                    .arg(index);
            owners[at] = index;
        }
    }
    const int free = owners.indexOf(-1);
    return free < 0 ? QString() : QStringLiteral("byte %1 is in no field").arg(free);
}
