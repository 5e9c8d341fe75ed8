/*
 * Expands a layout table into named fields with offsets, and reads and writes one record's bytes
 * through it. The constructor lays the groups out in order, each field taking capacity + 1 bytes
 * after the one before; Record finds a field by name or index and passes its bytes to TextFields
 * in the layout's encoding. The empty tests work on trimmed stored bytes without decoding them.
 */
#include "core/records/recordlayout.h"

#include "core/records/cp1252.h"
#include "core/records/fieldbytes.h"

#include <QtGlobal>

#include <algorithm>

QString numberedName(QStringView family, int k)
{
    // Zero-padded to two digits: 3 gives "03", while 100 or more keeps all its digits.
    return family.toString() + QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
}

bool fieldIsEmpty(const RecordLayout &layout, const Field &field, const char *record)
{
    const FieldBytes value = FieldBytes::stored(layout.encoding(), record + field.offset, field.capacity).trimmed();
    if (field.kind == FieldKind::Text)
        return value.size() == 0;
    // "Sì" in the code page; "No", blanks or anything else is a flag not set.
    static const QByteArray kYesBytes = Cp1252::fromUnicode(TextFields::kYes);
    // Raw bytes are compared with the encoded "Sì", so only that exact spelling counts as set.
    return QByteArrayView(value.begin, value.end) != kYesBytes;
}

bool isEmptyRecord(const RecordLayout &layout, const char *record)
{
    const QList<Field> &fields = layout.fields();
    // A layout with no fields treats every record as empty.
    return std::all_of(fields.begin(), fields.end(),
                       [&](const Field &field) { return fieldIsEmpty(layout, field, record); });
}

RecordLayout::RecordLayout(const char *recordName, TextEncoding encoding, const FieldGroup *groups, int groupCount)
    : m_recordName(QString::fromLatin1(recordName))
    , m_encoding(encoding)
{
    int offset = 0;
    for (int g = 0; g < groupCount; ++g) {
        const FieldGroup &group = groups[g];
        const QString family = QString::fromLatin1(group.name);
        for (int k = 1; k <= group.count; ++k) {
            // A single field keeps the bare name; a family of two or more is numbered from 01.
            const QString name = group.count > 1 ? numberedName(family, k) : family;
            m_fields.append({name, offset, group.capacity, group.kind});
            // Example: A (count 1, capacity 10) and B (count 2, capacity 4) put A at 0, B01 at 11
            // and B02 at 16, for a size of 21.
            offset += group.capacity + 1;
        }
    }
    m_size = offset;
}

int RecordLayout::indexOf(QStringView fieldName) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].name == fieldName)
            return i;
    }
    return -1;
}

const Field &RecordLayout::field(QStringView fieldName) const
{
    const int index = indexOf(fieldName);
    Q_ASSERT_X(index >= 0, "RecordLayout::field", qPrintable(fieldName.toString()));
    return m_fields[index];
}

Record::Record(const RecordLayout &layout)
    : m_layout(&layout)
    , m_bytes(layout.size(), '\0')
{
    // Each field goes through setText, so flags start as "No" in the layout's encoding.
    for (int i = 0; i < layout.fields().size(); ++i) {
        const Field &field = layout.fields()[i];
        setText(i, field.kind == FieldKind::Flag ? TextFields::kNo : QString());
    }
}

Record::Record(const RecordLayout &layout, QByteArray bytes)
    : m_layout(&layout)
    , m_bytes(std::move(bytes))
{
    // Resizing copies borrowed bytes even to the same size; a record of the right length is kept
    // as it came, so that a scan can decode straight from its buffer through fromRawData.
    if (m_bytes.size() != layout.size())
        m_bytes.resize(layout.size(), '\0');
}

QString Record::text(QStringView fieldName) const
{
    const int index = m_layout->indexOf(fieldName);
    Q_ASSERT_X(index >= 0, "Record::text", "no such field");
    // With asserts compiled out, an unknown name reads as empty text.
    return index >= 0 ? text(index) : QString();
}

QString Record::text(int fieldIndex) const
{
    const Field &field = m_layout->fields()[fieldIndex];
    return TextFields::decode(m_layout->encoding(), m_bytes.constData() + field.offset, field.capacity);
}

void Record::setText(QStringView fieldName, QStringView value)
{
    const int index = m_layout->indexOf(fieldName);
    Q_ASSERT_X(index >= 0, "Record::setText", "no such field");
    if (index >= 0)
        setText(index, value);
}

void Record::setText(int fieldIndex, QStringView value)
{
    const Field &field = m_layout->fields()[fieldIndex];
    TextFields::encode(m_layout->encoding(), m_bytes.data() + field.offset, field.capacity, value);
}

void Record::setFlag(QStringView fieldName, bool on)
{
    setText(fieldName, on ? TextFields::kYes : TextFields::kNo);
}
