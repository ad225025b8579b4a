/*
 * Reads back a number printed in Turkish style and derives an Excel number format that prints it
 * the same way.
 */
#include "reportexport/turkishnumber.h"

#include <QRegularExpression>

namespace kovra::reportexport {

std::optional<TurkishNumber> TurkishNumber::parse(const QString &text)
{
    // Thousands are grouped by dots in threes and decimals follow a comma, as in "-1.234,56"; a
    // text with dots in other places does not match.
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(-?)(\d{1,3}(?:\.\d{3})+|\d+)(?:,(\d+))?$)"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    QString whole = match.captured(2);
    const bool grouped = whole.contains(QLatin1Char('.'));
    whole.remove(QLatin1Char('.'));
    const QString fraction = match.captured(3);
    if ((whole.size() > 1 && whole.startsWith(QLatin1Char('0'))) ||
        whole.size() + fraction.size() > 15)
        return std::nullopt;
    bool ok = false;
    const double magnitude =
        (whole + (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction)).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    // "1.234,56" gives 1234.56 with "#,##0.00", while "12345" has no grouping and more than three
    // digits, so it gets "0".
    QString format = grouped || whole.size() <= 3 ? QStringLiteral("#,##0") : QStringLiteral("0");
    if (!fraction.isEmpty())
        format += QLatin1Char('.') + QString(fraction.size(), QLatin1Char('0'));
    return TurkishNumber{match.captured(1).isEmpty() ? magnitude : -magnitude, format};
}

} // namespace kovra::reportexport
