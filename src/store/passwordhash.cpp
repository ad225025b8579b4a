/*
 * Wraps libsodium's password hashing: hash() makes an argon2id string with the interactive cost
 * limits, verify() checks a password against such a string, and isHash() tells a hash from a
 * password stored as it is.
 */
#include "store/passwordhash.h"

#include "store/sodium.h"

#include <sodium.h>

#include <stdexcept>

namespace kovra::store {

QString PasswordHash::hash(const QString &password)
{
    Sodium::initialise();
    const QByteArray utf8 = password.toUtf8();
    char text[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(
            text, utf8.constData(), utf8.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
            crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("Parola özeti oluşturulamadı (bellek yetersiz).");
    return QString::fromLatin1(text);
}

bool PasswordHash::verify(const QString &hash, const QString &password)
{
    Sodium::initialise();
    const QByteArray text = hash.toLatin1();
    // A text that fills the whole buffer would leave no room for the closing zero that libsodium
    // expects, so such a text is refused before the call.
    if (text.isEmpty() || text.size() >= crypto_pwhash_STRBYTES)
        return false;
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(text.constData(), utf8.constData(), utf8.size()) == 0;
}

bool PasswordHash::isHash(const QString &stored)
{
    return stored.startsWith(QLatin1String("$argon2"));
}

} // namespace kovra::store
