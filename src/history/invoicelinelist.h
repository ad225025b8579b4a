#pragma once

#include "data/columnorder.h"
#include "data/filtercondition.h"
#include "store/listquery.h"

namespace kovra::data {
class Dataset;
}

namespace kovra::store {
class CompanyStore;
}

namespace kovra::history {

// The invoice line list without a window: every line of the company store with the texts of its
// invoice (`lineList`: the lines LEFT JOINed with their headers, so a line whose invoice is gone
// is listed with empty invoice columns; TARIH is the invoice's, ID the line's), read through the
// editing transaction. The store narrows and orders it (store::ListQuery), and only the rows a
// view asks for are read, so a million lines cost what their first screen does.
class InvoiceLineList
{
public:
    explicit InvoiceLineList(store::CompanyStore &store);

    data::Dataset &lines() const;
    // Reads the list afresh with these conditions in this order (none: as the store gives them).
    void read(const QList<data::ColumnFilter> &filters, const data::ColumnOrder &order);
    const QString &statement() const { return m_query.statement(); }

private:
    store::CompanyStore &m_store;
    store::ListQuery m_query;
};

} // namespace kovra::history
