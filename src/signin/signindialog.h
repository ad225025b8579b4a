#pragma once

#include "signin/signinservice.h"

#include <QDialog>
#include <QString>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kovra::store {
class SystemStore;
}

namespace kovra::signin {

// What the sign-in needs from the rest of the program. The program's start wires them, so that
// the sign-in depends neither on the company data module nor on the main window.
struct SignInHooks
{
    // Closes the company store's connection and opens it on `database`; throws with the
    // database's own text when the store cannot be opened.
    std::function<void(const QString &database, const QString &user, const QString &password)>
        openCompanyStore;
    // Creates the main window and shows it.
    std::function<void()> createMainWindow;
};

// The sign-in window "Kovra Yazılım - Fatura Yazdırma Programı <version>", run modally at start.
// When first shown it opens the system store named by Ayarlar/Db_Ayar.ini, lists the company
// codes and fills in the remembered sign-in of Ayarlar/Acilis.ini. "&Tamam" checks company,
// user and password, opens the company store, creates the main window, writes Acilis.ini and
// closes the window (accepted); "İ&ptal" closes it (rejected). A failed attempt changes nothing.
//
// A remembered sign-in keeps no password: Acilis.ini holds a random token (see RememberToken)
// and the password field a masked stand-in, which signs in with the token for as long as the
// user does not type in the field.
//
// When the system store file is missing, the window says so and offers "İlk Kurulum", which
// prepares the database folder with a first company and user (FirstSetupDialog).
//
// Controls, by object name: Cmb_Firma_Kodu, Edt_Kullanici_Adi, Edt_Sifre, Chk_Animsa,
// Btn_Tamam, Btn_Iptal, Btn_Ilk_Kurulum, Lbl_Ilk_Kurulum.
class SignInDialog : public QDialog
{
    Q_OBJECT

public:
    SignInDialog(store::SystemStore &systemStore, QString programFolder, SignInHooks hooks,
                 QWidget *parent = nullptr);

    // The database folder as read when the window was first shown.
    const store::DatabaseSettings &databaseSettings() const { return m_service.settings(); }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    QWidget *buildSignInGroup();
    QWidget *buildInformationBlock();
    void prepare();
    bool openSystemStore();
    void listCompanies();
    void applyRememberedSignIn();
    void setRememberedToken(const QString &token);
    void signIn();
    void rememberSignIn(const SignInService::Attempt &attempt);
    void runFirstSetup();
    void showFirstSetupOffer(bool show);

    SignInService m_service;
    SignInHooks m_hooks;
    bool m_prepared = false;
    // The remembered token while the password field still shows its stand-in.
    QString m_rememberedToken;

    QComboBox *m_companyField = nullptr;
    QLineEdit *m_userField = nullptr;
    QLineEdit *m_passwordField = nullptr;
    QCheckBox *m_rememberBox = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QLabel *m_firstSetupNote = nullptr;
    QPushButton *m_firstSetupButton = nullptr;
};

} // namespace kovra::signin
