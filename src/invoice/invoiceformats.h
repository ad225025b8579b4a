#pragma once

#include "format/numberformat.h"

namespace kovra::invoice {

// The fixed number formats of the invoice windows; money and quantities follow the settings
// instead (store::DisplayFormats).
class InvoiceFormats
{
public:
    // ",0.00 ;-,0.00 " with two decimals: line amounts, VAT totals, the sub-discount rate.
    static format::NumberFormat amount();
    // "0": the withholding ratio.
    static format::NumberFormat whole();
};

} // namespace kovra::invoice
