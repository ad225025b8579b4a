#pragma once

#include <QString>

#include <optional>

namespace kovra::format {

// How a money or quantity editor shows and edits its numbers for a given count of fraction
// digits, as chosen in the general settings.
struct NumberFormat
{
    int decimals = 0;
    QString displayPattern;
    QString editPattern;

    bool operator==(const NumberFormat &) const = default;
};

// n = 0..6; any other count gives nothing, and the editor keeps the format it had.
std::optional<NumberFormat> moneyFormat(int n);
// n = 0..4; any other count gives nothing.
std::optional<NumberFormat> quantityFormat(int n);

} // namespace kovra::format
