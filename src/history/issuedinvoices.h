#pragma once

#include "data/columnorder.h"
#include "data/filtercondition.h"
#include "store/listquery.h"

#include <QDateTime>
#include <QStringList>

namespace kovra::data {
class Dataset;
}

namespace kovra::store {
class CompanyStore;
}

namespace kovra::history {

// The issued invoices without a window: the list (`issuedInvoices`, with the lines of its
// current invoice in `issuedInvoiceLines`) read through the editing transaction, so invoices
// begun or changed since the last commit are listed as they stand; taking the chosen invoice into
// the editor; copying it into a new one. The list is narrowed and ordered by the store
// (store::ListQuery): it holds exactly the invoices the grid shows, in the grid's order, and
// shows the first of them at once however many there are. No operation catches a database
// error: it stops where it was raised, and the editor's "Vazgeç" takes back what was posted.
class IssuedInvoices
{
public:
    explicit IssuedInvoices(store::CompanyStore &store);

    data::Dataset &invoices() const;
    data::Dataset &lines() const;
    // The columns summed under the list: MATRAH, KDV_TOPLAM, TEVKIFAT, GENEL_TOPLAM.
    static const QStringList &summedColumns();

    // Reads the list afresh with these conditions in this order (none: by EVRAK_NO), then the
    // lines of its first invoice.
    void read(const QList<data::ColumnFilter> &filters, const data::ColumnOrder &order);
    // The number of invoices listed and the exact sums of the summed columns over all of them.
    store::ListQuery::Totals totals();

    // "&Kapat": the editor moves to the chosen invoice (a pending edit of the one it leaves is
    // posted first; it stays where it was when the invoice is not there), then both lists close.
    void showChosen();
    // The copy button, in this order: nothing with no invoice chosen; the editor moves to the
    // chosen invoice; a new header (its key from the generator) with every column of the chosen
    // one but the key, `ETTN` and `EBELGE_NO` (a copy is a new document) is posted and edited;
    // the withholding ratio of the settings with the settings' code, the texts of
    // the chosen invoice, the date and time of `now` are written and posted, and the header is
    // left in editing; each line of the chosen invoice, in key order, is copied with a new key
    // into the new invoice and posted; the new header is read again (with the totals the store
    // computed from the copied lines) and left in editing; the lists close, the editor's lines
    // are read again and its VAT totals opened afresh. Nothing is committed. True when a copy was
    // made.
    bool copyChosen(const QDateTime &now);
    // The keys of every invoice listed, in the list's order; reads the rest of the list.
    QList<int> listedIds();
    // Closes the lines, then the list.
    void closeLists();

private:
    store::CompanyStore &m_store;
    store::ListQuery m_query;
};

} // namespace kovra::history
