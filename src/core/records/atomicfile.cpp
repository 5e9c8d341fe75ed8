#include "core/records/atomicfile.h"

#include "core/records/disksync.h"
#include "core/records/filelock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>

#include <fcntl.h>
#include <limits.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

constexpr int kTemporaryNameAttempts = 100;
constexpr qint64 kCopyBlockBytes = 1024 * 1024;

// Errors of close() other than EINTR mean data that never reached the file (network shares).
int closeReportingErrors(int fd)
{
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

// 0, or the error of the first write that failed. A write that takes nothing at all is a full disk.
int writeAllAt(int fd, const char *data, qint64 size, qint64 offset)
{
    while (size > 0) {
        const ssize_t written = ::pwrite(fd, data, static_cast<size_t>(size), static_cast<off_t>(offset));
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return ENOSPC;
        data += written;
        size -= written;
        offset += written;
    }
    return 0;
}

QByteArray randomSuffix()
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray suffix(6, '0');
    for (char &c : suffix)
        c = kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
    return suffix;
}

// The start of the names of the target's temporary files: the target's name, hidden by a dot.
QByteArray siblingStem(const QByteArray &fileName)
{
    const QByteArray stem = '.' + fileName;
    return stem.size() + 16 > NAME_MAX ? QByteArray(".tavolenza") : stem;
}

// A fresh name beside the target, starting with the target's name.
QByteArray siblingName(const QByteArray &folder, const QByteArray &fileName, const char *kind)
{
    return folder + '/' + siblingStem(fileName) + '.' + kind + '-' + randomSuffix();
}

// A name that siblingName() gives, for the file `fileName` or, when that is empty, for any file.
bool isSiblingName(const QByteArray &name, const QByteArray &fileName)
{
    const qsizetype suffix = 4 + 6; // "tmp-" or "old-" and six letters or digits, after a dot
    if (!name.startsWith('.') || name.size() < 2 + suffix)
        return false;
    const QByteArray stem = name.first(name.size() - suffix - 1);
    const QByteArray kind = name.sliced(stem.size() + 1, 4);
    if (name[stem.size()] != '.' || (kind != "tmp-" && kind != "old-"))
        return false;
    for (const char c : name.last(6)) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return fileName.isEmpty() || stem == siblingStem(fileName);
}

// Removes the temporary file `path` unless its writer still holds it. A writer holds its lock from
// just after making the file until the file is renamed or removed; one killed holds nothing.
bool removeIfAbandoned(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat opened {
    };
    struct stat named {
    };
    const bool abandoned = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode)
        && FileLock::lockRetryingInterrupts(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.constData(), &named) == 0
        && named.st_ino == opened.st_ino && named.st_dev == opened.st_dev;
    // Removed while still locked: a writer that made the file meanwhile finds it gone once it has
    // its lock, and makes another.
    const bool removed = abandoned && ::unlink(path.constData()) == 0;
    ::close(fd);
    return removed;
}

// Made just now, and locked: false when a clean-up removed the file between the two.
bool lockFresh(int fd)
{
    struct stat info {
    };
    return FileLock::lockRetryingInterrupts(fd, LOCK_EX) == 0 && ::fstat(fd, &info) == 0 && info.st_nlink > 0;
}

} // namespace

// The temporary file as a device, for writers that stream. Every byte goes straight to the file,
// so that a failing write is known at once and dooms the whole replacement.
class AtomicFile::Private final : public QIODevice
{
public:
    Private(const QString &path, Target kind)
        : requestedPath(path)
        , throughLink(kind == Target::ThroughLink)
    {
    }
    ~Private() override { discard(); }

    bool isSequential() const override { return false; }
    qint64 size() const override { return end; }

    bool createTemporary();
    bool writeBytes(const char *data, qint64 size);
    bool commitReplacing();
    void discard();
    void fail(int errnum)
    {
        if (error == 0)
            error = errnum;
    }

