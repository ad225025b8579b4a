#pragma once

#include "data/decimal.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace kovra::data {

// Reading a column value (as it came from the database: null, int, qint64, double, Decimal,
// QString, QByteArray, QDate, QTime, QDateTime, bool) in the type the caller asks for. Null reads
// as 0, empty text or an invalid date-time, as the grids and forms expect.
namespace fieldvalue {

int toInt(const QVariant &value);
qint64 toInt64(const QVariant &value);
double toDouble(const QVariant &value);
QString toText(const QVariant &value);
QDateTime toDateTime(const QVariant &value);
// The exact value of a number, or nothing when the value is null or not a number.
std::optional<Decimal> toDecimal(const QVariant &value);

// Equality as a locate needs it: numbers by value, text exactly (case-sensitive), dates and
// times by value.
bool equal(const QVariant &a, const QVariant &b);

} // namespace fieldvalue

} // namespace kovra::data
