/*
 * Turns expression values into numbers, truth values, orderings and printed text. isNumeric
 * decides which types take part in arithmetic, and toNumber, isTrue and compareValues build on it.
 * When neither a numeric nor a same-type temporal comparison applies, compareValues compares the
 * valueText output, so the printed form also decides the order of mixed values.
 */
#include "report/valuetext.h"

#include "format/numberpattern.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace kovra::report {

namespace {

bool isTemporal(const QVariant &value)
{
    // Only these three types count as temporal, and compareValues also needs both sides to have
    // the same one of them.
    const int type = value.typeId();
    return type == QMetaType::QDate || type == QMetaType::QDateTime || type == QMetaType::QTime;
}

} // namespace

bool isNumeric(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    // Bool counts as numeric, so true is 1 and false is 0 in arithmetic and in comparisons.
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

double toNumber(const QVariant &value)
{
    if (isNumeric(value))
        return value.toDouble();
    // A string is parsed after trimming, so " 12.5 " gives 12.5 and "abc" gives 0.
    if (value.typeId() == QMetaType::QString) {
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        return ok ? number : 0.0;
    }
    // Null values and every other type become 0.
    return 0.0;
}

bool isTrue(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return false;
    if (isNumeric(value))
        return value.toDouble() != 0.0;
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString().trimmed();
        // Blank text, "0" and "false" in any case are false, so " FALSE " is false and "no" is
        // true.
        return !text.isEmpty() && text != QLatin1String("0") &&
               text.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
    }
    // Any other valid, non-null value, such as a date, is true.
    return true;
}

int compareValues(const QVariant &left, const QVariant &right)
{
    const bool leftNull = !left.isValid() || left.isNull();
    const bool rightNull = !right.isValid() || right.isNull();
    // A null pairs with a number as 0, so null sorts below 5 and equals 0. Two nulls fall through
    // and compare as two empty texts, which makes them equal.
    if ((isNumeric(left) || leftNull) && (isNumeric(right) || rightNull) &&
        !(leftNull && rightNull)) {
        const double a = toNumber(left);
        const double b = toNumber(right);
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    if (isTemporal(left) && isTemporal(right) && left.typeId() == right.typeId()) {
        const QPartialOrdering order = QVariant::compare(left, right);
        if (order == QPartialOrdering::Less)
            return -1;
        return order == QPartialOrdering::Greater ? 1 : 0;
    }
    // A string against a number compares as text, so "10" sorts before 9 because '1' comes before
    // '9'.
    return QString::compare(valueText(left), valueText(right));
}

bool valuesEqual(const QVariant &left, const QVariant &right)
{
    return compareValues(left, right) == 0;
}

QString valueText(const QVariant &value, const ValueFormat &format)
{
    if (!value.isValid() || value.isNull())
        return {};
    // Built once on the first call and shared by every later call, whatever format is passed.
    static const QLocale locale = format::turkishLocale();
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        // Bool is caught here before the numeric branch, so it prints a word and hideZero never
        // blanks false.
        return value.toBool() ? QStringLiteral("Evet") : QStringLiteral("Hayır");
    case QMetaType::QDate:
        return locale.toString(value.toDate(), format.datePattern.isEmpty()
                                                   ? QStringLiteral("dd.MM.yyyy")
                                                   : format.datePattern);
    case QMetaType::QTime:
        return locale.toString(value.toTime(), format.datePattern.isEmpty()
                                                   ? QStringLiteral("HH:mm")
                                                   : format.datePattern);
    case QMetaType::QDateTime:
        return locale.toString(value.toDateTime(), format.datePattern.isEmpty()
                                                       ? QStringLiteral("dd.MM.yyyy HH:mm")
                                                       : format.datePattern);
    default:
        break;
    }
    if (isNumeric(value)) {
        const double number = value.toDouble();
        // With hideZero, 0 and 0.0 print as empty text, while 0.001 still goes to formatNumber.
        if (format.hideZero && number == 0.0)
            return {};
        return format::formatNumber(number, format.numberPattern, locale);
    }
    return value.toString();
}

} // namespace kovra::report
