/*
 * Formats a double with a pattern of up to three ';'-separated sections, for positive, negative
 * and zero values, and parses text by locale. formatNumber reads each section into a prefix, digit
 * counts and a suffix. It rounds the magnitude in decimal digits to the chosen section's maximum
 * fraction digits, then lays the digits out with the locale's group separator and decimal point. A
 * value that rounds to zero uses the zero section, or the positive one when there is none.
 */
#include "format/numberpattern.h"

#include <charconv>
#include <cmath>

namespace kovra::format {

namespace {

// One ";"-separated part of a pattern, read once.
struct Section
{
    QString prefix;
    QString suffix;
    int minIntegerDigits = 0;
    int minFractionDigits = 0;
    int maxFractionDigits = 0;
    bool hasDigits = false;
    bool grouping = false;
    bool hasDecimalPoint = false;
    bool empty = true;
};

QStringList splitSections(const QString &pattern)
{
    // A quoted ';' does not start a section; the quote characters stay in the text for
    // parseSection.
    QStringList sections{QString()};
    QChar quote;
    for (const QChar c : pattern) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections.append(QString());
            continue;
        }
        sections.last().append(c);
    }
    return sections;
}

Section parseSection(const QString &text)
{
    Section section;
    section.empty = text.isEmpty();
    bool afterDigits = false;
    // Literals before the first digit placeholder form the prefix; every later literal goes to the
    // suffix, even one between digits.
    auto addLiteral = [&](QChar c) { (afterDigits ? section.suffix : section.prefix).append(c); };
    QChar quote;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                addLiteral(c);
            continue;
        }
        switch (c.unicode()) {
        case '"':
        case '\'':
            quote = c;
            break;
        case '0':
        case '#':
            section.hasDigits = true;
            afterDigits = true;
            // After the point each '0' raises the minimum to the count so far: '0.0#' gives a
            // minimum of 1 and a maximum of 2, and '.#0' requires both digits.
            if (section.hasDecimalPoint) {
                ++section.maxFractionDigits;
                if (c == QLatin1Char('0'))
                    section.minFractionDigits = section.maxFractionDigits;
            } else if (c == QLatin1Char('0')) {
                ++section.minIntegerDigits;
            }
            break;
        case ',':
            section.grouping = true;
            break;
        case '.':
            if (section.hasDecimalPoint)
                addLiteral(c);
            section.hasDecimalPoint = true;
            break;
        default:
            addLiteral(c);
        }
    }
    return section;
}

// The magnitude of a value rounded half away from zero to a count of fraction digits, as plain
// decimal digits. Works on the 15 significant digits a double holds reliably, so 1.005 rounds to
// 1.01 and 0.285 to 0.29, as a user reading the number expects.
struct RoundedDigits
{
    QString integer;  // without leading zeros, empty for 0
    QString fraction; // exactly the requested count of digits
    bool isZero() const
    {
        return integer.isEmpty() && fraction.count(QLatin1Char('0')) == fraction.size();
    }
};

