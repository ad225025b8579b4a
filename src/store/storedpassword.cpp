/*
 * Tells a hashed stored password from a plain one and checks a typed password against either. It
 * also writes a fresh hash for a user back to KULLANICI through a transaction of its own that it
 * commits.
 */
#include "store/storedpassword.h"

#include "data/connection.h"
#include "data/statement.h"
#include "data/transaction.h"
#include "store/passwordhash.h"

namespace kovra::store {

bool StoredPassword::isPlain(const QString &stored)
{
    // An empty column counts as neither plain nor a hash, so there is nothing here to replace by a
    // hash.
    return !stored.isEmpty() && !PasswordHash::isHash(stored);
}

bool StoredPassword::matches(const QString &stored, const QString &typed)
{
    if (PasswordHash::isHash(stored))
        return PasswordHash::verify(stored, typed);
    // Without the emptiness check an empty stored value would match an empty typed password.
    return !stored.isEmpty() && stored == typed;
}

QString StoredPassword::replaceWithHash(data::Connection &connection, int userId,
                                        const QString &password)
{
    const QString hash = PasswordHash::hash(password);
    data::Transaction transaction(connection);
    data::Statement update(transaction,
                           QStringLiteral("UPDATE KULLANICI SET SIFRE = :SIFRE WHERE ID = :ID"));
    update.setParameter(QStringLiteral("SIFRE"), hash);
    update.setParameter(QStringLiteral("ID"), userId);
    update.execute();
    transaction.commit();
    return hash;
}

} // namespace kovra::store
