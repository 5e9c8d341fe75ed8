// Puts the first-access password store in place at installation; an existing store, which may
// hold a password the user chose, is never replaced.

#include "core/security/passwordstore.h"
#include "core/records/cp1252.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_password_store <store file>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (QFile::exists(path))
        return 0;
    QSaveFile file(path);
    const QByteArray bytes = Cp1252::fromUnicode(PasswordStore::initialStoreContents());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "Unable to write to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
