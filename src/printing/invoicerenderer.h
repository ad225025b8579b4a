#pragma once

#include "report/preparedreport.h"

#include <QString>

namespace kovra::printing {

// One invoice of a company store run through a layout, outside the program: the store is
// opened as the main window opens it, the invoice becomes current, the seller's row is found
// as SellerLookup finds it, and the same print preparation and variables as the program's
// prepare the pages. Nothing is written to either store.
//
//   const report::PreparedReport pages =
//       InvoiceRenderer::render(QStringLiteral("FIRMA01.FDB"), 42, QStringLiteral("Rapor/5.fr3"));
class InvoiceRenderer
{
public:
    // Where the seller's data come from; empty parts are looked for (SellerLookup).
    struct Seller
    {
        QString systemStore;
        QString companyCode;
    };

    // Throws std::exception with a Turkish text when the store cannot be opened, the invoice is
    // not there, a named seller is not found or the layout file is missing or cannot be read.
    // A seller not found by looking is a warning of the result.
    static report::PreparedReport render(const QString &storePath, int invoiceId,
                                         const QString &layoutPath, const Seller &seller = {});
};

} // namespace kovra::printing
