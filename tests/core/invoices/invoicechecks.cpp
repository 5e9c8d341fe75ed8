/*
 * Reads an invoice file's XML and checks it in three ways for the tests. values and valuesAt
 * flatten every innermost element into a slash-joined path with its text. exchangeSystemFailures
 * builds an Element tree of the whole document, then re-adds line totals, per-rate summaries, the
 * document total and the payments as long double sums, allowing a cent where the exchange system
 * does. schemaFailures writes the bytes to a temporary file and runs xmllint against the schema.
 * The entry points share no state and can be called in any order, each parsing the bytes it is
 * given afresh.
 */
#include "invoicechecks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cmath>
#include <optional>

namespace InvoiceChecks {

namespace {

// The exchange system compares amounts to the cent.
constexpr long double kCent = 0.01L;
// kTolerance absorbs the error of reading decimal texts into binary: 0.1 has no exact long double,
// so a difference that is zero in decimal can come out a few units off in the last place. It is
// added to kCent where a cent is allowed, and used alone where equality is required.
constexpr long double kTolerance = 0.000001L; // for the binary form of decimal texts

// Reads the leading number of text with strtold, which follows the C locale's decimal point and
// stops at the first character it cannot take. An empty text, which is what leaf gives for a
// missing element, reads as 0, so absent amounts count as zero in every check.
long double number(const QString &text)
{
    return std::strtold(text.toLatin1().constData(), nullptr);
}

// One element of the file with its children; a leaf keeps its text.
struct Element {
    QString name;
    QString text;
    QList<Element> children;
};

// Reads the element whose start tag the reader has just passed, recursing on each child start so
// that the matching end tag ends each call. On a parse error atEnd turns true and the partly built
// element is returned; the caller then looks at hasError.
Element readElement(QXmlStreamReader &reader, const QString &name)
{
    Element element;
    element.name = name;
    QString text;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            element.children.append(readElement(reader, reader.name().toString()));
        } else if (reader.isCharacters()) {
            text += reader.text();
        } else if (reader.isEndElement()) {
            break;
        }
    }
    element.text = text;
    return element;
}

// Returns the text of the first direct child called name, or an empty text when there is none,
// which number reads as 0.
QString leaf(const Element &element, const char *name)
{
    for (const Element &child : element.children) {
        if (child.name == QLatin1String(name))
            return child.text;
    }
    return {};
}

bool has(const Element &element, const char *name)
{
    for (const Element &child : element.children) {
        if (child.name == QLatin1String(name))
            return true;
    }
    return false;
}

// Searches depth-first, in document order, at every depth below element; the descendants of a
// match are searched too.
void collect(const Element &element, const char *name, QList<Element> &found)
{
    for (const Element &child : element.children) {
        if (child.name == QLatin1String(name))
            found.append(child);
        collect(child, name, found);
    }
}

QList<Element> all(const Element &root, const char *name)
{
    QList<Element> found;
    collect(root, name, found);
    return found;
}

// Groups lines and summaries by rate and nature. The rate is normalised to two decimals so that
// "10" and "10.00" agree: rate 10.00 with no nature gives "10.00/", and rate 0 with N4 gives
// "0.00/N4".
QString key(const QString &rate, const QString &nature)
{
    return QString::number(double(number(rate)), 'f', 2) + QLatin1Char('/') + nature;
}

} // namespace

// Walks the stream once. Each start pushes its name and marks a possible leaf, and only an end tag
// with no start since the previous one records a value, so parents are skipped. path.mid(1) drops
// the root: root/A/B holding x gives "A/B" = "x".
QList<Value> values(const QByteArray &xml)
{
    QList<Value> result;
    QXmlStreamReader reader(xml);
    QStringList path;
    QString text;
    bool leafOpen = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            path.append(reader.name().toString());
            // Text is cleared on every start, so a leaf's value holds only the characters after
            // its own start tag.
            text.clear();
            leafOpen = true;
        } else if (reader.isCharacters()) {
            text += reader.text();
        } else if (reader.isEndElement()) {
            if (leafOpen)
                result.append({path.mid(1).join(QLatin1Char('/')), text});
            leafOpen = false;
            path.removeLast();
        }
    }
    return result;
}

QStringList valuesAt(const QByteArray &xml, const QString &suffix)
{
    QStringList texts;
    for (const Value &value : values(xml)) {
        // The slash keeps the match to whole path segments: "Imposta" matches
        // "DatiRiepilogo/Imposta" but not a name that merely ends in those letters.
        if (value.path == suffix || value.path.endsWith(QLatin1Char('/') + suffix))
            texts.append(value.text);
    }
    return texts;
}

