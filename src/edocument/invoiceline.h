#pragma once

#include "data/decimal.h"

#include <QString>

namespace kovra::edocument {

// One line of an e-invoice: a row of `SATIS_FATURASI_ALT` with the figures the store computed
// for it. Amounts are exact; money has at most two fraction digits below the kuruş (the store's
// NUMERIC(18,2) columns), prices and rates up to six, quantities up to four.
struct InvoiceLine
{
    // `STOK_KODU` (optional) and `STOK_ADI` (required).
    QString code;
    QString name;
    // `MIKTAR`, above zero.
    data::Decimal quantity;
    // `BIRIM`, as typed: "Adet", "KG", ...; turned into a UN/ECE code through UnitCodes.
    QString unit;
    // The UN/ECE code the company mapped `unit` to (`BIRIM_KODLARI`); when empty the shipped
    // table's code is taken.
    QString unitCode;
    // `BIRIM_FIYAT`, with or without VAT as `KDV_DURUM` says (`priceIncludesVat` is
    // `KDV_DURUM` = 2).
    data::Decimal unitPrice;
    bool priceIncludesVat = false;
    // `KDV_ORANI`: VAT rate in whole percent.
    int vatRate = 0;
    // `ISKONTO_ORANI`: line discount rate in percent.
    data::Decimal discountRate;
    // Computed by the store: `TUTAR` (amount without VAT before discounts), `ISK_TUTAR` (line
    // discount), `ALT_ISK_TUTAR` (the line's share of the invoice's sub-discount), `MATRAH`
    // (VAT base: amount less both discounts) and `KDV_TUTARI` (VAT).
    data::Decimal amount;
    data::Decimal discount;
    data::Decimal subDiscountShare;
    data::Decimal vatBase;
    data::Decimal vat;
};

} // namespace kovra::edocument
