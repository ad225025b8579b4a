#pragma once

#include <QDateTime>

#include <optional>

namespace kovra::spreadsheet {

// Excel's date numbers in the 1900 date system: whole days since 30.12.1899 plus the fraction of
// the day. Excel counts a 29 February 1900 that never was, so dates before 1 March 1900 are one
// less. A time of day alone is a time on day 0, 30.12.1899; other dates before 1900 have no
// number. Workbooks in the 1904 date system count whole days since 1.1.1904.
class ExcelDate
{
public:
    static QDate dayZero() { return QDate(1899, 12, 30); }
    static std::optional<double> serial(const QDateTime &value);
    // The date and time of a day number to the millisecond; none for numbers before day 0 or
    // after 31.12.9999. Day 60, the 29 February 1900 that never was, gives 28 February.
    static std::optional<QDateTime> fromSerial(double serial, bool date1904 = false);
};

} // namespace kovra::spreadsheet
