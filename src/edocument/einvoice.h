#pragma once

#include "data/decimal.h"
#include "edocument/invoiceline.h"
#include "edocument/party.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

namespace kovra::edocument {

// The administration's scenario (`ProfileID`): e-Arşiv for a buyer outside e-Fatura, basic or
// commercial e-Fatura when the buyer's card says the buyer is an e-Fatura user (`CARI_KART`
// `EFATURA`).
enum class Profile { EArchive, BasicInvoice, CommercialInvoice };

// VAT base and VAT of one rate: a row of the VAT-totals query over the invoice's lines
// (`MATRAH`, `KDV_ORANI`, `KDVTUTAR`).
struct VatSubtotal
{
    int rate = 0;
    data::Decimal base;
    data::Decimal vat;
};

// VAT withheld by the buyer. It applies when the ratio `TEVKIFAT_PAY` / `TEVKIFAT_PAYDA` of
// the header is above zero; the e-document then needs the GİB code of the kind of work
// (`SATIS_FATURASI_UST` `TEVKIFAT_KODU`, default from `TANIMLAR` `TEVKIFAT_KODU`), and the ratio
// must be one the code allows.
struct Withholding
{
    QString code;
    int numerator = 0;
    int denominator = 0;
    // `TEVKIFAT`: computed by the store from `KDV_TOPLAM` and the ratio.
    data::Decimal amount;

    bool applies() const { return numerator > 0 && denominator > 0; }
};

// `ALAN_VERGISI`: an extra levy added after VAT. The e-document writes it as a tax of its own,
// so a levy above zero needs the GİB tax type it is (LevyTypes lists them).
struct Levy
{
    data::Decimal amount;
    QString taxTypeCode;
};

// Why VAT is 0 on lines at 0 % (required when there are such lines): a GİB exemption code
// (`ISTISNA_KODU`, ExemptionCodes) and its text, e.g. "351" "KDV - İstisna olmayan diğer".
struct VatExemption
{
    QString code;
    QString reason;
};

// The header's totals as the store computed them (`SATIS_FATURASI_UST`).
struct InvoiceTotals
{
    data::Decimal lineTotal;     // `TOPLAM`: sum of the lines' `TUTAR`
    data::Decimal discountTotal; // `ISKONTO_TOPLAM`: line discounts and the sub-discount
    data::Decimal subDiscount;   // `ALT_ISK_TUTAR`: the sub-discount amount
    data::Decimal vatBase;       // `MATRAH`
    data::Decimal vatTotal;      // `KDV_TOPLAM`
    data::Decimal rounding;      // `YUVARLA`, may be negative
    data::Decimal grandTotal;    // `GENEL_TOPLAM`: what the buyer pays
};

// One sales invoice as an e-document: a plain value filled from the company store and the
// signed-in company. InvoiceCheck says whether it can be written; UblWriter writes it.
struct EInvoice
{
    Profile profile = Profile::EArchive;
    // `ETTN`: the document's UUID, made once per invoice (Ettn::create) and kept.
    QString uuid;
    // `EBELGE_NO`: the document number, e.g. "KVR2026000000001" (DocumentNumber), given once
    // and kept.
    QString number;
    // `TARIH` and `SAAT`.
    QDate issueDate;
    QTime issueTime;
    // Only "TRY" is written.
    QString currency = QStringLiteral("TRY");
    Party seller;
    Party buyer;
    // The lines in ascending `ID`.
    QList<InvoiceLine> lines;
    // One per VAT rate present; when empty they are summed from the lines.
    QList<VatSubtotal> vatSubtotals;
    Withholding withholding;
    Levy levy;
    VatExemption zeroVatExemption;
    InvoiceTotals totals;
    // `VADE_TARIHI`: due date, optional.
    QDate dueDate;
    // `SEVK_NO` and `SEVK_TARIHI`: the waybill, optional.
    QString despatchNumber;
    QDate despatchDate;
    // Free notes in this order, e.g. the lines of `ACIKLAMA`. The amount in words is added by
    // the writer.
    QStringList notes;
};

// The document's `ProfileID`: "EARSIVFATURA", "TEMELFATURA" or "TICARIFATURA".
QString profileId(Profile profile);
// The document's `InvoiceTypeCode`: "TEVKIFAT" when VAT is withheld; "ISTISNA" when lines at
// 0 % carry a full exemption code (ExemptionCodes); otherwise "SATIS".
QString invoiceTypeCode(const EInvoice &invoice);

} // namespace kovra::edocument
