/*
 * Opens a document, folder or address with the desktop's default handler through QDesktopServices.
 * Surrounding blanks and one pair of enclosing double quotes are removed first. Text that starts
 * with a URL scheme becomes an address; anything else is taken as a local file path.
 */
#include "core/shell/misc.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>

namespace {

QString withoutQuotes(QString text)
{
    text = text.trimmed();
    // A lone quote character (size 1) is kept as it is, while a bare pair of quotes becomes empty
    // and Open then does nothing.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
        text = text.mid(1, text.size() - 2);
    return text;
}

bool hasUrlScheme(const QString &text)
{
    // "C:" style drive letters and plain paths are files; "mailto:", "https://" are addresses.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    // The scheme needs at least two characters before the colon.
    return scheme.match(text).hasMatch();
}

} // namespace

namespace TMisc {

void Open(const QString &command)
{
    const QString target = withoutQuotes(command);
    if (target.isEmpty())
        return;
    const QUrl url = hasUrlScheme(target) ? QUrl(target, QUrl::TolerantMode) : QUrl::fromLocalFile(target);
    QDesktopServices::openUrl(url);
}

} // namespace TMisc
