#pragma once

#include <QString>

namespace kovra::printing {

// An invoice total in words, for the report variables of the print data module. Pure functions.
// Outside the ranges they are defined for (and for NaN or infinity) they give an empty text.

// Turkish lira: whole-part words, ".TL / ", kuruş words, ".Kr ". 1234.5 gives
// "BİNİKİYÜZOTUZDÖRT.TL / ELLİ.Kr ". The hundredths are cut, not rounded. Defined for 0 and
// magnitudes from 0.0001 up to (not including) 10^15.
QString liraInWords(double amount);

// Foreign currency: whole-part words, " ", "VE %" and the two hundredths digits unless both are 0,
// " ". 1234.5 gives "BİNİKİYÜZOTUZDÖRT VE %50 ". Same range as Tutar_Yazi_TL.
QString foreignAmountInWords(double amount);

// English words for a whole number: -1234 gives "minus one thousand two hundred thirty four".
QString englishNumberInWords(qint32 number);

// English words for the whole part, " %", then the fraction as decimals digits: 1234.567 with 2
// gives "one thousand two hundred thirty four %57". The amount is rounded to decimals digits
// (half away from zero) before it is split, so 5.999 reads "six %00", and a negative amount keeps
// its sign even when its whole part is 0 ("minus zero %50"). Defined for whole parts up to
// 2147483647 in magnitude and 1 to 9 decimals.
QString englishAmountInWords(double amount, int decimals);

} // namespace kovra::printing
