#pragma once

#include "signin/openingsettings.h"
#include "store/databasesettings.h"

#include <QString>
#include <QStringList>

namespace kovra::store {
class SystemStore;
}

namespace kovra::signin {

// The sign-in without its window: where the system store is, the company codes, the remembered
// sign-in of Ayarlar/Acilis.ini, the check of company, user and password (or remember token) in
// the order the window reports them, and what a successful sign-in remembers.
//
//     SignInService service(systemStore, programFolder);
//     service.readSettings();
//     if (service.systemStoreMissing()) ...          // offer the first-time set-up
//     service.openSystemStore();                     // throws with the database's text
//     const QStringList codes = service.companyCodes();
//     switch (service.check(attempt)) { ... }        // SignedIn: companyStore() is known
//     service.writeRemembered(attempt, ticked, service.renewToken(ticked), &warning);
//
// A remembered sign-in keeps no password: Acilis.ini holds a random token in PasswordCodec's
// encoding and the system store only its digest (store::RememberedSignIns). A token signs in
// once; every sign-in spends it and a ticked box gets a fresh one.
class SignInService
{
public:
    enum class Result {
        UnknownCompany, // the code is not in the list: nothing is said
        MissingInput,   // empty user name or password: nothing is said
        WrongUser,      // "Yanlış Kullanıcı Adı"
        WrongPassword,  // "Yanlış Şifre"
        SignedIn
    };

    // What the window holds at "&Tamam". With a token the password is not looked at.
    struct Attempt
    {
        QString companyCode;
        QString userName;
        QString password;
        QString token;
    };

    // Acilis.ini as the window shows it: the box's state ("True"/"False" tick or clear it,
    // anything else leaves it), the fields and the decoded token.
    struct Remembered
    {
        QString rememberFlag;
        QString companyCode;
        QString userName;
        QString token;
    };

    SignInService(store::SystemStore &systemStore, QString programFolder);

    // Reads Ayarlar/Db_Ayar.ini beside the program.
    void readSettings();
    const store::DatabaseSettings &settings() const { return m_settings; }

    // After a first-time set-up: puts the shipped Ayarlar/Db_Ayar.ini beside the program when
    // there is none, so that the folder just set up stays the one the program uses. False, with a
    // Turkish warning naming the file, when it cannot be written.
    bool writeMissingSettings(QString *warning) const;
    // True when the system store is a local file that is not there (and the store is closed).
    bool systemStoreMissing();
    // Throws data::DatabaseError with the database's text.
    void openSystemStore();
    // The company codes as the system store lists them, read afresh.
    QStringList companyCodes();

    // Also notes the token, so that renewToken() spends it.
    Remembered remembered();

    // Reads companies and users afresh and checks in this order: company, input, user, password.
    // A password that an older system store keeps as typed signs in when it matches exactly and
    // is then replaced by its hash at once (committed in a transaction of its own).
    Result check(const Attempt &attempt);
    // The store file of the company that signed in (after check() gave SignedIn).
    QString companyStore() const;
    // The key (ID of FIRMA_TANIM) of the company that signed in (after check() gave SignedIn).
    int companyId() const { return m_companyId; }

    // After a sign-in: spends the token read from Acilis.ini (whether it was used or the user
    // typed a password instead) and, when `remember` is ticked, remembers a fresh one, returned
    // in PasswordCodec's encoding. Throws with the database's text.
    QString renewToken(bool remember);
    // Writes Acilis.ini: the attempt's company and user when `remember` is ticked, cleared
    // otherwise. A file that cannot be written is no failure of the sign-in: false, with a
    // Turkish warning naming the file.
    bool writeRemembered(const Attempt &attempt, bool remember, const QString &encodedToken,
                         QString *warning) const;

private:
    store::SystemStore &m_systemStore;
    QString m_programFolder;
    store::DatabaseSettings m_settings;
    int m_userId = 0;
    QString m_storedPassword;
    QString m_dataPath;
    int m_companyId = 0;
    QString m_rememberedToken;
    QString m_rememberedUser;
};

} // namespace kovra::signin
