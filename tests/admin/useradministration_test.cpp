/*
 * Tests UserAdministration on the fixture's system store. The tests cover the order of the checks
 * in accept, that only a password hash is stored, and the mask the list shows for passwords. They
 * also check that only a typed password changes the hash, which ends remembered sign-ins. Other
 * tests cover deletions that stay uncommitted until the next commit, the rule that the window
 * cannot be left without a user, and the notices shown on an empty list. Results are read through
 * committed() and through a separate sign-in session.
 */
#include "adminfixture.h"

#include "admin/companyadministration.h"
#include "admin/recordlistmodel.h"
#include "admin/useradministration.h"
#include "data/dataset.h"
#include "signin/passwordcodec.h"
#include "signin/signinservice.h"
#include "store/passwordhash.h"

namespace kovra::admin::test {
namespace {

using State = RecordAdministration::State;
using Result = signin::SignInService::Result;

class UserAdministrationTest : public AdminFixture
{
protected:
    // Built when the fixture is constructed, from the base class's m_systemStore; it is opened
    // only in SetUp, after the store itself has been opened.
    UserAdministration administration{m_systemStore};

    void SetUp() override
    {
        AdminFixture::SetUp();
        administration.open();
    }

    // "Kullanıcı Ekle", then the name and the password typed.
    void typeNewUser(const QString &name, const QString &newPassword)
    {
        administration.add();
        administration.setText(QStringLiteral("KULLANICI_ADI"), name);
        administration.setPassword(newPassword);
    }

    // Makes `name` the current row of the list.
    void select(const QString &name)
    {
        // Makes each row current in turn until the name matches; if no row matches, the test
        // fails.
        data::Dataset &users = administration.dataset();
        for (int row = 0; row < users.recordCount(); ++row) {
            administration.select(row);
            if (users.asText(QStringLiteral("KULLANICI_ADI")) == name)
                return;
        }
        ADD_FAILURE() << "no user " << name.toStdString();
    }

    QList<QStringList> users()
    {
        return committed(QStringLiteral("SELECT KULLANICI_ADI FROM KULLANICI ORDER BY ID"));
    }

    QString storedPassword(const QString &name)
    {
        // The cell is empty text when no user has that name.
        return committed(QStringLiteral("SELECT SIFRE FROM KULLANICI WHERE KULLANICI_ADI = '%1'")
                             .arg(name))
            .value(0)
            .value(0);
    }

