/*
 * Converts between QDateTime and Excel day numbers in both directions, and both directions correct
 * for Excel's 29 February 1900.
 */
#include "spreadsheet/exceldate.h"

#include <algorithm>

namespace kovra::spreadsheet {

std::optional<double> ExcelDate::serial(const QDateTime &value)
{
    const QDate date = value.date();
    if (!date.isValid() || (date.year() < 1900 && date != dayZero()))
        return std::nullopt;
    double days = double(dayZero().daysTo(date));
    // 1 January 1900 is 2 days after day 0 and becomes 1; 1 March 1900 is 61 days after and stays
    // 61.
    if (date != dayZero() && date < QDate(1900, 3, 1))
        days -= 1;
    const QTime time = value.time();
    const double msecs = time.isValid() ? time.msecsSinceStartOfDay() : 0;
    return days + msecs / 86400000.0;
}

std::optional<QDateTime> ExcelDate::fromSerial(double serial, bool date1904)
{
    const QDate base = date1904 ? QDate(1904, 1, 1) : dayZero();
    const double lastDay = double(base.daysTo(QDate(9999, 12, 31)));
    // Also refuses NaN, for which both comparisons fail.
    if (!(serial >= 0 && serial < lastDay + 1))
        return std::nullopt;
    qint64 days = qint64(serial);
    qint64 msecs = qRound64((serial - double(days)) * 86400000.0);
    // Milliseconds that round up to a whole day move the value to the next midnight.
    if (msecs >= 86400000) {
        ++days;
        msecs = 0;
    }
    // Days 1 to 59 move one on past the missing day; day 60 stays and gives 28 February.
    if (!date1904 && days >= 1 && days < 60)
        ++days;
    // Rounding up may pass 31.12.9999, so the day is held there.
    const QDate date = base.addDays(std::min<qint64>(days, qint64(lastDay)));
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(msecs)));
}

} // namespace kovra::spreadsheet
