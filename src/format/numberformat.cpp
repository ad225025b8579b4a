/*
 * Builds the display and edit patterns for a money or quantity editor from a count of fraction
 * digits, allowing at most six for money and four for quantity.
 */
#include "format/numberformat.h"

namespace kovra::format {

namespace {

constexpr int kMaxMoneyDecimals = 6;
constexpr int kMaxQuantityDecimals = 4;

NumberFormat formatWithDecimals(int n)
{
    const QString number =
        n == 0 ? QStringLiteral(",0") : QStringLiteral(",0.") + QString(n, QLatin1Char('0'));
    NumberFormat format;
    format.decimals = n;
    // For n = 2 this gives ',0.00 ;-,0.00 ': grouped digits, two fixed decimals and a trailing
    // blank, with a minus in front of negatives.
    format.displayPattern = number + QStringLiteral(" ;-") + number + QLatin1Char(' ');
    // Whole numbers are edited without the trailing blanks; every other count edits as shown.
    format.editPattern = n == 0 ? number + QStringLiteral(";-") + number : format.displayPattern;
    return format;
}

} // namespace

std::optional<NumberFormat> moneyFormat(int n)
{
    if (n < 0 || n > kMaxMoneyDecimals)
        return std::nullopt;
    return formatWithDecimals(n);
}

std::optional<NumberFormat> quantityFormat(int n)
{
    if (n < 0 || n > kMaxQuantityDecimals)
        return std::nullopt;
    return formatWithDecimals(n);
}

} // namespace kovra::format
