#pragma once

#include "data/columnorder.h"
#include "data/filtercondition.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace kovra::store {

// The conditions of a grid's filter row and its sorting as SQL for the company store. Every value
// typed goes to the store as a parameter, never into the statement's text.
//
// Text is compared by Turkish letter case rules exactly as the program compares it in memory
// (data::TurkishCase): the column's text is folded in the statement (I to ı, İ to i, then LOWER)
// and the folded typed part is looked for in it with POSITION. The store's own CONTAINING and
// LIKE cannot do this: they fold "i" and "ı" alike and miss "İ" even under the Turkish collation.
// Text sorts by the engine's built-in Unicode collation, case aside: Ç after C, Ş after S as
// Turkish readers expect, and nothing in the store is tied to one ICU version.
class FilterSql
{
public:
    struct Parameter
    {
        QString name;
        QVariant value;
    };
    struct Translation
    {
        // The conditions joined with AND; empty when there is none.
        QString where;
        QList<Parameter> parameters;
        // Conditions on columns the store cannot compare (no expression): left to the program.
        QList<data::ColumnFilter> unanswered;
    };

    // expressionOf gives the SQL expression of a column ("UNVANI",
    // "satis_faturasi_ust.unvani"), or an empty text for a column the store cannot compare.
    // Parameters are named FILTER_1, FILTER_2 and so on.
    static Translation translate(const QList<data::ColumnFilter> &filters,
                                 const std::function<QString(const QString &)> &expressionOf);
    // One term of an ORDER BY: the expression, UNICODE_CI for text, DESC when descending.
    static QString orderTerm(const QString &expression, const data::ColumnOrder &order);
};

} // namespace kovra::store
