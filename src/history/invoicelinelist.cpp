/*
 * Wraps a store::ListQuery over the store's line dataset and statement, ordered on the line's key
 * by default. Each column name the grid uses is mapped to a table-qualified expression, so
 * conditions and orders name one table's column.
 */
#include "history/invoicelinelist.h"

#include "store/companystatements.h"
#include "store/companystore.h"

namespace kovra::history {

InvoiceLineList::InvoiceLineList(store::CompanyStore &store)
    : m_store(store), m_query(store.lineList(), store::CompanyStatements::lineList(), QString(),
                              QStringLiteral("satis_faturasi_alt.ID"))
{
    for (const QString &column : store::CompanyStatements::lineColumns())
        m_query.setExpression(column, QStringLiteral("satis_faturasi_alt.") + column);
    for (const char *column :
         {"UNVANI", "ADRES_1", "ADRES_2", "VERGI_DAIRESI", "VERGI_NO", "EVRAK_NO", "TARIH", "SERI"})
        m_query.setExpression(QString::fromLatin1(column),
                              QStringLiteral("satis_faturasi_ust.") + QString::fromLatin1(column));
}

data::Dataset &InvoiceLineList::lines() const
{
    return m_store.lineList();
}

void InvoiceLineList::read(const QList<data::ColumnFilter> &filters, const data::ColumnOrder &order)
{
    m_query.apply(filters, order);
}

} // namespace kovra::history
