#pragma once

#include <QString>

namespace kovra::spreadsheet {

// Excel number formats as workbooks refer to them: by the number of a built-in format or by a
// format text of their own.
class NumberFormat
{
public:
    // The text of a built-in format; empty for "General", for the locale's own short date
    // (14, 22 and the East Asian dates) and for numbers that are no built-in format.
    static QString builtIn(int id);
    // Whether a built-in format shows a date or a time.
    static bool isBuiltInDate(int id);
    // Whether a format text shows a date or a time: it has day, month, year, hour or second
    // parts outside quoted text, escapes and [colour] or [$currency] brackets.
    static bool isDate(const QString &format);
};

} // namespace kovra::spreadsheet
