#pragma once

#include "edocument/einvoice.h"

#include <QString>

namespace kovra::data {
class Transaction;
}

namespace kovra::edocument {

// One sales invoice of a company store as an e-document, and the identity it keeps once it has
// been written. Typical use, one invoice after another:
//
//   StoredInvoice stored(transaction, seller);
//   EInvoice invoice = stored.read(id);          // ETTN and number: kept ones or new ones
//   UblExport::Result result = exporter.run(invoice);
//   if (result.succeeded()) { stored.keepIdentity(id, invoice); /* then write the file */ }
//
// A new identity is written only by keepIdentity(), so an invoice that fails its checks uses up
// no document number.
class StoredInvoice
{
public:
    // `transaction` on the company store; keepIdentity() commits it.
    StoredInvoice(data::Transaction &transaction, const Party &seller);

    // The header (`SATIS_FATURASI_UST`, with its exemption and levy codes `ISTISNA_KODU`,
    // `ALAN_VERGISI_KODU`), its lines in key order with the unit codes of the shipped table and
    // the company's `BIRIM_KODLARI`, the VAT totals per rate and the buyer's card (`CARI_KART`
    // `EFATURA`, and `IL`/`ILCE` where the header has none). `uuid` and `number` are the
    // invoice's `ETTN` and `EBELGE_NO` when it has them; otherwise a new ETTN and the number
    // after the highest given with the settings' prefix (`TANIMLAR` `EBELGE_ONEK`). Five queries.
    // Throws data::DatabaseError (Turkish) when the invoice is not there or no number can be given
    // (no or a malformed prefix, the year's numbers used up).
    EInvoice read(int invoiceId);
    // Whether the last read() made the identity up rather than reading it.
    bool identityIsNew() const { return m_identityIsNew; }
    // Writes a new identity from read() to the invoice and commits; nothing when it was read.
    // Throws data::DatabaseError (Turkish) when another workstation gave the invoice an identity
    // or took the number in the meantime; nothing is written then and a new read() gives the
    // next free number.
    void keepIdentity(int invoiceId, const EInvoice &invoice);

    // The seller: the row of `FIRMA_TANIM` (system store) whose `column` holds `value`, e.g.
    // ("FIRMA_KODU", the signed-in company) or ("DATA_YOL", the store's file name without ".FDB"),
    // compared without regard to case. Throws data::DatabaseError (Turkish) when there is no such
    // row.
    static Party seller(data::Transaction &systemTransaction, const QString &column,
                        const QString &value);

private:
    QString nextNumber(int year);

    data::Transaction &m_transaction;
    Party m_seller;
    bool m_identityIsNew = false;
};

} // namespace kovra::edocument
