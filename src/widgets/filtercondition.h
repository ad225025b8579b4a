#pragma once

#include "widgets/gridcolumn.h"

#include <QLocale>
#include <QString>
#include <QVariant>

#include <optional>

namespace kovra::widgets {

// A condition typed in a grid's filter row for one column. Text and choice columns match text
// that contains the typed part, letter case disregarded by Turkish rules. Number, date and time
// columns take a value ("12"), a comparison (">5", ">=01.01.2025", "<=", "<", "=", "<>") or an
// inclusive range ("01.01.2025..31.01.2025"); text that is no such condition matches nothing.
class FilterCondition
{
public:
    FilterCondition() = default;
    FilterCondition(const QString &typed, const GridColumn &column, const QLocale &locale);

    bool isEmpty() const { return m_typed.isEmpty(); }
    bool accepts(const QVariant &value) const;

private:
    struct Bound
    {
        double key = 0;
        bool inclusive = true;
    };

    std::optional<double> keyOf(const QString &text) const;
    std::optional<double> keyOf(const QVariant &value) const;
    bool parseComparison(const QString &typed);

    QString m_typed;
    GridColumn::Kind m_kind = GridColumn::Kind::Text;
    ChoiceList m_choices;
    QLocale m_locale;
    bool m_valid = false;
    std::optional<Bound> m_lower;
    std::optional<Bound> m_upper;
    std::optional<double> m_unequal;
};

} // namespace kovra::widgets
