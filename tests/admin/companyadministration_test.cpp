/*
 * Tests CompanyAdministration on the fixture's system store, with the clock fixed so that a new
 * company's store is named 2024_09_07_03. The tests add companies and check that a copy of the
 * template becomes the new store and that the sign-in can open it. They also cover the checks made
 * by accept, and what cancel, change and leave do, depending on what was typed and how the
 * question is answered. Finally they cover the key generator shared with users, and failed
 * template copies that must leave no company and no file behind. Results are read through
 * committed(), so only work the administration has committed is seen.
 */
#include "adminfixture.h"

#include "admin/companyadministration.h"
#include "data/dataset.h"
#include "signin/signinservice.h"

#include <QDir>
#include <QFile>

#include <memory>

#include <stdexcept>
#include <unistd.h>

namespace kovra::admin::test {
namespace {

using State = RecordAdministration::State;

// Gives each test a CompanyAdministration that is already opened on the fixture's store and
// settings.
class CompanyAdministrationTest : public AdminFixture
{
protected:
    // Held by pointer so that TearDown can destroy it before the base class closes the store it
    // uses.
    std::unique_ptr<CompanyAdministration> m_administration;

    void SetUp() override
    {
        AdminFixture::SetUp();
        // The moment function fixes the time of every new company at 09:07:03, so the first new
        // store is named 2024_09_07_03.
        m_administration = std::make_unique<CompanyAdministration>(m_systemStore, m_settings,
                                                                   &AdminFixture::moment);
        m_administration->open();
    }

    void TearDown() override
    {
        // The administration goes first because it refers to m_systemStore, which
        // AdminFixture::TearDown closes.
        m_administration.reset();
        AdminFixture::TearDown();
    }

    CompanyAdministration &administration() { return *m_administration; }

    // "Firma Ekle" and typing the code and title.
    void typeNewCompany(const QString &code, const QString &title = QStringLiteral("Yeni Ünvan"))
    {
        administration().add();
        administration().setText(QStringLiteral("FIRMA_KODU"), code);
        administration().setText(QStringLiteral("UNVANI"), title);
    }

    QList<QStringList> companies()
    {
        return committed(
            QStringLiteral("SELECT FIRMA_KODU, DATA_YOL FROM FIRMA_TANIM ORDER BY ID"));
    }

