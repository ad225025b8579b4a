/*
 * Holds the issued-invoice list's query and the store operations behind the issued-invoices
 * window. read refills the store's issuedInvoices dataset through store::ListQuery, then opens the
 * lines of its current invoice. totals asks the same query for the sums. showChosen and copyChosen
 * act on the editor's header dataset and then close both lists. The only state is the store
 * reference and the query; every dataset belongs to the store.
 */
#include "history/issuedinvoices.h"

#include "data/dataset.h"
#include "store/companystore.h"

namespace kovra::history {

namespace {

const QString kId = QStringLiteral("ID");
const QString kSelect = QStringLiteral("select * from satis_faturasi_ust");
// The list's order when the grid gives none.
const QString kListOrder = QStringLiteral("EVRAK_NO");

} // namespace

IssuedInvoices::IssuedInvoices(store::CompanyStore &store)
    : m_store(store), m_query(store.issuedInvoices(), kSelect, kListOrder)
{}

data::Dataset &IssuedInvoices::invoices() const
{
    return m_store.issuedInvoices();
}

data::Dataset &IssuedInvoices::lines() const
{
    return m_store.issuedInvoiceLines();
}

const QStringList &IssuedInvoices::summedColumns()
{
    // Built once. Its order is the order of the sum summaries under the grid.
    static const QStringList columns = {QStringLiteral("MATRAH"), QStringLiteral("KDV_TOPLAM"),
                                        QStringLiteral("TEVKIFAT"), QStringLiteral("GENEL_TOPLAM")};
    return columns;
}

void IssuedInvoices::read(const QList<data::ColumnFilter> &filters, const data::ColumnOrder &order)
{
    m_query.apply(filters, order);
    // The lines are opened after the list, so they belong to the list's current row, which is the
    // first invoice.
    lines().open();
}

store::ListQuery::Totals IssuedInvoices::totals()
{
    return m_query.totals(summedColumns());
}

void IssuedInvoices::showChosen()
{
    // The editor moves only when a row is chosen; the lists close either way.
    if (invoices().isOpen() && !invoices().isEmpty())
        m_store.invoiceHeaders().locate(kId, invoices().asInt(kId));
    closeLists();
}

bool IssuedInvoices::copyChosen(const QDateTime &now)
{
    // With no row chosen nothing changes and no copy is made.
    if (!invoices().isOpen() || invoices().isEmpty())
        return false;
    // The chosen row is taken before the editor's header is touched.
    const data::Record chosen = invoices().record();
    data::Dataset &header = m_store.invoiceHeaders();
    header.locate(kId, chosen.value(kId));

    header.cloneRecord(chosen);
    // A copy is a new document: it gets an identity of its own when it is written.
    header.setValue(QStringLiteral("ETTN"), QVariant());
    header.setValue(QStringLiteral("EBELGE_NO"), QVariant());
    // The new header is posted once with the cloned values, then taken back into editing for the
    // values below.
    header.post();
    header.edit();
    // The withholding ratio comes from the settings, and with it the code that goes with it.
    header.setValue(QStringLiteral("TEVKIFAT_PAY"),
                    m_store.settingAsInt(QStringLiteral("TEVKIFAT_PAY")));
    header.setValue(QStringLiteral("TEVKIFAT_PAYDA"),
                    m_store.settingAsInt(QStringLiteral("TEVKIFAT_PAYDA")));
    header.setValue(QStringLiteral("TEVKIFAT_KODU"),
                    m_store.settingAsText(QStringLiteral("TEVKIFAT_KODU")));
    for (const char *column : {"ACIKLAMA", "UNVANI", "ADRES_1", "ADRES_2", "VERGI_DAIRESI",
                               "VERGI_NO", "OZEL_ALAN_1", "OZEL_ALAN_2"}) {
        const QString name = QString::fromLatin1(column);
        header.setValue(name, chosen.asText(name));
    }
    header.setValue(QStringLiteral("TARIH"), now.date());
    header.setValue(QStringLiteral("SAAT"), now.time());
    // After the second post the header's key is read. Every copied line is tied to it through
    // FATURA_ID.
    header.post();
    header.edit();
    const int copy = header.asInt(kId);

    data::Dataset &copies = m_store.lineCopies();
    copies.open();
    // Walks the lines of the chosen invoice. For example, an invoice with 3 lines gives 3 posted
    // copies, each with FATURA_ID set to the new key.
    for (lines().first(); !lines().eof(); lines().next()) {
        copies.cloneRecord(lines().record());
        copies.setValue(QStringLiteral("FATURA_ID"), copy);
        copies.post();
    }
    copies.close();
    // The store summed the copied lines into the new header: it is read again to show them.
    header.refreshRecord();
    header.edit();

    closeLists();
    // The lists close, then the editor's lines are read in full and its VAT totals are closed and
    // reopened, so both show the new invoice.
    m_store.lines().fullRefresh();
    data::Dataset &vatTotals = m_store.vatTotals();
    vatTotals.close();
    vatTotals.open();
    return true;
}

QList<int> IssuedInvoices::listedIds()
{
    QList<int> ids;
    if (!invoices().isOpen())
        return ids;
    // Called so the whole list is fetched; fetchedRowCount below then counts every listed invoice.
    invoices().recordCount();
    const int key = int(invoices().columnNames().indexOf(kId));
    const int rows = invoices().fetchedRowCount();
    ids.reserve(rows);
    for (int row = 0; row < rows; ++row)
        ids.append(invoices().valueAt(row, key).toInt());
    return ids;
}

void IssuedInvoices::closeLists()
{
    // The lines close first, then the list they follow.
    lines().close();
    invoices().close();
}

} // namespace kovra::history
