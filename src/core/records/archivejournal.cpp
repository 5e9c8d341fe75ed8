/*
 * Writes, reads and judges the journal that guards an overwrite of one archive record. encode()
 * lays out the magic, the record number, the record size, the name length, the name, the old bytes
 * and the new bytes, then a SHA-256 of everything before it. decode() checks every length and the
 * checksum before it trusts any field, and also accepts the earlier layout, which has no name and
 * no old bytes. decide() compares the record now in place with the entry.
 */
#include "core/records/archivejournal.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <limits>

namespace ArchiveJournal {

namespace {

constexpr char kMagic[] = "TVZJRNL2";
constexpr char kEarlierMagic[] = "TVZJRNL1"; // number, size, new record, checksum
constexpr int kMagicSize = sizeof kMagic - 1;
// With an 8-byte magic the earlier header is 16 bytes and the current one is 20. Both layouts
// share their first 16 bytes, so numberAt() reads them the same way.
constexpr int kEarlierHeaderSize = kMagicSize + 4 + 4; // magic, record number, record size
constexpr int kHeaderSize = kEarlierHeaderSize + 4;    // and the length of the archive's name
constexpr int kLongestName = 4096;
constexpr auto kChecksum = QCryptographicHash::Sha256;

QByteArray checksumOf(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, kChecksum);
}

int checksumSize()
{
    return QCryptographicHash::hashLength(kChecksum);
}

void appendNumber(QByteArray &bytes, quint32 number)
{
    char little[4];
    qToLittleEndian(number, little);
    bytes.append(little, 4);
}

quint32 numberAt(const QByteArray &bytes, int offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

bool checksumHolds(const QByteArray &bytes)
{
    // Input of checksumSize() bytes or fewer fails, because there must be something before the
    // checksum.
    const qsizetype checked = bytes.size() - checksumSize();
    return checked > 0 && checksumOf(QByteArrayView(bytes).first(checked)) == QByteArrayView(bytes).sliced(checked);
}

// Number and size as the header holds them, checked against the archive's record size.
std::optional<int> recordNumberOf(const QByteArray &bytes, int recordSize)
{
    const quint32 number = numberAt(bytes, kMagicSize);
    const quint32 size = numberAt(bytes, kMagicSize + 4);
    // A number above INT_MAX would turn negative in the cast below, so it is refused.
    if (size != quint32(recordSize) || number < 1 || number > quint32(std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(number);
}

std::optional<Entry> decodeEarlier(const QByteArray &bytes, int recordSize)
{
    // For 100-byte records an earlier-layout journal is exactly 16 + 100 + 32 = 148 bytes.
    if (bytes.size() != qint64(kEarlierHeaderSize) + recordSize + checksumSize() || !checksumHolds(bytes))
        return std::nullopt;
    const std::optional<int> number = recordNumberOf(bytes, recordSize);
    if (!number)
        return std::nullopt;
    return Entry{QString(), *number, QByteArray(), bytes.mid(kEarlierHeaderSize, recordSize)};
}

// Each byte of `inPlace` is the old one or the new one at its place: what a write cut off part way
// leaves, whatever order its parts reached the disk in.
bool isBetween(const QByteArray &inPlace, const QByteArray &before, const QByteArray &after)
{
    if (inPlace.size() != before.size() || inPlace.size() != after.size())
        return false;
    // With before "AB" and after "CD", "CB" passes but "XB" fails at its first byte.
    for (qsizetype i = 0; i < inPlace.size(); ++i) {
        if (inPlace[i] != before[i] && inPlace[i] != after[i])
            return false;
    }
    return true;
}

} // namespace

QString pathFor(const QString &archivePath)
{
    return archivePath + QStringLiteral(".jnl");
}

QByteArray encode(const Entry &entry)
{
    const QByteArray name = entry.archiveName.toUtf8().left(kLongestName);
    QByteArray bytes(kMagic, kMagicSize);
    appendNumber(bytes, static_cast<quint32>(entry.number));
    appendNumber(bytes, static_cast<quint32>(entry.after.size()));
    appendNumber(bytes, static_cast<quint32>(name.size()));
    bytes += name;
    bytes += entry.before;
    bytes += entry.after;
    // The checksum covers everything before it, the name included.
    bytes += checksumOf(bytes);
    return bytes;
}

qint64 maximumSize(int recordSize)
{
    // For 100-byte records this is 20 + 4096 + 200 + 32 = 4348 bytes.
    return qint64(kHeaderSize) + kLongestName + 2 * qint64(recordSize) + checksumSize();
}

std::optional<Entry> decode(const QByteArray &bytes, int recordSize)
{
    // A shorter input would let numberAt() read past its end.
    if (recordSize < 1 || bytes.size() < kHeaderSize)
        return std::nullopt;
    if (bytes.startsWith(kEarlierMagic))
        return decodeEarlier(bytes, recordSize);
    if (!bytes.startsWith(kMagic))
        return std::nullopt;
    const quint32 nameSize = numberAt(bytes, kEarlierHeaderSize);
    // The name length is bounded first, so a damaged length field cannot pass the exact-size test.
    if (nameSize > quint32(kLongestName)
        || bytes.size() != qint64(kHeaderSize) + nameSize + 2 * qint64(recordSize) + checksumSize()
        || !checksumHolds(bytes))
        return std::nullopt;
    const std::optional<int> number = recordNumberOf(bytes, recordSize);
    if (!number)
        return std::nullopt;
    // The old bytes start right after the name.
    const qsizetype records = kHeaderSize + qsizetype(nameSize);
    return Entry{QString::fromUtf8(bytes.mid(kHeaderSize, nameSize)), *number, bytes.mid(records, recordSize),
                 bytes.mid(records + recordSize, recordSize)};
}

Replay decide(const Entry &entry, const QString &archiveName, const QByteArray &inPlace)
{
    // This is tested first, so an earlier-layout entry or a renamed archive whose record already
    // holds the new bytes counts as done. An empty inPlace never matches, because after holds
    // recordSize bytes.
    if (inPlace == entry.after)
        return Replay::AlreadyDone;
    // Without the old bytes a torn write cannot be told from a foreign record.
    if (entry.archiveName != archiveName || entry.before.isEmpty())
        return Replay::Discard;
    return isBetween(inPlace, entry.before, entry.after) ? Replay::WriteNew : Replay::Discard;
}

} // namespace ArchiveJournal
