#pragma once

#include "edocument/einvoice.h"

#include <QString>

namespace kovra::edocument {

// What the QR code on the paper copy of an e-Arşiv or e-Fatura invoice holds, as the
// administration's QR code guide (Karekod Standardı Kılavuzu 1.2, sections 2.1 and 2.2) fixes
// it: a JSON object with the parties' numbers, scenario, type, date, number, ETTN, currency, the
// goods and services total, VAT base and VAT per rate, the total with taxes and the amount
// payable. The report engine draws it (libzint); this is only its text.
class QrContent
{
public:
    // For an invoice that passed InvoiceCheck, in the guide's key order, e.g.
    // {"vkntckn":"1234567890","avkntckn":"12345678901","senaryo":"EARSIVFATURA","tip":"SATIS",
    //  "tarih":"2026-03-02","no":"KVR2026000000001","ettn":"…","parabirimi":"TRY",
    //  "malhizmettoplam":"100.00","kdvmatrah(20)":"100.00","hesaplanankdv(20)":"20.00",
    //  "vergidahil":"120.00","odenecek":"120.00"}
    static QString text(const EInvoice &invoice);
};

} // namespace kovra::edocument