    QString requestedPath;
    bool throughLink;
    QByteArray target;
    QByteArray folder;
    QByteArray fileName;
    bool hadOldFile = false;
    QByteArray temporary;
    int fd = -1;
    int lockHolder = -1; // keeps the lock on the temporary file until it has its new name
    int oldLinkLock = -1;
    int error = 0;
    qint64 end = 0;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override { return writeBytes(data, size) ? size : -1; }

private:
    void releaseLocks();
    bool inspectTarget(struct stat &old) const;
    bool isReadOnlyFile(const struct stat &old) const;
    QByteArray linkToOldFile();
    void putBackAfterFailedSync(const QByteArray &oldFileLink);
};

// What stands at the target's name now; false when nothing does. A link is taken as itself unless
// the file is written through it.
bool AtomicFile::Private::inspectTarget(struct stat &old) const
{
    const int found = throughLink ? ::stat(target.constData(), &old) : ::lstat(target.constData(), &old);
    return found == 0;
}

// Read-only for everyone, as a file marked read-only on purpose is, or not writable for this user.
bool AtomicFile::Private::isReadOnlyFile(const struct stat &old) const
{
    if (!S_ISREG(old.st_mode))
        return false;
    return (old.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0;
}

bool AtomicFile::Private::createTemporary()
{
    // Written through a link, the file that the link names is the one to replace, as editors do.
    const QFileInfo requested(requestedPath);
    const QString resolved = throughLink && requested.isSymLink() ? requested.canonicalFilePath() : QString();
    const QFileInfo info(resolved.isEmpty() ? requestedPath : resolved);
    target = QFile::encodeName(info.absoluteFilePath());
    folder = QFile::encodeName(info.absolutePath());
    fileName = QFile::encodeName(info.fileName());
    struct stat old {
    };
    hadOldFile = inspectTarget(old);
    if (hadOldFile && S_ISDIR(old.st_mode)) {
        fail(EISDIR);
        return false;
    }
    if (hadOldFile && isReadOnlyFile(old)) {
        fail(kReadOnlyFile);
        return false;
    }
    AtomicFile::removeAbandoned(QFile::decodeName(folder), QFile::decodeName(fileName));
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        temporary = siblingName(folder, fileName, "tmp");
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 && lockFresh(fd)) {
            lockHolder = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
            break;
        }
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
            continue;
        }
        if (errno != EEXIST) {
            fail(errno);
            temporary.clear();
            return false;
        }
    }
    if (fd < 0) {
        fail(EEXIST);
        temporary.clear();
        return false;
    }
    // The new file keeps the old one's permissions, as a file edited in place would.
    if (hadOldFile && !S_ISLNK(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777);
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool AtomicFile::Private::writeBytes(const char *data, qint64 size)
{
    if (fd < 0 || error != 0)
        return false;
    const int result = writeAllAt(fd, data, size, pos());
    if (result != 0) {
        fail(result);
        return false;
    }
    end = qMax(end, pos() + size);
    return true;
}

// A second name for the old file, so that it can be put back if the folder cannot be flushed after
// the rename. Empty when there is no old file or the disk cannot link (FAT pen drives).
QByteArray AtomicFile::Private::linkToOldFile()
{
    for (int attempt = 0; hadOldFile && attempt < kTemporaryNameAttempts; ++attempt) {
        const QByteArray name = siblingName(folder, fileName, "old");
        if (::link(target.constData(), name.constData()) == 0) {
            // Held like a temporary file, so that a clean-up meanwhile leaves it alone.
            oldLinkLock = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (oldLinkLock >= 0 && FileLock::lockRetryingInterrupts(oldLinkLock, LOCK_EX | LOCK_NB) != 0) {
                ::close(oldLinkLock);
                oldLinkLock = -1;
            }
            return name;
        }
        if (errno != EEXIST)
            break;
    }
    return QByteArray();
}

// Without a second name for the old file (a disk that cannot link) the new file has to stay.
void AtomicFile::Private::putBackAfterFailedSync(const QByteArray &oldFileLink)
{
    if (!oldFileLink.isEmpty())
        ::rename(oldFileLink.constData(), target.constData());
    else if (!hadOldFile)
        ::unlink(target.constData());
    DiskSync::flushFolder(QFile::decodeName(folder));
}

bool AtomicFile::Private::commitReplacing()
{
    if (fd < 0 && error == 0)
        fail(EBADF);
    if (error == 0)
        fail(DiskSync::flush(fd));
    if (fd >= 0) {
        fail(closeReportingErrors(fd));
        fd = -1;
    }
    QIODevice::close();
    if (error != 0) {
        discard();
        return false;
    }
    const QByteArray oldFileLink = linkToOldFile();
    if (::rename(temporary.constData(), target.constData()) != 0) {
        fail(errno);
        if (!oldFileLink.isEmpty())
            ::unlink(oldFileLink.constData());
        discard();
        return false;
    }
    temporary.clear();
    fail(DiskSync::flushFolder(QFile::decodeName(folder)));
    if (error != 0)
        putBackAfterFailedSync(oldFileLink);
    else if (!oldFileLink.isEmpty())
        ::unlink(oldFileLink.constData());
    releaseLocks();
    return error == 0;
}

void AtomicFile::Private::discard()
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
    if (isOpen())
        QIODevice::close();
    if (!temporary.isEmpty()) {
        ::unlink(temporary.constData());
        temporary.clear();
    }
    releaseLocks();
}

