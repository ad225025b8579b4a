#pragma once

#include "report/preparedreport.h"

#include <QString>

namespace kovra::printing {

// One invoice of a company store run through a layout, outside the program: the store is
// opened as the main window opens it, the invoice becomes current, and the same print
// preparation and variables as the program's prepare the pages. Nothing is written to the store.
//
//   const report::PreparedReport pages =
//       InvoiceRenderer::render(QStringLiteral("FIRMA01.FDB"), 42, QStringLiteral("Rapor/5.fr3"));
class InvoiceRenderer
{
public:
    // Throws std::exception with a Turkish text when the store cannot be opened, the invoice is
    // not there or the layout file is missing or cannot be read.
    static report::PreparedReport render(const QString &storePath, int invoiceId,
                                         const QString &layoutPath);
};

} // namespace kovra::printing
