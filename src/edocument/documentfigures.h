#pragma once

#include "edocument/einvoice.h"

#include <QList>

namespace kovra::edocument {

// The amounts an e-document carries, in kuruş, taken from an invoice that passed InvoiceCheck
// (for any other invoice an amount that is not whole kuruş reads as 0). The writer and the QR
// code content read them from here, so both show the same figures.
struct DocumentFigures
{
    struct Line
    {
        qint64 amount = 0;           // `TUTAR`
        qint64 discount = 0;         // `ISK_TUTAR`
        qint64 subDiscountShare = 0; // `ALT_ISK_TUTAR`
        qint64 vatBase = 0;          // `MATRAH`: the line's LineExtensionAmount
        qint64 vat = 0;              // `KDV_TUTARI`
        // The line's part of the invoice's withheld VAT, spread over the lines' VAT so that the
        // parts add up to `TEVKIFAT` exactly.
        qint64 withheld = 0;
    };
    struct Rate
    {
        int rate = 0;
        qint64 base = 0;
        qint64 vat = 0;
    };

    QList<Line> lines;
    // Ascending by rate.
    QList<Rate> rates;
    qint64 lineExtension = 0;  // `TOPLAM`: LineExtensionAmount of the document
    qint64 allowanceTotal = 0; // `ISKONTO_TOPLAM`
    qint64 taxExclusive = 0;   // `MATRAH`
    qint64 vatTotal = 0;       // `KDV_TOPLAM`
    qint64 levy = 0;           // `ALAN_VERGISI`
    qint64 taxTotal = 0;       // VAT and levy: TaxTotal/TaxAmount
    qint64 taxInclusive = 0;   // `MATRAH` with VAT and levy
    qint64 withheld = 0;       // `TEVKIFAT`, 0 when nothing is withheld
    qint64 rounding = 0;       // `YUVARLA`
    qint64 payable = 0;        // `GENEL_TOPLAM`

    static DocumentFigures of(const EInvoice &invoice);
    // The VAT subtotals by rate summed from the lines, ascending by rate.
    static QList<Rate> ratesOfLines(const EInvoice &invoice);
};

} // namespace kovra::edocument
