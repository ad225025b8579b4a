/*
 * Makes remember tokens from libsodium's random bytes and derives their digests with its generic
 * hash. Both come out as lower-case hexadecimal text.
 */
#include "store/remembertoken.h"

#include "store/sodium.h"

#include <sodium.h>

#include <QByteArray>

#include <stdexcept>

namespace kovra::store {

QString RememberToken::generate()
{
    Sodium::initialise();
    QByteArray bytes(32, Qt::Uninitialized);
    randombytes_buf(bytes.data(), size_t(bytes.size()));
    return QString::fromLatin1(bytes.toHex());
}

QString RememberToken::digest(const QString &token, int userId, const QString &storedPassword)
{
    Sodium::initialise();
    // The newlines keep the fields apart: token "a" with user 12 and token "a1" with user 2 give
    // different messages.
    const QByteArray message =
        token.toUtf8() + '\n' + QByteArray::number(userId) + '\n' + storedPassword.toUtf8();
    QByteArray hash(crypto_generichash_BYTES, Qt::Uninitialized);
    crypto_generichash(reinterpret_cast<unsigned char *>(hash.data()), size_t(hash.size()),
                       reinterpret_cast<const unsigned char *>(message.constData()),
                       size_t(message.size()), nullptr, 0);
    return QString::fromLatin1(hash.toHex());
}

} // namespace kovra::store
