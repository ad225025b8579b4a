/*
 * Turns an EInvoice into the scenario string its header names, from the profile, and its type
 * string, from withholding, the lines' 0 % VAT and the shipped exemption table.
 */
#include "edocument/einvoice.h"

#include "edocument/exemptioncodes.h"

#include <algorithm>

namespace kovra::edocument {

QString profileId(Profile profile)
{
    // EArchive shares the fallback return below, which also catches any value outside the three
    // listed.
    switch (profile) {
    case Profile::EArchive:
        break;
    case Profile::BasicInvoice:
        return QStringLiteral("TEMELFATURA");
    case Profile::CommercialInvoice:
        return QStringLiteral("TICARIFATURA");
    }
    return QStringLiteral("EARSIVFATURA");
}

QString invoiceTypeCode(const EInvoice &invoice)
{
    if (invoice.withholding.applies())
        return QStringLiteral("TEVKIFAT");
    const ExemptionCodes::Code *exemption =
        ExemptionCodes::shipped().find(invoice.zeroVatExemption.code);
    const bool zeroRated = std::any_of(invoice.lines.cbegin(), invoice.lines.cend(),
                                       [](const InvoiceLine &line) { return line.vatRate == 0; });
    // ISTISNA needs at least one 0 % line and a code whose table row is full. Withholding has
    // already returned above, so it outranks an exemption.
    if (zeroRated && exemption && exemption->fullExemption)
        return QStringLiteral("ISTISNA");
    return QStringLiteral("SATIS");
}

} // namespace kovra::edocument
