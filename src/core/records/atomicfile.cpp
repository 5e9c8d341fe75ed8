#include "core/records/atomicfile.h"

#include <QSaveFile>

class AtomicFile::Private
{
public:
    explicit Private(const QString &path)
        : file(path)
    {
    }

    QSaveFile file;
    bool failed = false;
};

AtomicFile::AtomicFile(const QString &path)
    : m_path(path)
    , d(std::make_unique<Private>(path))
{
}

AtomicFile::~AtomicFile() = default;

bool AtomicFile::open()
{
    d->failed = !d->file.open(QIODevice::WriteOnly);
    return !d->failed;
}

QIODevice *AtomicFile::device() const
{
    return &d->file;
}

bool AtomicFile::write(const QByteArray &bytes)
{
    if (d->file.write(bytes) != bytes.size())
        d->failed = true;
    return !d->failed;
}

bool AtomicFile::commit()
{
    if (d->failed) {
        d->file.cancelWriting();
        d->file.commit();
        return false;
    }
    return d->file.commit();
}

QString AtomicFile::errorString() const
{
    return d->file.errorString();
}

bool AtomicFile::replace(const QString &path, const QByteArray &bytes, QString *error)
{
    AtomicFile file(path);
    const bool done = file.open() && file.write(bytes) && file.commit();
    if (!done && error)
        *error = file.errorString();
    return done;
}