RoundedDigits roundMagnitude(double value, int fractionDigits)
{
    constexpr int kSignificant = 15;
    char buffer[64];
    // Scientific form with 14 digits after the point gives exactly 15 significant digits: 1.005
    // becomes '1.00500000000000e+00', so the binary error below the 15th digit is gone before
    // rounding.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, kSignificant - 1);
    const QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    const qsizetype exponentAt = text.indexOf(QLatin1Char('e'));
    const QString significant = text.left(exponentAt).remove(QLatin1Char('.'));
    // pointPosition counts the digits before the decimal point: exponent 0 gives 1, and 2.5e-3
    // gives -2.
    int pointPosition = text.mid(exponentAt + 1).toInt() + 1;

    // For 0.285 the digits are 285000… with the point at 0. With two fraction digits keep is 2,
    // and the third digit, 5, rounds '28' up to '29'.
    const int keep = pointPosition + fractionDigits;
    QString digits;
    if (keep >= kSignificant) {
        digits = significant + QString(keep - kSignificant, QLatin1Char('0'));
    } else if (keep >= 0) {
        digits = significant.left(keep);
        if (significant.at(keep) >= QLatin1Char('5')) {
            qsizetype i = digits.size() - 1;
            // Carry: 9.995 to two digits turns '999' into '000', and a 1 is prepended, moving the
            // point right to give 10.00.
            while (i >= 0 && digits.at(i) == QLatin1Char('9'))
                digits[i--] = QLatin1Char('0');
            if (i >= 0) {
                digits[i] = QChar(digits.at(i).unicode() + 1);
            } else {
                digits.prepend(QLatin1Char('1'));
                ++pointPosition;
            }
        }
    } else {
        // A value too small to reach the first kept digit becomes fractionDigits zeros. When keep
        // is 0 the rounding above can still give a 1: 0.005 at two digits gives 0.01.
        digits.clear();
        pointPosition = -fractionDigits;
    }
    if (pointPosition < 0) {
        digits.prepend(QString(-pointPosition, QLatin1Char('0')));
        pointPosition = 0;
    }

    RoundedDigits rounded;
    rounded.integer = digits.left(pointPosition);
    rounded.fraction = digits.mid(pointPosition);
    while (rounded.integer.startsWith(QLatin1Char('0')))
        rounded.integer.remove(0, 1);
    return rounded;
}

QString formatWithSection(const RoundedDigits &digits, const Section &section,
                          const QLocale &locale)
{
    if (!section.hasDigits)
        return section.prefix + section.suffix;

    QString integer = digits.integer;
    if (integer.size() < section.minIntegerDigits)
        integer.prepend(QString(section.minIntegerDigits - integer.size(), QLatin1Char('0')));
    if (section.grouping) {
        const QString separator = locale.groupSeparator();
        for (qsizetype at = integer.size() - 3; at > 0; at -= 3)
            integer.insert(at, separator);
    }

    QString fraction = digits.fraction;
    // Trailing zeros beyond the section's minimum are dropped, so under '0.0#' 1.50 shows as 1.5
    // and 2.00 as 2.0.
    while (fraction.size() > section.minFractionDigits && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);

    QString text = section.prefix + integer;
    if (!fraction.isEmpty())
        text += locale.decimalPoint() + fraction;
    return text + section.suffix;
}

} // namespace

QString formatNumber(double value, const QString &pattern, const QLocale &locale)
{
    if (!std::isfinite(value))
        return locale.toString(value);
    if (pattern.isEmpty()) {
        QLocale plain = locale;
        plain.setNumberOptions(QLocale::OmitGroupSeparator);
        // Without a pattern the value gets up to 15 significant digits and no grouping. -0.0
        // compares equal to 0, so it prints without a minus.
        return plain.toString(value == 0 ? 0.0 : value, 'g', 15);
    }

    const QStringList texts = splitSections(pattern);
    const Section positive = parseSection(texts.at(0));
    const Section negative = texts.size() > 1 ? parseSection(texts.at(1)) : Section();
    const Section zero = texts.size() > 2 ? parseSection(texts.at(2)) : Section();

    // When the negative section is missing or empty, a negative value uses the positive section
    // and gets the locale's minus sign in front afterwards.
    const bool useNegative = value < 0 && !negative.empty;
    const Section &signSection = useNegative ? negative : positive;
    const RoundedDigits rounded = roundMagnitude(value, signSection.maxFractionDigits);
    // A value that rounds to zero, such as -0.004 at two decimals, takes the zero section and
    // never gets a minus sign.
    if (rounded.isZero()) {
        const Section &zeroSection = zero.empty ? positive : zero;
        return formatWithSection(roundMagnitude(0.0, zeroSection.maxFractionDigits), zeroSection,
                                 locale);
    }
    const QString text = formatWithSection(rounded, signSection, locale);
    if (value < 0 && !useNegative)
        return locale.negativeSign() + text;
    return text;
}

std::optional<double> parseNumber(const QString &text, const QLocale &locale)
{
    bool ok = false;
    // Trimmed text is read with the locale's decimal point and group separator; text the locale
    // refuses gives nothing.
    const double value = locale.toDouble(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QLocale turkishLocale()
{
    return QLocale(QLocale::Turkish, QLocale::Turkey);
}

} // namespace kovra::format
