#include "data/decimal.h"

#include <cmath>

namespace kovra::data {

namespace {

// Fraction digits are capped at 18, which also keeps every power of ten here within 64 bits.
constexpr int maxScale = 18;

std::optional<std::int64_t> powerOfTen(int exponent)
{
    if (exponent < 0 || exponent > maxScale)
        return std::nullopt;
    std::int64_t result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

} // namespace

std::optional<Decimal> Decimal::fromText(const QString &text)
{
    const QString trimmed = text.trimmed();
    int position = 0;
    bool negative = false;
    if (position < trimmed.size() && (trimmed[position] == '-' || trimmed[position] == '+'))
        negative = trimmed[position++] == '-';

    std::int64_t units = 0;
    int scale = 0;
    bool seenSeparator = false;
    bool seenDigit = false;
    for (; position < trimmed.size(); ++position) {
        const QChar c = trimmed[position];
        if ((c == '.' || c == ',') && !seenSeparator) {
            seenSeparator = true;
            continue;
        }
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
        const int digit = c.unicode() - '0';
        // Rejects a digit that would overflow the units or would be a 19th fraction digit.
        if (units > (INT64_MAX - digit) / 10 || scale == maxScale)
            return std::nullopt;
        units = units * 10 + digit;
        seenDigit = true;
        if (seenSeparator)
            ++scale;
    }
    if (!seenDigit)
        return std::nullopt;
    // For "-12,5" this gives units -125 at scale 1; a second separator falls through to the digit
    // test and fails.
    return Decimal(negative ? -units : units, scale);
}

QString Decimal::toText() const
{
    const bool negative = m_units < 0;
    // The magnitude as unsigned so that INT64_MIN prints too.
    const std::uint64_t magnitude =
        negative ? std::uint64_t(0) - static_cast<std::uint64_t>(m_units) : m_units;
    QString digits = QString::number(magnitude);
    if (m_scale > 0) {
        // For units 5 at scale 3, "5" is padded to "0005" and then split into "0.005".
        if (digits.size() <= m_scale)
            digits.prepend(QString(m_scale - digits.size() + 1, '0'));
        digits.insert(digits.size() - m_scale, '.');
    }
    return negative ? '-' + digits : digits;
}

double Decimal::toDouble() const
{
    // Through text, so that 0.1 stored as (1, 1) becomes the double nearest to 0.1.
    return toText().toDouble();
}

std::optional<Decimal> Decimal::rescaled(int scale) const
{
    if (scale == m_scale)
        return *this;
    if (scale > m_scale) {
        const auto factor = powerOfTen(scale - m_scale);
        if (!factor || std::llabs(m_units) > INT64_MAX / *factor)
            return std::nullopt;
        return Decimal(m_units * *factor, scale);
    }
    const auto factor = powerOfTen(m_scale - scale);
    if (!factor)
        return std::nullopt;
    std::int64_t quotient = m_units / *factor;
    const std::int64_t remainder = m_units % *factor;
    // Rounds half away from zero: 12345 at scale 2 taken to scale 1 gives 1234 with remainder 5,
    // and 5 * 2 >= 10 makes it 1235; -12345 likewise becomes -1235.
    if (std::llabs(remainder) * 2 >= *factor)
        quotient += m_units < 0 ? -1 : 1;
    return Decimal(quotient, scale);
}

bool operator==(const Decimal &a, const Decimal &b)
{
    const int scale = std::max(a.m_scale, b.m_scale);
    const auto left = a.rescaled(scale);
    const auto right = b.rescaled(scale);
    // For example, 150 at scale 2 equals 15 at scale 1; a value that cannot be rescaled compares
    // unequal.
    return left && right && left->m_units == right->m_units;
}

} // namespace kovra::data
