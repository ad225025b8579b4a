#pragma once

#include <QString>

namespace kovra::data {
class Connection;
}

namespace kovra::store {

// The password column KULLANICI.SIFRE: a hash made by PasswordHash, or, in system stores from
// before hashing, the password itself. Such a plain password still signs in, once: the sign-in
// then replaces it by its hash.
class StoredPassword
{
public:
    // A hash is verified; a plain password is compared exactly, letter case included.
    static bool matches(const QString &stored, const QString &typed);
    // A password kept as typed, not yet replaced by its hash.
    static bool isPlain(const QString &stored);
    // Stores the hash of `password` for user `userId` in a transaction of its own, committed at
    // once, and returns it. Throws data::DatabaseError with the database's text.
    static QString replaceWithHash(data::Connection &connection, int userId,
                                   const QString &password);
};

} // namespace kovra::store
