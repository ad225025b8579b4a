#pragma once

#include "data/columnorder.h"
#include "data/decimal.h"
#include "data/filtercondition.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace kovra::data {
class Dataset;
}

namespace kovra::store {

// The rows a list window shows from one select, narrowed by the conditions of its grid's filter
// row and in the order the grid asks for, answered by the store wherever it can: the conditions
// become the select's WHERE (FilterSql: values as parameters, Turkish letter case kept) and the
// order its ORDER BY, so the dataset itself holds exactly the rows the grid shows, in the grid's
// order, and shows the first of them at once. A condition on a column without an SQL expression
// stays in the program as the dataset's row filter.
//
//     ListQuery query(store.issuedInvoices(), "select * from satis_faturasi_ust", "EVRAK_NO");
//     query.apply({{"UNVANI", condition}}, {"ID", Kind::Number});
//     const ListQuery::Totals totals = query.totals({"MATRAH", "GENEL_TOPLAM"});
//
// The select is given without WHERE and ORDER BY. The dataset's own select text is put back when
// the query is destroyed.
class ListQuery
{
public:
    struct Totals
    {
        int count = 0;
        QHash<QString, data::Decimal> sums;
    };

    // `key` is the expression that makes any order total (ties go by it); `datasetOrder` the
    // ORDER BY of the select when the grid asks for none (may be empty).
    ListQuery(data::Dataset &dataset, const QString &select, const QString &datasetOrder,
              const QString &key = QStringLiteral("ID"));
    ~ListQuery();
    ListQuery(const ListQuery &) = delete;
    ListQuery &operator=(const ListQuery &) = delete;

    // The SQL expression of a column whose name alone does not name it (a joined table's), or
    // an empty text for a column the store cannot compare or sort.
    void setExpression(const QString &column, const QString &expression);

    // Reads the dataset afresh with these conditions, all of which must hold, in this order
    // (none: the select's own). A pending edit is finished first (posted when it changed
    // something); the first row becomes current. An order on a column without an expression
    // leaves the select's own order.
    void apply(const QList<data::ColumnFilter> &filters, const data::ColumnOrder &order);
    // The statement the last apply() opened the dataset with.
    const QString &statement() const { return m_statement; }

    // The number of rows and the exact sums of these columns over every row the dataset holds
    // now: by the store in one statement, or, when a condition is left to the program, over the
    // dataset's rows (all of them are then read).
    Totals totals(const QStringList &columns);

private:
    QString expressionOf(const QString &column) const;

    data::Dataset &m_dataset;
    QString m_select;
    QString m_datasetOrder;
    QString m_key;
    QString m_originalSelect;
    QHash<QString, QString> m_expressions;
    QString m_statement;
    QString m_where;
    QHash<QString, QVariant> m_parameters;
    bool m_filteredInProgram = false;
};

} // namespace kovra::store
