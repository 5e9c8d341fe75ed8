/*
 * Keeps the electronic invoice's persistent state in the quote settings INI file and writes
 * invoice files. InvoiceSettings reads and writes the remembered regime, nature and reference,
 * each customer's recipient code or PEC, and the used numbers of each year; reads fall back to
 * defaults. issueInvoice takes the exclusive lock of the year's quote archive and runs issueLocked
 * inside it. issueLocked rereads the numbers from disk, picks a free file-name progressive, writes
 * the XML, and only then records the progressive and the number. Failures come back as an
 * IssuedInvoice with an Italian reason, not as exceptions.
 */
#include "core/invoices/invoicenumbering.h"

#include "core/invoices/invoicecodes.h"
#include "core/quotes/quoterecord.h"
#include "core/quotes/quotesettings.h"
#include "core/records/archive.h"
#include "core/records/atomicfile.h"
#include "core/records/inifile.h"
#include "core/records/textfields.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kInvoiceSection = QStringLiteral("Fattura Elettronica");
const QString kRegimeKey = QStringLiteral("Regime Fiscale");
const QString kNatureKey = QStringLiteral("Natura Esenti");
const QString kReferenceKey = QStringLiteral("Riferimento Normativo");
// The progressive key carries no year, so file-name progressives run on across years while invoice
// numbers restart each year.
const QString kProgressiveKey = QStringLiteral("Progressivo Invio");
const QString kRecipientSection = QStringLiteral("Codici Destinatario");

// The progressive is padded to five digits, so 99999 is the last one that fits.
constexpr int kLargestProgressive = 99999; // five digits in the file name

// Each year gets its own key, "Emesse " followed by the year number, holding that year's used
// invoice numbers.
QString usedNumbersKey(int year)
{
    return QStringLiteral("Emesse ") + QString::number(year);
}

// Parses the stored comma list leniently. "3, 1,,x,7" gives [3, 1, 7]: empty pieces are skipped,
// spaces are trimmed, pieces that are not numbers are dropped, and the order is kept.
QList<int> numbersIn(const QString &text)
{
    QList<int> numbers;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool isNumber = false;
        const int number = part.trimmed().toInt(&isNumber);
        if (isNumber)
            numbers.append(number);
    }
    return numbers;
}

// The inverse of numbersIn: [1, 3, 7] gives "1,3,7", and an empty list gives an empty string.
QString numbersText(const QList<int> &numbers)
{
    QStringList parts;
    for (int number : numbers)
        parts.append(QString::number(number));
    return parts.join(QLatin1Char(','));
}

// Zero-pads to width five, so 42 becomes "00042".
QString progressiveText(int progressive)
{
    return QStringLiteral("%1").arg(progressive, 5, 10, QLatin1Char('0'));
}

// Under the lock: the numbers of the year and the progressive as they stand on disk now.
IssuedInvoice issueLocked(const QString &programDir, const QString &settingsPath,
                          const ElectronicInvoice::Invoice &invoice)
{
    IssuedInvoice issued;
    const IniFile ini(settingsPath);
    const QString yearKey = usedNumbersKey(invoice.date.year());
    // Both the used numbers and the progressive are read here, inside the lock, so a number taken
    // by another workstation a moment ago is seen.
    QList<int> used = numbersIn(ini.readValueStrict(kInvoiceSection, yearKey));
    // The check happens before anything touches disk, so a used number leaves no file behind and
    // reports NumberUsed rather than Failed.
    if (used.contains(invoice.number.toInt())) {
        issued.kind = IssuedInvoice::Kind::NumberUsed;
        return issued;
    }
    const QDir folder(QDir(programDir).filePath(invoiceFolderName()));
    // The folder is created only when missing. If creation fails, kind stays Failed and only the
    // reason is set.
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        issued.reason = QStringLiteral("non è possibile creare la cartella \"%1\"").arg(invoiceFolderName());
        return issued;
    }
    // The stored value is the last progressive used. A missing key reads as 0, so the first file
    // gets 00001.
    int progressive = ini.readValueStrict(kInvoiceSection, kProgressiveKey).toInt();
    QString name;
    // Files already on disk are skipped. If the stored progressive is 41 but a file with 00042
    // exists, 43 is used.
    do {
        // The increment comes before the check, so a stored 99999 fails straight away without
        // writing.
        if (++progressive > kLargestProgressive) {
            issued.reason = QStringLiteral("i progressivi dei nomi dei file (fino a 99999) sono esauriti");
            return issued;
        }
        name = ElectronicInvoice::fileName(invoice, progressiveText(progressive));
    } while (QFileInfo::exists(folder.filePath(name)));

    issued.path = folder.filePath(name);
    // The file is written before anything is recorded. If writing fails, the reason comes from
    // AtomicFile and nothing is recorded; path is set but kind stays Failed.
    if (!AtomicFile::replace(issued.path, ElectronicInvoice::toXml(invoice, progressiveText(progressive)),
                             &issued.reason))
        return issued;
    used.append(invoice.number.toInt());
    // The list is kept sorted, so the stored text stays ascending whatever order invoices were
    // issued in.
    std::sort(used.begin(), used.end());
    try {
        // The progressive and the year's numbers go in one write, so they are recorded together.
        IniFile(settingsPath)
            .writeValues(kInvoiceSection,
                         {{kProgressiveKey, QString::number(progressive)}, {yearKey, numbersText(used)}});
    } catch (const IniWriteError &failure) {
        // A file whose number is not recorded could be issued twice: it goes.
        QFile::remove(issued.path);
        issued.reason = failure.reason();
        return issued;
    }
    // Written is set only after both the file and the record are on disk; issueInvoice relies on
    // this.
    issued.kind = IssuedInvoice::Kind::Written;
    return issued;
}

} // namespace

