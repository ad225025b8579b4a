/*
 * Turns a cell read from a file into the value an import column takes. text() gives a cell's text
 * form, with numbers ungrouped and dates in Turkish Windows' short date and long time. For a Text
 * column, of() gives that text. For the other kinds it gives a number parsed from the cell, an
 * empty QVariant for a blank cell, or nullopt when the cell holds no fitting number. The overloads
 * without a locale use the Turkish locale.
 */
#include "spreadsheet/importvalue.h"

#include "spreadsheet/exceldate.h"

#include <cmath>
#include <limits>

namespace kovra::spreadsheet {

namespace {

// Turkish Windows' short date and long time, as a date cell read from a workbook became text.
const QString datePattern = QStringLiteral("dd.MM.yyyy");
const QString timePattern = QStringLiteral("HH:mm:ss");

std::optional<double> numberOf(const CellValue &cell, const QLocale &locale)
{
    if (cell.kind() == CellValue::Kind::Number)
        return cell.number();
    if (cell.kind() != CellValue::Kind::Text)
        return std::nullopt;
    const QString text = cell.displayText(locale).trimmed();
    bool ok = false;
    // 1.234,5 in the Turkish locale reads as 1234.5.
    double value = locale.toDouble(text, &ok);
    if (!ok) {
        // A text no reading in the locale takes, such as "6.5" from a file written elsewhere,
        // is read with "." for the decimal point and no grouping.
        QLocale c = QLocale::c();
        // Grouping is refused here, so 1,234 is no number rather than 1234.
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        value = c.toDouble(text, &ok);
    }
    // An infinite or NaN result counts as no number.
    return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

const QLocale &turkish()
{
    static const QLocale locale(QLocale::Turkish, QLocale::Turkey);
    return locale;
}

bool isBlank(const CellValue &cell)
{
    // Whitespace-only text is blank too, so it gives an empty value rather than a failed number.
    return cell.isEmpty() ||
           (cell.kind() == CellValue::Kind::Text && cell.displayText().trimmed().isEmpty());
}

} // namespace

QString ImportValue::text(const CellValue &cell)
{
    return text(cell, turkish());
}

std::optional<QVariant> ImportValue::of(const CellValue &cell, Kind kind)
{
    return of(cell, kind, turkish());
}

QString ImportValue::text(const CellValue &cell, const QLocale &locale)
{
    switch (cell.kind()) {
    case CellValue::Kind::Number: {
        QLocale plain = locale;
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        // 'f' with the shortest precision gives every digit needed and never an exponent: 1234.5
        // gives 1234,5, and 1e20 gives a 1 followed by twenty zeros.
        return plain.toString(cell.number(), 'f', QLocale::FloatingPointShortest);
    }
    case CellValue::Kind::Date: {
        const QDateTime value = cell.dateTime();
        // A date on day 0 is a time alone and shows only the time; a date at midnight shows only
        // the date.
        if (value.date() == ExcelDate::dayZero())
            return locale.toString(value.time(), timePattern);
        if (value.time() == QTime(0, 0))
            return locale.toString(value.date(), datePattern);
        return locale.toString(value, datePattern + u' ' + timePattern);
    }
    case CellValue::Kind::Text:
    case CellValue::Kind::Boolean:
        return cell.displayText(locale);
    case CellValue::Kind::Empty:
        break;
    }
    return {};
}

std::optional<QVariant> ImportValue::of(const CellValue &cell, Kind kind, const QLocale &locale)
{
    if (kind == Kind::Text) {
        const QString value = text(cell, locale);
        // Empty text gives an empty QVariant, like a blank cell.
        return value.isEmpty() ? QVariant() : QVariant(value);
    }
    if (isBlank(cell))
        return QVariant();
    const std::optional<double> number = numberOf(cell, locale);
    // nullopt means the cell holds something that is no number, unlike the empty QVariant of a
    // blank cell.
    if (!number)
        return std::nullopt;
    if (kind == Kind::Decimal)
        return QVariant(*number);
    // Any other kind needs a whole number within int: 2.5 and 3e9 give nullopt.
    if (*number != std::trunc(*number) || *number < std::numeric_limits<int>::min() ||
        *number > std::numeric_limits<int>::max())
        return std::nullopt;
    return QVariant(int(*number));
}

} // namespace kovra::spreadsheet
