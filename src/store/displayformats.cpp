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

void DisplayFormats::Para_Ondalik(data::Dataset &Tbl_Tanimlar,
                                  format::NumberFormat &para_ondalik_format)
{
    if (const auto format =
            format::moneyFormat(SettingsRow::asInt(Tbl_Tanimlar, QStringLiteral("PARA_ONDALIK"))))
        para_ondalik_format = *format;
}

void DisplayFormats::Miktar_Ondalik(data::Dataset &Tbl_Tanimlar,
                                    format::NumberFormat &miktar_ondalik_format)
{
    if (const auto format = format::quantityFormat(
            SettingsRow::asInt(Tbl_Tanimlar, QStringLiteral("MIKTAR_ONDALIK"))))
        miktar_ondalik_format = *format;
}

} // namespace kovra::store
