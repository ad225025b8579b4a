#pragma once

#include "data/connection.h"
#include "data/transaction.h"
#include "support/qstringprinter.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <memory>

namespace kovra::testsupport {

using Row = QMap<QString, QVariant>;

// The invoice header table, the one most store tests write.
inline const QString headerTable = QStringLiteral("SATIS_FATURASI_UST");

// Reads and writes whole rows the way the program's datasets do: every column by a parameter
// of the same name, the update setting every column (ID = :ID too) for "ID = :OLD_ID", and a
// re-read after each write. Values the store computed travel back with the next write
// unchanged, exactly as an edited record carries them.
class StoreRows
{
public:
    explicit StoreRows(data::Connection &connection);

    data::Transaction &transaction() { return *m_transaction; }

    Row read(const QString &table, int id);
    // Inserts `row` (which must hold ID) and returns it as re-read.
    Row insert(const QString &table, const Row &row);
    // Updates the row with `row`'s values and returns it as re-read.
    Row post(const QString &table, const Row &row);
    void remove(const QString &table, int id);
    // Draws the next key of the table's generator, as a dataset does when a record is begun.
    int nextKey(const QString &table);
    QList<Row> lines(int invoiceId);

private:
    data::Connection &m_connection;
    std::unique_ptr<data::Transaction> m_transaction;
};

QString text(const Row &row, const QString &column);

} // namespace kovra::testsupport
