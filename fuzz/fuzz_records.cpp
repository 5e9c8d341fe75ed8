// Every record layout read from any bytes (a damaged archive, a file that is no archive): each field
// decodes, and a decoded text stored again reads back the same, cut only to its capacity.

#include "fuzzing.h"

#include "core/customers/customerrecord.h"
#include "core/menus/menurecord.h"
#include "core/quotes/quoterecord.h"
#include "core/recipes/reciperecord.h"
#include "core/records/textfields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const RecordLayout *layouts[] = {&recipeLayout(), &menuLayout(), &customerLayout(), &quoteLayout()};
    const RecordLayout &layout = *layouts[input.byte() % 4];
    const Record stored(layout, input.rest());
    Record copy(layout);
    for (int i = 0; i < layout.fields().size(); ++i) {
        const Field &field = layout.fields()[i];
        const QString text = stored.text(i);
        FUZZ_CHECK(text == TextFields::trimmed(text));
        copy.setText(i, text);
        const QString again = copy.text(i);
        if (text.size() <= field.capacity)
            FUZZ_CHECK(again == text);
        else
            FUZZ_CHECK(again == TextFields::trimmed(text.left(field.capacity)));
    }
    FUZZ_CHECK(copy.bytes().size() == layout.size());
    return 0;
}
