#include "core/search/recordfilter.h"

#include "core/search/fieldbytes.h"
#include "core/search/searchtext.h"

#include <cstring>

RecordFilter::RecordFilter(const RecordLayout &layout, const QList<FilterText> &filters, const QString &requiredFlag)
    : m_encoding(layout.encoding())
{
    for (const FilterText &filter : filters) {
        if (TextFields::trimmed(filter.typed).isEmpty())
            continue;
        const Field &field = layout.field(filter.field);
        const std::optional<QByteArray> needle = SearchText::needle(filter.typed);
        if (!needle)
            m_matchesNothing = true;
        else
            m_conditions.append({field.offset, field.capacity, *needle});
    }
    if (!requiredFlag.isEmpty()) {
        m_flagOffset = layout.field(requiredFlag).offset;
        m_flagCapacity = layout.field(requiredFlag).capacity;
    }
}

int RecordFilter::countNonBlank(const QList<FilterText> &filters)
{
    int count = 0;
    for (const FilterText &filter : filters)
        count += TextFields::trimmed(filter.typed).isEmpty() ? 0 : 1;
    return count;
}

bool RecordFilter::matches(const char *record) const
{
    if (m_matchesNothing)
        return false;
    if (m_flagOffset >= 0) {
        static const char kYes[] = "S\xEC";
        const FieldBytes flag = FieldBytes::stored(m_encoding, record + m_flagOffset, m_flagCapacity).trimmed();
        if (flag.size() != 2 || std::memcmp(flag.begin, kYes, 2) != 0)
            return false;
    }
    for (const Condition &condition : m_conditions) {
        const FieldBytes stored = FieldBytes::stored(m_encoding, record + condition.offset, condition.capacity);
        if (!SearchText::containsLowered(stored.begin, stored.size(), condition.needle, m_scratch))
            return false;
    }
    return true;
}
