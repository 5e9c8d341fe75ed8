#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

// A list of texts written in a test as plain string literals, read as UTF-8.
inline QStringList textList(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

// Pairs of texts written as plain string literals, read as UTF-8.
inline QList<QPair<QString, QString>> textPairs(std::initializer_list<std::pair<const char *, const char *>> pairs)
{
    QList<QPair<QString, QString>> list;
    for (const auto &[first, second] : pairs)
        list.append({QString::fromUtf8(first), QString::fromUtf8(second)});
    return list;
}
