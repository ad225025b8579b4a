/*
 * Checks how ImportValue::of turns one spreadsheet cell into a card value for a column of a given
 * kind: text, whole number or decimal. Each case pairs a cell and a kind with the expected result.
 * An expected std::nullopt means the cell cannot be converted. An invalid QVariant means the card
 * field stays NULL. Both sides go through shown before comparison, so a mismatch prints type and
 * value together.
 */
#include "spreadsheet/exceldate.h"
#include "spreadsheet/importvalue.h"

#include <gtest/gtest.h>

#include "support/qstringprinter.h"

namespace kovra::spreadsheet {
namespace {

using Kind = ImportValue::Kind;

// Renders a conversion result as one string: "cannot convert" for nullopt, "NULL" for an invalid
// variant, and otherwise the type name and the value, so an int 18 gives "int 18". Comparing these
// strings also tells a QString "18" apart from an int 18.
std::string shown(const std::optional<QVariant> &value)
{
    // The nullopt test must come first, because isValid and the rest dereference the optional.
    if (!value)
        return "cannot convert";
    if (!value->isValid())
        return "NULL";
    return QStringLiteral("%1 %2").arg(value->typeName(), value->toString()).toStdString();
}

TEST(ImportValueTest, CellsBecomeCardValuesAsTheUserReadsThem)
{
    // A default QVariant is invalid. It is the expected value for empty or blank cells, which
    // become NULL rather than a conversion failure.
    const QVariant null;
    // The time is midnight, so the text column expects the date alone, "05.01.2024". The next
    // cases show that a time of day adds "hh:mm:ss", and a date on dayZero leaves only the time.
    const QDateTime day(QDate(2024, 1, 5), QTime(0, 0));
    const struct
    {
        CellValue cell;
        Kind kind;
        // nullopt expects a refusal, an invalid variant expects NULL, and anything else expects
        // that exact type and value.
        std::optional<QVariant> value;
    } cases[] = {
        // Text columns: codes and tax numbers keep all their digits and no fraction.
        {CellValue::number(1001), Kind::Text, QStringLiteral("1001")},
        {CellValue::number(1001, QStringLiteral("0.00")), Kind::Text, QStringLiteral("1001")},
        {CellValue::number(1234567890), Kind::Text, QStringLiteral("1234567890")},
        {CellValue::number(12345678901.0), Kind::Text, QStringLiteral("12345678901")},
        {CellValue::number(1e20), Kind::Text, QStringLiteral("100000000000000000000")},
        {CellValue::number(-42), Kind::Text, QStringLiteral("-42")},
        {CellValue::number(12.5), Kind::Text, QStringLiteral("12,5")},
        {CellValue::number(0.1 + 0.2), Kind::Text, QStringLiteral("0,30000000000000004")},
        {CellValue::text(QStringLiteral("0123456789")), Kind::Text, QStringLiteral("0123456789")},
        {CellValue::text(QStringLiteral(" Çay  ")), Kind::Text, QStringLiteral(" Çay  ")},
        {CellValue::text(QStringLiteral("=Özel")), Kind::Text, QStringLiteral("=Özel")},
        {CellValue::date(day), Kind::Text, QStringLiteral("05.01.2024")},
        {CellValue::date(QDateTime(QDate(2024, 2, 29), QTime(8, 5, 9))), Kind::Text,
         QStringLiteral("29.02.2024 08:05:09")},
        {CellValue::date(QDateTime(ExcelDate::dayZero(), QTime(8, 5))), Kind::Text,
         QStringLiteral("08:05:00")},
        {CellValue::boolean(true), Kind::Text, QStringLiteral("DOĞRU")},
        {CellValue(), Kind::Text, null},
        {CellValue::text(QString()), Kind::Text, null},

        // Whole numbers (`KDV`).
        {CellValue::number(18), Kind::WholeNumber, 18},
        {CellValue::number(18.0, QStringLiteral("0.00")), Kind::WholeNumber, 18},
        {CellValue::text(QStringLiteral("18")), Kind::WholeNumber, 18},
        {CellValue::text(QStringLiteral(" 8 ")), Kind::WholeNumber, 8},
        {CellValue::text(QStringLiteral("18,0")), Kind::WholeNumber, 18},
        {CellValue::text(QStringLiteral("1.000")), Kind::WholeNumber, 1000},
        {CellValue::text(QStringLiteral("-1")), Kind::WholeNumber, -1},
        {CellValue::number(18.5), Kind::WholeNumber, std::nullopt},
        {CellValue::text(QStringLiteral("18,5")), Kind::WholeNumber, std::nullopt},
        {CellValue::text(QStringLiteral("%18")), Kind::WholeNumber, std::nullopt},
        {CellValue::text(QStringLiteral("on sekiz")), Kind::WholeNumber, std::nullopt},
        {CellValue::number(3e9), Kind::WholeNumber, std::nullopt},
        {CellValue::date(day), Kind::WholeNumber, std::nullopt},
        {CellValue::boolean(true), Kind::WholeNumber, std::nullopt},
        {CellValue(), Kind::WholeNumber, null},
        {CellValue::text(QStringLiteral("  ")), Kind::WholeNumber, null},

        // Decimals (`BIRIM_FIYAT`) in the Turkish locale.
        {CellValue::number(12.5), Kind::Decimal, 12.5},
        {CellValue::text(QStringLiteral("12,50")), Kind::Decimal, 12.5},
        {CellValue::text(QStringLiteral("1.234,56")), Kind::Decimal, 1234.56},
        {CellValue::text(QStringLiteral("1234,56")), Kind::Decimal, 1234.56},
        {CellValue::text(QStringLiteral("-0,5")), Kind::Decimal, -0.5},
        // A "." decimal point that the Turkish reading refuses; "1.234" stays Turkish grouping.
        {CellValue::text(QStringLiteral("6.5")), Kind::Decimal, 6.5},
        {CellValue::text(QStringLiteral("1.234")), Kind::Decimal, 1234.0},
        {CellValue::text(QStringLiteral("1,234.5")), Kind::Decimal, std::nullopt},
        {CellValue::text(QStringLiteral("12,50 TL")), Kind::Decimal, std::nullopt},
        {CellValue::text(QStringLiteral("nan")), Kind::Decimal, std::nullopt},
        {CellValue::text(QStringLiteral("inf")), Kind::Decimal, std::nullopt},
        {CellValue::date(day), Kind::Decimal, std::nullopt},
        {CellValue(), Kind::Decimal, null},
    };
    // Every case runs even after a failure, so one run reports all mismatches.
    for (const auto &x : cases) {
        // The table rows carry no names, so the cell's display text and the kind's number identify
        // the failing case.
        EXPECT_EQ(shown(ImportValue::of(x.cell, x.kind)), shown(x.value))
            << x.cell.displayText().toStdString() << " as kind " << int(x.kind);
    }
}

} // namespace
} // namespace kovra::spreadsheet
