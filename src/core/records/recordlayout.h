#pragma once

#include "core/records/textfields.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>

enum class FieldKind { Text, Flag };

// One line of a record layout table: a single field, or a numbered family of `count` fields named
// name01, name02, ... laid out one after the other. Every field of capacity N takes N + 1 bytes.
struct FieldGroup {
    const char *name;
    int count;
    int capacity;
    FieldKind kind = FieldKind::Text;
};

constexpr FieldGroup flagField(const char *name)
{
    return {name, 1, 2, FieldKind::Flag};
}
constexpr FieldGroup flagFamily(const char *name, int count)
{
    return {name, count, 2, FieldKind::Flag};
}

namespace LayoutMath {

constexpr bool sameName(const char *a, const char *b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

template <std::size_t N>
constexpr int recordSize(const std::array<FieldGroup, N> &groups)
{
    int size = 0;
    for (const FieldGroup &group : groups)
        size += group.count * (group.capacity + 1);
    return size;
}

// Offset of the first field of the named group, or -1.
template <std::size_t N>
constexpr int offsetOf(const std::array<FieldGroup, N> &groups, const char *name)
{
    int offset = 0;
    for (const FieldGroup &group : groups) {
        if (sameName(group.name, name))
            return offset;
        offset += group.count * (group.capacity + 1);
    }
    return -1;
}

// How many fields the named group holds (1 for a single field), or 0 when there is no such group.
template <std::size_t N>
constexpr int groupCount(const std::array<FieldGroup, N> &groups, const char *name)
{
    for (const FieldGroup &group : groups) {
        if (sameName(group.name, name))
            return group.count;
    }
    return 0;
}

template <std::size_t N>
constexpr int fieldCount(const std::array<FieldGroup, N> &groups)
{
    int count = 0;
    for (const FieldGroup &group : groups)
        count += group.count;
    return count;
}

} // namespace LayoutMath

struct Field {
    QString name;
    int offset = 0;
    int capacity = 0;
    FieldKind kind = FieldKind::Text;
};

// The expanded form of a layout table, with every field's name and place in the record.
class RecordLayout final
{
public:
    template <std::size_t N>
    RecordLayout(const char *recordName, TextEncoding encoding, const std::array<FieldGroup, N> &groups)
        : RecordLayout(recordName, encoding, groups.data(), static_cast<int>(N))
    {
    }

    const QString &recordName() const { return m_recordName; }
    TextEncoding encoding() const { return m_encoding; }
    int size() const { return m_size; }
    const QList<Field> &fields() const { return m_fields; }
    int indexOf(QStringView fieldName) const;
    const Field &field(QStringView fieldName) const; // the name must exist

private:
    RecordLayout(const char *recordName, TextEncoding encoding, const FieldGroup *groups, int groupCount);

    QString m_recordName;
    TextEncoding m_encoding;
    int m_size = 0;
    QList<Field> m_fields;
};

// The name of field k (1-based) of a numbered family: ("Prezzo", 7) -> "Prezzo07".
QString numberedName(QStringView family, int k);

// Whether a field of the record at `record` holds nothing: a text of blanks only (codes 32 and
// below), or a flag that is not set.
bool fieldIsEmpty(const RecordLayout &layout, const Field &field, const char *record);
// Whether every field of the whole record at `record` holds nothing, as the empty record of the
// layout does: an erased record. Searches, lists, pickers and exports leave such records out;
// navigation still shows them.
bool isEmptyRecord(const RecordLayout &layout, const char *record);

// One record's bytes, read and written field by field through its layout.
class Record final
{
public:
    explicit Record(const RecordLayout &layout); // every text empty, every flag "No"
    // Bytes of the record's size are used as they are (no copy for QByteArray::fromRawData, which
    // then must outlive the record until it is changed); others are cut or zero-padded.
    Record(const RecordLayout &layout, QByteArray bytes);

    const RecordLayout &layout() const { return *m_layout; }
    const QByteArray &bytes() const { return m_bytes; }

    QString text(QStringView fieldName) const;
    QString text(int fieldIndex) const;
    void setText(QStringView fieldName, QStringView value);
    void setText(int fieldIndex, QStringView value);

    // Flags hold "Sì" or "No"; anything else reads as neither.
    void setFlag(QStringView fieldName, bool on);

private:
    const RecordLayout *m_layout;
    QByteArray m_bytes;
};
