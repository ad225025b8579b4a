/*
 * Builds the window's two fixed formats as a decimal count followed by two format patterns.
 */
#include "invoice/invoiceformats.h"

namespace kovra::invoice {

format::NumberFormat InvoiceFormats::amount()
{
    return {2, QStringLiteral(",0.00 ;-,0.00 "), QStringLiteral(",0.00 ;-,0.00 ")};
}

format::NumberFormat InvoiceFormats::whole()
{
    return {0, QStringLiteral("0"), QStringLiteral("0")};
}

} // namespace kovra::invoice
