#pragma once

#include <QString>

// Hands documents, folders, web addresses and mail links to the desktop. Callers pass paths wrapped
// in double quotes; nothing here ever goes through a shell, and a failure is not reported.
namespace TMisc {

void Open(const QString &command);

} // namespace TMisc
