/*
 * Converts doubles to display or edit text, and text back to doubles, through the format library's
 * formatNumber and parseNumber. Values are rounded to the format's fraction digits wherever no
 * pattern takes over.
 */
#include "widgets/numbertext.h"

#include "format/numberpattern.h"

#include <cmath>

namespace kovra::widgets {

namespace {

// Negative decimals leave the value as it is. For example, 1.25 with 1 decimal scales to 12.5,
// std::round takes it away from zero to 13, and the result is 1.3.
double rounded(double value, int decimals)
{
    if (decimals < 0)
        return value;
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

QString withPattern(double value, const QString &pattern, int decimals, const QLocale &locale)
{
    // Rounding happens only without a pattern; a pattern formats the unrounded value itself.
    if (pattern.isEmpty())
        return format::formatNumber(rounded(value, decimals), QString(), locale);
    return format::formatNumber(value, pattern, locale);
}

} // namespace

QString NumberText::display(double value, const format::NumberFormat &format, const QLocale &locale)
{
    return withPattern(value, format.displayPattern, format.decimals, locale);
}

QString NumberText::edit(double value, const format::NumberFormat &format, bool displayWhileEditing,
                         const QLocale &locale)
{
    const QString &pattern = displayWhileEditing ? format.displayPattern : format.editPattern;
    return withPattern(value, pattern, format.decimals, locale);
}

std::optional<double> NumberText::parse(const QString &text, const format::NumberFormat &format,
                                        const QLocale &locale)
{
    const std::optional<double> number = format::parseNumber(text, locale);
    if (!number)
        return std::nullopt;
    // Parsed entries are rounded as well, so a number typed with extra digits is stored as it will
    // be shown.
    return rounded(*number, format.decimals);
}

} // namespace kovra::widgets
