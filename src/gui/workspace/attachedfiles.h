#pragma once

#include <QString>

#include <array>

// The files attached to a recipe or a customer: three slots, each a file name in the attachments
// folder and its description (the record's fields File01..03 and Desc01..03).
struct AttachedFiles {
    static constexpr int kSlotCount = 3;

    std::array<QString, kSlotCount> names;
    std::array<QString, kSlotCount> descriptions;

    friend bool operator==(const AttachedFiles &a, const AttachedFiles &b)
    {
        return a.names == b.names && a.descriptions == b.descriptions;
    }
    friend bool operator!=(const AttachedFiles &a, const AttachedFiles &b) { return !(a == b); }
};
