#pragma once

#include "core/invoices/electronicinvoice.h"

#include <QList>
#include <QString>

// What the electronic invoice keeps in "Numerazione.ini": the tax regime and the nature of exempt
// rows last chosen, the recipient code or PEC of each customer, and for every year the invoice
// numbers already used, with the progressive of the file names. Invoices are numbered on their
// own, one sequence per year. Reads throw nothing (a missing value reads as its default); writes
// throw IniWriteError.
class InvoiceSettings final
{
public:
    struct Choices {
        QString regime;
        QString nature;
        QString natureReference;
    };

    explicit InvoiceSettings(const QString &programDir);

    Choices choices() const; // RF01 and N4 until something else is chosen
    void rememberChoices(const Choices &choices) const;

    // The recipient code or PEC address last used for the customer with this VAT number or tax
    // code; empty when none was.
    QString recipientFor(const QString &customerKey) const;
    // The customer of a quote as the remembered recipients know it: its VAT number, or its tax code
    // when it has none.
    static QString customerKeyOf(const Record &quote);
    void rememberRecipient(const QString &customerKey, const QString &codeOrPec) const;

    QList<int> usedNumbers(int year) const;
    int proposedNumber(int year) const; // one more than the highest used, 1 for a new year

private:
    QString m_path;
};

// The folder beside the program where invoice files are written.
inline QString invoiceFolderName()
{
    return QStringLiteral("Fatture_Elettroniche");
}

struct IssuedInvoice {
    enum class Kind {
        Written,
        NumberUsed, // the number is already an invoice of that year: nothing was written
        Failed,     // nothing was written or recorded; `reason` says why in Italian
    };
    Kind kind = Kind::Failed;
    QString path;
    QString reason;
};

// Writes the invoice file and records its number and progressive, all under the exclusive lock of
// the quote archive of the invoice's year, which is the lock that quote numbers are taken under:
// two workstations sharing the folder can never issue the same number or the same file name. The
// file is written whole or not at all, and a number is recorded only with its file on the disk.
IssuedInvoice issueInvoice(const QString &programDir, const ElectronicInvoice::Invoice &invoice);
