#pragma once

#include <QString>

namespace kovra::store {

// Users' passwords are kept as salted slow hashes (libsodium crypto_pwhash_str, argon2id), in
// the self-describing text form "$argon2id$v=19$m=...,t=...,p=...$salt$hash", never in the clear.
class PasswordHash
{
public:
    // Throws std::runtime_error when the hash cannot be made (out of memory).
    static QString hash(const QString &password);
    // False for a wrong password and for anything that is not such a hash.
    static bool verify(const QString &hash, const QString &password);
    // Whether `stored` is such a hash (system stores from before hashing keep the password
    // itself).
    static bool isHash(const QString &stored);
};

} // namespace kovra::store