    // Returns the question callback for leave. It increments *asked on each call, so a test can
    // count how often a question was asked, and it always gives `yes`.
    static auto answer(bool yes, int *asked)
    {
        return [yes, asked] {
            ++*asked;
            return yes;
        };
    }
};

// The new company's store is a working copy of the template under the name of the moment, the
// row carries its seller's data, and the sign-in opens that store.
TEST_F(CompanyAdministrationTest, AddedCompanyGetsItsStoreAndSignsIn)
{
    typeNewCompany(QStringLiteral("ŞUBE"), QStringLiteral("Şube Ticaret Ltd. Şti."));
    administration().setText(QStringLiteral("ADRES_1"), QStringLiteral("Atatürk Cad. No: 5"));
    administration().setText(QStringLiteral("IL"), QStringLiteral("İzmir"));
    administration().setText(QStringLiteral("VERGI_NO"), QStringLiteral("1234567890"));
    // An empty optional means no notice was shown, so the save went through.
    EXPECT_EQ(administration().accept(), std::nullopt);
    EXPECT_EQ(administration().state(), State::Browsing);

    EXPECT_EQ(committed(QStringLiteral("SELECT FIRMA_KODU, UNVANI, ADRES_1, IL, VERGI_NO, "
                                       "DATA_YOL FROM FIRMA_TANIM WHERE FIRMA_KODU = 'ŞUBE'")),
              (QList<QStringList>{{"ŞUBE", "Şube Ticaret Ltd. Şti.", "Atatürk Cad. No: 5", "İzmir",
                                   "1234567890", newStoreName}}));
    // The new store has the same size as the template it was copied from.
    EXPECT_EQ(fileBytes(QStringLiteral("2024_09_07_03.FDB")).size(),
              QFileInfo(dataFolder() + QStringLiteral("/Bos_Data/DATA.FDB")).size());
    // The list shows every row afresh, the first one current.
    EXPECT_EQ(administration().dataset().recordCount(), 2);
    EXPECT_EQ(administration().dataset().asText(QStringLiteral("FIRMA_KODU")), company);

    // A separate SystemStore and SignInService act as a later sign-in session that sees only
    // committed data.
    store::SystemStore signInStore;
    signin::SignInService signIn(signInStore, programFolder());
    signIn.readSettings();
    signIn.openSystemStore();
    ASSERT_EQ(
        signIn.check(
            {QStringLiteral("ŞUBE"), QString::fromUtf8(user), QString::fromUtf8(password), {}}),
        signin::SignInService::Result::SignedIn);
    EXPECT_EQ(QFileInfo(signIn.companyStore()).fileName(), QStringLiteral("2024_09_07_03.FDB"));
    // The settings row with SERI "A" shows that the store opens as a working company database.
    EXPECT_EQ(storeRows(signIn.companyStore(), QStringLiteral("SELECT SERI FROM TANIMLAR")),
              (QList<QStringList>{{"A"}}));
}

// Forming the name leaves the program's time formats alone: invoice times keep their ":".
TEST_F(CompanyAdministrationTest, AddingLeavesTheTimeFormatAlone)
{
    // The long time format is recorded before forming the store name, so it can be compared
    // afterwards.
    const QString before = QLocale().toString(QTime(9, 7, 3), QLocale::LongFormat);
    typeNewCompany(QStringLiteral("ŞUBE"));
    ASSERT_EQ(administration().accept(), std::nullopt);
    EXPECT_EQ(QLocale().toString(QTime(9, 7, 3), QLocale::LongFormat), before);
    EXPECT_TRUE(before.startsWith(QStringLiteral("09:07:03"))) << before.toStdString();
}

TEST_F(CompanyAdministrationTest, MissingCodeKeepsTheRowInTheEditorAndIptalTakesItBack)
{
    administration().add();
    administration().setText(QStringLiteral("UNVANI"), QStringLiteral("Kodsuz"));
    EXPECT_EQ(administration().accept(),
              (Notice{Notice::Kind::Plain, QStringLiteral("Firma Kodu boş bırakılamaz")}));
    EXPECT_EQ(administration().state(), State::Adding);
    EXPECT_EQ(administration().dataset().asText(QStringLiteral("UNVANI")),
              QStringLiteral("Kodsuz"));
    // Recorded before cancel, to show that the failed accept created no store file.
    const QStringList filesBefore = dataFiles();

    administration().cancel();
    EXPECT_EQ(administration().state(), State::Browsing);
    m_systemStore.close(); // commits whatever the transaction still holds
    EXPECT_EQ(companies(), (QList<QStringList>{{company, companyStoreName}}));
    EXPECT_EQ(dataFiles(), filesBefore);
}

TEST_F(CompanyAdministrationTest, ChangeOnAnEmptyListSaysSoAndChangesNothing)
{
    // Every company row is deleted in its own committed connection; open() then reloads the now
    // empty list.
    executeOnSystemStore({QStringLiteral("DELETE FROM FIRMA_TANIM")});
    administration().open();
    EXPECT_EQ(administration().change(),
              (Notice{Notice::Kind::Information,
                      QStringLiteral("Değiştirilecek firma kaydı bulunamadı !")}));
    EXPECT_EQ(administration().state(), State::Browsing);
}

// A changed code keeps DATA_YOL and the store; the old code no longer signs in.
TEST_F(CompanyAdministrationTest, ChangedCodeKeepsTheStore)
{
    // The store's bytes are recorded, so the test can show that a changed code does not rewrite
    // the store.
    const QByteArray storeBefore = fileBytes(QStringLiteral("2024_14_05_09.FDB"));
    ASSERT_EQ(administration().change(), std::nullopt);
    administration().setText(QStringLiteral("FIRMA_KODU"), QStringLiteral("MERKEZ2"));
    administration().setText(QStringLiteral("GSM"), QStringLiteral("0 555 111 22 33"));
    EXPECT_EQ(administration().accept(), std::nullopt);
    EXPECT_EQ(committed(QStringLiteral("SELECT FIRMA_KODU, DATA_YOL, GSM FROM FIRMA_TANIM")),
              (QList<QStringList>{{"MERKEZ2", companyStoreName, "0 555 111 22 33"}}));
    EXPECT_EQ(fileBytes(QStringLiteral("2024_14_05_09.FDB")), storeBefore);
    // No new store file was made: only the existing company store and the system store are there.
    EXPECT_EQ(dataFiles(), (QStringList{"2024_14_05_09.FDB", "FIRMA.FDB"}));
}

TEST_F(CompanyAdministrationTest, KapatAsksOnlyAboutTyping)
{
    int asked = 0;
    // Begun, nothing typed: no question, and nothing is left to commit.
    administration().add();
    // Leaving a row that was begun but never typed into asks nothing and shows no notice.
    EXPECT_EQ(administration().leave(answer(true, &asked)), std::nullopt);
    EXPECT_EQ(asked, 0);
    // Typed, "No": rolled back.
    administration().open();
    typeNewCompany(QStringLiteral("HAYIR"));
    // Answering "No" gives no notice; the typed row is dropped.
    EXPECT_EQ(administration().leave(answer(false, &asked)), std::nullopt);
    EXPECT_EQ(asked, 1);
    // Typed without a code, "Yes": the checks of "Tamam" keep the window open.
    administration().open();
    administration().add();
    administration().setText(QStringLiteral("UNVANI"), QStringLiteral("Kodsuz"));
    // Answering "Yes" runs the checks of accept, so the missing code comes back as a notice and
    // the row stays open for editing.
    EXPECT_EQ(administration().leave(answer(true, &asked)),
              (Notice{Notice::Kind::Plain, QStringLiteral("Firma Kodu boş bırakılamaz")}));
    EXPECT_EQ(administration().state(), State::Adding);
    // Code typed, "Yes": saved as "Tamam" saves, store included.
    administration().setText(QStringLiteral("FIRMA_KODU"), QStringLiteral("EVET"));
    EXPECT_EQ(administration().leave(answer(true, &asked)), std::nullopt);
    EXPECT_EQ(asked, 3);
    administration().close();
    m_systemStore.close();
    EXPECT_EQ(companies(),
              (QList<QStringList>{{company, companyStoreName}, {"EVET", newStoreName}}));
    EXPECT_TRUE(dataFiles().contains(QStringLiteral("2024_09_07_03.FDB")));
}

// Companies and users draw their keys from the one generator, and a row begun and dropped
// leaves a gap.
TEST_F(CompanyAdministrationTest, KeysComeFromTheSharedGenerator)
{
    // Reads the first cell of the first row as a number; with no row it gives an empty text, which
    // becomes 0.
    const auto key = [this](const QString &sql) {
        return committed(sql).value(0).value(0).toInt();
    };
    // GEN_ID with an increment of 0 reads the generator's current value without advancing it.
    const int first = key(QStringLiteral("SELECT GEN_ID(GEN_FIRMA_TANIM_ID, 0) FROM RDB$DATABASE"));
    // Adding and then cancelling still uses up a key, which makes the gap of first + 1.
    administration().add();
    administration().cancel();
    typeNewCompany(QStringLiteral("BİR"));
    ASSERT_EQ(administration().accept(), std::nullopt);
    // The user row draws its ID from the company generator, between the two companies.
    executeOnSystemStore({QStringLiteral("INSERT INTO KULLANICI (ID, KULLANICI_ADI) VALUES "
                                         "(GEN_ID(GEN_FIRMA_TANIM_ID, 1), 'Ali')")});
    typeNewCompany(QStringLiteral("İKİ"));
    ASSERT_EQ(administration().accept(), std::nullopt);
    // first + 1 went to the cancelled row.
    EXPECT_EQ(key(QStringLiteral("SELECT ID FROM FIRMA_TANIM WHERE FIRMA_KODU = 'BİR'")),
              first + 2);
    EXPECT_EQ(key(QStringLiteral("SELECT ID FROM KULLANICI WHERE KULLANICI_ADI = 'Ali'")),
              first + 3);
    EXPECT_EQ(key(QStringLiteral("SELECT ID FROM FIRMA_TANIM WHERE FIRMA_KODU = 'İKİ'")),
              first + 4);
    // The second company of the same moment got the next free name.
    EXPECT_EQ(companies().last(), (QStringList{"İKİ", QStringLiteral("2024_09_07_03_2")}));
}

// The template copy is checked: a failure names its cause, writes no company and leaves no
// file behind; once the cause is gone the same row saves.
TEST_F(CompanyAdministrationTest, FailedTemplateCopySavesNoCompany)
{
    const QString templatePath = dataFolder() + QStringLiteral("/Bos_Data/DATA.FDB");
    // The template's original bytes are kept so it can be rewritten after each broken case.
    const QByteArray templateBytes = fileBytes(QStringLiteral("Bos_Data/DATA.FDB"));
    // Each case breaks the template or the folder in its own way and names the text the error must
    // contain.
    const struct
    {
        const char *what;
        std::function<void()> breakIt;
        const char *message;
        bool byRights = false; // rights do not stop root
    } cases[] = {
        {"template missing", [&] { QFile::remove(templatePath); }, "Boş veri tabanı bulunamadı"},
        {"template no database",
         [&] {
             QFile file(templatePath);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write(QByteArray(8192, 'x'));
         },
         "Boş veri tabanının kopyası açılamadı"},
        {"template unreadable",
         [&] { QFile::setPermissions(templatePath, QFileDevice::WriteOwner); },
         "Boş veri tabanı okunamadı", true},
        {"folder not writable",
         [&] {
             QFile::setPermissions(dataFolder(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
         },
         "Veri tabanı klasörüne yazılamadı", true},
    };
    // Permissions do not stop root, so the cases marked byRights are skipped when running as root.
    const bool root = ::geteuid() == 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (root && c.byRights)
            continue;
        c.breakIt();
        const QStringList filesBefore = dataFiles();
        typeNewCompany(QStringLiteral("BOZUK"));
        // A failed copy must throw; reaching ADD_FAILURE means accept returned normally.
        try {
            administration().accept();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error &error) {
            const QString text = QString::fromUtf8(error.what());
            EXPECT_TRUE(text.startsWith(QStringLiteral("Firma veri tabanı oluşturulamadı; firma "
                                                       "kaydedilmedi.\n")))
                << text.toStdString();
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.message))) << text.toStdString();
        }
        // After the failure the row stays in the editor, still being added, and no store name has
        // been written into it.
        EXPECT_EQ(administration().state(), State::Adding);
        EXPECT_TRUE(administration().dataset().isNull(QStringLiteral("DATA_YOL")));
        // Write access to the folder is restored first, because the template cannot be removed and
        // rewritten below without it.
        QFile::setPermissions(dataFolder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ExeOwner);
        EXPECT_EQ(dataFiles(), filesBefore);

        // Repaired, the row in the editor saves with its store.
        QFile::remove(templatePath);
        QFile repaired(templatePath);
        ASSERT_TRUE(repaired.open(QIODevice::WriteOnly));
        repaired.write(templateBytes);
        repaired.close();
        // The same row, still in the editor, now saves and gets the first name of the moment.
        EXPECT_EQ(administration().accept(), std::nullopt);
        EXPECT_EQ(companies().last(), (QStringList{"BOZUK", newStoreName}));
        // The company and its store are removed, so the next case again finds 2024_09_07_03 free
        // and starts from a freshly opened list.
        executeOnSystemStore(
            {QStringLiteral("DELETE FROM FIRMA_TANIM WHERE FIRMA_KODU = 'BOZUK'")});
        QFile::remove(dataFolder() + QStringLiteral("/2024_09_07_03.FDB"));
        administration().open();
    }
}

} // namespace
} // namespace kovra::admin::test
