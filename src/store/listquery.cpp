/*
 * Builds the dataset's select from a grid's filter conditions and sort order, and sums columns
 * over the rows that result. apply() turns the conditions into a WHERE with parameters through
 * FilterSql, saves the statement, the WHERE and the parameter values, and reopens the dataset.
 * totals() reuses those saved pieces in one aggregate statement, or, when apply() left conditions
 * to the dataset's row filter, adds up the rows the dataset holds. The destructor closes the
 * dataset and puts back its filter and select text, so apply() may run any number of times in
 * between.
 */
#include "store/listquery.h"

#include "data/databaseerror.h"
#include "data/dataset.h"
#include "data/fieldvalue.h"
#include "data/statement.h"
#include "store/filtersql.h"

namespace kovra::store {

namespace {

// Adds exact values of any scale: the sum keeps the largest scale met.
class DecimalSum
{
public:
    // A value that toDecimal cannot read gives no result and is skipped. Both sides are first
    // brought to the larger scale and then their units are added: 1.5 (15 at scale 1) plus 2.25
    // (225 at scale 2) gives 150 + 225 = 375 at scale 2, that is 3.75.
    void add(const QVariant &value)
    {
        const std::optional<data::Decimal> decimal = data::fieldvalue::toDecimal(value);
        if (!decimal)
            return;
        const int scale = std::max(m_sum.scale(), decimal->scale());
        const std::optional<data::Decimal> sum = m_sum.rescaled(scale);
        const std::optional<data::Decimal> part = decimal->rescaled(scale);
        // rescaled gives no result when a value cannot be held at the larger scale, and that case
        // is reported as a database error.
        if (!sum || !part)
            throw data::DatabaseError(QStringLiteral("Toplam çok büyük."));
        m_sum = data::Decimal(sum->units() + part->units(), scale);
    }
    data::Decimal value() const { return m_sum; }

private:
    data::Decimal m_sum;
};

} // namespace

// The dataset's select text is captured before any apply() replaces it, so the destructor can
// restore it.
ListQuery::ListQuery(data::Dataset &dataset, const QString &select, const QString &datasetOrder,
                     const QString &key)
    : m_dataset(dataset), m_select(select), m_datasetOrder(datasetOrder), m_key(key),
      m_originalSelect(dataset.selectSql())
{}

ListQuery::~ListQuery()
{
    try {
        m_dataset.close();
    } catch (const data::DatabaseError &) {
        // A destructor cannot report; the dataset is left as it is.
    }
    m_dataset.setFilter({});
    m_dataset.setSelectSql(m_originalSelect);
}

void ListQuery::setExpression(const QString &column, const QString &expression)
{
    // Column names are upper-cased both when stored and when looked up, so the case the caller
    // uses does not matter.
    m_expressions.insert(column.toUpper(), expression);
}

QString ListQuery::expressionOf(const QString &column) const
{
    // A column without an entry stands for itself. A column set to an empty expression yields
    // empty text.
    return m_expressions.value(column.toUpper(), column);
}

void ListQuery::apply(const QList<data::ColumnFilter> &filters, const data::ColumnOrder &order)
{
    if (m_dataset.isOpen())
        m_dataset.endEdit();
    const FilterSql::Translation translation = FilterSql::translate(
        filters, [this](const QString &column) { return expressionOf(column); });

    QString sql = m_select;
    if (!translation.where.isEmpty())
        sql += QStringLiteral("\nWHERE ") + translation.where;
    // An order whose column maps to an empty expression falls through to the else branch, so the
    // dataset's own order, if any, is used.
    const QString sortExpression = order.isEmpty() ? QString() : expressionOf(order.column);
    if (!sortExpression.isEmpty()) {
        sql += QStringLiteral("\nORDER BY ") + FilterSql::orderTerm(sortExpression, order);
        // The key named twice would keep the store from reading in the order of its index.
        if (sortExpression.compare(m_key, Qt::CaseInsensitive) != 0)
            sql += QStringLiteral(", ") + m_key;
    } else if (!m_datasetOrder.isEmpty())
        sql += QStringLiteral("\nORDER BY ") + m_datasetOrder;

    m_dataset.prepareSelect(sql);
    // The parameters are cleared and refilled so that totals() binds exactly the parameters of
    // this statement.
    m_parameters.clear();
    for (const FilterSql::Parameter &parameter : translation.parameters) {
        m_dataset.setParameter(parameter.name, parameter.value);
        m_parameters.insert(parameter.name, parameter.value);
    }
    // Conditions that FilterSql could not put into SQL go to the dataset's row filter. The flag
    // tells totals() that a count from the store would include rows the grid hides.
    m_dataset.setFilter(data::ColumnFilter::allOf(translation.unanswered));
    m_filteredInProgram = !translation.unanswered.isEmpty();
    m_statement = sql;
    m_where = translation.where;
    m_dataset.open();
}

ListQuery::Totals ListQuery::totals(const QStringList &columns)
{
    Totals totals;
    if (m_filteredInProgram) {
        std::vector<DecimalSum> sums(columns.size());
        QList<int> positions;
        for (const QString &column : columns)
            positions.append(int(m_dataset.columnNames().indexOf(column.toUpper())));
        totals.count = m_dataset.recordCount();
        for (int row = 0; row < totals.count; ++row) {
            for (qsizetype i = 0; i < columns.size(); ++i) {
                if (positions[i] >= 0)
                    sums[i].add(m_dataset.valueAt(row, positions[i]));
            }
        }
        for (qsizetype i = 0; i < columns.size(); ++i)
            totals.sums.insert(columns[i], sums[i].value());
        return totals;
    }

    // Otherwise the same select and WHERE run wrapped as a derived table, for example SELECT
    // COUNT(*), SUM(MATRAH) FROM (select ... WHERE ...), with the saved parameters bound again.
    QStringList terms{QStringLiteral("COUNT(*)")};
    for (const QString &column : columns)
        terms.append(QStringLiteral("SUM(%1)").arg(column));
    QString rows = m_select;
    if (!m_where.isEmpty())
        rows += QStringLiteral("\nWHERE ") + m_where;
    data::Statement statement(
        m_dataset.transaction(),
        QStringLiteral("SELECT %1\nFROM (%2)").arg(terms.join(QStringLiteral(", ")), rows));
    for (auto it = m_parameters.cbegin(); it != m_parameters.cend(); ++it)
        statement.setParameter(it.key(), it.value());
    // When no row comes back, the count stays at 0 and the sums stay empty.
    if (!statement.executeForRow())
        return totals;
    totals.count = data::fieldvalue::toInt(statement.value(0));
    for (qsizetype i = 0; i < columns.size(); ++i)
        totals.sums.insert(
            columns[i],
            data::fieldvalue::toDecimal(statement.value(int(i) + 1)).value_or(data::Decimal()));
    return totals;
}

} // namespace kovra::store
