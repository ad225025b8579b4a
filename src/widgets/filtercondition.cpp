/*
 * Parses one filter cell's text for a column and tests values against it. For number, date and
 * time columns the constructor calls parseComparison, which turns the trimmed text into optional
 * lower and upper bounds or an unequal key and sets m_valid. Text and choice columns need no
 * parsing. accepts maps each value through keyOf to one number and checks it against those bounds.
 * The string keyOf reads the typed side with the locale, "d.M.yyyy" or "H:mm".
 */
#include "widgets/filtercondition.h"

#include "format/numberpattern.h"
#include "widgets/turkishcase.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace kovra::widgets {

FilterCondition::FilterCondition(const QString &typed, const GridColumn &column,
                                 const QLocale &locale)
    : m_typed(typed.trimmed()), m_kind(column.kind), m_choices(column.choices), m_locale(locale)
{
    if (m_kind == GridColumn::Kind::Text || m_kind == GridColumn::Kind::Choice)
        m_valid = true;
    else
        m_valid = parseComparison(m_typed);
}

bool FilterCondition::accepts(const QVariant &value) const
{
    // Empty text is checked before validity, so an empty cell passes every row.
    if (isEmpty())
        return true;
    if (!m_valid)
        return false;
    if (m_kind == GridColumn::Kind::Text)
        return TurkishCase::contains(value.toString(), m_typed);
    if (m_kind == GridColumn::Kind::Choice)
        return TurkishCase::contains(m_choices.textFor(value), m_typed);

    const std::optional<double> key = keyOf(value);
    // Null values and values of another form never match a non-empty number, date or time
    // condition.
    if (!key)
        return false;
    if (m_unequal)
        return *key != *m_unequal;
    // An inclusive bound rejects only keys strictly beyond it; an exclusive one rejects the bound
    // itself too, so with ">5" the key 5 fails and 5.1 passes.
    if (m_lower && (m_lower->inclusive ? *key < m_lower->key : *key <= m_lower->key))
        return false;
    if (m_upper && (m_upper->inclusive ? *key > m_upper->key : *key >= m_upper->key))
        return false;
    return true;
}

bool FilterCondition::parseComparison(const QString &typed)
{
    // The range is checked before the operators, so "1..5" is read as a range. A range whose start
    // lies after its end matches nothing.
    const qsizetype range = typed.indexOf(QStringLiteral(".."));
    if (range >= 0) {
        const std::optional<double> from = keyOf(typed.left(range).trimmed());
        const std::optional<double> to = keyOf(typed.mid(range + 2).trimmed());
        if (!from || !to)
            return false;
        m_lower = Bound{*from, true};
        m_upper = Bound{*to, true};
        return true;
    }

    // Two-character operators come before their one-character prefixes, so ">=5" is not read as
    // ">" followed by "=5".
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
    // With no operator op stays empty, and the whole text is the key.
    const std::optional<double> key = keyOf(typed.mid(op.size()).trimmed());
    if (!key)
        return false;
    if (op == u"<>")
        m_unequal = *key;
    if (op.startsWith(u'>'))
        m_lower = Bound{*key, op == u">="};
    if (op.startsWith(u'<') && op != u"<>")
        m_upper = Bound{*key, op == u"<="};
    // A bare value and "=" both become an inclusive range of a single key, so "12" matches exactly
    // 12.
    if (op.isEmpty() || op == u"=") {
        m_lower = Bound{*key, true};
        m_upper = Bound{*key, true};
    }
    return true;
}

// Values compare through one number: the number itself, a date's day number or a time's
// milliseconds since midnight.
std::optional<double> FilterCondition::keyOf(const QString &text) const
{
    switch (m_kind) {
    case GridColumn::Kind::Number:
        return format::parseNumber(text, m_locale);
    case GridColumn::Kind::Date: {
        const QDate date = QDate::fromString(text, QStringLiteral("d.M.yyyy"));
        return date.isValid() ? std::optional<double>(double(date.toJulianDay())) : std::nullopt;
    }
    case GridColumn::Kind::Time: {
        const QTime time = QTime::fromString(text, QStringLiteral("H:mm"));
        // A time's key is its milliseconds since midnight: "8:30" gives 30600000.
        return time.isValid() ? std::optional<double>(time.msecsSinceStartOfDay()) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<double> FilterCondition::keyOf(const QVariant &value) const
{
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    switch (m_kind) {
    case GridColumn::Kind::Number: {
        bool isNumber = false;
        const double number = value.toDouble(&isNumber);
        return isNumber ? std::optional<double>(number) : std::nullopt;
    }
    case GridColumn::Kind::Date: {
        // A QDateTime value compares by its date alone for a date column and by its time alone for
        // a time column, so any time on 05.01.2025 passes "=05.01.2025".
        const QDate date =
            value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
        return date.isValid() ? std::optional<double>(double(date.toJulianDay())) : std::nullopt;
    }
    case GridColumn::Kind::Time: {
        const QTime time =
            value.typeId() == QMetaType::QDateTime ? value.toDateTime().time() : value.toTime();
        return time.isValid() ? std::optional<double>(time.msecsSinceStartOfDay()) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace kovra::widgets
