/*
 * Supplies the money and quantity formats used before the settings row is read, and replaces them
 * with the formats that format::moneyFormat and format::quantityFormat give for the row's digit
 * counts.
 */
#include "store/displayformats.h"

#include "store/settingsrow.h"

namespace kovra::store {

format::NumberFormat DisplayFormats::initialMoneyFormat()
{
    return format::NumberFormat{3, {}, {}};
}

format::NumberFormat DisplayFormats::initialQuantityFormat()
{
    return format::NumberFormat{0, {}, {}};
}

void DisplayFormats::applyMoneyDigits(data::Dataset &settings, format::NumberFormat &moneyFormat)
{
    // The format functions give no value for a count they reject, and the current format then
    // stays as it was.
    if (const auto format =
            format::moneyFormat(SettingsRow::asInt(settings, QStringLiteral("PARA_ONDALIK"))))
        moneyFormat = *format;
}

void DisplayFormats::applyQuantityDigits(data::Dataset &settings,
                                         format::NumberFormat &quantityFormat)
{
    if (const auto format =
            format::quantityFormat(SettingsRow::asInt(settings, QStringLiteral("MIKTAR_ONDALIK"))))
        quantityFormat = *format;
}

} // namespace kovra::store
