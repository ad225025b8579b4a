#pragma once

#include "edocument/einvoice.h"
#include "edocument/invoicecheck.h"
#include "edocument/schemavalidator.h"
#include "edocument/ublwriter.h"
#include "edocument/unitcodes.h"

#include <QByteArray>

namespace kovra::edocument {

// From a filled-in invoice to the document the user hands to the e-document provider: the
// invoice is checked (InvoiceCheck), written (UblWriter) and validated against the
// administration's schema (SchemaValidator), in this order, and nothing comes out unless all
// three pass. Keep one UblExport for many invoices: making it reads the schema.
class UblExport
{
public:
    // `invoiceSchemaPath`: see SchemaValidator. `units` with the user's unit mappings added.
    explicit UblExport(const QString &invoiceSchemaPath,
                       const UnitCodes &units = UnitCodes::shipped());

    // Empty when the schema was read; otherwise the Turkish reason, which every run also gives.
    QString schemaError() const { return m_validator.loadError(); }

    struct Result
    {
        // The document in UTF-8; empty unless there are no problems.
        QByteArray document;
        // The problems of the first step that found any.
        ValidationProblems problems;

        bool succeeded() const { return problems.isEmpty(); }
    };
    // Takes less than twice as long as writing the document alone (bench_edocument).
    Result run(const EInvoice &invoice) const;

private:
    InvoiceCheck m_check;
    UblWriter m_writer;
    SchemaValidator m_validator;
};

} // namespace kovra::edocument
