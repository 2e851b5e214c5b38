#pragma once

#include <QByteArray>
#include <QVector>

#include <cstring>
#include <type_traits>

// What a form composed for the record it was shown, so that saving replaces only the bits the
// user changed. Everything else, whether the form hides it, clamps it, cannot list it or pads
// it differently, goes back as it was stored.
class ShownRecord
{
public:
    // A range taken whole when any of its bytes changed: a text field with its checksum, whose
    // parts only make sense together.
    struct Field
    {
        int offset;
        int size;
    };

    // `untouched` is what the form composes right after showing a record.
    void shown(const QByteArray &untouched);
    void forget();
    bool isShown() const { return !m_untouched.isEmpty(); }

    void setWholeFields(const QVector<Field> &fields) { m_wholeFields = fields; }

    // True once the form composes something other than it did right after showing.
    bool changed(const QByteArray &composed) const;
    // `current` with the bits the user changed taken from `composed`; `composed` as it is when
    // nothing was shown or the sizes differ.
    QByteArray merged(const QByteArray &current, const QByteArray &composed) const;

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
    QByteArray m_untouched;
    QVector<Field> m_wholeFields;
};
