// ETTN, document numbers, party identities, amounts and the amount in words.

#include "support/qstringprinter.h"

#include "edocument/amounts.h"
#include "edocument/documentnumber.h"
#include "edocument/ettn.h"
#include "edocument/lirainwords.h"
#include "edocument/partyidentity.h"

#include <QSet>

#include <gtest/gtest.h>

namespace kovra::edocument::test {
namespace {

// Parses a literal the tests know to be well formed. The result is read with value() and not
// checked first, so the literal must parse.
data::Decimal decimalOf(const char *text)
{
    return data::Decimal::fromText(QString::fromUtf8(text)).value();
}

// Creates 100 ETTNs. Each must be valid, already upper case, and have '4' at index 14, the first
// character of the third group in the 8-4-4-4-12 layout. The set must end with 100 entries, so any
// repeated ETTN fails the test.
TEST(Ettn, IsAnUpperCaseVersion4Uuid)
{
    QSet<QString> seen;
    for (int i = 0; i < 100; ++i) {
        const QString ettn = Ettn::create();
        EXPECT_TRUE(Ettn::isValid(ettn)) << ettn.toStdString();
        EXPECT_EQ(ettn, ettn.toUpper());
        EXPECT_EQ(ettn.at(14), QLatin1Char('4')) << ettn.toStdString();
        seen.insert(ettn);
    }
    EXPECT_EQ(seen.size(), 100);
}

// Only the bare 36-character hyphenated form is accepted, in either case. Braces, the unhyphenated
// form, a non-hex letter and the empty string are refused.
TEST(Ettn, TakesEitherCaseAndRefusesOtherShapes)
{
    EXPECT_TRUE(Ettn::isValid(QStringLiteral("04e26a62-7c00-46d0-878c-6f7c60834525")));
    EXPECT_TRUE(Ettn::isValid(QStringLiteral("F47AC10B-58CC-4372-A567-0E02B2C3D479")));
    EXPECT_FALSE(Ettn::isValid(QStringLiteral("{F47AC10B-58CC-4372-A567-0E02B2C3D479}")));
    EXPECT_FALSE(Ettn::isValid(QStringLiteral("F47AC10B58CC4372A5670E02B2C3D479")));
    EXPECT_FALSE(Ettn::isValid(QStringLiteral("G47AC10B-58CC-4372-A567-0E02B2C3D479")));
    EXPECT_FALSE(Ettn::isValid(QString()));
}

// One row of the table: a prefix, a year and the last number used, with the number next is
// expected to give.
struct NumberCase
{
    const char *prefix;
    int year;
    const char *lastUsed;
    const char *next; // empty when refused
};

class NextDocumentNumber : public ::testing::TestWithParam<NumberCase>
{};

// The result must match the row. The error must be set exactly when the result is empty. Any
// number produced must also pass isValid, so next and isValid must agree on the format.
TEST_P(NextDocumentNumber, FollowsThePrefixYearAndSequence)
{
    const NumberCase &number = GetParam();
    QString error;
    const QString next = DocumentNumber::next(QString::fromUtf8(number.prefix), number.year,
                                              QString::fromUtf8(number.lastUsed), &error);
    EXPECT_EQ(next, QString::fromUtf8(number.next));
    EXPECT_EQ(error.isEmpty(), !next.isEmpty()) << error.toStdString();
    if (!next.isEmpty()) {
        EXPECT_TRUE(DocumentNumber::isValid(next));
    }
}

// A number is a three-letter prefix, a four-digit year and a nine-digit sequence, so
// KVR2026000000041 leads to KVR2026000000042. An empty last number, a new year or another prefix
// restarts at 1. Refused: a last number from a later year, a sequence already at 999999999, a
// malformed last number, a lower-case or non-ASCII prefix, and a two-letter prefix. A digit inside
// the prefix, as in K2R, is accepted.
INSTANTIATE_TEST_SUITE_P(
    Numbers, NextDocumentNumber,
    ::testing::Values(NumberCase{"KVR", 2026, "", "KVR2026000000001"},
                      NumberCase{"KVR", 2026, "KVR2026000000041", "KVR2026000000042"},
                      NumberCase{"KVR", 2026, "KVR2026000999999", "KVR2026001000000"},
                      NumberCase{"KVR", 2027, "KVR2026000000041", "KVR2027000000001"},
                      NumberCase{"KVR", 2026, "ABC2026000000041", "KVR2026000000001"},
                      NumberCase{"K2R", 2026, "", "K2R2026000000001"},
                      NumberCase{"KVR", 2026, "KVR2027000000003", ""},
                      NumberCase{"KVR", 2026, "KVR2026999999999", ""},
                      NumberCase{"KVR", 2026, "KVR26-41", ""}, NumberCase{"kvr", 2026, "", ""},
                      NumberCase{"KÇR", 2026, "", ""}, NumberCase{"KV", 2026, "", ""}));

// parse splits GIB2026000000105 into GIB, 2026 and 105, with the leading zeros of the sequence
// dropped. Besides the commented cases, year 1999 is expected to be refused.
TEST(DocumentNumber, ReadsItsParts)
{
    const auto number = DocumentNumber::parse(QStringLiteral("GIB2026000000105"));
    ASSERT_TRUE(number.has_value());
    EXPECT_EQ(number->prefix(), QStringLiteral("GIB"));
    EXPECT_EQ(number->year(), 2026);
    EXPECT_EQ(number->sequence(), 105);
    EXPECT_FALSE(DocumentNumber::isValid(QStringLiteral("GIB20090000000001"))); // 17 characters
    EXPECT_FALSE(DocumentNumber::isValid(QStringLiteral("GIB2026000000000")));  // sequence 0
    EXPECT_FALSE(DocumentNumber::isValid(QStringLiteral("GIB1999000000001")));
}

// The cases expect the scheme to follow the digit count once spaces are removed: 10 digits give
// VKN and 11 give TCKN. Nine or twelve digits, a letter O among the digits, or an empty string
// give None. digits() is the call that strips the spaces.
TEST(PartyIdentity, TellsVknFromTcknByItsDigits)
{
    using Scheme = PartyIdentity::Scheme;
    EXPECT_EQ(PartyIdentity::schemeOf(QStringLiteral("1234567803")), Scheme::Vkn);
    EXPECT_EQ(PartyIdentity::schemeOf(QStringLiteral(" 123 456 7803 ")), Scheme::Vkn);
    EXPECT_EQ(PartyIdentity::schemeOf(QStringLiteral("10000000146")), Scheme::Tckn);
    EXPECT_EQ(PartyIdentity::schemeOf(QStringLiteral("11111111111")), Scheme::Tckn);
    EXPECT_EQ(PartyIdentity::schemeOf(QStringLiteral("123456789")), Scheme::None);
    EXPECT_EQ(PartyIdentity::schemeOf(QStringLiteral("123456789012")), Scheme::None);
    EXPECT_EQ(PartyIdentity::schemeOf(QStringLiteral("12345678O3")), Scheme::None);
    EXPECT_EQ(PartyIdentity::schemeOf(QString()), Scheme::None);
    EXPECT_EQ(PartyIdentity::digits(QStringLiteral(" 123 456 7803 ")),
              QStringLiteral("1234567803"));
}

// The last word becomes the family name and the words before it the first name, with runs of
// spaces collapsed to one. A single word or an empty name leaves both parts empty, which the
// lambda shows as "|".
TEST(PartyIdentity, SplitsAPersonsNameAtTheLastWord)
{
    const auto split = [](const char *name) {
        const auto parts = PartyIdentity::splitName(QString::fromUtf8(name));
        return parts.first + QLatin1Char('|') + parts.family;
    };
    EXPECT_EQ(split("Ali Yılmaz"), QStringLiteral("Ali|Yılmaz"));
    EXPECT_EQ(split("  Ayşe  Nur   YILMAZ "), QStringLiteral("Ayşe Nur|YILMAZ"));
    EXPECT_EQ(split("Mehmet Ali Öztürk Kaya"), QStringLiteral("Mehmet Ali Öztürk|Kaya"));
    EXPECT_EQ(split("Ayşe"), QStringLiteral("|"));
    EXPECT_EQ(split(""), QStringLiteral("|"));
}

// kurus gives an integer count of kuruş only when no non-zero digit lies past the second decimal
// place. So 12.500000 gives 1250 and 12.505 gives nullopt. The decimal built from INT64_MAX is
// also expected to give nullopt. kurusText writes two decimals and keeps the sign below one lira.
TEST(Amounts, KurusOnlyWhenNothingIsBelowIt)
{
    EXPECT_EQ(amounts::kurus(decimalOf("12.50")), 1250);
    EXPECT_EQ(amounts::kurus(decimalOf("12.500000")), 1250);
    EXPECT_EQ(amounts::kurus(decimalOf("12")), 1200);
    EXPECT_EQ(amounts::kurus(decimalOf("-0.04")), -4);
    EXPECT_EQ(amounts::kurus(decimalOf("12.505")), std::nullopt);
    EXPECT_EQ(amounts::kurus(data::Decimal(INT64_MAX, 0)), std::nullopt);
    EXPECT_EQ(amounts::kurusText(1250), QStringLiteral("12.50"));
    EXPECT_EQ(amounts::kurusText(-4), QStringLiteral("-0.04"));
    EXPECT_EQ(amounts::kurusText(0), QStringLiteral("0.00"));
}

// Trailing zeros after the point are dropped, then the point itself if nothing follows it, so
// 0.000 reads 0 and -0.10 reads -0.1. Zeros before the point, as in 1200, stay.
TEST(Amounts, DecimalTextDropsTrailingZeros)
{
    EXPECT_EQ(amounts::decimalText(decimalOf("2.5000")), QStringLiteral("2.5"));
    EXPECT_EQ(amounts::decimalText(decimalOf("3.000")), QStringLiteral("3"));
    EXPECT_EQ(amounts::decimalText(decimalOf("0.000")), QStringLiteral("0"));
    EXPECT_EQ(amounts::decimalText(decimalOf("-0.10")), QStringLiteral("-0.1"));
    EXPECT_EQ(amounts::decimalText(decimalOf("1200")), QStringLiteral("1200"));
}

TEST(Amounts, QuotientRoundsHalfAwayFromZero)
{
    EXPECT_EQ(amounts::quotient(decimalOf("58.28"), decimalOf("7"), 6)->toText(),
              QStringLiteral("8.325714"));
    EXPECT_EQ(amounts::quotient(decimalOf("641.67"), decimalOf("2"), 6)->toText(),
              QStringLiteral("320.835000"));
    EXPECT_EQ(amounts::quotient(decimalOf("1"), decimalOf("8"), 2)->toText(),
              QStringLiteral("0.13"));
    EXPECT_EQ(amounts::quotient(decimalOf("-1"), decimalOf("8"), 2)->toText(),
              QStringLiteral("-0.13"));
    EXPECT_EQ(amounts::quotient(decimalOf("100.00"), decimalOf("2.350"), 4)->toText(),
              QStringLiteral("42.5532"));
    EXPECT_EQ(amounts::quotient(decimalOf("1"), decimalOf("0.000"), 2), std::nullopt);
}

TEST(Amounts, ShareRoundsAsTheStoreDoes)
{
    EXPECT_EQ(amounts::share(3710, 5, 10), 1855);
    EXPECT_EQ(amounts::share(291946, 9, 10), 262751); // 2627.514
    EXPECT_EQ(amounts::share(5, 1, 2), 3);            // 0.025 -> 0.03
    EXPECT_EQ(amounts::share(-5, 1, 2), -3);
}

// spread must return parts that sum exactly to the total. 1855 over 1812 and 1898 divides with no
// remainder, since the weights add up to 3710, twice the total. A weight of zero gets nothing.
// When every weight is zero, every part is zero even though the total is 10.
TEST(Amounts, SpreadAddsUpExactlyWithTheLargestRemainders)
{
    EXPECT_EQ(amounts::spread(1855, {1812, 1898}), (QList<qint64>{906, 949}));
    // 100 kuruş over three equal weights: the first gets the odd kuruş.
    EXPECT_EQ(amounts::spread(100, {1, 1, 1}), (QList<qint64>{34, 33, 33}));
    // 262751 over 246913 and 45033: 222221.36 and 40529.64, the kuruş left goes to the second.
    EXPECT_EQ(amounts::spread(262751, {246913, 45033}), (QList<qint64>{222221, 40530}));
    EXPECT_EQ(amounts::spread(10, {0, 0}), (QList<qint64>{0, 0}));
    EXPECT_EQ(amounts::spread(7, {0, 5, 0}), (QList<qint64>{0, 7, 0}));
}

// Words are capitalised and joined by single spaces. Bir is dropped before Yüz and Bin but kept
// before Milyon: 1000 gives Bin, 101000 gives Yüz Bir Bin and 1000000 gives Bir Milyon. 2147483647
// is the largest int.
TEST(LiraInWords, WritesTurkishNumberWords)
{
    EXPECT_EQ(LiraInWords::number(0), QStringLiteral("Sıfır"));
    EXPECT_EQ(LiraInWords::number(100), QStringLiteral("Yüz"));
    EXPECT_EQ(LiraInWords::number(1000), QStringLiteral("Bin"));
    EXPECT_EQ(LiraInWords::number(1100), QStringLiteral("Bin Yüz"));
    EXPECT_EQ(LiraInWords::number(2001), QStringLiteral("İki Bin Bir"));
    EXPECT_EQ(LiraInWords::number(11000), QStringLiteral("On Bir Bin"));
    EXPECT_EQ(LiraInWords::number(101000), QStringLiteral("Yüz Bir Bin"));
    EXPECT_EQ(LiraInWords::number(1000000), QStringLiteral("Bir Milyon"));
    EXPECT_EQ(LiraInWords::number(1001001), QStringLiteral("Bir Milyon Bin Bir"));
    EXPECT_EQ(LiraInWords::number(379), QStringLiteral("Üç Yüz Yetmiş Dokuz"));
    EXPECT_EQ(LiraInWords::number(2147483647),
              QStringLiteral("İki Milyar Yüz Kırk Yedi Milyon Dört Yüz Seksen Üç Bin Altı Yüz "
                             "Kırk Yedi"));
}

// text takes kuruş, so 37999 is 379 lira and 99 kuruş, wrapped in Yalnız #...#. The kuruş words
// appear only when the kuruş part is non-zero. Under one lira the lira part reads Sıfır, and a
// negative amount puts Eksi in front, so -4 gives Eksi Sıfır Türk Lirası Dört Kuruş.
TEST(LiraInWords, KeepsTheKurusExact)
{
    EXPECT_EQ(LiraInWords::text(37999),
              QStringLiteral("Yalnız #Üç Yüz Yetmiş Dokuz Türk Lirası Doksan Dokuz Kuruş#"));
    EXPECT_EQ(LiraInWords::text(120000), QStringLiteral("Yalnız #Bin İki Yüz Türk Lirası#"));
    EXPECT_EQ(LiraInWords::text(50), QStringLiteral("Yalnız #Sıfır Türk Lirası Elli Kuruş#"));
    EXPECT_EQ(LiraInWords::text(20648),
              QStringLiteral("Yalnız #İki Yüz Altı Türk Lirası Kırk Sekiz Kuruş#"));
    EXPECT_EQ(LiraInWords::text(-4), QStringLiteral("Yalnız #Eksi Sıfır Türk Lirası Dört Kuruş#"));
}

} // namespace
} // namespace kovra::edocument::test
