/*
 * Turns a grid's column filters into one WHERE text plus named parameters, and builds ORDER BY
 * terms. translate asks expressionOf for each filtered column, and a shared Builder numbers the
 * parameters in the order they are used. Columns without an expression are handed back for
 * filtering in memory.
 */
#include "store/filtersql.h"

#include "data/turkishcase.h"

#include <QStringList>

namespace kovra::store {

namespace {

using Kind = data::FilterCondition::Kind;

// An always-false condition: a filter that can match nothing still empties the result instead of
// being dropped from the AND.
const QString kNothing = QStringLiteral("1 = 0");
// The longest text a VARCHAR of the store holds: a longer typed part is in no column.
constexpr int kLongestText = 8191;

QString folded(const QString &expression)
{
    // For a column holding 'İZMİR' this yields LOWER of 'iZMiR', that is 'izmir', matching the
    // typed part folded the same way in memory.
    return QStringLiteral("LOWER(REPLACE(REPLACE(%1, 'I', 'ı'), 'İ', 'i'))").arg(expression);
}

QString castOf(Kind kind)
{
    switch (kind) {
    case Kind::Number:
        return QStringLiteral("DOUBLE PRECISION");
    case Kind::Date:
        return QStringLiteral("DATE");
    case Kind::Time:
        return QStringLiteral("TIME");
    default:
        // Text, and any kind not listed, is cast to the widest VARCHAR the store holds.
        return QStringLiteral("VARCHAR(%1)").arg(kLongestText);
    }
}

class Builder
{
public:
    QString parameter(const QVariant &value, const QString &cast = QString())
    {
        // Numbered by how many parameters came before, so the first is FILTER_1; with a cast it
        // reads, for example, CAST(:FILTER_2 AS DATE).
        const QString name = QStringLiteral("FILTER_%1").arg(m_parameters.size() + 1);
        m_parameters.append({name, value});
        return cast.isEmpty() ? QLatin1Char(':') + name
                              : QStringLiteral("CAST(:%1 AS %2)").arg(name, cast);
    }

    QString condition(const QString &expression, const data::FilterCondition &condition)
    {
        if (!condition.isValid())
            return kNothing;
        switch (condition.kind()) {
        case Kind::Text: {
            const QString part = data::TurkishCase::fold(condition.text());
            // A typed part longer than any column can hold cannot be contained in one, so the
            // condition matches nothing.
            if (part.size() > kLongestText)
                return kNothing;
            return QStringLiteral("POSITION(%1 IN %2) > 0")
                .arg(parameter(part, castOf(Kind::Text)), folded(expression));
        }
        case Kind::Choice: {
            QStringList values;
            for (const QVariant &value : condition.matchingChoices())
                values.append(parameter(value));
            // When no choice matches, IN () would be invalid SQL, so the always-false condition is
            // used instead.
            if (values.isEmpty())
                return kNothing;
            return QStringLiteral("%1 IN (%2)").arg(expression, values.join(QStringLiteral(", ")));
        }
        default:
            break;
        }
        const QString cast = castOf(condition.kind());
        // An unequal value decides the condition alone; any bounds are then not looked at.
        if (condition.unequal())
            return QStringLiteral("%1 <> %2")
                .arg(expression, parameter(*condition.unequal(), cast));
        // A range with both bounds becomes, for example, "TARIH >= :FILTER_1 AND TARIH <
        // :FILTER_2", inclusive or not per bound.
        QStringList bounds;
        if (const auto &lower = condition.lower())
            bounds.append(QStringLiteral("%1 %2 %3")
                              .arg(expression,
                                   lower->inclusive ? QStringLiteral(">=") : QStringLiteral(">"),
                                   parameter(lower->value, cast)));
        if (const auto &upper = condition.upper())
            bounds.append(QStringLiteral("%1 %2 %3")
                              .arg(expression,
                                   upper->inclusive ? QStringLiteral("<=") : QStringLiteral("<"),
                                   parameter(upper->value, cast)));
        return bounds.join(QStringLiteral(" AND "));
    }

    QList<FilterSql::Parameter> m_parameters;
};

} // namespace

FilterSql::Translation
FilterSql::translate(const QList<data::ColumnFilter> &filters,
                     const std::function<QString(const QString &)> &expressionOf)
{
    Translation translation;
    Builder builder;
    QStringList conditions;
    for (const data::ColumnFilter &filter : filters) {
        // Filters with an empty condition add neither SQL nor a parameter.
        if (filter.condition.isEmpty())
            continue;
        const QString expression = expressionOf(filter.column);
        if (expression.isEmpty()) {
            translation.unanswered.append(filter);
            continue;
        }
        // Each condition is put in brackets so that its own AND stays grouped when the conditions
        // are joined.
        conditions.append(QLatin1Char('(') + builder.condition(expression, filter.condition) +
                          QLatin1Char(')'));
    }
    translation.where = conditions.join(QStringLiteral(" AND "));
    translation.parameters = builder.m_parameters;
    return translation;
}

QString FilterSql::orderTerm(const QString &expression, const data::ColumnOrder &order)
{
    QString term = expression;
    // Only text columns get a collation; numbers and dates sort by their own order.
    if (order.kind == Kind::Text)
        term += QStringLiteral(" COLLATE UNICODE_CI");
    if (order.descending)
        term += QStringLiteral(" DESC");
    return term;
}

} // namespace kovra::store
