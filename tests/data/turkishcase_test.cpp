#include "data/turkishcase.h"

#include "support/qstringprinter.h"

#include <gtest/gtest.h>

namespace kovra::data {
namespace {

struct CaseRow
{
    QString text;
    QString part;
    bool found;
};

class TurkishContains : public testing::TestWithParam<CaseRow>
{};

TEST_P(TurkishContains, FollowsTurkishLetterPairs)
{
    const CaseRow &row = GetParam();
    EXPECT_EQ(TurkishCase::contains(row.text, row.part), row.found)
        << row.text.toStdString() << " / " << row.part.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, TurkishContains,
    testing::Values(CaseRow{"İSTANBUL", "istanbul", true}, CaseRow{"istanbul", "İSTANBUL", true},
                    CaseRow{"İSTANBUL", "is", true}, CaseRow{"ISPARTA", "is", false},
                    CaseRow{"ISPARTA", "ıs", true}, CaseRow{"ısparta", "ISP", true},
                    CaseRow{"IĞDIR", "ığdır", true}, CaseRow{"izmir", "IZMIR", false},
                    CaseRow{"izmir", "İZMİR", true}, CaseRow{"ŞİŞLİ ÇARŞI", "şişli çarşı", true},
                    CaseRow{"Gümüşhane", "GÜMÜŞ", true}, CaseRow{"ANKARA", "", true}));

TEST(TurkishCaseFold, MapsDottedAndDotlessLettersToTheirOwnSmallLetters)
{
    EXPECT_EQ(TurkishCase::fold("IİıiÇĞÖŞÜ"), QString("ıiıiçğöşü"));
}

} // namespace
} // namespace kovra::data
