#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <utility>

namespace kovra::history {

// The periods of the issued-invoices list's " Tarihe Göre Filtreleme " and the two-date query,
// as conditions on the invoice date ("Düzenleme Tarihi"): the first and the last day, both
// included, written as the grid's filter row takes a range ("01.12.2025..31.12.2025").
class DatePeriod
{
public:
    enum class Kind { All, Today, ThisWeek, ThisMonth, ThisYear };

    // The days of the period around `today`; nothing for All. The week starts on `firstDay`
    // (Monday in Turkish regional settings).
    static std::optional<std::pair<QDate, QDate>> range(Kind kind, const QDate &today,
                                                        Qt::DayOfWeek firstDay);
    // The filter row's text for the days from `first` to `last`, both included; a first day after
    // the last gives a range nothing passes.
    static QString filterText(const QDate &first, const QDate &last);
};

} // namespace kovra::history
