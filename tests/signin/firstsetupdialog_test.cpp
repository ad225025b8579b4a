/*
 * Tests first-time setup, both reached from the sign-in dialog and run directly. The fixture makes
 * a temporary program folder whose Ayarlar/Db_Ayar.ini names "Veri" as the data folder, but
 * creates nothing there. The sign-in dialog is built on an unopened system store, so it offers the
 * setup. The setup dialog runs modally, so a zero-delay timer fills and confirms it from inside
 * that modal loop. The tests then check the created files, the seller row, the refreshed sign-in
 * fields and a full sign-in.
 */
#include "data/connection.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "messages/recordingpresenter.h"
#include "signin/firstsetupdialog.h"
#include "signin/signindialog.h"
#include "store/systemstore.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace kovra::signin {
namespace {

struct SetupEntries
{
    const char *code;
    const char *title;
    const char *user;
    const char *password;
    const char *again;
};

// Fills the five required fields, found by their object names, with UTF-8 texts.
void fill(FirstSetupDialog &window, const SetupEntries &entries)
{
    const std::pair<const char *, const char *> fields[] = {
        {"Edt_Firma_Kodu", entries.code},    {"Edt_Firma_Unvani", entries.title},
        {"Edt_Kullanici_Adi", entries.user}, {"Edt_Sifre", entries.password},
        {"Edt_Sifre_Tekrar", entries.again},
    };
    for (const auto &[name, text] : fields)
        window.findChild<QLineEdit *>(QString::fromLatin1(name))->setText(QString::fromUtf8(text));
}

class FirstSetup : public ::testing::Test
{
protected:
    // Runs before each test, so every test starts with a settings file that points at "Veri"
    // beside the program.
    void SetUp() override
    {
        QDir(m_program.path()).mkdir(QStringLiteral("Ayarlar"));
        QFile settings(m_program.filePath(QStringLiteral("Ayarlar/Db_Ayar.ini")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[DB_YOL]\nVeri Tabani Yol=Veri\n");
    }
    // Closes both stores the test may have opened.
    void TearDown() override
    {
        m_companyStore.close();
        m_systemStore.close();
    }

    QString dataFolder() const { return m_program.filePath(QStringLiteral("Veri")); }

    QTemporaryDir m_program;
    store::SystemStore m_systemStore;
    data::Connection m_companyStore;
    // Kept for the whole test, so every message shown by either dialog is recorded.
    messages::RecordingPresenter m_messages;
};

TEST_F(FirstSetup, MissingSystemStoreIsOfferedTheFirstSetupAndThenSignsIn)
{
    // The hooks let the test see that sign-in opened the company store and asked for the main
    // window.
    SignInHooks hooks;
    hooks.openCompanyStore = [this](const QString &database, const QString &user,
                                    const QString &password) {
        m_companyStore.open(database, user, password);
    };
    bool mainWindowCreated = false;
    hooks.createMainWindow = [&] { mainWindowCreated = true; };
    SignInDialog signIn(m_systemStore, m_program.path(), std::move(hooks));
    signIn.show();

    // A missing system store is not reported with a message. A note naming the data folder and a
    // setup button are shown instead.
    EXPECT_TRUE(m_messages.messages().isEmpty());
    auto *note = signIn.findChild<QLabel *>(QStringLiteral("Lbl_Ilk_Kurulum"));
    auto *offer = signIn.findChild<QPushButton *>(QStringLiteral("Btn_Ilk_Kurulum"));
    ASSERT_TRUE(note && offer);
    EXPECT_TRUE(note->isVisible());
    EXPECT_TRUE(note->text().contains(QDir::toNativeSeparators(dataFolder())));
    EXPECT_TRUE(offer->isVisible());

    bool filled = false;
    // offer->click blocks while the setup dialog runs modally. The timer fires inside that loop,
    // fills the dialog and confirms it. filled is checked afterwards to prove the lambda ran.
    QTimer::singleShot(0, [&] {
        auto *setup = qobject_cast<FirstSetupDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(setup, nullptr);
        fill(*setup, {"ŞUBE", "Şube Ticaret", "Gülşen", "Çok-gizli", "Çok-gizli"});
        setup->findChild<QLineEdit *>(QStringLiteral("Edt_ADRES_1"))
            ->setText(QStringLiteral("Atatürk Cad. No: 5"));
        setup->findChild<QLineEdit *>(QStringLiteral("Edt_VERGI_NO"))
            ->setText(QStringLiteral(" 1234567890 "));
        setup->findChild<QPushButton *>(QStringLiteral("Btn_Tamam"))->click();
        filled = true;
    });
    offer->click();
    ASSERT_TRUE(filled);
    EXPECT_TRUE(m_messages.messages().isEmpty());
    // Setup creates both the company store and the empty data store beneath the data folder, and
    // then hides the note and the button.
    EXPECT_TRUE(QFileInfo::exists(dataFolder() + QStringLiteral("/FIRMA.FDB")));
    EXPECT_TRUE(QFileInfo::exists(dataFolder() + QStringLiteral("/Bos_Data/DATA.FDB")));
    EXPECT_FALSE(note->isVisible());
    EXPECT_FALSE(offer->isVisible());
    {
        // The seller's data as typed, trimmed; what was left empty stays NULL.
        data::Connection connection;
        connection.open(dataFolder() + QStringLiteral("/FIRMA.FDB"), QStringLiteral("SYSDBA"),
                        QString());
        data::Transaction transaction(connection);
        data::Statement select(transaction,
                               QStringLiteral("SELECT ADRES_1, VERGI_NO, IL FROM FIRMA_TANIM"));
        select.execute();
        ASSERT_TRUE(select.next());
        EXPECT_EQ(select.value(0).toString(), QStringLiteral("Atatürk Cad. No: 5"));
        EXPECT_EQ(select.value(1).toString(), QStringLiteral("1234567890"));
        // IL was left empty in the dialog, so it must be NULL rather than an empty string.
        EXPECT_TRUE(select.value(2).isNull());
    }

    // After setup, the sign-in dialog lists exactly the new company code and fills in the new user
    // name.
    auto *company = signIn.findChild<QComboBox *>(QStringLiteral("Cmb_Firma_Kodu"));
    ASSERT_EQ(company->count(), 1);
    EXPECT_EQ(company->itemText(0), QStringLiteral("ŞUBE"));
    EXPECT_EQ(company->currentText(), QStringLiteral("ŞUBE"));
    EXPECT_EQ(signIn.findChild<QLineEdit *>(QStringLiteral("Edt_Kullanici_Adi"))->text(),
              QStringLiteral("Gülşen"));

    // Signing in with the password chosen during setup runs both hooks and accepts the dialog
    // without any message.
    signIn.findChild<QLineEdit *>(QStringLiteral("Edt_Sifre"))
        ->setText(QStringLiteral("Çok-gizli"));
    signIn.findChild<QPushButton *>(QStringLiteral("Btn_Tamam"))->click();
    EXPECT_TRUE(m_messages.messages().isEmpty());
    EXPECT_TRUE(mainWindowCreated);
    EXPECT_TRUE(m_companyStore.isOpen());
    EXPECT_EQ(signIn.result(), QDialog::Accepted);
}

// Without Db_Ayar.ini the sign-in offers the set-up of "Veri" beside the program, and the set-up
// leaves the shipped Db_Ayar.ini naming it behind.
TEST_F(FirstSetup, WithoutDbAyarVeriBesideTheProgramIsSetUpAndNamedInAFreshFile)
{
    const QString settingsFile = m_program.filePath(QStringLiteral("Ayarlar/Db_Ayar.ini"));
    // With the settings file removed, the note names FIRMA.FDB under "Veri" beside the program,
    // and setup must write a fresh settings file naming it.
    ASSERT_TRUE(QFile::remove(settingsFile));
    // Empty hooks are enough because this test stops before signing in.
    SignInDialog signIn(m_systemStore, m_program.path(), SignInHooks{});
    signIn.show();
    auto *note = signIn.findChild<QLabel *>(QStringLiteral("Lbl_Ilk_Kurulum"));
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->text().contains(QDir::toNativeSeparators(dataFolder() + "/FIRMA.FDB")))
        << note->text().toStdString();

    bool filled = false;
    QTimer::singleShot(0, [&] {
        auto *setup = qobject_cast<FirstSetupDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(setup, nullptr);
        fill(*setup, {"K", "Ünvan", "Ali", "a", "a"});
        setup->findChild<QPushButton *>(QStringLiteral("Btn_Tamam"))->click();
        filled = true;
    });
    signIn.findChild<QPushButton *>(QStringLiteral("Btn_Ilk_Kurulum"))->click();
    ASSERT_TRUE(filled);
    EXPECT_TRUE(m_messages.messages().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(dataFolder() + QStringLiteral("/FIRMA.FDB")));
    QFile written(settingsFile);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("[DB_YOL]\nVeri Tabani Yol=Veri\n"));
    auto *company = signIn.findChild<QComboBox *>(QStringLiteral("Cmb_Firma_Kodu"));
    EXPECT_EQ(company->currentText(), QStringLiteral("K"));
}

struct RefusedCase
{
    const char *name;
    SetupEntries entries;
    const char *message;
};

class FirstSetupRefused : public FirstSetup, public ::testing::WithParamInterface<RefusedCase>
{};

// The setup dialog is run on its own. Each refusal must show one message with no icon, keep the
// dialog open and create no data folder.
TEST_P(FirstSetupRefused, SaysWhyAndCreatesNothing)
{
    const RefusedCase &refused = GetParam();
    FirstSetupDialog window(dataFolder());
    window.show();
    fill(window, refused.entries);
    window.findChild<QPushButton *>(QStringLiteral("Btn_Tamam"))->click();

    ASSERT_EQ(m_messages.messages().size(), 1);
    EXPECT_EQ(m_messages.messages().first().text, QString::fromUtf8(refused.message));
    EXPECT_EQ(m_messages.messages().first().icon, messages::MessageIcon::None);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(QFileInfo::exists(dataFolder()));
}

// A code of one space counts as empty. "a" and "A" are refused as different passwords, so the
// comparison is case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Validation, FirstSetupRefused,
    ::testing::Values(
        RefusedCase{"no_code", {" ", "Ünvan", "Ali", "a", "a"}, "Firma Kodu boş bırakılamaz"},
        RefusedCase{"no_title", {"K", "", "Ali", "a", "a"}, "Firma Ünvanı boş bırakılamaz"},
        RefusedCase{"no_user", {"K", "Ünvan", "", "a", "a"}, "Kullanıcı Adı boş bırakılamaz"},
        RefusedCase{"no_password", {"K", "Ünvan", "Ali", "", ""}, "Şifre boş bırakılamaz"},
        RefusedCase{
            "passwords_differ", {"K", "Ünvan", "Ali", "a", "A"}, "Girilen şifreler aynı değil"}),
    [](const auto &info) { return std::string(info.param.name); });

// A file already at the store's path must make setup fail with a critical message and leave the
// file's bytes as they were.
TEST_F(FirstSetup, ExistingStoreIsNeverOverwritten)
{
    QDir().mkpath(dataFolder());
    QFile existing(dataFolder() + QStringLiteral("/FIRMA.FDB"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("kept");
    existing.close();

    FirstSetupDialog window(dataFolder());
    window.show();
    fill(window, {"K", "Ünvan", "Ali", "a", "a"});
    window.findChild<QPushButton *>(QStringLiteral("Btn_Tamam"))->click();

    ASSERT_EQ(m_messages.messages().size(), 1);
    EXPECT_EQ(m_messages.messages().first().icon, messages::MessageIcon::Critical);
    EXPECT_TRUE(window.isVisible());
    ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
    EXPECT_EQ(existing.readAll(), QByteArray("kept"));
}

} // namespace
} // namespace kovra::signin
