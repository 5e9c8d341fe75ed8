#pragma once

#include <QString>

#include <array>

class Record;

// The row amounts and the five totals of a quote, computed on the texts of its
// fields. The workspace copies its controls into a Quote, calls calculate()
// and copies every text back: empty quantities, prices and the VAT rate get
// their defaults, amounts and totals are rewritten.
namespace QuoteCalculation {

inline constexpr int rowCount = 30;

struct Row {
    QString quantity;
    QString price;
    QString discount;
    bool exempt = false;
    QString amount;
};

struct Totals {
    QString taxable;    // txtTotImponibile
    QString vat;        // txtTotImposta
    QString withVat;    // txtTotIva
    QString exempt;     // txtTotEsente
    QString grandTotal; // txtTotFattura
};

struct Quote {
    std::array<Row, rowCount> rows;
    QString vatRate;
    Totals totals;
};

// Amounts and totals are stored in fields of this many characters.
inline constexpr int amountCapacity = 10;

enum class Total { Taxable, Vat, WithVat, Exempt, GrandTotal };

// How a calculation ended.
struct Outcome {
    enum class Kind {
        Done,
        Unreadable, // a text could not be read: see calculate()
        TooLarge,   // an amount would not fit its field; the quote is as it was
    };
    Kind kind = Kind::Done;
    int row = 0;                  // TooLarge: the row (1 to 30), or 0 when a total is too large
    Total total = Total::Taxable; // TooLarge with row 0: which total
};

// Works out each row, then the totals. A text that cannot be read stops the
// work where it is met: rows already done keep their new amounts, later rows
// stay as they were, and all five totals become "0,00". A row amount or a
// total that would not fit its field as a plain decimal with its cents (it
// would be stored cut, or in exponent form) refuses the whole calculation:
// nothing of the quote changes, and the outcome names the row or the total.
Outcome calculate(Quote &quote);

// Whether an amount text keeps at least its cents in a field of amountCapacity
// characters: no exponent, and the integer part, the comma and two decimals
// within the field (1233333,2322 is stored as 1233333,23).
bool fitsAmountField(const QString &amount);

// The figures of a quote record (TSchedaPreventivo), for documents built from a record: they
// calculate() it first, exactly as storing it would.
Quote fromRecord(const Record &record);

} // namespace QuoteCalculation
