#pragma once

#include <QString>

#include <optional>

namespace kovra::reportexport {

// A number as a Turkish page prints it ("1.234,56", "-18", "0,5") read back, with the Excel
// number format that shows it the same way.
struct TurkishNumber
{
    double value;
    QString format;

    // Texts that only look like numbers stay texts: leading zeros ("000123") and more digits
    // than a double keeps (tax and account numbers).
    static std::optional<TurkishNumber> parse(const QString &text);
};

} // namespace kovra::reportexport
