#include "spreadsheet/exceldate.h"

namespace kovra::spreadsheet {

std::optional<double> ExcelDate::serial(const QDateTime &value)
{
    const QDate date = value.date();
    if (!date.isValid() || (date.year() < 1900 && date != dayZero()))
        return std::nullopt;
    double days = double(dayZero().daysTo(date));
    if (date != dayZero() && date < QDate(1900, 3, 1))
        days -= 1;
    const QTime time = value.time();
    const double msecs = time.isValid() ? time.msecsSinceStartOfDay() : 0;
    return days + msecs / 86400000.0;
}

} // namespace kovra::spreadsheet
