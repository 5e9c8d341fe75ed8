#pragma once

#include "core/invoices/decimalamount.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <variant>

class Record;

// The electronic invoice (FatturaPA 1.2.2, invoices to private parties) of one quote: its figures
// are computed from the quote record exactly as storing the quote computes them, every datum the
// format requires is checked, and the file is written in UTF-8.
namespace ElectronicInvoice {

// What the quote does not hold, asked when the invoice is issued.
struct Parameters {
    QString number;          // the invoice number, digits
    QDate date;              // the invoice date
    QString recipientCode;   // seven characters; "0000000" when unknown or with a PEC address
    QString pec;             // the customer's certified mail address, or empty
    QString regime;          // the issuer's tax regime, RF01 ...
    QString nature;          // the nature of the rows without VAT, N1 ...
    QString natureReference; // the legal reference printed with them
    QDate today;             // an invoice may not be dated later
};

// The names a refusal gives to the parameters; a refusal of a quote datum names its stored field
// ("IvaDitta", "Desc07"), so that the window can focus the field that shows it.
namespace Parameter {
inline const QString kNumber = QStringLiteral("NumeroFattura");
inline const QString kDate = QStringLiteral("DataFattura");
inline const QString kRecipientCode = QStringLiteral("CodiceDestinatario");
inline const QString kPec = QStringLiteral("PecDestinatario");
inline const QString kRegime = QStringLiteral("RegimeFiscale");
inline const QString kNature = QStringLiteral("Natura");
inline const QString kNatureReference = QStringLiteral("RiferimentoNormativo");
} // namespace Parameter

struct Refusal {
    QString field;   // a stored field of the quote or a Parameter name
    QString message; // in plain Italian, for a warning box
};

struct Party {
    QString vatNumber; // without the country, empty when the party has none
    QString taxCode;   // empty when not given
    QString name;
    QString street;
    QString postcode;
    QString town;
    QString province;
};

struct Line {
    int number = 0;
    QString description;
    std::optional<DecimalAmount> quantity; // none for a line of text only
    DecimalAmount unitPrice;
    std::optional<DecimalAmount> discountPercent; // negative: an increase
    DecimalAmount total;
    DecimalAmount rate;
    QString nature; // exactly when the rate is zero
};

struct Summary {
    DecimalAmount rate;
    QString nature;
    DecimalAmount taxable;
    DecimalAmount tax;
    QString reference; // the legal reference of a nature
};

struct Invoice {
    Party issuer;
    QString regime;
    Party customer;
    QString recipientCode;
    QString pec;
    QString number;
    QDate date;
    std::optional<DecimalAmount> stampDuty;
    DecimalAmount total;
    QString reason; // the quote it comes from
    QList<Line> lines;
    QList<Summary> summaries;
    QString bank;
    QString iban; // payment details only with an IBAN
};

std::variant<Invoice, Refusal> prepare(const Record &quote, const Parameters &parameters);

// The file; `progressive` is the five characters of its name, repeated inside.
QByteArray toXml(const Invoice &invoice, const QString &progressive);

// "IT" + the issuer's VAT number + "_" + progressive + ".xml", as the exchange system names files.
QString fileName(const Invoice &invoice, const QString &progressive);

} // namespace ElectronicInvoice
