/*
 * Converts column values held in QVariant to the type a caller needs, routing Decimal and numeric
 * text through Decimal so that conversions stay exact where they can. Null becomes zero, empty
 * text or nothing, depending on the reader. equal compares numbers of any numeric type by value
 * before falling back to the type's own equality or to the text form.
 */
#include "data/fieldvalue.h"

#include <QLocale>

#include <cmath>

namespace kovra::data::fieldvalue {

namespace {

bool isDecimal(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<Decimal>();
}

bool isNumber(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    // Bool counts as a number, so in equal true matches 1.
    case QMetaType::Bool:
        return true;
    default:
        return isDecimal(value);
    }
}

} // namespace

int toInt(const QVariant &value)
{
    return static_cast<int>(toInt64(value));
}

qint64 toInt64(const QVariant &value)
{
    if (value.isNull())
        return 0;
    if (isDecimal(value))
        return value.value<Decimal>().rescaled(0).value_or(Decimal()).units();
    if (value.metaType().id() == QMetaType::Double)
        return std::llround(value.toDouble());
    if (value.metaType().id() == QMetaType::QString) {
        const auto decimal = Decimal::fromText(value.toString());
        return decimal ? decimal->rescaled(0).value_or(Decimal()).units() : 0;
    }
    return value.toLongLong();
}

double toDouble(const QVariant &value)
{
    if (value.isNull())
        return 0;
    if (isDecimal(value))
        return value.value<Decimal>().toDouble();
    if (value.metaType().id() == QMetaType::QString) {
        const auto decimal = Decimal::fromText(value.toString());
        return decimal ? decimal->toDouble() : 0;
    }
    return value.toDouble();
}

QString toText(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (isDecimal(value))
        return value.value<Decimal>().toText();
    // Uses the shortest text that reads back as the same double, so 0.1 prints as 0.1.
    if (value.metaType().id() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate().toString(Qt::ISODate);
    if (value.metaType().id() == QMetaType::QTime)
        return value.toTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    return value.toString();
}

QDateTime toDateTime(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    case QMetaType::QTime:
        // A time alone is placed on a fixed date so that it still yields a valid date-time.
        return QDateTime(QDate(1899, 12, 30), value.toTime());
    default:
        return {};
    }
}

std::optional<Decimal> toDecimal(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    if (isDecimal(value))
        return value.value<Decimal>();
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        return Decimal(value.toLongLong(), 0);
    case QMetaType::Double:
        // The shortest text that reads back as the same double: 1.005 is 1.005, not 1.00499...
        return Decimal::fromText(
            QString::number(value.toDouble(), 'f', QLocale::FloatingPointShortest));
    case QMetaType::QString:
        return Decimal::fromText(value.toString());
    default:
        return std::nullopt;
    }
}

bool equal(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    if (isNumber(a) && isNumber(b)) {
        const auto left = toDecimal(a);
        const auto right = toDecimal(b);
        if (left && right)
            return *left == *right;
        // Reached when one side has no exact form, such as a double too large for 64-bit units;
        // both are then compared as doubles.
        return toDouble(a) == toDouble(b);
    }
    if (a.metaType() == b.metaType())
        return a == b;
    // Different non-numeric types meet through their text, so a QDate equals a string holding its
    // ISO form.
    return toText(a) == toText(b);
}

} // namespace kovra::data::fieldvalue
