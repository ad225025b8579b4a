/*
 * Drives the sign-in dialog through SignInFixture's helpers. The fixture opens the window, fills
 * the fields and clicks, and records shown messages in m_messages, the main window in m_mainWindow
 * and the opened company database in m_companyStore. The fixture's company, user and password
 * constants name an account that signs in. Parameterised suites cover failed attempts, which must
 * leave everything unchanged, and key presses that move the focus. Single tests cover success,
 * duplicate rows, rows added late, stores that cannot be opened, links and cancelling.
 */
#include "signinfixture.h"
#include "urlrecorder.h"
#include "version.h"

#include "messages/message.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace kovra::signin::test {
namespace {

using messages::Message;
using messages::MessageIcon;

// Each case lists the field texts typed, the message expected (empty for none), and the field
// expected to hold the focus afterwards.
struct AttemptCase
{
    const char *name;
    const char *company;
    const char *user;
    const char *password;
    // "" when the attempt is to end without a message.
    const char *message;
    // The field that has the focus afterwards.
    const char *focus;
};

class SignInAttempt : public SignInFixture, public ::testing::WithParamInterface<AttemptCase>
{};

TEST_P(SignInAttempt, FailsWithoutChangingAnything)
{
    const AttemptCase &attempt = GetParam();
    auto window = openSignIn();
    signIn(*window, QString::fromUtf8(attempt.company), QString::fromUtf8(attempt.user),
           QString::fromUtf8(attempt.password), true);

    // An empty message string means no message may be shown at all.
    if (*attempt.message) {
        ASSERT_EQ(m_messages.messages().size(), 1);
        const Message &shown = m_messages.messages().first();
        EXPECT_EQ(shown.text, QString::fromUtf8(attempt.message));
        EXPECT_EQ(shown.title, QStringLiteral("Uyarı"));
        EXPECT_EQ(shown.icon, MessageIcon::Critical);
    } else {
        EXPECT_TRUE(m_messages.messages().isEmpty());
    }
    ASSERT_NE(window->focusWidget(), nullptr);
    // When the company combo box is edited, its line edit holds the focus. It is mapped to the
    // combo box's object name so the table can name "Cmb_Firma_Kodu".
    const QString focus = window->focusWidget() == companyField(*window)->lineEdit()
                              ? QStringLiteral("Cmb_Firma_Kodu")
                              : window->focusWidget()->objectName();
    EXPECT_EQ(focus, QString::fromUtf8(attempt.focus));

    // A failed attempt changes nothing. The window stays open, no main window or store is opened,
    // no opening settings file is written, and the fields keep what was typed.
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(m_mainWindow, nullptr);
    EXPECT_FALSE(m_companyStore.isOpen());
    EXPECT_FALSE(acilisExists());
    EXPECT_EQ(companyField(*window)->currentText(), QString::fromUtf8(attempt.company));
    EXPECT_EQ(userField(*window)->text(), QString::fromUtf8(attempt.user));
    EXPECT_EQ(passwordField(*window)->text(), QString::fromUtf8(attempt.password));
}

// The checks run in this order: company, empty user or password, user, password. The focus is
// where "&Tamam" was clicked (the company field) unless a message moves it.
INSTANTIATE_TEST_SUITE_P(
    Checks, SignInAttempt,
    ::testing::Values(
        AttemptCase{"unknown_company", "YOK", "Ayşe", "Gizli-Şifre1", "", "Cmb_Firma_Kodu"},
        AttemptCase{"company_in_other_case", "Merkez", "Ayşe", "Gizli-Şifre1", "",
                    "Cmb_Firma_Kodu"},
        AttemptCase{"unknown_company_before_wrong_user", "YOK", "Fatma", "x", "", "Cmb_Firma_Kodu"},
        AttemptCase{"empty_user", "MERKEZ", "", "Gizli-Şifre1", "", "Cmb_Firma_Kodu"},
        AttemptCase{"empty_password", "MERKEZ", "Ayşe", "", "", "Cmb_Firma_Kodu"},
        AttemptCase{"empty_password_before_wrong_user", "MERKEZ", "Fatma", "", "",
                    "Cmb_Firma_Kodu"},
        AttemptCase{"wrong_user", "MERKEZ", "Fatma", "Gizli-Şifre1", "Yanlış Kullanıcı Adı",
                    "Edt_Kullanici_Adi"},
        AttemptCase{"user_in_other_case", "MERKEZ", "AYŞE", "Gizli-Şifre1", "Yanlış Kullanıcı Adı",
                    "Edt_Kullanici_Adi"},
        AttemptCase{"wrong_password", "MERKEZ", "Ayşe", "gizli-şifre1", "Yanlış Şifre",
                    "Edt_Sifre"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SignInFixture, SignsInOpensTheCompanyStoreAndClosesTheWindow)
{
    auto window = openSignIn();
    signIn(*window, QString::fromUtf8(company), QString::fromUtf8(user),
           QString::fromUtf8(password));

    EXPECT_TRUE(m_messages.messages().isEmpty());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_FALSE(window->isVisible());
    ASSERT_NE(m_mainWindow, nullptr);
    EXPECT_TRUE(m_mainWindow->isVisible());
    ASSERT_TRUE(m_companyStore.isOpen());
    // Canonical paths are compared, so a different spelling of the same path still matches.
    EXPECT_EQ(QFileInfo(m_companyStore.database()).canonicalFilePath(),
              QFileInfo(companyStoreFile()).canonicalFilePath());
}

TEST_F(SignInFixture, TheStoredPasswordHashIsNoPassword)
{
    // Finds a stored argon2id hash among the KULLANICI texts. Typing it as the password must be
    // rejected, because the typed text is hashed and checked rather than compared with the stored
    // string.
    const QStringList users = systemStoreTexts(QStringLiteral("KULLANICI"));
    const auto stored = std::find_if(users.begin(), users.end(), [](const QString &text) {
        return text.startsWith(QStringLiteral("$argon2id$"));
    });
    ASSERT_NE(stored, users.end());

    auto window = openSignIn();
    signIn(*window, QString::fromUtf8(company), QString::fromUtf8(user), *stored);
    ASSERT_EQ(m_messages.messages().size(), 1);
    EXPECT_EQ(m_messages.messages().first().text, QStringLiteral("Yanlış Şifre"));
}

// Another process holds the system store with its own embedded engine, as a second start of the
// program on the same data folder does: the user reads that in Turkish, naming the folder, with
// the engine's text only as the detail.
TEST_F(SignInFixture, SecondStartOnTheSameDataFolderIsToldInTurkish)
{
    // The test is skipped when the isql-fb client is not installed.
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty())
        GTEST_SKIP() << "isql-fb is not installed";
    QProcess holder;
    holder.setProcessChannelMode(QProcess::MergedChannels);
    // isql opens the system store directly as SYSDBA and keeps it open while the dialog starts.
    holder.start(isql, {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                        dataFolder() + QStringLiteral("/FIRMA.FDB")});
    ASSERT_TRUE(holder.waitForStarted());
    holder.write("select 'tutuluyor' from rdb$database;\n");
    QByteArray output;
    // Reads until the marker comes back or 20 seconds pass with no output. The connection is
    // therefore open before the dialog tries the same store.
    while (!output.contains("tutuluyor") && holder.waitForReadyRead(20000))
        output += holder.readAll();
    ASSERT_TRUE(output.contains("tutuluyor")) << output.toStdString();

    auto window = openSignIn();
    // The message appears as soon as the window opens, before any sign-in.
    ASSERT_EQ(m_messages.messages().size(), 1);
    const QString text = m_messages.messages().first().text;
    // The folder is shown with native separators right after the fixed Turkish text. The engine's
    // own text follows after "Ayrıntı:".
    EXPECT_TRUE(text.startsWith(QStringLiteral("Program bu veri klasöründe zaten açık: ") +
                                QDir::toNativeSeparators(dataFolder())))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\nAyrıntı: "))) << text.toStdString();

    // Closing isql's input ends the session, so the holder process exits.
    holder.closeWriteChannel();
    EXPECT_TRUE(holder.waitForFinished(20000));
}

TEST_F(SignInFixture, CompanyListKeepsStoreOrderAndDuplicates)
{
    // Three rows are added after the fixture's MERKEZ row, one of them a duplicate of an earlier
    // added row. The list must keep both their order and the duplicate, and nothing may be
    // selected.
    addCompany(QStringLiteral("ŞUBE"), QStringLiteral("yok"));
    addCompany(QStringLiteral("ARŞİV"), QStringLiteral("yok"));
    addCompany(QStringLiteral("ŞUBE"), QStringLiteral("yok"));
    auto window = openSignIn();

    QStringList codes;
    for (int i = 0; i < companyField(*window)->count(); ++i)
        codes << companyField(*window)->itemText(i);
    EXPECT_EQ(codes, (QStringList{QStringLiteral("MERKEZ"), QStringLiteral("ŞUBE"),
                                  QStringLiteral("ARŞİV"), QStringLiteral("ŞUBE")}));
    EXPECT_EQ(companyField(*window)->currentText(), QString());
}

TEST_F(SignInFixture, DuplicateCompanyCodesUseTheFirstRowsStore)
{
    // A second MERKEZ row points at another file. The sign-in must still open the first row's
    // store.
    addCompany(QStringLiteral("MERKEZ"), QStringLiteral("baska_bir_dosya"));
    auto window = openSignIn();
    signIn(*window, QString::fromUtf8(company), QString::fromUtf8(user),
           QString::fromUtf8(password));

    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(QFileInfo(m_companyStore.database()).canonicalFilePath(),
              QFileInfo(companyStoreFile()).canonicalFilePath());
}

TEST_F(SignInFixture, DuplicateUserNamesCheckTheFirstRowsPassword)
{
    // A second row with the same user name but a different password. The password of the first row
    // is the one checked.
    addUser(QString::fromUtf8(user), QStringLiteral("ikinci"));

    auto window = openSignIn();
    signIn(*window, QString::fromUtf8(company), QString::fromUtf8(user), QStringLiteral("ikinci"));
    ASSERT_EQ(m_messages.messages().size(), 1);
    EXPECT_EQ(m_messages.messages().first().text, QStringLiteral("Yanlış Şifre"));

    // Retrying in the same window with the first row's password is accepted.
    passwordField(*window)->setText(QString::fromUtf8(password));
    okButton(*window)->click();
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

// The company and user are added after the window opens, and the sign-in still finds both.
TEST_F(SignInFixture, UsersAndCompaniesAddedAfterOpeningAreSeen)
{
    auto window = openSignIn();
    addCompany(QStringLiteral("YENİ"), QFileInfo(companyStoreFile()).completeBaseName());
    addUser(QStringLiteral("Mehmet"), QStringLiteral("m1"));

    signIn(*window, QStringLiteral("YENİ"), QStringLiteral("Mehmet"), QStringLiteral("m1"));
    EXPECT_TRUE(m_messages.messages().isEmpty());
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST_F(SignInFixture, CompanyStoreFoundWhateverTheCaseOfItsFileName)
{
    // The company administration makes "<name>.FDB"; the sign-in asks for "<name>.Fdb".
    const QString lower = dataFolder() + QStringLiteral("/kucuk_harfli.fdb");
    // The file is renamed to lower case and DATA_YOL is set in mixed case. The store must still be
    // found, and database() must give the spelling that is on disk.
    ASSERT_TRUE(QFile::rename(companyStoreFile(), lower));
    executeOnSystemStore({QStringLiteral("UPDATE FIRMA_TANIM SET DATA_YOL = 'KUCUK_harfli'")});

    auto window = openSignIn();
    signIn(*window, QString::fromUtf8(company), QString::fromUtf8(user),
           QString::fromUtf8(password));
    EXPECT_TRUE(m_messages.messages().isEmpty());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(m_companyStore.database(), lower);
}

TEST_F(SignInFixture, CompanyStoreThatCannotBeOpenedLeavesTheSignInOpen)
{
    // With the company store file removed, the sign-in itself passes but the store cannot be
    // opened.
    ASSERT_TRUE(QFile::remove(companyStoreFile()));
    auto window = openSignIn();
    signIn(*window, QString::fromUtf8(company), QString::fromUtf8(user),
           QString::fromUtf8(password), true);

    ASSERT_EQ(m_messages.messages().size(), 1);
    const Message &error = m_messages.messages().first();
    EXPECT_EQ(error.icon, MessageIcon::Critical);
    // This error is titled with the program name and version, unlike the "Uyarı" title used for
    // the checks.
    EXPECT_EQ(error.title, QStringLiteral("Kovra Fatura ") + kovra::programVersion());
    // The database's own text, which names the missing file.
    EXPECT_TRUE(error.text.contains(QFileInfo(companyStoreFile()).completeBaseName()))
        << error.text.toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(m_mainWindow, nullptr);
    EXPECT_FALSE(acilisExists());
}

TEST_F(SignInFixture, SystemStoreThatCannotBeOpenedLeavesAnEmptyWindow)
{
    // The system store is overwritten with bytes that are not a database. A remembered company and
    // user are also saved.
    QFile store(dataFolder() + QStringLiteral("/FIRMA.FDB"));
    ASSERT_TRUE(store.open(QIODevice::WriteOnly | QIODevice::Truncate));
    store.write("not a database");
    store.close();
    ASSERT_TRUE(OpeningSettings::write(
        programFolder(),
        {QStringLiteral("True"), QStringLiteral("MERKEZ"), QStringLiteral("Ayşe"), {}}));

    auto window = openSignIn();
    // Opening shows one critical message. The combo box is empty, remember is unchecked despite
    // the saved True, and Btn_Ilk_Kurulum stays hidden.
    ASSERT_EQ(m_messages.messages().size(), 1);
    EXPECT_EQ(m_messages.messages().first().icon, MessageIcon::Critical);
    EXPECT_EQ(companyField(*window)->count(), 0);
    EXPECT_EQ(companyField(*window)->currentText(), QString());
    EXPECT_FALSE(rememberBox(*window)->isChecked());
    EXPECT_FALSE(find<QPushButton>(*window, "Btn_Ilk_Kurulum")->isVisibleTo(window.get()));

    // Trying to sign in anyway adds a second message and leaves the window open.
    signIn(*window, QString::fromUtf8(company), QString::fromUtf8(user),
           QString::fromUtf8(password));
    EXPECT_EQ(m_messages.messages().size(), 2);
    EXPECT_TRUE(window->isVisible());
}

// Each case names the widget that has the focus, the key pressed on it, and the widget that must
// have the focus afterwards.
struct KeyCase
{
    const char *name;
    const char *from;
    Qt::Key key;
    const char *to;
};

class SignInKeys : public SignInFixture, public ::testing::WithParamInterface<KeyCase>
{};

TEST_P(SignInKeys, MoveTheFocus)
{
    const KeyCase &keys = GetParam();
    auto window = openSignIn();
    // Keys go where the keyboard sends them: for the company field that is the combo box.
    auto *from = find<QWidget>(*window, keys.from);
    from->setFocus();
    QTest::keyClick(from, keys.key);

    QWidget *focus = window->focusWidget();
    ASSERT_NE(focus, nullptr);
    // The combo box's line edit is mapped to the combo box itself, so the expected name can be
    // "Cmb_Firma_Kodu".
    if (focus == companyField(*window)->lineEdit())
        focus = companyField(*window);
    EXPECT_EQ(focus->objectName(), QString::fromLatin1(keys.to));
    EXPECT_TRUE(m_messages.messages().isEmpty());
    EXPECT_TRUE(window->isVisible());
}

// Return and Down move forward and Up moves back. Escape leaves the focus where it was and does
// not close the window.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, SignInKeys,
    ::testing::Values(KeyCase{"company_enter", "Cmb_Firma_Kodu", Qt::Key_Return,
                              "Edt_Kullanici_Adi"},
                      KeyCase{"user_enter", "Edt_Kullanici_Adi", Qt::Key_Return, "Edt_Sifre"},
                      KeyCase{"user_down", "Edt_Kullanici_Adi", Qt::Key_Down, "Edt_Sifre"},
                      KeyCase{"user_up", "Edt_Kullanici_Adi", Qt::Key_Up, "Cmb_Firma_Kodu"},
                      KeyCase{"password_up", "Edt_Sifre", Qt::Key_Up, "Edt_Kullanici_Adi"},
                      KeyCase{"escape_does_not_close", "Edt_Sifre", Qt::Key_Escape, "Edt_Sifre"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(SignInFixture, EnterInThePasswordFieldAndOnTamamSignsIn)
{
    for (const char *where : {"Edt_Sifre", "Btn_Tamam"}) {
        SCOPED_TRACE(where);
        // The reset clears the first pass's main window, so the second pass's check must be met by
        // its own sign-in.
        m_mainWindow.reset();
        auto window = openSignIn();
        companyField(*window)->setEditText(QString::fromUtf8(company));
        userField(*window)->setText(QString::fromUtf8(user));
        passwordField(*window)->setText(QString::fromUtf8(password));
        QWidget *target = find<QWidget>(*window, where);
        target->setFocus();
        // The same Return works from the password field and from a focused Btn_Tamam.
        QTest::keyClick(target, Qt::Key_Return);
        EXPECT_EQ(window->result(), QDialog::Accepted);
        EXPECT_NE(m_mainWindow, nullptr);
    }
}

TEST_F(SignInFixture, LinksGoToTheDesktopsHandlers)
{
    // recorder.urls collects the URLs that clicking the links opens, in click order.
    UrlRecorder recorder;
    auto window = openSignIn();
    for (QLabel *label : window->findChildren<QLabel *>()) {
        // Only labels whose text holds a link are clicked, 4 pixels from the left and halfway
        // down, so the click lands on the link.
        if (label->text().contains(QStringLiteral("<a ")))
            QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(4, label->height() / 2));
    }

    ASSERT_EQ(recorder.urls.size(), 2);
    // The web link comes first, then the mailto link. The mailto subject carries the program name
    // and version, and its body is empty.
    EXPECT_EQ(recorder.urls[0], QUrl(QStringLiteral("http://www.example.com")));
    const QUrl &mail = recorder.urls[1];
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mail.path(), QStringLiteral("kovra@example.com"));
    EXPECT_EQ(mail.query(QUrl::FullyDecoded),
              QStringLiteral("subject=Kovra Fatura Yazdırma Programı 2.0.6&body="));
}

TEST_F(SignInFixture, CancelClosesWithoutTouchingTheSettingsFiles)
{
    const QString dbAyar = QDir(programFolder()).filePath(QStringLiteral("Ayarlar/Db_Ayar.ini"));
    // The Db_Ayar.ini modification time is taken before opening. Cancelling must leave it
    // unchanged and must create no opening settings file.
    const QDateTime modified = QFileInfo(dbAyar).lastModified();
    auto window = openSignIn();
    find<QPushButton>(*window, "Btn_Iptal")->click();

    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(m_mainWindow, nullptr);
    EXPECT_FALSE(acilisExists());
    EXPECT_EQ(QFileInfo(dbAyar).lastModified(), modified);
}

} // namespace
} // namespace kovra::signin::test
