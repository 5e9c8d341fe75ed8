#pragma once

#include <QList>
#include <QString>

// The codes of the electronic invoice that the user chooses from: the issuer's tax regime and the
// nature of the rows that carry no VAT, each with the description the format gives it.
namespace InvoiceCodes {

struct Code {
    const char *code;
    const char *description; // UTF-8
};

// RF01 to RF19, "Regime ordinario" first.
const QList<Code> &taxRegimes();
// The nature codes still accepted by the exchange system (the plain N2, N3 and N6 are not).
const QList<Code> &exemptNatures();

inline QString defaultRegime()
{
    return QStringLiteral("RF01");
}
inline QString defaultNature()
{
    return QStringLiteral("N4");
}

// The recipient code of a customer whose code is not known, or who receives by PEC.
inline QString unknownRecipient()
{
    return QStringLiteral("0000000");
}

// Rows that recharge the stamp duty to the customer: excluded from the VAT base (art. 15).
inline QString stampDutyNature()
{
    return QStringLiteral("N1");
}

bool isTaxRegime(const QString &code);
bool isExemptNature(const QString &code);
// The description of a nature code, empty for an unknown one.
QString natureDescription(const QString &code);

} // namespace InvoiceCodes
