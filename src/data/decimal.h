#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>
#include <optional>

namespace kovra::data {

// An exact NUMERIC/DECIMAL value as the database keeps it: a 64-bit integer and the number of
// fraction digits (units 12345 with scale 2 is 123.45). Converting to and from text never goes
// through floating point.
class Decimal
{
public:
    Decimal() = default;
    Decimal(std::int64_t units, int scale) : m_units(units), m_scale(scale) {}

    // "-12.345", "12", ".5", "1,5" (either separator); nothing for anything else.
    static std::optional<Decimal> fromText(const QString &text);

    std::int64_t units() const { return m_units; }
    int scale() const { return m_scale; }

    QString toText() const;
    double toDouble() const;
    // The same value with `scale` fraction digits, rounded half away from zero when digits are
    // dropped; nothing when it does not fit into 64 bits.
    std::optional<Decimal> rescaled(int scale) const;

    friend bool operator==(const Decimal &a, const Decimal &b);

private:
    std::int64_t m_units = 0;
    int m_scale = 0;
};

} // namespace kovra::data

Q_DECLARE_TYPEINFO(kovra::data::Decimal, Q_RELOCATABLE_TYPE);
Q_DECLARE_METATYPE(kovra::data::Decimal)
