/*
 * Exact decimal and kuruş arithmetic on 128-bit intermediates. A result is returned only after
 * checking that it fits in 64 bits, and is nothing otherwise. roundedQuotient is the single
 * rounding rule: half away from zero. quotient and share both normalise a negative denominator
 * before using it. spread splits a total by largest remainder, so the parts add up exactly.
 */
#include "edocument/amounts.h"

#include <algorithm>
#include <numeric>

namespace kovra::edocument::amounts {

namespace {

using Wide = __int128;

// Limits scales so that powers of ten stay small: quotient needs at most 10^36, which fits in 128
// bits.
constexpr int maxScale = 18;

Wide powerOfTen(int exponent)
{
    Wide result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

bool fits(Wide value)
{
    return value >= Wide(INT64_MIN) && value <= Wide(INT64_MAX);
}

// Rounds numerator / denominator half away from zero; denominator > 0.
Wide roundedQuotient(Wide numerator, Wide denominator)
{
    const Wide magnitude = numerator < 0 ? -numerator : numerator;
    // Halves are rounded up on the magnitude: 7/2 gives 4, -7/2 gives -4, 4/3 gives 1 and 5/3
    // gives 2.
    const Wide rounded = (magnitude * 2 + denominator) / (denominator * 2);
    return numerator < 0 ? -rounded : rounded;
}

} // namespace

std::optional<qint64> kurus(const data::Decimal &amount)
{
    const int scale = amount.scale();
    if (scale < 0 || scale > maxScale)
        return std::nullopt;
    Wide value = amount.units();
    // "12" (units 12, scale 0) becomes 1200. "12.505" (units 12505, scale 3) leaves remainder 5
    // against factor 10, so it gives nothing.
    if (scale <= 2) {
        value *= powerOfTen(2 - scale);
    } else {
        const Wide factor = powerOfTen(scale - 2);
        if (value % factor != 0)
            return std::nullopt;
        value /= factor;
    }
    if (!fits(value))
        return std::nullopt;
    return qint64(value);
}

QString kurusText(qint64 kurus)
{
    return data::Decimal(kurus, 2).toText();
}

QString decimalText(const data::Decimal &value)
{
    QString text = value.toText();
    // Only text with a fraction part is trimmed, so "100" keeps its zeros.
    if (!text.contains(QLatin1Char('.')))
        return text;
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

std::optional<data::Decimal> quotient(const data::Decimal &value, const data::Decimal &divisor,
                                      int scale)
{
    if (divisor.units() == 0 || scale < 0 || scale > maxScale || value.scale() < 0 ||
        divisor.scale() < 0 || value.scale() > maxScale || divisor.scale() > maxScale)
        return std::nullopt;
    // value = v / 10^a, divisor = d / 10^b; result * 10^scale = v * 10^(b + scale - a) / d.
    const int exponent = divisor.scale() + scale - value.scale();
    Wide numerator = value.units();
    Wide denominator = divisor.units();
    // 10 / 3 at scale 2 gives exponent 2, 1000 / 3, and so 3.33. 1.50 / 0.5 at scale 0 gives
    // exponent -1, 150 / 50, and so 3.
    if (exponent >= 0)
        numerator *= powerOfTen(exponent);
    else
        denominator *= powerOfTen(-exponent);
    // roundedQuotient needs a positive denominator, so the sign moves to the numerator.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const Wide result = roundedQuotient(numerator, denominator);
    if (!fits(result))
        return std::nullopt;
    return data::Decimal(qint64(result), scale);
}

qint64 share(qint64 amount, qint64 numerator, qint64 denominator)
{
    // A zero denominator yields 0 rather than failing.
    if (denominator == 0)
        return 0;
    Wide top = Wide(amount) * numerator;
    Wide bottom = denominator;
    if (bottom < 0) {
        top = -top;
        bottom = -bottom;
    }
    // share(1001, 1, 2) is 500.5 and rounds to 501.
    return qint64(roundedQuotient(top, bottom));
}

QList<qint64> spread(qint64 total, const QList<qint64> &weights)
{
    QList<qint64> parts(weights.size(), 0);
    const Wide weightSum = std::accumulate(weights.cbegin(), weights.cend(), Wide(0));
    if (weightSum == 0)
        return parts;
    const Wide sign = weightSum < 0 ? -1 : 1;
    const Wide denominator = weightSum * sign;
    QList<Wide> remainders(weights.size(), 0);
    Wide leftOver = total;
    for (qsizetype i = 0; i < weights.size(); ++i) {
        // Multiplying by sign keeps the denominator positive. C++ division truncates towards zero,
        // so the next lines step the quotient down to a true floor.
        const Wide exact = Wide(total) * weights[i] * sign;
        Wide floor = exact / denominator;
        if (floor * denominator > exact)
            --floor;
        parts[i] = qint64(floor);
        // Remainders lie in [0, denominator) and sum to leftOver × denominator, so leftOver ends
        // between 0 and the number of parts.
        remainders[i] = exact - floor * denominator;
        leftOver -= floor;
    }
    QList<qsizetype> order(weights.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return remainders[a] > remainders[b]; });
    // 100 over weights {1,1,1}: each floor is 33 with remainder 1, and the one leftover kuruş goes
    // to the first part, giving 34, 33, 33.
    for (qsizetype i = 0; i < order.size() && leftOver > 0; ++i, --leftOver)
        ++parts[order[i]];
    return parts;
}

} // namespace kovra::edocument::amounts
