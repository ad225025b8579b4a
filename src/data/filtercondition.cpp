/*
 * Parses text typed into a grid filter cell into a condition and tests values against it. For
 * number, date and time kinds the constructor splits the text into optional lower and upper bounds
 * or an unequal value. accepts then maps the tested value and those bounds to one double key and
 * compares them. Text and choice kinds skip parsing and match by containment under Turkish case
 * rules. allOf joins the non-empty conditions of several columns into one row predicate.
 */
#include "data/filtercondition.h"

#include "data/decimal.h"
#include "data/record.h"
#include "data/turkishcase.h"
#include "format/numberpattern.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <memory>

namespace kovra::data {

FilterCondition::FilterCondition(const QString &typed, Kind kind, const QLocale &locale,
                                 QList<Choice> choices)
    : m_text(typed.trimmed()), m_kind(kind), m_choices(std::move(choices)), m_locale(locale)
{
    // Text and choice conditions need no parsing, so any typed text is valid for them.
    if (m_kind == Kind::Text || m_kind == Kind::Choice)
        m_valid = true;
    else
        m_valid = parseComparison(m_text);
}

bool FilterCondition::accepts(const QVariant &value) const
{
    if (isEmpty())
        return true;
    if (!m_valid)
        return false;
    if (m_kind == Kind::Text)
        return !value.isNull() && TurkishCase::contains(value.toString(), m_text);
    if (m_kind == Kind::Choice) {
        for (const Choice &choice : m_choices) {
            // Only the first choice with an equal value decides; a value that no choice holds is
            // rejected.
            if (choice.value == value)
                return TurkishCase::contains(choice.text, m_text);
        }
        return false;
    }

    const std::optional<double> key = keyOf(value);
    if (!key)
        return false;
    // The bound and unequal values were produced by valueOf, so their keys always exist; only the
    // tested value can lack one.
    if (m_unequal)
        return *key != *keyOf(*m_unequal);
    if (m_lower) {
        const double bound = *keyOf(m_lower->value);
        // An inclusive lower bound rejects only keys below it; an exclusive one also rejects the
        // bound itself.
        if (m_lower->inclusive ? *key < bound : *key <= bound)
            return false;
    }
    if (m_upper) {
        const double bound = *keyOf(m_upper->value);
        if (m_upper->inclusive ? *key > bound : *key >= bound)
            return false;
    }
    return true;
}

QList<QVariant> FilterCondition::matchingChoices() const
{
    QList<QVariant> values;
    for (const Choice &choice : m_choices) {
        if (TurkishCase::contains(choice.text, m_text))
            values.append(choice.value);
    }
    return values;
}

bool FilterCondition::parseComparison(const QString &typed)
{
    // A range comes before any operator: "1..5" gives inclusive bounds 1 and 5, and both ends must
    // parse.
    const qsizetype range = typed.indexOf(QStringLiteral(".."));
    if (range >= 0) {
        const std::optional<QVariant> from = valueOf(typed.left(range).trimmed());
        const std::optional<QVariant> to = valueOf(typed.mid(range + 2).trimmed());
        if (!from || !to)
            return false;
        m_lower = Bound{*from, true};
        m_upper = Bound{*to, true};
        return true;
    }

    // Two-character operators are tried first so that ">=5" is not read as ">" followed by "=5".
    static const QStringList operators = {QStringLiteral("<>"), QStringLiteral(">="),
                                          QStringLiteral("<="), QStringLiteral(">"),
                                          QStringLiteral("<"),  QStringLiteral("=")};
    QString op;
    for (const QString &candidate : operators) {
        if (typed.startsWith(candidate)) {
            op = candidate;
            break;
        }
    }
    const std::optional<QVariant> value = valueOf(typed.mid(op.size()).trimmed());
    if (!value)
        return false;
    if (op == u"<>")
        m_unequal = *value;
    if (op.startsWith(u'>'))
        m_lower = Bound{*value, op == u">="};
    if (op.startsWith(u'<') && op != u"<>")
        m_upper = Bound{*value, op == u"<="};
    // A bare value such as "12", or "=12", becomes the inclusive range 12..12, so it matches only
    // that value.
    if (op.isEmpty() || op == u"=") {
        m_lower = Bound{*value, true};
        m_upper = Bound{*value, true};
    }
    return true;
}

std::optional<QVariant> FilterCondition::valueOf(const QString &text) const
{
    switch (m_kind) {
    case Kind::Number:
        if (const std::optional<double> number = format::parseNumber(text, m_locale))
            return QVariant(*number);
        return std::nullopt;
    case Kind::Date: {
        // Dates are read as day, month and year separated by dots, and times as hours and minutes,
        // whatever the locale; only numbers use the locale.
        const QDate date = QDate::fromString(text, QStringLiteral("d.M.yyyy"));
        return date.isValid() ? std::optional<QVariant>(date) : std::nullopt;
    }
    case Kind::Time: {
        const QTime time = QTime::fromString(text, QStringLiteral("H:mm"));
        return time.isValid() ? std::optional<QVariant>(time) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

// Values compare through one number: the number itself, a date's day number or a time's
// milliseconds since midnight.
std::optional<double> FilterCondition::keyOf(const QVariant &value) const
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    switch (m_kind) {
    case Kind::Number: {
        if (value.metaType() == QMetaType::fromType<Decimal>())
            return value.value<Decimal>().toDouble();
        bool isNumber = false;
        const double number = value.toDouble(&isNumber);
        return isNumber ? std::optional<double>(number) : std::nullopt;
    }
    case Kind::Date: {
        // A date-time column compares by its date part alone.
        const QDate date =
            value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
        return date.isValid() ? std::optional<double>(double(date.toJulianDay())) : std::nullopt;
    }
    case Kind::Time: {
        const QTime time =
            value.typeId() == QMetaType::QDateTime ? value.toDateTime().time() : value.toTime();
        return time.isValid() ? std::optional<double>(time.msecsSinceStartOfDay()) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::function<bool(const Record &)> ColumnFilter::allOf(const QList<ColumnFilter> &filters)
{
    QList<ColumnFilter> active;
    for (const ColumnFilter &filter : filters) {
        if (!filter.condition.isEmpty())
            active.append(filter);
    }
    if (active.isEmpty())
        return {};
    // Column positions are looked up once per select: every record of one shares its layout.
    auto positions = std::make_shared<std::pair<const ColumnLayout *, QList<int>>>();
    return [active, positions](const Record &record) {
        // Positions are rebuilt whenever a record with another layout arrives, keyed by the
        // layout's address.
        if (positions->first != &record.layout()) {
            positions->first = &record.layout();
            positions->second.clear();
            for (const ColumnFilter &filter : active)
                positions->second.append(record.layout().indexOf(filter.column));
        }
        for (qsizetype i = 0; i < active.size(); ++i) {
            const int column = positions->second[i];
            // A column absent from the layout reads as a null value, which every kind other than
            // choice rejects.
            const QVariant value = column >= 0 ? record.values()[column] : QVariant();
            if (!active[i].condition.accepts(value))
                return false;
        }
        return true;
    };
}

} // namespace kovra::data
