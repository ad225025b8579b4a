/*
 * Runs InvoiceCheck, then UblWriter, then SchemaValidator on one invoice, and stops at the first
 * step that reports problems.
 */
#include "edocument/ublexport.h"

namespace kovra::edocument {

UblExport::UblExport(const QString &invoiceSchemaPath, const UnitCodes &units)
    : m_check(units), m_writer(units), m_validator(invoiceSchemaPath)
{}

UblExport::Result UblExport::run(const EInvoice &invoice) const
{
    Result result;
    result.problems = m_check.check(invoice);
    if (!result.problems.isEmpty())
        return result;
    // The document is kept only when the schema finds nothing. Otherwise the Result holds the
    // problems and an empty document.
    QByteArray document = m_writer.write(invoice);
    result.problems = m_validator.validate(document);
    if (result.problems.isEmpty())
        result.document = std::move(document);
    return result;
}

} // namespace kovra::edocument
