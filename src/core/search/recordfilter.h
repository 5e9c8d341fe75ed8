#pragma once

#include "core/records/recordlayout.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <vector>

// A filter as the user typed it, for the record field of the same name.
struct FilterText {
    QString field;
    QString typed;
};

// Which records a search or a list shows. Every filter that holds more than blanks must occur in
// its field: the typed text, untrimmed and lower-cased, as a substring of the stored value,
// untrimmed and lower-cased. Blank filters play no part, so with every filter blank each record
// matches. A list may also require a flag field holding "Sì".
class RecordFilter final
{
public:
    RecordFilter(const RecordLayout &layout, const QList<FilterText> &filters, const QString &requiredFlag = {});

    // The filters that hold more than blanks.
    static int countNonBlank(const QList<FilterText> &filters);

    // `record` holds the layout's size in bytes. Not for two threads at once: the filter keeps a
    // scratch buffer so that testing a record allocates nothing.
    bool matches(const char *record) const;

    // The same one test at a time, each on one field, so that a scan can read a field only when a
    // record has passed the tests before it: the flag first, then the filters in their order.
    int testCount() const { return static_cast<int>(m_tests.size()); }
    int testField(int test) const { return m_tests[test].field; }
    bool passes(int test, const char *record) const;
    // Every field the tests read, as indexes into the layout's fields.
    QList<int> fields() const;

private:
    struct Test {
        int field = 0; // index in the layout
        int offset = 0;
        int capacity = 0;
        enum Kind { Contains, Flag, Never } kind = Contains;
        QByteArray needle; // lower-cased Windows-1252; for a flag, the stored "Sì"
    };

    TextEncoding m_encoding;
    QList<Test> m_tests;
    mutable std::vector<char> m_scratch;
};
