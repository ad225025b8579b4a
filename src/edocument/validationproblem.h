#pragma once

#include <QList>
#include <QString>

namespace kovra::edocument {

// One reason an invoice cannot be written as an e-document.
struct ValidationProblem
{
    // The failed rule: the name of the invoice check (e.g. "BuyerTaxNumber"), or "XSD" for the
    // administration's schema.
    QString rule;
    // The UBL element concerned, as a path from the document ("cac:AccountingCustomerParty/
    // cac:Party/cac:PartyIdentification/cbc:ID"); empty when none.
    QString element;
    // The invoice field as the user knows it ("Vergi No", "Birim"); empty when no field is to
    // blame.
    QString field;
    // The invoice line (1 = first) the problem is on; 0 for the header.
    int line = 0;
    // A Turkish sentence for the user naming the field.
    QString message;
};

using ValidationProblems = QList<ValidationProblem>;

} // namespace kovra::edocument
