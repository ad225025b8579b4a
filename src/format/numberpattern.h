#pragma once

#include <QLocale>
#include <QString>

#include <optional>

namespace kovra::format {

// Formats value with a numeric pattern such as ",0.00 ;-,0.00 ": "0" is a digit that is always
// shown, "#" a digit shown only when needed, "," anywhere in the number asks for thousands
// grouping, the first "." stands for the locale's decimal separator; text in quotes and any other
// character (blanks, "-", "TL") is kept, in front of the number when it stands before the first
// digit, behind it otherwise. Up to three sections separated by ";": positive, negative (the
// value is written without its sign, the section brings its own "-"), zero. Without a negative
// section a negative value gets the locale's minus sign in front. Rounding is half away from zero
// on the value's 15 significant decimal digits, and a value that rounds to zero is never shown
// with a sign. An empty pattern gives the shortest plain text.
QString formatNumber(double value, const QString &pattern, const QLocale &locale);

// Reads a number typed in the locale: with or without thousands separators ("1.234,5" and
// "1234,5" in Turkish), surrounding blanks ignored. Nothing when the text is not a number.
std::optional<double> parseNumber(const QString &text, const QLocale &locale);

QLocale turkishLocale(); // tr_TR

} // namespace kovra::format
