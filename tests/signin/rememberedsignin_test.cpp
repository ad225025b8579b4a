/*
 * Tests remembering a sign-in through Acilis.ini, using the helpers of SignInFixture. signInOnce
 * signs in, drops the main window, closes the company store and returns the file as written, so
 * each sign-in starts from the same state. The file keeps an encoded token, never the password.
 * Each sign-in replaces the token, so writing an older file back gets "Yanlış Şifre". The token
 * also stops working once the box is cleared, a typed sign-in replaces it, or the stored password
 * changes.
 */
#include "signinfixture.h"

#include "signin/passwordcodec.h"
#include "store/passwordhash.h"

#include <QDir>

#include <QTest>

namespace kovra::signin::test {
namespace {

// Types text the way a keyboard does, Turkish letters included.
void type(QWidget *widget, const QString &text)
{
    // Sends the characters straight to widget, with no focus change or Tab afterwards.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

class RememberedSignIn : public SignInFixture
{
protected:
    // Signs in with the password, the box as given, and returns Acilis.ini as written.
    OpeningSettings::Values signInOnce(bool remember)
    {
        auto window = openSignIn();
        signIn(*window, QString::fromUtf8(company), QString::fromUtf8(user),
               QString::fromUtf8(password), remember);
        EXPECT_EQ(window->result(), QDialog::Accepted);
        m_mainWindow.reset();
        m_companyStore.close();
        return acilis();
    }

    // Everything that could give the password away.
    void expectPasswordNowhere()
    {
        // The password must not appear in the file, in the decoded token or in any text of the two
        // user tables. Those tables must hold neither the token nor its decoded form.
        const QString secret = QString::fromUtf8(password);
        EXPECT_FALSE(acilisText().contains(secret));
        EXPECT_FALSE(PasswordCodec::decode(acilis().encodedToken).contains(secret));
        const QStringList texts = systemStoreTexts(QStringLiteral("KULLANICI")) +
                                  systemStoreTexts(QStringLiteral("KULLANICI_ANIMSA"));
        for (const QString &text : texts) {
            EXPECT_FALSE(text.contains(secret)) << text.toStdString();
            EXPECT_NE(text, acilis().encodedToken);
            EXPECT_NE(text, PasswordCodec::decode(acilis().encodedToken));
        }
    }
};

TEST_F(RememberedSignIn, AcilisIniWrittenAsTheBoxSays)
{
    const OpeningSettings::Values ticked = signInOnce(true);
    EXPECT_EQ(ticked.rememberFlag, QStringLiteral("True"));
    EXPECT_EQ(ticked.companyCode, QString::fromUtf8(company));
    EXPECT_EQ(ticked.userName, QString::fromUtf8(user));
    EXPECT_FALSE(ticked.encodedToken.isEmpty());
    // Re-encoding the decoded token gives the same text back, so the token only uses characters
    // the codec keeps, up to 255.
    EXPECT_EQ(PasswordCodec::encode(PasswordCodec::decode(ticked.encodedToken)),
              ticked.encodedToken);
    expectPasswordNowhere();

    const OpeningSettings::Values clear = signInOnce(false);
    // An unticked sign-in still writes all four keys, with FIRMA, KULLANICI and SIFRE left empty.
    EXPECT_EQ(acilisText(), QStringLiteral("[ACILIS]\nANIMSA=False\nFIRMA=\nKULLANICI=\nSIFRE=\n"));
    EXPECT_EQ(clear.rememberFlag, QStringLiteral("False"));
}

TEST_F(RememberedSignIn, KeysAreWrittenInTheirOrder)
{
    signInOnce(true);
    // section(0, 0) keeps the text before the first '='. The header line has no '=', so it is kept
    // whole.
    const QStringList lines = acilisText().split(u'\n', Qt::SkipEmptyParts);
    QStringList keys;
    for (const QString &line : lines)
        keys << line.section(u'=', 0, 0);
    EXPECT_EQ(keys, (QStringList{QStringLiteral("[ACILIS]"), QStringLiteral("ANIMSA"),
                                 QStringLiteral("FIRMA"), QStringLiteral("KULLANICI"),
                                 QStringLiteral("SIFRE")}));
}

TEST_F(RememberedSignIn, NextStartIsFilledInAndOneEnterSignsIn)
{
    const OpeningSettings::Values first = signInOnce(true);

    auto window = openSignIn();
    // The remembered start fills in the fields with the token rather than the password, hides it,
    // and puts focus on OK.
    EXPECT_TRUE(rememberBox(*window)->isChecked());
    EXPECT_EQ(companyField(*window)->currentText(), QString::fromUtf8(company));
    EXPECT_EQ(userField(*window)->text(), QString::fromUtf8(user));
    EXPECT_FALSE(passwordField(*window)->text().isEmpty());
    EXPECT_NE(passwordField(*window)->text(), QString::fromUtf8(password));
    EXPECT_EQ(passwordField(*window)->echoMode(), QLineEdit::Password);
    ASSERT_EQ(window->focusWidget(), okButton(*window));

    QTest::keyClick(okButton(*window), Qt::Key_Return);
    EXPECT_TRUE(m_messages.messages().isEmpty());
    EXPECT_EQ(window->result(), QDialog::Accepted);

    // Renewed: the token just used is spent.
    const OpeningSettings::Values second = acilis();
    EXPECT_EQ(second.rememberFlag, QStringLiteral("True"));
    EXPECT_NE(second.encodedToken, first.encodedToken);
    expectPasswordNowhere();
    m_mainWindow.reset();

    // Writing the first file back replays the spent token. It is refused, and focus returns to the
    // password field.
    ASSERT_TRUE(OpeningSettings::write(programFolder(), first));
    auto replay = openSignIn();
    okButton(*replay)->click();
    ASSERT_EQ(m_messages.messages().size(), 1);
    EXPECT_EQ(m_messages.messages().first().text, QStringLiteral("Yanlış Şifre"));
    EXPECT_EQ(replay->focusWidget(), passwordField(*replay));
}

TEST_F(RememberedSignIn, TypingInThePasswordFieldChecksThePasswordAgain)
{
    signInOnce(true);
    auto window = openSignIn();
    QLineEdit *field = passwordField(*window);
    field->setFocus();
    // Typing replaces the filled-in token. The typed text is then checked as a password, so a
    // wrong one is refused.
    type(field, QStringLiteral("yanlış"));
    EXPECT_EQ(field->text(), QStringLiteral("yanlış"));
    okButton(*window)->click();
    ASSERT_EQ(m_messages.messages().size(), 1);
    EXPECT_EQ(m_messages.messages().first().text, QStringLiteral("Yanlış Şifre"));

    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    type(field, QString::fromUtf8(password));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(window->result(), QDialog::Accepted);
}

TEST_F(RememberedSignIn, ATypedSignInSpendsTheRememberedTokenToo)
{
    const OpeningSettings::Values remembered = signInOnce(true);
    auto window = openSignIn();
    QLineEdit *field = passwordField(*window);
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    type(field, QString::fromUtf8(password));
    // The box is cleared so the sign-in writes no new token, and the remembered one from before
    // must stop working too.
    rememberBox(*window)->setChecked(false);
    okButton(*window)->click();
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_TRUE(systemStoreTexts(QStringLiteral("KULLANICI_ANIMSA")).isEmpty());
    m_mainWindow.reset();

    ASSERT_TRUE(OpeningSettings::write(programFolder(), remembered));
    auto replay = openSignIn();
    okButton(*replay)->click();
    ASSERT_EQ(m_messages.messages().size(), 1);
    EXPECT_EQ(m_messages.messages().first().text, QStringLiteral("Yanlış Şifre"));
}

TEST_F(RememberedSignIn, ClearingTheBoxDropsTheToken)
{
    const OpeningSettings::Values remembered = signInOnce(true);
    auto window = openSignIn();
    // Clearing the box without typing still signs in with the token, then empties it in the file
    // and in KULLANICI_ANIMSA.
    rememberBox(*window)->setChecked(false);
    okButton(*window)->click();
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(acilis().encodedToken, QString());
    EXPECT_TRUE(systemStoreTexts(QStringLiteral("KULLANICI_ANIMSA")).isEmpty());
    m_mainWindow.reset();

    ASSERT_TRUE(OpeningSettings::write(programFolder(), remembered));
    auto replay = openSignIn();
    okButton(*replay)->click();
    ASSERT_EQ(m_messages.messages().size(), 1);
    EXPECT_EQ(m_messages.messages().first().text, QStringLiteral("Yanlış Şifre"));
}

TEST_F(RememberedSignIn, ChangingThePasswordEndsTheRememberedSignIn)
{
    signInOnce(true);
    // A new password hash in KULLANICI makes the remembered token fail, even though the file was
    // not touched.
    executeOnSystemStore({QStringLiteral("UPDATE KULLANICI SET SIFRE = '%1'")
                              .arg(store::PasswordHash::hash(QStringLiteral("yeni")))});

    auto window = openSignIn();
    okButton(*window)->click();
    ASSERT_EQ(m_messages.messages().size(), 1);
    EXPECT_EQ(m_messages.messages().first().text, QStringLiteral("Yanlış Şifre"));
}

TEST_F(RememberedSignIn, RememberFlagReadExactly)
{
    const struct
    {
        const char *rememberFlag;
        bool ticked;
    } cases[] = {{"True", true}, {"true", false}, {"False", false}, {"TRUE", false}, {"", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rememberFlag);
        ASSERT_TRUE(OpeningSettings::write(
            programFolder(), {QString::fromLatin1(c.rememberFlag), QStringLiteral("MERKEZ"),
                              QStringLiteral("Ayşe"), PasswordCodec::encode(QStringLiteral("x"))}));
        auto window = openSignIn();
        EXPECT_EQ(rememberBox(*window)->isChecked(), c.ticked);
        // The values are filled in whatever the box says.
        EXPECT_EQ(companyField(*window)->currentText(), QStringLiteral("MERKEZ"));
        EXPECT_EQ(userField(*window)->text(), QStringLiteral("Ayşe"));
        EXPECT_FALSE(passwordField(*window)->text().isEmpty());
        // Focus goes to OK when the box is ticked and to the company field otherwise. Focus on the
        // drop-down's inner line edit is mapped to the drop-down.
        QWidget *expectedFocus =
            c.ticked ? static_cast<QWidget *>(okButton(*window)) : companyField(*window);
        QWidget *focus = window->focusWidget();
        if (focus == companyField(*window)->lineEdit())
            focus = companyField(*window);
        EXPECT_EQ(focus, expectedFocus);
    }
}

TEST_F(RememberedSignIn, AcilisIniThatCannotBeWrittenWarnsAndGoesOn)
{
    // A folder where the file should be: no write can succeed.
    ASSERT_TRUE(QDir(programFolder()).mkpath(QStringLiteral("Ayarlar/Acilis.ini")));
    auto window = openSignIn();
    signIn(*window, QString::fromUtf8(company), QString::fromUtf8(user),
           QString::fromUtf8(password), true);

    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_NE(m_mainWindow, nullptr);
    ASSERT_EQ(m_messages.messages().size(), 1);
    EXPECT_EQ(m_messages.messages().first().title, QStringLiteral("Uyarı"));
    EXPECT_EQ(m_messages.messages().first().icon, messages::MessageIcon::Warning);
}

} // namespace
} // namespace kovra::signin::test
