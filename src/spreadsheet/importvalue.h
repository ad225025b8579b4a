#pragma once

#include "spreadsheet/cellvalue.h"

#include <QLocale>
#include <QVariant>

#include <optional>

namespace kovra::spreadsheet {

// The value a card column takes from a sheet cell on import, as the user reads the cell:
// - a text column takes a text cell unchanged and a number as its digits, never in exponent
//   form and without a needless fraction (1001 gives "1001", 12345678901 all its digits, 12.5
//   "12,5" in the Turkish locale); a date as "dd.MM.yyyy" (with " HH:mm:ss" when it has a
//   time), a boolean "DOĞRU" or "YANLIŞ";
// - a whole-number column takes a number without fraction, or a text that reads as one
//   ("18", "18,0", "1.000");
// - a decimal column takes a number, or a text that reads as one ("12,50" and "1.234,56" in
//   the Turkish locale);
// - a text reads as a number in the locale; a text the locale cannot read is read with "." as
//   the decimal point and no grouping ("6.5"), so "1.234" stays 1234 in the Turkish locale;
// - an empty cell, an empty text and, for the number columns, a text of spaces only give NULL.
class ImportValue
{
public:
    enum class Kind { Text, WholeNumber, Decimal };

    // NULL as an invalid QVariant, else a QString, an int or a double; nullopt when the cell
    // cannot be read as the kind (a text that is no number, a fraction for a whole number, a
    // whole number beyond int, a date or boolean for a number).
    // Without a locale, in Turkish.
    static std::optional<QVariant> of(const CellValue &cell, Kind kind);
    static std::optional<QVariant> of(const CellValue &cell, Kind kind, const QLocale &locale);
    // The cell as a text column takes it; empty for an empty cell.
    static QString text(const CellValue &cell);
    static QString text(const CellValue &cell, const QLocale &locale);
};

} // namespace kovra::spreadsheet
