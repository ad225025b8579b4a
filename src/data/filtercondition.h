#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace kovra::data {

class Record;

// A condition typed in a grid's filter row for one column, held without the grid so that a
// dataset or a query can apply it. Text and choice columns match text that contains the typed
// part, letter case disregarded by Turkish rules (a choice by the text shown for its value).
// Number, date and time columns take a value ("12"), a comparison (">5", ">=01.01.2025", "<=",
// "<", "=", "<>") or an inclusive range ("01.01.2025..31.01.2025"); typed text that is no such
// condition matches nothing. An empty value matches only the empty condition.
class FilterCondition
{
public:
    enum class Kind { Text, Number, Date, Time, Choice };
    struct Choice
    {
        QVariant value;
        QString text;
    };
    // One end of a range: a double, a QDate or a QTime by the kind.
    struct Bound
    {
        QVariant value;
        bool inclusive = true;
    };

    FilterCondition() = default;
    FilterCondition(const QString &typed, Kind kind, const QLocale &locale,
                    QList<Choice> choices = {});

    bool isEmpty() const { return m_text.isEmpty(); }
    bool accepts(const QVariant &value) const;

    // The parts of the condition, for a query to apply it.
    Kind kind() const { return m_kind; }
    // The typed text without blanks at either end.
    const QString &text() const { return m_text; }
    // False when the typed text is no condition of its kind: nothing matches.
    bool isValid() const { return m_valid; }
    const std::optional<Bound> &lower() const { return m_lower; }
    const std::optional<Bound> &upper() const { return m_upper; }
    const std::optional<QVariant> &unequal() const { return m_unequal; }
    // Choice: the stored values whose text contains the typed part.
    QList<QVariant> matchingChoices() const;

private:
    std::optional<QVariant> valueOf(const QString &text) const;
    std::optional<double> keyOf(const QVariant &value) const;
    bool parseComparison(const QString &typed);

    QString m_text;
    Kind m_kind = Kind::Text;
    QList<Choice> m_choices;
    QLocale m_locale;
    bool m_valid = false;
    std::optional<Bound> m_lower;
    std::optional<Bound> m_upper;
    std::optional<QVariant> m_unequal;
};

// A condition on one column of a dataset's rows, named as the select names it.
struct ColumnFilter
{
    QString column;
    FilterCondition condition;

    // The rows for which every condition holds, as Dataset::setFilter takes them; an empty
    // function when there is no condition.
    static std::function<bool(const Record &)> allOf(const QList<ColumnFilter> &filters);
};

} // namespace kovra::data
