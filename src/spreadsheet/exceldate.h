#pragma once

#include <QDateTime>

#include <optional>

namespace kovra::spreadsheet {

// Excel's date numbers in the 1900 date system: whole days since 30.12.1899 plus the fraction of
// the day. Excel counts a 29 February 1900 that never was, so dates before 1 March 1900 are one
// less. A time of day alone is a time on day 0, 30.12.1899; other dates before 1900 have no
// number.
class ExcelDate
{
public:
    static QDate dayZero() { return QDate(1899, 12, 30); }
    static std::optional<double> serial(const QDateTime &value);
};

} // namespace kovra::spreadsheet
