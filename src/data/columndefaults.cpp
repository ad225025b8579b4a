/*
 * Reads the DEFAULT clauses of one table's columns from the Firebird system tables and turns them
 * into values for a new record. load() fills the map of column name to clause once. apply()
 * evaluates every clause again on each call, so CURRENT_DATE and the like follow the clock. It
 * writes only the values that evaluate() understood, and only into fields the record has.
 */
#include "data/columndefaults.h"

#include "data/decimal.h"
#include "data/record.h"
#include "data/statement.h"

#include <QDateTime>
#include <QRegularExpression>

namespace kovra::data {

ColumnDefaults ColumnDefaults::load(Transaction &transaction, const QString &table)
{
    // The column's own default wins over its domain's through coalesce, and columns with neither
    // are left out. The map therefore holds only clauses worth evaluating, and trim() removes the
    // padding of the fixed-width field names.
    Statement statement(transaction,
                        "select trim(rf.rdb$field_name), "
                        "coalesce(rf.rdb$default_source, f.rdb$default_source) "
                        "from rdb$relation_fields rf "
                        "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                        "where rf.rdb$relation_name = :TABLE_NAME "
                        "and coalesce(rf.rdb$default_source, f.rdb$default_source) is not null");
    statement.setTraced(false);
    statement.setParameter("TABLE_NAME", table);
    statement.execute();
    ColumnDefaults defaults;
    while (statement.next())
        defaults.m_clauses.insert(statement.value(0).toString(), statement.value(1).toString());
    return defaults;
}

void ColumnDefaults::apply(Record &record) const
{
    for (auto clause = m_clauses.cbegin(); clause != m_clauses.cend(); ++clause) {
        // Clauses of columns the record lacks are skipped. An invalid result (an expression not
        // understood) leaves the field as it was.
        if (!record.hasField(clause.key()))
            continue;
        const QVariant value = evaluate(clause.value());
        if (value.isValid())
            record.setValue(clause.key(), value);
    }
}

QVariant ColumnDefaults::evaluate(const QString &clause)
{
    static const QRegularExpression keyword(QStringLiteral("^\\s*default\\s+"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString expression = clause;
    expression.remove(keyword);
    expression = expression.trimmed();
    const QString upper = expression.toUpper();

    // A quoted literal loses its outer quotes and each doubled quote becomes one, so 'a''b' gives
    // a'b.
    if (expression.size() >= 2 && expression.startsWith('\'') && expression.endsWith('\''))
        return expression.mid(1, expression.size() - 2)
            .replace(QStringLiteral("''"), QStringLiteral("'"));
    // A null QVariant typed as QString is still valid, so apply() writes NULL over the field
    // instead of skipping it.
    if (upper == QLatin1String("NULL"))
        return QVariant(QMetaType::fromType<QString>());
    if (upper == QLatin1String("CURRENT_DATE"))
        return QDate::currentDate();
    if (upper == QLatin1String("CURRENT_TIME") || upper == QLatin1String("LOCALTIME"))
        return QTime::currentTime();
    if (upper == QLatin1String("CURRENT_TIMESTAMP") || upper == QLatin1String("LOCALTIMESTAMP"))
        return QDateTime::currentDateTime();
    // Text with a comma is never taken as a number. Scale 0 gives a qint64 from units(), so
    // "DEFAULT 0" yields 0; any other scale keeps the Decimal.
    if (const auto number = Decimal::fromText(expression); number && !expression.contains(',')) {
        if (number->scale() == 0)
            return QVariant::fromValue(qint64(number->units()));
        return QVariant::fromValue(*number);
    }
    return {};
}

} // namespace kovra::data
