#pragma once

#include <QString>

#include <array>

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

// Works out each row, then the totals. A text that cannot be read stops the
// work where it is met: rows already done keep their new amounts, later rows
// stay as they were, and all five totals become "0,00".
void calculate(Quote &quote);

} // namespace QuoteCalculation
