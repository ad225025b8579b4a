#pragma once

#include "edocument/einvoice.h"
#include "edocument/unitcodes.h"
#include "edocument/validationproblem.h"

#include <QDate>

namespace kovra::edocument {

// What an invoice must hold before it is written as an e-document, beyond what the
// administration's schema can see: identities, names and addresses of both parties, a unit code
// for every line, the withholding code, and totals that add up to the kuruş the way the
// document states them. Each problem names the invoice field in Turkish.
class InvoiceCheck
{
public:
    // `units` turns each line's unit into its code (the shipped table and the user's mappings);
    // `today` is the latest issue date allowed.
    explicit InvoiceCheck(const UnitCodes &units = UnitCodes::shipped(),
                          const QDate &today = QDate::currentDate());

    // Every problem found: header, parties, lines in order, withholding and levy; the totals
    // are compared only when nothing else is wrong, as they need every amount in whole kuruş.
    // Empty when the invoice can be written. Costs a few microseconds per line.
    ValidationProblems check(const EInvoice &invoice) const;

private:
    UnitCodes m_units;
    QDate m_today;
};

} // namespace kovra::edocument
