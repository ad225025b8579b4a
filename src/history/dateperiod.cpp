/*
 * Turns a period kind and a reference day into its first and last day, both included, and writes
 * such a pair as the text the grid's filter row takes for a range. Both functions are static and
 * keep no state.
 */
#include "history/dateperiod.h"

namespace kovra::history {

std::optional<std::pair<QDate, QDate>> DatePeriod::range(Kind kind, const QDate &today,
                                                         Qt::DayOfWeek firstDay)
{
    switch (kind) {
    case Kind::All:
        return std::nullopt;
    case Kind::Today:
        return std::make_pair(today, today);
    case Kind::ThisWeek: {
        // Days back to the week's first day, kept in 0..6 by adding 7 before the modulo: a
        // Wednesday (3) with Monday first (1) goes back 2, and a Sunday (7) goes back 6.
        const int back = (today.dayOfWeek() - int(firstDay) + 7) % 7;
        const QDate first = today.addDays(-back);
        return std::make_pair(first, first.addDays(6));
    }
    case Kind::ThisMonth: {
        const QDate first(today.year(), today.month(), 1);
        // The first of the next month less one day, so a leap-year February ends on the 29th.
        return std::make_pair(first, first.addMonths(1).addDays(-1));
    }
    case Kind::ThisYear:
        return std::make_pair(QDate(today.year(), 1, 1), QDate(today.year(), 12, 31));
    }
    // Reached only for a value outside the listed kinds, which is treated like All.
    return std::nullopt;
}

QString DatePeriod::filterText(const QDate &first, const QDate &last)
{
    const QString format = QStringLiteral("dd.MM.yyyy");
    return first.toString(format) + QStringLiteral("..") + last.toString(format);
}

} // namespace kovra::history
