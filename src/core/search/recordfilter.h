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

private:
    struct Condition {
        int offset = 0;
        int capacity = 0;
        QByteArray needle; // lower-cased Windows-1252
    };

    TextEncoding m_encoding;
    QList<Condition> m_conditions;
    int m_flagOffset = -1;
    int m_flagCapacity = 0;
    bool m_matchesNothing = false;
    mutable std::vector<char> m_scratch;
};