// Shares its file with the quote settings, so invoice and quote values live in the same INI.
InvoiceSettings::InvoiceSettings(const QString &programDir)
    : m_path(QuoteSettings(programDir).path())
{
}

// Stored values are checked against the code tables. A missing or unknown regime such as "RF99"
// becomes RF01, an unknown nature becomes N4, and the reference is returned unchecked.
InvoiceSettings::Choices InvoiceSettings::choices() const
{
    const IniFile ini(m_path);
    Choices choices{ini.readValue(kInvoiceSection, kRegimeKey), ini.readValue(kInvoiceSection, kNatureKey),
                    ini.readValue(kInvoiceSection, kReferenceKey)};
    if (!InvoiceCodes::isTaxRegime(choices.regime))
        choices.regime = InvoiceCodes::defaultRegime();
    if (!InvoiceCodes::isExemptNature(choices.nature))
        choices.nature = InvoiceCodes::defaultNature();
    return choices;
}

// Values are stored as given, without validation. choices() corrects bad codes on the next read.
void InvoiceSettings::rememberChoices(const Choices &choices) const
{
    IniFile(m_path).writeValues(
        kInvoiceSection,
        {{kRegimeKey, choices.regime}, {kNatureKey, choices.nature}, {kReferenceKey, choices.natureReference}});
}

// The key is trimmed before lookup and on storage, so " 123 " and "123" reach the same entry. A
// blank key returns empty without opening the file.
QString InvoiceSettings::recipientFor(const QString &customerKey) const
{
    if (customerKey.trimmed().isEmpty())
        return {};
    return IniFile(m_path).readValue(kRecipientSection, customerKey.trimmed());
}

// A VAT number is used as stored. Without one, the tax code is trimmed and uppercased, so a
// lowercase tax code maps to the same key as its uppercase form.
QString InvoiceSettings::customerKeyOf(const Record &quote)
{
    const QString vat = quote.text(u"IvaCliente");
    return vat.isEmpty() ? TextFields::trimmedUpperCase(quote.text(u"CodFiscCliente")) : vat;
}

// A blank key is ignored. The code or PEC is stored untrimmed.
void InvoiceSettings::rememberRecipient(const QString &customerKey, const QString &codeOrPec) const
{
    if (!customerKey.trimmed().isEmpty())
        IniFile(m_path).writeValue(kRecipientSection, customerKey.trimmed(), codeOrPec);
}

QList<int> InvoiceSettings::usedNumbers(int year) const
{
    return numbersIn(IniFile(m_path).readValue(kInvoiceSection, usedNumbersKey(year)));
}

// Gaps are not reused: with [1, 2, 5] used, 6 is proposed.
int InvoiceSettings::proposedNumber(int year) const
{
    const QList<int> used = usedNumbers(year);
    return used.isEmpty() ? 1 : *std::max_element(used.cbegin(), used.cend()) + 1;
}

IssuedInvoice issueInvoice(const QString &programDir, const ElectronicInvoice::Invoice &invoice)
{
    // The archive is the year's ".pre" quote file. Locking it makes invoice issuing wait for, and
    // block, the taking of quote numbers.
    const QString settingsPath = QuoteSettings(programDir).path();
    const QString archivePath =
        QDir(programDir).filePath(QString::number(invoice.date.year()) + QStringLiteral(".pre"));
    IssuedInvoice issued;
    try {
        TArchivio archive(archivePath, quoteLayout().size());
        // Everything that reads or writes the numbering happens inside the lambda, while the lock
        // is held.
        archive.whileLocked([&] { issued = issueLocked(programDir, settingsPath, invoice); });
        archive.close();
    } catch (const ArchiveError &) {
        if (issued.kind == IssuedInvoice::Kind::Written)
            return issued; // only closing failed: the file and its number are both on the disk
        // Resetting clears any path left by a partial run before the failure reason is set.
        issued = IssuedInvoice();
        issued.reason = QStringLiteral("non è possibile accedere all'archivio dei preventivi dell'anno %1")
                            .arg(invoice.date.year());
    } catch (const IniReadError &) {
        issued = IssuedInvoice();
        issued.reason = QStringLiteral("non è possibile leggere il file \"%1\"").arg(QuoteSettings::fileName());
    }
    return issued;
}
