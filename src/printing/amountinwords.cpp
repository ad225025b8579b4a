/*
 * Writes amounts in words in Turkish and in English. The Turkish routines print the absolute value
 * as plain decimal text, pad the whole part to 18 digits and read it as six three-digit groups,
 * each followed by its scale word, with no spaces between words. The first two fraction digits are
 * cut, not rounded. The English routines round the amount with a number pattern first, then read
 * the whole part in groups of three from the highest, adding a group's scale word only when that
 * group produced words.
 */
#include "printing/amountinwords.h"

#include "format/numberpattern.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>

namespace kovra::printing {

namespace {

// Indexed by the digit; digit 0 maps to an empty text, so a zero adds nothing to the words.
const std::array<QString, 10> kTurkishUnits = {QString(),
                                               QStringLiteral("BİR"),
                                               QStringLiteral("İKİ"),
                                               QStringLiteral("ÜÇ"),
                                               QStringLiteral("DÖRT"),
                                               QStringLiteral("BEŞ"),
                                               QStringLiteral("ALTI"),
                                               QStringLiteral("YEDİ"),
                                               QStringLiteral("SEKİZ"),
                                               QStringLiteral("DOKUZ")};

// Indexed by the tens digit, with 0 empty as in the units table.
const std::array<QString, 10> kTurkishTens = {QString(),
                                              QStringLiteral("ON"),
                                              QStringLiteral("YİRMİ"),
                                              QStringLiteral("OTUZ"),
                                              QStringLiteral("KIRK"),
                                              QStringLiteral("ELLİ"),
                                              QStringLiteral("ALTMIŞ"),
                                              QStringLiteral("YETMİŞ"),
                                              QStringLiteral("SEKSEN"),
                                              QStringLiteral("DOKSAN")};

// Groups of three digits of an 18-digit whole part, from the left.
const std::array<QString, 6> kTurkishScales = {
    QStringLiteral("KATRİLYON"), QStringLiteral("TRİLYON"), QStringLiteral("MİLYAR"),
    QStringLiteral("MİLYON"),    QStringLiteral("BİN"),     QString()};

// Entries 0 to 19 are those numbers themselves; entry 18 + d, for a tens digit d from 2 to 9, is
// the tens word, so d = 2 lands on "twenty" at 20.
const std::array<QString, 28> kEnglishWords = {
    QStringLiteral("zero"),     QStringLiteral("one"),      QStringLiteral("two"),
    QStringLiteral("three"),    QStringLiteral("four"),     QStringLiteral("five"),
    QStringLiteral("six"),      QStringLiteral("seven"),    QStringLiteral("eight"),
    QStringLiteral("nine"),     QStringLiteral("ten"),      QStringLiteral("eleven"),
    QStringLiteral("twelve"),   QStringLiteral("thirteen"), QStringLiteral("fourteen"),
    QStringLiteral("fifteen"),  QStringLiteral("sixteen"),  QStringLiteral("seventeen"),
    QStringLiteral("eighteen"), QStringLiteral("nineteen"), QStringLiteral("twenty"),
    QStringLiteral("thirty"),   QStringLiteral("forty"),    QStringLiteral("fifty"),
    QStringLiteral("sixty"),    QStringLiteral("seventy"),  QStringLiteral("eighty"),
    QStringLiteral("ninety")};

// Index = group counted from the right, the lowest group being 0.
const std::array<QString, 5> kEnglishScales = {QString(), QStringLiteral("thousand"),
                                               QStringLiteral("million"), QStringLiteral("billion"),
                                               QStringLiteral("trillion")};

// Callers pass only positions known to hold decimal digits.
int digitAt(const QString &digits, qsizetype i)
{
    return digits.at(i).digitValue();
}

// The Turkish routines read the amount as its plain decimal text.
struct TurkishAmount
{
    bool negative = false;
    QString wholeDigits;      // 18 digits
    QString hundredthsDigits; // 2 digits, cut
};

std::optional<TurkishAmount> splitTurkishAmount(double amount)
{
    if (!std::isfinite(amount))
        return std::nullopt;
    // Shortest text at 15 significant digits; an exponent marks a magnitude outside the range.
    const QString text = QString::number(std::fabs(amount), 'g', 15);
    if (text.contains(QLatin1Char('e')))
        return std::nullopt;
    // With no point the whole text is the whole part and the hundredths are "00".
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    TurkishAmount split;
    // -0.0 does not compare below 0, so it never gets the "EKSİ" prefix.
    split.negative = amount < 0;
    // 1234.567 prints as "1234.567", giving whole digits "000000000000001234" and hundredths "56":
    // the 7 is dropped, not rounded in.
    split.wholeDigits = (point < 0 ? text : text.left(point)).rightJustified(18, QLatin1Char('0'));
    // A single fraction digit is padded on the right, so 1234.5 gives "50", not "05".
    split.hundredthsDigits =
        (point < 0 ? QString() : text.mid(point + 1, 2)).leftJustified(2, QLatin1Char('0'));
    return split;
}

// Group g covers digits 3g to 3g+2. For 1234, group 4 is "001", which reads "BİRBİN" and becomes
// "BİN", and group 5 is "234", which reads "İKİYÜZ" + "OTUZ" + "DÖRT". Together they give
// "BİNİKİYÜZOTUZDÖRT". A zero whole part gives an empty text.
QString turkishWholeWords(const TurkishAmount &amount)
{
    QString words;
    for (int group = 0; group < 6; ++group) {
        const QString digits = amount.wholeDigits.mid(group * 3, 3);
        const int hundreds = digitAt(digits, 0);
        QString text;
        // A hundreds digit of 1 reads "YÜZ" on its own, not "BİRYÜZ".
        if (hundreds == 1)
            text += QStringLiteral("YÜZ");
        else if (hundreds > 1)
            text += kTurkishUnits[hundreds] + QStringLiteral("YÜZ");
        text += kTurkishTens[digitAt(digits, 1)];
        text += kTurkishUnits[digitAt(digits, 2)];
        // A group of "000" yields no words and so no scale word, which is why 1000000 reads
        // "BİRMİLYON" with no "BİN" after it.
        if (!text.isEmpty())
            text += kTurkishScales[group];
        // One thousand is "BİN", never "BİRBİN"; every other "BİR" stays.
        if (group == 4 && text == QStringLiteral("BİRBİN"))
            text = QStringLiteral("BİN");
        words += text;
    }
    return amount.negative ? QStringLiteral("EKSİ ") + words : words;
}

} // namespace

QString liraInWords(double amount)
{
    const auto split = splitTurkishAmount(amount);
    if (!split)
        return QString();
    // The two hundredths digits read as a tens word plus a units word: "50" gives "ELLİ" and "00"
    // gives an empty text, so 0 gives ".TL / .Kr ".
    const QString kurus = kTurkishTens[digitAt(split->hundredthsDigits, 0)] +
                          kTurkishUnits[digitAt(split->hundredthsDigits, 1)];
    return turkishWholeWords(*split) + QStringLiteral(".TL / ") + kurus + QStringLiteral(".Kr ");
}

QString foreignAmountInWords(double amount)
{
    const auto split = splitTurkishAmount(amount);
    if (!split)
        return QString();
    // When both digits are 0 the middle part is empty and the result ends in two spaces.
    const QString hundredths = split->hundredthsDigits == QStringLiteral("00")
                                   ? QString()
                                   : QStringLiteral("VE %") + split->hundredthsDigits;
    return turkishWholeWords(*split) + QLatin1Char(' ') + hundredths + QLatin1Char(' ');
}

QString englishNumberInWords(qint32 number)
{
    if (number == 0)
        return kEnglishWords[0];
    // The value is widened to qint64 before abs, so the lowest qint32 does not overflow.
    const QString digits = QString::number(std::abs(qint64(number)));
    QString result = number < 0 ? QStringLiteral("minus") : QString();
    auto add = [&result](const QString &word) { result += QLatin1Char(' ') + word; };

    // A 10-digit magnitude gives groups 3 down to 0, so the top scale word used is "billion".
    const qsizetype highestGroup = (digits.size() - 1) / 3;
    qsizetype next = 0;
    for (qsizetype group = highestGroup; group >= 0; --group) {
        // Groups are counted from the right, so the leftmost one may hold one or two digits: in
        // "1234", group 1 is "1" and group 0 is "234".
        const qsizetype groupEnd = digits.size() - group * 3;
        const QString groupDigits = digits.mid(next, groupEnd - next);
        next = groupEnd;
        // This snapshot shows afterwards whether this group added any words.
        const QString before = result;
        bool scaleTaken = false;
        for (qsizetype i = 0; i < groupDigits.size(); ++i) {
            const int digit = digitAt(groupDigits, i);
            const qsizetype place = groupDigits.size() - 1 - i; // 2 hundreds, 1 tens, 0 units
            if (digit == 0)
                continue;
            if (place == 2) {
                if (digit == 1)
                    add(QStringLiteral("one hundred"));
                else
                    add(kEnglishWords[digit] + QStringLiteral(" hundred"));
            } else if (place == 1 && digit == 1) {
                // A tens digit of 1 makes a teen word from the following digit; ++i consumes that
                // units digit so it is not read again. For example, "15" gives entry 15,
                // "fifteen".
                add(kEnglishWords[10 + digitAt(groupDigits, ++i)]);
            } else if (place == 1) {
                add(kEnglishWords[18 + digit]);
            } else if (group == 1 && groupDigits.toInt() == 1) {
                add(QStringLiteral("one thousand"));
                scaleTaken = true;
            } else {
                add(kEnglishWords[digit]);
            }
        }
        // A group of zeros leaves result unchanged, so its scale word is skipped: 1000000 reads
        // "one million".
        if (group >= 1 && !scaleTaken && result != before)
            add(kEnglishScales[group]);
    }
    // Every word is added with a leading space, so a non-negative result starts with one; a
    // "minus" prefix has none to strip.
    if (result.startsWith(QLatin1Char(' ')))
        result.remove(0, 1);
    return result;
}

QString englishAmountInWords(double amount, int decimals)
{
    if (!std::isfinite(amount) || decimals < 1 || decimals > 9)
        return QString();
    // The C locale keeps '.' as the point whatever the default locale is, so the split below finds
    // it.
    const QString rounded = format::formatNumber(
        std::fabs(amount), QStringLiteral("0.") + QString(decimals, QLatin1Char('0')),
        QLocale::c());
    const qsizetype point = rounded.indexOf(QLatin1Char('.'));
    bool fits = false;
    const qint64 whole = rounded.left(point).toLongLong(&fits);
    // Whole parts too large for qint32 give an empty text rather than wrapping.
    if (!fits || whole > std::numeric_limits<qint32>::max())
        return QString();
    const QString fraction = rounded.mid(point + 1);
    // The sign is kept only when the rounded value is not all zeros: -0.5 with 2 decimals reads
    // "minus zero %50", while -0.001 rounds to "0.00" and reads "zero %00".
    const bool negative =
        amount < 0 && (whole != 0 || fraction.count(QLatin1Char('0')) != decimals);
    const QString words = englishNumberInWords(qint32(whole));
    return (negative ? QStringLiteral("minus ") : QString()) + words + QStringLiteral(" %") +
           fraction;
}

} // namespace kovra::printing
