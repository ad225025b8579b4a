#pragma once

#include "spreadsheet/sheet.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace kovra::spreadsheet {

// A cell's value as text, shown through its Excel number format in a locale, for the plain
// file formats (CSV). The common parts of the formats are understood: digits, decimals and
// thousands separators, percent and literal text around the number, and the day, month, year,
// hour, minute and second parts of dates; colours and conditions are passed over.
class DisplayText
{
public:
    static QString of(const Sheet &sheet, int row, int column, const QLocale &locale);
    static QString number(double value, const QString &format, const QLocale &locale);
    static QString dateTime(const QDateTime &value, const QString &format, const QLocale &locale);
};

} // namespace kovra::spreadsheet
