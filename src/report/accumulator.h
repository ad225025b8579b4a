#pragma once

#include <QString>
#include <QVariant>

namespace kovra::report {

// Running SUM, COUNT, MIN, MAX and AVG of the values given to add(); null values are left out.
class Accumulator
{
public:
    void add(const QVariant &value);
    void reset() { *this = Accumulator(); }
    // function is SUM, COUNT, MIN, MAX or AVG; AVG, MIN and MAX of nothing are null.
    QVariant result(const QString &function) const;

private:
    double m_sum = 0.0;
    qint64 m_count = 0;
    QVariant m_minimum;
    QVariant m_maximum;
};

} // namespace kovra::report
