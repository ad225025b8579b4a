#pragma once

#include "format/numberformat.h"

#include <QLocale>
#include <QString>

#include <optional>

namespace kovra::widgets {

// Text of a number in a numeric editor or grid cell. A format without a pattern shows the value
// plainly, rounded to its fraction digits; negative decimals mean no limit on them.
class NumberText
{
public:
    static QString display(double value, const format::NumberFormat &format, const QLocale &locale);
    // The pattern used while the value is being edited: the display pattern when
    // displayWhileEditing is set, otherwise the edit pattern.
    static QString edit(double value, const format::NumberFormat &format, bool displayWhileEditing,
                        const QLocale &locale);
    // Nothing for empty text or text that is not a number; rounded to the fraction digits.
    static std::optional<double> parse(const QString &text, const format::NumberFormat &format,
                                       const QLocale &locale);
};

} // namespace kovra::widgets
