/*
 * Compiles typed filters and an optional flag into byte tests on single fields of raw records,
 * which a scan may run all at once or one by one.
 */
#include "core/search/recordfilter.h"

#include "core/records/cp1252.h"
#include "core/records/fieldbytes.h"
#include "core/search/searchtext.h"

RecordFilter::RecordFilter(const RecordLayout &layout, const QList<FilterText> &filters, const QString &requiredFlag)
    : m_encoding(layout.encoding())
{
    if (!requiredFlag.isEmpty()) {
        const Field &flag = layout.field(requiredFlag);
        // The flag test goes first, comparing against "Sì" in its stored Windows-1252 form.
        m_tests.append({static_cast<int>(layout.indexOf(requiredFlag)), flag.offset, flag.capacity, Test::Flag,
                        Cp1252::fromUnicode(TextFields::kYes)});
    }
    for (const FilterText &filter : filters) {
        // Blank filters add no test, so test numbers need not match filter positions.
        if (TextFields::trimmed(filter.typed).isEmpty())
            continue;
        const Field &field = layout.field(filter.field);
        // A typed character that no archive can store: no field can contain the text.
        const std::optional<QByteArray> needle = SearchText::needle(filter.typed);
        // A Never test keeps the filter's place and fails every record.
        m_tests.append({static_cast<int>(layout.indexOf(filter.field)), field.offset, field.capacity,
                        needle ? Test::Contains : Test::Never, needle.value_or(QByteArray())});
    }
}

int RecordFilter::countNonBlank(const QList<FilterText> &filters)
{
    int count = 0;
    for (const FilterText &filter : filters)
        count += TextFields::trimmed(filter.typed).isEmpty() ? 0 : 1;
    return count;
}

QList<int> RecordFilter::fields() const
{
    QList<int> fields;
    // One entry per test, so a field tested twice appears twice.
    for (const Test &test : m_tests)
        fields.append(test.field);
    return fields;
}

bool RecordFilter::passes(int test, const char *record) const
{
    const Test &t = m_tests[test];
    if (t.kind == Test::Never)
        return false;
    const FieldBytes stored = FieldBytes::stored(m_encoding, record + t.offset, t.capacity);
    // A flag must equal the needle exactly once trimmed; a contains test lowers the stored bytes
    // into m_scratch.
    if (t.kind == Test::Flag) {
        const FieldBytes flag = stored.trimmed();
        return QByteArrayView(flag.begin, flag.end) == t.needle;
    }
    return SearchText::containsLowered(stored.begin, stored.size(), t.needle, m_scratch);
}

bool RecordFilter::matches(const char *record) const
{
    // Stops at the first failing test; with no tests every record matches.
    for (int test = 0; test < testCount(); ++test) {
        if (!passes(test, record))
            return false;
    }
    return true;
}
