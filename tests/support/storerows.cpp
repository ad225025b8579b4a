/*
 * Reads and writes rows as column-name maps through the one transaction made in the constructor;
 * nothing here commits, so the caller ends it through transaction(). insert and post build their
 * SQL from the row's keys and return the row re-read by ID. read, lines and currentRow turn result
 * rows into maps keyed by upper-case column names.
 */
#include "storerows.h"

#include "data/fieldvalue.h"
#include "data/statement.h"

#include <QStringList>

namespace kovra::testsupport {

namespace {

Row currentRow(const data::Statement &statement)
{
    Row row;
    // Names are upper-cased so keys match the upper-case names the helpers use; a column reported
    // as fatura_id becomes FATURA_ID.
    for (int column = 0; column < statement.columnCount(); ++column)
        row.insert(statement.columnName(column).toUpper(), statement.value(column));
    return row;
}

} // namespace

StoreRows::StoreRows(data::Connection &connection)
    : m_connection(connection), m_transaction(std::make_unique<data::Transaction>(connection))
{}

Row StoreRows::read(const QString &table, int id)
{
    data::Statement select(*m_transaction,
                           QStringLiteral("select * from %1 where ID = :OLD_ID").arg(table));
    select.setParameter(QStringLiteral("OLD_ID"), id);
    select.execute();
    // No row with that ID gives an empty Row.
    if (!select.next())
        return {};
    Row row = currentRow(select);
    select.closeCursor();
    return row;
}

Row StoreRows::insert(const QString &table, const Row &row)
{
    // QMap keys come sorted, and the same list builds the column list, the parameter list and the
    // bindings, so the three stay in step.
    const QStringList columns = row.keys();
    QStringList parameters;
    for (const QString &column : columns)
        parameters.append(u':' + column);
    data::Statement statement(*m_transaction,
                              QStringLiteral("insert into %1 (%2) values (%3)")
                                  .arg(table, columns.join(u','), parameters.join(u',')));
    for (const QString &column : columns)
        statement.setParameter(column, row.value(column));
    statement.execute();
    // Re-read by the row's ID, which must be present; without it toInt gives 0 and the read looks
    // up ID 0.
    return read(table, row.value(QStringLiteral("ID")).toInt());
}

Row StoreRows::post(const QString &table, const Row &row)
{
    QStringList assignments;
    for (const QString &column : row.keys())
        assignments.append(QStringLiteral("%1 = :%1").arg(column));
    data::Statement statement(
        *m_transaction,
        QStringLiteral("update %1 set %2 where ID = :OLD_ID").arg(table, assignments.join(u',')));
    for (const QString &column : row.keys())
        statement.setParameter(column, row.value(column));
    // The WHERE uses OLD_ID, bound to the row's own ID, so the ID = :ID in the SET leaves the key
    // as it was.
    statement.setParameter(QStringLiteral("OLD_ID"), row.value(QStringLiteral("ID")));
    statement.execute();
    return read(table, row.value(QStringLiteral("ID")).toInt());
}

void StoreRows::remove(const QString &table, int id)
{
    data::Statement statement(*m_transaction,
                              QStringLiteral("delete from %1 where ID = :OLD_ID").arg(table));
    statement.setParameter(QStringLiteral("OLD_ID"), id);
    statement.execute();
}

int StoreRows::nextKey(const QString &table)
{
    // One generator per table, so SATIS_FATURASI_UST draws from GEN_SATIS_FATURASI_UST_ID.
    data::Statement statement(
        *m_transaction,
        QStringLiteral("select next value for GEN_%1_ID from rdb$database").arg(table));
    statement.execute();
    statement.next();
    const int key = data::fieldvalue::toInt(statement.value(0));
    statement.closeCursor();
    return key;
}

QList<Row> StoreRows::lines(int invoiceId)
{
    data::Statement select(*m_transaction, QStringLiteral("select * from SATIS_FATURASI_ALT\n"
                                                          "where fatura_id=:id\n"
                                                          "ORDER BY ID"));
    select.setParameter(QStringLiteral("id"), invoiceId);
    select.execute();
    QList<Row> rows;
    while (select.next())
        rows.append(currentRow(select));
    return rows;
}

QString text(const Row &row, const QString &column)
{
    return data::fieldvalue::toText(row.value(column));
}

} // namespace kovra::testsupport
