#include "core/documents/documentfiles.h"

#include "core/numbers/formats.h"
#include "core/quotes/quotesettings.h"
#include "core/records/inifile.h"
#include "core/records/textfields.h"

#include <QDir>
#include <QFileInfo>

namespace DocumentFiles {

namespace {

const QString kFolderSection = QStringLiteral("Salvataggio Documenti");
const QString kFolderKey = QStringLiteral("Ultima Cartella");

bool unfitForFileNames(QChar character)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    return character.category() == QChar::Other_Control || forbidden.contains(character);
}

// The words joined by one blank, the empty ones left out, as a PDF file name.
QString pdfName(const QStringList &words)
{
    QStringList kept;
    for (const QString &word : words) {
        const QString safe = safeFileName(word);
        if (!safe.isEmpty())
            kept.append(safe);
    }
    return kept.join(QLatin1Char(' ')) + QStringLiteral(".pdf");
}

// "15-2026" for quote 15 of a quote dated in 2026; numbers that carry their year ("15/2026") keep it
// once. Without a number nothing is said, without a date the number alone.
QString numberAndYear(const Record &quote)
{
    const QString number = TextFields::trimmed(quote.text(u"NumFatt"));
    const QDate date = Formats::parseDate(TextFields::trimmed(quote.text(u"Data")));
    if (number.isEmpty() || !date.isValid())
        return number;
    const QString year = QString::number(date.year());
    const bool carriesYear =
        number.size() > year.size() && number.endsWith(year) && !number.at(number.size() - year.size() - 1).isDigit();
    return carriesYear ? number : number + QLatin1Char('-') + year;
}

} // namespace

QString safeFileName(const QString &text)
{
    // Blanks and control characters at the ends go before the rest are replaced: a field padded
    // with a tab gives no stray "-".
    QString safe = TextFields::trimmed(text);
    for (QChar &character : safe) {
        if (unfitForFileNames(character))
            character = QLatin1Char('-');
    }
    // A leading dot hides the file on Linux.
    while (safe.startsWith(QLatin1Char('.')))
        safe = TextFields::trimmed(QStringView(safe).mid(1));
    return safe;
}

QString quotePdfName(const Record &quote)
{
    return pdfName({QStringLiteral("Preventivo"), numberAndYear(quote), quote.text(u"Cliente")});
}

QString customerCardPdfName(const Record &customer)
{
    return pdfName({QStringLiteral("Scheda"), customer.text(u"Ditta")});
}

LastFolder::LastFolder(const QString &programDir)
    : m_programDir(programDir)
{
}

QString LastFolder::folder() const
{
    const QString remembered = IniFile(QuoteSettings(m_programDir).path()).readValue(kFolderSection, kFolderKey);
    if (!remembered.isEmpty()) {
        const QString path = QDir::cleanPath(QDir(m_programDir).absoluteFilePath(remembered));
        if (QFileInfo(path).isDir())
            return path;
    }
    return m_programDir;
}

bool LastFolder::remember(const QString &folder) const
{
    const QDir program(m_programDir);
    const QString relative = program.relativeFilePath(QDir(folder).absolutePath());
    const bool inside =
        relative != QLatin1String("..") && !relative.startsWith(QLatin1String("../")) && QDir::isRelativePath(relative);
    try {
        IniFile(QuoteSettings(m_programDir).path())
            .writeValue(kFolderSection, kFolderKey, inside ? relative : QDir(folder).absolutePath());
    } catch (const IniWriteError &) {
        return false;
    }
    return true;
}

} // namespace DocumentFiles
