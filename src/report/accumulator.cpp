/*
 * Keeps running aggregates for a report. add() skips invalid and null values, sums their numeric
 * form and tracks the extremes with compareValues. result() picks an aggregate by name, and any
 * other name gives the sum.
 */
#include "report/accumulator.h"

#include "report/valuetext.h"

namespace kovra::report {

void Accumulator::add(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return;
    m_sum += toNumber(value);
    ++m_count;
    // The first value sets both extremes instead of being compared with the empty starting
    // variants.
    if (m_count == 1 || compareValues(value, m_minimum) < 0)
        m_minimum = value;
    if (m_count == 1 || compareValues(value, m_maximum) > 0)
        m_maximum = value;
}

QVariant Accumulator::result(const QString &function) const
{
    if (function == QLatin1String("COUNT"))
        return m_count;
    if (function == QLatin1String("MIN"))
        return m_minimum;
    if (function == QLatin1String("MAX"))
        return m_maximum;
    // AVG of no values is null instead of a division by zero; 2, 4 and 9 give 15 / 3 = 5.
    if (function == QLatin1String("AVG"))
        return m_count == 0 ? QVariant() : QVariant(m_sum / double(m_count));
    return m_sum;
}

} // namespace kovra::report
