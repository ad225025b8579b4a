/*
 * Carries out the sign-in steps for the window against the system store and the two ini files
 * beside the program. readSettings() must come first, because the store path, the company store
 * and the server flag all come from m_settings. check() leaves the user, stored password, data
 * path and company key of a successful attempt in members that companyStore(), companyId() and
 * renewToken() read. remembered() notes the token and user from Acilis.ini, so that renewToken()
 * can spend that token whoever finally signs in.
 */
#include "signin/signinservice.h"

#include "data/databaseerror.h"
#include "data/dataset.h"
#include "signin/passwordcodec.h"
#include "store/rememberedsignins.h"
#include "store/remembertoken.h"
#include "store/storedpassword.h"
#include "store/systemstore.h"

#include <QDir>
#include <QFileInfo>

namespace kovra::signin {

namespace {

// The texts written as Acilis.ini's remember flag.
const QString trueFlag = QStringLiteral("True");
const QString falseFlag = QStringLiteral("False");

} // namespace

SignInService::SignInService(store::SystemStore &systemStore, QString programFolder)
    : m_systemStore(systemStore), m_programFolder(std::move(programFolder))
{}

void SignInService::readSettings()
{
    m_settings = store::DatabaseSettings::read(m_programFolder);
}

bool SignInService::writeMissingSettings(QString *warning) const
{
    return store::DatabaseSettings::writeShippedIfMissing(m_programFolder, warning);
}

bool SignInService::systemStoreMissing()
{
    // A server store is never reported missing. For a missing local file the store is closed, so
    // no connection stays on a previous file.
    if (m_settings.isServer() || QFileInfo::exists(m_settings.systemStore()))
        return false;
    m_systemStore.close();
    return true;
}

void SignInService::openSystemStore()
{
    try {
        m_systemStore.open(m_settings.systemStore(), m_settings.user(), m_settings.password());
    } catch (const data::DatabaseError &error) {
        // The embedded engine of another process holds the file: most likely the program itself,
        // started a second time on the same data folder.
        if (error.cause() != data::DatabaseError::Cause::AlreadyOpen)
            throw;
        throw error.reworded(
            QStringLiteral("Program bu veri klasöründe zaten açık: %1\nAçık olan pencereyi "
                           "kullanın ya da onu kapatıp yeniden deneyin.")
                .arg(QDir::toNativeSeparators(QFileInfo(m_settings.systemStore()).absolutePath())));
    }
}

QStringList SignInService::companyCodes()
{
    data::Dataset &companies = m_systemStore.signInCompanies();
    // Closing before opening runs the query again, so codes added since the last call are listed
    // too.
    companies.close();
    companies.open();
    QStringList codes;
    for (companies.first(); !companies.eof(); companies.next())
        codes << companies.asText(QStringLiteral("FIRMA_KODU"));
    return codes;
}

SignInService::Remembered SignInService::remembered()
{
    const OpeningSettings::Values values = OpeningSettings::read(m_programFolder);
    m_rememberedToken = PasswordCodec::decode(values.encodedToken);
    m_rememberedUser = values.userName;
    return {values.rememberFlag, values.companyCode, values.userName, m_rememberedToken};
}

SignInService::Result SignInService::check(const Attempt &attempt)
{
    data::Dataset &users = m_systemStore.signInUsers();
    data::Dataset &companies = m_systemStore.signInCompanies();
    users.close();
    users.open();
    companies.close();
    companies.open();
    if (!companies.locate(QStringLiteral("FIRMA_KODU"), attempt.companyCode))
        return Result::UnknownCompany;
    // A non-empty token decides the path: the password is then ignored, even when empty, and only
    // the token is checked against the remembered sign-ins.
    const bool typedPassword = attempt.token.isEmpty();
    if (attempt.userName.isEmpty() || (typedPassword && attempt.password.isEmpty()))
        return Result::MissingInput;
    if (!users.locate(QStringLiteral("KULLANICI_ADI"), attempt.userName))
        return Result::WrongUser;
    const int userId = users.asInt(QStringLiteral("ID"));
    QString storedPassword = users.asText(QStringLiteral("SIFRE"));
    const bool matches = typedPassword
                             ? store::StoredPassword::matches(storedPassword, attempt.password)
                             : store::RememberedSignIns(m_systemStore.connection())
                                   .matches(userId, storedPassword, attempt.token);
    if (!matches)
        return Result::WrongPassword;
    // The hash replaces storedPassword, so that renewToken() remembers a fresh token against the
    // value now kept in SIFRE.
    if (typedPassword && store::StoredPassword::isPlain(storedPassword)) {
        storedPassword = store::StoredPassword::replaceWithHash(m_systemStore.connection(), userId,
                                                                attempt.password);
    }
    // The members change only on SignedIn, so a failed attempt leaves the values of the last
    // successful sign-in.
    m_userId = userId;
    m_storedPassword = storedPassword;
    m_dataPath = companies.asText(QStringLiteral("DATA_YOL"));
    m_companyId = companies.asInt(QStringLiteral("ID"));
    return Result::SignedIn;
}

QString SignInService::companyStore() const
{
    return m_settings.companyStore(m_dataPath);
}

QString SignInService::renewToken(bool remember)
{
    store::RememberedSignIns remembered(m_systemStore.connection());
    // The token is spent even when the user typed a password, or signed in as someone else.
    data::Dataset &users = m_systemStore.signInUsers();
    // Looks up the remembered user in the users dataset that check() opened. The token spent
    // belongs to the user read from Acilis.ini, not necessarily to the one who signed in.
    if (!m_rememberedToken.isEmpty() &&
        users.locate(QStringLiteral("KULLANICI_ADI"), m_rememberedUser)) {
        remembered.forget(users.asInt(QStringLiteral("ID")), users.asText(QStringLiteral("SIFRE")),
                          m_rememberedToken);
    }
    // Cleared, so that a second call does not forget the same token again.
    m_rememberedToken.clear();
    if (!remember)
        return {};
    const QString token = store::RememberToken::generate();
    remembered.remember(m_userId, m_storedPassword, token);
    return PasswordCodec::encode(token);
}

bool SignInService::writeRemembered(const Attempt &attempt, bool remember,
                                    const QString &encodedToken, QString *warning) const
{
    // When unticked, the file gets "False" and an empty company, user and token, so nothing of the
    // sign-in is kept.
    OpeningSettings::Values values{falseFlag, {}, {}, {}};
    if (remember)
        values = {trueFlag, attempt.companyCode, attempt.userName, encodedToken};
    QString reason;
    if (OpeningSettings::write(m_programFolder, values, &reason))
        return true;
    if (warning) {
        *warning =
            QStringLiteral("Giriş bilgileri kaydedilemedi: %1\n%2")
                .arg(QDir::toNativeSeparators(OpeningSettings::filePath(m_programFolder)), reason);
    }
    return false;
}

} // namespace kovra::signin
