#include "signinfixture.h"

#include "signin/signinservice.h"

namespace kovra::signin::test {
namespace {

using Result = SignInService::Result;

// The checks without a window, in the order the window reports them.
TEST_F(SignInFixture, ServiceChecksCompanyThenInputThenUserThenPassword)
{
    SignInService service(m_systemStore, programFolder());
    service.readSettings();
    ASSERT_FALSE(service.systemStoreMissing());
    service.openSystemStore();
    EXPECT_EQ(service.companyCodes(), QStringList{QString::fromUtf8(company)});

    const QString code = QString::fromUtf8(company);
    const QString name = QString::fromUtf8(user);
    const QString secret = QString::fromUtf8(password);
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
    for (const auto &c : cases)
        EXPECT_EQ(service.check(c.attempt), c.expected) << c.what;
    EXPECT_EQ(service.companyStore(), companyStoreFile());
}

} // namespace
} // namespace kovra::signin::test
