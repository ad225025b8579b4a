#pragma once

#include "edocument/einvoice.h"
#include "edocument/unitcodes.h"

#include <QByteArray>

namespace kovra::edocument {

// Writes an invoice as a UBL-TR 1.2 document (UBL 2.1, CustomizationID TR1.2), shaped like the
// administration's samples: a placeholder where the provider puts its signature
// (ext:UBLExtensions) and the signatory block naming the seller (cac:Signature), the parties,
// one VAT subtotal per rate, the withheld VAT with its GİB code and percent, the levy as a tax
// of its own, the totals as the store computed them and the lines with their discounts. The
// amount payable in words is the last note.
//
// Amounts map to the document like this (store columns in backticks):
//   line: InvoicedQuantity `MIKTAR` with the unit's code; Price the unit price without VAT
//     (`BIRIM_FIYAT`, or `TUTAR` / `MIKTAR` when the price includes VAT); AllowanceCharge the
//     line discount `ISK_TUTAR` at `ISKONTO_ORANI` on `TUTAR`, and the sub-discount share
//     `ALT_ISK_TUTAR`; LineExtensionAmount `MATRAH`; TaxTotal `KDV_TUTARI` at `KDV_ORANI`.
//   document: LineExtensionAmount `TOPLAM`, AllowanceTotalAmount `ISKONTO_TOPLAM`,
//     TaxExclusiveAmount `MATRAH`, TaxInclusiveAmount `MATRAH` + `KDV_TOPLAM` + `ALAN_VERGISI`,
//     PayableRoundingAmount `YUVARLA`, PayableAmount `GENEL_TOPLAM`; WithholdingTaxTotal
//     `TEVKIFAT` on `KDV_TOPLAM`.
class UblWriter
{
public:
    explicit UblWriter(const UnitCodes &units = UnitCodes::shipped());

    // The document in UTF-8. The invoice must have passed InvoiceCheck with the same units;
    // anything else gives a document the schema or the rules refuse. About 20 µs per line.
    QByteArray write(const EInvoice &invoice) const;

private:
    UnitCodes m_units;
};

} // namespace kovra::edocument
