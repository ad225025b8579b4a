#pragma once

#include "edocument/validationproblem.h"

#include <QByteArray>
#include <QString>

#include <memory>

namespace kovra::edocument {

// Validates e-invoices against the administration's UBL-TR schema with libxml2. The schema is
// read and compiled once, when the validator is made (tens of milliseconds). A valid document is
// validated while it is read, without building its tree (about half as long as writing it); a
// refused one is read a second time into a tree so that each problem can name its element.
//
// Not reentrant: one validator serves one thread at a time.
class SchemaValidator
{
public:
    // `invoiceSchemaPath`: the UBL-TR `maindoc/UBL-Invoice-2.1.xsd`, with its `../common`
    // folder beside it (see invoiceSchemaIn).
    explicit SchemaValidator(const QString &invoiceSchemaPath);
    ~SchemaValidator();
    SchemaValidator(const SchemaValidator &) = delete;
    SchemaValidator &operator=(const SchemaValidator &) = delete;

    // Empty when the schema was read; otherwise a Turkish reason naming the file.
    QString loadError() const;

    // What the schema finds wrong with `document`, in document order; empty when it is valid.
    // Each problem has rule "XSD", the element's path and, where one matches, the invoice
    // field. A document that is not well-formed XML gives one problem; so does a validator
    // whose schema could not be read.
    ValidationProblems validate(const QByteArray &document) const;

    // The invoice schema within a folder laid out like the project's third_party/ubl-tr (the
    // source tree in tests, the installed copy in the program).
    static QString invoiceSchemaIn(const QString &ublTrFolder);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace kovra::edocument
