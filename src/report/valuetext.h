#pragma once

#include <QString>
#include <QVariant>

namespace kovra::report {

// How expression values behave: a null value is 0 in arithmetic and empty in text.
bool isNumeric(const QVariant &value);
double toNumber(const QVariant &value);
bool isTrue(const QVariant &value);
// Numbers compare as numbers, dates and times as such, anything else as text.
int compareValues(const QVariant &left, const QVariant &right);
bool valuesEqual(const QVariant &left, const QVariant &right);

struct ValueFormat
{
    QString numberPattern; // empty: shortest plain number
    QString datePattern;   // empty: dd.MM.yyyy
    bool hideZero = false;
};

// The text a value prints as, in the Turkish locale.
QString valueText(const QVariant &value, const ValueFormat &format = {});

} // namespace kovra::report
