// The tables shipped as data: units, withholding codes, exemption codes and levy types.

#include "support/qstringprinter.h"

#include "edocument/exemptioncodes.h"
#include "edocument/levytypes.h"
#include "edocument/unitcodes.h"
#include "edocument/withholdingcodes.h"

#include <gtest/gtest.h>

namespace kovra::edocument::test {
namespace {

// Lookup ignores case as well as leading, trailing and repeated spaces; for example, " metre  kare
// " finds the same code as M2. An unknown unit or an empty string gives an empty code, not an
// error.
TEST(UnitCodes, KnowsTheUsualTurkishUnitsInAnyCase)
{
    const UnitCodes &units = UnitCodes::shipped();
    const QList<QPair<const char *, const char *>> expected = {
        {"ADET", "C62"},  {"adet", "C62"},  {"Adet", "C62"},  {"Ad.", "C62"},
        {"KG", "KGM"},    {"kg", "KGM"},    {"Kilo", "KGM"},  {"LT", "LTR"},
        {"litre", "LTR"}, {"LİTRE", "LTR"}, {"LITRE", "LTR"}, {"M", "MTR"},
        {"m", "MTR"},     {"M2", "MTK"},    {"m²", "MTK"},    {"M3", "MTQ"},
        {"PAKET", "PA"},  {"KUTU", "BX"},   {"kutu", "BX"},   {"SAAT", "HUR"},
        {"GÜN", "DAY"},   {"gün", "DAY"},   {"GUN", "DAY"},   {"TON", "TNE"},
        {"çift", "PR"},   {"ÇİFT", "PR"},   {"koli", "CT"},   {" metre  kare ", "MTK"},
    };
    for (const auto &[unit, code] : expected)
        EXPECT_EQ(units.codeFor(QString::fromUtf8(unit)), QString::fromUtf8(code)) << unit;
    EXPECT_EQ(units.codeFor(QStringLiteral("Kangal")), QString());
    EXPECT_EQ(units.codeFor(QString()), QString());
}

TEST(UnitCodes, KeepsDottedAndDotlessIApart)
{
    // Turkish upper case of "kilo" is "KİLO"; "KILO" (ASCII) is in the table on its own, so
    // both find the code, but a name only spelled with dotless ı does not match dotted İ.
    const UnitCodes &units = UnitCodes::shipped();
    // comparisonKey upper-cases by Turkish rules: i becomes İ and ı becomes I, so these two keys
    // differ.
    EXPECT_EQ(UnitCodes::comparisonKey(QStringLiteral("kilo")), QStringLiteral("KİLO"));
    EXPECT_EQ(UnitCodes::comparisonKey(QStringLiteral("kılo")), QStringLiteral("KILO"));
    EXPECT_EQ(units.codeFor(QStringLiteral("kılo")), QStringLiteral("KGM"));
    EXPECT_EQ(units.codeFor(QStringLiteral("düzine")), QStringLiteral("DZN"));
}

// Each shipped code must pass isAcceptedCode. The floor of 30 entries fails a table that loads
// empty or only partly.
TEST(UnitCodes, ShipsOnlyCodesTheRulesAccept)
{
    for (const UnitCodes::Entry &entry : UnitCodes::shipped().entries())
        EXPECT_TRUE(UnitCodes::isAcceptedCode(entry.code)) << entry.code.toStdString();
    EXPECT_GE(UnitCodes::shipped().entries().size(), 30);
}

// Works on a copy, so the shipped table stays as it is. A mapping may add a new unit or override a
// shipped one. An unaccepted code or a blank unit is refused, and no entry is added for it.
TEST(UnitCodes, TakesUserMappingsWithAcceptedCodesOnly)
{
    UnitCodes units = UnitCodes::shipped();
    EXPECT_TRUE(units.addMapping(QStringLiteral("kangal"), QStringLiteral("RO")));
    EXPECT_EQ(units.codeFor(QStringLiteral("KANGAL")), QStringLiteral("RO"));
    EXPECT_TRUE(units.addMapping(QStringLiteral("Adet"), QStringLiteral("NIU")));
    EXPECT_EQ(units.codeFor(QStringLiteral("ADET")), QStringLiteral("NIU"));
    EXPECT_FALSE(units.addMapping(QStringLiteral("deste"), QStringLiteral("XYZ")));
    EXPECT_FALSE(units.addMapping(QStringLiteral("  "), QStringLiteral("C62")));
    EXPECT_EQ(units.codeFor(QStringLiteral("deste")), QString());
    // The shipped table is untouched.
    EXPECT_EQ(UnitCodes::shipped().codeFor(QStringLiteral("ADET")), QStringLiteral("C62"));
}

// The listed codes must be exactly 601 to 627 and then 801 to 825, in that order, and each needs a
// name. An unlisted code such as 650 gives null.
TEST(WithholdingCodes, HoldsEveryCodeTheRulesList)
{
    const WithholdingCodes &codes = WithholdingCodes::shipped();
    QStringList listed;
    for (const WithholdingCodes::Code &code : codes.codes())
        listed.append(code.code);
    QStringList expected;
    for (int code = 601; code <= 627; ++code)
        expected.append(QString::number(code));
    for (int code = 801; code <= 825; ++code)
        expected.append(QString::number(code));
    EXPECT_EQ(listed, expected);
    for (const WithholdingCodes::Code &code : codes.codes())
        EXPECT_FALSE(code.name.isEmpty()) << code.code.toStdString();
    EXPECT_EQ(codes.find(QStringLiteral("650")), nullptr);
}

TEST(WithholdingCodes, AcceptTheRatiosTheRulesAccept)
{
    // The rules' WithholdingTaxTypeWithPercent: code and percent.
    const QStringList accepted = {
        "60130",  "60140",  "60290",  "60350",  "60370",  "60450",  "60550",  "60690",  "60790",
        "60890",  "60950",  "60970",  "61090",  "61190",  "61270",  "61290",  "61370",  "61390",
        "61450",  "61550",  "61570",  "61650",  "61770",  "61870",  "61970",  "62070",  "62190",
        "62290",  "62350",  "62420",  "62530",  "62620",  "62740",  "62750",  "801100", "802100",
        "803100", "804100", "805100", "806100", "807100", "808100", "809100", "810100", "811100",
        "812100", "813100", "814100", "815100", "816100", "817100", "818100", "819100", "820100",
        "821100", "822100", "823100", "824100", "825100"};
    // Every ratio from 1/10 to 10/10 is tried for each code, and each accepted ratio is recorded
    // as the code followed by its percent; for example, 601 accepting 3/10 gives 60130. The result
    // must match the rules' list in order. So 627 must accept both 40 and 50, and each 8xx code
    // only 100.
    QStringList found;
    for (const WithholdingCodes::Code &code : WithholdingCodes::shipped().codes())
        for (int tenths = 1; tenths <= 10; ++tenths)
            if (code.accepts(tenths, 10))
                found.append(code.code + QString::number(tenths * 10));
    EXPECT_EQ(found, accepted);
}

TEST(WithholdingCodes, ReadRatiosInAnyForm)
{
    // Code 604 holds 5 tenths. accepts compares the fraction's value, so 1/2 passes like 5/10. A
    // ratio that is no whole number of tenths, such as 1/3, fails, and so do a zero numerator and
    // a zero denominator.
    const WithholdingCodes::Code *code = WithholdingCodes::shipped().find(QStringLiteral("604"));
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->tenths, 5);
    EXPECT_TRUE(code->accepts(5, 10));
    EXPECT_TRUE(code->accepts(1, 2));
    EXPECT_FALSE(code->accepts(4, 10));
    EXPECT_FALSE(code->accepts(0, 10));
    EXPECT_FALSE(code->accepts(5, 0));
    EXPECT_FALSE(code->accepts(1, 3));
    const WithholdingCodes::Code *old = WithholdingCodes::shipped().find(QStringLiteral("627"));
    ASSERT_NE(old, nullptr);
    EXPECT_TRUE(old->accepts(5, 10));
    EXPECT_TRUE(old->accepts(4, 10));
}

TEST(LevyTypes, LeaveOutVatAndWithheldTaxes)
{
    // Lookup must find 0059 and 8001 and give null for each code in the list below.
    const LevyTypes &types = LevyTypes::shipped();
    EXPECT_NE(types.find(QStringLiteral("0059")), nullptr);
    EXPECT_NE(types.find(QStringLiteral("8001")), nullptr);
    for (const char *code : {"0015", "9015", "4171", "0003", "0011", "601"})
        EXPECT_EQ(types.find(QString::fromUtf8(code)), nullptr) << code;
}

// Only 351 stands on a sale or withholding invoice; every other listed code is a full exemption
// the rules accept on an exemption invoice, and the codes of invoice types this program does not
// write (export, special base, 555) are not offered.
TEST(ExemptionCodes, OfferWhatTheInvoiceTypesAllow)
{
    const ExemptionCodes &codes = ExemptionCodes::shipped();
    ASSERT_FALSE(codes.codes().isEmpty());
    // Every listed code needs a non-blank name, lies between 301 and 351, and is a full exemption
    // exactly when it is not 351.
    for (const ExemptionCodes::Code &code : codes.codes()) {
        EXPECT_FALSE(code.name.trimmed().isEmpty()) << code.code.toStdString();
        EXPECT_EQ(code.fullExemption, code.code != QLatin1String("351")) << code.code.toStdString();
        const int number = code.code.toInt();
        EXPECT_TRUE((number >= 301 && number <= 351)) << code.code.toStdString();
    }
    // Codes outside the offered set, including the empty string, give null. A code padded with
    // spaces, such as " 325 ", must still be found.
    for (const char *code : {"555", "701", "801", "151", ""})
        EXPECT_EQ(codes.find(QString::fromUtf8(code)), nullptr) << code;
    ASSERT_NE(codes.find(QStringLiteral(" 325 ")), nullptr);
}

} // namespace
} // namespace kovra::edocument::test
