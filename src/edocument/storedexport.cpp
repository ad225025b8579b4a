/*
 * Exports one stored invoice as a file. StoredInvoice reads it, UblExport checks, writes and
 * validates it, StoredInvoice keeps its identity, and then the document is saved. Every result,
 * including store errors, comes back in an Outcome instead of an exception.
 */
#include "edocument/storedexport.h"

#include "data/databaseerror.h"

#include <QDir>
#include <QSaveFile>

namespace kovra::edocument {

StoredExport::StoredExport(data::Transaction &transaction, const Party &seller,
                           const UblExport &exporter)
    : m_stored(transaction, seller), m_exporter(exporter)
{}

StoredExport::Outcome StoredExport::run(int invoiceId, const QString &target, bool targetIsFolder)
{
    Outcome outcome;
    outcome.invoiceId = invoiceId;
    try {
        const EInvoice invoice = m_stored.read(invoiceId);
        outcome.number = invoice.number;
        const UblExport::Result result = m_exporter.run(invoice);
        // Check or schema problems return before keepIdentity, so the invoice keeps no new ETTN or
        // number and no file is written.
        if (!result.succeeded()) {
            outcome.problems = result.problems;
            return outcome;
        }
        // The identity is committed before the file is written. If the write then fails, the
        // invoice keeps its ETTN and number, and a later run reads and reuses them.
        m_stored.keepIdentity(invoiceId, invoice);
        const QString path = targetIsFolder
                                 ? QDir(target).filePath(invoice.number + QStringLiteral(".xml"))
                                 : target;
        // QSaveFile writes to a temporary file and replaces the target only on commit(), so a
        // failed write leaves any earlier file as it was.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(result.document) < 0 || !file.commit()) {
            outcome.error = QStringLiteral("%1 dosyası yazılamadı: %2")
                                .arg(QDir::toNativeSeparators(path), file.errorString());
            return outcome;
        }
        outcome.file = path;
    } catch (const data::DatabaseError &error) {
        outcome.error = error.message();
    }
    return outcome;
}

QString StoredExport::Outcome::message() const
{
    QStringList parts;
    const QString invoice =
        number.isEmpty()
            ? QStringLiteral("%1 numaralı (ID) fatura").arg(invoiceId)
            : QStringLiteral("%1 numaralı (ID) fatura (%2)").arg(invoiceId).arg(number);
    if (!error.isEmpty())
        parts.append(invoice + QStringLiteral(": ") + error);
    if (!problems.isEmpty())
        parts.append(invoice + QStringLiteral(" e-belge olarak yazılmadı:"));
    for (const ValidationProblem &problem : problems) {
        QString where;
        if (!problem.field.isEmpty())
            where = QStringLiteral(", alan \"%1\"").arg(problem.field);
        if (problem.line > 0)
            where += QStringLiteral(", %1. satır").arg(problem.line);
        parts.append(QStringLiteral("- kural %1%2: %3").arg(problem.rule, where, problem.message));
    }
    if (parts.isEmpty())
        parts.append(invoice + QStringLiteral(": ") + QDir::toNativeSeparators(file));
    return parts.join(u'\n');
}

} // namespace kovra::edocument