    // Plain functions used as the answer to the question of remove and leave.
    static bool yes() { return true; }
    static bool no() { return false; }
};

// "Tamam" checks name, then password; only the password's hash is stored, and the list shows
// a fixed mask in its place.
TEST_F(UserAdministrationTest, NewUserIsStoredWithTheHashOfItsPassword)
{
    administration.add();
    // The name is checked first, so an empty row reports the name and not the password.
    EXPECT_EQ(administration.accept(),
              (Notice{Notice::Kind::Plain, QStringLiteral("Kullanıcı Adı boş bırakılamaz")}));
    administration.setText(QStringLiteral("KULLANICI_ADI"), QStringLiteral("Mehmet"));
    EXPECT_EQ(administration.accept(),
              (Notice{Notice::Kind::Plain, QStringLiteral("Şifre boş bırakılamaz")}));
    // The failed checks keep the row in the editor for adding.
    EXPECT_EQ(administration.state(), State::Adding);
    administration.setPassword(QStringLiteral("Çok-Gizli"));
    EXPECT_EQ(administration.accept(), std::nullopt);
    EXPECT_EQ(administration.state(), State::Browsing);

    const QString stored = storedPassword(QStringLiteral("Mehmet"));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$"))) << stored.toStdString();
    EXPECT_TRUE(store::PasswordHash::verify(stored, QStringLiteral("Çok-Gizli")));
    // Verification is case-sensitive: a different letter case fails.
    EXPECT_FALSE(store::PasswordHash::verify(stored, QStringLiteral("çok-gizli")));

    RecordListModel list(
        administration.dataset(),
        {{QStringLiteral("KULLANICI_ADI"), QStringLiteral("Kullanıcı Adı")},
         {QStringLiteral("SIFRE"), QStringLiteral("Şifre"), UserAdministration::passwordMask()}},
        QIcon());
    // Two rows: the prepared Ayşe and the new Mehmet.
    ASSERT_EQ(list.rowCount(), 2);
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(list.data(list.index(row, 2)).toString(), QStringLiteral("******"));
}

// A name changed without a typed password keeps the stored hash (and so the remembered
// sign-ins); a new password gets a new hash, which ends every remembered sign-in of the user.
TEST_F(UserAdministrationTest, OnlyATypedPasswordChangesTheHashAndEndsRememberedSignIns)
{
    store::SystemStore signInStore;
    signin::SignInService signIn(signInStore, programFolder());
    signIn.readSettings();
    signIn.openSystemStore();
    const signin::SignInService::Attempt typed{
        QString::fromUtf8(company), QString::fromUtf8(user), QString::fromUtf8(password), {}};
    ASSERT_EQ(signIn.check(typed), Result::SignedIn);
    // The renewed token is decoded into the form that check() accepts in place of a password.
    const QString token = signin::PasswordCodec::decode(signIn.renewToken(true));
    const auto withToken = [&](const QString &name) {
        // A sign-in with no password, only the remembered token.
        return signIn.check({QString::fromUtf8(company), name, {}, token});
    };
    ASSERT_EQ(withToken(QString::fromUtf8(user)), Result::SignedIn);

    const QString hashBefore = storedPassword(QString::fromUtf8(user));
    ASSERT_EQ(administration.change(), std::nullopt);
    administration.setText(QStringLiteral("KULLANICI_ADI"), QStringLiteral("Ayşe Yılmaz"));
    EXPECT_EQ(administration.accept(), std::nullopt);
    EXPECT_EQ(storedPassword(QStringLiteral("Ayşe Yılmaz")), hashBefore);
    // The renamed user still signs in with the token, because the hash it depends on is unchanged.
    EXPECT_EQ(withToken(QStringLiteral("Ayşe Yılmaz")), Result::SignedIn);

    // Typed and wiped again: nothing typed after all.
    ASSERT_EQ(administration.change(), std::nullopt);
    administration.setPassword(QStringLiteral("x"));
    // Clearing the password field cancels the earlier typing, so the accept below keeps the old
    // hash.
    administration.setPassword(QString());
    EXPECT_FALSE(administration.hasTypedChanges());
    EXPECT_EQ(administration.accept(), std::nullopt);
    EXPECT_EQ(storedPassword(QStringLiteral("Ayşe Yılmaz")), hashBefore);

    ASSERT_EQ(administration.change(), std::nullopt);
    administration.setPassword(QStringLiteral("Yeni-Şifre2"));
    EXPECT_TRUE(administration.hasTypedChanges());
    EXPECT_EQ(administration.accept(), std::nullopt);
    EXPECT_NE(storedPassword(QStringLiteral("Ayşe Yılmaz")), hashBefore);
    // The new hash makes the old token fail, and the next check shows the old password fails too.
    EXPECT_EQ(withToken(QStringLiteral("Ayşe Yılmaz")), Result::WrongPassword);
    EXPECT_EQ(signIn.check({QString::fromUtf8(company),
                            QStringLiteral("Ayşe Yılmaz"),
                            QString::fromUtf8(password),
                            {}}),
              Result::WrongPassword);
    EXPECT_EQ(signIn.check({QString::fromUtf8(company),
                            QStringLiteral("Ayşe Yılmaz"),
                            QStringLiteral("Yeni-Şifre2"),
                            {}}),
              Result::SignedIn);
}

// A deletion stays uncommitted: "İptal" here or in the company administration brings the user
// back, "Tamam" makes it final.
TEST_F(UserAdministrationTest, DeletedUserComesBackUntilTheNextCommit)
{
    typeNewUser(QStringLiteral("Mehmet"), QStringLiteral("m"));
    ASSERT_EQ(administration.accept(), std::nullopt);

    select(QStringLiteral("Mehmet"));
    int asked = 0;
    // Answering no removes nothing, so both users stay in the list.
    EXPECT_EQ(administration.remove([&] { return ++asked, false; }), std::nullopt);
    EXPECT_EQ(administration.dataset().recordCount(), 2);
    EXPECT_EQ(administration.remove([&] { return ++asked, true; }), std::nullopt);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(administration.dataset().recordCount(), 1);
    // Change followed by cancel rolls back the uncommitted deletion, and Mehmet returns.
    ASSERT_EQ(administration.change(), std::nullopt);
    administration.cancel();
    EXPECT_EQ(administration.dataset().recordCount(), 2);

    select(QStringLiteral("Mehmet"));
    EXPECT_EQ(administration.remove(&UserAdministrationTest::yes), std::nullopt);
    {
        // A cancel in the company administration, on the same store, also brings back the user
        // deleted here.
        CompanyAdministration companies(m_systemStore, m_settings);
        companies.open();
        ASSERT_EQ(companies.change(), std::nullopt);
        companies.cancel();
    }
    administration.open();
    EXPECT_EQ(administration.dataset().recordCount(), 2);

    select(QStringLiteral("Mehmet"));
    EXPECT_EQ(administration.remove(&UserAdministrationTest::yes), std::nullopt);
    // This time accept commits, and the deletion becomes final.
    ASSERT_EQ(administration.change(), std::nullopt);
    EXPECT_EQ(administration.accept(), std::nullopt);
    EXPECT_EQ(users(), (QList<QStringList>{{QString::fromUtf8(user)}}));
}

TEST_F(UserAdministrationTest, WindowIsNotLeftWithoutAUser)
{
    // Removes Ayşe, the only user.
    EXPECT_EQ(administration.remove(&UserAdministrationTest::yes), std::nullopt);
    const Notice noUser{Notice::Kind::Plain, QStringLiteral("Kullanıcı Ekleyiniz")};
    EXPECT_EQ(administration.leave(&UserAdministrationTest::yes), noUser);
    // A new row nobody typed into counts for nothing.
    administration.add();
    // A row begun but never typed into does not count as a user.
    EXPECT_EQ(administration.leave(&UserAdministrationTest::yes), noUser);
    // Typed and saved by the question's "Yes".
    typeNewUser(QStringLiteral("Yeni"), QStringLiteral("y"));
    // The question's "Yes" saves the typed user, so leaving is allowed.
    EXPECT_EQ(administration.leave(&UserAdministrationTest::yes), std::nullopt);
    administration.close();
    m_systemStore.close();
    // Only Yeni remains: Ayşe's deletion was committed along with the save.
    EXPECT_EQ(users(), (QList<QStringList>{{"Yeni"}}));
}

// A row begun by "Kullanıcı Ekle" and left by "Kapat" untouched is not kept as a user without
// name; typing left by "No" is rolled back.
TEST_F(UserAdministrationTest, KapatKeepsNoEmptyUser)
{
    int asked = 0;
    administration.add();
    // An untouched new row asks nothing and is not kept.
    EXPECT_EQ(administration.leave([&] { return ++asked, true; }), std::nullopt);
    EXPECT_EQ(asked, 0);
    administration.open();
    typeNewUser(QStringLiteral("Vazgeçilen"), QStringLiteral("v"));
    // Typed and answered "No": the row is rolled back, so only the prepared user remains.
    EXPECT_EQ(administration.leave([&] { return ++asked, false; }), std::nullopt);
    EXPECT_EQ(asked, 1);
    administration.close();
    m_systemStore.close(); // commits whatever the transaction still holds
    EXPECT_EQ(users(), (QList<QStringList>{{QString::fromUtf8(user)}}));
}

TEST_F(UserAdministrationTest, ChangeAndDeleteOnAnEmptyListSaySo)
{
    // Every user is deleted and committed; open() then reloads the empty list.
    executeOnSystemStore({QStringLiteral("DELETE FROM KULLANICI")});
    administration.open();
    EXPECT_EQ(administration.change(),
              (Notice{Notice::Kind::Information,
                      QStringLiteral("Değiştirilecek kullanici kaydı bulunamadı !")}));
    EXPECT_EQ(administration.remove(&UserAdministrationTest::yes),
              (Notice{Notice::Kind::Information,
                      QStringLiteral("Silinecek kullanıcı kaydı bulunamadı !")}));
    EXPECT_EQ(administration.state(), State::Browsing);
}

} // namespace
} // namespace kovra::admin::test
