#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

namespace kovra::data {

class Record;
class Transaction;

// The default values that a table declares for its columns (its own DEFAULT clauses and those of
// its domains), as a new record receives them. Literals, NULL and the CURRENT_DATE family are
// understood; a column whose default is any other expression is left out.
class ColumnDefaults
{
public:
    ColumnDefaults() = default;
    static ColumnDefaults load(Transaction &transaction, const QString &table);

    // Puts the defaults into the record's columns of the same name; CURRENT_DATE and the like
    // take the moment of this call.
    void apply(Record &record) const;
    // The value of one DEFAULT clause ("DEFAULT 0", "default 'Adet'"); invalid when not understood.
    static QVariant evaluate(const QString &clause);

private:
    QHash<QString, QString> m_clauses;
};

} // namespace kovra::data