QStringList exchangeSystemFailures(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    // Skips the prolog so that readElement starts inside the root.
    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    const Element root = readElement(reader, reader.name().toString());
    if (reader.hasError())
        return {QStringLiteral("not well formed: ") + reader.errorString()};

    QStringList failures;
    QMap<QString, long double> lineSums;
    for (const Element &line : all(root, "DettaglioLinee")) {
        const QString lineNumber = leaf(line, "NumeroLinea");
        const long double price = number(leaf(line, "PrezzoUnitario"));
        long double unit = price;
        // Discounts and surcharges apply in document order, each percentage taken of the original
        // price rather than the running unit price, so two 10% discounts on 100 give 80, not 81.
        // SC subtracts; any other type adds.
        for (const Element &discount : line.children) {
            if (discount.name != QLatin1String("ScontoMaggiorazione"))
                continue;
            const long double sign = leaf(discount, "Tipo") == QLatin1String("SC") ? -1 : 1;
            if (has(discount, "Percentuale"))
                unit += sign * price * number(leaf(discount, "Percentuale")) / 100;
            else
                unit += sign * number(leaf(discount, "Importo"));
        }
        // A missing quantity counts as 1. For example, price 9.99 with SC 12.50% gives unit 9.99 −
        // 1.24875 = 8.74125, and × 1.5 = 13.111875. Against a written total of 13.1119 the
        // difference is 0.000025, within a cent.
        const long double quantity = has(line, "Quantita") ? number(leaf(line, "Quantita")) : 1;
        const long double total = number(leaf(line, "PrezzoTotale"));
        if (std::fabs(total - unit * quantity) > kCent + kTolerance)
            failures << QStringLiteral("line %1: total %2 is not price x quantity less discount")
                            .arg(lineNumber, leaf(line, "PrezzoTotale"));
        const bool zeroRate = number(leaf(line, "AliquotaIVA")) == 0;
        if (zeroRate != has(line, "Natura"))
            failures << QStringLiteral("line %1: nature must be present exactly when the rate is zero").arg(lineNumber);
        // Line totals are summed as written, unrounded, per rate and nature, for the summaries to
        // be compared against.
        lineSums[key(leaf(line, "AliquotaIVA"), leaf(line, "Natura"))] += total;
    }

    long double documentTotal = 0;
    QStringList summaryKeys;
    for (const Element &summary : all(root, "DatiRiepilogo")) {
        const QString rate = leaf(summary, "AliquotaIVA");
        const QString k = key(rate, leaf(summary, "Natura"));
        summaryKeys << k;
        const long double taxable = number(leaf(summary, "ImponibileImporto"));
        const long double tax = number(leaf(summary, "Imposta"));
        if (std::fabs(taxable - lineSums.value(k)) >= kCent)
            failures << QStringLiteral("summary %1: taxable %2 is not the sum of its lines")
                            .arg(k, leaf(summary, "ImponibileImporto"));
        // Tax is taken on the rounded taxable: 3170.44 × 10 / 100 = 317.044 against 317.04.
        if (std::fabs(tax - taxable * number(rate) / 100) > kCent + kTolerance)
            failures << QStringLiteral("summary %1: tax %2 is not taxable x rate").arg(k, leaf(summary, "Imposta"));
        if ((number(rate) == 0) != has(summary, "Natura"))
            failures << QStringLiteral("summary %1: nature must be present exactly when the rate is zero").arg(k);
        documentTotal += taxable + tax;
    }
    // Each line group must have exactly one summary, so both a duplicate summary and a missing one
    // are reported here.
    for (auto it = lineSums.cbegin(); it != lineSums.cend(); ++it) {
        if (summaryKeys.count(it.key()) != 1)
            failures << QStringLiteral("lines of %1 need exactly one summary").arg(it.key());
    }
    const QList<Element> documents = all(root, "DatiGeneraliDocumento");
    // The document total must equal the sum of summary taxables and taxes to within binary error
    // only, not a cent: 3170.44 + 317.04 + 25.00 + 0.00 = 3512.48. A missing or repeated
    // DatiGeneraliDocumento fails through the short circuit, before documents[0] is read.
    if (documents.size() != 1
        || std::fabs(number(leaf(documents[0], "ImportoTotaleDocumento")) - documentTotal) > kTolerance)
        failures << QStringLiteral("the document total is not the sum of the summaries");
    // Every payment detail must carry the full document total.
    for (const Element &payment : all(root, "DettaglioPagamento")) {
        if (std::fabs(number(leaf(payment, "ImportoPagamento")) - documentTotal) > kTolerance)
            failures << QStringLiteral("the payment is not the document total");
    }
    return failures;
}

QString schemaFailures(const QByteArray &xml, QString *skipReason)
{
    const QString schema = QStringLiteral(TAVOLENZA_FATTURAPA_DIR "/FatturaPA_v1.2.2.xsd");
    // A missing schema or xmllint is reported through skipReason with an empty result, so callers
    // must check skipReason as well as the returned text. skipReason must point to a string for
    // these paths.
    if (!QFileInfo::exists(schema)) {
        *skipReason = QStringLiteral("the FatturaPA schema is not beside the repository (") + schema
            + QStringLiteral("): schema validation skipped");
        return {};
    }
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty()) {
        *skipReason = QStringLiteral("xmllint is not installed (Debian package libxml2-utils): schema validation "
                                     "skipped");
        return {};
    }
    // The temporary directory and the file are removed when dir goes out of scope at return, after
    // xmllint has finished with them.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fattura.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(xml) != xml.size())
        return QStringLiteral("cannot write ") + path;
    file.close();
    QProcess process;
    // --nonet keeps xmllint from fetching resources over the network; --noout leaves only its
    // diagnostics, which go to standard error.
    process.start(xmllint,
                  {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"), schema, path});
    // Waits at most 60 seconds.
    if (!process.waitForFinished(60000))
        return QStringLiteral("xmllint did not finish");
    // A crash or a nonzero exit returns whatever xmllint wrote to standard error.
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return {};
    return QString::fromUtf8(process.readAllStandardError());
}

} // namespace InvoiceChecks
