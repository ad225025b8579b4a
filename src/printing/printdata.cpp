/*
 * Ties the loaded layout to the company's live datasets and runs it through the report engine. The
 * constructor gives three report datasets default bindings, and setCompany() points Fr_Firma at
 * the system store's company row, which also supplies the seller for eDocumentQrCode().
 * showReport() hands the viewer a callback into prepareReport(), which builds a fresh engine over
 * a copy of the layout on each run. During a run the engine calls variableValue() back, which
 * reads the current invoice header row and caches one QR text per invoice ID.
 */
#include "printing/printdata.h"

#include "printing/datasetpositions.h"
#include "printing/invoicevariables.h"
#include "printing/layouterror.h"

#include "edocument/qrcontent.h"
#include "edocument/storedinvoice.h"
#include "report/layoutreader.h"
#include "report/reportengine.h"
#include "store/companystore.h"
#include "store/systemstore.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

namespace kovra::printing {

// Defaults only: m_header, both list datasets and Fr_Firma stay unbound until bound elsewhere, and
// an unbound one reads as empty.
PrintData::PrintData(store::CompanyStore &companyStore, QObject *parent)
    : QObject(parent), m_companyStore(companyStore)
{
    m_lines.bind(&companyStore.invoiceHeaders());
    m_settings.bind(&companyStore.lines());
    m_vatTotals.bind(&companyStore.lines());
}

// The company is selected in the system store before binding; m_systemStore is kept for
// eDocumentQrCode() even if the refresh below throws.
void PrintData::setCompany(store::SystemStore &systemStore, int companyId)
{
    systemStore.setCompany(companyId);
    m_systemStore = &systemStore;
    m_company.bind(&systemStore.company());
    refreshCompany();
}

void PrintData::refreshCompany()
{
    // Nothing to do before setCompany(); a closed dataset is opened, an open one re-read in full.
    data::Dataset *company = m_company.boundDataset();
    if (!company)
        return;
    if (company->isOpen())
        company->fullRefresh();
    else
        company->open();
}

void PrintData::loadFromFile(const QString &path)
{
    // Reset first, so a missing file and a throw below both leave no earlier layout behind.
    m_layout.reset();
    // Only a regular file is read; a folder or a missing path leaves the report empty.
    if (!QFileInfo(path).isFile())
        return;
    report::LayoutReader reader;
    m_layout = reader.readFile(path);
    if (!m_layout)
        throw LayoutError(
            QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), reader.errorMessage()));
}

void PrintData::showReport()
{
    if (!m_viewer)
        return;
    // The viewer prepares the pages itself through this callback; the default PageSetup is passed
    // when no layout is loaded.
    m_viewer->showReport([this](const report::PageSetup &page,
                                const report::PageSink &sink) { return prepareReport(page, sink); },
                         m_layout ? m_layout->page : report::PageSetup());
}

report::PreparedReport PrintData::prepareReport(const std::optional<report::PageSetup> &page,
                                                const report::PageSink &sink)
{
    if (!m_layout)
        return {};
    // Works on a copy, so a page override from the viewer never changes the loaded layout.
    report::ReportLayout layout = *m_layout;
    if (page)
        layout.page = *page;
    report::ReportEngine engine(std::move(layout));
    DatasetPositions positions;
    for (ReportDataset *source : {&m_header, &m_lines, &m_settings, &m_vatTotals, &m_listHeaders,
                                  &m_listLines, &m_company}) {
        engine.addDataSource(source);
        // Each dataset's position is taken before the engine can move it.
        positions.remember(source->boundDataset());
    }
    engine.setValueHandler(
        [this](const QString &name, QVariant &value) { variableValue(name, value); });
    if (sink)
        engine.setPageHandler([&sink](const report::PreparedPage &ready, int) { sink(ready); });
    // A QR text cached in an earlier run is dropped because the invoice may have changed since;
    // the guard clears it again and restores the rows even when prepare() throws.
    m_qrCode.reset();
    const auto cleanUp = qScopeGuard([&] {
        m_qrCode.reset();
        positions.restore();
    });
    return engine.prepare();
}

void PrintData::variableValue(const QString &name, QVariant &value) const
{
    if (name.compare(QLatin1String("EBelge_Karekod"), Qt::CaseInsensitive) == 0) {
        const data::Record header = m_companyStore.invoiceHeaders().record();
        const QVariant invoice =
            header.hasField(QStringLiteral("ID")) ? header.value(QStringLiteral("ID")) : QVariant();
        // Keyed by the header's ID, which is invalid without an ID column: a list run recomputes
        // for each new invoice and reuses the result while the ID stays the same.
        if (!m_qrCode || m_qrCode->first != invoice)
            m_qrCode.emplace(invoice, eDocumentQrCode());
        value = m_qrCode->second;
        return;
    }
    if (const auto text = InvoiceVariables::value(
            name, [this](const QString &column) { return headerAmount(column); }))
        value = *text;
}

QString PrintData::eDocumentQrCode() const
{
    const data::Record header = m_companyStore.invoiceHeaders().record();
    const auto text = [&header](const char *column) {
        const QString name = QString::fromLatin1(column);
        return header.hasField(name) ? header.asText(name).trimmed() : QString();
    };
    // Missing columns read as empty text, so such an invoice returns before any query.
    if (text("ETTN").isEmpty() || text("EBELGE_NO").isEmpty())
        return {};
    const data::Dataset *company = m_company.boundDataset();
    // Empty when Fr_Firma is unbound, closed or lacks FIRMA_KODU, which also ends the lookup.
    const QString companyCode =
        company && company->isOpen() && company->record().hasField(QStringLiteral("FIRMA_KODU"))
            ? company->record().asText(QStringLiteral("FIRMA_KODU")).trimmed()
            : QString();
    if (!m_systemStore || companyCode.isEmpty())
        return {};
    const edocument::Party seller = edocument::StoredInvoice::seller(
        m_systemStore->transaction(), QStringLiteral("FIRMA_KODU"), companyCode);
    edocument::StoredInvoice stored(m_companyStore.editingTransaction(), seller);
    return edocument::QrContent::text(stored.read(header.value(QStringLiteral("ID")).toInt()));
}

double PrintData::headerAmount(const QString &column) const
{
    const data::Dataset &header = m_companyStore.invoiceHeaders();
    const data::Record record = header.record();
    // A header without that column counts as 0.
    return record.hasField(column) ? record.asDouble(column) : 0.0;
}

} // namespace kovra::printing
