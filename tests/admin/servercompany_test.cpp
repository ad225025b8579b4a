/*
 * Runs company creation against a database server named by testsupport::testServer(), and skips
 * every test when no server is configured. SetUp makes a temporary folder on the server and
 * creates the system store in it, as host:path. It also writes an ini file that names that folder
 * and the server password, and inserts user Ayşe with the hashed password "a". The test adds two
 * companies at the same moment. It then signs in to each one and checks the store's path and its
 * settings row.
 */
#include "admin/companyadministration.h"
#include "data/connection.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "signin/signinservice.h"
#include "store/databasesettings.h"
#include "store/passwordhash.h"
#include "store/storefactory.h"
#include "store/systemstore.h"

#include "support/qstringprinter.h"
#include "support/temporarydatabase.h"
#include "support/testserver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kovra::admin::test {
namespace {

// A data folder on the test server ("host/port:path"): the system store with one user, and
// Ayarlar/Db_Ayar.ini naming it with the server's password.
class ServerCompany : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto server = testsupport::testServer();
        // Without a configured server the test is skipped, and nothing below runs.
        if (!server)
            GTEST_SKIP() << "KOVRA_TEST_SERVER is not set";
        // Its folder is open to the server's own user.
        m_folder = std::make_unique<testsupport::TemporaryDatabase>(server->host, server->password);
        // A server path has the form host:folder, so the system store and every company store are
        // addressed through the server.
        const QString dataFolder = server->host + u':' + m_folder->folder();
        store::StoreFactory::createSystemStore(dataFolder + QStringLiteral("/FIRMA.FDB"),
                                               QStringLiteral("SYSDBA"), server->password);
        QDir(m_program.path()).mkdir(QStringLiteral("Ayarlar"));
        QFile file(m_program.filePath(QStringLiteral("Ayarlar/Db_Ayar.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[DB_YOL]\nVeri Tabani Yol=%1\nSifre=%2\n")
                       .arg(dataFolder, server->password)
                       .toUtf8());
        file.close();
        m_settings = store::DatabaseSettings::read(m_program.path());
        ASSERT_TRUE(m_settings.isServer());
        m_systemStore.open(m_settings.systemStore(), m_settings.user(), m_settings.password());
        // The user is inserted in a transaction of its own and committed, so the sign-in session
        // of the test can see it.
        data::Transaction transaction(m_systemStore.connection());
        data::Statement user(transaction,
                             QStringLiteral("INSERT INTO KULLANICI (KULLANICI_ADI, SIFRE) "
                                            "VALUES ('Ayşe', :SIFRE)"));
        // Only the hash is stored; the test signs in with the plain password "a".
        user.setParameter(QStringLiteral("SIFRE"), store::PasswordHash::hash(QStringLiteral("a")));
        user.execute();
        transaction.commit();
    }

    void TearDown() override { m_systemStore.close(); }

    QTemporaryDir m_program;
    std::unique_ptr<testsupport::TemporaryDatabase> m_folder;
    store::DatabaseSettings m_settings;
    store::SystemStore m_systemStore;
};

// A client cannot copy a file on the server: the store is made through the server, under the
// name of the moment or the next free one, and the sign-in opens it.
TEST_F(ServerCompany, NewCompanyGetsItsStoreThroughTheServer)
{
    // Both companies are added at this same moment, so the second one must take the suffixed name.
    const QDateTime moment(QDate(2024, 5, 20), QTime(9, 7, 3));
    CompanyAdministration administration(m_systemStore, m_settings, [&] { return moment; });
    administration.open();
    for (const char *code : {"SUNUCU", "İKİNCİ"}) {
        administration.add();
        administration.setText(QStringLiteral("FIRMA_KODU"), QString::fromUtf8(code));
        // The code is printed with a failing assertion, so the message shows which company failed.
        ASSERT_EQ(administration.accept(), std::nullopt) << code;
    }
    // Closed before signing in, so the new rows are read by a separate session.
    administration.close();

    store::SystemStore signInStore;
    signin::SignInService signIn(signInStore, m_program.path());
    signIn.readSettings();
    signIn.openSystemStore();
    const struct
    {
        const char *code;
        const char *storeName;
    } expected[] = {{"SUNUCU", "2024_09_07_03"}, {"İKİNCİ", "2024_09_07_03_2"}};
    for (const auto &company : expected) {
        ASSERT_EQ(
            signIn.check(
                {QString::fromUtf8(company.code), QStringLiteral("Ayşe"), QStringLiteral("a"), {}}),
            signin::SignInService::Result::SignedIn);
        // The path must be the settings folder, the store name and ".FDB"; for example, İKİNCİ
        // maps to <folder>/2024_09_07_03_2.FDB.
        EXPECT_EQ(signIn.companyStore(), m_settings.folder() + u'/' +
                                             QString::fromLatin1(company.storeName) +
                                             QStringLiteral(".FDB"));
        data::Connection store;
        // The store is opened with the same user and password that the settings give for the
        // server.
        store.open(signIn.companyStore(), m_settings.user(), m_settings.password());
        data::Transaction transaction(store);
        data::Statement settingsRow(transaction, QStringLiteral("SELECT SERI FROM TANIMLAR"));
        settingsRow.execute();
        ASSERT_TRUE(settingsRow.next());
        EXPECT_EQ(settingsRow.value(0).toString(), QStringLiteral("A"));
        transaction.commit();
        store.drop();
    }
}

} // namespace
} // namespace kovra::admin::test
