#pragma once

#include "format/numberformat.h"

namespace kovra::data {
class Dataset;
}

namespace kovra::store {

// The settings-dependent number formats of the main window's money and quantity editors, and
// the two routines that set them from the settings row.
class DisplayFormats
{
public:
    // The money format before the settings were read: three fraction digits, no pattern.
    static format::NumberFormat initialMoneyFormat();
    // The quantity format before the settings were read: no fraction digits, no pattern.
    static format::NumberFormat initialQuantityFormat();

    // Reads PARA_ONDALIK of the settings row as a whole number (0 when it is empty or there is
    // no row) and sets moneyFormat for 0 to 6 digits; any other count leaves it as it was.
    static void applyMoneyDigits(data::Dataset &settings, format::NumberFormat &moneyFormat);
    // The same with MIKTAR_ONDALIK and 0 to 4 digits.
    static void applyQuantityDigits(data::Dataset &settings, format::NumberFormat &quantityFormat);
};

} // namespace kovra::store
