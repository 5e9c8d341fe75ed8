#include "core/records/archivejournal.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <limits>

namespace ArchiveJournal {

namespace {

constexpr char kMagic[] = "TVZJRNL1";
constexpr int kMagicSize = sizeof kMagic - 1;
constexpr int kHeaderSize = kMagicSize + 4 + 4; // magic, record number, record size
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

} // namespace

QString pathFor(const QString &archivePath)
{
    return archivePath + QStringLiteral(".jnl");
}

QByteArray encode(int number, const QByteArray &record)
{
    QByteArray bytes(kMagic, kMagicSize);
    appendNumber(bytes, static_cast<quint32>(number));
    appendNumber(bytes, static_cast<quint32>(record.size()));
    bytes += record;
    bytes += checksumOf(bytes);
    return bytes;
}

qint64 maximumSize(int recordSize)
{
    return qint64(kHeaderSize) + recordSize + checksumSize();
}

std::optional<Entry> decode(const QByteArray &bytes, int recordSize)
{
    if (recordSize < 1 || bytes.size() != maximumSize(recordSize) || !bytes.startsWith(kMagic))
        return std::nullopt;
    const qsizetype checked = bytes.size() - checksumSize();
    if (checksumOf(QByteArrayView(bytes).first(checked)) != QByteArrayView(bytes).sliced(checked))
        return std::nullopt;
    const quint32 number = qFromLittleEndian<quint32>(bytes.constData() + kMagicSize);
    const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + kMagicSize + 4);
    if (size != quint32(recordSize) || number < 1 || number > quint32(std::numeric_limits<int>::max()))
        return std::nullopt;
    return Entry{static_cast<int>(number), bytes.mid(kHeaderSize, recordSize)};
}

} // namespace ArchiveJournal
