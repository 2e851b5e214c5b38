#pragma once

#include <QString>
#include <QVector>

#include <cstddef>
#include <initializer_list>

// The field a member of a record struct takes.
#define RECORD_FIELD(Record, member, kind)                                                         \
    RecordFields::Field                                                                            \
    {                                                                                              \
        int(offsetof(Record, member)), int(sizeof(Record::member)), kind                           \
    }

// How the bytes of one record divide into fields, so that a save can take what the user
// changed field by field: a number is never assembled from the bits of two values.
class RecordFields
{
public:
    enum Kind
    {
        Value,    // one number or code, taken whole
        Flags,    // independent bits, taken bit by bit
        Text,     // a text with its checksum, whose parts only make sense together
        Reserved, // the device's own bytes, never the user's
        Checksum  // recomputed when the record is sealed
    };
    struct Field
    {
        int offset;
        int size;
        Kind kind = Value;
        // The bits of the field's last byte it holds (the bytes before are whole): a number
        // may share its top byte with another field, as a count in ten bits beside flags.
        quint8 bits = 0xFF;

        quint8 bitsAt(int at) const { return at == offset + size - 1 ? bits : quint8(0xFF); }
    };

    // A value whose reading some flag bits tell (an address held as a name or as numbers):
    // the value and those bits are one field, the user's or the device's together.
    struct Bond
    {
        int offset;
        int size;
        int flagsAt;
        quint8 flags;
    };

    RecordFields() = default;
    RecordFields(std::initializer_list<Field> fields);

    RecordFields &add(int offset, int size, Kind kind);
    RecordFields &add(const Field &field);
    // Appends `inner`, whose offsets count from `at`.
    RecordFields &add(const RecordFields &inner, int at);
    // Binds the value at [offset, offset + size) to the bits `flags` of the byte at `flagsAt`
    // that tell how it is read. The fields themselves are added as usual.
    RecordFields &bond(int offset, int size, int flagsAt, quint8 flags);
    // The trailer of a settings block: the two version bytes and the block's checksum.
    RecordFields &addBlockEnd(int recordSize);
    // Gives every byte of `size` that no field holds yet a field of its own of `kind`.
    RecordFields &fillGaps(int size, Kind kind);

    const QVector<Field> &fields() const { return m_fields; }
    const QVector<Bond> &bonds() const { return m_bonds; }
    bool isEmpty() const { return m_fields.isEmpty(); }

    // Empty when every bit of a record of `size` bytes belongs to exactly one field;
    // otherwise what is wrong, for a test to show.
    QString coverageFault(int size) const;

private:
    QVector<Field> m_fields;
    QVector<Bond> m_bonds;
};
