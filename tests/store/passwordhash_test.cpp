/*
 * Checks that PasswordHash::hash gives an argon2id-encoded string that does not contain the
 * password. verify must accept only the very same text: a changed letter case, a trailing blank or
 * a dotless for a dotted i is refused. Each hash must also differ for equal input, and stored text
 * that is not a valid hash must never verify.
 */
#include "store/passwordhash.h"

#include <gtest/gtest.h>

namespace kovra::store {
namespace {

struct Attempt
{
    const char *name;
    const char *password;
    const char *typed;
    bool accepted;
};

class PasswordAttempts : public ::testing::TestWithParam<Attempt>
{};

TEST_P(PasswordAttempts, OnlyTheSamePasswordVerifies)
{
    const Attempt &attempt = GetParam();
    const QString hash = PasswordHash::hash(QString::fromUtf8(attempt.password));
    // The PHC-style string must start with the algorithm's identifier.
    EXPECT_TRUE(hash.startsWith("$argon2id$")) << hash.toStdString();
    EXPECT_FALSE(hash.contains(QString::fromUtf8(attempt.password)));
    EXPECT_EQ(PasswordHash::verify(hash, QString::fromUtf8(attempt.typed)), attempt.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Setup, PasswordAttempts,
    ::testing::Values(Attempt{"same", "gizli parola", "gizli parola", true},
                      Attempt{"turkish_letters", "Şifre-ğüşıöç İ", "Şifre-ğüşıöç İ", true},
                      Attempt{"dotted_and_dotless_i_differ", "şifrei", "şifreı", false},
                      Attempt{"case_matters", "Parola", "parola", false},
                      Attempt{"trailing_blank_matters", "parola", "parola ", false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PasswordHash, EachHashHasItsOwnSaltAndAPlainTextIsNoHash)
{
    const QString first = PasswordHash::hash("aynı");
    const QString second = PasswordHash::hash("aynı");
    // Equal passwords give different hashes, so each hash carries its own salt, and the later hash
    // still verifies.
    EXPECT_NE(first, second);
    EXPECT_TRUE(PasswordHash::verify(second, "aynı"));
    // A password kept in the clear, as older system stores did, never signs anybody in.
    for (const char *stored : {"aynı", "", "$argon2id$v=19$bozuk"})
        EXPECT_FALSE(PasswordHash::verify(QString::fromUtf8(stored), "aynı")) << stored;
}

} // namespace
} // namespace kovra::store
