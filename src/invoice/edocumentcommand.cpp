/*
 * Exports stored invoices as UBL documents, either the current invoice of the header dataset or a
 * given list of invoice IDs. Both paths build the exporter on first use through prepare(), read
 * the seller once per run, ask for a target folder that is remembered between runs, and then run
 * every export through one StoredExport inside a single transaction on the store's connection. A
 * single invoice reports its one outcome. A list is tried in full and summarised in one message.
 */
#include "invoice/edocumentcommand.h"

#include "data/transaction.h"
#include "edocument/schemavalidator.h"
#include "edocument/storedexport.h"
#include "edocument/ublexport.h"
#include "messages/messages.h"
#include "store/companystore.h"

#include <QDir>
#include <QFileDialog>

#include <stdexcept>

namespace kovra::invoice {

using messages::Messages;

EDocumentCommand::EDocumentCommand(store::CompanyStore &store, const QString &ublTrFolder,
                                   std::function<edocument::Party()> seller)
    : m_store(store), m_ublTrFolder(ublTrFolder), m_seller(std::move(seller))
{}

EDocumentCommand::~EDocumentCommand() = default;

// The dataset checks come before prepare() and the dialog, so an empty or unsaved store never
// reads the schema or opens a folder dialog.
void EDocumentCommand::run(QWidget *parent)
{
    data::Dataset &header = m_store.invoiceHeaders();
    if (!header.isOpen() || header.isEmpty()) {
        Messages::showValidation(parent, QStringLiteral("e-Belge oluşturulacak fatura yok."));
        return;
    }
    if (m_store.unsavedChanges()) {
        Messages::showValidation(parent,
                                 QStringLiteral("e-Belge oluşturmadan önce faturayı kaydedin."));
        return;
    }
    // prepare() can throw; a schema that cannot be read then ends the command before the seller is
    // read or any dialog is shown.
    prepare();
    const edocument::Party seller = m_seller();
    const QString folder = chooseFolder(parent);
    // An empty folder means the dialog was cancelled, and nothing is exported.
    if (folder.isEmpty())
        return;

    // The transaction lives until the end of the method, so it covers the whole export.
    data::Transaction transaction(m_store.connection());
    edocument::StoredExport exporting(transaction, seller, *m_exporter);
    const edocument::StoredExport::Outcome outcome =
        exporting.run(header.asInt(QStringLiteral("ID")), folder, true);
    if (!outcome.succeeded()) {
        Messages::showValidation(parent, outcome.message());
        return;
    }
    Messages::showNotice(parent, messages::NoticeTitle::Information,
                         QStringLiteral("e-Belge yazıldı: %1").arg(outcome.message()));
}

void EDocumentCommand::runFor(QWidget *parent, const QList<int> &invoiceIds)
{
    if (invoiceIds.isEmpty()) {
        Messages::showValidation(parent,
                                 QStringLiteral("Listede e-belge oluşturulacak fatura yok."));
        return;
    }
    prepare();
    const edocument::Party seller = m_seller();
    const QString folder = chooseFolder(parent);
    if (folder.isEmpty())
        return;

    data::Transaction transaction(m_store.connection());
    edocument::StoredExport exporting(transaction, seller, *m_exporter);
    QStringList written;
    QStringList refused;
    // A refusal does not stop the loop. Messages land in written or refused in the order of
    // invoiceIds. For example, three IDs with one refusal give "2 e-belge yazıldı, 1 fatura
    // yazılmadı." followed by that refusal's message on its own line.
    for (const int id : invoiceIds) {
        const edocument::StoredExport::Outcome outcome = exporting.run(id, folder, true);
        (outcome.succeeded() ? written : refused).append(outcome.message());
    }
    QString text = QStringLiteral("%1 e-belge yazıldı, %2 fatura yazılmadı.")
                       .arg(written.size())
                       .arg(refused.size());
    // Only a run with no refusal is shown as an information notice. Otherwise the summary and
    // every refusal are shown as a validation message.
    if (refused.isEmpty()) {
        Messages::showNotice(parent, messages::NoticeTitle::Information, text);
        return;
    }
    Messages::showValidation(parent, text + u'\n' + refused.join(u'\n'));
}

void EDocumentCommand::prepare()
{
    // The exporter is built once per command object. If the schema fails, m_exporter stays empty,
    // so the next run reads the schema again.
    if (m_exporter)
        return;
    auto exporter = std::make_unique<edocument::UblExport>(
        edocument::SchemaValidator::invoiceSchemaIn(m_ublTrFolder));
    if (!exporter->schemaError().isEmpty())
        throw std::runtime_error(exporter->schemaError().toStdString());
    m_exporter = std::move(exporter);
}

QString EDocumentCommand::chooseFolder(QWidget *parent)
{
    // The dialog starts in the last chosen folder, or the home directory before any choice. A
    // cancelled dialog leaves the remembered folder unchanged.
    const QString folder =
        QFileDialog::getExistingDirectory(parent, QStringLiteral("e-Belgelerin Yazılacağı Klasör"),
                                          m_lastFolder.isEmpty() ? QDir::homePath() : m_lastFolder);
    if (!folder.isEmpty())
        m_lastFolder = folder;
    return folder;
}

} // namespace kovra::invoice
