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
        FUZZ_CHECK(entry->number >= 1 && entry->after.size() == recordSize);
        FUZZ_CHECK(entry->before.isEmpty() || entry->before.size() == recordSize);
        // Journals of the earlier format are read, never written.
        FUZZ_CHECK(entry->before.isEmpty() || ArchiveJournal::encode(*entry) == bytes);
    }
    // And what is written always reads back.
    const QByteArray record = bytes.left(recordSize).leftJustified(recordSize, '\0');
    const QByteArray previous = bytes.right(recordSize).leftJustified(recordSize, '\1');
    const ArchiveJournal::Entry made{QString::fromLatin1(bytes.left(12)), 1 + recordSize, previous, record};
    const std::optional<ArchiveJournal::Entry> written =
        ArchiveJournal::decode(ArchiveJournal::encode(made), recordSize);
    FUZZ_CHECK(written && written->number == made.number && written->after == record && written->before == previous
               && written->archiveName == made.archiveName);
    return 0;
}
