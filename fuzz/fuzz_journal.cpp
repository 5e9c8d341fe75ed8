// The journal of overwrites as found beside an archive: only what was written as a journal for that
// record size is taken, and it reads back exactly as written.

#include "fuzzing.h"

#include "core/records/archivejournal.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzInput input(data, size);
    const int recordSize = 1 + input.byte() * 256 + input.byte();
    const QByteArray bytes = input.rest();
    const std::optional<ArchiveJournal::Entry> entry = ArchiveJournal::decode(bytes, recordSize);
    if (entry) {
        FUZZ_CHECK(entry->number >= 1 && entry->record.size() == recordSize);
        FUZZ_CHECK(ArchiveJournal::encode(entry->number, entry->record) == bytes);
    }
    // And what is written always reads back.
    const QByteArray record = bytes.left(recordSize).leftJustified(recordSize, '\0');
    const std::optional<ArchiveJournal::Entry> written =
        ArchiveJournal::decode(ArchiveJournal::encode(1 + recordSize, record), recordSize);
    FUZZ_CHECK(written && written->number == 1 + recordSize && written->record == record);
    return 0;
}
