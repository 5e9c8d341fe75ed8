#pragma once

// Recipe texts for the benchmarks: words of the kitchen, with the accented letters that real
// recipes have, in fields as full as real recipes fill them.

#include "core/records/recordlayout.h"

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace BenchText {

inline const QStringList &words()
{
    // clang-format off
    static const QStringList kWords = {
    QStringLiteral("farina"),    QStringLiteral("uova"),       QStringLiteral("burro"),
    QStringLiteral("zafferano"), QStringLiteral("brodo"),      QStringLiteral("cipolla"),
    QStringLiteral("rosolare"),  QStringLiteral("mescolare"),  QStringLiteral("città"),
    QStringLiteral("più"),       QStringLiteral("perché"),     QStringLiteral("caffè"),
    QStringLiteral("tagliare"),  QStringLiteral("cuocere"),    QStringLiteral("pentola"),
    QStringLiteral("forno"),     QStringLiteral("minuti"),     QStringLiteral("sale"),
    QStringLiteral("pepe"),      QStringLiteral("olio"),       QStringLiteral("grammi"),
    QStringLiteral("Parmigiano"), QStringLiteral("basilico"),  QStringLiteral("pomodoro"),
    };
    // clang-format on
    return kWords;
}

// Text of about `length` characters made of words, with a line break now and then in memos.
inline QString prose(QRandomGenerator &random, int length, bool lines)
{
    QString text;
    while (text.size() < length) {
        if (!text.isEmpty())
            text += lines && random.bounded(12) == 0 ? QStringLiteral("\r\n") : QStringLiteral(" ");
        text += words()[static_cast<int>(random.bounded(words().size()))];
    }
    return text.left(length);
}

// How much text a real recipe puts into each field: most hold a few words, the memos a page.
inline int typicalLength(const Field &field)
{
    if (field.capacity >= 5000)
        return 1500;
    if (field.capacity >= 250)
        return 90;
    return field.capacity * 2 / 3;
}

} // namespace BenchText
