#pragma once

#include "data/decimal.h"

#include <QList>
#include <QString>

#include <optional>

namespace kovra::edocument {

// Exact arithmetic on the store's decimal values for the e-document: money in whole kuruş
// (64-bit), other values as data::Decimal. Nothing here goes through floating point.
namespace amounts {

// The amount in kuruş when it has no digits below the kuruş ("12.50", "12.500000", "12" all give
// 1250); nothing when it has ("12.505") or does not fit.
std::optional<qint64> kurus(const data::Decimal &amount);

// UBL amount text: two fraction digits, "." before them, no grouping: 1250 gives "12.50", -4
// gives "-0.04".
QString kurusText(qint64 kurus);

// The exact value as UBL decimal text without trailing fraction zeros: 2.5000 gives "2.5",
// 3.000 gives "3", -0.10 gives "-0.1".
QString decimalText(const data::Decimal &value);

// value / divisor rounded half away from zero to `scale` fraction digits; nothing when the
// divisor is 0 or the result does not fit.
std::optional<data::Decimal> quotient(const data::Decimal &value, const data::Decimal &divisor,
                                      int scale);

// amount * numerator / denominator in kuruş, rounded half away from zero (the store's ROUND).
qint64 share(qint64 amount, qint64 numerator, qint64 denominator);

// `total` kuruş split in proportion to `weights` so that the parts add up to `total` exactly:
// each part takes the whole kuruş of its exact share and the kuruş left over go one each to the
// largest remainders, ties to the earlier weight. All zero when the weights add up to zero.
QList<qint64> spread(qint64 total, const QList<qint64> &weights);

} // namespace amounts

} // namespace kovra::edocument
