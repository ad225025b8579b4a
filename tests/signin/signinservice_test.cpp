/*
 * Exercises SignInService without a window against the fixture's prepared system store. The first
 * test pins the order in which a failed attempt is reported: company, then missing input, then
 * user, then password. The second test covers a user whose stored password is plain text: it is
 * matched exactly, replaced by its hash on the first successful sign-in, and a remembered token is
 * then checked against that hash.
 */
#include "signinfixture.h"

#include "signin/passwordcodec.h"
#include "signin/signinservice.h"
#include "store/passwordhash.h"

#include <algorithm>

namespace kovra::signin::test {
namespace {

using Result = SignInService::Result;

// The checks without a window, in the order the window reports them.
TEST_F(SignInFixture, ServiceChecksCompanyThenInputThenUserThenPassword)
{
    SignInService service(m_systemStore, programFolder());
    // Settings come first because they locate the system store that is then checked and opened.
    service.readSettings();
    ASSERT_FALSE(service.systemStoreMissing());
    service.openSystemStore();
    // Only the company of the prepared data is listed.
    EXPECT_EQ(service.companyCodes(), QStringList{QString::fromUtf8(company)});

    const QString code = QString::fromUtf8(company);
    const QString name = QString::fromUtf8(user);
    const QString secret = QString::fromUtf8(password);
    // Each Attempt lists company code, user name, password and remembered token, in that order.
    const struct
    {
        const char *what;
        SignInService::Attempt attempt;
        Result expected;
    } cases[] = {
        {"unknown company, nothing else typed",
         {QStringLiteral("YOK"), {}, {}, {}},
         Result::UnknownCompany},
        {"company code in other case",
         {QStringLiteral("merkez"), name, secret, {}},
         Result::UnknownCompany},
        {"no user name", {code, {}, secret, {}}, Result::MissingInput},
        {"no password", {code, name, {}, {}}, Result::MissingInput},
        {"unknown user", {code, QStringLiteral("Ali"), secret, {}}, Result::WrongUser},
        {"wrong password", {code, name, QStringLiteral("yanlış"), {}}, Result::WrongPassword},
        {"unknown token", {code, name, {}, QStringLiteral("uydurma")}, Result::WrongPassword},
        {"right password", {code, name, secret, {}}, Result::SignedIn},
    };
    // The cases run one after another on the same service; only the last one signs in.
    for (const auto &c : cases)
        EXPECT_EQ(service.check(c.attempt), c.expected) << c.what;
    // After a successful check the company store resolves to the prepared company's file.
    EXPECT_EQ(service.companyStore(), companyStoreFile());
}

// An older system store keeps passwords as typed: such a password signs in when it matches
// exactly, and is replaced by its hash at once, so that it is never read in the clear again.
TEST_F(SignInFixture, PlainPasswordOfAnOlderStoreSignsInOnceAndIsHashed)
{
    addUser(QStringLiteral("Eski"), QStringLiteral("Düz-Şifre"));
    // Overwrites the hash that addUser stored with the password as typed, as an older store would
    // keep it.
    executeOnSystemStore({QStringLiteral("UPDATE KULLANICI SET SIFRE = 'Düz-Şifre' "
                                         "WHERE KULLANICI_ADI = 'Eski'")});
    SignInService service(m_systemStore, programFolder());
    service.readSettings();
    service.openSystemStore();
    const auto attempt = [](const char *typed) {
        return SignInService::Attempt{
            QString::fromUtf8(company), QStringLiteral("Eski"), QString::fromUtf8(typed), {}};
    };
    const auto plainKept = [this] {
        // True while the plain password still appears in any column of any user row.
        return systemStoreTexts(QStringLiteral("KULLANICI")).contains(QStringLiteral("Düz-Şifre"));
    };
    const auto hashed = [this] {
        const QStringList texts = systemStoreTexts(QStringLiteral("KULLANICI"));
        return std::any_of(texts.begin(), texts.end(), [](const QString &text) {
            // True when some stored value verifies as the hash of the plain password.
            return store::PasswordHash::verify(text, QStringLiteral("Düz-Şifre"));
        });
    };

    // Plain text is compared case-sensitively, and a failed attempt leaves it in place.
    EXPECT_EQ(service.check(attempt("düz-şifre")), Result::WrongPassword);
    EXPECT_TRUE(plainKept());
    EXPECT_EQ(service.check(attempt("Düz-Şifre")), Result::SignedIn);
    EXPECT_FALSE(plainKept());
    EXPECT_TRUE(hashed());
    // From now on the hash is checked; a remembered sign-in is bound to it.
    EXPECT_EQ(service.check(attempt("Düz-Şifre")), Result::SignedIn);
    // The hash check does not trim, so a trailing space fails.
    EXPECT_EQ(service.check(attempt("Düz-Şifre ")), Result::WrongPassword);
    // renewToken returns the token in encoded form; it is decoded before being passed as an
    // Attempt's token, with no password typed.
    const QString token = PasswordCodec::decode(service.renewToken(true));
    EXPECT_EQ(service.check({QString::fromUtf8(company), QStringLiteral("Eski"), {}, token}),
              Result::SignedIn);
}

} // namespace
} // namespace kovra::signin::test
