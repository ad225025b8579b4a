#pragma once

#include "edocument/einvoice.h"

#include <QList>
#include <QString>

namespace kovra::edocument::test {

data::Decimal decimal(const char *text);

Party sampleSeller();
// A company buyer with a tax number (VKN).
Party sampleCompanyBuyer();

// One line with the figures the store computed for it.
struct LineFigures
{
    const char *name;
    const char *quantity;
    const char *unit;
    const char *price;
    bool priceIncludesVat;
    int vatRate;
    const char *discountRate;
    // `TUTAR`, `ISK_TUTAR`, `ALT_ISK_TUTAR`, `MATRAH`, `KDV_TUTARI`.
    const char *amount;
    const char *discount;
    const char *subDiscountShare;
    const char *vatBase;
    const char *vat;
};

// An invoice as the store holds it, for the table of documents the tests write.
struct DocumentCase
{
    const char *name;
    Profile profile;
    const char *buyerTaxNumber;
    const char *buyerTitle;
    QList<LineFigures> lines;
    // `TOPLAM`, `ISKONTO_TOPLAM`, `ALT_ISK_TUTAR`, `MATRAH`, `KDV_TOPLAM`, `YUVARLA`,
    // `GENEL_TOPLAM`.
    QList<const char *> totals;
    int withholdingNumerator = 0;
    int withholdingDenominator = 0;
    const char *withholdingCode = "";
    const char *withheld = "0";
    const char *levy = "0";
    const char *levyCode = "";
};

// The documents every test writes and validates: a sale, VAT-inclusive lines, several rates, a
// withholding with its code, a levy, a TCKN buyer, e-Fatura buyers and the store's worked
// examples A to D (tests/db/workedexamples_test.cpp), sub-discount among them.
const QList<DocumentCase> &documentCases();

// The invoice of a case, dated 2 March 2026, numbered and named by its position.
EInvoice invoiceOf(const DocumentCase &documentCase, int position = 1);

// A plain e-Arşiv sale of two lines that passes every check.
EInvoice validSale();

} // namespace kovra::edocument::test
