#pragma once

#include <QString>

namespace kovra::edocument {

// The invoice field the user knows (in Turkish, as the windows name it) for an element of the
// e-document, for messages about a document the schema refuses.
class ElementFields
{
public:
    // `path` is the element's path below Invoice with prefixes and without positions,
    // e.g. "cac:AccountingCustomerParty/cac:Party/cac:PostalAddress/cbc:CityName" or
    // "cac:InvoiceLine/cbc:InvoicedQuantity/@unitCode". Empty when no field matches.
    static QString fieldFor(const QString &path);
};

} // namespace kovra::edocument