void AtomicFile::Private::releaseLocks()
{
    for (int *held : {&lockHolder, &oldLinkLock}) {
        if (*held >= 0)
            ::close(*held);
        *held = -1;
    }
}

AtomicFile::AtomicFile(const QString &path, Target target)
    : m_path(path)
    , d(std::make_unique<Private>(path, target))
{
}

AtomicFile::~AtomicFile() = default;

bool AtomicFile::open()
{
    if (d->fd >= 0)
        return d->error == 0;
    return d->createTemporary();
}

QIODevice *AtomicFile::device() const
{
    return d.get();
}

bool AtomicFile::write(const QByteArray &bytes)
{
    if (!d->isOpen())
        return false;
    return d->write(bytes) == bytes.size() && d->error == 0;
}

bool AtomicFile::writeFrom(QIODevice &source)
{
    while (!source.atEnd()) {
        const QByteArray block = source.read(kCopyBlockBytes);
        if (block.isEmpty() || !write(block))
            return false;
    }
    return true;
}

bool AtomicFile::commit()
{
    return d->commitReplacing();
}

QString AtomicFile::errorString() const
{
    return d->error == 0 ? QString() : describeError(d->error);
}

bool AtomicFile::replace(const QString &path, const QByteArray &bytes, QString *error, Target target)
{
    AtomicFile file(path, target);
    const bool done = file.open() && file.write(bytes) && file.commit();
    if (!done && error)
        *error = file.errorString();
    return done;
}

int AtomicFile::removeAbandoned(const QString &folder, const QString &fileName)
{
    const QByteArray encodedFolder = QFile::encodeName(folder);
    const QByteArray encodedName = QFile::encodeName(fileName);
    int removed = 0;
    const QStringList hidden =
        QDir(folder).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString &entry : hidden) {
        const QByteArray name = QFile::encodeName(entry);
        if (isSiblingName(name, encodedName) && removeIfAbandoned(encodedFolder + '/' + name))
            ++removed;
    }
    return removed;
}

QString AtomicFile::describeError(int errnum)
{
    switch (errnum) {
    case kReadOnlyFile: return QStringLiteral("il file esistente è di sola lettura");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("lo spazio sul disco è esaurito");
    case EACCES:
    case EPERM: return QStringLiteral("mancano i privilegi di scrittura nella cartella");
    case EROFS: return QStringLiteral("il disco è protetto dalla scrittura");
    case EIO: return QStringLiteral("il disco ha segnalato un errore di scrittura");
    case EISDIR: return QStringLiteral("al posto del file c'è una cartella");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("la cartella non esiste");
    case ENAMETOOLONG: return QStringLiteral("il nome del file è troppo lungo");
    case EFBIG: return QStringLiteral("il file è troppo grande");
    default:
        return QStringLiteral("il sistema ha segnalato l'errore n. %1 (%2)")
            .arg(errnum)
            .arg(QString::fromLocal8Bit(std::strerror(errnum)));
    }
}
