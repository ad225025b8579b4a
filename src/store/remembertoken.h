#pragma once

#include <QString>

namespace kovra::store {

// What "Kullanıcı Bilgilerini Anımsa" keeps in place of the password: a random token that
// reveals nothing about the password. The workstation holds the token; the system store holds
// only its digest, bound to the user's key and stored password hash, so that changing the
// password makes every remembered token of that user worthless.
class RememberToken
{
public:
    // 256 random bits as 64 hexadecimal digits.
    static QString generate();
    // BLAKE2b-256 of token, user key and stored password hash, as 64 hexadecimal digits.
    static QString digest(const QString &token, int userId, const QString &storedPassword);
};

} // namespace kovra::store
