#pragma once

#include "edocument/party.h"
#include "edocument/storedinvoice.h"
#include "edocument/ublexport.h"
#include "edocument/validationproblem.h"

#include <QString>

namespace kovra::data {
class Transaction;
}

namespace kovra::edocument {

// "e-Belge Oluştur" for stored invoices, one after another: each invoice is read
// (StoredInvoice), checked, written and validated (UblExport); only a valid document makes the
// invoice keep its ETTN and number (committed) and is then written to its file, replacing it
// whole or not at all. An invalid invoice writes nothing and uses up no number.
class StoredExport
{
public:
    StoredExport(data::Transaction &transaction, const Party &seller, const UblExport &exporter);

    struct Outcome
    {
        int invoiceId = 0;
        // `EBELGE_NO`; empty when the invoice could not be read.
        QString number;
        // The file written; empty when nothing was.
        QString file;
        // Why the document is not valid (rule, field, line).
        ValidationProblems problems;
        // Any other failure in Turkish (store, file); empty on success.
        QString error;

        bool succeeded() const { return problems.isEmpty() && error.isEmpty(); }
        // One Turkish text for the user: the invoice, then each failed rule with its field.
        QString message() const;
    };

    // `target`: the file to write, or with `targetIsFolder` the folder to write
    // "<EBELGE_NO>.xml" into. Never throws.
    Outcome run(int invoiceId, const QString &target, bool targetIsFolder);

private:
    StoredInvoice m_stored;
    const UblExport &m_exporter;
};

} // namespace kovra::edocument
